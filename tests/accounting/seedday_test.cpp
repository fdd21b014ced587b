// The demo made in the year's first days, as scripts/run makes it on 2 January: its
// fortnight of documents ends a little after that day so that the year's journal starts on
// its first day, yet nothing on the accounting tray is dated after the day itself, while
// the postings on the year's first day stay.

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using qiro::test::RpcTestClient;

QString firstCell(RpcTestClient &c, const QString &sql)
{
    const QJsonObject reply = c.query(sql);
    const QJsonArray rows =
        reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().toArray().at(0).toVariant().toString();
}

// A database of its own, seeded by a server whose day is `day` (a kept database of this
// process's day is none of it); the clock and the fresh-database switch come back after.
class DemoMadeOn
{
public:
    explicit DemoMadeOn(const QByteArray &day)
        : m_previous(qgetenv("QIRO_TEST_CLOCK")), m_fresh(qEnvironmentVariableIsSet("QIRO_TEST_FRESH_DB"))
    {
        qputenv("QIRO_TEST_CLOCK", day + " 10:00:00");
        qputenv("QIRO_TEST_FRESH_DB", "1");
        server.start(qiro::test::DemoAsRunMakesIt());
    }
    ~DemoMadeOn()
    {
        qputenv("QIRO_TEST_CLOCK", m_previous);
        if (!m_fresh)
            qunsetenv("QIRO_TEST_FRESH_DB");
    }
    DemoMadeOn(const DemoMadeOn &) = delete;
    DemoMadeOn &operator=(const DemoMadeOn &) = delete;

    qiro::test::ReferenceServer server;

private:
    QByteArray m_previous;
    bool m_fresh;
};

TEST(SeedDay, MadeOnTheSecondOfJanuaryTheTrayHoldsNothingDatedLater)
{
    DemoMadeOn demo("2027-01-02");
    qiro::test::ReferenceServer &server = demo.server;
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QString dates = QStringLiteral(
        "select t_szlafej_teljdat d from talca_szamla_fej union all select t_szlafej_teljdat from "
        "tmp_talca_szamla_fej union all select t_szlafej_afadat from tmp_talca_szamla_fej union all "
        "select t_ptarfej_datum from talca_penztar_fej union all select t_ptarfej_datum from "
        "tmp_talca_penztar_fej union all select t_bankfej_datum from talca_bank_fej union all select "
        "t_bankfej_datum from tmp_talca_bank_fej union all select t_befej_teljdat from "
        "tmp_talca_belsobiz_fej union all select t_egyebfej_datum from tmp_talca_egyeb_fej union all "
        "select dim2_kont_datum from fkv_forgalom");
    EXPECT_EQ(
        firstCell(admin,
                  QStringLiteral("select count(*) from (%1) where d > '2027-01-02 23:59:59'").arg(dates)),
        QStringLiteral("0"));
    // The fortnight still reaches into the new year: its documents of the day are there.
    EXPECT_NE(
        firstCell(admin, QStringLiteral("select count(*) from (%1) where d between '2027-01-02 00:00:00' and "
                                        "'2027-01-02 23:59:59'")
                             .arg(dates)),
        QStringLiteral("0"));
    EXPECT_NE(firstCell(admin, QStringLiteral(
                                   "select count(*) from fkv_forgalom where substr(dim2_kont_datum, 1, 10) = "
                                   "'2027-01-01'")),
              QStringLiteral("0"));
}

