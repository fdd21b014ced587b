// The vehicle deal card: the change marks and the order update they make; the card
// opened from the menu opener, a deal found, opened under its lock, edited and saved
// (exactly the marked columns reach vehicle_order), the refusals before writing, a deal
// locked by another session, and a brand-less main window refusing new-vehicle deals.

#include "base/clock.h"
#include "../base/testlanguagesource.h"
#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "qtwait.h"
#include "waitwindowwatch.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehicles/register/vhcform.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/core/ncarrowcolours.h"
#include "vehiclesales/dealcard/ncaralertrelease.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarhistory.h"
#include "vehiclesales/dealcard/vehicleorderhistory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLabel>
#include <QScopeGuard>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QtTest/QTest>

namespace {

using qiro::vhc::TNcarChangeFlags;

// Runs the change flags and the SQL builder without a window or a server. The builder asks a
// callback for the value of each marked position, so each kind of column can be fed its special
// value and the bound parameter compared with it.
TEST(NcarChanges, MarkedColumnsAreWrittenInPositionOrderWithTheirKindsAndNothingElse)
{
    TNcarChangeFlags flags;
    flags.Reset();
    EXPECT_FALSE(flags.HasChanges());
    // With nothing marked the statement is empty, which a caller can tell apart from the update
    // below that has a marked position but no column of its own to write.
    EXPECT_TRUE(qiro::vhc::BuildNcarOrderUpdate(flags, QStringLiteral("7"), [](int) { return QVariant(); }).sql.isEmpty());
    // Out of range and unlisted positions: the first two are never marked, the vehicle's
    // VIN (4) is marked but written by the card itself.
    flags.Mark(0);
    flags.Mark(307);
    EXPECT_FALSE(flags.HasChanges());
    // Marked out of order on purpose. The flags hand the positions back ascending, so the column
    // list depends on the positions and not on the order in which the user touched the fields.
    for (int position : {34, 24, 4, 23, 1, 3, 36})
        flags.Mark(position);
    EXPECT_EQ(flags.MarkedPositions(), (QList<int>{1, 3, 4, 23, 24, 34, 36}));
    const QString longMemo = QStringLiteral("  ") + QString(2100, u'x') + QStringLiteral("  ");
    const auto update = qiro::vhc::BuildNcarOrderUpdate(flags, QStringLiteral("16901"), [&](int position) -> QVariant {
        switch (position) {
        case 1:
            // The same 0 is given for the customer here and for the state under 23. One is a key,
            // where 0 means nobody and becomes NULL, the other a plain number, where 0 is a real
            // value.
            return 0; // no customer
        case 3:
            return QString();
        case 23:
            return 0; // a state of 0 is kept
        case 24:
            return -1;
        case 34:
            return longMemo;
        case 36:
            return true;
        default:
            // Of the marked positions only 4 has no case of its own. If the builder asked for it
            // and wrote it, this text would turn up among the parameters and an eighth entry would
            // break the size check.
            return QStringLiteral("never written");
        }
    });
    // The update and its commit travel as one block. CHANGED_BY_SYNC is reset ahead of the marked
    // columns, the values are bound and never put into the text, and the row is found by
    // BASIC_DATA_ID, not by the numeric vehicle_order_id.
    EXPECT_EQ(update.sql, QStringLiteral("begin update vehicle_order set CHANGED_BY_SYNC = NULL, CUSTOMER_ID = "
                                         ":pCUSTOMER_ID, FACTORY_ORDER_NUMBER = :pFACTORY_ORDER_NUMBER, "
                                         "CUSTOMER_STATUS = :pCUSTOMER_STATUS, FACTORY_STATUS_ID = "
                                         ":pFACTORY_STATUS_ID, MEGJEGYZES = :pMEGJEGYZES, FLEET = :pFLEET where "
                                         "BASIC_DATA_ID = :pBASIC_DATA_ID; commit; end;"));
    // Seven positions are marked, position 4 gives no column, and the key of the where clause is
    // added last: 7 - 1 + 1 = 7.
    ASSERT_EQ(update.params.size(), 7);
    // Parameters follow the column order, so index 0 is customer 0 turned into NULL, index 1 the
    // empty order number turned into NULL, index 2 the state 0 that is kept, and index 3 the
    // factory status -1 turned into NULL.
    EXPECT_TRUE(update.params.at(0).second.isNull());
    EXPECT_TRUE(update.params.at(1).second.isNull());
    EXPECT_EQ(update.params.at(2).second, QVariant(0));
    EXPECT_TRUE(update.params.at(3).second.isNull());
    // Trimming comes before the cut to 2000 characters. The memo is 2 spaces, 2100 letters and 2
    // spaces; cut first, it would keep the 2 leading spaces and only 1998 letters.
    EXPECT_EQ(update.params.at(4).second.toString(), QString(2000, u'x'));
    // A flag column is bound as the text y, not as a boolean.
    EXPECT_EQ(update.params.at(5).second, QVariant(QStringLiteral("y")));
    EXPECT_EQ(update.params.at(6), (QPair<QString, QVariant>{QStringLiteral("pBASIC_DATA_ID"), QStringLiteral("16901")}));
    // Only the vehicle's own data: the deal row is still marked as edited here.
    flags.Reset();
    flags.Mark(4);
    // Position 4 counts as a change but has no column here, so what remains is the sync reset and
    // the key. The callback's text must not be bound.
    const auto vehicleOnly =
        qiro::vhc::BuildNcarOrderUpdate(flags, QStringLiteral("16901"), [](int) { return QStringLiteral("never"); });
    EXPECT_EQ(vehicleOnly.sql, QStringLiteral("begin update vehicle_order set CHANGED_BY_SYNC = NULL where "
                                              "BASIC_DATA_ID = :pBASIC_DATA_ID; commit; end;"));
    EXPECT_EQ(vehicleOnly.params,
              (QList<QPair<QString, QVariant>>{{QStringLiteral("pBASIC_DATA_ID"), QStringLiteral("16901")}}));
    flags.Reset();
    EXPECT_FALSE(flags.HasChanges());
}

// Checks the colour rules as plain values: the facts of one row, the user's own site and the table
// of day ranges go in, and an optional background and an optional text colour come out.
TEST(NcarRowColours, OtherSiteFirstThenTheWaitingDaysTextAndTheStateBackground)
{
    using qiro::vhc::TNcarRowFacts;
    // Each entry is a first day, a last day and red, green and blue. A last day of 0 leaves the
    // range open upwards. 40 days fall into 31 to 90, whose 200, 120, 0 is 0xC87800; 120 days fall
    // into the open range, whose 200, 0, 0 is 0xC80000.
    const QList<qiro::vhc::TGateReleaseColor> table = {{1, 30, 0, 128, 0}, {31, 90, 200, 120, 0}, {91, 0, 200, 0, 0}};
    struct Case
    {
        const char *name;
        TNcarRowFacts facts;
        // An empty optional is an expectation of its own: the function must leave that colour
        // unset, not return some default colour.
        std::optional<unsigned> background, text;
    };
    // Sets only the site and the state. The waiting-time facts keep their defaults, and the longer
    // cases below are made by copying one set of facts and changing a single one, so a differing
    // result points at that fact.
    const auto facts = [](std::optional<QString> site, std::optional<int> state) {
        TNcarRowFacts f;
        f.siteCode = std::move(site);
        f.state = state;
        return f;
    };
    TNcarRowFacts newWaiting = facts(QStringLiteral("001"), 0);
    // The text colour of a new vehicle takes both the selection of new vehicles and the warning
    // switch; the noWarning case below turns off just the switch and loses the colour.
    newWaiting.newSelected = newWaiting.gateWarning = true;
    newWaiting.daysFromGateRelease = 40;
    newWaiting.freeDays = 40;
    // freeDays stays at 40 in this copy. Only the days since the gate release drop to 0, below the
    // first range that starts at 1, so this case shows which of the two counts is looked up.
    TNcarRowFacts newNotReleased = newWaiting;
    newNotReleased.daysFromGateRelease = 0;
    // For used vehicles the count looked up is the days since the stock came in. State 3 also
    // gives a background, so this row must carry both colours at once.
    TNcarRowFacts usedLong = facts(QStringLiteral("001"), 3);
    usedLong.usedSelected = usedLong.gateWarning = true;
    usedLong.daysSinceStockIncoming = 120;
    TNcarRowFacts usedInvoiced = usedLong;
    // From contracted (3) to invoiced (4) the background stays 0xB3FFB3 but the waiting colour
    // goes, although the 120 days are unchanged.
    usedInvoiced.state = 4;
    TNcarRowFacts noWarning = newWaiting;
    noWarning.gateWarning = false;
    // The first case gives the foreign site a state of 2. Were the state looked at first, the
    // background would be 0x64C864 as in the pre-contracted case; the site's 0xF8BC07 has to win.
    const Case cases[] = {
        {"another site, whatever its state", facts(QStringLiteral("002"), 2), 0xF8BC07, std::nullopt},
        {"free", facts(QStringLiteral("001"), 0), std::nullopt, std::nullopt},
        {"reserved", facts(QStringLiteral("001"), 1), 0xB3B3FF, std::nullopt},
        {"pre-contracted", facts(QStringLiteral("001"), 2), 0x64C864, std::nullopt},
        {"handed over", facts(QStringLiteral("001"), 5), 0xB3FFB3, std::nullopt},
        {"closed", facts(QStringLiteral("001"), 6), 0xFFB3B3, std::nullopt},
        {"no state column", facts(QStringLiteral("001"), std::nullopt), std::nullopt, std::nullopt},
        {"new, 40 days past the gate", newWaiting, std::nullopt, 0xC87800},
        {"new, not past the gate", newNotReleased, std::nullopt, std::nullopt},
        {"used, 120 days in stock, contracted", usedLong, 0xB3FFB3, 0xC80000},
        {"used, invoiced: no waiting colour", usedInvoiced, 0xB3FFB3, std::nullopt},
        {"warning off", noWarning, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        // 001 is passed as the user's own site, so of the rows above only the one with 002 counts
        // as standing elsewhere.
        const auto colours = qiro::vhc::NcarRowColours(c.facts, QStringLiteral("001"), table);
        EXPECT_EQ(colours.background, c.background) << c.name;
        EXPECT_EQ(colours.text, c.text) << c.name;
    }
    // Ranges with an open end, and a value outside every range.
    EXPECT_EQ(qiro::vhc::FindGateReleaseColor(table, 1000), &table.at(2));
    // The lookup returns a pointer into the table it was given, hence the comparison of addresses
    // above. 0 lies below the lowest first day, 1, and gives null, which a caller has to check
    // before use.
    EXPECT_EQ(qiro::vhc::FindGateReleaseColor(table, 0), nullptr);
}

// Fixture of the card tests. The deals, vehicles and partners are inserted once and shared, so
// what one test saves is there for the next; tests that need a row in a certain state bring their
// own, put it back, or set it before use. The order number prefixes keep the searches of different
// tests apart.
class NcarCard : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base class sets up first here and tears down last below, so this suite's module and
        // rows live inside its span.
        VhcSalesSuite::SetUpTestSuite();
        // Some tests open the card by name through TModuleOpeners instead of calling the function;
        // the first of them asserts that the name is registered before it uses it.
        RegisterVehicleSalesModule();
        // A deal of this suite, of the demo's Ford brand, without a factory status.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_order_number, "
                                 "megjegyzes) values (16901, '16901', 'NCT-16901', 'new', 1, 1, 0, 'FOA-OLD', "
                                 "'Régi megjegyzés')"));
        // The same kind of deal under brand 2. It serves as the deal that the main window's brand
        // 1 does not match, and the refusal then names KIA.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status) values (16902, '16902', "
                                 "'NCK-16902', 'new', 2, 1, 0)"));
        // Partners of this suite: a buyer, and a reserved deal of another buyer.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16951, 'Dombóvári Próbavásárló'), "
                                 "(16952, 'Ormánsági Foglaló')"));
        // One deal for each state that the tests tell apart: 16903 reserved (1) with its buyer,
        // 16904 free (0) without one, 16905 to 16907 in states 3, 4 and 5, and 16909 in state 99,
        // which a search finds only when the box for deleted deals is ticked. All have a factory
        // status, so a save is not refused for want of it.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id) "
                                 "values (16903, '16903', 'NCF-16903', 'new', 1, 1, 1, 16952, 2), (16904, '16904', "
                                 "'NCV-16904', 'new', 1, 1, 0, NULL, 2), (16905, '16905', 'NCS-16905', 'new', 1, 1, 3, 16951, 2), "
                                 "(16906, '16906', 'NCS-16906', 'new', 1, 1, 4, 16951, 2), (16907, '16907', "
                                 "'NCS-16907', 'new', 1, 1, 5, 16951, 2), (16909, '16909', 'NCS-16909', 'new', 1, 1, "
                                 "99, 16951, 2)"));
        seedVehicleDeal();
    }
    // A deal of this suite with its vehicle, and another deal holding an orbit number.
    static void seedVehicleDeal()
    {
        // A deal points to its vehicle by car_guid, not by car_id. The vehicle's row must carry
        // the same guid as the deal inserted next.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values "
                                 "(16910, 'NCT-CAR-16910', 'WF0NXXGCHNPT16910', 'NCT-910', 1)"));
        // 16910 has a vehicle and no orbit number, 16911 an orbit number and no vehicle. Entering
        // the second one's number on the first is what the test of taken numbers does.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid, "
                                 "orbitnumber) values (16910, '16910', 'NCA-16910', 'new', 1, 1, 0, 2, "
                                 "'NCT-CAR-16910', NULL), (16911, '16911', 'NCB-16911', 'new', 1, 1, 0, 2, NULL, "
                                 "'ORB-16911')"));
        // Two ways a sell rate may be stored: 16912 in currency 1 without a rate, 16913 in
        // currency 2 with the rate 395.5. The kilometres differ as well, 12 and 0, so that a
        // stored 0 is seen to be shown as 0.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                                 "sell_currency_id, sell_currency_rate, km_when_selling) values (16912, '16912', "
                                 "'NCR-16912', 'new', 1, 1, 0, 2, 1, NULL, 12), (16913, '16913', 'NCR-16913', 'new', "
                                 "1, 1, 0, 2, 2, 395.5, 0)"));
        // A deal not ordered yet: no order number, its vehicle known by the VIN alone.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id) values (16914, "
                                 "'NCT-CAR-16914', 'WF0NXXGCHNPT16914', 1)"));
        // With no own order number the search finds this deal through its vehicle only, and its
        // lock has to take its name from there too.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) "
                                 "values (16914, '16914', NULL, 'new', 1, 1, 0, 2, 'NCT-CAR-16914')"));
    }
    static void TearDownTestSuite()
    {
        // Undoes this suite's part before the base class takes down its own, the reverse of the
        // order in SetUpTestSuite.
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Login comes before the rights and the brand. Tests that log in again to bring a new
        // parameter into force repeat the two calls after it.
        login();
        SetIsSuperUser(true);
        // Brand 1 is the brand of nearly all seeded deals. A new-vehicle deal opens only when the
        // main window has a brand and the deal is of that brand.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    // Finds the suite's deal on the search page.
    static void search(TfrmNcar *w)
    {
        // A search text matches from the start of the number, so NCT-169 finds NCT-16901, the only
        // seeded deal whose order number begins with NCT.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCT-169"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
    // Asks the server's lock table and not the card, so a lock that the card believes it released
    // but did not would show. The record id is the deal's BASIC_DATA_ID; the count comes back as
    // text, 1 while held and 0 when free.
    static QString lockHolders()
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VEHICLE_ORDER' and "
                                          "record_id = '16901'"));
    }
};

