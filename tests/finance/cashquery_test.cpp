// The cash desk items query: the criteria documents it sends, the checks a reversal passes
// before it is asked for, and the window against the reference server as the cashier
// uses it (search, reversal with the memo, refusals by the balance and by the server,
// the resend that needs the support role).

#include "chooserfixture.h"

#include "shell/neighbourservices.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "finance/common/financemodule.h"
#include "finance/core/cashquerydocs.h"
#include "finance/desks/cashquery.h"
#include "invoicing/cash/cashvoucher.h"
#include "qtwait.h"

#include "controls/zgrid.h"
#include "shell/mainform.h"
#include "controls/zcomboedit.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "rpc/dataset.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace choosertest;

namespace {

// Starting point for the document tests: a whole month as the period, the working year and one
// direction word, with the remaining fields at their defaults. The dates are text, so they have to
// be written in the format given in shortDateFormat. Callers get a copy and change what their case
// needs.
TCashQueryCriteria cqBase()
{
    TCashQueryCriteria c;
    c.dateFrom = QStringLiteral("2031.05.01.");
    c.dateTo = QStringLiteral("2031.05.31.");
    c.shortDateFormat = QStringLiteral("yyyy.MM.dd.");
    c.workingYear = 2031;
    c.inStr = QStringLiteral("Bevét");
    return c;
}

// An empty string sent under a key still counts as present here. That separates a condition sent
// empty from one left out, which reading the value as text would blur.
bool cqHas(const QVariant &doc, const QString &key)
{
    return JsonReadVar(doc, key).isValid();
}

} // namespace

TEST(CashQueryDocsTest, TheHeadQuerySendsTheWorkingYearOnlyForANumberWithoutDates)
{
    // The year is expected when either number is filled and the period is empty. "PB-7" without
    // dates gives 2031, while "PB-7" with the May period gives 0, because the dates already bound
    // the search. Without a number and without dates there is no year either.
    const struct
    {
        const char *name;
        bool dates;
        const char *documentNumber, *invoiceNumber;
        int pyear;
    } cases[] = {
        {"number alone", false, "PB-7", "", 2031},
        {"invoice number alone", false, "", "SZ-1", 2031},
        {"number with dates", true, "PB-7", "", 0},
        {"no number, no dates", false, "", "", 0},
        {"dates only", true, "", "", 0},
    };
    for (const auto &tc : cases) {
        TCashQueryCriteria c = cqBase();
        // The comma keeps both clearings under the one condition. Split into two statements
        // without braces, dateTo would be cleared in all the cases, and the rows with dates would
        // run with half a period.
        if (!tc.dates)
            c.dateFrom.clear(), c.dateTo.clear();
        c.documentNumber = QString::fromUtf8(tc.documentNumber);
        c.invoiceNumber = QString::fromUtf8(tc.invoiceNumber);
        const QVariant doc = BuildCashHeadQuery(c);
        EXPECT_EQ(JsonReadInt(doc, QStringLiteral("pyear")), tc.pyear) << tc.name;
    }
}

TEST(CashQueryDocsTest, SitesCountWithoutADeskAndTheItemQueryLeavesTheHeadKeysOut)
{
    // One criteria object is carried through the whole test and changed step by step, so the order
    // matters: the desk 3 set midway is still there when the item query is built at the end.
    TCashQueryCriteria c = cqBase();
    c.siteCondition = QStringLiteral("site_id in(1,2)");
    // The ids are joined by commas without spaces, so 4 and 17 go out as the single text "4,17".
    c.pretenceIds = {4, 17};
    c.manualDocument = 1;
    QVariant head = BuildCashHeadQuery(c);
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("all_site")), QStringLiteral("site_id in(1,2)"));
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("pretence_ids")), QStringLiteral("4,17"));
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("manually_recorded_document")), QStringLiteral("N"));
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("in_str")), QStringLiteral("Bevét"));
    // With the site combo hidden the condition goes out empty, never absent.
    c.siteCondition.clear();
    head = BuildCashHeadQuery(c);
    EXPECT_TRUE(cqHas(head, QStringLiteral("all_site")));
    // A chosen desk says it all.
    c.cashDeskId = 3;
    head = BuildCashHeadQuery(c);
    EXPECT_FALSE(cqHas(head, QStringLiteral("all_site")));
    // The manual document choice has a value that means no restriction: 1 was sent as "N" above,
    // while 2 drops the key from the document.
    c.manualDocument = 2;
    EXPECT_FALSE(cqHas(BuildCashHeadQuery(c), QStringLiteral("manually_recorded_document")));

    c.deposit = true;
    // The criteria still carry the direction word "Bevét" from the base, so the missing in_str
    // comes from the item builder leaving it out and not from an empty field.
    const QVariant items = BuildCashItemQuery(c);
    for (const char *absent :
         {"in_str", "out_str", "stornostr", "stornozottstr", "pyear", "manually_recorded_document"})
        EXPECT_FALSE(cqHas(items, QLatin1String(absent))) << absent;
    EXPECT_EQ(JsonReadStr(items, QStringLiteral("deposit")), QStringLiteral("y"));
    EXPECT_EQ(JsonReadInt(items, QStringLiteral("cash_desk_id")), 3);
}

