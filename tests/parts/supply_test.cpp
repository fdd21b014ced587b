// The receipt without a bill against the reference server offscreen: pasted rows taken in
// at their currency prices, "Ok" refusing a missing supplier voucher number and one the
// supplier used on another voucher this year (not one of last year), then posting the
// receipt from the supplier into the store and dropping its temporary voucher; goods into
// an excise store from a partner without an excise licence refused with the temporary
// voucher kept; a written receipt closing without a call when nothing changed, saving its
// memo otherwise and certifying a row and taking it back; QR labels received once each,
// with the buyer orders a label's part can serve; goods of the reclamation store ordered
// again, cancelled billing lines cancelling their supplier order lines, the invoice part
// number a group asks for, the part-supplier chooser, change parts kept, the customs
// export and reserve list after writing, and the print of an unwritten receipt.

#include "chooserfixture.h"
#include "base/numbertext.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/supplyrules.h"
#include "parts/store/vouchers/supply.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using choosertest::OnModal;

namespace {

// Fixture for the receipt tests. SetUp seeds one supplier, two articles, an empty temporary
// voucher and a part-supplier record; a test adds its own rows, flags and service slots before it
// opens the window, drives the window from a callback while the call is running, and afterwards
// compares what it collected with the server's tables.
class SupplyTest : public choosertest::ChooserSessionTest
{
protected:
    // A temporary voucher and a customer that happen to share a number; the first article and the
    // part-supplier record seeded below are 97101 as well. In a query use the constant that
    // belongs to the column, since the value alone does not tell which key was meant.
    static constexpr int kHead = 97101, kSupplier = 97101;

    // The rows go in before the login, so the session starts with them in place. The rights come
    // from the data module once the user is logged in, and the parts module is registered after
    // that. Tests rely on this state, so a row added here reaches each of them.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The supplier has no excise number, no country and no currency here. The tests about
        // excise, VAT and currency depend on these gaps and fill in what they need themselves. The
        // code, name and address parts are compared literally further down.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code, cus_postcode, cus_city, "
                                 "cus_address) values (%1, 'Teszt Alkatrész Kft.', 'T971', '1097', 'Budapest', "
                                 "'Gubacsi út 1.')")
                      .arg(kSupplier));
        // These purchase prices are what a line gets when its source names none: the pasted wiper
        // line becomes 1200 and a scanned brake pad label becomes 5000. Expectations with another
        // price, such as 4800.5, 4700 or 4900, show that the price came from the paste, the
        // billing line or the order.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, "
                                 "certified_purchprice) values (97101, 'T97-FEK', 'Teszt fékpofa', 1, 5000), (97102, "
                                 "'T97-ABL', 'Teszt ablaktörlő', 1, 1200)"));
        // The voucher starts without items and without a supplier voucher number, so a test that
        // wants "Ok" to get past the number check has to set supply_voucher or fill the edit. Its
        // rate is 1, and its memo is the text to which the billing test expects an invoice number
        // to be added.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo, cre_date, customer, prefix, "
                                 "site_id, rate) values (%1, 1, 'teszt átvétel', '2026-12-10 00:00:00', %2, 'BEV', 1, "
                                 "1)")
                      .arg(kHead)
                      .arg(kSupplier));
        // Ties the supplier to a part-supplier record through supplier_id. The billing button is
        // expected to be enabled because of it, and the part-supplier chooser stubs return this
        // sup_id, not the customer's number.
        serverSql(QStringLiteral("insert into part_suppliers (sup_id, name, qr_code_type_id, supplier_id) values "
                                 "(97101, 'Teszt Alkatrész', 'DEMO_QR', %1)")
                      .arg(kSupplier));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
        // Empties the list of recorded calls, so that a later takeSent() returns what the test
        // itself caused and not the login traffic.
        takeSent();
    }

    // "number quantity price destination" of the window's rows.
    static QStringList rows(Tsupply_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_mem();
        const auto v = [q](int r, const char *f) { return q->ValueAt(r, q->FindField(QLatin1String(f))).toString(); };
        // A dataset that is not open yields an empty list instead of being read. The values are
        // joined as text, so an expected row has to be written as the variant prints it: "T97-FEK
        // 2 4800.5 3" is two pieces at 4800.5 for destination 3.
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << v(r, "ART_NUMBER") + u' ' + v(r, "QUANTITY") + u' ' + v(r, "CURR_PRICE") + u' ' + v(r, "TO_ID");
        return out;
    }

    // Opens a receipt and returns what the service reports as "changed". Pass a temporary voucher
    // with voucherId 0, or headId 0 with a written voucher. The window runs inside the service
    // call, so the callback must see to it that the window is closed, by a successful "Ok",
    // accept() or reject(); whatever it wants to compare later has to be copied out before that.
    bool open(int headId, int voucherId, const std::function<void(Tsupply_frm *)> &user)
    {
        // Armed before the service is called, because the call returns only after the window has
        // closed. The callback is captured by reference, which holds since both live until the end
        // of this function.
        OnModal<Tsupply_frm> answer([&](Tsupply_frm *w) { user(w); });
        TReceiptVoucherRequest request;
        request.tempHeadId = headId;
        request.voucherId = voucherId;
        const bool changed = TPartsServices::OpenReceiptVoucher(request);
        EXPECT_TRUE(answer.answered());
        // The service puts the voucher's id into the request it was given, so it is picked up
        // after the call. This is how a test finds the store moves of a receipt that had no id
        // when it was opened.
        m_voucher = request.voucherId;
        return changed;
    }

    // A system flag of this test's server, the client's copy read again.
    void setFlag(const char *code, bool on)
    {
        // Off is stored as null, not as another letter. The code is placed in the statement as it
        // stands, so pass plain literals.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null"), QString::fromLatin1(code)));
        dm->GetSysParamFlag(QString::fromLatin1(code), 0, 0, true);
    }

    // The id left by the last open(). It starts at 0 in each test, as the framework builds a new
    // fixture object per test, and it stays 0 where a test calls the service directly instead of
    // going through open().
    int m_voucher = 0;
};