// Follows one deal through the whole card: search, open, edit, a refused save, a good save, and
// back. The checks come after the window has closed, on values the handler copied out while it was
// open.
TEST_F(NcarCard, ADealFoundFromTheMenuIsOpenedUnderItsLockEditedAndOnlyItsMarkedColumnsSaved)
{
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("OpenNcarDealCard")));
    int rows = -1;
    QString shownOrder, shownMemo, lockedWhileOpen, lockedAfterCancel, refusal;
    QString keptAfterRefusal;
    // Each flag starts as the opposite of what is expected, so a step that never ran cannot pass
    // as a good result.
    bool okAfterLoad = true, okAfterEdit = false, okAfterSave = true;
    // The handler has to exist before the opener is called: the card is modal, so the call below
    // does not return until the handler has closed the window.
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        search(w);
        rows = w->tvSearch->RowCount();
        // Opening the selected deal is also the moment its lock is taken; searching alone locks
        // nothing.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        shownOrder = w->ebOwnOrderNumber->text();
        shownMemo = w->aMemo->toPlainText();
        // Filling the fields from the deal must not count as editing. If loading left marks, the
        // save button would be enabled here and an untouched deal could be written back.
        okAfterLoad = w->btn_ok2->isEnabled();
        lockedWhileOpen = lockHolders();
        // Selecting the whole text first makes the typed letters replace FOA-OLD instead of being
        // added to it.
        w->ebFactoryOrderNumber->setFocus();
        w->ebFactoryOrderNumber->selectAll();
        QTest::keyClicks(w->ebFactoryOrderNumber, QStringLiteral("FOA-NEW"));
        w->aMemo->setPlainText(QStringLiteral("  Próbaút szombaton  "));
        okAfterEdit = w->btn_ok2->isEnabled();
        // Confirmed, but without a factory status nothing is written and the edits stay.
        const qsizetype before = dialogs.messages().size();
        // The answer is queued before the click, because the question comes up inside it and has
        // to be answered there for the click to return.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // The memo still has its outer spaces after the refusal. They are taken off in the update
        // that is sent, not in the field the user sees.
        keptAfterRefusal = w->ebFactoryOrderNumber->text() + u'|' + w->aMemo->toPlainText();
        refusal = dialogs.messages().mid(before).join(u'|');
        // An index of 0 is treated like not found, and then the second entry is taken. Which
        // status is chosen does not matter: the test only needs one to be set, and the final check
        // reads the stored value back.
        w->dblcmbFactoryStatus->setCurrentIndex(w->dblcmbFactoryStatus->findText(QStringLiteral("STOCK")) > 0
                                                    ? w->dblcmbFactoryStatus->findText(QStringLiteral("STOCK"))
                                                    : 1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // A successful save clears the marks, so the button is disabled again and the cancel that
        // follows has nothing to ask about.
        okAfterSave = w->btn_ok2->isEnabled();
        // Leaves the deal for the search page and keeps the window open. The lock has to end here
        // already, not only when the card closes.
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        lockedAfterCancel = lockHolders();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenNcarDealCard"), {QStringLiteral("new"), 1, 0},
                         QStringLiteral("vehicles"));
    // Without an answered card the values below would still be their starting ones, so the test
    // stops here and shows which messages came up instead.
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(shownOrder, QStringLiteral("NCT-16901"));
    EXPECT_EQ(shownMemo, QStringLiteral("Régi megjegyzés"));
    EXPECT_FALSE(okAfterLoad);
    EXPECT_TRUE(okAfterEdit);
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("1"));
    // The order of the two texts matters: the confirmation is asked first and the missing factory
    // status is reported after the Yes.
    EXPECT_EQ(refusal, QStringLiteral("Valóban véglegesíti a változásokat?|Gyári státusz kötelező!"));
    EXPECT_EQ(keptAfterRefusal, QStringLiteral("FOA-NEW|  Próbaút szombaton  "));
    EXPECT_FALSE(okAfterSave);
    EXPECT_EQ(lockedAfterCancel, QStringLiteral("0"));
    // The expected text takes the factory status from the row itself, so this compares the order
    // number, the memo stored without its outer spaces and the untouched state 0. That a status
    // was written at all is left to the check after it.
    EXPECT_EQ(serverValue(QStringLiteral("select factory_order_number || '|' || megjegyzes || '|' || "
                                         "nvl(to_char(factory_status_id), '-') || '|' || customer_status from "
                                         "vehicle_order where vehicle_order_id = 16901")),
              QStringLiteral("FOA-NEW|Próbaút szombaton|") +
                  serverValue(QStringLiteral("select factory_status_id from vehicle_order where vehicle_order_id = "
                                             "16901")) +
                  QStringLiteral("|0"));
    EXPECT_NE(serverValue(QStringLiteral("select nvl(to_char(factory_status_id), '-') from vehicle_order where "
                                         "vehicle_order_id = 16901")),
              QStringLiteral("-"));
}

