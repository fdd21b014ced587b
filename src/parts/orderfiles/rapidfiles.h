#pragma once
// The files of a Ford supplier order for RAPID: the EDIFACT ORDERS message (D.96A, EAN008;
// one stream cut into lines of 80 characters), the fixed-width in-house file for the dealer
// communication hub and the rush-order file. The bytes are the program's 8-bit code page
// with CR LF line ends, as the receiving systems take them. A value that would break a
// segment (an EDIFACT service character) or that the code page cannot hold is refused
// before anything is written, naming the field or part.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qiro::parts {

struct TRapidItem
{
    QString partNumber, locator, memo;
    // The ordered quantity (the rush file's) and the quantity in the part's store unit (the
    // EDIFACT and in-house files'; below 0: the same).
    double quantity = 0, storeQuantity = -1;
    double sentQuantity() const { return storeQuantity < 0 ? quantity : storeQuantity; }
};

struct TRapidOrder
{
    QString iln, dealerCode, shipToDealerCode, selfCountry, mainCountry, rapidNumber;
    int reference = 0;
    bool test = false;
    QDateTime now;
    // The items to send (cancelled rows already left out), locators already defaulted.
    QList<TRapidItem> items;
};

// Ford's location number, the receiver of every RAPID file.
inline constexpr const char *kFordIln = "5022629105000";

// A locator with the EDIFACT service characters replaced by "_" (empty when blank).
QString RapidLocCnv(const QString &text);
// Half to the even number.
qint64 RapidRoundQuantity(double quantity);
// The next RAPID order number of the site's range (at least five digits); false when the
// text is not a number (the text then stays).
bool NextRapidOrderNumber(QString &number, int rangeMin, int rangeMax);
// The interchange reference: the site's reference number plus its count, the count alone
// above 99999.
int RapidReferenceNumber(int referenceNumber, int siteCount);

// The first reason the order cannot be sent (empty when it can): a part number not of
// 7 characters or a quantity not whole (the export is cancelled), a value with a service
// character, a control character (it would break a line) or a character the code page lacks.
QString RapidItemRefusal(const TRapidOrder &order);
QString RapidValueRefusal(const TRapidOrder &order);

QByteArray WriteEdifactOrders(const TRapidOrder &order);
// The in-house records; empty with the reason in refusal when a value is longer than its
// field (the record would carry it cut: another quantity, another dealer).
QByteArray WriteRapidInHouse(const TRapidOrder &order, QString *refusal = nullptr);
// The rush file; locatorMode is export_suporder_to_fpo_with_locator. Empty with the reason
// in refusal when a value does not fit its field.
QByteArray WriteFpoRush(const TRapidOrder &order, int orderType, int locatorMode, QString *refusal);

} // namespace qiro::parts
