/*
 * Runs the weekly planner window: a scheduler of tasks beside a date navigator and a list of
 * calls, with an edit panel for a task or a call below. Reload fetches rows into m_tasks and
 * m_tels for the checked users, insertEvents and fillCallGrid draw them, and the remembered task
 * or call id is then found again and put into its panel. ApplyView and navigatorChanged decide
 * which days are visible without owning any rows. The flag m_busy is shared by nearly all of this:
 * it is raised while code changes the controls, so that their signals aren't taken for the user's
 * actions. A caller runs Prepare before exec; the first showing then loads the rows where needed
 * and picks the day and the hour to open at.
 */
#include "crm/weeklyplan.h"

#include "controls/zdateedit.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/crmwidgets.h"
#include "crm/nameday.h"
#include "crm/tasklist.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmcheckedids.h"
#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QFontMetrics>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

// The call list's fields column by column, and the name its layout is kept under.
QStringList WpCallGridFields()
{
    // The position in this list is the column number of g_tel, so its order has to agree with the
    // header labels in buildMiddle and with the column numbers that fillCallRow writes to. The
    // same list goes to both the loading and the saving of the table layout.
    return {QStringLiteral("start_time"), QStringLiteral("fixed_time"), QStringLiteral("cus_name"),
            QStringLiteral("telno"),      QStringLiteral("subject"),    QStringLiteral("task_status_id")};
}
// Loading in the constructor and saving in closeEvent use this one key; a changed value would
// leave a user's stored column layout unread.
constexpr char kWpCallGridName[] = "TASK_GRID";


// Name of the event field that carries the task id. Event indexes change whenever the scheduler is
// refilled, so an event is found again through FindEvent on this field and not through a
// remembered index.
const char *const kWplTaskId = "TASK_ID";

// An invalid moment gives an empty text, so rows without a time show a blank cell.
QString wplTimeText(const QDateTime &t)
{
    return t.isValid() ? qiro::ShortDateTimeText(t) : QString();
}

// A whole-day rounding of a moment, as the day count since an epoch.
qint64 wplRoundedDay(const QDateTime &t)
{
    // Noon is the turning point: 11:59 is 43140 seconds after midnight and stays on its day, while
    // 12:00 is 43200 and counts as the next day.
    const qint64 secs = QDateTime(t.date(), QTime(0, 0)).secsTo(t);
    return t.date().toJulianDay() + (secs >= 12 * 3600 ? 1 : 0);
}

} // namespace

// A Sunday belongs to the week that follows it. Wednesday 12 June 2024 has day number 3, so it
// goes back to Sunday the 9th and gives Monday the 10th; Sunday the 9th has 7 % 7 = 0, stays where
// it is and gives the same Monday.
QDate PlannerWeekStart(const QDate &date)
{
    // Sunday is 7: the Sunday on or before the date, then the Monday after it.
    const QDate sunday = date.addDays(-(date.dayOfWeek() % 7));
    return sunday.addDays(1);
}

// Turns a date into the day of 2001, a year without a leap day, under which its name days are
// looked up. An invalid result means the leap day itself, which paintDayHeader shows with a text
// of its own, so callers have to test for it.
QDate PlannerNamedayDay(const QDate &date)
{
    if (!date.isValid())
        return QDate();
    // In a leap year 24 February is the inserted day and the days after it move back by one: 25
    // February 2024 becomes 24 February 2001 and the 29th becomes the 28th. In 2023 the 24th stays
    // the 24th.
    if (QDate::isLeapYear(date.year()) && date.month() == 2 && date.day() >= 24) {
        if (date.day() == 24)
            return QDate();
        return QDate(2001, 2, date.day() - 1);
    }
    return QDate(2001, date.month(), std::min(date.day(), QDate(2001, date.month(), 1).daysInMonth()));
}

// Gives the number of past days to load so that the start date is covered, and returns the given
// number when it already reaches far enough or the start lies in the future. It never returns less
// than it was given.
int PlannerDaysToCover(const QDateTime &now, const QDate &start, int days)
{
    // With 10 days set and a start of 5 June, 20 June 09:00 gives 15 days back and so 16; at 14:00
    // the present rounds up to the 21st, which gives 16 back and so 17.
    const qint64 back = wplRoundedDay(now) - wplRoundedDay(QDateTime(start, QTime(0, 0)));
    return back > days ? int(back) + 1 : days;
}

// Builds the controls first, then fills the lookups, then checks the logged-in user, and releases
// the handlers last. The order matters, because the lookups and the view work directly on widgets
// that the build methods create.
Tweeklyplan_frm::Tweeklyplan_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("weeklyplan_frm"));
    setWindowTitle(GetLangText(3000006, QStringLiteral("Heti tervező")));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    buildTop(top);
    layout->addWidget(top);
    auto *middle = new QWidget(this);
    buildMiddle(middle);
    layout->addWidget(middle, 1);
    auto *panels = new QWidget(this);
    auto *panelsLayout = new QVBoxLayout(panels);
    panelsLayout->setContentsMargins(0, 0, 0, 0);
    auto *switchRow = new QHBoxLayout;
    rb_show_task = new QRadioButton(GetLangText(2102642, QStringLiteral("Feladat")), panels);
    rb_show_task->setObjectName(QStringLiteral("rb_show_task"));
    rb_show_tel = new QRadioButton(GetLangText(4000726, QStringLiteral("Telefon")), panels);
    rb_show_tel->setObjectName(QStringLiteral("rb_show_tel"));
    rb_show_task->setChecked(true);
    switchRow->addWidget(rb_show_task);
    switchRow->addWidget(rb_show_tel);
    switchRow->addStretch(1);
    panelsLayout->addLayout(switchRow);
    p_task = new QWidget(panels);
    p_task->setObjectName(QStringLiteral("p_task"));
    buildTaskPanel(p_task);
    panelsLayout->addWidget(p_task);
    p_phone = new QWidget(panels);
    p_phone->setObjectName(QStringLiteral("p_phone"));
    buildCallPanel(p_phone);
    panelsLayout->addWidget(p_phone);
    layout->addWidget(panels);
    auto *buttons = new QWidget(this);
    buildButtons(buttons);
    layout->addWidget(buttons);
    resize(1280, 700);

    // The clicked signal comes from the user's click and not from setChecked, so code that sets
    // these buttons doesn't come back here.
    connect(rb_show_tel, &QRadioButton::clicked, this, [this] { ShowPanel(true); });
    connect(rb_show_task, &QRadioButton::clicked, this, [this] {
        writeTaskIfModified();
        ShowPanel(false);
    });

    // Creation, in its order.
    try {
        // The data module has to load its tables before loadLookups copies their rows. The first
        // call that throws skips the rest, loadLookups included; the message is shown and the
        // window still opens, with whatever was filled up to then.
        Tcrm_Data_Mod *crm = crm_Data_Mod();
        crm->LoadNamedayLookup();
        crm->LoadTaskTypes();
        crm->LoadAgazatLookup();
        crm->LoadUsersLookup();
        crm->LoadAllUsersLookup();
        crm->LoadWorkingHours();
        // Both ends move back by 864 milliseconds, so 17:00 becomes 16:59:59.136 and 08:00 becomes
        // 07:59:59.136. Without valid hours the scheduler keeps its own.
        if (crm->WorkDayStart.isValid() && crm->WorkDayEnd.isValid())
            // The hours end a moment before the full hour, so that its slot is not a working one.
            cxCal->SetWorkTime(crm->WorkDayStart.time().addMSecs(-864), crm->WorkDayEnd.time().addMSecs(-864));
        loadLookups();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    m_currentDate = qiro::ClockNow().date();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    const auto tick = [this] { l_now->setText(qiro::ShortDateText(qiro::ClockNow().date()) + QLatin1Char(' ') + qiro::LongTimeText(qiro::ClockNow().time())); };
    connect(m_clock, &QTimer::timeout, this, tick);
    // Called once by hand, as the timer's first signal comes a second later and the label would be
    // blank until then.
    tick();
    m_clock->start();
    ShowPanel(false);
    useLargeHeaders();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // m_userId is the logged-in user, whose figures refreshCounters shows whoever is checked
        // in the list. The user checked at the start is the crm_usr_id when that is positive,
        // otherwise this same id.
        m_userId = dm->LoggedUserData().id;
        const int crmUser = dm->LoggedUserData().crm_usr_id;
        CheckUsers({crmUser > 0 ? crmUser : m_userId});
        // A stored colour of 0 counts as not set and gives way to the window's own background.
        const int color = dm->GetSysParamInt(QStringLiteral("cWorkTimeColor"));
        m_workTimeColor = color != 0 ? qiro::ColorFromBGR(quint32(color)) : palette().color(QPalette::Window);
    }
    cxCal->WorkTimeColor = m_workTimeColor.isValid() ? m_workTimeColor : palette().color(QPalette::Window);
    // Cleared after the lists are filled and the user is checked. From here on, a change in the
    // user list or the days box causes a reload.
    m_busy = false;
    gb_users->hide();
    pnl_tel->show();
    // Sets the visible days and nothing more, since ApplyView loads no rows. That is left to
    // Prepare or to showEvent, when the users to show are known.
    ApplyView(1, m_currentDate);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        try {
            ApplyTableLayoutRows(g_tel, WpCallGridFields(), LoadTableLayout(QString::fromLatin1(kWpCallGridName)));
        } catch (const std::exception &) {
            // Without a stored layout the call list keeps its standard columns.
        }
    }
}

