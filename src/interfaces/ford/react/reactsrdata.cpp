/*
 * Selects the invoices and internal vouchers to report and gathers one document's data from the
 * server. BuildReactSelectionQuery leaves qREACT prepared but closed, for the caller to open. For
 * one document's ids LoadReactDocument runs two procedures and copies the lines into memory
 * tables, and ReadReactDocument then turns the results into a TReactDocument. Both work on the
 * same TedifactDM, so a load has to finish before the read, and the next load replaces the outputs
 * and lines of the last one.
 */
#include "interfaces/ford/react/reactsrdata.h"

#include "framework/sqlbuilders.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::ford {

namespace {

// Own site, minus the own site when it is listed as a sub-site without a dealer code of
// its own, union the sub-sites without a dealer code: those report under the main dealer.
const char SiteSet[] =
    "(select site_id from site where site_id = self_site "
    "minus select s.site_id from site s, sprint_site_code c, site_brand b where c.site_code = self_sitecode "
    "and s.code = c.site_code and b.site_id = s.site_id and b.brand_id = :pbrand_id and b.dealercode is null "
    "union select s.site_id from site s, sprint_site_code c, site_brand b where c.main_site_code = self_sitecode "
    "and s.code = c.site_code and b.site_id = s.site_id and b.brand_id = :pbrand_id and b.dealercode is null)";

void setParam(TZRpcClientDBQuery &q, const char *name, const QVariant &value)
{
    qiro::Param *p = q.ParamByName(QString::fromLatin1(name));
    p->dataType = ftInteger;
    p->value = value;
}

// The ids are marked as input; what the procedure returns is read from the same Params list
// afterwards.
void setProcParam(TZRpcClientDBStoredProc &proc, const char *name, int value)
{
    qiro::Param &p = proc.ParamByName(QString::fromLatin1(name));
    p.dataType = ftInteger;
    p.paramType = qiro::ParamType::Input;
    p.value = value;
}

// The condition relies on the alias i and begins with "and", so it fits only at the end of a where
// clause over invoice i. In a union it goes onto the invoice part, before the word union, because
// the voucher part has no i.
QString proformaCondition(bool edifact) { return edifact ? QStringLiteral(" and i.proforma is null") : QString(); }

// Runs one line statement and keeps its rows in the memory table, so the query can be closed again
// at once. invoiceOnly stands for a statement without :pvou_id, for which that parameter is not
// set.
void loadLines(TZRpcClientDBQuery &query, TZMemTable &table, const QStringList &sql, int invoiceId, int voucherId,
               bool invoiceOnly)
{
    query.Close();
    query.SetSql(sql);
    query.Params().clear();
    setParam(query, "pinv_id", invoiceId);
    if (!invoiceOnly)
        setParam(query, "pvou_id", voucherId);
    // The query is opened before the table is closed. If the statement fails, the table still
    // holds the lines of the previous document, so ReadReactDocument must not be called after a
    // load that raised.
    query.Open();
    table.Close();
    table.CopyFromDataSet(&query);
    query.Close();
}

// Calls one of the Read methods of TedifactDM, passed as a member pointer, for each row from the
// first on. A fresh record is made per row, so no value carries over from the row before. The
// cursor ends behind the last row.
template <class Record, class Reader>
QList<Record> rows(TedifactDM &dm, TZMemTable &table, Reader read)
{
    // A table no document filled (trade-in, finance) has nothing to write.
    QList<Record> lines;
    if (!table.Active())
        return lines;
    for (table.First(); !table.Eof(); table.Next()) {
        Record record;
        (dm.*read)(table, record);
        lines << record;
    }
    return lines;
}

} // namespace

