// The trip log on the reference server: cars, fuel types with their price (names per
// language in params_name), trips between two partners over a route whose distance the
// server keeps, and settlement vouchers that put a car's open trips of a period on them.
// A trip keeps the car's consumption and amortisation and the fuel price of its day; a
// trip on a voucher is neither changed nor deleted until it is taken off the voucher.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// Throws instead of returning, so a check that fails ends the handler there and nothing below it
// runs. That is why the checks stand before the writes, and why callers need no return after a
// refusal.
[[noreturn]] void tlRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// A date of the client as the day it names, at midnight.
QString tlDay(const QJsonValue &v)
{
    // "2024-03-05T14:30:00" and "2024-03-05 14:30:00" both come out as "2024-03-05 00:00:00": the
    // time the client sends is dropped.
    QString t = text(v).trimmed();
    t.replace(u'T', u' ');
    if (t.size() < 10)
        tlRefuse(QStringLiteral("Hibás dátum"));
    // The fixed midnight is what lets tlSettlementVoucher compare days with a plain between: a
    // trip on the last day of the period equals the upper bound and is still taken.
    return t.left(10) + QStringLiteral(" 00:00:00");
}

// Shared by insert and update, and run before either writes, so both keep the same limits. The
// checks go in order and the first one that fails is the one the user is told about.
void tlCheckCar(Database &db, const ProcedureCall &call)
{
    if (text(call.value("PType")).trimmed().isEmpty() || text(call.value("PLicPlate")).trimmed().isEmpty())
        tlRefuse(QStringLiteral("A típus és a rendszám kötelező"));
    const double mileage = decimalNumber(call.value("PMileage"));
    const qint64 amort = integer(call.value("PAmort"));
    // Both ends are allowed: 0.1 and 99 pass, 0.05 and 99.5 are refused. The amortisation below
    // has whole numbers from 1 to 99.
    if (mileage < 0.1 || mileage > 99)
        tlRefuse(QStringLiteral("Az átlagfogyasztás 0,1 és 99 liter között lehet"));
    if (amort < 1 || amort > 99)
        tlRefuse(QStringLiteral("Az amortizáció 1 és 99 Ft/km között lehet"));
    if (firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"),
                 {{"c", integer(call.value("POwner"))}})
            .isEmpty())
        tlRefuse(QStringLiteral("Nincs ilyen tulajdonos"));
    // The fuel type has to exist because tlCarPrices joins the car to it: a car without one would
    // yield no prices, and no trip could be logged for it.
    if (firstRow(db, QStringLiteral("select 1 x from ppetrol where pet_id = :p"),
                 {{"p", integer(call.value("PPetrol"))}})
            .isEmpty())
        tlRefuse(QStringLiteral("Nincs ilyen üzemanyag"));
}

QJsonObject tlInsertCar(Database &db, const ProcedureCall &call)
{
    tlCheckCar(db, call);
    // The key is taken before the insert because the reply has to name the new car.
    const qint64 id = nextKey(db, "pcars", "car_id");
    // Type and plate are trimmed and then cut to 100 and 16 characters, the same as in
    // tlUpdateCar, so a longer text is shortened and not refused. A new car starts as not deleted.
    execute(db,
            QStringLiteral(
                "insert into pcars (car_id, car_type, car_licplate, car_mileage, car_amort, car_owner, "
                "car_petrol, car_flgdel) values (:id, :t, :l, :m, :a, :o, :p, 'N')"),
            {{"id", id},
             {"t", text(call.value("PType")).trimmed().left(100)},
             {"l", text(call.value("PLicPlate")).trimmed().left(16)},
             {"m", decimalNumber(call.value("PMileage"))},
             {"a", integer(call.value("PAmort"))},
             {"o", integer(call.value("POwner"))},
             {"p", integer(call.value("PPetrol"))}});
    return {{QStringLiteral("result"), id}};
}

