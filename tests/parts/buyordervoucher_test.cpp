// The buyer order voucher against the reference server, offscreen: a new order for a
// customer with an item entered in the item editor, its sums and proposed deposit, the
// write with the new number and its deposit invoice; an existing order reopened (an
// unchanged one closed without a write, a removed item written as deleted and logged);
// the write refused without a buyer; an order another user holds not opened; Cancel
// keeping the copy, which the suspended vouchers' chooser lists and reopens.

#include "chooserfixture.h"
#include "qtwait.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "partners/sentmessages.h"
#include "parts/buyorder/borditem.h"
#include "invoicing/invoicingservices.h"
#include "parts/buyorder/buyorderlog.h"
#include "parts/buyorder/buyordkiegy.h"
#include "parts/buyorder/buyordv.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/counter/quickwork.h"
#include "parts/temp/tempchose.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "crm/customerevents.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"

#include "controls/zcaptionctrls.h"

#include <QAction>
#include <QKeySequence>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <iterator>
#include <optional>

using choosertest::OnModal;

namespace {

// The tests reuse this number in other tables, so an id in an SQL text has to be read together
// with its table. In seedOrder 58001 is at once the customer, the order head and the first order
// line.
constexpr int kBuyer = 58001;

using qiro::test::TextPrinters;

// The voucher and its dialogs are modal, so the call that opens one returns only when it is
// closed. A test therefore arms an OnModal handler first and makes the opening call afterwards.
// The handler drives the window and copies what it sees into locals captured by reference, and the
// checks after the call read those locals. answered() tells whether the handler ran, and is
// asserted before the values it filled are used.
class BuyerOrderVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    // The base set-up has to run first, because the server, the session and the recorded dialogs
    // used below come from it.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the name and the address are filled in. A test that needs a default agent, a credit
        // limit, a mobile number or a deposit rule for this buyer updates the row itself.
        serverSql(QStringLiteral(
                      "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                      "(%1, 'Teszt Vevő 58 Kft.', '1117', 'Budapest', 'Hunyadi u. 5.')")
                      .arg(kBuyer));
        // The part group is found through part 1, so its own id need not be known here. The 50 %
        // set here is what the expected deposits are worked out from: a line of 20 000 net and 5
        // 400 VAT, 25 400 gross, gives a proposal of 12 700.
        serverSql(QStringLiteral(
            "update artgroup set def_deposit = 50 where artgroup_id = (select artgroup_id from "
            "article where art_id = 1)"));
        // The session is opened after the rows above are in place. A test that later changes
        // system parameters or user rights repeats the login and the setting of the rights, or has
        // the changed parameter read again, before it opens a window.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // An order of the buyer on the server: two lines of part 1, 2 and 1 pieces at 10 000.
    int seedOrder()
    {
        // State 10 is the state of an order just recorded. Prefix, year and serial together make
        // the number VR-2026/005801 that the printing, messaging and sending tests look for. The
        // ids are fixed, so a test that calls this more than once has to delete the rows in
        // between.
        serverSql(QStringLiteral(
                      "insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                      "order_year, order_serial, order_cre_date, order_state_id, order_deposit_sum) values "
                      "(58001, %1, 1, 'VR', 2026, 5801, '2026-12-10 09:00:00', 10, 0)")
                      .arg(kBuyer));
        // Neither line has anything delivered or reserved, and both are in state 10 like the head.
        // The net values are 20 000 and 10 000 at 27 % VAT. Tests that need a later state, a
        // reservation or another part update these rows after seeding.
        serverSql(
            QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                           "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, "
                           "tax_rate, order_state_id, cus_id, site_id) values (58001, 58001, 1, 1, 2, 0, 0, "
                           "10000, 0, 27, 10, %1, 1), (58002, 58001, 2, 1, 1, 0, 0, 10000, 0, 27, 10, %1, 1)")
                .arg(kBuyer));
        // This is the id of the order head. The first line happens to have the same number, the
        // second line is 58002.
        return 58001;
    }

    // Enters a line of part 1 in the item editor the voucher's "New itm" opens.
    void addLine(TBuyer_order_vou_frm *w, const QString &quantity, bool *written)
    {
        // The editor opens modally from the click on "New itm" further down, so its handler has to
        // be waiting before that click. The part is typed and then looked up with the field's own
        // button, and the quantity comes after it.
        OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("1K0615301AA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->setFocus();
            // The field already holds a quantity. Selecting it makes the typed text replace that
            // value instead of being added to its digits.
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, quantity);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            *written = !d->isVisible();
            // A refused OK leaves the editor on the screen. It is closed here so that the click
            // that opened it can return; *written has already recorded the refusal, and the caller
            // decides what that means for its test.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        // This check does not stop the test. Callers that depend on the line assert their own
        // lineWritten flag after the voucher has closed.
        EXPECT_TRUE(editor.answered());
    }

    // Gives the number of locks held on one record as text, so callers compare it with "0" or "1".
    // The table name is compared as it is written in the lock row, which is why callers pass it in
    // capitals. While a voucher is open its copy is locked, and an existing order is locked as
    // well.
    QString lockCount(const QString &table, int id)
    {
        return serverValue(
            QStringLiteral("select count(*) from lock_table where table_name = '%1' and record_id = '%2'")
                .arg(table)
                .arg(id));
    }
    // Counts the temporary copies made of a written order, which is how the voucher edits it: the
    // changes go to the copy and reach the order at OK. A result of "0" after closing means the
    // copy was dropped. The copy of a new order is looked up by its temp_head_id instead.
    QString copies(int order)
    {
        return serverValue(
            QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(order));
    }
};

// Rows pasted into the items give their part numbers and quantities (a comma read as the
// decimal point) to the server, which writes the known parts as order lines at their
// prices; a number no part carries is named, and the grid shows the server's lines.
TEST_F(BuyerOrderVoucherTest, PastedPartNumbersBecomeOrderLines)
{
    // The locals start with values that a passing run cannot leave in them. Had the handler not
    // done its work, 0 for the head and -1 for the rows would fail the checks below.
    int tempHead = 0, rows = -1;
    bool pasteOffered = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        // Closes the window when the handler ends, also when a failed ASSERT leaves the handler
        // early; otherwise the opening call would not return. Closing with done() asks nothing and
        // leaves the copy on the server, which is why the pasted line can still be queried after
        // the window has gone.
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        pasteOffered = w->DbGrid1->OptionsData.Pasting;
        // Each pasted row has four cells separated by tabs: a row number, the part number, an
        // empty cell and the quantity. The first row tests the decimal comma, 1,5 becoming 1.5,
        // the second a number that belongs to no part.
        w->DbGrid1->PasteText(QStringLiteral("1\t1K0615301AA\t\t1,5\n2\tT58-NINCS-ILYEN\t\t1\n"));
        tempHead = w->temp_head_id;
        rows = w->DbGrid1->RowCount();
    });
    // With a buyer and a prefix the opener starts a new order. The same opener is given a
    // temporary head id and three arguments where a kept copy is to be reopened, as the quick
    // login test does.
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {kBuyer, QStringLiteral("VR")},
                         QStringLiteral("parts"));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(pasteOffered);
    ASSERT_GT(tempHead, 0);
    // Exactly one message must name the unknown number. The known part of the other row is still
    // taken over, so one row out of two reaches the grid.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("T58-NINCS-ILYEN")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 1);
    // The price is turned into the word "list" when it equals the part's list price, so the
    // expected text does not depend on the price in the seed data. Any other price would appear as
    // a number and fail the comparison. Type 3 marks the buyer order lines of a temporary voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select i.art_id || ' ' || i.quantity || ' ' || case when i.price = "
                                         "nvl(a.list_price, 0) then 'list' else i.price end from move_temp_item i "
                                         "join article a on a.art_id = i.art_id where i.temp_head_id = %1 and "
                                         "i.temptype_id = 3")
                              .arg(tempHead)),
              QStringLiteral("1 1.5 list"));
}

// In a Mercedes session with the diagnostic system's interface, "XENTRY-be küldés"
// opens a parts list for the order's temporary voucher and its page, the parts put on it
// come in as order lines (an unknown number named), and the list can be deleted there;
// dropping the copy of an order with a list asks, and takes the list with it.
TEST_F(BuyerOrderVoucherTest, TheXentryPartsListOfTheOrderIsOpenedImportedAndDeleted)
{
    // "or ignore" lets the insert pass whether or not the interface is already entered as
    // installed.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = 'mercedes_xentry_srsds_%1_prod'")
                      .arg(QLatin1String(part)));
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (58001, 'MERCEDES')"));
    // The interface, its settings and the brand were added after the fixture had logged in, so the
    // session is opened again before the brand is chosen and the voucher is opened.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    dm->SetCurrentBrand(58001, QStringLiteral("MERCEDES"));
    QList<QUrl> opened;
    // The address is collected instead of being opened, and true reports it as opened. The opener
    // replaced here is shared by the program, so the previous one is put back by the guard when
    // the test ends.
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    // Each flag starts as the opposite of what is expected of it. A step that was skipped, or a
    // handler that did not run, then shows up as a failure.
    int head = 0, lines = -1;
    bool boxShown = false, importBefore = true, idShown = false, epcAfter = true, importAfter = false,
         idAfterDelete = true, epcAfterDelete = false;
    QString shownId;
    QString list, deletedByButton, importedLine;
    bool listAgain = false, dropAsked = false, closedOnDrop = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The box has to be shown and already ticked without any action of the user, which is why
        // this is read before the first click.
        boxShown = w->chk_uses_xentry->isVisible() && w->chk_uses_xentry->isChecked();
        importBefore = w->btnECAT->isEnabled();
        // The head is read after this click, not before it: the parts list is named after the
        // temporary voucher, so the click needs a head to exist. With head 7 the list is PL-1-7,
        // while the box on the form shows just 7.
        QTest::mouseClick(w->b_start_EPC, Qt::LeftButton);
        head = w->temp_head_id;
        list = QStringLiteral("PL-1-%1").arg(head);
        idShown = w->e_xentry_id->isVisible();
        shownId = w->e_xentry_id->text();
        epcAfter = w->b_start_EPC->isEnabled();
        importAfter = w->btnECAT->isEnabled();
        // Stands in for the work on the diagnostic system's page: the list gets two pieces of a
        // known part and one piece of a number no part has. The import further down has to take
        // the first and name the second.
        serverSql(QStringLiteral("insert into xentry_parts_list_item values ('%1', 1, '1K0615301AA', 2), ('%1', 2, "
                                 "'T58-NINCS-XENTRY', 1)")
                      .arg(list));
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        lines = w->DbGrid1->RowCount();
        importedLine = serverValue(QStringLiteral("select art_id || ' ' || quantity from move_temp_item where "
                                                  "temp_head_id = %1 and temptype_id = 3")
                                       .arg(head));
        // Deleting the list gives the buttons back as they were before it existed, its number
        // hidden and a new list possible. On the server the list is marked with "y" and its row
        // stays, so its state can still be read.
        QTest::mouseClick(w->b_del_xentry_list, Qt::LeftButton);
        idAfterDelete = w->e_xentry_id->isVisible();
        epcAfterDelete = w->b_start_EPC->isEnabled();
        deletedByButton = serverValue(
            QStringLiteral("select deleted from xentry_parts_list where partslistid = '%1'").arg(list));

        // A new list, then Cancel and drop: asked about the list, both go.
        QTest::mouseClick(w->b_start_EPC, Qt::LeftButton);
        listAgain = w->e_xentry_id->isVisible();
        // Two questions follow the click on b_close, and both answers have to be prepared before
        // it. The big question window is answered by its own handler, where ZButton1 drops the
        // copy; the question about the parts list is an ordinary message and takes the answer set
        // on the next line.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        dropAsked = drop.answered();
        closedOnDrop = !w->isVisible();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {kBuyer, QStringLiteral("VR")},
                         QStringLiteral("parts"));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(importBefore);
    ASSERT_GT(head, 0);
    EXPECT_TRUE(idShown);
    EXPECT_EQ(shownId, QString::number(head));
    EXPECT_FALSE(epcAfter);
    EXPECT_TRUE(importAfter);
    // The list is started twice in this test, before the import and again after the deletion, and
    // each start has to open one page.
    ASSERT_EQ(opened.size(), 2); // each list's page once
    EXPECT_TRUE(opened.first().toString().endsWith(list)) << opened.first().toString().toStdString();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("T58-NINCS-XENTRY")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(importedLine, QStringLiteral("1 2"));
    EXPECT_FALSE(idAfterDelete);
    EXPECT_TRUE(epcAfterDelete);
    EXPECT_EQ(deletedByButton, QStringLiteral("y"));
    EXPECT_TRUE(listAgain);
    EXPECT_TRUE(dropAsked);
    EXPECT_TRUE(closedOnDrop);
    // Deleting the list with its own button must not raise this question. The single occurrence
    // belongs to the dropping of the copy.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("XENTRY bevásárló lista tartozik")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from xentry_parts_list where partslistid = '%1'").arg(list)),
              QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
              QStringLiteral("0"));
}

