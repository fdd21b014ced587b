// The importer's parts price-list, replacement and delivery-note files: the header log,
// the replacements and the delivery-note lines (the price-list lines go to the makes'
// price-list import of the parts area, volvo_cikk_import).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"

namespace qiro::server {

namespace {

QString required(const ProcedureCall &call, const char *name, const char *what)
{
    const QString value = text(call.value(name)).trimmed();
    if (value.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó %1!").arg(QString::fromUtf8(what)), -20900);
    return value;
}

double number(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = text(v).trimmed().toDouble(&ok);
    return ok ? d : 0;
}

// insert_volvo_import_log(pfile_type, pidentifier): the file's header, on its first import.
QJsonObject insertImportLog(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("insert or ignore into volvo_import_log (file_type, identifier, import_date) values "
                           "(:t, :i, :d)"),
            {{"t", required(call, "pfile_type", "fájltípus")},
             {"i", required(call, "pidentifier", "fájlazonosító")},
             {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return {};
}

// insert_replace_art(oldart, newart, replace_new, quantity, pcommit): a replacement of a
// part by another; the same pair again changes nothing.
QJsonObject insertReplaceArt(Database &db, const ProcedureCall &call)
{
    const QString oldArt = required(call, "oldart", "régi cikkszám");
    const QString newArt = required(call, "newart", "új cikkszám");
    if (firstRow(db, QStringLiteral("select 1 x from art_replace where old_art = :o and new_art = :n"),
                 {{"o", oldArt}, {"n", newArt}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into art_replace (art_replace_id, old_art, new_art, replace_new, quantity, "
                               "created) values (:id, :o, :n, :r, :q, :d)"),
                {{"id", nextKey(db, "art_replace", "art_replace_id")},
                 {"o", oldArt},
                 {"n", newArt},
                 {"r", integer(call.value("replace_new"))},
                 {"q", number(call, "quantity")},
                 {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return {};
}

// import_volvo_billing_data(pFINISCODE, pINVOICED_QUANTITY, pSHIPMENT_NOTE_NUM,
// pORDER_REFERENCE_NUM, pline_reference, pUNIT_NET_PRICE, psite): one delivery-note line.
QJsonObject importBillingData(Database &db, const ProcedureCall &call)
{
    const QString part = required(call, "pFINISCODE", "cikkszám");
    bool ok = false;
    const double quantity = text(call.value("pINVOICED_QUANTITY")).trimmed().toDouble(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás mennyiség: %1 (%2)")
                                .arg(text(call.value("pINVOICED_QUANTITY")), part),
                            -20900);
    execute(db,
            QStringLiteral("insert into billing_data (billing_data_id, brand_id, site_id, make, art_number, quantity, "
                           "price, shipment_note_num, order_reference, line_reference, import_date) values (:id, "
                           "(select min(brand_id) from ncar_brand where upper(brand) = 'VOLVO'), :s, 'VOLVO', :a, :q, :p, "
                           ":n, :o, :l, :d)"),
            {{"id", nextKey(db, "billing_data", "billing_data_id")},
             {"s", integer(call.value("psite"))},
             {"a", part},
             {"q", quantity},
             {"p", number(call, "pUNIT_NET_PRICE")},
             {"n", text(call.value("pSHIPMENT_NOTE_NUM")).trimmed()},
             {"o", text(call.value("pORDER_REFERENCE_NUM"))},
             {"l", text(call.value("pline_reference"))},
             {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return {};
}

void setupVolvoImport(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("insert_volvo_import_log"), anyRightOf({"edifact_importing", "biling_data_import"}), &insertImportLog);
    db.registerProcedure(QStringLiteral("insert_replace_art"), declaredWrites(), &insertReplaceArt);
    db.registerProcedure(QStringLiteral("import_volvo_billing_data"), declaredWrites(), &importBillingData);
    // The import window reads delivery notes only for a user who may import billing data.
    requireRightsFor(db, {{"import_volvo_billing_data", {{QStringLiteral("biling_data_import")}}},
                          // Replacements come with the make's part file: its importing right.
                          {"insert_replace_art", {{QStringLiteral("edifact_importing")}}}});
}

const AreaRegistration volvoImportArea("volvoimport", &setupVolvoImport);

} // namespace

} // namespace qiro::server
