/*
 * Runs the workshop's planning board: workers are columns, their bookings and absences are events,
 * and a booking list and editor lie below. Filter changes and the refresh timer run one chain,
 * refresh_workers for the columns, Refresh_data for the events and Refresh_items for the list; a
 * date change runs the last two. Selecting an event copies its keys into members such as m_wschdId
 * and m_selected, which the buttons work on. m_updating mutes handlers while code sets controls,
 * and m_notShown holds loading back until the board is ready. A reload replaces the events, so the
 * timer is not restarted during a booking edit.
 */
#include "frontoffice/scheduling/scheduleworkers.h"
#include "base/datetext.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "admin/mixedlog.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/rosteritem.h"
#include "frontoffice/scheduling/schedulebrandoptions.h"
#include "frontoffice/scheduling/servicecapacity.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// Profile section that restoreSettings reads and saveSettings writes; both must use the same name,
// or a user's choices would not come back.
const char kSection[] = "WORKERS_SCHEDULE";

QString swText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

// A platform colour value as a colour (the window colour for the system's).
QColor swColor(quint32 value)
{
    // Any bit in the top byte marks a system colour, which has no red, green and blue to convert.
    if (value & 0xFF000000u)
        return QApplication::palette().color(QPalette::Base);
    return qiro::ColorFromBGR(value);
}

// Copies one record into a map with lower-case keys, so every lookup through swInt and swStr has
// to use lower-case names.
QVariantMap swRow(TDataSet *set, int position)
{
    QVariantMap row;
    for (int f = 0; f < set->FieldCount(); ++f)
        row.insert(set->Fields(f)->FieldName().toLower(), set->ValueAt(position, set->Fields(f)));
    return row;
}

// A null or closed set gives an empty list, so callers can loop over the result without testing
// the set first.
QList<QVariantMap> swRows(TDataSet *set)
{
    QList<QVariantMap> rows;
    for (int i = 0; set && set->Active() && i < set->RecordCount(); ++i)
        rows << swRow(set, i);
    return rows;
}

int swInt(const QVariantMap &row, const char *name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : int(v.toDouble());
}

