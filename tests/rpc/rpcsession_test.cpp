// The session's own rules without a server: names in the session list, the global
// session and links, version comparison, URL forms, the scrambled secret, the
// masking of request texts and the re-authentication document.

#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"

#include "referenceserver.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qiro;

namespace {

// Checks the rules a client session keeps without a server's answer: each test builds sessions,
// links or plain inputs and compares the outcome. Sessions are filed in one process-wide list
// under a name, links find them there and connect what they bind to, and a single global slot
// serves links that name nothing. The list, that slot, the login data and the application data
// outlive a single test, so the tests that fill the slot or set the application data leave them
// empty again. Version, URL and masking rules are tables run in a loop, with the input streamed
// into the failure text.
TEST(RpcSessionListTest, DefaultNamesCountUpAndAreFiledInTheList)
{
    TZRpcClientDBSession first;
    TZRpcClientDBSession second;
    ASSERT_TRUE(first.DatabaseName().startsWith(QLatin1String("Session")));
    // The number starts after the seven letters of "Session", so "Session12" gives 12 and the
    // second session must be "Session13". Reading it instead of expecting a fixed value keeps the
    // test independent of sessions made earlier in the process.
    const int n1 = first.DatabaseName().mid(7).toInt();
    EXPECT_EQ(second.DatabaseName(), QStringLiteral("Session%1").arg(n1 + 1));
    EXPECT_EQ(TZRpcClientDBSessionList::Instance().Find(first.DatabaseName()), &first);
    EXPECT_EQ(TZRpcClientDBSessionList::Instance().Find(second.DatabaseName().toLower()), &second);
}

TEST(RpcSessionListTest, DuplicateNameInAnyCaseIsRefusedAndBothNamesStay)
{
    TZRpcClientDBSession a;
    TZRpcClientDBSession b;
    a.SetDatabaseName(QStringLiteral("MainDb"));
    b.SetDatabaseName(QStringLiteral("Other"));
    // The exact spelling and the upper-case one must both collide with the name held by a. The
    // error text quotes the name as it was asked for, so the second round expects MAINDB and not
    // the stored MainDb.
    for (const QString &taken : {QStringLiteral("MainDb"), QStringLiteral("MAINDB")}) {
        try {
            b.SetDatabaseName(taken);
            // FAIL returns from the test function without throwing, so the catch below cannot
            // swallow a rename that wrongly succeeds.
            FAIL() << "renaming to a taken name succeeded";
        } catch (const EZClientError &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("TZRpcClientDBSession.SetSessionName: SessionName \"%1\" is not uniqe.")
                          .arg(taken));
        }
    }
    EXPECT_EQ(a.DatabaseName(), QStringLiteral("MainDb"));
    EXPECT_EQ(b.DatabaseName(), QStringLiteral("Other"));
    // The duplicate check has to leave out the session being renamed, or setting its current name
    // again would throw. The empty name after it must neither throw nor clear the name, and the
    // lookup below shows that the list still finds the session.
    a.SetDatabaseName(QStringLiteral("MainDb")); // its own name
    a.SetDatabaseName(QString());                // ignored
    EXPECT_EQ(a.DatabaseName(), QStringLiteral("MainDb"));
    EXPECT_EQ(TZRpcClientDBSessionList::Instance().Find(QStringLiteral("maindb")), &a);
}

TEST(RpcSessionListTest, ListStaysSortedByNameWithoutRegardToCase)
{
    TZRpcClientDBSession c, a, b;
    // The sessions are created and named in the order c, a, b, after they are already in the list
    // under default names. A rename therefore has to move the entry to its sorted place, not just
    // change the text.
    c.SetDatabaseName(QStringLiteral("zz-sort-c"));
    a.SetDatabaseName(QStringLiteral("ZZ-sort-a"));
    b.SetDatabaseName(QStringLiteral("zz-SORT-b"));
    TZRpcClientDBSessionList &list = TZRpcClientDBSessionList::Instance();
    QList<TZRpcClientDBSession *> order;
    for (int i = 0; i < list.Count(); ++i) {
        // The list is shared by the whole process and may hold other sessions, so only names with
        // this test's prefix are compared.
        if (list.Items(i)->DatabaseName().startsWith(QLatin1String("zz-sort"), Qt::CaseInsensitive))
            order.append(list.Items(i));
    }
    EXPECT_EQ(order, (QList<TZRpcClientDBSession *>{&a, &b, &c}));
}

