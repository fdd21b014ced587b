#pragma once
// The FSA recall check's decisions without a server: how the package's three results are
// read, and the texts of its failures by error class or error number.

#include <QString>

namespace qiro::ford {

// The request window takes 2 to 120 seconds, 30 when untouched.
inline constexpr int FsaTimeoutMin = 2;
inline constexpr int FsaTimeoutMax = 120;
inline constexpr int FsaTimeoutDefault = 30;
bool FsaTimeoutAllowed(int seconds);

// The answer of FSA_PCK.FSA_CLIENT_CALL by its (trimmed) message and value: the campaigns
// of the head id, no campaign, the service's refusal, or a message beside a head id,
// which the package never gives and so is reported as a program error.
enum class TFsaProcedureAnswer { Items, Nothing, Refused, Contradiction };
TFsaProcedureAnswer DecideFsaProcedureAnswer(const QString &message, const QString &value);

// The interface way's failure text: a server error of one of the service's five classes
// names its class, another server error is its message alone; any other failure names the
// failing class (the interface's settings when the server knows no such interface).
QString FsaCallErrorText(bool serverError, const QString &serverClass, const QString &failureClass,
                         const QString &message);
// A failure of an interface call that is no error of the service's own: the interface's
// settings when the server knows no such interface, else the failing method and class.
QString InterfaceFailureText(const QString &interfaceName, const QString &method, const QString &failureClass,
                             const QString &message);
// The procedure way's failure text: the two time-outs by their numbers, else unknown.
QString FsaProcedureErrorText(int errorNumber, const QString &message);
QString FsaContradictionText(const QString &code, const QString &value, const QString &message);

} // namespace qiro::ford
