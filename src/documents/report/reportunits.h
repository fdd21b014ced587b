#pragma once
// Units of the report engine: layouts are designed in screen pixels at 96 per inch
// (one unit is 0.2646 mm); the page is A4 portrait with margins of 5 mm at top and
// bottom and 7.62 mm at left and right. Colours arrive as Windows colour values
// (0x00BBGGRR).

#include <QColor>
#include <QRectF>
#include <QSizeF>

namespace qiro::report {

inline constexpr double UnitsPerInch = 96.0;
inline constexpr double MmPerInch = 25.4;

inline constexpr double MmToUnits(double mm) { return mm * UnitsPerInch / MmPerInch; }

// A4 portrait in units, the margins and the printable area inside them.
inline constexpr double PageWidthMm = 210.0;
inline constexpr double PageHeightMm = 297.0;
inline constexpr double MarginTopMm = 5.0;
inline constexpr double MarginBottomMm = 5.0;
inline constexpr double MarginLeftMm = 7.62;
inline constexpr double MarginRightMm = 7.62;

QSizeF PageSizeUnits();
// The printable area in page units (its top-left corner is the margins' corner).
QRectF PrintableRectUnits();

// A Windows colour value: 0x00BBGGRR; the "none" value 0x1FFFFFFF is transparent;
// system colours (high byte 0x80) map to the usual window colours.
QColor ColorRefToQColor(quint32 colorRef);
quint32 QColorToColorRef(const QColor &color);

} // namespace qiro::report
