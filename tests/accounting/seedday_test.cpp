// The demo made in the year's first days, as scripts/run makes it on 2 January: its
// fortnight of documents ends a little after that day so that the year's journal starts on
// its first day, yet nothing on the accounting tray is dated after the day itself, while
// the postings on the year's first day stay.

#include "referenceserver.h"

#include <QJsonArray>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

using qiro::test::RpcTestClient;

QString firstCell(RpcTestClient &c, const QString &sql)
{
    const QJsonObject reply = c.query(sql);
    const QJsonArray rows = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().toArray().at(0).toVariant().toString();
}

TEST(SeedDay, MadeOnTheSecondOfJanuaryTheTrayHoldsNothingDatedLater)
{
    // A database of its own, seeded by a server whose day is that day (a kept database of
    // this process's day is none of it).
    const QByteArray previous = qgetenv("QIRO_TEST_CLOCK");
    const bool fresh = qEnvironmentVariableIsSet("QIRO_TEST_FRESH_DB");
    const auto restore = qScopeGuard([&] {
        qputenv("QIRO_TEST_CLOCK", previous);
        if (!fresh)
            qunsetenv("QIRO_TEST_FRESH_DB");
    });
    qputenv("QIRO_TEST_CLOCK", "2027-01-02 10:00:00");
    qputenv("QIRO_TEST_FRESH_DB", "1");
    qiro::test::ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QString dates =
        QStringLiteral("select t_szlafej_teljdat d from talca_szamla_fej union all select t_szlafej_teljdat from "
                       "tmp_talca_szamla_fej union all select t_szlafej_afadat from tmp_talca_szamla_fej union all "
                       "select t_ptarfej_datum from talca_penztar_fej union all select t_ptarfej_datum from "
                       "tmp_talca_penztar_fej union all select t_bankfej_datum from talca_bank_fej union all select "
                       "t_bankfej_datum from tmp_talca_bank_fej union all select t_befej_teljdat from "
                       "tmp_talca_belsobiz_fej union all select t_egyebfej_datum from tmp_talca_egyeb_fej union all "
                       "select dim2_kont_datum from fkv_forgalom");
    EXPECT_EQ(firstCell(admin, QStringLiteral("select count(*) from (%1) where d > '2027-01-02 23:59:59'").arg(dates)),
              QStringLiteral("0"));
    // The fortnight still reaches into the new year: its documents of the day are there.
    EXPECT_NE(firstCell(admin, QStringLiteral("select count(*) from (%1) where d between '2027-01-02 00:00:00' and "
                                              "'2027-01-02 23:59:59'")
                                   .arg(dates)),
              QStringLiteral("0"));
    EXPECT_NE(firstCell(admin, QStringLiteral("select count(*) from fkv_forgalom where substr(dim2_kont_datum, 1, 10) = "
                                              "'2027-01-01'")),
              QStringLiteral("0"));
}

} // namespace
