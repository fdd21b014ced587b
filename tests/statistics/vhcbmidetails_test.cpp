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
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QTreeWidget>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// The index of the node with the text id (and, for model lines, the code) under the parent.
int NodeOf(EVhcBmiTree tree, int textId, const char *model = nullptr, int parentTextId = 0)
{
    // Gives the first match in list order, or -1. Model lines are asked for with text id 0 and
    // their code; as the same code stands under several groups, the parent's text id then picks
    // the group.
    const QList<TVhcBmiNode> &nodes = VhcBmiTreeNodes(tree);
    for (int i = 0; i < nodes.size(); ++i) {
        const TVhcBmiNode &n = nodes.at(i);
        // A parent text id of 0 accepts any place in the tree. Top lines have a negative parent,
        // which must be ruled out before it is used as an index.
        const bool under = parentTextId == 0 || (n.parent >= 0 && nodes.at(n.parent).textId == parentTextId);
        if (under && n.textId == textId && (!model || n.modelCode == QLatin1String(model)))
            return i;
    }
    return -1;
}

// Checks the trees as plain data, without a window or server: how many lines there are, which
// buyer conditions they carry and which query and blocks each would send.
TEST(VhcBmiDetailsTrees, LinesCarryTheirBlocksAndConditions)
{
    const QList<TVhcBmiNode> &sales = VhcBmiTreeNodes(EVhcBmiTree::NewSales);
    int top = 0, models = 0;
    for (const TVhcBmiNode &n : sales) {
        // Adds one for a line without a parent, the comparison counting as 0 or 1.
        top += n.parent < 0;
        models += !n.modelCode.isEmpty();
    }
    EXPECT_EQ(top, 9);
    // Thirteen model lines in each of the three passenger groups and seven more elsewhere, 46 in
    // all.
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
    // Any and Not are different conditions: the total lists employees' purchases along with the
    // rest, so it can show more than its category lines put together.
    EXPECT_EQ(small.filter.employee, ETri::Any);
    EXPECT_EQ(sales.at(NodeOf(EVhcBmiTree::NewSales, 0, "Transit Connect")).filter.employee, ETri::Not);

    // The lines are looked up by text id alone, so each id here stands for its first line in that
    // tree. A line with query None and no blocks is there as well, to show that being unable to
    // search does not make a line a group.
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
        // None of the cases is a group, not even the two without a query.
        EXPECT_FALSE(VhcBmiIsParent(c.tree, at)) << c.textId;
    }
    EXPECT_TRUE(VhcBmiIsParent(EVhcBmiTree::Stock, NodeOf(EVhcBmiTree::Stock, 1008722)));
}

