#pragma once
// Colours as the server stores them: the integer of the red, green and blue bytes, red
// lowest.

#include <QColor>
#include <QVariant>

// The stored colour; the fallback for a null or 0 value.
QColor SaStoredColor(const QVariant &value, const QColor &fallback);
int SaStoredColorValue(const QColor &color);