// The search for children goes down through all levels, and disconnecting with this window as
// receiver also removes the lambdas connected with it as their context. Links among the children
// themselves remain.
Tweeklyplan_frm::~Tweeklyplan_frm()
{
    // The edits lose their focus while the children are freed: nothing may reach the
    // window's handlers then.
    for (QWidget *child : findChildren<QWidget *>())
        child->disconnect(this);
}

void Tweeklyplan_frm::buildTop(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto *usersBox = new QVBoxLayout;
    usersBox->addWidget(new QLabel(GetLangText(3000034, QStringLiteral("Felhasználó név")), area));
    dbc_administrator = new QListWidget(area);
    dbc_administrator->setObjectName(QStringLiteral("dbc_administrator"));
    dbc_administrator->setMaximumHeight(80);
    usersBox->addWidget(dbc_administrator);
    row->addLayout(usersBox, 2);
    // The signal also comes when code sets a check mark, so code that changes several items has to
    // hold m_busy, or it would start a reload per item. The headers are refreshed first because
    // their form depends on how many users are checked.
    connect(dbc_administrator, &QListWidget::itemChanged, this, [this] {
        if (m_busy)
            return;
        useLargeHeaders();
        Reload(true, true);
    });
    // Brings the list's key presses to eventFilter, where Delete unchecks all users.
    dbc_administrator->installEventFilter(this);
    auto *views = new QVBoxLayout;
    rb_week = new QRadioButton(GetLangText(1000757, QStringLiteral("Heti")), area);
    rb_week->setObjectName(QStringLiteral("rb_week"));
    rb_day = new QRadioButton(GetLangText(1000756, QStringLiteral("Napi")), area);
    rb_day->setObjectName(QStringLiteral("rb_day"));
    rb_week->setChecked(true);
    views->addWidget(rb_week);
    views->addWidget(rb_day);
    row->addLayout(views);
    connect(rb_week, &QRadioButton::clicked, this, [this] { ApplyView(1, m_currentDate); });
    connect(rb_day, &QRadioButton::clicked, this, [this] { ApplyView(0, m_currentDate); });

    auto *grouping = new QGroupBox(GetLangText(1011518, QStringLiteral("Csoportosítás")), area);
    auto *groupRow = new QVBoxLayout(grouping);
    // One translated text holds both captions, separated by a comma. A translation with no comma
    // gives the second button an empty caption, as value() returns an empty string beyond the end.
    const QStringList items = GetLangText(3000049, QStringLiteral("Dátum,Felhasználó")).split(QLatin1Char(','));
    rb_group_date = new QRadioButton(items.value(0), grouping);
    rb_group_date->setObjectName(QStringLiteral("rb_group_date"));
    rb_group_user = new QRadioButton(items.value(1), grouping);
    rb_group_user->setObjectName(QStringLiteral("rb_group_user"));
    rb_group_user->setChecked(true);
    groupRow->addWidget(rb_group_date);
    groupRow->addWidget(rb_group_user);
    row->addWidget(grouping);
    connect(rb_group_date, &QRadioButton::clicked, this, [this] {
        m_groupingChosen = true;
        cxCal->SetGrouping(qiro::scheduler::TGrouping::Date);
    });
    connect(rb_group_user, &QRadioButton::clicked, this, [this] {
        m_groupingChosen = true;
        cxCal->SetGrouping(qiro::scheduler::TGrouping::Resource);
    });

    auto *days = new QHBoxLayout;
    days->addWidget(new QLabel(GetLangText(3000062, QStringLiteral("Előző")), area));
    se_days = new QSpinBox(area);
    se_days->setObjectName(QStringLiteral("se_days"));
    se_days->setRange(0, 100000);
    se_days->setValue(10);
    days->addWidget(se_days);
    days->addWidget(new QLabel(GetLangText(1001025, QStringLiteral("nap")), area));
    row->addLayout(days);
    // Leaving the box also finishes editing, so going to the close button would start a load just
    // before the window goes away; the focus test prevents that. The pointer is tested because
    // b_close isn't created in this method.
    connect(se_days, &QSpinBox::editingFinished, this, [this] {
        if (!m_busy && !(b_close && b_close->hasFocus()))
            Reload(true, true);
    });

    auto *clock = new QVBoxLayout;
    clock->addWidget(new QLabel(GetLangText(3000048, QStringLiteral("Mai dátum és idő:")), area));
    l_now = new QLabel(area);
    l_now->setObjectName(QStringLiteral("l_now"));
    clock->addWidget(l_now);
    row->addLayout(clock);

    auto *counters = new QGridLayout;
    // A counter takes two grid columns, its caption and its value, hence the doubling: c = 1 puts
    // the caption in column 2 and the value in column 3.
    const auto counter = [&](int r, int c, int id, const char *text, const char *name) {
        counters->addWidget(new QLabel(GetLangText(id, QString::fromUtf8(text)), area), r, c * 2);
        auto *value = new QLabel(area);
        value->setObjectName(QString::fromLatin1(name));
        counters->addWidget(value, r, c * 2 + 1);
        return value;
    };
    l_monthly_plan = counter(0, 0, 3000144, "Havi Terv:", "l_monthly_plan");
    l_monthly_fact = counter(1, 0, 3000145, "Havi tény:", "l_monthly_fact");
    l_dayly_task = counter(0, 1, 3000147, "Napi feladatok:", "l_dayly_task");
    l_weekly_task = counter(1, 1, 3000148, "Heti feladatok:", "l_weekly_task");
    l_dayly_tel = counter(0, 2, 3000149, "Napi hívások:", "l_dayly_tel");
    l_weekly_tel = counter(1, 2, 3000150, "Heti hívások:", "l_weekly_tel");
    row->addLayout(counters);
    row->addStretch(1);
    auto *right = new QVBoxLayout;
    b_daily_close = new TZButton(GetLangText(3000151, QStringLiteral("Napi zárás")), area);
    b_daily_close->setObjectName(QStringLiteral("b_daily_close"));
    b_print = new TZButton(GetLangText(1008670, QStringLiteral("Nyomtatás")), area);
    b_print->setObjectName(QStringLiteral("b_print"));
    right->addWidget(b_daily_close);
    right->addWidget(b_print);
    row->addLayout(right);
    connect(b_daily_close, &QPushButton::clicked, this,
            [this] { AppMessageDlg(DailyClosingText(), mtInformation, mbOK); });
    connect(b_print, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The order is left, top, right, bottom: 12.7 mm at the sides and 12.7 + 6.35 = 19.05 mm
        // above and below.
        printer.setPageMargins(QMarginsF(12.7, 12.7 + 6.35, 12.7, 12.7 + 6.35), QPageLayout::Millimeter);
        printer.setDocName(windowTitle());
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("plannerPreview"));
        // The preview asks for the pages again whenever it has to redraw them, for instance after
        // a change of paper, so PrintPlan must be repeatable and leave the window's state alone.
        // The printer and the preview live on the stack, which works because exec returns only
        // when the preview is closed.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, &Tweeklyplan_frm::PrintPlan);
        preview.exec();
    });
}

