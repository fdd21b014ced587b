// The global data module's pure helpers: rounding, year-and-month texts, week days,
// voucher-number ranges, cash rounding, server error texts, VIN form, grid columns
// and the filter builders.

#include "languagefilescope.h"
#include "shellfixture.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "controls/zdateedit.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimeEdit>

namespace {

// The first argument is a count of decimals except for 3, which rounds to halves: 2.249 becomes
// 2.0, 2.25 becomes 2.5 and -1.3 becomes -1.5. Ties go away from zero on both sides, so 2.5 gives
// 3 and -2.5 gives -3 at zero decimals.
TEST(RoundDecimalsTest, FixedDecimalsAndHalves)
{
    const struct
    {
        // The value 4 is an ordinary decimal count again (1.23456 gives 1.2346), so 3 must not be
        // treated as the start of a special range.
        int n;
        // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and rounding
        // naively would give 1.00. The expected 1.01 pins rounding of the decimal value as the
        // user typed it.
        double x;
        double expected;
    } cases[] = {
        {3, 2.249, 2.0}, {3, 2.25, 2.5},     {3, 2.75, 3.0},   {3, -1.3, -1.5},      {3, 2.9996, 3.0},
        {3, -2.8, -3.0}, {3, 0.2, 0.0},      {2, 2.345, 2.35}, {2, 1.005, 1.01},     {0, 2.5, 3.0},
        {0, -2.5, -3.0}, {2, -0.125, -0.13}, {1, 0.05, 0.1},   {4, 1.23456, 1.2346},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(c.n, c.x), c.expected) << c.n << " " << c.x;
}

// A parsed text becomes the first day of its month, and a year without a month becomes 1 January.
// Blanks around the parts and a dot at the end are accepted. Months 0 and 13, a five-digit year
// and text that is no number give an invalid date.
TEST(YearMonthTest, ParseFormatAndYearOnly)
{
    const struct
    {
        const char *text;
        QDate expected;
    } parses[] = {
        {"2024.3.", QDate(2024, 3, 1)},
        {"2024", QDate(2024, 1, 1)},
        {"2024.13", QDate()},
        {" 2024 . 11 ", QDate(2024, 11, 1)},
        {"", QDate()},
        {"abc.5", QDate()},
        {"10000.1", QDate()},
        {"2024.0", QDate()},
    };
    // Two invalid QDate values compare equal, so the refused texts can share the loop with the
    // accepted ones.
    for (const auto &c : parses)
        EXPECT_EQ(Tdata_mod::ParseYearMonth(QString::fromUtf8(c.text)), c.expected) << c.text;

    // A dot alone does not make a text a year and month: the four characters of "24.1" still count
    // as year only, while "2024.1" does not.
    EXPECT_TRUE(Tdata_mod::IsYearOnlyText(QStringLiteral("2024")));
    EXPECT_TRUE(Tdata_mod::IsYearOnlyText(QStringLiteral("24.1")));
    EXPECT_FALSE(Tdata_mod::IsYearOnlyText(QStringLiteral("2024.1")));

    // The text starts non-empty to show that the call replaces it. The month is written without a
    // leading zero, the day is dropped, and an invalid date empties the text instead of leaving
    // the old value.
    QString text = QStringLiteral("x");
    Tdata_mod::FormatYearMonth(false, text, QDate(2024, 3, 15));
    EXPECT_EQ(text, QStringLiteral("2024.3"));
    Tdata_mod::FormatYearMonth(true, text, QDate(2024, 3, 15));
    EXPECT_EQ(text, QStringLiteral("2024"));
    Tdata_mod::FormatYearMonth(false, text, QDate());
    EXPECT_TRUE(text.isEmpty());
}

// The letter at position i, counted from 0, belongs to bit (i + 1) mod 7, and an N sets that bit.
// In "YYYYYNN" the letters at 5 and 6 set bits 6 and 0, so the last letter of the week wraps round
// to bit 0.
TEST(WeekendDaysTest, LettersGiveBits)
{
    EXPECT_EQ(Tdata_mod::GetWeekendDays(QStringLiteral("YYYYYNN")), (1 << 6) | (1 << 0));
    EXPECT_EQ(Tdata_mod::GetWeekendDays(QStringLiteral("NYYYYYY")), 1 << 1);
    EXPECT_EQ(Tdata_mod::GetWeekendDays(QStringLiteral("YYYYN")), 1 << 5); // missing days work
    // A blank is not an N, so an unfilled text marks no day at all.
    EXPECT_EQ(Tdata_mod::GetWeekendDays(QStringLiteral("   ")), 0);
}

// Equal ends collapse to one equality, and an empty text or a 0 leaves that end open. The prefix
// is different when just its lower end is given: that means exactly this prefix, not everything
// from it upwards. A quote in a prefix is doubled, so the rest of the text stays inside the SQL
// literal.
TEST(RangeConditionsTest, PrefixYearAndSerialRanges)
{
    const struct
    {
        const char *prefixFrom, *prefixTo;
        // For years and serials 0 means no limit, so serials 0 to 10 give just "s <= 10", and 5 to
        // 5 gives "s = 5".
        int yearFrom, yearTo, serialFrom, serialTo;
        const char *expected;
    } cases[] = {
        {"A", "A", 2023, 2024, 0, 0, "F and p = 'A' and y >= 2023 and y <= 2024"},
        {"", "", 0, 0, 0, 0, "F"},
        {"A", "C", 0, 0, 5, 5, "F and p >= 'A' and p <= 'C' and s = 5"},
        {"", "C", 2024, 2024, 0, 10, "F and p <= 'C' and y = 2024 and s <= 10"},
        {"O'B", "", 0, 0, 0, 0, "F and p = 'O''B'"},
        {"", "x' or 1=1 --", 0, 0, 0, 0, "F and p <= 'x'' or 1=1 --'"},
    };
    for (const auto &c : cases) {
        // The conditions are appended to what the filter already holds, and the first one also
        // begins with the separator. The caller therefore needs a condition in front; "F" takes
        // that place here.
        QString filter = QStringLiteral("F");
        Tdata_mod::BuildRangeConditions(filter, QStringLiteral(" and "), QStringLiteral("p"),
                                        QStringLiteral("y"), QStringLiteral("s"),
                                        QString::fromUtf8(c.prefixFrom), QString::fromUtf8(c.prefixTo),
                                        c.yearFrom, c.yearTo, c.serialFrom, c.serialTo);
        EXPECT_EQ(filter, QString::fromUtf8(c.expected));
    }
}

// The result is the amount to add, not the rounded sum: 1233 gives 2 and so 1235, 1232 gives -2
// and so 1230. Negative amounts mirror the positive ones, as -1233 gives -2 and so -1235. Whole
// amounts are never halfway between two multiples of five, so there is no tie to decide.
TEST(CashRoundingTest, ToTheNearestFive)
{
    const struct
    {
        int amount, adjustment;
    } cases[] = {{1231, -1}, {1233, 2}, {1237, -2}, {1238, 2},  {-1233, -2}, {5, 0},     {10, 0},   {0, 0},
                 {4, 1},     {9, 1},    {-9, -1},   {-1231, 1}, {-1238, -2}, {1232, -2}, {1236, -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(Tdata_mod::CashRoundingAdjustment(c.amount), c.adjustment) << c.amount;
        // Checks the rule apart from the table: amount plus adjustment is a multiple of five. The
        // remainder of a negative multiple is also 0 in C++, so the same check holds below zero.
        EXPECT_EQ((c.amount + Tdata_mod::CashRoundingAdjustment(c.amount)) % 5, 0) << c.amount;
    }
}

// The code is the number after "ORA-", made negative, and leading zeros do not count: ORA-01403
// gives -1403. When the message holds several markers the first one decides, so the ORA-06512 line
// of the call stack does not hide the real error. Without digits after the marker the result is 0.
TEST(OraErrorTest, CodesOfMessages)
{
    const struct
    {
        const char *message;
        // The online invoice refusal is a case of its own: its number 20900 is not returned, but
        // the positive code 100.
        int code;
    } cases[] = {
        {"ORA-20601: ERROR! code\nORA-06512: at line 1", -20601},
        {"something went wrong: ORA-01403", -1403},
        {"ORA-20900: NAVOnlineInvoice refused", 100},
        {"no marker here", 0},
        {"ORAxyz: text", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(c.message)), c.code) << c.message;
}

// The user part is what follows the marker of the given code, up to the line feed. Its arguments
// are the pieces in braces, in the order they are written.
TEST(OraErrorTest, UserPartsArgumentsAndTexts)
{
    // The second line is the server's call stack; it must appear neither in the shown text nor
    // among the arguments.
    const QString braces =
        QStringLiteral("ORA-20051: {ABC-123} already exists\nORA-06512: at \"PKG\", line 7");
    EXPECT_EQ(Tdata_mod::GetOraErrorArgs(braces, -20051), QStringList{QStringLiteral("ABC-123")});
    // Text id 0 shows the user part as written, braces included, without the blank after the colon.
    EXPECT_EQ(Tdata_mod::OraErrorTextByTextId(braces, -20051, 0),
              QStringLiteral("{ABC-123} already exists"));
    // The last character of a user part at the end of the message stays.
    EXPECT_EQ(Tdata_mod::GetOraErrorArgs(QStringLiteral("ORA-20001: {a} and {b}"), -20001),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A literal backslash-n before the marker is the line feed; the user part is whole.
    EXPECT_EQ(Tdata_mod::OraErrorTextByTextId(QStringLiteral("x\\nORA-20002: user part\\n"), -20002, 0),
              QStringLiteral("user part\\n"));
    // A format with its arguments; four arguments fit no format and show nothing.
    EXPECT_EQ(Tdata_mod::OraErrorTextByTextId(QStringLiteral("ORA-20010: {X}{Y}"), -20010, 990001),
              QStringLiteral("{X}{Y}"));
    // Four arguments leave the text empty when a text id is given. With id 0 the arguments are not
    // used, so the same message is shown whole.
    const QString four = QStringLiteral("ORA-20010: {a}{b}{c}{d}");
    EXPECT_TRUE(Tdata_mod::OraErrorTextByTextId(four, -20010, 990001).isEmpty());
    EXPECT_EQ(Tdata_mod::OraErrorTextByTextId(four, -20010, 0), QStringLiteral("{a}{b}{c}{d}"));
    // The wrong number finds no marker.
    EXPECT_TRUE(Tdata_mod::OraErrorTextByTextId(braces, -20052, 0).isEmpty());
    EXPECT_TRUE(Tdata_mod::GetOraErrorArgs(braces, -20052).isEmpty());

    // The value ends at the line feed, so "more" does not get into the text. With text id 0 the
    // format passed in is the one that is filled.
    EXPECT_EQ(
        Tdata_mod::OraErrorTextFormatted(QStringLiteral("ORA-20602:aut_rate_diff_in\nmore"), -20602, 0,
                                         QStringLiteral("ERROR! system_params_value is undefined! code: %s")),
        QStringLiteral("ERROR! system_params_value is undefined! code: aut_rate_diff_in"));
    // A format that does not fit its values raises the formatting error.
    EXPECT_THROW(
        Tdata_mod::OraErrorTextFormatted(QStringLiteral("ORA-20104:A"), -20104, 0, QStringLiteral("%d")),
        EConvertError);
}

// A semicolon-separated refusal is always told, whatever the count of its values.
// A text that frames the server's message keeps the message in its place when the server
// sent no brace arguments; brace arguments take the place as before, a text without a
// place is shown as it is, and an id the language file lacks shows the server's message.
TEST(OraErrorTest, AFrameTextKeepsTheServersReason)
{
    // Held in a named local so that it lasts to the end of the test: the expected Hungarian frame
    // texts belong to the ids 1013330 and 1011476 and are not passed to the call.
    choosertest::LanguageFileScope language(0);
    const struct
    {
        const char *message;
        int code, textId;
        // In the first case the user part has no braces, so its whole first line fills the frame.
        // In the second, just K-12 does and the words before the brace are dropped.
        const char *shown;
    } cases[] = {
        {"ORA-20103: A kiegyenlítést banki tétel rögzítette\nORA-06512: line 3", -20103, 1013330,
         "A kiegyenlítés nem törölhető: A kiegyenlítést banki tétel rögzítette"},
        {"ORA-20103: Nem törölhető {K-12}", -20103, 1013330, "A kiegyenlítés nem törölhető: K-12"},
        {"ORA-20100: A nap lezárt", -20100, 1011476, "Zárás megsértése"},
        {"ORA-20100: A nap lezárt", -20100, 990001, "A nap lezárt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::OraErrorTextByTextId(QString::fromUtf8(c.message), c.code, c.textId),
                  QString::fromUtf8(c.shown))
            << c.message;
}

// The user part is split at semicolons and the values fill the %s places in order. Surplus values
// are dropped, so five values in "%s/%s" show the first two, and missing ones become empty, so "A"
// in "%s-%s-%s" shows "A--". Blanks after the colon do not belong to the first value, and %% gives
// a single percent sign.
TEST(OraErrorTest, FormattedRefusalsOfAnyValueCount)
{
    const struct
    {
        const char *message;
        int code;
        const char *format, *shown;
    } cases[] = {
        {"ORA-20104:A;B;C", -20104, "%s-%s-%s", "A-B-C"},
        {"ORA-20104: A;B;C", -20104, "%s-%s-%s", "A-B-C"},
        {"ORA-20999: A1;B2;C3;D4", -20999, "%s %s %s %s", "A1 B2 C3 D4"},
        {"ORA-20999: A1;B2;C3;D4;E5", -20999, "%s/%s", "A1/B2"},
        {"ORA-20104:A", -20104, "%s-%s-%s", "A--"},
        {"ORA-20104:", -20104, "[%s] [%s]", "[] []"},
        {"ORA-20104:  A;B\nORA-06512: at line 1", -20104, "%s+%s (100%%)", "A+B (100%)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::OraErrorTextFormatted(QString::fromUtf8(c.message), c.code, 0,
                                                   QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.shown))
            << c.message;
}

// Masking has to work on both ways a server message reaches the user: shown as it is and split
// into the values of a format. What follows the key word is replaced, while harmless details such
// as the user name stay readable for support.
TEST(OraErrorTest, SecretsAreNeverShown)
{
    const QString message =
        QStringLiteral("ORA-20999: login failed for user=kissa password=hunter2 token: abc.def;x");
    const QString shown = Tdata_mod::OraErrorTextByTextId(message, -20999, 0);
    EXPECT_FALSE(shown.contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(shown.contains(QStringLiteral("abc.def")));
    EXPECT_TRUE(shown.contains(QStringLiteral("user=kissa")));
    // The token's value is followed by a semicolon, which is also the separator of the values, so
    // this checks masking together with splitting.
    const QString formatted = Tdata_mod::OraErrorTextFormatted(message, -20999, 0, QStringLiteral("%s | %s"));
    EXPECT_FALSE(formatted.contains(QStringLiteral("hunter2")));
    // The key, its separator and the blank after it stay, and the value up to the next blank
    // becomes three asterisks. The key may be Hungarian and hold an accented letter.
    EXPECT_EQ(Tdata_mod::HideSecrets(QStringLiteral("App-Secret: 0123 Jelszó=titok")),
              QStringLiteral("App-Secret: *** Jelszó=***"));
    // The short key "pin" counts when it stands as a word or as a part joined by an underscore or
    // hyphen. Inside a longer word, as in "shipping" or "spinner", it must not match, or ordinary
    // text would be masked. Quotes around a value vanish with it.
    const struct
    {
        const char *text, *shown;
    } pins[] = {
        {"tablet_pin=4711 user=kissa", "tablet_pin=*** user=kissa"},
        {"PIN: 0042", "PIN: ***"},
        {"PIN-kód=1234", "PIN-kód=***"},
        {"pin_code: '9999'", "pin_code: ***"},
        {"shipping=fast spinner: on", "shipping=fast spinner: on"},
    };
    for (const auto &p : pins)
        EXPECT_EQ(Tdata_mod::HideSecrets(QString::fromUtf8(p.text)), QString::fromUtf8(p.shown)) << p.text;
}

// Three calls leave two recorded texts: the one whose code does not match the marker finds no text
// and opens no box, not even an empty one.
TEST(OraErrorTest, ShownThroughTheMessageBox)
{
    shelltest::DialogRecorder dialogs;
    Tdata_mod::ShowOraErrorByTextId(QStringLiteral("ORA-20051: {ABC} exists"), -20051, 0);
    Tdata_mod::ShowOraErrorByTextId(QStringLiteral("ORA-20051: {ABC} exists"), -20052, 0);
    Tdata_mod::ShowOraErrorFormatted(QStringLiteral("ORA-20601:def_lang"), -20601, 0,
                                     QStringLiteral("ERROR! system_params_code is undefined! code: %s"));
    EXPECT_EQ(dialogs.texts,
              (QStringList{QStringLiteral("{ABC} exists"),
                           QStringLiteral("ERROR! system_params_code is undefined! code: def_lang")}));
}

// The result is 0 for a usable number and otherwise the id of a text: 1012747 for a length other
// than 17, as with 16, 18 or no characters, and 1012748 for a character that is not allowed. I, O
// and Q are refused, and so are lower-case letters, so input has to be in capitals before the
// check.
TEST(VinFormatTest, LengthAndCharacters)
{
    const struct
    {
        const char *vin;
        int error;
    } cases[] = {
        {"WF0AXXGCDA1234567", 0},       {"WF0AXXGCDA123456", 1012747},  {"WF0AXXGCDA12345678", 1012747},
        {"WF0AXXGCDI1234567", 1012748}, {"WF0AXXGCDO1234567", 1012748}, {"WF0AXXGCDQ1234567", 1012748},
        {"wf0axxgcda1234567", 1012748}, {"WF0AXXGCD-1234567", 1012748}, {"", 1012747},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::VinFormatError(QString::fromLatin1(c.vin)), c.error) << c.vin;
    shelltest::DialogRecorder dialogs;
    EXPECT_FALSE(Tdata_mod::CheckVinFormat(QStringLiteral("ABC")));
    EXPECT_TRUE(Tdata_mod::CheckVinFormat(QStringLiteral("WF0AXXGCDA1234567")));
    // One message after two calls: the good number is accepted without a word. The size is
    // asserted because first() on an empty list would be undefined.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("Az alvázszám nem 17 karakter hosszú!"));
}

// Field names become the keys in upper case and captions the values, unchanged.
TEST(GridColumnsTest, VisibleColumnsAsAnObject)
{
    EXPECT_EQ(Tdata_mod::GridColumnsToJson(
                  {{QStringLiteral("a"), QStringLiteral("X")}, {QStringLiteral("b"), QStringLiteral("Y")}}),
              QStringLiteral(R"({"A":"X","B":"Y"})"));
    // Without columns the result is still a valid JSON object, not an empty text.
    EXPECT_EQ(Tdata_mod::GridColumnsToJson({}), QStringLiteral("{}"));
    // A caption with a quote stays one value.
    EXPECT_EQ(Tdata_mod::GridColumnsToJson({{QStringLiteral("name"), QStringLiteral("Cég \"neve\"")}}),
              QStringLiteral(R"({"NAME":"Cég \"neve\""})"));
}

// The second and third texts are read in pairs: the character at a position in the second becomes
// the one at the same position in the third, here õ to ő and û to ű. Characters outside the second
// text, such as ü, stay, and with empty lists the text comes back unchanged.
TEST(NlsCharsTest, CharactersAreReplacedByPosition)
{
    EXPECT_EQ(
        Tdata_mod::ConvertNlsChars(QStringLiteral("õrült ûr"), QStringLiteral("õû"), QStringLiteral("őű")),
        QStringLiteral("őrült űr"));
    EXPECT_EQ(Tdata_mod::ConvertNlsChars(QStringLiteral("abc"), QString(), QString()), QStringLiteral("abc"));
}

// The call works in one direction: it reads the first box and changes the second, so that at least
// one of the pair ends up checked. While the first is checked, the second keeps its state.
TEST(CheckBoxPairTest, TheSecondIsCheckedWhenTheFirstIsNot)
{
    QCheckBox first, second;
    first.setChecked(true);
    Tdata_mod::KeepCheckBoxPairChecked(&first, &second);
    EXPECT_FALSE(second.isChecked());
    first.setChecked(false);
    Tdata_mod::KeepCheckBoxPairChecked(&first, &second);
    EXPECT_TRUE(second.isChecked());
}

// The type is passed by reference and comes back corrected: each refused case returns false and
// leaves a type that suits the partner. A caller that goes on after a refusal therefore works with
// the new type, not the one the user chose.
TEST(ExportTypeTest, RulesOfTheExportTypes)
{
    // There is no session behind the module; the partner's data is handed in, so the rules can be
    // checked without a server.
    Tdata_mod dm(nullptr);
    shelltest::DialogRecorder dialogs;
    Tdata_mod::TPartnerTaxData domestic;
    domestic.isFirm = true;
    domestic.taxNumber = QStringLiteral("12345678-2-41");
    Tdata_mod::TPartnerTaxData euFirm;
    euFirm.isFirm = euFirm.isEu = euFirm.isForeign = euFirm.hasRegionalTaxNumber = true;
    Tdata_mod::TPartnerTaxData euPrivate;
    euPrivate.isEu = euPrivate.isForeign = true;
    // Foreign but not in the EU: for this partner type 2 turns into 3, while the EU firm's type 3
    // turns into 2.
    Tdata_mod::TPartnerTaxData thirdFirm;
    thirdFirm.isFirm = thirdFirm.isForeign = thirdFirm.hasRegionalTaxNumber = true;
    // A copy of the domestic firm that differs just in its tax warehouse number, so the different
    // outcome for type 6 comes from that field.
    Tdata_mod::TPartnerTaxData warehouse = domestic;
    warehouse.taxStockPlace = QStringLiteral("HU00012345");
    const struct
    {
        const Tdata_mod::TPartnerTaxData *data;
        int partner, type;
        // The silent flag suppresses the message but not the verdict or the change of type: the
        // silent case still returns false and moves type 1 to 2.
        bool exportPrefix, silent;
        bool ok;
        int newType;
        int messages;
    } cases[] = {
        {&domestic, 2, 1, false, false, true, 1, 0},
        {&domestic, 2, 2, false, false, false, 1, 1},
        {&domestic, 0, 2, false, false, true, 2, 0}, // no partner: no partner rules
        {&euFirm, 3, 3, false, false, false, 2, 1},
        {&euPrivate, 3, 4, false, false, false, 5, 1},
        {&thirdFirm, 4, 2, false, false, false, 3, 1},
        {&euPrivate, 3, 2, false, false, false, 5, 1}, // no regional tax number
        {&domestic, 2, 6, false, false, false, 1, 1},  // no tax warehouse
        {&warehouse, 5, 6, false, false, true, 6, 0},
        {&domestic, 2, 7, false, false, false, 1, 1}, // no common group number
        {&euFirm, 3, 1, true, true, false, 2, 0},     // export prefix, silent: the type still moves
        {&thirdFirm, 4, 5, true, false, false, 3, 1},
        {&euFirm, 3, 2, true, false, true, 2, 0},
    };
    for (const auto &c : cases) {
        // The recorder collects texts over all calls, so it is emptied for the message count to
        // belong to one case.
        dialogs.texts.clear();
        // A fresh variable for each case, because the call may overwrite it and the table is
        // constant.
        int type = c.type;
        EXPECT_EQ(
            dm.ValidateExportType(c.partner, type, QStringLiteral("X"), c.silent, c.exportPrefix, *c.data),
            c.ok)
            << c.partner << "/" << c.type;
        EXPECT_EQ(type, c.newType) << c.partner << "/" << c.type;
        EXPECT_EQ(dialogs.texts.size(), c.messages) << c.partner << "/" << c.type;
    }
    // The form is two capital letters followed by at least two more characters, which may include
    // letters, as in ATU. There is an upper limit as well: two letters with 29 digits are refused.
    // Just the form is judged, not whether the number exists.
    EXPECT_TRUE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("ATU12345678")));
    EXPECT_TRUE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("HU12")));
    EXPECT_FALSE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("1234")));
    EXPECT_FALSE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("HU1")));
    EXPECT_FALSE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("hu12345678")));
    EXPECT_FALSE(Tdata_mod::IsEuTaxNumberForm(QStringLiteral("HU") + QString(29, u'1')));
}

