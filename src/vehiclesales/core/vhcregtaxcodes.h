#pragma once
// How the registration tax and property duty calculators code a vehicle for the server's
// tariff: the category as the callers keep it and as the tariff knows it, the fuel types the
// tariff tells apart, the exhaust emission standard, the age in whole years and the
// standard an environmental class stands for.

#include <QDate>
#include <QString>
#include <QStringList>

namespace qiro::vhc {

// The callers' category: 0 passenger car, 1 lorry, 2 motorcycle, 3 other.
enum class TVhcTaxCategory
{
    Passenger = 0,
    Truck = 1,
    Motorcycle = 2,
    Other = 3
};

// Any code outside 0 to 2 is "other".
TVhcTaxCategory VhcTaxCategoryOf(int code);
// The tariff's code: passenger car 1, motorcycle 2, everything else 0.
int VhcTaxServerCategoryCode(TVhcTaxCategory category);
// The fuel ids the tariff tells apart (1, 2, 5, 6); any other fuel is 0.
int VhcTaxFuelTypeCode(int fuelId);
// "Euro 1" to "Euro 6".
const QStringList &VhcEmissionStandards();
// 1 to 6 for "Euro 1" to "Euro 6", 0 for anything else.
int VhcEmissionStandardCode(const QString &standard);
// The standard an environmental class (its text) stands for; 0 when it stands for none.
int VhcEmissionStandardForEnvironmentClass(const QString &environmentClass);
// The vehicle's age in whole years: whole days from production to today, 365 a year.
int VhcProductYears(const QDate &produced, const QDate &today);

} // namespace qiro::vhc
