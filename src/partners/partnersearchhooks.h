#pragma once
// The choosers of later areas behind the partner search's criteria and the partner's
// addresses: the vehicle code tables (the vehicles area), the counties and the
// postcodes, the settlements and the salutation templates (the CRM area). Each area fills its hook
// at start-up; until one does, its button tells that the function is not available.

#include <QDate>
#include <QString>

#include <functional>

namespace qiro::partners {

// A postcode chosen for an address: the country filters, the postcode or the city the
// list starts from; the chosen row's values come back.
struct TPartnerPostcode
{
    int countryId = 0;
    QString countryName;
    QString postcode;
    QString city;
    QString county;
    int countyId = 0;
};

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
    // True when a postcode was chosen; sortByPostcode: the list is in postcode order.
    using PostcodeChooser = std::function<bool(TPartnerPostcode &postcode, bool sortByPostcode)>;
    static PostcodeChooser &Postcode();
    // The chosen settlement's id with its name, filtered by the country (id and name);
    // on entry `name` holds the typed text.
    using SettlementChooser = std::function<int(int id, const QString &countryName, QString &name, int countryId)>;
    static SettlementChooser &Settlement();
    // The chosen salutation template, or the given text when none was chosen.
    using SalutationChooser = std::function<QString(const QString &current)>;
    static SalutationChooser &Salutation();
    // The closing date of the accounting period, as the finance area keeps it for the
    // session; none (an invalid date) until that area fills the hook.
    using ClosingDateSource = std::function<QDate()>;
    static ClosingDateSource &AccountingClosingDate();
};

} // namespace qiro::partners
