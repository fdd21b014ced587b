#pragma once
// The global data module against the reference server: logged in as a user of the
// demo data, with a fixed clock and the base data module's cached lists.

#include "shellfixture.h"

#include "controls/zdbctrls.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"

#include <QJsonDocument>
#include <QScopeGuard>

namespace shelltest {

// A lookup combo over a list of (key, text) rows of a memory table.
struct LookupOverRows
{
    LookupOverRows(const QString &keyField, const QString &listField, const QList<QPair<int, QString>> &rows)
    {
        table.FieldDefs().Add(keyField, ftInteger);
        table.FieldDefs().Add(listField, ftString, 30);
        table.Open();
        for (const auto &[key, text] : rows)
            table.AppendRecord({key, text});
        source.SetDataSet(&table);
        combo.SetListSource(&source);
        combo.SetKeyField(keyField);
        combo.SetListField(listField);
    }
    TZMemTable table;
    TDataSource source;
    TZDBLookupComboBox combo;
};

class GlobalDataTest : public shelltest::ShellServerTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        qiro::test::ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--clock"), QStringLiteral("2024-03-01 14:05:09")};
        return options;
    }

    Tdata_mod &start()
    {
        Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
        lists = std::make_unique<Tbase_datas_modul>(clients.back().session.get(), &dm);
        server.requests(true);
        dialogs.texts.clear();
        return dm;
    }

    // The parameters of a stored procedure call as name -> value.
    static QJsonObject procedureParams(const qiro::test::ReferenceServer::Request &request)
    {
        QJsonObject out;
        for (const QJsonValue &p : request.params.at(1).toArray())
            out.insert(p.toObject().value(QStringLiteral("name")).toString(),
                       p.toObject().value(QStringLiteral("value")));
        return out;
    }

    // A right kissa, the salesperson, does not hold, given her on the server for one case;
    // the guard takes it back.
    [[nodiscard]] auto grantKissaForTheCase(const QString &right)
    {
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, '%1')").arg(right));
        return qScopeGuard([this, right] {
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = '%1'").arg(right));
        });
    }

    // The connection parameters of the diagnostic system's production interface, set on
    // the server before the log-in reads them.
    void configureXentry()
    {
        for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
            serverSql(QStringLiteral("update system_params set str_value = 'x' where code = "
                                     "'mercedes_xentry_srsds_%1_prod'")
                          .arg(QLatin1String(part)));
    }

    // Changes the demo data behind the client's back.
    void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), QStringLiteral("admin")));
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull())
            << QJsonDocument(reply).toJson().constData();
    }

    // The cells of the first row of a query on the demo data (null when no row).
    QJsonArray serverRow(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), QStringLiteral("admin")));
        const QJsonObject reply = admin.query(sql);
        const QJsonArray rows =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        EXPECT_TRUE(reply.value(QStringLiteral("error")).isNull()) << QJsonDocument(reply).toJson().constData();
        return rows.isEmpty() ? QJsonArray() : rows.at(0).toArray();
    }

    // The parameters of the calls of a stored procedure since the last look.
    QList<QJsonObject> procedureCalls(const QString &name)
    {
        QList<QJsonObject> out;
        for (const auto &r : server.requests(true))
            if (r.method == QLatin1String("db.execute_procedure") &&
                r.params.at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                out.append(procedureParams(r));
        return out;
    }

    std::unique_ptr<Tbase_datas_modul> lists;
};

} // namespace shelltest
