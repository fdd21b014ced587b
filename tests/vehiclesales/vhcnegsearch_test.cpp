// The negotiation search's query: which conditions the filters give and in which form,
// typed texts only as parameters that match themselves, and every filter run on the
// reference server against negotiations of this test.

#include "../vehicles/vhcsalesfixture.h"
#include "../base/testlanguagesource.h"
#include "base/clock.h"

#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/lookupadapters.h"
#include "vehiclesales/core/vhcnegsearchsql.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace qiro::vhcneg;

// The default filters of the window: live state, the own site, the last 30 days.
TNegSearchCriteria defaultCriteria()
{
    // Filters left unset here add no condition: the test that uses these criteria gets four
    // conditions, two from the date and one each from site and state.
    TNegSearchCriteria c;
    c.states = {QStringLiteral("Állapot"), QStringLiteral("= 1"), QStringLiteral("Élő")};
    c.sites = {QStringLiteral("Telephely"), QStringLiteral("= 1"), QStringLiteral("Budapest")};
    // The dates feed the SQL and the two texts feed the description, so both must name the same
    // range. Fixed days instead of the clock let the description be compared literally.
    c.recordCreateDate = {QStringLiteral("Rögzítés dátum"), QDate(2026, 1, 1), QDate(2026, 1, 31),
                          QStringLiteral("2026.01.01"), QStringLiteral("2026.01.31")};
    return c;
}

// The conditions of a part of the text, without their leading AND.
QStringList conditionsOf(const QString &part)
{
    // The query text separates its lines with CR LF. Skipping empty pieces makes a part without
    // conditions come back as an empty list, which equals an expected {}.
    QStringList lines = part.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString &l : lines) {
        l = l.trimmed();
        // The check needs the trimmed line, because the text may be indented before the AND. Four
        // characters are cut, the word and its space.
        if (l.startsWith(QStringLiteral("AND ")))
            l = l.mid(4).trimmed();
    }
    return lines;
}

// The filter conditions are the last part of the text.
QStringList conditionLines(const TNegSearchQuery &q)
{
    // last() needs a non-empty list, so the builder must deliver at least one part even when no
    // filter is set.
    return conditionsOf(q.sql.last());
}

// Checks the order and form of the conditions, the fixed conditions around them, and the readable
// description.
TEST(VhcNegotiationSearchSql, DefaultFiltersGiveTheirConditionsInsideTheFixedFrame)
{
    const TNegSearchQuery q = BuildNegotiationSearch(defaultCriteria(), QString(), false);
    const QStringList lines = conditionLines(q);
    // ASSERT, because the at() calls below would run out of range on a shorter list.
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    // Only the start is compared, so the way the date is written inside to_date stays open. The
    // order is the builder's own: date, site, state, although the criteria were filled with the
    // state first.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("tbl.RECORD_CREATE_DATE >= to_date(")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("tbl.RECORD_CREATE_DATE <= to_date(")));
    EXPECT_EQ(lines.at(2), QStringLiteral("tbl.site_id = 1"));
    EXPECT_EQ(lines.at(3), QStringLiteral("tbl.STATE_ID = 1"));
    // The fixed conditions are not in the filter part, so the search goes over all parts joined.
    const QString all = q.sql.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("tbl.GUID NOT LIKE '-TEMPXXX%'")));
    EXPECT_TRUE(all.contains(QStringLiteral("tbl.SUBSTATUS_ID = subst.ID(+)")));
    // item_vhc is the alias of the joined vehicle rows. Without a vehicle field it must not
    // appear, otherwise a negotiation with several vehicles could be listed several times.
    EXPECT_FALSE(all.contains(QStringLiteral("item_vhc")));
    // The site and state clauses and the dates stand in the text itself, so these filters need no
    // parameter.
    EXPECT_TRUE(q.params.isEmpty());
    EXPECT_EQ(q.description,
              QStringLiteral("Rögzítés dátum = 2026.01.01-2026.01.31, Telephely = Budapest, Állapot = Élő"));
}

