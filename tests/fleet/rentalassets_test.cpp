// The rental asset register against the reference server offscreen: the search by the
// assets' data and by their rental state now (free, reserved, both); the chooser of assets
// free in a period, and its Cancel; the record page refusing a vehicle asset without a
// vehicle and a fleet period ending before a reservation, saving an accessory asset with
// its number and dropping an accessory the lookup no longer knows.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/lookupadapters.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "workshop/jobsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::fleet;

namespace {

// Drives the asset window through its search, chooser and record pages and compares what it lists,
// shows and saves with rows the tests insert by SQL. SetUp provides two cars with an asset each
// and a contract without a lend; reserve adds the lend where a test needs one. Most tests type
// criteria, click search and read the result through listedNames, which ignores assets not named
// for the suite. Modal windows are handled by OnModal objects set up before the call that opens
// them. The two tests at the end check the built SQL text without the fixture.
class RentalAssets : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
        // Two cars of the suite's own: one reserved around now, one free.
        serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, "
                                 "brand_id, cartype_desc) values "
                                 "(35911, 35911, 'TESZT-GUID-35911', 'TST-911', 'TESZTVIN0000035911', 1, "
                                 "'Teszt Focus'), (35912, 35912, "
                                 "'TESZT-GUID-35912', 'TST-912', 'TESZTVIN0000035912', 1, 'Teszt Puma')"));
        serverSql(QStringLiteral(
            "insert into fa_asset (fa_asset_id, car_guid, own_order_number, site_id, name, asset_kind_id, "
            "asset_group_id) values (35911, 'TESZT-GUID-35911', 'TST-0001', 1, 'Tesztflotta Focus', 0, "
            "35101), "
            "(35912, 'TESZT-GUID-35912', 'TST-0002', 1, 'Tesztflotta Puma', 0, 35101)"));
        // The contract alone reserves nothing, so both assets start out free. Its number is what a
        // refused save has to name in its message.
        serverSql(
            QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                           "contract_state_id) values (35911, 'TESZT-SZ-1', 101, 35102, 1)"));
    }
    // A reservation of the first car from `startDays` to `endDays` days after the server's now.
    void reserve(int startDays, int endDays)
    {
        // The ids are fixed, so call this once per test; a second call would insert lend_id 35911
        // again. Negative days lie in the past: reserve(-1, 1) runs from yesterday to tomorrow and
        // covers now.
        serverSql(
            QStringLiteral("insert into fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, "
                           "asset_group_id, start_date, end_date) values (35911, 35911, 35911, 2, 35101, "
                           "sysdate + %1, sysdate + %2)")
                .arg(startDays)
                .arg(endDays));
    }
    // Keeps the names with the suite's prefix, so other assets on the server do not disturb a
    // comparison. The names are sorted, which hides the list's order, but duplicates stay and
    // would show an asset listed twice. The prefix is matched with upper and lower case
    // distinguished.
    static QStringList listedNames(Tfa_asset *w)
    {
        QStringList names;
        for (int r = 0; r < w->q_asset->RecordCount(); ++r) {
            const QString name =
                w->q_asset->ValueAt(r, w->q_asset->FieldByName(QStringLiteral("NAME"))).toString();
            if (name.startsWith(QLatin1String("Tesztflotta")))
                names << name;
        }
        names.sort();
        return names;
    }
};

