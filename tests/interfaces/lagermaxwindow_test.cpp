// The Lagermax window against the reference server's stand-in: opening checks every
// list without writing, "Felír" writes before it reloads, the counts of the sends and
// downloads, and the combined run's single message.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/logistics/lagermaxwindow.h"
#include "rpc/dataset.h"
#include "controls/zcaptionctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/onmodal.h"

#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;

// The first argument picks the list and the second is the code within it, so the same code can
// have a different text in each list. The third argument is a date that appears in the text of
// code 3 of list 0.
TEST(LagermaxCheckText, CodesBecomeTheirTextsByList)
{
    EXPECT_EQ(LagermaxCheckText(0, QStringLiteral("1"), QString()), QStringLiteral("Felírható"));
    EXPECT_EQ(LagermaxCheckText(0, QStringLiteral("2"), QString()), QStringLiteral("Karton nem lett megtalálva !"));
    // The date is added in parentheses after two spaces. The window test below expects the same
    // shape once an arrival has been written.
    EXPECT_EQ(LagermaxCheckText(0, QStringLiteral("3"), QStringLiteral("2026-12-01")),
              QStringLiteral("A dátum márt megvolt adva !  (2026-12-01)"));
    // Code 3 again, but in list 1 it has another meaning and takes no date.
    EXPECT_EQ(LagermaxCheckText(1, QStringLiteral("3"), QString()), QStringLiteral("Több nyitott szálítsa van !"));
    EXPECT_EQ(LagermaxCheckText(1, QStringLiteral("4"), QString()), QStringLiteral("Szálítás már le van szárva!"));
    EXPECT_EQ(LagermaxCheckText(1, QStringLiteral("5"), QString()),
              QStringLiteral("Lagermax: A szálítás nem volt végrehajtva !"));
    // A code that has no text of its own comes back unchanged, so the user still sees something.
    EXPECT_EQ(LagermaxCheckText(1, QStringLiteral("9"), QString()), QStringLiteral("9"));
}

// Gives every test a logged-in session and the same rows: one car with its order, joined by
// car_guid, and two reported arrivals, of which one has a VIN that matches no car inserted here.
// The tests queue their window steps with OnModal, open the window, and compare the collected
// values after it has closed.
class LagermaxWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        // Two days back at midnight: if today is 2026-12-03 this is "2026-12-01 00:00:00", and
        // left(10) gives the bare date. Because it differs from today, a test can tell the
        // reported day from the day of writing.
        day = qiro::ClockToday().addDays(-2).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, modell) values (41975, "
                                 "'{T-LM-41975}', 'WF0TESTLMX0041975', 'Transit')"));
        // The order's basic_data_id is the key under which the damage test looks for transport
        // damages, and own_order_number is what the deal register must receive.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, factory_order_number, car_guid) values (41975, '41975', 'T-41975', "
                                 "'new', 'F41975', '{T-LM-41975}')"));
        // One arg call fills both places marked %1, so the two arrivals share the same date.
        serverSql(QStringLiteral("insert into lagermax_message (message_id, kind, vin, event_date, state) values "
                                 "(41975, 'ARRIVAL', 'WF0TESTLMX0041975', '%1', 'D'), (41976, 'ARRIVAL', "
                                 "'WF0TESTLMX0049999', '%1', 'D')")
                      .arg(day));
    }
    void TearDown() override
    {
        // The range also takes in 41977 and 41978, which only the damage test inserts; deleting
        // rows that are not there does no harm. GoogleTest runs TearDown after a failed ASSERT
        // too, so the next test can insert the same keys again.
        serverSql(QStringLiteral("delete from lagermax_message where message_id between 41975 and 41978"));
        serverSql(QStringLiteral("delete from transportation_damage where ncar_basic_data_id = '41975'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 41975"));
        serverSql(QStringLiteral("delete from car where car_id = 41975"));
        ChooserSessionTest::TearDown();
    }
    // The check text of the test's own arrival rows, by VIN.
    static QMap<QString, QString> arrivalRemarks(TFrmlagermax_interface *w)
    {
        // Reading moves the list's own cursor and leaves it at the end, so a test that needs a
        // current row has to locate it afterwards. Other VINs are skipped because the server may
        // hold more arrivals. If a VIN occurs twice, the later row replaces the earlier one.
        QMap<QString, QString> out;
        TZRpcClientDBDataset *set = w->List(TFrmlagermax_interface::Arrivals);
        for (set->First(); !set->Eof(); set->Next()) {
            const QString vin = set->FieldByName(QStringLiteral("VIN"))->AsString();
            if (vin.startsWith(QStringLiteral("WF0TESTLMX")))
                out.insert(vin, set->FieldByName(QStringLiteral("ERROR_CODE"))->AsString());
        }
        return out;
    }
    QString arrivalDay()
    {
        // An order without an arrival date reads as "-", which keeps "not written yet" apart from
        // an empty answer.
        return serverValue(QStringLiteral("select coalesce(substr(compound_in_date, 1, 10), '-') from vehicle_order "
                                          "where vehicle_order_id = 41975"));
    }
    QString day;
};

