// The vehicle purchase voucher against the reference server: a vehicle without vouchers
// starts a new one at once with the purchase price and the seller's payment terms, the
// write reaches the server and prints; the vouchers of a vehicle are listed with what may
// be done with each; a change, a cancellation and the refusals (a check, the server's
// prefix refusal) leave the server as they should.

#include "chooserfixture.h"

#include "controls/controlhooks.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/purchasevoucher.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace choosertest;
namespace inv = qiro::invoicing;

namespace {

// Gives the voucher tests a vehicle to buy, a printer that just notes what it was asked to print,
// and a way to read the written voucher back from the server. The printer slot is shared by the
// whole program, so it is replaced for the length of a test and put back afterwards.
class PurchaseVoucherTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        // The old printer must be saved before the slot is overwritten, as TearDown has nothing
        // else to restore it from.
        m_savedPrinter = TInvoicingServices::InvoicePrinterSlot();
        // The replacement reports success, so the window carries on as after a real print. It
        // holds a pointer to this fixture and must not stay in the slot longer than the fixture
        // lives.
        TInvoicingServices::InvoicePrinterSlot() = [this](QWidget *, int id, bool) {
            printed << id;
            return true;
        };
    }
    void TearDown() override
    {
        TInvoicingServices::InvoicePrinterSlot() = m_savedPrinter;
        ChooserSessionTest::TearDown();
    }

    // A used vehicle bought from Kovács János, who pays by transfer at the pay type's
    // default of 8 days.
    void seedVehicle(const QString &orderNo, int status)
    {
        // The last four characters of the order number also end the vehicle's GUID, 0901 for
        // HV-2026-0901, so vehicles seeded in one test need order numbers that differ there. The
        // price and the 9601 are looked for again in the written voucher.
        serverSql(QStringLiteral("INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_id, customer_status, purchase_type, "
                                 "purchase_price_br) VALUES ((select max(vehicle_order_id) + 1 from vehicle_order), "
                                 "'9A000000-0000-4000-8000-00000000%1', 9601, '%2', 'used', 1, 1, 1, %3, 2, 1800000)")
                      .arg(orderNo.right(4), orderNo)
                      .arg(status));
        // The customer's own 30 days differ from the pay type's 8 on purpose: the deadline shows
        // which of the two was used.
        serverSql(QStringLiteral("UPDATE customer SET def_paytype_id = 2, def_deadline = 30, deadline_default = 'y' "
                                 "WHERE cus_id = 1"));
    }

    QString invoiceOf(const QString &orderNo, const QString &column)
    {
        return serverValue(QStringLiteral("select %1 from invoice where inv_type_id = 15 and order_no = '%2' and "
                                          "inv_std_id is null and proforma is null")
                               .arg(column, orderNo));
    }

    // Invoice ids in the order they were sent to the printer slot.
    QList<int> printed;

private:
    TInvoicingServices::InvoicePrinter m_savedPrinter;
};

} // namespace

