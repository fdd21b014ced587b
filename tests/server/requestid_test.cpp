// A write is taken once: a call whose reply was lost after its commit is sent again with
// the same request id, and the server answers it with its first reply instead of
// writing again.

#include "cashdraft.h"
#include "servertest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <sqlite3.h>

using namespace qiro::test;

namespace {

bool riSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

class RequestIdTest : public LoggedInTest
{
protected:
    QString value(const QString &sql)
    {
        const QJsonArray rows = client->query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
};

} // namespace

TEST_F(RequestIdTest, AWriteWhoseReplyWasLostIsAnsweredAgainAndWrittenOnce)
{
    const struct
    {
        const char *what;
        QString method;
        std::function<QJsonArray()> params;
        QString written; // a query of what the write leaves
    } cases[] = {
        {"a client SQL write", QStringLiteral("db.execute_sql"),
         [] {
             return QJsonArray{
                 QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'"),
                 QJsonArray(), QStringLiteral("default")};
         },
         QStringLiteral("select name from demo_currency where code = 'HUF'")},
        {"a cash payment written from its draft", QStringLiteral("cash_document.write_cash_document"),
         [this] { return QJsonArray{WriteCashDraft(*client, 1, QStringLiteral("J"), 1500)}; },
         QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = value(c.written);
        const QJsonArray params = c.params();
        client->setRequestId("lost-" + QByteArray::number(++n));
        server.injectFault(QStringLiteral("drop_after"), 1, 0, QString(), 0, c.method);
        const QJsonObject lost = client->call(c.method, params);
        ASSERT_TRUE(lost.value(QStringLiteral("dropped")).toBool()) << "the reply was to be lost";
        const QString afterOne = value(c.written);
        ASSERT_NE(afterOne, before) << "the lost call ran and committed";
        const QJsonObject again = client->call(c.method, params);
        EXPECT_TRUE(riSucceeded(again)) << errorMessage(again).toStdString();
        EXPECT_EQ(value(c.written).toStdString(), afterOne.toStdString()) << "the resend wrote again";
        client->setRequestId(QByteArray());
    }
}

TEST_F(RequestIdTest, TheSameIdOnAnotherCallOrAnotherUserRunsIt)
{
    const QString name = QStringLiteral("select name from demo_currency where code = 'HUF'");
    const QString before = value(name);
    const auto append = [](const char *mark) {
        return QJsonArray{QStringLiteral("update demo_currency set name = name || '%1' where code = 'HUF'")
                              .arg(QLatin1String(mark)),
                          QJsonArray(), QStringLiteral("default")};
    };
    client->setRequestId("same-id");
    ASSERT_TRUE(riSucceeded(client->call(QStringLiteral("db.execute_sql"), append("a"))));
    ASSERT_TRUE(riSucceeded(client->call(QStringLiteral("db.execute_sql"), append("b"))));
    // Another user's call is never answered with this user's reply.
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    other.setRequestId("same-id");
    const QJsonObject others = other.call(QStringLiteral("db.execute_sql"), append("b"));
    client->setRequestId(QByteArray());
    const QString after = value(name);
    if (riSucceeded(others)) {
        EXPECT_EQ(after, before + QStringLiteral("abb"));
    } else {
        EXPECT_EQ(after, before + QStringLiteral("ab"));
        EXPECT_FALSE(errorMessage(others).isEmpty());
    }
}

namespace {

QString riFileValue(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The demo as scripts/run makes it, on a database file of the case's own, so that the
// server can be started again on it.
class WrittenOnceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        options = DemoAsRunMakesIt();
        options.databaseFile = dir.filePath(QStringLiteral("once.db"));
        ReferenceServer::copySeededDatabase(options, options.databaseFile);
        server.start(options);
    }
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }
    QString value(const QString &sql) { return riFileValue(server.databaseFile(), sql); }

    QTemporaryDir dir;
    ReferenceServer::Options options;
    ReferenceServer server;
};

} // namespace

