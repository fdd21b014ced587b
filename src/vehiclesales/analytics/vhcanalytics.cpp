/*
 * Compares planned with actual amounts of one or more vehicles in a tree of schema elements,
 * either in a window of its own or embedded in a panel. A schema must be known first, from
 * SetSchema or the vehicle type's system setting; RunAnalytics then has the database write a head,
 * its vehicles and the figures, and loadTree reads them back by m_headId. The rows stay in
 * m_elements and tree nodes hold an index into it, so a new selection needs no query. Changes of
 * schema or options repeat the run with the remembered vehicles. The spreadsheet export starts
 * from the same head.
 */
#include "vehiclesales/analytics/vhcanalytics.h"
#include "base/numbertext.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridtree.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/rightnames.h"
#include "framework/searchconditions.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovpackages.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/analytics/vhcanalyticselements.h"
#include "vehiclesales/analytics/vhcanalyticsschemas.h"
#include "vehiclesales/claims/vhcclaimframe.h"

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace qiro::masterdata;

namespace {

// The literals are read as UTF-8 because many captions hold accented letters.
QString anaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Amounts as ",0.00;-,0.00": thousands grouped, two decimals.
QString anaAmount(const QVariant &v)
{
    return qiro::AmountText(v.toDouble(), 2);
}

// Without the data module a flag reads as off, so the window can still be built.
bool anaFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// The order by SEQUENCE matters to loadTree, which looks a parent up among the nodes already made:
// a child delivered before its parent would land on the top level and be added to the totals. A
// null parent is turned into 0. The head parameter stands in four places and is bound once by
// name.
const QString kAnaTreeSql = QStringLiteral(
    "select vhcas.ID, nvl(vhcas.PARENT_ID, 0) PARENTID, vhcas.CODE, vhcas.SEQUENCE, "
    "paramsname('VHC_ANALYTICS_SCHEMA', :langid, vhcas.ID) NAME, paramsmemo('VHC_ANALYTICS_HELP_PLAN', :langid, hp.ID) "
    "PLAN_HELP, paramsmemo('VHC_ANALYTICS_HELP_FACT', :langid, hf.ID) FACT_HELP, "
    "VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_PLAN_NE(:pHeadID, vhcas.id) PLAN_NE, "
    "VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_FACT_NE(:pHeadID, vhcas.id) FACT_NE, "
    "VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_PLAN_BR(:pHeadID, vhcas.id) PLAN_BR, "
    "VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_FACT_BR(:pHeadID, vhcas.id) FACT_BR from VHC_ANALYTICS_SCHEMA vhcas "
    "left join VHC_ANALYTICS_HELP_PLAN hp on hp.VHC_ANALYTICS_SCHEMA_ID = vhcas.ID left join "
    "VHC_ANALYTICS_HELP_FACT hf on hf.VHC_ANALYTICS_SCHEMA_ID = vhcas.ID where vhcas.SCHEMAS_ID = :pSCHEMAS_ID "
    "order by vhcas.SEQUENCE");

// A flat two-column list, used for the planned and the actual items alike; the columns share the
// width, so no scrolling is needed to see the amount.
QTreeWidget *anaItemGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTreeWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setRootIsDecorated(false);
    grid->setHeaderLabels({anaText(0, "Tétel megnevezés"), anaText(0, "Tétel összeg")});
    grid->header()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

} // namespace

// Type 1 takes the new-vehicle setting, and any other value falls to the used-vehicle one.
// ShowVhcAnalytics and schemaFromSetting both get the name here, so window and caller cannot read
// different settings.
QString VhcAnalyticsSchemaSetting(int vehicleType)
{
    return vehicleType == 1 ? QStringLiteral("ncar_analytics_schema_id") : QStringLiteral("ucar_analytics_schema_id");
}

