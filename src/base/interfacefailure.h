#pragma once
// The message of a failed call of a manufacturer interface on the server.

#include <QString>

#include <exception>

// The fixed text of the failure kind the message names (the first marker found, tested
// in a fixed order, case-sensitive); the code in decimal, empty for 0.
QString InterfaceFailureText(const QString &className, const QString &message, int code,
                             const QString &interfaceName);
// The code a failure carries: the server's error code, 0 for failures without one.
int InterfaceFailureCode(const std::exception &failure);
// Shows the failure of the named interface in an error box; a failure that is no Exception
// of this system counts by its text alone.
void ShowInterfaceFailure(const std::exception &failure, const QString &interfaceName);
