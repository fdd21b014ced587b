// The sale line: its values (the worked example, the discount in the unit price, a
// foreign currency, the margin asked for) and the quantity checks against the chosen
// stock row; and the editor against the reference server: a part found, its stock rows
// listed, a quantity above the row refused, the line written from the chosen stock.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "base/numbertext.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsmodule.h"
#include "parts/core/saleline.h"
#include "parts/documents/saleline/sellitem.h"
#include "parts/master/search/articlesearch.h"
#include "parts/receipt/supordsearch.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>

using choosertest::OnModal;
using qiro::Decimal;
namespace pc = qiro::parts;

namespace {

// Builds the test numbers from text, so a value such as 3.002 is exactly that decimal and not the
// nearest binary fraction. The tolerance cases below depend on this.
Decimal D(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// The rounding handed to SaleLineValues. The expected results of ValuesOfTheLine are exact before
// any rounding, so that test checks the formulas and not where a rounding falls.
Decimal plainRound(int decimals, const Decimal &value)
{
    return value.Rounded(decimals);
}

// Quantity 2, VAT 27, list price 1000 and cost 600 are the same in every case; price, discount,
// currency price and rate vary. In the first case net is 2 * 1000 less 10% = 1800, VAT is 27% of
// that = 486, cost is 2 * 600 = 1200 and profit is 1800 - 1200 = 600.
TEST(SaleLine, ValuesOfTheLine)
{
    // The numbers stay text here and are turned into Decimal by D inside the loop. The first group
    // of strings is the input, the one after folded the expected result.
    struct Case
    {
        const char *name, *price, *discount, *currencyPrice, *rate;
        bool folded;
        const char *net, *vat, *gross, *currencyNet, *cost, *profit, *margin, *profitPercent;
    };
    // The gross price is the unit price with VAT before the line discount: 1000 * 1.27 = 1270, but
    // 900 * 1.27 = 1143 once the discount is folded into the price. The currency net does take the
    // discount, 2 * 2.5 less 10% = 4.5. Margin is profit over cost, 600 / 1200 = 50%, while profit
    // percent is profit over the list value, 600 / 2000 = 30%.
    const Case cases[] = {
        {"discount", "1000", "10", "1000", "1", false, "1800", "486", "1270", "1800", "1200", "600", "50", "30"},
        {"folded", "900", "0", "900", "0", true, "1800", "486", "1143", "1800", "1200", "600", "50", "30"},
        {"rate 400", "1000", "10", "2.5", "400", false, "1800", "486", "1270", "4.5", "1200", "600", "50", "30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pc::TSaleLineInput in;
        in.quantity = D("2");
        in.unitPrice = D(c.price);
        in.discount = D(c.discount);
        in.vatRate = D("27");
        in.listPrice = D("1000");
        in.costPrice = D("600");
        in.currencyUnitPrice = D(c.currencyPrice);
        in.rate = D(c.rate);
        // Tells the calculation that the unit price already contains the discount. Price 900 with
        // discount 0 then has to give the same net, cost and profit as price 1000 with discount
        // 10.
        in.discountInPrice = c.folded;
        const pc::TSaleLineValues v = pc::SaleLineValues(in, plainRound);
        EXPECT_EQ(v.net, D(c.net));
        EXPECT_EQ(v.vat, D(c.vat));
        EXPECT_EQ(v.grossPrice, D(c.gross));
        EXPECT_EQ(v.currencyNet, D(c.currencyNet));
        EXPECT_EQ(v.cost, D(c.cost));
        EXPECT_EQ(v.profit, D(c.profit));
        EXPECT_EQ(v.marginPercent, D(c.margin));
        EXPECT_EQ(v.profitPercent, D(c.profitPercent));
    }
    // A margin of 25 over the cost of 600 on a list price of 1000 is a discount of 25.
    EXPECT_EQ(pc::DiscountForMargin(D("1000"), D("600"), D("25")), D("25"));
    // Profit is measured against the list price here, not the cost: 30% of 1000 is 300, so the
    // price is 600 + 300 = 900, which is 10% below the list.
    EXPECT_EQ(pc::DiscountForProfit(D("1000"), D("600"), D("30")), D("10"));
    // Without a list price there is nothing to take a percentage of, so the answer is a discount
    // of 0 and not a division by zero.
    EXPECT_EQ(pc::DiscountForMargin(Decimal(), D("600"), D("25")), Decimal());
}

// Checks two functions on the same input: SaleLineQuantityRefusal gives the message number, or 0
// when the quantity passes, and SaleLineQuantityAvailable gives the quantity that message names.
// They have to agree on which limit applies, or the user would be told a figure that is refused in
// its turn.
TEST(SaleLine, QuantityChecksAgainstTheStockRow)
{
    struct Case
    {
        // The inputs in the order asked quantity, quantity on the chosen row, free quantity and
        // service minimum. The row and the free quantity are separate limits, and the smaller one
        // wins for the own stock.
        const char *name, *quantity, *row, *free, *serviceMin;
        int storeType;
        bool mayUnder;
        int refusal;
        const char *available; // what the refusal names as free
    };
    // For the own stock the available figure is the smaller of the row and the free quantity less
    // the service minimum: row 5, free 5, minimum 2 gives 3. An excess of 0.001 passes and 0.002
    // does not. The partner list ignores its row of 1 and gives 5 - 1 = 4. Customer's own goods
    // look at the row alone. With the permission the minimum is no longer taken off, yet a
    // different number comes back instead of 0. A free quantity of -1 is shown as 0, never as a
    // negative amount.
    const Case cases[] = {
        {"within the tolerance", "3.001", "3", "3", "0", pc::kStoreOwn, false, 0, "3"},
        {"above the row", "3.002", "3", "5", "0", pc::kStoreOwn, false, 1004387, "3"},
        {"above the free stock", "3", "5", "2", "0", pc::kStoreOwn, false, 1004387, "2"},
        {"elsewhere, no stock check", "9", "1", "9", "0", pc::kStoreElsewhere, false, 0, "9"},
        {"partner list under the service minimum", "5", "1", "5", "1", pc::kStorePartnerList, false, 1003627, "4"},
        {"customer's own: no free or minimum check", "3", "3", "0", "5", pc::kStoreCustomerOwn, false, 0, "3"},
        {"under the service minimum", "4", "5", "5", "2", pc::kStoreOwn, false, 1003627, "3"},
        {"under the minimum, allowed", "4", "5", "5", "2", pc::kStoreOwn, true, 1011677, "5"},
        {"reserved beyond the stock", "1", "2", "-1", "0", pc::kStoreOwn, false, 1004387, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pc::TSaleQuantityCheck check;
        check.quantity = D(c.quantity);
        check.rowQuantity = D(c.row);
        check.freeQuantity = D(c.free);
        check.serviceMinimum = D(c.serviceMin);
        check.storeType = c.storeType;
        check.mayUnderServiceMinimum = c.mayUnder;
        EXPECT_EQ(pc::SaleLineQuantityRefusal(check), c.refusal);
        EXPECT_EQ(pc::SaleLineQuantityAvailable(check), D(c.available));
    }
}

// Every editor test starts from the same data: voucher 58401 of customer 58401, and article 58401
// with a list price of 1000 and one row of 3 pieces in stock 1 at a cost of 600. Tests that need
// other parts, orders or rows insert them on top. The editor is opened through
// TInvoicingServices::EditSaleArticleItem, as a caller would open it.
class SaleLineEditorTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the inserts and the login below work through what it
        // sets up.
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (58401, 'T58 Sale Vevő Kft.')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, "
                                 "list_price) values (58401, 'T58-ELADAS', 'Eladási cikk 58', 1, 1, 1000)"));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                                 "location, storeprice) values (58401, 58401, 1, 1, 1, 3, 'T58-A1', 600)"));
        // The temporary voucher head that the lines hang on. Its id is the tempHeadId of the
        // requests, and its customer is the one inserted above.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "original_id, cre_date) values (58401, 1, 'SZL', 58401, 1, 0, '2026-12-12 10:00:00')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The rights text belongs to the user who is logged in, so this has to come after login.
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }
};

