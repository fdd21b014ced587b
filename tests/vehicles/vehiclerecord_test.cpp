// The vehicle record's rules as tables: how values are written, the customers of a new
// and of an existing vehicle, the opening routine's automatic choice, and the checks a
// vehicle passes before it is written.

#include "vehicles/register/vehiclerecord.h"

#include <gtest/gtest.h>

namespace {

// Gives VehicleWriteValue one value for each situation of a field kind and compares the QVariant
// that would go to the server, then checks the customer parameter and the names in the field
// table.
TEST(VehicleRecordWrite, ValuesAreWrittenAsTheServerTakesThem)
{
    using K = TVehicleFieldKind;
    EXPECT_EQ(VehicleWriteValue(K::Text, QStringLiteral("  ABC-123 ")), QVariant(QStringLiteral("ABC-123")));
    // Trimming leaves nothing of a text made of blanks, and a single space is written in its
    // place, neither an empty string nor null.
    EXPECT_EQ(VehicleWriteValue(K::Text, QStringLiteral("   ")), QVariant(QStringLiteral(" ")));
    // A memo is cut to 2000 characters: of the 2500 given here the last 500 are dropped without an
    // error.
    EXPECT_EQ(VehicleWriteValue(K::Memo, QString(2500, u'x')).toString().size(), 2000);
    // A whole number is rounded, not cut off: 19999.6 becomes 20000, where truncating would give
    // 19999.
    EXPECT_EQ(VehicleWriteValue(K::Whole, 19999.6), QVariant(qint64(20000)));
    // A date goes out as a date and time at midnight, so the day carries no time of its own.
    EXPECT_EQ(VehicleWriteValue(K::Date, QDate(2024, 6, 11)), QVariant(QDateTime(QDate(2024, 6, 11), QTime(0, 0))));
    EXPECT_TRUE(VehicleWriteValue(K::Date, QDate()).isNull());
    // 1 January 1900 counts as no date and is written as null, just like the invalid date before
    // it.
    EXPECT_TRUE(VehicleWriteValue(K::Date, QDate(1900, 1, 1)).isNull());
    EXPECT_EQ(VehicleWriteValue(K::Flag, true), QVariant(QStringLiteral("y")));
    // A flag that is off is written as one space, not as "n" and not as null.
    EXPECT_EQ(VehicleWriteValue(K::Flag, false), QVariant(QStringLiteral(" ")));
    // A customer: kept, removed from an existing vehicle, none on a new one.
    EXPECT_EQ(VehicleCustomerParam(6, 0), 6);
    // The first argument is the customer, the second the vehicle. Customer 0 stays 0 for the
    // existing vehicle 21 but turns into -1 when the vehicle is 0 too, so that a removed customer
    // and one never given remain two different values.
    EXPECT_EQ(VehicleCustomerParam(0, 21), 0);
    EXPECT_EQ(VehicleCustomerParam(0, 0), -1);
    // Every written field names its parameter once.
    QStringList params;
    // Definitions with an empty parameter name are passed over, otherwise the second of them would
    // count as a duplicate.
    for (const TVehicleFieldDef &f : VehicleRecordFields())
        if (!f.param.isEmpty()) {
            EXPECT_FALSE(params.contains(f.param)) << f.param.toStdString();
            params << f.param;
        }
}

// One row of the decision table. The name labels a failure and also becomes part of the test's
// name, so no two rows may share it.
struct AutoSelectCase
{
    const char *name;
    TVehicleAutoSelectInput in;
    TVehicleAutoSelect expected;
};

// Fills the input of a finished search. The two last arguments default to the strict setting, so a
// case names them only when it switches one off; the changed plate and the caller's vehicle keep
// their defaults and are set by the cases that need them.
TVehicleAutoSelectInput asInput(int rows, bool autoSelect, bool ownBrand, bool checkBrand = true,
                                bool showNotFound = true)
{
    TVehicleAutoSelectInput in;
    in.searched = true;
    in.rows = rows;
    in.autoSelect = autoSelect;
    in.ownBrand = ownBrand;
    in.checkBrand = checkBrand;
    in.showNotFound = showNotFound;
    return in;
}

class VehicleAutoSelectTest : public ::testing::TestWithParam<AutoSelectCase>
{
};

TEST_P(VehicleAutoSelectTest, Decides)
{
    EXPECT_EQ(DecideVehicleAutoSelect(GetParam().in), GetParam().expected) << GetParam().name;
}

// Only a single row with the automatic choice on can be taken. A foreign make turns Take into
// ForeignMake while the make is checked, and two rows, or the choice switched off, lead to the
// window.
INSTANTIATE_TEST_SUITE_P(
    Rules, VehicleAutoSelectTest,
    ::testing::Values(
        AutoSelectCase{"one own vehicle", asInput(1, true, true), TVehicleAutoSelect::Take},
        AutoSelectCase{"one foreign vehicle", asInput(1, true, false), TVehicleAutoSelect::ForeignMake},
        AutoSelectCase{"foreign without the make check", asInput(1, true, false, false), TVehicleAutoSelect::Take},
        AutoSelectCase{"two rows", asInput(2, true, true), TVehicleAutoSelect::ShowWindow},
        AutoSelectCase{"no automatic choice", asInput(1, false, true), TVehicleAutoSelect::ShowWindow},
        AutoSelectCase{"found through an old plate",
                       [] {
                           // With these arguments alone the result is Take, as in the first case;
                           // the changed plate by itself must turn it into ShowWindow.
                           auto in = asInput(1, true, true);
                           in.changedPlate = true;
                           return in;
                       }(),
                       TVehicleAutoSelect::ShowWindow},
        AutoSelectCase{"a vehicle of the caller",
                       [] {
                           // Again an input that would be taken, were it not for the vehicle id 21
                           // that the caller already has.
                           auto in = asInput(1, true, true);
                           in.carId = 21;
                           return in;
                       }(),
                       TVehicleAutoSelect::ShowWindow},
        // No row and no not-found message: nothing, at once; no make message with an
        // empty make even when the make is checked.
        AutoSelectCase{"nothing quietly", asInput(0, true, false, false, false), TVehicleAutoSelect::NothingAtOnce},
        AutoSelectCase{"nothing with the make check", asInput(0, true, false, true, false),
                       TVehicleAutoSelect::NothingAtOnce},
        AutoSelectCase{"nothing with the not-found message", asInput(0, true, false, true, true),
                       TVehicleAutoSelect::ShowWindow}),
    [](const auto &info) {
        // Google Test accepts only letters, digits and underscores here: "nothing with the
        // not-found message" becomes "nothing_with_the_notfound_message".
        QString n = QString::fromUtf8(info.param.name);
        n.replace(u' ', u'_').remove(u'-');
        return n.toStdString();
    });

// One spoiled or altered record with the message and the control expected from the check. Both
// texts are empty when the record passes.
struct CheckCase
{
    const char *name;
    std::function<void(TVehicleCheckInput &)> set;
    const char *text;    // empty: passes
    const char *control;
};

class VehicleCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

// Starts from a record that passes every check and lets the case change it, so the message can
// come only from what the case changed.
TEST_P(VehicleCheckTest, Checks)
{
    TVehicleCheckInput in;
    in.stockType = 1;
    in.vin = QStringLiteral("WF0DXXGCBD1234567");
    in.plate = QStringLiteral("NFR-311");
    in.productDate = QStringLiteral("2013.3");
    in.payerId = in.ownerId = 6;
    // A vehicle id other than 0 makes this an existing vehicle, which is why the separator rule
    // stays silent unless a case sets the id to 0.
    in.carId = 21;
    in.plateSeparator = QStringLiteral("-");
    in.vin17 = true;
    // Has to come after the defaults above, which would otherwise overwrite what the case sets.
    GetParam().set(in);
    // Only the VIN's label is translated here. The others come back as their keys, hence expected
    // messages such as "lb_payer kötelező!".
    const TVehicleCheckResult r = CheckVehicleRecord(in, [](const QString &label) {
        return label == u"lb_vin" ? QStringLiteral("Alvázszám") : label;
    });
    EXPECT_EQ(r.text, QString::fromUtf8(GetParam().text)) << GetParam().name;
    // The flag and the message must agree: ok exactly when there is no text.
    EXPECT_EQ(r.ok, QString::fromUtf8(GetParam().text).isEmpty());
    EXPECT_EQ(r.control, QString::fromUtf8(GetParam().control));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VehicleCheckTest,
    ::testing::Values(
        CheckCase{"complete", [](auto &) {}, "", ""},
        CheckCase{"no vin", [](auto &in) { in.vin.clear(); }, "Alvázszám kötelező!", "ebVIN"},
        CheckCase{"stock type 7 needs no vin, plate, date or customers",
                  [](auto &in) {
                      in.stockType = 7;
                      in.vin.clear();
                      in.plate.clear();
                      in.productDate.clear();
                      in.payerId = in.ownerId = 0;
                  },
                  "", ""},
        CheckCase{"no payer", [](auto &in) { in.payerId = 0; }, "lb_payer kötelező!", "ce_payer"},
        CheckCase{"new vehicle without the separator",
                  [](auto &in) {
                      // The id 0 makes the vehicle new. Only then must the plate hold the
                      // separator; the next case leaves the id at 21 and passes with the same
                      // plate.
                      in.carId = 0;
                      in.plate = QStringLiteral("NFR311");
                  },
                  "A rendszám nem tartalmazza a - elválasztójelet!", "ebLICENSE_PLATE_NUMBER"},
        CheckCase{"an existing vehicle keeps its plate",
                  [](auto &in) { in.plate = QStringLiteral("NFR311"); }, "", ""},
        CheckCase{"the club register needs a model",
                  [](auto &in) {
                      in.clubRegister = true;
                      // The class is given so that the model, empty in the starting record, is the
                      // one thing missing.
                      in.vehicleClass = 1;
                  },
                  "lbMODEL kötelező!", "cmbeMODEL"},
        CheckCase{"the club register needs a plate even with an own order number",
                  [](auto &in) {
                      in.clubRegister = true;
                      // Stock type 7 alone would excuse the missing plate; the club register
                      // demands it again, and the own order number does not stand in for it.
                      in.stockType = 7;
                      in.model = QStringLiteral("Focus");
                      in.vehicleClass = 1;
                      in.plate.clear();
                      in.ownOrderNumber = QStringLiteral("R-1001");
                  },
                  "lb_lic_plate_num kötelező!", "ebLICENSE_PLATE_NUMBER"},
        CheckCase{"the club register needs a payer whatever the stock type",
                  [](auto &in) {
                      in.clubRegister = true;
                      in.stockType = 7;
                      // Model and class are unset here as well, so the expected message also fixes
                      // the order: the payer is reported before them.
                      in.payerId = 0;
                  },
                  "lb_payer kötelező!", "ce_payer"},
        CheckCase{"the club register needs a vehicle class",
                  [](auto &in) {
                      in.clubRegister = true;
                      in.model = QStringLiteral("Focus");
                  },
                  "ZLabel29 kötelező!", "dblcmbVehicleClass"},
        CheckCase{"the club register complete",
                  [](auto &in) {
                      in.clubRegister = true;
                      in.model = QStringLiteral("Focus");
                      // Class 0 is a valid choice. The case before this one leaves the class
                      // untouched and is refused, so "not given" must stay a value other than 0.
                      in.vehicleClass = 0;
                  },
                  "", ""},
        CheckCase{"16 characters", [](auto &in) { in.vin.chop(1); }, "Hibás alvázszám!", "ebVIN"},
        CheckCase{"a character that is no letter or digit",
                  [](auto &in) { in.vin = QStringLiteral("WF0DXXGCBD12345*7"); }, "Hibás alvázszám!",
                  "ebVIN"},
        CheckCase{"any length without the 17-character rule",
                  [](auto &in) {
                      in.vin17 = false;
                      // Six characters pass once the 17-character rule is off.
                      in.vin = QStringLiteral("JH4KA3");
                  },
                  "", ""}),
    [](const auto &info) {
        QString n = QString::fromUtf8(info.param.name);
        // Commas are dropped here too, since they are not allowed in a test's name.
        n.replace(u' ', u'_').remove(u',').remove(u'-');
        return n.toStdString();
    });

} // namespace
