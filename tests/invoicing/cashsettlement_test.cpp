// The cashier's window and its settlement run against the reference server: an invoice
// given by its caller is settled at once into a cash document, printed and the window
// closes; two invoices of one customer make one document; a selection of several
// customers or beyond the item limit is refused; a card-paid invoice asks once for its
// bank-cost invoice; the quick login hands the focused invoice over; the customer filter
// lists one customer's invoices; a settled advance invoice prints as its end invoice; an
// unpaid receipt is settled from its own list; saved criteria open the next window and
// the delivery state filters; the rounding and take-part rules as tables.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/cash/cashsettlement.h"
#include "invoicing/cashdesk/countdown.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingservices.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace choosertest;
namespace inv = qiro::invoicing;
using qiro::Decimal;

// Runs without a session, since both functions under test are given all they need as arguments.
// The table fixes the signs: 1234 goes up to 1235, so the item is 1 and "J"; 1236 goes down to
// 1235, so it is -1 and "T". With a negative value the item turns its sign as well: 1233 needs 2
// to reach 1235, which becomes -2 and "T".
TEST(CashSettlementRules, RoundingItemOfARun)
{
    // The booking parameter follows the direction of the rounding and not the sign of the item.
    // Rounding up gives the _k parameter even for a negative value (1233 to 1235), rounding down
    // gives _t (1236 to 1235). With czech set the step is a whole unit: 100.30 goes to 101, an
    // item of 0.70.
    const struct
    {
        const char *total, *value;
        bool czech;
        const char *amount, *kind, *booking;
    } cases[] = {{"1234", "1234", false, "1", "J", "cashier_bookid_k"},
                 {"1236", "1236", false, "-1", "T", "cashier_bookid_t"},
                 {"1233", "-1233", false, "-2", "T", "cashier_bookid_k"},
                 {"100.30", "100.30", true, "0.70", "J", "cashier_bookid_k"},
                 {"100.30", "-100.30", true, "-0.70", "T", "cashier_bookid_k"},
                 {"1235", "1235", false, "0", "T", "cashier_bookid_t"}};
    for (const auto &c : cases) {
        // The numbers pass as text into Decimal, so 100.30 and 0.70 are compared exactly and not
        // as binary fractions.
        const inv::TSettlementRounding r = inv::SettlementRounding(Decimal::FromString(QString::fromLatin1(c.total)),
                                                                   Decimal::FromString(QString::fromLatin1(c.value)), c.czech);
        EXPECT_EQ(r.amount, Decimal::FromString(QString::fromLatin1(c.amount))) << c.total << " " << c.value;
        // An item of zero has no kind or booking to check. For the row 1235 the "T" and
        // "cashier_bookid_t" of the table just fill the fields and are not compared.
        if (!r.amount.IsZero()) {
            EXPECT_EQ(r.kind, QString::fromLatin1(c.kind)) << c.total << " " << c.value;
            EXPECT_EQ(r.bookingParameter, QString::fromLatin1(c.booking)) << c.total << " " << c.value;
        }
    }
    // Cash invoices always take part; transfers and cards only when printed at the desk
    // and either the window closes afterwards or the cashier said so.
    EXPECT_TRUE(inv::SettlementRowTakesPart(1, false, false, false));
    // The first flag is a must for payment type 2: without it the row stays out although both
    // later flags are true.
    EXPECT_FALSE(inv::SettlementRowTakesPart(2, false, true, true));
    // Once the first flag is set, one of the two others is enough. This row has the first of them,
    // the last row of the block has the second, and the row between has neither and stays out.
    EXPECT_TRUE(inv::SettlementRowTakesPart(2, true, true, false));
    EXPECT_FALSE(inv::SettlementRowTakesPart(3, true, false, false));
    EXPECT_TRUE(inv::SettlementRowTakesPart(3, true, false, true));
}

namespace {

// Puts a recorder in place of the invoice printer, so that a test can tell which invoices were
// printed and in what order without a printer. The slot is shared by the whole program, while the
// fixture object is made anew for each test; that is why the former printer has to be put back at
// the end.
class CashSettlementTest : public ChooserSessionTest
{
protected:
    // The order matters: the slot is saved after the module is registered, so the printer put back
    // later is the one in force then, and the recorder goes in last so that the registration
    // cannot replace it. The recorder holds this fixture's pointer and must not stay in the slot
    // after the test.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        m_savedPrinter = TInvoicingServices::InvoicePrinterSlot();
        TInvoicingServices::InvoicePrinterSlot() = [this](QWidget *, int id, bool) {
            printed << id;
            // Every print is reported as done. The recorder writes nothing to the server, so a
            // print count that changes during a test was changed by the run itself.
            return true;
        };
    }
    void TearDown() override
    {
        // Taken out before the base class closes its session, so nothing in that part can reach
        // the recorder of a fixture that is going away.
        TInvoicingServices::InvoicePrinterSlot() = m_savedPrinter;
        ChooserSessionTest::TearDown();
    }

