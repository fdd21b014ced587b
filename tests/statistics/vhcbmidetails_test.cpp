// The vehicle statistics details: the trees' lines and what each asks the server for,
// and the window over the reference server: a line searched, the buyer and vehicle
// conditions of the new-vehicle sales, the other income's columns, the stock's detail
// switch, the shared parts margin, refusals, and the documents a row opens.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "finance/common/financeservices.h"
#include "statistics/bmi/vhcbmidetailsform.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/common/statisticsservices.h"
#include "statistics/core/vhcbmidetails.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QTreeWidget>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// The index of the node with the text id (and, for model lines, the code) under the parent.
int NodeOf(EVhcBmiTree tree, int textId, const char *model = nullptr, int parentTextId = 0)
{
    const QList<TVhcBmiNode> &nodes = VhcBmiTreeNodes(tree);
    for (int i = 0; i < nodes.size(); ++i) {
        const TVhcBmiNode &n = nodes.at(i);
        const bool under = parentTextId == 0 || (n.parent >= 0 && nodes.at(n.parent).textId == parentTextId);
        if (under && n.textId == textId && (!model || n.modelCode == QLatin1String(model)))
            return i;
    }
    return -1;
}

TEST(VhcBmiDetailsTrees, LinesCarryTheirBlocksAndConditions)
{
    const QList<TVhcBmiNode> &sales = VhcBmiTreeNodes(EVhcBmiTree::NewSales);
    int top = 0, models = 0;
    for (const TVhcBmiNode &n : sales) {
        top += n.parent < 0;
        models += !n.modelCode.isEmpty();
    }
    EXPECT_EQ(top, 9);
    EXPECT_EQ(models, 3 * 13 + 7);
    // "Other1" picks category 11 in every passenger group; employees only in theirs.
    for (int group : {1008435, 1008442, 1008444}) {
        const int at = NodeOf(EVhcBmiTree::NewSales, 0, "Other1", group);
        ASSERT_GE(at, 0) << group;
        EXPECT_EQ(sales.at(at).filter.categoryFrom, 11);
        EXPECT_EQ(sales.at(at).filter.categoryTo, 11);
        EXPECT_EQ(sales.at(at).filter.employee, group == 1008442 ? ETri::Yes : ETri::Not);
        EXPECT_EQ(sales.at(at).filter.fleet, group == 1008444 ? ETri::Yes : ETri::Not);
    }
    // The small commercial total takes employees in, its three categories leave them out.
    const TVhcBmiNode &small = sales.at(NodeOf(EVhcBmiTree::NewSales, 1008447));
    EXPECT_EQ(small.filter.employee, ETri::Any);
    EXPECT_EQ(sales.at(NodeOf(EVhcBmiTree::NewSales, 0, "Transit Connect")).filter.employee, ETri::Not);

    const struct
    {
        EVhcBmiTree tree;
        int textId;
        EVhcBmiQuery query;
        QList<int> blocks;
    } cases[] = {
        {EVhcBmiTree::NewSales, 1008740, EVhcBmiQuery::OtherIncome, {1, 2, 3}},
        {EVhcBmiTree::NewSales, 1008470, EVhcBmiQuery::OtherIncome, {4, 5, 6, 7, 8}},
        {EVhcBmiTree::NewSales, 1008469, EVhcBmiQuery::None, {}},
        {EVhcBmiTree::UsedSales, 1008707, EVhcBmiQuery::UsedSales, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {EVhcBmiTree::UsedSales, 1008706, EVhcBmiQuery::UsedSales, {8, 9, 10, 11, 12}},
        {EVhcBmiTree::NewCosts, 1008487, EVhcBmiQuery::NewCosts, {5}},
        {EVhcBmiTree::NewCosts, 1008496, EVhcBmiQuery::NewCosts, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {EVhcBmiTree::UsedCosts, 1008495, EVhcBmiQuery::UsedCosts, {4, 5, 6, 7, 8}},
        {EVhcBmiTree::Stock, 1008578, EVhcBmiQuery::Stock, {1, 2}},
        {EVhcBmiTree::Stock, 1008579, EVhcBmiQuery::None, {}},
    };
    for (const auto &c : cases) {
        const int at = NodeOf(c.tree, c.textId);
        ASSERT_GE(at, 0) << c.textId;
        const TVhcBmiNode &n = VhcBmiTreeNodes(c.tree).at(at);
        EXPECT_EQ(n.query, c.query) << c.textId;
        EXPECT_EQ(n.blocks, c.blocks) << c.textId;
        EXPECT_FALSE(VhcBmiIsParent(c.tree, at)) << c.textId;
    }
    EXPECT_TRUE(VhcBmiIsParent(EVhcBmiTree::Stock, NodeOf(EVhcBmiTree::Stock, 1008722)));
}

class VhcBmiDetailsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TDataSet *brands = base->GetSystemBrandsDS(0)->DataSet();
        ASSERT_TRUE(brands && !brands->IsEmpty());
        brands->First();
        brand = brands->FieldByName(QStringLiteral("brand_id"))->AsInteger();
        const QDate today = qiro::ClockNow().date();
        from = QDate(today.year(), today.month(), 1);
        to = QDate(today.year(), today.month(), today.daysInMonth());
        day = from.addDays(1).toString(Qt::ISODate);
        lastDay = to.toString(Qt::ISODate);
    }
    void TearDown() override
    {
        TFinanceServices::ShowBankItemEditorSlot() = nullptr;
        TVehicleSalesServices::ShowNcarDealCardSlot() = nullptr;
        ChooserSessionTest::TearDown();
    }

    std::unique_ptr<Tfrm_vhc_bmi_details> open()
    {
        auto w = std::make_unique<Tfrm_vhc_bmi_details>(nullptr, from, to);
        w->dbc_brand->SetKeyValue(brand);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Clicks the node's line in the tab's tree, its group opened first.
    static void pick(Tfrm_vhc_bmi_details &w, int tab, int node)
    {
        w.pgc_car->setCurrentIndex(tab);
        QTreeWidgetItem *item = w.NodeItem(tab, node);
        if (item->parent())
            item->parent()->setExpanded(true);
        QTreeWidget *tree = w.Tree(tab);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_EQ(tree->currentItem(), item);
    }

    void search(Tfrm_vhc_bmi_details &w, int tab, int node)
    {
        pick(w, tab, node);
        ASSERT_TRUE(w.SearchButton(tab)->isEnabled());
        QTest::mouseClick(w.SearchButton(tab), Qt::LeftButton);
    }

    // The column's texts (without digit grouping) on the rows this test seeded: their
    // buyers start with "Teszt", their voucher numbers with "TSZ/".
    static QStringList ours(TZcxGridDBTableView *tv, const QString &field)
    {
        QStringList out;
        TZcxGridDBColumn *name = tv->ColumnByFieldName(QStringLiteral("CUS_NAME"));
        TZcxGridDBColumn *voucher = tv->ColumnByFieldName(QStringLiteral("FILING_PREFIX"));
        TZcxGridDBColumn *c = tv->ColumnByFieldName(field);
        for (int row = 0; c && row < tv->RowCount(); ++row) {
            const bool mine =
                name ? tv->CellText(row, name->Index()).startsWith(QLatin1String("Teszt"))
                     : voucher && tv->CellText(row, voucher->Index()).startsWith(QLatin1String("TSZ/"));
            if (!mine)
                continue;
            QString text = tv->CellText(row, c->Index());
            text.removeIf([](QChar ch) { return ch.isSpace(); });
            out << text;
        }
        out.sort();
        return out;
    }

    void seedNewSale(int id, const char *order, int category, int fajta, int employee, int reseller,
                     int rowBrand, double netto, double full, const char *fleet = nullptr)
    {
        serverSql(
            QStringLiteral("insert into vhc_bmi_detail_row (id, family, own_order_number, perform_date, "
                           "cus_name, netto, netto_full, elabe, tamogatas, bmi_model_category, fajta, "
                           "employee, reseller, brand_id, fleet, inv_id) values (%1, 'new_sales', '%2', "
                           "'%3', 'Teszt %2', %4, %5, 1000, 0, %6, %7, %8, %9, %10, %11, %1)")
                .arg(id)
                .arg(QLatin1String(order), day)
                .arg(netto)
                .arg(full)
                .arg(category)
                .arg(fajta)
                .arg(employee)
                .arg(reseller)
                .arg(rowBrand)
                .arg(fleet ? QStringLiteral("'%1'").arg(QLatin1String(fleet)) : QStringLiteral("null")));
    }

    void seedRow(int id, const char *family, int block, const char *name, double netto, const QString &date,
                 const char *tipus = "S", const char *order = nullptr, int detailed = 0)
    {
        serverSql(QStringLiteral(
                      "insert into vhc_bmi_detail_row (id, family, block, own_order_number, perform_date, "
                      "cus_name, netto, elabe, margin, filing_prefix, inv_id, guid, tipus, detailed) "
                      "values (%1, '%2', %3, %4, '%5', 'Teszt %6', %7, 0, %7, 'TSZ/%1', %1, 'G%1', "
                      "'%8', %9)")
                      .arg(id)
                      .arg(QLatin1String(family))
                      .arg(block)
                      .arg(order ? QStringLiteral("'%1'").arg(QLatin1String(order)) : QStringLiteral("null"),
                           date, QLatin1String(name))
                      .arg(netto)
                      .arg(QLatin1String(tipus))
                      .arg(detailed));
    }

    int brand = 0;
    QDate from, to;
    QString day, lastDay;
};

TEST_F(VhcBmiDetailsTest, NewVehicleLinesFilterByBuyerCategoryBrandAndTheFullNetSwitch)
{
    seedNewSale(38901, "T-1", 11, 0, 1, 0, brand, 900, 1100);  // employee, Other1
    seedNewSale(38902, "T-2", 11, 0, 0, 0, brand, 1500, 1600); // showroom, Other1
    seedNewSale(38903, "T-3", 14, 1, 1, 0, brand, 2000, 2100); // employee, small commercial
    seedNewSale(38904, "T-4", 14, 1, 0, 0, brand, 3000, 3100);
    seedNewSale(38905, "T-5", 14, 1, 0, 0, brand, 0, 0);           // nothing invoiced: not listed
    seedNewSale(38906, "T-6", 2, 0, 0, 1, brand + 1000, 500, 700); // reseller, another brand
    seedNewSale(38907, "T-7", 11, 0, 0, 0, brand, 0, 800);         // only extras invoiced
    auto w = open();
    TZcxGridDBTableView *grid = w->Grid(0);
    const struct
    {
        int node;
        QStringList orders;
    } cases[] = {
        {NodeOf(EVhcBmiTree::NewSales, 0, "Other1", 1008442), {"T-1"}},
        {NodeOf(EVhcBmiTree::NewSales, 0, "Other1", 1008435), {"T-2", "T-7"}},
        {NodeOf(EVhcBmiTree::NewSales, 1008447), {"T-3", "T-4"}},
        {NodeOf(EVhcBmiTree::NewSales, 0, "Transit Connect"), {"T-4"}},
        {NodeOf(EVhcBmiTree::NewSales, 1008454), {"T-6"}},
    };
    for (const auto &c : cases) {
        search(*w, 0, c.node);
        EXPECT_EQ(ours(grid, QStringLiteral("OWN_ORDER_NUMBER")), c.orders) << c.node;
    }
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 0, "Transit Connect"));
    EXPECT_EQ(ours(grid, QStringLiteral("MARGIN")), QStringList{QStringLiteral("2100,00")});
    EXPECT_TRUE(w->btn_view->isEnabled());
    EXPECT_TRUE(w->btn_print->isEnabled());

    // The switch empties the list; off, only the vehicle's own items count.
    QTest::mouseClick(w->chk_full_vegszla_netto, Qt::LeftButton);
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(w->btn_view->isEnabled());
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 0, "Other1", 1008435));
    EXPECT_EQ(ours(grid, QStringLiteral("OWN_ORDER_NUMBER")), QStringList{QStringLiteral("T-2")});
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")), QStringList{QStringLiteral("1500,00")});

    // A row opens the deal card of its order.
    QString opened;
    TVehicleSalesServices::ShowNcarDealCardSlot() = [&](const TNcarDealCardRequest &r) {
        opened = r.ownOrderNumber;
    };
    QTest::mouseClick(w->btn_view, Qt::LeftButton);
    EXPECT_FALSE(opened.isEmpty());
}

