/*
 * Runs the task calendar: one window with search criteria above four pages, namely the calendar,
 * the list, the task's data and the dossiers. A search gathers the criteria into a query whose
 * rows are kept in m_tasks; the grid and the scheduler are both filled from it, and
 * m_currentTaskId ties the selected grid row, the selected event and the editor together.
 * selectionStep carries a change of the current task to those views, and updateGates then decides
 * which buttons work. New and modify modes hold the editor until endEdit, which also frees the
 * record lock, so a reload has to come after it. m_loading is raised while code changes widgets,
 * so that their signals are not taken for the user's actions.
 */
#include "crm/taskcalendar.h"

#include "base/langtext.h"
#include "crm/crmwidgets.h"
#include "controls/requiredfield.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/dateinterval.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/nameday.h"
#include "crm/taskcalendarquery.h"
#include "crm/taskdossiers.h"
#include "crm/tasklinkhooks.h"
#include "crm/tasklist.h"
#include "crm/tasktypes.h"
#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "partners/customerselect.h"
#include "partners/partnersearchhooks.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Serves both as the column of the query and as the custom field of a scheduler event. FindEvent
// goes from a task to its event by it, and the event handlers go back from an event to its task.
const char *const kTcalTaskId = "TASK_ID";

// The list columns: caption id, default caption, field.
struct TcalColumn
{
    int textId;
    const char *caption;
    const char *field;
};
// The headers, the cells and the stored layout all walk this array in order, so a column added
// here appears in all three. The field name also decides the format: names ending in _DATE or
// _TIME are shown as date and time by fillList.
const TcalColumn kTcalColumns[] = {
    {2102569, "Feladat típus", "TASK_TYPE_DESC"}, {2100011, "Státusz", "TASK_STATUS_DESC"},
    {2100014, "Tárgy", "SUBJECT"},                {2102585, "Partner név", "CUS_NAME"},
    {2102586, "Partner tel.", "CUS_TEL"},         {1000857, "E-mail", "MAIN_EMAIL"},
    {2200185, "Akció", "ACTION_DESC"},            {2102004, "Akció kategória", "ACTION_CATEGORY_DESC"},
    {2200188, "Modell", "LINK_CARTYPEDESC"},      {2100059, "Megbízó", "MANDATOR_NAME"},
    {2100004, "Ügyintéző", "ADMIN_NAME"},         {2100012, "Felvétel", "REGISTRATION_DATE"},
    {2100013, "Módosítás", "LASTMOD_DATE"},       {2102570, "Terv kezdés", "START_TIME"},
    {2102571, "Terv befejezés", "END_TIME"},      {1003809, "Rögzítette", "USER_NAME"},
};

// The task grid's fields, column by column (the layout store keys its columns by them).
QStringList TcalGridFields()
{
    QStringList fields;
    for (const TcalColumn &c : kTcalColumns)
        fields << QString::fromLatin1(c.field);
    return fields;
}

// The key under which the constructor reads the grid's layout and done() writes it. Under another
// name the layouts already stored would no longer be found.
constexpr char kTcalGridName[] = "TASK_OLD_GRID";


// Puts an empty entry with id 0 in front, which stands for "nothing chosen". Saving turns such a 0
// into a null or a default, so real ids have to be above 0.
void TcalFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, const char *idField, const char *nameField)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const QVariantMap &row : rows)
        combo->addItem(row.value(QString::fromLatin1(nameField)).toString(), row.value(QString::fromLatin1(idField)).toInt());
}

// Selects the entry of an id. A positive id that the list lacks, such as that of a deleted
// customer type, is appended, so that saving the task does not lose it: id 7 among 1, 2 and 3
// becomes a new last entry. An id of 0 or less that is not found selects the first entry. Without
// a text the appended entry looks blank but still holds its id.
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

// Measures the RTF in bytes, not the visible characters, so formatting counts towards the limit
// and a short text with much formatting may be refused.
bool TaskNotesFit(const QByteArray &rtf)
{
    return rtf.size() <= kTaskNotesMaxRtf;
}

TfrmCalendar::TfrmCalendar(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmCalendar"));
    setWindowTitle(GetLangText(2102316, QStringLiteral("Feladat naptár")));
    resize(1200, 700);
    auto *layout = new QVBoxLayout(this);
    auto *search = new QGroupBox(this);
    search->setObjectName(QStringLiteral("pnlSearch"));
    buildSearch(search);
    layout->addWidget(search);
    pnlSearchMore = new QGroupBox(this);
    pnlSearchMore->setObjectName(QStringLiteral("pnlSearchMore"));
    buildMoreCriteria(pnlSearchMore);
    layout->addWidget(pnlSearchMore);
    // The rest of the criteria take room from the calendar: shown on demand, and
    // scrolled where a small screen leaves them less than they need.
    ScrollPageContent(pnlSearchMore);
    pnlSearchMore->hide();
    pctrlTask = new QTabWidget(this);
    pctrlTask->setObjectName(QStringLiteral("pctrlTask"));
    // The pages are made without a parent; the tab widget takes them over when they are added.
    auto *calendarPage = new QWidget;
    auto *listPage = new QWidget;
    auto *editorPage = new QWidget;
    buildCalendarPage(calendarPage);
    buildListPage(listPage);
    buildEditorPage(editorPage);
    // The tabs must stand in the order of the page constants, because CalendarPage, ListPage,
    // EditorPage and DossierPage are compared with currentIndex() throughout and passed to
    // setCurrentIndex().
    pctrlTask->addTab(calendarPage, GetLangText(2001005, QStringLiteral("Naptár ")));
    pctrlTask->addTab(listPage, GetLangText(2100002, QStringLiteral("Feladatok")));
    pctrlTask->addTab(editorPage, GetLangText(2100015, QStringLiteral("Feladat adatok")));
    pgTaskfile = new TTaskDossierPage;
    pctrlTask->addTab(pgTaskfile, GetLangText(1011110, QStringLiteral("Dosszié")));
    connect(pgTaskfile, &TTaskDossierPage::closeRequested, this, &QWidget::close);
    connect(pgTaskfile, &TTaskDossierPage::chooseEnded, this, &TfrmCalendar::onDossierChosen);
    // The task's data and the dossiers are taller than a small screen leaves under the
    // criteria: they scroll.
    ScrollPageContent(editorPage);
    ScrollPageContent(pgTaskfile);
    layout->addWidget(pctrlTask, 1);
    // Connected after the pages are in, because adding the first tab already makes it current and
    // would run the page-change rules on a half-built window.
    connect(pctrlTask, &QTabWidget::currentChanged, this, &TfrmCalendar::onPageChanging);
    m_currentDate = qiro::ClockNow().date();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        try {
            ApplyTableLayoutRows(cxGridTask, TcalGridFields(), LoadTableLayout(QString::fromLatin1(kTcalGridName)));
        } catch (const std::exception &) {
            // Without a stored layout the grid keeps its standard columns.
        }
    }
    // Comes after all pages are built: filling the check lists raises itemChanged, whose handlers
    // reach for widgets of the other pages. clearEditor follows because it needs the user's id and
    // name and the first status text, which are read here.
    loadLookups();
    clearEditor();
    setEditing(false);
    updateGates();
}

// Frees the lock of a task still in modification when the window is destroyed. endEdit sets the id
// to 0 after its own unlock, so the lock is not freed a second time.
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
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(ePartner, 1);
    bPartner = CrmButton("bPartner", 0, "...", panel);
    bPartner->setFixedWidth(28);
    partnerRow->addWidget(bPartner);
    form->addRow(GetLangText(2100058, QStringLiteral("Partner")), partnerRow);
    eSubject = new QLineEdit(panel);
    eSubject->setObjectName(QStringLiteral("eSubject"));
    form->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), eSubject);
    row->addLayout(form, 2);
    bMoreCriteria = CrmButton("bMoreCriteria", -10300, "Szűrés", panel);
    bMoreCriteria->setCheckable(true);
    row->addWidget(bMoreCriteria, 0, Qt::AlignBottom);
    connect(bMoreCriteria, &QPushButton::toggled, this, [this](bool on) { pnlSearchMore->setVisible(on); });
    bSearch = CrmButton("bSearch", 1000038, "Keres", panel);
    row->addWidget(bSearch, 0, Qt::AlignBottom);
    // In the history the button means "back to the search": bHistoryClick finds m_history set,
    // clears it and loads by the criteria.
    connect(bSearch, &QPushButton::clicked, this, [this] {
        if (m_history)
            bHistoryClick(); // leaving the history loads by the search
        else
            LoadTasks();
    });
    // Typed text is no chosen customer any more, so the id goes and LoadTasks searches by the name
    // instead. textEdited is raised by typing only, not by setText, so a chooser may write the
    // name into the edit without losing the id it has just found.
    connect(ePartner, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        m_givenTaskId = 0;
    });
    // The search's customer is chosen like the editor's: by the button, on leaving a typed
    // name, or once enough of it is typed.
    connect(bPartner, &QPushButton::clicked, this, &TfrmCalendar::chooseSearchCustomer);
    // Leaving the edit with an unresolved name opens the chooser. It stays shut when the focus
    // went to the close button, where the user wants to leave, or to the "..." button, whose own
    // click opens the chooser and would otherwise open it twice.
    connect(ePartner, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && m_customerId <= 0 && !ePartner->text().trimmed().isEmpty() && !bClose->hasFocus() &&
            !bPartner->hasFocus())
            chooseSearchCustomer();
    });
    CrmChooseAtTypedLength(ePartner, [this] { chooseSearchCustomer(); });
    // Ticking a person by hand ends the "all subordinates" state, so its box is cleared with its
    // signals blocked. Ticks set by code run under m_loading and stop at the first test, which
    // leaves that box as the code set it.
    connect(dbc_administrator, &QListWidget::itemChanged, this, [this] {
        if (m_loading)
            return;
        {
            const QSignalBlocker block(chk_alluser);
            chk_alluser->setChecked(false);
        }
        searchChanged();
    });
    connect(dbc_status, &QListWidget::itemChanged, this, &TfrmCalendar::searchChanged);
    connect(eSubject, &QLineEdit::textEdited, this, &TfrmCalendar::searchChanged);
    connect(ePartner, &QLineEdit::textEdited, this, &TfrmCalendar::searchChanged);
}

