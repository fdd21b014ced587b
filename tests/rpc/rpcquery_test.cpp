// The query and the stored procedure on the wire: the requests they send, how they
// read replies and errors, the rewritten error texts, and a round trip through the
// reference server.

#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include "base/invalidoperation.h"
#include "referenceserver.h"
#include "scriptedpeer.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

using qiro::test::ReferenceServer;
using qiro::test::ScriptedPeer;
using namespace qiro;

// The shared reply of the query tests: two columns and two rows, the second with a null rate. It
// is sent raw, so the bytes the query keeps can be compared with this same constant.
const QByteArray currencyRows =
    R"({"result":{"cols":[{"name":"code","kind":"CHAR","size":3},{"name":"rate","kind":"FLOAT","size":12}],)"
    R"("rows":[["EUR",390.5],["USD",null]]},"error":null})";

// Fixture with one scripted peer and one session shared by a query and a procedure. A test queues
// a reply with enqueue, makes the call that consumes it, then checks the request body the peer
// recorded.
class PeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.SetServerUrl(peer.url());
        session.SetReconnectDelay(1);
        session.Connect();
        // This name is part of expected texts further down, both in the SQL error and in
        // "Parameter hidden in Query qCurrency not found", so changing it here breaks those
        // checks.
        query.Name = QStringLiteral("qCurrency");
        query.SetSession(&session);
        // Unlike the query's name, this one does not show up in the failure text checked below,
        // which names the stored procedure instead.
        proc.Name = QStringLiteral("spUser");
        proc.SetSession(&session);
    }

    // Valid only once a request has reached the peer, because last() needs a list with at least
    // one element.
    QByteArray lastBody() const { return peer.requests().last().body; }

    // Members are destroyed in reverse order, so the query and the procedure go before the session
    // they were given, and the session goes before its peer. Keep this order when adding members.
    ScriptedPeer peer;
    TZRpcClientDBSession session;
    TZRpcClientDBQuery query;
    TZRpcClientDBStoredProc proc;
};

TEST_F(PeerTest, OpenSendsTheTextWithItsParametersAndLoadsTheRows)
{
    query.SetSql({QStringLiteral("select code, rate from demo_currency"), QStringLiteral("where id > :id")});
    // The lookup ignores case: "ID" finds :id. The parameter keeps the spelling of the SQL text,
    // as the request body and ParamNames show. Type and value set through this pointer are what
    // Open sends.
    qiro::Param *id = query.ParamByName(QStringLiteral("ID"));
    ASSERT_NE(id, nullptr);
    id->dataType = ftInteger;
    id->value = 1;
    peer.enqueue(ScriptedPeer::raw(currencyRows));
    query.Open();
    // The comparison is exact, so the order of the JSON keys counts too. Each line of the text
    // ends in \r\n, the last one included, and ftInteger goes out as "NUMBER". The raw string
    // keeps \r\n as JSON escapes.
    EXPECT_EQ(lastBody(), R"({"params":["select code, rate from demo_currency\r\nwhere id > :id\r\n",)"
                          R"([{"name":"id","kind":"NUMBER","inout":"IN","value":1}],"default"],)"
                          R"("id":0,"method":"db.execute_query"})");
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(query.FieldByName(QStringLiteral("code"))->AsString(), QStringLiteral("EUR"));
    EXPECT_EQ(query.LastReply(), QByteArray(currencyRows));
    EXPECT_EQ(query.ParamNames(), QStringList{QStringLiteral("id")});

    // Open on an open query sends nothing; closing forgets the scanned names.
    query.Open();
    // Still one request after the second Open. No second reply is queued, so a request sent here
    // would have nothing prepared to answer it.
    EXPECT_EQ(peer.requestCount(), 1);
    query.Close();
    EXPECT_TRUE(query.ParamNames().isEmpty());
}