// The plain path through the editor: find the part, ask for more than the row holds, then for a
// quantity it can give. The same open window is used for both attempts, which shows that a refusal
// leaves the line editable.
TEST_F(SaleLineEditorTest, APartIsTakenFromItsStockRowWithinItsQuantity)
{
    QStringList rows, shown;
    bool refusedAbove = false, written = false;
    // The pattern of these tests: the handler is set up before the call that opens the window,
    // runs while that call is blocked in the modal window, and copies what it sees into the locals
    // above. The checks follow once the window has closed. answered() tells whether the handler
    // ran, as otherwise the locals would hold just their starting values.
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        // The fields are looked up in steps so that an inactive query or an absent column leaves
        // qty null and the loop does nothing. The test then fails on the missing row instead of on
        // a null pointer.
        const TField *name = d->q_store()->Active() ? d->q_store()->FindField(QStringLiteral("STOCKNAME")) : nullptr;
        const TField *qty = name ? d->q_store()->FindField(QStringLiteral("QUANTYTY")) : nullptr;
        for (int r = 0; qty && r < d->q_store()->RecordCount(); ++r)
            rows << d->q_store()->ValueAt(r, name).toString() + u'=' +
                        QString::number(d->q_store()->ValueAt(r, qty).toDouble());
        // The row holds 3, so 4 has to be refused and the window has to stay open.
        d->ne_q->SetValue(4);
        // The message list keeps growing, so its length is noted before the click and mid(before)
        // gives just the messages this click caused.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusedAbove = d->isVisible();
        shown << dialogs.messages().mid(before);
        d->ne_q->SetValue(2);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        written = !d->isVisible();
        // If the line was not accepted the window is closed here. Otherwise the modal call would
        // never return and the test would hang instead of failing.
        if (d->isVisible())
            d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.itemType = 1;
    const bool ok = TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    // The stock's name is read from the server and not written into the test, so the check follows
    // whatever the base data calls stock 1.
    const QString stockName = serverValue(QStringLiteral("select name from stock where stock_id = 1"));
    EXPECT_TRUE(rows.contains(stockName + QStringLiteral("=3"))) << rows.join(u',').toStdString();
    EXPECT_TRUE(refusedAbove);
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("mennyiség"), Qt::CaseInsensitive))
        << shown.join(u'|').toStdString();
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(ok);
    // The editor hands the id of the new line back in the request; the query below finds the line
    // by it.
    EXPECT_GT(request.itemId, 0);
    // Quantity 2 from store type 1 and stock 1, with the locator taken from the row's location.
    // The value is 2 * 1000 = 2000 with no discount, and the line is number 1 as the first on this
    // voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select art_id || '|' || quantity || '|' || from_type || '|' || from_id || "
                                         "'|' || locator || '|' || value || '|' || item_no from move_temp_item where "
                                         "temp_id = %1")
                              .arg(request.itemId)),
              QStringLiteral("58401|2|1|1|T58-A1|2000|1"));
}

} // namespace

