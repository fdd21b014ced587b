// The search by order number: the statement built from the filters (a table of
// criteria and what they add), every part and filter run against the reference
// server, and the window: a unique order number taken without a window, two matches
// chosen in it, a typed apostrophe searched as a character, a factory order number
// finding new vehicles only.

#include "../masterdata/registertestsupport.h"

#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "vehicles/intake/ncarcolor.h"
#include "vehicles/intake/ordernosearch.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "masterdata/sites/brands.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/vehiclesmodule.h"
#include "shell/moduleopeners.h"
#include "controls/zcomboedit.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace registertest;
using qiro::test::typeText;

namespace {

// One row of the filter table. AddsItsCondition applies set to fresh criteria, builds the
// statement from them, looks for contains in its text and, unless param is null, for that name and
// value among the bound parameters. A row thus describes what one filter adds, while everything it
// leaves alone keeps the criteria's defaults.
struct OnsCase
{
    // Becomes the last part of the test's name through the naming lambda at the end of the table,
    // so it has to be unique and made of letters, digits and underscores; googletest rejects other
    // names.
    const char *name;
    std::function<void(TOrderNoSearchCriteria &)> set;
    const char *contains;
    const char *param; // a named parameter and its value as "name=value", or nullptr
};

// Derives from the plain googletest fixture because these rows compare statement text only: no
// login and no server are needed.
class OrderNoStatementTest : public ::testing::TestWithParam<OnsCase>
{
};

TEST_P(OrderNoStatementTest, AddsItsCondition)
{
    // Starts from the defaults, so a row has to switch off the kinds of vehicle it does not want
    // and may rely on deleted orders being left out.
    TOrderNoSearchCriteria c;
    GetParam().set(c);
    const TOrderNoSearchStatement s = BuildOrderNoSearch(c);
    EXPECT_TRUE(s.sql.contains(QString::fromUtf8(GetParam().contains))) << s.sql.toStdString();
    if (GetParam().param) {
        // "orderno=%123%" becomes the name "orderno" and the value "%123%". Only the first two
        // pieces are compared, so an expected value must not contain an equals sign itself.
        const QStringList p = QString::fromUtf8(GetParam().param).split(u'=');
        bool found = false;
        // Values are compared as text, which lets a numeric parameter such as restrictionBrandId 2
        // match the "2" of its row. The order of the parameters does not matter.
        for (const auto &[name, value] : s.params)
            found = found || (name == p.at(0) && value.toString() == p.at(1));
        EXPECT_TRUE(found) << GetParam().param;
    }
    // Typed texts never stand in the statement.
    for (const QString &typed : {c.ownOrderNo, c.vin, c.plate, c.brand, c.colour})
        if (!typed.isEmpty()) {
            // Empty texts are skipped above because every string contains the empty one. The
            // comparison is case-sensitive, so a row's typed text must not happen to equal a piece
            // of the fixed SQL.
            EXPECT_FALSE(s.sql.contains(typed)) << typed.toStdString();
        }
}

// Each row checks for a fragment, not the whole statement, so rewording SQL breaks just the rows
// whose fragment changed. Fragments are matched to the letter, including spaces and letter case.
INSTANTIATE_TEST_SUITE_P(
    Filters, OrderNoStatementTest,
    ::testing::Values(
        OnsCase{"order_number_substring", [](auto &c) { c.ownOrderNo = QStringLiteral("123"); },
                "o.own_order_number like :orderno", "orderno=%123%"},
        OnsCase{"order_number_prefix",
                [](auto &c) {
                    c.ownOrderNo = QStringLiteral("123");
                    // Matching anywhere in the number is the default, as the row before shows:
                    // "123" is bound as "%123%" there and as "123%" here, with the same condition
                    // in the SQL.
                    c.substrOrderNo = false;
                },
                "o.own_order_number like :orderno", "orderno=123%"},
        OnsCase{"plate_with_apostrophe", [](auto &c) { c.plate = QStringLiteral("O'B"); }, "c.lic_plate_num like :plate",
                "plate=O'B%"},
        OnsCase{"free_new_vehicles",
                [](auto &c) {
                    // The used kind is switched off so that the condition belongs to new vehicles:
                    // free alone asks for status 0 there.
                    c.used = false;
                    c.free = true;
                },
                "nvl(o.customer_status, 0) = 0", nullptr},
        OnsCase{"free_and_reserved_new_vehicles",
                [](auto &c) {
                    c.used = false;
                    // With both flags on, one "in (0, 1)" replaces the single comparison. For a
                    // new vehicle status 1 therefore goes with reserved.
                    c.free = c.reserved = true;
                },
                "nvl(o.customer_status, 0) in (0, 1)", nullptr},
        OnsCase{"free_used_vehicles",
                [](auto &c) {
                    // The same free flag asks for status 1 once the new kind is off. The status
                    // numbers mean different things for new and used orders, so a condition must
                    // not be carried over from one part to the other.
                    c.newOnes = false;
                    c.free = true;
                },
                "nvl(o.customer_status, 0) = 1", nullptr},
        OnsCase{"closed_left_out", [](auto &c) { c.excludeClosed = true; }, "nvl(o.customer_status, 0) <> 6", nullptr},
        OnsCase{"deleted_left_out", [](auto &) {}, "nvl(o.customer_status, 0) <> 99", nullptr},
        OnsCase{"brand_restricted_to_a_make", [](auto &c) { c.restrictionBrandId = 2; },
                "is_brand_brand(o.brand_id, :rbrand) is not null", "rbrand=2"},
        OnsCase{"colour_of_a_new_order", [](auto &c) { c.colour = QStringLiteral("Fehér"); },
                "op.options_name = :colour", "colour=Fehér"},
        OnsCase{"factory_number_only_new",
                [](auto &c) {
                    c.factoryOrderNo = QStringLiteral("FOA");
                    // Rental cars are switched on so that their part of the statement is there to
                    // carry the condition. The typed "FOA" is bound as "%FOA%", a match anywhere
                    // in the factory number.
                    c.fixedAssets = true;
                },
                "f.own_order_number is null", "factory=%FOA%"},
        OnsCase{"both_transfers", [](auto &c) { c.received = c.handedOver = true; },
                "o.transfered_to_other_dealer in (1, 2)", nullptr},
        OnsCase{"make_equals", [](auto &c) { c.brand = QStringLiteral("ford"); },
                "upper(get_car_brand_desc(c.brand_id)) = upper(:brand)", "brand=ford"}),
    [](const ::testing::TestParamInfo<OnsCase> &info) { return std::string(info.param.name); });

// With the three kinds off there is no part to select from, and the empty text is the sign of
// that. Code that runs the statement has to expect it.
TEST(OrderNoStatement, NoKindOfVehicleBuildsNothing)
{
    TOrderNoSearchCriteria c;
    c.used = c.newOnes = c.fixedAssets = false;
    EXPECT_TRUE(BuildOrderNoSearch(c).sql.isEmpty());
}

// Runs the search against the reference server and through its real window. Tests arm an OnModal
// handler first and then make the blocking call, since the handler is what closes the window.
class OrderNoSearchTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        // The base fixture's set-up comes first; the login builds on it, and the tests then run as
        // a logged-in user.
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Holds the arguments VhcOrderNoSearch takes by reference. They work both ways: what they
    // contain before the call is the starting filter, and after a choice they hold the values of
    // the chosen row.
    struct Result
    {
        bool chosen = false;
        QString order, vin, plate, motor, carId, factory;
        // The asterisk is the value passed in. A choice replaces it with the letter of the row's
        // kind, U for a new and H for a used vehicle; after a cancel it is still the asterisk.
        QChar kind = u'*';
    };
    // Shortens the long call to the arguments the tests vary. An empty order or plate means no
    // filter on it, and alwaysShow opens the window even when a single match could be taken
    // directly.
    Result search(const QString &order, const QString &plate, bool alwaysShow, bool brandRestriction = false)
    {
        Result r;
        r.order = order;
        r.plate = plate;
        // The flags are positional and mostly plain booleans, so a shifted argument would still
        // compile. A change to the parameter list has to be repeated in the two direct calls
        // further down, which start from a VIN or from nothing.
        r.chosen = VhcOrderNoSearch(r.order, r.vin, r.plate, r.motor, r.carId, r.kind, r.factory, false, false, false,
                                    false, -1, 0, 0, false, false, alwaysShow, brandRestriction, false, false, true,
                                    false, true, false, false, 0);
        return r;
    }
};