    // Searches the window's row data by invoice id; the index found is used for the table widget
    // as well, so both must be in the same order. The result is -1 for an invoice not listed,
    // which the tests use to prove that a filter left it out.
    static int rowOf(TpenzszForm *w, int invoiceId)
    {
        for (int r = 0; r < w->rows().size(); ++r)
            if (w->rows().at(r).value(QStringLiteral("inv_id")).toInt() == invoiceId)
                return r;
        return -1;
    }
    // Selects the rows one after the other, as a cashier adding to a selection would, so the
    // window reacts to each step and may refuse in the middle. The list of ids must not be empty,
    // because its first element names the focused row.
    static void select(TpenzszForm *w, const QList<int> &invoiceIds)
    {
        // The rows below are added with Select, which keeps what is already selected; a selection
        // left from an earlier call would otherwise count in.
        w->tv_invoices->clearSelection();
        // The focused row is the reference the selected rows are compared with.
        w->tv_invoices->selectionModel()->setCurrentIndex(w->tv_invoices->model()->index(rowOf(w, invoiceIds.first()), 1),
                                                          QItemSelectionModel::NoUpdate);
        for (int id : invoiceIds) {
            const int r = rowOf(w, id);
            // A failed ASSERT leaves this function but not the test that called it, which goes on
            // with the rows selected so far.
            ASSERT_GE(r, 0) << id;
            w->tv_invoices->selectionModel()->select(w->tv_invoices->model()->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Set once more because the window reacts to every row added. NoUpdate moves the focus
        // alone and leaves the selection as the window's own rules made it.
        w->tv_invoices->selectionModel()->setCurrentIndex(w->tv_invoices->model()->index(rowOf(w, invoiceIds.first()), 1),
                                                          QItemSelectionModel::NoUpdate);
    }
    // Sums up the customer's documents with in_out = 1 as "amount:items", joined by semicolons.
    // One document of 61255 holding two invoices reads "61255:2"; two separate documents would
    // show two parts. With no document the aggregate has no rows to join, and the callers expect
    // an empty text.
    QString documentsOf(int customer)
    {
        return serverValue(QStringLiteral("select group_concat(document_amount || ':' || (select count(*) from "
                                          "cash_doc_cache_item i where i.document_guid = d.document_guid), ';') from "
                                          "cash_doc_cache d where cus_id = %1 and in_out = 1")
                               .arg(customer));
    }

    // Invoice ids in the order of the print calls, repeats included, so a comparison with the
    // whole list also proves that nothing was printed twice. Tests that settle more than once
    // clear it between the runs.
    QList<int> printed;

private:
    TInvoicingServices::InvoicePrinter m_savedPrinter;
};

} // namespace

// The call blocks until the window has closed, so everything the test does in between has to be
// prepared beforehand: a handler for the change dialog and an answer for the final question. What
// the handler sees is kept in local flags and checked after the call returns.
TEST_F(CashSettlementTest, AnInvoiceGivenByTheCallerIsSettledPrintedAndTheWindowCloses)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The window settles on its own as soon as it is shown and closes when done: it is seen
    // while the change is told over it (by the time a look from outside comes, it may have
    // closed already).
    bool shown = false, cashOnlyOff = false;
    // The change dialog is the one point where the run stands still with the window still open. If
    // its parent is not the cashier's window, both flags keep their false and the checks below
    // fail.
    OnModal<Tfmrvisszaj> change([&](Tfmrvisszaj *d) {
        if (auto *w = qobject_cast<TpenzszForm *>(d->parentWidget())) {
            shown = w->isVisible();
            cashOnlyOff = !w->cb_kp->isChecked();
        }
        // Closing the dialog lets the run go on; until then the settlement call cannot return.
        QTest::mouseClick(d->b_kilep, Qt::LeftButton);
    });
    dialogs.answerNext(mrYes); // the final question
    TInvoiceCashPayRequest request;
    request.cashDeskId = 1;
    request.invoiceId = 71001;
    EXPECT_TRUE(TInvoicingServices::PrintInvoiceAndPayCash(request));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(cashOnlyOff) << "an invoice given: not only cash invoices";
    EXPECT_TRUE(change.answered());
    // One document with one item for the full 48260, and the same sum on the invoice as paid. The
    // recorded messages are printed on failure, since a refusal by the window or the server would
    // show there.
    EXPECT_EQ(documentsOf(7101), QStringLiteral("48260:1")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71001")).toDouble(), 48260.0);
    EXPECT_EQ(printed, QList<int>{71001});
    // The run's temporary header rows must be gone when it ends, or they would be left for the
    // next settlement.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("PB1-")));
}

// Covers two things in one opening of the window: which filter the search button sends, and that
// two selected invoices end up as two items of one document. The filter is picked up before the
// selection is made, because the search loads the list again.
TEST_F(CashSettlementTest, TwoInvoicesOfOneCustomerMakeOneDocumentAndTheRefreshSendsTheFilter)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    QString total;
    QJsonObject filter;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        // The list may arrive after the window is shown, so the handler waits up to five seconds
        // for the first rows before it touches anything.
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->rows().isEmpty(); }, 5000));
        // Empties the record of server calls, so the request found below comes from the click and
        // not from the search made at opening.
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (const Sent &s : takeSent())
            if (s.method == QLatin1String("invoice_document.get_invoices_for_print_and_cash"))
                filter = s.params.at(0).toObject();
        select(w, {71001, 71002});
        // Read before settling, while the selection still stands. The check looks at the leading
        // "61" alone, so it does not depend on how thousands are separated.
        total = w->dOsszeg->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->bt_felir, Qt::LeftButton);
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TCashSettlementArgs args;
    args.cashDeskId = 1;
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(filter.value(QStringLiteral("pcus_id")).isNull());
    EXPECT_EQ(filter.value(QStringLiteral("paid")).toString(), QString()) << "only unsettled invoices";
    EXPECT_EQ(filter.value(QStringLiteral("currency_id")).toInt(), 1);
    EXPECT_TRUE(total.startsWith(QStringLiteral("61"))) << total.toStdString();
    // 61255 less the 48260 of invoice 71001 leaves 12995 as the share of 71002. The 2 after the
    // colon proves that both went into the same document.
    EXPECT_EQ(documentsOf(7101), QStringLiteral("61255:2"));
    EXPECT_EQ(printed, (QList<int>{71002, 71001})) << "in the list's order, newest first";
}

