/*
 * Shows the rows behind the vehicle statistics, with five pages that each have a tree and a grid
 * and a sixth with the shared parts margin. Choosing a tree line closes the old result,
 * SearchClick asks the server for the line's rows, and btn_viewClick opens the document or vehicle
 * behind the focused row. Each page's widgets and queries sit in a TTab, and m_tabs has the same
 * order as the pages, so a page index serves for both. The buttons below are shared by all pages,
 * so updateButtons has to follow each change of result or page.
 */
#include "statistics/bmi/vhcbmidetailsform.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/common/financeservices.h"
#include "framework/appevents.h"
#include "framework/gridengine.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "statistics/common/statisticsservices.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/usedcard/ucarform.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qiro::statistics;
using qiro::exchange::ExchangeMessage;
using qiro::exchange::MainSession;

namespace {

// The part after the semicolon formats negative amounts.
const QString kAmountFormat = QStringLiteral(",0.00;-,0.00");
// Holds a tree item's index in VhcBmiTreeNodes; buildTree writes it and currentNode reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;

// "FIELD|caption id|caption|s" items, "s" marking a footer sum.
const char kNewSalesColumns[] =
    "OWN_ORDER_NUMBER|1008664|Saját  rend. sz.;PERFORM_DATE|1003129|Telj.dátum;CUS_NAME|1010325|Vevő neve;"
    "NETTO|1003735|Árbevétel|s;ELABE|1003736|Elábé|s;MARGIN|1003737|Br. nyereség|s;"
    "TAMOGATAS|1008438|Memo Támogatás|s;FILING_PREFIX|1008538|Bizonylatszám;"
    "BMI_MODEL_CATEGORY_DESC|2205341|Modell kategória;MODEL_DESC|2205342|Modell";
const char kUsedSalesColumns[] =
    "OWN_ORDER_NUMBER|1008664|Saját  rend. sz.;PERFORM_DATE|1003129|Telj.dátum;CUS_NAME|1010325|Vevő neve;"
    "INV_VALUE|1003735|Árbevétel|s;ELABE|1003736|Elábé|s;MARGIN|1003737|Br. nyereség|s;"
    "FILING_PREFIX|1008538|Bizonylatszám";
const char kCostColumns[] = "FILING_PREFIX|1008664|Saját  rend. sz.;PERFORM_DATE|1003129|Telj.dátum;"
                            "CUS_NAME|1010325|Vevő neve;NETTO|1003735|Árbevétel|s";
const char kStockColumns[] =
    "OWN_ORDER_NUMBER|1008664|Saját  rend. sz.;ELABE|1003736|Elábé|s;FILING_PREFIX|1008538|Bizonylatszám";
const char kMarginColumns[] =
    "OWN_ORDER_NUMBER|1008664|Saját rend.szám;VOUCHER_DATE|1003129|Telj.dátum;CUS_NAME|1010325|Vevő neve;"
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;MARGIN|1011265|Megosztott "
    "árrés|s;MARGIN_1|1011264|Megosztás %";

// The new-vehicle sales columns an other-income row has no value for.
const char *const kVehicleOnlyColumns[] = {"OWN_ORDER_NUMBER", "TAMOGATAS", "MODEL_DESC",
                                           "BMI_MODEL_CATEGORY_DESC"};

// A field the result does not have gives an invalid value, which reads as 0 or as an empty text.
// That lets btn_viewClick ask any page's result for the same fields.
QVariant RowValue(const TDataSet &data, const char *field)
{
    TField *f = data.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// "ELABE|1003736|Elábé|s" splits into field, caption id, fallback caption and the sum mark. The
// first three parts are required; the fourth is read with value(), which gives an empty text where
// it is left out. A caption cannot contain a semicolon or a vertical bar.
TZcxGridDBTableView *MakeGrid(QWidget *parent, const char *columns)
{
    auto *tv = new TZcxGridDBTableView(parent);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->OptionsView.Footer = true;
    for (const QString &column : QString::fromUtf8(columns).split(u';')) {
        const QStringList parts = column.split(u'|');
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(parts.at(0));
        c->SetCaption(GetLangText(parts.at(1).toInt(), parts.at(2)));
        c->Editing = false;
        if (parts.value(3) == QLatin1String("s")) {
            c->DisplayFormat = kAmountFormat;
            c->FooterKind = qiro::grid::skSum;
            c->FooterFormat = kAmountFormat;
        }
    }
    // Rows start out sorted by the first column of the list, so the order of the items in the
    // column strings matters.
    tv->VisibleColumns(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    return tv;
}

std::unique_ptr<TZRpcClientDBQuery> MakeQuery(QObject *owner)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    q->SetSession(MainSession());
    return q;
}

} // namespace

// What one page owns. The margin page has no tree, no search button and no second query, so those
// pointers stay null there and must be tested or kept behind a check of the page index.
struct Tfrm_vhc_bmi_details::TTab
{
    EVhcBmiTree tree = EVhcBmiTree::NewSales;
    QTreeWidget *tv_tree = nullptr;
    TZButton *btn_search = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q, qOther; // qOther: the new-vehicle other income
    std::unique_ptr<TDataSource> ds, dsOther;
    // In the order of VhcBmiTreeNodes, so a node's index finds its item.
    QList<QTreeWidgetItem *> items;
    // The kind of the last search; it decides through shownQuery whether q or qOther is the
    // current result.
    EVhcBmiQuery shown = EVhcBmiQuery::None;
};

// Builds all pages first and the shared buttons after them. The handlers use btn_view and
// btn_print, so nothing that calls updateButtons may fire before those exist.
Tfrm_vhc_bmi_details::Tfrm_vhc_bmi_details(QWidget *owner, const QDate &from, const QDate &to)
    : TZForm(owner), m_from(from), m_to(to)
{
    SetName(QStringLiteral("frm_vhc_bmi_details"));
    setWindowTitle(GetLangText(1008741, QStringLiteral("BMI gépkocsi ágazat analitika")));

    QHash<QString, QString> modelNames;
    try {
        const QVariant reply = MainSession()->Call(QStringLiteral("VhcBmiDetails.model_categories"), {});
        TZRpcClientDBQuery categories;
        categories.LoadJsonResult(reply);
        for (categories.First(); !categories.Eof(); categories.Next())
            modelNames.insert(categories.FieldByName(QStringLiteral("code"))->AsString(),
                              categories.FieldByName(QStringLiteral("description"))->AsString());
    } catch (const Exception &) {
        // Without the list the model lines keep their codes as captions.
    }

    pgc_car = new TZPageControl(this);
    pgc_car->setObjectName(QStringLiteral("pgc_car"));
    // The order of this table fixes the page numbers: 0 new sales, 1 used sales, 2 new costs, 3
    // used costs, 4 stock. SearchClick, the switch in btn_viewClick and the two closeTab calls
    // below use these numbers directly, so a moved or inserted entry means changing them too.
    const struct
    {
        int id;
        const char *text;
        EVhcBmiTree tree;
        const char *columns;
    } tabs[kTreeTabs] = {
        {1008728, "Új gépkocsi értékesítés", EVhcBmiTree::NewSales, kNewSalesColumns},
        {1008729, "Használtgépkocsi értékesítés", EVhcBmiTree::UsedSales, kUsedSalesColumns},
        {1008731, "Újgépkocsi költségek", EVhcBmiTree::NewCosts, kCostColumns},
        {1008730, "Használtgépkocsi költségek", EVhcBmiTree::UsedCosts, kCostColumns},
        {9610001, "Készlet", EVhcBmiTree::Stock, kStockColumns},
    };
    for (int i = 0; i < kTreeTabs; ++i) {
        QWidget *sheet = pgc_car->AddPage(GetLangText(tabs[i].id, QString::fromUtf8(tabs[i].text)));
        auto tab = std::make_unique<TTab>();
        tab->tree = tabs[i].tree;
        tab->tv_tree = new QTreeWidget(sheet);
        tab->tv_tree->setObjectName(QStringLiteral("tv_tree%1").arg(i));
        tab->tv_tree->setHeaderHidden(true);
        tab->tv_tree->setMinimumWidth(300);
        tab->btn_search = new TZButton(GetLangText(1008743, QStringLiteral("&Keresés")), sheet);
        tab->btn_search->setObjectName(QStringLiteral("btn_search%1").arg(i));
        // Stays disabled until nodeChanged finds a line that can be searched.
        tab->btn_search->setEnabled(false);
        tab->grid = MakeGrid(sheet, tabs[i].columns);
        tab->grid->setObjectName(QStringLiteral("tv_grid%1").arg(i));
        tab->q = MakeQuery(this);
        tab->ds = std::make_unique<TDataSource>();
        tab->ds->SetDataSet(tab->q.get());
        tab->grid->SetDataSource(tab->ds.get());
        // Other income is kept in a query of its own. The grid of the first page is switched
        // between the two sources in SearchClick.
        if (i == 0) {
            tab->qOther = MakeQuery(this);
            tab->dsOther = std::make_unique<TDataSource>();
            tab->dsOther->SetDataSet(tab->qOther.get());
        }
        auto *left = new QVBoxLayout;
        left->addWidget(tab->tv_tree, 1);
        if (i == 0) {
            auto *brandRow = new QHBoxLayout;
            brandRow->addWidget(new QLabel(GetLangText(2102554, QStringLiteral("Márka")), sheet));
            dbc_brand = new TZDBLookupComboBox(sheet);
            dbc_brand->SetName(QStringLiteral("dbc_brand"));
            dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
            dbc_brand->SetListField(QStringLiteral("BRAND"));
            dbc_brand->SetNullValue(0);
            brandRow->addWidget(dbc_brand, 1);
            left->addLayout(brandRow);
            chk_full_vegszla_netto = new QCheckBox(
                GetLangText(1011971, QStringLiteral("Gépkocsi végszámla teljes nettó összegel")), sheet);
            chk_full_vegszla_netto->setObjectName(QStringLiteral("chk_full_vegszla_netto"));
            chk_full_vegszla_netto->setChecked(true);
            left->addWidget(chk_full_vegszla_netto);
        }
        if (tabs[i].tree == EVhcBmiTree::Stock) {
            chk_detailed = new QCheckBox(GetLangText(4200266, QStringLiteral("Számlák részletezve")), sheet);
            chk_detailed->setObjectName(QStringLiteral("chk_detailed"));
            left->addWidget(chk_detailed);
        }
        left->addWidget(tab->btn_search);
        auto *row = new QHBoxLayout(sheet);
        row->addLayout(left);
        row->addWidget(tab->grid, 1);
        // The tree is filled before its signal is connected. nodeChanged looks the page up in
        // m_tabs, and this page is added there only at the end of the loop body.
        buildTree(*tab, modelNames);
        const int at = i;
        connect(tab->tv_tree, &QTreeWidget::currentItemChanged, this, [this, at] { nodeChanged(at); });
        connect(tab->btn_search, &QPushButton::clicked, this, [this, at] { SearchClick(at); });
        // A double click obeys the state of the button, so a row that cannot be viewed is not
        // opened this way either. btn_view is created further down, but the lambda reads it only
        // when it is clicked.
        connect(tab->grid, &QAbstractItemView::doubleClicked, this, [this] {
            if (btn_view->isEnabled())
                btn_viewClick();
        });
        m_tabs.push_back(std::move(tab));
    }
    {
        QWidget *sheet =
            pgc_car->AddPage(GetLangText(1011263, QStringLiteral("Alkatrészek megosztott árrése")));
        // The margin page comes right after the tree pages, so kMarginTab has to be both its page
        // index and its place in m_tabs.
        auto tab = std::make_unique<TTab>();
        tab->grid = MakeGrid(sheet, kMarginColumns);
        tab->grid->setObjectName(QStringLiteral("tv_grid%1").arg(kMarginTab));
        tab->q = MakeQuery(this);
        tab->ds = std::make_unique<TDataSource>();
        tab->ds->SetDataSet(tab->q.get());
        tab->grid->SetDataSource(tab->ds.get());
        auto *l = new QVBoxLayout(sheet);
        l->addWidget(tab->grid);
        connect(tab->grid, &QAbstractItemView::doubleClicked, this, [this] {
            if (btn_view->isEnabled())
                btn_viewClick();
        });
        // Whether a margin row can be viewed depends on its own INV_ID, so the buttons are worked
        // out again for each focused row.
        connect(tab->grid, &TZcxGridDBTableView::FocusedRowChanged, this,
                [this] { updateButtons(kMarginTab); });
        m_tabs.push_back(std::move(tab));
    }
    // The rows on screen were fetched with the old setting, so changing it closes them and the
    // user has to search again. The connection comes after the initial setChecked(true), which
    // therefore does not trigger it.
    connect(chk_full_vegszla_netto, &QCheckBox::toggled, this, [this] { closeTab(0); });
    connect(chk_detailed, &QCheckBox::toggled, this, [this] { closeTab(4); });
    // Connected after all pages are added, because a QTabWidget already reports a change when it
    // gets its first page, at which point the buttons do not exist yet.
    connect(pgc_car, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kMarginTab)
            loadMargin();
        else if (tab >= 0 && tab < kTreeTabs)
            m_tabs[size_t(tab)]->tv_tree->setFocus();
        updateButtons(tab);
    });

    btn_view = new TZButton(GetLangText(1008742, QStringLiteral("&Megtekint")), this);
    btn_view->setObjectName(QStringLiteral("btn_view"));
    btn_view->setEnabled(false);
    btn_print = new TZButton(GetLangText(1000070, QStringLiteral("Listáz")), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_print->setEnabled(false);
    // Print and close never take over the Enter key by having the focus; updateButtons gives it to
    // search or view.
    btn_print->setAutoDefault(false);
    btn_close = new TZButton(GetLangText(1008744, QStringLiteral("Kilé&p")), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_view);
    buttons->addWidget(btn_print);
    buttons->addStretch();
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgc_car, 1);
    layout->addLayout(buttons);
    connect(btn_view, &QPushButton::clicked, this, [this] { btn_viewClick(); });
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    resize(1200, 640);
    FinishCreate();
}

