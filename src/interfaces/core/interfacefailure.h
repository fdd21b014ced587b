#pragma once
// The message of a failed call of a manufacturer interface on the server.

#include <QString>

class Exception;

// Shows the failure of the named interface in an error box.
void ShowInterfaceFailure(const Exception &failure, const QString &interfaceName);
