/*
 * Checks the text an RPC client sends and reads: building a request, wrapping it in an envelope,
 * turning that into wire bytes, and taking result or error out of a reply. Most expectations
 * compare exact text, so member order and escaping count as part of the format. Replies go through
 * rpcParseReply first; its variant is then given to rpcReplyResult or rpcReplyError, and an
 * invalid variant means there was no document to read.
 */
#include "base/rpcmessage.h"

#include "base/invalidoperation.h"
#include "base/params.h"

#include <gtest/gtest.h>

using qiro::documentOf;
using qiro::NamedValueDocument;

// The order is params, id, method, and an empty parameter list is still written as []. An invalid
// QVariant becomes null and a nested document becomes an object.
TEST(RpcRequest, MembersInWireOrder)
{
    struct Case
    {
        QString method;
        QVariantList params;
        const char *json;
    };
    NamedValueDocument nested;
    nested.put(QStringLiteral("k"), QStringLiteral("v"));
    const Case cases[] = {
        {QStringLiteral("serverinfo.get"), {}, R"({"params":[],"id":0,"method":"serverinfo.get"})"},
        {QStringLiteral("ClientSupportInterface.check_session"),
         {QVariant::fromValue(nested), 1, QVariant(), true},
         R"({"params":[{"k":"v"},1,null,true],"id":0,"method":"ClientSupportInterface.check_session"})"},
        {QStringLiteral("files.exists"),
         {QStringLiteral("a/b.txt")},
         R"({"params":["a/b.txt"],"id":0,"method":"files.exists"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(qiro::rpcRequestText(c.method, c.params), QString::fromLatin1(c.json));
    }
}

// The params array has three entries: the statement, the list of parameter descriptions and
// "default". Line ends in the statement are kept and escaped.
TEST(RpcRequest, DatabaseRequest)
{
    qiro::Params params;
    // The integer input is described as NUMBER and IN with its value 7. The string output below
    // never gets a value, so it goes out as null.
    params.createParam(QStringLiteral("pid"), ftInteger, qiro::ParamType::Input).value = 7;
    params.createParam(QStringLiteral("pname"), ftString, qiro::ParamType::Output);
    const NamedValueDocument request = qiro::rpcDatabaseRequest(
        QStringLiteral("db.execute_query"), QStringLiteral("select 1 from dual\r\n"), params);
    EXPECT_EQ(request.toJson(),
              QStringLiteral(R"({"params":["select 1 from dual\r\n",)"
                             R"([{"name":"pid","kind":"NUMBER","inout":"IN","value":7},)"
                             R"({"name":"pname","kind":"CHAR","inout":"OUT","value":null}],"default"],)"
                             R"("id":0,"method":"db.execute_query"})"));
}

// A message ends at its tab, so no other tab may be in the wire bytes. The parameter text contains
// one to prove it: JSON escaping turns it into a backslash and a t.
TEST(RpcEnvelope, WrapsTheRequestAndEndsWithOneTab)
{
    struct Case
    {
        const char *method;
        // Chosen by the interface name before the dot, with case respected: the same name in lower
        // case falls back to "rpc". The envelope function is given just the request text, so it
        // takes the method from there.
        const char *kind;
    };
    const Case cases[] = {
        {"NotificationInterface.notify", "notification"},
        {"CommandInterface.command", "command"},
        {"db.execute_query", "rpc"},
        {"notificationinterface.notify", "rpc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const QString request =
            qiro::rpcRequestText(QString::fromLatin1(c.method), {QStringLiteral("tab\there é")});
        const QString envelope = qiro::rpcEnvelopeText(request, QStringLiteral("T1"), QStringLiteral("bé"));
        EXPECT_EQ(envelope, QStringLiteral(R"({"data":)") + request +
                                QStringLiteral(R"(,"tabid":"T1","kerberosusername":"bé","request":")") +
                                QString::fromLatin1(c.kind) + QStringLiteral("\"}"));
        const QByteArray wire = qiro::rpcWireMessage(envelope);
        EXPECT_TRUE(wire.endsWith('\t'));
        EXPECT_EQ(wire.count('\t'), 1);
        EXPECT_TRUE(wire.contains(R"("kerberosusername":"b\u00e9")"));
        EXPECT_TRUE(wire.contains(R"(tab\there \u00e9)"));
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass the test unnoticed.
        for (const char ch : wire)
            EXPECT_LT(uchar(ch), 0x80);
    }
    EXPECT_THROW(qiro::rpcEnvelopeText(QStringLiteral("not json"), QString(), QString()), EInvalidOperation);
}

// Goes through four kinds of reply: a readable result, no document at all, an envelope with
// unusable data, and an error.
TEST(RpcReply, ResultAndErrorPaths)
{
    struct Case
    {
        const char *reply;
        bool envelope;
        // Member names match in any case, and of two equal names the first counts. A result
        // without an error member gives an invalid variant, the same as no result, so a server has
        // to send "error":null for the result to be read.
        QVariant result;
    };
    const Case results[] = {
        {R"({"result":1,"error":null})", false, 1},
        {R"({"error":null,"Result":"x"})", false, QStringLiteral("x")},
        {R"({"error":null,"result":1,"result":2})", false, 1},
        {R"({})", false, QVariant()},
        {R"({"result":1})", false, QVariant()}, // no `error`: nothing for the client
        {R"({"error":null})", false, QVariant()},
        {R"([1,2])", false, QVariant()},
        {R"({"data":{"result":1,"error":null},"tabid":"7"})", true, 1},
        {R"({"tabid":"}","data":{"result":"a}b","error":null},"x":"}"})", true, QStringLiteral("a}b")},
        {R"({"result":3,"error":null})", true, 3}, // an envelope reply without `data` is read as it is
    };
    for (const Case &c : results) {
        SCOPED_TRACE(c.reply);
        // For an envelope, data is found as a real member: the braces inside strings before and
        // within it must not end the search early.
        const QVariant reply = qiro::rpcParseReply(QByteArray(c.reply), c.envelope);
        EXPECT_EQ(qiro::rpcReplyResult(reply), c.result);
    }

    // Valid JSON is not enough: a bare number, a string or null is refused just like cut-off or
    // empty text. An empty object, in contrast, is a document without a result and raises nothing.
    const char *noDocument[] = {"", "5", "\"text\"", "{\"error\":", "null"};
    for (const char *text : noDocument) {
        SCOPED_TRACE(text);
        const QVariant reply = qiro::rpcParseReply(QByteArray(text), false);
        EXPECT_FALSE(reply.isValid());
        EXPECT_THROW(qiro::rpcReplyResult(reply), EInvalidOperation);
    }
    // A `data` member that is no document leaves nothing to read.
    EXPECT_THROW(qiro::rpcReplyResult(qiro::rpcParseReply(QByteArray(R"({"data":5})"), true)),
                 EInvalidOperation);

    struct ErrorCase
    {
        const char *reply;
        // The message from dict if there is one, otherwise the whole error value as JSON. That is
        // why a plain string keeps its quotes.
        QString message;
        int code;
    };
    const ErrorCase errors[] = {
        {R"({"result":null,"error":{"cls":"DbError","dict":{"code":-20001,"context":"x","message":"Hiba é"}}})",
         QStringLiteral("Hiba é"), -20001},
        {R"({"error":{"cls":"E","dict":{"context":"c","message":"m"}}})", QStringLiteral("m"), 0},
        {R"({"error":{"cls":"E","dict":{"code":5}}})", QStringLiteral(R"({"cls":"E","dict":{"code":5}})"), 5},
        {R"({"error":{"cls":"E"}})", QStringLiteral(R"({"cls":"E"})"), 0},
        {R"({"error":"plain"})", QStringLiteral(R"("plain")"), 0},
        {R"({"data":{"error":{"dict":{"message":"in envelope"}}},"tabid":""})", QStringLiteral("in envelope"),
         0},
    };
    for (const ErrorCase &c : errors) {
        SCOPED_TRACE(c.reply);
        const QVariant reply = qiro::rpcParseReply(QByteArray(c.reply), true);
        QString text;
        // Starts at a value no row expects, so a missing code must really be written as 0.
        int code = -1;
        EXPECT_TRUE(qiro::rpcReplyError(reply, &text, &code));
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(code, c.code);
        try {
            qiro::rpcReplyResult(reply);
            // Unlike FAIL, this does not leave the function, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "no error raised";
        } catch (const EZClientDBError &e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_STREQ(e.ClassName(), "EZClientDBError");
        }
    }
}

