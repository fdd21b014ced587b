// The accounting checks of the main menu: the closing-date warnings, the amount
// formats, the accounting login and the accountant groups.

#include "shell/accountingchecks.h"

#include "shellfixture.h"

using namespace qiro::accounting;

namespace {

// Checks the accounting date warnings and amount formats with tables of cases, and the accounting
// login against the test server. The table tests build one input for each case, call the function
// and compare the result with the row, and SCOPED_TRACE names the row that failed. In the tables
// QDate() stands for a missing date. The login tests sign in first, because the checks need the
// session, and then look at the result, at the requests the server noted and at the messages
// shown.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// The limit is the accounting year's last day, taken in the previous calendar year once the check
// day has passed and in the year before that up to and including it. With check day 0531, 1 June
// 2024 gives 31 December 2023 and 31 May 2024 gives 31 December 2022.
TEST(AccountingWarnings, YearCheck)
{
    // Accounting year ends on 31 December; from 1 June last year's close is expected.
    const struct
    {
        const char *name;
        QDate today;
        // Month and day as four digits, "1231" being 31 December. A day the year lacks moves back,
        // so "0229" becomes 28 February in 2023.
        const char *lastDay;
        const char *checkDay;
        // The year counts as closed from the limit itself on: a close on 2023-12-31 meets that
        // limit, one on 2023-12-30 does not. A missing date is due if there is a limit.
        QDate yearClose;
        // Missing where either setting cannot be read as a day; then nothing is due, even if the
        // year was never closed.
        QDate limit;
        bool due;
    } cases[] = {
        {"after the check day, one day short", d(2024, 6, 1), "1231", "0531", d(2023, 12, 30),
         d(2023, 12, 31), true},
        {"after the check day, closed", d(2024, 6, 1), "1231", "0531", d(2023, 12, 31), d(2023, 12, 31),
         false},
        {"on the check day, last year open", d(2024, 5, 31), "1231", "0531", d(2023, 12, 30), d(2022, 12, 31),
         false},
        {"on the check day, two years open", d(2024, 5, 31), "1231", "0531", d(2022, 12, 30), d(2022, 12, 31),
         true},
        {"before the check day", d(2024, 1, 15), "1231", "0531", d(2022, 12, 31), d(2022, 12, 31), false},
        {"never closed", d(2024, 1, 15), "1231", "0531", QDate(), d(2022, 12, 31), true},
        {"year ending in June", d(2024, 10, 1), "0630", "0930", d(2023, 6, 29), d(2023, 6, 30), true},
        {"year ending in June, on the check day", d(2024, 9, 30), "0630", "0930", d(2023, 6, 29),
         d(2022, 6, 30), false},
        {"29 February in a common year", d(2024, 6, 1), "0229", "0531", d(2023, 2, 27), d(2023, 2, 28), true},
        {"no last day", d(2024, 6, 1), "", "0531", QDate(), QDate(), false},
        {"no check day", d(2024, 6, 1), "1231", "13xx", QDate(), QDate(), false},
        {"month 13", d(2024, 6, 1), "1331", "0531", QDate(), QDate(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new input for each case, with the VAT fields left at their defaults; this is why no
        // VAT limit or warning is expected below.
        WarningsInput in;
        in.today = c.today;
        in.kontyearLastDay = QString::fromLatin1(c.lastDay);
        in.kontyearChkDay = QString::fromLatin1(c.checkDay);
        in.yearCloseDate = c.yearClose;
        const WarningsResult out = CheckAccountingWarnings(in);
        EXPECT_EQ(out.yearLimit, c.limit);
        EXPECT_EQ(out.yearDue, c.due);
        EXPECT_EQ(out.yearLabelsShown, c.due);
        EXPECT_EQ(out.panelShown, c.due);
        EXPECT_FALSE(out.vatDue);
        EXPECT_FALSE(out.vatLimit.isValid());
    }
}

// The limit is a month's end: that of the previous month after the VAT day, and that of the month
// before it up to and including the VAT day. With day 20, 21 January 2024 gives 31 December 2023,
// while 10 January gives 30 November.
TEST(AccountingWarnings, VatCheck)
{
    const struct
    {
        const char *name;
        QDate today;
        // A day the month does not have is never passed: with 31, 28 February 2023 still counts as
        // before the VAT day, and the limit stays at 31 December 2022.
        int vatDay;
        QDate vatClose;
        QDate limit;
        bool due;
    } cases[] = {
        {"10 January, VAT day 20", d(2024, 1, 10), 20, d(2023, 11, 29), d(2023, 11, 30), true},
        {"10 January, November closed", d(2024, 1, 10), 20, d(2023, 11, 30), d(2023, 11, 30), false},
        {"21 January", d(2024, 1, 21), 20, d(2023, 11, 30), d(2023, 12, 31), true},
        {"on the VAT day in February", d(2024, 2, 20), 20, d(2023, 12, 31), d(2023, 12, 31), false},
        {"after the VAT day in March (leap year)", d(2024, 3, 21), 20, d(2024, 2, 28), d(2024, 2, 29), true},
        {"VAT day 31 in February", d(2023, 2, 28), 31, d(2022, 12, 31), d(2022, 12, 31), false},
        {"never closed", d(2024, 7, 5), 10, QDate(), d(2024, 5, 31), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WarningsInput in;
        in.today = c.today;
        in.kontyearLastDay = QStringLiteral("1231");
        in.kontyearChkDay = QStringLiteral("0531");
        in.yearCloseDate = c.today; // the year check is not due
        in.enableVatDateChk = true;
        in.vatLastDay = c.vatDay;
        in.vatCloseDate = c.vatClose;
        const WarningsResult out = CheckAccountingWarnings(in);
        EXPECT_EQ(out.vatLimit, c.limit);
        EXPECT_EQ(out.vatDue, c.due);
        EXPECT_FALSE(out.yearDue);
        EXPECT_FALSE(out.yearLabelsShown);
        EXPECT_EQ(out.panelShown, c.due);
    }
}

// The date lies past both the check day and VAT day 20 and nothing was ever closed, so the flags
// alone make the cases differ.
TEST(AccountingWarnings, FlagsDecideWhatIsShown)
{
    const struct
    {
        const char *name;
        bool vatCheck;
        int vatDay;
        // Hides the year labels and the panel but leaves the due results as they are, so a caller
        // can still learn that a close is late.
        bool noMessage;
        bool vatDue, yearLabels, panel;
    } cases[] = {
        {"both due", true, 20, false, true, true, true},
        {"messages switched off", true, 20, true, true, false, false},
        {"no VAT check", false, 20, false, false, true, true},
        {"VAT day missing", true, 0, false, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WarningsInput in;
        in.today = d(2024, 6, 25);
        in.kontyearLastDay = QStringLiteral("1231");
        in.kontyearChkDay = QStringLiteral("0531");
        in.yearCloseDate = QDate(); // never closed
        in.vatCloseDate = QDate();
        in.enableVatDateChk = c.vatCheck;
        // Day 0 means no VAT day: the check stays off even when it is enabled.
        in.vatLastDay = c.vatDay;
        in.notEnabledKonyvzarMessage = c.noMessage;
        const WarningsResult out = CheckAccountingWarnings(in);
        // Holds in all four cases, since neither the VAT settings nor the message switch touches
        // the year result.
        EXPECT_TRUE(out.yearDue);
        EXPECT_EQ(out.vatDue, c.vatDue);
        EXPECT_EQ(out.yearLabelsShown, c.yearLabels);
        EXPECT_EQ(out.panelShown, c.panel);
    }
}

// Formats are built from the number of decimals: 2 gives "00", ".00" and ",##0.00". Negative
// format 0 puts the negative part in brackets, while 1, 3 and 8 put a minus before it. Without
// decimals the grouped format keeps its point, ",##0.", but the plain one is empty; -1 decimals
// count as 0.
TEST(AccountingAmountFormats, FollowDecimalsAndNegativeFormat)
{
    const struct
    {
        int decimals, negCurrFormat;
        const char *zeros, *plain, *grouped, *signedFormat, *mask;
    } cases[] = {
        {2, 0, "00", ".00", ",##0.00", ",##0.00;(,##0.00)", "##"},
        {2, 1, "00", ".00", ",##0.00", ",##0.00;-,##0.00", "##"},
        {0, 0, "", "", ",##0.", ",##0.;(,##0.)", ""},
        {0, 3, "", "", ",##0.", ",##0.;-,##0.", ""},
        {3, 8, "000", ".000", ",##0.000", ",##0.000;-,##0.000", "###"},
        {-1, 0, "", "", ",##0.", ",##0.;(,##0.)", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " decimals, negative format " << c.negCurrFormat);
        const AmountFormats f = BuildAmountFormats(c.decimals, c.negCurrFormat);
        EXPECT_EQ(f.decimals, QString::fromLatin1(c.zeros));
        EXPECT_EQ(f.plain, QString::fromLatin1(c.plain));
        EXPECT_EQ(f.grouped, QString::fromLatin1(c.grouped));
        EXPECT_EQ(f.signedFormat, QString::fromLatin1(c.signedFormat));
        EXPECT_EQ(f.mask, QString::fromLatin1(c.mask));
    }
}

// Adds nothing to the base fixture; it gives the login tests a suite name of their own.
class AccountingLoginTest : public shelltest::ShellServerTest
{
};

TEST_F(AccountingLoginTest, AccountingUsersGetTheirIdOthersAreRefused)
{
    const struct
    {
        const char *user, *password;
        // -1 is the id of a user who is refused.
        int id;
        bool accountant;
    } cases[] = {
        {"kissa", "secret", 12, true},
        {"nagyb", "secret2", -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        Tdata_mod &dm = login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // Empties the journal of the login's own requests, so that the first entry read below is
        // the one made by the check.
        server.journal(true);
        const AccountingLoginCheck check = CheckAccountingLogin(
            dm.GetAppSession(), QString::fromLatin1(c.user), dm.LoggedUserData().username);
        // True for the refused user too: a refusal is an answer of the procedure, not a failed
        // call, and it leaves the error message empty.
        EXPECT_TRUE(check.callSucceeded);
        EXPECT_EQ(check.accountingUserId, c.id);
        EXPECT_EQ(check.Passed(), c.id != -1);
        EXPECT_EQ(check.errorMessage, QString());
        EXPECT_EQ(IsAccountant(dm.GetAppSession(), dm.LoggedUserData().id), c.accountant);

        const QJsonArray journal = server.journal(true);
        // An ASSERT, because at(0) below needs an entry.
        ASSERT_GE(journal.size(), 1);
        const QString body = journal.at(0).toObject().value(QStringLiteral("body")).toString();
        EXPECT_TRUE(body.contains(QLatin1String("\"db.execute_procedure\""))) << body.toStdString();
        for (const char *part : {"UGYI_BEJELENTKEZHET_E", "pLOGIN_NAME", "pUSER_NAME", "\"accounting\""})
            EXPECT_TRUE(body.contains(QLatin1String(part))) << part << " in " << body.toStdString();
    }
}

TEST_F(AccountingLoginTest, ADatabaseErrorFailsTheCheckWithTheMessageToShow)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Set after the login, so that the fault meets the check and not the signing in.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-12541: TNS:no listener"));
    const AccountingLoginCheck check =
        CheckAccountingLogin(dm.GetAppSession(), QStringLiteral("kissa"), QStringLiteral("kissa"));
    EXPECT_FALSE(check.callSucceeded);
    EXPECT_FALSE(check.Passed());
    // The message is a fixed sentence, an empty line and then the database's own text, which the
    // next check looks for.
    EXPECT_TRUE(check.errorMessage.startsWith(
        QStringLiteral("Hiba a tárolt eljárás végrehajtása során, a kapcsolódás sikertelen !\r\n\r\n")))
        << check.errorMessage.toStdString();
    EXPECT_TRUE(check.errorMessage.contains(QStringLiteral("ORA-12541: TNS:no listener")))
        << check.errorMessage.toStdString();
    // Nothing is shown by the check itself.
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// The accountant test and the login check are separate calls, so both are made for this user.
TEST_F(AccountingLoginTest, AChiefAccountantIsAnAccountantToo)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(IsAccountant(dm.GetAppSession(), dm.LoggedUserData().id));
    EXPECT_TRUE(
        CheckAccountingLogin(dm.GetAppSession(), QStringLiteral("admin"), QStringLiteral("admin")).Passed());
}

} // namespace
