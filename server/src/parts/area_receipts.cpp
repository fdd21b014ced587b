// The receipt without a bill: a temporary voucher of a supplier's goods posted as a stock
// voucher of move type 2 (purchase), 10 or 15; its written voucher's date, supplier
// voucher number and memo changed afterwards; its items certified, taken from the
// manufacturer's billing data, or scanned from the supplier's QR labels (each label
// received once). The supplier's open order lines come in as the supplier invoice
// takes them (READ_SUPPLIER_ORDER_ITEMS); a line the manufacturer cancelled is cancelled
// here too, and one that went to the reclamation store is ordered again for its buyer.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "stockposting.h"
#include "supplierorderstate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace qiro::server {

namespace {

constexpr int ReceiptMoveTypes[] = {2, 10, 15};

// The supplier's goods into the item's destination: the supplier is the move's source
// (a foreign place), the price the item's home-currency price.
StoreMoveResult rcWrite(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher = storeMoveVoucherOf(draft, call);
    voucher.inOut = 1;
    voucher.customerId = integer(draft.head.value(QStringLiteral("customer")));
    voucher.supplyVoucher = draft.head.value(QStringLiteral("supply_voucher"));
    const QJsonObject supplier =
        firstRow(db, QStringLiteral("select excise_number from customer where cus_id = :c"), {{"c", voucher.customerId}});
    const bool exciseSupplier = !text(supplier.value(QStringLiteral("excise_number"))).trimmed().isEmpty();
    StoreMoveResult result;
    bool exciseGoods = false;
    for (const QJsonObject &item : draft.items) {
        StoreMoveLine line = storeMoveLineOf(item);
        line.fromType = 6;
        line.fromId = voucher.customerId;
        line.fromSite = 0;
        line.toSite = voucher.siteId;
        line.certifiedPrice = QJsonValue(decimalNumber(item.value(QStringLiteral("price"))));
        if (line.toType == 1) {
            const QJsonObject store = firstRow(db, QStringLiteral("select excise_allowed from stock where stock_id = :s"),
                                               {{"s", line.toId}});
            // An excise store takes goods only from an excise partner.
            const bool exciseStore = text(store.value(QStringLiteral("excise_allowed"))) == QLatin1String("Y");
            if (exciseStore && !exciseSupplier) {
                result.exciseVoucher = -1;
                return result;
            }
            exciseGoods = exciseGoods || exciseStore;
        }
        voucher.lines << line;
    }
    result.voucherId = postStoreMoveVoucher(db, voucher);
    // Goods into an excise store make an excise voucher (above 0).
    if (exciseGoods) {
        result.exciseVoucher = 1;
        execute(db, QStringLiteral("update voucher set excise_voucher = 1 where voucher_id = :v"),
                {{"v", result.voucherId}});
    }
    // The supplier's own numbers of each line go with its movement.
    execute(db,
            QStringLiteral("update storemove set shipment_note_num = (select i.shipment_note_num from move_temp_item i "
                           "where i.temp_id = storemove.temp_item_id), supplier_invoice_number = (select "
                           "i.supplier_invoice_number from move_temp_item i where i.temp_id = storemove.temp_item_id), "
                           "billing_data_id = (select coalesce(i.billing_data_id, i.wkfitem) from move_temp_item i where i.temp_id = "
                           "storemove.temp_item_id), certified_quantity = 0 where voucher_id = :v"),
            {{"v", result.voucherId}});
    // What a supplier order line brought is completed on it.
    execute(db,
            QStringLiteral("update supplier_order set complete_quantity = nvl(complete_quantity, 0) + (select "
                           "sum(m.quantity) from storemove m where m.voucher_id = :v and m.supplier_order_id = "
                           "supplier_order.supplier_order_id) where supplier_order_id in (select supplier_order_id "
                           "from storemove where voucher_id = :v)"),
            {{"v", result.voucherId}});
    QList<qint64> served;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select distinct supplier_order_id from storemove where voucher_id = :v and "
                                   "supplier_order_id is not null"),
                {{"v", result.voucherId}}))
        served << integer(row.value(QStringLiteral("supplier_order_id")));
    SettleSupplierOrderLines(db, served);
    return result;
}