// With a parentPanel the form ends up as a child widget of that panel, without one it stays a
// dialog. standalone is a separate choice: it shows the close button and hides the claims button.
// The constructor loads no figures; that is left to RunAnalytics.
TfrmVhcAnalytics::TfrmVhcAnalytics(QWidget *owner, QWidget *parentPanel, int vehicleType, bool standalone)
    : TZForm(owner), m_vehicleType(vehicleType), m_standalone(standalone)
{
    setObjectName(QStringLiteral("frmVhcAnalytics"));
    setWindowTitle(anaText(4000122, "Jármű analitika"));
    resize(1000, 660);
    auto *main = new QVBoxLayout(this);

    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto *header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(0, 0, 0, 0);
    lbSchema = new QLabel(anaText(0, "Analitika séma"), pnlHeader);
    cmbeSchema = new TZComboEdit(pnlHeader);
    cmbeSchema->setObjectName(QStringLiteral("cmbeSchema"));
    // 0 means that no schema is chosen; the tests on SchemaId() rely on it.
    cmbeSchema->SetCustomValue(0);
    cmbeSchema->setReadOnly(true);
    lbSchema->setBuddy(cmbeSchema);
    cbSTANDARD = new QCheckBox(anaText(0, "Rendszer séma"), pnlHeader);
    cbSTANDARD->setObjectName(QStringLiteral("cbSTANDARD"));
    cbSTANDARD->setEnabled(false);
    btnSchemaElements = new TZButton(anaText(0, "Séma elemek"), pnlHeader);
    btnSchemaElements->setObjectName(QStringLiteral("btnSchemaElements"));
    header->addWidget(lbSchema);
    header->addWidget(cmbeSchema, 1);
    header->addWidget(cbSTANDARD);
    header->addWidget(btnSchemaElements);
    main->addWidget(pnlHeader);
    // With the header hidden the user cannot change the schema, and the one from the caller or the
    // setting stays in force.
    pnlHeader->setVisible(anaFlag("demo_mode_enabled"));

    auto *options = new QHBoxLayout;
    cbIncludeRegTax = new QCheckBox(anaText(0, "Regadóval"), this);
    cbIncludeRegTax->setObjectName(QStringLiteral("cbIncludeRegTax"));
    // Hiding the box does not take it out of the run: it stays unchecked, and RunAnalytics then
    // sends pEXCLUDE_REG_TAX as y.
    cbIncludeRegTax->setVisible(anaFlag("ncar_registration_vat_enabled"));
    cbIncludeServiceDocuments = new QCheckBox(anaText(0, "Szerviz számlák is"), this);
    cbIncludeServiceDocuments->setObjectName(QStringLiteral("cbIncludeServiceDocuments"));
    // Set before the toggled signal is connected further down, so the starting value triggers no
    // run.
    cbIncludeServiceDocuments->setChecked(anaFlag("vhc_analytics_include_service_documents"));
    cbShowItems = new QCheckBox(anaText(0, "Tételek megjelenítése"), this);
    cbShowItems->setObjectName(QStringLiteral("cbShowItems"));
    cbShowHelp = new QCheckBox(anaText(0, "Súgó megjelenítése"), this);
    cbShowHelp->setObjectName(QStringLiteral("cbShowHelp"));
    options->addWidget(cbIncludeRegTax);
    options->addWidget(cbIncludeServiceDocuments);
    options->addWidget(cbShowItems);
    options->addWidget(cbShowHelp);
    options->addStretch(1);
    options->addWidget(new QLabel(anaText(0, "Devizanem"), this));
    lbPRICE_CURRENCY = new QLabel(this);
    lbPRICE_CURRENCY->setObjectName(QStringLiteral("lbPRICE_CURRENCY"));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        lbPRICE_CURRENCY->setText(dm->DefaultCurrencyData().currency_iso_code);
    options->addWidget(lbPRICE_CURRENCY);
    main->addLayout(options);

    auto *split = new QSplitter(Qt::Vertical, this);
    tl = new TZcxTreeList(split);
    tl->setObjectName(QStringLiteral("tl"));
    // Column numbers are used as literals elsewhere: 0 name, 1 plan, 2 plan help, 3 actual, 4
    // actual help, 5 difference. applyLayout hides 2 and 4, and loadTree puts amounts into 1, 3
    // and 5, so a moved column has to be followed in both.
    tl->setColumnCount(6);
    tl->setHeaderLabels({anaText(0, "Megnevezés"), anaText(0, "Terv"), QStringLiteral("?"), anaText(0, "Tény"),
                         QStringLiteral("?"), anaText(0, "Differencia")});
    tl->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Under the actions policy Qt builds the context menu from the widget's own actions, so adding
    // the action to the tree is enough to make it appear.
    const auto addMenu = [this](const QString &text, const std::function<void()> &f) {
        auto *a = new QAction(text, tl);
        connect(a, &QAction::triggered, this, f);
        tl->addAction(a);
    };
    addMenu(anaText(0, "Alapért. kibontás"), [this] {
        tl->collapseAll();
        // Restores the opening state that loadTree gives: levels 0, 1 and 2 are opened when they
        // have children, level 3 and deeper stay closed. Everything is collapsed first, or
        // branches opened by hand further down would remain open.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int level) {
            if (level <= 2 && n->childCount() > 0)
                n->setExpanded(true);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i), level + 1);
        };
        for (int i = 0; i < tl->topLevelItemCount(); ++i)
            walk(tl->topLevelItem(i), 0);
    });
    addMenu(anaText(0, "Teljes kibontás"), [this] { tl->expandAll(); });
    addMenu(anaText(0, "Teljes összezárás"), [this] { tl->collapseAll(); });
    addMenu(anaText(0, "Súgó"), [this] { miHelpClick(); });

    auto *lower = new QWidget(split);
    auto *halves = new QHBoxLayout(lower);
    halves->setContentsMargins(0, 0, 0, 0);
    // Builds the two halves from the same code, 1 for plan and 2 for actual, so they cannot drift
    // apart. The conditional assignments at the end of the loop store each half's widgets in the
    // matching members, which applyLayout and tlSelectionChanged use later.
    for (int pf = 1; pf <= 2; ++pf) {
        auto *half = new QWidget(lower);
        auto *col = new QVBoxLayout(half);
        col->setContentsMargins(0, 0, 0, 0);
        auto *items = new QGroupBox(half);
        auto *itemsLay = new QVBoxLayout(items);
        QTreeWidget *grid = anaItemGrid(items, pf == 1 ? "tvPlan" : "tvFact");
        itemsLay->addWidget(grid);
        auto *help = new QGroupBox(half);
        auto *helpLay = new QHBoxLayout(help);
        auto *memo = new TZMemo(help);
        memo->setObjectName(QLatin1String(pf == 1 ? "ebHelpPlan" : "ebHelpFact"));
        memo->setReadOnly(true);
        auto *show = new TZButton(QStringLiteral("..."), help);
        show->setObjectName(QLatin1String(pf == 1 ? "btnHelpPlan" : "btnHelpFact"));
        // The memo pointer is captured by value, so each button opens the text of its own half
        // after the loop variable is gone.
        connect(show, &QAbstractButton::clicked, this, [memo] { ShowTextEditor(memo, false, QString()); });
        helpLay->addWidget(memo, 1);
        helpLay->addWidget(show);
        col->addWidget(items, 2);
        col->addWidget(help, 1);
        halves->addWidget(half, 1);
        (pf == 1 ? gbPlan : gbFact) = items;
        (pf == 1 ? gbHelpPlan : gbHelpFact) = help;
        (pf == 1 ? tvPlan : tvFact) = grid;
        (pf == 1 ? ebHelpPlan : ebHelpFact) = memo;
    }
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    main->addWidget(split, 1);

    // The totals stay visible whichever columns are hidden.
    lbTotals = new QLabel(this);
    lbTotals->setObjectName(QStringLiteral("lbTotals"));
    main->addWidget(lbTotals);

    auto *bottom = new QHBoxLayout;
    BtnClaim = new TZButton(anaText(0, "Jármű igények"), this);
    BtnClaim->setObjectName(QStringLiteral("BtnClaim"));
    // The button is offered in the embedded form only.
    BtnClaim->setVisible(!standalone);
    bottom->addWidget(BtnClaim);
    bottom->addStretch(1);
    btnPrint = new TZButton(anaText(0, "Nyomtatás"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnExport = new TZButton(anaText(0, "Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExportItems = new TZButton(anaText(0, "Adat export"), this);
    btnExportItems->setObjectName(QStringLiteral("btnExportItems"));
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addWidget(btnExportItems);
    btnClose = new TZButton(anaText(0, "Bezárás"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setVisible(standalone);
    bottom->addWidget(btnClose);
    main->addLayout(bottom);

    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnPrint, &QAbstractButton::clicked, this, [this] { printOrExport(true); });
    connect(btnExport, &QAbstractButton::clicked, this, [this] { printOrExport(false); });
    connect(btnExportItems, &QAbstractButton::clicked, this, [this] { btnExportItemsClick(); });
    connect(BtnClaim, &QAbstractButton::clicked, this, [this] { BtnClaimClick(); });
    // Fires on keyboard moves as well as on clicks. loadTree blocks it while filling and calls the
    // handler itself.
    connect(tl, &QTreeWidget::currentItemChanged, this, [this] { tlSelectionChanged(); });
    connect(cmbeSchema, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeSchemaButtonClick(); });
    connect(btnSchemaElements, &QAbstractButton::clicked, this, [this] {
        if (SchemaId() > 0)
            ShowVhcAnalyticsSchemaElements(m_vehicleType, SchemaId(), cbSTANDARD->isChecked());
    });
    // m_vehicles is empty until RunAnalytics has accepted a list, so switching an option before
    // the first run does nothing.
    const auto rerun = [this] {
        if (!m_vehicles.isEmpty())
            RunAnalytics(m_vehicles, m_caption);
    };
    // These two options change the figures and need a new calculation in the database, while the
    // two display boxes below just show or hide what is already loaded.
    connect(cbIncludeRegTax, &QCheckBox::toggled, this, rerun);
    connect(cbIncludeServiceDocuments, &QCheckBox::toggled, this, rerun);
    connect(cbShowItems, &QCheckBox::toggled, this, [this] { applyLayout(); });
    connect(cbShowHelp, &QCheckBox::toggled, this, [this] { applyLayout(); });
    // Brings the widgets in line with the unchecked boxes; without this call items and help would
    // be visible until the first toggle.
    applyLayout();

    // The dialog flag is taken off so that the form lies inside the panel instead of opening as a
    // window. setParent hides a widget, which is why show() has to follow. A layout already on the
    // panel is reused, with its margins set to 0.
    if (parentPanel) {
        setWindowFlags(Qt::Widget);
        setParent(parentPanel);
        if (!parentPanel->layout())
            new QVBoxLayout(parentPanel);
        parentPanel->layout()->setContentsMargins(0, 0, 0, 0);
        parentPanel->layout()->addWidget(this);
        show();
    }
}

// The single place where the display boxes take effect: items and help are switched separately,
// and the help box also governs the two help columns of the tree. It touches visibility alone, so
// it may be called at any time without a new run.
void TfrmVhcAnalytics::applyLayout()
{
    gbPlan->setVisible(cbShowItems->isChecked());
    gbFact->setVisible(cbShowItems->isChecked());
    gbHelpPlan->setVisible(cbShowHelp->isChecked());
    gbHelpFact->setVisible(cbShowHelp->isChecked());
    tl->setColumnHidden(2, !cbShowHelp->isChecked());
    tl->setColumnHidden(4, !cbShowHelp->isChecked());
}

// Sets id, name and the system mark together, but starts no run; the caller follows with
// RunAnalytics where figures are wanted. For id 0 the short circuit saves the query and clears the
// mark.
void TfrmVhcAnalytics::SetSchema(int schemaId, const QString &name)
{
    cmbeSchema->SetCustomValue(schemaId);
    cmbeSchema->setText(name);
    cbSTANDARD->setChecked(schemaId > 0 && IsSystemSchema(schemaId));
}

int TfrmVhcAnalytics::SchemaId() const
{
    return cmbeSchema->CustomValue().toInt();
}

// Any text in STANDARD marks a system schema. An unknown id gives an empty row and therefore
// false.
bool TfrmVhcAnalytics::IsSystemSchema(int schemaId)
{
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select standard from vhc_analytics_schemas where id = :pSCHEMAS_ID"),
        {{QStringLiteral("pSCHEMAS_ID"), schemaId}});
    return !row.value(QStringLiteral("STANDARD")).toString().isEmpty();
}

// The schema of the vehicle type's setting; false (after asking for the setting) when none.
bool TfrmVhcAnalytics::schemaFromSetting()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString setting = VhcAnalyticsSchemaSetting(m_vehicleType);
    const int id = dm ? dm->GetSysParamInt(setting) : 0;
    // Covers a missing setting and a missing data module; the message can be shown only in the
    // first case. Past this block dm is known to be set, because a positive id can come from
    // nowhere else.
    if (id <= 0) {
        if (dm)
            dm->ShowSysParamNotSet(setting);
        return false;
    }
    QString name;
    dm->GetLingualText(QStringLiteral("vhc_analytics_schemas"), id, RegisterLanguageId(), QString(), false, name);
    SetSchema(id, name);
    return true;
}

// Writes the head, then its vehicles, then generates the figures, then loads the tree. The order
// is fixed by the head id: it comes from the first call and the later ones refer to it. Each run
// replaces m_headId, and errors of the database steps are shown here and do not reach the caller.
void TfrmVhcAnalytics::RunAnalytics(const QStringList &vehicles, const QString &caption)
{
    // A schema already chosen is kept; the setting is read only when there is none.
    // schemaFromSetting has told the user when it returns false.
    if (SchemaId() <= 0 && !schemaFromSetting())
        return;
    if (SchemaId() <= 0) {
        QString label = lbSchema->text();
        label.remove(u'&');
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {label}), mtWarning, mbOK);
        cmbeSchema->setFocus();
        return;
    }
    // Checked before the members are written, so an empty list leaves the last vehicles and
    // caption available for a rerun.
    if (vehicles.isEmpty()) {
        ShowProgramError(QStringLiteral("ERROR! pBASIC_DATA_IDs is empty!"));
        return;
    }
    // Remembered before the database work, so that a run that failed can be repeated by changing
    // an option. A rerun passes these very members in, and assigning them to themselves changes
    // nothing.
    m_vehicles = vehicles;
    m_caption = caption;
    // The procedures have one parameter for each vehicle kind. key is the one for this window's
    // kind; other is sent as null in both writing calls.
    const QString key = m_vehicleType == 1 ? QStringLiteral("pNCAR_BASIC_DATA_ID") : QStringLiteral("pUCAR_BASIC_DATA_ID");
    const QString other = m_vehicleType == 1 ? QStringLiteral("pUCAR_BASIC_DATA_ID") : QStringLiteral("pNCAR_BASIC_DATA_ID");
    try {
        // The head names the vehicle only when it is alone.
        m_headId = RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HEAD"),
                                   {{key, vehicles.size() == 1 ? QVariant(vehicles.first()) : QVariant()},
                                    {other, QVariant()}},
                                   {QStringLiteral("wHEAD_ID")})
                       .value(QStringLiteral("wHEAD_ID"))
                       .toInt();
        // A single vehicle gets its row too, although the head names it already.
        // GENERATE_VHC_ANALYTICS is given the head id and no vehicles, so these rows have to be
        // written before it.
        for (const QString &vehicle : vehicles)
            RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_VEHICLES"),
                            {{QStringLiteral("pHEAD_ID"), m_headId}, {key, vehicle}, {other, QVariant()}});
        // Options travel as y or null. The first is inverted against its box: a checked box means
        // with the tax, so null is sent, and an unchecked one sends y to exclude it. The second
        // follows its box directly. btnExportItemsClick passes the same pair and has to stay in
        // step.
        RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.GENERATE_VHC_ANALYTICS"),
                        {{QStringLiteral("pHEAD_ID"), m_headId},
                         {QStringLiteral("pSCHEMAS_ID"), SchemaId()},
                         {QStringLiteral("pEXCLUDE_REG_TAX"),
                          cbIncludeRegTax->isChecked() ? QVariant() : QVariant(QStringLiteral("y"))},
                         {QStringLiteral("pINCLUDE_SERVICE_DOCUMENTS"),
                          cbIncludeServiceDocuments->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()}});
        loadTree();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Rebuilds the tree for m_headId and the chosen schema in one pass over the rows, adding the