// "Ok" is pressed three times on one window: without a number, with SZL-1 and with SZL-2. The
// first two presses have to leave the window open for the next one, and the third has to write the
// receipt.
TEST_F(SupplyTest, PastedPartsAreReceivedFromTheSupplierIntoTheStore)
{
    QStringList pasted, refusals;
    QString totals;
    const bool written = open(kHead, 0, [&](Tsupply_frm *w) {
        // Chosen before the paste because new lines take their destination from this box; that is
        // the 3 at the end of the expected rows.
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        const qsizetype before = dialogs.messages().size();
        // The columns are separated by tabs: the second holds the part number, the fourth the
        // quantity and the sixth the price, here with a decimal comma. The unknown number is
        // reported without stopping the lines around it, and the last line, with neither quantity
        // nor price, comes in as one piece at the article's 1200.
        w->tv->PasteText(QStringLiteral("\tT97-FEK\t\t2\t\t4800,5\n\tNINCS-ILYEN\t\t1\t\t\n\tT97-ABL\t\t\t\t\n"));
        pasted = rows(w);
        totals = w->ce_netto->text();
        // No supplier voucher number, then one the supplier used this year.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Taken from the program's clock and not written as a fixed year, since "this year" moves
        // on. With 2026 as the current year, SZL-1 is on a voucher of 2026-01-01 and SZL-2 on one
        // of 2025-12-30, only days apart but on different sides of the year's end.
        const int year = qiro::ClockToday().year();
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "cus_id, voucher_date, site_id, supply_voucher_number) values (97101, 'BEV', %2, "
                                 "97101, %1, '%2-01-01 00:00:00', 1, 'SZL-1'), (97102, 'BEV', %3, 97102, %1, "
                                 "'%3-12-30 00:00:00', 1, 'SZL-2')")
                      .arg(kSupplier)
                      .arg(year)
                      .arg(year - 1));
        w->e_supply_number->setText(QStringLiteral("SZL-1"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Copied before the third press, so it holds the refusals alone. Counting began before the
        // paste, which gives the order used below: unknown part, missing number, number already
        // used.
        refusals = dialogs.messages().mid(before);
        // Last year's number is another year's.
        w->e_supply_number->setText(QStringLiteral("SZL-2"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // A receipt that was written has closed its window by now. If the third press was refused,
        // closing it here lets the call return, and the expectations below report the failure.
        if (w->isVisible())
            w->accept();
    });
    EXPECT_EQ(pasted, (QStringList{QStringLiteral("T97-FEK 2 4800.5 3"), QStringLiteral("T97-ABL 1 1200 3")}))
        << pasted.join(u'|').toStdString();
    Q_UNUSED(totals);
    // An assertion that ends the test, since the lines after it index into the list.
    ASSERT_GE(refusals.size(), 3);
    EXPECT_TRUE(refusals.at(0).contains(QStringLiteral("NINCS-ILYEN"))) << refusals.at(0).toStdString();
    EXPECT_EQ(refusals.at(1), QStringLiteral("A szállítói bizonylatszám megadása kötelező!"));
    EXPECT_TRUE(refusals.at(2).contains(QStringLiteral("szállítói bizonylatszám"))) << refusals.at(2).toStdString();
    EXPECT_TRUE(written);
    ASSERT_GT(m_voucher, 0);
    // One group per store move, in item order thanks to the inner select.
    // "97101:2:4800.5:6:97101:3" reads as article 97101, two pieces, 4800.5 each, from store type
    // 6 of customer 97101 into stock 3. The price stored with the move is thus the pasted one and
    // not the article's 5000.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_id || ':' || quantity || ':' || certified_purchprice "
                                         "|| ':' || from_storetype_id || ':' || from_cus_id || ':' || to_stock_id, ' ') "
                                         "from (select * from storemove where voucher_id = %1 order by item_no)")
                              .arg(m_voucher)),
              QStringLiteral("97101:2:4800.5:6:97101:3 97102:1:1200:6:97101:3"));
    EXPECT_EQ(serverValue(QStringLiteral("select supply_voucher_number || '/' || cus_id from voucher where voucher_id = "
                                         "%1")
                              .arg(m_voucher)),
              QStringLiteral("SZL-2/97101"));
    // Writing the receipt also removes the temporary voucher it was made from; left behind, the
    // same goods could be received a second time.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kHead)),
              QStringLiteral("0"));
}

// Destination 1 together with a supplier that has no excise number is what gets refused. The
// customs export test uses the same destination with an excise number set and is written, so the
// two tests mark both sides of the rule.
TEST_F(SupplyTest, AnExciseStoreRefusesAPartnerWithoutLicenceAndTheReceiptStays)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, 5000, 1, 1)")
                  .arg(kHead));
    // With the supplier voucher number in place, "Ok" gets past that check. Otherwise the message
    // would be about the missing number and the excise rule would not be reached.
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-EX' where temp_head_id = %1").arg(kHead));
    QStringList messages;
    bool stillOpen = false;
    open(kHead, 0, [&](Tsupply_frm *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        messages = dialogs.messages().mid(before);
        // Read before accept() closes the window, because afterwards it would be false whatever
        // "Ok" had done.
        stillOpen = w->isVisible();
        w->accept(); // left as it is: the temporary voucher stays
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral("Jövedéki raktárba nem jövedéki partnertől nem mozgathat")});
    EXPECT_TRUE(stillOpen);
    // The refusal must have no effect on either side: the item is still in the temporary voucher,
    // and no voucher carries the number.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kHead)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where supply_voucher_number = 'SZL-EX'")),
              QStringLiteral("0"));
}