// One receipt line on the temporary voucher: the part (art_id, art_name, art_unit_id) at
// a currency price, worth rate times as much at home, into a place (to_type, to_id; no
// id: none); the item number follows the voucher's last. Returns its temp id.
struct RcLine
{
    QJsonObject article;
    double quantity = 0, price = 0, rate = 1;
    int toType = 1;
    qint64 toId = 0;
    QJsonValue supplierOrder, billingData, invoiceNumber;
};

qint64 rcInsertLine(Database &db, qint64 head, const RcLine &l)
{
    const qint64 id = nextKey(db, "move_temp_item", "temp_id");
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, price, curr_price, value, curr_netto, to_type, "
                           "to_id, unit_id, rate, sup_order, billing_data_id, supplier_invoice_number) values (:id, :h, "
                           "1, :no, :a, :d, :q, 1, :hp, :p, :hv, :v, :tt, :ti, :u, :r, :o, :b, :inv)"),
            {{"id", id},
             {"h", head},
             {"no", lastTempItemNo(db, head) + 1},
             {"a", l.article.value(QStringLiteral("art_id"))},
             {"d", l.article.value(QStringLiteral("art_name"))},
             {"q", l.quantity},
             {"hp", l.price * l.rate},
             {"p", l.price},
             {"hv", l.quantity * l.price * l.rate},
             {"v", l.quantity * l.price},
             {"tt", l.toType},
             {"ti", l.toId > 0 ? QJsonValue(l.toId) : QJsonValue()},
             {"u", l.article.value(QStringLiteral("art_unit_id"))},
             {"r", l.rate},
             {"o", l.supplierOrder},
             {"b", l.billingData},
             {"inv", l.invoiceNumber}});
    return id;
}

// A list of ids sent as text ("1,2,3").
QList<qint64> rcIds(const QJsonValue &v)
{
    QList<qint64> ids;
    for (const QString &part : text(v).split(u',', Qt::SkipEmptyParts))
        if (const qint64 id = part.trimmed().toLongLong(); id > 0)
            ids << id;
    return ids;
}

