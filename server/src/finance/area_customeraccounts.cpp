// The customer and supplier accounts: the account query of the account window (a
// documented subset of its criteria, below), the partner search of its several-partner
// list, and the settlement links written and removed from it.
//
// current_accounting.get_account reads: "types" (0 all, 1 customer, 2 supplier), "kif"
// (0 open items only), "akt_cus"/"akt_cus_guid" (a partner; -1 all; -2 the partner groups
// of "cus_ids"; 0 the partners of "cus_ids"), "in_out" (1 debit, 2 credit items),
// "dattol"/"datig" (document date), "vdatig" (the state as of that day: later links are
// ignored), "fiz_tol"/"fiz_ig" (payment deadline), "mennytol"/"mennyig" (the document's
// amount; 0 no bound), "szszs"/"rendsz"/"karsz" (prefixes of document number, registration
// and claim number), "self_site" (the user's site) and "cash_settlement". Other keys are
// taken and ignored. Each account item gives a document row (SORSZ_TIP 0) followed by one
// row per settlement link: kind 1 when the other item is a payment (bank or cash), kind 2
// otherwise.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonDocument>
#include <QHash>
#include <QSet>

#include <cmath>

namespace qiro::server {

namespace {

// The conditions and the values of their placeholders grow side by side. A condition that names a
// placeholder needs a bind of the same name, and the values sent by the window go through bind
// rather than into the statement text.
struct CaFilter
{
    QStringList where;
    QJsonArray binds;
    void bind(const QString &name, const QJsonValue &value)
    {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
};

// The callers take an empty result as "criterion not given", so a field holding just spaces sets
// no condition.
QString caText(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QString::fromLatin1(name))).trimmed();
}

// "yyyy.mm.dd" with an optional time, as the window sends it, in the stored form.
QString caDay(const QString &sent, bool endOfDay)
{
    // A time in the sent text is dropped and replaced by the start or the end of the day:
    // "2024.03.05 10:15:00" gives "2024-03-05 23:59:59" with endOfDay and "2024-03-05 00:00:00"
    // without it. An empty text is refused like a wrong one, so callers test for it first.
    const QString day = sent.left(10);
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(sent), -20001);
    return d.toString(Qt::ISODate) + (endOfDay ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

// Rebuilds the sent list as compact JSON for json_each, with each member passed through integer(),
// so that numbers alone reach the statement: the members 12 and 15 give "[12,15]". A missing list,
// or a value that is no array, gives "[]", and caCriteria compares with exactly that text.
QString caIdList(const QJsonValue &v)
{
    QJsonArray ids;
    for (const QJsonValue &id : v.toArray())
        ids.append(integer(id));
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

// Turns the window's criteria into conditions on customer_account, which the statement knows as a.
// The conditions are later joined with "and", so a criterion that is not given must add nothing.
// The binds named here share one list with those that caAccount adds afterwards, so a new name
// must not repeat one of them.
void caCriteria(CaFilter &f, const QJsonObject &doc, qint64 userId, Database &db)
{
    if (const QString acc = caText(doc, "acc_guid"); !acc.isEmpty()) {
        f.where << QStringLiteral("a.guid = :acc");
        f.bind(QStringLiteral("acc"), acc);
    }
    if (const qint64 types = integer(memberOf(doc, QStringLiteral("types"))); types == 1 || types == 2) {
        f.where << QStringLiteral("a.customer_account_type_id = :types");
        f.bind(QStringLiteral("types"), types);
    }
    // A positive number is one partner, -2 and 0 are the two list forms, and another negative
    // number, such as -1, falls through the whole chain and leaves the partners unrestricted.
    const qint64 partner = integer(memberOf(doc, QStringLiteral("akt_cus")));
    const QString ids = caIdList(memberOf(doc, QStringLiteral("cus_ids")));
    // This branch has to stand before the plain one-partner branch, which would otherwise take the
    // same calls. The first eight characters are compared, so "12345678-2-42" and "12345678-1-13"
    // count as the same number. The partner's own id stays in the condition, so that his items are
    // found even if the number stored with him differs from the one sent.
    if (partner > 0 && !caText(doc, "cus_cessnum").isEmpty()) {
        // The partners of the same tax number belong to the one partner's list too.
        f.where << QStringLiteral("(a.customer_id = :cus or a.customer_id in (select cus_id from customer where "
                                  "substr(cus_cessnum, 1, 8) = substr(:cessnum, 1, 8)))");
        f.bind(QStringLiteral("cus"), partner);
        f.bind(QStringLiteral("cessnum"), caText(doc, "cus_cessnum"));
    } else if (partner > 0) {
        f.where << QStringLiteral("a.customer_id = :cus");
        f.bind(QStringLiteral("cus"), partner);
    } else if (partner == -2) {
        // Here the ids are those of partner groups, and the links marked as deleted do not count.
        // An empty list matches nothing, so no item comes back, unlike the branch for 0, where an
        // empty list sets no condition.
        f.where << QStringLiteral("a.customer_id in (select l.cus_link_id from custype_link l where l.deleted "
                                  "is null and l.custype_id in (select value from json_each(:ids)))");
        f.bind(QStringLiteral("ids"), ids);
    } else if (partner == 0) {
        const QString guid = caText(doc, "akt_cus_guid");
        // The list of ids goes before the guid: the guid is looked at when no ids were sent. With
        // neither of them the partners stay unrestricted.
        if (ids != QLatin1String("[]")) {
            f.where << QStringLiteral("a.customer_id in (select value from json_each(:ids))");
            f.bind(QStringLiteral("ids"), ids);
        } else if (!guid.isEmpty()) {
            f.where << QStringLiteral("a.customer_id in (select cus_id from customer where cus_guid = :cg)");
            f.bind(QStringLiteral("cg"), guid);
        }
    }
    // The key doubles as the name of the placeholder, so "datig" gives "a.document_date <= :datig"
    // and a bind of the same name. The flag asks caDay for the end of the day on the upper bounds;
    // with midnight there, whatever is dated later on the last day would be lost.
    for (const auto &[key, column, end] : {std::tuple{"dattol", "a.document_date >= ", false},
                                           std::tuple{"datig", "a.document_date <= ", true},
                                           std::tuple{"fiz_tol", "a.payment_deadline_date >= ", false},
                                           std::tuple{"fiz_ig", "a.payment_deadline_date <= ", true}}) {
        const QString sent = caText(doc, key);
        if (sent.isEmpty())
            continue;
        f.where << QLatin1String(column) + u':' + QLatin1String(key);
        f.bind(QLatin1String(key), caDay(sent, end));
    }
    for (const auto &[key, column] :
         {std::pair{"szszs", "a.document_number"}, std::pair{"rendsz", "a.registration_number"},
          std::pair{"karsz", "a.claim_number"}}) {
        const QString sent = caText(doc, key);
        if (sent.isEmpty())
            continue;
        // A prefix search without regard to case: "ab12" is bound as "AB12" and finds "AB12/2024".
        // The column names come from the table above, and the sent text is bound.
        f.where << QStringLiteral("upper(%1) like :%2 || '%'").arg(QLatin1String(column), QLatin1String(key));
        f.bind(QLatin1String(key), sent.toUpper());
    }
    // The amount is taken without its sign, so that one pair of bounds serves invoices and
    // payments alike: an item with a credit of 5000 has the amount 5000 and lies between the
    // bounds 4000 and 6000.
    const auto amount = QStringLiteral(
        "abs(case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount "
        "else a.sup_debit_amount - a.sup_credit_amount end)");
    if (const double from = decimalNumber(memberOf(doc, QStringLiteral("mennytol"))); from != 0) {
        f.where << amount + QStringLiteral(" >= :mtol");
        f.bind(QStringLiteral("mtol"), from);
    }
    if (const double to = decimalNumber(memberOf(doc, QStringLiteral("mennyig"))); to != 0) {
        f.where << amount + QStringLiteral(" <= :mig");
        f.bind(QStringLiteral("mig"), to);
    }
    // A customer owes what it was invoiced (debit); the company owes its supplier what the
    // supplier invoiced (credit), so the supplier side counts the other way round.
    const QString sideAmount = QStringLiteral(
        "(case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount "
        "else a.sup_credit_amount - a.sup_debit_amount end)");
    // The signed amount decides, not which column is filled. A supplier item with a credit of 500
    // has the side amount +500 and is found under 1, as a customer's debit of 500 is. An item
    // whose debit and credit cancel out has 0 and is found under neither.
    if (const qint64 inOut = integer(memberOf(doc, QStringLiteral("in_out"))); inOut == 1)
        f.where << sideAmount + QStringLiteral(" > 0");
    else if (inOut == 2)
        f.where << sideAmount + QStringLiteral(" < 0");
    // Without nvl an item whose cash_settlement is null would drop out of the second list too,
    // since a comparison with null is not true in SQL. As it stands, null counts as not settled in
    // cash.
    if (const qint64 cash = integer(memberOf(doc, QStringLiteral("cash_settlement"))); cash == 1)
        f.where << QStringLiteral("nvl(a.cash_settlement, 'n') = 'y'");
    else if (cash == 2)
        f.where << QStringLiteral("nvl(a.cash_settlement, 'n') <> 'y'");
    // Of several sites of the user the one with the lowest site_id counts. An item without a site
    // code is compared as '-', so it does not turn up under an ordinary code.
    if (caText(doc, "self_site") == QLatin1String("y")) {
        const QJsonObject site = firstRow(
            db, QStringLiteral("select s.code from usr_site u join site s on s.site_id = u.site_id "
                               "where u.user_id = :u order by u.site_id limit 1"),
            {{"u", userId}});
        f.where << QStringLiteral("nvl(a.record_create_site_code, '-') = :site");
        f.bind(QStringLiteral("site"), text(site.value(QStringLiteral("code"))));
    }
}

// The items with their open amounts, then their links; one statement, so that the rows
// come out in the order the window shows them.
const char *const kCaAccountSql = R"(
with rel as (
    select r.guid, r.acc_guid_1, r.acc_guid_2, r.amount, nvl(r.amount_curr, r.amount) amount_curr,
           r.relation_date, r.compensate, r.record_create_date created
      from customer_account_relation r
     where (:vdatig_set = 0 or r.relation_date <= :vdatig)),
ends as (
    select acc_guid_1 g, guid, acc_guid_2 other, amount, amount_curr, relation_date, compensate, created
      from rel
    union all
    select acc_guid_2, guid, acc_guid_1, amount, amount_curr, relation_date, compensate, created from rel),
items as (
    select a.*, c.cus_name, trim(nvl(c.cus_postcode, '') || ' ' || nvl(c.cus_city, '') || ', ' ||
           nvl(c.cus_address, '')) address,
           -- The partner column groups by name (and tells two of one name apart by phone).
           trim(c.cus_name || case when c.cus_tel is null then '' else ' (' || c.cus_tel || ')' end) cus_tel,
           case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount
                else a.sup_debit_amount - a.sup_credit_amount end orig,
           case when a.customer_account_type_id = 1 then a.cus_debit_amount_curr - a.cus_credit_amount_curr
                else a.sup_debit_amount_curr - a.sup_credit_amount_curr end orig_curr,
           nvl((select sum(e.amount) from ends e where e.g = a.guid), 0) settled,
           nvl((select sum(e.amount_curr) from ends e where e.g = a.guid), 0) settled_curr,
           (select count(*) from ends e where e.g = a.guid) links
      from customer_account a left join customer c on c.cus_id = a.customer_id
     where %1),
docs as (
    select i.*,
           case when i.orig >= 0 then i.orig - i.settled else i.orig + i.settled end open_amount,
           case when i.orig_curr >= 0 then i.orig_curr - i.settled_curr else i.orig_curr + i.settled_curr end
               open_curr
      from items i),
shown as (
    select * from docs where (:kif = 1 or open_amount <> 0))
select * from (
select d.guid guid, d.account_id account_id, d.guid kiegyid, '' kapcs_id, 0 sorsz_tip,
       d.document_type_id, d.customer_account_type_id, d.customer_id, d.cus_name, d.address, d.cus_tel,
       d.cus_name cname, d.record_create_site_code, d.document_date, d.document_date biz_date,
       d.payment_deadline_date, (select description from code_list where list_name = 'cus_acc_doc_type'
       and item_id = d.document_type_id) tipus_str, '' felsztip, d.document_number,
       d.filing_number bizsz_str, d.order_number, d.registration_number rendsz, d.claim_number karszam,
       trim(nvl(d.registration_number, '') || ' ' || nvl(d.claim_number, '')) bizt_data, d.memo, '' telj_biz,
       d.cus_debit_amount, d.cus_credit_amount,
       case when d.customer_account_type_id = 1 then d.open_amount else 0 end kiegyenlitendo,
       d.sup_debit_amount, d.sup_credit_amount,
       case when d.customer_account_type_id = 2 then d.open_amount else 0 end kiegyenlitendo1,
       d.cus_debit_amount_curr, d.cus_credit_amount_curr,
       case when d.customer_account_type_id = 1 then d.open_curr else 0 end kiegyenlitendo_curr,
       d.sup_debit_amount_curr, d.sup_credit_amount_curr,
       case when d.customer_account_type_id = 2 then d.open_curr else 0 end kiegyenlitendo1_curr,
       d.open_amount ossz, d.open_curr ossz_curr, abs(d.orig) biz_osszeg, d.currency_iso_code,
       d.currency_iso_code currency_code,
       case when d.customer_account_type_id <> 1 then 3 when d.links = 0 then 0
            when d.open_amount = 0 then 2 else 1 end v_kapcs,
       case when d.customer_account_type_id <> 2 then 3 when d.links = 0 then 0
            when d.open_amount = 0 then 2 else 1 end s_kapcs,
       d.variable_symbol, '' payable_flag, '' bank_account, '' bank_accountno, d.is_payable, d.payable_memo,
       d.inv_id, d.inv_type_id, d.invoice_document_guid, d.invoice_document_item_guid, d.bank_document_guid,
       d.bank_document_item_guid, d.cash_document_guid, d.cash_document_item_guid, d.misc_document_guid,
       d.comp_document_item_guid, d.comp_letter_head_guid, d.cash_settlement, null kiegydat, d.opening_year,
       d.original_guid, '' head_id, '' flag, d.customer_id sort_cus, d.document_date sort_date,
       d.account_id sort_id, 0 sort_kind, '' sort_link,
       case d.customer_account_type_id when 1 then 'Vevő' else 'Szállító' end acc_type_str,
       :home_1 def_curr_code, abs(d.orig) document_amount, abs(d.orig_curr) document_amount_curr,
       null rel_create_date, abs(d.orig_curr) biz_osszeg_curr, d.filing_number registration_number,
       -- An insurer's items are known by the claim they pay.
       nvl(d.claim_number, d.document_number) guar_document_number
  from shown d
 where :docs = 1
union all
select e.guid || ':' || d.guid, d.account_id, d.guid, e.guid, case when o.document_type_id in (3, 4) then 1
       else 2 end, o.document_type_id, d.customer_account_type_id, d.customer_id, d.cus_name, d.address,
       d.cus_tel, d.cus_name, o.record_create_site_code, o.document_date, e.relation_date,
       o.payment_deadline_date, (select description from code_list where list_name = 'cus_acc_doc_type'
       and item_id = o.document_type_id), '', o.document_number, o.filing_number, o.order_number,
       o.registration_number, o.claim_number,
       trim(nvl(o.registration_number, '') || ' ' || nvl(o.claim_number, '')), o.memo, '',
       case when d.customer_account_type_id = 1 and d.orig < 0 then e.amount else 0 end,
       case when d.customer_account_type_id = 1 and d.orig >= 0 then e.amount else 0 end, 0,
       case when d.customer_account_type_id = 2 and d.orig < 0 then e.amount else 0 end,
       case when d.customer_account_type_id = 2 and d.orig >= 0 then e.amount else 0 end, 0,
       case when d.customer_account_type_id = 1 and d.orig < 0 then e.amount_curr else 0 end,
       case when d.customer_account_type_id = 1 and d.orig >= 0 then e.amount_curr else 0 end, 0,
       case when d.customer_account_type_id = 2 and d.orig < 0 then e.amount_curr else 0 end,
       case when d.customer_account_type_id = 2 and d.orig >= 0 then e.amount_curr else 0 end, 0,
       0, 0, abs(o.cus_debit_amount - o.cus_credit_amount + o.sup_debit_amount - o.sup_credit_amount),
       o.currency_iso_code, o.currency_iso_code, 3, 3, o.variable_symbol, '', '', '', o.is_payable,
       o.payable_memo, o.inv_id, o.inv_type_id, o.invoice_document_guid, o.invoice_document_item_guid,
       o.bank_document_guid, o.bank_document_item_guid, o.cash_document_guid, o.cash_document_item_guid,
       o.misc_document_guid, o.comp_document_item_guid, o.comp_letter_head_guid, d.cash_settlement,
       e.relation_date, d.opening_year, d.original_guid, '', '', d.customer_id, d.document_date,
       d.account_id, 1, e.guid,
       case o.customer_account_type_id when 1 then 'Vevő' else 'Szállító' end, :home_2, e.amount, e.amount_curr,
       e.created, abs(o.cus_debit_amount_curr - o.cus_credit_amount_curr + o.sup_debit_amount_curr -
       o.sup_credit_amount_curr), o.filing_number, nvl(o.claim_number, o.document_number)
  from shown d join ends e on e.g = d.guid join customer_account o on o.guid = e.other
 where :links = 1)
 order by sort_cus, sort_date, sort_id, sort_kind, sort_link
)";

// The payment-deadline buckets of the ageing, by their upper limit in days overdue.
const char *const kCaBucketsSql = "select max_day, description from payment_deadline_bucket order by max_day";

// The ascending order of max_day is part of the contract: caAged puts an amount into the first
// bucket whose limit is high enough, which is the right one just because the limits rise.
QList<QJsonObject> caBuckets(Database &db)
{
    return select(db, QString::fromLatin1(kCaBucketsSql));
}

// The ageing of the account rows as of a day: "nincs" holds what is not yet due, "d" and
// a bucket's upper limit what is overdue by more days than the bucket before it allows
// and no more than its own; beyond the last bucket an item stays in the last one.
QJsonObject caAged(Database &db, const QJsonObject &rows, const QDate &asOf)
{
    const QList<QJsonObject> buckets = caBuckets(db);
    QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
    // The columns are found by name and not by position, so the select list of the account query
    // can change. -1 stands for a column that is not there; the loop over the rows then works with
    // an amount of 0 or without a due date.
    int deadline = -1, open = -1;
    for (qsizetype i = 0; i < cols.size(); ++i) {
        const QString name = cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower();
        if (name == QLatin1String("payment_deadline_date"))
            deadline = int(i);
        else if (name == QLatin1String("ossz"))
            open = int(i);
    }
    const auto numberColumn = [](const QString &name) {
        return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("kind"), QStringLiteral("FLOAT")},
                           {QStringLiteral("size"), 0}};
    };
    // The new columns are appended in the order in which the row loop appends its values: first
    // what is not due, then one column per bucket. The two orders must stay the same, or the
    // amounts shift under the wrong heading. A bucket with max_day 30 gets the column D30.
    cols.append(numberColumn(QStringLiteral("NINCS")));
    for (const QJsonObject &b : buckets)
        cols.append(numberColumn(QStringLiteral("D") + QString::number(integer(b.value(QStringLiteral("max_day"))))));
    QJsonArray out;
    for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
        QJsonArray row = r.toArray();
        const double amount = open >= 0 ? decimalNumber(row.at(open)) : 0.0;
        const QDate due = deadline >= 0 ? QDate::fromString(text(row.at(deadline)).left(10), Qt::ISODate) : QDate();
        // Days from the deadline to the day of the ageing. An item due 2024.03.01 is 40 days late
        // on 2024.04.10; with buckets of 30, 60 and 90 days it goes to D60, and one that is 100
        // days late goes to D90. On the due day itself the result is 0, and an item without a
        // readable deadline also gets 0, so both count as not yet due.
        const qint64 late = due.isValid() && asOf.isValid() ? due.daysTo(asOf) : 0;
        row.append(late <= 0 ? amount : 0.0);
        // Once an amount has found its column, the remaining ones get 0, so it is not counted
        // twice. The rows of settlement links carry 0 in the open amount, so they add nothing to
        // the totals.
        bool placed = late <= 0;
        for (qsizetype i = 0; i < buckets.size(); ++i) {
            const bool here = !placed && (late <= integer(buckets.at(i).value(QStringLiteral("max_day"))) ||
                                          i == buckets.size() - 1);
            row.append(here ? amount : 0.0);
            placed = placed || here;
        }
        out.append(row);
    }
    QJsonObject aged = rows;
    aged.insert(QStringLiteral("cols"), cols);
    aged.insert(QStringLiteral("rows"), out);
    return aged;
}