// Rewrites every column of the car, so the call has to carry the whole record and not just what
// changed. Trips already logged do not follow the new consumption or amortisation, as they hold
// their own copies.
QJsonObject tlUpdateCar(Database &db, const ProcedureCall &call)
{
    tlCheckCar(db, call);
    // Only an exact "Y" marks the car deleted; any other value writes 'N', so an ordinary save
    // also brings back a car that was marked.
    execute(
        db,
        QStringLiteral("update pcars set car_type = :t, car_licplate = :l, car_mileage = :m, car_amort = :a, "
                       "car_owner = :o, car_petrol = :p, car_flgdel = :d where car_id = :id"),
        {{"id", integer(call.value("PId"))},
         {"t", text(call.value("PType")).trimmed().left(100)},
         {"l", text(call.value("PLicPlate")).trimmed().left(16)},
         {"m", decimalNumber(call.value("PMileage"))},
         {"a", integer(call.value("PAmort"))},
         {"o", integer(call.value("POwner"))},
         {"p", integer(call.value("PPetrol"))},
         {"d",
          text(call.value("PFlgDel")) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N")}});
    return {};
}

// A car is never removed: its trips and vouchers keep naming it. One that has trips is
// not even marked deleted: its trips stay the log of a car in use.
QJsonObject tlDeleteCar(Database &db, const ProcedureCall &call)
{
    const qint64 car = integer(call.value("PID"));
    if (!firstRow(db, QStringLiteral("select 1 x from ptrafic where trf_car_id = :c"), {{"c", car}}).isEmpty())
        tlRefuse(QStringLiteral("Forgalommal rendelkező autó nem törölhető"));
    execute(db, QStringLiteral("update pcars set car_flgdel = 'Y' where car_id = :id"), {{"id", car}});
    return {};
}

// Deleting first and inserting after gives the fuel type exactly one name in this language,
// whether or not it had one before. Its names in other languages stay. The order matters: the
// delete would otherwise take the new name with it.
void tlWritePetrolName(Database &db, qint64 id, qint64 langId, const QString &name)
{
    execute(db,
            QStringLiteral(
                "delete from params_name where table_id = 'PPETROL' and lang_id = :l and record_id = :id"),
            {{"l", langId}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                           "('PPETROL', :l, :id, :n)"),
            {{"l", langId}, {"id", id}, {"n", name}});
}

void tlCheckPetrol(const ProcedureCall &call)
{
    if (text(call.value("PNAME")).trimmed().isEmpty())
        tlRefuse(QStringLiteral("A megnevezés kötelező"));
    // A price every trip of the day takes: a finite positive amount its column holds
    // (NUMBER(10,2)).
    const double price = decimalNumber(call.value("PPRICE"));
    // The finite test is needed on its own, since both comparisons are false for a NaN and would
    // let it through. The upper bound is exclusive: 99 999 999.99 passes, 100 000 000 is refused.
    if (!std::isfinite(price) || price <= 0 || price >= 1e8)
        tlRefuse(QStringLiteral("Az ár nullánál nagyobb, 100 000 000 alatti összeg legyen"));
}

QJsonObject tlInsertPetrol(Database &db, const ProcedureCall &call)
{
    tlCheckPetrol(call);
    const qint64 id = nextKey(db, "ppetrol", "pet_id");
    // tlDay is evaluated while the parameters are built, so a bad date is refused before the row
    // or its name is written.
    execute(
        db,
        QStringLiteral(
            "insert into ppetrol (pet_id, pet_price, pet_validfrom, pet_flgdel) values (:id, :p, :v, 'N')"),
        {{"id", id}, {"p", decimalNumber(call.value("PPRICE"))}, {"v", tlDay(call.value("PVALIDFROM"))}});
    // A language id of zero or below is taken as 1, so the name is never stored under a language
    // that cannot exist. The name is cut to 50 characters.
    tlWritePetrolName(db, id, std::max<qint64>(1, integer(call.value("PLANGID"))),
                      text(call.value("PNAME")).trimmed().left(50));
    return {{QStringLiteral("result"), id}};
}

// Changes the price for trips logged from now on. A trip logged at 600 keeps 600 after the price
// becomes 650, because tlInsertTrip copied it into the trip.
QJsonObject tlUpdatePetrol(Database &db, const ProcedureCall &call)
{
    tlCheckPetrol(call);
    const qint64 id = integer(call.value("PID"));
    execute(db,
            QStringLiteral(
                "update ppetrol set pet_price = :p, pet_validfrom = :v, pet_flgdel = :d where pet_id = :id"),
            {{"id", id},
             {"p", decimalNumber(call.value("PPRICE"))},
             {"v", tlDay(call.value("PVALIDFROM"))},
             {"d", text(call.value("PFLGDEL")) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                     : QStringLiteral("N")}});
    // Only the name in the language of the call is replaced, so a fuel type is renamed one
    // language at a time.
    tlWritePetrolName(db, id, std::max<qint64>(1, integer(call.value("PLANGID"))),
                      text(call.value("PNAME")).trimmed().left(50));
    return {};
}

// The route of the two partners (made on first use), with the distance last driven on it.
qint64 tlRoute(Database &db, qint64 dest, qint64 targ, double dist)
{
    // The pair is ordered: from partner 12 to 30 and from 30 to 12 are two routes, each with its
    // own distance.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select tdb_id from ptripdb where tdb_destid = :d and tdb_targid = :t"),
                 {{"d", dest}, {"t", targ}});
    if (!row.isEmpty()) {
        const qint64 id = integer(row.value(QStringLiteral("tdb_id")));
        // Overwriting is harmless to earlier trips, because each one stores its distance in
        // trf_tdb_dist and does not read it back from the route.
        execute(db, QStringLiteral("update ptripdb set tdb_dist = :k where tdb_id = :id"),
                {{"k", dist}, {"id", id}});
        return id;
    }
    const qint64 id = nextKey(db, "ptripdb", "tdb_id");
    execute(db,
            QStringLiteral(
                "insert into ptripdb (tdb_id, tdb_destid, tdb_targid, tdb_dist) values (:id, :d, :t, :k)"),
            {{"id", id}, {"d", dest}, {"t", targ}, {"k", dist}});
    return id;
}

// What a trip call asks for once it has passed the checks of tlTrip; insert and update write from
// this and not from the raw parameters.
struct TripValues
{
    qint64 car, dest, targ;
    QString day, project;
    double dist;
};

// The car comes from the caller because the two users find it differently: an insert takes it from
// the call, an update from the stored trip, so an edit cannot move a trip to another car. It only
// reads, which lets the callers refuse a trip before tlRoute writes anything.
TripValues tlTrip(Database &db, const ProcedureCall &call, qint64 car)
{
    // The values are given by position and have to follow the order of the members in TripValues;
    // swapping destination and target would compile and reverse the route.
    TripValues t{car,
                 integer(call.value("PDESTID")),
                 integer(call.value("PTARGID")),
                 tlDay(call.value("PDATE")),
                 text(call.value("PPROJID")).trimmed(),
                 decimalNumber(call.value("PDIST"))};
    // A trip that ends where it began has no route here, so a journey there and back is logged as
    // two trips.
    if (t.dest <= 0 || t.targ <= 0 || t.dest == t.targ)
        tlRefuse(QStringLiteral("Az indulás és az érkezés helye különböző partner legyen"));
    // Since no distance of zero gets into the routes this way, tlDistance can use 0 as its answer
    // for an unknown route.
    if (t.dist <= 0)
        tlRefuse(QStringLiteral("A távolság nagyobb legyen nullánál"));
    if (firstRow(db, QStringLiteral("select 1 x from projects where proj_id = :p"), {{"p", t.project}})
            .isEmpty())
        tlRefuse(QStringLiteral("Nincs ilyen projekt"));
    return t;
}

// The inner join gives no row when either the car or its fuel type is missing, and both are
// refused with the same message. tlSettlementVoucher calls it for that refusal alone.
QJsonObject tlCarPrices(Database &db, qint64 car)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select c.car_mileage, c.car_amort, p.pet_price from pcars c, ppetrol p where "
                       "c.car_id = :c and p.pet_id = c.car_petrol"),
        {{"c", car}});
    if (row.isEmpty())
        tlRefuse(QStringLiteral("Nincs ilyen autó"));
    return row;
}

