#pragma once
// The message of a failed call of a manufacturer interface on the server.

#include <QString>

class Exception;

// The fixed text of the failure kind the message names (the first marker found, tested
// in a fixed order, case-sensitive); the code in decimal, empty for 0.
QString InterfaceFailureText(const QString &className, const QString &message, int code,
                             const QString &interfaceName);
// The code a failure carries: the server's error code, 0 for failures without one.
int InterfaceFailureCode(const Exception &failure);
// Shows the failure of the named interface in an error box.
void ShowInterfaceFailure(const Exception &failure, const QString &interfaceName);
