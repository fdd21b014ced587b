// The header and footer texts of the account letters: one memo per id, its name per
// language in params_name. An insert hands back the new id in pid.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonObject lmWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 lang = integer(call.value("plang"));
    const QString name = text(call.value("pdescription")).trimmed();
    const QString memo = text(call.value("pmemo"));
    if (lang < 1)
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó nyelv"), -20900);
    if (name.isEmpty() || memo.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A szöveg és a megnevezés nem lehet üres"), -20900);
    qint64 id = integer(call.value("pid"));
    inSavepoint(db, QStringLiteral("inv_memo_write"), [&] {
        if (insert) {
            id = nextKey(db, "inv_memo", "inv_memo_id");
            execute(db, QStringLiteral("insert into inv_memo (inv_memo_id, memo) values (:i, :m)"),
                    {{"i", id}, {"m", memo}});
        } else {
            if (firstRow(db, QStringLiteral("select 1 x from inv_memo where inv_memo_id = :i"), {{"i", id}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen szöveg: %1").arg(id), -20900);
            execute(db, QStringLiteral("update inv_memo set memo = :m where inv_memo_id = :i"),
                    {{"i", id}, {"m", memo}});
        }
        execute(db,
                QStringLiteral("delete from params_name where table_id = 'INV_MEMO' and lang_id = :l and "
                               "record_id = :i"),
                {{"l", lang}, {"i", id}});
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, record_guid, description, "
                               "memo) values ('INV_MEMO', :l, :i, null, :n, null)"),
                {{"l", lang}, {"i", id}, {"n", name.left(40)}});
    });
    return QJsonObject{{QStringLiteral("pid"), id}};
}

void setupLetterMemos(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_INV_MEMO_ROGZ"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return lmWrite(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_INV_MEMO_ROGZ"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return lmWrite(d, call, false); });
    // The letters read a memo by its id and the clerk's phone (positional text arguments).
    server.registerMethod(QStringLiteral("current_accounting.get_memo"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return db.executeQuery(QStringLiteral("select memo from inv_memo where inv_memo_id = :id"),
                               bindList({{"id", integer(p.at(0))}}));
    });
    server.registerMethod(QStringLiteral("current_accounting.get_usr"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return db.executeQuery(QStringLiteral("select user_id, phone from usr_data where user_id = :id"),
                               bindList({{"id", integer(p.at(0))}}));
    });
    const RightNeed modify{{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}};
    requireRightsFor(db, {{"INSERT_INV_MEMO_ROGZ", modify}, {"UPDATE_INV_MEMO_ROGZ", modify}});
}

} // namespace

const AreaRegistration letterMemosArea("financelettermemos", &setupLetterMemos);

} // namespace qiro::server
