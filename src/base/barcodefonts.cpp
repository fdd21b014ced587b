/*
 * Matches a font family against three fixed names, ignoring case and outer whitespace, and shares
 * one replaceable availability check.
 */
#include "base/barcodefonts.h"

bool IsCode39FontFamily(const QString &family)
{
    const QString f = family.trimmed().toLower();
    return f == QLatin1String("free 3 of 9") || f == QLatin1String("free 3 of 9 regular") ||
           f == QLatin1String("free 3 of 9 extended");
}

std::function<bool()> &Code39EncoderAvailable()
{
    static std::function<bool()> available = [] { return true; };
    return available;
}