// The window is opened on a written voucher (head 0, voucher 97105) twice: once to press "Ok" with
// nothing touched, once to certify, take back and edit the memo. The row starts with quantity 3
// and certified quantity 0, so both directions of the certify button can be told apart.
TEST_F(SupplyTest, AWrittenReceiptChangesItsMemoAndCertifiesItsRows)
{
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
                             "movetype, voucher_date, site_id, memo, supply_voucher_number) values (97105, 'BEV', 2026, "
                             "97105, %1, 2, '2026-12-11 00:00:00', 1, 'régi', 'SZL-9')")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, "
                             "certified_purchprice, movetype_id, item_no, move_date, from_storetype_id, from_cus_id, "
                             "to_site, to_storetype_id, to_stock_id) values (97105, 97105, 97101, 3, 0, 5000, 2, 1, "
                             "'2026-12-11 00:00:00', 6, %1, 1, 1, 3)")
                  .arg(kSupplier));
    // Nothing changed: no call.
    const bool unchanged = open(0, 97105, [&](Tsupply_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); });
    EXPECT_FALSE(unchanged);
    // Goes through the calls recorded since SetUp. Loading the window makes calls of its own and
    // those are allowed; what must not appear is one whose parameters contain MODIFY_VOUCHER_DATE.
    for (const auto &sent : takeSent())
        EXPECT_FALSE(QJsonDocument(sent.params).toJson().contains("MODIFY_VOUCHER_DATE")) << sent.method.toStdString();
    // Certified, taken back, and the memo saved.
    QString afterCertify, afterTakeBack;
    const bool changed = open(0, 97105, [&](Tsupply_frm *w) {
        EXPECT_TRUE(w->b_certify->isVisible());
        // The answer is queued before the click, since the question comes up inside it. The first
        // click raises the certified quantity from 0 to the row's full 3 and the second returns it
        // to 0. Reading the server after each click shows that certifying is stored at once and
        // does not wait for "Ok".
        dialogs.answerNext(mrYes);
        w->b_certifyClick();
        afterCertify = serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 97105"));
        dialogs.answerNext(mrYes);
        w->b_certifyClick();
        afterTakeBack = serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 97105"));
        // Unlike the certification, the memo is stored by "Ok", so it is the change that makes
        // this opening end with a written voucher.
        w->e_memo->setText(QStringLiteral("új megjegyzés"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(afterCertify, QStringLiteral("3"));
    EXPECT_EQ(afterTakeBack, QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select memo from voucher where voucher_id = 97105")),
              QStringLiteral("új megjegyzés"));
}

// The manufacturer's billing lines the chooser hands over become items at their billed
// quantity and price, the delivery note number joining the receipt's; a line taken already
// is not taken twice, and a billed line without a price stops "Ok".
TEST_F(SupplyTest, BillingDataLinesBecomeItemsAtTheirPrice)
{
    // Both lines belong to one invoice. The first has a price, 4700, that differs from the
    // article's 5000, so its origin can be recognised. The second has price 0, which is what has
    // to stop "Ok" at the end.
    serverSql(QStringLiteral("insert into billing_data (billing_data_id, cus_id, invoice_number, art_number, "
                             "quantity, price) values (97101, %1, 'GYSZ-1', 'T97-FEK', 3, 4700), (97102, %1, 'GYSZ-1', "
                             "'T97-ABL', 5, 0)")
                  .arg(kSupplier));
    // The accessor returns a reference to a slot shared by the whole program, so the stub would
    // outlive the test. The old value is copied and put back by the scope guard, which also runs
    // when a failed assertion leaves the test early. The other tests that replace a slot follow
    // the same pattern.
    auto &slot = TPartsServices::ShowBillingDataSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList asked;
    // Stands in for the chooser window: it notes the delivery note number it was asked with, hands
    // over the same two lines on each call and returns true for a confirmed choice. Choosing the
    // same lines twice is what puts the second click to the test.
    slot = [&](TBillingDataRequest &request) {
        asked << request.shipmentNoteNumber;
        request.chosen = {97101, 97102};
        request.shipmentNoteNumbers = {QStringLiteral("SZL-B")};
        request.invoiceNumbers = {QStringLiteral("GYSZ-1")};
        return true;
    };
    QStringList items, again, messages;
    QString supplyNumber, memo;
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        w->e_supply_number->setText(QStringLiteral("SZL-A"));
        ASSERT_TRUE(w->b_billing->isEnabled()) << "the supplier has a part-supplier record";
        QTest::mouseClick(w->b_billing, Qt::LeftButton);
        items = rows(w);
        supplyNumber = w->e_supply_number->text();
        memo = w->e_memo->text();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_billing, Qt::LeftButton);
        again = rows(w);
        // Pressed with the zero price line still on the receipt. The refusal is the second message
        // counted from "before"; the first comes from the repeated billing click.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        messages = dialogs.messages().mid(before);
        w->accept();
    });
    // The chooser is asked with the last delivery note number of the receipt.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("SZL-A"), QStringLiteral("SZL-B")}));
    // Quantity and price are those of the billing lines: 3 at 4700 and 5 at 0. A zero price is
    // carried over as it is and not replaced by the article's 1200, so the user has to deal with
    // it before writing.
    EXPECT_EQ(items, (QStringList{QStringLiteral("T97-FEK 3 4700 3"), QStringLiteral("T97-ABL 5 0 3")}));
    EXPECT_EQ(supplyNumber, QStringLiteral("SZL-A,SZL-B"));
    EXPECT_EQ(memo, QStringLiteral("teszt átvétel,GYSZ-1"));
    EXPECT_EQ(again, items) << "lines taken already are not taken twice";
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QStringLiteral("A szállítói számla tételei között van már bevételezett tétel!"));
    EXPECT_EQ(messages.at(1), QStringLiteral("Egységár megadása kötelező!"));
}

TEST_F(SupplyTest, EachQrLabelIsReceivedOnce)
{
    // A part with a Euro code is pointed out as it is received.
    serverSql(QStringLiteral("update article set eurocode = 'EC97' where art_number = 'T97-FEK'"));
    QStringList items, messages;
    bool qrShown = false;
    open(kHead, 0, [&](Tsupply_frm *w) {
        qrShown = w->chk_qrcode_input->isVisible();
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        w->chk_qrcode_input->setChecked(true);
        const qsizetype before = dialogs.messages().size();
        // A Hungarian keyboard types the label's ";" as "é".
        w->Scanned(QStringLiteral("T97-FEKé4éL-0001"));
        // The same label in its proper spelling: part number, quantity and label number. It has to
        // be recognised as the one just taken with "é" as separator, so both spellings must lead
        // to the same label. The part itself may come again under another label number.
        w->Scanned(QStringLiteral("T97-FEK;4;L-0001"));
        w->Scanned(QStringLiteral("NINCS;1;L-0002"));
        messages = dialogs.messages().mid(before);
        items = rows(w);
        w->accept();
    });
    EXPECT_TRUE(qrShown);
    // One line of 4, not 8, so the second reading added nothing. A label carries no price, hence
    // the article's 5000.
    EXPECT_EQ(items, QStringList{QStringLiteral("T97-FEK 4 5000 3")});
    EXPECT_EQ(messages, (QStringList{QStringLiteral("A cikknek eurokódja van!"), QStringLiteral("A tételt már bevételezték!"),
                                     QStringLiteral("Ismeretlen vonalkód a cikk nem vételezhető be!")}));
}