// Two refusals in one window: first a second customer, then one invoice more than the limit. Both
// have to drop the whole selection and say why, and after both no cash document may exist.
TEST_F(CashSettlementTest, ASelectionOfTwoCustomersOrBeyondTheLimitIsRefused)
{
    // 71090 belongs to customer 2 but has the same payment type and currency as 71091, so the
    // customer is what sets it apart. 71091 belongs to 7101 and serves as the third invoice that
    // goes over the limit of two.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, cus_id, filing_prefix, create_date, perform_date, "
                             "in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES (71090, 1, 2, "
                             "'PSZ-2026/000790', '2026-12-11 00:00:00', '2026-12-11 00:00:00', '2', 1, 1000, 1000, 1, 1, 1), "
                             "(71091, 1, 7101, 'PSZ-2026/000791', '2026-12-11 00:00:00', '2026-12-11 00:00:00', '2', 1, "
                             "500, 500, 1, 1, 1)"));
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 2 WHERE code = 'pbiz_sor'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Started at -1, which no selection can give, so a handler that did not get this far is not
    // taken for a refusal that left 0 rows.
    int selectedAfterMixed = -1, selectedAfterLimit = -1;
    QString totalAfterMixed;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->rows().isEmpty(); }, 5000));
        select(w, {71001, 71090});
        selectedAfterMixed = int(w->tv_invoices->selectionModel()->selectedRows().size());
        totalAfterMixed = w->dOsszeg->text();
        // The first two are within the limit of 2 and of one customer; adding 71091 makes three
        // and sets off the refusal.
        select(w, {71001, 71002, 71091});
        selectedAfterLimit = int(w->tv_invoices->selectionModel()->selectedRows().size());
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TCashSettlementArgs args;
    args.cashDeskId = 1;
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(window.answered());
    const QString messages = dialogs.messages().join(u'|');
    // Not 1 but 0: the refusal takes back the row that was in order too, and with it the total.
    EXPECT_EQ(selectedAfterMixed, 0);
    EXPECT_TRUE(totalAfterMixed.startsWith(QStringLiteral("0"))) << totalAfterMixed.toStdString();
    EXPECT_TRUE(messages.contains(GetLangText(1005385, QStringLiteral("Csak egy vevő azonos fizetési módú számlái "
                                                                      "választhatók ki!"))))
        << messages.toStdString();
    // The message is put together from two language texts around the number, so it is built the
    // same way here with the limit of 2 set above.
    EXPECT_TRUE(messages.contains(GetLangText(1005383, QStringLiteral("Legfeljebb ")) + QStringLiteral("2") +
                                  GetLangText(1005384, QStringLiteral(" számla választható ki egyszerre!"))))
        << messages.toStdString();
    EXPECT_EQ(selectedAfterLimit, 0);
    const QString documents = documentsOf(7101);
    EXPECT_TRUE(documents.isEmpty() || documents == QLatin1String("<none>")) << documents.toStdString();
}

// Settles the same card-paid invoice twice. The first run asks, makes the cost invoice and links
// it in inv_bank_cost; the second has to find that link and stay silent. At 1.5 % of 40000 the
// cost is 600, so the sum in the question is 40600.
TEST_F(CashSettlementTest, ACardPaidInvoiceAsksOnceForItsBankCostInvoice)
{
    // A card-paid invoice of Tóth Gábor; bank costs are invoiced at 1.5 %.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77101, 1, 'SZ', 7101, 'PSZ-2026/077101', '2026-12-15 00:00:00', '2026-12-15 00:00:00', "
                             "'2', 1, 40000, 40000, 3, 1, 1)"));
    serverSql(QStringLiteral("UPDATE system_params SET flag = 'y' WHERE code = 'check_bank_t'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto settle = [&] {
        // The run starts by itself; once its invoices are printed the cashier leaves.
        OnModal<TpenzszForm> window([&](TpenzszForm *w) {
            // A printed invoice is the sign that the run is through. This holds for the second run
            // too, because the list is cleared before it; with the old ids left in, the window
            // would be closed at once.
            QIRO_WAIT_TRUE(!printed.isEmpty(), 10000);
            QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
        });
        TInvoiceCashPayRequest request;
        request.cashDeskId = 1;
        request.invoiceId = 77101;
        TInvoicingServices::PrintInvoiceAndPayCash(request);
        EXPECT_TRUE(window.answered());
    };
    // Marks how many messages there were, so that what is cut off after this point belongs to the
    // run just made.
    qsizetype before = dialogs.messages().size();
    dialogs.answerNext(mrYes);
    settle();
    QStringList said = dialogs.messages().mid(before);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.first().startsWith(GetLangText(1005579, QStringLiteral("Bankköltség számla készüljön? Összeg:"))))
        << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().endsWith(QStringLiteral(" 40600"))) << said.first().toStdString();
    // The cost invoice gets its id from the server, so it is looked up through the link to the
    // invoice it was made for and then used for the amount, the customer and the print order.
    const QString costInvoice = serverValue(QStringLiteral("select bank_inv_id from inv_bank_cost where inv_id = 77101"));
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || ':' || cus_id from invoice where inv_id = %1").arg(costInvoice)),
              QStringLiteral("600:7101"));
    EXPECT_EQ(printed, (QList<int>{costInvoice.toInt(), 77101})) << "the cost invoice, then the invoice";
    // An empty QString equals the empty result, so this check means no document at all and not one
    // of zero value.
    EXPECT_EQ(documentsOf(7101), QString()) << "a card payment makes no cash document";
    // Settled again: no second question, no second cost invoice.
    printed.clear();
    before = dialogs.messages().size();
    settle();
    said = dialogs.messages().mid(before);
    EXPECT_FALSE(said.join(u'|').contains(GetLangText(1005579, QStringLiteral("Bankköltség számla készüljön? Összeg:"))));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_bank_cost where inv_id = 77101")), QStringLiteral("1"));
}