// Follows a new order from the empty window to the written rows: the line goes to the temporary
// copy, OK turns the copy into an order, and the deposit typed in becomes an invoice. The expected
// sums are worked out from the line the server wrote, so the test does not depend on the seeded
// price of the part.
TEST_F(BuyerOrderVoucherTest, ANewOrderIsWrittenWithItsNumberAndDeposit)
{
    // The deposit invoice made goes to print (invoices are not printed at the cash desk).
    QList<int> printed;
    // The slot is taken by reference and its content is saved as a copy. Assigning to invoicePrint
    // therefore changes the program's own printer, and the guard has to put the saved one back for
    // the tests that follow.
    auto &invoicePrint = TInvoicingServices::InvoicePrinterSlot();
    const auto savedPrint = invoicePrint;
    const auto restorePrint = qScopeGuard([&] { invoicePrint = savedPrint; });
    // Records the invoice instead of printing it and reports success, so the write goes on as it
    // would after a real print.
    invoicePrint = [&printed](QWidget *, int invoiceId, bool) {
        printed << invoiceId;
        return true;
    };
    bool okBeforeItems = true, lineWritten = false, newItemShown = false;
    QString net, proposed;
    int tempHead = 0;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        newItemShown = w->B_new_rec->isEnabled();
        okBeforeItems = w->b_Ok->isEnabled();
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Vevő 58 Kft."));
        // A new order is in the home currency at rate 1, neither to be changed here.
        EXPECT_EQ(w->cdb_currency->currentText(), QStringLiteral("Forint"));
        EXPECT_FALSE(w->cdb_currency->isEnabled());
        EXPECT_EQ(w->ne_rate->text(), QStringLiteral("1,000000"));
        EXPECT_TRUE(w->ne_rate->isReadOnly());
        // The sums and the proposal are read after this line has been entered, since without a
        // line there is nothing to add up. The temporary head is also read after it, and has to be
        // a real one by then.
        addLine(w, QStringLiteral("2"), &lineWritten);
        tempHead = w->temp_head_id;
        net = w->l_netto->text();
        proposed = w->l_proposed_deposit->text();
        w->ce_deposit->setFocus();
        w->ce_deposit->selectAll();
        // The amount typed here is the one that must reach both the order and its invoice. The
        // proposal was read into its own variable before, so typing cannot disturb that check.
        qiro::test::typeText(w->ce_deposit, QStringLiteral("5000"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // The opener answers true when an order was written. Vouchers that were cancelled, refused or
    // closed unchanged answer false, as other tests here check.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"),
                                     {kBuyer, QStringLiteral("VR")}, QStringLiteral("parts")));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(newItemShown);
    EXPECT_FALSE(okBeforeItems);
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(tempHead, 0);
    const QString price =
        serverValue(QStringLiteral("select price from move_temp_item where art_id = 1 and "
                                   "temp_head_id in (select temp_head_id from move_temp_head where "
                                   "customer = %1)")
                        .arg(kBuyer));
    // Written: the copy is gone with its lock, the order holds the line and the deposit.
    EXPECT_EQ(price, QStringLiteral("<none>"));
    EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), tempHead), QStringLiteral("0"));
    // Joining the fields into one text checks the head and the line in a single query. The
    // expected VR|10|5000|2|10 reads: prefix, state of the head, deposit, ordered quantity, state
    // of the line.
    const QString order = serverValue(
        QStringLiteral(
            "select h.order_prefix || '|' || h.order_state_id || '|' || h.order_deposit_sum || '|' || "
            "b.ordered_quantity || '|' || b.order_state_id from buyer_order_head h join buyer_order b on "
            "b.buyer_order_head_id = h.buyer_order_head_id where h.cus_id = %1")
            .arg(kBuyer));
    EXPECT_EQ(order, QStringLiteral("VR|10|5000|2|10"));
    // The invoice is found through the order it belongs to, so this also proves that the link
    // between the two was written. Its serial is not fixed, hence the checks of the beginning and
    // the end only.
    const QString invoice = serverValue(
        QStringLiteral(
            "select i.filing_prefix || '|' || i.deposit_value from invoice i join buyer_order_head h on "
            "h.buyer_order_head_id = i.deposit_order_id where h.cus_id = %1")
            .arg(kBuyer));
    EXPECT_TRUE(invoice.startsWith(QStringLiteral("ELO-"))) << invoice.toStdString();
    EXPECT_TRUE(invoice.endsWith(QStringLiteral("|5000"))) << invoice.toStdString();
    // Comparing with a list of one id checks two things: that the deposit invoice went to print
    // once, and that no other invoice did.
    EXPECT_EQ(printed, QList<int>{serverValue(QStringLiteral("select i.inv_id from invoice i join buyer_order_head h on "
                                                             "h.buyer_order_head_id = i.deposit_order_id where h.cus_id = %1")
                                                  .arg(kBuyer))
                                      .toInt()});
    // The message names the order's number and the deposit invoice.
    const QString number = serverValue(
        QStringLiteral(
            "select prefix_str(order_prefix, order_year, order_serial) from buyer_order_head where cus_id = "
            "%1")
            .arg(kBuyer));
    // The texts of all dialogs are recorded, so the message is picked out by its opening words
    // before it is searched for the two numbers.
    const QString shown =
        dialogs.messages().filter(QStringLiteral("A következő bizonylat keletkezett")).join(u'|');
    EXPECT_TRUE(shown.contains(number.trimmed())) << shown.toStdString() << " / " << number.toStdString();
    EXPECT_TRUE(shown.contains(invoice.section(u'|', 0, 0))) << shown.toStdString();
    // Net of two parts at the line's price and discount, and half of their gross as the
    // deposit proposed (the part group takes 50 %), in forints.
    const QString line =
        serverValue(QStringLiteral("select order_price || '|' || nvl(discount, 0) || '|' || tax_rate "
                                   "from buyer_order where cus_id = %1")
                        .arg(kBuyer));
    // The sums are computed with the decimal type and not with double, so that the expected text
    // is not disturbed by binary rounding. The discount is read as 0 when the line has none.
    const qiro::Decimal unit = qiro::Decimal::FromString(line.section(u'|', 0, 0));
    const qiro::Decimal discount = qiro::Decimal::FromString(line.section(u'|', 1, 1));
    const qiro::Decimal tax = qiro::Decimal::FromString(line.section(u'|', 2, 2));
    // A price of zero would make the net and the proposal zero, and the comparisons below would
    // then say nothing about the calculation.
    ASSERT_GT(unit.Sign(), 0) << line.toStdString();
    const qiro::Decimal hundred = qiro::Decimal::FromString(u"100");
    // Discount and tax are percentages. Two pieces at 10 000 with a discount of 10 give 2 * 10 000
    // * 0.9 = 18 000 net; at 27 % VAT the gross is 22 860 and half of it, 11 430, is the deposit
    // proposed.
    const qiro::Decimal lineNet =
        qiro::Decimal::FromString(u"2") * unit * (qiro::Decimal::FromString(u"1") - discount / hundred);
    EXPECT_EQ(net, lineNet.ToString(0)) << line.toStdString();
    EXPECT_EQ(proposed, (lineNet * (hundred + tax) / hundred * qiro::Decimal::FromString(u"0.5")).ToString(0))
        << line.toStdString();
}

// The buyer's own agent comes with him to a new order and is written into its copy.
TEST_F(BuyerOrderVoucherTest, ANewOrderTakesTheBuyersAgent)
{
    // The agent is a customer row too, referred to by its id. The guard clears the reference again
    // when the test ends.
    serverSql(QStringLiteral("update customer set def_agent_id = 8901 where cus_id = %1").arg(kBuyer));
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update customer set def_agent_id = null where cus_id = %1").arg(kBuyer));
    });
    const QString agentName = serverValue(QStringLiteral("select cus_name from customer where cus_id = 8901"));
    // An empty name would equal an empty agent field, and the test would pass without any agent
    // having been shown.
    ASSERT_FALSE(agentName.isEmpty());
    QString shown;
    bool lineWritten = false;
    QString agentOfCopy;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        shown = w->ce_agent->text();
        addLine(w, QStringLiteral("1"), &lineWritten);
        // The agent is read while the voucher is open, because closing it below drops the copy and
        // its head.
        agentOfCopy = serverValue(
            QStringLiteral("select agent_id from move_temp_head where temp_head_id = %1").arg(w->temp_head_id));
        // Closing a voucher that has a changed copy asks what to do with it: ZButton1 drops the
        // copy, ZButton2 keeps it for later. The handler has to be armed before the click on
        // b_close.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {kBuyer, QStringLiteral("VR")},
                         QStringLiteral("parts"));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, agentName);
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(agentOfCopy, QStringLiteral("8901"));
}

// On a partner-system installation a new order's supplier is the partner system's own
// customer; elsewhere a new order has none.
TEST_F(BuyerOrderVoucherTest, ANewOrdersSupplierIsThePartnerSystemsCustomerWhereItHasOne)
{
    // A parameter that is null is read here as an empty text, and nullif turns the empty text back
    // into null when it is restored. Without the pair, a parameter that was not set would come
    // back with a value.
    const QString before = serverValue(QStringLiteral("select nvl(num_value || '', '') from system_params where code = "
                                                      "'SYSTEM_TYPE'"));
    // The session keeps the parameters in a cache, so after the restore the cache has to be
    // reloaded as well; changing the rows alone would leave the test's values in use.
    const auto restore = qScopeGuard([this, before] {
        serverSql(QStringLiteral("update system_params set num_value = nullif('%1', '') where code = 'SYSTEM_TYPE'")
                      .arg(before));
        serverSql(QStringLiteral("update system_params set num_value = null where code = 'PEL_PLV_customer'"));
        dm->ReloadSysParamCache();
    });
    // The partner system's customer is entered for both passes. The system type alone then decides
    // whether a new order takes it as its supplier.
    serverSql(QStringLiteral("update system_params set num_value = 8901 where code = 'PEL_PLV_customer'"));
    const QString partner = serverValue(QStringLiteral("select cus_name from customer where cus_id = 8901"));
    for (const int systemType : {5, 1}) {
        SCOPED_TRACE(systemType);
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(systemType));
        dm->ReloadSysParamCache();
        // Starts at -1 because 0 is a valid result here: it is what an order without a supplier
        // has.
        int supplier = -1;
        QString shown;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            supplier = w->supplier_id;
            shown = w->ce_supplier->text();
            // No line was entered, so the window can be closed directly, with no question about a
            // copy to answer.
            w->done(QDialog::Rejected);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {kBuyer, QStringLiteral("VR")},
                             QStringLiteral("parts"));
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(supplier, systemType == 5 ? 8901 : 0);
        EXPECT_EQ(shown, systemType == 5 ? partner : QString());
    }
}

// A buyer who orders without a deposit is proposed none; another buyer is proposed the part
// group's share of the order.
TEST_F(BuyerOrderVoucherTest, ABuyerWhoOrdersWithoutADepositIsProposedNone)
{
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update customer set order_dep_unperm = null where cus_id = %1").arg(kBuyer));
    });
    // Both passes enter the same line. The first shows that this line does have a deposit
    // proposed, which gives the zero of the second pass its meaning.
    for (const bool unpermitted : {false, true}) {
        SCOPED_TRACE(unpermitted);
        serverSql(QStringLiteral("update customer set order_dep_unperm = %1 where cus_id = %2")
                      .arg(unpermitted ? QStringLiteral("'Y'") : QStringLiteral("null"))
                      .arg(kBuyer));
        bool lineWritten = false;
        QString proposed;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            addLine(w, QStringLiteral("2"), &lineWritten);
            proposed = w->l_proposed_deposit->text();
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {kBuyer, QStringLiteral("VR")},
                             QStringLiteral("parts"));
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
        // Only zero or not zero is compared here. The amount itself is worked out in the test of
        // the new order.
        EXPECT_EQ(qiro::Decimal::FromString(proposed).IsZero(), unpermitted) << proposed.toStdString();
    }
}

// Save and OK both write, but Save leaves the window open on the order just written. The values
// are read between the two clicks, since OK closes the window. The OK that follows finds nothing
// changed and must add neither a line nor a log entry.
TEST_F(BuyerOrderVoucherTest, SaveStaysOnTheWrittenOrderWithAFreshCopyAndAnUnchangedOkWritesNothing)
{
    bool lineWritten = false, stayed = false, unchangedAfterSave = false;
    int order = 0, copy = 0;
    QString copyLocks;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        addLine(w, QStringLiteral("2"), &lineWritten);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        stayed = w->isVisible();
        order = w->border_head_id;
        copy = w->temp_head_id;
        unchangedAfterSave = w->unchanged;
        // Taken after Save, so this is the lock of the new copy. The head used before the write is
        // not the one meant: temp_head_id was read again after the click.
        copyLocks = lockCount(QStringLiteral("MOVE_TEMP_HEAD"), copy);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    // The result is true although the last click wrote nothing, because the order had been written
    // by Save during the same opening.
    EXPECT_TRUE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten);
    EXPECT_TRUE(stayed);
    ASSERT_GT(order, 0);
    // The request is also an output: after the call it carries the id of the order that was
    // written, for a caller that asked for a new one.
    EXPECT_EQ(request.orderId, order);
    // The saved order is open again as a locked copy of it, unchanged.
    EXPECT_GT(copy, 0);
    EXPECT_EQ(copyLocks, QStringLiteral("1"));
    EXPECT_TRUE(unchangedAfterSave);
    // OK on the unchanged copy wrote nothing more and dropped the copy.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select count(*) from buyer_order where buyer_order_head_id = %1").arg(order)),
        QStringLiteral("1"));
    // Entering a new order makes no log entries for its lines, and the unchanged OK must not make
    // one either.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from buyer_order_log where buyer_order_id in (select "
                                   "buyer_order_id from buyer_order where buyer_order_head_id = %1)")
                        .arg(order)),
        QStringLiteral("0"));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("BUYER_ORDER_HEAD"), order), QStringLiteral("0"));
}

