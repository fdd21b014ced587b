#pragma once
// One reference server for a whole suite of CRM data tests; each case logs in afresh
// (its own session and global data module) and answers the program's dialogs.

#include "shellfixture.h"

#include "base/programerror.h"
#include "rpc/clientidentity.h"
#include "shell/basedatasmodul.h"

#include <QJsonDocument>

namespace shelltest {

class CrmServerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new qiro::test::ReferenceServer;
        s_server->start();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    // A server on a fresh copy of the seeded database, for a suite whose cases change the
    // rows the next case reads: each case then starts from the seed data alone.
    static void RestartServer()
    {
        delete s_server;
        s_server = new qiro::test::ReferenceServer;
        s_server->start();
    }
    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        m_previousErrorHandler = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
    }
    void TearDown() override
    {
        while (!m_keptRows.empty())
            m_keptRows.pop_back();
        bases.clear();
        clients.clear();
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
        qiro::setProgramErrorHandler(m_previousErrorHandler);
    }

    Tdata_mod &login(const QString &user = QStringLiteral("kissa"), const QString &password = QStringLiteral("secret"))
    {
        clients.push_back(loginClient(s_server->url(), user, password));
        bases.push_back(std::make_unique<Tbase_datas_modul>(clients.back().session.get(), clients.back().dataModule.get()));
        return *clients.back().dataModule;
    }

    // The first row of a query run by the administrator on the server's data.
    static QJsonArray serverRow(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), QStringLiteral("admin")));
        const QJsonObject reply = admin.query(sql);
        const QJsonArray rows = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QJsonArray() : rows.first().toArray();
    }
    // The demo's partners by their names (see qiro::test::PartnerId).
    static int dunakanyarId()
    {
        return qiro::test::PartnerId(s_server->port(), qiro::test::kDunakanyarFlotta);
    }
    static int kovacsJanosId() { return qiro::test::PartnerId(s_server->port(), qiro::test::kKovacsJanos); }
    static void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), QStringLiteral("admin")));
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << QJsonDocument(reply).toJson().constData();
    }
    // The rows of a table that `where` picks, put back as they are now when the case ends:
    // for a case that changes rows the suite's other cases read.
    void keepRows(const QString &table, const QString &where = QStringLiteral("1 = 1"))
    {
        m_keptRows.push_back(std::make_unique<qiro::test::KeptRows>(s_server->port(), table, where));
    }
    // The methods of the RPC requests since the last call.
    static QStringList methodsSinceLastLook()
    {
        QStringList methods;
        for (const auto &entry : s_server->journal(true))
            methods << entry.toObject().value(QStringLiteral("method")).toString();
        return methods;
    }

    static inline qiro::test::ReferenceServer *s_server = nullptr;
    std::vector<Client> clients;
    // The session's cached lookup lists of each login.
    std::vector<std::unique_ptr<Tbase_datas_modul>> bases;
    DialogRecorder dialogs;
    QStringList programErrors;

private:
    std::vector<std::unique_ptr<qiro::test::KeptRows>> m_keptRows;
    qiro::detail::HostLookups m_previousLookups;
    qiro::ProgramErrorHandler m_previousErrorHandler;
};

} // namespace shelltest
