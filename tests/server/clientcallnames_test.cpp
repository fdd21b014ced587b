// Every method and stored procedure the client's windows call is one the reference server
// knows. The client's sources are read: the name a call routine is handed as a literal (an
// interface method "Interface.method", a procedure "package.procedure" or "procedure") is
// looked up among the server's registered methods and procedures, and the generic
// INSERT_<TABLE> / UPDATE_<TABLE> of a table the schema has. A name the server does not know
// fails here, unless it stands on the short list below with its reason; that list may only
// shrink: a name on it that the server now knows fails too.
//
// A labour category priced in euro is converted by get_rate, on the demo as scripts/run
// makes it, over the real transport.

#include "appserver.h"
#include "database.h"
#include "schemadatabase.h"
#include "servertest.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>

using namespace qiro::server;
using namespace qiro::test;

namespace {

// The client's call routines that send the literal they are handed as the name of the
// method or procedure, unchanged (the session's Call and the areas' wrappers over it, the
// procedure components and the registers' procedure runner).
const char *const ccnCallRoutines[] = {
    "Call",      "WfCall",   "WsCall",   "WsProc",  "RunRegisterProc", "SetStoredProcName", "RegisterCall",
    "PeriodWorkCall", "scCall", "siCall", "seCall", "clCall", "CpnCall", "swsCall",
};

// Names the client sends that the reference server does not serve yet, each with why.
const struct
{
    const char *name;
    const char *reason;
} ccnNotServedYet[] = {
    {"BydDmsInterface.get_repair_history", "the maker's dealer system: an outside service"},
    {"MercedesLOCInterfaceForGuid.get_external_url_to_negotiation_vehicle", "the maker's locator: an outside service"},
    {"SKPayBySquare.encode_payment", "the Slovak payment code of a print: not in this server's country"},
    {"nav_online_invoice_interface.check_nav_online_invoice_problems", "the tax authority's online invoice service"},
    {"send_invoice_to_vuv", "the importer's vehicle system: an outside service"},
    {"send_reserved_vuv_order", "the importer's vehicle system: an outside service"},
    {"CommandInterface.command", "the server console's command: no window of a user's job"},
    {"InvoiceDocument.get_inv_cash_id_by_std_id", "the repair order's cash-in of a standard invoice: not served yet"},
    {"cash_document.get_cash_invoice_guid", "the account settlements' cash document link: not served yet"},
    {"cash_document.get_invoice_cashguid", "the account settlements' cash document link: not served yet"},
    {"PRICEMOD_STOREMOVE", "the goods receipt's price change of a stock movement: not served yet"},
    {"service.copy_jobs", "copying another order's jobs into a repair order: not served yet"},
};

struct CcnUse
{
    QString file;
    QString routine;
};

// Every name handed as a literal to one of the call routines, with where it is sent from.
// A literal that ends in "." or "_" is a name completed at run time, not a name.
QMap<QString, CcnUse> ccnClientNames(int *completedAtRunTime)
{
    QStringList routines;
    for (const char *routine : ccnCallRoutines)
        routines << QString::fromLatin1(routine);
    const QRegularExpression call(QStringLiteral(R"re(\b(%1)\(\s*QStringLiteral\("([A-Za-z_][\w.]*)"\))re")
                                      .arg(routines.join(u'|')));
    QMap<QString, CcnUse> names;
    *completedAtRunTime = 0;
    const QString root = qiro::test::SourceFolder() + QStringLiteral("/src");
    for (QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            const QString name = one.captured(2);
            if (name.endsWith(u'.') || name.endsWith(u'_')) {
                ++*completedAtRunTime;
                continue;
            }
            if (!names.contains(name))
                names.insert(name, {f.fileName().mid(root.size() + 1), one.captured(1)});
        }
    }
    return names;
}

