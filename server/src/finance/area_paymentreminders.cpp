// Payment reminders: generating candidates of a user's overdue account items
// (riasztas_generalas), making a reminder of a partner's listed candidates of one type
// (FELSZ_GENERALAS, the new head's id in pid), and forgetting a user's generated
// candidates that no reminder was made of (riasztas_del), and changing one candidate's
// type, its no-reminder day and whether it is listed (UPDATE_riasztasok). Which items qualify: an open
// amount left after the settlements, a deadline already passed, and a reminder type of the
// side whose days late the item has reached (the latest such type, or the type asked).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"

#include <QDate>
#include <QSet>
#include <QStringList>

namespace qiro::server {

namespace {

// Keeps the first ten characters, so a stored date with a time, such as 2024-03-05 10:20:00, gives
// the same day as 2024-03-05. Text that is no ISO date gives an invalid QDate, which prGenerate
// tests for its optional limit date.
QDate prDay(const QJsonValue &v)
{
    return QDate::fromString(text(v).left(10), Qt::ISODate);
}

// Reads the types and the overdue items once each, then filters the items in memory and inserts
// one riasztasok row for each that passes. The reply is empty: the result is the rows themselves,
// which prMake later picks up by partner and type.
QJsonObject prGenerate(Database &db, const ProcedureCall &call)
{
    const QDate today = ServerToday();
    // An absent or unreadable pdatum leaves this date invalid, which turns the deadline filter
    // below off. The other filters have a neutral value too: 0 for the type, the partner and the
    // limit.
    const QDate limitDate = prDay(call.value("pdatum"));
    const qint64 type = integer(call.value("pfelsz_tipus"));
    const qint64 customer = integer(call.value("pcus"));
    const double limit = call.value("plimit").toVariant().toDouble();
    const QString monitoring = text(call.value("pdisabled_monitoring"));
    // The sites checked, as a comma list of ids; every site without one.
    QSet<qint64> sites;
    // Parts that are not positive whole numbers are dropped, so "3, 7,,x" gives the set {3, 7}. An
    // empty set means that the items are not filtered by site.
    for (const QString &part : text(call.value("psite_id")).split(u',', Qt::SkipEmptyParts))
        if (const qint64 id = part.trimmed().toLongLong(); id > 0)
            sites.insert(id);
    // The delete and the inserts share one savepoint because they form one replacement: the old
    // candidates should not go without the new ones arriving.
    inSavepoint(db, QStringLiteral("riasztas_generalas"), [&] {
        // A new generation replaces the user's earlier generated candidates not yet made.
        execute(db,
                QStringLiteral("delete from riasztasok where usr_id = :u and ert_tipus is not null and ert_fej_id is "
                               "null"),
                {{"u", call.userId}});
        // The descending order of days matters: the loop over the types stops at its first match,
        // so the match must be the type with the most days that the item has reached.
        const QList<QJsonObject> types = select(
            db, QStringLiteral("select felsz_tipus_id, kesedelmes_napok, vevo, szallito from felszolitas_tipus "
                               "where deleted is null order by kesedelmes_napok desc"));
        // Account type 1 takes its amount from the debit column, the others from the credit
        // column. A settlement may name the item on either side of the relation, so both guids are
        // matched, and nvl turns "no settlement" into 0. The left join keeps the items without an
        // invoice, whose site_id is then null. An item due today is not yet overdue.
        const QList<QJsonObject> items = select(
            db,
            QStringLiteral(
                "select a.account_id, a.customer_id, a.customer_account_type_id, a.document_number, "
                "a.record_create_site_code, a.invoice_document_guid, a.payment_deadline_date, "
                "case when a.customer_account_type_id = 1 then a.cus_debit_amount else a.sup_credit_amount end full_amount, "
                "nvl((select sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or "
                "r.acc_guid_2 = a.guid), 0) settled, c.credit_monitoring_disabled, i.site_id "
                "from customer_account a join customer c on c.cus_id = a.customer_id "
                "left join invoice i on i.inv_id = a.inv_id "
                "where a.payment_deadline_date is not null and date(a.payment_deadline_date) < date(:today) and "
                "(:cus = 0 or a.customer_id = :cus) and "
                "(case when a.customer_account_type_id = 1 then a.cus_debit_amount else a.sup_credit_amount end) > 0 "
                "order by a.customer_id, a.payment_deadline_date"),
            {{"today", today.toString(Qt::ISODate)}, {"cus", customer}});
        for (const QJsonObject &item : items) {
            const double full = decimalNumber(item.value(QStringLiteral("full_amount")));
            const double open = full - decimalNumber(item.value(QStringLiteral("settled")));
            // Half a hundredth is the tolerance for sums held as doubles: 100.00 less 99.997
            // leaves 0.003, which counts as settled. The limit is compared with the open amount of
            // the single item, not with the partner's total, and an item exactly at the limit
            // stays.
            if (open <= 0.005 || (limit > 0 && open < limit))
                continue;
            if (!sites.isEmpty() && !sites.contains(integer(item.value(QStringLiteral("site_id")))))
                continue;
            // Asking with "n" leaves out the customers whose monitoring is disabled; with another
            // value the flag is not looked at.
            if (monitoring == QLatin1String("n") &&
                text(item.value(QStringLiteral("credit_monitoring_disabled"))) == QLatin1String("y"))
                continue;
            const QDate deadline = prDay(item.value(QStringLiteral("payment_deadline_date")));
            // The limit day itself is included: an item is skipped when its deadline falls after
            // it.
            if (limitDate.isValid() && deadline > limitDate)
                continue;
            const bool customerSide = integer(item.value(QStringLiteral("customer_account_type_id"))) == 1;
            // Whole days since the deadline: due on 1 March and run on 11 March gives 10. The
            // query let through past deadlines only, so this is at least 1.
            const int late = int(deadline.daysTo(today));
            qint64 chosen = 0;
            // With types at 30, 15 and 8 days, an item 20 days late skips the first and takes the
            // 15 day type. If the 8 day type was asked for, the others are passed over by id and
            // it is chosen; if the 30 day type was asked for, nothing matches and the item gets no
            // candidate.
            for (const QJsonObject &t : types) {
                const bool serves = text(t.value(customerSide ? QStringLiteral("vevo") : QStringLiteral("szallito")))
                                        .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
                const qint64 id = integer(t.value(QStringLiteral("felsz_tipus_id")));
                if (!serves || (type > 0 && id != type) ||
                    integer(t.value(QStringLiteral("kesedelmes_napok"))) > late)
                    continue;
                chosen = id;
                break;
            }
            if (chosen == 0)
                continue;
            // The row starts with ert_fej_id and nyomtatando null, which is what prMake selects
            // on. A non-null ert_tipus marks it as generated, so the next generation and
            // riasztas_del can remove it. The amounts and days late are a snapshot of this moment.
            execute(db,
                    QStringLiteral(
                        "insert into riasztasok (riasztas_id, cus_id, felsz_tipus_id, vevo_szalloto, ert_tipus, "
                        "riaszt_date, bizszam, site_code, biz_tip, biz_id, kes_nap, kes_kamat, teljesosszeg, "
                        "kintlevoseg, fiz_date, invoice_document_guid, usr_id) values (:i, :c, :t, :s, 'G', "
                        ":now, :b, :site, :k, :a, :late, 0, :full, :open, :d, :g, :u)"),
                    {{"i", nextKey(db, "riasztasok", "riasztas_id")},
                     {"c", item.value(QStringLiteral("customer_id"))},
                     {"t", chosen},
                     {"s", customerSide ? QStringLiteral("v") : QStringLiteral("s")},
                     {"now", ServerNowText()},
                     {"b", item.value(QStringLiteral("document_number"))},
                     {"site", item.value(QStringLiteral("record_create_site_code"))},
                     {"k", text(item.value(QStringLiteral("invoice_document_guid"))).isEmpty() ? QStringLiteral("E")
                                                                                                : QStringLiteral("S")},
                     {"a", item.value(QStringLiteral("account_id"))},
                     {"late", late},
                     {"full", full},
                     {"open", open},
                     {"d", item.value(QStringLiteral("payment_deadline_date"))},
                     {"g", item.value(QStringLiteral("invoice_document_guid"))},
                     {"u", call.userId}});
        }
    });
    return QJsonObject();
}

// Turns the waiting candidates into one ert_fej head with an ert_tet line for each. It copies the
// amounts stored at generation and does not work them out again from the account, so a settlement
// booked in between does not show.
QJsonObject prMake(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pfelsz_tipus"));
    const qint64 customer = integer(call.value("pcus"));
    if (type <= 0 || customer <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó felszólítás típus vagy partner"), -20900);
    // A null nyomtatando means listed, since UPDATE_riasztasok stores "n" to take a candidate off.
    // A null ert_fej_id keeps a candidate from entering a second reminder. The user is not part of
    // the selection.
    const QList<QJsonObject> items = select(
        db,
        QStringLiteral("select riasztas_id, biz_id, bizszam, kes_nap, kes_kamat, teljesosszeg, kintlevoseg, "
                       "fiz_date, invoice_document_guid from riasztasok where cus_id = :c and felsz_tipus_id = :t "
                       "and nyomtatando is null and ert_fej_id is null order by bizszam"),
        {{"c", customer}, {"t", type}});
    if (items.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs felszólítandó tétel"), -20900);
    // The inner join gives no row when the type has no matching prefix; the numbering below then
    // falls back to its defaults.
    const QJsonObject prefix = firstRow(
        db, QStringLiteral("select p.prefix_id, p.prefix_value, p.site_id from felszolitas_tipus t join prefix p on "
                           "p.prefix_id = t.prefix_id where t.felsz_tipus_id = :t"),
        {{"t", type}});
    // Declared outside the lambda, which fills it, because the reply needs the id after the
    // savepoint block ends.
    qint64 head = 0;
    inSavepoint(db, QStringLiteral("felsz_generalas"), [&] {
        head = nextKey(db, "ert_fej", "id");
        const int year = ServerToday().year();
        const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
        // With a prefix the serial comes from that prefix's numbering for the year; without one
        // the head's own id serves as the serial.
        const qint64 serial = prefixId > 0 ? takePrefixSerial(db, prefixId, year) : head;
        const QString prefixValue = text(prefix.value(QStringLiteral("prefix_value")));
        // Prefix AB, year 2024 and serial 42 give AB-2024/000042; without a prefix value it begins
        // with FF. Six digits is a minimum width, so a longer serial is not cut.
        const QString number = QStringLiteral("%1-%2/%3")
                                   .arg(prefixValue.isEmpty() ? QStringLiteral("FF") : prefixValue)
                                   .arg(year)
                                   .arg(serial, 6, 10, QLatin1Char('0'));
        // The head goes in before its lines, which carry its id. The bank date is optional and
        // print_count starts at 0.
        execute(db,
                QStringLiteral("insert into ert_fej (id, cus_id, bizszam, print, ugyint_id, felsz_tipus_id, site_id, "
                               "bank_date, print_count, cus_ver_id) values (:i, :c, :n, :now, :u, :t, :s, :b, 0, "
                               "cusver(:c))"),
                {{"i", head},
                 {"c", customer},
                 {"n", number},
                 {"now", ServerNowText()},
                 {"u", call.userId},
                 {"t", type},
                 {"s", prefix.value(QStringLiteral("site_id"))},
                 {"b", keyOrNull(call.value("pbankdate"))}});
        // The settled part of a line is derived, not stored with the candidate: a full amount of
        // 1000 with 400 open gives 600.
        for (const QJsonObject &r : items) {
            const double full = decimalNumber(r.value(QStringLiteral("teljesosszeg")));
            const double open = decimalNumber(r.value(QStringLiteral("kintlevoseg")));
            execute(db,
                    QStringLiteral("insert into ert_tet (id, ert_fej_id, foly_id, bizszam, kes_nap, kes_kamat, "
                                   "teljesosszeg, kiegy_osszeg, kintlevoseg, fiz_date, invoice_document_guid) values "
                                   "(:i, :h, :a, :b, :k, :kk, :f, :s, :o, :d, :g)"),
                    {{"i", nextKey(db, "ert_tet", "id")},
                     {"h", head},
                     {"a", r.value(QStringLiteral("biz_id"))},
                     {"b", r.value(QStringLiteral("bizszam"))},
                     {"k", r.value(QStringLiteral("kes_nap"))},
                     {"kk", r.value(QStringLiteral("kes_kamat"))},
                     {"f", full},
                     {"s", full - open},
                     {"o", open},
                     {"d", r.value(QStringLiteral("fiz_date"))},
                     {"g", r.value(QStringLiteral("invoice_document_guid"))}});
            // Stamping the head's id takes the candidate out of the waiting ones: prMake no longer
            // selects it, and both deletes of generated candidates pass it by.
            execute(db, QStringLiteral("update riasztasok set ert_fej_id = :h where riasztas_id = :r"),
                    {{"h", head}, {"r", r.value(QStringLiteral("riasztas_id"))}});
        }
    });
    return QJsonObject{{QStringLiteral("pid"), head}};
}

void setupPaymentReminders(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("riasztas_generalas"), declaredWrites(), &prGenerate);
    db.registerProcedure(QStringLiteral("FELSZ_GENERALAS"), declaredWrites(), &prMake);
    db.registerProcedure(QStringLiteral("riasztas_del"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // Only the caller's own candidates go, whatever user the call names.
        execute(d,
                QStringLiteral("delete from riasztasok where usr_id = :u and ert_tipus is not null and ert_fej_id is "
                               "null"),
                {{"u", call.userId}});
        return QJsonObject();
    });
    // Sets all three columns on each call, so the caller must send the values it wants kept as
    // well as the one it changes.
    db.registerProcedure(QStringLiteral("UPDATE_riasztasok"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pid"));
        // An update that matches no row would succeed silently, so the id is checked first and an
        // unknown one is refused.
        if (firstRow(d, QStringLiteral("select 1 x from riasztasok where riasztas_id = :i"), {{"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen felszólítandó tétel: %1").arg(id), -20900);
        execute(d,
                QStringLiteral("update riasztasok set felsz_tipus_id = :t, kesl_dat = :d, nyomtatando = :n where "
                               "riasztas_id = :i"),
                {{"i", id},
                 {"t", keyOrNull(call.value("pfelsz_tipus_ID"))},
                 {"d", call.value("pkesl_dat").isNull() ? QJsonValue() : call.value("pkesl_dat")},
                 {"n", text(call.value("pnyomtatando")).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("n"))}});
        return QJsonObject();
    });
    const RightNeed modify{{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}};
    // The names here must match the registered ones above; a new procedure of this area needs an
    // entry in both places.
    requireRightsFor(db, {{"riasztas_generalas", modify}, {"FELSZ_GENERALAS", modify}, {"riasztas_del", modify},
                          {"UPDATE_riasztasok", modify}});
}

} // namespace

// Nothing else here refers to this object: constructing it at program start is what hands over the
// setup function.
const AreaRegistration paymentRemindersArea("financepaymentreminders", &setupPaymentReminders);

} // namespace qiro::server