// Defined here because TTab is complete only in this file, and destroying the owned tabs needs the
// complete type.
Tfrm_vhc_bmi_details::~Tfrm_vhc_bmi_details() = default;

// Creates the items in the order of the node list. A parent is looked up by index among the items
// made so far, so it has to stand before its children in the list; a negative parent makes a
// top-level line.
void Tfrm_vhc_bmi_details::buildTree(TTab &tab, const QHash<QString, QString> &modelNames)
{
    const QList<TVhcBmiNode> &nodes = VhcBmiTreeNodes(tab.tree);
    for (int i = 0; i < nodes.size(); ++i) {
        const TVhcBmiNode &n = nodes.at(i);
        // A text id of 0 means that the node's own text is used as it is.
        QString caption = n.textId ? GetLangText(n.textId, n.text) : n.text;
        if (!n.modelCode.isEmpty()) {
            // "Ka" and "Fiesta" are matched as prefixes in any letter case, the rest exactly.
            const bool prefix = n.modelCode == QLatin1String("Ka") || n.modelCode == QLatin1String("Fiesta");
            // The first match ends the search. "FIESTA" matches the node code "Fiesta", while for
            // other nodes a difference in case is enough to miss. Without a match the caption set
            // above stays.
            for (auto it = modelNames.cbegin(); it != modelNames.cend(); ++it)
                if (prefix ? it.key().startsWith(n.modelCode, Qt::CaseInsensitive)
                           : it.key() == n.modelCode) {
                    caption = it.value();
                    break;
                }
        }
        auto *item =
            n.parent < 0 ? new QTreeWidgetItem(tab.tv_tree) : new QTreeWidgetItem(tab.items.at(n.parent));
        item->setText(0, caption);
        item->setData(0, kNodeRole, i);
        tab.items << item;
    }
}

