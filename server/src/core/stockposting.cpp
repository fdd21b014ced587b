/*
 * Turns temporary stock vouchers into posted ones and reverses posted ones. WRITE_STOREMOVE reads
 * a draft, finds the handler registered for its prefix's move type, checks that handler's right
 * and lets it write the voucher. postStoreMoveVoucher is the shared writer: it checks closings and
 * excise stores, numbers the voucher, inserts one move per line and books the quantities at both
 * ends. A reversal is a voucher with negated quantities sent through the same writer. Handlers and
 * argument layouts are kept per database and must be registered before a call needs them; refusals
 * are thrown as errors, not returned.
 */
#include "stockposting.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "drafts.h"
#include "servererror.h"

#include <QDate>
#include <QJsonObject>
#include <QSet>

#include <map>
#include <set>
#include <utility>

namespace qiro::server {

namespace {

// Each entry pairs the right a caller needs with the function that writes the voucher, so a kind
// cannot be registered without stating its right.
struct StoreMoveKinds
{
    // Keyed by the prefix's move type, except that InternalVoucherMoveKind stands for the prefixes
    // with an internal_voucher_type_id. Both share one number space, so a move type equal to that
    // key would clash at registration.
    std::map<int, std::pair<RightNeed, StoreMoveKind>> byMovetype;
    // Move types whose written document a head without items may write again.
    std::set<int> rewritten;
};

// The registering functions fill this object and WRITE_STOREMOVE reads it later, so both have to
// come through here with the same database and the same extension key.
StoreMoveKinds &storeMoveKinds(Database &db)
{
    return db.extension<StoreMoveKinds>("stockposting.kinds");
}

struct ArticleTempItemsLayouts
{
    std::map<qsizetype, RpcHandler> byCount;
    // Layouts of a length that another caller shares, each for the temporary vouchers
    // its test takes; asked before the length's general layout.
    std::multimap<qsizetype, std::pair<ArticleTempItemsTest, RpcHandler>> byTest;
};

ArticleTempItemsLayouts &articleTempItemsLayouts(Database &db)
{
    return db.extension<ArticleTempItemsLayouts>("stockposting.article_temp_items");
}

// Ids of 0 or less become null, so an absent reference is stored as NULL and not as a row numbered
// 0: spKey(0) gives null, spKey(17) gives 17.
QJsonValue spKey(qint64 id)
{
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

QJsonValue spKey(const QJsonValue &v)
{
    return spKey(integer(v));
}

// Empty text becomes null, so that a column without text holds NULL only, as in Oracle, where the
// two are the same.
QJsonValue spText(const QJsonValue &v)
{
    return text(v).isEmpty() ? QJsonValue() : QJsonValue(text(v));
}

double spNumber(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    // Quantities may arrive as text with a decimal comma: "12,5" is read as 12.5. Text that is not
    // a number, the empty one included, counts as 0 and raises no error.
    return text(v).replace(u',', u'.').toDouble();
}

// The column of the store row that holds a place's id, by the place type: a store for
// type 1, a worker for the worker types, a customer otherwise.
QString spPlaceColumn(int placeType)
{
    if (placeType == 1)
        return QStringLiteral("stock_id");
    if (placeType == 2 || placeType == 4)
        return QStringLiteral("cus_link_id");
    // Type 3 lands here, and so does every type not named above. The `side` lambda in
    // postStoreMoveVoucher builds on this when it uses types 1, 2 and 3 as samples of the three
    // columns.
    return QStringLiteral("cus_id");
}

// No move may be dated on or before the last closing of a store it touches.
void spCheckClosing(Database &db, const StoreMoveVoucher &voucher, const QDate &day)
{
    // Both ends of a line count, since an issue changes a closed stock as much as a receipt does.
    // The set makes a store named on many lines cost one query.
    QSet<qint64> stocks;
    for (const StoreMoveLine &line : voucher.lines) {
        if (line.fromType == 1 && line.fromId > 0)
            stocks.insert(line.fromId);
        if (line.toType == 1 && line.toId > 0)
            stocks.insert(line.toId);
    }
    for (const qint64 stock : std::as_const(stocks)) {
        // max() over no closings gives null, which becomes an invalid date, so a store that was
        // never closed sets no limit. With a closing on the 31st, a voucher of the 31st is refused
        // and one of the next day passes.
        const QDate closed =
            voucherDay(firstRow(db,
                                QStringLiteral("select max(close_date) d from store_close_head where "
                                               "stock_id = :s"),
                                {{"s", stock}})
                           .value(QStringLiteral("d")));
        if (closed.isValid() && day <= closed)
            refuseStoreMove(-20100,
                            QStringLiteral("Zárás megsértése: a(z) %1 raktár %2-án zárva, a bizonylat "
                                           "dátuma %3.")
                                .arg(stock)
                                .arg(closed.toString(Qt::ISODate), day.toString(Qt::ISODate)));
    }
}

// Adds the quantity to the article's store row at the place (and, for a line kept apart,
// of its serial number and location); an own place may not go below zero.
void spBook(Database &db, qint64 article, int placeType, qint64 placeId, double delta,
            const QString &serial = QString(), const QString &location = QString())
{
    // Type 0 is an end the line does not have, such as the destination of a sale, so that side has
    // no row to change.
    if (placeType <= 0 || delta == 0)
        return;
    const QString typeColumn = QStringLiteral("storetype_id");
    const QString idColumn = spPlaceColumn(placeType);
    const bool apart = !serial.isEmpty();
    const QString apartCondition =
        apart ? QStringLiteral(" and serial_number = :sn and nvl(location, ' ') = nvl(:loc, ' ')") : QString();
    // With placeId 0 the nvl() also finds rows whose place id is null, which is how the insert
    // below stores such a place. When several rows match, the order makes the lowest store_id the
    // one that is booked.
    const QString findSql =
        QStringLiteral(
            "select store_id from store where art_id = :a and %1 = :t and nvl(%2, 0) = :i%3 order by store_id")
            .arg(typeColumn, idColumn, apartCondition);
    const QJsonValue locationValue = location.isEmpty() ? QJsonValue() : QJsonValue(location);
    const QJsonObject row =
        apart ? firstRow(db, findSql,
                         {{"a", article}, {"t", placeType}, {"i", placeId}, {"sn", serial}, {"loc", locationValue}})
              : firstRow(db, findSql, {{"a", article}, {"t", placeType}, {"i", placeId}});
    qint64 storeId = integer(row.value(QStringLiteral("store_id")));
    // Without a row the delta itself becomes the starting quantity, even a negative one. At an own
    // place the check at the end then refuses it; at any other place it stays.
    if (storeId <= 0) {
        storeId = nextKey(db, "store", "store_id");
        execute(db,
                // An own store's row stands at the store's site, as every row of that store does.
                QStringLiteral(
                    "insert into store (store_id, art_id, %1, %2, quantyty, serial_number, location, site_id) "
                    "values (:s, :a, :t, :i, :q, :sn, :loc, case when :t = 1 then (select site_id from stock "
                    "where stock_id = :i) end)")
                    .arg(typeColumn, idColumn),
                {{"s", storeId},
                 {"a", article},
                 {"t", placeType},
                 {"i", spKey(placeId)},
                 {"q", delta},
                 {"sn", apart ? QJsonValue(serial) : QJsonValue()},
                 {"loc", apart ? locationValue : QJsonValue()}});
    } else {
        execute(db, QStringLiteral("update store set quantyty = quantyty + :q where store_id = :s"),
                {{"q", delta}, {"s", storeId}});
    }
    // Only types up to LastOwnPlaceType are held to zero or more; the places beyond are booked
    // without a floor.
    if (placeType > LastOwnPlaceType)
        return;
    // The row is read back after the write, so one test covers both the insert and the update. It
    // judges this row alone, not the article's total: 2 on the row and 5 taken leaves -3, refused
    // with 3 reported missing.
    const QJsonObject after =
        firstRow(db,
                 QStringLiteral("select s.quantyty q, a.art_number n from store s join article "
                                "a on a.art_id = s.art_id where s.store_id = :s"),
                 {{"s", storeId}});
    // Quantities are kept to four decimals: a rest below that is no shortage.
    if (spNumber(after.value(QStringLiteral("q"))) < -0.00005)
        refuseStoreMove(-20122, QStringLiteral("Negatív készlet: a(z) %1 cikkből nincs elég a raktárban (%2 "
                                               "hiányzik).")
                                    .arg(text(after.value(QStringLiteral("n"))))
                                    .arg(-spNumber(after.value(QStringLiteral("q")))));
}

// Loads and checks the whole draft, so a handler receives head, prefix, items, move type and date
// ready for use. The order matters: ownership is tested before the prefix and the items are read,
// the prefix supplies the move type, and the move type decides whether an empty item list is
// acceptable.
StoreMoveDraft spReadDraft(Database &db, const ProcedureCall &call)
{
    StoreMoveDraft draft;
    draft.tempHeadId = integer(call.value("pid"));
    const QString key = QStringLiteral("temp_head_id");
    draft.head = firstRow(db, QStringLiteral("select * from move_temp_head where %1 = :h").arg(key),
                          {{"h", draft.tempHeadId}});
    if (draft.head.isEmpty())
        refuseStoreMove(-20900,
                        QStringLiteral("A(z) %1 ideiglenes bizonylat nem található.").arg(draft.tempHeadId));
    requireOwnDraft(db, draft.tempHeadId);
    const QString prefix = text(draft.head.value(QStringLiteral("prefix"))).trimmed();
    // A prefix of the head's own site first, when two sites use the same letters.
    draft.prefix =
        firstRow(db,
                 QStringLiteral("select * from prefix where prefix_value = :p and deleted is null order by "
                                "case when site_id = :s then 0 else 1 end, prefix_id"),
                 {{"p", prefix}, {"s", spKey(draft.head.value(QStringLiteral("site_id")))}});
    if (draft.prefix.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 prefix nem található.").arg(prefix));
    draft.items =
        select(db,
               QStringLiteral("select * from move_temp_item where temp_head_id = :h and deleted is null "
                              "order by item_no, temp_id"),
               {{"h", draft.tempHeadId}});
    draft.movetype = int(integer(draft.prefix.value(QStringLiteral("movetype_id"))));
    // Items may be missing only when both hold: the head already names an invoice, and
    // allowStoreMoveRewrite was called for this move type.
    const bool rewrite = integer(draft.head.value(QStringLiteral("invoice_id"))) > 0 &&
                         storeMoveKinds(db).rewritten.count(draft.movetype) > 0;
    if (draft.items.isEmpty() && !rewrite)
        refuseStoreMove(-20900, QStringLiteral("A bizonylatnak nincs tétele."));
    // A missing or unreadable cre_date falls back to the database's today, so handlers need no
    // date check of their own.
    draft.date = voucherDay(draft.head.value(QStringLiteral("cre_date")));
    if (!draft.date.isValid())
        draft.date = serverToday(db);
    return draft;
}

// WRITE_STOREMOVE: the draft goes to the kind of its prefix; with delete_temp "y" the
// draft is gone afterwards.
QJsonObject spWriteStoreMove(Database &db, const ProcedureCall &call)
{
    const StoreMoveDraft draft = spReadDraft(db, call);
    // An internal voucher type on the prefix outranks its move type, so these vouchers go to one
    // handler whatever movetype_id says. draft.movetype keeps the prefix's own value.
    const int kindKey = isSet(draft.prefix.value(QStringLiteral("internal_voucher_type_id")))
                            ? InternalVoucherMoveKind
                            : draft.movetype;
    const StoreMoveKinds &kinds = storeMoveKinds(db);
    // The lookup precedes the right check because the right is part of the entry found. A move
    // type without an entry is refused; there is no default writer.
    const auto kind = kinds.byMovetype.find(kindKey);
    if (kind == kinds.byMovetype.end())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 prefix bizonylata (mozgásnem: %2) nem írható.")
                                    .arg(text(draft.prefix.value(QStringLiteral("prefix_value"))))
                                    .arg(draft.movetype));
    // Each kind's window checks its own rights before it writes.
    db.requireNeed(call.userId, kind->second.first);
    // A voucher the window writes is numbered by its own prefix, never by an invoice's.
    refuseInvoicePrefix(db, integer(draft.prefix.value(QStringLiteral("prefix_id"))));
    const StoreMoveResult result = kind->second.second(db, draft, call);
    // A voucher the excise rules refused is not written: its temporary voucher stays for
    // the user to correct.
    if (result.exciseVoucher >= 0 &&
        text(call.value("delete_temp")).compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0) {
        // Items go before their head, so none is left naming a head that is gone. This also
        // removes the items marked deleted, which spReadDraft had left out.
        const QString key = QStringLiteral("temp_head_id");
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"),
                {{"h", draft.tempHeadId}});
        execute(db, QStringLiteral("delete from move_temp_head where %1 = :h").arg(key),
                {{"h", draft.tempHeadId}});
    }
    // A negative excise_voucher is passed on as it is; it tells the caller that the draft was
    // kept. A missing shipment is returned as null, not 0.
    return QJsonObject{{QStringLiteral("vouid"), result.voucherId},
                       {QStringLiteral("intvouid"), result.internalVoucherId},
                       {QStringLiteral("excise_voucher"), result.exciseVoucher},
                       {QStringLiteral("shipment_id"),
                        result.shipmentId > 0 ? QJsonValue(result.shipmentId) : QJsonValue()}};
}

// VOUCHER_STORNO: the reversal of a written stock voucher.
QJsonObject spVoucherStorno(Database &db, const ProcedureCall &call)
{
    // The stock vouchers' lists reverse with the reversal right; the tyre storage list gives
    // a stored set back (its voucher of move type 20) with the right to take sets in.
    constexpr int TyreStorageMoveType = 20;
    // An unknown voucher id gives no move type 20, so the ordinary reversal right is asked, and
    // reverseStoreMoveVoucher then refuses the id as not found.
    const bool tyreSet =
        integer(firstRow(db, QStringLiteral("select movetype from voucher where voucher_id = :v"),
                         {{"v", integer(call.value("pvouid"))}})
                    .value(QStringLiteral("movetype"))) == TyreStorageMoveType;
    db.requireNeed(call.userId, tyreSet ? RightNeed{{QStringLiteral("voucher_storno"), QStringLiteral("W-MOVETYPE_Tarol_atv")}}
                                        : RightNeed{{QStringLiteral("voucher_storno")}});
    // The session's user comes first; puser counts only for a call that has none, so a logged-in
    // user cannot name somebody else.
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    // An empty or unreadable pdate arrives as an invalid date, which the reversal replaces with
    // today.
    const qint64 id = reverseStoreMoveVoucher(db, integer(call.value("pvouid")),
                                              voucherDay(call.value("pdate")), call.value("pmemo"), user);
    return QJsonObject{{QStringLiteral("stornoid"), id}, {QStringLiteral("inventory_busy"), 0}};
}

void setupStockPosting(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_STOREMOVE"), byData("the rights of the voucher kind the draft's prefix names, as its window asks them: voucher editing with a right of the move type, an internal voucher's, a cancellation's", {"voucher_edit", "intv_edit", "voucher_storno", "MOVETYPE_raktkoz", "MOVETYPE_Kiad", "MOVETYPE_bev", "MOVETYPE_sitemove_out", "MOVETYPE_sitemove_in", "MOVETYPE_besz", "MOVETYPE_bizvetel", "MOVETYPE_bizadas", "MOVETYPE_biz_besz", "MOVETYPE_Tarol_atv"}), &spWriteStoreMove);
    db.registerProcedure(QStringLiteral("VOUCHER_STORNO"), byData("the vouchers' cancelling right", {"voucher_storno"}), &spVoucherStorno);
    server.registerMethod(
        QStringLiteral("stock.write_article_temp_items"),
        byData("the layout the arguments name checks the right of its window",
               {"customer_order_edit", "voucher_edit", "tender_edit", "workform_edit", "inv_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
            // Read at each call and not once at setup, so layouts registered after this method
            // still count.
            const ArticleTempItemsLayouts &layouts = articleTempItemsLayouts(db);
            // A multimap keeps equal keys in the order they were inserted, so the tests run in
            // registration order and the first that accepts wins. Where two tests of one length
            // overlap, the earlier registration decides.
            const auto [first, last] = layouts.byTest.equal_range(p.size());
            for (auto it = first; it != last; ++it)
                if (it->second.first(p))
                    return it->second.second(ctx, p);
            // Reached when no test accepted the arguments; the general layout then takes them by
            // their number alone.
            const auto layout = layouts.byCount.find(p.size());
            if (layout == layouts.byCount.end())
                throw RpcError(QStringLiteral("stock.write_article_temp_items: no layout takes %1 "
                                              "arguments")
                                   .arg(p.size()));
            return layout->second(ctx, p);
        });
}

} // namespace

// upper() on both sides finds the pasted number whatever its case. Without a match the object is
// empty, and an article without a certified purchase price comes back with price 0, not null.
QJsonObject pastedArticle(Database &db, const QString &number)
{
    return firstRow(db,
                    QStringLiteral("select art_id, art_name, art_unit_id, nvl(certified_purchprice, 0) price from "
                                   "article where upper(art_number) = upper(:n) and deleted is null"),
                    {{"n", number}});
}

// Opens the WRITE_STOREMOVE path to other files, with its right checks and the removal of the
// draft. The call needs the procedure's own values: pid, and delete_temp "y" when the draft is to
// go.
QJsonObject writeStoreMoveDraft(Database &db, const ProcedureCall &call)
{
    return spWriteStoreMove(db, call);
}

// Keeps the first ten characters, so "YYYY-MM-DD hh:mm:ss" loses its time. Empty or other text
// gives an invalid date and no error, which is why callers test isValid() before they use the
// result.
QDate voucherDay(const QJsonValue &v)
{
    return QDate::fromString(text(v).left(10), Qt::ISODate);
}

// The counterpart of voucherDay: the day is written at midnight. It has to be valid, as an invalid
// one would leave the time alone in the text; postStoreMoveVoucher settles its day before calling
// this.
QString voucherDayText(const QDate &day)
{
    return day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// Asks the database and not the process, so a default voucher date comes from the same SYSDATE()
// that fills record_date.
QDate serverToday(Database &db)
{
    return voucherDay(firstRow(db, QStringLiteral("select SYSDATE() n")).value(QStringLiteral("n")));
}

// Draws serials from the prefix until one is unused: if 41 and 42 are already in the table, both
// are passed over and 43 is returned. The loop depends on takePrefixSerial giving a further number
// each time. The table name goes into the SQL text because a parameter cannot stand for a name;
// the table needs voucher_prefix, voucher_year and voucher_serial.
qint64 takeFreeSerial(Database &db, const char *table, qint64 prefixId, const QString &prefix, int year)
{
    for (;;) {
        const qint64 serial = takePrefixSerial(db, prefixId, year);
        if (firstRow(db,
                     QStringLiteral("select 1 x from %1 where voucher_prefix = :p and voucher_year = :y and "
                                    "voucher_serial = :s")
                         .arg(QLatin1String(table)),
                     {{"p", prefix}, {"y", year}, {"s", serial}})
                .isEmpty())
            return serial;
    }
}

// Meant to be called for one locator after another with the same `busy`: the first busy one stays
// in it, and once it is set no further query runs. Either a row in inventory_location or a
// positive inventory_location_busy() is enough. An empty locator is passed over.
void noteBusyLocator(Database &db, const QJsonValue &stockId, const QString &locator, QString &busy)
{
    if (!locator.isEmpty() && busy.isEmpty() &&
        !firstRow(db, QStringLiteral("select 1 x from inventory_location where stock_id = :s and locator = :l "
                                     "union all select 1 from dual where inventory_location_busy(:s, :l) > 0"),
                  {{"s", stockId}, {"l", locator}})
             .isEmpty())
        busy = locator;
}


// Throws in every case, so the code after a call can rely on the refused condition being false.
// The code brings its own minus sign, which makes the text begin "ORA-20100: ". The message is put
// in last, so a percent sign inside it is not taken for a placeholder.
void refuseStoreMove(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The count is all that selects a general layout, so a second one for the same count is reported
// when it is registered and does not replace the first.
void registerArticleTempItemsLayout(AppServer &server, int argumentCount, RpcHandler layout)
{
    if (!articleTempItemsLayouts(server.database()).byCount.emplace(argumentCount, std::move(layout)).second)
        throw ServerError(
            QStringLiteral("stock.write_article_temp_items with %1 arguments is registered twice")
                .arg(argumentCount));
}

// emplace leaves the first entry in place and reports the clash; a plain assignment would let a
// later registration change both the right and the writer unnoticed.
void registerStoreMoveKind(Database &db, int movetype, RightNeed need, StoreMoveKind kind)
{
    if (!storeMoveKinds(db).byMovetype.emplace(movetype, std::make_pair(std::move(need), std::move(kind))).second)
        throw ServerError(
            QStringLiteral("The stock posting of move type %1 is registered twice").arg(movetype));
}

// Repeating this for a move type changes nothing. It lifts only the refusal of an empty item list
// in spReadDraft; the writer itself still has to be registered with registerStoreMoveKind.
void allowStoreMoveRewrite(Database &db, int movetype)
{
    storeMoveKinds(db).rewritten.insert(movetype);
}

// Unlike the general layouts, several of these may share a count, since their tests tell them
// apart.
void registerArticleTempItemsLayout(AppServer &server, int argumentCount, ArticleTempItemsTest test,
                                    RpcHandler layout)
{
    articleTempItemsLayouts(server.database())
        .byTest.emplace(argumentCount, std::pair{std::move(test), std::move(layout)});
}

// Items marked deleted count too, so numbering on from here does not reuse their numbers. A draft
// without items gives 0, which makes its first item number 1.
qint64 lastTempItemNo(Database &db, qint64 tempHeadId)
{
    return integer(firstRow(db, QStringLiteral("select nvl(max(item_no), 0) n from move_temp_item where temp_head_id = :h"),
                            {{"h", tempHeadId}})
                       .value(QStringLiteral("n")));
}

// Fills the head only. The lines are the handler's to add, and posting refuses a voucher without
// any; no serial is set either, so posting draws one from the prefix.
StoreMoveVoucher storeMoveVoucherOf(const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher;
    voucher.prefix = text(draft.prefix.value(QStringLiteral("prefix_value")));
    voucher.prefixId = integer(draft.prefix.value(QStringLiteral("prefix_id")));
    voucher.movetype = draft.movetype;
    voucher.inOut = int(integer(draft.prefix.value(QStringLiteral("in_out"))));
    voucher.date = draft.date;
    // A site given with the call outranks the one on the draft's head.
    voucher.siteId = integer(call.value("psite")) > 0 ? integer(call.value("psite"))
                                                       : integer(draft.head.value(QStringLiteral("site_id")));
    voucher.userId = call.userId > 0 ? call.userId : integer(call.value("puser"));
    voucher.memo = draft.head.value(QStringLiteral("memo"));
    return voucher;
}

// Carries a draft item over with both of its places. It sets no certified price, serial number or
// location; a handler that wants the book price to follow, or the stock kept apart by serial
// number, adds them to the returned line.
StoreMoveLine storeMoveLineOf(const QJsonObject &item)
{
    const auto v = [&item](const char *name) { return item.value(QLatin1String(name)); };
    StoreMoveLine line;
    line.artId = integer(v("art_id"));
    line.quantity = spNumber(v("quantity"));
    line.itemNo = int(integer(v("item_no")));
    line.fromType = int(integer(v("from_type")));
    line.fromId = integer(v("from_id"));
    line.toType = int(integer(v("to_type")));
    line.toId = integer(v("to_id"));
    // A null price stays null, so "no price given" remains distinct from a price of 0.
    line.storePrice = v("price").isNull() ? QJsonValue() : QJsonValue(spNumber(v("price")));
    line.unitId = spKey(v("unit_id"));
    line.buyerOrderId = spKey(v("buyer_order"));
    line.supplierOrderId = spKey(v("sup_order"));
    line.witemId = spKey(v("wkfitem"));
    line.memo = spText(v("memo"));
    line.projectGuid = spText(v("projectguid"));
    line.tempItemId = integer(v("temp_id"));
    return line;
}

// Gives nothing for an item that is no article to sell (temptype_id other than 1, or no art_id),
// so the caller has to test the result before adding it to a voucher.
std::optional<StoreMoveLine> soldStoreMoveLineOf(const QJsonObject &item)
{
    if (integer(item.value(QStringLiteral("temptype_id"))) != 1 || integer(item.value(QStringLiteral("art_id"))) <= 0)
        return std::nullopt;
    StoreMoveLine line = storeMoveLineOf(item);
    // With type 0 there is no receiving place: spBook skips that side, and the goods only leave
    // the place they came from.
    line.toType = 0;
    line.toId = 0;
    // The item's price is here what the buyer pays. It goes to sellPrice, and the storePrice that
    // storeMoveLineOf made of the same field is cleared, or the selling price would be recorded as
    // a stock price.
    line.sellPrice = item.value(QStringLiteral("price"));
    line.storePrice = QJsonValue();
    return line;
}

// An excise article goes only into a store that takes excise goods, whatever window or
// call moves it there: the refusal names the part and the store (-20051).
void spCheckExciseStores(Database &db, const StoreMoveVoucher &voucher)
{
    for (const StoreMoveLine &line : voucher.lines) {
        if (line.toType != 1 || line.toId <= 0 || line.artId <= 0)
            continue;
        // The left join keeps an article that has no group, with a null excise flag; a plain join
        // would drop its row. An unknown store gives no row at all.
        const QJsonObject row = firstRow(
            db,
            QStringLiteral(
                "select a.art_number, g.excise, s.excise_allowed, s.name from article a join stock s on "
                "s.stock_id = :s left join artgroup g on g.artgroup_id = a.artgroup_id where a.art_id = :a"),
            {{"a", line.artId}, {"s", line.toId}});
        if (isSet(row.value(QStringLiteral("excise"))) && !isSet(row.value(QStringLiteral("excise_allowed"))))
            refuseStoreMove(-20051,
                            QStringLiteral("A(z) {%1} jövedéki termék nem vehető fel a(z) {%2} raktárba!")
                                .arg(text(row.value(QStringLiteral("art_number"))).trimmed(),
                                     text(row.value(QStringLiteral("name"))).trimmed()));
    }
}

namespace {

// A receipt into the own places from outside them moves the part's book price to the
// average of the stock on hand and what came in at its certified price, as the book price
// history counts it; a move between the own places, an issue and a line without its own
// price leave it.
void spFollowBookPrice(Database &db, const StoreMoveLine &line)
{
    // Type 0, a missing place, is not an own one, so a receipt that names no source counts as
    // coming from outside.
    const auto own = [](int type) { return type > 0 && type <= LastOwnPlaceType; };
    // The lines of a reversed receipt have a negative quantity and stop here, so taking a receipt
    // back leaves the book price where it is.
    if (!own(line.toType) || own(line.fromType) || line.quantity <= 0 || line.certifiedPrice.isNull())
        return;
    // The stock on hand is valued at the part's book price, or where the part has none yet at
    // the price its own store rows were taken in at.
    const QJsonObject held = firstRow(
        db,
        QStringLiteral(
            "select nvl((select sum(s.quantyty) from store s where s.art_id = a.art_id and s.storetype_id "
            "between 1 and :last), 0) q, case when nvl(a.storeprice, 0) > 0 then a.storeprice else nvl((select "
            "sum(s.quantyty * s.storeprice) / nullif(sum(s.quantyty), 0) from store s where s.art_id = "
            "a.art_id and s.storetype_id between 1 and :last and s.quantyty > 0 and s.storeprice > 0), 0) end p "
            "from article a where a.art_id = :a"),
        {{"a", line.artId}, {"last", LastOwnPlaceType}});
    if (held.isEmpty())
        return;
    // A stock without a book price yet takes the receipt's.
    const double stock = spNumber(held.value(QStringLiteral("q")));
    const double heldPrice = spNumber(held.value(QStringLiteral("p")));
    const double unit = spNumber(line.certifiedPrice);
    // With 10 on hand at 100 and 5 received at 130, the price is (10 * 100 + 5 * 130) / 15 = 110.
    // A stock of zero or less is not averaged: -5 on hand and 5 received would divide by zero.
    const double price = stock > 0 && heldPrice > 0
                             ? (stock * heldPrice + line.quantity * unit) / (stock + line.quantity)
                             : unit;
    // The part and its own store rows carry one book price.
    execute(db, QStringLiteral("update article set storeprice = round(:p, 4) where art_id = :a"),
            {{"p", price}, {"a", line.artId}});
    execute(db,
            QStringLiteral("update store set storeprice = round(:p, 4) where art_id = :a and storetype_id between "
                           "1 and :last"),
            {{"p", price}, {"a", line.artId}, {"last", LastOwnPlaceType}});
}

} // namespace

// Refusals that concern the voucher as a whole come before a serial is taken or a row is written.
// Those for a line without a known article or for a shortage come inside the loop, after the head
// and the earlier lines were inserted, and this function opens no transaction of its own. The site
// check goes by the session's actor, not by voucher.userId.
qint64 postStoreMoveVoucher(Database &db, const StoreMoveVoucher &voucher)
{
    if (voucher.lines.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A bizonylatnak nincs tétele."));
    // A user posts only at the sites they work at, whatever window or call posts it.
    if (db.actor().userId > 0 && voucher.siteId > 0)
        requireSite(db, db.actor().userId, voucher.siteId);
    // One day serves the closing check, the serial's year, the head and every move, so they cannot
    // disagree around midnight.
    const QDate day = voucher.date.isValid() ? voucher.date : serverToday(db);
    spCheckClosing(db, voucher, day);
    spCheckExciseStores(db, voucher);
    // A voucher is numbered within its prefix: one whose prefix is gone cannot be numbered.
    if (voucher.serial <= 0 &&
        firstRow(db, QStringLiteral("select 1 x from prefix where prefix_id = :p"), {{"p", voucher.prefixId}})
            .isEmpty())
        refuseStoreMove(-20900,
                        QStringLiteral("A(z) \"%1\" prefix nem található, a bizonylat nem kaphat sorszámot.")
                            .arg(voucher.prefix));
    // A serial set by the caller is used as it stands, so the caller must have found it free, as
    // reverseStoreMoveVoucher does. Otherwise one is drawn for the year of the voucher's day,
    // which need not be the current year.
    const qint64 serial = voucher.serial > 0
                              ? voucher.serial
                              : takeFreeSerial(db, "voucher", voucher.prefixId, voucher.prefix, day.year());
    const qint64 id = nextKey(db, "voucher", "voucher_id");
    execute(db,
            QStringLiteral(
                "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, "
                "movetype, in_out_flag, voucher_date, record_date, site_id, other_site_id, cus_id, usr_id, "
                "wkf_id, memo, supply_voucher_number, vou_std_id, intvoucher_id, excise_voucher, certified) "
                "values (:id, :p, :y, :s, :pid, :mt, :io, :d, SYSDATE(), :site, :os, :c, :u, :w, :m, :sv, "
                ":std, :iv, 0, 'y')"),
            {{"id", id},
             {"p", voucher.prefix},
             {"y", day.year()},
             {"s", serial},
             {"pid", spKey(voucher.prefixId)},
             {"mt", voucher.movetype > 0 ? QJsonValue(voucher.movetype) : QJsonValue()},
             {"io", voucher.inOut > 0 ? QJsonValue(voucher.inOut) : QJsonValue()},
             {"d", voucherDayText(day)},
             {"site", spKey(voucher.siteId)},
             {"os", spKey(voucher.otherSiteId)},
             {"c", spKey(voucher.customerId)},
             {"u", spKey(voucher.userId)},
             {"w", spKey(voucher.wkfId)},
             {"m", spText(voucher.memo)},
             {"sv", spText(voucher.supplyVoucher)},
             {"std", spKey(voucher.reverses)},
             {"iv", spKey(voucher.internalVoucherId)}});
    const QString unitColumn =
        QStringLiteral("art_unit_id");
    // Asked for once and counted up in the loop, so the moves of a voucher get consecutive ids in
    // line order.
    qint64 moveId = nextKey(db, "storemove", "storemove_id");
    int itemNo = 0;
    for (const StoreMoveLine &line : voucher.lines) {
        ++itemNo;
        if (line.artId <= 0)
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs cikke.").arg(itemNo));
        // Spreads a place over typed columns: 1, 2 and 3 stand for the stock, link and customer
        // column, and only the one that fits the type receives the id. A source of type 4 with id
        // 12 fills from_cus_link_id and leaves from_stock_id and from_cus_id null, while from_id
        // holds 12 in any case.
        const auto side = [](int type, qint64 placeId, int wanted) {
            return type > 0 && spPlaceColumn(type) == spPlaceColumn(wanted) ? spKey(placeId) : QJsonValue();
        };
        // Inserting by a select from the article lets it supply what the line lacks: its certified
        // purchase price and its unit. An end without a site of its own gets the voucher's site,
        // and one with neither site nor type gets null.
        execute(
            db,
            QStringLiteral(
                "insert into storemove (storemove_id, voucher_id, item_no, art_id, movetype_id, quantity, "
                "certified_quantity, certified_purchprice, storeprice, sellprice, art_unit_id, move_date, "
                "record_create_date, from_site, from_storetype_id, from_id, from_stock_id, from_cus_link_id, "
                "from_cus_id, to_site, to_storetype_id, to_id, to_stock_id, to_cus_link_id, to_cus_id, "
                "buyer_order_id, supplier_order_id, witem_id, memo, projectguid, original_id, temp_item_id, "
                "serial_number, location) "
                "select :id, :v, :no, a.art_id, :mt, :q, :q, nvl(:cp, a.certified_purchprice), :sp, :sell, "
                "nvl(:u, a.%1), :d, SYSDATE(), :fs, :ft, :fi, :fstock, :flink, :fcus, :ts, :tt, :ti, "
                ":tstock, :tlink, :tcus, :bo, :so, :w, :m, :pg, :o, :tmp, :sn, :loc from article a where a.art_id = :a")
                .arg(unitColumn),
            {{"id", moveId},
             {"v", id},
             {"no", line.itemNo > 0 ? line.itemNo : itemNo},
             {"a", line.artId},
             {"mt", line.movetypeId > 0 ? line.movetypeId : voucher.movetype},
             {"q", line.quantity},
             {"cp", line.certifiedPrice},
             {"sp", line.storePrice},
             {"sell", line.sellPrice},
             {"u", line.unitId},
             {"d", voucherDayText(day)},
             {"fs", spKey(line.fromSite > 0 ? line.fromSite : (line.fromType > 0 ? voucher.siteId : 0))},
             {"ft", line.fromType > 0 ? QJsonValue(line.fromType) : QJsonValue()},
             {"fi", spKey(line.fromId)},
             {"fstock", side(line.fromType, line.fromId, 1)},
             {"flink", side(line.fromType, line.fromId, 2)},
             {"fcus", side(line.fromType, line.fromId, 3)},
             {"ts", spKey(line.toSite > 0 ? line.toSite : (line.toType > 0 ? voucher.siteId : 0))},
             {"tt", line.toType > 0 ? QJsonValue(line.toType) : QJsonValue()},
             {"ti", spKey(line.toId)},
             {"tstock", side(line.toType, line.toId, 1)},
             {"tlink", side(line.toType, line.toId, 2)},
             {"tcus", side(line.toType, line.toId, 3)},
             {"bo", line.buyerOrderId},
             {"so", line.supplierOrderId},
             {"w", line.witemId},
             {"m", line.memo},
             {"pg", line.projectGuid},
             {"o", spKey(line.originalId)},
             {"tmp", spKey(line.tempItemId)},
             {"sn", line.serialNumber.isEmpty() ? QJsonValue() : QJsonValue(line.serialNumber)},
             {"loc", line.location.isEmpty() ? QJsonValue() : QJsonValue(line.location)}});
        // A select from a missing article inserts nothing and raises no error, so the new row is
        // looked up. Without this, stock would be booked for a move that was never recorded.
        if (firstRow(db, QStringLiteral("select 1 x from storemove where storemove_id = :id"),
                     {{"id", moveId}})
                .isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 cikk nem található.").arg(line.artId));
        ++moveId;
        // Has to run before the booking, because it averages over the stock held without this
        // line. With 10 at 100 and 5 received at 130, booking first would count the 5 twice and
        // give 107.5 instead of 110.
        spFollowBookPrice(db, line);
        // The giving side is booked first, so its shortage is refused before the receiving side
        // changes. In a reversal the negative quantity swaps the signs, and it is the receiving
        // place that can run short.
        spBook(db, line.artId, line.fromType, line.fromId, -line.quantity, line.serialNumber, line.location);
        spBook(db, line.artId, line.toType, line.toId, line.quantity, line.serialNumber, line.location);
    }
    return id;
}

// Lines without an order or with a quantity of 0 or less are passed over, so the lines of a
// reversal would take nothing back from an order here.
void deliverBuyerOrderItems(Database &db, const QList<StoreMoveLine> &lines)
{
    for (const StoreMoveLine &line : lines) {
        const qint64 order = integer(line.buyerOrderId);
        if (order <= 0 || line.quantity <= 0)
            continue;
        // The right-hand sides see the row as it was before the update, so the state test has to
        // add :q itself. Of 10 ordered with 6 complete, 4 more gives state 80 and 3 more gives 70;
        // the 0.001 absorbs rounding in fractional quantities. State 90 is kept although the
        // quantities still change, and the reserved quantity stops at 0.
        execute(db,
                QStringLiteral("update buyer_order set complete_quantity = coalesce(complete_quantity, 0) + :q, "
                               "reserved_quantity = max(0, coalesce(reserved_quantity, 0) - :q), order_state_id = "
                               "case when coalesce(order_state_id, 0) = 90 then 90 when coalesce(complete_quantity, "
                               "0) + :q >= coalesce(ordered_quantity, 0) - 0.001 then 80 else 70 end where "
                               "buyer_order_id = :o"),
                {{"q", line.quantity}, {"o", order}});
    }
}

// `items` is SQL text set inside "in (...)", and key is bound as :k in both statements that use
// it, so the text refers to the key by that name.
void cancelWorkItemBuyerOrders(Database &db, const QString &items, qint64 key, qint64 userId)
{
    // An order in state 80 or 90, or with any completed quantity, is left alone; a null state
    // counts as open. The log and the update share this condition, so they concern the same
    // orders.
    const QString open =
        QStringLiteral("witem_id in (%1) and coalesce(order_state_id, 0) not in (80, 90) and "
                       "coalesce(complete_quantity, 0) = 0")
            .arg(items);
    // The log has to be written before the update: afterwards the orders are in state 90, no
    // longer meet the condition, and their old state is lost.
    for (const QJsonObject &order :
         select(db, QStringLiteral("select buyer_order_id, order_state_id from buyer_order where ") + open,
                {{"k", key}}))
        execute(db,
                QStringLiteral(
                    "insert into buyer_order_log (buyer_order_log_id, buyer_order_id, mod_date, usr_id, "
                    "old_state_id, new_state_id) values (:nk, :b, sysdate, :u, :s, 90)"),
                {{"nk", nextKey(db, "buyer_order_log", "buyer_order_log_id")},
                 {"b", order.value(QStringLiteral("buyer_order_id"))},
                 {"u", userId},
                 {"s", order.value(QStringLiteral("order_state_id"))}});
    execute(db,
            QStringLiteral("update buyer_order set order_state_id = 90, reserved_quantity = 0 where ") + open,
            {{"k", key}});
}

// Posts a mirror of the voucher with the same places, prices and references, so the writer's
// closing, excise and shortage checks apply to it too. If 5 came into an empty place and 3 have
// left since, taking back 5 would leave -3 and is refused.
qint64 reverseStoreMoveVoucher(Database &db, qint64 voucherId, const QDate &date, const QJsonValue &memo,
                               qint64 userId, qint64 serial)
{
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from voucher where voucher_id = :v"), {{"v", voucherId}});
    if (head.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 bizonylat nem található.").arg(voucherId));
    // vou_st_id names the voucher that reversed this one, vou_std_id the voucher this one
    // reverses. Either one set stops here, so there is no second reversal and no reversal of a
    // reversal.
    if (integer(head.value(QStringLiteral("vou_st_id"))) > 0 ||
        integer(head.value(QStringLiteral("vou_std_id"))) > 0)
        refuseStoreMove(-20900,
                        QStringLiteral("A bizonylat már sztornózott vagy maga is sztornó bizonylat."));
    const QDate day = date.isValid() ? date : serverToday(db);
    if (day < voucherDay(head.value(QStringLiteral("voucher_date"))))
        refuseStoreMove(-20121, QStringLiteral("A sztornó dátuma nem lehet korábbi a bizonylat dátumánál."));
    StoreMoveVoucher reversal;
    reversal.prefix = text(head.value(QStringLiteral("voucher_prefix")));
    reversal.prefixId = integer(head.value(QStringLiteral("prefix_id")));
    // A head without a prefix id is matched by its prefix text, the lowest id first, because
    // posting cannot number a voucher without its prefix.
    if (reversal.prefixId <= 0)
        reversal.prefixId =
            integer(firstRow(db,
                             QStringLiteral("select min(prefix_id) p from prefix where prefix_value "
                                            "= :p and deleted is null"),
                             {{"p", reversal.prefix}})
                        .value(QStringLiteral("p")));
    reversal.movetype = int(integer(head.value(QStringLiteral("movetype"))));
    reversal.inOut = int(integer(head.value(QStringLiteral("in_out_flag"))));
    reversal.date = day;
    // The wished serial is taken only if it is free for this prefix in the year of the reversal's
    // day. If it is in use, no error is raised and posting draws the next free one.
    if (serial > 0 &&
        firstRow(db,
                 QStringLiteral("select 1 x from voucher where voucher_prefix = :p and voucher_year = :y and "
                                "voucher_serial = :s"),
                 {{"p", reversal.prefix}, {"y", day.year()}, {"s", serial}})
            .isEmpty())
        reversal.serial = serial;
    reversal.siteId = integer(head.value(QStringLiteral("site_id")));
    reversal.otherSiteId = integer(head.value(QStringLiteral("other_site_id")));
    reversal.customerId = integer(head.value(QStringLiteral("cus_id")));
    reversal.userId = userId;
    reversal.wkfId = integer(head.value(QStringLiteral("wkf_id")));
    reversal.reverses = voucherId;
    // Without a memo of its own the reversal repeats the one of the voucher it reverses.
    reversal.memo = text(memo).isEmpty() ? head.value(QStringLiteral("memo")) : memo;
    reversal.supplyVoucher = head.value(QStringLiteral("supply_voucher_number"));
    for (const QJsonObject &move :
         select(db,
                QStringLiteral("select * from storemove where voucher_id = :v order by "
                               "item_no, storemove_id"),
                {{"v", voucherId}})) {
        const auto v = [&move](const char *name) { return move.value(QLatin1String(name)); };
        StoreMoveLine line;
        line.artId = integer(v("art_id"));
        // Only the sign changes; from and to keep their places. A move of 4 from A to B becomes -4
        // from A to B, which gives A its 4 back and takes them from B.
        line.quantity = -spNumber(v("quantity"));
        line.itemNo = int(integer(v("item_no")));
        line.movetypeId = int(integer(v("movetype_id")));
        line.fromType = int(integer(v("from_storetype_id")));
        line.fromId = integer(v("from_id"));
        line.fromSite = integer(v("from_site"));
        line.toType = int(integer(v("to_storetype_id")));
        line.toId = integer(v("to_id"));
        line.toSite = integer(v("to_site"));
        // The price recorded with the original move is repeated; left null, the insert would fall
        // back to the article's present certified price.
        line.certifiedPrice = v("certified_purchprice");
        line.storePrice = v("storeprice");
        line.sellPrice = v("sellprice");
        line.unitId = v("art_unit_id");
        line.buyerOrderId = v("buyer_order_id");
        line.supplierOrderId = v("supplier_order_id");
        line.witemId = v("witem_id");
        line.memo = v("memo");
        line.projectGuid = v("projectguid");
        // Becomes original_id, which ties each reversing move to the move it undoes.
        line.originalId = integer(v("storemove_id"));
        line.serialNumber = text(v("serial_number"));
        line.location = text(v("location"));
        reversal.lines.append(line);
    }
    const qint64 id = postStoreMoveVoucher(db, reversal);
    // This direction of the link can be written only now that the new id exists; posting already
    // stored the other one from `reverses`.
    execute(db, QStringLiteral("update voucher set vou_st_id = :n where voucher_id = :v"),
            {{"n", id}, {"v", voucherId}});
    // The reversal names the vehicle its voucher named (a stored tyre set's car).
    if (const qint64 car = integer(head.value(QStringLiteral("car_id"))); car > 0)
        execute(db, QStringLiteral("update voucher set car_id = :c where voucher_id = :n"), {{"c", car}, {"n", id}});
    return id;
}

// setupStockPosting cannot be named outside this file, so this constant is what hands it over;
// without it neither the two procedures nor the RPC method would be registered.
const AreaRegistration stockPostingArea("stockposting", &setupStockPosting);

} // namespace qiro::server
