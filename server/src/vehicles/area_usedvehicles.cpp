// Used vehicles on the reference server: the purchase of a vehicle taken in
// (UCAR_PURCHASE) and its consignment contract number (MAKE_UCAR_CONTRACT_CONSIGN),
// the purchase price and margin-invoice count functions the purchase window reads.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The number stands twice, in the text as ORA-20900 and as the error code, and the two must stay
// equal. The messages passed in are Hungarian sentences meant for the user.
DatabaseError ucError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// A date parameter as the tables keep dates; null when empty; a text that is no date
// is refused.
QJsonValue ucDay(const QJsonValue &v, const char *what)
{
    // Keeps the first ten characters, so a time of day is dropped: "2025-03-14T10:20:00" becomes
    // "2025-03-14 00:00:00". A day that does not exist, such as 2025-02-30, is refused with the
    // parameter's name in the message.
    const QString s = text(v).left(10);
    if (s.isEmpty())
        return QJsonValue();
    if (!QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ucError(QStringLiteral("Hibás dátum: %1 (%2)").arg(s, QLatin1String(what)));
    return s + QStringLiteral(" 00:00:00");
}

// Takes an amount sent as a number or as text. Text that does not parse gives 0, as does an empty
// one, so callers cannot tell a missing amount from a zero; the check of the purchase price relies
// on that.
double ucAmount(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    return v.isDouble() ? v.toDouble() : text(v).toDouble();
}

// The used-vehicle order of the basic data id, refused when there is none or when its
// deal is closed or deleted.
QJsonObject ucOpenOrder(Database &db, const ProcedureCall &call)
{
    // Orders without a new_used_flag count as used, which the nvl ensures.
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select o.vehicle_order_id, o.car_guid, o.own_order_number, o.customer_status, "
                       "o.purchase_type, o.purchase_contract_number from vehicle_order o "
                       "where o.basic_data_id = :b and nvl(o.new_used_flag, ' ') <> 'new'"),
        {{"b", integer(call.value("pBASIC_DATA_ID"))}});
    if (order.isEmpty())
        throw ucError(QStringLiteral("Nincs ilyen használt jármű ügylet: %1").arg(text(call.value("pBASIC_DATA_ID"))));
    // Both procedures fetch their order through this function, so the statuses 6 and 99 block the
    // purchase as well as the contract number.
    const qint64 status = integer(order.value(QStringLiteral("customer_status")));
    if (status == 6 || status == 99)
        throw ucError(QStringLiteral("A %1 jármű ügylete lezárt, nem módosítható.")
                          .arg(text(order.value(QStringLiteral("own_order_number")))));
    return order;
}