QString swStr(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

QCheckBox *swCheck(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *box = new QCheckBox(swText(textId, caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Any answer other than Yes, closing the box included, counts as no.
bool swAskYesNo(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbYes);
}

} // namespace

// Controls are built first, then connected, and FormCreate runs near the end because it sets
// dates, boxes and lists on the finished controls. The board's own entries are not read here; that
// waits for ZFormShow or StartBooking, which clear m_notShown.
Tschedule_workers_frm::Tschedule_workers_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("schedule_workers_frm"));
    setWindowTitle(swText(1000764, "Előjegyzések időnaptára"));
    SetTopic(QStringLiteral("html/schedule_advance_booking.html"));
    q_wkf = std::make_unique<TZRpcClientDBDataset>();
    q_job = std::make_unique<TZRpcClientDBDataset>();
    ds_wkf = std::make_unique<TDataSource>();
    ds_job = std::make_unique<TDataSource>();
    ds_job->SetDataSet(q_job.get());
    ds_wkf->SetDataSet(q_wkf.get());
    for (auto *set : {&q_header, &q_work_data, &q_not_work_data, &q_adv_workers, &q_1_work_data, &q_brand_options,
                      &qry_service_type})
        *set = std::make_unique<TZRpcClientDBDataset>();

    auto *pnlControls = new QGroupBox(this);
    pnlControls->setObjectName(QStringLiteral("pnlControls"));
    auto *panel = new QVBoxLayout(pnlControls);
    panel->addWidget(new QLabel(swText(1004188, "Foreman"), pnlControls));
    cdb_advisor = new QComboBox(pnlControls);
    cdb_advisor->setObjectName(QStringLiteral("cdb_advisor"));
    panel->addWidget(cdb_advisor);
    chk_allworker = swCheck(pnlControls, "chk_allworker", 1011523, "Mnden szerelő");
    chk_allsite = swCheck(pnlControls, "chk_allsite", 2060363, "Összes telephely");
    chk_deleted = swCheck(pnlControls, "chk_deleted", 1011539, "Tervezett is");
    chk_1_workform = swCheck(pnlControls, "chk_1_workform", 1011538, "Egy munklap nézet");
    // The single-booking view needs a chosen entry, so calEventSelectionChanged enables this box.
    chk_1_workform->setEnabled(false);
    for (QCheckBox *box : {chk_allworker, chk_allsite, chk_deleted, chk_1_workform})
        panel->addWidget(box);
    l_zcfm_service = new QLabel(swText(2002382, "Szolgáltatás"), pnlControls);
    cdb_zcfm_service = new QListWidget(pnlControls);
    cdb_zcfm_service->setObjectName(QStringLiteral("cdb_zcfm_service"));
    cdb_zcfm_service->setMaximumHeight(80);
    panel->addWidget(l_zcfm_service);
    panel->addWidget(cdb_zcfm_service);
    auto *view = new QGroupBox(swText(1000752, "Nézet"), pnlControls);
    auto *viewLayout = new QVBoxLayout(view);
    chk_groupby = swCheck(view, "chk_groupby", 1012046, "Dátum/Dolgozó");
    chk_day_week = swCheck(view, "chk_day_week", 1012047, "Napi/Heti");
    viewLayout->addWidget(chk_groupby);
    viewLayout->addWidget(chk_day_week);
    panel->addWidget(view);
    calDateNavigator = new TZcxDateNavigator(pnlControls);
    calDateNavigator->setObjectName(QStringLiteral("calDateNavigator"));
    panel->addWidget(calDateNavigator);
    auto *arrows = new QHBoxLayout;
    btn_prevweek = NamedButton(pnlControls, "btn_prevweek", QStringLiteral("<"));
    btn_nextweek = NamedButton(pnlControls, "btn_nextweek", QStringLiteral(">"));
    arrows->addWidget(btn_prevweek);
    arrows->addWidget(btn_nextweek);
    panel->addLayout(arrows);
    btnHideDeatils = NamedButton(pnlControls, "btnHideDeatils", QStringLiteral("▾"));
    btnHideDeatils->setToolTip(swText(1012037, "Részletek elrejtése"));
    panel->addWidget(btnHideDeatils);
    b_print_schedule = NamedButton(pnlControls, "b_print_schedule", 1008670, "Nyomtat");
    ZBitBtn1 = NamedButton(pnlControls, "ZBitBtn1", 1012102, "Paraméterek megtekint");
    panel->addWidget(b_print_schedule);
    panel->addWidget(ZBitBtn1);
    e_wdesc = new QLineEdit(pnlControls);
    e_wdesc->setObjectName(QStringLiteral("e_wdesc"));
    e_workername = new QLineEdit(pnlControls);
    e_workername->setObjectName(QStringLiteral("e_workername"));
    for (QLineEdit *edit : {e_wdesc, e_workername}) {
        edit->setReadOnly(true);
        panel->addWidget(edit);
    }
    b_capacity = NamedButton(pnlControls, "b_capacity", 1012035, "Kapacitások");
    // Stays hidden until loadCapacities has found capacity rows for the site.
    b_capacity->setVisible(false);
    b_capacity->setEnabled(false);
    panel->addWidget(b_capacity);
    btn_new_attandance = NamedButton(pnlControls, "btn_new_attandance", 1011540, "Távollét rögzítése");
    btn_new_attandance->setEnabled(false);
    panel->addWidget(btn_new_attandance);
    b_mod_rec = NamedButton(pnlControls, "b_mod_rec", 1000140, "Módosít");
    b_mod_rec->setEnabled(false);
    panel->addWidget(b_mod_rec);
    b_del_rec = NamedButton(pnlControls, "b_del_rec", 1000141, "Töröl");
    b_del_rec->setEnabled(false);
    panel->addWidget(b_del_rec);
    b_log = NamedButton(pnlControls, "b_log", 1011023, "Napló");
    b_log->setEnabled(false);
    panel->addWidget(b_log);
    b_new_zcfm = NamedButton(pnlControls, "b_new_zcfm", 1015029, "Új &ZCFM");
    b_new_zcfm->setEnabled(false);
    panel->addWidget(b_new_zcfm);
    // Linking a loose entry to the editor's job is kept for the server's entries but
    // not offered on the board.
    btn_connect = NamedButton(pnlControls, "btn_connect", 1015030, "Összekapcsol");
    btn_connect->setEnabled(false);
    btn_connect->setVisible(false);
    panel->addWidget(btn_connect);
    panel->addStretch(1);
    btn_close = NamedButton(pnlControls, "btn_close", 1000037, "Close");
    panel->addWidget(btn_close);

    cal = new TZcxScheduler(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->ResourceWorkTimeColors = true;
    // The day header holds the date and the day's name on two lines.
    cal->HeaderLineHeight = 2 * cal->fontMetrics().height() + 6;
    // Key presses arrive at the scheduler itself, tooltip events at its viewport, so eventFilter
    // watches both.
    cal->installEventFilter(this);
    cal->viewport()->installEventFilter(this);
    // The grid above, the booking list and the editor below, their heights shared by a
    // splitter the user drags.
    auto *right = new QSplitter(Qt::Vertical, this);
    right->setObjectName(QStringLiteral("splitter_details"));
    right->setChildrenCollapsible(false);
    right->addWidget(cal);
    p_details = new QWidget(this);
    p_details->setObjectName(QStringLiteral("p_details"));
    auto *details = new QHBoxLayout(p_details);
    details->setContentsMargins(0, 0, 0, 0);
    auto *p_wkflist = new QWidget(p_details);
    p_wkflist->setObjectName(QStringLiteral("p_wkflist"));
    buildBookingList(p_wkflist);
    details->addWidget(p_wkflist, 1);
    p_itemedit = new QWidget(p_details);
    p_itemedit->setObjectName(QStringLiteral("p_itemedit"));
    buildEditor(p_itemedit);
    details->addWidget(p_itemedit, 2);
    p_details->setMinimumHeight(309);
    right->addWidget(p_details);
    // Extra height goes to the grid alone; the lower area keeps its own when the window grows.
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    // The board's controls are taller than a small screen leaves: they scroll, up and
    // down only, at their full width.
    if (TZScrollBox *scroll = ScrollPageContent(pnlControls)) {
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QMargins around = pnlControls->contentsMargins();
        // With the horizontal scroll bar off, a narrower panel would cut its controls. The width
        // is therefore the content's minimum plus the vertical scroll bar and the frame's margins.
        pnlControls->setMinimumWidth(scroll->widget()->minimumSizeHint().width() +
                                     scroll->verticalScrollBar()->sizeHint().width() + around.left() + around.right());
    }
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(pnlControls);
    layout->addWidget(right, 1);
    resize(1280, 700);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    tmrFlashTimer = new QTimer(this);
    tmrFlashTimer->setObjectName(QStringLiteral("tmrFlashTimer"));
    tmrFlashTimer->setInterval(500);
    timer_hide = new QTimer(this);
    timer_hide->setObjectName(QStringLiteral("timer_hide"));
    timer_hide->setInterval(200);
    connect(timer_hide, &QTimer::timeout, this, [this] {
        // Stopping itself first makes this a one-shot timer: the lower area is toggled once, 200
        // ms after the selection or double-click that started it.
        timer_hide->stop();
        btnHideDeatils->click();
    });

    // The board's grid has the time ruler's own items only.
    cal->ZItems = 0;
    // A false result refuses the drag or resize before it begins.
    cal->BeforeDrag = [this](int index, bool) { return calBeforeSizingEvent(index); };
    cal->PaintDayHeader = [this](QPainter &p, const QRect &cell, const QDate &date, int resourceId) {
        return paintDayHeader(p, cell, date, resourceId);
    };
    cal->AfterPaintEvent = [this](QPainter &p, const QRect &piece, int index) { paintEventHighlight(p, piece, index); };
    cal->IsWorkDay = [this](const QDate &date) { return CalendarWorkDay(m_calendarWeekends, date.dayOfWeek()); };
    connect(cal, &TZcxScheduler::EventSelectionChanged, this, &Tschedule_workers_frm::calEventSelectionChanged);
    connect(cal, &TZcxScheduler::EventModified, this, &Tschedule_workers_frm::cal_StorageEventModified);
    // Counterpart of calBeforeSizingEvent, which stops the timer when it lets a drag begin.
    connect(cal, &TZcxScheduler::AfterDrag, this, [this] { restartRefresh(); });
    connect(cal, &TZcxScheduler::Clicked, this, [this] {
        // The clicked column's worker: the clicked event's, else the selected time's.
        const int clicked = cal->SelectedEvent();
        e_workername->setText(WorkerName(clicked >= 0 ? cal->Event(clicked).ResourceID : cal->SelectionResource()));
        // A highlight colour above 0 turns the flashing on at the first click. The timer then runs
        // until done stops it, and paintEventHighlight follows whichever entry is selected.
        if (Tdata_mod *dm = Tdata_mod::Instance();
            dm && dm->GetSysParamInt(QStringLiteral("worker_schedule_highlight_color")) > 0 && !tmrFlashTimer->isActive())
            tmrFlashTimer->start();
    });
    // A double-click on a free cell starts a booking of the default length there.
    connect(cal, &TZcxScheduler::DoubleClicked, this, [this] {
        // A cell with an entry, a disabled New button or a missing selection makes the
        // double-click do nothing.
        if (cal->SelectedEvent() >= 0 || !btn_new_rec->isEnabled() || !cal->SelectionStart().isValid())
            return;
        const int minutes = Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_scheduler_time")) : 0;
        // The parameter is in minutes: with 45, a double-click at 9:00 selects 9:00 to 9:45. At 0
        // the selection keeps the length the grid gave it.
        if (minutes > 0)
            cal->SelectTime(cal->SelectionStart(), cal->SelectionStart().addSecs(60 * minutes), cal->SelectionResource());
        btn_new_recClick();
        if (m_hideDetails && p_details->isHidden())
            timer_hide->start();
    });
    connect(tmrFlashTimer, &QTimer::timeout, this, [this] {
        // No phase change or repaint while a reload is replacing the events.
        if (m_loading)
            return;
        m_flashOn = !m_flashOn;
        cal->viewport()->update();
    });
    connect(timer, &QTimer::timeout, this, &Tschedule_workers_frm::timerTimer);
    connect(cdb_advisor, &QComboBox::currentIndexChanged, this, [this] { cdb_advisorKeyValueChanged(cdb_advisor); });
    // The clicked signal comes from the user only. Code that calls setChecked does not reach these
    // handlers and has to do the reload itself where one is needed.
    for (QCheckBox *box : {chk_allworker, chk_allsite, chk_deleted, chk_1_workform})
        connect(box, &QCheckBox::clicked, this, [this, box] { cdb_advisorKeyValueChanged(box); });
    // Unlike clicked, itemChanged also fires when code sets a check state, as FormCreate and
    // StartBooking do; m_updating filters those out.
    connect(cdb_zcfm_service, &QListWidget::itemChanged, this, [this] {
        if (!m_updating)
            reloadAfterFilter();
    });
    connect(chk_day_week, &QCheckBox::clicked, this, [this] {
        if (chk_day_week->isChecked())
            WeekView();
        else
            DayView();
    });
    connect(chk_groupby, &QCheckBox::clicked, this, [this] {
        cal->SetGrouping(chk_groupby->isChecked() ? qiro::scheduler::TGrouping::Date
                                                  : qiro::scheduler::TGrouping::Resource);
    });
    connect(calDateNavigator, &TZcxDateNavigator::SelectionChanged, this,
            &Tschedule_workers_frm::calDateNavigatorSelectionChanged);
    connect(btn_prevweek, &QPushButton::clicked, this, [this] { btn_prevweekClick(true); });
    connect(btn_nextweek, &QPushButton::clicked, this, [this] { btn_prevweekClick(false); });
    connect(b_print_schedule, &QPushButton::clicked, this, &Tschedule_workers_frm::b_print_scheduleClick);
    connect(ZBitBtn1, &QPushButton::clicked, this, &Tschedule_workers_frm::ZBitBtn1Click);
    connect(b_del_rec, &QPushButton::clicked, this, &Tschedule_workers_frm::b_del_recClick);
    connect(b_capacity, &QPushButton::clicked, this, &Tschedule_workers_frm::b_capacityClick);
    connect(btnHideDeatils, &QPushButton::clicked, this, &Tschedule_workers_frm::btnHideDeatilsClick);
    connect(btn_new_attandance, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_new_attandanceClick);
    connect(b_mod_rec, &QPushButton::clicked, this, &Tschedule_workers_frm::b_mod_recClick);
    connect(b_log, &QPushButton::clicked, this, &Tschedule_workers_frm::b_logClick);
    connect(btn_connect, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_connectClick);
    connect(b_new_zcfm, &QPushButton::clicked, this, &Tschedule_workers_frm::b_new_zcfmClick);
    connect(btn_close, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_closeClick);
    OnShowModal = [this](QObject *) { ZFormShow(); };

    FormCreate();
    FinishCreate();
}

// Members, among them the data sets held by unique_ptr, are destroyed before the QWidget base
// deletes its child widgets. The grids and the scheduler must therefore let go of the data sources
// and of the callbacks that capture this object while everything still exists.
Tschedule_workers_frm::~Tschedule_workers_frm()
{
    DisconnectFieldsFromWindow();
    g_workform->OnCustomDrawCell = nullptr;
    g_workform->SetDataSource(nullptr);
    g_job->SetDataSource(nullptr);
    cal->BeforeDrag = nullptr;
    cal->PaintDayHeader = nullptr;
    cal->AfterPaintEvent = nullptr;
    cal->IsWorkDay = nullptr;
}

// --- Creation and options ----------------------------------------------------------------

void Tschedule_workers_frm::FormCreate()
{
    // The dates, boxes and list items set below would otherwise fire the handlers connected in the
    // constructor and start reloads.
    QScopedValueRollback<bool> updating(m_updating, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockNow().date();
    // The period starts as one day. The local clock steps in when the server's date is not valid.
    m_firstDay = m_lastDay = today.isValid() ? today : qiro::ClockToday();
    cal->GoToDate(m_firstDay, TZcxViewMode::Day);
    calDateNavigator->Select(m_firstDay);
    de_from_arrived->setDate(m_firstDay);
    de_to_arrived->setDate(m_firstDay);
    SetOptions();
    const bool manySites = dm && dm->OwnSiteData().site_count > 1;
    chk_allsite->setVisible(manySites);
    if (manySites && dm->GetSysParamFlag(QStringLiteral("schedule_worker_allsite")))
        chk_allsite->setChecked(true);
    // "All sites" is open only together with "all workers"; ZFormShow and
    // cdb_advisorKeyValueChanged keep the same rule.
    chk_allsite->setEnabled(chk_allworker->isChecked());
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // The advisors: the foremen of the session's brand, of every site with "all sites".
    cdb_advisor->addItem(QString(), 0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *foremen = base->GetForemenDS(QString(), chk_allsite->isChecked() ? 0 : dm->CurrentSiteId()))
            for (const QVariantMap &row : swRows(foremen->DataSet())) {
                // Rows come in two shapes: the worker's key is cus_link_id where that is filled,
                // else id, and the text is name where that column exists, else description.
                const int id = swInt(row, "cus_link_id") ? swInt(row, "cus_link_id") : swInt(row, "id");
                const QString name = row.contains(QStringLiteral("name")) ? swStr(row, "name") : swStr(row, "description");
                cdb_advisor->addItem(name, id);
                // The brand travels with the item; m_brandId is later read from this role, and
                // with it the brand whose options apply.
                cdb_advisor->setItemData(cdb_advisor->count() - 1, swInt(row, "brand_id"), Qt::UserRole + 1);
                cdb_advisor->setItemData(cdb_advisor->count() - 1, swInt(row, "worktype_id"), Qt::UserRole + 2);
            }
    fillEditorLists();
    // With the flag the lower area starts hidden, without it shown.
    m_hideDetails = dm && dm->GetSysParamFlag(QStringLiteral("hide_worker_schedule_details"));
    // The area is not hidden at this point, so one toggle hides it and sets the button's arrow and
    // hint to match.
    if (m_hideDetails)
        btnHideDeatilsClick();
    const bool zcfm = dm && dm->GetSysParamFlag(QStringLiteral("ZCFM_enabled"));
    l_zcfm_service->setVisible(zcfm);
    cdb_zcfm_service->setVisible(zcfm);
    if (zcfm) {
        qry_service_type->LoadJsonResult(call(QStringLiteral("ZCFMInterface.get_zcfm_services"),
                                              dm->CurrentLanguageData().language_id + 1, false));
        for (const QVariantMap &row : swRows(qry_service_type.get())) {
            auto *item = new QListWidgetItem(swStr(row, "description"), cdb_zcfm_service);
            item->setData(Qt::UserRole, swInt(row, "service_type_id"));
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// Takes the terminal's calendar settings as a starting point. set_brand_options later replaces
// both work-time colours, while m_itemColor keeps the value set here.
void Tschedule_workers_frm::SetOptions()
{
    const TTerminalCalendar terminal = ApplyTerminalCalendar(cal, calDateNavigator);
    m_calendarWeekends = terminal.weekends;
    m_workTimeColor = terminal.workTimeColor;
    m_workTimeAllColor = terminal.workTimeAllColor;
    m_itemColor = terminal.itemColor;
    cal->WorkTimeColor = swColor(m_workTimeColor);
}

// Applies the options of the chosen advisor's brand, or of the session's brand when the advisor
// has none. The row is read once per brand change: going from one advisor to another of the same
// brand returns early and makes no call.
void Tschedule_workers_frm::set_brand_options()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brand = m_brandId > 0 ? m_brandId : (dm ? dm->CurrentBrandId() : 0);
    if (q_brand_options->Active() && brand == m_loadedBrandId)
        return;
    q_brand_options->LoadJsonResult(call(QStringLiteral("ClientSupportInterface.get_schedule_brand_options"), brand, false));
    m_loadedBrandId = brand;
    const QList<QVariantMap> rows = swRows(q_brand_options.get());
    // Without a row an empty map is passed, so m_options is set either way and never keeps the
    // previous brand's values.
    m_options = ReadScheduleBrandOptions(rows.isEmpty() ? QVariantMap() : rows.first());
    cal->SetTimeScale(m_options.timeScale);
    cal->SetWorkTime(DayFractionTime(m_options.startTime),
                     DayFractionTime(m_options.endTime, m_options.endTimeDefault ? 0 : 0.00001));
    m_workTimeColor = m_options.workTimeColor;
    m_workTimeAllColor = m_options.workTimeAllColor;
    // The grid's background takes the "all" colour; the colour for single workers is applied per
    // column in refresh_workers.
    cal->WorkTimeColor = swColor(m_workTimeAllColor);
    timer->setInterval(RefreshInterval());
}

// The option is in seconds and QTimer wants milliseconds: 30 gives 30000.
int Tschedule_workers_frm::RefreshInterval() const
{
    return m_options.refreshTime * 1000;
}

// --- Server -------------------------------------------------------------------------------

TZRpcClientDBSession *Tschedule_workers_frm::readSession(bool poll) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Reads started by the refresh timer use the poll session when the data module has one; all
    // others, and polls without such a session, use the register session.
    if (poll && dm && dm->GetPollSession())
        return dm->GetPollSession();
    return qiro::masterdata::RegisterSession();
}

// Sends exactly one argument, and passes exceptions on to the caller.
QVariant Tschedule_workers_frm::call(const QString &method, const QVariant &argument, bool poll)
{
    return readSession(poll)->Call(method, {argument});
}

bool Tschedule_workers_frm::hasRight(const char *name) const
{
    return HasRight(QString::fromLatin1(name), false);
}

// The right to edit only one's own entries is enough here. Whether a given entry may be changed is
// decided separately, from its State or its advisor.
bool Tschedule_workers_frm::mayEdit() const
{
    return hasRight("schedulers_edit") || hasRight("schedulers_edit_only_own");
}

// A hidden list counts as nothing checked, which means no filter. isVisibleTo asks whether the
// list would show once the window does, so the answer is right before the window is on screen,
// too.
QList<int> Tschedule_workers_frm::checkedServiceTypes() const
{
    QList<int> types;
    if (!cdb_zcfm_service->isVisibleTo(this))
        return types;
    for (int i = 0; i < cdb_zcfm_service->count(); ++i)
        if (cdb_zcfm_service->item(i)->checkState() == Qt::Checked)
            types << cdb_zcfm_service->item(i)->data(Qt::UserRole).toInt();
    return types;
}

// Builds the filter shared by the board's reads. Flags are "y" when set and null when not, and the
// period is added only for reads of entries, since the column header does not depend on it.
QVariantMap Tschedule_workers_frm::filterDoc(bool withPeriod) const
{
    QVariantMap doc;
    // With bay capacities every worker's entries are read, so that the check sees every
    // booking; the grid still shows the advisor's workers' entries only.
    const bool all = chk_allworker->isChecked() || HasCapacities();
    doc.insert(QStringLiteral("allworker"), all ? QVariant(QStringLiteral("y")) : QVariant());
    doc.insert(QStringLiteral("all_site"), chk_allsite->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    // Every brand unless the main window shows the session's brand, which narrows the
    // board to that brand.
    const TMainForm *main = TMainForm::Instance();
    const bool brandShown = main && main->e_brand && !main->e_brand->text().isEmpty();
    doc.insert(QStringLiteral("all_brand"), brandShown ? QVariant() : QVariant(QStringLiteral("y")));
    doc.insert(QStringLiteral("advisor"), m_advisorId);
    if (withPeriod) {
        // Runs from midnight of the first day to the end that SchedulePeriodEnd gives for the last
        // day, so a single-day view still spans a period.
        doc.insert(QStringLiteral("pstartdate"), ScheduleTimeText(QDateTime(m_firstDay, QTime(0, 0))));
        doc.insert(QStringLiteral("penddate"), ScheduleTimeText(SchedulePeriodEnd(m_lastDay)));
    }
    return doc;
}

// --- Showing and loading --------------------------------------------------------------------

void Tschedule_workers_frm::ZFormShow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!hasRight("schedulers_view") && !mayEdit()) {
        if (dm)
            dm->ShowNoRightMsg(QStringLiteral("schedulers_view"));
        setResult(QDialog::Rejected);
        // Queued, so that the window closes from the event loop and not from within its own
        // showing.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    {
        // Boxes, settings and advisor are all set under this guard, so that one reload at the end
        // replaces a reload for each of them.
        QScopedValueRollback<bool> updating(m_updating, true);
        loadCapacities();
        // Must come before restoreSettings, which uses the box's state as the default for a user
        // who has no saved choice. A saved choice wins over the parameter.
        chk_allworker->setChecked(!dm || !dm->GetSysParamFlag(QStringLiteral("advbook_advisor_required")));
        markEditorRequired();
        restoreSettings();
        // The message columns follow the setting whatever the saved list layout says.
        const bool ziz = dm && dm->GetSysParamFlag(QStringLiteral("enable_ziz_in_worker_schedule"));
        for (const char *field : {"SEND_ZIZ", "ZIZ_SENT"})
            g_workform->ColumnByFieldName(QLatin1String(field))->SetVisible(ziz);
        // Placed after the restored settings so that it overrides them: a booking for one vehicle
        // may go to any worker.
        if (m_bookingMode)
            chk_allworker->setChecked(true);
        chk_allsite->setEnabled(chk_allworker->isChecked());
        if (!chk_allworker->isChecked())
            chk_allsite->setChecked(false);
        const TLoggedUserData user = dm ? dm->LoggedUserData() : TLoggedUserData();
        // True only when the box was moved to the user. Its change handler is muted here, so the
        // advisor and brand it would have set are taken over by hand.
        if (Set_Advisor(user.id, user.displayname)) {
            m_advisorId = user.id;
            m_brandId = cdb_advisor->currentData(Qt::UserRole + 1).toInt();
        } else if (!m_bookingMode) {
            cdb_advisor->setFocus();
        }
    }
    set_brand_options();
    // From here on the handlers may load. If the next test leaves the board empty, choosing an
    // advisor or ticking "all workers" fills it.
    m_notShown = false;
    if (m_advisorId <= 0 && !chk_allworker->isChecked())
        return;
    reloadAfterFilter();
    if (chk_day_week->isChecked())
        WeekView();
    // Last, once the columns and entries are in place, so that the view opens at the start of work
    // and not at midnight.
    cal->ScrollToTime(cal->WorkStart());
}

// Selects the advisor in the box and returns true only if that changed the selection. An id below
// 1, one already selected and one not in the list all give false; callers then leave m_advisorId
// and m_brandId as they are.
bool Tschedule_workers_frm::Set_Advisor(int workerId, const QString &name)
{
    if (workerId < 1 || cdb_advisor->currentData().toInt() == workerId)
        return false;
    const int index = cdb_advisor->findData(workerId);
    if (index >= 0) {
        cdb_advisor->setCurrentIndex(index);
        return true;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("advbook_advisor_required"))) {
        AppMessageDlg(FormatB(swText(1012069, "%s nem munkafelvevő!"), {name}), mtWarning, mbOK);
    } else if (m_updating) {
        // A user who is no advisor sees the board as the all-workers box sets it, without
        // becoming the chosen advisor.
        QScopedValueRollback<bool> programSet(m_programSetAdvisor, true);
        // The handler returns at once while m_updating is set, so the flag is lifted for this one
        // call and put back at the end of the block.
        QScopedValueRollback<bool> updating(m_updating, false);
        cdb_advisorKeyValueChanged(chk_allworker);
    }
    return false;
}

// Rebuilds the columns and m_names in step: the name at position i belongs to resource i, which
// WorkerName relies on. Code that adds a resource elsewhere has to add a name too.
void Tschedule_workers_frm::refresh_workers()
{
    if (m_notShown)
        return;
    cal->ClearResources();
    m_names.clear();
    TDataSet *header = q_header.get();
    // The single-booking view takes its workers from a query of its own; the loop below handles
    // both results alike.
    if (m_oneWorkform) {
        loadOneWorkformWorkers(readSession(m_polled));
        header = q_header_1_workform.get();
    } else {
        QVariantMap doc = filterDoc(false);
        if (const QString filter = ZcfmWorkerFilter(checkedServiceTypes()); !filter.isEmpty())
            doc.insert(QStringLiteral("show_zcfm_services"), filter);
        q_header->LoadJsonResult(
            call(QStringLiteral("service.get_worker_shedule_header"), ScheduleDocument(doc), m_polled));
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool showPosition = dm && dm->GetSysParamFlag(QStringLiteral("schedule_worker_show_position"));
    for (const QVariantMap &row : swRows(header)) {
        QString name = swStr(row, "name");
        if (showPosition && !swStr(row, "position").isEmpty())
            name += QStringLiteral("\n\r") + swStr(row, "position");
        const int typ = swInt(row, "typ");
        // A row without typ reads as 0 and so gets the item colour; 1 gets the work-time colour
        // and any other value the colour for all workers.
        const quint32 color = typ == 1 ? m_workTimeColor : typ == 0 ? m_itemColor : m_workTimeAllColor;
        const int id = swInt(row, "cus_link_id");
        cal->AddResource(id, name, swColor(color));
        // An empty worker_enabled locks the column. cal_StorageEventModified looks at the same
        // flag to refuse an entry dragged into it.
        cal->SetResourceReadOnly(id, swStr(row, "worker_enabled").isEmpty());
        m_names << swStr(row, "cus_link_name");
    }
    // During an edit the button's state is left alone; otherwise a timer tick could reopen it for
    // a second booking.
    if (!editingBooking())
        btn_new_rec->setEnabled(!m_names.isEmpty() && !m_bookingMode);
    btn_new_attandance->setEnabled(!m_names.isEmpty() && !m_oneWorkform);
}

// Opens the absence dialog for the selected column and time, and reloads the events only if the
// dialog reports a stored entry.
void Tschedule_workers_frm::btn_new_attandanceClick()
{
    if (!mayEdit() || cal->SelectionResource() < 0)
        return;
    QDateTime start = cal->SelectionStart(), end = cal->SelectionFinish();
    if (!start.isValid())
        return;
    // A selection that begins at midnight is taken as a whole day and narrowed to working hours:
    // with work from 8:00 to 16:30, it becomes 8:00 to 16:30 of that day.
    if (start.time() == QTime(0, 0)) {
        start = QDateTime(start.date(), cal->WorkStart());
        end = QDateTime(start.date(), cal->WorkFinish());
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = dm ? dm->GetSysParamInt(QStringLiteral("scheduler_memo_type")) : 0;
    TAttendanceItemEdit item;
    item.owner = this;
    item.mode = 0;
    item.workerId = cal->SelectionResource();
    item.workerName = WorkerName(item.workerId);
    item.workers = q_header.get();
    item.start = start;
    item.end = end;
    // Type 2 is used when the parameter is missing or 0.
    item.scheduleTypeId = type != 0 ? type : 2;
    if (TFrontOfficeServices::EditAttendanceRegisterItem(item))
        Refresh_data();
}

// Draws one booking row, replacing the event at index or adding a new one when index is negative.
// State depends on the user and rights, and the colour on the current time, so drawing the same
// row again later can change its look.
void Tschedule_workers_frm::insertEvent(const QVariantMap &row, int index)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZcxSchedulerEvent e = ScheduleEntryEvent(row, false);
    e.State = ScheduleEntryState(row, dm ? dm->LoggedUserData().id : 0, hasRight("schedulers_edit"));
    e.LabelColor = swColor(ScheduleEntryColor(row, m_options, qiro::ClockNow()));
    if (index >= 0)
        cal->SetEvent(index, e);
    else
        cal->AddEvent(e);
}

void Tschedule_workers_frm::insertAbsence(const QVariantMap &row)
{
    TZcxSchedulerEvent e = ScheduleEntryEvent(row, true);
    e.State = kEntryAbsence;
    // The number passes through a signed 64-bit integer so that negative colours keep their bits:
    // -16777211 becomes 0xFF000005, which swColor then treats as a system colour.
    e.LabelColor = swColor(quint32(qint64(row.value(QStringLiteral("color")).toDouble())));
    cal->AddEvent(e);
}

// Clears and redraws every event of the period, absences first and bookings after them. Event
// indexes held from before are stale afterwards, so callers that need an entry again find it by
// its wschd_id.
void Tschedule_workers_frm::Refresh_data()
{
    if (m_notShown)
        return;
    // Stopped first, so that no tick falls into the middle of the reload; it is started again only
    // at the end, and not during a booking edit.
    timer->stop();
    m_loading = true;
    // Clearing the events can change the selection, and the selection handler must not act on a
    // half-filled grid.
    m_updating = true;
    // A failed read leaves the timer stopped until the next load that completes.
    auto release = qScopeGuard([this] {
        m_loading = false;
        m_updating = false;
        cal->EndUpdate();
    });
    cal->BeginUpdate();
    cal->ClearEvents();
    if (m_oneWorkform) {
        for (const QVariantMap &row : oneWorkformRows(true, readSession(m_polled)))
            insertAbsence(row);
        for (const QVariantMap &row : oneWorkformRows(false, readSession(m_polled)))
            insertEvent(row, -1);
        // The guard's work is done by hand here because the flags have to be cleared before
        // calEventSelectionChanged, which returns at once while m_updating is set.
        release.dismiss();
        cal->EndUpdate();
        m_loading = false;
        m_updating = false;
        calEventSelectionChanged();
        if (!editingBooking())
            timer->start(RefreshInterval());
        return;
    }
    QVariantMap doc = filterDoc(true);
    // Copied before pdel is added to doc below, so the absence read goes out without that flag.
    QVariantMap absences = doc;
    if (const QString filter = ZcfmAbsenceFilter(checkedServiceTypes()); !filter.isEmpty())
        absences.insert(QStringLiteral("show_zcfm_services"), filter);
    q_not_work_data->LoadJsonResult(
        call(QStringLiteral("service.get_worker_schedule_not_work_datas"), ScheduleDocument(absences), m_polled));
    for (const QVariantMap &row : swRows(q_not_work_data.get()))
        insertAbsence(row);
    QList<int> advisorsWorkers;
    // With capacities, filterDoc asks for every worker's entries even though "all workers" is off.
    // The narrowing to the advisor's workers then has to happen here.
    const bool filterByAdvisor = HasCapacities() && !chk_allworker->isChecked();
    if (HasCapacities() && m_advisorId > 0) {
        q_adv_workers->LoadJsonResult(
            call(QStringLiteral("service.get_worker_shedule_adv_workers"), ScheduleDocument(doc), m_polled));
        for (const QVariantMap &row : swRows(q_adv_workers.get()))
            advisorsWorkers << swInt(row, "cus_link_id");
    }
    doc.insert(QStringLiteral("pdel"), chk_deleted->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    q_work_data->LoadJsonResult(call(QStringLiteral("service.get_worker_schedule_work_datas"), ScheduleDocument(doc), m_polled));
    const QList<QVariantMap> entries = swRows(q_work_data.get());
    // With the filter on and no advisor chosen, nothing is drawn, but the entries still reach
    // m_data below.
    for (const QVariantMap &row : entries)
        if (!filterByAdvisor || (m_advisorId > 0 && advisorsWorkers.contains(swInt(row, "cus_link_id"))))
            insertEvent(row, -1);
    if (HasCapacities()) {
        // Holds everything read, including entries the grid leaves out, because the capacity check
        // has to count those as well.
        m_data = entries;
        // Entries that start at the same time keep the order in which the server sent them.
        std::stable_sort(m_data.begin(), m_data.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return ScheduleTimeOf(a.value(QStringLiteral("w_start"))) < ScheduleTimeOf(b.value(QStringLiteral("w_start")));
        });
    }
    // The rows were already copied into entries, so the set can be closed.
    q_work_data->Close();
    // From here the normal path does what the guard would do, in the order the selection handler
    // needs.
    release.dismiss();
    cal->EndUpdate();
    m_loading = false;
    m_updating = false;
    calEventSelectionChanged();
    if (!editingBooking())
        timer->start(RefreshInterval());
}

// Reads one entry again after a change and redraws it in place, which spares a full reload. A
// negative index means there is no event to redraw; the read is then still made when capacities
// have to be checked.
void Tschedule_workers_frm::update_event(const QString &wschdId, int eventIndex)
{
    if (eventIndex < 0 && !HasCapacities())
        return;
    QVariantMap row;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        q_1_work_data->LoadJsonResult(call(QStringLiteral("service.get_worker_schedule_work_datas"),
                                           ScheduleDocument({{QStringLiteral("pid"), wschdId}}), false));
        const QList<QVariantMap> rows = swRows(q_1_work_data.get());
        // An entry that the server no longer returns leaves the event and the texts as they were.
        if (rows.isEmpty())
            return;
        row = rows.first();
        if (eventIndex >= 0) {
            cal->BeginUpdate();
            insertEvent(row, eventIndex);
            cal->EndUpdate();
            e_wdesc->setText(cal->Event(eventIndex).Caption);
            e_workername->setText(WorkerName(cal->Event(eventIndex).ResourceID));
        }
    }
    // Outside the block on purpose: this may open a dialog, and m_updating must be released by
    // then or the handlers would stay mute behind it.
    checkCapacityRow(row, false);
}

void Tschedule_workers_frm::loadCapacities()
{
    if (m_capacityRead)
        return;
    // Set before the query, so one window sends it once, whatever its result.
    m_capacityRead = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select nvl(brand_id, 0) brand_id, nvl(instrument_id, 0) instrument_id, nvl(worktype_id, 0) "
                       "worktype_id, from_time, to_time, mon, tue, wed, thu, fry, sat, sun from service_bays_capacity "
                       "where site_id = :self_site order by from_time"),
        {{QStringLiteral("self_site"), dm ? dm->CurrentSiteId() : 0}});
    for (const QVariantMap &r : rows) {
        TCapacityRow c;
        // These rows come with upper-case keys, unlike those from swRow.
        c.brandId = r.value(QStringLiteral("BRAND_ID")).toInt();
        c.instrumentId = r.value(QStringLiteral("INSTRUMENT_ID")).toInt();
        c.workTypeId = r.value(QStringLiteral("WORKTYPE_ID")).toInt();
        c.fromTime = r.value(QStringLiteral("FROM_TIME")).toDouble();
        c.toTime = r.value(QStringLiteral("TO_TIME")).toDouble();
        int i = 0;
        // Monday goes to index 0 and Sunday to 6. The names have to match the select list above,
        // FRY included.
        for (const char *day : {"MON", "TUE", "WED", "THU", "FRY", "SAT", "SUN"})
            c.perWeekday[i++] = r.value(QLatin1String(day)).toInt();
        m_capacityRows << c;
    }
    b_capacity->setVisible(HasCapacities());
}

