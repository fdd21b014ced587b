#pragma once
// The texts the parts windows show: a text of the language file by its id, with the default
// (in UTF-8) where the language has none.

#include "base/langtext.h"

#include <QString>

namespace qiro::parts {

inline QString PartsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace qiro::parts
