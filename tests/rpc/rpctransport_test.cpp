// The session's transports against a scripted peer on loopback: what goes on the
// wire, and how the client meets error replies, expired sessions, 401 and 500,
// dropped and refused connections, envelopes and pipes.

#include "rpc/clientidentity.h"
#include "base/clock.h"
#include "rpc/rpcerrors.h"
#include "rpc/rpcsession.h"

#include "base/invalidoperation.h"
#include "base/jsondoc.h"
#include "base/logger.h"
#include "base/progress.h"
#include "referenceserver.h"
#include "rpc/httpclient.h"
#include "scriptedpeer.h"
#include "silentserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace qiro;
using qiro::test::ScriptedPeer;
using qiro::test::SilentServer;

namespace {

// Runs client sessions against scripted peers on loopback or on pipes and checks both the bytes
// sent and how each reply or failure ends. A test queues replies in the order the session will use
// them, makes a call, then reads back the recorded requests, hooks and log lines. Retries are
// counted by the log line with "Várakozás", which is written once for each wait. Hooks, login
// data, server information and the stop of transfers are process-wide, so helpers and tests
// restore them. Tests that need an event loop first create the single application object through
// the function below.
void ensureApplication()
{
    // QCoreApplication keeps referring to argc and argv for its whole life, so they are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "rpc_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives as long as the process
}

// Collects the log messages and runs an action on the lines that contain a text,
// in the thread that logs them.
class LogWatch
{
public:
    // The handler is registered on the watch's own channel before that channel is connected to the
    // logger, so no record arrives without a handler.
    LogWatch()
    {
        m_channel.RegisterParamsHandler(SignalLogRecord, [this](qint32, QVariant &first, QVariant &) {
            const auto *record = static_cast<const TAdvLogRecord *>(first.value<void *>());
            // The action is copied under the lock but run after it is released. An action may log
            // or call onMessage, and either would lock the same mutex again in this thread and
            // hang, since std::mutex is not recursive.
            std::function<void()> action;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_messages.append(record->Message);
                m_levels.append(record->Level);
                if (!m_trigger.isEmpty() && record->Message.contains(m_trigger))
                    action = m_action;
            }
            if (action)
                action();
        });
        Logger->Channel()->Connect(m_channel.GetHandler());
    }
    // The handler captures this, so it has to leave the logger before the members it writes to are
    // destroyed.
    ~LogWatch() { Logger->Channel()->Disconnect(m_channel.GetHandler()); }

    // There is one trigger at a time: a new call replaces the old text and action. An empty text
    // turns the trigger off, because the handler skips empty triggers; tests use that before
    // objects captured by the action go away.
    void onMessage(const QString &trigger, std::function<void()> action)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_trigger = trigger;
        m_action = std::move(action);
    }
    QStringList messagesWith(const QString &part) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        QStringList out;
        for (const QString &m : m_messages) {
            if (m.contains(part))
                out << m;
        }
        return out;
    }

    // The levels of the messages that contain the text, in order.
    QList<int> levelsWith(const QString &part) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        QList<int> out;
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            if (m_messages[i].contains(part))
                out << int(m_levels[i]);
        }
        return out;
    }

private:
    TAdvSignalChannel m_channel;
    // Records can be logged by other threads while a test reads, so every access takes this lock.
    // It is mutable because the const readers lock it too.
    mutable std::mutex m_lock;
    QStringList m_messages;
    // Runs parallel to m_messages: both get one entry under the same lock, so index i means the
    // same record in each, and levelsWith relies on that.
    QList<int> m_levels;
    QString m_trigger;
    std::function<void()> m_action;
};

// Hooks that record what the session asked of the application.
struct HookRecorder
{
    QStringList messages;
    QStringList questions;
    int terminations = 0;
    bool agreeToTerminate = false;
    bool answerYes = false;
    RpcSessionHooks previous;

    HookRecorder()
    {
        // Starts from a fresh set and not from the current hooks, so nothing installed earlier
        // stays active while the recorder lives.
        RpcSessionHooks hooks;
        hooks.showMessage = [this](const QString &text) { messages << text; };
        hooks.confirm = [this](const QString &text) {
            questions << text;
            return answerYes;
        };
        // The answer says whether the application really ends. With the default false it goes on,
        // and the session has to report a failure instead of relying on the exit.
        hooks.terminateApplication = [this] {
            ++terminations;
            return agreeToTerminate;
        };
        previous = SetRpcSessionHooks(hooks);
    }
    // The installed hooks capture this object, so they must be replaced before it is gone.
    // Restoring the saved set also undoes hooks that a test put on top of the recorder's.
    ~HookRecorder() { SetRpcSessionHooks(previous); }
};

// A successful answer to check_session that brings nothing new: no package list and no server
// information, so it leads to no question about a newer client.
QByteArray checkSessionResult()
{
    return R"({"exception_send_auto":"False","msi_client_list":null,"server_info":null})";
}

// Members are destroyed in reverse order, so the session goes before the peer it talks to. Keep
// the peer declared first; SetUp also needs its URL.
class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.SetServerUrl(peer.url());
        // A retry waits one millisecond, which lets the retry tests go through several rounds
        // quickly.
        session.SetReconnectDelay(1);
        // Re-authentication sends this record, and the expiry test finds "admin" in the request's
        // authentication_data.
        LoginRecord login;
        login.UserName = QStringLiteral("admin");
        login.Password = QStringLiteral("admin");
        SetLoginData(login);
        SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
    }
    void TearDown() override { ClearIdentityRecords(); }

    ScriptedPeer peer;
    TZRpcClientDBSession session;
    HookRecorder hooks;
};

TEST_F(TransportTest, RequestGoesOutWithMembersInOrderEscapedAndWithTheHeaders)
{
    peer.enqueue(ScriptedPeer::result(R"({"ok":"é"})"));
    const QVariant result =
        session.Call(QStringLiteral("test.echo"), {QStringLiteral("bé"), 1, true, QVariant()});
    ASSERT_EQ(peer.requestCount(), 1);
    const ScriptedPeer::Request request = peer.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/rpc/");
    EXPECT_EQ(request.body, R"({"params":["b\u00e9",1,true,null],"id":0,"method":"test.echo"})");
    EXPECT_EQ(request.header("App-Name"), "qiro-client");
    EXPECT_EQ(request.header("App-Secret"), test::ReferenceServer::appSecret());
    // HTTP libraries commonly add these two headers to a POST by themselves, so their absence has
    // to be checked and not assumed.
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_FALSE(request.hasHeader("Expect"));
    EXPECT_EQ(JsonReadStr(result, QStringLiteral("ok")), QStringLiteral("é"));
    EXPECT_EQ(session.LastRPCCallJSON(), QString::fromLatin1(request.body));
}

TEST_F(TransportTest, EveryKindOfResultComesBackAsTheCallPromises)
{
    // Replies are used up in the order they are queued, one for each call below.
    peer.enqueue(ScriptedPeer::result("[1,2]"));
    peer.enqueue(ScriptedPeer::result("null"));
    peer.enqueue(ScriptedPeer::result("42"));
    peer.enqueue(ScriptedPeer::raw(R"({"result":1})")); // no error member: null
    EXPECT_EQ(JsonCount(session.Call(QStringLiteral("a.b"))), 2);
    EXPECT_TRUE(session.Call(QStringLiteral("a.b")).isNull());
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toInt(), 42);
    // The reply carried the result 1, but without an error member that value is not handed out.
    // The call gives an invalid variant and does not raise.
    EXPECT_FALSE(session.Call(QStringLiteral("a.b")).isValid());
}

