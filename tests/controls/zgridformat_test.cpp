// What a grid cell shows for numbers with a display format and for dates: the text
// around the digits of the format ("%"), the second section for negative numbers,
// and dates in the program's short date format rather than the platform locale's.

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
    std::unique_ptr<TZcxGrid> grid = std::make_unique<TZcxGrid>();
    TZcxGridDBTableView *view = grid->CreateView();
    TZcxGridDBColumn *column = view->CreateColumn();

    void SetUp() override
    {
        TFormatSettings settings = kept;
        settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        settings.DateSeparator = QLatin1Char('-');
        settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
        TFormatSettings::SetCurrent(settings);
    }
    void TearDown() override { TFormatSettings::SetCurrent(kept); }
};

TEST_F(GridFormatFixture, NumbersKeepTheTextAroundTheDigitsOfTheirFormat)
{
    const QLocale locale;
    struct Case
    {
        const char *format;
        double value;
        QString shown;
    } cases[] = {
        {",0.00 %;-,0.00 %", 27, locale.toString(27.0, 'f', 2) + QStringLiteral(" %")},
        {",0.00 %;-,0.00 %", -5, QStringLiteral("-") + locale.toString(5.0, 'f', 2) + QStringLiteral(" %")},
        {"0.0 \"db\"", 3.25, locale.toString(3.25, 'f', 1) + QStringLiteral(" db")},
        {",##0.000000;-,##0.000000", 395.2, locale.toString(395.2, 'f', 6)},
        {"0", -12.4, locale.toString(-12.0, 'f', 0)},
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
