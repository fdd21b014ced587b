// Invoicing a repair order on the reference server: a job moved onto the draft of a payer
// kind (its items copied under a text line with the job's name), the drafts written as
// invoices (customer, insurer, warranty customer), internal vouchers (warranty, own
// account, vehicle preparation, accounting) and delivery notes (gatherer), the order's
// documents listed with their lines, a document cancelled by its negated copy, and the
// order reopened once no invoice of it stands.

#include "accountingtray.h"
#include "advanceoffsets.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "invoicechecks.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"
#include "workformshipments.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qiro::server {

namespace {

using qiro::Decimal;

// Halves go away from zero: 10.125 at two decimals is scaled to 1012.5, rounded to 1013 and
// returned as 10.13, and -10.125 gives -10.13, so a negated amount rounds to the negated result.
// With 0 decimals the result is a whole number.
double wiRound(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The line type a written line of a repair order's draft takes: a part (1), a text (8) or,
// without an article, a non-article line (7) such as labour, which is booked and titled as
// what it is rather than as a part sale.
int wiLineType(const QJsonObject &item)
{
    // The text test comes first, so a text line stays type 8 even if it names an article. After
    // that a positive article id decides: article 55 gives 1, no article gives 7.
    return integer(item.value(QStringLiteral("itemtype"))) == 8 ? 8
           : integer(item.value(QStringLiteral("art_id"))) > 0  ? 1
                                                                 : 7;
}

// Amounts may arrive as JSON numbers or as text, and both are read here. Text is parsed with a
// decimal point whatever the locale: "12.5" gives 12.5, while "12,5", empty text, null or an
// absent value gives 0. A caller that has to tell zero from absent must test the value itself
// first.
double wiNumber(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// The kinds whose drafts become invoices, internal vouchers and delivery notes.
bool wiInvoiceKind(int kind) { return kind == 1 || kind == 4 || kind == 10; }
// Kind 2, the gatherer's, is in neither set, as its draft becomes a delivery note and is handled
// on its own. A kind outside both sets and other than 2, such as 5, is refused when the order's
// documents are written.
bool wiVoucherKind(int kind) { return kind == 0 || kind == 3 || kind == 6 || kind == 7 || kind == 11; }

// The job's items onto a draft under a text line with its name, each at its share of the
// job (percent; parts and the other lines by their own share).
void wiCopyJob(Database &d, qint64 jobId, qint64 head, int decimals, double partShare, double labourShare,
               bool mustBeFree = true)
{
    // Job and draft head are fetched in one statement without a join condition, since both are
    // picked by their keys. The row exists only if both do, so a missing job and a missing draft
    // end in the same error. An unset origin counts as 3, and an unset status as 2.
    const QJsonObject job = firstRow(
        d, QStringLiteral("select j.job_id, j.job_name, j.wkf_id, coalesce(j.orign_id, 3) orign_id, coalesce(j.job_status, "
                          "j.wkstat_id, 2) status, h.original_id from job j, move_temp_head h where j.job_id = :j and "
                          "h.temp_head_id = :h"),
        {{"j", jobId}, {"h", head}});
    if (job.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka vagy a piszkozat nem található: %1").arg(jobId), -20900);
    // The head's original_id holds the id of the repair order it was opened for. Comparing it with
    // the job's order keeps a job off the draft of another order.
    if (integer(job.value(QStringLiteral("original_id"))) != integer(job.value(QStringLiteral("wkf_id"))))
        throw DatabaseError(QStringLiteral("ORA-20900: A piszkozat más munkalapé"), -20900);
    // Status 10 and above is refused, which includes 12, the status a job gets when its document
    // is written. A job cancelled back to status 4 passes again.
    if (integer(job.value(QStringLiteral("orign_id"))) == 4 || integer(job.value(QStringLiteral("status"))) >= 10)
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem számlázható: %1").arg(jobId), -20900);
    // The search covers the drafts of the same repair order, not just the target. Callers pass
    // false when the job is meant to be on several drafts at once: for the second and later payers
    // of a divided job and for the shipment of an accepted claim.
    if (mustBeFree &&
        !firstRow(d, QStringLiteral("select 1 x from move_temp_item t join move_temp_head h on h.temp_head_id = "
                                    "t.temp_head_id where t.job_id = :j and h.original_id = :w"),
                  {{"j", jobId}, {"w", job.value(QStringLiteral("wkf_id"))}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka már piszkozaton van: %1").arg(jobId), -20900);
    qint64 itemNo = integer(firstRow(d, QStringLiteral("select coalesce(max(item_no), 0) n from move_temp_item where "
                                                       "temp_head_id = :h"),
                                     {{"h", head}})
                                .value(QStringLiteral("n")));
    // The key is asked for once and then counted up in memory for the heading and the items. The
    // copy therefore relies on nothing else taking keys of this table until it is finished.
    qint64 tempId = nextKey(d, "move_temp_item", "temp_id");
    // The job's name heads its lines as the work ordered (menu type 3), not as a fixed-price
    // menu (1): the invoice prints the lines under it with their units and unit prices.
    execute(d, QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                              "quantity, price, value, curr_price, curr_netto, tax_value, curr_vat, job_id, itemtype, "
                              "witype_id, menutype) values (:t, :h, 8, :n, :d, 0, 0, 0, 0, 0, 0, 0, :j, 8, 8, 3)"),
            {{"t", tempId}, {"h", head}, {"n", ++itemNo}, {"d", job.value(QStringLiteral("job_name"))}, {"j", jobId}});
    // The draft's rate turns home amounts into the draft's currency by division. A rate that is
    // missing, zero or negative is taken as 1, which avoids a division by zero and leaves both
    // sets of amounts equal.
    const double rate = [&] {
        const double r = wiNumber(firstRow(d, QStringLiteral("select rate from move_temp_head where temp_head_id = :h"),
                                           {{"h", head}})
                                      .value(QStringLiteral("rate")));
        return r > 0 ? r : 1.0;
    }();
    // Items with status 10 are left out, while an unset status counts as 2 and is copied. Sorting
    // by item number and then by key keeps the sequence stable when numbers repeat.
    for (const QJsonObject &item :
         select(d, QStringLiteral("select witem_id, witype_id, art_id, description, memo, quantity, price, "
                                  "coalesce(discount, 0) discount, discount_id, coalesce(tax_rate, 0) tax_rate, tax_id, "
                                  // A part line that names no unit of its own is counted in its part's.
                                  "coalesce(unit_id, art_unit_id, (select a.art_unit_id from article a where "
                                  "a.art_id = work_item.art_id)) unit_id from work_item where job_id = :j and "
                                  "coalesce(wkstat_id, 2) <> 10 order by item_no, witem_id"),
                {{"j", jobId}})) {
        const int itemKind = int(integer(item.value(QStringLiteral("witype_id"))));
        // Only items of type 1 use the part share; labour and the other types use the labour
        // share. The share reduces the quantity and leaves the unit price alone: 4 pieces at a
        // part share of 70 percent become 2.8 pieces at the same price.
        const double share = (itemKind == 1 ? partShare : labourShare) / 100.0;
        const double quantity = wiNumber(item.value(QStringLiteral("quantity"))) * share;
        const double price = wiNumber(item.value(QStringLiteral("price")));
        const double discount = wiNumber(item.value(QStringLiteral("discount")));
        const double taxRate = wiNumber(item.value(QStringLiteral("tax_rate")));
        // The discount is applied before rounding, and the VAT is taken from the rounded value so
        // that the two figures of a line agree. For 2.8 pieces at 1000 with 10 percent discount
        // the value is 2520, and at 27 percent the VAT is 680.4, or 680 when the draft has no
        // decimals.
        const double value = wiRound(quantity * price * (1 - discount / 100.0), decimals);
        const double vat = wiRound(value * taxRate / 100.0, decimals);
        const int kind = int(integer(item.value(QStringLiteral("witype_id"))));
        // Value and price stay in home currency, and the curr_ columns hold them divided by the
        // rate: at rate 400, a price of 1000 becomes 2.5 and a value of 2520 becomes 6.3. Unit
        // prices keep four decimals so that small amounts survive. The wkfitem column remembers
        // the work item, which later gives the written line its division, VAT rate and type.
        execute(d,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, memo, quantity, price, value, curr_price, curr_netto, tax_value, curr_vat, "
                               "discount, discount_id, tax_rate, tax_id, unit_id, wkfitem, job_id, witype_id, itemtype, "
                               "menutype) values (:t, :h, 1, :n, :a, :d, :m, :q, :p, :v, :cp, :cn, :vat, :cv, :disc, "
                               ":did, :rate, :tax, :u, :w, :j, :k, :it, :menu)"),
                {{"t", ++tempId},
                 {"h", head},
                 {"n", ++itemNo},
                 {"a", item.value(QStringLiteral("art_id"))},
                 {"d", item.value(QStringLiteral("description"))},
                 {"m", item.value(QStringLiteral("memo"))},
                 {"q", quantity},
                 {"p", price},
                 {"v", value},
                 {"cp", wiRound(price / rate, 4)},
                 {"cn", wiRound(value / rate, decimals)},
                 {"vat", vat},
                 {"cv", wiRound(vat / rate, decimals)},
                 {"disc", discount},
                 {"did", item.value(QStringLiteral("discount_id"))},
                 {"rate", taxRate},
                 {"tax", item.value(QStringLiteral("tax_id"))},
                 {"u", item.value(QStringLiteral("unit_id"))},
                 {"w", item.value(QStringLiteral("witem_id"))},
                 {"j", jobId},
                 {"k", kind},
                 {"it", kind == 8 ? 8 : 1},
                 {"menu", kind == 3 ? QJsonValue(100) : QJsonValue()}});
    }
}

// WRITE_JOB_TO_MOVE_TEMP: the whole job onto the draft.
// A warranty job onto the order's claim head: the job with its claim codes, its items at
// their list prices; a job already on a claim is refused.
void wiJobToClaim(Database &d, qint64 jobId, qint64 head)
{
    // The claim head has to belong to the same repair order as the job, otherwise the join gives
    // no row. The job's warranty data are left joined, so a job without them is accepted and its
    // claim type stays null.
    const QJsonObject job = firstRow(
        d, QStringLiteral("select j.job_id, j.job_item_no, j.programcode, g.claim_type_code from job j join guar_temp h "
                          "on h.voucher_id = :h and h.wkf_id = j.wkf_id left join job_guar_datas g on g.job_id = "
                          "j.job_id where j.job_id = :j"),
        {{"j", jobId}, {"h", head}});
    if (job.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka vagy az igénylap nem található: %1").arg(jobId), -20900);
    // The search covers the claim jobs of all heads, not just this one, so a job cannot be claimed
    // twice while an earlier claim line for it exists.
    if (!firstRow(d, QStringLiteral("select 1 x from guar_temp_job where job_id = :j"), {{"j", jobId}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka már igénylapon van: %1").arg(jobId), -20900);
    // The key is drawn before the insert because the items below have to name the claim job they
    // belong to.
    const qint64 claimJob = nextKey(d, "guar_temp_job", "guar_temp_job_id");
    execute(d, QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, claim_type_code, "
                              "programcode, job_id) values (:g, :h, :n, :c, :p, :j)"),
            {{"g", claimJob},
             {"h", head},
             {"n", job.value(QStringLiteral("job_item_no"))},
             {"c", job.value(QStringLiteral("claim_type_code"))},
             {"p", job.value(QStringLiteral("programcode"))},
             {"j", jobId}});
    // An item is coded by its article number and, without an article, by its description. Codes
    // are cut to 30 characters and descriptions to 80. Item numbers continue over the whole
    // voucher rather than starting again for each job, and the key is asked for per row, after the
    // previous row was inserted. Three pieces at a list price of 120.5 are claimed at 361.5.
    for (const QJsonObject &item :
         select(d, QStringLiteral("select w.witype_id, coalesce(a.art_number, w.description) code, w.description, "
                                  "w.quantity, w.unit_id, w.price from work_item w left join article a on a.art_id = "
                                  "w.art_id where w.job_id = :j and coalesce(w.wkstat_id, 2) <> 10 order by "
                                  "w.item_no, w.witem_id"),
                {{"j", jobId}}))
        execute(d,
                // What is claimed of a line is its quantity at its list price, until the
                // claim's own arithmetic changes it.
                QStringLiteral("insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, witemtype, "
                               "item_code, description, quantyty, art_unit_id, list_price, claim_value) values (:i, "
                               ":h, :g, (select coalesce(max(item_no), 0) + 1 from guar_temp_item where voucher_id = "
                               ":h), :k, :c, :d, :q, :u, :p, round(coalesce(:q, 0) * coalesce(:p, 0), 2))"),
                {{"i", nextKey(d, "guar_temp_item", "item_id")},
                 {"h", head},
                 {"g", claimJob},
                 {"k", item.value(QStringLiteral("witype_id"))},
                 {"c", text(item.value(QStringLiteral("code"))).left(30)},
                 {"d", text(item.value(QStringLiteral("description"))).left(80)},
                 {"q", item.value(QStringLiteral("quantity"))},
                 {"u", item.value(QStringLiteral("unit_id"))},
                 {"p", item.value(QStringLiteral("price"))}});
}

// The phead value is read in two ways. For payer kind 3 with pguarsend set it is the voucher id of
// a claim head; otherwise it is the id of a draft head. The flag and the kind must both match
// before the claim route is taken.
QJsonObject wiJobToDraft(Database &d, const ProcedureCall &call)
{
    // A warranty job of an order whose warranty is claimed goes onto the claim head; the
    // warranty customer's invoice of such an order is a draft like the others.
    if (text(call.value("pguarsend")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 &&
        integer(call.value("pwptype_id")) == 3) {
        // The claim route returns at once and writes no draft line. Parts and labour go over
        // whole, as no share is applied to a claim.
        wiJobToClaim(d, integer(call.value("pjob_id")), integer(call.value("phead")));
        return QJsonObject();
    }
    // Without a given precision, amounts are rounded to two decimals; a given 0 is respected and
    // rounds to whole units.
    const int decimals = call.value("pdec").isNull() ? 2 : int(integer(call.value("pdec")));
    // The shipment of an accepted online claim (kind 2 with the claim's flags) carries the
    // claimed jobs although they are on the warranty customer's draft as well.
    const bool claimShipment = integer(call.value("pwptype_id")) == 2 &&
                               text(call.value("pguarsend")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 &&
                               text(call.value("pows")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    // Both shares are 100, so the quantities go over unchanged. The check that the job is on no
    // draft yet is switched off for the claim shipment alone.
    wiCopyJob(d, integer(call.value("pjob_id")), integer(call.value("phead")), decimals, 100, 100, !claimShipment);
    return QJsonObject();
}

// write_war_job_to_move_temp: a liability job divided over the drafts by its split; the
// customer's draft gets the note of what the warranty took off.
QJsonObject wiLiabilityJobToDrafts(Database &d, const ProcedureCall &call)
{
    const qint64 jobId = integer(call.value("pjob_id"));
    // The job carries a part and a labour percentage for the customer, the warranty, the own
    // account and the gatherer. Unset ones count as 0, so a job without any division fails the sum
    // check below instead of being copied with empty lines.
    const QJsonObject job = firstRow(
        d, QStringLiteral("select coalesce(custpay_part, 0) cp, coalesce(custpay_labour, 0) cl, coalesce(warranty_parts, "
                          "0) wp, coalesce(warranty_labour, 0) wl, coalesce(selfpay_part, 0) sp, coalesce(selfpay_labour, "
                          "0) sl, coalesce(gatherer_part, 0) gp, coalesce(gatherer_labour, 0) gl from job where job_id = :j"),
        {{"j", jobId}});
    if (job.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem található: %1").arg(jobId), -20900);
    const double cp = wiNumber(job.value(QStringLiteral("cp"))), cl = wiNumber(job.value(QStringLiteral("cl")));
    const double wp = wiNumber(job.value(QStringLiteral("wp"))), wl = wiNumber(job.value(QStringLiteral("wl")));
    const double sp = wiNumber(job.value(QStringLiteral("sp"))), sl = wiNumber(job.value(QStringLiteral("sl")));
    const double gp = wiNumber(job.value(QStringLiteral("gp"))), gl = wiNumber(job.value(QStringLiteral("gl")));
    // Parts and labour have to reach 100 separately, with a small tolerance for binary fractions.
    // 33.33, 33.33 and 33.34 pass; three times 33.33 adds up to 99.99 and is refused. As the check
    // precedes the copying, a bad division leaves the drafts untouched.
    if (std::abs(cp + wp + sp + gp - 100) > 0.0001 || std::abs(cl + wl + sl + gl - 100) > 0.0001)
        throw DatabaseError(QStringLiteral("ORA-20900: A szavatossági felosztás nem 100 százalék: %1").arg(jobId), -20900);
    const int decimals = call.value("pdec").isNull() ? 2 : int(integer(call.value("pdec")));
    // The table pairs each head parameter with its percentages. The warranty's pair appears twice,
    // as its share can go to the warranty head, to the warranty customer's head, or to both when
    // both ids are given.
    const struct
    {
        const char *param;
        double part, labour;
    } shares[] = {{"phead_custpay", cp, cl},     {"phead_guarpay", wp, wl}, {"phead_guarcustpay", wp, wl},
                  {"phead_selfpay", sp, sl},     {"phead_gatherer", gp, gl}};
    // A claimed warranty takes the whole job onto the claim head: the manufacturer is asked
    // for the warranty's share of it.
    const bool claim = text(call.value("pguarsend")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    // This flag asks for the check that the job is free only at the first copy. By the second copy
    // the job is already on one of the order's drafts, put there by this very loop, and the check
    // would refuse it.
    bool first = true;
    for (const auto &share : shares) {
        const qint64 head = integer(call.value(share.param));
        // A payer without a draft or with both percentages at 0 is passed over. If just one of
        // them is 0 the job is still copied in full, and the lines of that group come out with
        // quantity and value 0.
        if (head <= 0 || (share.part <= 0 && share.labour <= 0))
            continue;
        if (claim && qstrcmp(share.param, "phead_guarpay") == 0) {
            // The claim branch leaves the flag as it is: a claim puts nothing on a draft, so the
            // next draft copy still has to check that the job is free.
            wiJobToClaim(d, jobId, head);
            continue;
        }
        wiCopyJob(d, jobId, head, decimals, share.part, share.labour, first);
        first = false;
    }
    const qint64 customerHead = integer(call.value("phead_custpay"));
    QString note = text(call.value("warranty_str"));
    if (customerHead > 0 && !note.isEmpty()) {
        // The placeholders get what the customer does not pay. With a customer share of 30 percent
        // for parts and 100 for labour, the first becomes 70 and the second 0. The note needs only
        // the customer's draft and a text, not a customer share above 0.
        note.replace(QStringLiteral("#SZAVA_PERCENT#"), QString::number(100 - cp));
        note.replace(QStringLiteral("#SZAVM_PERCENT#"), QString::number(100 - cl));
        // The note is a text line without amounts, numbered after the lines just copied. It names
        // the job, so it belongs to the same job as those lines.
        execute(d, QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                  "quantity, price, value, job_id, itemtype, witype_id, menutype) values (:t, :h, 8, "
                                  "(select coalesce(max(item_no), 0) + 1 from move_temp_item where temp_head_id = :h), "
                                  ":d, 0, 0, 0, :j, 8, 8, 3)"),
                {{"t", nextKey(d, "move_temp_item", "temp_id")}, {"h", customerHead}, {"d", note}, {"j", jobId}});
    }
    return QJsonObject();
}

// Where several live prefixes carry the same text, the one with the lowest id is used, so repeated
// calls take their serials from the same prefix. An unknown or deleted prefix is refused here,
// before a serial is taken.
qint64 wiPrefixId(Database &db, const QString &prefix)
{
    const qint64 prefixId = integer(firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p "
                                                                "and coalesce(deleted, 'N') <> 'Y' order by prefix_id"),
                                             {{"p", prefix}})
                                        .value(QStringLiteral("prefix_id")));
    if (prefixId <= 0)
        throw DatabaseError(QStringLiteral("ORA-20005: %1").arg(prefix), -20005);
    return prefixId;
}

// The written line's work-item division: the work item it came from (the draft line's
// wkfitem) and the payer kind it was invoiced to, named by the line. Lines of no work item
// (text lines, lines added on the sheet) have none.
void wiDivideLine(Database &db, const QJsonObject &item, int kind, bool voucherLine, qint64 lineId)
{
    // The work item is looked up and not merely trusted to exist, as it may have been removed
    // since the draft was made. In that case the line is written without a division.
    const qint64 workItem = integer(item.value(QStringLiteral("wkfitem")));
    if (workItem <= 0 ||
        firstRow(db, QStringLiteral("select witem_id from work_item where witem_id = :w"), {{"w", workItem}})
            .isEmpty())
        return;
    // Invoice lines get their division from the shared invoice code. The rows below are for
    // internal voucher lines, which fill intvitem_id and leave invitem_id at 0.
    if (!voucherLine) {
        divideInvoiceLine(db, workItem, lineId, kind);
        return;
    }
    const qint64 id = nextKey(db, "witem_divide", "witdivide_id");
    execute(db,
            QStringLiteral("insert into witem_divide (witdivide_id, witem_id, invitem_id, intvitem_id, wptype_id) values "
                           "(:d, :w, 0, :v, :k)"),
            {{"d", id}, {"w", workItem}, {"v", lineId}, {"k", kind}});
    // The link goes both ways: the division names the voucher line, and the line names the
    // division. The line must therefore already be inserted when this runs.
    execute(db, QStringLiteral("update internal_voucher_item set witdivide_id = :d where item_id = :l"),
            {{"d", id}, {"l", lineId}});
}

// The prefix a repair order's invoice is numbered in: a live outgoing prefix of a service
// invoice or of the general invoice kind. The opening, vehicle, advance and incoming
// prefixes number their own writers' documents, whatever a draft names.
QJsonObject wiInvoicePrefix(Database &db, const QString &prefix)
{
    // The lowest id wins among live prefixes of the same text. The row is returned whole because
    // the caller needs its id for the number and its type for the invoice.
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select prefix_id, inv_type_id, in_out from prefix where "
                                "prefix_value = :p and coalesce(deleted, 'N') <> 'Y' order by "
                                "prefix_id"),
                 {{"p", prefix}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20005: %1").arg(prefix), -20005);
    const qint64 kind = integer(row.value(QStringLiteral("inv_type_id")));
    // The prefix must be outgoing, in_out 2, and of type 1, 2 or 23. An incoming prefix of type 2
    // fails just as an outgoing one of type 5 does, with an error that names the prefix.
    if (integer(row.value(QStringLiteral("in_out"))) != 2 || (kind != 1 && kind != 2 && kind != 23))
        throw DatabaseError(
            QStringLiteral("ORA-20553: A(z) %1 előtag nem a szerviz kimenő számláinak előtagja, a "
                           "munkalap számlája nem írható vele {%1}")
                .arg(prefix),
            -20553);
    return row;
}

// The VAT rate of a repair order's line that names no VAT code: its work item's, else the
// draft's, which has to be the rate of one of the VAT codes.
std::optional<Decimal> wiRateWithoutCode(Database &db, const QJsonObject &item)
{
    // The draft line's rate is the starting value and gives way to the rate on its work item when
    // that one is set. If the draft says 27 and the work item 5, the line is taxed at 5.
    QJsonValue rate = item.value(QStringLiteral("tax_rate"));
    const QJsonObject workItem =
        firstRow(db, QStringLiteral("select tax_rate from work_item where witem_id = :w"),
                 {{"w", integer(item.value(QStringLiteral("wkfitem")))}});
    if (!workItem.isEmpty() && isSet(workItem.value(QStringLiteral("tax_rate"))))
        rate = workItem.value(QStringLiteral("tax_rate"));
    // When neither the line nor its work item has a rate, the caller is told that there is none,
    // which differs from a rate of 0.
    if (!isSet(rate))
        return std::nullopt;
    const Decimal value = checkedDraftNumber(
        rate, QStringLiteral("A(z) %1. tétel ÁFA-kulcsa").arg(integer(item.value(QStringLiteral("item_no")))),
        Decimal(), Decimal(100));
    // A VAT code marked deleted is enough here, since the search asks only whether the rate
    // exists. The lookup of the code to store takes live codes alone, so a line can pass this
    // check and still be stored without a code.
    if (firstRow(db, QStringLiteral("select tax_id from taxcode where tax_value = :r"),
                 {{"r", value.ToDouble()}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20102: A(z) %1. tétel ÁFA-kulcsa (%2) egyik ÁFA-kódé sem")
                                .arg(integer(item.value(QStringLiteral("item_no"))))
                                .arg(value.ToString()),
                            -20102);
    return value;
}

// The VAT code a line of that rate alone is stored under: the one live code of the rate; none
// where several codes share it (a 0 % line, whose kind of exemption the rate does not say).
QJsonValue wiCodeOfRate(Database &db, const Decimal &rate)
{
    const QList<QJsonObject> codes = select(
        db, QStringLiteral("select tax_id from taxcode where tax_value = :r and coalesce(deleted, 'N') <> 'Y'"),
        {{"r", rate.ToDouble()}});
    // With one live code for 27 percent its id is stored. With two or more codes for 0 percent, or
    // with none, the answer is null, so that no code is picked by chance.
    return codes.size() == 1 ? codes.first().value(QStringLiteral("tax_id")) : QJsonValue();
}

// One draft as a document: an invoice, an internal voucher or a delivery note; its id.
qint64 wiWriteDraft(Database &db, const QJsonObject &head, int kind, qint64 workOrderId, qint64 userId, qint64 siteId,
                    bool proforma)
{
    // The draft's lines are read into memory, and the changes below are made to these copies. The
    // stored draft stays as it was, which lets a proforma be printed and the same draft be
    // invoiced later.
    const qint64 headId = integer(head.value(QStringLiteral("temp_head_id")));
    QList<QJsonObject> items =
        select(db, QStringLiteral("select * from move_temp_item where temp_head_id = :h order by item_no, temp_id"),
               {{"h", headId}});
    // An invoice deducts its advances as the sales invoices do: only as they still hold, with
    // the net and VAT (at home too) they were invoiced with, stored negative and naming the
    // advance. A deduction waits on the draft as what it takes off; one flagged deleted takes
    // nothing.
    if (wiInvoiceKind(kind)) {
        // Deleted deductions are dropped before anything is computed, so neither the advance check
        // nor the totals see them. Lines of other types are kept even when flagged.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const QJsonObject &item) {
                                       return integer(item.value(QStringLiteral("temptype_id"))) == 20 &&
                                              isSet(item.value(QStringLiteral("deleted")));
                                   }),
                    items.end());
        // Deductions are brought to a positive sign first, whichever sign the draft holds. A
        // stored -500 and a stored 500 both become 500 for the check and end as -500 on the
        // invoice.
        for (QJsonObject &item : items)
            if (integer(item.value(QStringLiteral("temptype_id"))) == 20)
                for (const char *column : {"curr_netto", "curr_vat", "value", "tax_value"})
                    if (isSet(item.value(QLatin1String(column))))
                        item.insert(QLatin1String(column),
                                    std::abs(wiNumber(item.value(QLatin1String(column)))));
        const qint64 currency = integer(head.value(QStringLiteral("currency_id")));
        const QJsonObject dec =
            firstRow(db, QStringLiteral("select dec from currency where currency_id = :c"),
                     {{"c", currency > 0 ? currency : 1}});
        // Without a row for the currency two decimals are used; a draft without a currency counts
        // as currency 1.
        const int decimals = dec.isEmpty() ? 2 : int(integer(dec.value(QStringLiteral("dec"))));
        // This has to run while the amounts are still positive, before the loop below turns them
        // negative. The result is keyed by the draft line's temp_id.
        const QHash<qint64, AdvanceDeduction> deductions =
            CheckAdvanceDeductions(db, items, 0, decimals, DeductingInvoiceOfDraft(head));
        for (QJsonObject &item : items) {
            if (integer(item.value(QStringLiteral("temptype_id"))) != 20)
                continue;
            // The net in the invoice's currency is the draft's own figure. The VAT and both home
            // amounts come from the deduction just computed, so they follow what the advance was
            // invoiced with and not what the draft line says.
            const AdvanceDeduction taken = deductions.value(integer(item.value(QStringLiteral("temp_id"))));
            item.insert(QStringLiteral("original_inv_id"), AdvanceOfDeductionLine(db, item));
            item.insert(QStringLiteral("curr_netto"), -wiNumber(item.value(QStringLiteral("curr_netto"))));
            item.insert(QStringLiteral("curr_vat"), -taken.vat.ToDouble());
            item.insert(QStringLiteral("value"), -taken.homeNet.ToDouble());
            item.insert(QStringLiteral("tax_value"), -taken.homeVat.ToDouble());
            // With itemtype cleared, the line is written under its own temptype_id of 20. If it
            // kept an itemtype, it would be sorted as a part, a text or a non-article line and no
            // longer be recognisable as a deduction.
            item.insert(QStringLiteral("itemtype"), QJsonValue());
        }
    }
    // The date has to match the whole pattern: the first 19 characters of "2024-05-07
    // 10:30:00.000" are accepted, while a bare "2024-05-07" is not and gives the server's present
    // time. The year of this date is the one the document is numbered in.
    QDateTime date = QDateTime::fromString(text(head.value(QStringLiteral("cre_date"))).left(19),
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!date.isValid())
        date = ServerNow();
    const QString prefix = text(head.value(QStringLiteral("prefix")));
    qint64 serial = 0;
    if (wiInvoiceKind(kind)) {
        // The draft proposes; the invoice is the writer's: a prefix of the workshop's invoices,
        // the order's site among the user's, an open period, and every figure derived from the
        // lines' quantities, prices, discounts and VAT at a finite rate within the user's limits.
        const QJsonObject prefixRow = wiInvoicePrefix(db, prefix);
        // The repair order's own site takes precedence, and the site passed in is used only when
        // the order names none. The user must be allowed to invoice at the resulting site before
        // the draft is examined further.
        const qint64 orderSite =
            integer(firstRow(db, QStringLiteral("select site_id from workform where wkf_id = :w"),
                             {{"w", workOrderId}})
                        .value(QStringLiteral("site_id")));
        const qint64 invoiceSite = orderSite > 0 ? orderSite : siteId;
        requireInvoiceSite(db, userId, invoiceSite);
        // A proforma is not booked, so closed days do not stop it. For a real invoice the
        // performance day counts and, where the draft has none, the draft's date; the VAT day is
        // passed along as the draft holds it.
        if (!proforma)
            refuseClosedInvoiceDays(db, false,
                                    isSet(head.value(QStringLiteral("perform_date")))
                                        ? head.value(QStringLiteral("perform_date"))
                                        : QJsonValue(date.date().toString(Qt::ISODate)),
                                    head.value(QStringLiteral("vat_date")));
        const qint64 currency = integer(head.value(QStringLiteral("currency_id"))) > 0
                                    ? integer(head.value(QStringLiteral("currency_id")))
                                    : 1;
        // The rules have to be complete before the draft is checked, as the figures are derived
        // from them. The rate is checked against the day of performance, with the draft's date
        // standing in when that day is unset.
        InvoiceFigureRules rules;
        rules.user = userId;
        rules.buyer = integer(head.value(QStringLiteral("customer")));
        rules.currency = currency;
        rules.rate = checkedInvoiceRate(db, head.value(QStringLiteral("rate")), currency,
                                        isSet(head.value(QStringLiteral("perform_date")))
                                            ? text(head.value(QStringLiteral("perform_date")))
                                            : date.date().toString(Qt::ISODate));
        const QJsonObject currencyRow = firstRow(
            db, QStringLiteral("select dec from currency where currency_id = :c"), {{"c", currency}});
        rules.decimals = currencyRow.isEmpty() ? 2 : int(integer(currencyRow.value(QStringLiteral("dec"))));
        // Money is kept to the finer of the two precisions known for the currency, while line
        // figures follow the currency's own decimals. Home amounts are fixed at two decimals.
        rules.moneyDecimals = std::max(rules.decimals, currencyDecimals(db, currency));
        rules.homeDecimals = 2;
        // The callback is used for lines without a VAT code. It holds the database by reference,
        // which is enough because the rules live no longer than this call.
        rules.rateWithoutCode = [&db](const QJsonObject &item) { return wiRateWithoutCode(db, item); };
        rules.homeFirst = true;
        // The figures are returned per temp_id. For a credit draft site_voucher_id names the
        // invoice being corrected; for an ordinary draft it is not positive and is passed as 0.
        const QHash<qint64, InvoiceLineFigures> figures = checkInvoiceDraft(
            db, items, rules, std::max<qint64>(0, integer(head.value(QStringLiteral("site_voucher_id")))),
            integer(head.value(QStringLiteral("customer"))));
        // The number is taken after the site, period, rate and draft checks have passed, so a
        // draft refused by them uses up none. A proforma gets no number, and its serial stays 0.
        const QString number =
            proforma ? QString()
                     : takeInvoiceNumber(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), prefix,
                                         date.date().year(), serial);
        // Each line stores what was derived of it; a deduction what the advance holds.
        for (QJsonObject &item : items) {
            // Deductions already hold their final figures from the advance and must not be
            // overwritten by the derived ones.
            if (integer(item.value(QStringLiteral("temptype_id"))) == 20)
                continue;
            const InvoiceLineFigures f = figures.value(integer(item.value(QStringLiteral("temp_id"))));
            // Quantity and discount are written back only where the line had one, so a line
            // without a quantity does not suddenly show 0.
            if (isSet(item.value(QStringLiteral("quantity"))))
                item.insert(QStringLiteral("quantity"), f.quantity.ToDouble());
            if (isSet(item.value(QStringLiteral("discount"))))
                item.insert(QStringLiteral("discount"), f.discount.ToDouble());
            // The checked price goes into the price in the invoice's currency. It also replaces
            // the home price when the currency is 1, where both are the same thing; in a foreign
            // currency the home price stays as the draft has it.
            if (f.hasPrice && invoicePricedLine(item)) {
                item.insert(QStringLiteral("curr_price"), f.price.ToDouble());
                if (currency == 1)
                    item.insert(QStringLiteral("price"), f.price.ToDouble());
            }
            item.insert(QStringLiteral("curr_netto"), f.net.ToDouble());
            item.insert(QStringLiteral("curr_vat"), f.vat.ToDouble());
            item.insert(QStringLiteral("value"), f.homeNet.ToDouble());
            item.insert(QStringLiteral("tax_value"), f.homeVat.ToDouble());
            if (f.hasRate)
                item.insert(QStringLiteral("tax_rate"), f.taxRate.ToDouble());
            // A rate without a code is looked up here so that the stored line names its VAT code
            // where exactly one live code has that rate.
            if (f.hasRate && f.taxId == 0)
                item.insert(QStringLiteral("tax_id"), wiCodeOfRate(db, f.taxRate));
        }
        // The totals are sums of the figures just stored on the lines, added as decimals so that
        // no binary remainder builds up. Lines not marked as counted are left out, deductions are
        // always included with their negative sign: 1000 and 500 with a deduction of 300 make
        // 1200.
        Decimal net, vat, currNet, currVat;
        for (const QJsonObject &item : items) {
            if (integer(item.value(QStringLiteral("temptype_id"))) != 20 &&
                !figures.value(integer(item.value(QStringLiteral("temp_id")))).counted)
                continue;
            net += Decimal::FromDouble(wiNumber(item.value(QStringLiteral("value"))));
            vat += Decimal::FromDouble(wiNumber(item.value(QStringLiteral("tax_value"))));
            currNet += Decimal::FromDouble(wiNumber(item.value(QStringLiteral("curr_netto"))));
            currVat += Decimal::FromDouble(wiNumber(item.value(QStringLiteral("curr_vat"))));
        }
        // The insurer's draft holds the order's payer as its customer and the insurer apart;
        // its invoice is the insurer's, billed to the insurer at its current version.
        QJsonValue buyer = head.value(QStringLiteral("customer"));
        QJsonValue buyerVersion = head.value(QStringLiteral("cus_ver"));
        const qint64 insurer = integer(head.value(QStringLiteral("insurance_id")));
        if (kind == 4 && insurer > 0 && integer(buyer) != insurer) {
            buyer = insurer;
            // The insurer's version is the highest one in its history, because the version on the
            // draft belongs to the payer and would point to another customer's data.
            buyerVersion = firstRow(db, QStringLiteral("select max(cus_version_id) v from cus_history where cus_id = :c"),
                                    {{"c", insurer}})
                               .value(QStringLiteral("v"));
        }
        // A repair order's invoice is a service invoice: of its prefix's type where the prefix
        // is kept for the workshop's invoices (a service or quick-service one), else of the
        // service type, so that a general invoice prefix typed as a parts sale does not make
        // the workshop's invoice a counter sale.
        const qint64 prefixKind = integer(prefixRow.value(QStringLiteral("inv_type_id")));
        // A prefix of type 23 keeps its type and one of type 2 stays 2, while a general prefix of
        // type 1 is stored as 2.
        const qint64 invoiceType = prefixKind == 2 || prefixKind == 23 ? prefixKind : 2;
        const auto headValue = [&head](const char *column) {
            // QJsonObject leaves out an entry whose value is undefined. Turning it into null keeps
            // the column in the head that is passed on, even when the draft row does not have it.
            const QJsonValue v = head.value(QLatin1String(column));
            return v.isUndefined() ? QJsonValue() : v;
        };
        // The amount to pay is chosen by currency. Above 1 it is the foreign net plus VAT, for
        // example 100 and 27 as 127, and otherwise the home sums. The head is written before its
        // lines because they refer to its id, and the insurer replacement above is already in
        // effect for its customer.
        const qint64 id = nextKey(db, "invoice", "inv_id");
        insertInvoiceHead(
            db,
            QJsonObject{
                {QStringLiteral("inv_id"), id},
                {QStringLiteral("inv_type_id"), invoiceType},
                {QStringLiteral("prefix"), prefix},
                {QStringLiteral("cus_id"), buyer.isUndefined() ? QJsonValue() : buyer},
                {QStringLiteral("cus_version_id"), buyerVersion.isUndefined() ? QJsonValue() : buyerVersion},
                {QStringLiteral("filing_prefix"), number},
                {QStringLiteral("create_date"), headValue("cre_date")},
                {QStringLiteral("perform_date"), headValue("perform_date")},
                {QStringLiteral("vat_date"), headValue("vat_date")},
                {QStringLiteral("deadline_date"), headValue("deadline")},
                {QStringLiteral("record_create_date"), ServerNowText()},
                {QStringLiteral("wkf_id"), workOrderId},
                {QStringLiteral("inv_year"), date.date().year()},
                {QStringLiteral("inv_serial"), serial},
                {QStringLiteral("site_id"), invoiceSite},
                {QStringLiteral("usr_id"), userId},
                {QStringLiteral("paytype_id"), headValue("paytype_id")},
                {QStringLiteral("bank_id"), headValue("bank_id")},
                {QStringLiteral("currency_id"), headValue("currency_id")},
                {QStringLiteral("rate"), rules.rate.ToDouble()},
                {QStringLiteral("insurance_id"), headValue("insurance_id")},
                {QStringLiteral("export_type"), headValue("pexport")},
                {QStringLiteral("memo1"), headValue("memo")},
                {QStringLiteral("delegat"), headValue("delegat")},
                {QStringLiteral("order_no"), headValue("order_no")},
                {QStringLiteral("sup_inv_number"), headValue("supply_voucher")},
                {QStringLiteral("inv_value"), net.ToDouble()},
                {QStringLiteral("tax_value"), vat.ToDouble()},
                {QStringLiteral("curr_netto"), currNet.ToDouble()},
                {QStringLiteral("curr_vat"), currVat.ToDouble()},
                // The amount to pay is in the invoice's currency, as its gross.
                {QStringLiteral("to_pay"), (currency > 1 ? currNet + currVat : net + vat).ToDouble()},
                {QStringLiteral("gross_value"), (currency > 1 ? currNet + currVat : net + vat).ToDouble()},
                {QStringLiteral("print_count"), 0},
                {QStringLiteral("proforma"), proforma ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                {QStringLiteral("in_out"), 2},
                {QStringLiteral("wptype_id"), kind},
                {QStringLiteral("casco"), headValue("casco")},
                {QStringLiteral("cashier_id"), keyOrNull(head.value(QStringLiteral("cashier_id")))},
                {QStringLiteral("car_id"),
                 firstRow(db, QStringLiteral("select car_id from workform where wkf_id = :w"),
                          {{"w", workOrderId}})
                     .value(QStringLiteral("car_id"))}});
        // A line made from a work item is booked under the work item's type (1 part, 2 labour,
        // 4 subcontract...) and keeps its job's work type, which the workshop's reports count by.
        qint64 itemId = nextKey(db, "inv_item", "invitem_id");
        // Line keys are drawn once and counted up. A line is inserted first and then given its
        // division, since the division has to name an existing invoice line.
        for (const QJsonObject &item : items) {
            // The work item the line comes from gives its type and job where the line names none.
            const auto given = [&item](const char *column) {
                // As with the head, an absent column is turned into null, so that the tests for
                // null below also cover a column the draft line does not have.
                const QJsonValue v = item.value(QLatin1String(column));
                return v.isUndefined() ? QJsonValue() : v;
            };
            const QJsonObject workItem =
                firstRow(db, QStringLiteral("select witype_id, job_id from work_item where witem_id = :w"),
                         {{"w", given("wkfitem")}});
            // The job found here serves to look up the work type. The line itself stores the job
            // it names, so one without a job keeps none even when its work item belongs to one.
            const QJsonValue job =
                given("job_id").isNull() ? workItem.value(QStringLiteral("job_id")) : given("job_id");
            insertInvoiceLine(
                db, QJsonObject{
                        {QStringLiteral("invitem_id"), itemId},
                        {QStringLiteral("inv_id"), id},
                        {QStringLiteral("temptype_id"),
                         given("itemtype").isNull() ? given("temptype_id") : QJsonValue(wiLineType(item))},
                        {QStringLiteral("item_no"), given("item_no")},
                        {QStringLiteral("art_id"), given("art_id")},
                        {QStringLiteral("art_number"), invoiceLineArticleNumber(db, given("art_id"))},
                        {QStringLiteral("art_name"), given("description")},
                        {QStringLiteral("memo"), given("memo")},
                        {QStringLiteral("quantity"), given("quantity")},
                        {QStringLiteral("unit_id"), given("unit_id")},
                        {QStringLiteral("price"), given("price")},
                        {QStringLiteral("curr_price"), given("curr_price")},
                        {QStringLiteral("netto"), given("value")},
                        {QStringLiteral("tax_value"), given("tax_value")},
                        {QStringLiteral("curr_netto"), given("curr_netto")},
                        {QStringLiteral("curr_vat"), given("curr_vat")},
                        {QStringLiteral("tax_id"), given("tax_id")},
                        {QStringLiteral("tax_rate"), given("tax_rate")},
                        {QStringLiteral("discount"), given("discount")},
                        {QStringLiteral("discount_id"), given("discount_id")},
                        // The invoice line a credit line reverses (the work item is the
                        // line's division's, below).
                        {QStringLiteral("original_id"), given("original_id")},
                        {QStringLiteral("original_inv_id"),
                         integer(item.value(QStringLiteral("temptype_id"))) == 20 ? given("original_inv_id")
                                                                                  : QJsonValue()},
                        {QStringLiteral("job_id"), given("job_id")},
                        {QStringLiteral("menutype"), given("menutype")},
                        {QStringLiteral("booked"), given("witype_id").isNull()
                                                       ? workItem.value(QStringLiteral("witype_id"))
                                                       : given("witype_id")},
                        {QStringLiteral("wjobtype"),
                         firstRow(db, QStringLiteral("select worktype_id from job where job_id = :j"),
                                  {{"j", job}})
                             .value(QStringLiteral("worktype_id"))}});
            // Proforma lines get no division, as they are not the final billing of the work item.
            // The real invoice written later creates it.
            if (!proforma)
                wiDivideLine(db, item, kind, false, itemId);
            ++itemId;
        }
        // The invoice is put on the tray last, when its head, lines and divisions are complete. A
        // proforma never goes there.
        if (!proforma)
            PlaceInvoiceOnTray(db, id);
        return id;
    }
    // The gatherer's draft becomes a delivery note of the order (a proforma print of it is
    // kept as a proforma voucher, which the print deletes again); the note numbers itself.
    if (kind == 2 && !proforma)
        return writeWorkformShipment(db, head, workOrderId, userId, siteId, 2);
    // Only a final voucher draws a serial from its prefix; a proforma is stored with 0. The prefix
    // needs to exist and be live, but unlike an invoice's it is not tested for its type.
    if (!proforma)
        serial = takeDocumentSerial(db, wiPrefixId(db, prefix), date.date().year());
    // Every voucher of a repair order is a work form's internal voucher (type 2); its payer
    // kind is kept as its pay type.
    const qint64 id = nextKey(db, "internal_voucher_head", "voucher_id");
    // The memo is cut to 60 characters. A voucher is entered under the site passed in, not under
    // the order's own site as an invoice is, and its cost cover comes from the draft head.
    execute(
        db,
        QStringLiteral(
            "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "voucher_date, internal_voucher_type_id, in_out_flag, site_id, own_costcover_id, memo, "
            "user_id, wkf_id, proforma, record_date, wptype_id, print_count) values (:id, :p, :y, :s, :d, "
            "2, 2, :site, :cc, :memo, :u, :w, :pro, :now, :k, 0)"),
        {{"id", id},
         {"p", prefix},
         {"y", date.date().year()},
         {"s", serial},
         {"d", head.value(QStringLiteral("cre_date"))},
         {"k", kind},
         {"site", siteId},
         {"cc", head.value(QStringLiteral("costcover"))},
         {"memo", text(head.value(QStringLiteral("memo"))).left(60)},
         {"u", userId},
         {"w", workOrderId},
         {"pro", proforma ? QStringLiteral("y") : QString()},
         {"now", ServerNowText()}});
    qint64 itemId = nextKey(db, "internal_voucher_item", "item_id");
    // Voucher lines take quantity, price, value and VAT rate from the draft as they stand; the
    // derivation and checks above are for invoices. A line without an itemtype is stored with a
    // null type.
    for (const QJsonObject &item : items) {
        // A voucher line takes its line type as an invoice's does; it keeps its job's type and its work item's type for the service type it is
        // booked under.
        const int lineType = wiLineType(item);
        execute(
            db,
            QStringLiteral(
                "insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                "description, memo, quantity, price, value, unit_id, job_id, tax_rate, menutype, "
                "witemtype, wjobtype) values (:i, :v, :n, :tt, :a, :d, :m, :q, :p, :val, :u, :j, :rate, "
                ":mt, :wt, (select job_type_id from job where job_id = :j))"),
            {{"i", itemId},
             {"mt", item.value(QStringLiteral("menutype"))},
             {"wt", item.value(QStringLiteral("witype_id"))},
             {"v", id},
             {"n", item.value(QStringLiteral("item_no"))},
             {"tt", item.value(QStringLiteral("itemtype")).isNull() ? QJsonValue() : QJsonValue(lineType)},
             {"a", item.value(QStringLiteral("art_id"))},
             {"d", item.value(QStringLiteral("description"))},
             {"m", item.value(QStringLiteral("memo"))},
             {"q", item.value(QStringLiteral("quantity"))},
             {"p", item.value(QStringLiteral("price"))},
             {"val", item.value(QStringLiteral("value"))},
             {"u", item.value(QStringLiteral("unit_id"))},
             {"j", item.value(QStringLiteral("job_id"))},
             {"rate", item.value(QStringLiteral("tax_rate"))}});
        // The voucher line is divided under the same rules as an invoice line: not for a proforma,
        // and not for a line without a work item.
        if (!proforma)
            wiDivideLine(db, item, kind, true, itemId);
        ++itemId;
    }
    // The voucher reaches its tray after its lines are in place, as the invoice does.
    if (!proforma)
        PlaceInternalVoucherOnTray(db, id);
    return id;
}

// The order's status after its documents changed: closed (12) when no open job is left off
// a document or draft, 13 while some are; the jobs on a written document are closed.
int wiSettleOrder(Database &db, qint64 workOrderId)
{
    // The count covers jobs below status 10 that are on none of this order's drafts. With jobs at
    // 12, 12 and 4 the order becomes 13, but 12 if the third one waits on a draft. The caller must
    // have closed the written jobs and removed their drafts first, otherwise the count reflects
    // the earlier state.
    const qint64 open = integer(
        firstRow(db,
                 QStringLiteral("select count(*) n from job j where j.wkf_id = :w and coalesce(j.job_status, j.wkstat_id, "
                                "2) < 10 and not exists (select 1 from move_temp_item t join move_temp_head h on "
                                "h.temp_head_id = t.temp_head_id where t.job_id = j.job_id and h.original_id = :w)"),
                 {{"w", workOrderId}})
            .value(QStringLiteral("n")));
    const int status = open > 0 ? 13 : 12;
    execute(db, QStringLiteral("update workform set wkstat_id = :s where wkf_id = :w"), {{"s", status}, {"w", workOrderId}});
    return status;
}

// The claim head handed over for sending: dated by its send date (today when none), its
// jobs invoiced to the manufacturer. A proforma leaves it as it stands.
void wiSendClaim(Database &db, qint64 headId, qint64 workOrderId, bool proforma)
{
    // The head must belong to the order and have status 0, so one already sent is refused. This is
    // tested for a proforma too, before it returns without a change.
    if (firstRow(db, QStringLiteral("select voucher_id from guar_temp where voucher_id = :h and wkf_id = :w and "
                                    "coalesce(status, 0) = 0"),
                 {{"h", headId}, {"w", workOrderId}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az igénylap nem a munkalapé: %1").arg(headId), -20900);
    if (proforma)
        return;
    // A send date given earlier is kept and only a missing one is filled. Status 1 takes the head
    // out of reach of the other steps, which look for status 0 when they rewrite or drop a claim
    // head.
    execute(db, QStringLiteral("update guar_temp set status = 1, send_date = coalesce(send_date, datetime('now', "
                               "'localtime')) where voucher_id = :h"),
            {{"h", headId}});
    // The claim's jobs get the same status 12 as jobs on a written invoice. The order's status is
    // then settled with them counted as closed, and they can no longer be copied to a draft.
    execute(db, QStringLiteral("update job set job_status = 12, wkstat_id = 12 where job_id in (select job_id from "
                               "guar_temp_job where voucher_id = :h)"),
            {{"h", headId}});
}

// The document names up to eight heads by slot. Each one given is written, its jobs are closed and
// its draft removed, and the order's status is settled once at the end. The existence of the order
// and the user's right are checked before the first head is touched.
QJsonValue wiWriteInvoices(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    const qint64 workOrderId = integer(memberOf(doc, QStringLiteral("pwkfid")));
    if (firstRow(db, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", workOrderId}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem található: %1").arg(workOrderId), -20900);
    requireOneRight(db, ctx.session.userId, {QStringLiteral("workform_edit")});
    const bool proforma = text(memberOf(doc, QStringLiteral("pproforma"))) == u"P";
    // The slots are worked through in this order, which also decides which invoice is reported as
    // the first. The warranty slot comes last and may hold either a draft or a claim head.
    static const char *const kSlots[] = {"pcustpay", "pguarcustpay", "pgathererpay", "pinspay",
                                         "pselfpay", "pszamvitel",   "ptartozek",    "pguarpay"};
    // Only an invoice sets this value, so with an internal voucher and two invoices the id of the
    // earlier invoice is answered. It stays 0 when nothing but vouchers, delivery notes or claims
    // were written.
    qint64 firstInvoice = 0;
    // The warranty slot holds the order's claim head: it is sent, not invoiced.
    const bool claim = text(memberOf(doc, QStringLiteral("pguartemp"))).compare(QLatin1String("y"),
                                                                                  Qt::CaseInsensitive) == 0;
    for (const char *slot : kSlots) {
        const qint64 headId = integer(memberOf(doc, QLatin1String(slot)));
        // An empty slot is normal, as an order rarely has a draft for each payer.
        if (headId <= 0)
            continue;
        if (claim && qstrcmp(slot, "pguarpay") == 0) {
            wiSendClaim(db, headId, workOrderId, proforma);
            continue;
        }
        // The head is fetched together with the order's id, so a draft of another order cannot be
        // written through this call even if its id is valid.
        const QJsonObject head = firstRow(
            db, QStringLiteral("select * from move_temp_head where temp_head_id = :h and original_id = :w"),
            {{"h", headId}, {"w", workOrderId}});
        if (head.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A piszkozat nem a munkalapé: %1").arg(headId), -20900);
        // The kind comes from the draft's service_type and not from the slot's name. The slot only
        // tells where the id was found, except for the claim in the warranty slot.
        const int kind = int(integer(head.value(QStringLiteral("service_type"))));
        if (!wiInvoiceKind(kind) && !wiVoucherKind(kind) && kind != 2)
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen fizetési mód: %1").arg(kind), -20900);
        const qint64 id = wiWriteDraft(db, head, kind, workOrderId, ctx.session.userId, ctx.session.siteId, proforma);
        if (wiInvoiceKind(kind) && firstInvoice == 0)
            firstInvoice = id;
        // A proforma leaves the draft and the jobs' status alone, so that the same draft can be
        // printed again or written for good later.
        if (proforma)
            continue;
        // The jobs are closed before the draft's lines go, because the lines are what tells which
        // jobs were on it. Reversing the two steps would leave the jobs open.
        execute(db, QStringLiteral("update job set job_status = 12, wkstat_id = 12 where job_id in (select job_id from "
                                   "move_temp_item where temp_head_id = :h)"),
                {{"h", headId}});
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
        execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", headId}});
    }
    // The proforma documents of this print are grouped under one write transaction, so that
    // the print lists exactly them.
    qint64 transactionId = 0;
    // Only voucher rows that have no group yet receive the new number, so earlier proforma prints
    // of the same order keep theirs. The same number is handed to the invoices' grouping, and the
    // print later asks for both by it.
    if (proforma) {
        transactionId = nextKey(db, "invoice", "proforma_tran_id", "PROFORMA_TRAN_SEQ");
        groupWorkOrderProformas(db, workOrderId, transactionId);
        execute(db, QStringLiteral("update internal_voucher_head set proforma_tran_id = :t where wkf_id = :w and "
                                   "proforma = 'y' and proforma_tran_id is null"),
                {{"t", transactionId}, {"w", workOrderId}});
    }
    // After a proforma the stored status is merely read and returned. After real documents it is
    // worked out anew from the jobs still open.
    const int status = proforma ? int(integer(firstRow(db, QStringLiteral("select wkstat_id from workform where "
                                                                          "wkf_id = :w"),
                                                       {{"w", workOrderId}})
                                                  .value(QStringLiteral("wkstat_id"))))
                                : wiSettleOrder(db, workOrderId);
    return QJsonObject{{QStringLiteral("PWKSTAT"), status},
                       {QStringLiteral("TRAN_ID"), transactionId},
                       {QStringLiteral("PTAR_FEJ_ID"), QString()},
                       {QStringLiteral("INVID"), firstInvoice},
                       {QStringLiteral("banktech_error"), QString()}};
}

// The order's documents: invoices ("i"), internal vouchers ("b"), delivery notes ("s").
QJsonObject wiDocuments(Database &db, qint64 workOrderId)
{
    // These four subqueries fill the last columns of the voucher branch, where the other two
    // branches have constants of 0. A line of the manufacturer's answer belongs to a voucher when
    // its claim number is the order's and its damage_seq equals the item number of one of the
    // voucher's lines.
    QStringList accepted;
    for (const char *column : {"part_sum", "labour_sum", "others_sum", "dh_sum"})
        accepted << QStringLiteral("(select coalesce(sum(a.%1), 0) from wkf_job_accept_value a join workform aw on "
                                   "aw.guar_request = a.dealer_claim_no where aw.wkf_id = v.wkf_id and a.damage_seq "
                                   "in (select t.item_no from internal_voucher_item t where t.voucher_id = "
                                   "v.voucher_id))")
                        .arg(QLatin1String(column));
    // The three branches are matched by position and take their names from the first, so a column
    // added to one needs a partner at the same place in the others. Proforma invoices and vouchers
    // are left out, and invoices made from the order's delivery notes are included even when they
    // name no order. A voucher with prefix AB, year 2024 and serial 42 is shown as AB-2024/000042.
    return db.executeQuery(
        QStringLiteral(
            "select i.inv_id INV_ID, i.filing_prefix identifier, 'i' VTYPE, i.inv_type_id INV_TYPE_ID, "
            "coalesce(i.wptype_id, 1) WPTYPE_ID, coalesce(i.insurance_id, 0) INSURANCE_ID, i.cus_id customer, "
            "(select pr.guar_customer from workform w join prefix pr on pr.prefix_value = w.wkf_prefix and "
            "coalesce(pr.deleted, 'N') <> 'Y' where w.wkf_id = :w) guar_customer, coalesce(i.inv_st_id, 0) INV_ST_ID, coalesce(i.inv_std_id, 0) INV_STD_ID, "
            "i.stornoflag, 0 modified, 0 get_inv_modify_sum, 0 INVOICE_ID, coalesce(i.shipment_invoice, (select 'y' "
            "from inv_item m where m.inv_id = i.inv_id and m.sh_item_id is not null limit 1)) shipment_invoice, null "
            "is_receipt, "
            "i.paytype_id paytypeid, i.prefix prefix_id, i.to_pay, coalesce(i.paid_value, 0) banktech_paid_value, "
            "coalesce(i.print_count, 0) "
            "NYOMTATAS_SZ, null print_sellprice, i.inv_value INV_VALUE, i.inv_value SELL_VALUE, coalesce(i.tax_value, "
            "0) TAX_VALUE, (select coalesce(sum(netto), 0) from inv_item t where t.inv_id = i.inv_id and "
            "coalesce(t.art_id, 0) > 0) inv_parts_netto, i.inv_value - (select coalesce(sum(netto), 0) from inv_item "
            "t where t.inv_id = i.inv_id and coalesce(t.art_id, 0) > 0) inv_lab_netto, 0 inv_other_netto, "
            "i.create_date cre_date, (select coalesce(sum(t.netto + coalesce(t.tax_value, 0)), 0) from inv_item t "
            "where t.inv_id = i.inv_id and coalesce(t.art_id, 0) > 0) inv_parts_brutto, coalesce(i.inv_value, 0) + coalesce(i.tax_value, 0) - (select "
            "coalesce(sum(t.netto + coalesce(t.tax_value, 0)), 0) from inv_item t where t.inv_id = i.inv_id and "
            "coalesce(t.art_id, 0) > 0) inv_lab_brutto, 0 inv_other_brutto, 0 inv_lab_hours, 0 intv_part_accepted, "
            "0 intv_lab_accepted, 0 intv_other_accepted, 0 intv_dh_accepted from invoice i where (i.wkf_id = :w or "
            "exists (select 1 from inv_item m join shipment_item si on si.sh_item_id = m.sh_item_id join "
            "shipment_head sh on sh.shipment_id = si.shipment_id where m.inv_id = i.inv_id and sh.wkf_id = :w)) and "
            "i.proforma is null "
            "union all "
            "select v.voucher_id, v.voucher_prefix || '-' || v.voucher_year || '/' || substr('000000' || "
            "v.voucher_serial, -6), 'b', 0, v.wptype_id, 0, null, null, "
            "coalesce(v.vou_st_id, 0), coalesce(v.vou_std_id, 0), null, 0, 0, 0, null, null, null, v.voucher_prefix, "
            "(select coalesce(sum(value), 0) from internal_voucher_item t where t.voucher_id = v.voucher_id), 0, "
            "coalesce(v.print_count, 0), v.print_sellprice, (select coalesce(sum(value), 0) from internal_voucher_item t "
            "where t.voucher_id = v.voucher_id), (select coalesce(sum(coalesce(t.list_price, t.price) * t.quantity), 0) "
            "from internal_voucher_item t where t.voucher_id = v.voucher_id), 0, (select coalesce(sum(value), 0) from "
            "internal_voucher_item t where t.voucher_id = v.voucher_id and coalesce(t.art_id, 0) > 0), (select "
            "coalesce(sum(value), 0) from internal_voucher_item t where t.voucher_id = v.voucher_id and "
            "coalesce(t.art_id, 0) <= 0), 0, v.voucher_date, 0, 0, 0, 0, "
            // What the manufacturer accepted of the voucher's warranty jobs.
            "%1 from internal_voucher_head v where "
            "v.wkf_id = :w and v.proforma is null "
            "union all "
            // The order's delivery notes, with the invoice made of one.
            "select s.shipment_id, prefix_str(s.shipment_prefix, s.shipment_year, s.shipment_serial), 's', 0, 2, 0, "
            "s.cus_id, null, coalesce(s.shipment_st_id, 0), coalesce(s.shipment_std_id, 0), null, 0, 0, "
            "coalesce(nullif(s.inv_id, 0), (select max(i.inv_id) from inv_item m join invoice i on i.inv_id = m.inv_id "
            "join shipment_item si on si.sh_item_id = m.sh_item_id where si.shipment_id = s.shipment_id and "
            "coalesce(i.inv_st_id, 0) = 0 and i.proforma is null), 0), null, null, null, s.shipment_prefix, "
            "coalesce(s.net_value, 0) + coalesce(s.tax_value, 0), 0, (select count(*) from voucher_print_count c "
            "where c.proc_name = 'step_shipment_print_count' and c.record_id = s.shipment_id), null, "
            "coalesce(s.net_value, 0), coalesce(s.net_value, 0), coalesce(s.tax_value, 0), (select "
            "coalesce(sum(value), 0) from shipment_item t where t.shipment_id = s.shipment_id and coalesce(t.art_id, "
            "0) > 0), (select coalesce(sum(value), 0) from shipment_item t where t.shipment_id = s.shipment_id and "
            "coalesce(t.art_id, 0) <= 0), 0, s.create_date, 0, 0, 0, 0, 0, 0, 0, 0 from shipment_head s where "
            "s.wkf_id = :w order by 26, 1")
            .arg(accepted.join(QStringLiteral(", "))),
        bindList({{"w", workOrderId}}));
}

// An internal voucher's lines, at their own or at their list prices, with the values the
// manufacturer accepted for the claim's items.
QJsonObject wiVoucherItems(Database &db, qint64 voucherId, bool listPrices)
{
    // A line without a list price falls back to its own price. In list mode the value is computed
    // from price and quantity, so 3 pieces with a list price of 120 show 360 while the stored
    // value may be 300. A voucher carries no VAT here, so the gross repeats the value.
    const QString price = listPrices ? QStringLiteral("coalesce(t.list_price, t.price)") : QStringLiteral("t.price");
    const QString value = listPrices ? price + QStringLiteral(" * t.quantity") : QStringLiteral("t.value");
    return db.executeQuery(
        QStringLiteral("select t.item_id temp_id, t.item_no job_item_no, t.description, t.quantity, %1 price, %2 "
                       "value, %1 curr_price, %2 curr_netto, %1 view_price, %2 view_netto, t.tax_rate, 0 tax_value, "
                       "%2 brutto, a.part_sum accept_value_part, a.labour_sum accept_value_labour, a.others_sum "
                       "accept_value_other, a.dh_sum accept_value_dh, t.temptype_id itemtype, t.menutype from "
                       "internal_voucher_item t left join "
                       "internal_voucher_head h on h.voucher_id = t.voucher_id left join workform w on w.wkf_id = "
                       "h.wkf_id left join wkf_job_accept_value a on a.dealer_claim_no = w.guar_request and "
                       "a.damage_seq = t.item_no where t.voucher_id = :v order by t.item_no, t.item_id")
            .arg(price, value),
        bindList({{"v", voucherId}}));
}

// A document cancelled: its negated copy, the jobs of its lines back to the order.
void wiReopenJobs(Database &db, qint64 workOrderId, const QString &jobsSql, qint64 documentId)
{
    // The job list is a subquery given as text by the caller, with :d standing for the document.
    // It has to be a fixed statement from this code, since it is placed in the SQL as it is.
    // Requiring the order as well keeps jobs of another order unchanged.
    execute(db, QStringLiteral("update job set job_status = 4, wkstat_id = 4 where wkf_id = :w and job_id in (%1)")
                    .arg(jobsSql),
            {{"w", workOrderId}, {"d", documentId}});
    // The order goes back to status 4 together with its jobs, which makes them available for a
    // draft again, because copying refuses status 10 and above.
    execute(db, QStringLiteral("update workform set wkstat_id = 4 where wkf_id = :w"), {{"w", workOrderId}});
}

QJsonValue wiInvoiceStorno(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    const qint64 invoiceId = integer(memberOf(doc, QStringLiteral("pinv")));
    const QJsonObject inv = firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
    if (inv.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A számla nem található: %1").arg(invoiceId), -20900);
    // The cancellation is booked on its days, days of the calendar (today where none is given;
    // its VAT day is its performance day where none is given).
    QDate when = checkedDay(memberOf(doc, QStringLiteral("pstornodat")), QStringLiteral("A sztornó dátuma"), false);
    if (!when.isValid())
        when = ServerToday();
    QDate vatDay =
        checkedDay(memberOf(doc, QStringLiteral("pstorno_vatdat")), QStringLiteral("A sztornó ÁFA dátuma"), false);
    if (!vatDay.isValid())
        vatDay = when;
    // The right to reverse is tested on the chosen days before a number is drawn or a row written.
    RequireMayChangeIssuedInvoice(db, ctx.session.userId, inv, IssuedInvoiceChange::Reversal,
                                  QJsonValue(when.toString(Qt::ISODate)), QJsonValue(vatDay.toString(Qt::ISODate)));
    // An invoice can be cancelled once. Any of the three marks shows that it was already cancelled
    // or corrected, or is itself such a document, and it is refused by its number.
    if (integer(inv.value(QStringLiteral("inv_st_id"))) > 0 || integer(inv.value(QStringLiteral("inv_std_id"))) > 0 ||
        isSet(inv.value(QStringLiteral("stornoflag"))))
        throw DatabaseError(QStringLiteral("ORA-20900: A számla már sztornózott vagy helyesbített: %1")
                                .arg(text(inv.value(QStringLiteral("filing_prefix")))),
                            -20900);
    // The order's id is taken from the invoice and not from the request, so the jobs reopened
    // below are those of the invoice's own order.
    const qint64 workOrderId = integer(inv.value(QStringLiteral("wkf_id")));
    const QString prefix = text(inv.value(QStringLiteral("prefix")));
    // The credit note takes over the original's head, its sums negated, on its own number,
    // days and user; it is of the cancelled invoice's site, which the check above holds among
    // the user's, whatever site the session names. Every line is negated as the reversal of
    // its original, with what the original's line says of itself: its part number, the work
    // item type it was booked under and its job's work type, so that it prints and counts as
    // the line it takes back.
    InvoiceCancellation cancellation;
    // The credit note is numbered from the same prefix as the invoice it takes back. Its id is
    // known from here on, before the document is written, and is used for the tray and the answer.
    cancellation.head = creditNoteHead(db, wiPrefixId(db, prefix), prefix, when, vatDay, ctx.session.userId);
    const qint64 id = cancellation.head.id;
    cancellation.original = invoiceId;
    // The names are split at blanks, so each piece of the literal except the last must end in one
    // or two names would run together. A head column that is neither listed here nor set on the
    // note below is not copied.
    cancellation.copiedHead = QStringLiteral("inv_type_id prefix cus_id cus_version_id wkf_id car_id site_id "
                                             "paytype_id bank_id currency_id rate insurance_id export_type in_out "
                                             "wptype_id")
                                  .split(u' ');
    cancellation.copiedLine = QStringLiteral("temptype_id item_no art_id art_number art_name memo unit_id price "
                                             "curr_price tax_id tax_rate discount discount_id job_id menutype "
                                             "booked wjobtype lst_hide")
                                  .split(u' ');
    // This is a reference into the cancellation, not a copy, so the values set on it reach the
    // document. They come from the request because cashier, memo and payment type belong to the
    // cancellation itself.
    CreditNoteHead &note = cancellation.head;
    note.cashier = memberOf(doc, QStringLiteral("pcashier_id"));
    note.memo = memberOf(doc, QStringLiteral("pmemo"));
    note.paytype = memberOf(doc, QStringLiteral("ppaytype_id"));
    note.more = QJsonObject{{QStringLiteral("delegat"), memberOf(doc, QStringLiteral("pdelegat"))},
                            {QStringLiteral("print_count"), 0},
                            {QStringLiteral("original_inv_id"), invoiceId}};
    // The negated line takes its original's work-item division, so that the dealer-data
    // export books the cancellation to the same division as the line it cancels.
    cancellation.eachLine = [&db](const QJsonObject &original, QJsonObject &line) {
        // This runs for each line while the cancellation is written. If the original line has no
        // division, the negated line is left without one as well.
        const QJsonObject division = firstRow(
            db, QStringLiteral("select witem_id, wptype_id from witem_divide where witdivide_id = :d"),
            {{"d", original.value(QStringLiteral("witdivide_id"))}});
        if (division.isEmpty())
            return;
        // A division of its own is made for the negated line, with the original's work item and
        // payer kind. The line must already have its invitem_id when it arrives here, as the new
        // row stores it, and the line is then pointed at the new row.
        const qint64 divide = nextKey(db, "witem_divide", "witdivide_id");
        execute(db,
                QStringLiteral("insert into witem_divide (witdivide_id, witem_id, invitem_id, intvitem_id, "
                               "wptype_id) values (:d, :w, :i, null, :k)"),
                {{"d", divide},
                 {"w", division.value(QStringLiteral("witem_id"))},
                 {"i", line.value(QStringLiteral("invitem_id"))},
                 {"k", division.value(QStringLiteral("wptype_id"))}});
        line.insert(QStringLiteral("witdivide_id"), divide);
    };
    writeInvoiceCancellation(db, cancellation);
    // The jobs are found through the lines of the cancelled invoice, not of its copy. They are
    // reopened once the cancellation is written, and the finished credit note goes to the tray
    // after that.
    wiReopenJobs(db, workOrderId, QStringLiteral("select job_id from inv_item where inv_id = :d"), invoiceId);
    PlaceInvoiceOnTray(db, id);
    // PSTATUS is the status 4 that the order was just given, so the caller need not read the order
    // again.
    return QJsonObject{{QStringLiteral("WDB"), 1}, {QStringLiteral("PSTATUS"), 4}, {QStringLiteral("STORNOID"), id}};
}

QJsonObject wiVoucherStorno(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inv_storno")});
    const qint64 voucherId = integer(call.value("pvoucher"));
    const QJsonObject vou =
        firstRow(db, QStringLiteral("select * from internal_voucher_head where voucher_id = :v"), {{"v", voucherId}});
    if (vou.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található: %1").arg(voucherId), -20900);
    // The first mark is set on a voucher that was cancelled, the second on the copy that cancelled
    // it. Testing both prevents a second cancellation and the cancelling of a cancellation.
    if (integer(vou.value(QStringLiteral("vou_st_id"))) > 0 || integer(vou.value(QStringLiteral("vou_std_id"))) > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat már sztornózott: %1").arg(voucherId), -20900);
    const qint64 workOrderId = integer(vou.value(QStringLiteral("wkf_id")));
    // Dots are turned into dashes and ten characters are kept, so "2024.05.07 00:00" is read as
    // 2024-05-07. A date that cannot be read is replaced by today's in the number's year, the
    // voucher's year and its date alike, so the three agree.
    QString date = text(call.value("pdate"));
    date.replace(u'.', u'-');
    const QDate when = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    qint64 serial = 0;
    // The serial is taken from the cancelled voucher's own prefix but in the year of the
    // cancellation, which may differ from the original's year.
    serial = takeDocumentSerial(db, wiPrefixId(db, text(vou.value(QStringLiteral("voucher_prefix")))),
                                when.isValid() ? when.year() : ServerToday().year());
    const qint64 id = nextKey(db, "internal_voucher_head", "voucher_id");
    // The head is copied inside the database with new number, date and user. Its vou_std_id names
    // the original, which marks the copy as a cancellation and keeps it from counting as a
    // standing voucher when the order is to be reopened.
    execute(db,
            QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                           "voucher_date, internal_voucher_type_id, in_out_flag, site_id, own_costcover_id, memo, user_id, "
                           "wkf_id, record_date, wptype_id, print_count, vou_std_id) select :id, voucher_prefix, :y, :s, "
                           ":d, internal_voucher_type_id, in_out_flag, site_id, own_costcover_id, memo, :u, wkf_id, :d, "
                           "wptype_id, 0, voucher_id from internal_voucher_head where voucher_id = :v"),
            {{"id", id},
             {"y", when.isValid() ? when.year() : ServerToday().year()},
             {"s", serial},
             {"d", when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
                                  : ServerNow().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
             {"u", call.userId},
             {"v", voucherId}});
    qint64 itemId = nextKey(db, "internal_voucher_item", "item_id");
    // The list of lines is read completely before the first insert, so the copies added to the
    // same table are not picked up again. Quantity and value change sign and the price does not: 2
    // at 100 with value 200 becomes -2 at 100 with -200.
    for (const QJsonObject &item : select(db, QStringLiteral("select item_id from internal_voucher_item where voucher_id = "
                                                             ":v order by item_id"),
                                          {{"v", voucherId}}))
        execute(db,
                QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                               "description, memo, quantity, price, value, unit_id, job_id, tax_rate) select :n, :v, "
                               "item_no, temptype_id, art_id, description, memo, -quantity, price, -value, unit_id, "
                               "job_id, tax_rate from internal_voucher_item where item_id = :o"),
                {{"n", itemId++}, {"v", id}, {"o", item.value(QStringLiteral("item_id"))}});
    // The original now names its cancellation, closing the link in the other direction. From here
    // on it no longer blocks a reopening of the order.
    execute(db, QStringLiteral("update internal_voucher_head set vou_st_id = :s where voucher_id = :v"),
            {{"s", id}, {"v", voucherId}});
    // The jobs are those on the lines of the original voucher, and they return to status 4
    // together with the order.
    wiReopenJobs(db, workOrderId, QStringLiteral("select job_id from internal_voucher_item where voucher_id = :d"),
                 voucherId);
    return QJsonObject{{QStringLiteral("wdb"), 1}, {QStringLiteral("pstatus"), 4}};
}

// read_wkf_invoice_storno_temp: an empty credit draft of an invoice, of the invoice's payer
// kind, for its customer; the lines are taken one by one.
QJsonObject wiCreditDraft(Database &d, const ProcedureCall &call)
{
    const qint64 invoiceId = integer(call.value("phead"));
    const QJsonObject inv = firstRow(d, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
    // The correction is made today, the day its draft is issued on.
    const QJsonValue today(ServerToday().toString(Qt::ISODate));
    // The same rule as for a full cancellation applies, with today as both the booking and the VAT
    // day, so a user who may not reverse the invoice cannot even start a draft for it.
    RequireMayChangeIssuedInvoice(d, call.userId, inv, IssuedInvoiceChange::Reversal, today, today);
    // An invoice without a repair order is refused, because the draft is tied to the order through
    // original_id and could not be written as one of its documents.
    if (integer(inv.value(QStringLiteral("wkf_id"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A számla nem található: %1").arg(invoiceId), -20900);
    // A cancelled invoice is refused. One with inv_std_id set is let through only when its
    // stornoflag is "h", so such an invoice can get a further credit draft.
    if (integer(inv.value(QStringLiteral("inv_st_id"))) > 0 ||
        (integer(inv.value(QStringLiteral("inv_std_id"))) > 0 && text(inv.value(QStringLiteral("stornoflag"))) != u"h"))
        throw DatabaseError(QStringLiteral("ORA-20900: A számla már sztornózott vagy helyesbített: %1")
                                .arg(text(inv.value(QStringLiteral("filing_prefix")))),
                            -20900);
    // An invoice that names an insurer gives a draft of kind 4, and others one of kind 1. The kind
    // matters later, as it makes the draft an invoice when it is written.
    const int kind = integer(inv.value(QStringLiteral("insurance_id"))) > 0 ? 4 : 1;
    const qint64 head = nextKey(d, "move_temp_head", "temp_head_id");
    // The corrected invoice's id is stored in site_voucher_id, and this is what tells a credit
    // draft from an ordinary one in the two steps that follow. The draft and its deadline are
    // dated today, the performance day is the invoice's, and the VAT day falls back to it. A
    // missing rate becomes 1.
    execute(d,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo, prefix, prefix_year, original_id, "
                           "service_type, customer, cus_ver, rate, currency_id, paytype_id, bank_id, insurance_id, "
                           "cre_date, perform_date, vat_date, deadline, site_voucher_id) select :h, :u, :m, prefix, "
                           "inv_year, wkf_id, :k, cus_id, cus_version_id, coalesce(rate, 1), currency_id, paytype_id, "
                           "bank_id, insurance_id, :now, perform_date, coalesce(vat_date, perform_date), :now, inv_id "
                           "from invoice where inv_id = :i"),
            {{"h", head},
             {"u", call.userId},
             {"m", QStringLiteral("%1 %2").arg(text(call.value("ps1")), text(inv.value(QStringLiteral("filing_prefix"))))},
             {"k", kind},
             {"now", ServerNow().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
             {"i", invoiceId}});
    return QJsonObject{{QStringLiteral("ptemp"), head}};
}

// READ_WKF_INV_STORNO_ITEM: one line of the corrected invoice onto the credit draft,
// negated; a line is taken once.
QJsonObject wiCreditLine(Database &d, const ProcedureCall &call)
{
    const qint64 line = integer(call.value("pinvitemid"));
    const qint64 head = integer(call.value("phead"));
    // Only a head that names a corrected invoice is found, so this step cannot put lines on an
    // ordinary draft.
    const QJsonObject draft = firstRow(d, QStringLiteral("select site_voucher_id from move_temp_head where temp_head_id "
                                                         "= :h and site_voucher_id is not null"),
                                       {{"h", head}});
    const QJsonObject item = firstRow(d, QStringLiteral("select * from inv_item where invitem_id = :i"), {{"i", line}});
    // The line has to belong to the very invoice the draft corrects. A line of another invoice
    // gets the same error as an unknown line or draft.
    if (draft.isEmpty() || item.isEmpty() ||
        integer(item.value(QStringLiteral("inv_id"))) != integer(draft.value(QStringLiteral("site_voucher_id"))))
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem a helyesbített számláé: %1").arg(line), -20900);
    // Taking the same line again is no error: nothing is added, and the answer 0 tells the caller
    // so. The earlier copy is recognised by the original_id it stored.
    if (!firstRow(d, QStringLiteral("select temp_id from move_temp_item where temp_head_id = :h and original_id = :i"),
                  {{"h", head}, {"i", line}})
             .isEmpty())
        return QJsonObject{{QStringLiteral("ptemp"), 0}};
    const qint64 tempId = nextKey(d, "move_temp_item", "temp_id");
    // Quantity and amounts change sign while the unit prices stay positive: 3 at 100 with net 300
    // and VAT 81 becomes -3 at 100 with -300 and -81. The reversed line's id is kept in
    // original_id and passes on to the written invoice line. The work item type is 1 with an
    // article and 2 without.
    execute(d,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, "
                           "memo, quantity, price, value, curr_price, curr_netto, tax_value, curr_vat, discount, "
                           "discount_id, tax_rate, tax_id, unit_id, job_id, itemtype, witype_id, original_id, "
                           "original_inv_id) select :t, :h, 1, (select coalesce(max(item_no), 0) + 1 from move_temp_item "
                           "where temp_head_id = :h), art_id, art_name, memo, -quantity, price, -netto, curr_price, "
                           "-curr_netto, -tax_value, -curr_vat, discount, discount_id, tax_rate, tax_id, unit_id, job_id, "
                           "temptype_id, case when coalesce(art_id, 0) > 0 then 1 else 2 end, invitem_id, inv_id from "
                           "inv_item where invitem_id = :i"),
            {{"t", tempId}, {"h", head}, {"i", line}});
    return QJsonObject{{QStringLiteral("ptemp"), tempId}};
}

// service.wkf_invoice_storno: the credit draft as a correcting invoice of the one it corrects.
QJsonValue wiWriteCredit(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    const qint64 headId = integer(memberOf(doc, QStringLiteral("ptemphead")));
    // A draft that corrects no invoice is refused, so ordinary drafts have to be written through
    // the order's invoicing.
    const QJsonObject head = firstRow(db, QStringLiteral("select * from move_temp_head where temp_head_id = :h and "
                                                         "site_voucher_id is not null"),
                                      {{"h", headId}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A jóváíró piszkozat nem található: %1").arg(headId), -20900);
    // The invoice the draft corrects, as its cancellation would, on the day the draft was
    // issued (today for a draft that names none).
    const QJsonValue issued = isSet(head.value(QStringLiteral("cre_date")))
                                  ? head.value(QStringLiteral("cre_date"))
                                  : QJsonValue(ServerToday().toString(Qt::ISODate));
    const QJsonObject original = firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"),
                                          {{"i", head.value(QStringLiteral("site_voucher_id"))}});
    // The right was checked when the draft was made, and it is checked again now for the user who
    // writes it, on the day the draft bears.
    RequireMayChangeIssuedInvoice(db, ctx.session.userId, original, IssuedInvoiceChange::Reversal, issued,
                                  issued);
    const bool proforma = text(memberOf(doc, QStringLiteral("pproforma"))) == u"P";
    const qint64 workOrderId = integer(head.value(QStringLiteral("original_id")));
    // The credit stands at its original's site where its order names none.
    const qint64 originalSite = integer(original.value(QStringLiteral("site_id")));
    // The draft is written by the same function as an order's drafts, so a credit is checked,
    // numbered and totalled like them; its negative lines make the sums negative. The original's
    // site is passed as the fallback site, and the session's is used if the original has none.
    const qint64 id =
        wiWriteDraft(db, head, int(integer(head.value(QStringLiteral("service_type")))), workOrderId,
                     ctx.session.userId, originalSite > 0 ? originalSite : ctx.session.siteId, proforma);
    // A proforma ends here, with the corrected invoice unmarked and the draft still there for the
    // final document.
    if (proforma)
        return QJsonObject{{QStringLiteral("STORNOID"), id}, {QStringLiteral("banktech_error"), QString()}};
    const qint64 corrected = integer(head.value(QStringLiteral("site_voucher_id")));
    // The corrected invoice is marked once the new one exists, as the mark needs its id. Then the
    // draft is deleted, lines before head. The jobs and the order's status are not changed by a
    // partial credit.
    markInvoiceCorrected(db, id, corrected);
    execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
    execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", headId}});
    return QJsonObject{{QStringLiteral("STORNOID"), id}, {QStringLiteral("banktech_error"), QString()}};
}

// What stops a reopening: an invoice ("I") or internal voucher ("V") of the order that
// stands uncancelled.
QJsonObject wiReopenBlockers(Database &db, qint64 workOrderId)
{
    // Both branches name the blocking document in the second column, which is called filing_prefix
    // after the first branch, so a voucher's number is found under that name too. Cancellation
    // copies of vouchers do not count, proformas do not count, and delivery notes are not looked
    // at.
    return db.executeQuery(
        QStringLiteral("select 'I' x, filing_prefix from invoice where wkf_id = :w and coalesce(inv_st_id, 0) = 0 and "
                       "stornoflag is null and proforma is null union all select 'V', "
                       "voucher_prefix || '-' || voucher_year || '/' || substr('000000' || voucher_serial, -6) from "
                       "internal_voucher_head where wkf_id = :w and coalesce(vou_st_id, 0) = 0 and coalesce(vou_std_id, "
                       "0) = 0 and proforma is null"),
        bindList({{"w", workOrderId}}));
}

// WRITE_WKF_TENDER: a tender of the listed jobs of the order under a tender prefix: each
// job as the work ordered (menutype 3), not a fixed-price menu, followed by its priced
// items with their units; the totals by part, labour and other. The job list is read as
// numbers only and must belong to the order.
QJsonObject wiWriteTender(Database &d, const ProcedureCall &call)
{
    // The right is checked for the caller before the order is read. The order id, the job list and
    // the prefix are then checked before a serial is drawn.
    requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
    const qint64 workOrderId = integer(call.value("pwkf_id"));
    const QString prefix = text(call.value("pprefix")).trimmed();
    const int decimals = call.value("pdec").isNull() ? 2 : int(integer(call.value("pdec")));
    QList<qint64> jobs;
    // Empty pieces are skipped and blanks trimmed, so "12, 15," gives jobs 12 and 15. "12a" is
    // refused as no number, and a job of another order as foreign to this one. A job listed twice
    // is offered and totalled twice.
    for (const QString &part : text(call.value("pjob_id_s")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || firstRow(d, QStringLiteral("select job_id from job where job_id = :j and wkf_id = :w"),
                            {{"j", id}, {"w", workOrderId}})
                       .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munka nem a munkalapé: %1").arg(part.trimmed()), -20900);
        jobs << id;
    }
    if (jobs.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs árajánlatba tehető munka."), -20900);
    const qint64 prefixId = integer(firstRow(d, QStringLiteral("select prefix_id from prefix where prefix_value = :p and "
                                                               "coalesce(deleted, 'N') <> 'Y' order by prefix_id"),
                                             {{"p", prefix}})
                                        .value(QStringLiteral("prefix_id")));
    if (prefixId <= 0)
        throw DatabaseError(QStringLiteral("ORA-20005: %1").arg(prefix), -20005);
    // The time is read once, so the serial's year, the printed number and the creation date cannot
    // fall on two sides of midnight.
    const QDateTime now = ServerNow();
    const qint64 serial = takePrefixSerial(d, prefixId, now.date().year());
    // The tender's key is drawn before its lines, because they refer to it, although its own row
    // is written after them, when the totals are known.
    const qint64 tenderId = nextKey(d, "wkf_tender", "ten_id");
    qint64 itemId = nextKey(d, "wkf_tender_item", "ten_item_id"), itemNo = 0;
    // The first index is the group, 0 for parts, 1 for labour and 2 for the rest; the second is 0
    // for net and 1 for gross.
    double sums[3][2] = {};
    // The key and the line number live outside the lambda and are counted up in it, so headings
    // and items of the jobs share one running sequence: a job with two items takes 1, 2 and 3, and
    // the next heading is 4.
    const auto insertItem = [&](const QJsonObject &values) {
        execute(d, QStringLiteral("insert into wkf_tender_item (ten_item_id, ten_id, job_id, item_no, witype_id, menutype, "
                                  "art_number, description, quantity, unit_id, price, discount, netto, tax_rate, brutto) "
                                  "values (:i, :t, :j, :n, :k, :m, :a, :d, :q, :u, :p, :disc, :v, :r, :b)"),
                {{"i", itemId++},        {"t", tenderId},          {"j", values.value("j")},  {"n", ++itemNo},
                 {"k", values.value("k")}, {"m", values.value("m")}, {"a", values.value("a")},  {"d", values.value("d")},
                 {"q", values.value("q")}, {"u", values.value("u")}, {"p", values.value("p")},
                 {"disc", values.value("disc")}, {"v", values.value("v")}, {"r", values.value("r")},
                 {"b", values.value("b")}});
    };
    for (const qint64 jobId : jobs) {
        const QJsonObject job = firstRow(d, QStringLiteral("select job_name from job where job_id = :j"), {{"j", jobId}});
        // The heading bears a menutype and no amounts, while the items below bear amounts and no
        // menutype. The tender print relies on this difference: it adds up the lines without a
        // menutype to get the sums shown on the heading.
        insertItem({{"j", jobId}, {"k", 8}, {"m", 3}, {"d", job.value(QStringLiteral("job_name"))}});
        // The unit is sought in steps: the item's own, its article unit, the unit of its article
        // by id, and last the unit of an article with the same number. Items with status 10 are
        // not offered.
        for (const QJsonObject &item :
             select(d, QStringLiteral("select w.witype_id, w.art_number, w.description, w.quantity, w.price, "
                                      "coalesce(w.discount, 0) discount, coalesce(w.tax_rate, 0) tax_rate, "
                                      "coalesce(w.unit_id, w.art_unit_id, (select a.art_unit_id from article a where "
                                      "a.art_id = w.art_id), (select min(a.art_unit_id) from article a where "
                                      "a.art_number = w.art_number)) unit_id from work_item w where w.job_id = :j and "
                                      "coalesce(w.wkstat_id, 2) <> 10 order by w.item_no, w.witem_id"),
                    {{"j", jobId}})) {
            const int kind = int(integer(item.value(QStringLiteral("witype_id"))));
            const double quantity = wiNumber(item.value(QStringLiteral("quantity")));
            const double price = wiNumber(item.value(QStringLiteral("price")));
            const double discount = wiNumber(item.value(QStringLiteral("discount")));
            const double taxRate = wiNumber(item.value(QStringLiteral("tax_rate")));
            // A text item counts as 0. For 2 pieces at 1000 with 10 percent discount the net is
            // 1800; at 27 percent the VAT is 486 and the gross 2286. VAT is rounded per line, so
            // the totals are the sums of the printed lines.
            const double net = kind == 8 ? 0 : wiRound(quantity * price * (1 - discount / 100.0), decimals);
            const double gross = net + wiRound(net * taxRate / 100.0, decimals);
            // Types 1, 6 and 10 are summed as parts, type 2 as labour, and everything else goes to
            // the third group.
            const int group = kind == 1 || kind == 6 || kind == 10 ? 0 : kind == 2 ? 1 : 2;
            sums[group][0] += net;
            sums[group][1] += gross;
            insertItem({{"j", jobId},
                        {"k", kind},
                        {"a", item.value(QStringLiteral("art_number"))},
                        {"d", item.value(QStringLiteral("description"))},
                        {"q", quantity},
                        {"u", item.value(QStringLiteral("unit_id"))},
                        {"p", price},
                        {"disc", discount},
                        {"v", net},
                        {"r", taxRate},
                        {"b", gross}});
        }
    }
    // The visible number is put together from prefix, year and a serial padded to five digits:
    // prefix AB, year 2024 and serial 37 give AB-2024/00037. The overall net and gross are the
    // sums of the three groups, so the parts always add up to the whole.
    execute(d, QStringLiteral("insert into wkf_tender (ten_id, wkf_id, prefix_str, ten_year, ten_serial, ten_prefix, "
                              "cre_date, user_id, netto, brutto, parts_netto, parts_brutto, lab_netto, lab_brutto, "
                              "other_netto, other_brutto) values (:t, :w, :p, :y, :s, :num, :d, :u, :n, :b, :pn, :pb, "
                              ":ln, :lb, :on, :ob)"),
            {{"t", tenderId},
             {"w", workOrderId},
             {"p", prefix},
             {"y", now.date().year()},
             {"s", serial},
             {"num", QStringLiteral("%1-%2/%3").arg(prefix).arg(now.date().year()).arg(serial, 5, 10, QLatin1Char('0'))},
             {"d", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"u", call.userId},
             {"n", sums[0][0] + sums[1][0] + sums[2][0]},
             {"b", sums[0][1] + sums[1][1] + sums[2][1]},
             {"pn", sums[0][0]},
             {"pb", sums[0][1]},
             {"ln", sums[1][0]},
             {"lb", sums[1][1]},
             {"on", sums[2][0]},
             {"ob", sums[2][1]}});
    // The repair order is marked as one a tender was made for (the weekly report counts it).
    execute(d, QStringLiteral("update workform set tender_exist = 'y' where wkf_id = :w"), {{"w", workOrderId}});
    return QJsonObject{{QStringLiteral("result"), tenderId}};
}

// The prints of a repair order: its tenders and their lines, the first print date, the
// calculation lines of a customer copy, the stored PDF copy, the footers,
// and the proforma documents of one proforma print.
void setupWorkformPrints(AppServer &server)
{
    // The handlers below hold the server's database through this reference, so the server must
    // outlive them. The registered procedures get the database as an argument instead.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_WKF_TENDER"), anyRightOf({"workform_edit"}), &wiWriteTender);
    // SET_WKF_GWE_EXPORT_FIELD: a warranty order without a claim number gets the next one
    // (or the identification number the caller gives), kept as its warranty request; a
    // given export flag marks the order exported.
    db.registerProcedure(QStringLiteral("SET_WKF_GWE_EXPORT_FIELD"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 workOrderId = integer(call.value("pwkf_id"));
        const QJsonObject order =
            firstRow(d, QStringLiteral("select coalesce(guar_request, '') r from workform where wkf_id = :w"),
                     {{"w", workOrderId}});
        if (order.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20001: %1").arg(workOrderId), -20001);
        // A number already on the order wins, and the one sent by the caller is then ignored. The
        // coalesce lets an order without a number give empty text, so that the missing row above
        // remains the only case of an unknown order.
        QString number = text(order.value(QStringLiteral("r")));
        const QString given = text(call.value("pgwe_identification_no")).trimmed();
        if (number.isEmpty()) {
            // The generated number is the order's id padded to eight digits: order 1234 gets
            // GWE00001234. Being built from the id, it differs from order to order without a
            // separate counter.
            number = given.isEmpty() ? QStringLiteral("GWE%1").arg(workOrderId, 8, 10, QLatin1Char('0')) : given;
            execute(d, QStringLiteral("update workform set guar_request = :n where wkf_id = :w"),
                    {{"n", number}, {"w", workOrderId}});
        }
        // An empty flag changes nothing, so this call can fetch or assign the number without
        // marking the order.
        if (const QString flag = text(call.value("pgwe_export_flag")).trimmed(); !flag.isEmpty())
            execute(d, QStringLiteral("update workform set gwe_export_flag = :f where wkf_id = :w"),
                    {{"f", flag}, {"w", workOrderId}});
        // The answer is the number now in force, whether it was found, given or generated.
        return QJsonObject{{QStringLiteral("pgwe_identification_no"), number}};
    });
    server.registerMethod(QStringLiteral("service.wkf_q_tenders"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select t.ten_id, t.ten_prefix, t.prefix_str, t.cre_date, t.netto, t.brutto, t.parts_netto, "
                           "t.parts_brutto, t.lab_netto, t.lab_brutto, t.other_netto, t.other_brutto, "
                           "t.encrypt_artnumber, u.displayname cus_link_name, null usr_person_number from wkf_tender t "
                           "left join users u on u.user_id = t.user_id where t.wkf_id = :w order by t.ten_id"),
            bindList({{"w", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("service.wkf_tender_item"), anyUser(AnyUser::Lookup, "a repair order's tender lines as the tender print reads them"), [&db](RpcContext &, const QJsonArray &p) {
        // The job sums are worked out on the heading alone, from the lines of the same tender and
        // job that have no menutype; priced lines return null there. The VAT amount is gross less
        // net, for example 2286 less 1800 gives 486.
        return QJsonValue(db.executeQuery(
            // As the tender print reads them: a job's line (kind 8) with its job's sums, the
            // priced lines with their units and amounts.
            QStringLiteral("select i.ten_item_id, i.item_no, i.menutype, i.witype_id, "
                           "case when i.witype_id = 8 then 8 else 1 end itemtype, "
                           "i.art_number ART_NUMBER, i.description, i.quantity, u.code unitname, i.price, i.discount, "
                           "i.netto, i.tax_rate, i.brutto, i.netto tet_netto, i.brutto tet_brutto, "
                           "i.brutto - i.netto tet_afa, NULL hide_price, NULL memo, "
                           "case when i.menutype is not null then (select sum(o.netto) from wkf_tender_item o where "
                           "o.ten_id = i.ten_id and o.job_id = i.job_id and o.menutype is null) end job_netto, "
                           "case when i.menutype is not null then (select sum(o.brutto) from wkf_tender_item o where "
                           "o.ten_id = i.ten_id and o.job_id = i.job_id and o.menutype is null) end job_brutto "
                           "from wkf_tender_item i left join art_unit u on u.unit_id = i.unit_id where i.ten_id = :t "
                           "order by i.item_no"),
            bindList({{"t", integer(p.at(0))}})));
    });
    // The first print of an order is remembered when it is asked for at print time.
    server.registerMethod(QStringLiteral("service.wkf_first_print_date"), anyRightOf({"workform_edit", "workform_view"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 workOrderId = integer(p.at(0));
        // The coalesce keeps an existing date, so later prints change nothing. The value is read
        // back afterwards, and the second call on an order therefore answers the date of the
        // first. As this writes to the order, a right is needed and not merely a login.
        execute(db, QStringLiteral("update workform set first_print_date = coalesce(first_print_date, :d) where "
                                   "wkf_id = :w"),
                {{"d", ServerNowText()}, {"w", workOrderId}});
        return firstRow(db, QStringLiteral("select first_print_date from workform where wkf_id = :w"),
                        {{"w", workOrderId}})
            .value(QStringLiteral("first_print_date"));
    });
    server.registerMethod(QStringLiteral("service.wkf_item_details_for_print"), anyUser(AnyUser::Lookup, "a repair order's lines as its print reads them"), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const int decimals = memberOf(doc, QStringLiteral("pdec")).isNull() ? 2 : int(integer(memberOf(doc, QStringLiteral("pdec"))));
        // Jobs and items with status 10 are left out, and so are text items of type 8. A job with
        // no remaining item does not appear at all, because the items are joined and not left
        // joined. The net is discounted and rounded to the requested precision, two decimals by
        // default.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select j.job_item_no, j.job_name, i.item_no, i.witype_id, i.art_number, i.description, "
                           "i.quantity, i.price, coalesce(i.discount, 0) discount, round(i.quantity * i.price * (1 - "
                           "coalesce(i.discount, 0) / 100.0), :dec) netto, coalesce(i.tax_rate, 0) tax_rate from job j "
                           "join work_item i on i.job_id = j.job_id where j.wkf_id = :w and coalesce(i.wkstat_id, 2) <> "
                           "10 and coalesce(j.job_status, j.wkstat_id, 2) <> 10 and i.witype_id <> 8 order by "
                           "j.job_item_no, j.job_id, i.item_no, i.witem_id"),
            bindList({{"w", integer(memberOf(doc, QStringLiteral("wkfid")))}, {"dec", decimals}})));
    });
    server.registerMethod(QStringLiteral("service.get_wkf_pdf_attachment"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Sorting by descending id makes the first row the latest attachment that is not deleted.
        // The type code is compared letter for letter with the stored one, so its spelling here
        // must stay in step with the table.
        return QJsonValue(firstRow(db, QStringLiteral("select a.attachment_id id, a.attachment_id, a.attachment_guid from "
                                                      "attachment a join attachment_type t on t.attachment_type_id = "
                                                      "a.attachment_type_id where a.wkf_id = :w and "
                                                      "t.attachment_type_code = 'REPAIT_ORDER_PDF' and a.deleted is null "
                                                      "order by a.attachment_id desc"),
                                   {{"w", integer(p.at(0))}}));
    });
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_attachment_type_id"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return firstRow(db, QStringLiteral("select attachment_type_id from attachment_type where "
                                                                 "attachment_type_code = :c and deleted is null"),
                                              {{"c", text(p.at(0))}})
                                  .value(QStringLiteral("attachment_type_id"));
                          });
    // The footers of the repair-order prints ("") or of the tenders ("y").
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_wkf_footers"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // An empty kind and an unset column are both turned into "-" before they are compared,
        // since null would equal nothing. Empty input thus finds the footers without a tender
        // mark, and " Y " is trimmed and lowered to find those marked "y".
        return QJsonValue(db.executeQuery(
            QStringLiteral("select id, prefix_value, coalesce(brand_id, 0) brand_id, description from wkf_footer where "
                           "coalesce(wkf_tender, '-') = coalesce(nullif(:t, ''), '-') order by id"),
            bindList({{"t", text(p.at(0)).trimmed().toLower()}})));
    });
    // The receipt settings of a customer sheet's prefix: a receipt prefix names its invoice
    // prefix and limit, an invoice prefix its receipt prefix.
    server.registerMethod(QStringLiteral("service.wkf_q_prefix_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The link is stored on the invoice prefix, whose receipt_prefix holds the id of its
        // receipt prefix. It is followed both ways here: backwards to find an invoice prefix for a
        // receipt, with the alphabetically first chosen among several, and forwards to find the
        // receipt prefix and its limit.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select p.autoprint, p.is_receipt IS_RECEIPT, p.receipt_limit, (select min(r.prefix_value) "
                           "from prefix r where r.receipt_prefix = p.prefix_id and r.deleted is null) invoice_prefix, "
                           "(select r.receipt_limit from prefix r where r.prefix_id = p.receipt_prefix) receiptlimit, "
                           "(select r.prefix_value from prefix r where r.prefix_id = p.receipt_prefix and r.deleted is "
                           "null) receipt_prefix from prefix p where p.prefix_value = :p and p.deleted is null"),
            bindList({{"p", text(p.at(0)).trimmed()}})));
    });
    server.registerMethod(QStringLiteral("service.wkf_q_proforma_invoices"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Both the order and the group number must match, so documents of an earlier proforma
        // print are not listed. A proforma voucher of kind 2 stands for a delivery note and is
        // reported as "s".
        return QJsonValue(db.executeQuery(
            QStringLiteral("select inv_id INV_ID, 'i' VTYPE from invoice where wkf_id = :w and proforma = 'y' and "
                           "proforma_tran_id = :t union all select voucher_id, case when wptype_id = 2 then 's' else "
                           "'b' end from internal_voucher_head where wkf_id = :w and proforma = 'y' and "
                           "proforma_tran_id = :t order by 1"),
            bindList({{"w", integer(p.at(0))}, {"t", integer(p.at(1))}})));
    });
    // delete_wkf_proforma_vouchers: every proforma document of the order goes.
    db.registerProcedure(QStringLiteral("delete_wkf_proforma_vouchers"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 workOrderId = integer(call.value("pwkf_id"));
        // Invoices go first through their own function. Then the voucher lines are removed before
        // their heads, as the lines are found through the heads and would be left behind if these
        // were gone.
        removeWorkOrderProformas(d, call.userId, workOrderId);
        execute(d, QStringLiteral("delete from internal_voucher_item where voucher_id in (select voucher_id from "
                                  "internal_voucher_head where wkf_id = :w and proforma = 'y')"),
                {{"w", workOrderId}});
        execute(d, QStringLiteral("delete from internal_voucher_head where wkf_id = :w and proforma = 'y'"),
                {{"w", workOrderId}});
        return QJsonObject();
    });
}

void setupWorkformInvoicing(AppServer &server)
{
    // The prints are registered from here, so this one setup function brings in the whole area.
    setupWorkformPrints(server);
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"), anyRightOf({"workform_edit"}), &wiJobToDraft);
    db.registerProcedure(QStringLiteral("write_war_job_to_move_temp"), anyRightOf({"workform_edit"}), &wiLiabilityJobToDrafts);
    db.registerProcedure(QStringLiteral("SERVICE_SELF_STORNO"), anyRightOf({"inv_storno"}), &wiVoucherStorno);
    // CHANGE_WORKFORM_PREFIX: the order numbered anew under another repair-order prefix,
    // taking the prefix's work type and pay type.
    db.registerProcedure(QStringLiteral("CHANGE_WORKFORM_PREFIX"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        // The user's right is checked first, then order and prefix are read together, and either
        // one missing gives the same error.
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 workOrderId = integer(call.value("wkfid"));
        const QString prefix = text(call.value("new_pefix")).trimmed();
        const QJsonObject order = firstRow(d, QStringLiteral("select wkf_id, wkstat_id from workform where wkf_id = :w"),
                                           {{"w", workOrderId}});
        const QJsonObject row = firstRow(d, QStringLiteral("select prefix_id, wptype_id, def_wkstat_id from prefix where "
                                                           "prefix_value = :p and deleted is null"),
                                         {{"p", prefix}});
        if (order.isEmpty() || row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munkalap vagy az előtag nem található: %1").arg(prefix),
                                -20900);
        // An invoiced order keeps its number.
        if (integer(order.value(QStringLiteral("wkstat_id"))) >= 12)
            throw DatabaseError(QStringLiteral("ORA-20010: %1").arg(prefix), -20010);
        const int year = ServerToday().year();
        // The serial is taken after the checks, so a refused change uses up no number. It counts
        // in the present year, whatever year the order was first numbered in.
        const qint64 serial = takePrefixSerial(d, integer(row.value(QStringLiteral("prefix_id"))), year);
        // The prefix's pay type is taken over if it has one; otherwise the coalesce keeps the
        // order's own.
        execute(d, QStringLiteral("update workform set wkf_prefix = :p, wkf_year = :y, wkf_serial = :s, wptype_id = "
                                  "coalesce(:pt, wptype_id) where wkf_id = :w"),
                {{"p", prefix}, {"y", year}, {"s", serial}, {"pt", row.value(QStringLiteral("wptype_id"))}, {"w", workOrderId}});
        // The result is read back from the order, so the caller gets the formatted number and the
        // types as they are actually stored, including a pay type that was kept.
        const QJsonObject now = firstRow(d, QStringLiteral("select worktype_id, wptype_id, prefix_str(wkf_prefix, "
                                                           "wkf_year, wkf_serial) number from workform where wkf_id = :w"),
                                         {{"w", workOrderId}});
        return QJsonObject{{QStringLiteral("pser"), now.value(QStringLiteral("number"))},
                           {QStringLiteral("pwtype"), now.value(QStringLiteral("worktype_id"))},
                           {QStringLiteral("pwptype"), now.value(QStringLiteral("wptype_id"))},
                           {QStringLiteral("pdefcat"), QJsonValue()}};
    });
    // A partial credit takes three calls in this order: the first opens the draft, the second adds
    // lines to it one at a time, and the third writes it as an invoice. The second needs the
    // draft's id, and the third the lines.
    db.registerProcedure(QStringLiteral("read_wkf_invoice_storno_temp"), IssuedInvoiceChangeDoor("the corrected invoice's kind and site, the cancelling right and an open day, checked in the handler"), &wiCreditDraft);
    db.registerProcedure(QStringLiteral("READ_WKF_INV_STORNO_ITEM"), anyRightOf({"workform_edit", "inv_storno"}), &wiCreditLine);
    server.registerMethod(QStringLiteral("service.wkf_invoice_storno"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        return wiWriteCredit(db, ctx, p.at(0).toObject());
    });
    // DELETE_JOBDIVIDE: a repair order's draft dropped whole; its jobs are free to divide again.
    db.registerProcedure(QStringLiteral("DELETE_JOBDIVIDE"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 head = integer(call.value("headid"));
        // A claim head not sent yet is dropped with its jobs and items.
        if (text(call.value("pguartemp")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
            // The head must have neither a send date nor a status other than 0, so a claim already
            // handed over cannot be dropped. Both are tested, as a date may be set on a head that
            // is not yet sent.
            if (firstRow(d, QStringLiteral("select voucher_id from guar_temp where voucher_id = :h and send_date is "
                                           "null and coalesce(status, 0) = 0"),
                         {{"h", head}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: Az igénylap nem található: %1").arg(head), -20900);
            // The tables are emptied from the items up to the head, all by the same voucher id.
            // Their names are put into the statement as text, which works because they are
            // constants of this loop.
            for (const char *table : {"guar_temp_item", "guar_temp_job", "guar_temp"})
                execute(d, QStringLiteral("delete from %1 where voucher_id = :h").arg(QLatin1String(table)),
                        {{"h", head}});
            return QJsonObject();
        }
        // The table also holds drafts that are not of repair orders, which is why both original_id
        // and service_type must be set before a head is deleted here.
        if (firstRow(d, QStringLiteral("select temp_head_id from move_temp_head where temp_head_id = :h and "
                                       "original_id is not null and service_type is not null"),
                     {{"h", head}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A piszkozat nem található: %1").arg(head), -20900);
        // The lines go first and the head after them. The jobs themselves are not touched: they
        // were bound only by their lines on the draft and can be copied again.
        execute(d, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", head}});
        execute(d, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", head}});
        return QJsonObject();
    });
    // delete_wkf_temp_item: one line of a repair order's draft.
    db.registerProcedure(QStringLiteral("delete_wkf_temp_item"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        // The subquery restricts the deletion to drafts of repair orders. A line of another kind
        // of draft, or an unknown one, is silently left alone. The head remains even when its last
        // line is gone.
        execute(d, QStringLiteral("delete from move_temp_item where temp_id = :t and temp_head_id in (select "
                                  "temp_head_id from move_temp_head where original_id is not null and service_type "
                                  "is not null)"),
                {{"t", integer(call.value("ptempid"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("WKF_TO_WORK_STATUS"), anyRightOf({"workform_reopen"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_reopen")});
        const qint64 workOrderId = integer(call.value("pwkf"));
        // One standing document is enough to refuse, and the first one's number is put into the
        // error. Invoices and vouchers both supply it under filing_prefix.
        const QList<QJsonObject> blockers = rowsOf(wiReopenBlockers(d, workOrderId));
        if (!blockers.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20155: %1").arg(text(blockers.first().value(QStringLiteral("filing_prefix")))),
                                -20155);
        // Only the order's status is set back to 4. The status of the jobs is not changed here; it
        // is the cancelling of a document that reopens its jobs.
        execute(d, QStringLiteral("update workform set wkstat_id = 4 where wkf_id = :w"), {{"w", workOrderId}});
        return QJsonObject();
    });
    server.registerMethod(QStringLiteral("service.write_service_invoices"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        return wiWriteInvoices(db, ctx, p.at(0).toObject());
    });
    // A draft line's net and VAT set from outside (a Czech receipt takes the VAT out of each
    // line's gross); the draft's currency amounts follow by the draft's rate.
    server.registerMethod(QStringLiteral("service.update_temp_item_value"), anyRightOf({"workform_edit"}), [&db](RpcContext &,
                                                                                  const QJsonArray &p) {
        const qint64 line = integer(p.at(0));
        const double net = wiNumber(p.at(1)), vat = wiNumber(p.at(2));
        // The rate is read through the line's head, which also proves that the line exists. An
        // unknown line is refused instead of being updated without effect.
        const QJsonObject head = firstRow(
            db,
            QStringLiteral("select coalesce(h.rate, 1) rate from move_temp_item t join move_temp_head h on "
                           "h.temp_head_id = t.temp_head_id where t.temp_id = :t"),
            {{"t", line}});
        if (head.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem található: %1").arg(line), -20900);
        // A rate of 0 or below is replaced by 1, because the amounts are divided by it.
        const double rate = wiNumber(head.value(QStringLiteral("rate"))) > 0
                                ? wiNumber(head.value(QStringLiteral("rate")))
                                : 1.0;
        // The given amounts are stored as they come, and the currency amounts are derived with
        // four decimals: at rate 400 a net of 1000 gives 2.5 and a VAT of 270 gives 0.675.
        execute(db,
                QStringLiteral(
                    "update move_temp_item set value = :n, tax_value = :v, curr_netto = :cn, curr_vat = "
                    ":cv where temp_id = :t"),
                {{"n", net},
                 {"v", vat},
                 {"cn", wiRound(net / rate, 4)},
                 {"cv", wiRound(vat / rate, 4)},
                 {"t", line}});
        return QJsonValue(true);
    });
    // The insurer draft's amounts the customer bears: franchise, its discount, obsolescence
    // and the VAT the customer pays.
    server.registerMethod(QStringLiteral("service.wkf_write_insurance_datas"), anyRightOf({"workform_edit"}), [&db](RpcContext &,
                                                                                     const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const qint64 head = integer(doc.value(QStringLiteral("tempid")));
        // The condition on service_type 4 keeps these amounts off other payers' drafts. Missing or
        // unreadable amounts are stored as 0, so the document should carry the four of them.
        execute(db,
                QStringLiteral(
                    "update move_temp_head set self_part = :f, self_part_discount = :d, obsolote = :o, "
                    "customer_vat = :v where temp_head_id = :h and service_type = 4"),
                {{"f", wiNumber(doc.value(QStringLiteral("selfpart")))},
                 {"d", wiNumber(doc.value(QStringLiteral("selfpartdiscount")))},
                 {"o", wiNumber(doc.value(QStringLiteral("obsolate")))},
                 {"v", wiNumber(doc.value(QStringLiteral("customervat")))},
                 {"h", head}});
        // The update itself does not tell whether it met a row, so the head is looked up again:
        // the answer is true for an insurer's draft and false for another draft or none.
        return QJsonValue(head > 0 &&
                          !firstRow(db,
                                    QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h "
                                                   "and service_type = 4"),
                                    {{"h", head}})
                               .isEmpty());
    });
    // The deposit invoices a draft offsets: its lines of type 20 with the invoice they offset.
    server.registerMethod(QStringLiteral("service.wkf_deposit_invoices"), anyUser(AnyUser::Lookup, "a repair order's deposit invoices"), [&db](RpcContext &, const QJsonArray &p) {
        // The invoice is left joined, so a deduction whose deposit invoice is not found is still
        // listed, without number and date. Amounts come in the draft's currency where present and
        // otherwise at home value. Deductions marked deleted are left out, as they are when the
        // invoice is written.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select t.temp_id TEMP_ID, i.filing_prefix FILING_PREFIX, i.perform_date PERFORM_DATE, "
                           "i.order_no ORDER_NO, coalesce(t.curr_netto, t.value, 0) + coalesce(t.curr_vat, "
                           "t.tax_value, 0) BRUTTO, coalesce(i.paid_value, 0) PAIDVALUE, coalesce(t.rate, i.rate, 1) "
                           "rate, t.tax_rate TAX_RATE, coalesce((select c.tax_constans from taxcode_cz c where c.tax_id = "
                           "t.tax_id), 0) TAXCONSTANS, t.tax_id TAX_ID, "
                           "t.deposit_id from move_temp_item t left join invoice i on i.inv_id = t.deposit_id where "
                           "t.temp_head_id = :h and t.temptype_id = 20 and t.deleted is null order by t.temp_id"),
            bindList({{"h", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("service.wkf_end_voucher_headers"), anyUser(AnyUser::Lookup, "a repair order's closing documents"), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(wiDocuments(db, integer(p.at(0))));
    });
    // An invoice's lines; an invoice made of delivery notes lists them alike, each note's
    // lines under its number.
    for (const char *method : {"service.wkf_q_invitem", "service.wkf_q_invitem_s"}) {
        // Both method names get the same handler. The type of a line is inferred from its article,
        // 1 with one and 2 without, rather than read from the work item.
        server.registerMethod(QLatin1String(method), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
            return QJsonValue(db.executeQuery(
                QStringLiteral("select invitem_id temp_id, item_no job_item_no, art_name description, quantity, "
                               "price, netto value, curr_price, curr_netto, price view_price, netto view_netto, "
                               "tax_rate, tax_value, netto + tax_value brutto, temptype_id itemtype, menutype, art_number, "
                               "case when coalesce(art_id, 0) > 0 then 1 else 2 end witype_id from inv_item where "
                               "inv_id = :i order by item_no, invitem_id"),
                bindList({{"i", integer(p.at(0))}})));
        });
    }
    // An internal voucher's lines (with the values the manufacturer accepted for them), at
    // their own prices or at their list prices.
    for (const bool listPrices : {false, true})
        server.registerMethod(listPrices ? QStringLiteral("service.wkf_q_vouitem_2")
                                         : QStringLiteral("service.wkf_q_vouitem"), anyUser(AnyUser::Lookup),
                              [&db, listPrices](RpcContext &, const QJsonArray &p) {
                                  // The price mode is captured by value, since the loop variable
                                  // is gone by the time the method is called. Capturing it by
                                  // reference would leave a dangling reference.
                                  return QJsonValue(wiVoucherItems(db, integer(p.at(0)), listPrices));
                              });
    server.registerMethod(QStringLiteral("service.service_inv_storno"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        return wiInvoiceStorno(db, ctx, p.at(0).toObject());
    });
    // InvoiceDocument.get_inv_prepired_vatsum(head, round): a draft's VAT by rate in its
    // currency; with "Y" the VAT of each rate is taken from its net sum, rounded, as the
    // invoice will be.
    server.registerMethod(QStringLiteral("InvoiceDocument.get_inv_prepired_vatsum"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The second parameter is compared without regard to case, and
                              // anything other than "Y" gives the sum of the lines' own VAT.
                              const bool atEnd = text(p.at(1)).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
                              // The two modes can differ by a rounding step. Three lines of net
                              // 10.01 at 27 percent carry 2.70 each, together 8.10, while the VAT
                              // of the net sum 30.03 is 8.1081, rounded to 8.11. Text lines,
                              // deleted lines and lines without a rate are left out, and a rate
                              // without a code is named by its percentage, such as "27%".
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral(
                                      "select name, tax_rate, netto, vat, netto + vat brutto from (select "
                                      "coalesce((select c.code from taxcode c where c.tax_id = t.tax_id), "
                                      "cast(round(t.tax_rate, 0) as integer) || '%') name, t.tax_rate, "
                                      "sum(coalesce(t.curr_netto, t.value, 0)) netto, case when :e = 1 then "
                                      "round(sum(coalesce(t.curr_netto, t.value, 0)) * t.tax_rate / 100, 2) else "
                                      "sum(coalesce(t.curr_vat, t.tax_value, 0)) end vat from move_temp_item t where "
                                      "t.temp_head_id = :h and t.deleted is null and coalesce(t.itemtype, 0) <> 8 "
                                      "and t.tax_rate is not null group by t.tax_id, t.tax_rate) order by tax_rate"),
                                  bindList({{"h", integer(p.at(0))}, {"e", atEnd ? 1 : 0}})));
                          });
    // invoice_document.insert_order_deposit {deposit, puser, psite, pdec, pwkf_id} -> STORNO_INVID,
    // DEP_INVID, INV_NUMBER: the deposit the repair order's payer pays in advance, invoiced
    // with the order's number; an amount of 0 or less invoices nothing.
    server.registerMethod(QStringLiteral("invoice_document.insert_order_deposit"), anyRightOf({"workform_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // The right is tested again inside the handler for the user of the
                              // session, before the order is looked up.
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("workform_edit")});
                              const QJsonObject args = p.at(0).toObject();
                              const qint64 workOrderId = integer(memberOf(args, QStringLiteral("pwkf_id")));
                              const double amount = memberOf(args, QStringLiteral("deposit")).toDouble();
                              const QJsonObject order = repairOrderPayerAndNumber(db, workOrderId);
                              if (order.isEmpty())
                                  throw DatabaseError(
                                      QStringLiteral("ORA-20900: A munkalap nem található (%1).").arg(workOrderId),
                                      -20900);
                              // The advance is the order's site's, which is one of the user's.
                              requireInvoiceSite(
                                  db, ctx.session.userId,
                                  std::max<qint64>(1, integer(firstRow(db,
                                                                       QStringLiteral("select site_id from workform "
                                                                                      "where wkf_id = :w"),
                                                                       {{"w", workOrderId}})
                                                                  .value(QStringLiteral("site_id")))));
                              // When nothing is to be invoiced, the untouched object supplies the
                              // id and number of the answer, so the caller gets the same fields in
                              // both cases. The site has been checked by then even for an amount
                              // of 0.
                              DepositInvoice invoice;
                              if (amount > 0)
                                  invoice = writeDepositInvoice(db, integer(order.value(QStringLiteral("payer"))), 0,
                                                                text(order.value(QStringLiteral("number"))), amount);
                              return QJsonValue(QJsonObject{{QStringLiteral("STORNO_INVID"), 0},
                                                            {QStringLiteral("DEP_INVID"), invoice.id},
                                                            {QStringLiteral("INV_NUMBER"), invoice.number}});
                          });
    // write_guar_temp_head: the warranty claim head of a repair order, written anew or
    // rewritten under its id; the site's dealer code for the order's brand is required.
    db.registerProcedure(QStringLiteral("write_guar_temp_head"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 workOrderId = integer(call.value("pWKF_ID"));
        // A site may have several dealer codes for a brand; the sorting puts the default one
        // first, and the limit keeps that row alone. The codes are left joined, so an order
        // without one is still found and can be refused for the missing code and not as an unknown
        // order.
        const QJsonObject order = firstRow(
            d,
            QStringLiteral("select w.site_id, w.brand_id, w.wkf_prefix || '-' || w.wkf_year || '/' || "
                           "substr('000000' || w.wkf_serial, -6) number, c.dealer_code from workform w "
                           "left join site_interface_dealer_code c on c.site_id = w.site_id and c.brand_id = "
                           "w.brand_id where w.wkf_id = :w order by c.is_default desc limit 1"),
            {{"w", workOrderId}});
        if (order.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20131: %1").arg(workOrderId), -20131);
        const QString dealer = text(order.value(QStringLiteral("dealer_code"))).trimmed();
        if (dealer.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20002: dealer code"), -20002);
        qint64 id = integer(call.value("pid"));
        // The given id is used again only if it is a claim head of this order with status 0. With
        // an id that is unknown, of another order or already sent, a new head is opened under a
        // new key, so a claim handed over is never overwritten.
        const bool known =
            id > 0 &&
            !firstRow(d, QStringLiteral("select 1 x from guar_temp where voucher_id = :i and wkf_id = :w and "
                                        "coalesce(status, 0) = 0"),
                      {{"i", id}, {"w", workOrderId}})
                 .isEmpty();
        if (!known)
            id = nextKey(d, "guar_temp", "voucher_id");
        // The insert writes what is fixed for the life of the head: site, dealer code, the order's
        // number and the creation time. Rewriting an existing head leaves these as they were.
        if (!known)
            execute(d,
                    QStringLiteral("insert into guar_temp (voucher_id, site_id, dealer_code, wkf_number, wkf_id, "
                                   "cre_date, brand_id, status) values (:i, :s, :dc, :n, :w, "
                                   "datetime('now', 'localtime'), :b, 0)"),
                    {{"i", id},
                     {"s", order.value(QStringLiteral("site_id"))},
                     {"dc", dealer},
                     {"n", text(order.value(QStringLiteral("number")))},
                     {"w", workOrderId},
                     {"b", order.value(QStringLiteral("brand_id"))}});
        // The editable fields are written for a new and an existing head alike. Dates not given
        // are set to null, so a rewrite has to send the dates that are to stay.
        execute(d,
                QStringLiteral("update guar_temp set repair_date = :r, voucher_date = :v, car_memo = :m, "
                               "guar_prefix = :p, costcover_id = :cc, interface_type = :it, send_date = :sd "
                               "where voucher_id = :i"),
                {{"sd", isSet(call.value("psend_date")) ? call.value("psend_date") : QJsonValue()},
                 {"r", isSet(call.value("prepair_date")) ? call.value("prepair_date") : QJsonValue()},
                 {"v", isSet(call.value("pVoucher_date")) ? call.value("pVoucher_date") : QJsonValue()},
                 {"m", text(call.value("pMEMO"))},
                 {"p", text(call.value("pprefix"))},
                 {"cc", keyOrNull(call.value("pCOSTCOVER_ID"))},
                 {"it", call.value("pinterface_type")},
                 {"i", id}});
        return QJsonObject{{QStringLiteral("pid"), id}};
    });
    // The repair date of an order for its warranty claim: the day its work was closed, or
    // while open, the day the vehicle arrived ("yyyy.mm.dd"; empty when neither is known).
    server.registerMethod(QStringLiteral("service.get_wkf_repair_date"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The closing date is preferred to the arrival date, and only the day is kept: "2024-03-05
        // 10:20:00" becomes "2024.03.05".
        const QJsonObject row = firstRow(
            db, QStringLiteral("select replace(substr(coalesce(cldate, arrdate), 1, 10), '-', '.') d from workform "
                               "where wkf_id = :w"),
            {{"w", integer(p.at(0))}});
        return QJsonValue(text(row.value(QStringLiteral("d"))));
    });
    // What keeps the online warranty request of an order from being sent: per warranty job
    // without its claim type or program code, the text id and the job's description.
    server.registerMethod(QStringLiteral("service.verify_ows_request"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // One job can add two entries, one for each missing value, and an order without problems
        // gives an empty list. Jobs of payer kinds 3 and 5 are examined, and a job without a
        // description is named by its job name or else its id.
        QJsonArray problems;
        for (const QJsonObject &job :
             select(db,
                    QStringLiteral("select coalesce(j.description, j.job_name, j.job_id) name, "
                                   "coalesce(g.claim_type_code, '') claim, coalesce(j.programcode, '') program "
                                   "from job j left join job_guar_datas g on g.job_id = j.job_id "
                                   "where j.wkf_id = :w and j.wptype_id in (3, 5) order by j.job_item_no, j.job_id"),
                    {{"w", integer(p.at(0))}})) {
            const QString name = text(job.value(QStringLiteral("name")));
            if (text(job.value(QStringLiteral("claim"))).trimmed().isEmpty())
                problems.append(QJsonArray{1013901, name});
            if (text(job.value(QStringLiteral("program"))).trimmed().isEmpty())
                problems.append(QJsonArray{1013902, name});
        }
        return QJsonValue(problems);
    });
    server.registerMethod(QStringLiteral("service.verify_before_reopen"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // This shows the same documents that stop WKF_TO_WORK_STATUS, so a caller can see them
        // before it tries. The reopening runs the check again on its own.
        return QJsonValue(wiReopenBlockers(db, integer(p.at(0))));
    });
    // The repair order's invoicing page writes service invoices with the service invoicing
    // right and reverses its documents with the reversal right.
    const RightNeed reversal{{QStringLiteral("inv_storno")}};
    // The needs are matched by name, so a method or procedure renamed above has to be renamed here
    // too. The list covers the writing of the order's documents and the three ways of taking one
    // back: whole invoice, credit draft and internal voucher.
    requireRightsFor(db, {{"service.write_service_invoices", {{QStringLiteral("W-INV_TYPE_Szerviz")}}},
                          {"service.service_inv_storno", reversal},
                          {"service.wkf_invoice_storno", reversal},
                          {"SERVICE_SELF_STORNO", reversal}});
}

// During static initialisation this constant passes the setup function to AreaRegistration under
// the area's name. The function is local to this unit and is reached through this pointer.
const AreaRegistration workformInvoicingArea("workforminvoicing", &setupWorkformInvoicing);

} // namespace

} // namespace qiro::server
