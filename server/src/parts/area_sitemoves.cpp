// Moves between stores and sites: WRITE_STOREMOVE of move type 9 (store to store of the own
// site, a locator change inside one store included), 26 (sent to another site: the parts
// leave the store for the inter-site carrier, the moves carry the destination site and stay
// open until that site takes them in) and 25 (taken in from another site: the parts come
// from the carrier into an own store, and the sending moves count the quantity as taken
// in). read_sitemove_voucher turns a received note into a type-25 temporary voucher.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <utility>

namespace qiro::server {

namespace {

// Stock moves inside a site and between two sites pass through here in two stages. The reading
// procedures fill move_temp_item with lines taken from site orders, stock rows, pasted part
// numbers or a sending voucher, and smWrite later posts such a draft as a stock voucher. The
// sending and the receiving half meet in the certified_quantity of the sending storemove rows:
// writing type 26 sets it to zero, writing type 25 adds to it, and smReadSiteMoveVoucher offers
// the difference from quantity. The link between the halves is site_srm_id, which has to survive
// on the temporary line until it is written.
constexpr int StoreToStoreMoveType = 9;
constexpr int SiteMoveInType = 25;
constexpr int SiteMoveOutType = 26;
// The place type of the inter-site carrier in from_type and to_type; an own store is 1 there.
// smWrite attaches the other site only to lines whose carrier side has this type.
constexpr int CarrierPlaceType = 2;

// Turns a missing key into null, so an optional reference column stays empty instead of holding 0,
// a key that would point at no row. Negative ids become null as well.
QJsonValue smKey(qint64 id)
{
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// The new locator of a line that goes into an own store: the destination row takes it (a
// locator change inside one store books the quantity out and in on the same row).
void smSetLocator(Database &db, qint64 article, const QJsonObject &item)
{
    // A blank locator1 means no change, so the destination keeps the locator it has. A line bound
    // for the carrier has to_type 2 and leaves here too, as only own stores take a new locator.
    const QString locator = text(item.value(QStringLiteral("locator1"))).trimmed();
    if (locator.isEmpty() || integer(item.value(QStringLiteral("to_type"))) != 1)
        return;
    // This changes existing rows and creates none, so smWrite calls it after the posting. The row
    // is found by article and store, not by its old locator.
    execute(db, QStringLiteral("update store set location = :l where art_id = :a and storetype_id = 1 and stock_id = :s"),
            {{"l", locator}, {"a", article}, {"s", item.value(QStringLiteral("to_id"))}});
}

// Posts the article lines as one voucher, then does the follow-up work that needs the voucher's id
// or its posted rows: locators, the other site's code and the taken-in quantities. All three move
// types share this path and differ only where movetype is tested, so a change outside those tests
// reaches every one of them.
StoreMoveResult smWrite(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher = storeMoveVoucherOf(draft, call);
    const qint64 otherSite = integer(draft.head.value(QStringLiteral("other_site")));
    voucher.otherSiteId = otherSite;
    voucher.supplyVoucher = draft.head.value(QStringLiteral("supply_voucher"));
    // Only the move within the own site overrides the direction; types 25 and 26 keep what
    // storeMoveVoucherOf set.
    if (draft.movetype == StoreToStoreMoveType)
        voucher.inOut = 0;
    // The draft items behind the posted lines, kept because locator1, site_srm_id and item_no are
    // needed again after the posting. Both lists are filled in the same pass, so a line that is
    // not an article line is missing from both.
    QList<QJsonObject> lineItems;
    for (const QJsonObject &item : draft.items) {
        if (integer(item.value(QStringLiteral("temptype_id"))) != 1)
            continue;
        StoreMoveLine line = storeMoveLineOf(item);
        line.originalId = integer(item.value(QStringLiteral("original_id")));
        // The destination site is what smReadSiteMoveVoucher later filters on (to_site). A line of
        // type 26 that does not go to the carrier gets no site here and is not offered to a
        // receiving store by that filter.
        if (draft.movetype == SiteMoveOutType && line.toType == CarrierPlaceType)
            line.toSite = otherSite;
        if (draft.movetype == SiteMoveInType && line.fromType == CarrierPlaceType)
            line.fromSite = otherSite;
        // The sending moves are priced already: the parts arrive at the price they left with.
        if (draft.movetype == SiteMoveInType && !item.value(QStringLiteral("price")).isNull())
            line.certifiedPrice = item.value(QStringLiteral("price"));
        voucher.lines << line;
        lineItems << item;
    }
    StoreMoveResult result;
    result.voucherId = postStoreMoveVoucher(db, voucher);
    for (const QJsonObject &item : std::as_const(lineItems))
        smSetLocator(db, integer(item.value(QStringLiteral("art_id"))), item);
    // The other site's code names where a supplier voucher number came from.
    if (otherSite > 0)
        execute(db,
                QStringLiteral("update voucher set other_site_code = (select code from site where site_id = :s) "
                               "where voucher_id = :v"),
                {{"s", otherSite}, {"v", result.voucherId}});
    // Zero is the starting point of the count that type 25 raises. With 10 pieces sent and 4 taken
    // in, certified_quantity is 4 and 6 remain open; the move is closed once both columns are
    // equal, with no separate flag.
    if (draft.movetype == SiteMoveOutType)
        // What the other site has not taken in yet is open on the sending moves.
        execute(db, QStringLiteral("update storemove set certified_quantity = 0 where voucher_id = :v"),
                {{"v", result.voucherId}});
    if (draft.movetype == SiteMoveInType) {
        for (const QJsonObject &item : std::as_const(lineItems)) {
            // A type-25 line entered without a sending move has no site_srm_id; it is posted like
            // the others but settles nothing.
            const qint64 sending = integer(item.value(QStringLiteral("site_srm_id")));
            if (sending <= 0)
                continue;
            // Read afresh for each item, because two lines may name the same sending move. With 5
            // open and two lines of 3, the first raises the count by 3, the second finds 2 open
            // and is refused. A sending move that no longer exists yields 0 open, so any real
            // quantity on it is refused too.
            const QJsonObject move =
                firstRow(db,
                         QStringLiteral("select quantity, nvl(certified_quantity, 0) c from storemove where "
                                        "storemove_id = :m"),
                         {{"m", sending}});
            const double open = move.value(QStringLiteral("quantity")).toDouble() -
                                move.value(QStringLiteral("c")).toDouble();
            const double quantity = item.value(QStringLiteral("quantity")).toDouble();
            // Quantities are kept to three decimals at the counter: a rest below that is none.
            if (quantity > open + 0.0005)
                refuseStoreMove(-20900, QStringLiteral("A(z) %1. tétel mennyisége (%2) több, mint ami a "
                                                       "szállítólevélen még átvehető (%3).")
                                            .arg(integer(item.value(QStringLiteral("item_no"))))
                                            .arg(quantity)
                                            .arg(open));
            // Adds to the stored value instead of replacing it, so partial receipts on several
            // vouchers sum up: 4 and then 6 bring a move of 10 to its end.
            execute(db,
                    QStringLiteral("update storemove set certified_quantity = nvl(certified_quantity, 0) + :q "
                                   "where storemove_id = :m"),
                    {{"q", quantity}, {"m", sending}});
        }
    }
    return result;
}

// One move line of the temporary voucher, after its last item.
struct SmTempLine
{
    // Values left unset are null and go into the row as null. locator is the place the part is
    // taken from, locator1 the new place in the destination store, which smSetLocator reads when
    // the voucher is written.
    QJsonValue artId, description, price, unitId, locator, locator1, buyerOrder, serial;
    double quantity = 0;
    // Type 0 and id 0 mean that side is not known yet; smInsertTempLine stores both as null.
    int fromType = 0, toType = 0;
    qint64 fromId = 0, toId = 0;
};

void smInsertTempLine(Database &db, qint64 head, const SmTempLine &l)
{
    // The item number is looked up at every insert, so lines from several reads into one temporary
    // voucher follow each other: after items 1 to 3 the next is 4. One price fills both price and
    // curr_price.
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, locator, locator1, price, curr_price, from_type, "
                           "from_id, to_type, to_id, unit_id, buyer_order, serial_number) values (:id, :h, 1, :no, "
                           ":a, :d, :q, 1, :loc, :loc1, :p, :p, :ft, :fi, :tt, :ti, :u, :bo, :ser)"),
            {{"id", nextKey(db, "move_temp_item", "temp_id")},
             {"h", head},
             {"no", lastTempItemNo(db, head) + 1},
             {"a", l.artId},
             {"d", l.description},
             {"q", l.quantity},
             {"loc", l.locator},
             {"loc1", l.locator1},
             {"p", l.price},
             {"ft", l.fromType > 0 ? QJsonValue(l.fromType) : QJsonValue()},
             {"fi", smKey(l.fromId)},
             {"tt", l.toType > 0 ? QJsonValue(l.toType) : QJsonValue()},
             {"ti", smKey(l.toId)},
             {"u", l.unitId},
             {"bo", l.buyerOrder},
             {"ser", l.serial}});
}

// Reads a comma-separated id list, keeping its order. Blank, non-numeric, zero and negative parts
// are dropped without an error: "12, x,0,7" gives 12 and 7. Repeated ids stay, so a row named
// twice gives two lines.
QList<qint64> smIdList(const QJsonValue &v)
{
    QList<qint64> ids;
    for (const QString &part : text(v).split(u',', Qt::SkipEmptyParts))
        if (const qint64 id = part.trimmed().toLongLong(); id > 0)
            ids << id;
    return ids;
}

// The procedures that add lines to a voucher already open in the caller's window call this first,
// so no line is written under a head that does not exist. smReadSiteMoveVoucher does not need it,
// as it creates its own head.
void smRequireHead(Database &db, qint64 head)
{
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}}).isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 ideiglenes bizonylat nem található.").arg(head));
}