// The cashier's payment written, the server stopped cleanly and started again on the same
// database: the resend of the call (its reply lost on the way) is answered with the first
// reply, and the desk holds one document.
TEST_F(WrittenOnceTest, AResendAfterACleanRestartIsAnsweredWithTheFirstReply)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QString documents = QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1");
    const QString before = value(documents);
    QString refused;
    const qint64 draft = WriteCashDraft(*vargae, 1, QStringLiteral("J"), 1500, &refused);
    ASSERT_NE(draft, 0) << refused.toStdString();
    const QJsonArray params{QJsonValue(draft)};
    vargae->setRequestId("restart-1");
    const QJsonObject first = vargae->call(QStringLiteral("cash_document.write_cash_document"), params);
    ASSERT_TRUE(riSucceeded(first)) << errorMessage(first).toStdString();
    const QString afterOne = value(documents);
    ASSERT_EQ(afterOne.toInt(), before.toInt() + 1);

    ASSERT_EQ(server.terminate(), 0);
    server.start(options);
    RpcTestClient again(server.port());
    again.setCookie(vargae->cookie());
    again.setRequestId("restart-1");
    const QJsonObject resent = again.call(QStringLiteral("cash_document.write_cash_document"), params);
    EXPECT_TRUE(riSucceeded(resent)) << errorMessage(resent).toStdString();
    EXPECT_EQ(resent.value(QStringLiteral("result")), first.value(QStringLiteral("result")));
    EXPECT_EQ(value(documents).toStdString(), afterOne.toStdString()) << "the resend wrote again";
}

// The reply lost, the session ended and the user logged in again: the client sends the call
// again with its id from the new session, and it is answered with the first reply, written
// once. Another user with the same id is not (see above).
TEST_F(WrittenOnceTest, AResendFromANewLogInOfTheUserIsAnsweredWithTheFirstReply)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const QString name = QStringLiteral("select name from demo_currency where code = 'HUF'");
    const QJsonArray mark{QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'"),
                          QJsonArray(), QStringLiteral("default")};
    admin->setRequestId("relogin-1");
    server.injectFault(QStringLiteral("drop_after"), 1, 0, QString(), 0, QStringLiteral("db.execute_sql"));
    ASSERT_TRUE(admin->call(QStringLiteral("db.execute_sql"), mark).value(QStringLiteral("dropped")).toBool());
    const QString afterOne = value(name);
    admin->setRequestId(QByteArray());
    ASSERT_TRUE(riSucceeded(admin->call(QStringLiteral("servermanager.set_session_expires"))));
    auto again = login(QStringLiteral("admin"));
    ASSERT_TRUE(again);
    ASSERT_NE(again->cookie(), admin->cookie());
    again->setRequestId("relogin-1");
    const QJsonObject resent = again->call(QStringLiteral("db.execute_sql"), mark);
    EXPECT_TRUE(riSucceeded(resent)) << errorMessage(resent).toStdString();
    EXPECT_EQ(value(name).toStdString(), afterOne.toStdString()) << "the resend wrote again";
}

// A write with an id costs what it did whatever number of replies its user has kept: the
// statements it runs step through no more of them at 28,000 than at one.
TEST_F(WrittenOnceTest, AWriteCostsTheSameAtManyKeptReplies)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const QJsonArray touch{QStringLiteral("update demo_country set name = name where 1 = 0"), QJsonArray(),
                           QStringLiteral("default")};
    const QJsonArray mark{QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'"),
                          QJsonArray(), QStringLiteral("default")};
    const auto steps = [&](const QByteArray &id) {
        admin->setRequestId(id);
        const QJsonObject reply = admin->call(QStringLiteral("db.execute_sql"), mark);
        admin->setRequestId(QByteArray());
        EXPECT_TRUE(riSucceeded(reply)) << errorMessage(reply).toStdString();
        return admin->call(QStringLiteral("test.last_call"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("steps"))
            .toDouble();
    };
    ASSERT_TRUE(riSucceeded(admin->call(QStringLiteral("db.execute_sql"), touch)));
    const double few = steps("cost-1");
    ASSERT_GT(few, 0);
    const QJsonObject seeded = admin->seedSql(QStringLiteral(
        "insert into qiro_request_reply (user_id, request_id, body_hash, reply, answered) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 28000) "
        "select 1, 'kept-' || i, 'h', '{}', (select max(answered) from qiro_request_reply) from n"));
    ASSERT_EQ(errorMessage(seeded).toStdString(), "");
    const double many = steps("cost-2");
    EXPECT_LT(many, few * 2) << "at one kept reply " << few << " steps, at 28,000 " << many;
}

