// The profit analysis of a vehicle deal on the reference server: READ_CAR_PROFIT gives
// the 20 rows of a saved version, or of the current analysis (the plan and actual
// amounts the server computes, with what the last saved version accepted), together
// with the deal's registration tax; WRITE_CAR_PROFIT stores the rows sent as the order
// number's next version.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// The highest row number. The read fills and the write looks for rows 1 to 20, and stored rows
// numbered outside that range are passed over when reading.
constexpr int cpRows = 20;

// These names serve twice: as columns of the profit tables and, through cpParam, as parameter
// names. The "good" prefix marks the accepted amounts, which cpRead treats differently from the
// plan and actual ones.
const char *const cpAmounts[] = {"plane_value", "actual_value", "good_value",
                                 "plane_brutto", "actual_brutto", "good_brutto"};

// Builds the parameter name of an amount in a row: "plane_value" and 3 give "pPLANE_VALUE_3".
QString cpParam(const char *column, int row)
{
    return QStringLiteral("p%1_%2").arg(QString::fromLatin1(column).toUpper()).arg(row);
}

// Both procedures ask this before they touch the profit tables, so an unknown order number ends in
// an error instead of an empty analysis or a version without a deal.
void cpRequireOrder(Database &db, const QString &orderNumber)
{
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :o"), {{"o", orderNumber}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen rendelési számú jármű: %1").arg(orderNumber), -20900);
}

// Plan, actual and tax amounts go out as 0 when the column is null or the row is absent; accepted
// amounts do not pass through here and keep their null.
QJsonValue cpNumber(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined() ? QJsonValue(0) : v;
}

// Fills the answer in layers, later ones overwriting earlier ones: defaults, then the saved
// version's rows, then for the current analysis the computed amounts, and last the tax. The order
// number parameter ends in S here, but not in cpWrite.
QJsonObject cpRead(Database &db, const ProcedureCall &call)
{
    const QString orderNumber = text(call.value("pOWN_ORDER_NUMBERS")).trimmed();
    cpRequireOrder(db, orderNumber);
    const qint64 version = integer(call.value("pversion"));
    QJsonObject out;
    for (int n = 1; n <= cpRows; ++n) {
        // Defaults come first so that a row with nothing stored still has its parameters: 0 for
        // plan and actual, a JSON null for accepted amounts and memo.
        for (const char *column : cpAmounts)
            out.insert(cpParam(column, n), QString::fromLatin1(column).startsWith(u"good") ? QJsonValue() : 0);
        out.insert(QStringLiteral("pMEMO_%1").arg(n), QJsonValue());
    }
    // The stored rows of a version; for the current analysis, the accepted amounts and
    // notes of the latest version.
    const QJsonObject head =
        version > 0
            ? firstRow(db,
                       QStringLiteral("select car_profit_head_id from car_profit_head where own_order_number = :o "
                                      "and version = :v"),
                       {{"o", orderNumber}, {"v", version}})
            : firstRow(db,
                       QStringLiteral("select car_profit_head_id from car_profit_head where own_order_number = :o "
                                      "order by version desc"),
                       {{"o", orderNumber}});
    // Only a version asked for by number has to exist. The current analysis of a deal with no
    // saved version goes on without accepted amounts and memos.
    if (version > 0 && head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 rendelés %2. verziója nem létezik.")
                                .arg(orderNumber)
                                .arg(version),
                            -20900);
    if (!head.isEmpty()) {
        for (const QJsonObject &item :
             select(db, QStringLiteral("select * from car_profit_item where car_profit_head_id = :h"),
                    {{"h", head.value(QStringLiteral("car_profit_head_id"))}})) {
            const int n = int(integer(item.value(QStringLiteral("ncar_likvid_id"))));
            if (n < 1 || n > cpRows)
                continue;
            for (const char *column : cpAmounts) {
                const bool accepted = QString::fromLatin1(column).startsWith(u"good");
                // For the current analysis the saved plan and actual amounts are left out, because
                // the computed ones are filled in further down.
                if (version > 0 || accepted)
                    out.insert(cpParam(column, n),
                               accepted ? item.value(QLatin1String(column))
                                        : cpNumber(item.value(QLatin1String(column))));
            }
            out.insert(QStringLiteral("pMEMO_%1").arg(n), item.value(QStringLiteral("memo")));
        }
    }
    // Overwrites just the four plan and actual amounts, so the accepted amounts and memos taken
    // from the latest version stay.
    if (version <= 0) {
        for (const QJsonObject &calc :
             select(db, QStringLiteral("select * from car_profit_calc where own_order_number = :o"),
                    {{"o", orderNumber}})) {
            const int n = int(integer(calc.value(QStringLiteral("ncar_likvid_id"))));
            if (n < 1 || n > cpRows)
                continue;
            for (const char *column : {"plane_value", "actual_value", "plane_brutto", "actual_brutto"})
                out.insert(cpParam(column, n), cpNumber(calc.value(QLatin1String(column))));
        }
    }
    // A deal without a tax row gives an empty object here, and its four amounts then read as 0.
    const QJsonObject tax =
        firstRow(db, QStringLiteral("select * from car_profit_reg_tax where own_order_number = :o"), {{"o", orderNumber}});
    out.insert(QStringLiteral("preg_vat_price_ne"), cpNumber(tax.value(QStringLiteral("reg_vat_price_ne"))));
    out.insert(QStringLiteral("preg_vat_PRICE_br"), cpNumber(tax.value(QStringLiteral("reg_vat_price_br"))));
    out.insert(QStringLiteral("preg_vat_price_ne_inv"), cpNumber(tax.value(QStringLiteral("reg_vat_price_ne_inv"))));
    out.insert(QStringLiteral("preg_vat_price_br_inv"), cpNumber(tax.value(QStringLiteral("reg_vat_price_br_inv"))));
    return out;
}