// Table of single filters. Each entry starts from fresh criteria, changes one thing and states the
// exact condition lines and description that must result.
TEST(VhcNegotiationSearchSql, FilterFormsFollowTheChosenFieldsAndTheBoxStates)
{
    struct Case
    {
        // Also steers the loop below: a name starting with "a from date" is compared by prefix and
        // not against the expected list.
        const char *name;
        std::function<void(TNegSearchCriteria &)> set;
        // Passed on as the builder's last argument. The first two entries differ in nothing else,
        // and it turns the subquery into conditions on the joined rows.
        bool vehicleField;
        QStringList expected; // condition lines without the leading "AND "
        // Kept as UTF-8 and decoded in the loop. An empty text means that the filter adds nothing
        // to the description.
        const char *description;
    } cases[] = {
        {"make without a vehicle field: a subquery",
         [](TNegSearchCriteria &c) { c.brand = {QStringLiteral("Gyártmány"), QStringLiteral("Ford")}; },
         false,
         {QStringLiteral("tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM VHC_NEG_VEHICLE WHERE UPPER(BRAND) LIKE "
                         "UPPER(:pflt1) ESCAPE '\\')")},
         "Gyártmány = Ford"},
        {"make with a vehicle field: on the joined rows",
         [](TNegSearchCriteria &c) { c.brand = {QStringLiteral("Gyártmány"), QStringLiteral("Ford")}; },
         true,
         {QStringLiteral("item_vhc.deleted(+) IS NULL"), QStringLiteral("item_vhc.vhc_negotiation_id(+) = tbl.ID"),
          QStringLiteral("UPPER(item_vhc.BRAND) LIKE UPPER(:pflt1) ESCAPE '\\'")},
         "Gyártmány = Ford"},
        {"both vehicle types cleared: no type condition",
         [](TNegSearchCriteria &c) { c.vehicleTypeNew.checked = c.vehicleTypeUsed.checked = false; },
         false,
         {},
         ""},
        {"used vehicles only",
         [](TNegSearchCriteria &c) {
             // Both boxes start out checked, so clearing the new one leaves used vehicles, type 2.
             // The caption is set by hand because the description shows it.
             c.vehicleTypeNew.checked = false;
             c.vehicleTypeUsed.caption = QStringLiteral("Használt jármű");
         },
         false,
         {QStringLiteral("tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM VHC_NEG_VEHICLE WHERE VHC_NEG_VEHICLE_TYPE_ID = 2)")},
         "Használt jármű"},
        {"financing need ticked",
         [](TNegSearchCriteria &c) {
             // The field has more than two states: 1 asks for IS NOT NULL, 0 for IS NULL, and the
             // untouched value gives no condition, as the other entries show.
             c.financed = 1;
             c.financedCaption = QStringLiteral("Finanszírozási igény");
         },
         false,
         {QStringLiteral("tbl.FIN_FINANCED_VEHICLE IS NOT NULL")},
         "Finanszírozási igény"},
        {"financing need cleared: no description item",
         [](TNegSearchCriteria &c) { c.financed = 0; },
         false,
         {QStringLiteral("tbl.FIN_FINANCED_VEHICLE IS NULL")},
         ""},
        {"amounts rounded to whole numbers, a zero bound left out",
         [](TNegSearchCriteria &c) {
             // 4999999.6 is rounded to 5000000 in the condition, while the description keeps the
             // typed "4 999 999,6". The upper bound 0 counts as open, so no <= condition follows
             // and nothing stands after the two dots.
             c.maxPurchasePrice = {QStringLiteral("Vásárlásra szánt összeg"), 4999999.6, 0, QStringLiteral("4 999 999,6"),
                                   QString()};
         },
         false,
         {QStringLiteral("tbl.FIN_MAX_PURCHASE_PRICE >= 5000000")},
         "Vásárlásra szánt összeg = 4 999 999,6.."},
        {"a from date alone",
         [](TNegSearchCriteria &c) {
             // An invalid QDate is the open end of the range: one condition instead of two, and a
             // description that ends in the dash.
             c.nextCallbackDate = {QStringLiteral("Következő visszahívás dátum"), QDate(2026, 3, 1), QDate(),
                                   QStringLiteral("2026.03.01"), QString()};
         },
         false,
         {},
         "Következő visszahívás dátum = 2026.03.01-"},
        {"order number by its key on either order",
         [](TNegSearchCriteria &c) {
             // The typed order number goes only into the description and the key 16001 is what is
             // compared. Both subqueries use the same :pflt1, so one bound value serves the new
             // and the used car column.
             c.vehicleOrderNo = {QStringLiteral("Rendelési szám"), QStringLiteral("UJ-2025-0201"), QStringLiteral("16001")};
         },
         false,
         {QStringLiteral("(tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM VHC_NEG_VEHICLE WHERE NCAR_BASIC_DATA_ID = "
                         ":pflt1) OR tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM VHC_NEG_VEHICLE WHERE "
                         "UCAR_BASIC_DATA_ID = :pflt1))")},
         "Rendelési szám = UJ-2025-0201"},
    };
    for (const Case &c : cases) {
        // New criteria for each entry, so that no filter leaks from one case into the next.
        TNegSearchCriteria criteria;
        c.set(criteria);
        const TNegSearchQuery q = BuildNegotiationSearch(criteria, QString(), c.vehicleField);
        // The joins come before the filters.
        const QStringList got = conditionsOf(q.sql.at(q.sql.size() - 2)) + conditionLines(q);
        // The expected list of this entry is empty, so it has to take this branch. Under another
        // name it would fail in the comparison below.
        if (QByteArray(c.name).startsWith("a from date")) {
            // A failing ASSERT leaves the whole test, so the entries after this one are not run
            // then.
            ASSERT_EQ(got.size(), 1) << c.name;
            EXPECT_TRUE(got.first().startsWith(QStringLiteral("tbl.NEXT_CALLBACK_DATE >= to_date("))) << c.name;
        } else {
            // The lists are compared in order, join conditions first and filters after them.
            EXPECT_EQ(got, c.expected) << c.name;
        }
        EXPECT_EQ(q.description, QString::fromUtf8(c.description)) << c.name;
    }
}

