// The partner card's further pages on the server: the write procedures of a partner's
// car park (each checking the user's right to edit partners and the row's values).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// Registers two stored procedures, one adding and one changing a row of cus_car_park. Both take
// the same path: pceRequireEditing throws unless the caller holds customer_editing, then
// pceCarParkRow reads the parameters into a TCarParkRow and throws on a bad value, and only then
// is the table written. A refused call therefore ends before the insert or update, and the SQL
// below the checks can take segmentation, brand and quantity as valid.
void pceRequireEditing(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("customer_editing")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: customer_editing"), -20900);
}

// A car park row's values as the procedures take them.
struct TCarParkRow
{
    // year is 0 when no model year was given; quantity may be negative, as only 0 is refused.
    qint64 cusId, segmentation, brand, year, quantity;
    QJsonValue memo;
};

// A row without a category, a make or a quantity other than 0 is refused.
TCarParkRow pceCarParkRow(Database &db, const ProcedureCall &call)
{
    TCarParkRow r;
    r.cusId = integer(call.value("pCUS_ID"));
    r.segmentation = integer(call.value("pCAR_SEGMENTATION_ID"));
    r.brand = integer(call.value("pBRAND_ID"));
    const QJsonValue quantity = call.value("pQUANTITY");
    // A quantity sent as text is parsed first, and unreadable text becomes 0. llround takes halves
    // away from zero: "2.5" is stored as 3, while 0.4 becomes 0 and is refused below.
    r.quantity = std::llround(quantity.isString() ? quantity.toString().toDouble() : quantity.toDouble());
    const qint64 year = integer(call.value("pMODEL_YEAR"));
    r.year = year > 0 ? year : 0;
    r.memo = call.value("pMEMO");
    if (firstRow(db, QStringLiteral("select 1 x from car_segmentation where car_segmentation_id = :s"),
                 {{"s", r.segmentation}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20941: Car segmentation required !"), -20941);
    if (firstRow(db, QStringLiteral("select 1 x from ncar_brand where brand_id = :b"), {{"b", r.brand}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20942: Brand required !"), -20942);
    if (r.quantity == 0)
        throw DatabaseError(QStringLiteral("ORA-20943: Quantity required !"), -20943);
    return r;
}

QJsonObject pceInsertCarPark(Database &db, const ProcedureCall &call)
{
    pceRequireEditing(db, call);
    const TCarParkRow r = pceCarParkRow(db, call);
    // pceCarParkRow does not look at the partner, so the insert checks it here.
    if (firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", r.cusId}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20944: unknown partner"), -20944);
    execute(db,
            QStringLiteral("insert into cus_car_park (cus_id, car_segmentation_id, brand_id, model_year, quantity, "
                           "memo) values (:c, :s, :b, :y, :q, :m)"),
            {{"c", r.cusId}, {"s", r.segmentation}, {"b", r.brand}, {"y", r.year}, {"q", r.quantity}, {"m", r.memo}});
    // last_insert_rowid() belongs to the connection's latest insert, so no other insert may come
    // between the one above and this read.
    return {{QStringLiteral("pCUS_CAR_PARK_ID"),
             firstRow(db, QStringLiteral("select last_insert_rowid() id from dual")).value(QStringLiteral("id"))}};
}

QJsonObject pceUpdateCarPark(Database &db, const ProcedureCall &call)
{
    pceRequireEditing(db, call);
    const TCarParkRow r = pceCarParkRow(db, call);
    // The row stays with its partner.
    execute(db,
            QStringLiteral("update cus_car_park set car_segmentation_id = :s, brand_id = :b, model_year = :y, "
                           "quantity = :q, memo = :m where cus_car_park_id = :id and cus_id = :c"),
            {{"c", r.cusId},
             {"s", r.segmentation},
             {"b", r.brand},
             {"y", r.year},
             {"q", r.quantity},
             {"m", r.memo},
             {"id", integer(call.value("pCUS_CAR_PARK_ID"))}});
    return {};
}

void setupPartnerCardExtras(AppServer &server)
{
    Database &db = server.database();
    // The handlers ask for the right themselves through pceRequireEditing.
    db.registerProcedure(QStringLiteral("INSERT_CUS_CAR_PARK"), byData("the partner editing right", {"customer_editing"}), &pceInsertCarPark);
    db.registerProcedure(QStringLiteral("UPDATE_CUS_CAR_PARK"), byData("the partner editing right", {"customer_editing"}), &pceUpdateCarPark);
}

const AreaRegistration partnerCardExtrasArea("workers.partners.cardextras", &setupPartnerCardExtras);

} // namespace

} // namespace qiro::server
