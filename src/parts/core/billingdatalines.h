#pragma once
// The manufacturers' billing data (their electronic delivery notes), cut into the values
// of the make's import procedure, one item a line or row. Widget-free. Every value is
// sent as text, trimmed, except the site, which is an integer.

#include "parts/orderfiles/pricelistlayouts.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace qiro::parts {

// The Peugeot and Citroen file: fixed positions; only lines that begin with "1" are
// items. The make letter (position 5) must be the current brand's first letter: for
// another make the line's outcome is Log with the message naming `brandName`, and the
// run stops there.
TPriceListLine PeugeotBillingLine(const QString &line, QChar brandLetter, const QString &brandName, int siteId);

// The Mercedes-Benz and Smart file: fields between ";", counted from 1, values as they
// stand (the date without its "-"). A line with fewer than the 25 fields the make
// writes is not sent: its outcome is Log with a message.
inline constexpr int MercedesBillingFields = 25;
TPriceListLine MercedesBillingLine(const QString &line);
// The item's reference in the log: field 2 and field 5 joined by a blank.
QString MercedesBillingReference(const QString &line);

} // namespace qiro::parts
