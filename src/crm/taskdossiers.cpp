/*
 * Runs the page on which dossiers are searched, viewed, edited, closed, deleted and picked for a
 * caller. A search fills m_rows, the grid shows those rows in the same order, and m_currentGuid
 * names the dossier the page stands on; selectionStep brings the grid, the editor and the custom
 * data into line with it. An edit starts by setting m_newMode, or m_modifyMode together with a
 * record lock, and a save leaves it through the cancel path before it searches again. While code
 * fills widgets m_loading is true, so that their signals are not taken for user input. updateGates
 * derives the state of the buttons from these members and has to run after they change.
 */
#include "crm/taskdossiers.h"

#include "base/langtext.h"
#include "crm/crmwidgets.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/taskcalendar.h"
#include "crm/taskcalendarquery.h"
#include "crm/tasklinkhooks.h"
#include "crm/userdata.h"
#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The key column of a dossier row. The page remembers this value and not a row index, because an
// index means nothing after the next search.
const char *const kTdGuid = "TASK_FILE_GUID";

// One grid column: the language text with its fallback caption, and the result column it shows.
// The field name also decides the format, since TdFillTable prints names ending in "_DATE" as date
// and time.
struct TdColumn
{
    int textId;
    const char *caption;
    const char *field;
};
// The position here is the column's position in the grid. A field has to be a column of the
// dossier query's result: a name missing from the row map gives an invalid QVariant and so an
// empty cell.
const TdColumn kTdColumns[] = {
    {2100011, "Státusz", "TASK_STATUS_DESC"}, {2100014, "Tárgy", "SUBJECT"},
    {2102585, "Partner név", "CUS_NAME"},     {2200185, "Akció", "ACTION_DESC"},
    {2102004, "Akció kategória", "ACTION_CATEGORY_DESC"}, {2100012, "Felvétel", "REGISTRATION_DATE"},
    {2100013, "Módosítás", "LASTMOD_DATE"},   {1003809, "Rögzítette", "USER_NAME"},
};
const TdColumn kTdUserDataColumns[] = {
    {1003102, "Sorszám", "ORDER_NO"},
    {2102652, "Adattípus", "DATATYPE"},
    {2102663, "Adat", "AKT_DATA"},
    {1000267, "Törölt", "DELETED"},
};

QListWidget *TdCheckList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaximumHeight(70);
    return list;
}

// A maxLength of 0 sets no limit of our own and leaves Qt's default. The limits given by the
// callers count characters, not bytes.
QLineEdit *TdEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// The item is in the list from its construction on, so the calls below already emit itemChanged.
// Callers that fill a list wired to criteriaChanged do it while m_loading is true.
void TdAddCheck(QListWidget *list, const QString &text, const QVariant &id)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// An id that is not in the combo falls back to the first entry: findData gives -1, and max(0, -1)
// is 0. In dbc_custype_taskfile_data that entry is the blank one with id 0.
void TdSelectId(QComboBox *combo, int id)
{
    combo->setCurrentIndex(std::max(0, combo->findData(id)));
}

