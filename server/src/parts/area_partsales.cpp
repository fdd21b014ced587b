// The SQL functions of the parts sales reports: the sales category of an invoice and its
// name, and whether an invoice holds items of a make.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"

#include <QString>

namespace qiro::server {

namespace {

void setupPartSales(AppServer &server)
{
    Database &db = server.database();
    // invoice_category(invoice type, dealer flag of the customer's types, job type): counter
    // sales (1) or sales to dealers (2) for type 1; warranty work (4) or the workshop (3)
    // for type 2; anything else (5).
    RegisterStatementFunction(
        db, "INVOICE_CATEGORY", {3},
        QStringLiteral("SELECT CASE WHEN ?1 = 1 THEN CASE WHEN ?2 IS NOT NULL AND ?2 <> '' THEN 2 ELSE 1 END WHEN "
                       "?1 = 2 THEN CASE WHEN ?3 = 2 THEN 4 ELSE 3 END ELSE 5 END"));
    // invoice_category_name(category, language, counter-sale name): counter sales by the
    // name given, the others by their names in the language (else the first language's).
    RegisterStatementFunction(
        db, "INVOICE_CATEGORY_NAME", {3},
        QStringLiteral("SELECT CASE WHEN ?1 = 1 THEN ?3 ELSE coalesce((SELECT description FROM params_name WHERE "
                       "table_id = 'INVOICE_CATEGORY' AND lang_id = ?2 AND record_id = ?1), (SELECT description "
                       "FROM params_name WHERE table_id = 'INVOICE_CATEGORY' AND lang_id = 1 AND record_id = ?1)) "
                       "END"));
    // is_invoice_brand(invoice, make): "Y" when an item of the invoice is of the make.
    RegisterStatementFunction(db, "IS_INVOICE_BRAND", {2},
                              QStringLiteral("SELECT 'Y' FROM inv_item WHERE inv_id = ?1 AND brand_id = ?2 LIMIT 1"));
}

} // namespace

const AreaRegistration partSalesArea("partsales", &setupPartSales);

} // namespace qiro::server
