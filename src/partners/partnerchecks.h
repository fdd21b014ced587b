#pragma once
// The decisions of the partner card's checks before a write, apart from the dialogs
// that ask: the name-change distance, the duplicate checks' queries, the required and
// recommended fields, the consent contacts, the single-mobile rule, the credit limit of
// a transfer payment type, the server validation's result codes and the data-protection
// statement rule. The window asks and shows; these say what to ask and show.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
#include <vector>

namespace qiro::partners {

// The number of differing characters between two normalised names: the difference
// of their lengths, plus, while that is below 5, each position up to the shorter
// length whose upper-cased characters differ.
int NameChangeDistance(const QString &normalisedOld, const QString &normalisedNew);
// Whether changing the name asks: a stored name, changed beyond blanks at its ends,
// by a distance of 5 or more.
bool NameChangeNeedsQuestion(const QString &loadedName, const QString &newName, const QString &normalisedOld,
                             const QString &normalisedNew);

// One duplicate check of the card: the field it reads, its condition, the column whose
// value the search gets when the user asks to see the similar partner, the title.
struct TDuplicateCheck
{
    const char *field;
    const char *condition; // parameters :pid / :pCUS_ID and the field's own
    const char *valueParam;
    const char *comparedColumn;
    const char *keptColumn;
    int titleId;
};
const std::vector<TDuplicateCheck> &DuplicateChecks();
// The query of a check (one partner at most).
QStringList DuplicateQuery(const TDuplicateCheck &check);

// One field of the required-field table.
struct TRequiredField
{
    QString label;
    QString value;
    QString parameter; // empty: required without a parameter
    bool applies = true;
    bool visible = true;
};
// Sorts the fields into required (3, or no parameter) and recommended (2); hidden
// fields and fields that do not apply are never listed; a value of blanks or "0"
// counts as empty. `paramValue` reads an integer system parameter.
void CollectRequiredFields(const std::vector<TRequiredField> &fields,
                           const std::function<int(const QString &)> &paramValue, QStringList &required,
                           QStringList &recommended);

// The card's values that the later checks of the chain read.
struct TPartnerCheckValues
{
    int type = 0; // 0 private, 1 sole trader, 2 company, 3 contact
    QString fullName, postcode, city, address, phone, fax, mobile, email, countryText, countyText, birthName,
        motherName, personNumber, identityCardNumber, exciseNumber, contractorLicence, businessLicence,
        taxIdentificationNumber, taxNumber, euTaxNumber, thirdCountryTaxNumber, groupTaxNumber, registryNumber,
        bankAccounts, birthPlace, birthday, originType, originReason;
    bool homeCountry = true; // the country's ISO code is the locality
    bool euCountry = true;
    // Visibility of the controls that may be hidden.
    std::function<bool(const QString &label)> visible;
    // The control of a field, by its label: the refusal puts the user on the first
    // field it lists.
    std::function<QWidget *(const QString &label)> control;
};
// The required-field table of the card for these values.
std::vector<TRequiredField> RequiredPartnerFields(const TPartnerCheckValues &v, bool quickEntry);

// The consent rule: 0 when it passes, else the text id of its message (4300624 e-mail,
// 4300625 phone).
int ConsentContactsMessage(bool emailConsent, bool phoneConsent, const QString &email, const QString &phone,
                           const QString &fax, const QString &mobile);
// More than one mobile number (each ends with ";") when only one is allowed.
bool TooManyMobiles(const QString &mobile, const QString &notProvidedText);
// The text is the not-provided placeholder (compared in upper case).
bool IsNotProvided(const QString &text, const QString &notProvidedText);

// The four credit limits of the card: each settled when its amount cannot be edited,
// its monitoring is switched off or its amount is not 0.
struct TCreditLimitState
{
    bool amountEditable = true;
    bool disabled = false;
    double amount = 0;
};
// True when a transfer payment type (ptype_type 2) is chosen by a user with the right
// "cust_credit" and no credit limit is settled: the write stops.
bool TransferCreditLimitMissing(const TCreditLimitState (&limits)[4], bool hasCreditRight, bool paytypeChosen,
                                int ptypeType);
// The first limit not settled (0 stock and service, 1 stock, 2 service, 3 vehicle), -1 when
// every one is.
int FirstUnsettledCreditLimit(const TCreditLimitState (&limits)[4]);

// The server validation's result: each entry of the comma list matched against every
// code; " - caption - message" lines, critical for entries with "E", warnings for "W".
struct TServerValidationLines
{
    QStringList critical, warnings;
};
TServerValidationLines ServerValidationLines(const QString &result,
                                             const std::function<QString(int, const QString &)> &text);

// Whether the data-protection statement rule applies to the partner type.
bool PdpStatementRuleApplies(int type, bool selfEmployedAsCompany, bool companyAsPerson);

} // namespace qiro::partners
