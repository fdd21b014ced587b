// The stand-in importer's side of the dealer's start window of the importer connection:
// the dealer's order counters and the importer's news with their attachments' names. Every
// call needs the session user's importer account; writing news needs the account's news
// right, and counters are only ever the logged-in dealer's.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonObject icAccount(Database &db, const RpcContext &ctx)
{
    return importerPortalAccount(db, ctx);
}

// The dealer the call names must be the logged-in one.
void icOwnCustomer(Database &db, const RpcContext &ctx, const QJsonValue &customer)
{
    if (integer(icAccount(db, ctx).value(QStringLiteral("cus_id"))) != integer(customer))
        throw DatabaseError(QStringLiteral("ORA-20900: Más kereskedő adatai nem kérhetők le."), -20900);
}

void icNewsAdmin(Database &db, const RpcContext &ctx)
{
    if (text(icAccount(db, ctx).value(QStringLiteral("yrc_news_admin"))) != QLatin1String("y"))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a hírek szerkesztéséhez."), -20900);
}

qint64 icExistingNews(Database &db, const QJsonValue &id)
{
    const qint64 news = integer(id);
    if (firstRow(db, QStringLiteral("select 1 x from yrc_news where news_id = :n"), {{"n", news}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A hír nem létezik: %1").arg(news), -20900);
    return news;
}

QJsonObject icFiles(Database &db, qint64 news)
{
    return db.executeQuery(
        QStringLiteral("select file_id, news_id, file_name from yrc_news_att where news_id = :n order by file_id"),
        bindList({{"n", news}}));
}

qint64 icCount(Database &db, const QString &sql, qint64 customer)
{
    return integer(firstRow(db, sql, {{"c", customer}}).value(QStringLiteral("n")));
}

// Open: recorded or approved; current: submitted up to partly fulfilled; done: fulfilled;
// not completed: the items of live orders that still wait for part of their quantity.
QJsonValue icRefresh(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    const qint64 customer = integer(p.at(0));
    const QString heads =
        QStringLiteral("select count(*) n from yrc_buyer_order_head where cus_id = :c and coalesce(order_state, 1) ");
    return QJsonObject{
        {QStringLiteral("buyer_order_1"), icCount(db, heads + QStringLiteral("in (1, 2)"), customer)},
        {QStringLiteral("buyer_order_2"), icCount(db, heads + QStringLiteral("between 3 and 6"), customer)},
        {QStringLiteral("buyer_order_3"), icCount(db, heads + QStringLiteral("= 7"), customer)},
        {QStringLiteral("buyer_order_4"),
         icCount(db,
                 QStringLiteral("select count(*) n from yrc_buyer_order_item i join yrc_buyer_order_head h on "
                                "h.head_id = i.head_id where h.cus_id = :c and coalesce(h.order_state, 1) < 7 and "
                                "coalesce(i.done_quantity, 0) < coalesce(i.quantity, 0)"),
                 customer)},
        {QStringLiteral("new"),
         db.executeQuery(QStringLiteral("select n.news_id, n.release_date, n.head_str, n.body_str, (select "
                                        "min(a.file_name) from yrc_news_att a where a.news_id = n.news_id) "
                                        "file_name, (select count(*) from yrc_news_att a where a.news_id = "
                                        "n.news_id) attach_count from yrc_news n order by n.release_date desc, "
                                        "n.news_id desc"),
                         {})},
        {QStringLiteral("new_attachment"),
         db.executeQuery(QStringLiteral("select file_id, news_id, file_name from yrc_news_att order by news_id, "
                                        "file_id"),
                         {})}};
}

QJsonValue icLoadNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select head_str, body_str from yrc_news where news_id = :n"), {{"n", news}});
    return QJsonObject{{QStringLiteral("head_str"), text(row.value(QStringLiteral("head_str")))},
                       {QStringLiteral("body_str"), text(row.value(QStringLiteral("body_str")))},
                       {QStringLiteral("pfiles"), icFiles(db, news)}};
}

QJsonValue icInsertNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = nextKey(db, "yrc_news", "news_id");
    execute(db,
            QStringLiteral("insert into yrc_news (news_id, release_date, head_str, body_str) values (:n, :d, :h, :b)"),
            {{"n", news}, {"d", serverToday(db).toString(Qt::ISODate)}, {"h", text(p.at(0))}, {"b", text(p.at(1))}});
    return QJsonObject{{QStringLiteral("news_id"), news}};
}

QJsonValue icUpdateNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    execute(db, QStringLiteral("update yrc_news set head_str = :h, body_str = :b where news_id = :n"),
            {{"n", icExistingNews(db, p.at(0))}, {"h", text(p.at(1))}, {"b", text(p.at(2))}});
    return QJsonObject{};
}

QJsonValue icDeleteNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    execute(db, QStringLiteral("delete from yrc_news_att where news_id = :n"), {{"n", news}});
    execute(db, QStringLiteral("delete from yrc_news where news_id = :n"), {{"n", news}});
    return QJsonObject{};
}

// The importer keeps only the attachment's name; a path never comes in.
QJsonValue icInsertAttachment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    const QString name = text(p.at(1)).trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen mellékletnév."), -20900);
    execute(db, QStringLiteral("insert into yrc_news_att (file_id, news_id, file_name) values (:f, :n, :a)"),
            {{"f", nextKey(db, "yrc_news_att", "file_id")}, {"n", news}, {"a", name}});
    return QJsonObject{{QStringLiteral("pfiles"), icFiles(db, news)}};
}

QJsonValue icDeleteAttachment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    execute(db, QStringLiteral("delete from yrc_news_att where news_id = :n and file_id = :f"),
            {{"n", news}, {"f", integer(p.at(1))}});
    return QJsonObject{{QStringLiteral("pfiles"), icFiles(db, news)}};
}

void setupImporterConnect(AppServer &server)
{
    Database &db = server.database();
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("RefreshMainForm", &icRefresh);
    method("LoadNewsDatas", &icLoadNews);
    method("InsertNewsDatas", &icInsertNews);
    method("UpdateNewsDatas", &icUpdateNews);
    method("DeleteNewsDatas", &icDeleteNews);
    method("InsertNewsAtt", &icInsertAttachment);
    method("DeleteNewsAtt", &icDeleteAttachment);
}

} // namespace

const AreaRegistration importerConnectArea("interfaces.importer_connect", &setupImporterConnect);

} // namespace qiro::server
