// The change log the server writes: one entry per inserted, changed or deleted record
// of a logged table, naming the changed fields with their old and new values and the
// user who changed them; never written or erased by client SQL, and read only by users
// holding the right "event_log".

#include "servertest.h"
#include "testpaths.h"
#include "schemascript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qiro::test;

namespace {

class ChangeLogTest : public LoggedInTest
{
protected:
    // The log entries of a table written by the test (at the server's fixed time), oldest first.
    QString entries(const QString &table)
    {
        const QJsonObject reply = client->query(
            QStringLiteral("select record_id, mixlog_action, mixlog_chgdata, modify_user_name, mixlog_chgdate "
                           "from mixed_log where table_id = (select table_id from tables where upper(table_name) = upper(:t)) and mixlog_chgdate = :d "
                           "order by mixlog_id"),
            {RpcTestClient::param(QStringLiteral("t"), QStringLiteral("CHAR"), table),
             RpcTestClient::param(QStringLiteral("d"), QStringLiteral("CHAR"), QString::fromLatin1(FixedClock))});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return rowsOf(reply);
    }

    // The log is written by the server's triggers, whoever writes the row: here the test's
    // own changes, written as the server writes them in the session of `who`.
    void run(RpcTestClient &who, const QString &sql)
    {
        const QJsonObject reply = who.seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
};

TEST_F(ChangeLogTest, RecordsInsertsUpdatesAndDeletesWithTheChangedFields)
{
    run(*client, QStringLiteral("insert into stock (stock_id, code, name, site_id) values (50, 'SZ', 'Szerviz', 1)"));
    run(*client, QStringLiteral("update stock set name = 'Szervizraktár', site_id = site_id where stock_id = 50"));
    // A statement that changes no value leaves no entry.
    run(*client, QStringLiteral("update stock set name = name where stock_id = 50"));
    run(*client, QStringLiteral("delete from stock where stock_id = 50"));
    EXPECT_EQ(entries(QStringLiteral("stock")),
              QStringLiteral("[[50,\"INS\",\"STOCK_ID:50\\nCODE:SZ\\nNAME:Szerviz\\nSITE_ID:1\",\"admin\",\"%1\"],"
                             "[50,\"UPD\",\"NAME:Szerviz<>Szervizraktár\",\"admin\",\"%1\"],"
                             "[50,\"DEL\",\"STOCK_ID:50<>\\nCODE:SZ<>\\nNAME:Szervizraktár<>\\nSITE_ID:1<>\","
                             "\"admin\",\"%1\"]]")
                  .arg(QString::fromLatin1(FixedClock)));
}

TEST_F(ChangeLogTest, NamesTheUserOfTheSessionAndKeysGuidTables)
{
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    run(kissa, QStringLiteral("update currency set name = 'Cseh korona (CZK)' where currency_id = 4"));
    EXPECT_EQ(entries(QStringLiteral("CURRENCY")),
              QStringLiteral("[[4,\"UPD\",\"NAME:Cseh korona<>Cseh korona (CZK)\",\"kissa\",\"%1\"]]")
                  .arg(QString::fromLatin1(FixedClock)));
    // The person record of the user is kept with the entry.
    const QJsonObject contact = client->query(QStringLiteral(
        "select ugyint_kontakt_id, record_guid from mixed_log where table_id = 6 and mixlog_chgdate like '2024%'"));
    EXPECT_EQ(rowsOf(contact), QStringLiteral("[[2,null]]"));

    run(*client, QStringLiteral("update usr_data set phone = '+36 1 555 0000' where user_id = 3"));
    const QJsonObject guid = client->query(QStringLiteral(
        "select record_id, record_guid from mixed_log where table_id = 10 and mixlog_chgdate like '2024%'"));
    EXPECT_EQ(rowsOf(guid), QStringLiteral("[[3,\"6f1f0c2a-0000-4000-8000-000000000003\"]]"));
}

TEST_F(ChangeLogTest, ClientSqlNeitherWritesNorErasesTheLog)
{
    // The demo data brings entries of its own; none may come or go.
    const QString before = rowsOf(client->query(QStringLiteral("select count(*) from mixed_log")));
    ASSERT_NE(before, QStringLiteral("[[0]]"));
    const QString statements[] = {
        QStringLiteral("insert into mixed_log (table_id, mixlog_chgdate, mixlog_action) values (1, sysdate, 'UPD')"),
        QStringLiteral("update mixed_log set modify_user_name = 'nobody'"),
        QStringLiteral("delete from mixed_log"),
    };
    for (const QString &sql : statements) {
        const QJsonObject reply = client->sql(sql);
        EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("change log is written only by the server")))
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from mixed_log where modify_user_name = 'nobody'"))),
              QStringLiteral("[[0]]"));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from mixed_log"))), before);
}