// MODIFY_VOUCHER_DATE: a written receipt's date, supplier, supplier voucher number and
// memo; the date not on or before a store closing of its moves.
QJsonObject rcModifyVoucher(Database &db, const ProcedureCall &call)
{
    const qint64 voucher = integer(call.value("vouid"));
    const QDate day = voucherDay(call.value("pdate"));
    if (firstRow(db, QStringLiteral("select voucher_id from voucher where voucher_id = :v"), {{"v", voucher}}).isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 bizonylat nem található.").arg(voucher));
    const QJsonObject closing = firstRow(db, QStringLiteral("select max(c_date) d from close_dates where type = 3"));
    const QDate closed = voucherDay(closing.value(QStringLiteral("d")));
    if (day.isValid() && closed.isValid() && day <= closed)
        refuseStoreMove(-20100, QStringLiteral("Zárás megsértése"));
    execute(db,
            QStringLiteral("update voucher set voucher_date = nvl(:d, voucher_date), cus_id = nvl(:c, cus_id), "
                           "supply_voucher_number = :s, memo = :m where voucher_id = :v"),
            {{"d", day.isValid() ? QJsonValue(voucherDayText(day)) : QJsonValue()},
             {"c", keyOrNull(call.value("pcus_id"))},
             {"s", call.value("psupply_voucher_number")},
             {"m", call.value("pmemo")},
             {"v", voucher}});
    if (day.isValid())
        execute(db, QStringLiteral("update storemove set move_date = :d where voucher_id = :v"),
                {{"d", voucherDayText(day)}, {"v", voucher}});
    return QJsonObject{};
}

// CERTIFY_STOREMOVES: "N" certifies a movement's whole quantity, "Y" takes it back; a
// movement of another site's voucher is refused.
QJsonObject rcCertify(Database &db, const ProcedureCall &call)
{
    const QList<qint64> ids = rcIds(call.value("pstore_id_s"));
    const QStringList flags = text(call.value("pstorno_s")).split(u',');
    const qint64 site = integer(call.value("psite"));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QJsonObject move =
            firstRow(db,
                     QStringLiteral("select m.quantity, v.site_id from storemove m join voucher v on v.voucher_id = "
                                    "m.voucher_id where m.storemove_id = :m"),
                     {{"m", ids.at(i)}});
        if (move.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 mozgás nem található.").arg(ids.at(i)));
        if (site > 0 && integer(move.value(QStringLiteral("site_id"))) != site)
            refuseStoreMove(-20900, QStringLiteral("Más telephely mozgása nem igazolható."));
        const bool takeBack = flags.value(i).trimmed().compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
        execute(db, QStringLiteral("update storemove set certified_quantity = :q where storemove_id = :m"),
                {{"q", takeBack ? 0.0 : decimalNumber(move.value(QStringLiteral("quantity")))}, {"m", ids.at(i)}});
    }
    return QJsonObject{};
}

// READ_BILLING_DATA_ITEMS: the chosen lines of the manufacturer's billing data onto the
// temporary receipt, each part at the billed quantity and price, into the store given; a
// line another receipt holds already is left out and reported (tempitemid -1), and one
// whose order the manufacturer cancelled (shipment code 4) brings no goods.
QJsonObject rcBillingDataItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("tempheadid"));
    const qint64 stock = integer(call.value("pstock_id"));
    const double rate = decimalNumber(call.value("prate")) > 0 ? decimalNumber(call.value("prate")) : 1;
    qint64 last = 0;
    for (const qint64 id : rcIds(call.value("pstore_id_s"))) {
        if (!firstRow(db, QStringLiteral("select temp_id from move_temp_item where billing_data_id = :b and deleted is "
                                         "null"),
                      {{"b", id}})
                 .isEmpty()) {
            last = -1;
            continue;
        }
        const QJsonObject line =
            firstRow(db,
                     QStringLiteral("select b.art_number, b.quantity, b.price, b.invoice_number from billing_data b "
                                    "where b.billing_data_id = :b and b.deleted is null and nvl(b.shipment_code, 0) "
                                    "<> 4"),
                     {{"b", id}});
        const QJsonObject article = pastedArticle(db, text(line.value(QStringLiteral("art_number"))));
        if (line.isEmpty() || article.isEmpty())
            continue;
        RcLine l;
        l.article = article;
        l.quantity = decimalNumber(line.value(QStringLiteral("quantity")));
        l.price = decimalNumber(line.value(QStringLiteral("price")));
        l.rate = rate;
        l.toId = stock;
        l.billingData = id;
        l.invoiceNumber = line.value(QStringLiteral("invoice_number"));
        last = rcInsertLine(db, head, l);
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QString()}, {QStringLiteral("tempitemid"), last}};
}