// Builds one control and one negating "Nem" box for each criterion first, and lays them out from a
// table afterwards. It runs after buildSearch, since it puts an event filter on the people list
// made there.
void TfrmCalendar::buildMoreCriteria(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    const auto notBox = [panel](const char *name) {
        auto *box = new QCheckBox(GetLangText(2102477, QStringLiteral("Nem")), panel);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto checkList = [panel](const char *name) {
        auto *list = new QListWidget(panel);
        list->setObjectName(QString::fromLatin1(name));
        list->setMaximumHeight(60);
        return list;
    };
    const auto lineEdit = [panel](const char *name) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    chk_alluser = new QCheckBox(GetLangText(2102609, QStringLiteral("Összes beosztott")), panel);
    chk_alluser->setObjectName(QStringLiteral("chk_alluser"));
    chk_not_cus = notBox("chk_not_cus");
    chk_not_status = notBox("chk_not_status");
    chk_not_subject = notBox("chk_not_subject");
    dbc_custype = checkList("dbc_custype");
    chk_not_custype = notBox("chk_not_custype");
    chk_not_mandator = notBox("chk_not_mandator");
    lcbtasktype = checkList("lcbtasktype");
    chk_not_type = notBox("chk_not_type");
    dbc_priority = checkList("dbc_priority");
    chk_not_priority = notBox("chk_not_priority");
    e_task_file = lineEdit("e_task_file");
    chk_not_taskfile = notBox("chk_not_taskfile");
    auto *taskFileBox = new QWidget(panel);
    auto *taskFileRow = new QHBoxLayout(taskFileBox);
    taskFileRow->setContentsMargins(0, 0, 0, 0);
    b_task_file = CrmButton("b_task_file", 0, "...", taskFileBox);
    b_task_file->setFixedWidth(28);
    taskFileRow->addWidget(e_task_file, 1);
    taskFileRow->addWidget(b_task_file);
    connect(b_task_file, &QPushButton::clicked, this, &TfrmCalendar::e_task_fileButtonClick);
    // The link edits count once chosen; typing drops the choice.
    using qiro::crm::TaskLinkRow;
    using qiro::crm::TTaskLinkKind;
    // The pickers get functions rather than values: the chosen customer and the loading state are
    // asked for when a picker needs them, not when the panel is built. The focus test keeps a
    // picker from opening when the user is on the way to the close button.
    const qiro::crm::TTaskLinkPanel links{[this] { return m_customerId; },
                                          [this] { return m_loading || bClose->hasFocus(); },
                                          [this] { searchChanged(); }};
    QWidget *newCarBox = TaskLinkRow(panel, ce_newcar, b_newcar, "ce_newcar", "b_newcar", 40, TTaskLinkKind::NewCar, links);
    QWidget *usedCarBox =
        TaskLinkRow(panel, ce_usedcar, b_usedcar, "ce_usedcar", "b_usedcar", 40, TTaskLinkKind::UsedCar, links);
    QWidget *carBox = TaskLinkRow(panel, ce_car, b_car, "ce_car", "b_car", 20, TTaskLinkKind::Car, links);
    QWidget *typeBox = TaskLinkRow(panel, TType, b_type, "TType", "b_type", 0, TTaskLinkKind::NcarType, links);
    QWidget *designBox = TaskLinkRow(panel, TDesign, b_design, "TDesign", "b_design", 0, TTaskLinkKind::NcarDesign, links);
    QWidget *actionBox = TaskLinkRow(panel, ceAction, b_action, "ceAction", "b_action", 15, TTaskLinkKind::Action, links);
    QWidget *workformBox =
        TaskLinkRow(panel, ce_workform, b_workform, "ce_workform", "b_workform", 20, TTaskLinkKind::RepairOrder, links);
    QWidget *buyOrderBox =
        TaskLinkRow(panel, ce_buyorder, b_buyorder, "ce_buyorder", "b_buyorder", 20, TTaskLinkKind::BuyerOrder, links);
    QWidget *mandatorBox =
        TaskLinkRow(panel, ceMandator, b_mandator, "ceMandator", "b_mandator", 0, TTaskLinkKind::Worker, links);
    // A make offers its models; without one there are none to tick.
    qiro::crm::TTaskLinkPanel brandLinks = links;
    // Starts as a copy of the common functions and replaces only the change step. The models are
    // reopened for the new make before the old result is dropped, so ticks on the former make's
    // models do not reach the next search.
    brandLinks.changed = [this] {
        reopenModels();
        searchChanged();
    };
    QWidget *brandBox = TaskLinkRow(panel, TBrand, b_brand, "TBrand", "b_brand", 0, TTaskLinkKind::Brand, brandLinks);
    chk_not_action = notBox("chk_not_action");
    chk_not_wkf = notBox("chk_not_wkf");
    chk_not_order = notBox("chk_not_order");
    chk_not_newcar = notBox("chk_not_newcar");
    chk_not_usedcar = notBox("chk_not_usedcar");
    chk_not_car = notBox("chk_not_car");
    chk_not_ttype = notBox("chk_not_ttype");
    chk_not_design = notBox("chk_not_design");
    chk_not_brand = notBox("chk_not_brand");
    cemodel = checkList("cemodel");
    chk_not_model = notBox("chk_not_model");
    ce_cartype_desc = lineEdit("ce_cartype_desc");
    chk_not_w_model = notBox("chk_not_w_model");
    e_link_file = lineEdit("e_link_file");
    chk_not_linkfile = notBox("chk_not_linkfile");
    const struct
    {
        int textId;
        const char *text;
        QWidget *control;
        QCheckBox *negate;
    } rows[] = {
        {1001004, "Cus type", dbc_custype, chk_not_custype},
        {2100005, "Megbízó", mandatorBox, chk_not_mandator},
        {2102553, "Feladat típus", lcbtasktype, chk_not_type},
        {2102062, "Priorítás", dbc_priority, chk_not_priority},
        {1011110, "Dosszié", taskFileBox, chk_not_taskfile},
        {1010194, "&Márka", brandBox, chk_not_brand},
        {2200187, "Modell", cemodel, chk_not_model},
        {1004065, "Beírt Modell", ce_cartype_desc, chk_not_w_model},
        {2102611, "Kapcolódó file", e_link_file, chk_not_linkfile},
        {1008002, "Új gépkocsi", newCarBox, chk_not_newcar},
        {1008290, "Használt gépkocsi", usedCarBox, chk_not_usedcar},
        {1004064, "Regist.num", carBox, chk_not_car},
        {1010193, "&Felszereltség", typeBox, chk_not_ttype},
        {1010202, "&Kivitel", designBox, chk_not_design},
        {2200186, "Akció", actionBox, chk_not_action},
        {1004187, "Munkalap szám", workformBox, chk_not_wkf},
        {1000562, "Vevői rendelés", buyOrderBox, chk_not_order},
    };
    int at = 0;
    for (const auto &r : rows) {
        const int col = (at % 3) * 3;
        const int line = at / 3;
        // The captions are shared with buttons and may hold a "&" for the shortcut letter. A label
        // without a buddy would print that sign, so it is taken out.
        grid->addWidget(new QLabel(GetLangText(r.textId, QString::fromUtf8(r.text)).remove(u'&'), panel), line, col);
        grid->addWidget(r.control, line, col + 1);
        grid->addWidget(r.negate, line, col + 2);
        ++at;
    }
    int line = (at + 2) / 3;
    // The order registration, last change, start, end is a contract. The same index picks the
    // bounds in LoadTasks and the saved fields 30 to 33 in a criteria set, so a change of order
    // here would shift saved sets and searches alike.
    const struct
    {
        int textId;
        const char *text;
        const char *from, *to, *button;
    } dates[] = {{2100020, "Felvétel", "deRegDateFrom", "deRegDateTo", "rb_regdate"},
                 {2100021, "Utolsó módosítás", "deLastModifyDateFrom", "deLastModifyDateTo", "rb_lastclosedate"},
                 {2100023, "Kezdés", "deWorkBeginPlanFrom", "deWorkBeginPlanTo", "rb_workbeginplan"},
                 {2100024, "Befejezés", "deWorkEndPlanFrom", "deWorkEndPlanTo", "rb_workendplan"}};
    for (int i = 0; i < 4; ++i) {
        auto *rowBox = new QHBoxLayout;
        auto *label = new QLabel(GetLangText(dates[i].textId, QString::fromUtf8(dates[i].text)), panel);
        deDateFrom[i] = new TZDateEdit(panel);
        deDateFrom[i]->setObjectName(QString::fromLatin1(dates[i].from));
        deDateTo[i] = new TZDateEdit(panel);
        deDateTo[i]->setObjectName(QString::fromLatin1(dates[i].to));
        rbDate[i] = CrmButton(dates[i].button, 0, "&---", panel);
        rowBox->addWidget(label);
        rowBox->addWidget(deDateFrom[i]);
        rowBox->addWidget(deDateTo[i]);
        rowBox->addWidget(rbDate[i]);
        // Two intervals share a line: indexes 0 and 1 go to the first one, 2 and 3 to the next, at
        // columns 0 and 4 with four cells each.
        grid->addLayout(rowBox, line + i / 2, (i % 2) * 4, 1, 4);
        for (TZDateEdit *edit : {deDateFrom[i], deDateTo[i]})
            connect(edit, &QLineEdit::textEdited, this, [this, i] {
                m_presets[i] = -1; // a typed date is no preset
                searchChanged();
            });
        // The dialog writes the dates into the two edits and hands back the preset. When it is
        // refused, the remembered preset stays. The label is captured as a pointer, which holds
        // because it belongs to the same panel as the button.
        connect(rbDate[i], &QPushButton::clicked, this, [this, i, label] {
            int preset = m_presets[i];
            if (ShowDateIntervalDialog(label->text(), deDateFrom[i], deDateTo[i], preset, false, false)) {
                m_presets[i] = preset;
                searchChanged();
            }
        });
    }
    // Steps over the two lines the four intervals took, from 6 to 8.
    line += 2;
    auto *buttons = new QHBoxLayout;
    b_criteria_delete = CrmButton("b_criteria_delete", 2102015, "Feltételek törlése", panel);
    b_criteria_save = CrmButton("b_criteria_save", 2102014, "Feltételek mentése", panel);
    b_criteria_save->setEnabled(false);
    b_criteria = CrmButton("b_criteria", 1002286, "Feltételek...", panel);
    buttons->addWidget(chk_alluser);
    buttons->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(b_criteria_delete), static_cast<QWidget *>(b_criteria_save),
                       static_cast<QWidget *>(b_criteria)})
        buttons->addWidget(w);
    grid->addLayout(buttons, line, 0, 1, 9);
    // The "Nem" boxes of the first row's criteria sit in this panel's first line too.
    auto *firstNots = new QHBoxLayout;
    firstNots->addWidget(new QLabel(GetLangText(2100058, QStringLiteral("Partner")), panel));
    firstNots->addWidget(chk_not_cus);
    firstNots->addWidget(new QLabel(GetLangText(2100017, QStringLiteral("Státusz")), panel));
    firstNots->addWidget(chk_not_status);
    firstNots->addWidget(new QLabel(GetLangText(2100016, QStringLiteral("Tárgy")), panel));
    firstNots->addWidget(chk_not_subject);
    firstNots->addStretch(1);
    grid->addLayout(firstNots, line + 1, 0, 1, 9);

    // itemChanged is raised for ticks set by code as well. Code that changes several items raises
    // m_loading first and calls searchChanged once at its end.
    for (QListWidget *list : {dbc_custype, lcbtasktype, dbc_priority, cemodel})
        connect(list, &QListWidget::itemChanged, this, &TfrmCalendar::searchChanged);
    for (QLineEdit *edit : {e_task_file, ce_cartype_desc, e_link_file})
        connect(edit, &QLineEdit::textEdited, this, &TfrmCalendar::searchChanged);
    // clicked is raised by the user's click and not by setChecked, so code may set these boxes
    // without starting a change of the search.
    for (QCheckBox *box : {chk_not_cus, chk_not_custype, chk_not_mandator, chk_not_status, chk_not_type,
                           chk_not_subject, chk_not_priority, chk_not_taskfile, chk_not_brand, chk_not_model,
                           chk_not_w_model, chk_not_linkfile, chk_not_newcar, chk_not_usedcar, chk_not_car,
                           chk_not_ttype, chk_not_design, chk_not_action, chk_not_wkf, chk_not_order})
        connect(box, &QCheckBox::clicked, this, &TfrmCalendar::searchChanged);
    connect(chk_alluser, &QCheckBox::clicked, this, &TfrmCalendar::chk_alluserClick);
    dbc_administrator->installEventFilter(this);
    connect(b_criteria_delete, &QPushButton::clicked, this, &TfrmCalendar::b_criteria_deleteClick);
    connect(b_criteria_save, &QPushButton::clicked, this, &TfrmCalendar::b_criteria_saveClick);
    connect(b_criteria, &QPushButton::clicked, this, &TfrmCalendar::b_criteriaClick);
}

// The common end of a change to the criteria. The shown result no longer fits them, so the list
// and the calendar are emptied, the search button becomes ready, and saving the set is held back
// until LoadTasks has run with these criteria. A task given by the caller stops ruling the search.
void TfrmCalendar::searchChanged()
{
    if (m_loading)
        return;
    m_givenTaskId = 0;
    m_searchChanged = true;
    bSearch->setEnabled(true);
    bSearch->setDefault(true);
    b_criteria_save->setEnabled(false);
    // The list and the calendar wait for the search.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_tasks.clear();
    fillList();
    fillScheduler();
}

// The empty list means that no model is ticked. Without a chosen make the id is 0 and the list has
// no models to offer.
void TfrmCalendar::reopenModels()
{
    qiro::crm::ReopenTaskModels(cemodel, qiro::crm::TaskLinkId(TBrand), {});
}

// Ticked, the box selects everybody in the list; cleared, it goes back to the logged-in user
// alone. The inner block keeps m_loading up, so the ticks do not run searchChanged one by one; it
// runs once after the block, where the flag is down again.
void TfrmCalendar::chk_alluserClick()
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (int i = 0; i < dbc_administrator->count(); ++i) {
            QListWidgetItem *item = dbc_administrator->item(i);
            const bool on = chk_alluser->isChecked() || item->data(Qt::UserRole).toInt() == m_userId;
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    searchChanged();
}

// Returns the criteria to their starting state: the logged-in user as the person, status 1 ticked,
// the texts, links and dates empty. The work is done under m_loading, and searchChanged is called
// after the block because it returns at once while the flag is up.
void TfrmCalendar::b_criteria_deleteClick()
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (int i = 0; i < dbc_administrator->count(); ++i)
            dbc_administrator->item(i)->setCheckState(
                dbc_administrator->item(i)->data(Qt::UserRole).toInt() == m_userId ? Qt::Checked : Qt::Unchecked);
        chk_alluser->setChecked(false);
        for (QListWidget *list : {dbc_custype, lcbtasktype, dbc_priority})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
        for (int i = 0; i < dbc_status->count(); ++i)
            dbc_status->item(i)->setCheckState(dbc_status->item(i)->data(Qt::UserRole).toInt() == 1 ? Qt::Checked
                                                                                                     : Qt::Unchecked);
        m_customerId = 0;
        m_mandatorId = 0;
        for (QLineEdit *edit : {ePartner, eSubject, e_task_file, ce_cartype_desc, e_link_file, ce_newcar, ce_usedcar,
                                ce_car, TType, TDesign, ceAction, ce_workform, ce_buyorder, ceMandator, TBrand})
            edit->clear();
        // The record a picker keeps beside its text has to be dropped separately, since clearing
        // an edit from code raises no textEdited. A record left behind could still count in the
        // next search.
        for (QLineEdit *edit : {ce_newcar, ce_usedcar, ce_car, TType, TDesign, ceAction, ce_workform, ce_buyorder,
                                ceMandator, TBrand})
            qiro::crm::SetTaskLinkValue(edit, QVariant());
        // Has to follow the clearing of the make, because it takes the make from the edit. With
        // none left the model list empties.
        reopenModels();
        for (int i = 0; i < 4; ++i) {
            m_presets[i] = -1;
            deDateFrom[i]->clear();
            deDateTo[i]->clear();
        }
    }
    searchChanged();
}

// Writes the criteria into a numbered form. The numbers are the contract with applyCriteriaSet,
// which reads the same ones back, so a number in use must not be given another meaning: sets
// already saved would be read wrongly.
void TfrmCalendar::b_criteria_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kTaskCalendarCriteriaFormId, QString());
    // The name is kept only with a chosen customer. A name merely typed is stored as an empty text
    // with the id as it stands.
    form.add_str(10, m_customerId > 0 ? ePartner->text() : QString());
    form.add_int(11, m_customerId);
    form.add_str(20, qiro::crm::TaskLinkText(ceMandator));
    form.add_int(21, qiro::crm::TaskLinkId(ceMandator));
    // The presets are stored, not the dates, so a set saved for a relative interval gives fresh
    // dates each time it is loaded. A typed date has preset -1 and does not come back.
    for (int i = 0; i < 4; ++i)
        form.add_int(30 + i, m_presets[i]);
    form.add_str(40, eSubject->text());
    form.add_str(50, e_task_file->text());
    form.add_str(60, ce_newcar->text());
    form.add_str(80, ce_usedcar->text());
    form.add_str(90, ce_car->text());
    form.add_str(140, TType->text());
    form.add_str(150, TDesign->text());
    // The action and the orders keep their record with the text.
    const std::pair<int, QLineEdit *> records[] = {{70, ceAction}, {100, ce_workform}, {110, ce_buyorder}};
    // The text goes under the field number and the record's id under the next one: the action
    // takes 70 for its text and 71 for its id.
    for (const auto &[field, edit] : records) {
        form.add_str(field, edit->text());
        form.add_int(field + 1, qiro::crm::TaskLinkValue(edit).toInt());
    }
    form.add_str(120, qiro::crm::TaskLinkText(TBrand));
    form.add_int(121, qiro::crm::TaskLinkId(TBrand));
    // Field 130 is added once for each ticked model, by name, so it may occur several times or not
    // at all. The reader collects the values as a list and ticks the models whose names it finds
    // there.
    for (int i = 0; i < cemodel->count(); ++i)
        if (cemodel->item(i)->checkState() == Qt::Checked)
            form.add_str(130, cemodel->item(i)->text());
    form.add_str(160, ce_cartype_desc->text());
    form.add_str(165, e_link_file->text());
    const std::pair<int, QListWidget *> lists[] = {
        {170, dbc_administrator}, {180, dbc_custype}, {190, dbc_status}, {191, lcbtasktype}, {200, dbc_priority}};
    // Here too a field repeats, once for each ticked id: three ticked people give three values
    // under 170.
    for (const auto &[field, list] : lists)
        for (const int id : CrmCheckedIds(list))
            form.add_int(field, id);
    // Stored one higher, so that 0 is left for a range of days: the day view (0) is saved as 1,
    // the month view (3) as 4, and the range (4) as 0.
    form.add_int(210, m_viewKind >= 0 && m_viewKind <= 3 ? m_viewKind + 1 : 0);
    form.add_table_layout(600, cxGridTask, TcalGridFields());
    form.exec();
}

void TfrmCalendar::b_criteriaClick()
{
    // The form is needed after it has closed, because the chosen set is read out of it; hence one
    // object for both steps.
    Tsscload_frm form(this);
    form.Set_formid(kTaskCalendarCriteriaFormId);
    if (form.exec() == QDialog::Accepted)
        applyCriteriaSet(&form);
}

