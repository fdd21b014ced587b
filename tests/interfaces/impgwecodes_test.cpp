// The warranty code pickers of the importer's claims, over the lists the stand-in importer
// gives: concern codes by category, campaign codes told apart by operation code, the
// repair type and the diagnostic codes' fixed layout; and the job editor's slots.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/gwediagnostics.h"
#include "interfaces/importer/impgwecodes.h"
#include "interfaces/importer/impgwedm.h"
#include "repairorder/neighbours.h"
#include "rpc/memtable.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using choosertest::OnModal;
using qiro::interfaces::ReadGweDiagnosticCells;
using qiro::interfaces::WriteGweDiagnosticTexts;

// Writes a grid of cells into three fixed-width texts and reads them back. A code row takes 35
// characters: six cells of five with one blank between cells. The last cell ends at offset 34, so
// the next row's first cell follows it with no blank.
TEST(GweDiagnosticTexts, CellsReadAndWriteInTheirFixedPlaces)
{
    // Short and empty texts read as blank cells.
    const auto empty = ReadGweDiagnosticCells(QString(), QStringLiteral("AB"), QString());
    // The last cell of the last row lies farthest beyond the end of an empty text, so it shows
    // that reading past the end gives a blank.
    EXPECT_EQ(empty.rows[5][5], QString());
    EXPECT_EQ(empty.code7[0], QStringLiteral("AB"));
    EXPECT_EQ(empty.code7[1], QString());

    qiro::interfaces::TGweDiagnosticCells cells;
    cells.rows[0][0] = QStringLiteral("P1");
    cells.rows[1][5] = QStringLiteral("U0100");
    cells.rows[5][2] = QStringLiteral("C123456"); // longer than its cell: cut
    cells.code7 = {QStringLiteral("12"), QStringLiteral("3456"), QStringLiteral("X")};
    cells.code8 = {QStringLiteral("OK"), QStringLiteral("9")};
    QString codes, code7, code8;
    WriteGweDiagnosticTexts(cells, codes, code7, code8);
    // Unfilled cells are padded too, so the length is 6 rows of 35 characters, however few cells
    // hold a code.
    EXPECT_EQ(codes.size(), 210);
    // Cells are right aligned: "12" is written as two blanks and 12, and the X ends up in the
    // fifteenth and last place.
    EXPECT_EQ(code7, QStringLiteral("  12 3456     X"));
    EXPECT_EQ(code8, QStringLiteral(" OK   9"));
    // A two-character code in a five-character cell gets three leading blanks.
    EXPECT_EQ(codes.mid(0, 5), QStringLiteral("   P1"));
    // Cell c of row r starts at 1 + 35 (r - 1) + 6 (c - 1).
    EXPECT_EQ(codes.mid(35 + 30, 5), QStringLiteral("U0100"));
    // Indexes from zero give 5 * 35 + 2 * 6 = 187. The cut keeps the leading five characters, so
    // C123456 becomes C1234.
    EXPECT_EQ(codes.mid(175 + 12, 5), QStringLiteral("C1234"));
    // Reading strips the padding again, so codes that fit their cells survive the round trip
    // unchanged.
    const auto again = ReadGweDiagnosticCells(codes, code7, code8);
    EXPECT_EQ(again.rows[0][0], QStringLiteral("P1"));
    EXPECT_EQ(again.rows[1][5], QStringLiteral("U0100"));
    EXPECT_EQ(again.code7[2], QStringLiteral("X"));
    EXPECT_EQ(again.code8[0], QStringLiteral("OK"));
}

