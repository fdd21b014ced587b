/*
 * Builds the editor for one analytics schema: a tree of elements above two lists, plan and fact,
 * with a help text for either side. LoadTree reads the elements into m_elements and hangs an index
 * into that list on the tree nodes; selecting a node runs tlSelectionChanged, which fills m_items
 * for both sides and decides which buttons are enabled. Changes go to the server through
 * VHC_ANALYTICS_PCK procedures; changes to elements are followed by a new LoadTree, changes to
 * items by tlSelectionChanged alone. A second dialog, reached through ChooseVhcAnalyticsItemType,
 * asks for the type of a new item. The numbers 1 for plan and 2 for fact run through the whole
 * code, from the button slots to the SQL parameters.
 */
#include "vehiclesales/analytics/vhcanalyticselements.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgridtree.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/invbookingcode.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The captions hold accented Hungarian letters as UTF-8 bytes, hence fromUtf8; reading them as
// Latin-1 would garble them.
QString aelText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The caption takes the place of %s, so "Jogcím" gives "Jogcím kötelező!".
QString aelRequired(const QString &caption)
{
    return FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption});
}

// Ordered by SEQUENCE because LoadTree hangs a node under its parent in a single pass: a parent
// has to come before its children. A root has no PARENT_ID and arrives with PARENTID 0.
const QString kAelElementSql = QStringLiteral(
    "select vhcas.ID, vhcas.CODE, nvl(vhcas.PARENT_ID, 0) PARENTID, p.CODE PARENTCODE, "
    "paramsname('VHC_ANALYTICS_SCHEMA', :langid, vhcas.PARENT_ID) PARENTNAME, vhcas.SEQUENCE, vhcas.VHC_TYPE, "
    "paramsname('VHC_ANALYTICS_SCHEMA', :langid, vhcas.ID) NAME, paramsmemo('VHC_ANALYTICS_SCHEMA', :langid, vhcas.ID) "
    "MEMO, paramsmemo('VHC_ANALYTICS_HELP_PLAN', :langid, hp.ID) PLAN_HELP, paramsmemo('VHC_ANALYTICS_HELP_FACT', "
    ":langid, hf.ID) FACT_HELP, VHC_ANALYTICS_PCK.GET_SCHEMA_PARENT_COUNT(vhcas.id) COUNT_PARENT, "
    "VHC_ANALYTICS_PCK.GET_SCHEMA_CHILD_COUNT(vhcas.id, 1) COUNT_CHILD, "
    "VHC_ANALYTICS_PCK.GET_SCHEMA_CHILD_COUNT(vhcas.id, NULL) COUNT_CHILD_ALL from VHC_ANALYTICS_SCHEMA vhcas "
    "left join VHC_ANALYTICS_SCHEMA p on p.ID = vhcas.PARENT_ID left join VHC_ANALYTICS_HELP_PLAN hp on "
    "hp.VHC_ANALYTICS_SCHEMA_ID = vhcas.ID left join VHC_ANALYTICS_HELP_FACT hf on hf.VHC_ANALYTICS_SCHEMA_ID = "
    "vhcas.ID where vhcas.SCHEMAS_ID = :pSCHEMAS_ID order by vhcas.SEQUENCE");

// The child elements (in both lists) and the element's own items of the list's kind.
const QString kAelItemSql = QStringLiteral(
    "select * from (select 1 TYPE, c.ID ITEM_ID, 0 ITEM_TYPE_ID, c.ID SCHEMA_ID, 0 PLAN_FACT, c.VHC_TYPE, :altetel "
    "CATEGORY, paramsname('VHC_ANALYTICS_SCHEMA', :langid, c.ID) DESCRIPTION, c.SEQUENCE SORT_KEY from "
    "VHC_ANALYTICS_SCHEMA c where c.PARENT_ID = :pSCHEMA_ID union all select case when i.BOOK_ID is not null then 3 "
    "when i.CLAIM_TYPE_ID is not null then 4 else 2 end TYPE, i.SCHEMA_ITEM_ID ITEM_ID, i.SCHEMA_ITEM_TYPE_ID "
    "ITEM_TYPE_ID, i.SCHEMA_ID, i.PLAN_FACT, i.VHC_TYPE, paramsname('vhc_analytics_schema_item_cat', :langid, "
    "i.SCHEMA_ITEM_CAT_ID) CATEGORY, case when i.BOOK_ID is not null then paramsname('inv_booking_codes', :langid, "
    "i.BOOK_ID) when i.CLAIM_TYPE_ID is not null then paramsname('vhc_claim_type', :langid, i.CLAIM_TYPE_ID) else "
    "paramsname('vhc_analytics_schema_item_type', :langid, i.SCHEMA_ITEM_TYPE_ID) end DESCRIPTION, "
    "i.SCHEMA_ITEM_ID SORT_KEY from VHC_ANALYTICS_SCHEMA_ITEM i where i.SCHEMA_ID = :pSCHEMA_ID and "
    "nvl(i.PLAN_FACT, 0) in (0, :pPLAN_FACT)) order by TYPE, SORT_KEY");

