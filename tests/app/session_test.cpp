// The qiro program connecting to the reference server: version rules, token login,
// start-up data, and the end of the server session when the program leaves.

#include "programrun.h"
#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using qiro::test::ReferenceServer;

// The RPC methods the server received, in order, with the App-Name they came under.
struct Received
{
    QString appName;
    QString method;
    QJsonArray params;
};

QList<Received> received(ReferenceServer &server)
{
    QList<Received> result;
    for (const QJsonValue &entry : server.journal()) {
        const QJsonObject object = entry.toObject();
        const QJsonObject body = QJsonDocument::fromJson(object.value(QStringLiteral("body")).toString().toUtf8()).object();
        result.append({object.value(QStringLiteral("app_name")).toString(),
                       object.value(QStringLiteral("method")).toString(),
                       body.value(QStringLiteral("params")).toArray()});
    }
    return result;
}

int indexOf(const QList<Received> &calls, const QString &method, int from = 0)
{
    for (int i = from; i < calls.size(); ++i)
        if (calls[i].method == method)
            return i;
    return -1;
}

bool isLoginCall(const QString &method)
{
    return method.contains(QLatin1String("check_zsm_auth_token")) ||
           method.contains(QLatin1String("check_zsm_kerb_user_name")) ||
           method.contains(QLatin1String("get_init_data")) || method.contains(QLatin1String("check_session"));
}

} // namespace

TEST(ProgramSession, TokenLoginLoadsTheStartUpDataAndEndsTheServerSessionAtExit)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001")});
    ASSERT_TRUE(run.WaitUntil([&] {
        return indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")) >= 0;
    })) << run.StdErr().toStdString();

    const QList<Received> calls = received(server);
    const int token = indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_auth_token"));
    const int initData = indexOf(calls, QStringLiteral("ClientSupportInterface.get_init_data"));
    ASSERT_GE(token, 0);
    EXPECT_LT(token, initData);
    ASSERT_FALSE(calls[token].params.isEmpty());
    EXPECT_EQ(calls[token].params.at(0).toString(), QStringLiteral("DEMO-TOKEN-0001"));
    // A token run has no poll session.
    for (const Received &call : calls)
        EXPECT_NE(call.appName, QStringLiteral("qiro-client-POLL")) << call.method.toStdString();
    // The start-up data of the token's user: the login was accepted.
    EXPECT_EQ(indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_kerb_user_name")), -1);

    ASSERT_TRUE(run.WaitUntilRunning());
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    const QList<Received> after = received(server);
    EXPECT_GT(indexOf(after, QStringLiteral("servermanager.set_session_expires"), initData), initData);
}

TEST(ProgramSession, IncompatibleServerEndsTheRunWithoutLoggingIn)
{
    const struct
    {
        const char *name;
        QString serverVersion;
        QString offeredClient;
    } cases[] = {
        {"other minor version", QStringLiteral("3.973.02.01"), QStringLiteral("3.973.02.01")},
        {"other patch version", QStringLiteral("3.972.03.01"), QStringLiteral("3.972.03.01")},
        {"newer offered client", QStringLiteral("3.972.02.07"), QStringLiteral("3.972.02.02")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString infoFile = dir.filePath(QStringLiteral("ServerInfo.json"));
        {
            const QJsonObject meta{{QStringLiteral("name"), QStringLiteral("qiro")},
                                   {QStringLiteral("version"), c.serverVersion}};
            const QJsonObject client{{QStringLiteral("name"), QStringLiteral("qiro")},
                                     {QStringLiteral("version"), c.offeredClient}};
            QFile file(infoFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("meta"), meta},
                                                 {QStringLiteral("clients"),
                                                  QJsonObject{{QStringLiteral("qiro"),
                                                               QJsonObject{{QStringLiteral("meta"), client}}}}}})
                           .toJson());
        }
        ReferenceServer server;
        ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--server-info"), infoFile};
        server.start(options);
        ProgramRun run;
        run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
                   QStringLiteral("DEMO-TOKEN-0001")});
        const int exitCode = run.Finish();
        EXPECT_GT(exitCode, 0) << run.StdErr().toStdString();
        for (const Received &call : received(server))
            EXPECT_FALSE(isLoginCall(call.method)) << call.method.toStdString();
    }
}