TEST_F(PurchaseVoucherTest, AVehicleWithoutVouchersGetsANewOneWrittenAndPrinted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVehicle(QStringLiteral("HV-2026-0901"), 1);
    QDate today, deadline;
    double currency = 0, home = 0;
    QString prefix, paytype;
    bool editing = false, printAfter = false;
    // The window is modal and holds up the call that opens it, so the handler has to be in place
    // beforehand. It copies the fields into locals, which are checked once the call has returned.
    OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
        // An enabled GroupBox4 together with a disabled b_new is the sign that a voucher is being
        // entered.
        editing = w->GroupBox4->isEnabled() && w->b_invoice->isEnabled() && !w->b_new->isEnabled();
        prefix = w->Edit2->text();
        currency = w->eNetto->Value();
        home = w->enetto_defcurr->Value();
        today = w->de_perform_date->date();
        deadline = w->de_deadline_date->date();
        paytype = w->dbc_paytype->currentText();
        printAfter = w->chk_print_after_write->isChecked();
        w->edit5->setFocus();
        QTest::keyClicks(w->edit5, QStringLiteral("Focus BRL-104 beszerzes"));
        // Nothing in the handler closes the window, so a successful write must end it by itself.
        QTest::mouseClick(w->b_invoice, Qt::LeftButton);
    });
    // Opened by its registered name, as another module would do it, which also covers the
    // registration made in SetUp. The other tests call the function directly.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowPurchaseVoucher"),
                                     {QStringLiteral("HV-2026-0901"), 1, 1, 1800000.0}, QStringLiteral("invoicing")));
    // Stops here if the window did not appear, since the locals would still hold their starting
    // values. The collected messages then tell why.
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(editing) << "no voucher yet: a new one is started at once";
    EXPECT_EQ(prefix, QStringLiteral("VJ"));
    EXPECT_DOUBLE_EQ(currency, 1800000.0);
    EXPECT_DOUBLE_EQ(home, 1800000.0) << "rate 1: the home amount is the currency amount";
    // Compared with the server's date, as the clock of the machine running the test may differ.
    EXPECT_EQ(today, dm->GetServerDateTime().date());
    EXPECT_EQ(deadline, today.addDays(8)) << "the pay type's default days, as the seller takes them";
    EXPECT_EQ(paytype, QStringLiteral("Átutalás 8 nap"));
    EXPECT_TRUE(printAfter) << "the prefix prints automatically";
    // What reached the server.
    const QString number = invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("filing_prefix"));
    // Just the start is compared, for example "VJ-2026/", because the running number after it
    // depends on what the database already holds.
    EXPECT_TRUE(number.startsWith(QStringLiteral("VJ-%1/").arg(today.year()))) << number.toStdString();
    // Compared as a number, so the way the server writes its decimals does not matter.
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("inv_value")).toDouble(), 1800000.0);
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("cus_id")), QStringLiteral("1"));
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("paytype_id")), QStringLiteral("2"));
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("memo1")), QStringLiteral("Focus BRL-104 beszerzes"));
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("book_id")), QStringLiteral("9601"));
    // Writing the voucher also puts its number on the vehicle order. The cancellation in the next
    // test has to empty this same column.
    EXPECT_EQ(serverValue(QStringLiteral("select purchase_contract_number from vehicle_order where own_order_number = "
                                         "'HV-2026-0901'")),
              number);
    // The size is asserted first because first() on an empty list is not allowed. The printer gets
    // the invoice id, not the voucher number.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(QString::number(printed.first()), invoiceOf(QStringLiteral("HV-2026-0901"), QStringLiteral("inv_id")));
}

