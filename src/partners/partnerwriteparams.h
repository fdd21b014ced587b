#pragma once
// The partner card's values as the record write sends them: one named parameter per
// card field of PKG_CUS.INSERT_CUSTOMER / PKG_CUS.UPDATE_CUSTOMER. Texts go trimmed and
// as one blank when empty, an empty lookup as -1, a check box as "y" or one blank.

#include "base/params.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <optional>

namespace qiro::partners {

// A credit limit on the card: the switch, the amount shown, and what the record held
// when the card was loaded (no value: no limit).
struct TCardCredit
{
    bool disabled = false;
    double amount = 0;
    std::optional<double> loaded;
};

struct TPartnerCardValues
{
    int type = 0; // 0 private person, 1 sole trader, 2 company, 3 contact
    QString code, fullName, salutation, forename, surname, birthName, motherName, personNumber,
        identityCardNumber, exciseNumber, contractorLicence, businessLicence, groupTaxNumber,
        taxIdentificationNumber, place, employment, birthPlace;
    bool male = true;
    QDate birthday;
    bool birthdayWithYear = true;
    QDate nameday;
    int titleId = -1, suffixId = -1;
    QString postcode, city, address;
    bool addressDetailsVisible = false;
    QStringList addressDetails; // nine texts in the order of the parameters
    QString taxNumber, taxStockPlace, euTaxNumber, thirdCountryTaxNumber, registryNumber;
    bool euTaxNumberVisible = true, thirdCountryTaxNumberVisible = false;
    int currencyId = -1, paytypeId = -1, invoiceLanguageId = -1;
    bool transmissionVisible = false;
    QString transmissionType;
    double payDeadline = 0;
    // No value: none was ever given (stored as null, not as 0).
    std::optional<double> transitTime;
    bool defaultDeadline = true, stockAdvanceNotRequired = false, serviceAdvanceNotRequired = false,
         gatherer = false, shipmentWithoutPrice = false, creditMonitoringDisabled = false;
    // Vehicle, stock and service, stock, service.
    TCardCredit vehicleCredit, stockServiceCredit, stockCredit, serviceCredit;
    QStringList bankAccounts;
    QString memo, phone, mobile, fax, email, webAddress, drivingLicenceNumber, drivingLicenceIssuedBy;
    QDate drivingLicenceIssueDate, drivingLicenceValidityDate;
    int countryId = 0, countyId = 0, approachId = 0, originTypeId = 0, originReasonId = 0;
    QString countryText, countyText, approachText, originTypeText, originReasonText;
    bool fleetCustomer = false;
    QString cupid, fleetCode, siteCode;
    bool deleted = false, inactive = false;
    QString shipmentFileFormat;
    bool autoShipment = false;
    QString invoiceFileFormats;
    int vip = 0;
    bool problematic = false, moved = false, dead = false;
    bool pdpVisible = false;
    // The fourteen data-protection flags in the order of DataProtectionColumns().
    bool pdp[14] = {};
    QDate pdpBegin, pdpEnd, pdpRevocation;
};

struct TPartnerWriteContext
{
    bool insert = false;
    int cusId = 0;
    QString siteCode;
    bool forceNewVersion = false;
    bool deleteDiffAccountRelation = false, updateAllOtherCessnum = false;
    bool hasCreditRight = false;
};

// The parameters of the write, by name.
qiro::Params PartnerWriteParams(const TPartnerCardValues &card, const TPartnerWriteContext &context);

// The card's values as a stored partner record holds them, its columns read by name (a
// missing or null column reads as an invalid value). The card starts from these, so the
// fields it does not show go back to the write as they were stored.
TPartnerCardValues PartnerCardValuesOfRecord(const std::function<QVariant(const char *column)> &column);

} // namespace qiro::partners