// The locators gathered by noteBusyLocator go back to the caller as a notice; null stands for
// none. The lines are inserted either way.
QJsonObject smBusyReply(const QString &busy)
{
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy.isEmpty() ? QJsonValue() : QJsonValue(busy)}};
}

// READ_SITE_ORDER_ITEMS(pstore_id_s, phead, langid, pstock, pto_cus_link): what the chosen
// site orders hold reserved leaves the store for the carrier, each line linked to its order.
QJsonObject smReadSiteOrderItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    smRequireHead(db, head);
    const qint64 store = integer(call.value("pstock"));
    QString busy;
    for (const qint64 order : smIdList(call.value("pstore_id_s"))) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select b.art_id, b.reserved_quantity q, a.art_name, a.art_unit_id, "
                           "nvl(a.certified_purchprice, 0) price, (select s.location from store s where s.art_id = "
                           "b.art_id and s.storetype_id = 1 and s.stock_id = :st and rownum = 1) location from "
                           "buyer_order b join article a on a.art_id = b.art_id where b.buyer_order_id = :o"),
            {{"o", order}, {"st", store}});
        if (row.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 rendelési tétel nem található.").arg(order));
        // An order with nothing reserved is passed over silently, whereas an unknown id stops the
        // call. The order row itself is only read, so its reservation is unchanged by this step.
        if (row.value(QStringLiteral("q")).toDouble() <= 0)
            continue;
        const QString locator = text(row.value(QStringLiteral("location")));
        noteBusyLocator(db, QJsonValue(store), locator, busy);
        SmTempLine l;
        l.artId = row.value(QStringLiteral("art_id"));
        l.description = row.value(QStringLiteral("art_name"));
        l.price = row.value(QStringLiteral("price"));
        l.unitId = row.value(QStringLiteral("art_unit_id"));
        l.locator = locator.isEmpty() ? QJsonValue() : QJsonValue(locator);
        l.buyerOrder = order;
        l.quantity = row.value(QStringLiteral("q")).toDouble();
        l.fromType = 1;
        l.fromId = store;
        const qint64 carrier = integer(call.value("pto_cus_link"));
        // Without a carrier the line is still written, with an empty destination, since type 0 and
        // id 0 are stored as null.
        l.toType = carrier > 0 ? CarrierPlaceType : 0;
        l.toId = carrier;
        smInsertTempLine(db, head, l);
    }
    return smBusyReply(busy);
}