// The reconciliation with the ledger: each document row gets the ledger's amounts of the
// same document of the partner (its lines on the customer accounts 31... and, turned, on
// the supplier accounts 45...), the ledger account, the posting and its kind, and
// "booking_diff" "y" where module and ledger differ; with "must_show" the partners'
// ledger documents that have no account item follow as rows of their own (account type 0).
QJsonObject caBooked(Database &db, const QJsonObject &rows, const QJsonObject &doc)
{
    QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
    // Maps each column name in lower case to its position. The lambdas further down read and write
    // cells through it, so the added columns are entered too; each takes the current size of cols
    // as its position just before it is appended.
    QHash<QString, int> at;
    for (qsizetype i = 0; i < cols.size(); ++i)
        at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
    const QStringList added{QStringLiteral("B_CUS_DEBIT_AMOUNT"), QStringLiteral("B_CUS_CREDIT_AMOUNT"),
                            QStringLiteral("B_SUP_DEBIT_AMOUNT"), QStringLiteral("B_SUP_CREDIT_AMOUNT"),
                            QStringLiteral("ACCOUNT_NUMBER"),     QStringLiteral("BOOKING_DIFF"),
                            QStringLiteral("BIZONYLATTIPUS"),     QStringLiteral("KONT_ID")};
    for (const QString &name : added) {
        const bool number = name.startsWith(QLatin1String("B_")) || name == QLatin1String("KONT_ID");
        at.insert(name.toLower(), int(cols.size()));
        cols.append(QJsonObject{{QStringLiteral("name"), name},
                                {QStringLiteral("kind"), number ? QStringLiteral("FLOAT") : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), number ? 0 : 30}});
    }
    // The ledger is read for the same document dates as the items. A bound left empty becomes a
    // date outside the range in use, so the statement needs no second form without the condition.
    const QString datig = caText(doc, "datig"), dattol = caText(doc, "dattol");
    const QString end = datig.isEmpty() ? QStringLiteral("9999-12-31 23:59:59") : caDay(datig, true);
    const QString start = dattol.isEmpty() ? QStringLiteral("0000-01-01 00:00:00") : caDay(dattol, false);
    // A partner's items of the years before the opening that starts his books in the ledger
    // stand there in that opening, not as documents of their own: they are held together
    // against it.
    const QString opening = QStringLiteral("\x01opening");
    QHash<qint64, QString> openingDay;
    // Compares the first ten characters of the dates as text, which works because they are written
    // year first. The answer depends on openingDay, which ledgerOf fills, so ledgerOf has to be
    // called for the partner before this; otherwise an early item would not be recognised as
    // carried.
    const auto carried = [&openingDay](qint64 customer, const QJsonValue &day) {
        return openingDay.contains(customer) && text(day).left(10) < openingDay.value(customer);
    };
    // The partner's lines on his customer and supplier accounts as the chart keeps them.
    const QString ledgerSql =
        QStringLiteral(
            "select kont_bizszam, min(kont_id) kont_id, min(dim1_kont_fkv_szam) account_number, "
            "min(bizonylattipus) kind, max(dim2_kont_datum) day, sum(case when side = 'V' then t_osszeg else 0 "
            "end) cd, sum(case when side = 'V' then k_osszeg else 0 end) cc, sum(case when side = 'S' then "
            "k_osszeg else 0 end) sd, sum(case when side = 'S' then t_osszeg else 0 end) sc from (select f.*, %1 "
            "side from fkv_forgalom f where f.cus_id = :c and f.kont_status = 'K' and f.dim2_kont_datum <= :e and "
            "f.dim2_kont_datum >= :s and %2) where side is not null group by kont_bizszam")
            .arg(LedgerPartnerSideSql(QStringLiteral("f")), LedgerCountedLineSql(QStringLiteral("f")));
    // The ledger lines by partner and document number, read once per partner and kept for the rest
    // of the call, since both passes over the rows and the closing part ask for the same partners.
    // In each line cd and cc are the debit and credit of the customer side; sd and sc are those of
    // the supplier side, where t_osszeg and k_osszeg change places.
    QHash<qint64, QHash<QString, QJsonObject>> ledger;
    // Reads a partner's ledger at the first request and sets his opening day along with it. The
    // returned reference points into the hash and can become invalid when another partner is
    // added, so it has to be used up before the next call for a different partner.
    const auto ledgerOf = [&](qint64 customer) -> QHash<QString, QJsonObject> & {
        if (!ledger.contains(customer)) {
            QHash<QString, QJsonObject> &docs = ledger[customer];
            QJsonObject carrying;
            for (const QJsonObject &l : select(db, ledgerSql, {{"c", customer}, {"e", end}, {"s", start}})) {
                docs.insert(text(l.value(QStringLiteral("kont_bizszam"))), l);
                // Documents of kind N are the opening ones. They stay in the map under their own
                // numbers and are also added up in carrying: the first one met gives the account,
                // the kind and the day, and the later ones add just their four amounts.
                if (text(l.value(QStringLiteral("kind"))) != u"N")
                    continue;
                // The opening's documents of the partner together carry his earlier items.
                if (carrying.isEmpty())
                    carrying = l;
                else
                    for (const char *f : {"cd", "cc", "sd", "sc"})
                        carrying[QLatin1String(f)] = decimalNumber(carrying.value(QLatin1String(f))) +
                                                     decimalNumber(l.value(QLatin1String(f)));
            }
            if (!carrying.isEmpty()) {
                docs.insert(opening, carrying);
                // The opening counts from the first day of its year, whatever day it was posted
                // on. Posted on 2024-01-02 it gives "2024-01-01", so an item of 2023-11-20 is
                // carried by it and one of 2024-01-15 is held against its own document.
                openingDay.insert(customer, text(carrying.value(QStringLiteral("day"))).left(4) +
                                                QStringLiteral("-01-01"));
            }
        }
        return ledger[customer];
    };
    // Names must be in lower case and present among the columns: for an unknown name the map
    // returns 0, which is the position of the guid. To write, the row must already have its full
    // length, because put assigns to an existing cell and does not append.
    const auto cell = [&](const QJsonArray &row, const char *name) { return row.at(at.value(QLatin1String(name))); };
    const auto put = [&](QJsonArray &row, const char *name, const QJsonValue &v) { row[at.value(QLatin1String(name))] = v; };
    const auto fillLedger = [&](QJsonArray &row, const QJsonObject &l) {
        put(row, "b_cus_debit_amount", decimalNumber(l.value(QStringLiteral("cd"))));
        put(row, "b_cus_credit_amount", decimalNumber(l.value(QStringLiteral("cc"))));
        put(row, "b_sup_debit_amount", decimalNumber(l.value(QStringLiteral("sd"))));
        put(row, "b_sup_credit_amount", decimalNumber(l.value(QStringLiteral("sc"))));
        put(row, "account_number", l.value(QStringLiteral("account_number")));
        put(row, "bizonylattipus", l.value(QStringLiteral("kind")));
        put(row, "kont_id", integer(l.value(QStringLiteral("kont_id"))));
    };
    // The items one ledger document stands for (a statement whose lines pay several
    // invoices): the module's sums of them by side, each side's balance.
    struct Shared
    {
        int items = 0;
        double cus = 0, sup = 0;
        bool given = false;
    };
    QHash<QString, Shared> shared;
    // The partner is part of the key because two partners can have documents of the same number.
    // Both passes must build the key in the same way, with the opening in place of the number for
    // carried items, or the second pass finds an empty group.
    const auto sharedKey = [](qint64 customer, const QString &number) {
        return QString::number(customer) + u'|' + number;
    };
    // This first pass adds up the groups before a row is filled: whether an item gets its own part
    // or the whole ledger amount depends on the sum of its group, and that is known after the last
    // row. Link rows are passed over, since their amounts repeat parts of what the document rows
    // already hold.
    for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray row = r.toArray();
        if (integer(row.at(at.value(QStringLiteral("sorsz_tip")))) != 0)
            continue;
        const qint64 owner = integer(row.at(at.value(QStringLiteral("customer_id"))));
        // Called for its effect: it loads the partner's opening day, which carried needs in the
        // next statement.
        ledgerOf(owner);
        Shared &g = shared[sharedKey(owner,
                                     carried(owner, row.at(at.value(QStringLiteral("document_date"))))
                                         ? opening
                                         : text(row.at(at.value(QStringLiteral("document_number")))))];
        ++g.items;
        g.cus += decimalNumber(row.at(at.value(QStringLiteral("cus_debit_amount")))) -
                 decimalNumber(row.at(at.value(QStringLiteral("cus_credit_amount"))));
        g.sup += decimalNumber(row.at(at.value(QStringLiteral("sup_debit_amount")))) -
                 decimalNumber(row.at(at.value(QStringLiteral("sup_credit_amount"))));
    }
    QJsonArray out;
    // The document numbers the account items have accounted for, by partner. The closing part
    // lists the ledger documents that are not in here.
    QHash<qint64, QSet<QString>> seen;
    QHash<qint64, QJsonArray> partnerRow;
    for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
        QJsonArray row = r.toArray();
        // Brings the row to the new width, so that put can assign to the added cells.
        while (row.size() < cols.size())
            row.append(QJsonValue());
        const qint64 customer = integer(cell(row, "customer_id"));
        ledgerOf(customer);
        const QString number =
            carried(customer, cell(row, "document_date")) ? opening : text(cell(row, "document_number"));
        if (!partnerRow.contains(customer))
            partnerRow.insert(customer, row);
        // The ledger amounts start from 0 on link rows as well, and on documents the ledger does
        // not know. Such a document then differs by its whole balance, unless that is 0 itself.
        for (const char *f : {"b_cus_debit_amount", "b_cus_credit_amount", "b_sup_debit_amount", "b_sup_credit_amount"})
            put(row, f, 0.0);
        if (integer(cell(row, "sorsz_tip")) == 0) {
            seen[customer].insert(number);
            const QHash<QString, QJsonObject> &docs = ledgerOf(customer);
            Shared &group = shared[sharedKey(customer, number)];
            // Items the opening carries where it carries nothing of the partner balance out.
            if (docs.contains(number) || number == opening) {
                const QJsonObject l = docs.value(number);
                fillLedger(row, l);
                // Of a document that stands for several items, each item is held against its
                // own part where the items together make what the ledger holds; else the
                // whole stands at its first item, and the others at nothing.
                const bool agrees =
                    std::fabs(group.cus - (decimalNumber(l.value(QStringLiteral("cd"))) -
                                           decimalNumber(l.value(QStringLiteral("cc"))))) < 0.005 &&
                    std::fabs(group.sup - (decimalNumber(l.value(QStringLiteral("sd"))) -
                                           decimalNumber(l.value(QStringLiteral("sc"))))) < 0.005;
                // The item's own four amounts are copied into the columns of the same name with
                // "b_" in front, over what fillLedger has just written. The account, the kind and
                // the posting from the ledger line stay.
                if (group.items > 1 && agrees)
                    for (const char *f :
                         {"cus_debit_amount", "cus_credit_amount", "sup_debit_amount", "sup_credit_amount"})
                        put(row, (QStringLiteral("b_") + QLatin1String(f)).toLatin1().constData(),
                            decimalNumber(cell(row, f)));
                else if (group.items > 1 && group.given)
                    for (const char *f : {"b_cus_debit_amount", "b_cus_credit_amount", "b_sup_debit_amount",
                                          "b_sup_credit_amount"})
                        put(row, f, 0.0);
                group.given = true;
            }
            // What the item stands at on each side: a document the ledger books on both sides
            // of the account (an end invoice with its advance taken off) agrees by its balance.
            bool differ = false;
            for (const auto &[debit, credit] : {std::pair{"cus_debit_amount", "cus_credit_amount"},
                                                std::pair{"sup_debit_amount", "sup_credit_amount"}}) {
                const QString bookedDebit = QStringLiteral("b_") + QLatin1String(debit),
                              bookedCredit = QStringLiteral("b_") + QLatin1String(credit);
                // Compares balances, not debit with debit. A module debit of 800 agrees with a
                // ledger debit of 1000 and credit of 200. A difference of up to 0.0049 passes,
                // which covers the noise of adding floating-point numbers but not a whole
                // hundredth.
                const double module = decimalNumber(cell(row, debit)) - decimalNumber(cell(row, credit));
                const double booked = decimalNumber(row.at(at.value(bookedDebit))) -
                                      decimalNumber(row.at(at.value(bookedCredit)));
                differ = differ || std::fabs(module - booked) > 0.0049;
            }
            put(row, "booking_diff", differ ? QStringLiteral("y") : QString());
        }
        out.append(row);
    }
    // This part relies on seen, so it has to come after the loop above. caAccount lets settled
    // items through when must_show is set; without them their ledger documents would be listed
    // here as if the module had no item for them.
    if (caText(doc, "must_show") == QLatin1String("y")) {
        // The partner asked for, else the partners the items belong to.
        QList<qint64> partners;
        // A partner asked for by number is looked at even if he has no account item in the list;
        // his ledger is then read here for the first time. Without one, just the partners who have
        // a row in the list are gone through.
        if (const qint64 asked = integer(memberOf(doc, QStringLiteral("akt_cus"))); asked > 0)
            partners << asked;
        else
            partners = partnerRow.keys();
        for (const qint64 customer : std::as_const(partners)) {
            const QJsonObject c = firstRow(db,
                                           QStringLiteral("select cus_name, trim(cus_name || case when cus_tel is null "
                                                          "then '' else ' (' || cus_tel || ')' end) cus_tel from "
                                                          "customer where cus_id = :c"),
                                           {{"c", customer}});
            const QHash<QString, QJsonObject> &docs = ledgerOf(customer);
            for (auto it = docs.cbegin(); it != docs.cend(); ++it) {
                const QJsonObject &l = it.value();
                const QString number = text(l.value(QStringLiteral("kont_bizszam")));
                // Three kinds of entry are left out: the summed opening, which is no document of
                // its own; documents that an item was already held against; and the opening
                // documents themselves when earlier items were held against their sum. The first
                // is told by its key, because the entry still carries the number of the opening
                // document it was started from.
                if (it.key() == opening || seen.value(customer).contains(number) ||
                    (seen.value(customer).contains(opening) && text(l.value(QStringLiteral("kind"))) == u"N"))
                    continue;
                // A new row starts as empty cells in the full width, so what is not set below
                // stays null.
                QJsonArray row;
                for (qsizetype i = 0; i < cols.size(); ++i)
                    row.append(QJsonValue());
                // The guid is made from the posting's id, for instance "kont:512", since there is
                // no account item to take it from. kiegyid gets the same value, as it does on the
                // document rows of the query.
                put(row, "guid", QStringLiteral("kont:%1").arg(integer(l.value(QStringLiteral("kont_id")))));
                put(row, "kiegyid", cell(row, "guid"));
                put(row, "sorsz_tip", 0);
                put(row, "document_type_id", 0);
                put(row, "customer_account_type_id", 0);
                put(row, "customer_id", customer);
                put(row, "cus_name", c.value(QStringLiteral("cus_name")));
                put(row, "cus_tel", c.value(QStringLiteral("cus_tel")));
                put(row, "document_number", number);
                put(row, "biz_date", l.value(QStringLiteral("day")));
                put(row, "document_date", l.value(QStringLiteral("day")));
                put(row, "tipus_str", QStringLiteral("Főkönyvi tétel"));
                for (const char *f : {"cus_debit_amount", "cus_credit_amount", "sup_debit_amount", "sup_credit_amount"})
                    put(row, f, 0.0);
                fillLedger(row, l);
                // The module's side of such a row is 0, so a ledger document whose debit and
                // credit cancel out on both sides is no difference; with a balance left on either
                // side it is marked.
                const bool balanced = std::fabs(decimalNumber(l.value(QStringLiteral("cd"))) -
                                                decimalNumber(l.value(QStringLiteral("cc")))) < 0.005 &&
                                      std::fabs(decimalNumber(l.value(QStringLiteral("sd"))) -
                                                decimalNumber(l.value(QStringLiteral("sc")))) < 0.005;
                put(row, "booking_diff", balanced ? QString() : QStringLiteral("y"));
                out.append(row);
            }
        }
    }
    QJsonObject booked = rows;
    booked.insert(QStringLiteral("cols"), cols);
    booked.insert(QStringLiteral("rows"), out);
    return booked;
}

