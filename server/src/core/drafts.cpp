#include "drafts.h"

#include "arearows.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The user the current statement acts for: the client statement's, else the call's (0 for
// the server's own work and a test's data).
qint64 draftActingUser(const Database &db)
{
    if (db.clientUser() != 0)
        return db.clientUser();
    return db.actor().seeding ? 0 : db.actor().userId;
}

bool mayChangeDraft(const Database &db, qint64 owner)
{
    const qint64 user = draftActingUser(db);
    // A quick login of another user on the workstation hands him what its user left there.
    return user == 0 || owner == 0 || owner == user || (!db.actor().seeding && owner == db.actor().handedOverBy);
}

// A head a user changes keeps an owner: handed to nobody it would be open to every user.
bool mayOwnDraft(const Database &db, qint64 owner)
{
    return owner != 0 ? mayChangeDraft(db, owner) : draftActingUser(db) == 0;
}

// A line a user writes goes onto an existing head of his: a line written ahead for a head
// not made yet would land in the draft of whoever makes it.
bool mayWriteLineOf(const Database &db, bool headExists, qint64 owner)
{
    const qint64 user = draftActingUser(db);
    if (user == 0)
        return true;
    return headExists &&
           (owner == user || (!db.actor().seeding && owner != 0 && owner == db.actor().handedOverBy));
}

// draft_maker(): the user a statement that makes a head acts for (0 for the server's own
// work), who becomes the owner of a head made without one.
void sqlDraftMaker(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int64(ctx, draftActingUser(*static_cast<Database *>(sqlite3_user_data(ctx))));
}

SecurityError draftRefusal()
{
    return SecurityError(QStringLiteral("Hozzáférés megtagadva: más felhasználó ideiglenes bizonylata"), -20403);
}

SecurityError draftLineRefusal()
{
    return SecurityError(
        QStringLiteral("Hozzáférés megtagadva: a tétel ideiglenes bizonylata nem létezik, vagy nem a "
                       "felhasználóé"),
        -20403);
}

void refuseInStatement(sqlite3_context *ctx, Database *db, const SecurityError &e)
{
    db->setRefusal(e.Message(), e.code());
    const QByteArray text = e.Message().toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

// draft_owner_check(owner) for a draft's present owner, draft_owner_check(owner, 1) for the
// owner a head is given.
void sqlDraftOwnerCheck(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const qint64 owner = sqlite3_value_type(v[0]) == SQLITE_NULL ? 0 : sqlite3_value_int64(v[0]);
    const bool given = argc > 1 && sqlite3_value_int(v[1]) != 0;
    if (given ? mayOwnDraft(*db, owner) : mayChangeDraft(*db, owner)) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    refuseInStatement(ctx, db, draftRefusal());
}

// draft_line_check(heads, owner): a line written onto the head its statement names, where
// `heads` counts the heads of that id (0 or 1) and `owner` is the head's owner.
void sqlDraftLineCheck(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const bool exists = sqlite3_value_int64(v[0]) > 0;
    const qint64 owner = sqlite3_value_type(v[1]) == SQLITE_NULL ? 0 : sqlite3_value_int64(v[1]);
    if (mayWriteLineOf(*db, exists, owner)) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    refuseInStatement(ctx, db, draftLineRefusal());
}

} // namespace

void requireOwnDraft(Database &db, qint64 tempHeadId)
{
    const QJsonObject head = firstRow(db, QStringLiteral("select usr_id from move_temp_head where temp_head_id = :h"),
                                      {{"h", tempHeadId}});
    if (!mayChangeDraft(db, integer(head.value(QStringLiteral("usr_id")))))
        throw draftRefusal();
}

void requireOwnCashDraft(Database &db, qint64 draftId)
{
    const QJsonObject head =
        firstRow(db, QStringLiteral("select ugyi_id from penztar_fej_rogz_temp where ptarfej_id = :h"),
                 {{"h", draftId}});
    if (!mayChangeDraft(db, integer(head.value(QStringLiteral("ugyi_id")))))
        throw draftRefusal();
}

void registerDraftFunctions(sqlite3 *handle, Database *db)
{
    registerSqlFunction(handle, "DRAFT_OWNER_CHECK", 1, SQLITE_UTF8, db, sqlDraftOwnerCheck);
    registerSqlFunction(handle, "DRAFT_OWNER_CHECK", 2, SQLITE_UTF8, db, sqlDraftOwnerCheck);
    registerSqlFunction(handle, "DRAFT_MAKER", 0, SQLITE_UTF8, db, sqlDraftMaker);
    registerSqlFunction(handle, "DRAFT_LINE_CHECK", 2, SQLITE_UTF8, db, sqlDraftLineCheck);
}

