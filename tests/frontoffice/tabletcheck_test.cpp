// The tablet health check's rules without a window: the walk through pages and steps in
// rows of six, the FORD data checks in their order, the fuel line, the projected value
// of the agreed jobs only, and the 31 positional values of the header save.
#include "frontoffice/core/tabletcheck.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

// The list holds the number of items in each step. The walk's state is three numbers: the page,
// the step, and the index of the first item shown. Page 4 is the item list, and 7 is the
// authorisation page.
TEST(TabletCheck, AStepOfFourteenItemsShowsSixSixAndTwoAndTheWalkCrossesThePages)
{
    const QList<int> steps{14, 3};
    TTabletWalk walk;
    walk.Next(steps);
    EXPECT_EQ(walk.page, 2);
    // The second Next goes from page 2 straight to 4; page 3 is passed over.
    walk.Next(steps);
    ASSERT_EQ(walk.page, 4);
    QList<int> rows;
    // The rows are what is left of the step, capped at six: 14 - 0 gives 6, 14 - 6 = 8 gives 6,
    // and 14 - 12 gives 2.
    rows << walk.RowCount(steps);
    walk.Next(steps);
    rows << walk.RowCount(steps);
    walk.Next(steps);
    rows << walk.RowCount(steps);
    EXPECT_EQ(rows, (QList<int>{6, 6, 2}));
    // The end is reached because 12 + 2 is the whole step of 14.
    EXPECT_TRUE(walk.AtStepEnd(steps));
    // Two steps back undo the two forward moves: the first item goes from 12 to 6 and then to 0.
    walk.Back(steps);
    walk.Back(steps);
    EXPECT_EQ(walk.first, 0) << "back from the second page shows items 1 to 6";
    EXPECT_EQ(walk.step, 0);
    walk.Back(steps);
    EXPECT_EQ(walk.page, 2) << "before the first step lies the initial request";

    // Through the second step to the authorisation page, where "Next Step" stops.
    walk = TTabletWalk{4, 0, 12};
    // Starting on page 4 at the last two items of the first step, Next has nothing left there, so
    // it moves to step 1 and starts again at item 0. That step has three items, hence three rows.
    walk.Next(steps);
    EXPECT_EQ(walk.step, 1);
    EXPECT_EQ(walk.first, 0);
    EXPECT_EQ(walk.RowCount(steps), 3);
    // Three items fit on one screen and no further step follows, so a single Next leaves the item
    // list.
    walk.Next(steps);
    EXPECT_EQ(walk.page, 7);
    walk.Next(steps);
    EXPECT_EQ(walk.page, 7);
    walk.Back(steps);
    EXPECT_EQ(walk.page, 4);
    // The previous step starts at its first six items.
    walk.Back(steps);
    EXPECT_EQ(walk.step, 0);
    // Forward and back are not mirror images across a step border: the first step was left from
    // item 12, but is entered again at 0.
    EXPECT_EQ(walk.first, 0);
    // The tyres and body pages return to the items.
    walk.page = 5;
    // Next on such a side page means return to the list, not onward to the following page number.
    walk.Next(steps);
    EXPECT_EQ(walk.page, 4);
}

// Each case changes one field of a complete record and expects the number of the text that names
// the gap, or 0 when nothing is missing.
TEST(TabletCheck, AFordCheckNeedsItsVinRegistrationAndComplaintInThatOrder)
{
    const QVariantMap complete{{QStringLiteral("BRAND"), QStringLiteral("Ford")},
                               {QStringLiteral("VIN_NUMBER"), QStringLiteral("WF0XXXGCDX8E12345")},
                               {QStringLiteral("FIRST_INSTALL_DATE"), QDate(2019, 3, 4)},
                               {QStringLiteral("CUS_MEMO"), QStringLiteral("Kopog a futómű")}};
    // The VIN case is one character short, 16 instead of 17, so length counts and not just
    // presence. A complaint of blanks counts as missing, like an invalid date. With verify off, or
    // with another brand, the same function reports nothing.
    const struct
    {
        const char *field;
        QVariant value;
        bool verify;
        int text;
    } cases[] = {
        {"", QVariant(), true, 0},
        {"VIN_NUMBER", QStringLiteral("WF0XXXGCDX8E1234"), true, 1012747},
        {"FIRST_INSTALL_DATE", QVariant(), true, 1012748},
        {"CUS_MEMO", QStringLiteral("  "), true, 1012749},
        {"VIN_NUMBER", QString(), false, 0},
        {"BRAND", QStringLiteral("OPEL"), true, 0},
    };
    for (const auto &c : cases) {
        QVariantMap basic = complete;
        // An empty field name leaves the record complete. For the other cases insert replaces the
        // value already stored under the key.
        if (*c.field)
            basic.insert(QLatin1String(c.field), c.value);
        EXPECT_EQ(TabletMissingFordData(basic, c.verify), c.text) << c.field;
    }
    QVariantMap twoMissing = complete;
    twoMissing.insert(QStringLiteral("VIN_NUMBER"), QString());
    twoMissing.insert(QStringLiteral("CUS_MEMO"), QString());
    EXPECT_EQ(TabletMissingFordData(twoMissing, true), 1012747) << "the VIN is checked first";
}

