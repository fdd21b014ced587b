// The account letters: the date placeholders and the auditor's footer strings, and the
// letters from the account window against the reference server: the auditor's
// confirmation chosen in the notice's question with its texts filled, and a reminder
// that leaves out the settled items a balance notice lists.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/core/lettertexts.h"
#include "finance/letters/accountletters.h"
#include "invoicing/cashdesk/countdown.h"
#include "rpc/rpcdataset.h"
#include "textprinters.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace choosertest;

// The date filler replaces the whole pattern "yyyy.mm.dd." wherever it occurs and leaves a
// fragment such as "mm dd" alone. Month and day are written without leading zeros, so 5 March 2024
// becomes 2024.3.5. The string filler handles %s and %% and leaves other signs as they are.
TEST(LetterTextsTest, DatePlaceholdersAndFooterStringsAreFilledAndNothingElse)
{
    const QDate day(2024, 3, 5);
    const struct
    {
        const char *text, *filled;
    } dates[] = {
        {"yyyy.mm.dd.", "2024.3.5."},
        {"Kelt: yyyy.mm.dd., ismét yyyy.mm.dd.", "Kelt: 2024.3.5., ismét 2024.3.5."},
        {"mm dd", "mm dd"},
        {"", ""},
    };
    for (const auto &c : dates)
        EXPECT_EQ(FillLetterDate(QString::fromUtf8(c.text), day), QString::fromUtf8(c.filled)) << c.text;
    // Two-digit months and days are written in full.
    EXPECT_EQ(FillLetterDate(QStringLiteral("yyyy.mm.dd."), QDate(2025, 12, 31)), QStringLiteral("2025.12.31."));

    // The values are used up in order by each %s. A fourth %s finds none left and becomes empty,
    // which leaves the space before it at the end. %% gives one percent sign; %d and a lone % stay
    // as they are, and %d takes no value, so the %s after it still gets the first one.
    const QStringList values{QStringLiteral("Nagy Bt."), QStringLiteral("2024.03.05."), QStringLiteral("Telephely")};
    const struct
    {
        const char *text, *filled;
    } strings[] = {
        {"%s egyenlege %s napon (%s)", "Nagy Bt. egyenlege 2024.03.05. napon (Telephely)"},
        {"%s %s %s %s", "Nagy Bt. 2024.03.05. Telephely "},
        {"100%% %d %s", "100% %d Nagy Bt."},
        {"%", "%"},
    };
    for (const auto &c : strings)
        EXPECT_EQ(FillLetterStrings(QString::fromUtf8(c.text), values), QString::fromUtf8(c.filled)) << c.text;
}

