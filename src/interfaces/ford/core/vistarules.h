#pragma once
// The rules of the Ford VISTA order-to-delivery query that need no window: the search
// statement with its named values, the interface request of one record, and the engine
// number a VIN gives.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::ford {

struct TVistaSearchFilter
{
    QDate dateFrom, dateTo;
    QString factoryOrderNumber, vin, orbitNumber, orbitVersion;
    bool deletedToo = false;
    bool unpairedOnly = false;
};

struct TVistaSearchSql
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Every column of the records, the paired vehicle order's own order number and card id
// and the status name; the typed texts only as named values (the LIKE filters take the
// user's % and _). Without a version and "Deleted" the deleted records are left out.
TVistaSearchSql VistaSearchSql(const TVistaSearchFilter &filter);

// The request of the live interface data of a record: its ORBIT number and version, or
// the latest version when none or "0" is shown.
QVariant VistaInterfaceRequest(const QString &orbitNumber, const QString &orbitVersion);

// The engine number a VIN of exactly 17 characters carries (its last seven); empty otherwise.
QString VistaEngineNumber(const QString &vin);

// The payment of an eCommerce order: its type, then the card type and the last four
// digits where the order has them.
QString VistaPaymentText(const QString &type, const QString &cardType, const QString &lastFourDigits);
// The member ids of an eCommerce customer (a JSON text whose "result" holds "memberIds"),
// one per line, without quotes and brackets.
QStringList VistaMemberIds(const QString &details);

} // namespace qiro::ford
