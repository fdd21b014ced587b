// The server's file store: the transfer's addresses and form against a scripted
// peer, a round trip and the store's refusals against the reference server, and
// the small path and progress routines.

#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"

#include "referenceserver.h"
#include "scriptedpeer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro;
using qiro::test::ReferenceServer;
using qiro::test::ScriptedPeer;

namespace {

// Exercises the server file store from both ends: tests on the scripted peer pin the exact request
// a transfer sends and the error text it raises, and tests on the reference server run real
// uploads, downloads and refusals. A session gets its server address first, and the object from
// GetCopy() then does the transfers over that session. Replies are queued on the peer before the
// call that consumes them, and its request log is read afterwards. The path and progress routines
// need no server and are checked against tables of inputs and expected results.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // ASSERT_ returns from this helper only, which therefore has to be void; the calling test is
    // marked failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a comparison with non-empty content also
    // fails when the file is missing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ServerCopyPathsTest, AddPathDelimiter)
{
    // A lone letter counts as a drive and gains a colon and a backslash, while the lone digit "1"
    // gains a backslash only. Text ending in a colon or a backslash stays as it is, and so does
    // empty text. A forward slash is not taken as a delimiter: "tmp/" becomes "tmp/\".
    const struct
    {
        const char *path, *expected;
    } cases[] = {{"", ""},     {"C", "C:\\"},     {"c", "c:\\"},
                 {"C:", "C:"}, {"C:\\", "C:\\"},  {"C:\\data", "C:\\data\\"},
                 {"1", "1\\"}, {"tmp/", "tmp/\\"}};
    for (const auto &c : cases)
        EXPECT_EQ(AddPathDelimiter(QString::fromLatin1(c.path)), QString::fromLatin1(c.expected)) << c.path;
}

TEST(ServerCopyPathsTest, GetFileSize64AndTempDirectory)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.bin")), QByteArray(1234, 'x'));
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("a.bin"))), 1234);
    // A mask works in place of a name; here it matches the single file a.bin.
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("*.bin"))), 1234);
    // No match gives 0 rather than an error, so a result of 0 does not prove that the file exists.
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("missing.bin"))), 0);
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("*.none"))), 0);
    EXPECT_TRUE(GetTempDirectory().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(GetTempDirectory()).exists());
}

TEST(ServerCopyProgressTest, StepsAreOnePer32KibRoundedHalfToEven)
{
    // 16384 bytes are half a step and give 0, 49152 are 1.5 steps and give 2, 81920 are 2.5 steps
    // and also give 2. Rounding halves upwards would give 1, 2 and 3.
    const struct
    {
        qint64 total;
        int steps;
    } cases[] = {{2097152, 64}, {16384, 0}, {49152, 2}, {81920, 2}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TZRpcHttp::ProgressSteps(c.total), c.steps) << c.total;
}

TEST(ServerCopyProgressTest, StepTextShowsMegabytesPercentAndSpeed)
{
    // The speed covers only the bytes since the last report: in the third row 3 Mb less 1 Mb in
    // 500 ms makes 4 Mb/sec. The second row has a total and a time of zero, which must give 0 and
    // not a division by zero.
    const struct
    {
        qint64 count, total, last, ms;
        const char *text;
    } cases[] = {
        {1048576, 2097152, 0, 1000, "Downloading f 1 Mb of 2 Mb (50%) @ 1 Mb/sec"},
        {500, 0, 0, 0, "Downloading f 0 Mb of 0 Mb (0%) @ 0 Mb/sec"},
        {3 * 1048576, 4 * 1048576, 1048576, 500, "Downloading f 3 Mb of 4 Mb (75%) @ 4 Mb/sec"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TZRpcHttp::ProgressText(QStringLiteral("Downloading f"), c.count, c.total, c.last, c.ms),
                  QString::fromLatin1(c.text));
}

// gtest builds a new fixture object for each test, so the peer's request log starts empty and no
// local file is left from an earlier test.
class ServerCopyPeerTest : public ::testing::Test
{
protected:
    ScriptedPeer peer;
    QTemporaryDir dir;
};

TEST_F(ServerCopyPeerTest, DownloadAddressIsTheTrimmedUrlAndName)
{
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url() + QStringLiteral("app/"));
    peer.enqueue(ScriptedPeer::status(200, "file body"));
    const QString local = dir.filePath(QStringLiteral("sub/a.pdf")); // the folder is made
    // The slash at the front of the name is dropped before it is joined to "files/storage/",
    // otherwise the address would hold a double slash.
    session.GetCopy()->ReadFromServer(QStringLiteral("/tmp/a.pdf"), local);
    EXPECT_EQ(readFile(local), "file body");
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(peer.requestCount(), 1);
    EXPECT_EQ(peer.requests().first().method, "GET");
    EXPECT_EQ(peer.requests().first().path, "/app/files/storage/tmp/a.pdf");
}