// UCAR_PURCHASE: the purchase of a used vehicle taken in. Consignment (1) keeps no VAT
// code or statistical number; a bought vehicle (2) keeps no consignment terms and needs
// its stock type, VAT code and purchase price.
QJsonObject ucPurchase(Database &db, const ProcedureCall &call)
{
    // The right is tested before the order is read, so a caller without it learns nothing about
    // the order. The code below counts on refuseMissingRight not returning.
    if (!userHasRight(db, call.userId, QStringLiteral("ucar_func_create")))
        refuseMissingRight(db, QStringList{QStringLiteral("ucar_func_create")});
    const QJsonObject order = ucOpenOrder(db, call);
    // The guid is optional, but when given it must be the car of this order; that catches a window
    // which still shows another vehicle.
    const QString guid = text(call.value("pCAR_GUID"));
    if (!guid.isEmpty() && guid != text(order.value(QStringLiteral("car_guid"))))
        throw ucError(QStringLiteral("A jármű nem ehhez az ügylethez tartozik."));
    const qint64 type = integer(call.value("pPURCHASE_TYPE"));
    if (type != 1 && type != 2)
        throw ucError(QStringLiteral("Beszerzés típusa kötelező!"));
    // ucDay throws on a malformed date but returns null for an empty one, so the missing date
    // needs its own test.
    const QJsonValue date = ucDay(call.value("pPURCHASE_DATE"), "pPURCHASE_DATE");
    if (date.isNull())
        throw ucError(QStringLiteral("Beszerzés dátuma kötelező!"));
    // Tested for both purchase types, although a bought vehicle stores 0: a percentage of 120 is
    // refused there too.
    const double percentage = ucAmount(call, "pCONSIGN_COMMISSION_PERCENTAGE");
    if (percentage < 0 || percentage > 100)
        throw ucError(QStringLiteral("A jutalék 0 és 100 % között lehet."));
    const qint64 taxId = integer(call.value("pTAX_ID"));
    const qint64 stockType = integer(call.value("pSTOCK_TYPE"));
    // These three are required of a bought vehicle only. A tax id of zero or less fails without a
    // query, and a positive one must exist in taxcode.
    if (type == 2) {
        if (stockType == 0)
            throw ucError(QStringLiteral("Készlettípus kötelező!"));
        if (taxId <= 0 || firstRow(db, QStringLiteral("select 1 x from taxcode where tax_id = :t"), {{"t", taxId}})
                              .isEmpty())
            throw ucError(QStringLiteral("ÁFA kód kötelező!"));
        if (ucAmount(call, "pPURCHASE_PRICE_BR") == 0)
            throw ucError(QStringLiteral("Bruttó beszerzési ár kötelező!"));
    }
    const bool consign = type == 1;
    const auto amount = [&](const char *name) { return QJsonValue(ucAmount(call, name)); };
    const qint64 kshId = integer(call.value("pKSH_ID"));
    // One statement replaces the whole purchase, so the caller must send all of it: an amount left
    // out is written as 0 over the old value. The VAT type is stored as 1 only for a bought
    // vehicle that sends 1, otherwise as 0. A consignment gets null for tax_id and ksh_id, a
    // bought vehicle gets 0, 0 and null for the consignment terms, and its review date is not even
    // parsed. The stock type is kept for both, with 0 stored as null.
    execute(db,
            QStringLiteral(
                "update vehicle_order set purchase_type = :type, purchase_date = :pdate, planned_price_br = :planned, "
                "planned_price_minimal_br = :minimal, purchase_price_br = :price, market_price = :market, "
                "overvaluation_price = :over, credit_price = :credit, payment_price = :payment, "
                "compensation_price = :comp, other_purchase_price = :other, other_purchase_price_diff = :odiff, "
                "other_overvaluation_price = :oover, vat_type = :vat, tax_id = :tax, ksh_id = :ksh, "
                "consign_fix_price_br = :fix, consign_commission_percentage = :pct, "
                "consign_contract_review_date = :review, stock_type = :stock, purchase_usr_id = :usr "
                "where vehicle_order_id = :id"),
            {{"type", type},
             {"pdate", date},
             {"planned", amount("pPLANNED_PRICE_BR")},
             {"minimal", amount("pPLANNED_PRICE_MINIMAL_BR")},
             {"price", amount("pPURCHASE_PRICE_BR")},
             {"market", amount("pMARKET_PRICE")},
             {"over", amount("pOVERVALUATION_PRICE")},
             {"credit", amount("pCREDIT_PRICE")},
             {"payment", amount("pPAYMENT_PRICE")},
             {"comp", amount("pCOMPENSATION_PRICE")},
             {"other", amount("pOTHER_PURCHASE_PRICE")},
             {"odiff", amount("pOTHER_PURCHASE_PRICE_DIFF")},
             {"oover", amount("pOTHER_OVERVALUATION_PRICE")},
             {"vat", consign ? 0 : integer(call.value("pVAT_TYPE")) == 1 ? 1 : 0},
             {"tax", consign || taxId <= 0 ? QJsonValue() : QJsonValue(taxId)},
             {"ksh", consign || kshId <= 0 ? QJsonValue() : QJsonValue(kshId)},
             {"fix", consign ? amount("pCONSIGN_FIX_PRICE_BR") : QJsonValue(0)},
             {"pct", consign ? percentage : 0},
             {"review", consign ? ucDay(call.value("pCONSIGN_CONTRACT_REVIEW_DATE"), "pCONSIGN_CONTRACT_REVIEW_DATE")
                                : QJsonValue()},
             {"stock", stockType == 0 ? QJsonValue() : QJsonValue(stockType)},
             {"usr", call.userId},
             {"id", integer(order.value(QStringLiteral("vehicle_order_id")))}});
    return {};
}