// The mirror row of the entry takes the re-read values (or, for a new entry, is added)
// and is checked against the capacities.
void Tschedule_workers_frm::checkCapacityRow(const QVariantMap &row, bool append)
{
    if (!HasCapacities())
        return;
    const QString id = ScheduleKeyText(row.value(QStringLiteral("wschd_id")));
    int found = -1;
    for (int i = 0; i < m_data.size() && found < 0; ++i)
        if (ScheduleKeyText(m_data.at(i).value(QStringLiteral("wschd_id"))) == id)
            found = i;
    // An entry that is not in the mirror is added only on request; without append the method ends
    // here and nothing is checked.
    if (found >= 0)
        m_data[found] = row;
    else if (append)
        m_data << row;
    else
        return;
    // A changed start time may move the row to another place, and m_data is kept in order of
    // start.
    std::stable_sort(m_data.begin(), m_data.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return ScheduleTimeOf(a.value(QStringLiteral("w_start"))) < ScheduleTimeOf(b.value(QStringLiteral("w_start")));
    });
    // verify_capacity takes the end before the start; both are QDateTime, so the compiler would
    // not notice a swap.
    verify_capacity(swInt(row, "brand_id"), swInt(row, "worktype_id"), false, swInt(row, "weekday"),
                    swInt(row, "instrument_id"), ScheduleTimeOf(row.value(QStringLiteral("w_end"))),
                    ScheduleTimeOf(row.value(QStringLiteral("w_start"))));
}