// "Ok" on a receipt whose goods of a supplier order went into the reclamation store asks
// to order them again: on Yes the buyer's line is ordered anew for what it still waits for
// (ordered − completed − reserved), marked as a repeated order, and the receipt is written.
TEST_F(SupplyTest, GoodsIntoTheReclamationStoreAreOrderedAgainForTheirBuyer)
{
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, cus_id, site_id) values (97101, 'SZR', 2026, 971, 40, %1, "
                             "1)")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id) values (97101, 97101, "
                             "1, 97101, 4, 0, 5000, 40)"));
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_state_id) "
                             "values (97101, %1, 1, 20)")
                  .arg(kSupplier));
    // Ordered 3, completed 0 and reserved 1 leave 3 − 0 − 1 = 2 to be ordered again. The reserved
    // quantity is above zero on purpose, so that repeating the whole line would give 3 and be
    // noticed.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, reserved_quantity, complete_quantity, supplier_order_id, order_price, "
                             "memo, order_state_id) values (97101, 97101, 1, 97101, 3, 1, 0, 97101, 6500, 'Kovács "
                             "Béla kéri', 30)"));
    // The destination is type 4, where the ordinary receipts of these tests use type 1 with the
    // same id 3. The type therefore decides, and the id alone does not say where goods go.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id, sup_order) "
                             "values (97101, %1, 1, 1, 97101, 'Teszt fékpofa', 4, 5000, 5000, 20000, 20000, 4, 3, "
                             "97101)")
                  .arg(kHead));
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-R' where temp_head_id = %1").arg(kHead));
    const qsizetype before = dialogs.messages().size();
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(open(kHead, 0, [&](Tsupply_frm *w) {
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    }));
    const QStringList said = dialogs.messages().mid(before);
    ASSERT_GE(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.at(0).startsWith(QStringLiteral("Attention! Item \"T97-FEK\" is received to reclamtion stock")))
        << said.at(0).toStdString();
    EXPECT_EQ(said.at(1), QStringLiteral("A vevői rendelés tétele újra megrendelésre került."));
    // Looks for the buyer's line that is not the seeded one: item 2 of the same order, 2 pieces at
    // the buyer's price 6500 and in state 20. The memo holds the mark and the old text separated
    // by a carriage return, which the query turns into "|" to make it comparable.
    EXPECT_EQ(serverValue(QStringLiteral("select buyer_order_head_id || ':' || item_no || ':' || art_id || ':' || "
                                         "ordered_quantity || ':' || order_price || ':' || order_state_id || ':' || "
                                         "replace(memo, char(13), '|') from buyer_order where buyer_order_id <> 97101 "
                                         "and buyer_order_head_id = 97101")),
              QStringLiteral("97101:2:97101:2:6500:20:Reclamation - order repeated|Kovács Béla kéri"));
    // The first line keeps the piece reserved for it; only the remainder moved to the new line.
    EXPECT_EQ(serverValue(QStringLiteral("select reserved_quantity from buyer_order where buyer_order_id = 97101")),
              QStringLiteral("1"));
    ASSERT_GT(m_voucher, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where voucher_id = %1").arg(m_voucher)),
              QStringLiteral("1"));
}

// With part numbers unique per supplier, a part of a group invoiced under its own
// numbers cannot be received until an invoice part number is linked to it.
TEST_F(SupplyTest, APartInvoicedUnderItsOwnNumberNeedsOneLinked)
{
    // Set before the window opens, and the group is given to article 97102 alone. Flag, group mark
    // and the lack of a linked number together bring about the refusal; adding the linked number
    // later is enough to lift it.
    setFlag("partnumber_unique_site_supplier", true);
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, need_inv_partnumber) values "
                             "(97101, 'T97', 'Teszt számlázott', 'Y')"));
    serverSql(QStringLiteral("update article set artgroup_id = 97101 where art_id = 97102"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97102, 'Teszt ablaktörlő', 1, 1200, 1200, 1200, 1200, 1, 3)")
                  .arg(kHead));
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-I' where temp_head_id = %1").arg(kHead));
    QStringList refused;
    bool stayed = false, supplierLocked = false;
    EXPECT_TRUE(open(kHead, 0, [&](Tsupply_frm *w) {
        supplierLocked = w->ce_customer->isReadOnly();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refused = dialogs.messages().mid(before);
        stayed = w->isVisible();
        serverSql(QStringLiteral("insert into art_inv_partnumbers (art_inv_partnumber_id, art_id, part_number) values "
                                 "(97101, 97102, 'SZ-FEK-01')"));
        // The number was added on the server behind the window's back, so the receipt is read
        // again before "Ok" is tried a second time.
        w->reread();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    }));
    EXPECT_TRUE(supplierLocked) << "the items belong to the supplier";
    EXPECT_TRUE(stayed);
    EXPECT_EQ(refused, QStringList{QStringLiteral("A T97-ABL cikkszámhoz nincs számlázási cikkszám rendelve!")});
    // One voucher after two presses: the first wrote nothing and the second wrote the receipt
    // once.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where supply_voucher_number = 'SZL-I'")),
              QStringLiteral("1"));
}

