// The site chooser over the reference server's sites: the user's sites or the site
// list, the cursor on the given site, confirming with Enter, Ok or a double-click,
// cancelling with Esc or Cancel, the height rule and typing to search.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "service/choosergrid.h"
#include "service/picksite.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace choosertest;

namespace {

// The texts of one grid column, top to bottom, as the grid shows them.
QStringList columnTexts(const TChooserGrid *grid, const QString &field)
{
    QStringList out;
    const int column = grid->SectionOf(field);
    // The texts come from the model and not from the screen, so rows scrolled out of view are
    // included.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

// Walks the header by visual position and maps each one to its logical section, so moved columns
// come out in the order the user sees them, left to right. Hidden sections are skipped.
QStringList shownCaptions(const TChooserGrid *grid)
{
    QStringList out;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            out << grid->model()->headerData(section, Qt::Horizontal).toString();
    }
    return out;
}

// Follows the grid's cursor: the current data row is looked up first, then its SITE_NAME. Calling
// it before and after a key press therefore gives different names.
QString currentName(const TPickSite_frm *window)
{
    const int row = window->tv->CurrentDataRow();
    return window->tv->ValueAt(row, QStringLiteral("SITE_NAME")).toString();
}

class PickSiteTest : public ChooserSessionTest
{
protected:
    // A third site of the administrator's: Debrecen, between the demo's two by name.
    void addDebrecenForAdmin()
    {
        // Id 3 sorts between ids 1 and 2 by name, so the list reads 1, 3, 2 from the top. This
        // lets a test tell name order from id order. The second insert links the site to user 1,
        // without which it would not be among the user's sites.
        serverSql(QStringLiteral("INSERT INTO site (site_id, code, name, site_name, city, address) VALUES "
                                 "(3, '003', 'Demo Autóház Kft.', 'Debrecen', 'Debrecen', 'Piac utca 3.')"));
        serverSql(QStringLiteral("INSERT INTO usr_site VALUES (1, 3)"));
    }
};

TEST_F(PickSiteTest, UserSitesShowTheCurrentSiteAndEnterConfirmsTheRowMovedTo)
{
    // The rows have to be there before the login, because the user's sites are afterwards taken
    // from the session's cache.
    addDebrecenForAdmin();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int siteId = 2;
    QStringList names;
    QStringList cities;
    QStringList captions;
    QString selectedAtStart;
    bool gridFocused = false;
    OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
        names = columnTexts(w->tv, QStringLiteral("SITE_NAME"));
        cities = columnTexts(w->tv, QStringLiteral("CYTY"));
        captions = shownCaptions(w->tv);
        selectedAtStart = currentName(w);
        gridFocused = w->focusWidget() == w->tv;
        // The cursor starts on Győr, the third row, and Up moves it to Debrecen, so siteId goes in
        // as 2 and comes out as 3. In id order the row above Győr would be Budapest, and the
        // result would be 1.
        QTest::keyClick(w->tv, Qt::Key_Up);
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    ASSERT_TRUE(PickSite(siteId, QString(), true));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(names, (QStringList{"Budapest", "Debrecen", "Győr"}));
    EXPECT_EQ(cities, (QStringList{"Budapest", "Debrecen", "Győr"}));
    EXPECT_EQ(captions, (QStringList{"Név", "Város", "Cím"}));
    EXPECT_EQ(selectedAtStart, QStringLiteral("Győr"));
    EXPECT_TRUE(gridFocused);
    EXPECT_EQ(siteId, 3); // one row up from Győr
    // The user's sites come from the session's cache: nothing was asked again.
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.get_user_sites")).isEmpty());
}

TEST_F(PickSiteTest, CancellingLeavesTheSiteAsItWas)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *name;
        std::function<void(TPickSite_frm *)> cancel;
    } cases[] = {
        {"Escape", [](TPickSite_frm *w) { QTest::keyClick(w->tv, Qt::Key_Escape); }},
        {"Cancel", [](TPickSite_frm *w) { QTest::mouseClick(w->b_cancel, Qt::LeftButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int siteId = 1;
        OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
            QTest::keyClick(w->tv, Qt::Key_Down); // moved, then cancelled
            c.cancel(w);
        });
        EXPECT_FALSE(PickSite(siteId, QString(), true));
        EXPECT_TRUE(user.answered());
        // The cursor stood on Győr when the window was cancelled, so a written-back row would show
        // here as 2.
        EXPECT_EQ(siteId, 1);
    }
}