// Loads the user's default set without showing the form. When there is no data module, no default
// set, or the set cannot be opened, the criteria stay as they are; a server error is shown and the
// calendar opens all the same.
void TfrmCalendar::applyDefaultSet()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    QString guid, name;
    try {
        if (!crm || !crm->GetDefaultSearchCriteria(kTaskCalendarCriteriaFormId, guid, name))
            return;
        Tsscload_frm form(this);
        form.Set_formid(kTaskCalendarCriteriaFormId);
        if (form.open_ssc(guid))
            applyCriteriaSet(&form);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Puts a saved set into the criteria by the field numbers of b_criteria_saveClick. The widgets are
// changed under m_loading, and the one searchChanged at the end then empties the old result. It
// does not load: the caller or the user starts the search.
void TfrmCalendar::applyCriteriaSet(Tsscload_frm *form)
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        const auto keys = [form](int field) {
            QStringList values;
            form->load_strings(field, QChar(), nullptr, nullptr, values);
            return values;
        };
        ePartner->setText(form->get_str(10));
        // A field missing from the set gives -1, which is brought to 0, the value for "no
        // customer" used everywhere else.
        m_customerId = form->get_int(11, -1);
        if (m_customerId < 0)
            m_customerId = 0;
        qiro::crm::SetTaskLinkId(ceMandator, form->get_int(21, 0), form->get_str(20));
        for (int i = 0; i < 4; ++i) {
            m_presets[i] = form->get_int(30 + i, -1);
            ApplyDateIntervalPreset(deDateFrom[i], deDateTo[i], m_presets[i] < 0 ? -2 : m_presets[i]);
        }
        eSubject->setText(form->get_str(40));
        e_task_file->setText(form->get_str(50));
        // The vehicle links come back as text: they count once chosen again.
        ce_newcar->setText(form->get_str(60));
        ce_usedcar->setText(form->get_str(80));
        ce_car->setText(form->get_str(90));
        TType->setText(form->get_str(140));
        TDesign->setText(form->get_str(150));
        for (QLineEdit *edit : {ce_newcar, ce_usedcar, ce_car, TType, TDesign})
            qiro::crm::SetTaskLinkValue(edit, QVariant());
        // The action and the orders come back with their record and count at once.
        const std::pair<int, QLineEdit *> records[] = {{70, ceAction}, {100, ce_workform}, {110, ce_buyorder}};
        for (const auto &[field, edit] : records) {
            edit->setText(form->get_str(field));
            const int id = form->get_int(field + 1, 0);
            // The record counts only when both its id and its text came back. An id beside an
            // empty edit would be a criterion the user cannot see.
            qiro::crm::SetTaskLinkValue(edit, id > 0 && !edit->text().isEmpty() ? QVariant(id) : QVariant());
        }
        qiro::crm::SetTaskLinkId(TBrand, form->get_int(121, 0), form->get_str(120));
        // The make has to be set before this, as the models offered are those of the make. Ticking
        // by the saved names comes last; a saved name the make no longer offers finds no item and
        // is passed over.
        reopenModels();
        const QStringList models = keys(130);
        for (int i = 0; i < cemodel->count(); ++i)
            cemodel->item(i)->setCheckState(models.contains(cemodel->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
        ce_cartype_desc->setText(form->get_str(160));
        e_link_file->setText(form->get_str(165));
        const std::pair<int, QListWidget *> lists[] = {
            {170, dbc_administrator}, {180, dbc_custype}, {190, dbc_status}, {191, lcbtasktype}, {200, dbc_priority}};
        // Ids are compared as text, so the stored "5" ticks the item with id 5. Items the set does
        // not name are unticked, and an id no longer in the list has no effect.
        for (const auto &[field, list] : lists) {
            const QStringList ids = keys(field);
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(ids.contains(list->item(i)->data(Qt::UserRole).toString())
                                                 ? Qt::Checked
                                                 : Qt::Unchecked);
        }
        chk_alluser->setChecked(false);
    }
    // The set's task grid layout is applied at every load.
    TZMemTable layout;
    form->load_layout_table(600, &layout);
    m_setGridLayout = Tsscload_frm::ssc_table_layout_rows(&layout);
    // The stored view is one higher than the view kind, so 3 gives ApplyView(2), the work week. 0,
    // also the result for a set without the field, means a range of days.
    const int view = form->get_int(210, 0);
    if (view >= 1 && view <= 4) {
        ApplyView(view - 1);
    } else {
        // A range of days: no view button ticked, no step texts.
        m_viewKind = 4;
        for (QRadioButton *b : {rbtn_dayView, rbtn_weekView, rbtn_workWeekView, rbtn_monthView}) {
            // An exclusive radio button cannot be unticked by setChecked(false) while it is the
            // group's choice. The exclusiveness is lifted for that moment, which allows a state
            // with no button ticked.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        Step_Prev->setText(QString());
        Step_Next->setText(QString());
    }
    searchChanged();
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
    // The numbers are the view kinds used in ApplyView, Step and the saved criteria sets. A fifth
    // kind, 4, is a free range of days and has no button.
    const std::pair<QRadioButton *, int> viewButtons[] = {
        {rbtn_dayView, 0}, {rbtn_weekView, 1}, {rbtn_workWeekView, 2}, {rbtn_monthView, 3}};
    for (const auto &[button, kind] : viewButtons) {
        viewRow->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, kind = kind] { ApplyView(kind); });
    }
    top->addWidget(views);
    Step_Prev = CrmButton("Step_Prev", 0, "<<<", page);
    Step_Next = CrmButton("Step_Next", 0, ">>>", page);
    bGoToToday = CrmButton("bGoToToday", 2102310, "Mai dátum", page);
    bGoToDate = CrmButton("bGoToDate", 2102311, "Dátumhoz ugrás", page);
    for (QWidget *w : {static_cast<QWidget *>(Step_Prev), static_cast<QWidget *>(Step_Next),
                       static_cast<QWidget *>(bGoToToday), static_cast<QWidget *>(bGoToDate)})
        top->addWidget(w);
    connect(Step_Prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(Step_Next, &QPushButton::clicked, this, [this] { Step(1); });
    // Keeps the present view but moves it to today. A range of days cannot be moved this way, so
    // it turns into the day view.
    connect(bGoToToday, &QPushButton::clicked, this, [this] {
        m_currentDate = qiro::ClockNow().date();
        ApplyView(m_viewKind == 4 ? 0 : m_viewKind);
    });
    // Offers the day of the selected event first, or the current date when none is selected. A
    // refused dialog changes neither the date nor the view.
    connect(bGoToDate, &QPushButton::clicked, this, [this] {
        QDate date = m_currentDate;
        const int selected = cxCal->SelectedEvent();
        if (selected >= 0)
            date = cxCal->Event(selected).Start.date();
        TZcxViewMode mode = static_cast<TZcxViewMode>(std::clamp(m_viewKind, 0, 3) == 2 ? 2 : std::clamp(m_viewKind, 0, 3));
        if (!ShowGoToDateDialog(date, mode, true, this))
            return;
        m_currentDate = date;
        // The dialog hands the view back as the scheduler's own mode, and the cast makes it a view
        // kind. The two numberings therefore have to agree for 0 to 3.
        ApplyView(static_cast<int>(mode));
        const QDateTime start(date, QTime(0, 0));
        // Selects the first cell of the new day, one scale step long: 00:00 to 00:15 with a scale
        // of 15 minutes. A new task takes its times from this selection. The cell belongs to the
        // first person shown, or to -1 when nobody is.
        cxCal->SelectTime(start, start.addSecs(60 * cxCal->TimeScale()),
                          cxCal->Resources().empty() ? -1 : cxCal->Resources().front().ID);
    });
    auto *grouping = new QGroupBox(GetLangText(1011518, QStringLiteral("Csoportosítás")), page);
    auto *groupRow = new QHBoxLayout(grouping);
    rb_group_date = new QRadioButton(GetLangText(1000293, QStringLiteral("Dátum")), grouping);
    rb_group_date->setObjectName(QStringLiteral("rb_group_date"));
    rb_group_admin = new QRadioButton(GetLangText(99999, QStringLiteral("Munkafelvevő")), grouping);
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
    ZButton4 = CrmButton("ZButton4", 1001078, "Vissza", page);
    // Needed only while a time is being picked for the editor; sb_calClick shows the button and
    // ZButton4Click hides it again.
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
    // Starting values for the scale and the working hours, in force until readCalendarSettings
    // finds the person's or the make's own. A setting missing there leaves the present value
    // alone.
    cxCal->SetTimeScale(15);
    cxCal->SetWorkTime(QTime(7, 0), QTime(17, 0));
    cxCal->SetGrouping(qiro::scheduler::TGrouping::Date);
    // Asked before an event is moved or resized. False keeps the event where it is, so the rights
    // are checked before the user drags rather than after.
    cxCal->BeforeDrag = [this](int index, bool resizing) { return beforeDrag(index, resizing); };
    connect(cxCal, &TZcxScheduler::EventSelectionChanged, this, &TfrmCalendar::onEventSelectionChanged);
    connect(cxCal, &TZcxScheduler::EventModified, this, &TfrmCalendar::onEventModified);
    // A click on a time makes its day the current one, so a later change of view stays around that
    // day.
    connect(cxCal, &TZcxScheduler::Clicked, this, [this] {
        if (cxCal->SelectionStart().isValid())
            m_currentDate = cxCal->SelectionStart().date();
    });
    connect(cxCal, &TZcxScheduler::DoubleClicked, this, [this] {
        // While a time is being picked or a task is being edited, a double click must not open
        // another edit.
        if (m_newMode || m_modifyMode || m_picking)
            return;
        if (btn_task_modify->isEnabled() && cxCal->SelectedEvent() >= 0) {
            m_returnPage = CalendarPage;
            btnModifyClick();
        }
    });
    // Handles the user's choice of days. ApplyView selects the date in the navigator itself under
    // m_loading; without the first test that would come back here and call ApplyView again.
    connect(cxNav, &TZcxDateNavigator::SelectionChanged, this, [this] {
        if (m_loading)
            return;
        // More than one day makes the free range, kind 4: no view button is ticked, the step texts
        // are emptied and no name days are shown. Both ends belong to the range, so the 3rd to the
        // 5th gives three days.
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
        // A single day after a range returns to the day view; otherwise the chosen view stays and
        // moves to the day.
        ApplyView(m_viewKind == 4 ? 0 : m_viewKind);
    });
    middle->addWidget(cxCal, 1);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    bTaskInsert = CrmButton("bTaskInsert", 2102312, "Új feladat", page);
    btn_task_modify = CrmButton("btn_task_modify", 1000033, "&Módosít", page);
    bTaskData = CrmButton("bTaskData", 1003057, "Megtekint", page);
    ZBitBtn2 = CrmButton("ZBitBtn2", 2102587, "Másol", page);
    b_taskclose = CrmButton("b_taskclose", 1004108, "Lezár", page);
    btn_close_new_c = CrmButton("btn_close_new_c", 2102313, "Lezár és új", page);
    b_taskdel = CrmButton("b_taskdel", 1000034, "Delete", page);
    bHistory = CrmButton("bHistory", 1002017, "Történet", page);
    chk_prevtask = new QCheckBox(GetLangText(2102614, QStringLiteral("Előzmény")), page);
    chk_prevtask->setObjectName(QStringLiteral("chk_prevtask"));
    ZButton2 = CrmButton("ZButton2", 1000070, "Listáz", page);
    bClose = CrmButton("bClose", 2102315, "Bezárás", page);
    for (QWidget *w : std::initializer_list<QWidget *>{bTaskInsert, btn_task_modify, bTaskData, ZBitBtn2, b_taskclose,
                                                        btn_close_new_c, b_taskdel, bHistory, chk_prevtask, ZButton2})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(bClose);
    layout->addLayout(bottom);
    connect(bTaskInsert, &QPushButton::clicked, this, &TfrmCalendar::bTaskInsertClick);
    // The return page is set before the edit starts, because endEdit goes back to it after saving
    // or cancelling.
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
    // In the history the box changes what is loaded. m_history is lowered first, since
    // bHistoryClick works as a switch: with the flag up it would leave the history instead of
    // reading it again with the box's new state.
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
    // The grid's row number is used directly as the index into m_tasks. This holds because
    // fillList writes the rows in that order, so the grid must not be sorted by itself. A negative
    // row means that no cell is current.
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
    btnNew = CrmButton("btnNew", 2102312, "&Új feladat", page);
    btnModify = CrmButton("btnModify", 1000033, "&Módosít", page);
    btnShow = CrmButton("btnShow", 1003057, "Megtekint", page);
    btnCopy = CrmButton("btnCopy", 2102587, "Másol", page);
    btn_taskclose = CrmButton("btn_taskclose", 1004108, "Lezár", page);
    btn_close_new = CrmButton("btn_close_new", 2102313, "Lezár és új", page);
    btn_taskdel = CrmButton("btn_taskdel", 1000034, "Delete", page);
    btn_history = CrmButton("btn_history", 1002017, "Történet", page);
    btnListing = CrmButton("btnListing", 1000934, "Listáz", page);
    chk_prev_task = new QCheckBox(GetLangText(2102614, QStringLiteral("Előzmény")), page);
    chk_prev_task->setObjectName(QStringLiteral("chk_prev_task"));
    auto *close = CrmButton("bClose2", 1000037, "Bezár", page);
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnModify, btnShow, btnCopy, btn_taskclose, btn_close_new,
                                                        btn_taskdel, btn_history, chk_prev_task, btnListing})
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
    connect(btnListing, &QPushButton::clicked, this, &TfrmCalendar::btnListingClick);
    connect(chk_prev_task, &QCheckBox::clicked, this, [this] {
        if (m_history) {
            m_history = false;
            // Brings the calendar page's box to the same state before the reload. setChecked
            // raises no clicked, so the other box's handler does not start a second one.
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
    auto *links = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    columns->addLayout(links, 1);
    ce_task_file_data = new QLineEdit(pnlEdit);
    ce_task_file_data->setObjectName(QStringLiteral("ce_task_file_data"));
    ce_task_file_data->setReadOnly(true);
    b_task_file_data = CrmButton("b_task_file_data", 0, "...", pnlEdit);
    b_task_file_data->setFixedWidth(28);
    auto *taskFileRow = new QHBoxLayout;
    taskFileRow->addWidget(ce_task_file_data, 1);
    taskFileRow->addWidget(b_task_file_data);
    left->addRow(GetLangText(1011110, QStringLiteral("Dosszié")), taskFileRow);
    connect(b_task_file_data, &QPushButton::clicked, this, &TfrmCalendar::ce_task_file_dataButtonClick);
    {
        qiro::crm::TTaskLinkPanel types;
        // The picker keeps quiet while values are being filled in, and when the focus has gone to
        // cancel or close: someone leaving the edit should not be asked to choose a record first.
        types.quiet = [this] { return m_loading || btnCancel->hasFocus() || bClose->hasFocus(); };
        left->addRow(GetLangText(2102553, QStringLiteral("Feladat típus")),
                     qiro::crm::TaskLinkRow(pnlEdit, ceTaskType_data, bTaskType_data, "ceTaskType_data",
                                            "bTaskType_data", 0, qiro::crm::TTaskLinkKind::TaskType, types));
    }
    eSubject_data = new QLineEdit(pnlEdit);
    eSubject_data->setObjectName(QStringLiteral("eSubject_data"));
    eSubject_data->setMaxLength(200);
    left->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), eSubject_data);
    {
        // The person responsible is one of the people under the user.
        qiro::crm::TTaskLinkPanel people;
        people.quiet = [this] { return m_loading || btnCancel->hasFocus() || bClose->hasFocus(); };
        // Asked for at the time of use, because the user's id and name are not known yet when the
        // page is built: loadLookups reads them after the pages are made.
        people.principal = [this] { return qMakePair(m_userId, m_userName); };
        left->addRow(GetLangText(2100004, QStringLiteral("Ügyintéző")),
                     qiro::crm::TaskLinkRow(pnlEdit, ce_administrator, b_administrator, "ce_administrator",
                                            "b_administrator", 0, qiro::crm::TTaskLinkKind::Subordinate, people));
    }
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
    dbc_custype_data = new QComboBox(pnlEdit);
    dbc_custype_data->setObjectName(QStringLiteral("dbc_custype_data"));
    left->addRow(GetLangText(1002106, QStringLiteral("Cus type")), dbc_custype_data);
    cePartner_data = new QLineEdit(pnlEdit);
    cePartner_data->setObjectName(QStringLiteral("cePartner_data"));
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(cePartner_data, 1);
    bPartner_data = CrmButton("bPartner_data", 0, "...", pnlEdit);
    bPartner_data->setFixedWidth(28);
    partnerRow->addWidget(bPartner_data);
    ZSpb_cusevents = CrmButton("ZSpb_cusevents", 0, "!", page);
    ZSpb_cusevents->setFixedWidth(28);
    partnerRow->addWidget(ZSpb_cusevents);
    left->addRow(GetLangText(2100058, QStringLiteral("Partner")), partnerRow);
    Memo_customer = new QPlainTextEdit(pnlEdit);
    Memo_customer->setObjectName(QStringLiteral("Memo_customer"));
    Memo_customer->setReadOnly(true);
    Memo_customer->setMaximumHeight(Memo_customer->fontMetrics().lineSpacing() * 5);
    left->addRow(QString(), Memo_customer);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_editCustomerId > 0)
            ShowCustomerEvents(m_editCustomerId);
    });
    connect(bPartner_data, &QPushButton::clicked, this, &TfrmCalendar::chooseEditorCustomer);
    // Changes by typing only; setEditorCustomer writes the name with setText, which does not come
    // through here, so the id it has set survives.
    connect(cePartner_data, &QLineEdit::textEdited, this, [this] {
        m_editCustomerId = 0; // typed text is no chosen customer
        Memo_customer->clear();
        SetVipButtonColor(ZSpb_cusevents, QString());
    });
    CrmChooseAtTypedLength(cePartner_data, [this] { chooseEditorCustomer(); });
    // A typed name left unresolved opens the chooser, as in the search. With cancel or close under
    // the focus it does not, and a customer already chosen is not asked for again.
    connect(cePartner_data, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && m_editCustomerId <= 0 && !cePartner_data->text().trimmed().isEmpty() &&
            !btnCancel->hasFocus() && !bClose->hasFocus())
            chooseEditorCustomer();
    });

    // The links: each picker edit keeps its chosen record besides its text.
    using qiro::crm::TaskLinkRow;
    using qiro::crm::TTaskLinkKind;
    // The last function is empty, since a link changed in the editor has no search result to drop.
    // The customer is the editor's own, not the one in the search.
    const qiro::crm::TTaskLinkPanel editor{[this] { return m_editCustomerId; },
                                           [this] { return m_loading || btnCancel->hasFocus() || bClose->hasFocus(); },
                                           {}};
    // The edit and the button are taken by reference because TaskLinkRow makes them and stores
    // them in the members given. They can be used only after the call, as the read-only setting of
    // the linked file's edit below shows.
    const auto linkRow = [&](QLineEdit *&edit, TZButton *&button, const char *name, const char *buttonName,
                             int maxLength, TTaskLinkKind kind, int textId, const char *caption) {
        links->addRow(GetLangText(textId, QString::fromUtf8(caption)).remove(u'&'),
                      TaskLinkRow(pnlEdit, edit, button, name, buttonName, maxLength, kind, editor));
    };
    linkRow(ceAction_data, bAction_data, "ceAction_data", "bAction_data", 15, TTaskLinkKind::Action, 2200186, "Akció");
    linkRow(ce_car_data, bCar_data, "ce_car_data", "bCar_data", 20, TTaskLinkKind::Car, 1004064, "Regist.num");
    linkRow(ce_workform_data, bWorkform_data, "ce_workform_data", "bWorkform_data", 20, TTaskLinkKind::RepairOrder,
            1004187, "Munkalap szám");
    linkRow(ce_buyorder_data, bBuyorder_data, "ce_buyorder_data", "bBuyorder_data", 20, TTaskLinkKind::BuyerOrder,
            1000562, "Vevői rendelés");
    // A chosen make offers its models; a make typed over has none.
    qiro::crm::TTaskLinkPanel brandEditor = editor;
    // The new make's models come without ticks. Models chosen for the former make would mean
    // nothing under the new one.
    brandEditor.changed = [this] { qiro::crm::ReopenTaskModels(ceModel_data, qiro::crm::TaskLinkId(TBrand_data), {}); };
    links->addRow(GetLangText(1010194, QStringLiteral("&Márka")).remove(u'&'),
                  TaskLinkRow(pnlEdit, TBrand_data, bBrand_data, "TBrand_data", "bBrand_data", 0, TTaskLinkKind::Brand,
                              brandEditor));
    ceModel_data = new QListWidget(pnlEdit);
    ceModel_data->setObjectName(QStringLiteral("ceModel_data"));
    ceModel_data->setMaximumHeight(70);
    links->addRow(GetLangText(2200187, QStringLiteral("Modell")), ceModel_data);
    linkRow(TType_data, bType_data, "TType_data", "bType_data", 0, TTaskLinkKind::NcarType, 1010193, "&Felszereltség");
    linkRow(TDesign_data, bDesign_data, "TDesign_data", "bDesign_data", 0, TTaskLinkKind::NcarDesign, 1010202,
            "&Kivitel");
    linkRow(ce_newcar_data, bNewcar_data, "ce_newcar_data", "bNewcar_data", 40, TTaskLinkKind::NewCar, 1008002,
            "Új gépkocsi");
    linkRow(ce_usedcar_data, bUsedcar_data, "ce_usedcar_data", "bUsedcar_data", 40, TTaskLinkKind::UsedCar, 1008290,
            "Használt gépkocsi");
    ce_cartype_desc_data = new QLineEdit(pnlEdit);
    ce_cartype_desc_data->setObjectName(QStringLiteral("ce_cartype_desc_data"));
    ce_cartype_desc_data->setMaxLength(100);
    links->addRow(GetLangText(1004065, QStringLiteral("Beírt Modell")), ce_cartype_desc_data);
    // The linked file is taken from the attachment register only.
    linkRow(e_link_file_data, bLinkFile_data, "e_link_file_data", "bLinkFile_data", 100, TTaskLinkKind::File, 2102611,
            "Kapcolódó file");
    e_link_file_data->setReadOnly(true);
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
    sb_cal = CrmButton("sb_cal", 2102688, "Időpont naptárból", pnlEdit);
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
    // Minutes before the start are meant, so a negative number is turned round on leaving the box:
    // -15 becomes 15. The range still admits negative values because the reminder window can store
    // them, when a repeat falls after the start.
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
    btnModifyRecord = CrmButton("btnModifyRecord", 1000033, "&Módosít", page);
    btn_close_task = CrmButton("btn_close_task", 1004108, "Lezár", page);
    btnSave = CrmButton("btnSave", 1000035, "&Rendben", page);
    btnCancel = CrmButton("btnCancel", 1000036, "Mégsem", page);
    bottom->addWidget(btnModifyRecord);
    bottom->addWidget(btn_close_task);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    connect(btnModifyRecord, &QPushButton::clicked, this, &TfrmCalendar::btnModifyClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmCalendar::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Closes the task from within its modification. The server gets the task's id and not the
    // fields of the editor. The question stands on No, and a refusal or a server error leaves the
    // edit open as it was.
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
            // The server may answer with another id for the task; when it gives none, the former
            // id stays current.
            m_currentTaskId = out.value(QStringLiteral("pTASK_ID"), m_currentTaskId).toInt();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        // The edit has to end before the reload: while m_modifyMode is up, selectionStep leaves
        // the editor alone, so the closed task's row would not be shown in it. It also frees the
        // record lock.
        endEdit();
        LoadTasks();
    });
    connect(sb_cal, &QPushButton::clicked, this, &TfrmCalendar::sb_calClick);
}

