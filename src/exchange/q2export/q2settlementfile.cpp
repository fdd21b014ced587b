// The settlement files of the dealer-data export: the connections between the documents
// of the partners' accounts, made and removed, the account items still open when the
// period begins, and the compensations (and the opening
// miscellaneous items, which are compensations of an opening title) of one group, with
// their partners, cost centres and titles.

#include "exchange/q2export/q2exportrun.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

namespace {

// A compensation with its partner as the partner is now. The document's side: 'V' the
// customer side, 'S' the supplier side; the note is the document number and the memo.
const QString kCompensationSql = QStringLiteral(
    "select k.id, k.document_amount osszeg, k.customer_id customer, case when k.customer_account_type_id = 2 "
    "then "
    "'S' else 'V' end inv_tip, k.document_date datum, k.record_create_date cre_date, k.jogcim_id, "
    "nvl(k.document_number, '') || nvl(k.memo, '') megjegyzes, k.tabla, k.tabla_id, k.tabla1, k.szamla_id, "
    "k.costcover_id, k.komp_pair_id, get_kiegy_folystype(k.id, 'V') svtk, c.cus_guid, h.cus_h_name cus_name, "
    "h.cus_h_cessnum cus_cessnum, h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address "
    "cus_address, "
    "h.ksh_ico, h.cush_bank_accountno, c.cus_tel phone from kompenzal k left join customer c on c.cus_id = "
    "k.customer_id left join cus_history h on h.cus_id = k.customer_id and h.valid_to is null where k.id = "
    ":pid");

// Ends in a blank so that each caller can append its own where clause. The text holds the :langid
// placeholder, so every use has to bind langid along with the parameters of its clause. The
// title's book_id is returned as code.
const QString kTitleColumns =
    QStringLiteral("select b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, b.vevo_szall, "
                   "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from inv_booking_codes b ");

// The document an account item stands for, as the receiver knows it: the invoice ("S"),
// the cash item ("P", with its cash document), the bank item ("B"), the compensation
// ("K") or the miscellaneous document ("E"); "X" when it names none.
const QString kAccountSideSql = QStringLiteral(
    "select case when a.inv_id is not null or a.invoice_document_guid is not null then 'S' when "
    "a.cash_document_item_guid is not null then 'P' when a.bank_document_item_guid is not null then 'B' when "
    "a.invoice_document_item_guid is not null then 'S' when a.comp_document_item_guid is not null or "
    "a.comp_letter_head_guid is not null then 'K' when a.misc_document_guid is not null then 'E' else 'X' "
    "end t, "
    "case when a.inv_id is not null then a.inv_id when a.invoice_document_guid is not null then (select "
    "v.inv_id "
    "from invoice v where v.inv_guid = a.invoice_document_guid) when a.cash_document_item_guid is not null "
    "then "
    "(select c.item_id from cash_doc_cache_item c where c.guid = a.cash_document_item_guid) when "
    "a.bank_document_item_guid is not null then (select b.id from bank_document_item b where b.guid = "
    "a.bank_document_item_guid) when a.invoice_document_item_guid is not null then (select v.inv_id from "
    "invoice "
    "v where v.inv_guid = a.invoice_document_guid) when a.comp_document_item_guid is not null or "
    "a.comp_letter_head_guid is not null then (select k.id from kompenzal k where k.guid = "
    "nvl(a.comp_document_item_guid, a.comp_letter_head_guid)) when a.misc_document_guid is not null then "
    "(select m.id from misc_document m where m.guid = a.misc_document_guid) end i, (select d.rowid from "
    "cash_doc_cache d join cash_doc_cache_item c on c.document_guid = d.document_guid where c.guid = "
    "a.cash_document_item_guid) cash_head, (select c.item_amount_f from cash_doc_cache_item c where c.guid = "
    "a.cash_document_item_guid) cash_amount, (select m.pretence_id from misc_document m where m.guid = "
    "a.misc_document_guid) misc_title from customer_account a where a.guid = :pguid");

} // namespace