// A deal without an order number opens under its lock like any other; the other users are
// told it by its vehicle's VIN.
TEST_F(NcarCard, ADealWithoutAnOrderNumberIsOpenedUnderALockNamedByItsVin)
{
    int rows = -1;
    bool locked = false;
    QString said, lockInfo;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The order number box is of no use for this deal, so it is found by the whole VIN of its
        // vehicle.
        w->eVinNumber_Search->setText(QStringLiteral("WF0NXXGCHNPT16914"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = w->tvSearch->RowCount();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        // FDealLocked is the card's own note of the lock, and the query after it is the server's.
        // Both are read while the deal is open, because the cancel below ends the lock.
        locked = w->FDealLocked;
        // The info column is the text that names a locked record to other users. Without an order
        // number an empty one would tell them nothing.
        lockInfo = serverValue(QStringLiteral("select info from lock_table where table_name = 'VEHICLE_ORDER' and "
                                              "record_id = '16914'"));
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        w->close();
    });
    // The fifth argument says whether the card is opened from the menu. With false, saved default
    // filters are not filled in, so the boxes hold only what the test puts there.
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(rows, 1);
    // Nothing may be said while the deal opens; a refusal or a complaint about the missing number
    // would appear here.
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_TRUE(locked);
    EXPECT_EQ(lockInfo, QStringLiteral("WF0NXXGCHNPT16914"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VEHICLE_ORDER' and "
                                         "record_id = '16914'")),
              QStringLiteral("0"))
        << "the lock ends with the edit";
}

// Return in the number box must start the search and do nothing else. A timer inside the card
// looks for further windows while the search runs, since such a window could open and block at any
// point of it.
TEST_F(NcarCard, EnterInTheOrderNumberSearchesAndOpensNoOtherWindow)
{
    int rows = -1;
    QStringList modals;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // Any window that comes up over the card is noted and closed.
        const auto look = [&] {
            // The card is itself modal, so only another window above it counts as an intruder.
            QWidget *top = QApplication::activeModalWidget();
            if (top && top != w) {
                modals << top->objectName();
                // Rejecting the dialog ends its own event loop. Left open, it would keep the key
                // press from returning and the test would hang instead of failing with the
                // window's name.
                if (auto *d = qobject_cast<QDialog *>(top))
                    d->reject();
            }
            // Menus and drop-down lists are popups, not modal windows, and Qt reports them
            // separately. They are noted by class, as they often have no object name.
            if (QWidget *popup = QApplication::activePopupWidget()) {
                modals << QStringLiteral("popup:") + popup->metaObject()->className();
                popup->close();
            }
        };
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, look);
        // The timer fires only while an event loop runs, such as the wait below or that of a
        // dialog. Hence the extra look by hand once the search is done.
        watch.start(20);
        w->eOwnOrderNumber_Search->setFocus();
        QTest::keyClicks(w->eOwnOrderNumber_Search, QStringLiteral("NCT-169"));
        QTest::keyClick(w->eOwnOrderNumber_Search, Qt::Key_Return);
        // The search is over when the row is listed; what the key left queued runs then,
        // and a popup it left open is seen.
        QIRO_WAIT_EQ(w->tvSearch->RowCount(), 1, 15000);
        QTest::qWait(0);
        look();
        rows = w->tvSearch->RowCount();
        // Stopped before the close, so no further look comes while the window is going away.
        watch.stop();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenNcarDealCard"), {QStringLiteral("new"), 1, 0},
                         QStringLiteral("vehicles"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(modals.isEmpty()) << modals.join(u',').toStdString();
}

// The search with its criteria and results, the importers' searches and the deal's pages
// with its prices and sale tabs fit a small screen, found and opened as well.
TEST_F(NcarCard, FitsASmallScreenOnItsSearchAndOnADeal)
{
    // Success is an empty text here, so the starting text must not be empty; otherwise a card that
    // never opened would pass.
    QString onSearch = QStringLiteral("not shown"), onDeal = QStringLiteral("not shown");
    QSize shown;
    bool onCard = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        onSearch = qiro::test::SmallScreenOverflow(w);
        search(w);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // Without this check the second measurement could be of the search page again, if the deal
        // had not opened, and would pass without saying anything about the deal's page.
        onCard = w->PageControlMain->currentWidget() == w->PageCarSale && w->p_basic_data->isVisible();
        onDeal = qiro::test::SmallScreenOverflow(w);
        // Read after the deal has been shown, because its pages may have stretched the window
        // beyond the size it had for the search.
        shown = w->size();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenNcarDealCard"), {QStringLiteral("new"), 1, 0},
                         QStringLiteral("vehicles"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(onSearch, QString());
    EXPECT_TRUE(onCard);
    EXPECT_EQ(onDeal, QString());
    EXPECT_LE(shown.width(), qiro::test::SmallScreenWindowWidth);
    EXPECT_LE(shown.height(), qiro::test::SmallScreenWindowHeight);
}

// The brand check belongs to new vehicles alone. The same opener without a brand is tried with
// both kinds: one is refused before a window appears, the other opens.
TEST_F(NcarCard, NewVehicleDealsNeedTheMainWindowsBrandUsedOnesDoNot)
{
    dm->SetCurrentBrand(0, QString());
    // No handler is set for this call, as no card may appear. The refusal has to come as a message
    // and a false result before the modal window is shown.
    EXPECT_FALSE(OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("new")));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem előbb válasszon márkát a főablakban!")});
    bool opened = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        opened = true;
        // Checks that the card really came up as the register of used vehicles and is not the
        // new-vehicle one let through.
        EXPECT_TRUE(w->rgSearchUCAR->isChecked());
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("used"));
    EXPECT_TRUE(opened);
    // Still the one message of the first attempt, so the used register opened without a word about
    // the brand.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// Two reasons to refuse a deal, one after the other in the same card: the wrong brand and a lock
// held elsewhere. In both the card has to stay on the search page.
TEST_F(NcarCard, ADealOfAnotherBrandOrLockedByAnotherSessionIsNotOpened)
{
    // Another user has the suite's Ford deal open.
    qiro::test::RpcTestClient other(s_server->port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("kissa")) || other.login());
    // The lock is taken straight through the server interface, under the same table name and
    // record id the card uses. Its info text is what the card's message must repeat.
    const QJsonObject held = other.call(
        QStringLiteral("ClientSupportInterface.lock_record"),
        {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("VEHICLE_ORDER")},
                     {QStringLiteral("record_id"), QStringLiteral("16901")},
                     {QStringLiteral("info"), QStringLiteral("NCT-16901")}}});
    ASSERT_TRUE(qiro::test::errorMessage(held).isEmpty()) << qiro::test::errorMessage(held).toStdString();
    // The page is read after each attempt, so a refusal that gives its message but opens the deal
    // all the same would still fail.
    QString brandMessage, pageAfterBrand, lockMessages, pageAfterLock;
    bool lockedAfter = true;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The search starts on the main window's brand; this user may search others.
        w->dblcboxBrand_Search->setCurrentIndex(0);
        // This deal is of brand 2, so it cannot appear while the search is held to the main
        // window's brand; that is why the brand box was changed first.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCK-16902"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        brandMessage = dialogs.messages().mid(before).join(u'|');
        pageAfterBrand = w->PageControlMain->currentWidget()->objectName();

        // The brand box still stands on its first entry, and the Ford deal is found under it as
        // well. It matches the main window's brand, so only the foreign lock is left to stop it.
        search(w);
        before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        lockMessages = dialogs.messages().mid(before).join(u'|');
        pageAfterLock = w->PageControlMain->currentWidget()->objectName();
        // The lock table does hold a row for this deal, but it belongs to the other session. The
        // card must not take it for its own, or it would act as if it could edit.
        lockedAfter = w->FDealLocked;
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(brandMessage, QStringLiteral("A művelet nem hajtható végre, mivel a kiválasztott jármű (KIA) és a "
                                           "főablakban kiválasztott \"Márka\" (FORD) nem egyezik!"));
    EXPECT_EQ(pageAfterBrand, QStringLiteral("PageCarSearch"));
    EXPECT_TRUE(lockMessages.contains(QStringLiteral("NCT-16901"))) << lockMessages.toStdString();
    EXPECT_EQ(pageAfterLock, QStringLiteral("PageCarSearch"));
    EXPECT_FALSE(lockedAfter);
    // The other session gives the lock back itself. Later tests open the same deal and expect to
    // be its only holder.
    other.call(QStringLiteral("ClientSupportInterface.unlock_record"),
               {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("VEHICLE_ORDER")},
                            {QStringLiteral("record_id"), QStringLiteral("16901")}}});
}

// Before the register's first search no deal is selected: the buttons and menu items that
// act on one are not offered.
TEST_F(NcarCard, TheRegisterOffersNoDealActionBeforeItsFirstSearch)
{
    // Gathers the names of what is wrongly enabled rather than checking one by one, so a failure
    // lists all of them together.
    QStringList enabled;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The casts give the list a single element type, without which the loop could not deduce
        // it from pointers to different button classes.
        for (QWidget *b : {static_cast<QWidget *>(w->btnDatas), static_cast<QWidget *>(w->btnSuspend),
                           static_cast<QWidget *>(w->btnDelete), static_cast<QWidget *>(w->btnCopyAsNew),
                           static_cast<QWidget *>(w->btnPrint), static_cast<QWidget *>(w->btnExport),
                           static_cast<QWidget *>(w->btnFunctions)})
            if (b->isEnabled())
                enabled << b->objectName();
        // Actions are not widgets and need a loop of their own; they are noted by the text the
        // user sees.
        for (QAction *a : {w->miFunctionsBid, w->miFunctionsSync, w->miFunctionsVehicleGroupLink,
                           w->miFunctionsAnalytics})
            if (a->isEnabled())
                enabled << a->text();
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(u',').toStdString();
}

// The functions button and the substring boxes' hint take their texts by their own ids.
TEST_F(NcarCard, TheFunctionsButtonAndTheSubstringHintsAreTranslatedByTheirIds)
{
    TestLanguageSource language;
    // Each entry holds the texts by language, first language first. The second is left empty, as
    // only the first is made active, before the card is built.
    language.Put(4000035, {QStringLiteral("&Misc functions"), QString()});
    language.Put(2000001, {QStringLiteral("Substring Search"), QString()});
    language.SetActiveLanguage(0);
    QString functions;
    QStringList hints;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        functions = w->btnFunctions->text();
        for (const char *name : {"chkMotortype_SearchBySubString", "chkOwnOrderNumber_SearchBySubString",
                                 "chkFactoryOrderNumber_SearchBySubString", "chkLicensePlateNumber_SearchBySubString",
                                 "chkVinNumber_SearchBySubString", "chkMotorSerialNumber_SearchBySubString"}) {
            // A box that is missing or renamed gives a text of its own, so a failure tells it
            // apart from a box that has no hint.
            const auto *box = w->findChild<QCheckBox *>(QLatin1String(name));
            hints << (box ? box->toolTip() : QStringLiteral("<none>"));
        }
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(functions, QStringLiteral("&Misc functions"));
    // Six equal texts, one for each box looked up, so a single box with another hint or none
    // breaks the comparison.
    EXPECT_EQ(hints, QStringList(6, QStringLiteral("Substring Search")));
}

