// Vehicle and workshop helpers against the reference server, and the window helpers.

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "controls/zcomboedit.h"

#include <QLineEdit>

namespace {

using shelltest::GlobalDataTest;

TEST_F(GlobalDataTest, PlatesAndVinsAreUnique)
{
    Tdata_mod &dm = start();
    QLineEdit plate, vin;
    const struct
    {
        // The vehicle being edited, whose own rows are left out of the comparison: the same plate
        // and VIN clash for 0 but pass for 3.
        int car;
        const char *plate, *vin;
        bool expected;
        // Start of the expected message; null means that no dialog may appear.
        const char *shownStart;
        QLineEdit *focused;
    } cases[] = {
        {0, "", "", true, nullptr, nullptr},
        {0, "ABC-123", "NEW0000000000000X", false, "Van már ilyen rendszámú jármű", &plate},
        {0, "NEW-001", " WF0LXXGCBL8W12345 ", false, "Van már ilyen alvázszámú jármű", &vin},
        {0, "ABC-123", "WF0LXXGCBL8W12345", false, "Van már ilyen rendszámmal / alvázszámmal", &vin},
        {3, "ABC-123", "WF0LXXGCBL8W12345", true, nullptr, nullptr}, // a row of the same vehicle
        {0, "XYZ-001", "", true, nullptr, nullptr},                   // hidden rows do not count
        {2, "RST-456", "", false, "Van már ilyen rendszámú jármű", &plate},
    };
    for (const auto &c : cases) {
        plate.setText(QString::fromLatin1(c.plate));
        // One VIN has a blank at each end and must still be found, so surrounding spaces do not
        // hide a duplicate.
        vin.setText(QString::fromLatin1(c.vin));
        // The recorder collects texts across calls, so it is emptied for the count of one to hold
        // in each row.
        dialogs.texts.clear();
        EXPECT_EQ(dm.CheckVehicleUnique(c.car, &plate, &vin), c.expected) << c.plate << " " << c.vin;
        if (c.shownStart) {
            // One message is expected even when plate and VIN both clash; that row has its own
            // combined text.
            ASSERT_EQ(dialogs.texts.size(), 1);
            EXPECT_TRUE(dialogs.texts.first().startsWith(QString::fromUtf8(c.shownStart)));
        } else {
            EXPECT_TRUE(dialogs.texts.isEmpty());
        }
    }
    // Repeats the plate clash to look further into the message, which must also name the owner and
    // the own order number of the vehicle found.
    plate.setText(QStringLiteral("ABC-123"));
    vin.clear();
    dm.CheckVehicleUnique(0, &plate, &vin);
    EXPECT_TRUE(dialogs.texts.last().contains(QStringLiteral("Tulajdonos: Kovács János")));
    EXPECT_TRUE(dialogs.texts.last().contains(QStringLiteral("Saját rend. szám: R-2008-0451")));

    // With SYSTEM_TYPE 4 only vehicles of the same brand count.
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    // The setting was changed directly on the server, so dm would go on using its cached value
    // without this.
    dm.ReloadSysParamCache();
    plate.setText(QStringLiteral("RST-456"));
    EXPECT_TRUE(dm.CheckVehicleUnique(1, &plate, &vin)); // a Škoda against a Volkswagen
}

TEST_F(GlobalDataTest, VinRulesAndReplacements)
{
    Tdata_mod &dm = start();
    // The rule wants 17 characters without a blank: the second VIN has 16, the third has 17 but
    // one is a space. An empty VIN is accepted, as the number may be missing.
    const struct
    {
        const char *vin;
        bool expected;
    } vins[] = {{"WVWZZZ1KZ8W123456", true}, {"WVWZZZ1KZ8W12345", false}, {"WVWZZZ1KZ8W 23456", false}, {"", true}};
    for (const auto &v : vins)
        EXPECT_EQ(dm.IsVinAcceptable(QString::fromLatin1(v.vin)), v.expected) << v.vin;
    // Without the flag the length rule is off, and even the three characters of "ABC" pass.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'vin_number_17'"));
    dm.ReloadSysParamCache();
    EXPECT_TRUE(dm.IsVinAcceptable(QStringLiteral("ABC")));

    QLineEdit vin(QStringLiteral("WVWZZZ1KZ8W12345O"));
    dm.ApplyVinReplacement(&vin); // only the first matching row, once
    EXPECT_EQ(vin.text(), QStringLiteral("WVWZZZ1KZ8W123450"));
    // Three letters O in a row show the "once": only the first becomes a zero, giving TMB0OO.
    vin.setText(QStringLiteral("TMBOOO"));
    dm.ApplyVinReplacement(&vin);
    EXPECT_EQ(vin.text(), QStringLiteral("TMB0OO"));
}

TEST_F(GlobalDataTest, BookingsBecomeRepairOrders)
{
    Tdata_mod &dm = start(); // kissa, the advisor of booking 1
    const int order = dm.CreateWorkOrderFromBooking(1, 0, QStringLiteral("MLP"), QStringLiteral("K-77"), 0, false);
    // New keys come from the table's sequence, above every seeded one.
    EXPECT_GE(order, 100000);
    // Reads the stored row itself, so the test covers what was saved and not just the returned
    // number.
    EXPECT_EQ(serverRow(QStringLiteral("select car_id, wkf_prefix, wkstat_id, advisor from workform where wkf_id = %1")
                            .arg(order)),
              (QJsonArray{1, QStringLiteral("MLP"), 2, 2}));
    const auto sent = qiro::test::paramsOf(server.requests(true), QStringLiteral("service.read_inv_book"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.first().at(0).toObject();
    // The key must be absent altogether; contains would also find one sent as null.
    EXPECT_FALSE(doc.contains(QStringLiteral("pwkfin")));
    EXPECT_EQ(doc.value(QStringLiteral("pcus_card_number")).toString(), QStringLiteral("K-77"));
    // A booking makes one repair order: asked again it is refused.
    EXPECT_THROW(dm.CreateWorkOrderFromBooking(1, 0, QStringLiteral("MLP"), QString(), 0, false), std::exception);
    // The refused attempt must leave nothing behind. Counting from order upwards keeps seeded
    // repair orders of the same car out of the result.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from workform where car_id = 1 and wkf_id >= %1").arg(order)),
              (QJsonArray{1}));
    // The last argument is now true: the new row is marked "y" for send_to_xentry and gets state
    // 1, where the first order got 2.
    const int second = dm.CreateWorkOrderFromBooking(101, 0, QStringLiteral("MLP"), QString(), 0, true);
    EXPECT_GT(second, order);
    EXPECT_EQ(serverRow(QStringLiteral("select wkstat_id, send_to_xentry from workform where wkf_id = %1").arg(second)),
              (QJsonArray{1, QStringLiteral("y")}));
    // Nothing was shown so far, not even for the repeated booking, which is refused by an
    // exception. The two refusals below return 0 and show a message instead.
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Another advisor's booking without the right, and a booking someone else holds.
    EXPECT_EQ(dm.CreateWorkOrderFromBooking(2, 0, QStringLiteral("MLP"), QString(), 5, false), 0);
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dm.CreateWorkOrderFromBooking(3, 0, QStringLiteral("MLP"), QString(), 5, false), 0);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Record is locked."));
}

TEST_F(GlobalDataTest, JobPriceAboveTheApprovedAmountWarns)
{
    Tdata_mod &dm = start();
    // The job is priced at 105000, and the added amount counts on top of it. With 100000 approved,
    // 105000 + 5000 = 110000 is still quiet while 5001 makes 110001 and warns. An approved amount
    // of 0 means there is nothing to compare with, so even 200000 added stays quiet.
    const struct
    {
        double approved, added;
        bool warns;
    } cases[] = {{100000, 10000, true}, {100000, 5000, false}, {100000, 5001, true}, {0, 0, false}, {0, 200000, false}};
    for (const auto &c : cases) {
        dialogs.texts.clear();
        double total = 0;
        dm.CheckJobPriceLimit(1, total, c.approved, c.added);
        // The total handed back is the job's price alone, the same in every row whatever is added.
        EXPECT_DOUBLE_EQ(total, 105000.0);
        EXPECT_EQ(dialogs.texts.size(), c.warns ? 1 : 0) << c.approved << " " << c.added;
    }
    // The price is asked with no decimals given: the server's own rounding stands.
    dialogs.texts.clear();
    // The loop above has already asked for prices; fetching the requests here and ignoring them
    // lets the count below cover one call only.
    server.requests(true);
    double priced = 0;
    dm.CheckJobPriceLimit(1, priced, 100000, 0);
    const QList<QJsonObject> asked = procedureCalls(QStringLiteral("JOBPRICE"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.first().value(QStringLiteral("pdec")).isDouble());
    // The fallback of -1 makes a missing pten fail, so the zero must really be sent.
    EXPECT_EQ(asked.first().value(QStringLiteral("pten")).toInt(-1), 0);
    // A setting of -1 turns the check off: the price is not even requested, and the caller's total
    // keeps its value.
    serverSql(QStringLiteral("update system_params set num_value = -1 where code = 'warning_if_greater_job_price'"));
    dm.ReloadSysParamCache();
    server.requests(true);
    // A marker that shows whether the call wrote to the total.
    double total = -5;
    dm.CheckJobPriceLimit(1, total, 0, 0);
    EXPECT_EQ(total, -5.0);
    EXPECT_TRUE(procedureCalls(QStringLiteral("JOBPRICE")).isEmpty());
}

TEST(WindowHelpersTest, DatesBarcodesStatesAndTexts)
{
    const QDate today(2023, 5, 17); // not a leap year
    // Zero stands for a part not given. A day alone takes year and month from today, so 3 becomes
    // 2023-05-03. Day and month without a year fall into 1976, a leap year, so 29 February is
    // valid there although 2023 has none. A day that does not exist, such as 30 February, gives an
    // invalid date.
    const struct
    {
        int y, m, d;
        QDate expected;
    } dates[] = {{0, 0, 0, QDate()},
                 {2024, 2, 29, QDate(2024, 2, 29)},
                 {0, 2, 29, QDate(1976, 2, 29)},
                 {0, 0, 3, QDate(2023, 5, 3)},
                 {2023, 2, 30, QDate()},
                 {0, 2, 30, QDate()}};
    for (const auto &d : dates)
        EXPECT_EQ(Tdata_mod::DateFromParts(d.y, d.m, d.d, today), d.expected) << d.y << "." << d.m << "." << d.d;

    shelltest::DialogRecorder dialogs;
    // Three outcomes are told apart: the number after a matching prefix, -1 without a message for
    // another prefix, and 0 with one message when the prefix fits but the rest is not a number.
    EXPECT_EQ(Tdata_mod::ParseBarcodeNumber(QStringLiteral("JOB123"), QStringLiteral("JOB")), 123);
    EXPECT_EQ(Tdata_mod::ParseBarcodeNumber(QStringLiteral("WRK12"), QStringLiteral("JOB")), -1);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_EQ(Tdata_mod::ParseBarcodeNumber(QStringLiteral("SCH1x"), QStringLiteral("SCH")), 0);
    EXPECT_EQ(dialogs.texts.size(), 1);

    // A state may come as a whole word or as a single letter; an empty or unknown one gives -1.
    EXPECT_EQ(Tdata_mod::RepairOrderStateTextId(QStringLiteral("Process")), 1011717);
    EXPECT_EQ(Tdata_mod::RepairOrderStateTextId(QStringLiteral("R")), 1011716);
    EXPECT_EQ(Tdata_mod::RepairOrderStateTextId(QString()), -1);
    EXPECT_EQ(Tdata_mod::RepairOrderStateTextId(QStringLiteral("Z")), -1);

    QLineEdit target, brand(QStringLiteral("Volkswagen")), model(QStringLiteral("Golf")), type, design(QStringLiteral("Variant"));
    // With false as the second argument the target stays empty although brand and model are filled
    // in.
    Tdata_mod::ComposeVehicleTypeText(&target, false, &brand, &model, &type, &design, nullptr, nullptr);
    EXPECT_TRUE(target.text().isEmpty());
    // The empty type and the two null fields are skipped without leaving a double space between
    // the words.
    Tdata_mod::ComposeVehicleTypeText(&target, true, &brand, &model, &type, &design, nullptr, nullptr);
    EXPECT_EQ(target.text(), QStringLiteral("Volkswagen Golf Variant"));
}

TEST(WindowHelpersTest, ComboEditValueFollowsTheText)
{
    TZComboEdit edit;
    int clicks = 0;
    QObject::connect(&edit, &TZCustomComboEdit::OnButtonClick, [&clicks] { ++clicks; });
    // The value is cleared in its own kind: the number 42 becomes 0 here, and the string "K1"
    // further down becomes an empty string.
    edit.SetCustomValue(42);
    Tdata_mod::_cmbeChangeEvent(&edit);
    EXPECT_EQ(edit.CustomValue(), QVariant(0));
    edit.setText(QStringLiteral("Kovács"));
    Tdata_mod::_cmbeExitEvent(&edit); // typed, nothing chosen: the chooser opens
    EXPECT_EQ(clicks, 1);
    // The text is the same as before, so the chosen value alone keeps the chooser closed.
    edit.SetCustomValue(7);
    Tdata_mod::_cmbeExitEvent(&edit); // chosen: nothing
    EXPECT_EQ(clicks, 1);
    edit.SetCustomValue(QStringLiteral("K1"));
    Tdata_mod::_cmbeChangeEvent(&edit);
    EXPECT_EQ(edit.CustomValue(), QVariant(QString()));
    // Text is present and the value was just cleared, the state that would open the chooser, so
    // the hidden button is what holds it back.
    edit.SetButtonVisible(false);
    Tdata_mod::_cmbeExitEvent(&edit); // a hidden button never opens the chooser
    EXPECT_EQ(clicks, 1);
    // Nothing is connected to this edit's button signal. The exit handler has to cope with that,
    // and getting past the call is the whole check.
    TZComboEdit unconnected;
    unconnected.SetCustomValue(0);
    unconnected.setText(QStringLiteral("x"));
    Tdata_mod::_cmbeExitEvent(&unconnected);
}

} // namespace
