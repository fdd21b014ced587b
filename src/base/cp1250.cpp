/*
 * Converts through one table of the upper 128 characters: decoding indexes it by byte, and
 * encoding looks characters up in a hash built from that same table, so an edit to it changes both
 * directions together. Values below 0x80 pass unchanged both ways. Text of unknown encoding is
 * tested as strict UTF-8 first and goes through the table only when that test fails.
 */
#include "base/cp1250.h"

#include <QHash>
#include <simdjson.h>

namespace {

// Characters of the bytes 0x80..0xFF.
const char16_t kHighHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const QHash<char16_t, uchar> &reverseTable()
{
    // Built on the first call and only read afterwards; the language guards this initialisation,
    // so threads may meet here. A character must stand only once in kHighHalf, or the later insert
    // would replace the earlier byte.
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> t;
        for (int i = 0; i < 128; ++i)
            t.insert(kHighHalf[i], uchar(0x80 + i));
        return t;
    }();
    return table;
}

int encodeChar(char16_t c)
{
    if (c < 0x80)
        return c;
    const auto &table = reverseTable();
    const auto it = table.constFind(c);
    return it == table.constEnd() ? -1 : *it;
}

} // namespace

QString Cp1250ToUnicode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (const char ch : bytes) {
        // char may be signed: without the cast, byte 0x8A would compare below 0x80 and miss its
        // entry, index 10, U+0160.
        const uchar b = uchar(ch);
        *dst++ = QChar(b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80]);
    }
    return out;
}

QByteArray UnicodeToCp1250(const QString &text, char replacement)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is one character and gets one replacement.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        // For a pair, c is still the high surrogate, which the table lacks, so the result is -1
        // and one replacement is written.
        const int b = encodeChar(c);
        out.append(b < 0 ? replacement : char(b));
    }
    return out;
}

bool IsCp1250Representable(const QString &text)
{
    for (const QChar c : text) {
        if (encodeChar(c.unicode()) < 0)
            return false;
    }
    return true;
}

// The strict form: no overlong form, surrogate or code point past U+10FFFF, nothing
// cut off at the end. The vectorised check reads a whole language file at start in a
// fraction of the time a byte loop takes.
bool IsValidUtf8(const QByteArray &bytes)
{
    return simdjson::validate_utf8(bytes.constData(), size_t(bytes.size()));
}

QString DecodeUtf8OrCp1250(const QByteArray &bytes)
{
    // The check must come first, since fromUtf8 substitutes bad bytes instead of failing. Bytes
    // valid in both encodings count as UTF-8: C3 A1 becomes one character, not two.
    if (!IsValidUtf8(bytes))
        return Cp1250ToUnicode(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return QString::fromUtf8(bytes);
}
