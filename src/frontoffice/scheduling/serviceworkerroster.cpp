#include "frontoffice/scheduling/serviceworkerroster.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/rosteritem.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <exception>

using namespace qiro::frontoffice;

namespace {

// The entries of the group's workers, or of every worker group's when none is chosen.
const char *const kGroupOf =
    "exists (select 1 from custype_link tl, custype t where tl.cus_link_id = ws.cus_link_id "
    "and tl.deleted is null and t.custype_id = tl.custype_id "
    "and ((:groupid is null and t.standard_flag = 'D') or t.custype_id = :groupid))";

// Work entries: no booking, no type, not deleted, inside the period.
const char *const kWorkSql = "select ws.cus_link_id, ws.wschd_id, ws.w_start, ws.w_end, ws.description, "
                             "ws.memo from worker_schedule ws "
                             "where ws.adv_book_id is null and ws.type_id is null and ws.deleted is null "
                             "and ws.w_start >= :pstartdate and ws.w_end <= :penddate and ";

// Absences of the chosen group's workers at the site, in their type's colour: the other
// kinds without booking or job, and every entry of type 1 (without its description).
const char *const kAbsenceSql =
    "select ws.cus_link_id, ws.w_start, ws.w_end, decode(ws.type_id, 1, null, ws.description) description, "
    "ws.memo, t.color from worker_schedule ws, wschedule_type t where t.type_id = ws.type_id "
    "and ((ws.type_id not in (0, 1) and ws.adv_book_id is null and ws.job_id is null) or ws.type_id = 1) "
    "and ws.w_start >= :pstartdate and ws.w_end <= :penddate "
    "and is_cus_link_site(ws.cus_link_id, :site) is not null "
    "and exists (select 1 from custype_link tl where tl.cus_link_id = ws.cus_link_id and tl.deleted is null "
    "and tl.custype_id = :groupid) order by ws.w_start";

int swInt(const QVariant &value)
{
    return value.isNull() ? 0 : int(value.toDouble());
}

QString swJoin(const QString &first, const QString &second)
{
    QStringList parts;
    for (const QString &part : {first, second})
        if (!part.trimmed().isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" - "));
}

} // namespace

Tschedule_service_worker_frm::Tschedule_service_worker_frm(const TServiceWorkerRosterArgs &args,
                                                           QWidget *owner)
    : TWorkerGridCalendarFrm(owner, QStringLiteral("schedule_service_worker_frm"),
                             GetLangText(1000764, QStringLiteral("Szervíz dolgozók időnaptára"))),
      m_args(args)
{
    // Back in the program, the roster shows what others planned meanwhile.
    RefreshOnActivation = true;
    pnl_info = new QWidget(this);
    pnl_info->setObjectName(QStringLiteral("pnl_info"));
    auto *info = new QHBoxLayout(pnl_info);
    info->setContentsMargins(0, 0, 0, 0);
    lbl_cut = new QLabel(pnl_info);
    lbl_cut->setObjectName(QStringLiteral("lbl_cut"));
    lbl_hint =
        new QLabel(GetLangText(1004893, QStringLiteral("Az új időpontra állás után CTRL-V")), pnl_info);
    lbl_hint->setObjectName(QStringLiteral("lbl_hint"));
    info->addWidget(lbl_cut);
    info->addWidget(lbl_hint);
    // Beside the buttons' row, hidden until an entry is cut.
    BottomLayout()->insertWidget(1, pnl_info);
    pnl_info->hide();
    // Entries changed elsewhere are read again when the program comes back to the front.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            Refresh();
    });
    FinishCreate();
}

QList<TWorkerGridCalendarFrm::TGridEntry> Tschedule_service_worker_frm::ReadEntries(const QVariant &group)
{
    const QList<QPair<QString, QVariant>> params{{QStringLiteral("pstartdate"), PeriodStart()},
                                                 {QStringLiteral("penddate"), PeriodEnd()},
                                                 {QStringLiteral("groupid"), group}};
    const TTerminalData terminal =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->TerminalRecord() : TTerminalData();
    const quint32 itemColor =
        terminal.calendar_item_color > 0 ? quint32(terminal.calendar_item_color) : 10526800u;
    QList<TGridEntry> entries;
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(
             QLatin1String(kWorkSql) + QLatin1String(kGroupOf) + QStringLiteral(" order by ws.w_start"),
             params)) {
        auto *item = new TData(ScheduleKeyText(r.value(QStringLiteral("WSCHD_ID"))),
                               r.value(QStringLiteral("DESCRIPTION")).toString(),
                               ScheduleTimeOf(r.value(QStringLiteral("W_START"))),
                               ScheduleTimeOf(r.value(QStringLiteral("W_END"))), CalendarColor(itemColor));
        item->SetMemo(r.value(QStringLiteral("MEMO")).toString());
        entries.append({item, swInt(r.value(QStringLiteral("CUS_LINK_ID")))});
    }
    // Absences only in the worker-column view, and only of a chosen group.
    if (cal->ViewType() == vtCustom && !group.isNull()) {
        QList<QPair<QString, QVariant>> absence = params;
        absence.append({QStringLiteral("site"), qiro::workshop::WsSiteId()});
        for (const QVariantMap &r :
             qiro::masterdata::RegisterQueryRows(QLatin1String(kAbsenceSql), absence)) {
            const QVariant color = r.value(QStringLiteral("COLOR"));
            // No id: an absence is neither changed, deleted nor moved here.
            auto *item = new TData(QString(), r.value(QStringLiteral("DESCRIPTION")).toString(),
                                   ScheduleTimeOf(r.value(QStringLiteral("W_START"))),
                                   ScheduleTimeOf(r.value(QStringLiteral("W_END"))),
                                   color.isNull() ? QColor(Qt::lightGray)
                                                  : CalendarColor(quint32(qint64(color.toDouble()))));
            item->SetMemo(r.value(QStringLiteral("MEMO")).toString());
            entries.append({item, swInt(r.value(QStringLiteral("CUS_LINK_ID")))});
        }
    }
    return entries;
}