// A typed text must not reach the SQL text, and its special characters must lose their meaning in
// LIKE.
TEST(VhcNegotiationSearchSql, TypedTextsTravelOnlyAsParametersAndMatchThemselves)
{
    TNegSearchCriteria c;
    // The quote would end a string literal if the text were pasted into the SQL. As a parameter it
    // needs no change.
    c.serialNumber = {QStringLiteral("Sorszám"), QStringLiteral("TN/1'; DELETE")};
    c.serialBySubstring = true;
    // Underscore and percent are the wildcards of LIKE, so both must be escaped to stand for
    // themselves.
    c.compensationLicPlateNo = {QStringLiteral("Rendszám"), QStringLiteral("AB_1%")};
    const TNegSearchQuery q = BuildNegotiationSearch(c, QString(), false);
    const QString all = q.sql.join(QString());
    EXPECT_FALSE(all.contains(QStringLiteral("DELETE")));
    EXPECT_FALSE(all.contains(QStringLiteral("AB_1")));
    // Guards the two at() calls below.
    ASSERT_EQ(q.params.size(), 2);
    // AB_1% becomes AB\_1\% and then gets a percent sign on each side. The plate is parameter 0
    // although the serial number was set first, because the builder decides the order.
    EXPECT_EQ(q.params.at(0).second, QStringLiteral("%AB\\_1\\%%"));
    EXPECT_EQ(q.params.at(1).second, QStringLiteral("%TN/1'; DELETE%"));
    // The escape character itself is doubled, otherwise it would swallow the letter after it. With
    // false there is no leading percent sign, so the value matches from the start of the text: a\b
    // gives a\\b%.
    EXPECT_EQ(qiro::SearchLikeValue(QStringLiteral("a\\b"), false), QStringLiteral("a\\\\b%"));
}

