// The return to the supplier: its value and quantity rules as tables (nothing derived for a
// quantity of 0; the free stock limits an own store, not the supplier's consignment), and the
// voucher against the reference server offscreen: part of a receipt goes back (copied from
// the receipt, never above what came, the stock booked out, the supplier's number kept), and
// the same supplier number is refused for a second return of the year; the window's keys
// add an item (Insert) and change the focused one (Ctrl+Enter in the item grid).

#include "chooserfixture.h"

#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/returnsupply.h"
#include "parts/supply/receitemst.h"
#include "parts/supply/retsupl.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using choosertest::OnModal;
using qiro::Decimal;
using namespace qiro::parts;

namespace {

// Pure arithmetic, with no server or dialog. Completing values goes from the price forwards; the
// two reverse helpers go back from a net or a gross and return an empty optional when the quantity
// gives them nothing to divide by.
TEST(ReturnSupplyRules, ValuesAreCompletedAndDerivedOnlyFromAQuantity)
{
    // Only the price is given: net is 3 x 1000.5 = 3001.50, 27% of that is 810.405, which rounds
    // up to 810.41 at two decimals, and gross is the sum of the two rounded figures, 3811.91.
    const TReturnItemValues filled =
        CompleteReturnItemValues(Decimal(3), {Decimal::FromDouble(1000.5), {}, {}, {}}, Decimal(27), false, 2);
    EXPECT_EQ(filled.net.ToString(2), QStringLiteral("3001.50"));
    EXPECT_EQ(filled.tax.ToString(2), QStringLiteral("810.41"));
    EXPECT_EQ(filled.gross.ToString(2), QStringLiteral("3811.91"));
    // With the manual flag set, net is still filled in from 3 x 100 but the empty VAT stays zero,
    // so gross equals the net of 300.00 and not 381.00.
    const TReturnItemValues manual =
        CompleteReturnItemValues(Decimal(3), {Decimal(100), {}, {}, {}}, Decimal(27), true, 2);
    EXPECT_TRUE(manual.tax.IsZero()) << "a VAT typed by hand is not computed";
    EXPECT_EQ(manual.gross.ToString(2), QStringLiteral("300.00"));

    EXPECT_EQ(ReturnPriceFromNet(Decimal(900), Decimal(4), 2)->ToString(2), QStringLiteral("225.00"));
    EXPECT_FALSE(ReturnPriceFromNet(Decimal(900), Decimal(0), 2).has_value());
    // The VAT is taken out of the gross first: 2540 / 1.27 = 2000 net, leaving 540 tax, and the
    // net over 2 pieces gives a price of 1000.
    const auto fromGross = ReturnValuesFromGross(Decimal(2540), Decimal(2), Decimal(27), 2);
    ASSERT_TRUE(fromGross.has_value());
    EXPECT_EQ(fromGross->price.ToString(2), QStringLiteral("1000.00"));
    EXPECT_EQ(fromGross->net.ToString(2), QStringLiteral("2000.00"));
    EXPECT_EQ(fromGross->tax.ToString(2), QStringLiteral("540.00"));
    EXPECT_FALSE(ReturnValuesFromGross(Decimal(2540), Decimal(0), Decimal(27), 2).has_value());
}

TEST(ReturnSupplyRules, QuantitiesKeepToTheRowTheFreeStockAndTheReceipt)
{
    // Each row isolates one limit. The first two bracket the tolerance over the row quantity:
    // 0.0009 too much passes, 0.0011 does not. Then 3 against a free stock of 2 fails for an own
    // store and passes otherwise, and 3 against 2 received fails although row and stock would
    // allow it. With the stock check off, 9 passes over both the row's 4 and the free 2. Zero is
    // refused even though it is below every limit.
    const struct
    {
        TReturnItemQuantity q;
        bool fits;
    } cases[] = {
        {{.quantity = 4.0009, .rowQuantity = 4, .freeStock = 9, .ownStore = true}, true},
        {{.quantity = 4.0011, .rowQuantity = 4, .freeStock = 9, .ownStore = true}, false},
        {{.quantity = 3, .rowQuantity = 4, .freeStock = 2, .ownStore = true}, false},
        {{.quantity = 3, .rowQuantity = 4, .freeStock = 2, .ownStore = false}, true},
        {{.quantity = 3, .rowQuantity = 4, .freeStock = 9, .received = 2, .ownStore = true, .fromReceipt = true}, false},
        {{.quantity = 9, .rowQuantity = 4, .freeStock = 2, .ownStore = true, .stockCheckOff = true}, true},
        {{.quantity = 0, .rowQuantity = 4, .freeStock = 9, .ownStore = true}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReturnItemQuantityFits(c.q), c.fits) << c.q.quantity << " of " << c.q.rowQuantity;
    // The third argument selects which figure limits the quantity: with 1 it is the second
    // argument (3 > 2 is over), with 6 it is the fourth (3 is within 5, while 6 is over 5 despite
    // the 9 in second place).
    EXPECT_TRUE(ReturnItemOverStock(3, 2, 1, 5)) << "an own store keeps its free stock";
    EXPECT_FALSE(ReturnItemOverStock(3, 2, 6, 5)) << "a consignment counts only what it holds";
    EXPECT_TRUE(ReturnItemOverStock(6, 9, 6, 5));
}

class ReturnSupplyTest : public choosertest::ChooserSessionTest
{
protected:
    // Seeds one receipt that both tests return from, before login. Its rows must agree with each
    // other: the movement's target site, store type and stock match the store row, and its 4
    // pieces are the 4 in stock.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Four clutch kits came from Alpen Autohandel into the service store (not an excise one).
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, "
                                 "tax_id, certified_purchprice) values (97961, 'T979-KUPLUNG', 'Teszt kuplungkészlet', "
                                 "1, 2, 1, 5000)"));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                                 "values (97961, 97961, 1, 3, 4, 1)"));
        // Prefix, year and serial make up the number BEV-2026/97961 that the tests pass as the
        // receipt number, and cus_id 3 is the supplier they ask for.
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "prefix_id, movetype, in_out_flag, voucher_date, site_id, cus_id) values (97961, "
                                 "'BEV', 2026, 97961, 102, 2, 1, '2026-12-10 00:00:00', 1, 3)"));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                                 "certified_purchprice, movetype_id, move_date, from_storetype_id, from_cus_id, "
                                 "to_site, to_storetype_id, to_stock_id) values (97961, 97961, 1, 97961, 4, 5000, 2, "
                                 "'2026-12-10 00:00:00', 6, 3, 1, 1, 3)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Ends a window that is still showing, and does nothing if a successful OK has already closed
    // it. The handler for the question is set up before reject(), because the question has to be
    // answered while reject() is still running.
    static void closeIfOpen(Treturn_supply_frm *w)
    {
        if (!w->isVisible())
            return;
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        w->reject();
    }
};

