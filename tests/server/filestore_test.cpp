// The file store: multipart upload, download, files.* calls, and every path kept
// inside the store folder.

#include "servertest.h"

#include <QDir>
#include <QFile>

using namespace qiro::test;

namespace {

// Transfers go as raw HTTP through httpExchange, while the files.* calls go through client->call.
// The cookie is an argument of both helpers, so a test picks the session, or none, for each
// request.
class FileStoreTest : public LoggedInTest
{
protected:
    HttpReply upload(const QByteArray &basePath, const QByteArray &name, const QByteArray &data,
                     const QByteArray &cookie)
    {
        // The content under test must not hold this string after two dashes, or its part would end
        // early.
        const QByteArray boundary = "----qiro-boundary-7MA4YWxk";
        QByteArray body;
        // The client-side filename differs from the name field on purpose: the file has to be
        // stored under the latter.
        body += "--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"local.bin\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" +
                data + "\r\n";
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\n" + basePath +
                "\r\n";
        // An empty name still sends its part, so that case tests an empty value and not a missing
        // field.
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n" + name + "\r\n";
        // The two dashes after the boundary close the body; MalformedUploadsAreRefused expects 400
        // for a body that lacks them.
        body += "--" + boundary + "--\r\n";
        QList<QPair<QByteArray, QByteArray>> headers{
            {"Content-Type", "multipart/form-data; boundary=" + boundary}};
        // An empty cookie leaves the header out altogether instead of sending it with no value.
        if (!cookie.isEmpty())
            headers.append({"Cookie", cookie});
        return httpExchange(server.port(), "POST", "/files/upload/", headers, body);
    }
    HttpReply download(const QByteArray &path, const QByteArray &cookie)
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!cookie.isEmpty())
            headers.append({"Cookie", cookie});
        return httpExchange(server.port(), "GET", path, headers);
    }
};

TEST_F(FileStoreTest, UploadDownloadListRemove)
{
    // Line breaks and leading dashes inside the content must not be taken for the end of the part.
    QByteArray data("line1\r\n--not-a-boundary\r\n");
    // The NUL goes in as a single char, since a C string would end at it. The content is 25 + 1 +
    // 9 = 35 bytes, the size that files.list has to report below.
    data.append('\0').append("\xff\xfe binary");
    ASSERT_EQ(upload("tmp/", "a.pdf", data, client->cookie()).status, 200);
    EXPECT_TRUE(QFile::exists(QDir(server.filesDir()).filePath(QStringLiteral("tmp/a.pdf"))));

    const HttpReply got = download("/files/storage/tmp/a.pdf", client->cookie());
    ASSERT_EQ(got.status, 200);
    EXPECT_EQ(got.body, data);
    EXPECT_EQ(download("/app/files/storage/tmp/a%2Epdf", client->cookie()).body, data)
        << "a server URL with a path and percent-encoding";

    // A leading slash here means the store's root, whereas upload refuses the base path "/tmp/" in
    // the next test.
    EXPECT_EQ(client->call(QStringLiteral("files.exists"),
                           {QStringLiteral("/tmp/a.pdf")})[QStringLiteral("result")],
              QJsonValue(true));
    const QJsonArray list =
        client
            ->call(QStringLiteral("files.list"),
                   {QStringLiteral("tmp"), QStringLiteral("*.pdf")})[QStringLiteral("result")]
            .toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0][QStringLiteral("name")].toString(), QStringLiteral("a.pdf"));
    EXPECT_EQ(list[0][QStringLiteral("size")].toInt(), data.size());

    EXPECT_EQ(
        client->call(QStringLiteral("files.remove"), {QStringLiteral("tmp/a.pdf")})[QStringLiteral("result")],
        QJsonValue(true));
    EXPECT_EQ(
        client->call(QStringLiteral("files.exists"), {QStringLiteral("tmp/a.pdf")})[QStringLiteral("result")],
        QJsonValue(false));
    // The path is valid but the file is gone, hence 404 and not the 400 of a refused path.
    EXPECT_EQ(download("/files/storage/tmp/a.pdf", client->cookie()).status, 404);
}