TEST_F(TransportTest, GetJSONResultHandsBackTheWholeReply)
{
    const QByteArray reply = R"({"result":{"rows":[]},"error":null})";
    peer.enqueue(ScriptedPeer::raw(reply));
    // GetJSONResult and GetJSONReply refuse an unconnected session, so this call is needed here,
    // while tests that use Call() go without it.
    session.Connect();
    EXPECT_EQ(session.GetJSONResult(rpcRequestText(QStringLiteral("db.execute_query"))),
              QString::fromLatin1(reply));

    // As bytes: what came, a reply in the code page too; an error member still raises.
    const QByteArray cp1250("{\"result\":{\"rows\":[[\"\xC1rv\xEDz\"]]},\"error\":null}");
    peer.enqueue(ScriptedPeer::raw(cp1250));
    EXPECT_EQ(session.GetJSONReply(rpcRequestText(QStringLiteral("db.execute_query"))), cp1250);
    peer.enqueue(ScriptedPeer::raw(R"({"result":null,"error":{"cls":"E","dict":{"code":7,"message":"no"}}})"));
    try {
        session.GetJSONReply(rpcRequestText(QStringLiteral("db.execute_query")));
        FAIL() << "no error";
    } catch (const EZClientDBError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("no"));
        EXPECT_EQ(e.ErrorCode(), 7);
    }
    // Handing back raw bytes does not mean they go unread: a reply cut off in the middle still
    // raises.
    peer.enqueue(ScriptedPeer::raw(R"({"result":[1,2)"));
    EXPECT_THROW(session.GetJSONReply(rpcRequestText(QStringLiteral("db.execute_query"))), EInvalidOperation);
}

TEST_F(TransportTest, PollSessionsNameThemselvesInTheHeader)
{
    session.SetDatabaseName(QStringLiteral("Lq_transport"));
    // No reply is queued, so the peer's default reply answers; only the request matters here.
    session.Call(QStringLiteral("a.b"));
    EXPECT_EQ(peer.requests().first().header("App-Name"), "qiro-client-POLL");
}

TEST_F(TransportTest, ScreenCursorIsShownExceptForPollSessions)
{
    QList<int> pushed;
    int popped = 0;
    // Extends the hooks already installed by the fixture's recorder instead of starting empty, so
    // the other hooks keep recording.
    RpcSessionHooks h = CurrentRpcSessionHooks();
    h.pushScreenCursor = [&](int cursor) { pushed << cursor; };
    h.popScreenCursor = [&] { ++popped; };
    const RpcSessionHooks saved = SetRpcSessionHooks(h);
    session.Call(QStringLiteral("a.b"));
    EXPECT_EQ(pushed, QList<int>{3});
    EXPECT_EQ(popped, 1);
    session.SetDatabaseName(QStringLiteral("PollDB"));
    session.Call(QStringLiteral("a.b"));
    // The list still holds only the entry of the first call, so the poll call pushed no cursor.
    EXPECT_EQ(pushed, QList<int>{3});
    // The two cursor hooks refer to local variables, so they must be taken out before the test
    // function returns.
    SetRpcSessionHooks(saved);
}

TEST_F(TransportTest, EachSessionKeepsItsOwnCookies)
{
    // The cookie arrives with the reply to the first request, so that request carries none and the
    // second does. The other session talks to the same host and port and still sends none: cookies
    // are kept for each session, not for each server.
    peer.enqueue(ScriptedPeer::result("1", {{"Set-Cookie", "SID=abc; Path=/"}}));
    TZRpcClientDBSession other;
    other.SetServerUrl(peer.url());
    session.Call(QStringLiteral("a.one"));
    session.Call(QStringLiteral("a.two"));
    other.Call(QStringLiteral("a.three"));
    // A new URL makes a new client; the session's cookies stay.
    session.SetServerUrl(QStringLiteral("127.0.0.1:%1").arg(peer.port()));
    session.Call(QStringLiteral("a.four"));
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_FALSE(requests[0].hasHeader("Cookie"));
    EXPECT_EQ(requests[1].header("Cookie"), "SID=abc");
    EXPECT_FALSE(requests[2].hasHeader("Cookie"));
    EXPECT_EQ(requests[3].header("Cookie"), "SID=abc");
}

TEST_F(TransportTest, ErrorReplyRaisesTheServersTextAndCode)
{
    peer.enqueue(ScriptedPeer::error("ORA-00942: table or view does not exist", -942));
    peer.enqueue(ScriptedPeer::raw(R"({"result":null,"error":{"cls":"E","dict":{"code":5}}})"));
    peer.enqueue(ScriptedPeer::error("SessionError without the other words", 3));
    try {
        session.Call(QStringLiteral("db.execute_query"));
        FAIL() << "no error";
    } catch (const EZClientDBError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-00942: table or view does not exist"));
        EXPECT_EQ(e.ErrorCode(), -942);
    }
    try {
        session.Call(QStringLiteral("db.execute_query"));
        FAIL() << "no error";
    } catch (const EZClientDBError &e) {
        // Without dict.message the error object's text is the message.
        EXPECT_EQ(e.Message(), QStringLiteral(R"({"cls":"E","dict":{"code":5}})"));
        EXPECT_EQ(e.ErrorCode(), 5);
    }
    EXPECT_THROW(session.Call(QStringLiteral("db.execute_query")), EZClientDBError);
    // Three calls made three requests. The word SessionError alone is thus not taken for an
    // expired session, which would have added a re-authentication and a resend.
    EXPECT_EQ(peer.requestCount(), 3);
}

TEST_F(TransportTest, MalformedRepliesFailTheCall)
{
    // The bodies are empty, no JSON at all, valid JSON that is not an object, and an object cut
    // before its closing brace. Each ends in the same exception type, so callers have one case to
    // handle.
    for (const QByteArray &body : {QByteArray(""), QByteArray("not json"), QByteArray("\"text\""),
                                   QByteArray(R"({"result":1,"error":null)")}) {
        peer.enqueue(ScriptedPeer::raw(body));
        EXPECT_THROW(session.Call(QStringLiteral("a.b")), EInvalidOperation) << body.constData();
    }
}

TEST_F(TransportTest, RepliesThatAreNotUtf8AreReadAsWindows1250)
{
    // "Árvíztűrő" in Windows-1250.
    peer.enqueue(ScriptedPeer::raw("{\"result\":\"\xC1rv\xEDzt\xFBr\xF5\",\"error\":null}"));
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toString(), QStringLiteral("Árvíztűrő"));
}

TEST_F(TransportTest, ALargeResultArrivesIntact)
{
    QByteArray rows;
    rows.reserve(4 * 1024 * 1024);
    const int count = 100000;
    // Each row is about 42 bytes, such as [54321,"name 54321","2024-03-01 14:05:09"], which makes
    // more than four megabytes in total. The reply therefore has to be put together from many
    // reads.
    for (int i = 0; i < count; ++i) {
        if (i)
            rows += ',';
        rows +=
            "[" + QByteArray::number(i) + ",\"name " + QByteArray::number(i) + "\",\"2024-03-01 14:05:09\"]";
    }
    peer.enqueue(ScriptedPeer::result(
        R"({"cols":[{"name":"id","kind":"INTEGER"},{"name":"name","kind":"CHAR","size":20},)"
        R"({"name":"at","kind":"DATE"}],"rows":[)" +
        rows + "]}"));
    const QVariant result = session.Call(QStringLiteral("db.execute_query"));
    const QVariant all = JsonReadVar(result, QStringLiteral("rows"));
    ASSERT_EQ(JsonCount(all), count);
    const NamedValueDocument &list = documentOf(all);
    // Looks at both ends and at a row in the middle; a lost or repeated piece would shift the
    // numbers of the rows after it.
    for (int i : {0, 1, 54321, count - 1}) {
        const NamedValueDocument row = documentOf(list.value(i));
        EXPECT_EQ(row.value(0).toInt(), i);
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("name %1").arg(i));
    }
}

