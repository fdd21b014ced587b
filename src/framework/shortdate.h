#pragma once
// Keeps the short date format usable for the server's date texts: one separator,
// and the three parts as DD, MM and YYYY ("yyyy. MM. dd." becomes "YYYY.MM.DD").

#include "base/exception.h"

#include <QChar>
#include <QString>

QIRO_DECLARE_EXCEPTION(EShortDateFormatError, Exception)

namespace qiro {
// Rewrites separator and format in place; a format that does not give three
// non-empty parts raises EShortDateFormatError and changes nothing.
void NormalizeShortDateFormat(QChar &separator, QString &format);
} // namespace qiro