void Tweeklyplan_frm::PrintPlan(QPrinter *printer)
{
    // The hours on paper are fixed at 8 to 17 and don't follow the working hours that the
    // constructor read.
    cxCal->PrintPage(printer, windowTitle(), QTime(8, 0), QTime(17, 0));
}

// Lays out the side column and the scheduler. The call list and the user box for group tasks are
// both given the space under the navigator; the constructor starts with the call list shown and
// the user box hidden.
void Tweeklyplan_frm::buildMiddle(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // The navigator above the calls (or the users of a group task), the week beside them.
    auto *side = new QWidget(area);
    side->setFixedWidth(300);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    cxNav = new TZcxDateNavigator(side);
    cxNav->setObjectName(QStringLiteral("cxNav"));
    cxNav->setFixedSize(cxNav->sizeHint().expandedTo(QSize(200, 170)));
    sideLayout->addWidget(cxNav, 0, Qt::AlignHCenter);
    row->addWidget(side);
    cxCal = new TZcxScheduler(area);
    cxCal->setObjectName(QStringLiteral("cxCal"));
    cxCal->SetTimeScale(30);
    cxCal->SetGrouping(qiro::scheduler::TGrouping::Resource);
    // This painter is the starting state. useLargeHeaders later sets or clears it according to the
    // number of checked users.
    cxCal->PaintDayHeader = [this](QPainter &p, const QRect &cell, const QDate &date, int) {
        return paintDayHeader(p, cell, date);
    };
    // Several users' weeks print one user to a page, each with its name and days whole.
    cxCal->PrintResourcesApart = true;
    cxCal->BeforeDrag = [this](int index, bool resizing) { return beforeDrag(index, resizing); };
    connect(cxCal, &TZcxScheduler::EventSelectionChanged, this, &Tweeklyplan_frm::eventSelectionChanged);
    connect(cxCal, &TZcxScheduler::EventModified, this, &Tweeklyplan_frm::eventModified);
    // Keeps m_currentDate on the day the user clicked, so that the week and day buttons switch to
    // the period around that day.
    connect(cxCal, &TZcxScheduler::Clicked, this, [this] {
        if (cxCal->SelectionStart().isValid())
            m_currentDate = cxCal->SelectionStart().date();
    });
    connect(cxCal, &TZcxScheduler::SelectionChanged, this, [this] {
        // A time picked while a new item is entered becomes its time.
        if (!m_busy && m_newMode)
            takeSelectedTime();
    });
    connect(cxNav, &TZcxDateNavigator::SelectionChanged, this, &Tweeklyplan_frm::navigatorChanged);
    row->addWidget(cxCal, 1);

    pnl_tel = new QWidget(side);
    pnl_tel->setObjectName(QStringLiteral("pnl_tel"));
    auto *telLayout = new QVBoxLayout(pnl_tel);
    telLayout->setContentsMargins(0, 0, 0, 0);
    auto *telTop = new QHBoxLayout;
    telTop->addWidget(new QLabel(GetLangText(3000053, QStringLiteral("Aktuális hívások")), pnl_tel), 1);
    b_call_list_top = new TZButton(GetLangText(3000007, QStringLiteral("Hívás lista")), pnl_tel);
    b_call_list_top->setObjectName(QStringLiteral("b_call_list_top"));
    b_export = new TZButton(GetLangText(1001140, QStringLiteral("Export xls")), pnl_tel);
    b_export->setObjectName(QStringLiteral("b_export"));
    telTop->addWidget(b_call_list_top);
    telTop->addWidget(b_export);
    telLayout->addLayout(telTop);
    g_tel = new QTableWidget(pnl_tel);
    g_tel->setObjectName(QStringLiteral("g_tel"));
    g_tel->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_tel->setSelectionMode(QAbstractItemView::SingleSelection);
    g_tel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_tel->verticalHeader()->hide();
    g_tel->setWordWrap(true);
    // Six columns, matching WpCallGridFields. The last one, the status, is hidden but still
    // filled, so it stays part of the stored layout.
    g_tel->setColumnCount(6);
    g_tel->setHorizontalHeaderLabels({GetLangText(3000047, QStringLiteral("Időpont")), GetLangText(3000055, QStringLiteral("fix")),
                                      GetLangText(3000040, QStringLiteral("Ügyfél név")),
                                      GetLangText(3000056, QStringLiteral("Telefon")),
                                      GetLangText(1011112, QStringLiteral("Tárgy")), QStringLiteral("task_status_id")});
    g_tel->setColumnHidden(5, true);
    g_tel->setColumnWidth(0, 105);
    g_tel->setColumnWidth(1, 30);
    g_tel->setColumnWidth(2, 120);
    telLayout->addWidget(g_tel, 1);
    sideLayout->addWidget(pnl_tel, 1);
    // The signal also comes when the current cell moves sideways within a row; comparing the rows
    // keeps the panel from being filled again for the same call.
    connect(g_tel, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (m_busy || row == previous)
            return;
        telRowChanged();
    });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, g_tel, windowTitle(), windowTitle(), false, true); });
    connect(b_call_list_top, &QPushButton::clicked, this, [this] {
        // The call list is opened for one user when exactly one is checked; with none or several
        // it gets 0. A true result reloads the calls and leaves the tasks as they are.
        const QList<int> users = CheckedUsers();
        if (ShowCallList(this, m_telId, users.size() == 1 ? users.first() : 0, true))
            Reload(false, true);
    });

    gb_users = new QGroupBox(GetLangText(3000871, QStringLiteral("Felhasználók")), side);
    gb_users->setObjectName(QStringLiteral("gb_users"));
    auto *usersRow = new QHBoxLayout(gb_users);
    lb_available = new QListWidget(gb_users);
    lb_available->setObjectName(QStringLiteral("lb_available"));
    lb_available->setSortingEnabled(true);
    lb_selected = new QListWidget(gb_users);
    lb_selected->setObjectName(QStringLiteral("lb_selected"));
    lb_selected->setSortingEnabled(true);
    auto *arrows = new QVBoxLayout;
    const auto arrow = [&](const char *name, const char *text) {
        auto *b = new TZButton(QString::fromLatin1(text), gb_users);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(36);
        arrows->addWidget(b);
        return b;
    };
    b_add_user = arrow("b_add_user", ">");
    b_add_all = arrow("b_add_all", ">>");
    b_remove_user = arrow("b_remove_user", "<");
    b_remove_all = arrow("b_remove_all", "<<");
    arrows->addStretch(1);
    usersRow->addWidget(lb_available, 1);
    usersRow->addLayout(arrows);
    usersRow->addWidget(lb_selected, 1);
    sideLayout->addWidget(gb_users, 1);
    connect(b_add_user, &QPushButton::clicked, this, [this] { moveUsers(true, false); });
    connect(b_add_all, &QPushButton::clicked, this, [this] { moveUsers(true, true); });
    connect(b_remove_user, &QPushButton::clicked, this, [this] { moveUsers(false, false); });
    connect(b_remove_all, &QPushButton::clicked, this, [this] { moveUsers(false, true); });
    connect(lb_available, &QListWidget::itemDoubleClicked, this, [this] { moveUsers(true, false); });
    connect(lb_selected, &QListWidget::itemDoubleClicked, this, [this] { moveUsers(false, false); });
}

