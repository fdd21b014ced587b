/*
 * Shows the labour codes as a tree read level by level from the server, lets authorised users edit
 * it, and hands a picked labour back to callers. refresh reads the roots, expandNode adds children
 * when a node is opened or when find_tv descends to a code, and TvClick brings the search field,
 * memo, hours and buttons in line with the current node. While busy is set, the tree is being
 * filled by code and expansion signals start no load. shortMode switches between the stored long
 * codes and the Lon6 codes, which need a model. For choosing, ltChoose sets model, mode and search
 * text before the window is shown, because showEvent does the first load from them.
 */
#include "workshop/labourtree.h"

#include "masterdata/register/masterregister.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "service/workshopservices.h"
#include "workshop/labourgroup.h"
#include "workshop/laboursearch.h"
#include "workshop/quicksearch.h"
#include "workshop/treesearch.h"
#include "workshop/workshoplogic.h"
#include "workshop/wsdata.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::workshop;

namespace {

// Compares by character value, so the order of the roots doesn't depend on the database's sort
// rules: "Z" comes before "a".
bool ltLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The model column of a combo: its id (0 for none).
int ltComboId(const QComboBox *combo)
{
    // The form takes 0 as no filter; the tree queries then get a null parameter.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

} // namespace

// Fills the filters and sets the start mode before the signals are connected, so none of this
// loads the tree. It stays empty until showEvent, which leaves the caller time to set model, mode
// and search text.
Tlabour_frm::Tlabour_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("labour_frm"));
    setWindowTitle(GetLangText(1010163, QStringLiteral("Labours")));
    SetTopic(QStringLiteral("html/labour.html"));

    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    e_search_code = new QLineEdit(this);
    e_search_code->setObjectName(QStringLiteral("e_search_code"));
    e_search_name = new QLineEdit(this);
    e_search_name->setObjectName(QStringLiteral("e_search_name"));
    CheckBox7 = new QCheckBox(GetLangText(1004521, QStringLiteral("Substring search")), this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    chk_empty = new QCheckBox(GetLangText(1004522, QStringLiteral("Empty nodes too")), this);
    chk_empty->setObjectName(QStringLiteral("chk_empty"));
    chk_related = new QCheckBox(GetLangText(1011739, QStringLiteral("Related items")), this);
    chk_related->setObjectName(QStringLiteral("chk_related"));
    // The user's last choice of related items.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        chk_related->setChecked(dm->ProfileReadBool(QStringLiteral("LABOUR"), QStringLiteral("RELATED_ITEMS"), false));
    btn_lon14 = WsButton(this, "btn_lon14", 0, QStringLiteral("&Lon14"));
    btn_search = WsButton(this, "btn_search", 1000038, QStringLiteral("Search"));
    grid_search = new QTableWidget(0, 3, this);
    grid_search->setObjectName(QStringLiteral("grid_search"));
    grid_search->setHorizontalHeaderLabels({GetLangText(1004004, QStringLiteral("Description")),
                                            GetLangText(1004003, QStringLiteral("Code")),
                                            GetLangText(1010167, QStringLiteral("Lon6"))});
    grid_search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_search->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_search->horizontalHeader()->setStretchLastSection(true);
    grid_search->hide();
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    // With the focus in the tree, keys would go to its own keyboard search; eventFilter takes them
    // first and sends them to the search fields.
    tv->installEventFilter(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(60);
    ce_hours = new QLineEdit(this);
    ce_hours->setObjectName(QStringLiteral("ce_hours"));
    ce_hours->setReadOnly(true);

    auto *filters = new QGridLayout;
    auto *brandLabel = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    brandLabel->setObjectName(QStringLiteral("lbl_brand"));
    filters->addWidget(brandLabel, 0, 0);
    filters->addWidget(dbc_brand, 0, 1);
    filters->addWidget(new QLabel(GetLangText(1004001, QStringLiteral("Model")), this), 0, 2);
    filters->addWidget(DBLookupComboBox1, 0, 3);
    filters->addWidget(new QLabel(GetLangText(1004002, QStringLiteral("Search by code")), this), 1, 0);
    filters->addWidget(e_search_code, 1, 1);
    filters->addWidget(new QLabel(GetLangText(1004733, QStringLiteral("Search by name")), this), 1, 2);
    filters->addWidget(e_search_name, 1, 3);
    filters->addWidget(btn_search, 1, 4);
    filters->addWidget(btn_lon14, 0, 4);
    auto *checks = new QHBoxLayout;
    checks->addWidget(CheckBox7);
    checks->addWidget(chk_empty);
    checks->addWidget(chk_related);
    checks->addStretch(1);

    b_Newitem = WsButton(this, "b_Newitem", 1004010, QStringLiteral("New item"));
    b_newsub = WsButton(this, "b_newsub", 1004011, QStringLiteral("New sub item"));
    b_mod = WsButton(this, "b_mod", 1000033, QStringLiteral("Modify"));
    b_view = WsButton(this, "b_view", 1003057, QStringLiteral("Megtekint"));
    b_del = WsButton(this, "b_del", 1000034, QStringLiteral("Delete"));
    b_quicksearch = WsButton(this, "b_quicksearch", 1011894, QStringLiteral("Gyors keresésbe"));
    b_quickedit = WsButton(this, "b_quickedit", 1011999, QStringLiteral("Gyors keresés szerkeszt"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    // A hidden Ok means that nothing is being chosen: the double click and TvClick both test for
    // it. ltChoose shows the button.
    b_ok->hide();
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_Newitem, b_newsub, b_mod, b_view, b_del, b_quicksearch, b_quickedit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *details = new QHBoxLayout;
    details->addWidget(m_memo, 1);
    details->addWidget(new QLabel(GetLangText(1004008, QStringLiteral("Hours")), this));
    details->addWidget(ce_hours);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(checks);
    layout->addWidget(grid_search);
    layout->addWidget(tv, 1);
    layout->addLayout(details);
    layout->addLayout(buttons);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Takes the free screen height less 80, but at least 400: 1080 gives 1000, while 450 would
    // give 370 and so becomes 400.
    resize(760, screen ? std::max(400, screen->availableGeometry().height() - 80) : 600);

    // Brands and models of the session.
    WsFillCombo(dbc_brand, WsRows(QStringLiteral("select brand_id id, brand name from ncar_brand order by brand")), false);
    {
        const QSignalBlocker block(dbc_brand);
        // When the session's brand isn't in the list, findData gives -1 and nothing is selected;
        // BrandId() is then 0 and the tree isn't limited by make.
        dbc_brand->setCurrentIndex(dbc_brand->findData(WsBrandId()));
    }
    reloadModels();
    // The make filter where the main window offers its make.
    dbc_brand->setVisible(WsMainWindowShowsBrand());
    brandLabel->setVisible(WsMainWindowShowsBrand());
    // The test is on the displayed name in upper case. Elsewhere a hidden btn_lon14 is read as "no
    // Lon6 codes for this make".
    btn_lon14->setVisible(dbc_brand->currentText().toUpper() == QLatin1String("FORD"));
    // isHidden() tells whether the button itself was hidden. isVisible() would not do, as it is
    // false for every child until the window is shown.
    SetShortMode(WsFlag(QStringLiteral("def_lon6")) && !btn_lon14->isHidden());
    // Delete in the model filter takes the model off.
    qiro::masterdata::RunOnKey(DBLookupComboBox1, Qt::Key_Delete, [this] {
        // Goes to the entry with id 0, or to the first entry if there is none. The index change
        // then reloads the tree through the combo's own handler.
        DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(0)));
    });

    // Expansions made while the tree is being searched or filled are ignored, as that code loads
    // the children itself.
    connect(tv, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!busy)
            expandNode(item, false);
    });
    connect(tv, &QTreeWidget::currentItemChanged, this, [this] { TvClick(); });
    // Nodes without the last-level mark are left to the tree's normal opening and closing. On a
    // last-level node the double click picks when Ok can be pressed, and otherwise opens the item
    // for viewing.
    connect(tv, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (!item || !item->data(0, RoleLastLevel).toBool())
            return;
        if (!b_ok->isHidden() && b_ok->isEnabled())
            ChooseCurrent();
        else
            EditNode(false);
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_lon14, &QPushButton::clicked, this, [this] { btn_lon14Click(); });
    connect(e_search_code, &QLineEdit::textChanged, this, [this] { searchEdited(e_search_code); });
    connect(e_search_name, &QLineEdit::textChanged, this, [this] { searchEdited(e_search_name); });
    connect(grid_search, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0)
            return;
        // Without the blocker searchEdited would run and hide the very list the user is moving
        // through. With the code filled in, a following Search goes by code, since btn_searchClick
        // looks at that field first.
        const QSignalBlocker block(e_search_code);
        e_search_code->setText(grid_search->item(row, shortMode ? 2 : 1)->text());
    });
    connect(grid_search, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // The name is cleared silently so that the code alone drives the search. The list is
        // hidden explicitly because the code usually stands in the field already from selecting
        // the row, and setText with an unchanged text emits no signal.
        e_search_name->blockSignals(true);
        e_search_name->clear();
        e_search_name->blockSignals(false);
        e_search_code->setText(grid_search->item(row, shortMode ? 2 : 1)->text());
        grid_search->hide();
        btn_searchClick();
    });
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        if (busy)
            return;
        // The order matters: ModelId() below must read the new make's list, and SetShortMode needs
        // the new visibility of btn_lon14. The old search text is dropped, since refresh gets an
        // empty one.
        reloadModels();
        btn_lon14->setVisible(dbc_brand->currentText().toUpper() == QLatin1String("FORD"));
        // The start mode of the form for the new make.
        SetShortMode(WsFlag(QStringLiteral("def_lon6")) && !btn_lon14->isHidden() && ModelId() > 0);
        refresh(QString(), 0);
    });
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (busy)
            return;
        // Lon6 codes can't be listed without a model, so taking the model off returns the form to
        // long codes and locks the switch. Choosing a model frees the switch but leaves the mode
        // as it is.
        if (ModelId() <= 0) {
            SetShortMode(false);
            btn_lon14->setEnabled(false);
        } else {
            btn_lon14->setEnabled(true);
        }
        refresh(e_search_code->text(), 0);
    });
    connect(chk_empty, &QCheckBox::toggled, this, [this] {
        if (!busy)
            refresh(e_search_code->text(), 0);
    });
    connect(chk_related, &QCheckBox::toggled, this, [this](bool on) {
        // Switching on searches for the first two characters, so "211234" becomes "21" and the
        // group is found instead of one code. Switching off goes back to the full text.
        if (!busy)
            refresh(on ? e_search_code->text().left(2) : e_search_code->text(), 0);
    });
    connect(b_Newitem, &QPushButton::clicked, this, [this] { NewItem(false); });
    connect(b_newsub, &QPushButton::clicked, this, [this] { NewItem(true); });
    connect(b_mod, &QPushButton::clicked, this, [this] { EditNode(true); });
    connect(b_view, &QPushButton::clicked, this, [this] { EditNode(false); });
    connect(b_del, &QPushButton::clicked, this, [this] { DeleteNode(); });
    connect(b_quicksearch, &QPushButton::clicked, this, [this] { QuickSearchEntry(); });
    connect(b_quickedit, &QPushButton::clicked, this, [] {
        TQuickSearchRequest request;
        // The same kind number that QuickSearchEntry writes for a labour.
        request.kind = 3;
        request.alwaysShow = true;
        request.editMode = true;
        ShowQuickSearch(request);
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

Tlabour_frm::~Tlabour_frm() = default;

// Puts the tree and a collecting panel into a splitter, in the tree's old place. Call it after
// SetModel: that method blocks the combo's signals, so a later call would not reach the panel's
// filter. Mode changes are passed on by SetShortMode.
void Tlabour_frm::EnterGroupMode(int workOrderId, int jobId, int categoryId)
{
    group = new TLabourGroupPanel(workOrderId, jobId, categoryId, this);
    group->SetShortMode(shortMode);
    group->SetShortCodeFilter(ModelId(), BrandId(), chk_empty->isChecked());
    auto *main = static_cast<QVBoxLayout *>(layout());
    // The position must be read while the tree is still in the layout; adding it to the splitter
    // takes it out.
    const int at = main->indexOf(tv);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    main->insertWidget(at, splitter, 1);
    splitter->addWidget(tv);
    splitter->addWidget(group);
    // The page's height as the user left it.
    const int stored = Tdata_mod::Instance()
                           ? Tdata_mod::Instance()->ProfileReadInteger(QStringLiteral("LABOUR"), QStringLiteral("SPLITTER"), 0)
                           : 0;
    // Heights mean nothing before the window is laid out, so the stored one waits in a property
    // for showEvent. A value of 0 means none was stored.
    splitter->setProperty("storedHeight", stored);
    connect(group, &TLabourGroupPanel::Confirmed, this, [this] { done(QDialog::Accepted); });
    // Connected after the constructor's handlers to the same signals. Qt calls slots in the order
    // of connection, so the form updates its models and mode before the panel gets the new filter.
    auto filter = [this] {
        if (group)
            group->SetShortCodeFilter(ModelId(), BrandId(), chk_empty->isChecked());
    };
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, filter);
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, filter);
    connect(chk_empty, &QCheckBox::toggled, this, filter);
}