TEST_F(PeerTest, TheWaitCursorsAreShownAndTakenBackInOrder)
{
    QList<int> shown;
    int taken = 0;
    // Starting from the current hooks means only the two cursor hooks are replaced and the others
    // keep working.
    RpcSessionHooks hooks = CurrentRpcSessionHooks();
    hooks.pushScreenCursor = [&](int cursor) { shown << cursor; };
    hooks.popScreenCursor = [&] { ++taken; };
    // The previous hooks are kept for the end of the test. The new ones capture shown and taken by
    // reference, so they must be gone before these locals are.
    const RpcSessionHooks saved = SetRpcSessionHooks(hooks);
    query.SetSql({QStringLiteral("select code, rate from demo_currency")});
    peer.enqueue(ScriptedPeer::raw(currencyRows));
    query.Open();
    // SQL wait around the whole open, the network wait of the request, SQL fetch while loading.
    EXPECT_EQ(shown, (QList<int>{9, 3, 7}));
    EXPECT_EQ(taken, 3);
    proc.SetStoredProcName(QStringLiteral("P"));
    peer.enqueue(ScriptedPeer::error("no", 1));
    EXPECT_THROW(proc.ExecProc(), EZClientDBError);
    // The failed procedure adds only 9 and 3: with no rows to load, the fetch cursor 7 is not
    // pushed. Both are popped although the call throws, which takes the count from 3 to 5.
    EXPECT_EQ(shown, (QList<int>{9, 3, 7, 9, 3}));
    EXPECT_EQ(taken, 5);
    SetRpcSessionHooks(saved);
}

TEST_F(PeerTest, AFailedOpenNamesTheQueryItsOwnerAndItsText)
{
    QObject owner;
    owner.setObjectName(QStringLiteral("frmCurrency"));
    // The error text describes the owner as class name, colon, object name, here
    // "QObject:frmCurrency".
    query.SetOwner(&owner);
    query.SetSql({QStringLiteral("select * from nowhere")});
    TZDataSource source;
    source.SetDataSet(&query);
    peer.enqueue(ScriptedPeer::error("ORA-00942: table or view does not exist", 942));
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EZClientDBError &error) {
        // The message is rewritten, but the numeric code stays the server's own, so callers can
        // still branch on 942.
        EXPECT_EQ(error.ErrorCode(), 942);
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("SQL error in query \"qCurrency\"; (owner name is \"QObject:frmCurrency\")\r\n"
                           "Error code: 942\r\nException EZClientDBError with message\r\n"
                           "ORA-00942: table or view does not exist\r\n\r\n"
                           "SQL Text is:\r\n\"select * from nowhere\r\n\""));
    }
    EXPECT_FALSE(query.Active());
    // A failed open must not leave attached data sources disabled, or the controls behind them
    // would stay frozen after the error.
    EXPECT_TRUE(source.Enabled());

    // Without an owner the text says "unknown". This also detaches the query from the local owner
    // object, which ends before the fixture's query does.
    query.SetOwner(nullptr);
    peer.enqueue(ScriptedPeer::error("boom", 1));
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EZClientDBError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("(owner name is \"unknown\")")));
    }
    // The source is a local and the query outlives it, so the link is cut before the source is
    // destroyed.
    source.SetDataSet(nullptr);
}