// One record is changed step by step, so each check builds on the fields set before it, and the
// order of the steps matters.
TEST(PartnerTaxTest, FirmsNeedAUsableTaxNumber)
{
    // The skipping runs ask the server nothing.
    Tdata_mod dm(nullptr);
    shelltest::DialogRecorder dialogs;
    Tdata_mod::TPartnerTaxData p;
    EXPECT_TRUE(dm.CheckPartnerTaxData(1, p, false)); // a private person without tax number
    // Turns the private person into an EU firm, for which a missing or malformed EU tax number is
    // no longer accepted.
    p.isFirm = p.isEu = p.isForeign = true;
    p.name = QStringLiteral("Alpen GmbH");
    p.euTaxNumber = QStringLiteral("1234");
    EXPECT_FALSE(dm.CheckPartnerTaxData(1, p, true)); // four digits, no letters first: refused silently
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_FALSE(dm.CheckPartnerTaxData(1, p, false));
    EXPECT_EQ(dialogs.texts.size(), 1);
    // Just this field changes, so the following success shows that the EU number alone caused the
    // refusals above.
    p.euTaxNumber = QStringLiteral("AT12345678");
    EXPECT_TRUE(dm.CheckPartnerTaxData(1, p, true));
    p.taxNumber = QStringLiteral("ATU-1");
    p.euTaxNumber = QStringLiteral("X");
    EXPECT_FALSE(dm.CheckPartnerTaxData(1, p, true)); // a malformed EU number with a tax number
    Tdata_mod::TPartnerTaxData hungarian;
    hungarian.isFirm = true;
    hungarian.name = QStringLiteral("Nagy Bt.");
    // Removes the message of the earlier refusal, since the comparison below expects the Hungarian
    // firm's message alone.
    dialogs.texts.clear();
    // Unlike the EU firm above, a domestic firm without a tax number is reported with a message
    // even though the last argument is true.
    EXPECT_FALSE(dm.CheckPartnerTaxData(6, hungarian, true)); // refused even when skipped
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("FIGYELEM! \"Nagy Bt.\" nevű társas vállalkozás/egyéni "
                                         "vállalkozó esetén nincs megadva adószám!")});
}