// Turns the mirrored entries into bookings, lets CapacitySegments compare them with the capacity
// rows and shows whatever segments come back. Returns true when there was nothing to show. The end
// parameter stands before the start.
bool Tschedule_workers_frm::verify_capacity(int brandId, int workTypeId, bool showAll, int weekday, int instrumentId,
                                            const QDateTime &end, const QDateTime &start)
{
    const bool running = timer->isActive();
    // The dialog below runs an event loop in which a tick could reload the events the caller is
    // working with.
    timer->stop();
    QList<TCapacityBooking> bookings;
    for (const QVariantMap &r : std::as_const(m_data)) {
        TCapacityBooking b;
        b.start = ScheduleTimeOf(r.value(QStringLiteral("w_start")));
        b.end = ScheduleTimeOf(r.value(QStringLiteral("w_end")));
        b.brandId = swInt(r, "brand_id");
        b.workTypeId = swInt(r, "worktype_id");
        b.instrumentId = swInt(r, "instrument_id");
        // Any text in the column marks the entry as deleted; the booking is passed on with that
        // mark and not dropped here.
        b.deleted = !swStr(r, "deleted").isEmpty();
        bookings << b;
    }
    TCapacityQuery query;
    query.brandId = brandId;
    query.workTypeId = workTypeId;
    query.instrumentId = instrumentId;
    query.weekday = weekday;
    query.start = start;
    query.end = end;
    query.showAll = showAll;
    const QList<TCapacitySegment> segments = CapacitySegments(m_capacityRows, bookings, query);
    if (!segments.isEmpty())
        ShowServiceCapacity(segments, brandId, workTypeId, start, end, instrumentId, showAll, this);
    // A timer that was already stopped for a booking edit stays stopped; in all other cases
    // refreshing goes on.
    if (running || !editingBooking())
        timer->start(RefreshInterval());
    return segments.isEmpty();
}

