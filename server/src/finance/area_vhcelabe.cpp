// The vehicles' cost of goods: the purchase-cost items of the vehicle orders, rebuilt from
// the supplier-invoice items booked on a purchase-cost code; the closing that takes the
// items of sold vehicles up to a day; the hand-over of a closing to the accounting (one
// line per order and booking code); revoking a posted item by a reversing item; the
// booking-code links, deleted by their audit columns and never removed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// Writing a closing, handing it over and adding or deleting a booking-code link ask for this right
// alone; the view right is not enough for them.
const QString kClosingRight = QStringLiteral("vhc_func_elabe_closing");
// Revoking, recalculating and the VAT flag are open to whoever may see the costs.
const QStringList kViewRights = {QStringLiteral("vhc_func_elabe_view"), kClosingRight};

// Callers pass a negative code, which brings its own dash: -20900 gives "ORA-20900: ..." although
// the pattern has none. The number also travels in the error itself. Since this never returns, the
// lines after a refusal can rely on the condition it tested.
[[noreturn]] void veRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// str_vnum_prefix(number, part): the prefix ('PREFIX'), year ('YEAR') or serial ('SER') of a
// number written as "PREFIX-YEAR/SERIAL" (dash or slash, leading zeros or not); null when
// the text is of another form or the part is unknown.
void veNumberPart(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Compiled once and kept for later calls. "GKE-2024/0012" splits into GKE, 2024 and 0012. A
    // year counts only when a separator and further digits follow it, so "GKE-2024" has no year
    // and 2024 is its serial. The prefix may be missing: "2024/12" has an empty one.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]*)[-/]?(?:(\\d{4})[-/])?(\\d+)$"));
    const QRegularExpressionMatch m = form.match(argText(v[0]).trimmed());
    const QString part = argText(v[1]).trimmed().toUpper();
    if (!m.hasMatch()) {
        sqlite3_result_null(ctx);
        return;
    }
    // An absent prefix comes back as empty text, while an absent year falls through to null. The
    // serial is returned as a number, so 0012 becomes 12. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, which is needed because the local array is gone when the block ends.
    if (part == QLatin1String("PREFIX")) {
        const QByteArray prefix = m.captured(1).toUtf8();
        sqlite3_result_text(ctx, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
    } else if (part == QLatin1String("YEAR") && !m.captured(2).isEmpty())
        sqlite3_result_int64(ctx, m.captured(2).toLongLong());
    else if (part == QLatin1String("SER"))
        sqlite3_result_int64(ctx, m.captured(3).toLongLong());
    else
        sqlite3_result_null(ctx);
}

// The closings are made at the server's own site.
void veHeadSite(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The second branch is the fallback: with no site flagged as central, the smallest site_id is
    // taken. The query runs on the connection that is evaluating the function, and the function's
    // own argument plays no part.
    sqlite3_result_int64(ctx, connectionScalar(sqlite3_context_db_handle(ctx),
                                               "select site_id from site where nvl(central_flag, 'n') = 'y' "
                                               "union all select min(site_id) from site limit 1",
                                               {}));
}

// One database holds every site here: a key's value before a site's conversion is the key.
void veOldValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The fourth argument goes back with its type unchanged, a null as null. Index 3 exists
    // because the function is registered with exactly four arguments; a lower count there would
    // make this read past the array.
    sqlite3_result_value(ctx, v[3]);
}

// Margin-scheme figures of a sale: the margin is the sale price less the purchase price;
// its VAT is the part of the margin that 27% VAT on top would make (none on a loss).
double veMargin(sqlite3_value **v)
{
    // SQLite reads a null as 0.0 here, so a missing purchase price makes the whole sale price the
    // margin. The functions built on this take three arguments, but only the first two count.
    return sqlite3_value_double(v[0]) - sqlite3_value_double(v[1]);
}
void veMarginValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_double(ctx, veMargin(v));
}
void veMarginVat(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const double margin = veMargin(v);
    // The margin is taken as gross, hence 27/127 and not 27/100: a sale at 1 500 000 bought at 1
    // 246 000 leaves 254 000, of which 54 000 is VAT. Multiplying by 100, rounding and dividing
    // again keeps two decimals.
    sqlite3_result_double(ctx, margin > 0 ? qRound64(margin * 27.0 / 127.0 * 100.0) / 100.0 : 0.0);
}

