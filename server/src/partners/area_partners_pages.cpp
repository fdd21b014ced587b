// The partner card's pages on the server: the account managers' write procedures
// (written at once, each checking the user's right to edit partners) and the balance
// functions the balances page reads, and a partner's or contact's e-mail addresses as
// one text: joined for the card, and recorded from a text the user typed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Refuses by throwing, so it has to be the first call of a procedure: nothing has been written yet
// when the right is missing, and no return value needs checking. The user is the one the call
// carries, not a parameter the client fills in.
void ppgRequireEditing(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("customer_editing")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: customer_editing"), -20900);
}

// Turns an optional id into a value to bind: a parameter that is absent, zero or negative becomes
// null, a positive one stays as it is. A 0 from an empty choice is thus stored as null, while 7 is
// stored as 7.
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
    // last_insert_rowid() belongs to the connection and gives its latest insert, so the id has to
    // be read before another row is inserted on it.
    return {{QStringLiteral("pid"),
             firstRow(db, QStringLiteral("select last_insert_rowid() id from dual")).value(QStringLiteral("id"))}};
}

QJsonObject ppgUpdateManager(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    // Both columns are written at every call. A caller that changes just the contact must send
    // pcustype_id again, or the type is set to null.
    execute(db, QStringLiteral("update customer_manager set custype_id = :g, cus_link_id = :w where id = :id"),
            {{"g", ppgOptional(call, "pcustype_id")},
             {"w", integer(call.value("pcus_link_id"))},
             {"id", integer(call.value("pid"))}});
    return {};
}

QJsonObject ppgDeleteManager(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    // The row stays in the table and its deleted column takes the value the caller sends, so
    // binding null here takes the mark off again.
    execute(db, QStringLiteral("update customer_manager set deleted = :d where id = :id"),
            {{"d", call.value("pdeleted")}, {"id", integer(call.value("pid"))}});
    return {};
}

// customer_credit(partner, kind, date) and customer_credit_ded(...): the partner's
// balance of a kind of ledger and its overdue part; null without a balance of that kind.
void ppgCustomerCredit(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT amount FROM customer_balance WHERE cus_id = ?1 AND kind = ?2",
                 {argText(v[0]), argText(v[1])});
}

void ppgCustomerCreditDed(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Reads the same row as ppgCustomerCredit, found by partner and kind, but its other amount.
    // The two conditions must stay alike, or the overdue part would belong to another balance than
    // the one shown beside it.
    scalarResult(ctx, "SELECT overdue_amount FROM customer_balance WHERE cus_id = ?1 AND kind = ?2",
                 {argText(v[0]), argText(v[1])});
}

// cus_email_text(partner) and cus_link_email_text(contact): the live addresses, the
// default first, joined by "; ". cus_email_text(partner, 'y') gives only the addresses
// marked for invoices, where the letters about the partner's invoices (payment
// reminders) go; null when the partner has none.
void ppgEmailText(sqlite3_context *ctx, const char *owner, sqlite3_value **v, bool invoiceOnly = false)
{
    // The order is set in the inner select because group_concat joins the rows as they reach it.
    // "default_flag IS NULL" is 0 for a default address and 1 for the others, so the default comes
    // first and the rest follow by id. Over no rows group_concat gives null, not an empty text.
    // The owner's column name is pasted into the statement, so callers must pass a fixed name,
    // never a value from a query; the id itself is bound.
    const QByteArray sql = QByteArray("SELECT group_concat(email, '; ') FROM (SELECT email FROM cus_email WHERE ") +
                           owner + " = ?1 AND deleted IS NULL" + (invoiceOnly ? " AND inv_email = 'y'" : "") +
                           " ORDER BY default_flag IS NULL, cus_email_id)";
    scalarResult(ctx, sql.constData(), {argText(v[0])});
}

