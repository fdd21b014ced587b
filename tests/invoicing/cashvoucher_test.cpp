// The cash desk's documents: the money rules of a cash document (rounding and its item,
// invoices that fit the direction, the grid text, the change), and the windows against
// the reference server: a receipt that settles an invoice is written, numbered and
// rounded with the change computed; a payment the desk cannot cover is refused and leaves
// no temporary head and no lock, and OK writes once the money is there; the desk chooser
// confirms a single desk and returns 0 on Cancel; a written document opens read-only; an
// advance paid out is taken back with its open amount, never in another currency.

#include "chooserfixture.h"
#include "base/clock.h"
#include "qtwait.h"
#include "widgets/keysonshow.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/cash/cashadvances.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashitem.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "service/jogcim.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace choosertest;
namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// Expected amounts are written as text, so no binary floating-point step stands between the
// literal and the Decimal: "100.000005" arrives digit for digit and can be compared with
// EXPECT_EQ.
Decimal D(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// An amount as shown, without its grouping.
QString Plain(const QString &shown)
{
    // Keeps digits, minus, comma and point and drops whatever else the field shows, so blanks or
    // no-break spaces used for grouping do not matter: "49 493" becomes "49493". A comma or point
    // stays, so the expected text must carry the decimal sign as shown.
    QString out;
    for (QChar c : shown)
        if (c.isDigit() || c == u'-' || c == u',' || c == u'.')
            out += c;
    return out;
}

} // namespace

// The function returns what has to be added to the total, not the rounded total. Outside the Czech
// case the sum lands on the nearest multiple of five: 1231 - 1 = 1230, 1233 + 2 = 1235, 1238 + 2 =
// 1240. Negative totals mirror this, -1233 - 2 = -1235. With the Czech flag the sum goes up to the
// next whole unit, 100.20 + 0.80 = 101.
TEST(CashRounding, TotalsRoundToFiveOrToTheNextCzechUnit)
{
    // The last row guards the upward rule against calculation dust: 100.000005 goes back to 100
    // with -0.000005 and is not lifted to 101. The rows with "0" pin that a total already on a
    // step gets no rounding at all.
    const struct
    {
        const char *total;
        bool czech;
        const char *rounding;
    } cases[] = {{"1231", false, "-1"},   {"1233", false, "2"},     {"1236", false, "-1"}, {"1238", false, "2"},
                 {"-1233", false, "-2"},  {"1235", false, "0"},     {"1240", false, "0"},  {"100.20", true, "0.80"},
                 {"100.00", true, "0"},   {"100.000005", true, "-0.000005"}};
    for (const auto &c : cases)
        EXPECT_EQ(inv::CashTotalRounding(D(c.total), c.czech), D(c.rounding)) << c.total;
}

// A positive rounding takes the document's own kind and a negative one the opposite kind, so -2 on
// a "T" document becomes a "J" item. The booking parameter then follows the item's kind and not
// the document's: "J" goes with cashier_bookid_k, "T" with cashier_bookid_t, whichever document
// the item stands on.
TEST(CashRounding, TheRoundingItemTakesItsKindAndTitleFromSignAndDocument)
{
    const struct
    {
        const char *rounding;
        const char *documentKind;
        const char *kind;
        const char *booking;
    } cases[] = {{"-2", "T", "J", "cashier_bookid_k"},
                 {"2", "J", "J", "cashier_bookid_k"},
                 {"2", "T", "T", "cashier_bookid_t"},
                 {"-1", "J", "T", "cashier_bookid_t"}};
    for (const auto &c : cases) {
        const inv::TCashRoundingItem item = inv::CashRoundingItem(D(c.rounding), QString::fromLatin1(c.documentKind));
        EXPECT_EQ(item.kind, QString::fromLatin1(c.kind)) << c.rounding << c.documentKind;
        EXPECT_EQ(item.bookingParameter, QString::fromLatin1(c.booking)) << c.rounding << c.documentKind;
        // The item's amount carries no sign, since its kind already tells the direction: a
        // rounding of -1 on a "J" document is a "T" item of 1. Keeping the sign as well would
        // count the direction twice.
        EXPECT_EQ(item.amount, D(c.rounding).Abs());
    }
}

// Direction 1 takes an in_out 2 invoice with a positive amount left, or an in_out 1 invoice with a
// negative one; direction 2 is the mirror image. The bounds are strict, so an invoice with 0 left
// is refused in both directions tried here.
TEST(CashRounding, InvoicesFitTheDirectionOnlyWithinStrictBounds)
{
    const struct
    {
        int direction, inOut;
        const char *hasToPay;
        bool fits;
    } cases[] = {{1, 2, "100", true}, {1, 2, "0", false}, {1, 1, "-5", true}, {1, 1, "5", false},
                 {2, 1, "5", true},   {2, 1, "0", false}, {2, 2, "-5", true}, {2, 2, "5", false}};
    for (const auto &c : cases)
        EXPECT_EQ(inv::InvoiceFitsCashDirection(c.direction, c.inOut, D(c.hasToPay)), c.fits)
            << c.direction << " " << c.inOut << " " << c.hasToPay;
}

// The project is appended whole or left out whole, never cut. With a 40 character text, one
// separator and 18 characters of project give 59 and are kept; 19 characters would give 60, so the
// text comes back alone. An empty project adds no separator either.
TEST(CashRounding, GridTextKeepsTheProjectOnlyUpTo59Characters)
{
    const QString text(40, u'a');
    EXPECT_EQ(inv::CashItemGridText(text, QString(18, u'p')).size(), 59);
    EXPECT_EQ(inv::CashItemGridText(text, QString(19, u'p')), text);
    EXPECT_EQ(inv::CashItemGridText(text, QString()), text);
    // The change is the amount paid less the amount due, and it is not held at zero: 10000 - 9870
    // = 130, while 9000 - 9870 = -870 shows how much is still missing.
    EXPECT_EQ(inv::CashChange(D("10000"), D("9870")), D("130"));
    EXPECT_EQ(inv::CashChange(D("9000"), D("9870")), D("-870"));
}

namespace {

// The windows are modal, so each test sets up its OnModal handlers before the call that opens the
// window, and the handlers work inside that call. What they see is copied into locals of the test,
// because the checks after ShowCashVoucher run when the window has already closed. The server is
// then asked directly for what was stored.
class CashVoucherTest : public ChooserSessionTest
{
protected:
    // Google Test calls this before each test. The base class's set-up has to be called by hand,
    // because this override replaces it.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
    }

    // Adds an item through the item window: the title code, an invoice or an amount.
    static void addItem(TpenztrForm *w, const QString &titleCode, int invoiceId, const QString &amount, bool *shown)
    {
        // The handler must be in place before the click on b_ujtetel below, since the item window
        // runs inside that click. Everything is captured by value; shown is a pointer, so the copy
        // still writes to the caller's flag.
        OnModal<TpenzttetForm> item([=](TpenzttetForm *i) {
            *shown = true;
            // The title comes first, typed as code and taken with Enter, because the rest of the
            // item hangs on it: the invoice is looked for in the list after the title has been
            // accepted.
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, titleCode);
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            // An invoice id above 0 selects the invoice path, and the amount argument is then not
            // used; the window takes the amount from the invoice. With 0 the amount is typed
            // instead. So P01 with 71001 and an empty text settles the invoice, while P03 with 0
            // and "1233" enters a plain amount.
            if (invoiceId > 0) {
                const int index = i->szamlasz->findData(invoiceId);
                // A failed ASSERT in a handler returns from the handler only, not from the test,
                // so the test goes on after the window and its later checks still run.
                ASSERT_GE(index, 0) << "the partner's open invoice is offered";
                i->szamlasz->setCurrentIndex(index);
            } else {
                i->meOsszeg->setFocus();
                // The field may already hold an amount, so its content is selected for the typed
                // digits to replace it and not join it.
                i->meOsszeg->selectAll();
                QTest::keyClicks(i->meOsszeg, amount);
                QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            }
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        // This fails when the click opened no item window, which would otherwise show up later as
        // a puzzling wrong total or row count.
        EXPECT_TRUE(item.answered());
    }

    // "Kilép", leaving the items not written as the cashier does when she answers its question Yes.
    void leaveDroppingItems(TpenztrForm *w)
    {
        // The Yes is prepared only if items are there, because a window without items closes
        // without a question and the answer would be left unused. It has to be given before the
        // click, since the question is asked and answered inside it.
        if (!w->items().isEmpty())
            dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    }

    // Counts the heads of all users and desks, without a filter, so the checks for 0 rely on no
    // other test leaving a head behind.
    int tempHeads() { return serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")).toInt(); }
    int deskLocks()
    {
        // The table name is compared in upper case, so a lock is counted however the name was
        // spelled when it was taken. The count covers locks on all the desks, not just the desk of
        // the document.
        return serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'PTAR_ROGZ'")).toInt();
    }
};

// Describes a document not yet written, at desk 1 in currency 1; a written one is recognised by
// its documentGuid, which stays unset here. Kind "J" is a receipt and "T" a payment. A partnerId
// of 0 opens the window with no partner, for the tests that type one.
TCashVoucherArgs NewDocument(const QString &kind, int partnerId)
{
    TCashVoucherArgs args;
    args.cashDeskId = 1;
    args.kind = kind;
    args.currencyId = 1;
    args.printType = 1;
    args.partnerId = partnerId;
    return args;
}

} // namespace

// The amounts run through the whole test: the invoice gives 48260 and the second item 1233,
// together 49493. Rounding adds 2, so 49495 is due, and 50000 paid leaves a change of 505. The
// server must then hold three items, the two entered and the rounding.
TEST_F(CashVoucherTest, AReceiptSettlingAnInvoiceIsWrittenNumberedAndRounded)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString totalShown, roundingShown, closingBefore, change;
    int rows = 0;
    bool first = false, second = false, newEnabledAfter = false;
    // The change window comes up from within the click on b_felir in the voucher window, so its
    // handler has to exist before that window is opened.
    OnModal<Tfmrvisszaj> changeDialog([&](Tfmrvisszaj *d) {
        d->e_fizetett->setFocus();
        QTest::keyClicks(d->e_fizetett, QStringLiteral("50000"));
        // Calls the routine for leaving the field directly, so the change is worked out without
        // depending on a real focus change, which needs an active window. The change is read right
        // after it.
        d->fizetettExit();
        change = d->e_visszajaro->text();
        QTest::mouseClick(d->b_kilep, Qt::LeftButton);
    });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        // Printing is switched off here and in the other tests that write a document, so that
        // writing is not followed by a print step that the test would have to handle.
        w->chk_print->setChecked(false);
        closingBefore = w->actual_cash->text();
        // The amount is left empty on purpose: the window must fill in the invoice's 48260 by
        // itself, and the total and the paid value checked later prove that it did.
        addItem(w, QStringLiteral("P01"), 71001, QString(), &first);
        addItem(w, QStringLiteral("P03"), 0, QStringLiteral("1233"), &second);
        // The grid and the totals are read before b_felir is clicked, because writing empties the
        // window for the next document: the grid falls from three rows back to the single empty
        // one.
        rows = w->tetSGrid->rowCount();
        totalShown = w->meOsszeg->text();
        roundingShown = w->ce_kerekit->text();
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        newEnabledAfter = w->b_ujtetel->isEnabled() && w->tetSGrid->rowCount() == 1;
        // No answer is prepared for this click: the items have been written, so the window has
        // nothing to ask about.
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(first && second);
    EXPECT_EQ(rows, 3) << "two items and the empty row for the next";
    EXPECT_EQ(Plain(totalShown), QStringLiteral("49493"));
    EXPECT_EQ(roundingShown, QStringLiteral("2"));
    EXPECT_TRUE(newEnabledAfter) << "the window stays for the next document";
    ASSERT_TRUE(changeDialog.answered());
    EXPECT_EQ(Plain(change), QStringLiteral("505"))
        << "50 000 paid for 49 495";
    // What the server holds.
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    // The number holds the year of the server's clock, not of this machine, so the two may differ
    // around New Year without breaking the test. The serial 000001 expects that desk 1 has not
    // given out a receipt number this year.
    const QString guid = serverValue(QStringLiteral("select document_guid from cash_doc_cache where document_number = "
                                                    "'PB1-%1/000001'")
                                         .arg(year));
    ASSERT_NE(guid, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("PB1-%1/000001").arg(year)))
        << "the number the server gave is shown";
    // The head holds the rounded amount, 49493 + 2. The window's total field showed the sum before
    // rounding, so the two figures differ by the rounding item.
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount from cash_doc_cache where document_guid = '%1'").arg(guid))
                  .toDouble(),
              49495.0);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from cash_doc_cache where document_guid = '%1'").arg(guid)),
              QStringLiteral("7101"));
    // A positive rounding on a receipt keeps the receipt's kind, as CashRoundingItem decides, so
    // the item is a "J" of 2.
    EXPECT_EQ(serverValue(QStringLiteral("select item_kind || ':' || booking_code || ':' || item_amount_f from "
                                         "cash_doc_cache_item where document_guid = '%1' and is_rounding = 'y'")
                              .arg(guid)),
              QStringLiteral("J:KEREKB:2"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache_item where document_guid = '%1'").arg(guid)),
              QStringLiteral("3"));
    // The invoice is credited with its own 48260 only; neither the second item nor the rounding
    // may find its way into its paid value.
    EXPECT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71001")).toDouble(), 48260.0);
    EXPECT_EQ(tempHeads(), 0);
    EXPECT_EQ(deskLocks(), 0);
}