TEST_F(PeerTest, ExecSqlKeepsTheServersTextAndReadsOutputsOrRows)
{
    query.SetSql({QStringLiteral("begin :p_out := 5; end;")});
    peer.enqueue(ScriptedPeer::error("ORA-06550: bad block", 6550));
    try {
        query.ExecSQL();
        FAIL() << "no error";
    } catch (const EZClientDBError &error) {
        // Unlike Open, ExecSQL passes the server's message on as it came, with no query name,
        // error code line or SQL text around it.
        EXPECT_EQ(error.Message(), QStringLiteral("ORA-06550: bad block"));
        EXPECT_EQ(error.ErrorCode(), 6550);
    }
    EXPECT_TRUE(lastBody().endsWith(R"("id":0,"method":"db.execute_sql"})"));

    // A result object without cols is read as output values by parameter name. It fills p_out and
    // leaves the query closed.
    peer.enqueue(ScriptedPeer::result(R"({"p_out":5})"));
    query.ExecSQL();
    qiro::Param *out = query.Params().findParam(QStringLiteral("p_out"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->value.toInt(), 5);
    EXPECT_FALSE(query.Active());

    // A result with cols is loaded as a dataset instead. The query opens even with zero rows, so
    // one field and no records is a valid open state.
    peer.enqueue(
        ScriptedPeer::result(R"({"rowcount":0,"cols":[{"name":"a","kind":"INTEGER","size":0}],"rows":[]})"));
    query.ExecSQL();
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_EQ(query.FieldCount(), 1);

    // An open query ignores what comes back.
    peer.enqueue(ScriptedPeer::result(R"({"p_out":9})"));
    query.ExecSQL();
    // p_out still holds 5, not the 9 of the last reply, because the previous ExecSQL left the
    // query open.
    EXPECT_EQ(query.Params().findParam(QStringLiteral("p_out"))->value.toInt(), 5);
}

TEST_F(PeerTest, ALoadThatFailsInExecSqlLeavesTheGridsEnabled)
{
    TZDataSource source;
    source.SetDataSet(&query);
    query.SetSql({QStringLiteral("update t set a = 1 returning d")});
    // The request itself succeeds and the failure comes later, while "not a date" is converted for
    // the DATE column. The load must therefore undo its own state: sources enabled again, query
    // closed.
    peer.enqueue(ScriptedPeer::result(
        R"({"rowcount":1,"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["not a date"]]})"));
    EXPECT_THROW(query.ExecSQL(), EConvertError);
    EXPECT_TRUE(source.Enabled());
    EXPECT_FALSE(query.Active());
    source.SetDataSet(nullptr);
}

TEST_F(PeerTest, ServerErrorObjectsInTheReplyAreDescribed)
{
    // What the transport hands back whole is read here: a non-null error is described.
    query.SetSql({QStringLiteral("select 1 from dual")});
    // The reply is handed in directly, so no request is made. A null error counts as success, and
    // empty cols and rows are still enough to open the query.
    query.LoadJsonReply(R"({"result":{"cols":[],"rows":[]},"error":null})");
    EXPECT_TRUE(query.Active());
    query.Close();
    try {
        query.LoadJsonReply(
            R"({"result":null,"error":{"cls":"E","dict":{"code":7,"context":"ctx","message":"msg"}}})");
        FAIL() << "no error";
    } catch (const Exception &error) {
        // The parts are joined with \r\n, and there is no line break after the last one.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Error type: E\r\nCode: 7\r\nContext: ctx\r\nMessage: msg"));
    }
}

TEST_F(PeerTest, ParamByNameScansTheTextForNamesNotYetKnown)
{
    // The :hidden name stands inside an SQL comment, which the scan for parameters skips. Only a
    // is found.
    query.SetSql({QStringLiteral("select * from t where a = :a -- :hidden")});
    EXPECT_NE(query.ParamByName(QStringLiteral("A")), nullptr);
    try {
        query.ParamByName(QStringLiteral("hidden"));
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Parameter hidden in Query qCurrency not found"));
    }
    // With automatic updating off, an unknown name gives a null pointer instead of the exception
    // above.
    query.SetAutoUpdateProps(false);
    EXPECT_EQ(query.ParamByName(QStringLiteral("other")), nullptr);
    // Neither failed lookup added a parameter: a is still the only one.
    EXPECT_EQ(query.Params().count(), 1);
}

TEST_F(PeerTest, ChangingTheTextClosesTheQueryAndAnEmptyTextClearsIt)
{
    query.SetSql({QStringLiteral("select code from demo_currency where id = :id")});
    query.ParamByName(QStringLiteral("id"));
    peer.enqueue(ScriptedPeer::raw(currencyRows));
    query.Open();
    query.SetSql({QStringLiteral("select 2 from dual")});
    EXPECT_FALSE(query.Active());
    // A changed text closes the query but keeps its parameters: id is still there although the new
    // text no longer uses it.
    EXPECT_EQ(query.Params().count(), 1);
    // A text of blanks only counts as empty, and that is what drops parameters, fields and field
    // definitions together.
    query.SetSql({QStringLiteral("  ")});
    EXPECT_EQ(query.Params().count(), 0);
    EXPECT_EQ(query.FieldCount(), 0);
    EXPECT_EQ(query.FieldDefs().Count(), 0);
}