// Builds one select for invoices and one for vouchers, narrows each by the filter and joins them.
// An invoice row has a null VoucherID and a voucher row a null InvoiceID, so the caller tells them
// apart by the id that is filled.
void BuildReactSelectionQuery(TedifactDM &dm, const TReactSelectionFilter &filter)
{
    // A document counts only when its prefix is enabled for the REACT export and both its customer
    // and customer version are set. Vouchers must also have a prefix whose print_sellprice is
    // null.
    QString invoice = QStringLiteral(
                          "select i.inv_id InvoiceID, null VoucherID from prefix p, invoice i "
                          "where p.prefix_value = i.inv_prefix and p.export_to_react_enabled is not null "
                          "and i.cus_id is not null and i.cus_version_id is not null and i.proforma is null "
                          "and i.site_id in ") +
                      QLatin1String(SiteSet) + QStringLiteral(" and i.inv_type_id in (1, 2, 8, 9)");
    QString voucher = QStringLiteral(
                          "select null InvoiceID, v.voucher_id VoucherID from prefix p, internal_voucher_head v "
                          "where p.prefix_value = v.voucher_prefix and p.export_to_react_enabled is not null "
                          "and p.print_sellprice is null and v.cus_id is not null and v.cus_version_id is not null "
                          "and v.site_id in ") +
                      QLatin1String(SiteSet) + QStringLiteral(" and v.internal_voucher_type_id = 2");
    // The conditions are added while the halves are still separate texts; appended after the union
    // they would limit the voucher half only. Each half is dated by its own column.
    AddDateFromCondition(invoice, QStringLiteral("i.create_date"), true, filter.dateFrom);
    AddDateToCondition(invoice, QStringLiteral("i.create_date"), true, filter.dateTo);
    AddDateFromCondition(voucher, QStringLiteral("v.voucher_date"), true, filter.dateFrom);
    AddDateToCondition(voucher, QStringLiteral("v.voucher_date"), true, filter.dateTo);
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    Tdata_mod *data = Tdata_mod::Instance();
    // The number range needs both ends. If either number cannot be split, or there is no data
    // module, no number condition is added and the other conditions alone limit the selection.
    if (data && data->SplitVoucherNumber(filter.numberFrom, prefixFrom, yearFrom, serialFrom, false) &&
        data->SplitVoucherNumber(filter.numberTo, prefixTo, yearTo, serialTo, false)) {
        Tdata_mod::BuildRangeConditions(invoice, QStringLiteral(" and "), QStringLiteral("i.inv_prefix"),
                                        QStringLiteral("i.inv_year"), QStringLiteral("i.inv_serial"), prefixFrom,
                                        prefixTo, yearFrom, yearTo, serialFrom, serialTo);
        Tdata_mod::BuildRangeConditions(voucher, QStringLiteral(" and "), QStringLiteral("v.voucher_prefix"),
                                        QStringLiteral("v.voucher_year"), QStringLiteral("v.voucher_serial"),
                                        prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    }
    TZRpcClientDBQuery &q = *dm.qREACT;
    q.Close();
    q.SetSql({invoice, QStringLiteral("union"), voucher});
    q.Params().clear();
    // SiteSet names :pbrand_id twice and stands in both halves, so this one value serves four
    // places.
    setParam(q, "pbrand_id", filter.brandId);
}

// The aliases in the first select name the columns of the whole union, and readRow finds them by
// name, so an alias must match its record field. The later selects match by position only, which
// makes the order of their columns just as binding. The same holds for the other line statements
// with a union.
QStringList ReactLabourLineSql(bool withCampaigns, bool edifact)
{
    // Labour is an item without an article, with temptype_id 7 and booked 2, or witemtype 2 on a
    // voucher. Its code is art_number or, when that is null, what getLONFromText takes from the
    // item's text. Since union drops equal rows, the item id is what keeps two lines with the same
    // code, quantity and value apart.
    QStringList sql{
        QStringLiteral("select i.inv_id InvoiceID, ii.invitem_id InvoiceItemID, i.filing_prefix InvoiceNumber, "
                       "i.create_date InvoiceDate, nvl(ii.art_number, PKG_FORD_REACT.getLONFromText(ii.art_name)) "
                       "LabourCode, PKG_FORD_REACT.getMenuCodeFromInvItem(ii.invitem_id) MenuCode, "
                       "PKG_FORD_REACT.getLONOutFromText(ii.art_name) Description, ii.quantity Quantity, "
                       "ii.netto LineItemNetValue, null PaymentChargeType from invoice i, inv_item ii "
                       "where ii.inv_id = i.inv_id and i.inv_id = :pinv_id and ii.art_id is null "
                       "and ii.temptype_id = 7 and ii.booked = 2") +
            proformaCondition(edifact),
        QStringLiteral("union"),
        QStringLiteral(
            "select v.voucher_id, vi.item_id, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial), "
            "v.voucher_date, nvl(vi.art_number, PKG_FORD_REACT.getLONFromText(vi.description)), "
            "PKG_FORD_REACT.getMenuCodeFromIntItem(vi.item_id), PKG_FORD_REACT.getLONOutFromText(vi.description), "
            "vi.quantity, vi.netto, null from internal_voucher_head v, internal_voucher_item vi "
            "where vi.voucher_id = v.voucher_id and v.voucher_id = :pvou_id and vi.art_id is null "
            "and vi.temptype_id = 7 and vi.witemtype = 2")};
    // Adds the campaigns linked to the invoice's workform as lines with quantity and value 0, so
    // they do not change a total. Code "ab1" with description "Winter check" gives the Description
    // "(AB1) Winter check", while LabourCode stays "ab1". The item id is 0 for these lines, so a
    // campaign linked twice collapses into one row. Vouchers get no campaign lines.
    if (withCampaigns)
        sql << QStringLiteral("union")
            << QStringLiteral("select i.inv_id, 0, i.filing_prefix, i.create_date, c.code, null, "
                              "'(' || upper(c.code) || ') ' || c.description, 0, 0, null "
                              "from invoice i, workform w, srv_marketing_campaign_lnk l, srv_marketing_campaign c "
                              "where w.wkf_id = i.wkf_id and l.wkf_id = w.wkf_id and c.id = l.campaign_id "
                              "and c.react_send_flag is not null and c.code is not null and l.deleted is null "
                              "and c.deleted is null and i.wkf_id is not null and i.inv_id = :pinv_id") +
                   proformaCondition(edifact);
    return sql;
}

// A part without a number gets "#". The invoice half takes the number from the item itself, the
// voucher half from article. The (+) there is an outer join, so a voucher item whose article row
// is not found still gives a line, with "#" as its number.
QStringList ReactPartsLineSql(bool edifact)
{
    return {QStringLiteral("select i.inv_id InvoiceID, ii.invitem_id InvoiceItemID, i.filing_prefix InvoiceNumber, "
                           "i.create_date InvoiceDate, nvl(ii.art_number, '#') PartNumber, "
                           "PKG_FORD_REACT.getMenuCodeFromInvItem(ii.invitem_id) MenuCode, ii.art_name Description, "
                           "ii.quantity Quantity, ii.netto LineItemNetValue, null PaymentChargeType "
                           "from invoice i, inv_item ii where ii.inv_id = i.inv_id and i.inv_id = :pinv_id "
                           "and ii.art_id is not null and ii.temptype_id = 1") +
                proformaCondition(edifact),
            QStringLiteral("union"),
            QStringLiteral("select v.voucher_id, vi.item_id, prefix_str(v.voucher_prefix, v.voucher_year, "
                           "v.voucher_serial), v.voucher_date, nvl(a.art_number, '#'), "
                           "PKG_FORD_REACT.getMenuCodeFromIntItem(vi.item_id), vi.description, vi.quantity, "
                           "vi.netto, null from internal_voucher_head v, internal_voucher_item vi, article a "
                           "where vi.voucher_id = v.voucher_id and v.voucher_id = :pvou_id and a.art_id(+) = vi.art_id "
                           "and vi.art_id is not null and vi.temptype_id = 1")};
}

// Type 1 is left to the parts and types 9 and 10 to the vehicle sales; 8 and 20 are taken by none
// of the line statements. The nvl keeps items whose booked is null: in SQL null <> 2 is not true,
// but -1 <> 2 is. An item of type 7 with booked 2 is therefore left out here, and one with booked
// null is included.
QStringList ReactOtherLineSql(bool edifact)
{
    return {QStringLiteral("select i.inv_id InvoiceID, ii.invitem_id InvoiceItemID, i.filing_prefix InvoiceNumber, "
                           "i.create_date InvoiceDate, 'OM' TypeCode, to_char(ii.book_id) ItemCode, "
                           "nvl(ii.art_name, ii.memo) Description, ii.quantity Quantity, "
                           "ii.netto LineItemNetValue, null PaymentChargeType from invoice i, inv_item ii "
                           "where ii.inv_id = i.inv_id and i.inv_id = :pinv_id "
                           "and ii.temptype_id not in (8, 20, 1, 9, 10) and nvl(ii.booked, -1) <> 2") +
                proformaCondition(edifact),
            QStringLiteral("union"),
            QStringLiteral("select v.voucher_id, vi.item_id, prefix_str(v.voucher_prefix, v.voucher_year, "
                           "v.voucher_serial), v.voucher_date, 'OM', null, nvl(vi.description, vi.memo), "
                           "vi.quantity, vi.netto, null from internal_voucher_head v, internal_voucher_item vi "
                           "where vi.voucher_id = v.voucher_id and v.voucher_id = :pvou_id "
                           "and vi.temptype_id not in (8, 20, 1, 9, 10) and nvl(vi.witemtype, -1) <> 2")};
}

QStringList ReactWorkshopCommentsSql(bool edifact)
{
    // Both halves use this text, so each has to name workform w; sharing it keeps their columns
    // equal in number and order, as union requires.
    const QString lines = QStringLiteral(
        "substr(trim(w.car_memo), 1, 70) CommentLine1, substr(trim(w.car_memo), 70, 70) CommentLine2, "
        "substr(trim(w.car_memo), 140, 70) CommentLine3, substr(trim(w.car_memo), 210, 70) CommentLine4, "
        "substr(trim(w.car_memo), 280, 70) CommentLine5, w.car_memo CommentLineAll, ");
    // An invoice gives a row when its workform has a memo or the invoice has an insurance, so the
    // comment columns can be null; a voucher needs the memo. CustomerPaid is value plus tax minus
    // the insurance part: 1000 + 270 - 300 = 970. Each amount stands in nvl because a single null
    // would make the whole result null.
    return {QStringLiteral("select i.inv_id InvoiceID, 0 InvoiceItemID, i.filing_prefix InvoiceNumber, "
                           "i.create_date InvoiceDate, ") +
                lines +
                QStringLiteral("case when nvl(i.insurance_id, 0) <> 0 then 'y' end InsuranceIndicator, "
                               "i.insurance_value InsurancePaid, "
                               "nvl(i.inv_value, 0) + nvl(i.tax_value, 0) - nvl(i.insurance_value, 0) CustomerPaid "
                               "from invoice i, workform w where w.wkf_id = i.wkf_id and i.inv_id = :pinv_id "
                               "and (w.car_memo is not null or nvl(i.insurance_id, 0) <> 0)") +
                proformaCondition(edifact),
            QStringLiteral("union"),
            QStringLiteral("select v.voucher_id, 0, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial), "
                           "v.voucher_date, ") +
                lines +
                QStringLiteral("null, null, null from internal_voucher_head v, workform w "
                               "where w.wkf_id = v.wkf_id and v.voucher_id = :pvou_id and w.car_memo is not null")};
}

// There is no voucher half and so no :pvou_id, which is why LoadReactDocument passes true for
// invoiceOnly. The columns selected as null keep their names present for readRow, which raises
// when a record field has no column.
QStringList ReactVehicleSalesLineSql(bool edifact)
{
    return {QStringLiteral("select i.inv_id InvoiceID, ii.invitem_id InvoiceItemID, i.filing_prefix InvoiceNumber, "
                           "i.create_date InvoiceDate, null ItemCode, nvl(ii.art_name, ii.memo) Description, "
                           "ii.quantity Quantity, ii.netto LineItemNetValue, null CostOfSale, null PaymentChargeType "
                           "from invoice i, inv_item ii where ii.inv_id = i.inv_id and i.inv_id = :pinv_id "
                           "and ii.temptype_id in (9, 10)") +
            proformaCondition(edifact)};
}

// Both ids go to both procedures and to the statements with a union. Each half is chosen by its
// own id alone, so the id that does not apply must be one that no row carries; otherwise the lines
// of two documents would be mixed.
void LoadReactDocument(TedifactDM &dm, int invoiceId, int voucherId, TReactFileKind kind)
{
    const bool edifact = kind == TReactFileKind::Edifact;
    for (auto [proc, name] : {std::pair{dm.stpREACTSR_Record.get(), "PKG_FORD_REACT.getReactSR"},
                              std::pair{dm.stpREACTSR_VehicleData_Record.get(), "PKG_FORD_REACT.getReactSR_VehicleData"}}) {
        proc->SetStoredProcName(QString::fromLatin1(name));
        // The outputs of the previous document are in this list too and are dropped here. After
        // ExecProc, ReadReactDocument takes the header and the vehicle from it, so the list must
        // stay untouched until then.
        proc->Params().clear();
        setProcParam(*proc, "pinv_id", invoiceId);
        setProcParam(*proc, "pvou_id", voucherId);
        proc->ExecProc();
    }
    Tdata_mod *data = Tdata_mod::Instance();
    // Without a data module the flag counts as off and no campaign lines are loaded.
    const bool campaigns =
        data && data->GetSysParamFlag(QStringLiteral("send_srv_marketing_campaign_to_react"));
    loadLines(*dm.qREACTSR_LabourLine_Record, *dm.mtREACTSR_LabourLine_Record, ReactLabourLineSql(campaigns, edifact),
              invoiceId, voucherId, false);
    loadLines(*dm.qREACTSR_PartsLine_Record, *dm.mtREACTSR_PartsLine_Record, ReactPartsLineSql(edifact), invoiceId,
              voucherId, false);
    loadLines(*dm.qREACTSR_OtherLine_Record, *dm.mtREACTSR_OtherLine_Record, ReactOtherLineSql(edifact), invoiceId,
              voucherId, false);
    loadLines(*dm.qREACTSR_WorkshopCommentsLine_Record, *dm.mtREACTSR_WorkshopCommentsLine_Record,
              ReactWorkshopCommentsSql(edifact), invoiceId, voucherId, false);
    // Trade-in and finance are not touched by a load; ReadReactDocument reads those two tables as
    // they stand.
    loadLines(*dm.qREACTSR_VehicleSalesLine_Record, *dm.mtREACTSR_VehicleSalesLine_Record,
              ReactVehicleSalesLineSql(edifact), invoiceId, voucherId, true);
}

TReactDocument ReadReactDocument(TedifactDM &dm)
{
    TReactDocument d;
    // The header is read without a test: if one of its outputs is missing, this raises and no
    // document is returned.
    dm.ReadREACTSRRecord(*dm.stpREACTSR_Record, d.header);
    // The vehicle is optional. When the result parameter is missing or null, ReadVehicleDataRecord
    // is not called and hasVehicle is false, so a user of the document has to check hasVehicle
    // before using the vehicle's fields.
    const qiro::Param *result = dm.stpREACTSR_VehicleData_Record->Params().findParam(QStringLiteral("result"));
    d.hasVehicle = result && !result->value.isNull() && result->value.isValid();
    if (d.hasVehicle)
        dm.ReadVehicleDataRecord(*dm.stpREACTSR_VehicleData_Record, d.vehicle);
    d.labour = rows<TREACTSR_LabourLine_Record>(dm, *dm.mtREACTSR_LabourLine_Record, &TedifactDM::ReadLabourLine);
    d.parts = rows<TREACTSR_PartsLine_Record>(dm, *dm.mtREACTSR_PartsLine_Record, &TedifactDM::ReadPartsLine);
    d.other = rows<TREACTSR_OtherLine_Record>(dm, *dm.mtREACTSR_OtherLine_Record, &TedifactDM::ReadOtherLine);
    d.comments = rows<TREACTSR_WorkshopCommentsLine_Record>(dm, *dm.mtREACTSR_WorkshopCommentsLine_Record,
                                                            &TedifactDM::ReadWorkshopCommentsLine);
    d.vehicleSales = rows<TREACTSR_VehicleSalesLine_Record>(dm, *dm.mtREACTSR_VehicleSalesLine_Record,
                                                            &TedifactDM::ReadVehicleSalesLine);
    // A closed table and an open one without rows both give an empty list, so the document does
    // not show which of the two it was.
    d.tradeIn = rows<TREACTSR_VehicleTradeInLine_Record>(dm, *dm.mtREACTSR_VehicleTradeInLine_Record,
                                                         &TedifactDM::ReadVehicleTradeInLine);
    d.finance = rows<TREACTSR_VehicleFinanceLine_Record>(dm, *dm.mtREACTSR_VehicleFinanceLine_Record,
                                                         &TedifactDM::ReadVehicleFinanceLine);
    return d;
}

} // namespace qiro::ford
