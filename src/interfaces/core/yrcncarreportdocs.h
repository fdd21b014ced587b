#pragma once
// The search documents of the importer's new-vehicle report lists (sales, company cars,
// expected sales and the vehicles' documents). Dates travel as the client's short date
// text, no date as the day the client's dates count from, together with the format
// itself; a ticked "not given" box is "y" while both dates of its range are still sent.

#include <QDate>
#include <QString>
#include <QVariant>

namespace qiro::interfaces {

// A date of a report document: the short date (a time after it when not midnight); no
// date as 30 December 1899.
QString ReportDateText(const QDateTime &value);
QString ReportDateText(const QDate &day);

struct TYrcReportRange
{
    QDate from, to;
    bool notGiven = false;
};

enum class TYrcReportKind
{
    Sell,
    SellCC,
    Expected,
    Documents
};

struct TYrcNcarReportCriteria
{
    TYrcReportRange invoiced, retail, closed, finalized, sent;
    QString orderNo, vin;
    // The dealer looked at: the chosen one on the importer's side (null: all), else the
    // connection's own customer.
    QVariant customerId;
    int remoteCustomerId = 0, remoteUserId = 0;
    bool importer = false;
    // 1 new, 2 used, 3 all (sales report only).
    int vehicleType = 3;
};

// The document of the kind's search, with the legal-form and programme names in the
// user's language.
QVariant NcarReportSearchDocument(TYrcReportKind kind, const TYrcNcarReportCriteria &c,
                                  const QString &shortDateFormat);

// The local names of a vehicle document, never leading out of their folder: an opened one
// is "<file GUID>.<extension>" (no dot without an extension), an exported one
// "<VIN>_<position>" and the extension of its file name, dot included.
QString NcarDocumentOpenName(const QString &fileGuid, const QString &extension);
QString NcarDocumentExportName(const QString &vin, int position, const QString &fileName);

} // namespace qiro::interfaces
