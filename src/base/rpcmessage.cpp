/*
 * Builds the JSON-RPC texts for the server and takes its replies apart. A request is made as a
 * document and turned into text; rpcEnvelopeText parses such a text again to nest it, and
 * rpcWireMessage frames the text to be sent. A reply becomes a QVariant holding a document through
 * rpcParseReply or rpcParseReplyHead, and the rpcReply functions then read its error or result
 * from that. The functions keep nothing between calls except the parser that rpcParseReplyHead
 * holds for each thread.
 */
#include "base/rpcmessage.h"

#include "base/invalidoperation.h"
#include "base/params.h"

#include <simdjson.h>

namespace qiro {

NamedValueDocument rpcRequest(const QString &method, const QVariantList &params)
{
    NamedValueDocument request;
    request.put(QStringLiteral("params"), NamedValueDocument::arrayOf(params));
    request.put(QStringLiteral("id"), 0);
    request.put(QStringLiteral("method"), method);
    return request;
}

QString rpcRequestText(const QString &method, const QVariantList &params)
{
    return rpcRequest(method, params).toJson();
}

NamedValueDocument rpcDatabaseRequest(const QString &method, const QString &sqlOrProcedure,
                                      const Params &params, const QString &backendName)
{
    QVariant list;
    ParamsToJson(params, list);
    // The parameter list stays one nested element, so `params` has three entries whatever the
    // number of SQL parameters: the text, the list and the back-end name.
    return rpcRequest(method, {sqlOrProcedure, list, backendName});
}

QString rpcEnvelopeKind(const QString &method)
{
    // Method names are compared exactly, case included; a name that differs in one letter is sent
    // as "rpc".
    if (method == QLatin1String("NotificationInterface.notify"))
        return QStringLiteral("notification");
    if (method == QLatin1String("CommandInterface.command"))
        return QStringLiteral("command");
    return QStringLiteral("rpc");
}

QString rpcEnvelopeText(const QString &requestText, const QString &tabId, const QString &kerberosUserName)
{
    const std::optional<NamedValueDocument> request = NamedValueDocument::parse(requestText);
    // A request text that parses as an array is refused too, since the envelope's `request` member
    // is derived from the request's `method`.
    if (!request || !request->isObject())
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    NamedValueDocument envelope;
    envelope.put(QStringLiteral("data"), *request);
    envelope.put(QStringLiteral("tabid"), tabId);
    envelope.put(QStringLiteral("kerberosusername"), kerberosUserName);
    envelope.put(QStringLiteral("request"),
                 rpcEnvelopeKind(JsonToStrDef(request->value(QStringLiteral("method")))));
    return envelope.toJson();
}

QByteArray rpcWireMessage(const QString &text)
{
    // The escaped text is 7-bit; a TAB never occurs inside it, since JSON escapes it.
    QByteArray message = EscapeJsonText(text).toLatin1();
    message.append('\t');
    return message;
}

QString rpcDecodeReplyText(const QByteArray &reply)
{
    return Utf8ToAnsiChecked(reply, false);
}

namespace {

// Common end of both rpcParseReply overloads. An envelope without a `data` member is returned as
// it stands, while a `data` that holds no document, such as null, gives a null variant.
QVariant unwrapped(std::optional<NamedValueDocument> reply, bool envelope)
{
    if (!reply)
        return QVariant();
    if (envelope && reply->exists(QStringLiteral("data"))) {
        // The parsed member, not the text between the outer braces: a later member
        // holding "}" would spoil the text.
        const QVariant data = reply->value(QStringLiteral("data"));
        return holdsDocument(data) ? data : QVariant();
    }
    return QVariant::fromValue(*reply);
}

} // namespace

QVariant rpcParseReply(const QByteArray &reply, bool envelope)
{
    return unwrapped(NamedValueDocument::parse(reply), envelope);
}

QVariant rpcParseReply(const QString &reply, bool envelope)
{
    return unwrapped(NamedValueDocument::parse(reply), envelope);
}

namespace {

void rpcAppendKey(QByteArray &out, std::string_view key)
{
    out += '"';
    for (const char c : key) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uint8_t(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[uint8_t(c) >> 4];
            out += "0123456789abcdef"[uint8_t(c) & 15];
        } else {
            out += c;
        }
    }
    out += "\":";
}

} // namespace