TEST_F(TransportTest, EmptyServerUrlSendsNothing)
{
    // The empty address is checked for both transports and ends the call with an invalid variant,
    // not an error. The socket and pipe tests must therefore set some server URL, although host
    // and port or the descriptors decide where they connect.
    for (bool socket : {false, true}) {
        TZRpcClientDBSession idle;
        idle.SetUseSocketCommunication(socket);
        idle.SetSocketPort(peer.port());
        EXPECT_FALSE(idle.Call(QStringLiteral("a.b")).isValid());
    }
    EXPECT_EQ(peer.requestCount(), 0);
}

TEST_F(TransportTest, UnauthorizedIsSentAgainAndTheResendsEnd)
{
    peer.enqueue(ScriptedPeer::status(401, "Unauthorized"));
    peer.enqueue(ScriptedPeer::result("\"ok\""));
    EXPECT_EQ(session.Call(QStringLiteral("a.b"), {1}).toString(), QStringLiteral("ok"));
    QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2);
    // The resend repeats the request unchanged, and the caller sees just the second reply.
    EXPECT_EQ(requests[0].body, requests[1].body);
    EXPECT_FALSE(session.HttpActive());

    // A server that keeps answering 401: the first send and three resends, then an error.
    peer.setDefaultReply(ScriptedPeer::status(401, "Unauthorized"));
    try {
        session.Call(QStringLiteral("a.b"));
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Code: 401"))) << e.what();
    }
    // The peer counts over the whole test: two requests from the first call, one first send, and
    // the resends. With the three resends named above this makes 6.
    EXPECT_EQ(peer.requestCount(), 2 + 1 + MaxUnauthorizedResends);
    // The active flag must be cleared on the way out by an exception as well as after a success.
    EXPECT_FALSE(session.HttpActive());
}

TEST_F(TransportTest, OtherStatusFailsWithTheReplyText)
{
    LogWatch log;
    peer.enqueue(ScriptedPeer::status(500, "boom"));
    // The text names the full address, with rpc/ added to the peer's URL, and takes the reason
    // from the status line.
    const QString expected =
        QStringLiteral("Executing http POST request to url %1rpc/ has failed. Code: 500, Reason: boom")
            .arg(peer.url());
    try {
        session.Call(QStringLiteral("a.b"));
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        EXPECT_EQ(e.Message(), expected);
    }
    // A 500 is not sent again, unlike the 401 above and the 503 in the request id test.
    EXPECT_EQ(peer.requestCount(), 1);
    EXPECT_EQ(log.messagesWith(QStringLiteral("Executing http POST")), QStringList{expected});
}

TEST_F(TransportTest, RefusedConnectionIsRetriedUntilTheServerIsBack)
{
    LogWatch log;
    peer.stopListening();
    // The action runs inside the call below, as the session logs the wait. The first attempt is
    // refused and waits with count 0; the second is refused and waits with count 1, which starts
    // the peer again; the third gets through. Hence two wait lines but one request.
    log.onMessage(QStringLiteral("Várakozás"), [&] {
        if (session.ReconnectCount() == 1)
            peer.listen(); // back before the second retry
    });
    session.SetMaxReconnectCount(5);
    peer.enqueue(ScriptedPeer::result("\"back\""));
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toString(), QStringLiteral("back"));
    EXPECT_EQ(peer.requestCount(), 1);
    // A success sets the count back, so the next call has the full number of retries.
    EXPECT_EQ(session.ReconnectCount(), 0);
    const QStringList waits = log.messagesWith(QStringLiteral("Várakozás"));
    ASSERT_EQ(waits.size(), 2);
    EXPECT_EQ(waits[0], QStringLiteral("### Várakozás a következő újraküldésig ... Újraküldések száma: 0/5, "
                                       "Késleltetési idő: 1 msec ###"));
    EXPECT_TRUE(waits[1].contains(QLatin1String("1/5")));
    EXPECT_FALSE(session.HttpActive());
}

TEST_F(TransportTest, ResetConnectionIsRetriedWithTheSameBody)
{
    // The peer records this request before it breaks the connection, so both sends can be compared
    // below.
    peer.enqueue(ScriptedPeer::reset());
    peer.enqueue(ScriptedPeer::result("7"));
    EXPECT_EQ(session.Call(QStringLiteral("a.b"), {QStringLiteral("x")}).toInt(), 7);
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body, requests[1].body);
}

TEST_F(TransportTest, EveryCallCarriesARequestIdThatItsResendsKeep)
{
    // Sent again after a reset connection and after a server that is stopping (503): each
    // resend carries the first send's id, so a server that ran the call answers it again
    // instead of running it twice; the next call has an id of its own.
    const struct
    {
        const char *what;
        ScriptedPeer::Reply first;
    } cases[] = {
        {"a reset connection", ScriptedPeer::reset()},
        {"a server that is stopping", ScriptedPeer::status(503, "The server is stopping")},
    };
    QSet<QByteArray> ids;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The peer keeps its requests over both rounds, so each round looks only at those that
        // came after this count.
        const int before = peer.requestCount();
        peer.enqueue(c.first);
        peer.enqueue(ScriptedPeer::result("7"));
        // Both rounds send the same method and parameters. An id worked out from the body would
        // therefore repeat in the second round and fail the last check.
        EXPECT_EQ(session.Call(QStringLiteral("a.b"), {QStringLiteral("x")}).toInt(), 7);
        const QList<ScriptedPeer::Request> requests = peer.requests().mid(before);
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(requests[0].body, requests[1].body);
        const QByteArray id = requests[0].header("Qiro-Request-Id");
        EXPECT_FALSE(id.isEmpty());
        EXPECT_EQ(requests[1].header("Qiro-Request-Id"), id);
        EXPECT_FALSE(ids.contains(id)) << "an id of an earlier call";
        ids.insert(id);
    }
}

TEST_F(TransportTest, RetriesEndAfterTheLimitAndTheCountStartsAgain)
{
    LogWatch log;
    peer.stopListening();
    // With a limit of 2 the waits are logged as 0/2, 1/2 and 2/2, and the fourth attempt is the
    // one that raises. A limit of n thus allows n + 2 attempts, so 0 still means one retry.
    session.SetMaxReconnectCount(2);
    EXPECT_THROW(session.Call(QStringLiteral("a.b")), NetworkError);
    // Retries with the counts 0, 1 and 2, then the attempt that is not retried.
    EXPECT_EQ(log.messagesWith(QStringLiteral("Várakozás")).size(), 3);
    EXPECT_EQ(log.messagesWith(QStringLiteral("### RECONNECT FAILED ### : ")).size(), 1);
    // Giving up clears the count too; otherwise the next call would start with its retries already
    // used.
    EXPECT_EQ(session.ReconnectCount(), 0);
    EXPECT_FALSE(session.HttpActive());
}