// Each test starts with a newly loaded importer data module and drops it afterwards, so neither
// cached lists nor the portal connection pass from one test to the next.
class ImpGweCodePickers : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropImpGweDataModule();
        DropPortalConnection();
        // A fatal failure here makes the test framework skip the test body, which relies on the
        // loaded lists.
        ASSERT_NE(EnsureImpGweDataModule(), nullptr);
    }
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // Clicks a button of the group as a user would; item counts from zero. The point is near the
    // left edge, where a Qt radio button has its indicator, because the middle of a wide button
    // can lie beyond its text and miss.
    static void choose(TZRadioGroup *group, int item)
    {
        QAbstractButton *b = group->Buttons().at(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

TEST_F(ImpGweCodePickers, ConcernCodeStartsAtThePresetAndFollowsTheCategory)
{
    QString code = QStringLiteral("B10"), description;
    bool seen = false;
    // The handler has to be set up before the chooser is called, because the modal window blocks
    // that call until the handler closes it.
    OnModal<TIMP_GWE_CCC_frm> window([&](TIMP_GWE_CCC_frm *w) {
        seen = true;
        EXPECT_EQ(w->rgrp_category->ItemIndex(), 0);
        // The preset B10 decides the sub-category: without a known preset, the same category opens
        // at "Hluky", as the second window shows.
        EXPECT_EQ(w->lcb_SubCategory->currentText(), QStringLiteral("Tesnosť"));
        EXPECT_EQ(w->CurrentValue("ccc_code"), QStringLiteral("B10"));
        // The fourth category replaces both the sub-category and the code list. No row is clicked
        // before OK, so the result P01 is the row that became current through the change.
        choose(w->rgrp_category, 3);
        EXPECT_EQ(w->lcb_SubCategory->currentText(), QStringLiteral("Motor"));
        EXPECT_EQ(w->mem_codes().RecordCount(), 1);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ChooseGweCccCode(code, description));
    // The checks inside the handler count only if it ran, which this flag proves.
    EXPECT_TRUE(seen);
    EXPECT_EQ(code, QStringLiteral("P01"));
    EXPECT_EQ(description, QStringLiteral("Motor neštartuje"));
    EXPECT_EQ(GweCccDisplayText(QStringLiteral("E01")), QStringLiteral("E01|Nesvieti svetlo"));
    // A code missing from the list is shown as it is, without the separator and description.
    EXPECT_EQ(GweCccDisplayText(QStringLiteral("ZZZ")), QStringLiteral("ZZZ"));

    // An unknown preset: the first category and its first sub-category; Cancel keeps the values.
    code = QStringLiteral("ZZZ");
    OnModal<TIMP_GWE_CCC_frm> cancel([&](TIMP_GWE_CCC_frm *w) {
        EXPECT_EQ(w->rgrp_category->ItemIndex(), 0);
        EXPECT_EQ(w->lcb_SubCategory->currentText(), QStringLiteral("Hluky"));
        EXPECT_EQ(w->mem_codes().RecordCount(), 2);
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ChooseGweCccCode(code, description));
    EXPECT_EQ(code, QStringLiteral("ZZZ"));
}

TEST_F(ImpGweCodePickers, CampaignCodesAreToldApartByTheirOperationCode)
{
    // The code 24S21 occurs with more than one operation code, so the preset B is needed to land
    // on the right row.
    QString code = QStringLiteral("24S21"), description, operation = QStringLiteral("B");
    OnModal<TIMP_GWE_code_frm> window([&](TIMP_GWE_code_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Servisné akcie"));
        EXPECT_EQ(w->CurrentValue("Operation_code"), QStringLiteral("B"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ChooseGweCode(8, code, description, operation));
    EXPECT_EQ(code, QStringLiteral("24S21"));
    EXPECT_EQ(operation, QStringLiteral("B"));
    // The picker gives the description, the look-up the name.
    EXPECT_EQ(description, QStringLiteral("Servisná akcia kontrola"));
    QString name, op = QStringLiteral("A");
    EXPECT_TRUE(GetGweCodeDescription(8, QStringLiteral("24S21"), name, op));
    EXPECT_EQ(name, QStringLiteral("Výmena tesnenia"));
    op = QStringLiteral("C");
    // A failed look-up clears both outputs. Here name still held the text found for A, which would
    // otherwise pass for the name of C.
    EXPECT_FALSE(GetGweCodeDescription(8, QStringLiteral("24S21"), name, op));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(op.isEmpty());
    // Only a campaign without an operation code has a display text.
    EXPECT_EQ(GweCodeDisplayText(8, QStringLiteral("24S21")), QStringLiteral("24S21"));
    EXPECT_EQ(GweCodeDisplayText(2, QStringLiteral("42")), QStringLiteral("Netesnosť / únik kvapaliny"));
    EXPECT_EQ(TRepairOrderNeighbours::GetImporterCodeText(1, QStringLiteral("ESP01")),
              QStringLiteral("Predĺžená záruka 5 rokov"));
    EXPECT_EQ(TRepairOrderNeighbours::GetImporterConcernText(QStringLiteral("B01")),
              QStringLiteral("B01|Hluk karosérie"));
}

TEST_F(ImpGweCodePickers, JobEditorChoosesAConditionCodeThroughItsSlot)
{
    TClaimCodeChoice request;
    request.kind = 2;
    request.code = QStringLiteral("48");
    OnModal<TIMP_GWE_code_frm> window([&](TIMP_GWE_code_frm *w) {
        EXPECT_EQ(w->CurrentValue("code"), QStringLiteral("48"));
        // The focus moves off the preset row, so the result 42 can only come from the choice and
        // not from the 48 passed in.
        w->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    // The job editor's call opens the same code window and brings the code and its text back in
    // the request.
    EXPECT_TRUE(TRepairOrderNeighbours::ChooseImporterCode(request));
    EXPECT_EQ(request.code, QStringLiteral("42"));
    EXPECT_EQ(request.text, QStringLiteral("Netesnosť / únik kvapaliny"));
}

TEST_F(ImpGweCodePickers, RepairTypeIsTheItemNumberFromOneOrMinusOne)
{
    OnModal<TIMP_GWE_choose_type_frm> window([&](TIMP_GWE_choose_type_frm *w) {
        EXPECT_EQ(w->rgrp_types->ItemIndex(), 0);
        choose(w->rgrp_types, 2);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    // The item index counts from zero and the result from one, so index 2 gives 3.
    EXPECT_EQ(ChooseGweRepairType(), 3);
    OnModal<TIMP_GWE_choose_type_frm> cancel(
        [&](TIMP_GWE_choose_type_frm *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ChooseGweRepairType(), -1);
}

TEST_F(ImpGweCodePickers, DiagnosticCodesAreEditedInTheirCells)
{
    // The texts go in shorter than their full layout, and code7 is null; the window must accept
    // both.
    QString malfunction = QStringLiteral("Y"), codes = QStringLiteral("   P1"), code7, code8 = QStringLiteral("  1");
    OnModal<TIMP_GWE_diagnostic_frm> window([&](TIMP_GWE_diagnostic_frm *w) {
        EXPECT_TRUE(w->chk_malfunction->isChecked());
        EXPECT_EQ(w->e[0][0]->text(), QStringLiteral("P1"));
        EXPECT_EQ(w->e8[0]->text(), QStringLiteral("1"));
        QTest::mouseClick(w->chk_malfunction, Qt::LeftButton, {}, QPoint(4, w->chk_malfunction->height() / 2));
        w->e[2][1]->setFocus();
        QTest::keyClicks(w->e[2][1], QStringLiteral("AB"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    // The read-only window below shows the texts written by this call, so a failure stops the
    // test.
    ASSERT_TRUE(EditGweDiagnosticCodes(false, malfunction, codes, code7, code8));
    EXPECT_EQ(malfunction, QStringLiteral("N"));
    EXPECT_EQ(codes.size(), 210);
    // Row index 2 and cell index 1 give 70 + 6 = 76; the typed AB is right aligned there.
    EXPECT_EQ(codes.mid(70 + 6, 5), QStringLiteral("   AB"));
    // The null text comes back as fifteen blanks, its full width.
    EXPECT_EQ(code7, QStringLiteral("               "));
    EXPECT_EQ(code8, QStringLiteral("  1    "));

    // Read-only: shown, not editable.
    OnModal<TIMP_GWE_diagnostic_frm> view([&](TIMP_GWE_diagnostic_frm *w) {
        EXPECT_TRUE(w->e[2][1]->isReadOnly());
        EXPECT_EQ(w->e[2][1]->text(), QStringLiteral("AB"));
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditGweDiagnosticCodes(true, malfunction, codes, code7, code8));
}

} // namespace