// Both ends of a period belong to it, so 30 June 2024 still gives B. A null end means valid
// without limit, which is why 2030 gives C. A date before the first row or in the gap of July 2024
// gives an empty text, not the nearest row's value.
TEST(DataValueOnDateTest, TheRowValidOnTheDate)
{
    TZRpcClientDBDataset rows;
    // The raw literals join into one document. Each row lists its cells in the order of "cols", so
    // a column added there needs a cell in every row.
    rows.LoadJsonResult(*qiro::NamedValueDocument::parse(QByteArray(
        R"({"cols":[{"name":"valid_from","kind":"DATE","size":0},{"name":"valid_to","kind":"DATE","size":0},)"
        R"({"name":"data_value","kind":"CHAR","size":20}],"rows":[)"
        R"(["2023-01-01 00:00:00","2023-12-31 00:00:00","A"],)"
        R"(["2024-01-01 00:00:00","2024-06-30 00:00:00","B"],)"
        R"(["2024-08-01 00:00:00",null,"C"]]})")));
    const struct
    {
        QDate date;
        const char *value;
    } cases[] = {
        {QDate(2022, 5, 1), ""},  {QDate(2023, 5, 1), "A"}, {QDate(2024, 6, 30), "B"},
        {QDate(2024, 7, 15), ""}, {QDate(2030, 1, 1), "C"},
    };
    for (const auto &c : cases) {
        // Starts non-empty, so an empty result proves that the call clears the old value when no
        // row fits.
        QString text = QStringLiteral("x");
        Tdata_mod::GetDataValueOnDate(&rows, text, c.date);
        EXPECT_EQ(text, QString::fromLatin1(c.value)) << c.date.toString(Qt::ISODate).toStdString();
    }
    QString text = QStringLiteral("x");
    // Without a data set the text is emptied too, as if no row had matched.
    Tdata_mod::GetDataValueOnDate(nullptr, text, QDate(2024, 1, 1));
    EXPECT_TRUE(text.isEmpty());
}

