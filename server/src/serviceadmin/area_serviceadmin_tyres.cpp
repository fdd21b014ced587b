// Tyre storage: a customer's set of tyres kept in the workshop's store. The voucher
// window works on a working copy (a temporary head with one stock line and a tyre line)
// that read_gumitarolas_voucher makes, write_gumitarolas_temp rewrites and
// insert_gumitarolas_voucher turns into the receipt voucher of move type 20: a stock
// line into store type 8 kept under the vehicle's car guid and the rack locator, the
// tyre data on the voucher's second text line. An edited set keeps its voucher and stock
// line and takes the new tyre data, payer and locator. Giving a set back is the common
// VOUCHER_STORNO. The tyre registers are read with stock.get_user_statcode_list.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

constexpr int TyreMoveType = 20;
constexpr int TyreStoreType = 8;

[[noreturn]] void tyRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + message, -20900);
}

QJsonValue tyKey(qint64 v)
{
    return v > 0 ? QJsonValue(v) : QJsonValue();
}

QJsonValue tyText(const QJsonValue &v)
{
    const QString t = text(v);
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// The tyre columns shared by the voucher's text line and the working copy's tyre line.
const char *const tyreColumns[] = {"tire_type_id",    "tire_unit_id",  "tire_brand_id_1", "tire_size_id_1",
                                   "tire_brand_id_2", "tire_size_id_2", "tire_load_id",   "tire_speed_id",
                                   "worker_id",       "wheel_covers",   "center_caps",    "wheel_nuts",
                                   "tire_state_fl",   "tire_state_fr",  "tire_state_rl",  "tire_state_rr"};

// Copies the tyre columns (and the memo) of one row into the other table's row.
void tyCopyTyreLine(Database &db, const QJsonObject &from, const QString &table, const QString &keyColumn,
                    qint64 key)
{
    for (const char *column : tyreColumns)
        execute(db, QStringLiteral("update %1 set %2 = :v where %3 = :k").arg(table, QLatin1String(column), keyColumn),
                {{"v", from.value(QLatin1String(column))}, {"k", key}});
    execute(db, QStringLiteral("update %1 set memo = :m where %2 = :k").arg(table, keyColumn),
            {{"m", tyText(from.value(QStringLiteral("memo")))}, {"k", key}});
}

qint64 tyTempMemoId(Database &db, qint64 head)
{
    return integer(firstRow(db,
                            QStringLiteral("select move_temp_memo_id id from move_temp_memo where temp_id = :h and "
                                           "memo_type = 'TYRE'"),
                            {{"h", head}})
                       .value(QStringLiteral("id")));
}

// A new tyre line of the working copy.
qint64 tyNewTempMemo(Database &db, qint64 head)
{
    const qint64 id = nextKey(db, "move_temp_memo", "move_temp_memo_id");
    execute(db,
            QStringLiteral("insert into move_temp_memo (move_temp_memo_id, temp_id, memo_type) values (:i, :h, 'TYRE')"),
            {{"i", id}, {"h", head}});
    return id;
}

qint64 tyTempItemId(Database &db, qint64 head)
{
    return integer(firstRow(db,
                            QStringLiteral("select min(temp_id) id from move_temp_item where temp_head_id = :h"),
                            {{"h", head}})
                       .value(QStringLiteral("id")));
}

// read_gumitarolas_voucher(pvoucher_id, pprefix, puser) -> tempid: the working copy of a
// stored set, or an empty one under the prefix for a new set (a new set without a prefix
// is refused: nothing could number it).
QJsonObject tyRead(Database &db, const ProcedureCall &call)
{
    const qint64 voucherId = integer(call.value("pvoucher_id"));
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    QJsonObject voucher, line, memo;
    QString prefix = text(call.value("pprefix")).trimmed();
    qint64 site = 0;
    if (voucherId > 0) {
        voucher = firstRow(db, QStringLiteral("select * from voucher where voucher_id = :v and movetype = :m"),
                           {{"v", voucherId}, {"m", TyreMoveType}});
        if (voucher.isEmpty())
            tyRefuse(QStringLiteral("A(z) %1 gumitárolási bizonylat nem található.").arg(voucherId));
        if (integer(voucher.value(QStringLiteral("vou_st_id"))) > 0 ||
            integer(voucher.value(QStringLiteral("vou_std_id"))) > 0)
            tyRefuse(QStringLiteral("A gumi már ki lett adva, a bizonylat nem módosítható."));
        line = firstRow(db,
                        QStringLiteral("select * from storemove where voucher_id = :v and to_storetype_id = :t order "
                                       "by item_no, storemove_id"),
                        {{"v", voucherId}, {"t", TyreStoreType}});
        memo = firstRow(db, QStringLiteral("select * from storemove_memo where voucher_id = :v and item_no = 2"),
                        {{"v", voucherId}});
        prefix = text(voucher.value(QStringLiteral("voucher_prefix")));
        site = integer(voucher.value(QStringLiteral("site_id")));
    } else {
        if (prefix.isEmpty())
            tyRefuse(QStringLiteral("Új gumitárolási bizonylathoz előtagot kell választani."));
        const QJsonObject p = firstRow(
            db,
            QStringLiteral("select site_id from prefix where prefix_value = :p and movetype_id = :m and deleted is null"),
            {{"p", prefix}, {"m", TyreMoveType}});
        if (p.isEmpty())
            tyRefuse(QStringLiteral("A(z) %1 előtag nem gumitárolási előtag.").arg(prefix));
        // A set lies in the store of the site that takes it in; a prefix serves every
        // site it is valid for, so its own site is only the fallback of a call without one.
        site = db.actor().siteId > 0 ? db.actor().siteId : integer(p.value(QStringLiteral("site_id")));
    }
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    const qint64 carId = integer(voucher.value(QStringLiteral("car_id")));
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, prefix, original_id, customer, "
                           "car_id, site_id) values (:h, :u, nvl(:d, SYSDATE()), :p, :o, :c, :car, :s)"),
            {{"h", head},
             {"u", tyKey(user)},
             {"d", voucher.value(QStringLiteral("voucher_date"))},
             {"p", prefix},
             {"o", tyKey(voucherId)},
             {"c", tyKey(integer(voucher.value(QStringLiteral("cus_id"))))},
             {"car", tyKey(carId)},
             {"s", tyKey(site)}});
    if (!line.isEmpty()) {
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "quantity, locator, serial_number, unit_id, store_move) values (:i, :h, 1, 1, :a, :q, "
                               ":l, :sn, :u, :sm)"),
                {{"i", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"q", line.value(QStringLiteral("quantity"))},
                 {"l", line.value(QStringLiteral("location"))},
                 {"sn", line.value(QStringLiteral("serial_number"))},
                 {"u", line.value(QStringLiteral("art_unit_id"))},
                 {"sm", line.value(QStringLiteral("storemove_id"))}});
    }
    // A dropped working copy leaves its tyre line behind; the new head may carry its id.
    execute(db, QStringLiteral("delete from move_temp_memo where temp_id = :h"), {{"h", head}});
    const qint64 memoId = tyNewTempMemo(db, head);
    if (!memo.isEmpty())
        tyCopyTyreLine(db, memo, QStringLiteral("move_temp_memo"), QStringLiteral("move_temp_memo_id"), memoId);
    return QJsonObject{{QStringLiteral("tempid"), head}};
}