// Opens the details window over the reference server for the current month. The helpers seed rows
// with recognisable names, click a tree line and its search button, and read back just the seeded
// rows, so that data already on the server does not disturb the checks.
class VhcBmiDetailsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The first system brand is used for both the seeded orders and the window's brand field,
        // so the two agree whatever brands the server has.
        TDataSet *brands = base->GetSystemBrandsDS(0)->DataSet();
        ASSERT_TRUE(brands && !brands->IsEmpty());
        brands->First();
        brand = brands->FieldByName(QStringLiteral("brand_id"))->AsInteger();
        // The interval is the whole current month by the program's own clock. In February 2027
        // that gives from the 1st, day the 2nd, and to and lastDay the 28th.
        const QDate today = qiro::ClockNow().date();
        from = QDate(today.year(), today.month(), 1);
        to = QDate(today.year(), today.month(), today.daysInMonth());
        day = from.addDays(1).toString(Qt::ISODate);
        lastDay = to.toString(Qt::ISODate);
    }
    void TearDown() override
    {
        // The tests put lambdas in these slots that refer to their own local variables. The slots
        // outlive the test, so they are emptied before another one could call into variables that
        // are gone.
        TFinanceServices::ShowBankItemEditorSlot() = nullptr;
        TVehicleSalesServices::ShowNcarDealCardSlot() = nullptr;
        ChooserSessionTest::TearDown();
    }

    std::unique_ptr<Tfrm_vhc_bmi_details> open()
    {
        // The caller owns the window, which closes with the pointer. The brand is set before
        // showing, and the wait is needed because the tests send real mouse clicks to its widgets.
        auto w = std::make_unique<Tfrm_vhc_bmi_details>(nullptr, from, to);
        w->dbc_brand->SetKeyValue(brand);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Clicks the node's line in the tab's tree, its group opened first.
    static void pick(Tfrm_vhc_bmi_details &w, int tab, int node)
    {
        // The tab comes first: the click goes to a position inside the tree, which has to be the
        // visible page.
        w.pgc_car->setCurrentIndex(tab);
        QTreeWidgetItem *item = w.NodeItem(tab, node);
        // An item in a closed group has no rectangle to click on.
        if (item->parent())
            item->parent()->setExpanded(true);
        QTreeWidget *tree = w.Tree(tab);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        // An ASSERT leaves only the function it stands in, so after a failure here search() still
        // goes on to its own check of the button.
        ASSERT_EQ(tree->currentItem(), item);
    }

    void search(Tfrm_vhc_bmi_details &w, int tab, int node)
    {
        pick(w, tab, node);
        // Group lines leave the button disabled, so tests that click on groups use pick() and not
        // this.
        ASSERT_TRUE(w.SearchButton(tab)->isEnabled());
        QTest::mouseClick(w.SearchButton(tab), Qt::LeftButton);
    }

    // The column's texts (without digit grouping) on the rows this test seeded: their
    // buyers start with "Teszt", their voucher numbers with "TSZ/".
    static QStringList ours(TZcxGridDBTableView *tv, const QString &field)
    {
        // A grid with a buyer column is filtered by buyer alone; the voucher number is used only
        // when there is no such column. If the asked field is not in the grid the result is empty,
        // which fails a comparison with expected rows.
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
            // Removes any kind of space, including a no-break one, so a grouped "2 100,00"
            // compares as "2100,00".
            text.removeIf([](QChar ch) { return ch.isSpace(); });
            out << text;
        }
        // Sorted as text, not as numbers: "15000,00" comes before "7000,00", and "-8,00" before
        // "0,00". Expected lists must be written in that order.
        out.sort();
        return out;
    }

    // A new-vehicle deal with a final invoice of the day: the vehicle's item (net) and
    // an extra (full minus net), bought for 1000; the buyer an employee or a reseller.
    void seedNewSale(int id, const char *order, int category, int fajta, int employee, int reseller,
                     int rowBrand, double netto, double full, const char *fleet = nullptr)
    {
        // One id serves the buyer, order, sales invoice and vehicle item; id + 50 serves the
        // purchase invoice and the extra, and id + 60 the purchase item. Ids ten apart would
        // collide: the purchase item of 38901 and the extra of 38911 would both be 38961.
        const QString o = QLatin1String(order);
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Teszt %2')").arg(id).arg(o));
        // With both flags zero the buyer gets no type link and counts as a showroom buyer. If both
        // were set, the employee type would win.
        if (employee || reseller)
            serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values "
                                     "(%1, %1, %2)")
                          .arg(id)
                          .arg(employee ? kEmployeeType : kResellerType));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, "
                                 "brand_id, customer_id, model_id, bmi_model_category, fajta, fleet, "
                                 "customer_status) values (%1, '%2', 'new', %3, %1, 1, %4, %5, %6, 3)")
                      .arg(id)
                      .arg(o)
                      .arg(rowBrand)
                      .arg(category)
                      .arg(fajta)
                      .arg(fleet ? QStringLiteral("'%1'").arg(QLatin1String(fleet)) : QStringLiteral("null")));
        // The sales invoice, type 8, carries the order number itself. The purchase invoice, type
        // 5, has none and is tied to the order through its item alone.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                 "order_no) values (%1, 8, %1, 'TSZ/%1', '%2', '%3'), (%4, 5, %1, 'TSZ/B%1', "
                                 "'%2', null)")
                      .arg(id)
                      .arg(day, o)
                      .arg(id + 50));
        // For T-2, with 1500 and 1600, this writes a vehicle item of 1500, an extra of 100 and a
        // purchase of 1000. The vehicle item is told from the extra by its temptype_id, 9 against
        // 1.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) "
                                 "values (%1, %1, 9, '%2', null, %3), (%4, %1, 1, '%2', null, %5), "
                                 "(%6, %4, 1, '%2', 30001, 1000)")
                      .arg(id)
                      .arg(o)
                      .arg(netto)
                      .arg(id + 50)
                      .arg(full - netto)
                      .arg(id + 60));
    }

    // A statistics category of the type letter with its own booking code (id + 10).
    void seedCategory(int id, const char *typ, const char *code)
    {
        // Category 38911 thus gets booking code 38921, which is the number to pass to seedItem as
        // bookId; the category's own id would not link to it.
        serverSql(QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code) values "
                                 "(%1, '%2', '%3')")
                      .arg(id)
                      .arg(QLatin1String(typ), QLatin1String(code)));
        serverSql(QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (%1, %2)")
                      .arg(id + 10)
                      .arg(id));
    }

    // An invoice of the date with one item under the booking code and cost centre.
    void seedItem(int id, int bookId, int costCentre, double netto, const QString &date, int type = 1)
    {
        // The id names the customer, the invoice and the item alike, so it must be new in all
        // three tables. The customer's name begins with "Teszt", which is how ours() finds the
        // row.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Teszt %1')").arg(id));
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date) "
                                 "values (%1, %2, %1, 'TSZ/%1', '%3')")
                      .arg(id)
                      .arg(type)
                      .arg(date));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, book_id, netto, "
                                 "costcover_id) values (%1, %1, 1, %2, %3, %4)")
                      .arg(id)
                      .arg(bookId)
                      .arg(netto)
                      .arg(costCentre));
    }

    // The values of the column on the rows whose order number starts with "T-".
    static QStringList ofOurOrders(TZcxGridDBTableView *tv, const QString &field)
    {
        // For grids where the order number tells the seeded rows best. Orders must start with
        // "T-", and either column being absent gives an empty list.
        QStringList out;
        TZcxGridDBColumn *order = tv->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"));
        TZcxGridDBColumn *c = tv->ColumnByFieldName(field);
        for (int row = 0; order && c && row < tv->RowCount(); ++row)
            if (tv->CellText(row, order->Index()).startsWith(QLatin1String("T-")))
                out << tv->CellText(row, c->Index()).removeIf([](QChar ch) { return ch.isSpace(); });
        out.sort();
        return out;
    }

    // Row ids that seedCustomerTypesAndCentres writes. Sales to employees or resellers and items
    // under these centres refer to them, so the tests seed these rows first.
    static constexpr int kEmployeeType = 38941, kResellerType = 38942, kNewCentre = 38943, kUsedCentre = 38944;

    void seedCustomerTypesAndCentres()
    {
        serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, dealer_flag) "
                                 "values (%1, 'TALK', 'Teszt alkalmazott', 90, null), (%2, 'TVI', "
                                 "'Teszt viszonteladó', 55, 'A')")
                      .arg(kEmployeeType)
                      .arg(kResellerType));
        // The zentho_code is what sets the two departments apart: UGKSZ for new vehicles and HGK
        // for used ones. Later tests give the same codes to centres the server already has.
        serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, agazat_id, "
                                 "zentho_code) values (%1, 'TUGK', 'Teszt új', 4, 'UGKSZ'), (%2, 'THGK', "
                                 "'Teszt használt', 5, 'HGK')")
                      .arg(kNewCentre)
                      .arg(kUsedCentre));
    }

    int brand = 0;
    QDate from, to;
    QString day, lastDay;
};

