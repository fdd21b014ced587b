// Invoice, deposit and cash checks, and the name days, against the reference server.

#include "base/clock.h"
#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "formatscope.h"
#include "shell/neighbourservices.h"

#include <QDate>
#include <QLineEdit>

namespace {

using shelltest::GlobalDataTest;

// Tests that switch online invoicing on use this fixture, so that the switch does not outlast
// them.
class InvoiceChecksTest : public GlobalDataTest
{
protected:
    void TearDown() override
    {
        // The hook is reached through the class and not through an object of the test, so it would
        // stay set for the tests that follow. An empty hook counts as online invoicing being
        // inactive.
        TNeighbourServices::NavOnlineInvoiceActiveHook() = {};
        GlobalDataTest::TearDown();
    }
};

// The clean-up deletes from the invoice table last: its subquery finds the invoices there, and
// with those rows gone it would match nothing in the item and payment tables.
TEST_F(InvoiceChecksTest, InvoiceDatesAgainstNumberingAndTolerances)
{
    // The prefix's history is the two invoices of these checks alone (the demo data of
    // other windows may add later ones).
    for (const char *table : {"inv_item", "inv_payment", "invoice"})
        serverSql(QStringLiteral("delete from %1 where inv_id in (select inv_id from invoice where prefix = 'KSZ' and "
                                 "inv_id not in (1, 2))")
                      .arg(QLatin1String(table)));
    Tdata_mod &dm = start();
    const QString prefix = QStringLiteral("KSZ");
    // Before the latest invoice of the prefix: refused without a question.
    EXPECT_FALSE(dm.VerifyInvoiceDates(prefix, 0, false, QDate(2024, 2, 27), QDate(2024, 2, 27)));
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("A számla kelte nem lehet kisebb, mint a legnagyobb számla kelte: 2024.02.28.")});
    // Invoice id 0 stands for an invoice not yet stored, and it has to reach the procedure as
    // null, not as 0.
    const QJsonObject sent = procedureCalls(QStringLiteral("verify_create_date")).first();
    EXPECT_TRUE(sent.value(QStringLiteral("pinv_id")).isNull());
    EXPECT_EQ(sent.value(QStringLiteral("pprefix")).toString(), prefix);
    // An invoice with a number may not pass the next one's date.
    dialogs.texts.clear();
    // Invoice 1 already has its number, so its date is limited from above as well: 29 February is
    // later than the 28 February of the invoice after it.
    EXPECT_FALSE(dm.VerifyInvoiceDates(prefix, 1, false, QDate(2024, 2, 29), QDate(2024, 2, 29)));
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("nagyobb, mint 2024.02.28.")));

    // "perform_create_date" 15: exactly 15 days pass, 16 ask.
    const struct
    {
        // The invoice date is 1 March 2024 in each row. February has 29 days that year, so the
        // 15th is 15 days before it and the 14th is 16; 16 March is 15 days after it.
        QDate perform;
        // An answer is queued even where no question is expected. The mrNo of the first row would
        // turn an unexpected question into a refusal.
        int answer;
        bool expected;
        int questions;
    } gaps[] = {
        {QDate(2024, 2, 15), mrNo, true, 0},
        {QDate(2024, 2, 14), mrNo, false, 1},
        {QDate(2024, 2, 14), mrYes, true, 1},
        {QDate(2024, 3, 16), mrYes, true, 0},
    };
    for (const auto &g : gaps) {
        // The texts pile up from call to call, so they are emptied for each row to count that
        // row's questions alone.
        dialogs.texts.clear();
        dialogs.answers = {g.answer};
        EXPECT_EQ(dm.VerifyInvoiceDates(prefix, 0, false, QDate(2024, 3, 1), g.perform), g.expected)
            << g.perform.toString().toStdString();
        EXPECT_EQ(dialogs.texts.size(), g.questions);
    }

    // The online-invoice tolerance (5 days for new invoices, none for modifications).
    TNeighbourServices::NavOnlineInvoiceActiveHook() = [] { return true; };
    const struct
    {
        int invoice;
        // The message below gives 6 days for 7 March, so the current date in this test is 1 March
        // 2024. 6 March is then exactly 5 days away and passes.
        QDate date;
        // When set, the tolerance question is left out: 7 March passes although it is 6 days away.
        bool skip;
        int questions;
    } tolerances[] = {
        {0, QDate(2024, 3, 1), false, 0},  {0, QDate(2024, 3, 6), false, 0}, {0, QDate(2024, 3, 7), false, 1},
        {0, QDate(2024, 3, 7), true, 0},   {2, QDate(2024, 3, 9), false, 0},
    };
    for (const auto &t : tolerances) {
        dialogs.texts.clear();
        dialogs.answers = {mrNo};
        // The performance date equals the invoice date, which keeps the 15-day check out of this
        // loop. As the answer is No each time, the call succeeds exactly when nothing was asked.
        EXPECT_EQ(dm.VerifyInvoiceDates(prefix, t.invoice, t.skip, t.date, t.date), t.questions == 0)
            << t.date.toString().toStdString();
        // This has to stop the test on a wrong count, because first() below needs a text to be
        // there.
        ASSERT_EQ(dialogs.texts.size(), t.questions);
        if (t.questions) {
            EXPECT_TRUE(dialogs.texts.first().startsWith(
                QStringLiteral("FIGYELEM! A számla kelte és a tényleges dátum különbsége (6 nap) meghaladja "
                               "a NAV Online Számla "
                               "által előírt tolerált eltérést (5 nap).")));
        }
    }
}