// READ_STORE_SITEMOVE_ITEMS(pstore_id_s, phead, langid, pTO_TYPE, pto_id, only_1): each chosen
// stock row goes to the destination, whole (only_1 "n") or one piece of it.
QJsonObject smReadStoreSitemoveItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    smRequireHead(db, head);
    // Only "n" in either case asks for the whole row; a missing or different value means one
    // piece.
    const bool whole = text(call.value("only_1")).compare(QStringLiteral("n"), Qt::CaseInsensitive) == 0;
    QString busy;
    for (const qint64 storeId : smIdList(call.value("pstore_id_s"))) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select s.art_id, s.storetype_id, s.stock_id, s.cus_id, s.quantyty, s.location, "
                           "s.serial_number, a.art_name, a.art_unit_id, nvl(a.certified_purchprice, 0) price from "
                           "store s join article a on a.art_id = s.art_id where s.store_id = :s"),
            {{"s", storeId}});
        if (row.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 készletsor nem található.").arg(storeId));
        const double held = row.value(QStringLiteral("quantyty")).toDouble();
        if (held <= 0)
            continue;
        const int type = int(integer(row.value(QStringLiteral("storetype_id"))));
        const QString locator = text(row.value(QStringLiteral("location")));
        // Only rows of an own store are checked for a busy locator; for the other place types
        // stock_id is not the source.
        if (type == 1)
            noteBusyLocator(db, row.value(QStringLiteral("stock_id")), locator, busy);
        SmTempLine l;
        l.artId = row.value(QStringLiteral("art_id"));
        l.description = row.value(QStringLiteral("art_name"));
        l.price = row.value(QStringLiteral("price"));
        l.unitId = row.value(QStringLiteral("art_unit_id"));
        l.locator = locator.isEmpty() ? QJsonValue() : QJsonValue(locator);
        l.serial = row.value(QStringLiteral("serial_number"));
        // One piece is capped by what the row holds: 5 held gives 1, but 0.4 held gives 0.4, so
        // the line never asks for more than is there.
        l.quantity = whole ? held : std::min(held, 1.0);
        l.fromType = type;
        // The key of the source depends on its type: a store is named by stock_id, any other place
        // by cus_id. smWrite gets from_type and from_id as a pair, so they have to be taken from
        // the same row.
        l.fromId = integer(row.value(type == 1 ? QStringLiteral("stock_id") : QStringLiteral("cus_id")));
        l.toType = int(integer(call.value("pTO_TYPE")));
        l.toId = integer(call.value("pto_id"));
        smInsertTempLine(db, head, l);
    }
    return smBusyReply(busy);
}