// Shows the load of the whole day on which the selected entry starts. The entry is looked up in
// m_data by its key, as that row carries the brand, work type and instrument.
void Tschedule_workers_frm::b_capacityClick()
{
    if (!HasCapacities() || m_selected < 0)
        return;
    for (const QVariantMap &row : std::as_const(m_data))
        if (ScheduleKeyText(row.value(QStringLiteral("wschd_id"))) == m_wschdId) {
            const QDate day = ScheduleTimeOf(row.value(QStringLiteral("w_start"))).date();
            // The period is midnight to midnight, again with the end first, and showAll is true,
            // unlike in the check after a change.
            verify_capacity(swInt(row, "brand_id"), swInt(row, "worktype_id"), true, swInt(row, "weekday"),
                            swInt(row, "instrument_id"), QDateTime(day.addDays(1), QTime(0, 0)),
                            QDateTime(day, QTime(0, 0)));
            return;
        }
}

// Finds the event by its stored key, since its index may be different after a reload. Returns
// false, leaving the selection alone, when the entry is not on the grid.
bool Tschedule_workers_frm::select_event(const QString &wschdId)
{
    const int index = cal->FindEvent(QStringLiteral("wschd_id"), wschdId);
    if (index >= 0)
        cal->SelectEvent(index);
    return index >= 0;
}

// Walks the columns and m_names side by side and stops at the shorter one. An id without a column
// gives an empty name.
QString Tschedule_workers_frm::WorkerName(int workerId) const
{
    const auto &resources = cal->Resources();
    for (size_t i = 0; i < resources.size() && i < size_t(m_names.size()); ++i)
        if (resources[i].ID == workerId)
            return m_names.at(qsizetype(i));
    return QString();
}

void Tschedule_workers_frm::timerTimer()
{
    // Copied now because the reload may end with nothing selected, and the selection handler then
    // clears m_wschdId.
    const QString selected = m_selected >= 0 ? m_wschdId : QString();
    m_polled = true;
    // If a read throws, the flag must not stay set, or later reads by the user would go over the
    // poll session.
    auto cleared = qScopeGuard([this] { m_polled = false; });
    refresh_workers();
    Refresh_data();
    Refresh_items();
    cleared.dismiss();
    m_polled = false;
    // Puts the user's selection back by key; if the entry has gone in the meantime, nothing is
    // selected.
    if (!selected.isEmpty())
        select_event(selected);
}

// --- Selection, moving and deleting ------------------------------------------------------------

void Tschedule_workers_frm::calEventSelectionChanged()
{
    // Ignored while code is working on the grid, and during an edit, so that the keys of the
    // edited booking are not replaced by those of another entry.
    if (m_updating || m_selecting || editingBooking())
        return;
    const int index = cal->SelectedEvent();
    int state = kEntryReadOnly;
    QDateTime finish;
    int type = -1;
    if (index >= 0) {
        const TZcxSchedulerEvent &e = cal->Event(index);
        m_selected = index;
        m_wschdId = e.Custom.value(QStringLiteral("wschd_id")).toString();
        m_ptId = e.Custom.value(QStringLiteral("pt_id")).toString();
        m_wkfId = e.Custom.value(QStringLiteral("wkf_id")).toInt();
        m_advBookId = e.Custom.value(QStringLiteral("adv_book_id")).toInt();
        m_jobId = e.Custom.value(QStringLiteral("job_id")).toInt();
        type = e.Custom.value(QStringLiteral("type_id")).toInt();
        state = e.State;
        finish = e.Finish;
        b_log->setEnabled(true);
        e_wdesc->setText(e.Caption);
        e_workername->setText(WorkerName(e.ResourceID));
        m_reselect = false;
        b_capacity->setEnabled(true);
        chk_1_workform->setEnabled(true);
        // An entry chosen from the list may lie outside the part of the day shown.
        cal->MakeEventVisible(index);
    } else {
        // cal_StorageEventModified sets m_reselect, so a selection lost after a move is restored
        // once. The flag is cleared first, as select_event can lead back into this method.
        if (m_reselect && !m_wschdId.isEmpty()) {
            m_reselect = false;
            select_event(m_wschdId);
            return;
        }
        m_selected = -1;
        m_wschdId.clear();
        m_ptId.clear();
        m_wkfId = m_advBookId = m_jobId = 0;
        b_log->setEnabled(false);
        e_wdesc->clear();
        // The editor keeps the booking: a time chosen next to its entry gets another entry
        // of the same job, and the list's row stays what the editor shows.
        b_capacity->setEnabled(false);
        chk_1_workform->setEnabled(chk_1_workform->isChecked());
        if (!editingBooking() && !m_oneWorkform)
            g_workform_grid->setEnabled(true);
        b_quick_workform->setEnabled(false);
        b_repair_order->setEnabled(false);
        b_show_advice->setEnabled(false);
        btn_ziz->setEnabled(false);
        btn_show_ziz->setEnabled(false);
    }
    b_mod_rec->setEnabled(index >= 0);
    // Modifying needs the current row of the booking list to have a WKSTAT_ID below 9: 8 passes, 9
    // does not.
    const bool listRowOpen = q_wkf->Active() && !q_wkf->IsEmpty() &&
                             q_wkf->FieldByName(QStringLiteral("WKSTAT_ID"))->AsInteger() < 9;
    btn_modify_rec->setEnabled(index >= 0 && (m_wkfId > 0 || m_advBookId > 0) && listRowOpen);
    // The job to link to is the editor's as it stood when the entry was chosen.
    m_connectJobId = state == kEntryEditable && index >= 0 && m_jobId <= 0 ? m_edJobId : 0;
    btn_connect->setEnabled(m_connectJobId > 0);
    // Only entries that end in the future can be deleted: one ending at 10:00 can go at 9:59 but
    // no longer at 10:00.
    b_del_rec->setEnabled(index >= 0 && finish > qiro::ClockNow());
    // The list looking for its job's entry changes only the buttons.
    if (m_finding)
        return;
    if (m_oneWorkform) {
        // The view shows the list's booking; a selection does not move the list.
    } else if (index >= 0 && (m_wkfId > 0 || m_advBookId > 0)) {
        followBooking(index);
    } else if (index >= 0) {
        // Clearing the panel would take these two texts along, so they are saved and put back.
        const QString caption = e_wdesc->text(), worker = e_workername->text();
        clear_edit_panel();
        e_wdesc->setText(caption);
        e_workername->setText(worker);
    }
    bool number = false;
    // Only a whole number above 0 on an entry of type 0 enables the button; a key with letters
    // fails the conversion.
    const int key = m_wschdId.toInt(&number);
    if (index >= 0 && type == 0 && number && key > 0)
        b_new_zcfm->setEnabled(true);
    // With the details set to hide, the area opens for an entry that has a job and closes when
    // nothing is selected. An entry without a job leaves it as it is.
    if (!m_loading && m_hideDetails && !editingBooking()) {
        const bool withJob = index >= 0 && m_jobId > 0;
        if ((withJob && p_details->isHidden()) || (index < 0 && !p_details->isHidden()))
            timer_hide->start();
    }
}