TEST_F(TransportTest, SilentServerTimesOutAndIsRetriedLikeAnUnreachableOne)
{
    SilentServer silent;
    LogWatch log;
    session.SetServerUrl(silent.url());
    const int stallMs = 300;
    session.SetStallTimeoutMs(stallMs);
    // With the limit 0 there are two attempts of 300 ms each, so the call takes at least 600 ms.
    // The upper bound adds 2.5 seconds for a slow machine.
    session.SetMaxReconnectCount(0);
    QElapsedTimer took;
    took.start();
    try {
        session.Call(QStringLiteral("a.b"));
        FAIL() << "no error";
    } catch (const NetworkError &e) {
        EXPECT_EQ(e.kind(), NetworkError::Kind::TimedOut);
    }
    // Each of the two attempts waited for the limit, and no longer than that by much: a
    // check that averages the speed over seconds would still be waiting.
    EXPECT_GE(took.elapsed(), 2 * stallMs);
    EXPECT_LT(took.elapsed(), 2 * stallMs + 2500);
    // The notice's wait line, then the attempt that is not retried.
    EXPECT_EQ(log.messagesWith(QStringLiteral("Várakozás")).size(), 1);
    EXPECT_EQ(log.messagesWith(QStringLiteral("### RECONNECT FAILED ### : ")).size(), 1);
    EXPECT_FALSE(session.HttpActive());

    // A server that answers within the limit is waited for.
    session.SetServerUrl(peer.url());
    ScriptedPeer::Reply late = ScriptedPeer::result("5");
    // The reply comes after 150 ms, half the limit, so a short silence must not end the request.
    late.delayMs = stallMs / 2;
    peer.enqueue(late);
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toInt(), 5);
}

TEST_F(TransportTest, DeadlineEndsTheRequestsWithoutRetries)
{
    SilentServer silent;
    LogWatch log;
    session.SetServerUrl(silent.url());
    // The timer starts running when it is created, so the 300 ms cover the whole call and not one
    // attempt. The retry limit is left as it was, so the missing wait line shows that the deadline
    // itself stops the retries.
    session.SetDeadline(QDeadlineTimer(300));
    try {
        session.Call(QStringLiteral("a.b"));
        FAIL() << "no error";
    } catch (const NetworkError &e) {
        EXPECT_EQ(e.kind(), NetworkError::Kind::TimedOut);
    }
    EXPECT_TRUE(log.messagesWith(QStringLiteral("Várakozás")).isEmpty());

    // After the deadline nothing goes out at all.
    session.SetServerUrl(peer.url());
    // A deadline of 0 has passed already: the call raises before it connects, and the peer sees no
    // request although it is listening.
    session.SetDeadline(QDeadlineTimer(0));
    EXPECT_THROW(session.Call(QStringLiteral("a.b")), NetworkError);
    EXPECT_EQ(peer.requestCount(), 0);
    EXPECT_TRUE(log.messagesWith(QStringLiteral("Várakozás")).isEmpty());

    // Lifting the deadline makes the same session usable again; the earlier timeouts leave no
    // lasting state.
    session.SetDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
    peer.enqueue(ScriptedPeer::result("1"));
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toInt(), 1);
}

TEST_F(TransportTest, NoRetryFailsAtOnce)
{
    LogWatch log;
    peer.stopListening();
    try {
        // The third argument turns retries off. The refusal reaches the caller with its own kind,
        // with one line in the log and no wait.
        session.Call(QStringLiteral("a.b"), {}, true);
        FAIL() << "no error";
    } catch (const NetworkError &e) {
        EXPECT_EQ(e.kind(), NetworkError::Kind::Refused);
    }
    EXPECT_TRUE(log.messagesWith(QStringLiteral("Várakozás")).isEmpty());
    EXPECT_EQ(log.messagesWith(QStringLiteral("Exception occured while executing http POST request")).size(),
              1);
}

TEST_F(TransportTest, ExpiredSessionReauthenticatesAndSendsOnceMore)
{
    LogWatch log;
    for (const char *text :
         {"key not found in CONTEXT.session", "SessionError: the sended session_id is old"}) {
        // Each round takes three replies: the expiry error, the answer to check_session, and the
        // answer to the repeated call. Two rounds make the six requests counted below.
        peer.enqueue(ScriptedPeer::error(text, 1));
        peer.enqueue(ScriptedPeer::result(checkSessionResult()));
        peer.enqueue(ScriptedPeer::result("\"done\""));
        EXPECT_EQ(session.Call(QStringLiteral("data.read"), {5}).toString(), QStringLiteral("done")) << text;
    }
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 6);
    // In each group of three the first and third bodies must match, as the original call is
    // repeated unchanged, and the one between them is the re-authentication.
    for (int base : {0, 3}) {
        EXPECT_EQ(requests[base].body, requests[base + 2].body);
        const auto check = NamedValueDocument::parse(requests[base + 1].body);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->value(QStringLiteral("method")).toString(),
                  QStringLiteral("ClientSupportInterface.check_session"));
        const NamedValueDocument params = documentOf(check->value(QStringLiteral("params")));
        ASSERT_EQ(params.count(), 1);
        const NamedValueDocument doc = documentOf(params.value(0));
        EXPECT_EQ(doc.name(0), QStringLiteral("version"));
        EXPECT_EQ(doc.name(9), QStringLiteral("client_app_data"));
        EXPECT_EQ(JsonToStrDef(documentOf(doc.value(QStringLiteral("authentication_data"))).value(0)),
                  QStringLiteral("admin"));
    }
    EXPECT_GE(log.messagesWith(QStringLiteral("Need reconnect")).size(), 2);
    EXPECT_EQ(log.messagesWith(QStringLiteral("Reconnect session start")).size(), 2);
    // Re-authenticating is a routine step, not an error.
    for (const QString &text :
         {QStringLiteral("Reconnect session start"), QStringLiteral("Reconnect session end")})
        EXPECT_EQ(log.levelsWith(text), (QList<int>{LevelInfo, LevelInfo})) << text.toStdString();
    // The password travels to the server but never into the log.
    EXPECT_TRUE(log.messagesWith(QStringLiteral("\"admin\"")).isEmpty());
    // The renewal happens without telling the user anything.
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(TransportTest, SecondExpiryAfterReauthenticationIsAnError)
{
    peer.enqueue(ScriptedPeer::error("key not found in CONTEXT.session", 17));
    peer.enqueue(ScriptedPeer::result(checkSessionResult()));
    // The repeated call meets the same error. It must not start another re-authentication, which
    // could go on without end, so the server's text and code 17 go to the caller after three
    // requests.
    peer.enqueue(ScriptedPeer::error("key not found in CONTEXT.session", 17));
    try {
        session.Call(QStringLiteral("data.read"));
        FAIL() << "the error text came back as a result";
    } catch (const EZClientDBError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("key not found in CONTEXT.session"));
        EXPECT_EQ(e.ErrorCode(), 17);
    }
    EXPECT_EQ(peer.requestCount(), 3);
}

TEST_F(TransportTest, GetJSONResultReauthenticatesToo)
{
    // Connecting sends nothing to the peer: the three requests counted at the end are the call,
    // the check and the repeated call.
    session.Connect();
    peer.enqueue(ScriptedPeer::error("key not found in CONTEXT.session", 1));
    peer.enqueue(ScriptedPeer::result(checkSessionResult()));
    peer.enqueue(ScriptedPeer::raw(R"({"result":3,"error":null})"));
    EXPECT_EQ(session.GetJSONResult(rpcRequestText(QStringLiteral("a.b"))),
              QStringLiteral(R"({"result":3,"error":null})"));
    EXPECT_EQ(peer.requestCount(), 3);
}

