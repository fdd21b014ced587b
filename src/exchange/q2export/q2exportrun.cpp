/*
 * Runs an export of dealer data from the check of the request to the last file. Run first verifies
 * the organisation and the requested kinds, then selects the ids of all documents and announces
 * their total, and only then builds the files kind by kind and hands them to the callback. The
 * file routines share one writer, the dates and the ids of the running export, so they depend on
 * Run having set these. Documents are marked as sent after their file was handed over, which is
 * what keeps them out of the next selection.
 */
#include "exchange/q2export/q2exportrun.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "base/rpcmessage.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

// These names are the callback's first argument and tell the receiver which stage it is in:
// preparation once, then the total, then one call for each file built, then the end. The end is
// not reported when the run is stopped or leaves by an exception.
const QString kQ2PrepareSendData = QStringLiteral("PrepareSendData");
const QString kQ2StartSendData = QStringLiteral("StartSendData");
const QString kQ2DataHeader = QStringLiteral("Q2EXPORT_COMM_DATAHEADER");
const QString kQ2EndSendData = QStringLiteral("EndSendData");

namespace {

// One flag for the whole process, shared by all TQ2ExportRun objects, so a second object is
// refused as well while the first one runs.
bool g_running = false;

// Holds the running flag for the lifetime of a local variable, so that every way out of Run,
// exceptions included, clears it.
struct TRunningGuard
{
    TRunningGuard()
    {
        // Thrown before the flag is touched. As the destructor does not run for an object whose
        // constructor threw, a refused second run leaves the flag of the first one set.
        if (g_running)
            throw EQ2ExportError(GetLangText(9690001, QStringLiteral("Egy adatexport már fut, a következő csak "
                                                                     "utána indítható.")));
        g_running = true;
    }
    ~TRunningGuard() { g_running = false; }
};


// Takes only the current history row of a partner, and only while it has not been exported.
// ExportCustomers repeats this condition for the customer types, and Run counts with this text; a
// change here has to be made there too.
const QString kCustomersSql = QStringLiteral(
    "select c.cus_id customer, c.cus_guid, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_tel phone, c.cus_code, c.def_paytype_id, c.record_modify_date lastmod_date, "
    "c.record_modify_user_name cus_link_name from cus_history h, customer c "
    "where c.cus_id = h.cus_id and h.valid_to is null and h.exported is null order by c.cus_id");
// Contact persons get the column names used for partners (customer, cus_guid, cus_name and so on),
// so that their rows can be read through the same row type.
const QString kWorkersSql = QStringLiteral(
    "select l.cus_link_id customer, l.cus_link_guid cus_guid, l.cus_link_name cus_name, "
    "l.cus_link_postcode cus_postcode, l.cus_link_city city, l.cus_link_address cus_address, l.phone "
    "from cus_link l where l.cus_id = :pdolg and l.exported is null order by l.cus_link_id");

// Merged-away partners not yet in the register under the organisation's id of merges,
// whichever organisation they went to.
const QString kMergesSql = QStringLiteral(
    "select distinct o.regi_cus_id from cus_osszevez o where not exists (select 1 from items_sent s "
    "where s.table_id = :ptable and s.identifier = to_char(o.regi_cus_id)) order by o.regi_cus_id");
// Invoices not yet sent to the organisation, pro formas and opening invoices apart.
const QString kInvoicesSql = QStringLiteral(
    "select i.inv_id from invoice i where nvl(i.proforma, ' ') <> 'y' and i.inv_type_id not in (21, 22, 85, 86, 87) "
    "and not exists (select 1 from items_sent s where s.org_id = :porg and s.table_id = :ptable and s.identifier = "
    "to_char(i.inv_id))");
// The dated form just appends to the plain one, which works only while the plain text ends inside
// its where clause. SelectIds adds the sorting afterwards, so neither form may have an "order by".
// In a dated run an invoice without a perform date drops out, since a comparison with null is not
// true.
const QString kInvoicesDatedSql =
    kInvoicesSql + QStringLiteral(" and i.perform_date >= :pfrom and i.perform_date <= :pto");

// Bank statements not yet sent, by statement date.
const QString kBankStatementsSql = QStringLiteral(
    "select d.id from bank_document d where not exists (select 1 from items_sent s where s.org_id = :porg and "
    "s.table_id = :ptable and s.identifier = to_char(d.id))");
const QString kBankStatementsDatedSql =
    kBankStatementsSql + QStringLiteral(" and d.document_date >= :pfrom and d.document_date <= :pto");

// Cash documents not yet sent, receipts apart, by document date; those an invoice names
// as its receipt go with the invoice when receipts are booked on their own.
const QString kCashDocumentsSql = QStringLiteral(
    "select d.rowid from cash_doc_cache d where d.is_receipt_document is null and not exists (select 1 from "
    "items_sent s where s.org_id = :porg and s.table_id = :ptable and s.identifier = to_char(d.rowid))");
// Goes between the base statement and the date condition. Run appends it only when the
// receipt_not_to_account parameter is set.
const QString kCashDocumentsApartSql = QStringLiteral(
    " and not exists (select 1 from invoice v where v.cash_doc_guid = d.document_guid)");
const QString kCashDocumentsDatedSql = QStringLiteral(" and d.document_date >= :pfrom and d.document_date <= :pto");

// Opening invoices not yet sent, opening deposit invoices too under CZ and SK.
const QString kOpeningInvoicesSql = QStringLiteral(
    "select i.inv_id from invoice i where (i.inv_type_id in (21, 22) or (i.inv_type_id = 85 and :pczsk = 1)) and "
    "not exists (select 1 from items_sent s where s.org_id = :porg and s.table_id = :ptable and s.identifier = "
    "to_char(i.inv_id)) order by i.inv_id");

// Connections of account items not yet sent (keyed by their row number, the table being
// keyed by a guid); with receipts booked on their own only those that settle an invoice
// that names no cash document.
const QString kConnectionsSql = QStringLiteral(
    "select r.rowid from customer_account_relation r where not exists (select 1 from items_sent s where "
    "s.org_id = :porg and s.table_id = :ptable and s.identifier = to_char(r.rowid))");
// One side is enough: the connection is kept if either of its two account items belongs to an
// invoice without a cash document. A connection between two items that have no invoice is left
// out.
const QString kConnectionsOfInvoicesSql = QStringLiteral(
    " and exists (select 1 from customer_account a join invoice v on v.inv_id = a.inv_id where a.guid in "
    "(r.acc_guid_1, r.acc_guid_2) and v.cash_doc_guid is null)");
const QString kConnectionsDatedSql =
    QStringLiteral(" and r.relation_date >= :pfrom and r.relation_date <= :pto");
// Removed connections not yet in the register under the table id of removed ones.
const QString kRemovedConnectionsSql = QStringLiteral(
    "select distinct l.rel_id from customer_account_relation_log l where l.action = 'D' and l.rel_id is not "
    "null and not exists (select 1 from items_sent s where s.table_id = :ptable and s.identifier = "
    "to_char(l.rel_id))");

// Compensations not yet sent: those of an opening title are the opening miscellaneous
// items, the others the compensations.
const QString kCompensationsBaseSql = QStringLiteral(
    "select k.id from kompenzal k where not exists (select 1 from items_sent s where s.org_id = :porg and "
    "s.table_id = :ptable and s.identifier = to_char(k.id)) and ");
// Kept apart because it is used both plain and negated, which splits the compensations so that
// each one belongs to exactly one of the two kinds. A compensation without a title fails the
// "exists" and so counts as an ordinary one.
const QString kOpeningTitleSql = QStringLiteral(
    "exists (select 1 from inv_booking_codes b where b.book_id = k.jogcim_id and b.nyito is not null)");
const QString kCompensationsSql = kCompensationsBaseSql + QStringLiteral("not ") + kOpeningTitleSql;
const QString kOpeningMiscItemsSql = kCompensationsBaseSql + kOpeningTitleSql;
const QString kCompensationsDatedSql =
    QStringLiteral(" and k.document_date >= :pfrom and k.document_date <= :pto");

// Internal vouchers not yet sent, by voucher date: the vehicle kinds and the workshop
// kinds (work forms' vouchers and those between cost centres).
const QString kInternalVouchersSql = QStringLiteral(
    "select h.voucher_id from internal_voucher_head h where h.internal_voucher_type_id in (%1) and not exists "
    "(select 1 from items_sent s where s.org_id = :porg and s.table_id = :ptable and s.identifier = "
    "to_char(h.voucher_id))");
// Both lists of type ids fill the %1 of the same statement and must not overlap. Both kinds are
// recorded under one table id, so a shared type would be selected for both lists and sent twice in
// a run that asks for both. A type in neither list is not exported.
const QString kVehicleInternalVouchersSql = kInternalVouchersSql.arg(QStringLiteral("3, 4, 9, 10, 11, 12, 6, 7"));
const QString kWorkshopInternalVouchersSql = kInternalVouchersSql.arg(QStringLiteral("2, 5"));
const QString kInternalVouchersDatedSql =
    QStringLiteral(" and h.voucher_date >= :pfrom and h.voucher_date <= :pto");

// Store bookings not yet sent (no date filter).
const QString kStoreBookingsSql = QStringLiteral(
    "select h.booking_id from booking_head h where not exists (select 1 from items_sent s where s.org_id = :porg and "
    "s.table_id = :ptable and s.identifier = to_char(h.booking_id))");
// Store vouchers without invoice not yet sent, by voucher date: since 2004 those with
// moves of internal use, its taking back, the site transfers and the inventory
// surplus; for earlier periods those whose moves' type books no invoice and moves stock,
// sales, purchases and delivery-note receipts apart.
const QString kStoreVouchersSql = QStringLiteral(
    "select v.voucher_id from voucher v where exists (select 1 from storemove sm join movetypes m on m.movetype_id = "
    "sm.movetype_id where sm.voucher_id = v.voucher_id and %1) and not exists (select 1 from items_sent s where "
    "s.org_id = :porg and s.table_id = :ptable and s.identifier = to_char(v.voucher_id))");
// A voucher qualifies as soon as one of its moves meets the condition; its other moves may be of
// other types.
const QString kStoreVouchersSinceSql = kStoreVouchersSql.arg(QStringLiteral("sm.movetype_id in (7, 8, 17, 18, 21)"));
const QString kStoreVouchersBeforeSql = kStoreVouchersSql.arg(QStringLiteral(
    "m.inv_booking_code is null and nvl(m.movetype_flag, 0) <> 0 and sm.movetype_id not in (1, 2, 15)"));
const QString kStoreVouchersDatedSql = QStringLiteral(" and v.voucher_date >= :pfrom and v.voucher_date <= :pto");

// Vehicle cost-of-sales heads not yet sent (no date filter).
const QString kVehicleCosSql = QStringLiteral(
    "select h.head_id from gk_elabe_head h where not exists (select 1 from items_sent s where s.org_id = :porg and "
    "s.table_id = :ptable and s.identifier = to_char(h.head_id))");

// Keeps the order in which the deletions were recorded. The join with tables supplies the name
// that goes into the file, so a record whose table id is unknown there is neither counted nor
// reported.
const QString kDeletedSql = QStringLiteral(
    "select d.table_id, t.table_name, d.identifier from items_sent_del d, tables t "
    "where t.table_id = d.table_id and d.sent_date is null order by d.items_sent_del_id");

// The record kinds of the new-vehicle range file in their order: the code and a statement
// whose columns are the record's values. "null" columns are values the catalogue lacks.
const struct
{
    // Becomes the first value on every line of the record kind.
    const char *code;
    // The select list is the record's layout: each column becomes one value, in this order. That
    // is why unused places are selected as null instead of being left out, and why a value may be
    // selected twice under different names.
    const char *sql;
} kRangeRecords[] = {
    {"ZJ", "select paramsname('TAXCODE', :plang, t.tax_id) n1, t.tax_value, paramsname('TAXCODE', :plang, t.tax_id) n2, "
           "t.may_return, t.kulonbozet from taxcode t where (t.tax_id in (select sell_tax_id from ncar_basic_type) or "
           "t.tax_id in (select sell_tax_id from ncar_options_price2)) and paramsname('TAXCODE', :plang, t.tax_id) is "
           "not null"},
    {"J", "select paramsname('KSH_TYPE', :plang, k.ksh_type_id) n1, paramsname('KSH_TYPE', :plang, k.ksh_type_id) n2, "
          "k.deleted from ksh_type k where k.ksh_type_id in (select n.ksh_type_id from ksh_number n where n.ksh_id in "
          "(select ksh_id from ncar_basic_type)) and paramsname('KSH_TYPE', :plang, k.ksh_type_id) is not null"},
    {"L", "select paramsname('KSH_NUMBER', :plang, n.ksh_id) n1, paramsmemo('KSH_NUMBER', :plang, n.ksh_id) m1, "
          "paramsname('KSH_TYPE', :plang, n.ksh_type_id) n2, paramsmemo('KSH_TYPE', :plang, n.ksh_type_id) m2, "
          "n.ksh_number, null description, paramsname('TAXCODE', :plang, n.tax_id) n3, "
          "paramsmemo('TAXCODE', :plang, n.tax_id) m3, n.deleted from ksh_number n where n.ksh_id in "
          "(select ksh_id from ncar_basic_type) and paramsname('KSH_NUMBER', :plang, n.ksh_id) is not null"},
    {"0", "select b.brand, b.brand b2, b.default_type, b.def_neto, b.arrest_kezel from ncar_brand b"},
    {"2", "select b.brand, m.model, m.deleted, m.model m2 from ncar_model m left join ncar_brand b on b.brand_id = "
          "m.brand_id"},
    {"ZA", "select y.model_year_str ym, y.model_year_str y, null mounth, y.deleted, m.model from ncar_model_year y "
           "left join ncar_model m on m.model_id = y.model_id where nvl(y.deleted, ' ') <> 'N'"},
    {"ZK", "select b.brand, t.type, t.deleted, t.type t2, m.model from ncar_type t left join ncar_model m on "
           "m.model_id = t.model_id left join ncar_brand b on b.brand_id = t.brand_id"},
    {"4", "select d.design, d.design d2, d.deleted from ncar_design d"},
    {"1", "select b.brand, t.motortype, t.ccm, t.power_le, t.power_kw, t.motortype m2 from ncar_motortype t left join "
          "ncar_brand b on b.brand_id = t.brand_id"},
    {"ZC", "select o.options_name, o.options_name n2, o.options_code, o.options_type, null e1, null e2, null e3, "
           "b.brand, o.options_code2, null e4, null e5, (select x.options_name from ncar_options x where x.options_id "
           "= o.kotelezo_extra_id) extra from ncar_options o left join ncar_brand b on b.brand_id = o.brand_id"},
    {"ZF", "select bt.basic_type_id, b.brand, m.model, y.model_year_str, t.type, d.design, mt.motortype, "
           "bt.sell_price_br, (select k.ksh_number from ksh_number k where k.ksh_id = bt.ksh_id) ksh, bt.arres_lent, "
           "bt.arres_fent, tx.tax_value, bt.sell_price_ne, bt.purc_price_ne, bt.rendelheto, null e1, null e2, null e3, "
           "null e4, null e5, null e6, null version, bt.fajta from ncar_basic_type bt left join ncar_brand b on "
           "b.brand_id = bt.brand_id left join ncar_model m on m.model_id = bt.model_id left join ncar_model_year y on "
           "y.model_year_id = bt.model_year_id left join ncar_type t on t.car_type_id = bt.car_type_id left join "
           "ncar_design d on d.design_id = bt.design_id left join ncar_motortype mt on mt.ncar_motortype_id = "
           "bt.ncar_motortype_id left join taxcode tx on tx.tax_id = bt.sell_tax_id where bt.basic_type_id > 0"},
    {"ZD", "select p.options_price2_id, p.options_name, p.basic_type_id, null e1, p.sell_price_br, p.options_type, "
           "p.arres_lent, p.arres_fent, tx.tax_value, p.sell_price_ne, p.purc_price_ne, null version from "
           "ncar_options_price2 p join ncar_basic_type bt on bt.basic_type_id = p.basic_type_id left join taxcode tx "
           "on tx.tax_id = bt.sell_tax_id where p.basic_type_id > 0"},
};

// A value of the range file: the text as the data set gives it, numbers with ".", trimmed.
QString RangeValue(const QVariant &value)
{
    // Null becomes an empty text, so the value keeps its place between the tabs and the following
    // ones do not move.
    if (value.isNull())
        return QString();
    // Fifteen significant digits are enough for the stored number and hide the noise of binary
    // fractions: 0.1 + 0.2 comes out as "0.3" and 12.50 as "12.5". QString::number uses the point
    // whatever the system's locale is.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString().trimmed();
}

} // namespace