// Fills the user and terminal stamps for the audit columns: the user comes from the call, the
// terminal from the actor the database holds.
void veRecordAudit(Database &db, qint64 &user, qint64 &terminal, const ProcedureCall &call)
{
    user = call.userId;
    terminal = db.actor().terminalId;
}

// The items of an order rebuilt: every supplier-invoice item of the order booked on an
// undeleted purchase-cost code of its kind that no item holds yet becomes an item; the
// final invoice of a sold vehicle is set on every item still waiting.
QJsonObject veRecalculate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kViewRights);
    const QString order = text(call.value("porder_number")).trimmed();
    // The VIN comes from a subselect, so an order without a car still gives a row, with a null
    // VIN. An empty result therefore means that the order number itself is unknown.
    const QJsonObject vehicle = firstRow(
        db,
        QStringLiteral("select o.new_used_flag, (select c.vin_number from car c where c.car_id = o.car_id) "
                       "vin from vehicle_order o where o.own_order_number = :o"),
        {{"o", order}});
    if (vehicle.isEmpty())
        veRefuse(-20900, QStringLiteral("Nincs ilyen rendelésszám: %1").arg(order));
    // Only the exact text "used" makes U; any other value, a missing one included, is treated as
    // N. The kind decides which booking-code links count for this order.
    const QString kind = text(vehicle.value(QStringLiteral("new_used_flag"))) == QLatin1String("used")
                             ? QStringLiteral("U")
                             : QStringLiteral("N");
    qint64 user = 0, terminal = 0;
    veRecordAudit(db, user, terminal, call);
    // The order inside matters: new items are inserted first, so that the sale update further down
    // reaches them in the same run.
    inSavepoint(db, QStringLiteral("vhc_recalc"), [&] {
        // The "not exists" makes a repeated run harmless: if the order has invoice items 501 and
        // 502 and 501 is already held, only 502 is added. A revoked item still holds its invoice
        // item, so recalculating does not bring it back. Existing items are not touched by this
        // step: neither their amounts nor their links are refreshed.
        const QList<QJsonObject> costs = select(
            db,
            QStringLiteral(
                "select ii.invitem_id, i.filing_prefix, nvl(ii.netto, 0) netto from inv_item ii join "
                "invoice i on i.inv_id = ii.inv_id join inv_type t on t.inv_type_id = i.inv_type_id where "
                "ii.order_no = :o and t.in_out = 1 and i.proforma is null and ii.book_id in (select "
                "g.book_id from gk_elabe_jogcimek g where g.gk_jogc_type = :k and g.record_delete_date is "
                "null) and not exists (select 1 from vhc_purchase_items p where p.purchase_invitem_id = "
                "ii.invitem_id) order by ii.invitem_id"),
            {{"o", order}, {"k", kind}});
        for (const QJsonObject &cost : costs)
            execute(db,
                    QStringLiteral(
                        "insert into vhc_purchase_items (id, own_order_number, vin_number, "
                        "purchase_invitem_id, purchase_invoice_number, purchase_amount, record_create_date, "
                        "record_create_user, record_create_terminal) values (:id, :o, :v, :ii, :n, :a, "
                        ":d, :u, :t)"),
                    {{"id", nextKey(db, "vhc_purchase_items", "id")},
                     {"o", order},
                     {"v", vehicle.value(QStringLiteral("vin"))},
                     {"ii", cost.value(QStringLiteral("invitem_id"))},
                     {"n", cost.value(QStringLiteral("filing_prefix"))},
                     {"a", cost.value(QStringLiteral("netto"))},
                     {"d", ServerNowText()},
                     {"u", user},
                     {"t", terminal}});
        // The vehicle's sale: its latest invoice standing, a corrected one too; a cancelled one
        // (it names its storno) sold nothing.
        const QJsonObject end = firstRow(
            db,
            QStringLiteral(
                "select i.inv_id, i.filing_prefix, i.create_date, i.perform_date from invoice i where "
                "i.inv_type_id in (1, 7, 8, 9) and i.proforma is null and nvl(i.stornoflag, 'h') = 'h' and "
                "i.inv_st_id is null and "
                "exists (select 1 from inv_item ii where ii.inv_id = i.inv_id and ii.order_no = :o and "
                "ii.temptype_id in (9, 10)) order by i.perform_date desc, i.inv_id desc limit 1"),
            {{"o", order}});
        // Without a sale the items stay without a final invoice, and a closing passes over them
        // until a later recalculation finds one. The sale's performance date becomes the booking
        // date the closing compares. Items already in a closing or already given a final invoice
        // keep what they have, even if a newer sale invoice turns up.
        if (!end.isEmpty())
            execute(db,
                    QStringLiteral(
                        "update vhc_purchase_items set end_invoice_id = :e, end_invoice_number = :n, "
                        "end_invoice_create_date = :c, booking_date = :b where own_order_number = :o and "
                        "vhc_purchase_head_id is null and end_invoice_id is null"),
                    {{"e", end.value(QStringLiteral("inv_id"))},
                     {"n", end.value(QStringLiteral("filing_prefix"))},
                     {"c", end.value(QStringLiteral("create_date"))},
                     {"b", end.value(QStringLiteral("perform_date"))},
                     {"o", order}});
    });
    return {};
}