// The account items dated before the day that the connections made before it leave open
// (wholly or in part), with their partners, by partner. An item's value is the sum of its
// four amounts; the connections settle it from either side. The unsettled rest is
// negative for a payment item.
const QString kQ2OpeningAccountItemsSql = QStringLiteral(
    "select a.account_id id, a.customer_id cus_id, a.customer_id customer, c.cus_guid, c.cus_name, "
    "c.cus_city city, "
    "c.cus_address, c.cus_postcode, c.cus_cessnum, c.ksh_ico, c.cus_tel phone, null cush_bank_accountno, "
    "a.document_number biz_szam, a.filing_number ikt_sz, case when a.customer_account_type_id = 2 then 'S' "
    "else "
    "'V' end inv_tip, (abs(a.cus_debit_amount + a.cus_credit_amount + a.sup_debit_amount + "
    "a.sup_credit_amount) - "
    "abs(nvl(st.settled, 0))) * case when a.cus_debit_amount + a.sup_debit_amount = 0 then -1 else 1 end kul "
    "from customer_account a left join customer c on c.cus_id = a.customer_id left join (select g, sum(x) "
    "settled "
    "from (select r.acc_guid_2 g, r.amount x from customer_account_relation r where r.relation_date < :pdate "
    "union all select r.acc_guid_1 g, 0 - r.amount x from customer_account_relation r where r.relation_date "
    "< "
    ":pdate) u group by g) st on st.g = a.guid where a.document_date < :pdate and "
    "round(abs(a.cus_debit_amount + "
    "a.cus_credit_amount + a.sup_debit_amount + a.sup_credit_amount), 2) <> round(abs(nvl(st.settled, 0)), "
    "2) "
    "order by a.customer_id, a.account_id");

namespace {

// The locality must equal CZ or SK exactly, capitals included. Without a data module the locality
// stays empty and the answer is false, so the export then follows the general rules.
bool IsCzSk()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString locality = dm ? dm->LocalityVersion() : QString();
    return locality == QLatin1String("CZ") || locality == QLatin1String("SK");
}

} // namespace

// Builds the name of the system parameter that holds the title for a compensation without one. The
// side stays as the first letter and the sign picks the second, mirrored between the sides: "V"
// with 500 gives "VT", "V" with -500 gives "VK", "S" with 500 gives "SK", "S" with -500 gives
// "ST". Zero counts as not positive, so "V" with 0 gives "VK". A side other than "V" is treated
// like the supplier's.
QString Q2CompensationCodeParam(const QString &invTip, double amount)
{
    const bool customer = invTip == QLatin1String("V");
    const QChar letter = amount > 0 ? (customer ? u'T' : u'K') : (customer ? u'K' : u'T');
    return invTip + letter;
}

// Resolves one end of a connection to a document type and id by a single query on the account
// item's guid. ExportAccountConnections calls it for both ends, and once more when an end is
// replaced by a document further along. An unknown guid is no error: the result is type "X" with
// an empty id and a null title.
TQ2ExportRun::TAccountSide TQ2ExportRun::AccountSide(const QString &accountGuid)
{
    TZRpcClientDBQuery q;
    OpenQuery(q, kAccountSideSql, {{QStringLiteral("pguid"), accountGuid}});
    // The defaults are complete before the query result is looked at, so an item that is not found
    // still gives a usable side that keeps its guid.
    TAccountSide side{accountGuid, QStringLiteral("X"), QString(), QString(), 0, QVariant()};
    if (q.IsEmpty())
        return side;
    side.type = Field(q, "t");
    side.id = side.type == QLatin1String("X") ? QString() : Field(q, "i");
    // Only a cash item gets a cash head and amount. Other types keep the empty text and 0, which
    // leaves their cash header column in the SWITCH section blank.
    if (side.type == QLatin1String("P")) {
        side.cashHead = Field(q, "cash_head");
        side.cashAmount = q.FieldByName(QStringLiteral("cash_amount"))->AsFloat();
    }
    // Read for each type, and null when the item names no miscellaneous document. The caller tests
    // for null before it compares the title with the automatic ones.
    side.miscTitle = q.FieldByName(QStringLiteral("misc_title"))->Value();
    return side;
}