TEST(CashQueryDocsTest, AReversalIsRefusedInTheOrderOfItsChecks)
{
    // Rows break several rules at once, and the text id tells which check answered. The reversed
    // row is also an advance with an invoice and a repair order, yet gives 1005389, so the
    // reversal state is looked at first. The advance row gives 1005784 before the merged receipt
    // is considered. With merge on, invoice 5 and order 7 give 2001779; with it off, the same pair
    // gives 1003574. Id 0 lets the reversal through, and the last two refusals also close the
    // window.
    const struct
    {
        const char *name;
        const char *storno, *original;
        int dep, inv, wkf;
        bool merge;
        int textId;
        bool closes;
    } cases[] = {
        {"plain", "", "", 0, 0, 0, false, 0, false},
        {"reversed", "Stornózott", "", 1, 5, 7, true, 1005389, false},
        {"a reversal", "", "{G}", 0, 0, 0, false, 1005389, false},
        {"advance", "", "", 1, 5, 7, true, 1005784, false},
        {"merged receipt", "", "", 0, 5, 7, true, 2001779, true},
        {"invoice without merging", "", "", 0, 5, 0, false, 0, false},
        {"repair order", "", "", 0, 5, 7, false, 1003574, true},
    };
    for (const auto &tc : cases) {
        TCashStornoRow row;
        // The words hold accented letters stored as UTF-8. Read as Latin-1, "Stornózott" would
        // become a different text with two characters in place of the ó.
        row.storno = QString::fromUtf8(tc.storno);
        row.originalDocumentGuid = QString::fromUtf8(tc.original);
        row.dep = tc.dep;
        row.invId = tc.inv;
        row.wkfId = tc.wkf;
        const TCashStornoRefusal r = CheckCashStorno(row, tc.merge);
        EXPECT_EQ(r.textId, tc.textId) << tc.name;
        EXPECT_EQ(r.closesWindow, tc.closes) << tc.name;
    }
}

