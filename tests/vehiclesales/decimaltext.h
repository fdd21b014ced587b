#pragma once
// A decimal written as the cases read it ("1234.56").

#include "base/decimal.h"

#include <QString>

inline qiro::Decimal d(const char *text)
{
    return qiro::Decimal::FromString(QString::fromLatin1(text));
}