// The booking compare of the demo's day lists the year up to it: the customer and supplier
// account items and their ledger lines stand in that year whatever the day, the opening item
// on its first day; the account items of the invoices the exchange seed books carry the days
// it books them.
TEST(SeedDay, TheBookingCompareOfTheDayHoldsTheSeededItems)
{
    for (const char *made : {"2026-06-15", "2027-06-15", "2027-01-02"}) {
        SCOPED_TRACE(made);
        DemoMadeOn demo(made);
        RpcTestClient admin(demo.server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), demo.server.adminPassword()));
        const QString day = QString::fromLatin1(made);
        const QString year = day.left(4) + QStringLiteral("-01-01 00:00:00");
        const QString end = day + QStringLiteral(" 23:59:59");
        const QString inYear = QStringLiteral(" between '%1' and '%2'").arg(year, end);
        // The items that are no exchange invoice's, and their ledger lines.
        EXPECT_EQ(firstCell(admin, QStringLiteral(
                                       "select count(*) from customer_account where account_id in (31002, "
                                       "31005, 31006, 31011, 31012, 31021) and document_date") +
                                       inYear),
                  QStringLiteral("6"));
        EXPECT_EQ(firstCell(admin, QStringLiteral(
                                       "select count(*) from fkv_forgalom where kont_id in (31005, 31006, "
                                       "31007, 31008, 31011, 31012) and dim2_kont_datum") +
                                       inYear),
                  QStringLiteral("6"));
        EXPECT_EQ(firstCell(admin, QStringLiteral(
                                       "select count(*) from fkv_forgalom where kont_id in (31007, 31008) "
                                       "and dim2_kont_datum = '%1'")
                                       .arg(year)),
                  QStringLiteral("2"));
        EXPECT_EQ(
            firstCell(admin, QStringLiteral("select count(*) from customer_account_relation where guid in "
                                            "('{CR-31001}', '{CR-31002}', '{CR-31003}') and relation_date") +
                                 inYear),
            QStringLiteral("3"));
        // Each account item of an exchange invoice on the day the invoice was booked.
        EXPECT_EQ(
            firstCell(admin,
                      QStringLiteral(
                          "select count(*) from customer_account a join talca_szamla_fej h on "
                          "h.t_szlafej_bizszama = a.document_number join fkv_forgalom l on l.t_szlafej_id "
                          "= h.t_szlafej_id and l.kont_status = 'K' and l.dim1_kont_fkv_szam = '311' "
                          "where h.t_szlafej_id in ('37501', '37503', '37506') and a.document_type_id = 1 "
                          "and a.document_date = h.t_szlafej_teljdat and a.document_date = "
                          "l.dim2_kont_datum and a.document_date <= '%1'")
                          .arg(end)),
            QStringLiteral("3"));
        EXPECT_EQ(firstCell(admin, QStringLiteral(
                                       "select count(*) from customer_account a join talca_szamla_fej h on "
                                       "h.t_szlafej_bizszama = a.document_number where h.t_szlafej_id in "
                                       "('37501', '37503', '37506') and a.document_date <> "
                                       "h.t_szlafej_teljdat")),
                  QStringLiteral("0"));
        // The server's compare of that end date holds the seeded partners on both sides.
        const QString sent =
            QString(day).replace(QLatin1Char('-'), QLatin1Char('.')) + QStringLiteral(" 23:59:59");
        const QJsonObject prepared = admin.call(QStringLiteral("accounting.get_account_booking_ballance"),
                                                QJsonArray{sent, 0.009, QString()});
        ASSERT_TRUE(prepared.contains(QStringLiteral("result")))
            << QJsonDocument(prepared).toJson().constData();
        const QJsonObject read = admin.call(QStringLiteral("accounting.get_account_booking_ballance"),
                                            QJsonArray{sent, 0.009, QStringLiteral("READ"), 6});
        const QJsonArray rows =
            read.value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toArray();
        for (const int item : {31001, 31005, 31006, 31011}) {
            const QString code =
                firstCell(admin, QStringLiteral("select c.cus_code from customer_account a join "
                                                "customer c on c.cus_id = a.customer_id where "
                                                "a.account_id = %1")
                                     .arg(item));
            SCOPED_TRACE(code.toStdString());
            bool found = false;
            for (const QJsonValue &r : rows)
                if (r.toObject().value(QStringLiteral("cus_code")).toString() == code) {
                    found = true;
                    EXPECT_GT(r.toObject().value(QStringLiteral("m_cnt")).toInteger(), 0);
                    EXPECT_GT(r.toObject().value(QStringLiteral("b_cnt")).toInteger(), 0);
                }
            EXPECT_TRUE(found);
        }
    }
}

} // namespace
