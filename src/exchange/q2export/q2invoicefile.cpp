// The invoice file of the dealer-data export: the invoice's partners, the codes and
// groups its lines refer to, its head and its lines.

#include "exchange/q2export/q2exportrun.h"

#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"


namespace qiro::exchange {

namespace {

// Loads one invoice by its id and turns it into an export file made of named sections.
// ExportInvoice opens the head query first and keeps it open to the end, because the later
// sections and the item lines still read from it. The sections the invoice refers to (partners,
// codes, vehicles) are written before INVOICEHEADER, and INVOICEITEMS comes last. The vehicle step
// has to run before the items, since the VAT type it returns decides how their cost and profit are
// filled. The sections go through the shared m_writer, which is started near the top and finished
// at the end.
const QString kInvoiceHeadSql = QStringLiteral(
    "select i.inv_type_id, paramsname('INV_TYPE', :langid, i.inv_type_id) inv_type_name, "
    "case p.in_out when 1 then 'B' when 2 then 'K' end in_out, i.usr_id, l.cus_link_name username, "
    "i.create_date cre_date, i.vat_date, i.perform_date, i.deadline_date deadline, "
    "prefix_str(i.prefix, i.inv_year, i.inv_serial) filing_number, i.filing_prefix invoice_number, "
    "i.cus_id customer, c.cus_guid, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_tel phone, i.memo1 memo, i.memo2, i.paytype_id, pt.description paytype_name, "
    "i.inv_std_id, get_inv_vin(i.inv_id) vin, i.custype_dealer_flag custypeid, i.insurance_id, i.insurance_ver_id, "
    "i.variable_symbol, i.deposit_value deposit, p.is_export, i.car_id, def_currency() def_currency, "
    "i.currency_id, i.rate, pkg_customer_account.get_customer_account_type(null, 1, p.in_out, i.to_pay, null) "
    "foly_type, i.export_type, i.record_create_date, i.cash_doc_guid "
    "from invoice i left join prefix p on p.prefix_value = i.inv_prefix left join cus_link l on l.usr_id = i.usr_id "
    "left join customer c on c.cus_id = i.cus_id left join cus_history h on h.cus_version_id = i.cus_version_id "
    "left join paytype pt on pt.paytype_id = i.paytype_id where i.inv_id = :headid");

// The two conditions at the end drop lines of template type 8 and lines whose net and tax cancel
// out or are both zero: net 100 with tax -100 is left out. A null template type fails the
// comparison too, so such a line is also dropped. The cost column follows the sign of the net
// value: net -120 on a store move of 2 at 50 gives -100. Without a store move it is null.
const QString kInvoiceItemsSql = QStringLiteral(
    "select it.invitem_id, it.art_number, it.order_no, it.art_name description, it.netto, it.tax_value, it.tax_id, "
    "it.vin_number, it.car_id, it.ksh_id, get_cz_costcover_invitem(it.invitem_id) t_costcover, it.book_id, "
    "av.artgroup_id, it.temptype_id, servicetype_i(it.wjobtype, it.labour_category_id, i.insurance_id) servicetype, "
    "replace(replace(it.projectguid, '{', ''), '}', '') projectguid, oi.filing_prefix deposit_inv, "
    "it.original_inv_id, nvl(it.stock_type, (select max(m.value) from invoice_comments m where m.inv_id = it.inv_id "
    "and m.type = 20)) st, sm.book_id sbookid, sign(it.netto) * sm.quantity * sm.certified_purchprice elabe, "
    "it.curr_netto, it.curr_vat, s.code site_code, it.brand_id, it.reverse_vat "
    "from inv_item it join invoice i on i.inv_id = it.inv_id left join storemove sm on sm.storemove_id = "
    "it.storemove_id left join invoice oi on oi.inv_id = it.original_inv_id left join art_version av on av.arv_id = "
    "it.arv_id left join site s on s.site_id = it.site_id where it.inv_id = :headid and it.temptype_id <> 8 and "
    "nvl(it.netto, 0) + nvl(it.tax_value, 0) <> 0 order by it.item_no, it.invitem_id");

// The tax codes of the lines, then those of the used vehicles the invoice sells.
const QString kInvoiceVatSql = QStringLiteral(
    "select distinct t.tax_id, paramsname('TAXCODE', :langid, t.tax_id) name, t.tax_value from taxcode t "
    "where t.tax_id in (select tax_id from inv_item where inv_id = :headid) order by t.tax_id");
// Finds the used vehicles by matching their own order number with the order numbers on the
// invoice's lines, so a line without an order number brings in nothing here. It returns the same
// three columns as the query above, which lets ExportInvoice read both in one loop.
const QString kInvoiceVehicleVatSql = QStringLiteral(
    "select distinct t.tax_id, paramsname('TAXCODE', :langid, t.tax_id) name, t.tax_value from taxcode t, "
    "ucar_basic_datas u where u.tax_id = t.tax_id and u.own_order_number in (select order_no from inv_item where "
    "inv_id = :headid) order by t.tax_id");
// The group hangs on the article version, not on the line itself, so lines without an arv_id add
// no group.
const QString kInvoiceGroupsSql = QStringLiteral(
    "select distinct g.artgroup_id, g.code, paramsname('ART_BOOKING_GROUP', :langid, g.artgroup_id) name, "
    "g.art_booking_group_type from art_booking_group g where g.artgroup_id in (select av.artgroup_id from inv_item "
    "it, art_version av where av.arv_id = it.arv_id and it.inv_id = :headid) order by g.artgroup_id");
// Gives no row when the invoice has no customer type flag, when no custype_dealer code equals it,
// or when the invoice's prefix is not in the prefix table. The section is then left out.
const QString kInvoiceCustomerTypeSql = QStringLiteral(
    "select i.custype_dealer_flag flag, paramsname('CUSTYPE_DEALER', :langid, d.custytedealer_id) name "
    "from invoice i, custype_dealer d where d.code = i.custype_dealer_flag and i.inv_id = :headid and exists "
    "(select 1 from prefix p where p.prefix_value = i.inv_prefix)");
const QString kInvoiceKshSql = QStringLiteral(
    "select distinct k.ksh_id, paramsname('KSH_TYPE', :langid, k.ksh_type_id) type_name, "
    "paramsname('KSH_NUMBER', :langid, k.ksh_id) name, k.ksh_number from ksh_number k where k.ksh_id in "
    "(select ksh_id from inv_item where inv_id = :headid and ksh_id is not null) order by k.ksh_id");
// Collects cost covers from two sources: the one stored on a line and the one
// get_cz_costcover_invitem works out for it, the latter just for lines that have a stored one. The
// id is turned into text under the name scostcover_id, and the row callback must ask for that
// name.
const QString kInvoiceCostCoverSql = QStringLiteral(
    "select distinct to_char(c.costcover_id) scostcover_id, c.costcover_code, paramsname('COSTCOVER', :langid, "
    "c.costcover_id) costcover_name from costcover c where c.costcover_id in (select costcover_id from inv_item "
    "where inv_id = :headid) or c.costcover_id in (select get_cz_costcover_invitem(invitem_id) from inv_item where "
    "inv_id = :headid and costcover_id is not null) order by c.costcover_id");
// The booking codes of the lines and, when the sold stock's cost goes too, of their
// store moves.
const QString kInvoiceBookingCodesSql = QStringLiteral(
    "select distinct b.book_id code, b.in_out_flag, b.booking_code, b.k_jogc_id, "
    "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from inv_booking_codes b where b.book_id in "
    "(select book_id from inv_item where inv_id = :headid) or (:sendelabe is not null and b.book_id in "
    "(select sm.book_id from inv_item it, storemove sm where sm.storemove_id = it.storemove_id and it.inv_id = "
    ":headid)) order by b.book_id");
// Looks at the invoice's lines without the filters of kInvoiceItemsSql, so type 8 lines and lines
// adding up to zero count here as well. The types found can therefore exceed those of the written
// lines.
const QString kInvoiceTemplateTypesSql = QStringLiteral(
    "select distinct temptype_id from inv_item where inv_id = :headid order by temptype_id");
// The name comes in the language of def_language(), so there is no :langid here and the caller
// binds :headid alone. The join to the invoice is needed because the insurance id takes part in
// the service type.
const QString kInvoiceServiceTypesSql = QStringLiteral(
    "select distinct servicetype_i(it.wjobtype, it.labour_category_id, i.insurance_id) code, "
    "service_type_name(servicetype_i(it.wjobtype, it.labour_category_id, i.insurance_id), def_language()) name "
    "from inv_item it, invoice i where i.inv_id = it.inv_id and it.inv_id = :headid and i.inv_type_id = 2 "
    "order by 1");
// The braces are cut from the line's value before the comparison, so '{A1}' on a line finds the
// project 'A1'. kInvoiceItemsSql cuts them the same way, which keeps the project id on a line
// equal to the one in PROJECTS.
const QString kInvoiceProjectsSql = QStringLiteral(
    "select distinct p.proj_name, p.proj_id projectguid from projects p where p.proj_id in (select "
    "replace(replace(projectguid, '{', ''), '}', '') from inv_item where inv_id = :invid) order by p.proj_id");
const QString kInvoiceBrandsSql = QStringLiteral(
    "select distinct b.brand_id, b.brand from ncar_brand b where b.brand_id in (select brand_id from inv_item where "
    "inv_id = :pinv_id) order by b.brand_id");
// The cash desk table is joined from the left, so a receipt whose desk is not in ptar_rogz still
// gives a row, with ptar_nev null.
const QString kInvoiceReceiptSql = QStringLiteral(
    "select d.rowid id, d.ptar_id, paramsname('PTAR_ROGZ', :langid, d.ptar_id) ptar_name, r.ptar_nev, "
    "d.document_number from cash_doc_cache d left join ptar_rogz r on r.ptar_id = d.ptar_id "
    "where d.document_guid = :pguid");
// The vehicles of an invoice. Vehicle invoices (types 3, 4 and 6) describe them by their
// lines and the lines' vehicles; the others by the invoice's comments (2 the
// identification number, 8 the make, 9 the model, 10 the equipment, 19 the VAT type, 20
// the stock type) when a line names an order.
const QString kInvoiceCommentJoins = QStringLiteral(
    " left join invoice_comments m2 on m2.inv_id = i.inv_id and m2.type = 2 left join invoice_comments m8 on "
    "m8.inv_id = i.inv_id and m8.type = 8 left join invoice_comments m9 on m9.inv_id = i.inv_id and m9.type = 9 left "
    "join invoice_comments m10 on m10.inv_id = i.inv_id and m10.type = 10 left join invoice_comments m19 on "
    "m19.inv_id = i.inv_id and m19.type = 19 left join invoice_comments m20 on m20.inv_id = i.inv_id and m20.type = "
    "20");
// A piece of a condition: it begins with "and", so it must follow an existing where clause, and it
// needs the invoice under the alias i.
const QString kInvoiceOrderLine =
    QStringLiteral(" and exists (select 1 from inv_item o where o.inv_id = i.inv_id and o.order_no is not null)");
// A shared from clause that starts at the lines. The queries built on it depend on its aliases: it
// for the line, i for the invoice, c for the car and b for the brand. The left joins keep lines
// that name no car or no brand. The text starts with a space so that it can be joined straight
// onto a select list.
const QString kInvoiceLineVehicles = QStringLiteral(
    " from inv_item it join invoice i on i.inv_id = it.inv_id left join car c on c.car_id = it.car_id left join "
    "ncar_brand b on b.brand_id = it.brand_id");
// The two halves exclude each other by invoice type, so one invoice gets rows from just one of
// them. In the comment half the make and model texts serve as both id and name, having no numeric
// key. That is why the line half converts brand_id with to_char: a union needs matching column
// types. The column names come from the first half.
const QString kInvoiceVehicleBrandsSql =
    QStringLiteral("select distinct to_char(it.brand_id) brand_id, c.modell model_id, b.brand, c.modell model") +
    kInvoiceLineVehicles +
    QStringLiteral(" where it.inv_id = :pinv_id and i.inv_type_id in (3, 4, 6) and (it.brand_id is not null or "
                   "c.modell is not null) union select distinct m8.value, m9.value, m8.value, m9.value from invoice "
                   "i") +
    kInvoiceCommentJoins +
    QStringLiteral(" where i.inv_id = :pinv_id and i.inv_type_id not in (3, 4, 6) and (m8.value is not null or "
                   "m9.value is not null)") +
    kInvoiceOrderLine;
// Built like the brand query. An equipment comment is its own id and its own description, while a
// line's vehicle gives cartype_id and cartype_desc.
const QString kInvoiceVehicleEquipmentSql =
    QStringLiteral("select distinct to_char(c.cartype_id) car_type_id, c.cartype_desc type") + kInvoiceLineVehicles +
    QStringLiteral(" where it.inv_id = :pinv_id and i.inv_type_id in (3, 4, 6) and c.cartype_id is not null union "
                   "select distinct m10.value, m10.value from invoice i") +
    kInvoiceCommentJoins +
    QStringLiteral(" where i.inv_id = :pinv_id and i.inv_type_id not in (3, 4, 6) and m10.value is not null") +
    kInvoiceOrderLine;
// The new vehicles sold: the new-vehicle orders of the lines' order numbers.
const QString kInvoiceNewVehiclesSql =
    QStringLiteral("select v.own_order_number, v.car_guid, v.car_id, m8.value brand_id, m9.value model_id, "
                   "m10.value car_type_id, m2.value vin, s.stock_type_code, s.stock_type_id, s.name, "
                   "nvl(v.salesman_usr_id, 0) salesman_usr_id, l.cus_link_name username, v.order_type, v.fleet from "
                   "invoice i join vehicle_order v on v.new_used_flag = 'new' and v.own_order_number in (select "
                   "order_no from inv_item where inv_id = i.inv_id)") +
    kInvoiceCommentJoins +
    QStringLiteral(" left join stock_types s on s.stock_type_code = m20.value left join cus_link l on l.usr_id = "
                   "v.salesman_usr_id where i.inv_id = :pinv_id and i.inv_type_id not in (3, 4, 6) union all select "
                   "v.own_order_number, v.car_guid, it.car_id, to_char(it.brand_id), c.modell, to_char(c.cartype_id), "
                   "it.vin_number, s.stock_type_code, s.stock_type_id, s.name, nvl(v.salesman_usr_id, 0), "
                   "l.cus_link_name, v.order_type, v.fleet") +
    kInvoiceLineVehicles +
    QStringLiteral(" join vehicle_order v on v.own_order_number = it.order_no and v.new_used_flag = 'new' left join "
                   "stock_types s on s.stock_type_code = it.stock_type left join cus_link l on l.usr_id = "
                   "v.salesman_usr_id where it.inv_id = :pinv_id and i.inv_type_id in (3, 4, 6) order by 1");
// The used vehicles: the invoice's vehicle with its comments, or the lines' vehicles.
const QString kInvoiceUsedVehiclesSql =
    QStringLiteral("select m2.value vin_number, i.car_id, c.car_guid, nvl(m8.value, '') || ' ' || nvl(m9.value, '') || "
                   "' ' || nvl(m10.value, '') cartype_desc, s.stock_type_code, s.stock_type_id, s.name, "
                   "nvl(m19.value, '0') vat_type from invoice i left join car c on c.car_id = i.car_id") +
    kInvoiceCommentJoins +
    QStringLiteral(" left join stock_types s on s.stock_type_code = m20.value where i.inv_id = :pinv_id and "
                   "i.inv_type_id not in (3, 4, 6) and m2.value is not null union all select it.vin_number, "
                   "it.car_id, c.car_guid, nvl(b.brand, '') || ' ' || nvl(c.modell, '') || ' ' || "
                   "nvl(c.cartype_desc, ''), s.stock_type_code, s.stock_type_id, s.name, '0'") +
    kInvoiceLineVehicles +
    QStringLiteral(" left join stock_types s on s.stock_type_code = it.stock_type where it.inv_id = :pinv_id and "
                   "i.inv_type_id in (3, 4, 6) and it.vin_number is not null");
// What a used vehicle brought in on every invoice under its used-vehicle booking codes.
const QString kInvoiceMarginSql = QStringLiteral(
    "select sum(nvl(it.netto, 0) + nvl(it.tax_value, 0)) n from inv_item it where it.order_no = :porder and "
    "exists (select 1 from ucar_basic_datas u where u.own_order_number = :porder) and it.book_id in "
    "(select g.book_id from gk_elabe_jogcimek g where g.gk_jogc_type = 'U')");

// The order here is a contract with headRow in ExportInvoice, which fills values by position and
// not by name. A column added, removed or moved here needs the same change there. Columns that
// depend on a system parameter are not in this list; they are appended to a copy at run time.
const QStringList kInvoiceHeaderColumns{
    QStringLiteral("INVOICENUMBER"), QStringLiteral("FILINGNUMBER"),     QStringLiteral("VARIABLE_SYMBOL"),
    QStringLiteral("ID"),            QStringLiteral("FULFILLDATE"),      QStringLiteral("INVOICESTOREDATE"),
    QStringLiteral("INVOICESETOUTDATE"), QStringLiteral("FILINGDATE"),   QStringLiteral("PAYDEADLINE"),
    QStringLiteral("VATDATA"),       QStringLiteral("ADDRESSID"),        QStringLiteral("CUSTYPEID"),
    QStringLiteral("INSURANCEID"),   QStringLiteral("INOUTCODE"),        QStringLiteral("USERID"),
    QStringLiteral("PAYTYPEID"),     QStringLiteral("STORNOTARGET"),     QStringLiteral("COSTCENTERCODE"),
    QStringLiteral("NOTE1"),         QStringLiteral("NOTE2"),            QStringLiteral("EXPORT_INVOICE"),
    QStringLiteral("EXPORT_TYPE"),   QStringLiteral("RECORD_CRE_DATE")};

// Matched by position with the values appended per line at the end of ExportInvoice, so both must
// change together. DEVIZATYPEID takes the home currency and DEVIZATYPE_1 the invoice's own
// currency, which CURR_NET, CURR_VAT and RATE go with. CODEID is the line's booking code, SCODE
// that of its store move.
const QStringList kInvoiceItemColumns{
    QStringLiteral("ID"),          QStringLiteral("HEADERID"),        QStringLiteral("NET"),
    QStringLiteral("VAT"),         QStringLiteral("DEVIZATYPEID"),    QStringLiteral("CENTRALSTATISTICALOFFICEID"),
    QStringLiteral("DESCRIPTION"), QStringLiteral("CODEID"),          QStringLiteral("VATCODE"),
    QStringLiteral("ITEMTYPE"),    QStringLiteral("COSTCENTERCODE"),  QStringLiteral("ARTICLEGROUPID"),
    QStringLiteral("TRANSACTIONTYPEID"), QStringLiteral("SERVICETYPEID"), QStringLiteral("VIN"),
    QStringLiteral("CAR_ID"),      QStringLiteral("ORDERID"),         QStringLiteral("PROJECT_GUID"),
    QStringLiteral("DEPOSIT_INVOICE"), QStringLiteral("INVOICE_ID"),  QStringLiteral("STOCKTYPE"),
    QStringLiteral("CURR_NET"),    QStringLiteral("CURR_VAT"),        QStringLiteral("DEVIZATYPE_1"),
    QStringLiteral("RATE"),        QStringLiteral("ART_NUMBER"),      QStringLiteral("TARGETSITE"),
    QStringLiteral("BRANDID"),     QStringLiteral("SCODE"),           QStringLiteral("ELABE"),
    QStringLiteral("HGKPROFIT"),   QStringLiteral("REVERSE_VAT")};

} // namespace

QString TQ2ExportRun::Field(const TDataSet &ds, const char *name)
{
    // FindField gives null for an unknown column, which becomes an empty text. A mistyped column
    // name therefore raises no error here; it just leaves the value empty in the export.
    TField *f = ds.FindField(QString::fromLatin1(name));
    return f ? Q2ValueText(f->Value()) : QString();
}

// The one way queries are opened in this code, so they run in the session of the export. The SQL
// text has to be set before the parameters are bound, and the binding must come before Open. The
// names in params must match the placeholders of the SQL, which differ between queries: :headid,
// :invid and :pinv_id all take the invoice id.
void TQ2ExportRun::OpenQuery(TZRpcClientDBQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    q.SetSession(m_session);
    q.SetSql({sql});
    for (const auto &[name, value] : params)
        BindQueryParam(q, name, value);
    q.Open();
}

bool Q2ElabeCondition(bool sendElabe, const QString &performDateText)
{
    // Compares texts, which orders dates correctly only because the year comes first and the parts
    // have a fixed width. The limit itself is excluded: "2004.01.01" gives false, "2004.01.02"
    // gives true. An empty date sorts before the limit and gives false.
    return sendElabe && performDateText > QLatin1String("2004.01.01");
}

void TQ2ExportRun::ExportInvoice(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    // The stop flag is looked at just here. Once past this point the invoice is exported to the
    // end, and on an early return out and name keep what the caller had in them.
    if (stop)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant langId = LanguageParam();
    // Without a data module the parameters count as switched off, so the optional columns and the
    // cost values are left out.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QString::fromLatin1(code)); };
    const bool receiptApart = flag("receipt_not_to_account");
    const bool depositInHead = flag("inv_deposit_storno");

    TZRpcClientDBQuery head;
    // The partner's name, address and tax data come from the history version stored on the
    // invoice, while the GUID and phone come from the current customer record. An id that finds no
    // row does not end the method: the direct field reads from head below test IsEmpty first and
    // pass an empty QVariant instead.
    OpenQuery(head, kInvoiceHeadSql, {{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}});
    const auto h = [&head](const char *column) { return Field(head, column); };
    // This text names the invoice in StartFile, in the ID of the header and in the HEADERID of the
    // lines, which is what ties a line to its header.
    const QString exportId = QString::number(id);
    // "S_" and the filing number, its first "/" as "_".
    StartFile(QStringLiteral("S_"), exportId, std::optional<QString>(Q2Trimmed(h("filing_number"))));
    // An empty or non-numeric type becomes 0, which matches none of the types tested below (2, 3,
    // 4, 6 and 9).
    const int invType = h("inv_type_id").toInt();
    // Affects the transaction type codes only. Whether the insurer's address is written depends on
    // insurance_ver_id instead.
    const bool insured = h("insurance_id").toLongLong() != 0;
    const QString performDate = Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("perform_date"))->Value());
    const bool elabe = Q2ElabeCondition(flag("send_elabe"), performDate);
    const int decimals = HomeCurrencyDecimals();

    // The partner, then the insurer whenever there is one.
    m_writer.lastAddressCustomer = 0;
    // The partner's types are written only if the address section reports true, so they don't
    // appear without it.
    if (!head.IsEmpty() && WriteAddressSection(m_writer, CurrentRowOf(head)))
        WritePartnerTypes(h("customer").toLongLong());
    if (h("insurance_ver_id").toLongLong() != 0) {
        TZRpcClientDBQuery insurer;
        // The aliases repeat those of the head query because both rows go to WriteAddressSection,
        // which gets nothing but the row. Renaming a column in one query means renaming it in the
        // other.
        OpenQuery(insurer,
                  QStringLiteral("select h.cus_id customer, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
                                 "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, "
                                 "h.ksh_ico, h.cush_bank_accountno, c.cus_tel phone, c.cus_guid from cus_history h "
                                 "join customer c on c.cus_id = h.cus_id where h.cus_version_id = :pver"),
                  {{QStringLiteral("pver"), h("insurance_ver_id").toLongLong()}});
        if (!insurer.IsEmpty()) {
            // The remembered customer is set aside and cleared, so the partner just written has no
            // influence on the insurer's address. Afterwards the partner's value is put back,
            // whatever the call left there.
            const qint64 kept = m_writer.lastAddressCustomer;
            m_writer.lastAddressCustomer = 0;
            WriteAddressSection(m_writer, CurrentRowOf(insurer));
            m_writer.lastAddressCustomer = kept;
        }
    }
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h("usr_id").toLongLong(), h("username"));
    WriteIdNameSection(m_writer, QStringLiteral("[PAYTYPE]"), h("paytype_id").toLongLong(), Q2Trimmed(h("paytype_name")));
    WriteRunCurrencies();

    // For the queries that use both :langid and :headid. Those with other placeholders get a list
    // of their own.
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    QList<QStringList> rows;
    // Two queries feed one VATCODES section, which is why this loop stands apart from the section
    // helper below, made for a single query.
    for (const QString &sql : {kInvoiceVatSql, kInvoiceVehicleVatSql}) {
        TZRpcClientDBQuery q;
        OpenQuery(q, sql, byHead);
        for (q.First(); !q.Eof(); q.Next())
            rows.append({Field(q, "tax_id"), Q2Trimmed(Field(q, "name")), Q2NumberText(q.FieldByName(QStringLiteral("tax_value"))->Value())});
    }
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("VATCODES"), {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("VAT%")},
                              rows);
    // Runs a query, turns its rows into texts and writes them as one section; with no rows, not
    // even the column line is written. The callback is given the dataset standing on the current
    // row and must return its values in the order of columns. It must not move the dataset, as the
    // loop does that.
    const auto section = [&](const QString &sectionName, const QStringList &columns, const QString &sql,
                             const QList<QPair<QString, QVariant>> &params,
                             const std::function<QStringList(const TDataSet &)> &values) {
        TZRpcClientDBQuery q;
        OpenQuery(q, sql, params);
        QList<QStringList> sectionRows;
        for (q.First(); !q.Eof(); q.Next())
            sectionRows.append(values(q));
        if (!sectionRows.isEmpty())
            m_writer.WriteSection(sectionName, columns, sectionRows);
    };
    section(QStringLiteral("ARTICLEGROUP"),
            {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("PARTGROUP_TYPE")},
            kInvoiceGroupsSql, byHead, [](const TDataSet &q) {
                return QStringList{Field(q, "artgroup_id"), Field(q, "code"), Q2Trimmed(Field(q, "name")),
                                   Field(q, "art_booking_group_type")};
            });
    // The column line of this section ends with one more TAB.
    section(QStringLiteral("CUSTOMERTYPE"), {QStringLiteral("ID"), QStringLiteral("NAME"), QString()},
            kInvoiceCustomerTypeSql, byHead,
            [](const TDataSet &q) { return QStringList{Q2Trimmed(Field(q, "flag")), Q2Trimmed(Field(q, "name"))}; });
    section(QStringLiteral("CENTRALSTATISTICALOFFICENUMBER"),
            {QStringLiteral("ID"), QStringLiteral("TYPE"), QStringLiteral("NAME"), QStringLiteral("NUMBER")},
            kInvoiceKshSql, byHead, [](const TDataSet &q) {
                return QStringList{Field(q, "ksh_id"), Q2Trimmed(Field(q, "type_name")), Q2Trimmed(Field(q, "name")),
                                   Q2Trimmed(Field(q, "ksh_number"))};
            });
    section(QStringLiteral("COSTCENTER"), {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME")},
            kInvoiceCostCoverSql, byHead, [](const TDataSet &q) {
                return QStringList{Field(q, "scostcover_id"), Q2Trimmed(Field(q, "costcover_code")),
                                   Field(q, "costcover_name")};
            });
    {
        TZRpcClientDBQuery q;
        // The value bound to :sendelabe is never compared with anything; the SQL only asks whether
        // it is null. A null closes the branch that adds the booking codes of the store moves, and
        // a text such as "y" opens it.
        OpenQuery(q, kInvoiceBookingCodesSql,
                  {{QStringLiteral("langid"), langId},
                   {QStringLiteral("headid"), id},
                   {QStringLiteral("sendelabe"), elabe ? QVariant(QStringLiteral("y")) : QVariant()}});
        WriteBookingCodeSections(q, QStringLiteral("S"));
    }

    // Used both for the TRANSACTION_TYPE sections and for the lines, so that the two agree on a
    // code. The code is built from the invoice type and the template type, and for an insured
    // invoice its second character becomes '1'. The name is looked up after that change, and a
    // code without a name yields an empty text. The built code must have at least two characters.
    const auto transactionType = [&](int templateType) {
        QString code = BuildTransactionTypeCode(QString::number(invType), QString::number(templateType));
        if (insured)
            code[1] = u'1';
        return GetTransactionTypeName(code).isEmpty() ? QString() : code;
    };
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kInvoiceTemplateTypesSql, {{QStringLiteral("headid"), id}});
        // Different template types may lead to the same code. The list keeps the codes already
        // written, so a repeated one gets no second section, and empty codes are passed over.
        QStringList seen;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString code = transactionType(q.FieldByName(QStringLiteral("temptype_id"))->AsInteger());
            if (code.isEmpty() || seen.contains(code))
                continue;
            seen.append(code);
            WriteCodeNameSection(m_writer, QStringLiteral("[TRANSACTION_TYPE]"), code, Q2Trimmed(GetTransactionTypeName(code)));
        }
    }
    // kInvoiceServiceTypesSql sets the same condition, so for other invoice types this spares a
    // query that would return nothing.
    if (invType == 2) {
        TZRpcClientDBQuery q;
        OpenQuery(q, kInvoiceServiceTypesSql, {{QStringLiteral("headid"), id}});
        for (q.First(); !q.Eof(); q.Next()) {
            const QString code = Field(q, "code");
            // Lines with S000000000 are written with an empty service type further down, so no
            // section is needed for that code.
            if (!code.isEmpty() && code != QLatin1String("S000000000"))
                WriteCodeNameSection(m_writer, QStringLiteral("[SERVICE_TYPE]"), code, Q2Trimmed(Field(q, "name")));
        }
    }
    section(QStringLiteral("PROJECTS"), {QStringLiteral("NAME"), QStringLiteral("ID")}, kInvoiceProjectsSql,
            {{QStringLiteral("invid"), id}},
            [](const TDataSet &q) { return QStringList{Q2Trimmed(Field(q, "proj_name")), Field(q, "projectguid")}; });
    section(QStringLiteral("BRAND"), {QStringLiteral("ID"), QStringLiteral("NAME")}, kInvoiceBrandsSql,
            {{QStringLiteral("pinv_id"), id}},
            [](const TDataSet &q) { return QStringList{Q2Trimmed(Field(q, "brand_id")), Field(q, "brand")}; });

    // A receipt booked on its own: the invoice names its cash desk and voucher.
    QString cassaId, cashHeader, cashVoucher;
    // The three texts declared above stay empty if the invoice has no receipt or the receipt is
    // not found. The header then still gets its three receipt columns, with empty values.
    if (receiptApart && !h("cash_doc_guid").isEmpty()) {
        TZRpcClientDBQuery q;
        OpenQuery(q, kInvoiceReceiptSql, {{QStringLiteral("langid"), langId}, {QStringLiteral("pguid"), h("cash_doc_guid")}});
        if (!q.IsEmpty()) {
            cashHeader = Field(q, "id");
            cassaId = Field(q, "ptar_id");
            const QString number = Field(q, "document_number");
            // Keeps the first five and the last four characters: "ABCDE2024001234" becomes
            // "ABCDE1234". A number of exactly nine characters stays as it is.
            cashVoucher = number.left(5) + number.right(4);
            // The name in the export language comes first; the desk's own ptar_nev is the fallback
            // when that is empty.
            QString desk = Field(q, "ptar_name");
            if (desk.isEmpty())
                desk = Field(q, "ptar_nev");
            WriteIdNameSection(m_writer, QStringLiteral("[CASHIERPLACE]"), cassaId.toLongLong(), desk);
        }
    }
    // The vehicles; the highest VAT type of the used ones decides the margin case.
    const QList<QPair<QString, QVariant>> byInvoice{{QStringLiteral("pinv_id"), id}};
    // The four row sets are read while the arguments are evaluated, and C++ does not fix their
    // order; that is harmless because no query depends on another. For invoice types 3, 4 and 6
    // the used-vehicle query returns '0' as VAT type. For the others it is the type 19 comment, or
    // '0' where there is none.
    const int maxVatType = WriteVehicleSections(
        m_writer, EQ2VehicleDocument::Invoice, RowsOf(kInvoiceVehicleBrandsSql, byInvoice),
        RowsOf(kInvoiceVehicleEquipmentSql, byInvoice), RowsOf(kInvoiceNewVehiclesSql, byInvoice),
        RowsOf(kInvoiceUsedVehiclesSql, byInvoice));

    // A copy, since the optional columns below are appended to it while the shared constant must
    // stay unchanged for the next invoice.
    QStringList headColumns = kInvoiceHeaderColumns;
    // The alias invoice_number holds the invoice's filing_prefix, while filing_number is put
    // together by prefix_str from prefix, year and serial. The sixth value, the creation date, is
    // used again right below, so its position matters.
    QStringList headRow{h("invoice_number"),
                        Q2Trimmed(h("filing_number")),
                        Q2Trimmed(h("variable_symbol")),
                        exportId,
                        performDate,
                        Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("cre_date"))->Value())};
    // Index 5 is the creation date, so INVOICESTOREDATE, INVOICESETOUTDATE and FILINGDATE all
    // carry the same day. The empty QString further on holds the place of COSTCENTERCODE; without
    // it the values after it would slip one column to the left.
    headRow << headRow.at(5) << headRow.at(5)
            << Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("deadline"))->Value())
            << Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("vat_date"))->Value())
            << h("customer") << Q2Trimmed(h("custypeid")) << h("insurance_id") << h("in_out") << h("usr_id")
            << h("paytype_id") << h("inv_std_id") << QString() << h("memo") << h("memo2") << h("is_export")
            << h("export_type")
            << Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("record_create_date"))->Value());
    // From here on names and values are added in pairs under the same condition, which keeps
    // headColumns and headRow the same length. SVTK is added last in any case, so its position
    // shifts with the two parameters: it is column 24 with both off and 28 with both on.
    if (depositInHead) {
        headColumns << QStringLiteral("DEPOSIT");
        headRow << Q2NumberText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("deposit"))->Value());
    }
    if (receiptApart) {
        headColumns << QStringLiteral("CASSAID") << QStringLiteral("CASHEADER") << QStringLiteral("VOUCHERNUMBER");
        headRow << cassaId << cashHeader << cashVoucher;
    }
    headColumns << QStringLiteral("SVTK");
    headRow << h("foly_type");
    m_writer.WriteSection(QStringLiteral("INVOICEHEADER"), headColumns, {headRow});

    TZRpcClientDBQuery items;
    OpenQuery(items, kInvoiceItemsSql, {{QStringLiteral("headid"), id}});
    // The margin case needs a highest VAT type of exactly 1, an invoice of type 9 and a locality
    // other than CZ or SK. Without a data module the locality is unknown and the case does not
    // apply.
    const bool margin = maxVatType == 1 && invType == 9 && dm && dm->LocalityVersion() != QLatin1String("CZ") &&
                        dm->LocalityVersion() != QLatin1String("SK");
    // The same three types as in the vehicle queries: for them the VIN and car id are taken from
    // the line, for the others from the invoice head.
    const bool vehicleLines = invType == 3 || invType == 4 || invType == 6;
    QList<QStringList> itemRows;
    for (items.First(); !items.Eof(); items.Next()) {
        const auto v = [&items](const char *column) { return Field(items, column); };
        // Uses FieldByName rather than the tolerant Field, because it needs the raw value to
        // format it as a number with the given digits.
        const auto num = [&items](const char *column, int digits = 15) {
            return Q2NumberText(items.FieldByName(QString::fromLatin1(column))->Value(), digits);
        };
        const int templateType = v("temptype_id").toInt();
        const double net = items.FieldByName(QStringLiteral("netto"))->AsFloat();
        QString elabeText, profit;
        // The cost and the profit exclude each other: in the margin case ELABE is "0" and
        // HGKPROFIT may carry a value, otherwise HGKPROFIT is "0" and ELABE may carry one.
        if (margin) {
            elabeText = QStringLiteral("0");
            double value = 0;
            // Only lines of template type 10 with an order number get a profit; other lines of a
            // margin invoice keep 0. The query sums the order's lines over its invoices, so the
            // value belongs to the whole order and not to this line alone.
            if (templateType == 10 && !v("order_no").isEmpty()) {
                TZRpcClientDBQuery q;
                OpenQuery(q, kInvoiceMarginSql, {{QStringLiteral("porder"), v("order_no")}});
                value = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("n"))->AsFloat();
                // The profit takes a minus on a line with a negative net value: a sum of 5000 on a
                // line of net -100 is written as -5000.
                if (net < 0)
                    value = -value;
            }
            profit = Q2Number(Tdata_mod::RoundDecimals(decimals, value));
        } else {
            profit = QStringLiteral("0");
            // The cost is sent only if the parameter is on and the performance date lies after the
            // limit in Q2ElabeCondition. It already has the line's sign from the SQL and is just
            // rounded to the decimals of the home currency.
            elabeText = elabe ? Q2Number(Tdata_mod::RoundDecimals(decimals, items.FieldByName(QStringLiteral("elabe"))->AsFloat())) : QStringLiteral("0");
        }
        const QString service = Q2Trimmed(v("servicetype"));
        // The order must follow kInvoiceItemColumns. The description is cut to 60 characters, and
        // a booking code of 0 becomes an empty text. The deposit invoice's number and id are
        // filled only for template type 20; on other lines both stay empty even if the line names
        // an original invoice. The currency and rate come from the head, so they are the same on
        // each line.
        itemRows.append({v("invitem_id"),
                         exportId,
                         num("netto"),
                         num("tax_value"),
                         h("def_currency"),
                         v("ksh_id"),
                         v("description").left(60),
                         v("book_id").toLongLong() != 0 ? v("book_id") : QString(),
                         v("tax_id"),
                         Q2Trimmed(h("inv_type_name")),
                         v("t_costcover"),
                         v("artgroup_id"),
                         transactionType(templateType),
                         service == QLatin1String("S000000000") ? QString() : service,
                         vehicleLines ? Q2Trimmed(v("vin_number")) : Q2Trimmed(h("vin")),
                         vehicleLines ? v("car_id") : h("car_id"),
                         Q2Trimmed(v("order_no")),
                         v("projectguid"),
                         templateType == 20 ? v("deposit_inv") : QString(),
                         templateType == 20 ? v("original_inv_id") : QString(),
                         v("st"),
                         num("curr_netto"),
                         num("curr_vat"),
                         h("currency_id"),
                         Q2NumberText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("rate"))->Value(), 12),
                         v("art_number"),
                         v("site_code"),
                         v("brand_id"),
                         v("sbookid"),
                         elabeText,
                         profit,
                         v("reverse_vat")});
    }
    // Written also without lines.
    m_writer.WriteSection(QStringLiteral("INVOICEITEMS"), kInvoiceItemColumns, itemRows);
    // The file name is read from the writer before Finish hands over the content, and both results
    // are set only here, after the last section.
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
