#pragma once
// The stored procedure calls among the requests the reference server received.

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonObject>

// The parameter lists of the calls of the procedure, in order.
inline QList<QJsonArray> ProcedureCalls(const QList<qiro::test::ReferenceServer::Request> &sent, const QString &name)
{
    QList<QJsonArray> out;
    for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure")))
        if (p.at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            out << p.at(1).toArray();
    return out;
}

// A parameter's value in the first call, as text ("<missing>" when not sent).
inline QString ProcedureParam(const QList<QJsonArray> &calls, const char *name)
{
    for (const QJsonValue &p : calls.value(0))
        if (p.toObject().value(QStringLiteral("name")).toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return p.toObject().value(QStringLiteral("value")).toVariant().toString();
    return QStringLiteral("<missing>");
}