// --- Filter builders ---------------------------------------------------------------

class FakeCheckCombo : public qiro::CheckComboAccess
{
public:
    explicit FakeCheckCombo(QList<QPair<QString, QString>> rows) : m_rows(std::move(rows)) {}
    QString KeyField() const override { return QStringLiteral("id"); }
    QString ListField() const override { return QStringLiteral("name;code"); }
    int CheckedCount() const override { return int(checked.size()); }
    // The index counts the checked entries, not the rows; it is turned into a row number through
    // the checked list. With rows 0 and 2 checked, index 1 means row 2.
    QString CheckedFieldText(int index, const QString &field) const override
    {
        return RowFieldText(checked.at(index), field);
    }
    bool IsShown() const override { return shown; }
    int RowCount() const override { return int(m_rows.size()); }
    // Any field other than "id" gives the row's text, so both parts of the list field "name;code"
    // read the same.
    QString RowFieldText(int row, const QString &field) const override
    {
        return field == QLatin1String("id") ? m_rows.at(row).first : m_rows.at(row).second;
    }
    // Appends without looking for duplicates. The functions under test have to skip rows that are
    // already checked, and a failure to do so shows up as a repeated number.
    void CheckRow(int row) override { checked.append(row); }
    void ClearChecked() override { checked.clear(); }