// storno_supplier_order: the supplier order line cancelled for the quantity the
// manufacturer's billing data reported as not coming.
QJsonObject rcStornoSupplierOrder(Database &db, const ProcedureCall &call)
{
    const qint64 line = integer(call.value("pordid"));
    if (firstRow(db, QStringLiteral("select supplier_order_id from supplier_order where supplier_order_id = :o"),
                 {{"o", line}})
            .isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 szállítói rendelés tétel nem található.").arg(line));
    execute(db,
            QStringLiteral("update supplier_order set storno = 'Y', storno_quantity = nvl(storno_quantity, 0) + :q "
                           "where supplier_order_id = :o"),
            {{"q", decimalNumber(call.value("pquantity"))}, {"o", line}});
    return QJsonObject{};
}

// verify_excise_temp: above 0 when the temporary voucher takes goods into an excise store.
QJsonObject rcVerifyExciseTemp(Database &db, const ProcedureCall &call)
{
    const QJsonObject n = firstRow(
        db,
        QStringLiteral("select count(*) n from move_temp_item i join stock s on s.stock_id = i.to_id where "
                       "i.temp_head_id = :h and i.deleted is null and nvl(i.to_type, 1) = 1 and s.excise_allowed = 'Y'"),
        {{"h", integer(call.value("pid"))}});
    return QJsonObject{{QStringLiteral("result"), integer(n.value(QStringLiteral("n")))}};
}

// The QR labels of the demo suppliers: "part number;quantity;label id".
const char QrLayout[] = R"({"separator":";","fields":["art_number","quantity","label_id"]})";

QJsonValue rcWriteQrItem(Database &db, const QJsonArray &p)
{
    const QString scanned = text(p.at(0)).trimmed();
    const QJsonObject layout = QJsonDocument::fromJson(text(p.at(1)).toUtf8()).object();
    const qint64 head = integer(p.at(3));
    const qint64 stock = integer(p.at(4));
    const QStringList parts = scanned.split(text(layout.value(QStringLiteral("separator"))));
    const QJsonArray fields = layout.value(QStringLiteral("fields")).toArray();
    QJsonObject label;
    for (qsizetype i = 0; i < fields.size(); ++i)
        label.insert(fields.at(i).toString(), parts.value(i).trimmed());
    const QString labelId = text(label.value(QStringLiteral("label_id")));
    const QJsonObject article =
        firstRow(db,
                 QStringLiteral("select art_id, art_name, art_unit_id, nvl(certified_purchprice, 0) price, "
                                "eurocode from article where upper(art_number) = upper(:n) and deleted is null"),
                 {{"n", text(label.value(QStringLiteral("art_number")))}});
    if (parts.size() < fields.size() || labelId.isEmpty() || article.isEmpty())
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("ORA-10: Ismeretlen vonalkód")}};
    if (!firstRow(db, QStringLiteral("select label_id from qrcode_received where label_id = :l"), {{"l", labelId}})
             .isEmpty())
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("ORA-11: A tételt már bevételezték")}};
    const double quantity = decimalNumber(label.value(QStringLiteral("quantity"))) > 0
                                ? decimalNumber(label.value(QStringLiteral("quantity")))
                                : 1;
    RcLine l;
    l.article = article;
    l.quantity = quantity;
    l.price = decimalNumber(article.value(QStringLiteral("price")));
    l.toId = stock;
    const qint64 id = rcInsertLine(db, head, l);
    execute(db, QStringLiteral("insert into qrcode_received (label_id, temp_id) values (:l, :t)"),
            {{"l", labelId}, {"t", id}});
    return QJsonObject{{QStringLiteral("error"), QString()},
                       {QStringLiteral("inventory_busy"), QString()},
                       {QStringLiteral("eurocode"), article.value(QStringLiteral("eurocode"))},
                       {QStringLiteral("tmpitemid"), id},
                       {QStringLiteral("head_updated"), QString()}};
}