TEST(CashQueryDocsTest, TheBalanceLineComparesTheDesksCurrencyAmount)
{
    // A receipt brought money in, so reversing it takes the money out again and the desk must hold
    // enough. A payment, inOut 2 at the end of the test, gives money back and needs no such check.
    TCashStornoRow row;
    row.inOut = 1;
    row.currencyId = 1;
    row.amount = qiro::Decimal(10000);
    row.amountCurr = qiro::Decimal(10000);
    EXPECT_TRUE(CashStornoNeedsBalance(row));
    const QString line =
        CashStornoBalanceLine(row, 1, true, QStringLiteral("Főpénztár"), qiro::Decimal(9000));
    EXPECT_TRUE(line.contains(QStringLiteral("Főpénztár"))) << line.toStdString();
    // Thousands are parted by a no-break space, so an expectation written with a plain space would
    // not match. The desk's balance stands inside the line and the amount needed closes it.
    EXPECT_TRUE(line.contains(QStringLiteral("9\u00a0000"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("10\u00a0000"))) << line.toStdString();
    // A balance equal to the amount is enough: 10 000 held against 10 000 needed gives an empty
    // line, which means no refusal.
    EXPECT_TRUE(CashStornoBalanceLine(row, 1, true, QString(), qiro::Decimal(10000)).isEmpty());
    // A currency document is weighed by its currency amount, with its decimals.
    row.currencyId = 2;
    // The amount field still says 10 000, so a balance of 401 can pass only if the currency amount
    // of 400.5 is the one compared. With 400 it falls short by a half, and the line must show the
    // decimals, 400,50.
    row.amountCurr = qiro::Decimal::FromString(u"400.5");
    EXPECT_TRUE(CashStornoBalanceLine(row, 1, true, QString(), qiro::Decimal(401)).isEmpty());
    EXPECT_TRUE(CashStornoBalanceLine(row, 1, true, QString(), qiro::Decimal(400))
                    .endsWith(QStringLiteral("400,50")));
    row.inOut = 2;
    EXPECT_FALSE(CashStornoNeedsBalance(row));
}

namespace {

// The helpers write straight into the server's tables and read the outcome back from there, so a
// test can check what was stored as well as what the window shows and sends. Some desk numbers and
// document guids recur in different tests with different rows, and the record counts expected hold
// only if a test starts without the rows of another.
class CashQueryWindowTest : public ChooserSessionTest
{
protected:
    // A desk of the own site of this test with its opening amount, and one document of
    // today in it (one item of the same amount).
    void seedDesk(int desk, double opening)
    {
        // The desk number fills both places marked %1. The opening amount is written with six
        // significant digits, the default for a double in arg(), so 50000 and -1000 go in exactly,
        // while a number needing more digits would be rounded.
        serverSql(
            QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, opening_value) values "
                           "(%1, 'Tesztpénztár %1', 1, 1, %2)")
                .arg(desk)
                .arg(opening));
    }
    // Writes the head and one item of the same amount, in the currency 1 and for the customer 2.
    // The last parameter is pasted into the statement as the closed flag, so the caller must bring
    // the SQL quotes with it: "'y'" stores y, and an empty text stores null.
    void seedDocument(int desk, const QString &guid, const QString &number, int inOut, double amount,
                      const QString &extra = QString())
    {
        // The day comes from the program's own clock and not from the system directly, so the
        // document falls on the day the program takes as today.
        const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
        serverSql(
            QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                           "document_amount, document_amount_curr, create_user_id, cus_id, document_number, "
                           "document_date, closed_flag) values ('%1', %2, %3, 1, %4, %4, 11001, 2, '%5', "
                           "'%6 09:00:00', %7)")
                .arg(guid)
                .arg(desk)
                .arg(inOut)
                .arg(amount)
                .arg(number, today, extra.isEmpty() ? QStringLiteral("null") : extra));
        // The new item id is one above the highest in the table, so the table must already hold an
        // item; on an empty table max() gives null. The item's guid is the document's with "-i"
        // added, which keeps it distinct as long as the document guids are.
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                      "item_amount_curr_f, item_description, guid, item_kind, currency_id) values "
                      "((select max(item_id) + 1 from cash_doc_cache_item), '%1', 1, %2, %2, 'Teszt tétel', "
                      "'%1-i', '%3', 1)")
                      .arg(guid)
                      .arg(amount)
                      .arg(inOut == 1 ? QStringLiteral("J") : QStringLiteral("T")));
    }
    // Searches the desk's documents of today in the window.
    void search(TpnezForm &w, int desk)
    {
        // The desk has to be in the list by now, so the tests seed it before the window is built.
        // For a desk not found, findData gives -1 and the combo is left without a choice; the
        // search then runs without the desk and the error shows later as a wrong record count.
        w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(desk));
        // The tests read the records straight after this call, so the search has to be finished
        // when the click returns.
        QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    }
    // Counts the documents on the server that name this one as their original. It is 0 after a
    // refusal and 1 after one reversal, whatever the window displays.
    int reversals(const QString &guid)
    {
        return serverValue(
                   QStringLiteral("select count(*) from cash_doc_cache where original_document_guid = '%1'")
                       .arg(guid))
            .toInt();
    }
};

} // namespace

