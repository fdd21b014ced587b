#pragma once
// The choosers of later areas behind the partner search's criteria: the vehicle code
// tables (the vehicles area) and the counties (the CRM area). Each area fills its hook
// at start-up; until one does, its button tells that the function is not available.

#include <QString>

#include <functional>

namespace qiro::partners {

enum class TVehicleCodeKind
{
    Model,
    MotorType,
    Design,
    Equipment
};

struct TPartnerSearchHooks
{
    // The chosen row's id with its name in `name`, or `id` with `name` unchanged when
    // nothing was chosen. On entry `name` holds the text the list is filtered by.
    using VehicleCodeChooser = std::function<int(TVehicleCodeKind kind, int id, QString &name)>;
    // The chosen county's id with its name, filtered by the country (id and name).
    using CountyChooser = std::function<int(int id, const QString &countryName, QString &name, int countryId)>;

    static VehicleCodeChooser &VehicleCode();
    static CountyChooser &County();
};

} // namespace qiro::partners