TEST(ClientCallNames, EveryMethodAndProcedureTheClientSendsIsOneTheServerKnows)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    QSet<QString> known;
    for (const QString &name : db.procedureNames())
        known.insert(name.toUpper());
    for (const QString &name : server.methodNames())
        known.insert(name.toUpper());
    static const QRegularExpression generic(QStringLiteral(R"(^(?:\w+\.)?(?:INSERT|UPDATE)_(\w+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto serverKnows = [&](const QString &name) {
        if (known.contains(name.toUpper()))
            return true;
        const QRegularExpressionMatch m = generic.match(name);
        return m.hasMatch() && !db.tableColumns(m.captured(1)).isEmpty();
    };

    int completed = 0;
    const QMap<QString, CcnUse> names = ccnClientNames(&completed);
    // The scan finds the calls: far more names than the few not served.
    ASSERT_GT(names.size(), 1000);
    QSet<QString> notServedYet;
    for (const auto &entry : ccnNotServedYet)
        notServedYet.insert(QString::fromLatin1(entry.name));
    QStringList unknown, servedNow;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const bool knows = serverKnows(it.key());
        if (!knows && !notServedYet.contains(it.key()))
            unknown << QStringLiteral("%1 (%2 in %3)").arg(it.key(), it->routine, it->file);
        if (knows && notServedYet.contains(it.key()))
            servedNow << it.key();
    }
    for (const QString &name : std::as_const(notServedYet))
        if (!names.contains(name))
            servedNow << name + QStringLiteral(" (no longer sent)");
    std::cout << "Checked " << names.size() << " method and procedure names the client sends ("
              << completed << " names completed at run time not counted), " << notServedYet.size()
              << " listed as not served yet" << std::endl;
    EXPECT_TRUE(unknown.isEmpty()) << "names the server does not know:\n" << unknown.join(u'\n').toStdString();
    EXPECT_TRUE(servedNow.isEmpty()) << "take these off the list of names not served yet:\n"
                                     << servedNow.join(u'\n').toStdString();
}

// The job's labour item editor prices a category in euro through get_rate, as it sends
// it: the day left empty (today's rate), the amount in euro, the rate kind "N" and the less
// good rate asked. The answer is the amount in forint at the day's selling rate; a currency
// without any rate is refused, not priced at nothing.
TEST(ClientCallNames, ALabourCategoryInEuroIsPricedAtTheDaysRate)
{
    ReferenceServer server;
    server.start(DemoAsRunMakesIt());
    RpcTestClient advisor(server.port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), DemoRunPassword()));
    const auto getRate = [&](int currency) {
        return advisor.procedure(
            QStringLiteral("get_rate"),
            {RpcTestClient::param(QStringLiteral("pcurrency_id"), QStringLiteral("NUMBER"), currency),
             RpcTestClient::param(QStringLiteral("pdate"), QStringLiteral("DATE"), QJsonValue()),
             RpcTestClient::param(QStringLiteral("posszeg_curr"), QStringLiteral("NUMBER"), 100),
             RpcTestClient::param(QStringLiteral("pvs"), QStringLiteral("CHAR"), QStringLiteral("N")),
             RpcTestClient::param(QStringLiteral("pless_good"), QStringLiteral("CHAR"), QStringLiteral("y"))});
    };
    const QJsonObject reply = getRate(2);
    ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
    const QJsonObject rate =
        advisor.query(QStringLiteral("select nvl(sell_rate, rate) r from rate where currency_id = 2 and "
                                     "curr_date <= to_char(sysdate, 'YYYY-MM-DD') || ' 23:59:59' "
                                     "order by curr_date desc, rate_id desc"));
    const QJsonArray rows = rate.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    ASSERT_FALSE(rows.isEmpty()) << QJsonDocument(rate).toJson().toStdString();
    const double euro = rows.first().toArray().at(0).toDouble();
    ASSERT_GT(euro, 100.0) << QJsonDocument(rate).toJson().toStdString();
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    const double forint = result.value(QStringLiteral("result")).toDouble(
        result.value(QStringLiteral("RESULT")).toDouble(-1));
    EXPECT_DOUBLE_EQ(forint, std::round(100 * euro * 100) / 100) << QJsonDocument(reply).toJson().toStdString();

    const QJsonObject none = getRate(987654);
    EXPECT_TRUE(errorMessage(none).contains(QStringLiteral("no rate of currency 987654")))
        << QJsonDocument(none).toJson().toStdString();
}

} // namespace
