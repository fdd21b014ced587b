// The brand chooser over the brands of the session's site: the current brand focused,
// a single selected row as the choice, no row or several rows as "no brand", Delete
// clearing the choice, cancelling, the sorted and searchable list and its height.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "service/choosergrid.h"
#include "service/chosebrand.h"

#include <QHeaderView>

using namespace choosertest;

namespace {

// Reads the rows in the model's order from top to bottom, so comparing the result with a list
// checks the sorting as well as the content.
QStringList brandsShown(const TChooserGrid *grid)
{
    QStringList out;
    const int column = grid->SectionOf(QStringLiteral("BRAND"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

// The selected rows are data rows and go to ValueAt with a field name. They are not used as rows
// of the model, as the loop in brandsShown does.
QStringList brandsSelected(const TChooserGrid *grid)
{
    QStringList out;
    for (int row : grid->SelectedDataRows())
        out << grid->ValueAt(row, QStringLiteral("BRAND")).toString();
    return out;
}

// A click on the brand's row with the given modifiers.
void clickBrand(TChooserGrid *grid, const QString &brand, Qt::KeyboardModifiers modifiers = {})
{
    const int column = grid->SectionOf(QStringLiteral("BRAND"));
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        if (index.data().toString() == brand) {
            // visualRect gives viewport coordinates, so the click has to be sent to the viewport
            // and not to the grid itself.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
            return;
        }
    }
    // This records a failure without ending the test, so the calling steps go on and can still
    // close the dialog.
    ADD_FAILURE() << "no row " << brand.toStdString();
}

// Gives each test a server where site 1 has six brands. The ids the tests rely on are 1 for FORD,
// 2 for KIA and 4 for ALFA; 0 stands for no brand.
class ChoseBrandTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Budapest sells Ford, Kia, Mercedes-Benz, smart and Volvo here (the demo's other
        // makes are left out of this case's server).
        serverSql(QStringLiteral(
            "delete from site_brand where site_id = 1 and brand_id not in (select brand_id from "
            "ncar_brand where brand in ('FORD', 'KIA', 'MERCEDES-BENZ', 'SMART', 'VOLVO'))"));
        // A third brand of Budapest whose id is the highest but whose name sorts first.
        serverSql(QStringLiteral("INSERT INTO ncar_brand (brand_id, brand) VALUES (4, 'ALFA')"));
        // ALFA needs this link to belong to the site. It has to come after the delete above, which
        // would remove it, since ALFA is not among the names kept there.
        serverSql(QStringLiteral("INSERT INTO site_brand (site_id, brand_id) VALUES (1, 4)"));
        // Logging in comes last, so the session starts with the changed brands already in place.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(ChoseBrandTest, OpensOnTheCurrentBrandInNameOrder)
{
    QStringList shown;
    QStringList selected;
    QString caption;
    QString title;
    int gridHeight = 0;
    bool gridFocused = false;
    // Set up before the chooser opens, because the call that opens it returns only after the
    // dialog is closed. The callback copies what it sees into locals, which are checked
    // afterwards.
    OnModal<Tchose_brand_frm> user([&](Tchose_brand_frm *w) {
        shown = brandsShown(w->tv);
        selected = brandsSelected(w->tv);
        caption = w->tv->model()->headerData(w->tv->SectionOf("BRAND"), Qt::Horizontal).toString();
        title = w->windowTitle();
        gridHeight = w->tv->height();
        // Asks the form for its own focus widget, which does not depend on the window being active
        // on the desktop.
        gridFocused = w->focusWidget() == w->tv;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    int brandId = 2;
    EXPECT_FALSE(Open_brand_chose(brandId));
    // Without an answered dialog the locals would still hold their starting values, so the test
    // stops here.
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(brandId, 2);
    EXPECT_EQ(shown, (QStringList{"ALFA", "FORD", "KIA", "MERCEDES-BENZ", "SMART", "VOLVO"}));
    EXPECT_EQ(selected, QStringList{"KIA"});
    EXPECT_EQ(caption, QStringLiteral("Márka"));
    EXPECT_TRUE(title.startsWith(QStringLiteral("Válasszon márkát!"))) << title.toStdString();
    EXPECT_TRUE(gridFocused);
    // Six brands and one more row.
    EXPECT_EQ(gridHeight, 7 * TChooserGrid::RowHeight() + 4);
}

TEST_F(ChoseBrandTest, TheChoiceIsTheOneSelectedBrandOrNone)
{
    // startId goes in and brandId is what must come out. A confirmed choice of no brand gives true
    // with 0, while a cancelled dialog gives false and keeps startId.
    const struct
    {
        const char *name;
        int startId;
        std::function<void(Tchose_brand_frm *)> user;
        bool confirmed;
        int brandId;
    } cases[] = {
        {"Ok on the current brand", 2,
         [](Tchose_brand_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); }, true, 2},
        {"Enter after moving up", 2,
         [](Tchose_brand_frm *w) {
             // The list runs ALFA, FORD, KIA, so one step up from KIA lands on FORD, id 1.
             QTest::keyClick(w->tv, Qt::Key_Up);
             QTest::keyClick(w->tv, Qt::Key_Return);
         },
         true, 1},
        {"typing a name and Enter", 1,
         [](Tchose_brand_frm *w) {
             QTest::keyClicks(w->tv, QStringLiteral("A"));
             QTest::keyClick(w->tv, Qt::Key_Return);
         },
         true, 4},
        {"double-click on a brand", 0,
         [](Tchose_brand_frm *w) {
             clickBrand(w->tv, QStringLiteral("FORD"));
             const int column = w->tv->SectionOf(QStringLiteral("BRAND"));
             // Row 1 is FORD, because ALFA sorts into row 0.
             QTest::mouseDClick(w->tv->viewport(), Qt::LeftButton, {},
                                w->tv->visualRect(w->tv->model()->index(1, column)).center());
         },
         true, 1},
        {"no brand given, Ok without a selection", 0,
         [](Tchose_brand_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); }, true, 0},
        {"Delete clears the current brand", 2,
         [](Tchose_brand_frm *w) {
             QTest::keyClick(w->tv, Qt::Key_Delete);
             QTest::mouseClick(w->b_ok, Qt::LeftButton);
         },
         true, 0},
        {"two brands selected", 2,
         [](Tchose_brand_frm *w) {
             // KIA is already selected on opening, so the Ctrl click makes it two rows, and Ok
             // then yields 0 instead of either id.
             clickBrand(w->tv, QStringLiteral("ALFA"), Qt::ControlModifier);
             QTest::mouseClick(w->b_ok, Qt::LeftButton);
         },
         true, 0},
        {"Escape", 2,
         [](Tchose_brand_frm *w) {
             // Moving to FORD first makes the case meaningful: if Escape took the selection over,
             // the id would become 1 instead of staying 2.
             QTest::keyClick(w->tv, Qt::Key_Up);
             QTest::keyClick(w->tv, Qt::Key_Escape);
         },
         false, 2},
        {"Cancel", 1,
         [](Tchose_brand_frm *w) {
             // The cleared choice must be dropped too: the id stays 1 and does not become 0.
             QTest::keyClick(w->tv, Qt::Key_Delete);
             QTest::mouseClick(w->b_cancel, Qt::LeftButton);
         },
         false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OnModal<Tchose_brand_frm> user(c.user);
        int brandId = c.startId;
        EXPECT_EQ(Open_brand_chose(brandId), c.confirmed);
        // Not a fatal check, so the remaining cases still run when one dialog goes unanswered.
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(brandId, c.brandId);
    }
}

TEST_F(ChoseBrandTest, NoBrandGivenSelectsNothing)
{
    // Both locals start with the opposite of what is expected, so values that were never read
    // cannot pass.
    QStringList selected{QStringLiteral("not read")};
    bool current = true;
    OnModal<Tchose_brand_frm> user([&](Tchose_brand_frm *w) {
        selected = brandsSelected(w->tv);
        // No row stands out as the one Ok would take: Ok takes none.
        current = w->tv->currentIndex().isValid();
        QTest::keyClick(w->tv, Qt::Key_Escape);
    });
    int brandId = 0;
    Open_brand_chose(brandId);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(selected.isEmpty()) << selected.join(u',').toStdString();
    EXPECT_FALSE(current);
}

} // namespace
