#pragma once
// The rules of voucher prefixes that need no server: the sample of the voucher number
// layout that the system parameters set, what a prefix text may hold, and the checks
// of a prefix's text and serial length before it is saved.

#include <QString>

// The number layout: the system parameters "prefix_length", "prefix_full_length",
// "prefix_year", "prefix_year_length", "prefix_site", "prefix_char", "prefix_char_p"
// and "ser_length" (0: 6 digits).
struct TPrefixStructure
{
    int length = 0, fullLength = 0, year = 0, yearLength = 0, site = 0, charPos = 0, serLength = 0;
    QString separator;
};

// "X"s of the full length (6 without one) with the site code's first character at its
// position, the serial's "9"s, the separator and the year's last digits at their
// position ("Y"s to reach it). Positions count from 1.
QString PrefixSample(const TPrefixStructure &s, const QString &sitePrefixCode, int workingYear);

// Letters (accented ones too) and "&", digits only when allowed; groups 18 and 19
// take any text.
bool IsGoodPrefixValue(const QString &prefix, int group, bool numbersAllowed);

// Why a prefix cannot be saved with this text and serial length: the text id of the
// message (0 when it can). country: the session's ISO country code.
struct TPrefixCheck
{
    int textId = 0;
    QString text;
};
TPrefixCheck CheckPrefixValue(const QString &prefix, int group, int serLength, const QString &country,
                              bool numbersAllowed, int prefixLength);

// The language id of the translated names on the server: the active language + 1.
int PrefixLanguageId();

// The widest voucher number of an invoice series in Hungary: prefix and serial together.
inline constexpr int HungarianInvoiceNumberWidth = 15;