// Sends the builder's result to the reference server unchanged, so that a condition is judged by
// the rows it finds and not by its wording.
class VhcNegotiationSearchRun : public vhcsalestest::VhcSalesSuite
{
protected:
    // The ids of this test's negotiations the query finds.
    QList<int> run(const TNegSearchCriteria &criteria, const QString &selectList = QString(), bool vehicleField = false)
    {
        const TNegSearchQuery q = BuildNegotiationSearch(criteria, selectList, vehicleField);
        TZRpcClientDBQuery query;
        query.SetSession(qiro::masterdata::RegisterSession());
        query.SetSql(q.sql);
        // The parameters are pairs of name and value. They are set after the text that names them
        // and before Open.
        for (const auto &[name, value] : q.params)
            qiro::masterdata::SetRegisterParam(query, name, value);
        QList<int> ids;
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            const int id = query.FieldByName(QStringLiteral("ID"))->AsInteger();
            // Other negotiations on the server are ignored, so the results can be compared
            // exactly. Rows added for this test need an id from 18871 to 18879.
            if (id >= 18871 && id <= 18879)
                ids << id;
        }
        // The expected lists are written in ascending order. Duplicates are kept on purpose of the
        // comparison: a negotiation returned twice would make it fail.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// First all filters are set together and must still find 18871, then single filters must separate
// the three rows. Since the conditions are joined with AND, one that wrongly rejects 18871 empties
// the first result.
TEST_F(VhcNegotiationSearchRun, EveryFilterRunsOnTheServerAndFindsItsNegotiation)
{
    // 18871 carries a value for every filter; 18872 is a plain live negotiation; 18873 is an
    // archived version of 18871.
    serverSql(QStringLiteral(
        "insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, serial_number_revision, "
        "state_id, status_id, substatus_id, salesman_usr_id, administrator_usr_id, cus_id, cus_contact_id, "
        "record_create_date, record_create_usr_id, record_modify_date, record_modify_usr_id, plan_purchase_date, "
        "next_callback_date, next_negotiation_date, fin_financed_vehicle, fin_max_purchase_price, "
        "fin_max_self_source_amount, fin_max_amount_per_month, media_others, media_test_vehicle_program, "
        "media_incoming_customer, media_web_interest_customer, media_external_recommendation, "
        "media_returning_customer, media_service_repair_customer, media_importer_lead, realize_date, realize_user_id, "
        "delay_date, delay_user_id, delay_reason_id, cancel_date, cancel_user_id, cancel_reason_id, delete_date, "
        "delete_user_id, delete_reason_id, close_date, close_user_id) values "
        "(18871, 'S18871', 1, 'TN/2026/871', 'TN', 2, 1, 2, 3, 2, 1, 5, 6, '2026-01-10 08:00:00', 2, "
        "'2026-01-11 08:00:00', 1, '2026-02-01 00:00:00', '2026-02-02 00:00:00', '2026-02-03 00:00:00', 'y', 9000000, "
        "2000000, 150000, 'Kiállítás 50% kedvezmény', 'y', 'y', 'y', 'y', 'y', 'y', 'y', '2026-01-20 00:00:00', 2, "
        "'2026-01-21 00:00:00', 2, 1, '2026-01-22 00:00:00', 2, 1, '2026-01-23 00:00:00', 2, 1, "
        "'2026-01-24 00:00:00', 2), "
        "(18872, 'S18872', 1, 'TN/2026/872', 'TN', 1, 1, 1, null, 1, 1, 6, null, '2026-01-12 08:00:00', 1, null, null, "
        "null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
        "null, null, null, null, null, null, null, null, null, null), "
        "(18873, 'S18871', 1, 'TN/2026/871', 'TN', 1, 2, 2, 3, 2, 1, 5, 6, '2026-01-09 08:00:00', 2, null, null, null, "
        "null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
        "null, null, null, null, null, null, null, null, null)"));
    // The vehicle type is 1, which the filters below keep by clearing the used box, and 16001 is
    // the key behind the vehicle order number. The other texts are chosen so that each vehicle
    // filter matches a part of them.
    serverSql(QStringLiteral(
        "insert into vhc_neg_vehicle (id, guid, negotiation_id, vhc_negotiation_id, vhc_neg_vehicle_type_id, "
        "vhc_neg_vehicle_kind_id, ncar_basic_data_id, brand, model, type, design, motortype, color, model_year, "
        "model_code, color_code, memo) values (18871, 'SV18871', 18871, 18871, 1, 1, '16001', 'Ford', 'Kuga', "
        "'Titanium', 'SUV', '2.5 PHEV', 'Magnetic szürke', '2026', 'KG-26', 'J7', 'Vonóhorog kell')"));
    serverSql(QStringLiteral(
        "insert into vhc_neg_financing (id, guid, vhc_negotiation_id, fin_financing_type_id, fin_customer_id, "
        "fin_currency_id) values (18871, 'SF18871', 18871, 1, 5, 1)"));
    // 9601 is the key the trade-in order number filter passes. It stands in the used car column,
    // while the vehicle above uses the new car column.
    serverSql(QStringLiteral(
        "insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, vhc_neg_compensation_kind_id, "
        "ucar_basic_data_id, lic_plate_no, brand, model, type, design, motortype, color, fuel_id, product_date, "
        "credit_exists, memo) values (18871, 'SC18871', 18871, 1, '9601', 'KLT-871', 'Opel', 'Astra', 'Enjoy', "
        "'Kombi', '1.6', 'Fehér', 1, '2016-05-01 00:00:00', 'y', 'Téli gumi jár hozzá')"));
    // The advertisement hangs on the archived 18873, not on 18871. The two share their guid, and
    // the filter has to find both through it.
    serverSql(QStringLiteral(
        "insert into media_advertising_link (id, vhc_negotiation_id, action_source_id, media_id) values "
        "(18871, 18873, 2, 2)"));
    serverSql(QStringLiteral(
        "insert into media_cust_recomm_link (id, vhc_negotiation_id, cus_id) values (18871, 18871, 6)"));
    // The partner of 18871 is a fleet customer (sales category 3).
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (18871, 5, 3)"));
    login();

    // The captions and display texts are only placeholders here, because run() does not look at
    // the description.
    TNegSearchCriteria all;
    const auto key = [](int k) {
        return qiro::TSearchKeyFilter{QStringLiteral("x"), QStringLiteral("x"), k};
    };
    const auto text = [](const char *t) {
        return qiro::TSearchTextFilter{QStringLiteral("x"), QString::fromUtf8(t)};
    };
    // From and to are the same day. The rows carry times such as 08:00, so the upper bound must
    // cover the whole day for 18871 to be found.
    const auto day = [](int m, int d) {
        return qiro::TSearchDateFilter{QStringLiteral("x"), QDate(2026, m, d), QDate(2026, m, d), QString(),
                                       QString()};
    };
    // The clause is finished SQL that goes behind the column name, either a comparison or an IN
    // list.
    const auto in = [](const char *clause) {
        return qiro::TSearchSelectionFilter{QStringLiteral("x"), QString::fromLatin1(clause), QString()};
    };
    const qiro::TSearchCheckFilter on{QStringLiteral("x"), true};
    // Typed in lower case against TN/2026/871, which shows that case is ignored. The text also
    // fits 18872, so other filters have to exclude that one.
    all.serialNumber = text("tn/2026/87");
    all.statuses = in("= 2");
    all.substatuses = in(" IN (3,4)");
    all.states = in("= 1");
    all.sites = in("= 1");
    // The category is not a field of the negotiation. It is reached through the partner, customer
    // 5, and its custype_link row with type 3.
    all.salesCategories = in(" IN (3,5)");
    all.customer = key(5);
    all.contact = key(6);
    all.salesman = key(2);
    all.administrator = key(1);
    all.recordCreateUser = key(2);
    all.recordModifyUser = key(1);
    all.planPurchaseDate = day(2, 1);
    all.nextCallbackDate = day(2, 2);
    all.nextNegotiationDate = day(2, 3);
    all.recordCreateDate = day(1, 10);
    all.recordModifyDate = day(1, 11);
    all.financed = 1;
    // The stored 9000000 equals the upper bound, so the bounds must be inclusive. The next two
    // lines do the same with one side left open by 0.
    all.maxPurchasePrice = {QStringLiteral("x"), 8000000, 9000000, QString(), QString()};
    all.maxSelfSourceAmount = {QStringLiteral("x"), 2000000, 0, QString(), QString()};
    all.maxAmountPerMonth = {QStringLiteral("x"), 0, 150000, QString(), QString()};
    all.financier = key(5);
    all.financingTypes = in("= 1");
    all.currencies = in("= 1");
    all.vehicleTypeUsed.checked = false;
    all.vehicleKinds = in("= 1");
    all.vehicleOrderNo = {QStringLiteral("x"), QStringLiteral("UJ-2025-0201"), QStringLiteral("16001")};
    // Found inside "Vonóhorog", so the memo has to be searched in the middle as well.
    all.vehicleMemo = text("horog");
    all.brand = text("fo");
    all.model = text("ku");
    all.type = text("tita");
    all.design = text("su");
    all.motorType = text("2.5");
    all.color = text("magnetic");
    all.modelYear = text("2026");
    all.modelCode = text("kg-");
    all.colorCode = text("j");
    // The list holds pointers, so the assignment in the loop reaches the fields of the criteria
    // and not copies.
    for (qiro::TSearchCheckFilter *f :
         {&all.mediaAdvertising, &all.mediaCustomerRecommendation, &all.mediaOthers,
          &all.mediaTestVehicleProgram, &all.mediaExternalRecommendation, &all.mediaIncomingCustomer,
          &all.mediaReturningCustomer, &all.mediaWebInterestCustomer, &all.mediaServiceRepairCustomer,
          &all.mediaImporterLead})
        *f = on;
    all.mediaAdvertisingSource = key(2);
    all.mediaRecommendingCustomer = key(6);
    // A typed "%" matches itself.
    all.mediaOthersMemo = text("50%");
    all.compensationExists = on;
    all.compensationCreditExists = on;
    all.compensationKinds = in("= 1");
    // Matches KLT-871 in its middle and not from its start.
    all.compensationLicPlateNo = text("t-87");
    all.compensationOrderNo = {QStringLiteral("x"), QStringLiteral("HV-2024-0096"), QStringLiteral("9601")};
    all.compensationMemo = text("gumi");
    all.compensationBrand = text("op");
    all.compensationModel = text("ast");
    all.compensationType = text("enj");
    all.compensationDesign = text("kom");
    all.compensationMotorType = text("1.6");
    all.compensationColor = text("feh");
    all.compensationFuel = key(1);
    // A typed year is compared with a stored date, here 2016-05-01.
    all.compensationProductYear = text("2016");
    all.realizeDate = day(1, 20);
    all.delayDate = day(1, 21);
    all.cancelDate = day(1, 22);
    all.deleteDate = day(1, 23);
    all.closeDate = day(1, 24);
    all.realizeUser = key(2);
    all.delayUser = key(2);
    all.cancelUser = key(2);
    all.deleteUser = key(2);
    all.closeUser = key(2);
    all.delayReason = key(1);
    all.cancelReason = key(1);
    all.deleteReason = key(1);
    // Switches the serial number to the form with a percent sign on both sides. The prefix form is
    // covered by the cases below.
    all.serialBySubstring = true;
    EXPECT_EQ(run(all), QList<int>{18871});
    // With a vehicle field chosen, on the joined vehicle rows.
    EXPECT_EQ(run(all, QStringLiteral("      , item_vhc.BRAND AS VEHICLE_BRAND \r\n"), true), QList<int>{18871});

    // Each of these, on its own, tells the two live negotiations apart.
    struct Case
    {
        const char *name;
        // std::function, because most of the setters capture the helper lambdas and could not be
        // plain function pointers.
        std::function<void(TNegSearchCriteria &)> set;
        QList<int> ids;
    } cases[] = {
        {"no filter", [](TNegSearchCriteria &) {}, {18871, 18872, 18873}},
        {"live only", [&](TNegSearchCriteria &c) { c.states = in("= 1"); }, {18871, 18872}},
        {"serial prefix ignores case", [&](TNegSearchCriteria &c) { c.serialNumber = text("tn/2026/872"); }, {18872}},
        {"serial part only with the substring box", [&](TNegSearchCriteria &c) { c.serialNumber = text("026/872"); }, {}},
        {"an advertisement on another version counts",
         [&](TNegSearchCriteria &c) { c.mediaAdvertising = on; },
         {18871, 18873}},
        {"no financing need", [&](TNegSearchCriteria &c) { c.financed = 0; }, {18872, 18873}},
        {"a literal percent sign", [&](TNegSearchCriteria &c) { c.mediaOthersMemo = text("0%k"); }, {}},
        {"a quote is just a letter", [&](TNegSearchCriteria &c) { c.brand = text("F'"); }, {}},
        {"by sales category", [&](TNegSearchCriteria &c) { c.salesCategories = in("= 3"); }, {18871, 18873}},
        {"not categorised", [&](TNegSearchCriteria &c) { c.nonCategorized = on; }, {18872}},
    };
    // Two cases explain themselves only by the data. 026/872 finds nothing without the substring
    // box, since the serial number starts with TN. 0%k would match "50% kedvezmény" if the percent
    // sign were a wildcard, but the text has a space between % and k.
    for (const Case &c : cases) {
        TNegSearchCriteria criteria;
        c.set(criteria);
        EXPECT_EQ(run(criteria), c.ids) << c.name;
    }
}

} // namespace