// "Kilép" on a cash-in whose items are not written yet asks first: "Nem" keeps the window
// with its items for "Felír", "Igen" leaves it and nothing is written; a window with no
// item closes without a question.
TEST_F(CashVoucherTest, KilepAsksBeforeItLeavesItemsNotWrittenAndWithoutItemsClosesAtOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The documents of the partner are counted before and after, so those already in the database
    // do not matter; what counts is that neither answer adds one.
    const QString written = QStringLiteral("select count(*) from cash_doc_cache where cus_id = 7101");
    const QString before = serverValue(written);
    // Each flag starts as false and is set by the step that proves it, so a handler that stops
    // early makes the checks fail and not pass by default.
    struct Run
    {
        bool asked = false, keptOnNo = false, closedOnYes = false, closedEmpty = false;
        QString question, writeButton;
    } r;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        bool shown = false;
        addItem(w, QStringLiteral("P03"), 0, QStringLiteral("1235"), &shown);
        ASSERT_TRUE(shown);
        ASSERT_EQ(w->items().size(), 1);
        // The button's text holds an ampersand for its access key, which the user does not see and
        // the question does not repeat; it is removed before the two are compared.
        r.writeButton = w->b_felir->text().remove(u'&');
        // Messages from entering the item are thrown away, so that the size of 1 below counts the
        // question and nothing else.
        dialogs.clear();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        r.asked = dialogs.messages().size() == 1;
        r.question = dialogs.messages().join(u'|');
        r.keptOnNo = w->isVisible() && w->items().size() == 1;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        r.closedOnYes = !w->isVisible();
        // If the window wrongly stays open it is closed here, because ShowCashVoucher returns only
        // when the window is gone; a failure is then reported and the test does not hang.
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    // The return value tells whether a document was written: false here, true in the test above,
    // although the window is left with the same button both times.
    EXPECT_FALSE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(r.asked) << r.question.toStdString();
    // The question names the button that writes them, as the window shows it.
    EXPECT_TRUE(r.question.contains(QStringLiteral("\"%1\"").arg(r.writeButton))) << r.question.toStdString();
    EXPECT_TRUE(r.keptOnNo);
    EXPECT_TRUE(r.closedOnYes);
    EXPECT_EQ(serverValue(written), before);
    EXPECT_EQ(tempHeads(), 0);

    // The second window has no items. Clearing the messages first makes the empty list below prove
    // that it closed without a question.
    OnModal<TpenztrForm> empty([&](TpenztrForm *w) {
        dialogs.clear();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        r.closedEmpty = !w->isVisible() && dialogs.messages().isEmpty();
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(empty.answered());
    EXPECT_TRUE(r.closedEmpty) << dialogs.messages().join(u'|').toStdString();
}

// A payment of 900000 is more than the desk holds. The warning belongs to adding the item, so this
// test never clicks b_felir; the test that follows covers the refusal on writing.
TEST_F(CashVoucherTest, AnItemTheDeskCannotCoverIsWarnedOfOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool added = false;
    QStringList warned;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        addItem(w, QStringLiteral("P04"), 0, QStringLiteral("900000"), &added);
        // Copied before the window is closed, so a message shown on the way out cannot add to the
        // count.
        warned = dialogs.messages();
        w->reject();
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("T"), 7101));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(added);
    const QString text = GetLangText(1005397, QStringLiteral("Nincs elég pénz a pénztárban!"));
    // QStringList::count compares whole entries, so the message must be exactly this text. A count
    // of 1 fails both when the warning is missing and when it comes twice for the same item.
    EXPECT_EQ(warned.count(text), 1) << warned.join(u'|').toStdString();
}

// Clicks the same button twice in one window. The first click must be refused and cleaned up
// after, and the second, once the desk holds enough, must write. That second write would be
// hindered by a head or lock left from the first.
TEST_F(CashVoucherTest, APaymentTheDeskCannotCoverLeavesNothingBehindAndOkWorksAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool added = false, okAfterRefusal = false;
    int headsAfterRefusal = -1, locksAfterRefusal = -1;
    QString closingColour;
    OnModal<Tfmrvisszaj> changeDialog([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        addItem(w, QStringLiteral("P04"), 0, QStringLiteral("900000"), &added);
        // Read before the first write, while the item is only entered: the closing balance already
        // counts the item and is below zero.
        closingColour = w->actual_cash->palette().color(QPalette::Text).name();
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        okAfterRefusal = w->b_felir->isEnabled();
        // Asked between the two clicks, because the successful write also ends with no head and no
        // lock; counts taken only at the end could not tell whether the refused run had cleaned
        // up.
        headsAfterRefusal = tempHeads();
        locksAfterRefusal = deskLocks();
        // The money arrives: the same OK writes the document now.
        serverSql(QStringLiteral("UPDATE ptar_rogz SET opening_value = 2000000 WHERE ptar_id = 1"));
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    // The result is true although the first try failed: the document written by the second click
    // is what counts.
    EXPECT_TRUE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("T"), 7101)));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(added);
    EXPECT_EQ(closingColour, QColor(Qt::red).name()) << "a negative closing balance shows in red";
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1005397, QStringLiteral("Nincs elég pénz a pénztárban!"))))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(okAfterRefusal);
    EXPECT_EQ(headsAfterRefusal, 0) << "the refused run's temporary head is gone";
    EXPECT_EQ(locksAfterRefusal, 0) << "and the desk is unlocked";
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    // Payments carry the prefix PK1 and have a serial of their own beside the receipts' PB1. The
    // serial is still 000001, so the refused attempt used up no number.
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount from cash_doc_cache where document_number = "
                                         "'PK1-%1/000001'")
                              .arg(year))
                  .toDouble(),
              900000.0);
    EXPECT_EQ(tempHeads(), 0);
    EXPECT_EQ(deskLocks(), 0);
}

// A desk kept for other cashiers is refused when the document is written, in the
// cashier's words ("A pénztár nem használható") with the server's reason, and leaves
// nothing behind.
TEST_F(CashVoucherTest, ADeskTheCashierDoesNotHoldIsRefusedInHerWords)
{
    // Desk 1 is then the other cashiers' only, for this case alone.
    serverSql(QStringLiteral("delete from zsm_record_right where user_id = 1 and table_id = 'PTAR_ROGZ' and record_id = 1"));
    // A scope guard gives the right back even when an ASSERT ends the test early. Without it the
    // later tests could find desk 1 closed to the same user.
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) "
                                 "values (1, 'PTAR_ROGZ', 1, 'y')"));
    });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString documentsBefore = serverValue(QStringLiteral("select count(*) from cash_doc_cache"));
    bool added = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        addItem(w, QStringLiteral("P04"), 0, QStringLiteral("1000"), &added);
        // The item itself is accepted; the right to the desk is tested only when the document is
        // written. The item therefore remains in the window, and leaving has to answer the
        // question.
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        leaveDroppingItems(w);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("T"), 7101));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(added);
    // Picks out the messages with the cashier's wording. Exactly one is expected, so neither a
    // missing message nor a second report of the same refusal passes. The server's reason must be
    // in that same message.
    const QStringList refused = dialogs.messages().filter(QStringLiteral("A pénztár nem használható"));
    ASSERT_EQ(refused.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(refused.first().contains(QStringLiteral("nem a felhasználóé"))) << refused.first().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")), documentsBefore);
    EXPECT_EQ(tempHeads(), 0);
    EXPECT_EQ(deskLocks(), 0);
}