// stock.write_article_temp_items with the 21 values of the inter-site move voucher: the
// pasted part numbers with their quantities (0: one piece) and destination locators, from
// the source store to the carrier (26) or the destination store; the numbers no article
// carries come back.
QJsonObject smWritePastedItems(Database &db, const QJsonArray &p)
{
    const qint64 head = integer(p.at(0));
    smRequireHead(db, head);
    // The three lists run side by side: the number, quantity and locator at one index belong to
    // the same pasted row. The other values are read by their fixed position in the call, so the
    // layout cannot be reordered here alone.
    const QJsonArray numbers = p.at(2).toArray(), quantities = p.at(3).toArray(), locators = p.at(20).toArray();
    const qint64 store = integer(p.at(5)), carrier = integer(p.at(12)), destination = integer(p.at(19));
    QJsonArray bad;
    for (int i = 0; i < numbers.size(); ++i) {
        const QString number = text(numbers.at(i)).trimmed();
        const QJsonObject article = number.isEmpty() ? QJsonObject() : pastedArticle(db, number);
        // A blank number is an empty pasted row and is skipped without being reported; only text
        // that finds no article goes into the returned list.
        if (article.isEmpty()) {
            if (!number.isEmpty())
                bad.append(number);
            continue;
        }
        // A decimal comma is accepted, so "2,5" is read as 2.5. Text that is not a number becomes
        // 0 and then counts as one piece below.
        const double quantity = text(quantities.at(i)).trimmed().replace(u',', u'.').toDouble();
        const QString locator = text(locators.at(i)).trimmed();
        SmTempLine l;
        l.artId = article.value(QStringLiteral("art_id"));
        l.description = article.value(QStringLiteral("art_name"));
        l.price = article.value(QStringLiteral("price"));
        l.unitId = article.value(QStringLiteral("art_unit_id"));
        l.locator = firstRow(db,
                             QStringLiteral("select location from store where art_id = :a and storetype_id = 1 and "
                                            "stock_id = :s and rownum = 1"),
                             {{"a", l.artId}, {"s", store}})
                        .value(QStringLiteral("location"));
        l.locator1 = locator.isEmpty() ? QJsonValue() : QJsonValue(locator);
        l.quantity = quantity != 0 ? quantity : 1;
        l.fromType = store > 0 ? 1 : 0;
        l.fromId = store;
        // The carrier wins when both targets are given: carrier 7 with store 3 goes to the
        // carrier, place type 2 and id 7. With carrier 0 the line goes to store 3 as type 1, and
        // with neither the destination stays empty. The type and the id must follow the same order
        // of choice.
        l.toType = carrier > 0 ? CarrierPlaceType : destination > 0 ? 1 : 0;
        l.toId = carrier > 0 ? carrier : destination;
        smInsertTempLine(db, head, l);
    }
    return QJsonObject{{QStringLiteral("pbad_numbers"), bad}};
}

