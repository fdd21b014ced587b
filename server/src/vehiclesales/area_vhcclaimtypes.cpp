// The claim and cost types of vehicle claims: written with their name and memo in the
// caller's language, marked deleted and live again, and their booking codes (one of them
// the default). A type's code is set on the server only: the register never changes it.
// New types need ncar_func_claim_insert, every other write ncar_func_claim_update.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// Zero and empty keys are kept as null.
QJsonValue vctKey(const ProcedureCall &call, const char *name)
{
    return keyOrNull(call.value(name));
}

// Writes the type's name and memo for one language and leaves its other languages alone. The row
// is looked up first and then inserted or updated, so saving a type twice in a language leaves one
// name row and not two.
void vctWriteNames(Database &db, const ProcedureCall &call, qint64 id)
{
    // A missing, zero or negative language falls back to language 1. The same value is used in the
    // lookup and in the write, so both mean the same row.
    const QJsonValue language = integer(call.value("plang")) > 0 ? call.value("plang") : QJsonValue(1);
    if (firstRow(db, QStringLiteral("select 1 x from params_name where table_id = 'VHC_CLAIM_TYPE' and lang_id = :l "
                                    "and record_id = :id"),
                 {{"l", language}, {"id", id}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('VHC_CLAIM_TYPE', :l, :id, :d, :m)"),
                {{"l", language}, {"id", id}, {"d", call.value("pdescription")}, {"m", call.value("pmemo")}});
    else
        execute(db,
                QStringLiteral("update params_name set description = :d, memo = :m where table_id = "
                               "'VHC_CLAIM_TYPE' and lang_id = :l and record_id = :id"),
                {{"l", language}, {"id", id}, {"d", call.value("pdescription")}, {"m", call.value("pmemo")}});
}

// The columns of a type, the same for a new and a changed one.
#define VCT_COLUMN_BINDS(call)                                                                                          \
    {"parent", vctKey(call, "pPARENT_ID")}, {"cat", vctKey(call, "pTYPE_CAT_ID")}, {"vhc", vctKey(call, "pVHC_TYPE")},   \
        {"cc", vctKey(call, "pCLAIM_COST")}, {"io", vctKey(call, "pIN_OUT")}, {"cur", vctKey(call, "pCURRENCY_ID")},     \
        {"pfx", vctKey(call, "pPREFIX_ID")}

// Writes the type first and its name second, because the name row refers to the type by the id
// taken here. Only the name in the caller's language is created.
QJsonObject vctInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_insert")});
    const qint64 id = nextKey(db, "vhc_claim_type", "claim_type_id");
    // The shared macro holds the columns that an update may change as well. The id and the guid
    // are bound here alone, so the guid is given once and vctUpdate never touches it.
    execute(db,
            QStringLiteral("insert into vhc_claim_type (claim_type_id, claim_type_guid, parent_id, claim_type_cat_id, "
                           "vhc_type, claim_cost, in_out, currency_id, prefix_id) values (:id, :guid, :parent, :cat, "
                           ":vhc, :cc, :io, :cur, :pfx)"),
            {{"id", id}, {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}, VCT_COLUMN_BINDS(call)});
    vctWriteNames(db, call, id);
    return {{QStringLiteral("pid"), id}};
}

// Replaces the type's columns and its name in the caller's language. A key that the call leaves
// out becomes null through vctKey; it does not keep its old value.
QJsonObject vctUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const qint64 id = integer(call.value("pid"));
    // Without this check an unknown id would pass the update silently, and vctWriteNames would
    // then insert a name for a type that does not exist.
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim_type where claim_type_id = :id"), {{"id", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen igény / költség típus: {%1}").arg(id), -20900);
    execute(db,
            QStringLiteral("update vhc_claim_type set parent_id = :parent, claim_type_cat_id = :cat, vhc_type = :vhc, "
                           "claim_cost = :cc, in_out = :io, currency_id = :cur, prefix_id = :pfx where "
                           "claim_type_id = :id"),
            {{"id", id}, VCT_COLUMN_BINDS(call)});
    vctWriteNames(db, call, id);
    return {{QStringLiteral("pid"), id}};
}

// Sets the mark to 'y' or clears it to null, so the same call deletes and restores. The names and
// booking codes of the type are left in place and are there again after a restore. An id without a
// row changes nothing and raises no error.
QJsonObject vctDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    execute(db, QStringLiteral("update vhc_claim_type set deleted = :d where claim_type_id = :id"),
            {{"d", isSet(call.value("pDELETED")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"id", call.value("pID")}});
    return {};
}

// A booking code joins the type once; the default one is the type's only default.
QJsonObject vctWriteBook(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    // Both statements below use the same pair of type and booking code, so the code that gets the
    // default is the one that was just joined.
    const Binds key = {{"t", call.value("pCLAIM_TYPE_ID")}, {"b", call.value("pBOOK_ID")}};
    // A pair that breaks the table's uniqueness is skipped without an error, which lets a caller
    // send a code that has already joined in order to make it the default.
    execute(db, QStringLiteral("insert or ignore into vhc_claim_type_book (claim_type_id, book_id) values (:t, :b)"),
            key);
    if (isSet(call.value("pDEFAULT_REC"))) {
        // The case has no else branch, so every other code of the type gets null in the same
        // statement. With codes 7 and 9 and 9 as the default, a call for 7 leaves 7 with 'y' and 9
        // with null. When pDEFAULT_REC is not set, this is skipped and the present default stays.
        execute(db, QStringLiteral("update vhc_claim_type_book set default_rec = case when book_id = :b then 'y' "
                                   "end where claim_type_id = :t"),
                key);
    }
    return {};
}

// Unlike a type, a booking code is really removed and not marked. If it was the default, no other
// code takes its place until vctWriteBook is called with the default flag.
QJsonObject vctDeleteBook(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    execute(db, QStringLiteral("delete from vhc_claim_type_book where claim_type_id = :t and book_id = :b"),
            {{"t", call.value("pCLAIM_TYPE_ID")}, {"b", call.value("pBOOK_ID")}});
    return {};
}

void setupVhcClaimTypes(AppServer &server)
{
    // Insert asks for its own right and the other four procedures share the update right, the same
    // split as in their bodies.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TYPE"), anyRightOf({"ncar_func_claim_insert"}), vctInsert);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_TYPE"), anyRightOf({"ncar_func_claim_update"}), vctUpdate);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TYPE"), anyRightOf({"ncar_func_claim_update"}), vctDelete);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.WRITE_VHC_CLAIM_TYPE_BOOK"), anyRightOf({"ncar_func_claim_update"}), vctWriteBook);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TYPE_BOOK"), anyRightOf({"ncar_func_claim_update"}), vctDeleteBook);
}

} // namespace

// The setup function is handed over by the construction of this object at program start.
const qiro::server::AreaRegistration vhcClaimTypesArea("vhcclaimtypes", &setupVhcClaimTypes);

} // namespace qiro::server
