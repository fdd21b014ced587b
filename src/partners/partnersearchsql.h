#pragma once
// The partner search's statement: the criteria as the search page holds them, and the
// steps that turn them into one Oracle-dialect SELECT (the pending partner or duplicate
// criterion, the data-quality, data-protection, profile, vehicle and identity criteria,
// the result columns and the joins they need).
//
// Every typed value reaches the text as a string literal with its apostrophes doubled
// (the SQL builders' quoting routine) or as a number the program parsed; no typed text
// is spliced raw. No widget is needed: the window fills the criteria, the builder gives
// the text.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace qiro::partners {

// A three-state check box: grey (no filter), checked (true), unchecked (false).
enum class TriState
{
    Grey,
    Checked,
    Unchecked
};

struct TDateRange
{
    QDate from, to;
    bool isSet() const { return from.isValid() || to.isValid(); }
};

// The card's duplicate checks hand one value over to the next run, in this order.
enum DuplicateSlot
{
    dsName,
    dsTaxNumber,
    dsEuTaxNumber,
    dsRegistryNumber,
    dsPersonNumber,
    dsIdentityCardNumber,
    dsExciseNumber,
    dsContractorLicence,
    dsBusinessLicence,
    dsTaxIdentificationNumber,
    dsCode,
    DuplicateSlotCount
};

struct TPartnerSearchCriteria
{
    // The button bar.
    bool includeDeleted = false, includeInactive = false, archive = false, substring = false, synonyms = false,
         alerts = false;

    // Identity (simple and complex pages).
    QString code, fullName, postcode, city, address;
    int countryId = 0, countyId = 0;
    QString countryText, countyText;
    QString bankAccount, groupTaxNumber, taxIdentificationNumber, thirdCountryTaxNumber, euTaxNumber, taxNumber,
        registryNumber, personNumber, identityCardNumber, email;

    // Profile (complex and other pages).
    int managerId = 0;
    QString managerText;
    bool memoFilled = false;
    QString memo, businessLicence, exciseNumber, phone, guid, id, cupid, createUser;
    bool phoneNoNormalize = false;
    bool kindPrivate = true, kindSoleTrader = true, kindCompany = true, kindContact = true;
    bool contactKindVisible = false;
    bool male = false, female = false;
    QStringList custypeKeys, contactTypeKeys, activityKeys, paytypeKeys, titleKeys, suffixKeys, createSiteCodes,
        cusSiteCodes;
    int linkedCusId = 0;
    TDateRange modifyDate, createDate;
    int vip = -1;  // -1 none, else the item
    int kata = 0;  // 0 all, 1 KATA, 2 not KATA
    bool actionDiscount = false, contractDiscount = false, moreDiscountGroups = false, problematic = false,
         moved = false, dead = false, hasEmail = false, hasMobile = false, creditMonitoringDisabled = false,
         stockServiceCredit = false, stockCredit = false, serviceCredit = false, vehicleCredit = false,
         stockAdvanceNotRequired = false, serviceAdvanceNotRequired = false, gatherer = false,
         shipmentWithoutPrice = false, invoiceMailFormat = false;
    TriState attachmentType = TriState::Grey;
    int attachmentTypeId = 0;

    // Vehicles (0: the partner pays for the vehicle, 1: owns it).
    int carLink = 0;
    bool fleetCustomer = false;
    QString fleetCode, vehicleCountFrom, vehicleCountTo, vin, plate, carModel, motorType, design, complement,
        brand, colour;
    TDateRange production, lastSale, firstRegistration, motValidity, greenCardValidity, nextRevision,
        guaranteeValidity, extraGuaranteeValidity, assistanceValidity, serviceVisit, contract, release;
    QDate noServiceVisitSince;

    // Purchases: the performance period, the net turnover and the invoice numbers; the
    // seven boxes are all checked when the window opens.
    TDateRange purchasePeriod;
    bool otherSiteItems = true, saleNewVehicle = true, saleUsedVehicle = true, saleRentVehicle = true,
         saleParts = true, saleService = true, saleOthers = true;
    double amountFrom = 0, amountTo = 0;
    QString invoiceNumberFrom, invoiceNumberTo;

    // Data protection: the fourteen flags in the order of the page, the dates, the controller.
    std::array<TriState, 14> pdp{};
    TDateRange pdpBegin, pdpEnd, pdpRevocation;
    int controllerId = 0;
    QString controllerText;

    // Data quality: 14 validity tests, 15 filled tests, 3 online-validation tests.
    std::array<TriState, 14> valid{};
    std::array<TriState, 15> filled{};
    std::array<TriState, 3> online{};
};