// Seeds seven deals that each differ in one condition, then searches five lines and expects
// exactly the deals that meet each line's conditions.
TEST_F(VhcBmiDetailsTest, NewVehicleLinesFilterByBuyerCategoryBrandAndTheFullNetSwitch)
{
    // Must come before the sales, whose buyers are linked to these customer types.
    seedCustomerTypesAndCentres();
    seedNewSale(38901, "T-1", 11, 0, 1, 0, brand, 900, 1100);  // employee, Other1
    seedNewSale(38902, "T-2", 11, 0, 0, 0, brand, 1500, 1600); // showroom, Other1
    seedNewSale(38903, "T-3", 14, 1, 1, 0, brand, 2000, 2100); // employee, small commercial
    seedNewSale(38904, "T-4", 14, 1, 0, 0, brand, 3000, 3100);
    seedNewSale(38905, "T-5", 14, 1, 0, 0, brand, 0, 0);           // nothing invoiced: not listed
    seedNewSale(38906, "T-6", 2, 0, 0, 1, brand + 1000, 500, 700); // reseller, another brand
    seedNewSale(38907, "T-7", 11, 0, 0, 0, brand, 0, 800);         // only extras invoiced
    // The manufacturer's support of T-4, booked on an invoice of its own.
    seedCategory(38908, "N", "Gyartoi tamogatas");
    // Booking code 38918 belongs to category 38908 seeded above. seedItem writes no order number,
    // so the update below ties the amount to T-4.
    seedItem(38909, 38918, kNewCentre, 250, day);
    serverSql(QStringLiteral("update inv_item set order_no = 'T-4' where invitem_id = 38909"));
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
    // T-1 and T-2 differ only in the buyer being an employee, and land in different groups. T-3 is
    // in the total but not in the category line, which leaves employees out. T-6 shows up in its
    // line although its brand is not the chosen one, and T-5 in none of these.
    for (const auto &c : cases) {
        search(*w, 0, c.node);
        EXPECT_EQ(ours(grid, QStringLiteral("OWN_ORDER_NUMBER")), c.orders) << c.node;
    }
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 0, "Transit Connect"));
    // 3100 invoiced in full less 1000 for the purchase gives 2100. The support of 250 has its own
    // column and is not part of the margin.
    EXPECT_EQ(ours(grid, QStringLiteral("MARGIN")), QStringList{QStringLiteral("2100,00")});
    EXPECT_EQ(ours(grid, QStringLiteral("TAMOGATAS")), QStringList{QStringLiteral("250,00")});
    EXPECT_TRUE(w->btn_view->isEnabled());
    EXPECT_TRUE(w->btn_print->isEnabled());

    // The switch empties the list; off, only the vehicle's own items count.
    QTest::mouseClick(w->chk_full_vegszla_netto, Qt::LeftButton);
    // Rows found under the old setting must not stay beside the new one, so the list is emptied
    // and has to be searched again.
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(w->btn_view->isEnabled());
    // T-7 had nothing but extras, so it drops out now, and T-2 shows its vehicle item of 1500 in
    // place of the full 1600.
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 0, "Other1", 1008435));
    EXPECT_EQ(ours(grid, QStringLiteral("OWN_ORDER_NUMBER")), QStringList{QStringLiteral("T-2")});
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")), QStringList{QStringLiteral("1500,00")});

    // A row opens the deal card of its order.
    QString opened;
    // Takes the place of the deal card window and notes which order was asked for; TearDown
    // empties the slot again.
    TVehicleSalesServices::ShowNcarDealCardSlot() = [&](const TNcarDealCardRequest &r) {
        opened = r.ownOrderNumber;
    };
    QTest::mouseClick(w->btn_view, Qt::LeftButton);
    // Any order number will do, as the test does not choose the focused row itself.
    EXPECT_FALSE(opened.isEmpty());
}