// Opens the same order twice. The first pass shows that looking at an order leaves no trace; the
// second that removing a line changes its state and writes a log entry, while the row itself
// stays.
TEST_F(BuyerOrderVoucherTest, AnUnchangedOrderClosesWithoutAWriteAndARemovedItemIsWrittenAsDeleted)
{
    const int order = seedOrder();
    // Unchanged: OK writes nothing and drops the copy without asking.
    int rowsShown = 0;
    OnModal<TBuyer_order_vou_frm> first([&](TBuyer_order_vou_frm *w) {
        rowsShown = w->q_mem()->RecordCount();
        EXPECT_TRUE(w->unchanged);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // Should OK not close the window, it is closed here so that the opening call returns and
        // the checks can report the failure.
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    // False means that nothing was written, although the window was closed with OK.
    EXPECT_FALSE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(first.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("BUYER_ORDER_HEAD"), order), QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from buyer_order_log where buyer_order_id in (58001, "
                                   "58002)")),
        QStringLiteral("0"));

    // The second line removed: shown as "Storno", written as deleted and logged.
    QString storno;
    OnModal<TBuyer_order_vou_frm> second([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // An ASSERT in a handler leaves the handler, not the test. The guard set above still
        // closes the window, and the checks after the call decide the rest.
        ASSERT_EQ(w->q_mem()->RecordCount(), 2);
        EXPECT_EQ(lockCount(QStringLiteral("BUYER_ORDER_HEAD"), order), QStringLiteral("1"));
        // Row 1 is the second line, the one with id 58002. The removal works on the focused row,
        // so the focus has to be set before the click, and the answer to the confirming question
        // as well.
        w->DbGrid1->SetFocusedRowIndex(1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The removed line stays in the list and is only marked. The write needs it there to set
        // the state of the order line and to log the change.
        ASSERT_EQ(w->q_mem()->RecordCount(), 2);
        storno = w->DbGrid1->CellText(1, w->DbGrid1->ColumnByFieldName(QStringLiteral("STRNO"))->Index());
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest again;
    again.orderId = order;
    EXPECT_TRUE(OpenBuyerOrderVoucher(again));
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(storno, QStringLiteral("Storno"));
    // 90 is the state of a deleted line. The other line must still be in state 10, which shows
    // that the write touched only the line removed.
    EXPECT_EQ(
        serverValue(QStringLiteral("select order_state_id from buyer_order where buyer_order_id = 58002")),
        QStringLiteral("90"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select order_state_id from buyer_order where buyer_order_id = 58001")),
        QStringLiteral("10"));
    // The old and the new state are joined into one text, so "10>90" also proves that the line has
    // a single kind of change in its log.
    EXPECT_EQ(
        serverValue(QStringLiteral("select old_state_id || '>' || new_state_id from buyer_order_log where "
                                   "buyer_order_id = 58002")),
        QStringLiteral("10>90"));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("BUYER_ORDER_HEAD"), order), QStringLiteral("0"));
}

// An order's lines show the part first ordered, the unit, the margin group, the info, the
// supplier order and its type and the part's minimum order quantity; the margin group only
// to those who may see it; the columns the user arranged come back with the window.
TEST_F(BuyerOrderVoucherTest, TheLinesShowTheFirstPartTheSupplierOrderAndTheMinimumOrderQuantity)
{
    const int order = seedOrder();
    // A second part, so that the part first ordered differs from the one on the line and the two
    // columns cannot be mistaken for each other.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (58050, 'T58-ELSO', 'T58 első cikk', 1, 1, 100)"));
    serverSql(QStringLiteral("update article set min_order_quantity = 4 where art_id = 1"));
    // The order line points to a line of the supplier order, while the number shown belongs to the
    // head of that order. Both rows are needed for the number to appear.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, site_id) values (58050, 'SZR', 2026, 5850, 30, 1)"));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id) "
                             "values (58050, 58050, 1, 1)"));
    // The lowest type in the code list is taken, so no type number has to be fixed here. The check
    // below finds its description in the same way.
    serverSql(QStringLiteral("update buyer_order set original_art_id = 58050, supplier_order_id = 58050, "
                             "sup_order_type = (select min(item_id) from code_list where list_name = "
                             "'sup_order_type') where buyer_order_id = 58001"));
    // Opens the order, runs the given look at it and closes it with its own button, as a user
    // does. It is used twice because the column width set in the first opening has to be found in
    // the second.
    const auto open = [&](const std::function<void(TBuyer_order_vou_frm *)> &look) {
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            look(w);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = order;
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    };
    QMap<QString, QString> shown;
    bool marginShown = false, originalShown = false;
    int unitWidth = 0;
    open([&](TBuyer_order_vou_frm *w) {
        TZcxGridDBTableView *lines = w->DbGrid1;
        // A column that does not exist leaves no entry in the map. Its value is then an empty
        // text, which fails the comparison instead of crashing the test.
        for (const char *f : {"ORIGINAL_ART_NUMBER", "UNITNAME", "MARGIN_NAME", "SUP_ORDER_NUMBER",
                              "SUP_ORDER_TYPE_NAME", "MIN_ORDER_QUANTITY"})
            if (const TZcxGridDBColumn *c = lines->ColumnByFieldName(QString::fromLatin1(f)); c && lines->RowCount())
                shown.insert(QString::fromLatin1(f), lines->CellText(0, c->Index()).trimmed());
        const TZcxGridDBColumn *margin = lines->ColumnByFieldName(QStringLiteral("MARGIN_NAME"));
        marginShown = margin && margin->Visible();
        const TZcxGridDBColumn *original = lines->ColumnByFieldName(QStringLiteral("ORIGINAL_ART_NUMBER"));
        originalShown = original && original->Visible();
        // An unusual width, so that finding it again cannot be the effect of a default.
        if (TZcxGridDBColumn *unit = lines->ColumnByFieldName(QStringLiteral("UNITNAME")))
            unit->SetWidth(113);
    });
    EXPECT_EQ(shown.value(QStringLiteral("ORIGINAL_ART_NUMBER")), QStringLiteral("T58-ELSO"));
    EXPECT_EQ(shown.value(QStringLiteral("UNITNAME")),
              serverValue(QStringLiteral("select u.code from art_unit u, article a where a.art_id = 1 and u.unit_id = "
                                         "a.unit_id")));
    EXPECT_FALSE(shown.value(QStringLiteral("MARGIN_NAME")).isEmpty());
    EXPECT_EQ(shown.value(QStringLiteral("SUP_ORDER_NUMBER")),
              serverValue(QStringLiteral("select prefix_str('SZR', 2026, 5850)")));
    EXPECT_EQ(shown.value(QStringLiteral("SUP_ORDER_TYPE_NAME")),
              serverValue(QStringLiteral("select description from code_list where list_name = 'sup_order_type' and "
                                         "item_id = (select min(item_id) from code_list where list_name = "
                                         "'sup_order_type')")));
    // Compared as a number, so the decimals in which the grid shows the quantity do not matter.
    EXPECT_EQ(shown.value(QStringLiteral("MIN_ORDER_QUANTITY")).toDouble(), 4);
    EXPECT_TRUE(marginShown);
    EXPECT_TRUE(originalShown);

    // The right is removed from the session's list of rights by a comparison that ignores
    // capitals, and the shortened list is set again. The rows on the server are not touched.
    QStringList rights = dm->UserRightsText().split(u',');
    rights.removeIf([](const QString &r) { return r.compare(QLatin1String("view_rabbat_code"), Qt::CaseInsensitive) == 0; });
    SetUserRights(rights.join(u','));
    const bool wasSuperUser = IsSuperUser();
    // The super user flag goes off as well, so that neither it nor the right can show the margin
    // group. The flag belongs to the session and is put back by the guard.
    SetIsSuperUser(false);
    const auto restoreSuperUser = qScopeGuard([wasSuperUser] { SetIsSuperUser(wasSuperUser); });
    open([&](TBuyer_order_vou_frm *w) {
        const TZcxGridDBColumn *margin = w->DbGrid1->ColumnByFieldName(QStringLiteral("MARGIN_NAME"));
        // A missing column counts as shown here, so the check below fails if the column is gone
        // altogether and passes only when it exists and is hidden.
        marginShown = !margin || margin->Visible();
        const TZcxGridDBColumn *unit = w->DbGrid1->ColumnByFieldName(QStringLiteral("UNITNAME"));
        unitWidth = unit ? unit->Width() : 0;
    });
    EXPECT_FALSE(marginShown);
    EXPECT_EQ(unitWidth, 113);
}

// "!" opens the buyer's event history; the main window's part-information key asks about
// the current line's part; on a partner-system installation a line ordered in no whole
// multiple of its part's minimum order quantity shows that quantity in red.
TEST_F(BuyerOrderVoucherTest, TheBuyersHistoryThePartInformationKeyAndAnUnevenMinimumQuantity)
{
    // The seeded lines have 2 and 1 pieces. Against a minimum of 2 the first is a whole package
    // and the second is not.
    const int order = seedOrder();
    serverSql(QStringLiteral("update article set min_order_quantity = 2 where art_id = 1"));
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    // The menu has to be built before its items can be looked up by name.
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // The key is set by the test, so it does not depend on the shortcut the menu was built with.
    // The voucher must take the key from this menu item.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // The hook is replaced for the life of this object and notes the part number of each request,
    // answering that it has been dealt with.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    int historyShown = 0;
    QStringList minimumColours;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TZcxGridDBTableView *lines = w->DbGrid1;
        const TZcxGridDBColumn *minimum = lines->ColumnByFieldName(QStringLiteral("MIN_ORDER_QUANTITY"));
        // The colouring is asked for directly, the way the grid does when it draws a cell: the
        // handler gets black text on white and may change the colours it was given. The names of
        // the colours are collected by row, black for 2 pieces and red for 1.
        for (int r = 0; minimum && r < lines->RowCount(); ++r) {
            QColor text(Qt::black), brush(Qt::white);
            if (lines->OnCustomDrawCell)
                lines->OnCustomDrawCell(r, minimum->Index(), false, text, brush);
            minimumColours << text.name();
        }
        lines->SetFocusedRowIndex(0);
        // The key goes to the widget that has the focus, and the question is about the focused
        // row. Both are set before the key is sent.
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_F9, Qt::ControlModifier);
        // The button is found by its object name. If it is missing, historyShown stays 0 and the
        // check after the call reports it.
        if (auto *button = w->findChild<QPushButton *>(QStringLiteral("ZSpeedButton1"))) {
            OnModal<Tcustomer_events_frm> events([&](Tcustomer_events_frm *e) {
                ++historyShown;
                e->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked, QStringList{serverValue(QStringLiteral("select art_number from article where art_id = 1"))});
    EXPECT_EQ(historyShown, 1);
    // Two pieces, a whole package of two; one piece, short of it.
    EXPECT_EQ(minimumColours, (QStringList{QColor(Qt::black).name(), QColor(Qt::red).name()}));
}

// An exchange part's line (part group of exchange parts, automatic exchange parts on) can
// be neither changed nor deleted; a line of an order the repair order made can be deleted
// only while its work item is unstarted or in status 12.
TEST_F(BuyerOrderVoucherTest, ExchangePartLinesAndRepairOrderLinesInProgressStay)
{
    // One line of an order and what the voucher must allow on it. workStatus is put into the SQL
    // as it stands, so "null" is a missing status and not a text.
    struct Case
    {
        const char *name;
        int orderType;
        bool exchangeGroup;
        const char *workStatus;
        bool modify, remove;
    };
    // The two buttons are judged separately: a line from a repair order whose work is in status 5
    // may still be changed but not deleted. An exchange part allows neither, whatever its order.
    const Case cases[] = {{"ordinary", 1, false, "null", true, true},
                          {"exchange part", 1, true, "null", false, false},
                          {"repair order, started", 3, false, "5", true, false},
                          {"repair order, status 12", 3, false, "12", true, true},
                          {"repair order, no status", 3, false, "null", true, true}};
    // The kind of an order follows from its prefix: the head has no column for it here. This
    // prefix carries order type 3, that of orders made by a repair order, and has to be entered
    // for the site as well.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, prefix_group_id, order_type_id, "
                             "description, ser_length) values (58090, 'T58M', 1, 2, 3, 'T58 munkalap rendelés', 5)"));
    serverSql(QStringLiteral("insert into prefix_site values (58090, 1)"));
    // Changing the row is not enough, since the session has read the parameter before. It is read
    // again with the last argument true, and the current brand is then set once more to its own
    // value.
    const auto changeParts = [this](const QString &flag) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'auto_changepart'").arg(flag));
        dm->GetSysParamFlag(QStringLiteral("auto_changepart"), 0, 0, true);
        dm->SetCurrentBrand(dm->CurrentBrandId(), dm->CurrentBrandName());
    };
    changeParts(QStringLiteral("'y'"));
    const auto restore = qScopeGuard([&] { changeParts(QStringLiteral("null")); });
    int id = 58100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own id, used for the work item, the order head and the order line
        // alike, so the cases do not disturb one another and nothing has to be deleted between
        // them.
        ++id;
        // The group of part 1 is switched for each case, since the same part stands on all the
        // lines. The cases that are not about exchange parts clear the mark again.
        serverSql(QStringLiteral("update artgroup set changepart = %1 where artgroup_id = (select artgroup_id from "
                                 "article where art_id = 1)")
                      .arg(c.exchangeGroup ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, wkstat_id) values (%1, 0, 1, %2)")
                      .arg(id)
                      .arg(QLatin1String(c.workStatus)));
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                                 "order_year, order_serial, order_cre_date, order_state_id, order_deposit_sum) values "
                                 "(%1, %2, 1, '%3', 2026, %1, '2026-12-10 09:00:00', 10, 0)")
                      .arg(id)
                      .arg(kBuyer)
                      .arg(c.orderType == 3 ? QStringLiteral("T58M") : QStringLiteral("VR")));
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                                 "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, tax_rate, "
                                 "order_state_id, cus_id, site_id, witem_id) values (%1, %1, 1, 1, 1, 0, 0, 10000, 0, 27, "
                                 "10, %2, 1, %1)")
                      .arg(id)
                      .arg(kBuyer));
        // Both start as the opposite of what is expected, so a window that did not open cannot
        // pass the checks.
        bool modify = !c.modify, remove = !c.remove;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->DbGrid1->SetFocusedRowIndex(0);
            // It is not enough that the button is enabled: its caption must also be the one for
            // modifying. An enabled button under another caption counts as not modifiable.
            modify = w->b_mod_rec->isEnabled() && w->b_mod_rec->text() == GetLangText(1000033, QStringLiteral("Modify"));
            remove = w->b_del_rec->isEnabled();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = id;
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(modify, c.modify);
        EXPECT_EQ(remove, c.remove);
    }
}

// Where shipping is charged, the order shows its shipment type and a changed one is written
// with the order; elsewhere the box is not shown.
TEST_F(BuyerOrderVoucherTest, TheShipmentTypeIsShownWhereShippingIsChargedAndWrittenWithTheOrder)
{
    const int order = seedOrder();
    // A type is stored on the order before the first opening, so the box is hidden because of the
    // missing parameter and not because the order has no type.
    serverSql(QStringLiteral("update buyer_order_head set shipment_type_id = 1 where buyer_order_head_id = %1").arg(order));
    bool hiddenWithout = false;
    {
        // The first opening has its own block, so its handler is gone before the parameter is set
        // and the second handler is armed.
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto *box = w->findChild<QComboBox *>(QStringLiteral("dbc_shipment_type"));
            // The box must exist and be hidden. Testing its visibility relative to the window
            // tells whether the box itself was hidden, independently of whether the window is on
            // the screen.
            hiddenWithout = box && !box->isVisibleTo(w);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = order;
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered());
    }
    EXPECT_TRUE(hiddenWithout);
    // The parameter is not in the seed data, so it is inserted with the next free id.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) select "
                             "max(param_id) + 1, 100, 'shipment_rezsi', 'N', 1 from system_params"));
    // The first opening may have left the missing parameter in the session's cache. Reading it
    // with the last argument true replaces that value before the window is opened again.
    dm->GetSysParamInt(QStringLiteral("shipment_rezsi"), 0, 0, true);
    int shown = -1;
    bool visible = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        auto *box = w->findChild<QComboBox *>(QStringLiteral("dbc_shipment_type"));
        ASSERT_TRUE(box);
        visible = box->isVisibleTo(w);
        shown = box->currentData().toInt();
        // The new type differs from the stored 1, so finding 3 on the order proves that the change
        // was written and not the old value copied.
        box->setCurrentIndex(box->findData(3));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    EXPECT_TRUE(OpenBuyerOrderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select shipment_type_id from buyer_order_head where buyer_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("3"));
}

// The supplier order type box shows the type of the line the cursor stands on.
TEST_F(BuyerOrderVoucherTest, TheSupplierOrderTypeBoxFollowsTheCurrentLine)
{
    const int order = seedOrder();
    // The two lines get different types, 1 and 2, so that a box that does not follow the cursor is
    // found out.
    serverSql(QStringLiteral("update buyer_order set sup_order_type = case buyer_order_id when 58001 then 1 else 2 end "
                             "where buyer_order_head_id = %1")
                  .arg(order));
    QList<int> shown;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        auto *box = w->findChild<QComboBox *>(QStringLiteral("dbc_order_type"));
        ASSERT_TRUE(box);
        // Despite its name, art holds the index of the item number column. The rows are found by
        // their item number, so their order in the grid does not matter.
        const int art = w->DbGrid1->ColumnByFieldName(QStringLiteral("ITEM_NO"))->Index();
        // The second line is visited first. The cursor then has to move in both directions of the
        // list, and a box stuck on the first line would give 1 both times.
        for (const int itemNo : {2, 1})
            for (int r = 0; r < w->DbGrid1->RowCount(); ++r)
                if (w->DbGrid1->CellText(r, art).toInt() == itemNo) {
                    w->DbGrid1->SetFocusedRowIndex(r);
                    shown << box->currentData().toInt();
                }
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(shown, (QList<int>{2, 1}));
}

TEST_F(BuyerOrderVoucherTest, PermittingAndNotifyingSetTheOrdersState)
{
    // The field reserved is a factor and not a quantity: it multiplies the ordered quantity of
    // each line. With 0 nothing is reserved; with 2 there are goods for every line.
    struct Case
    {
        const char *name;
        int stateBefore, reserved;
        const char *question;
        const char *stateAfter;
    };
    // Up to state 10 the notify button permits; later, with the goods reserved, it records
    // that the buyer was told.
    const Case cases[] = {{"permit", 10, 0, "Engedélyezi a rendelést?", "20"},
                          {"notify", 40, 2, "Kiértesítette a vevőt", "60"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order is seeded again for each case with the same ids, which is why both its lines
        // and its head are deleted at the end of the loop.
        const int order = seedOrder();
        serverSql(
            QStringLiteral("update buyer_order_head set order_state_id = %1 where buyer_order_head_id = %2")
                .arg(c.stateBefore)
                .arg(order));
        serverSql(QStringLiteral(
                      "update buyer_order set order_state_id = %1, reserved_quantity = ordered_quantity * "
                      "%2 where buyer_order_head_id = %3")
                      .arg(c.stateBefore)
                      .arg(c.reserved)
                      .arg(order));
        bool enabled = false, enabledAfter = true;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            enabled = w->b_ertesit->isEnabled();
            // The answer has to be set before the click, because the question is asked and
            // answered within it.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_ertesit, Qt::LeftButton);
            // Read straight after the click: the button must go off in the same window, without
            // the order being opened again.
            enabledAfter = w->b_ertesit->isEnabled();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
            // Nothing of the copy changed: closed without the question.
            EXPECT_FALSE(w->isVisible());
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = order;
        request.notify = true;
        // The call reports a write although the copy was unchanged and the window was closed with
        // Cancel. The new state was written by the button itself, without waiting for OK.
        EXPECT_TRUE(OpenBuyerOrderVoucher(request));
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(enabled);
        EXPECT_FALSE(enabledAfter);
        EXPECT_EQ(dialogs.messages().filter(QString::fromUtf8(c.question)).size(), 1)
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral(
                                  "select order_state_id from buyer_order_head where buyer_order_head_id = "
                                  "%1")
                                  .arg(order)),
                  QString::fromLatin1(c.stateAfter));
        EXPECT_EQ(copies(order), QStringLiteral("0"));
        // The lines go first, as they refer to the head. Without this clean-up the next seeding
        // would meet rows with the same ids.
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_head_id = %1").arg(order));
        serverSql(QStringLiteral("delete from buyer_order_head where buyer_order_head_id = %1").arg(order));
    }
}