// Without a group panel the choice ends the dialog, and ltChoose then reads the tree's current
// node. With one, the labour is added to the collection and the window stays open for more; the
// panel's Confirmed signal closes it.
void Tlabour_frm::ChooseCurrent()
{
    if (!group) {
        done(QDialog::Accepted);
        return;
    }
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !node->data(0, RoleLastLevel).toBool())
        return;
    group->AddLabour({NodeId(node), node->data(0, RoleCategory).toInt()});
}

// Ok, a confirmed group and Close, which comes here through reject(), all pass this point, so the
// settings are saved on cancel too.
void Tlabour_frm::done(int result)
{
    // Whatever was collected and not confirmed goes with the window; a confirmed write
    // has turned it into work items already.
    if (group)
        group->DropCollected();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->ProfileWriteBool(QStringLiteral("LABOUR"), QStringLiteral("RELATED_ITEMS"), chk_related->isChecked());
        // The second size is the lower pane, the group panel, the same value that showEvent
        // restores.
        if (splitter && splitter->sizes().size() == 2)
            dm->ProfileWriteInteger(QStringLiteral("LABOUR"), QStringLiteral("SPLITTER"), splitter->sizes().at(1));
    }
    QDialog::done(result);
}

int Tlabour_frm::ModelId() const
{
    return ltComboId(DBLookupComboBox1);
}