TEST_F(TransportTest, FailedReauthenticationShowsWhyAndAsksToTerminate)
{
    // Two kinds of refusal are recognised by parts of their text and shown in the program's own
    // words. Any other text, like the last one, is shown as the server sent it.
    const struct
    {
        const char *error;
        QString shown;
    } cases[] = {
        {"Session ended, reason: O",
         QStringLiteral("Ezt a munkamenetet leállítottuk, mert Ön belépett egy másik "
                        "terminálon!")},
        {"Server 4.0 does not match client version",
         QStringLiteral("A szerver verziója megváltozott. indítsa újra az alkalmazást.")},
        {"Invalid user name or password", QStringLiteral("Invalid user name or password")},
    };
    for (const auto &c : cases) {
        // The recorder adds up over the whole test, so it is emptied before each case.
        hooks.messages.clear();
        hooks.terminations = 0;
        peer.enqueue(ScriptedPeer::error(c.error, 1017));
        // The recorder refuses to end the application here, so Reconnect has to return normally
        // even after a failed login with the program still running.
        session.Reconnect(); // never raises
        EXPECT_EQ(hooks.messages, QStringList{c.shown}) << c.error;
        EXPECT_EQ(hooks.terminations, 1) << c.error;
    }
}

TEST_F(TransportTest, ReauthenticationTakesTheServersDataAndOffersANewerClient)
{
    // Starts without server information, so that what the later session takes can only come from
    // this reply.
    SetProcessServerInfo(QVariant());
    peer.enqueue(ScriptedPeer::result(R"({"exception_send_auto":"True","msi_client_list":["a"],)"
                                      R"("server_info":{"meta":{"name":"qiro","version":"3.972.02.07"},)"
                                      R"("clients":{"qiro":{"meta":{"version":"3.972.02.09"}}}}})"));
    hooks.answerYes = true;
    session.Reconnect();
    EXPECT_TRUE(AutomaticErrorReports());
    EXPECT_EQ(JsonCount(ClientPackageList()), 1);
    EXPECT_EQ(hooks.questions, QStringList{QStringLiteral("Új verziójú qiro program érkezett. Újraindítja a "
                                                          "programot most?")});
    EXPECT_EQ(hooks.terminations, 1);

    // A session connected now takes the server information.
    TZRpcClientDBSession later;
    // A session takes the process-wide server information when it connects, with no request of its
    // own; the peer has no reply queued for it.
    later.Connect();
    EXPECT_EQ(JsonReadStr(JsonReadVar(later.ServerInfo(), QStringLiteral("meta")), QStringLiteral("version")),
              QStringLiteral("3.972.02.07"));
    // The three values belong to the process, so they are put back for the tests that follow.
    SetProcessServerInfo(QVariant());
    SetClientPackageList(QVariant());
    SetAutomaticErrorReports(false);
}

TEST_F(TransportTest, PollSessionWithATokenChecksItFirst)
{
    session.SetDatabaseName(QStringLiteral("PollDB"));
    // The first reply answers the token check and the second the session check. Neither a plain 0
    // nor an empty object counts as a failure.
    peer.enqueue(ScriptedPeer::result("0"));
    peer.enqueue(ScriptedPeer::result("{}"));
    // The five arguments go out as the parameters of the token check in this order, and the usual
    // check_session follows as a second request.
    session.Reconnect(QStringLiteral("TKN"), QStringLiteral("kiosk"), QStringLiteral("pc"),
                      QStringLiteral("bob"), QStringLiteral("10.0.0.5"));
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body, R"({"params":["TKN","kiosk","pc","bob","10.0.0.5"],"id":0,)"
                                R"("method":"SecurityInterface.check_zsm_auth_token"})");
    EXPECT_TRUE(requests[1].body.contains(R"("client_app_data":["PollDB","",""])"));
    EXPECT_EQ(requests[1].header("App-Name"), "qiro-client-POLL");
}

TEST_F(TransportTest, StatuserrorEndsTheApplicationOrFailsTheCall)
{
    const QString notice =
        QStringLiteral("Ezt a munkamenetet leállítottuk, a szerveren verzióváltás szükséges, nem érhető el");
    hooks.agreeToTerminate = true;
    peer.enqueue(ScriptedPeer::error("Statuserror: the server is being upgraded"));
    // Since the application agreed to end, the call returns an invalid variant quietly. The user
    // has seen the notice once.
    EXPECT_FALSE(session.Call(QStringLiteral("a.b")).isValid());
    EXPECT_EQ(hooks.messages, QStringList{notice});
    EXPECT_EQ(hooks.terminations, 1);

    // An application that does not end must not take the refusal for an empty result.
    hooks.agreeToTerminate = false;
    peer.enqueue(ScriptedPeer::error("Statuserror: the server is being upgraded"));
    EXPECT_THROW(session.Call(QStringLiteral("a.b")), EZClientDBError);
    EXPECT_EQ(hooks.terminations, 2);
}

TEST_F(TransportTest, SessionExpiryIsRenewedAfterEveryCall)
{
    SetSessionTimeout(600);
    session.SetDatabaseName(QStringLiteral("GlobalDB"));
    // Taken before the call, so the new expiry is at least 600 seconds later however long the call
    // takes.
    const QDateTime before = qiro::ClockNow();
    session.Call(QStringLiteral("a.b"));
    EXPECT_GE(session.SessionExpires(), before.addSecs(600));
    // Under the name GlobalDB the session's expiry is also kept process-wide, and both must be the
    // same moment.
    EXPECT_EQ(GlobalSessionExpires(), session.SessionExpires());
    SetSessionTimeout(0);
    session.SetDatabaseName(QStringLiteral("NotGlobal"));
}

TEST(TransportReentryTest, ACallDuringARetryWaitIsRefusedAndTheRetryGoesOn)
{
    ensureApplication();

    ScriptedPeer peer;
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    // The wait of 50 ms follows the reset of the first send. The session processes events
    // meanwhile, and that is when the timer set below fires.
    session.SetReconnectDelay(50);
    peer.enqueue(ScriptedPeer::reset());
    peer.enqueue(ScriptedPeer::result("\"first\""));
    QString refused;
    bool ran = false;
    // Runs from the events the retry wait processes.
    QTimer::singleShot(0, [&] {
        ran = true;
        // The exception is caught inside the timer's function, because Qt does not support
        // exceptions that leave an event handler.
        try {
            session.Call(QStringLiteral("second.call"));
        } catch (const EZClientError &e) {
            refused = e.Message();
        }
    });
    // The order is: first send reset, wait, second call refused from within the wait, retry
    // answered. The refusal must not disturb the reply, the body or the state of the call that is
    // still waiting.
    EXPECT_EQ(session.Call(QStringLiteral("first.call")).toString(), QStringLiteral("first"));
    ASSERT_TRUE(ran);
    EXPECT_TRUE(refused.startsWith(QLatin1String("!!!!!!!!!!! Multiple call was excecuted! Last JSON: ")));
    EXPECT_TRUE(refused.contains(QLatin1String("second.call")));
    // Both requests belong to the first call; the refused one never reached the wire.
    EXPECT_EQ(peer.requestCount(), 2);
}

// The progress window as the notice drives it.
class NoticeForm : public TZAdvProgressDisplayer::Form
{
public:
    struct Shape
    {
        int height;
        QString memo;
        bool memoVisible;
        bool progressBarVisible;
        QString cancelCaption;
    };
    // Points to the test's own list and does not own it. The tests declare the list before the
    // displayer, so it is still there when the form is destroyed.
    QList<Shape> *shapes;
    bool visible = false;