TEST_F(BuyerOrderVoucherTest, AWrittenOrderPrintsItsLiveItemsOnTheOrderLayout)
{
    const int order = seedOrder();
    // The second line is marked as deleted on the server. It still belongs to the order, so the
    // print has to leave it out by its state.
    serverSql(QStringLiteral("update buyer_order set order_state_id = 90 where buyer_order_id = 58002"));
    QTemporaryDir dir;
    // This backend keeps the printed text, so the test can read the page. Installing it returns
    // the backend used before, which the guard puts back. The file goes to a directory that
    // disappears with the test.
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Printing asks for a printer in a modal window first, so the handler that presses its button
    // has to be armed before the call.
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    EXPECT_TRUE(TPartsServices::PrintBuyerOrder(nullptr, order))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    EXPECT_TRUE(printed.contains(QStringLiteral("Teszt Vevő 58 Kft."))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("1K0615301AA"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("VR-2026/005801"))) << printed.toStdString();
    // The deleted line is left out: one line of 2 pieces at 10 000, and its VAT in the gross.
    EXPECT_EQ(printed.count(QStringLiteral("Féktárcsa első")), 1) << printed.toStdString();
    // Only the first line counts: 2 * 10 000 = 20 000 net and 20 000 * 1.27 = 25 400 gross. With
    // the deleted line included the sums would be 30 000 and 38 100.
    EXPECT_TRUE(printed.contains(QStringLiteral("Nettó: 20 000 Bruttó: 25 400"))) << printed.toStdString();
}

// The print head of a written order carries the order's own currency, its layout and the
// buyer's code, phone and contact, whatever the home currency.
TEST_F(BuyerOrderVoucherTest, AWrittenOrderPrintsInItsOwnCurrencyWithTheBuyersCodeAndContact)
{
    const int order = seedOrder();
    serverSql(QStringLiteral("update customer set cus_code = 'VC-58', cus_tel = '+36 1 555 5858' where cus_id = %1")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (58099, 'Kapcsolat Klára')"));
    // The currency is changed on the order alone. The home currency stays as it was, so the name
    // printed shows which of the two the layout took.
    serverSql(QStringLiteral("update buyer_order_head set currency_id = 2, contact_cus_id = 58099 where "
                             "buyer_order_head_id = %1")
                  .arg(order));
    // The order layout names the buyer's code, phone and contact as well.
    serverSql(QStringLiteral(
        "insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName, "
        "Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) values (6303958, 630301, 'C', 'n', 'Kód: #CUS_CODE# Tel: "
        "#VEVO_TEL# Kapcsolat: #CUS_CONTACT#', 90, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL)"));
    // The field added to the layout would appear on the orders other tests print, so it is removed
    // again, and the contact with it.
    const auto cleanUp = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from biz_mezo where formm_id = 6303958"));
        serverSql(QStringLiteral("delete from customer where cus_id = 58099"));
    });
    QTemporaryDir dir;
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    EXPECT_TRUE(TPartsServices::PrintBuyerOrder(nullptr, order)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    EXPECT_TRUE(printed.contains(QStringLiteral("Euró"))) << printed.toStdString();
    // The home currency must not appear anywhere on the page, neither in the sums nor in the head.
    EXPECT_FALSE(printed.contains(QStringLiteral("Forint"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("VC-58"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("+36 1 555 5858"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Kapcsolat Klára"))) << printed.toStdString();
}

// An order line's settlements list what delivered it: a repair order's store ticket with
// the repair order's number, a credit note's movement with its quantity negative; the log
// names the line's changes with the states' names. The settlements have their help page.
TEST_F(BuyerOrderVoucherTest, AnOrderLinesSettlementsAndLogShowWhatDeliveredAndChangedIt)
{
    const int order = seedOrder();
    // The repair order behind the first delivery. Its number reaches the settlement through the
    // store ticket that refers to it.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial) "
                             "values (58071, null, '2026-12-11 00:00:00', 'MU', 2026, 58071)"));
    // Two vouchers deliver the same order line. The first belongs to the repair order; the second
    // has none and shares its id and its number with the invoice entered next.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, wkf_id) "
                             "values (58071, 'KI', 2026, 58071, 58071), (58072, 'SZ', 2026, 58072, null)"));
    // The negative value is what makes this invoice a credit note.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, inv_value, cus_id, "
                             "filing_prefix) values (58072, 1, 'SZ', 2026, 58072, -10000, %1, 'SZ')")
                  .arg(kBuyer));
    // Both movements are stored with a quantity of 1. The -1 expected of the second one is
    // therefore the work of the window, which turns the sign for a credit note.
    serverSql(QStringLiteral(
        "insert into storemove (storemove_id, voucher_id, art_id, quantity, move_date, movetype_id, buyer_order_id) "
        "values (58071, 58071, 1, 1, '2026-12-11 10:00:00', 2, 58001), (58072, 58072, 1, 1, '2026-12-12 10:00:00', "
        "2, 58001)"));
    // One log entry with everything changed at once: ordered quantity from 2 to 3, reserved from 0
    // to 1 and state from 10 to 20. The log window has to show the state by name, not by number.
    serverSql(QStringLiteral(
        "insert into buyer_order_log (buyer_order_log_id, buyer_order_id, mod_date, ordered_quantity, "
        "reserved_quantity, old_state_id, new_ordered_quantity, new_reserved_quantity, new_state_id, usr_id, "
        "old_cus_id, new_cus_id) values (58071, 58001, '2026-12-11 09:00:00', 2, 0, 10, 3, 1, 20, 1, %1, %1)")
                  .arg(kBuyer));
    const QString permitted =
        serverValue(QStringLiteral("select paramsname('ORDER_STATE', 1, 20) from dual"));
    // With an empty name the comparison with the log's cell could pass without a name being shown.
    ASSERT_FALSE(permitted.isEmpty());
    QStringList settlements, log;
    QString settlementsTopic, header;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Both windows opened below are about the focused line, so the row is set once before
        // either is opened.
        w->DbGrid1->SetFocusedRowIndex(0);
        {
            OnModal<Tborder_kiegyfrm> kiegy([&](Tborder_kiegyfrm *k) {
                settlementsTopic = k->Topic();
                TZcxGridDBTableView *g = k->cxGrid1DBTableView1;
                for (int r = 0; r < g->RowCount(); ++r) {
                    // A row becomes one text in the order voucher, repair order, invoice,
                    // quantity. A row without an invoice has an empty third part, and so two bars
                    // in a row.
                    QStringList cells;
                    for (const char *f : {"VOUCHERNO", "WKFNO", "INVNO", "QUANTITY"})
                        cells << g->CellText(r, g->ColumnByFieldName(QString::fromLatin1(f))->Index()).trimmed();
                    settlements << cells.join(u'|');
                }
                k->reject();
            });
            QTest::mouseClick(w->b_showkiegy, Qt::LeftButton);
        }
        // Each log entry adds four cells to the list. One entry is expected, so the list has to
        // have four elements, which is asserted before they are read by position.
        OnModal<Tbuyer_order_log_frm> items([&](Tbuyer_order_log_frm *l) {
            header = l->l_item_no->text() + u' ' + l->l_part_number->text();
            TZcxGridDBTableView *g = l->cxGrid1DBTableView1;
            for (int r = 0; r < g->RowCount(); ++r)
                for (const char *f : {"OLD_STATE", "NEW_STATE", "NEW_ORDERED_QUANTITY", "NEW_CUS"})
                    log << g->CellText(r, g->ColumnByFieldName(QString::fromLatin1(f))->Index()).trimmed();
            l->reject();
        });
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    // The order is opened for viewing. The settlements and the log must be available even when
    // nothing can be changed.
    request.editable = false;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    const QString repair = serverValue(QStringLiteral("select prefix_str('MU', 2026, 58071) from dual"));
    const QString ticket = serverValue(QStringLiteral("select prefix_str('KI', 2026, 58071) from dual"));
    const QString credit = serverValue(QStringLiteral("select prefix_str('SZ', 2026, 58072) from dual"));
    ASSERT_EQ(settlements.size(), 2) << settlements.join(u'/').toStdString();
    // The store ticket, its repair order, no invoice and the quantity of 1 as stored.
    EXPECT_EQ(settlements.at(0), ticket + u'|' + repair + QStringLiteral("||1")) << settlements.join(u'/').toStdString();
    // The check covers the end of the row, which has the credit note's number and the turned
    // quantity.
    EXPECT_TRUE(settlements.at(1).endsWith(u'|' + credit + QStringLiteral("|-1"))) << settlements.join(u'/').toStdString();
    EXPECT_EQ(settlementsTopic, QStringLiteral("html/buyord_kiegy.html"));
    EXPECT_TRUE(header.contains(QStringLiteral("1K0615301AA"))) << header.toStdString();
    ASSERT_EQ(log.size(), 4) << log.join(u'|').toStdString();
    EXPECT_EQ(log.at(1), permitted);
    EXPECT_EQ(log.at(2), QStringLiteral("3"));
    EXPECT_EQ(log.at(3), QStringLiteral("Teszt Vevő 58 Kft."));
}

TEST_F(BuyerOrderVoucherTest, TheOrderArrivedZizListsTheCoveredItemsWithTheBuyersConsent)
{
    const int order = seedOrder();
    serverSql(QStringLiteral("update customer set cus_mobil = '+36301234567' where cus_id = %1").arg(kBuyer));
    // The order-arrived template per item (the messaging master data's).
    serverSql(
        QStringLiteral("insert into ziz_type values (5, 1, 'Tisztelt [ 1 ]! Megérkezett: [ 15 ], [ 14 ] Ft. "
                       "Rendelésszám: [ 16 ]', NULL, NULL, NULL, NULL)"));
    // The first line has arrived (reserved), the second is still on its way.
    serverSql(QStringLiteral(
        "update buyer_order set reserved_quantity = 2, order_state_id = 40 where buyer_order_id = "
        "58001"));
    // Stays empty if the dialog is not asked for, which the check after the call tells apart from
    // a request with empty fields.
    std::optional<TZizSendRequest> sent;
    auto previous = TsmsDM::SendZizDialogHook();
    // The request is kept and the message reported as sent, so nothing leaves the test. The hook
    // is restored by the guard.
    TsmsDM::SendZizDialogHook() = [&](QWidget *, const TZizSendRequest &request) {
        sent = request;
        return true;
    };
    const auto restore = qScopeGuard([previous] { TsmsDM::SendZizDialogHook() = previous; });
    bool sendBeforeConsent = true, wholeUnticked = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Read before any box is ticked: without the buyer's consent to a kind of message there is
        // nothing to send.
        sendBeforeConsent = w->btn_send_ziz->isEnabled();
        w->chk_ziz_all->setChecked(true);
        // The click goes near the left edge at half height, where the box itself is drawn. A real
        // click is used because the test is about what the user's tick sets off, the other kind
        // being unticked among them.
        QTest::mouseClick(w->chk_ziz_1, Qt::LeftButton, {}, QPoint(4, w->chk_ziz_1->height() / 2));
        wholeUnticked = !w->chk_ziz_all->isChecked();
        ASSERT_TRUE(w->btn_send_ziz->isEnabled());
        // Chooses the items to be written about. Of the two lines only the one that has arrived
        // may get into the message.
        QTest::mouseClick(w->chk_all, Qt::LeftButton, {}, QPoint(4, w->chk_all->height() / 2));
        QTest::mouseClick(w->btn_send_ziz, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(sendBeforeConsent);
    EXPECT_TRUE(wholeUnticked);
    // The consent is kept for the buyer.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = %1 and ziz_type_id = 5")
                        .arg(kBuyer)),
        QStringLiteral("1"));
    ASSERT_TRUE(sent.has_value()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sent->zizTypeId, 5);
    EXPECT_EQ(sent->recipientCustomerId, kBuyer);
    EXPECT_EQ(sent->events, QStringLiteral("58001"));
    // The number is compared without its country prefix, so the form in which the prefix is passed
    // on does not matter.
    EXPECT_TRUE(sent->recipient.contains(QStringLiteral("301234567"))) << sent->recipient.toStdString();
    // The three checks look for values put in place of the template's numbered fields: the buyer's
    // name, the part and the order number.
    EXPECT_TRUE(sent->text.contains(QStringLiteral("Teszt Vevő 58 Kft."))) << sent->text.toStdString();
    EXPECT_TRUE(sent->text.contains(QStringLiteral("1K0615301AA"))) << sent->text.toStdString();
    EXPECT_TRUE(sent->text.contains(QStringLiteral("VR-2026/005801"))) << sent->text.toStdString();
}