TEST_F(OrderNoSearchTest, EveryPartAndFilterRunsOnTheServer)
{
    TOrderNoSearchCriteria c;
    // Adds the rental-car part, so that the filters below are tried in the parts for new, used and
    // rental vehicles alike.
    c.fixedAssets = true;
    // Filling many filters at once puts their conditions into one statement. A misspelt column or
    // a parameter without a value then shows up as an exception from the server.
    c.ownOrderNo = c.vin = c.plate = c.motorSerial = QStringLiteral("A");
    c.brand = c.model = c.type = c.design = c.motorType = c.colour = QStringLiteral("a");
    c.ownerId = c.payerId = 5;
    c.notYetSold = c.free = c.reserved = c.excludeClosed = c.received = true;
    c.restrictionBrandId = 1;
    for (int mode : {1, 2}) {
        c.mode = mode;
        const TOrderNoSearchStatement s = BuildOrderNoSearch(c);
        // Only the absence of an exception counts. The filters are not meant to fit a real vehicle
        // together, so the number of rows says nothing here.
        EXPECT_NO_THROW(qiro::masterdata::RegisterQueryRows(s.sql, s.params)) << s.sql.toStdString();
    }
    // Without filters: a new and a used order and a rental car, their kinds and ids; an
    // order whose car is deleted and one without a number stay out. Only this test's own
    // rows (their numbers start with "ZZON-") are counted.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num) values "
                             "(98201, 'zzon-new', 'ZZN-001'), (98202, 'zzon-used', 'ZZN-002'), "
                             "(98203, 'zzon-fa', 'ZZN-003'), (98205, 'zzon-nonumber', 'ZZN-005')"));
    // A separate insert, because only this car sets the deleted column. Its order ZZON-D1 below
    // has a number and is otherwise ordinary, so the deleted car alone can keep it out.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, deleted) values "
                             "(98204, 'zzon-gone', 'ZZN-004', 'Y')"));
    // The basic_data_id values (988xx) differ from the order ids (982xx) on purpose of the check:
    // the expected rows show that the CAR_GUID column carries basic_data_id for orders, 98801 for
    // ZZON-N1.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "new_used_flag, site_id) values "
                             "(98201, 'zzon-new', 98801, 'ZZON-N1', 'new', 1), "
                             "(98202, 'zzon-used', 98802, 'ZZON-H1', 'used', 1), "
                             "(98204, 'zzon-gone', 98804, 'ZZON-D1', 'used', 1), "
                             "(98205, 'zzon-nonumber', 98805, null, 'used', 1)"));
    // A rental car has no basic_data_id, so its CAR_GUID column holds the car's own guid,
    // "zzon-fa" in the expected row.
    serverSql(QStringLiteral("insert into fa_asset (fa_asset_id, car_guid, own_order_number, site_id) values "
                             "(98203, 'zzon-fa', 'ZZON-K1', 1)"));
    TOrderNoSearchCriteria all;
    all.fixedAssets = true;
    // The inserted cars and orders name no brand, so the result must not depend on a brand
    // restriction.
    all.brandRestriction = false;
    const TOrderNoSearchStatement s = BuildOrderNoSearch(all);
    // A row is kept by its number or by its id. The id test matters for the order without a
    // number: if it slipped into the result, its RENDELESSZAM would be empty and only the id 98805
    // would give it away.
    QStringList rows;
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(s.sql, s.params))
        if (row.value(QStringLiteral("RENDELESSZAM")).toString().startsWith(QLatin1String("ZZON-")) ||
            row.value(QStringLiteral("CAR_GUID")).toString().startsWith(QLatin1String("zzon-")) ||
            row.value(QStringLiteral("CAR_GUID")).toString().startsWith(QLatin1String("9880")))
            rows << row.value(QStringLiteral("X")).toString() + u' ' + row.value(QStringLiteral("RENDELESSZAM")).toString() +
                        u' ' + row.value(QStringLiteral("CAR_GUID")).toString();
    // Sorting makes the comparison independent of the order in which the statement returns its
    // parts; the leading kind letter then puts H before K before U.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"H ZZON-H1 98802", "K ZZON-K1 zzon-fa", "U ZZON-N1 98801"}));
}

