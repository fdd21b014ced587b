/*
 * Two stateless lookups for a parameters window: one turns brand texts into the reseller codes
 * that narrow a category list, the other turns a setting name into the main tab and sub-tab to
 * open.
 */
#include "statistics/core/ebmparameters.h"

namespace qiro::statistics {

QStringList BmiResellerCodes(const QString &brandText, const QString &systemBrands)
{
    const QString brand = brandText.toUpper();
    // This brand has to match the whole text, whereas the test below only needs the name to occur
    // somewhere in both texts.
    if (brand == QLatin1String("FORD"))
        return {QStringLiteral("A"), QStringLiteral("V"), QStringLiteral("F"), QStringLiteral("K")};
    // The system brands text is taken as stored; only the session's brand is upper-cased.
    if (systemBrands.contains(QLatin1String("MERCEDES")) && brand.contains(QLatin1String("MERCEDES")))
        return {QStringLiteral("V"), QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("O")};
    return {};
}

bool BmiSettingPage(const QString &setting, TBmiPagePlace &place)
{
    static const struct
    {
        const char *name;
        EBmiMainTab main;
        int sub;
    } kSettings[] = {
        {"dealertype", EBmiMainTab::Sales, 0},      {"part_cost", EBmiMainTab::Sales, 2},
        {"service_cost", EBmiMainTab::Service, 1},  {"service_body_cost", EBmiMainTab::Service, 2},
        {"new_car_cost", EBmiMainTab::Vehicles, 1}, {"used_car_cost", EBmiMainTab::Vehicles, 2},
        {"rent_cost", EBmiMainTab::Rental, -1},     {"service_sell", EBmiMainTab::Sales, 1},
        {"new_car_type", EBmiMainTab::Vehicles, 0},
    };
    for (const auto &s : kSettings)
        if (setting == QLatin1String(s.name)) {
            // Written on a match only, so a caller that gets false still holds its previous place.
            place = {s.main, s.sub};
            return true;
        }
    return false;
}

} // namespace qiro::statistics