TEST_F(FileStoreTest, PathsStayInsideTheStore)
{
    // A file just outside the store that the attacks aim at.
    QFile outside(QDir(server.filesDir()).filePath(QStringLiteral("../secret.txt")));
    // The file has to exist, or a download that reached it would fail anyway and the last check
    // would prove nothing.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret");
    outside.close();

    const struct
    {
        QByteArray basePath;
        // A name with a NUL needs its length given: without the 3 it would be plain "x", which is
        // a valid name.
        QByteArray name;
    } uploads[] = {
        {"../", "x.txt"}, {"tmp/", "../../x.txt"},         {"/tmp/", "x.txt"}, {"tmp", "..\\..\\x.txt"},
        {"C:/", "x.txt"}, {"tmp/", QByteArray("x\0y", 3)}, {"tmp/", ""}};
    for (const auto &u : uploads) {
        SCOPED_TRACE((u.basePath + " " + u.name).toStdString());
        EXPECT_EQ(upload(u.basePath, u.name, "data", client->cookie()).status, 400);
    }
    // The checks must hold after percent-decoding: %2e%2e becomes "..", %5c a backslash and %00 a
    // NUL. The double slash leaves the absolute path /etc/passwd behind the prefix.
    for (const char *path : {"/files/storage/../secret.txt", "/files/storage/%2e%2e/secret.txt",
                             "/files/storage/tmp/%2E%2E/%2E%2E/secret.txt", "/files/storage//etc/passwd",
                             "/files/storage/a%00b", "/files/storage/..%5csecret.txt"}) {
        SCOPED_TRACE(path);
        const HttpReply r = download(path, client->cookie());
        EXPECT_EQ(r.status, 400);
        EXPECT_NE(r.body, QByteArray("secret"));
    }
    for (const char *name : {"../secret.txt", "tmp/../../secret.txt"}) {
        SCOPED_TRACE(name);
        // A path outside must give an error, not false, which would mean a valid path without a
        // file.
        const QJsonObject reply = client->call(QStringLiteral("files.exists"), {QString::fromLatin1(name)});
        EXPECT_EQ(reply[QStringLiteral("error")][QStringLiteral("cls")].toString(),
                  QStringLiteral("FileStoreError"));
        EXPECT_TRUE(
            client->call(QStringLiteral("files.remove"), {QString::fromLatin1(name)})[QStringLiteral("error")]
                .isObject());
    }
    // QFile asks the disk again here, so this shows that files.remove left the file alone.
    EXPECT_TRUE(outside.exists());
}

TEST_F(FileStoreTest, SymbolicLinksDoNotLeadOut)
{
    // The link is made before any upload in this test, so the store folder must be there first;
    // mkpath also succeeds if it already is.
    ASSERT_TRUE(QDir().mkpath(server.filesDir()));
    // "out/planted.txt" has no ".." in it, so a check of the text alone would let it pass; the
    // link itself has to be noticed.
    ASSERT_TRUE(QFile::link(QDir::tempPath(), QDir(server.filesDir()).filePath(QStringLiteral("out"))));
    EXPECT_EQ(upload("out/", "planted.txt", "x", client->cookie()).status, 400);
    // The status alone would not show whether the file was written before the refusal.
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("planted.txt"))));
}

TEST_F(FileStoreTest, TransfersNeedALoggedInSession)
{
    EXPECT_EQ(upload("tmp/", "a.txt", "x", QByteArray()).status, 403);
    RpcTestClient stranger(server.port());
    // The stranger makes a call but never logs in, so having a cookie must not be enough.
    stranger.call(QStringLiteral("serverinfo.get"));
    EXPECT_EQ(upload("tmp/", "a.txt", "x", stranger.cookie()).status, 403);
    // The file is really stored, so the 403 answers below cannot come from a missing file.
    ASSERT_EQ(upload("tmp/", "a.txt", "x", client->cookie()).status, 200);
    EXPECT_EQ(download("/files/storage/tmp/a.txt", stranger.cookie()).status, 403);
    EXPECT_EQ(download("/files/storage/tmp/a.txt", QByteArray()).status, 403);
}

TEST_F(FileStoreTest, MalformedUploadsAreRefused)
{
    // A logged-in cookie gets these requests past the 403, so the 400 comes from the body or its
    // type.
    const QList<QPair<QByteArray, QByteArray>> cookie{{"Cookie", client->cookie()}};
    // In order: not multipart, no boundary given, no closing delimiter, and a well-formed body
    // without the data part.
    const struct
    {
        QByteArray contentType;
        QByteArray body;
    } cases[] = {
        {"text/plain", "data"},
        {"multipart/form-data", "--x\r\n\r\ndata\r\n--x--"},
        {"multipart/form-data; boundary=x",
         "--x\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\nunterminated"},
        {"multipart/form-data; boundary=x",
         "--x\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nn\r\n--x--"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.constData());
        // A fresh copy for each case keeps the Content-Type headers from piling up.
        auto headers = cookie;
        headers.append({"Content-Type", c.contentType});
        EXPECT_EQ(httpExchange(server.port(), "POST", "/files/upload/", headers, c.body).status, 400);
    }
}

} // namespace
