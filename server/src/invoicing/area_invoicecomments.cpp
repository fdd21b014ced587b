// The annotation rows of a written sales invoice: a comment's value and footer, and a
// sold vehicle option's code, name and prices, changed by the invoice's comment editor.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Registers two procedures behind the inv_edit right; each looks its row up by id, refuses the
// call if it is missing, then overwrites it and answers with an empty object.
void icRequireRow(Database &d, const char *table, qint64 id)
{
    // An update that matches no row succeeds silently in SQL, hence this check first: id 42
    // missing gives "There is no row 42 in invoice_comments". The table name cannot be bound like
    // :i, so pass only fixed names.
    if (firstRow(d, QStringLiteral("select id from %1 where id = :i").arg(QLatin1String(table)), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("There is no row %1 in %2").arg(id).arg(QLatin1String(table)), -20001);
}

void setupInvoiceComments(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("update_invoice_comments"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pID"));
        icRequireRow(d, "invoice_comments", id);
        // Both columns are written on each call, so a change to one must send the other's current
        // value too.
        execute(d, QStringLiteral("update invoice_comments set value = :v, footer = :f where id = :i"),
                {{"i", id}, {"v", call.value("pVALUE")}, {"f", call.value("pFOOTER")}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("update_inv_comments_vhc_opt"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pakt_id"));
        icRequireRow(d, "invoice_comments_vhc_options", id);
        // The two prices are stored as sent, neither worked out from the other.
        execute(d,
                QStringLiteral("update invoice_comments_vhc_options set option_code = :c, option_name = :n, "
                               "option_price_ne = :ne, option_price_br = :br where id = :i"),
                {{"i", id},
                 {"c", call.value("poption_code")},
                 {"n", call.value("poption_name")},
                 {"ne", call.value("poption_price_ne")},
                 {"br", call.value("poption_price_br")}});
        return QJsonObject();
    });
}

} // namespace

const AreaRegistration invoiceCommentsArea("invoicecomments", &setupInvoiceComments);

} // namespace qiro::server