TEST_F(PeerTest, ExecProcSendsTheCallAndFillsTheOutputs)
{
    proc.SetStoredProcName(QStringLiteral("USER_PCK.GET_NAME"));
    // The procedure has no text to scan, so ParamByName creates the parameter when the name is new
    // and returns a reference. The query's method of the same name returns a pointer that can be
    // null.
    proc.ParamByName(QStringLiteral("pid")) =
        qiro::Param{QStringLiteral("pid"), ftInteger, qiro::ParamType::Input, 7};
    qiro::Param &name = proc.ParamByName(QStringLiteral("pname"));
    name.dataType = ftString;
    name.paramType = qiro::ParamType::Output;
    // An output parameter's old value is not sent: "old" appears as null in the expected body.
    name.value = QStringLiteral("old");
    // Reply names match without regard to case, so PNAME fills pname. A name that was not
    // declared, here pextra, is added as an output parameter.
    peer.enqueue(ScriptedPeer::result(R"({"PNAME":"Kovács","pextra":1})"));
    proc.ExecProc();
    EXPECT_EQ(lastBody(),
              R"({"params":["USER_PCK.GET_NAME",[{"name":"pid","kind":"NUMBER","inout":"IN","value":7},)"
              R"({"name":"pname","kind":"CHAR","inout":"OUT","value":null}],"default"],)"
              R"("id":0,"method":"db.execute_procedure"})");
    EXPECT_EQ(proc.ParamByName(QStringLiteral("pname")).value.toString(), QStringLiteral("Kovács"));
    EXPECT_EQ(proc.ParamByName(QStringLiteral("pextra")).value.toInt(), 1);
    EXPECT_EQ(proc.ParamByName(QStringLiteral("pextra")).paramType, qiro::ParamType::Output);
    EXPECT_TRUE(proc.JsonStr().contains(QStringLiteral("Kovács")));
    EXPECT_FALSE(proc.Active());

    // Another name starts with no parameters.
    proc.SetStoredProcName(QStringLiteral("USER_PCK.GET_NAME"));
    // Setting the same name again keeps the three parameters pid, pname and pextra.
    EXPECT_EQ(proc.Params().count(), 3);
    proc.SetStoredProcName(QStringLiteral("OTHER"));
    EXPECT_EQ(proc.Params().count(), 0);
}

TEST_F(PeerTest, AFailedProcedureListsItsParametersWithoutSecrets)
{
    proc.SetStoredProcName(QStringLiteral("SECURITY.CHANGE"));
    proc.ParamByName(QStringLiteral("puser")).value = QStringLiteral("bob");
    // This name, p_pwd and AuthToken are masked as "***" in the error text, while puser is shown
    // in full. A null value is listed as an empty string.
    proc.ParamByName(QStringLiteral("pOldPassword")).value = QStringLiteral("s3cret");
    proc.ParamByName(QStringLiteral("p_pwd")).value = QStringLiteral("n3w");
    proc.ParamByName(QStringLiteral("AuthToken")).value = QStringLiteral("T0K3N");
    proc.ParamByName(QStringLiteral("pempty")).value = QVariant();
    peer.enqueue(ScriptedPeer::error("ORA-20001: refused", -20001));
    try {
        proc.ExecProc();
        FAIL() << "no error";
    } catch (const EZClientDBError &error) {
        EXPECT_EQ(error.ErrorCode(), -20001);
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("Stored procedure error in \"SECURITY.CHANGE\"; (owner name is \"unknown\")\r\n"
                           "Error code: -20001\r\nException EZClientDBError with message\r\n"
                           "ORA-20001: refused\r\n\r\nParameter Values:\r\n"
                           "puser: \"bob\"\r\npOldPassword: \"***\"\r\np_pwd: \"***\"\r\n"
                           "AuthToken: \"***\"\r\npempty: \"\"\r\n"));
    }
}