bool rpcSameMemberName(std::string_view key, std::string_view name)
{
    // Equal lengths keep name[i] in range below. Only A to Z are folded, by adding 32 ('R' 82
    // becomes 'r' 114); other bytes must match exactly.
    if (key.size() != name.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(key[i]) != lower(name[i]))
            return false;
    }
    return true;
}

// Walks the top-level members once and copies their raw text into a small JSON object, which is
// then parsed as usual. For example, {"id":0,"error":null,"result":[1,2]} becomes
// {"id":0,"error":null,"result":null}.
QVariant rpcParseReplyHead(const QByteArray &reply)
{
    namespace od = simdjson::ondemand;
    // Anything the quick reading does not take (no object, text in the code page,
    // broken JSON) is read the whole way, with its rules.
    const auto whole = [&] { return rpcParseReply(reply, false); };
    // The reader looks a little past the end: a buffer without that room is copied.
    QByteArray padded;
    // The document and the raw views below point into this buffer, so it must stay unchanged until
    // the walk is over.
    const QByteArray *text = &reply;
    if (reply.capacity() - reply.size() < qsizetype(simdjson::SIMDJSON_PADDING)) {
        padded.reserve(reply.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        padded.append(reply);
        text = &padded;
    }
    // One parser per thread needs no lock and reuses its buffers from one reply to the next.
    thread_local od::parser parser;
    // The parser keeps an index of four bytes per token of the largest text it read;
    // after a large reply (for a million rows, more than half the reply) it is let go
    // rather than kept for good. Declared before the document, so it runs after it.
    struct RpcHeadParserTrim
    {
        od::parser &parser;
        ~RpcHeadParserTrim()
        {
            // The limit is 64 MiB of text capacity; below it the parser is kept for the next
            // reply.
            if (parser.capacity() > (size_t(64) << 20))
                parser = od::parser();
        }
    } trim{parser};
    od::document doc;
    if (parser.iterate(text->constData(), size_t(text->size()), size_t(text->capacity())).get(doc))
        return whole();
    od::object object;
    if (doc.get_object().get(object))
        return whole();
    QByteArray head("{");
    for (auto member : object) {
        std::string_view key;
        if (member.error() || member.unescaped_key().get(key))
            return whole();
        // A length above 1 means that a member follows the opening brace already, so a comma is
        // due.
        if (head.size() > 1)
            head += ',';
        rpcAppendKey(head, key);
        // The name is matched in any case, so "Result" is left out as well; the key itself is
        // written as the reply spells it.
        if (rpcSameMemberName(key, "result")) {
            // Skipped unread: the caller reads it from the bytes.
            head += "null";
            continue;
        }
        od::value value;
        od::json_type type;
        if (member.value().get(value) || value.type().get(type))
            return whole();
        std::string_view raw;
        simdjson::error_code error = simdjson::SUCCESS;
        // Objects and arrays must be walked to their closing bracket to get their full text; a
        // scalar is a single token. The token may carry trailing white space, which does no harm
        // in JSON.
        if (type == od::json_type::object) {
            od::object inner;
            error = value.get_object().get(inner);
            if (!error)
                error = inner.raw_json().get(raw);
        } else if (type == od::json_type::array) {
            od::array inner;
            error = value.get_array().get(inner);
            if (!error)
                error = inner.raw_json().get(raw);
        } else {
            raw = value.raw_json_token();
        }
        if (error)
            return whole();
        head.append(raw.data(), qsizetype(raw.size()));
    }
    // Something after the object (a location still in the text) is no reply.
    const char *rest = nullptr;
    // Here success is the bad case: at the end of the text current_location gives an error, so a
    // location means that something is left.
    if (!doc.current_location().get(rest))
        return whole();
    head += '}';
    const std::optional<NamedValueDocument> parsed = NamedValueDocument::parse(head);
    // Scalars were copied without a check, so a malformed one shows up only in this parse and
    // leads to the full reading.
    return parsed ? QVariant::fromValue(*parsed) : whole();
}

bool rpcReplyError(const QVariant &reply, QString *text, int *code)
{
    const NamedValueDocument &doc = documentOf(reply);
    const int i = doc.indexOf(QStringLiteral("error"));
    if (i < 0)
        return false;
    const QVariant error = doc.value(i);
    // An `error` member that is null marks a successful reply, just as a missing one does.
    if (!error.isValid() || error.isNull())
        return false;
    QString message;
    int errorCode = 0;
    if (holdsDocument(error)) {
        const QVariant dict = documentOf(error).value(QStringLiteral("dict"));
        if (holdsDocument(dict)) {
            const NamedValueDocument &details = documentOf(dict);
            if (details.exists(QStringLiteral("message")))
                message = JsonToStrUnlessNone(details.value(QStringLiteral("message")));
            const QVariant c = details.value(QStringLiteral("code"));
            if (!JsonIsNone(c)) {
                // A code that cannot be converted must not hide the server's error, so it counts
                // as 0 and the message is still reported.
                try {
                    errorCode = JsonToIntDef(c, 0);
                } catch (const Exception &) {
                    errorCode = 0;
                }
            }
        }
        // This tests for the member, not its content: a `message` that is present but null does
        // not bring in the JSON text of the whole error.
        if (!holdsDocument(dict) || !documentOf(dict).exists(QStringLiteral("message")))
            message = documentOf(error).toJson();
    } else {
        message = toJsonText(error);
    }
    // The outputs are written only when an error is found; on false the caller's variables keep
    // their values.
    if (text)
        *text = message;
    if (code)
        *code = errorCode;
    return true;
}

QString rpcReplyErrorClass(const QVariant &reply)
{
    // Unlike rpcReplyError, this takes a reply without a document and returns an empty text.
    if (!holdsDocument(reply))
        return QString();
    const QVariant error = documentOf(reply).value(QStringLiteral("error"));
    return holdsDocument(error) ? JsonToStrUnlessNone(documentOf(error).value(QStringLiteral("cls"))) : QString();
}

QVariant rpcReplyResult(const QVariant &reply)
{
    QString text;
    int code = 0;
    if (rpcReplyError(reply, &text, &code))
        throw EZClientDBError(text, code, rpcReplyErrorClass(reply));
    const NamedValueDocument &doc = documentOf(reply);
    // Any `error` still present here is null. {"error":null,"result":5} gives 5, but {"result":5}
    // without the member gives null.
    if (doc.exists(QStringLiteral("error")))
        return doc.value(QStringLiteral("result"));
    return QVariant();
}

// The four headings always appear; a part the error lacks leaves its heading empty, as does an
// error that is no document.
QString rpcErrorDescription(const QVariant &error, const QString &requestText)
{
    QString cls, code, context, message;
    if (holdsDocument(error)) {
        const NamedValueDocument &e = documentOf(error);
        cls = JsonToStrUnlessNone(e.value(QStringLiteral("cls")));
        const QVariant dict = e.value(QStringLiteral("dict"));
        if (holdsDocument(dict)) {
            const NamedValueDocument &details = documentOf(dict);
            code = JsonToStrUnlessNone(details.value(QStringLiteral("code")));
            context = JsonToStrUnlessNone(details.value(QStringLiteral("context")));
            message = JsonToStrUnlessNone(details.value(QStringLiteral("message")));
        }
    }
    QString text = QStringLiteral("Error type: ") + cls + QStringLiteral("\r\nCode: ") + code +
                   QStringLiteral("\r\nContext: ") + context + QStringLiteral("\r\nMessage: ") + message;
    // Tests for null, not for empty: the default argument leaves the line out, while an empty but
    // non-null text still adds the heading.
    if (!requestText.isNull())
        text += QStringLiteral("\r\nRequest : ") + requestText;
    return text;
}

} // namespace qiro