TEST_F(PurchaseVoucherTest, AVoucherIsChangedThenCancelledAndAReceivedOneOnlyListed)
{
    // The windows below work on one voucher, one after the other: written, changed, cancelled,
    // then just listed. A step that fails therefore upsets the ones after it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVehicle(QStringLiteral("HV-2026-0902"), 2);
    // The first voucher, written through the window.
    OnModal<Tpurchase_voucher_frm> first([](Tpurchase_voucher_frm *w) {
        // Printing is switched off because a printed voucher can no longer be changed, and the
        // next window changes this one.
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_invoice, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0902"), 1, 2, 1800000.0));
    const QString number = invoiceOf(QStringLiteral("HV-2026-0902"), QStringLiteral("filing_prefix"));
    // Without a written voucher the windows below would have nothing to list, so the test ends
    // here.
    ASSERT_NE(number, QStringLiteral("<none>"));
    // Listed: it may be changed; the change is written and ends the window.
    struct Shown
    {
        // The starting values are the opposite of what is expected, so a handler that did not run
        // cannot pass for a good result.
        int rows = 0;
        QString number;
        bool mod = false, storno = false, print = false, neu = false, editing = true;
    } shown;
    OnModal<Tpurchase_voucher_frm> change([&](Tpurchase_voucher_frm *w) {
        // Taken before b_mod is pressed, since entering the change alters which buttons are
        // enabled. The values fill Shown in the order its members are declared.
        shown = {w->grid->rowCount(), w->grid->item(0, 0)->text(), w->b_mod->isEnabled(), w->b_storno->isEnabled(),
                 w->b_print->isEnabled(), w->b_new->isEnabled(), w->GroupBox4->isEnabled()};
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        w->edit5->clear();
        QTest::keyClicks(w->edit5, QStringLiteral("Javitott ar"));
        QTest::mouseClick(w->b_invoice, Qt::LeftButton);
    });
    // A written change counts as success for the caller, just like a new voucher.
    EXPECT_TRUE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0902"), 1, 2, 1800000.0));
    EXPECT_EQ(shown.rows, 1);
    EXPECT_EQ(shown.number, number);
    EXPECT_TRUE(shown.mod && shown.storno && shown.print && shown.neu);
    EXPECT_FALSE(shown.editing);
    // invoiceOf still finds the voucher, so the memo was replaced in place and the number stays
    // usable for the steps below.
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0902"), QStringLiteral("memo1")), QStringLiteral("Javitott ar"));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("módosítása megtörtént"))) << dialogs.messages().last().toStdString();
    // Printed once: it can no longer be changed, but still cancelled.
    serverSql(QStringLiteral("update invoice set print_count = 1 where filing_prefix = '%1'").arg(number));
    // The cancellation asks for confirmation while the window is open, so the answer has to be
    // queued before the button is pressed. The print count above is set by SQL because the
    // replaced printer does not touch the server.
    dialogs.answerNext(mrYes);
    bool modAfterPrint = true;
    OnModal<Tpurchase_voucher_frm> cancel([&](Tpurchase_voucher_frm *w) {
        modAfterPrint = w->b_mod->isEnabled();
        QTest::mouseClick(w->b_storno, Qt::LeftButton);
    });
    // A cancellation also returns true: something was written for the vehicle.
    EXPECT_TRUE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0902"), 1, 2, 1800000.0));
    EXPECT_FALSE(modAfterPrint);
    // The cancelled voucher refers to its cancellation through inv_st_id. It is looked up by
    // number, which was read before the cancellation.
    const QString cancelling = serverValue(
        QStringLiteral("select inv_st_id from invoice where filing_prefix = '%1'").arg(number));
    ASSERT_NE(cancelling, QStringLiteral("<none>"));
    // The cancellation carries the amount with its sign turned, so the negated value is 1800000
    // again.
    EXPECT_EQ(serverValue(QStringLiteral("select -inv_value from invoice where inv_id = %1").arg(cancelling)).toDouble(),
              1800000.0);
    EXPECT_EQ(serverValue(QStringLiteral("select purchase_contract_number from vehicle_order where own_order_number = "
                                         "'HV-2026-0902'")),
              QString()) << "a cancelled voucher is no longer the vehicle's purchase";
    // The cancelled voucher and its cancellation: neither changed nor cancelled again.
    // The voucher received from the Debrecen site: listed only; a vehicle at buyer status
    // 4 starts no new voucher.
    QList<bool> states;
    OnModal<Tpurchase_voucher_frm> again([&](Tpurchase_voucher_frm *w) {
        // The buttons follow the current row, so each row is made current before they are read.
        // Two states are added per row.
        for (int r = 0; r < w->grid->rowCount(); ++r) {
            w->grid->setCurrentCell(r, 0);
            states << w->b_mod->isEnabled() << w->b_storno->isEnabled();
        }
        // Nothing is being entered here, so one press of ZButton2 closes the window.
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0902"), 1, 2, 1800000.0));
    // Four states also mean exactly two rows, the voucher and its cancellation. A third row would
    // lengthen the list and fail.
    EXPECT_EQ(states, QList<bool>({false, false, false, false}));
    serverSql(QStringLiteral("update vehicle_order set customer_status = 4 where own_order_number = 'HV-2024-0096'"));
    struct Received
    {
        // Again the opposite of what is expected, so the four buttons must really have been read
        // as disabled.
        int rows = 0;
        bool mod = true, storno = true, print = true, neu = true;
        QString seller;
    } received;
    OnModal<Tpurchase_voucher_frm> listed([&](Tpurchase_voucher_frm *w) {
        received = {w->grid->rowCount(), w->b_mod->isEnabled(), w->b_storno->isEnabled(), w->b_print->isEnabled(),
                     w->b_new->isEnabled(), w->GVevonev->text()};
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
    });
    // Looking at the list without writing anything returns false, which tells the caller that
    // nothing was bought.
    EXPECT_FALSE(ShowPurchaseVoucher(QStringLiteral("HV-2024-0096"), 1, 2, 2350000.0));
    EXPECT_EQ(received.rows, 1);
    EXPECT_FALSE(received.mod || received.storno || received.print || received.neu);
    // The seller is filled in even when no button allows anything to be done with the voucher.
    EXPECT_EQ(received.seller, QStringLiteral("Kovács János"));
}

TEST_F(PurchaseVoucherTest, RefusalsWriteNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVehicle(QStringLiteral("HV-2026-0903"), 1);
    // No pay type: the check stops the write. Then the server refuses a prefix that is
    // gone: the window stays open with the voucher entered and the caller learns that
    // nothing was bought.
    QStringList seen;
    bool stillEditing = false;
    QStringList marks;
    OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
        // The chosen pay type is remembered, because the second attempt has to get past this check
        // and reach the server.
        const int paytype = w->dbc_paytype->currentIndex();
        w->dbc_paytype->setCurrentIndex(0);
        // The pay type, the three dates and the sales direction are required fields: only
        // the emptied pay type shows as empty.
        for (QWidget *input : std::initializer_list<QWidget *>{w->dbc_paytype, w->de_create_date, w->de_perform_date,
                                                               w->de_deadline_date, w->export_type}) {
            const TZCustomRequiredField *mark = GetRequiredField(input);
            // A missing mark is ruled out before Empty() is asked, so a field that lost its mark
            // shows up as "unmarked" instead of ending the test with a crash.
            marks << input->objectName() + u'=' +
                         (!mark || !mark->Required() ? QStringLiteral("unmarked")
                                                     : mark->Empty() ? QStringLiteral("empty") : QStringLiteral("filled"));
        }
        // A date left blank shows as empty too.
        const QDate deadline = w->de_deadline_date->date();
        // The lowest date the field allows stands for a blank one, so setting it is how the test
        // empties the field without typing.
        w->de_deadline_date->setDate(w->de_deadline_date->minimumDate());
        marks << QStringLiteral("blank deadline ") +
                     (GetRequiredField(w->de_deadline_date) && GetRequiredField(w->de_deadline_date)->Empty()
                          ? QStringLiteral("empty")
                          : QStringLiteral("filled"));
        // The deadline is put back before writing, which leaves the pay type as the one field
        // still missing.
        w->de_deadline_date->setDate(deadline);
        QTest::mouseClick(w->b_invoice, Qt::LeftButton);
        // value() gives an empty text when there is no message yet, where last() would not be
        // allowed. A missing refusal then fails in the comparison below.
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        w->dbc_paytype->setCurrentIndex(paytype);
        // The prefix goes while the window is already open with it loaded, so the refusal has to
        // come from the write and not from opening the window.
        serverSql(QStringLiteral("update prefix set deleted = 'Y' where prefix_value = 'VJ'"));
        QTest::mouseClick(w->b_invoice, Qt::LeftButton);
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        // Read before the two presses below: the first takes the entered voucher back, the second
        // closes the window.
        stillEditing = w->isVisible() && w->GroupBox4->isEnabled();
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0903"), 1, 1, 1800000.0));
    EXPECT_EQ(marks, (QStringList{QStringLiteral("dbc_paytype=empty"), QStringLiteral("de_create_date=filled"),
                                  QStringLiteral("de_perform_date=filled"), QStringLiteral("de_deadline_date=filled"),
                                  QStringLiteral("export_type=filled"), QStringLiteral("blank deadline empty")}));
    // Guards the two at() calls and keeps the order clear: first the window's own check, then the
    // server's refusal.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0), QStringLiteral("Nincs fizetési mód megadva!"));
    EXPECT_EQ(seen.at(1), QStringLiteral("A \"VJ\" prefix nem található"));
    EXPECT_TRUE(stillEditing);
    // Counts every invoice of the order whatever its type, which is stricter than looking through
    // invoiceOf.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'HV-2026-0903'")),
              QStringLiteral("0"));
    EXPECT_TRUE(printed.isEmpty());
    // Without the window's right nothing opens.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'W-INV_TYPE_veteli_jegy'"));
    // The right was removed during the first session, so a new login starts one that does not have
    // it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Should the window open after all, this handler rejects it, so the call returns and
    // answered() reveals it.
    OnModal<Tpurchase_voucher_frm> none([](Tpurchase_voucher_frm *w) { w->reject(); }, 300);
    EXPECT_FALSE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0903"), 1, 1, 1800000.0));
    EXPECT_FALSE(none.answered());
}

TEST_F(PurchaseVoucherTest, ADeadlineThatNamesNoDayIsRefusedKeptAsTypedAndNoVoucherIsWritten)
{
    using qiro::test::DateEntry;
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        const char *order;
        const char *date;
        DateEntry how;
        bool taken;
    };
    // 30 February does not exist, 2027 is not a leap year and so has no 29 February, and month 00
    // is no month. The last date is a real one and shows that the check does not refuse good
    // input. Between them the cases type over, paste and type digits alone.
    const QList<Case> cases{
        {"HV-2026-0911", "2027.02.30", DateEntry::TypedOver, false},
        {"HV-2026-0912", "2027.02.29", DateEntry::Pasted, false},
        {"HV-2026-0913", "2027.00.10", DateEntry::DigitsOnly, false},
        {"HV-2026-0914", "2027.01.31", DateEntry::TypedOver, true},
    };
    // The cases share one server, so each has its own order number and its own vehicle.
    for (const Case &c : cases) {
        const QString order = QString::fromLatin1(c.order), date = QString::fromLatin1(c.date);
        SCOPED_TRACE(date.toStdString());
        seedVehicle(order, 1);
        // Messages of the case before must not count in this one.
        dialogs.clear();
        QString shown, afterWrite, told;
        bool stayedOnTab = false, stayedOnWrite = false, activated = false;
        OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
            // A refused write leaves the window open, and the modal call would then not return.
            // The guard runs when the handler ends, after the last reading, and closes the window
            // with done() without going through its buttons.
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // A field reports the focus only in the active window, so without activation the focus
            // checks would mean nothing.
            activated = qiro::test::showAndActivate(w);
            qiro::test::enterDate(w->de_deadline_date, date, c.how);
            // Tab tries to leave the field, which is the first of the two moments when the date is
            // checked. The write button is the second.
            qiro::test::pressKey(w->de_deadline_date, Qt::Key_Tab);
            shown = w->de_deadline_date->text();
            stayedOnTab = w->de_deadline_date->hasFocus();
            told = dialogs.messages().join(u'|');
            // Cleared between the two checks, so the refusal on leaving and the one on writing are
            // each counted alone.
            dialogs.clear();
            qiro::test::click(w->b_invoice);
            // After a good date the write has closed the window, so there is nothing to read back.
            // These two values matter for refused dates.
            if (w->isVisible()) {
                afterWrite = w->de_deadline_date->text();
                stayedOnWrite = w->de_deadline_date->hasFocus();
            }
        });
        const bool bought = ShowPurchaseVoucher(order, 1, 1, 1800000.0);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(activated);
        EXPECT_EQ(shown, date) << "kept as typed";
        if (c.taken) {
            EXPECT_TRUE(bought) << dialogs.messages().join(u'|').toStdString();
            EXPECT_FALSE(stayedOnTab);
            // The other messages of a successful write are allowed here, just not the one about
            // the date.
            EXPECT_FALSE(told.contains(QStringLiteral("nem érvényes dátum"))) << told.toStdString();
            // The date is typed as 2027.01.31 and comes back as 2027-01-31. Cutting to ten
            // characters drops a time part if there is one.
            EXPECT_EQ(invoiceOf(order, QStringLiteral("substr(deadline_date, 1, 10)")),
                      QDate::fromString(date, QStringLiteral("yyyy.MM.dd")).toString(Qt::ISODate));
        } else {
            // Leaving the field and writing the voucher must give the same text, so both are
            // compared with this one.
            const QString refusal = QStringLiteral("Fizetési határidő: \"%1\" nem érvényes dátum!").arg(date);
            EXPECT_FALSE(bought);
            EXPECT_TRUE(stayedOnTab);
            EXPECT_EQ(told, refusal);
            EXPECT_EQ(afterWrite, date);
            EXPECT_TRUE(stayedOnWrite);
            // The whole list is compared: one press of the button may bring one message and no
            // more.
            EXPECT_EQ(dialogs.messages(), QStringList{refusal});
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = '%1'").arg(order)),
                      QStringLiteral("0"));
        }
    }
}