TEST_F(VhcBmiDetailsTest, OtherIncomeHidesTheVehicleColumnsAndUnionsItsBlocks)
{
    seedRow(38911, "other_income", 1, "Garancia", 100, day);
    seedRow(38912, "other_income", 3, "Szolgáltatás", 200, lastDay);
    seedRow(38913, "other_income", 4, "Kedvezmény", 300, day);
    seedRow(38914, "other_income", 1, "Előtte", 400, from.addDays(-1).toString(Qt::ISODate));
    auto w = open();
    TZcxGridDBTableView *grid = w->Grid(0);
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008740));
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("200,00")}));
    EXPECT_FALSE(grid->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Visible());
    EXPECT_FALSE(grid->ColumnByFieldName(QStringLiteral("MODEL_DESC"))->Visible());
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008464));
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")), QStringList{QStringLiteral("300,00")});
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008457));
    EXPECT_TRUE(grid->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Visible());
    EXPECT_TRUE(grid->ColumnByFieldName(QStringLiteral("TAMOGATAS"))->Visible());
}

TEST_F(VhcBmiDetailsTest, GroupsSearchNothingAndNoBrandOrNoRowsAreSaid)
{
    auto w = open();
    pick(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008435));
    EXPECT_FALSE(w->SearchButton(0)->isEnabled());
    pick(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008598));
    EXPECT_FALSE(w->SearchButton(1)->isEnabled());

    w->dbc_brand->SetKeyValue(0);
    dialogs.clear();
    takeSent();
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008457));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem válasszon márkát!")});
    for (const auto &r : takeSent())
        EXPECT_NE(r.method, QStringLiteral("VhcBmiDetails.new_sales"));

    // Nothing in a line's blocks: said, and nothing to view or print.
    serverSql(QStringLiteral("delete from vhc_bmi_detail_row where family = 'used_costs' and block = 2"));
    dialogs.clear();
    search(*w, 3, NodeOf(EVhcBmiTree::UsedCosts, 1008711));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nem talált adatot")});
    EXPECT_EQ(w->Grid(3)->RowCount(), 0);
    EXPECT_FALSE(w->btn_view->isEnabled());
    EXPECT_FALSE(w->btn_print->isEnabled());
}