// The user who opened the window is not the one whose code is typed at settling. The window has to
// close without settling or printing anything, and the invoice in focus has to be left in the
// pending document for the session that follows.
TEST_F(CashSettlementTest, AnotherUsersQuickLoginLeavesTheFocusedInvoiceForThatUser)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // This terminal asks for a quick login on vouchers; "KS2468" is kissa's quick code.
    dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"), 0,
                              dm->TerminalId(), 0, QStringLiteral("y"), QVariant(), QVariant(), QStringLiteral("F"));
    // The value was just written to the profile; reading the settings again makes it count for the
    // window opened next.
    ASSERT_TRUE(dm->getIniFileData());
    bool asked = false, closed = false;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 71001) >= 0, 10000);
        select(w, {71001});
        // Registered inside the outer handler, because the quick login appears over the cashier's
        // window as a result of the click below.
        OnModal<TfrmSecurityLogin> quick([&](TfrmSecurityLogin *d) {
            asked = true;
            d->ebPassword->setFocus();
            // No Enter and no button follows: the last character of the code is enough to finish
            // the login dialog.
            QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
        });
        QTest::mouseClick(w->bt_felir, Qt::LeftButton);
        // The click returns after the login dialog is done, so the state can be read right away. A
        // window still open is rejected by hand, as otherwise the modal call would not come back
        // and the test would hang instead of failing.
        closed = !w->isVisible();
        if (!closed)
            w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintInvoiceAndPayCash"), {1, 1, 0, false, 0, false},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(closed) << "the window of the user who left is closed";
    // The hand-over names the document by kind, id and type; 71001 is the row that select() put in
    // focus.
    const Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    EXPECT_EQ(pending.kind, int(Tdata_mod::pdCashDocument));
    EXPECT_EQ(pending.documentId, 71001);
    EXPECT_EQ(pending.type, 1);
    EXPECT_EQ(pending.text, QStringLiteral("N"));
    EXPECT_EQ(documentsOf(7101), QString()) << "nothing is settled for the user who left";
    EXPECT_TRUE(printed.isEmpty());
}

// Follows the customer field through its two steps: typing a name empties the list and locks the
// unpaid checkbox, and choosing the customer loads that customer's invoices. Both the rows shown
// and the id sent to the server are checked.
TEST_F(CashSettlementTest, TheCustomerFilterListsTheChosenCustomersInvoicesOnly)
{
    // An invoice of Dunakanyar Flotta Kft. waiting at the desk besides Tóth Gábor's.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77201, 1, 'SZ', 2, 'PSZ-2026/077201', '2026-12-16 00:00:00', '2026-12-16 00:00:00', "
                             "'2', 1, 9000, 9000, 1, 1, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Each flag starts with the value that fails its check, which is why otherAfter alone starts
    // as true. A handler that breaks off early can thus not pass.
    bool bothBefore = false, otherAfter = true, ownAfter = false, lockedAfterEdit = false, emptiedByEdit = false;
    QString sentCustomer;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 71001) >= 0, 10000);
        bothBefore = rowOf(w, 77201) >= 0;
        takeSent();
        w->ComboEdit3->setFocus();
        qiro::test::typeText(w->ComboEdit3, QStringLiteral("Tóth Gábor"));
        emptiedByEdit = w->rows().isEmpty();
        lockedAfterEdit = !w->chk_not_payd->isEnabled();
        // Alt+Down turns the typed name into a customer. The rows are read on the next line
        // without waiting, so the list has to be loaded again by the time the key press returns.
        QTest::keyClick(w->ComboEdit3, Qt::Key_Down, Qt::AltModifier);
        ownAfter = rowOf(w, 71001) >= 0;
        otherAfter = rowOf(w, 77201) >= 0;
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("invoice_document.get_invoices_for_print_and_cash"));
        // Several requests may have gone out since the record was emptied; the last one is the one
        // that made the list now shown.
        if (!sent.isEmpty())
            sentCustomer = QString::number(sent.last().at(0).toObject().value(QStringLiteral("pcus_id")).toInteger());
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintInvoiceAndPayCash"), {1, 1, 0, false, 0, false},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(bothBefore);
    EXPECT_TRUE(emptiedByEdit) << "typing over the customer closes the list";
    EXPECT_TRUE(lockedAfterEdit);
    EXPECT_TRUE(ownAfter) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(otherAfter);
    EXPECT_EQ(sentCustomer, QStringLiteral("7101"));
}