// Null for the margin page, as is SearchButton. The index must be a valid page, or at() throws.
QTreeWidget *Tfrm_vhc_bmi_details::Tree(int tab) const
{
    return m_tabs.at(size_t(tab))->tv_tree;
}
TZButton *Tfrm_vhc_bmi_details::SearchButton(int tab) const
{
    return m_tabs.at(size_t(tab))->btn_search;
}
TZcxGridDBTableView *Tfrm_vhc_bmi_details::Grid(int tab) const
{
    return m_tabs.at(size_t(tab))->grid;
}
QTreeWidgetItem *Tfrm_vhc_bmi_details::NodeItem(int tab, int node) const
{
    return m_tabs.at(size_t(tab))->items.at(node);
}

// Returns -1 when no line is selected. It is meant for the tree pages only, since the margin page
// has no tree to ask.
int Tfrm_vhc_bmi_details::currentNode(int tab) const
{
    const QTreeWidgetItem *item = m_tabs.at(size_t(tab))->tv_tree->currentItem();
    return item ? item->data(0, kNodeRole).toInt() : -1;
}

// Before the first search shown is None, which gives q, so the result is not null on a page that
// has no qOther.
TZRpcClientDBQuery *Tfrm_vhc_bmi_details::shownQuery(int tab) const
{
    const TTab &t = *m_tabs.at(size_t(tab));
    return t.shown == EVhcBmiQuery::OtherIncome ? t.qOther.get() : t.q.get();
}

