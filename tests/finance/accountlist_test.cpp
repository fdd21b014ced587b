// The customer account list: the connector lines of a document settled by two rows, and
// the list from the account window against the reference server: the lines and the
// totals, the same totals with only the totals printed, and empty cells for the side a
// row does not touch.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/core/accountlistlines.h"
#include "finance/letters/accountlist.h"
#include "rpc/rpcdataset.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

// Checks the printed customer account list at two levels. The first test feeds rows straight to
// the connector, whose lines for one row depend on the rows before it, so its calls must run in
// order. The others drive the real account window: the fixture seeds the server, puts in a printer
// backend that keeps the printed text and logs in; a test then picks a partner and a side,
// searches, and reads back what the list button printed. Sums are compared as text, with
// non-breaking spaces turned into plain ones on both sides.
TEST(AccountListConnectorTest, ADocumentSettledByTwoRowsBranchesThroughTheFirstAndEndsAtTheSecond)
{
    TAccountListConnector c;
    QList<QLine> first, others;
    const int w = 16; // right end 14, middle 7
    // A document of 100000.4 with nothing left open: a line drops from the middle (7) to the
    // bottom of the row (21) to meet the rows that settle it.
    c.Row(0, 100000.4, 0, w, first, others);
    EXPECT_EQ(first, (QList<QLine>{QLine(1, 10, 14, 10), QLine(7, 10, 7, 21)}));
    EXPECT_EQ(others, first);
    // 60000 of 100000.4 is covered so far, so the vertical runs through the whole row, 0 to 21.
    // The branch depends on the column: first gets the right half (7 to 14), others the left half
    // (1 to 7).
    c.Row(1, 60000, 0, w, first, others);
    EXPECT_EQ(first, (QList<QLine>{QLine(7, 0, 7, 21), QLine(7, 10, 14, 10)}));
    EXPECT_EQ(others, (QList<QLine>{QLine(7, 0, 7, 21), QLine(1, 10, 7, 10)}));
    // 60000 + 40000 = 100000 is still 0.4 short of the document, yet the vertical must stop here
    // at 10. An exact comparison would let the line run on into the next row.
    c.Row(1, 40000, 0, w, first, others);
    EXPECT_EQ(first, (QList<QLine>{QLine(7, 0, 7, 10), QLine(7, 10, 14, 10)}));
    // An open document does not branch; the end of a block clears the state.
    c.Row(0, 25000, 25000, w, first, others);
    EXPECT_EQ(first, QList<QLine>{QLine(1, 10, 14, 10)});
    c.Row(3, 0, 0, w, first, others);
    EXPECT_EQ(first, QList<QLine>{QLine(1, 10, 14, 10)});
    EXPECT_EQ(c.settled, 0);
    EXPECT_EQ(c.running, 0);
}