// Brings together income from several blocks, booked items and subcontracted work, and gives each
// seeded row its own amount so that the result tells which ones were listed.
TEST_F(VhcBmiDetailsTest, OtherIncomeHidesTheVehicleColumnsAndUnionsItsBlocks)
{
    seedCustomerTypesAndCentres();
    seedCategory(38911, "N", "Extra garancia ki");
    seedCategory(38912, "N", "Egyeb szolgaltatas ki");
    seedCategory(38913, "N", "Egyeb kedvezmeny ki");
    seedItem(38911, 38921, kNewCentre, 100, day);
    // Dated on the interval's last day, to show that the closing day counts.
    seedItem(38912, 38922, kNewCentre, 200, lastDay);
    seedItem(38913, 38923, kNewCentre, 300, day);
    seedItem(38914, 38921, kNewCentre, 400, from.addDays(-1).toString(Qt::ISODate)); // before the interval
    seedItem(38915, 38921, kUsedCentre, 500, day);                                  // another department
    // Subcontracted work on a repair order of the new-vehicle department: invoiced, and on
    // an internal voucher while the work is split to nobody.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, ugk_prefix) values (38931, 'TUGK', 'I')"));
    // The repair order has the prefix TUGK seeded just above with its ugk_prefix mark; the invoice
    // and the internal voucher below both hang on this order.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial) values "
                             "(38932, 'TUGK', 2026, 1)"));
    // Booking code 0 belongs to no seeded category, so this item can be listed only through its
    // repair order, set by the two updates that follow.
    seedItem(38916, 0, kNewCentre, 250, day, 2);
    serverSql(QStringLiteral("update invoice set wkf_id = 38932 where inv_id = 38916"));
    serverSql(QStringLiteral("update inv_item set booked = 4 where invitem_id = 38916"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, internal_voucher_type_id, cus_id, wkf_id) values "
                             "(38933, 'TBEL', 2026, 7, '%1', 2, 38911, 38932)")
                  .arg(day));
    // The two amounts differ so that the result shows which is listed: 350 appears below, not 100.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, value, inv_netto) values "
                             "(38934, 38933, 100, 350)"));
    // The chain from repair order to job, work item and split. The split is written without an
    // invitem_id, which is the state of not yet being invoiced.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, wptype_id) values (38935, 38932, 3)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id) values (38936, 38935, 4)"));
    serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, value, witem_id) values "
                             "(38937, 38911, 350, 38936)"));
    auto w = open();
    TZcxGridDBTableView *grid = w->Grid(0);
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008740));
    // Left out are the 300 of the discount line, the 400 from the day before the interval and the
    // 500 under the used department's centre.
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("200,00"), QStringLiteral("250,00"),
                           QStringLiteral("350,00")}));
    // These rows have no vehicle order behind them, so the vehicle columns are hidden and not
    // shown blank.
    EXPECT_FALSE(grid->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Visible());
    EXPECT_FALSE(grid->ColumnByFieldName(QStringLiteral("MODEL_DESC"))->Visible());
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008464));
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")), QStringList{QStringLiteral("300,00")});

    // Once the split is invoiced the voucher's work is no longer the department's.
    serverSql(QStringLiteral("update external_divide set invitem_id = 38916 where ext_div_id = 38937"));
    // The split now points to an invoice item, so the voucher's 350 goes while the invoiced 250
    // stays; otherwise the same work would be counted twice.
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008740));
    EXPECT_EQ(ours(grid, QStringLiteral("NETTO")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("200,00"), QStringLiteral("250,00")}));
    // A vehicle line brings the columns back, so the hiding lasts only as long as a line of the
    // other kind is shown.
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008457));
    EXPECT_TRUE(grid->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Visible());
    EXPECT_TRUE(grid->ColumnByFieldName(QStringLiteral("TAMOGATAS"))->Visible());
}

// Covers the three ways a search gives no rows: a group line that cannot be searched, no brand
// chosen, and a line whose blocks hold nothing.
TEST_F(VhcBmiDetailsTest, GroupsSearchNothingAndNoBrandOrNoRowsAreSaid)
{
    auto w = open();
    pick(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008435));
    EXPECT_FALSE(w->SearchButton(0)->isEnabled());
    pick(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008598));
    EXPECT_FALSE(w->SearchButton(1)->isEnabled());

    w->dbc_brand->SetKeyValue(0);
    dialogs.clear();
    // Called and its result dropped, so that the check below sees only the requests made after
    // this point.
    takeSent();
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008457));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem válasszon márkát!")});
    // The message alone would not show that the search stopped: the request itself must not have
    // been sent.
    for (const auto &r : takeSent())
        EXPECT_NE(r.method, QStringLiteral("VhcBmiDetails.new_sales"));

    // Nothing in a line's blocks: said, and nothing to view or print.
    serverSql(QStringLiteral("delete from car_bmi_book_category where typ = 'U' and code = 'Kozvet jut be'"));
    dialogs.clear();
    // With the line's category deleted the server has nothing to return whatever invoices it
    // holds, so the empty result does not depend on the server's other data.
    search(*w, 3, NodeOf(EVhcBmiTree::UsedCosts, 1008711));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nem talált adatot")});
    EXPECT_EQ(w->Grid(3)->RowCount(), 0);
    EXPECT_FALSE(w->btn_view->isEnabled());
    EXPECT_FALSE(w->btn_print->isEnabled());
}