// The list stays flat and unsorted, because InsertItem and DeleteItem use the position of a grid
// row as the index into m_items. Turning on sorting here would make them act on a different item.
QTreeWidget *aelItemGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTreeWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setRootIsDecorated(false);
    grid->setColumnCount(2);
    grid->setHeaderLabels({aelText(0, "Tétel típus"), aelText(1000154, "Megnevezés")});
    grid->header()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

// The layout only places the button, ownership lies with the parent widget. Callers connect the
// click themselves.
TZButton *aelButton(QWidget *parent, QLayout *row, const char *name, const QString &text)
{
    auto *b = new TZButton(text, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

} // namespace

// Builds the widgets and connects them but reads no elements; the caller has to run LoadTree
// afterwards, as ShowVhcAnalyticsSchemaElements does. The standard flag makes the window read-only
// whatever rights the user has.
TfrmVhcAnalyticsSchemaElements::TfrmVhcAnalyticsSchemaElements(QWidget *owner, int vehicleType, int schemaId,
                                                               bool standard, bool showClose)
    : TZForm(owner), m_vehicleType(vehicleType), m_schemaId(schemaId), m_standard(standard)
{
    setObjectName(QStringLiteral("frmVhcAnalyticsSchemaElements"));
    setWindowTitle(aelText(4200162, "Jármű analitika séma elemek"));
    resize(1000, 640);
    auto *main = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    pnlNode = new QWidget(this);
    auto *nodeRow = new QHBoxLayout(pnlNode);
    nodeRow->setContentsMargins(0, 0, 0, 0);
    btnInsertNode = aelButton(pnlNode, nodeRow, "btnInsertNode", aelText(0, "Elem &felvitel"));
    btnDeleteNode = aelButton(pnlNode, nodeRow, "btnDeleteNode", aelText(0, "Elem &törlés"));
    top->addWidget(pnlNode);
    cbShowItems = new QCheckBox(aelText(0, "Tételek megjelenítése"), this);
    cbShowItems->setObjectName(QStringLiteral("cbShowItems"));
    cbShowItems->setChecked(true);
    cbShowHelp = new QCheckBox(aelText(0, "Súgó megjelenítése"), this);
    cbShowHelp->setObjectName(QStringLiteral("cbShowHelp"));
    cbShowHelp->setChecked(true);
    top->addWidget(cbShowItems);
    top->addWidget(cbShowHelp);
    top->addStretch(1);
    main->addLayout(top);

    auto *split = new QSplitter(Qt::Vertical, this);
    tl = new TZcxTreeList(split);
    tl->setObjectName(QStringLiteral("tl"));
    tl->setColumnCount(3);
    tl->setHeaderLabels({aelText(0, "Séma elemek"), aelText(0, "Súgó (terv)"), aelText(0, "Súgó (tény)")});
    // With this policy Qt builds the context menu from the actions added to the tree, so addMenu
    // needs no menu object of its own.
    tl->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addMenu = [this](const QString &text, const std::function<void()> &f) {
        auto *a = new QAction(text, tl);
        connect(a, &QAction::triggered, this, f);
        tl->addAction(a);
    };
    addMenu(aelText(0, "Alapért. kibontás"), [this] { DefaultExpand(); });
    addMenu(aelText(0, "Teljes kibontás"), [this] { tl->expandAll(); });
    addMenu(aelText(0, "Teljes összezárás"), [this] { tl->collapseAll(); });

    auto *lower = new QWidget(split);
    auto *halves = new QHBoxLayout(lower);
    halves->setContentsMargins(0, 0, 0, 0);
    // One pass builds the plan half (1) and the next the fact half (2). The same numbers go to the
    // item query as pPLAN_FACT, so they can't be renumbered here alone.
    for (int pf = 1; pf <= 2; ++pf) {
        auto *half = new QWidget(lower);
        auto *col = new QVBoxLayout(half);
        col->setContentsMargins(0, 0, 0, 0);
        auto *items = new QGroupBox(half);
        auto *itemsLay = new QVBoxLayout(items);
        auto *buttons = new QWidget(items);
        auto *buttonRow = new QHBoxLayout(buttons);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        TZButton *insert = aelButton(buttons, buttonRow, pf == 1 ? "btnInsertItemPlan" : "btnInsertItemFact",
                                    aelText(0, "Tétel felvitel"));
        TZButton *remove = aelButton(buttons, buttonRow, pf == 1 ? "btnDeleteItemPlan" : "btnDeleteItemFact",
                                    aelText(0, "Tétel törlés"));
        buttonRow->addStretch(1);
        QTreeWidget *grid = aelItemGrid(items, pf == 1 ? "tvPlan" : "tvFact");
        itemsLay->addWidget(buttons);
        itemsLay->addWidget(grid);
        auto *help = new QGroupBox(half);
        auto *helpLay = new QVBoxLayout(help);
        auto *helpButtons = new QWidget(help);
        auto *helpRow = new QHBoxLayout(helpButtons);
        helpRow->setContentsMargins(0, 0, 0, 0);
        TZButton *modify = aelButton(helpButtons, helpRow, pf == 1 ? "btnModifyHelpPlan" : "btnModifyHelpFact",
                                    aelText(0, "Súgó módosítás"));
        helpRow->addStretch(1);
        auto *memo = new TZMemo(help);
        memo->setObjectName(QLatin1String(pf == 1 ? "mHelpPlan" : "mHelpFact"));
        memo->setReadOnly(true);
        helpLay->addWidget(helpButtons);
        helpLay->addWidget(memo);
        col->addWidget(items, 2);
        col->addWidget(help, 1);
        halves->addWidget(half, 1);
        // pf is captured by value: the loop variable is gone by the time a button is clicked, and
        // each half has to keep its own number.
        connect(insert, &QAbstractButton::clicked, this, [this, pf] { InsertItem(pf); });
        connect(remove, &QAbstractButton::clicked, this, [this, pf] { DeleteItem(pf); });
        connect(modify, &QAbstractButton::clicked, this, [this, pf] { ModifyHelp(pf); });
        // The locals of this pass are stored in the members of the matching side; from here on the
        // two halves are told apart by member name or by planFact.
        if (pf == 1) {
            gbPlan = items, gbHelpPlan = help, tvPlan = grid, mHelpPlan = memo;
            btnInsertItemPlan = insert, btnDeleteItemPlan = remove, btnModifyHelpPlan = modify;
            pnlItemPlan = buttons, pnlHelpPlan = helpButtons;
        } else {
            gbFact = items, gbHelpFact = help, tvFact = grid, mHelpFact = memo;
            btnInsertItemFact = insert, btnDeleteItemFact = remove, btnModifyHelpFact = modify;
            pnlItemFact = buttons, pnlHelpFact = helpButtons;
        }
    }
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    main->addWidget(split, 1);

    auto *bottom = new QHBoxLayout;
    btnPrint = new TZButton(aelText(0, "Nyomtatás"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnExport = new TZButton(aelText(0, "Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addStretch(1);
    // The last two arguments are opposites, so one call either prints or exports, never both. The
    // slots below hold copies of this lambda, since the local one ends with the constructor.
    const auto printOrExport = [this](bool print) {
        const QString title = aelText(4200162, "Jármű analitika séma elemek");
        ShowGridExportPrint(this, tl, title, title, print, !print);
    };
    connect(btnPrint, &QAbstractButton::clicked, this, [printOrExport] { printOrExport(true); });
    connect(btnExport, &QAbstractButton::clicked, this, [printOrExport] { printOrExport(false); });
    btnClose = new TZButton(aelText(0, "Bezárás"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setVisible(showClose);
    bottom->addWidget(btnClose);
    main->addLayout(bottom);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::accept);

    // Editing only with the edit right of the vehicle type, never on a system schema.
    const bool right = m_vehicleType == 1   ? HasRight(QString::fromLatin1(ncar_func_statistic_edit), false)
                       : m_vehicleType == 2 ? HasRight(QString::fromLatin1(ucar_func_statistic_edit), false)
                                            : false;
    // Vehicle types other than 1 and 2 get no edit right at all. Hiding the button panels is only
    // the visible half of the rule; the insert, delete and help handlers test m_editable again
    // before they change anything.
    m_editable = right && !m_standard;
    for (QWidget *panel : {pnlNode, pnlItemPlan, pnlItemFact, pnlHelpPlan, pnlHelpFact})
        panel->setVisible(m_editable);

    // Connected once both halves exist, because tlSelectionChanged touches the group boxes, memos
    // and buttons of both sides.
    connect(tl, &QTreeWidget::currentItemChanged, this, [this] { tlSelectionChanged(); });
    connect(btnInsertNode, &QAbstractButton::clicked, this, [this] { btnInsertNodeClick(); });
    connect(btnDeleteNode, &QAbstractButton::clicked, this, [this] { btnDeleteNodeClick(); });
    connect(cbShowItems, &QCheckBox::toggled, this, [this] { applyLayout(); });
    connect(cbShowHelp, &QCheckBox::toggled, this, [this] { applyLayout(); });
    applyLayout();
}

// The help check box governs the two help boxes and also tree columns 1 and 2, which carry the
// same texts. Column 0 with the element names stays visible.
void TfrmVhcAnalyticsSchemaElements::applyLayout()
{
    gbPlan->setVisible(cbShowItems->isChecked());
    gbFact->setVisible(cbShowItems->isChecked());
    gbHelpPlan->setVisible(cbShowHelp->isChecked());
    gbHelpFact->setVisible(cbShowHelp->isChecked());
    tl->setColumnHidden(1, !cbShowHelp->isChecked());
    tl->setColumnHidden(2, !cbShowHelp->isChecked());
}

// Rebuilds the tree and selects the first element in SEQUENCE order whose name equals selectName,
// or the first root if the name is empty or not found. The match is by name, not by ID, so with
// duplicate names the earlier element is selected. A failing query throws to the caller before the
// old list and tree are touched.
void TfrmVhcAnalyticsSchemaElements::LoadTree(const QString &selectName)
{
    m_elements = RegisterQueryRows(kAelElementSql, {{QStringLiteral("langid"), RegisterLanguageId()},
                                                 {QStringLiteral("pSCHEMAS_ID"), m_schemaId}});
    // Clearing and refilling would fire currentItemChanged while nodes and m_elements are only
    // half in step, and would query items for passing selections. The signals stay blocked until
    // the method returns.
    const QSignalBlocker quiet(tl);
    tl->clear();
    QHash<int, QTreeWidgetItem *> nodes;
    QTreeWidgetItem *wanted = nullptr;
    for (int i = 0; i < m_elements.size(); ++i) {
        const QVariantMap &e = m_elements[i];
        // No node is stored under ID 0, so a root finds no parent here and goes to the top level
        // of the tree.
        QTreeWidgetItem *parent = nodes.value(e.value(QStringLiteral("PARENTID")).toInt());
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tl);
        node->setText(0, e.value(QStringLiteral("NAME")).toString());
        node->setText(1, e.value(QStringLiteral("PLAN_HELP")).toString());
        node->setText(2, e.value(QStringLiteral("FACT_HELP")).toString());
        // The node keeps its position in m_elements, not the ID. CurrentElement and ModifyHelp
        // rely on it, so m_elements must not be reordered or shortened without rebuilding the
        // tree.
        node->setData(0, Qt::UserRole, i);
        if (e.value(QStringLiteral("COUNT_PARENT")).toInt() <= 2) {
            QFont bold = node->font(0);
            bold.setBold(true);
            node->setFont(0, bold);
        }
        nodes.insert(e.value(QStringLiteral("ID")).toInt(), node);
        if (!wanted && !selectName.isEmpty() && node->text(0) == selectName)
            wanted = node;
    }
    DefaultExpand();
    // In an empty schema there is no root to fall back on and wanted stays null, which leaves the
    // tree without a current item.
    if (!wanted && tl->topLevelItemCount() > 0)
        wanted = tl->topLevelItem(0);
    tl->setCurrentItem(wanted);
    if (wanted)
        tl->scrollToItem(wanted);
    // Called by hand because the blocked signals did not report the new current item; without it
    // the lists, titles and buttons would still belong to the old selection.
    tlSelectionChanged();
}

// Opens levels 0 to 2 and closes everything deeper. With the roots at level 0, elements down to
// level 3 become visible; a level 3 element that has children stays closed, so level 4 is hidden
// until the user opens it.
void TfrmVhcAnalyticsSchemaElements::DefaultExpand()
{
    tl->collapseAll();
    // A std::function rather than auto, because the lambda calls itself by name. It also walks
    // below closed nodes, which changes nothing there since collapseAll has already closed them.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int level) {
        if (level <= 2 && node->childCount() > 0)
            node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), level + 1);
    };
    for (int i = 0; i < tl->topLevelItemCount(); ++i)
        walk(tl->topLevelItem(i), 0);
}

// Hands out a copy, or an empty map when nothing is selected; the callers take an empty map to
// mean no element. Changes to the copy don't reach m_elements, which is why ModifyHelp goes
// through the index instead.
QVariantMap TfrmVhcAnalyticsSchemaElements::CurrentElement() const
{
    const QTreeWidgetItem *node = tl->currentItem();
    return node ? m_elements.value(node->data(0, Qt::UserRole).toInt()) : QVariantMap();
}

// Slot 0 holds the plan rows, slot 1 the fact rows; a planFact other than 1 counts as fact.
QList<QVariantMap> TfrmVhcAnalyticsSchemaElements::ItemRows(int planFact) const
{
    return m_items[planFact == 1 ? 0 : 1];
}

// Reads the rows of one side for the current element and shows them in the same order, so row n of
// the grid is entry n of the slot. Query errors go up to tlSelectionChanged.
void TfrmVhcAnalyticsSchemaElements::loadItems(int planFact)
{
    const QVariantMap e = CurrentElement();
    QList<QVariantMap> &rows = m_items[planFact == 1 ? 0 : 1];
    // Emptied before the query, so neither a missing element nor a failed query leaves rows of the
    // previous element for the buttons and DeleteItem to work on.
    rows.clear();
    if (!e.isEmpty())
        rows = RegisterQueryRows(kAelItemSql, {{QStringLiteral("langid"), RegisterLanguageId()},
                                            {QStringLiteral("altetel"), aelText(4200168, "Altétel")},
                                            {QStringLiteral("pSCHEMA_ID"), e.value(QStringLiteral("ID"))},
                                            {QStringLiteral("pPLAN_FACT"), planFact}});
    QTreeWidget *grid = planFact == 1 ? tvPlan : tvFact;
    grid->clear();
    for (const QVariantMap &row : std::as_const(rows))
        new QTreeWidgetItem(grid, {row.value(QStringLiteral("CATEGORY")).toString(),
                                   row.value(QStringLiteral("DESCRIPTION")).toString()});
    // Selecting the first row gives the delete button a target at once and gives InsertItem a type
    // to offer.
    if (grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
}

// Brings everything below the tree in line with the current element. Besides selection changes it
// is called after an item was added or removed, as both change which buttons may be used.
void TfrmVhcAnalyticsSchemaElements::tlSelectionChanged()
{
    const QVariantMap e = CurrentElement();
    const QString name = e.value(QStringLiteral("NAME")).toString();
    gbPlan->setTitle(FormatB(aelText(4200169, "Séma elem tételek (terv) - %s"), {name}));
    gbHelpPlan->setTitle(FormatB(aelText(4200170, "Séma elem súgó (terv) - %s"), {name}));
    gbFact->setTitle(FormatB(aelText(4200171, "Séma elem tételek (tény) - %s"), {name}));
    gbHelpFact->setTitle(FormatB(aelText(4200172, "Séma elem súgó (tény) - %s"), {name}));
    mHelpPlan->setPlainText(e.value(QStringLiteral("PLAN_HELP")).toString());
    mHelpFact->setPlainText(e.value(QStringLiteral("FACT_HELP")).toString());
    // Errors are caught here and not passed on, so the button states below are still worked out
    // after a failed read.
    try {
        loadItems(1);
        loadItems(2);
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
    // Rows of TYPE 1 are child elements that the query lists on both sides; only the other types
    // are items of the element itself.
    bool hasItems = false;
    for (int pf = 0; pf < 2; ++pf)
        for (const QVariantMap &row : std::as_const(m_items[pf]))
            hasItems = hasItems || row.value(QStringLiteral("TYPE")).toInt() != 1;
    // An element carries either children or items. With COUNT_CHILD 2 the item buttons are off but
    // a further child may be added; with one item of TYPE 2 and no children, adding a child is off
    // and items may be added. COUNT_CHILD dates from the last LoadTree, so a change to the
    // elements needs a reload.
    const bool noChildren = !e.isEmpty() && e.value(QStringLiteral("COUNT_CHILD")).toInt() == 0;
    // With no element selected both slots are empty and the button stays enabled, which is how the
    // first root of an empty schema gets in.
    btnInsertNode->setEnabled(!hasItems);
    btnDeleteNode->setEnabled(!e.isEmpty());
    btnInsertItemPlan->setEnabled(noChildren);
    btnInsertItemFact->setEnabled(noChildren);
    btnDeleteItemPlan->setEnabled(noChildren && !m_items[0].isEmpty());
    btnDeleteItemFact->setEnabled(noChildren && !m_items[1].isEmpty());
    btnModifyHelpPlan->setEnabled(!e.isEmpty());
    btnModifyHelpFact->setEnabled(!e.isEmpty());
}

// Adds a child under the current element, or a root when there is none. The enabled state is
// tested again, so a direct call can't put a child under an element that has items.
void TfrmVhcAnalyticsSchemaElements::btnInsertNodeClick()
{
    if (!m_editable || !btnInsertNode->isEnabled())
        return;
    const QVariantMap e = CurrentElement();
    const QString prompt = aelText(4200174, "Elem megnevezés");
    QString name;
    if (!AskVhcAnalyticsName(this, FormatB(aelText(4200173, "Szülő: %s"), {e.value(QStringLiteral("NAME")).toString()}), prompt,
                   name))
        return;
    try {
        // An empty element gives 0, which is sent as null: the same missing parent that the
        // element query reads back as PARENTID 0.
        const int parent = e.value(QStringLiteral("ID")).toInt();
        // A child takes the vehicle type of its parent; only a root takes that of the window. The
        // name goes in twice, as description and as memo.
        RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA"),
                        {{QStringLiteral("pPARENT_ID"), parent > 0 ? QVariant(parent) : QVariant()},
                         {QStringLiteral("pID"), QVariant()},
                         {QStringLiteral("pSCHEMAS_ID"), m_schemaId},
                         {QStringLiteral("pVHC_TYPE"), e.isEmpty() ? QVariant(m_vehicleType) : e.value(QStringLiteral("VHC_TYPE"))},
                         {QStringLiteral("pLANG_ID"), RegisterLanguageId()},
                         {QStringLiteral("pSEQUENCE"), 0},
                         {QStringLiteral("pDESCRIPTION"), name},
                         {QStringLiteral("pMEMO"), name}},
                        {QStringLiteral("pID")});
        // The full reload refreshes the child counts that steer the buttons, and passing the name
        // selects the new element.
        LoadTree(name);
        tl->setFocus();
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
}

// Deletion is offered for an element with children or items too, so the confirmation has No as its
// default button.
void TfrmVhcAnalyticsSchemaElements::btnDeleteNodeClick()
{
    const QVariantMap e = CurrentElement();
    if (!m_editable || e.isEmpty())
        return;
    if (AppMessageDlg(aelText(4200176, "Valóban törli a kijelölt séma elemet?"), mtConfirmation, mbYes | mbNo, mbNo) ==
        mrNo)
        return;
    try {
        RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA"),
                        {{QStringLiteral("pID"), e.value(QStringLiteral("ID"))}});
        // The parent becomes the selection. A root has no PARENTNAME, and the empty name makes
        // LoadTree fall back to the first root.
        LoadTree(e.value(QStringLiteral("PARENTNAME")).toString());
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
}

// Adds an item to one side of an element without children. The type of the selected row is offered
// as a start, which helps when several similar items are entered one after another.
void TfrmVhcAnalyticsSchemaElements::InsertItem(int planFact)
{
    const QVariantMap e = CurrentElement();
    if (!m_editable || e.isEmpty() || e.value(QStringLiteral("COUNT_CHILD")).toInt() != 0)
        return;
    QTreeWidget *grid = planFact == 1 ? tvPlan : tvFact;
    const QList<QVariantMap> rows = ItemRows(planFact);
    TVhcAnalyticsItemChoice choice;
    const int current = grid->currentItem() ? grid->indexOfTopLevelItem(grid->currentItem()) : -1;
    // A child element row carries ITEM_TYPE_ID 0, as does having no selection, and 0 leads to the
    // blank entry of the dialog.
    choice.itemTypeId = current >= 0 ? rows.value(current).value(QStringLiteral("ITEM_TYPE_ID")).toInt() : 0;
    choice.planFact = planFact;
    choice.vehicleType = e.value(QStringLiteral("VHC_TYPE")).toInt();
    if (!ChooseVhcAnalyticsItemType(choice))
        return;
    try {
        // Ids that were not chosen go in as null, not 0. The item query tests BOOK_ID and
        // CLAIM_TYPE_ID with "is not null", so a stored 0 would turn a plain item of TYPE 2 into a
        // booking code row of TYPE 3 without a name.
        RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA_IT"),
                        {{QStringLiteral("pSCHEMA_ITEM_ID"), QVariant()},
                         {QStringLiteral("pSCHEMAS_ID"), m_schemaId},
                         {QStringLiteral("pSCHEMA_ID"), e.value(QStringLiteral("ID"))},
                         {QStringLiteral("pSCHEMA_ITEM_CAT_ID"), choice.categoryId},
                         {QStringLiteral("pSCHEMA_ITEM_TYPE_ID"), choice.itemTypeId},
                         {QStringLiteral("pVHC_TYPE"), e.value(QStringLiteral("VHC_TYPE"))},
                         {QStringLiteral("pPLAN_FACT"), planFact},
                         {QStringLiteral("pBOOK_ID"), choice.bookId > 0 ? QVariant(choice.bookId) : QVariant()},
                         {QStringLiteral("pCLAIM_TYPE_ID"),
                          choice.claimTypeId > 0 ? QVariant(choice.claimTypeId) : QVariant()}});
        // Items don't change the tree or its counts, so reloading the two lists is enough and the
        // expansion of the tree is kept.
        tlSelectionChanged();
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
}

// Takes the row at the grid position; with nothing selected the index is -1, value() returns an
// empty map and the method ends before the question.
void TfrmVhcAnalyticsSchemaElements::DeleteItem(int planFact)
{
    QTreeWidget *grid = planFact == 1 ? tvPlan : tvFact;
    const int current = grid->currentItem() ? grid->indexOfTopLevelItem(grid->currentItem()) : -1;
    const QVariantMap row = ItemRows(planFact).value(current);
    // Child elements are listed, not deleted here.
    if (!m_editable || row.isEmpty() || row.value(QStringLiteral("TYPE")).toInt() == 1)
        return;
    if (AppMessageDlg(aelText(4200177, "Valóban törli a kijelölt tételt?"), mtConfirmation, mbYes | mbNo, mbNo) == mrNo)
        return;
    try {
        RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA_IT"),
                        {{QStringLiteral("pSCHEMA_ITEM_ID"), row.value(QStringLiteral("ITEM_ID"))}});
        // Refreshes both sides, because an item whose PLAN_FACT is empty or 0 is listed under plan
        // as well as fact.
        tlSelectionChanged();
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
}

// Edits the plan or fact help in a text editor and patches the result into the three places that
// show or hold it, instead of reloading the tree.
void TfrmVhcAnalyticsSchemaElements::ModifyHelp(int planFact)
{
    const QTreeWidgetItem *node = tl->currentItem();
    if (!m_editable || !node)
        return;
    const int index = node->data(0, Qt::UserRole).toInt();
    // A reference into m_elements that is used until the end of the method. A LoadTree in between
    // would replace the list and leave it dangling.
    QVariantMap &e = m_elements[index];
    const QString key = planFact == 1 ? QStringLiteral("PLAN_HELP") : QStringLiteral("FACT_HELP");
    // This memo is never shown in the window; it only carries the text into the editor and back.
    TZMemo memo;
    memo.setPlainText(e.value(key).toString());
    if (ShowTextEditor(&memo, true, QString()) != 1)
        return;
    // The help is one line: every line break becomes a blank.
    QString help = memo.toPlainText();
    // The pair goes first so that it yields one blank: "a\r\nb" becomes "a b". With the single
    // characters first it would become two.
    help.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    help.replace(u'\n', u' ');
    help.replace(u'\r', u' ');
    // Compared after the line breaks are gone, so an edit that comes down to the stored text
    // causes no write.
    if (help == e.value(key).toString())
        return;
    try {
        RunRegisterProc(planFact == 1 ? QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_PLAN")
                                      : QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_FACT"),
                        {{QStringLiteral("pLANG_ID"), RegisterLanguageId()},
                         {QStringLiteral("pSCHEMAS_ID"), m_schemaId},
                         {QStringLiteral("pSCHEMA_ID"), e.value(QStringLiteral("ID"))},
                         {QStringLiteral("pSCHEMA_CODE"), e.value(QStringLiteral("CODE"))},
                         {QStringLiteral("pDESCRIPTION"), e.value(QStringLiteral("NAME"))},
                         {QStringLiteral("pMEMO"), help}});
        // Only reached once the procedure has succeeded, so a failed write leaves list, tree and
        // memo on the old text. The map has to be updated as well, because tlSelectionChanged
        // fills the memos from it.
        e.insert(key, help);
        tl->currentItem()->setText(planFact == 1 ? 1 : 2, help);
        (planFact == 1 ? mHelpPlan : mHelpFact)->setPlainText(help);
    } catch (const std::exception &err) {
        ShowRegisterError(this, err);
    }
}

// Asks until a name is given or the user cancels. The name goes in as the preset and comes back
// trimmed; input of blanks only becomes empty, brings the warning and opens the box again. On
// false the caller must not use the name, since an earlier blank attempt may have emptied it.
bool AskVhcAnalyticsName(QWidget *owner, const QString &caption, const QString &prompt, QString &name)
{
    for (;;) {
        QInputDialog box(owner);
        box.setObjectName(QStringLiteral("vhcAnalyticsName"));
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(name);
        if (box.exec() != QDialog::Accepted)
            return false;
        name = box.textValue().trimmed();
        if (!name.isEmpty())
            return true;
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {prompt}), mtWarning, mbOK);
    }
}

// Runs the editor as a modal window with a close button. If the first load fails, the error is
// shown and the window does not open.
void ShowVhcAnalyticsSchemaElements(int vehicleType, int schemaId, bool standard)
{
    EnsureDmVHC();
    TfrmVhcAnalyticsSchemaElements form(nullptr, vehicleType, schemaId, standard, true);
    try {
        form.LoadTree();
    } catch (const std::exception &err) {
        ShowRegisterError(&form, err);
        return;
    }
    form.exec();
}

// --- The item dialog ---------------------------------------------------------------------

Tvhc_analytics_schema_elements_insupd_frm::Tvhc_analytics_schema_elements_insupd_frm(TVhcAnalyticsItemChoice &choice,
                                                                                     QWidget *owner)
    : TZForm(owner), m_choice(choice)
{
    // Picks the type of a new item and, for some types, the claim type or booking code that
    // belongs to it. The constructor queries the selectable types and may throw, so it has to be
    // created inside a try block.
    setObjectName(QStringLiteral("vhc_analytics_schema_elements_insupd_frm"));
    setWindowTitle(aelText(0, "Kérem válasszon a listából"));
    auto *main = new QVBoxLayout(this);
    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(aelText(0, "Tétel típus"), this);
    cmbItemType = new QComboBox(this);
    cmbItemType->setObjectName(QStringLiteral("cmbItemType"));
    typeLabel->setBuddy(cmbItemType);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(cmbItemType, 1);
    main->addLayout(typeRow);

    pcExtra = new QStackedWidget(this);
    pcExtra->setObjectName(QStringLiteral("pcExtra"));
    // edit and button are references to the member pointers, so a call both builds a page and
    // fills the members. The edits are read-only: their text changes only together with the id,
    // through the pickers or a reset.
    const auto page = [this](const QString &caption, QLineEdit *&edit, TZButton *&button, const char *editName,
                             const char *buttonName) {
        auto *w = new QWidget(pcExtra);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(caption, w));
        edit = new QLineEdit(w);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        row->addWidget(edit, 1);
        button = new TZButton(QStringLiteral("..."), w);
        button->setObjectName(QLatin1String(buttonName));
        row->addWidget(button);
        pcExtra->addWidget(w);
    };
    // The order of the pages is their index: 0 is blank for types that need nothing more, 1 is the
    // claim type, 2 the booking code. The index choices here and in cmbItemTypeChange depend on
    // it.
    pcExtra->addWidget(new QWidget(pcExtra));
    page(aelText(0, "Bevétel/költség típus"), eClaimType, btnClaimType, "eClaimType", "btnClaimType");
    page(aelText(0, "Jogcím"), eBookingCode, btnBookingCode, "eBookingCode", "btnBookingCode");
    main->addWidget(pcExtra);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new TZButton(aelText(0, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new TZButton(aelText(0, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);

    // Offers only types of the wanted side, either open to every vehicle type or bound to the one
    // of the element.
    m_types = RegisterQueryRows(
        QStringLiteral("select t.SCHEMA_ITEM_CAT_ID, paramsname('vhc_analytics_schema_item_cat', :langid, "
                       "t.SCHEMA_ITEM_CAT_ID) CAT_NAME, t.SCHEMA_ITEM_TYPE_ID, "
                       "paramsname('vhc_analytics_schema_item_type', :langid, t.SCHEMA_ITEM_TYPE_ID) TYPE_NAME from "
                       "vhc_analytics_schema_item_type t where t.PLAN_FACT = :pPLAN_FACT and (t.VHC_TYPE is null or "
                       "t.VHC_TYPE = :pVHC_TYPE) order by t.SCHEMA_ITEM_CAT_ID, t.SCHEMA_ITEM_TYPE_ID desc"),
        {{QStringLiteral("langid"), RegisterLanguageId()},
         {QStringLiteral("pPLAN_FACT"), choice.planFact},
         {QStringLiteral("pVHC_TYPE"), choice.vehicleType}});
    // The blank first entry carries 0, which btnOkClick refuses, so the user has to make a real
    // choice.
    cmbItemType->addItem(QString(), 0);
    for (const QVariantMap &t : std::as_const(m_types))
        cmbItemType->addItem(t.value(QStringLiteral("CAT_NAME")).toString() + QStringLiteral(" - ") +
                                 t.value(QStringLiteral("TYPE_NAME")).toString(),
                             t.value(QStringLiteral("SCHEMA_ITEM_TYPE_ID")));
    const int preset = cmbItemType->findData(choice.itemTypeId);
    // For type 0 findData gives the blank entry at 0, and for a type missing from the list it
    // gives -1; both end at the blank entry.
    cmbItemType->setCurrentIndex(preset > 0 ? preset : 0);
    pcExtra->setCurrentIndex(choice.itemTypeId == 51 || choice.itemTypeId == 52 ? 1 : choice.itemTypeId == 61 ? 2 : 0);
    eClaimType->setText(choice.claimTypeName);
    eBookingCode->setText(choice.bookName);
    // Connected after the preset is in place. Earlier, setCurrentIndex would run cmbItemTypeChange
    // and wipe the claim type and booking code handed in with the choice.
    connect(cmbItemType, &QComboBox::currentIndexChanged, this, [this] { cmbItemTypeChange(); });
    connect(btnClaimType, &QAbstractButton::clicked, this, [this] {
        TVhcClaimTypeChoice request;
        request.owner = this;
        request.claimTypeId = m_choice.claimTypeId;
        request.name = eClaimType->text();
        request.vehicleKind = m_choice.vehicleType;
        // Id and name are taken over together, and only with an id above 0, so a cancelled picker
        // leaves the former claim type standing.
        if (TVehicleSalesServices::ChooseVhcClaimType(request) && request.claimTypeId > 0) {
            m_choice.claimTypeId = request.claimTypeId;
            m_choice.claimTypeName = request.name;
            eClaimType->setText(request.name);
        }
    });
    connect(btnBookingCode, &QAbstractButton::clicked, this, [this] {
        QString code = eBookingCode->text();
        const int chosen = ChooseInvBookingCode(m_choice.bookId, 0, 0, 0, code, false, false, false);
        // A result of 0 or less, or the code already held, changes nothing.
        if (chosen > 0 && chosen != m_choice.bookId) {
            m_choice.bookId = chosen;
            m_choice.bookName = code;
            eBookingCode->setText(code);
        }
    });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    cmbItemType->setFocus();
}

// Drops the claim type and booking code at each change of type, since InsertItem writes whatever
// ids are set. Say a booking code is picked under 61 and the type then becomes 51: without the
// reset both ids would be stored, and the item query, which tests BOOK_ID first, would list the
// item as a booking code.
void Tvhc_analytics_schema_elements_insupd_frm::cmbItemTypeChange()
{
    m_choice.claimTypeId = 0;
    m_choice.claimTypeName.clear();
    m_choice.bookId = 0;
    m_choice.bookName.clear();
    eClaimType->clear();
    eBookingCode->clear();
    const int type = cmbItemType->currentData().toInt();
    pcExtra->setCurrentIndex(type == 51 || type == 52 ? 1 : type == 61 ? 2 : 0);
}

// Checks from the general to the particular and stops at the first gap, putting the focus where it
// can be filled: a type is required, 51 and 52 also need a claim type, 61 a booking code.
void Tvhc_analytics_schema_elements_insupd_frm::btnOkClick()
{
    const int type = cmbItemType->currentData().toInt();
    if (type <= 0) {
        AppMessageDlg(aelRequired(aelText(0, "Tétel típus")), mtWarning, mbOK);
        cmbItemType->setFocus();
        return;
    }
    if ((type == 51 || type == 52) && m_choice.claimTypeId <= 0) {
        AppMessageDlg(aelRequired(aelText(0, "Bevétel/költség típus")), mtWarning, mbOK);
        btnClaimType->setFocus();
        return;
    }
    if (type == 61 && m_choice.bookId <= 0) {
        AppMessageDlg(aelRequired(aelText(0, "Jogcím")), mtWarning, mbOK);
        btnBookingCode->setFocus();
        return;
    }
    for (const QVariantMap &t : std::as_const(m_types))
        if (t.value(QStringLiteral("SCHEMA_ITEM_TYPE_ID")).toInt() == type) {
            // The combo entry holds only the type id, so the category, which InsertItem has to
            // send along, is looked up in the queried rows.
            m_choice.categoryId = t.value(QStringLiteral("SCHEMA_ITEM_CAT_ID")).toInt();
            m_choice.categoryName = t.value(QStringLiteral("CAT_NAME")).toString();
            m_choice.itemTypeName = t.value(QStringLiteral("TYPE_NAME")).toString();
        }
    m_choice.itemTypeId = type;
    accept();
}

// Returns true only after OK with a complete choice. A cancel or an error gives false and leaves
// the caller's choice as it was.
bool ChooseVhcAnalyticsItemType(TVhcAnalyticsItemChoice &choice)
{
    // The dialog works on a copy, because changing the type or using a picker alters the choice at
    // once, well before OK. The copy goes back to the caller only after acceptance.
    TVhcAnalyticsItemChoice working = choice;
    try {
        // Built inside the try block because the constructor runs the type query. The active
        // window serves as owner, as the caller passes none.
        Tvhc_analytics_schema_elements_insupd_frm dialog(working, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } catch (const std::exception &err) {
        ShowRegisterError(nullptr, err);
        return false;
    }
    choice = working;
    return true;
}
