#pragma once
// The plug-in windows' texts: the language store's text of an id, its Hungarian default given
// in the source, with the accelerator marks removed.

#include "base/langtext.h"

namespace nuxo {

inline QString UiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text), true);
}

} // namespace nuxo
