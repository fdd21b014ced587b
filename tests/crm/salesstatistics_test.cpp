// The sales statistics against the reference server: the three result rows at start,
// switching every row off, the plan and the shares editable only for one sector, shares
// that do not add up to 100 refused, and the plan and shares written.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbarchart.h"
#include "controls/zbuttons.h"
#include "crm/salesstatistics.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Works the statistics window without a modal loop: the window is a local of the case, and its
// grids, sector box and Save are used directly. g_year holds the result rows by month and g_month
// the users with their shares; the month grid's headers switch the year rows on and off. Edits go
// into the grid items, and Save checks them before it writes sales_plan and sales_usr_divide. The
// cases then read those tables, so a refusal is proved by the old figure still being there.
class SalesStatistics : public CrmServerSuite
{
protected:
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    // Clicks the middle of a column's header. The position is in viewport coordinates, so it
    // allows for scrolling, and the viewport is what takes the mouse: a section at 120 that is 60
    // wide is clicked at x = 150.
    static void clickHeader(QTableWidget *grid, int column)
    {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    }
    // Finds a user by the id kept under Qt::UserRole in column 0. The last row is left out: with
    // four rows, 0 to 2 are looked at. A user not found, or a grid of one row or none, gives -1,
    // so callers check before using it.
    static int userRow(QTableWidget *grid, int userId)
    {
        for (int r = 0; r + 1 < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(Qt::UserRole).toInt() == userId)
                return r;
        return -1;
    }
};

TEST_F(SalesStatistics, ShowsTheResultRowsAndRefusesAnEmptyChoice)
{
    login();
    Tstatistics_frm window;
    window.resize(1100, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.g_year->rowCount(), 3);
    // YearRow gives the row of a kind of result, so the cases do not depend on the order of the
    // rows.
    EXPECT_GE(window.YearRow(1), 0);
    EXPECT_GE(window.YearRow(2), 0);
    EXPECT_GE(window.YearRow(3), 0);
    ASSERT_TRUE(window.chart->Drawn());
    EXPECT_EQ(window.chart->Sets().size(), 3);
    // With both sectors nothing can be edited.
    EXPECT_FALSE(window.g_year->item(window.YearRow(2), 1)->flags() & Qt::ItemIsEditable);

    // Switching the three off through the month grid's headers.
    clickHeader(window.g_month, 3);
    // Two headers take the three rows down to one; the third click below removes the last one and
    // brings the message.
    clickHeader(window.g_month, 4);
    EXPECT_EQ(window.g_year->rowCount(), 1);
    dialogs.texts.clear();
    clickHeader(window.g_month, 5);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Nincs kiválasztott feladat típus!")});
    // The message does not bring the row back: the grid stays empty.
    EXPECT_EQ(window.g_year->rowCount(), 0);
}

TEST_F(SalesStatistics, ThePlanAndTheSharesOfOneSectorAreWrittenWhenTheSharesAddUp)
{
    // Both tables are handed to keepRows before the case writes to them.
    keepRows(QStringLiteral("sales_plan"));
    keepRows(QStringLiteral("sales_usr_divide"));
    // This year's plan of new-vehicle sales (sector 4).
    serverSql(QStringLiteral("insert into sales_plan values ('%1-01-01 00:00:00', 4, null, 6, 6, 8, 10, 10, 9, 6, 5, 9, "
                             "10, 10, 12)")
                  .arg(qiro::ClockToday().year()));
    // Kiss Anna's share of this year, so that her month has a plan to list her by.
    serverSql(QStringLiteral("delete from sales_usr_divide where usr_id = 2 and substr(period, 1, 4) = '%1'")
                  .arg(qiro::ClockToday().year()));
    serverSql(QStringLiteral("insert into sales_usr_divide (usr_id, period, agazat_id, quota) values "
                             "(2, '%1-01-01 00:00:00', 4, 60)")
                  .arg(qiro::ClockToday().year()));
    login();
    Tstatistics_frm window;
    window.resize(1100, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The sector is looked up by its data, 4, not by its place in the box. The rows are asked for
    // after this, since the choice decides what can be edited.
    window.cb_agazat->setCurrentIndex(window.cb_agazat->findData(4));
    const int plan = window.YearRow(2);
    ASSERT_GE(plan, 0);
    // Column 0 is the label and January is column 1, so March is column 3 and shows the third
    // monthly figure of the plan inserted above: 6, 6, 8.
    QTableWidgetItem *march = window.g_year->item(plan, 3);
    ASSERT_TRUE(march->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(march->data(Qt::DisplayRole).toInt(), 8);
    // Changing the item's data counts as an edit by the user and enables saving.
    march->setData(Qt::DisplayRole, 11);
    EXPECT_TRUE(window.b_save->isEnabled());

    const int kissa = userRow(window.g_month, 2);
    ASSERT_GE(kissa, 0);
    QTableWidgetItem *share = window.g_month->item(kissa, 2);
    ASSERT_TRUE(share->flags() & Qt::ItemIsEditable);
    // Her 60 does not make the shares add up to 100, so Save has to refuse.
    share->setData(Qt::DisplayRole, 60);
    dialogs.texts.clear();
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A százalékos megoszlásnak összesen 100-nak kell lennie!")});
    const QString year = QString::number(qiro::ClockToday().year());
    // The plan's 11 was a good figure, yet it must not be written while the shares are refused:
    // both are saved or neither.
    EXPECT_EQ(stored(QStringLiteral("select q_3 from sales_plan where agazat_id = 4 and substr(period, 1, 4) = '%1'")
                         .arg(year)),
              QStringLiteral("8"));

    // She gets 100 and the other users 0, so the sum is 100 however many users are listed. The
    // last row is again left alone.
    for (int r = 0; r + 1 < window.g_month->rowCount(); ++r)
        window.g_month->item(r, 2)->setData(Qt::DisplayRole, r == kissa ? 100 : 0);
    EXPECT_TRUE(window.Save());
    EXPECT_FALSE(window.b_save->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("select q_3 from sales_plan where agazat_id = 4 and substr(period, 1, 4) = '%1'")
                         .arg(year)),
              QStringLiteral("11"));
    // Read as a number, so that 100 and 100.0 from the server both pass.
    EXPECT_EQ(stored(QStringLiteral("select quota from sales_usr_divide where usr_id = 2 and substr(period, 1, 4) = "
                                    "'%1'")
                         .arg(year))
                  .toDouble(),
              100);
}

} // namespace
