/*
 * Gives a suite one running reference server and each case a fresh client on top of it. SetUp
 * swaps process-wide hooks (host name, termination, program errors) and TearDown puts them back,
 * so a case leaves no global state to the next, while rows written to the server stay until the
 * suite ends. A test normally seeds with serverSql, calls login, runs the code under test and
 * reads the outcome with serverValue, which uses a connection of its own. procedureCalls and
 * methodsSinceLastLook draw on the same request journal, so a look through one also moves the
 * starting point of the other.
 */
#pragma once
// One reference server for a suite of vehicle-sales tests; each case logs in afresh (its
// own session and global data module), answers the program's messages and reads what
// reached the server. Cases seed the deals they use under their own ids.

#include "chooserfixture.h"

#include "base/programerror.h"
#include "vehicles/sales/dmvhc.h"

#include <QJsonArray>

namespace vhcsalestest {

class VhcSalesSuite : public ::testing::Test
{
protected:
    // The framework calls this once before the first case of a suite, not before each case.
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

    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        m_previousTerminate = Tdata_mod::TerminateApplication();
        // The accessor returns a reference to a replaceable function; the empty one keeps a
        // termination asked for by the tested code from ending the test process.
        Tdata_mod::TerminateApplication() = [] {};
        // The handler captures this, so it must be replaced again before the fixture object is
        // destroyed.
        m_previousErrorHandler =
            qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
        // A failed assertion here makes the framework skip the test body, but TearDown still runs.
        QVariant info;
        ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(s_server->url(), true), info));
        qiro::SetLastServerInfo(info);
    }
    void TearDown() override
    {
        // The logout comes first, while the replaced hooks still stand to catch what closing the
        // session may report.
        logout();
        Tdata_mod::TerminateApplication() = m_previousTerminate;
        qiro::setProgramErrorHandler(m_previousErrorHandler);
        SetUserRights(QString());
        SetIsSuperUser(false);
        qiro::SetLastServerInfo(QVariant());
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
    }

    // May be called again within a case, since it logs out first. A failed assertion ends just
    // this method, not the calling test. The login record is set before getInitData, which is
    // handed no credentials.
    void login(const QString &user = QStringLiteral("admin"),
               const QString &password = QStringLiteral("admin"))
    {
        logout();
        session = std::make_unique<TZApplicationSession>(s_server->url(), nullptr);
        session->SetReconnectDelay(1);
        session->Connect();
        dm = std::make_unique<Tdata_mod>(session.get());
        CreateSecurityModule(nullptr, session.get());
        base = std::make_unique<Tbase_datas_modul>(session.get(), dm.get());
        qiro::LoginRecord record;
        record.UserName = user;
        record.Password = password;
        qiro::SetLoginData(record);
        QString step;
        ASSERT_TRUE(dm->getInitData(step)) << step.toStdString();
        ASSERT_TRUE(dm->Authenticated()) << user.toStdString();
        ASSERT_TRUE(dm->initSessionBrand_site()) << dialogs.messages().join(u'|').toStdString();
        s_server->journal(true);
    }
    void logout()
    {
        // Reverse order of creation: base was given pointers to dm and session, and dm one to
        // session.
        base.reset();
        dm.reset();
        session.reset();
    }

    // Works before login too, as it opens its own admin connection. A failing statement is
    // reported with its text, but the calling test goes on.
    static void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }
    // The demo's partners by their names (see qiro::test::PartnerId).
    static int dunakanyarId()
    {
        return qiro::test::PartnerId(s_server->port(), qiro::test::kDunakanyarFlotta);
    }
    static int kovacsJanosId() { return qiro::test::PartnerId(s_server->port(), qiro::test::kKovacsJanos); }
    // The first cell of a query on the server's data; "<none>" without a row, "<null>" for null.
    static QString serverValue(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        // An expectation rather than an assertion, because an assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(admin.login());
        const QJsonArray rows = admin.query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        if (rows.isEmpty())
            return QStringLiteral("<none>");
        const QJsonValue v = rows.at(0).toArray().at(0);
        return v.isNull() ? QStringLiteral("<null>") : v.toVariant().toString();
    }

    // A new-vehicle deal of this test: key, order number, state and customer.
    static void seedDeal(int id, const QString &key, int state, int customerId)
    {
        // Both %1 marks are filled by the first arg. seedDeal(97901, "97901", 0, 0) gives order
        // number T-97901, status 0 and a NULL customer, since a customer id of 0 or less stands
        // for none.
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_id, customer_status) values "
                           "(%1, '%2', 'T-%1', 'new', 1, 1, %3, %4)")
                .arg(id)
                .arg(key)
                .arg(customerId > 0 ? QString::number(customerId) : QStringLiteral("NULL"))
                .arg(state));
    }

    // The parameters of the procedure calls of the name since the last look, each as a
    // name -> value map (null values as null).
    static QList<QJsonObject> procedureCalls(const QString &procedure)
    {
        QList<QJsonObject> out;
        // Requests of other methods or procedures are dropped here, but they count as looked at as
        // well.
        for (const auto &request : s_server->requests(true)) {
            if (request.method != u"db.execute_procedure")
                continue;
            const QJsonArray params = request.params;
            if (params.isEmpty() || params.at(0).toString().compare(procedure, Qt::CaseInsensitive) != 0)
                continue;
            QJsonObject call;
            for (const QJsonValue &p : params.at(1).toArray()) {
                const QJsonObject o = p.toObject();
                // Names are stored in upper case, so pId is found under PID; a name sent twice
                // keeps its last value.
                call.insert(o.value(QStringLiteral("name")).toString().toUpper(),
                            o.value(QStringLiteral("value")));
            }
            out << call;
        }
        return out;
    }
    // The methods of the requests since the last look.
    static QStringList methodsSinceLastLook()
    {
        QStringList out;
        for (const auto &request : s_server->requests(true))
            out << request.method;
        return out;
    }

    static inline qiro::test::ReferenceServer *s_server = nullptr;
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<Tbase_datas_modul> base;
    QStringList programErrors;

private:
    qiro::detail::HostLookups m_previousLookups;
    std::function<void()> m_previousTerminate;
    qiro::ProgramErrorHandler m_previousErrorHandler;
};

} // namespace vhcsalestest
