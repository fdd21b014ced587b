// Numbers and dates as the user reads them follow the program's format settings, whatever
// the process locale is: the same amount reads alike in a grid, an editor field, a message
// and a print.

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The no-break space, which the settings used here put between thousands.
const QChar kNbsp(0x00A0);

// Sets known format settings and a conflicting default locale around each test. Both are global to
// the process, so they are saved first and restored afterwards.
class NumberTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = TFormatSettings::Current();
        m_locale = QLocale();
        // A locale with the opposite separators: nothing may come from it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Just the date format is set; the decimal comma and the no-break space come from the
        // defaults of TFormatSettings.
        TFormatSettings hungarian;
        hungarian.ShortDateFormat = QStringLiteral("yyyy.mm.dd");
        TFormatSettings::SetCurrent(hungarian);
    }
    void TearDown() override
    {
        TFormatSettings::SetCurrent(m_saved);
        QLocale::setDefault(m_locale);
    }

private:
    TFormatSettings m_saved;
    QLocale m_locale;
};

// Lets the tables write the invisible no-break space as an underscore: 127_000,00 becomes the text
// a user would see.
QString nb(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('_'), kNbsp);
}

TEST_F(NumberTextTest, AmountsAndNumbersFollowTheSettingsNotTheLocale)
{
    // AmountText groups thousands and FixedNumberText does not; GroupedNumberText shows decimals
    // just where there are some. 2.675 is stored in binary as slightly less, yet must round up to
    // 2,68, and -0.001 rounds to zero without keeping its minus sign.
    const struct
    {
        QString shown;
        const char *expected; // '_' stands for the no-break space between thousands
    } cases[] = {
        {qiro::AmountText(127000, 2), "127_000,00"},
        {qiro::AmountText(100000, 0), "100_000"},
        {qiro::AmountText(-36002, 2), "-36_002,00"},
        {qiro::AmountText(45723, 0), "45_723"},
        {qiro::AmountText(2.675, 2), "2,68"},
        {qiro::FixedNumberText(12700, 2), "12700,00"},
        {qiro::FixedNumberText(27, 1), "27,0"},
        {FormatNumberText(QString(), 1.5), "1,5"},
        {qiro::GroupedNumberText(18000), "18_000"},
        {qiro::GroupedNumberText(-1234567.25), "-1_234_567,25"},
        {qiro::GroupedNumberText(999.5), "999,5"},
        {qiro::GroupedNumberText(-100), "-100"},
        {FormatNumberText(QStringLiteral(",0.00 %"), 1234.5), "1_234,50 %"},
        {FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), -0.001), "0,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown, nb(c.expected)) << c.expected;

    // Another installation's settings give its own separators.
    TFormatSettings us = TFormatSettings::Current();
    us.DecimalSeparator = QLatin1Char('.');
    us.ThousandSeparator = QLatin1Char(',');
    TFormatSettings::SetCurrent(us);
    EXPECT_EQ(qiro::AmountText(127000, 2), QStringLiteral("127,000.00"));
    EXPECT_EQ(FormatNumberText(QString(), 1.5), QStringLiteral("1.5"));
}

TEST_F(NumberTextTest, TypedNumbersAreReadInTheSettingsOrWithAPoint)
{
    // An ordinary space and a no-break space both work between thousands, and a point is accepted
    // beside the decimal comma. Empty text counts as a valid zero, while stray letters or a second
    // comma make the reading fail.
    const struct
    {
        const char *typed;
        bool ok;
        double value;
    } cases[] = {{"36 002,00", true, 36002}, {"36_002,5", true, 36002.5}, {"1.5", true, 1.5},
                 {"-12,25", true, -12.25},   {"", true, 0},                {"abc12x", false, 0},
                 {"12,3,4", false, 0}};
    for (const auto &c : cases) {
        // Starts as the opposite of the expected result, so the check fails if the function leaves
        // it untouched.
        bool ok = !c.ok;
        const double value = qiro::ReadNumberText(nb(c.typed), &ok);
        EXPECT_EQ(ok, c.ok) << c.typed;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
        }
    }
}

TEST_F(NumberTextTest, DatesAndNamesFollowTheSettingsNotTheLocale)
{
    EXPECT_EQ(qiro::ShortDateText(QDate(2023, 12, 31)), QStringLiteral("2023.12.31"));
    // An invalid date gives empty text.
    EXPECT_EQ(qiro::ShortDateText(QDate()), QString());
    // The hour is not padded and seconds are left out: 9:07, not 09:07:00.
    EXPECT_EQ(qiro::ShortDateTimeText(QDateTime(QDate(2024, 1, 5), QTime(9, 7))), QStringLiteral("2024.01.05 9:07"));
    EXPECT_EQ(qiro::LongTimeText(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
    // Days count from 1 for Monday to 7 for Sunday; false as the second argument asks for the
    // short name.
    EXPECT_EQ(qiro::DayNameText(1), QStringLiteral("hétfő"));
    EXPECT_EQ(qiro::DayNameText(7, false), QStringLiteral("V"));
    EXPECT_EQ(qiro::MonthNameText(12), QStringLiteral("december"));
}

} // namespace