TEST_F(InvoiceChecksTest, SupplierInvoiceNumbersAndYears)
{
    Tdata_mod &dm = start();
    QLineEdit number;
    // The blanks around the number must not hide the match: the check below still finds it as
    // taken.
    number.setText(QStringLiteral(" DF-2024-118 "));
    // The branch office shares the tax number of the partner that sent the invoice.
    EXPECT_FALSE(dm.CheckInvoiceNumberUnique(&number, 7, 0, QStringLiteral("sup_inv_number"), 1003002));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Ez a ")));
    // The third argument is the invoice being edited. The same number that was refused for a new
    // invoice passes for invoice 3, which does not clash with itself.
    EXPECT_TRUE(dm.CheckInvoiceNumberUnique(&number, 7, 3, QStringLiteral("sup_inv_number"), 1003002));
    // A number counts as taken within one partner: partner 1 may use it too, and with no partner
    // (0) there is nothing to compare with.
    EXPECT_TRUE(dm.CheckInvoiceNumberUnique(&number, 1, 0, QStringLiteral("sup_inv_number"), 1003002));
    EXPECT_TRUE(dm.CheckInvoiceNumberUnique(&number, 0, 0, QStringLiteral("sup_inv_number"), 1003002));
    // The column name is the only text that reaches the statement: it must be a name.
    EXPECT_THROW(dm.CheckInvoiceNumberUnique(&number, 7, 0, QStringLiteral("1=1 or x"), 1003002), Exception);

    // Without a terminal year the calendar year counts: a date in it passes without a
    // question; another year asks, naming both years, and No keeps the date.
    dm.SetCurrentYear(0);
    // The year comes from the program's own clock, so the expectation follows the same date as the
    // code under test.
    const int thisYear = qiro::ClockToday().year();
    dialogs.texts.clear();
    EXPECT_TRUE(dm.ConfirmDateInCurrentYear(QDate(thisYear, 1, 1)));
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(QLatin1Char('|')).toStdString();
    // The answers are used up in order, and the result is the reverse of the answer: No gives
    // true, Yes gives false.
    dialogs.answers = {mrNo, mrYes};
    EXPECT_TRUE(dm.ConfirmDateInCurrentYear(QDate(2023, 12, 30)));
    EXPECT_FALSE(dm.ConfirmDateInCurrentYear(QDate(2023, 12, 30)));
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("(2023)")));
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("(%1)").arg(thisYear)));
    // The 0 that stands for "no year set" must be replaced by the calendar year before the
    // question is put together.
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("(0)")));
    // The session's year (the terminal's or the central one) is the one compared with.
    dm.SetCurrentYear(2023);
    dialogs.texts.clear();
    // The date that raised a question a moment ago now passes silently, and a date in 2024 asks
    // instead.
    EXPECT_TRUE(dm.ConfirmDateInCurrentYear(QDate(2023, 12, 30)));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    dialogs.answers = {mrNo};
    EXPECT_TRUE(dm.ConfirmDateInCurrentYear(QDate(2024, 1, 2)));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("(2024)")));
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("(2023)")));
    dm.SetCurrentYear(0);
}

