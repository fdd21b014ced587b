// Compensation letters: the head with its own number, the items of the customer side (2)
// and the supplier side (1), their totals, the partner-number check, the sum an account item
// already has in letters, and closing only when both sides balance. A letter's number row
// in comp_letter is kept beside its head, so the supplier-invoice check finds the letter of
// an invoice set off here.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"

#include <QDate>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace qiro::server {

namespace {

// Each refusal of this area goes out through here as a DatabaseError with code -20900, inside the
// range -20000 to -20999 that Oracle leaves to applications, so a caller sees it like an error
// raised by a stored procedure. It never returns: the code after a failed check may rely on the
// check having passed, and a refusal inside a savepoint body skips all its later statements.
[[noreturn]] void clRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(message), -20900);
}

// An empty parameter array gives an empty object, as does a first element that is not an object,
// so the handlers below can read their arguments without checking the array themselves.
QJsonObject clFirst(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

QString clArg(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QLatin1String(name)));
}

// Takes the head in whatever status it has; an empty object means there is no such row.
// clWriteHead uses it directly because it must also reach closed letters, while the item
// procedures go through clOpenHead.
QJsonObject clHead(Database &db, const QString &id)
{
    return firstRow(db, QStringLiteral("select * from comp_letter_head where comp_letter_head_id = :h"), {{"h", id}});
}

// The live head of that id, refused when there is none or it is closed.
QJsonObject clOpenHead(Database &db, const QString &id)
{
    const QJsonObject head = clHead(db, id);
    if (head.isEmpty())
        clRefuse(QStringLiteral("Nincs ilyen kompenzáló levél: %1").arg(id));
    // Only R counts as open. G, A and S are all refused with the same message, so a cancelled
    // letter is reported as closed too.
    if (text(head.value(QStringLiteral("status"))) != QLatin1String("R"))
        clRefuse(QStringLiteral("A kompenzáló levél már le van zárva."));
    return head;
}

// The two sides of one letter as summed by kClSummSql. The counts are kept beside the sums because
// a sum of 0 can mean either no items or items that cancel each other out.
struct ClTotals
{
    // Signed sums: items with a negative value lower their side. Customer is acc_type 2 and
    // supplier is acc_type 1.
    double customer = 0, supplier = 0;
    qint64 customerCount = 0, supplierCount = 0;
};

// An aggregate without group by gives one row even for a letter with no items, and nvl turns the
// null sums of that row into 0. Items of 100 and -20 on side 2 and 50 on side 1 give 80, 50, 2, 1.
// The get_comp_summ method sends these columns to the client as they are, so renaming one changes
// its reply as well as clTotals.
const char *const kClSummSql =
    "select nvl(sum(case when acc_type = 2 then comp_value end), 0) v_comp_value, "
    "nvl(sum(case when acc_type = 1 then comp_value end), 0) s_comp_value, "
    "nvl(sum(case when acc_type = 2 then 1 else 0 end), 0) v_count, "
    "nvl(sum(case when acc_type = 1 then 1 else 0 end), 0) s_count from comp_letter_item where comp_letter_head_id = :h";

ClTotals clTotals(Database &db, const QString &head)
{
    const QJsonObject r = firstRow(db, QString::fromLatin1(kClSummSql), {{"h", head}});
    // The values are matched to the fields by position: both sums first, then both counts, the
    // customer side before the supplier side. Reordering the fields of ClTotals would swap them
    // without a compile error.
    return {decimalNumber(r.value(QStringLiteral("v_comp_value"))), decimalNumber(r.value(QStringLiteral("s_comp_value"))),
            integer(r.value(QStringLiteral("v_count"))), integer(r.value(QStringLiteral("s_count")))};
}

// Every write of a head keeps its dates and status in the head's log.
void clLogHead(Database &db, const QString &head, qint64 user)
{
    // The values are copied from the head's row by the insert itself, so this must run after the
    // insert or update it records; called earlier it would log the old state, or nothing at all
    // for a new letter.
    execute(db,
            QStringLiteral("insert into comp_letter_head_log (log_id, comp_letter_head_id, create_date, usr_id, cus_date, "
                           "comp_date, status) select :l, comp_letter_head_id, :now, :u, cus_date, comp_date, status "
                           "from comp_letter_head where comp_letter_head_id = :h"),
            {{"l", nextKey(db, "comp_letter_head_log", "log_id")}, {"now", ServerNowText()}, {"u", user}, {"h", head}});
}

// An item's value, number and date as they stand now (before it is removed), with what
// was done to it.
void clLogItem(Database &db, qint64 item, const QString &action, qint64 user)
{
    // Reads the item's row at the moment of the call. After an insert or update it therefore
    // records the new values, and for a removal it has to run before the delete, otherwise the
    // select finds no row and no log entry is written.
    execute(db,
            QStringLiteral("insert into comp_letter_item_log (log_id, comp_letter_item_id, comp_letter_head_id, "
                           "create_date, usr_id, comp_value, doc_num, doc_date, action) select :l, comp_letter_item_id, "
                           "comp_letter_head_id, :now, :u, comp_value, doc_num, doc_date, :a from comp_letter_item where "
                           "comp_letter_item_id = :i"),
            {{"l", nextKey(db, "comp_letter_item_log", "log_id")},
             {"now", ServerNowText()},
             {"u", user},
             {"a", action},
             {"i", item}});
}

