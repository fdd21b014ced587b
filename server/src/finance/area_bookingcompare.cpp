// The reconciliation of the customer accounts with the general ledger, partner by
// partner up to an end date: accounting.get_account_booking_ballance prepares the
// comparison as a job of the user (the first call of an end date, or "GEN" again) and
// reads its steps ("READ" with a selector), and accounting.delete_0_balance_opening_items
// removes ledger opening items that balance to zero. The module's balance of a partner is
// the debit less the credit of its account items dated up to the end; the ledger's that of
// its lines on the customer accounts and, debit and credit turned, on the supplier accounts,
// as the chart keeps each account (an advance received is on neither). A partner differs when a balance differs by more than the tolerance or
// the item counts differ.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "serverjobs.h"
#include "servererror.h"

#include <QJsonDocument>

#include <cmath>
#include <map>

namespace qiro::server {

namespace {

// One partner as both sides see it: cus and sup come from the module's items, bCus and bSup from
// the ledger's lines. The zero defaults matter, since a partner found on one side only is compared
// with a balance and count of zero on the other.
struct BcPartner
{
    QString code, name, address, taxNumber, guid;
    double cus = 0, sup = 0, bCus = 0, bSup = 0;
    // The units differ: moduleCount is the number of customer_account rows, ledgerCount the number
    // of distinct kont_bizszam values, so a ledger document with three lines for the partner
    // counts once.
    qint64 moduleCount = 0, ledgerCount = 0;
};

// "yyyy.mm.dd hh:mm:ss" as sent, in the stored form.
QString bcEnd(const QString &sent)
{
    // The format is strict apart from blanks at the ends: a date without its time part is refused,
    // not completed.
    const QDateTime at = QDateTime::fromString(sent.trimmed(), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!at.isValid())
        throw DatabaseError(QStringLiteral("ORA-20001: Hibás egyeztetési dátum: %1").arg(sent), -20001);
    // "2024.03.31 23:59:59" becomes "2024-03-31 23:59:59". This text is the bound of both balance
    // queries and also the key of the user's run, so every call must go through this conversion to
    // find the same run.
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Merges two grouped queries by partner id and then fills in the names. The result is the union of
// both sides, in ascending id order. Nothing is cached: each call reads the tables again.
std::map<qint64, BcPartner> bcPartners(Database &db, const QString &end)
{
    std::map<qint64, BcPartner> partners;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select customer_id, sum(nvl(cus_debit_amount, 0) - nvl(cus_credit_amount, 0)) cus, "
                               "sum(nvl(sup_debit_amount, 0) - nvl(sup_credit_amount, 0)) sup, count(*) cnt from "
                               "customer_account where document_date <= :e group by customer_id"),
                {{"e", end}})) {
        // The subscript creates the partner on first sight; its ledger fields stay zero unless the
        // second query also finds it.
        BcPartner &p = partners[integer(r.value(QStringLiteral("customer_id")))];
        p.cus = decimalNumber(r.value(QStringLiteral("cus")));
        p.sup = decimalNumber(r.value(QStringLiteral("sup")));
        p.moduleCount = integer(r.value(QStringLiteral("cnt")));
    }
    // The inner select marks each line 'V', 'S' or null by the chart's side; null lines drop out
    // before grouping, so they reach neither the balances nor the count. On 'S' the sign is
    // turned: a ledger credit of 500 gives sup 500, which matches a module item with a supplier
    // debit of 500.
    for (const QJsonObject &r :
         select(db,
                QStringLiteral(
                    "select cus_id, sum(case when side = 'V' then t_osszeg - k_osszeg else 0 end) cus, "
                    "sum(case when side = 'S' then k_osszeg - t_osszeg else 0 end) sup, count(distinct "
                    "kont_bizszam) cnt from (select f.*, %1 side from fkv_forgalom f where f.cus_id is not null "
                    "and f.kont_status = 'K' and f.dim2_kont_datum <= :e and %2) where side is not null group by cus_id")
                    .arg(LedgerPartnerSideSql(QStringLiteral("f")), LedgerCountedLineSql(QStringLiteral("f"))),
                {{"e", end}})) {
        // Finds the entry made by the module's query or creates a new one, whose moduleCount is
        // then still 0.
        BcPartner &p = partners[integer(r.value(QStringLiteral("cus_id")))];
        p.bCus = decimalNumber(r.value(QStringLiteral("cus")));
        p.bSup = decimalNumber(r.value(QStringLiteral("sup")));
        p.ledgerCount = integer(r.value(QStringLiteral("cnt")));
    }
    // Runs one customer query for each partner, after both sides are merged, so partners known
    // only to the ledger get their name and address too.
    for (auto &[id, p] : partners) {
        const QJsonObject c = firstRow(db,
                                       QStringLiteral("select cus_code, cus_name, trim(nvl(cus_postcode, '') || ' ' || "
                                                      "nvl(cus_city, '') || ', ' || nvl(cus_address, '')) address, "
                                                      "cus_cessnum, cus_guid from customer where cus_id = :c"),
                                       {{"c", id}});
        p.code = text(c.value(QStringLiteral("cus_code")));
        p.name = text(c.value(QStringLiteral("cus_name")));
        p.address = text(c.value(QStringLiteral("address")));
        p.taxNumber = text(c.value(QStringLiteral("cus_cessnum")));
        p.guid = text(c.value(QStringLiteral("cus_guid")));
    }
    return partners;
}