// A receipt of 2 rounds to the nearest multiple of five, which is 0, so nothing would be left to
// pay. The window must see this itself and stop before it sends anything that locks the desk or
// creates a temporary head.
TEST_F(CashVoucherTest, ATotalOfZeroOrWithinTheRoundingWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool added = false;
    const int before = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        addItem(w, QStringLiteral("P03"), 0, QStringLiteral("2"), &added);
        // Empties the record of requests sent so far, so that the loop below looks only at what
        // the click on b_felir and the leaving sent, not at the login or the item entry.
        takeSent();
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        leaveDroppingItems(w);
    });
    EXPECT_FALSE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(added);
    // The temporary head is inserted by a named statement, which stands in the parameters and not
    // in the method name. That is why the parameters are turned into text and searched as well as
    // the method.
    for (const Sent &sent : takeSent()) {
        const QString text = QString::fromUtf8(QJsonDocument(sent.params).toJson(QJsonDocument::Compact));
        EXPECT_FALSE(text.contains(QStringLiteral("PTAR_FEJ_INS_TEMP")) || sent.method.contains(QStringLiteral("lock"), Qt::CaseInsensitive) ||
                     sent.method.contains(QStringLiteral("write_cash_document")))
            << sent.method.toStdString() << text.toStdString();
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), before);
}

// A preset invoice the document cannot settle is refused saying why: a payment cannot settle
// an outgoing invoice still to be paid, and a receipt cannot settle one with nothing left.
TEST_F(CashVoucherTest, APresetInvoiceOfTheWrongDirectionIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A missing value is read as the word null, so that the text can go straight back into the
    // UPDATE of the guard: null becomes SQL NULL again, and a number is written as it was.
    const QString paid = serverValue(QStringLiteral("select nvl(paid_value, 'null') from invoice where inv_id = 71001"));
    // The guard is declared after paid and so runs before paid is destroyed, which its captured
    // reference needs. It is required because the second case changes an invoice that other tests
    // use.
    const auto unsettle = qScopeGuard(
        [this, &paid] { serverSql(QStringLiteral("update invoice set paid_value = %1 where inv_id = 71001").arg(paid)); });
    // The order of the rows matters. The payment case needs the invoice still open, and the
    // receipt case then settles it in full through its settle statement, leaving to_pay -
    // paid_value = 0. A null settle runs no SQL.
    const struct
    {
        const char *kind, *settle, *reason;
    } cases[] = {
        {"T", nullptr, "A számla hátraléka a bizonylat másik irányába esik"},
        {"B", "update invoice set paid_value = to_pay where inv_id = 71001",
         "A számlán nincs hátralék: már ki van egyenlítve."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        dialogs.clear();
        if (c.settle)
            serverSql(QString::fromUtf8(c.settle));
        bool itemShown = false;
        OnModal<TpenztrForm> window([&](TpenztrForm *w) {
            // This handler is expected not to run. It is there so that an item window opened by
            // mistake is closed and recorded, and does not keep the test waiting.
            OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
                itemShown = true;
                i->reject();
            }, 1500);
            ShowCashItemEntry(w, -1, 71001);
            QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        ShowCashVoucher(nullptr, NewDocument(QString::fromLatin1(c.kind), 7101));
        ASSERT_TRUE(window.answered());
        EXPECT_FALSE(itemShown);
        const QString said = dialogs.messages().join(u'|');
        // The sentence and its reason are joined by a carriage return in one message, so a message
        // with the right opening but the other case's reason does not pass.
        EXPECT_TRUE(said.contains(QStringLiteral("A számla nem egyenlíthető ki ezen a bizonylaton!\r") +
                                  QString::fromUtf8(c.reason)))
            << said.toStdString();
    }
}

// The payer's name typed at speed into "Név": the third letter opens the partner chooser, and
// the rest of "Tóth Gábor", which the window system still hands to the cash window until the
// chooser is active, reaches the chooser's search, its accented letter and blank included.
TEST_F(CashVoucherTest, ANameTypedOnWhileThePartnerChooserComesUpReachesItsSearch)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Held outside the handler, because its record of what was posted is checked after the window
    // has closed. It can be created only inside the handler, where the window it watches exists.
    std::unique_ptr<qiro::test::KeysWhileShowing<TfrmCustomer>> rest;
    QString searched;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            // What the cash window was handed while the chooser came up has been delivered.
            QCoreApplication::processEvents();
            searched = c->e_search_full_name->text();
            c->reject();
        });
        // Set up before the first letters are typed, since the third letter of "Tót" already opens
        // the chooser. The text is the rest of the name, so the chooser must end up with both
        // parts in order.
        rest = std::make_unique<qiro::test::KeysWhileShowing<TfrmCustomer>>(w, QStringLiteral("h Gábor"));
        w->ComboEdit3->setFocus();
        qiro::test::typeText(w->ComboEdit3, QStringLiteral("Tót"));
        QCoreApplication::processEvents();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    // The document is opened without a partner, so the name field starts empty and the typed
    // letters are the whole search text.
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 0));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(rest && rest->posted());
    EXPECT_EQ(searched, QStringLiteral("Tóth Gábor"));
    EXPECT_EQ(rest->clicksOnWindow(), 0);
}

// The chooser's search runs on each letter; a slip ("Tóth Gx") is found nowhere, but the
// user has already typed on: a Backspace and the rest of the name wait while the server
// answers. They go on to the name, and no "Nem talált adatot!" is shown for the slip.
TEST_F(CashVoucherTest, LettersTypedOnWhileTheChoosersSearchAnswersCorrectTheNameBeforeAnyNoDataMessage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString searched;
    int rows = -1;
    bool okEnabled = false;
    QStringList messages;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            ASSERT_TRUE(qiro::test::showAndActivate(c));
            c->e_search_full_name->setFocus();
            // "Tót" came over from the cash window when the chooser opened, so these letters bring
            // the search text to "Tóth G", the state before the slip.
            qiro::test::typeText(c->e_search_full_name, QStringLiteral("h G"));
            // Typed on before the answer for "Tóth Gx" comes: they wait in the window's queue.
            QWindow *target = c->windowHandle();
            // Each key goes with the text it produces, because an edit field inserts the event's
            // text and not its key code; Backspace produces none. After the slip the keys turn
            // "Tóth Gx" into "Tóth G" and then into "Tóth Gábor".
            const QList<std::pair<int, QString>> keys = {{Qt::Key_Backspace, QString()},
                                                         {Qt::Key_Aacute, QStringLiteral("á")},
                                                         {Qt::Key_B, QStringLiteral("b")},
                                                         {Qt::Key_O, QStringLiteral("o")},
                                                         {Qt::Key_R, QStringLiteral("r")}};
            // postEvent only queues the events and takes ownership of them, so they are neither
            // handled nor freed here. Sending them to the window and not to the edit field lets
            // them take the usual way to the field that has the focus.
            for (const auto &[key, text] : keys)
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier, text));
            const int before = int(dialogs.messages().size());
            // keyClick delivers the letter at once, ahead of the queued keys. The search it starts
            // then waits for the server, and that is when the queue is worked off.
            QTest::keyClick(c->e_search_full_name, Qt::Key_X);
            QCoreApplication::processEvents();
            // Only messages from the slip onwards are looked at; the count was taken just before
            // the letter was typed.
            messages = dialogs.messages().mid(before);
            searched = c->e_search_full_name->text();
            // The record count is read only from an open dataset; a search that ended without data
            // counts as 0 rows, so the check for 1 fails plainly.
            rows = c->qrySearch()->Active() ? c->qrySearch()->RecordCount() : 0;
            okEnabled = c->b_ok->isEnabled();
            c->reject();
        });
        w->ComboEdit3->setFocus();
        qiro::test::typeText(w->ComboEdit3, QStringLiteral("Tót"));
        QCoreApplication::processEvents();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 0));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(searched, QStringLiteral("Tóth Gábor"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(okEnabled);
}

// No handler for the chooser is set up, because with one desk left the voucher window must follow
// without anyone confirming. The call returns the desk used, and the window must be on that desk
// and carry the title of a payment.
TEST_F(CashVoucherTest, TheChooserConfirmsASingleDeskAndCancelGivesZero)
{
    // Only the main desk left alive.
    serverSql(QStringLiteral("UPDATE ptar_rogz SET deleted = 'y' WHERE ptar_id <> 1 AND deleted IS NULL"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString title;
    int desk = 0;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        title = w->l_title->text();
        desk = w->cashDeskId();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseCashDeskByMode(QStringLiteral("T"), false, 0, 0), 1);
    ASSERT_TRUE(window.answered()) << "one desk: the chooser confirms itself";
    EXPECT_EQ(desk, 1);
    EXPECT_EQ(title, GetLangText(1005014, QStringLiteral("Kiadási pénztárbizonylat")));
}

// The return value 0 means that no desk was chosen. No handler for a voucher window is set up, as
// cancelling must not open one.
TEST_F(CashVoucherTest, CancellingTheChooserOfSeveralDesksGivesZero)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int offered = 0;
    OnModal<Tpenztkivfrm> chooser([&](Tpenztkivfrm *c) {
        offered = c->penztComboBox->count();
        QTest::mouseClick(c->b_megsem, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseCashDeskByMode(QStringLiteral("J"), false, 0, 0), 0);
    ASSERT_TRUE(chooser.answered());
    // The expected number is asked from the server and not written down, so the test does not
    // depend on how many desks the demo data holds. Deleted desks and those of other sites are
    // left out.
    EXPECT_EQ(QString::number(offered),
              serverValue(QStringLiteral("select count(*) from ptar_rogz where deleted is null and site_id = 1")))
        << "the live desks of the own site";
}

// Opens a stored document by its guid through the opener registered by name. A window for a new
// document shows one row more than it has items; here the two rows are both items, since nothing
// can be added.
TEST_F(CashVoucherTest, AWrittenDocumentOpensReadOnlyFromTheEventList)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool okHidden = false, printShown = false, partnerLocked = false;
    int rows = 0;
    QString total, kindTitle;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        // isVisibleTo asks whether the button would show inside its window, so the answer does not
        // depend on whether the window is on screen at that moment.
        okHidden = !w->b_felir->isVisibleTo(w) && !w->b_torles->isVisibleTo(w);
        printShown = w->b_nyomtatas->isVisibleTo(w);
        partnerLocked = w->ComboEdit3->isReadOnly();
        rows = w->tetSGrid->rowCount();
        total = w->meOsszeg->text();
        kindTitle = w->l_title->text();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowCashVoucher"),
                         {QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}"), QStringLiteral("1")},
                         QStringLiteral("cash"));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(okHidden);
    EXPECT_TRUE(printShown);
    EXPECT_TRUE(partnerLocked);
    EXPECT_EQ(rows, 2) << "exactly the items, no empty row";
    EXPECT_EQ(Plain(total), QStringLiteral("127000"));
    EXPECT_EQ(kindTitle, GetLangText(1005015, QStringLiteral("Bevételi pénztárbizonylat")));
}

// Three windows open inside one another: the voucher, its item, and the list of advances that the
// item's box opens. The chosen advance travels back through the item into the document, and the
// server must store the link to it, so that the advance is no longer open afterwards.
TEST_F(CashVoucherTest, AnAdvancePaidOutIsTakenBackWithItsOpenAmount)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString itemText, offeredNumber;
    double amount = 0;
    bool advanceWindow = false;
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        // Both inner handlers are set up before the click that starts the chain, since the
        // advances open while the item's own handler is still running.
        OnModal<TFreloleg> advances([&](TFreloleg *a) {
            advanceWindow = true;
            ASSERT_EQ(a->tv_debit->rowCount(), 1);
            offeredNumber = a->tv_debit->item(0, 0)->text();
            QTest::mouseClick(a->b_felir, Qt::LeftButton);
        });
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P05"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            EXPECT_TRUE(i->chk_eloleg->isChecked()) << "an advance title";
            // Checking the box again opens the advances; the chosen one fills the item.
            EXPECT_TRUE(i->chk_eloleg->isVisible());
            const QPoint box(6, i->chk_eloleg->height() / 2); // on the box, not beside its text
            // The title has already ticked the box, so the first click only takes the tick off.
            // The second sets it again, and that is what opens the list of advances.
            QTest::mouseClick(i->chk_eloleg, Qt::LeftButton, {}, box);
            EXPECT_FALSE(i->chk_eloleg->isChecked());
            QTest::mouseClick(i->chk_eloleg, Qt::LeftButton, {}, box);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        // first() must not be called on an empty list, so a failed item leaves the defaults and
        // the checks below report it.
        if (!w->items().isEmpty()) {
            itemText = w->items().first().description;
            amount = w->items().first().amount.ToDouble();
        }
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(advanceWindow) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offeredNumber, QStringLiteral("PK1-2025/000031"));
    EXPECT_TRUE(itemText.endsWith(QStringLiteral(" PK1-2025/000031"))) << itemText.toStdString();
    EXPECT_EQ(amount, 20000.0) << "the advance's open amount";
    // The receipt's item names the advance by the guid it settles. The guid and not the printed
    // number links the two, so it is looked up by that.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache_item where settlement_advance_paym_guid = "
                                         "'{7C1A0002-0000-4000-8000-000000000031}' and item_kind = 'J'")),
              QStringLiteral("1"));
    // Taken back in full: not offered again.
    QVariant doc;
    // Asks the server the same question that fills the list of advances, with no advance excluded.
    // An amount taken back in full, 20000 of 20000, must leave nothing to offer.
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcustomer_id"), 7101);
    JsonPut(doc, QStringLiteral("excl_ids"), QString());
    TZRpcClientDBDataset open;
    open.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("cash_document.get_cash_deposit_debit"), {doc}));
    EXPECT_EQ(open.RecordCount(), 0);
}