// MAKE_UCAR_CONTRACT_CONSIGN: the next consignment contract number of the prefix in
// "ucar_consign_contract_prefix" and the year, given to a consignment that has none.
QJsonObject ucConsignContract(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("ucar_func_create")))
        refuseMissingRight(db, QStringList{QStringLiteral("ucar_func_create")});
    const QJsonObject order = ucOpenOrder(db, call);
    // The type is read from the stored order, so UCAR_PURCHASE with type 1 has to be saved before
    // a contract number can be made.
    if (integer(order.value(QStringLiteral("purchase_type"))) != 1)
        throw ucError(QStringLiteral("A %1 jármű nem bizományos, szerződés nem készíthető.")
                          .arg(text(order.value(QStringLiteral("own_order_number")))));
    // A repeated call returns the number already given and changes nothing, whatever date it
    // sends.
    const QString existing = text(order.value(QStringLiteral("purchase_contract_number")));
    if (!existing.isEmpty())
        return {{QStringLiteral("wCONTRACTNUMBER"), existing}};
    // Without a contract date the database's current day is used, and it then also decides the
    // year in the number.
    QJsonValue date = ucDay(call.value("pCONTRACTDATE"), "pCONTRACTDATE");
    if (date.isNull())
        date = firstRow(db, QStringLiteral("select trunc(sysdate) d")).value(QStringLiteral("d"));
    const QString prefix = text(firstRow(db, QStringLiteral("select str_value from system_params where code = "
                                                            "'ucar_consign_contract_prefix'"))
                                    .value(QStringLiteral("str_value")));
    // The stem is the prefix, the four digits of the year and a dash. With the prefix "BIZ" and
    // 2025-03-14 it is "BIZ2025-"; if twelve orders already carry numbers with that stem, the
    // serial is 13 and the number "BIZ2025-0013". A new year or a changed prefix starts again at
    // 0001. Four digits are the least width, so 12345 is written in full.
    const QString stem = prefix + text(date).left(4) + u'-';
    const qint64 serial = integer(firstRow(db,
                                           QStringLiteral("select count(*) + 1 n from vehicle_order where "
                                                          "purchase_contract_number like :p"),
                                           {{"p", stem + u'%'}})
                                      .value(QStringLiteral("n")));
    const QString number = stem + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
    execute(db,
            QStringLiteral("update vehicle_order set purchase_contract_number = :n, purchase_contract_date = :d "
                           "where vehicle_order_id = :id"),
            {{"n", number}, {"d", date}, {"id", integer(order.value(QStringLiteral("vehicle_order_id")))}});
    return {{QStringLiteral("wCONTRACTNUMBER"), number}};
}

// VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(kind, order number): the gross purchase price
// (kind 2) recorded on the order.
void ucPurchasePriceValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The kind is compared as text, so the number 2 and the text "2" should both reach the query;
    // every other kind gives null.
    if (argText(v[0]) != u"2") {
        sqlite3_result_null(ctx);
        return;
    }
    scalarResult(ctx, "SELECT purchase_price_br FROM vehicle_order WHERE own_order_number = ?1", {argText(v[1])});
}

// hgk_margin(order number): how many invoices name the order.
void ucMarginInvoices(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT count(*) FROM invoice WHERE order_no = ?1", {argText(v[0])});
}

// The counts 2 and 1 are the numbers of arguments the two functions read from their value arrays;
// SQLite rejects a call with another count, so the functions do not check it. The double
// underscore stands where the package name has its dot. SQL functions belong to one connection,
// here the database's handle.
void setupUsedVehicles(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "VHC_PRICE_PCK__VHC_PURCHASE_PRICE_VALUE", 2, SQLITE_UTF8, nullptr,
                        ucPurchasePriceValue);
    registerSqlFunction(db.handle(), "HGK_MARGIN", 1, SQLITE_UTF8, nullptr, ucMarginInvoices);
    db.registerProcedure(QStringLiteral("UCAR_PURCHASE"), byData("the used vehicles' creating right", {"ucar_func_create"}), &ucPurchase);
    db.registerProcedure(QStringLiteral("MAKE_UCAR_CONTRACT_CONSIGN"), byData("the used vehicles' creating right", {"ucar_func_create"}), &ucConsignContract);
}

} // namespace

// Built during static initialisation, it hands on the setup function, without which neither the
// procedures nor the SQL functions of this area would be registered.
const qiro::server::AreaRegistration usedVehiclesArea("usedvehicles", &setupUsedVehicles);

} // namespace qiro::server