// "b": only in the module, "m": only in the ledger, "" in both.
QString bcWhere(const BcPartner &p)
{
    // Presence is judged by the counts, not the balances: a partner whose items cancel out to zero
    // is still present on that side.
    if (p.ledgerCount == 0)
        return QStringLiteral("b");
    if (p.moduleCount == 0)
        return QStringLiteral("m");
    return QString();
}

// The customer and supplier sides are tested separately, so a surplus on one can't hide a shortage
// on the other. A difference equal to the tolerance still passes: with tolerance 1, 1000 against
// 1001 agrees and 1000 against 1002 does not.
bool bcBalancesDiffer(const BcPartner &p, double tolerance)
{
    return std::fabs(p.cus - p.bCus) > tolerance || std::fabs(p.sup - p.bSup) > tolerance;
}

// "DIFF" and "diff" are two separate keys, as JSON names are case-sensitive: "diff" tells of
// balances alone, "DIFF" of balances or counts, and "equ_diff" adds a partner missing on one side.
// With 3 items against 2 documents and equal balances, "count_diff", "DIFF" and "equ_diff" are "y"
// while "diff" is empty.
QJsonObject bcRow(qint64, const BcPartner &p, double tolerance)
{
    const bool counts = p.moduleCount != p.ledgerCount;
    const bool balances = bcBalancesDiffer(p, tolerance);
    const QString where = bcWhere(p);
    return QJsonObject{{QStringLiteral("cus_code"), p.code},
                       {QStringLiteral("CUS_NAME"), p.name},
                       {QStringLiteral("CUS_ADDRESS"), p.address},
                       {QStringLiteral("cus_cessnum"), p.taxNumber},
                       {QStringLiteral("CUS_GUID"), p.guid},
                       {QStringLiteral("CUS_BALLANCE"), p.cus},
                       {QStringLiteral("SUP_BALLANCE"), p.sup},
                       {QStringLiteral("m_cnt"), p.moduleCount},
                       {QStringLiteral("B_CUS_BALLANCE"), p.bCus},
                       {QStringLiteral("B_SUP_BALLANCE"), p.bSup},
                       {QStringLiteral("b_cnt"), p.ledgerCount},
                       {QStringLiteral("cus_diff"), where},
                       {QStringLiteral("count_diff"), counts ? QStringLiteral("y") : QString()},
                       {QStringLiteral("count_diff_desc"), counts ? QStringLiteral("Tételszám eltérés") : QString()},
                       {QStringLiteral("DIFF"), counts || balances ? QStringLiteral("y") : QString()},
                       {QStringLiteral("diff"), balances ? QStringLiteral("y") : QString()},
                       {QStringLiteral("equ_diff"), counts || balances || !where.isEmpty() ? QStringLiteral("y") : QString()}};
}

