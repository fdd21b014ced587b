// The vehicle search statement: filters to conditions and parameters as a table, the
// description of the filters and the selective flag; and every statement the search
// builds run against the reference server's seeded schema, with what it finds.

#include "../masterdata/registertestsupport.h"

#include "framework/columndefs.h"
#include "vehicles/register/vehiclesearch.h"

namespace {

QVariant vsParam(const TVehicleSearchStatement &s, const QString &name)
{
    for (const auto &p : s.params)
        if (p.first == name)
            return p.second;
    return QVariant(QStringLiteral("<none>"));
}

// One filter setting with a piece of SQL the statement must contain, one parameter to look up and
// the selective flag. A null paramName means the condition binds nothing worth checking.
struct SearchCase
{
    const char *name;
    std::function<void(TVehicleSearchCriteria &)> set;
    const char *condition;
    const char *paramName;
    QVariant paramValue;
    bool selective;
};

class VehicleSearchConditionTest : public ::testing::TestWithParam<SearchCase>
{
};

// Builds the statement without running it and looks for the condition as literal text, so a change
// of spacing or of a line break inside a condition fails the case even when the SQL means the
// same.
TEST_P(VehicleSearchConditionTest, BuildsTheCondition)
{
    const SearchCase &c = GetParam();
    TVehicleSearchCriteria criteria;
    c.set(criteria);
    const TVehicleSearchStatement s = BuildVehicleSearch(criteria, 1);
    EXPECT_TRUE(s.sql.contains(QString::fromUtf8(c.condition))) << c.name << "\n" << s.sql.toStdString();
    if (c.paramName) {
        EXPECT_EQ(vsParam(s, QLatin1String(c.paramName)), c.paramValue) << c.name;
    }
    EXPECT_EQ(s.selective, c.selective) << c.name;
}

// The plate's beginning is matched with LIKE and also bounded as a range: for "NFR" from "NFR" up
// to "NFR" followed by char(1114111). It goes through a subselect on REF_ID, so a vehicle is found
// when any version of it has the plate. The upper bound reuses the parameter of the lower one.
INSTANTIATE_TEST_SUITE_P(
    Filters, VehicleSearchConditionTest,
    ::testing::Values(
        SearchCase{"plate begins", [](auto &c) { c.plate = QStringLiteral("NFR"); },
                   "car.REF_ID IN (SELECT v.REF_ID FROM car v WHERE v.lic_plate_num LIKE :plic_plate_num AND "
                   "v.lic_plate_num >= :plic_plate_num_from AND v.lic_plate_num < :plic_plate_num_from || "
                   "char(1114111))",
                   "plic_plate_num", QStringLiteral("NFR%"), true},
        SearchCase{"plate contains",
                   [](auto &c) {
                       c.plate = QStringLiteral("R-31");
                       // The substring box puts a wildcard in front as well: "%R-31%" would find
                       // NFR-311, which "R-31%" would not.
                       c.substrPlate = true;
                   },
                   "v.lic_plate_num LIKE :plic_plate_num", "plic_plate_num", QStringLiteral("%R-31%"), true},
        SearchCase{"fin has its own box",
                   [](auto &c) {
                       c.fin = QStringLiteral("WDD");
                       // The VIN's substring box is ticked and must not affect the FIN, whose
                       // pattern stays "WDD%" without a leading wildcard.
                       c.substrVin = true;
                   },
                   "v.fin LIKE :pfin", "pfin", QStringLiteral("WDD%"), true},
        SearchCase{"a quote stays a value", [](auto &c) { c.vin = QStringLiteral("O'1"); },
                   "v.vin_number LIKE :pvin_number", "pvin_number", QStringLiteral("O'1%"), true},
        SearchCase{"typed model upper-cased", [](auto &c) { c.typedModel = QStringLiteral("focus"); },
                   "nls_upper(car.cartype_desc) LIKE :pcartype_desc", "pcartype_desc", QStringLiteral("FOCUS%"), true},
        SearchCase{"owner by id",
                   [](auto &c) {
                       c.ownerId = 6;
                       // When both an id and a text are given, the id decides: the condition
                       // compares car.owner with 6 and the typed name is not searched.
                       c.ownerText = QStringLiteral("Nagy Bt.");
                   },
                   "car.owner = :powner", "powner", 6, true},
        SearchCase{"make contains", [](auto &c) { c.brand = QStringLiteral("for"); }, "nls_upper(nb.brand) LIKE :pbrand",
                   "pbrand", QStringLiteral("%FOR%"), true},
        SearchCase{"manual transmission", [](auto &c) { c.transmission = 0; },
                   "nvl(car.transmission_type, ' ') = :ptransmission", "ptransmission", QStringLiteral("M"), true},
        SearchCase{"class and new vehicles do not count",
                   [](auto &c) {
                       // A single class is compared with "=" and bound under the plain name,
                       // whereas the stock types of the next case become a numbered IN list.
                       // Neither the class nor the kind makes the search selective.
                       c.vehicleClasses = {1};
                       c.vehicleKind = 0;
                   },
                   "car.fajta = :pfajta", "pfajta", 1, false},
        SearchCase{"stock types count", [](auto &c) { c.stockTypes = {0, 7}; },
                   "car.STOCK_TYPE IN (:pstock_type_0, :pstock_type_1)", "pstock_type_1", 7, true},
        SearchCase{"stock type not given", [](auto &c) { c.stockTypeNone = true; }, "car.STOCK_TYPE IS NULL", nullptr,
                   QVariant(), false},
        SearchCase{"to date takes the whole day",
                   [](auto &c) { c.dateTo[int(TVehicleDateFilter::MotValidity)] = QDate(2025, 4, 15); },
                   "car.CAR_VALID <= :pcar_valid_to", "pcar_valid_to", QDateTime(QDate(2025, 4, 15), QTime(23, 59, 59)),
                   true},
        SearchCase{"production years as text",
                   [](auto &c) { c.dateTo[int(TVehicleDateFilter::Production)] = QDate(2013, 12, 31); },
                   "substr(car.product_date, 1, 4) <= :pproduct_to", "pproduct_to", QStringLiteral("2013"), true},
        SearchCase{"odometer", [](auto &c) { c.kmFrom = 100000; }, "nvl(car.ODOMETER_READING, 0) >= :pkm_from",
                   "pkm_from", 100000, true},
        SearchCase{"default keeps current versions, visible vehicles, stock types 0 and above", [](auto &) {},
                   "nvl(car.STOCK_TYPE, 0) >= 0\n  AND car.deleted IS NULL\n  AND car.not_visible IS NULL", nullptr,
                   QVariant(), false},
        SearchCase{"one vehicle", [](auto &c) { c.carIdFilter = 21; }, "car.car_id = :pcar_id", "pcar_id", 21, true}),
    [](const auto &info) {
        QString n = QString::fromUtf8(info.param.name);
        // Each character that is no letter or digit becomes an underscore, as Google Test allows
        // no others. Names must still differ after that.
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return n.toStdString();
    });

// Covers what depends on the whole statement: the partner tables joined for the chosen columns,
// and the readable text that describes the filters.
TEST(VehicleSearchStatement, JoinsPartnersOnlyWhenUsedAndDescribesTheFilters)
{
    TVehicleSearchCriteria c;
    // None of these three columns shows a partner, so no partner table may appear; and as chosen
    // columns are no filters, the description stays empty.
    c.chosenColumns = {0, 1, 3};
    TVehicleSearchStatement s = BuildVehicleSearch(c, 1);
    EXPECT_FALSE(s.sql.contains(QLatin1String("cus_owner")));
    EXPECT_TRUE(s.description.isEmpty());
    // Column 39 is the one that needs the owner. It brings in the owner's join alone, and the
    // payer must stay out.
    c.chosenColumns << 39;
    c.plate = QStringLiteral("NFR");
    c.oldVersions = true;
    c.dateFrom[int(TVehicleDateFilter::FirstRegistration)] = QDate(2013, 1, 1);
    s = BuildVehicleSearch(c, 1);
    // The (+) marks an outer join: a vehicle without an owner keeps its row.
    EXPECT_TRUE(s.sql.contains(QLatin1String("cus_owner.cus_id(+) = car.owner")));
    EXPECT_FALSE(s.sql.contains(QLatin1String("cus_payer")));
    // The filters are listed in a fixed order separated by commas; a range with only a beginning
    // ends in an open dash, "2013.01.01-".
    EXPECT_EQ(s.description, QStringLiteral("Rendszám = NFR, Mo. első forg. hely. = 2013.01.01-, Régi verziókat is"));
}

// Every statement against the seeded schema: one search with every column and every
// filter, and the searches a user makes.
class VehicleSearchServerTest : public registertest::RegisterTest
{
protected:
    // Runs the search and reduces each row to "plate|mark", where the mark is "*" for a vehicle
    // found by an earlier plate. A row without plate and mark gives "|". Sorting makes the
    // comparison independent of the order in which the server returns the rows.
    QStringList plates(const TVehicleSearchCriteria &c)
    {
        const TVehicleSearchStatement s = BuildVehicleSearch(c, 1);
        QStringList out;
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(s.sql, s.params))
            out << row.value(QStringLiteral("LIC_PLATE_NUM")).toString() + u'|' +
                       row.value(QStringLiteral("CHANGED_LIC")).toString();
        out.sort();
        return out;
    }
};