// read_sitemove_voucher(pid, puser, pstock_id, pprefix, pdate → result): the open lines of
// the sending voucher as a new temporary voucher of the receiving site, from the carrier
// into the store given; 0 when nothing is open.
QJsonObject smReadSiteMoveVoucher(Database &db, const ProcedureCall &call)
{
    const qint64 sending = integer(call.value("pid"));
    const qint64 store = integer(call.value("pstock_id"));
    const QJsonObject voucher = firstRow(
        db,
        QStringLiteral("select voucher_id, prefix_str(voucher_prefix, voucher_year, voucher_serial) num, site_id "
                       "from voucher where voucher_id = :v and movetype = 26"),
        {{"v", sending}});
    const QJsonObject stock =
        firstRow(db, QStringLiteral("select site_id from stock where stock_id = :s and deleted is null"), {{"s", store}});
    // An id that is not a type-26 voucher and a deleted or unknown store both give the same 0 as a
    // voucher with nothing open, so the caller cannot tell these cases apart.
    if (voucher.isEmpty() || stock.isEmpty())
        return QJsonObject{{QStringLiteral("result"), 0}};
    // The receiving site comes from the chosen store, not from the caller. Only moves sent to that
    // site are selected, so a store of a third site finds no lines.
    const qint64 site = integer(stock.value(QStringLiteral("site_id")));
    // Each line offers what is left, not what was sent: 10 sent with 4 taken in appears as 6.
    // Reading reserves nothing, so the same rest can be copied into two temporary vouchers;
    // smWrite checks it again when the second one is written.
    const QList<QJsonObject> moves = select(
        db,
        QStringLiteral("select storemove_id, art_id, quantity - nvl(certified_quantity, 0) q, certified_purchprice, "
                       "art_unit_id, to_cus_link_id, buyer_order_id, memo from storemove where voucher_id = :v and "
                       "to_site = :site and quantity - nvl(certified_quantity, 0) > 0 order by item_no, storemove_id"),
        {{"v", sending}, {"site", site}});
    // Returning before the head is created keeps an empty temporary voucher from being left
    // behind.
    if (moves.isEmpty())
        return QJsonObject{{QStringLiteral("result"), 0}};
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    // A missing or unreadable date falls back to the server's day.
    const QDate day = voucherDay(call.value("pdate")).isValid() ? voucherDay(call.value("pdate")) : serverToday(db);
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, other_site, "
                           "supply_voucher, site_id) values (:h, :u, :p, :d, :os, :sv, :s)"),
            {{"h", head},
             {"u", smKey(user)},
             {"p", text(call.value("pprefix")).trimmed()},
             {"d", voucherDayText(day)},
             {"os", site},
             {"sv", voucher.value(QStringLiteral("num"))},
             {"s", site}});
    // The head is new and has no items yet, so the numbers simply count from 1 in the order of the
    // sending lines, without asking the table as smInsertTempLine does.
    int itemNo = 0;
    for (const QJsonObject &m : moves) {
        const QJsonObject article = firstRow(db, QStringLiteral("select art_name from article where art_id = :a"),
                                             {{"a", m.value(QStringLiteral("art_id"))}});
        // The values smWrite relies on travel here: site_srm_id names the sending move to settle,
        // and price becomes the certified price of the arrival. from_type is set to the carrier
        // only if the sending move names one, and smWrite adds the other site to the source only
        // for such lines.
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, q_multiplayer, price, curr_price, memo, from_type, from_id, "
                               "to_type, to_id, unit_id, buyer_order, site_srm_id) values (:id, :h, 1, :no, :a, :d, "
                               ":q, 1, :p, :p, :m, :ft, :fi, 1, :s, :u, :bo, :srm)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", ++itemNo},
                 {"a", m.value(QStringLiteral("art_id"))},
                 {"d", article.value(QStringLiteral("art_name"))},
                 {"q", m.value(QStringLiteral("q"))},
                 {"p", m.value(QStringLiteral("certified_purchprice"))},
                 {"m", m.value(QStringLiteral("memo"))},
                 {"ft", integer(m.value(QStringLiteral("to_cus_link_id"))) > 0 ? QJsonValue(CarrierPlaceType)
                                                                                : QJsonValue()},
                 {"fi", m.value(QStringLiteral("to_cus_link_id"))},
                 {"s", store},
                 {"u", m.value(QStringLiteral("art_unit_id"))},
                 {"bo", m.value(QStringLiteral("buyer_order_id"))},
                 {"srm", m.value(QStringLiteral("storemove_id"))}});
    }
    return QJsonObject{{QStringLiteral("result"), head}};
}