TEST_F(VhcBmiDetailsTest, UsedSalesRowsOpenTheirBankItemAndStockFollowsItsDetailSwitch)
{
    seedRow(38921, "used_sales", 8, "Bank", 42, day, "B", "0");
    seedRow(38922, "stock", 4, "Egy", 0, day, "s", "T-HGK", 0);
    seedRow(38923, "stock", 4, "Egy számla", 0, day, "s", "T-HGK", 1);
    seedRow(38924, "stock", 4, "Egy másik", 0, day, "b", "T-HGK", 1);
    auto w = open();
    search(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008595));
    ASSERT_EQ(ours(w->Grid(1), QStringLiteral("INV_VALUE")), QStringList{QStringLiteral("42,00")});
    QString guid;
    TFinanceServices::ShowBankItemEditorSlot() = [&](TBankItemRequest &r) {
        guid = r.itemGuid;
        return true;
    };
    TZcxGridDBTableView *grid = w->Grid(1);
    TZcxGridDBColumn *name = grid->ColumnByFieldName(QStringLiteral("CUS_NAME"));
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->CellText(row, name->Index()) == QLatin1String("Teszt Bank"))
            grid->SetFocusedRowIndex(row);
    QTest::mouseClick(w->btn_view, Qt::LeftButton);
    EXPECT_EQ(guid, QStringLiteral("G38921"));

    const int young = NodeOf(EVhcBmiTree::Stock, 1008723);
    search(*w, 4, young);
    EXPECT_EQ(ours(w->Grid(4), QStringLiteral("FILING_PREFIX")), QStringList{QStringLiteral("TSZ/38922")});
    // On its box: the switch is wider than its caption.
    QTest::mouseClick(w->chk_detailed, Qt::LeftButton, {}, QPoint(8, w->chk_detailed->height() / 2));
    EXPECT_EQ(w->Grid(4)->RowCount(), 0);
    search(*w, 4, young);
    EXPECT_EQ(ours(w->Grid(4), QStringLiteral("FILING_PREFIX")),
              (QStringList{QStringLiteral("TSZ/38923"), QStringLiteral("TSZ/38924")}));
}

