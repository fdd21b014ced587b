#pragma once
// Numbers as a user reads and types them. They always follow the program's format
// settings (TFormatSettings), never the process locale, so an amount looks the same
// in every grid, editor, message and print ("127 000,00" with the Hungarian settings,
// whatever the system's locale says).

#include <QChar>
#include <QString>

// Normalising a typed or pasted number text: blanks at both ends removed, thousands
// separators removed (when the thousands separator is a blank, every kind of blank
// counts as one), "." and "," become the decimal separator when neither separator is
// that character; empty gives "0" and "-" gives "-0".
QString NormalizeNumberText(const QString &text);
// Only "+", "-", digits, "E", "e" and the decimal separator, and the text (its first
// 63 characters) converts.
bool IsNumberText(const QString &text);
// The text with the decimal separator converted; ok is false when it does not convert.
double NumberTextToFloat(const QString &text, bool *ok);
// FormatFloat with the current separators: up to three sections "pos;neg;zero",
// "0" and "#" digit places, "." the point, "," grouping, quoted text literal. An
// empty format gives the general format with up to 15 significant digits.
QString FormatNumberText(const QString &format, double value);

namespace qiro {

// FormatFloat of the platform with the separators given: sections split by ';'
// (positive;negative), '0' and '#' digit places, '.' the decimal point and ',' asking
// for thousand separators.
QString FormatFloatPattern(const QString &pattern, double value, QChar decimalSeparator,
                           QChar thousandSeparator);

// An amount with thousand separators and exactly that many decimals ("127 000,00").
QString AmountText(double value, int decimals);
// A number with the decimals it has (up to 15 significant digits) and thousand
// separators ("18 000", "1 234,5"), as a figure without a format of its own reads.
QString GroupedNumberText(double value);
// A number with exactly that many decimals and no grouping ("27,00"), as an edit field
// holds it.
QString FixedNumberText(double value, int decimals);
// A number the user typed, in the settings' separators or with a point; ok is false
// when the text is no number.
double ReadNumberText(const QString &text, bool *ok = nullptr);

} // namespace qiro

namespace qiro::detail {

// The value with 15 significant digits in plain notation (never with an exponent) and "." as the
// decimal point: 1.5 gives "1.5", 0.1 + 0.2 gives "0.3", 1e-7 gives "0.0000001".
QString PlainNumberText(double value);

// The value (sign dropped) in fixed notation with the given decimals and "." as the decimal point,
// rounded half away from zero on its 15 significant digits, as the platform's float formatting does.
QString RoundedFixedText(double value, int decimals);

} // namespace qiro::detail