namespace {

// A typed rate is the manual discount by its kind's name; the line is written with it.
// Folding the discount into the unit price takes it out of the rate and back again.
TEST_F(SaleLineEditorTest, ATypedDiscountIsTheManualOneAndFoldingItMovesItIntoThePrice)
{
    // The expected caption comes from the server's own name table, in language 1, so the test does
    // not depend on how that discount kind is worded.
    const QString manual = serverValue(QStringLiteral(
        "select description from params_name where table_id = 'DISCOUNT_HEAD' and record_id = 2 and lang_id = 1"));
    QString name;
    // The starting values differ from the expected 900, 0, 1000 and 10, so a handler that stopped
    // early cannot pass by accident.
    double foldedPrice = 0, foldedDiscount = -1, backPrice = 0, backDiscount = 0;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        // The discount field really holds the focus, as when a user types into it: folding
        // then disables it and moves the focus on, which must not undo the fold.
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->ne_disc->setFocus();
        // Activating a window and moving the focus can take effect after the call returns, so the
        // test waits for the focus before it types.
        QIRO_WAIT_TRUE(d->ne_disc->hasFocus(), 5000);
        // With the old content selected, the typed text replaces it. Without this the digits would
        // be added to the number already in the field.
        d->ne_disc->selectAll();
        qiro::test::typeText(d->ne_disc, QStringLiteral("10"));
        name = d->ce_disc->text();
        // Folding turns price 1000 with discount 10 into price 900 with discount 0. Both fields
        // are read right after each change of the box, before anything else can recalculate them.
        d->chk_disc_toprice->setChecked(true);
        foldedPrice = d->ne_price->Value();
        foldedDiscount = d->ne_disc->Value();
        d->chk_disc_toprice->setChecked(false);
        backPrice = d->ne_price->Value();
        backDiscount = d->ne_disc->Value();
        d->ne_q->SetValue(2);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    EXPECT_TRUE(TInvoicingServices::EditSaleArticleItem(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(name, manual);
    EXPECT_DOUBLE_EQ(foldedPrice, 900.0);
    EXPECT_DOUBLE_EQ(foldedDiscount, 0.0);
    EXPECT_DOUBLE_EQ(backPrice, 1000.0);
    EXPECT_DOUBLE_EQ(backDiscount, 10.0);
    // The box was cleared again before OK, so the line is written unfolded: discount 10, price
    // 1000 and value 2 * 1000 less 10% = 1800.
    EXPECT_EQ(serverValue(QStringLiteral("select discount || '|' || value || '|' || price from move_temp_item where "
                                         "temp_id = %1")
                              .arg(request.itemId)),
              QStringLiteral("10|1800|1000"));
}

// A parts menu chosen in the part search is written by the server as its parts, the
// editor handing back -1 as the line.
TEST_F(SaleLineEditorTest, AChosenPartsMenuIsWrittenAsItsParts)
{
    serverSql(QStringLiteral("insert into art_menu_head (art_menu_head_id, name, price, free_quantity, code, "
                             "description) values (58401, 'Teszt menü 58 eladás', 5000, 1, 'T58S', 'Teszt menü')"));
    // The menu holds article 2 once and article 3 twice. The last number of each row is the
    // quantity in one menu, which the expected result multiplies by the quantity sold.
    serverSql(QStringLiteral("insert into art_menu_item values (58401, 1, 2, 1), (58401, 2, 3, 2)"));
    auto &hook = TNeighbourServices::PartSearchHook();
    // hook is a reference to the shared hook, while previous is a copy of what it held. The copy
    // is needed because the assignment below overwrites the original, and the guard puts it back
    // however the test ends, so that later tests get the usual search.
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    int askedMenu = -1;
    // Stands in for the search window. It notes what the editor asked with, then answers as if the
    // user had picked the menu: no part, no supplier, the menu's id and its text, and true for a
    // choice made.
    hook = [&](TPartSearchRequest &r) {
        askedMenu = r.serviceMenuPackageId;
        r.partId = 0;
        r.supplierId = 0;
        r.serviceMenuPackageId = 58401;
        r.chosenNumber = QStringLiteral("T58S Teszt menü");
        return true;
    };
    bool priceFixed = false;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58S"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        // A menu is sold at its own price, so neither the unit price nor the discount may be
        // editable once it is chosen.
        priceFixed = !d->ne_price->isEnabled() && !d->ne_disc->isEnabled();
        d->ne_q->SetValue(3);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    EXPECT_TRUE(TInvoicingServices::EditSaleArticleItem(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(askedMenu, 1);
    EXPECT_TRUE(priceFixed);
    // Several lines were written, so no single id could name them. Code that uses itemId after
    // this call has to expect -1 beside real ids.
    EXPECT_EQ(request.itemId, -1);
    // Three menus sold give article 2 a quantity of 3 * 1 and article 3 a quantity of 3 * 2. The
    // inner select sorts by article, so that the joined text comes out in a known order.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_id || '*' || quantity, ',') from (select art_id, "
                                         "quantity from move_temp_item where temp_head_id = 58401 order by art_id)")),
              QStringLiteral("2*3,3*6"));
}

} // namespace

namespace {

// The stock rows of the part: the own stock holding it first, the customer's own stock
// held here, the other site's free stock; a row elsewhere cannot be left chosen while
// others exist, and choosing it leaves the line without a stock. The other site is named
// as the desk names its sites ("Győr"), not by the company it belongs to.
TEST_F(SaleLineEditorTest, TheStockRowsOfThePartAndARowElsewhereRefusedOnLeaving)
{
    // Row 58402 is the customer's own goods (type 3) kept in stock 1, and its customer is the one
    // on the voucher. Row 58403 is ordinary stock (type 1) at site 2, which the editor is expected
    // to list as type 9 for a user of site 1.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                             "location, cus_id) values (58402, 58401, 3, 1, 1, 2, 'T58-V1', 58401), (58403, 58401, "
                             "1, 2, 2, 4, 'T58-GY', null)"));
    const QString otherSite = serverValue(QStringLiteral("select site_name from site where site_id = 2"));
    // Stops at once if the base data names the site otherwise, since the row check below is built
    // from this name.
    ASSERT_EQ(otherSite, QStringLiteral("Győr"));
    QStringList rows;
    int elsewhereType = -1, elsewhereStock = -1;
    QString shown;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        TZRpcClientDBQuery *q = d->q_store();
        const TField *type = q->FindField(QStringLiteral("STORETYPE_ID"));
        const TField *name = q->FindField(QStringLiteral("STOCKNAME"));
        const TField *qty = q->FindField(QStringLiteral("QUANTYTY"));
        int elsewhereRow = -1;
        for (int r = 0; type && r < d->cxGrid1->RowCount(); ++r) {
            // A grid row and a dataset record are not the same index. Values are read by the
            // record position p, while the focus further down is set by the grid row r, so both
            // have to be kept apart.
            const int p = d->cxGrid1->RowPosition(r);
            rows << QString::number(q->ValueAt(p, type).toInt()) + u':' + q->ValueAt(p, name).toString() + u'=' +
                        QString::number(q->ValueAt(p, qty).toDouble());
            if (q->ValueAt(p, type).toInt() == 9)
                elsewhereRow = r;
        }
        ASSERT_GE(elsewhereRow, 0);
        // The message under test comes from the focus leaving the grid, and focus changes reach
        // the widgets just in an active window.
        EXPECT_TRUE(qiro::test::showAndActivate(d));
        d->cxGrid1->setFocus();
        d->cxGrid1->SetFocusedRowIndex(elsewhereRow);
        // Read while the row elsewhere is still the chosen one. Both getters have to give 0 then,
        // so that no line could be written against another site's stock. The starting value -1
        // keeps that 0 from being mistaken for an unset local.
        elsewhereType = d->StoreType();
        elsewhereStock = d->StockId();
        const qsizetype before = dialogs.messages().size();
        // Moving to the quantity leaves the grid and so triggers the check. The messages are
        // collected before reject, so anything shown on closing does not get into them.
        d->ne_q->setFocus();
        shown = dialogs.messages().mid(before).join(u'|');
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    // The window was cancelled, so the call reports that no line was made.
    EXPECT_FALSE(TInvoicingServices::EditSaleArticleItem(request));
    ASSERT_TRUE(editor.answered());
    const QString ownStock = serverValue(QStringLiteral("select name from stock where stock_id = 1"));
    // The rows are compared as type:name=quantity. The type is part of the text because the own
    // goods and the customer's goods lie in the same stock and differ by nothing but type and
    // quantity.
    EXPECT_TRUE(rows.contains(QStringLiteral("1:%1=3").arg(ownStock))) << rows.join(u',').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("3:%1=2").arg(ownStock))) << rows.join(u',').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("9:%1=4").arg(otherSite))) << rows.join(u',').toStdString();
    EXPECT_EQ(elsewhereType, 0);
    EXPECT_EQ(elsewhereStock, 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("csak a cikk elérhetőségét"))) << shown.toStdString();
}

