#pragma once
// The worker barcode cards (`Tfrm_prn_worker`): one card per worker the worker register's
// search shows, with the worker's name and the Code 39 barcode of "WRK" and the
// worker's partner link id (drawn by the program itself, no barcode font needed), for
// barcode time registration. Printed through the print dialog without export.

#include <QImage>
#include <QString>

#include <memory>

class QObject;
class TDataSet;

namespace qiro::report {
class TZBandReport;
}

// The bars and spaces of a Code 39 text (start and stop signs included by the caller):
// one character per element, "n" narrow and "w" wide, bars and spaces alternating from a
// bar, a narrow space between characters. Empty when a character has no Code 39 sign.
QString Code39Elements(const QString &text);
// The barcode as a picture one pixel high per module row: narrow 1, wide 3 modules.
QImage Code39Image(const QString &text, int height);

// The report of the cards of the rows ("NAME", "CUS_LINK_ID"); the rows are read at once.
std::unique_ptr<qiro::report::TZBandReport> BuildWorkerBarcodeReport(TDataSet *rows);
// The same cards of any code: the name, and the barcode and text of the prefix and id
// (the attendance types' "SCH" cards).
std::unique_ptr<qiro::report::TZBandReport> BuildBarcodeCardReport(TDataSet *rows, const QString &nameField,
                                                                   const QString &idField, const QString &prefix);
// Prints the cards of the rows through the print dialog (no export).
void PrintWorkerBarcodeList(QObject *owner, TDataSet *rows);