// The order is deliberate: the trip and the car are checked first and the route is touched after,
// so a refused trip does not change the distance kept for its route.
QJsonObject tlInsertTrip(Database &db, const ProcedureCall &call)
{
    const TripValues t = tlTrip(db, call, integer(call.value("PCARID")));
    const QJsonObject prices = tlCarPrices(db, t.car);
    const qint64 route = tlRoute(db, t.dest, t.targ, t.dist);
    const qint64 id = nextKey(db, "ptrafic", "trf_id");
    // 'N' with voucher 0 is the open state that tlSettlementVoucher looks for. Consumption,
    // amortisation and fuel price are copied as they stand now, so later changes to the car or the
    // fuel leave the costs of this trip alone.
    execute(db,
            QStringLiteral(
                "insert into ptrafic (trf_id, trf_date, trf_car_id, trf_tdb_id, trf_tdb_dist, trf_biz, "
                "trf_biz_id, trf_proj_id, trf_car_mileage, trf_car_amort, trf_pet_price) values (:id, :d, "
                ":c, :r, :k, 'N', 0, :p, :m, :a, :f)"),
            {{"id", id},
             {"d", t.day},
             {"c", t.car},
             {"r", route},
             {"k", t.dist},
             {"p", t.project},
             {"m", prices.value(QStringLiteral("car_mileage"))},
             {"a", prices.value(QStringLiteral("car_amort"))},
             {"f", prices.value(QStringLiteral("pet_price"))}});
    return {{QStringLiteral("result"), id}};
}

