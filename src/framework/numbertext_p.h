#pragma once
// Number texts shared by the builders and the amount helpers (not part of the public API).

#include <QString>

namespace qiro::detail {

// The value with 15 significant digits in plain notation (never with an exponent) and "." as the
// decimal point: 1.5 gives "1.5", 0.1 + 0.2 gives "0.3", 1e-7 gives "0.0000001".
QString PlainNumberText(double value);

// The value (sign dropped) in fixed notation with the given decimals and "." as the decimal point,
// rounded half away from zero on its 15 significant digits, as the platform's float formatting does.
QString RoundedFixedText(double value, int decimals);

} // namespace qiro::detail