// The current row of a data set as the section writers read it.
TQ2Row TQ2ExportRun::CurrentRowOf(const TDataSet &ds)
{
    // The values are keyed by field name, so a statement that feeds a section writer has to use
    // the expected aliases and must not repeat one: the later column would replace the earlier
    // one.
    QVariantMap values;
    for (int i = 0; i < ds.FieldCount(); ++i)
        values.insert(ds.Fields(i)->FieldName(), ds.Fields(i)->Value());
    return Q2MapRow(values);
}

TQ2ExportRun::TQ2ExportRun(TZRpcClientDBSession *session)
    : m_session(session)
{
}

bool TQ2ExportRun::IsRunning()
{
    return g_running;
}

// Run refuses a request that contains a kind outside this mask. The order and shipping-note kinds
// are included so that a request with them is accepted, although Run has no routine for them and
// they add nothing to the total.
TQ2VoucherTypes TQ2ExportRun::BuiltKinds()
{
    // The order kinds have neither a selection nor a file.
    return Q2Bit(EQ2Kind::InvoiceVoucher) | Q2Bit(EQ2Kind::VehicleInternalVoucher) |
           Q2Bit(EQ2Kind::WorkshopInternalVoucher) | Q2Bit(EQ2Kind::StockChange) |
           Q2Bit(EQ2Kind::NonInvStoreMoves) | Q2Bit(EQ2Kind::BankVoucher) | Q2Bit(EQ2Kind::CashierVoucher) |
           Q2Bit(EQ2Kind::OpeningInvoices) | Q2Bit(EQ2Kind::VehicleCoS) | Q2Bit(EQ2Kind::Customers) |
           Q2Bit(EQ2Kind::Workers) | Q2Bit(EQ2Kind::PartnerMerging) | Q2Bit(EQ2Kind::NewVehicleRange) |
           Q2Bit(EQ2Kind::BM90Export) | Q2Bit(EQ2Kind::AccountConnections) |
           Q2Bit(EQ2Kind::OpeningFolyoszamla) | Q2Bit(EQ2Kind::AccountCompensations) |
           Q2Bit(EQ2Kind::OpeningMiscellanousItems) | Q2Bit(EQ2Kind::DeletedVouchers) |
           Q2Bit(EQ2Kind::SupplierOrderVoucher) | Q2Bit(EQ2Kind::IntraSiteOrderVoucher) |
           Q2Bit(EQ2Kind::IntraSiteShippingNoteVoucher);
}