// Works on the list of advances directly, without a voucher. The form writes the selection back
// into choice, so choice is declared first and outlives it. Three outcomes are compared: a refusal
// with a message, an accepted advance, and a payment, where the list can only be looked at.
TEST_F(CashVoucherTest, AnAdvanceOfAnotherCurrencyIsRefusedAndAPaymentOnlyShowsTheAdvances)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *kind, *currency;
        bool chosen, felirShown;
        int messages;
    } cases[] = {{"J", "EUR", false, true, 1}, {"J", "HUF", true, true, 0}, {"T", "HUF", false, false, 0}};
    for (const auto &c : cases) {
        // Messages are counted per case, so the refusal in the first row is not charged to the two
        // that follow.
        const qsizetype before = dialogs.messages().size();
        TAdvanceChoice choice;
        choice.kind = QString::fromLatin1(c.kind);
        choice.partnerId = 7101;
        choice.currencyIso = QString::fromLatin1(c.currency);
        choice.rate = 1;
        TFreloleg form(choice);
        ASSERT_TRUE(form.load()) << "the open advance is offered";
        form.show();
        EXPECT_EQ(form.b_felir->isVisible(), c.felirShown) << c.kind;
        form.tv_debit->setFocus();
        // Enter in the grid is tried in all the cases. For the payment it must do nothing,
        // quietly: hiding the button alone would still leave this way of taking an advance.
        QTest::keyClick(form.tv_debit, Qt::Key_Return);
        // The guid tells whether something was chosen: it must be empty exactly when the row
        // expects no choice, so a refused advance leaves no trace in the result.
        EXPECT_EQ(choice.guid.isEmpty(), !c.chosen) << c.kind << c.currency;
        const QStringList shown = dialogs.messages().mid(before);
        EXPECT_EQ(shown.size(), c.messages) << shown.join(u'|').toStdString();
        if (c.messages) {
            EXPECT_TRUE(shown.first().contains(
                GetLangText(1008349, QStringLiteral("Az előleg devizaneme eltér a tételétől!"))));
        }
        if (c.chosen) {
            EXPECT_EQ(choice.guid, QStringLiteral("{7C1A0002-0000-4000-8000-000000000031}"));
            EXPECT_EQ(choice.currencyAmount, D("20000"));
            EXPECT_EQ(form.result(), int(QDialog::Accepted));
        }
    }
}

// When another user identifies herself, the document begun by the first must not go on under the
// new name. The window closes, and enough is kept in PendingDocument to begin the document again
// for the new user.
TEST_F(CashVoucherTest, AnotherUsersQuickLoginLeavesTheDocumentToBeginAgainForThatUser)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // This terminal asks for a quick login on vouchers; "KS2468" is kissa's quick code.
    dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"), 0,
                              dm->TerminalId(), 0, QStringLiteral("y"), QVariant(), QVariant(), QStringLiteral("F"));
    // The profile was changed on the server after the login, so the client has to read its
    // settings again. The flag is then checked, because without it no quick login would be asked
    // and the test would prove nothing.
    ASSERT_TRUE(dm->getIniFileData());
    ASSERT_TRUE(dm->IniFileValues().quick_login_on_transactions);
    bool asked = false, itemOpened = false;
    // Expected not to run. Should the item window open after all, it is closed and recorded, so
    // that the test can report it.
    OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
        itemOpened = true;
        i->reject();
    });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TfrmSecurityLogin> quick([&](TfrmSecurityLogin *d) {
            asked = true;
            d->ebPassword->setFocus();
            QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(quick.answered());
        EXPECT_FALSE(w->isVisible()) << "the window of the user who left is closed";
    });
    EXPECT_FALSE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(itemOpened) << "no item is entered for the user who left";
    // The pending document keeps the partner's id 7101 as documentId and the kind "J" as text.
    // That is what is needed to open the same sort of document again; no item or temporary head
    // goes with it.
    const Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    EXPECT_EQ(pending.kind, int(Tdata_mod::pdCashDocument));
    EXPECT_EQ(pending.documentId, 7101);
    EXPECT_EQ(pending.type, 1);
    EXPECT_EQ(pending.text, QStringLiteral("J"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
}

// The same button is clicked twice, first without a brand and then with one. The first click must
// end with a message before the prefixes are offered, the second must lead through the chosen
// prefix to a sales window that has taken over the partner and the desk.
TEST_F(CashVoucherTest, AReceiptPaidAtTheDeskOpensTheSalesReceiptOfTheChosenPrefix)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList offered;
    int customer = 0, desk = 0;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
            int chosen = -1;
            // The chooser is read row by row by moving the focus and asking for the current
            // choice, which yields each prefix as a user would get it. The row of "SZ" is
            // remembered and focused again, because the loop ends on the last row.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                offered << c->CurrentChoice(choice);
                if (offered.last() == QStringLiteral("SZ"))
                    chosen = row;
            }
            ASSERT_GE(chosen, 0);
            c->tv->SetFocusedRowIndex(chosen);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        OnModal<Tsell_frm> sale([&](Tsell_frm *s) {
            customer = s->customer_id;
            desk = s->cash_desk_id;
            // Set before reject(), so that it already applies when the sales window closes.
            s->close_silently = true;
            s->reject();
        });
        // Without a brand of the session nothing opens.
        ASSERT_EQ(dm->CurrentBrandId(), 0);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_blokk, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().last(), GetLangText(1005855, QStringLiteral("Nincs márka kiválasztva!")));
        // The chooser's handler fills this list, so an empty list proves that the chooser did not
        // open. The handler stays ready for the second click.
        EXPECT_TRUE(offered.isEmpty());
        dm->SetSessionBrand(1, true, 0);
        QTest::mouseClick(w->b_blokk, Qt::LeftButton);
        EXPECT_TRUE(sale.answered()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    // Sales invoices, vehicle invoices and advance invoices only.
    EXPECT_TRUE(offered.contains(QStringLiteral("SZ"))) << offered.join(u' ').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("ESZ"))) << offered.join(u' ').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("BSZ"))) << "an incoming prefix";
    EXPECT_FALSE(offered.contains(QStringLiteral("MSZ"))) << "a repair-order prefix";
    EXPECT_EQ(customer, 7101);
    EXPECT_EQ(desk, 1);
}