// Ids start at 1 here, so 0, the page's mark for "nothing chosen", is sent to the database as
// null.
QVariant TdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// Blank text becomes null, but other text goes on untrimmed: "  " gives null, while " ab" stays "
// ab" with its leading space.
QVariant TdOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// Grid row r always shows rows.at(r). The handlers index m_rows and m_userData by grid row and
// rely on this, so sorting inside the grid would make them act on the wrong record. Items from an
// earlier fill are deleted by setItem when it replaces them, and by setRowCount when the grid
// shrinks.
void TdFillTable(QTableWidget *grid, const QList<QVariantMap> &rows, const TdColumn *columns, int count)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < count; ++c) {
            const QVariant v = rows.at(r).value(QString::fromLatin1(columns[c].field));
            const QString field = QString::fromLatin1(columns[c].field);
            // "REGISTRATION_DATE" and "LASTMOD_DATE" take the date format. AKT_DATA does not end
            // that way and is shown as the query delivers it.
            auto *item = new QTableWidgetItem(field.endsWith(QLatin1String("_DATE")) ? CrmDateTimeText(v) : v.toString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
}

// Rows are selected whole and one at a time, which lets the page work with a single current
// dossier and a single current custom data row.
QTableWidget *TdGrid(const char *name, const TdColumn *columns, int count, QWidget *parent)
{
    auto *grid = new QTableWidget(0, count, parent);
    grid->setObjectName(QString::fromLatin1(name));
    QStringList captions;
    for (int c = 0; c < count; ++c)
        captions << GetLangText(columns[c].textId, QString::fromUtf8(columns[c].caption));
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

// The order counts. The widgets of the search and the editor must exist before loadLookups fills
// them, and clearEditor comes after it because it shows m_userName and the first status as the
// values of a new dossier. updateGates is last, since it looks at widgets from each part of the
// page.
TTaskDossierPage::TTaskDossierPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ts_taskfile"));
    auto *layout = new QVBoxLayout(this);
    buildSearch();
    layout->addWidget(pnlSearch_taskfile);
    m_stack = new QStackedWidget(this);
    auto *listPage = new QWidget;
    auto *editorPage = new QWidget;
    buildList(listPage);
    buildEditor(editorPage);
    m_stack->addWidget(listPage);
    m_stack->addWidget(editorPage);
    layout->addWidget(m_stack, 1);
    loadLookups();
    clearEditor();
    showEditor(false);
    updateGates();
}

// A page destroyed in the middle of an edit still gives its record lock back.
TTaskDossierPage::~TTaskDossierPage()
{
    unlock();
}

// --- Building -----------------------------------------------------------------------------

void TTaskDossierPage::buildSearch()
{
    // The handlers connected in this method mention ZBitBtn1 and b_cancel_taskfile_search, which
    // buildList creates later. That works because the lambdas capture this and read the members
    // when they run, not when they are connected.
    pnlSearch_taskfile = new QGroupBox(this);
    pnlSearch_taskfile->setObjectName(QStringLiteral("pnlSearch_taskfile"));
    auto *grid = new QGridLayout(pnlSearch_taskfile);
    QWidget *p = pnlSearch_taskfile;
    ePartner_taskfile = TdEdit("ePartner_taskfile", 0, p);
    bPartner_taskfile = CrmButton("bPartner_taskfile", 0, "...", p);
    bPartner_taskfile->setFixedWidth(28);
    eSubject_taskfile = TdEdit("eSubject_taskfile", 200, p);
    dbc_custype_taskfile = TdCheckList("dbc_custype_taskfile", p);
    cemodel_taskfile = TdCheckList("cemodel_taskfile", p);
    ce_cartype_desc_taskfile = TdEdit("ce_cartype_desc_taskfile", 100, p);
    e_link_file_taskfile = TdEdit("e_link_file_taskfile", 100, p);
    dbc_status_taskfile = TdCheckList("dbc_status_taskfile", p);
    btnSearch_taskfile = CrmButton("btnSearch_taskfile", 1000038, "Keres", p);
    ZButton3 = CrmButton("ZButton3", 2102015, "Feltételek törlése", p);

    auto *partner = new QHBoxLayout;
    partner->addWidget(ePartner_taskfile, 1);
    partner->addWidget(bPartner_taskfile);
    // The language texts may carry an "&" for a shortcut. A QLabel without a buddy would print it,
    // so it is removed.
    const auto label = [p](int id, const char *text) {
        return new QLabel(GetLangText(id, QString::fromUtf8(text)).remove(u'&'), p);
    };
    grid->addWidget(label(2100009, "Tárgy"), 0, 0);
    grid->addWidget(eSubject_taskfile, 0, 1);
    grid->addWidget(label(2100058, "Partner"), 1, 0);
    grid->addLayout(partner, 1, 1);
    grid->addWidget(label(1004065, "Beírt Modell"), 2, 0);
    grid->addWidget(ce_cartype_desc_taskfile, 2, 1);
    grid->addWidget(label(2102611, "Kapcolódó file"), 3, 0);
    grid->addWidget(e_link_file_taskfile, 3, 1);
    grid->addWidget(label(1001004, "Cus type"), 0, 2);
    grid->addWidget(dbc_custype_taskfile, 1, 2, 3, 1);
    grid->addWidget(label(1010194, "&Márka"), 0, 3);
    grid->addWidget(label(2200187, "Modell"), 2, 3);
    grid->addWidget(cemodel_taskfile, 3, 3);
    grid->addWidget(label(2100006, "Státusz"), 0, 4);
    grid->addWidget(dbc_status_taskfile, 1, 4, 3, 1);
    using qiro::crm::TaskLinkRow;
    using qiro::crm::TTaskLinkKind;
    // What the link fields need from the page: the chosen customer's id, whether now is a bad
    // moment to react, and what to do after a change. The second is true while code fills the
    // fields or when the focus has gone to one of the two closing buttons, so that leaving the
    // page is not held up by a chooser.
    const qiro::crm::TTaskLinkPanel search{
        [this] { return m_searchCustomerId; },
        [this] { return m_loading || ZBitBtn1->hasFocus() || b_cancel_taskfile_search->hasFocus(); },
        [this] { criteriaChanged(); }};
    // A make offers its models; a make typed over has none.
    qiro::crm::TTaskLinkPanel brandSearch = search;
    // The make shares the other callbacks and replaces this one. The models are reopened with none
    // ticked before criteriaChanged runs, so ticks that belonged to the previous make do not reach
    // the next search.
    brandSearch.changed = [this] {
        reopenModels(TBrand_taskfile, cemodel_taskfile, {});
        criteriaChanged();
    };
    grid->addWidget(TaskLinkRow(p, TBrand_taskfile, bBrand_taskfile, "TBrand_taskfile", "bBrand_taskfile", 0,
                                TTaskLinkKind::Brand, brandSearch),
                    1, 3);
    // The edit and button are references to the page's own pointer members, because TaskLinkRow
    // creates the widgets and sets the members through them. Their order here gives the grid rows
    // 0 to 3.
    const struct
    {
        QLineEdit *&edit;
        TZButton *&button;
        const char *name, *buttonName;
        int maxLength;
        TTaskLinkKind kind;
        int textId;
        const char *caption;
    } links[] = {
        {ceAction_taskfile, bAction_taskfile, "ceAction_taskfile", "bAction_taskfile", 15, TTaskLinkKind::Action,
         2200186, "Akció"},
        {TType_taskfile, bType_taskfile, "TType_taskfile", "bType_taskfile", 100, TTaskLinkKind::NcarType, 1010193,
         "&Felszereltség"},
        {TDesign_taskfile, bDesign_taskfile, "TDesign_taskfile", "bDesign_taskfile", 100, TTaskLinkKind::NcarDesign,
         1010202, "&Kivitel"},
        {ce_newcar_taskfile, bNewcar_taskfile, "ce_newcar_taskfile", "bNewcar_taskfile", 40, TTaskLinkKind::NewCar,
         1008002, "Új gépkocsi"},
    };
    int line = 0;
    for (const auto &l : links) {
        grid->addWidget(label(l.textId, l.caption), line, 5);
        grid->addWidget(TaskLinkRow(p, l.edit, l.button, l.name, l.buttonName, l.maxLength, l.kind, search), line, 6);
        ++line;
    }
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnSearch_taskfile);
    buttons->addWidget(ZButton3);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 7, 4, 1);

    for (QLineEdit *edit : {eSubject_taskfile, ce_cartype_desc_taskfile, e_link_file_taskfile})
        connect(edit, &QLineEdit::textEdited, this, &TTaskDossierPage::criteriaChanged);
    // textEdited comes from typing and not from setText, so the name that chooseCustomer writes
    // into the field does not wipe the id it has just stored.
    connect(ePartner_taskfile, &QLineEdit::textEdited, this, [this] {
        m_searchCustomerId = 0; // typed text is no chosen customer
        criteriaChanged();
    });
    // Text typed without a chosen customer leads to the chooser once the field is left. This is
    // skipped when a customer is already known, when the field is blank, or when the focus moved
    // to a closing button, where the user wants to go and not to choose.
    connect(ePartner_taskfile, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && m_searchCustomerId <= 0 && !ePartner_taskfile->text().trimmed().isEmpty() &&
            !ZBitBtn1->hasFocus() && !b_cancel_taskfile_search->hasFocus())
            chooseCustomer(ePartner_taskfile, false);
    });
    connect(bPartner_taskfile, &QPushButton::clicked, this, [this] { chooseCustomer(ePartner_taskfile, false); });
    for (QListWidget *list : {dbc_custype_taskfile, cemodel_taskfile, dbc_status_taskfile})
        connect(list, &QListWidget::itemChanged, this, &TTaskDossierPage::criteriaChanged);
    connect(btnSearch_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btnSearch_taskfileClick);
    connect(ZButton3, &QPushButton::clicked, this, &TTaskDossierPage::ZButton3Click);
}

void TTaskDossierPage::buildList(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    cxGridTaskfile = TdGrid("cxGridTaskfile", kTdColumns, int(std::size(kTdColumns)), page);
    layout->addWidget(cxGridTaskfile, 1);
    auto *buttons = new QHBoxLayout;
    btnNew_taskfile = CrmButton("btnNew_taskfile", 1000032, "&Új", page);
    btn_modify_taskfile = CrmButton("btn_modify_taskfile", 1000033, "&Módosít", page);
    btnShow_taskfile = CrmButton("btnShow_taskfile", 1003057, "Megtekint", page);
    btnListing_taskfile = CrmButton("btnListing_taskfile", 1000934, "Listáz", page);
    btn_del_taskfile = CrmButton("btn_del_taskfile", 1000034, "Delete", page);
    btn_close_taskfile = CrmButton("btn_close_taskfile", 1004108, "Lezár", page);
    b_taskfile_ok = CrmButton("b_taskfile_ok", 1000519, "&Kiválaszt", page);
    b_cancel_taskfile_search = CrmButton("b_cancel_taskfile_search", 1000036, "Mégsem", page);
    ZBitBtn1 = CrmButton("ZBitBtn1", 1000037, "Bezár", page);
    for (TZButton *b : {btnNew_taskfile, btn_modify_taskfile, btnShow_taskfile, btnListing_taskfile, btn_del_taskfile,
                        btn_close_taskfile})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (TZButton *b : {b_taskfile_ok, b_cancel_taskfile_search, ZBitBtn1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    b_taskfile_ok->hide();
    b_cancel_taskfile_search->hide();

    // Filling the grid and moving its current cell from code also end up here, hence the m_loading
    // check; without it a refill would replace m_currentGuid with whatever row the grid happens to
    // stand on. The row can be -1 when the grid loses its current cell.
    connect(cxGridTaskfile, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_loading || row < 0 || row >= m_rows.size())
            return;
        m_currentGuid = m_rows.at(row).value(QString::fromLatin1(kTdGuid)).toString();
        selectionStep();
    });
    // In choose mode a double click picks the dossier. Otherwise it opens it for modification, and
    // the button's enabled state stands in for the conditions worked out in updateGates.
    connect(cxGridTaskfile, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_choose != NoChoice)
            EndChoose(true);
        else if (btn_modify_taskfile->isEnabled())
            btn_modify_taskfileClick();
    });
    connect(btnNew_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btnNew_taskfileClick);
    connect(btn_modify_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btn_modify_taskfileClick);
    connect(btnShow_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btnShow_taskfileClick);
    connect(btnListing_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btnListing_taskfileClick);
    // The number is the state handed to task_file_delete: 3 deletes the dossier and 2 closes it.
    // Both buttons share one handler, which picks its messages by the same number.
    connect(btn_del_taskfile, &QPushButton::clicked, this, [this] { btn_del_taskfileClick(3); });
    connect(btn_close_taskfile, &QPushButton::clicked, this, [this] { btn_del_taskfileClick(2); });
    connect(b_taskfile_ok, &QPushButton::clicked, this, [this] { EndChoose(true); });
    connect(b_cancel_taskfile_search, &QPushButton::clicked, this, [this] { EndChoose(false); });
    connect(ZBitBtn1, &QPushButton::clicked, this, &TTaskDossierPage::closeRequested);
}

