#pragma once

// What a user reads of a server's refusal. A stored procedure refuses with "ORA-20xxx:"
// followed by its own words; those words, not the call's error text, are what the user is
// told, and never a password or token the text may carry.

#include <QString>

namespace qiro {

// The number of the "ORA-nnnnn:" a server message carries; 0 when it has none.
int OraCodeOf(const QString &message);

// Whether a code is one of the server's own rules (the application refusal numbers),
// as opposed to a fault of the program, the database or the connection.
bool IsServerRuleCode(int code);

// The words of a refusal: the text after "ORA<code>:" with the lines that go on it (a
// refusal may say on further lines which day or value broke the rule), up to a blank line or
// the next "ORA" line. Empty when the message holds no such part.
QString ServerRefusalWords(const QString &message, int code);

// The text with the values of passwords, tokens, PINs and secrets replaced by "***".
QString HideSecretValues(const QString &text);

} // namespace qiro