QJsonObject cpWrite(Database &db, const ProcedureCall &call)
{
    const QString orderNumber = text(call.value("pOWN_ORDER_NUMBER")).trimmed();
    cpRequireOrder(db, orderNumber);
    // Versions count separately for each order number: after versions 1 and 2 the next is 3, and
    // the first save gets 1.
    const qint64 version =
        integer(firstRow(db,
                         QStringLiteral("select coalesce(max(version), 0) + 1 v from car_profit_head where "
                                        "own_order_number = :o"),
                         {{"o", orderNumber}})
                    .value(QStringLiteral("v")));
    const qint64 head = nextKey(db, "car_profit_head", "car_profit_head_id");
    execute(db,
            QStringLiteral("insert into car_profit_head (car_profit_head_id, own_order_number, version, cre_date, "
                           "usr_id) values (:h, :o, :v, sysdate, :u)"),
            {{"h", head}, {"o", orderNumber}, {"v", version}, {"u", call.userId}});
    for (int n = 1; n <= cpRows; ++n) {
        // A row the client did not send is not part of the version.
        if (!call.find(cpParam("plane_value", n)))
            continue;
        // An amount that was not sent is stored as null, not as 0. Only plane_value decides
        // whether the row is stored at all.
        const auto value = [&](const char *column) {
            const ProcedureParam *p = call.find(cpParam(column, n));
            return p ? p->value : QJsonValue();
        };
        const ProcedureParam *memo = call.find(QStringLiteral("pMEMO_%1").arg(n));
        // The memo is cut to its first 100 characters, and an empty one is stored as null.
        execute(db,
                QStringLiteral("insert into car_profit_item (car_profit_head_id, ncar_likvid_id, plane_value, "
                               "actual_value, good_value, plane_brutto, actual_brutto, good_brutto, memo) values "
                               "(:h, :n, :pv, :av, :gv, :pb, :ab, :gb, :m)"),
                {{"h", head},
                 {"n", n},
                 {"pv", value("plane_value")},
                 {"av", value("actual_value")},
                 {"gv", value("good_value")},
                 {"pb", value("plane_brutto")},
                 {"ab", value("actual_brutto")},
                 {"gb", value("good_brutto")},
                 {"m", memo && !text(memo->value).isEmpty() ? QJsonValue(text(memo->value).left(100)) : QJsonValue()}});
    }
    return {};
}

void setupCarProfit(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_CAR_PROFIT"), anyUser(AnyUser::Lookup), &cpRead);
    // Saving asks for the edit right, while reading is open to lookups by any user.
    db.registerProcedure(QStringLiteral("WRITE_CAR_PROFIT"), anyRightOf({"ucar_func_edit"}), &cpWrite);
}

} // namespace

// Built when the program's static objects are initialised; it hands over the setup function under
// the area's name, and nothing else here calls setupCarProfit.
const qiro::server::AreaRegistration carProfitArea("carprofit", &setupCarProfit);

} // namespace qiro::server
