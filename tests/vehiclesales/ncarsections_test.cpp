// The deal card's embedded sections: each loads its deal only once its tab is in front,
// editable by its rule of the deal state and whether the deal is the own site's; the lists
// of later areas through their slots, the maker's GO order data as the deal's extra
// fields, and the VISTA order query searched by the deal's most exact key.

#include "ncardealsuite.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "crm/customdata.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/records/vhcrecordsmodule.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest/QTest>

namespace {

// Opens real deal cards on three seeded deals and checks what each embedded section asks for and
// when. enterTab brings a data page to the front by a mouse click, and the tests compare what was
// recorded before and after it. Where a section goes through service slots, the test puts
// recording lambdas in their place and checks the request itself; the GO order data are read from
// the frame's own rows. Settings, interfaces and slot overrides have to be in place before the
// card opens, as it builds its sections from them.
class NcarDealSections : public ncartest::NcarDealSuite
{
protected:
    // The deletes run before the inserts so that rows left by a broken run cannot collide with the
    // fixed ids.
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // The range is wider than the three deals inserted below, so a test may use further ids up
        // to 44009 and still have them removed.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 44001 and 44009"));
        serverSql(QStringLiteral("delete from car where car_id between 44001 and 44009"));
        serverSql(QStringLiteral("delete from custom_data_value where table_value_id between 44001 and 44009"));
        // The customer goes in only when absent, because TearDown leaves it in place; a plain
        // insert would meet the same id again in the next test.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) select 44001, 'Pécsi Szekcióvevő Bt.' "
                                 "where not exists (select 1 from customer where cus_id = 44001)"));
        // A deal reaches its car through car_guid, so these two GUIDs have to match the ones in
        // the deals' insert.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial, brand_id) values "
                                 "(44001, 'NSC-CAR-44001', 'WF0SXXGCHSK44001', 'M44001', 1), "
                                 "(44002, 'NSC-CAR-44002', 'WF0SXXGCHSK44002', 'M44002', 1)"));
        // A suspended deal of the own site and one of Győr; a closed one of the own site.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, customer_id, car_guid, orbitnumber, factory_order_number) "
            "values (44001, '44001', 'NSC-44001', 'new', 1, 1, 90, 2, 44001, 'NSC-CAR-44001', 'orb-44001', "
            "'fo-44001'), (44002, '44002', 'NSC-44002', 'new', 1, 2, 90, 2, 44001, 'NSC-CAR-44002', NULL, NULL), "
            "(44003, '44003', 'NSC-44003', 'new', 1, 1, 6, 2, 44001, NULL, NULL, NULL)"));
    }
    // The suite's own TearDown comes last, as the deletes still need the server it prepared.
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from custom_data_value where table_value_id between 44001 and 44009"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 44001 and 44009"));
        serverSql(QStringLiteral("delete from car where car_id between 44001 and 44009"));
        NcarDealSuite::TearDown();
    }
    // The user clicks the data tab of the page.
    static void enterTab(TfrmNcar *w, QWidget *page)
    {
        // An ASSERT leaves this helper only, not the calling test, so callers check the effect of
        // the click themselves.
        ASSERT_NE(page, nullptr);
        // Wide enough for every tab of the data pages to show.
        w->resize(4000, w->height());
        // With a narrow bar the tab's centre could lie outside it, and the click below would miss.
        QTabBar *bar = w->pctrlCarDataSheets->tabBar();
        const int index = w->pctrlCarDataSheets->indexOf(page);
        // A tab hidden by its setting fails here with its page name, rather than later as a load
        // that never came.
        ASSERT_TRUE(w->pctrlCarDataSheets->isTabVisible(index)) << page->objectName().toStdString();
        // The new width reaches the tab bar only as events are handled, so the position is waited
        // for instead of read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->rect().contains(bar->tabRect(index).center()); }))
            << page->objectName().toStdString();
        // The click follows the user's path. Clicking the tab already in front changes no page, so
        // a test that wants a second load must go to another tab first.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(w->pctrlCarDataSheets->currentWidget(), page) << page->objectName().toStdString();
    }
    // Gives null when the card has no page of that name; enterTab turns that into a failure.
    static QWidget *tab(TfrmNcar *w, const char *name)
    {
        return w->pctrlCarDataSheets->findChild<QWidget *>(QLatin1String(name));
    }
};