// The marks of the transfer batch editor's account list: the partner's bank account
// numbers, the batch (and its state) of a transfer already paying the item, and the
// document and filing numbers under the names the editor reads.
QJsonObject caBankExport(Database &db, const QJsonObject &rows)
{
    QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
    QHash<QString, int> at;
    for (qsizetype i = 0; i < cols.size(); ++i)
        at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
    // The marks were empty texts in the query: they get the room of what they now hold.
    for (qsizetype i = 0; i < cols.size(); ++i) {
        // Kind and size are changed in the column description alone; the cells get their values in
        // the row loop.
        QJsonObject c = cols.at(i).toObject();
        const QString name = c.value(QStringLiteral("name")).toString().toLower();
        if (name == QLatin1String("bank_accountno") || name == QLatin1String("bank_account") ||
            name == QLatin1String("head_id") || name == QLatin1String("flag")) {
            c.insert(QStringLiteral("kind"), QStringLiteral("CHAR"));
            c.insert(QStringLiteral("size"), 400);
            cols[i] = c;
        }
    }
    // These two columns go to the end, and the row loop appends their two values in the same
    // order, the document number first and the filing number second.
    for (const char *name : {"BIZ_SZAM1", "BIZSZ_STR1"}) {
        at.insert(QString::fromLatin1(name).toLower(), int(cols.size()));
        cols.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 60}});
    }
    QHash<qint64, QString> accounts;
    for (const QJsonObject &c : select(db, QStringLiteral("select cus_id, bank_accountno from customer where "
                                                          "bank_accountno is not null")))
        accounts.insert(integer(c.value(QStringLiteral("cus_id"))), text(c.value(QStringLiteral("bank_accountno"))));
    // The latest batch of a transfer paying the item, alone or among several.
    QHash<qint64, QPair<qint64, QString>> batches;
    // An item is reached in two ways: directly by foly_id, or through the list of accounts of a
    // transfer that pays several. QHash::insert replaces an earlier entry, so with the rows in
    // ascending order of head_id the highest one remains: an item in batches 14 and 21 ends up
    // with 21. Without the ordering the result would be left to chance.
    for (const QJsonObject &b :
         select(db, QStringLiteral("select p.account_id, h.head_id, nvl(h.flag, '') flag from (select foly_id "
                                   "account_id, head_id from ebank_item_out where foly_id is not null union all "
                                   "select a.account_id, i.head_id from ebank_item_out_accounts a join "
                                   "ebank_item_out i on i.item_id = a.item_id) p join ebank_head h on h.head_id = "
                                   "p.head_id order by h.head_id")))
        batches.insert(integer(b.value(QStringLiteral("account_id"))),
                       {integer(b.value(QStringLiteral("head_id"))), text(b.value(QStringLiteral("flag")))});
    // -1 marks a column that the rows do not have; the loop tests for it before it touches the
    // cell.
    const int customer = at.value(QStringLiteral("customer_id"), -1), account = at.value(QStringLiteral("account_id"), -1),
              kind = at.value(QStringLiteral("sorsz_tip"), -1), number = at.value(QStringLiteral("document_number"), -1),
              filing = at.value(QStringLiteral("bizsz_str"), -1), accountNo = at.value(QStringLiteral("bank_accountno"), -1),
              head = at.value(QStringLiteral("head_id"), -1), flag = at.value(QStringLiteral("flag"), -1);
    QJsonArray out;
    for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
        QJsonArray row = r.toArray();
        row.append(number >= 0 ? row.at(number) : QJsonValue(QString()));
        row.append(filing >= 0 ? row.at(filing) : QJsonValue(QString()));
        // This is done for link rows too, as they carry the same partner. A partner without an
        // entry gets an empty text.
        if (accountNo >= 0 && customer >= 0)
            row[accountNo] = accounts.value(integer(row.at(customer)));
        // Only the document rows are paid by a transfer.
        if (head >= 0 && flag >= 0 && account >= 0 && kind >= 0 && integer(row.at(kind)) == 0) {
            const auto batch = batches.constFind(integer(row.at(account)));
            if (batch != batches.constEnd()) {
                row[head] = QString::number(batch->first);
                row[flag] = batch->second;
            }
        }
        out.append(row);
    }
    QJsonObject marked = rows;
    marked.insert(QStringLiteral("cols"), cols);
    marked.insert(QStringLiteral("rows"), out);
    return marked;
}