TEST_F(ReturnSupplyTest, PartOfAReceiptGoesBackOnceUnderItsSupplierNumber)
{
    TArticleStoreMovesRequest asked;
    // Stands in for the receipt line picker: it keeps the request for the checks below and chooses
    // the seeded movement. The override lasts to the end of the test, so the second return picks
    // the same line.
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [&asked](TArticleStoreMovesRequest &r) {
        asked = r;
        r.chosen = {97961};
        return true;
    });
    QString loaded;
    QStringList refusals;
    // Runs while OpenReturnSupplyVoucher is still waiting on its window, so it only collects
    // results into locals; the checks follow once the call has returned.
    OnModal<Treturn_supply_frm> user([&](Treturn_supply_frm *w) {
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        // Without exactly one loaded row the string stays empty, and the comparison with 4/4 fails
        // instead of a missing row being read.
        if (q->Active() && q->RecordCount() == 1)
            loaded = q->ValueAt(0, q->FindField(QStringLiteral("QUANTITY"))).toString() + u'/' +
                     q->ValueAt(0, q->FindField(QStringLiteral("RESERVED_QUANTITY"))).toString();
        // Must be armed before the click on b_mod_rec, which opens this editor.
        OnModal<Treceipt_storno_item_frm> edit([&](Treceipt_storno_item_frm *e) {
            // 5 exceeds the 4 received, so the editor stays open and reports it. The messages are
            // copied before 3 is tried in the same editor.
            e->ne_q->SetValue(5);
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            refusals = dialogs.messages();
            e->ne_q->SetValue(3);
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->e_supply_voucher->setText(QStringLiteral("VISSZA-979"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TReturnSupplyRequest request;
    request.prefix = QStringLiteral("BEV");
    request.supplierId = 3;
    request.receiptNumber = QStringLiteral("BEV-2026/97961");
    EXPECT_TRUE(TPartsServices::OpenReturnSupplyVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    // Checked before the second return, whose picker call overwrites this record.
    EXPECT_EQ(asked.customerId, 3);
    EXPECT_EQ(asked.voucherNumber, QStringLiteral("BEV-2026/97961"));
    EXPECT_EQ(asked.moveTypes, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("15")}));
    EXPECT_EQ(loaded, QStringLiteral("4/4"));
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_EQ(refusals.first(), QStringLiteral("Mennyiség kötelező!")) << "no more than came";
    ASSERT_GT(request.voucherId, 0);
    // 4 in stock less the 3 returned; the receipt's own line records the same 3 as its storno
    // quantity.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97961")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from storemove where storemove_id = 97961")),
              QStringLiteral("3"));
    EXPECT_EQ(serverValue(QStringLiteral("select supply_voucher_number || ' ' || cus_id from voucher where voucher_id "
                                         "= %1")
                              .arg(request.voucherId)),
              QStringLiteral("VISSZA-979 3"));

    // Another return of the year under the same supplier number is refused.
    QStringList second;
    // One piece of the receipt is still left to return, so the repeated supplier number is what
    // stands in the way here.
    OnModal<Treturn_supply_frm> again([&](Treturn_supply_frm *w) {
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        w->e_supply_voucher->setText(QStringLiteral("VISSZA-979"));
        // Counted after the line is picked, so that only messages raised by OK are compared.
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        second = dialogs.messages().mid(before);
        closeIfOpen(w);
    });
    TReturnSupplyRequest next;
    next.prefix = QStringLiteral("BEV");
    next.supplierId = 3;
    EXPECT_FALSE(TPartsServices::OpenReturnSupplyVoucher(next));
    ASSERT_EQ(second.size(), 1) << second.join(u'|').toStdString();
    EXPECT_TRUE(second.first().contains(QStringLiteral("már létezik"))) << second.first().toStdString();
    // Still 1: the refused save booked nothing out.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97961")), QStringLiteral("1"));
}

TEST_F(ReturnSupplyTest, InsertAddsAndCtrlEnterChangesTheFocusedItem)
{
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [](TArticleStoreMovesRequest &r) {
        r.chosen = {97961};
        return true;
    });
    // The -1 start values cannot pass for results; an item number starting at 0 would match the
    // expected 0 even if the editor never opened.
    bool added = false, changed = false;
    double quantity = -1;
    int itemNo = -1;
    OnModal<Treturn_supply_frm> user([&](Treturn_supply_frm *w) {
        {
            // Both handlers wait for the same editor type, so each has its own block and the first
            // is gone before the second is armed.
            OnModal<Treceipt_storno_item_frm> editor([&](Treceipt_storno_item_frm *e) {
                itemNo = e->ne_item_no->value();
                e->reject();
            });
            QTest::keyClick(w, Qt::Key_Insert);
            added = editor.answered();
        }
        // The cancelled insert left no item, so a receipt line is taken over to give the grid a
        // row to change.
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        {
            OnModal<Treceipt_storno_item_frm> editor([&](Treceipt_storno_item_frm *e) {
                quantity = e->ne_q->Value();
                e->reject();
            });
            // Sent to the grid itself and not to the window, unlike Insert above.
            QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
            changed = editor.answered();
        }
        closeIfOpen(w);
    });
    TReturnSupplyRequest request;
    request.prefix = QStringLiteral("BEV");
    request.supplierId = 3;
    request.receiptNumber = QStringLiteral("BEV-2026/97961");
    // False is expected because the window is closed without saving.
    EXPECT_FALSE(TPartsServices::OpenReturnSupplyVoucher(request))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(added) << "Insert opens the editor of a new item";
    EXPECT_EQ(itemNo, 0) << "a new item has no number yet";
    ASSERT_TRUE(changed) << "Ctrl+Enter in the grid opens the focused item";
    EXPECT_DOUBLE_EQ(quantity, 4) << "the receipt's line, as it was taken over";
}

} // namespace