// The odometer, the registration-record installation date and the organisation number are
// the importer's fields: shown only in the register of an importer's installation.
TEST_F(NcarCard, TheImportersVehicleFieldsShowOnlyInAnImportersRegister)
{
    // Kept as the server had it, because the value is changed for the whole installation and not
    // just for this card.
    const QString before = serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    // Runs even when an assertion leaves the test early. Writing the row is not enough: the
    // parameter is asked for again, with true as the last argument, so that the client does not go
    // on with the value it read in the loop.
    const auto restore = qScopeGuard([before] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(before));
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
    });
    struct Case
    {
        int systemType;
        bool registerWindow;
        bool shown;
    };
    // The fields need both conditions. Type 0 in the register and type 4 with a single order each
    // meet at most one of them and must hide the fields; only type 4 in the register shows them.
    for (const Case &c : {Case{0, true, false}, Case{4, true, true}, Case{4, false, false}}) {
        SCOPED_TRACE(QStringLiteral("system type %1, %2").arg(c.systemType).arg(c.registerWindow ? "register" : "one order").toStdString());
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(c.systemType));
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
        QStringList shown, hidden;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            for (const char *name : {"aKmNo", "deFirstInstalld", "eOrgNumber"}) {
                QWidget *field = w->findChild<QWidget *>(QLatin1String(name));
                ASSERT_NE(field, nullptr) << name;
                // A label is tied to its field as its buddy and has to come and go with it. A
                // field hidden while its caption stays behind is caught this way.
                QList<QWidget *> parts{field};
                for (QLabel *label : w->findChildren<QLabel *>())
                    if (label->buddy() == field)
                        parts << label;
                // isVisibleTo asks whether the part would be seen if its parent were shown. Plain
                // visibility would call a field hidden merely because it lies on a page that is
                // not in front.
                for (QWidget *part : parts)
                    (part->isVisibleTo(field->parentWidget()) ? shown : hidden) << part->objectName() + u'/' + name;
            }
            w->close();
        });
        if (c.registerWindow)
            OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        else
            ShowNcarDealCard(nullptr, QStringLiteral("NCT-16901"), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered());
        // Three fields and at least one label for each make 6. Without this, labels that had lost
        // their buddy would drop out unnoticed and the check after it would pass on the fields
        // alone.
        EXPECT_GE(shown.size() + hidden.size(), 6);
        EXPECT_TRUE(c.shown ? hidden.isEmpty() : shown.isEmpty())
            << "shown: " << shown.join(u',').toStdString() << " hidden: " << hidden.join(u',').toStdString();
    }
}

// The card can be opened straight on one deal, without its search page. It takes the lock by
// itself, and the answer to the caller is whether anything was saved.
TEST_F(NcarCard, ACardOpenedForOneOrderShowsItsDealAndClosedUnchangedAnswersFalse)
{
    QString page, order;
    bool searchTabShown = true;
    QString lockedWhileOpen;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        page = w->PageControlMain->currentWidget()->objectName();
        order = w->ebOwnOrderNumber->text();
        // The tab is looked up through its page, so the check holds even if the order of the tabs
        // changes.
        searchTabShown = w->PageControlMain->isTabVisible(w->PageControlMain->indexOf(w->PageCarSearch));
        lockedWhileOpen = lockHolders();
        w->close();
    });
    EXPECT_FALSE(ShowNcarDealCard(nullptr, QStringLiteral("NCT-16901"), 1, 0, true, false, QStringLiteral("new")));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(page, QStringLiteral("PageCarSale"));
    EXPECT_EQ(order, QStringLiteral("NCT-16901"));
    EXPECT_FALSE(searchTabShown);
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("1"));
    // Nobody pressed cancel in this card, so closing the window has to release the lock as well.
    EXPECT_EQ(lockHolders(), QStringLiteral("0"));

    // By name, as qiro-try and the windows of earlier areas open it.
    QString byName;
    choosertest::OnModal<TfrmNcar> named([&](TfrmNcar *w) {
        byName = w->PageControlMain->currentWidget()->objectName() + u' ' + w->ebOwnOrderNumber->text();
        w->close();
    });
    // By name, the two flags go in as 1 and 0 and the text for new or used is left out; the card
    // must open on the same deal all the same.
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowNcarDealCard"), {QStringLiteral("NCT-16901"), 1, 0, 1, 0},
                         QStringLiteral("vehiclesales"));
    ASSERT_TRUE(named.answered());
    EXPECT_EQ(byName, QStringLiteral("PageCarSale NCT-16901"));
}

// Two deals in one card. The free one takes a new buyer and saves it, the reserved one turns the
// change away at the field, and the stored rows are compared for both.
TEST_F(NcarCard, TheBuyerOfAFreeDealIsChosenAndSavedAReservedDealsBuyerStays)
{
    QString chosenName, refused, restored;
    int chosenKey = 0;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCV-16904"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        w->ceCustomer->setFocus();
        // The name goes in at once, as pasted: typed, its first letters would open the
        // chooser on their own; the button then chooses by the whole name.
        w->ceCustomer->insert(QStringLiteral("Domb"));
        w->ceCustomer->ClickButton();
        chosenName = w->ceCustomer->text();
        // The shown name is only text; the key kept beside it is what goes into customer_id. Both
        // are read, since a chosen name with a stale key would save the wrong partner.
        chosenKey = w->ceCustomer->CustomValue().toInt();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);

        // The reserved deal refuses the first keystroke and shows its buyer again.
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        // The card stays open and goes from one deal to the next, so what the buyer field allows
        // has to follow the newly opened deal and not the one before.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCF-16903"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        const qsizetype before = dialogs.messages().size();
        w->ceCustomer->setFocus();
        // One letter is enough: the refusal has to come on the first key, before the chooser can
        // open on the typed text.
        QTest::keyClick(w->ceCustomer, Qt::Key_X);
        refused = dialogs.messages().mid(before).join(u'|');
        restored = w->ceCustomer->text();
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(chosenKey, 16951) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(chosenName.contains(QStringLiteral("Dombóvári Próbavásárló"))) << chosenName.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select customer_id from vehicle_order where vehicle_order_id = 16904")),
              QStringLiteral("16951"));
    // The messages were joined with a bar between them, so a text without a bar is exactly one
    // message. A second one, for the same key, would fail here.
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Szerződött")) && refused.contains(QStringLiteral("gépkocsi vevője")) &&
                !refused.contains(u'|'))
        << refused.toStdString();
    EXPECT_EQ(restored, QStringLiteral("Ormánsági Foglaló"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_id from vehicle_order where vehicle_order_id = 16903")),
              QStringLiteral("16952"));
}

// Opens one deal per state and reads which fields are open. The results are gathered in the card
// and compared after it closes, each with the order number, so a failure names the state.
TEST_F(NcarCard, WhatMayBeEditedFollowsTheDealsState)
{
    struct Case
    {
        const char *order;
        bool customer, contact, factoryOrder, promisedDate, memo;
    };
    // Reserved (1) with a buyer: buyer and contact open; contracted (3): buyer fixed;
    // invoiced (4): partners and the promised date fixed, the vehicle's numbers open;
    // handed over (5): the vehicle's data fixed too.
    const Case cases[] = {{"NCF-16903", true, true, true, true, true},
                          {"NCS-16905", false, false, true, true, true},
                          {"NCS-16906", false, false, true, false, true},
                          {"NCS-16907", false, false, false, false, true}};
    for (const Case &c : cases) {
        bool customer = false, contact = false, factoryOrder = false, promisedDate = false, memo = false;
        // A field counts as open only if it and everything it lies in is enabled. The card may
        // close a whole panel at once, and the field inside is then just as closed.
        const auto open = [](QWidget *w) {
            for (QWidget *p = w; p; p = p->parentWidget())
                if (!p->isEnabled())
                    return false;
            return true;
        };
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            customer = open(w->ceCustomer);
            contact = open(w->ceCustomer_contact);
            factoryOrder = open(w->ebFactoryOrderNumber);
            promisedDate = open(w->deEXPECTED_RELEASE_DATE);
            memo = open(w->aMemo);
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(c.order), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.order;
        EXPECT_EQ(customer, c.customer) << c.order;
        EXPECT_EQ(contact, c.contact) << c.order;
        EXPECT_EQ(factoryOrder, c.factoryOrder) << c.order;
        EXPECT_EQ(promisedDate, c.promisedDate) << c.order;
        EXPECT_EQ(memo, c.memo) << c.order;
    }
}

