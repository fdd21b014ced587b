#pragma once
// The order files of the makes that this installation writes besides RAPID: Volvo's
// dealer order file (one batch a export, appended to the day's file) and the semicolon
// file of the importer's SAP system. Bytes in the program's 8-bit code page, CR LF.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qiro::parts {

struct TMakeFileItem
{
    QString partNumber, locator, memo;
    double quantity = 0;
    int itemNo = 0;
    bool cancelled = false;
    // The quantity in the part's store unit (below 0: not known).
    double storeQuantity = -1;
    QString description;
    // The number as the make's catalogue writes it (e_part_number).
    QString catalogueNumber;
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

// The Suzuki files: 100 rows a file, "<number>_<k>.txt" with "/" of the order number as
// "_", each line the part number, TAB and the quantity with a decimal point. Empty when
// the order number cannot be a file name.
QList<QPair<QString, QByteArray>> WriteSuzukiFiles(const QString &orderNumber, const QList<TMakeFileItem> &items);

// The Nissan record file: its name from the site's name and the file order number, and the
// A, B and C records.
struct TNissanOrder
{
    QString siteName, fileOrderNumber, dealerCode, siteCode, userName, version, ownNumber;
    int orderType = 0;
};
// "<site name part><file order number with "_">.dat", at most 28 characters before ".dat";
// empty when it cannot be a file name.
QString NissanFileName(const TNissanOrder &order);
QByteArray WriteNissanOrder(const TNissanOrder &order, const QList<TMakeFileItem> &items);
// The next numbers of today's Nissan orders from the highest own order number of the day
// ("yyyymmddNN", empty when none): ORDNUM and FILE_ORDNUM.
void NissanNextNumbers(const QString &highestToday, const QDate &today, const QString &mainDealerCode,
                       QString &orderNumber, QString &fileOrderNumber);

// A name part that may stand in a file name: no path separator, "..", control character
// or character a file name cannot hold.
bool IsPlainFileNamePart(const QString &part);

// The first row not cancelled whose quantity is not whole (empty when none); "" and
// noRows set when no row is left.
QString MakeFileQuantityRefusal(const QList<TMakeFileItem> &items, bool *noRows);

// The first written text of the rows, or of `heads`, that the code page cannot hold
// (it would reach the file as '?'); empty when every one fits.
QString UnwritableMakeFileText(const QList<TMakeFileItem> &items, const QStringList &heads = {});

} // namespace qiro::parts
