#pragma once
// The messages exchanged with the application server: JSON-RPC requests (`params`,
// `id` 0, `method`), replies (`error`, `result`), the database requests and the
// envelope of the socket and pipe transports.

#include "base/exception.h"
#include "base/jsondoc.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <string_view>

// The common base of the RPC client's errors; never raised itself.
QIRO_DECLARE_EXCEPTION(EZClientError, Exception)

// An error reply of the server: its text and its error code (0 when it gives none).
class EZClientDBError : public EZClientError
{
public:
    explicit EZClientDBError(const QString &message = QString(), int errorCode = 0,
                             const QString &serverClass = QString())
        : EZClientError(message), m_errorCode(errorCode), m_serverClass(serverClass)
    {}
    const char *ClassName() const override { return "EZClientDBError"; }
    int ErrorCode() const { return m_errorCode; }
    // The class the server gave the error (its "cls"); empty when unknown.
    const QString &ServerClass() const { return m_serverClass; }

private:
    int m_errorCode = 0;
    QString m_serverClass;
};

namespace qiro {

class Params;

// A request object with its members in the order the server expects.
NamedValueDocument rpcRequest(const QString &method, const QVariantList &params = QVariantList());
QString rpcRequestText(const QString &method, const QVariantList &params = QVariantList());

// "db.execute_query", "db.execute_sql" or "db.execute_procedure": the SQL text or the
// procedure's name, the parameter list and the back-end name.
NamedValueDocument rpcDatabaseRequest(const QString &method, const QString &sqlOrProcedure,
                                      const Params &params,
                                      const QString &backendName = QStringLiteral("default"));

// "notification", "command" or "rpc": the `request` member of an envelope.
QString rpcEnvelopeKind(const QString &method);
// The envelope object (`data`, `tabid`, `kerberosusername`, `request`) around a request
// text; EInvalidOperation when the request text is no JSON object.
QString rpcEnvelopeText(const QString &requestText, const QString &tabId, const QString &kerberosUserName);
// What the socket and pipe transports write: the wire text and one TAB.
QByteArray rpcWireMessage(const QString &text);

// The reply bytes as text: UTF-8, else the workstation's code page.
QString rpcDecodeReplyText(const QByteArray &reply);
// The reply as a document; a null variant when the text is no JSON object or array.
// An envelope reply is unwrapped to its `data` member.
QVariant rpcParseReply(const QByteArray &reply, bool envelope);
QVariant rpcParseReply(const QString &reply, bool envelope);
// The reply's top-level members as a document with the `result` member's value left
// out (null): what the transport checks of a reply whose result goes on as bytes, read
// without building the result. A text that is no JSON object is read as rpcParseReply
// reads it.
QVariant rpcParseReplyHead(const QByteArray &reply);
// Whether a member name of a reply text is the name asked for, ASCII letters in any case
// (as documents match member names).
bool rpcSameMemberName(std::string_view key, std::string_view name);

// True when the reply's `error` member is present and not null; `text` is then
// `dict`.`message` or else the JSON text of the error object, `code` is `dict`.`code`
// or 0. EInvalidOperation when the reply holds no document.
bool rpcReplyError(const QVariant &reply, QString *text = nullptr, int *code = nullptr);
// The error object's `cls` (empty when the reply has none).
QString rpcReplyErrorClass(const QVariant &reply);

// The result of a reply: EZClientDBError for an error reply, the `result` member
// when `error` is null, null otherwise; EInvalidOperation when the reply is no document.
QVariant rpcReplyResult(const QVariant &reply);

// The error object as the database components show it ("Error type: ...\r\nCode: ...");
// with a request text, "\r\nRequest : " and the text follow.
QString rpcErrorDescription(const QVariant &error, const QString &requestText = QString());

} // namespace qiro