// Reads the user and fills the lists of both the search and the editor. The queries share one try
// block, so an error shows a message and leaves the lists after that point empty, while the window
// still opens.
void TfrmCalendar::loadLookups()
{
    const int lang = RegisterLanguageId();
    try {
        const QVariantMap user = RegisterQueryRow(
            QStringLiteral("select cl.cus_link_id id, cl.cus_link_name name from cus_link cl where cl.cus_link_id = (select "
            "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"));
        // The person the user stands for, the lowest id when there are several. Without one the id
        // is 0; it is the id that decides who may modify a task in updateGates.
        m_userId = user.value(QStringLiteral("ID")).toInt();
        m_userName = user.value(QStringLiteral("NAME")).toString();
        // The first half brings the user himself, so the list holds him even when nobody is under
        // him. The second adds those linked to him in cus_link_tree who are not deleted. UNION
        // drops a person found by both halves.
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
        const QList<QVariantMap> statuses = RegisterQueryRows(
            QStringLiteral("select task_status_id, paramsname('TASK_STATUSES', :langid, ts.task_status_id) "
                           "task_status_desc from task_statuses ts order by 1"),
            {{QStringLiteral("langid"), lang}});
        for (const QVariantMap &row : statuses) {
            auto *item = new QListWidgetItem(row.value(QStringLiteral("TASK_STATUS_DESC")).toString(), dbc_status);
            item->setData(Qt::UserRole, row.value(QStringLiteral("TASK_STATUS_ID")).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Status 1, the open tasks, is ticked from the start. It is also the only status in
            // which updateGates lets a task be modified.
            item->setCheckState(item->data(Qt::UserRole).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        }
        // The name comes from the language store, and the type's own description stands in where
        // the store has none.
        const QList<QVariantMap> taskTypes =
            RegisterQueryRows(QStringLiteral("select ts.task_type_id, coalesce(paramsname('TASK_TYPE', :langid, "
                                             "ts.task_type_id), ts.description) task_type_desc from task_type ts "
                                             "where ts.deleted is null order by 2"),
                              {{QStringLiteral("langid"), lang}});
        TcalFillCombo(dbc_priority_data,
                      RegisterQueryRows(QStringLiteral("select task_priority_id, paramsname('TASK_PRIORITY', :langid, "
                                                       "tp.task_priority_id) task_priority_desc from task_priority tp "
                                                       "order by 1"),
                                        {{QStringLiteral("langid"), lang}}),
                      "TASK_PRIORITY_ID", "TASK_PRIORITY_DESC");
        // The search's lists: ids in Qt::UserRole, nothing ticked.
        const auto fillChecks = [](QListWidget *list, const QList<QVariantMap> &rows, const char *id,
                                   const char *name) {
            for (const QVariantMap &row : rows) {
                auto *item = new QListWidgetItem(row.value(QString::fromLatin1(name)).toString(), list);
                item->setData(Qt::UserRole, row.value(QString::fromLatin1(id)).toInt());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        };
        const QList<QVariantMap> custypes = RegisterQueryRows(QStringLiteral(
            "select custype_id, description from custype where deleted is null and nvl(standard_flag, 'x') <> 'D' "
            "order by 2"));
        fillChecks(dbc_custype, custypes, "CUSTYPE_ID", "DESCRIPTION");
        TcalFillCombo(dbc_custype_data, custypes, "CUSTYPE_ID", "DESCRIPTION");
        fillChecks(lcbtasktype, taskTypes, "TASK_TYPE_ID", "TASK_TYPE_DESC");
        // Copies the priorities from the editor's combo rather than asking the server again, so
        // the combo must be filled first. Its leading entry with id 0 is left out, as an empty
        // tick would be no criterion. The rows are handed over one at a time.
        for (int i = 0; i < dbc_priority_data->count(); ++i)
            if (dbc_priority_data->itemData(i).toInt() > 0)
                fillChecks(dbc_priority,
                           {{{QStringLiteral("ID"), dbc_priority_data->itemData(i)},
                             {QStringLiteral("NAME"), dbc_priority_data->itemText(i)}}},
                           "ID", "NAME");
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// --- Entries -------------------------------------------------------------------------------

void TfrmCalendar::Prepare(int id, const QString &customerName, int kind, bool editAllowed, int taskId,
                           bool allSubordinates)
{
    m_editAllowed = editAllowed;
    pgTaskfile->SetEditAllowed(editAllowed);
    m_givenTaskId = taskId;
    m_currentTaskId = taskId;
    // The logged-in user is ticked by default. With a task given nobody is, since the task alone
    // rules the search; kind 2 then puts its own person in place of either.
    int checkedUser = taskId > 0 ? 0 : m_userId;
    if (kind == 2)
        checkedUser = id;
    if (kind == 3) {
        m_customerId = id;
        QString name = customerName;
        // Asks for the name only when the caller gave an id without one. With id 0 the edit stays
        // empty and the customer is no criterion.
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
        chk_alluser->setChecked(allSubordinates);
    }
    m_givenTaskId = taskId; // the ticks above do not drop the caller's task
    // Puts the user alone into the calendar before the settings are read: readCalendarSettings
    // takes the working hours of a person only when exactly one is shown.
    cxCal->ClearResources();
    cxCal->AddResource(m_userId, m_userName, m_workTimeColor);
    readCalendarSettings();
    ApplyView(0);
    // The user's default set, unless the caller asked for a task or a customer.
    if (taskId <= 0 && kind != 3)
        applyDefaultSet();
    LoadTasks();
    // Without a given task the first task after today's midnight is selected, as found by
    // fillScheduler. SelectTask also moves the day view to that task's day.
    if (m_nextTaskId > 0 && m_givenTaskId == 0)
        SelectTask(m_nextTaskId);
    // Up to here an empty result gives no message, so that the window does not open with "no
    // data"; searches made later do report it.
    m_firstLoad = false;
    showPage(m_givenTaskId > 0 ? EditorPage : CalendarPage);
}

// Loads by one of three sources, in this order: the caller's task, the history of the current
// task, the criteria. The first that applies is used alone. On success it refills the grid and the
// calendar and settles the current task; on a refusal or an error the old rows stay and the search
// button keeps its state.
void TfrmCalendar::LoadTasks()
{
    TCalendarTaskSearch search;
    search.languageId = RegisterLanguageId();
    // Taken as a copy before m_tasks is replaced below; the history finds its original and its
    // predecessor through it.
    const QVariantMap row = currentRow();
    if (m_givenTaskId > 0) {
        search.taskId = m_givenTaskId;
    } else if (m_history) {
        search.historyOrigTaskId = row.value(QStringLiteral("ORIG_TASK_ID")).toInt();
        // The calendar and the list have a box each for the predecessor. The one on the page in
        // front decides.
        const QCheckBox *prev = pctrlTask->currentIndex() == ListPage ? chk_prev_task : chk_prevtask;
        if (prev->isChecked())
            search.withPredecessorOf = row.value(QStringLiteral("PREV_TASK")).toInt();
    } else {
        search.administrators = CrmCheckedIds(dbc_administrator);
        // A search with no person is refused instead of being run for everybody. The result shown
        // so far is left alone.
        if (search.administrators.isEmpty()) {
            AppMessageDlg(GetLangText(2102687, QStringLiteral("Ügyintéző megadása kötelező !")), mtWarning, mbOK);
            return;
        }
        search.statuses = CrmCheckedIds(dbc_status);
        search.customerId = m_customerId;
        // A chosen customer is searched by id and the name is left out; a name typed without a
        // choice is searched as text. Passing both would narrow the search twice.
        search.customerName = m_customerId > 0 ? QString() : ePartner->text();
        search.subject = eSubject->text();
        search.custypes = CrmCheckedIds(dbc_custype);
        search.mandatorId = qiro::crm::TaskLinkId(ceMandator);
        search.taskTypes = CrmCheckedIds(lcbtasktype);
        search.priorities = CrmCheckedIds(dbc_priority);
        search.taskFile = e_task_file->text();
        search.brandId = qiro::crm::TaskLinkId(TBrand);
        for (int i = 0; i < cemodel->count(); ++i)
            if (cemodel->item(i)->checkState() == Qt::Checked)
                search.models << cemodel->item(i)->text();
        search.typedModel = ce_cartype_desc->text();
        search.linkFile = e_link_file->text();
        using qiro::crm::TaskLinkText;
        using qiro::crm::TaskLinkValue;
        // The two car links are searched by the kept value, which for them is the order number
        // itself. The links below use the text, which counts once the record is chosen.
        search.newCarOrderNo = TaskLinkValue(ce_newcar).toString();
        search.usedCarOrderNo = TaskLinkValue(ce_usedcar).toString();
        search.plate = TaskLinkText(ce_car);
        search.ncarType = TaskLinkText(TType);
        search.ncarDesign = TaskLinkText(TDesign);
        search.actionId = TaskLinkValue(ceAction).toInt();
        // The task keeps the numbers of its orders, not their ids.
        search.workformNo = TaskLinkText(ce_workform);
        search.buyOrderNo = TaskLinkText(ce_buyorder);
        QDateTime *bounds[4][2] = {{&search.regFrom, &search.regTo},
                                   {&search.modFrom, &search.modTo},
                                   {&search.startFrom, &search.startTo},
                                   {&search.endFrom, &search.endTo}};
        // Both days are included. The same date in both edits, say 3 May, gives 3 May 00:00:00 to
        // 3 May 23:59:59. An empty edit leaves its bound unset, so the interval is open on that
        // side.
        for (int i = 0; i < 4; ++i) {
            if (deDateFrom[i]->HasDateText())
                *bounds[i][0] = QDateTime(qiro::ToQDate(deDateFrom[i]->Date()), QTime(0, 0));
            if (deDateTo[i]->HasDateText())
                *bounds[i][1] = QDateTime(qiro::ToQDate(deDateTo[i]->Date()), QTime(23, 59, 59));
        }
        search.notCustomer = chk_not_cus->isChecked();
        search.notCustype = chk_not_custype->isChecked();
        search.notMandator = chk_not_mandator->isChecked();
        search.notStatus = chk_not_status->isChecked();
        search.notType = chk_not_type->isChecked();
        search.notSubject = chk_not_subject->isChecked();
        search.notPriority = chk_not_priority->isChecked();
        search.notTaskFile = chk_not_taskfile->isChecked();
        search.notBrand = chk_not_brand->isChecked();
        search.notModel = chk_not_model->isChecked();
        search.notTypedModel = chk_not_w_model->isChecked();
        search.notLinkFile = chk_not_linkfile->isChecked();
        search.notNewCar = chk_not_newcar->isChecked();
        search.notUsedCar = chk_not_usedcar->isChecked();
        search.notCar = chk_not_car->isChecked();
        search.notNcarType = chk_not_ttype->isChecked();
        search.notNcarDesign = chk_not_design->isChecked();
        search.notAction = chk_not_action->isChecked();
        search.notWorkform = chk_not_wkf->isChecked();
        search.notBuyOrder = chk_not_order->isChecked();
    }
    TCalendarParams params;
    // The builder returns the query text and fills params with the values to bind, so the two
    // belong together and must be passed on as a pair.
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
        if (!m_setGridLayout.isEmpty())
            ApplyTableLayoutRows(cxGridTask, TcalGridFields(), m_setGridLayout);
        fillScheduler();
    }
    // The result now fits the criteria: there is nothing to search again, and the set may be
    // saved. This is the reverse of searchChanged.
    m_searchChanged = false;
    bSearch->setEnabled(false);
    bSearch->setDefault(false);
    b_criteria_save->setEnabled(true);
    if (m_tasks.isEmpty() && !m_firstLoad)
        AppMessageDlg(GetLangText(1002276, QStringLiteral("No Data Found !")), mtInformation, mbOK);
    // The current task is kept when the new rows still hold it, so a reload does not lose the
    // user's place. Otherwise the first row takes over, or 0 when there are no rows.
    if (rowOf(m_currentTaskId) < 0)
        m_currentTaskId = m_tasks.isEmpty() ? 0 : m_tasks.first().value(QStringLiteral("TASK_ID")).toInt();
    // Stands outside the block above, as selectionStep returns at once while m_loading is up.
    selectionStep(false);
}

// Writes m_tasks into the grid row by row, so that grid row r is m_tasks.at(r); the grid's
// selection handler relies on it. Callers raise m_loading first, because changing the rows can
// move the current cell.
void TfrmCalendar::fillList()
{
    btnListing->setEnabled(!m_tasks.isEmpty());
    cxGridTask->setRowCount(static_cast<int>(m_tasks.size()));
    for (int r = 0; r < m_tasks.size(); ++r) {
        const QVariantMap &row = m_tasks.at(r);
        for (int c = 0; c < static_cast<int>(std::size(kTcalColumns)); ++c) {
            const QString field = QString::fromLatin1(kTcalColumns[c].field);
            const QVariant value = row.value(field);
            const bool isDate = field.endsWith(QLatin1String("_DATE")) || field.endsWith(QLatin1String("_TIME"));
            cxGridTask->setItem(r, c, new QTableWidgetItem(isDate ? CrmDateTimeText(value) : value.toString()));
        }
    }
}

// Rebuilds the calendar's people and events from m_tasks, and finds the next task on the way. The
// updates are held together between BeginUpdate and EndUpdate. Callers raise m_loading, so the
// cleared selection does not count as the user's.
void TfrmCalendar::fillScheduler()
{
    cxCal->BeginUpdate();
    cxCal->ClearEvents();
    cxCal->ClearResources();
    QList<int> resourceIds;
    const QList<int> ticked = CrmCheckedIds(dbc_administrator);
    // In the history, with a given task or with nobody ticked, the people shown are those
    // responsible for the loaded tasks, each once. In an ordinary search they are the ticked ones,
    // so a person without a task still gets a place in the calendar.
    if (ticked.isEmpty() || m_history || m_givenTaskId > 0) {
        for (const QVariantMap &row : std::as_const(m_tasks)) {
            const int admin = row.value(QStringLiteral("ADMINISTRATOR")).toInt();
            if (!resourceIds.contains(admin)) {
                resourceIds << admin;
                cxCal->AddResource(admin, row.value(QStringLiteral("ADMIN_NAME")).toString(), m_workTimeColor);
            }
        }
    } else {
        for (int i = 0; i < dbc_administrator->count(); ++i)
            if (dbc_administrator->item(i)->checkState() == Qt::Checked)
                cxCal->AddResource(dbc_administrator->item(i)->data(Qt::UserRole).toInt(),
                                   dbc_administrator->item(i)->text(), m_workTimeColor);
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
        // Status 1 has the plan colour, 2 the done colour, and other statuses the deleted colour.
        // The settings hold colours as numbers in blue-green-red order, hence the conversion.
        e.LabelColor = qiro::ColorFromBGR(status == 1 ? m_planColor : status == 2 ? m_factColor : m_deletedColor);
        const QString customer = row.value(QStringLiteral("CUS_NAME")).toString();
        const QString subject = row.value(QStringLiteral("SUBJECT")).toString();
        // Joins the customer and the subject with " - " only when both are there; otherwise the
        // one that is not empty stands alone.
        e.Caption = customer.isEmpty() ? subject : subject.isEmpty() ? customer : customer + QStringLiteral(" - ") + subject;
        const QString dossier = row.value(QStringLiteral("TASK_FILE")).toString();
        // The dossier's id decides whether the task has one; its name is only the text put in
        // brackets.
        if (!row.value(QStringLiteral("TASK_FILE_GUID")).toString().isEmpty())
            e.Caption += QStringLiteral(" (") + dossier + QLatin1Char(')');
        e.ResourceID = row.value(QStringLiteral("ADMINISTRATOR")).toInt();
        // These fields are the event's way back to its task. beforeDrag reads STATUS from the
        // event, so it has to be set here along with the id.
        e.SetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId), row.value(QStringLiteral("TASK_ID")).toInt());
        e.SetCustomFieldValueByName(QStringLiteral("ORIG_TASK_ID"), row.value(QStringLiteral("ORIG_TASK_ID")).toInt());
        e.SetCustomFieldValueByName(QStringLiteral("TASK_PRIORITY"), e.State);
        e.SetCustomFieldValueByName(QStringLiteral("STATUS"), status);
        cxCal->AddEvent(e);
        // Looks for the earliest start after today's midnight. With starts yesterday at 09:00,
        // today at 14:00 and today at 08:00 it ends at today 08:00, whatever their order. A task
        // starting exactly at 00:00 today does not count, which leaves out those without a set
        // time.
        if (e.Start > todayStart && (!nextStart.isValid() || e.Start < nextStart)) {
            nextStart = e.Start;
            m_nextTaskId = row.value(QStringLiteral("TASK_ID")).toInt();
        }
    }
    cxCal->EndUpdate();
    // Read after the people are in place, because their number decides whose working hours apply.
    // An empty result keeps the settings there are.
    if (!m_tasks.isEmpty())
        readCalendarSettings();
}

// The time of day of a calendar setting: "hh:mm" text, a date-time, or a fraction of a day.
static QTime TcalTimeOfDay(const QVariant &value)
{
    // A null time tells the caller that there is no usable value, and readCalendarSettings then
    // keeps the hours in force.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return QTime();
    const QString text = value.toString().trimmed();
    const QTime typed = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
    // Takes "08:30" and, with its 8 characters, "08:30:00". Longer texts are left to the date-time
    // reading below, even if their first five characters look like a time.
    if (typed.isValid() && text.size() <= 8)
        return typed;
    const QDateTime dt = value.toDateTime();
    if (dt.isValid())
        return dt.time();
    bool number = false;
    const double fraction = text.toDouble(&number);
    // A fraction of a day: 0.3125 * 86400 = 27000 seconds, which is 07:30. Numbers below 0, or 1
    // and above, are no time of day and give the null time.
    if (number && fraction >= 0 && fraction < 1)
        return QTime(0, 0).addSecs(static_cast<int>(qRound64(fraction * 86400.0)));
    return QTime();
}

void TfrmCalendar::readCalendarSettings()
{
    // One person shown: his own working day; nobody shown: the logged-in user's; several:
    // the make's settings read before.
    int userId = 0;
    if (cxCal->Resources().size() == 1)
        userId = cxCal->Resources().front().ID;
    else if (cxCal->Resources().empty())
        userId = m_userId;
    // Nobody to ask for and no make known yet: the starting values stay.
    if (userId <= 0 && m_settingsBrandId <= 0)
        return;
    const QString colours = QStringLiteral(
        "system_num_value('ctask_plan_color', b.brand_id) task_plan_color, "
        "system_num_value('ctask_fact_color', b.brand_id) task_fact_color, "
        "system_num_value('ctask_deleted_color', b.brand_id) task_deleted_color, "
        "system_num_value('cworktimecolor', b.brand_id) worktimecolor");
    QVariantMap row;
    try {
        if (userId > 0) {
            Tdata_mod *dm = Tdata_mod::Instance();
            const int sessionBrand = dm ? dm->CurrentBrandId() : 0;
            // The make is chosen by the first value that is not null: the one kept from an earlier
            // reading, the session's, the person's lowest, then the general default. That is why
            // an id of 0 is bound as null; a 0 would count as a value and end the choice with a
            // make that does not exist.
            row = RegisterQueryRow(
                QStringLiteral("select b.brand_id, b.brand, cl.starttime, cl.endtime, cl.timescale, ") + colours +
                    QStringLiteral(" from cus_link cl, ncar_brand b where cl.cus_link_id = :usr and b.brand_id = "
                                   "nvl(:keptbrand, nvl(:sessbrand, nvl((select min(cb.brand_id) from cus_link_brand cb "
                                   "where cb.cus_link_id = cl.cus_link_id), get_default_brand_id())))"),
                {{QStringLiteral("usr"), userId},
                 {QStringLiteral("keptbrand"), m_settingsBrandId > 0 ? QVariant(m_settingsBrandId) : QVariant()},
                 {QStringLiteral("sessbrand"), sessionBrand > 0 ? QVariant(sessionBrand) : QVariant()}});
        } else {
            // With several people shown no single working day applies, so the hours come from the
            // settings of the make kept before.
            row = RegisterQueryRow(
                // The make's own working day (its general value where the make has none).
                QStringLiteral("select b.brand_id, b.brand, system_str_value('cstarttime', b.brand_id) starttime, "
                               "system_str_value('cendtime', b.brand_id) endtime, "
                               "system_num_value('ctimescale', b.brand_id) timescale, ") +
                    colours + QStringLiteral(" from ncar_brand b where b.brand_id = :keptbrand"),
                {{QStringLiteral("keptbrand"), m_settingsBrandId}});
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // No row means nothing to apply; the colours and hours already in force stay.
    if (row.isEmpty())
        return;
    // Kept for later calls, where it is the first choice. The colours and hours therefore do not
    // change make as other people are shown.
    if (row.value(QStringLiteral("BRAND_ID")).toInt() > 0)
        m_settingsBrandId = row.value(QStringLiteral("BRAND_ID")).toInt();
    // A missing setting reads as 0, so 0 is taken as "not set" and gives the standard colour. Pure
    // black can thus not be set for an event.
    const auto colour = [&row](const char *field, quint32 fallback) {
        const quint32 value = row.value(QString::fromLatin1(field)).toUInt();
        return value != 0 ? value : fallback;
    };
    m_planColor = colour("TASK_PLAN_COLOR", 0x40FF00);
    m_factColor = colour("TASK_FACT_COLOR", 0x9B37FF);
    m_deletedColor = colour("TASK_DELETED_COLOR", 0xC0C0C0);
    const quint32 workColour = row.value(QStringLiteral("WORKTIMECOLOR")).toUInt();
    m_workTimeColor = workColour != 0 ? qiro::ColorFromBGR(workColour) : palette().color(QPalette::Base);
    cxCal->WorkTimeColor = m_workTimeColor;
    // The finish is kept a moment before the hour so that its step is the last one shaded.
    const QTime start = TcalTimeOfDay(row.value(QStringLiteral("STARTTIME")));
    const QTime finish = TcalTimeOfDay(row.value(QStringLiteral("ENDTIME")));
    // An end at 17:00 becomes 16:59:59.136, so the step beginning at 17:00 is not shaded. An
    // unreadable start or end keeps the scheduler's present one, each for itself.
    cxCal->SetWorkTime(start.isValid() ? start : cxCal->WorkStart(),
                       finish.isValid() ? finish.addMSecs(-864) : cxCal->WorkFinish());
    if (row.value(QStringLiteral("TIMESCALE")).toInt() > 0)
        cxCal->SetTimeScale(row.value(QStringLiteral("TIMESCALE")).toInt());
    cxCal->viewport()->update();
}

// Finds a task by going through the rows. -1 means that the task is not among those loaded, which
// is normal after a reload with other criteria or once the server has given the task a new id.
int TfrmCalendar::rowOf(int taskId) const
{
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks.at(i).value(QStringLiteral("TASK_ID")).toInt() == taskId)
            return i;
    return -1;
}

// Gives a copy, so it stays valid when m_tasks is replaced afterwards. An empty map stands for "no
// current task", and callers test for that rather than for the id.
QVariantMap TfrmCalendar::currentRow() const
{
    const int r = rowOf(m_currentTaskId);
    return r < 0 ? QVariantMap() : m_tasks.at(r);
}

// Makes a task current from code. When it is not among the loaded rows, the selection is cleared
// and the editor shows an empty task.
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
    // Selecting the grid row and the event below raises their change signals, which would lead
    // back here. The flag stops them, and the first test of this method stops a nested call.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_prevSelectedTaskId = m_currentTaskId;
    const int r = rowOf(m_currentTaskId);
    if (r >= 0 && cxGridTask->currentRow() != r)
        cxGridTask->setCurrentCell(r, 0);
    const QVariantMap row = r < 0 ? QVariantMap() : m_tasks.at(r);
    // While a task is being created or modified, the editor holds the user's input and must not be
    // overwritten by a change of the selection.
    if (!m_newMode && !m_modifyMode) {
        if (r >= 0)
            readIntoEditor(row);
        else
            clearEditor();
    }
    // When the user clicked the event himself, it is already selected and in view; moving the
    // calendar then would pull it from under the mouse.
    if (!fromScheduler) {
        const int ev = r < 0 ? -1 : cxCal->FindEvent(QString::fromLatin1(kTcalTaskId), m_currentTaskId);
        if (ev >= 0 && m_viewKind == 0) {
            const QDate date = cxCal->Event(ev).Start.date();
            const std::vector<QDate> shown = cxCal->VisibleDays();
            // In the day view the calendar goes to the event's day if that day is not shown, and
            // the navigator and the name days go with it. In the other views the shown days are
            // left as they are.
            if (std::find(shown.begin(), shown.end(), date) == shown.end()) {
                m_currentDate = date;
                cxCal->GoToDate(date, TZcxViewMode::Day);
                cxNav->Select(date);
                l_nameday->setText(NamedaysOfDate(QStringLiteral(","), date));
            }
            // Scrolls to an hour before the start, so a task at 09:00 appears with 08:00 at the
            // top and some room above it.
            cxCal->ScrollToTime(cxCal->Event(ev).Start.time().addSecs(-3600));
        }
        cxCal->SelectEvent(ev);
    }
    // Comes last, since the history button depends on the event selected just before.
    updateGates();
}

// The one place that derives the state of the buttons and panels from the modes, the current row
// and the selected event. It sets values and keeps no memory, so it can be called after each
// change of those; a change without the call leaves the buttons as they were.
void TfrmCalendar::updateGates()
{
    const QVariantMap row = currentRow();
    const bool editing = m_newMode || m_modifyMode;
    const bool hasTask = !row.isEmpty();
    // Modifying needs the right given at opening, the search view rather than the history, no
    // running edit, an open task (status 1), and the user as either its mandator or the one
    // responsible. Deleting and closing follow the same rule.
    const bool modify = m_editAllowed && !m_history && hasTask && !editing &&
                        row.value(QStringLiteral("TASK_STATUS_ID")).toInt() == 1 &&
                        (row.value(QStringLiteral("MANDATOR")).toInt() == m_userId ||
                         row.value(QStringLiteral("ADMINISTRATOR")).toInt() == m_userId);
    const bool eventSelected = cxCal->SelectedEvent() >= 0;
    // The calendar and the list have the same buttons twice and the editor one of them; they are
    // switched together, so the pages cannot disagree. Double click, Ctrl+Enter and dragging ask
    // these buttons too.
    for (TZButton *b : {btn_task_modify, btnModify, btnModifyRecord, b_taskdel, btn_taskdel, b_taskclose, btn_taskclose,
                        btn_close_new_c, btn_close_new})
        b->setEnabled(modify);
    bTaskInsert->setEnabled(m_editAllowed && !editing && !m_history);
    btnNew->setEnabled(m_editAllowed && !editing && !m_history);
    for (TZButton *b : {bTaskData, btnShow})
        b->setEnabled(hasTask && !editing);
    // On the calendar an event has to be selected, on the list the current row is enough. In the
    // history both buttons stay on, because they are then the way back to the search.
    bHistory->setEnabled((hasTask && eventSelected && !editing) || m_history);
    btn_history->setEnabled((hasTask && !editing) || m_history);
    ZBitBtn2->setEnabled(hasTask && !editing && !m_history);
    btnListing->setEnabled(!m_tasks.isEmpty());
    btnCopy->setEnabled(hasTask && !editing && !m_history);
    btnSave->setEnabled(editing);
    // With a task given by the caller, cancel also works without an edit: it closes the window.
    btnCancel->setEnabled(editing || m_givenTaskId > 0);
    btn_close_task->setEnabled(m_modifyMode);
    pnlEdit->setEnabled(editing);
    mNotes->setReadOnly(!editing);
    // "Keres" loads changed criteria, or leaves the history.
    bSearch->setEnabled(!editing && (m_searchChanged || m_history));
    // The criteria are locked during an edit, in the history and while a time is picked. A change
    // would run searchChanged and empty the rows that these states still work with.
    const bool criteria = !editing && !m_history && !m_picking;
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_administrator, dbc_status, ePartner, eSubject,
                                                       pnlSearchMore, bMoreCriteria})
        w->setEnabled(criteria);
    // In the history the events are former states of a task, so they can be neither moved nor
    // resized.
    cxCal->AllowMove = cxCal->AllowResize = !m_history;
    const QString historyText = m_history ? GetLangText(3000086, QStringLiteral("Vissza a kereséshez"))
                                          : GetLangText(1002017, QStringLiteral("Történet"));
    bHistory->setText(historyText);
    btn_history->setText(historyText);
}