// Wraps the statement as a subselect, so the count follows the very text that the export routine
// uses, with its sorting or "distinct" left in place. At most one parameter can be bound, and an
// empty name binds none.
int TQ2ExportRun::CountOf(const QString &sql, const QString &param, const QVariant &value)
{
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({QStringLiteral("select count(*) n from (") + sql + u')'});
    if (!param.isEmpty())
        BindQueryParam(q, param, value);
    q.Open();
    return q.FieldByName(QStringLiteral("n"))->AsInteger();
}

// Returns the ids of the documents that the register does not yet have for this organisation and
// table id. All of them are read before the first file is built, so marking documents later cannot
// disturb the selection.
QList<qint64> TQ2ExportRun::SelectIds(const QString &plainSql, const QString &datedSql, const QString &table)
{
    // Both dates are needed: with only one of them given, the plain statement is used and the
    // period is not narrowed at all.
    const bool dated = m_from.isValid() && m_to.isValid();
    QList<QPair<QString, QVariant>> params{{QStringLiteral("porg"), m_orgId}, {QStringLiteral("ptable"), table}};
    // The to-date up to its last moment but a fraction of a second.
    if (dated)
        params << qMakePair(QStringLiteral("pfrom"), QVariant(m_from.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))))
               << qMakePair(QStringLiteral("pto"), QVariant(m_to.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))));
    TZRpcClientDBQuery q;
    // Sorting by the first column sends the documents in the order of their ids. With 2024-03-01
    // and 2024-03-31 the bounds are the texts "2024-03-01 00:00:00" and "2024-03-31 23:59:59", so
    // documents of the last day are still included.
    OpenQuery(q, (dated ? datedSql : plainSql) + QStringLiteral(" order by 1"), params);
    QList<qint64> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids.append(q.Fields(0)->Value().toLongLong());
    return ids;
}

// Only the column is put in upper case, not the argument, so callers have to pass the name in
// capitals. An unknown table gives an empty text.
QString TQ2ExportRun::RegisterTableId(const QString &tableName)
{
    TZRpcClientDBQuery q;
    OpenQuery(q, QStringLiteral("select table_id from tables where upper(table_name) = :pname"),
              {{QStringLiteral("pname"), tableName}});
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// For statements without parameters; a database error goes on to the caller.
void TQ2ExportRun::Exec(const QString &sql)
{
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({sql});
    q.ExecSQL();
}

// For files that have no document to be named after: the export id is made from the server's time,
// or the local clock without a data module, and also serves as the identifying part of the name.
void TQ2ExportRun::StartFile(const QString &prefix)
{
    StartFile(prefix, Q2ExportId(Tdata_mod::Instance() ? Tdata_mod::Instance()->GetServerDateTime()
                                                       : QDateTime::currentDateTime()),
              std::nullopt);
}

// Prepares the shared writer for a new file. Site, export id and name are replaced first and the
// header is written last, so that it belongs to the new file and not to the previous one.
void TQ2ExportRun::StartFile(const QString &prefix, const QString &exportId, const std::optional<QString> &ident)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime now = dm ? dm->GetServerDateTime() : QDateTime::currentDateTime();
    m_writer.site = dm ? dm->OwnSiteData().code : QString();
    m_writer.exportId = exportId;
    // Only a missing identifier falls back to the export id; one that is present but empty stays
    // empty. The merge and deletion files use this: with nothing to report they pass an empty
    // identifier, and the "0" of their export id does not get into the name.
    m_writer.fileName = Q2FileBaseName(prefix, ident.value_or(exportId));
    m_writer.lastAddressCustomer = 0;
    m_writer.WriteHeader(now.date());
}

