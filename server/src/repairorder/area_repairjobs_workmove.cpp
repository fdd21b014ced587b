// The parts issue to a repair order on the reference server. A repair order keeps one
// temporary voucher with a prefix of movement type 19 (its original_id the repair order).
// READ_WKF_STOREMOVE puts the reserved quantities of the repair order's part lines that are
// not on the voucher yet onto it, READ_WITEM_STOREMOVES those of the listed lines; each
// item goes from the site's issue store to the voucher's worker, priced as its work item.
// UPDATE_MIXMOVE_HEAD names the worker of the issue lines, deleteworkmovetemp_item and
// DELETEWORKMOVETEMP remove an item or the voucher. WRITE_STOREMOVE of movement type 19
// posts the issues (stock to worker) and the returns (the negative items, worker back to
// the stock of the returned move) and keeps the work items' completed quantities.
// verify_workmove_items writes the parts of fast input (part numbers and quantities in two
// comma lists) as items of the voucher: an unknown part number is refused; a part the job
// has a line for goes against that line, another becomes a new part line of the job.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

constexpr int WorkmoveMoveType = 19;

// The store a repair order's parts leave from: the default store where it stands at the
// order's site (the site's own value of the parameter first), else the site's first own
// store. A Győr order never takes a part out of a Budapest store.
qint64 wmIssueStock(Database &db, qint64 site)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select coalesce((select k.stock_id from stock k where k.site_id = :s and k.deleted is null "
                       "and k.stock_id = coalesce((select b.num_value from system_params_brand b, system_params p "
                       "where b.param_id = p.param_id and p.code = 'def_store' and b.site_id = :s and b.brand_id = 0), "
                       "(select num_value from system_params where code = 'def_store'))), (select min(k.stock_id) "
                       "from stock k where k.site_id = :s and k.deleted is null and coalesce(k.storetype_id, 1) = 1), "
                       "(select num_value from system_params where code = 'def_store'), 1) n from dual"),
        {{"s", site}});
    return integer(row.value(QStringLiteral("n")));
}

qint64 wmHeadSite(Database &db, qint64 head)
{
    return integer(firstRow(db,
                            QStringLiteral("select coalesce((select w.site_id from workform w where w.wkf_id = "
                                           "h.original_id), h.site_id) s from move_temp_head h where h.temp_head_id = :h"),
                            {{"h", head}})
                       .value(QStringLiteral("s")));
}

// The part lines to issue: reserved, not yet issued in full, not on the voucher.
void wmAddLines(Database &db, qint64 head, qint64 site, const QList<QJsonObject> &lines)
{
    const qint64 orderSite = wmHeadSite(db, head);
    const qint64 stock = wmIssueStock(db, orderSite > 0 ? orderSite : site);
    const qint64 worker = integer(firstRow(db,
                                           QStringLiteral("select min(to_id) w from move_temp_item where temp_head_id = "
                                                          ":h and to_type = 2 and quantity > 0"),
                                           {{"h", head}})
                                      .value(QStringLiteral("w")));
    for (const QJsonObject &line : lines) {
        const double reserved = line.value(QStringLiteral("reserved_quantity")).toDouble();
        const double open = line.value(QStringLiteral("quantity")).toDouble() -
                            line.value(QStringLiteral("complete_quantity")).toDouble();
        const double quantity = std::min(reserved, open);
        if (quantity <= 0)
            continue;
        const qint64 item = nextKey(db, "move_temp_item", "temp_id");
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, unit_id, price, discount, tax_id, ksh_id, wkfitem, from_type, "
                               "from_id, to_type, to_id) values (:t, :h, 1, (select coalesce(max(item_no), 0) + 1 from "
                               "move_temp_item where temp_head_id = :h), :a, :d, :q, :u, :p, :disc, :tax, :ksh, :w, 1, "
                               ":s, 2, :worker)"),
                {{"t", item},
                 {"h", head},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"d", line.value(QStringLiteral("description"))},
                 {"q", quantity},
                 {"u", line.value(QStringLiteral("unit_id"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"disc", line.value(QStringLiteral("discount"))},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"ksh", line.value(QStringLiteral("ksh_id"))},
                 {"w", line.value(QStringLiteral("witem_id"))},
                 {"s", stock},
                 {"worker", worker > 0 ? QJsonValue(worker) : QJsonValue()}});
    }
}