bool Tschedule_service_worker_frm::Choosable(const TData *item) const
{
    return !item->ID.isEmpty();
}

QString Tschedule_service_worker_frm::ItemLine(const TData *item) const
{
    return ScheduleItemLine(item->Caption(), item->StartTime(), item->EndTime());
}

void Tschedule_service_worker_frm::NewClick()
{
    if (!HasRight(EditRight(), true))
        return;
    TRosterItemEdit request;
    request.owner = this;
    request.mode = 0;
    bool single = false;
    SelectionPeriod(request.start, request.end, &single);
    // A job's planned hours make the entry of one cell.
    if (single && m_args.plannedHours > 0)
        request.end = request.start.addSecs(qint64(m_args.plannedHours * 3600.0 + 0.5));
    request.workerId = FocusedWorker();
    request.workerName = FocusedWorkerName();
    request.workerGroup = GroupKey();
    request.jobId = m_args.jobId;
    request.memo = m_args.memo;
    request.description = swJoin(m_args.descriptionFirst, m_args.descriptionSecond);
    request.flag = m_args.flag;
    if (EditRosterItem(request))
        Refresh();
}

void Tschedule_service_worker_frm::OpenEntry(const TData *item, int mode)
{
    TRosterItemEdit request;
    request.owner = this;
    request.mode = mode;
    request.entryId = item->ID;
    request.description = item->Caption();
    request.memo = item->Memo();
    request.start = item->StartTime();
    request.end = item->EndTime();
    if (item->Header) {
        request.workerId = item->Header->ID.toInt();
        request.workerName = item->Header->Caption;
    }
    request.workerGroup = GroupKey();
    if (EditRosterItem(request) && mode == 1)
        Refresh();
}

bool Tschedule_service_worker_frm::GridKey(QKeyEvent *key)
{
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    if (key->key() == Qt::Key_X) {
        cutEntry();
        return true;
    }
    if (key->key() == Qt::Key_V) {
        pasteEntry();
        return true;
    }
    return false;
}

void Tschedule_service_worker_frm::cutEntry()
{
    if (cal->ViewType() != vtCustom || !m_cutId.isEmpty() || !b_mod->isEnabled())
        return;
    if (!HasRight(EditRight(), true))
        return;
    const TData *item = ChooseCellItem();
    if (!item)
        return;
    m_cutId = item->ID;
    m_cutSeconds = item->StartTime().secsTo(item->EndTime());
    lbl_cut->setText(ItemLine(item));
    pnl_buttons->hide();
    pnl_info->show();
    bGoToDate->setEnabled(false);
}

void Tschedule_service_worker_frm::pasteEntry()
{
    if (m_cutId.isEmpty())
        return;
    if (!HasRight(EditRight(), true))
        return;
    QDateTime start, end;
    SelectionPeriod(start, end);
    const int worker = FocusedWorker();
    if (!start.isValid() || worker <= 0)
        return;
    try {
        // Moved as it is: the paste is not checked for clashes.
        qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"),
                                          {{QStringLiteral("pid"), m_cutId},
                                           {QStringLiteral("pstart"), start},
                                           {QStringLiteral("pend"), start.addSecs(m_cutSeconds)},
                                           {QStringLiteral("wHeader_ID"), worker},
                                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    endCut();
    Refresh();
}

void Tschedule_service_worker_frm::endCut()
{
    m_cutId.clear();
    m_cutSeconds = 0;
    pnl_info->hide();
    pnl_buttons->show();
    bGoToDate->setEnabled(true);
}

QString Tschedule_service_worker_frm::EditRight() const
{
    return QStringLiteral("schedulers_edit");
}

void Tschedule_service_worker_frm::DeleteEntry(const TData *item)
{
    qiro::masterdata::RunRegisterProc(
        QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"),
        {{QStringLiteral("pid"), item->ID}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
}

bool ShowServiceWorkerRoster(const TServiceWorkerRosterArgs &args)
{
    Tschedule_service_worker_frm window(args, args.owner ? args.owner : QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
