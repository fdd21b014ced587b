#pragma once
// Phone numbers in the Hungarian numbering: country code 36, national prefix 06, one-
// or two-digit area codes, six- or seven-digit local numbers. A complete number is
// written in the standard form "+36 (30) 123 4567".

#include <QString>

struct phonenum_type
{
    QString Country;
    QString Area;
    QString Local;
};

// Splits the text into its parts; true when the number is complete.
bool ParsePhoneNumber(const QString &text, phonenum_type &number);
// A local number longer than 3 characters with a blank after its third one.
QString GroupLocalNumber(const QString &local);
// The standard form of a complete number: "+", country, " (", area, ") ", grouped local.
QString CompletePhoneNumberText(const phonenum_type &number);
// The standard form as the check window builds it while the user types: "+" country
// and a blank (nothing for a blank country), "(" area ") ", the local number.
QString PhoneStandardForm(const QString &country, const QString &area, const QString &local);