int Tlabour_frm::BrandId() const
{
    return ltComboId(dbc_brand);
}

// Selects a model without loading the tree. The blocked signal would also have set the Lon14
// button, so that is done by hand. A model missing from the list falls back to the first entry.
void Tlabour_frm::SetModel(int modelId)
{
    const QSignalBlocker block(DBLookupComboBox1);
    const int at = DBLookupComboBox1->findData(modelId);
    DBLookupComboBox1->setCurrentIndex(at < 0 ? 0 : at);
    btn_lon14->setEnabled(ModelId() > 0);
}

// The list belongs to the chosen make, so an earlier model can't be kept. Once the signals are
// connected, the index changes made here run the model combo's handler.
void Tlabour_frm::reloadModels()
{
    WsFillCombo(DBLookupComboBox1, WsCarTypes(BrandId()));
    DBLookupComboBox1->setCurrentIndex(0);
}

// Changes the mode and what depends on it, but doesn't reload the tree; nodes already listed keep
// their old codes until the caller refreshes. The button's caption names the mode in use, not the
// one a click leads to. The search grid holds both codes and hides one.
void Tlabour_frm::SetShortMode(bool value)
{
    shortMode = value;
    btn_lon14->setText(value ? QStringLiteral("&Lon6") : QStringLiteral("&Lon14"));
    chk_related->setVisible(value);
    grid_search->setColumnHidden(1, value);
    grid_search->setColumnHidden(2, !value);
    if (group)
        group->SetShortMode(value);
}

// A null node gives an empty code, and NodeId gives 0. NewItem and EditNode count on this when
// they ask for the parent of a root.
QString Tlabour_frm::NodeCode(const QTreeWidgetItem *node)
{
    return node ? node->data(0, RoleCode).toString() : QString();
}

int Tlabour_frm::NodeId(const QTreeWidgetItem *node)
{
    return node ? node->data(0, RoleId).toInt() : 0;
}

// Makes one node from a result row and keeps in its roles what later steps need, so most of them
// don't have to query again. Columns missing from a query, such as MODEL for the roots, read as
// empty and add nothing to the text. Code 2101 with the name Motor and the derivative 1.6 shows
// "2101 - Motor, 1.6".
QTreeWidgetItem *Tlabour_frm::addNode(QTreeWidgetItem *parent, const QVariantMap &row, int parentId)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv);
    const QString code = row.value(QStringLiteral("CODE")).toString();
    const QString description = row.value(QStringLiteral("NAME")).toString().trimmed();
    QString suffix;
    // With a model chosen, naming it on each line would say nothing new.
    if (ModelId() <= 0 && !row.value(QStringLiteral("MODEL")).toString().isEmpty())
        suffix += QStringLiteral(", ") + row.value(QStringLiteral("MODEL")).toString();
    if (!row.value(QStringLiteral("DERIVATIVE")).toString().isEmpty())
        suffix += QStringLiteral(", ") + row.value(QStringLiteral("DERIVATIVE")).toString();
    item->setText(0, code + QStringLiteral(" - ") + description + suffix);
    item->setData(0, RoleId, row.value(QStringLiteral("LAB_ID")));
    item->setData(0, RoleParentId, parentId);
    item->setData(0, RoleOrigin, row.value(QStringLiteral("ORIGN_ID")));
    item->setData(0, RoleCategory, row.value(QStringLiteral("CAT_ID")).toInt());
    item->setData(0, RoleBrand, row.value(QStringLiteral("BRAND_ID")));
    item->setData(0, RoleHours, row.value(QStringLiteral("HOURS")).toDouble());
    item->setData(0, RoleCode, code);
    item->setData(0, RoleDescription, description);
    // Whatever non-empty text the column holds counts as the mark.
    item->setData(0, RoleLastLevel, !row.value(QStringLiteral("LAST_LEVEL")).toString().isEmpty());
    // Kept so that EditNode can rebuild the line after a change without reading the model and
    // derivative again.
    item->setData(0, RoleSuffix, suffix);
    // The manufacturer's items are told apart by their mark.
    item->setIcon(0, WsOriginMark(row.value(QStringLiteral("ORIGN_ID")).toInt()));
    if (row.value(QStringLiteral("ORIGN_ID")).toInt() == 1)
        item->setToolTip(0, GetLangText(1004009, QStringLiteral("Ford menu")));
    // Children are read when a node is opened, so the tree can't know about them yet. Without the
    // forced indicator there would be nothing to click on an unloaded group.
    if (!parent || row.value(QStringLiteral("CAT_ID")).toInt() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// Rebuilds the tree from its roots and, given a text, goes down to the matching node. The old
// items are deleted, so a node pointer taken before the call must not be used after it.
void Tlabour_frm::refresh(const QString &searchText, int labourId)
{
    TWsWait wait(GetLangText(1001434, QStringLiteral("Please wait!")));
    // Showing empty nodes turns the model filter off as well: the model goes to the server as null
    // and the empty flag as "y". The brand filter stays.
    const bool allNodes = chk_empty->isChecked();
    busy = true;
    tv->clear();
    QList<QVariantMap> roots =
        WsRows(QStringLiteral("select lab_id, code, orign_id, nvl(cat_id, 0) cat_id, last_level, hours, "
                              "labourname(:langid, lab_id) name from labour_codes where ref_id is null and "
                              "labour_has_child(lab_id, :pmodel, null, null, :pempty, :pbrand) > 0"),
               {{QStringLiteral("langid"), WsLangId()},
                {QStringLiteral("pmodel"), ModelId() > 0 && !allNodes ? QVariant(ModelId()) : QVariant()},
                {QStringLiteral("pempty"), allNodes ? QStringLiteral("y") : QString()},
                {QStringLiteral("pbrand"), BrandId() > 0 ? QVariant(BrandId()) : QVariant()}});
    std::sort(roots.begin(), roots.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return ltLess(a.value(QStringLiteral("CODE")).toString(), b.value(QStringLiteral("CODE")).toString());
    });
    for (const QVariantMap &r : roots)
        addNode(nullptr, r, 0);
    busy = false;
    // The search needs a text and more than one root. Otherwise the view goes to the first root
    // and no node is chosen here.
    if (tv->topLevelItemCount() > 1 && !searchText.isEmpty()) {
        find_tv(searchText, labourId);
        TvClick();
    } else if (tv->topLevelItemCount() > 0) {
        tv->scrollToItem(tv->topLevelItem(0));
    }
    tv->setFocus();
}