// A closing takes every item of a sold vehicle with a booking date up to the day that no
// closing holds; 0 when there is none (no closing is made then).
QJsonObject veWriteClosing(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {kClosingRight});
    // A date with a time is cut to its day, "2024-05-31 00:00:00" to "2024-05-31". The text is
    // compared with SQLite's date() result below, so it has to be in that year-month-day form.
    const QString day = text(call.value("plast_date")).left(10);
    if (day.size() < 10)
        veRefuse(-20901, QStringLiteral("A zárás dátuma hiányzik"));
    // One condition serves both the probe and the update, so a head is created only when the
    // update has items to take; change it here and both follow. date() drops the time, so an item
    // booked on the last day at 14:30 is still included. An item with a null booking date does not
    // match.
    const QString waiting = QStringLiteral("vhc_purchase_head_id is null and end_invoice_id is not null and "
                                           "not_need_send_to_booking is null and "
                                           "date(booking_date) <= :d");
    if (firstRow(db, QStringLiteral("select 1 x from vhc_purchase_items where ") + waiting, {{"d", day}})
            .isEmpty())
        return {{QStringLiteral("Result"), 0}};
    qint64 head = 0;
    inSavepoint(db, QStringLiteral("vhc_closing"), [&] {
        head = nextKey(db, "gk_elabe_head", "head_id");
        // The year is that of the closing day, not of today: a closing up to 2023-12-31 made in
        // January 2024 is numbered in the 2023 series.
        const int year = day.left(4).toInt();
        // Numbers run per year: the first closing of a year gets 1, and after a highest serial of
        // 3 comes 4. The read sits in the same savepoint as the insert that uses the number.
        const qint64 serial =
            integer(firstRow(db,
                             QStringLiteral("select nvl(max(booking_serial), 0) + 1 s from "
                                            "gk_elabe_head where booking_prefix = 'GKE' and "
                                            "booking_year = :y"),
                             {{"y", year}})
                        .value(QStringLiteral("s")));
        execute(db,
                QStringLiteral(
                    "insert into gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, "
                    "close_date, create_date, create_ugyi, megjegyzes) values (:h, 'GKE', :y, :s, :d, "
                    ":c, :u, :m)"),
                {{"h", head},
                 {"y", year},
                 {"s", serial},
                 {"d", day + QStringLiteral(" 00:00:00")},
                 {"c", ServerNowText()},
                 {"u", call.userId},
                 {"m", text(call.value("pmegjegyzes"))}});
        // Setting the head is what takes an item out of later closings and out of reach of the
        // sale update in veRecalculate.
        execute(db,
                QStringLiteral("update vhc_purchase_items set vhc_purchase_head_id = :h where ") + waiting,
                {{"h", head}, {"d", day}});
    });
    return {{QStringLiteral("Result"), head}};
}