// Writes the address book and then the customer types with their links. Without unexported
// partners it returns with empty lines, which Run takes as the sign not to mark anything as
// exported.
void TQ2ExportRun::ExportCustomers(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({kCustomersSql});
    q.Open();
    if (q.IsEmpty())
        return;
    StartFile(QStringLiteral("CUS_"));
    QList<QStringList> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append(Q2AddressBookValues(CurrentRowOf(q)));
    m_writer.WriteSection(QStringLiteral("ADDRESS_BOOK"), kQ2AddressBookColumns, rows);

    // The types of the same customers: dealer types by their dealer flag.
    const QString unexported =
        QStringLiteral("select h.cus_id from cus_history h where h.valid_to is null and h.exported is null");
    TZRpcClientDBQuery types;
    types.SetSession(m_session);
    // A type may be linked to the partner itself or to one of its contact persons; nvl leads the
    // second case back to the partner. Types with the standard flag 'R' are known by their dealer
    // flag, the others by their own code.
    types.SetSql({QStringLiteral("select distinct case when t.standard_flag = 'R' then t.dealer_flag "
                                 "else to_char(t.custype_code) end code, t.description name, x.cus_id from "
                                 "(select k.custype_id, nvl(k.cus_id, (select l.cus_id from cus_link l "
                                 "where l.cus_link_id = k.cus_link_id)) cus_id from custype_link k "
                                 "where k.deleted is null) x, custype t where t.custype_id = x.custype_id "
                                 "and x.cus_id in (") +
                  unexported + QStringLiteral(") order by 1, 3")});
    types.Open();
    QList<QStringList> typeRows, links;
    QStringList seen;
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("code"))->AsString();
        // A standard type without a dealer flag has no code that the receiver could know, so
        // neither the type nor its links are written.
        if (code.isEmpty())
            continue;
        // Several types can share one dealer flag. If two types both have the flag F, CUSTOMERTYPE
        // gets a single F row with the name met first, while the links are still collected from
        // every row.
        if (!seen.contains(code)) {
            seen.append(code);
            typeRows.append({code, types.FieldByName(QStringLiteral("name"))->AsString()});
        }
        links.append({code, types.FieldByName(QStringLiteral("cus_id"))->AsString()});
    }
    if (!typeRows.isEmpty())
        m_writer.WriteSection(QStringLiteral("CUSTOMERTYPE"), {QStringLiteral("ID"), QStringLiteral("NAME")},
                              typeRows);
    if (!links.isEmpty())
        m_writer.WriteSection(QStringLiteral("CUSTYPE_LINK"), {QStringLiteral("ID"), QStringLiteral("ADDRESSID")},
                              links);
    // Marked before the file is handed over: a failed write does not send them again.
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Exports the contact persons of the own company, whose customer id Run has stored in m_dolgCus
// beforehand. With no unexported person the lines stay empty, and Run then leaves the flags alone.
void TQ2ExportRun::ExportWorkers(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({kWorkersSql});
    BindQueryParam(q, QStringLiteral("pdolg"), m_dolgCus);
    q.Open();
    if (q.IsEmpty())
        return;
    StartFile(QStringLiteral("WORKER_"));
    QList<QStringList> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append(Q2WorkerValues(CurrentRowOf(q)));
    m_writer.WriteSection(QStringLiteral("WORKERS"), kQ2WorkerColumns, rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Looks only at types linked directly to the partner and only at standard ones, unlike
// ExportCustomers, which also follows the contact persons. A dealer flag without a row in
// custype_dealer is kept, with an empty name. The writer is called even when the list is empty.
void TQ2ExportRun::WritePartnerTypes(qint64 customerId)
{
    TZRpcClientDBQuery q;
    OpenQuery(q,
              QStringLiteral("select distinct t.dealer_flag, paramsname('CUSTYPE_DEALER', :langid, "
                             "d.custytedealer_id) name from custype_link k join custype t on t.custype_id = "
                             "k.custype_id left join custype_dealer d on d.code = t.dealer_flag where k.cus_id = "
                             ":pcus and k.deleted is null and t.standard_flag = 'R' order by t.dealer_flag"),
              {{QStringLiteral("langid"), LanguageParam()}, {QStringLiteral("pcus"), customerId}});
    QList<TQ2CustomerType> types;
    for (q.First(); !q.Eof(); q.Next())
        types.append({Field(q, "dealer_flag"), Field(q, "name")});
    WriteCustomerTypeSections(m_writer, customerId, types);
}

// Writes all currencies of the system, where the bank and cash files pass their own narrower
// selection to WriteCurrencyRows.
void TQ2ExportRun::WriteRunCurrencies()
{
    TZRpcClientDBQuery q;
    OpenQuery(q,
              QStringLiteral("select currency_id, paramsname('CURRENCY', :langid, currency_id) name, "
                             "iso_code from currency order by currency_id"),
              {{QStringLiteral("langid"), LanguageParam()}});
    WriteCurrencyRows(q);
}

// Works on any data set with currency_id, name and iso_code, and writes one section call per row
// in the order of the query.
void TQ2ExportRun::WriteCurrencyRows(TDataSet &currencies)
{
    for (currencies.First(); !currencies.Eof(); currencies.Next())
        WriteCurrencySection(m_writer, currencies.FieldByName(QStringLiteral("currency_id"))->AsInteger(),
                             Q2Trimmed(Field(currencies, "name")), Field(currencies, "iso_code"));
}

// Has a side effect that its callers rely on: without a to-date it sets m_to to today. Run
// therefore calls it before it formats m_to for the same file. The text reads "<from>-tól <to>-ig
// " with a trailing space, or just "<to>-ig " when there is no from-date.
QString TQ2ExportRun::PeriodText()
{
    if (!m_to.isValid())
        m_to = ClockNow().date();
    return (m_from.isValid() ? Q2Date(m_from) + QStringLiteral("-tól ") : QString()) + Q2Date(m_to) +
           QStringLiteral("-ig ");
}

// Falls back to language 1 while the session has none, so that the name lookups in the statements
// still get a usable parameter.
QVariant TQ2ExportRun::LanguageParam()
{
    const QVariant lang = GetSessionLanguageId();
    return lang.isValid() ? lang : QVariant(qint64(1));
}

// Gives 0 without a data module, which the callers write into the file as it is.
qint64 TQ2ExportRun::HomeCurrencyId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

int TQ2ExportRun::HomeCurrencyDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 0;
}

// Turns the direction flag of a booking code into the letter of the file: 1 becomes "B", 2 becomes
// "K" and anything else a blank.
void TQ2ExportRun::WriteBookingCodeSections(TDataSet &codes, const QString &codeType, bool swapSupplierSides)
{
    for (codes.First(); !codes.Eof(); codes.Next()) {
        QString flag = Field(codes, "in_out_flag");
        // For a supplier's row ("S") the two sides change places: flag 1 turns into 2 and is
        // written as "K". The column vevo_szall is read only when swapping is asked for, so
        // statements without it, such as those of the bank and cash files, can use this method
        // too.
        if (swapSupplierSides && Field(codes, "vevo_szall") == QLatin1String("S"))
            flag = flag == QLatin1String("1")   ? QStringLiteral("2")
                   : flag == QLatin1String("2") ? QStringLiteral("1")
                                                : flag;
        WriteCodeSection(m_writer, Field(codes, "code"), codeType,
                         flag == QLatin1String("1")   ? QStringLiteral("B")
                         : flag == QLatin1String("2") ? QStringLiteral("K")
                                                      : QStringLiteral(" "),
                         Field(codes, "booking_code"), Field(codes, "k_jogc_id"), Field(codes, "name").trimmed());
    }
}

// Records one document for the organisation of the current run under the given table id. Both ids
// are passed as integers, so a text that is not a number would arrive as 0. Call it only once the
// file has been handed over.
void TQ2ExportRun::MarkItemSent(const QVariant &table, const QString &id)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(m_session);
    sp.SetStoredProcName(QStringLiteral("UPDATE_SENTITEMS"));
    sp.ParamByName(QStringLiteral("orgid")) = {QStringLiteral("orgid"), ftInteger, qiro::ParamType::Input, m_orgId};
    sp.ParamByName(QStringLiteral("ptable")) = {QStringLiteral("ptable"), ftInteger, qiro::ParamType::Input,
                                                table.toLongLong()};
    sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger, qiro::ParamType::Input, id.toLongLong()};
    sp.ExecProc();
}