// Loads the children of a group once; a node that has children, or has a category and is therefore
// orderable, is left alone and counts as success. The one false result is a Lon6 level asked for
// without a usable model.
bool Tlabour_frm::expandNode(QTreeWidgetItem *node, bool reload)
{
    if (!node || NodeId(node) <= 0)
        return true;
    // Deletes the loaded children with all that is under them, so pointers to these items die
    // here. The node itself stays valid.
    if (reload)
        qDeleteAll(node->takeChildren());
    if (node->childCount() > 0)
        return true;
    if (node->data(0, RoleCategory).toInt() != 0)
        return true;
    TWsWait wait(GetLangText(1001434, QStringLiteral("Please wait!")));
    const bool allNodes = chk_empty->isChecked();
    const QVariant model = ModelId() > 0 && !allNodes ? QVariant(ModelId()) : QVariant();
    const QVariant brand = BrandId() > 0 ? QVariant(BrandId()) : QVariant();
    QList<QVariantMap> rows;
    // In short mode a one-character node still opens by parent. Under "2" come the stored children
    // such as "21"; under "21" come all the Lon6 items whose long code starts with 21, in one flat
    // level.
    const bool byParent = !shortMode || NodeCode(node).size() == 1;
    if (byParent) {
        rows = WsRows(
            QStringLiteral("select l.lab_id, l.code, l.orign_id, nvl(l.cat_id, 0) cat_id, l.hours, l.last_level, "
                           "labourname(:langid, l.lab_id) name, paramsname('CAR_TYPE', :langid, l.cartype_id) model, "
                           "paramsname('DERIVATIVE', :langid, l.der_id) derivative from labour_codes l "
                           "where l.ref_id = :pref and labour_has_child(l.lab_id, :pmodel, l.cartype_id, l.last_level, "
                           ":pempty, :pbrand) > 0 order by l.code"),
            {{QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("pref"), NodeId(node)},
             {QStringLiteral("pmodel"), model},
             {QStringLiteral("pempty"), allNodes ? QStringLiteral("y") : QString()},
             {QStringLiteral("pbrand"), brand}});
    } else {
        // Showing empty nodes counts as having no model, because that setting drops the model
        // filter. The user is told to choose one and the node stays without children.
        if (ModelId() <= 0 || allNodes) {
            WsMessage(1011740, QStringLiteral("A Lon6 kódok megjelenítéséhez válasszon modellt!"));
            DBLookupComboBox1->setFocus();
            return false;
        }
        // The displayed code joins the first two characters of the long code with characters 3 to
        // 6 of old_lon6: 21123456 and 991234 give 211234. Unless related items are asked for, the
        // rows must also match the text in e_search_code, so what a node lists depends on that
        // field at the time of loading. Labours without a model are listed for each model.
        rows = WsRows(
            QStringLiteral("select l.lab_id, substr(l.code, 1, 2) || substr(l.old_lon6, 3, 4) code, l.code long_code, "
                           "l.orign_id, nvl(l.cat_id, 0) cat_id, c.brand brand_id, labourname(:langid, l.lab_id) name, "
                           "paramsname('CAR_TYPE', :langid, l.cartype_id) model, paramsname('DERIVATIVE', :langid, "
                           "l.der_id) derivative, l.hours, l.last_level, l.derivative_3an, l.skill_id "
                           "from labour_codes l left join car_type c on c.cartype_id = l.cartype_id "
                           "where l.old_lon6 is not null and l.code like :pcode || '%' "
                           "and (:prelated = 'y' or l.old_lon6 like :psearch || '%') "
                           "and (l.cartype_id is null or l.cartype_id = :pmodel) order by 1, 3"),
            {{QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("pcode"), NodeCode(node)},
             {QStringLiteral("prelated"), chk_related->isChecked() ? QStringLiteral("y") : QStringLiteral("n")},
             {QStringLiteral("psearch"), e_search_code->text()},
             {QStringLiteral("pmodel"), ModelId()}});
    }
    // find_tv calls this with busy already set. Putting back the earlier value, and not plain
    // false, keeps the guard up for the rest of the search.
    const bool wasBusy = busy;
    busy = true;
    for (const QVariantMap &r : rows)
        addNode(node, r, NodeId(node));
    busy = wasBusy;
    return true;
}

