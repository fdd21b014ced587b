// Partner merge on the reference server: CUS_OSSZEVEZETES moves every reference of the
// merged partner to the one that remains, marks the merged partner deleted and logs the
// merge, all in the request's one transaction: any failure leaves nothing half-merged.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <sqlite3.h>

#include <utility>

namespace qiro::server {

namespace {

// Tables whose partner column stays with the merged partner: the partner's own row,
// its versions and their addresses and details (address rows hang on version ids,
// which documents keep), the merge log, record locks and the change log.
const char *const pmKeptTables[] = {"customer",          "cus_history", "cus_address", "cus_address_details",
                                    "cus_osszevez",      "lock_table",  "mixed_log",   "demo_partner_contact",
                                    "customer_debit"};

// Columns that hold a partner id under a name of their own: the two ends of a link
// between partners, a task's or dossier's partner, a message's recipient, the agent and
// the insurer of documents, a vehicle's owner, payer and insurers, a repair order's
// payer (also of one taken over from the previous system), a parts order's supplier, the
// partner who pays a prefix's guarantee work, a data controller and a partner's default
// agent. (A column named so elsewhere, such as a profile's owner, is a user's.)
const std::pair<const char *, const char *> pmNamedPartnerColumns[] = {
    {"cus_tree", "cus_1"},
    {"cus_tree", "cus_2"},
    {"task", "link_customer"},
    {"task_file", "link_customer"},
    {"ziz", "recipient_id"},
    {"invoice", "insurance_id"},
    {"invoice", "agent_id"},
    {"inv_item", "agent_id"},
    {"move_temp_head", "insurance_id"},
    {"move_temp_head", "agent_id"},
    {"move_temp_item", "agent_id"},
    {"car", "owner"},
    {"car", "payer"},
    {"car_insurance", "casco_ins"},
    {"car_insurance", "third_party_ins"},
    {"workform", "payer"},
    {"old_workform", "owner"},
    {"old_workform", "payer"},
    {"work_item", "sup_order_cus"},
    {"prefix", "guar_customer"},
    {"data_controller", "data_controller_id"},
    {"customer", "def_agent_id"}};

bool pmNamedPartnerColumn(const QString &table, const QString &column)
{
    for (const auto &[t, named] : pmNamedPartnerColumns)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(named), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A column that holds a partner id by its name: cus_id, customer_id, partner_id,
// customer, or a role's partner (payer_cus_id, contact_cus_id and the like).
bool pmPartnerColumn(const QString &column)
{
    const QString c = column.toLower();
    return c == QLatin1String("cus_id") || c == QLatin1String("customer_id") || c == QLatin1String("partner_id") ||
           c == QLatin1String("customer") || c.endsWith(QLatin1String("_cus_id"));
}

QString pmQuoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

[[noreturn]] void pmRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + message, -20900);
}

const ProcedureParam &pmParam(const ProcedureCall &call, const char *name)
{
    const ProcedureParam *p = call.find(QString::fromLatin1(name));
    if (!p)
        pmRefuse(QStringLiteral("Hiányzó paraméter: %1").arg(QLatin1String(name)));
    return *p;
}

// Every table of the database, read from the schema itself (not through client SQL).
QStringList pmTables(Database &db)
{
    QStringList tables;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name",
                           -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return tables;
}

QJsonObject pmMerge(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("customer_mix")))
        pmRefuse(QStringLiteral("Nincs jogosultsága: customer_mix"));
    const qint64 target = integer(pmParam(call, "pTARGET_CUS_ID").value);
    const qint64 source = integer(pmParam(call, "pSOURCE_CUS_ID").value);
    if (source == target)
        pmRefuse(QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    if (source <= 2 || target <= 2)
        pmRefuse(QStringLiteral("A rendszer partnere nem vezethető össze"));
    const QJsonObject from = firstRow(db, QStringLiteral("select cus_name, deleted from customer where cus_id = :c"),
                                      {{"c", source}});
    const QJsonObject to = firstRow(db, QStringLiteral("select cus_name, deleted from customer where cus_id = :c"),
                                    {{"c", target}});
    if (from.isEmpty() || to.isEmpty())
        pmRefuse(QStringLiteral("A partner nem található: %1").arg(from.isEmpty() ? source : target));
    if (isSet(to.value(QStringLiteral("deleted"))))
        pmRefuse(QStringLiteral("Törölt partnerre nem lehet összevezetni"));
    for (const char *code : {"def_sup", "receipt_customer", "def_finanszirozo", "own_site_as_customer",
                             "QDP_QDL_customer"}) {
        const QJsonObject p =
            firstRow(db, QStringLiteral("select num_value v, description d from system_params where code = :c"),
                     {{"c", QString::fromLatin1(code)}});
        if (!p.value(QStringLiteral("v")).isNull() && integer(p.value(QStringLiteral("v"))) == source)
            pmRefuse(QStringLiteral("A(z) \"%1\" rendszerparaméterben beállított partnert nem szüntetheti meg!")
                         .arg(text(p.value(QStringLiteral("d")))));
    }
    // A partner open for editing elsewhere would be written back by its card.
    for (const qint64 id : {source, target}) {
        const QJsonObject lock = firstRow(
            db, QStringLiteral("select username u from lock_table where upper(table_name) = 'CUSTOMER' and "
                               "record_id = :r and user_id <> :me"),
            {{"r", QString::number(id)}, {"me", call.userId}});
        if (!lock.isEmpty())
            pmRefuse(QStringLiteral("A partnert (%1) %2 szerkeszti").arg(id).arg(text(lock.value(QStringLiteral("u")))));
    }

    // The merged partner's versions go along, marked as brought in by this merge.
    execute(db,
            QStringLiteral("update customer_history set merged = 'Y', merged_date = sysdate where cus_id = :c"),
            {{"c", source}});
    QStringList kept;
    for (const char *t : pmKeptTables)
        kept << QString::fromLatin1(t);
    for (const QString &table : pmTables(db)) {
        // A kept table keeps its partner column; a partner it names otherwise (another
        // partner's default agent) moves.
        const bool keptTable = kept.contains(table, Qt::CaseInsensitive);
        for (const QString &column : db.tableColumns(table)) {
            if (!pmNamedPartnerColumn(table, column) && (keptTable || !pmPartnerColumn(column)))
                continue;
            const QString t = pmQuoted(table), c = pmQuoted(column);
            try {
                db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(t, c).arg(target).arg(source));
            } catch (const DatabaseError &e) {
                // A row the remaining partner has already (a link kept unique) goes with
                // the merged partner; any other refusal ends the whole merge.
                if (!e.Message().contains(QLatin1String("UNIQUE constraint failed")))
                    throw;
                db.exec(QStringLiteral("UPDATE OR IGNORE %1 SET %2 = %3 WHERE %2 = %4")
                            .arg(t, c)
                            .arg(target)
                            .arg(source));
                db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(t, c).arg(source));
            }
        }
    }
    // A link between the two partners would now tie the remaining one to itself.
    if (!db.tableColumns(QStringLiteral("cus_tree")).isEmpty())
        execute(db, QStringLiteral("delete from cus_tree where cus_1 = :t and cus_2 = :t"), {{"t", target}});
    const QString user = text(
        firstRow(db, QStringLiteral("select displayname n from users where user_id = :u"), {{"u", call.userId}})
            .value(QStringLiteral("n")));
    execute(db,
            QStringLiteral("update customer set deleted = 'y', record_modify_date = sysdate, "
                           "record_modify_user_name = :u where cus_id = :c"),
            {{"u", user}, {"c", source}});
    execute(db,
            QStringLiteral("insert into cus_osszevez (regi_cus_id, regi_cus_name, uj_cus_id, uj_cus_name, "
                           "record_create_date, record_create_user_name, record_create_site_code) "
                           "values (:s, :sn, :t, :tn, sysdate, :u, (select code from site where site_id = :site))"),
            {{"s", source},
             {"sn", from.value(QStringLiteral("cus_name"))},
             {"t", target},
             {"tn", to.value(QStringLiteral("cus_name"))},
             {"u", user},
             // The site the merge was made at, as the change log names it.
             {"site", db.actor().siteId}});
    return {};
}

void setupPartnerMerge(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("CUS_OSSZEVEZETES"), byData("the partners' merging right", {"customer_mix"}), &pmMerge);
}

// Named to come after the partners' area, whose tables it reads.
const AreaRegistration partnerMergeArea("workers.partners.merge", &setupPartnerMerge);

} // namespace

} // namespace qiro::server
