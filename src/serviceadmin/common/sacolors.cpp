/*
 * Converts between QColor and an integer with red in the lowest byte: red 255, green 128, blue 0
 * is 33023.
 */
#include "serviceadmin/common/sacolors.h"

QColor SaStoredColor(const QVariant &value, const QColor &fallback)
{
    const int v = value.toInt();
    if (value.isNull() || v == 0)
        return fallback;
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int SaStoredColorValue(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
