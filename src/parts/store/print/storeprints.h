#pragma once
// The parts store's printed forms: the package list of a movement voucher, the
// reservations a goods receipt made for waiting buyer orders, article barcode labels
// (Code 39 drawn by the program, laid out by the label parameters) and the two-part
// return tag of an exchange part. Each builds a band report, fills it from the server
// and hands it to the print dialog.

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TDataSet;
class TZcxGridDBTableView;

namespace qiro::report {
class TZBandReport;
}

// The package list of the voucher when its prefix asks for one; false when nothing was
// printed.
bool PrintPackageList(QObject *owner, int voucherId, bool printDirectly);
// The reservations the receipt voucher made.
bool PrintReservationsAfterReceipt(QObject *owner, int voucherId);
// Labels for the articles (with their quantities and stock ids when given), or for a
// voucher's lines when voucherId is above 0 (only the program's own codes when asked).
bool PrintArticleBarcodeLabels(QObject *owner, const QStringList *artIds, const QStringList *quantities,
                               const QStringList *stockIds, int voucherId, bool onlyOwnCodes);
// The labels of a grid's selected rows; a column index below 0: the grid has none.
bool PrintArticleBarcodesFromGrid(QObject *owner, TZcxGridDBTableView *view, int artIdColumn,
                                  int quantityColumn, int groupedColumn, int stockIdColumn);
// The return tag of one exchange part; the copies are asked, starting at the quantity.
bool PrintReturnPartTag(QObject *owner, const QDate &voucherDate, const QString &voucherNumber,
                        const QString &invoiceText, const QString &artNumber, double quantity,
                        const QString &artName, const QString &eurocode, double exchangePrice);

// The reports, for the print and for the tests that read what they drew.
std::unique_ptr<qiro::report::TZBandReport> BuildPackageListReport(TDataSet *head, TDataSet *items);
// The label sheet is a page of its own: width and length in millimetres, a side of 0
// taking A4's.
std::unique_ptr<qiro::report::TZBandReport> BuildBarcodeLabelReport(TDataSet *labels, int columns,
                                                                    int rowsPerPage, QSizeF sheetMm = QSizeF());
std::unique_ptr<qiro::report::TZBandReport> BuildReservationReport(TDataSet *rows,
                                                                   const QString &voucherNumber,
                                                                   const QDate &voucherDate, bool withMemos,
                                                                   bool rowColours, int customColour);
std::unique_ptr<qiro::report::TZBandReport>
BuildReturnTagReport(const QDate &voucherDate, const QString &voucherNumber, const QString &invoiceText,
                     const QString &artNumber, const QString &artName, const QString &eurocode,
                     double exchangePrice);

// The statements the forms read with.
QStringList PackageListHeadSql();
QStringList PackageListItemsSql(int sortColumn);
QStringList ReservationsAfterReceiptSql(bool byArticleNumber);