    // Row numbers in the order of checking, not sorted. The tests set the list directly and
    // compare it, so the order is part of what they check.
    QList<int> checked;
    bool shown = true;

private:
    QList<QPair<QString, QString>> m_rows;
};

// A single choice whose visibility and key are fixed at construction; the key is a variant because
// the builders take both numbers and texts.
class FakeChoice : public qiro::LookupChoice
{
public:
    FakeChoice(bool shown, QVariant key) : m_shown(shown), m_key(std::move(key)) {}
    bool IsShown() const override { return m_shown; }
    QVariant KeyValue() const override { return m_key; }

private:
    bool m_shown;
    QVariant m_key;
};

// The blanks around Ford are deliberate: the caption test expects them to be trimmed.
FakeCheckCombo threeRows()
{
    return FakeCheckCombo({{QStringLiteral("1"), QStringLiteral(" Ford ")},
                           {QStringLiteral("2"), QStringLiteral("Kia")},
                           {QStringLiteral("3"), QStringLiteral("Mazda")}});
}

// These builders replace the condition instead of appending to it, so "old" disappears. One key
// gives a bare term; several are joined with "or" and put in parentheses, so that the condition
// can be combined with others by "and".
TEST(FilterBuilderTest, LookupFunctionTerms)
{
    QString condition = QStringLiteral("old");
    FakeCheckCombo box = threeRows();
    box.checked = {0, 1, 2};
    BuildStockBrandFilter(condition, QStringLiteral("s.stock_id"), nullptr, &box, 0);
    EXPECT_EQ(condition,
              QStringLiteral("(is_stock_brand(s.stock_id, 1) is not null or is_stock_brand(s.stock_id, 2) "
                             "is not null or is_stock_brand(s.stock_id, 3) is not null)"));
    box.checked = {1};
    BuildPrefixSiteFilter(condition, QStringLiteral("p"), nullptr, &box, 0);
    EXPECT_EQ(condition, QStringLiteral("is_prefix_site(p, 2) is not null"));
    // The id passed as the last argument wins over the box: key 2 is checked, but the term holds
    // 7. With 0 the choice is taken from the controls.
    BuildArtGroupBrandFilter(condition, QStringLiteral("a"), nullptr, &box, 7);
    EXPECT_EQ(condition, QStringLiteral("is_artgroup_brand(a, 7) is not null"));
    // A visible single choice comes before the check box list: the term holds its key 4, not the
    // checked key 2.
    FakeChoice combo(true, 4);
    BuildPrefixIdBrandFilter(condition, QStringLiteral("p"), &combo, &box, 0);
    EXPECT_EQ(condition, QStringLiteral("is_prefix_brand(p, 4) is not null"));
    // A hidden single choice gives no condition at all. The builder does not fall back to the
    // list, although that is shown and has a checked row.
    FakeChoice hidden(false, 4);
    BuildPrefixIdBrandFilter(condition, QStringLiteral("p"), &hidden, &box, 0);
    EXPECT_TRUE(condition.isEmpty());
    // A text key is written as a quoted literal with its inner quote doubled, while number keys go
    // in bare.
    FakeChoice text(true, QStringLiteral("SZ' or 1=1"));
    BuildPrefixBrandFilter(condition, QStringLiteral("p"), &text, nullptr, 0);
    EXPECT_EQ(condition, QStringLiteral("is_prefixstr_brand(p, 'SZ'' or 1=1') is not null"));
    // The row stays checked, but the checks of a hidden list do not count.
    box.shown = false;
    BuildStockBrandFilter(condition, QStringLiteral("s"), nullptr, &box, 0);
    EXPECT_TRUE(condition.isEmpty());
}

