#pragma once
// The text cells of the service administration's printed lists: 7-point Liberation Sans,
// bold for heads and totals, aligned left (0), right (1) or centred (2).

#include "documents/report/bandreport.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QObject;
class TZcxGridDBTableView;

qiro::report::TBandElement SaReportText(const QRect &rect, const QString &text, bool bold = false, int alignment = 0);

// Prints the bands through the print dialog on A4 pages (landscape or portrait) under the
// header band, which every page repeats with the print date and the page number at its
// right.
void SaPrintBands(QObject *owner, bool landscape, const qiro::report::TBand &header,
                  const QList<qiro::report::TBand> &bands);

// Shows the grid's footer with the sum of each named column, in the given format or, with
// none, in the column's own.
void SaSumFooters(TZcxGridDBTableView *view, const QStringList &fields, const QString &format = QString());
