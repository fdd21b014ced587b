// One user's long call and everyone else's: reads run on reader connections beside the
// writer, so a long search or query holds nobody else's call; every statement of a
// request has a time limit, the server's own SQL too.

#include "testpaths.h"
#include "schemadatabase.h"
#include "servertest.h"

#include "calldoor.h"
#include "database.h"
#include "servererror.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <thread>

using namespace qiro::test;
using qiro::server::Database;
using qiro::server::anyUser;
using qiro::server::AnyUser;

namespace {

// The recursion has no end and count(*) gives its single row only after the last one, so this
// statement returns nothing by itself: the statement limit is what ends it. It also stands in
// brackets as a value inside an update.
const QString CcEndless =
    QStringLiteral("with recursive r(x) as (select 1 union all select x + 1 from r) select count(*) from r");

// An empty object is not a success: the background tasks below return one when their log-in fails.
// The "error" key must be there, and be null.
bool ccSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// Turns result.rows into compact JSON, so a whole table compares as one string: one row with one
// column holding 1 gives "[[1]]". A missing result or rows gives "[]", which matches none of the
// texts expected below.
QString ccRowsText(const QJsonObject &reply)
{
    return QString::fromUtf8(
        QJsonDocument(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            .toJson(QJsonDocument::Compact));
}

// Waits (generously) until the server has received a request whose text holds `marker`.
bool ccReceived(ReferenceServer &server, const QString &marker)
{
    // The marker is looked for anywhere in the body, so each caller puts a text into its request
    // that its other requests do not hold, for instance in an SQL comment. The journal is asked
    // again every 20 ms, for 60 s at most.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (const QJsonValue &r : server.journal())
            if (r.toObject().value(QStringLiteral("body")).toString().contains(marker))
                return true;
        QThread::msleep(20);
    }
    return false;
}

// A file stored through the upload door, as the client sends one.
HttpReply ccUpload(quint16 port, const QByteArray &cookie, const QByteArray &basePath, const QByteArray &name,
                   const QByteArray &data)
{
    // The body is put together by hand, so the data sent must not contain this text. Each part
    // opens with "--" and the boundary; the closing line has a further "--" after it.
    const QByteArray boundary = "----qiro-concurrency-boundary";
    QByteArray body;
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"x.bin\"\r\n\r\n" + data +
            "\r\n";
    // The folder is sent with its closing slash: "tmp/" with the name "zz_beside.txt" is later
    // downloaded as /files/storage/tmp/zz_beside.txt. The "x.bin" of the data part plays no role
    // in that path.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\n" + basePath + "\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n" + name + "\r\n";
    body += "--" + boundary + "--\r\n";
    return httpExchange(port, "POST", "/files/upload/",
                        {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", cookie}}, body);
}

// GoogleTest builds a new fixture for each test, so each has a server of its own, started with the
// options that test needs.
class ConcurrencyTest : public ::testing::Test
{
protected:
    // Comes first in each test, before a port is asked for. The fixed clock is common to them all;
    // the extra arguments are added after it.
    void start(const QStringList &extra)
    {
        ReferenceServer::Options options;
        options.socketListener = true;
        options.extraArguments = QStringList{QStringLiteral("--clock"), QString::fromLatin1(FixedClock)} + extra;
        server.start(options);
    }
    // Outlives the local variables of a test body. A future from std::async waits for its task
    // when destroyed, so even when an ASSERT leaves a test early, the background call ends before
    // the server goes.
    ReferenceServer server;
};

TEST_F(ConcurrencyTest, OtherUsersAreAnsweredWhileOneUsersLongQueryRuns)
{
    // The long query runs until its limit stops it; every other call below is answered
    // before that, each while the long one is still under way. The limit is what the long
    // one burns of the processor: long enough for the other calls on a busy machine.
    start({QStringLiteral("--statement-timeout-ms"), QStringLiteral("2000")});
    // Declared before the future, so it is destroyed after it: the task writes to it by reference
    // until its very end.
    std::atomic<bool> longDone{false};
    // The async policy is needed: a deferred task would start only at get(), and the wait for its
    // marker would run out first. The task has its own client, so no client is shared between
    // threads.
    auto heavy = std::async(std::launch::async, [this, &longDone] {
        RpcTestClient kissa(server.port());
        QJsonObject reply;
        if (kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")))
            reply = kissa.query(CcEndless + QStringLiteral(" /* the long one */"));
        // Set once the reply has come back, so as long as it is false the long call is unanswered.
        longDone = true;
        return reply;
    });
    // Without this wait the calls below could simply be ahead of the long query, and their quick
    // answers would prove nothing.
    ASSERT_TRUE(ccReceived(server, QStringLiteral("the long one")));
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Run in this order: the sequence's value must be taken before its current value is asked for.
    // sign() makes the expected result independent of the sequence's position, as 1 and 250 both
    // give 1. Where rows is null, only success is checked.
    const struct
    {
        const char *what;
        std::function<QJsonObject()> call;
        const char *rows;
    } cases[] = {
        {"a query", [&] { return admin.query(QStringLiteral("select 1 from dual")); }, "[[1]]"},
        {"a write", [&] { return admin.sql(QStringLiteral("update demo_currency set name = name where code = 'HUF'")); },
         nullptr},
        // Taking a value writes: the writer runs it; its current value is then read anywhere.
        {"a query that takes a sequence's value",
         [&] { return admin.query(QStringLiteral("select sign(demo_currency_seq.nextval) from dual")); }, "[[1]]"},
        {"the sequence's current value",
         [&] { return admin.query(QStringLiteral("select sign(demo_currency_seq.currval) from dual")); }, "[[1]]"},
        {"the repair-order search",
         [&] {
             return admin.call(QStringLiteral("service.get_repair_orders"),
                               {QJsonObject{{QStringLiteral("repair_order_number"), QStringLiteral("none/0/0")}},
                                QJsonArray()});
         },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = c.call();
        EXPECT_TRUE(ccSucceeded(reply)) << errorMessage(reply).toStdString();
        if (c.rows) {
            EXPECT_EQ(ccRowsText(reply), QString::fromLatin1(c.rows));
        }
        // Checked after each call and not once at the end, so a failure names the call that was
        // held up.
        EXPECT_FALSE(longDone) << "answered only after the long query ended";
    }
    // Waits for the long query to end. The error's text shows that the limit stopped it, and that
    // it did not fail early for some other reason, which would have left the other calls nothing
    // to run beside.
    const QJsonObject longReply = heavy.get();
    EXPECT_TRUE(errorMessage(longReply).contains(QLatin1String("ran longer than the server's limit")))
        << errorMessage(longReply).toStdString();
}

TEST_F(ConcurrencyTest, OtherUsersReadsAreAnsweredWhileOneUsersLongWriteHoldsTheWriter)
{
    // The long write holds the writer until its limit stops it; the reads below are
    // answered meanwhile, the books' reads and the VAT list too; a write waits its turn.
    // The limit leaves a loaded machine room for the reads: each is a few milliseconds.
    constexpr qint64 longWriteLimitMs = 6000;
    start({QStringLiteral("--statement-timeout-ms"), QString::number(longWriteLimitMs)});
    // A log-in writes: the users log in first.
    RpcTestClient kissa(server.port()), nagyb(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    RpcTestClient files(server.port());
    ASSERT_TRUE(files.login());
    // Stored before the long write begins, so the download below finds its file without having to
    // wait for an upload.
    ASSERT_EQ(ccUpload(server.port(), files.cookie(), "tmp/", "zz_beside.txt", "beside the writer").status, 200);
    std::atomic<bool> longDone{false};
    QElapsedTimer clock;
    // Started before the thread exists and not restarted, so both threads only read it. The long
    // write's time counted from here is therefore at least its limit.
    clock.start();
    std::atomic<qint64> longAnsweredMs{0};
    auto heavy = std::async(std::launch::async, [this, &longDone, &clock, &longAnsweredMs] {
        RpcTestClient admin(server.port());
        QJsonObject reply;
        // The condition has to be worked out before a row can be changed, so the update stays in
        // the counting until it is stopped. Setting name to itself would leave the data as it was
        // in any case.
        if (admin.login())
            reply = admin.sql(QStringLiteral("update demo_currency set name = name where (%1) > 0 /* the long write */")
                                  .arg(CcEndless));
        // Stored before longDone is set: whoever sees the flag true also sees the time.
        longAnsweredMs = clock.elapsed();
        longDone = true;
        return reply;
    });
    ASSERT_TRUE(ccReceived(server, QStringLiteral("the long write")));
    // These run one after another inside the single 6000 ms of the long write, so a slow case
    // added here takes time from those after it and from the download. A count over no rows still
    // gives one row, hence "[[0]]" for the books.
    const struct
    {
        const char *what;
        std::function<QJsonObject()> call;
        const char *rows;
    } cases[] = {
        {"a query", [&] { return kissa.query(QStringLiteral("select 1 from dual")); }, "[[1]]"},
        // The books' tables are read under the reading window's right.
        {"a query of the books",
         [&] { return kissa.query(QStringLiteral("select count(*) from fkv_forgalom where kont_id < 0")); }, "[[0]]"},
        {"the VAT list",
         [&] {
             return kissa.call(QStringLiteral("accounting.get_vat"),
                               {QJsonObject{{QStringLiteral("dattol"), QStringLiteral("2026.01.01")},
                                            {QStringLiteral("datig"), QStringLiteral("2026.01.31")},
                                            {QStringLiteral("type"), 1}}});
         },
         nullptr},
        {"the server's information", [&] { return kissa.call(QStringLiteral("serverinfo.get")); }, nullptr},
        // A look-up cannot write: it is a read, a method or a procedure.
        {"a look-up method",
         [&] {
             return kissa.call(QStringLiteral("ClientSupportInterface.get_tasktype"),
                               {QJsonObject{{QStringLiteral("deleted"), QStringLiteral("n")}}});
         },
         nullptr},
        {"a look-up procedure",
         [&] {
             return kissa.procedure(QStringLiteral("GET_BRUTTO_PRICE"),
                                    {CallParam("pnetprice", 1000), CallParam("ptax_id", 1), CallParam("pdec", 0)});
         },
         nullptr},
        // A statement through the writing door that only reads is a read too.
        {"a select through the statement door",
         [&] { return kissa.sql(QStringLiteral("select count(*) n from fkv_forgalom where kont_id < 0")); }, nullptr},
        {"a select after a comment",
         [&] { return kissa.sql(QStringLiteral("/* which */ -- currencies\nSELECT code from demo_currency where 1 = 0")); },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = c.call();
        EXPECT_TRUE(ccSucceeded(reply)) << errorMessage(reply).toStdString();
        if (c.rows) {
            EXPECT_EQ(ccRowsText(reply), QString::fromLatin1(c.rows));
        }
        EXPECT_FALSE(longDone) << "answered only after the long write ended";
    }
    {
        // A download reads its right and its file beside the writer.
        const HttpReply got = httpExchange(server.port(), "GET", "/files/storage/tmp/zz_beside.txt",
                                           {{"Cookie", files.cookie()}});
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.body, QByteArray("beside the writer"));
        // Taken right after the reply, before anything below waits. A download answered at 400 ms
        // passes; one that had waited for the writer would show 6000 or more.
        const qint64 downloadAnsweredMs = clock.elapsed();
        // Waiting for the writer would have answered it only once the long write stopped,
        // which its limit does no sooner than that limit after the clock started.
        EXPECT_LT(downloadAnsweredMs, longWriteLimitMs) << "the download waited for the long write";
        EXPECT_FALSE(longDone) << "answered only after the long write ended";
        // wait() and not get(): get() may be called only once on a future, and the reply is still
        // needed further down. After it longAnsweredMs has its final value.
        heavy.wait();
        EXPECT_GE(longAnsweredMs, longWriteLimitMs) << "the long write ran to its limit";
    }
    const QJsonObject record{{QStringLiteral("tablename"), QStringLiteral("ZZ_WAIT")},
                             {QStringLiteral("record_id"), 1},
                             {QStringLiteral("info"), QStringLiteral("edit")}};
    // The writer is free by now, so this write must go through. The default of -1 keeps a missing
    // oRET_CODE from passing as 0, the value that stands for success here.
    const QJsonObject locked = nagyb.call(QStringLiteral("ClientSupportInterface.lock_record"), {record});
    EXPECT_EQ(locked.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1), 0)
        << errorMessage(locked).toStdString();
    EXPECT_TRUE(ccSucceeded(nagyb.call(QStringLiteral("ClientSupportInterface.unlock_record"), {record})));
    const QJsonObject longReply = heavy.get();
    EXPECT_TRUE(errorMessage(longReply).contains(QLatin1String("ran longer than the server's limit")))
        << errorMessage(longReply).toStdString();
}

TEST_F(ConcurrencyTest, OneUsersManySessionsLeaveReadersForOthers)
{
    // Two readers: kissa's two long queries at once take one of them, the other waits for
    // it; the other users' reads go on meanwhile.
    start({QStringLiteral("--statement-timeout-ms"), QStringLiteral("1500"), QStringLiteral("--readers"),
           QStringLiteral("2")});
    // A counter, as two tasks report here; zero means that neither long query has been answered
    // yet.
    std::atomic<int> longDone{0};
    // The caller must keep the future it gets: a dropped one would wait in its destructor, and the
    // two queries would run one after the other. The marker is captured by value, as the task
    // outlives this call's argument.
    const auto heavy = [this, &longDone](const QString &marker) {
        return std::async(std::launch::async, [this, &longDone, marker] {
            RpcTestClient kissa(server.port());
            QJsonObject reply;
            if (kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")))
                reply = kissa.query(CcEndless + QStringLiteral(" /* %1 */").arg(marker));
            ++longDone;
            return reply;
        });
    };
    // Different markers, so that the arrival of each query can be awaited separately. With both
    // under way, a user who could take both readers would leave none for the query below.
    auto first = heavy(QStringLiteral("long one"));
    auto second = heavy(QStringLiteral("long two"));
    ASSERT_TRUE(ccReceived(server, QStringLiteral("long one")));
    ASSERT_TRUE(ccReceived(server, QStringLiteral("long two")));
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonObject reply = admin.query(QStringLiteral("select 1 from dual"));
    EXPECT_EQ(ccRowsText(reply), QStringLiteral("[[1]]")) << errorMessage(reply).toStdString();
    EXPECT_EQ(longDone.load(), 0) << "answered only after a long query ended";
    // Futures can be moved but not copied, so the loop goes over their addresses.
    for (auto *f : {&first, &second})
        EXPECT_TRUE(errorMessage(f->get()).contains(QLatin1String("ran longer than the server's limit")));
}

TEST_F(ConcurrencyTest, ASocketConnectionGetsItsRepliesInOrder)
{
    start({});
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // A bare socket, as the order on one connection is the matter here: all four requests leave
    // before a single reply is read.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
    ASSERT_TRUE(socket.waitForConnected(30000));
    // A read (run by a reader), a write and a read again, sent at once: the write's
    // change is in the second read, and the replies come back in the order asked.
    const auto envelope = [](const QString &method, const QJsonArray &params, const QString &tab) {
        // The id is 0 in every request; the replies are told apart by their tabid.
        const QJsonObject data{{QStringLiteral("params"), params},
                               {QStringLiteral("id"), 0},
                               {QStringLiteral("method"), method}};
        // One message is {"data":{...},"tabid":"before"} followed by a tab and a line end. A tab
        // inside a JSON string is written escaped, so a bare one can only be the end of a message.
        // The tabid is put in as it stands and must need no escaping.
        return "{\"data\":" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ",\"tabid\":\"" + tab.toUtf8() +
               "\"}\t\r\n";
    };
    const QString login = QStringLiteral("ClientSupportInterface.check_session");
    const QJsonObject auth{{QStringLiteral("authentication_data"), QJsonArray{QStringLiteral("admin"), QStringLiteral("admin")}}};
    // The wire protocol's demonstration table, which client SQL writes.
    const QString read = QStringLiteral("select count(*) from demo_country where code = 'ZZ'");
    // The log-in goes first, as the requests after it rely on it. The last read must count the row
    // the write before it adds: run too early on a reader, it would still give 0.
    socket.write(envelope(login, {auth}, QStringLiteral("login")) +
                 envelope(QStringLiteral("db.execute_query"), {read, QJsonArray()}, QStringLiteral("before")) +
                 envelope(QStringLiteral("db.execute_sql"),
                          {QStringLiteral("insert into demo_country (country_id, code, name) values (990, 'ZZ', 'Z')"),
                           QJsonArray()},
                          QStringLiteral("write")) +
                 envelope(QStringLiteral("db.execute_query"), {read, QJsonArray()}, QStringLiteral("after")));
    // Bytes wait here between reads: one read can end in the middle of a message or bring several.
    QByteArray pending;
    QStringList tabs, rows;
    QDeadlineTimer deadline(60000);
    // Ends at the fourth reply, at the deadline or when the connection closes; the checks after
    // the loop then show what is missing.
    while (tabs.size() < 4 && !deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        socket.waitForReadyRead(100);
        pending += socket.readAll();
        // Cuts off one message at each tab. A line end after the tab stays at the front of the
        // next message, where the JSON parser skips it as white space: from "A", tab, line end,
        // "B", tab come "A" and then line end with "B".
        for (qsizetype tab = pending.indexOf('\t'); tab >= 0; tab = pending.indexOf('\t')) {
            const QJsonObject outer = QJsonDocument::fromJson(pending.left(tab)).object();
            pending.remove(0, tab + 1);
            tabs << outer.value(QStringLiteral("tabid")).toString();
            const QJsonObject data = outer.value(QStringLiteral("data")).toObject();
            EXPECT_TRUE(ccSucceeded(data)) << errorMessage(data).toStdString();
            // Added for the log-in and the write too, so the positions match those in tabs: 1 is
            // the read before the write, 3 the one after it.
            rows << ccRowsText(data);
        }
    }
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("login"), QStringLiteral("before"), QStringLiteral("write"),
                                 QStringLiteral("after")}));
    // Stops the test before at() is called on a list that is too short.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1), QStringLiteral("[[0]]"));
    EXPECT_EQ(rows.at(3), QStringLiteral("[[1]]"));
}

TEST_F(ConcurrencyTest, AWaitingListenIsAnsweredWhenANotificationArrivesAndHoldsNobody)
{
    // A wait far longer than the steps below take, so the listen's reply comes from the
    // notification and not from its time running out.
    start({QStringLiteral("--listen-wait-ms"), QStringLiteral("60000")});
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QString job = QStringLiteral("zz-waited");
    // Each look at the job gives the next state of this list: "running" at the first, "finished"
    // at the second. "done" is the result that the notification carries.
    ASSERT_TRUE(ccSucceeded(admin.call(QStringLiteral("test.create_job"),
                                       {job, QJsonArray{QStringLiteral("running"), QStringLiteral("finished")},
                                        QStringLiteral("done")})));
    // Subscribed through this client, while the listen comes from another one with the same
    // default log-in: the notification has to reach that other session.
    ASSERT_TRUE(ccSucceeded(admin.call(QStringLiteral("notifications.subscribe"), {job})));
    std::atomic<bool> listenDone{false};
    auto listening = std::async(std::launch::async, [this, &listenDone] {
        RpcTestClient poll(server.port());
        QJsonObject reply;
        // The argument is there as a marker to be found in the journal.
        if (poll.login())
            reply = poll.call(QStringLiteral("notifications.listen"), {QStringLiteral("zz-listen")});
        listenDone = true;
        return reply;
    });
    // The listen must be there before the job finishes; otherwise it could find the result already
    // waiting and answer at once, without having waited at all.
    ASSERT_TRUE(ccReceived(server, QStringLiteral("zz-listen")));
    // While the listen waits, other calls are answered, the writer's included; the job's
    // next look finishes it and leaves its result on its channel.
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    EXPECT_TRUE(ccSucceeded(kissa.sql(QStringLiteral("update demo_currency set name = name where code = 'HUF'"))));
    EXPECT_EQ(admin.call(QStringLiteral("jobs.state"), {job}).value(QStringLiteral("result")).toString(),
              QStringLiteral("running"));
    // Stands between the two looks on purpose: the first leaves nothing on the channel, so the
    // listen must still be open here. After the second it may answer at any moment.
    EXPECT_FALSE(listenDone) << "the listen answered with nothing pending";
    EXPECT_EQ(admin.call(QStringLiteral("jobs.state"), {job}).value(QStringLiteral("result")).toString(),
              QStringLiteral("finished"));
    const QJsonObject reply = listening.get();
    const QJsonArray notes = reply.value(QStringLiteral("result")).toArray();
    ASSERT_EQ(notes.size(), 1) << QJsonDocument(reply).toJson().toStdString();
    EXPECT_EQ(notes.at(0).toObject().value(QStringLiteral("channel")).toString(), job);
    EXPECT_EQ(notes.at(0).toObject().value(QStringLiteral("data")).toArray(),
              (QJsonArray{QStringLiteral("result"), QStringLiteral("done")}));
}

TEST_F(ConcurrencyTest, AListenWithNothingArrivingAnswersEmptyAfterItsWait)
{
    start({QStringLiteral("--listen-wait-ms"), QStringLiteral("300")});
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // No step of this test puts anything on this channel.
    ASSERT_TRUE(ccSucceeded(admin.call(QStringLiteral("notifications.subscribe"), {QStringLiteral("zz-quiet")})));
    QElapsedTimer waited;
    waited.start();
    const QJsonObject reply = admin.call(QStringLiteral("notifications.listen"));
    // Needed beside the next check: a failed reply has no result, and toArray() would make an
    // empty array of that too.
    EXPECT_TRUE(ccSucceeded(reply)) << errorMessage(reply).toStdString();
    EXPECT_EQ(reply.value(QStringLiteral("result")).toArray(), QJsonArray());
    // The limit is set 50 ms below the 300 ms wait to allow for inexact timers; a listen that
    // answers at once still fails.
    EXPECT_GE(waited.elapsed(), 250) << "it waited for a notification";
}

TEST_F(ConcurrencyTest, TheBooksReadRightIsJudgedAnewOnEveryReaderAtEveryRead)
{
    // The readers keep the statements of the right checks prepared: what each answers
    // follows every change of the rights at once, on each reader (several reads a step, so
    // that every reader of the pool answers some), a prohibition in any case of letters
    // outweighing the grant.
    start({});
    RpcTestClient admin(server.port()), nagyb(server.port());
    ASSERT_TRUE(admin.login());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QString read = QStringLiteral("select count(*) from fkv_forgalom where kont_id < 0");
    // Each step builds on the rows the earlier ones left. After the fourth, user 3 has two grants,
    // one of them prohibited, and reads by the other. The fifth removes both grants while the
    // prohibition stays; the sixth removes that as well, which alone gives no right. Steps must
    // not be reordered or dropped singly.
    const struct
    {
        const char *what;
        const char *change; // run by the writer before the step's reads
        bool reads;
    } steps[] = {
        {"no right of the books", nullptr, false},
        {"a right of a window that reads them",
         "insert into zsm_user_right (user_id, function_code) values (3, 'konyvfunc_fkvkiv_fut')", true},
        {"the same right prohibited",
         "insert into zsm_user_function_d (sm_user_id, sm_function_id) values (3, 'KONYVFUNC_FKVKIV_FUT')", false},
        {"a second right beside the prohibited one",
         "insert into zsm_user_right (user_id, function_code) values (3, 'konyvfunc_fokonyv_naplo')", true},
        {"both taken back",
         "delete from zsm_user_right where user_id = 3 and function_code in ('konyvfunc_fkvkiv_fut', "
         "'konyvfunc_fokonyv_naplo')",
         false},
        {"the prohibition lifted, no grant left", "delete from zsm_user_function_d where sm_user_id = 3", false},
        {"granted again", "insert into zsm_user_right (user_id, function_code) values (3, 'KONYVFUNC_FKVKIV_FUT')",
         true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // The first step changes nothing and shows the state the others start from.
        if (step.change) {
            ASSERT_EQ(errorMessage(admin.seedSql(QString::fromLatin1(step.change))), QString());
        }
        // The number of the read goes into the message, so one reader with an outdated answer
        // shows as single failures among the twelve.
        for (int i = 0; i < 12; ++i) {
            const QJsonObject reply = nagyb.query(read);
            if (step.reads) {
                EXPECT_TRUE(ccSucceeded(reply)) << i << ": " << errorMessage(reply).toStdString();
                EXPECT_EQ(ccRowsText(reply), QStringLiteral("[[0]]"));
            } else {
                // The text of the refusal is checked, so a read that fails for another reason does
                // not pass as a missing right.
                EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("a könyvelés része")))
                    << i << ": " << errorMessage(reply).toStdString();
            }
        }
    }
}

// Uses Database directly in the test's process, with no server and no network, so that the
// writer's transaction and the reader's scope can be set against each other step by step.
class ReaderConnections : public ::testing::Test
{
protected:
    // Must stay before db: members are built in this order, and db opens a copy made in this
    // directory. Destroyed in reverse, db is closed before its directory is removed.
    QTemporaryDir dir;
    Database db{SchemaDatabaseCopy(dir), ServerSchemaDir(), [] { return QDateTime(); }};
};

TEST_F(ReaderConnections, AReaderReadsWhatIsCommittedWhileTheWriterHoldsATransaction)
{
    // A function an area gives the writer is on the readers as well.
    db.registerFunction("ZZ_TWICE", 1, SQLITE_UTF8, nullptr, [](sqlite3_context *ctx, int, sqlite3_value **v) {
        sqlite3_result_int64(ctx, 2 * sqlite3_value_int64(v[0]));
    });
    ASSERT_EQ(db.openReaders(2), 2);
    // Neither zz_twice nor nvl is built into SQLite, so the query runs only on a connection that
    // has been given both. With 3 currencies it gives [[6,"x"]].
    const QString count = QStringLiteral("select zz_twice(count(*)), nvl(null, 'x') from demo_currency");
    const QString before = QString::fromUtf8(QJsonDocument(db.executeQuery(count, {}).value(QStringLiteral("rows")).toArray())
                                                 .toJson(QJsonDocument::Compact));
    // "immediate" takes the write lock at once, and the update leaves every row changed but
    // uncommitted. The number of rows stays the same, so the count above cannot show a leak; the
    // reader's search for 'zz-pending' can.
    db.exec(QStringLiteral("begin immediate; update demo_currency set name = 'zz-pending'"));
    std::string readerRows, writeError;
    bool wrote = false, writeRefused = false;
    std::thread reader([&] {
        // Within this scope the thread's calls on the same db object go to a reader. The results
        // are plain variables: the main thread looks at them only after join().
        Database::ReaderScope scope(db);
        readerRows = QJsonDocument(db.executeQuery(count, {}).value(QStringLiteral("rows")).toArray())
                         .toJson(QJsonDocument::Compact)
                         .toStdString();
        // Asked twice in this scope: false after a read, and true further down, once the update
        // has been refused.
        EXPECT_FALSE(scope.triedToWrite());
        EXPECT_EQ(db.executeQuery(QStringLiteral("select count(*) from demo_currency where name = 'zz-pending'"), {})
                      .value(QStringLiteral("rows"))
                      .toArray(),
                  QJsonArray{QJsonArray{0}})
            << "the uncommitted change is not read";
        try {
            db.executeSql(QStringLiteral("update demo_currency set name = name"), {});
        } catch (const qiro::server::ServerError &e) {
            writeRefused = true;
            writeError = e.Message().toStdString();
        }
        wrote = scope.triedToWrite();
    });
    // The transaction stays open until the reader has finished; a rollback before this would leave
    // nothing uncommitted for it to be kept from.
    reader.join();
    db.exec(QStringLiteral("rollback"));
    EXPECT_EQ(readerRows, before.toStdString());
    EXPECT_TRUE(writeRefused);
    EXPECT_TRUE(wrote) << writeError;
}

TEST_F(ReaderConnections, AReaderRunsTableValuedFunctions)
{
    // SQLite declares such a function's table on its first use on a connection: nothing is
    // written, so the reader runs the statement itself (the books' right check uses one).
    ASSERT_EQ(db.openReaders(1), 1);
    // With a single reader both cases run on the same connection, yet each uses its function there
    // for the first time. json_each gives 3 rows with the sum 6.
    const struct
    {
        const char *what;
        QString sql;
    } cases[] = {
        {"json_each", QStringLiteral("select count(*), sum(value) from json_each('[1, 2, 3]')")},
        {"pragma_table_info", QStringLiteral("select count(*) from pragma_table_info('demo_currency')")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The writer's answer is the expected one, so the number of the table's columns need not
        // be written here.
        const QJsonArray onWriter = db.executeQuery(c.sql, {}).value(QStringLiteral("rows")).toArray();
        QJsonArray onReader;
        // Starts with the value that fails, so the check passes only if the thread has really
        // asked the scope.
        bool wrote = true;
        std::string error;
        std::thread reader([&] {
            Database::ReaderScope scope(db);
            try {
                onReader = db.executeQuery(c.sql, {}).value(QStringLiteral("rows")).toArray();
            } catch (const qiro::server::ServerError &e) {
                error = e.Message().toStdString();
            }
            wrote = scope.triedToWrite();
        });
        reader.join();
        EXPECT_FALSE(wrote) << error;
        EXPECT_EQ(onReader, onWriter) << error;
    }
}

TEST_F(ReaderConnections, TheServersOwnStatementsOfARequestHaveTheLimit)
{
    db.setServerStatementTimeout(200);
    // The endless query is the procedure's own and not the caller's. It ends by an exception,
    // which passes through the procedure, so the return after it is not reached.
    db.registerProcedure(QStringLiteral("zz.endless"), anyUser(AnyUser::Lookup), [](Database &d, const qiro::server::ProcedureCall &) {
        d.executeQuery(CcEndless, {});
        return QJsonObject();
    });
    const struct
    {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"a procedure's own query", [&] { db.executeProcedure(QStringLiteral("zz.endless"), {}, 1); }},
        {"a statement run directly", [&] { db.exec(CcEndless); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a request scope of its own, closed before the next one opens.
        Database::RequestScope request(db);
        try {
            c.run();
            // Reached only if the statement came back by itself. It records the failure without
            // leaving the loop, so the other case still runs.
            ADD_FAILURE() << "not stopped";
        } catch (const qiro::server::DatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("ran longer than the server's limit of 200 ms")))
                << e.Message().toStdString();
        }
    }
    // A new request on the same connection, after two statements were cut off. The count gives one
    // row whatever its value, so the size is 1 if the statement ran at all.
    Database::RequestScope request(db);
    EXPECT_EQ(db.executeQuery(QStringLiteral("select count(*) from demo_currency where 1 = 1"), {})
                  .value(QStringLiteral("rows"))
                  .toArray()
                  .size(),
              1)
        << "a short statement after the stopped ones runs";
}

} // namespace
