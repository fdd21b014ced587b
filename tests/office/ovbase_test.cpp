/*
 * Checks the helpers beneath the office classes: conversion between cell names and zero-based
 * indexes, the text of error messages, variant arrays and the text matrix with its progress
 * reports. Tables of cases drive the longer tests, and expected failures go through
 * OfficeErrorCode unless the test has to look at the exception itself. The tests share no state.
 */
#include "office/ovbase.h"

#include "officetestsupport.h"

#include <gtest/gtest.h>


TEST(OfficeBase, CellIndexToName)
{
    struct Case
    {
        int col, row;
        // The letters have no zero digit: 51 is 1 * 26 + 25 and gives AZ, 52 is 2 * 26 + 0 and
        // gives BA.
        const char *name;
    } cases[] = {{0, 0, "A1"}, {25, 0, "Z1"}, {26, 9, "AA10"}, {255, 65536, "IV65537"}, {51, 1, "AZ2"}, {52, 2, "BA3"}};
    for (const Case &c : cases)
        EXPECT_EQ(CellIndexToName(c.col, c.row), QLatin1String(c.name));
    // Column 255 and row 65536 are the last ones accepted, as the table above shows; one more in
    // either direction raises 1006.
    EXPECT_EQ(OfficeErrorCode([] { CellIndexToName(256, 0); }), 1006);
    EXPECT_EQ(OfficeErrorCode([] { CellIndexToName(0, -1); }), 1006);
    EXPECT_EQ(OfficeErrorCode([] { CellIndexToName(0, 65537); }), 1006);
}

TEST(OfficeBase, CellNameToIndex)
{
    struct Case
    {
        // Lower case is accepted, a range gives its first corner with either separator, and A0 is
        // taken as row -1.
        const char *name;
        int col, row;
    } cases[] = {{"b3", 1, 2}, {"AB10", 27, 9}, {"A1:C5", 0, 0}, {"A1..C5", 0, 0}, {"A0", 0, -1}, {"IV65537", 255, 65536}};
    for (const Case &c : cases) {
        // No case expects -5, so an output that was left untouched shows up as a failure.
        int col = -5, row = -5;
        CellNameToIndex(QLatin1String(c.name), col, row);
        EXPECT_EQ(col, c.col) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
    // IW would be column 256, one past the last. The others lack letters or digits, have them in
    // the wrong order, or carry something extra.
    for (const char *bad : {"IW1", "1A", "A", "A-1", "", "AB", "A1x"}) {
        int col, row;
        EXPECT_EQ(OfficeErrorCode([&] { CellNameToIndex(QLatin1String(bad), col, row); }), 1006) << bad;
    }
    try {
        int col, row;
        CellNameToIndex(QStringLiteral("IW1"), col, row);
    } catch (const EOVOfficeError &e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Invalid column name \"IW\" in cell name \"IW1\"")));
    }
}

TEST(OfficeBase, ErrorMessageCarriesCategoryAndCode)
{
    struct Case
    {
        int code;
        const char *category;
    } cases[] = {{1, "Ovelio Posted Error"},         {1007, "Ovelio Technical Error"},
                 {2003, "Ovelio Program Error"},     {3000, "Ovelio: Document Property Error"},
                 {4001, "Ovelio: Export Error"},     {5000, "Ovelio Unknown Error"},
                 {-1, "Ovelio Unknown Error"}};
    // The thousands of the code choose the category: 1007 is technical, 2003 a program error.
    // Codes outside the known groups, such as 5000 and -1, are unknown.
    for (const Case &c : cases) {
        const EOVOfficeError e(c.code, QStringLiteral("text"));
        EXPECT_EQ(e.Message(), QLatin1String(c.category) + QStringLiteral("\rCode: %1\rtext").arg(c.code));
    }
    const EOVOfficeError again = EOVOfficeError::CreateFrom(EOVOfficeError(1007, QStringLiteral("x")));
    EXPECT_EQ(again.Code(), 1007);
    // The code is kept, but the whole old message becomes the text of the new one, so its head
    // appears twice.
    EXPECT_EQ(again.Message().count(QStringLiteral("Code: 1007")), 2);
}

