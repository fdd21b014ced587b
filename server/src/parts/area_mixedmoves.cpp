// The mixed moves voucher: stock movements that are neither sales nor purchases (parts
// used inside the house on a cost cover, taken back into a store, a counted inventory
// surplus). The voucher is a temporary one until WRITE_STOREMOVE posts it on the common
// stock posting core; pasted part numbers reach it through stock.write_article_temp_items
// (the 23-value layout, told from the buyer order's by the voucher's move type).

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

// The move types this voucher posts; the others have windows of their own.
constexpr int MixedMoveTypes[] = {7, 8, 21};

bool isMixedMoveType(qint64 movetype)
{
    for (const int t : MixedMoveTypes)
        if (t == movetype)
            return true;
    return false;
}

// The prefix row of a temporary voucher's head (empty when the head is unknown).
QJsonObject mmHeadPrefix(Database &db, qint64 head)
{
    return firstRow(db,
                    QStringLiteral("select p.prefix_id, p.prefix_value, p.movetype_id, p.in_out, h.customer, "
                                   "h.costcover from move_temp_head h join prefix p on p.prefix_value = h.prefix "
                                   "where h.temp_head_id = :h"),
                    {{"h", head}});
}

StoreMoveResult mmWrite(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher = storeMoveVoucherOf(draft, call);
    voucher.customerId = integer(draft.head.value(QStringLiteral("customer")));
    for (const QJsonObject &item : draft.items) {
        if (integer(item.value(QStringLiteral("temptype_id"))) != 1)
            continue;
        StoreMoveLine line = storeMoveLineOf(item);
        if (voucher.inOut == 2 && (line.fromType <= 0 || line.fromId <= 0))
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs forrás raktára.").arg(line.itemNo));
        if (voucher.inOut == 1 && (line.toType <= 0 || line.toId <= 0))
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs cél raktára.").arg(line.itemNo));
        line.certifiedPrice = item.value(QStringLiteral("price"));
        voucher.lines << line;
    }
    StoreMoveResult result;
    result.voucherId = postStoreMoveVoucher(db, voucher);
    // The booking code of each item and the head's cost cover go with the movements.
    const qint64 costCover = integer(draft.head.value(QStringLiteral("costcover")));
    execute(db,
            QStringLiteral("update storemove set book_id = (select i.arv_id from move_temp_item i where i.temp_id = "
                           "storemove.temp_item_id), costcover_id = :c where voucher_id = :v"),
            {{"c", costCover > 0 ? QJsonValue(costCover) : QJsonValue()}, {"v", result.voucherId}});
    return result;
}

double mmNumber(const QJsonValue &v, double fallback)
{
    const QString t = text(v).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : fallback;
}

// The pasted part numbers with their quantities (blank: one) and prices (blank: the
// part's certified purchase price), from the chosen store for an outgoing voucher or into
// it (or into the partner's store for move types 8 and 21) for an incoming one. Numbers
// that name no part come back.
QJsonValue mmWriteArticles(Database &db, const QJsonArray &p)
{
    const qint64 head = integer(p.at(0));
    const QJsonObject prefix = mmHeadPrefix(db, head);
    const bool outgoing = integer(prefix.value(QStringLiteral("in_out"))) == 2;
    const bool toPartner = text(p.at(14)) == QStringLiteral("R");
    const qint64 store = toPartner ? integer(p.at(19)) : integer(p.at(5));
    const QJsonArray numbers = p.at(2).toArray(), quantities = p.at(3).toArray(), prices = p.at(16).toArray();
    const QJsonValue book = integer(p.at(22)) > 0 ? p.at(22) : QJsonValue();
    const qint64 customer = integer(prefix.value(QStringLiteral("customer")));
    QJsonArray bad;
    qint64 itemNo = lastTempItemNo(db, head);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString number = text(numbers.at(i)).trimmed();
        const QJsonObject article = pastedArticle(db, number);
        if (number.isEmpty() || article.isEmpty()) {
            bad.append(number);
            continue;
        }
        const double quantity = mmNumber(quantities.at(i), 1);
        const double price = mmNumber(prices.at(i), article.value(QStringLiteral("price")).toDouble());
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                               "art_id, description, quantity, q_multiplayer, price, curr_price, value, from_type, "
                               "from_id, to_type, to_id, unit_id) values (:id, :h, 1, :no, :b, :a, :d, :q, 1, :p, "
                               ":p, :v, :ft, :fi, :tt, :ti, :u)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", ++itemNo},
                 {"b", book},
                 {"a", article.value(QStringLiteral("art_id"))},
                 {"d", article.value(QStringLiteral("art_name"))},
                 {"q", quantity},
                 {"p", price},
                 {"v", quantity * price},
                 {"ft", outgoing && store > 0 ? QJsonValue(1) : QJsonValue()},
                 {"fi", outgoing && store > 0 ? QJsonValue(store) : QJsonValue()},
                 {"tt", !outgoing && store > 0 ? QJsonValue(1) : outgoing && customer > 0 ? QJsonValue(3) : QJsonValue()},
                 {"ti", !outgoing && store > 0   ? QJsonValue(store)
                        : outgoing && customer > 0 ? QJsonValue(customer)
                                                   : QJsonValue()},
                 {"u", article.value(QStringLiteral("art_unit_id"))}});
    }
    return QJsonObject{{QStringLiteral("pbad_numbers"), bad}};
}

void setupMixedMoves(AppServer &server)
{
    Database &db = server.database();
    for (const int movetype : MixedMoveTypes)
        registerStoreMoveKind(db, movetype, {{"voucher_edit"}, {"MOVETYPE_raktkoz", "MOVETYPE_Kiad", "MOVETYPE_bev"}},
                              &mmWrite);
    registerArticleTempItemsLayout(
        server, 23,
        [&db](const QJsonArray &p) {
            const QJsonObject prefix = mmHeadPrefix(db, integer(p.at(0)));
            return !prefix.isEmpty() && isMixedMoveType(integer(prefix.value(QStringLiteral("movetype_id"))));
        },
        [&db](RpcContext &ctx, const QJsonArray &p) {
            requireOneRight(db, ctx.session.userId, {QStringLiteral("voucher_edit")});
            return mmWriteArticles(db, p);
        });
}

} // namespace

const AreaRegistration mixedMovesArea("parts.mixed_moves", &setupMixedMoves);

} // namespace qiro::server
