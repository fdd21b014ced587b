/*
 * Works out the default A4 page in layout units and converts colours between Windows values and
 * QColor.
 */
#include "documents/report/reportunits.h"

namespace qiro::report {

QSizeF PageSizeUnits()
{
    return QSizeF(MmToUnits(PageWidthMm), MmToUnits(PageHeightMm));
}

// Across, 210 mm less twice 7.62 mm leaves 194.76 mm, about 736.1 units.
QRectF PrintableRectUnits()
{
    const QSizeF page = PageSizeUnits();
    const double left = MmToUnits(MarginLeftMm);
    const double top = MmToUnits(MarginTopMm);
    return QRectF(left, top, page.width() - left - MmToUnits(MarginRightMm),
                  page.height() - top - MmToUnits(MarginBottomMm));
}

QColor ColorRefToQColor(quint32 colorRef)
{
    // Tested first, since its lower three bytes alone would read as white.
    if (colorRef == 0x1FFFFFFFu)
        return QColor(Qt::transparent);
    if ((colorRef & 0xFF000000u) == 0x80000000u) {
        switch (colorRef & 0xFFu) {
        case 5:  // window
        case 24: // info background
            return QColor(Qt::white);
        case 8: // window text
        case 18: // button text
            return QColor(Qt::black);
        default:
            return QColor(0xF0, 0xF0, 0xF0);
        }
    }
    // Red is the lowest byte: 0x000000FF is red and 0x00FF0000 is blue.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

quint32 QColorToColorRef(const QColor &color)
{
    if (color.alpha() == 0)
        return 0x1FFFFFFFu;
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace qiro::report