// The stocks of the site the user works at are his own rows, another site's only its
// availability: at Győr the Győri raktár is chosen to take from, the Főraktár is elsewhere.
TEST_F(SaleLineEditorTest, TheUsersOwnSiteGivesTheOwnStockRows)
{
    // Gives site 2 a row of 4 beside the 3 pieces at site 1, so that each of the two users has one
    // own row and one elsewhere.
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                       "location, storeprice) values (58404, 58401, 1, 2, 2, 4, 'T58-GY', 600)"));
    const QString main = serverValue(QStringLiteral("select name from stock where stock_id = 1"));
    const QString gyor = serverValue(QStringLiteral("select name from stock where stock_id = 2"));
    const QString mainSite = serverValue(QStringLiteral("select site_name from site where site_id = 1"));
    const QString gyorSite = serverValue(QStringLiteral("select site_name from site where site_id = 2"));
    // The two cases mirror each other over the same data. For a user of site 1 the own row is 3 in
    // stock 1 and site 2 shows 4; for a user of site 2 the own row is 4 in stock 2 and site 1
    // shows 3. Own rows carry the stock's name, rows elsewhere the site's.
    const struct
    {
        const char *user, *password;
        int site, stock;
        QString own, elsewhere;
    } cases[] = {
        {"admin", "admin", 1, 1, QStringLiteral("1:%1=3").arg(main), QStringLiteral("9:%1=4").arg(gyorSite)},
        {"nagyb", "secret2", 2, 2, QStringLiteral("1:%1=4").arg(gyor),
         QStringLiteral("9:%1=3").arg(mainSite)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        // SetUp has already logged in a user, so the session is closed first and opened again as
        // the user of the case.
        logout();
        login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // The rest of the case rests on the user's site, so a wrong one ends the test here and not
        // in a confusing list of rows.
        ASSERT_EQ(dm->CurrentSiteId(), c.site);
        QStringList rows;
        int chosenType = -1, chosenStock = -1;
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            TZRpcClientDBQuery *q = d->q_store();
            const TField *type = q->FindField(QStringLiteral("STORETYPE_ID"));
            const TField *name = q->FindField(QStringLiteral("STOCKNAME"));
            const TField *qty = q->FindField(QStringLiteral("QUANTYTY"));
            for (int r = 0; type && r < d->cxGrid1->RowCount(); ++r) {
                const int p = d->cxGrid1->RowPosition(r);
                rows << QString::number(q->ValueAt(p, type).toInt()) + u':' + q->ValueAt(p, name).toString() +
                            u'=' + QString::number(q->ValueAt(p, qty).toDouble());
            }
            // No row was clicked, so this is the row the editor chose by itself after the search.
            // It has to be an own row at either site.
            chosenType = d->StoreType();
            chosenStock = d->StockId();
            d->reject();
        });
        TSaleArticleItemRequest request;
        request.tempHeadId = 58401;
        // The result is not checked because the handler always cancels; what matters is what the
        // window showed.
        TInvoicingServices::EditSaleArticleItem(request);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(rows.contains(c.own)) << rows.join(u',').toStdString();
        EXPECT_TRUE(rows.contains(c.elsewhere)) << rows.join(u',').toStdString();
        EXPECT_EQ(chosenType, 1);
        EXPECT_EQ(chosenStock, c.stock);
    }
    serverSql(QStringLiteral("delete from store where store_id = 58404"));
}

