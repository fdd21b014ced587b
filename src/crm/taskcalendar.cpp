#include "crm/taskcalendar.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/nameday.h"
#include "crm/taskcalendarquery.h"
#include "crm/tasklist.h"
#include "crm/tasktypes.h"
#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

constexpr quint32 kTcalPlanColor = 0x40FF00;
constexpr quint32 kTcalFactColor = 0x9B37FF;
constexpr quint32 kTcalDeletedColor = 0xC0C0C0;
const char *const kTcalTaskId = "TASK_ID";

// The list columns: caption id, default caption, field.
struct TcalColumn
{
    int textId;
    const char *caption;
    const char *field;
};
const TcalColumn kTcalColumns[] = {
    {2102569, "Feladat típus", "TASK_TYPE_DESC"}, {2100011, "Státusz", "TASK_STATUS_DESC"},
    {2100014, "Tárgy", "SUBJECT"},                {2102585, "Partner név", "CUS_NAME"},
    {2102586, "Partner tel.", "CUS_TEL"},         {2100059, "Megbízó", "MANDATOR_NAME"},
    {2100004, "Ügyintéző", "ADMIN_NAME"},         {2100012, "Felvétel", "REGISTRATION_DATE"},
    {2100013, "Módosítás", "LASTMOD_DATE"},       {2102570, "Terv kezdés", "START_TIME"},
    {2102571, "Terv befejezés", "END_TIME"},      {1003809, "Rögzítette", "USER_NAME"},
};

QString TcalDateTimeText(const QVariant &value)
{
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? QLocale().toString(dt, QStringLiteral("yyyy.MM.dd HH:mm")) : value.toString();
}

TZButton *TcalButton(const char *name, int textId, const char *text, QWidget *parent)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), parent);
    b->SetName(QString::fromLatin1(name));
    return b;
}

QList<int> TcalCheckedIds(QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void TcalFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, const char *idField, const char *nameField)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const QVariantMap &row : rows)
        combo->addItem(row.value(QString::fromLatin1(nameField)).toString(), row.value(QString::fromLatin1(idField)).toInt());
}

void TcalSelectId(QComboBox *combo, int id, const QString &text = QString())
{
    int index = combo->findData(id);
    if (index < 0 && id > 0) {
        combo->addItem(text, id);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(std::max(index, 0));
}

} // namespace

bool TaskNotesFit(const QByteArray &rtf)
{
    return rtf.size() <= kTaskNotesMaxRtf;
}

TfrmCalendar::TfrmCalendar(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmCalendar"));
    setWindowTitle(GetLangText(2102316, QStringLiteral("Feladat naptár")));
    resize(1200, 800);
    auto *layout = new QVBoxLayout(this);
    auto *search = new QGroupBox(this);
    search->setObjectName(QStringLiteral("pnlSearch"));
    buildSearch(search);
    layout->addWidget(search);
    pctrlTask = new QTabWidget(this);
    pctrlTask->setObjectName(QStringLiteral("pctrlTask"));
    auto *calendarPage = new QWidget;
    auto *listPage = new QWidget;
    auto *editorPage = new QWidget;
    buildCalendarPage(calendarPage);
    buildListPage(listPage);
    buildEditorPage(editorPage);
    pctrlTask->addTab(calendarPage, GetLangText(2001005, QStringLiteral("Naptár ")));
    pctrlTask->addTab(listPage, GetLangText(2100002, QStringLiteral("Feladatok")));
    pctrlTask->addTab(editorPage, GetLangText(2100015, QStringLiteral("Feladat adatok")));
    layout->addWidget(pctrlTask, 1);
    connect(pctrlTask, &QTabWidget::currentChanged, this, &TfrmCalendar::onPageChanging);
    m_currentDate = qiro::ClockNow().date();
    loadLookups();
    clearEditor();
    setEditing(false);
    updateGates();
}

TfrmCalendar::~TfrmCalendar()
{
    if (m_lockedTaskId > 0 && Tdata_mod::Instance())
        Tdata_mod::Instance()->UnlockRecord(QStringLiteral("TASK"), m_lockedTaskId);
}

// --- Building ---------------------------------------------------------------------------

void TfrmCalendar::buildSearch(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    auto *admins = new QVBoxLayout;
    admins->addWidget(new QLabel(GetLangText(2100004, QStringLiteral("Ügyintéző")), panel));
    dbc_administrator = new QListWidget(panel);
    dbc_administrator->setObjectName(QStringLiteral("dbc_administrator"));
    dbc_administrator->setMaximumHeight(90);
    admins->addWidget(dbc_administrator);
    row->addLayout(admins, 2);
    auto *statuses = new QVBoxLayout;
    statuses->addWidget(new QLabel(GetLangText(2100017, QStringLiteral("Státusz")), panel));
    dbc_status = new QListWidget(panel);
    dbc_status->setObjectName(QStringLiteral("dbc_status"));
    dbc_status->setMaximumHeight(90);
    statuses->addWidget(dbc_status);
    row->addLayout(statuses, 1);
    auto *form = new QFormLayout;
    ePartner = new QLineEdit(panel);
    ePartner->setObjectName(QStringLiteral("ePartner"));
    form->addRow(GetLangText(2100058, QStringLiteral("Partner")), ePartner);
    eSubject = new QLineEdit(panel);
    eSubject->setObjectName(QStringLiteral("eSubject"));
    form->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), eSubject);
    row->addLayout(form, 2);
    bSearch = TcalButton("bSearch", 1000038, "Keres", panel);
    row->addWidget(bSearch, 0, Qt::AlignBottom);
    connect(bSearch, &QPushButton::clicked, this, [this] {
        if (m_history)
            bHistoryClick(); // leaving the history loads by the search
        else
            LoadTasks();
    });
    connect(ePartner, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        m_givenTaskId = 0;
    });
    auto dropGiven = [this] { m_givenTaskId = 0; };
    connect(dbc_administrator, &QListWidget::itemChanged, this, dropGiven);
    connect(dbc_status, &QListWidget::itemChanged, this, dropGiven);
    connect(eSubject, &QLineEdit::textEdited, this, dropGiven);
}