// The deadline is required: emptied by the user, the write is refused by the field's name
// and the focus goes back to it; nothing reaches the server.
TEST_F(PurchaseVoucherTest, AnEmptiedDeadlineIsRefusedByItsNameAndNoVoucherIsWritten)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVehicle(QStringLiteral("HV-2026-0921"), 1);
    QString shown, refusal;
    bool activated = false, backOnDeadline = false;
    OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        activated = qiro::test::showAndActivate(w);
        // The field is emptied by keys, as a user does it, and not through setDate, so the field's
        // own handling of an empty text takes part.
        qiro::test::click(w->de_deadline_date);
        qiro::test::pressKey(w->de_deadline_date, Qt::Key_A, Qt::ControlModifier);
        qiro::test::pressKey(w->de_deadline_date, Qt::Key_Backspace);
        qiro::test::pressKey(w->de_deadline_date, Qt::Key_Tab);
        shown = w->de_deadline_date->text();
        // The expected refusal is asked for while the field is empty. It is compared with the
        // literal text below, so the two cannot go wrong together unnoticed.
        refusal = qiro::test::RequiredRefusal(w->de_deadline_date);
        // Whatever leaving the field may have brought up is dropped, since this test is about the
        // write.
        dialogs.clear();
        qiro::test::click(w->b_invoice);
        // The focus is asked for only if the window is still there, so a window that closed counts
        // as a failure.
        backOnDeadline = w->isVisible() && w->de_deadline_date->hasFocus();
    });
    EXPECT_FALSE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0921"), 1, 1, 1800000.0));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(activated);
    // The dots between year, month and day may stay visible in an empty field, so they are taken
    // out before comparing.
    EXPECT_EQ(shown.trimmed().remove(u'.'), QString()) << shown.toStdString();
    EXPECT_EQ(refusal, QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nFizetési határidő"));
    EXPECT_EQ(dialogs.messages(), QStringList{refusal});
    EXPECT_TRUE(backOnDeadline);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'HV-2026-0921'")),
              QStringLiteral("0"));
}