namespace {

class AccountListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("list.pdf"));
        // Set is static and hands back the backend it replaces. It is kept because the new one is
        // a member and dies with the fixture.
        m_previous = TPrinterBackend::Set(&printers);
        const QDate today = qiro::ClockNow().date();
        // Days are counted from the program's clock, so the first invoice stays overdue (due 5
        // days ago) and the second not yet due (in 10 days) whenever the tests run.
        const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97431, 'Listapróba Zrt.', 'Győr', 'Baross út 9.')"));
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr) values "
                      "(97431, '{P-1}', 97431, 1, 1, 'SZ-P/1', 'I-P/1', '%1', '%2', 100000, 0, 100000, 0), "
                      "(97432, '{P-2}', 97431, 1, 3, 'BK-P/1', 'B-P/1', '%3', null, 0, 60000, 0, 60000), "
                      "(97433, '{P-3}', 97431, 1, 1, 'SZ-P/2', 'I-P/2', '%3', '%4', 25000, 0, 25000, 0)")
                      .arg(day(-20), day(-5), day(-10), day(10)));
        // The relation ties rows by guid, not by account_id. It assigns 60000 of the 100000
        // invoice to the payment, which leaves 40000 open.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{PR-1}', '{P-1}', "
                                 "'{P-2}', 60000, 60000, '%1', '%1')")
                      .arg(day(-10)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // Prints the window's current list and returns its text; lines answers the question whether
    // the rows are wanted or the totals alone. Both the answer and the chooser's handler must be
    // in place before the click, because the click does not return until those dialogs are done.
    // The window must have been searched first, so that its list button is enabled.
    QString print(TujfolyszForm &w, bool lines)
    {
        printers.texts.clear();
        dialogs.answerNext(lines ? mrYes : mrNo);
        OnModal<Tfrm_choose_printer> chooser([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w.listaBtn, Qt::LeftButton);
        // EXPECT, since googletest's ASSERT macros cannot be used in a function that returns a
        // value. If nothing was printed, value(0) below yields an empty text and the callers'
        // checks fail instead of crashing.
        EXPECT_TRUE(chooser.answered());
        return printers.texts.value(0).replace(QChar(0xa0), u' ');
    }

    // Declared before printers and so destroyed after it; QTemporaryDir then removes the folder
    // together with the printed file.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(AccountListTest, TheLinesAndTheTotalsAndOnlyTheTotalsWithTheSameSums)
{
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97431);
    w.RG_tipus->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.listaBtn->isEnabled());
    // The expected sums come from the rows the window has loaded, read by position without moving
    // the current record. The three seeded rows give 125000 debit, 60000 credit and a balance of
    // 65000.
    double debit = 0, credit = 0;
    for (int p = 0; p < w.q_tetelsor()->RecordCount(); ++p) {
        debit += w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("cus_debit_amount"))).toDouble();
        credit += w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("cus_credit_amount"))).toDouble();
    }
    // Guards against an empty result, where the checks below would compare zeros.
    ASSERT_GT(debit, 0);
    // Decimals follow the default currency, as its setting on the server may have none. The part
    // after the semicolon formats negative sums.
    const QString format = dm->DefaultCurrencyData().currency_decimal > 0 ? QStringLiteral(",##0.00;-,##0.00")
                                                                           : QStringLiteral(",##0;-,##0");
    // One string for the three sums, so they must stand side by side in this order: without
    // decimals "125 000 60 000 65 000".
    QString totals = FormatNumberText(format, debit) + u' ' + FormatNumberText(format, credit) + u' ' +
                           FormatNumberText(format, debit - credit);
    totals.replace(QChar(0xa0), u' ');
    const QString full = print(w, true);
    EXPECT_TRUE(full.contains(QStringLiteral("SZ-P/1"))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("SZ-P/2"))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("Listapróba Zrt."))) << full.toStdString();
    // Exactly one match: a missing sum and a total printed twice both fail.
    EXPECT_EQ(full.count(totals), 1) << totals.toStdString() << " in " << full.toStdString();
    // The supplier side is not printed for the customer kind.
    EXPECT_FALSE(full.contains(GetLangText(1005188, QStringLiteral("Szállító")) + u' '));
    // Same window, no new search: the answer to the question is the one thing that differs from
    // the first print.
    const QString only = print(w, false);
    EXPECT_FALSE(only.contains(QStringLiteral("SZ-P/1"))) << only.toStdString();
    EXPECT_EQ(only.count(totals), 1) << totals.toStdString() << " in " << only.toStdString();

    // A row prints nothing in an amount column it has no amount in: the payment's debit.
    EXPECT_TRUE(full.contains(QStringLiteral("BK-P/1 60 000"))) << full.toStdString();
}

TEST_F(AccountListTest, InTheDocumentCurrencyEachCurrencyHasItsPartnersAndTotalsAndBothSidesPrint)
{
    // Worth 120000 in the default currency but 300 in its own. The fixture's rows carry no
    // currency code, and the test expects them under the HUF total.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                             "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, "
                             "currency_iso_code) values (97434, '{P-E}', 97431, 1, 1, 'SZ-P/E', 'I-P/E', sysdate, "
                             "sysdate, 120000, 0, 300, 0, 'EUR')"));
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97431);
    w.RG_tipus->setCurrentIndex(0);
    w.cb_dev->setChecked(true);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.listaBtn->isEnabled());
    const QString text = print(w, true);
    const QString total = GetLangText(1005054, QStringLiteral("Összesen")) + QStringLiteral(": ");
    // indexOf gives -1 for a missing total, so both positions are asserted before the order checks
    // rely on them.
    const qsizetype eur = text.indexOf(total + QStringLiteral("EUR")), huf = text.indexOf(total + QStringLiteral("HUF"));
    ASSERT_GE(eur, 0) << text.toStdString();
    ASSERT_GE(huf, 0) << text.toStdString();
    // The euro invoice stands in the euro group, before its total; the forint ones after it.
    const qsizetype euroInvoice = text.indexOf(QStringLiteral("SZ-P/E")), forintInvoice = text.indexOf(QStringLiteral("SZ-P/1"));
    EXPECT_LT(euroInvoice, eur);
    // Together with the next check this fixes the order of the groups: euro total, forint invoice,
    // forint total.
    EXPECT_GT(forintInvoice, eur);
    EXPECT_LT(forintInvoice, huf);
    EXPECT_GE(text.count(QStringLiteral("Listapróba Zrt.")), 4) << "a partner head and total per currency";
    EXPECT_TRUE(text.contains(GetLangText(1005188, QStringLiteral("Szállító")))) << text.toStdString();
}