// The counter, the list and the card's own warning all decide whether a hand-over is overdue, and
// must agree. The dates are relative to the server's day, so the test does not age.
TEST_F(NcarCard, OverdueHandOversOfASalesmanAreListedAndOpenTheirDeal)
{
    // A salesman of this test with four deals: only the first one is overdue (the second
    // is due today, the third handed over, the fourth released).
    serverSql(QStringLiteral("insert into users (user_id, username, password_hash, displayname, enabled) values "
                             "(16961, 'probap', 'x', 'Próba Péter', 1)"));
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, salesman_usr_id, expected_release_date, release_date) values "
        "(16981, '16981', 'NCO-16981', 'new', 1, 1, 3, 2, 16961, trunc(sysdate) - 3, NULL), "
        "(16982, '16982', 'NCO-16982', 'new', 1, 1, 3, 2, 16961, trunc(sysdate), NULL), "
        "(16983, '16983', 'NCO-16983', 'new', 1, 1, 5, 2, 16961, trunc(sysdate) - 3, NULL), "
        "(16984, '16984', 'NCO-16984', 'new', 1, 1, 4, 2, 16961, trunc(sysdate) - 3, trunc(sysdate) - 1)"));
    // The warning of the card is switched on by this parameter; it is taken out again by the guard
    // below, so that other tests opening such deals get no unexpected message.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16971, 100, 'ncar_alert_enabled', 'F', 'y')"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 16971")); });
    // Logging in again after the inserts brings the new parameter into force. The rights and the
    // brand are then set once more.
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));

    // Of the four deals 16981 alone counts: its date passed three days ago, it is in state 3 and
    // has no release date. Each of the others fails by its date, its state or its release date.
    EXPECT_EQ(CountOverdueHandOvers(16961), 1);
    // 0 counts the logged-in user's deals as the list opened with 0 shows them; a negative
    // id every salesman's, this test's salesman's deal among them.
    const int own = CountOverdueHandOvers(0);
    EXPECT_EQ(own, CountOverdueHandOvers(dm->LoggedUserData().id));
    // At least one more, not exactly one, because the data may hold overdue deals of other
    // salesmen. The salesman of this test is not the logged-in user, so his deal cannot be in the
    // first count.
    EXPECT_GE(CountOverdueHandOvers(-1), own + 1);
    int rows = -1;
    QString order, salesman, cardOrder, cardMessages;
    bool cardWithoutAlerts = false;
    choosertest::OnModal<Tncar_alert_expected_release_frm> list([&](Tncar_alert_expected_release_frm *w) {
        rows = w->cxGridDBTView->RowCount();
        order = w->qGrid->FieldByName(QStringLiteral("OWN_ORDER_NO"))->AsString();
        salesman = w->cmbeUser->text();
        // This handler is set inside the list's one, because the button opens the card on top of
        // the list and returns only when that card has closed.
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *c) {
            cardOrder = c->ebOwnOrderNumber->text();
            // The user has just picked the deal from the overdue list, so the card opened from
            // there must not tell him again that it is overdue.
            cardWithoutAlerts = c->FNoAlerts;
            c->close();
        });
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnShow, Qt::LeftButton);
        cardMessages = dialogs.messages().mid(before).join(u'|');
        w->reject();
    });
    ShowOverdueHandOvers(16961, false);
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(order, QStringLiteral("NCO-16981"));
    EXPECT_EQ(salesman, QStringLiteral("Próba Péter"));
    EXPECT_EQ(cardOrder, QStringLiteral("NCO-16981"));
    EXPECT_TRUE(cardWithoutAlerts);
    EXPECT_TRUE(cardMessages.isEmpty()) << cardMessages.toStdString();

    // Opened from elsewhere, entering the overdue deal warns with its planned date.
    choosertest::OnModal<TfrmNcar> card([](TfrmNcar *c) { c->close(); });
    const qsizetype before = dialogs.messages().size();
    ShowNcarDealCard(nullptr, QStringLiteral("NCO-16981"), 1, 0, false, false, QStringLiteral("new"));
    const QString warning = dialogs.messages().mid(before).join(u'|');
    // Checked by the text before and after the date, as the date itself changes from day to day.
    EXPECT_TRUE(warning.contains(QStringLiteral("Figyelem! A gépkocsi Tervezett átadási dátuma")) &&
                warning.contains(QStringLiteral("lejárt, de még nincs átadva!")))
        << warning.toStdString();
    // A deal due today is not overdue.
    choosertest::OnModal<TfrmNcar> today([](TfrmNcar *c) { c->close(); });
    const qsizetype beforeToday = dialogs.messages().size();
    ShowNcarDealCard(nullptr, QStringLiteral("NCO-16982"), 1, 0, true, false, QStringLiteral("new"));
    EXPECT_EQ(dialogs.messages().size(), beforeToday);
}

// Reads the two logs of one deal, the reservations and the field changes. The suite has no deal
// row for 16908; the windows get the id and the order number from the caller.
TEST_F(NcarCard, TheLogsOfADealShowItsReservationsAndItsNewestChangeWithItsFields)
{
    // The later reservation is put in first and has the higher id, so a list in the order of the
    // inserts would come out the wrong way round.
    serverSql(QStringLiteral(
        "insert into ncar_reserving_history (ncar_reserving_history_id, basic_data_id, reserving_date, "
        "reserving_usr_name, customer_status, customer_name, reserving_memo) values "
        "(16992, '16908', '2025-05-02 10:00:00', 'Kiss Anna', 0, 'Dombóvári Próbavásárló', 'Feloldva'), "
        "(16991, '16908', '2025-05-01 09:00:00', 'Kiss Anna', 1, 'Dombóvári Próbavásárló', 'Hétfőig')"));
    // Two changes of the deal, 16992 the later one. The window must stand on it when it opens and
    // show its items only.
    serverSql(QStringLiteral(
        "insert into vhc_order_history_head (vhc_order_history_id, basic_data_id, modify_date, usr_id) values "
        "(16991, '16908', '2025-05-01 09:00:00', 1), (16992, '16908', '2025-05-03 11:00:00', 1)"));
    // The first item belongs to the older change and must not be listed with the others. The two
    // of the newer change differ in their action, M and D, to show both words the window has for
    // them.
    serverSql(QStringLiteral(
        "insert into vhc_order_history_item (vehicle_order_modify_id, vhc_order_history_id, action, field_name, "
        "old_value, new_value) values (16991, 16991, 'M', 'MEGJEGYZES', NULL, 'Első'), "
        "(16992, 16992, 'M', 'FACTORY_ORDER_NUMBER', 'FOA-1', 'FOA-2'), (16993, 16992, 'D', 'ORBITNUMBER', "
        "'ORB-1', NULL)"));
    QStringList memos;
    choosertest::OnModal<Tncar_reserving_history_frm> reserving([&](Tncar_reserving_history_frm *w) {
        for (int row = 0; row < w->tvHistory->RowCount(); ++row)
            memos << w->tvHistory->CellText(row, w->tvHistory->ColumnByFieldName(QStringLiteral("RESERVING_MEMO"))->Index());
        w->reject();
    });
    ShowNcarReservingHistory(QStringLiteral("16908"));
    ASSERT_TRUE(reserving.answered());
    // In the order of the log rows.
    EXPECT_EQ(memos, (QStringList{QStringLiteral("Hétfőig"), QStringLiteral("Feloldva")}));

    // The deal's column has a name; the other table's column of the same name is not the deal's.
    serverSql(QStringLiteral(
        "insert into params_name (table_id, lang_id, record_id, record_guid, description) values "
        "('TABLE_FIELDS', 1, NULL, 'VEHICLE_ORDER.FACTORY_ORDER_NUMBER', 'Gyári rendelésszám'), "
        "('TABLE_FIELDS', 1, NULL, 'WORKFORM.ORBITNUMBER', 'Munkalap orbitszáma')"));
    // The names would otherwise stay in the database and change how other windows show these
    // columns.
    const auto names = qScopeGuard([] {
        serverSql(QStringLiteral("delete from params_name where table_id = 'TABLE_FIELDS' and record_guid in "
                                 "('VEHICLE_ORDER.FACTORY_ORDER_NUMBER', 'WORKFORM.ORBITNUMBER')"));
    });
    QString order, current;
    QStringList items;
    QSize opened;
    choosertest::OnModal<Tvehicle_order_history_frm> changes([&](Tvehicle_order_history_frm *w) {
        opened = w->size();
        // The user's size is kept for the next opening (the test screen is 800 by 600).
        w->resize(w->width(), 590);
        order = w->e_invnum->text();
        current = w->q_head->FieldByName(QStringLiteral("VHC_ORDER_HISTORY_ID"))->AsString();
        // Walks the items of the change the window stands on. Action and field name are read as
        // the query delivers them, already turned from M and the column name into words.
        for (w->q_item_w->First(); !w->q_item_w->Eof(); w->q_item_w->Next())
            items << w->q_item_w->FieldByName(QStringLiteral("ACTION"))->AsString() + u':' +
                         w->q_item_w->FieldByName(QStringLiteral("FIELDNAME"))->AsString();
        w->reject();
    });
    ShowVehicleOrderHistory(QStringLiteral("16908"), QStringLiteral("NCL-16908"));
    ASSERT_TRUE(changes.answered());
    EXPECT_EQ(order, QStringLiteral("NCL-16908"));
    EXPECT_EQ(current, QStringLiteral("16992"));
    // Two items, although the deal has three: the older change's memo is not among them.
    ASSERT_EQ(items.size(), 2);
    // A column without a translated name of its own table shows as it is.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Módosít:Gyári rendelésszám"),
                                  QStringLiteral("Törlés:ORBITNUMBER")}));
    // If the window opened 590 high by itself, finding it 590 high the second time would prove
    // nothing.
    EXPECT_NE(opened.height(), 590);
    QSize reopened;
    // A new window, not the old one shown again, so the height can only come from what was stored
    // when the first closed.
    choosertest::OnModal<Tvehicle_order_history_frm> again([&](Tvehicle_order_history_frm *w) {
        reopened = w->size();
        w->reject();
    });
    ShowVehicleOrderHistory(QStringLiteral("16908"), QStringLiteral("NCL-16908"));
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(reopened.height(), 590);
}

// Each case opens a new card, sets the criteria, searches and compares the order numbers listed.
// Only the criteria named in the case are touched; the rest stay as the card sets them.
TEST_F(NcarCard, TheSearchFiltersByNumberPartStateAndBrand)
{
    struct Case
    {
        const char *name, *order;
        bool byPart;
        // Pointers to members name the boxes before any card exists; they are applied to the
        // window of each case further down.
        QList<QCheckBox *TfrmNcar::*> states;
        bool otherBrand;
        QStringList found;
    };
    // The four NCS deals are in states 3, 4, 5 and 99. With no box ticked 16909 is left out, and
    // with only the deleted box ticked it is the only one. 1690 lies in the middle of their
    // numbers and finds nothing, while 6906 finds 16906 once the part box is on.
    const Case cases[] = {
        {"prefix, every live state", "NCS-", false, {}, false, {"NCS-16905", "NCS-16906", "NCS-16907"}},
        {"a number's middle needs the part box", "1690", false, {}, false, {}},
        {"by part", "6906", true, {}, false, {"NCS-16906"}},
        {"contracted only", "NCS-", false, {&TfrmNcar::chk_cus_vegszerz}, false, {"NCS-16905"}},
        {"invoiced or handed over", "NCS-", false, {&TfrmNcar::szchk_cus_szamlazott, &TfrmNcar::chk_cus_atadott}, false,
         {"NCS-16906", "NCS-16907"}},
        {"deleted ones only when asked", "NCS-", false, {&TfrmNcar::chk_cus_deleted}, false, {"NCS-16909"}},
        {"another brand", "NCS-", false, {}, true, {}},
    };
    for (const Case &c : cases) {
        QStringList found;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QString::fromLatin1(c.order));
            w->chkOwnOrderNumber_SearchBySubString->setChecked(c.byPart);
            for (QCheckBox *TfrmNcar::*box : c.states)
                (w->*box)->setChecked(true);
            if (c.otherBrand)
                w->dblcboxBrand_Search->setCurrentIndex(w->dblcboxBrand_Search->findText(QStringLiteral("KIA")));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            const int column = w->tvSearch->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
            // Rows are compared in the order shown, so the lists above also state the sorting and
            // not just which deals were found.
            for (int row = 0; row < w->tvSearch->RowCount(); ++row)
                found << w->tvSearch->CellText(row, column);
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.name;
        QStringList expected;
        for (const QString &order : c.found)
            expected << order;
        EXPECT_EQ(found, expected) << c.name;
    }
}