// The statuses a letter may go to from the one it has: one being recorded is closed
// (generated or accepted); a closed one is accepted, cancelled or reopened; a cancelled
// one stays as it is.
bool clStatusAllowed(const QString &from, const QString &to)
{
    // R to R is the plain saving of a letter still being recorded. Cancelling is not reachable
    // from R: such a letter is closed first or deleted through COMP_LETTER_head_del.
    if (from == QLatin1String("R"))
        return to == QLatin1String("R") || to == QLatin1String("G") || to == QLatin1String("A");
    // G to G is missing on purpose of the rule: a generated letter cannot be saved again unchanged
    // in status, it has to move on or be reopened.
    if (from == QLatin1String("G"))
        return to == QLatin1String("A") || to == QLatin1String("S") || to == QLatin1String("R");
    if (from == QLatin1String("A"))
        return to == QLatin1String("S") || to == QLatin1String("R");
    // Reached from S and from any status not handled above, so nothing leads out of a cancelled
    // letter.
    return false;
}

// An empty id creates a letter together with its number row, a filled one changes the existing
// letter and its status. The checks that need only the call's arguments come first, the ones that
// need the database run inside the savepoint. The id is returned in both cases, so the caller
// learns the key of a new letter.
QJsonObject clWriteHead(Database &db, const ProcedureCall &call)
{
    QString id = text(call.value("pcomp_letter_head_id"));
    const qint64 customer = integer(call.value("pcus_id"));
    const QString compDate = text(call.value("pcomp_date"));
    const QString status = text(call.value("pstatus"));
    const qint64 inOut = integer(call.value("pin_out"));
    if (customer <= 0)
        clRefuse(QStringLiteral("A kompenzáló levél partnere hiányzik."));
    if (compDate.isEmpty())
        clRefuse(QStringLiteral("A kompenzálás dátuma hiányzik."));
    // With in_out 2 the partner's number may stay empty; with any other value it is required, and
    // blanks alone do not count as a number.
    if (inOut != 2 && text(call.value("pcus_doc_num")).trimmed().isEmpty())
        clRefuse(QStringLiteral("A partner bizonylatszáma hiányzik."));
    if (status != QLatin1String("R") && status != QLatin1String("G") && status != QLatin1String("A") &&
        status != QLatin1String("S"))
        clRefuse(QStringLiteral("Hibás státusz: %1").arg(status));
    // Without a separate supplier partner the same partner stands on both sides, so cus_id_sup is
    // filled even when the call leaves it out.
    const qint64 supplier = integer(call.value("pcus_id_sup")) > 0 ? integer(call.value("pcus_id_sup")) : customer;
    // A missing partner date takes the compensation date.
    const QString partnerDate = text(call.value("pcus_date")).isEmpty() ? compDate : text(call.value("pcus_date"));
    // The head, its comp_letter row and the log entry belong together, so they are written in one
    // savepoint. The body captures by reference because it fills in the id that is returned after
    // it.
    inSavepoint(db, QStringLiteral("write_comp_letter_head"), [&] {
        const QString partnerNumber = text(call.value("pcus_doc_num")).trimmed();
        const QString memo = text(call.value("pmemo"));
        // The total is stored as the caller sends it. The balance check further down does not use
        // it but sums the items themselves.
        const double total = decimalNumber(call.value("ptotal"));
        if (id.isEmpty()) {
            const QString prefix = text(call.value("pprefix"));
            // Only prefixes of group 16 are accepted. The row found also supplies the new letter's
            // site and default format, and the key its serial is taken by.
            const QJsonObject p = firstRow(
                db,
                QStringLiteral("select prefix_id, prefix_value, site_id, default_format_id from prefix where "
                               "prefix_value = :p and prefix_group_id = 16"),
                {{"p", prefix}});
            if (p.isEmpty())
                clRefuse(QStringLiteral("Hibás előtag: %1").arg(prefix));
            // The serial runs by the year of the compensation date, not by the day of recording:
            // "2024-01-03 00:00:00" is cut to "2024-01-03" and gives 2024. If those ten characters
            // are no valid ISO date, the server's current year is used.
            const int year = QDate::fromString(compDate.left(10), Qt::ISODate).isValid()
                                 ? QDate::fromString(compDate.left(10), Qt::ISODate).year()
                                 : ServerToday().year();
            // Taken only after the prefix has been found, so a call with a wrong prefix asks for
            // no serial.
            const qint64 serial = takePrefixSerial(db, integer(p.value(QStringLiteral("prefix_id"))), year);
            // The serial is padded with zeros to six digits: prefix KL, year 2024 and serial 42
            // give "KL-2024/000042". Six is a minimum width, so a longer serial would not be cut.
            const QString number = QStringLiteral("%1-%2/%3").arg(prefix).arg(year).arg(serial, 6, 10, QLatin1Char('0'));
            // QUuid writes its text with braces and in lower case; the key is stored in upper case
            // with the braces kept, and later lookups compare it as exactly that text.
            id = QUuid::createUuid().toString().toUpper();
            // A new letter starts in R whatever valid status the call carries, because it has no
            // items yet and so could not meet the conditions for closing. The print count starts
            // at 0.
            execute(db,
                    QStringLiteral("insert into comp_letter_head (comp_letter_head_id, cus_id, cus_id_sup, cus_date, "
                                   "comp_date, cus_doc_num, prefix, prefix_year, prefix_serial, prefixstr, memo, total, "
                                   "status, in_out, default_format_id, print_count, site_id, cre_user_id, cre_date) "
                                   "values (:h, :c, :s, :cd, :d, :n, :p, :y, :sn, :ps, :m, :t, 'R', :o, :f, 0, :site, "
                                   ":u, :now)"),
                    {{"c", customer}, {"s", supplier}, {"cd", partnerDate}, {"d", compDate}, {"n", partnerNumber},
                     {"m", memo}, {"t", total}, {"o", inOut}, {"h", id}, {"p", prefix}, {"y", year}, {"sn", serial},
                     {"ps", number}, {"f", p.value(QStringLiteral("default_format_id"))},
                     {"site", p.value(QStringLiteral("site_id"))}, {"u", call.userId}, {"now", ServerNowText()}});
            // The number row must exist before the first item: clWriteItem and clGenerate look up
            // comp_letter_id through the head's id when they insert. A null in deleted marks the
            // row as live.
            execute(db,
                    QStringLiteral("insert into comp_letter (comp_letter_id, docnum, cus_id, deleted, "
                                   "comp_letter_head_id) values (:i, :n, :c, null, :h)"),
                    {{"i", nextKey(db, "comp_letter", "comp_letter_id")}, {"n", number}, {"c", customer}, {"h", id}});
            clLogHead(db, id, call.userId);
            // Leaves only the savepoint body; the new id is still returned at the end of the
            // method.
            return;
        }
        const QJsonObject current = clHead(db, id);
        // clOpenHead would be wrong here, since accepting, cancelling and reopening all start from
        // a letter that is no longer in R.
        if (current.isEmpty())
            clRefuse(QStringLiteral("Nincs ilyen kompenzáló levél: %1").arg(id));
        const QString was = text(current.value(QStringLiteral("status")));
        // The message depends on where the letter stands. From R or S it names the status that
        // cannot be reached, for example R to S; from G or A, for example A to G, it says that the
        // letter is already closed.
        if (!clStatusAllowed(was, status))
            clRefuse(was == QLatin1String("R") || was == QLatin1String("S")
                         ? QStringLiteral("A kompenzáló levél nem vihető %1 státuszba.").arg(status)
                         : QStringLiteral("A kompenzáló levél már le van zárva."));
        // Both closing statuses need a balanced letter, so a step from G to A is checked again.
        // Reopening and cancelling skip this, since they do not depend on the sums.
        if (status == QLatin1String("G") || status == QLatin1String("A")) {
            const ClTotals t = clTotals(db, id);
            // A letter without items has 0 on both sides and would pass the balance check below,
            // so the count is tested first.
            if (t.customerCount + t.supplierCount == 0)
                clRefuse(QStringLiteral("A kompenzáló levélnek nincs tétele."));
            // The sums are doubles, so they are compared with a tolerance of half a hundredth:
            // rounding noise passes, while 100.00 against 100.01 is refused.
            if (std::abs(t.customer - t.supplier) > 0.005)
                clRefuse(QStringLiteral("A két oldal összege eltér, a levél nem zárható le."));
        }
        // The whole head is overwritten from the call, also when only the status changes, so the
        // caller has to send every field again. Prefix, year, serial and the printed number are
        // left out: a letter keeps the number it was created with.
        execute(db,
                QStringLiteral("update comp_letter_head set cus_id = :c, cus_id_sup = :s, cus_date = :cd, comp_date = :d, "
                               "cus_doc_num = :n, memo = :m, total = :t, status = :st, in_out = :o where "
                               "comp_letter_head_id = :h"),
                {{"c", customer}, {"s", supplier}, {"cd", partnerDate}, {"d", compDate}, {"n", partnerNumber},
                 {"m", memo}, {"t", total}, {"o", inOut}, {"h", id}, {"st", status}});
        // A cancelled letter no longer holds its invoices.
        execute(db,
                QStringLiteral("update comp_letter set cus_id = :c, deleted = :del where comp_letter_head_id = :h"),
                {{"c", customer}, {"h", id}, {"del", status == QLatin1String("S") ? QJsonValue(QStringLiteral("y")) : QJsonValue()}});
        // Runs after the update so that the log holds the new status and dates.
        clLogHead(db, id, call.userId);
    });
    return QJsonObject{{QStringLiteral("pcomp_letter_head_id"), id}};
}