// differences and the totals on the way. m_elements is replaced as a whole, which makes the
// indexes held by the former nodes void, so the tree is cleared with it.
void TfrmVhcAnalytics::loadTree()
{
    m_elements = RegisterQueryRows(kAnaTreeSql, {{QStringLiteral("langid"), RegisterLanguageId()},
                                                 {QStringLiteral("pHeadID"), m_headId},
                                                 {QStringLiteral("pSCHEMAS_ID"), SchemaId()}});
    // Keeps clear() and setCurrentItem() from calling tlSelectionChanged in the middle of the
    // rebuild; the one call at the end replaces them.
    const QSignalBlocker quiet(tl);
    tl->clear();
    QHash<int, QTreeWidgetItem *> nodes;
    double plan = 0, fact = 0;
    for (int i = 0; i < m_elements.size(); ++i) {
        // Taken by reference because the differences inserted below are to stay in m_elements.
        QVariantMap &e = m_elements[i];
        // Actual minus plan: a plan of 1000.00 with an actual of 1250.00 gives 250.00, and an
        // actual below the plan gives a negative difference.
        const double diff = e.value(QStringLiteral("FACT_NE")).toDouble() - e.value(QStringLiteral("PLAN_NE")).toDouble();
        e.insert(QStringLiteral("DIFF_NE"), diff);
        e.insert(QStringLiteral("DIFF_BR"),
                 e.value(QStringLiteral("FACT_BR")).toDouble() - e.value(QStringLiteral("PLAN_BR")).toDouble());
        // The lookup returns null for parent 0 and for a parent not made so far; the node then
        // goes to the top level.
        QTreeWidgetItem *parent = nodes.value(e.value(QStringLiteral("PARENTID")).toInt());
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tl);
        node->setText(0, e.value(QStringLiteral("NAME")).toString());
        node->setText(1, anaAmount(e.value(QStringLiteral("PLAN_NE"))));
        node->setText(2, e.value(QStringLiteral("PLAN_HELP")).toString());
        node->setText(3, anaAmount(e.value(QStringLiteral("FACT_NE"))));
        node->setText(4, e.value(QStringLiteral("FACT_HELP")).toString());
        node->setText(5, anaAmount(diff));
        const double amounts[] = {e.value(QStringLiteral("PLAN_NE")).toDouble(),
                                  e.value(QStringLiteral("FACT_NE")).toDouble(), diff};
        // k runs over plan, actual and difference, and 1 + 2 * k maps 0, 1, 2 to the columns 1, 3,
        // 5, stepping over the help columns between them.
        for (int k = 0; k < 3; ++k) {
            const int c = 1 + 2 * k;
            node->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            // The amount as the text shows it, in cents, for the exports to sum.
            node->setData(c, TreeListValueRole, std::round(amounts[k] * 100) / 100);
        }
        // Links the node to its row: CurrentElement reads this index to find the element again.
        node->setData(0, Qt::UserRole, i);
        nodes.insert(e.value(QStringLiteral("ID")).toInt(), node);
        // The totals take top-level elements alone; amounts of deeper levels do not enter them.
        if (!parent) {
            plan += e.value(QStringLiteral("PLAN_NE")).toDouble();
            fact += e.value(QStringLiteral("FACT_NE")).toDouble();
        }
    }
    // Levels 0 to 2 bold and, with children, open.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int level) {
        // Same depth as in the default expansion of the context menu; a change here should be made
        // there as well.
        if (level <= 2) {
            QFont bold = n->font(0);
            bold.setBold(true);
            n->setFont(0, bold);
            n->setExpanded(n->childCount() > 0);
        }
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), level + 1);
    };
    // Done before the walk, which opens branches again as it goes.
    tl->collapseAll();
    for (int i = 0; i < tl->topLevelItemCount(); ++i)
        walk(tl->topLevelItem(i), 0);
    // The names whole, as wide as the deepest open level needs.
    tl->resizeColumnToContents(0);
    lbTotals->setText(anaText(0, "Terv") + QStringLiteral(": ") + anaAmount(plan) + QStringLiteral("   ") +
                      anaText(0, "Tény") + QStringLiteral(": ") + anaAmount(fact));
    // An empty result leaves no current item, and the call below then clears the titles, help
    // texts and lists.
    if (tl->topLevelItemCount() > 0)
        tl->setCurrentItem(tl->topLevelItem(0));
    tlSelectionChanged();
}