TEST_F(ChangeLogTest, ReadingTheLogNeedsTheRight)
{
    RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject refused = nagyb.query(QStringLiteral("select * from (select count(*) from mixed_log)"));
    EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("\"event_log\""))) << errorMessage(refused).toStdString();
    // Changing a logged table needs no right to the log.
    run(nagyb, QStringLiteral("update stock set name = name || ' ' where stock_id = 1"));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select modify_user_name from mixed_log where table_id = 8 and mixlog_chgdate like '2024%'"))),
              QStringLiteral("[[\"nagyb\"]]"));
}

} // namespace

TEST_F(ChangeLogTest, TheRegistersCodeTablesAndCopyTextsAreLogged)
{
    const struct
    {
        const char *table;
        const char *change;
        const char *entry;
    } cases[] = {
        {"country_code", "update country_code set description = 'Osztrák Köztársaság' where country_code_id = 2",
         "[[2,\"UPD\",\"DESCRIPTION:Ausztria<>Osztrák Köztársaság\",\"admin\",\"%1\"]]"},
        {"copy_text", "update copy_text set code = 'MASOLAT2' where copy_text_id = 2",
         "[[2,\"UPD\",\"CODE:MASOLAT<>MASOLAT2\",\"admin\",\"%1\"]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        run(*client, QString::fromUtf8(c.change));
        EXPECT_EQ(entries(QString::fromLatin1(c.table)),
                  QString::fromUtf8(c.entry).arg(QString::fromLatin1(FixedClock)));
    }
}

// A database made by an earlier version holds the triggers the areas make at start (the
// change logs, the partners' search forms); a schema file that version did not have,
// writing to their tables, must still go in at the next start, and the log goes on
// recording users' changes afterwards.
TEST(ChangeLogUpgradeTest, ANewSchemaFileWritingALoggedTableGoesIntoAnExistingDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(schema));
    for (const QString &file : qiro::server::SchemaFiles(ServerSchemaDir()))
        ASSERT_TRUE(QFile::copy(file, schema + QLatin1Char('/') + QFileInfo(file).fileName()));
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("old.db"));
    options.extraArguments = {QStringLiteral("--schema-dir"), schema, QStringLiteral("--clock"),
                              QString::fromLatin1(FixedClock)};
    {
        ReferenceServer first;
        first.start(options);
    }
    QFile upgrade(schema + QStringLiteral("/zz_upgrade.sql"));
    ASSERT_TRUE(upgrade.open(QIODevice::WriteOnly));
    upgrade.write("INSERT INTO stock (stock_id, code, name, site_id) VALUES (60, 'UJ', 'Új raktár', 1);\n");
    // A partner as well: its table has the search-form triggers the partners' area makes at
    // start, whose functions do not exist while the schema files load.
    upgrade.write("INSERT INTO customer (cus_id, cus_name) VALUES (16781, 'Új Vevő Kft.');\n");
    upgrade.close();
    ReferenceServer second;
    ASSERT_NO_THROW(second.start(options));
    RpcTestClient client(second.port());
    ASSERT_TRUE(client.login());
    const QJsonObject seeded = client.query(QStringLiteral("select name from stock where stock_id = 60"));
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(seeded.value(QStringLiteral("result")).toObject().value(
                                                  QStringLiteral("rows")).toArray())
                                    .toJson(QJsonDocument::Compact)),
              QStringLiteral("[[\"Új raktár\"]]"));
    const QJsonObject partner = client.query(QStringLiteral("select nls_name from customer where cus_id = 16781"));
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(partner.value(QStringLiteral("result")).toObject().value(
                                                  QStringLiteral("rows")).toArray())
                                    .toJson(QJsonDocument::Compact)),
              QStringLiteral("[[\"UJ VEVO KFT.\"]]"))
        << "the partner written by the file gets its search form once the area starts";
    ASSERT_TRUE(errorMessage(client.sql(QStringLiteral("update stock set name = 'Fő raktár' where stock_id = 60"))).isEmpty());
    const QJsonObject log = client.query(
        QStringLiteral("select mixlog_action from mixed_log where record_id = 60 and table_id = "
                       "(select table_id from tables where upper(table_name) = 'STOCK')"));
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(log.value(QStringLiteral("result")).toObject().value(
                                                  QStringLiteral("rows")).toArray())
                                    .toJson(QJsonDocument::Compact)),
              QStringLiteral("[[\"UPD\"]]"))
        << "the seed is no user's change; the user's change is logged";
}
