#pragma once
// Appending a line to a text log file of the translator and the importers' imports.

#include <QString>

namespace qiro::exchange {

// Appends the text and a line end to the file, made when missing; false when the file
// cannot be written, with the file system's reason in error when one is given.
bool EdiAppendLine(const QString &path, const QString &text, QString *error = nullptr);

} // namespace qiro::exchange