// The figures are gathered by the stored procedure, which returns the id of the collected set; the
// two queries then read that set. CheckBm90 has to have passed before, because both dates are used
// here without being tested again.
void TQ2ExportRun::ExportBm90ServiceData(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime now = dm ? dm->GetServerDateTime() : QDateTime::currentDateTime();
    m_writer.site = dm ? dm->OwnSiteData().code : QString();
    m_writer.exportId = Q2Date(now.date());
    TZRpcClientDBStoredProc sp;
    sp.SetSession(m_session);
    sp.SetStoredProcName(QStringLiteral("PRE_BMI_DATA"));
    sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                               dm ? dm->OwnSiteId() : 0};
    // The period starts at midnight of the from-date and ends 0.9999 of a day into the to-date,
    // which is a little over eight seconds before midnight. A time in those last seconds lies
    // outside the period.
    sp.ParamByName(QStringLiteral("pfromdate")) = {QStringLiteral("pfromdate"), ftDateTime, qiro::ParamType::Input,
                                                   QDateTime(m_from, QTime(0, 0))};
    // The to-date's day up to its last moment but one.
    sp.ParamByName(QStringLiteral("ptodate")) = {QStringLiteral("ptodate"), ftDateTime, qiro::ParamType::Input,
                                                 QDateTime(m_to, QTime(0, 0)).addMSecs(qint64(0.9999 * 86400000))};
    sp.ParamByName(QStringLiteral("pbmi_id")) = {QStringLiteral("pbmi_id"), ftFloat, qiro::ParamType::Output, {}};
    sp.ExecProc();
    // The id comes back as a floating-point number and is rounded, not cut off, so that a value a
    // hair below the whole number still gives the right id. A null gives 0 and ends the routine
    // below.
    const qint64 id = qRound64(sp.ParamByName(QStringLiteral("pbmi_id")).value.toDouble());
    m_writer.fileName = QStringLiteral("BMI_DATA_") + QString::number(id);
    // Without statistics there is nothing to send: no file at all.
    if (id <= 0)
        return;
    m_writer.lastAddressCustomer = 0;
    m_writer.WriteHeader(now.date());
    TZRpcClientDBQuery heads;
    heads.SetSession(m_session);
    heads.SetSql({QStringLiteral("select bmi_id, fromdate, todate from bmi_head where bmi_id = :pid")});
    BindQueryParam(heads, QStringLiteral("pid"), id);
    heads.Open();
    // The head section is written line by line, with its title, column line and values, instead of
    // through WriteSection.
    for (heads.First(); !heads.Eof(); heads.Next()) {
        m_writer.WriteLine(QStringLiteral("[BMI_SERVICE_HEAD]"));
        m_writer.WriteLine(QStringLiteral("{ID\tDATE_FROM\tDATE_TO}"));
        m_writer.WriteLine(QStringList{heads.FieldByName(QStringLiteral("bmi_id"))->AsString(),
                                       Q2Date(heads.FieldByName(QStringLiteral("fromdate"))->AsDateTime().date()),
                                       Q2Date(heads.FieldByName(QStringLiteral("todate"))->AsDateTime().date())}
                               .join(u'\t'));
    }
    // Closes the head section by hand, and only if one was opened above.
    if (!heads.IsEmpty())
        m_writer.WriteLine(QStringLiteral("[END]"));
    TZRpcClientDBQuery items;
    items.SetSession(m_session);
    items.SetSql({QStringLiteral("select code, value1, value2, bmi_id from bmi_items where bmi_id = :pid")});
    BindQueryParam(items, QStringLiteral("pid"), id);
    items.Open();
    QList<QStringList> rows;
    for (items.First(); !items.Eof(); items.Next())
        rows.append({items.FieldByName(QStringLiteral("code"))->AsString(),
                     Q2ValueText(items.FieldByName(QStringLiteral("value1"))->Value()),
                     Q2ValueText(items.FieldByName(QStringLiteral("value2"))->Value()), Q2Date(m_to),
                     items.FieldByName(QStringLiteral("bmi_id"))->AsString()});
    // VALID in each row is the to-date of the request. Without items the section is left out, but
    // the file with its head is still delivered.
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("BMI_SERVICE"),
                              {QStringLiteral("CODE"), QStringLiteral("VALUE1"), QStringLiteral("VALUE2"),
                               QStringLiteral("VALID"), QStringLiteral("HEADID")},
                              rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Writes the whole catalogue each time, with no selection by date or by what was sent earlier. Its
// lines are plain records led by a code, not named sections like those of the other files.
void TQ2ExportRun::ExportNewVehicleRange(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    // No id of its own: the header keeps the id of the file before it in this run.
    Tdata_mod *dm = Tdata_mod::Instance();
    m_writer.site = dm ? dm->OwnSiteData().code : QString();
    // A fixed name, so the receiver gets the same file name with every run.
    m_writer.fileName = QStringLiteral("ugktip");
    m_writer.WriteHeader(dm ? dm->GetServerDateTime().date() : QDate::currentDate());
    m_writer.WriteLine(QStringLiteral("ZZ"));
    const QVariant language = GetSessionLanguageId();
    for (const auto &record : kRangeRecords) {
        TZRpcClientDBQuery q;
        q.SetSession(m_session);
        q.SetSql({QString::fromLatin1(record.sql)});
        // Only some statements name the language, so the parameter is bound only where the text
        // contains it. The brands ("0") and the models ("2"), for instance, are read without it.
        if (QString::fromLatin1(record.sql).contains(QStringLiteral(":plang")))
            BindQueryParam(q, QStringLiteral("plang"), language.isValid() ? language.toLongLong() : qint64(1));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // A line is the code followed by the columns, separated by tabs. A design "Base" that
            // is not deleted gives "4", "Base", "Base" and an empty last value.
            QStringList values{QString::fromLatin1(record.code)};
            for (int i = 0; i < q.FieldCount(); ++i)
                values.append(RangeValue(q.Fields(i)->Value()));
            m_writer.WriteLine(values.join(u'\t'));
        }
    }
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Reports which partner was merged into which, and leaves the reported old ids in m_mergedIds for
// Run, which marks them once the file has been handed over.
void TQ2ExportRun::ExportPartnerMerges(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    // The left joins keep a merge whose old or new partner no longer has a customer row; its guid
    // is then empty. Sorting by the old id and then by o.id puts the earliest recorded merge
    // first.
    q.SetSql({QStringLiteral("select o.regi_cus_id, o.uj_cus_id, r.cus_guid regi_guid, u.cus_guid uj_guid "
                             "from cus_osszevez o left join customer r on r.cus_id = o.regi_cus_id "
                             "left join customer u on u.cus_id = o.uj_cus_id where o.regi_cus_id in (") +
              kMergesSql + QStringLiteral(") order by o.regi_cus_id, o.id")});
    BindQueryParam(q, QStringLiteral("ptable"), m_cusTable);
    q.Open();
    QList<QStringList> rows;
    m_mergedIds.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString old = q.FieldByName(QStringLiteral("regi_cus_id"))->AsString();
        // The first merge of an old partner stands for all of its merges.
        if (m_mergedIds.contains(old))
            continue;
        // The same list serves the duplicate check above, the file name below and the marking in
        // Run. If partner 12 was merged into 40 and later into 55, it is entered once and reported
        // with 40.
        m_mergedIds.append(old);
        rows.append({old, q.FieldByName(QStringLiteral("uj_cus_id"))->AsString(),
                     q.FieldByName(QStringLiteral("regi_guid"))->AsString(),
                     q.FieldByName(QStringLiteral("uj_guid"))->AsString()});
    }
    // Written also when nothing is to be reported.
    StartFile(QStringLiteral("CUSO_"), QStringLiteral("0"), std::optional<QString>(m_mergedIds.value(0)));
    m_writer.WriteSection(QStringLiteral("CUSTOMERDELETE"),
                          {QStringLiteral("OLDCUS"), QStringLiteral("NEWCUS"), QStringLiteral("OLDCUSGUID"),
                           QStringLiteral("NEWCUSGUID")},
                          rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Lists the deletions that have no sent date yet, for whatever organisation runs the export. The
// rows are kept in m_deletedRows until Run calls MarkDeletedVouchersReported, so the two methods
// belong together.
void TQ2ExportRun::ExportDeletedVouchers(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({kDeletedSql});
    q.Open();
    // The file is named after the first deleted identifier, which can be read here because the
    // freshly opened query stands on its first row.
    StartFile(QStringLiteral("TOROLT_"), QStringLiteral("0"),
              std::optional<QString>(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("identifier"))->AsString()));
    QList<QStringList> rows;
    // Cleared first, so that nothing from an earlier call is marked as reported together with this
    // file.
    m_deletedRows.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString table = q.FieldByName(QStringLiteral("table_id"))->AsString();
        const QString identifier = q.FieldByName(QStringLiteral("identifier"))->AsString();
        rows.append(Q2DeletedVoucherValues(q.FieldByName(QStringLiteral("table_name"))->AsString(), identifier));
        m_deletedRows.append({table, identifier});
    }
    m_writer.WriteSection(QStringLiteral("VOUCHERDELETE"), {QStringLiteral("VOUCHERTYPE"), QStringLiteral("VOUCHERID")},
                          rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Marks exactly the records that the last file listed, taken from m_deletedRows and not from a new
// query, so a voucher deleted in the meantime stays for the next run.
void TQ2ExportRun::MarkDeletedVouchersReported()
{
    // Only once the file is in the receiver's folder: a file that could not be written leaves
    // its records to the next run.
    for (const auto &[table, identifier] : std::as_const(m_deletedRows)) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(m_session);
        sp.SetStoredProcName(QStringLiteral("UPDATE_SENTITEMS_DEL"));
        sp.ParamByName(QStringLiteral("porgid")) = {QStringLiteral("porgid"), ftInteger, qiro::ParamType::Input,
                                                    m_orgId};
        sp.ParamByName(QStringLiteral("ptable")) = {QStringLiteral("ptable"), ftInteger, qiro::ParamType::Input,
                                                    table.toLongLong()};
        // The identifier is passed as text here, in the form in which items_sent_del delivered it.
        sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftString, qiro::ParamType::Input, identifier};
        // The error is caught for each record, so one that cannot be marked does not keep the
        // others from being marked and does not end the run.
        try {
            sp.ExecProc();
        } catch (const EZClientDBError &e) {
            // The record is reported again by the next run.
            ExchangeMessage(GetLangText(1001098, QStringLiteral("Hiba a tárolásakor!")) + u' ' + e.Message());
        }
    }
    // The list is emptied even after failures, because the next run reads the open records from
    // the database again.
    m_deletedRows.clear();
}