void setupSiteMoves(AppServer &server)
{
    Database &db = server.database();
    // smWrite serves all three types, so one loop registers them; a type added here would also
    // need its place in the movetype tests there.
    for (const int movetype : {StoreToStoreMoveType, SiteMoveInType, SiteMoveOutType})
        registerStoreMoveKind(db, movetype,
                              {{"voucher_edit"}, {"MOVETYPE_raktkoz", "MOVETYPE_sitemove_out", "MOVETYPE_sitemove_in"}},
                              &smWrite);
    db.registerProcedure(QStringLiteral("read_sitemove_voucher"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &smReadSiteMoveVoucher);
    db.registerProcedure(QStringLiteral("READ_SITE_ORDER_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &smReadSiteOrderItems);
    db.registerProcedure(QStringLiteral("READ_STORE_SITEMOVE_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &smReadStoreSitemoveItems);
    // The number of values picks this layout, which is why smWritePastedItems can read up to
    // position 20. The lambda runs long after this function has returned; it refers to the
    // server's own database object, not to a local one.
    registerArticleTempItemsLayout(server, 21, [&db](RpcContext &ctx, const QJsonArray &p) {
        // The right is checked before the first query, so a refused caller leaves no lines behind.
        requireOneRight(db, ctx.session.userId, {QStringLiteral("voucher_edit")});
        return QJsonValue(smWritePastedItems(db, p));
    });
    // verify_sitemove_temp(item): 1 for an item that cannot be written as it stands (no part,
    // no quantity, or more than its source store row holds), else 0.
    RegisterStatementFunction(
        db, "VERIFY_SITEMOVE_TEMP", {1},
        QStringLiteral("SELECT CASE WHEN t.temp_id IS NULL THEN 0 WHEN nvl(t.art_id, 0) = 0 OR nvl(t.quantity, 0) = "
                       "0 THEN 1 WHEN t.from_type = 1 AND t.quantity > 0 AND t.quantity > (SELECT "
                       "coalesce(sum(s.quantyty), 0) FROM store s WHERE s.art_id = t.art_id AND s.storetype_id = 1 "
                       "AND s.stock_id = t.from_id) + 0.001 THEN 1 ELSE 0 END FROM (SELECT ?1 k) x LEFT JOIN "
                       "move_temp_item t ON t.temp_id = x.k"));
    // get_service_min_store(article[, site]): the service minimum of the article.
    RegisterStatementFunction(db, "GET_SERVICE_MIN_STORE", {1, 2}, QStringLiteral("SELECT minservicestore(?1, ?2)"));
}

} // namespace

// This object hands setupSiteMoves over when the program's static objects are built. The function
// is not visible outside this source, so without the object neither the move types nor the
// procedures would be registered.
const AreaRegistration siteMovesArea("sitemoves", &setupSiteMoves);

} // namespace qiro::server
