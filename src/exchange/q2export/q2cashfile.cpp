// The cash document file of the dealer-data export: the cash desk, the user, the
// partners of the document and its items, projects, booking codes, currencies, the
// document's head and its items.

#include "exchange/q2export/q2exportrun.h"

#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"

namespace qiro::exchange {

namespace {

// A cash document is known to the export by its row number (the table's key is its guid).
const QString kCashHeadSql = QStringLiteral(
    "select d.rowid ptarfej_id, substr(d.document_number, 1, 5) || substr(d.document_number, -4) "
    "ptarfej_bizszama, d.ptar_id, d.document_amount ptarfej_osszeg, d.document_amount ptarfej_osszeg_curr, "
    "d.memo ptarfej_megjegyzes, d.document_date ptarfej_datum, d.create_user_id ugyi_id, case when d.in_out = 1 "
    "then 'B' else 'K' end beki_tipus, l.cus_link_name username, d.cus_id customer, nvl(paramsname('PTAR_ROGZ', "
    ":langid, d.ptar_id), r.ptar_nev) nev, d.document_guid, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_guid, c.cus_tel phone from cash_doc_cache d left join ptar_rogz r on r.ptar_id = "
    "d.ptar_id left join cus_link l on l.usr_id = d.create_user_id left join customer c on c.cus_id = d.cus_id left "
    "join cus_history h on h.cus_id = d.cus_id and h.valid_to is null where d.rowid = :pptarid and "
    "d.is_receipt_document is null");

// The caller knows the document by rowid while the items hang on its guid, hence the join back to
// the head in order to filter. The settled invoice is found by its filing number; should invoices
// 410 and 415 both carry it, max() takes 415, and without a match the column is null.
const QString kCashItemsSql = QStringLiteral(
    "select i.item_id ptorzs_id, i.item_description ptorzs_megnevezes, i.item_amount_f ptorzs_osszeg, "
    "i.item_amount_curr_f ptorzs_dev_osszeg, null ptorzs_ugylet, d.rowid ptarfej_id, i.pretence_id jogcim_id, "
    "i.currency_id devizanem_id, i.customer_id customer, (select max(v.inv_id) from invoice v where "
    "v.filing_prefix = i.ref_document_number) szlafej_id, null gk_alvazszam, replace(replace(i.project_guid, '{', "
    "''), '}', '') projectguid, i.rate_amount rate, pkg_customer_account.get_customer_account_type(i.pretence_id, "
    "4, d.in_out, i.item_amount_f, null) foly_type, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_guid, c.cus_tel phone from cash_doc_cache_item i join cash_doc_cache d on "
    "d.document_guid = i.document_guid left join customer c on c.cus_id = i.customer_id left join cus_history h on "
    "h.cus_id = i.customer_id and h.valid_to is null where d.rowid = :headid order by i.sorsz, i.item_id");

// The result columns have the same names as those of the bank statement's booking codes, because
// WriteBookingCodeSections reads both. Renaming one here would break the shared writer, not this
// query.
const QString kCashBookingCodesSql = QStringLiteral(
    "select distinct b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, "
    "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from inv_booking_codes b where b.book_id in "
    "(select i.pretence_id from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid "
    "where d.rowid = :headid) order by b.book_id");
const QString kCashProjectsSql = QStringLiteral(
    "select distinct p.proj_id projectguid, p.proj_name from projects p where p.proj_id in (select "
    "replace(replace(i.project_guid, '{', ''), '}', '') from cash_doc_cache_item i join cash_doc_cache d on "
    "d.document_guid = i.document_guid where d.rowid = :pfej_id) order by p.proj_id");
// The items' currencies and the home currency, when an item names a currency at all.
const QString kCashCurrenciesSql = QStringLiteral(
    "select y.currency_id, paramsname('CURRENCY', :langid, y.currency_id) name, y.iso_code from currency y "
    "where exists (select 1 from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid "
    "where d.rowid = :headid and i.currency_id is not null) and (y.currency_id in (select i.currency_id from "
    "cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid where d.rowid = :headid) or "
    "y.currency_id = def_currency()) order by y.currency_id");

// Matched by position with the single row written in ExportCashDocument. ADDRESSID repeats the
// customer id of the document's partner.
const QStringList kCashHeaderColumns{QStringLiteral("CASSAID"), QStringLiteral("ID"),   QStringLiteral("VOUCHERNUMBER"),
                                     QStringLiteral("SUM"),     QStringLiteral("NOTE"), QStringLiteral("DATE"),
                                     QStringLiteral("ADDRESSID"), QStringLiteral("INOUTCODE"), QStringLiteral("USERID"),
                                     QStringLiteral("CURR_VALUE")};
// The order differs from that of the bank items, so the two row lists cannot be exchanged.
// TRANSACTION and VIN are kept as places only: the items statement selects null for both.
const QStringList kCashItemColumns{
    QStringLiteral("ID"),         QStringLiteral("CODETEXT"),    QStringLiteral("SUM"),
    QStringLiteral("TRANSACTION"), QStringLiteral("DEVIZATYPEID"), QStringLiteral("HEADERID"),
    QStringLiteral("CODEID"),     QStringLiteral("EQUALIZATIONINVOICE"), QStringLiteral("VIN"),
    QStringLiteral("ADDRESSID"),  QStringLiteral("PROJECT_GUID"), QStringLiteral("CURR_VALUE"),
    QStringLiteral("DEVIZATYPE_1"), QStringLiteral("RATE"),       QStringLiteral("SVTK")};

} // namespace

// Also called for bank statements, so both project queries have to deliver proj_name and
// projectguid. NAME comes before ID here, unlike in the cost centre section. No section is written
// when no project was found.
void TQ2ExportRun::WriteProjectSection(TDataSet &projects)
{
    QList<QStringList> rows;
    for (projects.First(); !projects.Eof(); projects.Next())
        rows.append({Q2Trimmed(Field(projects, "proj_name")), Field(projects, "projectguid")});
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("PROJECTS"), {QStringLiteral("NAME"), QStringLiteral("ID")}, rows);
}

