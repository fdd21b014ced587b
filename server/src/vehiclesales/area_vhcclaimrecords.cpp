// The claim and cost record of a vehicle on the reference server: a claim written new
// (ncar_func_claim_insert) or changed (ncar_func_claim_update), the invoice items divided
// onto it and taken off again, and the booked value of its internal vouchers. A claim
// names exactly one vehicle, a new or a used one; a claim that the server has closed
// (its status set) takes no invoice item and gives none back.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Builds the error that the checks below throw. The minus sign of the code supplies the hyphen, so
// -20900 gives a message starting "ORA-20900: ". The code also travels as a number of its own, so
// a positive code would change both the text and the value.
DatabaseError vcrRefusal(int code, const QString &what)
{
    // The text goes in last, so a percent sign followed by a digit inside it is not taken for a
    // place marker.
    return DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(what), code);
}

// Both the lookups in vcrCheckValues and the column binds read type and kind through here, so the
// value that was checked is the value that gets stored.
QJsonValue vcrKey(const ProcedureCall &call, const char *name)
{
    return keyOrNull(call.value(name));
}

// Blank means empty after trimming, but a value that passes is returned as it was sent: three
// spaces become null, while " A1 " keeps its spaces.
QJsonValue vcrTextOrNull(const ProcedureCall &call, const char *name)
{
    const QString value = text(call.value(name));
    return value.trimmed().isEmpty() ? QJsonValue() : QJsonValue(value);
}

// The vehicle of the call: exactly one of the two keys, and a deal that exists.
QString vcrVehicle(Database &db, const ProcedureCall &call)
{
    const QString newKey = text(call.value("pNCAR_BASIC_DATA_ID")).trimmed();
    const QString usedKey = text(call.value("pUCAR_BASIC_DATA_ID")).trimmed();
    // The two flags are equal when both keys are blank and when both are filled, so this one
    // comparison refuses a claim with no vehicle as well as a claim with two.
    if (newKey.isEmpty() == usedKey.isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Az igényhez pontosan egy jármű tartozik."));
    const QString key = newKey.isEmpty() ? usedKey : newKey;
    // The key arrives as text, so the column is cast to text and the two are compared as strings,
    // whatever type the column holds.
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where cast(basic_data_id as text) = :b"), {{"b", key}})
            .isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen jármű: {%1}").arg(key));
    // The trimmed key goes back to the caller: vcrInsert needs it to find the vehicle's site,
    // while vcrUpdate calls this for the check alone.
    return key;
}

// Runs before anything is written, so a refused claim leaves no trace. A key bound as null finds
// no row, because "= null" is never true in SQL, and is therefore refused like an unknown one.
void vcrCheckValues(Database &db, const ProcedureCall &call)
{
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim_type where claim_type_id = :t"),
                 {{"t", vcrKey(call, "pCLAIM_TYPE_ID")}})
            .isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen igény/költség típus."));
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim_kind where claim_kind_id = :k"),
                 {{"k", vcrKey(call, "pCLAIM_KIND_ID")}})
            .isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen státusz."));
    // A description of spaces alone counts as missing.
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("A megnevezés kötelező."));
}

// The columns of a claim, the same for a new and a changed one.
#define VCR_COLUMN_BINDS(call)                                                                                         \
    {"t", vcrKey(call, "pCLAIM_TYPE_ID")}, {"k", vcrKey(call, "pCLAIM_KIND_ID")},                                      \
        {"nb", vcrTextOrNull(call, "pNCAR_BASIC_DATA_ID")}, {"ub", vcrTextOrNull(call, "pUCAR_BASIC_DATA_ID")},        \
        {"cc", vcrKey(call, "pCLAIM_COST")}, {"io", vcrKey(call, "pIN_OUT")}, {"cus", vcrKey(call, "pCUS_ID")},        \
        {"book", vcrKey(call, "pBOOK_ID")}, {"cur", vcrKey(call, "pCURRENCY_ID")},                                     \
        {"rate", call.value("pCURRENCY_RATE")}, {"np", call.value("pNETTO_PRICE")},                                    \
        {"npf", call.value("pNETTO_PRICE_FACT")}, {"rd", call.value("pRECORDING_DATE")},                               \
        {"sd", call.value("pSENDIN_DATE")}, {"pd", call.value("pPLAN_PERFORMANCE_DATE")},                              \
        {"fd", call.value("pFACT_PERFORMANCE_DATE")}, {"frd", call.value("pCLAIM_FIXED_RATE_DATE")},                   \
        {"d", call.value("pDESCRIPTION")}, {"m", call.value("pMEMO")},                                                 \
        {"dbm", vcrTextOrNull(call, "pVHC_DISCOUNT_BASE_MOD_ITEM")},                                                   \
        {"pct", call.value("pPERCENTAGE_FOR_CALCULATION")}, {"u", call.userId}, {"un", displayNameOf(db, call.userId)}