// Refuses the service data before any document is selected, so a request that fails here has
// produced no file. Both dates are mandatory for this kind, whereas the other kinds can do without
// them.
void TQ2ExportRun::CheckBm90(const TQ2ExportRequest &request)
{
    if (!request.from.isValid() || !request.to.isValid())
        throw EQ2ExportError(QStringLiteral("A BM90 feladáshoz dátumhatárok kötelezőek !"));
    // The workshop workers of the own company (customer types coded 6 and 7).
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({QStringLiteral("select l.cus_link_name || ' ' || nvl(l.deleted, '') name, l.bertype, l.hourber, "
                             "l.teljber from cus_link l where l.cus_id = :pdolg and exists (select 1 from "
                             "custype_link k, custype t where k.cus_link_id = l.cus_link_id and t.custype_id = "
                             "k.custype_id and k.deleted is null and t.custype_code in (6, 7)) order by l.cus_link_id")});
    BindQueryParam(q, QStringLiteral("pdolg"), m_dolgCus);
    q.Open();
    QList<TQ2WorkerWage> workers;
    for (q.First(); !q.Eof(); q.Next())
        workers.append({q.FieldByName(QStringLiteral("name"))->AsString(),
                        q.FieldByName(QStringLiteral("bertype"))->Value(),
                        q.FieldByName(QStringLiteral("hourber"))->Value(),
                        q.FieldByName(QStringLiteral("teljber"))->Value()});
    // The rules for the wages are in Q2WorkerWageRefusal; an empty text means that the workers
    // pass, and any other text is shown to the user as the reason.
    const QString refusal = Q2WorkerWageRefusal(workers);
    if (!refusal.isEmpty())
        throw EQ2ExportError(refusal);
}