TEST_F(ServerCopyPeerTest, FailedDownloadRaisesAndLeavesNoFile)
{
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    const QString local = dir.filePath(QStringLiteral("a.txt"));
    writeFile(local, "old"); // replaced, so gone when the download fails
    peer.enqueue(ScriptedPeer::status(404, "no such file"));
    try {
        session.GetCopy()->ReadFromServer(QStringLiteral("x.txt"), local);
        // FAIL() leaves the test at once, so a download that raises nothing does not go on to the
        // file check.
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        // The message carries the full address, the status code and its reason phrase; the reply's
        // body, "no such file", does not appear in it.
        EXPECT_EQ(e.Message(), QStringLiteral("Downloading of %1files/storage/x.txt has failed. Code: 404, "
                                              "Reason: Not Found")
                                   .arg(peer.url()));
    }
    EXPECT_FALSE(QFile::exists(local));
}

TEST_F(ServerCopyPeerTest, DownloadWithoutDestinationGivesTheText)
{
    peer.enqueue(ScriptedPeer::status(200, "{\"meta\":{}}"));
    TZRpcHttp http;
    QVariant text;
    // With an empty local path the reply's body goes into the variant instead of a file.
    http.Download(peer.url() + QStringLiteral("clients/ServerInfo.json"), QString(), text);
    EXPECT_EQ(text.toString(), QStringLiteral("{\"meta\":{}}"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // An address without a host transfers nothing and raises nothing.
    http.Download(QStringLiteral("http:///x"), QString(), text);
    // The variant still held the first reply before this call, so an invalid value shows that
    // Download resets it even when it transfers nothing.
    EXPECT_FALSE(text.isValid());
    EXPECT_EQ(peer.requestCount(), 1);
}

TEST_F(ServerCopyPeerTest, UploadSendsTheFieldsInOrderWithTheSessionsHeaders)
{
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    session.Call(QStringLiteral("a.b")); // the session's client now exists
    const QString local = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(local, "PDF-1.4 content");
    session.GetCopy()->WriteToServer(local, QStringLiteral("tmp/"), QStringLiteral("a.pdf"));
    ASSERT_EQ(peer.requestCount(), 2);
    // Index 0 is the a.b call made above, so the upload is the second request.
    const ScriptedPeer::Request upload = peer.requests().at(1);
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, "/files/upload/");
    EXPECT_EQ(upload.header("App-Name"), "qiro-client");
    EXPECT_TRUE(upload.header("Content-Type").startsWith("multipart/form-data"));
    // The part carries the local file's own name, report.pdf; the name wanted on the server
    // travels apart from it in the "name" field.
    const qsizetype data = upload.body.indexOf("name=\"data\"; filename=\"report.pdf\"");
    const qsizetype content = upload.body.indexOf("PDF-1.4 content");
    const qsizetype basePath = upload.body.indexOf("name=\"basepath\"");
    // The blank line before and the line break after frame a part's whole value, so a longer value
    // containing "tmp/" would not match.
    const qsizetype tmp = upload.body.indexOf("\r\n\r\ntmp/\r\n");
    const qsizetype name = upload.body.indexOf("name=\"name\"");
    const qsizetype serverName = upload.body.indexOf("\r\n\r\na.pdf\r\n");
    // indexOf gives -1 for a missing piece. Only the first position needs this check, since the
    // chain of strict comparisons puts the others above it.
    EXPECT_GE(data, 0);
    EXPECT_LT(data, content);
    EXPECT_LT(content, basePath);
    EXPECT_LT(basePath, tmp);
    EXPECT_LT(tmp, name);
    EXPECT_LT(name, serverName);
}

TEST_F(ServerCopyPeerTest, RejectedUploadRaisesTheFailureText)
{
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    const QString local = dir.filePath(QStringLiteral("a.txt"));
    writeFile(local, "x");
    peer.enqueue(ScriptedPeer::status(403, "Log in first"));
    try {
        session.GetCopy()->WriteToServer(local, QStringLiteral("tmp/"), QStringLiteral("a.txt"));
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        // An upload's message names the local file, where a download's names the address; the
        // reply's body is left out here too.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Uploading of %1 has failed. Code: 403, Reason: Forbidden").arg(local));
    }
}

TEST_F(ServerCopyPeerTest, StoreQueriesAreCallsOfTheSession)
{
    TZRpcClientDBSession session;
    session.SetServerUrl(peer.url());
    // One reply for each of the three calls below, handed out in this order.
    peer.enqueue(ScriptedPeer::result("true"));
    peer.enqueue(ScriptedPeer::result("true"));
    peer.enqueue(ScriptedPeer::result(R"([{"name":"a.txt"}])"));
    EXPECT_TRUE(session.GetCopy()->ExistsOnServer(QStringLiteral("tmp/a.txt")));
    session.GetCopy()->RemoveFromServer(QStringLiteral("tmp/a.txt"));
    EXPECT_EQ(JsonCount(session.GetCopy()->ListServerFiles(QStringLiteral("tmp/"), QStringLiteral("*.txt"))),
              1);
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 3);
    // The bodies are compared as whole text, so the order of the keys counts, and the id is 0 in
    // each of the three calls.
    EXPECT_EQ(requests[0].body, R"({"params":["tmp/a.txt"],"id":0,"method":"files.exists"})");
    EXPECT_EQ(requests[1].body, R"({"params":["tmp/a.txt"],"id":0,"method":"files.remove"})");
    EXPECT_EQ(requests[2].body, R"({"params":["tmp/","*.txt"],"id":0,"method":"files.list"})");
}

