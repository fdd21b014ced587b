/*
 * Picks a panel's colour in two steps: posting count, posted sum and account side decide whether
 * to warn, then the selection decides which shade shows it.
 */
#include "accounting/core/traypanelcolour.h"

#include <cmath>

namespace {

bool differs(double a, double b)
{
    return std::abs(std::abs(a) - std::abs(b)) > 1.0;
}

QString mirrored(const QString &side)
{
    if (side == QLatin1String("VT"))
        return QStringLiteral("VK");
    if (side == QLatin1String("VK"))
        return QStringLiteral("VT");
    if (side == QLatin1String("ST"))
        return QStringLiteral("SK");
    if (side == QLatin1String("SK"))
        return QStringLiteral("ST");
    return side;
}

} // namespace

TTrayPanelColour TrayPanelColour(const TTrayPanelState &s)
{
    const QChar k = s.kind.toUpper();
    double amount = s.itemAmount;
    int count = s.postingCount;
    if (k == u'L' && !s.bookable)
        amount = 0;
    // Stands in for a real count so that a zero amount passes the count < 1 test; a bookable item
    // then warns only when its posted sum exceeds 1.
    if (k == u'L' && amount == 0)
        count = 5;
    const QString wanted = s.mirrorWanted ? mirrored(s.wantedSide) : s.wantedSide;
    bool warn = false;
    TTrayPanelColour colour = TTrayPanelColour::Red;
    if (k == u'L' && s.bookable && (count < 1 || differs(amount, s.postedSum)))
        warn = true;
    else if ((k == u'P' || k == u'S') && s.bookable && amount != 0 && (count < 1 || differs(amount, s.postedSum)))
        warn = true;
    else if ((k == u'B' || k == u'E' || k == u'V') && (count < 2 || differs(2 * amount, s.postedSum)))
        warn = true;
    else if (s.foundSide != wanted && !wanted.trimmed().isEmpty() && amount != 0 &&
             (s.checkSideAlways || k == u'S')) {
        warn = true;
        colour = TTrayPanelColour::LightRed;
    }
    // A selected panel shows violet for either warning, hiding which one it was.
    if (warn)
        return s.selected ? TTrayPanelColour::Violet : colour;
    return s.selected ? TTrayPanelColour::Selected : TTrayPanelColour::Face;
}

QRgb TrayPanelRgb(TTrayPanelColour colour)
{
    switch (colour) {
    case TTrayPanelColour::Red:
        return qRgb(255, 80, 80);
    case TTrayPanelColour::LightRed:
        return qRgb(235, 150, 150);
    case TTrayPanelColour::Selected:
        return qRgb(179, 179, 255);
    case TTrayPanelColour::Violet:
        return qRgb(199, 100, 255);
    case TTrayPanelColour::Face:
        break;
    }
    return qRgb(240, 240, 240);
}