// A billing line whose order the manufacturer cancelled (shipment code 4, naming the own
// order number) brings no goods; the supplier order line it names is cancelled when the
// user agrees, and one the user keeps stays open.
TEST_F(SupplyTest, ABillingLineOfACancelledOrderCancelsItsSupplierOrderLine)
{
    // rapid_ord_num is the value the billing lines repeat in order_reference. With the order
    // found, the part number picks the line: T97-FEK leads to item 3 and T97-ABL to item 4.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, cus_id, site_id, rapid_ord_num) values (97201, 'SZR', 2026, "
                             "972, 40, %1, 1, 'RAP-97')")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id) values (97201, 97201, "
                             "3, 97101, 2, 0, 5000, 40), (97202, 97201, 4, 97102, 5, 0, 1200, 40)"));
    // The third line has neither shipment code nor order reference and stands for an ordinary
    // delivery. It must become an item although the same part is cancelled in the line before it,
    // so the decision is made per line and not per part.
    serverSql(QStringLiteral("insert into billing_data (billing_data_id, cus_id, invoice_number, art_number, "
                             "quantity, price, shipment_code, order_reference) values (97201, %1, 'GYSZ-2', 'T97-FEK', "
                             "2, 4700, 4, 'RAP-97'), (97202, %1, 'GYSZ-2', 'T97-ABL', 5, 1100, 4, 'RAP-97'), (97203, "
                             "%1, 'GYSZ-2', 'T97-ABL', 1, 1200, null, null)")
                  .arg(kSupplier));
    auto &slot = TPartsServices::ShowBillingDataSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    slot = [](TBillingDataRequest &request) {
        request.chosen = {97201, 97202, 97203};
        return true;
    };
    QStringList items;
    const qsizetype before = dialogs.messages().size();
    // The answers are used in the order they are queued, and the questions follow the order of the
    // chosen lines: Yes goes to T97-FEK, No to T97-ABL. Changing the order of the chosen lines
    // means changing these two as well.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        QTest::mouseClick(w->b_billing, Qt::LeftButton);
        items = rows(w);
        w->accept();
    });
    const QStringList asked = dialogs.messages().mid(before);
    ASSERT_EQ(asked.size(), 2) << asked.join(u'|').toStdString();
    // The question is one message whose lines are separated by carriage returns. The middle line
    // is compared only by its beginning, because the order number the program puts together
    // follows there.
    const QStringList lines = asked.at(0).split(u'\r');
    ASSERT_EQ(lines.size(), 3) << asked.at(0).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Base on related Darev order no. \"RAP-97\" je objednávka ND \"T97-FEK\" is in "
                                          "state \"Order cancelled\""));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Do you want Cancel item no. \"3\" from supply order \"")))
        << lines.at(1).toStdString();
    EXPECT_EQ(lines.at(2),
              QStringLiteral("(If exist related open customer orders, would be assign to next supply order)"));
    EXPECT_TRUE(asked.at(1).contains(QStringLiteral("\"T97-ABL\""))) << asked.at(1).toStdString();
    EXPECT_EQ(items, QStringList{QStringLiteral("T97-ABL 1 1200 3")});
    // The query yields a row for each of the two order lines, and ordering puts 97201 first, which
    // is the value compared. It is cancelled with its full open quantity, 2 ordered less 0
    // completed. The line the user kept is read by itself below.
    EXPECT_EQ(serverValue(QStringLiteral("select supplier_order_id || ':' || nvl(storno, '-') || ':' || "
                                         "nvl(storno_quantity, 0) from supplier_order where supplier_order_id in (97201, "
                                         "97202) order by 1")),
              QStringLiteral("97201:Y:2"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(storno, '-') from supplier_order where supplier_order_id = 97202")),
              QStringLiteral("-"));
}

// With "Vevői rendelésre tételenként figyelmeztet" ticked, each scanned label shows the
// buyer orders its part can serve: the part, quantity and destination of the new item.
TEST_F(SupplyTest, AScannedLabelListsTheBuyerOrdersItsPartCanServe)
{
    auto &slot = TPartsServices::ShowBuyerOrdersToReserveSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList shown;
    // Turns the parameters into "part:quantity:store:site", so 97102:2:3:1 means two pieces of
    // article 97102 going to store 3 of site 1. The names are case sensitive keys of the document
    // and mix two spellings.
    slot = [&](QWidget *, const QVariant &doc) {
        shown << QStringLiteral("%1:%2:%3:%4")
                     .arg(JsonReadVar(doc, QStringLiteral("pART_ID")).toInt())
                     .arg(JsonReadVar(doc, QStringLiteral("pQUANTITY")).toDouble())
                     .arg(JsonReadVar(doc, QStringLiteral("stock_id")).toInt())
                     .arg(JsonReadVar(doc, QStringLiteral("site_id")).toInt());
    };
    QList<bool> enabled;
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        w->chk_qrcode_input->setChecked(true);
        // QR mode leaves the scanner's edit alone to work with.
        enabled = {w->p_head->isEnabled(), w->DBGrid1->isEnabled(), w->gb_sums->isEnabled(), w->b_billing->isEnabled(),
                   w->gr_verify->isVisible()};
        w->Scanned(QStringLiteral("T97-FEK;1;L-0101"));
        // Ticked between the two scans. The first label is received without the list, so the
        // single entry in "shown" proves that the box decides and not the scan as such.
        w->chk_warning_if_buyorder->setChecked(true);
        w->Scanned(QStringLiteral("T97-ABL;2;L-0102"));
        w->accept();
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("97102:2:3:1")});
    EXPECT_EQ(enabled, (QList<bool>{false, false, false, false, true}));
}

// Part numbers unique per supplier: the supplier is chosen among the session brand's part
// suppliers and the receipt takes the partner behind the chosen one.
TEST_F(SupplyTest, UniquePartNumbersChooseThePartnerOfAPartSupplier)
{
    setFlag("partnumber_unique_site_supplier", true);
    auto &slot = TPartsServices::ChoosePartSupplierSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<int> brands;
    // The return value is a part-supplier id, not a customer. The window has to look up the
    // partner behind it, and SupplierId() is expected to give that customer.
    slot = [&](TPartSupplierChoice &choice) {
        brands << choice.brandId;
        return 97101;
    };
    int supplier = 0;
    QString shown, currencyBefore, currencyAfter;
    // Calls the service directly because open() has no way to pass a prefix. The request names
    // neither a temporary voucher nor a written one, so this is a new receipt that has no supplier
    // until the chooser is used.
    OnModal<Tsupply_frm> answer([&](Tsupply_frm *w) {
        currencyBefore = w->cdb_currency->currentText();
        emit w->ce_customer->OnButtonClick();
        supplier = w->SupplierId();
        shown = w->ce_customer->text();
        currencyAfter = w->cdb_currency->currentText();
        w->accept();
    });
    TReceiptVoucherRequest request;
    request.prefix = QStringLiteral("BEV");
    TPartsServices::OpenReceiptVoucher(request);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(brands, QList<int>{dm->CurrentBrandId()});
    EXPECT_EQ(supplier, kSupplier);
    EXPECT_EQ(shown, QStringLiteral("T971 - Teszt Alkatrész Kft."));
    // A supplier without a currency of its own leaves the receipt's.
    EXPECT_FALSE(currencyBefore.isEmpty());
    EXPECT_EQ(currencyAfter, currencyBefore);
}

