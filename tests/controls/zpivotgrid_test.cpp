// The pivot grid: cross tables, totals, summaries, top values and the field bar,
// offscreen.

#include "base/formatsettings.h"
#include "controls/zpivotgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zgridstyles.h"
#include "controlstestsupport.h"
#include "rpc/memtable.h"
#include "widgets/onmodal.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// A number with two decimals and a point, as the fixture's settings write it.
QString pointed(double value, char, int decimals)
{
    // QString::number writes a point whatever the default locale is, so the expected texts stay
    // right under the German locale that SetUp installs. The unnamed char parameter is ignored;
    // the format is fixed as 'f'.
    return QString::number(value, 'f', decimals);
}

// Each test starts from the same pivot: cities in rows, years in columns, amounts summed in the
// cells and the model in the filter area. A test then moves or reconfigures these fields and reads
// the result back as text.
struct PivotFixture : ::testing::Test
{
    // The declaration order matters: members are destroyed in reverse, so the grid goes before the
    // data source it reads from, and the source before its table.
    TZMemTable table;
    TZDataSource source;
    std::unique_ptr<TZcxDBPivotGrid> grid;
    TZcxDBPivotGridField *city = nullptr;
    TZcxDBPivotGridField *model = nullptr;
    TZcxDBPivotGridField *date = nullptr;
    TZcxDBPivotGridField *amount = nullptr;
    // The amounts as the records hold them (the null one left out).
    const QList<double> amounts{100, 50, 200, 70, 300};

    // Both saved values are taken while the fixture is constructed, before SetUp changes the
    // process-wide settings; a default-constructed QLocale is the default locale of that moment.
    TFormatSettings kept = TFormatSettings::Current();
    QLocale keptLocale;

    void SetUp() override
    {
        // The cells follow the program's format settings: here an installation with a
        // decimal point, under a process locale that has a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TFormatSettings settings = kept;
        settings.DecimalSeparator = QLatin1Char('.');
        settings.ThousandSeparator = QLatin1Char(',');
        TFormatSettings::SetCurrent(settings);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("MODEL", ftString, 30);
        table.FieldDefs().Add("SOLD", ftDateTime);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        // The records leave gaps on purpose: by city and year they give Budapest 70 and 200,
        // Debrecen only 300 in 2025, Győr 100 + 50 in 2024, and Pécs one record whose amount is
        // null. An invalid QTime with a valid date means midnight.
        const QVariantList rows[] = {
            {"Győr", "Octavia", QDateTime(QDate(2024, 3, 10), QTime()), 100.0},
            {"Győr", "Fabia", QDateTime(QDate(2024, 5, 2), QTime()), 50.0},
            {"Budapest", "Octavia", QDateTime(QDate(2025, 1, 15), QTime()), 200.0},
            {"Budapest", "Octavia", QDateTime(QDate(2024, 7, 20), QTime()), 70.0},
            {"Debrecen", "Superb", QDateTime(QDate(2025, 2, 1), QTime()), 300.0},
            {"Pécs", "Fabia", QDateTime(QDate(2025, 3, 3), QTime()), QVariant()},
        };
        for (const QVariantList &row : rows)
            table.AppendRecord(row);
        source.SetDataSet(&table);
        grid = std::make_unique<TZcxDBPivotGrid>();
        grid->resize(800, 400);
        grid->BeginUpdate();
        city = field("CITY", "&Város", faRow);
        model = field("MODEL", "Típus", faFilter);
        date = field("SOLD", "Év", faColumn);
        // Grouping by year folds the six different dates into two columns, 2024 and 2025.
        date->SetGroupInterval(giDateYear);
        amount = field("AMOUNT", "Összeg", faData);
        amount->DisplayFormat = "0.00";
        grid->SetDataSource(&source);
        grid->EndUpdate();
    }
    void TearDown() override
    {
        // Format settings and default locale belong to the whole process, so leaving them changed
        // would alter the texts other tests see.
        TFormatSettings::SetCurrent(kept);
        QLocale::setDefault(keptLocale);
    }
    TZcxDBPivotGridField *field(const char *name, const char *caption, TcxPivotGridFieldArea area)
    {
        TZcxDBPivotGridField *f = grid->CreateField();
        f->SetFieldName(name);
        f->Language()->SetDefCaption(QString::fromUtf8(caption));
        f->SetArea(area);
        return f;
    }
    // Reads one column from top to bottom, total rows included. RowCount does not count the header
    // line, which headers() reads separately.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellText(r, c);
        return out;
    }
    QStringList headers()
    {
        QStringList out;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            out << grid->ColumnHeaderText(c);
        return out;
    }
};

} // namespace