// A session that hands back a prepared reply text as it is.
class CannedSession : public TZRpcClientDBSession
{
public:
    // Replaces the transport: the request is recorded and the prepared text returned without being
    // examined. An error object in it therefore reaches the query or procedure, which has to read
    // it itself.
    QByteArray GetJSONReply(const QString &RequestText, bool) override
    {
        requests << RequestText;
        return reply.toUtf8();
    }
    QString reply;
    QStringList requests;
};

TEST(StoredProcTest, AnErrorObjectInTheReplyShowsTheRequestWithoutSecrets)
{
    CannedSession session;
    session.reply = QStringLiteral(
        R"({"result":null,"error":{"cls":"SecurityError","dict":{"code":1017,"context":"login","message":"denied"}}})");
    TZRpcClientDBStoredProc proc;
    proc.SetSession(&session);
    proc.SetStoredProcName(QStringLiteral("SECURITY.LOGIN"));
    proc.ParamByName(QStringLiteral("puser")).value = QStringLiteral("bob");
    proc.ParamByName(QStringLiteral("ppassword")).value = QStringLiteral("s3cret");
    try {
        proc.ExecProc();
        FAIL() << "no error";
    } catch (const EZClientDBError &) {
        FAIL() << "an error object of the reply is no transport error";
    } catch (const Exception &error) {
        // The request quoted here is a masked copy, with "***" for ppassword. Parameters given
        // only a value go out as CHAR and IN.
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("Error type: SecurityError\r\nCode: 1017\r\nContext: login\r\nMessage: denied\r\n"
                           "Request : {\"params\":[\"SECURITY.LOGIN\",[{\"name\":\"puser\",\"kind\":\"CHAR\","
                           "\"inout\":\"IN\",\"value\":\"bob\"},{\"name\":\"ppassword\",\"kind\":\"CHAR\","
                           "\"inout\":\"IN\",\"value\":\"***\"}],\"default\"],\"id\":0,"
                           "\"method\":\"db.execute_procedure\"}"));
    }
    // The request itself carried the real value.
    ASSERT_EQ(session.requests.size(), 1);
    EXPECT_TRUE(session.requests.first().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(proc.JsonStr(), session.reply);

    // A reply without an error member leaves the parameters alone.
    session.reply = QStringLiteral(R"({"result":{"puser":"x"}})");
    proc.ExecProc();
    // Had the result been read, puser would now be "x".
    EXPECT_EQ(proc.ParamByName(QStringLiteral("puser")).value.toString(), QStringLiteral("bob"));
    // A reply that is no document fails.
    session.reply = QStringLiteral("garbage");
    EXPECT_THROW(proc.ExecProc(), EInvalidOperation);
}

TEST(StoredProcTest, SecretsAreKnownByTheirNames)
{
    qiro::Params params;
    params.createParam(QStringLiteral("ppassword"), ftString, qiro::ParamType::Input).value =
        QStringLiteral("pw");
    params.createParam(QStringLiteral("puser"), ftString, qiro::ParamType::Input).value =
        QStringLiteral("bob");
    params.createParam(QStringLiteral("ptoken"), ftString, qiro::ParamType::Input);
    const qiro::Params masked = qiro::MaskedParams(params);
    EXPECT_EQ(masked[0].value.toString(), QStringLiteral("***"));
    EXPECT_EQ(masked[1].value.toString(), QStringLiteral("bob"));
    // A secret with no value is sent as null; there is nothing to hide.
    EXPECT_TRUE(masked[2].value.isNull());
    // Masking works on a copy. The original keeps its value, since it is what the real request is
    // built from.
    EXPECT_EQ(params[0].value.toString(), QStringLiteral("pw"));
    // A secret word counts anywhere in the name and in any case, as in x_token_y or pPwd.
    for (const char *name :
         {"PASSWORD", "pPwd", "x_token_y", "pass", "p_session_guid", "SessionId", "pCookie", "app_secret"})
        EXPECT_TRUE(qiro::IsSecretParamName(QString::fromLatin1(name))) << name;
    // Near misses stay visible: "ppas" is one letter short of "pass", "pw" one short of "pwd".
    for (const char *name : {"puser", "ppas", "pw"})
        EXPECT_FALSE(qiro::IsSecretParamName(QString::fromLatin1(name))) << name;
}