// An order-arrived ZIZ sent of an item makes its messages viewable: "ZIZ megtekintése"
// opens the buyer's sent messages of the per-item kind for the order; no e-mail was
// sent, so its view stays off.
TEST_F(BuyerOrderVoucherTest, TheSentOrderArrivedMessagesAreViewedFromTheOrder)
{
    const int order = seedOrder();
    // A message already sent to the buyer, of the per-item kind 5. It counts as belonging to the
    // order through the two rows that follow: an event naming what it was about, and a link from
    // that event to the message.
    serverSql(QStringLiteral("insert into ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, "
                             "ziz_text, date_new) values (58001, 1, %1, 5, 3, '+36301234567', 'Teszt 58 "
                             "megérkezett', '2026-12-10 10:00:00')")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (58001, '58001', 5)"));
    serverSql(QStringLiteral("insert into ziz_event_lnk (event_id, ziz_id) values (58001, 58001)"));
    bool zizView = false, emailView = true, listOpened = false;
    QString eventShown;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        zizView = w->btn_view_ziz->isEnabled();
        // There is no e-mail in the data, so this button must be off while the other is on. That
        // the two differ shows they are judged separately.
        emailView = w->btn_view_email->isEnabled();
        // The per-item kind: its box ticked (the consent itself is another test's).
        w->chk_ziz_1->setChecked(true);
        // The list is modal as well, and its handler also closes it, since the click that opened
        // it waits for that.
        OnModal<Tsms_allshow_frm> list([&](Tsms_allshow_frm *l) {
            listOpened = true;
            eventShown = l->comboe_event->text();
            l->reject();
        });
        QTest::mouseClick(w->btn_view_ziz, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(zizView);
    EXPECT_FALSE(emailView);
    EXPECT_TRUE(listOpened);
    // The serial of the order has to appear in the chosen event, which shows that the list was
    // opened for this order and not for all of the buyer's messages.
    EXPECT_TRUE(eventShown.contains(QStringLiteral("5801"))) << eventShown.toStdString();
}

// "Munkalapra" hands a written order to the repair order of the workshop job chosen for
// its buyer and vehicle, opens that repair order and closes the voucher with OK; without
// a chosen job the quick repair order is asked for instead.
TEST_F(BuyerOrderVoucherTest, AnOrderGoesToTheRepairOrderOfTheChosenJob)
{
    const int order = seedOrder();
    // The job already has a repair order, 58009. That is the number the order must be linked to,
    // not the number of the job.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id) values (58001, 58009)"));
    // The repair order opens for a user who may edit repair orders.
    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'workform_edit')"));
    // Only a foreman takes a quick repair order.
    serverSql(QStringLiteral("insert into code_list values ('foremen', 1, '1', 'Adminisztrátor', NULL)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    std::optional<TWorkshopJobChoice> asked;
    // The slot below reads this variable at each call, so the test changes the answer from a
    // chosen job to none by setting it to 0 before the second opening.
    int chosenJob = 58001;
    // Stands in for the job chooser and keeps what it was asked with, so the buyer handed over can
    // be checked.
    TSlotOverride jobs(TPartsServices::ChooseWorkshopJobSlot(), [&](TWorkshopJobChoice &c) {
        asked = c;
        return chosenJob;
    });
    std::optional<TWorkformOpenRequest> opened;
    // The repair order is not really opened. The request is kept and reported as done, which lets
    // the voucher finish and close.
    TSlotOverride workform(TNeighbourServices::OpenWorkformSlot(), [&](TWorkformOpenRequest &r) {
        opened = r;
        return true;
    });
    bool enabled = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        enabled = w->btn_workform->isEnabled();
        QTest::mouseClick(w->btn_workform, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    // The voucher is closed by the button itself and counts as closed with OK, hence true,
    // although b_Ok is not pressed.
    EXPECT_TRUE(OpenBuyerOrderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->customerId, kBuyer);
    EXPECT_EQ(asked->payerText, QStringLiteral("Teszt Vevő 58 Kft."));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->workOrderId, 58009);
    EXPECT_TRUE(opened->modify);
    // The link is stored on the order head, so it survives the closing of the voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from buyer_order_head where buyer_order_head_id = %1").arg(order)),
              QStringLiteral("58009"));
    EXPECT_EQ(copies(order), QStringLiteral("0")); // the voucher's copy is gone

    // No job chosen: the quick repair order opens on the order, for a foreman of the
    // brand chosen in the main window.
    chosenJob = 0;
    const std::pair<int, QString> brand{dm->CurrentBrandId(), dm->CurrentBrandName()};
    const auto restoreBrand = qScopeGuard([&] { dm->SetCurrentBrand(brand.first, brand.second); });
    dm->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    // Forgets the request of the first half, so that a repair order opened in the second half
    // cannot be confused with it.
    opened.reset();
    // The messages of the whole test stay in the list. Their number is noted here so that the last
    // check looks only at those of the second half.
    const qsizetype before = dialogs.messages().size();
    int quickOrder = -1;
    // Armed outside the voucher's handler, so it catches the quick repair order whether that opens
    // during the click or after the voucher has closed.
    OnModal<Tquick_work_frm> quick([&](Tquick_work_frm *w) {
        quickOrder = w->border_head_id;
        w->done(QDialog::Rejected);
    });
    OnModal<TBuyer_order_vou_frm> again([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        QTest::mouseClick(w->btn_workform, Qt::LeftButton);
    });
    // The request is used again as it is, since it still names the same order.
    EXPECT_TRUE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(again.answered());
    ASSERT_TRUE(quick.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(quickOrder, order);
    EXPECT_FALSE(opened.has_value());
    EXPECT_TRUE(dialogs.messages().mid(before).filter(QStringLiteral("not available")).isEmpty())
        << dialogs.messages().join(u'|').toStdString();
}

// "Rendelés küldés" shows for the partner system's type with its right: an unchanged
// order is sent under its number and the window stays on it with a fresh copy.
TEST_F(BuyerOrderVoucherTest, AnOrderIsSentToThePartnerSystemAndReloaded)
{
    const int order = seedOrder();
    // Both conditions are needed for the button: the system type and the user's right. They are
    // set before the new login, which reads the rights.
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'secmf_plv_order_send_to_pel')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    bool shown = false, stayed = false;
    int copyBefore = 0, copyAfter = 0;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        shown = w->b_pel_plv->isVisible();
        copyBefore = w->temp_head_id;
        // The window is expected to stay open after sending, so its state and the copy are read
        // here and the guard closes it afterwards.
        QTest::mouseClick(w->b_pel_plv, Qt::LeftButton);
        stayed = w->isVisible();
        copyAfter = w->temp_head_id;
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stayed);
    EXPECT_GT(copyBefore, 0);
    EXPECT_GT(copyAfter, 0);
    // The number is read only if the date of sending is filled in as well. If it is missing there
    // is no row, and the comparison fails.
    EXPECT_EQ(serverValue(QStringLiteral("select plv_order_number from buyer_order_head where buyer_order_head_id = "
                                         "%1 and plv_sent_date is not null")
                              .arg(order)),
              QStringLiteral("VR-2026/005801"));
}

// The request has a prefix but no customer, so the order can be filled in but not written. The
// refusal must leave the line and the buttons as they were, so that the user can go on; the copy
// goes only when he drops it himself.
TEST_F(BuyerOrderVoucherTest, WritingWithoutABuyerIsRefusedAndTheCopyStays)
{
    bool lineWritten = false, stillOpen = false;
    int tempHead = 0;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        addLine(w, QStringLiteral("1"), &lineWritten);
        tempHead = w->temp_head_id;
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        stillOpen = w->isVisible();
        // The refused write gives the buttons back.
        EXPECT_TRUE(w->b_Ok->isEnabled());
        EXPECT_TRUE(w->B_new_rec->isEnabled());
        // Cancel, dropping the copy.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        EXPECT_TRUE(drop.answered());
    });
    TBuyerOrderVoucherRequest request;
    request.prefix = QStringLiteral("VR");
    // Nothing was written in this opening: OK was refused and the copy dropped.
    EXPECT_FALSE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Vevő kötelező")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(tempHead, 0);
    // Looked up by the head's own id, because this copy has no customer and no original order to
    // find it by.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(tempHead)),
        QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), tempHead), QStringLiteral("0"));
}

// Two refusals made at OK, each with its own message. The buyer is made the receipt customer for
// both cases, so the second one types a deposit of 0 to get past the first rule and reach the
// check of the old invoice.
TEST_F(BuyerOrderVoucherTest, TheWriteRefusesADepositForTheReceiptCustomerAndAKnownOldDepositInvoice)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'paragon_deposit_disabled'"));
    serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'receipt_customer'")
                  .arg(kBuyer));
    // The earlier deposit invoice of the same buyer. The filing number is what the user types into
    // the voucher, and the case below enters it in small letters.
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix) values (58001, "
                  "85, 'NY', %1, 'NY-2025/000058')")
                  .arg(kBuyer));
    // The two parameters were changed after the fixture's login, so the session is opened again.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    struct Case
    {
        const char *name;
        const char *deposit;
        const char *oldInvoice;
        const char *message;
    };
    const Case cases[] = {
        {"deposit for the receipt customer", "1000", "",
         "You cannot issue a deposit to a partner for paragons!"},
        {"old deposit invoice the buyer has", "0", "ny-2025/000058", "már létezik"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool lineWritten = false, stillOpen = false;
        // Messages pile up over the cases, so the count before the attempt is noted and the check
        // expects one more.
        const qsizetype before = dialogs.messages().filter(QString::fromUtf8(c.message)).size();
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            addLine(w, QStringLiteral("1"), &lineWritten);
            w->ce_deposit->setFocus();
            w->ce_deposit->selectAll();
            qiro::test::typeText(w->ce_deposit, QString::fromLatin1(c.deposit));
            w->e_old_dep_invoice->setFocus();
            qiro::test::typeText(w->e_old_dep_invoice, QString::fromLatin1(c.oldInvoice));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            stillOpen = w->isVisible();
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            // The refused order still has its copy, so closing asks about it. The handler armed
            // just above drops the copy, and the next case starts with none left.
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TBuyerOrderVoucherRequest request;
        request.customerId = kBuyer;
        request.prefix = QStringLiteral("VR");
        EXPECT_FALSE(OpenBuyerOrderVoucher(request));
        ASSERT_TRUE(form.answered());
        ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(dialogs.messages().filter(QString::fromUtf8(c.message)).size(), before + 1)
            << dialogs.messages().join(u'|').toStdString();
        // No order of the buyer may exist after either case: a refusal has to come before anything
        // is written.
        EXPECT_EQ(serverValue(
                      QStringLiteral("select count(*) from buyer_order_head where cus_id = %1").arg(kBuyer)),
                  QStringLiteral("0"));
    }
}

// An order counts towards the buyer's parts credit where the installation says so; where
// it also spares the buyers who pay in cash, a cash buyer's order is written over his limit.
TEST_F(BuyerOrderVoucherTest, TheOrderIsCheckedAgainstThePartsCreditUnlessTheCashBuyerIsSpared)
{
    // The setting holds while this object lives, so it covers all the cases below. The second flag
    // is set within the loop, for one case at a time.
    const qiro::test::FlagSetting withOrder(server.port(), QStringLiteral("stock_credit_with_order"), true);
    struct Case
    {
        const char *name;
        bool cashSpared;
        int buyerPaytype; // 1: cash, 2: transfer
        int limit;
        bool written;
    };
    // One piece of the part costs more than 1 000 but less than 1 000 000. The third case is the
    // one that matters most: the limit is exceeded, but the buyer pays in cash and the
    // installation spares such buyers.
    const Case cases[] = {
        {"cash buyer, cash not spared", false, 1, 1000, false},
        {"transfer buyer, cash spared", true, 2, 1000, false},
        {"cash buyer, cash spared", true, 1, 1000, true},
        {"transfer buyer within his limit", true, 2, 1000000, true},
    };
    // Written orders stay on the server for the following cases, so the expected number grows: 0,
    // 0, 1 and 2.
    int orders = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qiro::test::FlagSetting spared(server.port(), QStringLiteral("stock_credit_with_order_without_cash"),
                                             c.cashSpared);
        // The two marks that would take the buyer out of the credit check are cleared, so that the
        // limit and the way of paying alone decide.
        serverSql(QStringLiteral("update customer set store_credit = %1, stock_credit_disabled = null, "
                                 "credit_monitoring_disabled = null, def_paytype_id = %2 where cus_id = %3")
                      .arg(c.limit)
                      .arg(c.buyerPaytype)
                      .arg(kBuyer));
        // A login for each case, since the flags and the buyer have just been changed.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        const qsizetype before = dialogs.messages().filter(QStringLiteral("nincs elegendő hitelkerete")).size();
        bool lineWritten = false, stillOpen = false;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            addLine(w, QStringLiteral("1"), &lineWritten);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            stillOpen = w->isVisible();
            // When the order was written the window has closed and there is no copy left to ask
            // about. The rest of the handler is for the refused cases.
            if (!stillOpen)
                return;
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TBuyerOrderVoucherRequest request;
        request.customerId = kBuyer;
        request.prefix = QStringLiteral("VR");
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered());
        ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stillOpen, !c.written) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().filter(QStringLiteral("nincs elegendő hitelkerete")).size(),
                  before + (c.written ? 0 : 1))
            << dialogs.messages().join(u'|').toStdString();
        // The running total is raised inside the comparison. The macro evaluates each argument
        // once, so a written order is counted once.
        EXPECT_EQ(serverValue(
                      QStringLiteral("select count(*) from buyer_order_head where cus_id = %1").arg(kBuyer)),
                  QString::number(orders += c.written ? 1 : 0));
    }
}

TEST_F(BuyerOrderVoucherTest, TheItemEditorRefusesAZeroQuantityAndOneBelowWhatArrivedAndIsReserved)
{
    const int order = seedOrder();
    // Of 5 ordered 2 have arrived and 1 is reserved: at least 3 must stay on the line.
    serverSql(QStringLiteral(
        "update buyer_order set ordered_quantity = 5, complete_quantity = 2, reserved_quantity = 1, "
        "order_state_id = 40 where buyer_order_id = 58001"));
    struct Case
    {
        const char *quantity;
        const char *message;
        bool accepted;
    };
    // The lower limit is what has arrived plus what is reserved, 2 + 1 = 3. So 0 is refused as
    // missing, 2 as too few, and 3, the limit itself, is accepted. The accepted case has no
    // message to compare.
    const Case cases[] = {{"0", "Mennyiség kötelező!", false},
                          {"2", "A mennyiség nem megfelelő!", false},
                          {"3", nullptr, true}};
    QList<bool> accepted;
    QStringList shown;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->DbGrid1->SetFocusedRowIndex(0);
        OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
            // The three quantities are tried in one editor, as a refused OK leaves it open. The
            // accepted one has to be the last, because it closes the window.
            for (const Case &c : cases) {
                const qsizetype before = dialogs.messages().size();
                d->ne_q->setFocus();
                d->ne_q->selectAll();
                qiro::test::typeText(d->ne_q, QString::fromLatin1(c.quantity));
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                accepted << !d->isVisible();
                // Only the messages that came with this attempt are taken, so each case is
                // compared with its own text.
                shown << dialogs.messages().mid(before).join(u'|');
                if (!d->isVisible())
                    break;
            }
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    });
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    // Asserted before the lists are read by position: an editor that accepted an earlier quantity
    // would have ended the loop with fewer entries.
    ASSERT_EQ(accepted.size(), 3) << shown.join(u'/').toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].quantity);
        EXPECT_EQ(accepted[i], cases[i].accepted);
        if (cases[i].message) {
            EXPECT_TRUE(shown[i].contains(QString::fromUtf8(cases[i].message))) << shown[i].toStdString();
        }
    }
    // The accepted quantity is on the copy, not yet on the order.
    EXPECT_EQ(
        serverValue(QStringLiteral("select ordered_quantity from buyer_order where buyer_order_id = 58001")),
        QStringLiteral("5"));
}

TEST_F(BuyerOrderVoucherTest, ChangingTheUnitConvertsTheLineAndAScannedCancelWritesNothing)
{
    double quantity = 0, price = 0, listPrice = 0, priceInMl = 0;
    bool closed = false;
    int tempHead = 0;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
            qiro::test::typeText(d->ce_part, QStringLiteral("G052195M2"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            // The price per litre, read before the unit is changed. The expected price per
            // millilitre is worked out from it.
            listPrice = d->ne_price->Value();
            // Litres to millilitres: 2 l are 2000 ml at a thousandth of the price.
            d->dbc_unit->SetKeyValue(3);
            // Changing the unit has to recalculate both fields at once. With a price of 5 000 for
            // a litre, 2 l become 2 000 ml at 5 each, and the value of the line stays 10 000.
            quantity = d->ne_q->Value();
            priceInMl = d->ne_price->Value();
            price = listPrice / 1000;
            // The scan is handed to the editor directly, without a reader. The code CANCEL has to
            // close the editor just as its Cancel button would, leaving the line unwritten.
            d->OnScan(d, QStringLiteral("CANCEL"));
            closed = !d->isVisible();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        tempHead = w->temp_head_id;
        // The head was made for the line; the cancelled line is not on it.
        EXPECT_GT(tempHead, 0);
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(tempHead)),
            QStringLiteral("0"));
        // Without any line the list may not have been opened at all. That counts as no rows, and
        // the number is asked for only when the list is active.
        EXPECT_EQ(w->q_mem()->Active() ? w->q_mem()->RecordCount() : 0, 0);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    ASSERT_GT(listPrice, 0.0);
    EXPECT_DOUBLE_EQ(quantity, 2000.0);
    // The tolerance allows for a price rounded to two decimals, which a thousandth of the list
    // price may need.
    EXPECT_NEAR(priceInMl, price, 0.005);
    EXPECT_TRUE(closed);
}