    explicit NoticeForm(QList<Shape> *log) : shapes(log) {}
    bool IsVisible() const override { return visible; }
    void ShowNonBlocking() override { visible = true; }
    void HideNonBlocking() override { visible = false; }
    QString Caption() const override { return QString(); }
    void SetCaption(const QString &) override {}
    void ConfigureForm(int height, const QString &memoText, bool memoVisible, bool progressBarVisible,
                       const QString &cancelCaption) override
    {
        // Keeps each layout in the order it was set, so a test can compare the notice with what is
        // put back afterwards.
        shapes->append({height, memoText, memoVisible, progressBarVisible, cancelCaption});
    }
    // The form offers no gauges or labels, so the displayer has to do without them in these tests.
    TZAdvCustomProgressReceiver::GaugeLink *ActivityPie() override { return nullptr; }
    TZAdvCustomProgressReceiver::GaugeLink *ProgressBar() override { return nullptr; }
    TZAdvCustomProgressReceiver::TextLink *ProcessLabel() override { return nullptr; }
    TZAdvCustomProgressReceiver::TextLink *DetailLabel() override { return nullptr; }
};

TEST(TransportNoticeTest, RetryShowsTheNetworkNoticeAndPutsTheWindowBack)
{
    ensureApplication();
    QList<NoticeForm::Shape> shapes;
    auto form = std::make_unique<NoticeForm>(&shapes);
    // The displayer takes over the form below; this plain pointer stays valid as long as the
    // displayer lives.
    NoticeForm *shown = form.get();
    // The displayer is not passed to the session. It is enough that it exists when the retry
    // starts: the notice finds it and uses its window.
    TZAdvProgressDisplayer displayer(nullptr, std::move(form));
    int ownHalted = 0;
    displayer.OnHalted = [&](TZAdvCustomProgressReceiver *) { ++ownHalted; };

    ScriptedPeer peer;
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    session.SetReconnectDelay(1);
    peer.enqueue(ScriptedPeer::reset());
    peer.enqueue(ScriptedPeer::result("1"));
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toInt(), 1);

    EXPECT_TRUE(shown->visible);
    // One retry sets the window three times: twice as the notice, 430 high with the memo shown,
    // and once back to 155 with the progress bar and the usual cancel caption.
    ASSERT_EQ(shapes.size(), 3);
    for (int i : {0, 1}) {
        EXPECT_EQ(shapes[i].height, 430);
        EXPECT_TRUE(shapes[i].memoVisible);
        EXPECT_FALSE(shapes[i].progressBarVisible);
        EXPECT_EQ(shapes[i].cancelCaption, QStringLiteral("Kilépés a programból"));
        EXPECT_TRUE(shapes[i].memo.startsWith(QStringLiteral(
            "A program a hálózati rétegtől olyan hibakódot kapott, mely szerint a hálózat nem elérhető!"
            "\r\nKérem értesítse")));
        EXPECT_TRUE(shapes[i].memo.contains(QStringLiteral("\r\nurl: %1rpc/\r\nerror: ").arg(peer.url())));
    }
    EXPECT_EQ(shapes[2].height, 155);
    EXPECT_FALSE(shapes[2].memoVisible);
    EXPECT_TRUE(shapes[2].progressBarVisible);
    EXPECT_EQ(shapes[2].cancelCaption, QStringLiteral("&Cancel"));
    EXPECT_FALSE(displayer.AutoProcessMessages());
    // The displayer's own halt handler is back.
    ASSERT_TRUE(displayer.OnHalted);
    // Calls the handler by hand. The count shows that it is the test's own function again and not
    // one the notice put in its place.
    displayer.OnHalted(&displayer);
    EXPECT_EQ(ownHalted, 1);
}

// The notice's button ("Kilépés a programból") asks the application to end, and the
// call gives up at once instead of waiting for the next retry.
TEST(TransportNoticeTest, TheNoticesButtonEndsTheApplicationAndTheRetries)
{
    ensureApplication();
    // The stop of transfers holds for the whole process. A destructor lifts it even if an
    // assertion leaves the test early, so later tests can send again.
    struct Reset
    {
        ~Reset() { HttpClient::ResetInterruption(); }
    } reset;
    QList<NoticeForm::Shape> shapes;
    TZAdvProgressDisplayer displayer(nullptr, std::make_unique<NoticeForm>(&shapes));
    HookRecorder hooks;
    hooks.agreeToTerminate = true;
    // Copies the recorder's hooks and replaces one of them. The recorder's destructor later
    // restores the set from before both.
    RpcSessionHooks ending = CurrentRpcSessionHooks();
    // As the application does: its end stops the transfers.
    ending.terminateApplication = [&hooks] {
        ++hooks.terminations;
        HttpClient::InterruptTransfers();
        return true;
    };
    SetRpcSessionHooks(ending);

    ScriptedPeer peer;
    peer.stopListening();
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    // Ten minutes: the test can finish in reasonable time only if the button really cuts the wait
    // short.
    session.SetReconnectDelay(600000);
    LogWatch log;
    // The button is pressed while the notice waits.
    log.onMessage(QStringLiteral("Várakozás"),
                  [&displayer] { QTimer::singleShot(0, [&displayer] { displayer.OnHalted(&displayer); }); });
    EXPECT_THROW(session.Call(QStringLiteral("a.b")), NetworkError);
    log.onMessage(QString(), {});
    EXPECT_EQ(hooks.terminations, 1);
    EXPECT_EQ(log.messagesWith(QStringLiteral("Várakozás")).size(), 1);
    EXPECT_EQ(peer.requestCount(), 0);
}

// The end of the program (a signal, the notice's button) stops a request that waits
// for a silent server and the wait before a retry; what is sent afterwards gets a
// few seconds.
TEST(TransportEndTest, EndOfTheProgramStopsTheTransferAndTheRetries)
{
    ensureApplication();
    struct Reset
    {
        ~Reset() { HttpClient::ResetInterruption(); }
    } reset;
    LogWatch log;
    // The three blocks share this session. That shows it can still be used after an interrupted
    // call.
    TZRpcClientDBSession session;
    {
        SilentServer silent;
        session.SetServerUrl(silent.url());
        // The stop comes from another thread, and only after the server has seen the connection,
        // so it meets a transfer under way. The limit of 30 seconds lets the thread end if no
        // connection comes.
        std::thread ending([&] {
            if (silent.waitForConnection(30000))
                HttpClient::InterruptTransfers();
        });
        try {
            session.Call(QStringLiteral("a.b"));
            // FAIL would return from the test with the thread still joinable, and destroying such
            // a std::thread ends the process. ADD_FAILURE records the error and goes on to the
            // join.
            ADD_FAILURE() << "no error";
        } catch (const NetworkError &e) {
            // A stopped transfer is told apart from a timeout by its kind, and no retry follows.
            EXPECT_EQ(e.kind(), NetworkError::Kind::Other);
        }
        ending.join();
        EXPECT_TRUE(log.messagesWith(QStringLiteral("Várakozás")).isEmpty());
        // Lifts the stop so that the next block can begin a normal retry wait.
        HttpClient::ResetInterruption();
    }
    {
        // A wait of ten minutes before the retry, cut short by the end.
        ScriptedPeer peer;
        peer.stopListening();
        session.SetServerUrl(peer.url());
        session.SetReconnectDelay(600000);
        // The stop is set as the wait line is logged. The wait has to notice it, or the test would
        // stay there for ten minutes.
        log.onMessage(QStringLiteral("Várakozás"), [] { HttpClient::InterruptTransfers(); });
        EXPECT_THROW(session.Call(QStringLiteral("a.b")), NetworkError);
        EXPECT_EQ(log.messagesWith(QStringLiteral("Várakozás")).size(), 1);
        EXPECT_EQ(session.ReconnectCount(), 0);
        log.onMessage(QString(), {});
    }
    {
        // Sent after the end began: limited, and not retried.
        SilentServer silent;
        // The stop set in the block above is still in force, and this block depends on that: it is
        // the time allowed after the end began that makes this request time out.
        session.SetServerUrl(silent.url());
        try {
            session.Call(QStringLiteral("a.b"));
            ADD_FAILURE() << "no error";
        } catch (const NetworkError &e) {
            EXPECT_EQ(e.kind(), NetworkError::Kind::TimedOut);
        }
        // The log covers the whole test, so the single line is the one from the second block and
        // this call added none.
        EXPECT_EQ(log.messagesWith(QStringLiteral("Várakozás")).size(), 1);
    }
}