// The buyer took over at the desk the printed invoice of a partner who gets its invoices by
// e-mail ("A számlát az ügyfél átvette?" › Igen): handed over on paper, it was not sent, and
// it still waits to be paid under the cashier's default delivery state; one sent by e-mail
// does not.
TEST_F(CashSettlementTest, AnInvoiceTakenOverAtItsDeskWaitsUnderTheDefaultDeliveryState)
{
    const QString fleet = dunakanyarId();
    // A precondition of the case: the partner must have an e-mail address, or the invoice taken
    // over on paper would not differ from an ordinary one.
    ASSERT_TRUE(serverValue(QStringLiteral("select inv_email from customer where cus_id = %1").arg(fleet)).contains(u'@'));
    // The two invoices have the same customer, dates and payment type. They differ in amount and
    // in their delivery state, 'received' against 'ELK', and the amount plays no part in the
    // checks.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate, "
                             "transmission_state) VALUES "
                             "(77202, 1, 'SZ', %1, 'PSZ-2026/077202', '2026-12-16 00:00:00', '2026-12-16 00:00:00', "
                             "'2', 1, 9000, 9000, 1, 1, 1, 'received'), "
                             "(77203, 1, 'SZ', %1, 'PSZ-2026/077203', '2026-12-16 00:00:00', '2026-12-16 00:00:00', "
                             "'2', 1, 7000, 7000, 1, 1, 1, 'ELK')")
                  .arg(fleet));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool takenOver = false, sent = true, stateShown = false;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 71001) >= 0, 10000);
        // The default of the filter is "not_sent", yet 77202 with its state 'received' has to be
        // listed under it, while 77203 must not be.
        stateShown = w->dbc_inv_transmission_state->isVisible() &&
                     w->dbc_inv_transmission_state->currentData().toString() == QLatin1String("not_sent");
        takenOver = rowOf(w, 77202) >= 0;
        sent = rowOf(w, 77203) >= 0;
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintInvoiceAndPayCash"), {1, 1, 0, false, 0, false},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(stateShown);
    EXPECT_TRUE(takenOver) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(sent);
}

// A cancelled invoice and its cancellation go as one: an unpaid one and its storno offer
// nothing to pay, at the cashier's list and to the cash-in's invoice choice alike; the
// storno of a paid invoice offers back what was paid on it.
TEST_F(CashSettlementTest, ACancelledInvoiceAndItsStornoOfferOnlyWhatWasPaid)
{
    // Two pairs, each linked both ways: inv_st_id of the cancelled invoice names its storno,
    // inv_std_id of the storno names the invoice. In the first pair nothing was paid, so 12700 and
    // -12700 cancel out. In the second 5000 was paid, which leaves 0 on 77303 and -5000 to give
    // back on 77304.
    serverSql(QStringLiteral(
        "INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, "
        "currency_id, inv_value, to_pay, paid_value, paytype_id, site_id, rate, inv_st_id, inv_std_id) VALUES "
        "(77301, 1, 'SZ', 7101, 'PSZ-2026/077301', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '2', 1, 12700, "
        "12700, null, 1, 1, 1, 77302, null), "
        "(77302, 1, 'SZ', 7101, 'PSZ-2026/077302', '2026-12-17 00:00:00', '2026-12-17 00:00:00', '2', 1, -12700, "
        "-12700, null, 1, 1, 1, null, 77301), "
        "(77303, 1, 'SZ', 7101, 'PSZ-2026/077303', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '2', 1, 5000, "
        "5000, 5000, 1, 1, 1, 77304, null), "
        "(77304, 1, 'SZ', 7101, 'PSZ-2026/077304', '2026-12-17 00:00:00', '2026-12-17 00:00:00', '2', 1, -5000, "
        "-5000, null, 1, 1, 1, null, 77303)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed;
    double paidBack = 0;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 71001) >= 0, 10000);
        for (int id : {77301, 77302, 77303, 77304})
            if (rowOf(w, id) >= 0)
                listed << QString::number(id);
        // Read while the window is open, for its rows go with it. The sign matters: -5000 is money
        // handed back to the customer.
        if (rowOf(w, 77304) >= 0)
            paidBack = w->rows().at(rowOf(w, 77304)).value(QStringLiteral("ertek")).toDouble();
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintInvoiceAndPayCash"), {1, 1, 0, false, 0, false},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(listed, QStringList{QStringLiteral("77304")});
    EXPECT_DOUBLE_EQ(paidBack, -5000);
    // The cash-in's invoice choice of the partner.
    QVariant doc;
    // The second way to the same rule: the cash-in's choice is asked from the server directly,
    // without a window, and has to offer the same single row.
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcustomer_id"), 7101);
    JsonPut(doc, QStringLiteral("pinv_type"), 1);
    QStringList offered;
    // The customer has other invoices in the demo data as well, so the reply is cut down to the
    // four ids inserted here. The text "77304:-5000" checks id and amount together.
    for (const QVariantMap &row : inv::CashReplyRows(
             dm->GetAppSession()->Call(QStringLiteral("cash_document.get_invoice_datas_for_cash_temp"), {doc})))
        if (row.value(QStringLiteral("inv_id")).toInt() >= 77301 && row.value(QStringLiteral("inv_id")).toInt() <= 77304)
            offered << row.value(QStringLiteral("inv_id")).toString() + u':' + row.value(QStringLiteral("to_pay")).toString();
    EXPECT_EQ(offered, QStringList{QStringLiteral("77304:-5000")});
}

