#pragma once
// The warranty certificate of a workshop repair ("J Ó T Á L L Á S I   J E G Y"): the
// invoice, customer, vehicle, cost, odometer and dates of the repair, the own site's
// name and address, the legal texts and, in the detail forms, the repaired items of
// the invoice. Printed through the print dialog or, when asked, straight on the
// default printer.

#include <QDateTime>
#include <QString>

#include <memory>

namespace qiro::report {
class TZBandReport;
}

struct TWarrantyData
{
    QString invoiceNumber, customerName, licencePlate, carType;
    double repairCost = 0, odometer = 0;
    QDateTime repairStart, completion, warrantyEnd;
    int invoiceId = 0;
    bool withCarType = true, withItems = false, withDates = true;
    // The simple form's logo and its footer of sites and makes.
    bool withLogoAndFooter = false;
    // The head and body texts are the dealer's rich-text files on the server, in the
    // heights the warranty card's settings keep; the form then carries no site data.
    bool richText = false;
};

// The report of the certificate (the items read from the server for the detail forms).
std::unique_ptr<qiro::report::TZBandReport> BuildWarrantyReport(const TWarrantyData &data);

void PrintWarrantyCertificate(const QString &invoiceNumber, const QString &customerName, const QString &licencePlate,
                              double repairCost, double odometer, const QDateTime &completion, bool printAtOnce);
void PrintWarrantyCertificateDetail(int invoiceId, const QString &invoiceNumber, const QString &customerName,
                                    const QString &licencePlate, const QString &carType, double repairCost,
                                    double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                    const QDateTime &warrantyEnd, bool printAtOnce);
// The rich-text forms: the head and body of the warranty card's templates around the values.
void PrintWarrantyCertificateRtf(const QString &invoiceNumber, const QString &customerName,
                                 const QString &licencePlate, const QString &carType, double repairCost,
                                 double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                 const QDateTime &warrantyEnd, bool printAtOnce);
void PrintWarrantyCertificateRtfDetail(int invoiceId, const QString &invoiceNumber, const QString &customerName,
                                       const QString &licencePlate, const QString &carType, double repairCost,
                                       double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                       const QDateTime &warrantyEnd, bool printAtOnce);