void TTaskDossierPage::buildEditor(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    pnlEdit_taskfile = new QWidget(page);
    pnlEdit_taskfile->setObjectName(QStringLiteral("pnlEdit_taskfile"));
    QWidget *p = pnlEdit_taskfile;
    auto *columns = new QHBoxLayout(p);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    const auto label = [p](const char *name) {
        auto *l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    eSubject_taskfile_data = TdEdit("eSubject_taskfile_data", 200, p);
    left->addRow(GetLangText(2100014, QStringLiteral("Tárgy")), eSubject_taskfile_data);
    e_user_taskfile = label("e_user_taskfile");
    left->addRow(GetLangText(1003809, QStringLiteral("Rögzítette")), e_user_taskfile);
    lStatus_taskfile = label("lStatus_taskfile");
    left->addRow(GetLangText(2100006, QStringLiteral("Státusz")), lStatus_taskfile);
    eRegDate_taskfile = label("eRegDate_taskfile");
    left->addRow(GetLangText(2100012, QStringLiteral("Felvétel")), eRegDate_taskfile);
    eLastmodDate_taskfile = label("eLastmodDate_taskfile");
    left->addRow(GetLangText(2100013, QStringLiteral("Módosítás")), eLastmodDate_taskfile);
    cePartner_taskfile_data = TdEdit("cePartner_taskfile_data", 0, p);
    bPartner_taskfile_data = CrmButton("bPartner_taskfile_data", 0, "...", p);
    bPartner_taskfile_data->setFixedWidth(28);
    ZSpeedButton2 = CrmButton("ZSpeedButton2", 0, "!", p);
    ZSpeedButton2->setFixedWidth(28);
    auto *partner = new QHBoxLayout;
    partner->addWidget(cePartner_taskfile_data, 1);
    partner->addWidget(bPartner_taskfile_data);
    partner->addWidget(ZSpeedButton2);
    left->addRow(GetLangText(2100058, QStringLiteral("Partner")), partner);
    Memo_customer_taskfile = new QPlainTextEdit(p);
    Memo_customer_taskfile->setObjectName(QStringLiteral("Memo_customer_taskfile"));
    Memo_customer_taskfile->setReadOnly(true);
    // Five text lines are room enough for the four entries showCustomer can write: place, address,
    // telephone and e-mail.
    Memo_customer_taskfile->setMaximumHeight(Memo_customer_taskfile->fontMetrics().lineSpacing() * 5);
    left->addRow(QString(), Memo_customer_taskfile);
    dbc_custype_taskfile_data = new QComboBox(p);
    dbc_custype_taskfile_data->setObjectName(QStringLiteral("dbc_custype_taskfile_data"));
    right->addRow(GetLangText(1001004, QStringLiteral("Cus type")), dbc_custype_taskfile_data);
    ceModel_taskfile_data = TdCheckList("ceModel_taskfile_data", p);
    right->addRow(GetLangText(2200187, QStringLiteral("Modell")), ceModel_taskfile_data);
    ce_cartype_desc_taskfile_data = TdEdit("ce_cartype_desc_taskfile_data", 100, p);
    right->addRow(GetLangText(1004065, QStringLiteral("Beírt Modell")), ce_cartype_desc_taskfile_data);
    e_link_file_taskfile_data = TdEdit("e_link_file_taskfile_data", 100, p);
    right->addRow(GetLangText(2102611, QStringLiteral("Kapcolódó file")), e_link_file_taskfile_data);
    using qiro::crm::TaskLinkRow;
    using qiro::crm::TTaskLinkKind;
    // The third callback is empty because a changed link in the editor needs no reaction:
    // btnSave_taskfileClick reads the fields when it stores them. In the search panel a change has
    // to empty the list.
    const qiro::crm::TTaskLinkPanel editor{
        [this] { return m_editCustomerId; },
        [this] { return m_loading || btn_cancel_taskfile->hasFocus() || RBitBtn8->hasFocus(); },
        {}};
    // Passes references to the member pointers on to TaskLinkRow, which sets them, so a picker has
    // to run before other code touches its edit or button.
    const auto picker = [&](QLineEdit *&edit, TZButton *&button, const char *name, const char *buttonName, int length,
                            TTaskLinkKind kind, int textId, const char *caption) {
        right->addRow(GetLangText(textId, QString::fromUtf8(caption)).remove(u'&'),
                      TaskLinkRow(p, edit, button, name, buttonName, length, kind, editor));
    };
    // A chosen make offers its models; a make typed over has none.
    qiro::crm::TTaskLinkPanel brandEditor = editor;
    brandEditor.changed = [this] { reopenModels(TBrand_taskfile_data, ceModel_taskfile_data, {}); };
    auto *brandRow = TaskLinkRow(p, TBrand_taskfile_data, bBrand_taskfile_data, "TBrand_taskfile_data",
                                 "bBrand_taskfile_data", 0, TTaskLinkKind::Brand, brandEditor);
    // The customer type is already row 0 and the models row 1, so inserting at 1 puts the make
    // between them, above the models that depend on it.
    right->insertRow(1, GetLangText(1010194, QStringLiteral("&Márka")).remove(u'&'), brandRow);
    picker(ceAction_taskfile_data, bAction_taskfile_data, "ceAction_taskfile_data", "bAction_taskfile_data", 15,
           TTaskLinkKind::Action, 2200186, "Akció");
    picker(TType_taskfile_data, bType_taskfile_data, "TType_taskfile_data", "bType_taskfile_data", 100,
           TTaskLinkKind::NcarType, 1010193, "&Felszereltség");
    picker(TDesign_taskfile_data, bDesign_taskfile_data, "TDesign_taskfile_data", "bDesign_taskfile_data", 100,
           TTaskLinkKind::NcarDesign, 1010202, "&Kivitel");
    picker(ce_newcar_taskfile_data, bNewcar_taskfile_data, "ce_newcar_taskfile_data", "bNewcar_taskfile_data", 40,
           TTaskLinkKind::NewCar, 1008002, "Új gépkocsi");
    layout->addWidget(pnlEdit_taskfile);
    mNotes_taskfile = new QTextEdit(page);
    mNotes_taskfile->setObjectName(QStringLiteral("mNotes_taskfile"));
    mNotes_taskfile->setAcceptRichText(true);
    layout->addWidget(new QLabel(GetLangText(2100026, QStringLiteral("Megjegyzések")), page));
    layout->addWidget(mNotes_taskfile, 1);

    auto *data = new QGroupBox(GetLangText(2102664, QStringLiteral("A dosszié testre szabható mezoi")), page);
    data->setObjectName(QStringLiteral("gbUserdata"));
    auto *dataLayout = new QHBoxLayout(data);
    cxGridUserdata = TdGrid("cxGridUserdata", kTdUserDataColumns, int(std::size(kTdUserDataColumns)), data);
    dataLayout->addWidget(cxGridUserdata, 1);
    auto *dataButtons = new QVBoxLayout;
    b_new_userdata = CrmButton("b_new_userdata", 1000045, "New", data);
    b_mod_userdata = CrmButton("b_mod_userdata", 1000046, "Modify", data);
    b_del_userdata = CrmButton("b_del_userdata", 1000141, "Delete", data);
    cbx_deleted_too = new QCheckBox(GetLangText(1000146, QStringLiteral("&Törölttek is")), data);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));
    for (QWidget *w : std::initializer_list<QWidget *>{b_new_userdata, b_mod_userdata, b_del_userdata, cbx_deleted_too})
        dataButtons->addWidget(w);
    dataButtons->addStretch(1);
    dataLayout->addLayout(dataButtons);
    layout->addWidget(data, 1);

    auto *bottom = new QHBoxLayout;
    btn_modifytaskfile = CrmButton("btn_modifytaskfile", 1000033, "&Módosít", page);
    btnSave_taskfile = CrmButton("btnSave_taskfile", 1000035, "&Rendben", page);
    btn_cancel_taskfile = CrmButton("btn_cancel_taskfile", 1000036, "Mégsem", page);
    RBitBtn8 = CrmButton("RBitBtn8", 1000037, "Bezár", page);
    bottom->addWidget(btn_modifytaskfile);
    bottom->addStretch(1);
    bottom->addWidget(btnSave_taskfile);
    bottom->addWidget(btn_cancel_taskfile);
    bottom->addWidget(RBitBtn8);
    layout->addLayout(bottom);

    // Typing makes the chosen customer void: id and address go together, so a save cannot store
    // the old customer under a new name. With the id at 0 the save sends null for the customer,
    // whatever text stands in the field.
    connect(cePartner_taskfile_data, &QLineEdit::textEdited, this, [this] {
        m_editCustomerId = 0;
        Memo_customer_taskfile->clear();
    });
    // As in the search panel, but only during an edit, since the editor also serves to show a
    // dossier read-only.
    connect(cePartner_taskfile_data, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && Editing() && m_editCustomerId <= 0 && !cePartner_taskfile_data->text().trimmed().isEmpty() &&
            !btn_cancel_taskfile->hasFocus() && !RBitBtn8->hasFocus())
            chooseCustomer(cePartner_taskfile_data, true);
    });
    connect(bPartner_taskfile_data, &QPushButton::clicked, this,
            [this] { chooseCustomer(cePartner_taskfile_data, true); });
    CrmChooseAtTypedLength(cePartner_taskfile_data, [this] {
        if (Editing())
            chooseCustomer(cePartner_taskfile_data, true);
    });
    connect(ZSpeedButton2, &QPushButton::clicked, this, [this] {
        if (m_editCustomerId > 0)
            ShowCustomerEvents(m_editCustomerId);
    });
    connect(btn_modifytaskfile, &QPushButton::clicked, this, &TTaskDossierPage::btn_modify_taskfileClick);
    connect(btnSave_taskfile, &QPushButton::clicked, this, &TTaskDossierPage::btnSave_taskfileClick);
    connect(btn_cancel_taskfile, &QPushButton::clicked, this, [this] { btn_cancel_taskfileClick(); });
    connect(RBitBtn8, &QPushButton::clicked, this, &TTaskDossierPage::closeRequested);
    connect(b_new_userdata, &QPushButton::clicked, this, [this] { b_new_userdataClick(true); });
    connect(b_mod_userdata, &QPushButton::clicked, this, [this] { b_new_userdataClick(false); });
    connect(cxGridUserdata, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_mod_userdata->isEnabled())
            b_new_userdataClick(false);
    });
    connect(b_del_userdata, &QPushButton::clicked, this, &TTaskDossierPage::b_del_userdataClick);
    // The current row's id is taken before the reload and handed over, so the grid stays on the
    // same record although its row number may change once deleted rows come in or drop out.
    connect(cbx_deleted_too, &QCheckBox::clicked, this, [this] {
        const int row = currentUserDataRow();
        loadUserData(row >= 0 ? m_userData.at(row).value(QStringLiteral("TASK_FILE_USER_DATA_ID")).toInt() : 0);
    });
    // The enabled state and the caption of the delete button depend on the current data row, so
    // they are worked out again when it changes.
    connect(cxGridUserdata, &QTableWidget::currentCellChanged, this, [this] { updateGates(); });
}