// A supplier taken with open orders of the site says so once; another site's orders do
// not count, unless this site is a sub-site whose main site places its orders.
TEST_F(SupplyTest, AChosenSupplierWithOpenOrdersOfTheSiteSaysSo)
{
    setFlag("partnumber_unique_site_supplier", true);
    auto &slot = TPartsServices::ChoosePartSupplierSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    slot = [](TPartSupplierChoice &) { return 97101; };
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, cus_id, site_id) values (97401, 'SZR', 2026, 974, 40, %1, "
                             "1)")
                  .arg(kSupplier));
    // Two ordered and none completed, so the line is still open. The head alone would be an order
    // with nothing left to wait for.
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id) values (97401, 97401, "
                             "1, 97101, 2, 0, 5000, 40)"));
    // "told" is how often the message must appear although the supplier is chosen twice in each
    // case. The second and third cases have the order at the same foreign site and differ only in
    // whether site 1 is a sub-site.
    struct Case
    {
        const char *name;
        int orderSite;
        bool subSite;
        int told;
    } const cases[] = {{"this site's order", 1, false, 1},
                       {"another site's order", 2, false, 0},
                       {"the main site's order for its sub-site", 2, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round sets the order's site, the main site code and the flag anew, also back to
        // null and off. No case depends on what the one before it left, and the order of the cases
        // can be changed.
        serverSql(QStringLiteral("update supplier_order_head set site_id = %1 where supplier_order_head_id = 97401")
                      .arg(c.orderSite));
        serverSql(QStringLiteral("update site set sprint_main_site_code = %1 where site_id = 1")
                      .arg(c.subSite ? QStringLiteral("'002'") : QStringLiteral("null")));
        setFlag("sprint_subsite_site_billing_data", c.subSite);
        const qsizetype before = dialogs.messages().size();
        OnModal<Tsupply_frm> answer([&](Tsupply_frm *w) {
            // Two clicks on one window: with an open order the message must come at the first and
            // not be repeated at the second.
            emit w->ce_customer->OnButtonClick();
            emit w->ce_customer->OnButtonClick();
            w->accept();
        });
        TReceiptVoucherRequest request;
        request.prefix = QStringLiteral("BEV");
        TPartsServices::OpenReceiptVoucher(request);
        ASSERT_TRUE(answer.answered());
        // Counts this exact text among the new messages, so other messages in between do no harm.
        EXPECT_EQ(dialogs.messages().mid(before).count(QStringLiteral("A szállítónak nyitott rendelései vannak.")),
                  c.told);
    }
}

// A foreign currency takes the rate of the voucher date; a date without a rate is taken
// back with the message, the rate kept.
TEST_F(SupplyTest, ADateWithoutARateIsTakenBack)
{
    QString rateOfEuro, rateAfter;
    QDate dateAfter, dateBefore;
    QStringList said;
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_currency->setCurrentIndex(w->cdb_currency->findText(QStringLiteral("EUR")));
        rateOfEuro = w->ne_rate->text();
        // Noted before the date is changed, as this is the date that has to come back.
        dateBefore = w->de_date->date();
        const qsizetype before = dialogs.messages().size();
        w->de_date->setDate(QDate(2020, 1, 2));
        // Setting the date in code does not emit editingFinished, which Qt sends when the user
        // leaves the field or presses Enter. Without this line the new date would not be checked
        // as a finished entry.
        emit w->de_date->editingFinished();
        said = dialogs.messages().mid(before);
        dateAfter = w->de_date->date();
        rateAfter = w->ne_rate->text();
        w->accept();
    });
    // The voucher was seeded with rate 1, so a value above it shows that choosing the currency
    // fetched a rate. That matters for the last comparison: an unchanged 1 would say nothing about
    // the rate being kept.
    EXPECT_GT(rateOfEuro.toDouble(), 1) << rateOfEuro.toStdString();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("A(z) EUR devizának nincs"))) << said.first().toStdString();
    EXPECT_EQ(dateAfter, dateBefore);
    EXPECT_EQ(rateAfter, rateOfEuro);
}

// "Delete" removes the line with the change part linked to it, and the head read again
// keeps the voucher number it was given.
TEST_F(SupplyTest, DeleteTakesTheLinkedChangePartAndRereadsTheHead)
{
    serverSql(QStringLiteral("update move_temp_head set prefix_year = 2026, prefix_serial = 97 where temp_head_id = %1")
                  .arg(kHead));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id, "
                             "change_part_item) values (97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, "
                             "5000, 1, 3, 97102), (97102, %1, 1, 2, 97102, 'Teszt ablaktörlő', 1, 1200, 1200, 1200, "
                             "1200, 1, 3, null), (97103, %1, 1, 3, 97102, 'Teszt ablaktörlő', 2, 1200, 1200, 2400, "
                             "2400, 1, 3, null)")
                  .arg(kHead));
    QString numberBefore, numberAfter;
    QStringList left;
    open(kHead, 0, [&](Tsupply_frm *w) {
        numberBefore = w->e_voucher_number->text();
        // The first row is the one holding the link. The answer queued next belongs to the
        // question the delete button asks.
        w->tv->SetFocusedRowIndex(0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        numberAfter = w->e_voucher_number->text();
        left = rows(w);
        w->accept();
    });
    EXPECT_TRUE(numberBefore.endsWith(QStringLiteral("97"))) << numberBefore.toStdString();
    EXPECT_EQ(numberAfter, numberBefore);
    EXPECT_EQ(left, QStringList{QStringLiteral("T97-ABL 2 1200 3")});
    // Checked on the server as well, since the window's list alone would not show whether both
    // rows are really gone.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temp_id) from move_temp_item where temp_head_id = %1")
                              .arg(kHead)),
              QStringLiteral("97103"));
}

// A change part received from the brand's default supplier is neither changed nor
// deleted on the receipt (its pairing is kept); another part of the receipt is.
TEST_F(SupplyTest, AChangePartFromTheDefaultSupplierStaysAsItIs)
{
    serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'def_sup'").arg(kSupplier));
    // The data module keeps parameters once read; the last argument makes it read this one again,
    // as setFlag() does for flags. Otherwise the window could still work with the previous default
    // supplier.
    dm->GetSysParamInt(QStringLiteral("def_sup"), 0, 0, true);
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, changepart) values (97102, "
                             "'T97C', 'Teszt csere', 'Y')"));
    // Only the first article joins the change part group. Both lines come from the default
    // supplier, so the second one shows that the supplier alone does not lock a line.
    serverSql(QStringLiteral("update article set artgroup_id = 97102 where art_id = 97101"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, 5000, 1, 3), (97102, %1, "
                             "1, 2, 97102, 'Teszt ablaktörlő', 1, 1200, 1200, 1200, 1200, 1, 3)")
                  .arg(kHead));
    QList<bool> modify, remove;
    open(kHead, 0, [&](Tsupply_frm *w) {
        // The buttons follow the focused row, so each row is focused before they are read. The
        // lists then hold the state per row, the change part first.
        for (int row : {0, 1}) {
            w->tv->SetFocusedRowIndex(row);
            modify << w->b_mod_rec->isEnabled();
            remove << w->b_del_rec->isEnabled();
        }
        w->accept();
    });
    EXPECT_EQ(modify, (QList<bool>{false, true}));
    EXPECT_EQ(remove, (QList<bool>{false, true}));
}