// Follows the pattern of ExportBankStatement, but the document has a partner of its own beside
// those of its items, and there are no cost centres. A stop on entry leaves both results as they
// were.
void TQ2ExportRun::ExportCashDocument(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    const QVariant langId = LanguageParam();
    m_writer.lastAddressCustomer = 0;
    TZRpcClientDBQuery head;
    // The statement finds no row for a receipt. Run selects its documents under the same
    // condition, so the ids it passes do have a head; keep the two conditions alike.
    OpenQuery(head, kCashHeadSql, {{QStringLiteral("langid"), langId}, {QStringLiteral("pptarid"), id}});
    const auto h = [&head](const char *column) { return Field(head, column); };
    const auto hv = [&head](const char *column) {
        TField *f = head.FindField(QString::fromLatin1(column));
        return f ? f->Value() : QVariant();
    };
    // The row number serves as export id and as the part of the file name after "P_", so the name
    // can be traced back to the document.
    StartFile(QStringLiteral("P_"), QString::number(id), std::optional<QString>(QString::number(id)));
    WriteIdNameSection(m_writer, QStringLiteral("[CASHIERPLACE]"), h("ptar_id").toLongLong(), h("nev"));
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h("ugyi_id").toLongLong(), h("username"));
    // The document's partner whenever there is one; the items' partners once per run.
    const qint64 partner = h("customer").toLongLong();
    // The address memory is cleared on both sides of this call: before it, so that the head's
    // partner is not taken for one already written, and after it, so that the items start with no
    // partner remembered.
    if (!head.IsEmpty()) {
        m_writer.lastAddressCustomer = 0;
        WriteAddressSection(m_writer, CurrentRowOf(head));
        m_writer.lastAddressCustomer = 0;
    }
    TZRpcClientDBQuery items;
    OpenQuery(items, kCashItemsSql, {{QStringLiteral("headid"), id}});
    // Partners of items are written only if they differ from the document's partner, whose address
    // is already in the file. With partner 8 in the head and items of 8, none and 9, only 9
    // reaches WriteAddressSection. A missing customer converts to 0 and is passed over.
    for (items.First(); !items.Eof(); items.Next()) {
        const qint64 customer = Field(items, "customer").toLongLong();
        if (customer != 0 && customer != partner)
            WriteAddressSection(m_writer, CurrentRowOf(items));
    }
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCashProjectsSql, {{QStringLiteral("pfej_id"), id}});
        WriteProjectSection(q);
    }
    // Only the booking codes and the currencies take both parameters; the projects above have
    // their own parameter name and no language.
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCashBookingCodesSql, byHead);
        // "P" marks the codes as those of a cash document, where the bank file passes "B".
        WriteBookingCodeSections(q, QStringLiteral("P"));
    }
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCashCurrenciesSql, byHead);
        WriteCurrencyRows(q);
    }
    // VOUCHERNUMBER is the shortened number that the head statement makes from the first five and
    // the last four characters: "PT001/24/0123" becomes "PT0010123". Two documents that differ
    // only in the middle part therefore share a voucher number, and ID is what tells them apart.
    m_writer.WriteSection(QStringLiteral("CASHIERHEADER"), kCashHeaderColumns,
                          {{Q2Trimmed(h("ptar_id")), Q2Trimmed(h("ptarfej_id")), Q2Trimmed(h("ptarfej_bizszama")),
                            Q2NumberText(hv("ptarfej_osszeg")), Q2Trimmed(h("ptarfej_megjegyzes")),
                            Q2DateText(hv("ptarfej_datum")), Q2Trimmed(h("customer")), Q2Trimmed(h("beki_tipus")),
                            Q2Trimmed(h("ugyi_id")), Q2NumberText(hv("ptarfej_osszeg_curr"))}});
    const QString home = QString::number(HomeCurrencyId());
    QList<QStringList> rows;
    // Second walk over the items, after the address pass. Amounts and the rate are taken as typed
    // values and formatted by Q2NumberText; the remaining columns are taken as text.
    for (items.First(); !items.Eof(); items.Next()) {
        const auto v = [&items](const char *column) { return Field(items, column); };
        const auto num = [&items](const char *column) {
            return Q2NumberText(items.FieldByName(QString::fromLatin1(column))->Value());
        };
        // The order is that of kCashItemColumns. The home currency stands beside SUM, and the
        // item's own currency follows CURR_VALUE, as in the bank file.
        rows.append({v("ptorzs_id"), v("ptorzs_megnevezes"), num("ptorzs_osszeg"), v("ptorzs_ugylet"), home,
                     v("ptarfej_id"), v("jogcim_id"), v("szlafej_id"), v("gk_alvazszam"), Q2Trimmed(v("customer")),
                     v("projectguid"), num("ptorzs_dev_osszeg"), v("devizanem_id"), num("rate"), v("foly_type")});
    }
    // Written also without items.
    m_writer.WriteSection(QStringLiteral("CASHIERITEMS"), kCashItemColumns, rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