// While the deadline holds a text that names no day, the window's "Mégsem" still takes the
// new voucher back and then closes the window, without a word and writing nothing; a button
// pressed after the focus rested on "Mégsem" is refused as any other leaving is.
TEST_F(PurchaseVoucherTest, MegsemLeavesTheVoucherWhileItsDeadlineNamesNoDay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The date fields' typing as the program installs it: the deadline types its own text.
    InstallDateFieldTabHook();
    // The two runs differ in what follows the bad date: pressing "Mégsem" itself, or merely
    // passing over it to another button.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Mégsem clicked" : "Számlázás after the focus rested on Mégsem");
        const QString order = cancel ? QStringLiteral("HV-2026-0931") : QStringLiteral("HV-2026-0932");
        seedVehicle(order, 1);
        dialogs.clear();
        // Both start as true, so the cancel run cannot pass unless the handler has read them as
        // false.
        bool stillShown = true, stillEditing = true;
        QString keptText;
        OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Inside a lambda a failed ASSERT leaves just the lambda. The guard above then closes
            // the window and the test goes on to its own checks.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            qiro::test::enterDate(w->de_deadline_date, QStringLiteral("2027.02.30"), qiro::test::DateEntry::TypedOver);
            if (cancel) {
                qiro::test::click(w->ZButton2);
                stillEditing = w->Editing();
                // The second press is sent only if the first one ended the entry. Otherwise the
                // window stays open and both expectations fail, which shows where it stopped.
                if (!stillEditing)
                    qiro::test::click(w->ZButton2);
            } else {
                // The focus is set without pressing the button, as when tabbing onto it. Leaving
                // the field this way is let through, so the check has to catch up at the next
                // button.
                w->ZButton2->setFocus(Qt::TabFocusReason);
                qiro::test::click(w->b_invoice);
            }
            stillShown = w->isVisible();
            keptText = w->de_deadline_date->text();
        });
        const bool bought = ShowPurchaseVoucher(order, 1, 1, 1800000.0);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(bought);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = '%1'").arg(order)),
                  QStringLiteral("0"));
        if (cancel) {
            EXPECT_FALSE(stillEditing);
            EXPECT_FALSE(stillShown);
            // Neither press may complain about the date, as the voucher is being given up anyway.
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(stillShown);
            EXPECT_EQ(keptText, QStringLiteral("2027.02.30"));
            // One message in all: moving the focus to "Mégsem" brought none, and the press on
            // b_invoice brought the refusal.
            EXPECT_EQ(dialogs.messages(),
                      QStringList{QStringLiteral("Fizetési határidő: \"2027.02.30\" nem érvényes dátum!")});
        }
    }
}