// --- Editor -----------------------------------------------------------------------------------

void TfrmCalendar::readIntoEditor(const QVariantMap &row)
{
    qiro::crm::SetTaskLinkId(ceTaskType_data, row.value(QStringLiteral("TASK_TYPE_ID")).toInt(),
                             row.value(QStringLiteral("TASK_TYPE_DESC")).toString());
    eSubject_data->setText(row.value(QStringLiteral("SUBJECT")).toString());
    qiro::crm::SetTaskLinkId(ce_administrator, row.value(QStringLiteral("ADMINISTRATOR")).toInt(),
                             row.value(QStringLiteral("ADMIN_NAME")).toString());
    // The editor shows the mandator in a label without an id, so the id is kept in a member and
    // goes back to the server unchanged on saving.
    m_mandatorId = row.value(QStringLiteral("MANDATOR")).toInt();
    ceMandator_data->setText(row.value(QStringLiteral("MANDATOR_NAME")).toString());
    e_username->setText(row.value(QStringLiteral("USER_NAME")).toString());
    lcbDataStatus->setText(row.value(QStringLiteral("TASK_STATUS_DESC")).toString());
    // The status id travels with the label as a property, since the text alone does not give it
    // back. btnSaveClick reads it from there.
    lcbDataStatus->setProperty("statusId", row.value(QStringLiteral("TASK_STATUS_ID")).toInt());
    eDataGeneralRegDate->setText(CrmDateTimeText(row.value(QStringLiteral("REGISTRATION_DATE"))));
    eDataGeneralLastmodDate->setText(CrmDateTimeText(row.value(QStringLiteral("LASTMOD_DATE"))));
    TcalSelectId(dbc_priority_data, row.value(QStringLiteral("TASK_PRIORITY")).toInt());
    deWorkBegin->setDateTime(row.value(QStringLiteral("START_TIME")).toDateTime());
    deWorkEnd->setDateTime(row.value(QStringLiteral("END_TIME")).toDateTime());
    // The reminder is on when ALARM holds anything at all; saving writes "y" or null.
    chk_alarm->setChecked(!row.value(QStringLiteral("ALARM")).toString().isEmpty());
    e_time->setValue(row.value(QStringLiteral("ALARM_DELAY")).toInt());
    readEditorLinks(row, false);
    m_editTaskFileGuid = row.value(QStringLiteral("TASK_FILE_GUID")).toString();
    ce_task_file_data->setText(row.value(QStringLiteral("TASK_FILE")).toString());
    e_whymodified->setText(row.value(QStringLiteral("WHY_MODIFIED")).toString());
    m_predecessorId = row.value(QStringLiteral("PREV_TASK")).toInt();
    e_prev_task->setText(row.value(QStringLiteral("PREV_TASK_SUBJECT")).toString());
    const QByteArray notes = row.value(QStringLiteral("NOTES")).toString().toLatin1();
    // RTF is recognised by its opening. It is plain ASCII with escapes, so the Latin-1 bytes
    // suffice for it. Older plain notes are set from the original text instead, because letters
    // such as ő have no place in Latin-1 and would be lost.
    if (notes.trimmed().startsWith("{\\rtf"))
        qiro::report::ReadRtfIntoDocument(notes, *mNotes->document());
    else
        mNotes->setPlainText(row.value(QStringLiteral("NOTES")).toString());
}

