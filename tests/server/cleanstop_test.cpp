// A stop asked by SIGTERM ends the server cleanly under a burst of writes: every write it
// acknowledged is kept, none is kept half done, it exits with 0, and the next start finds
// the database whole with nothing left in its log.

#include "cashdraft.h"
#include "servertest.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <future>

using namespace qiro::test;

namespace {

bool csSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

QJsonArray csRows(RpcTestClient &client, const QString &sql)
{
    return client.query(sql)
        .value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("rows"))
        .toArray();
}

// One writer of the burst: it writes until a call is not answered (the server stops),
// counting what it sent and what was acknowledged.
struct CsWriter
{
    std::atomic<int> sent{0};
    std::atomic<int> acknowledged{0};
    QList<qint64> acknowledgedKeys; // read once the writer is done
};

// The text "PRAGMA integrity_check" gives on the file, read with no server running.
QString csIntegrity(const QString &file)
{
    sqlite3 *db = nullptr;
    QString out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

TEST(CleanStop, ASigtermUnderABurstOfWritesKeepsEveryAcknowledgedOneAndEndsWithZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock)};
    options.databaseFile = dir.filePath(QStringLiteral("stop.db"));
    ReferenceServer::copySeededDatabase(options, options.databaseFile);
    ReferenceServer server;
    server.start(options);

    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    QList<qint64> partners;
    for (const QJsonValue &row : csRows(admin, QStringLiteral("select cus_id from customer order by cus_id")))
        partners << row.toArray().at(0).toInteger();
    ASSERT_GE(partners.size(), 5);
    ASSERT_TRUE(csSucceeded(admin.seedSql(QStringLiteral("delete from customer_gdpr_data"))));
    const auto countOf = [](RpcTestClient &c, const QString &sql) {
        return csRows(c, sql).at(0).toArray().at(0).toInt(-1);
    };
    const int cashBefore =
        countOf(admin, QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1"));
    ASSERT_GE(cashBefore, 0);

    // Three kinds of write side by side: a consent (a row inserted, then filled column by
    // column), a client SQL block of two statements, and a cash payment from its draft.
    CsWriter consents, blocks, payments;
    const auto run = [&server](CsWriter &writer, std::function<bool(RpcTestClient &, int, qint64 *)> write) {
        return std::async(std::launch::async, [&server, &writer, write] {
            RpcTestClient client(server.port());
            if (!client.login())
                return;
            for (int i = 0;; ++i) {
                qint64 key = 0;
                ++writer.sent;
                if (!write(client, i, &key))
                    return;
                writer.acknowledgedKeys << key;
                ++writer.acknowledged;
            }
        });
    };
    auto consentRun = run(consents, [&partners](RpcTestClient &c, int i, qint64 *key) {
        *key = partners.at(i % partners.size());
        return csSucceeded(
            c.call(QStringLiteral("PartyInterface.write_customer_gdpr_data"),
                   {QJsonObject{{QStringLiteral("partner_id"), *key},
                                {QStringLiteral("controller_id"), 1},
                                {QStringLiteral("pdp_statement_exists"), QStringLiteral("Y")},
                                {QStringLiteral("pdp_licence_end_date"), QStringLiteral("2024-03-01")}}}));
    });
    auto blockRun = run(blocks, [](RpcTestClient &c, int, qint64 *) {
        return csSucceeded(c.sql(QStringLiteral(
            "begin update demo_currency set name = name || '*' where code = 'HUF'; "
            "update demo_currency set note = coalesce(note, '') || '*' where code = 'HUF'; end;")));
    });
    auto paymentRun = run(payments, [](RpcTestClient &c, int, qint64 *key) {
        // Only the document's write counts: a draft refused by the stop writes no payment.
        const qint64 draft = WriteCashDraft(c, 1, QStringLiteral("J"), 1000);
        *key = draft;
        return draft > 0 && csSucceeded(c.call(QStringLiteral("cash_document.write_cash_document"), {draft}));
    });

    // The stop comes while every writer is under way.
    QDeadlineTimer deadline(120000);
    while ((consents.acknowledged < 3 || blocks.acknowledged < 3 || payments.acknowledged < 3) &&
           !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_FALSE(deadline.hasExpired()) << "the writers did not get going";
    EXPECT_EQ(server.terminate(), 0) << "the server was to stop cleanly";
    consentRun.get();
    blockRun.get();
    paymentRun.get();

    // Nothing is left in the log, and the file is whole.
    const QFileInfo log(options.databaseFile + QStringLiteral("-wal"));
    EXPECT_TRUE(!log.exists() || log.size() == 0) << "the log holds " << log.size() << " bytes";
    EXPECT_EQ(csIntegrity(options.databaseFile).toStdString(), "ok");

    server.start(options);
    RpcTestClient after(server.port());
    ASSERT_TRUE(after.login());
    // The block's two statements went together every time, and each acknowledged one is there.
    const QJsonArray huf = csRows(
        after, QStringLiteral("select name, coalesce(note, '') from demo_currency where code = 'HUF'"));
    const QString name = huf.at(0).toArray().at(0).toString(), note = huf.at(0).toArray().at(1).toString();
    EXPECT_EQ(name.count(u'*'), note.count(u'*')) << "a block was kept half done";
    EXPECT_GE(note.count(u'*'), blocks.acknowledged.load());
    EXPECT_LE(note.count(u'*'), blocks.sent.load());
    // Every consent kept is whole, and every acknowledged one is kept.
    EXPECT_EQ(
        countOf(after, QStringLiteral("select count(*) from customer_gdpr_data where controller_id = 1 and "
                                      "(pdp_statement_exists is null or pdp_licence_end_date is null)")),
        0)
        << "a consent was kept half done";
    for (const qint64 partner : std::as_const(consents.acknowledgedKeys))
        EXPECT_EQ(countOf(after, QStringLiteral(
                                     "select count(*) from customer_gdpr_data where controller_id = 1 and "
                                     "partner_id = %1")
                                     .arg(partner)),
                  1)
            << "the acknowledged consent of " << partner << " is gone";
    const int cashKept =
        countOf(after, QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1")) - cashBefore;
    EXPECT_GE(cashKept, payments.acknowledged.load());
    EXPECT_LE(cashKept, payments.sent.load());
}
