#pragma once
// The two printed lists of the trip log: the fuel settlement of one car for a period
// (informative, a new voucher, or a reprint) with the total in words, and the payable
// costs per project, per employee and in all. Each is laid out as bands for the
// band-report engine; the amounts are kept beside them.

#include "documents/report/bandreport.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qiro::fleet {

class TDMTrafic;

struct TTripLogReport
{
    QString title;
    qiro::report::TBand header;
    QList<qiro::report::TBand> bands;
    // The fuel settlement's amounts, unrounded.
    double fuelCostPerKm = 0, costPerKm = 0, totalPayable = 0, totalKm = 0;
    bool anyTrip = false;
    // The project list's sums by project and employee name, and the grand total.
    QList<std::pair<QString, double>> projectSums, employeeSums;
    double grandTotal = 0;
};

// List mode 0 first print of a voucher, 1 reprint, 2 informative. The data module's
// settlement queries must be open.
TTripLogReport BuildFuelSettlement(TDMTrafic &dm, int listMode, const QDate &from, const QDate &to);
// The data module's project query must be open.
TTripLogReport BuildProjectCostList(TDMTrafic &dm, const QString &title, const QDate &from, const QDate &to);

// One trip's cost from its own stored values.
double TripCost(double mileage, double distance, double petrolPrice, double amort);

void PrintTripLogReport(QObject *owner, const TTripLogReport &report);

} // namespace qiro::fleet