// One free stock for a part kept in two stores of the user's site and one of another site,
// reserved at both sites and once without a site: what the user's site holds less what is
// reserved there or nowhere in particular. The part search lists it, the line shows it and
// a quantity above it is refused naming it.
TEST_F(SaleLineEditorTest, TheSearchTheLineAndTheRefusalShowTheSitesFreeStock)
{
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                       "values (58410, 'T58-SZABAD', 'Szabad készlet cikk 58', 1, 1, 1000)"));
    // Two rows at site 1, in stocks 1 and 3, and one at site 2. A sum that took in the other site
    // would come to 14 instead of 7 before reservations.
    serverSql(QStringLiteral(
        "insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
        "location, storeprice) values (58410, 58410, 1, 1, 1, 6, 'T58-B1', 600), (58411, 58410, "
        "1, 3, 1, 1, 'T58-B2', 600), (58412, 58410, 1, 2, 2, 7, 'T58-GY', 600)"));
    // The three orders reserve 1.5 at site 1, 3 at site 2 and 0.5 with no site. The last one has
    // to count at the user's site as well: 7 - 1.5 - 0.5 = 5, where leaving it out would give 5.5.
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
        "site_id, order_state_id) values (58410, 58410, 1.5, 1.5, 1, 20), (58411, 58410, 3, 3, "
        "2, 20), (58412, 58410, 0.5, 0.5, null, 20)"));
    // 6 + 1 at the site, 1.5 reserved there and 0.5 without a site.
    const double expected = 5;
    // The expected 5 holds only if stock 3 belongs to site 1, so that is checked before anything
    // is built on it.
    ASSERT_EQ(serverValue(QStringLiteral("select site_id from stock where stock_id = 3")),
              QStringLiteral("1"));
    // The part information search with the stock columns.
    double searched = -1, line = -1;
    // The handler searches with the stock columns on and looks the part up by its number, as the
    // typed beginning of a number could bring other parts too. If the part or a column is absent,
    // searched stays -1.
    OnModal<Tarticle_search_frm> search([&](Tarticle_search_frm *w) {
        // The box is ticked before the search is started, so that the result is fetched with the
        // stock columns.
        w->cb_store->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        const TZcxGridDBColumn *number = w->dbgrid3->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        const TZcxGridDBColumn *free = w->dbgrid3->ColumnByFieldName(QStringLiteral("FREE_STORE"));
        for (int r = 0; number && free && r < w->dbgrid3->RowCount(); ++r)
            if (w->dbgrid3->CellValue(r, number->Index()).toString() == QStringLiteral("T58-SZABAD"))
                searched = w->dbgrid3->CellValue(r, free->Index()).toDouble();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T58-SZAB")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(search.answered());
    QString refusal;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-SZABAD"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        line = d->ne_freesum->Value();
        // The main store's row holds 6; 6 is more than is free.
        TZRpcClientDBQuery *q = d->q_store();
        const TField *location = q->Active() ? q->FindField(QStringLiteral("LOCATION")) : nullptr;
        // The row is found by its location, because two rows of this part are at the user's site
        // and their order in the grid is not what is being tested.
        for (int r = 0; location && r < d->cxGrid1->RowCount(); ++r)
            if (q->ValueAt(d->cxGrid1->RowPosition(r), location).toString() == QStringLiteral("T58-B1"))
                d->cxGrid1->SetFocusedRowIndex(r);
        // The quantity equals what the row holds, so the row itself is no obstacle and the refusal
        // has to come from the free stock of 5.
        d->ne_q->SetValue(6);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusal = dialogs.messages().mid(before).join(u'|');
        if (d->isVisible())
            d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.itemType = 1;
    TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    // The search and the line have to show the same number, since a user compares one with the
    // other. The refusal below is the third place to name it.
    EXPECT_DOUBLE_EQ(searched, expected);
    EXPECT_DOUBLE_EQ(line, expected);
    EXPECT_TRUE(refusal.contains(QStringLiteral("Szabad mennyiség: 5"))) << refusal.toStdString();
}

// The demo's brake disc kept in two places of the main store (4 and 2.5), 2 of it reserved
// without a site and a service minimum of 1: the site's free stock is 4.5, but from the
// row of 4 the line may take 3.5. The window shows that figure for the chosen row under
// the caption the refusal of 10 names, and the same figure in the refusal; the gross unit
// price (24 990 net with 27% VAT) reads as an amount with its two decimals, in a field
// wide enough for the largest amount it takes.
TEST_F(SaleLineEditorTest, TheChosenRowsFreeQuantityIsTheFigureTheRefusalNames)
{
    // The captions as the Hungarian user reads them.
    choosertest::LanguageFileScope language(0);
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price, "
                             "service_min) values (58420, 'T58-TARCSA', 'Féktárcsa 58', 1, 1, 24990, 1)"));
    // Site 1 holds 4 + 2.5 = 6.5, and the order below reserves 2 without a site, which leaves 4.5
    // free. The 7 pieces at site 2 must not appear in that figure.
    serverSql(QStringLiteral(
        "insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, location, storeprice) "
        "values (58420, 58420, 1, 1, 1, 4, 'T58-C1', 15000), (58421, 58420, 1, 1, 1, 2.5, 'T58-C2', 15000), "
        "(58422, 58420, 1, 2, 2, 7, 'T58-C3', 15000)"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                             "site_id, order_state_id) values (58420, 58420, 2, 2, null, 20)"));
    // What the window showed for one chosen row, kept together with the refusal that followed, so
    // the two can be compared after the window is gone.
    struct Shown
    {
        QString location, rowFree, rowCaption, refusal;
        bool rowShown = false;
    };
    QList<Shown> shown;
    QString siteFree, siteCaption, gross, widest;
    int grossRoom = 0, widestAdvance = 0;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        // Finds the label that the form layout pairs with a field. It gives an empty text when
        // there is no such label or it is hidden, so a caption the user cannot see fails the
        // comparison.
        const auto caption = [d](QWidget *field) {
            auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout());
            auto *label = form ? qobject_cast<QLabel *>(form->labelForField(field)) : nullptr;
            return label && label->isVisible() ? label->text() : QString();
        };
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-TARCSA"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        siteFree = d->ne_freesum->DisplayText();
        siteCaption = caption(d->ne_freesum);
        gross = d->ne_sprice->DisplayText();
        TZRpcClientDBQuery *q = d->q_store();
        const TField *location = q->Active() ? q->FindField(QStringLiteral("LOCATION")) : nullptr;
        // Both rows are tried in one open window, so the second pass also shows that the figure is
        // recalculated when another row is chosen.
        for (const char *place : {"T58-C1", "T58-C2"}) {
            Shown s;
            s.location = QString::fromLatin1(place);
            for (int r = 0; location && r < d->cxGrid1->RowCount(); ++r)
                if (q->ValueAt(d->cxGrid1->RowPosition(r), location).toString() == s.location)
                    d->cxGrid1->SetFocusedRowIndex(r);
            s.rowShown = d->ne_rowfree->isVisible();
            s.rowFree = d->ne_rowfree->DisplayText();
            s.rowCaption = caption(d->ne_rowfree);
            // More than either row allows, so OK is refused both times and the window remains open
            // for the next step.
            d->ne_q->SetValue(10);
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            s.refusal = dialogs.messages().mid(before).join(u'|');
            shown << s;
            // Had OK gone through on the first row, the window would be closed and there would be
            // nothing left to try. The list then has one entry, and the size check after the call
            // fails with that row's messages.
            if (!d->isVisible())
                return;
        }
        // The largest amount the gross price takes, in the room its field gives the text.
        d->ne_sprice->SetValue(999999999999.99);
        widest = d->ne_sprice->DisplayText();
        // Measured with the field's own font, so the result is the width the text really needs on
        // this platform.
        widestAdvance = d->ne_sprice->fontMetrics().horizontalAdvance(widest);
        QStyleOptionFrame frame;
        frame.initFrom(d->ne_sprice);
        // The room for text is what the style leaves inside the frame, less the button, whose
        // width counts only when the button is visible.
        grossRoom = d->ne_sprice->style()->subElementRect(QStyle::SE_LineEditContents, &frame, d->ne_sprice).width() -
                    4 - (d->ne_sprice->Button()->isVisible() ? d->ne_sprice->ButtonWidth() : 0);
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.itemType = 1;
    EXPECT_FALSE(TInvoicingServices::EditSaleArticleItem(request));
    ASSERT_TRUE(editor.answered());
    // The expected texts are made by the program's own formatting functions, so the check does not
    // depend on which decimal sign or digit grouping is in use.
    EXPECT_EQ(siteFree, qiro::FixedNumberText(4.5, 1));
    EXPECT_EQ(siteCaption, QStringLiteral("Szabad készlet összesen"));
    ASSERT_EQ(shown.size(), 2) << (shown.isEmpty() ? std::string() : shown.last().refusal.toStdString());
    // From the row of 4: 4.5 free less the service minimum; from the row of 2.5: the row.
    const QStringList expected{qiro::FixedNumberText(3.5, 1), qiro::FixedNumberText(2.5, 1)};
    // The free stock less the minimum is 4.5 - 1 = 3.5. The row of 4 is cut down to that, while
    // the row of 2.5 is below it and can be taken whole.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(shown.at(i).location.toStdString());
        EXPECT_TRUE(shown.at(i).rowShown);
        EXPECT_EQ(shown.at(i).rowCaption, QStringLiteral("Szabad mennyiség"));
        EXPECT_EQ(shown.at(i).rowFree, expected.at(i));
        // The refusal has to contain the very text the field shows and not just an equal number,
        // so a difference in decimals between the two would fail as well.
        EXPECT_TRUE(shown.at(i).refusal.contains(QStringLiteral("Szabad mennyiség: ") + shown.at(i).rowFree))
            << shown.at(i).refusal.toStdString();
    }
    EXPECT_EQ(gross, qiro::AmountText(31737.3, 2));
    EXPECT_EQ(widest, qiro::AmountText(999999999999.99, 2));
    EXPECT_LE(widestAdvance, grossRoom) << widest.toStdString();
}