// Runs the one account statement and passes its rows to at most one of the three additions. Their
// order decides if several are asked for: the ledger comparison goes before the transfer marks,
// and these before the ageing.
QJsonValue caAccount(Database &db, const QJsonObject &doc, qint64 userId)
{
    CaFilter f;
    caCriteria(f, doc, userId, db);
    // A user sees the items of the sides their rights open: customers' with a customer
    // right, suppliers' with a supplier right.
    const bool customers = userHasRight(db, userId, QStringLiteral("account_query_customer")) ||
                           userHasRight(db, userId, QStringLiteral("account_query_customer_all")) ||
                           userHasRight(db, userId, QStringLiteral("account_mod_customer"));
    const bool suppliers = userHasRight(db, userId, QStringLiteral("account_query_supplier")) ||
                           userHasRight(db, userId, QStringLiteral("account_query_supplier_all")) ||
                           userHasRight(db, userId, QStringLiteral("account_mod_supplier"));
    if (!customers)
        f.where << QStringLiteral("a.customer_account_type_id <> 1");
    if (!suppliers)
        f.where << QStringLiteral("a.customer_account_type_id <> 2");
    const QString vdatig = caText(doc, "vdatig");
    // The empty text counts as null in the statement dialect: a flag tells "no date".
    f.bind(QStringLiteral("vdatig_set"), vdatig.isEmpty() ? 0 : 1);
    // With the flag at 0 the statement does not look at this date; a value is bound all the same,
    // because the placeholder stands in its text. A given day counts up to its end, so links made
    // on the day itself are included.
    f.bind(QStringLiteral("vdatig"), vdatig.isEmpty() ? QStringLiteral("9999-12-31") : caDay(vdatig, true));
    // A list with the unmatched ledger documents needs the settled items as well, so must_show
    // overrides kif. caBooked would otherwise find their documents in the ledger and no item to
    // them.
    const bool mustShow = caText(doc, "must_show") == QLatin1String("y");
    f.bind(QStringLiteral("kif"), mustShow ? 1 : integer(memberOf(doc, QStringLiteral("kif"))));
    // The statement is a union of document rows and link rows, and these two flags switch its
    // halves off: only_switch leaves the links alone in the list, and switch_not leaves the
    // documents alone. With both set to "y" the list is empty.
    f.bind(QStringLiteral("docs"), caText(doc, "only_switch") == QLatin1String("y") ? 0 : 1);
    f.bind(QStringLiteral("links"), caText(doc, "switch_not") == QLatin1String("y") ? 0 : 1);
    // The same currency under two names, one for each half of the union.
    for (const char *name : {"home_1", "home_2"})
        f.bind(QLatin1String(name), QStringLiteral("HUF"));
    // The conditions stand after a "where" that is already in the statement, so an empty list is
    // replaced by one that is true for every row. The prefix conditions bring '%' signs with them;
    // this text is inserted by a single arg call, so they are not read as markers.
    const QString where = f.where.isEmpty() ? QStringLiteral("1 = 1") : f.where.join(QStringLiteral(" and "));
    // The statement first turns each link into two lines, one for each of its items, so an item
    // finds its links whichever end it stands at. What is settled moves the amount towards 0: 1000
    // less links of 400 leaves 600, and -1000 leaves -600. The sort keys put the document row
    // before its links, and they come from the document on both kinds of row, so the links stay
    // beneath it. In v_kapcs and s_kapcs 0 means no link, 1 partly settled, 2 settled, and 3 that
    // the mark does not apply to the row.
    const QJsonObject rows = db.executeQuery(QString::fromUtf8(kCaAccountSql).arg(where), f.binds);
    if (caText(doc, "booking_datas") == QLatin1String("y"))
        return caBooked(db, rows, doc);
    if (caText(doc, "bank_export") == QLatin1String("y"))
        return caBankExport(db, rows);
    if (caText(doc, "korosodas") != QLatin1String("y"))
        return rows;
    // The ageing uses the same day as the cut-off of the links, so open amounts and days overdue
    // belong together. The text was already checked by caDay above, so it can be read here without
    // another test.
    return caAged(db, rows, vdatig.isEmpty() ? ServerToday() : QDate::fromString(vdatig.left(10), "yyyy.MM.dd"));
}