TEST_F(PivotFixture, CrossTableOfRowAndColumnFieldsWithGrandTotals)
{
    // The ampersand in the caption given to field() marks a shortcut letter and is not part of
    // what Caption() returns.
    EXPECT_EQ(city->Caption(), "Város");
    // Column 0 carries the row field's caption and the row values, so the summaries start at
    // column 1.
    EXPECT_EQ(headers(), QStringList({"Város", "2024", "2025", "Végösszeg"}));
    EXPECT_EQ(column(0), QStringList({"Budapest", "Debrecen", "Győr", "Pécs", "Végösszeg"}));
    // A city without a record in that year shows an empty cell, not 0.00. Pécs keeps its row
    // although its only amount is null: the record makes the row, not the value.
    EXPECT_EQ(column(1), QStringList({"70.00", "", "150.00", "", "220.00"}));
    EXPECT_EQ(column(2), QStringList({"200.00", "300.00", "", "", "500.00"}));
    EXPECT_EQ(column(3), QStringList({"270.00", "300.00", "150.00", "", "720.00"}));

    // Descending cities; the data set changing is summarised again.
    city->SetSortOrder(soDescending);
    // The record goes straight into the table with no call on the grid, so the next read must
    // already include it: a new city in the rows and 720 + 10 = 730 in the total.
    table.AppendRecord({"Zalaegerszeg", "Fabia", QDateTime(QDate(2025, 6, 1), QTime()), 10.0});
    // Only the cities turn round; the grand total row stays last in either sort order.
    EXPECT_EQ(column(0), QStringList({"Zalaegerszeg", "Pécs", "Győr", "Debrecen", "Budapest", "Végösszeg"}));
    EXPECT_EQ(grid->CellText(grid->RowCount() - 1, 3), "730.00");
}

TEST_F(PivotFixture, NestedRowFieldsGetGroupTotalsUnlessSwitchedOff)
{
    // The model joins the row area after the city and so becomes the inner level. With the date
    // gone from the columns, a single value column is left, headed by the data field's caption.
    model->SetArea(faRow);
    date->SetArea(faFilter);
    EXPECT_EQ(headers(), QStringList({"Város", "Típus", "Összeg"}));
    // Ten rows: five city and model pairs, a total for each of the four cities, and the grand
    // total. A city gets its total row even when it has just one model.
    EXPECT_EQ(column(0), QStringList({"Budapest", "Budapest összesen", "Debrecen", "Debrecen összesen", "Győr", "Győr",
                                      "Győr összesen", "Pécs", "Pécs összesen", "Végösszeg"}));
    EXPECT_EQ(column(1), QStringList({"Octavia", "", "Superb", "", "Fabia", "Octavia", "", "Fabia", "", ""}));
    // Budapest's Octavia is 200 + 70, since both years now fall into one cell. The two Pécs rows
    // stay empty because a total over nothing but nulls is null as well.
    EXPECT_EQ(column(2), QStringList({"270.00", "270.00", "300.00", "300.00", "50.00", "100.00", "150.00", "", "",
                                      "720.00"}));
    // Without the four city totals, the five pairs and the grand total remain: 6 rows.
    city->SetTotalsVisibility(tvNone);
    EXPECT_EQ(grid->RowCount(), 6);
    // The model field moved before the city: the order of the row fields follows.
    model->SetAreaIndex(0);
    EXPECT_EQ(grid->ColumnHeaderText(0), "Típus");
    // With the model as the outer level, its first value in ascending order opens the table, where
    // Budapest stood before.
    EXPECT_EQ(grid->CellText(0, 0), "Fabia");
}