// write_gumitarolas_temp: the window's row written onto the working copy.
QJsonObject tyWriteTemp(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("ptemp_head"));
    const QJsonObject h =
        firstRow(db, QStringLiteral("select * from move_temp_head where temp_head_id = :h"), {{"h", head}});
    if (h.isEmpty())
        tyRefuse(QStringLiteral("A gumitárolás munkapéldánya nem található."));
    const qint64 carId = integer(call.value("pcar_id"));
    const QString prefix = text(call.value("pprefix")).trimmed();
    execute(db,
            QStringLiteral("update move_temp_head set customer = :c, car_id = :car, prefix = nvl(:p, prefix), usr_id = "
                           "nvl(:u, usr_id) where temp_head_id = :h"),
            {{"c", tyKey(integer(call.value("pcus_id")))},
             {"car", tyKey(carId)},
             {"p", prefix.isEmpty() ? QJsonValue() : QJsonValue(prefix)},
             {"u", tyKey(call.userId)},
             {"h", head}});
    qint64 item = tyTempItemId(db, head);
    if (item <= 0) {
        item = nextKey(db, "move_temp_item", "temp_id");
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no) values (:i, "
                               ":h, 1, 1)"),
                {{"i", item}, {"h", head}});
    }
    // The stock line of a stored set keeps its article and quantity.
    const bool stored = integer(h.value(QStringLiteral("original_id"))) > 0;
    execute(db,
            QStringLiteral("update move_temp_item set art_id = case when :stored = 1 then art_id else :a end, quantity "
                           "= case when :stored = 1 then quantity else :q end, unit_id = nvl(:u, unit_id), locator = "
                           ":l, serial_number = :sn where temp_id = :i"),
            {{"stored", stored ? 1 : 0},
             {"a", tyKey(integer(call.value("pARTID")))},
             {"q", call.value("pquantity")},
             {"u", tyKey(integer(call.value("wUNIT")))},
             {"l", tyText(call.value("plocator"))},
             {"sn", carId > 0 ? tyText(call.value("pcarguid")) : QJsonValue()},
             {"i", item}});
    qint64 memoId = tyTempMemoId(db, head);
    if (memoId <= 0)
        memoId = tyNewTempMemo(db, head);
    QJsonObject tyre{{QStringLiteral("memo"), call.value("pmemo")}};
    for (const char *column : tyreColumns) {
        const QString param = QStringLiteral("p") + QString::fromLatin1(column).toUpper();
        tyre.insert(QLatin1String(column), call.value(param.toLatin1().constData()));
    }
    tyCopyTyreLine(db, tyre, QStringLiteral("move_temp_memo"), QStringLiteral("move_temp_memo_id"), memoId);
    return QJsonObject();
}