// A customer's name longer than its column wraps in the list; its row is as high as its
// lines, so the accent of a capital letter on the first line ("Ő") is not cut off above,
// whether the row is selected or not.
TEST_F(CashSettlementTest, AWrappedCustomerNameKeepsItsRowHighEnoughForItsAccents)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values (77301, "
                             "'Őrségi Őszibarack Őstermelők Értékesítő és Szolgáltató Szövetkezete', 'Őriszentpéter', "
                             "'Templom utca 1.')"));
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77301, 1, 'SZ', 77301, 'PSZ-2026/077301', '2026-12-16 00:00:00', '2026-12-16 00:00:00', "
                             "'2', 1, 9000, 9000, 1, 1, 1)"));
    // Runs on every way out of the test, a failed ASSERT included. The invoice goes before the
    // customer it refers to.
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from invoice where inv_id = 77301"));
        serverSql(QStringLiteral("delete from customer where cus_id = 77301"));
    });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // One measurement of the row: its real height, the height its wrapped text needs, and the
    // number of lines that makes. One is taken unselected and one selected.
    struct Shown
    {
        bool selected = false;
        int height = 0, needed = 0, lines = 0;
    };
    QList<Shown> shown;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 77301) >= 0, 10000);
        const int row = rowOf(w, 77301);
        // The column is addressed by its number, so its heading is checked next; if the columns
        // are moved, the test stops instead of measuring another one.
        const int column = 6;
        ASSERT_EQ(w->tv_invoices->horizontalHeaderItem(column)->text(), QStringLiteral("Vevő"));
        ASSERT_TRUE(w->tv_invoices->wordWrap());
        for (const bool selected : {false, true}) {
            if (selected)
                select(w, {77301});
            else
                w->tv_invoices->clearSelection();
            const QTableWidgetItem *item = w->tv_invoices->item(row, column);
            const int width = w->tv_invoices->columnWidth(column);
            const QFontMetrics metrics(w->tv_invoices->font());
            // The name's lines at the column's width, less the cell's margins on each side.
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, width - 8, 10000), Qt::TextWordWrap, item->text());
            // Text height divided by line spacing gives the lines: 30 pixels at a spacing of 15
            // would be 2. The selected flag is read back from the table and not taken from the
            // loop, so it tells what was really measured.
            shown.append({w->tv_invoices->selectionModel()->isRowSelected(row), w->tv_invoices->rowHeight(row),
                          wrapped.height(), wrapped.height() / metrics.lineSpacing()});
        }
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintInvoiceAndPayCash"), {1, 1, 0, false, 0, false},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(shown.size(), 2);
    for (const Shown &s : shown) {
        // Without a second line the height check that follows would prove nothing, as a plain row
        // is high enough for one line.
        EXPECT_GE(s.lines, 2) << "the name wraps in its column";
        EXPECT_GE(s.height, s.needed) << (s.selected ? "selected" : "not selected");
    }
    EXPECT_TRUE(shown.last().selected);
}

namespace {

// The same search as the fixture's rowOf, but over a plain list of rows, so it serves the receipts
// list as well as the invoices. It too gives -1 when the id is not there.
int RowOfId(const QList<QVariantMap> &rows, int invoiceId)
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).value(QStringLiteral("inv_id")).toInt() == invoiceId)
            return r;
    return -1;
}