// First proves that the server accepts the statement with everything switched on, then adds
// vehicles of its own and checks what single searches find.
TEST_F(VehicleSearchServerTest, EveryColumnAndFilterRunsAndTheSearchesFindTheirVehicles)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TVehicleSearchCriteria all;
    for (int row = 0; row < VehicleSearchChoosableColumns; ++row)
        all.chosenColumns << row;
    all.zizColumns = all.emailColumns = all.mobileColumns = true;
    all.plate = QStringLiteral("N");
    all.vin = QStringLiteral("W");
    all.fin = QStringLiteral("X");
    all.motorSerial = QStringLiteral("B");
    all.ownOrderNo = QStringLiteral("UJ");
    all.typedModel = QStringLiteral("FORD");
    all.payerId = all.ownerId = all.contactId = 1;
    all.memo = all.brand = all.model = all.type = all.design = all.motorType = all.colour = QStringLiteral("a");
    all.transmission = 2;
    all.vehicleKind = 1;
    all.vehicleClasses = {1, 2};
    all.stockTypes = {0};
    all.duplicatedPlate = all.duplicatedVin = true;
    all.greenCardVisible = true;
    // Runs over the whole enumeration up to Count, so a date filter added later is tried here
    // without a change.
    for (int f = 0; f < int(TVehicleDateFilter::Count); ++f) {
        all.dateFrom[f] = QDate(2000, 1, 1);
        all.dateTo[f] = QDate(2030, 12, 31);
    }
    all.kmFrom = 1;
    all.kmTo = 500000;
    all.carGuidFilter = QStringLiteral("x");
    all.carIdFilter = 1;
    const TVehicleSearchStatement s = BuildVehicleSearch(all, 1);
    // Only the absence of an error counts; the filters together are so narrow that the rows would
    // say nothing.
    EXPECT_NO_THROW(qiro::masterdata::RegisterQueryRows(s.sql, s.params)) << s.sql.toStdString();
    // Second pass for the branches that the first could not reach: the other vehicle kind, the
    // "not given" choices beside the listed values, and the switches for old versions, deleted
    // vehicles and all stock types.
    all.vehicleKind = 0;
    all.vehicleClassNone = all.stockTypeNone = true;
    all.oldVersions = all.deleted = all.allStockTypes = true;
    const TVehicleSearchStatement s2 = BuildVehicleSearch(all, 2);
    EXPECT_NO_THROW(qiro::masterdata::RegisterQueryRows(s2.sql, s2.params)) << s2.sql.toStdString();

    // The Focus is found by the plate it had before, and marked.
    TVehicleSearchCriteria byOldPlate;
    byOldPlate.plate = QStringLiteral("NFR-310");
    EXPECT_EQ(plates(byOldPlate), QStringList{"NFR-311|*"});
    byOldPlate.oldVersions = true;
    // With old versions included, the earlier version is a row of its own. It carries the searched
    // plate itself and so has no mark, while the current NFR-311 keeps its "*".
    EXPECT_EQ(plates(byOldPlate), (QStringList{"NFR-310|", "NFR-311|*"}));
    // The searches below count only this test's own vehicles: models, plates and order
    // numbers starting with "ZZVS" / "ZZV" that no other row has.
    serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, lic_plate_num, brand_id, cartype_desc) values "
                             "(98301, 98301, 'zzvs-kuga', 'ZZV-452', 1, 'ZZVS Kuga Titanium'), "
                             "(98302, 98302, 'zzvs-stock', null, 1, 'ZZVS KUGA ST-Line'), "
                             "(98303, 98303, 'zzvs-focus', 'ZZV-453', 1, 'ZZVS Focus Trend'), "
                             "(98304, 98304, 'zzvs-used', 'ZZV-454', 1, 'ZZVS Focus Active'), "
                             "(98305, 98305, 'zzvs-mazda', 'ZZM-625', 3, 'ZZVS CX-5')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id) values "
                             "(98302, 'zzvs-stock', 98902, 'ZZVS-UJ-1', 'new', 1, 1), "
                             "(98304, 'zzvs-used', 98904, 'ZZVS-HV-1', 'used', 1, 1)"));
    // The typed model in any case; the stock vehicle without a plate is found too.
    TVehicleSearchCriteria kuga;
    kuga.typedModel = QStringLiteral("zzvs kuga");
    // "ZZV-452|" comes before "|" because Z sorts ahead of the bar. The second entry is the stock
    // vehicle, whose plate is null.
    EXPECT_EQ(plates(kuga), (QStringList{"ZZV-452|", "|"}));
    // New vehicles of a make: of the make's own cars, only the one with a new order.
    TVehicleSearchCriteria newOnes;
    newOnes.vehicleKind = 0;
    newOnes.brand = QStringLiteral("ford");
    const TVehicleSearchStatement n = BuildVehicleSearch(newOnes, 1);
    QList<QVariantMap> rows;
    // The make also matches cars that were in the schema before, so only rows with this test's
    // "zzvs-" ids are kept.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(n.sql, n.params))
        if (row.value(QStringLiteral("CAR_GUID")).toString().startsWith(QLatin1String("zzvs-")))
            rows << row;
    // Four of the added cars are of make 1. Two have no order and one has a "used" order, which
    // leaves the stock vehicle. ASSERT is needed because first() on an empty list is invalid.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("OWN_ORDER_NUMBER")).toString(), QStringLiteral("ZZVS-UJ-1"));
    EXPECT_EQ(rows.first().value(QStringLiteral("IS_BRAND_BRAND")).toString(), QStringLiteral("Y"));
    TVehicleSearchCriteria foreign;
    foreign.plate = QStringLiteral("ZZM");
    const TVehicleSearchStatement f = BuildVehicleSearch(foreign, 1);
    const QList<QVariantMap> mazda = qiro::masterdata::RegisterQueryRows(f.sql, f.params);
    ASSERT_EQ(mazda.size(), 1);
    // For a make that is not the own brand the column is empty, not "N"; a test for "N" would
    // never match.
    EXPECT_TRUE(mazda.first().value(QStringLiteral("IS_BRAND_BRAND")).toString().isEmpty());
    EXPECT_EQ(mazda.first().value(QStringLiteral("BRAND")).toString(), QStringLiteral("MAZDA"));
    // Plate filters are case-sensitive.
    TVehicleSearchCriteria lower;
    // The same beginning in capitals found the Mazda just before, so only the case can be the
    // reason for the empty result. The typed model, by contrast, is found in any case.
    lower.plate = QStringLiteral("zzm");
    EXPECT_TRUE(plates(lower).isEmpty());
    TVehicleSearchCriteria upper;
    upper.plate = QStringLiteral("ZZV-45");
    // Three plates begin with "ZZV-45". ZZM-625 differs in its third letter, and the stock vehicle
    // has no plate to compare.
    EXPECT_EQ(plates(upper), (QStringList{"ZZV-452|", "ZZV-453|", "ZZV-454|"}));
}

} // namespace