// Both update and delete start here, so an unknown trip id is refused by either before anything is
// written.
QJsonObject tlTripRow(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select trf_car_id, trf_biz from ptrafic where trf_id = :id"), {{"id", id}});
    if (row.isEmpty())
        tlRefuse(QStringLiteral("Nincs ilyen forgalom"));
    return row;
}

QJsonObject tlUpdateTrip(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PTRAFID"));
    const QJsonObject row = tlTripRow(db, id);
    // Has to come before tlRoute, which would otherwise store the new distance for a trip that is
    // then refused.
    if (text(row.value(QStringLiteral("trf_biz"))) == QLatin1String("Y"))
        tlRefuse(QStringLiteral("Bizonylaton álló forgalom nem módosítható"));
    const TripValues t = tlTrip(db, call, integer(row.value(QStringLiteral("trf_car_id"))));
    const qint64 route = tlRoute(db, t.dest, t.targ, t.dist);
    // The consumption, amortisation and fuel price are left out on purpose of the list: the trip
    // keeps those of its insertion even when its date is moved.
    execute(db,
            QStringLiteral(
                "update ptrafic set trf_date = :d, trf_tdb_id = :r, trf_tdb_dist = :k, trf_proj_id = :p "
                "where trf_id = :id"),
            {{"id", id}, {"d", t.day}, {"r", route}, {"k", t.dist}, {"p", t.project}});
    return {};
}

// "F": refused (the trip stands on a voucher); "R": the trip is removed; "K": kept, taken
// off its voucher.
QJsonObject tlDeleteTrip(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PTRAFID"));
    const QJsonObject row = tlTripRow(db, id);
    const bool onVoucher = text(row.value(QStringLiteral("trf_biz"))) == QLatin1String("Y");
    // With PUNBIZ "Y" the call only takes the mark off and never deletes the trip; removing it for
    // good takes a second call without PUNBIZ.
    if (text(call.value("PUNBIZ")) == QLatin1String("Y")) {
        // A trip settled on a written voucher stays on it: only a mark naming no voucher
        // is taken off.
        if (onVoucher && !firstRow(db, QStringLiteral("select 1 x from ptraficbiz b, ptrafic t where t.trf_id = :id "
                                                      "and b.biz_id = t.trf_biz_id"),
                                   {{"id", id}})
                              .isEmpty())
            tlRefuse(QStringLiteral("Elszámolt bizonylaton álló forgalom nem vehető le a bizonylatról"));
        // An open trip may come here too: it is set to the values it already has and answered with
        // "K" as well.
        execute(db, QStringLiteral("update ptrafic set trf_biz = 'N', trf_biz_id = 0 where trf_id = :id"),
                {{"id", id}});
        return {{QStringLiteral("result"), QStringLiteral("K")}};
    }
    // This refusal is an ordinary reply, not an error, so the client has to look at the result to
    // know whether the trip is gone.
    if (onVoucher)
        return {{QStringLiteral("result"), QStringLiteral("F")}};
    // Only the trip goes; its route and the distance kept there stay for the next trip between the
    // two partners.
    execute(db, QStringLiteral("delete from ptrafic where trf_id = :id"), {{"id", id}});
    return {{QStringLiteral("result"), QStringLiteral("R")}};
}

