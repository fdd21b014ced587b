#pragma once
// The statistic codes whose source rows the details window lists: the page each code is
// shown on and the server method that answers it.

#include <QString>
#include <QStringList>

namespace qiro::statistics {

// The result pages of the details window, in the order of its table.
enum class EEbmDetailsPage
{
    PartsRevenue,
    PartsCosts,
    PartsSharedMargin,
    WorkshopRevenue,
    WorkshopCosts,
    WorkshopSharedMargin,
    BodyRevenue,
    BodyCosts,
    BodySharedMargin,
    NewVehicleSales,
    UsedVehicleSales,
    NewVehicleCosts,
    UsedVehicleCosts,
    VehicleStock,
    Repairs,
    Receivables,
};

// The page of a code as typed and upper-cased; false for a code the window does not know.
bool EbmDetailsPage(const QString &code, EEbmDetailsPage &page);
// Every known code, in the order of the table.
QStringList EbmDetailsCodes();
// "EBMInterface." and the code, a final "B" written as "b" ("B70B" -> "EBMInterface.B70b").
QString EbmDetailsMethod(const QString &code);

} // namespace qiro::statistics
