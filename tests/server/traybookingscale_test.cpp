// Booking an invoice's document from the staging tray costs its own rows, not the invoice
// register: the booking finds the module invoice of the tray copy (by the copy's key or its
// number) and the customer of its lines through indexes, so it reads as many rows after
// 20,000 other invoices with their account items are added as before (the cost is the virtual machine's steps of the
// call, which the server counts in its test mode).

#include "referenceserver.h"
#include "schemadatabase.h"
#include "testpaths.h"

#include "customeraccountitems.h"
#include "database.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

// "insert into <table> (its columns) select <each column, or what replaces it> <from>": a
// copy of rows with their keys replaced.
// The columns are read from the database file (client SQL may not read its layout).
QString copyRowsSql(const QString &file, const QString &table, const QHash<QString, QString> &replaced,
                    const QString &from)
{
    QStringList names, values;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "select name from pragma_table_info('" + table.toUtf8() + "') order by cid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            names << name;
            values << replaced.value(name.toLower(), name);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return QStringLiteral("insert into %1 (%2) select %3 %4").arg(table, names.join(u','), values.join(u','), from);
}

// Copies of the demo's first waiting invoice document on the tray under `key`, its lines
// keyed after it.
QStringList trayCopySql(const QString &file, const QString &key)
{
    const QString own = key.mid(key.indexOf(u'.') + 1);
    const QString quoted = u'\'' + key + u'\'';
    return {copyRowsSql(file, QStringLiteral("talca_szamla_fej"),
                        {{QStringLiteral("t_szlafej_id"), quoted},
                         {QStringLiteral("t_szlafej_kulsoid"), u'\'' + own + u'\''},
                         {QStringLiteral("t_szlafej_bizszama"), QStringLiteral("'SZ-%1'").arg(own)},
                         {QStringLiteral("t_szlafej_iktatszam"), QStringLiteral("'I-%1'").arg(own)}},
                        QStringLiteral("from talca_szamla_fej where t_szlafej_id = '001.S0001'")),
            copyRowsSql(file, QStringLiteral("talca_szamla_torzs"),
                        {{QStringLiteral("t_szlafej_id"), quoted},
                         {QStringLiteral("t_sztorzs_id"),
                          quoted + QStringLiteral(" || substr(t_sztorzs_id, length(t_szlafej_id) + 1)")}},
                        QStringLiteral("from talca_szamla_torzs where t_szlafej_id = '001.S0001'"))};
}

} // namespace

TEST(TrayBookingScale, AnInvoicesDocumentIsBookedWithoutReadingEveryInvoice)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port()), kissa(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), qiro::test::DemoRunPassword()));
    for (const char *key : {"001.SQ1", "001.SQ2"})
        for (const QString &sql : trayCopySql(server.databaseFile(), QString::fromLatin1(key))) {
            const QJsonObject seeded = admin.seedSql(sql);
            ASSERT_EQ(qiro::test::errorMessage(seeded).toStdString(), "") << sql.toStdString();
        }

    const auto book = [&](const char *key) {
        const QJsonObject reply = kissa.procedure(
            QStringLiteral("CHK_AND_KONTIR"),
            {RpcTestClient::param(QStringLiteral("pBizTipus"), QStringLiteral("STRING"), QStringLiteral("S")),
             RpcTestClient::param(QStringLiteral("pBizID"), QStringLiteral("STRING"), QString::fromLatin1(key)),
             RpcTestClient::param(QStringLiteral("pOUT"), QStringLiteral("INTEGER"), QJsonValue(),
                                  QStringLiteral("OUT")),
             RpcTestClient::param(QStringLiteral("perrfkv"), QStringLiteral("STRING"), QJsonValue(),
                                  QStringLiteral("OUT")),
             RpcTestClient::param(QStringLiteral("perrkont_id"), QStringLiteral("INTEGER"), QJsonValue(),
                                  QStringLiteral("OUT"))});
        EXPECT_EQ(qiro::test::errorMessage(reply).toStdString(), "") << key;
        const double steps = qiro::test::LastCallSteps(kissa);
        const QJsonArray status =
            admin.query(QStringLiteral("select count(*), sum(kont_status = 'K') from fkv_forgalom where "
                                       "t_szlafej_id = '%1'")
                            .arg(QString::fromLatin1(key)))
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("rows"))
                .toArray();
        EXPECT_GT(status.at(0).toArray().at(0).toInt(), 0) << key << ": no lines booked";
        EXPECT_EQ(status.at(0).toArray().at(0).toInt(), status.at(0).toArray().at(1).toInt()) << key;
        return steps;
    };

    const double before = book("001.SQ1");

    // 20,000 other invoices, sales and received, none of the tray copy's number.
    const QJsonObject seeded = admin.seedSql(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "insert into invoice (inv_id, inv_type_id, filing_prefix, sup_inv_number, cus_id) select 800000 + i, "
        "case when i % 2 = 0 then 1 else 3 end, 'QSC-' || i, 'QSUP-' || i, (select min(cus_id) from customer) "
        "from n"));
    ASSERT_EQ(qiro::test::errorMessage(seeded).toStdString(), "");
    // And an item on a customer's account for each of them.
    const QString items = copyRowsSql(
        server.databaseFile(), QStringLiteral("customer_account"),
        {{QStringLiteral("account_id"), QStringLiteral("800000 + n.i")},
         {QStringLiteral("guid"), QStringLiteral("'{QSC-' || n.i || '}'")},
         {QStringLiteral("inv_id"), QStringLiteral("800000 + n.i")},
         {QStringLiteral("kont_id"), QStringLiteral("null")}},
        QStringLiteral("from n join customer_account a on a.account_id = (select min(account_id) from "
                       "customer_account where document_type_id = 1)"));
    const QJsonObject accounts = admin.seedSql(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) ") + items);
    ASSERT_EQ(qiro::test::errorMessage(accounts).toStdString(), "") << items.toStdString();

    const double after = book("001.SQ2");
    EXPECT_LT(after, before * 1.5 + 500) << before << " steps at the demo's size, " << after
                                         << " with 20,000 more invoices";
}

// Every invoice written asks whether it stands on its partner's account already: by the
// items' index on the invoice, not a read of every item.
TEST(TrayBookingScale, AnInvoicesItemOnItsAccountIsAskedThroughItsIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qiro::server::Database db(qiro::test::SchemaDatabaseCopy(dir), qiro::test::ServerSchemaDir(),
                              [] { return QDateTime(); });
    const QJsonObject plan =
        db.executeQuery(QStringLiteral("explain query plan ") + QString::fromLatin1(qiro::server::InvoiceOnAccountSql),
                        {RpcTestClient::param(QStringLiteral("i"), QStringLiteral("INTEGER"), 1)});
    QString details;
    for (const QJsonValue &row : plan.value(QStringLiteral("rows")).toArray())
        details += row.toArray().last().toString() + u'\n';
    EXPECT_TRUE(details.contains(QLatin1String("USING INDEX customer_account_invoice"))) << details.toStdString();
    EXPECT_FALSE(details.contains(QLatin1String("SCAN customer_account"))) << details.toStdString();
}