TEST_F(CashQueryWindowTest, APaymentIsReversedWithTheProposedNumberWhenTheMemoIsCancelled)
{
    seedDesk(30091, 50000);
    const QString guid = QStringLiteral("{30000091-0000-4000-8000-000000000001}");
    // A payment, so the balance of the desk plays no part and the reversal goes straight to the
    // question and the memo.
    seedDocument(30091, guid, QStringLiteral("PK-T/000001"), 2, 4200);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpnezForm w;
    w.show();
    search(w, 30091);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.pDBGrid->CellText(0, 0), QStringLiteral("PK-T/000001"));
    EXPECT_TRUE(w.stornobtn->isVisible() && w.stornobtn->isEnabled());
    // A finished search switches its own button off until a criterion changes. Other tests rely on
    // this to see that a change was noticed.
    EXPECT_FALSE(w.keresBitBtn->isEnabled());
    const QList<QJsonArray> heads =
        paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_document_list"));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.first().at(0).toObject().value(QStringLiteral("cash_desk_id")).toInt(), 30091);

    // The answer must be waiting before the button is clicked, because the question opens inside
    // the click and the test gets control back only when the whole reversal is over.
    dialogs.answerNext(mrYes);
    // Both flags start at the value that fails the test, so a memo that does not open cannot pass
    // for one that opened without the number field.
    bool asked = false, numberShown = true;
    OnModal<Tstr_megj_frm> memo([&](Tstr_megj_frm *m) {
        asked = true;
        numberShown = m->e_doc_number->isVisible();
        // The text is typed before cancelling so that there is something to lose: the request is
        // searched for this very word further down.
        QTest::keyClicks(m->smegj, QStringLiteral("Elgepeles"));
        QTest::mouseClick(m->b_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.stornobtn, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(numberShown); // not a manual document
    EXPECT_EQ(reversals(guid), 1);
    // The reversal is a document of its own: the number gets "-s" at the end and the amount
    // changes sign, 4200 becoming -4200.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select document_number || '|' || document_amount || '|' || create_user_id "
                                 "from cash_doc_cache where original_document_guid = '%1'")
                      .arg(guid)),
              QStringLiteral("PK-T/000001-s|-4200|11001"));
    // The link runs both ways. The new document names its original, and the original now carries
    // the guid of its reversal.
    EXPECT_FALSE(
        serverValue(
            QStringLiteral("select storno_guid from cash_doc_cache where document_guid = '%1'").arg(guid))
            .isEmpty());
    // The cancelled memo adds nothing after the storno word.
    const QList<QJsonArray> storno =
        paramsOf(takeSent(), QStringLiteral("cash_document.cash_document_storno"));
    ASSERT_EQ(storno.size(), 1);
    EXPECT_EQ(storno.first().at(0).toObject().value(QStringLiteral("pstorno_doc_number")).toString(),
              QStringLiteral("PK-T/000001-s"));
    EXPECT_FALSE(storno.first()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("pmemo"))
                     .toString()
                     .contains(QStringLiteral("Elgepeles")));
    // The search shows both now; the reversed one cannot be reversed again.
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 2);
    // The button follows the record under the cursor, so the original has to be found again in the
    // refreshed list before its state means anything.
    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("guid"), guid, {}));
    EXPECT_FALSE(w.stornobtn->isEnabled());
}

// "Biz.megtekint" opens the chosen document as it was written, a receipt and a payment, open
// or of a closed day: its kind, number, partner and amount, not an empty voucher of the desk.
TEST_F(CashQueryWindowTest, TheChosenDocumentOpensWithItsHeadAndAmount)
{
    seedDesk(30095, 50000);
    // The closed column holds the SQL literal with its quotes, as seedDocument needs it, and an
    // empty text means an open document. The two payments differ in this flag, so a closing must
    // not change how a document opens.
    const struct
    {
        const char *guid, *number, *closed;
        int inOut;
        int titleId;
        const char *title;
    } cases[] = {
        {"{30000095-0000-4000-8000-000000000001}", "PB-T/000095", "", 1, 1005015, "Bevételi pénztárbizonylat"},
        {"{30000095-0000-4000-8000-000000000002}", "PK-T/000095", "", 2, 1005014, "Kiadási pénztárbizonylat"},
        {"{30000095-0000-4000-8000-000000000003}", "PK-T/000096", "'Y'", 2, 1005014, "Kiadási pénztárbizonylat"},
    };
    for (const auto &c : cases)
        seedDocument(30095, QString::fromLatin1(c.guid), QString::fromLatin1(c.number), c.inOut, 12700,
                     QString::fromLatin1(c.closed));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpnezForm w;
    w.show();
    search(w, 30095);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // The view button acts on the current record, so the cursor has to be moved before the
        // click.
        ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("guid"), QString::fromLatin1(c.guid), {}));
        // The texts are copied out while the voucher is open, since the window belongs to the
        // click and cannot be relied on after it.
        QString title, number, partner, amount;
        OnModal<TpenztrForm> voucher([&](TpenztrForm *v) {
            title = v->l_title->text();
            number = v->bszam->text();
            partner = v->ComboEdit3->text();
            amount = v->meOsszeg->text();
            QTest::mouseClick(v->b_kilep, Qt::LeftButton);
            // If the exit button leaves the voucher open, it is rejected here. Otherwise the modal
            // loop would go on running and the click below would not return.
            if (v->isVisible())
                v->reject();
        });
        QTest::mouseClick(w.rbtetel, Qt::LeftButton);
        // Stops before the comparisons if no voucher came up, as the texts would then be empty.
        // The messages shown so far are printed because they may tell why it did not open.
        ASSERT_TRUE(voucher.answered()) << dialogs.messages().join(u'|').toStdString();
        // The expected title is looked up by the same text id, so the comparison follows the
        // language text in force and not a fixed wording.
        EXPECT_EQ(title, GetLangText(c.titleId, QString::fromUtf8(c.title)));
        EXPECT_EQ(number, QString::fromLatin1(c.number));
        EXPECT_FALSE(partner.isEmpty());
        // The grouping character may be a no-break or a plain space. Both are taken out so that 12
        // 700 compares as 12700.
        EXPECT_EQ(amount.remove(QChar(0xa0)).remove(u' '), QStringLiteral("12700"));
    }
}