// Settling invoice 71003 must bring its registration tax of 35000 along as a row of its own, so
// the total is 215900 + 35000 = 250900. The added line of 4000 has the wrong sign for a receipt:
// it is reported with the invoice number and left out.
TEST_F(CashVoucherTest, AnInvoicesSeparatelyBookedLinesAreSettledAsRowsOfTheirOwn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Besides the demo's registration tax, a line of the wrong sign for a receipt.
    serverSql(QStringLiteral("INSERT INTO inv_hat_item (hat_item_id, inv_id, pretence_id, pretence_description, "
                             "booking_code, curr_netto) VALUES (771, 71003, 9106, 'Visszatérítés', 'REGADO', 4000)"));
    QStringList gridTitles;
    QString total;
    bool added = false;
    qsizetype before = 0;
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        before = dialogs.messages().size();
        addItem(w, QStringLiteral("P01"), 71003, QString(), &added);
        // The grid ends with the empty row for the next item, whose cells may have no cell object
        // at all. So the pointer is tested before the text, and blank titles are skipped.
        for (int r = 0; r < w->tetSGrid->rowCount(); ++r)
            if (w->tetSGrid->item(r, 2) && !w->tetSGrid->item(r, 2)->text().isEmpty())
                gridTitles << w->tetSGrid->item(r, 2)->text();
        total = w->meOsszeg->text();
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101)));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(added);
    const QStringList said = dialogs.messages().mid(before);
    // The order is fixed: first the question whether to settle the separate lines too, then the
    // notice about the line that does not fit. At least two messages are required, so that at(0)
    // and at(1) exist.
    ASSERT_GE(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.at(0).contains(GetLangText(1005672, QStringLiteral("A számlán külön könyvelendő tételek vannak. "
                                                                        "Kiegyenlíti őket is?"))));
    EXPECT_TRUE(said.at(1).contains(QStringLiteral("(PSZ-2026/000703)"))) << "the wrong-signed line is told";
    ASSERT_EQ(gridTitles.size(), 2) << gridTitles.join(u'|').toStdString();
    EXPECT_EQ(gridTitles.at(1), QStringLiteral("Regisztrációs adó"));
    EXPECT_EQ(Plain(total), QStringLiteral("250900")) << "215 900 and the 35 000 tax";
    // All stored lines with this title are joined into one text. Had the 4000 been written as
    // well, a second part would follow after the semicolon, so one comparison checks both the
    // amount and the absence.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(booking_code || ':' || item_amount_f, ';') from "
                                         "cash_doc_cache_item i join cash_doc_cache d on d.document_guid = "
                                         "i.document_guid where d.cus_id = 7101 and d.in_out = 1 and "
                                         "i.pretence_id = 9106")),
              QStringLiteral("REGADO:35000"));
}

// An item entered with the title typed by its code (P01, a customer's cash payment) and
// opened again with "Módosítás": the title field shows the code she typed, not the booking
// code the item carries to the server.
TEST_F(CashVoucherTest, AnItemOpenedAgainShowsTheTitleCodeTyped)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString reopened, reopenedName;
    bool added = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        addItem(w, QStringLiteral("P01"), 0, QStringLiteral("1000"), &added);
        ASSERT_EQ(w->items().size(), 1);
        // The item carries the booking code BEFIZ to the server, while the cashier typed P01. Both
        // must be kept, or the reopened window could show only the code she never entered.
        EXPECT_EQ(w->items().first().bookingCode, QStringLiteral("BEFIZ"));
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            reopened = i->jogcim_choi->text();
            reopenedName = i->jogcim_szoveg->text();
            QTest::mouseClick(i->b_megsem, Qt::LeftButton);
        });
        // The change button works on the current row, so the first item's row is made current
        // before it is clicked.
        w->tetSGrid->setCurrentCell(0, 1);
        QTest::mouseClick(w->b_modositas, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        leaveDroppingItems(w);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(added);
    EXPECT_EQ(reopened, QStringLiteral("P01"));
    EXPECT_EQ(reopenedName, QStringLiteral("Készpénz befizetés"));
}

// The added line has neither a booking code nor a usable title, so it could not be booked as a row
// of its own. The whole item is held back, and not just that line, so that the invoice is not
// settled in part without the cashier noticing.
TEST_F(CashVoucherTest, ASeparatelyBookedLineWithoutBookingTitleStopsTheItem)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("INSERT INTO inv_hat_item (hat_item_id, inv_id, pretence_id, pretence_description, "
                             "curr_netto) VALUES (772, 71003, 0, 'Jogcím nélkül', -1000)"));
    bool stayed = false;
    int items = -1;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            const int index = i->szamlasz->findData(71003);
            ASSERT_GE(index, 0);
            i->szamlasz->setCurrentIndex(index);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
            // Read straight after the click and before reject(), which would close the window in
            // either case.
            stayed = i->isVisible();
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        // With the item refused nothing is in the window, so the following click on b_kilep needs
        // no prepared answer.
        items = int(w->items().size());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(stayed) << "the item window stays";
    EXPECT_EQ(items, 0);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        GetLangText(1005676, QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!"))))
        << dialogs.messages().join(u'|').toStdString();
}

// A written document opened for change allows little: no new items and no other amount, but a cost
// centre and an order number may be set on an item. Two items are stored, so the test can also see
// that the untouched one is not rewritten.
TEST_F(CashVoucherTest, AWrittenDocumentFromTheFinanceListTakesTheLimitedChangesOfAnItem)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A receipt of two items written earlier at the main desk, in a period the books keep open.
    const QDate written = qiro::ClockToday().addDays(-3);
    // The arg call with the year fills both places marked %1, in the number and in doc_year, so
    // the two agree even when three days ago was last year. The head's 15000 is the sum of the
    // items below, 10000 + 5000.
    serverSql(QStringLiteral(
                  "INSERT INTO cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                  "document_amount_curr, "
                  "create_user_id, cus_id, document_number, document_date, print_count, doc_year, doc_serial) VALUES "
                  "('{7C1A0001-0000-4000-8000-000000000771}', 1, 1, 1, 15000, 15000, 1, 7101, 'PB1-%1/000771', "
                  "'%2 10:00:00', 1, %1, 771)")
                  .arg(written.year())
                  .arg(written.toString(Qt::ISODate)));
    serverSql(QStringLiteral(
        "INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, "
        "item_description, guid, item_kind, currency_id, rate_amount, customer_id, booking_code, "
        "pretence_id, "
        "pretence_description) VALUES "
        "(771, '{7C1A0001-0000-4000-8000-000000000771}', 1, 10000, 10000, 'Bérleti díj', "
        "'{7C1A0002-0000-4000-8000-000000000771}', 'J', 1, 1, 7101, 'VEGYBV', 9103, 'Egyéb pénztári "
        "bevétel'), "
        "(772, '{7C1A0001-0000-4000-8000-000000000771}', 2, 5000, 5000, 'Kaució', "
        "'{7C1A0002-0000-4000-8000-000000000772}', 'J', 1, 1, 7101, 'VEGYBV', 9103, 'Egyéb pénztári "
        "bevétel')"));
    bool amountLocked = false, closed = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        ASSERT_TRUE(w->b_felir->isVisibleTo(w));
        EXPECT_FALSE(w->b_ujtetel->isVisibleTo(w)) << "no items are added to a written document";
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            amountLocked = i->meOsszeg->isReadOnly();
            // The list is searched by the cost centre's key 2 and not by position, so its order
            // does not matter. The server must later hold that same key.
            i->dcb_koltsegh->setCurrentIndex(inv::IndexOfKey(i->dcb_koltsegh, 2));
            i->ZE_orderno->setText(QStringLiteral("RSZ-2026/0412"));
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        // Enter in the grid opens the item of the current cell, so the row is chosen first and the
        // grid then gets the focus.
        w->tetSGrid->setCurrentCell(0, 1);
        w->tetSGrid->setFocus();
        QTest::keyClick(w->tetSGrid, Qt::Key_Return);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        // Unlike a new document, after which the window stays for the next one, this window must
        // close itself. If it does not, it is rejected here so that ShowCashVoucher can return.
        closed = !w->isVisible();
        if (!closed)
            w->reject();
    });
    // Only the guid, kind and decimals are given. The guid makes the window load the stored
    // document, so desk, currency and partner are not passed.
    TCashVoucherArgs existing;
    existing.documentGuid = QStringLiteral("{7C1A0001-0000-4000-8000-000000000771}");
    existing.kind = QStringLiteral("J");
    existing.decimals = 0;
    EXPECT_TRUE(ShowCashVoucher(nullptr, existing)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(amountLocked) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(closed) << "a changed written document closes its window";
    EXPECT_EQ(serverValue(QStringLiteral("select order_number || ':' || cost_center_id || ':' || item_amount_f from "
                                         "cash_doc_cache_item where guid = '{7C1A0002-0000-4000-8000-000000000771}'")),
              QStringLiteral("RSZ-2026/0412:2:10000"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache_item where guid = "
                                         "'{7C1A0002-0000-4000-8000-000000000772}' and order_number is null")),
              QStringLiteral("1"))
        << "the other item keeps what it had";
}

// An item may belong to another partner than its document. Choosing one must change the invoices
// offered, stay with the item, and show again when the item is reopened, while the document keeps
// partner 7101.
TEST_F(CashVoucherTest, AnItemOfAnotherPartnerOffersThatPartnersInvoices)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The chooser is a function held in one place for the whole program, so it is saved here and
    // put back after the window. This happens before the first ASSERT of the test body, which
    // could otherwise return and leave the replacement to the tests that follow.
    const inv::TVoucherPartnerChooser saved = inv::VoucherPartnerChooser();
    // The partner register answers with Dunakanyar Flotta Kft.
    const int fleet = dunakanyarId().toInt();
    // Takes the place of the partner register: it hands back the id through the reference, fills
    // the field and the memo as the register would, and returns true for "chosen".
    inv::VoucherPartnerChooser() = [fleet](QWidget *, int &id, TZCustomComboEdit *edit,
                                           QPlainTextEdit *memo) {
        id = fleet;
        DisplayCustomer(fleet, 0, edit, memo);
        return true;
    };
    // The second flag starts as true, the outcome that must not occur, so a handler that stops
    // before the check makes the test fail.
    bool offeredBefore = false, offeredAfter = true;
    QString partnerShown, rowPartnerShown;
    int itemPartner = 0;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        {
            // The inner block ends this handler's life before the next one for the same window
            // class is set up, so the two item windows are not mixed up.
            OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
                i->jogcim_choi->setFocus();
                QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
                QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
                offeredBefore = i->szamlasz->findData(71001) >= 0;
                i->ComboEdit3->setFocus();
                // Alt+Down is the key that opens the field's chooser, which here is the
                // replacement. The invoices are then looked up again in the same list to see that
                // it was read anew.
                QTest::keyClick(i->ComboEdit3, Qt::Key_Down, Qt::AltModifier);
                partnerShown = i->ComboEdit3->text();
                offeredAfter = i->szamlasz->findData(71001) >= 0;
                i->reject();
            });
            QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
        }
        // This second item is really written into the document, with a plain amount and no
        // invoice, so that its partner can be read from the items and again from the reopened row.
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->ComboEdit3->setFocus();
            QTest::keyClick(i->ComboEdit3, Qt::Key_Down, Qt::AltModifier);
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P03"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, QStringLiteral("5000"));
            QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        if (!w->items().isEmpty())
            itemPartner = w->items().first().partnerId;
        // Changing the row shows the row's own partner.
        OnModal<TpenzttetForm> change([&](TpenzttetForm *i) {
            rowPartnerShown = i->ComboEdit3->text();
            i->reject();
        });
        w->tetSGrid->setCurrentCell(0, 1);
        w->tetSGrid->setFocus();
        QTest::keyClick(w->tetSGrid, Qt::Key_Return);
        leaveDroppingItems(w);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    inv::VoucherPartnerChooser() = saved;
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(offeredBefore) << "the document partner's invoice";
    EXPECT_FALSE(offeredAfter) << "not offered for another partner";
    EXPECT_TRUE(partnerShown.contains(QStringLiteral("Dunakanyar"))) << partnerShown.toStdString();
    EXPECT_EQ(QString::number(itemPartner), dunakanyarId()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(rowPartnerShown.contains(QStringLiteral("Dunakanyar"))) << rowPartnerShown.toStdString();
}

