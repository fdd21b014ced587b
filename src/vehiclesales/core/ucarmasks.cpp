/*
 * Records which fields of a used-vehicle card were changed and turns the marks into the data to
 * save. Mark sets positions in two masks, one for the basic data and one for the car; the two
 * build functions then walk the marked positions in ascending order, take the raw value stored
 * under the same position and convert it by the kind its table gives. The basic data become an
 * UPDATE with named parameters, the car data a parameter list. A position both marked and missing
 * from the raw values is written as an empty, zero or null value, so callers must supply the
 * values of what they mark.
 */
#include "vehiclesales/core/ucarmasks.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

namespace qiro::vehiclesales {

namespace {

// How a raw value becomes the value of its column, applied by umValue. The kinds differ above all
// in what an empty value turns into: a number becomes 0, a key, date or flag becomes null, an
// index -1.
enum class UmKind
{
    Text,        // as typed
    TrimmedText, // without leading and trailing blanks
    Memo,        // trimmed, first 2,000 characters
    Number,
    Date,
    PositiveKey, // the id when greater than 0, else null
    NonZeroKey,  // the id when not 0, else null
    Flag,        // 'y' or null
    Index,       // item index, -1 when none
    Boolean01,   // 1 ticked, 0 not
};

struct UmBasicColumn
{
    // The place in the mask, counted from 1. The numbers have gaps, so a row is found by comparing
    // this field and not by indexing the table.
    int position;
    const char *column;
    UmKind kind;
};

// The basic-data positions with one plain column each; 12, 18, 22 and 30 are written by
// rules of their own.
constexpr UmBasicColumn umBasicColumns[] = {
    {1, "MODEL_YEAR", UmKind::Text},
    {2, "TACHOMETER_STATE", UmKind::Number},
    {3, "NUMBER_OF_OWNER", UmKind::Number},
    {4, "MEMO", UmKind::Memo},
    {6, "PURCHASE_PRICE_BR", UmKind::Number},
    {7, "PURCHASE_CONTRACT_NUMBER", UmKind::Text},
    {8, "PURCHASE_DATE", UmKind::Date},
    {9, "PURCHASE_TYPE", UmKind::Index},
    {10, "CUSTOMER_ID", UmKind::PositiveKey},
    {11, "CUSTOMER_CONTACT_ID", UmKind::PositiveKey},
    {13, "FINANCIER_CONTACT_ID", UmKind::PositiveKey},
    {14, "SELLER_ID", UmKind::PositiveKey},
    {15, "SELLER_CONTACT_ID", UmKind::PositiveKey},
    {16, "SALES_TYPE", UmKind::Index},
    {17, "PLANNED_PRICE_BR", UmKind::Number},
    {18, "CONTRACT_PRICE_BR", UmKind::Number},
    {20, "RELEASE_DATE", UmKind::Date},
    {21, "PLANNED_PRICE_MINIMAL_BR", UmKind::Number},
    {23, "CONSIGN_COMMISSION_PERCENTAGE", UmKind::Number},
    {24, "CONSIGN_CONTRACT_REVIEW_DATE", UmKind::Date},
    {25, "PROJECTGUID", UmKind::Text},
    {26, "DISCOUNT_PRICE_DEALER_BR", UmKind::Number},
    {27, "DISCOUNT_PERCENTAGE_DEALER", UmKind::Number},
    {28, "EXPECTED_RELEASE", UmKind::Date},
    {29, "CONTRACT_PRICE_BR", UmKind::Number},
    {31, "VAT_TYPE", UmKind::Boolean01},
    {32, "TAX_ID", UmKind::NonZeroKey},
    {33, "FINANCED_CONTRACT_NUMBER", UmKind::Text},
    {34, "CONTRACT_MEMO", UmKind::Memo},
    {35, "FINANCED_MEMO", UmKind::Memo},
    {36, "DEPOSIT_PRICE_BR", UmKind::Number},
    {37, "MARKET_PRICE", UmKind::Number},
    {38, "OVERVALUATION_PRICE", UmKind::Number},
    {39, "CREDIT_PRICE", UmKind::Number},
    {40, "PAYMENT_PRICE", UmKind::Number},
    {41, "COMPENSATION_PRICE", UmKind::Number},
    {42, "OTHER_PURCHASE_PRICE", UmKind::Number},
    {43, "OTHER_PURCHASE_PRICE_DIFF", UmKind::Number},
    {44, "OTHER_OVERVALUATION_PRICE", UmKind::Number},
    {45, "ACTION_SOURCE_ID", UmKind::PositiveKey},
    {46, "SALESMAN_USR_ID", UmKind::NonZeroKey},
    {47, "STOCK_ELIMINATION_INDICATOR", UmKind::Flag},
    {48, "PURCHASE_USR_ID", UmKind::NonZeroKey},
    {49, "CONDITION_SURVEYING_USR_ID", UmKind::NonZeroKey},
    {50, "CONDITION_SURVEYING_DATE", UmKind::Date},
    {51, "VEHICLE_LEASING_OWN_MANAGED", UmKind::Flag},
    {52, "EMPLOYEE_USE_USR_ID", UmKind::NonZeroKey},
    {53, "EMPLOYEE_USE_FROM", UmKind::Date},
    {54, "EMPLOYEE_USE_TO", UmKind::Date},
    {55, "EMPLOYEE_USE_PURPOSE", UmKind::TrimmedText},
    {56, "EMPLOYEE_USE_DOMAIN", UmKind::TrimmedText},
    {57, "USAGE_OBLIGATION", UmKind::Flag},
    {58, "USAGE_OBLIGATION_DATE", UmKind::Date},
    {59, "RELATED_ORDER_NUMBER", UmKind::Text},
    {60, "ASSET_FLG", UmKind::Flag},
    {61, "DECOMMISSIONING_FLG", UmKind::Flag},
    {62, "DECOMMISSIONING_FROM", UmKind::Date},
    {63, "DECOMMISSIONING_TO", UmKind::Date},
    {64, "DECOMMISSIONING_USR_ID", UmKind::NonZeroKey},
    {65, "SITE_ID", UmKind::PositiveKey},
    {106, "BRAND_ID", UmKind::PositiveKey},
    {107, "CUSTOMER_STATUS", UmKind::Index},
};

// The order is that of the consignCosts list: entry i of the list goes into column i here. The
// loop in BuildUcarBasicDataUpdate counts to 9, so the table and that bound must change together.
constexpr const char *umConsignCostColumns[] = {
    "CONSIGN_INSURANCE_PRICE_BR", "CONSIGN_OFFICCHARGES_PRICE_BR", "CONSIGN_TRANSPORT_PRICE_BR",
    "CONSIGN_OTHER_PRICE_BR",     "CONSIGN_ACTION_PRICE_BR",       "CONSIGN_EXPORT_FEE_PRICE_BR",
    "CONSIGN_PARKING_PRICE_BR",   "CONSIGN_REGISTR_PRICE_BR",      "CONSIGN_FUTURE_COST_BR",
};

// A null that still carries its type, so that the parameter is bound as a number, text or
// date-time even without a value.
QVariant umNull(QMetaType::Type type)
{
    return QVariant(QMetaType(type));
}

QVariant umValue(UmKind kind, const QVariant &raw)
{
    switch (kind) {
    case UmKind::Text:
        return raw.toString();
    case UmKind::TrimmedText:
        return raw.toString().trimmed();
    case UmKind::Memo:
        // Trimmed before it is cut, so leading blanks do not use up the 2,000 characters.
        return raw.toString().trimmed().left(2000);
    case UmKind::Number:
        // A missing or unreadable number becomes 0, not null.
        return raw.toDouble();
    case UmKind::Date: {
        const QDate d = raw.toDate();
        // Bound as midnight of the day; an invalid date clears the column.
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : umNull(QMetaType::QDateTime);
    }
    case UmKind::PositiveKey:
        return raw.toInt() > 0 ? QVariant(raw.toInt()) : umNull(QMetaType::Int);
    case UmKind::NonZeroKey:
        // Differs from PositiveKey for negative ids: -5 is kept here and would be null there.
        return raw.toInt() != 0 ? QVariant(raw.toInt()) : umNull(QMetaType::Int);
    case UmKind::Flag:
        return raw.toBool() ? QVariant(QStringLiteral("y")) : umNull(QMetaType::QString);
    case UmKind::Index:
        // 0 is a real choice, the first item, so an absent value must become -1 to stay apart from
        // it.
        return raw.isValid() ? raw.toInt() : -1;
    case UmKind::Boolean01:
        return raw.toBool() ? 1 : 0;
    }
    return QVariant();
}

// Oracle takes an empty string for null; a single blank keeps the parameter a real value when the
// field was emptied.
QString umTrimmedOrBlank(const QVariant &raw)
{
    const QString t = raw.toString().trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// The same conversion as UmKind::Date, for the parameters of the car.
QVariant umDateParam(const QVariant &raw)
{
    const QDate d = raw.toDate();
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : umNull(QMetaType::QDateTime);
}

} // namespace

TUcarModifiedMasks::TUcarModifiedMasks()
{
    Clear();
}

// Both masks get their full length here, and the other methods index into them on the strength of
// that. The constructor calls it, so a new object starts with nothing marked.
void TUcarModifiedMasks::Clear()
{
    m_basic = QString(UcarMaskLength, u' ');
    m_car = QString(UcarMaskLength, u' ');
}

// One number addresses both masks: 1 to 500 the basic data, 501 to 900 the car less 500, from 901
// on both less 900. So 8 is basic position 8, 574 is car position 74, and 1006 is position 106 in
// both, which writes the brand on either side.
bool TUcarModifiedMasks::Mark(int number)
{
    int position = 0;
    bool basic = false, car = false;
    if (number >= 1 && number <= 500) {
        position = number;
        basic = true;
    } else if (number >= 501 && number <= 900) {
        position = number - 500;
        car = true;
    } else if (number >= 901) {
        position = number - 900;
        basic = car = true;
    }
    // A number of 0 or below leaves the position at 0 and ends here, as does one beyond the mask's
    // length. Nothing has been marked at that point.
    if (position < 1 || position > UcarMaskLength)
        return false;
    if (basic)
        m_basic[position - 1] = u'Y';
    if (car)
        m_car[position - 1] = u'Y';
    return true;
}

// A position outside the mask counts as not marked, so callers need not check the range before
// asking.
bool TUcarModifiedMasks::BasicMarked(int position) const
{
    return position >= 1 && position <= UcarMaskLength && m_basic.at(position - 1) == u'Y';
}

bool TUcarModifiedMasks::CarMarked(int position) const
{
    return position >= 1 && position <= UcarMaskLength && m_car.at(position - 1) == u'Y';
}

int TUcarModifiedMasks::BasicCount() const
{
    return int(m_basic.count(u'Y'));
}

int TUcarModifiedMasks::CarCount() const
{
    return int(m_car.count(u'Y'));
}

// The positions come out in ascending order, which fixes the order of the assignments in the
// UPDATE.
QList<int> TUcarModifiedMasks::MarkedBasic() const
{
    QList<int> out;
    for (int p = 1; p <= UcarMaskLength; ++p)
        if (BasicMarked(p))
            out << p;
    return out;
}

QList<int> TUcarModifiedMasks::MarkedCar() const
{
    QList<int> out;
    for (int p = 1; p <= UcarMaskLength; ++p)
        if (CarMarked(p))
            out << p;
    return out;
}

// Writes the marked columns of one card. Several positions follow rules of their own before the
// table is consulted, because they write more than one column, depend on another mark or need a
// setting from extras.
TUcarStatement BuildUcarBasicDataUpdate(const TUcarModifiedMasks &masks, const QHash<int, QVariant> &raw,
                                        const TUcarBasicExtras &extras)
{
    // Stands in the list from the start, so the SET clause is valid even when no position is
    // marked.
    QStringList assignments{QStringLiteral("CHANGED_BY_SYNC = NULL")};
    TUcarParams params;
    // The column name also serves as the name of its parameter, so a column must be assigned at
    // most once per statement.
    const auto assign = [&](const QString &column, const QVariant &value) {
        assignments << QStringLiteral("%1 = :%1").arg(column);
        params.append({column, value});
    };
    for (const int position : masks.MarkedBasic()) {
        if (position == 12) {
            // Financier and financed amount change together: without a financier the id becomes
            // null and the amount 0, whatever extras holds.
            const int financier = raw.value(12).toInt();
            assign(QStringLiteral("FINANCIER_ID"), financier > 0 ? QVariant(financier) : umNull(QMetaType::Int));
            assign(QStringLiteral("FINANCED_PRICE_BR"), financier > 0 ? extras.financedPrice : 0.0);
            continue;
        }
        // Positions 18 and 29 both write CONTRACT_PRICE_BR, and Oracle rejects a column set twice
        // in one UPDATE. With both marked the value of 29 is the one written; 18 counts when it is
        // marked alone.
        if (position == 18 && masks.BasicMarked(29))
            continue;
        if (position == 22) {
            // The nine cost columns are written just when the detail is in use, a cost missing
            // from the list as 0. The fixed price below is written in either case.
            if (extras.useConsignDetail)
                for (int i = 0; i < 9; ++i)
                    assign(QLatin1String(umConsignCostColumns[i]), extras.consignCosts.value(i, 0.0));
            assign(QStringLiteral("CONSIGN_FIX_PRICE_BR"), raw.value(22).toDouble());
            continue;
        }
        // The deal state goes through its procedure, which asks the step's right.
        if (position == 107)
            continue;
        if (position == 30) {
            const int ksh = raw.value(30).toInt();
            // The id is kept only when KSH is in use and the id is not 0; otherwise the mark
            // clears the column.
            assign(QStringLiteral("KSH_ID"), extras.useKsh && ksh != 0 ? QVariant(ksh) : umNull(QMetaType::Int));
            continue;
        }
        // A marked position without a row, such as 5 or 19, finds no match and adds nothing.
        for (const UmBasicColumn &c : umBasicColumns)
            if (c.position == position) {
                assign(QLatin1String(c.column), umValue(c.kind, raw.value(position)));
                break;
            }
    }
    TUcarStatement s;
    s.sql = QStringLiteral("UPDATE ucar_basic_datas SET %1 WHERE basic_data_id = :pBASIC_DATA_ID")
                .arg(assignments.join(QStringLiteral(", ")));
    s.params = params;
    // The key is added after the column values and is named apart from them, matching the WHERE
    // clause.
    s.params.append({QStringLiteral("pBASIC_DATA_ID"), extras.basicDataId});
    return s;
}

// Collects the parameters for the marked car positions, by the same walk as for the basic data but
// with conversions of its own: emptied texts mostly become a blank here, where the basic data take
// them as they are.
TUcarParams BuildUcarCarUpdateParams(const TUcarModifiedMasks &masks, const QHash<int, QVariant> &raw,
                                     const TUcarCarRecord &record)
{
    enum class Car
    {
        Blank,   // trimmed-or-blank
        Untrimmed,
        Shown,   // the text shown
        Number,
        Integer,
        Date,
        FuelId,
        KeyText, // the key as decimal text
    };
    struct Param
    {
        int position;
        const char *name;
        Car kind;
    };
    static constexpr Param table[] = {
        {66, "PSTOCK_TYPE", Car::Integer},
        {67, "PMODELL", Car::Blank},
        {68, "PFELSZERELTSEG", Car::Blank},
        {69, "PKIVITEL", Car::Blank},
        {70, "PMOTOR_TYPE", Car::Untrimmed},
        {71, "PCOLOUR", Car::Blank},
        {73, "PLIC_PLATE_NUM", Car::Blank},
        {74, "PVIN_NUMBER", Car::Blank},
        {75, "PMOTOR_SERIAL", Car::Blank},
        {76, "PENGINE_CYLINDER_CAPACITY", Car::Shown},
        {78, "PENGINE_POWER_KW", Car::Number},
        {86, "PFAJTA", Car::KeyText},
        {87, "PPRODUCT_DATE", Car::Untrimmed},
        {88, "pFUEL_TANK_CAPACITY", Car::Number},
        {89, "pFUEL_CONSUMPTION_COMBINED", Car::Number},
        {90, "pMASS", Car::Shown},
        {91, "pMASS_TOTAL", Car::Shown},
        {92, "pENVIRONMENT_RATE", Car::Blank},
        {93, "pEUROTAX_CODE", Car::Blank},
        {94, "pGREEN_CARD_NUMBER", Car::Blank},
        {95, "PVEHICLE_LICENCE_NUMBER", Car::Blank},
        {96, "pGREEN_VALID", Car::Date},
        {97, "PCAR_VALID", Car::Date},
        {98, "pFIRST_INSTALL", Car::Date},
        {99, "pGUARANTEE_VALIDITY_DATE", Car::Date},
        {100, "pFUEL_ID", Car::FuelId},
        {101, "pVEHICLE_REGISTRATION_CARD_NUM", Car::Blank},
        {102, "pODOMETER_READING", Car::Number},
        {103, "pNUMBER_OF_OWNERS", Car::Number},
        {104, "pNUMBER_OF_PASSENGERS", Car::Number},
        {105, "pEXHAUST_EMISSION_STANDARD", Car::Blank},
        {106, "PBRAND_ID", Car::Integer},
    };
    TUcarParams out;
    // Position 107 is tested ahead of the table, since it yields two parameters drawn from the
    // record and not from its own raw value.
    for (const int position : masks.MarkedCar()) {
        if (position == 107) {
            // From state 3 on the customer is the payer, and the owner depends on the sales type:
            // with type 1 or 3 the financier, else the customer. State 3 with type 0 thus names
            // the customer twice.
            if (raw.value(107).toInt() >= 3) {
                const bool financed = record.salesType == 1 || record.salesType == 3;
                out.append({QStringLiteral("pPAYER"), record.customerId});
                out.append({QStringLiteral("pOWNER"), financed ? record.financierId : record.customerId});
            } else {
                // Below state 3, or with no state given, both are sent as null, so going back to
                // an earlier state clears them.
                out.append({QStringLiteral("pPAYER"), umNull(QMetaType::Int)});
                out.append({QStringLiteral("pOWNER"), umNull(QMetaType::Int)});
            }
            continue;
        }
        for (const Param &p : table) {
            if (p.position != position)
                continue;
            const QVariant v = raw.value(position);
            QVariant value;
            switch (p.kind) {
            case Car::Blank:
                value = umTrimmedOrBlank(v);
                break;
            case Car::Untrimmed:
            case Car::Shown:
                value = v.toString();
                break;
            case Car::Number:
                value = v.toDouble();
                break;
            case Car::Integer:
                value = v.toInt();
                break;
            case Car::Date:
                value = umDateParam(v);
                break;
            case Car::FuelId:
                value = v.toInt() > 0 ? QVariant(v.toInt()) : umNull(QMetaType::Int);
                break;
            case Car::KeyText:
                // The key passes through int, so an absent value is sent as the text "0" and not
                // as an empty one.
                value = QString::number(v.toInt());
                break;
            }
            out.append({QLatin1String(p.name), value});
            break;
        }
    }
    // The car's key and the commit flag close the list even when no position is marked, so the
    // result is never empty.
    out.append({QStringLiteral("pcar_id"), record.carId});
    out.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    return out;
}

} // namespace qiro::vehiclesales