// One line lists both bank items and parts issued from the store. The test checks how each shows
// its amounts, and that the view button opens the document belonging to the focused row.
TEST_F(VhcBmiDetailsTest, UsedSalesRowsOpenTheirBankItemAndRepairOrder)
{
    seedCustomerTypesAndCentres();
    // The bank items below are booked under 38921, the code this category gets.
    seedCategory(38911, "U", "Garancia ki");
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (38912, 'Teszt Bank')"));
    // Money in counts positive, out negative; another department's item is not listed.
    serverSql(QStringLiteral("insert into bank_document_item (id, guid, customer_id, document_number, "
                             "document_date, item_amount, in_out, jogc_id, costcover_id) values "
                             "(38913, 'G38913', 38912, 'TSZ/B1', '%1', 42, 2, 38921, %2), "
                             "(38914, 'G38914', 38912, 'TSZ/B2', '%1', 8, 1, 38921, %2), "
                             "(38915, 'G38915', 38912, 'TSZ/B3', '%1', 99, 2, 38921, %3)")
                  .arg(day)
                  .arg(kUsedCentre)
                  .arg(kNewCentre));
    // Parts issued from the store to a warranty repair order.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, wptype_id) values (38916, 'TGAR', 3)"));
    // The bank customer is also the payer here, so the row from the store carries the same "Teszt
    // Bank" name as the two bank rows.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, payer) values "
                             "(38917, 'TGAR', 2026, 5, 38912)"));
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "voucher_date, prefix_id, wkf_id) values (38918, 'TGAR', 2026, 9, '%1', 38916, 38917)")
                  .arg(day));
    // Two pieces at 1500 make the 3000 expected in the ELABE column.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                             "certified_purchprice, movetype_id, from_storetype_id, to_storetype_id) values "
                             "(38919, 38918, 1, 2, 1500, 16, 1, 9)"));
    auto w = open();
    search(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008595));
    TZcxGridDBTableView *grid = w->Grid(1);
    // The three rows are the bank payment out as -8, the store's row with no invoice value as 0,
    // and the payment in as 42. The 99 booked under the new vehicles' centre is absent.
    EXPECT_EQ(ours(grid, QStringLiteral("INV_VALUE")),
              (QStringList{QStringLiteral("-8,00"), QStringLiteral("0,00"), QStringLiteral("42,00")}));
    EXPECT_EQ(ours(grid, QStringLiteral("ELABE")),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("3000,00")}));
    QString guid;
    // Stands in for the bank item editor and keeps the guid it was asked to open.
    TFinanceServices::ShowBankItemEditorSlot() = [&](TBankItemRequest &r) {
        guid = r.itemGuid;
        return true;
    };
    QList<int> repairOrders;
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&repairOrders](TWorkformOpenRequest &r) {
        repairOrders << r.workOrderId;
        return false;
    });
    TZcxGridDBColumn *value = grid->ColumnByFieldName(QStringLiteral("INV_VALUE"));
    TZcxGridDBColumn *name = grid->ColumnByFieldName(QStringLiteral("CUS_NAME"));
    // Finds the row by customer and shown value, which is enough because the three values differ.
    // Should nothing match, the focus stays where it was and the checks after it fail.
    const auto viewRow = [&](const QString &shown) {
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->CellText(row, name->Index()) == QLatin1String("Teszt Bank") &&
                grid->CellText(row, value->Index()).remove(QLatin1Char(' ')) == shown)
                grid->SetFocusedRowIndex(row);
        QTest::mouseClick(w->btn_view, Qt::LeftButton);
    };
    viewRow(QStringLiteral("42,00"));
    EXPECT_EQ(guid, QStringLiteral("G38913"));
    // A bank row must open the bank item and nothing else.
    EXPECT_TRUE(repairOrders.isEmpty());
    // The store's row is the one with an invoice value of zero. The list then holds exactly one
    // repair order, so the earlier click added none.
    viewRow(QStringLiteral("0,00"));
    EXPECT_EQ(repairOrders, QList<int>{38917});
}

