// Supplier tenders on the reference server. READ_SUP_TENDER copies a written tender into a
// temporary voucher of the user (its original_id the tender, each line's original_id the
// tender line) for the tender window to change; WRITE_SUP_TENDER writes the temporary voucher
// back: a voucher of a tender changes that tender (lines flagged deleted are removed, the
// others updated or added), any other becomes a new tender of its prefix with the next
// serial of the year. A tender needs its supplier.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Copies the head first and then the lines, because each working line carries the key of the new
// working head. The tender's own tables are only read here; changes reach them through
// stWriteTender, which finds its way back by the original_id columns.
QJsonObject stReadTender(Database &db, const ProcedureCall &call)
{
    const qint64 tender = integer(call.value("pid"));
    const QJsonObject head =
        firstRow(db,
                 QStringLiteral("select tender_prefix, tender_year, tender_serial, cus_id, site_id, "
                                "cre_date, memo, deadline from sup_tender_head where "
                                "sup_tender_head_id = :t"),
                 {{"t", tender}});
    // An unknown tender is answered with tempid 0 before a key is drawn or a row inserted, so 0
    // means that nothing was copied.
    if (head.isEmpty())
        return {{QStringLiteral("tempid"), 0}};
    const qint64 temp = nextKey(db, "move_temp_head", "temp_head_id");
    // Prefix, year and serial travel along with the copy, although stWriteTender leaves them alone
    // on an existing tender. The year still matters if the tender is gone by the time of writing:
    // the new tender then takes its serial from that same year.
    execute(
        db,
        QStringLiteral(
            "insert into move_temp_head (temp_head_id, usr_id, cre_date, deadline, customer, prefix, "
            "prefix_year, prefix_serial, original_id, memo, site_id) values (:h, :u, :d, :dl, :c, :p, :y, "
            ":s, :t, :m, :site)"),
        {{"h", temp},
         {"u", call.userId},
         {"d", head.value(QStringLiteral("cre_date"))},
         {"dl", head.value(QStringLiteral("deadline"))},
         {"c", head.value(QStringLiteral("cus_id"))},
         {"p", head.value(QStringLiteral("tender_prefix"))},
         {"y", head.value(QStringLiteral("tender_year"))},
         {"s", head.value(QStringLiteral("tender_serial"))},
         {"t", tender},
         {"m", head.value(QStringLiteral("memo"))},
         {"site", head.value(QStringLiteral("site_id"))}});
    // The left join keeps a line whose article row is missing; its name and tax_id are then null.
    // A line without a type becomes type 6 and one without a unit takes the article's unit.
    // stWriteTender stores both columns, so these defaults end up in the tender line, while name
    // and tax serve the working copy and are not written back.
    for (const QJsonObject &line :
         select(db,
                QStringLiteral(
                    "select i.sup_tender_item_id, i.item_no, i.art_id, i.quantity, i.price, i.memo, "
                    "coalesce(i.temptype_id, 6) temptype_id, coalesce(i.unit_id, a.art_unit_id) unit_id, "
                    "a.art_name, a.tax_id, get_taxrate(a.tax_id) tax_rate from sup_tender_item i left join "
                    "article a on a.art_id = i.art_id where i.sup_tender_head_id = :t order by i.item_no"),
                {{"t", tender}}))
        execute(db,
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                    "description, quantity, price, memo, unit_id, tax_id, tax_rate, original_id) values (:i, "
                    ":h, :k, :n, :a, :d, :q, :p, :m, :u, :tax, :rate, :o)"),
                {{"i", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", temp},
                 {"k", line.value(QStringLiteral("temptype_id"))},
                 {"n", line.value(QStringLiteral("item_no"))},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"d", line.value(QStringLiteral("art_name"))},
                 {"q", line.value(QStringLiteral("quantity"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"m", line.value(QStringLiteral("memo"))},
                 {"u", line.value(QStringLiteral("unit_id"))},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"rate", line.value(QStringLiteral("tax_rate"))},
                 {"o", line.value(QStringLiteral("sup_tender_item_id"))}});
    return {{QStringLiteral("tempid"), temp}};
}