TEST_F(VhcBmiDetailsTest, TheSharedMarginPageLoadsOnceWithARowPerShare)
{
    for (int i = 0; i < 2; ++i)
        serverSql(QStringLiteral("insert into vhc_bmi_detail_row (id, family, perform_date, cus_name, "
                                 "filing_prefix, inv_id, margin, margin_1) values (%1, 'margin', '%2', "
                                 "'Teszt Megosztás', 'BEL/1', 77, %3, %4)")
                      .arg(38931 + i)
                      .arg(day)
                      .arg(1000 * (i + 1))
                      .arg(20 * (i + 1)));
    auto w = open();
    takeSent();
    w->pgc_car->setCurrentIndex(Tfrm_vhc_bmi_details::kMarginTab);
    EXPECT_EQ(ours(w->Grid(Tfrm_vhc_bmi_details::kMarginTab), QStringLiteral("MARGIN_1")),
              (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
    EXPECT_TRUE(w->btn_view->isEnabled());
    EXPECT_FALSE(w->btn_print->isEnabled());
    w->pgc_car->setCurrentIndex(0);
    w->pgc_car->setCurrentIndex(Tfrm_vhc_bmi_details::kMarginTab);
    int calls = 0;
    for (const auto &r : takeSent())
        calls += r.method == QStringLiteral("VhcBmiDetails.shared_margin");
    EXPECT_EQ(calls, 1);
}

TEST_F(VhcBmiDetailsTest, TheSlotOpensTheWindowOnlyWithTheBrandCustomerTypeSetting)
{
    TVhcBmiDetailsRequest request;
    request.brandId = brand;
    request.dateFrom = from;
    request.dateTo = to;
    int seenBrand = -1;
    {
        OnModal<Tfrm_vhc_bmi_details> details([&](Tfrm_vhc_bmi_details *d) {
            seenBrand = d->dbc_brand->KeyValue().toInt();
            d->reject();
        });
        TStatisticsServices::ShowVhcBmiDetails(request);
    }
    EXPECT_EQ(seenBrand, brand);

    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'selected_brand_custype'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.clear();
    bool opened = false;
    {
        OnModal<Tfrm_vhc_bmi_details> details(
            [&](Tfrm_vhc_bmi_details *d) {
                opened = true;
                d->reject();
            },
            1000);
        TStatisticsServices::ShowVhcBmiDetails(request);
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace

namespace {

TEST_F(VhcBmiDetailsTest, CostLinesListTheValidInvoiceItemsOfTheCategoryAndCostCentre)
{
    serverSql(QStringLiteral("update costcover set zentho_code = 'UGKSZ' where costcover_id = 1"));
    serverSql(
        QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code, description) values "
                       "(38951, 'N', 'Reklam be', 'Reklám bejövő'), (38952, 'N', 'Oktatas be', 'Oktatás')"));
    serverSql(
        QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (38961, 38951), "
                       "(38962, 38952)"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (38971, 'Teszt Média Kft.')"));
    // A valid invoice, a cancelled one and one of the day before the interval.
    const QString before = from.addDays(-1).toString(Qt::ISODate);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                             "stornoflag) values (38981, 1, 38971, 'TSZ/R1', '%1', null), (38982, 1, 38971, "
                             "'TSZ/R2', '%1', 's'), (38983, 1, 38971, 'TSZ/R3', '%2', null)")
                  .arg(day, before));
    serverSql(
        QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, book_id, netto, costcover_id) "
                       "values (38991, 38981, 1, 38961, 15000, 1), (38992, 38981, 1, 38962, 7000, 1), "
                       "(38993, 38981, 1, 38961, 9000, 2), (38994, 38982, 1, 38961, 11000, 1), "
                       "(38995, 38983, 1, 38961, 13000, 1)"));
    auto w = open();
    search(*w, 2, NodeOf(EVhcBmiTree::NewCosts, 1008488));
    EXPECT_EQ(ours(w->Grid(2), QStringLiteral("NETTO")), QStringList{QStringLiteral("15000,00")});
    // The semi-fixed total joins training to advertising.
    search(*w, 2, NodeOf(EVhcBmiTree::NewCosts, 1008495));
    EXPECT_EQ(ours(w->Grid(2), QStringLiteral("NETTO")),
              (QStringList{QStringLiteral("15000,00"), QStringLiteral("7000,00")}));
    // A used-vehicle line reads the used department's categories only.
    dialogs.clear();
    search(*w, 3, NodeOf(EVhcBmiTree::UsedCosts, 1008488));
    EXPECT_TRUE(ours(w->Grid(3), QStringLiteral("NETTO")).isEmpty());
}

} // namespace