TEST_F(InvoiceChecksTest, MonthlyCashLimitOfAPartner)
{
    Tdata_mod &dm = start(); // kissa has no right above the limit
    const int fleet = dunakanyarId(), kovacs = kovacsJanosId();
    // The limit itself is still allowed: 1 500 000 in one month passes for this partner.
    EXPECT_TRUE(dm.CheckCashLimit(kovacs, QStringLiteral("J"), QDate(2024, 3, 5), 1500000));
    dialogs.texts.clear();
    // The fleet partner has already reached 1 500 000 in March, so a single forint more is
    // refused. Without the right there is a message but no way to confirm.
    EXPECT_FALSE(dm.CheckCashLimit(fleet, QStringLiteral("J"), QDate(2024, 3, 5), 1));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("Készpénzlimit feletti pénztárbizonylat")));
    // The last call is the one for the fleet partner; the check of the other partner came before
    // it.
    const QJsonObject sent = procedureCalls(QStringLiteral("get_cash_limit")).last();
    // The document's date of 5 March is widened to the whole month, from the 1st to the 31st.
    EXPECT_TRUE(sent.value(QStringLiteral("pfromdate")).toString().startsWith(QStringLiteral("2024-03-01")));
    EXPECT_TRUE(sent.value(QStringLiteral("ptodate")).toString().startsWith(QStringLiteral("2024-03-31")));
    EXPECT_EQ(sent.value(QStringLiteral("ptype")).toString(), QStringLiteral("J"));
    // February: 900 000 paid, 600 000 left.
    EXPECT_TRUE(dm.CheckCashLimit(fleet, QStringLiteral("J"), QDate(2024, 2, 10), -600000));
    // 900 000 and 600 001 make 1 500 001, one above the limit.
    EXPECT_FALSE(dm.CheckCashLimit(fleet, QStringLiteral("J"), QDate(2024, 2, 10), 600001));

    // With the right the user may confirm; the new accounting gets the type as a number.
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'cashier_limit_enable')"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'new_accounting'"));
    // The right and the parameter were changed on the server after the first login, so a new
    // session is needed for them to take effect.
    Tdata_mod &again = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    server.requests(true);
    dialogs.texts.clear();
    // Cancel refuses the document and OK lets it through, for the same partner, date and amount.
    dialogs.answers = {mrCancel, mrOk};
    {
        // The amount reads in the program's format settings, whatever the locale.
        const qiro::test::HungarianFormatScope formats;
        EXPECT_FALSE(again.CheckCashLimit(fleet, QStringLiteral("J"), QDate(2024, 3, 5), 1));
        EXPECT_TRUE(again.CheckCashLimit(fleet, QStringLiteral("J"), QDate(2024, 3, 5), 1));
    }
    ASSERT_EQ(dialogs.texts.size(), 2);
    // The thousands are separated by no-break spaces, so ordinary spaces in the expected text
    // would not match.
    EXPECT_TRUE(dialogs.texts.first().endsWith(QStringLiteral("Eddigi pénzforgalom 1\u00A0500\u00A0000.Ft volt")))
        << dialogs.texts.first().toStdString();
    // With the new accounting the limit is asked from a different procedure, where the type "J"
    // goes out as 1. Two checks give two calls, so the second one does not reuse the first result.
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("pkg_cash_document.get_cash_limit"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.first().value(QStringLiteral("ptype")).toInt(), 1);
}