TEST(OfficeBase, Helpers)
{
    EXPECT_EQ(DocPropName(1), QStringLiteral("Author"));
    EXPECT_EQ(DocPropName(7), QStringLiteral("LastPrinted"));
    EXPECT_EQ(DocPropName(8), QStringLiteral("<unkown index: 8>"));
    EXPECT_EQ(FileNameToURL(QStringLiteral("/home/x/a b.ods")), QStringLiteral("file:///home/x/a%20b.ods"));
    const QStringList items{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma ray")};
    // The last argument picks the comparison: 0 is exact, 1 ignores case, 2 finds a part of an
    // item, and 3 finds a part ignoring case.
    EXPECT_EQ(IndexOfText(QStringLiteral("BETA"), items, 1), 1);
    EXPECT_EQ(IndexOfText(QStringLiteral("BETA"), items, 0), -1);
    EXPECT_EQ(IndexOfText(QStringLiteral("ray"), items, 2), 2);
    EXPECT_EQ(IndexOfText(QStringLiteral("RAY"), items, 3), 2);
    EXPECT_TRUE(IsInteger(QStringLiteral("-12")));
    EXPECT_FALSE(IsInteger(QStringLiteral("1.5")));
}

TEST(OfficeBase, TransposeKeepsBounds)
{
    // Both dimensions start at 1 and each value spells out its own indexes, so 23 from (2, 3) must
    // turn up at (3, 2).
    VariantArray2D a(1, 2, 1, 3);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            a.At(i, j) = i * 10 + j;
    VariantArray2D t;
    TransposeVarArray(a, t);
    EXPECT_EQ(t.Length(1), 3);
    EXPECT_EQ(t.Length(2), 2);
    EXPECT_EQ(t.At(3, 2).toInt(), 23);
    EXPECT_EQ(VarArrayLength(QVariant::fromValue(a), 2), 3);
    // A value that is no array has length 0 and raises nothing.
    EXPECT_EQ(VarArrayLength(QVariant(5), 1), 0);
}

TEST(OfficeBase, MatrixSizeCellsAndBounds)
{
    TCustomMatrix m;
    m.SetSize(3, 0);
    EXPECT_FALSE(m.Assigned());
    m.SetSize(3, 2);
    EXPECT_TRUE(m.Assigned());
    m.SetCell(2, 1, QStringLiteral("x"));
    EXPECT_EQ(m.GetCell(2, 1), QStringLiteral("x"));
    try {
        // Writing outside the matrix raises, whereas reading outside it, as at the end of this
        // test, gives an empty text.
        m.SetCell(3, 0, QStringLiteral("y"));
        FAIL();
    } catch (const EMatrixError &e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Coords: X: 3 Y: 0\r\nMatrix Size:  W: 3 H: 2")));
    }
    // One zero dimension leaves a filled matrix as it was, while 0 by 0 further down leaves it
    // unassigned.
    m.SetSize(3, 0);
    EXPECT_EQ(m.GetCell(2, 1), QStringLiteral("x"));
    VariantArray2D v;
    m.ToVariant(v, false);
    // The array is indexed row first and from 0, so cell X 2, Y 1 lies at (1, 2); passing true
    // swaps the two dimensions.
    EXPECT_EQ(v.HighBound(1), 1);
    EXPECT_EQ(v.HighBound(2), 2);
    EXPECT_EQ(v.At(1, 2).toString(), QStringLiteral("x"));
    m.ToVariant(v, true);
    EXPECT_EQ(v.At(2, 1).toString(), QStringLiteral("x"));
    m.Clear();
    EXPECT_EQ(m.GetCell(2, 1), QString());
    m.SetSize(0, 0);
    EXPECT_FALSE(m.Assigned());
    EXPECT_EQ(m.GetCell(5, 5), QString());
}

TEST(OfficeBase, MatrixProgressEvery100CellsAndCancel)
{
    TCustomMatrix m;
    m.SetSize(25, 10);
    QList<int> positions;
    m.OnProgress = [&](TCustomMatrix *, int position, int total, bool &) {
        positions << position;
        EXPECT_EQ(total, 250);
    };
    VariantArray2D v;
    m.ToVariant(v, false);
    // Reports come with the cell after each full hundred, so 250 cells give 101 and 201.
    EXPECT_EQ(positions, (QList<int>{101, 201}));
    // Clearing the flag at the first report ends the conversion with error 2.
    m.OnProgress = [](TCustomMatrix *, int, int, bool &carryOn) { carryOn = false; };
    EXPECT_EQ(OfficeErrorCode([&] { m.ToVariant(v, false); }), 2);
}