TEST_F(CashQueryWindowTest, RefusalsByTheBalanceAndByTheServerReverseNothing)
{
    // 10 000 taken in at a desk that holds 8 500 (it opened at -1 000 and paid out 500).
    seedDesk(30092, -1000);
    const QString receipt = QStringLiteral("{30000092-0000-4000-8000-000000000001}");
    seedDocument(30092, receipt, QStringLiteral("PB-T/000001"), 1, 10000);
    // A payment a closing took in.
    const QString closed = QStringLiteral("{30000092-0000-4000-8000-000000000002}");
    seedDocument(30092, closed, QStringLiteral("PK-T/000002"), 2, 500, QStringLiteral("'y'"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpnezForm w;
    w.show();
    search(w, 30092);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 2);

    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("guid"), receipt, {}));
    dialogs.clear();
    QTest::mouseClick(w.stornobtn, Qt::LeftButton);
    // A single message means that the refusal came in place of the question: no answer was queued
    // and nothing was asked.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Tesztpénztár 30092")))
        << dialogs.messages().first().toStdString();
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("8\u00a0500")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(reversals(receipt), 0);
    // The balance is checked in the window, before the server is involved, so no reversal request
    // may have gone out.
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("cash_document.cash_document_storno")).isEmpty());

    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("guid"), closed, {}));
    dialogs.clear();
    // The window's own checks let the closed payment through. The question and the memo therefore
    // have to be answered first, and the refusal arrives after them.
    dialogs.answerNext(mrYes);
    OnModal<Tstr_megj_frm> memo([](Tstr_megj_frm *m) { QTest::mouseClick(m->b_ok, Qt::LeftButton); });
    QTest::mouseClick(w.stornobtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2); // the question, then the refusal
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Lezárt")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(reversals(closed), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CashQueryWindowTest, TheResendNeedsTheSupportRoleAndTheItemsOnlyLayoutKeepsItsButtonsHidden)
{
    seedDesk(30093, 0);
    seedDocument(30093, QStringLiteral("{30000093-0000-4000-8000-000000000001}"),
                 QStringLiteral("PB-T/000003"), 1, 800);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpnezForm w;
    w.show();
    search(w, 30093);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 1);
    takeSent();
    QStringList errors;
    // The handler collects the message in a local list by reference. It is put back right after
    // the click, with no assertion in between that could leave the test early and keep a handler
    // pointing at a list that is gone.
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&errors](const QString &message) { errors << message; });
    QTest::mouseClick(w.bt_ujrakuld, Qt::LeftButton);
    qiro::setProgramErrorHandler(previous);
    EXPECT_EQ(errors.size(), 1);
    // The name is looked for both in the method and in the parameters, so a resend packed as an
    // argument of a general call would be noticed too.
    for (const Sent &s : takeSent())
        EXPECT_FALSE(QJsonDocument(s.params).toJson().contains("SYNC_CASH") ||
                     s.method.contains(u"SYNC_CASH"))
            << s.method.toStdString();

    // In this layout the result goes to the item query and its grid, not to the head list used
    // above. The change of layout also has to switch the search button on again, since a disabled
    // button ignores the click that follows.
    w.RG_tetel->setCurrentIndex(2);
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    EXPECT_EQ(w.q_tet()->RecordCount(), 1);
    EXPECT_EQ(w.tetgrid->CellText(0, 1), QStringLiteral("Teszt tétel"));
    for (QPushButton *b : {w.PrintBtn, w.stornobtn, w.bt_ujrakuld, w.rbtetel})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(CashQueryWindowTest, AChosenCustomerNarrowsTheSearchUntilItsNameIsRetyped)
{
    seedDesk(30092, 0);
    seedDocument(30092, QStringLiteral("{30000092-0000-4000-8000-000000000001}"), QStringLiteral("PK-C/000001"), 1,
                 1500);
    // This has to run before the second document is seeded. The update touches all documents of
    // the desk, so at this point it moves just the first one to customer 1, and the second keeps
    // customer 2 from the seeding.
    serverSql(QStringLiteral("update cash_doc_cache set cus_id = 1 where ptar_id = 30092"));
    seedDocument(30092, QStringLiteral("{30000092-0000-4000-8000-000000000002}"), QStringLiteral("PK-C/000002"), 1,
                 2500);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    const auto previous = TNeighbourServices::CustomerChooserHook();
    int offered = -1;
    // Stands in for the customer chooser: it notes the id it was offered, writes the name through
    // the reference and returns 2 as the chosen customer.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int currentId, QString &text, int) {
        offered = currentId;
        text = QStringLiteral("Választott Partner");
        return 2;
    };
    // The guard puts the hook back even when an assertion leaves the test early. It is declared
    // before the window, so the window is destroyed first and the replacement stays valid
    // throughout its life.
    const auto restore = qScopeGuard([&] { TNeighbourServices::CustomerChooserHook() = previous; });
    TpnezForm w;
    w.show();
    QTest::mouseClick(w.b_customer, Qt::LeftButton);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(w.ComboEdit3->text(), QStringLiteral("Választott Partner"));
    takeSent();
    search(w, 30092);
    QList<QJsonArray> heads = paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_document_list"));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.first().at(0).toObject().value(QStringLiteral("customer_id")).toInt(), 2);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.pDBGrid->CellText(0, 0), QStringLiteral("PK-C/000002"));
    // Retyping the name leaves no customer chosen.
    w.ComboEdit3->setFocus();
    // One deleted character is enough. The name still looks much like the chosen one, but the id
    // behind it is dropped, so the next search sends 0 and finds the documents of both customers.
    QTest::keyClick(w.ComboEdit3, Qt::Key_Backspace);
    EXPECT_TRUE(w.keresBitBtn->isEnabled());
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    heads = paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_document_list"));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.first().at(0).toObject().value(QStringLiteral("customer_id")).toInt(), 0);
    EXPECT_EQ(w.q_tetelek()->RecordCount(), 2);
}