// Gives TreeSearchByCode the few things it needs to know about a node, and a way to load children
// on the way down. It ends by clearing busy, so it is meant to be called while busy is off, as
// refresh does by clearing the flag first.
bool Tlabour_frm::find_tv(const QString &searchText, int labourId)
{
    TTreeSearchOps ops;
    ops.code = [](const QTreeWidgetItem *n) { return NodeCode(n); };
    ops.id = [](const QTreeWidgetItem *n) { return NodeId(n); };
    ops.isGroup = [](const QTreeWidgetItem *n) { return n->data(0, RoleCategory).toInt() == 0; };
    ops.hasData = [](const QTreeWidgetItem *n) { return NodeId(n) > 0; };
    ops.expand = [this](QTreeWidgetItem *n, bool reload) { expandNode(n, reload); };
    // In short mode loaded children may have been filtered by an earlier search text and lack the
    // code now wanted.
    ops.reloadFirst = shortMode;
    searching = true;
    busy = true;
    // Spares the user the repainting of each level opened during the search.
    tv->setUpdatesEnabled(false);
    const bool result = TreeSearchByCode(tv, searchText, labourId, ops);
    tv->setUpdatesEnabled(true);
    busy = false;
    searching = false;
    return result;
}

// Brings the rest of the form in line with the current node, or with none. It runs on each change
// of node and is also called directly after loads and edits, when the current node may be the same
// but its data or the mode has changed.
void Tlabour_frm::TvClick()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node) {
        const QSignalBlocker block(e_search_code);
        e_search_code->clear();
        m_memo->clear();
        ce_hours->setText(QStringLiteral("0,00"));
    } else {
        // While a name is typed the code field is left alone, since one of the two searches is
        // meant to be filled at a time. The blocker keeps a mere selection from counting as
        // typing.
        if (e_search_name->text().isEmpty()) {
            const QSignalBlocker block(e_search_code);
            e_search_code->setText(NodeCode(node));
        }
        // Category 0 marks a group. A memo is fetched for orderable items, one query for each
        // selection; groups show an empty one.
        const bool orderable = node->data(0, RoleCategory).toInt() != 0;
        m_memo->setPlainText(orderable ? WsRow(QStringLiteral("select labourmemo(:langid, :id) m from dual"),
                                               {{QStringLiteral("langid"), WsLangId()},
                                                {QStringLiteral("id"), NodeId(node)}})
                                             .value(QStringLiteral("M"))
                                             .toString()
                                             .trimmed()
                                       : QString());
        ce_hours->setText(qiro::FixedNumberText(node->data(0, RoleHours).toDouble(), 2));
    }
    const bool isGroup = node && node->data(0, RoleCategory).toInt() == 0;
    const bool lastLevel = node && node->data(0, RoleLastLevel).toBool();
    // A user who only looks the labour up (the service advisor) views it: the buttons that
    // change it are not offered to him.
    const bool mayEdit = !shortMode && WsRight(QStringLiteral("fcj_editor"), false);
    b_Newitem->setEnabled(mayEdit);
    b_newsub->setEnabled(mayEdit && node && isGroup);
    b_mod->setEnabled(mayEdit && node);
    b_view->setEnabled(node != nullptr);
    // Items of origin 1 can't be deleted. childCount() sees the children loaded so far, so an
    // unopened group has 0 and leaves the button enabled; the answer of DELETE_LABOUR settles it
    // in DeleteNode.
    b_del->setEnabled(mayEdit && node && node->data(0, RoleOrigin).toInt() != 1 && node->childCount() == 0);
    b_ok->setEnabled(!b_ok->isHidden() && lastLevel);
    b_quicksearch->setEnabled(lastLevel);
    if (b_ok->isEnabled())
        b_ok->setDefault(true);
}

// Keeps one search active at a time: typing a code while a name stands there clears the name, and
// the other way round. The blocker stops the clearing from coming back here as an edit. The result
// list belonged to the old text, so it goes too.
void Tlabour_frm::searchEdited(QLineEdit *changed)
{
    if (busy)
        return;
    QLineEdit *other = changed == e_search_code ? e_search_name : e_search_code;
    if (!changed->text().isEmpty() && !other->text().isEmpty()) {
        const QSignalBlocker block(other);
        other->clear();
    }
    grid_search->hide();
    btn_search->setEnabled(!e_search_code->text().isEmpty() || !e_search_name->text().isEmpty());
    btn_search->setDefault(btn_search->isEnabled());
}

// A code takes precedence over a name. A code search moves to the node itself, a name search fills
// the list to pick from.
void Tlabour_frm::btn_searchClick()
{
    if (!e_search_code->text().isEmpty()) {
        if (find_tv(e_search_code->text(), 0)) {
            TvClick();
            // The same text would find the same node again; the next edit enables the button.
            // After a miss it stays enabled.
            btn_search->setEnabled(false);
        }
        tv->setFocus();
    } else if (!e_search_name->text().isEmpty()) {
        nameSearch();
        if (grid_search->rowCount() > 0)
            grid_search->setFocus();
    }
}

// Lists the labours whose name or derivative matches, in any case of letters. The text "olaj"
// searches for "olaj%", or for "%olaj%" with the substring box ticked.
void Tlabour_frm::nameSearch()
{
    const QString pattern = (CheckBox7->isChecked() ? QStringLiteral("%") : QString()) + e_search_name->text() + u'%';
    // No model goes in as 0 here, not as null as in the tree queries, because the condition
    // compares it with 0 and null would not match. The brand is still null when none is chosen.
    const QList<QVariantMap> rows = WsRows(
        QStringLiteral("select labourname(:langid, l.lab_id) || ' ' || nvl(paramsname('CAR_TYPE', :langid, "
                       "l.cartype_id), '') || ' ' || nvl(paramsname('DERIVATIVE', :langid, l.der_id), '') name, l.code, "
                       "l.old_lon6 from labour_codes l where (upper(labourname(:langid, l.lab_id)) like upper(:pname) "
                       "or upper(nvl(paramsname('DERIVATIVE', :langid, l.der_id), '')) like upper(:pname)) "
                       "and labour_has_child(l.lab_id, null, l.cartype_id, l.last_level, null, :pbrand) > 0 "
                       "and (:pmodel = 0 or l.cartype_id is null or l.cartype_id = :pmodel) order by 1"),
        {{QStringLiteral("langid"), WsLangId()},
         {QStringLiteral("pname"), pattern},
         {QStringLiteral("pbrand"), BrandId() > 0 ? QVariant(BrandId()) : QVariant()},
         {QStringLiteral("pmodel"), ModelId()}});
    grid_search->setRowCount(0);
    for (const QVariantMap &r : rows) {
        const int at = grid_search->rowCount();
        grid_search->insertRow(at);
        grid_search->setItem(at, 0, new QTableWidgetItem(r.value(QStringLiteral("NAME")).toString().trimmed()));
        grid_search->setItem(at, 1, new QTableWidgetItem(r.value(QStringLiteral("CODE")).toString()));
        grid_search->setItem(at, 2, new QTableWidgetItem(r.value(QStringLiteral("OLD_LON6")).toString()));
    }
    // With no match the list stays hidden, and btn_searchClick then leaves the focus where it was.
    grid_search->setVisible(grid_search->rowCount() > 0);
}

