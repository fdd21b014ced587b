// Customer tenders (parts quotations) on the reference server. READ_TENDER copies a written
// tender into a temporary voucher of the user: the head's original_id is the tender, each
// line (item type 6) keeps its tender line in original_id. WRITE_TENDER turns a temporary
// voucher into a new tender of its prefix with the next serial of the year: a tender once
// handed to a customer is never changed, a changed copy is written as a new one. Lines
// flagged deleted stay out of it. A tender needs its customer and at least one line.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Builds a complete working copy, head before lines, and leaves the tender itself unread by later
// steps: tnWriteTender works from the working rows alone and does not look at original_id.
QJsonObject tnReadTender(Database &db, const ProcedureCall &call)
{
    const qint64 tender = integer(call.value("pid"));
    const QJsonObject head =
        firstRow(db,
                 QStringLiteral("select ten_prefix, ten_year, ten_serial, cus_id, site_id, cre_date, memo, "
                                "valid_to, car_id, export_type, print_freestore from tender_head where ten_id = :t"),
                 {{"t", tender}});
    // For an unknown tender the function ends here with tempid 0, before any key is drawn or any
    // working row exists.
    if (head.isEmpty())
        return {{QStringLiteral("tempid"), 0}};
    const qint64 temp = nextKey(db, "move_temp_head", "temp_head_id");
    // valid_to is bound once and fills both deadline and ten_time. tnWriteTender prefers ten_time
    // and falls back to deadline, so a copy written back unchanged keeps its validity.
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, deadline, ten_time, customer, "
                           "prefix, prefix_year, prefix_serial, original_id, memo, site_id, car_id, pexport, "
                           "print_freestore) values (:h, :u, :d, :dl, :dl, :c, :p, :y, :s, :t, :m, :site, :car, "
                           ":exp, :pf)"),
            {{"h", temp},
             {"u", call.userId},
             {"d", head.value(QStringLiteral("cre_date"))},
             {"dl", head.value(QStringLiteral("valid_to"))},
             {"c", head.value(QStringLiteral("cus_id"))},
             {"p", head.value(QStringLiteral("ten_prefix"))},
             {"y", head.value(QStringLiteral("ten_year"))},
             {"s", head.value(QStringLiteral("ten_serial"))},
             {"t", tender},
             {"m", head.value(QStringLiteral("memo"))},
             {"site", head.value(QStringLiteral("site_id"))},
             {"car", head.value(QStringLiteral("car_id"))},
             {"exp", head.value(QStringLiteral("export_type"))},
             {"pf", head.value(QStringLiteral("print_freestore"))}});
    // Counts the lines as they are read, including those that have a number of their own, so that
    // it can stand in for a missing one.
    qint64 number = 0;
    // Description, unit and tax id stored on the tender line win over the article's present
    // values, so later changes to the article do not alter what was quoted. The article fills the
    // gaps, and the left join keeps lines whose article row is missing.
    for (const QJsonObject &line :
         select(db,
                QStringLiteral("select i.tenitem_id, i.item_no, i.art_id, i.quantity, i.price, i.discount, i.memo, "
                               "coalesce(i.unit_id, a.art_unit_id) unit_id, coalesce(i.description, a.art_name) "
                               "description, coalesce(i.tax_id, a.tax_id) tax_id, coalesce(i.tax_rate, "
                               "get_taxrate(a.tax_id), 0) tax_rate, i.discount_id, i.pm_discount_id, "
                               "i.discount_to_price, i.refence_supl_price, i.item_date from tender_item i left join "
                               "article a on a.art_id = i.art_id where i.ten_id = :t order by i.item_no, "
                               "i.tenitem_id"),
                {{"t", tender}})) {
        ++number;
        // A line number of zero or below is replaced by the running count: lines numbered 0, 0 and
        // 7 become 1, 2 and 7. The working table spells its column dicount_to_price, while
        // tender_item has discount_to_price; both spellings are column names and must stay as they
        // are in the statements.
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, price, discount, memo, unit_id, tax_id, tax_rate, "
                               "discount_id, pm_discount_id, dicount_to_price, refence_supl_price, item_date, "
                               "original_id, tender) values (:i, :h, 6, :n, :a, :d, :q, :p, :disc, :m, :u, :tax, "
                               ":rate, :did, :pm, :dtp, :ref, :idate, :o, :t)"),
                {{"i", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", temp},
                 {"n", integer(line.value(QStringLiteral("item_no"))) > 0 ? line.value(QStringLiteral("item_no"))
                                                                         : QJsonValue(number)},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"d", line.value(QStringLiteral("description"))},
                 {"q", line.value(QStringLiteral("quantity"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"disc", line.value(QStringLiteral("discount"))},
                 {"m", line.value(QStringLiteral("memo"))},
                 {"u", line.value(QStringLiteral("unit_id"))},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"rate", line.value(QStringLiteral("tax_rate"))},
                 {"did", line.value(QStringLiteral("discount_id"))},
                 {"pm", line.value(QStringLiteral("pm_discount_id"))},
                 {"dtp", line.value(QStringLiteral("discount_to_price"))},
                 {"ref", line.value(QStringLiteral("refence_supl_price"))},
                 {"idate", line.value(QStringLiteral("item_date"))},
                 {"o", line.value(QStringLiteral("tenitem_id"))},
                 {"t", tender}});
    }
    return {{QStringLiteral("tempid"), temp}};
}