void ppgEmailTextOfKind(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Only a lower-case 'y' narrows the list; with any other second argument the result is the
    // same as that of the one-argument form.
    ppgEmailText(ctx, "cus_id", v, argText(v[1]) == QLatin1String("y"));
}

// INSERT_CUS_EMAIL_TEXT(pcus_id | pcus_link_id, email): every address of the text that
// the owner has no live row of (in any letter case) is added; the first becomes the
// default when the owner has none.
QJsonObject ppgInsertEmailText(Database &db, const ProcedureCall &call)
{
    ppgRequireEditing(db, call);
    // The partner wins when both ids are given; the contact is looked at only without a positive
    // pcus_id.
    const bool partner = integer(call.value("pcus_id")) > 0;
    const qint64 owner = partner ? integer(call.value("pcus_id")) : integer(call.value("pcus_link_id"));
    if (owner <= 0)
        throw DatabaseError(QStringLiteral("ORA-20001: Az e-mail cím tulajdonosa kötelező"), -20001);
    // A column name can't be bound, so it is put into the statements as text; it is one of these
    // two literals, never the caller's input.
    const QString column = partner ? QStringLiteral("cus_id") : QStringLiteral("cus_link_id");
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    // Each address is looked up after the earlier ones were inserted, so a repetition within the
    // text is skipped too: "A; B, a" adds A and B. Runs of separators, also at the ends, give no
    // empty address. A deleted row doesn't count as a match, so an address removed earlier is
    // added as a new row.
    for (const QString &address : text(call.value("email")).split(separators, Qt::SkipEmptyParts)) {
        if (!firstRow(db,
                      QStringLiteral("select cus_email_id from cus_email where %1 = :o and lower(email) = lower(:e) "
                                     "and deleted is null")
                          .arg(column),
                      {{"o", owner}, {"e", address}})
                 .isEmpty())
            continue;
        // Asked again for every address: once the first one is inserted as the default, this finds
        // it and the following ones get a null flag.
        const bool first = firstRow(db,
                                    QStringLiteral("select cus_email_id from cus_email where %1 = :o and deleted is "
                                                   "null and default_flag is not null")
                                        .arg(column),
                                    {{"o", owner}})
                               .isEmpty();
        execute(db,
                QStringLiteral("insert into cus_email (%1, email, default_flag) values (:o, :e, :d)").arg(column),
                {{"o", owner}, {"e", address}, {"d", first ? QJsonValue(QStringLiteral("y")) : QJsonValue()}});
    }
    return {};
}