TEST_F(AccountListTest, AnInsurersListShowsTheClaimsAndTheInsurerDataWithoutThePartnersHead)
{
    // The insurer (a partner of the customer type coded 60) with a repair invoice paid on a
    // claim, and the same kind of invoice for the partner of the other cases.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                             "(97441, 'Biztosító Próba Zrt.', 'Pécs', 'Rákóczi út 1.')"));
    // The type is found by its code, so no id is assumed. Were there no type coded 60, no link
    // would be inserted and the check for the insurer's mark would fail.
    serverSql(QStringLiteral(
        "insert into custype_link (cus_id, custype_id, deleted) select 97441, custype_id, null "
        "from custype where custype_code = 60"));
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
        "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
        "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, "
        "registration_number, claim_number) values (97441, '{P-B}', 97441, 1, 1, 'SZ-P/B', "
        "'I-P/B', sysdate, sysdate, 80000, 0, 80000, 0, 'PRB-441', 'KAR-9/441'), "
        "(97442, '{P-C}', 97431, 1, 1, 'SZ-P/C', 'I-P/C', sysdate, sysdate, 5000, 0, 5000, 0, "
        "'PRB-442', 'KAR-9/442')"));
    // number must be in the printed text and otherNumber must not. For the insurer the claim
    // number takes the place of the invoice number; for the ordinary partner it is the other way
    // round.
    struct Case
    {
        int customer;
        int insurer;
        const char *number, *otherNumber;
        bool insurerData, partnerHead;
    };
    const Case cases[] = {{97441, 60, "KAR-9/441", "SZ-P/B", true, false},
                          {97431, 0, "SZ-P/C", "KAR-9/442", false, true}};
    // A new window for each partner, so no mark or filter carries over from the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        TujfolyszForm w(nullptr, TAccountWindowMode{});
        w.show();
        w.SetCustomer(c.customer);
        // The mark is there as soon as the partner is set, before any search.
        EXPECT_EQ(w.InsurerCustomerTypeCode(), c.insurer);
        w.RG_tipus->setCurrentIndex(1);
        QTest::mouseClick(w.keresBtn, Qt::LeftButton);
        ASSERT_TRUE(w.listaBtn->isEnabled());
        const QString text = print(w, true);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.number))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.otherNumber))) << text.toStdString();
        EXPECT_EQ(text.contains(GetLangText(1006090, QStringLiteral("Biztosítási adat"))), c.insurerData)
            << text.toStdString();
        // PRB-44 begins both registration numbers, PRB-441 and PRB-442, so one text serves both
        // cases.
        EXPECT_EQ(text.contains(QStringLiteral("PRB-44")), c.insurerData) << text.toStdString();
        EXPECT_EQ(text.contains(GetLangText(1001055, QStringLiteral("Partner")) + u' '), c.partnerHead)
            << text.toStdString();
    }

    // One partner group chosen marks the list when it is the insurers' group; two groups do not.
    const QString insurers =
        serverValue(QStringLiteral("select custype_id from custype where custype_code = 60"));
    // Null needs its own condition, because in SQL null <> 60 is not true and such a group would
    // be left out.
    const QString firms =
        serverValue(QStringLiteral("select custype_id from custype where custype_code is null or "
                                   "custype_code <> 60 order by custype_id limit 1"));
    for (const auto &[groups, mark] :
         {std::pair{insurers, 60}, std::pair{insurers + u',' + firms, 0}, std::pair{firms, 0}}) {
        SCOPED_TRACE(groups.toStdString());
        TujfolyszForm g(nullptr, TAccountWindowMode{});
        g.show();
        QTest::mouseClick(g.cb_partnercsop, Qt::LeftButton);
        ASSERT_TRUE(g.cb_partnercsop->isChecked());
        CheckComboSelectKeys(g.dbc_custype, groups, QStringLiteral(","), true);
        // Keys are separated by commas, so one comma means two groups. This makes sure the combo
        // really took the whole selection before the mark is judged.
        ASSERT_EQ(CheckComboSelectedKeys(g.dbc_custype).size(), groups.count(u',') + 1);
        QTest::mouseClick(g.keresBtn, Qt::LeftButton);
        EXPECT_EQ(g.InsurerCustomerTypeCode(), mark);
    }

    // Typing another partner drops the mark.
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(97441);
    ASSERT_EQ(w.InsurerCustomerTypeCode(), 60);
    w.e_partner->setFocus();
    // One key press is enough; no search is run before the mark is read again.
    QTest::keyClick(w.e_partner, Qt::Key_X);
    EXPECT_EQ(w.InsurerCustomerTypeCode(), 0);
}