// Switches between long and Lon6 codes and tries to stay on the same labour. Codes of up to two
// characters are the same in both modes, as a Lon6 code starts with the first two of the long one;
// longer ones are translated before the reload.
void Tlabour_frm::btn_lon14Click()
{
    grid_search->hide();
    QTreeWidgetItem *node = tv->currentItem();
    QString text = e_search_code->text();
    if (!shortMode && !btn_lon14->isHidden()) {
        SetShortMode(true);
        if (node && NodeCode(node).size() > 2) {
            // The node doesn't carry its old_lon6, so it is read by id and joined with the long
            // code.
            const QString lon6 = WsRow(QStringLiteral("select old_lon6 from labour_codes where lab_id = :id"),
                                       {{QStringLiteral("id"), NodeId(node)}})
                                     .value(QStringLiteral("OLD_LON6"))
                                     .toString();
            text = LabourShortCode(NodeCode(node), lon6);
        }
    } else {
        SetShortMode(false);
        if (node && NodeCode(node).size() > 2)
            text = WsRow(QStringLiteral("select code from labour_codes where lab_id = :id"),
                         {{QStringLiteral("id"), NodeId(node)}})
                       .value(QStringLiteral("CODE"))
                       .toString();
    }
    // The id is taken from the node before refresh starts and deletes it.
    if (!busy)
        refresh(text, node ? NodeId(node) : 0);
}

// Adds an item next to the current node, or under it when sub is set. With no current node it
// becomes a root with an empty parent code. Shortcut and button both end here, so the button's
// state is checked again.
void Tlabour_frm::NewItem(bool sub)
{
    if (!b_Newitem->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    QTreeWidgetItem *node = tv->currentItem();
    QString parentCode;
    int parentId = 0, level = 0, fixedLength = 0;
    QTreeWidgetItem *parentNode = nullptr;
    if (sub && node) {
        parentCode = NodeCode(node);
        parentId = NodeId(node);
        parentNode = node;
        // Counts the node and its ancestors, which is the depth of the new item: 1 under a root.
        for (QTreeWidgetItem *p = node; p; p = p->parent())
            ++level;
    } else if (node) {
        parentNode = node->parent();
        parentCode = NodeCode(parentNode);
        parentId = NodeId(parentNode);
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            ++level;
        // The new sibling's own part gets the length of its neighbour's: 2101 under 21 gives 4 - 2
        // = 2. A sub item or a first root passes 0.
        fixedLength = int(NodeCode(node).size() - parentCode.size());
    }
    int labourId = 0, categoryId = 0;
    QString code = parentCode, description;
    if (!EditLabourItem(labourId, parentId, level, fixedLength, QString(), code, description, categoryId, false, true))
        return;
    {
        // A new group has nothing under it yet and would be filtered out of the tree, so empty
        // nodes are switched on. The blocker prevents an extra reload, as the tree is reloaded
        // below.
        const QSignalBlocker block(chk_empty);
        chk_empty->setChecked(true);
    }
    if (!parentNode || tv->topLevelItemCount() == 0) {
        refresh(code, labourId);
    } else {
        // Reading the parent's children again is enough and leaves the other branches as they are.
        // For a sibling this deletes the node it was started from, so find_tv looks the new item
        // up by code and id.
        expandNode(parentNode, true);
        parentNode->setExpanded(true);
        find_tv(code, labourId);
        TvClick();
    }
}

// Opens the current item in the labour dialog, for changing or just for viewing. Viewing skips the
// check of the button and the editing right.
void Tlabour_frm::EditNode(bool editable)
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node)
        return;
    if (editable && (!b_mod->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true)))
        return;
    QTreeWidgetItem *parentNode = node->parent();
    const QString parentCode = NodeCode(parentNode);
    // The part of the code below the parent: 2101 under 21 leaves "01". A root has an empty parent
    // code and keeps its whole code.
    const QString ownCode = NodeCode(node).mid(parentCode.size());
    int level = 0;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    int labourId = NodeId(node), categoryId = node->data(0, RoleCategory).toInt();
    QString code = parentCode, description = node->data(0, RoleDescription).toString();
    const QString before = NodeCode(node);
    // The codes of the children start with this one, so its length is passed as fixed while there
    // are loaded children.
    const int fixedLength = node->childCount() > 0 ? int(ownCode.size()) : 0;
    if (!EditLabourItem(labourId, NodeId(parentNode), level, fixedLength, ownCode, code, description, categoryId,
                        node->data(0, RoleOrigin).toInt() == 1, editable))
        return;
    node->setData(0, RoleCode, code);
    node->setData(0, RoleDescription, description);
    node->setData(0, RoleCategory, categoryId);
    // Follows the category just chosen, so Ok and the quick search button suit the new state
    // without a reload.
    node->setData(0, RoleLastLevel, categoryId > 0);
    node->setText(0, code + QStringLiteral(" - ") + description + node->data(0, RoleSuffix).toString());
    // A new code can change the item's place among its siblings, so they are read again. After
    // this the old node pointer is dead; the item is found again by its new code, and TvClick asks
    // the tree for the current node.
    if (code != before) {
        if (parentNode) {
            expandNode(parentNode, true);
            parentNode->setExpanded(true);
        } else {
            refresh(QString(), 0);
        }
        find_tv(code, labourId);
    }
    TvClick();
}