TEST(RpcQueryTest, ExecSqlReadsTheWholeReplyItGetsBack)
{
    CannedSession session;
    TZRpcClientDBQuery query;
    query.Name = QStringLiteral("q");
    query.SetSession(&session);
    query.SetSql({QStringLiteral("delete from t")});
    session.reply = QStringLiteral(
        R"({"result":null,"error":{"cls":"E","dict":{"code":1,"context":"c","message":"m"}}})");
    try {
        query.ExecSQL();
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Error type: E\r\nCode: 1\r\nContext: c\r\nMessage: m"));
    }
    // No error member: nothing is read.
    session.reply = QStringLiteral(R"({"result":{"p":1}})");
    query.ExecSQL();
    // The reply's p would have become a parameter had the result been read, so a count of 0 shows
    // it was skipped.
    EXPECT_EQ(query.Params().count(), 0);
    // A null error and an empty result object: nothing to fill.
    session.reply = QStringLiteral(R"({"result":{},"error":null})");
    query.ExecSQL();
    EXPECT_EQ(query.Params().count(), 0);
    EXPECT_FALSE(query.Active());
    // A null error without a result: Open loads nothing and finds the query closed.
    session.reply = QStringLiteral(R"({"error":null})");
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot perform this operation on a closed dataset"));
    }
}

TEST(RpcQueryTest, WithoutASessionNothingIsSent)
{
    TZRpcClientDBQuery query;
    query.SetSession(nullptr);
    query.SetSql({QStringLiteral("select 1 from dual")});
    EXPECT_THROW(query.Open(), EInvalidOperation);
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.ExecSQL(), EInvalidOperation);
    TZRpcClientDBStoredProc proc;
    proc.SetSession(nullptr);
    EXPECT_THROW(proc.ExecProc(), EInvalidOperation);
    EXPECT_EQ(query.DatabaseName(), QString());
    // The same text closes the params array of the requests checked above.
    EXPECT_EQ(query.BackendName(), QStringLiteral("default"));
    EXPECT_EQ(query.ZClientDBVersion(), QStringLiteral("3.0"));
}

// Against the reference server: a logged-in session reads and writes real rows.
class RoundTripTest : public ::testing::Test
{
protected:
    // The server starts first because its address is needed next. Login data and client version
    // are set through free functions, not on the session, and must be in place before it connects.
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
        session.Connect();
        session.Reconnect();
    }
    // These values live outside the fixture, so they are cleared here to keep the admin login from
    // reaching later tests.
    void TearDown() override
    {
        ClearIdentityRecords();
        SetProcessServerInfo(QVariant());
        SetClientPackageList(QVariant());
    }

    ReferenceServer server;
    TZRpcClientDBSession session;
};