// The account item's open amount (after its settlements and the other items of letters
// not cancelled) must hold the value; the account item's row.
QJsonObject clCheckOpen(Database &db, qint64 account, double value, qint64 item)
{
    // A free item is not tied to an account item, so there is no open amount to compare with. The
    // caller gets an empty object and finds no guid in it.
    if (account <= 0)
        return QJsonObject();
    // The open value is the absolute balance less the settlements; account type 1 counts debit
    // minus credit, the others credit minus debit. The item being changed is left out of the sum
    // in letters, or its old value would count against itself. With 1000 in full, 300 settled and
    // 200 in another letter, 500 is left, so an item of 400 can be raised to 500 but not to
    // 500.01. Passing 0 as the item is for a new one, which has no earlier value to leave out.
    const QJsonObject acc = firstRow(
        db,
        QStringLiteral("select a.invoice_document_guid, a.guid, abs(case when a.customer_account_type_id = 1 then "
                       "a.cus_debit_amount - a.cus_credit_amount else a.sup_credit_amount - a.sup_debit_amount end) - "
                       "nvl((select sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or "
                       "r.acc_guid_2 = a.guid), 0) open_value, (select nvl(sum(abs(i.comp_value)), 0) from "
                       "comp_letter_item i join comp_letter_head h on h.comp_letter_head_id = i.comp_letter_head_id "
                       "where i.acc_id = a.account_id and h.status <> 'S' and i.comp_letter_item_id <> :i) in_letters "
                       "from customer_account a where a.account_id = :a"),
        {{"a", account}, {"i", item}});
    if (acc.isEmpty())
        clRefuse(QStringLiteral("Nincs ilyen folyószámla tétel: %1").arg(account));
    const double left =
        decimalNumber(acc.value(QStringLiteral("open_value"))) - decimalNumber(acc.value(QStringLiteral("in_letters")));
    // Items may be negative, so the size of the value is compared, with the same half-hundredth
    // tolerance as the balance check.
    if (std::abs(value) > left + 0.005)
        clRefuse(QStringLiteral("A tétel nyitott összege (%1) kisebb a kompenzálandónál.").arg(left, 0, 'f', 2));
    return acc;
}