// An empty map stands for no selection, and callers test for it or read empty values from it. The
// index sits in column 0 whichever column is current.
QVariantMap TfrmVhcAnalytics::CurrentElement() const
{
    const QTreeWidgetItem *node = tl->currentItem();
    return node ? m_elements.value(node->data(0, Qt::UserRole).toInt()) : QVariantMap();
}

// Fills the lower half from m_elements for the current element, without a query. It also runs with
// nothing selected, and so serves to empty the panels.
void TfrmVhcAnalytics::tlSelectionChanged()
{
    const QVariantMap e = CurrentElement();
    const QString name = e.value(QStringLiteral("NAME")).toString();
    gbPlan->setTitle(FormatB(anaText(4200155, "Tételek (terv) - %s"), {name}));
    gbHelpPlan->setTitle(FormatB(anaText(4200156, "Súgó (terv) - %s"), {name}));
    gbFact->setTitle(FormatB(anaText(4200157, "Tételek (tény) - %s"), {name}));
    gbHelpFact->setTitle(FormatB(anaText(4200158, "Súgó (tény) - %s"), {name}));
    ebHelpPlan->setPlainText(e.value(QStringLiteral("PLAN_HELP")).toString());
    ebHelpFact->setPlainText(e.value(QStringLiteral("FACT_HELP")).toString());
    tvPlan->clear();
    tvFact->clear();
    // Both lists are cleared by now, so leaving here without an element shows nothing of the
    // former selection.
    const int id = e.value(QStringLiteral("ID")).toInt();
    if (id <= 0)
        return;
    // The element's children, with the current head's amounts, in order.
    for (const QVariantMap &child : std::as_const(m_elements)) {
        if (child.value(QStringLiteral("PARENTID")).toInt() != id)
            continue;
        // The constructor puts the item into the list, which owns it from then on. Direct children
        // alone are listed, so a leaf leaves both lists empty.
        new QTreeWidgetItem(tvPlan, {child.value(QStringLiteral("NAME")).toString(),
                                     anaAmount(child.value(QStringLiteral("PLAN_NE")))});
        new QTreeWidgetItem(tvFact, {child.value(QStringLiteral("NAME")).toString(),
                                     anaAmount(child.value(QStringLiteral("FACT_NE")))});
    }
}

