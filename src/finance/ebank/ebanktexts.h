#pragma once
// The texts of the electronic statement windows, by id with their Hungarian wording.

#include "base/format.h"
#include "base/langtext.h"

inline QString EbankText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A statement or transfer folder that is not there: named when one is set; a format that
// names none is told so, rather than as a folder of no name.
inline QString EbankMissingFolderText(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return EbankText(9954009, "A bankszámla elektronikus kivonat formátumához nincs könyvtár megadva!");
    return FormatB(EbankText(4000926, "A(z) \"%s\" nevű könyvtár nem létezik! "), QVariantList{folder});
}