// Copies the data module's tables into the window's own lists and fills the boxes from them. It
// can be repeated, since the boxes are cleared first, but the user list comes back with nobody
// checked.
void Tweeklyplan_frm::loadLookups()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    m_types = CrmRowsOf(crm->m_tasktype);
    m_agazat = CrmRowsOf(crm->m_agazat);
    m_users = CrmRowsOf(crm->m_users);
    m_allUsers = CrmRowsOf(crm->m_all_user);
    // A type with a non-blank null_type is a call type. The first of them is kept as m_callTypeId,
    // and 0 stays when there is none.
    m_callTypeId = 0;
    for (const QVariantMap &t : std::as_const(m_types))
        if (!t.value(QStringLiteral("null_type")).toString().trimmed().isEmpty()) {
            m_callTypeId = t.value(QStringLiteral("task_type_id")).toInt();
            break;
        }
    for (QComboBox *combo : {dbc_agazat, dbc_agazat_tel}) {
        combo->clear();
        // The blank entry with id 0 sits at index 0. Prepare relies on that: an id that isn't
        // found falls back to index 0 and so to an empty choice.
        combo->addItem(QString(), 0);
        for (const QVariantMap &a : std::as_const(m_agazat))
            combo->addItem(a.value(QStringLiteral("description")).toString(), a.value(QStringLiteral("agazat_id")).toInt());
    }
    dbc_tasktype->clear();
    dbc_tasktype->addItem(QString(), 0);
    for (const QVariantMap &t : std::as_const(m_types))
        dbc_tasktype->addItem(t.value(QStringLiteral("description")).toString(), t.value(QStringLiteral("task_type_id")).toInt());
    // The items are already in the list when their check state is set, so each would raise
    // itemChanged and start a reload; m_busy holds these back. The guard restores the earlier
    // value, so it can be nested inside a caller that is busy too.
    QScopedValueRollback<bool> busy(m_busy, true);
    dbc_administrator->clear();
    for (const QVariantMap &u : std::as_const(m_users)) {
        auto *item = new QListWidgetItem(u.value(QStringLiteral("cus_link_name")).toString().trimmed(), dbc_administrator);
        item->setData(Qt::UserRole, u.value(QStringLiteral("cus_link_id")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The state has to be set even though nobody is checked: an item without one is drawn
        // without a check box.
        item->setCheckState(Qt::Unchecked);
    }
}

// An empty result isn't an error: it stands for the tasks of all users, and insertEvents then
// takes its resources from the rows.
QList<int> Tweeklyplan_frm::CheckedUsers() const
{
    QList<int> ids;
    for (int i = 0; i < dbc_administrator->count(); ++i)
        if (dbc_administrator->item(i)->checkState() == Qt::Checked)
            ids << dbc_administrator->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Checks exactly the given ids and unchecks the rest. Ids that aren't in the list are passed over
// silently, so the result can be nobody checked. It loads nothing; the caller has to see to the
// reload.
void Tweeklyplan_frm::CheckUsers(const QList<int> &ids)
{
    QScopedValueRollback<bool> busy(m_busy, true);
    for (int i = 0; i < dbc_administrator->count(); ++i) {
        QListWidgetItem *item = dbc_administrator->item(i);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    useLargeHeaders();
}

// The users of the list are searched before the full set, so someone who is only in the full set
// still gets a name. An unknown id gives an empty text.
QString Tweeklyplan_frm::userName(int userId) const
{
    for (const QList<QVariantMap> *list : {&m_users, &m_allUsers})
        for (const QVariantMap &u : *list)
            if (u.value(QStringLiteral("cus_link_id")).toInt() == userId)
                return u.value(QStringLiteral("cus_link_name")).toString().trimmed();
    return QString();
}

QVariantMap Tweeklyplan_frm::typeRow(int typeId) const
{
    for (const QVariantMap &t : m_types)
        if (t.value(QStringLiteral("task_type_id")).toInt() == typeId)
            return t;
    return {};
}

// An id of 0 and an unknown type both count as no call, as typeRow gives an empty row whose
// null_type is blank.
bool Tweeklyplan_frm::isCallType(int typeId) const
{
    return typeId > 0 && !typeRow(typeId).value(QStringLiteral("null_type")).toString().trimmed().isEmpty();
}

// The index holds until the next Reload, which replaces the whole list, so the id is what may be
// kept for longer. A result of -1 means the task isn't among the loaded rows.
int Tweeklyplan_frm::taskRowIndex(int taskId) const
{
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks.at(i).value(QStringLiteral("task_id")).toInt() == taskId)
            return i;
    return -1;
}

int Tweeklyplan_frm::telRowIndex(int taskId) const
{
    for (int i = 0; i < m_tels.size(); ++i)
        if (m_tels.at(i).value(QStringLiteral("task_id")).toInt() == taskId)
            return i;
    return -1;
}

QVariantMap Tweeklyplan_frm::taskRow(int taskId) const
{
    const int i = taskRowIndex(taskId);
    return i >= 0 ? m_tasks.at(i) : QVariantMap();
}

// The row's own colour comes first, then the colour of its type, then the window background. Zero
// or a negative number counts as no colour at both steps.
QColor Tweeklyplan_frm::colorOf(const QVariantMap &row) const
{
    const int color = row.value(QStringLiteral("color")).toInt();
    if (color > 0)
        return qiro::ColorFromBGR(quint32(color));
    const int typeColor = typeRow(row.value(QStringLiteral("task_type_id")).toInt()).value(QStringLiteral("color")).toInt();
    return typeColor > 0 ? qiro::ColorFromBGR(quint32(typeColor)) : palette().color(QPalette::Window);
}

// --- Loading ---------------------------------------------------------------------------------

void Tweeklyplan_frm::Reload(bool tasks, bool calls)
{
    // Loads the asked lists again, redraws them and restores the selection by id. Edits have to be
    // written before anything else, while the rows and the selection they belong to are still in
    // place.
    writeTaskIfModified();
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        Tcrm_Data_Mod *crm = crm_Data_Mod();
        // An empty set of users is passed on as it is when nobody is checked.
        const TCrmCheckedIds users(CheckedUsers());
        try {
            // In task history the list is the chain of one task, found through the orig_task_id of
            // the row remembered in m_histTaskId. That row is read from m_tasks before the result
            // replaces it. Here the calls aren't fetched even when asked for.
            if (tasks && m_taskHistory) {
                TZMemTable table;
                crm->LoadTaskList(&table, nullptr, false, false, nullptr, 0, 0, 0, 0,
                                  taskRow(m_histTaskId).value(QStringLiteral("orig_task_id")).toInt(), false, true);
                m_tasks = CrmRowsOf(&table);
            } else if (calls && m_telHistory) {
                TZMemTable table;
                const int row = telRowIndex(m_telId);
                // A call that is missing from the list is taken as the start of its own chain.
                const int chain = row >= 0 ? m_tels.at(row).value(QStringLiteral("orig_task_id")).toInt() : m_telId;
                crm->LoadTaskList(&table, nullptr, false, false, nullptr, 0, 0, 0, 0, chain, false, true);
                m_tels = CrmRowsOf(&table);
            } else {
                if (tasks) {
                    TZMemTable table;
                    crm->LoadTaskList(&table, &users, chk_deleted_task->isChecked(), true, nullptr, 0, 0, se_days->value(), 0,
                                      0, false, chk_tel_in_cal->isChecked());
                    m_tasks = CrmRowsOf(&table);
                }
                if (calls) {
                    TZMemTable table;
                    crm->LoadTaskList(&table, &users, chk_deleted_tel->isChecked(), false, nullptr, 0, 0, se_days->value(),
                                      0, 0, true, false);
                    m_tels = CrmRowsOf(&table);
                    // The sort is stable, so calls with the same start keep the order in which
                    // they were loaded.
                    std::stable_sort(m_tels.begin(), m_tels.end(), [](const QVariantMap &a, const QVariantMap &b) {
                        return a.value(QStringLiteral("start_time")).toDateTime() < b.value(QStringLiteral("start_time")).toDateTime();
                    });
                }
            }
        } catch (const std::exception &e) {
            // A list is replaced only after its load succeeded. After a failure the old rows are
            // therefore still there, and the steps below draw them again.
            ShowRegisterError(this, e);
        }
        if (tasks)
            insertEvents(false);
        if (calls || m_telHistory)
            fillCallGrid();
    }
    // Puts the cursor back on the remembered call, in the customer column. The busy flag keeps
    // telRowChanged out, which is why the panel is filled here directly.
    if (calls) {
        QScopedValueRollback<bool> busy(m_busy, true);
        const int r = telRowIndex(m_telId);
        if (r >= 0)
            g_tel->setCurrentCell(r, 2);
        // While a new item is being entered the panel is left alone, or the reload would wipe what
        // was typed. Otherwise the panel follows the grid's current row, even if that is now
        // another call.
        if (CallPanelShown() && !m_newMode) {
            const int cur = g_tel->currentRow();
            if (cur >= 0 && cur < m_tels.size()) {
                m_telId = m_tels.at(cur).value(QStringLiteral("task_id")).toInt();
                dataToTelPanel(m_tels.at(cur));
            } else {
                m_telId = 0;
                clearTelPanel();
            }
        }
    }
    if (tasks && !CallPanelShown() && !m_newMode) {
        QScopedValueRollback<bool> busy(m_busy, true);
        int index = -1;
        if (m_taskId > 0)
            index = taskRowIndex(m_taskId);
        // A group task's own row may be gone (its users changed): another row of the group stands for it.
        for (int i = 0; i < m_tasks.size() && index < 0 && m_groupKey != 0; ++i)
            if (m_tasks.at(i).value(QStringLiteral("common_task_id")).toInt() == m_groupKey)
                index = i;
        // Here m_taskId may pass to another member of the group, so it is taken again from the row
        // found. The event index is looked up afterwards because the refill gave the events new
        // positions.
        if (index >= 0) {
            m_taskId = m_tasks.at(index).value(QStringLiteral("task_id")).toInt();
            const int ev = cxCal->FindEvent(QString::fromLatin1(kWplTaskId), m_taskId);
            cxCal->SelectEvent(ev);
            m_selIndex = ev;
            dataToPanel(m_tasks.at(index));
        } else {
            // The task is no longer among the rows, for instance after a change of users, so the
            // id, the selection and the panel are emptied together and don't point to something
            // that isn't shown.
            m_taskId = 0;
            m_selIndex = -1;
            cxCal->SelectEvent(-1);
            clearPanel();
        }
        updateRights(false);
    } else if (calls && CallPanelShown() && !m_newMode) {
        updateRights(false);
    }
    refreshCounters();
}

void Tweeklyplan_frm::insertEvents(bool keep)
{
    // With keep the events stay and only missing resources are added; without it everything is
    // built anew from m_tasks. The update bracket has to be closed by EndUpdate on the way out.
    cxCal->BeginUpdate();
    if (!keep) {
        cxCal->ClearEvents();
        cxCal->ClearResources();
    }
    const auto hasResource = [this](int id) {
        for (const TZcxSchedulerResource &r : cxCal->Resources())
            if (r.ID == id)
                return true;
        return false;
    };
    const QList<int> checked = CheckedUsers();
    // With nobody checked, in history or with keep, the resources come from the administrators
    // found in the rows. Otherwise they come from the checked users, so that a user without any
    // task still has a column.
    if (checked.isEmpty() || m_taskHistory || keep) {
        for (const QVariantMap &row : std::as_const(m_tasks)) {
            const int admin = row.value(QStringLiteral("administrator")).toInt();
            if (!hasResource(admin))
                cxCal->AddResource(admin, row.value(QStringLiteral("admin_name")).toString(), m_workTimeColor);
        }
    } else {
        for (const int id : checked)
            if (!hasResource(id))
                cxCal->AddResource(id, userName(id), m_workTimeColor);
    }
    if (!keep) {
        // These values describe the loaded rows: showEvent opens at the first task from today on,
        // and b_historyClick measures the span of a history from the earliest start to the latest
        // finish. They are reset so that nothing remains from the list before.
        m_firstTodayTaskId = 0;
        m_firstTodayStart = m_minStart = m_maxFinish = QDateTime();
        const QDateTime midnight(qiro::ClockNow().date(), QTime(0, 0));
        for (int i = 0; i < m_tasks.size(); ++i) {
            const QVariantMap &row = m_tasks.at(i);
            // The number starts at 1, as eventOf takes 0 to mean that no number is shown.
            addEventOf(row, i + 1);
            const QDateTime start = row.value(QStringLiteral("start_time")).toDateTime();
            const QDateTime finish = row.value(QStringLiteral("end_time")).toDateTime();
            // A day of the worker schedule (a leave, a training) shows as an event but is no
            // task: the first task from today on is looked for among the tasks alone.
            const bool isTask = row.value(QStringLiteral("task_id")).toInt() > 0;
            if (isTask && start >= midnight && (!m_firstTodayStart.isValid() || start < m_firstTodayStart)) {
                m_firstTodayStart = start;
                m_firstTodayTaskId = row.value(QStringLiteral("task_id")).toInt();
            }
            if (start.isValid() && (!m_minStart.isValid() || start < m_minStart))
                m_minStart = start;
            if (finish.isValid() && (!m_maxFinish.isValid() || finish > m_maxFinish))
                m_maxFinish = finish;
        }
    }
    cxCal->EndUpdate();
    if (!m_taskHistory && !m_telHistory && !CallPanelShown())
        b_history->setEnabled(false);
    // The refill made the old index worthless, so the selection is set again through the task id,
    // with the handlers held back.
    if (m_taskId > 0) {
        QScopedValueRollback<bool> busy(m_busy, true);
        m_selIndex = cxCal->FindEvent(QString::fromLatin1(kWplTaskId), m_taskId);
        cxCal->SelectEvent(m_selIndex);
    }
}

TZcxSchedulerEvent Tweeklyplan_frm::eventOf(const QVariantMap &row, int sequence) const
{
    TZcxSchedulerEvent e;
    e.Start = row.value(QStringLiteral("start_time")).toDateTime();
    e.Finish = row.value(QStringLiteral("end_time")).toDateTime();
    // A missing end, or one before the start, becomes the start itself, so an event never has a
    // negative length.
    if (!e.Finish.isValid() || e.Finish < e.Start)
        e.Finish = e.Start;
    const int status = row.value(QStringLiteral("task_status_id")).toInt();
    // Statuses 1 to 3 are passed on as the event's state; any other value, such as 0 or 5, becomes
    // 0.
    e.State = status >= 1 && status <= 3 ? status : 0;
    e.LabelColor = colorOf(row);
    QString caption = row.value(QStringLiteral("cus_name")).toString().trimmed();
    const QString subject = row.value(QStringLiteral("subject")).toString();
    // The customer and the subject stand on separate lines. Without a customer the caption begins
    // with the subject and not with an empty line.
    if (!subject.isEmpty())
        caption += (caption.isEmpty() ? QString() : QStringLiteral("\r")) + subject;
    // In history the caption also gets the row's place and the time of its last change, for
    // example "2. " followed by the date and time, which tells the versions of one task apart.
    if (m_taskHistory && sequence > 0)
        caption += QStringLiteral("\r") + QString::number(sequence) + QStringLiteral(". ") +
                   wplTimeText(row.value(QStringLiteral("lastmod_date")).toDateTime());
    e.Caption = caption;
    e.ResourceID = row.value(QStringLiteral("administrator")).toInt();
    // The event keeps the ids of its row, so that it can be found by task id after a refill.
    e.SetCustomFieldValueByName(QString::fromLatin1(kWplTaskId), row.value(QStringLiteral("task_id")).toInt());
    e.SetCustomFieldValueByName(QStringLiteral("COMMON_TASK_ID"), row.value(QStringLiteral("common_task_id")).toInt());
    e.SetCustomFieldValueByName(QStringLiteral("ORIG_TASK_ID"), row.value(QStringLiteral("orig_task_id")).toInt());
    e.SetCustomFieldValueByName(QStringLiteral("TASK_PRIORITY"), row.value(QStringLiteral("task_priority")).toInt());
    e.SetCustomFieldValueByName(QStringLiteral("STATUS"), status);
    e.SetCustomFieldValueByName(QStringLiteral("MANDATOR"), row.value(QStringLiteral("mandator")).toInt());
    return e;
}

void Tweeklyplan_frm::addEventOf(const QVariantMap &row, int sequence)
{
    cxCal->AddEvent(eventOf(row, sequence));
}

void Tweeklyplan_frm::fillCallGrid()
{
    // A change in the number of rows can move the current cell, and that mustn't be taken for the
    // user's choice of another call.
    QScopedValueRollback<bool> busy(m_busy, true);
    g_tel->setRowCount(int(m_tels.size()));
    for (int r = 0; r < m_tels.size(); ++r)
        fillCallRow(r, m_tels.at(r));
    g_tel->resizeRowsToContents();
}

void Tweeklyplan_frm::fillCallRow(int row, const QVariantMap &values)
{
    const int status = values.value(QStringLiteral("task_status_id")).toInt();
    // Deleted calls on red, done ones on silver.
    const QColor back = status == 3 ? QColor(Qt::red) : status == 2 ? QColor(0xC0, 0xC0, 0xC0) : QColor();
    // Makes a cell with the row's background and, if asked, a check box. The table owns the item
    // from setItem on and deletes the one it replaces, so refilling a row leaks nothing.
    const auto put = [&](int col, const QString &text, bool check = false, bool checked = false) {
        auto *item = new QTableWidgetItem(text);
        if (check)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (back.isValid())
            item->setBackground(back);
        g_tel->setItem(row, col, item);
    };
    put(0, wplTimeText(values.value(QStringLiteral("start_time")).toDateTime()));
    // The fixed mark is stored as a letter: "Y" or "y" checks the box, and anything else, an empty
    // value too, leaves it unchecked.
    put(1, QString(), true, values.value(QStringLiteral("fixed_time")).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0);
    put(2, values.value(QStringLiteral("cus_name")).toString());
    put(3, values.value(QStringLiteral("telno")).toString());
    put(4, values.value(QStringLiteral("subject")).toString());
    put(5, QString::number(status));
}

void Tweeklyplan_frm::refreshCounters()
{
    try {
        // The figures are those of the logged-in user, whichever users are checked. A failure is
        // shown and leaves the rest of the window working.
        crm_Data_Mod()->ShowTaskStatistics(m_userId, l_monthly_plan, l_monthly_fact, l_weekly_tel, l_dayly_tel,
                                           l_weekly_task, l_dayly_task);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// --- Views and headers ----------------------------------------------------------------------

void Tweeklyplan_frm::ApplyView(int kind, const QDate &date)
{
    // Shows a day (0), the thirty days up to the date (3) or, for any other kind, the week of the
    // date. The scheduler and the navigator are set together, and m_busy keeps the navigator's
    // signal from coming back through navigatorChanged. An invalid date keeps the current one. No
    // rows are loaded here.
    QScopedValueRollback<bool> busy(m_busy, true);
    m_currentDate = date.isValid() ? date : m_currentDate;
    m_viewKind = kind;
    const auto uncheck = [this] {
        for (QRadioButton *b : {rb_week, rb_day}) {
            // An auto-exclusive group doesn't let its checked button be unchecked, so the rule is
            // lifted for a moment. Afterwards neither button is checked, as the period is neither
            // a week nor a day.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    };
    switch (kind) {
    case 0:
        rb_day->setChecked(true);
        cxCal->SelectDays({m_currentDate});
        cxNav->Select(m_currentDate);
        break;
    case 3: {
        uncheck();
        std::vector<QDate> days;
        // Twenty-nine days back plus the day itself make thirty: for 30 June the range is 1 to 30
        // June.
        for (QDate d = m_currentDate.addDays(-29); d <= m_currentDate; d = d.addDays(1))
            days.push_back(d);
        cxCal->GoToDate(m_currentDate, TZcxViewMode::Month);
        cxNav->Select(days.front(), days.back());
        break;
    }
    default: {
        // Kinds without a case of their own end up here, so the stored kind is set to 1. A freely
        // chosen period, kind 4, can't be restored through this method for that reason.
        m_viewKind = 1;
        rb_week->setChecked(true);
        const QDate monday = PlannerWeekStart(m_currentDate);
        std::vector<QDate> days;
        for (int i = 0; i < 7; ++i)
            days.push_back(monday.addDays(i));
        cxCal->SelectDays(days);
        cxNav->Select(days.front(), days.back());
        break;
    }
    }
}

void Tweeklyplan_frm::navigatorChanged()
{
    // ApplyView selects days in the navigator itself; without this test that would start a second
    // round.
    if (m_busy)
        return;
    const QDate first = cxNav->SelectionFirst();
    const QDate last = cxNav->SelectionLast().isValid() ? cxNav->SelectionLast() : first;
    // While the week button is on, a single click on a day opens its whole week. Seven days in a
    // row, where daysTo gives 6, also count as a week, even if they don't begin on a Monday:
    // ApplyView then moves to the week of the first day.
    if (rb_week->isChecked() || first.daysTo(last) == 6) {
        ApplyView(1, first);
    } else if (first == last) {
        ApplyView(0, first);
    } else {
        QScopedValueRollback<bool> busy(m_busy, true);
        for (QRadioButton *b : {rb_week, rb_day}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        // Kind 4 is a period picked freely in the navigator, shown exactly as it was selected,
        // with both view buttons off.
        m_viewKind = 4;
        m_currentDate = first;
        std::vector<QDate> days;
        for (QDate d = first; d <= last; d = d.addDays(1))
            days.push_back(d);
        cxCal->SelectDays(days);
    }
    // Going back past the loaded days raises the days box and loads again. The number only grows:
    // with 10 set, opening 5 June on the morning of 20 June makes it 16, and returning to today
    // leaves it at 16.
    const int needed = PlannerDaysToCover(qiro::ClockNow(), first, se_days->value());
    if (needed != se_days->value()) {
        {
            QScopedValueRollback<bool> busy(m_busy, true);
            se_days->setValue(needed);
        }
        Reload(true, true);
    }
}

void Tweeklyplan_frm::useLargeHeaders()
{
    // The planner's own tall day headers with one user; the scheduler's with several.
    const bool large = CheckedUsers().size() <= 1;
    // Nobody checked counts here like one user. A height of 0 and an empty painter hand the
    // headers back to the scheduler, so the two have to change together.
    cxCal->HeaderLineHeight = large ? 64 : 0;
    cxCal->PaintDayHeader = large ? std::function<bool(QPainter &, const QRect &, const QDate &, int)>(
                                        [this](QPainter &p, const QRect &cell, const QDate &date, int) {
                                            return paintDayHeader(p, cell, date);
                                        })
                                  : nullptr;
    cxCal->viewport()->update();
}

bool Tweeklyplan_frm::paintDayHeader(QPainter &p, const QRect &cell, const QDate &date)
{
    // The rectangle returned is the one all texts below are placed in: the day's number at the top
    // left, its name at the bottom, the name days at the top right.
    const QRect r = PaintDayHeaderCell(p, cell, date == qiro::ClockNow().date());
    // The day's number and name stand whole in a narrow column (on paper): their letters
    // shrink to its width.
    const auto fitted = [&r](QFont f, int pixels, const QString &text) {
        f.setPixelSize(pixels);
        // The size goes down a pixel at a time and stops at 6, so the loop ends even when the text
        // can't fit.
        while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > r.width())
            f.setPixelSize(f.pixelSize() - 1);
        return f;
    };
    QFont f = p.font();
    f.setBold(true);
    const QString number = QString::number(date.day()) + QLatin1Char('.');
    p.setFont(fitted(f, 21, number));
    // Monday to Friday are the scheduler's working days.
    p.setPen(date.dayOfWeek() <= 5 ? QColor(Qt::darkBlue) : QColor(Qt::red));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, number);
    f.setBold(false);
    const QString dayName = qiro::DayNameText(date.dayOfWeek());
    p.setFont(fitted(f, 12, dayName));
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, dayName);
    const QDate nameDay = PlannerNamedayDay(date);
    p.setPen(QColor(Qt::blue));
    // An invalid day is the leap day, which has no name days; its own caption is drawn in their
    // place.
    if (!nameDay.isValid()) {
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(r, Qt::AlignRight | Qt::AlignTop, GetLangText(3000870, QStringLiteral("szökőnap")));
    } else {
        f.setPixelSize(9);
        p.setFont(f);
        p.drawText(r, Qt::AlignRight | Qt::AlignTop, NamedaysOfDate(QStringLiteral("\n"), nameDay));
    }
    // Tells the scheduler that the header has been painted.
    return true;
}

// --- History, daily closing -----------------------------------------------------------------

void Tweeklyplan_frm::setHistoryControls(bool history, bool calls)
{
    // Locks or releases the controls around a history. The button changes its caption, as it is
    // also the way back, and whatever would create, change or switch items is disabled.
    b_history->setText(history ? GetLangText(3000086, QStringLiteral("Vissza a kereséshez"))
                               : GetLangText(1002017, QStringLiteral("Történet")));
    for (QWidget *w : std::initializer_list<QWidget *>{b_new, b_copy, b_delete, b_postpone, b_save, rb_show_task,
                                                        rb_show_tel})
        w->setEnabled(!history);
    // A history of calls freezes the calendar, and a history of tasks freezes the call list. The
    // calendar stays usable in a task history, so that its versions can be looked at, but they
    // can't be moved or resized.
    if (calls) {
        chk_deleted_tel->setEnabled(!history);
        cxCal->setEnabled(!history);
        setTelFieldsEnabled(!history);
    } else {
        chk_deleted_task->setEnabled(!history);
        g_tel->setEnabled(!history);
        setTaskFieldsEnabled(!history);
        cxCal->AllowMove = !history;
        cxCal->AllowResize = !history;
    }
}

void Tweeklyplan_frm::b_historyClick()
{
    // One button both opens and leaves the history, of calls or of tasks according to the panel
    // shown; the history flag tells which of the two is due.
    const bool calls = CallPanelShown();
    if (calls) {
        if (!m_telHistory) {
            if (m_telId <= 0)
                return;
            // The id is put aside because Reload gives m_telId the call under the cursor, which in
            // the history may be another version. The flag is set before Reload, which chooses
            // what to load by it.
            m_prevTelId = m_telId;
            m_telHistory = true;
            setHistoryControls(true, true);
            Reload(false, true);
            // Enabled after the reload, since this button is the way out of the history.
            b_history->setEnabled(true);
            return;
        }
        m_telHistory = false;
        setHistoryControls(false, true);
        m_telId = m_prevTelId;
        Reload(false, true);
        updateRights(false);
        return;
    }
    if (!m_taskHistory) {
        if (m_taskId <= 0)
            return;
        // The task, the date, the kind of view and the visible days are all kept for the way back.
        // The days are needed for a freely chosen period, which the kind and the date can't
        // describe.
        m_histTaskId = m_taskId;
        m_histDate = m_currentDate;
        m_histViewKind = m_viewKind;
        m_histDays.clear();
        for (const QDate &d : cxCal->VisibleDays())
            m_histDays << d;
        m_taskHistory = true;
        setHistoryControls(true, false);
        Reload(true, false);
        b_history->setEnabled(true);
        // Without any finish time there is no span to measure, so the view stays as it was.
        if (!m_maxFinish.isValid())
            return;
        m_currentDate = m_maxFinish.date();
        // The span is counted in days with fractions: from 3 June 08:00 to 12 June 20:00 it is
        // 9.5. Above 7 the thirty-day view is offered, and above 30 the user is also told that
        // only the end is visible. Above 1 the week is offered, but only from the day view;
        // anything shorter opens the day of the latest finish at once.
        const double span = double(m_minStart.secsTo(m_maxFinish)) / 86400.0;
        const QString question = GetLangText(3000080, QStringLiteral("Az előzmények több napra terjednek. Megjeleníti az egész időszakot?"));
        if (span > 7) {
            if (m_viewKind != 3 && AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes) {
                ApplyView(3, m_maxFinish.date());
                if (span > 30)
                    AppMessageDlg(GetLangText(3000081, QStringLiteral("Az előzmények 30 napnál hosszabb időt fognak át.")) +
                                      QLatin1Char('\r') +
                                      GetLangText(3000082, QStringLiteral("Csak az utolsó 30 nap látható.")),
                                  mtInformation, mbOK);
            }
        } else if (span > 1) {
            if (m_viewKind == 0 && AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes)
                ApplyView(1, m_currentDate);
        } else {
            ApplyView(0, m_maxFinish.date());
        }
        return;
    }
    // The flag is cleared and the task id put back before Reload, so that the normal list is
    // loaded and the task from before is selected in it.
    m_taskHistory = false;
    setHistoryControls(false, false);
    m_taskId = m_histTaskId;
    m_currentDate = m_histDate;
    Reload(true, false);
    // A free period is set day by day, because ApplyView would turn kind 4 into a week.
    if (m_histViewKind == 4 && !m_histDays.isEmpty()) {
        QScopedValueRollback<bool> busy(m_busy, true);
        m_viewKind = 4;
        cxCal->SelectDays(std::vector<QDate>(m_histDays.begin(), m_histDays.end()));
    } else {
        ApplyView(m_histViewKind, m_currentDate);
    }
    updateRights(false);
}

QString Tweeklyplan_frm::DailyClosingText() const
{
    // Counts the rows with status 1 that start today or earlier, from the lists as they are
    // loaded, so the checked users and the days box limit what is counted.
    const QDate today = qiro::ClockNow().date();
    int tasks = 0;
    // Calls shown in the calendar have a non-blank null_type and are left out here, as they are
    // counted from m_tels. Days of the worker schedule have no positive task id and are left out
    // too.
    for (const QVariantMap &row : m_tasks)
        if (row.value(QStringLiteral("task_id")).toInt() > 0 && row.value(QStringLiteral("task_status_id")).toInt() == 1 &&
            row.value(QStringLiteral("null_type")).toString().trimmed().isEmpty() &&
            row.value(QStringLiteral("start_time")).toDateTime().date() <= today)
            ++tasks;
    int calls = 0;
    for (const QVariantMap &row : m_tels)
        if (row.value(QStringLiteral("task_status_id")).toInt() == 1 &&
            row.value(QStringLiteral("start_time")).toDateTime().date() <= today)
            ++calls;
    QString text;
    // The number is put in by replacing "%d" in the translated text, so a translation without that
    // mark would show no number.
    if (tasks > 0)
        text = GetLangText(3000083, QStringLiteral("%d elvégzetlen feladata van mára vagy korábbról!"))
                   .replace(QLatin1String("%d"), QString::number(tasks));
    if (calls > 0) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\r");
        text += GetLangText(3000084, QStringLiteral("%d elmaradt hívása van mára vagy korábbról!"))
                    .replace(QLatin1String("%d"), QString::number(calls));
    }
    if (tasks <= 0 && calls <= 0)
        text = GetLangText(3000085, QStringLiteral("Minden mai feladata és hívása elkészült."));
    return text;
}

// --- Showing and closing ----------------------------------------------------------------------

void Tweeklyplan_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once, for instance after being minimised; the loading and
    // positioning below belong to the first time.
    if (m_shown)
        return;
    m_shown = true;
    // When Prepare has opened a new item, it has already loaded the rows, so they aren't loaded a
    // second time over the entry.
    if (!(b_save->isEnabled() && m_taskId == 0 && m_newMode))
        Reload(true, true);
    // The day to open comes from the task, with a passed start before the task's own; then from
    // the call; then from a passed start alone; and with none of these from the first task from
    // today on.
    int taskId = m_taskId;
    QDate date;
    if (taskId > 0) {
        date = (m_startPassed.isValid() ? m_startPassed : taskRow(taskId).value(QStringLiteral("start_time")).toDateTime()).date();
    } else if (m_telId > 0) {
        const int r = telRowIndex(m_telId);
        if (r >= 0)
            date = m_tels.at(r).value(QStringLiteral("start_time")).toDateTime().date();
    } else if (!m_startPassed.isValid()) {
        taskId = m_firstTodayTaskId;
        date = m_firstTodayStart.date();
    } else {
        date = m_startPassed.date();
    }
    // For a new item the task found above serves only to choose the day. Selecting it would put
    // its data where the new item is being entered.
    if (taskId > 0 && !m_newMode)
        SelectEventByTask(taskId);
    // The day view is kept and every other kind opens as a week.
    if (date.isValid())
        ApplyView(m_viewKind == 0 ? 0 : 1, date);
    // The day opens at its working hours, as the other calendars do, or at the chosen task.
    const int selected = cxCal->SelectedEvent();
    // Scrolls to an hour before the selected event, so one at 10:30 opens the day at 09:30 with
    // some room above it.
    cxCal->ScrollToTime(selected >= 0 ? cxCal->Event(selected).Start.time().addSecs(-3600) : cxCal->WorkStart());
    // The cursor goes to the first thing still to be entered: the customer, or the subject when
    // the customer is already given.
    if (m_newMode) {
        if (CallPanelShown())
            (m_telCustomerId > 0 ? static_cast<QWidget *>(e_subject_tel) : ce_cus_tel)->setFocus();
        else
            (m_customerId > 0 ? static_cast<QWidget *>(e_subject) : ce_customer)->setFocus();
    }
}

void Tweeklyplan_frm::SelectEventByTask(int taskId)
{
    // A task that isn't among the events leaves the selection as it is.
    const int ev = cxCal->FindEvent(QString::fromLatin1(kWplTaskId), taskId);
    if (ev < 0)
        return;
    if (ev != cxCal->SelectedEvent())
        cxCal->SelectEvent(ev); // handled as a selection change
}

void Tweeklyplan_frm::closeEvent(QCloseEvent *event)
{
    // The summary on closing is governed by a system parameter, and without the data module it
    // isn't shown.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetSysParamFlag(QStringLiteral("show_by_message")))
        AppMessageDlg(DailyClosingText(), mtInformation, mbOK);
    if (CallPanelShown())
        m_taskId = m_telId;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            SaveTableLayout(QString::fromLatin1(kWpCallGridName), g_tel, WpCallGridFields());
            crm->SaveFormDimensions(this, QString(), true);
        } catch (const std::exception &) {
            // The window closes whether or not its layout could be kept.
        }
    }
    TZForm::closeEvent(event);
}

