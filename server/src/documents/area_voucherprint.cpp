// Voucher prints: every value an invoice print needs in one reply
// ("CustomDataInterface.get_inv_datas_for_print": the head with the layout choice, the
// items, the VAT summary, the footers and the further result sets, empty where this
// installation keeps no such data), the ISDOC document of an invoice ("Isdoc.GetIsdoc";
// "Isdoc.GetIsdocx" makes no package here and answers an empty name), and the print
// counts of invoices, stock vouchers, orders, tenders and cash documents.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "documentsight.h"
#include "filedoors.h"
#include "invoicechanges.h"
#include "invoicemarks.h"
#include "invoicerelations.h"
#include "servererror.h"

#include <QDateTime>
#include <QXmlStreamWriter>

namespace qiro::server {

namespace {

QJsonObject vpEmptySet(const char *column)
{
    return QJsonObject{{QStringLiteral("cols"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QString::fromLatin1(column)},
                                               {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                               {QStringLiteral("size"), 100}}}},
                       {QStringLiteral("rows"), QJsonArray()}};
}

QJsonObject vpHead(Database &db, qint64 invoiceId)
{
    // The invoice a credit note corrects: the one its head names, else the one whose lines
    // its lines credit (a deposit offset credits none).
    static const QString corrected =
        QStringLiteral("coalesce(%1, (select min(c.inv_id) from inv_item l join inv_item c on c.invitem_id = "
                       "l.original_id where l.inv_id = i.inv_id and l.temptype_id <> 20 and c.inv_id <> i.inv_id))")
            .arg(InvoiceTakenBackSql(QStringLiteral("i")));
    return db.executeQuery(
        QStringLiteral(
            "select i.inv_id, i.inv_type_id, %1 inv_std_id, i.prefix prefix_id, i.filing_prefix invoice_number, "
            "(select o.filing_prefix from invoice o where o.inv_id = %1) st_orig_inv_number, "
            "i.filing_prefix variable_symbol, i.cus_id, c.cus_name, NULL cus_title, c.cus_postcode, c.cus_address, "
            "c.cus_city city, NULL county, c.cus_tel, c.cus_cessnum, c.cus_eu_cessnum, c.cus_firm_flg, "
            "NULL cus_ksh_ico, c.main_email cus_email, c.inv_email cus_inv_email, c.invoice_file_format_id, "
            "c.cus_code, i.create_date cre_date, i.perform_date, i.vat_date, i.deadline_date deadline, "
            // The sums in the invoice's currency, as its lines print them.
            "nvl(i.curr_netto, i.inv_value) inv_value, nvl(i.curr_vat, i.tax_value) tax_value, "
            "nvl(i.curr_netto, i.inv_value) + nvl(i.curr_vat, i.tax_value) brutto, i.to_pay, i.curr_netto, i.curr_vat, "
            "i.memo1 memo, i.delegat, i.order_no, nvl(i.rate, 1) rate, cu.iso_code curr_iso_code, "
            "cu.name curr_full_name, cu.dec curr_decimal, cu.dec tax_dec, pt.description paytype, "
            "pt.ptype_type, nvl(i.bank_id, 0) bank_id, b.account bank_account, b.name bank_name, NULL iban_number, "
            // An invoice whose buyer chose no delivery kind is handed over on paper, not mailed;
            // the name of the currency's hundredth closes the amount in words.
            "NULL swift_code, i.proforma, i.transmission_state, nvl(i.transmission_type, 'print') transmission_type, NULL is_receipt_voucher, "
            "case cu.iso_code when 'HUF' then 'fillér' else 'cent' end decimals_name, "
            "i.shipment_invoice, i.cash_settlement, nvl(p.copy_count, 1) copy_count, 0 biz_formatum, "
            "nvl((select l.id from biz_formatum_lang l where l.biz_form_id = p.default_format_id and l.lang_id = 1), "
            "0) inv_lang_format_id, "
            "nvl((select l.id from biz_formatum_lang l where l.biz_form_id = p.default_format_id and l.lang_id = 1), "
            "0) def_lang_format_id, nvl(p.default_format_id, 0) pref_default_format_id, 1 inv_lang_id, "
            "(select form_nev from biz_formatum f where f.form_id = p.default_format_id) form_name, "
            "'Magyar' inv_lang_name, 'Magyar' def_lang_name, nvl(s.brand_id, 0) pbrand_id, nvl(i.site_id, 1) site_id, "
            // An invoice billed from a repair order prints the order's number and its vehicle.
            "nvl(i.wkf_id, 0) wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) WKF_PREFIX, "
            "g.lic_plate_num, g.vin_number, g.motor_serial, nvl(w.km_no, 0) car_km, "
            "0 count_szla_fej_eng, NULL elolegszla, i.export_type, 0 insurance_ver_id, "
            "NULL NO_CARDATA_PRINT, nvl(s.billing_name, s.name) ownsite_billing_name, "
            "nvl(s.billing_postcode, s.postcode) ownsite_billing_postcode, "
            "nvl(s.billing_city, s.city) ownsite_billing_city, nvl(s.billing_address, s.address) "
            "ownsite_billing_address, nvl(s.billing_phone, s.phone) ownsite_billing_phone, s.email ownsite_e_mail, "
            "s.tax_number ownsite_tax_number, s.eu_tax_number ownsite_eu_tax_number, NULL ownsite_ksh_ico, "
            "s.group_tax_number ownsite_group_tax_number, NULL pdf_file_name, u.displayname issuer_name, "
            "nvl(i.print_count, 0) print_count "
            "from invoice i left join customer c on c.cus_id = i.cus_id "
            "left join prefix p on p.prefix_value = i.prefix left join site s on s.site_id = nvl(i.site_id, 1) "
            "left join currency cu on cu.currency_id = nvl(i.currency_id, 1) "
            "left join workform w on w.wkf_id = i.wkf_id left join car g on g.car_id = nvl(i.car_id, w.car_id) "
            "left join paytype pt on pt.paytype_id = i.paytype_id left join bank b on b.bank_id = i.bank_id "
            "left join users u on u.user_id = i.usr_id where i.inv_id = :i")
            .arg(corrected),
        bindList({{"i", invoiceId}}));
}

QJsonObject vpItems(Database &db, qint64 invoiceId)
{
    return db.executeQuery(
        // A line booked under a work item's type (2 labour, 4 subcontract...) prints as work,
        // its type telling which work it is; a repair order's work line (7) keeps the type
        // of the work item it was made from. A line deducting an advance prints with the
        // advance (q_deposit).
        QStringLiteral("select i.invitem_id, case when i.temptype_id in (1, 7, 8, 9, 10, 11, 12, 20) then "
                       "i.temptype_id else 7 end itemtype, case when i.temptype_id = 7 and i.booked between 2 and 7 "
                       "then i.booked else i.temptype_id end witype_id, i.item_no, nvl(i.art_id, 0) art_id, i.art_number, "
                       "nvl(i.art_name, i.memo) description, i.memo, i.quantity, u.code unitname, i.curr_price, "
                       "nvl(i.discount, 0) discount, i.curr_netto, i.curr_vat, "
                       "nvl(i.curr_netto, 0) + nvl(i.curr_vat, 0) curr_brutto, i.tax_id, i.tax_rate, "
                       "nvl(i.menutype, 0) menutype, i.lst_hide, i.serial_number, "
                       // Why a line bears no VAT: its VAT code's exemption or out-of-scope reason.
                       "(select t.vat_exemption from taxcode t where t.tax_id = i.tax_id) vat_exemption, "
                       "(select t.out_of_vat from taxcode t where t.tax_id = i.tax_id) out_of_vat, "
                       // A job's heading (the work ordered) with what its lines come to.
                       "case when i.temptype_id = 8 and i.menutype = 3 then (select sum(o.curr_netto) from inv_item o "
                       "where o.inv_id = i.inv_id and o.job_id = i.job_id and o.temptype_id <> 8) end job_netto, "
                       "case when i.temptype_id = 8 and i.menutype = 3 then (select sum(nvl(o.curr_netto, 0) + "
                       "nvl(o.curr_vat, 0)) from inv_item o where o.inv_id = i.inv_id and o.job_id = i.job_id and "
                       "o.temptype_id <> 8) end job_brutto, "
                       // Who did the work a line bills, for the repair order's copy.
                       "(select group_concat(w.name, ', ') from (select l.cus_link_name name from labour_worker lw "
                       "join cus_link l on l.cus_link_id = lw.cus_link_id where lw.invitem_id = i.invitem_id "
                       "order by l.cus_link_name) w) invitem_lab_workers "
                       "from inv_item i left join art_unit u on u.unit_id = i.unit_id "
                       "where i.inv_id = :i and not (i.temptype_id = 20 and i.original_inv_id is not null) "
                       "order by i.item_no, i.invitem_id"),
        bindList({{"i", invoiceId}}));
}

// The VAT summary: a row per rate, and for the lines that bear no VAT a row per ground
// (an exemption or a supply outside the scope of VAT), named by the ground's code as the
// reasons below it are, so that two grounds at 0 % never share one row.
QJsonObject vpVatSum(Database &db, qint64 invoiceId)
{
    return db.executeQuery(
        QStringLiteral("select nvl(g.ground, cast(round(g.tax_rate, 0) as integer) || '%') afanev, "
                       "sum(g.curr_netto) tinv_value, sum(g.curr_vat) ttax_value, "
                       "sum(g.curr_netto + g.curr_vat) tbrutto, 0 tdiscount, sum(g.netto) tinv_value_defcurr, "
                       "sum(g.tax_value) ttax_value_defcurr, sum(g.netto + g.tax_value) tbrutto_defcurr, NULL lang_code "
                       "from (select i.tax_rate, i.curr_netto, i.curr_vat, i.netto, i.tax_value, "
                       "nullif(trim(nvl(nullif(trim(t.vat_exemption), ''), t.out_of_vat)), '') ground "
                       "from inv_item i left join taxcode t on t.tax_id = i.tax_id "
                       "where i.inv_id = :i and i.temptype_id <> 8 and i.tax_rate is not null) g "
                       "group by g.tax_rate, g.ground order by g.tax_rate, g.ground is not null, g.ground"),
        bindList({{"i", invoiceId}}));
}

// The vehicle an invoice sells (line kind 9 a new one, 10 a used one): the first such line
// that names its chassis number, with the vehicle's card where the line has one.
QJsonObject vpSoldVehicle(Database &db, qint64 invoiceId, int lineKind)
{
    return db.executeQuery(
        QStringLiteral("select b.brand brand, nvl(g.modell, i.art_name) model, g.felszereltseg type, "
                       "g.kivitel design, g.kivitel, g.motor_type motortype, g.colour options_name, "
                       "g.motor_serial, nvl(i.vin_number, g.vin_number) vin, g.lic_plate_num, NULL VAT_TYPE, "
                       "NULL SALES_TYPE, NULL sales_type, 0 customer_id "
                       "from inv_item i left join car g on g.car_id = i.car_id "
                       "left join ncar_brand b on b.brand_id = nvl(i.brand_id, g.brand_id) "
                       "where i.invitem_id = (select min(x.invitem_id) from inv_item x left join car y on "
                       "y.car_id = x.car_id where x.inv_id = :i and x.temptype_id = :k and "
                       "nvl(x.vin_number, y.vin_number) is not null)"),
        bindList({{"i", invoiceId}, {"k", lineKind}}));
}

// The advance invoices this invoice settles, one row per advance and VAT rate: the base,
// VAT and gross its deduction lines take off (as positive amounts; the lines hold them
// negative), in the invoice's currency, and the advance's rate where it differs from the
// invoice's (its forints are taken off at it). The lines themselves print here, not among
// the items.
QJsonObject vpDeposits(Database &db, qint64 invoiceId)
{
    return db.executeQuery(
        QStringLiteral(
            "select a.filing_prefix, cast(round(l.tax_rate, 0) as integer) tax_rate, "
            "-sum(nvl(l.curr_netto, l.netto)) inv_value, -sum(nvl(l.curr_vat, l.tax_value)) tax_value, "
            "-sum(nvl(l.curr_netto, l.netto) + nvl(l.curr_vat, l.tax_value)) brutto, %1 deposit_rate "
            "from inv_item l join invoice a on a.inv_id = l.original_inv_id join invoice e on e.inv_id = "
            "l.inv_id where l.inv_id = :i and l.temptype_id = 20 "
            "group by a.filing_prefix, l.tax_rate, a.rate, e.rate order by a.filing_prefix, l.tax_rate")
            .arg(AdvanceRateOtherThanInvoicesSql(QStringLiteral("a"), QStringLiteral("e"))),
        bindList({{"i", invoiceId}}));
}

// The footers of the prefix; a credit note leaves out those that do not fit it (a request
// to pay by the due date).
QJsonObject vpFooters(Database &db, const QString &prefix, bool creditNote)
{
    return db.executeQuery(
        QStringLiteral("select description from inv_footer where lang_id = 1 and ((prefix_id is null and "
                       "prefix_group_id = 3) or prefix_id = (select prefix_id from prefix where prefix_value = :p)) "
                       "and (:credit = 0 or not_on_credit_note is null) order by id"),
        bindList({{"p", prefix}, {"credit", creditNote ? 1 : 0}}));
}

// The printer assigned to invoices (document kind 3) on the computer the session logged
// in from, for its operating-system user or else for every user of it; empty when none is.
QString vpAssignedPrinter(Database &db, const Session &session)
{
    const QJsonObject login = firstRow(
        db,
        QStringLiteral("select computer_name, os_user from usr_logins where session_hash = :h and logout_date is null "
                       "order by login_date desc"),
        {{"h", QString::fromLatin1(session.id.toHex())}});
    const QString computer = text(login.value(QStringLiteral("computer_name")));
    return computer.isEmpty() ? QString()
                              : assignedPrinterOf(db, computer, text(login.value(QStringLiteral("os_user"))), 3, QString());
}

QJsonObject vpPrintData(Database &db, const QJsonObject &request, const QString &printer)
{
    const qint64 invoiceId = integer(request.value(QStringLiteral("inv_id")));
    const QJsonObject head = vpHead(db, invoiceId);
    const QList<QJsonObject> headRows = rowsOf(head);
    QJsonObject reply;
    if (headRows.isEmpty()) {
        // The text of the missing invoice.
        reply.insert(QStringLiteral("error_lang_code"), 6300001);
        return reply;
    }
    const QJsonObject h = headRows.first();
    reply.insert(QStringLiteral("error_lang_code"), -1);
    reply.insert(QStringLiteral("pdf_file_name"), QString());
    reply.insert(QStringLiteral("warranty_file_name"), QString());
    reply.insert(QStringLiteral("print_warranty"), QString());
    reply.insert(QStringLiteral("akt_printer"), printer);
    // The client lays the invoice out; its PDF takes the name the head row gives.
    QJsonObject headSet = head;
    {
        QJsonArray cols = headSet.value(QStringLiteral("cols")).toArray();
        QJsonArray rows = headSet.value(QStringLiteral("rows")).toArray();
        int pdfColumn = -1;
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).toObject().value(QStringLiteral("name")).toString().compare(QStringLiteral("pdf_file_name"),
                                                                                         Qt::CaseInsensitive) == 0)
                pdfColumn = c;
        if (pdfColumn >= 0 && !rows.isEmpty()) {
            QJsonArray row = rows.at(0).toArray();
            row[pdfColumn] = invoicePdfName(text(h.value(QStringLiteral("invoice_number"))));
            rows[0] = row;
            QJsonObject col = cols.at(pdfColumn).toObject();
            col.insert(QStringLiteral("kind"), QStringLiteral("CHAR"));
            col.insert(QStringLiteral("size"), 200);
            cols[pdfColumn] = col;
        }
        headSet.insert(QStringLiteral("cols"), cols);
        headSet.insert(QStringLiteral("rows"), rows);
    }
    reply.insert(QStringLiteral("q_head"), headSet);
    reply.insert(QStringLiteral("q_item"), vpItems(db, invoiceId));
    reply.insert(QStringLiteral("q_deposit"), vpDeposits(db, invoiceId));
    reply.insert(QStringLiteral("q_vat_sum"), vpVatSum(db, invoiceId));
    reply.insert(QStringLiteral("q_ugk_data"), vpSoldVehicle(db, invoiceId, 9));
    reply.insert(QStringLiteral("q_hgk_data"), vpSoldVehicle(db, invoiceId, 10));
    reply.insert(QStringLiteral("q_gk_extra"), vpEmptySet("options_name"));
    reply.insert(QStringLiteral("q_vhc_seria_detail"), vpEmptySet("OPTION_CODE"));
    reply.insert(QStringLiteral("q_vhc_extra_detail"), vpEmptySet("OPTION_CODE"));
    reply.insert(QStringLiteral("q_inv_footer"), vpFooters(db, text(h.value(QStringLiteral("prefix_id"))),
                                                          integer(h.value(QStringLiteral("inv_std_id"))) != 0));
    reply.insert(QStringLiteral("q_lend_details"), vpEmptySet("invitem_id"));
    reply.insert(QStringLiteral("q_warranty_rtf"), vpEmptySet("sor"));
    reply.insert(QStringLiteral("ugk_items"), QJsonObject());
    reply.insert(QStringLiteral("hgk_items"), QJsonObject());
    const bool proforma = isSet(h.value(QStringLiteral("proforma")));
    // An advance invoice says that it is one; a storno (the invoice it names in its head
    // stands cancelled by it) and a correcting invoice (it names an invoice it leaves
    // standing, or its lines credit lines of another) say so too.
    const bool advance = !proforma && integer(h.value(QStringLiteral("inv_type_id"))) == 5;
    const bool storno =
        !proforma && !firstRow(db,
                               QStringLiteral("select 1 x from invoice i where i.inv_id = :i and %1")
                                   .arg(CancelsItsInvoiceSql(QStringLiteral("i"))),
                               {{"i", invoiceId}})
                          .isEmpty();
    const bool correcting = !proforma && !storno && integer(h.value(QStringLiteral("inv_std_id"))) != 0;
    reply.insert(QStringLiteral("headname"), proforma     ? QStringLiteral("DÍJBEKÉRŐ")
                                             : storno     ? QStringLiteral("SZTORNÓ SZÁMLA")
                                             : correcting ? QStringLiteral("HELYESBÍTŐ SZÁMLA")
                                             : advance    ? QStringLiteral("ELŐLEGSZÁMLA")
                                                          : QStringLiteral("SZÁMLA"));
    reply.insert(QStringLiteral("headname_e"), proforma     ? QStringLiteral("PROFORMA")
                                               : storno     ? QStringLiteral("CANCELLATION INVOICE")
                                               : correcting ? QStringLiteral("CORRECTIVE INVOICE")
                                               : advance    ? QStringLiteral("ADVANCE INVOICE")
                                                            : QStringLiteral("INVOICE"));
    reply.insert(QStringLiteral("eloleg_fizetve"), QString());
    reply.insert(QStringLiteral("notfordparts"), QJsonObject());
    reply.insert(QStringLiteral("notfordsuppliers"), QJsonArray());
    reply.insert(QStringLiteral("q_cz_eet_data"), QJsonValue());
    return reply;
}