TEST_F(InvoiceChecksTest, DepositsNotesAndCompensation)
{
    Tdata_mod &dm = start();
    QString list;
    // Advances without VAT (the demo's carry VAT) add the deposit kind 13.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'deposit_with_vat'"));
    // System parameters are cached in the data module; without the reload the list would still
    // follow the old flag.
    dm.ReloadSysParamCache();
    dm.GetDepositInvTypeList(list);
    // The list is compared as text, so the leading blanks count too: five with kind 13 in it, one
    // without.
    EXPECT_EQ(list, QStringLiteral("     ( 1, 2, 5, 7, 8, 9, 10, 11, 13, 22, 85 )"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'deposit_with_vat'"));
    dm.ReloadSysParamCache();
    dm.GetDepositInvTypeList(list);
    EXPECT_EQ(list, QStringLiteral(" ( 1, 2, 5, 7, 8, 9, 10, 11, 22, 85 )"));

    EXPECT_TRUE(dm.CheckDepositOffsetNavLimit(100, -150)); // online invoicing inactive
    TNeighbourServices::NavOnlineInvoiceActiveHook() = [] { return true; };
    // The two amounts cancel out here, -150 + 150 = 0, and pass. In the next call 100 - 150 leaves
    // -50, which is refused once online invoicing is active.
    EXPECT_TRUE(dm.CheckDepositOffsetNavLimit(-150, 150));
    EXPECT_FALSE(dm.CheckDepositOffsetNavLimit(100, -150));
    // One text after three calls: the two that passed said nothing.
    EXPECT_EQ(dialogs.texts.size(), 1);

    const QString label = QStringLiteral("ÁFA dátum");
    QString note = QStringLiteral("Szerviz anyag");
    // The two dates differ, so the label and the later argument, 28 February, are put in front of
    // the note.
    dm.SetVatDateNote(note, label, QDate(2024, 3, 1), QDate(2024, 2, 28));
    EXPECT_EQ(note, QStringLiteral("ÁFA dátum: 2024.02.28. Szerviz anyag"));
    // The note already starts with a date from the previous call. That part is replaced, so
    // repeated calls do not stack up prefixes.
    dm.SetVatDateNote(note, label, QDate(2024, 3, 1), QDate(2024, 2, 27));
    EXPECT_EQ(note, QStringLiteral("ÁFA dátum: 2024.02.27. Szerviz anyag"));
    QLineEdit edit(note);
    // Equal dates need no remark: the prefix is taken off and the user's own text is left as it
    // was. This variant works directly on the text of the edit.
    dm.EditSetVatDateNote(&edit, label, QDate(2024, 3, 1), QDate(2024, 3, 1));
    EXPECT_EQ(edit.text(), QStringLiteral("Szerviz anyag"));

    // None of the outcomes below is -1, so a call that failed to set the code would show.
    int code = -1;
    // The document number is in order here; it is the "X", where the later calls have "S", that
    // gives code 3.
    EXPECT_FALSE(dm.RegisterCompensation(QStringLiteral("KSZ-2024/000042"), QString(), QStringLiteral("X"), 100,
                                         QDate(2024, 3, 1), QStringLiteral("2"), QString(), QDate(), false, QString(),
                                         code));
    EXPECT_EQ(code, 3);
    // Here the type is accepted and the empty document number gives code 4.
    EXPECT_FALSE(dm.RegisterCompensation(QString(), QString(), QStringLiteral("S"), 100, QDate(2024, 3, 1),
                                         QStringLiteral("2"), QString(), QDate(), false, QString(), code));
    EXPECT_EQ(code, 4);
    // Both texts are longer than what is stored: the number has 40 characters and is cut to 30,
    // the remark has 61 and is cut to 60. Neither makes the call fail.
    EXPECT_TRUE(dm.RegisterCompensation(QStringLiteral("KSZ-2024/000042-KAMAT-ELSZÁMOLÁS-2024-03"), QString(61, u'm'),
                                        QStringLiteral("S"), 1250.5, QDate(2024, 3, 1), QStringLiteral("2"),
                                        QStringLiteral("Késedelmi kamat"), QDate(2024, 3, 15), false, QString(), code));
    EXPECT_EQ(code, 0);
    // No user is passed to RegisterCompensation, so user 2 in the row comes from the session.
    EXPECT_EQ(serverRow(QStringLiteral("select length(biz_szam), length(megjegyzes), aosszeg, user_id "
                                       "from kompenzacio")),
              (QJsonArray{30, 60, 1250.5, 2}));
}

TEST_F(GlobalDataTest, NameDaysAndNewAccounting)
{
    Tdata_mod &dm = start();
    QString gender;
    int day = 0, month = 0;
    // The name is found despite the blanks around it and the small first letter.
    EXPECT_TRUE(dm.FindNameDay(1, QStringLiteral(" jános "), gender, day, month));
    // János has a name day on 27 December too, as the check further down shows; FindNameDay
    // returns just one, 24 June. Its output arguments are the day and then the month, while
    // IsNameDay takes the month first.
    EXPECT_EQ(month, 6);
    EXPECT_EQ(day, 24);
    EXPECT_EQ(gender, QStringLiteral("F"));
    // An apostrophe is part of the name, not of the statement.
    EXPECT_TRUE(dm.FindNameDay(1, QStringLiteral("D'Artagnan"), gender, day, month));
    EXPECT_EQ(month, 4);
    EXPECT_FALSE(dm.FindNameDay(1, QStringLiteral("John"), gender, day, month)); // not in Hungarian
    // A name of blanks alone finds nothing, even though blanks are ignored around a real name.
    EXPECT_FALSE(dm.FindNameDay(1, QStringLiteral("  "), gender, day, month));
    EXPECT_TRUE(dm.IsNameDay(1, 12, 27, QStringLiteral("János")));
    EXPECT_FALSE(dm.IsNameDay(1, 4, 1, QStringLiteral("Ágnes"))); // that name day is deleted
    EXPECT_TRUE(dm.IsNameDay(1, 1, 21, QStringLiteral("ágnes")));

    // This first call also fixes the answer for the session, which is why the update on the next
    // line no longer changes it. The cash limit test logs in again for that reason.
    EXPECT_FALSE(dm.IsNewAccounting());
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'new_accounting'"));
    EXPECT_FALSE(dm.IsNewAccounting()); // read once per session
}

} // namespace