bool Tweeklyplan_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the users unchecks everyone: the tasks of all users are shown.
    if (watched == dbc_administrator && CrmKeyPressed(event, Qt::Key_Delete)) {
        {
            // All marks are removed under m_busy, so that one reload follows and not one per user.
            QScopedValueRollback<bool> busy(m_busy, true);
            for (int i = 0; i < dbc_administrator->count(); ++i)
                dbc_administrator->item(i)->setCheckState(Qt::Unchecked);
        }
        useLargeHeaders();
        Reload(true, true);
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tweeklyplan_frm::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels a new item instead of closing the window.
    if (event->key() == Qt::Key_Escape) {
        // The key is handled completely here and doesn't reach the base class, so one press either
        // cancels the new item or closes the window, never both.
        if (m_newMode)
            b_cancelClick();
        else
            close();
        return;
    }
    TZForm::keyPressEvent(event);
}

int Tweeklyplan_frm::ResultChainId()
{
    // Gives the id of the chain of the task or call last worked on, according to the panel shown.
    // It is 0 when nothing is selected or the lookup fails, so a caller can't tell these two apart
    // by the number.
    const int id = CallPanelShown() ? m_telId : m_taskId;
    if (id <= 0)
        return 0;
    try {
        return crm_Data_Mod()->GetOrigTaskId(id);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return 0;
    }
}

