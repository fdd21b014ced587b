// Ford Sprint on the reference server: the inventory and movement jobs write their RIM
// file into "sprint/output/", an order file handed in under "sprint/input/" is checked for
// its kind, dealer code and sequence and loaded by a job that records its sequence, and
// the stock and movement lists the server keeps. The stand-in reads an order file's
// <NotifyPartsOrder>, <DealerCode> and <SequenceNumber>; it refuses to start jobs for the
// sites listed in sprint_job_refusal.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "../exchange/serverjobs.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The session context the client sends: date format, brand, site, terminal, user.
qint64 contextSite(const QJsonArray &p, int offset)
{
    return integer(p.at(offset + 2));
}

QString sprintDealerCode(Database &db, qint64 siteId)
{
    const QJsonObject r = firstRow(
        db,
        QStringLiteral("select nvl(d.dealer_code, b.dealercode) code from site_brand b "
                       "left join site_interface_dealer_code d on d.site_id = b.site_id and d.brand_id = b.brand_id "
                       "and d.interface_type_id = (select item_id from code_list where list_name = 'interface_type' "
                       "and code = 'ford_sprint') where b.site_id = :s and b.brand_id = "
                       "(select min(brand_id) from ncar_brand where upper(brand) = 'FORD')"),
        {{"s", siteId}});
    return text(r.value(QStringLiteral("code")));
}

bool refused(Database &db, qint64 siteId)
{
    return !firstRow(db, QStringLiteral("select site_id from sprint_job_refusal where site_id = :s"), {{"s", siteId}})
                .isEmpty();
}

// A file name from the client: its last part only, never a path into other folders.
QString baseName(const QJsonValue &v)
{
    QString name = text(v);
    name.replace(u'\\', u'/');
    return name.section(u'/', -1);
}

QJsonValue exportJob(Database &db, RpcContext &ctx, const QJsonArray &p, const char *fileType, const char *prefix)
{
    const qint64 site = contextSite(p, 0);
    if (refused(db, site))
        return QJsonArray{QJsonValue()}; // no job id: the start was refused
    const QString dealer = sprintDealerCode(db, site);
    const QString name = QStringLiteral("%1_%2_%3.xml")
                             .arg(QLatin1String(prefix), dealer,
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")));
    const QList<QJsonObject> rows = select(
        db,
        QString::fromLatin1(std::string_view(prefix) == "rim_dpii"
                                ? "select art_number, free_store q from sprint_inventory where site_id = :s"
                                : "select art_number, quantity q from sprint_order_information where :s is not null"),
        {{"s", site}});
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1 dealer=\"%2\">\n")
                       .arg(QLatin1String(prefix), dealer);
    for (const QJsonObject &row : rows)
        body += QStringLiteral("  <Part number=\"%1\" quantity=\"%2\"/>\n")
                    .arg(text(row.value(QStringLiteral("art_number"))))
                    .arg(decimalNumber(row.value(QStringLiteral("q"))));
    body += QStringLiteral("</%1>\n").arg(QLatin1String(prefix));
    JobStart start;
    start.jobName = QString::fromLatin1(fileType);
    start.formatTypeId = QString::fromLatin1(fileType);
    start.inOut = QStringLiteral("OUT");
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1 sor").arg(rows.size())}};
    start.resultFile = QStringLiteral("sprint/output/") + name;
    start.resultText = body;
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

struct OrderFile
{
    bool isOrder = false;
    QString dealer;
    qint64 sequence = 0;
};

OrderFile readOrder(FileStore &files, const QString &name)
{
    const QString content = QString::fromUtf8(files.read(QStringLiteral("sprint/input/") + name));
    OrderFile o;
    o.isOrder = content.contains(QLatin1String("<NotifyPartsOrder"));
    const auto tag = [&content](const char *t) {
        const QRegularExpression re(QStringLiteral("<%1>\\s*([^<]*?)\\s*</%1>").arg(QLatin1String(t)));
        return re.match(content).captured(1);
    };
    o.dealer = tag("DealerCode");
    o.sequence = tag("SequenceNumber").toLongLong();
    return o;
}

qint64 lastSequence(Database &db, qint64 site)
{
    return integer(firstRow(db, QStringLiteral("select last_sequence from sprint_order_sequence where site_id = :s"),
                            {{"s", site}})
                       .value(QStringLiteral("last_sequence")));
}

QJsonValue verifyOrder(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    const OrderFile o = readOrder(files, baseName(p.at(0)));
    const qint64 site = ctx.session.siteId > 0 ? ctx.session.siteId : 1;
    const QString self = sprintDealerCode(db, site);
    QString error;
    if (!o.isOrder)
        error = QStringLiteral("not_NotifyPartsOrder_file");
    else if (o.dealer != self)
        error = QStringLiteral("not_self_dealercode");
    return QJsonObject{{QStringLiteral("error"), error},
                       {QStringLiteral("xml_dealercode"), o.dealer},
                       {QStringLiteral("self_dealercode"), self},
                       {QStringLiteral("last_sequence"), lastSequence(db, site)},
                       {QStringLiteral("akt_sequence"), o.sequence}};
}

QJsonValue receiveOrder(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    const QString name = baseName(p.at(0));
    const OrderFile o = readOrder(files, name);
    const qint64 site = contextSite(p, 1);
    if (!o.isOrder || refused(db, site))
        return QJsonArray{QJsonValue()}; // no job id: the start was refused
    execute(db, QStringLiteral("insert or replace into sprint_order_sequence (site_id, last_sequence) values (:s, :q)"),
            {{"s", site}, {"q", o.sequence}});
    JobStart start;
    start.jobName = QStringLiteral("SPRINT_STOCKORDER");
    start.formatTypeId = QStringLiteral("SPRINT_STOCKORDER");
    start.inOut = QStringLiteral("IN");
    start.steps = QJsonArray{
        QJsonArray{QStringLiteral("log"), QStringLiteral("%1: %2. sorszámú rendelés betöltve").arg(name).arg(o.sequence)}};
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

QJsonValue listRows(Database &db, const QString &sql, Binds binds)
{
    const QJsonObject result = db.executeQuery(sql, bindList(binds));
    return QJsonObject{{QStringLiteral("error"), QString()}, {QStringLiteral("data"), result}};
}

// get_brand_id(name) and get_interface_type_id(code): the keys the Sprint dealer-code
// query looks up by name.
void brandId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT min(brand_id) FROM ncar_brand WHERE upper(brand) = upper(?1)", {argText(v[0])});
}

void interfaceTypeId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT min(item_id) FROM code_list WHERE list_name = 'interface_type' AND code = ?1",
                 {argText(v[0])});
}