// The four cars differ in the type of their buyer and in one cancelled invoice, so each line's
// result shows which buyers it takes.
TEST_F(VhcBmiDetailsTest, UsedVehicleSalesListTheBlocksInvoicesByBuyerAndPurchase)
{
    seedCustomerTypesAndCentres();
    serverSql(QStringLiteral("insert into custype (custype_id, custype_code, description) values "
                             "(38945, 5, 'Teszt viszonteladó'), (38946, 100, 'Teszt bontó')"));
    // Three sold used cars: to a private buyer, to a reseller (code 5), to a breaker (code
    // 100); a cancelled invoice lists nothing.
    const struct
    {
        int id;
        const char *order;
        int buyerType;
        const char *stornoflag;
    } sold[] = {{38911, "T-H1", 0, nullptr}, {38912, "T-H2", 38945, nullptr}, {38913, "T-H3", 38946, nullptr},
                {38914, "T-H4", 0, "s"}};
    for (const auto &c : sold) {
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Teszt %2')")
                      .arg(c.id)
                      .arg(QLatin1String(c.order)));
        // Type 0 stands for a private buyer, who gets no type link at all.
        if (c.buyerType)
            serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values "
                                     "(%1, %1, %2)")
                          .arg(c.id)
                          .arg(c.buyerType));
        // The order below refers to the car by both its id and its guid, so the two have to agree.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, fajta, stock_type) values (%1, 'TC%1', '0', 0)")
                      .arg(c.id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, "
                                 "customer_id, car_id, car_guid, purchase_type, customer_status) values (%1, "
                                 "'%2', 'used', %1, %1, 'TC%1', 2, 3)")
                      .arg(c.id)
                      .arg(QLatin1String(c.order)));
        // The sale is an invoice of type 9 with the order number on it. The purchase invoice, id +
        // 50, states a value of 1000, while its item below is booked at 1200; the margin check
        // shows which of the two counts.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                 "order_no, inv_value, stornoflag) values (%1, 9, %1, 'TSZ/%1', '%2', '%3', 3000, "
                                 "%4), (%5, 5, %1, 'TSZ/B%1', '%2', null, 1000, null)")
                      .arg(c.id)
                      .arg(day, QLatin1String(c.order),
                           c.stornoflag ? QStringLiteral("'%1'").arg(QLatin1String(c.stornoflag))
                                        : QStringLiteral("null"))
                      .arg(c.id + 50));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) "
                                 "values (%1, %2, 1, '%3', 30003, 1200)")
                      .arg(c.id + 50)
                      .arg(c.id + 50)
                      .arg(QLatin1String(c.order)));
    }
    auto w = open();
    TZcxGridDBTableView *grid = w->Grid(1);
    const struct
    {
        int node;
        QStringList orders;
    } cases[] = {{NodeOf(EVhcBmiTree::UsedSales, 1008584), {"T-H1"}},
                 {NodeOf(EVhcBmiTree::UsedSales, 1008591), {"T-H2"}},
                 {NodeOf(EVhcBmiTree::UsedSales, 1008593), {"T-H3"}},
                 {NodeOf(EVhcBmiTree::UsedSales, 1008594), {"T-H2", "T-H3"}}};
    // The last line joins resellers and breakers, so it repeats the two orders listed singly
    // before it. T-H4 is expected nowhere.
    for (const auto &c : cases) {
        search(*w, 1, c.node);
        EXPECT_EQ(ofOurOrders(grid, QStringLiteral("OWN_ORDER_NUMBER")), c.orders) << c.node;
    }
    search(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008584));
    // 3000 less the 1200 of the purchase item gives 1800; the purchase invoice's own value of 1000
    // would have given 2000.
    EXPECT_EQ(ofOurOrders(grid, QStringLiteral("MARGIN")), QStringList{QStringLiteral("1800,00")});
}

