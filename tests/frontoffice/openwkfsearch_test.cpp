// The open repair-order picker the repair order asks through its neighbour slot.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/openwkfsearch.h"
#include "repairorder/neighbours.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QScopeGuard>

using scheduletest::ScheduleSuite;

namespace {

// Checks which open orders and bookings the picker offers for a vehicle, and what comes back
// through the repair order's slot. One car gets three orders and a booking, spread over two sites
// and several states. The front office module is then registered so that the slot leads to the
// picker. The choice object carries the search in and the result out: the vin and booking text are
// set by the caller, the order's id, number and dates are filled in when a row is accepted.
class OpenWorkformPicker : public ScheduleSuite
{
};

} // namespace

TEST_F(OpenWorkformPicker, TheVehiclesOpenOrdersAndBookingsAreOfferedAndOnlyTheOwnSitesChosen)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // Takes a site that differs from the session's, whichever of the two that is.
    const int site = dm->CurrentSiteId(), other = site == 1 ? 2 : 1;
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (15980, 'OPN-001', "
                             "'WF0XXXGCDX15980AA')"));
    // Order 980 is at the session's site and 981 at the other one. Order 982 is also at the own
    // site but in state 12, and the expected list leaves it out.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, "
                             "site_id, km_no) values (15980, 15980, 'MUN', 2030, 980, '2030-08-01 08:00:00', 2, %1, 0), "
                             "(15981, 15980, 'MUN', 2030, 981, '2030-08-02 08:00:00', 3, %2, 0), (15982, 15980, 'MUN', "
                             "2030, 982, '2030-08-03 08:00:00', 12, %1, 0)")
                  .arg(site)
                  .arg(other));
    // The arrival is set a day after the creation date, so that mixing up the two dates in the
    // result would be noticed.
    serverSql(QStringLiteral("update workform set visit_date = '2030-08-02 10:30:00' where wkf_id = 15980"));
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, car_id, status, cre_date) values "
                             "(15980, %1, 15980, 1, '2030-08-04 09:00:00')")
                  .arg(site));
    // The module fills the repair order's slot; the test puts the slot and the openers back.
    TSlotOverride restore(TRepairOrderNeighbours::ChooseOpenRepairOrderSlot(), TRepairOrderNeighbours::ChooseOpenRepairOrderFn());
    RegisterFrontOfficeModule();
    const auto unregister = qScopeGuard([] {
        TModuleOpeners::Unregister(QStringLiteral("Open_schedule_workers"));
        TModuleOpeners::Unregister(QStringLiteral("Open_set_schedule_brand_options"));
        TModuleOpeners::Unregister(QStringLiteral("Open_fix_repetitive"));
    });

    // Asked before any handler exists, so no window may open for an unknown vin. The call still
    // returns true, with an order id of 0: true alone does not mean that an order was chosen.
    TOpenRepairOrderChoice none;
    none.vin = QStringLiteral("NO-SUCH-VIN");
    EXPECT_TRUE(TRepairOrderNeighbours::ChooseOpenRepairOrder(none));
    EXPECT_EQ(none.workOrderId, 0);

    QStringList numbers;
    bool otherSiteRefused = false;
    choosertest::OnModal<Topenwkfserach_frm> answer([&](Topenwkfserach_frm *picker) {
        TZcxGridDBTableView *tv = picker->tv_openwkf;
        for (int r = 0; r < tv->model()->rowCount(); ++r)
            numbers << tv->model()->index(r, 0).data().toString();
        // Makes each row current in turn, because btn_ok follows the current row. If order 981
        // were not listed, the flag would stay false and the test would fail.
        for (int r = 0; r < tv->model()->rowCount(); ++r) {
            tv->setCurrentIndex(tv->model()->index(r, 0));
            if (tv->model()->index(r, 0).data().toString() == QStringLiteral("MUN/2030/981"))
                otherSiteRefused = !picker->btn_ok->isEnabled();
        }
        // The loop above ended on the last row, so the order to be accepted has to be made current
        // again.
        for (int r = 0; r < tv->model()->rowCount(); ++r)
            if (tv->model()->index(r, 0).data().toString() == QStringLiteral("MUN/2030/980"))
                tv->setCurrentIndex(tv->model()->index(r, 0));
        QTest::mouseClick(picker->btn_ok, Qt::LeftButton);
    });
    TOpenRepairOrderChoice choice;
    choice.vin = QStringLiteral("WF0XXXGCDX15980AA");
    // A booking has no order number; this text stands in the first column in its place.
    choice.bookingText = QStringLiteral("Előjegyzés");
    EXPECT_TRUE(TRepairOrderNeighbours::ChooseOpenRepairOrder(choice));
    EXPECT_TRUE(answer.answered());
    // The booking comes first although it was created last, and the orders follow by number.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("Előjegyzés"), QStringLiteral("MUN/2030/980"),
                                    QStringLiteral("MUN/2030/981")}))
        << "the invoiced order is not open";
    EXPECT_TRUE(otherSiteRefused);
    EXPECT_EQ(choice.workOrderId, 15980);
    EXPECT_EQ(choice.voucherNumber, QStringLiteral("MUN/2030/980"));
    EXPECT_EQ(choice.created.date(), QDate(2030, 8, 1));
    EXPECT_EQ(choice.carArrived.date(), QDate(2030, 8, 2)) << "the day the car arrived";
}