QJsonObject vcrInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_insert")});
    const QString vehicle = vcrVehicle(db, call);
    vcrCheckValues(db, call);
    // The next id is one above the highest, but at least 100000: a highest id of 57 gives 100000,
    // and 100000 gives 100001. On an empty table max still yields one row, holding null. The
    // explicit qint64 is needed because std::max takes two arguments of one type and the literal
    // is an int.
    const qint64 id = std::max<qint64>(
        100000, integer(firstRow(db, QStringLiteral("select max(claim_id) m from vhc_claim")).value(QStringLiteral("m"))) + 1);
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The binds shared with the update are joined by three that only this statement or its key
    // needs. The site is read from the vehicle's order inside the insert and not taken from the
    // call. The macro also uses the local name db, so that variable has to exist wherever it is
    // expanded.
    execute(db,
            QStringLiteral("insert into vhc_claim (claim_id, claim_guid, claim_type_id, claim_kind_id, "
                           "ncar_basic_data_id, ucar_basic_data_id, claim_cost, in_out, cus_id, book_id, currency_id, "
                           "currency_rate, netto_price, netto_price_fact, recording_date, sendin_date, "
                           "plan_performance_date, fact_performance_date, claim_fixed_rate_date, description, memo, "
                           "vhc_discount_base_mod_item, percentage_for_calculation, site_id, last_modify_date, "
                           "last_modify_usr_id, last_modify_usr_name) values (:id, :g, :t, :k, :nb, :ub, :cc, :io, "
                           ":cus, :book, :cur, :rate, :np, :npf, :rd, :sd, :pd, :fd, :frd, :d, :m, :dbm, :pct, "
                           "(select site_id from vehicle_order where cast(basic_data_id as text) = :veh), sysdate, "
                           ":u, :un)"),
            {VCR_COLUMN_BINDS(call), {"id", id}, {"g", guid}, {"veh", vehicle}});
    return {{QStringLiteral("pID"), id}, {QStringLiteral("pGUID"), guid}};
}

QJsonObject vcrUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const qint64 id = integer(call.value("pID"));
    // An update whose condition matches no row is no error in SQL, so an unknown id has to be
    // refused before the statement runs.
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim where claim_id = :id"), {{"id", id}}).isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen igény: {%1}").arg(id));
    // Called only for its refusals; the vehicle columns are written from the call's own values.
    vcrVehicle(db, call);
    vcrCheckValues(db, call);
    // Every shared column is overwritten, so a caller has to send the whole claim and not just the
    // changed fields. The guid, site and status are not in the list and keep their values.
    execute(db,
            QStringLiteral("update vhc_claim set claim_type_id = :t, claim_kind_id = :k, ncar_basic_data_id = :nb, "
                           "ucar_basic_data_id = :ub, claim_cost = :cc, in_out = :io, cus_id = :cus, book_id = :book, "
                           "currency_id = :cur, currency_rate = :rate, netto_price = :np, netto_price_fact = :npf, "
                           "recording_date = :rd, sendin_date = :sd, plan_performance_date = :pd, "
                           "fact_performance_date = :fd, claim_fixed_rate_date = :frd, description = :d, memo = :m, "
                           "vhc_discount_base_mod_item = :dbm, percentage_for_calculation = :pct, "
                           "last_modify_date = sysdate, last_modify_usr_id = :u, last_modify_usr_name = :un "
                           "where claim_id = :id"),
            {VCR_COLUMN_BINDS(call), {"id", id}});
    return {{QStringLiteral("pID"), id}};
}