// Seeds used and new cars that differ in age, sale and hand-over, then checks which of them count
// as stock or as gone by the to-date, and how the detail switch breaks up a car's cost.
TEST_F(VhcBmiDetailsTest, StockListsWhatIsOnHandAtTheToDateByAgeAndDetailSwitch)
{
    // Hides the fixture's date of the same name, which is why the date is written as this->to
    // below.
    const QString to = this->to.toString(Qt::ISODate);
    // Used cars bought a day after the from-date (young) and 100 days before the to-date
    // (old); one sold before the to-date is no stock.
    const struct
    {
        int id;
        const char *order;
        QString bought;
        bool sold;
    } cars[] = {{38911, "T-HY", day, false},
                {38912, "T-HO", this->to.addDays(-100).toString(Qt::ISODate), false},
                {38913, "T-HS", day, true}};
    // A car takes its id for the order and the first purchase, id + 50 for the second and id + 60
    // for the sale.
    for (const auto &c : cars) {
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, "
                                 "purchase_date, customer_status) values (%1, '%2', 'used', '%3', 1)")
                      .arg(c.id)
                      .arg(QLatin1String(c.order), c.bought));
        // Two purchase documents each.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date) values "
                                 "(%1, 5, 'TSZ/%1', '%2'), (%3, 5, 'TSZ/%3', '%2')")
                      .arg(c.id)
                      .arg(c.bought)
                      .arg(c.id + 50));
        // 700 and 300 on separate documents, which the plain list adds up to 1000 and the detailed
        // list shows as two rows.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) "
                                 "values (%1, %1, 1, '%2', 30003, 700), (%3, %3, 1, '%2', 30003, 300)")
                      .arg(c.id)
                      .arg(QLatin1String(c.order))
                      .arg(c.id + 50));
        // The sale is dated on the to-date itself, so the check also shows that this day already
        // takes the car off stock.
        if (c.sold)
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date, "
                                     "order_no) values (%1, 9, 'TSZ/S%1', '%2', '%3')")
                          .arg(c.id + 60)
                          .arg(to, QLatin1String(c.order)));
    }
    // A new car on stock and one finally invoiced by the to-date.
    for (int id : {38921, 38922}) {
        const QString order = id == 38921 ? QStringLiteral("T-UJ1") : QStringLiteral("T-UJ2");
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, "
                                 "fajta, customer_status) values (%1, '%2', 'new', 0, 1)")
                      .arg(id)
                      .arg(order));
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date) values "
                                 "(%1, 5, 'TSZ/%1', '%2')")
                      .arg(id)
                      .arg(day));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) "
                                 "values (%1, %1, 1, '%2', 30001, 5000)")
                      .arg(id)
                      .arg(order));
    }
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date, order_no) "
                             "values (38923, 8, 'TSZ/V38923', '%1', 'T-UJ2')")
                  .arg(to));
    // A commercial vehicle handed to another dealer on an internal voucher of the interval,
    // and one whose salesman is a salesman (customer type code 9).
    serverSql(QStringLiteral("insert into custype (custype_id, custype_code, description) values (38931, 9, "
                             "'Teszt üzletkötő')"));
    // Linked through cus_link_id, and not cus_id as the buyers are; 38933 is the number T-UJ4
    // names as its salesman below.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                             "(38932, 38933, 38931)"));
    // T-UJ3 and T-UJ4 are alike but for the salesman: 0 for the first and the one of type code 9
    // for the second.
    for (int id : {38924, 38925}) {
        const QString order = id == 38924 ? QStringLiteral("T-UJ3") : QStringLiteral("T-UJ4");
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, "
                                 "fajta, customer_status, transfered_to_other_dealer, salesman_usr_id) values "
                                 "(%1, '%2', 'new', 1, 1, '1', %3)")
                      .arg(id)
                      .arg(order)
                      .arg(id == 38924 ? 0 : 38933));
        // Dated inside the interval, which is what lets the hand-over count as a departure in it.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, voucher_date, internal_voucher_type_id) values (%1, 'TSZ', 2026, "
                                 "%1, '%2', 8)")
                      .arg(id)
                      .arg(day));
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, order_no, value) values "
                                 "(%1, %1, '%2', 4000)")
                      .arg(id)
                      .arg(order));
    }
    auto w = open();
    TZcxGridDBTableView *grid = w->Grid(4);
    const struct
    {
        int node;
        QStringList orders;
    } cases[] = {{NodeOf(EVhcBmiTree::Stock, 1008723), {"T-HY"}},
                 {NodeOf(EVhcBmiTree::Stock, 1008726), {"T-HO"}},
                 {NodeOf(EVhcBmiTree::Stock, 1008727), {"T-HO", "T-HY"}},
                 {NodeOf(EVhcBmiTree::Stock, 1008499), {"T-UJ1"}},
                 {NodeOf(EVhcBmiTree::Stock, 1008580), {"T-UJ2", "T-UJ3"}}};
    // The third line joins both ages, and T-HS is in none of them. The last one lists the invoiced
    // T-UJ2 and the handed-over T-UJ3, but not T-UJ4, because of its salesman.
    for (const auto &c : cases) {
        search(*w, 4, c.node);
        EXPECT_EQ(ofOurOrders(grid, QStringLiteral("OWN_ORDER_NUMBER")), c.orders) << c.node;
    }
    search(*w, 4, NodeOf(EVhcBmiTree::Stock, 1008723));
    EXPECT_EQ(ofOurOrders(grid, QStringLiteral("ELABE")), QStringList{QStringLiteral("1000,00")});
    // On its box: the switch is wider than its caption.
    QTest::mouseClick(w->chk_detailed, Qt::LeftButton, {}, QPoint(8, w->chk_detailed->height() / 2));
    // As with the other switch, the change empties the list until the next search.
    EXPECT_EQ(grid->RowCount(), 0);
    search(*w, 4, NodeOf(EVhcBmiTree::Stock, 1008723));
    // Now there is a row for each purchase document: 38911 and, fifty higher, 38961.
    EXPECT_EQ(ofOurOrders(grid, QStringLiteral("FILING_PREFIX")),
              (QStringList{QStringLiteral("TSZ/38911"), QStringLiteral("TSZ/38961")}));
}

