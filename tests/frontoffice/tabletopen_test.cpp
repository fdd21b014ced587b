// Opening a repair order's tablet check against the reference server: a FORD order
// without a complaint is refused while the data check is on; otherwise the adviser
// picks the checklist, the order's copy is made once and reused, and the copy stays
// locked against another user while the check is open.
#include "../masterdata/registertestsupport.h"

#include "controls/zkioskbtn.h"
#include "frontoffice/checklists/tabletopen.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/core/tabletcheck.h"
#include "shell/recordlock.h"

#include <QScopeGuard>
#include <QTableWidget>

using registertest::RegisterTest;

namespace {

// Fixture for opening the check itself. It stands directly on RegisterTest, so the case seeds,
// logs in and cleans up on its own. The order is 159650 and the checklist 15966; locksOf() reads
// the lock table and pick() answers the checklist choice.
class TabletOpening : public RegisterTest
{
protected:
    // The adviser makes the check's copy under the repair order's edit right.
    void seed()
    {
        drop();
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_id, brand_id, "
                                 "first_install_date) values (159650, 'TAB-965', 'WF0XXXGCDX8E15965', 1, 1, "
                                 "'2019-03-04 00:00:00')"));
        // No cus_memo is given, so the order starts without a complaint, which is what the first
        // opening must be refused for.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date) values (159650, 159650, "
                                 "'2026-12-18 00:00:00')"));
        // Prefix, year and serial are the parts of the order number that the opening shows as
        // MSZ/2026/965.
        serverSql(QStringLiteral("update workform set wkf_prefix = 'MSZ', wkf_year = 2026, wkf_serial = 965, km_no = "
                                 "1000 where wkf_id = 159650"));
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15966, 1)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('CHECKLIST', 1, 15966, 'Tablet lista 15966')"));
        // A header and one item below it: the copy made from this checklist must therefore have
        // exactly two rows.
        serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, "
                                 "ref_id, item_type_id) values (159661, 15966, 1, 'y', 0, 0), (159662, 15966, 2, null, "
                                 "159661, 1)"));
        // Switches on the data check that makes the complaint compulsory; without it the first
        // opening would not be refused.
        serverSql(QStringLiteral("insert into system_params (param_id, code, flag) values (159660, "
                                 "'verify_checklist_datas', 'y')"));
    }
    void drop()
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'workform_edit'"));
        serverSql(QStringLiteral("delete from system_params where param_id = 159660"));
        // The copy's items are found through wkf_checklist, so they have to go before the copy
        // itself.
        serverSql(QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id "
                                 "from wkf_checklist where wkf_id = 159650)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 159650"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15966"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'CHECKLIST' and record_id = 15966"));
        serverSql(QStringLiteral("delete from checklist where checklist_id = 15966"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 159650"));
        serverSql(QStringLiteral("delete from car where car_id = 159650"));
    }
    // The locks held on the order and on its copy of the checklist.
    QStringList locksOf(int copy)
    {
        QStringList locks = serverValues(
            QStringLiteral("select table_name from lock_table where (table_name = 'WKF_CHECKLIST' and record_id = "
                           "'%1') or (table_name = 'WORKFORM' and record_id = '159650')")
                .arg(copy));
        // The query sets no order, so the names are sorted to make the comparison with a fixed
        // list reliable.
        locks.sort();
        return locks;
    }
    // Picks the checklist by name in the touch choice.
    static void pick(TWKF_Checklist_choose_frm *d)
    {
        // Compares the name in the first column, since the grid may list other checklists too.
        for (int r = 0; r < d->grid->rowCount(); ++r)
            if (d->grid->item(r, 0)->text() == QStringLiteral("Tablet lista 15966"))
                d->grid->selectRow(r);
        QTest::mouseClick(d->b_choose, Qt::LeftButton);
    }
};

} // namespace