// A user's other session writing many times meanwhile leaves the first session's reply to
// its resend.
TEST_F(WrittenOnceTest, AnotherSessionOfTheUserKeepsNoneOfThisSessionsReplies)
{
    auto mine = login(QStringLiteral("admin"));
    auto other = login(QStringLiteral("admin"));
    ASSERT_TRUE(mine && other);
    const QString name = QStringLiteral("select name from demo_currency where code = 'HUF'");
    const QJsonArray mark{QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'"),
                          QJsonArray(), QStringLiteral("default")};
    mine->setRequestId("mine-1");
    ASSERT_TRUE(riSucceeded(mine->call(QStringLiteral("db.execute_sql"), mark)));
    const QString afterOne = value(name);
    const QJsonArray touch{QStringLiteral("update demo_country set name = name where 1 = 0"), QJsonArray(),
                           QStringLiteral("default")};
    for (int i = 0; i < 40; ++i) {
        other->setRequestId("other-" + QByteArray::number(i));
        ASSERT_TRUE(riSucceeded(other->call(QStringLiteral("db.execute_sql"), touch)));
    }
    EXPECT_TRUE(riSucceeded(mine->call(QStringLiteral("db.execute_sql"), mark)));
    EXPECT_EQ(value(name).toStdString(), afterOne.toStdString()) << "the resend wrote again";
}