TEST(TransportWorkerTest, APollSessionOfAWorkerThreadRetriesWithoutTheNotice)
{
    ensureApplication();
    QList<NoticeForm::Shape> shapes;
    TZAdvProgressDisplayer displayer(nullptr, std::make_unique<NoticeForm>(&shapes));
    ScriptedPeer peer;
    peer.enqueue(ScriptedPeer::reset());
    peer.enqueue(ScriptedPeer::result("\"polled\""));
    QString answer;
    std::thread worker([&] {
        // The session is created, used and destroyed inside the worker thread, while the displayer
        // belongs to the main one.
        TZRpcClientDBSession session;
        session.SetDatabaseName(QStringLiteral("Lq_worker"));
        session.SetServerUrl(peer.url());
        session.SetReconnectDelay(1);
        answer = session.Call(QStringLiteral("NotificationInterface.notify")).toString();
    });
    worker.join();
    // The worker wrote this variable, and the join before it makes the read correct without a
    // lock.
    EXPECT_EQ(answer, QStringLiteral("polled"));
    EXPECT_EQ(peer.requestCount(), 2);
    EXPECT_TRUE(shapes.isEmpty()); // the window belongs to the main thread
}

TEST(TransportProxyTest, RequestsGoThroughTheProxyWithItsCredentials)
{
    ScriptedPeer proxy;
    TZRpcClientDBSession session;
    // Names under .invalid never resolve, so the call can only succeed if the proxy is given the
    // host name and the client does not look it up.
    session.SetServerUrl(QStringLiteral("http://app.example.invalid:8081/"));
    session.SetProxyUrl(QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()));
    session.SetProxyUsername(QStringLiteral("proxyuser"));
    session.SetProxyPassword(QStringLiteral("proxypass"));
    LogWatch log;
    proxy.enqueue(ScriptedPeer::result("1"));
    EXPECT_EQ(session.Call(QStringLiteral("a.b")).toInt(), 1);
    ASSERT_EQ(proxy.requestCount(), 1);
    const ScriptedPeer::Request request = proxy.requests().first();
    // A proxy receives the whole address in the request line, where a server gets just the path.
    EXPECT_EQ(request.path, "http://app.example.invalid:8081/rpc/");
    EXPECT_EQ(request.header("Proxy-Authorization"), "Basic " + QByteArray("proxyuser:proxypass").toBase64());
    EXPECT_TRUE(log.messagesWith(QStringLiteral("proxypass")).isEmpty());

    // Without a proxy setting no proxy is used, not even one of the environment.
    session.SetProxyUrl(QString());
    session.SetServerUrl(QStringLiteral("http://127.0.0.1:1/"));
    const QByteArray savedNoProxy = qgetenv("no_proxy");
    // A no_proxy entry for this address would also keep the request away from the proxy and hide a
    // wrong use of http_proxy. It is removed for the call and put back afterwards.
    qunsetenv("no_proxy");
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toLatin1());
    // Port 1 is expected to refuse, and retries are off. If the environment's proxy were used, the
    // peer would answer and the call would not raise.
    EXPECT_THROW(session.Call(QStringLiteral("a.b"), {}, true), NetworkError);
    qunsetenv("http_proxy");
    if (!savedNoProxy.isEmpty())
        qputenv("no_proxy", savedNoProxy);
    EXPECT_EQ(proxy.requestCount(), 1);
}

TEST(SocketTransportTest, EnvelopeGoesOutWithTabAndLineEndAndTheReplyIsUnwrapped)
{
    ScriptedPeer peer(ScriptedPeer::Mode::SocketEnvelope);
    TZRpcClientDBSession session;
    session.SetServerUrl(QStringLiteral("socket"));
    session.SetUseSocketCommunication(true);
    session.SetSocketHost(QStringLiteral("127.0.0.1"));
    session.SetSocketPort(peer.port());
    session.SetTabId(QStringLiteral("T1"));
    session.SetKerberosUserName(QStringLiteral("bé"));
    peer.enqueue(ScriptedPeer::raw(R"({"data":{"result":{"a":1},"error":null},"tabid":"T1"})"));
    // The braces inside the two texts must not count as the end of an object; a reader that
    // ignored quotes would cut this reply short.
    peer.enqueue(ScriptedPeer::raw(R"({"data":{"result":"x}y","error":null},"tabid":"}"})"));
    peer.enqueue(ScriptedPeer::raw(
        R"({"data":{"result":null,"error":{"cls":"E","dict":{"code":2,"message":"bad"}}}})"));
    EXPECT_EQ(JsonReadInt(session.Call(QStringLiteral("m.x")), QStringLiteral("a")), 1);
    EXPECT_EQ(session.Call(QStringLiteral("NotificationInterface.notify")).toString(), QStringLiteral("x}y"));
    EXPECT_THROW(session.Call(QStringLiteral("m.y")), EZClientDBError);
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 3);
    // The usual request travels under "data", followed by the tab id, the user name with é
    // escaped, and the request type. TAB, CR and LF close the message.
    EXPECT_EQ(requests[0].raw, "{\"data\":{\"params\":[],\"id\":0,\"method\":\"m.x\"},\"tabid\":\"T1\","
                               "\"kerberosusername\":\"b\\u00e9\",\"request\":\"rpc\"}\t\r\n");
    // The type follows from the method: the NotificationInterface call is marked as a notification
    // and the others as rpc.
    EXPECT_TRUE(requests[1].body.endsWith(R"("request":"notification"})"));
}

TEST(SocketTransportTest, AHostProcessThatStopsAnsweringTimesOutAndTheNextCallConnectsAnew)
{
    SilentServer silent;
    TZRpcClientDBSession session;
    session.SetServerUrl(QStringLiteral("socket"));
    session.SetUseSocketCommunication(true);
    session.SetSocketHost(QStringLiteral("127.0.0.1"));
    session.SetSocketPort(silent.port());
    session.SetStallTimeoutMs(300);
    // As over HTTP, the limit 0 leaves one retry, so the silent host is tried twice for 300 ms
    // before the error.
    session.SetMaxReconnectCount(0);
    try {
        session.Call(QStringLiteral("m.x"));
        FAIL() << "no error";
    } catch (const NetworkError &e) {
        EXPECT_EQ(e.kind(), NetworkError::Kind::TimedOut);
    }
    // The dead connection was dropped: the next call reaches a host that answers.
    ScriptedPeer peer(ScriptedPeer::Mode::SocketEnvelope);
    session.SetSocketPort(peer.port());
    peer.enqueue(ScriptedPeer::raw(R"({"data":{"result":{"a":7},"error":null}})"));
    EXPECT_EQ(JsonReadInt(session.Call(QStringLiteral("m.y")), QStringLiteral("a")), 7);
}