QString vpIsoDate(const QJsonValue &v)
{
    return text(v).left(10);
}

QString vpAmount(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

void vpParty(QXmlStreamWriter &x, const QString &element, const QString &id, const QString &name,
             const QString &street, const QString &city, const QString &zip, const QString &taxNumber)
{
    x.writeStartElement(element);
    x.writeStartElement(QStringLiteral("Party"));
    x.writeStartElement(QStringLiteral("PartyIdentification"));
    x.writeTextElement(QStringLiteral("ID"), id);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PartyName"));
    x.writeTextElement(QStringLiteral("Name"), name);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PostalAddress"));
    x.writeTextElement(QStringLiteral("StreetName"), street);
    x.writeTextElement(QStringLiteral("BuildingNumber"), QString());
    x.writeTextElement(QStringLiteral("CityName"), city);
    x.writeTextElement(QStringLiteral("PostalZone"), zip);
    x.writeStartElement(QStringLiteral("Country"));
    x.writeTextElement(QStringLiteral("IdentificationCode"), QStringLiteral("HU"));
    x.writeTextElement(QStringLiteral("Name"), QStringLiteral("Magyarország"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PartyTaxScheme"));
    x.writeTextElement(QStringLiteral("CompanyID"), taxNumber);
    x.writeTextElement(QStringLiteral("TaxScheme"), QStringLiteral("VAT"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
}

// The invoice as an ISDOC document (version 6.0.1).
QString vpIsdoc(Database &db, qint64 invoiceId)
{
    const QList<QJsonObject> heads = rowsOf(vpHead(db, invoiceId));
    if (heads.isEmpty())
        throw DatabaseError(QStringLiteral("There is no invoice %1").arg(invoiceId), -20001);
    const QJsonObject h = heads.first();
    const int decimals = int(integer(h.value(QStringLiteral("curr_decimal"))));
    QString out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeDefaultNamespace(QStringLiteral("http://isdoc.cz/namespace/2013"));
    x.writeStartElement(QStringLiteral("Invoice"));
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.1"));
    x.writeTextElement(QStringLiteral("DocumentType"), integer(h.value(QStringLiteral("inv_std_id"))) ? QStringLiteral("2")
                                                                                                     : QStringLiteral("1"));
    x.writeTextElement(QStringLiteral("ID"), text(h.value(QStringLiteral("invoice_number"))));
    x.writeTextElement(QStringLiteral("UUID"),
                       QStringLiteral("00000000-0000-0000-0000-%1").arg(invoiceId, 12, 10, QLatin1Char('0')));
    x.writeTextElement(QStringLiteral("IssueDate"), vpIsoDate(h.value(QStringLiteral("cre_date"))));
    x.writeTextElement(QStringLiteral("TaxPointDate"), vpIsoDate(h.value(QStringLiteral("vat_date"))));
    x.writeTextElement(QStringLiteral("VATApplicable"), QStringLiteral("true"));
    x.writeTextElement(QStringLiteral("Note"), text(h.value(QStringLiteral("memo"))));
    x.writeTextElement(QStringLiteral("LocalCurrencyCode"), text(h.value(QStringLiteral("curr_iso_code"))));
    x.writeTextElement(QStringLiteral("CurrRate"), QStringLiteral("1"));
    x.writeTextElement(QStringLiteral("RefCurrRate"), QStringLiteral("1"));
    vpParty(x, QStringLiteral("AccountingSupplierParty"), text(h.value(QStringLiteral("ownsite_tax_number"))),
            text(h.value(QStringLiteral("ownsite_billing_name"))),
            text(h.value(QStringLiteral("ownsite_billing_address"))),
            text(h.value(QStringLiteral("ownsite_billing_city"))),
            text(h.value(QStringLiteral("ownsite_billing_postcode"))),
            text(h.value(QStringLiteral("ownsite_tax_number"))));
    vpParty(x, QStringLiteral("AccountingCustomerParty"), text(h.value(QStringLiteral("cus_code"))),
            text(h.value(QStringLiteral("cus_name"))), text(h.value(QStringLiteral("cus_address"))),
            text(h.value(QStringLiteral("city"))), text(h.value(QStringLiteral("cus_postcode"))),
            text(h.value(QStringLiteral("cus_cessnum"))));
    x.writeStartElement(QStringLiteral("InvoiceLines"));
    int line = 0;
    for (const QJsonObject &i : rowsOf(vpItems(db, invoiceId))) {
        if (integer(i.value(QStringLiteral("itemtype"))) == 8)
            continue;
        const double net = i.value(QStringLiteral("curr_netto")).toDouble(),
                     vat = i.value(QStringLiteral("curr_vat")).toDouble(),
                     quantity = i.value(QStringLiteral("quantity")).toDouble();
        x.writeStartElement(QStringLiteral("InvoiceLine"));
        x.writeTextElement(QStringLiteral("ID"), QString::number(++line));
        x.writeStartElement(QStringLiteral("InvoicedQuantity"));
        x.writeAttribute(QStringLiteral("unitCode"), text(i.value(QStringLiteral("unitname"))));
        x.writeCharacters(QString::number(quantity));
        x.writeEndElement();
        x.writeTextElement(QStringLiteral("LineExtensionAmount"), vpAmount(net, decimals));
        x.writeTextElement(QStringLiteral("LineExtensionAmountTaxInclusive"), vpAmount(net + vat, decimals));
        x.writeTextElement(QStringLiteral("LineExtensionTaxAmount"), vpAmount(vat, decimals));
        x.writeTextElement(QStringLiteral("UnitPrice"), vpAmount(i.value(QStringLiteral("curr_price")).toDouble(), 2));
        x.writeTextElement(QStringLiteral("UnitPriceTaxInclusive"),
                           vpAmount(quantity != 0 ? (net + vat) / quantity : 0, 2));
        x.writeStartElement(QStringLiteral("ClassifiedTaxCategory"));
        x.writeTextElement(QStringLiteral("Percent"), QString::number(i.value(QStringLiteral("tax_rate")).toDouble()));
        x.writeTextElement(QStringLiteral("VATCalculationMethod"), QStringLiteral("0"));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("Item"));
        x.writeTextElement(QStringLiteral("Description"), text(i.value(QStringLiteral("description"))));
        x.writeStartElement(QStringLiteral("SellersItemIdentification"));
        x.writeTextElement(QStringLiteral("ID"), text(i.value(QStringLiteral("art_number"))));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
    const double net = h.value(QStringLiteral("inv_value")).toDouble(),
                 vat = h.value(QStringLiteral("tax_value")).toDouble();
    x.writeStartElement(QStringLiteral("TaxTotal"));
    for (const QJsonObject &v : rowsOf(vpVatSum(db, invoiceId))) {
        x.writeStartElement(QStringLiteral("TaxSubTotal"));
        x.writeTextElement(QStringLiteral("TaxableAmount"), vpAmount(v.value(QStringLiteral("tinv_value")).toDouble(), decimals));
        x.writeTextElement(QStringLiteral("TaxAmount"), vpAmount(v.value(QStringLiteral("ttax_value")).toDouble(), decimals));
        x.writeTextElement(QStringLiteral("TaxInclusiveAmount"),
                           vpAmount(v.value(QStringLiteral("tbrutto")).toDouble(), decimals));
        x.writeStartElement(QStringLiteral("TaxCategory"));
        QString percent = text(v.value(QStringLiteral("afanev")));
        percent.chop(1);
        x.writeTextElement(QStringLiteral("Percent"), percent);
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeTextElement(QStringLiteral("TaxAmount"), vpAmount(vat, decimals));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("LegalMonetaryTotal"));
    x.writeTextElement(QStringLiteral("TaxExclusiveAmount"), vpAmount(net, decimals));
    x.writeTextElement(QStringLiteral("TaxInclusiveAmount"), vpAmount(net + vat, decimals));
    x.writeTextElement(QStringLiteral("AlreadyClaimedTaxExclusiveAmount"), vpAmount(0, decimals));
    x.writeTextElement(QStringLiteral("AlreadyClaimedTaxInclusiveAmount"), vpAmount(0, decimals));
    x.writeTextElement(QStringLiteral("DifferenceTaxExclusiveAmount"), vpAmount(net, decimals));
    x.writeTextElement(QStringLiteral("DifferenceTaxInclusiveAmount"), vpAmount(net + vat, decimals));
    x.writeTextElement(QStringLiteral("PayableRoundingAmount"), vpAmount(0, decimals));
    x.writeTextElement(QStringLiteral("PaidDepositsAmount"), vpAmount(0, decimals));
    x.writeTextElement(QStringLiteral("PayableAmount"), vpAmount(h.value(QStringLiteral("to_pay")).toDouble(), decimals));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

void setupVoucherPrint(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("CustomDataInterface.get_inv_datas_for_print"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(vpPrintData(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject(),
                                                            vpAssignedPrinter(db, ctx.session)));
                          });
    server.registerMethod(QStringLiteral("Isdoc.GetIsdoc"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(vpIsdoc(db, p.isEmpty() ? 0 : integer(p.at(0))));
    });
    // The customer took the printed invoice over.
    server.registerMethod(QStringLiteral("invoice_document.set_transmission_state"), anyRightOf({"inv_info", "inv_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        // Confirmed from the invoice's print, which its viewers and editors run.
        requireOneRight(db, ctx.session.userId, {QStringLiteral("inv_info"), QStringLiteral("inv_edit")});
        MarkInvoiceReceivedByBuyer(db, ctx.session.userId,
                                   p.isEmpty() ? 0
                                               : integer(p.at(0).toObject().value(QStringLiteral("inv_id"))));
        return QJsonValue(QJsonObject{{QStringLiteral("result"), 1}});
    });
    server.registerMethod(QStringLiteral("Isdoc.GetIsdocx"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &) { return QJsonValue(QString()); });
    // An invoice's print: the count, the layout, and the pay type and dates of an
    // authority correction when the print gives them.
    db.registerProcedure(QStringLiteral("STEP_INVOICE_PRINT_COUNT"), printedDocumentDoor(PrintedDocument::Invoice, "a print counts for a user who may see the invoice; a print that corrects its pay type or dates asks inv_edit"), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pid"));
        requireMaySeeDocument(d, call.userId, PrintedDocument::Invoice, id);
        if (firstRow(d, QStringLiteral("select inv_id from invoice where inv_id = :i"), {{"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("There is no invoice %1").arg(id), -20001);
        // The count is every viewer's; a pay type or a date the print corrects changes the
        // invoice itself.
        const auto given = [&](const char *param) {
            const QJsonValue v = call.value(param);
            return !(v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty()) ||
                     (v.isDouble() && v.toDouble() == 0));
        };
        if (given("pPAYTYPE_ID") || given("pPERFORM_DATE") || given("pCREATE_DATE") || given("pDEADLINE_DATE")) {
            requireOneRight(d, call.userId, {QStringLiteral("inv_edit")});
            // What the print corrects changes the head through the invoice's own routine.
            InvoiceHeadChange change;
            static const std::pair<const char *, const char *> kFields[] = {{"pPAYTYPE_ID", "paytype_id"},
                                                                           {"pPERFORM_DATE", "perform_date"},
                                                                           {"pCREATE_DATE", "create_date"},
                                                                           {"pDEADLINE_DATE", "deadline_date"}};
            for (const auto &[param, column] : kFields)
                if (given(param))
                    change.columns.insert(QLatin1String(column), call.value(param));
            changeInvoiceHead(d, call.userId, id, change);
        }
        CountInvoicePrint(d, call.userId, id, integer(call.value("pform_id")));
        return QJsonObject();
    });
    // Each print is logged, and the printed document counts it where its windows and lists
    // read how often it went out: a later print is then a copy. A delivery note has no
    // count of its own: its logged prints are its count.
    // A customer and a supplier tender count under the same step and their keys overlap;
    // the layout printed tells them apart, as only a supplier tender's has its header.
    const QString supplierTenderLayout = QStringLiteral(
        "exists (select 1 from biz_formatum_lang l join biz_szekcio s on s.form_id = l.biz_form_id where "
        "l.id = :f and s.spr_nev = 'sup_tender_header')");
    const struct
    {
        const char *procedure;
        PrintedDocument kind; // a tender printed with a supplier tender's layout is one
        QStringList countUpdates;
    } steps[] = {
        {"STEP_VOUCHER_PRINT_COUNT",
         PrintedDocument::StockVoucher,
         {QStringLiteral("update voucher set print_count = nvl(print_count, 0) + 1 where voucher_id = :r")}},
        {"STEP_INTVOUCHER_PCOUNT",
         PrintedDocument::InternalVoucher,
         {QStringLiteral("update internal_voucher_head set print_count = nvl(print_count, 0) + 1 where "
                         "voucher_id = :r")}},
        {"step_shipment_print_count", PrintedDocument::Shipment, {}},
        {"STEP_BUYER_ORDER_PRINT_COUNT",
         PrintedDocument::BuyerOrder,
         {QStringLiteral("update buyer_order_head set print_count = nvl(print_count, 0) + 1 where "
                         "buyer_order_head_id = :r")}},
        {"STEP_SUPPL_ORDER_PRINT_COUNT",
         PrintedDocument::SupplierOrder,
         {QStringLiteral("update supplier_order_head set print_count = nvl(print_count, 0) + 1 "
                         "where supplier_order_head_id = :r")}},
        {"STEP_TENDER_PRINT_COUNT",
         PrintedDocument::Tender,
         {QStringLiteral("update tender_head set print_count = nvl(print_count, 0) + 1 where ten_id = :r and "
                         "not ") +
              supplierTenderLayout,
          QStringLiteral("update sup_tender_head set print_count = nvl(print_count, 0) + 1 where "
                         "sup_tender_head_id = :r and ") +
              supplierTenderLayout}},
    };
    for (const auto &step : steps) {
        const QString proc = QString::fromLatin1(step.procedure);
        CallDoor door = printedDocumentDoor(step.kind, "counts the prints of the document");
        if (step.kind == PrintedDocument::Tender)
            door.need.first() << documentReaderRights(PrintedDocument::SupplierTender);
        db.registerProcedure(proc, door, [proc, kind = step.kind, countUpdates = step.countUpdates,
                                          supplierTenderLayout](Database &d, const ProcedureCall &call) {
            const qint64 record = integer(call.value("pid"));
            const qint64 layout = integer(call.value("pform_id"));
            const bool supplierTender =
                kind == PrintedDocument::Tender &&
                !firstRow(d, QStringLiteral("select 1 x from dual where ") + supplierTenderLayout, {{"f", layout}}).isEmpty();
            requireMaySeeDocument(d, call.userId, supplierTender ? PrintedDocument::SupplierTender : kind, record);
            execute(
                d,
                QStringLiteral(
                    "insert into voucher_print_count (id, proc_name, record_id, form_id, user_id, printed) "
                    "values (:nk, :p, :r, :f, :u, "
                    "sysdate)"),
                {{"nk", nextKey(d, "voucher_print_count", "id")},
                 {"p", proc},
                 {"r", record},
                 {"f", layout},
                 {"u", call.userId}});
            for (const QString &update : countUpdates)
                execute(d, update, {{"r", record}, {"f", layout}});
            return QJsonObject();
        });
    }
}

} // namespace

const AreaRegistration voucherPrintArea("voucherprint", &setupVoucherPrint);

} // namespace qiro::server
