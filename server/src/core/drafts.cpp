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
    const SecurityError e = draftRefusal();
    db->setRefusal(e.Message(), e.code());
    const QByteArray text = e.Message().toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

} // namespace

void requireOwnDraft(Database &db, qint64 tempHeadId)
{
    const QJsonObject head = firstRow(db, QStringLiteral("select usr_id from move_temp_head where temp_head_id = :h"),
                                      {{"h", tempHeadId}});
    if (!mayChangeDraft(db, integer(head.value(QStringLiteral("usr_id")))))
        throw draftRefusal();
}

void registerDraftFunctions(sqlite3 *handle, Database *db)
{
    registerSqlFunction(handle, "DRAFT_OWNER_CHECK", 1, SQLITE_UTF8, db, sqlDraftOwnerCheck);
    registerSqlFunction(handle, "DRAFT_OWNER_CHECK", 2, SQLITE_UTF8, db, sqlDraftOwnerCheck);
    registerSqlFunction(handle, "DRAFT_MAKER", 0, SQLITE_UTF8, db, sqlDraftMaker);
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
    // naming one; a line belongs to the owner of its head. A change neither touches another's
    // draft nor hands a draft or a line to another or to no one.
    static const Check checks[] = {
        {"move_temp_head", "INSERT", "SELECT draft_owner_check(NEW.usr_id) WHERE NEW.usr_id IS NOT NULL;"},
        {"move_temp_head", "INSERT",
         "UPDATE move_temp_head SET usr_id = draft_maker() WHERE rowid = NEW.rowid AND NEW.usr_id IS NULL AND "
         "draft_maker() <> 0;",
         "AFTER"},
        {"move_temp_head", "UPDATE",
         "SELECT draft_owner_check(OLD.usr_id), draft_owner_check(NEW.usr_id, NEW.usr_id IS NOT OLD.usr_id);"},
        {"move_temp_head", "DELETE", "SELECT draft_owner_check(OLD.usr_id);"},
        {"move_temp_item", "INSERT",
         "SELECT draft_owner_check(h.usr_id) FROM move_temp_head h WHERE h.temp_head_id = NEW.temp_head_id;"},
        {"move_temp_item", "UPDATE",
         "SELECT draft_owner_check(h.usr_id) FROM move_temp_head h WHERE h.temp_head_id IN (OLD.temp_head_id, "
         "NEW.temp_head_id);"},
        {"move_temp_item", "DELETE",
         "SELECT draft_owner_check(h.usr_id) FROM move_temp_head h WHERE h.temp_head_id = OLD.temp_head_id;"},
    };
    const QString prefix = QString::fromLatin1(DraftTriggerPrefix);
    for (const Check &c : checks) {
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