TEST_F(BuyerOrderVoucherTest, AContactNotYetTheBuyersIsOfferedAsARelationAndWrittenWithTheOrder)
{
    // A customer with no relation to the buyer, which is what makes the voucher ask about adding
    // one.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (58002, 'Kapcsolat Kata')"));
    auto previous = TNeighbourServices::CustomerChooserHook();
    // Answers the chooser with a fixed customer: the id is returned and the name is passed back
    // through the text argument.
    TNeighbourServices::CustomerChooserHook() = [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Kapcsolat Kata");
        return 58002;
    };
    const auto restore = qScopeGuard([previous] { TNeighbourServices::CustomerChooserHook() = previous; });
    bool lineWritten = false;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        addLine(w, QStringLiteral("1"), &lineWritten);
        // Answers the offer to record the contact as a relation of the buyer with no. The contact
        // must stay on the order all the same, which the check of contact_id and the query at the
        // end show.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->ce_cus_contact->Button(), Qt::LeftButton);
        EXPECT_EQ(w->contact_id, 58002);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    EXPECT_TRUE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("még nem szerepel")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()
                    .filter(QStringLiteral("még nem szerepel"))
                    .value(0)
                    .contains(QStringLiteral("Kapcsolat Kata")));
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select contact_cus_id from buyer_order_head where cus_id = %1").arg(kBuyer)),
        QStringLiteral("58002"));
}

TEST_F(BuyerOrderVoucherTest, AnExportSalesDirectionTakesTheExemptTaxOnTheLines)
{
    const int order = seedOrder();
    // refused tells whether the message about the export VAT code is expected, not whether the
    // window refuses to open or to write.
    struct Case
    {
        const char *name;
        int exemptionTax;
        const char *rate;
        bool refused;
    };
    // The EU exemption (tax 4, 0 %) once it is set up; without it the lines keep their tax.
    const Case cases[] = {{"no exemption code", 0, "27", true}, {"EU exemption", 4, "0", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Zero in the table of cases stands for a parameter that is not set, and is written as
        // null.
        serverSql(
            QStringLiteral("update system_params set num_value = %1 where code = 'vat_exemption_eu_tax_id'")
                .arg(c.exemptionTax == 0 ? QStringLiteral("null") : QString::number(c.exemptionTax)));
        QString rates;
        const qsizetype before = dialogs.messages().size();
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            // The entry is found by its data, 2 for the European Union, and not by its position in
            // the list.
            const int eu = w->export_type->findData(2);
            ASSERT_GE(eu, 0);
            w->export_type->setCurrentIndex(eu);
            // The rates are read from the copy on the server, one for each item number, so the
            // change must have been written there and not only shown. The result is "27 27" while
            // there is no exemption and "0 0" with it.
            for (int r = 0; r < w->DbGrid1->RowCount(); ++r)
                rates += serverValue(
                             QStringLiteral("select tax_rate from move_temp_item where temp_head_id = %1 and "
                                            "item_no = %2")
                                 .arg(w->temp_head_id)
                                 .arg(r + 1)) +
                         u' ';
            // Closed without a question although the copy was changed, so the copy stays behind
            // and has to be deleted by hand below.
            w->done(QDialog::Rejected);
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = order;
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(rates.trimmed(), QStringLiteral("%1 %1").arg(QString::fromLatin1(c.rate)));
        EXPECT_EQ(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("Az export ÁFA kód")),
                  c.refused)
            << dialogs.messages().mid(before).join(u'|').toStdString();
        // The copy the window left is dropped for the next case.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where original_id = %1)")
                      .arg(order));
        // The head goes after its items, because the statement that deletes the items finds them
        // through this row.
        serverSql(QStringLiteral("delete from move_temp_head where original_id = %1").arg(order));
    }
}

TEST_F(BuyerOrderVoucherTest, AnOrderAnotherUserHoldsDoesNotOpen)
{
    const int order = seedOrder();
    // A second session of its own against the same server, so the lock it takes belongs to
    // somebody else from the point of view of the voucher.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    // Takes the same lock the voucher would take when it opens the order. The info text given here
    // is what the refused user should be shown.
    const QJsonObject reply =
        other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                   {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("BUYER_ORDER_HEAD")},
                                {QStringLiteral("record_id"), QString::number(order)},
                                {QStringLiteral("info"), QStringLiteral("VR 5801 másnál")},
                                {QStringLiteral("backend"), QStringLiteral("default")}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty());
    // Whatever the voucher asks about the held order is answered with no.
    dialogs.setDefaultAnswer(mrNo);
    bool shown = false;
    // This window is not expected. The handler is there to note it and close it should it open
    // after all, so that the test fails instead of waiting.
    OnModal<TBuyer_order_vou_frm> form(
        [&](TBuyer_order_vou_frm *w) {
            shown = true;
            w->done(QDialog::Rejected);
        },
        500);
    TBuyerOrderVoucherRequest request;
    request.orderId = order;
    EXPECT_FALSE(OpenBuyerOrderVoucher(request));
    EXPECT_FALSE(shown);
    // The lock has to be checked before the copy is made, otherwise a refused opening would leave
    // a copy behind.
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("VR 5801 másnál")));
}

TEST_F(BuyerOrderVoucherTest, AKeptOrderIsListedAndReopensFromIncompleteVouchers)
{
    bool lineWritten = false;
    int tempHead = 0;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        addLine(w, QStringLiteral("3"), &lineWritten);
        tempHead = w->temp_head_id;
        // ZButton2 keeps the copy. The voucher closes, the lines stay on the server and the lock
        // is released, so the order can be taken up again later.
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        EXPECT_TRUE(keep.answered());
    });
    TBuyerOrderVoucherRequest request;
    request.prefix = QStringLiteral("VR");
    request.customerId = kBuyer;
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten);
    ASSERT_GT(tempHead, 0);
    EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), tempHead), QStringLiteral("0"));

    // The menu's chooser lists it among the orders (group 2) and opens it in the voucher.
    QStringList listed;
    // Starts as true, because the button must be off while no group has been chosen.
    bool okBeforeGroup = true;
    int reopenedRows = -1;
    QString reopenedBuyer;
    // Armed before the chooser's handler, since the voucher opens from the chooser's OK.
    OnModal<TBuyer_order_vou_frm> reopened([&](TBuyer_order_vou_frm *w) {
        reopenedRows = w->q_mem()->RecordCount();
        reopenedBuyer = w->ce_cus_name->text();
        EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), tempHead), QStringLiteral("1"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    OnModal<Ttemp_chose_frm> chooser([&](Ttemp_chose_frm *c) {
        okBeforeGroup = c->b_ok->isEnabled();
        // The position of the orders is looked up by the group's id, as the order of the groups in
        // the list may change.
        const int orders = c->GroupIds().indexOf(2);
        ASSERT_GE(orders, 0);
        QListWidgetItem *entry = c->lb_groups->item(orders);
        c->lb_groups->setCurrentItem(entry);
        // The group is clicked on the screen at the middle of its entry, as the user would do it,
        // in addition to being made the current one.
        QTest::mouseClick(c->lb_groups->viewport(), Qt::LeftButton, {},
                          c->lb_groups->visualItemRect(entry).center());
        int row = -1;
        for (int r = 0; r < c->tv->RowCount(); ++r) {
            listed << c->tv->CellText(r, 1);
            // Column 5 holds the id of the temporary head, which identifies the row beyond doubt.
            // Column 1, collected above, holds the buyer's name for the check at the end.
            if (c->tv->CellValue(r, 5).toInt() == tempHead)
                row = r;
        }
        ASSERT_GE(row, 0);
        c->tv->SetFocusedRowIndex(row);
        c->tv->selectRow(row);
        // A make is required and none is chosen: the voucher cannot be taken yet.
        EXPECT_FALSE(c->b_ok->isEnabled());
        // A double click means the same as OK but does not depend on the button being enabled. It
        // has to be stopped by the message about the missing make.
        emit c->tv->doubleClicked(c->tv->GridModel()->index(row, 0));
        EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A főmenüben válasszon márkát!")).size(), 1);
        dm->SetSessionBrand(1, true, 0);
        // The row is deselected and selected again after the make has been set, so that the button
        // is judged anew for the same row.
        c->tv->ClearSelection();
        c->tv->SetFocusedRowIndex(row);
        c->tv->selectRow(row);
        EXPECT_TRUE(c->b_ok->isEnabled());
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("ShowSuspendedVouchers"), {}, QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(chooser.answered());
    EXPECT_FALSE(okBeforeGroup);
    EXPECT_TRUE(listed.contains(QStringLiteral("Teszt Vevő 58 Kft."))) << listed.join(u'|').toStdString();
    ASSERT_TRUE(reopened.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(reopenedRows, 1);
    EXPECT_EQ(reopenedBuyer, QStringLiteral("Teszt Vevő 58 Kft."));
    // The reopened order was kept once more, so its lock must have been released again.
    EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), tempHead), QStringLiteral("0"));
}

TEST_F(BuyerOrderVoucherTest, AQuickLoginOfAnotherUserLeavesTheOrderForHimAndHeWritesIt)
{
    // From the write on, this terminal asks for a quick login on vouchers; "KS2468" is
    // kissa's quick code.
    const auto quickLoginOnVouchers = [this] {
        // The setting is stored for this terminal, then the settings are read again so that it
        // takes effect in the running session. The second ASSERT makes sure it did before the test
        // relies on it.
        dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"),
                                  QStringLiteral("quick_login_on_transactions"), 0, dm->TerminalId(), 0,
                                  QStringLiteral("y"), QVariant(), QVariant(), QStringLiteral("F"));
        ASSERT_TRUE(dm->getIniFileData());
        ASSERT_TRUE(dm->IniFileValues().quick_login_on_transactions);
    };
    // Changes only the user name of the current login data, so that the quick login that follows
    // counts as somebody else's.
    const auto loginName = [](const QString &name) {
        qiro::LoginRecord record = qiro::CurrentLoginData();
        record.UserName = name;
        qiro::SetLoginData(record);
    };
    // Only the code is typed. No button is pressed, so the dialog has to recognise the complete
    // code and close by itself.
    const auto typeQuickCode = [](TfrmSecurityLogin *d) {
        d->ebPassword->setFocus();
        QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
    };
    bool lineWritten = false, closed = false;
    int head = 0;
    Tdata_mod::TPendingDocument pending;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        addLine(w, QStringLiteral("2"), &lineWritten);
        head = w->temp_head_id;
        // Switched on after the line has been entered, so the quick login is asked for at OK and
        // not at an earlier step.
        quickLoginOnVouchers();
        // At OK somebody else logs in: the order is left for him, nothing is written.
        loginName(QStringLiteral("admin"));
        {
            OnModal<TfrmSecurityLogin> quick(typeQuickCode);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(quick.answered());
        }
        // Read inside the handler, right after the click. It says what the next user has to go on
        // with: the kind of document and the id of its temporary head.
        pending = dm->PendingDocument();
        closed = !w->isVisible();
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    // The window closed, but this session wrote nothing, so the answer is false.
    EXPECT_FALSE(OpenBuyerOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(head, 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(pending.kind, int(Tdata_mod::pdBuyerOrder));
    EXPECT_EQ(pending.documentId, head);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from buyer_order_head where cus_id = %1").arg(kBuyer)),
        QStringLiteral("0"));
    // The line waits on the copy and the lock is gone. Both are needed for the other user to take
    // the order over.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(head)),
        QStringLiteral("1"));
    EXPECT_EQ(lockCount(QStringLiteral("MOVE_TEMP_HEAD"), head), QStringLiteral("0"));

    // The next user's session reopens it as the user change does: OK is pressed again.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    // The first argument is here the temporary head, with neither buyer nor prefix. No handler is
    // armed for the voucher, so the write must come from the reopening itself and not from a click
    // of the test.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenBuyerOrderVoucher"), {head, 0, QString()},
                                     QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select b.ordered_quantity from buyer_order_head h join buyer_order b on "
                                   "b.buyer_order_head_id = h.buyer_order_head_id where h.cus_id = %1")
                        .arg(kBuyer)),
        QStringLiteral("2"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
        QStringLiteral("0"));
}

} // namespace