TEST_F(NcarDealSections, LaterAreasListsLoadWithTheirTabInFrontEditableByTheDealsStateAndSite)
{
    // The returned objects are held in locals to the end of the test, so the settings stay on for
    // both deals below.
    const auto complaints = flagSetting(44001, "vhc_complaint_enabled");
    const auto transport = flagSetting(44002, "transportation_request_enabled");
    const auto drives = flagSetting(44003, "vhc_test_drive_enabled");
    // The demo finances its stock; here that setting is off.
    const auto stockFinancing = flagSetting(44006, "vhc_stock_financing_enabled", false);
    // These lists are declared before the overrides because the lambdas write to them by
    // reference: locals are destroyed in reverse order, so the lists outlive the slots.
    QList<TVhcDealSectionKind> made;
    QList<QPair<TVhcDealSectionKind, TVhcDealSectionLoad>> loads;
    QList<TVhcTestDriveLoad> driveLoads;
    // A plain label takes the place of the list. Its parent is the request's panel, so Qt deletes
    // it with the card and the test owns nothing.
    TSlotOverride create(TVehicleSalesServices::CreateVhcDealSectionSlot(),
                         [&](const TVhcDealSectionRequest &request) -> QWidget * {
                             made << request.kind;
                             return new QLabel(QStringLiteral("lista"), request.panel);
                         });
    TSlotOverride load(TVehicleSalesServices::LoadVhcDealSectionSlot(),
                       [&](QWidget *, TVhcDealSectionKind kind, const TVhcDealSectionLoad &l) { loads << qMakePair(kind, l); });
    // Test drives have their own pair of slots and their own load type, hence the separate list of
    // loads.
    TSlotOverride driveFrame(TVehicleSalesServices::CreateVhcTestDriveFrameSlot(),
                             [&](const TVhcTestDriveFrameRequest &request) -> QWidget * {
                                 return new QLabel(QStringLiteral("tesztvezetések"), request.panel);
                             });
    TSlotOverride driveLoad(TVehicleSalesServices::LoadVhcTestDrivesSlot(),
                            [&](QWidget *, const TVhcTestDriveLoad &l) { driveLoads << l; });
    struct Case
    {
        const char *order;
        bool editable;
    };
    // Suspended on the own site: still changed; closed: only looked at.
    for (const Case &c : {Case{"NSC-44001", true}, Case{"NSC-44003", false}}) {
        // Cleared for each deal, since the checks use fixed positions; the kinds in made are
        // gathered over both deals.
        loads.clear();
        driveLoads.clear();
        onDeal(c.order, [&](TfrmNcar *w) {
            // Nothing is read while the tabs are behind others.
            EXPECT_TRUE(loads.isEmpty()) << c.order;
            EXPECT_TRUE(driveLoads.isEmpty()) << c.order;
            // The order of the tabs matters: the complaint's load must be loads[0] and the
            // transport request's loads[1] for the checks after the card. The growing counts also
            // show that entering one tab does not load its neighbour.
            enterTab(w, tab(w, "ts_vhc_complaint"));
            ASSERT_EQ(loads.size(), 1) << c.order;
            enterTab(w, tab(w, "ts_transportation_request"));
            ASSERT_EQ(loads.size(), 2) << c.order;
            enterTab(w, tab(w, "ts_vhc_test_drive"));
            ASSERT_EQ(driveLoads.size(), 1) << c.order;
        });
        // An ASSERT inside the lambda ends the lambda, not the test. Without this guard a tab that
        // failed to load would lead to reading past the end of the lists.
        if (loads.size() < 2 || driveLoads.isEmpty())
            continue;
        // Skips the four characters "NSC-", so "NSC-44001" gives "44001", the deal's
        // basic_data_id.
        const QString id = QString::fromLatin1(c.order).mid(4);
        EXPECT_EQ(loads[0].first, TVhcDealSectionKind::Complaint);
        EXPECT_EQ(loads[1].first, TVhcDealSectionKind::TransportRequest);
        for (const auto &[kind, l] : loads) {
            EXPECT_EQ(l.basicDataId, id);
            EXPECT_EQ(l.ownOrderNumber, QString::fromLatin1(c.order));
            // Changing and inserting follow the same rule: both are true for the suspended deal
            // and both false for the closed one.
            EXPECT_EQ(l.modifyAllowed, c.editable) << c.order;
            EXPECT_EQ(l.insertAllowed, c.editable) << c.order;
        }
        // The transport requests also get the VIN; the complaints the engine number only.
        if (id == u"44001") {
            EXPECT_EQ(loads[0].second.motorSerial, QStringLiteral("M44001"));
            EXPECT_TRUE(loads[0].second.vin.isEmpty());
            EXPECT_EQ(loads[1].second.vin, QStringLiteral("WF0SXXGCHSK44001"));
        }
        EXPECT_EQ(driveLoads[0].newVehicleOrder, id);
        EXPECT_EQ(driveLoads[0].ownOrderNumber, QString::fromLatin1(c.order));
        // The party is the deal's customer, number 44001 on each seeded deal, whichever of them is
        // open.
        EXPECT_EQ(driveLoads[0].partyId, 44001);
        EXPECT_EQ(driveLoads[0].partyName, QStringLiteral("Pécsi Szekcióvevő Bt."));
        EXPECT_EQ(driveLoads[0].editable, c.editable) << c.order;
    }
    // Only presence is asked, not a count, because two cards were opened and each may ask for its
    // sections.
    EXPECT_TRUE(made.contains(TVhcDealSectionKind::Complaint));
    EXPECT_TRUE(made.contains(TVhcDealSectionKind::TransportRequest));
    // Settings that are off make no list.
    EXPECT_FALSE(made.contains(TVhcDealSectionKind::StockFinancing));
}