// The invoices offered are those of the item's brand: another brand chosen asks for the
// list again with that brand.
TEST_F(CashVoucherTest, AnotherBrandReadsTheInvoiceListAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<int> asked;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            // Filling the list for the title has already sent a request; it is dropped, so that
            // only requests caused by the change of brand are counted.
            takeSent();
            // Setting the brand already selected would change nothing and send nothing. So brand 2
            // is used when it is offered and not current, and brand 1 otherwise.
            const int other = i->dbc_brand->findData(2) >= 0 && i->dbc_brand->currentData().toInt() != 2 ? 2 : 1;
            EXPECT_GE(i->dbc_brand->findData(other), 0);
            i->dbc_brand->setCurrentIndex(i->dbc_brand->findData(other));
            for (const QJsonArray &params :
                 qiro::test::paramsOf(takeSent(), QStringLiteral("cash_document.get_invoice_datas_for_cash_temp")))
                asked << params.at(0).toObject().value(QStringLiteral("brand")).toInt();
            // The chosen brand is put in front after the loop, so the list reads: chosen, then
            // requested. A size of 2 therefore means exactly one request for the list, neither
            // none nor a repeated one.
            asked.prepend(other);
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    // The brand chosen, then the brand each new list request carried.
    ASSERT_EQ(asked.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.at(1), asked.at(0));
}

// A project can be picked, removed and picked again before the item is written. The item must keep
// the project's guid, while the grid shows its name after the item's text.
TEST_F(CashVoucherTest, AnItemTakesAProjectWhichTheGridShowsAndDeleteTakesOff)
{
    // The project button depends on this system parameter, which is changed before the login so
    // that the session starts with it.
    serverSql(QStringLiteral("UPDATE system_params SET flag = 'y' WHERE code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Stands in for the project window: it returns a fixed guid and name and reports a choice, so
    // each click on b_project gives the same project.
    TSlotOverride project(TNeighbourServices::SelectProjectSlot(), [](QWidget *, int, QString &guid, QString &name) {
        guid = QStringLiteral("P-7101");
        name = QStringLiteral("Flotta 2027");
        return true;
    });
    QString gridText, projectGuid, clearedShown;
    bool buttonShown = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            buttonShown = i->b_project->isVisible();
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P03"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            // Chosen, taken off with Delete, chosen again.
            QTest::mouseClick(i->b_project, Qt::LeftButton);
            i->e_project->setFocus();
            QTest::keyClick(i->e_project, Qt::Key_Delete);
            clearedShown = i->e_project->text();
            QTest::mouseClick(i->b_project, Qt::LeftButton);
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, QStringLiteral("3000"));
            QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        if (!w->items().isEmpty()) {
            // Column 1 holds the text with the project appended after a blank, as CashItemGridText
            // builds it. The name is short enough to stay within its 59 characters.
            gridText = w->tetSGrid->item(0, 1)->text();
            projectGuid = w->items().first().projectGuid;
        }
        leaveDroppingItems(w);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(clearedShown.isEmpty());
    EXPECT_EQ(projectGuid, QStringLiteral("P-7101")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(gridText.endsWith(QStringLiteral(" Flotta 2027"))) << gridText.toStdString();
}

// A name typed but not chosen is no partner yet, so leaving the field has to open the chooser with
// what was typed. Leaving it towards the exit button must not, as the cashier wants to go and not
// to pick a partner.
TEST_F(CashVoucherTest, LeavingAPartnerTypedButNotChosenOpensTheChooser)
{
    // No chooser while typing: only leaving the field asks.
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 0 WHERE code = 'auto_cussearch_char'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const inv::TVoucherPartnerChooser saved = inv::VoucherPartnerChooser();
    QStringList asked;
    const int fleet = dunakanyarId().toInt();
    inv::VoucherPartnerChooser() = [&](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        asked << edit->text();
        id = fleet;
        DisplayCustomer(fleet, 0, edit, memo);
        return true;
    };
    QString shown;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        qiro::test::showAndActivate(w);
        w->ComboEdit3->setFocus();
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("Duna"));
        QTest::keyClick(w->ComboEdit3, Qt::Key_Tab);
        // The chooser may come only after the Tab key has been handled, so the test waits for it
        // and does not read the field at once.
        QIRO_WAIT_TRUE(!asked.isEmpty(), 5000);
        shown = w->ComboEdit3->text();
        // Typed over and left towards the exit: no chooser.
        w->ComboEdit3->setFocus();
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("x"));
        w->b_kilep->setFocus();
        // Pending events are worked off, so that a chooser opened with a delay would still be
        // recorded in asked; the final comparison allows only the one entry "Duna".
        QCoreApplication::processEvents();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 0));
    inv::VoucherPartnerChooser() = saved;
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Duna")});
    EXPECT_TRUE(shown.contains(QStringLiteral("Dunakanyar"))) << shown.toStdString();
}

// Three cases separate the two conditions. Today's invoice is refused at desk 1, the older one
// passes there, and today's passes at desk 2, the cash register desk, where its amount is locked.
// Neither the day nor the desk alone leads to the refusal.
TEST_F(CashVoucherTest, ARomanianInvoiceOfTodayIsPaidInFullOnlyAtACashRegisterDesk)
{
    serverSql(QStringLiteral("UPDATE system_params SET str_value = 'RO' WHERE code = 'locality_version'"));
    // Two open invoices of Tóth Gábor: one issued today, one three days ago.
    serverSql(QStringLiteral("INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, in_out, currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES "
                             "(77301, 1, 'SZ', 7101, 'PSZ-2026/077301', trunc(sysdate), trunc(sysdate), '2', 1, 15000, "
                             "15000, 1, 1, 1), (77302, 1, 'SZ', 7101, 'PSZ-2026/077302', trunc(sysdate) - 3, "
                             "trunc(sysdate) - 3, '2', 1, 7000, 7000, 1, 1, 1)"));
    // The cash-register desk finds its register program.
    QTemporaryDir folder;
    // The folder is deleted when this object goes out of scope, so it is kept in the test itself
    // and lives until the last case has run.
    ASSERT_TRUE(folder.isValid());
    QFile program(folder.filePath(QStringLiteral("datprint.exe")));
    // An empty file is enough, since the desk only needs to find a program of this name in its
    // folder; it is closed at once and never filled.
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    serverSql(QStringLiteral("UPDATE ptar_rogz SET cassa_dir = '%1' WHERE ptar_id = 2").arg(folder.path()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString refusal = GetLangText(1005752, QStringLiteral("A számla teljes összege a kiállítás napján csak "
                                                                "pénztárgépes pénztárban fizethető ki!"));
    const struct
    {
        int desk;
        int invoice;
        bool refused, amountLocked;
    } cases[] = {{1, 77301, true, false}, {1, 77302, false, false}, {2, 77301, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("desk %1, invoice %2").arg(c.desk).arg(c.invoice).toStdString());
        const qsizetype before = dialogs.messages().size();
        bool locked = false, stillOpen = false;
        int rows = 0;
        OnModal<TpenztrForm> window([&](TpenztrForm *w) {
            OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
                i->jogcim_choi->setFocus();
                QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
                QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
                const int index = i->szamlasz->findData(c.invoice);
                ASSERT_GE(index, 0);
                i->szamlasz->setCurrentIndex(index);
                locked = i->meOsszeg->isReadOnly();
                QTest::mouseClick(i->b_felir, Qt::LeftButton);
                // An accepted item closes its window by itself, a refused one stays and has to be
                // cancelled before the voucher window can go on. The flag is kept, as it is one of
                // the expected results.
                stillOpen = i->isVisible();
                if (stillOpen)
                    QTest::mouseClick(i->b_megsem, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
            rows = w->tetSGrid->rowCount();
            leaveDroppingItems(w);
        });
        TCashVoucherArgs args = NewDocument(QStringLiteral("J"), 7101);
        args.cashDeskId = c.desk;
        if (c.desk == 2)
            args.cashRegister = QStringLiteral("y");
        ShowCashVoucher(nullptr, args);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().mid(before).contains(refusal), c.refused);
        EXPECT_EQ(stillOpen, c.refused) << "a refused item stays for correcting";
        // The grid counts the empty row too: 1 means that no item was taken, 2 means one item and
        // the row for the next.
        EXPECT_EQ(rows, c.refused ? 1 : 2);
        EXPECT_EQ(locked, c.amountLocked);
    }
}

// One click on the new-item button does two things: it takes the focus from the unfinished partner
// and asks for an item. Each of them would open the chooser, so the test wants one question in all
// and the item window after it.
TEST_F(CashVoucherTest, ANewItemAsksOnceForAPartnerTypedButNotChosen)
{
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 0 WHERE code = 'auto_cussearch_char'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const inv::TVoucherPartnerChooser saved = inv::VoucherPartnerChooser();
    QStringList asked;
    const int fleet = dunakanyarId().toInt();
    inv::VoucherPartnerChooser() = [&](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        asked << edit->text();
        id = fleet;
        DisplayCustomer(fleet, 0, edit, memo);
        return true;
    };
    bool itemOpened = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        qiro::test::showAndActivate(w);
        w->ComboEdit3->setFocus();
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("Duna"));
        // The click leaves the field and asks for a new item: one chooser for both.
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            itemOpened = true;
            QTest::mouseClick(i->b_megsem, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 0));
    inv::VoucherPartnerChooser() = saved;
    ASSERT_TRUE(window.answered());
    // The whole list is compared, so a second question fails the test whatever text it carried.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Duna")});
    EXPECT_TRUE(itemOpened);
}

