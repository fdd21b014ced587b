// The showroom and financing stock queries: what remains of a limit (a limit of 0 gives 0
// percent), and the showroom query against the reference server: its make is required,
// vehicles whose car is deleted are never listed, purchase prices add up against the
// showroom limit and an overdrawn remainder shows red; a site change empties the list.

#include "../vehicles/vhcsalesfixture.h"
#include "base/numbertext.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/parameters/ncarstockquery.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;
using qiro::vhcparams::LimitRemainder;

// One table covers the sign, the rounding and the zero limit. A total of 1500 against 1000 leaves
// -500, which is -50 percent, and 2 of 3 is 66.67 percent, expected as 67. With a limit of 0 there
// is nothing to divide by, so the percent is 0 while the remainder still goes to -700.
TEST(NcarStockLimit, TheRemainderAndItsPercentFollowTheLimit)
{
    const struct
    {
        double limit, total, remaining;
        int percent;
    } cases[] = {{1000, 250, 750, 75}, {1000, 1500, -500, -50}, {0, 700, -700, 0}, {0, 0, 0, 0}, {3, 1, 2, 67}};
    for (const auto &c : cases) {
        const auto r = LimitRemainder(c.limit, c.total);
        EXPECT_DOUBLE_EQ(r.remaining, c.remaining) << c.limit << "/" << c.total;
        EXPECT_EQ(r.percent, c.percent) << c.limit << "/" << c.total;
    }
}

// Seeds three orders of the same make and site, puts the showroom limit at 10,000,000 and holds a
// guard on the rows it touches. Both window tests run on this stock.
class NcarStockQueryTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        const int port = s_server->port();
        // The guards are made before the first write, so they meet the tables as they stood before
        // the seed. They need the port of the running server, hence the base SetUp first.
        m_kept.push_back(std::make_unique<qiro::test::KeptRows>(port, QStringLiteral("system_params"),
                                                                QStringLiteral("code = 'showroom_limit'")));
        // Each table gets a guard over its own id column, for example "inv_id between 20991 and
        // 20999" for invoice. The last branch takes whatever is not named before it, so a further
        // table needs a branch of its own, and seeded ids must stay inside this range.
        for (const char *table : {"car", "vehicle_order", "invoice", "inv_item"})
            m_kept.push_back(std::make_unique<qiro::test::KeptRows>(
                port, QLatin1String(table),
                QStringLiteral("%1 between 20991 and 20999")
                    .arg(QLatin1String(table) == QLatin1String("car")             ? "car_id"
                         : QLatin1String(table) == QLatin1String("vehicle_order") ? "vehicle_order_id"
                         : QLatin1String(table) == QLatin1String("invoice")       ? "inv_id"
                                                                                  : "invitem_id")));
        serverSql(QStringLiteral("update system_params set num_value = 10000000 where code = 'showroom_limit'"));
        // Car 20993 carries the deleted mark. Its order below has the same make, site and statuses
        // as that of 20991, yet it must not be listed.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, deleted) values "
                                 "(20991, 'T20991', 'VIN20991', 1, null), (20992, 'T20992', 'VIN20992', 1, null), "
                                 "(20993, 'T20993', 'VIN20993', 1, 'y')"));
        // The car_guid ties each order to its car and the own order number ties it to its invoice
        // item. The T20S prefix is what the test later filters the grid by.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, site_id, customer_status, factory_status_id) values "
                                 "(20991, 'T20991', 20991, 'T20S-1', 'new', 1, 1, 1, 1, 20061), "
                                 "(20992, 'T20992', 20992, 'T20S-2', 'new', 1, 2, 1, 1, 20061), "
                                 "(20993, 'T20993', 20993, 'T20S-3', 'new', 1, 1, 1, 1, 20061)"));
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, perform_date) "
                                 "values (20991, 3, 'BE', 3, 'BE-T20991', '2026-01-10 00:00:00'), "
                                 "(20992, 3, 'BE', 3, 'BE-T20992', '2026-01-10 00:00:00')"));
        // With a quantity of 1 each, the net prices add up to 6,000,000 + 5,500,000 = 11,500,000,
        // deliberately above the limit set earlier.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, "
                                 "quantity, netto, order_no) values "
                                 "(20991, 20991, 1, 1, 'T beszerzés', 30001, 1, 6000000, 'T20S-1'), "
                                 "(20992, 20992, 1, 1, 'T beszerzés', 30001, 1, 5500000, 'T20S-2')"));
        // The tests reach the showroom by its opener name, so the module is registered before any
        // of them runs.
        RegisterVhcParameters();
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        // The guards go in reverse order of making, inv_item first and system_params last. The
        // loop fixes that order, which the vector's own destructor would leave unspecified.
        while (!m_kept.empty())
            m_kept.pop_back();
    }
    std::vector<std::unique_ptr<qiro::test::KeptRows>> m_kept;
};