// An opening file imported in turns between other calls: its resend, once it has been
// answered and while it still runs, is answered with its reply and imports nothing again.
TEST_F(WrittenOnceTest, ACallAnsweredInTurnsIsTakenOnceWhetherItRunsOrHasEnded)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const QJsonObject account = admin->sql(QStringLiteral(
        "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
        "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (93502, "
        "'8772', 'Nyitó egyszer', 2026, 'N', 'N', 'KKNNNNNN', 'N')"));
    ASSERT_EQ(errorMessage(account).toStdString(), "");
    const auto writeInput = [&](const QString &file, int lines) {
        const QString folder = server.filesDir() + QStringLiteral("/expimp/input");
        QDir().mkpath(folder);
        QFile f(folder + u'/' + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += "8772;12,50;0\n";
        for (int i = 0; i < lines / 1000; ++i)
            f.write(block);
    };
    const auto params = [](const QString &file) {
        return QJsonArray{QJsonObject{{QStringLiteral("file_name"), file}, {QStringLiteral("akt_ev"), 2026}}};
    };
    const auto booked = [&](const QString &file) {
        return value(
            QStringLiteral("select count(*) from fkv_nyito_beolvasas where file_name = '%1'").arg(file));
    };
    const struct
    {
        const char *what;
        const char *file;
        bool whileRunning;
    } cases[] = {{"sent again once answered", "nyito_egyszer.csv", false},
                 {"sent again while it runs", "nyito_futo.csv", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = QString::fromLatin1(c.file);
        writeInput(file, 40000);
        const QByteArray id = QByteArray("turns-") + (c.whileRunning ? "running" : "answered");
        admin->setRequestId(id);
        QJsonObject first, second;
        if (c.whileRunning) {
            RpcTestClient resend(server.port());
            resend.setCookie(admin->cookie());
            resend.setRequestId(id);
            auto running = std::async(std::launch::async, [&] {
                return admin->call(QStringLiteral("accounting.open_write"), params(file));
            });
            second = resend.call(QStringLiteral("accounting.open_write"), params(file));
            first = running.get();
        } else {
            first = admin->call(QStringLiteral("accounting.open_write"), params(file));
            second = admin->call(QStringLiteral("accounting.open_write"), params(file));
        }
        admin->setRequestId(QByteArray());
        ASSERT_TRUE(riSucceeded(first)) << errorMessage(first).toStdString();
        EXPECT_TRUE(riSucceeded(second)) << errorMessage(second).toStdString();
        EXPECT_EQ(second.value(QStringLiteral("result")), first.value(QStringLiteral("result")));
        EXPECT_EQ(booked(file).toStdString(), "40000");
    }
}

// Client text does not reach the call's transaction: a statement that would commit, end,
// roll back or set a savepoint is refused with a sentence, however it is written, and
// changes nothing; a block that ends in a commit still runs whole.
TEST_F(WrittenOnceTest, ClientTextControlsNoTransaction)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const char *const statements[] = {"COMMIT",
                                      "commit;",
                                      "Commit Work",
                                      "COMMIT TRANSACTION",
                                      "END",
                                      "end transaction",
                                      "  \n\tEND;",
                                      "-- the end\nEND",
                                      "/* done */ commit",
                                      "/* a */ -- b\n  rollback",
                                      "ROLLBACK TRANSACTION",
                                      "rollback to savepoint qiro_request",
                                      "SAVEPOINT mine",
                                      "release mine",
                                      "RELEASE SAVEPOINT qiro_request",
                                      "BEGIN",
                                      "begin transaction",
                                      "BEGIN IMMEDIATE",
                                      "begin deferred transaction;",
                                      "Begin Exclusive"};
    const QString name = QStringLiteral("select name from demo_currency where code = 'HUF'");
    const QString before = value(name);
    for (const char *statement : statements) {
        SCOPED_TRACE(statement);
        for (const char *method : {"db.execute_sql", "db.execute_query"}) {
            const QJsonObject reply =
                admin->call(QString::fromLatin1(method),
                            {QString::fromLatin1(statement), QJsonArray(), QStringLiteral("default")});
            EXPECT_FALSE(riSucceeded(reply)) << method;
            EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("transaction"), Qt::CaseInsensitive))
                << method << ": " << errorMessage(reply).toStdString();
        }
    }
    // Invisible characters before the word (a byte order mark, zero-width and no-break
    // spaces, a word joiner), sent as JSON escapes as any sender may write them, hide it from
    // nobody.
    const char *const hidden[] = {"\\ufeffCOMMIT",           "\\ufeffROLLBACK",     "\\ufeffEND",
                                  "\\ufeff\\ufeff /* x */ commit", "\\u200bCOMMIT",       "\\u00a0END",
                                  "\\u2060\\u3000rollback",       "-- a\\n\\ufeffCOMMIT", "/* a */\\u200dEND"};
    for (const char *statement : hidden) {
        SCOPED_TRACE(statement);
        for (const char *method : {"db.execute_sql", "db.execute_query"}) {
            const HttpReply raw = httpExchange(
                server.port(), "POST", "/rpc/",
                {{"App-Name", "qiro-client"}, {"App-Secret", ReferenceServer::appSecret()}, {"Cookie", admin->cookie()}},
                QByteArray(R"({"id":0,"method":")") + method + R"(","params":[")" + statement +
                    R"(",[],"default"]})");
            const QJsonObject reply = QJsonDocument::fromJson(raw.body).object();
            EXPECT_FALSE(riSucceeded(reply)) << method;
            EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("transaction"), Qt::CaseInsensitive))
                << method << ": " << errorMessage(reply).toStdString();
        }
    }
    EXPECT_EQ(value(name).toStdString(), before.toStdString());
    const QJsonObject block = admin->call(
        QStringLiteral("db.execute_sql"),
        {QStringLiteral("begin update demo_currency set name = name || '+' where code = 'HUF'; commit; end;"),
         QJsonArray(), QStringLiteral("default")});
    EXPECT_TRUE(riSucceeded(block)) << errorMessage(block).toStdString();
    EXPECT_EQ(value(name), before + u'+');
}
