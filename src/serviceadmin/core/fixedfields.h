#pragma once
// Fields of the manufacturers' fixed-width claim files: texts cut to their width and
// padded with blanks, digit fields padded with zeros on the left. A number that does not
// fit its field is refused with the record, the field and the value named, so that no
// file goes out with an amount that lost its leading digits.

#include <QString>

#include <stdexcept>

namespace qiro::serviceadmin {

class EFixedFieldError : public std::runtime_error
{
public:
    EFixedFieldError(const QString &record, const QString &field, const QString &value);
    QString Record, Field, Value;
    // "Record %1, field %2: the value "%3" does not fit."
    QString Message() const;
};

// The value cut to its first `width` characters and padded on the right with blanks.
QString FixedText(const QString &value, int width);
// Digits padded on the left with "0" to `width`; anything but digits, or more than
// `width` of them, is refused.
QString FixedDigits(const QString &digits, int width, const char *record, const char *field);
// A whole number rounded half away from zero (as the number is written with decimals)
// and then as FixedDigits; negative values are refused.
QString FixedNumber(double value, int decimals, int width, const char *record, const char *field);
// The first character, or one blank when empty: a one-character field keeps its place.
QString FixedChar(const QString &value);

} // namespace qiro::serviceadmin
