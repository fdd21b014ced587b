// The definition workbook as the import reads it: groups with and without a header,
// three-row item blocks with their job codes and memo templates up to the first empty
// cell, the type from the first two characters, the start check, the sheets below the
// first empty A (Master_Data from row 1), the registration dates, and the first
// missing sheet in the order of the check.
#include "frontoffice/core/checklistworkbook.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

namespace {

// A workbook in memory, so the readers can be tested without a file. Columns and rows count from
// 1, and a cell that was never set reads as an invalid QVariant.
class TableCells : public TChecklistWorkbookCells
{
public:
    // Fills a sheet from rows of texts, column A first, starting at the given row.
    void rows(const QString &sheet, int first, const QList<QStringList> &rows)
    {
        // The lookup creates the sheet even when no rows follow, so a sheet can exist and be
        // empty.
        QHash<QPair<int, int>, QVariant> &cells = m_sheets[sheet];
        // Empty texts are not stored and so read like cells that were never filled. With first =
        // 2, the text at r = 0, c = 3 lands in column 4 (D) of row 2.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    cells.insert({c + 1, first + r}, rows.at(r).at(c));
    }
    // For values that must not be text, such as date numbers.
    void cell(const QString &sheet, int col, int row, const QVariant &value) { m_sheets[sheet].insert({col, row}, value); }
    void sheet(const QString &name) { m_sheets[name]; }

    bool HasSheet(const QString &name) override { return m_sheets.contains(name); }
    // Reading a sheet that was not set up fails the test but still returns an empty value, so the
    // reader can finish. The lookup through value() doesn't create the sheet, which keeps
    // HasSheet() true to the setup.
    QVariant Cell(const QString &sheet, int col, int row) override
    {
        EXPECT_TRUE(m_sheets.contains(sheet)) << sheet.toStdString();
        return m_sheets.value(sheet).value({col, row});
    }

private:
    QHash<QString, QHash<QPair<int, int>, QVariant>> m_sheets;
};

QString kInput = QStringLiteral("Checklist_input");

} // namespace