// PartyInterface.set_customer_csi_data(document): a satisfaction survey inserted (no
// id) or changed; the record's id.
QJsonValue ppgSetCsi(Database &db, const RpcContext &ctx, const QJsonObject &doc)
{
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("customer_editing")))
        throw RpcError(QStringLiteral("Nincs jogosultsága: customer_editing"));
    const auto value = [&doc](const char *name) { return doc.value(QString::fromLatin1(name)); };
    // Ids that are missing, zero or negative are bound as null, as ppgOptional does for
    // procedures.
    const auto id = [&value](const char *name) {
        return integer(value(name)) > 0 ? QJsonValue(integer(value(name))) : QJsonValue();
    };
    if (integer(value("customer_id")) <= 0)
        throw RpcError(QStringLiteral("set_customer_csi_data: customer_id is missing"));
    // 0 stands for no grade and is bound as null below; 1 to 5 are stored as they are, while -1 or
    // 6 is refused before anything is written.
    const qint64 rate = integer(value("customer_csi_rate"));
    if (rate < 0 || rate > 5)
        throw RpcError(QStringLiteral("set_customer_csi_data: the grade is 0 to 5"));
    // One set of binds serves both statements, though the insert doesn't name :id. The update
    // writes all these columns, so the document must carry the whole survey: a user_id left out,
    // for example, is cleared. A date that is empty or not a string becomes null.
    const Binds binds{{"p", integer(value("customer_id"))},
                      {"u", id("user_id")},
                      {"ch", id("customer_gdpr_channel_id")},
                      {"ca", id("customer_csi_category_id")},
                      {"b", id("customer_csi_branch_id")},
                      {"d", value("customer_csi_date").toString().isEmpty() ? QJsonValue() : value("customer_csi_date")},
                      {"s", value("customer_csi_satisfied")},
                      {"r", rate > 0 ? QJsonValue(rate) : QJsonValue()},
                      {"m", value("memo")},
                      {"id", integer(value("id"))}};
    if (integer(value("id")) > 0) {
        execute(db,
                QStringLiteral("update customer_csi_data set partner_id = :p, user_id = :u, channel_id = :ch, "
                               "category_id = :ca, branch_id = :b, csi_date = :d, satisfied = :s, rate = :r, "
                               "memo = :m where id = :id"),
                binds);
        return integer(value("id"));
    }
    // The guid is made here from 16 random bytes, as 32 hexadecimal digits; the update leaves it
    // alone, so it stays with the record through later changes.
    execute(db,
            QStringLiteral("insert into customer_csi_data (partner_id, user_id, channel_id, category_id, branch_id, "
                           "csi_date, satisfied, rate, memo, guid) values (:p, :u, :ch, :ca, :b, :d, :s, :r, :m, "
                           "upper(hex(randomblob(16))))"),
            binds);
    return firstRow(db, QStringLiteral("select last_insert_rowid() id from dual")).value(QStringLiteral("id"));
}

void setupPartnerPages(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "CUSTOMER_CREDIT", 3, SQLITE_UTF8, nullptr, ppgCustomerCredit);
    registerSqlFunction(db.handle(), "CUS_EMAIL_TEXT", 1, SQLITE_UTF8, nullptr,
                        [](sqlite3_context *ctx, int, sqlite3_value **v) { ppgEmailText(ctx, "cus_id", v); });
    // SQLite tells functions of one name apart by their number of arguments, so this stands beside
    // the one-argument form and doesn't replace it.
    registerSqlFunction(db.handle(), "CUS_EMAIL_TEXT", 2, SQLITE_UTF8, nullptr, ppgEmailTextOfKind);
    registerSqlFunction(
        db.handle(), "CUS_LINK_EMAIL_TEXT", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context *ctx, int, sqlite3_value **v) { ppgEmailText(ctx, "cus_link_id", v); });
    db.registerProcedure(QStringLiteral("INSERT_CUS_EMAIL_TEXT"), byData("the partner editing right", {"customer_editing"}), &ppgInsertEmailText);
    // The lambda keeps a reference to the database, which must therefore outlive the registered
    // method. The survey is the call's first argument; without one, an empty object is passed on.
    server.registerMethod(QStringLiteral("PartyInterface.set_customer_csi_data"), byData("the partner editing right", {"customer_editing"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return ppgSetCsi(db, ctx, p.at(0).toObject()); });
    registerSqlFunction(db.handle(), "CUSTOMER_CREDIT_DED", 3, SQLITE_UTF8, nullptr, ppgCustomerCreditDed);
    db.registerProcedure(QStringLiteral("INSERT_CUSTYPE_MANAGER"), byData("the partner editing right", {"customer_editing"}), &ppgInsertManager);
    db.registerProcedure(QStringLiteral("UPDATE_CUSTYPE_MANAGER"), byData("the partner editing right", {"customer_editing"}), &ppgUpdateManager);
    db.registerProcedure(QStringLiteral("DELETE_CUSTYPE_MANAGER"), byData("the partner editing right", {"customer_editing"}), &ppgDeleteManager);
}

// The constructor runs during static initialisation and is given just the function's address; the
// database is first touched when setupPartnerPages is called with a server.
const AreaRegistration partnerPagesArea("workers.partners.pages", &setupPartnerPages);

} // namespace

} // namespace qiro::server
