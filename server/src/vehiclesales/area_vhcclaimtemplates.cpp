// The claim and cost templates of vehicles: written with every column the dialog sends,
// marked deleted and live again. The server refuses what the dialog refuses (no type,
// claim/cost, direction, make, currency or name, or neither amount nor percentage above
// 0) so that no other caller stores a template the lists cannot use. New templates need
// ncar_func_claim_insert, changes and deletion ncar_func_claim_update; setting the manual
// credit or the deletion mark in the dialog needs ncar_func_claim_manupd as well.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// Checks and stores claim templates, throwing at the first rule that is broken. Insert and update
// follow the same path: the general right, vctmCheck on the values, vctmRequireManualRight on the
// two guarded fields, then one statement filled from VCTM_COLUMN_BINDS. Since the checks come
// before the write, a refused call changes nothing. Delete skips the value checks and only sets or
// clears the mark, so the row stays. As this function never returns, the checks need no return or
// else after calling it.
[[noreturn]] void vctmRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(message), -20900);
}

// A positive amount (the dialog turns negatives positive; other callers do too).
double vctmAmount(const ProcedureCall &call, const char *name)
{
    // The sign is dropped and not refused: -250 is stored as 250. Whether an amount comes in or
    // goes out is told by in_out alone.
    return qAbs(decimalNumber(call.value(name)));
}

// The rules shared by new and changed templates. They run in order and only the first broken one
// is reported. Nothing is read from or written to the database here.
void vctmCheck(const ProcedureCall &call)
{
    const qint64 claimCost = integer(call.value("pCLAIM_COST")), direction = integer(call.value("pIN_OUT"));
    if (integer(call.value("pCLAIM_TYPE_ID")) <= 0)
        vctmRefuse(QStringLiteral("Típus kötelező!"));
    // Only 1 and 2 are accepted, so a missing value, read as a number other than these, is refused
    // as well. The direction below works the same way.
    if (claimCost != 1 && claimCost != 2)
        vctmRefuse(QStringLiteral("Igény / Költség kötelező!"));
    if (direction != 1 && direction != 2)
        vctmRefuse(QStringLiteral("Irány kötelező!"));
    if (integer(call.value("pBRAND_ID")) <= 0)
        vctmRefuse(QStringLiteral("Gyártmány kötelező!"));
    if (integer(call.value("pCURRENCY_ID")) <= 0)
        vctmRefuse(QStringLiteral("Devizanem kötelező!"));
    const double percent = vctmAmount(call, "pNETTO_PRICE_PERC");
    // One of the two is enough: an amount of 0 with 5 percent passes, and so does an amount of
    // 1000 with 0 percent. Because vctmAmount never gives a negative number, "<= 0" means exactly
    // zero here.
    if (vctmAmount(call, "pNETTO_PRICE") <= 0 && percent <= 0)
        vctmRefuse(QStringLiteral("Terv összeg (NE) kötelező!"));
    // The limit is tested on the value without its sign, so -120 is refused just like 120, while
    // 100 itself is allowed.
    if (percent > 100)
        vctmRefuse(QStringLiteral("A százalék legfeljebb 100 lehet!"));
    // VCTM_COLUMN_BINDS trims the description in the same way, so the length measured here is the
    // length stored. Spaces at the ends do not count toward the 40 characters.
    const QString description = text(call.value("pDESCRIPTION")).trimmed();
    if (description.isEmpty())
        vctmRefuse(QStringLiteral("Megnevezés kötelező!"));
    if (description.size() > 40)
        vctmRefuse(QStringLiteral("A megnevezés legfeljebb 40 karakter lehet!"));
}

// Flags are stored as 'y' or null, never as 'n', whatever set value the caller sent.
QJsonValue vctmFlag(const ProcedureCall &call, const char *name)
{
    return isSet(call.value(name)) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
}

// The columns of a template, the same for a new and a changed one.
#define VCTM_COLUMN_BINDS(db, call)                                                                                      \
    {"vhc", keyOrNull(call.value("pVHC_TYPE"))}, {"typ", keyOrNull(call.value("pCLAIM_TYPE_ID"))},                      \
        {"cc", keyOrNull(call.value("pCLAIM_COST"))}, {"io", keyOrNull(call.value("pIN_OUT"))},                          \
        {"brand", keyOrNull(call.value("pBRAND_ID"))}, {"model", keyOrNull(call.value("pMODEL_ID"))},                    \
        {"cus", keyOrNull(call.value("pCUS_ID"))}, {"cur", keyOrNull(call.value("pCURRENCY_ID"))},                       \
        {"np", vctmAmount(call, "pNETTO_PRICE")}, {"perc", vctmAmount(call, "pNETTO_PRICE_PERC")},                       \
        {"npc", vctmAmount(call, "pNETTO_PRICE_CURR")}, {"fact", vctmAmount(call, "pNETTO_PRICE_FACT")},                 \
        {"factc", vctmAmount(call, "pNETTO_PRICE_FACT_CURR")}, {"del", vctmFlag(call, "pDELETED")},                      \
        {"descr", text(call.value("pDESCRIPTION")).trimmed()}, {"memo", call.value("pMEMO")},                            \
        {"disc", vctmFlag(call, "pVHC_DISCOUNT_BASE_MOD_ITEM")}, {"usr", call.userId},                                   \
        {"usrname", displayNameOf(db, call.userId)}

