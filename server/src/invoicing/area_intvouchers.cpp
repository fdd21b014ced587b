// Internal vouchers: a draft (move_temp_head and its items) written as a numbered voucher
// of its prefix, the change of a written voucher's head and lines, and its reversal by a
// negated copy in the prefix's next number.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>

#include <sqlite3.h>

namespace qiro::server {

namespace {

double ivNumber(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    return text(v).replace(u',', u'.').toDouble();
}

// Keys of 0 or below stand for "nothing chosen" and become null, so 17 is stored as 17 and 0 as
// null. Storing the 0 would leave a reference to a row that does not exist.
QJsonValue ivKey(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

// Empty text becomes null, so nvl and "is null" in the queries treat a field left blank like one
// that was not sent.
QJsonValue ivText(const QJsonValue &v)
{
    return text(v).isEmpty() ? QJsonValue() : QJsonValue(text(v));
}

// The internal-voucher kind of WRITE_STOREMOVE: the draft becomes a voucher of its
// prefix, numbered in the year of its date; the lines keep their order. A vehicle line
// must name a known vehicle order. Part lines that name the places they move between
// are posted as the stock voucher of the internal voucher.
StoreMoveResult ivWriteDraft(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    const QJsonObject &head = draft.head;
    const QJsonObject &prefix = draft.prefix;
    const QList<QJsonObject> &items = draft.items;
    const QString prefixText = text(prefix.value(QStringLiteral("prefix_value")));
    // The vehicle lines, types 9 and 10, are checked in a pass of their own before a serial is
    // taken or a row written, so a draft refused for its last line has not used up a number.
    for (const QJsonObject &item : items) {
        const qint64 type = integer(item.value(QStringLiteral("temptype_id")));
        if (type != 9 && type != 10)
            continue;
        const QString order = text(item.value(QStringLiteral("order_no"))).trimmed();
        if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :o"), {{"o", order}})
                .isEmpty())
            refuseStoreMove(-20170,
                            QStringLiteral("A(z) %1 rendelési számú jármű nem található.").arg(order));
    }
    const QDate day = draft.date;
    const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
    // The series runs per prefix and per year of the voucher's date, not of the day of writing: a
    // draft dated on the last day of a year and written in the next still takes a number of the
    // old year. The same year goes into voucher_year below, and the two must agree.
    const qint64 serial = takeFreeSerial(db, "internal_voucher_head", prefixId, prefixText, day.year());
    const qint64 id = nextKey(db, "internal_voucher_head", "voucher_id");
    // The site sent with the call wins over the draft's own; if neither is above 0, the head
    // stores null.
    const qint64 site = integer(call.value("psite")) > 0 ? integer(call.value("psite"))
                                                          : integer(head.value(QStringLiteral("site_id")));
    // The voucher number is stored in three parts: prefix text, year and serial. Type, direction
    // and print format come from the prefix, not from the draft. The user is the one logged in,
    // and the puser parameter counts only when the call has no user id.
    execute(
        db,
        QStringLiteral(
            "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, other_site_id, "
            "other_costcover_id, own_costcover_id, memo, supply_voucher_number, user_id, car_id, "
            "form_id, order_no, record_date) values (:id, :pv, :y, :s, :p, :d, :t, :io, :site, :os, "
            ":oc, :owc, :m, :sv, :u, :car, :f, :o, SYSDATE())"),
        {{"id", id},
         {"pv", prefixText},
         {"y", day.year()},
         {"s", serial},
         {"p", prefixId},
         {"d", voucherDayText(day)},
         {"t", prefix.value(QStringLiteral("internal_voucher_type_id"))},
         {"io", prefix.value(QStringLiteral("in_out"))},
         {"site", site > 0 ? QJsonValue(site) : QJsonValue()},
         {"os", ivKey(head.value(QStringLiteral("other_site")))},
         {"oc", ivKey(head.value(QStringLiteral("costcover")))},
         {"owc", ivKey(head.value(QStringLiteral("own_costcover_id")))},
         {"m", ivText(head.value(QStringLiteral("memo")))},
         {"sv", ivText(head.value(QStringLiteral("supply_voucher")))},
         {"u", call.userId > 0 ? QJsonValue(call.userId) : ivKey(call.value("puser"))},
         {"car", ivKey(head.value(QStringLiteral("car_id")))},
         {"f", ivKey(prefix.value(QStringLiteral("default_format_id")))},
         {"o", ivText(head.value(QStringLiteral("order_no")))}});
    // The key is asked for once and then counted up in memory: a first id of 501 and three lines
    // give 501, 502 and 503. Nothing else may insert into this table until the loop is done.
    qint64 itemId = nextKey(db, "internal_voucher_item", "item_id");
    for (const QJsonObject &item : items) {
        const auto v = [&item](const char *name) { return item.value(QString::fromLatin1(name)); };
        // The unit's code is looked up from :u and stored in the line as text, so a later change
        // of the unit's code does not alter a written voucher. A storemove_id that the draft
        // already carries is kept, and the update after posting passes over such lines.
        execute(db,
                QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                               "art_id, description, memo, quantity, q_multiplayer, price, value, order_no, "
                               "serial_number, lst_hide, storemove_id, unit_id, unitname, projectguid) values (:i, :v, "
                               ":no, :t, :arv, :art, :de, :me, :q, :qm, :pr, :va, :o, :sn, :lh, :sm, :u, "
                               "(select code from art_unit where unit_id = :u), :pg)"),
                {{"i", itemId++},
                 {"v", id},
                 {"no", v("item_no")},
                 {"t", v("temptype_id")},
                 {"arv", ivKey(v("arv_id"))},
                 {"art", ivKey(v("art_id"))},
                 {"de", v("description")},
                 {"me", v("memo")},
                 {"q", v("quantity")},
                 {"qm", v("q_multiplayer")},
                 {"pr", v("price")},
                 {"va", v("value")},
                 {"o", ivText(v("order_no"))},
                 {"sn", ivText(v("serial_number"))},
                 {"lh", ivText(v("lst_hide"))},
                 {"sm", ivKey(v("store_move"))},
                 {"u", ivKey(v("unit_id"))},
                 {"pg", ivText(v("projectguid"))}});
    }
    // The stock voucher is prepared from the same prefix, date and site as the internal one and
    // carries its id, which ties the posted moves back to it. It is posted only if the loop below
    // gives it lines.
    StoreMoveVoucher stock;
    stock.prefix = prefixText;
    stock.prefixId = prefixId;
    stock.movetype = int(integer(prefix.value(QStringLiteral("movetype_id"))));
    stock.inOut = int(integer(prefix.value(QStringLiteral("in_out"))));
    stock.date = day;
    stock.siteId = site;
    stock.otherSiteId = integer(head.value(QStringLiteral("other_site")));
    stock.userId = call.userId > 0 ? call.userId : integer(call.value("puser"));
    stock.internalVoucherId = id;
    stock.memo = head.value(QStringLiteral("memo"));
    // A line goes to stock when it is of type 1, has an article and names a place on at least one
    // side: no source but a target is enough. The other lines stay on the internal voucher alone.
    for (const QJsonObject &item : items) {
        const StoreMoveLine line = storeMoveLineOf(item);
        if (integer(item.value(QStringLiteral("temptype_id"))) == 1 && line.artId > 0 &&
            (line.fromType > 0 || line.toType > 0))
            stock.lines.append(line);
    }
    StoreMoveResult result;
    result.internalVoucherId = id;
    if (!stock.lines.isEmpty()) {
        // Posting has to come after the item rows are inserted and before the update below, which
        // finds each line's move by the new voucher id and the item_no. The numbers in item_no
        // must therefore be the same on both vouchers and differ between the lines.
        result.voucherId = postStoreMoveVoucher(db, stock);
        // Each part line names the move that posted it.
        execute(db,
                QStringLiteral(
                    "update internal_voucher_item set storemove_id = (select m.storemove_id from storemove "
                    "m where m.voucher_id = :v and m.item_no = internal_voucher_item.item_no) where "
                    "voucher_id = :i and storemove_id is null and temptype_id = 1"),
                {{"v", result.voucherId}, {"i", id}});
    }
    // Placed on the tray last, when the head, the lines and their move ids are all written.
    PlaceInternalVoucherOnTray(db, id);
    return result;
}

// Gives the whole head row, because its callers need different columns: the reversal marks, the
// date or the prefix. An id without a voucher is refused here, so callers may go on without
// checking for an empty row.
QJsonObject ivWrittenHead(Database &db, qint64 id)
{
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from internal_voucher_head where voucher_id = :v"), {{"v", id}});
    if (head.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 belső bizonylat nem található.").arg(id));
    return head;
}

// A reversed voucher or a reversal is not changed any more.
void ivRefuseReversed(const QJsonObject &head)
{
    // The two columns mark the two sides that ivStorno writes. If voucher 40 is reversed by 41,
    // then 40 has vou_st_id 41 and 41 has vou_std_id 40, and either mark above 0 refuses the
    // change. That also stops a second reversal of 40 and a reversal of 41.
    if (integer(head.value(QStringLiteral("vou_st_id"))) > 0 || integer(head.value(QStringLiteral("vou_std_id"))) > 0)
        refuseStoreMove(-20122, QStringLiteral("A bizonylat sztornózott vagy sztornó bizonylat."));
}

// UPDATE_INERNAL_VOUCHER: the head's memo, supplier voucher, other cost centre and date.
void ivUpdateHead(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("intvid"));
    // Both checks come before the update: the voucher must exist and must not be part of a
    // reversal.
    ivRefuseReversed(ivWrittenHead(db, id));
    const QDate day = voucherDay(call.value("PDATE"));
    // The date is kept when none or an invalid one is sent, since nvl falls back to the stored
    // value. The other three fields have no such fallback: a memo left out of the call clears the
    // stored memo, so callers must send the full set. Prefix, year and serial are not touched, and
    // the voucher keeps its number.
    execute(db,
            QStringLiteral(
                "update internal_voucher_head set other_costcover_id = :c, memo = :m, "
                "supply_voucher_number = :s, voucher_date = nvl(:d, voucher_date) where voucher_id = :v"),
            {{"c", ivKey(call.value("pcostcover"))},
             {"m", ivText(call.value("pmemo"))},
             {"s", ivText(call.value("PSUPPLY"))},
             {"d", day.isValid() ? QJsonValue(voucherDayText(day)) : QJsonValue()},
             {"v", id}});
}

// UPDATE_INTERNAL_VOUCHER_ITEM: one line of a written voucher.
void ivUpdateItem(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PID"));
    // The call names only the line, so its voucher is looked up here for the reversal check, and
    // its type for the comparison below.
    const QJsonObject item = firstRow(db, QStringLiteral("select voucher_id, temptype_id from internal_voucher_item "
                                                         "where item_id = :i"),
                                      {{"i", id}});
    if (item.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 tétel nem található.").arg(id));
    ivRefuseReversed(ivWrittenHead(db, integer(item.value(QStringLiteral("voucher_id")))));
    // The type can be sent but not changed: 0 means that the caller did not state it, and an equal
    // one passes. Which lines go to stock or need a vehicle order was settled by type when the
    // voucher was written.
    const qint64 type = integer(call.value("ptemptype_id"));
    if (type > 0 && type != integer(item.value(QStringLiteral("temptype_id"))))
        refuseStoreMove(-20900, QStringLiteral("A tétel típusa nem változhat."));
    // The line is overwritten as a whole, so a text not sent is cleared. Quantity, price and value
    // are stored as they arrive, and the value is not worked out from the other two. Changing the
    // quantity alone therefore leaves the old value only if the caller sends it again.
    execute(db,
            QStringLiteral("update internal_voucher_item set order_no = :o, description = :de, memo = :m, "
                           "quantity = :q, value = :va, price = :p, unitname = :u where item_id = :i"),
            {{"o", ivText(call.value("porder_no"))},
             {"de", call.value("pdescription")},
             {"m", ivText(call.value("pmemo"))},
             {"q", ivNumber(call.value("pquantity"))},
             {"va", ivNumber(call.value("pvalue"))},
             {"p", ivNumber(call.value("pprice"))},
             {"u", ivText(call.value("unitname"))},
             {"i", id}});
}

// INTERNAL_VOUCHER_STORNO: a negated copy in the prefix's next number of the reversal's
// year; the two vouchers name each other.
QJsonObject ivStorno(Database &db, const ProcedureCall &call)
{
    // The checks run before a serial is taken: the voucher exists, is not part of a reversal, and
    // the date fits.
    const qint64 id = integer(call.value("pvouid"));
    const QJsonObject head = ivWrittenHead(db, id);
    ivRefuseReversed(head);
    // Without a usable date the reversal is dated today by the server's calendar, not the
    // client's.
    QDate day = voucherDay(call.value("pdate"));
    if (!day.isValid())
        day = serverToday(db);
    // The same day is allowed; only an earlier one is refused.
    if (day < voucherDay(head.value(QStringLiteral("voucher_date"))))
        refuseStoreMove(-20121, QStringLiteral("A sztornó dátuma nem lehet korábbi a bizonylat dátumánál."));
    const qint64 prefixId = integer(head.value(QStringLiteral("prefix_id")));
    // The series is that of the reversed voucher's prefix, but in the reversal's year, so a
    // voucher of last year reversed now takes a number of this year.
    const qint64 serial = takeFreeSerial(db, "internal_voucher_head", prefixId,
                                         text(head.value(QStringLiteral("voucher_prefix"))), day.year());
    const qint64 newId = nextKey(db, "internal_voucher_head", "voucher_id");
    // The copy is made inside the database, so columns such as the sites, cost centres and vehicle
    // pass over unchanged. The number, date, memo and user belong to the reversal. Selecting
    // voucher_id into vou_std_id writes the new voucher's half of the link.
    execute(
        db,
        QStringLiteral(
            "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, other_site_id, "
            "other_costcover_id, own_costcover_id, memo, supply_voucher_number, user_id, car_id, "
            "car_km, wkf_id, form_id, vou_std_id, order_no, record_date) select :n, voucher_prefix, :y, "
            ":s, prefix_id, :d, internal_voucher_type_id, in_out_flag, site_id, other_site_id, "
            "other_costcover_id, own_costcover_id, :m, supply_voucher_number, :u, car_id, car_km, "
            "wkf_id, form_id, voucher_id, order_no, SYSDATE() from internal_voucher_head "
            "where voucher_id = :v"),
        {{"n", newId},
         {"y", day.year()},
         {"s", serial},
         {"d", voucherDayText(day)},
         {"m", ivText(call.value("pmemo"))},
         {"u", call.userId > 0 ? QJsonValue(call.userId) : ivKey(call.value("puser"))},
         {"v", id}});
    const qint64 firstItem = nextKey(db, "internal_voucher_item", "item_id");
    // Quantity and value change sign while the price does not: 3 pieces at 100 with value 300
    // become -3 at 100 with -300, so the two vouchers add up to nothing. The last column,
    // original_item_id, ties each new line to the one it reverses.
    execute(db,
            QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, art_id, "
                           "description, memo, quantity, q_multiplayer, price, list_price, value, order_no, "
                           "serial_number, lst_hide, unit_id, unitname, projectguid, car_id, original_item_id) "
                           "select :f + (select count(*) from internal_voucher_item x where x.voucher_id = :v and "
                           "x.item_id < i.item_id), :n, item_no, temptype_id, arv_id, art_id, description, memo, "
                           "-quantity, q_multiplayer, price, list_price, -value, order_no, serial_number, lst_hide, "
                           "unit_id, unitname, projectguid, car_id, item_id from internal_voucher_item i "
                           "where voucher_id = :v"),
            {{"f", firstItem}, {"n", newId}, {"v", id}});
    // The other half of the link. From here on ivRefuseReversed refuses both vouchers, so this
    // update must not be separated from the copy.
    execute(db, QStringLiteral("update internal_voucher_head set vou_st_id = :n where voucher_id = :v"),
            {{"n", newId}, {"v", id}});
    PlaceInternalVoucherOnTray(db, newId);
    // The inventory_busy key is a fixed 0 here; stornoid lets the caller open the new voucher.
    return QJsonObject{{QStringLiteral("stornoid"), newId}, {QStringLiteral("inventory_busy"), 0}};
}

// ADDCHANGESSEND: a record handed over to the accounting export; with pOVERWRITE set an
// earlier handing over of the same record is replaced.
void ivAddChangesSend(Database &db, const ProcedureCall &call)
{
    // Trimming both values and raising the type to upper case makes " inv" and "INV" the same type
    // for the delete below. The data text keeps its letter case, so two texts that differ in case
    // remain two records.
    const QString type = text(call.value("pDATATYPE")).trimmed().toUpper();
    const QString data = text(call.value("pDATASTR")).trimmed();
    if (type.isEmpty() || data.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("Hiányzó feladási adat."));
    // Without the flag an equal earlier row stays and the new one is added beside it. With it,
    // every row of the same type and data goes first, so one remains after the insert.
    if (integer(call.value("pOVERWRITE")) != 0)
        execute(db, QStringLiteral("delete from changes_send where datatype = :t and datastr = :d"),
                {{"t", type}, {"d", data}});
    execute(db,
            QStringLiteral(
                "insert into changes_send (id, datatype, datastr, ident, custom_id, user_name, created) "
                "values (:nk, :t, :d, :i, :c, :u, SYSDATE())"),
            {{"nk", nextKey(db, "changes_send", "id")},
             {"t", type},
             {"d", data},
             {"i", ivText(call.value("pIDENT"))},
             {"c", ivText(call.value("pCUSTOMID"))},
             {"u", ivText(call.value("pUSERNAME"))}});
}

// is_prefixstr_brand(prefix value, brand id): "y" when the prefix serves the brand (a prefix
// that names no brand serves every one); the registers filter vouchers by it.
void ivIsPrefixStrBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // With no brand rows a prefix gives 'y' for brand 5; with a row for brand 3 alone it gives no
    // row for 5. Deleted and unknown prefixes find nothing either. LIMIT 1 keeps the answer single
    // if several prefixes share the value.
    scalarResult(ctx,
                 "SELECT 'y' FROM prefix p WHERE p.prefix_value = ?1 AND p.deleted IS NULL AND (NOT EXISTS (SELECT 1 "
                 "FROM prefix_brand b WHERE b.prefix_id = p.prefix_id) OR EXISTS (SELECT 1 FROM prefix_brand b WHERE "
                 "b.prefix_id = p.prefix_id AND b.brand_id = ?2)) LIMIT 1",
                 {argText(v[0]), argText(v[1])});
}