const char *const wmLineColumns =
    "select i.witem_id, i.art_id, i.description, i.quantity, coalesce(i.complete_quantity, 0) complete_quantity, "
    "coalesce(i.reserved_quantity, 0) reserved_quantity, i.unit_id, i.price, i.discount, i.tax_id, i.ksh_id from "
    "work_item i, job j where j.job_id = i.job_id and i.witype_id = 1 and i.art_id is not null and "
    "coalesce(j.wkstat_id, j.job_status, 0) < 9 and not exists (select 1 from move_temp_item m where m.temp_head_id = "
    ":h and m.wkfitem = i.witem_id) ";

void wmRequireHead(Database &db, qint64 head)
{
    if (firstRow(db, QStringLiteral("select temp_head_id from move_temp_head where temp_head_id = :h"), {{"h", head}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kiadási bizonylat nem létezik: %1").arg(head), -20900);
}

QJsonObject wmReadWorkformMoves(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    wmRequireHead(db, head);
    const QStringList orders = text(call.value("pborder_id_s")).split(u',', Qt::SkipEmptyParts);
    QString sql = QString::fromLatin1(wmLineColumns) + QStringLiteral("and j.wkf_id = :w");
    QList<QJsonObject> lines = select(db, sql + QStringLiteral(" order by j.job_id, i.item_no"),
                                      {{"h", head}, {"w", integer(call.value("pwkf"))}});
    if (!orders.isEmpty()) {
        // Only the lines of the buyer orders handed over.
        QList<QJsonObject> chosen;
        for (const QJsonObject &line : lines)
            for (const QString &order : orders)
                if (!firstRow(db, QStringLiteral("select buyer_order_id from buyer_order where buyer_order_id = :b and "
                                                 "witem_id = :w"),
                              {{"b", order.trimmed().toLongLong()}, {"w", line.value(QStringLiteral("witem_id"))}})
                         .isEmpty())
                    chosen << line;
        lines = chosen;
    }
    wmAddLines(db, head, integer(call.value("psite")), lines);
    return {{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

QJsonObject wmReadItemMoves(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    wmRequireHead(db, head);
    QList<QJsonObject> lines;
    for (const QString &id : text(call.value("pstore_id_s")).split(u',', Qt::SkipEmptyParts))
        lines << select(db, QString::fromLatin1(wmLineColumns) + QStringLiteral("and i.witem_id = :i"),
                        {{"h", head}, {"i", id.trimmed().toLongLong()}});
    wmAddLines(db, head, integer(call.value("psite")), lines);
    return {{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

QJsonObject wmUpdateHead(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("pid"));
    wmRequireHead(db, head);
    // The outgoing items go where the head now sends them: to the worker, else to the
    // customer, else out of the stock onto the cost cover alone.
    const qint64 worker = integer(call.value("pworker"));
    const qint64 customer = integer(call.value("pcus_id"));
    const qint64 costCover = integer(call.value("pcostcover"));
    const QJsonValue toType = worker > 0 ? QJsonValue(2) : customer > 0 ? QJsonValue(3) : QJsonValue();
    const QJsonValue toId = worker > 0 ? QJsonValue(worker) : customer > 0 ? QJsonValue(customer) : QJsonValue();
    execute(db,
            QStringLiteral("update move_temp_item set to_type = :t, to_id = :w, costcoverid = :c where temp_head_id = "
                           ":h and quantity > 0"),
            {{"t", toType}, {"w", toId}, {"c", costCover > 0 ? QJsonValue(costCover) : QJsonValue()}, {"h", head}});
    execute(db, QStringLiteral("update move_temp_head set costcover = :c, customer = :cu where temp_head_id = :h"),
            {{"c", costCover > 0 ? QJsonValue(costCover) : QJsonValue()},
             {"cu", customer > 0 ? QJsonValue(customer) : QJsonValue()},
             {"h", head}});
    return {};
}

QJsonObject wmDeleteItem(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from move_temp_item where temp_id = :t"), {{"t", integer(call.value("tempid"))}});
    return {};
}

QJsonObject wmDeleteVoucher(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("tempid"));
    execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", head}});
    execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", head}});
    return {};
}

StoreMoveResult wmWrite(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher = storeMoveVoucherOf(draft, call);
    voucher.inOut = 2;
    voucher.wkfId = integer(draft.head.value(QStringLiteral("original_id")));
    for (const QJsonObject &item : draft.items) {
        StoreMoveLine line = storeMoveLineOf(item);
        if (line.quantity >= 0 && (line.toType != 2 || line.toId <= 0))
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs dolgozója.").arg(line.itemNo));
        if (line.quantity < 0) {
            // A return: from the item's receiving side (the worker, or where a part passed on
            // went) back to its source side; without a source, to where the returned move
            // came from.
            const qint64 original = integer(item.value(QStringLiteral("original_id")));
            const QJsonObject move = firstRow(
                db, QStringLiteral("select from_storetype_id, from_id from storemove where storemove_id = :m"),
                {{"m", original}});
            if (move.isEmpty())
                refuseStoreMove(-20900, QStringLiteral("A(z) %1. tétel visszavett mozgása nem létezik.").arg(line.itemNo));
            if (line.toId <= 0)
                refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs dolgozója.").arg(line.itemNo));
            const int sourceType = line.fromType;
            const qint64 sourceId = line.fromId;
            line.quantity = -line.quantity;
            line.fromType = line.toType > 0 ? line.toType : 2;
            line.fromId = line.toId;
            line.toType = sourceType > 0 && sourceId > 0 ? sourceType
                                                         : int(integer(move.value(QStringLiteral("from_storetype_id"))));
            line.toId = sourceType > 0 && sourceId > 0 ? sourceId : integer(move.value(QStringLiteral("from_id")));
            line.originalId = original;
        }
        // A part leaves, or comes back into, a store of the order's own site only.
        for (const auto &[type, id] : {std::pair{line.fromType, line.fromId}, std::pair{line.toType, line.toId}})
            if (type == 1 && id > 0 && voucher.siteId > 0 &&
                integer(firstRow(db, QStringLiteral("select site_id s from stock where stock_id = :k"), {{"k", id}})
                            .value(QStringLiteral("s"))) != voucher.siteId)
                refuseStoreMove(-20900, QStringLiteral("A(z) %1. tétel raktára másik telephelyé.").arg(line.itemNo));
        line.certifiedPrice = line.storePrice;
        voucher.lines << line;
    }
    StoreMoveResult result;
    result.voucherId = postStoreMoveVoucher(db, voucher);
    for (const QJsonObject &item : draft.items) {
        const double quantity = item.value(QStringLiteral("quantity")).toDouble();
        const QJsonValue witem = item.value(QStringLiteral("wkfitem"));
        execute(db,
                QStringLiteral("update work_item set kiadott = coalesce(kiadott, 0) + :q, complete_quantity = "
                               "coalesce(complete_quantity, 0) + :q, reserved_quantity = "
                               "max(coalesce(reserved_quantity, 0) - :q, 0) where witem_id = :w"),
                {{"q", quantity}, {"w", witem}});
        // A part issued no longer waits in the store for the line: its buyer order's
        // reservation goes down as the line's does (a return holds it again).
        execute(db,
                QStringLiteral("update buyer_order set reserved_quantity = max(coalesce(reserved_quantity, 0) - :q, "
                               "0) where witem_id = :w"),
                {{"q", quantity}, {"w", witem}});
        if (quantity < 0)
            execute(db,
                    QStringLiteral("update storemove set storno_quantity = coalesce(storno_quantity, 0) + :q where "
                                   "storemove_id = :m"),
                    {{"q", -quantity}, {"m", item.value(QStringLiteral("original_id"))}});
    }
    return result;
}

// Part numbers with their quantities as items of the repair order's issue voucher, each
// against the job's line of its part (a new line when the job has none), from the source
// to the destination given. Unknown numbers are refused, or (badNumbers given) collected.
void wmWritePartLines(Database &db, qint64 head, qint64 job, const QStringList &parts, const QStringList &quantities,
                      const QJsonValue &fromType, const QJsonValue &fromId, const QJsonValue &toType,
                      const QJsonValue &toId, QJsonArray *badNumbers)
{
    if (parts.size() != quantities.size())
        throw DatabaseError(QStringLiteral("ORA-20900: A cikkszámok és a mennyiségek száma eltér."), -20900);
    for (int i = 0; i < parts.size(); ++i) {
        const QString number = parts.at(i).trimmed().toUpper();
        const double given = quantities.at(i).trimmed().toDouble();
        const double quantity = given != 0 ? given : 1;
        const QJsonObject article = firstRow(
            db, QStringLiteral("select art_id, art_name, art_unit_id from article where upper(art_number) = :n"),
            {{"n", number}});
        if (article.isEmpty()) {
            if (badNumbers) {
                badNumbers->append(number);
                continue;
            }
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen cikkszám: %1").arg(number), -20900);
        }
        QJsonObject line = firstRow(db,
                                    QStringLiteral("select witem_id, price, discount, tax_id, ksh_id from work_item where "
                                                   "job_id = :j and witype_id = 1 and art_id = :a"),
                                    {{"j", job}, {"a", article.value(QStringLiteral("art_id"))}});
        if (line.isEmpty()) {
            const qint64 item = nextKey(db, "work_item", "witem_id");
            execute(db,
                    QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                                   "complete_quantity, reserved_quantity, unit_id, item_no, wkstat_id) values (:w, :j, "
                                   "1, :a, :d, :q, 0, 0, :u, (select coalesce(max(item_no), 0) + 1 from work_item where "
                                   "job_id = :j), (select coalesce(wkstat_id, job_status) from job where job_id = :j))"),
                    {{"w", item},
                     {"j", job},
                     {"a", article.value(QStringLiteral("art_id"))},
                     {"d", article.value(QStringLiteral("art_name"))},
                     {"q", quantity},
                     {"u", article.value(QStringLiteral("art_unit_id"))}});
            line = QJsonObject{{QStringLiteral("witem_id"), item}};
        }
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, unit_id, price, discount, tax_id, ksh_id, wkfitem, from_type, "
                               "from_id, to_type, to_id) values (:t, :h, 1, (select coalesce(max(item_no), 0) + 1 from "
                               "move_temp_item where temp_head_id = :h), :a, :d, :q, :u, :p, :disc, :tax, :ksh, :w, :ft, "
                               ":fi, :tt, :ti)"),
                {{"t", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"a", article.value(QStringLiteral("art_id"))},
                 {"d", article.value(QStringLiteral("art_name"))},
                 {"q", quantity},
                 {"u", article.value(QStringLiteral("art_unit_id"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"disc", line.value(QStringLiteral("discount"))},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"ksh", line.value(QStringLiteral("ksh_id"))},
                 {"w", line.value(QStringLiteral("witem_id"))},
                 {"ft", fromType},
                 {"fi", fromId},
                 {"tt", toType},
                 {"ti", toId}});
    }
}

QJsonObject wmVerifyItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    wmRequireHead(db, head);
    wmWritePartLines(db, head, integer(call.value("pjob_id")),
                     text(call.value("partnumber_s")).split(u',', Qt::SkipEmptyParts),
                     text(call.value("pquantity_s")).split(u',', Qt::SkipEmptyParts), call.value("pFROM_TYPE"),
                     call.value("pFROM_ID"), call.value("pTO_TYPE"), call.value("pTO_ID"), nullptr);
    return {};
}

QStringList wmTexts(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << (v.isString() ? v.toString() : QString::number(v.toDouble()));
    return out;
}

// WRITE_ECAT_SHOPPINGLIST: the part numbers ("SPN" items) of an ECAT shopping list become
// required parts of the repair order's job; the numbers no part carries come back. The
// reference server orders nothing, so no buyer order head comes back.
QJsonObject wmWriteEcatList(Database &db, const ProcedureCall &call)
{
    qint64 job = integer(call.value("pJOB_ID"));
    const qint64 wkf = integer(call.value("pWKF_ID"));
    // Without a job the list makes one on the repair order (origin 3, as a catalogue's job).
    if (job <= 0 && !firstRow(db, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", wkf}}).isEmpty()) {
        job = nextKey(db, "job", "job_id");
        execute(db,
                QStringLiteral("insert into job (job_id, wkf_id, description, job_name, wkstat_id, job_status, orign_id, "
                               "wptype_id) values (:j, :w, :d, :d, :s, :s, 3, :p)"),
                {{"j", job},
                 {"w", wkf},
                 {"d", text(call.value("pJOB_DESC"))},
                 {"s", integer(call.value("pWKSTAT_ID"))},
                 {"p", integer(call.value("pWPTYPE_ID"))}});
    }
    if (firstRow(db, QStringLiteral("select job_id from job where job_id = :j and wkf_id = :w"), {{"j", job}, {"w", wkf}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem ehhez a munkalaphoz tartozik."), -20900);
    QStringList bad;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select item_code, quantity from ecat_shoppinglist_item where head_id = :h and "
                               "upper(item_type) = 'SPN' order by item_id"),
                {{"h", integer(call.value("pHEAD_ID"))}})) {
        const QString number = text(item.value(QStringLiteral("item_code"))).trimmed().toUpper();
        const QJsonObject article = firstRow(
            db, QStringLiteral("select art_id, art_name, art_unit_id from article where upper(art_number) = :n"),
            {{"n", number}});
        if (article.isEmpty()) {
            bad << number;
            continue;
        }
        const double quantity = item.value(QStringLiteral("quantity")).toDouble();
        execute(db,
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                               "complete_quantity, reserved_quantity, unit_id, item_no, wkstat_id) values (:w, :j, 1, "
                               ":a, :d, :q, 0, 0, :u, (select coalesce(max(item_no), 0) + 1 from work_item where "
                               "job_id = :j), :s)"),
                {{"w", nextKey(db, "work_item", "witem_id")},
                 {"j", job},
                 {"a", article.value(QStringLiteral("art_id"))},
                 {"d", article.value(QStringLiteral("art_name"))},
                 {"q", quantity > 0 ? quantity : 1},
                 {"u", article.value(QStringLiteral("art_unit_id"))},
                 {"s", call.value("pWKSTAT_ID")}});
    }
    return QJsonObject{{QStringLiteral("pbad_numbers"), bad.join(u',')}, {QStringLiteral("pORDERHEAD"), 0},
                       {QStringLiteral("pJOB_ID"), job}};
}

void setupRepairJobsWorkmove(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_WKF_STOREMOVE"), anyRightOf({"voucher_edit", "workform_edit"}), &wmReadWorkformMoves);
    db.registerProcedure(QStringLiteral("READ_WITEM_STOREMOVES"), anyRightOf({"voucher_edit", "workform_edit"}), &wmReadItemMoves);
    db.registerProcedure(QStringLiteral("UPDATE_MIXMOVE_HEAD"), anyRightOf({"voucher_edit"}), &wmUpdateHead);
    db.registerProcedure(QStringLiteral("deleteworkmovetemp_item"), anyRightOf({"voucher_edit"}), &wmDeleteItem);
    db.registerProcedure(QStringLiteral("DELETEWORKMOVETEMP"), anyRightOf({"voucher_edit"}), &wmDeleteVoucher);
    db.registerProcedure(QStringLiteral("verify_workmove_items"), anyRightOf({"workform_edit", "voucher_edit"}), &wmVerifyItems);
    db.registerProcedure(QStringLiteral("WRITE_ECAT_SHOPPINGLIST"), anyRightOf({"workform_edit"}), &wmWriteEcatList);
    registerStoreMoveKind(db, WorkmoveMoveType, {{"voucher_edit"}}, &wmWrite);
    // verify_buyer_order_temp(item[, work item]): the price check of an issue line. The
    // stand-in checks only that the part is not sold below its store price (-1); the
    // work item's price and discount stand for the line's where it has one.
    RegisterStatementFunction(
        db, "VERIFY_BUYER_ORDER_TEMP", {1, 2},
        QStringLiteral(
            "SELECT CASE WHEN t.art_id IS NOT NULL AND coalesce(w.price, t.price, 0) * (1 - "
            "coalesce(w.discount, t.discount, 0) / 100) < (SELECT coalesce(a.storeprice, 0) FROM article a "
            "WHERE a.art_id = t.art_id) THEN -1 ELSE 0 END FROM move_temp_item t LEFT JOIN work_item w ON "
            "w.witem_id = coalesce(?2, t.wkfitem) WHERE t.temp_id = ?1"));
    // stock.write_article_temp_items as the parts issue sends it (16 values): the parts of a
    // catalogue's shopping list onto the repair order's issue voucher, against the current
    // job, from the stock given to the worker.
    registerArticleTempItemsLayout(server, 16, [&db](RpcContext &ctx, const QJsonArray &p) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("workform_edit")});
        const qint64 head = integer(p.at(0));
        QJsonArray bad;
        // All lines or none.
        db.exec(QStringLiteral("SAVEPOINT workmove_import"));
        try {
            wmRequireHead(db, head);
            wmWritePartLines(db, head, integer(p.at(13)), wmTexts(p.at(2)), wmTexts(p.at(3)), QJsonValue(1), p.at(5),
                             QJsonValue(2), p.at(12), &bad);
            db.exec(QStringLiteral("RELEASE workmove_import"));
        } catch (...) {
            db.exec(QStringLiteral("ROLLBACK TO workmove_import"));
            db.exec(QStringLiteral("RELEASE workmove_import"));
            throw;
        }
        return QJsonValue(QJsonObject{{QStringLiteral("porderhead"), p.at(10)},
                                      {QStringLiteral("pbad_numbers"), bad},
                                      {QStringLiteral("pdupl_numbers"), QJsonArray()},
                                      {QStringLiteral("inventory_busy"), QJsonArray()}});
    });
}

} // namespace

const AreaRegistration repairJobsWorkmoveArea("repairorder.jobs_workmove", &setupRepairJobsWorkmove);

} // namespace qiro::server