// One order goes through four stages: refused, opened with a new copy, opened again with the same
// copy, and its header saved. Each opening lives in its own block, because its locks go with it,
// and firstCopy carries the copy's id across the blocks.
TEST_F(TabletOpening, AFordOrderNeedsItsComplaintAndTheCopyIsMadeOnceAndLocked)
{
    seed();
    // The guard also runs when an ASSERT leaves the case early, so the seeded rows are removed on
    // every way out.
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        TTabletOpening refused;
        refused.workOrderId = 159650;
        // No handler for the checklist choice is set up here: the refusal has to come before the
        // adviser is asked anything.
        EXPECT_FALSE(OpenTabletCheck(nullptr, refused));
        EXPECT_FALSE(refused.checklistLock) << "nothing locked";
    }
    // Joins both places where a message can arrive and compares the whole list, so a second
    // message would fail as well.
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Nincs partner panasza")});

    // Only the complaint changes between the refused opening and the accepted one, so it alone
    // accounts for the difference.
    serverSql(QStringLiteral("update workform set cus_memo = 'Kopog a futómű' where wkf_id = 159650"));
    int firstCopy = 0;
    {
        TTabletOpening opening;
        opening.workOrderId = 159650;
        registertest::OnModal<TWKF_Checklist_choose_frm> choose(&TabletOpening::pick);
        ASSERT_TRUE(OpenTabletCheck(nullptr, opening));
        firstCopy = opening.wkfChecklistId;
        EXPECT_GT(firstCopy, 0);
        EXPECT_EQ(opening.checklistId, 15966);
        EXPECT_EQ(opening.basic.value(QStringLiteral("LIC_PLATE_NUM")).toString(), QStringLiteral("TAB-965"));
        EXPECT_EQ(opening.basic.value(QStringLiteral("WORKFORM_NUMBER")).toString(), QStringLiteral("MSZ/2026/965"));
        EXPECT_FALSE(opening.tyreSizes.isEmpty());
        // Fatal, because the lock rows read next make sense only if both locks were obtained.
        ASSERT_TRUE(opening.checklistLock && opening.workOrderLock);
        // While the opening lives, the lock table holds both the copy and the order.
        EXPECT_EQ(locksOf(firstCopy), (QStringList{QStringLiteral("WKF_CHECKLIST"), QStringLiteral("WORKFORM")}));
    }
    EXPECT_TRUE(locksOf(firstCopy).isEmpty()) << "released with the check";
    // The header row is copied along with its item, hence 2.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from wkf_checklist_item i join wkf_checklist w on "
                                          "w.wkf_checklist_id = i.wkf_checklist_id where w.wkf_id = 159650")),
              QStringList{QStringLiteral("2")});
    {
        TTabletOpening again;
        again.workOrderId = 159650;
        // With the order held by the caller, the opening leaves workOrderLock empty and does not
        // lock the order a second time.
        again.lockHeldByCaller = true;
        registertest::OnModal<TWKF_Checklist_choose_frm> choose(&TabletOpening::pick);
        ASSERT_TRUE(OpenTabletCheck(nullptr, again));
        EXPECT_EQ(again.wkfChecklistId, firstCopy) << "the order's copy is reused";
        EXPECT_FALSE(again.workOrderLock) << "the caller holds the order";
    }
    // Counts the copies on the server too: the same id coming back would not rule out a second row
    // made on the side.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from wkf_checklist where wkf_id = 159650")),
              QStringList{QStringLiteral("1")});

    // The header saved: the copy keeps tyres, marks, mileage and fuel; the order its complaint.
    qiro::frontoffice::TTabletHeaderSave save;
    save.wkfChecklistId = firstCopy;
    save.otherMemo = QStringLiteral("Tavasszal gumicsere");
    save.cusMemo = QStringLiteral("Kopog a futómű elöl");
    save.tyreSizeId = 94631;
    save.depthFl = 6.5;
    // One entry for each of the 13 zones, empty ones included, so that a mark's place in the list
    // tells its zone. Zone 2 is the only one marked.
    for (int zone = 1; zone <= 13; ++zone)
        save.bodyMarks << (zone == 2 ? QStringLiteral("o#o") : QString());
    save.mileage = 61250;
    save.fuel = QStringLiteral("1/2");
    save.storeTyres = QStringLiteral("y");
    SaveTabletData(save);
    // The tyre type was not set in the save and must stay null; nvl turns it into -1, as a null
    // would blank the whole joined string.
    EXPECT_EQ(serverValues(QStringLiteral("select other_memo || '|' || tyre_size_id || '|' || tyre_state_fl || '|' || "
                                          "km_no || '|' || fuel_level_str || '|' || store_tyres_flg || '|' || "
                                          "nvl(tyre_type_id, -1) from wkf_checklist where wkf_checklist_id = %1")
                               .arg(firstCopy)),
              QStringList{QStringLiteral("Tavasszal gumicsere|94631|6.5|61250|1/2|y|-1")});
    // The marks are stored one zone to a line. Zone 1 is the empty line at index 0, so the mark of
    // zone 2 is found at index 1.
    EXPECT_EQ(serverValues(QStringLiteral("select body_conditions from wkf_checklist where wkf_checklist_id = %1")
                               .arg(firstCopy))
                  .value(0)
                  .split(u'\n')
                  .value(1),
              QStringLiteral("o#o"));
    // The complaint is saved to the order, not to the copy, and replaces the shorter text set
    // before the opening.
    EXPECT_EQ(serverValues(QStringLiteral("select cus_memo from workform where wkf_id = 159650")),
              QStringList{QStringLiteral("Kopog a futómű elöl")});
}