void setupFordSprint(AppServer &server)
{
    Database &db = server.database();
    db.registerFunction("GET_BRAND_ID", 1, SQLITE_UTF8, nullptr, brandId);
    db.registerFunction("GET_INTERFACE_TYPE_ID", 1, SQLITE_UTF8, nullptr, interfaceTypeId);
    FileStore &files = server.files();
    server.registerMethod(QStringLiteral("Sprint.send_process_parts_inventory"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return exportJob(db, ctx, p, "SPRINT_INVENTORY", "rim_dpii");
                          });
    server.registerMethod(QStringLiteral("Sprint.send_process_order_information"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return exportJob(db, ctx, p, "SPRINT_CUSTOMERORDER", "rim_coi");
                          });
    server.registerMethod(QStringLiteral("Sprint.verify_notify_parts_order"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return verifyOrder(db, files, ctx, p); });
    server.registerMethod(QStringLiteral("Sprint.receive_notify_parts_order"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return receiveOrder(db, files, ctx, p); });
    // The exchange's windows are on the menu only for a Sprint user.
    const RightNeed sprintUser{{QStringLiteral("sprint_user")}};
    requireRightsFor(db, {{"Sprint.send_process_parts_inventory", sprintUser},
                          {"Sprint.send_process_order_information", sprintUser},
                          {"Sprint.verify_notify_parts_order", sprintUser},
                          {"Sprint.receive_notify_parts_order", sprintUser}});
    server.registerMethod(QStringLiteral("Sprint.list_process_parts_inventory"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return listRows(db,
                        QStringLiteral("select art_number, description, full_store, reserved, free_store, "
                                       "supplier_order_open, unit_name, location, source_depot_dms from "
                                       "sprint_inventory where site_id = :s order by art_number"),
                        {{"s", integer(p.at(0))}});
    });
    server.registerMethod(QStringLiteral("Sprint.list_process_order_information"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return listRows(db,
                        QStringLiteral("select art_number, description, cre_date, category, quantity, "
                                       "source_depot_dms, receiving_depot_dms, receiving_depot_ford from "
                                       "sprint_order_information order by cre_date"),
                        {});
    });
}

} // namespace

const AreaRegistration fordSprintArea("ford_sprint", &setupFordSprint);

} // namespace qiro::server