// Brings the editor to the state of a new task: the user is both mandator and the one responsible,
// status and priority are 1, and both times are today at 00:00. It is also used when no task is
// current, so it must not change the mode.
void TfrmCalendar::clearEditor()
{
    qiro::crm::SetTaskLinkId(ceTaskType_data, 0, QString());
    eSubject_data->clear();
    qiro::crm::SetTaskLinkId(ce_administrator, m_userId, m_userName);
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
    // An empty row has no fields, so the links read as empty texts and zeros and are cleared by
    // the same code that fills them.
    readEditorLinks({}, false);
    // A user of exactly one make starts his tasks with it.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QString brands = dm->UserBrandsStr();
        // The makes come as a list with commas, so a text without a comma names a single one. It
        // has to follow the clearing of the links above, which would take the make out again.
        if (!brands.isEmpty() && !brands.contains(u',') && dm->CurrentBrandId() > 0) {
            qiro::crm::SetTaskLinkId(TBrand_data, dm->CurrentBrandId(), dm->CurrentBrandName());
            qiro::crm::ReopenTaskModels(ceModel_data, dm->CurrentBrandId(), {});
        }
    }
    m_editTaskFileGuid.clear();
    ce_task_file_data->clear();
    e_whymodified->clear();
    m_predecessorId = 0;
    e_prev_task->clear();
    mNotes->clear();
}

// Fills the link fields from a task's row or from a dossier, which use the same field names. For a
// dossier the vehicle, the used car and the orders are left as they stand, so what the user has
// already linked there is not wiped.
void TfrmCalendar::readEditorLinks(const QVariantMap &row, bool fromDossier)
{
    using qiro::crm::SetTaskLinkValue;
    QScopedValueRollback<bool> loading(m_loading, true);
    const auto text = [&row](const char *field) { return row.value(QString::fromLatin1(field)).toString(); };
    const auto number = [&row](const char *field) { return row.value(QString::fromLatin1(field)).toInt(); };
    m_editCustomerId = number("LINK_CUSTOMER");
    cePartner_data->setText(text("CUS_NAME"));
    // Needs m_editCustomerId set just above, since it shows an address only for a chosen customer.
    showEditorCustomer(row);
    TcalSelectId(dbc_custype_data, number("LINK_CUS_TYPE"));
    const int action = number("LINK_ACTION");
    // Without a name in the language store the action shows its number.
    ceAction_data->setText(action <= 0                      ? QString()
                           : text("ACTION_DESC").isEmpty() ? QString::number(action)
                                                            : text("ACTION_DESC"));
    SetTaskLinkValue(ceAction_data, action > 0 ? QVariant(action) : QVariant());
    // The task holds the vehicle's and the orders' numbers only: a read number counts as
    // chosen (value 1) until typed over. A dossier has none of these.
    if (!fromDossier) {
        const std::pair<QLineEdit *, const char *> numbers[] = {
            {ce_car_data, "LINK_CAR"}, {ce_workform_data, "LINK_WORKFORM"}, {ce_buyorder_data, "LINK_ORDER"}};
        for (const auto &[edit, field] : numbers) {
            edit->setText(text(field));
            SetTaskLinkValue(edit, edit->text().isEmpty() ? QVariant() : QVariant(1));
        }
        ce_usedcar_data->setText(text("LINK_USEDCAR"));
        // Unlike the numbers above, the used car's value is its number itself: saving sends the
        // value and not the text for the two car links. A 1 here would be saved as the car's
        // number.
        SetTaskLinkValue(ce_usedcar_data, ce_usedcar_data->text().isEmpty() ? QVariant() : QVariant(text("LINK_USEDCAR")));
    }
    qiro::crm::SetTaskLinkId(TBrand_data, number("LINK_BRAND"), text("BRAND"));
    // The models are stored as one text with commas: "A,B" ticks two. An empty text gives an empty
    // list rather than one model without a name. Saving joins them again in the same form.
    qiro::crm::ReopenTaskModels(ceModel_data, qiro::crm::TaskLinkId(TBrand_data),
                                text("LINK_MODEL").split(u',', Qt::SkipEmptyParts));
    const std::pair<QLineEdit *, const char *> codes[] = {{TType_data, "LINK_NCARTYPE"}, {TDesign_data, "LINK_DESIGN"}};
    for (const auto &[edit, field] : codes) {
        edit->setText(text(field));
        SetTaskLinkValue(edit, edit->text().isEmpty() ? QVariant() : QVariant(1));
    }
    ce_newcar_data->setText(text("LINK_NEWCAR"));
    SetTaskLinkValue(ce_newcar_data, ce_newcar_data->text().isEmpty() ? QVariant() : QVariant(text("LINK_NEWCAR")));
    ce_cartype_desc_data->setText(text("LINK_CARTYPEDESC"));
    e_link_file_data->setText(text("LINK_FILE"));
}

void TfrmCalendar::showEditorCustomer(const QVariantMap &row)
{
    const auto text = [&row](const char *field) { return row.value(QString::fromLatin1(field)).toString(); };
    // Without a chosen customer the address and the colour of the events button are cleared, so
    // nothing of the former customer stays behind.
    if (m_editCustomerId <= 0) {
        Memo_customer->clear();
        SetVipButtonColor(ZSpb_cusevents, QString());
        return;
    }
    ShowCusAddressText(Memo_customer, ZSpb_cusevents, text("CUS_POSTCODE"), text("CUS_ADDRESS"), text("CUS_CITY"),
                       text("CUS_TEL"), QString(), QString(), QString(), text("VIP"), QString(), QString());
}

// Sets the id and the name first and reads the address after. When the reading fails, the customer
// stays chosen and only his address is empty. The flag keeps the name's edit from opening the
// chooser while it is written.
void TfrmCalendar::setEditorCustomer(int customerId, const QString &name)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    m_editCustomerId = customerId;
    cePartner_data->setText(name);
    QVariantMap row;
    if (customerId > 0) {
        try {
            row = RegisterQueryRow(QStringLiteral("select cus_postcode, cus_city, cus_address, cus_tel, vip from "
                                                  "customer where cus_id = :id"),
                                   {{QStringLiteral("id"), customerId}});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    showEditorCustomer(row);
}

void TfrmCalendar::chooseSearchCustomer()
{
    QString text = ePartner->text();
    const int id = CrmChooseCustomer(this, m_choosingCustomer, m_customerId, text);
    // Nothing chosen: the typed name and the search stay as they are.
    if (id <= 0)
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        ePartner->setText(text);
    }
    m_customerId = id;
    // Called after the inner block, where m_loading is down again; inside it the call would return
    // without effect.
    searchChanged();
}

void TfrmCalendar::chooseEditorCustomer()
{
    QString text = cePartner_data->text();
    // Works on the editor's own customer. The search keeps its customer, and no rows are dropped.
    const int id = CrmChooseCustomer(this, m_choosingCustomer, m_editCustomerId, text);
    if (id > 0)
        setEditorCustomer(id, text);
}

void TfrmCalendar::setEditing(bool on)
{
    // The fields are disabled as a whole, but the notes are only made read-only, so a long note
    // can still be scrolled and copied while a task is viewed.
    pnlEdit->setEnabled(on);
    mNotes->setReadOnly(!on);
}

// An empty document gives no bytes, and saving turns that into null. Written out as RTF it would
// still have a header and would count as a note.
QByteArray TfrmCalendar::NotesRtf() const
{
    if (mNotes->document()->isEmpty())
        return {};
    return qiro::report::WriteRtfFromDocument(*mNotes->document());
}

// Starts a new task from what is chosen in the calendar: the selected time, the person of that
// column and the customer of the search. The Insert key comes here as well and knows nothing of
// the button's state, hence the first test.
void TfrmCalendar::bTaskInsertClick()
{
    if (!bTaskInsert->isEnabled())
        return;
    const int ev = cxCal->SelectedEvent();
    // The selected event's task is made current first, because btnNewClick remembers it as the one
    // to go back to when the new task is cancelled.
    m_currentTaskId = ev >= 0 ? cxCal->Event(ev).GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt() : 0;
    m_returnPage = CalendarPage;
    btnNewClick();
    // The times, the person and the customer are set after btnNewClick, which empties the editor
    // and would wipe them.
    if (cxCal->SelectionStart().isValid()) {
        deWorkBegin->setDateTime(cxCal->SelectionStart());
        deWorkEnd->setDateTime(cxCal->SelectionFinish());
    }
    // The person of the chosen cells becomes the one responsible.
    for (const TZcxSchedulerResource &resource : cxCal->Resources())
        if (cxCal->SelectionResource() > 0 && resource.ID == cxCal->SelectionResource())
            qiro::crm::SetTaskLinkId(ce_administrator, resource.ID, resource.Name);
    if (m_customerId > 0)
        setEditorCustomer(m_customerId, ePartner->text());
}