// An item id above 0 changes that item, anything else adds a new one. Both ways require an open
// letter, check the value against the account item's open amount and write the item's log.
QJsonObject clWriteItem(Database &db, const ProcedureCall &call)
{
    const QString head = text(call.value("pcomp_letter_head_id"));
    const qint64 item = integer(call.value("pcomp_letter_item_id"));
    const qint64 side = integer(call.value("pacc_type"));
    const double value = decimalNumber(call.value("pcomp_value"));
    if (side != 1 && side != 2)
        clRefuse(QStringLiteral("Hibás oldal: %1").arg(side));
    // Anything that would round to 0.00 is refused, so 0.004 is treated as zero. Negative values
    // are accepted.
    if (std::abs(value) < 0.005)
        clRefuse(QStringLiteral("A kompenzált érték nem lehet 0."));
    inSavepoint(db, QStringLiteral("write_comp_letter_item"), [&] {
        // Comes before any write, and refuses both an unknown letter and one that is no longer in
        // R.
        clOpenHead(db, head);
        const double valueCurr = decimalNumber(call.value("pcomp_value_curr"));
        const QJsonValue title = keyOrNull(call.value("ppretence_id"));
        const QJsonValue costCentre = keyOrNull(call.value("pcost_center_id"));
        const QString symbol = text(call.value("pvariable_symbol"));
        if (item > 0) {
            // The open check above was made on the letter named in the call, so the item must
            // belong to that same letter. Without this an item of a closed letter could be changed
            // by naming an open one.
            if (firstRow(db,
                         QStringLiteral("select 1 x from comp_letter_item where comp_letter_item_id = :i and "
                                        "comp_letter_head_id = :h"),
                         {{"i", item}, {"h", head}})
                    .isEmpty())
                clRefuse(QStringLiteral("Nincs ilyen kompenzáló tétel: %1").arg(item));
            // The account item is read from the stored row and not from the call, because a change
            // cannot move an item to another account item. The item's own id goes along so that
            // its present value is not counted.
            clCheckOpen(db, integer(firstRow(db,
                                             QStringLiteral("select acc_id from comp_letter_item where "
                                                            "comp_letter_item_id = :i"),
                                             {{"i", item}})
                                        .value(QStringLiteral("acc_id"))),
                        value, item);
            // Only the values, the title, the cost centre and the symbol change. Side, partner,
            // account item and document data stay as they were when the item was added, even if
            // the call sends others.
            execute(db,
                    QStringLiteral("update comp_letter_item set comp_value = :v, comp_value_curr = :vc, pretence_id = "
                                   ":pr, cost_center_id = :cc, variable_symbol = :vs where comp_letter_item_id = :i"),
                    {{"v", value}, {"vc", valueCurr}, {"pr", title}, {"cc", costCentre}, {"vs", symbol}, {"i", item}});
            clLogItem(db, item, QStringLiteral("Módosítás"), call.userId);
            return;
        }
        const qint64 account = integer(call.value("pacc_id"));
        QString invoiceGuid;
        if (account > 0) {
            // No item exists yet, so 0 is passed and the whole sum already in letters counts. The
            // row that comes back also gives the guid stored with the item.
            const QJsonObject acc = clCheckOpen(db, account, value, 0);
            invoiceGuid = text(acc.value(QStringLiteral("invoice_document_guid")));
            // An account item without an invoice document is identified by its own guid instead.
            if (invoiceGuid.isEmpty())
                invoiceGuid = text(acc.value(QStringLiteral("guid")));
        }
        // The invoice check keys the items by a guid: a free item has none of its own.
        if (invoiceGuid.isEmpty())
            invoiceGuid = QStringLiteral("-");
        const qint64 newItem = nextKey(db, "comp_letter_item", "comp_letter_item_id");
        // The letter's number row is found through the head's id, so both keys are stored with the
        // item. A free item gets a null account, which keeps it out of the sums by account item,
        // and a missing currency becomes HUF.
        execute(db,
                QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid, "
                               "comp_letter_head_id, acc_type, cus_id, site_code, acc_id, comp_value, comp_value_curr, "
                               "summ_value, doc_num, doc_date, iso_code, pretence_id, cost_center_id, variable_symbol) "
                               "values (:i, (select comp_letter_id from comp_letter where comp_letter_head_id = :h), :g, "
                               ":h, :t, :c, :site, :a, :v, :vc, :sv, :n, :dd, :iso, :pr, :cc, :vs)"),
                     {{"i", newItem}, {"v", value}, {"vc", valueCurr}, {"pr", title}, {"cc", costCentre}, {"vs", symbol},
                      {"h", head},
                      {"t", side},
                      {"c", keyOrNull(call.value("pcus_id"))},
                      {"site", text(call.value("psite_code"))},
                      {"a", account > 0 ? QJsonValue(account) : QJsonValue()},
                      {"g", invoiceGuid},
                      {"n", text(call.value("pdoc_num"))},
                      {"dd", call.value("pdoc_date").isNull() ? QJsonValue() : call.value("pdoc_date")},
                      {"iso", text(call.value("piso_code")).isEmpty() ? QStringLiteral("HUF")
                                                                       : text(call.value("piso_code"))},
                      {"sv", decimalNumber(call.value("psumm_value"))}});
        // Logged after the insert, since the log entry is copied from the stored row.
        clLogItem(db, newItem, QStringLiteral("Új"), call.userId);
    });
    return QJsonObject();
}