TEST_F(NcarDealSections, WithoutItsAreaALaterListsTabSaysItIsNotAvailable)
{
    // The setting stays on so that the tab is visible; enterTab would refuse a hidden one. Only
    // the area behind the tab is taken out.
    const auto damages = flagSetting(44004, "transportation_damage_enabled");
    // The damages' area taken out (the records register it again afterwards).
    RegisterVhcDealSectionKind(TVhcDealSectionKind::TransportDamage, {}, {});
    // The registration outlives this test, so the guard puts it back even when an ASSERT returns
    // early.
    const auto restore = qScopeGuard([] { RegisterVhcRecordLists(); });
    onDeal("NSC-44001", [&](TfrmNcar *w) {
        QWidget *page = tab(w, "ts_transportation_damage");
        enterTab(w, page);
        auto *label = page->findChild<QLabel *>(QStringLiteral("lFrameNotAvailable"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().startsWith(QStringLiteral("This function is not available"))) << label->text().toStdString();
    });
}

TEST_F(NcarDealSections, TheGoOrderDataAreTheDealsExtraFieldsChangedUntilTheDealIsClosed)
{
    // The value hangs on the deal through record_guid, which holds the basic_data_id '44001' and
    // not the car's GUID.
    serverSql(QStringLiteral("insert into custom_data_value (table_value_id, table_id, table_field_id, record_guid, "
                             "data_str) values (44001, 3, 6, '44001', 'GO-44001')"));
    // The server offers the maker's GO interface and the extra fields (read at login).
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) select x.name from (select 'MercedesGoInterface' "
                             "name union all select 'CustomDataInterface') x where not exists (select 1 from "
                             "installed_interface i where i.name = x.name)"));
    // Only rows with an empty method are removed; a row of the same name with a method stays.
    const auto interfaces = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name in ('MercedesGoInterface', "
                                 "'CustomDataInterface') and method = ''"));
    });
    // Has to follow the insert above, since a session opened earlier would not know the
    // interfaces.
    loginDealUser();
    struct Case
    {
        const char *order;
        bool editable;
        const char *goNumber;
    };
    // The suspended deal is not editable here, although the lists of the first test still allow
    // changes to it: these data follow a stricter rule.
    for (const Case &c : {Case{"NSC-44001", false, "GO-44001"}, Case{"NSC-44003", false, ""}}) {
        onDeal(c.order, [&](TfrmNcar *w) {
            ASSERT_NE(w->m_goOrderDataFrame, nullptr);
            // Not read before its tab is entered.
            EXPECT_FALSE(w->m_goOrderDataFrame->q_data->Active() && w->m_goOrderDataFrame->q_data->RecordCount() > 0);
            enterTab(w, w->ts_mb_go_order_data);
            TZRpcClientDBDataset *rows = w->m_goOrderDataFrame->q_data.get();
            ASSERT_TRUE(rows->Active());
            QStringList names;
            QString number;
            // Collects the field names in the order shown and picks the GO number by its
            // DATA_NAME, not by its position.
            for (rows->First(); !rows->Eof(); rows->Next()) {
                names << rows->FieldByName(QStringLiteral("NAME"))->AsString();
                if (rows->FieldByName(QStringLiteral("DATA_NAME"))->AsString() == u"GO_ORDER_NUMBER")
                    number = rows->FieldByName(QStringLiteral("DATA_VALUE"))->AsString();
            }
            // Comparing whole lists checks number and order of the fields too. The closed deal has
            // no stored value and still shows all three names, with an empty number.
            EXPECT_EQ(names, (QStringList{QStringLiteral("GO rendelésszám"), QStringLiteral("Gyártási hét"),
                                          QStringLiteral("Várható kiszállítás")}));
            EXPECT_EQ(number, QString::fromLatin1(c.goNumber)) << c.order;
            EXPECT_EQ(w->m_goOrderDataFrame->b_new->isEnabled(), c.editable) << c.order;
        });
    }
    // The own site's open deal takes new values.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 2 where vehicle_order_id = 44001"));
    onDeal("NSC-44001", [&](TfrmNcar *w) {
        enterTab(w, w->ts_mb_go_order_data);
        EXPECT_TRUE(w->m_goOrderDataFrame->b_new->isEnabled());
    });
}