// "Nyitó" opens the opening invoices on the item's partner, with no order number.
TEST_F(CashVoucherTest, TheOpeningButtonOpensTheOpeningInvoicesOfTheItemsPartner)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariantList handed;
    // The opener is replaced by one that only notes its arguments. It holds a reference to a local
    // variable, so the real opener must be back before the test ends; the guard declared after it
    // sees to that, also when an ASSERT returns early.
    TModuleOpeners::Register(QStringLiteral("ShowOpeningInvoices"), [&handed](QWidget *, const QVariantList &args) {
        handed = args;
        return true;
    });
    // The invoicing module's own opener again afterwards, as the program registers it.
    const auto restore = qScopeGuard([] { RegisterOpeningInvoicesOpener(); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            // A hidden button is not clicked. handed then stays empty, and the size check after
            // the window reports the failure.
            if (i->b_nyito->isVisible())
                QTest::mouseClick(i->b_nyito, Qt::LeftButton);
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered());
    // The opener takes its arguments by position: the order number first, empty here, then the
    // partner, and the amount in the fifth place. The amount is 0 because none was typed into the
    // item.
    ASSERT_EQ(handed.size(), 5) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(handed.value(0).toString(), QString());
    EXPECT_EQ(handed.value(1).toInt(), 7101);
    EXPECT_EQ(handed.value(2).toInt(), 0);
    EXPECT_EQ(handed.value(4).toDouble(), 0.0);
}