void TfrmVhcAnalytics::miHelpClick()
{
    // The help entry can be chosen on an empty tree, where there is no element to explain.
    const QVariantMap e = CurrentElement();
    if (e.isEmpty())
        return;
    AppMessageDlg(FormatB(anaText(4000139, "%s%b%bTerv: %b%s%b%bTény: %b%s"),
                          {e.value(QStringLiteral("NAME")).toString(), e.value(QStringLiteral("PLAN_HELP")).toString(),
                           e.value(QStringLiteral("FACT_HELP")).toString()}),
                  mtInformation, mbOK);
}

// The chooser works on a local copy of the name. A cancelled choice or the same schema again
// therefore leaves the field untouched and saves a run.
void TfrmVhcAnalytics::cmbeSchemaButtonClick()
{
    QString name = cmbeSchema->text();
    const int former = SchemaId();
    const int chosen = ChooseVhcAnalyticsSchema(m_vehicleType, former, name, true, true, false);
    if (chosen <= 0 || chosen == former)
        return;
    SetSchema(chosen, name);
    if (!m_vehicles.isEmpty())
        RunAnalytics(m_vehicles, m_caption);
}

// Makes its checks before the window exists: the right for the vehicle type, the schema setting
// and the vehicle list, so a refusal never leaves an empty window behind. The figures are
// calculated before exec(), which shows the window and returns when it is closed.
void ShowVhcAnalytics(QWidget *owner, int vehicleType, const QStringList &vehicles, const QString &caption)
{
    EnsureDmVHC();
    // Types 1 and 2 have a right each; any other type yields null and ends the function without a
    // message.
    const char *right = vehicleType == 1 ? ncar_func_statistic_view : vehicleType == 2 ? ucar_func_statistic_view : nullptr;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!right || !dm || !dm->CheckRight(QString::fromLatin1(right)))
        return;
    const QString setting = VhcAnalyticsSchemaSetting(vehicleType);
    const int schema = dm->GetSysParamInt(setting);
    if (schema <= 0) {
        dm->ShowSysParamNotSet(setting);
        return;
    }
    if (vehicles.isEmpty()) {
        ShowProgramError(QStringLiteral("ERROR! pBASIC_DATA_IDs is empty!"));
        return;
    }
    TfrmVhcAnalytics window(owner, nullptr, vehicleType, true);
    QString name;
    dm->GetLingualText(QStringLiteral("vhc_analytics_schemas"), schema, RegisterLanguageId(), QString(), false, name);
    // Given to the window here, so RunAnalytics finds a schema and does not look up the setting a
    // second time.
    window.SetSchema(schema, name);
    window.RunAnalytics(vehicles, caption);
    window.exec();
}