// Bytes that are not valid UTF-8 are read as code page 1250. 0xC1 and 0xF5 cannot occur in UTF-8,
// so this text cannot be mistaken for it; in the code page they are Á and ő.
TEST(RpcReply, ReplyThatIsNotUtf8IsReadAsCp1250)
{
    const QByteArray bytes("{\"result\":\"\xC1rv\xEDzt\xFBr\xF5\",\"error\":null}");
    EXPECT_EQ(qiro::rpcReplyResult(qiro::rpcParseReply(bytes, false)).toString(),
              QStringLiteral("Árvíztűrő"));
    EXPECT_EQ(qiro::rpcDecodeReplyText(bytes), QStringLiteral("{\"result\":\"Árvíztűrő\",\"error\":null}"));
    // Valid UTF-8 must win over the code page, where the two bytes C3 A9 would come out as Ă and
    // ©.
    const QByteArray utf8("{\"result\":\"\xC3\xA9\",\"error\":null}");
    EXPECT_EQ(qiro::rpcReplyResult(qiro::rpcParseReply(utf8, false)).toString(), QStringLiteral("é"));
}

// The head of a reply (its members, the result left unread) tells the same as the
// whole reply about the error, the members present and whether it is a reply at all.
TEST(RpcReply, HeadAgreesWithTheWholeReplyAroundTheResult)
{
    const QByteArray replies[] = {
        R"({"result":{"cols":[],"rows":[[1,"}"],[2,"]"]]},"error":null,"id":0})",
        R"({"error":null,"Result":[1,2,{"a":"b"}]})",
        R"({"result":null,"error":{"cls":"DbError","dict":{"code":-20001,"context":"x","message":"Hiba é"}},"id":0})",
        R"({"RESULT":5,"ERROR":"plain"})",
        R"({"error":{"cls":"E","dict":{"code":5}}})",
        R"({"a\"b\\c":[1,[2]],"error":null,"result":true})",
        R"(  {"result":"x" , "error" : null }  )",
        R"({"result":1})",
        R"({})",
        R"([1,2])",
        "{\"result\":null,\"error\":\"\xC1rv\xEDzt\xFBr\xF5\"}", // the code page, not UTF-8
        R"({"result":1,"error":null} {"x":1})",
        R"({"result":[1,2,"error":null})",
        "garbage",
        "",
    };
    for (const QByteArray &bytes : replies) {
        SCOPED_TRACE(bytes.constData());
        // As it comes (room after the end) and as a view of exactly its bytes.
        const QByteArray exact = QByteArray::fromRawData(bytes.constData(), bytes.size());
        for (const QByteArray &form : {bytes, exact}) {
            const QVariant whole = qiro::rpcParseReply(form, false);
            const QVariant head = qiro::rpcParseReplyHead(form);
            // Has to hold for broken replies too: the head may not accept a text that the full
            // parser refuses, such as one with an unclosed array in the result.
            ASSERT_EQ(head.isValid(), whole.isValid());
            if (!whole.isValid())
                continue;
            QString wholeText, headText;
            // Both start at -1, so the codes also agree when a reply has no error and the
            // variables are left alone.
            int wholeCode = -1, headCode = -1;
            EXPECT_EQ(qiro::rpcReplyError(head, &headText, &headCode),
                      qiro::rpcReplyError(whole, &wholeText, &wholeCode));
            EXPECT_EQ(headText, wholeText);
            EXPECT_EQ(headCode, wholeCode);
            const NamedValueDocument &h = documentOf(head);
            const NamedValueDocument &w = documentOf(whole);
            EXPECT_EQ(h.isObject(), w.isObject());
            for (const QString &name : {QStringLiteral("result"), QStringLiteral("error"), QStringLiteral("id")})
                EXPECT_EQ(h.exists(name), w.exists(name)) << name.toStdString();
            // The head knows that a result is there but returns null in place of its value. A
            // result that is null in the full reply looks the same in both, so it is left out
            // here.
            if (h.isObject() && h.exists(QStringLiteral("result")) && !w.value(QStringLiteral("result")).isNull()) {
                EXPECT_TRUE(h.value(QStringLiteral("result")).isNull());
            }
        }
    }
}

// The description has one line for each part, joined by CR LF with none at the end. The request,
// if given, follows as a further line.
TEST(RpcReply, ErrorDescriptionForDatabaseComponents)
{
    const QVariant reply = qiro::rpcParseReply(
        QByteArray(
            R"({"error":{"cls":"OraError","dict":{"code":1403,"context":"pkg.proc","message":"no data"}}})"),
        false);
    const QVariant error = documentOf(reply).value(QStringLiteral("error"));
    EXPECT_EQ(qiro::rpcErrorDescription(error),
              QStringLiteral("Error type: OraError\r\nCode: 1403\r\nContext: pkg.proc\r\nMessage: no data"));
    EXPECT_EQ(qiro::rpcErrorDescription(error, QStringLiteral("{req}")),
              QStringLiteral("Error type: OraError\r\nCode: 1403\r\nContext: pkg.proc\r\nMessage: no data"
                             "\r\nRequest : {req}"));
}