// A line to look at: no OK, the cancel button focused, nothing written.
TEST_F(SaleLineEditorTest, AViewedLineHasNoOk)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_rate, from_type, from_id) values (58401, 58401, "
                             "1, 1, 58401, 'Eladási cikk 58', 1, 1000, 1000, 27, 1, 1)"));
    // Both flags start as the opposite of what is expected, so the checks cannot pass on values
    // the handler never set.
    bool okShown = true, listShown = false;
    double listPrice = 0;
    QString focused, part;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        // isVisibleTo asks whether the button would show when the dialog does, so a button that
        // was hidden on purpose is told apart from one whose window is simply not on the screen
        // yet.
        okShown = d->bOk->isVisibleTo(d);
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        part = d->ce_part->text();
        listShown = d->ne_listprice_1->isVisibleTo(d);
        listPrice = d->ne_listprice_1->Value();
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.itemId = 58401;
    // The line is named by its id and opened read-only. No part text is passed, so the text the
    // window shows has to come from the stored line.
    request.editable = false;
    request.listPrice = 1000;
    EXPECT_FALSE(TInvoicingServices::EditSaleArticleItem(request));
    ASSERT_TRUE(editor.answered());
    EXPECT_FALSE(okShown);
    EXPECT_EQ(focused, QStringLiteral("b_cancel"));
    EXPECT_EQ(part, QStringLiteral("T58-ELADAS Eladási cikk 58"));
    EXPECT_TRUE(listShown);
    EXPECT_DOUBLE_EQ(listPrice, 1000.0);
}

// A line changed in the caller's own list: the list's row shows what was written, its
// absent columns left alone, and the server holds the same.
TEST_F(SaleLineEditorTest, AChangedLineUpdatesTheCallersRow)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_rate, from_type, from_id, locator) values "
                             "(58402, 58401, 1, 1, 58401, 'Eladási cikk 58', 1, 1000, 1000, 27, 1, 1, 'T58-A1')"));
    // The caller's list has to outlive the editor call, because the request just points to it.
    TZRpcClientDBQuery lines;
    lines.SetSession(qiro::masterdata::RegisterSession());
    // The constants 0 and 'x' and the renamed description give the list columns with known
    // contents, so it can be seen which of them the editor writes over.
    lines.SetSql(QStringList{QStringLiteral("select temp_id, art_id, quantity, price, value, tax_rate, 0 brutto, "
                                            "description memo, 'x' slow_order from move_temp_item where temp_id = "
                                            "58402")});
    lines.Open();
    ASSERT_EQ(lines.RecordCount(), 1);
    bool seen = false;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        seen = d->ce_part->text().startsWith(QStringLiteral("T58-ELADAS"));
        d->ne_q->setFocus();
        d->ne_q->SetValue(2);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    // The request describes the line as it stands, so the editor opens filled in and no search is
    // needed. The store type, stock and free quantity of 3 let the new quantity of 2 pass the
    // stock check.
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.itemId = 58402;
    request.partId = 58401;
    request.partText = QStringLiteral("T58-ELADAS Eladási cikk 58");
    request.quantity = 1;
    request.unitPrice = 1000;
    request.listPrice = 1000;
    request.vatRate = 27;
    request.storeType = 1;
    request.stockId = 1;
    request.stockBound = true;
    request.freeQuantity = 3;
    request.lines = &lines;
    EXPECT_TRUE(TInvoicingServices::EditSaleArticleItem(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(seen);
    // Reads the current record of the caller's list as text. The list is not opened again, so what
    // it gives is what the editor put there.
    auto cell = [&](const char *name) { return lines.FieldByName(QString::fromLatin1(name))->AsString(); };
    EXPECT_EQ(cell("QUANTITY"), QStringLiteral("2"));
    EXPECT_EQ(cell("VALUE"), QStringLiteral("2000"));
    // The new value 2 * 1000 with 27% VAT is 2540, in place of the 0 the query had supplied.
    EXPECT_EQ(cell("BRUTTO"), QStringLiteral("2540"));
    // The description and the 'x' are gone: the row takes over the line as it was written, with
    // these two empty, and does not keep the older contents.
    EXPECT_EQ(cell("MEMO"), QString());
    EXPECT_EQ(cell("SLOW_ORDER"), QString());
    EXPECT_EQ(cell("TEMP_ID"), QStringLiteral("58402"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '|' || value from move_temp_item where temp_id = 58402")),
              QStringLiteral("2|2000"));
}

} // namespace

namespace {

// On a voucher dated before the part's VAT code was valid the line takes the code it
// replaced, with its rate.
TEST_F(SaleLineEditorTest, AVoucherBeforeTheVatCodeTakesItsPredecessor)
{
    double rate = 0;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        // Read after the part was found, since the rate comes with the part. 25 has to appear,
        // although the same part gives 27 on a voucher with a later date.
        rate = d->ne_taxrate->Value();
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.voucherDate = QDate(2011, 6, 1);
    TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    EXPECT_DOUBLE_EQ(rate, 25.0) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Where the caller offers item types (the counter), a part with nothing free may become
// an ordered item, written with the supplier order type; a lost sale keeps its type.
TEST_F(SaleLineEditorTest, TheOfferedItemTypesMakeAnOrderedItemOrALostSale)
{
    // The article gets no store row at all, so nothing of it is free and the editor has to ask
    // what to do.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (58402, 'T58-NINCS', 'Nincs készleten 58', 1, 1, 500)"));
    struct Case
    {
        const char *name;
        bool acceptOrder;
        int chooseType;
        const char *written;
    };
    // The written text is item type, supplier order type and from_type. An accepted order gives
    // type 3 with order type 1. A lost sale gives type 4 with no order type, and its from_type
    // holds the 2 chosen as the kind of lost sale.
    const Case cases[] = {{"ordered", true, 0, "3|1|0"}, {"lost sale", false, 4, "4|0|2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool orderTypeShown = false, lostShown = false;
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            EXPECT_TRUE(d->dbc_itemtype->isVisibleTo(d));
            // The answer is queued before the search, because the question comes up during the
            // button click and the test gets no chance to answer it then.
            dialogs.answerNext(c.acceptOrder ? mrYes : mrNo);
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T58-NINCS"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            if (c.chooseType > 0) {
                // The entries are picked by their data and not by position, so the test does not
                // depend on the order in which the boxes list them.
                d->dbc_itemtype->setCurrentIndex(d->dbc_itemtype->findData(c.chooseType));
                d->dbc_lost_sale_type->setCurrentIndex(d->dbc_lost_sale_type->findData(2));
                // The changed item type is confirmed on OK.
                dialogs.answerNext(mrYes);
            }
            orderTypeShown = d->dbc_order_type->isVisibleTo(d);
            lostShown = d->dbc_lost_sale_type->isVisibleTo(d);
            d->ne_q->SetValue(1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        TSaleArticleItemRequest request;
        request.tempHeadId = 58401;
        // This makes the editor offer the item type box, which the handler checks first of all.
        request.restrictItemTypes = true;
        EXPECT_TRUE(TInvoicingServices::EditSaleArticleItem(request)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        // The two boxes exclude each other: the order type belongs to an ordered item and the kind
        // of loss to a lost sale.
        EXPECT_EQ(orderTypeShown, c.chooseType == 0);
        EXPECT_EQ(lostShown, c.chooseType == 4);
        EXPECT_EQ(serverValue(QStringLiteral("select temptype_id || '|' || nvl(sup_order_type, 0) || '|' || "
                                             "nvl(from_type, 0) from move_temp_item where temp_id = %1")
                                  .arg(request.itemId)),
                  QString::fromLatin1(c.written));
    }
}

} // namespace

namespace {

// A part reaches the line without its search button: a scanner typing its prefix, the code
// and its suffix anywhere in the window; the suffix alone typed after the number in the
// part edit; a part text handed over without its part. Each finds the part and its stock.
TEST_F(SaleLineEditorTest, APartIsFoundFromAScanTheSuffixOrAHandedOverText)
{
    // The parameters hold character codes: 35 is # and 36 is $, the characters typed around the
    // part number below.
    serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
    // The session of SetUp began before these parameters were changed, so a new login is made, and
    // the rights are set again after it.
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    struct Case
    {
        const char *name;
        int how; // 0 scanned into the quantity, 1 suffix in the part edit, 2 handed over
    };
    const Case cases[] = {{"scanned", 0}, {"suffix typed", 1}, {"handed over", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int partRows = -1;
        QString focused, part;
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // The scan is typed into the quantity on purpose: the prefix has to send the code to
            // the part edit, wherever the focus is. The third case types nothing, and there the
            // editor has to search on its own.
            if (c.how == 0) {
                d->ne_q->setFocus();
                qiro::test::typeText(d->ne_q, QStringLiteral("#T58-ELADAS$"));
            } else if (c.how == 1) {
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS$"));
            }
            // Nobody clicks the search button here, so the test waits until the stock rows have
            // arrived before it reads the window.
            QIRO_WAIT_TRUE(d->q_store()->Active() && d->q_store()->RecordCount() > 0, 5000);
            partRows = d->q_store()->RecordCount();
            part = d->ce_part->text();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            d->reject();
        });
        TSaleArticleItemRequest request;
        request.tempHeadId = 58401;
        // A part text without a partId, which the editor has to resolve into a part by itself.
        if (c.how == 2)
            request.partText = QStringLiteral("T58-ELADAS");
        TInvoicingServices::EditSaleArticleItem(request);
        ASSERT_TRUE(editor.answered());
        EXPECT_GE(partRows, 1);
        EXPECT_TRUE(part.startsWith(QStringLiteral("T58-ELADAS Eladási cikk 58"))) << part.toStdString();
        // Only the typed suffix has its focus checked: it works like finishing the entry, so the
        // user goes straight on to the quantity.
        if (c.how == 1) {
            EXPECT_EQ(focused, QStringLiteral("ne_q"));
        }
    }
}

} // namespace

namespace {

// A part the buyer has an open order for: the order picker lists the order with what is
// reserved for it; taken, the line is bound to the order with its reserved quantity and
// the free stock grows by it; declined, the line stays a plain sale.
// A line the caller binds to a buyer order shows the order's number and reserved
// quantity, and may take the reserved goods besides the free stock; the original invoice
// shows, and the box that says there is none is written with the line.
TEST_F(SaleLineEditorTest, AGivenOrderLinesReservationIsStockItMayTake)
{
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr, cus_ord_num) values "
                             "(58431, 58401, 1, 'VR', 2026, 58431, '2026-12-02 09:00:00', 40, 1, 'R-78')"));
    // The order reserves 2 of the 3 pieces in stock, which is why the request below gives a free
    // quantity of 1.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, order_state_id, "
                             "site_id, cus_id) values (58431, 58431, 1, 58401, 2, 0, 2, 1000, 40, 1, 58401)"));
    QString order, reserved, free, original;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        order = d->Edit3->text();
        reserved = d->CurrencyEdit7->text();
        free = d->ne_freesum->text();
        original = d->e_ref_inv->text();
        QTest::mouseClick(d->chk_not_prev_invoice, Qt::LeftButton);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.customerId = 58401;
    request.itemType = 1;
    request.partId = 58401;
    request.partText = QStringLiteral("T58-ELADAS Eladási cikk 58");
    request.buyerOrderId = 58431;
    // Asking for 2 with 1 free would be refused on an ordinary line. It passes because the 2
    // pieces reserved for this very order count as well.
    request.quantity = 2;
    request.unitPrice = 1000;
    request.listPrice = 1000;
    request.vatRate = 27;
    request.storeType = 1;
    request.stockId = 1;
    request.stockBound = true;
    request.freeQuantity = 1;
    request.originalInvoiceText = QStringLiteral("SZ-2026/000123");
    const bool ok = TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(order, QStringLiteral("VR-2026/058431 - R-78"));
    // The spaces are removed before the conversion because a field's text may group its digits
    // with them. The free figure is 1 + 2 = 3.
    EXPECT_EQ(Decimal::FromString(reserved.remove(u' ')), Decimal(2)) << reserved.toStdString();
    EXPECT_EQ(Decimal::FromString(free.remove(u' ')), Decimal(3)) << free.toStdString();
    EXPECT_EQ(original, QStringLiteral("SZ-2026/000123"));
    ASSERT_TRUE(ok) << dialogs.messages().join(u'|').toStdString();
    // The y comes from the box ticked in the window, and the order id from the request, so both
    // reach the stored line.
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '|' || buyer_order || '|' || nvl(not_prev_invoice, '') "
                                         "from move_temp_item where temp_id = %1")
                              .arg(request.itemId)),
              QStringLiteral("2|58431|y"));
}

