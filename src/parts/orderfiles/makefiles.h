#pragma once
// The order files of the makes that this installation writes besides RAPID: Volvo's
// dealer order file (one batch a export, appended to the day's file) and the semicolon
// file of the importer's SAP system. Bytes in the program's 8-bit code page, CR LF.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace qiro::parts {

struct TMakeFileItem
{
    QString partNumber, locator, memo;
    double quantity = 0;
    int itemNo = 0;
    bool cancelled = false;
    // The quantity in the part's store unit (below 0: not known).
    double storeQuantity = -1;
};

// The next own order number of Volvo's range, as plain decimal text; false when the text
// is not a number.
bool IncStrNum(QString &number, int rangeMin, int rangeMax);
// "<part>;<quantity>;<location>" per row not cancelled; locatorMode is
// export_suporder_to_fpo_with_locator.
QByteArray WriteSapOrder(const QList<TMakeFileItem> &items, int locatorMode);
// The header (all rows counted) and the item texts of the rows not cancelled, two a line.
QByteArray WriteVolvoBatch(const QString &dealerCode, const QDate &today, const QList<TMakeFileItem> &items,
                           const QString &ownNumber);
// The Peugeot/Citroën file UP0053.dat: one line per row (cancelled rows too) with the
// brand letter "P" or "C", the order number, the file date (YYMMDD), the dealer code, the
// part number (a 6-character one after "0000") and the quantity.
QByteArray WritePeugeotOrder(QChar brandLetter, const QString &orderNumber, const QString &fileDate,
                             const QString &dealerCode, const QList<TMakeFileItem> &items);
// The file date of the voucher's date text "yyyy.mm.dd": YYMMDD.
QString PeugeotFileDate(const QString &dateText);

// The first row not cancelled whose quantity is not whole (empty when none); "" and
// noRows set when no row is left.
QString MakeFileQuantityRefusal(const QList<TMakeFileItem> &items, bool *noRows);

} // namespace qiro::parts