TEST_F(PivotFixture, SummaryTypesOverTheValuesThatAreThere)
{
    date->SetArea(faFilter);
    double sum = 0;
    double squares = 0;
    for (double v : amounts)
        sum += v, squares += v * v;
    const double n = amounts.size();
    // The sum of squared deviations from the mean, computed without a second pass: squares 147400
    // and sum 720 over n = 5 give 147400 - 103680 = 43720. The sample variance is then 43720 / 4 =
    // 10930 and the population variance 43720 / 5 = 8744.
    const double spread = squares - sum * sum / n;
    const struct
    {
        TcxPivotGridSummaryType type;
        double expected;
    } cases[] = {
        {stCount, n},
        {stSum, sum},
        {stMin, *std::min_element(amounts.begin(), amounts.end())},
        {stMax, *std::max_element(amounts.begin(), amounts.end())},
        {stAverage, sum / n},
        {stStdDev, std::sqrt(spread / (n - 1))},
        {stStdDevP, std::sqrt(spread / n)},
        {stVariance, spread / (n - 1)},
        {stVarianceP, spread / n},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        amount->SetSummaryType(c.type);
        // Empty row and column value lists ask for the grand total, and one row value limits it to
        // that city, as below. The tolerance absorbs rounding, as the grid may add up in another
        // order than this test.
        EXPECT_NEAR(grid->Summary(amount, {}, {}).toDouble(), c.expected, 1e-9);
    }
    // Pécs has no amount: a count of 0, no sum.
    amount->SetSummaryType(stCount);
    // Null amounts are not counted, which is also why n above is 5 for six records.
    EXPECT_EQ(grid->Summary(amount, {"Pécs"}, {}).toInt(), 0);
    amount->SetSummaryType(stSum);
    EXPECT_TRUE(grid->Summary(amount, {"Pécs"}, {}).isNull());
}

TEST_F(PivotFixture, VariationsAndDataVisibility)
{
    // Columns 2024, 2025, total; row Budapest first.
    const struct
    {
        TcxPivotGridSummaryVariation variation;
        QStringList budapest;
    } cases[] = {
        {svNone, {"70.00", "200.00", "270.00"}},
        {svAbsolute, {"", "130.00", ""}},
        {svPercent, {"", pointed((200.0 - 70.0) / 70.0 * 100.0, 'f', 2) + " %", ""}},
        {svPercentOfColumn, {pointed(70.0 / 220.0 * 100.0, 'f', 2) + " %",
                             pointed(200.0 / 500.0 * 100.0, 'f', 2) + " %",
                             pointed(270.0 / 720.0 * 100.0, 'f', 2) + " %"}},
        {svPercentOfRow, {pointed(70.0 / 270.0 * 100.0, 'f', 2) + " %",
                          pointed(200.0 / 270.0 * 100.0, 'f', 2) + " %", "100.00 %"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.variation));
        amount->SetSummaryVariation(c.variation);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping: the commas inside the list would otherwise split it into several macro
        // arguments.
        EXPECT_EQ((QStringList{grid->CellText(0, 1), grid->CellText(0, 2), grid->CellText(0, 3)}), c.budapest);
    }
    // Back to plain sums, so that an empty cell below can only come from the visibility setting.
    amount->SetSummaryVariation(svNone);
    amount->SetDataVisibility(dvGrandTotalCells);
    EXPECT_EQ(grid->CellText(0, 1), "");
    EXPECT_EQ(grid->CellText(0, 3), "270.00");
    amount->SetDataVisibility(dvCrossAndTotalCells);
    EXPECT_EQ(grid->CellText(0, 1), "70.00");
    EXPECT_EQ(grid->CellText(0, 3), "");
}

TEST_F(PivotFixture, TopValuesKeepTheLargestAndSumUpTheOthers)
{
    date->SetArea(faFilter);
    // The two largest sums are Debrecen's 300 and Budapest's 270. The count decides which cities
    // stay, not their order: they are still listed alphabetically.
    city->SetTopValueCount(2);
    EXPECT_EQ(column(0), QStringList({"Budapest", "Debrecen", "Végösszeg"}));
    // The grand total covers only the cities kept: 270 + 300 = 570. Once the others get their own
    // row, with Győr's 150 and nothing from Pécs, it is 720 again.
    EXPECT_EQ(grid->CellText(2, 1), "570.00");
    city->SetTopValueShowOthers(true);
    EXPECT_EQ(column(0), QStringList({"Budapest", "Debrecen", "Egyéb", "Végösszeg"}));
    EXPECT_EQ(grid->CellText(2, 1), "150.00");
    EXPECT_EQ(grid->CellText(3, 1), "720.00");
}