namespace {

TEST_F(VhcBmiDetailsTest, IncomePairsTakeTheOutgoingCodeAsRevenueAndTheIncomingAsPurchase)
{
    serverSql(QStringLiteral("update costcover set zentho_code = 'UGKSZ' where costcover_id = 1"));
    serverSql(QStringLiteral("update costcover set zentho_code = 'HGK' where costcover_id = 2"));
    serverSql(QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code) values "
                             "(38951, 'N', 'Extra garancia ki'), (38952, 'N', 'Extra garancia be'), "
                             "(38953, 'N', 'FC finansz be'), (38954, 'U', 'Egyeb be')"));
    serverSql(
        QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (38961, 38951), "
                       "(38962, 38952), (38963, 38953), (38964, 38954)"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (38971, 'Teszt Lízing Zrt.')"));
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date) "
                             "values (38981, 1, 38971, 'TSZ/P1', '%1')")
                  .arg(day));
    serverSql(
        QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, book_id, netto, costcover_id) "
                       "values (38991, 38981, 1, 38961, 20000, 1), (38992, 38981, 1, 38962, 5000, 1), "
                       "(38993, 38981, 1, 38963, 3000, 1), (38994, 38981, 1, 38964, 4000, 2)"));
    auto w = open();
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008461));
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("MARGIN")),
              (QStringList{QStringLiteral("-5000,00"), QStringLiteral("20000,00")}));
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("ELABE")),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("5000,00")}));
    // Elsewhere the incoming code adds to the margin.
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008465));
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("MARGIN")), QStringList{QStringLiteral("3000,00")});
    search(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008597));
    EXPECT_EQ(ours(w->Grid(1), QStringLiteral("MARGIN")), QStringList{QStringLiteral("4000,00")});
    EXPECT_EQ(ours(w->Grid(1), QStringLiteral("OWN_ORDER_NUMBER")), QStringList{QStringLiteral("0")});
}

} // namespace