// Returns true only after the closing callback, and false when the stop flag ended the run early.
// Refused requests leave as EQ2ExportError. What was handed over and marked before a stop stays
// marked, so the next run goes on with the rest.
bool TQ2ExportRun::Run(const TQ2ExportRequest &request, const TQ2ExportCallback &callback, const bool &stop)
{
    if (stop)
        return false;
    // Must live until the method ends. Returning on stop above this line is fine, as the flag has
    // not been taken yet.
    TRunningGuard running;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_dolgCus = dm ? dm->DolgCus() : 0;
    // From here on the selection, marking and file routines read these members instead of the
    // request. The dates may be filled in later in the run, so they can differ from what the
    // request held.
    m_orgId = request.orgId;
    m_from = request.from;
    m_to = request.to;

    TZRpcClientDBQuery org;
    org.SetSession(m_session);
    org.SetSql({QStringLiteral("select * from organization where org_id = :porg order by org_name")});
    BindQueryParam(org, QStringLiteral("porg"), request.orgId);
    org.Open();
    if (org.IsEmpty())
        throw EQ2ExportError(Q2UnknownOrganizationText(request.orgId));
    // The organisation's "need" columns do two jobs: a filled column says that the kind is wanted,
    // and its content is the table id under which the sent items are recorded.
    m_cusTable = org.FieldByName(QStringLiteral("need_cus"))->AsString();
    const bool notInvStoreMoves = dm && dm->GetSysParamFlag(QStringLiteral("not_inv_storemoves"));
    const TQ2VoucherTypes allowed = Q2OrganizationKinds(
        [&org](const QString &column) {
            // A column that the table does not have counts like an empty one, so the kind
            // depending on it is not offered.
            TField *f = org.FindField(column);
            return f && !f->AsString().isEmpty();
        },
        notInvStoreMoves);
    const QString refusal = Q2KindRefusalText(request.kinds, allowed);
    if (!refusal.isEmpty())
        throw EQ2ExportError(refusal);
    if (stop)
        return false;
    callback(kQ2PrepareSendData, QString(), QString());
    if (stop)
        return false;

    if (Q2Has(request.kinds, EQ2Kind::BM90Export))
        CheckBm90(request);
    // What remains are the requested kinds that this program cannot build: with 1011 requested and
    // 0011 built, 1000 is left. The names are then listed in a fixed order, and the whole request
    // is refused even if its other kinds could be exported.
    const TQ2VoucherTypes missing = request.kinds & ~BuiltKinds();
    if (missing != 0) {
        QString names;
        for (const EQ2Kind kind : Q2KindRefusalOrder())
            if (Q2Has(missing, kind))
                names += Q2KindMemberName(kind) + QStringLiteral("\r\n");
        throw EQ2ExportError(GetLangText(9690002, QStringLiteral("Ezek a fajták ebben a változatban nem "
                                                                 "exportálhatók:")) +
                             QStringLiteral("\r\n") + names);
    }

    // Collects the number of steps announced to the receiver. All selections are done before the
    // first file, so the total is known when sending starts.
    int total = 0;
    // Both kinds of internal vouchers are recorded under the organisation's id of them
    // (the register's id of the table when the organisation takes only the workshop's).
    QString internalTable = org.FieldByName(QStringLiteral("nedd_internal_voucher"))->AsString();
    if (internalTable.isEmpty())
        internalTable = RegisterTableId(QStringLiteral("INTERNAL_VOUCHER_HEAD"));
    // The lists stay empty for kinds that were not requested. They are declared at this level
    // because the table of document routines further down refers to them.
    QList<qint64> vehicleVouchers, workshopVouchers;
    const QString invoiceTable = org.FieldByName(QStringLiteral("need_invoice"))->AsString();
    QList<qint64> invoices;
    if (Q2Has(request.kinds, EQ2Kind::InvoiceVoucher))
        total += (invoices = SelectIds(kInvoicesSql, kInvoicesDatedSql, invoiceTable)).size();
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::VehicleInternalVoucher))
        total += (vehicleVouchers = SelectIds(kVehicleInternalVouchersSql,
                                              kVehicleInternalVouchersSql + kInternalVouchersDatedSql, internalTable))
                     .size();
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::WorkshopInternalVoucher))
        total += (workshopVouchers = SelectIds(kWorkshopInternalVouchersSql,
                                               kWorkshopInternalVouchersSql + kInternalVouchersDatedSql, internalTable))
                     .size();
    if (stop)
        return false;
    const QString bankTable = org.FieldByName(QStringLiteral("need_bank"))->AsString();
    QList<qint64> statements;
    if (Q2Has(request.kinds, EQ2Kind::BankVoucher))
        total += (statements = SelectIds(kBankStatementsSql, kBankStatementsDatedSql, bankTable)).size();
    if (stop)
        return false;
    // Has its own query instead of SelectIds: it needs the additional country parameter, and the
    // dates of the request do not narrow it.
    QList<qint64> openingInvoices;
    if (Q2Has(request.kinds, EQ2Kind::OpeningInvoices)) {
        const QString locality = dm ? dm->LocalityVersion() : QString();
        TZRpcClientDBQuery q;
        OpenQuery(q, kOpeningInvoicesSql,
                  {{QStringLiteral("porg"), m_orgId},
                   {QStringLiteral("ptable"), invoiceTable},
                   {QStringLiteral("pczsk"), qint64(locality == QLatin1String("CZ") || locality == QLatin1String("SK"))}});
        for (q.First(); !q.Eof(); q.Next())
            openingInvoices.append(q.Fields(0)->Value().toLongLong());
        total += openingInvoices.size();
    }
    if (stop)
        return false;
    const QString stockTable = org.FieldByName(QStringLiteral("need_stock_change"))->AsString();
    QList<qint64> bookings, storeVouchers;
    // The same statement is passed as plain and as dated form, so a period in the request does not
    // leave out older bookings.
    if (Q2Has(request.kinds, EQ2Kind::StockChange))
        total += (bookings = SelectIds(kStoreBookingsSql, kStoreBookingsSql, stockTable)).size();
    if (stop)
        return false;
    // Recorded under the register's id of store vouchers; an empty from-date keeps the
    // rule of the earlier periods.
    const QString voucherTable = RegisterTableId(QStringLiteral("VOUCHER"));
    if (Q2Has(request.kinds, EQ2Kind::NonInvStoreMoves)) {
        // The year of the from-date alone decides: 2003-12-31 takes the earlier rule and
        // 2004-01-01 the later one, whatever the to-date is.
        const QString &sql = m_from.isValid() && m_from.year() > 2003 ? kStoreVouchersSinceSql : kStoreVouchersBeforeSql;
        total += (storeVouchers = SelectIds(sql, sql + kStoreVouchersDatedSql, voucherTable)).size();
    }
    if (stop)
        return false;
    // Cost-of-sales heads count with their rows; selected and recorded under the
    // organisation's own table id of them.
    const QString cosTable = org.FieldByName(QStringLiteral("need_gkelabe"))->AsString();
    QList<qint64> cosHeads;
    if (Q2Has(request.kinds, EQ2Kind::VehicleCoS)) {
        // Two heads with three and four rows add 2 + 7 = 9 to the total, although only two files
        // are written.
        cosHeads = SelectIds(kVehicleCosSql, kVehicleCosSql, cosTable);
        total += cosHeads.size();
        for (const qint64 head : std::as_const(cosHeads))
            total += CountOf(QStringLiteral("select torzs_id from gk_elabe_torzs where head_id = :phead"),
                             QStringLiteral("phead"), head);
    }
    if (stop)
        return false;
    // Selected and recorded under the organisation's own table id of cash documents.
    const QString cashTable = org.FieldByName(QStringLiteral("need_penztar"))->AsString();
    QList<qint64> cashDocuments;
    if (Q2Has(request.kinds, EQ2Kind::CashierVoucher)) {
        // The parts have to be joined in this order, base, optional exclusion, dates, as each of
        // the later ones begins with "and" and continues the where clause of the first.
        const QString cash =
            kCashDocumentsSql + (dm && dm->GetSysParamFlag(QStringLiteral("receipt_not_to_account")) ? kCashDocumentsApartSql
                                                                                                  : QString());
        total += (cashDocuments = SelectIds(cash, cash + kCashDocumentsDatedSql, cashTable)).size();
    }
    if (stop)
        return false;
    const QString connectionTable = org.FieldByName(QStringLiteral("need_kapcsolo"))->AsString();
    const QString removedConnectionTable =
        org.FieldByName(QStringLiteral("need_kapcsolo_torolt"))->AsString();
    QList<qint64> connections;
    if (Q2Has(request.kinds, EQ2Kind::AccountConnections)) {
        const QString sql =
            kConnectionsSql + (dm && dm->GetSysParamFlag(QStringLiteral("receipt_not_to_account"))
                                   ? kConnectionsOfInvoicesSql
                                   : QString());
        total += (connections = SelectIds(sql, sql + kConnectionsDatedSql, connectionTable)).size();
    }
    const QString compensationTable = org.FieldByName(QStringLiteral("need_kompenzal"))->AsString();
    QList<qint64> compensations, openingMiscItems;
    // Both compensation kinds use the same table id. They can share it because their statements
    // never select the same row.
    if (Q2Has(request.kinds, EQ2Kind::AccountCompensations))
        total += (compensations = SelectIds(kCompensationsSql, kCompensationsSql + kCompensationsDatedSql,
                                            compensationTable))
                     .size();
    if (Q2Has(request.kinds, EQ2Kind::OpeningMiscellanousItems))
        total += (openingMiscItems = SelectIds(
                      kOpeningMiscItemsSql, kOpeningMiscItemsSql + kCompensationsDatedSql, compensationTable))
                     .size();
    if (stop)
        return false;
    // The open items of the from-date (today's without one); the register plays no part.
    if (Q2Has(request.kinds, EQ2Kind::OpeningFolyoszamla)) {
        // The from-date stays set for the rest of the run. The selections above have already been
        // made without it, so they remain undated, but period texts built later will show it.
        if (!m_from.isValid())
            m_from = ClockNow().date();
        total += CountOf(kQ2OpeningAccountItemsSql, QStringLiteral("pdate"),
                         m_from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    }
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::PartnerMerging))
        total += CountOf(kMergesSql, QStringLiteral("ptable"), m_cusTable);
    if (stop)
        return false;
    // The added 1 stands beside the number of records, so with no deletions the kind still adds
    // one step. Customers and workers are counted in the same way: 25 partners add 26.
    if (Q2Has(request.kinds, EQ2Kind::DeletedVouchers))
        total += CountOf(kDeletedSql) + 1;
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::Customers))
        total += CountOf(kCustomersSql) + 1;
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::Workers))
        total += CountOf(kWorkersSql, QStringLiteral("pdolg"), m_dolgCus) + 1;
    // The total is sent as text with a line break, for example "126\r\n". From this call on files
    // can arrive.
    callback(kQ2StartSendData, QString::number(total) + QStringLiteral("\r\n"), QString());

    using TRoutine = void (TQ2ExportRun::*)(QStringList &, QString &, const bool &);
    // Kinds that produce a single file for everything they have. The order of the entries does not
    // matter, as the sending order below decides when each one is used.
    const QList<QPair<EQ2Kind, TRoutine>> groups{{EQ2Kind::BM90Export, &TQ2ExportRun::ExportBm90ServiceData},
                                                 {EQ2Kind::NewVehicleRange, &TQ2ExportRun::ExportNewVehicleRange},
                                                 {EQ2Kind::PartnerMerging, &TQ2ExportRun::ExportPartnerMerges},
                                                 {EQ2Kind::DeletedVouchers, &TQ2ExportRun::ExportDeletedVouchers},
                                                 {EQ2Kind::Customers, &TQ2ExportRun::ExportCustomers},
                                                 {EQ2Kind::Workers, &TQ2ExportRun::ExportWorkers}};
    // Each pass handles one kind and goes through all the branches below; those of other kinds do
    // nothing. A kind absent from Q2KindSendingOrder would therefore be counted but not sent.
    for (const EQ2Kind kind : Q2KindSendingOrder()) {
        if (stop)
            return false;
        // The kinds of one file per document: each document is recorded right after its
        // file was handed over.
        using TDocumentRoutine = void (TQ2ExportRun::*)(qint64, QStringList &, QString &, const bool &);
        // Ids and table ids are held by reference to the variables filled above, so the table must
        // not outlive this method. A new kind with one file per document needs an entry here and a
        // selection before the total is announced.
        const struct
        {
            EQ2Kind kind;
            TDocumentRoutine routine;
            const QList<qint64> &ids;
            const QString &table;
        } documents[] = {{EQ2Kind::InvoiceVoucher, &TQ2ExportRun::ExportInvoice, invoices, invoiceTable},
                         {EQ2Kind::VehicleInternalVoucher, &TQ2ExportRun::ExportInternalVoucher, vehicleVouchers,
                          internalTable},
                         {EQ2Kind::WorkshopInternalVoucher, &TQ2ExportRun::ExportInternalVoucher, workshopVouchers,
                          internalTable},
                         {EQ2Kind::StockChange, &TQ2ExportRun::ExportStoreBooking, bookings, stockTable},
                         {EQ2Kind::NonInvStoreMoves, &TQ2ExportRun::ExportStoreVoucher, storeVouchers, voucherTable},
                         {EQ2Kind::BankVoucher, &TQ2ExportRun::ExportBankStatement, statements, bankTable},
                         {EQ2Kind::CashierVoucher, &TQ2ExportRun::ExportCashDocument, cashDocuments, cashTable},
                         {EQ2Kind::VehicleCoS, &TQ2ExportRun::ExportVehicleVoucher, cosHeads, cosTable}};
        // All opening invoices go into one file and are then marked one by one under the table id
        // of ordinary invoices. The two selections take different invoice types, so neither hides
        // documents of the other.
        if (kind == EQ2Kind::OpeningInvoices && Q2Has(request.kinds, kind) && !openingInvoices.isEmpty()) {
            const QString period = PeriodText();
            QStringList lines;
            QString name;
            ExportOpeningInvoices(openingInvoices, period, Q2Date(m_to), lines, name, stop);
            callback(kQ2DataHeader, Q2FileText(lines), name);
            for (const qint64 id : std::as_const(openingInvoices))
                MarkItemSent(invoiceTable, QString::number(id));
        }
        if (kind == EQ2Kind::AccountConnections && Q2Has(request.kinds, kind) && !connections.isEmpty()) {
            QStringList lines;
            QString name;
            ExportAccountConnections(connections, removedConnectionTable, lines, name, stop);
            // A stop during the building ends the run before the handover: nothing has been
            // marked, and the next run selects the same connections again.
            if (stop)
                return false;
            callback(kQ2DataHeader, Q2FileText(lines), name);
            for (const qint64 id : std::as_const(connections))
                MarkItemSent(connectionTable, QString::number(id));
            TZRpcClientDBQuery removed;
            OpenQuery(removed, kRemovedConnectionsSql, {{QStringLiteral("ptable"), removedConnectionTable}});
            // The ids are read completely before the first one is marked, because marking changes
            // the register that this query looks at.
            QStringList removedIds;
            for (removed.First(); !removed.Eof(); removed.Next())
                removedIds.append(removed.Fields(0)->AsString());
            for (const QString &id : std::as_const(removedIds))
                MarkItemSent(removedConnectionTable, id);
        }
        if (kind == EQ2Kind::OpeningFolyoszamla && Q2Has(request.kinds, kind)) {
            const QString period = PeriodText();
            QStringList lines;
            QString name;
            ExportOpeningAccountItems(period, Q2Date(m_to), lines, name, stop);
            // The items are not entered in the register: under the invoices' table id
            // they would hide invoices of the same ids from the invoice selection.
            if (!lines.isEmpty())
                callback(kQ2DataHeader, Q2FileText(lines), name);
        }
        // One file per group of compensations; the group number goes on to the next.
        for (const auto &[groupKind, ids] :
             {std::pair<EQ2Kind, const QList<qint64> &>{EQ2Kind::AccountCompensations, compensations},
              {EQ2Kind::OpeningMiscellanousItems, openingMiscItems}}) {
            // The selected ids count here, not only the requested kind: without documents no group
            // number is drawn and no file is written.
            if (groupKind != kind || !Q2Has(request.kinds, kind) || ids.isEmpty())
                continue;
            TZRpcClientDBQuery q;
            OpenQuery(q, QStringLiteral("select nvl(max(fej_id), 0) + 1 n from kompenzal"), {});
            // The next free group number: 42 if the highest so far is 41, and 1 if no compensation
            // has a group yet. The number is taken only when the update below stores it, so when
            // both kinds have documents the second one finds 42 in use and gets 43.
            const qint64 group = q.FieldByName(QStringLiteral("n"))->Value().toLongLong();
            // An open from-date becomes today before the period text is made, so the text of this
            // file names both ends.
            if (!m_from.isValid())
                m_from = ClockNow().date();
            const QString period = PeriodText();
            QStringList lines;
            QString name;
            ExportCompensations(ids, group, compensationTable, period, Q2Date(m_to), lines, name, stop);
            callback(kQ2DataHeader, Q2FileText(lines), name);
            for (const qint64 id : ids) {
                MarkItemSent(compensationTable, QString::number(id));
                TZRpcClientDBQuery mark;
                mark.SetSession(m_session);
                // Stores the group on every compensation of the file, after the file was handed
                // over.
                mark.SetSql({QStringLiteral("update kompenzal set fej_id = :pfej where id = :pid")});
                BindQueryParam(mark, QStringLiteral("pfej"), group);
                BindQueryParam(mark, QStringLiteral("pid"), id);
                mark.ExecSQL();
            }
        }
        for (const auto &d : documents) {
            if (d.kind != kind || !Q2Has(request.kinds, kind))
                continue;
            for (const qint64 id : d.ids) {
                // Asked before each document, so a stop falls between two files: the finished ones
                // are recorded and the remaining ones are left for the next run.
                if (stop)
                    return false;
                // Fresh for every document, so that no line or name of the previous file can be
                // carried over.
                QStringList lines;
                QString name;
                (this->*d.routine)(id, lines, name, stop);
                // An exception from the callback leaves the loop before the document is marked, so
                // it will be selected again.
                callback(kQ2DataHeader, Q2FileText(lines), name);
                MarkItemSent(d.table, QString::number(id));
            }
        }
        for (const auto &[groupKind, routine] : groups) {
            if (groupKind != kind || !Q2Has(request.kinds, kind))
                continue;
            QStringList lines;
            QString name;
            (this->*routine)(lines, name, stop);
            // Called even when the routine had nothing to write, as with service data without
            // statistics or with no new partners. The receiver then gets an empty name and has to
            // cope with that.
            callback(kQ2DataHeader, Q2FileText(lines), name);
            // The ids come from the list that ExportPartnerMerges has just filled, so only merges
            // contained in this file are marked.
            if (kind == EQ2Kind::PartnerMerging)
                for (const QString &old : std::as_const(m_mergedIds))
                    MarkItemSent(m_cusTable, old);
            if (kind == EQ2Kind::DeletedVouchers)
                MarkDeletedVouchersReported();
            // Partners and workers count as exported once their file is in the folder.
            if (kind == EQ2Kind::Customers && !lines.isEmpty())
                Exec(QStringLiteral("update cus_history set exported = 'y' where exported is null"));
            // Every contact person counts as exported, of whatever customer.
            if (kind == EQ2Kind::Workers && !lines.isEmpty())
                Exec(QStringLiteral("update cus_link set exported = '*' where exported is null"));
        }
    }
    if (stop)
        return false;
    // Reached only when all kinds have been worked through, so the receiver can take this call as
    // the sign that the delivery is complete.
    callback(kQ2EndSendData, QString(), QString());
    return true;
}

} // namespace qiro::exchange