TEST_F(PivotFixture, GroupIntervalsOfDatesTextsAndNumbers)
{
    // Each case pairs a raw value with the key it is grouped under. Days of the week count from
    // Monday as 1, so Thursday 2 May 2024 gives 4; the alphabetical key skips leading blanks and
    // is upper case; 37.5 goes under 30; a null stays null instead of becoming a month.
    const struct
    {
        TcxPivotGridGroupInterval interval;
        QVariant value;
        QVariant expected;
    } cases[] = {
        {giDateMonth, QDateTime(QDate(2024, 5, 2), QTime(10, 0)), 5},
        {giDateQuarter, QDateTime(QDate(2024, 5, 2), QTime()), 2},
        {giDateYear, QDate(2024, 5, 2), 2024},
        {giDateDayOfWeek, QDate(2024, 5, 2), 4},
        {giDate, QDateTime(QDate(2024, 5, 2), QTime(10, 0)), QDate(2024, 5, 2)},
        {giAlphabetical, "  szabó", "S"},
        {giNumeric, 37.5, 30.0},
        {giDefault, "Győr", "Győr"},
        {giDateMonth, QVariant(), QVariant()},
    };
    // GroupValue is handed its value directly, so this field needs neither a field name nor an
    // area.
    TZcxDBPivotGridField *f = grid->CreateField();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.interval));
        f->SetGroupInterval(c.interval);
        EXPECT_EQ(f->GroupValue(c.value), c.expected);
    }
    f->SetGroupInterval(giDateMonth);
    // The group key is a number and becomes a name only for display. The name is Hungarian
    // although the fixture's default locale is German.
    EXPECT_EQ(f->ValueText(5), QStringLiteral("május"));
}

TEST_F(PivotFixture, FieldButtonsMoveAndSortFields)
{
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    // Clicks a field's button and picks an entry from the menu that pops up. Actions are found by
    // object name, so the check does not depend on the menu's captions.
    auto choose = [&](TZcxDBPivotGridField *f, const QString &actionName) {
        QToolButton *button = grid->FieldButton(f);
        ASSERT_NE(button, nullptr);
        bool chosen = false;
        // The timer has to be set before the click, because the menu holds up the click until it
        // is closed and nothing after it could answer the menu. A failed ASSERT leaves just this
        // inner lambda; chosen then stays false and the check after the click reports it.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction *action = menu->findChild<QAction *>(actionName);
            ASSERT_NE(action, nullptr);
            qiro::test::clickMenuItem(menu, action);
            chosen = true;
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(chosen);
        QApplication::processEvents();
    };
    choose(model, "MoveTo0"); // the model into the column area, after the year
    EXPECT_EQ(model->Area(), faColumn);
    // Each year now splits into its models: column 1 is Fabia in 2024, column 2 Octavia in 2024,
    // and column 3 the total of that year.
    EXPECT_EQ(grid->ColumnHeaderText(1), "2024 - Fabia");
    EXPECT_EQ(grid->ColumnHeaderText(3), "2024 összesen");
    choose(city, "SortDescending");
    EXPECT_EQ(grid->CellText(0, 0), "Pécs");
    EXPECT_TRUE(grid->FieldButton(city)->text().endsWith("▼"));
    // The action's name ends in the numeric value of the summary type, so it is built from the
    // enum and not written out.
    choose(amount, QStringLiteral("Summary%1").arg(int(stCount)));
    EXPECT_EQ(amount->SummaryType(), stCount);
    // Five of the six records have an amount. A count is shown as a whole number even though the
    // field's display format is 0.00.
    EXPECT_EQ(grid->CellText(grid->RowCount() - 1, grid->ColumnCount() - 1), "5");
}

