#pragma once
// Errors the server turns into the error object of a reply: the class name goes to
// "cls", the code to "dict.code", the context to "dict.context".

#include "base/exception.h"

namespace qiro::server {

class ServerError : public Exception
{
public:
    explicit ServerError(const QString &message, int code = 0, const QString &context = QString())
        : Exception(message), m_code(code), m_context(context)
    {}
    const char *ClassName() const override { return "ServerError"; }
    int code() const { return m_code; }
    const QString &context() const { return m_context; }
    void setContext(const QString &context) { m_context = context; }

private:
    int m_code = 0;
    QString m_context;
};

QIRO_DECLARE_EXCEPTION(DatabaseError, ServerError)
QIRO_DECLARE_EXCEPTION(UnsupportedSqlError, DatabaseError)
QIRO_DECLARE_EXCEPTION(SecurityError, ServerError)
QIRO_DECLARE_EXCEPTION(SessionError, ServerError)
QIRO_DECLARE_EXCEPTION(FileStoreError, ServerError)
QIRO_DECLARE_EXCEPTION(RpcError, ServerError)

} // namespace qiro::server
