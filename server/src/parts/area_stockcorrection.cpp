// The stock and locator correction's temporary voucher (stock.create_stock_correction_temp):
// a quantity change becomes a mixed moves voucher of the inventory prefix of its
// direction (the surplus in, the shortage out, with the shortage's booking code), a
// locator-only change a site move voucher of the prefix the user chose, moving the part
// from its old locator to the new one in the same store. Refusals come back as a code and
// the name the client shows with it, never as an error.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>

namespace qiro::server {

namespace {

QJsonObject scRefusal(const QString &code, const QString &message)
{
    return QJsonObject{{QStringLiteral("error"), code}, {QStringLiteral("message"), message},
                       {QStringLiteral("tempid"), QJsonValue()}};
}

QJsonValue scCreate(Database &db, const Session &session, const QJsonArray &p)
{
    QString prefix = text(p.at(0)).trimmed();
    const qint64 part = integer(p.at(1));
    const qint64 stock = integer(p.at(2));
    const double oldQuantity = p.at(3).toDouble();
    const QString oldLocation = text(p.at(4)).trimmed();
    const double newQuantity = p.at(5).toDouble();
    const QString newLocation = text(p.at(6)).trimmed().toUpper();
    const QJsonObject article =
        firstRow(db, QStringLiteral("select art_id, art_name, art_unit_id from article where art_id = :a"), {{"a", part}});
    if (article.isEmpty())
        return scRefusal(QStringLiteral("art_id_not_found"), QString::number(part));
    const bool quantityChange = newQuantity != oldQuantity;
    const bool shortage = newQuantity < oldQuantity;
    if (quantityChange) {
        // The inventory prefix of the direction is a setting of the installation.
        const QString setting = shortage ? QStringLiteral("inv_minus_prefix") : QStringLiteral("inv_plus_prefix");
        prefix = systemParamText(db, setting).trimmed();
        if (prefix.isEmpty())
            return scRefusal(QStringLiteral("prefix_not_found"), setting);
        if (shortage && systemParamText(db, QStringLiteral("inv_minus_booking_code")).trimmed().isEmpty())
            return scRefusal(QStringLiteral("inv_minus_booking_code_not_found"),
                             QStringLiteral("inv_minus_booking_code"));
    }
    if (firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p"), {{"p", prefix}}).isEmpty())
        return scRefusal(QStringLiteral("prefix_not_found"), prefix);
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, site_id, memo) values "
                           "(:h, :u, :p, datetime('now'), :s, :m)"),
            {{"h", head},
             {"u", session.userId},
             {"p", prefix},
             {"s", session.siteId > 0 ? QJsonValue(session.siteId) : QJsonValue()},
             {"m", QStringLiteral("Készlet és lokátor korrekció")}});
    // Into the store for a surplus or a locator move, out of it for a shortage.
    const double quantity = quantityChange ? std::fabs(newQuantity - oldQuantity) : oldQuantity;
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, locator, locator1, from_type, from_id, to_type, "
                           "to_id, unit_id) values (:id, :h, 1, 1, :a, :d, :q, 1, :loc, :loc1, :ft, :fi, :tt, :ti, "
                           ":u)"),
            {{"id", nextKey(db, "move_temp_item", "temp_id")},
             {"h", head},
             {"a", part},
             {"d", article.value(QStringLiteral("art_name"))},
             {"q", quantity},
             {"loc", newLocation.isEmpty() ? QJsonValue() : QJsonValue(newLocation)},
             {"loc1", oldLocation.isEmpty() ? QJsonValue() : QJsonValue(oldLocation)},
             {"ft", quantityChange && !shortage ? QJsonValue() : QJsonValue(1)},
             {"fi", quantityChange && !shortage ? QJsonValue() : QJsonValue(stock)},
             {"tt", quantityChange && shortage ? QJsonValue() : QJsonValue(1)},
             {"ti", quantityChange && shortage ? QJsonValue() : QJsonValue(stock)},
             {"u", article.value(QStringLiteral("art_unit_id"))}});
    return QJsonObject{{QStringLiteral("error"), QString()}, {QStringLiteral("message"), QString()},
                       {QStringLiteral("tempid"), head}};
}

void setupStockCorrection(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.create_stock_correction_temp"), anyRightOf({"stock_correction_locator", "stock_correct_qantitylocator"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId,
                                              {QStringLiteral("stock_correction_locator"),
                                               QStringLiteral("stock_correct_qantitylocator")});
                              // Only the quantity right changes a quantity.
                              if (p.at(5).toDouble() != p.at(3).toDouble())
                                  requireOneRight(db, ctx.session.userId,
                                                  {QStringLiteral("stock_correct_qantitylocator")});
                              return scCreate(db, ctx.session, p);
                          });
}

} // namespace

const AreaRegistration stockCorrectionArea("parts.stock_correction", &setupStockCorrection);

} // namespace qiro::server