TEST_F(LagermaxWindow, OpeningChecksEveryListAndFelirWritesTheArrival)
{
    QMap<QString, QString> onOpening, afterWrite;
    QString dayOnOpening;
    // Starts at a value no tab has, so the check below fails if the window steps never ran.
    int currentTab = -1;
    QStringList processCalls;
    QString waitText;
    // Another window left its own text in the shared wait window.
    ConnectingWindow()->Label2->setText(QStringLiteral("Tömörítés folyamatban, kérem várjon ..."));
    // The steps are queued before the window is opened, because the opening call returns only
    // after the window has closed. They run while it is up and end with reject(), which lets that
    // call return.
    OnModal<TFrmlagermax_interface> window([&](TFrmlagermax_interface *w) {
        waitText = ConnectingWindow()->Label2->text();
        currentTab = w->pages->currentIndex();
        onOpening = arrivalRemarks(w);
        dayOnOpening = arrivalDay();
        // The calls are taken before the button is clicked, so the list holds what opening sent
        // and nothing from the write. The cut of 18 is the length of "LagermaxInterface.", and the
        // first parameter goes in parentheses: an empty one gives "LagermaxGetReceivedVHCs()".
        for (const auto &sent : takeSent())
            if (sent.method.startsWith(u"LagermaxInterface.Lagermax"))
                processCalls << sent.method.mid(18) + u'(' + sent.params.at(0).toString() + u')';
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("btnWrite1")), Qt::LeftButton);
        // Read straight after the click, so the write and the reload must both be finished when
        // the click returns.
        afterWrite = arrivalRemarks(w);
        w->reject();
    });
    // The argument 2 selects the tab with index 1, as tabs are counted from zero.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_Lagermax_interface"), {2}, QStringLiteral("interfaces")));
    EXPECT_EQ(currentTab, 1);
    EXPECT_EQ(waitText, QStringLiteral("Kérem várjon!"));
    EXPECT_EQ(dayOnOpening, QStringLiteral("-"));
    // The comparison covers order as well as content. Arrivals, damages and transport ends are
    // each processed before their list is fetched, and every call must carry an empty first
    // parameter.
    EXPECT_EQ(processCalls, (QStringList{QStringLiteral("LagermaxGetVehiclesForRegistration()"),
                                         QStringLiteral("LagermaxProcessReceivedVHCs()"),
                                         QStringLiteral("LagermaxGetReceivedVHCs()"),
                                         QStringLiteral("LagermaxProcessReceivedDamages()"),
                                         QStringLiteral("LagermaxGetReceivedDamages()"),
                                         QStringLiteral("LagermaxGetTransportRequests()"),
                                         QStringLiteral("LagermaxProcessTransportEnds()"),
                                         QStringLiteral("LagermaxGetTransportEnds()"),
                                         QStringLiteral("LagermaxGetVehiclesForIntrastat()")}));
    EXPECT_EQ(onOpening.value(QStringLiteral("WF0TESTLMX0041975")), QStringLiteral("Felírható"));
    EXPECT_EQ(onOpening.value(QStringLiteral("WF0TESTLMX0049999")), QStringLiteral("Karton nem lett megtalálva !"));
    // The order gets the day from the arrival message, two days ago, and not the day on which the
    // button was pressed.
    EXPECT_EQ(arrivalDay(), day.left(10));
    // The reloaded list checks the same arrival again and now finds the date already filled in,
    // which shows that writing came before reloading.
    EXPECT_EQ(afterWrite.value(QStringLiteral("WF0TESTLMX0041975")),
              QStringLiteral("A dátum márt megvolt adva !  (%1)").arg(day.left(10)));
}

// "Jármű adatok" opens the deal card as the register, with the row's order number in its
// search and without the user's saved filters.
TEST_F(LagermaxWindow, TheVehicleButtonOpensTheDealRegisterOnTheRowsOrder)
{
    // The register and the single card are collected separately, so the test can show that the
    // button used the first and left the second alone.
    QList<TNcarDealCardRequest> registers, cards;
    TSlotOverride open(TVehicleSalesServices::OpenNcarDealCardSlot(),
                       [&](const TNcarDealCardRequest &r) { registers << r; });
    TSlotOverride show(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&](const TNcarDealCardRequest &r) { cards << r; });
    bool found = false;
    OnModal<TFrmlagermax_interface> window([&](TFrmlagermax_interface *w) {
        TZRpcClientDBDataset *set = w->List(TFrmlagermax_interface::Arrivals);
        // The button works on the current row, so the cursor is placed first. The result is
        // carried out and asserted later: a failing ASSERT in here would leave only the lambda,
        // skip reject() and keep the window open.
        found = set->Locate(QStringLiteral("VIN"), QStringLiteral("WF0TESTLMX0041975"), 0);
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("btnVehicle1")), Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_Lagermax_interface"), {2}, QStringLiteral("interfaces")));
    ASSERT_TRUE(found);
    EXPECT_TRUE(cards.isEmpty());
    // The size is asserted before at(0) is used, since reading from an empty list would abort the
    // run instead of failing the test.
    ASSERT_EQ(registers.size(), 1);
    EXPECT_EQ(registers.at(0).ownOrderNumber, QStringLiteral("T-41975"));
    EXPECT_EQ(registers.at(0).kind, QStringLiteral("new"));
    EXPECT_FALSE(registers.at(0).applySavedFilters);
}