// The partners of the several-partner list: by name prefix, or by tax number.
QJsonValue caPartners(Database &db, const QString &partnerText, const QString &taxNumber)
{
    // A tax number goes before the name, which is then not used. Its first eight characters
    // decide, as in caCriteria, so several partners can come back for one number.
    if (!taxNumber.trimmed().isEmpty())
        return db.executeQuery(
            QStringLiteral("select cus_id, cus_name, trim(nvl(cus_postcode, '') || ' ' || nvl(cus_city, '') || "
                           "', ' || nvl(cus_address, '')) cim, cus_guid from customer where deleted is null and "
                           "substr(cus_cessnum, 1, 8) = substr(:tax, 1, 8) order by cus_name"),
            bindList({{"tax", taxNumber.trimmed()}}));
    return db.executeQuery(
        QStringLiteral("select cus_id, cus_name, trim(nvl(cus_postcode, '') || ' ' || nvl(cus_city, '') || ', ' "
                       "|| nvl(cus_address, '')) cim, cus_guid from customer where deleted is null and "
                       "upper(cus_name) like upper(:name) || '%' order by cus_name"),
        bindList({{"name", partnerText.trimmed()}}));
}

// An invoice the customer account holds no item of (one without a partner, a counter
// sale): its head as the settlement window shows an account item, in the books' currency
// and its own, with what is still to pay.
QJsonValue caUnaccountedInvoice(Database &db, const QString &guid)
{
    // Currency 1 is the books' currency, and an invoice without a currency counts as that; its
    // amounts are taken as they are. Others are multiplied by the rate and rounded to two
    // decimals: with 100 to pay, 40 paid and a rate of 390, ossz_curr is 60 and ossz is 23400. The
    // rest is worked out before the conversion, not as a difference of two rounded amounts.
    return db.executeQuery(
        QStringLiteral(
            "select 1 document_type_id, i.inv_id, i.cus_id customer_id, i.create_date document_date, "
            "(select description from code_list where list_name = 'cus_acc_doc_type' and item_id = 1) tipus_str, "
            "i.filing_prefix document_number, c.iso_code currency_iso_code, nvl(i.to_pay, 0) biz_osszeg_curr, "
            "nvl(i.to_pay, 0) - nvl(i.paid_value, 0) ossz_curr, "
            "case when nvl(i.currency_id, 1) = 1 then nvl(i.to_pay, 0) else round(nvl(i.to_pay, 0) * "
            "nvl(i.rate, 1), 2) end biz_osszeg, "
            "case when nvl(i.currency_id, 1) = 1 then nvl(i.to_pay, 0) - nvl(i.paid_value, 0) else "
            "round((nvl(i.to_pay, 0) - nvl(i.paid_value, 0)) * nvl(i.rate, 1), 2) end ossz "
            "from invoice i left join currency c on c.currency_id = nvl(i.currency_id, 1) where i.inv_guid = :g"),
        bindList({{"g", guid}}));
}