TEST_F(RentalAssets, TheSearchFindsAssetsByTheirDataAndByTheirStateNow)
{
    reserve(-1, 1);
    // Set inside the handler and checked after Run. Without it the test would pass even if the
    // menu command opened no window and none of the checks ran.
    bool reached = false;
    OnModal<Tfa_asset> window([&](Tfa_asset *w) {
        reached = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Állóeszközök karbantartása"));
        EXPECT_FALSE(w->btn_ok->isVisible());
        // Every state box shows its whole text.
        for (QCheckBox *box : w->chk_now)
            EXPECT_GE(box->width() + 1, box->sizeHint().width()) << box->text().toStdString();
        EXPECT_LE(w->width(), 1366);
        w->chk_other_sites->setChecked(true);
        // The names in the database begin with a capital, so this also shows that the name search
        // does not distinguish upper and lower case.
        QTest::keyClicks(w->e_s_name, QStringLiteral("tesztflotta"));
        struct Case
        {
            const char *name;
            // Ticks the first period box while both period dates are empty. The search must then
            // ignore the box, so both assets are expected.
            bool freeNow, reservedNow, periodFreeWithoutDates;
            QStringList expected;
        };
        const QStringList both{QStringLiteral("Tesztflotta Focus"), QStringLiteral("Tesztflotta Puma")};
        const Case cases[] = {
            {"no state", false, false, false, both},
            {"free now", true, false, false, {QStringLiteral("Tesztflotta Puma")}},
            {"reserved now", false, true, false, {QStringLiteral("Tesztflotta Focus")}},
            {"free or reserved now", true, true, false, both},
            {"free in a period without dates", false, false, true, both},
        };
        for (const Case &c : cases) {
            // The same window serves all the cases, so every box is set each time, or a tick from
            // the case before would carry over.
            w->chk_now[0]->setChecked(c.freeNow);
            w->chk_now[1]->setChecked(c.reservedNow);
            w->chk_period[0]->setChecked(c.periodFreeWithoutDates);
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            EXPECT_EQ(listedNames(w), c.expected) << c.name;
            EXPECT_FALSE(w->chk_period[0]->isChecked()) << c.name << ": the period boxes need a period";
        }
        // A period without a state box filters nothing.
        w->de_p_from->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(listedNames(w), both);
        // The period and the name are cleared so that the plate is the criterion that decides the
        // next two results.
        w->de_p_from->SetDate(NoDate);
        // By the plate, anywhere in it only when asked.
        w->e_s_name->clear();
        w->chk_now[0]->setChecked(false);
        w->chk_now[1]->setChecked(false);
        // The plate is TST-912, so "912" does not match from its beginning and finds nothing. With
        // chk_s_plate ticked the same text is found inside the plate.
        QTest::keyClicks(w->e_s_plate, QStringLiteral("912"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_TRUE(listedNames(w).isEmpty());
        w->chk_s_plate->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(listedNames(w), QStringList{QStringLiteral("Tesztflotta Puma")});
        // Closing the list asks nothing: nothing was edited.
        dialogs.clear();
        // The calendar opens from the list.
        ASSERT_TRUE(w->btn_calendar->isEnabled());
        // The model must have more columns than the fixed asset columns, so an empty calendar
        // without any further column would fail.
        OnModal<Tfa_cal> calendar([](Tfa_cal *c) {
            EXPECT_GT(c->model->columnCount(), kCalAssetColumns);
            QTest::mouseClick(c->btn_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_calendar, Qt::LeftButton);
        EXPECT_TRUE(calendar.answered());
        // Closing the window ends its modal loop, which lets TModuleOpeners::Run return.
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    });
    TMenuCommand command;
    // The window is opened by its class name through a menu command, the way a menu entry would do
    // it, and not constructed directly as in most tests here.
    command.calls.append(TMenuCall{QStringLiteral("Tfa_asset"), {}, QString(), QStringLiteral("Tfa_asset")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
}

TEST_F(RentalAssets, TheFuelAndTheCostCentreLimitTheSearch)
{
    // Gives the Focus fuel 1 and the Puma fuel 2. Cost centre 5 goes to the Puma alone, so the two
    // criteria can agree or contradict each other.
    serverSql(QStringLiteral("update car set fuel_id = case car_id when 35911 then 1 else 2 end where car_id in "
                             "(35911, 35912)"));
    serverSql(QStringLiteral("update fa_asset set costcover_id = 5 where fa_asset_id = 35912"));
    Tfa_asset w;
    w.show();
    w.chk_other_sites->setChecked(true);
    QTest::keyClicks(w.e_s_name, QStringLiteral("tesztflotta"));
    // A 0 leaves that criterion out. Criteria must hold together: fuel 1 fits the Focus and cost
    // centre 5 the Puma, so {1, 5} finds nothing.
    const struct
    {
        int fuel, costcover;
        QStringList expected;
    } cases[] = {{1, 0, {QStringLiteral("Tesztflotta Focus")}},
                 {2, 0, {QStringLiteral("Tesztflotta Puma")}},
                 {0, 5, {QStringLiteral("Tesztflotta Puma")}},
                 {1, 5, {}},
                 {0, 0, {QStringLiteral("Tesztflotta Focus"), QStringLiteral("Tesztflotta Puma")}}};
    for (const auto &c : cases) {
        // findData returns -1 for an unknown key, and setCurrentIndex(-1) would quietly leave the
        // combo without a choice. The check makes a missing fuel fail here and not as a puzzling
        // result list.
        ASSERT_GE(w.cmb_s_fuel->findData(c.fuel), 0);
        w.cmb_s_fuel->setCurrentIndex(w.cmb_s_fuel->findData(c.fuel));
        qiro::CheckComboOf costcovers(w.ccmbCostcover);
        // Checks from the previous case remain in the combo, so they are removed first.
        costcovers.ClearChecked();
        if (c.costcover > 0)
            CheckComboSetKeys(costcovers, QString::number(c.costcover), false);
        // Confirms that the key was really found among the combo's rows. An unknown key would
        // otherwise search without the criterion.
        ASSERT_EQ(costcovers.CheckedCount(), c.costcover > 0 ? 1 : 0);
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(listedNames(&w), c.expected) << c.fuel << '/' << c.costcover;
    }
    QTest::mouseClick(w.btn_clear_search, Qt::LeftButton);
    EXPECT_EQ(w.cmb_s_fuel->currentIndex(), 0);
    EXPECT_EQ(qiro::CheckComboOf(w.ccmbCostcover).CheckedCount(), 0);
}

TEST_F(RentalAssets, OverAPeriodTheListCountsTheAvailableAndLentDaysAndTheUsage)
{
    // The reservation touches yesterday, today and tomorrow, which makes three days. The removal
    // below takes two days from the other asset, the day before yesterday and yesterday.
    reserve(-1, 1);
    serverSql(QStringLiteral("insert into fa_asset_no_disposable (id, asset_id, date_from, date_to, name) values "
                             "(35912, 35912, sysdate - 2, sysdate - 1, 'Teszt szerviz')"));
    Tfa_asset w;
    w.show();
    w.chk_other_sites->setChecked(true);
    QTest::keyClicks(w.e_s_name, QStringLiteral("tesztflotta"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The day counts need a period, so their column stays hidden after a search without dates and
    // appears after the one with them.
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("LEND_DAYS"))->Visible());
    const QDate today = qiro::ClockToday();
    // Five days back to five days ahead, both ends included, are 11 days. The Focus is lent for 3
    // of them: 3 * 100 / 11 = 27.27. The Puma has 11 - 2 = 9 available days and no lends.
    w.de_p_from->SetDate(qiro::ToDateTime(today.addDays(-5)));
    w.de_p_to->SetDate(qiro::ToDateTime(today.addDays(5)));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(w.tv->ColumnByFieldName(QStringLiteral("LEND_DAYS"))->Visible());
    QStringList counted;
    for (int r = 0; r < w.q_asset->RecordCount(); ++r) {
        // Reads a field of row r as text. It captures r by reference, so it has to be used within
        // the same pass of the loop.
        const auto value = [&](const char *f) {
            return w.q_asset->ValueAt(r, w.q_asset->FieldByName(QString::fromLatin1(f))).toString();
        };
        if (value("NAME").startsWith(QLatin1String("Tesztflotta")))
            counted << value("NAME") + u'/' + value("DISP_DAYS") + u'/' + value("LEND_DAYS") + u'/' +
                           value("LEND_USAGE");
    }
    counted.sort();
    // The reservation holds three days of eleven; the other asset was removed for two.
    EXPECT_EQ(counted, QStringList({QStringLiteral("Tesztflotta Focus/11/3/27.27"),
                                    QStringLiteral("Tesztflotta Puma/9/0/0")}));
}

TEST_F(RentalAssets, TheChooserListsTheAssetsFreeInThePeriodAndCancelKeepsTheGivenId)
{
    // Days 3 to 5 overlap the first request, days 2 to 4, but not the second, days 8 to 9.
    reserve(3, 5);
    const QDateTime now = qiro::ClockNow();
    // ChooseAsset does not return until its window closes, so the handler that makes the choice is
    // registered beforehand.
    OnModal<Tfa_asset> choose([&](Tfa_asset *w) {
        EXPECT_TRUE(w->btn_ok->isVisible());
        EXPECT_FALSE(w->btn_insert_asset->isEnabled());
        w->chk_other_sites->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The reserved car is not free for days 2 to 4; the other one is.
        EXPECT_EQ(listedNames(w), QStringList{QStringLiteral("Tesztflotta Puma")});
        ASSERT_TRUE(w->q_asset->Locate(QStringLiteral("ASSET_ID"), 35912, {}));
        // Return in the grid accepts the current row, which Locate has just set to the Puma, and
        // closes the chooser.
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    QString name;
    // An id of 0 opens the chooser without a current asset. The result is the chosen id, and name
    // is filled through the reference.
    EXPECT_EQ(ChooseAsset(0, name, 35101, now.addDays(2), now.addDays(4), false), 35912);
    EXPECT_TRUE(choose.answered());
    EXPECT_EQ(name, QStringLiteral("Tesztflotta Puma"));

    OnModal<Tfa_asset> later([&](Tfa_asset *w) {
        // The Puma is free on days 8 to 9 as well. It is missing from the list because the chooser
        // was opened on asset 35911.
        w->chk_other_sites->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Opened on an asset, the list holds that one, free a week later.
        EXPECT_EQ(listedNames(w), QStringList{QStringLiteral("Tesztflotta Focus")});
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    QString kept = QStringLiteral("Tesztflotta Focus");
    // Leaving by btn_exit returns the id that was passed in and keeps the caller's name, so a
    // cancelled choice does not wipe an earlier one.
    EXPECT_EQ(ChooseAsset(35911, kept, 35101, now.addDays(8), now.addDays(9), false), 35911);
    EXPECT_TRUE(later.answered());
    EXPECT_EQ(kept, QStringLiteral("Tesztflotta Focus"));
}

TEST_F(RentalAssets, ANewAssetNeedsItsVehicleUnlessItIsAnAccessoryAndGetsItsNumber)
{
    Tfa_asset w;
    w.SetChooseMode(false, true);
    w.show();
    QTest::mouseClick(w.btn_insert_asset, Qt::LeftButton);
    ASSERT_EQ(w.PageControlMain->currentWidget(), w.tsData);
    // Mode is 0 for a new record; other tests get 1 from btn_update_asset and 2 from
    // btn_view_asset.
    EXPECT_EQ(w.Mode(), 0);
    EXPECT_TRUE(w.rb_vehicle->isChecked());
    w.eb_name->setText(QStringLiteral("Tesztflotta tetőbox"));
    // The group is picked in its own register window, which opens during the click on btn_group.
    // LocateBy must find the row before the OK button is clicked, since OK takes the current one.
    OnModal<TMasterRegisterForm> groups([](TMasterRegisterForm *g) {
        ASSERT_TRUE(g->LocateBy(QStringLiteral("ASSET_GROUP_ID"), 35103));
        QTest::mouseClick(g->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_group, Qt::LeftButton);
    EXPECT_TRUE(groups.answered());
    EXPECT_EQ(w.cmbe_asset_group->text(), QStringLiteral("Tartozékok"));
    // The handler is called directly because its result tells whether the save went through. The
    // record is still of the vehicle kind and has no vehicle, so it must be refused.
    EXPECT_FALSE(w.btn_save_assetClick());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Állóeszköz fajta kötelező!")))
        << dialogs.messages().join(u'|').toStdString();
    // A message alone would not prove the refusal, so the table is checked for a row already
    // written.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_asset where name = 'Tesztflotta tetőbox'")),
              QStringLiteral("0"));
    // An accessory needs no vehicle. The vehicle group is hidden, and the same save that was
    // refused now succeeds without further input.
    w.rb_accessory->click();
    EXPECT_TRUE(w.grp_vehicle->isHidden());
    ASSERT_TRUE(w.btn_save_assetClick());
    // A successful save goes back to the search page, puts the new name into the criterion and
    // lists the asset.
    EXPECT_EQ(w.PageControlMain->currentWidget(), w.tsSearch);
    EXPECT_EQ(w.e_s_name->text(), QStringLiteral("Tesztflotta tetőbox"));
    EXPECT_EQ(listedNames(&w), QStringList{QStringLiteral("Tesztflotta tetőbox")});
    // The new asset stays locked while the list shows it; closing releases it.
    EXPECT_TRUE(w.HoldsLock());
    // record_id is text in lock_table, hence the cast of the asset's id. The join by name is
    // needed because the test does not know the id the new asset received.
    const QString locks = QStringLiteral(
        "select count(*) from lock_table l join fa_asset a on l.record_id = cast(a.fa_asset_id as text) "
        "where l.table_name = 'FA_ASSET' and a.name = 'Tesztflotta tetőbox'");
    EXPECT_EQ(serverValue(locks), QStringLiteral("1"));
    w.close();
    EXPECT_EQ(serverValue(locks), QStringLiteral("0"));
    // Joins kind, vehicle, group and number start into one string: kind 1, "-" for no car, group
    // 35103 and "BER-". Only four characters of the number are compared, since the rest is
    // assigned on saving and the test does not know it.
    EXPECT_EQ(
        serverValue(QStringLiteral("select asset_kind_id || '/' || coalesce(car_guid, '-') || '/' || "
                                   "asset_group_id || '/' || substr(own_order_number, 1, 4) from fa_asset "
                                   "where name = 'Tesztflotta tetőbox'")),
        QStringLiteral("1/-/35103/BER-"));
}

TEST_F(RentalAssets, AFleetPeriodMayNotEndBeforeAReservationAndAnUnknownAccessoryIsDropped)
{
    reserve(10, 12);
    // The asset starts with accessories 2 and 3, and 3 is then marked deleted. The record page
    // still shows both lines; saving keeps only 2.
    serverSql(
        QStringLiteral("insert into fa_asset_accesories (asset_id, acc_id) values (35911, 2), (35911, 3)"));
    serverSql(QStringLiteral("update accessories set deleted = 'y' where acc_id = 3"));
    // The reservation is dated by the server's clock, so the fleet period is counted from the
    // server's day as well.
    const QDate serverToday =
        QDate::fromString(serverValue(QStringLiteral("select to_char(sysdate, 'yyyy-mm-dd') from dual")),
                          QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(serverToday.isValid());
    Tfa_asset w;
    w.SetChooseMode(false, true);
    w.show();
    w.chk_other_sites->setChecked(true);
    QTest::keyClicks(w.e_s_name, QStringLiteral("Tesztflotta Focus"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.CurrentAssetId(), 35911);
    QTest::mouseClick(w.btn_update_asset, Qt::LeftButton);
    ASSERT_EQ(w.Mode(), 1);
    EXPECT_TRUE(w.HoldsLock());
    EXPECT_EQ(w.cmbe_lic_plate_num->text(), QStringLiteral("TST-911"));
    EXPECT_EQ(w.ListBox2->count(), 2);
    // The reservation starts on day 10, so a fleet period ending on day 5 would cut it off. The
    // save is refused, and the message names the contract.
    w.de_valid_to->SetDate(qiro::ToDateTime(serverToday.addDays(5)));
    EXPECT_FALSE(w.btn_save_assetClick());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("TESZT-SZ-1")))
        << dialogs.messages().join(u'|').toStdString();
    // coalesce turns a null into "-", so this confirms that the refused date was not written.
    EXPECT_EQ(
        serverValue(QStringLiteral("select coalesce(valid_to, '-') from fa_asset where fa_asset_id = 35911")),
        QStringLiteral("-"));
    // After every start the period may end.
    w.de_valid_to->SetDate(qiro::ToDateTime(serverToday.addDays(20)));
    ASSERT_TRUE(w.btn_save_assetClick());
    // Saving an existing asset gives up its lock at once, unlike the save of a new one, which
    // keeps it until the window closes.
    EXPECT_FALSE(w.HoldsLock());
    EXPECT_EQ(
        serverValue(QStringLiteral("select to_char(valid_to, 'yyyy-mm-dd') from fa_asset where fa_asset_id = "
                                   "35911")),
        serverToday.addDays(20).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(acc_id) from fa_asset_accesories where asset_id = 35911")),
              QStringLiteral("2"));
}

// Asset kinds, asset groups and cost centres are check combos: one checked row narrows the
// list to it, several to any of them, none to nothing. Clearing the criteria checks every
// kind and every group and no cost centre.
TEST_F(RentalAssets, SeveralKindsGroupsAndCostCentresMayBeChecked)
{
    // The Focus is now in group 35101 with cost centre 38631, the Puma in 35102 with 5, and the
    // box is an accessory in 35103 without a cost centre. Each criterion can therefore tell the
    // three apart in its own way.
    serverSql(QStringLiteral("update fa_asset set costcover_id = 38631 where fa_asset_id = 35911"));
    serverSql(QStringLiteral(
        "update fa_asset set asset_group_id = 35102, costcover_id = 5 where fa_asset_id = 35912"));
    serverSql(QStringLiteral("insert into fa_asset (fa_asset_id, own_order_number, site_id, name, asset_kind_id, "
                             "asset_group_id) values (35913, 'TST-0003', 1, 'Tesztflotta tetőbox', 1, 35103)"));
    Tfa_asset w;
    w.show();
    w.chk_other_sites->setChecked(true);
    QTest::keyClicks(w.e_s_name, QStringLiteral("tesztflotta"));
    // Replaces the checks of a combo and returns how many rows are checked afterwards. Callers
    // compare that with the number of ids, so an id missing from the combo is noticed before the
    // search runs.
    const auto check = [](TZDBCheckComboBox *combo, const QList<int> &ids) {
        qiro::CheckComboOf boxes(combo);
        boxes.ClearChecked();
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        if (!keys.isEmpty())
            CheckComboSetKeys(boxes, keys.join(u','), false);
        return boxes.CheckedCount();
    };
    const QString focus = QStringLiteral("Tesztflotta Focus"), puma = QStringLiteral("Tesztflotta Puma"),
                  box = QStringLiteral("Tesztflotta tetőbox");
    // An empty list leaves that criterion unchecked. In {0}, {35101, 35103}, {5, 38631} the Puma
    // fails by its group and the box by its kind and cost centre, which leaves the Focus.
    const struct
    {
        QList<int> kinds, groups, costcovers;
        QStringList expected;
    } cases[] = {{{}, {35101}, {}, {focus}},
                 {{}, {35101, 35102}, {}, {focus, puma}},
                 {{1}, {}, {}, {box}},
                 {{0, 1}, {35102, 35103}, {}, {puma, box}},
                 {{}, {}, {5}, {puma}},
                 {{}, {}, {5, 38631}, {focus, puma}},
                 {{0}, {35101, 35103}, {5, 38631}, {focus}},
                 {{}, {}, {}, {focus, puma, box}}};
    for (const auto &c : cases) {
        ASSERT_EQ(check(w.ccb_s_asset_kind, c.kinds), c.kinds.size());
        ASSERT_EQ(check(w.ccb_s_asset_group, c.groups), c.groups.size());
        ASSERT_EQ(check(w.ccmbCostcover, c.costcovers), c.costcovers.size());
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        // The cases list the names in reading order while listedNames sorts them, so a sorted copy
        // is compared.
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(listedNames(&w), expected) << c.kinds.size() << '/' << c.groups.size() << '/' << c.costcovers.size();
    }
    QTest::mouseClick(w.btn_clear_search, Qt::LeftButton);
    const qiro::CheckComboOf kinds(w.ccb_s_asset_kind), groups(w.ccb_s_asset_group), costcovers(w.ccmbCostcover);
    EXPECT_EQ(kinds.CheckedCount(), kinds.RowCount());
    // Without a minimum number of rows the next comparison would also hold for an empty combo, as
    // 0 equals 0.
    EXPECT_GE(groups.RowCount(), 3);
    EXPECT_EQ(groups.CheckedCount(), groups.RowCount());
    EXPECT_EQ(costcovers.CheckedCount(), 0);
    // The name is typed in full again because clearing the criteria emptied the field. With every
    // kind and group checked and no cost centre, all three assets are found, including the box
    // that has no cost centre.
    QTest::keyClicks(w.e_s_name, QStringLiteral("tesztflotta"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    QStringList all{focus, puma, box};
    all.sort();
    EXPECT_EQ(listedNames(&w), all);
}

// "Javítási előzmények" on the record page opens the repair history of the asset's vehicle;
// an accessory has no vehicle, and the button does nothing for it.
TEST_F(RentalAssets, TheRecordOpensTheRepairHistoryOfTheAssetsVehicle)
{
    serverSql(QStringLiteral("insert into fa_asset (fa_asset_id, own_order_number, site_id, name, asset_kind_id, "
                             "asset_group_id) values (35913, 'TST-0003', 1, 'Tesztflotta tetőbox', 1, 35103)"));
    // The accessory is inserted without a car_guid, so there is no vehicle whose history could be
    // opened.
    const struct
    {
        const char *typed; // the beginning of the asset's name
        int assetId;
        const char *plate; // the history's plate; null: no history opens
    } cases[] = {{"Tesztflotta Focus", 35911, "TST-911"}, {"Tesztflotta tet", 35913, nullptr}};
    for (const auto &c : cases) {
        Tfa_asset w;
        w.show();
        w.chk_other_sites->setChecked(true);
        // The typed text stops before the "ő" of the accessory's name. That letter is not in
        // Latin-1, and fromLatin1 would turn its bytes into other characters.
        QTest::keyClicks(w.e_s_name, QString::fromLatin1(c.typed));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        ASSERT_EQ(w.CurrentAssetId(), c.assetId);
        QTest::mouseClick(w.btn_view_asset, Qt::LeftButton);
        ASSERT_EQ(w.Mode(), 2);
        // The texts are copied out in the handler because the history window is closed there,
        // while they are compared after the click has returned.
        QString plate, vin;
        bool opened = false;
        OnModal<Tjob_search_frm> history([&](Tjob_search_frm *h) {
            opened = true;
            plate = h->e_lic_plate->text();
            vin = h->e_vin->text();
            h->close();
        });
        EXPECT_EQ(w.btn_workforms->isEnabled(), c.plate != nullptr) << c.typed;
        // The click is made in both cases. A disabled button ignores it, so opened stays false for
        // the accessory.
        QTest::mouseClick(w.btn_workforms, Qt::LeftButton);
        EXPECT_EQ(opened, c.plate != nullptr) << c.typed;
        if (c.plate) {
            EXPECT_EQ(plate, QString::fromLatin1(c.plate));
            EXPECT_EQ(vin, QStringLiteral("TESZTVIN0000035911"));
        }
    }
}

// The vehicle's kilometres on the record page: the odometer, and how far the car has run since
// its last service (the reading of its last closed, not cancelled repair order).
TEST_F(RentalAssets, TheRecordShowsTheKilometresSinceTheLastService)
{
    serverSql(QStringLiteral("update car set odometer_reading = 52000 where car_id = 35911"));
    // With no repair order the whole reading of 52000 counts. In the second case 47000 belongs to
    // a cancelled order and 50000 to one not closed, so the older 40000 is used: 52000 - 40000 =
    // 12000. Taking the others by mistake would give 5000 or 2000.
    const struct
    {
        const char *workforms; // repair orders of the car: id, car, km, closed, state
        const char *sinceService;
    } cases[] = {{"", "52000"},
                 {"(35911, 35911, 40000, sysdate - 90, 1), (35912, 35911, 47000, sysdate - 20, 10), "
                  "(35913, 35911, 50000, null, 1)",
                  "12000"}};
    for (const auto &c : cases) {
        // The cases share the same ids, so rows of the case before are deleted first.
        serverSql(QStringLiteral("delete from workform where wkf_id between 35911 and 35913"));
        // An empty text must skip the insert, since "values" with nothing after it is not valid
        // SQL.
        if (*c.workforms)
            serverSql(QStringLiteral("insert into workform (wkf_id, car_id, km_no, close_date, wkstat_id) values ") +
                      QString::fromLatin1(c.workforms));
        Tfa_asset w;
        w.show();
        w.chk_other_sites->setChecked(true);
        QTest::keyClicks(w.e_s_name, QStringLiteral("Tesztflotta Focus"));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        ASSERT_EQ(w.CurrentAssetId(), 35911);
        QTest::mouseClick(w.btn_update_asset, Qt::LeftButton);
        ASSERT_EQ(w.Mode(), 1);
        EXPECT_EQ(w.lbl_km->text(), QStringLiteral("52000")) << c.workforms;
        EXPECT_EQ(w.lbl_km_from->text(), QString::fromLatin1(c.sinceService)) << c.workforms;
    }
}

TEST_F(RentalAssets, TheProjectOfAnAssetIsShownListedKeptOnSaveAndClearedByDelete)
{
    serverSql(QStringLiteral("update fa_asset set projectguid = 'PRJ-FLOTTA-2024' where fa_asset_id = 35911"));
    Tfa_asset w;
    w.show();
    w.chk_other_sites->setChecked(true);
    QTest::keyClicks(w.e_s_name, QStringLiteral("Tesztflotta Focus"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.CurrentAssetId(), 35911);
    // FieldByName reads the current record, which the check above has confirmed to be asset 35911.
    // The asset stores the project's guid, and the list shows its name.
    EXPECT_EQ(w.q_asset->FieldByName(QStringLiteral("PROJ_NAME"))->AsString(),
              QStringLiteral("Flotta karbantartás 2024"));
    // The list shows the project and the vehicle's motorway sticker date it reads.
    for (const char *field : {"PROJ_NAME", "TOLLS_DATE"}) {
        TZcxGridDBColumn *column = w.tv->ColumnByFieldName(QString::fromLatin1(field));
        // The pointer is used on the next line, so a missing column has to end the test here.
        ASSERT_NE(column, nullptr) << field;
        EXPECT_TRUE(column->Visible()) << field;
    }
    EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("TOLLS_DATE"))->Caption(),
              QStringLiteral("Autópálya matrica érvényessége"));
    QTest::mouseClick(w.btn_update_asset, Qt::LeftButton);
    ASSERT_EQ(w.Mode(), 1);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Flotta karbantartás 2024"));
    // A save of other data keeps the project.
    w.m_memo->setPlainText(QStringLiteral("Teszt megjegyzés"));
    ASSERT_TRUE(w.btn_save_assetClick()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(projectguid, '-') from fa_asset where fa_asset_id = 35911")),
              QStringLiteral("PRJ-FLOTTA-2024"));
    // Saving left the record page, so the asset is opened for change again. This second opening
    // also reads the project back after the first save.
    QTest::mouseClick(w.btn_update_asset, Qt::LeftButton);
    ASSERT_EQ(w.Mode(), 1);
    w.e_project->setFocus();
    // One press of Delete empties the whole field and drops the project, instead of removing a
    // single character. The next save then writes null, which coalesce shows as "-".
    QTest::keyClick(w.e_project, Qt::Key_Delete);
    EXPECT_TRUE(w.e_project->text().isEmpty());
    ASSERT_TRUE(w.btn_save_assetClick()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(projectguid, '-') from fa_asset where fa_asset_id = 35911")),
              QStringLiteral("-"));
}

TEST_F(RentalAssets, TheListKeepsTheUsersColumnLayoutFromOneOpeningToTheNext)
{
    int height = 0;
    {
        Tfa_asset w;
        w.show();
        w.tv->ColumnByFieldName(QStringLiteral("VIN_NUMBER"))->SetWidth(173);
        w.tv->ColumnByFieldName(QStringLiteral("MEMO"))->SetVisible(false);
        // And the window its own size.
        w.resize(w.width(), 533);
        // The height is read back instead of assuming 533, since the window may not accept exactly
        // the size asked for.
        height = w.height();
        QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    }
    EXPECT_NE(height, 700);
    // This window is not shown, so the columns and the height must already be restored when it is
    // constructed.
    Tfa_asset again;
    EXPECT_EQ(again.tv->ColumnByFieldName(QStringLiteral("VIN_NUMBER"))->Width(), 173);
    EXPECT_FALSE(again.tv->ColumnByFieldName(QStringLiteral("MEMO"))->Visible());
    EXPECT_EQ(again.height(), height);
}

// "&---" sets the period from the date dialog, opened on last week, and a search is asked
// again only after a criterion changed.
TEST_F(RentalAssets, ThePeriodButtonFillsThePeriodAndSearchWaitsForAChange)
{
    Tfa_asset w;
    w.show();
    // The first search uses up the fresh criteria and disables the button. Without this step the
    // test could not tell that the new period enables it again.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_FALSE(w.btn_search->isEnabled());
    ASSERT_NE(w.btn_set_date, nullptr);
    int openedOn = -1;
    // The handler accepts the dialog without touching it, so the dates expected below are those of
    // the preset it opened with.
    OnModal<TfrmDateInterval> dates([&](TfrmDateInterval *d) {
        openedOn = d->Preset();
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_set_date, Qt::LeftButton);
    ASSERT_TRUE(dates.answered());
    EXPECT_EQ(openedOn, 3);
    const QDate today = qiro::ClockToday();
    // dayOfWeek is 1 on Monday and 7 on Sunday. On a Wednesday, 1 - 3 goes back two days to this
    // week's Monday, and seven more days give last week's. Adding 6 to that yields its Sunday, the
    // end of the period.
    const QDate monday = today.addDays(1 - today.dayOfWeek()).addDays(-7);
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_p_from->Date()), monday);
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_p_to->Date()), monday.addDays(6));
    EXPECT_TRUE(w.btn_search->isEnabled());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.btn_search->isEnabled());
    // A single typed character is enough of a change to allow another search.
    QTest::keyClicks(w.e_s_name, QStringLiteral("x"));
    EXPECT_TRUE(w.btn_search->isEnabled());
}

TEST(RentalAssetQuery, TheProjectCriterionIsBound)
{
    TAssetSearch s;
    // The value contains a quote and SQL words, so it would be visible in the statement if it were
    // pasted in. The text must hold the :pproject placeholder instead.
    s.projectGuid = QStringLiteral("PRJ' or 1=1 --");
    const TAssetQuery q = BuildAssetQuery(s);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral(":pproject")));
}

TEST(RentalAssetQuery, TypedValuesAreBoundAndThePeriodNeedsADate)
{
    TAssetSearch s;
    s.name = QStringLiteral("x' or 1=1 --");
    // The period box is ticked while both dates are unset. The query then has no period part, and
    // withPeriod says so.
    s.period[0] = true;
    TAssetQuery q = BuildAssetQuery(s);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral(":fromda")));
    EXPECT_FALSE(q.withPeriod);
    // A start alone is enough for a period. The query excludes conflicting rows by "not exists"
    // and mentions :fromda but not :todate, so an open end adds no parameter that would lack a
    // value.
    s.from = QDateTime(QDate(2030, 1, 1), QTime(8, 0));
    q = BuildAssetQuery(s);
    EXPECT_TRUE(q.withPeriod);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("not exists")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral(":fromda")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral(":todate")));
}

} // namespace
