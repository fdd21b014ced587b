// connectclient.ext_scanned_inv_*: the queue of supplier invoices read in an outside
// system, their vehicle lines, the recording of an entry (an invoice, or a credit note
// with a booking title) and the booking settings per supplier.
//
// The accounts staff record the queue's invoices under the right to record invoices and
// keep the suppliers' booking settings under the right to edit the posting rules.
//
// Recording needs a booking setting of the supplier's VAT id: without one the entry keeps
// the error "no booking setting" (its error fields), with one it gets an invoice id.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The calls that work on one document take it as their first argument. A call without arguments,
// or with something other than an object there, is read as an empty document, so the checks in the
// handlers decide what happens then.
QJsonObject siDoc(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

// The key is a plain C string because the writers build it from the field tables by putting "p"
// before a field name.
QString siText(const QJsonObject &doc, const char *key)
{
    return text(memberOf(doc, QLatin1String(key)));
}

// The header fields the correction writes, as request key and column.
const char *const kWritable[] = {"CUSTOMER_NAME",          "CUSTOMER_VAT_ID",      "SUPPLIER_NAME",
                                 "SUPPLIER_VAT_ID",        "SUPPLIER_IBAN",        "INVOICE_CREATE_DATE",
                                 "INVOICE_NUMBER",         "ORDER_NUMBER",         "INVOICE_TOTAL_WITHOUT_VAT",
                                 "INVOICE_DUE_DATE",       "INVOICE_TOTAL_WIT_VAT", "INVOICE_TOTAL_VAT",
                                 "INVOICE_CURRENCY",       "INVOICE_ISSUE_COUNTRY", "VEHICLE_WARRANTY",
                                 "ERROR_ID",               "ERROR_STR",            "ERROR_VAL",
                                 "DOCUMENT_TYPE",          "NO_STOCK_VOUCHER",     "ORIGINAL_INVOICE"};
// Each name serves twice: with "p" in front it is the request key, in lower case it is the column.
// The names go into the SQL text itself while the values are bound, so the list must hold nothing
// but real column names. The customer key is missing here because the writer sets cus_id on its
// own.
const char *const kSettingFields[] = {"CUS_TAX_ID",      "PREFIX", "PREFIX_EU",  "TYPE",           "BOOK_CODE",
                                      "BOOK_CODE_CRDNT", "TEXT",   "TEXT_CRDNT", "COSTCOVER_CODE", "VAT_NAME",
                                      "VAT_NAME_0"};

// An entry is listed by get, corrected by write and recorded by set_proc, which looks for a
// setting kept by the set_* methods. The handlers hold a reference to the database, so it must
// outlive them.
void setupScannedInvoices(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_get"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = siDoc(p);
        // Both bounds are cut to their day, the first ten characters, and the query cuts
        // create_date the same way. An entry made late on the last day is therefore still listed.
        // The days are compared as text, so they must come year first, as yyyy-MM-dd.
        const QString from = siText(doc, "pdate_from").left(10), to = siText(doc, "pdate_to").left(10);
        // Both ends are required; there is no open-ended listing.
        if (from.isEmpty() || to.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A dátum szűrés kötelező"), -20900);
        // With ponly_no_inv sent as "y" the list keeps the entries not yet recorded, where an
        // inv_id of null counts the same as 0. The id as second sort key keeps entries of the same
        // moment in a steady order.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select id ID, strftime('%Y-%m-%d %H:%M', create_date) CREATE_DATE, supplier_name SUPPLIER_NAME, "
                           "supplier_vat_id SUPPLIER_VAT_ID, invoice_number INVOICE_NUMBER, inv_reg_num INV_REG_NUM, "
                           "no_stock_voucher NO_STOCK_VOUCHER, error_id ERROR_ID, error_str ERROR_STR, error_val ERROR_VAL, "
                           "invoice_create_date INVOICE_CREATE_DATE, invoice_due_date INVOICE_DUE_DATE, "
                           "invoice_total_without_vat INVOICE_TOTAL_WITHOUT_VAT, invoice_total_vat INVOICE_TOTAL_VAT, "
                           "invoice_total_wit_vat INVOICE_TOTAL_WIT_VAT, supplier_iban SUPPLIER_IBAN, "
                           "customer_name CUSTOMER_NAME, customer_vat_id CUSTOMER_VAT_ID, order_number ORDER_NUMBER, "
                           "invoice_currency INVOICE_CURRENCY, invoice_issue_country INVOICE_ISSUE_COUNTRY, "
                           "vehicle_warranty VEHICLE_WARRANTY, document_type DOCUMENT_TYPE, "
                           "original_invoice ORIGINAL_INVOICE, inv_id INV_ID from ext_scanned_invoice "
                           "where substr(create_date, 1, 10) between :f and :t and (:o <> 'y' or nvl(inv_id, 0) = 0) "
                           "order by create_date, id"),
            bindList({{"f", from}, {"t", to}, {"o", siText(doc, "ponly_no_inv")}})));
    });
    // A correction replaces the whole header: every field of kWritable and inv_id are set on each
    // call, whether or not the request names them. A caller must therefore send the unchanged
    // values too.
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_write"), anyRightOf({"inv_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = siDoc(p);
        const qint64 id = integer(memberOf(doc, QStringLiteral("pID")));
        // An update of a missing id would change no row and still answer true, so the row is
        // looked up first.
        if (firstRow(db, QStringLiteral("select id from ext_scanned_invoice where id = :i"), {{"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20901: A sor nem létezik"), -20901);
        QStringList sets;
        QJsonArray binds = bindList({{"i", id}, {"inv", keyOrNull(memberOf(doc, QStringLiteral("pINV_ID")))}});
        int n = 0;
        // Builds one assignment and one bind for each field. SUPPLIER_IBAN, the fifth name, gives
        // "supplier_iban = :v4" with the value of pSUPPLIER_IBAN. The numbered names cannot clash
        // with the binds "i" and "inv" set above.
        for (const char *field : kWritable) {
            const QString name = QStringLiteral("v%1").arg(n++);
            sets << QString::fromLatin1(field).toLower() + QStringLiteral(" = :") + name;
            binds.append(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("value"), siText(doc, (std::string("p") + field).c_str())}});
        }
        db.executeSql(QStringLiteral("update ext_scanned_invoice set ") + sets.join(QStringLiteral(", ")) +
                          QStringLiteral(", inv_id = :inv where id = :i"),
                      binds);
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_get_vin"), anyUser(AnyUser::Lookup, "the vehicle lines of a scanned invoice"), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(QStringLiteral("select vin VIN, amount AMOUNT from ext_scanned_invoice_vin "
                                                         "where invoice_id = :i order by vin"),
                                          bindList({{"i", integer(memberOf(siDoc(p), QStringLiteral("pid")))}})));
    });
    // The arguments go by position: entry id, booking title, claim type and, for a credit note,
    // the description. False means the entry was not recorded: it is unknown, already has an
    // invoice id, or its supplier has no booking setting.
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_set_proc"), anyRightOf({"inv_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 id = integer(p.at(0));
        const QJsonObject entry = firstRow(
            db, QStringLiteral("select supplier_vat_id, inv_id from ext_scanned_invoice where id = :i"), {{"i", id}});
        // An entry that already has an invoice id is left alone, so a repeated call neither draws
        // a second id nor overwrites the booking data.
        if (entry.isEmpty() || integer(entry.value(QStringLiteral("inv_id"))) > 0)
            return QJsonValue(false);
        const QString vat = text(entry.value(QStringLiteral("supplier_vat_id")));
        // The number of arguments decides, not their content: a fourth argument makes the entry a
        // credit note even when it is empty.
        const bool creditNote = p.size() > 3;
        const qint64 book = integer(p.at(1));
        // The setting is found by the VAT id read from the invoice, not by a customer key, so
        // cus_tax_id in the setting must match supplier_vat_id as stored.
        if (firstRow(db, QStringLiteral("select id from ext_scanned_inv_setting where cus_tax_id = :v"), {{"v", vat}})
                .isEmpty()) {
            // The entry keeps its empty inv_id, so it can be recorded by a later call once the
            // supplier has a setting; that call clears the three error fields again.
            execute(db, QStringLiteral("update ext_scanned_invoice set error_id = '1', error_str = 'Nincs könyvelési "
                                       "beállítás a szállítóhoz', error_val = :v where id = :i"),
                    {{"i", id}, {"v", vat}});
            return QJsonValue(false);
        }
        // This comes after the search for the setting, so a credit note lacking both gets the
        // stored error and false, not this exception.
        if (creditNote && book <= 0)
            throw DatabaseError(QStringLiteral("ORA-20902: Jóváíráshoz jogcím kell"), -20902);
        // Title and claim type keys that are not positive are stored as null. The description is
        // kept for credit notes alone and cut to 40 characters. Arguments 7, 12, 0, "Bonus" store
        // title 12, no claim type and the text "Bonus" on entry 7.
        execute(db,
                QStringLiteral("update ext_scanned_invoice set inv_id = :inv, error_id = null, error_str = null, "
                               "error_val = null, proc_book_id = :b, proc_claim_type_id = :c, proc_description = "
                               "substr(:d, 1, 40) where id = :i"),
                {{"i", id},
                 {"inv", nextKey(db, "invoice", "inv_id")},
                 {"b", book > 0 ? QJsonValue(book) : QJsonValue()},
                 {"c", integer(p.at(2)) > 0 ? QJsonValue(integer(p.at(2))) : QJsonValue()},
                 {"d", creditNote ? QJsonValue(text(p.at(3))) : QJsonValue()}});
        return QJsonValue(true);
    });
    // The left join keeps a setting in the list even when its customer row is gone; the customer's
    // name and code are then null.
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_get_set_get"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select s.id, s.cus_id CUS_ID, c.cus_name CUS_NAME, c.cus_code CUS_CODE, s.cus_tax_id CUS_TAX_ID, "
                           "s.prefix PREFIX, s.prefix_eu PREFIX_EU, s.type TYPE, s.book_code BOOK_CODE, "
                           "s.book_code_crdnt BOOK_CODE_CRDNT, s.text TEXT, s.text_crdnt TEXT_CRDNT, "
                           "s.costcover_code COSTCOVER_CODE, s.vat_name VAT_NAME, s.vat_name_0 VAT_NAME_0 "
                           "from ext_scanned_inv_setting s left join customer c on c.cus_id = s.cus_id order by c.cus_name, s.id"),
            QJsonArray()));
    });
    // A new setting is first inserted with its keys alone and then filled by the same update that
    // changes an existing one, so both ways share one field list. The answer is the setting's id,
    // which tells the client the key of a new row.
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_set_write"), anyRightOf({"konyvfunc_kontirozasok_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = siDoc(p);
        const qint64 customer = integer(memberOf(doc, QStringLiteral("pCUS_ID")));
        // Checked before the insert, so a refused document leaves no half-filled row behind.
        if (customer <= 0)
            throw DatabaseError(QStringLiteral("ORA-20903: A szállító kötelező"), -20903);
        qint64 id = integer(memberOf(doc, QStringLiteral("pID")));
        if (id <= 0) {
            id = nextKey(db, "ext_scanned_inv_setting", "id");
            execute(db, QStringLiteral("insert into ext_scanned_inv_setting (id, cus_id) values (:i, :c)"),
                    {{"i", id}, {"c", customer}});
        }
        // The customer is written again for an existing setting too, so an edit can move the
        // setting to another supplier.
        QStringList sets{QStringLiteral("cus_id = :c")};
        QJsonArray binds = bindList({{"i", id}, {"c", customer}});
        int n = 0;
        // As with the invoice header, all the listed fields are set on each call; TYPE, the
        // fourth, becomes "type = :v3".
        for (const char *field : kSettingFields) {
            const QString name = QStringLiteral("v%1").arg(n++);
            sets << QString::fromLatin1(field).toLower() + QStringLiteral(" = :") + name;
            binds.append(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("value"), siText(doc, (std::string("p") + field).c_str())}});
        }
        db.executeSql(QStringLiteral("update ext_scanned_inv_setting set ") + sets.join(QStringLiteral(", ")) +
                          QStringLiteral(" where id = :i"),
                      binds);
        return QJsonValue(id);
    });
    // Entries already recorded keep their invoice id. A later set_proc for this VAT id ends in the
    // "no setting" error unless another setting carries the same id. The answer is true even if no
    // row had the given id.
    server.registerMethod(QStringLiteral("connectclient.ext_scanned_inv_set_del"), anyRightOf({"konyvfunc_kontirozasok_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        execute(db, QStringLiteral("delete from ext_scanned_inv_setting where id = :i"),
                {{"i", integer(memberOf(siDoc(p), QStringLiteral("pid")))}});
        return QJsonValue(true);
    });
}

// Built at program start, this object hands over the setup function; nothing else in the file
// refers to it.
const AreaRegistration scannedInvoicesArea("scannedinvoices", &setupScannedInvoices);

} // namespace

} // namespace qiro::server
