#pragma once
// The texts of the electronic statement windows, by id with their Hungarian wording.

#include "base/langtext.h"

inline QString EbankText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}