TEST_F(PickSiteTest, OkAndDoubleClickConfirmTheRowTheyAreOn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *name;
        std::function<void(TPickSite_frm *)> confirm;
    } cases[] = {
        {"Ok after moving down",
         [](TPickSite_frm *w) {
             QTest::keyClick(w->tv, Qt::Key_Down);
             QTest::mouseClick(w->b_ok, Qt::LeftButton);
         }},
        {"double-click on the second row",
         [](TPickSite_frm *w) {
             // Row numbers start at 0, so index 1 is the second row, Győr. The single click puts
             // the cursor there first, as a user's hand would, and the double-click at the same
             // point then confirms it.
             const QRect cell = w->tv->visualRect(w->tv->model()->index(1, w->tv->SectionOf("SITE_NAME")));
             QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(w->tv->viewport(), Qt::LeftButton, {}, cell.center());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int siteId = 1;
        OnModal<TPickSite_frm> user(c.confirm);
        EXPECT_TRUE(PickSite(siteId, QString(), true));
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(siteId, 2); // Győr follows Budapest
    }
}

TEST_F(PickSiteTest, TypingANamePutsTheCursorOnIt)
{
    addDebrecenForAdmin();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int siteId = 1;
    OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
        // Debrecen is the one site whose name starts with D, so a single letter is enough to reach
        // it from Budapest. Key_Enter is the keypad key; the other tests confirm with Key_Return,
        // so both are covered.
        QTest::keyClicks(w->tv, QStringLiteral("D"));
        QTest::keyClick(w->tv, Qt::Key_Enter);
    });
    EXPECT_TRUE(PickSite(siteId, QString(), true));
    EXPECT_EQ(siteId, 3);
}

TEST_F(PickSiteTest, WithoutUserSitesOnlyTheSiteListOfTheFilterIsShown)
{
    // Kiss Anna works on Budapest only; the site list has every site.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Győr is not one of this user's sites, yet the window can stand on it, because with false as
    // the last argument the rows come from the site list.
    int siteId = 2;
    QStringList names;
    QString selectedAtStart;
    OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
        names = columnTexts(w->tv, QStringLiteral("SITE_NAME"));
        selectedAtStart = currentName(w);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(PickSite(siteId, QStringLiteral("y"), false));
    EXPECT_EQ(names, (QStringList{"Budapest", "Győr"}));
    EXPECT_EQ(selectedAtStart, QStringLiteral("Győr"));
    EXPECT_EQ(siteId, 2);
    // Unlike the user's sites, the site list is asked from the server when the window opens. The
    // filter "y" travels as the first parameter.
    const QList<QJsonArray> asked = paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.get_site"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), (QJsonArray{"y", "", 0}));
}

// The height is counted in rows with the header included, plus 4 pixels. Three sites give 3 + 1 =
// 4 rows and no scrolling. Thirty would need 31, so the grid stops at 21, which is the header and
// 20 sites, and the rest has to be scrolled to.
TEST_F(PickSiteTest, TheGridIsAsHighAsItsRowsUpToTwentyOne)
{
    const struct
    {
        int sites;
        int rowsHigh; // the header included
        bool scrolls;
    } cases[] = {{3, 4, false}, {30, 21, true}};
    // Carries the number of stored sites from one case to the next, since the rows stay in the
    // database: the first case adds id 3, the second adds ids 4 to 30.
    int sites = 2; // the demo's
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sites);
        QStringList rows;
        // One arg(id) fills every %1, so id 3 becomes (3, 'S3', 'Demo', 'Telep 3', 'Város', 'Út
        // 3.').
        for (int id = sites + 1; id <= c.sites; ++id)
            rows << QStringLiteral("(%1, 'S%1', 'Demo', 'Telep %1', 'Város', 'Út %1.')").arg(id);
        sites = c.sites;
        serverSql(QStringLiteral("INSERT INTO site (site_id, code, name, site_name, city, address) VALUES ") +
                  rows.join(u','));
        // Links all sites to user 1. OR IGNORE skips the links that exist already, so the
        // statement can run again in the second case.
        serverSql(QStringLiteral("INSERT OR IGNORE INTO usr_site SELECT 1, site_id FROM site"));
        // A new login in each case, as the session would otherwise keep the site list of the case
        // before.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        int gridHeight = 0;
        int rowCount = 0;
        int scrollMaximum = -1;
        bool lastRowShown = false;
        OnModal<TPickSite_frm> user([&](TPickSite_frm *w) {
            gridHeight = w->tv->height();
            rowCount = w->tv->model()->rowCount();
            scrollMaximum = w->tv->verticalScrollBar()->maximum();
            const QRect last = w->tv->visualRect(w->tv->model()->index(rowCount - 1, 1));
            // When the list scrolls, the last row's rectangle lies below the viewport, so
            // contains() is false.
            lastRowShown = w->tv->viewport()->rect().contains(last);
            QTest::keyClick(w->tv, Qt::Key_Escape);
        });
        int siteId = 1;
        PickSite(siteId, QString(), true);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(rowCount, c.sites);
        EXPECT_EQ(gridHeight, c.rowsHigh * TChooserGrid::RowHeight() + 4);
        EXPECT_EQ(scrollMaximum > 0, c.scrolls);
        EXPECT_EQ(lastRowShown, !c.scrolls);
    }
}

} // namespace
