// The late-payment interest: a period's days and unrounded interest, and the list from
// the account window against the reference server: the periods of the bank's rates, the
// totals the same with and without the period lines, and the window's own settlement
// state kept after the list.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/core/lateinterest.h"
#include "finance/letters/lateinterest.h"
#include "rpc/rpcdataset.h"
#include "textprinters.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

using namespace choosertest;

// Days run from one date to the other with one end left out, and the yearly rate is divided by 365
// even in a leap year. From 28 February to 1 March 2024 is 2 days because of the 29th, and 36500
// at 10 percent earns 10 a day, so 20 in all. Equal dates, or a null start date, give 0 days and
// so no interest.
TEST(LateInterestTest, APeriodsDaysAndInterestAreKeptUnrounded)
{
    const struct
    {
        QDate from, to;
        double base, rate;
        int days;
        double interest;
    } cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31), 100000, 12, 30, 100000.0 / 100 * 12 / 365 * 30},
        {QDate(2024, 2, 28), QDate(2024, 3, 1), 36500, 10, 2, 20},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), 100000, 12, 0, 0},
        {QDate(), QDate(2024, 3, 1), 100000, 12, 0, 0},
    };
    for (const auto &c : cases) {
        const int days = LateInterestDays(c.from, c.to);
        EXPECT_EQ(days, c.days);
        EXPECT_DOUBLE_EQ(LateInterest(c.base, c.rate, days), c.interest);
    }
    // The 30 days' interest is not rounded before it is summed.
    EXPECT_NEAR(LateInterest(100000, 12, 30), 986.3013698, 1e-6);
    EXPECT_EQ(FormatNumberText(QStringLiteral(",0.00;-,0.00"), 3 * LateInterest(100000, 12, 30)),
              FormatNumberText(QStringLiteral(",0.00;-,0.00"), 2958.90));
}

namespace {

// A partner's invoice paid 30 days after its deadline, across a change of the bank's rate.
class LateInterestListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The file lies in the fixture's temporary folder, which is removed together with the
        // fixture.
        printers.file = dir.filePath(QStringLiteral("interest.pdf"));
        // Set hands back the backend it replaces. It is kept because TearDown has to put it back.
        m_previous = TPrinterBackend::Set(&printers);
        // Every date is counted from the program's clock, so the day counts below stay the same
        // whenever the test runs.
        const QDate today = qiro::ClockNow().date();
        deadline = today.addDays(-60);
        // The old rate's last day is deadline + 10 and the new one starts on deadline + 11. Paid
        // on deadline + 30, the invoice is late for 10 days at 12 percent and 20 days at 10
        // percent.
        change = deadline.addDays(11); // the new rate's first day
        paid = deadline.addDays(30);
        const auto day = [](const QDate &d) { return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        // Only the two rates inserted next may apply, otherwise the expected sums would not hold.
        // They meet without a gap or an overlap, and the second has no end date.
        serverSql(QStringLiteral("delete from bank_interest"));
        serverSql(QStringLiteral("insert into bank_interest (interest_id, date_from, date_to, interest) values "
                                 "(1, '%1', '%2', 12), (2, '%3', null, 10)")
                      .arg(day(deadline.addDays(-400)), day(change.addDays(-1)), day(change)));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97421, 'Kamatpróba Bt.', 'Eger', 'Dobó tér 1.')"));
        // The invoice is a debit of 100000 and the payment a credit of the same amount, dated on
        // the day of paying. The payment has no deadline of its own.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr) values "
                      "(97421, '{K-1}', 97421, 1, 1, 'SZ-K/1', 'I-K/1', '%1', '%2', 100000, 0, 100000, 0), "
                      "(97422, '{K-2}', 97421, 1, 3, 'BK-K/1', 'B-K/1', '%3', null, 0, 100000, 0, 100000)")
                      .arg(day(deadline.addDays(-8)), day(deadline), day(paid)));
        // The relation ties the two items together by their guids for the full 100000, which makes
        // the invoice a settled one.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{KR-1}', '{K-1}', "
                                 "'{K-2}', 100000, 100000, '%1', '%1')")
                      .arg(day(paid)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // The backend in use is a member of this fixture, so the former one must be back before the
    // fixture is destroyed.
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // Written with two decimals in the format the list is searched for, so rounding happens here,
    // after any summing.
    static QString money(double v) { return FormatNumberText(QStringLiteral(",0.00;-,0.00"), v); }

    // SetUp fills these; tests may build further rows relative to them.
    QDate deadline, change, paid;
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(LateInterestListTest, ThePeriodsOfTheRatesAreSummedAndTheWindowKeepsItsOwnState)
{
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(97421);
    w.RG_tipus->setCurrentIndex(1);
    // This is the state the window must still hold after each list; it shows up as "kif" in the
    // window's parameters.
    w.RG_kif->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.kamatBtn->isEnabled());
    // 100000 at 12 percent for 10 days is 328.767, and at 10 percent for 20 days 547.945. Their
    // sum prints as 876.71, while adding the rounded 328.77 and 547.95 would give 876.72, so the
    // total tells whether rounding came last.
    const double first = LateInterest(100000, 12, 10), second = LateInterest(100000, 10, 20);
    int preselected = -1;
    // Both rounds use the same window, so a state changed by the first list would show in the
    // second.
    for (const bool withPeriods : {true, false}) {
        // Each round looks at the first text, which must be its own.
        printers.texts.clear();
        // Both handlers are set up before the click on kamatBtn, because the dialogs they answer
        // open while that click is still being handled.
        OnModal<Tfrmkamat_kerd> question([&](Tfrmkamat_kerd *q) {
            preselected = q->ItemIndex();
            QTest::mouseClick(q->kerdgrp[0], Qt::LeftButton); // settled invoices only
            // The answer about the period lines has to be queued before OK is clicked, since the
            // question may follow at once.
            dialogs.answerNext(withPeriods ? mrYes : mrNo);
            QTest::mouseClick(q->b_ok, Qt::LeftButton);
        });
        OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w.kamatBtn, Qt::LeftButton);
        ASSERT_TRUE(question.answered());
        ASSERT_TRUE(print.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(printers.texts.size(), 1);
        const QString text = printers.texts.at(0);
        // The invoice: 30 days, the two periods' interest summed before rounding.
        EXPECT_TRUE(text.contains(QStringLiteral("SZ-K/1"))) << text.toStdString();
        // The days stand directly before the interest, so this matches the invoice's own line and
        // not just the sum somewhere in the text.
        EXPECT_TRUE(text.contains(QStringLiteral(" 30 ") + money(first + second))) << text.toStdString();
        EXPECT_EQ(text.count(money(first + second)), 2) << "invoice and partner: " << text.toStdString();
        // The partial sums appear only when the period lines were asked for; the total above is
        // expected either way.
        EXPECT_EQ(text.contains(money(first)), withPeriods) << text.toStdString();
        EXPECT_EQ(text.contains(money(second)), withPeriods) << text.toStdString();
        // The window's document still asks for settled items too.
        EXPECT_EQ(JsonReadInt(w.Params(), QStringLiteral("kif")), 1);
    }
    // The value is from the second opening: although the first list was run with another choice,
    // the question again starts from the window's state.
    EXPECT_EQ(preselected, 1);
}

