// The choosers installed by RegisterServiceModule, opened from the main window: the
// brand change and the site switch reach the server with what the user chose.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "service/choosergrid.h"
#include "service/chosebrand.h"
#include "service/picksite.h"
#include "service/servicemodule.h"

using namespace choosertest;

namespace {

// Opens the brand and site choosers by calling the main form's own click handlers, then compares
// what went to the server with what the session holds afterwards. The handlers block while the
// modal window is up, so each test arms an OnModal action first and checks the results after the
// call returns. paramsOf(takeSent(), ...) picks out the parameters of one RPC method, and the size
// of its result shows how often that method was called.
class MainWindowChoosersTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterServiceModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    }
};

// Selects the row whose field shows text, as a click does.
void clickRow(TChooserGrid *grid, const QString &field, const QString &text)
{
    const int column = grid->SectionOf(field);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        if (index.data().toString() == text) {
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the grid itself. The first row with the text wins; if no row has it, the loop ends
            // without a click and the test fails.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

TEST_F(MainWindowChoosersTest, BrandChangeSetsTheChosenBrandOnTheServer)
{
    const int before = dm->CurrentBrandId();
    // Brand 2 must not be current yet, or the checks at the end would hold without any change.
    ASSERT_NE(before, 2);
    OnModal<Tchose_brand_frm> user([](Tchose_brand_frm *w) {
        clickRow(w->tv, QStringLiteral("BRAND"), QStringLiteral("KIA"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    form->e_brandButtonClick();
    ASSERT_TRUE(user.answered());
    const QList<QJsonArray> told =
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_brand"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(), QJsonArray{2});
    EXPECT_EQ(dm->CurrentBrandId(), 2);
    EXPECT_EQ(form->e_brand->text(), QStringLiteral("KIA"));
}

TEST_F(MainWindowChoosersTest, BrandChangeWithoutABrandLeavesAllBrands)
{
    OnModal<Tchose_brand_frm> user([](Tchose_brand_frm *w) {
        // Delete clears the choice, so Return confirms with no brand at all. That still counts as
        // an answer: one call goes out, with 0.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    form->e_brandButtonClick();
    ASSERT_TRUE(user.answered());
    const QList<QJsonArray> told =
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_brand"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(), QJsonArray{0});
    EXPECT_EQ(dm->CurrentBrandId(), 0);
}

TEST_F(MainWindowChoosersTest, CancelledBrandChangeTellsTheServerNothing)
{
    const int before = dm->CurrentBrandId();
    OnModal<Tchose_brand_frm> user([](Tchose_brand_frm *w) {
        // A row is picked before Cancel, so a window that passed on its selection without a
        // confirmation would be noticed.
        clickRow(w->tv, QStringLiteral("BRAND"), QStringLiteral("KIA"));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    form->e_brandButtonClick();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_brand")).isEmpty());
    EXPECT_EQ(dm->CurrentBrandId(), before);
}

TEST_F(MainWindowChoosersTest, SiteSwitchOffersTheUsersSitesAndMovesTheSession)
{
    ASSERT_EQ(dm->CurrentSiteId(), 1);
    QString startedOn;
    OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
        // Read before the click, which moves the cursor away from the site the window opened on.
        startedOn = w->tv->ValueAt(w->tv->CurrentDataRow(), QStringLiteral("SITE_NAME")).toString();
        clickRow(w->tv, QStringLiteral("SITE_NAME"), QStringLiteral("Győr"));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    form->mi_site_selectClick();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(startedOn, QStringLiteral("Budapest"));
    const QList<QJsonArray> told =
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_site"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(), QJsonArray{2});
    EXPECT_EQ(dm->CurrentSiteId(), 2);
}

} // namespace