void TTaskDossierPage::loadLookups()
{
    // Ticking boxes into the search lists emits itemChanged, which would otherwise run
    // criteriaChanged for items that are merely being added.
    QScopedValueRollback<bool> loading(m_loading, true);
    // One try covers all the lookups: the first query that fails ends the loading, the lists after
    // it stay empty, and the page still opens with an error message.
    try {
        // A user may have several cus_link rows; the one with the lowest id supplies the name
        // shown as recorder of a new dossier.
        m_userName = RegisterQueryRow(QStringLiteral("select cus_link_name from cus_link where cus_link_id = (select "
                                                     "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"))
                         .value(QStringLiteral("CUS_LINK_NAME"))
                         .toString();
        const QList<QVariantMap> custypes = RegisterQueryRows(QStringLiteral(
            "select custype_id, description from custype where deleted is null and nvl(standard_flag, 'x') <> 'D' "
            "order by 2"));
        // The blank entry with id 0 stands for "no type". It has to be first, because TdSelectId
        // and clearEditor fall back to index 0, and on saving TdOrNull turns its 0 into null.
        dbc_custype_taskfile_data->addItem(QString(), 0);
        for (const QVariantMap &row : custypes) {
            TdAddCheck(dbc_custype_taskfile, row.value(QStringLiteral("DESCRIPTION")).toString(),
                       row.value(QStringLiteral("CUSTYPE_ID")));
            dbc_custype_taskfile_data->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                               row.value(QStringLiteral("CUSTYPE_ID")).toInt());
        }
        // Ordered by id because clearEditor takes the text of item 0 as the status of a new
        // dossier while it stores id 1. The two agree as long as status 1 comes first in this
        // list.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select task_status_id, paramsname('TASK_STATUSES', :langid, ts.task_status_id) "
                                "task_status_desc from task_statuses ts order by 1"),
                 {{QStringLiteral("langid"), RegisterLanguageId()}}))
            TdAddCheck(dbc_status_taskfile, row.value(QStringLiteral("TASK_STATUS_DESC")).toString(),
                       row.value(QStringLiteral("TASK_STATUS_ID")));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// --- Search ----------------------------------------------------------------------------------

void TTaskDossierPage::criteriaChanged()
{
    if (m_loading)
        return;
    btnSearch_taskfile->setEnabled(true);
    btnSearch_taskfile->setDefault(true);
    // The list waits for the search.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_rows.clear();
    fillList();
    m_loading = false;
    updateGates();
}

// Reads the make's id from the edit at the moment of the call, so the make must be set first;
// readIntoEditor therefore calls SetTaskLinkId before it comes here.
void TTaskDossierPage::reopenModels(QLineEdit *brand, QListWidget *models, const QStringList &ticked)
{
    qiro::crm::ReopenTaskModels(models, qiro::crm::TaskLinkId(brand), ticked);
}

void TTaskDossierPage::ZButton3Click()
{
    {
        // Each unticked box would otherwise start criteriaChanged on its own. The block ends
        // before the single call below, because criteriaChanged returns at once while m_loading is
        // true.
        QScopedValueRollback<bool> loading(m_loading, true);
        for (QListWidget *list : {dbc_custype_taskfile, dbc_status_taskfile})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
        m_searchCustomerId = 0;
        for (QLineEdit *edit : {ePartner_taskfile, eSubject_taskfile, ce_cartype_desc_taskfile, e_link_file_taskfile})
            edit->clear();
        // A link field holds a chosen value besides its text, and the search reads that value.
        // Clearing the text alone would leave the old action or vehicle in force.
        for (QLineEdit *edit : {ceAction_taskfile, TType_taskfile, TDesign_taskfile, ce_newcar_taskfile}) {
            edit->clear();
            qiro::crm::SetTaskLinkValue(edit, QVariant());
        }
        qiro::crm::SetTaskLinkId(TBrand_taskfile, 0, QString());
        cemodel_taskfile->clear();
    }
    criteriaChanged();
}