TEST_F(OrderNoSearchTest, AUniqueOrderIsTakenWithoutAWindowAndTwoMatchesAreChosenInIt)
{
    {
        // Armed although no window is expected: should one open, it is closed at once and
        // answered() reports it, instead of the test waiting in it forever.
        OnModal<TfrmCarSearch> never([](TfrmCarSearch *w) { w->reject(); });
        // Part of the number in lower case is enough. It fits one order, and with alwaysShow off
        // that order is taken directly.
        const Result r = search(QStringLiteral("uj-2024"), QString(), false);
        EXPECT_FALSE(never.answered());
        EXPECT_TRUE(r.chosen);
        // The typed part has been replaced by the full number, and the fields that were passed in
        // empty are filled from the same row.
        EXPECT_EQ(r.order, QStringLiteral("UJ-2024-0117"));
        EXPECT_EQ(r.kind, QChar(u'U'));
        // The id given back is the order's basic_data_id, not the car_id or the car's guid.
        EXPECT_EQ(r.carId, serverValue(QStringLiteral("select basic_data_id from vehicle_order where own_order_number "
                                                      "= 'UJ-2024-0117'")));
        EXPECT_EQ(r.vin, QStringLiteral("WF0AXXWPMARB54321"));
        EXPECT_EQ(r.factory, QStringLiteral("FOA1234567"));
    }
    // "-20" is in both order numbers: the window, the user picks the used Ceed.
    QStringList shown;
    // Collected inside the handler, because the window's grid and buttons can be read only while
    // the call is still running.
    bool okEnabled = false;
    OnModal<TfrmCarSearch> user([&](TfrmCarSearch *w) {
        TZcxGridDBColumn *column = w->tvSearch->ColumnByFieldName(QStringLiteral("RENDELESSZAM"));
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            shown << w->tvSearch->CellText(row, column->Index());
        okEnabled = w->b_ok->isEnabled();
        // The used order is found by its number, not by a fixed position, since other matching
        // orders may stand before it. shown was filled in row order, so its index is the row
        // number.
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            if (shown.value(row).startsWith(QLatin1String("HV")))
                w->tvSearch->SetFocusedRowIndex(row);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    const Result two = search(QStringLiteral("-20"), QString(), false);
    EXPECT_TRUE(user.answered());
    // Both of these orders are offered, and nothing without "-20" (other areas' demo deals may match too).
    EXPECT_TRUE(shown.contains(QStringLiteral("HV-2023-0042")) && shown.contains(QStringLiteral("UJ-2024-0117")))
        << shown.join(u',').toStdString();
    for (const QString &number : shown)
        EXPECT_TRUE(number.contains(QStringLiteral("-20"))) << number.toStdString();
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(two.chosen);
    // Number, kind and plate must come from the row focused by the handler; the plate was not part
    // of the search at all.
    EXPECT_EQ(two.order, QStringLiteral("HV-2023-0042"));
    EXPECT_EQ(two.kind, QChar(u'H'));
    EXPECT_EQ(two.plate, QStringLiteral("PLM-908"));
}

TEST_F(OrderNoSearchTest, EarlierAreasChooseANewVehiclesOrderThroughTheOpener)
{
    // The opener is looked up by name, so the module has to register it before the first call.
    RegisterVehiclesModule();
    QString number, key;
    // Clears both targets before each call, so that a value left from the previous choice cannot
    // pass for a result of this one.
    const auto choose = [&](const QString &typed) {
        number.clear();
        key.clear();
        // The opener writes its results through the two untyped pointers. Both must point to a
        // QString that lives until the call returns, since neither the compiler nor the QVariant
        // checks this.
        return TModuleOpeners::Call(nullptr, QStringLiteral("ChooseVehicleOrderNumber"),
                                    {typed, QVariant::fromValue<void *>(&number), QVariant::fromValue<void *>(&key)},
                                    QStringLiteral("vehicles"));
    };
    // The window always shows, with the new vehicles only; the user takes the row.
    QStringList shown;
    {
        OnModal<TfrmCarSearch> user([&](TfrmCarSearch *w) {
            TZcxGridDBColumn *column = w->tvSearch->ColumnByFieldName(QStringLiteral("RENDELESSZAM"));
            for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
                shown << w->tvSearch->CellText(row, column->Index());
                // last() is the number of the row just read, so the focus lands on the wanted
                // order wherever it is listed.
                if (shown.last() == u"UJ-2024-0117")
                    w->tvSearch->SetFocusedRowIndex(row);
            }
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        // "-20" also fits the used order HV-2023-0042, which is what makes its absence from the
        // list below meaningful.
        EXPECT_TRUE(choose(QStringLiteral("-20")));
        EXPECT_TRUE(user.answered());
    }
    // New vehicles only: the used one with "-20" is not offered (other areas' new demo deals may be).
    EXPECT_TRUE(shown.contains(QStringLiteral("UJ-2024-0117"))) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("HV-2023-0042"))) << shown.join(u',').toStdString();
    EXPECT_EQ(number, QStringLiteral("UJ-2024-0117"));
    EXPECT_EQ(key, serverValue(QStringLiteral("select basic_data_id from vehicle_order where own_order_number = "
                                              "'UJ-2024-0117'")));
    // Cancelling gives nothing back.
    OnModal<TfrmCarSearch> cancel([](TfrmCarSearch *w) { w->reject(); });
    EXPECT_FALSE(choose(QStringLiteral("UJ-2024")));
    EXPECT_TRUE(cancel.answered());
    // choose emptied both strings beforehand, so this shows that a cancelled call writes nothing
    // into them.
    EXPECT_TRUE(number.isEmpty());
    EXPECT_TRUE(key.isEmpty());
}

TEST_F(OrderNoSearchTest, TypedFiltersNarrowTheResultAndCancelKeepsTheCallersTexts)
{
    // Starting at -1 keeps a handler that never searched apart from a search that found nothing,
    // which gives 0.
    int apostropheRows = -1, factoryRows = -1;
    QStringList factoryKinds;
    OnModal<TfrmCarSearch> user([&](TfrmCarSearch *w) {
        // A plate with an apostrophe: searched as a character, nothing found, no error.
        w->eRegistrationNumber->setFocus();
        typeText(w->eRegistrationNumber, QStringLiteral("o'b"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        apostropheRows = w->RowCount();
        // Emptied so that the next search depends on the factory number alone and not on the plate
        // that matched nothing.
        w->eRegistrationNumber->clear();
        // A factory order number: only new vehicles.
        w->eFactoryOrderNo->setFocus();
        typeText(w->eFactoryOrderNo, QStringLiteral("foa"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        factoryRows = w->RowCount();
        TZcxGridDBColumn *column = w->tvSearch->ColumnByFieldName(QStringLiteral("RENDELESSZAM"));
        for (int row = 0; column && row < w->tvSearch->RowCount(); ++row)
            factoryKinds << w->tvSearch->CellText(row, column->Index());
        // Leaves by the exit button with rows still listed, so the caller must get nothing even
        // though a row could have been taken.
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    // Both texts are empty, and alwaysShow brings up the window so that the handler can type its
    // own filters.
    Result r = search(QString(), QString(), true);
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(apostropheRows, 0);
    // Other seeded new-vehicle orders may carry such a number too: the order with one is
    // listed, and every listed order is a new vehicle's.
    EXPECT_EQ(factoryRows, factoryKinds.size());
    EXPECT_TRUE(factoryKinds.contains(QStringLiteral("UJ-2024-0117"))) << factoryKinds.join(u',').toStdString();
    // max() gives one value even if several orders share the number. As text "used" sorts after
    // "new", so a single used order among them would turn the result into "used".
    for (const QString &order : factoryKinds)
        EXPECT_EQ(serverValue(QStringLiteral("select max(new_used_flag) from vehicle_order where own_order_number = '%1'")
                                  .arg(order)),
                  QStringLiteral("new"))
            << order.toStdString();
    EXPECT_FALSE(r.chosen);
    EXPECT_TRUE(r.order.isEmpty());
    EXPECT_EQ(r.kind, QChar(u'*'));
    // An apostrophe breaking the SQL would have been reported as an error message, even with the
    // row count left at 0.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

namespace {

TEST_F(OrderNoSearchTest, TheVehicleWindowsOrderNumberFilterTakesTheChosenOrder)
{
    QString filter;
    OnModal<TfrmVHC> reg([&](TfrmVHC *w) {
        // Armed inside the outer handler, because the button click below opens the search on top
        // of the register window and does not return until it is closed.
        OnModal<TfrmCarSearch> search([](TfrmCarSearch *s) {
            s->eOwnOrderNo->setFocus();
            typeText(s->eOwnOrderNo, QStringLiteral("hv"));
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        static_cast<TZComboEdit *>(w->cmbeOwnOrderNo_Search)->ClickButton();
        // Read before the register window is rejected; the text is the full number, not the "hv"
        // typed in the search.
        filter = w->cmbeOwnOrderNo_Search->text();
        w->reject();
    });
    ShowVehicleRegister();
    ASSERT_TRUE(reg.answered());
    EXPECT_EQ(filter, QStringLiteral("HV-2023-0042"));
}

TEST_F(OrderNoSearchTest, AVehicleForABidIsChosenAmongFreeAndReservedOnes)
{
    bool ownerHidden = false, freeLocked = false, intakeOffered = false;
    QStringList rows;
    QString colour;
    OnModal<TfrmCarSearch> user([&](TfrmCarSearch *w) {
        // isHidden() tells whether a widget was hidden itself, regardless of its parents, so it
        // fits the question whether this mode takes the owner and transfer filters away.
        ownerHidden = w->ce_owner->isHidden() && w->chbAtvett->isHidden();
        // Free is ticked and locked, so the user cannot widen the search to vehicles already sold;
        // reserved is only required to be ticked.
        freeLocked = w->chb_free->isChecked() && !w->chb_free->isEnabled() && w->chb_reserved->isChecked();
        intakeOffered = w->btnInsertHGK->isVisibleTo(w);
        // Value() reads the focused row, so the focus has to move along with the loop.
        for (int r = 0; r < w->RowCount(); ++r) {
            w->tvSearch->SetFocusedRowIndex(r);
            rows << w->Value(QStringLiteral("RENDELESSZAM")).toString();
        }
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // If OK did not close the window, rejecting it ends the modal call, and the test fails on
        // its checks instead of hanging.
        if (w->isVisible())
            w->reject();
    });
    QString carId, order = QStringLiteral("UJ-2024");
    // Brand and model given: the search runs at once.
    const bool chosen = ChooseVehicleForBid(carId, order, u'U', 1, QStringLiteral("FORD"), 0, QStringLiteral("Kuga"),
                                            0, QString(), 0, QString(), 0, QString(), true);
    // The flags above are set only in the handler, so they mean nothing unless it ran.
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(ownerHidden);
    EXPECT_TRUE(freeLocked);
    EXPECT_TRUE(intakeOffered);
    EXPECT_EQ(rows, QStringList{"UJ-2024-0117"}) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(order, QStringLiteral("UJ-2024-0117"));
    EXPECT_FALSE(carId.isEmpty());

    // The colour filter is picked from the option catalogue.
    OnModal<TfrmCarSearch> leave([&](TfrmCarSearch *w) {
        // The click takes the row that is focused when the catalogue opens, its first colour,
        // which is why "Fagyfehér" is expected.
        OnModal<TfrmNCarBidChooseColor> colours([](TfrmNCarBidChooseColor *c) { c->btnChoose->click(); });
        w->ceColor->ClickButton();
        colour = w->ceColor->text();
        w->reject();
    });
    // carId and order still hold the vehicle chosen before. The cancelled call has to empty them,
    // so a caller cannot go on with the earlier choice.
    EXPECT_FALSE(ChooseVehicleForBid(carId, order, u'U', 0, QString(), 0, QString(), 0, QString(), 0, QString(), 0,
                                     QString(), false));
    EXPECT_TRUE(carId.isEmpty() && order.isEmpty());
    EXPECT_EQ(colour, QStringLiteral("Fagyfehér"));
}

// The result is sorted by the first search field filled; the site column shows only where the
// main window offers its site (none here); the make filter opens the make list when the typed
// beginning fits several makes; the columns the user arranged stay so after a choice.
TEST_F(OrderNoSearchTest, TheSearchSortsByTheFilledFieldOffersTheMakesAndKeepsItsLayout)
{
    // siteShown, makesListed and makeKept start at the opposite of what is expected, so the checks
    // need values really read from the window.
    int vinSort = -2, orderSort = -2;
    bool siteShown = true, makesListed = false;
    int makeKept = -1;
    OnModal<TfrmCarSearch> user([&](TfrmCarSearch *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Read before anything is typed or searched here: the window has already searched by the
        // VIN passed in, and index 0 marks the first sort column.
        vinSort = w->tvSearch->ColumnByFieldName(QStringLiteral("ALVAZSZAM"))->SortIndex();
        orderSort = w->tvSearch->ColumnByFieldName(QStringLiteral("RENDELESSZAM"))->SortIndex();
        siteShown = w->tvSearch->ColumnByFieldName(QStringLiteral("SITE_NAME"))->Visible();
        // The list of makes is left without a choice, so the brand field must end up with the
        // value 0, no make taken.
        OnModal<Tncar_brand_frm> makes([&](Tncar_brand_frm *m) {
            makesListed = true;
            m->reject();
        });
        w->SBrand->setFocus();
        qiro::test::typeText(w->SBrand, QStringLiteral("F"));
        w->SBrand->ClickButton();
        makeKept = w->SBrand->CustomValue().toInt();
        // Otherwise the typed "F" would take part in the search below as a make filter.
        w->SBrand->clear();
        // Hides a column and then takes a row; the second window further down must open with the
        // column still hidden.
        w->tvSearch->ColumnByFieldName(QStringLiteral("KIVITEL"))->SetVisible(false);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    Result r;
    r.vin = QStringLiteral("WF0");
    // Called directly because search() has no argument for a VIN. "WF0" is only its beginning.
    r.chosen = VhcOrderNoSearch(r.order, r.vin, r.plate, r.motor, r.carId, r.kind, r.factory, false, false, false,
                                false, -1, 0, 0, false, false, true, false, false, false, true, false, true, false,
                                false, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(r.chosen);
    EXPECT_EQ(vinSort, 0);
    EXPECT_LT(orderSort, 0);
    EXPECT_FALSE(siteShown);
    EXPECT_TRUE(makesListed);
    EXPECT_EQ(makeKept, 0);
    bool designShown = true;
    OnModal<TfrmCarSearch> again([&](TfrmCarSearch *w) {
        designShown = w->tvSearch->ColumnByFieldName(QStringLiteral("KIVITEL"))->Visible();
        w->reject();
    });
    // Nothing is carried over in the arguments, so a hidden column in the second window can come
    // only from the layout that was kept.
    Result second;
    VhcOrderNoSearch(second.order, second.vin, second.plate, second.motor, second.carId, second.kind,
                     second.factory, false, false, false, false, -1, 0, 0, false, false, true, false, false, false,
                     true, false, true, false, false, 0);
    ASSERT_TRUE(again.answered());
    EXPECT_FALSE(designShown);
}

} // namespace