// The manual credit and the deletion mark are set only with their own right.
void vctmRequireManualRight(Database &db, const ProcedureCall &call, const QJsonObject &before)
{
    // The state before and after is compared, not the mere presence of a value. A user without the
    // extra right can therefore still change the memo of a template that already carries a manual
    // credit or a deletion mark. Taking either one away needs the right just as adding it does.
    const bool manual = vctmAmount(call, "pNETTO_PRICE_FACT") != 0;
    const bool deleted = isSet(call.value("pDELETED"));
    const bool wasManual = decimalNumber(before.value(QStringLiteral("netto_price_fact"))) != 0;
    const bool wasDeleted = isSet(before.value(QStringLiteral("deleted")));
    if (manual != wasManual || deleted != wasDeleted)
        requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_manupd")});
}

// Creates a template and returns its id and guid. The empty object given to vctmRequireManualRight
// stands for "nothing was set before", so a new template that arrives with a manual credit or a
// deletion mark needs the extra right.
QJsonObject vctmInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_insert")});
    vctmCheck(call);
    vctmRequireManualRight(db, call, {});
    // The key is taken only after every check has passed.
    const qint64 id = nextKey(db, "vhc_claim_template", "claim_template_id");
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The site is the acting user's and is bound here rather than in the shared macro, because a
    // later change does not touch site_id. A new column in the macro needs its placeholder in this
    // statement and in the one of vctmUpdate.
    execute(db,
            QStringLiteral("insert into vhc_claim_template (claim_template_id, claim_template_guid, vhc_type, "
                           "claim_type_id, claim_cost, in_out, brand_id, model_id, cus_id, currency_id, netto_price, "
                           "netto_price_perc, netto_price_curr, netto_price_fact, netto_price_fact_curr, deleted, "
                           "description, memo, vhc_discount_base_mod_item, site_id, last_modify_usr_id, "
                           "last_modify_usr_name, last_modify_date) values (:id, :guid, :vhc, :typ, :cc, :io, :brand, "
                           ":model, :cus, :cur, :np, :perc, :npc, :fact, :factc, :del, :descr, :memo, :disc, :site, "
                           ":usr, :usrname, sysdate)"),
            {{"id", id}, {"guid", guid}, {"site", keyOrNull(db.actor().siteId)}, VCTM_COLUMN_BINDS(db, call)});
    return {{QStringLiteral("pID"), id}, {QStringLiteral("pGUID"), guid}};
}

// Overwrites all the editable columns with what the call holds. A parameter that is left out does
// not keep the old value, so callers have to send the whole template.
QJsonObject vctmUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const qint64 id = integer(call.value("pID"));
    // Read before the update, because vctmRequireManualRight has to compare the new values with
    // the stored credit and deletion mark.
    const QJsonObject before =
        firstRow(db, QStringLiteral("select claim_template_guid, netto_price_fact, deleted from vhc_claim_template "
                                    "where claim_template_id = :id"),
                 {{"id", id}});
    if (before.isEmpty())
        vctmRefuse(QStringLiteral("Nincs ilyen sablon: {%1}").arg(id));
    // A stale window (its guid not the record's) overwrites nothing.
    if (isSet(call.value("pGUID")) && text(call.value("pGUID")) != text(before.value(QStringLiteral("claim_template_guid"))))
        vctmRefuse(QStringLiteral("A sablont időközben más módosította."));
    vctmCheck(call);
    vctmRequireManualRight(db, call, before);
    execute(db,
            QStringLiteral("update vhc_claim_template set vhc_type = :vhc, claim_type_id = :typ, claim_cost = :cc, "
                           "in_out = :io, brand_id = :brand, model_id = :model, cus_id = :cus, currency_id = :cur, "
                           "netto_price = :np, netto_price_perc = :perc, netto_price_curr = :npc, netto_price_fact = "
                           ":fact, netto_price_fact_curr = :factc, deleted = :del, description = :descr, memo = :memo, "
                           "vhc_discount_base_mod_item = :disc, last_modify_usr_id = :usr, last_modify_usr_name = "
                           ":usrname, last_modify_date = sysdate where claim_template_id = :id"),
            {{"id", id}, VCTM_COLUMN_BINDS(db, call)});
    return {{QStringLiteral("pID"), id}, {QStringLiteral("pGUID"), before.value(QStringLiteral("claim_template_guid"))}};
}

// Marks the template deleted when pDELETED is set and makes it live again when it is not. The
// other columns keep their values except for the stamp of who changed the row and when.
QJsonObject vctmDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const qint64 id = integer(call.value("pID"));
    // An update that meets no row raises no error in SQL, so the id is looked up first and an
    // unknown one is reported to the caller.
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim_template where claim_template_id = :id"), {{"id", id}})
            .isEmpty())
        vctmRefuse(QStringLiteral("Nincs ilyen sablon: {%1}").arg(id));
    execute(db,
            QStringLiteral("update vhc_claim_template set deleted = :d, last_modify_usr_id = :usr, "
                           "last_modify_usr_name = :usrname, last_modify_date = sysdate where claim_template_id = :id"),
            {{"d", vctmFlag(call, "pDELETED")},
             {"usr", call.userId},
             {"usrname", displayNameOf(db, call.userId)},
             {"id", id}});
    return {};
}

void setupVhcClaimTemplates(AppServer &server)
{
    // The right named at each registration is the same one the procedure asks for in its first
    // line. When one of them changes, the other has to follow.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TEMPLATE"), anyRightOf({"ncar_func_claim_insert"}), vctmInsert);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_TEMPLATE"), anyRightOf({"ncar_func_claim_update"}), vctmUpdate);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TEMPLATE"), anyRightOf({"ncar_func_claim_update"}), vctmDelete);
}

} // namespace

// Constructed at program start, which is what hands the setup function over; nothing in this area
// calls it directly.
const qiro::server::AreaRegistration vhcClaimTemplatesArea("vhcclaimtemplates", &setupVhcClaimTemplates);

} // namespace qiro::server