void Tweeklyplan_frm::Prepare(int chainId, const QString &subject, int taskTypeId, int administrator, int customerId,
                              int agazatId, const QDateTime &start, const QDateTime &end, bool done, int color)
{
    // Sets the window up before it is shown, in one of two ways: a positive chain id opens an
    // existing task, and otherwise a new item is begun and filled from the other arguments.
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (chainId > 0) {
        QDateTime taskStart;
        int taskId = 0, admin = 0, state = 0;
        bool isCall = false;
        try {
            // If this fails, the values stay at 0, which then means the same as a chain without a
            // live row.
            crm->GetChainTask(chainId, taskStart, taskId, admin, state, isCall);
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
        m_taskId = taskId;
        m_startPassed = taskStart;
        // With no live row the tasks of all users are shown.
        CheckUsers(taskId > 0 ? QList<int>{admin} : QList<int>{});
        // The chain is looked for among the calendar's events, so for a call the option that
        // brings calls into the calendar has to be on before the first load.
        if (isCall) {
            QScopedValueRollback<bool> busy(m_busy, true);
            chk_tel_in_cal->setChecked(true);
        }
        // Nothing has been loaded yet: showEvent does that and then selects m_taskId.
        return;
    }
    // The steps for a new item depend on their order. The user is checked before the load, the
    // right panel is shown before the entry is opened in it, and the fields are filled last, so
    // that opening the entry can't overwrite them.
    m_taskId = 0;
    CheckUsers({administrator});
    Reload(true, true);
    const QVariantMap type = typeRow(taskTypeId);
    const bool call = !type.isEmpty() && isCallType(taskTypeId);
    ShowPanel(call);
    b_newClick(true);
    // Both ids have to be 0 here: showEvent recognises the prepared new item by this and doesn't
    // load again.
    m_taskId = 0;
    m_telId = 0;
    QDateTime begin = start;
    // Without a start the server's time is used, not the clock of this computer. If it can't be
    // read, the message is shown and the start stays invalid.
    if (!begin.isValid()) {
        try {
            begin = Tdata_mod::Instance()->GetServerDateTime();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    // Held to the end of the method, so that filling the fields isn't handled as the user's input.
    QScopedValueRollback<bool> busy(m_busy, true);
    QString customerName;
    if (customerId > 0) {
        try {
            const QVariantMap c = RegisterQueryRow(QStringLiteral("select cus_name, cus_tel, cus_mobil, cus_postcode, cus_city, "
                                                                  "cus_address from customer where cus_id = :id"),
                                                   {{QStringLiteral("id"), customerId}});
            // The columns are read by upper-case names although the query writes them in lower
            // case. Without a customer, or after a failed query, the name stays empty.
            customerName = c.value(QStringLiteral("CUS_NAME")).toString();
            if (call) {
                e_telno->setText(c.value(QStringLiteral("CUS_TEL")).toString());
                e_mobile->setText(c.value(QStringLiteral("CUS_MOBIL")).toString());
            } else {
                ce_customer->setToolTip((c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                         c.value(QStringLiteral("CUS_CITY")).toString())
                                            .trimmed() +
                                        QLatin1Char('\n') + c.value(QStringLiteral("CUS_ADDRESS")).toString());
            }
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    if (call) {
        // An id that isn't in the box gives -1, which is raised to 0, the blank entry.
        dbc_agazat_tel->setCurrentIndex(std::max(0, dbc_agazat_tel->findData(agazatId)));
        m_telCustomerId = customerId;
        ce_cus_tel->setText(customerName);
        e_subject_tel->setText(subject);
        chk_close_tel->setChecked(done);
        de_start_tel->SetDateTime(begin);
        de_original_tel->SetDateTime(begin);
    } else {
        if (!type.isEmpty())
            dbc_tasktype->setCurrentIndex(std::max(0, dbc_tasktype->findData(taskTypeId)));
        dbc_agazat->setCurrentIndex(std::max(0, dbc_agazat->findData(agazatId)));
        m_customerId = customerId;
        ce_customer->setText(customerName);
        e_subject->setText(subject);
        setColorEdit(color > 0 ? qiro::ColorFromBGR(quint32(color)) : QColor(Qt::white));
        chk_close->setChecked(done);
        de_start->SetDateTime(begin);
        // An end without a start is ignored. With a start and no end the task lasts 15 minutes:
        // from 10:00 it ends at 10:15 with a duration of 15, while an end of 11:30 gives 90.
        if (start.isValid()) {
            const QDateTime finish = end.isValid() ? end : start.addSecs(15 * 60);
            de_end->SetDateTime(finish);
            e_duration->setValue(int(start.secsTo(finish) / 60));
        }
    }
    // Keeps the start as it was passed and not the time put in its place, so showEvent can tell
    // that none was given and opens at the first task from today on.
    m_startPassed = start;
}

void OpenWeeklyPlanner()
{
    // The window lives on the stack and exec returns when it is closed, so nothing of it outlasts
    // the call.
    Tweeklyplan_frm window(QApplication::activeWindow());
    window.exec();
}

void ShowWeeklyPlanner(int &chainId, const QString &subject, int taskTypeId, int administrator, int customerId,
                       int agazatId, int reserved, const QDateTime &start, const QDateTime &end, bool done, int color)
{
    // The argument has no effect on the window.
    Q_UNUSED(reserved);
    Tweeklyplan_frm window(QApplication::activeWindow());
    window.Prepare(chainId, subject, taskTypeId, administrator, customerId, agazatId, start, end, done, color);
    window.exec();
    // The chain id is both input and result: on return it is overwritten in any case, with 0 if
    // nothing was selected. It has to be read while the window object still exists, as it comes
    // from the window's fields.
    chainId = window.ResultChainId();
}