// One checked key is compared with "=", several with an "in" list, and the negated form becomes
// "not in". The separator and the condition are appended to the SQL text, which stays untouched
// when nothing is checked.
TEST(FilterBuilderTest, CheckComboConditionsAndKeyLists)
{
    FakeCheckCombo box({{QStringLiteral("A"), QStringLiteral("a")},
                        {QStringLiteral("B'x"), QStringLiteral("b")},
                        {QStringLiteral("7"), QStringLiteral("c")}});
    QString sql = QStringLiteral("W");
    AppendCheckComboFilter(box, QStringLiteral(" and "), QStringLiteral("c"), sql, false, true);
    EXPECT_EQ(sql, QStringLiteral("W"));
    box.checked = {0};
    AppendCheckComboFilter(box, QStringLiteral(" and "), QStringLiteral("c"), sql, false, true);
    EXPECT_EQ(sql, QStringLiteral("W and c = 'A'"));
    // Having all rows checked is not treated as no restriction: the list is still written out in
    // full.
    box.checked = {0, 1, 2};
    sql.clear();
    AppendCheckComboFilter(box, QStringLiteral(" and "), QStringLiteral("c"), sql, true, true);
    EXPECT_EQ(sql, QStringLiteral(" and c not in('A','B''x','7')"));
    sql.clear();
    // Turning quoting off affects a key just when it consists of digits. Text keys keep their
    // quotes, so a mixed list is still valid SQL.
    AppendCheckComboFilter(box, QString(), QStringLiteral("c"), sql, false, false);
    EXPECT_EQ(sql, QStringLiteral("c in('A','B''x',7)")); // only digits go bare
    QString list;
    GetCheckComboKeyList(box, false, list);
    EXPECT_EQ(list, QStringLiteral("'A','B''x',7"));
    box.checked = {2};
    // The list still holds the previous result here; unlike the filter above, it is replaced and
    // not extended, and it becomes empty when nothing is checked.
    GetCheckComboKeyList(box, true, list);
    EXPECT_EQ(list, QStringLiteral("'7'"));
    box.checked.clear();
    GetCheckComboKeyList(box, true, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(FilterBuilderTest, SettingCheckingAndCaptions)
{
    FakeCheckCombo box = threeRows();
    box.checked = {0};
    // The given keys are added to what is already checked: row 0 stays in front and key 3 adds row
    // 2 behind it.
    CheckComboSetKeys(box, QStringLiteral("3,9,1"), false); // 9 is unknown, 1 stays once
    EXPECT_EQ(box.checked, (QList<int>{0, 2}));
    // An unknown number is skipped, but a key that is no number at all raises the conversion
    // error.
    EXPECT_THROW(CheckComboSetKeys(box, QStringLiteral("2,x"), false), EConvertError);
    EXPECT_TRUE(IsCheckComboKeyChecked(box, QStringLiteral("3")));
    // Keys are compared as texts, so "03" is not the key "3".
    EXPECT_FALSE(IsCheckComboKeyChecked(box, QStringLiteral("03")));
    // The old checks are dropped first and the rows then checked from the top. Keeping them would
    // have left row 2 ahead of row 1.
    CheckComboCheckAll(box);
    EXPECT_EQ(box.checked, (QList<int>{0, 1, 2}));
    box.checked = {1};
    // In contrast to the call above, existing checks stay in their place and just the missing rows
    // are added, which gives 1, 0, 2.
    SelectAllLookupRows(&box);
    EXPECT_EQ(box.checked, (QList<int>{1, 0, 2}));
    // A missing control is accepted and nothing happens.
    SelectAllLookupRows(nullptr);

    box.checked = {0, 1};
    // The ampersand marks the label's shortcut key and must not appear in the caption.
    QLabel label(QStringLiteral("&Márka"));
    QString caption = QStringLiteral("Szűrés: ");
    AppendCheckComboCaption(caption, &label, box);
    EXPECT_EQ(caption, QStringLiteral("Szűrés: Márka: Ford,Kia;"));
    box.checked.clear();
    // With nothing checked the caption gets neither the label nor an empty list.
    AppendCheckComboCaption(caption, &label, box);
    EXPECT_EQ(caption, QStringLiteral("Szűrés: Márka: Ford,Kia;"));
}

// The search text is trimmed, put in upper case, its quote doubled, and then framed with percent
// signs, so it is found anywhere in the column. The column is raised to upper case in the SQL as
// well, or the two sides would not match.
TEST(FilterBuilderTest, LikeIntAndPrefixIndex)
{
    QString sql;
    AppendLikeFilter(sql, QStringLiteral(" and "), QStringLiteral("  o'brien "), QStringLiteral("c.name"),
                     true);
    EXPECT_EQ(sql, QStringLiteral(" and nls_upper(c.name,'nls_sort = BINARY') like '%O''BRIEN%'"));
    // Blank text and the number 0 both mean no filter and add nothing, not even the separator. A
    // search for the id 0 itself is therefore not possible with this function.
    AppendLikeFilter(sql, QStringLiteral(" and "), QStringLiteral("   "), QStringLiteral("c.name"), true);
    AppendIntFilter(sql, 0, QStringLiteral(" and "), QStringLiteral("id"));
    AppendIntFilter(sql, 12, QStringLiteral(" and "), QStringLiteral("id"));
    EXPECT_EQ(sql,
              QStringLiteral(" and nls_upper(c.name,'nls_sort = BINARY') like '%O''BRIEN%' and id = 12"));
    // The first match in list order counts: "bc" at 1 is found before "bd" at 2. No match gives
    // -1.
    EXPECT_EQ(IndexOfPrefix({QStringLiteral("ab"), QStringLiteral("bc"), QStringLiteral("bd")},
                            QStringLiteral("b")),
              1);
    EXPECT_EQ(IndexOfPrefix({QStringLiteral("ab")}, QStringLiteral("x")), -1);
}

// The date decides whether there is a result: without a date control or a date in it the value is
// invalid, whatever the time is. A missing time control just means midnight.
TEST(DateTimeFromEditsTest, TheDayOfTheDateAndTheTimeOfTheTimeEdit)
{
    TZDateEdit date;
    QTimeEdit time;
    time.setTime(QTime(14, 30, 15));
    EXPECT_FALSE(Tdata_mod::DateTimeFromEdits(&date, &time).isValid()); // no date: nothing
    date.SetDate(qiro::ToDateTime(QDate(2024, 3, 5)));
    EXPECT_EQ(Tdata_mod::DateTimeFromEdits(&date, &time), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_EQ(Tdata_mod::DateTimeFromEdits(&date, nullptr), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(Tdata_mod::DateTimeFromEdits(nullptr, &time).isValid());
}

// The call creates a real file and returns a name made from it. With an extension, the returned
// name is the created file's name with the extension added, so the two differ.
TEST(TempFileNameTest, AFreshFileInTheTemporaryFolder)
{
    QString dir;
    Tdata_mod::GetWindowsTempDir(dir);
    EXPECT_TRUE(dir.endsWith(u'/'));
    const struct
    {
        const char *prefix;
        // A blank extension counts as none, so no dot is added to the name.
        const char *extension;
    } cases[] = {{"qiro", "pdf"}, {"qiro", " "}, {"../../kiut", ""}};
    for (const auto &c : cases) {
        QString name;
        Tdata_mod::MakeTempFileName(QString::fromLatin1(c.prefix), QString::fromLatin1(c.extension), name);
        ASSERT_FALSE(name.isEmpty()) << c.prefix;
        // Gets back to the created file by cutting the extension and its dot: for "pdf" that is
        // four characters.
        const QString created = QString::fromLatin1(c.extension).trimmed().isEmpty()
                                    ? name
                                    : name.chopped(int(qstrlen(c.extension)) + 1);
        EXPECT_TRUE(QFileInfo::exists(created)) << name.toStdString();
        // The folder part of the prefix must not lead out of the temporary folder: "../../kiut"
        // may contribute just its last part to the file name. The slash is added on both sides
        // because absolutePath() ends without one.
        EXPECT_EQ(QFileInfo(created).absolutePath() + u'/', QDir(dir).absolutePath() + u'/') << c.prefix;
        EXPECT_TRUE(QFileInfo(created).fileName().startsWith(QFileInfo(QString::fromLatin1(c.prefix)).fileName()));
        if (!QString::fromLatin1(c.extension).trimmed().isEmpty()) {
            EXPECT_TRUE(name.endsWith(u'.' + QString::fromLatin1(c.extension)));
        }
        // The file was really created on disk, so each case removes its own.
        QFile::remove(created);
    }
}

// The returned definitions are the table's own object, not a copy, so an index added through the
// pointer can then be selected by name.
TEST(ComponentIndexTest, OnlyMemoryTablesHaveIndexes)
{
    TZMemTable table;
    table.FieldDefs().Add(QStringLiteral("code"), ftString, 10);
    table.Open();
    for (const char *code : {"B", "C", "A"})
        table.AppendRecord({QString::fromLatin1(code)});
    TZIndexDefs *defs = Tdata_mod::GetComponentIndexDefs(&table);
    // Asserted and not merely expected, because the pointer is used on the next line.
    ASSERT_EQ(defs, &table.IndexDefs());
    // The index is defined before its name is selected below.
    defs->Add(QStringLiteral("by_code"), QStringLiteral("code"));
    Tdata_mod::SetComponentIndexName(&table, QStringLiteral("by_code"));
    EXPECT_EQ(table.IndexName(), QStringLiteral("by_code"));
    // The rows were added as B, C, A; reading A first shows that the index really orders the table
    // and that not just its name was stored.
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("code"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(Tdata_mod::GetComponentIndexDefs(nullptr), nullptr);
    Tdata_mod::SetComponentIndexName(nullptr, QStringLiteral("by_code")); // nothing to set, no fault
}

} // namespace