// Works from the current tables, not from anything the job stored, so two steps read one after the
// other can differ if postings changed in between.
QJsonValue bcRead(Database &db, const QString &end, double tolerance, qint64 selector)
{
    const std::map<qint64, BcPartner> partners = bcPartners(db, end);
    QJsonArray result;
    // The tallies cover all partners whatever the selector, but counts takes only those present on
    // both sides. With item counts 3/3, 2/1 and 4/0, where holds "" 2 and "b" 1, and counts holds
    // "" 1 and "y" 1.
    std::map<QString, qint64> where, counts;
    for (const auto &[id, p] : partners) {
        const QString w = bcWhere(p);
        ++where[w];
        if (w.isEmpty())
            ++counts[p.moduleCount != p.ledgerCount ? QStringLiteral("y") : QString()];
        // 1 takes partners only in the module, 2 only in the ledger, 3 those in both, 4 all with
        // module items, 5 all with ledger documents, 6 everyone. Any other value, 0 included,
        // leaves the row list empty.
        const bool take = (selector == 1 && w == QLatin1String("b")) || (selector == 2 && w == QLatin1String("m")) ||
                          (selector == 3 && w.isEmpty()) || (selector == 4 && p.moduleCount > 0) ||
                          (selector == 5 && p.ledgerCount > 0) || selector == 6;
        if (take)
            result.append(bcRow(id, p, tolerance));
    }
    QJsonObject reply{{QStringLiteral("result"), result}};
    // Selector 0 returns the group sizes beside an empty "result". A group without partners has no
    // row, so the reader can't count on all three being there.
    if (selector == 0) {
        QJsonArray summary;
        for (const auto &[w, n] : where)
            summary.append(QJsonObject{{QStringLiteral("cus_diff"), w}, {QStringLiteral("cnt"), n}});
        reply.insert(QStringLiteral("cus_diff"), summary);
    }
    // Splits the partners present on both sides by whether their counts agree; the rows themselves
    // are in "result".
    if (selector == 3) {
        QJsonArray summary;
        for (const auto &[c, n] : counts)
            summary.append(QJsonObject{{QStringLiteral("count_diff"), c}, {QStringLiteral("cnt"), n}});
        reply.insert(QStringLiteral("count_diff"), summary);
    }
    return reply;
}

// Deleting before inserting keeps one row per user and end date however often "GEN" is called.
// That row is what lets a later call with an empty mode find the comparison prepared.
QString bcStartJob(Database &db, const Session &session, const QString &end)
{
    execute(db, QStringLiteral("delete from booking_compare_run where user_id = :u and end_text = :e"),
            {{"u", session.userId}, {"e", end}});
    execute(db, QStringLiteral("insert into booking_compare_run (user_id, end_text, prepared_date) values (:u, :e, "
                               "sysdate)"),
            {{"u", session.userId}, {"e", end}});
    JobStart start;
    start.jobName = QStringLiteral("BOOKING_COMPARE");
    start.inOut = QStringLiteral("IN");
    start.options = QJsonObject{{QStringLiteral("end"), end}};
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("Folyószámla tételek összegyűjtése")},
                             QJsonArray{QStringLiteral("log"), QStringLiteral("Főkönyvi tételek összegyűjtése")},
                             QJsonArray{QStringLiteral("log"), QStringLiteral("Partnerenkénti összevetés")}};
    return startJob(db, session, start);
}