// The partner's invoices with something left after the settlements and the letters become
// items of their sides (those already in the letter stay as they are).
QJsonObject clGenerate(Database &db, const ProcedureCall &call)
{
    // Only a letter still in R is filled. The partner comes from the call and is not compared with
    // the head's partner.
    const QString head = text(call.value("pcomp_letter_head_id"));
    const qint64 customer = integer(call.value("pcus_id"));
    inSavepoint(db, QStringLiteral("generate_comp_letter_item"), [&] {
        clOpenHead(db, head);
        // The sum in letters includes this letter's own items, which is what makes a second run
        // harmless: an invoice taken in full the first time has nothing left and is passed over.
        // The list is read completely before the first insert, so the new items do not affect it.
        const QList<QJsonObject> items = select(
            db,
            QStringLiteral(
                "select a.account_id, a.guid, a.invoice_document_guid, a.customer_account_type_id, "
                "nvl(a.filing_number, a.document_number) doc_num, a.payment_deadline_date, a.currency_iso_code, "
                "case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount else "
                "a.sup_credit_amount - a.sup_debit_amount end full_value, "
                "nvl((select sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or "
                "r.acc_guid_2 = a.guid), 0) settled, (select nvl(sum(abs(i.comp_value)), 0) from comp_letter_item i "
                "join comp_letter_head h on h.comp_letter_head_id = i.comp_letter_head_id where i.acc_id = "
                "a.account_id and h.status <> 'S') in_letters "
                "from customer_account a where a.customer_id = :c and a.document_type_id = 1 order by "
                "a.payment_deadline_date, a.account_id"),
            {{"c", customer}});
        for (const QJsonObject &a : items) {
            const double full = decimalNumber(a.value(QStringLiteral("full_value")));
            // Works on the size of the balance, so a negative invoice can be used up in the same
            // way as a positive one.
            const double left = std::abs(full) - decimalNumber(a.value(QStringLiteral("settled"))) -
                                decimalNumber(a.value(QStringLiteral("in_letters")));
            // Half a hundredth or less is treated as fully used, so rounding noise creates no
            // items.
            if (left <= 0.005)
                continue;
            // The sign taken off above is put back: a balance of -120 with 20 already in letters
            // leaves 100 and becomes an item of -100, which lowers its side's total.
            const double value = full < 0 ? -left : left;
            const QString guid = text(a.value(QStringLiteral("invoice_document_guid"))).isEmpty()
                                     ? text(a.value(QStringLiteral("guid")))
                                     : text(a.value(QStringLiteral("invoice_document_guid")));
            const qint64 newItem = nextKey(db, "comp_letter_item", "comp_letter_item_id");
            // The same amount goes into comp_value and comp_value_curr. Account type 1 becomes
            // side 2 and the others side 1, the two numberings being opposite. The payment
            // deadline is stored as the document date, so clSetValues later works through
            // generated items by deadline.
            execute(db,
                    QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid, "
                                   "comp_letter_head_id, acc_type, cus_id, acc_id, comp_value, comp_value_curr, "
                                   "summ_value, doc_num, doc_date, iso_code) values (:i, (select comp_letter_id from "
                                   "comp_letter where comp_letter_head_id = :h), :g, :h, :t, :c, :a, :v, :v, :sv, :n, "
                                   ":d, :iso)"),
                    {{"i", newItem},
                     {"h", head},
                     {"g", guid},
                     {"t", integer(a.value(QStringLiteral("customer_account_type_id"))) == 1 ? 2 : 1},
                     {"c", customer},
                     {"a", a.value(QStringLiteral("account_id"))},
                     {"v", value},
                     {"sv", std::abs(full)},
                     {"n", a.value(QStringLiteral("doc_num"))},
                     {"d", a.value(QStringLiteral("payment_deadline_date"))},
                     {"iso", a.value(QStringLiteral("currency_iso_code"))}});
            clLogItem(db, newItem, QStringLiteral("Generálás"), call.userId);
        }
    });
    return QJsonObject();
}