// Looks the route up in the given direction only, and creates nothing. 0 means that no trip has
// been logged that way yet.
QJsonObject tlDistance(Database &db, const ProcedureCall &call)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select tdb_dist from ptripdb where tdb_destid = :d and tdb_targid = :t"),
                 {{"d", integer(call.value("pDestId"))}, {"t", integer(call.value("pTargId"))}});
    return {{QStringLiteral("result"),
             row.isEmpty() ? 0.0 : decimalNumber(row.value(QStringLiteral("tdb_dist")))}};
}

// Writes the voucher and then puts on it the car's open trips from the first to the last day, both
// included. With no open trip in the period the voucher is still written, with nothing on it.
QJsonObject tlSettlementVoucher(Database &db, const ProcedureCall &call)
{
    const qint64 car = integer(call.value("PCARID"));
    // The prices are not used; the call is here to refuse an unknown car before a voucher is made
    // for it.
    tlCarPrices(db, car);
    const QString from = tlDay(call.value("PDATEFROM")), to = tlDay(call.value("PDATETO"));
    const qint64 id = nextKey(db, "ptraficbiz", "biz_id");
    execute(db,
            QStringLiteral(
                "insert into ptraficbiz (biz_id, biz_car_id, biz_date, biz_trf_date_from, biz_trf_date_to) "
                "values (:id, :c, :today, :f, :t)"),
            {{"id", id},
             {"c", car},
             {"today", ServerToday().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")},
             {"f", from},
             {"t", to}});
    // The condition on 'N' keeps a trip from being settled twice: with vouchers for 1 to 15 March
    // and then 10 to 31 March, the trips of 10 to 15 March stay on the first. From here on
    // tlUpdateTrip refuses these trips and tlDeleteTrip finds their voucher.
    execute(db,
            QStringLiteral(
                "update ptrafic set trf_biz = 'Y', trf_biz_id = :id where trf_car_id = :c and trf_biz = 'N' "
                "and trf_date between :f and :t"),
            {{"id", id}, {"c", car}, {"f", from}, {"t", to}});
    return {{QStringLiteral("result"), id}};
}

void setupTripLog(AppServer &server)
{
    Database &db = server.database();
    // The names are what the clients call, so they have to stay as they are even where the C++
    // function is called something else.
    db.registerProcedure(QStringLiteral("PINSERT_CAR"), anyUser(AnyUser::NoRightAsked), &tlInsertCar);
    // The car sheet saves a car under its record lock.
    db.guardByRecordLock(QStringLiteral("PUPDATE_CAR"), QStringLiteral("PCARS"), QStringLiteral("PId"), true);
    db.registerProcedure(QStringLiteral("PUPDATE_CAR"), anyUser(AnyUser::NoRightAsked), &tlUpdateCar);
    db.registerProcedure(QStringLiteral("PDELETE_CAR"), anyUser(AnyUser::NoRightAsked), &tlDeleteCar);
    db.registerProcedure(QStringLiteral("PINSERT_PETROL"), anyUser(AnyUser::NoRightAsked), &tlInsertPetrol);
    db.registerProcedure(QStringLiteral("PUPDATE_PETROL"), anyUser(AnyUser::NoRightAsked), &tlUpdatePetrol);
    db.registerProcedure(QStringLiteral("PINSERT_TRIPX"), anyUser(AnyUser::NoRightAsked), &tlInsertTrip);
    db.registerProcedure(QStringLiteral("PUPDATE_TRIPX"), anyUser(AnyUser::NoRightAsked), &tlUpdateTrip);
    db.registerProcedure(QStringLiteral("PDELETETRIPX"), anyUser(AnyUser::NoRightAsked), &tlDeleteTrip);
    db.registerProcedure(QStringLiteral("PGETTRIPDISTANCE"),
                         anyUser(AnyUser::Lookup, "the distance of a route"), &tlDistance);
    // Despite its name this one creates a new voucher at each call; it does not change an existing
    // one.
    db.registerProcedure(QStringLiteral("PUPDATE_TRAFICBIZ"), anyUser(AnyUser::NoRightAsked), &tlSettlementVoucher);
}

} // namespace

// Hands over the area's name and its set-up function when the program's static objects are built;
// nothing in this file calls setupTripLog itself.
const qiro::server::AreaRegistration tripLogArea("triplog", &setupTripLog);

} // namespace qiro::server