// Opens the editor on a new task filled in by another part of the program, without loading any
// list. The fields are set after btnNewClick, which clears them.
void TfrmCalendar::StartCallbackTask(int taskTypeId, const QString &taskTypeName, const QString &subject,
                                     int customerId, const QString &customerName, const QDateTime &start,
                                     const TCallbackLinks &links)
{
    using qiro::crm::SetTaskLinkValue;
    btnNewClick();
    // -1 stands for "no page to return to". Saving then accepts the window and cancelling rejects
    // it, which is how CreateCallbackTask learns the outcome.
    m_returnPage = -1;
    qiro::crm::SetTaskLinkId(ceTaskType_data, taskTypeId, taskTypeName);
    eSubject_data->setText(subject);
    setEditorCustomer(customerId, customerName);
    QScopedValueRollback<bool> loading(m_loading, true);
    // The caller's address goes in after setEditorCustomer, which has just written the stored one,
    // and so takes its place. An empty one leaves the stored address.
    if (!links.customerAddress.isEmpty())
        Memo_customer->setPlainText(links.customerAddress);
    // The vehicle deal, the vehicle and the repair order the call-back is about.
    ce_newcar_data->setText(links.newCarOrderNumber);
    SetTaskLinkValue(ce_newcar_data, links.newCarOrderNumber.isEmpty() ? QVariant() : QVariant(links.newCarOrderNumber));
    ce_car_data->setText(links.plate);
    // The value marks the link as chosen, without which its text would not be saved. A plate with
    // an unknown id (0) gets 1, which suffices since the task keeps the plate and not the id.
    SetTaskLinkValue(ce_car_data, links.plate.isEmpty() ? QVariant() : QVariant(std::max(links.vehicleId, 1)));
    ce_workform_data->setText(links.workformNumber);
    SetTaskLinkValue(ce_workform_data,
                     links.workformNumber.isEmpty() ? QVariant() : QVariant(std::max(links.workformId, 1)));
    deWorkBegin->setDateTime(start);
    // The task takes a quarter of an hour: a start at 14:20 ends at 14:35.
    deWorkEnd->setDateTime(start.addSecs(15 * 60));
    // The calendar is still read when the time is picked from it.
    readCalendarSettings();
}

// Enters the new mode and remembers the present task for a cancel. Nothing is written on the
// server until saving. A running edit is not disturbed: the call then does nothing.
void TfrmCalendar::btnNewClick()
{
    if (m_newMode || m_modifyMode)
        return;
    // sender() is this button only after a click on it. The other callers set m_returnPage
    // themselves or leave the page they came from in it.
    if (sender() == btnNew)
        m_returnPage = ListPage;
    m_prevSelectedTaskId = m_currentTaskId;
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    m_followUp = false;
    // The modes are set before, and the gates after, so that the editor opens for input; the page
    // is changed last.
    clearEditor();
    updateGates();
    showPage(EditorPage);
    ceTaskType_data->setFocus();
}

// Locks the task's record before the mode changes, so a task held by someone else leaves the
// window as it was. The editor needs no filling, because selectionStep has already read the
// current row into it.
void TfrmCalendar::btnModifyClick()
{
    if (m_newMode || m_modifyMode || m_currentTaskId <= 0)
        return;
    const QVariantMap row = currentRow();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecord(QStringLiteral("task"), m_currentTaskId, row.value(QStringLiteral("SUBJECT")).toString(),
                               GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    // Remembered apart from the current task, which may change while the lock is held; endEdit and
    // the destructor free the lock by this id.
    m_lockedTaskId = m_currentTaskId;
    m_modifyMode = true;
    // Saving compares with these times and asks for a reason when either has changed. The reason
    // of an earlier change is removed, so that it cannot pass for the new one.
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
    // The editor already holds the current task, and without a mode updateGates keeps it closed to
    // input, so showing the page is enough.
    if (m_currentTaskId > 0)
        showPage(EditorPage);
}

// Checks the editor, sends it in one procedure call and then leaves the edit. Nothing is sent
// before all the checks have passed, and after a server error the mode, the lock and the input are
// kept, so the user can correct and save again.
void TfrmCalendar::btnSaveClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    // Shows the message and puts the focus on the field to correct. It returns nothing, so a void
    // method can leave with it in one statement.
    auto refuse = [](int textId, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        focus->setFocus();
    };
    const QDateTime start = deWorkBegin->dateTime(), end = deWorkEnd->dateTime();
    // Only moving an existing task needs a reason; changes of the subject or the links do not.
    if (m_modifyMode && (start != m_startBefore || end != m_endBefore) && e_whymodified->text().trimmed().isEmpty())
        return refuse(2102613, "Adja meg a módosítás okát!", e_whymodified);
    if (eSubject_data->text().trimmed().isEmpty())
        return refuse(2100056, "Kötelező mező!", eSubject_data);
    if (qiro::crm::TaskLinkId(ceTaskType_data) <= 0)
        return refuse(2100056, "Kötelező mező!", ceTaskType_data);
    if (qiro::crm::TaskLinkId(ce_administrator) <= 0)
        return refuse(2100056, "Kötelező mező!", ce_administrator);
    if (!start.isValid() || !end.isValid())
        return refuse(3000073, "A kezdés és a befejezés megadása kötelező!", start.isValid() ? deWorkEnd : deWorkBegin);
    // Equal times are allowed, so the initial 00:00 to 00:00 of a new task can be saved.
    if (end < start)
        return refuse(1100150, "A záró dátum nem lehet korábbi a kezdő dátumnál!", deWorkEnd);
    const QByteArray notes = NotesRtf();
    // The length is tested only when there is visible text. The converted notes are kept in a
    // variable and the same bytes are sent, so what was measured is what is saved.
    if (!mNotes->toPlainText().isEmpty() && !TaskNotesFit(notes))
        return refuse(1012139, "A megjegyzés túl hosszú!", mNotes);

    using qiro::crm::TaskLinkText;
    using qiro::crm::TaskLinkValue;
    // Turns "nothing chosen" into null: an id of 0 or less here, an empty text in the next one. A
    // stored 0 would look like a link to a record that does not exist.
    auto orNull = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    auto textOrNull = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    // Models count only with a make.
    const QStringList models =
        qiro::crm::TaskLinkId(TBrand_data) > 0 ? qiro::crm::TaskModelsTicked(ceModel_data) : QStringList();
    // The names are those of the procedures' parameters, and values go by name rather than by
    // place. The list is common to inserting and updating; a new task has status 1, and a missing
    // priority becomes 1.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pTASK_FILE_GUID"), m_editTaskFileGuid.isEmpty() ? QVariant() : QVariant(m_editTaskFileGuid)},
        {QStringLiteral("pMANDATOR"), m_mandatorId},
        {QStringLiteral("pADMINISTRATOR"), qiro::crm::TaskLinkId(ce_administrator)},
        {QStringLiteral("pSUBJECT"), eSubject_data->text()},
        {QStringLiteral("pTASK_TYPE_ID"), qiro::crm::TaskLinkId(ceTaskType_data)},
        {QStringLiteral("pTASK_STATUS_ID"), m_newMode ? 1 : lcbDataStatus->property("statusId").toInt()},
        {QStringLiteral("pNOTES"), notes.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(notes))},
        {QStringLiteral("pTASK_PRIORITY"), dbc_priority_data->currentData().toInt() > 0 ? dbc_priority_data->currentData().toInt() : 1},
        {QStringLiteral("pSTART_TIME"), start},
        {QStringLiteral("pEND_TIME"), end},
        {QStringLiteral("pALARM_TIME"), e_time->value()},
        {QStringLiteral("pALARM"), chk_alarm->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pLINK_CUSTOMER"), orNull(m_editCustomerId)},
        {QStringLiteral("pLINK_CUS_TYPE"), orNull(dbc_custype_data->currentData().toInt())},
        {QStringLiteral("pLINK_ACTION"), orNull(TaskLinkValue(ceAction_data).toInt())},
        {QStringLiteral("pLINK_BRAND"), orNull(qiro::crm::TaskLinkId(TBrand_data))},
        // The vehicle, the orders, the type and the design: their text once chosen.
        {QStringLiteral("pLINK_CAR"), textOrNull(TaskLinkText(ce_car_data))},
        {QStringLiteral("pLINK_WORKFORM"), textOrNull(TaskLinkText(ce_workform_data))},
        {QStringLiteral("pLINK_ORDER"), textOrNull(TaskLinkText(ce_buyorder_data))},
        {QStringLiteral("pLINK_MODEL"), textOrNull(models.join(u','))},
        {QStringLiteral("pLINK_NCARTYPE"), textOrNull(TaskLinkText(TType_data))},
        {QStringLiteral("pLINK_DESIGN"), textOrNull(TaskLinkText(TDesign_data))},
        {QStringLiteral("pLINK_NEWCAR"), TaskLinkValue(ce_newcar_data).toString()},
        {QStringLiteral("pLINK_USEDCAR"), TaskLinkValue(ce_usedcar_data).toString()},
        {QStringLiteral("pLINK_CARTYPEDESC"), ce_cartype_desc_data->text()},
        {QStringLiteral("pLINK_FILE"), e_link_file_data->text()},
        {QStringLiteral("pPREV_TASK"), orNull(m_predecessorId)},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
    };
    // Updating also needs to know which task is meant and why it was changed; INSERT_TASK is
    // called without these two.
    if (m_modifyMode) {
        params.prepend({QStringLiteral("pTASK_ID"), m_currentTaskId});
        params.append({QStringLiteral("pwhy_modified"), e_whymodified->text()});
    }
    int savedId = 0;
    try {
        const QVariantMap out = RunRegisterProc(m_newMode ? QStringLiteral("INSERT_TASK") : QStringLiteral("UPDATE_TASK"),
                                                params, {QStringLiteral("pTASK_ID")});
        // The id comes from the server for an update too, and the window goes on with the one
        // returned.
        savedId = out.value(QStringLiteral("pTASK_ID")).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    m_currentTaskId = savedId;
    m_prevSelectedTaskId = 0;
    const int returnPage = m_returnPage;
    // Has to come before the reload: it lowers the modes, and only then does selectionStep fill
    // the editor from the rows again. It also frees the lock.
    endEdit();
    if (returnPage == -1) {
        accept();
        return;
    }
    // The window was opened for this one task, so saving ends it. ShowTaskCalendar does not look
    // at the result, so rejecting does not mean that the task was not saved.
    if (m_givenTaskId > 0) {
        reject();
        return;
    }
    LoadTasks();
    // LoadTasks goes to the first row when the saved task does not meet the criteria; this puts
    // the saved one back as the current task.
    SelectTask(savedId);
}

void TfrmCalendar::btnListingClick()
{
    if (!m_tasks.isEmpty())
        ShowGridExportPrint(this, cxGridTask, GetLangText(2100002, QStringLiteral("Feladatok")),
                            GetLangText(2100002, QStringLiteral("Feladatok")), true, true);
}

// The common way out of an edit, after saving, closing or cancelling. It frees the lock, lowers
// the modes and returns to the page the edit came from. It leaves m_currentTaskId to the caller,
// which has to set it before the next selectionStep.
void TfrmCalendar::endEdit()
{
    if (m_lockedTaskId > 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("TASK"), m_lockedTaskId);
        // Set to 0 so that the destructor does not free the lock once more.
        m_lockedTaskId = 0;
    }
    m_newMode = m_modifyMode = false;
    const bool followUp = m_followUp;
    m_followUp = false;
    Q_UNUSED(followUp);
    updateGates();
    // With -1 the caller closes the window next, so the page is left as it is.
    if (m_returnPage != -1)
        showPage(m_returnPage == CalendarPage ? CalendarPage : m_returnPage == ListPage ? ListPage : EditorPage);
}

// Leaves an edit after asking. False means that the user answered No and wants to go on; page
// changes and closing the window stop on it. True means that there is no edit any more, or that
// there was none.
bool TfrmCalendar::btnCancelClick()
{
    if (m_newMode || m_modifyMode) {
        if (AppMessageDlg(GetLangText(2200106, QStringLiteral("Elveti a módosításokat?")), mtConfirmation,
                          mbYes | mbNo, mbNo) != mrYes)
            return false;
        // Taken before endEdit, which clears the follow-up mark.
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
        // Goes back to the task that was current before the edit, and selectionStep writes its row
        // over the discarded input. This works only after endEdit, as the editor is left alone in
        // the edit modes.
        m_currentTaskId = back;
        selectionStep(false);
        // A cancelled follow-up offers the choice of the next type again, now from the restored
        // task. The chain ends when no type is chosen there.
        if (followUp)
            startFollowUp();
        return true;
    }
    // Without an edit, cancel has a meaning only in a window opened for one task, which it closes.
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
    // Trimmed and in capitals. A cancelled box and a blank reason both give an empty text, and the
    // callers treat that as giving up the operation.
    m_reason = box.textValue().trimmed().toUpper();
    return m_reason;
}

// Closes the current task on the server after a question. True means that it was closed; a missing
// selection, a No and a server error give false. The rows are not reloaded here, because
// startFollowUp still needs the row of the closed task.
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
        // Closing may give the task another id. The loaded rows do not know it yet, so rowOf may
        // not find the current task until the next load.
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
    // When the closed task has a new id, its row is still found under the one selected before. If
    // that is missing too, rowOf gives -1 and value() an empty row, whose type 0 is passed on.
    const QVariantMap row = currentRow().isEmpty() ? m_tasks.value(rowOf(m_prevSelectedTaskId)) : currentRow();
    QString name;
    const int next = ChooseNextTaskType(row.value(QStringLiteral("TASK_TYPE_ID")).toInt(), name);
    if (next <= 0)
        return false;
    if (m_currentTaskId > 0)
        m_prevSelectedTaskId = m_currentTaskId;
    // The task just closed becomes the predecessor, under the id it has after closing. The same id
    // is the one to return to when the follow-up is cancelled.
    m_predecessorId = m_prevSelectedTaskId;
    e_prev_task->setText(name);
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    // What belongs to the new task is reset: times, reminder, type, dates, reason and status. The
    // other fields, such as the subject, the customer and the links, keep the closed task's
    // content, which is why clearEditor is not called.
    deWorkBegin->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    deWorkEnd->setDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0)));
    e_time->setValue(0);
    chk_alarm->setChecked(false);
    qiro::crm::SetTaskLinkId(ceTaskType_data, next, name);
    eDataGeneralRegDate->clear();
    eDataGeneralLastmodDate->clear();
    e_whymodified->clear();
    e_username->setText(m_userName);
    lcbDataStatus->setProperty("statusId", 1);
    m_returnPage = pctrlTask->currentIndex() == ListPage ? ListPage : pctrlTask->currentIndex() == CalendarPage ? CalendarPage : EditorPage;
    // Tells btnCancelClick to offer the choice again when this task is cancelled.
    m_followUp = true;
    updateGates();
    showPage(EditorPage);
    return true;
}

void TfrmCalendar::btn_closeClick()
{
    if (!closeTask())
        return;
    // With a follow-up started the reload is left out: it would serve no purpose behind the open
    // editor, and saving loads the rows anyway.
    if (!startFollowUp())
        LoadTasks();
}

void TfrmCalendar::btn_close_newClick()
{
    if (closeTask() && startFollowUp())
        return;
    startNewFromShown();
}

// Begins a new task from the one in the editor without clearing it, so the subject, the people and
// the links stay. The times go to today at 00:00 and the tie to a predecessor is cut, so the two
// tasks are not linked.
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
    // On the calendar a task can stay current after its event has lost the selection, since
    // deselecting does not clear the id. Asking for a selected event keeps the user from copying a
    // task that is not marked on the screen.
    if (m_currentTaskId <= 0 || (pctrlTask->currentIndex() == CalendarPage && cxCal->SelectedEvent() < 0))
        return;
    m_prevSelectedTaskId = m_currentTaskId;
    // An id of 0 makes the shown content a new task, and saving then inserts it. The original is
    // remembered for a cancel.
    m_currentTaskId = 0;
    m_newMode = true;
    m_modifyMode = false;
    lcbDataStatus->setProperty("statusId", 1);
    lcbDataStatus->setText(dbc_status->count() > 0 ? dbc_status->item(0)->text() : QString());
    m_predecessorId = 0;
    e_prev_task->clear();
    // The copy keeps the copied task's people, times and links; only its status starts open.
    m_returnPage = pctrlTask->currentIndex() == CalendarPage ? CalendarPage : ListPage;
    updateGates();
    showPage(EditorPage);
}