// Runs in a fixed order: checks, head, lines, clean-up. The lines need the tender's key, and for a
// new tender that key exists only once the head branch has run.
QJsonObject stWriteTender(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("sup_tender_edit")});
    const qint64 temp = integer(call.value("pid"));
    // The prefix is joined from the left so that a voucher with an unknown prefix still yields its
    // row. An empty result therefore means that the voucher itself does not exist.
    const QJsonObject head =
        firstRow(db,
                 QStringLiteral("select h.customer, h.prefix, h.prefix_year, h.cre_date, h.memo, "
                                "h.deadline, h.original_id, h.site_id, p.prefix_id from "
                                "move_temp_head h left join prefix p on p.prefix_value = h.prefix "
                                "where h.temp_head_id = :h"),
                 {{"h", temp}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található."), -20900);
    // An id of zero or below counts as no supplier. The check covers changes to an existing tender
    // as well as new ones, and it throws before anything is written.
    if (integer(head.value(QStringLiteral("customer"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az árajánlat szállítója nincs megadva."), -20900);
    qint64 tender = integer(head.value(QStringLiteral("original_id")));
    // The tender may have been deleted while its copy was open, so original_id counts only if the
    // row still exists. With original_id 40 and no tender 40, tender drops to 0 and the voucher is
    // written as a new tender.
    if (tender > 0 &&
        firstRow(db, QStringLiteral("select 1 x from sup_tender_head where sup_tender_head_id = :t"),
                 {{"t", tender}})
            .isEmpty())
        tender = 0;
    if (tender > 0) {
        // Supplier, dates and memo are replaced. Prefix, year, serial, site and usr_id are left
        // out on purpose of identity: a different prefix in the voucher does not renumber an
        // existing tender.
        execute(db,
                QStringLiteral(
                    "update sup_tender_head set cus_id = :c, cre_date = :d, memo = :m, deadline = :dl where "
                    "sup_tender_head_id = :t"),
                {{"c", head.value(QStringLiteral("customer"))},
                 {"d", head.value(QStringLiteral("cre_date"))},
                 {"m", head.value(QStringLiteral("memo"))},
                 {"dl", head.value(QStringLiteral("deadline"))},
                 {"t", tender}});
    } else {
        const QDate day =
            QDate::fromString(text(head.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
        // The voucher's own year wins, then the year of cre_date, then the server's current year.
        // With prefix_year 0 and a creation date in 2031 the serial comes from 2031; if the first
        // ten characters of cre_date are no ISO date, today's year decides.
        const int year = integer(head.value(QStringLiteral("prefix_year"))) > 0
                             ? int(integer(head.value(QStringLiteral("prefix_year"))))
                             : (day.isValid() ? day.year() : ServerToday().year());
        // The serial is taken after the checks above, so a voucher refused by them throws before
        // it reaches the counter.
        const qint64 serial = takePrefixSerial(db, integer(head.value(QStringLiteral("prefix_id"))), year);
        tender = nextKey(db, "sup_tender_head", "sup_tender_head_id");
        execute(db,
                QStringLiteral(
                    "insert into sup_tender_head (sup_tender_head_id, tender_prefix, tender_year, "
                    "tender_serial, cus_id, site_id, cre_date, usr_id, memo, deadline) values (:t, :p, :y, "
                    ":s, :c, :site, :d, :u, :m, :dl)"),
                {{"t", tender},
                 {"p", head.value(QStringLiteral("prefix"))},
                 {"y", year},
                 {"s", serial},
                 {"c", head.value(QStringLiteral("customer"))},
                 {"site", head.value(QStringLiteral("site_id"))},
                 {"d", head.value(QStringLiteral("cre_date"))},
                 {"u", call.userId},
                 {"m", head.value(QStringLiteral("memo"))},
                 {"dl", head.value(QStringLiteral("deadline"))}});
    }
    for (const QJsonObject &item :
         select(db,
                QStringLiteral(
                    "select temp_id, temptype_id, item_no, art_id, quantity, price, memo, unit_id, "
                    "original_id, deleted from move_temp_item where temp_head_id = :h order by item_no"),
                {{"h", temp}})) {
        // A line of another tender is never touched through this one.
        qint64 line = integer(item.value(QStringLiteral("original_id")));
        // The check uses the tender being written, not the one the copy came from. If the old
        // tender was gone and a new one with key 71 was made above, no line of tender 40 matches
        // 71, so line becomes 0 and the voucher's lines are inserted afresh.
        if (line > 0 &&
            firstRow(db,
                     QStringLiteral("select 1 x from sup_tender_item where sup_tender_item_id = :l and "
                                    "sup_tender_head_id = :t"),
                     {{"l", line}, {"t", tender}})
                .isEmpty())
            line = 0;
        // A flagged line that has no row in this tender, such as one added and removed again
        // before writing, needs no statement. Removal depends on the flag alone: a tender line
        // that simply has no working row stays in the tender.
        if (isSet(item.value(QStringLiteral("deleted")))) {
            if (line > 0)
                execute(db, QStringLiteral("delete from sup_tender_item where sup_tender_item_id = :l"),
                        {{"l", line}});
            continue;
        }
        // A new line gets a bare row with just its two keys, and the update below fills in the
        // rest. New and existing lines thus share one column list; a further column belongs in
        // that update, and the table must accept the bare row.
        if (line == 0) {
            line = nextKey(db, "sup_tender_item", "sup_tender_item_id");
            execute(db,
                    QStringLiteral(
                        "insert into sup_tender_item (sup_tender_item_id, sup_tender_head_id) values (:l, "
                        ":t)"),
                    {{"l", line}, {"t", tender}});
        }
        // The key alone is enough in the where clause, because line is by now either confirmed as
        // part of this tender or freshly inserted into it.
        execute(db,
                QStringLiteral(
                    "update sup_tender_item set item_no = :n, art_id = :a, quantity = :q, price = :p, memo = "
                    ":m, unit_id = :u, temptype_id = :k where sup_tender_item_id = :l"),
                {{"n", item.value(QStringLiteral("item_no"))},
                 {"a", item.value(QStringLiteral("art_id"))},
                 {"q", item.value(QStringLiteral("quantity"))},
                 {"p", item.value(QStringLiteral("price"))},
                 {"m", item.value(QStringLiteral("memo"))},
                 {"u", item.value(QStringLiteral("unit_id"))},
                 {"k", item.value(QStringLiteral("temptype_id"))},
                 {"l", line}});
    }
    if (isSet(call.value("delete_temp"))) {
        // Lines go before their head, so that no working line is left pointing at a missing head.
        // Without delete_temp the working rows stay as they were.
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", temp}});
        execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", temp}});
    }
    // The key is called tempid as in READ_SUP_TENDER, but here it carries the id of the written
    // tender, not of the voucher.
    return {{QStringLiteral("tempid"), tender}};
}

// Reading is open to any user since it adds nothing but working rows. The right named for writing
// is the one stWriteTender checks itself, so a change of right has to be made in both places.
void setupSupplierTenders(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_SUP_TENDER"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &stReadTender);
    db.registerProcedure(QStringLiteral("WRITE_SUP_TENDER"), anyRightOf({"sup_tender_edit"}), &stWriteTender);
}

} // namespace

// Nothing else in this file refers to setupSupplierTenders; constructing this object is what hands
// the function over, so without it the two procedures would not be registered from here.
const AreaRegistration supplierTendersArea("parts.supplier_tenders", &setupSupplierTenders);

} // namespace qiro::server