// The wait window must go away on three ways out: rows found, nothing found, and the columns built
// anew. Each block has a watch of its own, so the windows seen in one are not counted in the next.
TEST_F(NcarCard, TheSearchAndTheColumnRebuildRunUnderTheWaitWindowThatGoesEveryWay)
{
    QStringList foundShown, emptyShown, rebuildShown;
    bool foundLeft = true, emptyLeft = true, rebuildLeft = true;
    int rows = 0, chosen = 0, position = -1;
    QStringList told;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        {
            vhcsalestest::TWaitWindowWatch watch;
            search(w);
            foundShown = watch.shown;
            // Asked right after the click returns, when the search is over; a wait window still
            // there would stay over the card.
            foundLeft = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
            rows = w->tvSearch->RowCount();
        }
        {
            vhcsalestest::TWaitWindowWatch watch;
            const qsizetype before = dialogs.messages().size();
            // A number no deal has. The search then ends on its message instead of filling the
            // grid, a way out that could skip closing the wait window.
            w->eOwnOrderNumber_Search->setText(QStringLiteral("NCT-NINCS-ILYEN"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            told = dialogs.messages().mid(before);
            emptyShown = watch.shown;
            emptyLeft = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        }
        {
            vhcsalestest::TWaitWindowWatch watch;
            // The count of the chosen fields is taken first, as the rebuild reports its progress
            // over them.
            chosen = w->lboxFields->count();
            w->RebuildSearchColumns();
            rebuildShown = watch.shown;
            position = watch.position;
            rebuildLeft = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        }
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(foundShown, QStringList{QStringLiteral("Adatok betöltése...")});
    EXPECT_FALSE(foundLeft);
    EXPECT_EQ(told, QStringList{QStringLiteral("Nem talált adatot")});
    EXPECT_EQ(emptyShown, QStringList{QStringLiteral("Adatok betöltése...")});
    EXPECT_FALSE(emptyLeft);
    // With a single field the last position would be 0, and a progress that never moved could
    // pass.
    ASSERT_GT(chosen, 1);
    EXPECT_EQ(rebuildShown, QStringList{QStringLiteral("Adatok betöltése...")});
    // Positions count from 0, so the last of 12 fields would be reported as 11. Stopping lower
    // would mean that the rebuild had left fields out of its progress.
    EXPECT_EQ(position, chosen - 1);
    EXPECT_FALSE(rebuildLeft);
}

TEST_F(NcarCard, TheFoundDealsComeSortedByTheirFirstShownColumnUnlessTheUserSortedAnother)
{
    // Recorded out of the order of their numbers.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                             "(16975, '16975', 'NCW-3', 'new', 1, 1, 0, 2), (16976, '16976', 'NCW-1', 'new', 1, 1, 0, "
                             "2), (16977, '16977', 'NCW-2', 'new', 1, 1, 0, 2)"));
    // Removed again even on a failed assertion, so the three deals do not appear in other
    // searches.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 16975 and 16977"));
    });
    // Four different starting values, so that two indexes that were never set cannot be equal to
    // each other.
    int first = -1, sorted = -2, userSorted = -3, other = -4;
    QStringList shown;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCW-"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The default sort follows the first column that is visible, whatever the user's column
        // setting puts there, so it is looked up and not assumed to be the order number.
        first = FirstVisibleColumnIndex(w->tvSearch);
        sorted = FirstSortedVisibleColumnIndex(w->tvSearch);
        const int column = w->tvSearch->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            shown << w->tvSearch->CellText(row, column);
        // The user's own sort of another column stays for the next search.
        for (int i = 0; i < w->tvSearch->ColumnCount(); ++i)
            w->tvSearch->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
        // MODEL is empty for these deals, which does not matter: what counts is that the next
        // search leaves the sort on this column and does not return to its default.
        other = w->tvSearch->ColumnByFieldName(QStringLiteral("MODEL"))->Index();
        w->tvSearch->GetColumn(other)->SetSortOrder(qiro::grid::SortOrder::Descending);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        userSorted = FirstSortedVisibleColumnIndex(w->tvSearch);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    // A negative index means that no column is visible. Two negative answers could otherwise agree
    // in the comparison after it.
    ASSERT_GE(first, 0);
    EXPECT_EQ(sorted, first);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("NCW-1"), QStringLiteral("NCW-2"), QStringLiteral("NCW-3")}));
    EXPECT_EQ(userSorted, other);
}

// The "Végszerződött" state box lists the final-contracted deals of each brand: on the demo
// every one of them carries its contract's number and date, and a contract made now draws
// the next number of its year's series, not one the demo holds already.
TEST_F(NcarCard, TheFinalContractedFilterListsOnlyDealsWithAContract)
{
    // The same deal can be listed under more than one entry of the brand box, so the numbers are
    // gathered in one list and made unique afterwards.
    QStringList listed;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->chk_cus_vegszerz->setChecked(true);
        for (int brand = 0; brand < w->dblcboxBrand_Search->count(); ++brand) {
            w->dblcboxBrand_Search->setCurrentIndex(brand);
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            const int column = w->tvSearch->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
            for (int row = 0; row < w->tvSearch->RowCount(); ++row)
                listed << w->tvSearch->CellText(row, column);
        }
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    listed.removeDuplicates();
    // The demo's own deals, not this suite's (NC…).
    QStringList demo;
    for (const QString &order : listed)
        if (!order.startsWith(QLatin1String("NC")))
            demo << order;
    // Three deals known to be in the demo. If the filter found nothing, the loop after this would
    // have nothing to check and would pass.
    for (const char *contracted : {"UJ-2025-0204", "UJ-2025-0271", "UJ-2026-102"})
        EXPECT_TRUE(demo.contains(QLatin1String(contracted))) << demo.join(u',').toStdString();
    // Counts the row with the number, the state 3 and both contract fields filled. Anything but
    // exactly 1 means the deal was listed without a contract or in another state.
    QStringList withoutContract;
    for (const QString &order : demo)
        if (serverValue(QStringLiteral("select count(*) from vehicle_order where own_order_number = '%1' and "
                                       "customer_status = 3 and contract_number is not null and contract_date is not "
                                       "null")
                            .arg(order)) != QStringLiteral("1"))
            withoutContract << order;
    EXPECT_TRUE(withoutContract.isEmpty()) << withoutContract.join(u',').toStdString();
    // The next contract of this year follows the highest serial of the year's series.
    const QString stem = QStringLiteral("SZ") + serverValue(QStringLiteral("select to_char(sysdate, 'YYYY') from dual")) +
                         u'/';
    // For a number such as SZ2025/12 the part after the stem is 12. A part that is not a number
    // converts to 0 and cannot raise the maximum, and with no contract this year the series starts
    // at 1.
    qint64 highest = 0;
    for (const QString &n : serverValue(QStringLiteral("select group_concat(contract_number, ',') from vehicle_order "
                                                       "where contract_number like '%1%'")
                                            .arg(stem))
                                .split(u',', Qt::SkipEmptyParts))
        highest = std::max(highest, n.mid(stem.size()).toLongLong());
    // Another test may have given this deal its buyer already or may not have run. Setting the
    // state and the buyer here makes the contract possible either way.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 0, customer_id = 16951 where "
                             "vehicle_order_id = 16904"));
    // Takes back the drawn number along with the state, or the highest serial would go on growing
    // and the deal would count as contracted for other tests.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update vehicle_order set customer_status = 0, customer_id = NULL, contract_number = "
                                 "NULL, contract_date = NULL where vehicle_order_id = 16904"));
    });
    QString number;
    // An empty time with a valid date makes Qt take midnight, so the contract gets today's date
    // without an hour.
    ASSERT_TRUE(MakeNcarContract(QStringLiteral("16904"), number, QDateTime(qiro::ClockNow().date(), QTime())));
    EXPECT_EQ(number, stem + QString::number(highest + 1));
    // The number must be on one deal only; 0 would mean that it was handed out but not stored.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where contract_number = '%1'").arg(number)),
              QStringLiteral("1"));
}

// From a card with unsaved edits, going to the vehicle asks the same question as leaving does.
// Cancel stays, No goes on without saving; what happens to the shown edits and to the stored row
// is checked for both.
TEST_F(NcarCard, TheVehicleCardOpensOnTheDealsVehicleOnlyWhenTheUserLetsTheEditsGoOrSavesThem)
{
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values "
                             "(16891, 'NCT-CAR-16891', 'WF0NXXGCHNPT16891', 'NCT-891', 1)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) values "
                             "(16891, '16891', 'NCV-16891', 'new', 1, 1, 0, 2, 'NCT-CAR-16891')"));
    // Both rows are this test's own and go with it, the deal before the vehicle it points to.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16891"));
        serverSql(QStringLiteral("delete from car where car_guid = 'NCT-CAR-16891'"));
    });
    int shownCar = -1;
    bool registerOpened = false, okAfterCancel = false, okAfterClose = true;
    QString memoAfterCancel, memoAfterClose;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // Gives the card something unsaved. Without it there would be no question, and the queued
        // answers would be left over for a later one.
        w->aMemo->setPlainText(QStringLiteral("Jármű karton előtt"));
        // Cancel: nothing opens and the edits stay.
        dialogs.answerNext(mrCancel);
        QTest::mouseClick(w->btnVehicleData, Qt::LeftButton);
        // Read between the two clicks: after Cancel the memo and the enabled save button must be
        // as before.
        memoAfterCancel = w->aMemo->toPlainText();
        okAfterCancel = w->btn_ok2->isEnabled();
        // No: the register opens on the deal's vehicle; closed with the vehicle unchanged,
        // the card keeps what is shown, still unsaved.
        choosertest::OnModal<TfrmVHC> vehicles([&](TfrmVHC *v) {
            // Reads the row the register stands on. Had it opened without a vehicle or on another,
            // the id would not be 16891.
            shownCar = v->SearchValue(QStringLiteral("CAR_ID")).toInt();
            v->close();
        });
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnVehicleData, Qt::LeftButton);
        registerOpened = vehicles.answered();
        memoAfterClose = w->aMemo->toPlainText();
        // The edits were not saved, only set aside while the register was open, so they must still
        // be marked and savable.
        okAfterClose = w->btn_ok2->isEnabled();
        // Closing the card: its question answered No, nothing is written.
        dialogs.answerNext(mrNo);
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NCV-16891"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(memoAfterCancel, QStringLiteral("Jármű karton előtt"));
    EXPECT_TRUE(okAfterCancel);
    EXPECT_TRUE(registerOpened);
    EXPECT_EQ(shownCar, 16891);
    EXPECT_EQ(memoAfterClose, QStringLiteral("Jármű karton előtt"));
    EXPECT_TRUE(okAfterClose);
    // The whole way through the two windows has written nothing: the memo is still NULL, which the
    // query turns into a dash.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where vehicle_order_id = 16891")),
              QStringLiteral("-"));
}