// What the cash documents' and the bank statements' lines paid on that invoice, as rows of
// the settlement window's list.
QJsonValue caUnaccountedInvoicePayments(Database &db, const QString &guid)
{
    // Cash lines come with document type 4 and bank lines with 3, the two types that the account
    // query treats as payments. The halves of the union are matched by position, so a column added
    // to one must be added at the same place in the other. The final "order by 2" means the
    // document date. Amounts are shown without their sign.
    return db.executeQuery(
        QStringLiteral(
            "select 4 document_type_id, h.document_date biz_date, (select description from code_list where "
            "list_name = 'cus_acc_doc_type' and item_id = 4) tipus_str, h.document_number, h.document_number "
            "bizsz_str, abs(t.item_amount_curr_f) document_amount_curr, c.iso_code currency_iso_code, "
            "abs(t.item_amount_f) document_amount, (select iso_code from currency where currency_id = 1) def_curr_code, h.document_date rel_create_date, "
            "'Vevő' acc_type_str, h.document_guid cash_document_guid "
            "from invoice i join cash_doc_cache_item t on t.inv_id = i.inv_id join cash_doc_cache h on "
            "h.document_guid = t.document_guid left join currency c on c.currency_id = nvl(t.currency_id, "
            "h.currency_id) where i.inv_guid = :g "
            "union all select 3, d.document_date, (select description from code_list where list_name = "
            "'cus_acc_doc_type' and item_id = 3), d.document_number, d.document_number, "
            "abs(b.item_amount_curr), d.currency_iso_code, abs(b.item_amount), (select iso_code from currency where "
            "currency_id = 1), d.document_date, 'Vevő', "
            "null from invoice i join bank_document_item b on b.inv_id = i.inv_id join bank_document d on d.id = "
            "b.bank_document_id where i.inv_guid = :g order by 2"),
        bindList({{"g", guid}}));
}