TEST(TabletCheck, TheFuelLineTheProjectedValueAndTheSavedValues)
{
    const QStringList lines{"Üres", "1/4", "1/2", "3/4", "Tele", "Tartalék"};
    // Buttons count from 1, so the third line gives 3. A line past the buttons still returns its
    // text with button 0, and an unknown text gives an empty one.
    EXPECT_EQ(TabletFuelSelection(lines, QStringLiteral("1/2")).button, 3);
    EXPECT_EQ(TabletFuelSelection(lines, QStringLiteral("Tartalék")).text, QStringLiteral("Tartalék"));
    EXPECT_EQ(TabletFuelSelection(lines, QStringLiteral("Tartalék")).button, 0) << "a later line has no button";
    EXPECT_TRUE(TabletFuelSelection(lines, QStringLiteral("tele")).text.isEmpty()) << "exact comparison";

    const QList<QVariantMap> jobs{
        {{QStringLiteral("REALIZE"), QStringLiteral("y")}, {QStringLiteral("BRUTTO"), QStringLiteral("40640.645")}},
        {{QStringLiteral("REALIZE"), QStringLiteral("t")}, {QStringLiteral("BRUTTO"), 1000}},
        {{QStringLiteral("REALIZE"), QStringLiteral("d")}, {QStringLiteral("BRUTTO"), 2000}},
        {{QStringLiteral("REALIZE"), QStringLiteral("n")}, {QStringLiteral("BRUTTO"), 3000}},
        {{QStringLiteral("REALIZE"), QStringLiteral("y")}, {QStringLiteral("BRUTTO"), 5080}}};
    // Only the jobs marked "y" are added: 40640.645 + 5080 = 45720.645. With two decimals the half
    // rounds up to 45720.65, with none the sum becomes 45721.
    EXPECT_EQ(TabletProjectedValue(jobs, 2).ToString(2), QStringLiteral("45720.65"));
    EXPECT_EQ(TabletProjectedValue(jobs, 0).ToString(0), QStringLiteral("45721"));

    // The values differ from one another so that two swapped positions would show up below.
    TTabletHeaderSave save;
    save.wkfChecklistId = 15361;
    save.otherMemo = QStringLiteral("Tavasszal gumicsere");
    save.cusMemo = QStringLiteral("Kopog");
    save.tyreTypeId = 3;
    save.tyreSizeId = 94631;
    save.tyreSizeText = QStringLiteral("205/55 R16");
    save.tyreBrandId = 94611;
    save.depthFl = 6.5;
    save.depthSpare = 8;
    save.tyreMemo = QStringLiteral("jó");
    // Only zone 7 gets a mark. The zones start at position 14, so the mark has to appear at 14 + 6
    // = 20, and zone 13 ends at 26.
    for (int zone = 1; zone <= 13; ++zone)
        save.bodyMarks << (zone == 7 ? QStringLiteral("o#o") : QString());
    save.mileage = 61250;
    save.fuel = QStringLiteral("1/2");
    save.storeTyres = QStringLiteral("y");
    const QVariantList values = TabletSaveParams(save);
    // The length is asserted first because at() on a shorter list would abort the run instead of
    // failing the case.
    ASSERT_EQ(values.size(), 31);
    EXPECT_EQ(values.at(0).toInt(), 15361);
    // An unset field still takes its place in the list; leaving it out would shift every value
    // behind it.
    EXPECT_EQ(values.at(2).toString(), QString());
    EXPECT_EQ(values.at(3).toString(), QStringLiteral("Kopog"));
    EXPECT_EQ(values.at(5).toInt(), 94631) << "size after type";
    EXPECT_EQ(values.at(6).toString(), QStringLiteral("205/55 R16"));
    EXPECT_EQ(values.at(7).toInt(), 94611);
    EXPECT_DOUBLE_EQ(values.at(8).toDouble(), 6.5);
    EXPECT_DOUBLE_EQ(values.at(12).toDouble(), 8);
    EXPECT_EQ(values.at(13).toString(), QStringLiteral("jó"));
    EXPECT_EQ(values.at(20).toString(), QStringLiteral("o#o")) << "zone 7";
    EXPECT_EQ(values.at(27).toString(), QString());
    EXPECT_DOUBLE_EQ(values.at(28).toDouble(), 61250);
    EXPECT_EQ(values.at(29).toString(), QStringLiteral("1/2"));
    EXPECT_EQ(values.at(30).toString(), QStringLiteral("y"));
}

// Type 1 is judged by the limits 4 and 5, type 2 by 1.6 and 3. Below the lower limit is red, from
// it yellow, and from the upper one lime: for type 1, 3.9 is red, 4 is yellow and 5.0 is lime. A
// comma works as the decimal sign, so "3,9" of type 2 is lime. Blank text has no colour.
TEST(TabletCheck, TyreDepthsTakeTheThresholdsOfTheirTypeAndTheStoreFlagCycles)
{
    const TTyreDepthLimits limits{4, 5, 1.6, 3};
    const struct
    {
        const char *depth;
        int type;
        TTyreDepthColour colour;
    } cases[] = {
        {"4.5", 1, TTyreDepthColour::Yellow}, {"5.0", 1, TTyreDepthColour::Lime},
        {"3.9", 1, TTyreDepthColour::Red},    {"4", 1, TTyreDepthColour::Yellow},
        {"3,9", 2, TTyreDepthColour::Lime},   {"2", 2, TTyreDepthColour::Yellow},
        {"1.5", 0, TTyreDepthColour::Red},    {"", 1, TTyreDepthColour::None},
        {"  ", 2, TTyreDepthColour::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TyreDepthColour(QString::fromLatin1(c.depth), c.type, limits), c.colour)
            << c.depth << " type " << c.type;
    QString flag;
    QStringList seen;
    // Each result is fed back as the next input: empty, "y", "n", empty and "y" again.
    for (int k = 0; k < 4; ++k)
        seen << (flag = NextStoreTyresFlag(flag));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("y"), QStringLiteral("n"), QString(), QStringLiteral("y")}));
}