TEST(RpcSessionListTest, GlobalSessionMovesAndIsDroppedWithItsSession)
{
    TZRpcClientDBSessionList &list = TZRpcClientDBSessionList::Instance();
    TZRpcClientDBSession first;
    first.SetGlobal(true);
    EXPECT_EQ(list.GlobalSession(), &first);
    {
        TZRpcClientDBSession second;
        // Taking the global slot is enough to clear the flag of the former holder; nothing is
        // called on first.
        second.SetGlobal(true);
        EXPECT_TRUE(second.Global());
        EXPECT_FALSE(first.Global());
        EXPECT_EQ(list.GlobalSession(), &second);
    }
    // The destructor of second empties the slot. It does not fall back to first, although that
    // session is still alive and was global before.
    EXPECT_EQ(list.GlobalSession(), nullptr);
}

TEST(RpcSessionLinkTest, LinkTakesTheGlobalSessionOrNothing)
{
    // A global session left by another test would bind the first link below and make its null
    // checks meaningless, so the test stops here if there is one.
    ASSERT_EQ(TZRpcClientDBSessionList::Instance().GlobalSession(), nullptr);
    TZRpcClientDBSessionLink unbound;
    EXPECT_EQ(unbound.Session(), nullptr);
    // A name that is not in the list leaves the link without a session and raises nothing.
    unbound.SetDatabaseName(QStringLiteral("no-such-session"));
    EXPECT_EQ(unbound.Session(), nullptr);

    TZRpcClientDBSession global;
    global.SetGlobal(true);
    TZRpcClientDBSessionLink link;
    EXPECT_EQ(link.Session(), &global);
    EXPECT_EQ(link.DatabaseName(), global.DatabaseName());
    // Binding a link also connects the session. This works with no server URL set, so being
    // connected does not mean that a server has answered.
    EXPECT_TRUE(global.Connected());
    global.SetGlobal(false);
}

TEST(RpcSessionLinkTest, BindingMovesTheConnection)
{
    TZRpcClientDBSession a, b;
    TZRpcClientDBSessionLink link;
    link.AssignSession(&a);
    EXPECT_TRUE(a.Connected());
    // Binding by name goes through the list and does the same as assigning the pointer: the
    // session left behind is disconnected and the new one connected.
    link.SetDatabaseName(b.DatabaseName());
    EXPECT_EQ(link.Session(), &b);
    EXPECT_FALSE(a.Connected());
    EXPECT_TRUE(b.Connected());

    // The same session again while it is disconnected: connected again.
    b.Disconnect();
    // The link already points at b, so an early return for an unchanged session would leave it
    // disconnected and fail the check below.
    link.AssignSession(&b);
    EXPECT_TRUE(b.Connected());
}

TEST(RpcSessionLinkTest, LinkForgetsADestroyedSession)
{
    // The link is declared outside the block so that it outlives the session. The session's
    // destructor has to reach the link and clear its pointer, or Session() would return the
    // address of a dead object.
    TZRpcClientDBSessionLink link;
    {
        TZRpcClientDBSession session;
        link.AssignSession(&session);
        EXPECT_EQ(link.Session(), &session);
    }
    EXPECT_EQ(link.Session(), nullptr);
}

TEST(RpcSessionTest, PollSessionsAreKnownByName)
{
    const struct
    {
        const char *name;
        // PollDB counts as a whole name, since PollDB2 fails, while xLpx passes with its Lp in the
        // middle. The match minds case, unlike the lookup in the session list: polldb and
        // lq_global are both refused.
        bool poll;
    } cases[] = {{"PollDB", true},  {"Lq_global", true},  {"xLpx", true},    {"GlobalDB", false},
                 {"polldb", false}, {"lq_global", false}, {"PollDB2", false}};
    TZRpcClientDBSession session;
    for (const auto &c : cases) {
        session.SetDatabaseName(QString::fromLatin1(c.name));
        EXPECT_EQ(session.IsPollSession(), c.poll) << c.name;
    }
}

