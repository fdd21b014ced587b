#pragma once
// The rules of vehicle deals that need no server and no window: whether a sale
// direction fits a partner's tax data, which partner fields a required-field check
// looks at, the percent/net/gross codes of discount items, and the columns the
// one-column helpers may name. Qt Core only.

#include <QString>
#include <QStringList>

namespace qiro::vhc {

// What the sale direction check reads of a partner's tax data.
struct TSaleDirectionPartner
{
    bool foreign = false, company = false, euMember = false;
    QString euTaxNumber, thirdCountryTaxNumber, taxWarehousePlace, groupTaxNumber;
};

// Why a sale direction does not fit: the text id and its default (with %s for the
// partner's name); id 0 when it fits.
struct TSaleDirectionRefusal
{
    int textId = 0;
    const char *defaultText = "";
};

// Sale directions 2 to 7 are checked against the partner; every other one fits. An
// empty own group tax number refuses direction 7.
TSaleDirectionRefusal CheckSaleDirection(int exportType, const TSaleDirectionPartner &partner,
                                         const QString &ownGroupTaxNumber);

// One partner field of the required-field check.
enum class TCusFieldCondition
{
    Always,
    NoPhoneAtAll, // phone, mobile and fax all empty
    NotCompany,   // type is not 'T'
    NotPrivate    // type is not 'M'
};
struct TCusRequiredField
{
    int code = 0;
    const char *column = nullptr;
    int captionId = 0;
    const char *caption = nullptr;
    TCusFieldCondition condition = TCusFieldCondition::Always;
};
// The field of a code; null for a code the check does not know.
const TCusRequiredField *FindCusRequiredField(int code);
// Whether the field is looked at for a partner of the type ('M' private, 'T' company,
// others such as 'E') and those phone numbers.
bool CusRequiredFieldApplies(const TCusRequiredField &field, const QString &type, const QString &phone,
                             const QString &mobile, const QString &fax);

// "P" percent (item 0), "N" net (1), "B" gross (2); anything else is item 0.
int PnbRadioIndex(const QString &code);
QString PnbRadioCode(int index);

// The vehicle_order columns the one-column update may set, and the expressions the
// one-column read may select (upper case). Callers add theirs here, never a name typed
// by a user.
bool IsVehicleOrderUpdateColumn(const QString &column);
bool IsVehicleOrderReadExpression(const QString &expression);
bool IsVhcNegotiationUpdateColumn(const QString &column);
bool IsVhcNegotiationReadExpression(const QString &expression);
// A plain alias (letters, digits, underscore, not starting with a digit).
bool IsSqlAlias(const QString &alias);

// The commission column of vehicle_order for a claim type's setting code; empty for a
// code other than the three of financing, liability and comprehensive insurance.
QString VhcCommissionColumn(const QString &settingCode);

// The select-list call of the BMI price value of an order number column (a plain or
// qualified column name) for an item name and kind, the two texts quoted with their
// quotes doubled; empty when the column is not a column name.
QString FormatBmiPriceValueCall(const QString &orderNumberColumn, const QString &itemName,
                                const QString &kind);

// The option lists' SQL texts and the named parameters each holds (only those of the
// conditions it contains). An empty text list means nothing is to be selected.
struct TVhcSqlText
{
    QStringList lines;
    QStringList params;
};
TVhcSqlText BuildNcarOptionsPrice2TmpSql(const QString &optionsType, int headId);
TVhcSqlText BuildNcarOptionsChoiceSql(int basicTypeId, int headId);
TVhcSqlText BuildNcarOptionsByTypeSql(const QString &optionsType, int basicTypeId,
                                      const QString &basicDataId);
TVhcSqlText BuildNcarOptionsPriceTmpSql(const QString &optionsType, int headId);

} // namespace qiro::vhc
