#pragma once
// The client's calls of the manufacturer's diagnostic server interface
// (MercedesXentryDmsInterface): whether the server offers it, whether its connection
// parameters are set, a call with a please-wait window or quietly through a background
// session of its own, and the reading of the error object of a reply.

#include <QString>
#include <QVariant>

class TZRpcClientDBSession;

// What one call leaves: its reply and its message (empty after a success). Each call
// keeps its own, so a background call never changes what an interactive one reads.
struct TXentryCall
{
    QVariant reply;
    QString message;
};

bool HasXentryInterface();
// The connection parameters of the test or production system, in order; unless quiet
// the first empty one is named.
bool IsXentryConfigured(bool quiet);
// The message of the reply's error object (the reply itself when it has none) under the
// caption, empty when it names no ErrorId. It reads the reply only, so a background
// worker may call it.
QString XentryErrorText(const QVariant &reply, const QString &caption);
// True when the reply's error object (the reply itself when it has none) has no
// ErrorId; otherwise the message is built and, when asked, shown.
bool CheckXentryResult(const QVariant &reply, bool show, QString &message);
// The method of the interface with the document; without a session through the
// program's own with the please-wait window and shown errors, with one quietly. True
// when the call succeeded and its reply carries no error.
bool CallXentryMethod(const QString &method, const QVariant &document, TXentryCall &call,
                      TZRpcClientDBSession *session = nullptr, int waitTextId = 0);
// Deletes the parts list on the manufacturer's side; the reply is not read.
bool DeleteXentryPartsList(const QString &partsListId);
