#include "frontoffice/scheduling/rosteritem.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace {

QString riText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

void riWarn(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

} // namespace

Tschedule_service_worker_item_frm::Tschedule_service_worker_item_frm(TRosterItemEdit &request, QWidget *owner)
    : TZForm(owner), m_request(request), m_workerId(request.workerId)
{
    SetName(QStringLiteral("schedule_service_worker_item_frm"));
    const int captionId = request.mode == 0 ? 1000540 : request.mode == 1 ? 1000541 : 1000542;
    const char *caption = request.mode == 0   ? "Új bejegyzés"
                          : request.mode == 1 ? "Bejegyzés módosítása"
                                              : "Bejegyzés megtekintése";
    setWindowTitle(riText(1000529, "Dolgozók munkabeosztás tétel") + QStringLiteral(" - ") +
                   riText(captionId, caption));

    auto *pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(pnl_edit);
    ce_worker = AddEntryChooserRow(grid, 0, riText(1003216, "Dolgozó"), request.workerName, "ce_worker", "b_worker",
                                   b_worker);
    ebx_description = new QLineEdit(request.description, pnl_edit);
    ebx_description->setObjectName(QStringLiteral("ebx_description"));
    grid->addWidget(new QLabel(riText(1000053, "Megnevezés"), pnl_edit), 1, 0);
    grid->addWidget(ebx_description, 1, 1, 1, 3);
    const TEntryPeriodEdits period = AddEntryPeriodRows(grid, 2, request.start, request.end);
    datefrom = period.datefrom;
    timefrom = period.timefrom;
    dateto = period.dateto;
    timeto = period.timeto;
    memo = new QPlainTextEdit(request.memo, pnl_edit);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    grid->addWidget(memo, 4, 0, 1, 4);
    qiro::masterdata::LayOutEditDialog(this, pnl_edit, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setAutoDefault(false);
    b_ok->setDefault(false);

    const bool workerFixed = request.workerGroup < 0;
    ce_worker->setEnabled(!workerFixed);
    b_worker->setEnabled(!workerFixed);
    // A job's entry keeps the job's texts.
    if (request.jobId != 0)
        ebx_description->setReadOnly(true);
    if (request.mode == 2) {
        pnl_edit->setEnabled(false);
        b_ok->setEnabled(false);
    }

    WireEntryWorkerEditor(this, ce_worker, b_worker, m_workerId, m_settingWorker, [this] { ce_workerButtonClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_okClick())
            accept();
    });

    if (m_workerId > 0 && request.workerGroup != 0) {
        if (!ebx_description->text().trimmed().isEmpty())
            datefrom->setFocus();
        else
            ebx_description->setFocus();
    } else {
        ce_worker->setFocus();
    }
    FinishCreate();
}

void Tschedule_service_worker_item_frm::ce_workerButtonClick()
{
    QString name;
    const int chosen = ChooseWorker(qMax(0, m_request.workerGroup), ce_worker->text().trimmed(), false, false,
                                    &name, nullptr, nullptr, false, false, 0, QString());
    if (chosen <= 0)
        return;
    QScopedValueRollback<bool> setting(m_settingWorker, true);
    m_workerId = chosen;
    ce_worker->setText(name);
}

QDateTime Tschedule_service_worker_item_frm::startTime() const
{
    return EntryTime(datefrom, timefrom);
}

QDateTime Tschedule_service_worker_item_frm::endTime() const
{
    return EntryTime(dateto, timeto);
}

bool Tschedule_service_worker_item_frm::b_okClick()
{
    if (m_request.mode == 2)
        return false;
    return Store(true);
}

bool Tschedule_service_worker_item_frm::Store(bool fullChecks)
{
    const QDateTime start = startTime(), end = endTime();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (fullChecks && dm && !dm->CheckScheduleMove(m_workerId, m_request.entryId.toInt(), start, end)) {
        timefrom->setFocus();
        return false;
    }
    if (end <= start) {
        riWarn(riText(1011997, "A befejezés nem lehet korábbi, mint a kezdés!"));
        timefrom->setFocus();
        return false;
    }
    if (m_workerId <= 0) {
        riWarn(riText(1000744, "Válasszon dolgozót!"));
        ce_worker->setEnabled(true);
        b_worker->setEnabled(true);
        ce_worker->setFocus();
        return false;
    }
    const QString description = ebx_description->text().trimmed();
    if (fullChecks && description.isEmpty()) {
        riWarn(riText(1000275, "Description required!"));
        ebx_description->setFocus();
        return false;
    }
    const QVariant job = m_request.jobId != 0 ? QVariant(m_request.jobId) : QVariant();
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pjob_id"), job},         {QStringLiteral("pcus_link_id"), m_workerId},
        {QStringLiteral("pdesc"), description},   {QStringLiteral("pmemo"), memo->toPlainText()},
        {QStringLiteral("pw_start"), start},      {QStringLiteral("pw_end"), end},
        {QStringLiteral("ptype_id"), QVariant()}, {QStringLiteral("pcommit"), QStringLiteral("y")}};
    try {
        if (m_request.mode == 0) {
            params.append({QStringLiteral("sender"), m_request.entryId});
            const QVariantMap out = qiro::masterdata::RunRegisterProc(
                QStringLiteral("INSERT_WORKER_SCHEDULE"), params, {QStringLiteral("pguid")});
            m_request.entryId = out.value(QStringLiteral("pguid")).toString();
        } else {
            params.append({QStringLiteral("psch_mod_cause_id"), QVariant()});
            params.append({QStringLiteral("pguid"), m_request.entryId});
            qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_WORKER_SCHEDULE"), params);
        }
    } catch (const EZClientDBError &error) {
        // The server's own text of a refusal, else its whole message.
        QString text = QString::fromUtf8(error.what());
        if (QString userPart; Tdata_mod::OraErrorUserPart(text, error.ErrorCode(), userPart))
            text = userPart.trimmed();
        AppMessageDlg(riText(1001098, "Hiba a tároláskor!") + QLatin1Char('\n') + text, mtError, mbOK);
        return false;
    }
    m_request.workerId = m_workerId;
    m_request.workerName = ce_worker->text();
    m_request.description = description;
    m_request.start = start;
    m_request.end = end;
    return true;
}

bool EditRosterItem(TRosterItemEdit &request)
{
    Tschedule_service_worker_item_frm form(request,
                                           request.owner ? request.owner : QApplication::activeWindow());
    if (!request.showDialog)
        return request.mode == 0 && form.Store(false);
    return form.exec() == QDialog::Accepted;
}