TEST_F(CashQueryWindowTest, TheBookingCodesOfTheItemLayoutsNarrowTheItemSearch)
{
    seedDesk(30093, 0);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpnezForm w;
    w.show();
    EXPECT_FALSE(w.cbjogcimek->isVisible());
    EXPECT_FALSE(w.spbjogcim->isVisible());
    w.RG_tetel->setCurrentIndex(2);
    ASSERT_TRUE(w.cbjogcimek->isVisible());
    // The combo may have no list source yet, so the pointer is checked before the rows are read.
    // The codes come from the first two rows of the list, which spares the test from depending on
    // particular ids.
    TDataSet *codes = w.cbjogcimek->ListSource() ? w.cbjogcimek->ListSource()->DataSet() : nullptr;
    ASSERT_NE(codes, nullptr);
    ASSERT_TRUE(codes->Active());
    ASSERT_GE(codes->RecordCount(), 2);
    codes->First();
    const QString first = codes->FieldByName(QStringLiteral("book_id"))->AsString();
    codes->Next();
    const QString second = codes->FieldByName(QStringLiteral("book_id"))->AsString();
    CheckComboSelectKeys(w.cbjogcimek, first + u',' + second, QStringLiteral(","), true);
    takeSent();
    search(w, 30093);
    // The layout with items calls a different server method than the head list, so the codes have
    // to be looked for in that request. They travel as one text parted by commas, in the order
    // they were selected here.
    const QList<QJsonArray> items =
        paramsOf(takeSent(), QStringLiteral("cash_document.get_cache_document_and_item_list"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().at(0).toObject().value(QStringLiteral("pretence_ids")).toString(),
              first + u',' + second);
    // Back to heads only: the codes are no criterion there.
    w.RG_tetel->setCurrentIndex(0);
    EXPECT_FALSE(w.cbjogcimek->isVisible());
    EXPECT_TRUE(w.Criteria().pretenceIds.isEmpty());
}

TEST_F(CashQueryWindowTest, TheSitesChosenListTheirDesksAndNarrowASearchWithoutADesk)
{
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values "
                             "(30096, 'Első telephely pénztára', 1, 1), (30097, 'Második telephely pénztára', 1, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // isHidden() is asked because it tells whether the field itself was hidden; isVisible() would
    // also be false when just the main form is not on screen.
    ASSERT_TRUE(form->e_brand && !form->e_brand->isHidden());
    TpnezForm w;
    w.show();
    ASSERT_TRUE(w.dbc_site->isVisible());
    // The test does not fix the site it logs in to. On site 1 desk 30096 must be listed and 30097
    // must not, on site 2 the reverse: findData gives -1 for a missing desk, so comparing with the
    // site checks both presence and absence.
    const int site = dm->CurrentSiteId();
    EXPECT_EQ(w.SiteCondition(), QStringLiteral("site_id = %1").arg(site));
    EXPECT_EQ(w.penztComboBox->findData(30096) > 0, site == 1);
    EXPECT_EQ(w.penztComboBox->findData(30097) > 0, site == 2);
    w.chk_all->click();
    EXPECT_GT(w.penztComboBox->findData(30096), 0);
    EXPECT_GT(w.penztComboBox->findData(30097), 0);
    // With several sites the condition changes its form, from an equality with one id to a list of
    // ids.
    EXPECT_TRUE(w.SiteCondition().startsWith(QStringLiteral("site_id in(")));
    takeSent();
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    const QList<QJsonArray> heads = paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_document_list"));
    ASSERT_EQ(heads.size(), 1);
    // No desk was chosen, so the site condition has to go out, word for word as the window reports
    // it.
    EXPECT_EQ(heads.first().at(0).toObject().value(QStringLiteral("all_site")).toString(), w.SiteCondition());
}

TEST_F(CashQueryWindowTest, AChosenProjectIsShownByNameAndSentByItsCode)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    const auto previous = TNeighbourServices::SelectProjectSlot();
    // The replacement fills the code and the name through the references and returns true for a
    // choice made. The two texts differ, so a mix-up between the shown name and the sent code
    // would be seen.
    TNeighbourServices::SelectProjectSlot() = [](QWidget *, int, QString &guid, QString &name) {
        guid = QStringLiteral("{PRJ-30001}");
        name = QStringLiteral("Flotta projekt");
        return true;
    };
    const auto restore = qScopeGuard([&] { TNeighbourServices::SelectProjectSlot() = previous; });
    TpnezForm w;
    w.show();
    EXPECT_FALSE(w.b_prjsel->isVisible());
    w.RG_tetel->setCurrentIndex(1);
    ASSERT_TRUE(w.b_prjsel->isVisible());
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Flotta projekt"));
    EXPECT_EQ(w.Criteria().projectId, QStringLiteral("{PRJ-30001}"));
    QTest::mouseClick(w.ftorlBitBtn, Qt::LeftButton);
    EXPECT_TRUE(w.Criteria().projectId.isEmpty());
}

