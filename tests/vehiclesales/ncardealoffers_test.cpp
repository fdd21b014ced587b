// The quotations and the negotiations of a deal on the card's pages, over the reference
// server: read when their page is entered, filtered by status, by the user's own records
// and by the deal's customer, and opened from their rows (read-only unless live).

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QtTest/QTest>

namespace {

// Seeds four quotations and four negotiations around deal T-17785 and checks which of them the
// card lists as its filter boxes are clicked, then which record a row opens. Each case opens the
// card through onDeal, switches the page control to the list's page and compares the visible rows
// after each change of the filters. The seeded rows differ in customer, status and user, so a
// wrong filter shows up as a wrong set of numbers. The openers are replaced by slot overrides that
// record the request, and the recorded requests are examined again after the card has closed.
class NcarDealOffers : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it logs the user in and the seeding below
        // reads that user's id. The clean-up then removes rows a broken-off run may have left
        // under the same fixed ids.
        NcarDealSuite::SetUp();
        cleanUp();
        // Rows for "another user" are given me + 1, which differs from the logged-in id whatever
        // that is. No such user is inserted here.
        const int me = Tdata_mod::Instance()->LoggedUserData().id;
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17786, 'T17 Vevő Kft.'), "
                                 "(17789, 'T17 Másik Vevő')"));
        // The deal of the customer, and the vehicles of two quotations (the customer's, another's).
        seedDeal(17785, QStringLiteral("17785"), 0, 17786);
        // Two further vehicles for the quotations to point at: 17787 belongs to the deal's
        // customer 17786, 17788 to the other customer 17789.
        seedDeal(17787, QStringLiteral("17787"), 0, 17786);
        seedDeal(17788, QStringLiteral("17788"), 0, 17789);
        serverSql(QStringLiteral("update vehicle_order set factory_status_id = 2 where vehicle_order_id = 17785"));
        // AJ/T17/3 carries the deal's own order number but customer 17789, while AJ/T17/4 carries
        // a foreign order number, T-17799, but customer 17786. The first case expects the fourth
        // and not the third, so the list has to go by customer and not by order number.
        serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
                                 "bid_usr, ncar_basic_datas_id) values "
                                 "(17785, 'AJ/T17/1', 'T-17785', 17786, 1, %1, '17787'), "
                                 "(17786, 'AJ/T17/2', 'T-17785', 17786, 3, %1, '17787'), "
                                 "(17787, 'AJ/T17/3', 'T-17785', 17789, 1, %1, '17788'), "
                                 "(17788, 'AJ/T17/4', 'T-17799', 17786, 1, %2, '17787')")
                      .arg(me)
                      .arg(me + 1));
        // Each row is there for one filter: 1 is live and the user's own, 2 has status 6 and
        // another user, 3 has status 4 and is the user's own, and 4 is live but belongs to
        // customer 17789. The guid is "N" plus the id, which the case uses to check that both came
        // from the same row.
        serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, serial_number, cus_id, status_id, state_id, "
                                 "salesman_usr_id) values "
                                 "(17785, 'N17785', 'TN/T17/1', 17786, 1, 1, %1), "
                                 "(17786, 'N17786', 'TN/T17/2', 17786, 6, 1, %2), "
                                 "(17787, 'N17787', 'TN/T17/3', 17786, 4, 1, %1), "
                                 "(17788, 'N17788', 'TN/T17/4', 17789, 1, 1, %1)")
                      .arg(me)
                      .arg(me + 1));
        // Another partner's negotiation about this deal's vehicle.
        serverSql(QStringLiteral("insert into vhc_neg_vehicle (id, negotiation_id, ncar_basic_data_id) values "
                                 "(17788, 17788, '17785')"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // Deletes by the fixed ids instead of emptying tables, so other rows on the server stay. It
    // runs before and after each case; a new seeded row needs an id inside these ranges or a
    // statement of its own.
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from ncar_bid where bid_id between 17785 and 17788"));
        serverSql(QStringLiteral("delete from vhc_negotiation where id between 17785 and 17788"));
        serverSql(QStringLiteral("delete from vhc_neg_vehicle where id = 17788"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 17785 and 17788"));
        serverSql(QStringLiteral("delete from customer where cus_id in (17786, 17789)"));
    }
    // Gives the display texts of one column, found by its field name so that moving columns does
    // not matter. The result is sorted, therefore a comparison says which rows are listed but
    // nothing about their order in the grid.
    static QStringList shown(TZcxGridDBTableView *view, const char *field)
    {
        QStringList out;
        const int column = GridColumnIndexByField(view, QLatin1String(field));
        for (int row = 0; row < view->RowCount(); ++row)
            out << view->model()->index(row, column).data().toString();
        out.sort();
        return out;
    }
};

TEST_F(NcarDealOffers, TheDealsQuotationsAreFilteredByStatusOwnerAndCustomerAndOpenedFromTheList)
{
    // Declared before the override and outside the card's check, so the recorded ids outlive both
    // the slot that fills them and the card.
    QStringList opened;
    TSlotOverride bids(TVehicleSalesServices::ShowNcarBidByIdSlot(),
                       [&](QWidget *, const QString &id) { opened << id; });
    onDeal("T-17785", [&](TfrmNcar *w) {
        TZcxGridDBTableView *view = w->tvItemsOffers;
        // Empty until the page is entered: this shows that opening the card alone does not read
        // the quotations.
        EXPECT_EQ(view->RowCount(), 0);
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_offers);
        // Live ones of the deal's customer: not the other customer's.
        EXPECT_EQ(shown(view, "BID_NUMBER"), (QStringList{QStringLiteral("AJ/T17/1"), QStringLiteral("AJ/T17/4")}));
        EXPECT_TRUE(w->btnDetailsOffers->isEnabled());
        EXPECT_FALSE(w->chkShowCustomerAllRecords->isEnabled());
        // A click toggles the box, and the live box is already on when the page opens. This one
        // therefore adds status 3, AJ/T17/2, to the two live rows.
        QTest::mouseClick(w->chkStatusRealized, Qt::LeftButton);
        EXPECT_EQ(shown(view, "BID_NUMBER"), (QStringList{QStringLiteral("AJ/T17/1"), QStringLiteral("AJ/T17/2"),
                                                          QStringLiteral("AJ/T17/4")}));
        // Another user's quotation is hidden even for the deal's customer.
        QTest::mouseClick(w->chkShowCurrentUserRecords, Qt::LeftButton);
        EXPECT_EQ(shown(view, "BID_NUMBER"), (QStringList{QStringLiteral("AJ/T17/1"), QStringLiteral("AJ/T17/2")}));
        // The focused quotation opens, the list is read again and the row stays focused.
        view->SetFocusedRowIndex(1);
        // The grid's row order is not fixed by the case, so the number in row 1 is read first and
        // the expected id follows from it: AJ/T17/1 gives 17785, AJ/T17/2 gives 17786.
        const QString focused =
            view->model()->index(1, GridColumnIndexByField(view, QStringLiteral("BID_NUMBER"))).data().toString();
        QTest::mouseClick(w->btnDetailsOffers, Qt::LeftButton);
        EXPECT_EQ(view->FocusedRowIndex(), 1);
        EXPECT_EQ(opened, QStringList{focused == u"AJ/T17/1" ? QStringLiteral("17785") : QStringLiteral("17786")});
        // With no status switch on the list is empty and nothing opens.
        QTest::mouseClick(w->chkStatusLive, Qt::LeftButton);
        QTest::mouseClick(w->chkStatusRealized, Qt::LeftButton);
        EXPECT_EQ(view->RowCount(), 0);
        EXPECT_FALSE(w->btnDetailsOffers->isEnabled());
    });
    // Checked once more after the card is closed: neither the emptied list nor the closing opened
    // a second quotation.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(NcarDealOffers, TheDealsNegotiationsAreFilteredByStatusAndOpenedReadOnlyUnlessLive)
{
    QList<TVhcNegotiationOpen> opened;
    TSlotOverride negotiations(TVehicleSalesServices::OpenVhcNegotiationDetailsSlot(),
                               [&](const TVhcNegotiationOpen &open) {
                                   // Records the whole request, so that id, guid and read-only
                                   // flag can be compared after the card has closed.
                                   opened << open;
                                   return false;
                               });
    onDeal("T-17785", [&](TfrmNcar *w) {
        TZcxGridDBTableView *view = w->tvItemsNegotiations;
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_negotiations);
        EXPECT_EQ(shown(view, "SERIAL_NUMBER"), QStringList{QStringLiteral("TN/T17/1")});
        // Realised are statuses 2 and 6; not realised 3 to 5.
        QTest::mouseClick(w->chkStatusRealizedNeg, Qt::LeftButton);
        EXPECT_EQ(shown(view, "SERIAL_NUMBER"), (QStringList{QStringLiteral("TN/T17/1"), QStringLiteral("TN/T17/2")}));
        // The two clicks work together: the cancelled box adds TN/T17/3 (status 4), and the
        // own-records box takes away TN/T17/2, which belongs to me + 1.
        QTest::mouseClick(w->chkStatusCancelledNeg, Qt::LeftButton);
        QTest::mouseClick(w->chkShowCurrentUserRecordsNeg, Qt::LeftButton);
        EXPECT_EQ(shown(view, "SERIAL_NUMBER"), (QStringList{QStringLiteral("TN/T17/1"), QStringLiteral("TN/T17/3")}));
        // All partners' negotiations that concern the deal.
        QTest::mouseClick(w->chkShowCustomerAllRecordsNeg, Qt::LeftButton);
        // TN/T17/4 has another customer and comes in through its vhc_neg_vehicle row, which names
        // vehicle 17785. The own-records filter is still on, so TN/T17/2 stays out.
        EXPECT_EQ(shown(view, "SERIAL_NUMBER"), (QStringList{QStringLiteral("TN/T17/1"), QStringLiteral("TN/T17/3"),
                                                             QStringLiteral("TN/T17/4")}));
        view->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnDetailsNegotiations, Qt::LeftButton);
    });
    ASSERT_EQ(opened.size(), 1);
    // Row 0 may be any of the three listed negotiations, as the grid's order is not fixed here. Id
    // 17786 is excluded because the own-records filter had hidden it.
    EXPECT_TRUE(opened[0].id >= 17785 && opened[0].id <= 17788 && opened[0].id != 17786) << opened[0].id;
    EXPECT_EQ(opened[0].guid, QStringLiteral("N%1").arg(opened[0].id));
    EXPECT_FALSE(opened[0].readOnly);
}

} // namespace