// "Felír" of the damages records a reported damage as a transport damage of the vehicle's
// deal, dated the day Lagermax reported it; a VIN without a deal keeps its damage reported.
TEST_F(LagermaxWindow, WritingTheDamagesRecordsThemAsTransportDamagesOfTheVehiclesDeal)
{
    // The first damage belongs to the fixture's car and the second to the VIN without one, so a
    // single click covers both outcomes.
    serverSql(QStringLiteral("insert into lagermax_message (message_id, kind, vin, event_date, state, "
                             "article_damage_code, damage_code, damage_place_code) values (41977, 'DAMAGE', "
                             "'WF0TESTLMX0041975', '%1', 'D', '03', 'HORP', 'BE'), (41978, 'DAMAGE', "
                             "'WF0TESTLMX0049999', '%1', 'D', '10', 'KARC', 'HA')")
                  .arg(day));
    QString beforeWrite;
    OnModal<TFrmlagermax_interface> window([&](TFrmlagermax_interface *w) {
        // Opening only checks.
        beforeWrite = serverValue(
            QStringLiteral("select count(*) from transportation_damage where ncar_basic_data_id = '41975'"));
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("btnWrite2")), Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_Lagermax_interface"), {3},
                                     QStringLiteral("interfaces")));
    EXPECT_EQ(beforeWrite, QStringLiteral("0"));
    // The description joins the three codes in the order article, damage, place: 03, HORP and BE
    // become "Lagermax: 03/HORP/BE". The date must be the reported day, not today.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || substr(registration_date, 1, 10) from "
                                         "transportation_damage where ncar_basic_data_id = '41975'")),
              QStringLiteral("Lagermax: 03/HORP/BE|") + day.left(10));
    // The inner query sorts the rows before they are joined into one text. The recorded damage has
    // moved from D to W, while the one without a deal is still D.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(message_id || state, ',') from (select * from "
                                 "lagermax_message where message_id in (41977, 41978) order by message_id)")),
              QStringLiteral("41977W,41978D"));
}

TEST_F(LagermaxWindow, TheCombinedRunShowsOneMessageWithALinePerExchange)
{
    // Both counts are read before the run, because the run itself changes the rows they select.
    // The fixture's arrivals have state D and are not counted here.
    const QString arrivals =
        serverValue(QStringLiteral("select count(*) from lagermax_message where kind = 'ARRIVAL' and state is null"));
    // The fixture's order fits these conditions: it is new, has a factory number and was inserted
    // without a registration date. It is therefore part of the expected number.
    const QString registrations = serverValue(QStringLiteral(
        "select count(*) from vehicle_order n join car c on c.car_guid = n.car_guid where n.new_used_flag = 'new' and "
        "n.factory_order_number is not null and n.lagermax_regist_date is null and c.deleted is null"));
    QStringList shown;
    OnModal<TFrmlagermax_interface> window([&](TFrmlagermax_interface *w) {
        // Messages shown earlier are dropped, so the size check below counts just those caused by
        // the click.
        dialogs.clear();
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("btnAll3")), Qt::LeftButton);
        shown = dialogs.messages();
        w->reject();
    });
    ShowLagermaxInterface(nullptr, 4);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    // The separator is a line feed followed by a carriage return, in that order; splitting on the
    // usual Windows pair would not give these lines.
    const QStringList lines = shown.first().split(QStringLiteral("\n\r"));
    // One heading and five exchanges make six lines. This is an ASSERT because the checks below
    // read up to index 5.
    ASSERT_EQ(lines.size(), 6) << shown.first().toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Komunikáció eredménye:"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Regisztrálásra elküldött record szám: ") + registrations);
    EXPECT_EQ(lines.at(2), QStringLiteral("Beérkezett beérkezések száma : ") + arrivals);
    // For the last three exchanges only the wording is checked; their counts are left open.
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("Beérkezett szálítás befejezések száma : ")));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("Elküldött szálítási kérés száma:")));
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("Intrastatra elküldött record szám: ")));
    // The test's own deal was registered today.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(lagermax_regist_date, 1, 10) from vehicle_order where "
                                         "vehicle_order_id = 41975")),
              qiro::ClockToday().toString(Qt::ISODate));
}

} // namespace