TEST_F(CashQueryWindowTest, TheCriteriaFieldsAnswerTheirKeysAndTheClearingEmptiesEveryCriterion)
{
    seedDesk(30098, 0);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    const auto previousProject = TNeighbourServices::SelectProjectSlot();
    TNeighbourServices::SelectProjectSlot() = [](QWidget *, int, QString &guid, QString &name) {
        guid = QStringLiteral("{PRJ-30098}");
        name = QStringLiteral("Bolti projekt");
        return true;
    };
    const auto previousCustomer = TNeighbourServices::CustomerChooserHook();
    int chooserCalls = 0;
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int, QString &text, int) {
        ++chooserCalls;
        text = QStringLiteral("Választott Partner");
        return 2;
    };
    // One guard restores both hooks. The customer hook counts in a local variable by reference, so
    // it must not stay installed after the test.
    const auto restore = qScopeGuard([&] {
        TNeighbourServices::SelectProjectSlot() = previousProject;
        TNeighbourServices::CustomerChooserHook() = previousCustomer;
    });
    TpnezForm w;
    // The steps below depend on keyboard focus, and Qt reports a focus widget only while one of
    // the program's windows is active. Showing the window alone would not be enough.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    takeSent();

    // Enter steps through the fields instead of searching; Shift+Enter steps back.
    w.sorsz->setFocus();
    QTest::keyClick(w.sorsz, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.szszEdit);
    QTest::keyClick(w.szszEdit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.sorsz);
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_document_list")).isEmpty());
    EXPECT_TRUE(w.keresBitBtn->isEnabled());

    // The period dialog is titled by the start date and proposes the current month.
    const QDate today = qiro::ClockToday();
    QString intervalTitle;
    TDateTime proposedFrom = 0, proposedTo = 0;
    {
        // The inner block ends the life of this watcher as soon as the period dialog has been
        // dealt with. The proposed dates are read before OK, while the dialog still holds them.
        OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
            intervalTitle = d->windowTitle();
            proposedFrom = d->medFrom->Date();
            proposedTo = d->medTo->Date();
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("b_interval")), Qt::LeftButton);
    }
    EXPECT_EQ(intervalTitle, QStringLiteral("Dátumtól"));
    EXPECT_EQ(proposedFrom, qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    // The last day is taken from the length of the month, so a February gives the 1st to the 28th,
    // or to the 29th in a leap year.
    EXPECT_EQ(proposedTo, qiro::ToDateTime(QDate(today.year(), today.month(), today.daysInMonth())));
    EXPECT_EQ(w.Criteria().dateFrom.isEmpty(), false);

    // A name typed and left is looked up; leaving for "Kilép" is no look-up.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // The look-up is set off by the focus leaving the field, so the field must really have it
    // first. That is why the window was activated again after the dialog closed.
    w.ComboEdit3->setFocus();
    QTest::keyClicks(w.ComboEdit3, QStringLiteral("Valaki"));
    QTest::keyClick(w.ComboEdit3, Qt::Key_Tab);
    // The look-up need not be over when the Tab key returns, so the counter is waited for, up to
    // five seconds, instead of being read at once.
    QIRO_WAIT_EQ(chooserCalls, 1, 5000);
    EXPECT_EQ(w.Criteria().customerId, 2);
    EXPECT_EQ(w.ComboEdit3->text(), QStringLiteral("Választott Partner"));

    // The layout with items: booking codes and the project; a booking code chosen is a
    // new search; Delete in the project field takes the project off.
    w.RG_tetel->setCurrentIndex(1);
    // This search is run to get the button switched off. Without it, the enabled button after the
    // booking code is taken would prove nothing.
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    ASSERT_FALSE(w.keresBitBtn->isEnabled());
    TDataSet *codes = w.cbjogcimek->ListSource() ? w.cbjogcimek->ListSource()->DataSet() : nullptr;
    ASSERT_TRUE(codes && codes->Active() && codes->RecordCount() > 0);
    // Dropped down and taken with Enter: the row under the cursor is checked.
    w.cbjogcimek->setFocus();
    QTest::keyClick(w.cbjogcimek, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.cbjogcimek->ListVisible());
    QTest::keyClick(w.cbjogcimek, Qt::Key_Down);
    QTest::keyClick(w.cbjogcimek, Qt::Key_Return);
    EXPECT_TRUE(w.keresBitBtn->isEnabled());
    EXPECT_EQ(w.Criteria().pretenceIds.size(), 1);
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    ASSERT_EQ(w.Criteria().projectId, QStringLiteral("{PRJ-30098}"));
    // The same preparation again: the button goes off here, so that Delete in the project field
    // can be seen to switch it on.
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    w.e_project->setFocus();
    QTest::keyClick(w.e_project, Qt::Key_Delete);
    EXPECT_TRUE(w.e_project->text().isEmpty());
    EXPECT_TRUE(w.Criteria().projectId.isEmpty());
    EXPECT_TRUE(w.keresBitBtn->isEnabled());

    // Clearing the criteria takes the booking codes off too.
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    // Delete had already removed the project, so it was chosen once more. The booking code, the
    // project and the customer are now all set, and the clearing has something to take off in each
    // of them.
    QTest::mouseClick(w.ftorlBitBtn, Qt::LeftButton);
    const TCashQueryCriteria cleared = w.Criteria();
    EXPECT_TRUE(cleared.pretenceIds.isEmpty());
    EXPECT_TRUE(cleared.projectId.isEmpty());
    EXPECT_EQ(cleared.customerId, 0);
    EXPECT_EQ(cleared.cashDeskId, 0);

    // Retyped and left for "Kilép": no look-up (the marker runs after anything queued).
    w.ComboEdit3->setFocus();
    QTest::keyClicks(w.ComboEdit3, QStringLiteral("Masik"));
    bool settled = false;
    QTest::mouseClick(w.kilepbtn, Qt::LeftButton);
    // Queued calls to the window run in the order they were posted. Once this marker has run, a
    // look-up queued by the click before it would have run as well, so the unchanged counter is a
    // real result and not a matter of waiting too briefly.
    QMetaObject::invokeMethod(&w, [&] { settled = true; }, Qt::QueuedConnection);
    QIRO_WAIT_TRUE(settled, 5000);
    EXPECT_EQ(chooserCalls, 1);
}
