// The bank statement file of the dealer-data export: the account, the user, the booking
// codes, cost centres, partners, projects and currencies of the items, the statement's
// head and its items.

#include "exchange/q2export/q2exportrun.h"

#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"

namespace qiro::exchange {

namespace {

// The left joins keep the statement's row even where its bank account or its user has no row of
// its own; a missing translation falls back to the bank's own name. The scalar subselect for
// currency_id relies on iso_code being unique in the currency table, since a second match would
// make the whole statement fail.
const QString kBankHeadSql = QStringLiteral(
    "select d.id bankfej_id, d.bank_account_id bank_id, b.bank_teljes_szam bankfej_bszamlaszam, "
    "d.document_number bankfej_bizszama, d.opening_balance_amount bankfej_nyitoegyenleg, "
    "d.debit_amount_total bankfej_terheles, d.credit_amount_total bankfej_jovairas, d.document_date bankfej_datum, "
    "d.record_create_user_id ugyi_id, b.bank_teljes_szam, nvl(paramsname('BANK_ROGZ', :langid, b.bank_id), b.name) "
    "nev, l.cus_link_name username, d.opening_balance_amount_curr bankfej_nyitoegyenleg_curr, "
    "d.debit_amount_total_curr bankfej_terheles_curr, d.credit_amount_total_curr bankfej_jovairas_curr, "
    "(select y.currency_id from currency y where y.iso_code = d.currency_iso_code) currency_id "
    "from bank_document d left join bank_rogz b on b.bank_id = d.bank_account_id left join cus_link l on "
    "l.usr_id = d.record_create_user_id where d.id = :pbankid");

// The partner's address columns travel with every item, so that the same data set feeds both the
// address sections and BANKITEMS. An in_out other than 1, null included, becomes 'K'. The join
// takes the open history row (valid_to is null), so a partner must have just one of those or its
// items would come out twice.
const QString kBankItemsSql = QStringLiteral(
    "select i.id btorzs_id, i.memo btorzs_megnevezes, i.item_amount btorzs_osszeg, i.item_amount_curr "
    "btorzs_dev_osszeg, i.bank_document_id bankfej_id, i.jogcim_id, i.devizanem_id, i.customer_id knyvcim_id, "
    "i.customer_id customer, i.costcover_id ktg_id, case when i.in_out = 1 then 'B' else 'K' end beki_tipus, "
    "null gk_alvazszam, i.inv_id szlafej_id, replace(replace(i.projectguid, '{', ''), '}', '') projectguid, i.rate, "
    "get_kiegy_folystype(i.id, 'B') foly_type, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_guid, c.cus_tel phone from bank_document_item i left join customer c on "
    "c.cus_id = i.customer_id left join cus_history h on h.cus_id = i.customer_id and h.valid_to is null "
    "where i.bank_document_id = :headid order by i.item_no, i.id");

const QString kBankBookingCodesSql = QStringLiteral(
    "select distinct b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, "
    "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from inv_booking_codes b where b.book_id in "
    "(select jogcim_id from bank_document_item where bank_document_id = :headid) order by b.book_id");
const QString kBankCostCoversSql = QStringLiteral(
    "select distinct to_char(c.costcover_id) scostcover_id, c.costcover_code, paramsname('COSTCOVER', :langid, "
    "c.costcover_id) costcover_name from costcover c where c.costcover_id in (select costcover_id from "
    "bank_document_item where bank_document_id = :headid) order by c.costcover_id");
// The items hold the project guid with braces and projects without them, so "{AB-1}" has to become
// "AB-1" before it can match. The items statement strips them in the same way, which keeps
// PROJECT_GUID of an item equal to the ID of its project section.
const QString kBankProjectsSql = QStringLiteral(
    "select distinct p.proj_id projectguid, p.proj_name from projects p where p.proj_id in (select "
    "replace(replace(projectguid, '{', ''), '}', '') from bank_document_item where bank_document_id = :pfej_id) "
    "order by p.proj_id");
// The items' currencies and the home currency, when an item has a currency at all.
const QString kBankCurrenciesSql = QStringLiteral(
    "select y.currency_id, paramsname('CURRENCY', :langid, y.currency_id) name, y.iso_code from currency y "
    "where exists (select 1 from bank_document_item i where i.bank_document_id = :headid and i.devizanem_id is not "
    "null) and (y.currency_id in (select devizanem_id from bank_document_item where bank_document_id = :headid) or "
    "y.currency_id = def_currency()) order by y.currency_id");

// Names and values are matched by position only: the row built in ExportBankStatement has to
// follow this order. DEVIZATYPE takes the home currency and DEVIZATYPE_1 the statement's own.
const QStringList kBankHeaderColumns{
    QStringLiteral("ID"),          QStringLiteral("BANKINVOICENUMBER"), QStringLiteral("VOUCHERNUMBER"),
    QStringLiteral("OPENBALANCE"), QStringLiteral("EXPENSES"),          QStringLiteral("INCOMES"),
    QStringLiteral("DATE"),        QStringLiteral("USERID"),            QStringLiteral("OPENBALANCE_DEV"),
    QStringLiteral("EXPENSES_DEV"), QStringLiteral("INCOMES_DEV"),      QStringLiteral("DEVIZATYPE"),
    QStringLiteral("DEVIZATYPE_1")};

// COSTCENTERCODE is filled with the cost centre's id, the value in the ID column of the COSTCENTER
// section, not with its CODE. A column added here needs its value at the same place in the item
// rows.
const QStringList kBankItemColumns{
    QStringLiteral("ID"),           QStringLiteral("DESCRIPTION"), QStringLiteral("SUM"),
    QStringLiteral("HEADERID"),     QStringLiteral("CODEID"),      QStringLiteral("DEVIZATYPEID"),
    QStringLiteral("ADDRESSID"),    QStringLiteral("EQUALIZATIONINVOICE"), QStringLiteral("INOUTCODE"),
    QStringLiteral("VIN"),          QStringLiteral("PROJECT_GUID"), QStringLiteral("COSTCENTERCODE"),
    QStringLiteral("CURR_VALUE"),   QStringLiteral("DEVIZATYPE_1"), QStringLiteral("RATE"),
    QStringLiteral("SVTK")};

} // namespace

// Builds the file of one statement: the sections that the items refer to come first, then the
// head, then the items. The stop flag is looked at only on entry, where a set flag leaves the
// lines and the name untouched; Run asks again before the next statement.
void TQ2ExportRun::ExportBankStatement(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    const QVariant langId = LanguageParam();
    TZRpcClientDBQuery head;
    OpenQuery(head, kBankHeadSql, {{QStringLiteral("langid"), langId}, {QStringLiteral("pbankid"), id}});
    const auto h = [&head](const char *column) { return Field(head, column); };
    // Gives the typed value, which the number and date formatters need, where h gives text. A
    // column that the result lacks yields an invalid QVariant instead of an error.
    const auto hv = [&head](const char *column) {
        TField *f = head.FindField(QString::fromLatin1(column));
        return f ? f->Value() : QVariant();
    };
    // Has to come before the first section, because it resets the address memory and writes the
    // file's header. Statement 512 gets "512" as export id, and its file name is built from "B_"
    // and the id read back from the database.
    StartFile(QStringLiteral("B_"), QString::number(id), std::optional<QString>(Q2Trimmed(h("bankfej_id"))));

    WriteBankPlaceSection(m_writer, h("bank_id").toLongLong(), h("bank_teljes_szam"), h("nev"));
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h("ugyi_id").toLongLong(), h("username"));
    // Shared by the statements that have both :langid and :headid: booking codes, cost centres and
    // currencies. The items take no language and the projects call their parameter pfej_id, so
    // those two get lists of their own.
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kBankBookingCodesSql, byHead);
        WriteBookingCodeSections(q, QStringLiteral("B"));
    }
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kBankCostCoversSql, byHead);
        WriteCostCentreSection(q);
    }
    // Stays open to the end, as it is walked twice: once for the partners' addresses and once for
    // the BANKITEMS rows. Each walk therefore starts with First().
    TZRpcClientDBQuery items;
    OpenQuery(items, kBankItemsSql, {{QStringLiteral("headid"), id}});
    // A partner's address once per run of its items.
    m_writer.lastAddressCustomer = 0;
    for (items.First(); !items.Eof(); items.Next())
        WriteAddressSection(m_writer, CurrentRowOf(items));
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kBankProjectsSql, {{QStringLiteral("pfej_id"), id}});
        WriteProjectSection(q);
    }
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kBankCurrenciesSql, byHead);
        WriteCurrencyRows(q);
    }
    // Reads "0" when there is no data module to ask. The head and every item carry this same value
    // beside their own currency.
    const QString home = QString::number(HomeCurrencyId());
    m_writer.WriteSection(QStringLiteral("BANKHEADER"), kBankHeaderColumns,
                          {{Q2Trimmed(h("bankfej_id")), Q2Trimmed(h("bankfej_bszamlaszam")),
                            Q2Trimmed(h("bankfej_bizszama")), Q2NumberText(hv("bankfej_nyitoegyenleg")),
                            Q2NumberText(hv("bankfej_terheles")), Q2NumberText(hv("bankfej_jovairas")),
                            Q2DateText(hv("bankfej_datum")), Q2Trimmed(h("ugyi_id")),
                            Q2NumberText(hv("bankfej_nyitoegyenleg_curr")), Q2NumberText(hv("bankfej_terheles_curr")),
                            Q2NumberText(hv("bankfej_jovairas_curr")), home, h("currency_id")}});
    QList<QStringList> rows;
    for (items.First(); !items.Eof(); items.Next()) {
        const auto v = [&items](const char *column) { return Field(items, column); };
        const auto num = [&items](const char *column) {
            return Q2NumberText(items.FieldByName(QString::fromLatin1(column))->Value());
        };
        // The order is that of kBankItemColumns. SUM goes with the home currency in DEVIZATYPEID,
        // while CURR_VALUE goes with the item's own currency in DEVIZATYPE_1 and with RATE. The
        // VIN column stays empty for bank items, because the statement selects null for it.
        rows.append({v("btorzs_id"), v("btorzs_megnevezes"), num("btorzs_osszeg"), v("bankfej_id"), v("jogcim_id"),
                     home, v("knyvcim_id"), v("szlafej_id"), v("beki_tipus"), v("gk_alvazszam"), v("projectguid"),
                     v("ktg_id"), num("btorzs_dev_osszeg"), v("devizanem_id"), num("rate"), v("foly_type")});
    }
    // Written also without items.
    m_writer.WriteSection(QStringLiteral("BANKITEMS"), kBankItemColumns, rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Expects the columns scostcover_id, costcover_code and costcover_name, whatever statement they
// come from. Rows without an id are left out, as nothing could refer to them.
void TQ2ExportRun::WriteCostCentreSection(TDataSet &costcovers)
{
    QList<QStringList> rows;
    for (costcovers.First(); !costcovers.Eof(); costcovers.Next())
        if (!Field(costcovers, "scostcover_id").isEmpty())
            rows.append({Field(costcovers, "scostcover_id"), Q2Trimmed(Field(costcovers, "costcover_code")),
                         Field(costcovers, "costcover_name")});
    // The test is on the data set and not on the collected rows: an empty result writes no section
    // at all.
    if (!costcovers.IsEmpty())
        m_writer.WriteSection(QStringLiteral("COSTCENTER"),
                              {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME")}, rows);
}

} // namespace qiro::exchange