TEST(RpcSessionTest, IsNewerVersionFollowsTheMixedComparison)
{
    const struct
    {
        const char *offered;
        const char *installed;
        bool newer;
    } cases[] = {
        {"3.972.02.10", "3.972.02.01", true},  {"3.973.01.01", "3.972.09.09", true},
        {"3.972.2.5", "3.972.02.01", false},   {"3.972.02.01", "3.972.02.01", false},
        {"4.0.0.0", "3.999.99.99", true},      {"3.972.02.1a", "3.972.02.01", true},
        {"3.972.02.01", "3.972.02.10", false}, {"2.999.99.99", "3.0.0.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.offered), QString::fromLatin1(c.installed)), c.newer)
            << c.offered << " vs " << c.installed;
}

TEST(RpcSessionTest, IsNewerVersionFailsOnPartsItCannotRead)
{
    // The pairs break in three ways: too few parts, a first part that is no number, and an empty
    // installed version. Each must throw instead of answering false, which a caller would read as
    // "nothing newer".
    for (const auto &[offered, installed] : {std::pair{"3.972.02", "3.972.02.01"},
                                             std::pair{"x.1.1.1", "3.1.1.1"}, std::pair{"3.972.02.01", ""}}) {
        EXPECT_THROW(IsNewerVersion(QString::fromLatin1(offered), QString::fromLatin1(installed)),
                     EConvertError)
            << offered << " vs " << installed;
    }
}

TEST(RpcTransportTest, AppendRpcPathCompletesTheAddress)
{
    const struct
    {
        const char *url, *path, *expected;
    } cases[] = {
        {"srv:8080", "rpc", "http://srv:8080/rpc/"},
        {"https://srv/", "rpc", "https://srv/rpc/"},
        {"http://srv/myrpc", "rpc", "http://srv/myrpc/"},
        {"srv", "", "http://srv/"},
        {"", "rpc", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            AppendRpcPath(QString::fromLatin1(c.url), QStringLiteral("http"), QString::fromLatin1(c.path)),
            QString::fromLatin1(c.expected))
            << c.url;
}

TEST(RpcTransportTest, SplitUrlReadsSchemeHostPortAndPath)
{
    const struct
    {
        const char *url;
        bool https;
        const char *host;
        int port;
        const char *path;
    } cases[] = {
        {"HTTPS://Srv/app/", true, "Srv", 443, "/app/"},
        {"http://srv:8080/rpc/", false, "srv", 8080, "/rpc/"},
        {"srv", false, "srv", 80, ""},
        {"http:///x", false, "", 80, "/x"},
    };
    for (const auto &c : cases) {
        const UrlParts parts = SplitUrl(QString::fromLatin1(c.url));
        EXPECT_EQ(parts.https, c.https) << c.url;
        EXPECT_EQ(parts.host, QString::fromLatin1(c.host)) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.path, QString::fromLatin1(c.path)) << c.url;
    }
}

TEST(RpcTransportTest, TheBuiltInSecretUnscramblesToTheServersSecret)
{
    EXPECT_EQ(ClientAppSecret(), test::ReferenceServer::appSecret());
    // Two empty texts would satisfy the comparison above; the length rules that out.
    EXPECT_EQ(ClientAppSecret().size(), 18);
    // Without the prefix nothing comes out.
    EXPECT_EQ(UnscrambleText(QStringLiteral("XXXX0102")), QString());
    EXPECT_EQ(UnscrambleText(QString()), QString());
}

TEST(RpcTransportTest, HexDigitValueReadsBothCases)
{
    EXPECT_EQ(HexDigitValue(QLatin1Char('0')), 0);
    EXPECT_EQ(HexDigitValue(QLatin1Char('9')), 9);
    EXPECT_EQ(HexDigitValue(QLatin1Char('A')), 10);
    EXPECT_EQ(HexDigitValue(QLatin1Char('f')), 15);
}

TEST(RpcTransportTest, RequestsWithCredentialsAreQuotedByMethodAlone)
{
    // A masked request shrinks to its method name. In the two db.execute_procedure rows the value
    // to hide sits in a named parameter of a general call, not in a method of its own. The
    // files.exists row must come back unchanged, or masking that hides every request would pass as
    // well.
    const struct
    {
        QString request;
        QString quoted;
    } cases[] = {
        {rpcRequestText(QStringLiteral("ClientSupportInterface.check_session"), {QStringLiteral("pw")}),
         QStringLiteral("ClientSupportInterface.check_session")},
        {rpcRequestText(QStringLiteral("ClientSupportInterface.get_init_data"), {QStringLiteral("pw")}),
         QStringLiteral("ClientSupportInterface.get_init_data")},
        {rpcRequestText(QStringLiteral("SecurityInterface.check_zsm_auth_token"), {QStringLiteral("TKN")}),
         QStringLiteral("SecurityInterface.check_zsm_auth_token")},
        {rpcRequestText(QStringLiteral("SecurityInterface.change_zsm_password"), {QStringLiteral("old")}),
         QStringLiteral("SecurityInterface.change_zsm_password")},
        {QStringLiteral(
             R"({"params":["P",[{"name":"pPassword","kind":"CHAR","inout":"IN","value":"s3cret"}],)"
             R"("default"],"id":0,"method":"db.execute_procedure"})"),
         QStringLiteral("db.execute_procedure")},
        // The live session id opens the server session as a password would.
        {rpcRequestText(QStringLiteral("ClientSupportInterface.drop_session_user"), {QStringLiteral("9f3a")}),
         QStringLiteral("ClientSupportInterface.drop_session_user")},
        {QStringLiteral(
             R"({"params":["P",[{"name":"p_session_id","kind":"CHAR","inout":"IN","value":"9f3a"}],)"
             R"("default"],"id":0,"method":"db.execute_procedure"})"),
         QStringLiteral("db.execute_procedure")},
        // The online-invoice registration carries the technical user's password and keys.
        {rpcRequestText(QStringLiteral("nav_online_invoice_interface.set_env_data"), {QStringLiteral("key")}),
         QStringLiteral("nav_online_invoice_interface.set_env_data")},
        {rpcRequestText(QStringLiteral("nav_online_invoice_interface.tokenExchange"), {QStringLiteral("key")}),
         QStringLiteral("nav_online_invoice_interface.tokenExchange")},
        // A mailbox account the user typed.
        {rpcRequestText(QStringLiteral("imap.get_messages"), {QStringLiteral("titok")}),
         QStringLiteral("imap.get_messages")},
        {rpcRequestText(QStringLiteral("imap.set_messages"), {QStringLiteral("titok")}),
         QStringLiteral("imap.set_messages")},
        {rpcRequestText(QStringLiteral("files.exists"), {QStringLiteral("a.txt")}),
         rpcRequestText(QStringLiteral("files.exists"), {QStringLiteral("a.txt")})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskedRequestText(c.request), c.quoted) << c.request.toStdString();
}

TEST(RpcSessionTest, SessionDocumentHasItsMembersInOrder)
{
    SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
    LoginRecord login;
    login.UserName = QStringLiteral("admin");
    login.Password = QStringLiteral("pw");
    SetLoginData(login);
    SetUserData({0, 7});
    SetClientAppData(
        NamedValueDocument::arrayOf({QStringLiteral("qiro-clnt"), QStringLiteral("3.972.02.01"), 1}));

    TZRpcClientDBSession session;
    const NamedValueDocument doc = SessionDocument(session);
    QStringList names;
    for (int i = 0; i < doc.count(); ++i)
        names << doc.name(i);
    // The comparison covers the order as well as the names; the transport tests read version at
    // index 0 and client_app_data at index 9.
    EXPECT_EQ(names, (QStringList{"version", "feature_level", "patch_release", "site_id",
                                  "authentication_data", "language_id", "brand_id", "local_computer_data",
                                  "local_printer_data", "client_app_data"}));
    EXPECT_EQ(doc.value(QStringLiteral("version")).toString(), QStringLiteral("3.972.02.01"));
    // A value that was not set stays in the document as null; the member is not left out.
    EXPECT_TRUE(doc.value(QStringLiteral("site_id")).isNull());
    EXPECT_EQ(doc.value(QStringLiteral("brand_id")).toInt(), 7);
    EXPECT_EQ(documentOf(doc.value(QStringLiteral("client_app_data"))).value(0).toString(),
              QStringLiteral("qiro-clnt"));

    // Under this name the session is a poll session, and its client_app_data holds the session's
    // name and two empty texts in place of the application data set above.
    session.SetDatabaseName(QStringLiteral("PollDB"));
    const NamedValueDocument poll = SessionDocument(session);
    EXPECT_EQ(documentOf(poll.value(QStringLiteral("client_app_data"))).toJson(),
              QStringLiteral(R"(["PollDB","",""])"));
    // These records belong to the process, not to the session, so they would otherwise reach later
    // tests.
    ClearIdentityRecords();
    SetClientAppData(QVariant());
}

TEST(RpcSessionTest, GetJSONResultNeedsAConnectedSession)
{
    TZRpcClientDBSession session;
    // Nothing is sent to this address, as both methods refuse before they use it. Connect() has to
    // come first for them, whereas Call() works without it in the transport tests. Each error
    // names the method that was called.
    session.SetServerUrl(QStringLiteral("http://127.0.0.1:1/"));
    try {
        session.GetJSONResult(rpcRequestText(QStringLiteral("a.b")));
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TZRpcClientDBSession.GetJSONResult: Session is not Connected."));
    }
    try {
        session.GetJSONReply(rpcRequestText(QStringLiteral("a.b")));
        FAIL() << "no error";
    } catch (const EZClientError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TZRpcClientDBSession.GetJSONReply: Session is not Connected."));
    }
}

} // namespace