// The hand-over writes the closing's lines for the accounting afresh.
QJsonObject veHandOver(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {kClosingRight});
    // Text that is not a number turns into 0 and is then looked up like any other id.
    const qint64 head = text(call.value("pID")).toLongLong();
    if (firstRow(db, QStringLiteral("select 1 x from gk_elabe_head where head_id = :h"), {{"h", head}})
            .isEmpty())
        veRefuse(-20900, QStringLiteral("Nincs ilyen ELÁBÉ zárás: %1").arg(head));
    inSavepoint(db, QStringLiteral("vhc_handover"), [&] {
        // Earlier lines go first, so handing the same closing over twice replaces its lines
        // instead of doubling the amounts.
        execute(db, QStringLiteral("delete from gk_elabe_torzs where head_id = :h"), {{"h", head}});
        // Left joins keep an item whose invoice item or order is not found; its booking code or
        // flag is then null. The max() calls only pick one value for the grouped row. An item and
        // its reversal in the same closing, 100 000 and -100 000, add up to a line of 0, which is
        // still written; in a later closing the reversal gives a line of -100 000.
        const QList<QJsonObject> lines = select(
            db,
            QStringLiteral(
                "select p.own_order_number, max(o.new_used_flag) new_used_flag, max(p.vin_number) "
                "vin_number, sum(nvl(p.purchase_amount, 0)) amount, ii.book_id from vhc_purchase_items p "
                "left join inv_item ii on ii.invitem_id = p.purchase_invitem_id left join vehicle_order o "
                "on o.own_order_number = p.own_order_number where p.vhc_purchase_head_id = :h and "
                "p.not_need_send_to_booking is null group by p.own_order_number, ii.book_id order by "
                "p.own_order_number, ii.book_id"),
            {{"h", head}});
        for (const QJsonObject &line : lines)
            execute(db,
                    QStringLiteral(
                        "insert into gk_elabe_torzs (torzs_id, head_id, own_order_number, new_used_flag, "
                        "vin_number, amount, book_id) values (:id, :h, :o, :f, :v, :a, :b)"),
                    {{"id", nextKey(db, "gk_elabe_torzs", "torzs_id")},
                     {"h", head},
                     {"o", line.value(QStringLiteral("own_order_number"))},
                     {"f", line.value(QStringLiteral("new_used_flag"))},
                     {"v", line.value(QStringLiteral("vin_number"))},
                     {"a", line.value(QStringLiteral("amount"))},
                     {"b", line.value(QStringLiteral("book_id"))}});
    });
    return {};
}

// A revoke adds the reversing item (the negative amount, waiting for the next closing) and
// marks the item; a reversing item or one revoked before is refused.
QJsonObject veRevoke(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kViewRights);
    const qint64 id = integer(call.value("pid"));
    const QJsonObject item =
        firstRow(db, QStringLiteral("select * from vhc_purchase_items where id = :i"), {{"i", id}});
    if (item.isEmpty())
        veRefuse(-20900, QStringLiteral("Nincs ilyen ELÁBÉ tétel: %1").arg(id));
    // The pair is linked both ways: storno_id on the original names the reversing item,
    // original_id on the reversing item names the original. These two checks rely on both being
    // set, and they run before anything is written.
    if (isSet(item.value(QStringLiteral("storno_id"))))
        veRefuse(-20902, QStringLiteral("A tételt már visszavonták"));
    if (isSet(item.value(QStringLiteral("original_id"))))
        veRefuse(-20903, QStringLiteral("Visszavonó tétel nem vonható vissza"));
    qint64 user = 0, terminal = 0;
    veRecordAudit(db, user, terminal, call);
    inSavepoint(db, QStringLiteral("vhc_revoke"), [&] {
        const qint64 reversing = nextKey(db, "vhc_purchase_items", "id");
        // The closing's id is left out of the column list, so the reversing item starts in no
        // closing even if the original is in one. It is booked today, so a closing up to an
        // earlier day leaves it waiting. The final invoice is copied too; if the original had
        // none, a later recalculation sets it, and the booking date with it, on both.
        execute(db,
                QStringLiteral(
                    "insert into vhc_purchase_items (id, own_order_number, vin_number, "
                    "purchase_invitem_id, purchase_invoice_number, purchase_amount, end_invoice_id, "
                    "end_invoice_number, end_invoice_create_date, booking_date, memo, original_id, "
                    "not_need_send_to_booking, record_create_date, record_create_user, "
                    "record_create_terminal) select :r, own_order_number, vin_number, purchase_invitem_id, "
                    "purchase_invoice_number, -purchase_amount, end_invoice_id, end_invoice_number, "
                    "end_invoice_create_date, :b, :m, id, not_need_send_to_booking, :c, :u, :t from "
                    "vhc_purchase_items where id = :i"),
                {{"r", reversing},
                 {"b", ServerToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
                 {"m", text(call.value("pmemo")).left(200)},
                 {"c", ServerNowText()},
                 {"u", user},
                 {"t", terminal},
                 {"i", id}});
        // Marks the original with the key just inserted; without this the same item could be
        // reversed again.
        execute(db, QStringLiteral("update vhc_purchase_items set storno_id = :r where id = :i"),
                {{"r", reversing}, {"i", id}});
    });
    return {};
}

