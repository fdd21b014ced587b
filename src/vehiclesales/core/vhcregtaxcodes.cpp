/*
 * Turns vehicle attributes into the small integer codes a tariff request uses, through functions
 * that keep no state. Unmatched input yields a fallback, not an error: Other for the category, 0
 * for the rest.
 */
#include "vehiclesales/core/vhcregtaxcodes.h"

namespace qiro::vhc {

TVhcTaxCategory VhcTaxCategoryOf(int code)
{
    switch (code) {
    case 0:
        return TVhcTaxCategory::Passenger;
    case 1:
        return TVhcTaxCategory::Truck;
    case 2:
        return TVhcTaxCategory::Motorcycle;
    default:
        return TVhcTaxCategory::Other;
    }
}

int VhcTaxServerCategoryCode(TVhcTaxCategory category)
{
    switch (category) {
    case TVhcTaxCategory::Passenger:
        return 1;
    case TVhcTaxCategory::Motorcycle:
        return 2;
    default:
        return 0;
    }
}

int VhcTaxFuelTypeCode(int fuelId)
{
    return fuelId == 1 || fuelId == 2 || fuelId == 5 || fuelId == 6 ? fuelId : 0;
}

const QStringList &VhcEmissionStandards()
{
    static const QStringList standards{QStringLiteral("Euro 1"), QStringLiteral("Euro 2"),
                                       QStringLiteral("Euro 3"), QStringLiteral("Euro 4"),
                                       QStringLiteral("Euro 5"), QStringLiteral("Euro 6")};
    return standards;
}

int VhcEmissionStandardCode(const QString &standard)
{
    // A text not in the list gives indexOf -1, so adding 1 makes it 0. The match is exact, so
    // "euro 4" also gives 0.
    return int(VhcEmissionStandards().indexOf(standard)) + 1;
}

int VhcEmissionStandardForEnvironmentClass(const QString &environmentClass)
{
    bool ok = false;
    const int value = environmentClass.toInt(&ok);
    // Only the plain class numbers count ("05" or " 6" stand for nothing).
    if (!ok || QString::number(value) != environmentClass)
        return 0;
    if (value >= 0 && value <= 3)
        return 1;
    if (value == 4)
        return 2;
    // Classes 6 to 17 go in threes: 6-8 give 3, 9-11 give 4, 12-14 give 5 and 15-17 give 6. Class
    // 5 falls through to 0.
    if (value >= 6 && value <= 17)
        return 3 + (value - 6) / 3;
    return 0;
}

int VhcProductYears(const QDate &produced, const QDate &today)
{
    if (!produced.isValid() || !today.isValid())
        return 0;
    // Leap days are not allowed for: 730 days give 2, 729 give 1.
    return int(produced.daysTo(today) / 365);
}

} // namespace qiro::vhc