// What the run needs from its surroundings.
struct TPartnerSearchContext
{
    bool autoCusCode = false;
    // The not-provided placeholder of the phone and e-mail fields.
    QString notProvidedText;
    // The language number (the active language index + 1).
    int languageNumber = 1;
    // The number of rows a fast run may bring (0: not a fast run).
    int fastRowLimit = 0;
    // The text of a text id (the program's language lookup).
    std::function<QString(int id, const QString &defaultText)> text;
    // Splits a typed invoice number into prefix, year and serial (the server's prefix
    // routine); false when the prefix is refused. Without it no invoice-number
    // condition is made.
    std::function<bool(const QString &number, QString &prefix, int &year, int &serial)> splitVoucherNumber;
};

struct SearchStatementParts
{
    QString select, joins, conditions;
    bool pending = false, enough = false, vehicle = false, repairOrder = false, vehicleOrder = false, fast = false;
};

class PartnerSearchSql
{
public:
    // `chosen` is the chosen-field list (built captions); the steps add display fields
    // to it (`added` tells which ones, in order).
    PartnerSearchSql(TPartnerSearchCriteria &criteria, QStringList &chosen, const TPartnerSearchContext &context);

    // The whole statement, line by line. False with `error` set when a criterion holds
    // text that cannot be used (a vehicle count that is not a whole number); nothing is
    // built then.
    bool Build(int initialCusId, std::array<QString, DuplicateSlotCount> &duplicates, QStringList &lines,
               QString &error);

    const SearchStatementParts &Parts() const { return m_parts; }
    // The select-list position (0-based, counting every column of the statement) of
    // each chosen field's expression, by built caption.
    const QList<QPair<QString, int>> &FieldPositions() const { return m_positions; }
    QStringList AddedFields() const { return m_added; }

    // The steps, public for the window and the tests.
    void AddPendingCriterion(int initialCusId, std::array<QString, DuplicateSlotCount> &duplicates);
    void AddValidationCriteria();
    void AddDataProtectionCriteria();
    void AddPurchaseCriteria();
    void AddProfileCriteria();
    bool AddVehicleCriteria(QString &error);
    void AddIdentityCriteria();
    void BuildResultColumns();
    void AddRequiredJoins();
    QStringList AssembleSearchStatement() const;

    // The eleven arguments of the turnover function for the purchase criteria.
    QString PurchaseFunctionArguments() const;

    // Adds a display field by name at the position (-1: at the end) unless chosen.
    void AddDisplayField(const QString &fieldName, int position = -1);

private:
    QString tx(int id, const char *text) const;
    QString likeValue(const QString &value, bool leading, bool trailing = true) const;
    void andLine(const QString &condition);
    void textLike(const QString &value, const QString &column, bool leading);
    void textEqual(const QString &value, const QString &column);
    void dateRange(const TDateRange &range, const QString &column);
    void selectColumn(const QString &expression, const QString &alias);
    void selectExpr(const QString &expressionWithAlias);

    TPartnerSearchCriteria &m_c;
    QStringList &m_chosen;
    TPartnerSearchContext m_ctx;
    SearchStatementParts m_parts;
    QList<QPair<QString, int>> m_positions;
    QStringList m_added;
    int m_selectCount = 3; // cus_id, cus_guid, dupl_cessnum come first
};

// The three data-quality groups' column tests, for the page's captions and the tests.
struct TValidationTest
{
    const char *control;
    const char *checked;
    const char *unchecked;
    const char *caption; // what the box says it filters
};
const std::array<TValidationTest, 14> &ValidityTests();
const std::array<TValidationTest, 15> &FilledTests();
const std::array<const char *, 14> &DataProtectionColumns();

// The criteria that follow the user's data-protection rights, one group per row of the
// card's field groups: a group shows, and searches, only for a user holding one of its
// rights. `controls` are the search page's control names (a page name stands for the
// whole page); `clear` sets the group's criteria back to "no filter".
struct TCriteriaRightGroup
{
    QStringList rights;
    QStringList controls;
    std::function<void(TPartnerSearchCriteria &)> clear;
};
const std::vector<TCriteriaRightGroup> &SearchCriteriaRightGroups();
// Clears the criteria of every group the user holds none of the rights of: a criterion
// the user may not see never searches, not even from a saved set.
void WithholdSearchCriteria(TPartnerSearchCriteria &c, const std::function<bool(const QStringList &)> &hasAnyRight);

} // namespace qiro::partners