// A new line takes the head's supplier order type. A price-list part takes the add charge
// of its supplier order type and the list price is read again for the type: the rush-order flag of a new line
// raises the price by the multiplier, a type whose add charge raises the price takes that charge instead. The
// line keeps its order type, add charge, raised-price flag and info memo on the copy and
// on the written order.
TEST_F(BuyerOrderVoucherTest, TheSupplierOrderTypeSetsTheAddChargeAndRereadsThePriceOfAPriceListPart)
{
    // The expected prices are worked out from the list price in the data, so the test holds
    // whatever that price is.
    const double base =
        serverValue(QStringLiteral("select list_price from article where art_id = 4")).toDouble();
    // The other site by its own name ("Győr"), not the company's every site shares.
    const QString otherSiteName = QStringLiteral("Győr");
    ASSERT_EQ(serverValue(QStringLiteral("select site_name from site where site_id = 2")), otherSiteName);
    ASSERT_GT(base, 0.0);
    double rushPrice = 0, expressPrice = 0, expressNet = 0, expressCharge = 0;
    bool rushFlag = false, chargeHiddenAtFirst = false, chargeShownForExpress = false, lineWritten = false;
    QString copyLine, orderLine;
    QStringList otherSites;
    // Five pieces at the other site, of which the order line inserted next reserves two. The free
    // stock shown for that site must then be 5 - 2 = 3.
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty) "
                       "values (58002, 4, 1, 2, 2, 5)"));
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
        "order_state_id, site_id) values (58009, 4, 2, 2, 20, 2)"));
    const auto dropStock = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from store where store_id = 58002"));
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 58009"));
    });
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // This handler is armed before the head's type is changed further down, but it runs at the
        // click on "New itm" and so finds the type already chosen.
        OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
            ASSERT_TRUE(d->dbc_order_type->isVisibleTo(d));
            // A new line starts with the head's type, a rush order at the raised price.
            EXPECT_EQ(d->dbc_order_type->currentData().toInt(), 2);
            // The flag is read before a part is looked up: it comes with the order type of the new
            // line and not with the part.
            rushFlag = d->chk_sellprice_1->isChecked();
            qiro::test::typeText(d->ce_part, QStringLiteral("5Q0698151"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            rushPrice = d->ne_listprice->Value();
            chargeHiddenAtFirst = !d->ne_add_charge->isVisibleTo(d);
            // The free stock of the part at the other sites: Győr holds 5, 2 of them for a buyer.
            for (int r = 0; r < d->g_freestores->rowCount(); ++r)
                otherSites << d->g_freestores->item(r, 0)->text() + u'=' +
                                  d->g_freestores->item(r, 1)->text();
            // Changing the type has to bring its add charge and a newly read list price. The
            // values are taken straight after it, before anything else is typed.
            d->dbc_order_type->setCurrentIndex(d->dbc_order_type->findData(3));
            expressPrice = d->ne_listprice->Value();
            expressNet = d->ne_price->Value();
            expressCharge = d->ne_add_charge->Value();
            chargeShownForExpress = d->ne_add_charge->isVisibleTo(d);
            d->m_info->setPlainText(QStringLiteral("Sürgős, a vevő várja"));
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("1"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        // The head starts with the default type (1); the user takes the advance-payment one.
        ASSERT_TRUE(w->dbc_order_type->isVisibleTo(w));
        EXPECT_EQ(w->dbc_order_type->currentData().toInt(), 1);
        w->dbc_order_type->setCurrentIndex(w->dbc_order_type->findData(2));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // The copy is read before OK, which writes the order and drops the copy. The same four
        // fields are compared again on the order, to show that none is lost on the way.
        copyLine =
            serverValue(QStringLiteral("select sup_order_type || '|' || add_charge || '|' || "
                                       "nvl(sell_price_1, '-') || '|' || info_memo from move_temp_item "
                                       "where temp_head_id = %1 and art_id = 4")
                            .arg(w->temp_head_id));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(rushFlag);
    // For a list price of 1 000 the rush order costs 1 200. After the change to type 3 it is 1 150
    // and not 1 380: the charge replaces the multiplier and is not added to it.
    EXPECT_NEAR(rushPrice, base * 1.2, 0.01);
    EXPECT_TRUE(chargeHiddenAtFirst);
    EXPECT_TRUE(otherSites.contains(QStringLiteral("%1=3.000").arg(otherSiteName)))
        << otherSites.join(u',').toStdString();
    // The express type's add charge of 15 % raises the list price, and the rush
    // multiplier is not applied on top of it.
    EXPECT_DOUBLE_EQ(expressCharge, 15.0);
    EXPECT_TRUE(chargeShownForExpress);
    EXPECT_NEAR(expressPrice, base * 1.15, 0.01);
    EXPECT_NEAR(expressNet, base * 1.15, 0.01);
    // The raised-price flag is still "y" on the line, although the price was set by the add
    // charge. The flag is kept as it was, even when the multiplier has not been used.
    EXPECT_EQ(copyLine, QStringLiteral("3|15|y|Sürgős, a vevő várja"));
    orderLine = serverValue(QStringLiteral("select sup_order_type || '|' || add_charge || '|' || "
                                           "nvl(sell_price_1, '-') || '|' || info_memo from buyer_order "
                                           "where cus_id = %1 and art_id = 4")
                                .arg(kBuyer));
    EXPECT_EQ(orderLine, QStringLiteral("3|15|y|Sürgős, a vevő várja"))
        << dialogs.messages().join(u'|').toStdString();
}

// Outside Mercedes sessions the import reads an ECAT shopping list the chooser gives: its
// "SPN" items become order lines, the vehicle it names by VIN comes with its payer as the
// buyer, and the list is deleted when the user agrees.
TEST_F(BuyerOrderVoucherTest, AnEcatShoppingListIsImportedWithItsVehicleAndDeleted)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ECATInterface')"));
    // The vehicle is found by its VIN, which the shopping list names as well. Its payer is the
    // buyer expected on the voucher.
    serverSql(
        QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer) values (58001, 'ECT-058', "
                       "'WVWZZZ58ECAT00001', %1)")
            .arg(kBuyer));
    serverSql(QStringLiteral("insert into ecat_shoppinglist_head (head_id, name, vin) values (58001, 'L-58', "
                             "'WVWZZZ58ECAT00001')"));
    // The item between the two parts is a text and must not become a line, nor be reported as an
    // unknown part number.
    serverSql(QStringLiteral(
        "insert into ecat_shoppinglist_item (item_id, head_id, item_type, item_code, quantity) values "
        "(58001, 58001, 'SPN', '1K0615301AA', 2), (58002, 58001, 'TXT', 'megjegyzés', 1), "
        "(58003, 58001, 'SPN', 'G052195M2', 3)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    int askedFor = -1;
    // Gives the list to be imported and keeps the customer the chooser was asked for.
    TSlotOverride chooser(TPartsServices::ChooseEcatShoppingListSlot(),
                          [&](QWidget *, int customerId, int &listHeadId, QString &listName) {
                              askedFor = customerId;
                              listHeadId = 58001;
                              listName = QStringLiteral("L-58");
                              return true;
                          });
    bool importShown = false;
    QString lines, buyer, plate;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        importShown = w->btnECAT->isVisibleTo(w);
        // Yes to the deletion question.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        // The lines are read while the voucher is open, since the copy is dropped at the end of
        // this handler.
        lines = serverValue(QStringLiteral("select group_concat(a.art_number || '*' || i.quantity, ',') from "
                                           "move_temp_item i join article a on a.art_id = i.art_id where "
                                           "i.temp_head_id = %1 order by i.item_no")
                                .arg(w->temp_head_id));
        buyer = w->ce_cus_name->text();
        plate = w->eb_lic_plate_num->text();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.prefix = QStringLiteral("VR");
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(importShown);
    // The voucher was opened without a buyer, so the chooser is asked with 0. The buyer comes
    // later, with the vehicle named in the list.
    EXPECT_EQ(askedFor, 0);
    EXPECT_EQ(lines, QStringLiteral("1K0615301AA*2,G052195M2*3"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(buyer, QStringLiteral("Teszt Vevő 58 Kft."));
    EXPECT_EQ(plate, QStringLiteral("ECT-058"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Törli a \"L-58\" számú ECAT")));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from ecat_shoppinglist_item where head_id = 58001")),
        QStringLiteral("0"));
}

// A price below the user's minimum margin over the part's store price at the site is
// written after a warning that names the minimum margin.
TEST_F(BuyerOrderVoucherTest, APriceBelowTheUsersMinimumMarginIsWrittenAfterAWarning)
{
    serverSql(QStringLiteral("update usr_data set service_min_margin = 50 where user_id = 1"));
    const auto restore = qScopeGuard(
        [&] { serverSql(QStringLiteral("update usr_data set service_min_margin = 0 where user_id = 1")); });
    // The store price is nine tenths of the list price. With a list price of 1 000 the part stands
    // in the store at 900, so selling it at 1 000 earns about 11 %, well short of the 50 %
    // required of the user.
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                       "storeprice) select 58001, 4, 1, 1, 1, 0, list_price * 0.9 from article where "
                       "art_id = 4"));
    const auto dropStore =
        qScopeGuard([&] { serverSql(QStringLiteral("delete from store where store_id = 58001")); });
    // The user's minimum margin was changed after the fixture's login, so the session is opened
    // again.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    bool written = false;
    QStringList shown;
    OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
            // The normal type, not a rush order: the list price as it stands.
            d->dbc_order_type->setCurrentIndex(d->dbc_order_type->findData(2));
            qiro::test::typeText(d->ce_part, QStringLiteral("5Q0698151"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            // Without the raised price the line is offered at the plain list price, which is the
            // price known to be below the margin.
            d->chk_sellprice_1->setChecked(false);
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            shown = dialogs.messages().mid(before);
            // The warning does not hold the line back: the editor has to close, and the message
            // has to have been shown on the way.
            written = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TBuyerOrderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("VR");
    OpenBuyerOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(written) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("50.00%"))) << shown.join(u'|').toStdString();
}

// Opens a new order of the test buyer, runs `edit` in the item editor "New itm" opens and
// closes the voucher dropping its copy.
class BuyerOrderItemEditorTest : public BuyerOrderVoucherTest
{
protected:
    // edit may leave the editor open or close it; if it is still open afterwards it is cancelled.
    // afterEdit runs while the voucher and its copy are still there, so it is the place to query
    // the lines written. An ASSERT that fails in here ends this helper and not the test that
    // called it.
    void onNewLine(const std::function<void(Tbuy_order_item_frm *)> &edit,
                   const std::function<void(TBuyer_order_vou_frm *)> &afterEdit = {})
    {
        bool answered = false;
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
                edit(d);
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            // The editor's handler lives only as long as the voucher's, so its answer is copied
            // out to be checked at the end.
            answered = editor.answered();
            if (afterEdit)
                afterEdit(w);
            // Armed last, so that editors opened by afterEdit are already finished. The copy
            // exists even when edit wrote no line, since the head is made when the editor is
            // opened for a new line.
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TBuyerOrderVoucherRequest request;
        request.customerId = kBuyer;
        request.prefix = QStringLiteral("VR");
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(answered);
    }

    // Opens the written order and runs `edit` in the item editor Modify opens for each of
    // its first `rows` rows.
    void onModifyRows(int order, int rows, const std::function<void(int, Tbuy_order_item_frm *)> &edit)
    {
        // The voucher is closed by the guard and not with its button, so no question has to be
        // answered even if a line was changed.
        OnModal<TBuyer_order_vou_frm> form([&](TBuyer_order_vou_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            for (int row = 0; row < rows; ++row) {
                // Modify works on the focused row, so the row is set anew for each editor. edit is
                // told the row, as it may have to expect something different of each.
                w->DbGrid1->SetFocusedRowIndex(row);
                OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
                    edit(row, d);
                    if (d->isVisible())
                        d->reject();
                });
                QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
                EXPECT_TRUE(editor.answered()) << row;
            }
        });
        TBuyerOrderVoucherRequest request;
        request.orderId = order;
        OpenBuyerOrderVoucher(request);
        ASSERT_TRUE(form.answered());
    }

    // The number alone does nothing until the button of the field is pressed; the lookup then
    // fills the price, the stock and the other fields of the part.
    static void lookUp(Tbuy_order_item_frm *d, const QString &number)
    {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, number);
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
    }

    // Typed as a user does, the focus moving on to `next` so that the field is left.
    static void typeInto(TZCustomNumEdit *edit, const QString &text, QWidget *next)
    {
        // The dialog's own activation: the window-level wait takes a dialog for active as
        // soon as the order window under it is, and focus moved in an inactive dialog
        // leaves no field, so the price's exit would never run.
        QWidget *window = edit->window();
        if (!window->isActiveWindow()) {
            EXPECT_TRUE(qiro::test::showAndActivate(window));
        }
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, text);
        // The value is taken over when the field is left, so typing it is not enough: the focus
        // has to go to another field for the price or the rate to be recalculated.
        next->setFocus();
    }

    // The name is read from the server, so the tests do not depend on its wording. Kind 2 is the
    // manual discount.
    QString manualName()
    {
        return serverValue(QStringLiteral(
            "select description from params_name where table_id = 'DISCOUNT_HEAD' and record_id = 2 and lang_id = 1"));
    }
};

// The discount name follows where the rate comes from: a typed price or rate is the
// manual discount by its kind's name, a zero rate no discount, a typed name drops the
// rate; a rate other than 0 is shown red.
TEST_F(BuyerOrderItemEditorTest, ATypedPriceOrRateIsTheNamedManualDiscountAndATypedNameDropsTheRate)
{
    const QString manual = manualName();
    // A zero rate is expected to show an empty name, so an empty manual name would make the two
    // cases look the same.
    ASSERT_FALSE(manual.isEmpty());
    QString afterPrice, afterRate, afterZero, rateAfterName;
    bool redRate = false, redZero = true;
    onNewLine([&](Tbuy_order_item_frm *d) {
        // The dialog starts behind its order window, as it may on a loaded machine.
        QWidget *under = d->parentWidget() ? d->parentWidget()->window() : nullptr;
        ASSERT_TRUE(under);
        under->activateWindow();
        // Waits until the order window is really the active one. Without this the test could pass
        // without having tried the activation that typeInto makes.
        QIRO_WAIT_TRUE(under->isActiveWindow() && !d->isActiveWindow(), 5000);
        lookUp(d, QStringLiteral("1K0615301AA"));
        // The price typed next is 100, so the list price has to be higher for it to be a discount
        // at all.
        ASSERT_GT(d->ne_listprice->Value(), 100.0);
        typeInto(d->ne_price, QStringLiteral("100"), d->Edit1);
        afterPrice = d->ce_disc->text();
        typeInto(d->ne_disc, QStringLiteral("10"), d->Edit1);
        afterRate = d->ce_disc->text();
        redRate = d->ne_disc->palette().color(QPalette::Text) == QColor(Qt::red);
        typeInto(d->ne_disc, QStringLiteral("0"), d->Edit1);
        afterZero = d->ce_disc->text();
        redZero = d->ne_disc->palette().color(QPalette::Text) == QColor(Qt::red);
        // The rate is set to 5 first, so that typing a name has a rate to drop. After the zero of
        // the step before, the check would prove nothing.
        typeInto(d->ne_disc, QStringLiteral("5"), d->Edit1);
        d->ce_disc->setFocus();
        qiro::test::typeText(d->ce_disc, QStringLiteral("x"));
        rateAfterName = QString::number(d->ne_disc->Value());
    });
    EXPECT_EQ(afterPrice, manual);
    EXPECT_EQ(afterRate, manual);
    EXPECT_TRUE(redRate);
    EXPECT_EQ(afterZero, QString());
    EXPECT_FALSE(redZero);
    EXPECT_EQ(rateAfterName, QStringLiteral("0"));
}

// A bar-code reader types its prefix, the code and its suffix: the code is the part number,
// looked up at once; a suffix typed after a number in the part field does the same. Either
// way the order date is next.
TEST_F(BuyerOrderItemEditorTest, AScannedOrSuffixedPartNumberIsLookedUpAndTheOrderDateIsNext)
{
    // Enters the parameter if it is missing, sets the given column and has the session read it
    // again both as a flag and as a number, because the caller decides which of the two columns is
    // used. The value is put into the SQL as it stands, so texts come with their quotes.
    const auto setParam = [this](const char *code, const char *column, const QString &value) {
        serverSql(
            QStringLiteral("insert into system_params (param_id, code, params_type) select (select "
                           "max(param_id) from system_params) + 1, '%1', 'F' where not exists (select 1 "
                           "from system_params where code = '%1')")
                .arg(QLatin1String(code)));
        serverSql(QStringLiteral("update system_params set %1 = %2 where code = '%3'")
                      .arg(QLatin1String(column), value, QLatin1String(code)));
        dm->GetSysParamFlag(QString::fromLatin1(code), 0, 0, true);
        dm->GetSysParamInt(QString::fromLatin1(code), 0, 0, true);
    };
    setParam("use_barcode", "flag", QStringLiteral("'y'"));
    // The numbers are character codes: 35 is # and 36 is $. These are the characters around the
    // part number in the cases below.
    setParam("barcode_prefix", "num_value", QStringLiteral("35"));
    setParam("barcode_suffix", "num_value", QStringLiteral("36"));
    const auto restore = qScopeGuard([&] {
        setParam("use_barcode", "flag", QStringLiteral("null"));
        setParam("barcode_prefix", "num_value", QStringLiteral("0"));
        setParam("barcode_suffix", "num_value", QStringLiteral("0"));
    });
    const struct
    {
        const char *how, *typed;
    } cases[] = {{"scanned", "#1K0615301AA$"}, {"suffix typed", "1K0615301AA$"}};
    // The first case has both characters, as a reader sends them, the second only the closing one,
    // as when the number is typed by hand. No button is pressed in either, so the lookup has to
    // start from the suffix.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        QString part, next;
        double price = 0;
        onNewLine([&](Tbuy_order_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QString::fromLatin1(c.typed));
            part = d->ce_part->text();
            price = d->ne_listprice->Value();
            // The field that has the focus after the lookup, by its object name. It is read in the
            // handler because the dialog is gone afterwards.
            next = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        });
        // The number is followed by a space and more text, so the field shows the part that was
        // found and not just the characters typed.
        EXPECT_TRUE(part.startsWith(QStringLiteral("1K0615301AA "))) << part.toStdString();
        EXPECT_GT(price, 100.0);
        EXPECT_EQ(next, QStringLiteral("de_order_date"));
    }
}