// The minus sign of the code supplies the hyphen of the prefix: -20104 gives "ORA-20104: " and the
// message. As it does not return, callers can use it as a plain guard and need no return after it.
[[noreturn]] void caRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: ").arg(code) + message, code);
}

void caRequireMod(Database &db, qint64 userId)
{
    requireOneRight(db, userId, {QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")});
}

// The open amount of an item on its own side, links of every date counted.
double caOpen(Database &db, const QString &guid)
{
    // The result is positive on both sides of the account, because the sign of the item is dropped
    // before the links are taken off: an item of -1000 with links of 400 has 600 open. A link
    // counts whether the item is its first or its second end. An item that does not exist is
    // refused here, so caInsertSettlement needs no test of its own.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select case when customer_account_type_id = 1 then cus_debit_amount - cus_credit_amount else "
            "sup_debit_amount - sup_credit_amount end orig, (select nvl(sum(amount), 0) from "
            "customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = a.guid) settled "
            "from customer_account a where guid = :g"),
        {{"g", guid}});
    if (row.isEmpty())
        caRefuse(-20001, QStringLiteral("Nincs ilyen folyószámla tétel: %1").arg(guid));
    return qAbs(decimalNumber(row.value(QStringLiteral("orig")))) - decimalNumber(row.value(QStringLiteral("settled")));
}

void caLog(Database &db, const QString &relation, const char *action, qint64 userId)
{
    // The log row is copied from the link's own row by the statement itself, so that row must
    // exist at this moment: after the insert when a link is made, before the delete when it is
    // removed. In the wrong order the select finds nothing and no log row is written, without an
    // error.
    execute(db,
            QStringLiteral("insert into customer_account_relation_log (log_id, relation_guid, action, acc_guid_1, "
                           "acc_guid_2, amount, amount_curr, relation_date, usr_id, log_date) select :id, guid, "
                           ":action, acc_guid_1, acc_guid_2, amount, amount_curr, relation_date, :u, sysdate from "
                           "customer_account_relation where guid = :g"),
            {{"id", nextKey(db, "customer_account_relation_log", "log_id")},
             {"action", QLatin1String(action)},
             {"u", userId},
             {"g", relation}});
}

QJsonValue caInsertSettlement(Database &db, const QJsonObject &doc, qint64 userId)
{
    caRequireMod(db, userId);
    const QString one = caText(doc, "pacc_guid_1"), two = caText(doc, "pacc_guid_2");
    // An item linked with itself would have the link counted at both ends, and so twice in its
    // settled amount.
    if (one.isEmpty() || two.isEmpty() || one == two)
        caRefuse(-20104, QStringLiteral("A kiegyenlítéshez két különböző tétel kell"));
    const double amount = checkedMoney(memberOf(doc, QStringLiteral("pamount")),
                                       QStringLiteral("a_insert_settlement"), MoneySign::Any, 2, true);
    if (amount <= 0)
        caRefuse(-20104, QStringLiteral("A kiegyenlítés összege nem lehet nulla vagy negatív"));
    // The amount has to fit into what is open on both items: with 1000 and 300 open, 300 is the
    // most that can be linked. The added 0.005 keeps a full settlement from failing on the noise
    // of floating-point subtraction.
    for (const QString &g : {one, two})
        if (caOpen(db, g) + 0.005 < amount)
            caRefuse(-20104, QStringLiteral("A kiegyenlítés összege meghaladja a tétel nyitott összegét"));
    // Without a sent date the server's day counts. caDay adds a time, which is cut off again,
    // because the day is needed alone for the closing check and gets its midnight back in the
    // insert.
    QString day = ServerNow().date().toString(Qt::ISODate);
    if (const QString sent = caText(doc, "pcompensate_date"); !sent.isEmpty()) {
        day = caDay(sent, false).left(10);
    }
    refuseClosedDay(db, QDate::fromString(day, Qt::ISODate), CloseScope::Settlement);
    // The number comes from the key of the log, not of the link table. The log gets a row when a
    // link is made and another when it is deleted, so it also knows links that are gone.
    const QString guid =
        QStringLiteral("{CR-%1}").arg(nextKey(db, "customer_account_relation_log", "log_id"));
    const double curr = checkedMoney(memberOf(doc, QStringLiteral("pamount_curr")),
                                     QStringLiteral("a_insert_settlement"), MoneySign::NotNegative);
    // The link and its log row belong together, so they are written under one savepoint.
    inSavepoint(db, QStringLiteral("a_insert_settlement"), [&] {
        // If no amount in the currency was sent, the plain amount is stored in its place; the
        // account query does the same for rows where the column is null. The compensate mark is
        // "y" or null, not "n".
        execute(db,
                QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                               "amount_curr, relation_date, compensate, record_create_user_id, record_create_date) "
                               "values (:g, :a, :b, :amount, :curr, :day, :comp, :u, sysdate)"),
                {{"g", guid},
                 {"a", one},
                 {"b", two},
                 {"amount", amount},
                 {"curr", curr != 0 ? curr : amount},
                 {"day", day + QStringLiteral(" 00:00:00")},
                 {"comp", integer(memberOf(doc, QStringLiteral("pmay_compensate"))) == 1 ? QJsonValue(QStringLiteral("y"))
                                                                                       : QJsonValue()},
                 {"u", userId}});
        caLog(db, guid, "I", userId);
    });
    return QJsonObject{{QStringLiteral("guid"), guid}};
}

