// The received full price list on the reference server: the current import version,
// and the load that makes the received rows the current supplier part data and ends the
// finalising the client started.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "stockposting.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// GET_EDI_VERSION_ID(file type or null): the newest import version (of the type).
void pcEdiVersionId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT max(edi_version_id) FROM edi_version WHERE ?1 IS NULL OR edi_file_type_id = ?1",
                 {sqlite3_value_type(v[0]) == SQLITE_NULL ? QString() : argText(v[0])});
}

// START_IMPORT_PARTSFULL(plang, prun_date): the received rows replace the supplier part
// data of their articles (new articles are added), the staging tables are emptied and
// every version whose finalising was started is finalised.
QJsonObject pcStartImport(Database &db, const ProcedureCall &)
{
    inSavepoint(db, QStringLiteral("partsfull"), [&] {
        execute(db, QStringLiteral(
                        "update supplier_ref set art_descripion = t.art_descripion, recomended_price = "
                        "t.current_recomended_price, future_price = t.future_recomended_price, future_price_valid_from "
                        "= t.future_price_valid_from, e_part_number = t.e_part_number, ford_eurocode = "
                        "t.ford_eurocode, ford_return_price = t.ford_return_price, repltypecode = t.repltypecode, "
                        "ref_artnumber = t.ref_artnumber, margin_id = coalesce((select m.margin_id from margin m where "
                        "m.code = t.current_margin_code), supplier_ref.margin_id), last_modified = t.last_modified "
                        "from supplier_ref_temp t where t.cus_id = supplier_ref.cus_id and t.artnumber = "
                        "supplier_ref.artnumber"));
        for (const QJsonObject &t :
             select(db, QStringLiteral("select t.supplier_ref_temp_id from supplier_ref_temp t where not exists (select "
                                       "1 from supplier_ref r where r.cus_id = t.cus_id and r.artnumber = t.artnumber) "
                                       "order by t.supplier_ref_temp_id")))
            execute(db, QStringLiteral(
                            "insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, "
                            "recomended_price, future_price, future_price_valid_from, e_part_number, ford_eurocode, "
                            "ford_return_price, repltypecode, ref_artnumber, margin_id, last_modified) select :id, "
                            "t.cus_id, t.artnumber, t.art_descripion, t.current_recomended_price, "
                            "t.future_recomended_price, t.future_price_valid_from, t.e_part_number, t.ford_eurocode, "
                            "t.ford_return_price, t.repltypecode, t.ref_artnumber, (select m.margin_id from margin m "
                            "where m.code = t.current_margin_code), t.last_modified from supplier_ref_temp t where "
                            "t.supplier_ref_temp_id = :t"),
                    {{"id", nextKey(db, "supplier_ref", "supplier_ref_id")},
                     {"t", t.value(QStringLiteral("supplier_ref_temp_id"))}});
        execute(db, QStringLiteral("delete from supplier_ref_temp_diff"));
        execute(db, QStringLiteral("delete from supplier_ref_temp"));
        execute(db, QStringLiteral("update edi_version set finalized = 'y' where finalized = 'w'"));
    });
    return {};
}

void setupPriceListCompare(AppServer &server)
{
    Database &db = server.database();
    db.registerFunction("GET_EDI_VERSION_ID", 1, SQLITE_UTF8, nullptr, pcEdiVersionId);
    db.registerProcedure(QStringLiteral("START_IMPORT_PARTSFULL"), declaredWrites(), &pcStartImport);
    // The compare window finalizes a received price list only for this right.
    requireRightsFor(db, {{"START_IMPORT_PARTSFULL", {{QStringLiteral("price_import_commit")}}}});
}

} // namespace

const AreaRegistration priceListCompareArea("parts.price_list_compare", &setupPriceListCompare);

} // namespace qiro::server