// What a line of the order lets the user change by its state: the part only while it is
// recorded, the quantity and discount until it is under way, the supplier order type
// while recorded; an order line's price is fixed. Its free stock is counted in the order
// unit.
TEST_F(BuyerOrderItemEditorTest, AnOrderLinesFieldsOpenByItsStateAndItsFreeStockIsInTheOrderUnit)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values "
                             "(58101, 'T58-MULTI', 'Teszt csomag 58', 1, 1)"));
    // Three pieces in store. Each line below has a factor of 2 between the store unit and the
    // order unit, so the editor has to show 6.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty) "
                             "values (58101, 58101, 1, 1, 1, 3)"));
    serverSql(QStringLiteral(
        "insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, order_year, "
        "order_serial, order_cre_date, order_state_id, order_deposit_sum) values (58001, %1, 1, 'VR', 2026, "
        "5801, '2026-12-10 09:00:00', 10, 0)")
                  .arg(kBuyer));
    struct Case
    {
        int state;
        bool part, quantity, discount, type, itemNo;
    };
    // What may be changed shrinks as the line goes on. At 10 everything is open, at 40 the part
    // and the order type are closed, and at 85 the item number is all that is left.
    const Case cases[] = {{10, true, true, true, true, true},
                          {40, false, true, true, false, true},
                          {85, false, false, false, false, true}};
    constexpr int kCases = int(std::size(cases));
    // One order gets a line for each case, with ids and item numbers counting up in the order of
    // the table. Row i of the grid can therefore be compared with case i.
    for (int i = 0; i < kCases; ++i)
        serverSql(QStringLiteral(
                      "insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                      "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, tax_rate, "
                      "order_state_id, cus_id, site_id, sup_order_type, unit_multiplayer) values (%1, 58001, "
                      "%2, 58101, 1, 0, 0, 1000, 0, 27, %3, %4, 1, 1, 2)")
                      .arg(58001 + i)
                      .arg(i + 1)
                      .arg(cases[i].state)
                      .arg(kBuyer));
    // The fields start as false and the price as true, because the price is expected to be closed
    // in every state. An entry that was not filled in fails at the first case.
    struct Seen
    {
        bool part = false, quantity = false, discount = false, type = false, itemNo = false, price = true;
        double free = 0;
    };
    QList<Seen> seen;
    onModifyRows(58001, kCases, [&](int, Tbuy_order_item_frm *d) {
        Seen s;
        s.part = d->ce_part->isEnabled();
        s.quantity = d->ne_q->isEnabled();
        s.discount = d->ne_disc->isEnabled();
        s.type = d->dbc_order_type->isEnabled();
        s.itemNo = d->CurrencyEdit6->isEnabled();
        // Either of the two price fields being open counts as an open price, so the single check
        // below covers both.
        s.price = d->ne_price->isEnabled() || d->ne_sprice->isEnabled();
        s.free = d->ne_freesum->Value();
        seen << s;
    });
    // The lists are read by position afterwards, so their length has to be right first.
    ASSERT_EQ(seen.size(), kCases);
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(cases[i].state);
        EXPECT_EQ(seen[i].part, cases[i].part);
        EXPECT_EQ(seen[i].quantity, cases[i].quantity);
        EXPECT_EQ(seen[i].discount, cases[i].discount);
        EXPECT_EQ(seen[i].type, cases[i].type);
        EXPECT_EQ(seen[i].itemNo, cases[i].itemNo);
        EXPECT_FALSE(seen[i].price);
        // 3 in store, 2 store units to the order unit.
        EXPECT_DOUBLE_EQ(seen[i].free, 6.0);
    }
}

// A changed supplier order type that would give a price-list part on the order another
// add charge is refused with its message, and the line keeps its type.
TEST_F(BuyerOrderItemEditorTest, AnOrderLineOfAPriceListPartKeepsItsTypeWhenTheAddChargeWouldChange)
{
    const int order = seedOrder();
    // Both lines become part 4, which comes from a price list, with order type 2 and no add
    // charge.
    serverSql(QStringLiteral("update buyer_order set art_id = 4, sup_order_type = 2, add_charge = 0 where "
                             "buyer_order_head_id = %1")
                  .arg(order));
    int typeAfter = 0;
    QString shown;
    onModifyRows(order, 1, [&](int, Tbuy_order_item_frm *d) {
        ASSERT_TRUE(d->dbc_order_type->isEnabled());
        // The starting type is asserted, because a box that already stood on another type would
        // make the refusal below meaningless.
        ASSERT_EQ(d->dbc_order_type->currentData().toInt(), 2);
        const qsizetype before = dialogs.messages().size();
        // Type 3 brings an add charge of 15 %, while the line was ordered with 0. Accepting it
        // would change the price of something already ordered, so the box has to go back to 2.
        d->dbc_order_type->setCurrentIndex(d->dbc_order_type->findData(3));
        shown = dialogs.messages().mid(before).join(u'|');
        typeAfter = d->dbc_order_type->currentData().toInt();
    });
    EXPECT_TRUE(shown.contains(QStringLiteral("nem változtatható"))) << shown.toStdString();
    EXPECT_EQ(typeAfter, 2);
}

// The part search offers parts menus; a chosen menu has no price of its own to change and
// OK writes its parts, times the quantity, as lines of the order.
TEST_F(BuyerOrderItemEditorTest, AChosenPartsMenuIsWrittenAsItsParts)
{
    serverSql(QStringLiteral("insert into art_menu_head (art_menu_head_id, name, price, free_quantity, code, "
                             "description) values (58101, 'Teszt menü 58', 5000, 1, 'T58M', 'Teszt menü 58')"));
    // The menu holds one piece of part 2 and four of part 3. Two menus therefore have to give 2
    // and 8 pieces.
    serverSql(QStringLiteral("insert into art_menu_item values (58101, 1, 2, 1), (58101, 2, 3, 4)"));
    int askedMenu = -1;
    auto &hook = TNeighbourServices::PartSearchHook();
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    // The request goes both ways. On arrival its menu field tells whether menus are offered, which
    // is kept for the check; on return the same field carries the chosen menu, while part and
    // supplier are 0 because no single part was chosen.
    hook = [&](TPartSearchRequest &request) {
        askedMenu = request.serviceMenuPackageId;
        request.partId = 0;
        request.supplierId = 0;
        request.serviceMenuPackageId = 58101;
        request.chosenNumber = QStringLiteral("T58M Teszt menü 58");
        return true;
    };
    bool priceFixed = false, written = false;
    QString lines;
    int gridRows = 0;
    onNewLine(
        [&](Tbuy_order_item_frm *d) {
            lookUp(d, QStringLiteral("T58M"));
            // The price of a menu is fixed, so all three fields that could change it have to be
            // closed, the discount as well.
            priceFixed = !d->ne_price->isEnabled() && !d->ne_sprice->isEnabled() && !d->ne_disc->isEnabled();
            typeInto(d->ne_q, QStringLiteral("2"), d->Edit1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            written = !d->isVisible();
        },
        [&](TBuyer_order_vou_frm *w) {
            // The parts are sorted by id before they are joined, so the expected text does not
            // depend on the order in which they were written.
            lines = serverValue(QStringLiteral("select group_concat(art_id || '*' || quantity, ',') from (select "
                                               "art_id, quantity from move_temp_item where temp_head_id = %1 "
                                               "and temptype_id = 3 order by art_id)")
                                    .arg(w->temp_head_id));
            gridRows = w->q_mem()->Active() ? w->q_mem()->RecordCount() : 0;
        });
    EXPECT_EQ(askedMenu, 1);
    EXPECT_TRUE(priceFixed);
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lines, QStringLiteral("2*2,3*8"));
    EXPECT_EQ(gridRows, 2);
}

// A part short of stock that may not be ordered is refused on OK and its line not
// written; in a system of type 5 the partner system's free stock of the number shows.
TEST_F(BuyerOrderItemEditorTest, APartThatMayNotBeOrderedIsRefusedAndThePartnerSystemsStockShows)
{
    // There is no stock entered for this part, so a line of one piece would have to be ordered,
    // which is what its part group 3 does not allow.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (58102, 'T58-NEMREND', 'Nem rendelhető 58', 3, 1, 1200)"));
    serverSql(QStringLiteral("insert into linked_free_store values ('T58-NEMREND', 7)"));
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    // The system type was changed after the fixture's login, and the field for the partner
    // system's stock depends on it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    bool linkShown = false, stayed = false;
    double linkStock = 0;
    QString shown;
    onNewLine(
        [&](Tbuy_order_item_frm *d) {
            linkShown = d->ne_freesore_link->isVisibleTo(d);
            lookUp(d, QStringLiteral("T58-NEMREND"));
            // Seven pieces are found by the part number alone, since the partner system's stock is
            // kept by number and not by the id of the article.
            linkStock = d->ne_freesore_link->Value();
            typeInto(d->ne_q, QStringLiteral("1"), d->Edit1);
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            shown = dialogs.messages().mid(before).join(u'|');
            // The editor stays open with the refused part, so the user can choose another. The
            // helper then cancels it.
            stayed = d->isVisible();
        });
    EXPECT_TRUE(linkShown);
    EXPECT_DOUBLE_EQ(linkStock, 7.0);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(shown.contains(QStringLiteral("nem rendelhető"))) << shown.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where art_id = 58102")),
              QStringLiteral("0"));
}

// A part only a supplier's price list knows becomes an article, in the part group the
// user chooses, when its line is written; a Sprint part offers "Dims nem releváns",
// written as the line's Sprint sale type, and the project chosen is the line's.
TEST_F(BuyerOrderItemEditorTest, APriceListPartBecomesAnArticleAndASprintLineKeepsItsDimsAndProject)
{
    serverSql(QStringLiteral("insert into installed_interface (name) values ('Dims')"));
    serverSql(QStringLiteral("update article set sprint_code = 'M' where art_id = 1"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    // This number is only in the supplier's price list. There is no article with it yet, so its
    // line cannot be written until one has been made.
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, art_name, price_type, price, unit_id) "
                             "values (2, 'T58-ARLISTA', 'Árlistás alkatrész 58', 1, 4300, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    // Stands in for the project chooser: the id goes back in one argument and the name in the
    // other. The editor shows the name, the line stores the id.
    TSlotOverride project(TNeighbourServices::SelectProjectSlot(),
                          [](QWidget *, int, QString &guid, QString &name) {
                              guid = QStringLiteral("P-58");
                              name = QStringLiteral("Projekt 58");
                              return true;
                          });
    int groupsAsked = 0;
    // Answers with part group 2 and counts the calls. The group should be asked for once, for the
    // part that becomes an article, and not for part 1, which has one already.
    TSlotOverride groups(TNeighbourServices::PartGroupChooserHook(), [&](const TPartGroupChoice &) {
        ++groupsAsked;
        return 2;
    });
    bool dimsShown = false, projectShown = false, sprintWritten = false, listWritten = false;
    QString projectName, sprintLine, listLine;
    onNewLine(
        [&](Tbuy_order_item_frm *d) {
            lookUp(d, QStringLiteral("1K0615301AA"));
            dimsShown = d->chk_dims_relevant->isVisibleTo(d);
            d->chk_dims_relevant->setChecked(true);
            projectShown = d->e_project->isVisibleTo(d);
            QTest::mouseClick(d->b_project, Qt::LeftButton);
            projectName = d->e_project->text();
            typeInto(d->ne_q, QStringLiteral("1"), d->Edit1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            sprintWritten = !d->isVisible();
        },
        [&](TBuyer_order_vou_frm *w) {
            sprintLine = serverValue(QStringLiteral("select sprint_sale_type_id || '|' || projectguid from "
                                                    "move_temp_item where temp_head_id = %1 and art_id = 1")
                                         .arg(w->temp_head_id));
            // The second line goes into the same voucher, so it is entered from here, before the
            // helper drops the copy. It needs an editor handler of its own, as the first one has
            // been used.
            OnModal<Tbuy_order_item_frm> editor([&](Tbuy_order_item_frm *d) {
                lookUp(d, QStringLiteral("T58-ARLISTA"));
                typeInto(d->ne_q, QStringLiteral("2"), d->Edit1);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                listWritten = !d->isVisible();
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
            // The line is joined to the article by the part number. A result therefore shows that
            // the article was made, that it got the chosen group 2 and that the line refers to it.
            listLine = serverValue(QStringLiteral("select a.artgroup_id || '|' || i.quantity from move_temp_item i "
                                                  "join article a on a.art_id = i.art_id where i.temp_head_id = "
                                                  "%1 and a.art_number = 'T58-ARLISTA'")
                                       .arg(w->temp_head_id));
        });
    EXPECT_TRUE(dimsShown);
    EXPECT_TRUE(projectShown);
    EXPECT_EQ(projectName, QStringLiteral("Projekt 58"));
    ASSERT_TRUE(sprintWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sprintLine, QStringLiteral("3|P-58"));
    ASSERT_TRUE(listWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(groupsAsked, 1);
    EXPECT_EQ(listLine, QStringLiteral("2|2"));
}

// The counter's hidden buyer-order window: prepared without being shown on the counter's
// temporary voucher, listing its buyer-order lines with their deposit; Cancel hides it,
// gives the counter back and keeps the lines and the voucher.
TEST_F(BuyerOrderVoucherTest, TheCountersHiddenOrderWindowListsItsLinesAndCancelGivesTheCounterBack)
{
    // The counter's own temporary voucher, entered as the counter would have left it. It is a new
    // document and so has no original.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                             "original_id, cre_date) values (58201, 1, 'VR', %1, 1, 0, '2026-12-11 10:00:00')")
                  .arg(kBuyer));
    // The voucher holds two lines of different kinds. Type 3 is a buyer order line and belongs in
    // this window, type 20 does not and has to be left alone.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "quantity, price, value, tax_rate, tax_value, curr_price, curr_netto, curr_vat) values "
                             "(58201, 58201, 3, 1, 1, 2, 10000, 20000, 27, 5400, 10000, 20000, 5400), (58202, 58201, "
                             "20, 2, 1, 1, 10000, 10000, 27, 2700, 10000, 10000, 2700)"));
    // An empty window takes the place of the counter. Only its being shown or hidden matters here.
    QWidget counter;
    counter.show();
    TBuyerOrderVoucherRequest request;
    request.owner = &counter;
    request.tempHeadId = 58201;
    request.editable = false;
    // Without modal the call returns at once and leaves the window in request.form, hidden. The
    // caller decides when to show it, and no OnModal handler is involved.
    request.modal = false;
    ASSERT_TRUE(OpenBuyerOrderVoucher(request));
    auto *w = qobject_cast<TBuyer_order_vou_frm *>(request.form);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(w->q_mem()->Active());
    EXPECT_EQ(w->q_mem()->RecordCount(), 1);
    // Half of the line's gross is the deposit its part group asks.
    EXPECT_EQ(w->deposit_value.ToString(0), QStringLiteral("12700"));
    // Does by hand what the counter does when it hands over to the order window, so that the
    // return after Cancel can be seen.
    counter.hide();
    w->show();
    // No question is armed, so Cancel must not ask about the copy here: the lines belong to the
    // counter's voucher, which goes on using them.
    QTest::mouseClick(w->b_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(counter.isVisible());
    EXPECT_EQ(w->q_mem()->RecordCount(), 1);
    // Both lines are still on the server, the one shown in the window and the one it left out.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 58201")),
              QStringLiteral("2"));
    // Cancel only hid the window, so the test has to delete it. This is done while the counter,
    // its owner, still exists.
    delete w;
}
