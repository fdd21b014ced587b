// What a grid cell shows for numbers with a display format and for dates: the text
// around the digits of the format ("%"), the second section for negative numbers,
// separators and dates from the program's format settings rather than the platform
// locale's.

#include "base/formatsettings.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct GridFormatFixture : ::testing::Test
{
    TFormatSettings kept = TFormatSettings::Current();
    QLocale keptLocale;
    std::unique_ptr<TZcxGrid> grid = std::make_unique<TZcxGrid>();
    TZcxGridDBTableView *view = grid->CreateView();
    TZcxGridDBColumn *column = view->CreateColumn();

    void SetUp() override
    {
        // The process locale has the opposite separators: the cells must not follow it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TFormatSettings settings = kept;
        settings.DecimalSeparator = QLatin1Char(',');
        settings.ThousandSeparator = QChar(0x00A0);
        settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        settings.DateSeparator = QLatin1Char('-');
        settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
        TFormatSettings::SetCurrent(settings);
    }
    void TearDown() override
    {
        TFormatSettings::SetCurrent(kept);
        QLocale::setDefault(keptLocale);
    }
};

TEST_F(GridFormatFixture, NumbersFollowTheFormatSettingsAndKeepTheTextAroundTheirDigits)
{
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        const char *format;
        QVariant value;
        QString shown;
    } cases[] = {
        {",0.00 %;-,0.00 %", 27.0, QStringLiteral("27,00 %")},
        {",0.00 %;-,0.00 %", -5.0, QStringLiteral("-5,00 %")},
        {"0.0 \"db\"", 3.25, QStringLiteral("3,3 db")},
        {",##0.000000;-,##0.000000", 395.2, QStringLiteral("395,200000")},
        {"0", -12.4, QStringLiteral("-12")},
        {",0.00;-,0.00", 127000.0, QStringLiteral("127") + nbsp + QStringLiteral("000,00")},
        // A number the server sent as text shows like any other in a number column.
        {",0.00;-,0.00", QStringLiteral("127000"), QStringLiteral("127") + nbsp + QStringLiteral("000,00")},
        {",0;-,0", QStringLiteral("100000.4"), QStringLiteral("100") + nbsp + QStringLiteral("000")},
        // Without a format: every digit, the settings' separators.
        {"", 1.5, QStringLiteral("1,5")},
        {"", 36002.0, QStringLiteral("36") + nbsp + QStringLiteral("002")},
        {"", -1234.25, QStringLiteral("-1") + nbsp + QStringLiteral("234,25")},
        // A text that is no number stays as it is.
        {",0.00", QStringLiteral("n/a"), QStringLiteral("n/a")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        column->DisplayFormat = QString::fromUtf8(c.format);
        EXPECT_EQ(column->DisplayText(c.value), c.shown);
    }
}

TEST_F(GridFormatFixture, DatesShowInTheProgramsShortDateFormat)
{
    EXPECT_EQ(column->DisplayText(QDate(2012, 1, 5)), QStringLiteral("05-01-2012"));
    EXPECT_EQ(column->DisplayText(QDateTime(QDate(2012, 1, 5), QTime(0, 0))), QStringLiteral("05-01-2012"));
    EXPECT_EQ(column->DisplayText(QDateTime(QDate(2012, 1, 5), QTime(14, 3, 9))),
              QStringLiteral("05-01-2012 14:03:09"));

    // The data grid's cells read the same way.
    TZMemTable table;
    table.FieldDefs().Add("DAY", ftDate);
    table.FieldDefs().Add("AT", ftDateTime);
    table.Open();
    EXPECT_EQ(GridValueText(table.FieldByName("DAY"), QDateTime(QDate(2026, 12, 17), QTime(8, 30))),
              QStringLiteral("17-12-2026"));
    EXPECT_EQ(GridValueText(table.FieldByName("AT"), QDateTime(QDate(2026, 12, 17), QTime(8, 30))),
              QStringLiteral("17-12-2026 08:30:00"));
}

} // namespace