TEST_F(RoundTripTest, AQueryAndAProcedureGoThroughTheServer)
{
    TZRpcClientDBQuery query;
    query.Name = QStringLiteral("qCurrency");
    query.SetSession(&session);
    // Each list entry becomes a line of its own, so "note" and "from" are separated by the line
    // break and need no trailing blank.
    query.SetSql({QStringLiteral("select currency_id, code, name, rate, valid_from, note"),
                  QStringLiteral("from demo_currency where decimals >= :dec order by currency_id")});
    qiro::Param *dec = query.ParamByName(QStringLiteral("dec"));
    dec->dataType = ftInteger;
    dec->value = 0;
    query.Open();
    ASSERT_EQ(query.RecordCount(), 4);
    // The order by clause fixes the row positions that the following Next calls rely on.
    EXPECT_EQ(query.FieldByName(QStringLiteral("code"))->AsString(), QStringLiteral("HUF"));
    query.Next();
    EXPECT_EQ(query.FieldByName(QStringLiteral("rate"))->AsFloat(), 390.5);
    EXPECT_EQ(query.FieldByName(QStringLiteral("valid_from"))->AsDateTime(),
              QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(query.FieldByName(QStringLiteral("note"))->AsString(), QStringLiteral("single currency"));
    query.Next();
    EXPECT_EQ(query.FieldByName(QStringLiteral("valid_from"))->AsDateTime(),
              QDateTime(QDate(2024, 2, 15), QTime(8, 30)));
    query.Next();
    EXPECT_TRUE(query.FieldByName(QStringLiteral("rate"))->IsNull());

    TZRpcClientDBStoredProc proc;
    proc.SetSession(&session);
    proc.SetStoredProcName(QStringLiteral("INSERT_DEMO_CURRENCY"));
    qiro::Param &id = proc.ParamByName(QStringLiteral("pcurrency_id"));
    id.dataType = ftInteger;
    id.paramType = qiro::ParamType::Output;
    proc.ParamByName(QStringLiteral("pcode")) =
        qiro::Param{QStringLiteral("pcode"), ftString, qiro::ParamType::Input, QStringLiteral("GBP")};
    proc.ParamByName(QStringLiteral("pname")) = qiro::Param{
        QStringLiteral("pname"), ftString, qiro::ParamType::Input, QStringLiteral("Font sterling")};
    proc.ParamByName(QStringLiteral("pdecimals")) =
        qiro::Param{QStringLiteral("pdecimals"), ftInteger, qiro::ParamType::Input, 2};
    proc.ExecProc();
    const int newId = proc.ParamByName(QStringLiteral("pcurrency_id")).value.toInt();
    EXPECT_EQ(newId, 5);

    // Closing is needed to see the new row, because Open on an open query sends nothing.
    query.Close();
    query.Open();
    ASSERT_EQ(query.RecordCount(), 5);
    ASSERT_TRUE(query.Locate(QStringLiteral("currency_id"), newId, 0));
    EXPECT_EQ(query.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Font sterling"));

    // The server's own error for a missing table, rewritten by the query.
    TZRpcClientDBQuery broken;
    broken.Name = QStringLiteral("qBroken");
    broken.SetSession(&session);
    broken.SetSql({QStringLiteral("select * from no_such_table")});
    try {
        broken.Open();
        FAIL() << "no error";
    } catch (const EZClientDBError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("SQL error in query \"qBroken\"")))
            << error.Message().toStdString();
        // Only the start and end are compared, as the middle holds the server's own wording. The
        // line break of the SQL text falls inside the closing quote.
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("\"select * from no_such_table\r\n\"")));
    }
}

} // namespace

TEST_F(RoundTripTest, AWriteWhoseReplyIsLostIsSentAgainAndWrittenOnce)
{
    const QString marker = QStringLiteral("lost reply");
    // The marker travels in an SQL comment, so the injected fault can be tied to this statement.
    // The update appends a star and is not repeatable: running it twice would leave two.
    const QString sql =
        QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF' /* %1 */").arg(marker);
    // A separate client with its own login reads the value, independent of the session under test.
    qiro::test::RpcTestClient reader(server.port());
    ASSERT_TRUE(reader.login());
    // Takes the first cell of the first row. A missing level yields an empty string, as Qt's JSON
    // classes return undefined values instead of failing.
    const auto name = [&reader] {
        return reader.query(QStringLiteral("select name from demo_currency where code = 'HUF'"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0)
            .toString();
    };
    const QString before = name();
    server.journal(true);
    // The server writes and commits, then the connection drops before the reply: the
    // transport takes it for a reset connection and sends the call again.
    server.injectFault(QStringLiteral("drop_after"), 1, 0, QString(), 0, marker);
    session.Call(QStringLiteral("db.execute_sql"), {sql, QVariantList(), QStringLiteral("default")});
    int sent = 0;
    for (const qiro::test::ReferenceServer::Request &r : server.requests())
        sent += r.method == QLatin1String("db.execute_sql");
    // Both halves matter: two requests prove the resend happened, and a single added star proves
    // the second one did not run the update again.
    EXPECT_EQ(sent, 2) << "the call was to be sent again";
    EXPECT_EQ(name().toStdString(), (before + u'*').toStdString()) << "written once";
}