namespace {

using choosertest::OnModal;

// Helpers for tests that drive the real window. They read the result from the data module's shared
// table, which the window fills.
class VhcNegotiationSearchWindow : public vhcsalestest::VhcSalesSuite
{
protected:
    static void seed()
    {
        // The rows are dated now, so that they fall inside the recent days the window searches by
        // default.
        const QString today = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Deleting first lets every test call seed() without clashing with the ids of an earlier
        // call.
        serverSql(QStringLiteral("delete from vhc_negotiation where id in (18881, 18882)"));
        // The two rows differ in their state: 18881 is live (1) and 18882 archived (2). The single
        // arg() fills both places marked %1.
        serverSql(QStringLiteral(
                      "insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                      "serial_number_revision, state_id, status_id, salesman_usr_id, administrator_usr_id, cus_id, "
                      "record_create_date) values (18881, 'W18881', 1, 'TN/2026/881', 'TN', 1, 1, 1, 2, 2, 6, '%1'), "
                      "(18882, 'W18882', 1, 'TN/2026/882', 'TN', 1, 2, 1, 2, 2, 6, '%1')")
                      .arg(today));
        // Gives 18881 exactly one trade-in, which a later test counts in the item grid.
        serverSql(QStringLiteral("delete from vhc_neg_compensation where id = 18881"));
        serverSql(QStringLiteral("insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, brand, lic_plate_no) "
                                 "values (18881, 'WC18881', 18881, 'Opel', 'WIN-881')"));
    }
    static QStringList serials(TfrmVhcNegotiationSearch *w)
    {
        Q_UNUSED(w);
        QStringList out;
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        // A table that was not opened gives an empty list, so "no search ran" and "nothing found"
        // look the same here.
        if (rows->Active())
            for (rows->First(); !rows->Eof(); rows->Next())
                if (rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString().startsWith(QLatin1String("TN/2026/88")))
                    out << rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        out.sort();
        return out;
    }
    // Also moves the table's current row. Callers rely on that, as the window's buttons act on the
    // row it leaves behind.
    static bool locate(const QString &serial)
    {
        return TdmVhcNegotiation::Instance()->mdSearch->Locate(QStringLiteral("SERIAL_NUMBER"), serial, {});
    }
};

TEST_F(VhcNegotiationSearchWindow, TheFinancingFiltersSitInTheirGroupsAndTheBulkButtonHasItsText)
{
    // The texts must be in place before the window is built, because the captions are compared
    // with them.
    TestLanguageSource language;
    language.Put(4000824, {QStringLiteral("Csoportos műveletek"), QString()});
    language.Put(2002001, {QStringLiteral("Igény"), QString()});
    language.Put(4200055, {QStringLiteral("Ajánlatok"), QString()});
    language.SetActiveLanguage(0);
    login();
    // Climbs from the control's parent and returns the title of the innermost group box. A control
    // outside any group gives an empty text, which fails the comparison.
    const auto groupOf = [](QWidget *control) {
        for (QWidget *p = control->parentWidget(); p; p = p->parentWidget())
            if (auto *group = qobject_cast<QGroupBox *>(p))
                return group->title();
        return QString();
    };
    // The handler has to exist before the window opens, since the opening call returns only after
    // the window is closed. So the handler must close it on every path.
    OnModal<TfrmVhcNegotiationSearch> onSearch([&](TfrmVhcNegotiationSearch *w) {
        EXPECT_EQ(w->btnFunctions->text(), QStringLiteral("Csoportos műveletek"));
        // The controls are of different classes, so the casts give the list one common pointer
        // type.
        for (QWidget *wish : {static_cast<QWidget *>(w->cueMaxPurchasePriceFrom),
                              static_cast<QWidget *>(w->cueMaxAmountPerMonthTo),
                              static_cast<QWidget *>(w->cbFinancedVehicle)})
            EXPECT_EQ(groupOf(wish), QStringLiteral("Igény")) << wish->objectName().toStdString();
        for (QWidget *offer : {static_cast<QWidget *>(w->cmbeFinancier), static_cast<QWidget *>(w->dblcmbFinancingType),
                               static_cast<QWidget *>(w->dblcmbCurrency)})
            EXPECT_EQ(groupOf(offer), QStringLiteral("Ajánlatok")) << offer->objectName().toStdString();
        w->reject();
    });
    EXPECT_FALSE(ChooseVhcNegotiation(0, true, nullptr));
    // Without this check the test would pass even if the window had never appeared.
    EXPECT_TRUE(onSearch.answered());
}

TEST_F(VhcNegotiationSearchWindow, APresetSerialSearchesAtOnceAndAChoiceComesBackCancelClearsIt)
{
    seed();
    login();
    // Declared outside the block, because the window and its rows are looked at inside the handler
    // but judged after it closed.
    QStringList found;
    QString description;
    {
        OnModal<TfrmVhcNegotiationSearch> onSearch([&](TfrmVhcNegotiationSearch *w) {
            // Nothing was clicked yet, so these rows prove that the preset serial number started
            // the search by itself.
            found = serials(w);
            description = w->FilterDescription;
            // The list comes sorted by its first shown column.
            const int first = FirstVisibleColumnIndex(w->tvSearch);
            EXPECT_GE(first, 0);
            // The index is negative when no column is shown, and it must not reach GetColumn then.
            if (first >= 0) {
                EXPECT_EQ(w->tvSearch->GetColumn(first)->SortOrder(), qiro::grid::SortOrder::Ascending);
            }
            EXPECT_TRUE(w->btnSelect->isVisible());
            // Puts the current row on 881, which is the one Enter then chooses.
            if (!locate(QStringLiteral("TN/2026/881"))) {
                ADD_FAILURE() << "not listed: " << found.join(u',').toStdString();
                w->reject();
                return;
            }
            w->tvSearch->setFocus();
            QTest::keyClick(w->tvSearch, Qt::Key_Return);
            // Enter chose the row and closed the window.
            if (w->isVisible()) {
                // The window has to be closed here too, otherwise the modal call would not return
                // and the test would hang.
                ADD_FAILURE() << "Enter did not choose";
                w->reject();
            }
        });
        TVhcNegotiationFilterRec filter;
        // Fits both seeded serial numbers, 881 and 882. The default state filter is what leaves
        // only the live one.
        filter.SerialNumber = QStringLiteral("tn/2026/88");
        EXPECT_TRUE(ChooseVhcNegotiation(0, true, &filter));
        EXPECT_TRUE(onSearch.answered());
        EXPECT_EQ(filter.ResultId, 18881);
        EXPECT_EQ(filter.ResultSerialNumber, QStringLiteral("TN/2026/881"));
    }
    // The archived version is not live: only the live one is found by default.
    EXPECT_EQ(found, QStringList{QStringLiteral("TN/2026/881")});
    EXPECT_TRUE(description.contains(QStringLiteral("= tn/2026/88"))) << description.toStdString();

    // Two characters wait for the user; cancelling clears the result.
    const int autoClick =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    // A setting of 0 or a missing row would make the comparison with the combo boxes below say
    // nothing.
    EXPECT_GT(autoClick, 0);
    OnModal<TfrmVhcNegotiationSearch> onCancel([&](TfrmVhcNegotiationSearch *w) {
        // This is the same table the first window filled, so it must have been closed in the
        // meantime and not filled again.
        EXPECT_FALSE(TdmVhcNegotiation::Instance()->mdSearch->Active());
        // The partner filters open their chooser once the setting's number of characters is typed.
        for (TZComboEdit *e : {w->cmbeCustomer, w->cmbeContact, w->cmbeFinancier, w->cmbeMediaCustomerRecommendation})
            EXPECT_EQ(e->AutoClickLength(), autoClick) << e->objectName().toStdString();
        // The substatuses follow the checked status; Delete in the status box offers them all again.
        const auto statusesOffered = [] {
            // Collects the distinct statuses the offered substatuses belong to, which shows how
            // far the list is narrowed.
            QStringList ids;
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_SUBSTATUS_SEARCH;
            for (rows->First(); !rows->Eof(); rows->Next())
                if (!ids.contains(rows->FieldByName(QStringLiteral("STATUS_ID"))->AsString()))
                    ids << rows->FieldByName(QStringLiteral("STATUS_ID"))->AsString();
            ids.sort();
            return ids;
        };
        CheckComboSelectKeys(w->dbccboxStatus, QStringLiteral("2"), QStringLiteral(","), true);
        w->dbccboxStatus->SetKeyValue(2);
        EXPECT_EQ(statusesOffered(), QStringList{QStringLiteral("2")});
        w->dbccboxStatus->setFocus();
        QTest::keyClick(w->dbccboxStatus, Qt::Key_Delete);
        // Again the substatuses of every status that has some. None of the offered ones belongs to
        // status 3.
        EXPECT_EQ(statusesOffered(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
        // Choosing from an empty result does not close the window.
        w->btnSelectClick();
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    TVhcNegotiationFilterRec filter;
    filter.SerialNumber = QStringLiteral("TN");
    // The result fields start with leftover values, so the zero and the empty text at the end can
    // only come from the cancelled call.
    filter.ResultId = 5;
    filter.ResultSerialNumber = QStringLiteral("x");
    EXPECT_FALSE(ChooseVhcNegotiation(0, true, &filter));
    EXPECT_TRUE(onCancel.answered());
    EXPECT_EQ(filter.ResultId, 0);
    EXPECT_TRUE(filter.ResultSerialNumber.isEmpty());
}

TEST_F(VhcNegotiationSearchWindow, AnArchivedRowOpensOnlyReadOnlyAndModifyFromTheTradeInsOpensTheirSection)
{
    seed();
    login();
    // All start as false, so a step that is not reached shows up as a failure after the window
    // closed.
    bool updateOff = false, readOnlyOpened = false, tradeInSection = false, editorOpened = false;
    OnModal<TfrmVhcNegotiationSearch> onSearch([&](TfrmVhcNegotiationSearch *w) {
        // Every state, so that the archived version is listed too.
        qiro::CheckComboOf(w->dbccboxState).ClearChecked();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        if (!locate(QStringLiteral("TN/2026/882")) || !locate(QStringLiteral("TN/2026/881"))) {
            ADD_FAILURE() << "not listed";
            w->reject();
            return;
        }
        // The check above ended on 881, so the archived row has to be made current again.
        locate(QStringLiteral("TN/2026/882"));
        // Called directly so that the buttons are up to date with the new row before they are
        // read.
        w->UpdateButtons();
        updateOff = !w->btnUpdate->isEnabled() && w->btnDetails->isEnabled();
        {
            // A second modal window opens from inside the first, so its handler is set up before
            // the click that blocks until the editor closes. The block ends this handler before
            // the next one for the same editor is created.
            OnModal<TfrmVhcNegotiationDetails> onEditor([&](TfrmVhcNegotiationDetails *d) {
                readOnlyOpened = d->ReadOnly() && d->Mode() == TfrmVhcNegotiationDetails::modeView;
                d->reject();
            });
            QTest::mouseClick(w->btnDetails, Qt::LeftButton);
            EXPECT_TRUE(onEditor.answered());
        }
        locate(QStringLiteral("TN/2026/881"));
        // The item grids are shown first, then the count confirms that they follow the current
        // row: 881 has one trade-in.
        w->ShowItemGrids(true);
        EXPECT_EQ(w->tvSearchCompensation->RowCount(), 1);
        // The trade-ins entered, then the modify button pressed.
        QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
        // The event is sent by hand, so the test does not depend on the desktop giving the window
        // real focus. The window remembers the grid entered last, and the modify button uses it to
        // pick the section.
        QApplication::sendEvent(w->tvSearchCompensation, &entered);
        EXPECT_EQ(w->FocusedItemView(), w->tvSearchCompensation);
        w->UpdateButtons();
        OnModal<TfrmVhcNegotiationDetails> onEditor([&](TfrmVhcNegotiationDetails *d) {
            editorOpened = true;
            // The button is tested for null first, so a missing section fails the test instead of
            // crashing it.
            tradeInSection = d->SectionButton(7) && d->SectionButton(7)->isChecked();
            d->reject();
        });
        w->btnUpdateClick();
        EXPECT_TRUE(onEditor.answered());
        w->reject();
    });
    ShowVhcNegotiationSearch(0);
    ASSERT_TRUE(onSearch.answered());
    EXPECT_TRUE(updateOff);
    EXPECT_TRUE(readOnlyOpened);
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(tradeInSection);
}

// The part of the result entered last is framed: the list while the item grids are shown,
// else nothing; the item grid once it is entered.
TEST_F(VhcNegotiationSearchWindow, TheListOrTheItemGridEnteredLastIsFramed)
{
    seed();
    login();
    QStringList frames;
    OnModal<TfrmVhcNegotiationSearch> onSearch([&](TfrmVhcNegotiationSearch *w) {
        // Gives the two borders as "list/trade-ins", with 1 for framed. A frame counts only with
        // both a shape and a line width.
        const auto frame = [w] {
            const auto border = [](const QFrame *f) { return f->frameShape() != QFrame::NoFrame && f->lineWidth() > 0; };
            return QStringLiteral("%1/%2").arg(border(w->tvSearch)).arg(border(w->tvSearchCompensation));
        };
        const auto enter = [](QWidget *view) {
            QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(view, &entered);
        };
        // Item grids are still hidden, so entering the list must not frame it: 0/0.
        enter(w->tvSearch);
        frames << frame();
        w->ShowItemGrids(true);
        enter(w->tvSearch);
        frames << frame();
        // The frame moves instead of being added: the trade-ins gain it and the list loses it,
        // 0/1. Entering the list again brings back 1/0.
        enter(w->tvSearchCompensation);
        frames << frame();
        enter(w->tvSearch);
        frames << frame();
        w->reject();
    });
    ShowVhcNegotiationSearch(0);
    // ASSERT, because without an answered window the list of frames is empty and its comparison
    // would only hide the real cause.
    ASSERT_TRUE(onSearch.answered());
    EXPECT_EQ(frames, (QStringList{QStringLiteral("0/0"), QStringLiteral("1/0"), QStringLiteral("0/1"),
                                   QStringLiteral("1/0")}));
}

} // namespace