TEST_F(NcarDealSections, TheVistaQuerySearchesByTheOrbitNumberElseTheFactoryOrderElseTheVin)
{
    const auto vista = flagSetting(44005, "show_VISTA");
    QList<TNcarVistaSearch> searches;
    // The label is given the parent passed in, so it goes with the card.
    TSlotOverride create(TVehicleSalesServices::CreateNcarVistaQuerySlot(), [](QWidget *, QWidget *parent) -> QWidget * {
        return new QLabel(QStringLiteral("VISTA"), parent);
    });
    TSlotOverride search(TVehicleSalesServices::SearchNcarVistaQuerySlot(),
                         [&](QWidget *, const TNcarVistaSearch &s) { searches << s; });
    onDeal("NSC-44001", [&](TfrmNcar *w) {
        ASSERT_NE(w->m_vistaQuery, nullptr);
        // The query exists as soon as the card is open, but no search may run before its tab is
        // entered.
        EXPECT_TRUE(searches.isEmpty());
        struct Case
        {
            const char *orbit, *factory;
            const char *wantOrbit, *wantFactory, *wantVin;
        };
        // One key alone is sent, the first that is not blank. "orb-44001" wins over a filled
        // factory number and goes out as "ORB-44001"; an orbit number of one space counts as
        // empty, so "FO-44001" is sent; with both empty the VIN is left.
        const Case cases[] = {
            {"orb-44001", "fo-44001", "ORB-44001", "", ""},
            {" ", "fo-44001", "", "FO-44001", ""},
            {"", "", "", "", "WF0SXXGCHSK4401"},
        };
        for (const Case &c : cases) {
            w->e_orbitno->setText(QString::fromLatin1(c.orbit));
            w->ebFactoryOrderNumber->setText(QString::fromLatin1(c.factory));
            // Typed with spaces and in small letters to show trimming and capitals. It has 15
            // characters where the stored VIN has 16, so a search by the stored value would fail
            // the check.
            w->ebVIN->setText(QStringLiteral(" wf0sxxgchsk4401 "));
            // Leaves the VISTA tab first; from the second case on it is in front, and clicking it
            // again would start no search.
            enterTab(w, w->ts_felszereltsegek);
            const int before = searches.size();
            enterTab(w, w->ts_vista_wers);
            // Exactly one search for each entry, so last() below is the one of this case.
            ASSERT_EQ(searches.size(), before + 1) << c.orbit;
            EXPECT_EQ(searches.last().orbitNumber, QString::fromLatin1(c.wantOrbit)) << c.orbit;
            EXPECT_EQ(searches.last().factoryOrderNumber, QString::fromLatin1(c.wantFactory)) << c.orbit;
            EXPECT_EQ(searches.last().vin, QString::fromLatin1(c.wantVin)) << c.orbit;
        }
        // The typed keys are not kept.
        dialogs.answerNext(mrNo);
    });
}

} // namespace