TEST_F(PurchaseVoucherTest, TheDeadlineStepsByTheCaretsPartAndTakesAOneDigitMonthAndDay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVehicle(QStringLiteral("HV-2026-0921"), 1);
    // These dates start out invalid, so a step that was not reached fails its comparison below.
    QDate start, dayUp, yearDown, emptied, typed;
    QString emptiedText, typedText;
    OnModal<Tpurchase_voucher_frm> window([&](Tpurchase_voucher_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Returning early leaves start invalid, which the assertion on start reports after the
        // window has closed.
        if (!qiro::test::showAndActivate(w))
            return;
        QDateEdit *deadline = w->de_deadline_date;
        start = inv::OptionalDate(deadline);
        // The click goes to the line edit inside the date field, because the caret's place in its
        // text decides which part the arrow keys change.
        qiro::test::click(deadline->findChild<QLineEdit *>());
        // The text runs from year to day, so End puts the caret in the day and Home, further down,
        // in the year.
        qiro::test::pressKey(deadline, Qt::Key_End);
        qiro::test::pressKey(deadline, Qt::Key_Up);
        dayUp = inv::OptionalDate(deadline);
        qiro::test::pressKey(deadline, Qt::Key_Home);
        qiro::test::pressKey(deadline, Qt::Key_Down);
        yearDown = inv::OptionalDate(deadline);
        // Selecting all replaces the whole text, not just the part under the caret.
        qiro::test::pressKey(deadline, Qt::Key_A, Qt::ControlModifier);
        qiro::test::pressKey(deadline, Qt::Key_Backspace);
        qiro::test::pressKey(deadline, Qt::Key_Tab);
        emptiedText = deadline->text();
        emptied = inv::OptionalDate(deadline);
        qiro::test::click(deadline->findChild<QLineEdit *>());
        qiro::test::pressKey(deadline, Qt::Key_A, Qt::ControlModifier);
        // Typed without leading zeros. The field completes it to 2027.03.05 when it is left, which
        // is why the text is read after Tab.
        qiro::test::typeText(deadline, QStringLiteral("2027.3.5"));
        qiro::test::pressKey(deadline, Qt::Key_Tab);
        typedText = deadline->text();
        typed = inv::OptionalDate(deadline);
        // The write comes last and must take the completed date, although the field was empty for
        // a while before.
        qiro::test::click(w->b_invoice);
    });
    EXPECT_TRUE(ShowPurchaseVoucher(QStringLiteral("HV-2026-0921"), 1, 1, 1800000.0))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(dayUp, start.addDays(1)) << "Up in the day";
    // The day was stepped first, and the expected value keeps that order because it can matter:
    // from 2027.02.28 back a year after a day gives 2026.03.01, but from 2028.02.28 the day step
    // reaches 29 February and the year step falls back to 2027.02.28.
    EXPECT_EQ(yearDown, start.addDays(1).addYears(-1)) << "Down in the year";
    EXPECT_TRUE(emptiedText.trimmed().isEmpty()) << emptiedText.toStdString();
    EXPECT_FALSE(emptied.isValid()) << "an emptied field has no date";
    EXPECT_EQ(typedText, QStringLiteral("2027.03.05"));
    EXPECT_EQ(typed, QDate(2027, 3, 5));
    EXPECT_EQ(invoiceOf(QStringLiteral("HV-2026-0921"), QStringLiteral("substr(deadline_date, 1, 10)")),
              QStringLiteral("2027-03-05"));
    // None of the states in between, emptied or half typed, may have been reported as a bad date.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("nem érvényes dátum")))
        << dialogs.messages().join(u'|').toStdString();
}