// An excise receipt runs the customs export after writing, and the reserve list follows
// the receipt where it is asked for (here: nothing was reserved, which it says).
TEST_F(SupplyTest, AnExciseReceiptRunsTheCustomsExportAndTheReserveList)
{
    setFlag("kompakt_zoll_auto_export", true);
    setFlag("reservlist_after_supply", true);
    // The excise number is what the refused receipt of the excise test lacks. With it the goods
    // may enter destination 1, and the voucher is written and marked as an excise one, which the
    // last query checks.
    serverSql(QStringLiteral("update customer set excise_number = 'HU00971JOV' where cus_id = %1").arg(kSupplier));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, 5000, 1, 1)")
                  .arg(kHead));
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-J' where temp_head_id = %1").arg(kHead));
    auto &slot = TPartsServices::RunKompaktZollExportSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<bool> exports;
    // Records the argument of each call, so one list shows both that the export ran exactly once
    // and that it was asked to export only.
    slot = [&](QWidget *, bool exportOnly) { exports << exportOnly; };
    const qsizetype before = dialogs.messages().size();
    EXPECT_TRUE(open(kHead, 0, [&](Tsupply_frm *w) {
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    }));
    EXPECT_EQ(exports, QList<bool>{true});
    EXPECT_TRUE(dialogs.messages().mid(before).contains(QStringLiteral("A bevételezés nem foglalt készletet.")))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select excise_voucher from voucher where supply_voucher_number = 'SZL-J'")),
              QStringLiteral("1"));
}

// Outside QR mode a quantity label ("NUM" and a number with ".") opens the item dialog for
// the current item with the line's values and the label's quantity as the automatic one
// (which confirms the line at once); a number written
// with "," is refused. The dialog learns the receipt's supplier, move type and store.
TEST_F(SupplyTest, AQuantityLabelOpensTheCurrentItemWithItsValues)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id, memo) "
                             "values (97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, 5000, 1, 3, "
                             "'sérült doboz')")
                  .arg(kHead));
    auto &slot = TPartsServices::EditReceiptItemSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList asked;
    // arg() fills the lowest numbered marker still open, not the leftmost. The automatic quantity
    // is passed ninth and therefore lands in %9, although it is printed right after the quantity.
    // A new field needs the next number, wherever it stands in the text.
    slot = [&](TReceiptItemEdit &r) {
        asked << QStringLiteral("%1 %2 q=%3 auto=%9 p=%4 to=%5 sup=%6 kind=%7 %8")
                     .arg(r.tempId)
                     .arg(r.partText)
                     .arg(r.quantity)
                     .arg(r.price)
                     .arg(r.storeId)
                     .arg(r.supplierId)
                     .arg(r.destinationKind)
                     .arg(r.memo)
                     .arg(r.autoQuantity);
        return false;
    };
    QStringList said;
    open(kHead, 0, [&](Tsupply_frm *w) {
        const qsizetype before = dialogs.messages().size();
        // The comma is refused before the dialog is asked for, so "asked" ends up with a single
        // entry, the one from the label with a point.
        w->Scanned(QStringLiteral("NUM2,5"));
        w->Scanned(QStringLiteral("NUM2.5"));
        said = dialogs.messages().mid(before);
        w->accept();
    });
    EXPECT_EQ(said, QStringList{QStringLiteral("Hibás szám!")});
    // The line's own quantity stays 1 and the label's 2.5 travels separately as the automatic one.
    // A dialog that mixed the two would lose the quantity the line had before.
    EXPECT_EQ(asked, QStringList{QStringLiteral("97101 T97-FEK Teszt fékpofa q=1 auto=2.5 p=5000 to=3 sup=97101 kind=2 "
                                                "sérült doboz")});
}

// The totals of a supplier of another EU member country with an EU VAT number carry no
// VAT, the gross still adding the rows' VAT; a supplier at home or outside the EU pays it.
// The supplier's box shows its address and phone.
TEST_F(SupplyTest, AnIntraEuSupplierShowsNoVatInTheTotals)
{
    // The row carries its VAT itself: 1000 net and 270 VAT. Whatever the supplier's country, the
    // gross therefore stays 1000 + 270 = 1270, while the VAT shown is 0 or 270.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, curr_vat, to_type, to_id) "
                             "values (97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 1000, 1000, 1000, 1000, 270, 1, 3)")
                  .arg(kHead));
    serverSql(QStringLiteral("update customer set cus_tel = '+36 1 555 0101' where cus_id = %1").arg(kSupplier));
    struct Case
    {
        const char *name;
        int country;
        // A piece of SQL with its own quotes, so that null can be given without them.
        const char *euNumber;
        double vat;
    } const cases[] = {{"Austrian with an EU number", 2, "'ATU12345678'", 0},
                       {"Austrian without one", 2, "null", 270},
                       {"Serbian", 4, "'RS123'", 270},
                       {"at home", 1, "'HU12345678'", 270}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update customer set country_code_id = %1, cus_eu_cessnum = %2 where cus_id = %3")
                      .arg(c.country)
                      .arg(QString::fromLatin1(c.euNumber))
                      .arg(kSupplier));
        QString vat, gross, box;
        open(kHead, 0, [&](Tsupply_frm *w) {
            vat = w->ce_vat->text();
            gross = w->ce_brutto->text();
            box = w->Memo1->toPlainText();
            w->accept();
        });
        // The expected text is made by the program's own formatting function, which keeps the test
        // independent of separators.
        EXPECT_EQ(vat, qiro::AmountText(c.vat, 2));
        EXPECT_EQ(gross, qiro::AmountText(1270.0, 2));
        for (const char *line : {"1097 Budapest", "Gubacsi út 1.", "+36 1 555 0101"})
            EXPECT_TRUE(box.contains(QString::fromUtf8(line))) << line << " in " << box.toStdString();
    }
}

