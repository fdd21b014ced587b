#pragma once
// The client of the server's Ford WLTP interface: whether the interface and its
// connection settings exist, the catalogue of vehicle configurations and the emission
// values of one configuration fetched behind the please-wait window, and the failures
// turned into fixed messages. Everything behind the interface is the server's.

#include <QString>
#include <QVariant>

bool HasFordWltpInterface();
// The client id, secret and endpoint of the test or production set, in order; unless
// silent the first missing one is named.
bool CheckFordWltpSettings(bool silent);
// The request goes as it is; the reply comes back unchanged. False (after the message)
// when the call failed.
bool FordWltpGetEmissions(const QVariant &request, QVariant &reply);
bool FordWltpGetCatalogs(const QVariant &request, QVariant &reply);
// The message of a failure: the first known failure name the message contains picks
// the text, filled with the interface name, the code (the class name for an unknown
// interface) and the message.
QString FordWltpErrorText(const QString &interfaceName, const QString &className, const QString &code,
                          const QString &message);
void ShowFordWltpError(const QString &interfaceName, const QString &className, const QString &code,
                       const QString &message);