// stock.write_article_temp_items as the receipt sends it (19 arguments): the pasted part
// numbers with their quantities (blank: one) and currency prices (blank: the part's
// certified purchase price) into the default warehouse (argument 6; none for move type
// 10, whose goods go to the supplier's consignment stock, argument 19). Numbers no part
// carries come back.
QJsonValue rcWriteArticles(Database &db, const QJsonArray &p)
{
    const qint64 head = integer(p.at(0));
    const qint64 store = integer(p.at(5));
    const double rate = decimalNumber(p.at(7)) > 0 ? decimalNumber(p.at(7)) : 1;
    const qint64 consignment = integer(p.at(18));
    const QJsonArray numbers = p.at(2).toArray(), quantities = p.at(3).toArray(), prices = p.at(16).toArray();
    QJsonArray bad;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString number = text(numbers.at(i)).trimmed();
        const QJsonObject article = pastedArticle(db, number);
        if (number.isEmpty() || article.isEmpty()) {
            bad.append(number);
            continue;
        }
        const double quantity = text(quantities.at(i)).trimmed().isEmpty() ? 1 : decimalNumber(quantities.at(i));
        const double price = text(prices.at(i)).trimmed().isEmpty()
                                 ? decimalNumber(article.value(QStringLiteral("price"))) / rate
                                 : decimalNumber(prices.at(i));
        RcLine l;
        l.article = article;
        l.quantity = quantity;
        l.price = price;
        l.rate = rate;
        l.toType = consignment > 0 ? 6 : 1;
        l.toId = consignment > 0 ? consignment : store;
        rcInsertLine(db, head, l);
    }
    return QJsonObject{{QStringLiteral("pbad_numbers"), bad}};
}

void setupReceipts(AppServer &server)
{
    Database &db = server.database();
    // The receipt window changes a receipt under the voucher right and a receipt kind's right.
    const RightNeed receipt{{QStringLiteral("voucher_edit")},
                            {QStringLiteral("MOVETYPE_besz"), QStringLiteral("MOVETYPE_bizvetel"),
                             QStringLiteral("MOVETYPE_bizadas"), QStringLiteral("MOVETYPE_biz_besz"),
                             QStringLiteral("MOVETYPE_Tarol_atv")}};
    for (const int movetype : ReceiptMoveTypes)
        registerStoreMoveKind(db, movetype, receipt, &rcWrite);
    registerArticleTempItemsLayout(server, 19, [&db, receipt](RpcContext &ctx, const QJsonArray &p) {
        db.requireNeed(ctx.session.userId, receipt);
        return rcWriteArticles(db, p);
    });
    db.registerProcedure(QStringLiteral("MODIFY_VOUCHER_DATE"), needs(receipt), &rcModifyVoucher);
    db.registerProcedure(QStringLiteral("CERTIFY_STOREMOVES"), needs(receipt), &rcCertify);
    db.registerProcedure(QStringLiteral("READ_BILLING_DATA_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &rcBillingDataItems);
    db.registerProcedure(QStringLiteral("storno_supplier_order"), needs(receipt), &rcStornoSupplierOrder);
    db.registerProcedure(QStringLiteral("verify_excise_temp"), anyUser(AnyUser::Lookup), &rcVerifyExciseTemp);
    // stock.write_stock_vouchers(document): the temporary voucher posted as WRITE_STOREMOVE
    // posts it, the result under the names the receipt reads.
    server.registerMethod(QStringLiteral("stock.write_stock_vouchers"), byData("the rights of the voucher's kind, checked by WRITE_STOREMOVE", {"voucher_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        ProcedureCall call;
        call.name = QStringLiteral("WRITE_STOREMOVE");
        call.userId = ctx.session.userId;
        for (const char *name : {"pid", "puser", "psite", "pdec", "plang", "delete_temp"})
            call.params.append(ProcedureParam{QLatin1String(name), QString(), QStringLiteral("IN"),
                                              memberOf(doc, QLatin1String(name))});
        const QJsonObject out = writeStoreMoveDraft(db, call);
        return QJsonValue(QJsonObject{{QStringLiteral("EXCISE_VOUCHER"), out.value(QStringLiteral("excise_voucher"))},
                                      {QStringLiteral("VOUID"), out.value(QStringLiteral("vouid"))}});
    });
    server.registerMethod(QStringLiteral("stock.get_qrcode_items"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &) {
        return QJsonValue(QString::fromLatin1(QrLayout));
    });
    server.registerMethod(QStringLiteral("stock.write_qrcode_item_to_tmp"), needs(receipt),
                          [&db](RpcContext &, const QJsonArray &p) { return rcWriteQrItem(db, p); });
}

} // namespace

const AreaRegistration receiptsArea("receipts", &setupReceipts);

} // namespace qiro::server