void Tschedule_workers_frm::b_mod_recClick()
{
    // m_selected is checked against the event count because a reload may have left fewer events
    // than when the entry was chosen.
    if (!mayEdit() || m_selected < 0 || m_selected >= cal->EventCount())
        return;
    // A copy, since the dialogs below and the reload after them can replace the event it came
    // from.
    const TZcxSchedulerEvent e = cal->Event(m_selected);
    Tdata_mod *dm = Tdata_mod::Instance();
    const int advisor = e.Custom.value(QStringLiteral("advisor")).toInt();
    // A user without the general right is turned away from entries of other advisors. An entry
    // with advisor 0 belongs to none and passes this test.
    if (!hasRight("schedulers_edit") && advisor > 0 && dm && advisor != dm->LoggedUserData().id) {
        AppMessageDlg(swText(1, "Más munkafelvevő bejegyzését nem módosíthatja!"), mtInformation, mbOK);
        return;
    }
    const QString id = e.Custom.value(QStringLiteral("wschd_id")).toString();
    const int type = e.Custom.value(QStringLiteral("type_id")).toInt();
    if (id.isEmpty())
        return;
    // Type 0 opens in the roster dialog, for viewing only when the entry is not editable. Every
    // other type is an attendance entry with its own dialog.
    if (type == 0) {
        openRosterItem(e, e.State == kEntryEditable ? 1 : 2, -1);
        return;
    }
    TAttendanceItemEdit item;
    item.owner = this;
    item.mode = 1;
    item.description = e.Caption;
    item.memo = e.Message;
    item.workerId = e.ResourceID;
    item.workerName = WorkerName(e.ResourceID);
    item.workers = q_header.get();
    item.lockInfo = item.workerName;
    item.entryId = id.toInt();
    item.start = e.Start;
    item.end = e.Finish;
    item.scheduleTypeId = type;
    if (TFrontOfficeServices::EditAttendanceRegisterItem(item)) {
        Refresh_data();
        // The reload gave the events new indexes, so the entry is selected again by its key.
        select_event(id);
    }
}

// Fills a roster request from the event, runs the dialog and, if it stored something, redraws that
// one event.
void Tschedule_workers_frm::openRosterItem(const TZcxSchedulerEvent &e, int mode, int workerGroup)
{
    TRosterItemEdit item;
    item.owner = this;
    const TZcxSchedulerResource *column = cal->FindResource(e.ResourceID);
    item.workerName = column ? column->Name : QString();
    item.description = e.Caption;
    item.memo = e.Message;
    item.entryId = e.Custom.value(QStringLiteral("wschd_id")).toString();
    item.start = e.Start;
    item.end = e.Finish;
    item.mode = mode;
    item.jobId = e.Custom.value(QStringLiteral("job_id")).toInt();
    item.workerGroup = workerGroup;
    item.workerId = e.ResourceID;
    // Kept for update_event after the dialog. The index stays valid because the timer is stopped
    // for as long as the dialog is open.
    const int index = m_selected;
    timer->stop();
    const auto restart = qScopeGuard([this] { restartRefresh(); });
    if (EditRosterItem(item))
        update_event(item.entryId, index);
}

void Tschedule_workers_frm::Show_Record()
{
    if (m_selected < 0 || m_selected >= cal->EventCount())
        return;
    const TZcxSchedulerEvent e = cal->Event(m_selected);
    if (e.Custom.value(QStringLiteral("wschd_id")).toString().isEmpty())
        return;
    // Mode 2 shows the entry without changing it.
    openRosterItem(e, 2, 0);
}

void Tschedule_workers_frm::b_logClick()
{
    ShowMixedLog(QStringLiteral("worker_schedule"), m_jobId, e_wdesc->text(), m_wschdId);
}

void Tschedule_workers_frm::btn_connectClick()
{
    // m_connectJobId is above 0 only for an editable entry that has no job yet.
    if (m_selected < 0 || m_wschdId.isEmpty() || m_connectJobId <= 0)
        return;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("WSCH_CONNECT_TO_JOB"), {{QStringLiteral("pwschd_id"), m_wschdId},
                                                                                 {QStringLiteral("pjob_id"), m_connectJobId}});
    } catch (const std::exception &error) {
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        return;
    }
    // The entry is read again because its job, and with it its state and colour, may now be
    // different.
    update_event(m_wschdId, m_selected);
}

void Tschedule_workers_frm::b_new_zcfmClick()
{
    TZCFMScheduleAt request;
    request.owner = this;
    bool number = false;
    const int key = m_wschdId.toInt(&number);
    // A key that is not a number is passed on as 0.
    request.queueItemId = number ? key : 0;
    request.plate = e_licplate->text();
    request.complaint = m_usernotes->toPlainText();
    request.day = m_firstDay;
    request.serviceTypes = checkedServiceTypes();
    TFrontOfficeServices::ShowZCFMScheduleAt(request);
    if (!m_updating) {
        // The dialog's result is not looked at; columns and events are read again whatever the
        // user did there.
        refresh_workers();
        Refresh_data();
    }
}

bool Tschedule_workers_frm::calBeforeSizingEvent(int index)
{
    if (index < 0 || index >= cal->EventCount() || editingBooking())
        return false;
    const bool allowed = cal->Event(index).State == kEntryEditable && mayEdit();
    // No reload may replace the events under a drag; the drag's end restarts the timer.
    if (allowed)
        timer->stop();
    return allowed;
}

// Restarts the full interval, but not before the board is shown, during a reload, which starts the
// timer itself, or during a booking edit.
void Tschedule_workers_frm::restartRefresh()
{
    if (!m_notShown && !m_loading && !editingBooking())
        timer->start(RefreshInterval());
}