// After a save the list is searched again when the user comes back, and must stand on the deal he
// was in, not on the first row. The second part searches for something that does not exist.
TEST_F(NcarCard, ASearchAgainStandsOnTheOpenDealAndAnEmptyOneSaysSo)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                             "(16893, '16893', 'NSQ-16893', 'new', 1, 1, 0, 2), "
                             "(16894, '16894', 'NSQ-16894', 'new', 1, 1, 0, 2)"));
    // The locks go too, in case the test ends while a deal is still open.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (16893, 16894)"));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'VEHICLE_ORDER' and record_id in "
                                 "('16893', '16894')"));
    });
    int rows = -1, focusedAfterReturn = -1, openedRow = -1;
    QString dealAfterReturn, emptyMessages;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NSQ-168"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = w->qrySearch->RecordCount();
        // The deal that is not first in the list, opened, edited and saved: the list is
        // searched again on the way back.
        w->qrySearch->Last();
        // RecNo counts from 1 and the grid's rows from 0: the second of two records is 2 - 1 = 1.
        // The row is then focused in the grid by hand, so that the button opens that deal.
        openedRow = w->qrySearch->RecNo() - 1;
        w->tvSearch->SetFocusedRowIndex(openedRow);
        const QString opened = w->SelectedBasicDataId();
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        w->aMemo->setPlainText(QStringLiteral("Újrakeresés előtt"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // Going back after a save starts the new search; the list that the lines after this read
        // is already the new one.
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        // If the list stands on another deal, its id is kept with a question mark, so the failure
        // shows where it went.
        dealAfterReturn = w->SelectedBasicDataId() == opened ? opened : w->SelectedBasicDataId() + u'?';
        focusedAfterReturn = w->tvSearch->FocusedRowIndex();
        // Nothing found.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NSQ-NINCS"));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        emptyMessages = dialogs.messages().mid(before).join(u'|');
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(openedRow, 1);
    EXPECT_EQ(dealAfterReturn, QStringLiteral("16894"));
    // The position is checked besides the id: the query could be on the right record while the
    // grid marks another row.
    EXPECT_EQ(focusedAfterReturn, 1);
    EXPECT_EQ(emptyMessages, QStringLiteral("Nem talált adatot"));
    EXPECT_EQ(serverValue(QStringLiteral("select megjegyzes from vehicle_order where vehicle_order_id = 16894")),
              QStringLiteral("Újrakeresés előtt"));
}

// The deal and its vehicle are two records written in two ways. An orbit number used elsewhere
// stops the whole save; a new plate goes to the vehicle and leaves the deal's own columns alone.
TEST_F(NcarCard, TheVehiclesOwnDataGoThroughTheVehicleUpdateAndATakenOrbitNumberIsRefused)
{
    QString orbitRefusal;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCA-16910"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // The orbit number of another deal is refused with both named; nothing is written.
        w->e_orbitno->setText(QStringLiteral("ORB-16911"));
        qsizetype before = dialogs.messages().size();
        // The Yes answers the confirmation, which comes before the check of the orbit number. The
        // refusal itself needs no queued answer.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        orbitRefusal = dialogs.messages().mid(before).join(u'|');
        w->e_orbitno->clear();
        // The plate is a column of the vehicle. Its update does not overwrite the row but marks
        // the old one deleted with Y and adds another with the new plate, so both plates are found
        // afterwards under the same car_guid.
        w->ebLicPlateNumber->setText(QStringLiteral("NCT-911"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    // The confirmation and the refusal of the first try and the confirmation of the second make
    // three. A fourth would mean that the good save complained too; the server's own errors are
    // printed along.
    EXPECT_EQ(dialogs.messages().size(), 3) << dialogs.messages().join(u'|').toStdString()
                                            << programErrors.join(u'|').toStdString();
    EXPECT_EQ(orbitRefusal, QStringLiteral("Valóban véglegesíti a változásokat?|A \"ORB-16911\" orbitszámot más "
                                           "karton(ok)ra (\"NCB-16911\") is berögzítették már!"));
    // The vehicle took a new version with the plate; the deal kept no orbit number.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(deleted, '-') || ':' || lic_plate_num, ' ') from "
                                         "(select * from car where car_guid = 'NCT-CAR-16910' order by nvl(deleted, '-'))")),
              QStringLiteral("-:NCT-911 Y:NCT-910"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(orbitnumber, '-') from vehicle_order where vehicle_order_id = "
                                         "16910")),
              QStringLiteral("-"));
}

// A deal stored without a rate must open with a usable one, and a stored rate must not be
// replaced. Which of the two radio buttons is on depends on the same difference.
TEST_F(NcarCard, TheSellRateOfTheHomeCurrencyDefaultsToOneAndAFixedRateIsShownAsStored)
{
    struct Case
    {
        const char *order;
        double rate;
        bool daily;
        int km;
    };
    // For 16912, in currency 1 with no rate, the card shows 1 and the daily rate. For 16913, in
    // currency 2, the stored 395.5 appears as a fixed rate.
    const Case cases[] = {{"NCR-16912", 1, true, 12}, {"NCR-16913", 395.5, false, 0}};
    for (const Case &c : cases) {
        double rate = -1;
        bool daily = false, fixed = false;
        int km = -1;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            rate = w->cueSellCurrencyRate->Value();
            daily = w->rbtnSellCurrencyRateDaily->isChecked();
            // Both buttons are read, as neither or both being checked would be missed by reading
            // just one.
            fixed = w->rbtnSellCurrencyRateFix->isChecked();
            km = int(w->aKM_WHEN_SELLING->Value());
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(c.order), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.order;
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.order;
        EXPECT_EQ(daily, c.daily) << c.order;
        EXPECT_EQ(fixed, !c.daily) << c.order;
        EXPECT_EQ(km, c.km) << c.order;
    }
}

// Closing the window goes through the same question as saving. Cancel must stop the close itself,
// so the handler calls it twice and looks at the window after each.
TEST_F(NcarCard, ClosingWithUnsavedEditsAsksAndCancelKeepsTheCardOpen)
{
    bool openAfterCancel = false, openAfterNo = true;
    QString asked;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCR-16912"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        w->aMemo->setPlainText(QStringLiteral("Nem mentett megjegyzés"));
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrCancel);
        // With Cancel the close is turned down and the call returns with the card still open; the
        // deal and its lock are kept.
        w->close();
        openAfterCancel = w->isVisible();
        asked = dialogs.messages().mid(before).join(u'|');
        dialogs.answerNext(mrNo);
        w->close();
        openAfterNo = w->isVisible();
    });
    // The result says whether something was saved, so a card left with No answers false although
    // it had been edited.
    EXPECT_FALSE(OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new")));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(asked, QStringLiteral("Valóban véglegesíti a változásokat?"));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_FALSE(openAfterNo);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where vehicle_order_id = 16912")),
              QStringLiteral("-"));
    // Asks for the id under any table name, so a lock left behind under another one would be seen
    // as well.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where record_id = '16912'")), QStringLiteral("0"));
}

// The check of the salesman runs only where the parameter switches it on. The user of this test is
// in no sales group, and the save has to stop with a message naming him.
TEST_F(NcarCard, ASalesmanOutsideTheNewVehicleSalesGroupsIsRefusedWhereTheSettingAsks)
{
    serverSql(QStringLiteral("insert into users (user_id, username, password_hash, displayname, enabled) values "
                             "(16962, 'raktarr', 'x', 'Raktáros Rita', 1)"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16972, 100, 'ncar_validate_salesman_on_sales', 'F', 'y')"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 16972")); });
    // The parameter takes effect with a new login, after which the rights and the brand have to be
    // set again.
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    QString refusal;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCR-16913"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // The salesman as the chooser leaves it.
        w->ceSALESMAN_USR->setText(QStringLiteral("Raktáros Rita"));
        // The key is set along with the name, as the check and the save go by the key while the
        // message shows the name.
        w->ceSALESMAN_USR->SetCustomValue(16962);
        // The chooser is not run here, so the change is marked by hand. A field that is not marked
        // is not written, whatever it shows.
        w->MarkFieldChanged(42);
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        refusal = dialogs.messages().mid(before).join(u'|');
        // The refused change is still marked, so closing asks about it; No lets it go and leaves
        // the row without a salesman.
        dialogs.answerNext(mrNo);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Valóban véglegesíti a változásokat?|A beállított értékesítő "
                                                  "ügyintéző (\"Raktáros Rita\") nincs benne")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Kérem válasszon más értékesítőt"))) << refusal.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(salesman_usr_id), '-') from vehicle_order where "
                                         "vehicle_order_id = 16913")),
              QStringLiteral("-"));
}

// The parameter removes a step from the life of a deal. Its state boxes must disappear and, should
// one still be ticked, have no effect on the search.
TEST_F(NcarCard, WithoutThePreContractStepItsStateBoxesAreGoneAndIgnored)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16973, 100, 'no_cus_status_pro_contract', 'F', 'y')"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 16973")); });
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    bool shown = true;
    QList<int> states;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        shown = w->chk_cus_eloszerz->isVisible() || w->chk_cus_szerz->isVisible();
        // Ticks a box that the user can no longer reach, as a saved search made before the setting
        // could do. Only the handed-over box ticked after it may count, which gives the single
        // state 5.
        w->chk_cus_szerz->setChecked(true);
        w->chk_cus_atadott->setChecked(true);
        states = w->SearchedDealStates();
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_FALSE(shown);
    EXPECT_EQ(states, QList<int>{5});
}

