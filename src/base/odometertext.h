#pragma once
// An odometer reading as the prints show it: grouped in the session's format ("123 456"),
// empty when none was read (0).

#include "base/numbertext.h"

#include <QString>

namespace qiro {

inline QString OdometerText(double km)
{
    return km == 0 ? QString() : GroupedNumberText(km);
}

} // namespace qiro