// Adds a booking code to the list veRecalculate reads, so it takes effect at an order's next
// recalculation. The code must exist, and the kind is N or U after trimming and upper-casing.
QJsonObject veInsertLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {kClosingRight});
    const qint64 book = integer(call.value("pbook_id"));
    const QString kind = text(call.value("pgk_jogc_type")).trimmed().toUpper();
    if (kind != QLatin1String("N") && kind != QLatin1String("U"))
        veRefuse(-20904, QStringLiteral("Ismeretlen jogcím típus: %1").arg(kind));
    if (firstRow(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b"), {{"b", book}})
            .isEmpty())
        veRefuse(-20900, QStringLiteral("Nincs ilyen jogcím: %1").arg(book));
    // Only undeleted links count as duplicates, so a deleted one can be added again as a new row.
    // One code may also be linked once under N and once under U.
    if (!firstRow(
             db,
             QStringLiteral("select 1 x from gk_elabe_jogcimek where book_id = :b and gk_jogc_type = :k and "
                            "record_delete_date is null"),
             {{"b", book}, {"k", kind}})
             .isEmpty())
        veRefuse(-20905, QStringLiteral("A jogcím már szerepel a listában"));
    qint64 user = 0, terminal = 0;
    veRecordAudit(db, user, terminal, call);
    // The flag is kept for used-vehicle links only: an empty value becomes Y for kind U, while
    // kind N stores null whatever was sent.
    const QString vat = text(call.value("pvat_difference")).trimmed().toUpper();
    execute(db,
            QStringLiteral(
                "insert into gk_elabe_jogcimek (id, book_id, gk_jogc_type, vat_difference, "
                "record_create_date, record_create_user, record_create_terminal) values (:id, :b, :k, :v, "
                ":d, :u, :t)"),
            {{"id", nextKey(db, "gk_elabe_jogcimek", "id")},
             {"b", book},
             {"k", kind},
             {"v", kind == QLatin1String("U") ? QJsonValue(vat.isEmpty() ? QStringLiteral("Y") : vat)
                                              : QJsonValue()},
             {"d", ServerNowText()},
             {"u", user},
             {"t", terminal}});
    return {};
}

// Stamps the link as deleted, after which veRecalculate no longer picks up invoice items through
// it. Items already created from it stay as they are.
QJsonObject veDeleteLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {kClosingRight});
    qint64 user = 0, terminal = 0;
    veRecordAudit(db, user, terminal, call);
    // The test for a null deletion date keeps the first deletion's user, terminal and time when
    // the call is repeated. An unknown id changes nothing and raises no error.
    execute(db,
            QStringLiteral("update gk_elabe_jogcimek set record_delete_date = :d, record_delete_user = :u, "
                           "record_delete_terminal = :t where id = :i and record_delete_date is null"),
            {{"d", ServerNowText()}, {"u", user}, {"t", terminal}, {"i", integer(call.value("pid"))}});
    return {};
}