// The forint desk lists a euro invoice too; the run settles it at the euro desk and leaves
// the window at the desk it shows: the forint list again, and the next forint invoice
// settled there with no desk asked for.
TEST_F(CashSettlementTest, AfterARunAtTheInvoicesCurrencyDeskTheWindowWorksAtItsOwnDesk)
{
    // 77503 is 100 in currency 2 at a rate of 400, 77504 is 12000 in currency 1. Both are for cash
    // and of one customer, so the currency decides the desk.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77503, 1, 'SZ', 7101, 'PSZ-2026/077503', '2026-12-17 00:00:00', '2026-12-17 00:00:00', "
                             "'2', 2, 100, 100, 1, 1, 400), (77504, 1, 'SZ', 7101, 'PSZ-2026/077504', '2026-12-17 "
                             "00:00:00', '2026-12-17 00:00:00', '2', 1, 12000, 12000, 1, 1, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Gives the desk of the document that holds the invoice. The desks of all such documents are
    // joined, so the comparison with a single number also fails if the invoice was settled twice.
    const auto deskOf = [this](int invoice) {
        return serverValue(QStringLiteral("select group_concat(d.ptar_id) from cash_doc_cache d, cash_doc_cache_item i "
                                          "where i.document_guid = d.document_guid and i.inv_id = %1")
                               .arg(invoice));
    };
    int shownAfterEuro = 0;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(rowOf(w, 77503) >= 0 && rowOf(w, 77504) >= 0, 10000);
        // The order is the point of the test: the euro invoice has to come first, because the
        // forint run after it shows whether the window has returned to its own desk.
        for (const int invoice : {77503, 77504}) {
            SCOPED_TRACE(invoice);
            // The run before has loaded the list again, so the row is waited for anew and its
            // index is not carried over.
            QIRO_WAIT_TRUE(rowOf(w, invoice) >= 0, 10000);
            select(w, {invoice});
            OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
            dialogs.answerNext(mrYes); // the final question
            QTest::mouseClick(w->bt_felir, Qt::LeftButton);
            EXPECT_TRUE(change.answered()) << dialogs.messages().join(u'|').toStdString();
            if (invoice == 77503)
                shownAfterEuro = w->dbc_cash->currentData().toInt();
        }
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TCashSettlementArgs args;
    args.cashDeskId = 1;
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(deskOf(77503), QStringLiteral("3"));
    EXPECT_EQ(shownAfterEuro, 1);
    EXPECT_EQ(deskOf(77504), QStringLiteral("1")) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

// The same advance invoice is settled under both values of the deposit_with_vat flag. With NULL
// the end invoice 71603 is printed in its place and the advance counts as printed; with 'y' the
// advance itself goes to the printer. The amount booked as paid is 50000 in both cases.
TEST_F(CashSettlementTest, ASettledAdvanceInvoiceIsPrintedAsItsEndInvoice)
{
    // Kiss Erzsébet's advance invoice 71602 was settled by the end invoice 71603.
    const struct
    {
        const char *depositWithVat;
        int printedInvoice;
        const char *advancePrints;
    } cases[] = {{"NULL", 71603, "1"}, {"'y'", 71602, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depositWithVat);
        // The table holds SQL literals, quotes included, so that NULL can be set as a real null
        // and not as a text.
        serverSql(QStringLiteral("UPDATE system_params SET flag = %1 WHERE code = 'deposit_with_vat'")
                      .arg(QLatin1String(c.depositWithVat)));
        // Undoes what the previous round did to the invoice; still paid, it could not be settled a
        // second time.
        serverSql(QStringLiteral("UPDATE invoice SET paid_value = 0, print_count = 0 WHERE inv_id = 71602"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        printed.clear();
        OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
        dialogs.answerNext(mrYes); // the final question
        TInvoiceCashPayRequest request;
        request.cashDeskId = 1;
        request.invoiceId = 71602;
        EXPECT_TRUE(TInvoicingServices::PrintInvoiceAndPayCash(request));
        EXPECT_EQ(printed, QList<int>{c.printedInvoice});
        // The recorder counts nothing, so the 1 in the first case was written by the run for an
        // invoice that was not itself printed. In the second case the count stays 0, as it would
        // be up to the real printer to raise it.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(print_count, 0) from invoice where inv_id = 71602")),
                  QLatin1String(c.advancePrints));
        EXPECT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71602")).toDouble(), 50000.0);
        // Each round logs in after the flag is changed, so the old session has to end here for the
        // next one to start with the new value.
        logout();
    }
}

// A receipt waits in a list of its own beside the invoices. Focusing that list brings up the
// storno button, and Enter in it starts the settlement. The receipt becomes a cash document but is
// not sent to the invoice printer.
TEST_F(CashSettlementTest, AnUnpaidReceiptIsSettledFromItsOwnListAndOffersItsStorno)
{
    serverSql(QStringLiteral("UPDATE system_params SET flag = 'y' WHERE code = 'paragon_create_from_cashier'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    bool receiptListed = false, receiptAmongInvoices = true, stornoHiddenAtFirst = false, stornoShown = false;
    QString total;
    OnModal<TpenzszForm> window([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(RowOfId(w->receipts(), 71601) >= 0, 10000);
        // Keyboard focus needs an active window, and the storno button depends on the receipts
        // list having the focus.
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        receiptListed = w->gb_paragon->isVisible();
        receiptAmongInvoices = RowOfId(w->rows(), 71601) >= 0;
        stornoHiddenAtFirst = !w->b_storno->isVisible();
        const int row = RowOfId(w->receipts(), 71601);
        const QRect cell = w->tv_paragon->visualRect(w->tv_paragon->model()->index(row, 1));
        // A real click in the cell both selects the row and moves the focus. It goes to the
        // viewport because visualRect gives its coordinates there.
        QTest::mouseClick(w->tv_paragon->viewport(), Qt::LeftButton, {}, cell.center());
        stornoShown = w->b_storno->isVisible() && w->b_storno->isEnabled();
        total = w->dOsszeg->text();
        dialogs.answerNext(mrYes); // the final question
        QTest::keyClick(w->tv_paragon, Qt::Key_Return);
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TCashSettlementArgs args;
    args.cashDeskId = 1;
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(receiptListed);
    EXPECT_FALSE(receiptAmongInvoices) << "a receipt waits in its own list";
    EXPECT_TRUE(stornoHiddenAtFirst);
    EXPECT_TRUE(stornoShown) << "the receipts list focused offers its storno";
    EXPECT_TRUE(total.startsWith(QStringLiteral("8"))) << total.toStdString();
    EXPECT_EQ(documentsOf(7161), QStringLiteral("8890:1")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printed.isEmpty()) << "a receipt is not printed again as an invoice";
}

// Opens the window twice in one session. The first opening changes the criteria and saves them as
// the user's default; the second has to start with them, and deleting them has to bring back the
// built-in values without a search.
TEST_F(CashSettlementTest, SavedCriteriaAreTheDefaultOfTheNextOpeningAndTheDeliveryStateFilters)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QJsonObject stateFilter;
    bool invoiceListedUnsent = false, invoiceListedReceived = true;
    OnModal<TpenzszForm> first([&](TpenzszForm *w) {
        QIRO_WAIT_TRUE(!w->rows().isEmpty(), 10000);
        invoiceListedUnsent = rowOf(w, 71001) >= 0;
        EXPECT_TRUE(w->dbc_inv_transmission_state->isVisible());
        // Choosing "Kézbesítve" refreshes at once with that state.
        takeSent();
        const int received = w->dbc_inv_transmission_state->findData(QStringLiteral("received"));
        // Greater than 0 means that the state exists (a missing one gives -1) and is not the first
        // entry, so the key presses below have somewhere to go.
        ASSERT_GT(received, 0);
        w->dbc_inv_transmission_state->setFocus();
        // Moves down entry by entry, as a user would. States passed on the way may send requests
        // of their own, so the last request is the one looked at.
        while (w->dbc_inv_transmission_state->currentIndex() < received)
            QTest::keyClick(w->dbc_inv_transmission_state, Qt::Key_Down);
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("invoice_document.get_invoices_for_print_and_cash"));
        if (!sent.isEmpty())
            stateFilter = sent.last().at(0).toObject();
        invoiceListedReceived = rowOf(w, 71001) >= 0;
        // Both checkboxes are turned away from their defaults, the first on and the second off, so
        // the second opening can tell saved values from built-in ones.
        QTest::mouseClick(w->cb_idegen, Qt::LeftButton);
        QTest::mouseClick(w->aut, Qt::LeftButton);
        OnModal<Tssc_saveform> save([](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Kézbesített számlák"));
            // This mark is what makes the saved criteria the starting point of the next opening,
            // and not just an entry to choose by name.
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    TCashSettlementArgs args;
    args.cashDeskId = 1;
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(first.answered());
    EXPECT_TRUE(invoiceListedUnsent) << "an invoice not delivered has the default state";
    EXPECT_EQ(stateFilter.value(QStringLiteral("transmission_state")).toString(), QStringLiteral("received"));
    EXPECT_FALSE(invoiceListedReceived);

    bool otherSites = false, autoRefresh = true, stateKept = false, resetByDelete = false, searchedByDelete = true;
    OnModal<TpenzszForm> second([&](TpenzszForm *w) {
        otherSites = w->cb_idegen->isChecked();
        autoRefresh = w->aut->isChecked();
        stateKept = w->dbc_inv_transmission_state->currentData().toString() == QLatin1String("received");
        // Waits for the search made at opening and takes it out of the record. A request found
        // after the delete click can then come from nothing but that click.
        QIRO_WAIT_TRUE(
            !paramsOf(takeSent(), QStringLiteral("invoice_document.get_invoices_for_print_and_cash")).isEmpty(), 10000);
        QTest::mouseClick(w->b_delete_crit, Qt::LeftButton);
        resetByDelete = !w->cb_idegen->isChecked() && w->aut->isChecked() && w->chk_not_payd->isChecked();
        searchedByDelete =
            !paramsOf(takeSent(), QStringLiteral("invoice_document.get_invoices_for_print_and_cash")).isEmpty();
        QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
    });
    PrintInvoiceAndPayCash(nullptr, args);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(otherSites);
    EXPECT_FALSE(autoRefresh);
    EXPECT_TRUE(stateKept);
    EXPECT_TRUE(resetByDelete);
    EXPECT_FALSE(searchedByDelete) << "the defaults wait for the next search";
}

// The same invoice goes through both answers. With 0 it is printed but gets no document, so it
// stays unpaid and is still listed for the second round; the other way round it would be settled
// already. This fixes the order of the cases.
TEST_F(CashSettlementTest, ATransferInvoiceGetsACashDocumentOnlyWhenTheCashierSaysSo)
{
    // Transfer invoices may be paid at the desk; the cashier is asked once per refresh.
    serverSql(QStringLiteral("INSERT INTO system_params (param_id, ref_id, code, params_type, flag) VALUES (101790, 100, "
                             "'penzt_atut_nyomt', 'F', 'y')"));
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77401, 1, 'SZ', 7101, 'PSZ-2026/077401', '2026-12-17 00:00:00', '2026-12-17 00:00:00', "
                             "'2', 1, 30000, 30000, 2, 1, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        int answer;
        const char *documents;
    } cases[] = {{0, ""}, {1, "30000:1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        printed.clear();
        QString caption;
        OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
        OnModal<TpenzszForm> window([&](TpenzszForm *w) {
            QIRO_WAIT_TRUE(rowOf(w, 77401) >= 0, 10000);
            select(w, {77401});
            // The question comes up inside the click on bt_felir. The choice is made with a radio
            // button and takes effect with the button pressed after it.
            OnModal<Tfrmkerd> question([&](Tfrmkerd *q) {
                caption = q->windowTitle();
                QTest::mouseClick(c.answer == 1 ? q->answer1 : q->answer0, Qt::LeftButton);
                QTest::mouseClick(q->ZButton1, Qt::LeftButton);
            });
            // With answer 0 no document is made and no final question is expected, so no answer is
            // queued for it.
            if (c.answer == 1)
                dialogs.answerNext(mrYes); // the final question
            QTest::mouseClick(w->bt_felir, Qt::LeftButton);
            EXPECT_TRUE(question.answered());
            QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
        });
        TCashSettlementArgs args;
        args.cashDeskId = 1;
        PrintInvoiceAndPayCash(nullptr, args);
        ASSERT_TRUE(window.answered());
        EXPECT_EQ(caption, GetLangText(1005135, QStringLiteral("Pénztárbizonylat átutalásos számlához")));
        EXPECT_EQ(documentsOf(7101), QLatin1String(c.documents)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(printed, QList<int>{77401}) << "the invoice is printed either way";
        // The items go first, because they are found through the documents; with those deleted the
        // inner select would have nothing to match.
        serverSql(QStringLiteral("DELETE FROM cash_doc_cache_item WHERE document_guid IN (SELECT document_guid FROM "
                                 "cash_doc_cache WHERE cus_id = 7101 AND in_out = 1)"));
        serverSql(QStringLiteral("DELETE FROM cash_doc_cache WHERE cus_id = 7101 AND in_out = 1"));
    }
}

// A request that names the foreign desk itself, in contrast to the run started from the forint
// desk. The document has to carry desk 3 and the amount in the invoice's own currency, 100,
// whatever it comes to in forints.
TEST_F(CashSettlementTest, AForeignInvoiceIsSettledAtTheForeignDeskAtTodaysRate)
{
    // A euro invoice of Tóth Gábor; the demo holds today's euro rate.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77502, 1, 'SZ', 7101, 'PSZ-2026/077502', '2026-12-17 00:00:00', '2026-12-17 00:00:00', "
                             "'2', 2, 100, 100, 1, 1, 400)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    dialogs.answerNext(mrYes); // the final question
    TInvoiceCashPayRequest request;
    request.cashDeskId = 3;
    request.invoiceId = 77502;
    EXPECT_TRUE(TInvoicingServices::PrintInvoiceAndPayCash(request));
    EXPECT_EQ(serverValue(QStringLiteral("select ptar_id || ':' || document_amount_curr from cash_doc_cache where "
                                         "cus_id = 7101 and in_out = 1 and currency_id = 2")),
              QStringLiteral("3:100"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printed, QList<int>{77502});
}