// Against the reference server: a session logged in through re-authentication.
class ReferenceServerTest : public ::testing::Test
{
protected:
    // The server has to run before its address is known, and the login and version values have to
    // be in place before the session's first login.
    void SetUp() override
    {
        server.start();
        LoginRecord login;
        login.UserName = QStringLiteral("admin");
        login.Password = QStringLiteral("admin");
        SetLoginData(login);
        SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        session.SetServerUrl(server.url());
        session.SetReconnectDelay(1);
    }
    void TearDown() override
    {
        // These values are held outside the session object, so without the reset they would carry
        // over into the next test of the process.
        ClearIdentityRecords();
        SetProcessServerInfo(QVariant());
        SetClientPackageList(QVariant());
    }

    // Declared before the session and so destroyed after it: the server outlives the client that
    // talks to it.
    ReferenceServer server;
    TZRpcClientDBSession session;
    QTemporaryDir dir;
};

TEST_F(ReferenceServerTest, CallsWorkAndAnExpiredSessionLogsInAgain)
{
    const QVariant info = session.Call(QStringLiteral("serverinfo.get"));
    EXPECT_FALSE(JsonReadStr(JsonReadVar(info, QStringLiteral("meta")), QStringLiteral("version")).isEmpty());

    // Not logged in yet: the store answers with an error reply.
    EXPECT_THROW(session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/none")}), EZClientDBError);
    // The server calls the session expired: the client re-authenticates and sends again.
    server.injectFault(QStringLiteral("session_expired"));
    // The default is true, so a reply that is not a boolean fails the check instead of passing as
    // false.
    EXPECT_FALSE(
        JsonToBoolDef(session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/none")}), true));
    const QJsonArray journal = server.journal();
    QStringList methods;
    for (const auto &entry : journal)
        methods << entry.toObject().value(QStringLiteral("method")).toString();
    // The journal also holds the earlier calls, so only its tail is compared: the refused call,
    // the login, and the same call sent again.
    EXPECT_EQ(methods.mid(methods.size() - 3),
              (QStringList{"files.exists", "ClientSupportInterface.check_session", "files.exists"}));
}

TEST_F(ReferenceServerTest, FaultsOfTheServerReachTheClientAsTheyShould)
{
    // Logs in first, so that the calls below meet only the injected faults.
    session.Reconnect();
    server.injectFault(QStringLiteral("http_401"));
    EXPECT_EQ(session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/x")}).toBool(), false);
    server.injectFault(QStringLiteral("drop"));
    EXPECT_EQ(session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/x")}).toBool(), false);
    // Unlike the 401 and the dropped connection, from which the session recovers within the call,
    // a 500 is raised to the caller.
    server.injectFault(QStringLiteral("http_500"));
    EXPECT_THROW(session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/x")}), EZClientError);
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-01403: no data found"), 1403);
    try {
        session.Call(QStringLiteral("files.exists"), {QStringLiteral("tmp/x")});
        FAIL() << "no error";
    } catch (const EZClientDBError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-01403: no data found"));
        EXPECT_EQ(e.ErrorCode(), 1403);
    }
}

TEST_F(ReferenceServerTest, UploadAndDownloadRoundTrip)
{
    session.Reconnect(); // logs in; the store needs the session's cookie
    TZCopy *copy = session.GetCopy();
    QByteArray content;
    // The conversion to char keeps the low eight bits. As 7 and 256 share no factor, all 256 byte
    // values occur, zero and line breaks included, which would show a transfer that treats the
    // content as text.
    for (int i = 0; i < 300000; ++i)
        content.append(char(i * 7));
    // The accented name is used only locally; the store gets round.bin.
    const QString local = dir.filePath(QStringLiteral("árvíz.bin"));
    writeFile(local, content);
    copy->WriteToServer(local, QStringLiteral("tmp/"), QStringLiteral("round.bin"));
    EXPECT_TRUE(copy->ExistsOnServer(QStringLiteral("tmp/round.bin")));
    EXPECT_TRUE(documentOf(copy->ListServerFiles(QStringLiteral("tmp/"), QStringLiteral("*.bin")))
                    .toJson()
                    .contains(QLatin1String("round.bin")));
    const QString back = dir.filePath(QStringLiteral("back/round.bin"));
    copy->ReadFromServer(QStringLiteral("/tmp/round.bin"), back);
    EXPECT_EQ(readFile(back), content);
    copy->RemoveFromServer(QStringLiteral("tmp/round.bin"));
    EXPECT_FALSE(copy->ExistsOnServer(QStringLiteral("tmp/round.bin")));
}

TEST_F(ReferenceServerTest, PathsOutsideTheStoreAreRefused)
{
    session.Reconnect();
    TZCopy *copy = session.GetCopy();
    const QString local = dir.filePath(QStringLiteral("evil.txt"));
    writeFile(local, "evil");
    // One case climbs out through the base path, one through the name, and one gives an absolute
    // base path.
    for (const auto &[basePath, name] : {std::pair{"../", "evil.txt"}, std::pair{"tmp/", "../../evil.txt"},
                                         std::pair{"/etc/", "evil.txt"}}) {
        EXPECT_THROW(copy->WriteToServer(local, QString::fromLatin1(basePath), QString::fromLatin1(name)),
                     EZClientError)
            << basePath << name;
    }
    const QString target = dir.filePath(QStringLiteral("out.txt"));
    // "%2e%2e" is ".." in percent encoding, so once decoded the name climbs above the store.
    EXPECT_THROW(copy->ReadFromServer(QStringLiteral("tmp/%2e%2e/%2e%2e/etc/passwd"), target), EZClientError);
    EXPECT_FALSE(QFile::exists(target));
    // The first two cases would both land here: "../" with "evil.txt", and "tmp/" with
    // "../../evil.txt", each resolve to the folder above the store.
    EXPECT_FALSE(QFile::exists(QDir(server.filesDir()).filePath(QStringLiteral("../evil.txt"))));
}

} // namespace