TEST_F(LateInterestListTest, WithoutInterestRatesTheListSaysSoAndPrintsNothing)
{
    // SetUp's rates are removed, leaving a settled late invoice with nothing to compute its
    // interest from.
    serverSql(QStringLiteral("delete from bank_interest"));
    // The list is run without the account window, so the partner is given to it directly in the
    // parameters.
    TFrmkeskamatuj list;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("akt_cus"), 97421);
    list.params = doc;
    EXPECT_FALSE(list.BuildList(true));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(list.report, nullptr);
    // Run from its button, the list asks nothing about the periods it cannot compute.
    dialogs.clear();
    list.BtnlistaClick(nullptr);
    // A single record, and that a warning, shows that no yes or no question came before it.
    ASSERT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.records().at(0).DlgType, mtWarning) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(list.report, nullptr);
}

// An invoice years late counts its days in thousands, grouped as every number of the list.
TEST_F(LateInterestListTest, DaysOfALongLatenessAreGroupedLikeTheAmounts)
{
    const QDate today = qiro::ClockNow().date();
    const auto day = [](const QDate &d) { return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
    // An older rate before the fixture's first one, and an open invoice 1300 days late.
    serverSql(QStringLiteral("insert into bank_interest (interest_id, date_from, date_to, interest) values "
                             "(3, '%1', '%2', 8)")
                  .arg(day(today.addDays(-1500)), day(deadline.addDays(-401))));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                             "(97423, 'Régi Adós Kft.', 'Eger', 'Dobó tér 3.')"));
    // Neither a payment nor a relation is added, so the invoice stays open and its days run until
    // today.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, filing_number, document_date, "
                             "payment_deadline_date, cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, "
                             "cus_credit_amount_curr) values (97423, '{K-3}', 97423, 1, 1, 'SZ-K/3', 'I-K/3', '%1', "
                             "'%2', 50000, 0, 50000, 0)")
                  .arg(day(today.addDays(-1310)), day(today.addDays(-1300))));
    TFrmkeskamatuj list;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("akt_cus"), 97423);
    list.params = doc;
    // Set directly, as no account window is there to supply the state.
    list.stateIndex = 2; // open invoices
    OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    dialogs.answerNext(mrYes); // with the periods
    list.BtnlistaClick(nullptr);
    ASSERT_TRUE(print.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.texts.size(), 1);
    // The printed text reads a no-break space as a blank.
    const QString text = QString(printers.texts.at(0)).replace(QChar(0xa0), u' ');
    // The expected text comes from the same formatter, so the test does not depend on which
    // separator is used.
    const QString grouped = FormatNumberText(QStringLiteral(",0"), 1300).replace(QChar(0xa0), u' ');
    // Without a separator in the expected text the two checks below would contradict each other,
    // so the test stops here.
    ASSERT_NE(grouped, QStringLiteral("1300"));
    // The blanks on both sides keep the number from matching as part of a longer one.
    EXPECT_TRUE(text.contains(u' ' + grouped + u' ')) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" 1300 "))) << text.toStdString();
}