// Writes the removed connections first and then one SWITCH row for each connection in ids that
// still exists. Both ends are resolved through AccountSide, and for CZ and SK an end or the sum
// may be replaced before the row is built. The out and name parameters are assigned only at the
// very end, so an early return leaves the caller's values as they were.
void TQ2ExportRun::ExportAccountConnections(const QList<qint64> &ids, const QString &deletedTable,
                                            QStringList &out, QString &name, const bool &stop)
{
    if (stop || ids.isEmpty())
        return;
    // Taking the first id needs a list that is not empty, which the return above ensures.
    StartFile(QStringLiteral("KAP_"), QStringLiteral("0"), QString::number(ids.first()));
    {
        // Removed connections not yet reported to any organisation, once per log row.
        TZRpcClientDBQuery q;
        // The removals are not narrowed by ids. The deletedTable value is the table_id under which
        // reported removals stand in items_sent; it has to match that entry, or removals already
        // reported would be selected again. The identifier there is text, hence the to_char.
        // Ordering by log_id keeps the sequence in which the removals were logged.
        OpenQuery(
            q,
            QStringLiteral("select l.rel_id from customer_account_relation_log l where l.action = 'D' and "
                           "l.rel_id is not null and not exists (select 1 from items_sent s where s.table_id "
                           "= :ptable and s.identifier = to_char(l.rel_id)) order by l.log_id"),
            {{QStringLiteral("ptable"), deletedTable}});
        QList<QStringList> rows;
        for (q.First(); !q.Eof(); q.Next())
            rows.append({Field(q, "rel_id")});
        m_writer.WriteSection(QStringLiteral("SWITCH_DEL"), {QStringLiteral("ID")}, rows);
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool czsk = IsCzSk();
    // Stays empty outside CZ and SK or without a data module, so no title can then match as an
    // automatic write-off.
    QList<qint64> automaticTitles;
    if (czsk && dm)
        for (const char *code : {"account_booking_aut_s", "account_booking_aut_v",
                                 "account_booking_aut_s_minus", "account_booking_aut_v_minus"})
            automaticTitles.append(dm->GetSysParamInt(QString::fromLatin1(code)));
    QList<QStringList> rows;
    for (const qint64 id : ids) {
        // Checked before each connection because every pass runs several queries. Returning here
        // skips Finish and hands out no partial file.
        if (stop)
            return;
        TZRpcClientDBQuery r;
        OpenQuery(
            r,
            QStringLiteral("select r.rowid id, r.acc_guid_1, r.acc_guid_2, r.amount osszeg, r.relation_date "
                           "datum, get_aktusr_id() ugy_id from customer_account_relation r where r.rowid = "
                           ":pid"),
            {{QStringLiteral("pid"), id}});
        // A connection removed since the selection was made is passed over without a row.
        if (r.IsEmpty())
            continue;
        TAccountSide one = AccountSide(r.FieldByName(QStringLiteral("acc_guid_1"))->AsString());
        TAccountSide two = AccountSide(r.FieldByName(QStringLiteral("acc_guid_2"))->AsString());
        // Only a miscellaneous document facing something other than an invoice is looked at; one
        // facing an invoice is reported as it stands. When both ends are "E", the first is taken
        // as the miscellaneous one.
        if (czsk && ((one.type == QLatin1String("E") && two.type != QLatin1String("S")) ||
                     (two.type == QLatin1String("E") && one.type != QLatin1String("S")))) {
            // A small balance written off automatically passes through to the document
            // the other side is connected with elsewhere.
            const bool firstIsMisc = one.type == QLatin1String("E");
            const TAccountSide &misc = firstIsMisc ? one : two;
            // A reference, not a copy: assigning to it below changes one or two itself, and with
            // it the cash check, the comparison and the row that follow.
            TAccountSide &other = firstIsMisc ? two : one;
            if (!misc.miscTitle.isNull() && automaticTitles.contains(misc.miscTitle.toLongLong())) {
                TZRpcClientDBQuery q;
                // The current connection must be excluded, or the search could lead straight back
                // to the write-off. Suppose connection 10 joins write-off M to cash item P, and
                // connection 7 joins P to invoice A. For id 10 the search from P finds connection
                // 7 and returns A, so the row of 10 reports M with A. With several candidates the
                // lowest rowid wins, which keeps the choice repeatable.
                OpenQuery(
                    q,
                    QStringLiteral("select case when x.acc_guid_1 = :pguid then x.acc_guid_2 else "
                                   "x.acc_guid_1 end far from customer_account_relation x where x.rowid <> "
                                   ":pid and (x.acc_guid_1 = :pguid or x.acc_guid_2 = :pguid) order by "
                                   "x.rowid limit 1"),
                    {{QStringLiteral("pguid"), other.guid}, {QStringLiteral("pid"), id}});
                // Without another connection the end stays the document it was.
                if (!q.IsEmpty())
                    other = AccountSide(q.FieldByName(QStringLiteral("far"))->AsString());
            }
        }
        // The sign is dropped, so the SUM column does not show a direction.
        const double amount = qAbs(r.FieldByName(QStringLiteral("osszeg"))->AsFloat());
        double sum = amount;
        if (czsk && (one.type == QLatin1String("P") || two.type == QLatin1String("P"))) {
            // A cash item settled by this connection alone counts with the larger amount.
            const bool firstIsCash = one.type == QLatin1String("P");
            // When both ends are cash items, the first one is used.
            const TAccountSide &cash = firstIsCash ? one : two;
            TZRpcClientDBQuery q;
            // The count is taken on the column of the end where the cash item stands. For an item
            // that stands there itself the count includes this connection, so 1 means that no
            // other connection holds it on that side.
            OpenQuery(q,
                      firstIsCash ? QStringLiteral("select count(*) n from customer_account_relation where "
                                                   "acc_guid_1 = :pguid")
                                  : QStringLiteral("select count(*) n from customer_account_relation where "
                                                   "acc_guid_2 = :pguid"),
                      {{QStringLiteral("pguid"), cash.guid}});
            // With a connection of 80 on a cash item of 100, a count of 1 reports 100, while a
            // count of 2 leaves 80, because the other connection accounts for part of the item.
            if (q.FieldByName(QStringLiteral("n"))->AsInteger() == 1 && amount < cash.cashAmount)
                sum = qAbs(cash.cashAmount);
        }
        // Outside CZ and SK a connection whose ends resolve to the same document is left out, for
        // example two account items of invoice 55, both "S" and "55". Two ends of type "X" are
        // also equal, since both have an empty id.
        if (czsk || one.type != two.type || one.id != two.id)
            rows.append({Field(r, "id"), one.id, one.type, one.cashHead, two.id, two.type, two.cashHead,
                         Q2Number(sum), Field(r, "ugy_id"),
                         Q2DateText(r.FieldByName(QStringLiteral("datum"))->Value())});
    }
    // Values and column names are matched by position, so a column added here needs its value at
    // the same place in the row above, and the other way round.
    m_writer.WriteSection(QStringLiteral("SWITCH"),
                          {QStringLiteral("ID"), QStringLiteral("TABLE1"), QStringLiteral("TABLE1TYPE"),
                           QStringLiteral("CASHEADER"), QStringLiteral("TABLE2"),
                           QStringLiteral("TABLE2TYPE"), QStringLiteral("CASHEADER_1"), QStringLiteral("SUM"),
                           QStringLiteral("USERID"), QStringLiteral("FULFILLDATE")},
                          rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Writes the items still open at m_from as one opening file, using the same start and finish steps
// as ExportOpeningInvoices. The result set is walked three times: for the largest id, for the
// addresses and for the rows. When nothing is open it returns before a file is started, and out
// and name stay untouched.
void TQ2ExportRun::ExportOpeningAccountItems(const QString &period, const QString &toDate, QStringList &out,
                                             QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    // The day is bound as midnight text and compared with a strict less-than, so items and
    // connections dated on m_from itself do not count as earlier.
    OpenQuery(q, kQ2OpeningAccountItemsSql,
              {{QStringLiteral("pdate"), m_from.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}});
    if (q.IsEmpty())
        return;
    // The rows come ordered by partner, so the last one need not have the highest id and all of
    // them have to be scanned.
    qint64 largest = 0;
    for (q.First(); !q.Eof(); q.Next())
        largest = qMax(largest, q.FieldByName(QStringLiteral("id"))->Value().toLongLong());
    const QString stamp = m_from.toString(QStringLiteral("yyyyMMdd"));
    // This also resets the remembered address customer, so it has to come before the address loop.
    // Otherwise a partner left over from the previous file could influence the first address of
    // this one.
    StartOpeningFile(QStringLiteral("NF_") + stamp);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The query's order by partner brings all items of one partner together, which suits a writer
    // that compares with the last address customer.
    for (q.First(); !q.Eof(); q.Next())
        WriteAddressSection(m_writer, CurrentRowOf(q));

    // One title serves all customer items and one all supplier items. The same two numbers are
    // used below as CODEID, so the title sections and the rows have to take them from the same
    // variables. Without a data module both are 0.
    const qint64 customerTitle = dm ? dm->GetSysParamInt(QStringLiteral("VNT")) : 0;
    const qint64 supplierTitle = dm ? dm->GetSysParamInt(QStringLiteral("SNK")) : 0;
    for (const qint64 title : {customerTitle, supplierTitle}) {
        TZRpcClientDBQuery t;
        OpenQuery(t, kTitleColumns + QStringLiteral("where b.book_id = :pbook"),
                  {{QStringLiteral("langid"), LanguageParam()}, {QStringLiteral("pbook"), title}});
        WriteBookingCodeSections(t, QStringLiteral("E"));
    }
    // Each row carries this text as HEADID, and it is passed on as the ID of the opening header,
    // which ties the rows to their header.
    const QString head = QStringLiteral("NF") + QString::number(largest);
    const QString firstOfYear = Q2Date(QDate(ClockNow().date().year(), 1, 1));
    QList<QStringList> rows;
    // The amount keeps the sign the query gave it: an item of 100 with 30 settled is written as
    // 70, or as -70 when its debit amounts add up to zero. The "F" before the account id marks
    // these rows, where the opening invoices use "S".
    for (q.First(); !q.Eof(); q.Next())
        rows.append(
            {QStringLiteral("F") + Field(q, "id"),
             Q2NumberText(q.FieldByName(QStringLiteral("kul"))->Value()), Field(q, "cus_id"), firstOfYear,
             QString::number(Field(q, "inv_tip") == QLatin1String("V") ? customerTitle : supplierTitle), head,
             Field(q, "biz_szam") + QStringLiteral(" - ") + Field(q, "ikt_sz")});
    // The header gets two different texts here: COMPNUMBER is built from the day and ID from the
    // largest item. For m_from 1 January 2024 and a largest id of 815 they are NF20240101 and
    // NF815.
    FinishOpeningFile(QStringLiteral("NF") + stamp, period, head, toDate, rows, out, name);
}

// Writes the titles that have a system code, whether or not a compensation in the file uses them.
// ExportCompensations leaves out titles with a system code in its own loop, so none of these is
// written twice.
void TQ2ExportRun::WriteFixedCompensationCodes()
{
    TZRpcClientDBQuery q;
    OpenQuery(q,
              kTitleColumns + QStringLiteral("where b.booking_category_id = 6 and b.system_code is not null "
                                             "order by b.book_id"),
              {{QStringLiteral("langid"), LanguageParam()}});
    // In the Czech and Slovak versions a supplier's fixed title books the other way round.
    WriteBookingCodeSections(q, QStringLiteral("E"), IsCzSk());
}

// Reads the compensations once into rows, then derives the title list and the COMPENSATE items
// from that copy. Partners, cost centres and titles are written ahead of the items that refer to
// them. The group number only forms the header id; which compensations are written depends on ids
// alone.
void TQ2ExportRun::ExportCompensations(const QList<qint64> &ids, qint64 group, const QString &table,
                                       const QString &period, const QString &toDate, QStringList &out,
                                       QString &name, const bool &stop)
{
    if (stop || ids.isEmpty())
        return;
    StartFile(QStringLiteral("KOMP_"), QStringLiteral("0"), QString::number(ids.first()));

    // The compensations in the selection's order; an address repeats only after another
    // partner's.
    QList<QVariantMap> rows;
    for (const qint64 id : ids) {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCompensationSql, {{QStringLiteral("pid"), id}});
        // A compensation that no longer exists drops out here and therefore adds no address, title
        // or item.
        if (q.IsEmpty())
            continue;
        WriteAddressSection(m_writer, CurrentRowOf(q));
        QVariantMap row;
        // The query object ends with each pass, so the values are copied for the later loops.
        // Field names are lowered because the map's keys are case-sensitive and the lookups below
        // use lower case.
        for (int i = 0; i < q.FieldCount(); ++i)
            row.insert(q.Fields(i)->FieldName().toLower(), q.Fields(i)->Value());
        rows.append(row);
    }
    {
        // The cost centres of every compensation not yet sent to any organisation.
        TZRpcClientDBQuery q;
        // The table value has to be the table_id under which sent compensations stand in
        // items_sent. With a different one the not exists test would hold for compensations
        // already sent as well.
        OpenQuery(
            q,
            QStringLiteral("select distinct to_char(c.costcover_id) scostcover_id, c.costcover_code, "
                           "paramsname('COSTCOVER', :langid, c.costcover_id) costcover_name from costcover c "
                           "where c.costcover_id in (select k.costcover_id from kompenzal k where not exists "
                           "(select 1 from items_sent s where s.table_id = :ptable and s.identifier = "
                           "to_char(k.id))) order by c.costcover_id"),
            {{QStringLiteral("langid"), LanguageParam()}, {QStringLiteral("ptable"), table}});
        WriteCostCentreSection(q);
    }
    // The titles of the file, each once in the order first met; fixed titles come after.
    QStringList titles;
    // Compensations without a title add nothing here; they get their code from a system parameter
    // when the items are built.
    for (const QVariantMap &row : std::as_const(rows)) {
        const QString title = Q2ValueText(row.value(QStringLiteral("jogcim_id")));
        if (!title.isEmpty() && !titles.contains(title))
            titles.append(title);
    }
    for (const QString &title : std::as_const(titles)) {
        TZRpcClientDBQuery q;
        // A title that has a system code gives an empty result here and is left to
        // WriteFixedCompensationCodes.
        OpenQuery(
            q, kTitleColumns + QStringLiteral("where b.book_id = :pbook and b.system_code is null"),
            {{QStringLiteral("langid"), LanguageParam()}, {QStringLiteral("pbook"), title.toLongLong()}});
        WriteBookingCodeSections(q, QStringLiteral("E"));
    }
    WriteFixedCompensationCodes();

    // Group 12 gives "K12", used as COMPNUMBER and ID of the header and repeated as HEAD_ID in
    // every item, so the items can be matched to it. The item ids also start with "K", but
    // continue with the compensation's own id.
    const QString head = QStringLiteral("K") + QString::number(group);
    m_writer.WriteSection(QStringLiteral("KOMPHEADER"),
                          {QStringLiteral("COMPNUMBER"), QStringLiteral("NAME"), QStringLiteral("ID"),
                           QStringLiteral("CLOSEDATE"), QStringLiteral("NOTE")},
                          {{head, period, head, toDate, GetLangText(1010885, QString())}});

    Tdata_mod *dm = Tdata_mod::Instance();
    const bool czsk = IsCzSk();
    const int decimals = HomeCurrencyDecimals();
    QList<QStringList> items;
    for (const QVariantMap &row : std::as_const(rows)) {
        const double amount = row.value(QStringLiteral("osszeg")).toDouble();
        QString code = Q2ValueText(row.value(QStringLiteral("jogcim_id")));
        // Needs the amount with its sign, because the item below writes only the absolute value. A
        // supplier compensation of -250 without a title takes the title stored under "ST" and is
        // written with a sum of 250. Without a data module the code stays empty.
        if (code.isEmpty() && dm)
            code = QString::number(dm->GetSysParamInt(
                Q2CompensationCodeParam(row.value(QStringLiteral("inv_tip")).toString(), amount)));
        // The sum is rounded to the decimals of the home currency. The date is the record's
        // creation date for CZ and SK and the document date elsewhere. The note, document number
        // and memo joined without a separator, is cut to 60 characters, so a long memo loses its
        // end.
        items.append({QStringLiteral("K") + Q2ValueText(row.value(QStringLiteral("id"))),
                      Q2Number(Tdata_mod::RoundDecimals(decimals, qAbs(amount))),
                      Q2ValueText(row.value(QStringLiteral("customer"))),
                      Q2DateText(row.value(czsk ? QStringLiteral("cre_date") : QStringLiteral("datum"))),
                      code, head, row.value(QStringLiteral("megjegyzes")).toString().left(60),
                      Q2ValueText(row.value(QStringLiteral("tabla"))),
                      Q2ValueText(row.value(QStringLiteral("tabla_id"))),
                      Q2ValueText(row.value(QStringLiteral("tabla1"))),
                      Q2ValueText(row.value(QStringLiteral("szamla_id"))),
                      Q2ValueText(row.value(QStringLiteral("costcover_id"))),
                      Q2ValueText(row.value(QStringLiteral("svtk"))),
                      Q2ValueText(row.value(QStringLiteral("komp_pair_id")))});
    }
    // The fourteen names match the fourteen values of each item by position. COSTCENTERCODE
    // carries the costcover_id, not the costcover_code.
    m_writer.WriteSection(QStringLiteral("COMPENSATE"),
                          {QStringLiteral("ID"), QStringLiteral("SUM"), QStringLiteral("ADDRESSID"),
                           QStringLiteral("DATE"), QStringLiteral("CODE_ID"), QStringLiteral("HEAD_ID"),
                           QStringLiteral("DESCRIPTION"), QStringLiteral("COMP_VOUCH_TYPE_FIRST"),
                           QStringLiteral("COMP_VOUCH_ID_FIRST"), QStringLiteral("COMP_VOUCH_TYPE_SEC"),
                           QStringLiteral("COMP_VOUCH_ID_SEC"), QStringLiteral("COSTCENTERCODE"),
                           QStringLiteral("SVTK"), QStringLiteral("KOMP_PAIR_ID")},
                          items);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
