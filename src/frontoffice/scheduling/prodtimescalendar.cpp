#include "frontoffice/scheduling/prodtimescalendar.h"
#include "base/datetext.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QSpinBox>
#include <QTimeEdit>

#include <exception>

using namespace qiro::frontoffice;

namespace {

// The productive times of the period on workers of the dealership's workers' record at the
// site, linked to the group (or to any worker group without one), with the repair order's
// number and plate.
const char *const kTimesSql =
    "select p.cus_link_id, p.pt_id, p.job_id, p.w_start, p.w_end, l.cus_link_name, p.description job_desc, "
    "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || ' - ' || c.lic_plate_num wkfserial "
    "from productive_times p join cus_link l on l.cus_link_id = p.cus_link_id "
    "left join job j on j.job_id = p.job_id left join workform w on w.wkf_id = j.wkf_id "
    "left join car c on c.car_id = w.car_id "
    "where p.w_start >= :pstartdate and p.w_end <= :penddate and p.deleted is null and l.deleted is null "
    "and is_cus_link_site(p.cus_link_id, :site) is not null "
    "and exists (select 1 from custype_link tl, custype t where tl.cus_link_id = p.cus_link_id "
    "and tl.deleted is null and t.custype_id = tl.custype_id and t.standard_flag = 'D' "
    "and (:groupid is null or t.custype_id = :groupid)) order by p.w_start";

QString ptLineTime(const QDateTime &at)
{
    return at.toString(QStringLiteral("HH:mm yyyy.MM.dd"));
}

} // namespace

Tschedule_productive_times_frm::Tschedule_productive_times_frm(const TProductiveTimesCalendarArgs &args,
                                                               QWidget *owner)
    : TWorkerGridCalendarFrm(owner, QStringLiteral("schedule_productive_times_frm"),
                             GetLangText(1000770, QStringLiteral("Produktív idők naptára"))),
      m_args(args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_descriptionMode = dm ? dm->GetSysParamInt(QStringLiteral("prodtime_desc_type")) : 0;
    // The settings dialog, for this window's grid.
    cal->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cal, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Naptár beállítások"), this, [this] { EditSettings(); });
        menu.exec(cal->viewport()->mapToGlobal(at));
    });
    FinishCreate();
}

QList<TWorkerGridCalendarFrm::TGridEntry> Tschedule_productive_times_frm::ReadEntries(const QVariant &group)
{
    const QColor shadow = QApplication::palette().color(QPalette::Dark);
    QList<TGridEntry> entries;
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(
             QLatin1String(kTimesSql), {{QStringLiteral("pstartdate"), PeriodStart()},
                                        {QStringLiteral("penddate"), PeriodEnd()},
                                        {QStringLiteral("site"), qiro::workshop::WsSiteId()},
                                        {QStringLiteral("groupid"), group}})) {
        auto *item = new TData(ScheduleKeyText(r.value(QStringLiteral("PT_ID"))),
                               r.value(QStringLiteral("JOB_DESC")).toString(),
                               ScheduleTimeOf(r.value(QStringLiteral("W_START"))),
                               ScheduleTimeOf(r.value(QStringLiteral("W_END"))), shadow);
        item->SetMemo(r.value(QStringLiteral("WKFSERIAL")).toString());
        entries.append({item, int(r.value(QStringLiteral("CUS_LINK_ID")).toDouble())});
    }
    return entries;
}

QString Tschedule_productive_times_frm::ItemLine(const TData *item) const
{
    return item->Caption() + u' ' + ptLineTime(item->StartTime()) + QStringLiteral(" - ") +
           ptLineTime(item->EndTime());
}

void Tschedule_productive_times_frm::NewClick()
{
    if (!HasRight(EditRight(), true))
        return;
    TProductiveTimeEdit request;
    request.owner = this;
    request.mode = 0;
    SelectionPeriod(request.start, request.end);
    request.workerId = FocusedWorker();
    request.workerName = FocusedWorkerName().trimmed();
    request.workerGroupId = GroupKey();
    request.jobId = m_args.jobId;
    request.jobDescription = m_args.jobDescription;
    request.workOrderText = m_args.workOrderText;
    request.descriptionMode = m_descriptionMode;
    if (TFrontOfficeServices::EditProductiveTime(request))
        Refresh();
}

void Tschedule_productive_times_frm::OpenEntry(const TData *item, int mode)
{
    TProductiveTimeEdit request;
    request.owner = this;
    request.mode = mode;
    request.productiveTimeId = item->ID.toInt();
    request.jobDescription = item->Caption();
    request.workOrderText = item->Memo();
    request.start = item->StartTime();
    request.end = item->EndTime();
    request.workerGroupId = GroupKey();
    request.descriptionMode = mode == 2 ? 1 : m_descriptionMode;
    if (item->Header) {
        request.workerId = item->Header->ID.toInt();
        request.workerName = item->Header->Caption.trimmed();
    }
    try {
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select job_id from productive_times where pt_id = :ptid"),
            {{QStringLiteral("ptid"), item->ID}});
        request.jobId = int(row.value(QStringLiteral("JOB_ID")).toDouble());
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    if (TFrontOfficeServices::EditProductiveTime(request) && mode == 1)
        Refresh();
}

