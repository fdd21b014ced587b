#pragma once
// One reference server for a suite of planning-board cases; each case logs in afresh as
// the service advisor Nagy Béla (user 3, whose mechanics are workers 4 and 6), seeds the
// entries it works on under ids of its own on a day of its own, and answers the
// program's dialogs.

#include "chooserfixture.h"

#include <QJsonArray>
#include <QScopeGuard>

namespace scheduletest {

class ScheduleSuite : public ::testing::Test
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

    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        m_previousTerminate = Tdata_mod::TerminateApplication();
        Tdata_mod::TerminateApplication() = [] {};
        QVariant info;
        ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(s_server->url(), true), info));
        qiro::SetLastServerInfo(info);
    }

    void TearDown() override
    {
        base.reset();
        dm.reset();
        session.reset();
        Tdata_mod::TerminateApplication() = m_previousTerminate;
        SetUserRights(QString());
        SetIsSuperUser(false);
        qiro::SetLastServerInfo(QVariant());
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
    }

    // Logged in with the scheduler rights given ("SCHEDULERS_EDIT," and the like).
    void login(const QString &rights, const QString &user = QStringLiteral("nagyb"),
               const QString &password = QStringLiteral("secret2"))
    {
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
        SetIsSuperUser(false);
        SetUserRights(rights);
        s_server->journal(true);
    }

    static void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }

    // The first cell of a query; "<none>" without a row, "<null>" for a null.
    static QString serverValue(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        EXPECT_TRUE(admin.login());
        const QJsonArray rows =
            admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        if (rows.isEmpty())
            return QStringLiteral("<none>");
        const QJsonValue v = rows.at(0).toArray().at(0);
        return v.isNull() ? QStringLiteral("<null>") : v.toVariant().toString();
    }

    // Sets a system parameter flag on the server (an empty value clears it) until the
    // returned guard goes; a flag that was not there is removed again, one that was gets
    // its value back.
    [[nodiscard]] static auto overrideFlag(const QString &code, const QString &value = QStringLiteral("y"))
    {
        const QString before = serverValue(
            QStringLiteral("select nvl(flag, '-') from system_params where code = '%1'").arg(code));
        serverSql(QStringLiteral("insert or ignore into system_params (code, params_type) values ('%1', 'F')").arg(code));
        serverSql(QStringLiteral("update system_params set flag = %2 where code = '%1'")
                      .arg(code, value.isEmpty() ? QStringLiteral("null") : u'\'' + value + u'\''));
        return qScopeGuard([code, before] {
            if (before == QStringLiteral("<none>"))
                serverSql(QStringLiteral("delete from system_params where code = '%1'").arg(code));
            else
                serverSql(QStringLiteral("update system_params set flag = %2 where code = '%1'")
                              .arg(code, before == QStringLiteral("-") ? QStringLiteral("null")
                                                                       : u'\'' + before + u'\''));
        });
    }

    // An entry of this case: worker, day and hours, job, booking, type and deleted mark.
    static void seedEntry(int id, int worker, const QDate &day, int fromHour, int toHour, const QString &extra = QString())
    {
        serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, "
                                 "guid%6) values (%1, %2, 'Teszt %1', '%3 %4:00:00', '%3 %5:00:00', 'T-%1'%7)")
                      .arg(id)
                      .arg(worker)
                      .arg(day.toString(Qt::ISODate))
                      .arg(fromHour, 2, 10, QLatin1Char('0'))
                      .arg(toHour, 2, 10, QLatin1Char('0'))
                      .arg(extra.isEmpty() ? QString() : extra.section(u'|', 0, 0))
                      .arg(extra.isEmpty() ? QString() : extra.section(u'|', 1, 1)));
    }

    static inline qiro::test::ReferenceServer *s_server = nullptr;
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<Tbase_datas_modul> base;

private:
    qiro::detail::HostLookups m_previousLookups;
    std::function<void()> m_previousTerminate;
};

} // namespace scheduletest