QString tyVoucherNo(Database &db, qint64 voucherId)
{
    return text(firstRow(db,
                         QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from "
                                        "voucher where voucher_id = :v"),
                         {{"v", voucherId}})
                    .value(QStringLiteral("n")));
}

// insert_gumitarolas_voucher(ptemp_head) -> pvoucher_id, pvoucher_no. A set without an
// identified vehicle, article, quantity or locator is refused.
QJsonObject tyInsert(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("ptemp_head"));
    const QJsonObject h =
        firstRow(db, QStringLiteral("select * from move_temp_head where temp_head_id = :h"), {{"h", head}});
    if (h.isEmpty())
        tyRefuse(QStringLiteral("A gumitárolás munkapéldánya nem található."));
    const QJsonObject item = firstRow(
        db, QStringLiteral("select * from move_temp_item where temp_id = :i"), {{"i", tyTempItemId(db, head)}});
    const QJsonObject tyre = firstRow(db, QStringLiteral("select * from move_temp_memo where move_temp_memo_id = :i"),
                                      {{"i", tyTempMemoId(db, head)}});
    const qint64 carId = integer(h.value(QStringLiteral("car_id")));
    const QString carGuid =
        text(firstRow(db, QStringLiteral("select car_guid from car where car_id = :c"), {{"c", carId}})
                 .value(QStringLiteral("car_guid")));
    const QString locator = text(item.value(QStringLiteral("locator"))).trimmed();
    if (carId <= 0 || carGuid.isEmpty())
        tyRefuse(QStringLiteral("A gumitároláshoz jármű kell."));
    if (integer(item.value(QStringLiteral("art_id"))) <= 0)
        tyRefuse(QStringLiteral("A gumitároláshoz cikk kell."));
    if (decimalNumber(item.value(QStringLiteral("quantity"))) <= 0)
        tyRefuse(QStringLiteral("A gumitároláshoz mennyiség kell."));
    if (locator.isEmpty())
        tyRefuse(QStringLiteral("A gumitároláshoz lokátor kell."));
    const QString moveMemo = QStringLiteral(" Locator = ") + locator;
    qint64 voucherId = integer(h.value(QStringLiteral("original_id")));
    if (voucherId > 0) {
        const QJsonObject v = firstRow(db, QStringLiteral("select * from voucher where voucher_id = :v"),
                                       {{"v", voucherId}});
        if (v.isEmpty() || integer(v.value(QStringLiteral("vou_st_id"))) > 0)
            tyRefuse(QStringLiteral("A gumi már ki lett adva, a bizonylat nem módosítható."));
        const QJsonObject move = firstRow(
            db,
            QStringLiteral("select * from storemove where voucher_id = :v and to_storetype_id = :t order by item_no"),
            {{"v", voucherId}, {"t", TyreStoreType}});
        // The set moves to its new rack: its stock row and its move name the locator.
        execute(db,
                QStringLiteral("update store set location = :l where storetype_id = :t and art_id = :a and "
                               "serial_number = :sn and nvl(location, ' ') = nvl(:old, ' ')"),
                {{"l", locator},
                 {"t", TyreStoreType},
                 {"a", move.value(QStringLiteral("art_id"))},
                 {"sn", move.value(QStringLiteral("serial_number"))},
                 {"old", move.value(QStringLiteral("location"))}});
        execute(db, QStringLiteral("update storemove set location = :l, memo = :m where storemove_id = :s"),
                {{"l", locator}, {"m", moveMemo}, {"s", move.value(QStringLiteral("storemove_id"))}});
        execute(db, QStringLiteral("update voucher set cus_id = :c where voucher_id = :v"),
                {{"c", tyKey(integer(h.value(QStringLiteral("customer"))))}, {"v", voucherId}});
    } else {
        const QString prefix = text(h.value(QStringLiteral("prefix")));
        const QJsonObject p = firstRow(
            db, QStringLiteral("select prefix_id, site_id from prefix where prefix_value = :p and movetype_id = :m"),
            {{"p", prefix}, {"m", TyreMoveType}});
        if (p.isEmpty())
            tyRefuse(QStringLiteral("A(z) %1 előtag nem gumitárolási előtag.").arg(prefix));
        StoreMoveVoucher voucher;
        voucher.prefix = prefix;
        voucher.prefixId = integer(p.value(QStringLiteral("prefix_id")));
        voucher.movetype = TyreMoveType;
        voucher.inOut = 1;
        voucher.siteId = integer(h.value(QStringLiteral("site_id")));
        if (voucher.siteId <= 0)
            voucher.siteId = db.actor().siteId > 0 ? db.actor().siteId : integer(p.value(QStringLiteral("site_id")));
        voucher.customerId = integer(h.value(QStringLiteral("customer")));
        voucher.userId = call.userId > 0 ? call.userId : integer(h.value(QStringLiteral("usr_id")));
        StoreMoveLine line;
        line.artId = integer(item.value(QStringLiteral("art_id")));
        line.quantity = decimalNumber(item.value(QStringLiteral("quantity")));
        line.toType = TyreStoreType;
        line.unitId = item.value(QStringLiteral("unit_id"));
        line.memo = moveMemo;
        line.tempItemId = integer(item.value(QStringLiteral("temp_id")));
        line.serialNumber = carGuid;
        line.location = locator;
        voucher.lines.append(line);
        voucherId = postStoreMoveVoucher(db, voucher);
        execute(db, QStringLiteral("update voucher set car_id = :c where voucher_id = :v"),
                {{"c", carId}, {"v", voucherId}});
        execute(db,
                QStringLiteral("update store set site_id = :s where storetype_id = :t and serial_number = :sn and "
                               "location = :l and site_id is null"),
                {{"s", tyKey(voucher.siteId)}, {"t", TyreStoreType}, {"sn", carGuid}, {"l", locator}});
    }
    qint64 memoId = integer(
        firstRow(db, QStringLiteral("select storemove_memo_id id from storemove_memo where voucher_id = :v and item_no = 2"),
                 {{"v", voucherId}})
            .value(QStringLiteral("id")));
    if (memoId <= 0) {
        memoId = nextKey(db, "storemove_memo", "storemove_memo_id");
        execute(db,
                QStringLiteral("insert into storemove_memo (storemove_memo_id, voucher_id, item_no) values (:i, :v, 2)"),
                {{"i", memoId}, {"v", voucherId}});
    }
    tyCopyTyreLine(db, tyre, QStringLiteral("storemove_memo"), QStringLiteral("storemove_memo_id"), memoId);
    return QJsonObject{{QStringLiteral("pvoucher_id"), voucherId},
                       {QStringLiteral("pvoucher_no"), tyVoucherNo(db, voucherId)}};
}