// Called when the grid has already moved or resized the event. The new place is checked and stored
// on the server; if a check refuses it or the store fails, the event is put back to its old times
// and column.
void Tschedule_workers_frm::cal_StorageEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish,
                                                     int oldResource)
{
    if (m_updating || index < 0 || index >= cal->EventCount())
        return;
    // The messages below run event loops: no refresh may replace the events meanwhile.
    timer->stop();
    const TZcxSchedulerEvent e = cal->Event(index);
    const QString id = e.Custom.value(QStringLiteral("wschd_id")).toString();
    Tdata_mod *dm = Tdata_mod::Instance();
    bool allowed = true;
    const TZcxSchedulerResource *target = cal->FindResource(e.ResourceID);
    // The column must exist and not be locked; only then is the data module asked whether the
    // worker can take the entry at that time.
    if (!target || target->ReadOnly) {
        AppMessageDlg(swText(1015017, "A dolgozó ezen a telephelyen nem engedélyezet"), mtWarning, mbOK);
        allowed = false;
    } else if (dm) {
        allowed = dm->CheckScheduleMove(e.ResourceID, id.toInt(), e.Start, e.Finish);
    }
    bool stored = false;
    if (allowed) {
        try {
            TZRpcClientDBStoredProc sp;
            sp.Name = QStringLiteral("sp_upd_time");
            sp.SetOwner(this);
            sp.SetSession(qiro::masterdata::RegisterSession());
            sp.SetStoredProcName(QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"));
            const auto in = [&sp](const QString &name, TFieldType type, const QVariant &value) {
                sp.ParamByName(name) = {name, type, qiro::ParamType::Input, value};
            };
            in(QStringLiteral("wHeader_ID"), ftInteger, e.ResourceID);
            in(QStringLiteral("pstart"), ftDateTime, e.Start);
            in(QStringLiteral("pend"), ftDateTime, e.Finish);
            in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
            in(QStringLiteral("pid"), ftString, id);
            // m_copy is set by Ctrl+C on the grid and turns the next stored move into a copy. It
            // is cleared only after the server has accepted that copy, so a refused drop can be
            // tried again.
            in(QStringLiteral("pcopy_record"), ftString, m_copy ? QVariant(QStringLiteral("y")) : QVariant());
            sp.ParamByName(QStringLiteral("pnew_id")) = {QStringLiteral("pnew_id"), ftString, qiro::ParamType::Output, {}};
            sp.ExecProc();
            stored = true;
            if (m_copy) {
                m_copy = false;
                const QString copy = JsonToStrDef(sp.ParamByName(QStringLiteral("pnew_id")).value);
                // The moved event stands for the copy; the original comes back at the next reload.
                m_selected = index;
                // The selection now stands for the new record, so that buttons used next act on
                // the copy and not on the original.
                m_wschdId = copy;
                update_event(copy, index);
                QScopedValueRollback<bool> updating(m_updating, true);
                // The original is drawn again at its old time and column under its old key, so
                // that both entries are visible at once.
                TZcxSchedulerEvent original = e;
                original.Start = oldStart;
                original.Finish = oldFinish;
                original.ResourceID = oldResource;
                original.Custom.insert(QStringLiteral("wschd_id"), id);
                cal->AddEvent(original);
            } else {
                update_event(id, index);
            }
        } catch (const std::exception &error) {
            AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        }
    }
    if (!stored) {
        // Muted because putting the event back is itself a change of the event, and this method
        // would otherwise try to store it.
        QScopedValueRollback<bool> updating(m_updating, true);
        cal->SetEventTimes(index, oldStart, oldFinish, oldResource);
        cal->SelectEvent(index);
    } else if (const int advBookId = e.Custom.value(QStringLiteral("adv_book_id")).toInt(),
               wkfId = e.Custom.value(QStringLiteral("wkf_id")).toInt();
               advBookId > 0 || wkfId > 0) {
        // The booking's row of the list shows when and on whom it is planned.
        refresh_qmem(advBookId, wkfId, false);
    }
    // The next selection change that finds nothing selected puts this entry back.
    m_reselect = true;
}

void Tschedule_workers_frm::b_del_recClick()
{
    if (!mayEdit())
        return;
    if (m_selected < 0 || m_selected >= cal->EventCount()) {
        e_wdesc->clear();
        return;
    }
    const TZcxSchedulerEvent e = cal->Event(m_selected);
    e_wdesc->setText(e.Caption);
    // The question runs an event loop, and a tick would replace the events and make m_selected
    // stale. The guard restarts the timer on each way out, a "no" included.
    timer->stop();
    const auto restart = qScopeGuard([this] { restartRefresh(); });
    if (!swAskYesNo(swText(1001094, "Biztos, hogy törlésre jelöli a rekordot?")))
        return;
    // Stored only for the user's own entries or with the right to change every entry.
    const QString id = e.Custom.value(QStringLiteral("wschd_id")).toString();
    if (!id.isEmpty() && b_del_rec->isEnabled() && (e.State == kEntryEditable || hasRight("schedulers_edit"))) {
        TZRpcClientDBStoredProc sp;
        sp.Name = QStringLiteral("sp_del_time");
        sp.SetOwner(this);
        sp.SetSession(qiro::masterdata::RegisterSession());
        sp.SetStoredProcName(QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"));
        sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftString, qiro::ParamType::Input, id};
        sp.ParamByName(QStringLiteral("pcommit")) = {QStringLiteral("pcommit"), ftString, qiro::ParamType::Input,
                                                     QStringLiteral("y")};
        sp.ExecProc();
        e_wdesc->clear();
    } else {
        Tdata_mod::Instance()->ShowNoRightMsg(QStringLiteral("schedulers_edit"));
    }
    // Dropped before the reload so that the selection handler forgets the entry's keys and nothing
    // refers to it any more.
    cal->SelectEvent(-1);
    Refresh_data();
}

// --- Filters ---------------------------------------------------------------------------------------

void Tschedule_workers_frm::cdb_advisorKeyValueChanged(QObject *sender)
{
    // One handler serves the advisor box and the four filter boxes. The sender decides what has to
    // be adjusted first; the reload at the end is common to all.
    if (m_updating)
        return;
    if (sender == chk_allworker) {
        chk_allsite->setEnabled(chk_allworker->isChecked());
        if (!chk_allworker->isChecked())
            chk_allsite->setChecked(false);
    }
    if (sender == chk_1_workform) {
        // The list stands still while the grid shows one booking.
        m_oneWorkform = chk_1_workform->isChecked();
        g_workform_grid->setEnabled(!m_oneWorkform);
    }
    if (sender == cdb_advisor) {
        // A selection made by code with m_programSetAdvisor set changes the brand but not the
        // advisor whose workers are read.
        if (!m_programSetAdvisor)
            m_advisorId = cdb_advisor->currentData().toInt();
        m_brandId = cdb_advisor->currentData(Qt::UserRole + 1).toInt();
        // Before the reload, since the colours and time step of the new brand are used in drawing
        // the entries.
        set_brand_options();
    }
    // Until the board is ready, only the members are updated; ZFormShow does the first load.
    if (!m_notShown)
        reloadAfterFilter();
}

// Columns come first, as the events refer to them by worker id. An empty result is reported but
// does not stop the reload, so the entries of the previous filter disappear as well.
void Tschedule_workers_frm::reloadAfterFilter()
{
    refresh_workers();
    if (cal->Resources().empty())
        AppMessageDlg(chk_allworker->isChecked()
                          ? swText(1012071, "Nincs megjeleníthető dolgozó!")
                          : swText(1012070, "A kiválasztott munkafelvevőhöz nem tartozik dolgozó!"),
                      mtInformation, mbOK);
    Refresh_data();
    Refresh_items();
}

// --- Views ---------------------------------------------------------------------------------------------

void Tschedule_workers_frm::DayView()
{
    // Goes back to the first day of the period shown, the Monday-to-Sunday selection or any other
    // range being given up.
    const QDate day = m_firstDay;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        chk_day_week->setChecked(false);
        cal->GoToDate(day, TZcxViewMode::Day);
        calDateNavigator->Select(day);
    }
    // The grid and the navigator were switched silently, so this is the only reload.
    periodChanged(day, day);
}

void Tschedule_workers_frm::WeekView()
{
    // The week is the one ScheduleWeekDays gives for m_firstDay, so m_firstDay has to be set
    // before this is called.
    const QList<QDate> days = ScheduleWeekDays(m_firstDay);
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        QScopedValueRollback<bool> switching(m_inWeekSwitch, true);
        chk_day_week->setChecked(true);
        cal->SelectDays(std::vector<QDate>(days.begin(), days.end()));
        calDateNavigator->Select(days.first(), days.last());
    }
    periodChanged(days.first(), days.last());
}

void Tschedule_workers_frm::calDateNavigatorSelectionChanged()
{
    if (m_updating)
        return;
    const QDate first = calDateNavigator->SelectionFirst(), last = calDateNavigator->SelectionLast();
    // In week view a click on any day widens to that day's week; WeekView then does the reload.
    if (chk_day_week->isChecked() && !m_inWeekSwitch) {
        m_firstDay = first;
        WeekView();
        return;
    }
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        if (first == last || !last.isValid())
            cal->GoToDate(first, TZcxViewMode::Day);
        else {
            std::vector<QDate> days;
            // Both ends are included: a selection from the 3rd to the 5th gives three days.
            for (QDate d = first; d <= last; d = d.addDays(1))
                days.push_back(d);
            cal->SelectDays(days);
        }
    }
    // A selection without a valid last day counts as one day.
    periodChanged(first, last.isValid() ? last : first);
}

void Tschedule_workers_frm::periodChanged(const QDate &first, const QDate &last)
{
    // Stored before the reads, because filterDoc takes the period from these two members.
    m_firstDay = first;
    m_lastDay = last;
    Refresh_data();
    // The list stands still during an edit, so that its row remains the one the editor shows.
    if (!editingBooking())
        Refresh_items();
}

void Tschedule_workers_frm::btn_prevweekClick(bool back)
{
    // The arrows move by a full week in day view too, so the weekday stays the same: a Tuesday
    // leads to the next Tuesday.
    const int days = back ? -7 : 7;
    m_firstDay = m_firstDay.addDays(days);
    if (chk_day_week->isChecked()) {
        WeekView();
        return;
    }
    m_lastDay = m_lastDay.addDays(days);
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        cal->GoToDate(m_firstDay, TZcxViewMode::Day);
        calDateNavigator->Select(m_firstDay);
    }
    periodChanged(m_firstDay, m_firstDay);
}

// --- Drawing, printing, closing ---------------------------------------------------------------------------

bool Tschedule_workers_frm::paintDayHeader(QPainter &p, const QRect &cell, const QDate &date, int)
{
    // Draws month and day in bold at the top, red on days off and dark blue on workdays, and the
    // weekday below in normal weight. The header needs the height for two lines that the
    // constructor sets.
    const QRect inner = PaintDayHeaderCell(p, cell, date == qiro::ClockNow().date());
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(CalendarWorkDay(m_calendarWeekends, date.dayOfWeek()) ? QColor(Qt::darkBlue) : QColor(Qt::red));
    p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, qiro::MonthNameText(date.month()) + u'.' + date.toString(QStringLiteral("dd")));
    bold.setBold(false);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, qiro::DayNameText(date.dayOfWeek()));
    return true;
}

void Tschedule_workers_frm::paintEventHighlight(QPainter &p, const QRect &piece, int index)
{
    // Only the selected entry is touched, and only once the flashing has been started by a click.
    if (!tmrFlashTimer->isActive() || index != cal->SelectedEvent())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int color = dm ? dm->GetSysParamInt(QStringLiteral("worker_schedule_highlight_color")) : 0;
    if (!m_flashOn) {
        // The white phase covers what the grid has drawn, so the caption is written again on top;
        // the other phase adds just a coloured frame around the entry.
        p.fillRect(piece, Qt::white);
        p.setPen(Qt::black);
        p.drawText(piece.adjusted(7, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   cal->Event(index).Caption);
        return;
    }
    p.setPen(QPen(swColor(quint32(color)), 3));
    p.drawRect(piece.adjusted(1, 1, -2, -2));
}

void Tschedule_workers_frm::b_print_scheduleClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Portrait Letter with margins of 12.7 mm, which is half an inch.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
    printer.setDocName(windowTitle());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("dxComponentPrinter1"));
    // The preview asks for the pages whenever it has to draw them anew, so PrintSchedule may run
    // several times and must not change the board.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &Tschedule_workers_frm::PrintSchedule);
    preview.exec();
}