// The server decides: a result other than 0 means that the item has sub items, and the tree is
// left as it is. After a successful delete, removing the one node saves a reload, and TvClick
// follows whichever node has become current.
void Tlabour_frm::DeleteNode()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !b_del->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    try {
        const QVariantMap out = WsProc(QStringLiteral("DELETE_LABOUR"), {{QStringLiteral("plabid"), NodeId(node)}},
                                       {QStringLiteral("result")});
        if (out.value(QStringLiteral("result")).toInt() != 0) {
            WsMessage(1004811, QStringLiteral("Nem törölhető, mert van almenűje."));
            return;
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    delete node;
    TvClick();
}

void Tlabour_frm::QuickSearchEntry()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !b_quicksearch->isEnabled())
        return;
    // The brand comes through the labour's model. A labour valid for all models has none, the join
    // finds no row, and the resulting 0 is stored as no brand.
    const int brand = WsRow(QStringLiteral("select c.brand from labour_codes l, car_type c where c.cartype_id = "
                                           "l.cartype_id and l.lab_id = :id"),
                            {{QStringLiteral("id"), NodeId(node)}})
                          .value(QStringLiteral("BRAND"))
                          .toInt();
    WriteQuickSearchEntry(0, 3, node->data(0, RoleDescription).toString(), 0, NodeId(node), brand);
}

// Ctrl with Insert, Enter or Delete presses the matching button, so the shortcuts follow the same
// enabled states. The key is used up even when the button is disabled, and doesn't reach the
// dialog's own handling.
void Tlabour_frm::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::ControlModifier) {
        TZButton *target = e->key() == Qt::Key_Insert                                 ? b_Newitem
                           : (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ? b_mod
                           : e->key() == Qt::Key_Delete                                 ? b_del
                                                                                        : nullptr;
        if (target) {
            if (target->isEnabled() && !target->isHidden())
                target->click();
            return;
        }
    }
    TZForm::keyPressEvent(e);
}

bool Tlabour_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Typing into the tree goes to the searches: digits to the code while no name is typed.
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Ctrl combinations go straight to the form's shortcuts, and the tree sees none of them.
        if (key->modifiers() == Qt::ControlModifier) {
            keyPressEvent(key);
            return true;
        }
        // Lets through one printable character and leaves Enter (13), Escape (27), Backspace (8)
        // and Delete (127) to the tree.
        if (text.size() == 1 && text.at(0).unicode() > 31 && text.at(0).unicode() != 127) {
            // The character is added to what is there. With node 21 selected the code field holds
            // "21", so typing 0 makes it "210". A letter starts a name and thereby clears the
            // code; digits after it go to the name as well.
            if (text.at(0).isDigit() && e_search_name->text().isEmpty())
                e_search_code->setText(e_search_code->text() + text);
            else
                e_search_name->setText(e_search_name->text() + text);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Does the first load, with the mode, model and text set since construction. Later show events,
// such as after minimising, must not load again and lose the user's place, which m_shown prevents.
void Tlabour_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    if (const int stored = splitter ? splitter->property("storedHeight").toInt() : 0; stored > 0) {
        // Activating the layout gives the splitter its real height, without which the sizes can't
        // be divided.
        if (QLayout *main = layout())
            main->activate();
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : 0;
        // A total of 600 with 200 stored gives 400 for the tree and 200 for the panel. A stored
        // height that would leave the tree nothing is ignored.
        if (total > stored)
            splitter->setSizes({total - stored, stored});
    }
    const QString text = e_search_code->text();
    // The property is set by ltChoose for a known labour; unset it reads as 0, and the text alone
    // is searched.
    refresh(text, property("preselectedLabour").toInt());
    // refresh skips this when it has no text to search for, and the buttons must be right for an
    // empty selection too.
    TvClick();
    // Without a model the user most likely starts by choosing one, so the focus goes there if the
    // combo is offered.
    if (ModelId() > 0 || DBLookupComboBox1->isHidden())
        tv->setFocus();
    else
        DBLookupComboBox1->setFocus();
}

namespace {

// Runs the form as a chooser and writes the outcome back into the request. The form outlives
// ShowModal, so its mode, current node and group panel can still be read after it closes.
// withWorkItemCode allows a start from the work item's short code.
bool ltChoose(TLabourCodeRequest &request, bool withWorkItemCode)
{
    auto form = std::make_unique<Tlabour_frm>(QApplication::activeWindow());
    form->chooseMode = true;
    form->SetModel(request.modelId);
    // The constructor chose the mode before the requested model was known, so it is corrected
    // here.
    if (request.modelId < 1 || form->btn_lon14->isHidden())
        form->SetShortMode(false);
    form->b_ok->show();
    if (request.labourId > 0) {
        const QVariantMap row = WsRow(QStringLiteral("select code, old_lon6 from labour_codes where lab_id = :id"),
                                      {{QStringLiteral("id"), request.labourId}});
        // The text must be in the form the tree will show, or the search in showEvent would not
        // meet the node.
        form->e_search_code->setText(form->shortMode
                                         ? LabourShortCode(row.value(QStringLiteral("CODE")).toString(),
                                                           row.value(QStringLiteral("OLD_LON6")).toString())
                                         : row.value(QStringLiteral("CODE")).toString());
        form->setProperty("preselectedLabour", request.labourId);
    } else if (StartsInShortMode(form->shortMode, !form->btn_lon14->isHidden(), request.modelId,
                                 request.workItemCode) &&
               withWorkItemCode && !request.workItemCode.isEmpty()) {
        // The work item's code is a short one here, so the mode has to be set along with it.
        form->SetShortMode(true);
        form->e_search_code->setText(request.workItemCode);
    } else {
        // Short mode survives when there is a model and the make offers Lon6.
        form->SetShortMode(form->shortMode && request.modelId > 0 && !form->btn_lon14->isHidden());
        form->e_search_code->setText(request.code);
    }
    form->chk_related->setVisible(form->shortMode);
    // A repair order without a preselected labour means collecting several labours. The answer is
    // then whether they were written, so labourId is 0 even on success. The category is handed
    // back after a cancel too, which ChooseLabourGroup relies on.
    if (request.repairOrderId > 0 && request.labourId <= 0) {
        // The group mode: true when the collected lines were written as work items.
        form->EnterGroupMode(request.repairOrderId, request.jobId, request.categoryId);
        const bool written = form->ShowModal() == QDialog::Accepted;
        request.labourId = 0;
        request.categoryId = form->group->CategoryId();
        return written;
    }
    if (form->ShowModal() != QDialog::Accepted) {
        request.labourId = 0;
        return false;
    }
    QTreeWidgetItem *node = form->tv->currentItem();
    if (!node)
        return false;
    const int id = Tlabour_frm::NodeId(node);
    // Read by id because the node may hold a composed Lon6 code, while the derivation below gets
    // the stored codes as well.
    const QVariantMap row = WsRow(QStringLiteral("select l.code, l.old_lon6, l.derivative_3an, c.code model_code from "
                                                 "labour_codes l left join car_type c on c.cartype_id = l.cartype_id "
                                                 "where l.lab_id = :id"),
                                  {{QStringLiteral("id"), id}});
    TLabourCodeInput in;
    in.shortMode = form->shortMode;
    in.lonButton = !form->btn_lon14->isHidden();
    in.lon6ToWorkItem = WsFlag(QStringLiteral("Lon6_to_workitem"));
    in.lon11ToWorkItem = WsFlag(QStringLiteral("Lon11_to_workitem"));
    in.nodeCode = Tlabour_frm::NodeCode(node);
    in.longCode = row.value(QStringLiteral("CODE")).toString();
    in.oldLon6 = row.value(QStringLiteral("OLD_LON6")).toString();
    in.derivative3 = row.value(QStringLiteral("DERIVATIVE_3AN")).toString();
    in.modelCode = row.value(QStringLiteral("MODEL_CODE")).toString();
    in.description = node->data(0, Tlabour_frm::RoleDescription).toString();
    const TLabourCodeResult out = DeriveLabourCodes(in);
    request.labourId = id;
    request.hours = node->data(0, Tlabour_frm::RoleHours).toDouble();
    request.categoryId = node->data(0, Tlabour_frm::RoleCategory).toInt();
    request.code = out.code;
    request.workItemCode = out.workItemCode;
    request.description = out.description;
    return true;
}

} // namespace