// Both sides brought to the smaller side's total: the larger side's items in date order
// keep their values until the total is reached, the one crossing it keeps the rest, the
// later ones leave the letter.
QJsonObject clSetValues(Database &db, const ProcedureCall &call)
{
    const QString head = text(call.value("pcomp_letter_head_id"));
    inSavepoint(db, QStringLiteral("set_comp_letter_value"), [&] {
        clOpenHead(db, head);
        const ClTotals t = clTotals(db, head);
        // There is nothing to do when the sides already agree. A side without items also stops
        // here: its total of 0 would be the target, and the items of the other side would be
        // removed.
        if (std::abs(t.customer - t.supplier) < 0.005 || t.customerCount == 0 || t.supplierCount == 0)
            return;
        // Only the items of the larger side are touched; the smaller side already has the total to
        // be reached.
        const int larger = t.customer > t.supplier ? 2 : 1;
        // The amount still to be covered. With 150 on the smaller side and items of 100, 80 and 50
        // on the larger, the first keeps 100 and leaves 50, the second is cut to 50, and the third
        // is deleted.
        double left = std::min(t.customer, t.supplier);
        // The item id settles the order of items with the same date, so the choice of which one is
        // cut does not vary between runs.
        const QList<QJsonObject> items = select(
            db,
            QStringLiteral("select comp_letter_item_id, comp_value, comp_value_curr from comp_letter_item where "
                           "comp_letter_head_id = :h and acc_type = :t order by doc_date, comp_letter_item_id"),
            {{"h", head}, {"t", larger}});
        for (const QJsonObject &i : items) {
            const double value = decimalNumber(i.value(QStringLiteral("comp_value")));
            const qint64 id = integer(i.value(QStringLiteral("comp_letter_item_id")));
            if (left <= 0.005) {
                // The log copies the item's row, so it has to be written before the delete.
                clLogItem(db, id, QStringLiteral("Törlés"), call.userId);
                execute(db, QStringLiteral("delete from comp_letter_item where comp_letter_item_id = :i"), {{"i", id}});
            } else if (value > left) {
                // The currency value is cut in the same proportion as the value: an item of 80
                // with 200 in currency, cut to 50, gets 200 * 50 / 80 = 125. Both are rounded to
                // two decimals. No open check is needed, since the item only gets smaller.
                const double curr = decimalNumber(i.value(QStringLiteral("comp_value_curr")));
                execute(db,
                        QStringLiteral("update comp_letter_item set comp_value = :v, comp_value_curr = :vc where "
                                       "comp_letter_item_id = :i"),
                        {{"v", std::round(left * 100) / 100},
                         {"vc", value != 0 ? std::round(curr * left / value * 100) / 100 : left},
                         {"i", id}});
                clLogItem(db, id, QStringLiteral("Érték beállítás"), call.userId);
                // The target is reached, which sends all the following items to the deleting
                // branch.
                left = 0;
            } else {
                // The item stays as it is and needs no log entry. A negative one raises what is
                // left, so 50 becomes 70 after an item of -20 and later items have more room.
                left -= value;
            }
        }
    });
    return QJsonObject();
}

// A date the search sends as "yyyy.mm.dd[ HH:MM:SS]" in the form the tables keep it; null
// when none is sent.
QJsonValue clSearchDay(const QJsonObject &doc, const char *name, const char *time)
{
    // "2024.03.15" with the time "23:59:59" becomes "2024-03-15 23:59:59". The callers pass the
    // start of the day for a lower limit and its end for an upper one, so both days of a range are
    // included.
    QString day = clArg(doc, name).trimmed();
    if (day.isEmpty())
        return QJsonValue();
    day.replace(u'.', u'-');
    // More than ten characters means that the caller sent its own time, which is then kept.
    return day.size() > 10 ? QJsonValue(day) : QJsonValue(day.left(10) + QLatin1Char(' ') + QLatin1String(time));
}

// The letters by partner (either side), partner's number, own number range (prefix range,
// then year and serial), both date ranges, memo, an item's number and the statuses asked,
// each status shown with the text the caller sent for it.
QJsonObject clSearch(Database &db, const QJsonObject &doc)
{
    const auto number = [&](const char *name) { return integer(memberOf(doc, QLatin1String(name))); };
    // Each condition switches itself off when its parameter is empty or 0; the length test is used
    // because Oracle treats an empty text as null. Year and serial are joined into one number, so
    // a range can cross years: 2023 from serial 5 to 2024 without a serial runs from 2023000005 to
    // 2024999999. The partner's number is matched from its start, memo and item number anywhere.
    // The statuses come as one text, so "RG" finds both R and G.
    return db.executeQuery(
        QStringLiteral(
            "select h.comp_letter_head_id, h.status, case h.status when 'S' then :st_s when 'A' then :st_a when 'G' then :st_g "
            "else :st_r end status_n, h.cus_id, c.cus_name, h.cus_id_sup, s.cus_name cus_name_sup, h.in_out, "
            "h.cus_doc_num, h.cus_date, h.comp_date, h.prefix, h.prefixstr, h.memo, h.total from comp_letter_head h "
            "left join customer c on c.cus_id = h.cus_id left join customer s on s.cus_id = h.cus_id_sup where "
            "(nvl(:cus, 0) = 0 or h.cus_id = :cus or h.cus_id_sup = :cus) and (nvl(length(:pnum), 0) = 0 or upper(h.cus_doc_num) like upper(:pnum) || '%') "
            "and (nvl(length(:pfrom), 0) = 0 or (h.prefix >= :pfrom and h.prefix <= :pto)) and (nvl(:yfrom, 0) = 0 or h.prefix_year * 1000000 + "
            "h.prefix_serial >= :yfrom * 1000000 + :sfrom) and (nvl(:yto, 0) = 0 or h.prefix_year * 1000000 + h.prefix_serial <= :yto * "
            "1000000 + case when :sto > 0 then :sto else 999999 end) and (:cdfrom is null or h.cus_date >= :cdfrom) and (:cdto is "
            "null or h.cus_date <= :cdto) and (:vdfrom is null or h.comp_date >= :vdfrom) and (:vdto is null or h.comp_date <= :vdto) "
            "and (nvl(length(:memotext), 0) = 0 or upper(h.memo) like '%' || upper(:memotext) || '%') and (nvl(length(:itemnum), 0) = 0 or exists (select 1 from "
            "comp_letter_item i where i.comp_letter_head_id = h.comp_letter_head_id and upper(i.doc_num) like '%' || "
            "upper(:itemnum) || '%')) and (nvl(length(:stats), 0) = 0 or instr(:stats, h.status) > 0) order by h.comp_date desc, h.prefixstr"),
        bindList({{"st_s", clArg(doc, "ps")},
                  {"st_a", clArg(doc, "pa")},
                  {"st_g", clArg(doc, "pg")},
                  {"st_r", clArg(doc, "pr")},
                  {"cus", number("pcus_id")},
                  {"pnum", clArg(doc, "pdoc_number").trimmed()},
                  {"pfrom", clArg(doc, "prefix")},
                  {"pto", clArg(doc, "prefix_to")},
                  {"yfrom", number("pyear")},
                  {"sfrom", number("pser")},
                  {"yto", number("pyear_to")},
                  {"sto", number("pser_to")},
                  {"cdfrom", clSearchDay(doc, "pcus_valid_from", "00:00:00")},
                  {"cdto", clSearchDay(doc, "pcus_valid_to", "23:59:59")},
                  {"vdfrom", clSearchDay(doc, "pvalid_from", "00:00:00")},
                  {"vdto", clSearchDay(doc, "pvalid_to", "23:59:59")},
                  {"memotext", clArg(doc, "pmegj").trimmed()},
                  {"itemnum", clArg(doc, "item").trimmed()},
                  {"stats", clArg(doc, "status")}}));
}