// Also called directly after a save, a deletion or a closing and by StartChoose, so it does not
// look at whether its button is enabled. If the query fails, m_rows and the button stay as they
// were and the search can be tried again.
void TTaskDossierPage::btnSearch_taskfileClick()
{
    TTaskDossierSearch search;
    search.languageId = RegisterLanguageId();
    search.subject = eSubject_taskfile->text();
    search.customerId = m_searchCustomerId;
    search.custypes = CrmCheckedIds(dbc_custype_taskfile);
    search.brandId = qiro::crm::TaskLinkId(TBrand_taskfile);
    search.models = qiro::crm::TaskModelsTicked(cemodel_taskfile);
    search.typedModel = ce_cartype_desc_taskfile->text();
    search.linkFile = e_link_file_taskfile->text();
    search.statuses = CrmCheckedIds(dbc_status_taskfile);
    search.actionId = qiro::crm::TaskLinkValue(ceAction_taskfile).toInt();
    search.ncarType = qiro::crm::TaskLinkText(TType_taskfile);
    search.ncarDesign = qiro::crm::TaskLinkText(TDesign_taskfile);
    search.newCarOrderNo = qiro::crm::TaskLinkValue(ce_newcar_taskfile).toString();
    TCalendarParams params;
    const QString sql = BuildTaskDossierQuery(search, params);
    try {
        m_rows = RegisterQueryRows(sql, params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    {
        // Refilling moves the grid's current cell, and its handler would overwrite m_currentGuid
        // before the code below has looked for it in the new rows.
        QScopedValueRollback<bool> loading(m_loading, true);
        fillList();
    }
    // Repeating the same search is of no use to the user, so the button waits until
    // criteriaChanged enables it again.
    btnSearch_taskfile->setEnabled(false);
    btnSearch_taskfile->setDefault(false);
    // Keeps the current dossier if the new list still has it. With B current, the result A, B, C
    // stays on B, the result A, C moves to A, and an empty result leaves no key, upon which
    // selectionStep clears the editor.
    bool found = false;
    for (const QVariantMap &row : std::as_const(m_rows))
        found = found || row.value(QString::fromLatin1(kTdGuid)).toString() == m_currentGuid;
    if (!found)
        m_currentGuid = m_rows.isEmpty() ? QString() : m_rows.first().value(QString::fromLatin1(kTdGuid)).toString();
    selectionStep();
}

void TTaskDossierPage::fillList()
{
    TdFillTable(cxGridTaskfile, m_rows, kTdColumns, int(std::size(kTdColumns)));
}

// A key that is not among the rows of the last search ends with nothing selected and an empty
// editor. This is meant for use outside an edit, because btnSave_taskfileClick takes m_currentGuid
// as the record to update.
void TTaskDossierPage::SelectDossier(const QString &guid)
{
    m_currentGuid = guid;
    selectionStep();
}

// Gives a copy of the row, or an empty map if nothing is selected or the list no longer has the
// dossier. Callers test isEmpty() for both cases. After criteriaChanged it is empty even though
// m_currentGuid may still be set.
QVariantMap TTaskDossierPage::CurrentDossier() const
{
    for (const QVariantMap &row : m_rows)
        if (!m_currentGuid.isEmpty() && row.value(QString::fromLatin1(kTdGuid)).toString() == m_currentGuid)
            return row;
    return {};
}

bool TTaskDossierPage::EditorShown() const
{
    return m_stack->currentIndex() == 1;
}

// Brings the grid, the editor and the custom data to m_currentGuid. During an edit it does
// nothing, as it would overwrite what the user has typed; whoever ends an edit must therefore
// reset the modes before calling it.
void TTaskDossierPage::selectionStep()
{
    if (Editing())
        return;
    // setCurrentCell below emits currentCellChanged, whose handler calls this method again; the
    // flag stops that second round.
    QScopedValueRollback<bool> loading(m_loading, true);
    int r = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(QString::fromLatin1(kTdGuid)).toString() == m_currentGuid)
            r = i;
    if (r >= 0 && cxGridTaskfile->currentRow() != r)
        cxGridTaskfile->setCurrentCell(r, 0);
    if (r >= 0) {
        readIntoEditor(m_rows.at(r));
        loadUserData(0);
    } else {
        // The key is dropped along with the editor's contents, so that b_taskfile_ok and the
        // custom data buttons do not refer to a dossier that is not in the list.
        m_currentGuid.clear();
        clearEditor();
    }
    updateGates();
}

// --- Editor ---------------------------------------------------------------------------------------

void TTaskDossierPage::showCustomer(const QVariantMap &row)
{
    QStringList lines;
    // Trimming the joined pair covers missing halves: a city without a postcode loses the leading
    // blank, and if both are missing the single blank becomes empty text, which the loop leaves
    // out.
    const QString place =
        (row.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') + row.value(QStringLiteral("CUS_CITY")).toString())
            .trimmed();
    for (const QString &line : {place, row.value(QStringLiteral("CUS_ADDRESS")).toString(),
                                row.value(QStringLiteral("CUS_TEL")).toString(),
                                row.value(QStringLiteral("MAIN_EMAIL")).toString()})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    Memo_customer_taskfile->setPlainText(lines.join(QLatin1Char('\n')));
    ZSpeedButton2->setEnabled(m_editCustomerId > 0);
}

// Fills the editor from a row of the list without asking the database again, so it shows the
// dossier as it was at the last search. It relies on selectionStep having set m_loading.
void TTaskDossierPage::readIntoEditor(const QVariantMap &row)
{
    eSubject_taskfile_data->setText(row.value(QStringLiteral("SUBJECT")).toString());
    e_user_taskfile->setText(row.value(QStringLiteral("USER_NAME")).toString());
    lStatus_taskfile->setText(row.value(QStringLiteral("TASK_STATUS_DESC")).toString());
    // The label shows the status name only; its id travels in this property and is what the save
    // sends back.
    lStatus_taskfile->setProperty("statusId", row.value(QStringLiteral("TASK_FILE_STATUS_ID")).toInt());
    eRegDate_taskfile->setText(CrmDateTimeText(row.value(QStringLiteral("REGISTRATION_DATE"))));
    eLastmodDate_taskfile->setText(CrmDateTimeText(row.value(QStringLiteral("LASTMOD_DATE"))));
    // RTF is handled as bytes, and the save turns them back with fromLatin1, so the conversion is
    // one to one for it. Plain notes are taken from the row again and not from these bytes,
    // because toLatin1 replaces letters outside Latin-1, such as "ő", and they would be lost.
    const QByteArray notes = row.value(QStringLiteral("NOTES")).toString().toLatin1();
    if (notes.trimmed().startsWith("{\\rtf"))
        qiro::report::ReadRtfIntoDocument(notes, *mNotes_taskfile->document());
    else
        mNotes_taskfile->setPlainText(row.value(QStringLiteral("NOTES")).toString());
    m_editCustomerId = row.value(QStringLiteral("LINK_CUSTOMER")).toInt();
    cePartner_taskfile_data->setText(row.value(QStringLiteral("CUS_NAME")).toString());
    showCustomer(row);
    TdSelectId(dbc_custype_taskfile_data, row.value(QStringLiteral("LINK_CUS_TYPE")).toInt());
    qiro::crm::SetTaskLinkId(TBrand_taskfile_data, row.value(QStringLiteral("LINK_BRAND")).toInt(),
                             row.value(QStringLiteral("BRAND")).toString());
    // The ticked models are stored as one text with commas, which the save builds with join:
    // "M1,M2" ticks two models. SkipEmptyParts makes an empty column give no entry instead of one
    // with an empty name.
    reopenModels(TBrand_taskfile_data, ceModel_taskfile_data,
                 row.value(QStringLiteral("LINK_MODEL")).toString().split(u',', Qt::SkipEmptyParts));
    ce_cartype_desc_taskfile_data->setText(row.value(QStringLiteral("LINK_CARTYPEDESC")).toString());
    e_link_file_taskfile_data->setText(row.value(QStringLiteral("LINK_FILE")).toString());
    using qiro::crm::SetTaskLinkValue;
    const int action = row.value(QStringLiteral("LINK_ACTION")).toInt();
    const QString actionName = row.value(QStringLiteral("ACTION_DESC")).toString();
    // Without a name in the language store the action shows its number.
    ceAction_taskfile_data->setText(action <= 0 ? QString() : actionName.isEmpty() ? QString::number(action) : actionName);
    // The number is kept beside the text, as the save takes the action from this value and not
    // from the name on screen.
    SetTaskLinkValue(ceAction_taskfile_data, action > 0 ? QVariant(action) : QVariant());
    TType_taskfile_data->setText(row.value(QStringLiteral("LINK_NCARTYPE")).toString());
    TDesign_taskfile_data->setText(row.value(QStringLiteral("LINK_DESIGN")).toString());
    ce_newcar_taskfile_data->setText(row.value(QStringLiteral("LINK_NEWCAR")).toString());
    // A read type or design counts as chosen until typed over; the vehicle keeps its number.
    for (QLineEdit *e : {TType_taskfile_data, TDesign_taskfile_data})
        SetTaskLinkValue(e, e->text().isEmpty() ? QVariant() : QVariant(1));
    SetTaskLinkValue(ce_newcar_taskfile_data,
                     ce_newcar_taskfile_data->text().isEmpty() ? QVariant() : QVariant(ce_newcar_taskfile_data->text()));
    // The links of a dossier that open tasks refer to stay as they are.
    setLinksEnabled(row.value(QStringLiteral("LINK_TASKFILE_NO")).toInt() == 0);
}

// Sets the editor to the state of a new dossier: recorder from m_userName, status 1, no links, no
// custom data. It does not touch m_currentGuid; btnNew_taskfileClick and selectionStep clear that
// themselves.
void TTaskDossierPage::clearEditor()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    eSubject_taskfile_data->clear();
    e_user_taskfile->setText(m_userName);
    lStatus_taskfile->setText(dbc_status_taskfile->count() > 0 ? dbc_status_taskfile->item(0)->text() : QString());
    lStatus_taskfile->setProperty("statusId", 1);
    eRegDate_taskfile->clear();
    eLastmodDate_taskfile->clear();
    mNotes_taskfile->clear();
    m_editCustomerId = 0;
    cePartner_taskfile_data->clear();
    Memo_customer_taskfile->clear();
    ZSpeedButton2->setEnabled(false);
    dbc_custype_taskfile_data->setCurrentIndex(0);
    qiro::crm::SetTaskLinkId(TBrand_taskfile_data, 0, QString());
    ceModel_taskfile_data->clear();
    ce_cartype_desc_taskfile_data->clear();
    e_link_file_taskfile_data->clear();
    for (QLineEdit *e : {ceAction_taskfile_data, TType_taskfile_data, TDesign_taskfile_data, ce_newcar_taskfile_data}) {
        e->clear();
        qiro::crm::SetTaskLinkValue(e, QVariant());
    }
    // The dossier shown before may have had its links locked because of open tasks; a new one has
    // none.
    setLinksEnabled(true);
    m_userData.clear();
    TdFillTable(cxGridUserdata, m_userData, kTdUserDataColumns, int(std::size(kTdUserDataColumns)));
}

// Covers the link fields alone. Subject and notes are left out, so they can still be changed in a
// dossier that open tasks refer to.
void TTaskDossierPage::setLinksEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cePartner_taskfile_data, bPartner_taskfile_data,
                                                       dbc_custype_taskfile_data, TBrand_taskfile_data,
                                                       bBrand_taskfile_data,
                                                       ceModel_taskfile_data, ce_cartype_desc_taskfile_data,
                                                       e_link_file_taskfile_data, ceAction_taskfile_data,
                                                       bAction_taskfile_data, TType_taskfile_data, bType_taskfile_data,
                                                       TDesign_taskfile_data, bDesign_taskfile_data,
                                                       ce_newcar_taskfile_data, bNewcar_taskfile_data})
        w->setEnabled(on);
}