void Tschedule_productive_times_frm::EditSettings()
{
    TCalendarSettings s;
    s.weekends = cal->Weekends();
    s.firstDayOfWeek = cal->FirstDayOfWeek();
    s.timeScale = cal->TimeScale();
    s.workBegin = cal->WorkTimeBegin();
    // The grid's end lies 0.00001 day before the set end.
    s.workEnd = cal->WorkTimeEnd().addSecs(1);
    s.workTimeColor = cal->WorkTimeColor;
    s.weekendColor = cal->WeekendColor;
    if (!EditCalendarSettings(s, this))
        return;
    cal->SetWeekends(s.weekends);
    cal->SetFirstDayOfWeek(s.firstDayOfWeek);
    cal->SetTimeScale(s.timeScale);
    cal->SetWorkTimeBegin(s.workBegin);
    cal->SetWorkTimeEnd(DayFractionTime(s.workEnd.msecsSinceStartOfDay() / 86400000.0, 0.00001));
    cal->WorkTimeColor = s.workTimeColor;
    cal->WeekendColor = s.weekendColor;
    Refresh();
}

QString Tschedule_productive_times_frm::EditRight() const
{
    return QStringLiteral("prodtime_modify");
}

void Tschedule_productive_times_frm::DeleteEntry(const TData *item)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_PRODUCTIVE_TIME"),
                                      {{QStringLiteral("ppt_id"), item->ID}});
}

bool ShowProductiveTimesCalendar(const TProductiveTimesCalendarArgs &args)
{
    Tschedule_productive_times_frm window(args, args.owner ? args.owner : QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}

Tcalsetup_frm::Tcalsetup_frm(const TCalendarSettings &settings, QWidget *owner)
    : TZForm(owner), m_workColor(settings.workTimeColor), m_weekendColor(settings.weekendColor)
{
    SetName(QStringLiteral("calsetup_frm"));
    setWindowTitle(QStringLiteral("Naptár beállítások"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    cb_first_day = new QComboBox(panel);
    cb_first_day->setObjectName(QStringLiteral("cb_first_day"));
    // Sunday to Friday.
    for (int day = 0; day < 6; ++day)
        cb_first_day->addItem(qiro::DayNameText(day == 0 ? 7 : day), day);
    cb_first_day->setCurrentIndex(
        settings.firstDayOfWeek >= 0 && settings.firstDayOfWeek < 6 ? settings.firstDayOfWeek : 1);
    se_time_scale = new QSpinBox(panel);
    se_time_scale->setObjectName(QStringLiteral("se_time_scale"));
    se_time_scale->setRange(10, 120);
    se_time_scale->setSingleStep(15);
    se_time_scale->setValue(settings.timeScale);
    te_begin = new QTimeEdit(settings.workBegin, panel);
    te_begin->setObjectName(QStringLiteral("te_begin"));
    te_begin->setDisplayFormat(QStringLiteral("HH:mm"));
    te_end = new QTimeEdit(settings.workEnd, panel);
    te_end->setObjectName(QStringLiteral("te_end"));
    te_end->setDisplayFormat(QStringLiteral("HH:mm"));
    b_work_color = NamedButton(panel, "b_work_color", QString());
    b_weekend_color = NamedButton(panel, "b_weekend_color", QString());
    showColor(b_work_color, m_workColor);
    showColor(b_weekend_color, m_weekendColor);
    grid->addWidget(new QLabel(QStringLiteral("Hét első napja:"), panel), 0, 0);
    grid->addWidget(cb_first_day, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Idő beosztás:"), panel), 1, 0);
    grid->addWidget(se_time_scale, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kezdő dátum.:"), panel), 2, 0);
    grid->addWidget(te_begin, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Záró dátum.:"), panel), 3, 0);
    grid->addWidget(te_end, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Munkaidő színe:"), panel), 4, 0);
    grid->addWidget(b_work_color, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Szabadidő színe:"), panel), 5, 0);
    grid->addWidget(b_weekend_color, 5, 1);
    auto *days = new QHBoxLayout;
    for (int day = 1; day <= 7; ++day) {
        auto *box = new QCheckBox(qiro::DayNameText(day, false), panel);
        box->setObjectName(QStringLiteral("chk_day%1").arg(day));
        box->setChecked(!settings.weekends.contains(day));
        chk_days << box;
        days->addWidget(box);
    }
    grid->addLayout(days, 6, 0, 1, 2);
    qiro::masterdata::LayOutEditDialog(this, panel, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_work_color, &QPushButton::clicked, this, [this] { chooseColor(b_work_color, m_workColor); });
    connect(b_weekend_color, &QPushButton::clicked, this,
            [this] { chooseColor(b_weekend_color, m_weekendColor); });
    FinishCreate();
}

void Tcalsetup_frm::showColor(TZButton *button, const QColor &color)
{
    button->setText(color.isValid() ? color.name() : QString());
    button->setStyleSheet(color.isValid() ? QStringLiteral("background-color: %1").arg(color.name())
                                          : QString());
}

void Tcalsetup_frm::chooseColor(TZButton *button, QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, this);
    if (!chosen.isValid())
        return;
    color = chosen;
    showColor(button, color);
}

TCalendarSettings Tcalsetup_frm::Settings() const
{
    TCalendarSettings s;
    s.weekends.clear();
    for (int day = 1; day <= 7; ++day)
        if (!chk_days.at(day - 1)->isChecked())
            s.weekends << day;
    s.firstDayOfWeek = cb_first_day->currentData().toInt();
    s.timeScale = se_time_scale->value();
    s.workBegin = te_begin->time();
    s.workEnd = te_end->time();
    s.workTimeColor = m_workColor;
    s.weekendColor = m_weekendColor;
    return s;
}

bool EditCalendarSettings(TCalendarSettings &settings, QWidget *owner)
{
    Tcalsetup_frm dialog(settings, owner ? owner : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    return true;
}