void setupServiceAdminTyres(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("read_gumitarolas_voucher"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &tyRead);
    db.registerProcedure(QStringLiteral("write_gumitarolas_temp"), anyRightOf({"W-MOVETYPE_Tarol_atv"}), &tyWriteTemp);
    db.registerProcedure(QStringLiteral("insert_gumitarolas_voucher"), anyRightOf({"W-MOVETYPE_Tarol_atv"}), &tyInsert);
    // stock.get_user_statcode_list({statcode_type_code, order_by}): the codes of a type.
    server.registerMethod(QStringLiteral("stock.get_user_statcode_list"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        const QString order = text(memberOf(doc, QStringLiteral("order_by"))).compare(QLatin1String("code"),
                                                                                         Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("u.statcode")
                                  : QStringLiteral("u.name");
        return QJsonValue(db.executeQuery(
            QStringLiteral("select u.statcode_id id, u.statcode code, u.name description, u.statcodetype_id "
                           "statcode_type_id, t.code statcode_type_code, 'n' chk_box from user_statcode u join "
                           "statcode_type t on t.statcodetype_id = u.statcodetype_id where upper(t.code) = upper(:t) "
                           "and u.deleted is null order by %1, u.statcode_id")
                .arg(order),
            bindList({{"t", text(memberOf(doc, QStringLiteral("statcode_type_code")))}})));
    });
}

const AreaRegistration serviceAdminTyresArea("serviceadmin_tyres", &setupServiceAdminTyres);

} // namespace

} // namespace qiro::server