void TfrmCalendar::buildCalendarPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *views = new QGroupBox(GetLangText(2001731, QStringLiteral("Nézet")), page);
    views->setObjectName(QStringLiteral("gbView"));
    auto *viewRow = new QHBoxLayout(views);
    rbtn_dayView = new QRadioButton(GetLangText(2001732, QStringLiteral("Nap")), views);
    rbtn_dayView->setObjectName(QStringLiteral("rbtn_dayView"));
    rbtn_weekView = new QRadioButton(GetLangText(2001734, QStringLiteral("Hét")), views);
    rbtn_weekView->setObjectName(QStringLiteral("rbtn_weekView"));
    rbtn_workWeekView = new QRadioButton(GetLangText(2001733, QStringLiteral("Munkahét")), views);
    rbtn_workWeekView->setObjectName(QStringLiteral("rbtn_workWeekView"));
    rbtn_monthView = new QRadioButton(GetLangText(2001735, QStringLiteral("Hónap")), views);
    rbtn_monthView->setObjectName(QStringLiteral("rbtn_monthView"));
    rbtn_dayView->setChecked(true);
    const std::pair<QRadioButton *, int> viewButtons[] = {
        {rbtn_dayView, 0}, {rbtn_weekView, 1}, {rbtn_workWeekView, 2}, {rbtn_monthView, 3}};
    for (const auto &[button, kind] : viewButtons) {
        viewRow->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, kind = kind] { ApplyView(kind); });
    }
    top->addWidget(views);
    Step_Prev = TcalButton("Step_Prev", 0, "<<<", page);
    Step_Next = TcalButton("Step_Next", 0, ">>>", page);
    bGoToToday = TcalButton("bGoToToday", 2102310, "Mai dátum", page);
    bGoToDate = TcalButton("bGoToDate", 2102311, "Dátumhoz ugrás", page);
    for (QWidget *w : {static_cast<QWidget *>(Step_Prev), static_cast<QWidget *>(Step_Next),
                       static_cast<QWidget *>(bGoToToday), static_cast<QWidget *>(bGoToDate)})
        top->addWidget(w);
    connect(Step_Prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(Step_Next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(bGoToToday, &QPushButton::clicked, this, [this] {
        m_currentDate = qiro::ClockNow().date();
        ApplyView(m_viewKind == 4 ? 0 : m_viewKind);
    });
    connect(bGoToDate, &QPushButton::clicked, this, [this] {
        QDate date = m_currentDate;
        const int selected = cxCal->SelectedEvent();
        if (selected >= 0)
            date = cxCal->Event(selected).Start.date();
        TZcxViewMode mode = static_cast<TZcxViewMode>(std::clamp(m_viewKind, 0, 3) == 2 ? 2 : std::clamp(m_viewKind, 0, 3));
        if (!ShowGoToDateDialog(date, mode, true, this))
            return;
        m_currentDate = date;
        ApplyView(static_cast<int>(mode));
        const QDateTime start(date, QTime(0, 0));
        cxCal->SelectTime(start, start.addSecs(60 * cxCal->TimeScale()),
                          cxCal->Resources().empty() ? -1 : cxCal->Resources().front().ID);
    });
    auto *grouping = new QGroupBox(GetLangText(1011518, QStringLiteral("Csoportosítás")), page);
    auto *groupRow = new QHBoxLayout(grouping);
    rb_group_date = new QRadioButton(GetLangText(1000293, QStringLiteral("Dátum")), grouping);
    rb_group_date->setObjectName(QStringLiteral("rb_group_date"));
    rb_group_admin = new QRadioButton(GetLangText(2100004, QStringLiteral("Ügyintéző")), grouping);
    rb_group_admin->setObjectName(QStringLiteral("rb_group_admin"));
    rb_group_date->setChecked(true);
    groupRow->addWidget(rb_group_date);
    groupRow->addWidget(rb_group_admin);
    connect(rb_group_date, &QRadioButton::clicked, this, [this] { cxCal->SetGrouping(qiro::scheduler::TGrouping::Date); });
    connect(rb_group_admin, &QRadioButton::clicked, this, [this] { cxCal->SetGrouping(qiro::scheduler::TGrouping::Resource); });
    top->addWidget(grouping);
    l_nameday = new QLabel(page);
    l_nameday->setObjectName(QStringLiteral("l_nameday"));
    QFont bold = l_nameday->font();
    bold.setBold(true);
    l_nameday->setFont(bold);
    top->addWidget(l_nameday, 1);
    ZButton4 = TcalButton("ZButton4", 1001078, "Vissza", page);
    ZButton4->hide();
    connect(ZButton4, &QPushButton::clicked, this, &TfrmCalendar::ZButton4Click);
    top->addWidget(ZButton4);
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    cxNav = new TZcxDateNavigator(page);
    cxNav->setObjectName(QStringLiteral("cxNav"));
    cxNav->setFixedSize(cxNav->sizeHint().expandedTo(QSize(200, 170)));
    middle->addWidget(cxNav, 0, Qt::AlignTop);
    cxCal = new TZcxScheduler(page);
    cxCal->setObjectName(QStringLiteral("cxCal"));
    cxCal->SetTimeScale(15);
    cxCal->SetWorkTime(QTime(7, 0), QTime(17, 0));
    cxCal->SetGrouping(qiro::scheduler::TGrouping::Date);
    cxCal->BeforeDrag = [this](int index, bool resizing) { return beforeDrag(index, resizing); };
    connect(cxCal, &TZcxScheduler::EventSelectionChanged, this, &TfrmCalendar::onEventSelectionChanged);
    connect(cxCal, &TZcxScheduler::EventModified, this, &TfrmCalendar::onEventModified);
    connect(cxCal, &TZcxScheduler::Clicked, this, [this] {
        if (cxCal->SelectionStart().isValid())
            m_currentDate = cxCal->SelectionStart().date();
    });
    connect(cxCal, &TZcxScheduler::DoubleClicked, this, [this] {
        if (m_newMode || m_modifyMode || m_picking)
            return;
        if (btn_task_modify->isEnabled() && cxCal->SelectedEvent() >= 0) {
            m_returnPage = CalendarPage;
            btnModifyClick();
        }
    });
    connect(cxNav, &TZcxDateNavigator::SelectionChanged, this, [this] {
        if (m_loading)
            return;
        if (cxNav->SelectionFirst() != cxNav->SelectionLast()) {
            for (QRadioButton *b : {rbtn_dayView, rbtn_weekView, rbtn_workWeekView, rbtn_monthView}) {
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
            m_viewKind = 4;
            std::vector<QDate> days;
            for (QDate d = cxNav->SelectionFirst(); d <= cxNav->SelectionLast(); d = d.addDays(1))
                days.push_back(d);
            cxCal->SelectDays(days);
            updateStepTexts();
            l_nameday->clear();
            return;
        }
        m_currentDate = cxNav->SelectionFirst();
        ApplyView(m_viewKind == 4 ? 0 : m_viewKind);
    });
    middle->addWidget(cxCal, 1);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    bTaskInsert = TcalButton("bTaskInsert", 2102312, "Új feladat", page);
    btn_task_modify = TcalButton("btn_task_modify", 1000033, "&Módosít", page);
    bTaskData = TcalButton("bTaskData", 1003057, "Megtekint", page);
    ZBitBtn2 = TcalButton("ZBitBtn2", 2102587, "Másol", page);
    b_taskclose = TcalButton("b_taskclose", 1004108, "Lezár", page);
    btn_close_new_c = TcalButton("btn_close_new_c", 2102313, "Lezár és új", page);
    b_taskdel = TcalButton("b_taskdel", 1000034, "Delete", page);
    bHistory = TcalButton("bHistory", 1002017, "Történet", page);
    chk_prevtask = new QCheckBox(GetLangText(2102614, QStringLiteral("Előzmény")), page);
    chk_prevtask->setObjectName(QStringLiteral("chk_prevtask"));
    ZButton2 = TcalButton("ZButton2", 1000070, "Listáz", page);
    bClose = TcalButton("bClose", 2102315, "Bezárás", page);
    for (QWidget *w : std::initializer_list<QWidget *>{bTaskInsert, btn_task_modify, bTaskData, ZBitBtn2, b_taskclose,
                                                        btn_close_new_c, b_taskdel, bHistory, chk_prevtask, ZButton2})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(bClose);
    layout->addLayout(bottom);
    connect(bTaskInsert, &QPushButton::clicked, this, &TfrmCalendar::bTaskInsertClick);
    connect(btn_task_modify, &QPushButton::clicked, this, [this] {
        m_returnPage = CalendarPage;
        btnModifyClick();
    });
    connect(bTaskData, &QPushButton::clicked, this, [this] {
        m_returnPage = CalendarPage;
        bTaskDataClick();
    });
    connect(ZBitBtn2, &QPushButton::clicked, this, &TfrmCalendar::btnCopyClick);
    connect(b_taskclose, &QPushButton::clicked, this, &TfrmCalendar::btn_closeClick);
    connect(btn_close_new_c, &QPushButton::clicked, this, &TfrmCalendar::btn_close_newClick);
    connect(b_taskdel, &QPushButton::clicked, this, &TfrmCalendar::btn_taskdelClick);
    connect(bHistory, &QPushButton::clicked, this, &TfrmCalendar::bHistoryClick);
    connect(chk_prevtask, &QCheckBox::clicked, this, [this] {
        if (m_history) {
            m_history = false;
            bHistoryClick();
        }
    });
    connect(ZButton2, &QPushButton::clicked, this, &TfrmCalendar::ZButton2Click);
    connect(bClose, &QPushButton::clicked, this, &QWidget::close);
    updateStepTexts();
}

void TfrmCalendar::buildListPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    cxGridTask = new QTableWidget(page);
    cxGridTask->setObjectName(QStringLiteral("cxGridTask"));
    cxGridTask->setColumnCount(static_cast<int>(std::size(kTcalColumns)));
    QStringList captions;
    for (const TcalColumn &c : kTcalColumns)
        captions << GetLangText(c.textId, QString::fromUtf8(c.caption));
    cxGridTask->setHorizontalHeaderLabels(captions);
    cxGridTask->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridTask->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridTask->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridTask->verticalHeader()->hide();
    layout->addWidget(cxGridTask, 1);
    connect(cxGridTask, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_loading || row < 0 || row >= m_tasks.size())
            return;
        m_currentTaskId = m_tasks.at(row).value(QStringLiteral("TASK_ID")).toInt();
        selectionStep(false);
    });
    connect(cxGridTask, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnModify->isEnabled()) {
            m_returnPage = ListPage;
            btnModifyClick();
        }
    });
    auto *bottom = new QHBoxLayout;
    btnNew = TcalButton("btnNew", 2102312, "&Új feladat", page);
    btnModify = TcalButton("btnModify", 1000033, "&Módosít", page);
    btnShow = TcalButton("btnShow", 1003057, "Megtekint", page);
    btnCopy = TcalButton("btnCopy", 2102587, "Másol", page);
    btn_taskclose = TcalButton("btn_taskclose", 1004108, "Lezár", page);
    btn_close_new = TcalButton("btn_close_new", 2102313, "Lezár és új", page);
    btn_taskdel = TcalButton("btn_taskdel", 1000034, "Delete", page);
    btn_history = TcalButton("btn_history", 1002017, "Történet", page);
    chk_prev_task = new QCheckBox(GetLangText(2102614, QStringLiteral("Előzmény")), page);
    chk_prev_task->setObjectName(QStringLiteral("chk_prev_task"));
    auto *close = TcalButton("bClose2", 1000037, "Bezár", page);
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnModify, btnShow, btnCopy, btn_taskclose, btn_close_new,
                                                        btn_taskdel, btn_history, chk_prev_task})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(btnNew, &QPushButton::clicked, this, &TfrmCalendar::btnNewClick);
    connect(btnModify, &QPushButton::clicked, this, [this] {
        m_returnPage = ListPage;
        btnModifyClick();
    });
    connect(btnShow, &QPushButton::clicked, this, [this] {
        m_returnPage = ListPage;
        bTaskDataClick();
    });
    connect(btnCopy, &QPushButton::clicked, this, &TfrmCalendar::btnCopyClick);
    connect(btn_taskclose, &QPushButton::clicked, this, &TfrmCalendar::btn_closeClick);
    connect(btn_close_new, &QPushButton::clicked, this, &TfrmCalendar::btn_close_newClick);
    connect(btn_taskdel, &QPushButton::clicked, this, &TfrmCalendar::btn_taskdelClick);
    connect(btn_history, &QPushButton::clicked, this, &TfrmCalendar::bHistoryClick);
    connect(chk_prev_task, &QCheckBox::clicked, this, [this] {
        if (m_history) {
            m_history = false;
            chk_prevtask->setChecked(chk_prev_task->isChecked());
            bHistoryClick();
        }
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCalendar::buildEditorPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    pnlEdit = new QWidget(page);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *columns = new QHBoxLayout(pnlEdit);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    ceTaskType_data = new QComboBox(pnlEdit);
    ceTaskType_data->setObjectName(QStringLiteral("ceTaskType_data"));
    left->addRow(GetLangText(2102553, QStringLiteral("Feladat típus")), ceTaskType_data);
    eSubject_data = new QLineEdit(pnlEdit);
    eSubject_data->setObjectName(QStringLiteral("eSubject_data"));
    eSubject_data->setMaxLength(200);
    left->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), eSubject_data);
    ce_administrator = new QComboBox(pnlEdit);
    ce_administrator->setObjectName(QStringLiteral("ce_administrator"));
    left->addRow(GetLangText(2100004, QStringLiteral("Ügyintéző")), ce_administrator);
    ceMandator_data = new QLabel(pnlEdit);
    ceMandator_data->setObjectName(QStringLiteral("ceMandator_data"));
    left->addRow(GetLangText(2100019, QStringLiteral("Megbízó")), ceMandator_data);
    e_username = new QLabel(pnlEdit);
    e_username->setObjectName(QStringLiteral("e_username"));
    left->addRow(GetLangText(1003809, QStringLiteral("Rögzítette")), e_username);
    lcbDataStatus = new QLabel(pnlEdit);
    lcbDataStatus->setObjectName(QStringLiteral("lcbDataStatus"));
    left->addRow(GetLangText(2100017, QStringLiteral("Státusz")), lcbDataStatus);
    dbc_priority_data = new QComboBox(pnlEdit);
    dbc_priority_data->setObjectName(QStringLiteral("dbc_priority_data"));
    left->addRow(GetLangText(2102062, QStringLiteral("Priorítás")), dbc_priority_data);
    cePartner_data = new QLineEdit(pnlEdit);
    cePartner_data->setObjectName(QStringLiteral("cePartner_data"));
    cePartner_data->setReadOnly(true);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(cePartner_data, 1);
    ZSpb_cusevents = TcalButton("ZSpb_cusevents", 0, "!", page);
    ZSpb_cusevents->setFixedWidth(28);
    partnerRow->addWidget(ZSpb_cusevents);
    left->addRow(GetLangText(2100058, QStringLiteral("Partner")), partnerRow);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_editCustomerId > 0)
            ShowCustomerEvents(m_editCustomerId);
    });
    deWorkBegin = new QDateTimeEdit(pnlEdit);
    deWorkBegin->setObjectName(QStringLiteral("deWorkBegin"));
    deWorkBegin->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    deWorkBegin->setCalendarPopup(true);
    right->addRow(GetLangText(2100023, QStringLiteral("kezdés")), deWorkBegin);
    deWorkEnd = new QDateTimeEdit(pnlEdit);
    deWorkEnd->setObjectName(QStringLiteral("deWorkEnd"));
    deWorkEnd->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    deWorkEnd->setCalendarPopup(true);
    right->addRow(GetLangText(2100024, QStringLiteral("befejezés")), deWorkEnd);
    sb_cal = TcalButton("sb_cal", 2102688, "Időpont naptárból", pnlEdit);
    right->addRow(QString(), sb_cal);
    auto *alarmRow = new QHBoxLayout;
    chk_alarm = new QCheckBox(GetLangText(2102610, QStringLiteral("Riasztás")), pnlEdit);
    chk_alarm->setObjectName(QStringLiteral("chk_alarm"));
    e_time = new QSpinBox(pnlEdit);
    e_time->setObjectName(QStringLiteral("e_time"));
    e_time->setRange(-100000, 100000);
    alarmRow->addWidget(chk_alarm);
    alarmRow->addWidget(e_time);
    alarmRow->addWidget(new QLabel(GetLangText(2102689, QStringLiteral("perccel kezdés előtt")), pnlEdit));
    right->addRow(QString(), alarmRow);
    connect(e_time, &QSpinBox::editingFinished, this, [this] {
        if (e_time->value() < 0)
            e_time->setValue(-e_time->value());
    });
    eDataGeneralRegDate = new QLabel(pnlEdit);
    eDataGeneralRegDate->setObjectName(QStringLiteral("eDataGeneralRegDate"));
    right->addRow(GetLangText(2100020, QStringLiteral("Felvétel")), eDataGeneralRegDate);
    eDataGeneralLastmodDate = new QLabel(pnlEdit);
    eDataGeneralLastmodDate->setObjectName(QStringLiteral("eDataGeneralLastmodDate"));
    right->addRow(GetLangText(2100021, QStringLiteral("Utolsó módosítás")), eDataGeneralLastmodDate);
    e_whymodified = new QLineEdit(pnlEdit);
    e_whymodified->setObjectName(QStringLiteral("e_whymodified"));
    e_whymodified->setMaxLength(100);
    right->addRow(GetLangText(1002251, QStringLiteral("Módosítás oka")), e_whymodified);
    e_prev_task = new QLineEdit(pnlEdit);
    e_prev_task->setObjectName(QStringLiteral("e_prev_task"));
    e_prev_task->setReadOnly(true);
    right->addRow(GetLangText(2102614, QStringLiteral("Előzmény")), e_prev_task);
    layout->addWidget(pnlEdit);
    layout->addWidget(new QLabel(GetLangText(2100026, QStringLiteral("Megjegyzések")), page));
    mNotes = new QTextEdit(page);
    mNotes->setObjectName(QStringLiteral("mNotes"));
    mNotes->setAcceptRichText(true);
    layout->addWidget(mNotes, 1);
    auto *bottom = new QHBoxLayout;
    btnModifyRecord = TcalButton("btnModifyRecord", 1000033, "&Módosít", page);
    btn_close_task = TcalButton("btn_close_task", 1004108, "Lezár", page);
    btnSave = TcalButton("btnSave", 1000035, "&Rendben", page);
    btnCancel = TcalButton("btnCancel", 1000036, "Mégsem", page);
    bottom->addWidget(btnModifyRecord);
    bottom->addWidget(btn_close_task);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    connect(btnModifyRecord, &QPushButton::clicked, this, &TfrmCalendar::btnModifyClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmCalendar::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btn_close_task, &QPushButton::clicked, this, [this] {
        if (!m_modifyMode)
            return;
        if (AppMessageDlg(GetLangText(2102662, QStringLiteral("Lezárja a feladatot?")), mtConfirmation, mbYes | mbNo,
                          mbNo) != mrYes)
            return;
        try {
            const QVariantMap out = RunRegisterProc(QStringLiteral("PROCESS_TASK_CLOSE"),
                                                    {{QStringLiteral("pTASK_ID"), m_currentTaskId},
                                                     {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                                    {QStringLiteral("pTASK_ID")});
            m_currentTaskId = out.value(QStringLiteral("pTASK_ID"), m_currentTaskId).toInt();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        endEdit();
        LoadTasks();
    });
    connect(sb_cal, &QPushButton::clicked, this, &TfrmCalendar::sb_calClick);
}

void TfrmCalendar::loadLookups()
{
    const int lang = RegisterLanguageId();
    try {
        const QVariantMap user = RegisterQueryRow(
            QStringLiteral("select cl.cus_link_id id, cl.cus_link_name name from cus_link cl where cl.cus_link_id = (select "
            "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"));
        m_userId = user.value(QStringLiteral("ID")).toInt();
        m_userName = user.value(QStringLiteral("NAME")).toString();
        const QList<QVariantMap> admins = RegisterQueryRows(
            QStringLiteral("SELECT cl.cus_link_id, cl.cus_link_name FROM cus_link cl WHERE cl.cus_link_id = :aktcusid "
                           "UNION SELECT cl.cus_link_id, cl.cus_link_name FROM cus_link cl, cus_link_tree t "
                           "WHERE cl.deleted IS NULL AND cl.cus_link_id = t.cus_link_2 AND t.deleted IS NULL "
                           "AND t.cus_link_1 = :aktcusid"),
            {{QStringLiteral("aktcusid"), m_userId}});
        for (const QVariantMap &row : admins) {
            auto *item = new QListWidgetItem(row.value(QStringLiteral("CUS_LINK_NAME")).toString(), dbc_administrator);
            item->setData(Qt::UserRole, row.value(QStringLiteral("CUS_LINK_ID")).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        TcalFillCombo(ce_administrator, admins, "CUS_LINK_ID", "CUS_LINK_NAME");
        const QList<QVariantMap> statuses = RegisterQueryRows(
            QStringLiteral("select task_status_id, paramsname('TASK_STATUSES', :langid, ts.task_status_id) "
                           "task_status_desc from task_statuses ts order by 1"),
            {{QStringLiteral("langid"), lang}});
        for (const QVariantMap &row : statuses) {
            auto *item = new QListWidgetItem(row.value(QStringLiteral("TASK_STATUS_DESC")).toString(), dbc_status);
            item->setData(Qt::UserRole, row.value(QStringLiteral("TASK_STATUS_ID")).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(item->data(Qt::UserRole).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        }
        TcalFillCombo(ceTaskType_data,
                      RegisterQueryRows(QStringLiteral("select ts.task_type_id, coalesce(paramsname('TASK_TYPE', :langid, "
                                                       "ts.task_type_id), ts.description) task_type_desc from task_type ts "
                                                       "where ts.deleted is null order by 2"),
                                        {{QStringLiteral("langid"), lang}}),
                      "TASK_TYPE_ID", "TASK_TYPE_DESC");
        TcalFillCombo(dbc_priority_data,
                      RegisterQueryRows(QStringLiteral("select task_priority_id, paramsname('TASK_PRIORITY', :langid, "
                                                       "tp.task_priority_id) task_priority_desc from task_priority tp "
                                                       "order by 1"),
                                        {{QStringLiteral("langid"), lang}}),
                      "TASK_PRIORITY_ID", "TASK_PRIORITY_DESC");
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// --- Entries -------------------------------------------------------------------------------

void TfrmCalendar::Prepare(int id, const QString &customerName, int kind, bool editAllowed, int taskId,
                           bool allSubordinates)
{
    m_editAllowed = editAllowed;
    m_givenTaskId = taskId;
    m_currentTaskId = taskId;
    int checkedUser = taskId > 0 ? 0 : m_userId;
    if (kind == 2)
        checkedUser = id;
    if (kind == 3) {
        m_customerId = id;
        QString name = customerName;
        if (name.isEmpty() && id > 0)
            name = RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                    {{QStringLiteral("id"), id}})
                       .value(QStringLiteral("CUS_NAME"))
                       .toString();
        ePartner->setText(name);
    }
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (int i = 0; i < dbc_administrator->count(); ++i) {
            QListWidgetItem *item = dbc_administrator->item(i);
            const bool on = allSubordinates || item->data(Qt::UserRole).toInt() == checkedUser;
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_givenTaskId = taskId; // the ticks above do not drop the caller's task
    cxCal->ClearResources();
    cxCal->AddResource(m_userId, m_userName);
    ApplyView(0);
    LoadTasks();
    if (m_nextTaskId > 0 && m_givenTaskId == 0)
        SelectTask(m_nextTaskId);
    m_firstLoad = false;
    showPage(m_givenTaskId > 0 ? EditorPage : CalendarPage);
}

void TfrmCalendar::LoadTasks()
{
    TCalendarTaskSearch search;
    search.languageId = RegisterLanguageId();
    const QVariantMap row = currentRow();
    if (m_givenTaskId > 0) {
        search.taskId = m_givenTaskId;
    } else if (m_history) {
        search.historyOrigTaskId = row.value(QStringLiteral("ORIG_TASK_ID")).toInt();
        const QCheckBox *prev = pctrlTask->currentIndex() == ListPage ? chk_prev_task : chk_prevtask;
        if (prev->isChecked())
            search.withPredecessorOf = row.value(QStringLiteral("PREV_TASK")).toInt();
    } else {
        search.administrators = TcalCheckedIds(dbc_administrator);
        if (search.administrators.isEmpty()) {
            AppMessageDlg(GetLangText(2102687, QStringLiteral("Ügyintéző megadása kötelező !")), mtWarning, mbOK);
            return;
        }
        search.statuses = TcalCheckedIds(dbc_status);
        search.customerId = m_customerId;
        search.customerName = m_customerId > 0 ? QString() : ePartner->text();
        search.subject = eSubject->text();
    }
    TCalendarParams params;
    const QString sql = BuildCalendarTaskQuery(search, params);
    QList<QVariantMap> rows;
    try {
        rows = RegisterQueryRows(sql, params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        m_tasks = rows;
        fillList();
        fillScheduler();
    }
    if (m_tasks.isEmpty() && !m_firstLoad)
        AppMessageDlg(GetLangText(1002276, QStringLiteral("No Data Found !")), mtInformation, mbOK);
    if (rowOf(m_currentTaskId) < 0)
        m_currentTaskId = m_tasks.isEmpty() ? 0 : m_tasks.first().value(QStringLiteral("TASK_ID")).toInt();
    selectionStep(false);
}

void TfrmCalendar::fillList()
{
    cxGridTask->setRowCount(static_cast<int>(m_tasks.size()));
    for (int r = 0; r < m_tasks.size(); ++r) {
        const QVariantMap &row = m_tasks.at(r);
        for (int c = 0; c < static_cast<int>(std::size(kTcalColumns)); ++c) {
            const QString field = QString::fromLatin1(kTcalColumns[c].field);
            const QVariant value = row.value(field);
            const bool isDate = field.endsWith(QLatin1String("_DATE")) || field.endsWith(QLatin1String("_TIME"));
            cxGridTask->setItem(r, c, new QTableWidgetItem(isDate ? TcalDateTimeText(value) : value.toString()));
        }
    }
}

void TfrmCalendar::fillScheduler()
{
    cxCal->BeginUpdate();
    cxCal->ClearEvents();
    cxCal->ClearResources();
    QList<int> resourceIds;
    const QList<int> ticked = TcalCheckedIds(dbc_administrator);
    if (ticked.isEmpty() || m_history || m_givenTaskId > 0) {
        for (const QVariantMap &row : std::as_const(m_tasks)) {
            const int admin = row.value(QStringLiteral("ADMINISTRATOR")).toInt();
            if (!resourceIds.contains(admin)) {
                resourceIds << admin;
                cxCal->AddResource(admin, row.value(QStringLiteral("ADMIN_NAME")).toString());
            }
        }
    } else {
        for (int i = 0; i < dbc_administrator->count(); ++i)
            if (dbc_administrator->item(i)->checkState() == Qt::Checked)
                cxCal->AddResource(dbc_administrator->item(i)->data(Qt::UserRole).toInt(), dbc_administrator->item(i)->text());
    }
    m_nextTaskId = 0;
    QDateTime nextStart;
    const QDateTime todayStart(qiro::ClockNow().date(), QTime(0, 0));
    for (const QVariantMap &row : std::as_const(m_tasks)) {
        TZcxSchedulerEvent e;
        e.Start = row.value(QStringLiteral("START_TIME")).toDateTime();
        e.Finish = row.value(QStringLiteral("END_TIME")).toDateTime();
        e.State = row.value(QStringLiteral("TASK_PRIORITY")).toInt();
        const int status = row.value(QStringLiteral("TASK_STATUS_ID")).toInt();
        e.LabelColor = qiro::ColorFromBGR(status == 1 ? kTcalPlanColor : status == 2 ? kTcalFactColor : kTcalDeletedColor);
        const QString customer = row.value(QStringLiteral("CUS_NAME")).toString();
        const QString subject = row.value(QStringLiteral("SUBJECT")).toString();
        e.Caption = customer.isEmpty() ? subject : subject.isEmpty() ? customer : customer + QStringLiteral(" - ") + subject;
        const QString dossier = row.value(QStringLiteral("TASK_FILE")).toString();
        if (!row.value(QStringLiteral("TASK_FILE_GUID")).toString().isEmpty())
            e.Caption += QStringLiteral(" (") + dossier + QLatin1Char(')');
        e.ResourceID = row.value(QStringLiteral("ADMINISTRATOR")).toInt();
        e.SetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId), row.value(QStringLiteral("TASK_ID")).toInt());
        e.SetCustomFieldValueByName(QStringLiteral("ORIG_TASK_ID"), row.value(QStringLiteral("ORIG_TASK_ID")).toInt());
        e.SetCustomFieldValueByName(QStringLiteral("TASK_PRIORITY"), e.State);
        e.SetCustomFieldValueByName(QStringLiteral("STATUS"), status);
        cxCal->AddEvent(e);
        if (e.Start > todayStart && (!nextStart.isValid() || e.Start < nextStart)) {
            nextStart = e.Start;
            m_nextTaskId = row.value(QStringLiteral("TASK_ID")).toInt();
        }
    }
    cxCal->EndUpdate();
}

int TfrmCalendar::rowOf(int taskId) const
{
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks.at(i).value(QStringLiteral("TASK_ID")).toInt() == taskId)
            return i;
    return -1;
}

QVariantMap TfrmCalendar::currentRow() const
{
    const int r = rowOf(m_currentTaskId);
    return r < 0 ? QVariantMap() : m_tasks.at(r);
}

void TfrmCalendar::SelectTask(int taskId)
{
    m_currentTaskId = taskId;
    selectionStep(false);
}

// The current task's row decides which buttons work; its event is selected.
void TfrmCalendar::selectionStep(bool fromScheduler)
{
    if (m_loading)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    m_prevSelectedTaskId = m_currentTaskId;
    const int r = rowOf(m_currentTaskId);
    if (r >= 0 && cxGridTask->currentRow() != r)
        cxGridTask->setCurrentCell(r, 0);
    const QVariantMap row = r < 0 ? QVariantMap() : m_tasks.at(r);
    if (!m_newMode && !m_modifyMode) {
        if (r >= 0)
            readIntoEditor(row);
        else
            clearEditor();
    }
    if (!fromScheduler) {
        const int ev = r < 0 ? -1 : cxCal->FindEvent(QString::fromLatin1(kTcalTaskId), m_currentTaskId);
        if (ev >= 0 && m_viewKind == 0) {
            const QDate date = cxCal->Event(ev).Start.date();
            const std::vector<QDate> shown = cxCal->VisibleDays();
            if (std::find(shown.begin(), shown.end(), date) == shown.end()) {
                m_currentDate = date;
                cxCal->GoToDate(date, TZcxViewMode::Day);
                cxNav->Select(date);
                l_nameday->setText(NamedaysOfDate(QStringLiteral(","), date));
            }
            cxCal->ScrollToTime(cxCal->Event(ev).Start.time().addSecs(-3600));
        }
        cxCal->SelectEvent(ev);
    }
    updateGates();
}

void TfrmCalendar::updateGates()
{
    const QVariantMap row = currentRow();
    const bool editing = m_newMode || m_modifyMode;
    const bool hasTask = !row.isEmpty();
    const bool modify = m_editAllowed && !m_history && hasTask && !editing &&
                        row.value(QStringLiteral("TASK_STATUS_ID")).toInt() == 1 &&
                        (row.value(QStringLiteral("MANDATOR")).toInt() == m_userId ||
                         row.value(QStringLiteral("ADMINISTRATOR")).toInt() == m_userId);
    const bool eventSelected = cxCal->SelectedEvent() >= 0;
    for (TZButton *b : {btn_task_modify, btnModify, btnModifyRecord, b_taskdel, btn_taskdel, b_taskclose, btn_taskclose,
                        btn_close_new_c, btn_close_new})
        b->setEnabled(modify);
    bTaskInsert->setEnabled(m_editAllowed && !editing && !m_history);
    btnNew->setEnabled(m_editAllowed && !editing && !m_history);
    for (TZButton *b : {bTaskData, btnShow})
        b->setEnabled(hasTask && !editing);
    bHistory->setEnabled((hasTask && eventSelected && !editing) || m_history);
    btn_history->setEnabled((hasTask && !editing) || m_history);
    ZBitBtn2->setEnabled(hasTask && !editing && !m_history);
    btnCopy->setEnabled(hasTask && !editing && !m_history);
    btnSave->setEnabled(editing);
    btnCancel->setEnabled(editing || m_givenTaskId > 0);
    btn_close_task->setEnabled(m_modifyMode);
    pnlEdit->setEnabled(editing);
    mNotes->setReadOnly(!editing);
    bSearch->setEnabled(!editing);
    const bool criteria = !editing && !m_history && !m_picking;
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_administrator, dbc_status, ePartner, eSubject})
        w->setEnabled(criteria);
    cxCal->AllowMove = cxCal->AllowResize = !m_history;
    const QString historyText = m_history ? GetLangText(3000086, QStringLiteral("Vissza a kereséshez"))
                                          : GetLangText(1002017, QStringLiteral("Történet"));
    bHistory->setText(historyText);
    btn_history->setText(historyText);
}

// --- Editor -----------------------------------------------------------------------------------

void TfrmCalendar::readIntoEditor(const QVariantMap &row)
{
    TcalSelectId(ceTaskType_data, row.value(QStringLiteral("TASK_TYPE_ID")).toInt(),
                 row.value(QStringLiteral("TASK_TYPE_DESC")).toString());
    eSubject_data->setText(row.value(QStringLiteral("SUBJECT")).toString());
    TcalSelectId(ce_administrator, row.value(QStringLiteral("ADMINISTRATOR")).toInt(),
                 row.value(QStringLiteral("ADMIN_NAME")).toString());
    m_mandatorId = row.value(QStringLiteral("MANDATOR")).toInt();
    ceMandator_data->setText(row.value(QStringLiteral("MANDATOR_NAME")).toString());
    e_username->setText(row.value(QStringLiteral("USER_NAME")).toString());
    lcbDataStatus->setText(row.value(QStringLiteral("TASK_STATUS_DESC")).toString());
    lcbDataStatus->setProperty("statusId", row.value(QStringLiteral("TASK_STATUS_ID")).toInt());
    eDataGeneralRegDate->setText(TcalDateTimeText(row.value(QStringLiteral("REGISTRATION_DATE"))));
    eDataGeneralLastmodDate->setText(TcalDateTimeText(row.value(QStringLiteral("LASTMOD_DATE"))));
    TcalSelectId(dbc_priority_data, row.value(QStringLiteral("TASK_PRIORITY")).toInt());
    deWorkBegin->setDateTime(row.value(QStringLiteral("START_TIME")).toDateTime());
    deWorkEnd->setDateTime(row.value(QStringLiteral("END_TIME")).toDateTime());
    chk_alarm->setChecked(!row.value(QStringLiteral("ALARM")).toString().isEmpty());
    e_time->setValue(row.value(QStringLiteral("ALARM_DELAY")).toInt());
    m_editCustomerId = row.value(QStringLiteral("LINK_CUSTOMER")).toInt();
    cePartner_data->setText(row.value(QStringLiteral("CUS_NAME")).toString());
    e_whymodified->setText(row.value(QStringLiteral("WHY_MODIFIED")).toString());
    m_predecessorId = row.value(QStringLiteral("PREV_TASK")).toInt();
    e_prev_task->setText(row.value(QStringLiteral("PREV_TASK_SUBJECT")).toString());
    const QByteArray notes = row.value(QStringLiteral("NOTES")).toString().toLatin1();
    if (notes.trimmed().startsWith("{\\rtf"))
        qiro::report::ReadRtfIntoDocument(notes, *mNotes->document());
    else
        mNotes->setPlainText(row.value(QStringLiteral("NOTES")).toString());
}

void TfrmCalendar::clearEditor()
{
    ceTaskType_data->setCurrentIndex(0);
    eSubject_data->clear();
    TcalSelectId(ce_administrator, m_userId, m_userName);
    m_mandatorId = m_userId;
    ceMandator_data->setText(m_userName);
    e_username->setText(m_userName);
    lcbDataStatus->setText(dbc_status->count() > 0 ? dbc_status->item(0)->text() : QString());
    lcbDataStatus->setProperty("statusId", 1);
    eDataGeneralRegDate->clear();
    eDataGeneralLastmodDate->clear();
    TcalSelectId(dbc_priority_data, 1);
    deWorkBegin->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    deWorkEnd->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    chk_alarm->setChecked(false);
    e_time->setValue(0);
    m_editCustomerId = 0;
    cePartner_data->clear();
    e_whymodified->clear();
    m_predecessorId = 0;
    e_prev_task->clear();
    mNotes->clear();
}

void TfrmCalendar::setEditing(bool on)
{
    pnlEdit->setEnabled(on);
    mNotes->setReadOnly(!on);
}

QByteArray TfrmCalendar::NotesRtf() const
{
    if (mNotes->document()->isEmpty())
        return {};
    return qiro::report::WriteRtfFromDocument(*mNotes->document());
}

void TfrmCalendar::bTaskInsertClick()
{
    if (!bTaskInsert->isEnabled())
        return;
    const int ev = cxCal->SelectedEvent();
    m_currentTaskId = ev >= 0 ? cxCal->Event(ev).GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt() : 0;
    m_returnPage = CalendarPage;
    btnNewClick();
    if (cxCal->SelectionStart().isValid()) {
        deWorkBegin->setDateTime(cxCal->SelectionStart());
        deWorkEnd->setDateTime(cxCal->SelectionFinish());
    }
    if (cxCal->SelectionResource() > 0)
        TcalSelectId(ce_administrator, cxCal->SelectionResource());
    if (m_customerId > 0) {
        m_editCustomerId = m_customerId;
        cePartner_data->setText(ePartner->text());
    }
}

void TfrmCalendar::StartCallbackTask(int taskTypeId, const QString &taskTypeName, const QString &subject,
                                     int customerId, const QString &customerName, const QDateTime &start)
{
    btnNewClick();
    m_returnPage = -1;
    TcalSelectId(ceTaskType_data, taskTypeId, taskTypeName);
    eSubject_data->setText(subject);
    m_editCustomerId = customerId;
    cePartner_data->setText(customerName);
    deWorkBegin->setDateTime(start);
    deWorkEnd->setDateTime(start.addSecs(15 * 60));
}

void TfrmCalendar::btnNewClick()
{
    if (m_newMode || m_modifyMode)
        return;
    if (sender() == btnNew)
        m_returnPage = ListPage;
    m_prevSelectedTaskId = m_currentTaskId;
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    m_followUp = false;
    clearEditor();
    updateGates();
    showPage(EditorPage);
    ceTaskType_data->setFocus();
}

void TfrmCalendar::btnModifyClick()
{
    if (m_newMode || m_modifyMode || m_currentTaskId <= 0)
        return;
    const QVariantMap row = currentRow();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecord(QStringLiteral("task"), m_currentTaskId, row.value(QStringLiteral("SUBJECT")).toString(),
                               GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    m_lockedTaskId = m_currentTaskId;
    m_modifyMode = true;
    m_startBefore = deWorkBegin->dateTime();
    m_endBefore = deWorkEnd->dateTime();
    m_reason.clear();
    e_whymodified->clear();
    updateGates();
    showPage(EditorPage);
    eSubject_data->setFocus();
}

void TfrmCalendar::bTaskDataClick()
{
    if (m_currentTaskId > 0)
        showPage(EditorPage);
}

void TfrmCalendar::btnSaveClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    auto refuse = [](int textId, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        focus->setFocus();
    };
    const QDateTime start = deWorkBegin->dateTime(), end = deWorkEnd->dateTime();
    if (m_modifyMode && (start != m_startBefore || end != m_endBefore) && e_whymodified->text().trimmed().isEmpty())
        return refuse(2102613, "Adja meg a módosítás okát!", e_whymodified);
    if (eSubject_data->text().trimmed().isEmpty())
        return refuse(2100056, "Kötelező mező!", eSubject_data);
    if (ceTaskType_data->currentData().toInt() <= 0)
        return refuse(2100056, "Kötelező mező!", ceTaskType_data);
    if (ce_administrator->currentData().toInt() <= 0)
        return refuse(2100056, "Kötelező mező!", ce_administrator);
    if (!start.isValid() || !end.isValid())
        return refuse(3000073, "A kezdés és a befejezés megadása kötelező!", start.isValid() ? deWorkEnd : deWorkBegin);
    if (end < start)
        return refuse(1100150, "A záró dátum nem lehet korábbi a kezdő dátumnál!", deWorkEnd);
    const QByteArray notes = NotesRtf();
    if (!mNotes->toPlainText().isEmpty() && !TaskNotesFit(notes))
        return refuse(1012139, "A megjegyzés túl hosszú!", mNotes);

    auto orNull = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pTASK_FILE_GUID"), QString()},
        {QStringLiteral("pMANDATOR"), m_mandatorId},
        {QStringLiteral("pADMINISTRATOR"), ce_administrator->currentData().toInt()},
        {QStringLiteral("pSUBJECT"), eSubject_data->text()},
        {QStringLiteral("pTASK_TYPE_ID"), ceTaskType_data->currentData().toInt()},
        {QStringLiteral("pTASK_STATUS_ID"), m_newMode ? 1 : lcbDataStatus->property("statusId").toInt()},
        {QStringLiteral("pNOTES"), notes.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(notes))},
        {QStringLiteral("pTASK_PRIORITY"), dbc_priority_data->currentData().toInt() > 0 ? dbc_priority_data->currentData().toInt() : 1},
        {QStringLiteral("pSTART_TIME"), start},
        {QStringLiteral("pEND_TIME"), end},
        {QStringLiteral("pALARM_TIME"), e_time->value()},
        {QStringLiteral("pALARM"), chk_alarm->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pLINK_CUSTOMER"), orNull(m_editCustomerId)},
        {QStringLiteral("pPREV_TASK"), orNull(m_predecessorId)},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
    };
    if (m_modifyMode) {
        params.prepend({QStringLiteral("pTASK_ID"), m_currentTaskId});
        params.append({QStringLiteral("pwhy_modified"), e_whymodified->text()});
    }
    int savedId = 0;
    try {
        const QVariantMap out = RunRegisterProc(m_newMode ? QStringLiteral("INSERT_TASK") : QStringLiteral("UPDATE_TASK"),
                                                params, {QStringLiteral("pTASK_ID")});
        savedId = out.value(QStringLiteral("pTASK_ID")).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    m_currentTaskId = savedId;
    m_prevSelectedTaskId = 0;
    const int returnPage = m_returnPage;
    endEdit();
    if (returnPage == -1) {
        accept();
        return;
    }
    if (m_givenTaskId > 0) {
        reject();
        return;
    }
    LoadTasks();
    SelectTask(savedId);
}

void TfrmCalendar::endEdit()
{
    if (m_lockedTaskId > 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("TASK"), m_lockedTaskId);
        m_lockedTaskId = 0;
    }
    m_newMode = m_modifyMode = false;
    const bool followUp = m_followUp;
    m_followUp = false;
    Q_UNUSED(followUp);
    updateGates();
    if (m_returnPage != -1)
        showPage(m_returnPage == CalendarPage ? CalendarPage : m_returnPage == ListPage ? ListPage : EditorPage);
}

bool TfrmCalendar::btnCancelClick()
{
    if (m_newMode || m_modifyMode) {
        if (AppMessageDlg(GetLangText(2200106, QStringLiteral("Elveti a módosításokat?")), mtConfirmation,
                          mbYes | mbNo, mbNo) != mrYes)
            return false;
        const bool followUp = m_followUp;
        const int back = m_prevSelectedTaskId;
        const int returnPage = m_returnPage;
        endEdit();
        if (returnPage == -1) {
            reject();
            return true;
        }
        if (m_givenTaskId > 0) {
            reject();
            return true;
        }
        m_currentTaskId = back;
        selectionStep(false);
        if (followUp)
            startFollowUp();
        return true;
    }
    if (m_givenTaskId > 0)
        reject();
    return true;
}

// --- Operations ----------------------------------------------------------------------------------

QString TfrmCalendar::askReason()
{
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("reasonBox"));
    box.setWindowTitle(GetLangText(2102613, QStringLiteral("Adja meg a módosítás okát!")));
    box.setLabelText(QString());
    box.setTextValue(QString());
    if (box.exec() != QDialog::Accepted)
        return {};
    m_reason = box.textValue().trimmed().toUpper();
    return m_reason;
}

bool TfrmCalendar::closeTask()
{
    m_followUp = false;
    if (cxCal->SelectedEvent() < 0 && pctrlTask->currentIndex() == CalendarPage)
        return false;
    if (m_currentTaskId <= 0)
        return false;
    if (AppMessageDlg(GetLangText(2102662, QStringLiteral("Lezárja a feladatot?")), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return false;
    try {
        const QVariantMap out = RunRegisterProc(
            QStringLiteral("PROCESS_TASK_CLOSE"),
            {{QStringLiteral("pTASK_ID"), m_currentTaskId}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("pTASK_ID")});
        m_currentTaskId = out.value(QStringLiteral("pTASK_ID"), m_currentTaskId).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// Starts the follow-up task of the current row's type; false when there is none.
bool TfrmCalendar::startFollowUp()
{
    const QVariantMap row = currentRow().isEmpty() ? m_tasks.value(rowOf(m_prevSelectedTaskId)) : currentRow();
    QString name;
    const int next = ChooseNextTaskType(row.value(QStringLiteral("TASK_TYPE_ID")).toInt(), name);
    if (next <= 0)
        return false;
    if (m_currentTaskId > 0)
        m_prevSelectedTaskId = m_currentTaskId;
    m_predecessorId = m_prevSelectedTaskId;
    e_prev_task->setText(name);
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    deWorkBegin->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    deWorkEnd->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    e_time->setValue(0);
    chk_alarm->setChecked(false);
    TcalSelectId(ceTaskType_data, next, name);
    eDataGeneralRegDate->clear();
    eDataGeneralLastmodDate->clear();
    e_whymodified->clear();
    e_username->setText(m_userName);
    lcbDataStatus->setProperty("statusId", 1);
    m_returnPage = pctrlTask->currentIndex() == ListPage ? ListPage : pctrlTask->currentIndex() == CalendarPage ? CalendarPage : EditorPage;
    m_followUp = true;
    updateGates();
    showPage(EditorPage);
    return true;
}

void TfrmCalendar::btn_closeClick()
{
    if (!closeTask())
        return;
    if (!startFollowUp())
        LoadTasks();
}

void TfrmCalendar::btn_close_newClick()
{
    if (closeTask() && startFollowUp())
        return;
    startNewFromShown();
}

void TfrmCalendar::startNewFromShown()
{
    m_prevSelectedTaskId = m_currentTaskId;
    m_currentTaskId = 0;
    m_predecessorId = 0;
    e_prev_task->clear();
    m_newMode = true;
    m_modifyMode = false;
    lcbDataStatus->setProperty("statusId", 1);
    deWorkBegin->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    deWorkEnd->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    m_returnPage = pctrlTask->currentIndex() == ListPage ? ListPage : CalendarPage;
    updateGates();
    showPage(EditorPage);
}

void TfrmCalendar::btnCopyClick()
{
    if (m_currentTaskId <= 0 || (pctrlTask->currentIndex() == CalendarPage && cxCal->SelectedEvent() < 0))
        return;
    m_prevSelectedTaskId = m_currentTaskId;
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    lcbDataStatus->setProperty("statusId", 1);
    lcbDataStatus->setText(dbc_status->count() > 0 ? dbc_status->item(0)->text() : QString());
    m_predecessorId = 0;
    e_prev_task->clear();
    m_mandatorId = m_userId;
    ceMandator_data->setText(m_userName);
    m_returnPage = pctrlTask->currentIndex() == CalendarPage ? CalendarPage : ListPage;
    updateGates();
    showPage(EditorPage);
}

void TfrmCalendar::btn_taskdelClick()
{
    if (m_currentTaskId <= 0 || (pctrlTask->currentIndex() == CalendarPage && cxCal->SelectedEvent() < 0))
        return;
    // Only Yes deletes: Escape or closing the box keeps the task.
    if (AppMessageDlg(GetLangText(1001094, QStringLiteral("Biztosan törli?")), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    const QString reason = askReason();
    if (reason.isEmpty())
        return;
    try {
        RunRegisterProc(QStringLiteral("task_delete"),
                        {{QStringLiteral("pTASK_ID"), m_currentTaskId}, {QStringLiteral("pwhy_modified"), reason}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    m_currentTaskId = 0;
    LoadTasks();
}

void TfrmCalendar::bHistoryClick()
{
    if (m_history) {
        m_history = false;
        updateGates();
        LoadTasks();
        return;
    }
    if (currentRow().isEmpty())
        return;
    m_history = true;
    m_givenTaskId = 0;
    LoadTasks();
    updateGates();
    QDateTime first, last;
    for (const QVariantMap &row : std::as_const(m_tasks)) {
        const QDateTime s = row.value(QStringLiteral("START_TIME")).toDateTime();
        const QDateTime e = row.value(QStringLiteral("END_TIME")).toDateTime();
        if (s.isValid() && (!first.isValid() || s < first))
            first = s;
        if (e.isValid() && (!last.isValid() || e > last))
            last = e;
    }
    if (!first.isValid())
        return;
    m_currentDate = first.date();
    const qint64 days = first.daysTo(last);
    int kind = m_viewKind;
    const QString question = GetLangText(3000112, QStringLiteral("Kívánja a nézetet módosítani, annak érdekében, hogy "
                                                                 "minden feladat állapot megjelenhessen?"));
    if (days > 7 && m_viewKind <= 2) {
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
            kind = 3;
    } else if (days > 1 && m_viewKind == 0) {
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
            kind = 2;
    }
    ApplyView(kind == 4 ? 0 : kind);
}

// --- Calendar ---------------------------------------------------------------------------------------

void TfrmCalendar::ApplyView(int kind)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    m_viewKind = kind;
    QRadioButton *buttons[] = {rbtn_dayView, rbtn_weekView, rbtn_workWeekView, rbtn_monthView};
    buttons[std::clamp(kind, 0, 3)]->setChecked(true);
    switch (kind) {
    case 1:
        cxCal->GoToDate(m_currentDate, TZcxViewMode::Week);
        l_nameday->clear();
        break;
    case 2:
        cxCal->GoToDate(m_currentDate, TZcxViewMode::WorkWeek);
        l_nameday->clear();
        break;
    case 3:
        cxCal->GoToDate(m_currentDate, TZcxViewMode::Month);
        l_nameday->clear();
        break;
    default:
        m_viewKind = 0;
        cxCal->GoToDate(m_currentDate, TZcxViewMode::Day);
        l_nameday->setText(NamedaysOfDate(QStringLiteral(","), m_currentDate));
        break;
    }
    cxNav->Select(m_currentDate);
    updateStepTexts();
}

void TfrmCalendar::updateStepTexts()
{
    switch (m_viewKind) {
    case 0:
        Step_Prev->setText(GetLangText(2102302, QStringLiteral("Előző nap")));
        Step_Next->setText(GetLangText(2102303, QStringLiteral("Következő nap")));
        break;
    case 1:
    case 2:
        Step_Prev->setText(GetLangText(2102301, QStringLiteral("Előző hét")));
        Step_Next->setText(GetLangText(2102304, QStringLiteral("Következő hét")));
        break;
    case 3:
        Step_Prev->setText(GetLangText(2102300, QStringLiteral("Előző hónap")));
        Step_Next->setText(GetLangText(2102305, QStringLiteral("Következő hónap")));
        break;
    default:
        Step_Prev->setText(QString());
        Step_Next->setText(QString());
        break;
    }
}

void TfrmCalendar::Step(int direction)
{
    if (m_viewKind == 4)
        return;
    if (m_viewKind == 3)
        m_currentDate = m_currentDate.addMonths(direction); // 31 January goes to the end of February
    else
        m_currentDate = m_currentDate.addDays(direction * (m_viewKind == 0 ? 1 : 7));
    ApplyView(m_viewKind);
}

void TfrmCalendar::onEventSelectionChanged()
{
    if (m_loading || m_picking)
        return;
    const int ev = cxCal->SelectedEvent();
    if (ev < 0) {
        updateGates();
        return;
    }
    m_currentTaskId = cxCal->Event(ev).GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt();
    selectionStep(true);
}

bool TfrmCalendar::beforeDrag(int index, bool)
{
    if (m_loading || index < 0)
        return false;
    m_dragTaskId = cxCal->Event(index).GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt();
    if (m_currentTaskId != m_dragTaskId) {
        m_currentTaskId = m_dragTaskId;
        selectionStep(true);
    }
    return btn_task_modify->isEnabled() && cxCal->Event(index).GetCustomFieldValueByName(QStringLiteral("STATUS")).toInt() == 1;
}

void TfrmCalendar::putBack(int index, const QDateTime &start, const QDateTime &finish, int resource)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    cxCal->SetEventTimes(index, start, finish, resource);
}

void TfrmCalendar::onEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource)
{
    if (m_loading)
        return;
    const TZcxSchedulerEvent e = cxCal->Event(index);
    if (!CheckTaskStartNotPast(e.Start))
        return putBack(index, oldStart, oldFinish, oldResource);
    const QString reason = askReason();
    if (reason.isEmpty())
        return putBack(index, oldStart, oldFinish, oldResource);
    const int oldId = e.GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt();
    int newId = oldId;
    try {
        const QVariantMap out = RunRegisterProc(QStringLiteral("PROCESS_TASK_TIMES"),
                                                {{QStringLiteral("pTASK_ID"), oldId},
                                                 {QStringLiteral("pSTART_TIME"), e.Start},
                                                 {QStringLiteral("pEND_TIME"), e.Finish},
                                                 {QStringLiteral("pwhy_modified"), reason},
                                                 {QStringLiteral("padministrator"), e.ResourceID},
                                                 {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                                {QStringLiteral("pTASK_ID")});
        newId = out.value(QStringLiteral("pTASK_ID"), oldId).toInt();
    } catch (const std::exception &error) {
        // The server kept the task where it was: say so and show it there again.
        ShowRegisterError(this, error);
        return putBack(index, oldStart, oldFinish, oldResource);
    }
    m_currentTaskId = newId;
    refreshTask(oldId, newId);
    const int ev = cxCal->FindEvent(QString::fromLatin1(kTcalTaskId), newId);
    QScopedValueRollback<bool> loading(m_loading, true);
    cxCal->SelectEvent(ev);
}

// The list row of the old id is read again under the new one.
void TfrmCalendar::refreshTask(int oldId, int newId)
{
    TCalendarTaskSearch search;
    search.languageId = RegisterLanguageId();
    search.taskId = newId;
    TCalendarParams params;
    QList<QVariantMap> rows;
    try {
        rows = RegisterQueryRows(BuildCalendarTaskQuery(search, params), params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (rows.isEmpty())
        return;
    const int r = rowOf(oldId);
    if (r >= 0)
        m_tasks[r] = rows.first();
    else
        m_tasks.append(rows.first());
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        fillList();
        const int ev = cxCal->FindEvent(QString::fromLatin1(kTcalTaskId), oldId);
        if (ev >= 0) {
            const QVariantMap &row = rows.first();
            cxCal->SetEventTimes(ev, row.value(QStringLiteral("START_TIME")).toDateTime(),
                                 row.value(QStringLiteral("END_TIME")).toDateTime(),
                                 row.value(QStringLiteral("ADMINISTRATOR")).toInt());
            // The event goes on under the id the server gave.
            TZcxSchedulerEvent moved = cxCal->Event(ev);
            moved.SetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId), newId);
            cxCal->RemoveEvent(ev);
            cxCal->AddEvent(moved);
        }
    }
    selectionStep(false);
}

void TfrmCalendar::sb_calClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    m_picking = true;
    ZButton4->show();
    for (TZButton *b : {bTaskInsert, btn_task_modify, bTaskData, ZBitBtn2, b_taskclose, btn_close_new_c, b_taskdel, bHistory})
        b->setEnabled(false);
    pctrlTask->blockSignals(true);
    pctrlTask->setCurrentIndex(CalendarPage);
    pctrlTask->blockSignals(false);
    m_lastPage = CalendarPage;
}

void TfrmCalendar::ZButton4Click()
{
    if (!m_picking)
        return;
    m_picking = false;
    ZButton4->hide();
    if (cxCal->SelectionStart().isValid()) {
        deWorkBegin->setDateTime(cxCal->SelectionStart());
        deWorkEnd->setDateTime(cxCal->SelectionFinish());
    }
    pctrlTask->blockSignals(true);
    pctrlTask->setCurrentIndex(EditorPage);
    pctrlTask->blockSignals(false);
    m_lastPage = EditorPage;
    updateGates();
}

void TfrmCalendar::ZButton2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("calendarPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        QPainter painter(p);
        const QRectF page = p->pageLayout().paintRectPixels(p->resolution());
        const qreal scale = p->resolution() / 96.0;
        painter.scale(scale, scale);
        cxCal->Render(&painter, QRectF(0, 0, page.width() / scale, page.height() / scale), QTime(7, 0), QTime(17, 0));
    });
    preview.exec();
}

// --- Pages ------------------------------------------------------------------------------------------

void TfrmCalendar::showPage(int page)
{
    pctrlTask->blockSignals(true);
    pctrlTask->setCurrentIndex(page);
    pctrlTask->blockSignals(false);
    m_lastPage = page;
}

void TfrmCalendar::onPageChanging(int index)
{
    if (index == m_lastPage)
        return;
    if (m_picking) {
        showPage(CalendarPage);
        return;
    }
    if (m_newMode || m_modifyMode) {
        // Leaving an edit asks the cancel question; No keeps the page.
        const int target = index;
        showPage(m_lastPage);
        if (!btnCancelClick())
            return;
        showPage(target);
        return;
    }
    if (index == EditorPage && m_currentTaskId <= 0) {
        showPage(m_lastPage);
        return;
    }
    if (m_lastPage == CalendarPage || m_lastPage == ListPage)
        m_returnPage = m_lastPage;
    m_lastPage = index;
}

void TfrmCalendar::keyPressEvent(QKeyEvent *event)
{
    const int page = pctrlTask->currentIndex();
    if (event->key() == Qt::Key_Insert && (page == CalendarPage || page == ListPage)) {
        if (page == CalendarPage)
            bTaskInsertClick();
        else
            btnNewClick();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier) &&
        (page == CalendarPage || page == ListPage)) {
        if (btn_task_modify->isEnabled()) {
            m_returnPage = page;
            btnModifyClick();
        }
        return;
    }
    TZForm::keyPressEvent(event);
}

void TfrmCalendar::closeEvent(QCloseEvent *event)
{
    if (m_newMode || m_modifyMode) {
        if (!btnCancelClick()) {
            event->ignore();
            return;
        }
    }
    TZForm::closeEvent(event);
}

// --- Entry points -------------------------------------------------------------------------------------

void ShowTaskCalendar(int id, const QString &customerName, int kind, bool editAllowed, int taskId, bool allSubordinates)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("tasks")))
        return;
    TfrmCalendar window(QApplication::activeWindow());
    window.Prepare(id, customerName, kind, editAllowed, taskId, allSubordinates);
    window.exec();
}

bool CreateCallbackTask(const QString &taskTypeName, const QString &subject, const QString &customerName,
                        const QString &, const QString &, const QString &, const QString &, int taskTypeId,
                        int customerId, int, int, int daysAhead)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("tasks")))
        return false;
    TfrmCalendar window(QApplication::activeWindow());
    window.StartCallbackTask(taskTypeId, taskTypeName, subject, customerId, customerName,
                             qiro::ClockNow().addDays(daysAhead));
    return window.exec() == QDialog::Accepted;
}