TEST(ChecklistWorkbook, TheTypeIsTheFirstTwoCharactersAsAWholeNumber)
{
    // Both characters have to be digits: "06 Gumiabroncs" gives 6, while "x7" and "1x" give 0. A
    // single digit is too short, so "7" is 0 and "07" is 7.
    const struct
    {
        const char *cell;
        int type;
    } cases[] = {{"7", 0}, {"07", 7}, {"x7", 0}, {"06 Gumiabroncs", 6}, {"11", 11}, {"", 0}, {"1x", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ChecklistItemTypeOf(QString::fromLatin1(c.cell)), c.type) << c.cell;
    // A whole number loses its decimals, so a numeric cell 7 reads as the one-character "7" and
    // would give type 0; the type has to be typed as text with its leading zero.
    EXPECT_EQ(ChecklistCellText(QVariant(7.0)), QStringLiteral("7")) << "a number cell reads as its text";
    EXPECT_EQ(ChecklistCellText(QVariant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(ChecklistCellText(QVariant()), QString());
}

TEST(ChecklistWorkbook, GroupsBlocksJobsAndMemosAreReadUpToTheFirstEmptyCell)
{
    TableCells cells;
    // A text in column B makes a row a group header; otherwise the row opens an item block of
    // three rows: the item, its job codes, its memos. The last item starts in row 10 and owns the
    // empty rows 11 and 12, so their empty A doesn't end the reading. Row 13 does, and row 14 is
    // never reached.
    cells.rows(kInput, 1,
               {{"Azonosító", "Fejléc", "Tétel"},
                {"0/01", "Fékek"},
                {"0/02", "", "Fékbetét", "", "", "03 Mérés"},
                {"", "", "", "FCJ", "S0101", "S0102", "", "S0104"},
                {"", "", "", "Memo", "Kopott", "Repedt"},
                {"0/03", "", "Féktárcsa", "", "", "1"},
                {"", "", "", "", "S0201"},
                {"", "", "", "Memo", "Barázdált"},
                {"1/01", "NOT VISIBLE ITEMS"},
                {"1/02", "", "Ügyfél igénye", "", "", "08"},
                {},
                {},
                {"", "", "", "", ""},
                {"kimarad", "", "Ez már nem része"}});
    const QList<TImportedChecklistGroup> groups = ReadChecklistInput(cells);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups.at(0).visible);
    EXPECT_EQ(groups.at(0).ident, QStringLiteral("0/01"));
    EXPECT_EQ(groups.at(0).name, QStringLiteral("Fékek"));
    ASSERT_EQ(groups.at(0).items.size(), 2);
    const TImportedChecklistItem &pads = groups.at(0).items.at(0);
    EXPECT_EQ(pads.ident, QStringLiteral("0/02"));
    EXPECT_EQ(pads.name, QStringLiteral("Fékbetét"));
    EXPECT_EQ(pads.type, 3);
    // Codes start in column E, after the "FCJ" mark in D. G is empty, so S0104 in H is not taken.
    EXPECT_EQ(pads.jobCodes, (QStringList{QStringLiteral("S0101"), QStringLiteral("S0102")})) << "up to the gap in G";
    EXPECT_EQ(pads.memos, (QStringList{QStringLiteral("Kopott"), QStringLiteral("Repedt")}));
    const TImportedChecklistItem &discs = groups.at(0).items.at(1);
    EXPECT_EQ(discs.type, 0) << "one character gives no type";
    // The code S0201 is there in column E, but without the mark in D the row counts as having no
    // codes.
    EXPECT_TRUE(discs.jobCodes.isEmpty()) << "no FCJ in column D";
    EXPECT_EQ(discs.memos, QStringList{QStringLiteral("Barázdált")}) << "the memo row keeps its place";
    // The header text "NOT VISIBLE ITEMS" turns the group invisible; its items are still read.
    EXPECT_FALSE(groups.at(1).visible);
    ASSERT_EQ(groups.at(1).items.size(), 1);
    EXPECT_EQ(groups.at(1).items.at(0).type, 8);
    EXPECT_TRUE(ChecklistInputStartsRight(cells));
    TableCells empty;
    empty.rows(kInput, 1, {{"Azonosító", "Fejléc", "Tétel"}});
    EXPECT_TRUE(ReadChecklistInput(empty).isEmpty()) << "nothing below the headings";
}

TEST(ChecklistWorkbook, TheStartCheckWantsTheFirstHeaderToBe001)
{
    // The rows of each case are placed from row 2, below the headings. The check goes row by row
    // and not in blocks of three: in the third case "0/01" is in row 3, directly under the first
    // item, and is still found. An empty A ends the search, as in the fourth case.
    const struct
    {
        QList<QStringList> rows;
        bool right;
    } cases[] = {
        {{{"0/01", "Fékek"}}, true},
        {{{"1/01", "Fékek"}}, false},
        // Items before any header: the first "0/01" among them counts.
        {{{"0/05", "", "Fékbetét"}, {"0/01", "", "Féktárcsa"}}, true},
        {{{"0/05", "", "Fékbetét"}, {"", "", ""}}, false},
        {{}, false},
    };
    for (const auto &c : cases) {
        TableCells cells;
        cells.rows(kInput, 2, c.rows);
        // value(0) gives an empty list for the case without rows, where at(0) would be out of
        // range.
        EXPECT_EQ(ChecklistInputStartsRight(cells), c.right) << c.rows.value(0).join(u'|').toStdString();
    }
}

TEST(ChecklistWorkbook, TheListSheetsEndAtTheFirstEmptyAAndMasterDataStartsAtRowOne)
{
    TableCells cells;
    // Row 1 is taken as a heading, so "Ok" is no reason, and the empty row 4 cuts off the text in
    // row 5.
    cells.rows(QStringLiteral("Denial_reasons"), 1, {{"Ok"}, {"Drága"}, {"Később"}, {""}, {"Nem olvasott"}});
    cells.rows(QStringLiteral("Maintance_FCJ"), 1,
               {{"Kód"}, {"S0101", "Kis szerviz", "1", "15000", "y", "", "", "y", ""}, {"S0102", "Nagy szerviz"}});
    // Column J holds the start of the registration range and K its end, as day numbers of the
    // spreadsheet: 45292 is 1 January 2024.
    cells.cell(QStringLiteral("Maintance_FCJ"), 10, 2, 45292.0);
    cells.cell(QStringLiteral("Maintance_FCJ"), 11, 2, QStringLiteral("nem dátum"));
    cells.rows(QStringLiteral("Master_Data"), 1, {{"brand", "FORD"}, {"version", "3"}});
    EXPECT_EQ(ReadChecklistDenialReasons(cells), (QStringList{QStringLiteral("Drága"), QStringLiteral("Később")}));
    const QList<TImportedPreselect> preselects = ReadChecklistPreselects(cells);
    ASSERT_EQ(preselects.size(), 2);
    // The nine texts are columns A to I. Empty cells keep their place, because a value is known
    // only by its position in the list.
    EXPECT_EQ(preselects.at(0).texts,
              (QStringList{QStringLiteral("S0101"), QStringLiteral("Kis szerviz"), QStringLiteral("1"),
                           QStringLiteral("15000"), QStringLiteral("y"), QString(), QString(), QStringLiteral("y"),
                           QString()}));
    EXPECT_EQ(preselects.at(0).regFrom, QDate(2024, 1, 1));
    EXPECT_TRUE(preselects.at(0).regTo.isNull()) << "a text that is no date number";
    EXPECT_TRUE(preselects.at(1).regFrom.isNull());
    // This sheet has no heading row; skipping row 1 as on the other sheets would lose the brand.
    EXPECT_EQ(ReadChecklistMasterData(cells),
              (QList<QPair<QString, QString>>{{QStringLiteral("brand"), QStringLiteral("FORD")},
                                              {QStringLiteral("version"), QStringLiteral("3")}}));
}

TEST(ChecklistWorkbook, TheFirstMissingSheetIsNamedInTheOrderOfTheCheck)
{
    TableCells cells;
    EXPECT_EQ(MissingChecklistSheet(cells), QStringLiteral("PrintOut1"));
    // Two sheets are left out so that the answer depends on the order of the required list. The
    // order in which the sheets are added here has no effect, as the hash keeps none.
    for (const QString &sheet : RequiredChecklistSheets())
        if (sheet != QStringLiteral("Contact") && sheet != QStringLiteral("Maintance_FCJ"))
            cells.sheet(sheet);
    EXPECT_EQ(MissingChecklistSheet(cells), QStringLiteral("Contact"));
    // With both added, each required sheet exists, and an empty name means that nothing is
    // missing.
    cells.sheet(QStringLiteral("Contact"));
    cells.sheet(QStringLiteral("Maintance_FCJ"));
    EXPECT_EQ(MissingChecklistSheet(cells), QString()) << "Master_Data is not required";
}