// All checks, including the one for lines, stand before the serial is taken and the first row is
// written. Since the voucher's original_id is not consulted, a second call for a voucher that was
// kept writes a second tender.
QJsonObject tnWriteTender(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("tender_edit")});
    const qint64 temp = integer(call.value("pid"));
    // The condition on p.deleted belongs to the join, not to the where clause. A voucher with a
    // deleted prefix is thus still found, with an empty prefix_id, and gets the message about its
    // prefix further down instead of the one about a missing voucher.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select h.customer, h.prefix, h.prefix_year, h.cre_date, h.memo, h.ten_time, h.deadline, "
                       "h.site_id, h.car_id, h.pexport, h.print_freestore, p.prefix_id from move_temp_head h left "
                       "join prefix p on p.prefix_value = h.prefix and p.deleted is null where h.temp_head_id = :h"),
        {{"h", temp}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található."), -20900);
    if (integer(head.value(QStringLiteral("customer"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az árajánlat vevője nincs megadva."), -20900);
    // The prefix row is needed for the serial, so an unknown or deleted prefix stops the write
    // here, and the message names it.
    if (integer(head.value(QStringLiteral("prefix_id"))) <= 0)
        throw DatabaseError(
            QStringLiteral("ORA-20900: A(z) %1 prefix nem található.").arg(text(head.value(QStringLiteral("prefix")))),
            -20900);
    // Besides flagged lines, rows of another item type and rows without an article stay out. A
    // voucher with one flagged line, one line without article and one ordinary line gives a tender
    // of one line; without the ordinary one it is refused. Ordering by temp_id as well settles the
    // order of equal line numbers.
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select item_no, art_id, quantity, price, discount, tax_id, tax_rate, memo, unit_id, "
                              "description, discount_id, pm_discount_id, dicount_to_price, refence_supl_price, "
                              "item_date from move_temp_item where temp_head_id = :h and temptype_id = 6 and deleted "
                              "is null and art_id is not null order by item_no, temp_id"),
               {{"h", temp}});
    if (items.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az árajánlatnak nincs tétele."), -20900);
    const QDate day = QDate::fromString(text(head.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
    // A positive prefix_year decides, then the year of cre_date, then the server's current year. A
    // copied voucher brings the year of its source: a copy of a 2030 tender written in 2031 takes
    // its serial from 2030 unless prefix_year was changed.
    const int year = integer(head.value(QStringLiteral("prefix_year"))) > 0
                         ? int(integer(head.value(QStringLiteral("prefix_year"))))
                         : (day.isValid() ? day.year() : ServerToday().year());
    const qint64 serial = takePrefixSerial(db, integer(head.value(QStringLiteral("prefix_id"))), year);
    // The key is fetched in a statement of its own because the head, the lines and the answer all
    // need it. The line keys are not used again, so the insert below draws them from their
    // sequence directly.
    const qint64 tender =
        integer(firstRow(db, QStringLiteral("select TENDER_HEAD_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    // A positive psite from the caller overrides the voucher's site. If neither is positive, the
    // head is stored with a null site rather than with 0.
    const qint64 site = integer(call.value("psite")) > 0 ? integer(call.value("psite"))
                                                         : integer(head.value(QStringLiteral("site_id")));
    // As long as ten_time has a value, deadline is ignored, so whoever changes the validity in the
    // working row has to set ten_time.
    const QJsonValue valid = head.value(QStringLiteral("ten_time")).isNull() ? head.value(QStringLiteral("deadline"))
                                                                             : head.value(QStringLiteral("ten_time"));
    // Kept as text to tell a blank value from a zero: blank is stored as export type 1, "0" as 0
    // and "2" as 2. Text that is no integer also gives 0, because toInt returns 0 when it fails.
    const QString exportType = text(head.value(QStringLiteral("pexport"))).trimmed();
    // print_count starts at 0 whatever tender the voucher was copied from. A car_id of zero or
    // below is stored as null, so the column holds either a positive id or nothing.
    execute(db,
            QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                           "cre_date, usr, memo, valid_to, car_id, export_type, print_freestore, print_count) values "
                           "(:t, :p, :y, :s, :c, :site, :d, :u, :m, :v, :car, :exp, :pf, 0)"),
            {{"t", tender},
             {"p", head.value(QStringLiteral("prefix"))},
             {"y", year},
             {"s", serial},
             {"c", head.value(QStringLiteral("customer"))},
             {"site", site > 0 ? QJsonValue(site) : QJsonValue()},
             {"d", head.value(QStringLiteral("cre_date"))},
             {"u", call.userId},
             {"m", head.value(QStringLiteral("memo"))},
             {"v", valid},
             {"car", integer(head.value(QStringLiteral("car_id"))) > 0 ? head.value(QStringLiteral("car_id"))
                                                                      : QJsonValue()},
             {"exp", exportType.isEmpty() ? QJsonValue(1) : QJsonValue(exportType.toInt())},
             {"pf", head.value(QStringLiteral("print_freestore"))}});
    qint64 number = 0;
    // freestore(:a) is evaluated by the database as the line is inserted, so the column records
    // the result at the time of writing; the placeholder appears twice but is bound once. The
    // value of dicount_to_price goes into the column discount_to_price here, the reverse of the
    // mapping in tnReadTender.
    for (const QJsonObject &item : items)
        execute(db,
                QStringLiteral("insert into tender_item (tenitem_id, ten_id, item_no, art_id, quantity, price, "
                               "discount, tax_id, tax_rate, memo, unit_id, description, discount_id, pm_discount_id, "
                               "discount_to_price, refence_supl_price, item_date, freestore) values "
                               "(TENDER_ITEM_SEQ.NEXTVAL, :t, :n, :a, :q, :p, :disc, :tax, :rate, :m, :u, :d, :did, :pm, "
                               ":dtp, :ref, :idate, freestore(:a))"),
                {{"t", tender},
                 {"n", ++number},
                 {"a", item.value(QStringLiteral("art_id"))},
                 {"q", item.value(QStringLiteral("quantity"))},
                 {"p", item.value(QStringLiteral("price"))},
                 {"disc", item.value(QStringLiteral("discount"))},
                 {"tax", item.value(QStringLiteral("tax_id"))},
                 {"rate", item.value(QStringLiteral("tax_rate"))},
                 {"m", item.value(QStringLiteral("memo"))},
                 {"u", item.value(QStringLiteral("unit_id"))},
                 {"d", item.value(QStringLiteral("description"))},
                 {"did", item.value(QStringLiteral("discount_id"))},
                 {"pm", item.value(QStringLiteral("pm_discount_id"))},
                 {"dtp", item.value(QStringLiteral("dicount_to_price"))},
                 {"ref", item.value(QStringLiteral("refence_supl_price"))},
                 {"idate", item.value(QStringLiteral("item_date"))}});
    // The clean-up comes last because the tender is built from these rows. Lines are deleted
    // before the head, which removes flagged and left-out lines too, as the condition is the
    // voucher alone.
    if (isSet(call.value("delete_temp"))) {
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", temp}});
        execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", temp}});
    }
    // tempid holds the id of the new tender here, whereas tnReadTender returns the working head
    // under the same name.
    return {{QStringLiteral("tempid"), tender}};
}

// Registers two procedures and one handler for a parameter layout. The handler keeps a reference
// to the server's database, so that object must live as long as the handler can be called.
void setupCustomerTenders(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_TENDER"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &tnReadTender);
    // The right is named here and again inside tnWriteTender; the two have to be kept the same.
    db.registerProcedure(QStringLiteral("WRITE_TENDER"), anyRightOf({"tender_edit"}), &tnWriteTender);
    // stock.write_article_temp_items as the tender sends it (16 values, item type 6): the
    // parts of a shopping list become tender lines at their list prices; the numbers no
    // article carries come back.
    registerArticleTempItemsLayout(
        server, 16, [](const QJsonArray &p) { return integer(p.at(4)) == 6; },
        [&db](RpcContext &ctx, const QJsonArray &p) {
            // This path does not go through the registration with anyRightOf above, so the handler
            // checks the right itself, for the user of the session, before any line is written. It
            // is meant for calls of 16 values whose fifth value, index 4, is 6.
            requireOneRight(db, ctx.session.userId, {QStringLiteral("tender_edit")});
            // The 6 passed on is the item type the layout test asked for, and also the type
            // tnWriteTender selects; with another type the lines would be missing from the written
            // tender. inventory_busy is returned as an empty list in all cases.
            return QJsonValue(QJsonObject{
                {QStringLiteral("pbad_numbers"),
                 writeArticleTempLines(db, integer(p.at(0)), p.at(2).toArray(), p.at(3).toArray(), 6, 0)},
                {QStringLiteral("inventory_busy"), QJsonArray()}});
        });
}

} // namespace

// Ties the area's name to its setup function. The function is passed by address because it needs
// an AppServer, which this file does not create.
const AreaRegistration customerTendersArea("parts.customer_tenders", &setupCustomerTenders);

} // namespace qiro::server