// The SQL function, the draft kind and the procedures all go onto the database; only the pro-forma
// delete is a server method, because it needs the session's user.
void setupInternalVouchers(AppServer &server)
{
    Database &db = server.database();
    // The 2 is the number of arguments, and it is what allows the function to read v[0] and v[1]
    // unchecked. SQLITE_DETERMINISTIC is not among the flags and must not be added, since the
    // answer depends on the prefix tables.
    registerSqlFunction(db.handle(), "IS_PREFIXSTR_BRAND", 2, SQLITE_UTF8, &db, ivIsPrefixStrBrand);
    // Drafts arrive through the shared store-move writing, which picks the writer by kind, so
    // ivWriteDraft has no procedure name of its own.
    registerStoreMoveKind(db, InternalVoucherMoveKind, {{"intv_edit"}}, &ivWriteDraft);
    // The procedure's name is spelt as the clients have always called it.
    db.registerProcedure(QStringLiteral("UPDATE_INERNAL_VOUCHER"), anyRightOf({"intv_edit"}), [](Database &d, const ProcedureCall &call) {
        // The update functions return nothing, so the lambda supplies the empty object that a
        // procedure has to return; ivStorno returns its own and is registered directly.
        ivUpdateHead(d, call);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("UPDATE_INTERNAL_VOUCHER_ITEM"), anyRightOf({"intv_edit"}), [](Database &d, const ProcedureCall &call) {
        ivUpdateItem(d, call);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("INTERNAL_VOUCHER_STORNO"), anyRightOf({"intv_storno"}), &ivStorno);
    db.registerProcedure(QStringLiteral("ADDCHANGESSEND"), anyRightOf({"intv_edit", "send_elabe", "voucher_edit"}), [](Database &d, const ProcedureCall &call) {
        ivAddChangesSend(d, call);
        return QJsonObject();
    });
    // The internal voucher a pro-forma write made for its print goes once printed: only a
    // pro-forma's voucher, and only the one of the user who printed it.
    server.registerMethod(
        QStringLiteral("invoice_document.delete_proforma_intvoucher"), anyRightOf({"inv_edit"}),
        [&db](RpcContext &ctx, const QJsonArray &p) {
            const QJsonValue id = p.isEmpty() ? QJsonValue() : p.at(0);
            // Both conditions sit in one query: an ordinary voucher has no proforma_usr_id, and
            // null equals no user, so it is refused in the same way as another user's pro-forma
            // voucher or an unknown id.
            const QJsonObject row =
                firstRow(db,
                         QStringLiteral("select voucher_id from internal_voucher_head where "
                                        "voucher_id = :v and proforma_usr_id = :u"),
                         {{"v", integer(id)}, {"u", ctx.session.userId}});
            if (row.isEmpty())
                refuseStoreMove(-20900, QStringLiteral("A(z) %1 belső bizonylat nem díjbekérő nyomtatásának "
                                                       "ideiglenes bizonylata.")
                                            .arg(text(id)));
            // Lines go before the head, so that no line is left pointing at a voucher that no
            // longer exists.
            execute(db, QStringLiteral("delete from internal_voucher_item where voucher_id = :v"),
                    {{"v", integer(id)}});
            execute(db, QStringLiteral("delete from internal_voucher_head where voucher_id = :v"),
                    {{"v", integer(id)}});
            return QJsonValue(true);
        });
}

} // namespace

// Hands setupInternalVouchers over during static initialisation, as nothing above calls it.
const AreaRegistration internalVouchersArea("intvouchers", &setupInternalVouchers);

} // namespace qiro::server