TEST_F(NcarStockQueryTest, TheShowroomOpensMaximisedAndShowsMakeAndSiteOnlyWhereTheMainWindowDoes)
{
    // Each flag starts as the opposite of what is expected, so a callback that never ran cannot
    // pass for a good result.
    bool maximised = false, brandShown = true, siteShown = true, financeMaximised = true;
    // The handler has to exist before the window is opened, because the opening call returns only
    // once the window is closed. The click on the close button ends that wait.
    OnModal<Tncar_showroom_frm> window([&](Tncar_showroom_frm *w) {
        maximised = w->isMaximized();
        // No main window here, so no make or site selector of its to follow.
        brandShown = w->dblcmbBrand->isVisible() || w->lbBrand->isVisible();
        siteShown = w->dblcmbSite->isVisible() || w->lbSite->isVisible();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_showroom"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    OnModal<Tncar_finance_frm> finance([&](Tncar_finance_frm *w) {
        financeMaximised = w->isMaximized();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowNcarFinanceQuery();
    ASSERT_TRUE(finance.answered());
    EXPECT_TRUE(maximised);
    EXPECT_FALSE(brandShown);
    EXPECT_FALSE(siteShown);
    EXPECT_FALSE(financeMaximised);
}

TEST_F(NcarStockQueryTest, TheShowroomListsItsLiveVehiclesAgainstTheLimitAndASiteChangeEmptiesIt)
{
    QStringList listed;
    QString total, remaining, percent, colour;
    bool emptiedBySite = false;
    QStringList refusals;
    OnModal<Tncar_showroom_frm> window([&](Tncar_showroom_frm *w) {
        // Without a make nothing is searched.
        w->dblcmbBrand->setCurrentIndex(-1);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        // The messages are copied here, before the valid search, so that the single refusal
        // expected below belongs to the search without a make.
        refusals = dialogs.messages();
        // Make and site are chosen by their ids, not by their place in the list. An id not found
        // gives index -1, the same as no choice.
        w->dblcmbBrand->setCurrentIndex(w->dblcmbBrand->findData(1));
        w->dblcmbSite->setCurrentIndex(w->dblcmbSite->findData(1));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        const int column = w->tv->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, column).startsWith(QStringLiteral("T20S")))
                listed << w->tv->CellText(row, column);
        total = w->lbTotal->text();
        remaining = w->lbRemaining->text();
        percent = w->lbPercent->text();
        colour = w->lbRemaining->styleSheet();
        EXPECT_TRUE(w->btnDetails->isEnabled());
        // The details open the focused vehicle's deal on its page.
        const QString focused = w->tv->CellText(w->tv->FocusedRowIndex(), column);
        QList<TNcarDealCardRequest> cards;
        {
            // The override catches the request in place of a real deal card, and the inner block
            // limits it to this one click.
            TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                               [&](const TNcarDealCardRequest &r) { cards << r; });
            QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        }
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards.at(0).ownOrderNumber, focused);
        EXPECT_EQ(cards.at(0).page, 1);
        // No search follows the site change: the change alone has to empty the grid and disable
        // printing.
        w->dblcmbSite->setCurrentIndex(w->dblcmbSite->findData(2));
        emptiedBySite = w->tv->RowCount() == 0 && !w->btnPrint->isEnabled();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_showroom"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().endsWith(QStringLiteral(" kötelező!")));
    // The order of the rows in the grid is not part of this test, so the names are sorted before
    // they are compared.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T20S-1"), QStringLiteral("T20S-2")}));
    // Only this case's vehicles are in the showroom: 11.5 million against 10.
    EXPECT_EQ(total, qiro::AmountText(11500000, 0));
    // 10,000,000 - 11,500,000 = -1,500,000, which is -15 percent of the limit. The expected text
    // comes from the same formatter, so digit grouping cannot cause a difference.
    EXPECT_EQ(remaining, qiro::AmountText(-1500000, 0));
    EXPECT_EQ(percent, QStringLiteral("-15 %"));
    EXPECT_TRUE(colour.contains(QStringLiteral("red")));
    EXPECT_TRUE(emptiedBySite);
}

} // namespace