// The parameters are the end date, the tolerance, the mode and, for "READ", the selector.
QJsonValue bcCompare(Database &db, const Session &session, const QJsonArray &p)
{
    requireOneRight(db, session.userId,
                    {QStringLiteral("account_query_customer_all"), QStringLiteral("account_query_supplier_all"),
                     QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")});
    // Converted before the mode is looked at, so a bad date fails in every mode.
    const QString end = bcEnd(text(p.at(0)));
    const double tolerance = decimalNumber(p.at(1));
    const QString mode = text(p.at(2)).trimmed().toUpper();
    if (mode == QLatin1String("READ"))
        return bcRead(db, end, tolerance, integer(p.at(3)));
    // The comparison takes about three polls here; the real server's takes its time.
    const qint64 wtime = 3;
    // Starts a job even if a run already exists, and sends no "writed".
    if (mode == QLatin1String("GEN"))
        return QJsonObject{{QStringLiteral("wtime"), wtime},
                           {QStringLiteral("job"), QJsonArray{bcStartJob(db, session, end)}}};
    if (!mode.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Ismeretlen egyeztetési lépés: %1").arg(mode), -20001);
    const qint64 prepared = integer(firstRow(db,
                                             QStringLiteral("select count(*) c from booking_compare_run where user_id "
                                                            "= :u and end_text = :e"),
                                             {{"u", session.userId}, {"e", end}})
                                        .value(QStringLiteral("c")));
    // An existing run of this user and end date starts no job; "writed" is the number of partners
    // now found.
    if (prepared > 0)
        return QJsonObject{{QStringLiteral("wtime"), wtime},
                           {QStringLiteral("writed"), qint64(bcPartners(db, end).size())}};
    // The -1 tells a newly started job from a prepared comparison, where "writed" may rightly be
    // 0.
    return QJsonObject{{QStringLiteral("wtime"), wtime},
                       {QStringLiteral("writed"), -1},
                       {QStringLiteral("job"), QJsonArray{bcStartJob(db, session, end)}}};
}

// Only opening items whose lines balance to zero, of the given postings, go.
QJsonValue bcDeleteOpenings(Database &db, const Session &session, const QJsonArray &p)
{
    // Narrower than the comparison: a right to query alone doesn't allow deletion.
    requireOneRight(db, session.userId, {QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")});
    QJsonArray ids;
    for (const QJsonValue &v : p.at(0).toArray())
        if (integer(v) > 0)
            ids.append(integer(v));
    if (ids.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs kijelölt nyitó tétel."), -20001);
    // The ids travel as one bound JSON text, such as [12,15], which json_each unpacks in the
    // query.
    const QString list = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    // A posting stands for its opening document: every line of it goes, or none.
    const char *const lines =
        "select l.kont_id from fkv_forgalom l where exists (select 1 from fkv_forgalom g where g.kont_id in (select "
        "value from json_each(:ids)) and g.kont_bizszam = l.kont_bizszam and nvl(g.cus_id, 0) = nvl(l.cus_id, 0))";
    // Checks the widened set, not just the ids sent. If postings 12 (debit 100) and 13 (credit
    // 100) share document and partner, sending 12 alone selects both, giving c 2, n 2 and bal 0.
    const QJsonObject check = firstRow(
        db,
        QStringLiteral("select count(*) c, sum(case when bizonylattipus = 'N' then 1 else 0 end) n, "
                       "nvl(sum(t_osszeg - k_osszeg), 0) bal from fkv_forgalom where kont_id in (%1)")
            .arg(QLatin1String(lines)),
        {{"ids", list}});
    // Ids that match no line are refused here too, and one line of another type among the selected
    // is enough to stop the whole request.
    if (integer(check.value(QStringLiteral("c"))) == 0 ||
        integer(check.value(QStringLiteral("n"))) != integer(check.value(QStringLiteral("c"))))
        throw DatabaseError(QStringLiteral("ORA-20002: Csak főkönyvi nyitó tétel törölhető."), -20002);
    // The balance is taken over the whole selection, so openings of +100 and -100 from two
    // documents can go together. The margin absorbs floating-point residue but still refuses a
    // difference of 0.01.
    if (std::fabs(decimalNumber(check.value(QStringLiteral("bal")))) > 0.0049)
        throw DatabaseError(QStringLiteral("ORA-20003: A kijelölt nyitó tételek egyenlege nem nulla."), -20003);
    // Uses the same subquery and id list as the check; the two must stay identical, or lines could
    // go that were never tested.
    execute(db, QStringLiteral("delete from fkv_forgalom where kont_id in (%1)").arg(QLatin1String(lines)),
            {{"ids", list}});
    return QJsonValue(true);
}

// The handlers hold the database by reference, so it must outlive them, while the session comes
// from each call's context. The rights listed here repeat those checked inside the handlers, so a
// change belongs in both places.
void setupBookingCompare(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("accounting.get_account_booking_ballance"), byData("a customer or supplier account's editing or query right", {"account_mod_customer", "account_mod_supplier", "account_query_customer_all", "account_query_supplier_all"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return bcCompare(db, ctx.session, p); });
    server.registerMethod(QStringLiteral("accounting.delete_0_balance_opening_items"), byData("a customer or supplier account's editing right", {"account_mod_customer", "account_mod_supplier"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return bcDeleteOpenings(db, ctx.session, p); });
}

// Constructed during static initialisation, which hands the setup function over under the area's
// name; no direct call to it is needed here.
const AreaRegistration bookingCompareArea("financebookingcompare", &setupBookingCompare);

} // namespace

} // namespace qiro::server