QJsonValue caDeleteRelation(Database &db, const QJsonObject &doc, qint64 userId)
{
    caRequireMod(db, userId);
    const QString guid = caText(doc, "pguid");
    // The link is read before it is deleted, for two reasons: a link that somebody else has
    // removed in the meantime gets its own message, and the day of the link decides whether it may
    // still be touched.
    const QJsonObject rel = firstRow(
        db, QStringLiteral("select date(relation_date) d from customer_account_relation where guid = :g"),
        {{"g", guid}});
    if (rel.isEmpty())
        caRefuse(-20101, QStringLiteral("A kiegyenlítés már nem létezik"));
    // The closing day itself is closed.
    refuseClosedDay(db, rel.value(QStringLiteral("d")), CloseScope::Settlement);
    // The log comes first, since caLog copies the row that the next statement removes.
    inSavepoint(db, QStringLiteral("delete_cus_acc_relation"), [&] {
        caLog(db, guid, "D", userId);
        execute(db, QStringLiteral("delete from customer_account_relation where guid = :g"), {{"g", guid}});
    });
    return QJsonObject();
}

// The compensations that hold an item (or the items of a link).
QJsonValue caCompensations(Database &db, const QString &relation, const QString &item)
{
    // Gathers the accounts to look for: both ends of the link, and the single item if one is
    // given. As an aggregate it gives one row even when nothing is found, with a count of 0 and no
    // document number; of several compensations the highest number is shown.
    return db.executeQuery(
        QStringLiteral("with ends as (select acc_guid_1 g from customer_account_relation where guid = :rel_1 "
                       "union all select acc_guid_2 from customer_account_relation where guid = :rel_2 "
                       "union all select :item where :item_set = 1) "
                       "select count(*) c_ount, max(k.document_number) docnum from kompenzal k where "
                       "k.source_account_guid in (select g from ends) or k.target_account_guid in (select g from ends)"),
        bindList({{"rel_1", relation}, {"rel_2", relation}, {"item", item}, {"item_set", item.isEmpty() ? 0 : 1}}));
}

// The buckets as the ageing list's register writes them: all of them replaced.
QJsonValue caWriteBuckets(Database &db, const QJsonArray &rows, qint64 userId)
{
    caRequireMod(db, userId);
    // The rows are checked one by one as they are inserted, when the old buckets are already
    // deleted, so the delete and the inserts have to stand under the same savepoint.
    inSavepoint(db, QStringLiteral("payment_deadlines"), [&] {
        execute(db, QStringLiteral("delete from payment_deadline_bucket"));
        for (const QJsonValue &v : rows) {
            const QJsonObject b = v.toObject();
            bool number = false;
            const int days = text(b.value(QStringLiteral("max_day"))).trimmed().toInt(&number);
            // "30" is taken; "30.5", "abc" and "0" are refused. A limit must be above 0 because
            // caAged puts what is 0 or fewer days late into the column for amounts not yet due,
            // before it looks at a bucket.
            if (!number || days <= 0)
                caRefuse(-20001, QStringLiteral("Hibás határidő: %1").arg(text(b.value(QStringLiteral("max_day")))));
            execute(db,
                    QStringLiteral("insert into payment_deadline_bucket (max_day, description) values (:d, :t)"),
                    {{"d", days}, {"t", text(b.value(QStringLiteral("description"))).trimmed()}});
        }
    });
    return QJsonValue(true);
}

void setupCustomerAccounts(AppServer &server)
{
    Database &db = server.database();
    // The account windows' reads: under any one of their rights.
    const auto accountDoor = [] {
        return anyRightOf({"account_query_customer", "account_query_customer_all", "account_query_supplier",
                           "account_query_supplier_all", "account_mod_customer", "account_mod_supplier"});
    };
    const auto requireAccountRight = [&db](qint64 userId) {
        requireOneRight(db, userId,
                        {QStringLiteral("account_query_customer"), QStringLiteral("account_query_customer_all"),
                         QStringLiteral("account_query_supplier"), QStringLiteral("account_query_supplier_all"),
                         QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")});
    };
    server.registerMethod(QStringLiteral("current_accounting.get_account"), accountDoor(),
                          [&db, requireAccountRight](RpcContext &ctx, const QJsonArray &p) {
                              requireAccountRight(ctx.session.userId);
                              return caAccount(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject(),
                                               ctx.session.userId);
                          });
    server.serveOnReaders(QStringLiteral("current_accounting.get_account")); // a search: it reads alone
    // The settlement window's view of an invoice without a customer account item.
    for (const char *name :
         {"invoice_document.get_invoice_datas_for_for_show_paid", "invoice_document.get_invoice_paid_datas"}) {
        // Tells the two names apart by their ending: "get_invoice_paid_datas" has it and lists the
        // payments, the other one gives the invoice's head. The result is captured by value, since
        // the handler runs long after the loop.
        const bool payments = QLatin1String(name).endsWith(QLatin1String("paid_datas"));
        server.registerMethod(QString::fromLatin1(name), accountDoor(),
                              [&db, requireAccountRight, payments](RpcContext &ctx, const QJsonArray &p) {
                                  requireAccountRight(ctx.session.userId);
                                  const QString guid = (p.isEmpty() ? QJsonObject() : p.at(0).toObject())
                                                           .value(QStringLiteral("pid"))
                                                           .toString();
                                  return payments ? caUnaccountedInvoicePayments(db, guid)
                                                  : caUnaccountedInvoice(db, guid);
                              });
    }
    const auto first = [](const QJsonArray &p) { return p.isEmpty() ? QJsonObject() : p.at(0).toObject(); };
    server.registerMethod(QStringLiteral("current_accounting.get_payment_deadlines"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              return db.executeQuery(QString::fromLatin1(kCaBucketsSql), {});
                          });
    server.registerMethod(QStringLiteral("current_accounting.write_payment_deadlines"), byData("a customer or supplier account's editing right", {"account_mod_customer", "account_mod_supplier"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // A missing list is refused before caWriteBuckets is reached, so
                              // that a call without parameters does not empty the table. A list
                              // that is there but has no rows is taken as it is.
                              if (p.isEmpty() || !p.at(0).isArray())
                                  caRefuse(-20001, QStringLiteral("A határidők listája hiányzik."));
                              return caWriteBuckets(db, p.at(0).toArray(), ctx.session.userId);
                          });
    server.registerMethod(QStringLiteral("current_accounting.a_insert_settlement"), declaredWrites(),
                          [&db, first](RpcContext &ctx, const QJsonArray &p) {
                              return caInsertSettlement(db, first(p), ctx.session.userId);
                          });
    server.registerMethod(QStringLiteral("current_accounting.delete_cus_acc_relation"), declaredWrites(),
                          [&db, first](RpcContext &ctx, const QJsonArray &p) {
                              return caDeleteRelation(db, first(p), ctx.session.userId);
                          });
    // By the row's guid: a link row's guid is "link:item".
    server.registerMethod(QStringLiteral("compensal.get_comp_acc_id"), anyUser(AnyUser::Lookup), [&db, first](RpcContext &, const QJsonArray &p) {
        // A link row's "{CR-12}:{A}" is split into the link "{CR-12}" and the item "{A}". The guid
        // of a document row has no colon, so both parts are the whole guid: as a link it finds
        // nothing, and as an item it finds itself. One call thus serves both kinds of row.
        const QString id = caText(first(p), "pid");
        return caCompensations(db, id.section(u':', 0, 0), id.section(u':', -1));
    });
    server.registerMethod(QStringLiteral("compensal.get_comp_acc"), anyUser(AnyUser::Lookup), [&db, first](RpcContext &, const QJsonArray &p) {
        // Here the id is that of a link, and the empty second argument switches the single item
        // off.
        return caCompensations(db, caText(first(p), "pid"), QString());
    });
    const RightNeed modify{{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}};
    // Names the rights of the two methods registered with declaredWrites, by the same names as
    // above; a renamed method has to be changed here too. caRequireMod asks for the same two
    // rights again when the method runs.
    requireRightsFor(db, {{"current_accounting.a_insert_settlement", modify},
                          {"current_accounting.delete_cus_acc_relation", modify}});
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_cus_name"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The order of the parameters matters: the name comes first, the tax
                              // number second, and a filled tax number makes the name ineffective.
                              return caPartners(db, text(p.at(0)), text(p.at(1)));
                          });
}

} // namespace

// The address of the setup function is handed over here, so the methods above are registered when
// that function is called and not when this object is built.
const AreaRegistration customerAccountsArea("financecustomeraccounts", &setupCustomerAccounts);

} // namespace qiro::server