// Switches the containers, not the single fields. Qt keeps a child that was disabled on its own
// disabled when its parent is enabled again, so the links locked by setLinksEnabled stay locked
// during an edit. The notes become read-only instead of disabled and can still be scrolled and
// copied.
void TTaskDossierPage::setEditorEnabled(bool on)
{
    pnlEdit_taskfile->setEnabled(on);
    mNotes_taskfile->setReadOnly(!on);
    cxGridUserdata->parentWidget()->setEnabled(on);
}

void TTaskDossierPage::showEditor(bool on)
{
    m_stack->setCurrentIndex(on ? 1 : 0);
}

// Works out the buttons anew from the members without remembering earlier results, so it can be
// called at any time and as often as needed. Call it after a change of selection, rows, mode,
// visible page or choose state.
void TTaskDossierPage::updateGates()
{
    const QVariantMap row = CurrentDossier();
    const bool editing = Editing();
    // Status 1 is the one state in which a dossier may be changed: with status 2 or 3 the row can
    // be shown but not modified, deleted or closed. btn_modify_taskfileClick and
    // btn_del_taskfileClick repeat the status check for themselves.
    const bool modify = m_editAllowed && !editing && !row.isEmpty() &&
                        row.value(QStringLiteral("TASK_FILE_STATUS_ID")).toInt() == 1;
    for (TZButton *b : {btn_modify_taskfile, btn_del_taskfile, btn_close_taskfile})
        b->setEnabled(modify && m_choose == NoChoice);
    btn_modifytaskfile->setEnabled(modify && EditorShown());
    btnNew_taskfile->setEnabled(m_editAllowed && !editing && m_choose == NoChoice);
    btnShow_taskfile->setEnabled(!m_rows.isEmpty() && !editing);
    btnListing_taskfile->setEnabled(!m_rows.isEmpty());
    btnSave_taskfile->setEnabled(editing);
    btn_cancel_taskfile->setEnabled(editing || EditorShown());
    b_taskfile_ok->setEnabled(!m_currentGuid.isEmpty());
    // A search during an edit could move m_currentGuid to another dossier, and the save would then
    // go to that one.
    pnlSearch_taskfile->setEnabled(!editing);
    // A new dossier gets its custom data once it is stored.
    b_new_userdata->setEnabled(editing && !m_currentGuid.isEmpty());
    const int dataRow = currentUserDataRow();
    b_mod_userdata->setEnabled(b_new_userdata->isEnabled() && dataRow >= 0);
    b_del_userdata->setEnabled(b_new_userdata->isEnabled() && dataRow >= 0);
    // A filled DELETED column turns the delete button into one that restores. b_del_userdataClick
    // decides by the same column, so caption and effect agree.
    const bool deleted = dataRow >= 0 && !m_userData.at(dataRow).value(QStringLiteral("DELETED")).toString().isEmpty();
    b_del_userdata->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                                    : GetLangText(1000047, QStringLiteral("Töröl")));
}