void sealDrafts(Database &db)
{
    if (db.tableColumns(QStringLiteral("move_temp_head")).isEmpty() ||
        db.tableColumns(QStringLiteral("move_temp_item")).isEmpty())
        return;
    struct Check
    {
        const char *table;
        const char *event;
        const char *body;
        const char *when = "BEFORE";
    };
    // A head names its owner, its maker, who becomes it where a window makes the head without
    // naming one or as nobody's (0); a line goes onto an existing head of its writer. A change
    // neither touches another's draft nor hands a draft or a line to another or to no one.
    // The cash desk's drafts are their makers' (the clerk, ugyi_id) in the same way.
    static const Check checks[] = {
        {"move_temp_head", "INSERT", "SELECT draft_owner_check(NEW.usr_id) WHERE NEW.usr_id IS NOT NULL;"},
        {"move_temp_head", "INSERT",
         "UPDATE move_temp_head SET usr_id = draft_maker() WHERE rowid = NEW.rowid AND ifnull(NEW.usr_id, 0) "
         "= 0 AND "
         "draft_maker() <> 0;",
         "AFTER"},
        {"move_temp_head", "UPDATE",
         "SELECT draft_owner_check(OLD.usr_id), draft_owner_check(NEW.usr_id, NEW.usr_id IS NOT "
         "OLD.usr_id);"},
        {"move_temp_head", "DELETE", "SELECT draft_owner_check(OLD.usr_id);"},
        {"move_temp_item", "INSERT",
         "SELECT draft_line_check((SELECT count(*) FROM move_temp_head h WHERE h.temp_head_id = "
         "NEW.temp_head_id), "
         "(SELECT h.usr_id FROM move_temp_head h WHERE h.temp_head_id = NEW.temp_head_id));"},
        {"move_temp_item", "UPDATE",
         "SELECT draft_owner_check(h.usr_id) FROM move_temp_head h WHERE h.temp_head_id IN "
         "(OLD.temp_head_id, "
         "NEW.temp_head_id); SELECT draft_line_check((SELECT count(*) FROM move_temp_head h WHERE "
         "h.temp_head_id = NEW.temp_head_id), "
         "(SELECT h.usr_id FROM move_temp_head h WHERE h.temp_head_id = NEW.temp_head_id)) WHERE "
         "NEW.temp_head_id IS "
         "NOT OLD.temp_head_id;"},
        {"move_temp_item", "DELETE",
         "SELECT draft_owner_check(h.usr_id) FROM move_temp_head h WHERE h.temp_head_id = OLD.temp_head_id;"},
        {"penztar_fej_rogz_temp", "INSERT",
         "SELECT draft_owner_check(NEW.ugyi_id) WHERE NEW.ugyi_id IS NOT NULL;"},
        {"penztar_fej_rogz_temp", "INSERT",
         "UPDATE penztar_fej_rogz_temp SET ugyi_id = draft_maker() WHERE rowid = NEW.rowid AND "
         "ifnull(NEW.ugyi_id, 0) = 0 "
         "AND draft_maker() <> 0;",
         "AFTER"},
        {"penztar_fej_rogz_temp", "UPDATE",
         "SELECT draft_owner_check(OLD.ugyi_id), draft_owner_check(NEW.ugyi_id, NEW.ugyi_id IS NOT "
         "OLD.ugyi_id);"},
        {"penztar_fej_rogz_temp", "DELETE", "SELECT draft_owner_check(OLD.ugyi_id);"},
        {"penztar_torzs_rogz_temp", "INSERT",
         "SELECT draft_line_check((SELECT count(*) FROM penztar_fej_rogz_temp h WHERE h.ptarfej_id = "
         "NEW.ptarfej_id), "
         "(SELECT h.ugyi_id FROM penztar_fej_rogz_temp h WHERE h.ptarfej_id = NEW.ptarfej_id));"},
        {"penztar_torzs_rogz_temp", "UPDATE",
         "SELECT draft_owner_check(h.ugyi_id) FROM penztar_fej_rogz_temp h WHERE h.ptarfej_id IN "
         "(OLD.ptarfej_id, "
         "NEW.ptarfej_id);"},
        {"penztar_torzs_rogz_temp", "DELETE",
         "SELECT draft_owner_check(h.ugyi_id) FROM penztar_fej_rogz_temp h WHERE h.ptarfej_id = "
         "OLD.ptarfej_id;"},
    };
    const QString prefix = QString::fromLatin1(DraftTriggerPrefix);
    for (const Check &c : checks) {
        if (db.tableColumns(QLatin1String(c.table)).isEmpty())
            continue;
        const QString when = QString::fromLatin1(c.when);
        const QString name =
            QStringLiteral("%1%2_%3%4")
                .arg(prefix, QLatin1String(c.table), QString::fromLatin1(c.event).toLower(),
                     when == QLatin1String("BEFORE") ? QString() : QStringLiteral("_") + when.toLower());
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1; CREATE TRIGGER %1 %5 %2 ON %3 BEGIN %4 END;")
                    .arg(name, QLatin1String(c.event), QLatin1String(c.table), QString::fromUtf8(c.body), when));
    }
}

} // namespace qiro::server