// Runs the same search twice, once accepting the offered order and once declining it. The free
// stock is read before and after the choice, which shows that it is the choice, and not the
// search, that changes it.
TEST_F(SaleLineEditorTest, TheBuyersOpenOrderOfThePartMayBindTheLine)
{
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr, cus_ord_num) values "
                             "(58421, 58401, 1, 'VR', 2026, 58421, '2026-12-02 09:00:00', 40, 1, 'R-77')"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, order_state_id, "
                             "site_id, cus_id) values (58421, 58421, 1, 58401, 2, 0, 2, 1000, 40, 1, 58401)"));
    struct Case
    {
        const char *name;
        bool take;
        const char *line;
    };
    // A taken order brings its reserved quantity of 2 to the line without anyone typing it. A
    // declined one leaves the buyer order empty, and the quantity of 1 is the one the test enters.
    const Case cases[] = {{"taken", true, "2|58421"}, {"declined", false, "1|"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        QString orderShown, freeBefore, freeAfter;
        bool orderBoxShown = false;
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            // The picker opens on top of the editor during the search click, so its handler has to
            // be in place before that click and lives inside the editor's handler.
            OnModal<TSupordserach_frm> picker([&](TSupordserach_frm *p) {
                freeBefore = d->ne_freesum->text();
                const QVariantMap row = p->CurrentRow();
                listed << row.value(QStringLiteral("SORDNUM")).toString().trimmed() + u'=' +
                              QString::number(row.value(QStringLiteral("RESERVED")).toDouble());
                QTest::mouseClick(c.take ? p->bOk : p->b_cancel, Qt::LeftButton);
            });
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            orderShown = d->Edit3->text();
            orderBoxShown = d->findChild<QGroupBox *>(QStringLiteral("ZGroupBox2"))->isVisibleTo(d);
            freeAfter = d->ne_freesum->text();
            // Without the order only 1 piece is free, so the line asks for 1. With it the quantity
            // is left alone, to see that it came from the order.
            if (!c.take)
                d->ne_q->SetValue(1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        TSaleArticleItemRequest request;
        request.tempHeadId = 58401;
        // The picker looks for open orders of this customer.
        request.customerId = 58401;
        request.itemType = 1;
        TInvoicingServices::EditSaleArticleItem(request);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(listed, QStringList{QStringLiteral("VR-2026/058421 - R-77=2")});
        EXPECT_EQ(orderBoxShown, c.take);
        EXPECT_EQ(!orderShown.isEmpty(), c.take) << orderShown.toStdString();
        // The part holds 3, 2 of them reserved for the order: taken, they come on top of the free 1.
        EXPECT_EQ(Decimal::FromString(freeBefore.remove(u' ')), Decimal(1)) << freeBefore.toStdString();
        EXPECT_EQ(Decimal::FromString(freeAfter.remove(u' ')), c.take ? Decimal(3) : Decimal(1))
            << freeAfter.toStdString();
        ASSERT_GT(request.itemId, 0) << dialogs.messages().join(u'|').toStdString();
        // nvl turns an absent order into an empty text; joining a null with || would otherwise
        // make the whole result null in standard SQL.
        EXPECT_EQ(serverValue(QStringLiteral("select quantity || '|' || nvl(buyer_order, '') from move_temp_item "
                                             "where temp_id = %1")
                                  .arg(request.itemId)),
                  QString::fromLatin1(c.line));
        // Removes the line before the next case, so that both start from the same stock and the
        // same open order.
        serverSql(QStringLiteral("delete from move_temp_item where temp_id = %1").arg(request.itemId));
    }
}

} // namespace