void Tschedule_workers_frm::PrintSchedule(QPrinter *printer)
{
    // The printed day is fixed at 7:00 to 17:00 and does not follow the brand's working time.
    cal->PrintPage(printer, windowTitle(), QTime(7, 0), QTime(17, 0));
}

void Tschedule_workers_frm::ZBitBtn1Click()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Opened read-only, for the same brand that set_brand_options uses.
    ShowScheduleBrandOptions(m_brandId > 0 ? m_brandId : (dm ? dm->CurrentBrandId() : 0), true, this);
}

void Tschedule_workers_frm::btnHideDeatilsClick()
{
    // isHidden and not isVisible, because FormCreate calls this before the window is on screen,
    // when isVisible would be false for every widget.
    const bool hide = !p_details->isHidden();
    p_details->setHidden(hide);
    btnHideDeatils->setText(hide ? QStringLiteral("▴") : QStringLiteral("▾"));
    btnHideDeatils->setToolTip(hide ? swText(1012038, "Részletek megjelenítése") : swText(1012037, "Részletek elrejtése"));
    if (!hide && editingBooking())
        focusFirstEditorField();
}

void Tschedule_workers_frm::focusFirstEditorField()
{
    // Some workshops take the customer first, others the vehicle.
    Tdata_mod *dm = Tdata_mod::Instance();
    // A disabled customer field cannot take the focus, so the plate field gets it in that case
    // too.
    if (dm && dm->GetSysParamFlag(QStringLiteral("wscheduler_customer_begin")) && e_order->isEnabled())
        e_order->setFocus();
    else
        e_licplate->setFocus();
}

void Tschedule_workers_frm::btn_closeClick()
{
    // Booking one vehicle ends without a question.
    if (m_bookingMode || swAskYesNo(swText(2001912, "Télleg kilép?")))
        accept();
}

// Prepares the window for booking one vehicle and has to run before exec. False means that the
// user could not be selected as advisor, and the window should not be opened then. On success the
// plate, complaint and day are filled in and a new booking is started, unless the plate search has
// cleared m_newMode.
bool Tschedule_workers_frm::StartBooking(const QString &plate, const QString &complaint, int colour, const QDate &day,
                                         int serviceType)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TLoggedUserData user = dm ? dm->LoggedUserData() : TLoggedUserData();
    m_bookingMode = true;
    m_newMode = true;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        if (!Set_Advisor(user.id, user.displayname))
            return false;
        m_advisorId = user.id;
        m_brandId = cdb_advisor->currentData(Qt::UserRole + 1).toInt();
        // Exactly the services of the requested type are ticked; a tick left from before is
        // removed.
        for (int i = 0; i < cdb_zcfm_service->count(); ++i) {
            QListWidgetItem *item = cdb_zcfm_service->item(i);
            item->setCheckState(item->data(Qt::UserRole).toInt() == serviceType ? Qt::Checked : Qt::Unchecked);
        }
        if (day.isValid()) {
            m_firstDay = m_lastDay = day;
            cal->GoToDate(day, TZcxViewMode::Day);
            calDateNavigator->Select(day);
            de_from_arrived->setDate(day);
            de_to_arrived->setDate(day);
        }
    }
    m_usernotes->setPlainText(complaint);
    e_licplate->setText(plate.toUpper());
    if (!plate.trimmed().isEmpty())
        e_licplateButtonClick();
    // When m_newMode has been cleared by now, no new booking is started, but the window is still
    // to be shown.
    if (!m_newMode)
        return true;
    set_brand_options();
    // Has to precede the calls below, as loading is held back while the flag is set.
    m_notShown = false;
    Refresh_items();
    btn_new_recClick();
    // A colour below 1 means that none was given, and the brand's colour for advance bookings is
    // used.
    setBookingColor(colour >= 1 ? quint32(colour) : m_options.advancedColor);
    return true;
}

// Gives the grid its keyboard commands and its tooltips. Returning true keeps a handled key from
// the grid; everything else goes on to the base class.
bool Tschedule_workers_frm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == cal || watched == cal->viewport()) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            // Delete is swallowed even while the button is disabled, so the grid never acts on the
            // key by itself.
            if (b_del_rec->isEnabled())
                b_del_recClick();
            return true;
        }
        // Has to be tested before plain Enter, since the test below does not look at modifiers and
        // would catch Ctrl+Enter as well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            if (b_mod_rec->isEnabled())
                b_mod_recClick();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Show_Record();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            if (b_new_event->isEnabled())
                b_new_eventClick();
            return true;
        }
        // Nothing goes to the clipboard; the key only marks the next move of an entry as a copy.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
            m_copy = true;
            return true;
        }
        if (key->key() == Qt::Key_Escape && QApplication::mouseButtons() != Qt::NoButton) {
            // Esc during a drag is the grid's: it puts the entry back.
            QTimer::singleShot(0, this, [this] { restartRefresh(); });
            return TZForm::eventFilter(watched, event);
        }
        if (key->key() == Qt::Key_Escape) {
            // Esc closes, or while a booking is edited cancels the edit.
            if (btn_close->isEnabled())
                btn_closeClick();
            else if (btn_cancel->isEnabled())
                btn_cancelClick();
            return true;
        }
    }
    if (watched == cal->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The text is set just before the event goes on to the viewport, which then shows the tip
        // of the entry under the cursor. Off the entries an empty text shows none.
        const TZcxScheduler::THit hit = cal->HitTest(help->pos());
        if (hit.kind == TZcxScheduler::THit::Event && hit.event >= 0)
            cal->viewport()->setToolTip(cal->Event(hit.event).Message);
        else
            cal->viewport()->setToolTip(QString());
    }
    return TZForm::eventFilter(watched, event);
}

void Tschedule_workers_frm::restoreSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QString section = QLatin1String(kSection);
    // Ten columns per page without a saved value; a negative one is raised to 0.
    cal->ResourcesPerPage = std::max(0, dm->ProfileReadInteger(section, QStringLiteral("RESOURCESPERPAGE"), 10));
    // The default is what ZFormShow has just set from the system parameter.
    chk_allworker->setChecked(dm->ProfileReadBool(section, QStringLiteral("ALL_WORKER"), chk_allworker->isChecked()));
    chk_allsite->setChecked(dm->ProfileReadBool(section, QStringLiteral("ALL_SITE"), false));
    chk_deleted->setChecked(dm->ProfileReadBool(section, QStringLiteral("SCHEDULED_TOO"), false));
    chk_groupby->setChecked(dm->ProfileReadBool(section, QStringLiteral("DATE_WORKER"), false));
    chk_day_week->setChecked(dm->ProfileReadBool(section, QStringLiteral("DAY_WEEK"), false));
    // A layout that cannot be read is passed over, and the list keeps the arrangement it has.
    try {
        // The user's own arrangement of the booking list.
        LoadGridLayout(QStringLiteral("WORKER_SCHEDULE_ITEMS"), g_workform);
    } catch (const std::exception &) {
    }
    // setChecked does not emit clicked, so the restored grouping has to be applied to the grid
    // here.
    cal->SetGrouping(chk_groupby->isChecked() ? qiro::scheduler::TGrouping::Date : qiro::scheduler::TGrouping::Resource);
}

void Tschedule_workers_frm::saveSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QString section = QLatin1String(kSection);
    try {
        // The keys have to match those in restoreSettings.
        dm->ProfileWriteInteger(section, QStringLiteral("RESOURCESPERPAGE"), cal->ResourcesPerPage);
        dm->ProfileWriteBool(section, QStringLiteral("ALL_WORKER"), chk_allworker->isChecked());
        dm->ProfileWriteBool(section, QStringLiteral("ALL_SITE"), chk_allsite->isChecked());
        dm->ProfileWriteBool(section, QStringLiteral("SCHEDULED_TOO"), chk_deleted->isChecked());
        dm->ProfileWriteBool(section, QStringLiteral("DATE_WORKER"), chk_groupby->isChecked());
        dm->ProfileWriteBool(section, QStringLiteral("DAY_WEEK"), chk_day_week->isChecked());
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveFormDimensions(this, QString(), true);
        SaveGridLayout(QStringLiteral("WORKER_SCHEDULE_ITEMS"), g_workform);
    } catch (const std::exception &) {
        // The settings are a convenience: a failed write never keeps the window open.
    }
}

// Accepting and rejecting both end here. The timers stop before the window goes, and settings are
// saved only if the board was made ready; otherwise boxes that were never restored would overwrite
// the user's saved choices.
void Tschedule_workers_frm::done(int result)
{
    timer->stop();
    tmrFlashTimer->stop();
    if (!m_notShown)
        saveSettings();
    TZForm::done(result);
}

void ShowWorkersSchedule(QWidget *owner)
{
    // Any one of the three rights opens the board; the editing rights include viewing.
    if (!HasRight(QStringLiteral("schedulers_view"), false) && !HasRight(QStringLiteral("schedulers_edit"), false) &&
        !HasRight(QStringLiteral("schedulers_edit_only_own"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("schedulers_view"));
        return;
    }
    Tschedule_workers_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

// True means that the board was opened for the vehicle and closed again, not that a booking was
// stored. False comes from a missing right or from a user whom StartBooking could not select as
// advisor.
bool ShowWorkersScheduleForBooking(const QString &plate, const QString &complaint, int colour, const QDate &day,
                                   int serviceType, QWidget *owner)
{
    if (!HasRight(QStringLiteral("schedulers_view"), false) && !HasRight(QStringLiteral("schedulers_edit"), false) &&
        !HasRight(QStringLiteral("schedulers_edit_only_own"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("schedulers_view"));
        return false;
    }
    Tschedule_workers_frm window(owner ? owner : QApplication::activeWindow());
    if (!window.StartBooking(plate, complaint, colour, day, serviceType))
        return false;
    window.exec();
    return true;
}
