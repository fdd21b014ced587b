// Cash documents: the cached copy of a document that its print reads (head with the
// desk, partner, currency and own site; items in their order), the copy names of the
// prints, and the mark that the document was printed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// The document guid comes as the first positional argument. A call without arguments gives a null
// string instead of reading past the end of the array, so both document queries below can bind the
// result without a check of their own.
QString cdGuidArg(const QJsonArray &p)
{
    return p.isEmpty() ? QString() : text(p.at(0));
}

// The handlers registered here keep a reference to the server's database and run long after this
// function has returned, so the database has to outlive the registrations. The reads take a
// document by its guid; the two print procedures at the end change the print count that the head
// query hands out.
void setupCashDocuments(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("cash_document.get_cache_document_datas"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The head of one document. Left joins keep the document's row when its currency, user,
        // customer, desk or site is not found, and those columns are then null. A desk without a
        // site, or a document without a desk, falls back to site 1. Each billing field of the site
        // falls back separately, so a site with a billing name but no billing city shows its own
        // city under the billing name. A firm flag of T or Y gives cus_gender F, and anything
        // else, null included, gives M. The columns selected as NULL keep their names in the
        // answer.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select d.document_format_id, d.in_out, d.currency_id, cu.name currency_name, "
                "cu.iso_code currency_short_name, cu.iso_code currency_iso_code, "
                "case cu.iso_code when 'HUF' then 'fillér' when 'EUR' then 'cent' else 'cent' end currency_decimals_name, "
                "d.document_amount, d.document_amount_curr, u.displayname record_create_user_name, "
                "ud.person_number user_person_number, d.memo, d.closed_flag, c.cus_name CUS_NAME, NULL cus_title, "
                "trim(nvl(c.cus_postcode, '') || ' ' || nvl(c.cus_city, '') || ', ' || nvl(c.cus_address, '')) address, "
                "case when upper(c.cus_firm_flg) in ('T', 'Y') then 'F' else 'M' end cus_gender, c.cus_cessnum CUS_CESSNUM, "
                "NULL person_number, NULL KSH_ICO, NULL identity_card_number, d.document_number, d.document_date, "
                "r.ptar_nev cash_name, nvl(s.billing_name, s.name) ownsite_billing_name, "
                "nvl(s.billing_city, s.city) ownsite_billing_city, nvl(s.billing_address, s.address) ownsite_billing_address, "
                "nvl(d.print_count, 0) document_print_count, d.ptar_id cash_desk_id, nvl(r.print_typ, 1) print_typ, "
                "r.cashmachine, d.cus_id customer_id, case when cu.dec > 0 then 1 else 0 end curr_decimal, "
                "d.is_manually_recorded_document, d.is_receipt_document, d.document_guid guid "
                "from cash_doc_cache d left join currency cu on cu.currency_id = d.currency_id "
                "left join users u on u.user_id = d.create_user_id left join usr_data ud on ud.user_id = d.create_user_id "
                "left join customer c on c.cus_id = d.cus_id left join ptar_rogz r on r.ptar_id = d.ptar_id "
                "left join site s on s.site_id = nvl(r.site_id, 1) where d.document_guid = :g"),
            bindList({{"g", cdGuidArg(p)}})));
    });
    // The items of a document: what its window reads, with the names the cash desk items
    // query shows beside them.
    server.registerMethod(QStringLiteral("cash_document.get_cache_document_item_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The inner join to the head supplies the number, date and
                              // direction, so items whose document has no head row are not
                              // returned. The item's own customer and currency come first and the
                              // document's fill in: an item without a currency in a EUR document
                              // shows EUR. Rows with is_rounding set are left out. Rows with equal
                              // sorsz are ordered by item_id, which keeps the printed order
                              // stable. Both amounts go out under two names, with and without the
                              // _f ending, and both names must stay.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select i.item_amount_f, i.item_amount_curr_f, i.item_description, "
                                                 "i.ref_document_number, i.variable_symbol, i.item_id id, i.guid, "
                                                 "i.item_amount_f item_amount, i.item_amount_curr_f item_amount_curr, "
                                                 "i.currency_id, i.rate_amount, i.booking_code, i.pretence_id, "
                                                 "i.pretence_description, i.customer_id, "
                                                 "i.is_settlement_advance_payment, i.settlement_advance_paym_guid, "
                                                 "i.project_guid, i.order_number, i.is_rate_manual, i.cost_center_id, "
                                                 "i.ref_document_amount, i.ref_document_curr_iso_code, i.item_kind, "
                                                 "nvl(ic.cus_name, c.cus_name) cus_name, p.proj_name, "
                                                 "d.document_number, d.document_date, cu.iso_code currency_iso_code, "
                                                 "d.in_out from cash_doc_cache_item i "
                                                 "join cash_doc_cache d on d.document_guid = i.document_guid "
                                                 "left join customer c on c.cus_id = d.cus_id "
                                                 "left join customer ic on ic.cus_id = i.customer_id "
                                                 "left join currency cu on cu.currency_id = nvl(i.currency_id, d.currency_id) "
                                                 "left join projects p on p.proj_id = i.project_guid "
                                                 "where i.document_guid = :g and i.is_rounding is null "
                                                 "order by i.sorsz, i.item_id"),
                                  bindList({{"g", cdGuidArg(p)}})));
                          });
    // The name is registered with the spelling "cah", and that text is what a caller has to send,
    // so changing it here changes the interface.
    server.registerMethod(QStringLiteral("cash_document.get_cah_print_format_types"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select sequence, name from cash_print_format_type order by sequence"), QJsonArray()));
    });
    // The eKasa service's state as the readiness check of a register asks it.
    server.registerMethod(QStringLiteral("ekasa_portos.testBeforeSell"), anyUser(AnyUser::Device, "the eKasa register's readiness as the service last told it"), [&db](RpcContext &, const QJsonArray &) {
        // The query has neither condition nor order, so ekasa_state is read as a table of one row;
        // with more rows it would not be settled which one answers.
        const QJsonObject row = firstRow(db, QStringLiteral("select * from ekasa_state"));
        QJsonObject out;
        // The answer keeps these mixed-case names while the row is read by their lower-case form:
        // cert_check_isExpired is filled from cert_check_isexpired. A column that the row does not
        // have reads as undefined, and inserting undefined into a QJsonObject leaves the key out,
        // so an empty table gives an empty object rather than a list of nulls.
        for (const char *name : {"cert_check_status_code", "cert_check_isExpired", "cert_check_days",
                                 "storage_check_status_code", "storage_check_used", "storage_check_total",
                                 "printer_check_status_code", "printer_check_status", "connectivity_check_status_code",
                                 "connectivity_check_status", "unprocessed_check_status_code", "unprocessed_check_count"})
            out.insert(QString::fromLatin1(name), row.value(QString::fromLatin1(name).toLower()));
        return QJsonValue(out);
    });
    // The document was printed: its copies are marked as copies from now on. A register's
    // receipt brings its numbers and the card part; the old accounting names the
    // document ptarf_id. Any reader counts a print; the register's numbers are written by
    // the cash entry, under its right.
    for (const auto &[name, key] : {std::pair{"pkg_cash_document.update_cash_reg_data", "pguid"},
                                    std::pair{"pbiz_nyomtsz", "ptarf_id"}}) {
        // A plain copy, because lambdas cannot capture structured bindings before C++20. The
        // pointer refers to a string literal, so it stays valid after the loop has ended.
        const char *keyName = key;
        db.registerProcedure(QString::fromLatin1(name),
                             byData("a print is counted for every reader; the register's numbers ask the cash entry's right",
                                    {"penzt_felvitel"}),
                             [keyName](Database &d, const ProcedureCall &call) {
            // Both parameter names carry the same thing: the value is compared with document_guid,
            // also when it arrives as ptarf_id.
            const QString guid = text(call.value(keyName));
            // The presence of pCASH_MACHINE_NUM in the call decides, not its value. The right is
            // asked before the first update, so a refused call does not count a print either.
            if (call.find(QStringLiteral("pCASH_MACHINE_NUM")))
                requireOneRight(d, call.userId, {QStringLiteral("penzt_felvitel")});
            // An update that matches no row succeeds silently in SQL, so an unknown guid has to be
            // found out by this read and reported.
            if (firstRow(d, QStringLiteral("select document_guid from cash_doc_cache where document_guid = :g"),
                         {{"g", guid}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("There is no cash document %1").arg(guid), -20001);
            // A null count is taken as 0, so the first print stores 1 and the second 2. The head
            // query returns the same column as document_print_count, which is how the next print
            // learns that it is a copy.
            execute(d,
                    QStringLiteral("update cash_doc_cache set print_count = nvl(print_count, 0) + 1, last_printed = "
                                   "sysdate where document_guid = :g"),
                    {{"g", guid}});
            // The register's part is a second update, so a plain print leaves the stored register
            // numbers untouched. When the part is present, its four values are overwritten
            // together and cardpay_was_set becomes 'y' with them.
            if (call.find(QStringLiteral("pCASH_MACHINE_NUM")))
                execute(d,
                        QStringLiteral("update cash_doc_cache set cash_reg_number = :n, cash_reg_close_number = :c, "
                                       "cash_machine_uid = :u, cash_machine_paycard_value = :p, cardpay_was_set = 'y' "
                                       "where document_guid = :g"),
                        {{"n", call.value("pCASH_MACHINE_NUM")},
                         {"c", call.value("pCASH_MACHINE_CLOSE_NUM")},
                         {"u", call.value("pCASH_MACHINE_UID")},
                         {"p", call.value("pCASH_MACHINE_PAYCARD_VAL")},
                         {"g", guid}});
            return QJsonObject();
        });
    }
}

} // namespace

// A namespace-scope object, so its constructor runs during static initialisation and takes the
// area's name and its setup function. Nothing here calls setupCashDocuments directly; this object
// is its link to the server.
const AreaRegistration cashDocumentsArea("cashdocuments", &setupCashDocuments);

} // namespace qiro::server