// Closes both queries whichever is shown, so a result of the other kind cannot reappear when the
// grid changes its source. The buttons are then updated for a page without rows.
void Tfrm_vhc_bmi_details::closeTab(int tab)
{
    TTab &t = *m_tabs.at(size_t(tab));
    t.q->Close();
    if (t.qOther)
        t.qOther->Close();
    updateButtons(tab);
}

// The old rows go first, so the grid does not show the result of one line while another is
// selected.
void Tfrm_vhc_bmi_details::nodeChanged(int tab)
{
    closeTab(tab);
    const int node = currentNode(tab);
    // A group line lists nothing of its own unless it is a line of the statistics itself.
    const TTab &t = *m_tabs.at(size_t(tab));
    t.btn_search->setEnabled(node >= 0 && !VhcBmiIsParent(t.tree, node));
    // Called again after the search button is enabled, because updateButtons makes it the default
    // button only if it is enabled.
    updateButtons(tab);
}

// Sets the shared buttons from one page's result. View needs rows, and on the margin page also a
// document id above 0 in the focused row; print is for the tree pages only. Enter goes to search
// while there are no rows and to view once a row can be opened. The range check covers an index of
// -1, which a tab widget gives when it has no page.
void Tfrm_vhc_bmi_details::updateButtons(int tab)
{
    if (tab < 0 || size_t(tab) >= m_tabs.size())
        return;
    const TTab &t = *m_tabs.at(size_t(tab));
    const TZRpcClientDBQuery *q = tab < kTreeTabs ? shownQuery(tab) : t.q.get();
    const bool rows = q->Active() && !q->IsEmpty();
    bool view = rows;
    if (rows && tab == kMarginTab)
        view = RowValue(*q, "INV_ID").toInt() > 0;
    btn_view->setEnabled(view);
    btn_print->setEnabled(rows && tab < kTreeTabs);
    if (t.btn_search)
        t.btn_search->setDefault(!rows && t.btn_search->isEnabled());
    btn_view->setDefault(view);
}