// This page has no tree line to search: it fills on being opened. The test checks the sums by
// share and that coming back to the page does not ask the server again.
TEST_F(VhcBmiDetailsTest, TheSharedMarginPageLoadsOnceWithARowPerShare)
{
    seedCustomerTypesAndCentres();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (38911, 'Teszt Megosztás')"));
    // The voucher names no customer itself, so the row's "Teszt" name, by which ours() finds it,
    // is reached through the car's payer.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, payer) values (38912, 'TC38912', 38911)"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, internal_voucher_type_id, car_id) values (38913, "
                             "'TBEL', 2026, 1, '%1', 2, 38912)")
                  .arg(day));
    // Two shares on one voucher; an item for another department and one without an
    // article are no shared margin.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, art_id, value, inv_netto, "
                             "costcover_id, margin_1, agazat_2) values (38914, 38913, 1, 1000, 3000, %1, 20, 1), "
                             "(38915, 38913, 1, 500, 1500, %1, 20, 1), (38916, 38913, 1, 1000, 2000, %1, 40, 1), "
                             "(38917, 38913, 1, 1000, 2000, %1, 40, 2), (38918, 38913, null, 1000, 2000, %1, 40, 1)")
                  .arg(kNewCentre));
    auto w = open();
    // Drops the requests made while the window opened, so that the count at the end covers the
    // page changes alone.
    takeSent();
    w->pgc_car->setCurrentIndex(Tfrm_vhc_bmi_details::kMarginTab);
    TZcxGridDBTableView *grid = w->Grid(Tfrm_vhc_bmi_details::kMarginTab);
    // Items of one voucher with the same share are joined in a row: the two at 20 make one, and
    // the one at 40 another.
    EXPECT_EQ(ours(grid, QStringLiteral("MARGIN_1")), (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
    // At 20 percent, (3000 - 1000) and (1500 - 500) give 400 + 200 = 600; at 40 percent, (2000 -
    // 1000) gives 400. Each column is sorted by itself, so the positions do not pair up: the 600
    // belongs to 20.
    EXPECT_EQ(ours(grid, QStringLiteral("MARGIN")),
              (QStringList{QStringLiteral("400,00"), QStringLiteral("600,00")}));
    EXPECT_TRUE(w->btn_view->isEnabled());
    EXPECT_FALSE(w->btn_print->isEnabled());
    w->pgc_car->setCurrentIndex(0);
    w->pgc_car->setCurrentIndex(Tfrm_vhc_bmi_details::kMarginTab);
    int calls = 0;
    // Adds one for each request of that method.
    for (const auto &r : takeSent())
        calls += r.method == QStringLiteral("VhcBmiDetails.shared_margin");
    // Two visits to the page, one request: the second visit shows what the first one loaded.
    EXPECT_EQ(calls, 1);
}

// Calls the service slot as another area would, first with the setting as the server has it and
// then with it set to 0, when a message must come in place of the window.
TEST_F(VhcBmiDetailsTest, TheSlotOpensTheWindowOnlyWithTheBrandCustomerTypeSetting)
{
    TVhcBmiDetailsRequest request;
    request.brandId = brand;
    request.dateFrom = from;
    request.dateTo = to;
    // No brand has this key, so the check fails if the window never opened.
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
    // The session logs in again after the update, so that it works with the changed setting.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.clear();
    bool opened = false;
    {
        // No window is expected here. The handler is there to record one if it does open, and to
        // close it so the test cannot hang.
        OnModal<Tfrm_vhc_bmi_details> details(
            [&](Tfrm_vhc_bmi_details *d) {
                opened = true;
                d->reject();
            },
            1000);
        TStatisticsServices::ShowVhcBmiDetails(request);
    }
    EXPECT_FALSE(opened);
    // Exactly one message is asked for, without tying the test to its wording.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace

namespace {

// Five items that differ from each other in category, cost centre, cancellation or date, of which
// the advertising line may list just one.
TEST_F(VhcBmiDetailsTest, CostLinesListTheValidInvoiceItemsOfTheCategoryAndCostCentre)
{
    // Makes an existing cost centre the new vehicles' one, in place of seeding a centre as the
    // other tests do.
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
    // The other four fail on one condition each: 7000 on the category, 9000 on the cost centre,
    // 11000 on the cancelled invoice and 13000 on the date.
    EXPECT_EQ(ours(w->Grid(2), QStringLiteral("NETTO")), QStringList{QStringLiteral("15000,00")});
    // The semi-fixed total joins training to advertising.
    search(*w, 2, NodeOf(EVhcBmiTree::NewCosts, 1008495));
    // Both amounts come from the same valid invoice. The longer number stands first because the
    // texts are sorted as text.
    EXPECT_EQ(ours(w->Grid(2), QStringLiteral("NETTO")),
              (QStringList{QStringLiteral("15000,00"), QStringLiteral("7000,00")}));
    // A used-vehicle line reads the used department's categories only.
    dialogs.clear();
    // The same text id as the first search, but in the used costs' tree. The seeded categories are
    // of type N and the items of the new department, so nothing of ours may appear.
    search(*w, 3, NodeOf(EVhcBmiTree::UsedCosts, 1008488));
    EXPECT_TRUE(ours(w->Grid(3), QStringLiteral("NETTO")).isEmpty());
}

} // namespace

namespace {

// An outgoing and an incoming code can form a pair, where the incoming one is a cost. The test
// checks one such pair, then two lines where an incoming code is income, one for each department.
TEST_F(VhcBmiDetailsTest, IncomePairsTakeTheOutgoingCodeAsRevenueAndTheIncomingAsPurchase)
{
    serverSql(QStringLiteral("update costcover set zentho_code = 'UGKSZ' where costcover_id = 1"));
    // The second centre takes the used department's code, which the 4000 item needs to be found in
    // the used sales tree.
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
    // The outgoing 20000 is all margin, while the incoming 5000 lowers it and so shows as
    // negative.
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("MARGIN")),
              (QStringList{QStringLiteral("-5000,00"), QStringLiteral("20000,00")}));
    // The same two rows seen from the cost side: 5000 for the incoming item and nothing for the
    // outgoing one. The order is that of the texts, not of the rows.
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("ELABE")),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("5000,00")}));
    // Elsewhere the incoming code adds to the margin.
    search(*w, 0, NodeOf(EVhcBmiTree::NewSales, 1008465));
    // This incoming code has no outgoing partner on its line, so its 3000 counts as income with a
    // positive sign.
    EXPECT_EQ(ours(w->Grid(0), QStringLiteral("MARGIN")), QStringList{QStringLiteral("3000,00")});
    search(*w, 1, NodeOf(EVhcBmiTree::UsedSales, 1008597));
    EXPECT_EQ(ours(w->Grid(1), QStringLiteral("MARGIN")), QStringList{QStringLiteral("4000,00")});
    // The item was written without an order number, and its row shows "0" in that column, not a
    // blank.
    EXPECT_EQ(ours(w->Grid(1), QStringLiteral("OWN_ORDER_NUMBER")), QStringList{QStringLiteral("0")});
}

} // namespace
