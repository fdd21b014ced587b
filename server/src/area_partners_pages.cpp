// The partner card's pages on the server: the account managers' write procedures
// (written at once, each checking the user's right to edit partners) and the balance
// functions the balances page reads.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Called first by the three write procedures below. It throws when the right is missing, so a
// refused call ends before its SQL statement runs.
void ppgRequireEditing(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("customer_editing")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: customer_editing"), -20900);
}

// Turns a missing parameter, 0 or a negative number into null, so that "no type" is stored as null
// and not as 0: 5 stays 5, 0 becomes null.
QJsonValue ppgOptional(const ProcedureCall &call, const char *name)
{
    const ProcedureParam *p = call.find(QString::fromLatin1(name));
    return p && integer(p->value) > 0 ? QJsonValue(integer(p->value)) : QJsonValue();
}

QJsonObject ppgInsertManager(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    execute(db,
            QStringLiteral("insert into customer_manager (cus_id, custype_id, cus_link_id) values (:c, :g, :w)"),
            {{"c", integer(call.value("pcus_id"))},
             {"g", ppgOptional(call, "pcustype_id")},
             {"w", integer(call.value("pcus_link_id"))}});
    // last_insert_rowid() belongs to the connection and changes with the next insert, so it has to
    // be read directly after the insert above.
    return {{QStringLiteral("pid"),
             firstRow(db, QStringLiteral("select last_insert_rowid() id from dual")).value(QStringLiteral("id"))}};
}

// Overwrites both the type and the linked person. A call without pcustype_id clears the type, so
// callers have to send the values they want kept. The partner of the row stays as it was.
QJsonObject ppgUpdateManager(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    execute(db, QStringLiteral("update customer_manager set custype_id = :g, cus_link_id = :w where id = :id"),
            {{"g", ppgOptional(call, "pcustype_id")},
             {"w", integer(call.value("pcus_link_id"))},
             {"id", integer(call.value("pid"))}});
    return {};
}

QJsonObject ppgDeleteManager(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    // The row stays in the table and just carries the mark. pdeleted is stored as it comes, so a
    // null takes the mark off again.
    execute(db, QStringLiteral("update customer_manager set deleted = :d where id = :id"),
            {{"d", call.value("pdeleted")}, {"id", integer(call.value("pid"))}});
    return {};
}

// customer_credit(partner, kind, date) and customer_credit_ded(...): the partner's
// balance of a kind of ledger and its overdue part; null without a balance of that kind.
void ppgCustomerCredit(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The date, the third argument, is not read: the result is the stored balance whatever day is
    // asked for.
    scalarResult(ctx, "SELECT amount FROM customer_balance WHERE cus_id = ?1 AND kind = ?2",
                 {argText(v[0]), argText(v[1])});
}

void ppgCustomerCreditDed(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Reads the same row as ppgCustomerCredit, so the two figures of a partner and kind belong
    // together.
    scalarResult(ctx, "SELECT overdue_amount FROM customer_balance WHERE cus_id = ?1 AND kind = ?2",
                 {argText(v[0]), argText(v[1])});
}

void setupPartnerPages(AppServer &server)
{
    Database &db = server.database();
    // SQLite matches a function by name and number of arguments. The 3 has to stay although the
    // callbacks read two, or queries that pass the date would no longer find the function.
    sqlite3_create_function_v2(db.handle(), "CUSTOMER_CREDIT", 3, SQLITE_UTF8, nullptr, ppgCustomerCredit, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db.handle(), "CUSTOMER_CREDIT_DED", 3, SQLITE_UTF8, nullptr, ppgCustomerCreditDed,
                               nullptr, nullptr, nullptr);
    db.registerProcedure(QStringLiteral("INSERT_CUSTYPE_MANAGER"), &ppgInsertManager);
    db.registerProcedure(QStringLiteral("UPDATE_CUSTYPE_MANAGER"), &ppgUpdateManager);
    db.registerProcedure(QStringLiteral("DELETE_CUSTYPE_MANAGER"), &ppgDeleteManager);
}

// Nothing refers to this object by name. Its constructor gets the area's name and setup function
// when the program starts.
const AreaRegistration partnerPagesArea("workers.partners.pages", &setupPartnerPages);

} // namespace

} // namespace qiro::server
