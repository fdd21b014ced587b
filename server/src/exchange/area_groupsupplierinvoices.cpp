// InvoiceDocument: the dealer group's supplier invoices created or changed after a day
// (get_supplier_invoices), and one taken over as a temporary goods movement of the user
// (insert_move_tmp), whose document is kept beside it.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Registers two RPC methods over one shared database, one that reads group invoices and one that
// writes. The read turns a typed day into ISO text, compares it with the stored timestamps and
// answers an error object, null or the result set. The write takes a whole invoice document,
// refuses it without a voucher number, then stores a head row and the full JSON under one key. The
// registration constant at the end hands this function over, so no other code here calls it.
void setupGroupSupplierInvoices(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("InvoiceDocument.get_supplier_invoices"), anyUser(AnyUser::Lookup), [&db](RpcContext &,
                                                                                         const QJsonArray &p) {
        // The day comes in the user's short date form with "-" for its first two dots.
        QString day = text(p.at(0)).trimmed();
        // A loop, because the form may end in a dot that would fit neither pattern below:
        // "2024-03-05." becomes "2024-03-05" and then "2024.03.05".
        while (day.endsWith(u'.'))
            day.chop(1);
        day.replace(u'-', u'.');
        QDate from = QDate::fromString(day, QStringLiteral("yyyy.MM.dd"));
        // Year-first is tried before day-first. "05.03.2024" fails the first pattern and is read
        // here as 5 March 2024.
        if (!from.isValid())
            from = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
        // A bad day is answered as an error object, not thrown, so the caller has to look for
        // "error" in the answer.
        if (!from.isValid())
            return QJsonValue(QJsonObject{
                {QStringLiteral("error"), QJsonObject{{QStringLiteral("ErrorText"), QStringLiteral("Hibás dátum: ") + day}}}});
        // Day and timestamps are compared as text, which gives date order only because both sides
        // are cut or formatted to "yyyy-MM-dd". An invoice with no modification time is judged by
        // its creation day alone.
        const QJsonObject result = db.executeQuery(
            QStringLiteral("select registration_number, supplier_name, supplier_tax_number, supplier_code_idr, "
                           "consumer_name, consumer_code_idr, account, net_value, vat_amount, currency, currency_rate, "
                           "payment, payment_due_date, date_of_fulfilment, subject, creation_time, modification_time, id "
                           "from group_supplier_invoice where substr(creation_time, 1, 10) >= :d or "
                           "substr(modification_time, 1, 10) >= :d order by creation_time, id"),
            bindList({{"d", from.toString(QStringLiteral("yyyy-MM-dd"))}}));
        // No match answers null instead of a result with zero rows.
        if (rowsOf(result).isEmpty())
            return QJsonValue();
        return QJsonValue(result);
    });
    server.registerMethod(QStringLiteral("InvoiceDocument.insert_move_tmp"), anyRightOf({"MOVETYPE_besz", "part_supply_in_invoice"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        const QString voucher = text(doc.value(QStringLiteral("supply_voucher")));
        // Checked before a key is drawn, so a refused document uses none up.
        if (voucher.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A számlaszám hiányzik"), -20900);
        const qint64 id = nextKey(db, "move_temp_head", "temp_head_id");
        // Head and document are written under one savepoint, so a failing second insert does not
        // leave a head without its document.
        inSavepoint(db, QStringLiteral("insert_move_tmp"), [&] {
            execute(db,
                    QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, supply_voucher, memo, cre_date) "
                                   "values (:i, :u, :v, :m, :d)"),
                    {{"i", id},
                     {"u", ctx.session.userId},
                     {"v", voucher},
                     {"m", text(doc.value(QStringLiteral("description")))},
                     {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
            // The document is kept whole under the head's key, because the head has columns only
            // for its voucher number and description.
            execute(db, QStringLiteral("insert into group_supplier_invoice_take (temp_id, document) values (:i, :d)"),
                    {{"i", id}, {"d", QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))}});
        });
        return QJsonValue(id);
    });
}

const AreaRegistration groupSupplierInvoicesArea("groupsupplierinvoices", &setupGroupSupplierInvoices);

} // namespace

} // namespace qiro::server