// The reading methods check the right themselves as their first step, while the procedures get
// theirs from the table at the end. A procedure added here needs an entry there as well.
void setupCompensationLetters(AppServer &server)
{
    Database &db = server.database();
    const RightNeed view{{QStringLiteral("comp_letter_view"), QStringLiteral("comp_letter_edit")}};
    // Handlers run long after this setup has returned, so they hold a copy of this local check and
    // a reference only to the database, which belongs to the server.
    const auto needView = [&db](const RpcContext &ctx) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("comp_letter_view"), QStringLiteral("comp_letter_edit")});
    };
    server.registerMethod(QStringLiteral("compensal.get_comp_head"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        // Left joins keep the letter in the answer even if one of its partners is not found. The
        // customer table is joined twice because the two sides may be different partners.
        return db.executeQuery(
            QStringLiteral(
                "select h.*, c.cus_name CUS_NAME, c.cus_city CUS_CITY, c.cus_postcode CUS_POSTCODE, c.cus_address "
                "CUS_ADDRESS, c.cus_cessnum cus_cessnum, s.cus_name SUP_NAME, s.cus_city SUP_CITY, s.cus_postcode "
                "SUP_POSTCODE, s.cus_address SUP_ADDRESS, s.cus_cessnum cus_cessnum_sup from comp_letter_head h left "
                "join customer c on c.cus_id = h.cus_id left join customer s on s.cus_id = h.cus_id_sup where "
                "h.comp_letter_head_id = :h"),
            bindList({{"h", clArg(clFirst(p), "phead_id")}}));
    });
    server.registerMethod(QStringLiteral("compensal.get_comp_item"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        return db.executeQuery(
            // Side 0: both sides in one list for the letter's print, the customer side first,
            // each row with the account type the print counts its side by.
            QStringLiteral("select comp_letter_item_id, acc_type, case when acc_type = 1 then 2 else 1 end "
                           "customer_account_type_id, doc_num, doc_date, summ_value, comp_value, comp_value_curr, "
                           "iso_code, pretence_id, cost_center_id, variable_symbol, acc_id from comp_letter_item where "
                           "comp_letter_head_id = :h and (acc_type = :t or :all = 1) order by acc_type desc, doc_date, "
                           "comp_letter_item_id"),
            bindList({{"h", clArg(clFirst(p), "phead_id")},
                      {"t", integer(memberOf(clFirst(p), QStringLiteral("pacc_type")))},
                      {"all", integer(memberOf(clFirst(p), QStringLiteral("pacc_type"))) == 0 ? 1 : 0}}));
    });
    server.registerMethod(QStringLiteral("compensal.get_comp_summ"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        // The same statement that clWriteHead closes by, so the totals the client shows are the
        // ones the balance check compares.
        return db.executeQuery(QString::fromLatin1(kClSummSql), bindList({{"h", clArg(clFirst(p), "phead_id")}}));
    });
    // With a partner's number to match: how many other letters of the partner carry it (the
    // letter itself left out). Otherwise the search of the letters.
    server.registerMethod(QStringLiteral("compensal.get_comp_lett"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        const QJsonObject doc = clFirst(p);
        // The presence of the field decides, not its content: a call that sends it empty still
        // gets a count. Cancelled letters are left out, so their numbers can be used again. For a
        // new letter there is no id to exclude, and the comparison with an empty one would be null
        // in Oracle and drop every row; h_set = 0 bypasses it.
        if (!memberOf(doc, QStringLiteral("pdoc_number_equal")).isUndefined())
            return db.executeQuery(
                QStringLiteral("select count(*) rowcount from comp_letter_head where cus_id = :c and cus_doc_num = :n and "
                               "status <> 'S' and (:h_set = 0 or comp_letter_head_id <> :h)"),
                bindList({{"c", integer(memberOf(doc, QStringLiteral("pcus_id")))},
                          {"n", clArg(doc, "pdoc_number_equal").trimmed()},
                          {"h_set", clArg(doc, "phead_id").isEmpty() ? 0 : 1},
                          {"h", clArg(doc, "phead_id")}}));
        return clSearch(db, doc);
    });
    // The source documents of an account item, for showing the document of a letter's item.
    server.registerMethod(QStringLiteral("current_accounting.get_account_documnet_datas"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}),
                          [&db, needView](RpcContext &ctx, const QJsonArray &p) {
                              needView(ctx);
                              return db.executeQuery(
                                  QStringLiteral("select inv_id, customer_account_type_id, bank_document_item_guid, "
                                                 "cash_document_guid from customer_account where account_id = :a"),
                                  bindList({{"a", integer(memberOf(clFirst(p), QStringLiteral("pacc_id")))}}));
                          });
    server.registerMethod(QStringLiteral("compensal.get_comp_head_log"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        // The log key orders entries written at the same time, and the left join keeps those whose
        // user is not found.
        return db.executeQuery(
            QStringLiteral("select l.create_date, u.usr_name, l.cus_date, l.comp_date, l.status from comp_letter_head_log l "
                           "left join usr u on u.usr_id = l.usr_id where l.comp_letter_head_id = :h order by "
                           "l.create_date, l.log_id"),
            bindList({{"h", clArg(clFirst(p), "phead_id")}}));
    });
    server.registerMethod(QStringLiteral("compensal.get_comp_item_log"), byData("the compensation letters' view or editing right", {"comp_letter_edit", "comp_letter_view"}), [&db, needView](RpcContext &ctx, const QJsonArray &p) {
        needView(ctx);
        // Reads the log without joining the item table, so the history of an item removed from its
        // letter can still be shown.
        return db.executeQuery(
            QStringLiteral("select l.create_date, u.usr_name, l.comp_value, l.doc_num, l.doc_date, l.action from "
                           "comp_letter_item_log l left join usr u on u.usr_id = l.usr_id where l.comp_letter_item_id = "
                           ":i order by l.create_date, l.log_id"),
            bindList({{"i", integer(memberOf(clFirst(p), QStringLiteral("pitem_id")))}}));
    });
    // The names registered here are repeated in the rights table at the end and must match it.
    db.registerProcedure(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"), declaredWrites(), &clWriteHead);
    db.registerProcedure(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"), declaredWrites(), &clWriteItem);
    db.registerProcedure(QStringLiteral("pkg_comp_letter.GENERATE_COMP_LETTER_ITEM"), declaredWrites(), &clGenerate);
    db.registerProcedure(QStringLiteral("pkg_comp_letter.SET_COMP_LETTER_VALUE"), declaredWrites(), &clSetValues);
    db.registerProcedure(QStringLiteral("pkg_comp_letter.COMP_LETTER_ITEM_del"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 item = integer(call.value("pcomp_letter_item_id"));
        // The call names only the item, so its letter is looked up from the row. That letter's
        // status then decides whether the item may go.
        const QJsonObject row = firstRow(
            d, QStringLiteral("select comp_letter_head_id from comp_letter_item where comp_letter_item_id = :i"), {{"i", item}});
        if (row.isEmpty())
            clRefuse(QStringLiteral("Nincs ilyen kompenzáló tétel: %1").arg(item));
        clOpenHead(d, text(row.value(QStringLiteral("comp_letter_head_id"))));
        // Has to come before the delete, because the entry is copied from the row about to vanish.
        clLogItem(d, item, QStringLiteral("Törlés"), call.userId);
        execute(d, QStringLiteral("delete from comp_letter_item where comp_letter_item_id = :i"), {{"i", item}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("pkg_comp_letter.COMP_LETTER_head_del"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const QString head = text(call.value("pcomp_letter_head_id"));
        inSavepoint(d, QStringLiteral("comp_letter_head_del"), [&] {
            // A closed letter cannot be deleted; it is cancelled through clWriteHead or reopened
            // first.
            clOpenHead(d, head);
            execute(d, QStringLiteral("delete from comp_letter_item where comp_letter_head_id = :h"), {{"h", head}});
            // The number row is not deleted but marked, the same mark a cancelled letter gets, so
            // the number it was given stays on record after its head and items are gone.
            execute(d, QStringLiteral("update comp_letter set deleted = 'y' where comp_letter_head_id = :h"), {{"h", head}});
            execute(d, QStringLiteral("delete from comp_letter_head where comp_letter_head_id = :h"), {{"h", head}});
        });
        return QJsonObject();
    });
    // What the account item already has in letters that are not cancelled.
    db.registerProcedure(QStringLiteral("pkg_comp_letter.get_comp_letter_sum"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // The same sum clCheckOpen takes off the open amount, but with no item left out, so an
        // item being edited is included in it. Sizes are added, so a negative item also counts as
        // used.
        const QJsonObject r = firstRow(
            d,
            QStringLiteral("select nvl(sum(abs(i.comp_value)), 0) s from comp_letter_item i join comp_letter_head h on "
                           "h.comp_letter_head_id = i.comp_letter_head_id where i.acc_id = :a and h.status <> 'S'"),
            {{"a", integer(call.value("pfoly_id"))}});
        return QJsonObject{{QStringLiteral("result"), decimalNumber(r.value(QStringLiteral("s")))}};
    });
    const RightNeed edit{{QStringLiteral("comp_letter_edit")}};
    // All procedures that write need the editing right; the sum only reads, so the viewing right
    // is enough for it.
    requireRightsFor(db, {{"pkg_comp_letter.WRITE_COMP_LETTER_HEAD", edit},
                          {"pkg_comp_letter.WRITE_COMP_LETTER_ITEM", edit},
                          {"pkg_comp_letter.COMP_LETTER_ITEM_del", edit},
                          {"pkg_comp_letter.GENERATE_COMP_LETTER_ITEM", edit},
                          {"pkg_comp_letter.SET_COMP_LETTER_VALUE", edit},
                          {"pkg_comp_letter.COMP_LETTER_head_del", edit},
                          {"pkg_comp_letter.get_comp_letter_sum", view}});
}

} // namespace

// The setup function is local to this source and is handed over here by pointer, while the
// program's static objects are being constructed. Without this object nothing would refer to it
// and none of the methods or procedures would be registered.
const AreaRegistration compensationLettersArea("financecompensationletters", &setupCompensationLetters);

} // namespace qiro::server