// A field in the filter area gets a value choice: its button's menu opens the values the
// records hold, all ticked; the records of a value unticked count nowhere (its rows go, the
// totals drop) until it is ticked again; out of the filter area the choice filters nothing.
TEST_F(PivotFixture, AFilterFieldsValueChoiceLeavesOutTheRecordsOfTheUntickedValues)
{
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    // The last row and column are looked up on every call, since filtering removes rows and moving
    // a field changes the columns.
    const auto grandTotal = [&] { return grid->CellText(grid->RowCount() - 1, grid->ColumnCount() - 1); };
    ASSERT_EQ(column(0), (QStringList{"Budapest", "Debrecen", "Győr", "Pécs", "Végösszeg"}));
    ASSERT_EQ(grandTotal(), "720.00");
    // Opens the model's value choice from its button and answers it: the values shown
    // and their ticks, then the keys pressed on the list and the button pressed.
    const auto choose = [&](const QList<Qt::Key> &keys, bool ok) {
        QStringList shown;
        qiro::test::OnModal<TZcxPivotGridFilterDialog> answer([&](TZcxPivotGridFilterDialog *d) {
            // The ticks are noted before any key is sent, so the returned list shows the state the
            // dialog opened with, not the one it was left in.
            for (int i = 0; i < d->Values->count(); ++i)
                shown << d->Values->item(i)->text() +
                             (d->Values->item(i)->checkState() == Qt::Checked ? QStringLiteral(" +") : QStringLiteral(" -"));
            d->Values->setFocus();
            for (Qt::Key key : keys)
                QTest::keyClick(d->Values, key);
            QTest::mouseClick(ok ? d->OkButton : d->CancelButton, Qt::LeftButton);
        });
        // Two popups follow each other here: this timer picks the entry from the menu, and the
        // handler set up above answers the dialog which that entry opens. Both must be in place
        // before the click.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction *action = menu->findChild<QAction *>(QStringLiteral("FilterValues"));
            ASSERT_NE(action, nullptr);
            qiro::test::clickMenuItem(menu, action);
        });
        QTest::mouseClick(grid->FieldButton(model), Qt::LeftButton);
        // An ASSERT would not compile at this level: it expands to a plain return, and this lambda
        // returns a list.
        EXPECT_TRUE(answer.answered());
        QApplication::processEvents();
        return shown;
    };
    // Octavia unticked (the second value): Budapest sold only Octavias.
    EXPECT_EQ(choose({Qt::Key_Down, Qt::Key_Space}, true), (QStringList{"Fabia +", "Octavia +", "Superb +"}));
    EXPECT_EQ(model->FilterExcluded(), QVariantList{"Octavia"});
    EXPECT_EQ(column(0), (QStringList{"Debrecen", "Győr", "Pécs", "Végösszeg"}));
    // The Octavias account for 100 + 200 + 70 = 370, and 720 - 370 = 350. Pécs stays in the rows
    // because its Fabia record still counts, null amount or not.
    EXPECT_EQ(grandTotal(), "350.00");
    EXPECT_EQ(grid->CellText(1, grid->ColumnCount() - 1), "50.00"); // Győr's Fabia only
    // Cancelled, the choice stays.
    EXPECT_EQ(choose({Qt::Key_Space}, false), (QStringList{"Fabia +", "Octavia -", "Superb +"}));
    // The space key had unticked Fabia before Cancel was pressed; had that been kept, the total
    // would be 300.
    EXPECT_EQ(grandTotal(), "350.00");
    // Ticked again, every record counts.
    choose({Qt::Key_Down, Qt::Key_Space}, true);
    EXPECT_TRUE(model->FilterExcluded().isEmpty());
    EXPECT_EQ(grandTotal(), "720.00");
    // A choice filters only while its field stands in the filter area.
    model->SetFilterExcluded({QStringLiteral("Octavia"), QStringLiteral("Fabia")});
    // Set from code this time, not through the dialog: only Debrecen's Superb is left.
    EXPECT_EQ(grandTotal(), "300.00");
    model->SetArea(faColumn);
    EXPECT_EQ(grandTotal(), "720.00");
}