void TfrmCalendar::btn_taskdelClick()
{
    // Here as well the calendar needs a selected event, so that a task no longer marked is not
    // deleted.
    if (m_currentTaskId <= 0 || (pctrlTask->currentIndex() == CalendarPage && cxCal->SelectedEvent() < 0))
        return;
    // Only Yes deletes: Escape or closing the box keeps the task.
    if (AppMessageDlg(GetLangText(1001094, QStringLiteral("Biztosan törli?")), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // A reason is compulsory and goes to the server with the deletion. A cancelled or blank box
    // stops before anything has been sent.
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
    // The deleted task cannot stay current; with 0 the reload goes to the first row.
    m_currentTaskId = 0;
    LoadTasks();
}

// A switch between the search and the earlier and present states of the current task. Leaving only
// loads by the criteria again. Entering loads the states, and then offers a wider view when they
// do not fit into the present one.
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
    // The flag has to be up before the load, as it selects the history branch there. The caller's
    // task is dropped because it would come before the history.
    m_history = true;
    m_givenTaskId = 0;
    LoadTasks();
    // Repeated here because a failed load returns before it reaches the gates, and the button's
    // text has to follow the flag in that case too.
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
    // The time the states span, in days: calendar dates touched would count a day and a
    // half as one day.
    const double days = last.isValid() ? first.secsTo(last) / 86400.0 : 0.0;
    int kind = m_viewKind;
    const QString question = GetLangText(3000112, QStringLiteral("Kívánja a nézetet módosítani, annak érdekében, hogy "
                                                                 "minden feladat állapot megjelenhessen?"));
    // States over 10 days in the week view lead to the offer of the month; states over 3 days in
    // the day view to that of the work week. On No the view stays and only its date moves to the
    // first state. A free range is not asked about and becomes the day view.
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
    // The radio button and the navigator are set from code here, and the navigator's handler calls
    // this method; the flag breaks that circle.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_viewKind = kind;
    QRadioButton *buttons[] = {rbtn_dayView, rbtn_weekView, rbtn_workWeekView, rbtn_monthView};
    // The limits keep the index inside the four buttons. An unknown kind is then turned into the
    // day view by the default branch.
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
        // Name days belong to one date, so they are shown in the day view only and cleared in the
        // others.
        l_nameday->setText(NamedaysOfDate(QStringLiteral(","), m_currentDate));
        break;
    }
    cxNav->Select(m_currentDate);
    updateStepTexts();
}

// The captions follow the view: a day, a week for both week views, or a month. A free range has
// none, as Step does nothing there.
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
    // The step goes from the chosen time, and the chosen time goes along, so that a new
    // task starts on the day shown.
    const QDateTime chosenStart = cxCal->SelectionStart(), chosenFinish = cxCal->SelectionFinish();
    if (chosenStart.isValid())
        m_currentDate = chosenStart.date();
    const QDate from = m_currentDate;
    if (m_viewKind == 3)
        m_currentDate = m_currentDate.addMonths(direction); // 31 January goes to the end of February
    else
        m_currentDate = m_currentDate.addDays(direction * (m_viewKind == 0 ? 1 : 7));
    ApplyView(m_viewKind);
    if (chosenStart.isValid()) {
        // The end moves by the days really stepped, so the length is kept. From 31 January a month
        // on is 28 February in a common year: 28 days for the start and the end alike.
        const qint64 days = from.daysTo(m_currentDate);
        cxCal->SelectTime(QDateTime(m_currentDate, chosenStart.time()), chosenFinish.addDays(days),
                          cxCal->Resources().empty() ? -1 : cxCal->Resources().front().ID);
    }
}

void TfrmCalendar::onEventSelectionChanged()
{
    if (m_loading || m_picking)
        return;
    const int ev = cxCal->SelectedEvent();
    // Only the gates change when the selection is lost. The current task and the editor's content
    // stay, so the list keeps its row.
    if (ev < 0) {
        updateGates();
        return;
    }
    m_currentTaskId = cxCal->Event(ev).GetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId)).toInt();
    // True tells selectionStep that the choice came from the calendar, so it does not scroll or
    // select the event again.
    selectionStep(true);
}

// Decides whether an event may be dragged. The dragged event's task is made current first, because
// the modify button speaks of the current task: without that step the rights of another task would
// be asked. The event must also be open, status 1.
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

// Returns an event to its old place and person. The flag keeps this from being taken for another
// move by the user, which would ask for a reason again.
void TfrmCalendar::putBack(int index, const QDateTime &start, const QDateTime &finish, int resource)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    cxCal->SetEventTimes(index, start, finish, resource);
}

// Stores a move or a change of length. The calendar already shows the new place, so each way out
// before the server has agreed has to put the event back: a start in the past, a missing reason,
// or a server error.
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
        // The person goes along with the times, so dropping the event in someone else's column
        // makes that person responsible.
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
    // Looked for again under the new id, since refreshTask takes the event out and adds it anew,
    // and its former index may no longer hold.
    const int ev = cxCal->FindEvent(QString::fromLatin1(kTcalTaskId), newId);
    QScopedValueRollback<bool> loading(m_loading, true);
    cxCal->SelectEvent(ev);
}

// The list row of the old id is read again under the new one.
void TfrmCalendar::refreshTask(int oldId, int newId)
{
    TCalendarTaskSearch search;
    search.languageId = RegisterLanguageId();
    // Asks for the one task by its id, without the criteria, so a task moved out of the searched
    // interval is still found and stays in sight until the next search.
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
    // The row is replaced in its place, so the order of the list stays. When the old id is not in
    // the list, the row goes to the end.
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
            // The server's times and person are used rather than those of the drag, as the server
            // may have stored them differently.
            cxCal->SetEventTimes(ev, row.value(QStringLiteral("START_TIME")).toDateTime(),
                                 row.value(QStringLiteral("END_TIME")).toDateTime(),
                                 row.value(QStringLiteral("ADMINISTRATOR")).toInt());
            // The event goes on under the id the server gave.
            TZcxSchedulerEvent moved = cxCal->Event(ev);
            moved.SetCustomFieldValueByName(QString::fromLatin1(kTcalTaskId), newId);
            // The changed copy takes the place of the event, because Event() is used here only to
            // read. The index found before is not valid after this.
            cxCal->RemoveEvent(ev);
            cxCal->AddEvent(moved);
        }
    }
    // After the block, where m_loading is down; the editor then shows the new times.
    selectionStep(false);
}

// Lets the user pick the times in the calendar while the edit stays open. The calendar's task
// buttons are switched off, so no other operation can begin, and the "back" button appears.
void TfrmCalendar::sb_calClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    m_picking = true;
    ZButton4->show();
    for (TZButton *b : {bTaskInsert, btn_task_modify, bTaskData, ZBitBtn2, b_taskclose, btn_close_new_c, b_taskdel, bHistory})
        b->setEnabled(false);
    // Changing the page with signals on would run onPageChanging, which in an edit asks whether to
    // discard the changes. For the same reason m_lastPage is set by hand.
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
    // Without a chosen time the editor keeps the times it had. Otherwise both the start and the
    // end come from the selection.
    if (cxCal->SelectionStart().isValid()) {
        deWorkBegin->setDateTime(cxCal->SelectionStart());
        deWorkEnd->setDateTime(cxCal->SelectionFinish());
    }
    pctrlTask->blockSignals(true);
    pctrlTask->setCurrentIndex(EditorPage);
    pctrlTask->blockSignals(false);
    m_lastPage = EditorPage;
    // Brings back the buttons that sb_calClick switched off, as far as the edit allows them.
    updateGates();
}

void TfrmCalendar::ZButton2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    printer.setDocName(windowTitle());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("calendarPreview"));
    // The preview asks for the drawing each time it needs the page, for instance after a change of
    // the paper, so PrintCalendar has to draw the whole page on each call.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TfrmCalendar::PrintCalendar);
    preview.exec();
}

void TfrmCalendar::PrintCalendar(QPrinter *printer)
{
    cxCal->PrintPage(printer, windowTitle(), QTime(7, 0), QTime(17, 0));
}

// --- Dossiers ---------------------------------------------------------------------------------------

void TfrmCalendar::e_task_fileButtonClick()
{
    if (m_newMode || m_modifyMode || m_history)
        return;
    // The page to return to after the choice. When the dossiers are already in front, that is the
    // calendar, as going back to the dossiers would look like nothing had happened.
    m_dossierBackPage = pctrlTask->currentIndex() == DossierPage ? CalendarPage : pctrlTask->currentIndex();
    showPage(DossierPage);
    pgTaskfile->StartChoose(TTaskDossierPage::ForSearch);
}

void TfrmCalendar::ce_task_file_dataButtonClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    m_dossierBackPage = EditorPage;
    showPage(DossierPage);
    pgTaskfile->StartChoose(TTaskDossierPage::ForTask);
}

void TfrmCalendar::onDossierChosen(int forWhat, bool chosen)
{
    // The dossier is read before the page changes. A refused choice gives an empty map and, after
    // the return to the former page, changes nothing.
    const QVariantMap dossier = chosen ? pgTaskfile->CurrentDossier() : QVariantMap();
    showPage(m_dossierBackPage);
    if (dossier.isEmpty())
        return;
    const QString subject = dossier.value(QStringLiteral("SUBJECT")).toString();
    if (forWhat == TTaskDossierPage::ForSearch) {
        e_task_file->setText(subject);
        searchChanged();
        e_task_file->setFocus();
        return;
    }
    // The task is tied to the dossier whatever the answer to the question below; Yes also takes
    // over the dossier's customer, make and other links.
    m_editTaskFileGuid = dossier.value(QStringLiteral("TASK_FILE_GUID")).toString();
    ce_task_file_data->setText(subject);
    // The question has ids of its own: the language file's 2102667 and 2102668 are the
    // customer managers' "Dolgozó" captions.
    QString question = GetLangText(2102694, QStringLiteral("Kívánja, hogy a dosszié adataival töltsük fel a feladatot?"));
    if (m_modifyMode)
        question += QLatin1Char(' ') +
                    GetLangText(2102696, QStringLiteral("Igen esetén az eddig beírt adatok felülírásra kerülhetnek"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
        // True leaves the vehicle, the used car and the orders alone, since a dossier has none and
        // would empty them.
        readEditorLinks(dossier, true);
    }
    ce_task_file_data->setFocus();
}

// --- Pages ------------------------------------------------------------------------------------------

void TfrmCalendar::showPage(int page)
{
    // The way for code to change the page: the signal is held back and m_lastPage is kept in step.
    // Changed otherwise, the page would go through the user's rules in onPageChanging.
    pctrlTask->blockSignals(true);
    pctrlTask->setCurrentIndex(page);
    pctrlTask->blockSignals(false);
    m_lastPage = page;
}

// Called when the tab has already changed, so a refusal means going back with showPage. m_lastPage
// still holds the page left, which is what the rules below look at; it takes the new page only at
// the end.
void TfrmCalendar::onPageChanging(int index)
{
    if (index == m_lastPage)
        return;
    if (m_lastPage == DossierPage) {
        if (pgTaskfile->Choosing() != TTaskDossierPage::NoChoice) {
            pgTaskfile->EndChoose(false); // goes back where the choice was asked for
            return;
        }
        if (pgTaskfile->Editing()) {
            // The dossier page is put back first, so that its cancel question appears over the
            // data it is about. Only when the edit has been given up does the wanted page come.
            showPage(DossierPage);
            if (!pgTaskfile->btn_cancel_taskfileClick())
                return;
            showPage(index);
            return;
        }
    }
    // A time is being picked: the calendar stays in front until the "back" button ends it. This
    // has to come before the edit test, as the edit is still open during the picking.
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
        // Cancelling has already moved to the edit's return page, so the page the user asked for
        // is shown after it.
        showPage(target);
        return;
    }
    // Without a current task the data page would have nothing to show, so the old page comes back.
    if (index == EditorPage && m_currentTaskId <= 0) {
        showPage(m_lastPage);
        return;
    }
    // Remembers the last of the two task pages, to which an edit begun on the data page returns.
    if (m_lastPage == CalendarPage || m_lastPage == ListPage)
        m_returnPage = m_lastPage;
    m_lastPage = index;
}

bool TfrmCalendar::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the people leaves the logged-in user alone ticked.
    if (watched == dbc_administrator && CrmKeyPressed(event, Qt::Key_Delete)) {
        chk_alluser->setChecked(false);
        chk_alluserClick();
        // The key is used up here and does not reach the list.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void TfrmCalendar::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The form may be shown more than once; the button is prepared the first time only, so it does
    // not undo a later state.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Shown first with an empty list: "Keres" stands ready when there is someone to
    // search for (a person, a partner or a mandator).
    if (m_tasks.isEmpty() && !m_newMode &&
        (!CrmCheckedIds(dbc_administrator).isEmpty() || m_customerId > 0 || qiro::crm::TaskLinkId(ceMandator) > 0)) {
        m_searchChanged = true;
        bSearch->setEnabled(true);
    }
}

void TfrmCalendar::keyPressEvent(QKeyEvent *event)
{
    const int page = pctrlTask->currentIndex();
    // Insert starts a new task as the button of the page in front does, with the calendar's
    // selection or without it.
    if (event->key() == Qt::Key_Insert && (page == CalendarPage || page == ListPage)) {
        if (page == CalendarPage)
            bTaskInsertClick();
        else
            btnNewClick();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier) &&
        (page == CalendarPage || page == ListPage)) {
        // The calendar's button stands for the list's as well, since updateGates switches them
        // together. The key is used up even when modifying is not allowed, so it does not reach a
        // default button.
        if (btn_task_modify->isEnabled()) {
            m_returnPage = page;
            btnModifyClick();
        }
        return;
    }
    TZForm::keyPressEvent(event);
}

// Accepting, rejecting and closing the window come together here, so the layout is saved whichever
// way the user leaves.
void TfrmCalendar::done(int result)
{
    if (crm_Data_Mod()) {
        try {
            SaveTableLayout(QString::fromLatin1(kTcalGridName), cxGridTask, TcalGridFields());
            crm_Data_Mod()->SaveFormDimensions(this, QString(), true);
        } catch (const std::exception &) {
            // The window closes whether or not its layout could be kept.
        }
    }
    TZForm::done(result);
}

// An unfinished dossier is asked about first and then an unfinished task. A No to either keeps the
// window open, and the edit goes on untouched.
void TfrmCalendar::closeEvent(QCloseEvent *event)
{
    if (pgTaskfile->Editing() && !pgTaskfile->btn_cancel_taskfileClick()) {
        event->ignore();
        return;
    }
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
    // The window lives in this call. When it returns, the destructor frees a lock that may still
    // be held. Without the "tasks" right nothing opens and no message is given here.
    TfrmCalendar window(QApplication::activeWindow());
    window.Prepare(id, customerName, kind, editAllowed, taskId, allSubordinates);
    window.exec();
}

bool CreateCallbackTask(const QString &taskTypeName, const QString &subject, const QString &customerName,
                        const QString &customerAddress, const QString &newCarOrderNumber, const QString &plate,
                        const QString &workformNumber, int taskTypeId, int customerId, int vehicleId,
                        int workformId, int daysAhead)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("tasks")))
        return false;
    // Prepare is not called: the window only serves to enter one task, so no rows are loaded and
    // no default set is applied.
    TfrmCalendar window(QApplication::activeWindow());
    window.StartCallbackTask(taskTypeId, taskTypeName, subject, customerId, customerName,
                             qiro::ClockNow().addDays(daysAhead),
                             {customerAddress, newCarOrderNumber, plate, workformNumber, vehicleId, workformId});
    // True only when the task was saved, as btnSaveClick is what accepts the window in this use. A
    // cancel, and a missing right above, give false.
    return window.exec() == QDialog::Accepted;
}