// A host program on the other side of two pipes: answers each message with the next reply.
class PipeHost
{
public:
    // Data runs from index 1 to index 0 in each pipe. The host writes m_toClient[1] and reads
    // m_fromClient[0]; the session gets the other two ends. The replies are copied into the
    // thread, so the caller's list may go away.
    explicit PipeHost(QList<QByteArray> replies)
    {
        EXPECT_EQ(::pipe(m_toClient), 0);
        EXPECT_EQ(::pipe(m_fromClient), 0);
        m_thread = std::thread([this, replies] {
            // Lives across the replies, because one read may bring the end of one message and the
            // start of the next.
            QByteArray buffer;
            for (const QByteArray &reply : replies) {
                qsizetype tab;
                while ((tab = buffer.indexOf('\t')) < 0) {
                    char chunk[4096];
                    const ssize_t n = ::read(m_fromClient[0], chunk, sizeof chunk);
                    // The end of the input, which the destructor causes by closing the client's
                    // end, or a read error finishes the thread, even if replies are left.
                    if (n <= 0)
                        return;
                    buffer.append(chunk, n);
                }
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    m_messages << buffer.left(tab + 1);
                }
                buffer.remove(0, tab + 1);
                qsizetype done = 0;
                // A write to a pipe may take only part of the bytes, so the rest is sent until the
                // reply is complete.
                while (done < reply.size()) {
                    const ssize_t n =
                        ::write(m_toClient[1], reply.constData() + done, size_t(reply.size() - done));
                    if (n <= 0)
                        return;
                    done += n;
                }
            }
        });
    }
    ~PipeHost()
    {
        ::close(m_fromClient[1]);
        // Closing the client's write end just before wakes a blocked read, so the join returns.
        // The ends that the thread itself uses are closed after it has finished.
        m_thread.join();
        ::close(m_fromClient[0]);
        ::close(m_toClient[0]);
        ::close(m_toClient[1]);
    }
    int clientIn() const { return m_toClient[0]; }
    int clientOut() const { return m_fromClient[1]; }
    // Writes from the test's thread into the same pipe as the host's replies. Call it before the
    // first request, or the bytes could mix with a reply.
    void stale(const QByteArray &bytes)
    {
        EXPECT_EQ(::write(m_toClient[1], bytes.constData(), bytes.size()), bytes.size());
    }
    QList<QByteArray> messages()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }

private:
    int m_toClient[2];
    int m_fromClient[2];
    std::mutex m_lock;
    QList<QByteArray> m_messages;
    std::thread m_thread;
};

TEST(PipeTransportTest, EnvelopeGoesToStdoutAndTheReplyComesFromStdin)
{
    // The first reply has extra bytes behind its TAB. They must not become the start of the second
    // reply, so the second call has to throw them away and then sees a lone TAB.
    PipeHost host({R"({"data":{"result":[1,2,3],"error":null},"tabid":""})"
                   "\tleft over",
                   "\t"});
    TZRpcClientDBSession session;
    session.SetServerUrl(QStringLiteral("pipe"));
    session.SetUseSocketCommunication(true);
    // This port value selects the two descriptors set below in place of a network connection.
    session.SetSocketPort(PipeSocketPort);
    session.SetStdIn(host.clientIn());
    session.SetStdOut(host.clientOut());
    host.stale("stale bytes before the request"); // discarded before sending
    EXPECT_EQ(JsonCount(session.Call(QStringLiteral("a.b"))), 3);
    // A lone TAB is no reply.
    EXPECT_THROW(session.Call(QStringLiteral("a.c")), EZClientError);
    const QList<QByteArray> messages = host.messages();
    ASSERT_EQ(messages.size(), 2);
    // On the pipe a TAB alone ends the message; the CR and LF of the socket form are missing.
    EXPECT_EQ(messages[0], "{\"data\":{\"params\":[],\"id\":0,\"method\":\"a.b\"},\"tabid\":\"\","
                           "\"kerberosusername\":\"\",\"request\":\"rpc\"}\t");
    EXPECT_FALSE(session.HttpActive());
}

TEST(PipeTransportTest, ReaderCutsMessagesAtTabsAndKeepsTheRest)
{
    QByteArray buffer("A\tB\tC");
    // Complete messages are removed from the buffer passed in and returned without their TAB. The
    // unfinished C stays there, so that adding "D" and a TAB later gives the one message CD.
    EXPECT_EQ(TPipeReader::TakeMessages(buffer), (QStringList{"A", "B"}));
    EXPECT_EQ(buffer, "C");
    buffer += "D\t";
    EXPECT_EQ(TPipeReader::TakeMessages(buffer), QStringList{"CD"});
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(PipeTransportTest, RunningReaderHandsMessagesToTheMainThread)
{
    ensureApplication();

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        // The inner block destroys the session, and the reader with it, while the descriptors are
        // still open. Closing them first would leave a running reader on a closed or reused
        // descriptor.
        TZRpcClientDBSession session;
        session.SetStdIn(fds[0]);
        EXPECT_FALSE(session.PipeReader()->isRunning()); // made suspended
        session.PipeReader()->start();
        ASSERT_EQ(::write(fds[1], "A\tB\tC", 5), 5);
        // The reader's thread hands messages over through the main thread's events, so the list
        // grows only while events are processed here. A plain sleep would wait forever.
        while (session.ReceivedCommands().size() < 2)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(session.ReceivedCommands(), (QStringList{"A", "B"}));
        // C has no TAB yet, so it must stay in the reader's buffer and not show up as a third
        // command. The loop waits because the reader works at its own pace.
        while (session.PipeReader()->Buffer() != "C")
            QThread::msleep(1);
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(ServerInfoTest, FileFirstThenTheMethod)
{
    ScriptedPeer peer;
    peer.enqueue(ScriptedPeer::status(200, R"({"meta":{"name":"qiro"}})"));
    EXPECT_EQ(TZRpcClientDBSession::GetServerInfo(QStringLiteral("127.0.0.1:%1").arg(peer.port()), false),
              QStringLiteral(R"({"meta":{"name":"qiro"}})"));
    // The file is missing, so the same call goes on to ask the serverinfo.get method. Together
    // with the first lookup this makes three requests: two GETs and one POST.
    peer.enqueue(ScriptedPeer::status(404, "Not Found"));
    peer.enqueue(ScriptedPeer::result(R"({"meta":{"name":"rpc"}})"));
    EXPECT_EQ(TZRpcClientDBSession::GetServerInfo(peer.url(), false),
              QStringLiteral(R"({"meta":{"name":"rpc"}})"));
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/clients/ServerInfo.json");
    EXPECT_EQ(requests[2].body, R"({"params":[],"id":0,"method":"serverinfo.get"})");

    // A server that answers, but not to the method: what the session knows of it.
    const QVariant previous = qiro::ProcessServerInfo();
    QVariant loggedIn;
    ASSERT_TRUE(JsonParseVar(QStringLiteral(R"({"instance":{"name":"logged-in"}})"), loggedIn));
    qiro::SetProcessServerInfo(loggedIn);
    // Both ways fail here, but each failure is an answer, so the server is known to be alive and
    // the stored information may stand in for it.
    peer.enqueue(ScriptedPeer::status(404, "Not Found"));
    peer.enqueue(ScriptedPeer::error("no such method: serverinfo.get", 1));
    EXPECT_EQ(TZRpcClientDBSession::GetServerInfo(peer.url(), true),
              QStringLiteral(R"({"instance":{"name":"logged-in"}})"));

    // No server at all: nothing, also while the program is logged in to another one
    // (whose information must not make this address look alive).
    peer.stopListening();
    // The stored information is still set at this point, so an empty result shows that it is not
    // used when nobody answers, whichever value the second argument has.
    for (bool quiet : {false, true})
        EXPECT_EQ(TZRpcClientDBSession::GetServerInfo(peer.url(), quiet), QString()) << quiet;
    EXPECT_EQ(TZRpcClientDBSession::GetServerInfo(QStringLiteral("http://127.0.0.1:9/"), true), QString());
    qiro::SetProcessServerInfo(previous);
}

} // namespace