// Serves the search panel and the editor; the reference below makes the chosen id land in the
// member that belongs to the field. An id of 0 or less means nothing was chosen, and then the old
// id and the text in the field are kept.
void TTaskDossierPage::chooseCustomer(QLineEdit *edit, bool forEditor)
{
    QString text = edit->text();
    int &key = forEditor ? m_editCustomerId : m_searchCustomerId;
    const int id = CrmChooseCustomer(this, m_choosingCustomer, key, text);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    // Comes before showCustomer, which reads m_editCustomerId to enable the button for the
    // customer's events.
    key = id;
    edit->setText(text);
    if (forEditor) {
        try {
            showCustomer(RegisterQueryRow(QStringLiteral("select cus_postcode, cus_city, cus_address, cus_tel, "
                                                         "main_email from customer where cus_id = :id"),
                                          {{QStringLiteral("id"), id}}));
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    } else {
        // criteriaChanged returns at once while m_loading is true, so the flag is lifted here,
        // ahead of the end of the scope.
        m_loading = false;
        criteriaChanged();
    }
}

// Notes of blanks alone count as none. The RTF of an empty document would not be empty, and the
// save would store it instead of null.
QByteArray TTaskDossierPage::NotesRtf() const
{
    if (mNotes_taskfile->toPlainText().trimmed().isEmpty())
        return {};
    return qiro::report::WriteRtfFromDocument(*mNotes_taskfile->document());
}

void TTaskDossierPage::btnNew_taskfileClick()
{
    if (!btnNew_taskfile->isEnabled())
        return;
    // The dossier left behind is remembered so that a cancel returns to it. m_currentGuid has to
    // be empty meanwhile: this keeps the custom data buttons disabled until the new dossier has a
    // key of its own.
    m_backGuid = m_currentGuid;
    m_currentGuid.clear();
    m_newMode = true;
    clearEditor();
    showEditor(true);
    setEditorEnabled(true);
    updateGates();
    eSubject_taskfile_data->setFocus();
}

// Reached from the list, from the editor page and by a double click, so it checks the conditions
// itself. The edit starts only if the record lock is obtained; without it nothing on the page
// changes.
void TTaskDossierPage::btn_modify_taskfileClick()
{
    const QVariantMap row = CurrentDossier();
    if (Editing() || row.isEmpty() || row.value(QStringLiteral("TASK_FILE_STATUS_ID")).toInt() != 1)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecordGuid(QStringLiteral("TASK_FILE"), m_currentGuid, row.value(QStringLiteral("SUBJECT")).toString(),
                                   GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    // The locked key is kept apart from m_currentGuid, so unlock releases the right record
    // whatever the selection is by then.
    m_lockedGuid = m_currentGuid;
    m_backGuid = m_currentGuid;
    m_modifyMode = true;
    showEditor(true);
    setEditorEnabled(true);
    updateGates();
    eSubject_taskfile_data->setFocus();
}

// Shows the dossier read-only. No mode is set and no lock taken, so btn_cancel_taskfile leads back
// to the list without a question, and btn_modifytaskfile can turn the view into an edit.
void TTaskDossierPage::btnShow_taskfileClick()
{
    if (CurrentDossier().isEmpty() || Editing())
        return;
    showEditor(true);
    setEditorEnabled(false);
    updateGates();
}

void TTaskDossierPage::btnListing_taskfileClick()
{
    if (!m_rows.isEmpty())
        ShowGridExportPrint(this, cxGridTaskfile, GetLangText(1011110, QStringLiteral("Dosszié")),
                            GetLangText(1011110, QStringLiteral("Dosszié")), true, true);
}

void TTaskDossierPage::btn_del_taskfileClick(int state)
{
    const QVariantMap row = CurrentDossier();
    if (row.isEmpty() || row.value(QStringLiteral("TASK_FILE_STATUS_ID")).toInt() != 1 || Editing())
        return;
    // A dossier with open tasks can be neither closed nor deleted. The count dates from the last
    // search; the check saves the user a question whose answer would be useless.
    if (row.value(QStringLiteral("LINK_TASKFILE_NO")).toInt() > 0) {
        AppMessageDlg(state == 3 ? GetLangText(2102672, QStringLiteral("A dossziéhoz nyitott feladat tartozik, nem "
                                                                       "törölhető!"))
                                 : GetLangText(2102673, QStringLiteral("A dossziéhoz nyitott feladat tartozik, nem "
                                                                       "zárható le!")),
                      mtWarning, mbOK);
        return;
    }
    const QString question = state == 3 ? GetLangText(1001094, QStringLiteral("Törli a tételt?"))
                                        : GetLangText(2102662, QStringLiteral("Lezárja a feladatot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        RunRegisterProc(QStringLiteral("task_file_delete"),
                        {{QStringLiteral("ptask_file_guid"), m_currentGuid}, {QStringLiteral("pstate"), state}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Reads the list again to show the new state. If the dossier is no longer among the rows, the
    // selection moves to the first one.
    btnSearch_taskfileClick();
}

// Stores a new or a changed dossier. The checks come first, and until the procedure has succeeded
// the modes and the lock stay as they are, so after a message or an error the user goes on editing
// with nothing lost.
void TTaskDossierPage::btnSave_taskfileClick()
{
    if (!Editing())
        return;
    if (eSubject_taskfile_data->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(2100056, QStringLiteral("Kötelező mező!")), mtWarning, mbOK);
        eSubject_taskfile_data->setFocus();
        return;
    }
    // The length is checked on the RTF, which is what gets stored. Formatting makes it longer than
    // the visible text, so a note that looks short may still not fit.
    const QByteArray notes = NotesRtf();
    if (!TaskNotesFit(notes)) {
        AppMessageDlg(GetLangText(1012139, QStringLiteral("A megjegyzés túl hosszú!")), mtWarning, mbOK);
        mNotes_taskfile->setFocus();
        return;
    }
    const QStringList models = qiro::crm::TaskModelsTicked(ceModel_taskfile_data);
    // Both procedures take the same parameters. For a new dossier the key goes in as null and is
    // read back afterwards; for an update it names the record.
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("ptask_file_guid"), m_newMode ? QVariant() : QVariant(m_currentGuid)},
        {QStringLiteral("pSUBJECT"), eSubject_taskfile_data->text()},
        {QStringLiteral("ptask_file_status_id"), lStatus_taskfile->property("statusId").toInt()},
        {QStringLiteral("pNOTES"), notes.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(notes))},
        {QStringLiteral("pLINK_CUSTOMER"), TdOrNull(m_editCustomerId)},
        {QStringLiteral("pLINK_CUS_TYPE"), TdOrNull(dbc_custype_taskfile_data->currentData().toInt())},
        {QStringLiteral("pLINK_ACTION"), TdOrNull(qiro::crm::TaskLinkValue(ceAction_taskfile_data).toInt())},
        {QStringLiteral("pLINK_BRAND"), TdOrNull(qiro::crm::TaskLinkId(TBrand_taskfile_data))},
        {QStringLiteral("pLINK_MODEL"), models.isEmpty() ? QVariant() : QVariant(models.join(u','))},
        // A link typed over but not chosen again keeps no text.
        {QStringLiteral("pLINK_NCARTYPE"), TdOrNull(qiro::crm::TaskLinkText(TType_taskfile_data))},
        {QStringLiteral("pLINK_DESIGN"), TdOrNull(qiro::crm::TaskLinkText(TDesign_taskfile_data))},
        {QStringLiteral("pLINK_NEWCAR"), TdOrNull(qiro::crm::TaskLinkValue(ce_newcar_taskfile_data).toString())},
        {QStringLiteral("pLINK_CARTYPEDESC"), TdOrNull(ce_cartype_desc_taskfile_data->text())},
        {QStringLiteral("pLINK_FILE"), TdOrNull(e_link_file_taskfile_data->text())},
    };
    QString guid;
    try {
        const QVariantMap out =
            RunRegisterProc(m_newMode ? QStringLiteral("insert_task_file") : QStringLiteral("update_task_file"), params,
                            {QStringLiteral("ptask_file_guid")});
        guid = out.value(QStringLiteral("ptask_file_guid")).toString();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // insert_task_file hands back the key it created. If nothing comes back, the key the edit
    // started with is kept.
    if (guid.isEmpty())
        guid = m_currentGuid;
    // Both members are set because btn_cancel_taskfileClick copies m_backGuid into m_currentGuid;
    // otherwise it would go back to the dossier that was current before the edit.
    m_backGuid = guid;
    m_currentGuid = guid;
    // The order matters for a new dossier. Ending the edit runs selectionStep on the old rows,
    // which lack the new key and so clear m_currentGuid; the search then falls back to its first
    // row, and SelectDossier moves on to the stored dossier using the local copy of the key. If
    // the criteria leave that dossier out of the list, nothing is selected.
    btn_cancel_taskfileClick(false);
    btnSearch_taskfileClick();
    SelectDossier(guid);
}

// Ends an edit or a read-only view. It returns false only if the user chose to keep editing, which
// lets a caller stop what it was about to do. The save passes ask = false, since its changes are
// already stored.
bool TTaskDossierPage::btn_cancel_taskfileClick(bool ask)
{
    if (Editing() && ask &&
        AppMessageDlg(GetLangText(2200106, QStringLiteral("Elveti a módosításokat?")), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return false;
    unlock();
    // Has to precede selectionStep, which does nothing during an edit and would leave the
    // discarded input in the fields.
    m_newMode = m_modifyMode = false;
    setEditorEnabled(false);
    showEditor(false);
    // Empty after a read-only view, and also when a new dossier was begun with nothing selected;
    // m_currentGuid then stays as it is.
    if (!m_backGuid.isEmpty()) {
        m_currentGuid = m_backGuid;
        m_backGuid.clear();
    }
    selectionStep();
    updateGates();
    return true;
}

// Harmless to call twice or without a lock: the key is cleared after the release, and an empty key
// ends the method at once. The destructor relies on this, as it may run with or without an edit
// open.
void TTaskDossierPage::unlock()
{
    if (m_lockedGuid.isEmpty())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecordGuid(QStringLiteral("TASK_file"), m_lockedGuid, true);
    m_lockedGuid.clear();
}

// --- Custom data -------------------------------------------------------------------------------

int TTaskDossierPage::currentUserDataRow() const
{
    const int row = cxGridUserdata->currentRow();
    return row >= 0 && row < m_userData.size() ? row : -1;
}

// Reads the custom data of the current dossier and stands on the row with the given id. Pass 0 for
// the first row. Without a current dossier, or after a failed query, the grid ends up empty.
void TTaskDossierPage::loadUserData(int positionOn)
{
    m_userData.clear();
    if (!m_currentGuid.isEmpty()) {
        try {
            m_userData = RegisterQueryRows(
                TaskDossierUserDataQuery(),
                {{QStringLiteral("pguid"), m_currentGuid},
                 {QStringLiteral("pdeleted"), cbx_deleted_too->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
                 {QStringLiteral("langid"), RegisterLanguageId()},
                 {QStringLiteral("pdateformat"), QStringLiteral("YYYY.MM.DD")},
                 {QStringLiteral("pyes"), GetLangText(1007100, QStringLiteral("IGEN"))},
                 {QStringLiteral("pno"), GetLangText(1007101, QStringLiteral("NEM"))}});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    // Refilling and moving the current cell would call updateGates in between; with the grid's
    // signals blocked it runs once, at the end.
    const QSignalBlocker block(cxGridUserdata);
    TdFillTable(cxGridUserdata, m_userData, kTdUserDataColumns, int(std::size(kTdUserDataColumns)));
    // With the ids 7, 9 and 12, a positionOn of 9 gives row 1. If 9 is not among the rows, for
    // example deleted while deleted ones are hidden, the first row is taken. An empty list gives
    // -1, which leaves no current cell.
    int at = m_userData.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_userData.size(); ++i)
        if (positionOn > 0 && m_userData.at(i).value(QStringLiteral("TASK_FILE_USER_DATA_ID")).toInt() == positionOn)
            at = i;
    cxGridUserdata->setCurrentCell(at, 0);
    updateGates();
}

// Writes at once and apart from the dossier's own save, so cancelling the edit does not undo it.
// That is why a stored dossier is required.
void TTaskDossierPage::b_new_userdataClick(bool newRow)
{
    if (m_currentGuid.isEmpty())
        return;
    const int row = currentUserDataRow();
    if (!newRow && row < 0)
        return;
    const QVariantMap data = newRow ? QVariantMap() : m_userData.at(row);
    const int count = int(m_userData.size());
    // A new row counts itself in: with three rows present the dialog gets 4 as the count and 4 as
    // the order number, while a change to the second row gets 3 and that row's own ORDER_NO. For a
    // new row the map is empty, so the other values arrive as 0, empty text, an invalid date and
    // false.
    const int id = EditTaskUserData(
        data.value(QStringLiteral("TASK_FILE_USER_DATA_ID")).toInt(), newRow ? count + 1 : count,
        newRow ? count + 1 : data.value(QStringLiteral("ORDER_NO")).toInt(), m_currentGuid,
        data.value(QStringLiteral("USER_DATA_TYPE_ID")).toInt(), data.value(QStringLiteral("DATA_STR")).toString(),
        data.value(QStringLiteral("DATA_NUM")).toDouble(), data.value(QStringLiteral("DATA_DATE")).toDate(),
        !data.value(QStringLiteral("DATA_FLAG")).toString().isEmpty());
    if (id > 0)
        loadUserData(id);
}

// Deletes the current row, or restores it if it is already marked as deleted. Like
// b_new_userdataClick it takes effect immediately and not with the save.
void TTaskDossierPage::b_del_userdataClick()
{
    const int row = currentUserDataRow();
    if (row < 0 || m_currentGuid.isEmpty())
        return;
    const int id = m_userData.at(row).value(QStringLiteral("TASK_FILE_USER_DATA_ID")).toInt();
    const bool deleted = !m_userData.at(row).value(QStringLiteral("DELETED")).toString().isEmpty();
    const QString question = deleted ? GetLangText(1001095, QStringLiteral("Visszaállítja a tételt?"))
                                     : GetLangText(1001094, QStringLiteral("Törli a tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        if (!deleted) {
            RunRegisterProc(QStringLiteral("delete_task_file_user_datas"),
                            {{QStringLiteral("ptask_file_guid"), m_currentGuid}, {QStringLiteral("pid"), id}});
        } else {
            // Restoring clears the deleted mark in a block that commits itself, so the change is
            // final before the rows are read again.
            TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
            q->Close();
            q->SetSql({QStringLiteral("begin update task_file_user_datas set deleted = null where "
                                      "task_file_user_data_id = :pid; commit; end;")});
            SetRegisterParam(*q, QStringLiteral("pid"), id);
            q->ExecSQL();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Stays on the same record if it is still shown. A row just deleted disappears while
    // cbx_deleted_too is unticked, and the first row becomes current.
    loadUserData(id);
}

// --- Choose mode -----------------------------------------------------------------------------------

void TTaskDossierPage::StartChoose(ChooseFor forWhat)
{
    m_choose = forWhat;
    showEditor(false);
    b_taskfile_ok->show();
    b_cancel_taskfile_search->show();
    ZBitBtn1->hide();
    if (m_rows.isEmpty())
        btnSearch_taskfileClick();
    updateGates();
    ePartner_taskfile->setFocus();
}

// Restores the normal page and reports the result. Outside choose mode it does nothing, so a
// second call sends no second signal.
void TTaskDossierPage::EndChoose(bool chosen)
{
    if (m_choose == NoChoice)
        return;
    const ChooseFor forWhat = m_choose;
    // Reset before the signal is sent, so that a receiver finds the page back in its normal state
    // and may start another choice from its handler. The purpose is kept in a local copy for the
    // signal.
    m_choose = NoChoice;
    b_taskfile_ok->hide();
    b_cancel_taskfile_search->hide();
    ZBitBtn1->show();
    updateGates();
    // A confirmed choice counts only if the dossier is in the list. After the criteria were
    // changed without a new search m_rows is empty, and the choice is reported as not made even if
    // b_taskfile_ok was pressed.
    emit chooseEnded(forWhat, chosen && !CurrentDossier().isEmpty());
}