// Viewing is allowed and the card opens as usual, and the fields even take text. The missing right
// is noticed when saving, before the question is asked.
TEST_F(NcarCard, AUserWhoMayOnlyViewDealsSavesNothing)
{
    // The superuser right has to go first, or the short list of rights set after it would not be
    // the limit. The list is made of names each followed by a comma.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_FACTORY_DATA_EDIT,"));
    QString said;
    bool openedCard = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCR-16913"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        openedCard = w->PageControlMain->currentWidget() == w->PageCarSale;
        w->aMemo->setPlainText(QStringLiteral("Csak megnézte"));
        // No answer is queued for this click. A question would mean that the right was checked too
        // late.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        // The text typed is unsaved, so the close has its question, which is answered No.
        dialogs.answerNext(mrNo);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_TRUE(openedCard);
    // The no-right message, and no confirmation asked.
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(said.contains(QStringLiteral("Valóban véglegesíti"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where vehicle_order_id = 16913")),
              QStringLiteral("-"));
}

// Saves one set of criteria and opens the card again under changing defaults. A set is taken only
// when it is the user's single one, filters are filled in only from the menu, and a set for all
// users stands in when the user has none.
TEST_F(NcarCard, SavedCriteriaComeBackAsTheUsersOnlyDefaultSetAndTheFiltersOnlyFromTheMenu)
{
    // Clears both windows' sets, as the last part moves one from 158 to 106. A default set left
    // behind would fill the search boxes of other tests.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id in (158, 106)"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id in (158, 106)"));
    });
    // Saved from the card as this user's default for new vehicles.
    choosertest::OnModal<TfrmNcar> saving([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCS-169"));
        w->chkOwnOrderNumber_SearchBySubString->setChecked(true);
        w->chk_cus_atadott->setChecked(true);
        // A view option among the filters. It is what separates the two ways of opening below: the
        // filters come back only from the menu, this one from both.
        w->cbGridColorsEnabled->setChecked(false);
        // The save dialog opens inside the card, so its handler is set here, just before the
        // button that brings it up.
        choosertest::OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Átadott ügyleteim"));
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("new"));
    ASSERT_TRUE(saving.answered());
    // One field of the set is read from the table to show that it was stored and is not merely
    // remembered by the running program.
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 158 and "
                                         "ssc_field_id = 90")),
              QStringLiteral("NCS-169"));
    // The starting values are those of a card without a saved set, except that they are
    // overwritten as soon as the card opens.
    struct Shown
    {
        QString order;
        bool byPart = false, handedOver = false, colours = true;
    };
    const auto open = [&](bool fromMenu) {
        Shown shown;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            shown = {w->eOwnOrderNumber_Search->text(), w->chkOwnOrderNumber_SearchBySubString->isChecked(),
                     w->chk_cus_atadott->isChecked(), w->cbGridColorsEnabled->isChecked()};
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, fromMenu, QStringLiteral("new"));
        // The lambda returns a value, and a Google Test ASSERT contains a bare return, so only an
        // EXPECT can stand here.
        EXPECT_TRUE(card.answered());
        return shown;
    };
    // From the menu: filters and view options.
    const Shown menu = open(true);
    EXPECT_EQ(menu.order, QStringLiteral("NCS-169"));
    EXPECT_TRUE(menu.byPart);
    EXPECT_TRUE(menu.handedOver);
    EXPECT_FALSE(menu.colours);
    // From another window: the view options only.
    const Shown other = open(false);
    EXPECT_TRUE(other.order.isEmpty());
    EXPECT_FALSE(other.handedOver);
    EXPECT_FALSE(other.colours);
    // A second default set of the user: neither is taken.
    const QString setId =
        serverValue(QStringLiteral("select min(ssc_id) from saved_search_crit where ssc_form_id = 158"));
    // Copies the rows of the first set under another id, so both sets hold the same criteria. If
    // one were taken after all, NCS-169 would appear.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                             "ssc_field_value, user_id) select '{NCT-SECOND}', 158, ssc_sorszam, ssc_field_id, "
                             "ssc_field_value, user_id from saved_search_crit where ssc_id = '%1'")
                  .arg(setId));
    // Now the same user has two defaults for this window. There is nothing to choose between them
    // by, so the card opens with neither.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) select 158, ssc_user, "
                             "'{NCT-SECOND}' from default_ssc_user where ssc_guid = '%1'")
                  .arg(setId));
    const Shown two = open(true);
    EXPECT_TRUE(two.order.isEmpty());
    EXPECT_TRUE(two.colours);
    // No set of the user for the window: the all-users default of window 106 serves.
    serverSql(QStringLiteral("update saved_search_crit set ssc_form_id = 106 where ssc_id = '{NCT-SECOND}'"));
    // The second set was moved to 106 beforehand, so deleting what belongs to 158 leaves it as the
    // only set there is.
    serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 158"));
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 158"));
    // The user -1 stands for everybody. Filters come from this set because the user has none of
    // his own for 158.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (106, -1, "
                             "'{NCT-SECOND}')"));
    const Shown fallback = open(true);
    EXPECT_EQ(fallback.order, QStringLiteral("NCS-169"));
}

// Choosing a buyer fills in other fields of the deal. A buyer from the fleet manager group ticks
// the fleet sale and leaves the end user open; any other buyer becomes end user and driver
// himself.
TEST_F(NcarCard, AFleetManagerBuyerMakesAFleetCompanySaleThatCannotBeUntickedAnotherBuyerIsItsOwnEndUser)
{
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code) values (16770, "
                             "'FLK', 'Flottakezelő', 180)"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg) values (16771, 'Kapos Flottakezelő "
                             "Zrt.', 'T')"));
    // This link is what puts the company into the fleet manager group; the buyer used for the
    // second deal has no such link.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (16772, 16771, "
                             "16770)"));
    // A deal for each buyer, so the second choice does not start from fields that the first has
    // filled in.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (16773, "
                             "'16773', 'NCQ-16773', 'new', 1, 1, 0, 2), (16774, '16774', 'NCQ-16774', 'new', 1, 1, 0, "
                             "2)"));
    struct Seen
    {
        bool fleetSale = false, stillTicked = false;
        QString refusal, endUser, driver;
    };
    // Opens the named deal, chooses the buyer by the start of his name and copies out what the
    // card filled in. The attempt to untick is made on request only, as it brings up a message.
    const auto choose = [&](const char *order, const char *typed, bool untick) {
        Seen seen;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QString::fromLatin1(order));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            // Without the deal on the card there is no buyer to choose.
            if (w->PageControlMain->currentWidget() != w->PageCarSale) {
                // Records the failure without leaving the function, so the card can still be
                // closed. Returning with it open would leave the modal call below waiting.
                ADD_FAILURE() << order << " not opened";
                w->close();
                return;
            }
            w->ceCustomer->setFocus();
            // The name goes in at once, as pasted: typed, its first letters would open the
            // chooser on their own; the button then chooses by the whole name.
            w->ceCustomer->insert(QString::fromUtf8(typed));
            w->ceCustomer->ClickButton();
            seen.fleetSale = w->chk_fleet_company_sales->isChecked();
            seen.endUser = w->cmbe_end_user_customer->text();
            seen.driver = w->cmbe_driver_customer->text();
            if (untick) {
                const qsizetype before = dialogs.messages().size();
                // A click, not a direct change of the state: only the click goes the user's way
                // and reaches the code that refuses and ticks the box again.
                w->chk_fleet_company_sales->click();
                seen.refusal = dialogs.messages().mid(before).join(u'|');
                seen.stillTicked = w->chk_fleet_company_sales->isChecked();
            }
            // Drops the marks the chosen buyer left. The close then has no question to ask, for
            // which no answer is queued, and the deal stays as it was.
            w->ResetFieldChanges();
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        EXPECT_TRUE(card.answered()) << order;
        return seen;
    };
    const Seen manager = choose("NCQ-16773", "Kapos", true);
    EXPECT_TRUE(manager.fleetSale);
    EXPECT_TRUE(manager.stillTicked);
    EXPECT_EQ(manager.refusal, QStringLiteral("Figyelem, a partner \"Flottakezelő\" partner csoportba tartozik, ezért "
                                              "a \"Flottakezelőnek értékesített\" tulajdonság nem módosítható!"));
    // A fleet manager is not the one who will use the vehicle, so the card must not put him in as
    // end user.
    EXPECT_TRUE(manager.endUser.isEmpty());
    const Seen person = choose("NCQ-16774", "Domb", false);
    EXPECT_FALSE(person.fleetSale);
    EXPECT_TRUE(person.endUser.contains(QStringLiteral("Dombóvári Próbavásárló"))) << person.endUser.toStdString();
    EXPECT_EQ(person.driver, person.endUser);
}

} // namespace

// Listens to the requests themselves. A wrong language would not fail anywhere; it would only
// bring names in another language, so the number sent is compared.
TEST_F(NcarCard, TheCardsRequestsNameTheUsersLanguageByItsNumberPlusOne)
{
    // The second language of the source is active: its id is 2 in every request of the
    // card, its search and its overdue list (a language id past the user's names another).
    TestLanguageSource language;
    language.SetActiveLanguage(1);
    // Called for its effect and not its result, before the card opens; the second call further
    // down then gives what was sent in between.
    s_server->requests(true);
    choosertest::OnModal<TfrmNcar> card([](TfrmNcar *c) { c->close(); });
    ShowNcarDealCard(nullptr, QStringLiteral("NCT-16901"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    // The third method below belongs to the overdue list. This call sends it for certain, whether
    // or not the card does so itself.
    CountOverdueHandOvers(0);
    const QList<qiro::test::ReferenceServer::Request> sent = s_server->requests(true);
    const struct
    {
        const char *method;
        // The search sends its named values as the second parameter, the other two as the first,
        // and the key has two spellings. Both therefore belong to the case.
        int document; // the parameter that holds the named values
        const char *key;
    } cases[] = {
        {"NewVehicleInterface.get_vehicle_order_search_list", 1, "lang_id"},
        {"NewVehicleInterface.get_vehicle_order_gui_datas", 0, "plang_id"},
        {"NewVehicleInterface.get_vehicle_expected_release_alert_list", 0, "plang_id"},
    };
    for (const auto &c : cases) {
        const QList<QJsonArray> calls = qiro::test::paramsOf(sent, QLatin1String(c.method));
        // Stops here if the method was never called, as taking the last element of an empty list
        // is not allowed.
        ASSERT_FALSE(calls.isEmpty()) << c.method;
        // The latest call is looked at. A missing key converts to 0 and fails like a wrong number,
        // and the active language's index 1 has to arrive as 1 + 1 = 2.
        EXPECT_EQ(calls.last().at(c.document).toObject().value(QLatin1String(c.key)).toInt(), 2) << c.method;
    }
}