bool ChooseLabourCodeEx(TLabourCodeRequest &request)
{
    return ltChoose(request, true);
}

// Plain-argument form of the chooser. After a cancel labourId becomes 0 and the texts stay as they
// were. With a repair order and no labourId given, the group mode runs: true with labourId 0 then
// means that the work items are already written and there is no single labour to take over.
bool ChooseLabourCode(QString &code, QString &workItemCode, QString &description, int modelId, int repairOrderId,
                      int jobId, int &labourId)
{
    TLabourCodeRequest request{code, workItemCode, description, modelId, repairOrderId, jobId, labourId};
    if (!ChooseLabourCodeEx(request)) {
        labourId = 0;
        return false;
    }
    code = request.code;
    workItemCode = request.workItemCode;
    description = request.description;
    labourId = request.labourId;
    return true;
}

// Passes no model and no repair order, so the form starts with long codes and never enters the
// group mode. Hours and category are written back after a choice.
bool ChooseLabourCodeHours(QString &code, QString &description, int &labourId, int &categoryId, double &hours)
{
    TLabourCodeRequest request{code, QString(), description, 0, 0, 0, labourId, categoryId};
    if (!ltChoose(request, false)) {
        labourId = 0;
        return false;
    }
    code = request.code;
    description = request.description;
    labourId = request.labourId;
    categoryId = request.categoryId;
    hours = request.hours;
    return true;
}

// Either right opens the window. Ok stays hidden, so a double click on a labour shows it instead
// of choosing.
void ShowLabourCatalogue()
{
    if (!WsRight(QStringLiteral("fcj_editor_view"), false) && !WsRight(QStringLiteral("fcj_editor"), false)) {
        WsDenyBoth(QStringLiteral("fcj_editor_view"), QStringLiteral("fcj_editor"));
        return;
    }
    auto form = std::make_unique<Tlabour_frm>(QApplication::activeWindow());
    form->ShowModal();
}

// Opens the tree or the search window, depending on the linear_search setting of the session's
// brand. An empty setting leads to the tree if the system has brands; without brands it leads to
// the search window.
void ShowLabourRegister()
{
    if (!WsRight(QStringLiteral("fcj_editor_view"), false) && !WsRight(QStringLiteral("fcj_editor"), false)) {
        WsDenyBoth(QStringLiteral("fcj_editor_view"), QStringLiteral("fcj_editor"));
        return;
    }
    if (!TMainForm::RequireBrand(QApplication::activeWindow()))
        return;
    const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                 {{QStringLiteral("b"), WsBrandId()}})
                               .value(QStringLiteral("LINEAR_SEARCH"))
                               .toString();
    if (WsSystemHasBrands() && linear.isEmpty()) {
        ShowLabourCatalogue();
        return;
    }
    TLabourSearchRequest request;
    request.editing = true;
    // Any value but "a" starts with the search, including the empty one.
    request.searchFirst = linear != QLatin1String("a");
    request.noChoosing = true;
    SearchLabourCodeEx(request);
}

// Stores a quick search entry and tells whether it was written. A rowId of 0 is sent as null.
// Server errors are shown here and become false, so callers need no handling of their own.
bool WriteQuickSearchEntry(int rowId, int kind, const QString &description, int tableId, int recordId, int brandId)
{
    try {
        const QVariantMap out =
            WsProc(QStringLiteral("write_quick_search_memo"),
                   {{QStringLiteral("prowid"), rowId > 0 ? QVariant(QString::number(rowId)) : QVariant()},
                    {QStringLiteral("pcode"), kind},
                    {QStringLiteral("pdescription"), description},
                    {QStringLiteral("ptable_id"), tableId},
                    {QStringLiteral("precord_id"), recordId},
                    {QStringLiteral("pbrand_id"), brandId > 0 ? QVariant(brandId) : QVariant()}},
                   {QStringLiteral("prowid")});
        // The parameter comes back as text: the word DUPL in place of a row id reports that the
        // entry exists already.
        if (out.value(QStringLiteral("prowid")).toString() == QLatin1String("DUPL")) {
            WsMessage(1011897, QStringLiteral("Már szerepel a gyors keresésben!"));
            return false;
        }
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
    return true;
}

// Collects labours for a job and returns whether they were written. Without a work order no window
// opens and the category stays untouched. Otherwise the panel's category is handed back even after
// a cancel.
bool ChooseLabourGroup(int workOrderId, int jobId, int labourModel, int &labourCategoryId)
{
    TLabourCodeRequest request;
    request.modelId = labourModel;
    request.repairOrderId = workOrderId;
    request.jobId = jobId;
    request.categoryId = labourCategoryId;
    const bool written = workOrderId > 0 && ltChoose(request, true);
    if (workOrderId > 0)
        labourCategoryId = request.categoryId;
    return written;
}