// print selects one of two ways, since its opposite is passed as the last argument. The subtitle
// carries schema name and caption, so that a printed or exported tree shows what it was made from.
void TfrmVhcAnalytics::printOrExport(bool print)
{
    QString label = lbSchema->text();
    label.remove(u'&');
    const QString subtitle = FormatB(QStringLiteral("%s: %s; %s"), {label, cmbeSchema->text(), m_caption});
    ShowGridExportPrint(this, tl, anaText(4000122, "Jármű analitika"), subtitle, print, !print);
}

// The claims window opens for the first vehicle of the run, found by its own order number, while
// the run that follows covers the whole list again.
void TfrmVhcAnalytics::BtnClaimClick()
{
    if (m_vehicles.isEmpty())
        return;
    const QVariantMap order = RegisterQueryRow(
        QStringLiteral("select own_order_number from vehicle_order where basic_data_id = :pBASIC_DATA_ID"),
        {{QStringLiteral("pBASIC_DATA_ID"), m_vehicles.first()}});
    TVhcClaimChooser request;
    request.owner = this;
    request.vehicleKind = m_vehicleType;
    request.ownOrderNumber = order.value(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    request.mayInsert = true;
    request.mayModify = true;
    request.closedTooEnabled = false;
    request.hideOk = false;
    request.chooserFlag = true;
    QStringList chosen;
    ChooseVhcClaims(request, chosen);
    // The claims may have changed the figures; which were picked does not matter here.
    RunAnalytics(m_vehicles, m_caption);
}

// Builds the statement from counts and leaves the values to parameters. With two heads and two
// elements the list becomes :pHEAD0, :pHEAD1 and the added columns p_0, f_0, p_1, f_1. The element
// ids are not read here; just their number matters, and the caller must bind names with the same
// numbering.
QString TfrmVhcAnalytics::VehicleExportSql(int heads, const QList<int> &elements)
{
    QStringList headParams;
    for (int i = 0; i < heads; ++i)
        headParams << QStringLiteral(":pHEAD%1").arg(i);
    QString sums;
    for (int k = 0; k < elements.size(); ++k)
        sums += QStringLiteral(", VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_PLAN_NE(h.head_id, :pELEM%1) p_%1, "
                               "VHC_ANALYTICS_PCK.GET_VHC_ANALYTICS_SUM_FACT_NE(h.head_id, :pELEM%1) f_%1")
                    .arg(k);
    // The three texts are put in by one arg() call, which replaces the markers in a single pass,
    // so a percent sign inside an inserted text is not taken for a marker. The order by head id
    // gives the sheet a stable row order.
    return QStringLiteral(
               "select vo.own_order_number, vo.factory_order_number, "
               "get_vin_number_by_order_no(vo.own_order_number) "
               "vin, get_car_brand_desc(vo.brand_id) brand, get_car_model_desc(vo.model_id) model, "
               "get_car_model_year_desc(vo.model_year_id) model_year, get_car_type_desc(vo.car_type_id) "
               "car_type, "
               "get_car_design_desc(vo.design_id) design, get_car_motortype_desc(vo.ncar_motortype_id) "
               "motortype, "
               "get_user_name(vo.salesman_usr_id) salesman, (select max(i.perform_date) from invoice i where "
               "i.order_no = vo.own_order_number and i.inv_type_id = 8 and %3) sale_date, "
               "get_cus_name_by_id(vo.customer_id) cus_name, vo.order_type, paramsname('VHC_FINANCING_TYPE', "
               "null, "
               "vo.sales_type) financing%1 from vehicle_order vo join VHC_ANALYTICS_HEAD h on "
               "h.ncar_basic_data_id = "
               "vo.basic_data_id where h.head_id in (%2) order by h.head_id")
        .arg(sums, headParams.join(QStringLiteral(", ")), qiro::StandingInvoiceSql(QStringLiteral("i")));
}

// Needs a finished run, as the head id is the starting point. The server generates the export
// heads, their ids and the schema's elements form one query, and its rows go into a hidden
// spreadsheet that is saved and then opened. The tree on the screen is not read, and errors are
// shown in this window.
void TfrmVhcAnalytics::btnExportItemsClick()
{
    if (m_headId <= 0 || SchemaId() <= 0)
        return;
    try {
        const QString result =
            RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.GENERATE_VHC_ANALYTICS_EXPORT"),
                            {{QStringLiteral("pHEAD_ID"), m_headId},
                             {QStringLiteral("pSCHEMAS_ID"), SchemaId()},
                             {QStringLiteral("pEXCLUDE_REG_TAX"),
                              cbIncludeRegTax->isChecked() ? QVariant() : QVariant(QStringLiteral("y"))},
                             {QStringLiteral("pINCLUDE_SERVICE_DOCUMENTS"),
                              cbIncludeServiceDocuments->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()}},
                            {QStringLiteral("result")})
                .value(QStringLiteral("result"))
                .toString();
        // Only the server's own head ids reach the statement, and each as a parameter.
        QList<int> heads;
        // Expects ids separated by commas and drops what is not a positive number: "12,,x, 15"
        // gives 12 and 15.
        for (const QString &part : result.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (ok && id > 0)
                heads << id;
        }
        // An empty list would make the statement end in in (), which is not valid SQL.
        if (heads.isEmpty())
            return;
        // The position of an element in this list ties everything together: it numbers the
        // parameter, the result columns P_k and F_k, and the sheet columns.
        const QList<QVariantMap> elements = RegisterQueryRows(
            QStringLiteral("select * from vhc_analytics_schema_view where schemas_id = :pSCHEMAS_ID order by sequence"),
            {{QStringLiteral("pSCHEMAS_ID"), SchemaId()}});
        QList<int> elementIds;
        for (const QVariantMap &e : elements)
            elementIds << e.value(QStringLiteral("ID")).toInt();
        QList<QPair<QString, QVariant>> params;
        // These names have to match the placeholders VehicleExportSql writes: pHEAD and pELEM,
        // each counted from 0.
        for (int i = 0; i < heads.size(); ++i)
            params.append({QStringLiteral("pHEAD%1").arg(i), heads[i]});
        for (int k = 0; k < elementIds.size(); ++k)
            params.append({QStringLiteral("pELEM%1").arg(k), elementIds[k]});
        const QList<QVariantMap> vehicles = RegisterQueryRows(VehicleExportSql(int(heads.size()), elementIds), params);

        QString folder;
        Tdata_mod::GetWindowsTempDir(folder);
        // Named after the head, so a second export of the same run goes to the same path.
        const QString target =
            QDir(folder).filePath(QStringLiteral("vhc_analytics_%1.xlsx").arg(m_headId));
        RegisterOfficePackages();
        TZOVSpreadSheet sheet(this);
        // Runs on every way out after this point, early return and exception included. It is
        // declared after the sheet and so runs before the sheet is destroyed. The inner try is
        // needed because an exception leaving a guard would end the program.
        const auto closeSheet = qScopeGuard([&sheet] {
            try {
                if (sheet.Active() && sheet.Office() && sheet.Office()->GetDocOpen())
                    sheet.CloseDoc(false);
                sheet.SetActive(false);
            } catch (const std::exception &) {
                // Closing after a failure: nothing more to lose.
            }
        });
        // Set before the document is created, so that filling it cell by cell is not seen on the
        // screen.
        sheet.SetWindowState(ovwsHidden);
        sheet.NewDoc();
        if (!sheet.Office())
            return;
        // The fixed columns in sheet order. Each field has to be an alias of VehicleExportSql in
        // upper case, as the rows deliver it; another spelling would leave the column empty. The
        // 14 in the loops and offsets below is this table's length and has to change with it.
        static const struct
        {
            int id;
            const char *text;
            const char *field;
        } fixed[] = {{1003010, "Rendelési szám", "OWN_ORDER_NUMBER"},
                     {1006075, "Gyári rendelésszám", "FACTORY_ORDER_NUMBER"},
                     {1004250, "Alvázszám", "VIN"},
                     {2204675, "Gyártmány", "BRAND"},
                     {1008314, "Model", "MODEL"},
                     {1010142, "Model év", "MODEL_YEAR"},
                     {1000704, "Felszereltség", "CAR_TYPE"},
                     {1004517, "Kivitel", "DESIGN"},
                     {1006065, "Motortipus", "MOTORTYPE"},
                     {2204254, "Értékesítő ügyintéző", "SALESMAN"},
                     {2205946, "Vevői szla.telj.dátum", "SALE_DATE"},
                     {2205146, "Vevő név", "CUS_NAME"},
                     {2205264, "Rendelés típus", "ORDER_TYPE"},
                     {1006031, "Finanszírozás", "FINANCING"}};
        const int n = int(elements.size());
        const QString planText = anaText(4000141, "Terv"), factText = anaText(4000142, "Tény");
        for (int c = 0; c < 14; ++c)
            sheet.SetCellValue(c, 0, anaText(fixed[c].id, fixed[c].text));
        // Plan columns come first as a block, then the actual ones. With n = 3 elements the plans
        // take columns 14 to 16 and the actuals 17 to 19, counted from 0.
        for (int k = 0; k < n; ++k) {
            const QString name = elements[k].value(QStringLiteral("DESCRIPTION")).toString();
            sheet.SetCellValue(14 + k, 0, name + QStringLiteral(" (") + planText + QLatin1Char(')'));
            sheet.SetCellValue(14 + n + k, 0, name + QStringLiteral(" (") + factText + QLatin1Char(')'));
        }
        // Row 0 holds the headings, so vehicle r goes to row r + 1.
        for (int r = 0; r < vehicles.size(); ++r) {
            const QVariantMap &v = vehicles[r];
            for (int c = 0; c < 14; ++c)
                sheet.SetCellValue(c, r + 1, v.value(QLatin1String(fixed[c].field)).toString());
            for (int k = 0; k < n; ++k) {
                // The same offsets as for the headings; a change in one place alone would put
                // amounts under the wrong element.
                sheet.SetCellValue(14 + k, r + 1, v.value(QStringLiteral("P_%1").arg(k)).toString());
                sheet.SetCellValue(14 + n + k, r + 1, v.value(QStringLiteral("F_%1").arg(k)).toString());
            }
        }
        // Saved first, because the hook gets nothing but the path and needs the file on disk.
        sheet.SaveDoc(target);
        GridOpenFileHook()(target);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}