namespace {

// A foreign-currency line priced from its gross currency price: the net currency price,
// the unit price and its gross follow when the field is left. A discount group shown
// marks its caption red.
TEST_F(SaleLineEditorTest, TheGrossCurrencyPricePricesTheLineAndAShownDiscountGroupIsMarked)
{
    // Going back from the gross currency price of 5.08: 5.08 / 1.27 = 4 net in the currency, 4 *
    // 400 = 1600 as the unit price and 1600 * 1.27 = 2032 as its gross.
    double currencyPrice = 0, unitPrice = 0, grossPrice = 0;
    bool groupRedBefore = true, groupRed = false;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-ELADAS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        groupRedBefore = d->l_disc_group->palette().color(QPalette::WindowText) == QColor(Qt::red);
        d->ne_curr_price_brutto->setFocus();
        QIRO_WAIT_TRUE(d->ne_curr_price_brutto->hasFocus(), 5000);
        d->ne_curr_price_brutto->selectAll();
        qiro::test::typeText(d->ne_curr_price_brutto, QStringLiteral("5.08"));
        // The prices are worked out when the field is left, so the focus has to have moved before
        // they are read.
        d->ne_q->setFocus();
        QIRO_WAIT_TRUE(d->ne_q->hasFocus(), 5000);
        currencyPrice = d->ne_curr_price->Value();
        unitPrice = d->ne_price->Value();
        grossPrice = d->ne_sprice->Value();
        // The discount is typed after the prices were read, so it has no part in those figures. It
        // is there to bring up the discount group whose caption turns red.
        d->ne_disc->setFocus();
        QIRO_WAIT_TRUE(d->ne_disc->hasFocus(), 5000);
        d->ne_disc->selectAll();
        qiro::test::typeText(d->ne_disc, QStringLiteral("10"));
        groupRed = d->l_disc_group->palette().color(QPalette::WindowText) == QColor(Qt::red);
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.voucherCurrency = QStringLiteral("EUR");
    request.exchangeRate = 400;
    request.currencyDecimals = 2;
    TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    EXPECT_DOUBLE_EQ(currencyPrice, 4.0);
    EXPECT_DOUBLE_EQ(unitPrice, 1600.0);
    EXPECT_DOUBLE_EQ(grossPrice, 2032.0);
    EXPECT_FALSE(groupRedBefore);
    EXPECT_TRUE(groupRed);
}

} // namespace

namespace {

// An ordered line's supplier: leaving the supplier box with a typed name and no supplier
// chosen opens the chooser on that text.
TEST_F(SaleLineEditorTest, LeavingTheSupplierWithATypedNameChoosesIt)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (58411, 'T58 Beszállító Kft.')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (58402, 'T58-NINCS', 'Nincs készleten 58', 1, 1, 500)"));
    QStringList asked;
    const auto previous = TNeighbourServices::CustomerChooserHook();
    // Stands in for the chooser window. The text goes both ways: it arrives as the user typed it
    // and leaves as the chosen name, while the id is the return value.
    TNeighbourServices::CustomerChooserHook() = [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("T58 Beszállító Kft.");
        return 58411;
    };
    const auto restore = qScopeGuard([previous] { TNeighbourServices::CustomerChooserHook() = previous; });
    bool supplierShown = false;
    QString shown;
    OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
        // Accepts the offer to order the part, since the supplier box belongs to an ordered item
        // and this part has no stock.
        dialogs.answerNext(mrYes);
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("T58-NINCS"));
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        supplierShown = d->ce_supplier->isVisibleTo(d);
        d->ce_supplier->setFocus();
        QIRO_WAIT_TRUE(d->ce_supplier->hasFocus(), 5000);
        qiro::test::typeText(d->ce_supplier, QStringLiteral("T58 Besz"));
        // Leaving the box is what opens the chooser; typing alone does not finish the entry.
        d->ne_q->setFocus();
        QIRO_WAIT_TRUE(d->ne_q->hasFocus(), 5000);
        shown = d->ce_supplier->text();
        d->reject();
    });
    TSaleArticleItemRequest request;
    request.tempHeadId = 58401;
    request.restrictItemTypes = true;
    TInvoicingServices::EditSaleArticleItem(request);
    ASSERT_TRUE(editor.answered());
    ASSERT_TRUE(supplierShown);
    // Comparing the whole list also shows that the chooser was opened exactly once, although the
    // window is closed after the focus has moved on.
    EXPECT_EQ(asked, QStringList{QStringLiteral("T58 Besz")});
    EXPECT_EQ(shown, QStringLiteral("T58 Beszállító Kft."));
}

} // namespace