namespace {

// A partner with an invoice settled in full by a payment and a second one still open.
class AccountLettersTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("letter.pdf"));
        // From here on printed letters are collected as text; TearDown puts the old backend back
        // before the fixture and its printer are destroyed.
        m_previous = TPrinterBackend::Set(&printers);
        const QDate today = qiro::ClockNow().date();
        // Offsets from the program's clock keep the first invoice past its deadline and the second
        // one before it, whatever the date of the run.
        const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97411, 'Levélpróba Kft.', 'Vác', 'Kossuth tér 3.')"));
        // SZ-L/1 of 80000 fell due 15 days ago, BK-L/1 is a payment of 80000, and SZ-L/2 of 25000
        // falls due in 10 days.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr) values "
                      "(97411, '{L-1}', 97411, 1, 1, 'SZ-L/1', 'I-L/1', '%1', '%2', 80000, 0, 80000, 0), "
                      "(97412, '{L-2}', 97411, 1, 3, 'BK-L/1', 'B-L/1', '%3', null, 0, 80000, 0, 80000), "
                      "(97413, '{L-3}', 97411, 1, 1, 'SZ-L/2', 'I-L/2', '%3', '%4', 25000, 0, 25000, 0)")
                      .arg(day(-30), day(-15), day(-10), day(10)));
        // The relation covers the whole 80000, so SZ-L/1 and the payment are both settled and
        // SZ-L/2 is the only open item. The tests below rest on this difference.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{LR-1}', '{L-1}', "
                                 "'{L-2}', 80000, 80000, '%1', '%1')")
                      .arg(day(-10)));
        // Both memo texts are overwritten with known ones, so the printed letter can be compared
        // word for word. The first holds a date pattern; the second takes three strings: the
        // partner, the date and the site.
        serverSql(QStringLiteral("update inv_memo set memo = 'Egyenlegünk yyyy.mm.dd. napon:' where inv_memo_id = 5"));
        serverSql(QStringLiteral("update inv_memo set memo = 'Igazoljuk, hogy %s egyenlege %s napon egyezik. %s' "
                                 "where inv_memo_id = 6"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // The letter's document numbers, in print order.
    static QStringList numbers(const qiro::report::TZBandReport &report)
    {
        // The seeded document numbers share the part "-L/", which tells them from the other texts
        // of the report.
        QStringList out;
        for (const qiro::report::TReportItem &i : report.Items())
            if (i.text.contains(QStringLiteral("-L/")))
                out << i.text;
        return out;
    }

    QTemporaryDir dir;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(AccountLettersTest, TheNoticesQuestionChoosesTheAuditorsConfirmationWithItsTextsFilled)
{
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97411);
    w.RG_tipus->setCurrentIndex(1); // customers
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.egyeztBtn->isEnabled());
    ASSERT_TRUE(w.felszBtn->isEnabled());
    // The letter's date is the end date of the window's filter, or today when that is empty. The
    // expected texts below are built from the same choice.
    const QDate end = qiro::ToOptionalQDate(w.datig->Date());
    const QDate reference = end.isValid() ? end : qiro::ClockNow().date();
    bool asked = false, formatShown = true;
    // The preselected answer is read before the click changes it. The second button then closes
    // the question with the new answer.
    OnModal<Tfrmkerd> question([&](Tfrmkerd *q) {
        asked = q->answer0->isChecked();
        formatShown = q->felsz_dbcb_default_format->isVisible();
        QTest::mouseClick(q->answer1, Qt::LeftButton);
        QTest::mouseClick(q->ZButton1, Qt::LeftButton);
    });
    // One click on the command runs the question and then the printer dialog before it returns, so
    // both answers must be ready beforehand.
    OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    QTest::mouseClick(w.egyeztBtn, Qt::LeftButton);
    ASSERT_TRUE(question.answered());
    ASSERT_TRUE(print.answered());
    EXPECT_TRUE(asked) << "the notice is preselected";
    EXPECT_TRUE(formatShown) << "a layout may be chosen instead";
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.at(0);
    // The letter takes the site's name field and falls back on site_name when that is empty; the
    // expected text has to do the same.
    const QString site = dm->OwnSiteData().name.isEmpty() ? dm->OwnSiteData().site_name : dm->OwnSiteData().name;
    for (const QString &part :
         {QStringLiteral("Levélpróba Kft."), FillLetterDate(QStringLiteral("Egyenlegünk yyyy.mm.dd. napon:"), reference),
          QStringLiteral("Igazoljuk, hogy Levélpróba Kft. egyenlege %1 napon egyezik. %2")
              .arg(qiro::ShortDateText(reference), site),
          QStringLiteral("SZ-L/2")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Tárgy"))) << "the confirmation has no subject";
}

TEST_F(AccountLettersTest, AReminderLeavesOutTheSettledItemsANoticeLists)
{
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97411);
    w.RG_tipus->setCurrentIndex(1);
    w.RG_kif->setCurrentIndex(1); // settled items too
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.q_tetelsor()->Active());
    // The first list is for kind "E", the notice, and the second for kind "F", the reminder. Both
    // letters are built from the same window settings, so a difference between the lists comes
    // from the kind alone.
    QStringList byKind[2];
    int k = 0;
    for (const char *kind : {"E", "F"}) {
        // Works on the letter directly, without a dialog or a printer. The order matters: the rows
        // are loaded first, the report is built from them, and its items are read after Prepare
        // has laid them out.
        TFrmfizfelszuj letter;
        letter.kind = QLatin1String(kind);
        letter.customerId = 97411;
        letter.referenceDate = qiro::ClockNow().date();
        letter.LoadRows(w.Params());
        letter.BuildReport();
        letter.report->Prepare();
        byKind[k++] = numbers(*letter.report);
    }
    EXPECT_TRUE(byKind[0].contains(QStringLiteral("SZ-L/1"))) << byKind[0].join(u',').toStdString();
    EXPECT_TRUE(byKind[0].contains(QStringLiteral("SZ-L/2")));
    // Compares the whole list, so neither the settled invoice nor the payment BK-L/1 may slip in,
    // and the open invoice must come exactly once.
    EXPECT_EQ(byKind[1], QStringList{QStringLiteral("SZ-L/2")});

    // From the window the reminder reads the open items again and prints with its subject.
    OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    // The window still lists settled items at this point. The command itself must switch the
    // choice back to open items, index 0, and read the rows again; otherwise SZ-L/1 would be
    // printed as a debt.
    QTest::mouseClick(w.felszBtn, Qt::LeftButton);
    ASSERT_TRUE(print.answered());
    EXPECT_EQ(w.RG_kif->currentIndex(), 0);
    ASSERT_EQ(printers.texts.size(), 1);
    EXPECT_TRUE(printers.texts.at(0).contains(GetLangText(1005856, QStringLiteral("Tárgy: Fizetési felszólítás"))))
        << printers.texts.at(0).toStdString();
    EXPECT_FALSE(printers.texts.at(0).contains(QStringLiteral("SZ-L/1")));
}

TEST_F(AccountLettersTest, TheNoticesQuestionPrintsTheRowsOnAChosenLayout)
{
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97411);
    w.RG_tipus->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.egyeztBtn->isEnabled());
    bool answerCleared = false;
    // Setting a layout takes the place of the letter kind: the question's answer index becomes
    // negative, meaning that none is chosen. It is read before the button closes the question.
    OnModal<Tfrmkerd> question([&](Tfrmkerd *q) {
        q->SetFormatId(7351);
        answerCleared = q->ItemIndex() < 0;
        QTest::mouseClick(q->ZButton1, Qt::LeftButton);
    });
    OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    QTest::mouseClick(w.egyeztBtn, Qt::LeftButton);
    ASSERT_TRUE(question.answered());
    ASSERT_TRUE(print.answered());
    EXPECT_TRUE(answerCleared) << "a layout clears the letter kind";
    // One question and one printer dialog must give one letter, not the chosen layout and the
    // usual notice together.
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.at(0);
    // The layout's name as the subject, the partner from the register, the open item.
    for (const char *part : {"Felszólító levél", "Levélpróba Kft.", "SZ-L/2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
    // The mark would show that the layout asks for a field the letter does not know.
    EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << text.toStdString();
}