// "Open orders" takes the chosen lines of the supplier's orders onto the receipt with
// their order number; typing another supplier takes them away again, a line of other
// origin staying.
TEST_F(SupplyTest, OrderLinesComeWithTheSupplierAndGoWithIt)
{
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, cus_id, site_id) values (97301, 'SZR', 2026, 973, 40, %1, "
                             "1)")
                  .arg(kSupplier));
    // Ordered 4 and completed 1 leave 3 to receive, at the order's price of 4900 and not the
    // article's 5000. The expected row "T97-FEK 3 4900 3" shows both.
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id) values (97301, 97301, "
                             "1, 97101, 4, 1, 4900, 40)"));
    // A line without a supplier order, on the receipt before the orders are taken. It is the one
    // that must remain when the supplier is changed.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97102, 'Teszt ablaktörlő', 1, 1200, 1200, 1200, 1200, 1, 3)")
                  .arg(kHead));
    auto &slot = TPartsServices::ChooseSupplierOrdersSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<int> askedFor;
    slot = [&](TSupplierOrdersChoice &choice) {
        askedFor << choice.supplierId;
        choice.chosen = {97301};
        return true;
    };
    QStringList taken, left;
    QString orderNumber;
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        QTest::mouseClick(w->b_orders, Qt::LeftButton);
        taken = rows(w);
        TZRpcClientDBQuery *q = w->q_mem();
        // The row is searched by its supplier order, since its position on the receipt is not part
        // of what is tested.
        for (int r = 0; r < q->RecordCount(); ++r)
            if (q->ValueAt(r, q->FindField(QStringLiteral("SUP_ORDER"))).toInt() == 97301)
                orderNumber = q->ValueAt(r, q->FindField(QStringLiteral("SUPPLIER_ORDER_NUMBER"))).toString();
        w->ce_customer->setFocus();
        // A single typed character is enough to leave the chosen supplier. The rows are read right
        // after it, without another supplier having been chosen.
        QTest::keyClick(w->ce_customer, Qt::Key_X);
        left = rows(w);
        w->accept();
    });
    EXPECT_EQ(askedFor, QList<int>{kSupplier});
    ASSERT_EQ(taken.size(), 2) << taken.join(u'|').toStdString();
    EXPECT_TRUE(taken.contains(QStringLiteral("T97-FEK 3 4900 3"))) << taken.join(u'|').toStdString();
    EXPECT_FALSE(orderNumber.trimmed().isEmpty());
    EXPECT_EQ(left, QStringList{QStringLiteral("T97-ABL 1 1200 3")});
}

// "Print" on an unwritten receipt prints the temporary voucher as a receipt marked
// temporary: the supplier, the supplier voucher number, the lines and the total.
TEST_F(SupplyTest, AnUnwrittenReceiptPrintsMarkedTemporary)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97101, 'Teszt fékpofa', 2, 5000, 5000, 10000, 10000, 1, 3)")
                  .arg(kHead));
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-P' where temp_head_id = %1").arg(kHead));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("receipt.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Declared after the printers, so it runs before they are destroyed, and the program is not
    // left with a pointer to a backend that no longer exists. Keep this order.
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    open(kHead, 0, [&](Tsupply_frm *w) {
        // A modal window inside a modal window: the printer dialog comes up during the click on
        // "Print", so its answer has to be armed within the callback, just before the click.
        OnModal<Tfrm_choose_printer> choose([](Tfrm_choose_printer *d) { d->b_printerClick(); });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        EXPECT_TRUE(choose.answered());
        w->accept();
    });
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString text = printers.texts.first();
    for (const char *expected : {"RAKTÁRI BEVÉTELEZÉS", "IDEIGLENES BIZONYLAT", "Teszt Alkatrész Kft.", "SZL-P",
                                 "T97-FEK", "Teszt fékpofa"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    // Printing leaves the receipt unwritten: no voucher with this number exists afterwards.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where supply_voucher_number = 'SZL-P'")),
              QStringLiteral("0"));
}

} // namespace

namespace {

// Needs no server, since the style is worked out from a plain state alone. Most cases set two
// conditions at once, and the number returned tells which one ranks higher; read in order, the
// cases describe the ranking.
TEST(SupplyRowStyles, TheFirstThingWrongWithALineColoursIt)
{
    using qiro::parts::TSupplyRowState;
    // Starts from a line with nothing wrong, a purchase (move type 2) with a temporary id, and
    // lets the case spoil what it needs. The first expectation confirms that this starting state
    // has style 0.
    const auto style = [](const std::function<void(TSupplyRowState &)> &set) {
        TSupplyRowState s;
        s.tempId = 1;
        s.moveType = 2;
        set(s);
        return qiro::parts::SupplyRowStyle(s);
    };
    EXPECT_EQ(style([](TSupplyRowState &) {}), 0);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.tempId = 0, s.hasPart = false; }), 91);
    // A missing part gives 43 even with a supplier order of -1. The next case keeps the -1, has a
    // part and gives 103, so the missing part ranks first.
    EXPECT_EQ(style([](TSupplyRowState &s) { s.hasPart = false, s.supplierOrder = -1; }), 43);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.supplierOrder = -1, s.qrMode = true; }), 103);
    // QR mode is set here and in the case before it, yet the results differ: 103 comes from the
    // supplier order of -1, and 106 appears once that is gone and the locator is missing.
    EXPECT_EQ(style([](TSupplyRowState &s) { s.qrMode = true, s.hasLocator = false; }), 106);
    EXPECT_EQ(style([](TSupplyRowState &s) {
                  s.qrMode = true, s.fromBillingData = true, s.hasDestination = false, s.zeroPrice = true;
              }),
              64);
    // A zero price hides a differing unit: both together give 148, and the unit shows its own 160
    // only when it is alone.
    EXPECT_EQ(style([](TSupplyRowState &s) { s.zeroPrice = true, s.unitDiffers = true; }), 148);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.unitDiffers = true; }), 160);
    // The purchase rules belong to purchases alone.
    EXPECT_EQ(style([](TSupplyRowState &s) { s.moveType = 10, s.zeroPrice = true, s.hasLocator = false; }), 0);
}

} // namespace