// A claim open for its invoice links: it exists and the server has not closed it.
qint64 vcrOpenClaim(Database &db, const ProcedureCall &call)
{
    // Linking an invoice item belongs to recording as well as to changing a claim, so both rights
    // are listed here, where vcrInsert and vcrUpdate each name one.
    requireOneRight(db, call.userId,
                    {QStringLiteral("ncar_func_claim_insert"), QStringLiteral("ncar_func_claim_update")});
    const qint64 id = integer(call.value("pCLAIM_ID"));
    const QJsonObject claim =
        firstRow(db, QStringLiteral("select claim_id, status from vhc_claim where claim_id = :id"), {{"id", id}});
    if (claim.isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen igény: {%1}").arg(id));
    // Any non-empty status closes the claim; its actual value is not looked at.
    if (!text(claim.value(QStringLiteral("status"))).isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("A lezárt igényhez nem kapcsolható számla."));
    return id;
}

// Links one invoice item to an open claim, at most once per pair. A net price of -1500 is stored
// as 1500.
QJsonObject vcrInsertDivide(Database &db, const ProcedureCall &call)
{
    const qint64 claim = vcrOpenClaim(db, call);
    const qint64 item = integer(call.value("pINVITEM_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from inv_item where invitem_id = :i"), {{"i", item}}).isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("Nincs ilyen számla tétel: {%1}").arg(item));
    // An item may be divided among several claims, as only the pair of claim and item is tested.
    if (!firstRow(db, QStringLiteral("select 1 x from vhc_claim_divide where claim_id = :c and invitem_id = :i"),
                  {{"c", claim}, {"i", item}})
             .isEmpty())
        throw vcrRefusal(-20900, QStringLiteral("A számla tétel már kapcsolva van az igényhez."));
    // The divided amounts are never negative: a credit note credits the claim too. The
    // amount in the invoice's currency is not kept here.
    execute(db, QStringLiteral("insert into vhc_claim_divide (claim_id, invitem_id, amount) values (:c, :i, abs(:np))"),
            {{"c", claim}, {"i", item}, {"np", decimalNumber(call.value("pNETTO_PRICE"))}});
    return {};
}

// Goes through the same vcrOpenClaim test as the insert, so closing a claim freezes its links in
// both directions.
QJsonObject vcrDeleteDivide(Database &db, const ProcedureCall &call)
{
    const qint64 claim = vcrOpenClaim(db, call);
    // The link is addressed by SQLite's rowid, but claim and item have to match too. The claim
    // just found open is thus the one that loses the link, and a rowid belonging to another claim
    // deletes nothing.
    execute(db, QStringLiteral("delete from vhc_claim_divide where rowid = :d and claim_id = :c and invitem_id = :i"),
            {{"d", integer(call.value("pCLAIM_DIVIDE_ID"))}, {"c", claim}, {"i", integer(call.value("pINVITEM_ID"))}});
    return {};
}

// Ties each procedure name to its rights and its handler. The handlers name the same rights again
// in requireOneRight, so a change of rights has to be made in both places.
void setupVhcClaimRecords(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM"), anyRightOf({"ncar_func_claim_insert"}), &vcrInsert);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM"), anyRightOf({"ncar_func_claim_update"}), &vcrUpdate);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_EX"), byData("the new vehicle claims' recording or updating right", {"ncar_func_claim_insert", "ncar_func_claim_update"}), &vcrInsertDivide);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_EX"), byData("the new vehicle claims' recording or updating right", {"ncar_func_claim_insert", "ncar_func_claim_update"}), &vcrDeleteDivide);
}

} // namespace

// The functions above sit in an unnamed namespace and cannot be named from elsewhere; this object,
// constructed with the program's other static objects, hands out the pointer to the setup
// function.
const AreaRegistration vhcClaimRecordsArea("vhcclaimrecords", &setupVhcClaimRecords);

} // namespace qiro::server