// An invoice of another currency than the item's shows its own currency and what it comes
// to in it; the written item keeps both. An invoice of the item's currency shows neither,
// and the row opened again shows what it keeps.
TEST_F(CashVoucherTest, AnInvoiceOfAnotherCurrencyShowsItsCurrencyAndValueWhichTheItemKeeps)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The invoice is in currency 2 with 125.5 to pay at a rate of 400, against a document in
    // currency 1. The fraction makes a mix-up with the converted amount, or a rounding to whole
    // units, easy to see.
    serverSql(QStringLiteral(
        "INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, "
        "currency_id, inv_value, to_pay, paytype_id, site_id, rate) VALUES (71091, 1, 'SZ', 7101, 'PSZ-2026/000791', "
        "'2026-12-02 00:00:00', '2026-12-02 00:00:00', '2', 2, 125.5, 125.5, 1, 1, 400)"));
    struct Shown
    {
        bool visible = false;
        QString iso;
        double value = 0;
    };
    Shown home, other, reopened;
    // Reads the currency fields in the same way at three moments: for an invoice of the item's
    // currency, for one of another currency, and for the item opened again.
    const auto read = [](TpenzttetForm *i) {
        return Shown{i->e_inv_iso->isVisibleTo(i), i->e_inv_iso->text(), i->ne_inv_value->Value()};
    };
    OnModal<Tfmrvisszaj> changeDialog([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->chk_print->setChecked(false);
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            ASSERT_GE(i->szamlasz->findData(71001), 0);
            ASSERT_GE(i->szamlasz->findData(71091), 0);
            // The home invoice is chosen first and the foreign one second in the same window. The
            // fields must therefore appear when the choice changes, and not merely be set when the
            // window opens.
            i->szamlasz->setCurrentIndex(i->szamlasz->findData(71001));
            home = read(i);
            i->szamlasz->setCurrentIndex(i->szamlasz->findData(71091));
            other = read(i);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        OnModal<TpenzttetForm> change([&](TpenzttetForm *i) {
            reopened = read(i);
            // The reopened item is written back and not cancelled, so the server's row also proves
            // that a change without edits keeps the invoice's currency and value.
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        w->tetSGrid->setCurrentCell(0, 1);
        w->tetSGrid->setFocus();
        QTest::keyClick(w->tetSGrid, Qt::Key_Return);
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(home.visible) << "an invoice of the item's own currency";
    EXPECT_TRUE(home.iso.isEmpty());
    EXPECT_TRUE(other.visible);
    EXPECT_EQ(other.iso, QStringLiteral("EUR"));
    EXPECT_EQ(other.value, 125.5);
    EXPECT_TRUE(reopened.visible);
    EXPECT_EQ(reopened.iso, QStringLiteral("EUR"));
    EXPECT_EQ(reopened.value, 125.5);
    EXPECT_EQ(serverValue(QStringLiteral("select ref_document_curr_iso_code || ':' || ref_document_amount from "
                                         "cash_doc_cache_item where ref_document_number = 'PSZ-2026/000791'")),
              QStringLiteral("EUR:125.5"))
        << dialogs.messages().join(u'|').toStdString();
}

// The invoice list of an item: Insert enters an opening invoice for the partner with the
// amount typed, Delete takes the invoice off, and leaving it names the item by the
// invoice's variable symbol or number as the installation says.
TEST_F(CashVoucherTest, TheInvoiceListTakesInsertAndDeleteAndNamesTheItemOnLeaving)
{
    serverSql(QStringLiteral("update invoice set variable_symbol = 'VS-7001' where inv_id = 71001"));
    // Both parameters are created empty before the login; each case then sets them by UPDATE,
    // which needs the rows to exist.
    serverSql(QStringLiteral(
        "insert into system_params (param_id, ref_id, code, params_type, flag, description) values "
        "(99481, 100, 'use_variable_symbol', 'F', null, 'teszt'), "
        "(99482, 100, 'cashier_memo_default_invoicenumber', 'F', null, 'teszt')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariantList handed;
    TModuleOpeners::Register(QStringLiteral("ShowOpeningInvoices"), [&handed](QWidget *, const QVariantList &args) {
        handed = args;
        return true;
    });
    const auto restore = qScopeGuard([] { RegisterOpeningInvoicesOpener(); });
    // Without a flag the item keeps the title's name, marked by a null text. The first flag alone
    // gives the variable symbol, and with both set the invoice number wins. The flags are given as
    // SQL literals, quotes included, so that null can be written as well.
    const struct
    {
        const char *variableSymbol, *invoiceNumber, *itemText;
    } cases[] = {{"null", "null", nullptr},
                 {"'y'", "null", "VS-7001"},
                 {"'y'", "'y'", "PSZ-2026/000701"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.variableSymbol) + " " + c.invoiceNumber);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'use_variable_symbol'")
                      .arg(QLatin1String(c.variableSymbol)));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'cashier_memo_default_invoicenumber'")
                      .arg(QLatin1String(c.invoiceNumber)));
        // The flags change after the login, so the call with true at the end fetches them anew; a
        // value kept from the case before would give the wrong name.
        dm->GetSysParamFlag(QStringLiteral("use_variable_symbol"), 0, 0, true);
        dm->GetSysParamFlag(QStringLiteral("cashier_memo_default_invoicenumber"), 0, 0, true);
        handed.clear();
        int afterDelete = -1;
        QString itemText, titleName;
        OnModal<TpenztrForm> window([&](TpenztrForm *w) {
            OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
                // Leaving the invoice list is a focus change: the item's window is the active one.
                ASSERT_TRUE(qiro::test::showAndActivate(i));
                i->jogcim_choi->setFocus();
                QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
                QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
                i->meOsszeg->setFocus();
                i->meOsszeg->selectAll();
                QTest::keyClicks(i->meOsszeg, QStringLiteral("1500"));
                QTest::keyClick(i->meOsszeg, Qt::Key_Return);
                i->szamlasz->setFocus();
                // Insert is pressed after 1500 has been typed, because that amount has to arrive
                // as the fifth argument of the opener.
                QTest::keyClick(i->szamlasz, Qt::Key_Insert);
                i->szamlasz->setCurrentIndex(i->szamlasz->findData(71001));
                QTest::keyClick(i->szamlasz, Qt::Key_Delete);
                // After Delete the list must stand on an entry without an invoice; a missing value
                // also becomes 0 through toInt().
                afterDelete = i->szamlasz->currentData().toInt();
                i->szamlasz->setCurrentIndex(i->szamlasz->findData(71001));
                i->szamlasz->setFocus();
                // The item text is filled when the list loses the focus, so the list must really
                // have it first. Both waits allow for a window that becomes active a little later.
                QIRO_WAIT_TRUE(i->szamlasz->hasFocus(), 5000);
                i->eMegjegyzes->setFocus(Qt::TabFocusReason);
                QIRO_WAIT_TRUE(i->eMegjegyzes->hasFocus(), 5000);
                itemText = i->eMegjegyzes->text();
                titleName = i->jogcim_szoveg->text();
                i->reject();
            });
            QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
            QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(handed.size(), 5) << "Insert in the list enters an opening invoice";
        EXPECT_EQ(handed.value(1).toInt(), 7101);
        EXPECT_EQ(handed.value(4).toDouble(), 1500.0);
        EXPECT_EQ(afterDelete, 0);
        // Without either flag the item keeps the title's name.
        EXPECT_EQ(itemText, c.itemText ? QString::fromUtf8(c.itemText) : titleName);
        EXPECT_FALSE(titleName.isEmpty());
    }
}

// Enter moves the cashier from field to field of an item, Shift+Enter back.
TEST_F(CashVoucherTest, EnterMovesThroughTheItemsFieldsAndShiftEnterBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString afterText, back;
    bool afterIsField = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->eMegjegyzes->setFocus();
            QTest::keyClicks(i->eMegjegyzes, QStringLiteral("Befizetes"));
            QTest::keyClick(i->eMegjegyzes, Qt::Key_Return);
            // focusWidget() gives the field the window itself has chosen, even when the window is
            // not the active one on the screen, so the check does not depend on the desktop.
            QWidget *next = i->focusWidget();
            afterText = next ? next->objectName() : QString();
            // qobject_cast returns null for a null pointer too, so no separate test is needed when
            // nothing has the focus. Only a field counts: Enter must not end on a button, which a
            // further Enter would press.
            afterIsField = qobject_cast<QLineEdit *>(next) || qobject_cast<QComboBox *>(next) ||
                           qobject_cast<QCheckBox *>(next);
            if (next)
                QTest::keyClick(next, Qt::Key_Return, Qt::ShiftModifier);
            back = i->focusWidget() ? i->focusWidget()->objectName() : QString();
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(afterText.isEmpty());
    EXPECT_NE(afterText, QStringLiteral("eMegjegyzes")) << "Enter left the item text";
    EXPECT_TRUE(afterIsField) << afterText.toStdString();
    EXPECT_EQ(back, QStringLiteral("eMegjegyzes")) << "Shift+Enter came back";
}

// A cash item offers its brand where the main window offers a brand choice.
TEST_F(CashVoucherTest, TheItemsBrandShowsWhereTheMainWindowOffersABrand)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_brand);
    QList<bool> shown;
    // The brand field of the main window is set before each voucher is opened, since the item
    // takes its own visibility from there. The result list keeps the order of the loop, offered
    // first.
    for (const bool offered : {true, false}) {
        main->e_brand->setVisible(offered);
        OnModal<TpenztrForm> window([&](TpenztrForm *w) {
            OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
                shown << i->dbc_brand->isVisibleTo(i);
                i->reject();
            });
            QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
            QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    EXPECT_EQ(shown, (QList<bool>{true, false}));
}

// A desk that keeps its documents' date still takes the date of a manual document, which
// was written elsewhere: its number opens the date, and taking the number off closes it.
TEST_F(CashVoucherTest, AManualDocumentsNumberOpensTheDateOfADeskThatKeepsItsDate)
{
    serverSql(QStringLiteral("update system_params set flag = null where code = 'penzt_datum'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A date can be closed in two ways, by being disabled or by being read-only, so it counts as
    // open only if neither applies.
    const auto editable = [](TpenztrForm *w) { return w->hataredt->isEnabled() && !w->hataredt->isReadOnly(); };
    QList<bool> states;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        states << editable(w);
        ASSERT_TRUE(w->chk_manual->isVisibleTo(w));
        w->chk_manual->setFocus();
        // The space key ticks the box as a user would, so whatever the window does on a tick
        // happens as well; setting the state from code could pass some of that by.
        QTest::keyClick(w->chk_manual, Qt::Key_Space);
        w->bszam->setFocus();
        QTest::keyClicks(w->bszam, QStringLiteral("K-17"));
        states << editable(w);
        w->chk_manual->setFocus();
        QTest::keyClick(w->chk_manual, Qt::Key_Space);
        // Two results are noted here: the date is closed again, and the number has been emptied.
        // Together with the earlier two this gives closed, open, closed, emptied.
        states << editable(w) << w->bszam->text().isEmpty();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(states, (QList<bool>{false, true, false, true}));
}

// F1 opens the help of the document's kind, a new one's and a written one's alike.
TEST_F(CashVoucherTest, TheHelpIsTheTopicOfThePaymentOrTheReceipt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList topics;
    // The order of the kinds sets the order of the topics: payment, receipt, and then the written
    // document, which is a receipt and must have the same topic as a new one.
    for (const QString &kind : {QStringLiteral("T"), QStringLiteral("J")}) {
        OnModal<TpenztrForm> window([&](TpenztrForm *w) {
            topics << w->Topic();
            QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        ShowCashVoucher(nullptr, NewDocument(kind, 7101));
        ASSERT_TRUE(window.answered());
    }
    OnModal<TpenztrForm> written([&](TpenztrForm *w) {
        topics << w->Topic();
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowCashVoucher"),
                         {QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}"), QStringLiteral("1")},
                         QStringLiteral("cash"));
    ASSERT_TRUE(written.answered());
    EXPECT_EQ(topics, (QStringList{QStringLiteral("html/ptar_kiad_rogz.html"), QStringLiteral("html/ptar_bev_rogz.html"),
                                   QStringLiteral("html/ptar_bev_rogz.html")}));
}

// Enter in the head moves to the next field and Shift+Enter back, as in the item window.
TEST_F(CashVoucherTest, EnterMovesThroughTheHeadsFieldsAndShiftEnterBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString after, back;
    // Starts as true, the wrong outcome. Enter in a dialog can press its default button, so the
    // test checks that the window is still there before it looks at the focus.
    bool closedByEnter = true;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        w->eMemo->setFocus();
        QTest::keyClicks(w->eMemo, QStringLiteral("Befizetes"));
        QTest::keyClick(w->eMemo, Qt::Key_Return);
        closedByEnter = !w->isVisible();
        QWidget *next = w->focusWidget();
        after = next ? next->objectName() : QString();
        if (next)
            QTest::keyClick(next, Qt::Key_Return, Qt::ShiftModifier);
        back = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // If Enter has closed the window, there is no button left to click; the failure is then
        // reported by the check after the window.
        if (w->isVisible())
            QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(closedByEnter);
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(after, QStringLiteral("eMemo")) << "Enter left the memo";
    EXPECT_EQ(back, QStringLiteral("eMemo")) << "Shift+Enter came back";
}

// A home-currency item shows no currency, currency amount or rate, labels included; a
// title picked in the chooser names the item over a text typed before; an item without
// partner sends the cashier to the partner field; the invoice list is asked for with the
// partner's tax number.
TEST_F(CashVoucherTest, AHomeItemHidesTheCurrencyAndAChosenTitleNamesTheItem)
{
    serverSql(QStringLiteral("update customer set cus_cessnum = '12345678-1-06' where cus_id = 7101"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList shownCurrencyParts;
    QString itemText, titleName, focusAfterNoPartner, taxNumberSent;
    bool chooserShown = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            ASSERT_TRUE(qiro::test::showAndActivate(i));
            // Collects the names of the parts that show, so a failure message lists the ones that
            // should be hidden. Field and label are looked up separately, as hiding one does not
            // hide the other.
            for (const char *name : {"deviza", "l_deviza", "dOsszeg", "l_dOsszeg", "ne_rate", "l_rate"})
                if (QWidget *part = i->findChild<QWidget *>(QLatin1String(name)); part && part->isVisibleTo(i))
                    shownCurrencyParts << QLatin1String(name);
            i->eMegjegyzes->setFocus();
            QTest::keyClicks(i->eMegjegyzes, QStringLiteral("Sajat szoveg"));
            // The invoice request that came with opening the item is dropped, so the tax number is
            // taken from a request made after the title was chosen.
            takeSent();
            OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                chooserShown = true;
                // The first OK may lead to a second list in the lower part of the chooser; if that
                // part appears, it needs its own OK before the chooser closes.
                QTest::mouseClick(j->b_ok, Qt::LeftButton);
                if (!j->pnl_lower->isHidden())
                    QTest::mouseClick(j->b_ok_lower, Qt::LeftButton);
            });
            QTest::mouseClick(i->b_jogcim, Qt::LeftButton);
            // "Sajat szoveg" was typed before the title was chosen. The title's name must replace
            // it, so the two texts are read at the same moment and compared later.
            itemText = i->eMegjegyzes->text();
            titleName = i->jogcim_szoveg->text();
            for (const Sent &s : takeSent())
                if (s.method == QLatin1String("cash_document.get_invoice_datas_for_cash_temp"))
                    taxNumberSent = s.params.at(0).toObject().value(QStringLiteral("cus_cessnum")).toString();
            // The partner taken off the item: "Felír" sends the cashier to it.
            i->ComboEdit3->setFocus();
            i->ComboEdit3->selectAll();
            QTest::keyClick(i->ComboEdit3, Qt::Key_Delete);
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, QStringLiteral("1000"));
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
            // The field the window gives the focus to (the chooser closed a moment ago may
            // still hold the activation).
            focusAfterNoPartner = i->focusWidget() ? i->focusWidget()->objectName() : QString();
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shownCurrencyParts.isEmpty()) << shownCurrencyParts.join(u',').toStdString();
    ASSERT_TRUE(chooserShown);
    ASSERT_FALSE(titleName.isEmpty());
    EXPECT_EQ(itemText, titleName);
    EXPECT_EQ(taxNumberSent, QStringLiteral("12345678-1-06"));
    EXPECT_EQ(focusAfterNoPartner, QStringLiteral("ComboEdit3")) << dialogs.messages().join(u'|').toStdString();
}

// A title code left for the partner field waits: neither its chooser nor the "title
// required" message comes up while the cashier turns to the partner.
TEST_F(CashVoucherTest, ATitleCodeLeftForThePartnerWaitsForIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool chooserShown = false;
    QStringList said;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            ASSERT_TRUE(qiro::test::showAndActivate(i));
            // Expected not to run; it closes the title chooser if it does come, so that the
            // failure is recorded and the test does not stand still.
            OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                chooserShown = true;
                j->reject();
            });
            i->jogcim_choi->setFocus();
            // No Enter follows the code, so it stays unconfirmed. Leaving the field is the only
            // thing that could check it.
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("ZZ9"));
            // Cleared just before the click, so what is read after it was caused by leaving the
            // title field for the partner.
            dialogs.clear();
            QTest::mouseClick(i->ComboEdit3, Qt::LeftButton);
            said = dialogs.messages();
            i->reject();
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(chooserShown);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
}

// An item of a partner's title (an invoice settled) offers neither an own order number nor
// a cost centre, also when it is opened again to be changed.
TEST_F(CashVoucherTest, APartnerTitlesItemKeepsOrderNumberAndCostCentreLockedWhenChanged)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<bool> lockedNew, lockedChanged;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            // Read before an invoice is chosen: the title alone must lock both fields. The invoice
            // chosen next is needed to write the item, so that it can be opened again.
            lockedNew << !i->ZE_orderno->isEnabled() << !i->dcb_koltsegh->isEnabled();
            const int index = i->szamlasz->findData(71001);
            ASSERT_GE(index, 0);
            i->szamlasz->setCurrentIndex(index);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        OnModal<TpenzttetForm> change([&](TpenzttetForm *i) {
            lockedChanged << !i->ZE_orderno->isEnabled() << !i->dcb_koltsegh->isEnabled();
            i->reject();
        });
        w->tetSGrid->setCurrentCell(0, 1);
        w->tetSGrid->setFocus();
        QTest::keyClick(w->tetSGrid, Qt::Key_Return);
        EXPECT_TRUE(change.answered());
        // The item is in the window and not written, so leaving will ask; the Yes has to be ready
        // before the click.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    ShowCashVoucher(nullptr, NewDocument(QStringLiteral("J"), 7101));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // An ASSERT, because the comparison for the reopened item means something only if the fields
    // were locked when the item was new.
    ASSERT_EQ(lockedNew, (QList<bool>{true, true})) << "the title is a partner's";
    EXPECT_EQ(lockedChanged, (QList<bool>{true, true}));
}