// The VAT-difference flag of a used-vehicle link (the parameter named pbook_id is the link).
QJsonObject veUpdateLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kViewRights);
    const QString vat = text(call.value("pvat_difference")).trimmed().toUpper();
    // An empty value is refused here, unlike in veInsertLink, where it means Y for a used-vehicle
    // link.
    if (vat != QLatin1String("Y") && vat != QLatin1String("N"))
        veRefuse(-20906, QStringLiteral("Az áfa jelző csak Y vagy N lehet"));
    const qint64 id = integer(call.value("pbook_id"));
    // The kind is part of the lookup, so a new-vehicle link or a deleted one gets the same refusal
    // as an unknown id.
    if (firstRow(db,
                 QStringLiteral("select 1 x from gk_elabe_jogcimek where id = :i and gk_jogc_type = 'U' and "
                                "record_delete_date is null"),
                 {{"i", id}})
            .isEmpty())
        veRefuse(-20900, QStringLiteral("Nincs ilyen használt gépkocsi jogcím: %1").arg(id));
    execute(db, QStringLiteral("update gk_elabe_jogcimek set vat_difference = :v where id = :i"),
            {{"v", vat}, {"i", id}});
    return {};
}

// Binds the SQL functions to the database's connection and the handlers to the procedure names
// clients call. The argument counts given here are what the functions rely on when they index
// their values.
void setupVhcElabe(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "STR_VNUM_PREFIX", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        veNumberPart);
    // Not marked deterministic, because the answer is read from the site table and can change
    // while the arguments stay the same.
    registerSqlFunction(handle, "GET_GK_ELABE_HEAD_SITE", 1, SQLITE_UTF8, nullptr, veHeadSite);
    registerSqlFunction(handle, "PKG_CONVERT_SITE__GET_CONVERT_SITE_OLD_VALUE", 4, SQLITE_UTF8, nullptr,
                        veOldValue);
    registerSqlFunction(handle, "KUL_ARRES_ERT", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        veMarginValue);
    registerSqlFunction(handle, "KUL_AFA_ERT", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, veMarginVat);
    // The rights listed with each procedure repeat those its handler checks through
    // requireOneRight, so a change of rights has to be made in both places.
    db.registerProcedure(QStringLiteral("write_vhc_purchase_voucher"), byData("the vehicle purchase vouchers' closing right", {"vhc_func_elabe_closing"}), &veWriteClosing);
    db.registerProcedure(QStringLiteral("SYNC_GKELABE_KONYV"), byData("the vehicle purchase vouchers' closing right", {"vhc_func_elabe_closing"}), &veHandOver);
    db.registerProcedure(QStringLiteral("recalculate_vhc_purchase_items"), byData("the vehicle purchase vouchers' view or closing right", {"vhc_func_elabe_closing", "vhc_func_elabe_view"}), &veRecalculate);
    db.registerProcedure(QStringLiteral("storno_sended_vhc_p_item"), byData("the vehicle purchase vouchers' view or closing right", {"vhc_func_elabe_closing", "vhc_func_elabe_view"}), &veRevoke);
    db.registerProcedure(QStringLiteral("insert_gk_elabe_jogcimek"), byData("the vehicle purchase vouchers' closing right", {"vhc_func_elabe_closing"}), &veInsertLink);
    db.registerProcedure(QStringLiteral("delete_gk_elabe_jogcimek"), byData("the vehicle purchase vouchers' closing right", {"vhc_func_elabe_closing"}), &veDeleteLink);
    db.registerProcedure(QStringLiteral("update_gk_elabe_jogcimek"), byData("the vehicle purchase vouchers' view or closing right", {"vhc_func_elabe_closing", "vhc_func_elabe_view"}), &veUpdateLink);
}

} // namespace

// Nothing else here calls setupVhcElabe; this object passes it on, under the area's name, when it
// is constructed at static initialisation.
const AreaRegistration vhcElabeArea("finance.vhcelabe", &setupVhcElabe);

} // namespace qiro::server
