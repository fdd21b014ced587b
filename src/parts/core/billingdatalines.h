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

// A workbook row as texts, column A first.
// The Suzuki sheet's headings (A2, D5, H5, L5, in the Hungarian or English form): the
// message of the first missing one, empty when all are there.
QString SuzukiBillingHeadingProblem(const QString &a2, const QString &d5, const QString &h5, const QString &l5);
// A Suzuki item row (from row 6); a blank part number (column D) is no item (Skip). The
// delivery-note number and date come from A3 and B3.
TPriceListLine SuzukiBillingRow(const QStringList &cells, const QString &invoice, const QString &date, int siteId);
// A Hyundai item row (from row 2); a blank column A is no item. A Czech installation
// keeps the quantity and the net price one column further right.
TPriceListLine HyundaiBillingRow(const QStringList &cells, bool czech);

// The Dealis workbook: columns found by their headings (row 1, exact text).
QStringList DealisBillingHeadings();
// The 0-based column of each heading of DealisBillingHeadings(); on the first heading the
// sheet lacks, the message naming it in *missing and an empty list.
QList<int> LocateDealisColumns(const QStringList &sheetHeadings, QString *missing);
// The status as sent: upper-cased, SOSIT as ARRIVED and COLECTAT as PICKED.
QString DealisStatus(const QString &status);
// A Dealis row; rows whose status is not ARRIVED, DEPARTED or PICKED are not sent (Skip).
TPriceListLine DealisBillingRow(const QStringList &cells, const QList<int> &columns, int siteId);

} // namespace qiro::parts