// Many fields make a field bar wider than the grid: the bar scrolls sideways instead of
// widening the grid, and its last button, scrolled to, still moves its field.
TEST_F(PivotFixture, AFieldBarWiderThanTheGridScrollsSidewaysAndKeepsItsButtons)
{
    grid->BeginUpdate();
    TZcxDBPivotGridField *last = nullptr;
    // All thirty fields read the same column, as only their number and the width of their captions
    // matter. The temporary UTF-8 buffer lives until the call ends, long enough for field() to
    // turn it back into a QString.
    for (int i = 1; i <= 30; ++i)
        last = field("MODEL", QStringLiteral("Hosszú szűrőmező %1").arg(i).toUtf8().constData(), faFilter);
    grid->EndUpdate();
    grid->resize(400, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    // The layout's minimum must stay below the 400 pixels set above, otherwise the buttons would
    // force the window wider and there would be nothing to scroll.
    EXPECT_LT(grid->layout()->totalMinimumSize().width(), 400);
    auto *bar = grid->findChild<QScrollArea *>(QStringLiteral("FieldBarScroll"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->horizontalScrollBar()->maximum(), 0);
    QToolButton *button = grid->FieldButton(last);
    ASSERT_NE(button, nullptr);
    // The scroll bar takes height from the bar; the buttons must still fit above it uncut.
    EXPECT_GE(bar->viewport()->height(), button->height());
    qiro::test::ScrollIntoView(button);
    // The button's rectangle in viewport coordinates: it must lie wholly inside the visible part,
    // or the click below could miss it.
    const QRect shown(button->mapTo(bar->viewport(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(bar->viewport()->rect().contains(shown)) << shown.x() << "," << shown.y();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        qiro::test::clickMenuItem(menu, menu->findChild<QAction *>(QStringLiteral("MoveTo1")));
        chosen = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(last->Area(), faRow);
}

TEST_F(PivotFixture, DestroyedGridsLeaveThePivotRegistry)
{
    auto &registry = TZcxRegisteredStyleSheet::Of(TZStyleKind::PivotGrid);
    // The fixture's own grid is registered already, so the counts are compared with this starting
    // value and not with fixed numbers.
    const int before = registry.RegisteredCount();
    auto second = std::make_unique<TZcxDBPivotGrid>();
    EXPECT_EQ(registry.RegisteredCount(), before + 1);
    second.reset();
    EXPECT_EQ(registry.RegisteredCount(), before);
    TZcxPivotGridStyleSheet sheet;
    TcxStyle content;
    content.Color = QColor(Qt::yellow);
    sheet.SetStyle(ssContent, &content);
    // A sheet set on the registry reaches grids that already exist: the fixture's grid reports it,
    // and the Budapest 2024 cell takes its background from the content style.
    registry.SetStyleSheet(&sheet);
    EXPECT_EQ(grid->Styles()->StyleSheet(), &sheet);
    EXPECT_EQ(grid->View()->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // The sheet and its style are locals handed over by address, while the fixture's grid outlives
    // them, so the sheet has to be withdrawn before this scope ends.
    registry.SetStyleSheet(nullptr);
}

TEST_F(PivotFixture, FieldsFromDefinitionsStartHiddenWithTheirPivotSettings)
{
    TZColumnDef def;
    def.ID = 7;
    def.FieldName = "MODEL";
    def.Caption = "&Típus";
    def.CaptionId = 1234;
    def.GroupText = "Jármű";
    def.GroupTextId = 4321;
    def.PivotArea = faColumn;
    def.PivotGroupInterval = giAlphabetical;
    def.PivotSummaryType = stMax;
    def.PivotSummaryVariation = svPercentOfRow;
    def.PivotDataVisibility = dvGrandTotalCells;
    def.PivotTotalsVisibility = tvNone;
    const int index = AddPivotFieldFromDef(grid.get(), def);
    TZcxDBPivotGridField *f = grid->Fields(index);
    EXPECT_EQ(f->FieldName(), "MODEL");
    // The group text is put in front of the caption, and the ampersand is dropped. The joined text
    // matches neither of the two text ids, and the language id is -1 instead of one of them.
    EXPECT_EQ(f->Caption(), "Jármű - Típus");
    EXPECT_EQ(f->Language()->LanguageID(), -1);
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(f->SortingAllowed());
    EXPECT_EQ(f->Area(), faColumn);
    EXPECT_EQ(f->GroupInterval(), giAlphabetical);
    EXPECT_EQ(f->SummaryType(), stMax);
    EXPECT_EQ(f->SummaryVariation(), svPercentOfRow);
    EXPECT_EQ(f->DataVisibility(), dvGrandTotalCells);
    EXPECT_EQ(f->TotalsVisibility(), tvNone);
    // Invisible: the table is the same as without it until it is shown.
    EXPECT_EQ(grid->ColumnCount(), 4);
    f->SetVisible(true);
    // The shown field joins the columns after the year, and its alphabetical grouping reduces
    // Fabia to F. It works beside the fixture's own field on MODEL, which stays in the filter
    // area.
    EXPECT_EQ(grid->ColumnHeaderText(1), "2024 - F");
}
