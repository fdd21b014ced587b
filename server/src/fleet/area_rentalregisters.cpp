// The rental fleet's code tables on the reference server: asset groups and states, price
// lists, rental intervals, borrow types and the other billable items. Each is written as
// the master-data registers are (its name and memo per language beside the row); the
// name the windows send as pNAME is the row's name in the language of pLANG. A name is
// the table's once per language, deleted rows included, and a deleted row stays as it is
// until it is restored.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

struct TRentalRegister
{
    const char *insertProc;
    const char *updateProc;
    const char *table;
    const char *key;
};

const TRentalRegister kRentalRegisters[] = {
    {"FA_INSERT_ASSET_GROUP", "FA_UPDATE_ASSET_GROUP", "fa_asset_group", "id"},
    {"FA_INSERT_ASSET_STATE", "FA_UPDATE_ASSET_STATE", "fa_asset_state", "asset_state_id"},
    {"FA_INSERT_PRICE_LIST", "FA_UPDATE_PRICE_LIST", "fa_price_list", "price_list_id"},
    {"FA_INSERT_PRICE_TYPE", "FA_UPDATE_PRICE_TYPE", "fa_price_type", "price_type_id"},
    {"FA_INSERT_BORROW_TYPE", "FA_UPDATE_BORROW_TYPE", "fa_borrow_type", "borrow_type_id"},
    {"FA_INSERT_INVITEM_MAINTANCE", "FA_UPDATE_INVITEM_MAINTANCE", "fa_invitem_maintance",
     "invitem_maintance_id"},
};

[[noreturn]] void rrRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + message, -20900);
}

QJsonObject rrWrite(Database &db, const ProcedureCall &call, const TRentalRegister &reg, bool insert)
{
    const QString table = QLatin1String(reg.table);
    const QString key = QLatin1String(reg.key);
    ProcedureCall own = call;
    QJsonValue name;
    qint64 rowId = 0;
    for (ProcedureParam &p : own.params) {
        const QString upper = p.name.toUpper();
        if (upper == QLatin1String("PNAME")) {
            // The row's name in the language goes where the registers keep names.
            p.name = QStringLiteral("pDESCRIPTION");
            name = p.value;
        } else if (upper == QLatin1String("PID")) {
            if (insert) {
                p.inout = QStringLiteral("INOUT");
                p.value = nextKey(db, reg.table, reg.key);
            }
            rowId = integer(p.value);
        }
    }
    const QJsonValue language = call.value("pLANG");
    if (text(name).trimmed().isEmpty())
        rrRefuse(QStringLiteral("A név megadása kötelező!"));
    const QJsonObject same = firstRow(
        db,
        QStringLiteral("select record_id from params_name where upper(table_id) = upper(:t) and lang_id = :l "
                       "and upper(description) = upper(:n) and record_id <> :r"),
        {{"t", table}, {"l", language}, {"n", name}, {"r", rowId}});
    if (!same.isEmpty())
        rrRefuse(QStringLiteral("Ez a név már szerepel a táblában: %1").arg(text(name).trimmed()));
    if (!insert) {
        const QJsonObject row = firstRow(
            db, QStringLiteral("select deleted from %1 where %2 = :r").arg(table, key), {{"r", rowId}});
        if (row.isEmpty())
            rrRefuse(QStringLiteral("Nincs ilyen rekord"));
        if (isSet(row.value(QStringLiteral("deleted"))))
            rrRefuse(QStringLiteral("Törölt rekord nem módosítható"));
    }
    return db.writeMasterData(own, insert, table);
}

void setupRentalRegisters(AppServer &server)
{
    Database &db = server.database();
    for (const TRentalRegister &reg : kRentalRegisters) {
        db.registerProcedure(QLatin1String(reg.insertProc), declaredWrites(), [&reg](Database &d, const ProcedureCall &call) {
            return rrWrite(d, call, reg, true);
        });
        db.registerProcedure(QLatin1String(reg.updateProc), declaredWrites(), [&reg](Database &d, const ProcedureCall &call) {
            return rrWrite(d, call, reg, false);
        });
    }
    requireRightsFor(db, {{"FA_INSERT_ASSET_GROUP", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_ASSET_GROUP", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_INSERT_ASSET_STATE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_ASSET_STATE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_INSERT_PRICE_LIST", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_PRICE_LIST", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_INSERT_PRICE_TYPE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_PRICE_TYPE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_INSERT_BORROW_TYPE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_BORROW_TYPE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_INSERT_INVITEM_MAINTANCE", {{QStringLiteral("rent_basic_data")}}},
                          {"FA_UPDATE_INVITEM_MAINTANCE", {{QStringLiteral("rent_basic_data")}}}});
}

} // namespace
const qiro::server::AreaRegistration rentalRegistersArea("rentalregisters", &setupRentalRegisters);

} // namespace qiro::server