// The checks come first, so a refused search leaves the rows on screen alone.
void Tfrm_vhc_bmi_details::SearchClick(int tab)
{
    TTab &t = *m_tabs.at(size_t(tab));
    const int node = currentNode(tab);
    if (node < 0)
        return;
    const TVhcBmiNode &n = VhcBmiTreeNodes(t.tree).at(node);
    // Only the new sales tree insists on a brand, although the brand's key is handed to
    // VhcBmiParams for all trees.
    if (t.tree == EVhcBmiTree::NewSales && dbc_brand->KeyValue().toInt() == 0) {
        ExchangeMessage(GetLangText(2204421, QStringLiteral("Kérem válasszon márkát!")));
        dbc_brand->setFocus();
        return;
    }
    if (n.query == EVhcBmiQuery::None)
        return;
    // The order matters: the old results are closed, then shown is set, and only then does
    // shownQuery pick the query the new rows go into.
    closeTab(tab);
    t.shown = n.query;
    TZRpcClientDBQuery *q = shownQuery(tab);
    // Other income rows belong to no vehicle, so the columns that would stay empty are hidden and
    // the grid is switched to the second source. Going back to vehicle sales shows them again.
    if (tab == 0) {
        const bool vehicle = n.query == EVhcBmiQuery::NewSales;
        for (const char *field : kVehicleOnlyColumns)
            if (TZcxGridDBColumn *c = t.grid->ColumnByFieldName(QLatin1String(field)))
                c->SetVisible(vehicle);
        t.grid->SetDataSource(vehicle ? t.ds.get() : t.dsOther.get());
    }
    try {
        // The dates travel as ISO text, such as 2024-01-31. The options of all pages are passed
        // each time, and VhcBmiParams makes the parameter list for the node from them.
        const QVariant reply =
            MainSession()->Call(VhcBmiMethod(n.query),
                                VhcBmiParams(n, m_from.toString(Qt::ISODate), m_to.toString(Qt::ISODate),
                                             dbc_brand->KeyValue().toInt(),
                                             chk_full_vegszla_netto->isChecked(), chk_detailed->isChecked()));
        q->LoadJsonResult(reply);
    } catch (const Exception &e) {
        // The query was closed above and the buttons already updated for no rows, so nothing is
        // left to reset.
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // An empty result is an ordinary outcome and gets a message; the search button then stays the
    // default.
    if (!q->Active() || q->IsEmpty())
        ExchangeMessage(GetLangText(1008416, QStringLiteral("Nem talált adatot")));
    updateButtons(tab);
}

// The exchange sets the flag before the call is made, so the server is asked once per window, even
// if that call fails. The period is fixed when the window is created, so the result does not go
// out of date through anything the user sets here.
void Tfrm_vhc_bmi_details::loadMargin()
{
    if (std::exchange(m_marginLoaded, true))
        return;
    TTab &t = *m_tabs.at(kMarginTab);
    try {
        t.q->LoadJsonResult(MainSession()->Call(QStringLiteral("VhcBmiDetails.shared_margin"),
                                                {m_from.toString(Qt::ISODate), m_to.toString(Qt::ISODate)}));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    updateButtons(kMarginTab);
}

// Opens what stands behind the current row, chosen by page and by the row's type fields. A row
// without a usable id or a known type opens nothing on the pages that test for it.
void Tfrm_vhc_bmi_details::btn_viewClick()
{
    const int tab = pgc_car->currentIndex();
    if (tab < 0 || tab > kMarginTab)
        return;
    TTab &t = *m_tabs.at(size_t(tab));
    TZRpcClientDBQuery *q = tab < kTreeTabs ? shownQuery(tab) : t.q.get();
    if (!q->Active() || q->IsEmpty())
        return;
    // Remembered so that the same row can get the focus back after the opened window closes.
    const int row = t.grid->FocusedRowIndex();
    const QString tipus = RowValue(*q, "tipus").toString();
    const QString order = RowValue(*q, "own_order_number").toString();
    // The meaning of the id depends on the row: a sales invoice, an internal voucher or, for type
    // M on page 1, a repair order.
    int invoice = RowValue(*q, "inv_id").toInt();
    auto openInvoice = [&] {
        if (invoice > 0)
            ShowSellInvoice(this, 0, invoice, QString(), false, true, false, false, false, false, 0, false,
                            false, QString());
    };
    auto openVoucher = [&] {
        if (invoice > 0)
            ShowInternalVoucher(this, 0, invoice, QString(), false, true, QString());
    };
    // Bank items are found by their guid and not by inv_id, and are opened read-only.
    auto openBank = [&] {
        TBankItemRequest request;
        request.owner = this;
        request.itemGuid = RowValue(*q, "guid").toString();
        request.readOnly = true;
        TFinanceServices::ShowBankItemEditor(request);
    };
    // The deal card is found by the order number alone, so callers must have a vehicle row.
    auto openDeal = [&] {
        TNcarDealCardRequest request;
        request.owner = this;
        request.ownOrderNumber = order;
        request.kind = QStringLiteral("new");
        TVehicleSalesServices::ShowNcarDealCard(request);
    };
    // Rows of the other income and the category lines carry order number "0": they
    // belong to no vehicle and open their document instead.
    const bool vehicle = !order.isEmpty() && order != QLatin1String("0");
    switch (tab) {
    // Both conditions are needed: the result has to be vehicle sales, and the row has to carry a
    // real order number.
    case 0:
        if (t.shown == EVhcBmiQuery::NewSales && vehicle)
            openDeal();
        else
            openInvoice();
        break;
    // Type B opens the bank item, M the repair order and S the vehicle card, or the invoice where
    // the order number is "0" or empty. Other types open nothing.
    case 1:
        if (tipus == QLatin1String("B"))
            openBank();
        else if (tipus == QLatin1String("M") && invoice > 0) {
            // A warranty repair order's parts: the row carries the repair order's id.
            TWorkformOpenRequest request;
            request.owner = this;
            request.workOrderId = invoice;
            TNeighbourServices::OpenWorkform(request);
        } else if (tipus == QLatin1String("S") && vehicle)
            OpenUsedVehicleCard(this, order);
        else if (tipus == QLatin1String("S"))
            openInvoice();
        break;
    // Everything that is not a bank item is treated as an invoice; openInvoice itself ignores an
    // id of 0.
    case 2:
        if (tipus == QLatin1String("B"))
            openBank();
        else
            openInvoice();
        break;
    // Unlike on page 2, only rows of type S have a document to open here.
    case 3:
        if (tipus == QLatin1String("S"))
            openInvoice();
        break;
    case 4: {
        const QString type = RowValue(*q, "type").toString();
        // The checkbox still describes the rows on screen, since toggling it closes them. Detailed
        // rows are documents: type "b" is a voucher, the rest are invoices. Otherwise a row is a
        // vehicle, and the first block of the selected line decides the card: 4 or more opens the
        // used vehicle card, 3 or less the deal card.
        if (chk_detailed->isChecked())
            type == QLatin1String("b") ? openVoucher() : openInvoice();
        else if (currentNode(4) >= 0 &&
                 VhcBmiTreeNodes(EVhcBmiTree::Stock).at(currentNode(4)).blocks.first() >= 4)
            OpenUsedVehicleCard(this, order);
        else
            openDeal();
        break;
    }
    // The margin page: its rows open as internal vouchers.
    default:
        openVoucher();
        break;
    }
    // The index is checked against the current row count, in case the grid has fewer rows than
    // before.
    if (row >= 0 && row < t.grid->RowCount())
        t.grid->SetFocusedRowIndex(row);
    t.grid->setFocus();
}

// Prints the grid as it stands, under the caption of the selected tree line, or under the window
// title when no line is selected. The margin page is left out, in step with updateButtons.
void Tfrm_vhc_bmi_details::btn_printClick()
{
    const int tab = pgc_car->currentIndex();
    if (tab < 0 || tab >= kTreeTabs)
        return;
    const TTab &t = *m_tabs.at(size_t(tab));
    const QTreeWidgetItem *item = t.tv_tree->currentItem();
    const QString title = item ? item->text(0) : windowTitle();
    const int row = t.grid->FocusedRowIndex();
    // Disabled for the duration of the call, so a second print cannot be started from the button
    // meanwhile.
    btn_print->setEnabled(false);
    ShowGridExportPrint(this, t.grid, title,
                        qiro::ShortDateText(m_from) + u'-' +
                            qiro::ShortDateText(m_to),
                        true, true, QString(), title);
    if (row >= 0 && row < t.grid->RowCount())
        t.grid->SetFocusedRowIndex(row);
    btn_print->setEnabled(true);
}

// Centres the window on the free area of its screen each time it is shown, then puts the focus in
// the tree, so that the first key press selects a line. The margin page has no tree and is passed
// over.
void Tfrm_vhc_bmi_details::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (pgc_car->currentIndex() < kTreeTabs)
        m_tabs[size_t(pgc_car->currentIndex())]->tv_tree->setFocus();
}

void ShowVhcBmiDetails(const TVhcBmiDetailsRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The details need this system parameter; while it reads 0 the user is told which one is
    // missing and no window opens.
    if (dm->GetSysParamInt(QStringLiteral("selected_brand_custype")) == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("selected_brand_custype"));
        return;
    }
    Tfrm_vhc_bmi_details form(request.owner ? request.owner : QApplication::activeWindow(), request.dateFrom,
                              request.dateTo);
    // The constructor has already given the combo its list, and the brand has to be chosen before
    // exec, because a search in the new sales tree refuses to run without one.
    form.dbc_brand->SetKeyValue(request.brandId);
    form.exec();
}

// Other modules open the window through this slot, without depending on the form's class.
void RegisterVhcBmiDetails()
{
    TStatisticsServices::ShowVhcBmiDetailsSlot() = &ShowVhcBmiDetails;
}
