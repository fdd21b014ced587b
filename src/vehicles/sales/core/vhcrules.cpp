/*
 * Decides questions of vehicle deals from fixed tables and builds SQL text, without touching a
 * database or a window. The checks return a refusal, a table row or a yes or no, and leave
 * messages and further steps to the caller. The name checks look a text up in sets that are built
 * on first use and not changed afterwards. The builders at the end return a statement as separate
 * lines plus the names of its parameters, without values; an empty result means there is nothing
 * to run.
 */
#include "vehicles/sales/core/vhcrules.h"

#include <QRegularExpression>
#include <QSet>

#include <iterator>

namespace qiro::vhc {

namespace {

// The refusals pair a number with a Hungarian text. Where the text has %s, CheckSaleDirection
// returns it unfilled, so the partner's name has to be put in afterwards.
const TSaleDirectionRefusal kDomestic{2205984, "Hibás értékesítési irány: \"%s\" partner belföldi!"};
const TSaleDirectionRefusal kNotEu{
    2205985, "Hibás értékesítési irány: \"%s\" partnerhez beállított ország NEM UNIÓS ország!"};
const TSaleDirectionRefusal kPrivate{2205986, "Hibás értékesítési irány: \"%s\" partner magánszemély!"};
const TSaleDirectionRefusal kNoEuTaxNumber{
    2205987, "Hibás értékesítési irány: \"%s\" partner \"EU adószám\" adata nincs megadva!"};
const TSaleDirectionRefusal kEu{
    2205988, "Hibás értékesítési irány: \"%s\" partnerhez beállított ország UNIÓS ország!"};
const TSaleDirectionRefusal kHasEuTaxNumber{
    2205990, "Hibás értékesítési irány: \"%s\" partner rendelkezik \"EU adószám\" -mal!"};
const TSaleDirectionRefusal kNoTaxNumber{
    2205991, "Hibás értékesítési irány: \"%s\" partner \"Adószám\" adata nincs megadva!"};
const TSaleDirectionRefusal kHasTaxNumber{
    2205992, "Hibás értékesítési irány: \"%s\" partner rendelkezik \"Adószám\" -mal!"};
const TSaleDirectionRefusal kNoTaxWarehouse{1012961, "Nem adóraktár partner!"};
const TSaleDirectionRefusal kOtherGroup{
    4300621, "FIGYELEM! Csoporton belüli értékesítés csak azonos csoport azonosító "
             "számmal rendelkező partnerek esetén lehetséges!"};
// The default value stands for "no refusal"; CheckSaleDirection returns it when the partner suits
// the direction.
const TSaleDirectionRefusal kFits{};

// Text made of blanks alone counts as missing, so a tax number of three spaces is treated like an
// empty one.
bool filled(const QString &s)
{
    return !s.trimmed().isEmpty();
}

using C = TCusFieldCondition;
// FindCusRequiredField looks rows up by the first number, which must stay unique because the first
// match wins. The numbers have gaps (17 is followed by 19), so they cannot serve as an index. The
// last member says for which partners the field counts, and CusRequiredFieldApplies evaluates it.
const TCusRequiredField kCusFields[] = {
    {13, "NAME", 4000199, "Név", C::Always},
    {15, "POSTCODE", 4000200, "Irányítószám", C::Always},
    {16, "CITY", 4000201, "Város", C::Always},
    {17, "ADDRESS", 4000202, "Cím", C::Always},
    {19, "EMAIL", 4000208, "Email", C::Always},
    {20, "MOBILE", 4000206, "Mobil", C::NoPhoneAtAll},
    {21, "PHONE", 4000205, "Telefon", C::NoPhoneAtAll},
    {22, "FAX", 4000207, "Telefax", C::NoPhoneAtAll},
    {25, "PERSON_NUMBER", 4000219, "Személyi szám", C::NotCompany},
    {26, "IDENTITY_CARD_NUMBER", 4000220, "Személyi igazolvány szám", C::NotCompany},
    {27, "TAX_NUMBER", 4000221, "Adószám", C::NotPrivate},
    {28, "EU_TAX_NUMBER", 4000222, "Eu adószám", C::NotPrivate},
    {29, "CORPORATE_ICO_NUMBER", 4000223, "Cégjegyzékszám", C::NotPrivate},
    {30, "BANK_ACCOUNT_NUMBER", 4000224, "Bankszámlaszám", C::Always},
    {31, "COUNTRY_CODE_ID", 4000203, "Ország", C::Always},
    {32, "COUNTY_ID", 4000204, "Megye", C::Always},
    {39, "MOTHER_NAME", 4000218, "Anyja neve", C::NotCompany},
    {40, "BIRTH_NAME", 4000217, "Születési név", C::NotCompany},
    {41, "BIRTH_PLACE", 4000227, "Születés helye", C::NotCompany},
    {42, "BIRTH_DATE", 4000228, "Születés ideje", C::NotCompany},
    {49, "DRIVING_LICENCE_NUMBER", 4000233, "Vezetői engedély - sorszám", C::NotCompany},
    {50, "DRIVING_LICENCE_ISSUED_BY", 4000234, "Vezetői engedély - Kibocsátó hatóság", C::NotCompany},
    {51, "DRIVING_LICENCE_ISSUE_DATE", 4000235, "Vezetői engedély - Kibocsátási dátum", C::NotCompany},
    {52, "DRIVING_LICENCE_VALIDITY_DATE", 4000236, "Vezetői engedély - Érvényességi idő", C::NotCompany},
};

// Stores the names in upper case, the form in which the checks below look them up; a name put into
// a set by another way must be upper case too, or it is never found.
QSet<QString> upperSet(std::initializer_list<const char *> names)
{
    QSet<QString> out;
    for (const char *n : names)
        out.insert(QString::fromLatin1(n).toUpper());
    return out;
}

// The columns the vehicle windows store one at a time, outside the card's save.
const QSet<QString> &vehicleOrderUpdateColumns()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid. A column added here becomes readable as well, because the read set starts from
    // this one.
    static const QSet<QString> columns = upperSet(
        {"gk_round_type", "action_id", "export_type", "sell_currency_id", "reg_vat_currency_id",
         "stock_factory_status_id", "demo_factory_status_id", "reserving_memo", "memo",
         "fin_commission_amount", "ins_tpi_commission_amount", "ins_casco_commission_amount",
         "expected_release_date", "next_revision_date", "consign_fix_price_br", "importer_changes_ignored",
         "finance_clearing_date",
         // The field changes of selected deals.
         "model_id", "model_year_id", "car_type_id", "design_id", "ncar_motortype_id", "model_code",
         "importer_visible_indicator", "customer_id", "customer_contact_id", "financier_id",
         "vhc_cancellation_reason_id", "sales_type", "fin_credit_amount", "salesman_usr_id", "customer_status",
         "memo_for_dealer", "tarolasi_lokator", "tarolasi_kodszam", "factory_status_id"});
    return columns;
}

const QSet<QString> &vehicleOrderReadExpressions()
{
    static const QSet<QString> expressions = [] {
        // Works on a copy, so the additions below do not become updatable. Names that stand in
        // both lists, such as customer_status, collapse into one entry.
        QSet<QString> e = vehicleOrderUpdateColumns();
        // An expression is compared as a whole text, inner blanks included: the CASE entry has two
        // spaces before 'N', and a request with one space is not found. Upper-casing covers the
        // quoted parts too, so 'factory_status' is held as 'FACTORY_STATUS'.
        e.unite(upperSet({"customer_status", "customer_id", "site_id", "brand_id", "car_guid",
                          "own_order_number", "factory_order_number", "contract_number", "precontract_number",
                          "contract_date", "reserving_date_from", "reserving_date_to", "reserving_usr_id",
                          "reserving_cus_id", "new_used_flag", "orbitnumber", "changed_by_sync",
                          // What the price and field changes of selected deals show before and after.
                          "list_price_base_ne", "list_price_base_br", "purchase_price_base_ne",
                          "purchase_price_base_br", "purchase_price_fix_ne", "purchase_price_fix_br", "arres_lent",
                          "arres_fent", "reg_vat_price_ne", "reg_vat_price_br", "discount_percentage_action",
                          "discount_percentage_dealer", "discount_percentage_fleet", "discount_price_action_ne",
                          "discount_price_action_br", "discount_price_dealer_ne", "discount_price_dealer_br",
                          "discount_price_fleet_ne", "discount_price_fleet_br", "eloszerzodes_date",
                          "vegszerzodes_date", "GET_CAR_MODEL_DESC(MODEL_ID)",
                          "GET_CAR_MODEL_YEAR_DESC(MODEL_YEAR_ID)", "GET_CAR_TYPE_DESC(CAR_TYPE_ID)",
                          "GET_CAR_DESIGN_DESC(DESIGN_ID)", "GET_CAR_MOTORTYPE_DESC(NCAR_MOTORTYPE_ID)",
                          "CASE WHEN IMPORTER_VISIBLE_INDICATOR IS NULL THEN  'N'  ELSE  'Y' END",
                          "GET_CUS_NAME_BY_ID(CUSTOMER_ID)", "GET_CUS_NAME_BY_ID(CUSTOMER_CONTACT_ID)",
                          "GET_CUS_NAME_BY_ID(FINANCIER_ID)",
                          "PARAMSNAME('VHC_CANCELLATION_REASON', NULL, VHC_CANCELLATION_REASON_ID)",
                          "PARAMSNAME('VHC_FINANCING_TYPE', NULL, SALES_TYPE)", "GET_USER_NAME(SALESMAN_USR_ID)",
                          "PARAMSNAME('NCAR_CUSTOMER_STATUS', NULL, CUSTOMER_STATUS)",
                          "GET_CAR_COLOR_DESC(BASIC_DATA_ID)",
                          "PARAMSNAME('factory_status', NULL, FACTORY_STATUS_ID)"}));
        return e;
    }();
    return expressions;
}

const QSet<QString> &negotiationUpdateColumns()
{
    // Serves both directions: IsVhcNegotiationUpdateColumn asks this set directly, and the read
    // set below takes over its content.
    static const QSet<QString> columns = upperSet({"status_id",
                                                   "substatus_id",
                                                   "state_id",
                                                   "salesman_usr_id",
                                                   "administrator_usr_id",
                                                   "cus_id",
                                                   "cus_contact_id",
                                                   "cus_contact_type_id",
                                                   "memo",
                                                   "plan_purchase_date",
                                                   "next_callback_date",
                                                   "next_negotiation_date",
                                                   "delay_reason_id",
                                                   "delay_end_date",
                                                   "cancel_reason_id",
                                                   "delete_reason_id",
                                                   "fin_financed_vehicle",
                                                   "fin_max_purchase_price",
                                                   "fin_max_self_source_amount",
                                                   "fin_max_amount_per_month"});
    return columns;
}

const QSet<QString> &negotiationReadExpressions()
{
    static const QSet<QString> expressions = [] {
        QSet<QString> e = negotiationUpdateColumns();
        // These five can be read but not updated: identifiers and the marks of the last change.
        e.unite(upperSet({"serial_number", "guid", "id", "record_modify_date", "record_modify_usr_name"}));
        return e;
    }();
    return expressions;
}

// Makes an SQL string literal by doubling the inner quotes: O'Neil becomes 'O''Neil'. The
// parameter is a copy, so the caller's text stays as it was.
QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Places 1 to 4 take the code columns and place 5 the whole list of price columns; optionColumns
// fills them all.
const char *const kOptionColumns = "o.options_id, o.options_type, o.options_name, o.options_note, %1 "
                                   "options_code, o.options_code2, %2 eoc_code, "
                                   "%3 doe_code, %4 vista_name, %5";

// The option columns with the price row p where one is joined.
QString optionColumns(bool priced)
{
    // Both lists carry the same names in the same order, with zeros where no price row is joined,
    // so the result has one shape either way. A column added to one list must be added to the
    // other. Pass true only when the from clause has a table under the alias p.
    const QString priceColumns =
        priced ? QStringLiteral(
                     "p.kotelezo_extra_id, p.arres_fent, p.arres_lent, p.sell_tax_id, p.sell_currency_id, "
                     "p.sell_currency_rate, p.sell_price_ne, p.sell_price_br, p.purc_tax_id, "
                     "p.purc_currency_id, "
                     "p.purc_currency_rate, p.purc_price_ne, p.purc_price_br")
               : QStringLiteral(
                     "0 kotelezo_extra_id, 0 arres_fent, 0 arres_lent, 0 sell_tax_id, 0 sell_currency_id, "
                     "0 sell_currency_rate, 0 sell_price_ne, 0 sell_price_br, 0 purc_tax_id, 0 "
                     "purc_currency_id, "
                     "0 purc_currency_rate, 0 purc_price_ne, 0 purc_price_br");
    // Gives "nvl(p.eoc_code, o.eoc_code)" with a price row, so the option's own code is used only
    // where the price row has none, and plain "o.eoc_code" without one.
    auto own = [priced](const char *column) {
        return priced ? QStringLiteral("nvl(p.%1, o.%1)").arg(QLatin1String(column))
                      : QStringLiteral("o.%1").arg(QLatin1String(column));
    };
    return QString::fromLatin1(kOptionColumns)
        .arg(own("options_code"), own("eoc_code"), own("doe_code"), own("vista_name"), priceColumns);
}

} // namespace

// The first test that fails decides which refusal is returned, so the order of the tests is part
// of the result: for direction 2 a domestic private person is refused as domestic, not as private.
TSaleDirectionRefusal CheckSaleDirection(int exportType, const TSaleDirectionPartner &p,
                                         const QString &ownGroupTaxNumber)
{
    switch (exportType) {
    // Direction 2 takes a foreign company in an EU country that has an EU tax number.
    case 2:
        if (!p.foreign)
            return kDomestic;
        if (!p.company)
            return kPrivate;
        if (p.euMember)
            return filled(p.euTaxNumber) ? kFits : kNoEuTaxNumber;
        return kNotEu;
    // Direction 3 takes a foreign company outside the EU. The number it needs is the third-country
    // one; the EU tax number plays no part.
    case 3:
        if (!p.foreign)
            return kDomestic;
        if (!p.company)
            return kPrivate;
        if (p.euMember)
            return kEu;
        return filled(p.thirdCountryTaxNumber) ? kFits : kNoTaxNumber;
    // Direction 4 is the counterpart of 3 outside the EU: it takes private persons, and companies
    // only as long as they have no third-country tax number. A private person passes even with
    // such a number filled in.
    case 4:
        if (!p.foreign)
            return kDomestic;
        if (p.euMember)
            return kEu;
        return !p.company || !filled(p.thirdCountryTaxNumber) ? kFits : kHasTaxNumber;
    // Direction 5 is the counterpart of 2 inside the EU: the partner must have no EU tax number.
    // Whether it is a company is not asked.
    case 5:
        if (!p.foreign)
            return kDomestic;
        if (p.euMember)
            return filled(p.euTaxNumber) ? kHasEuTaxNumber : kFits;
        return kNotEu;
    // Directions 6 and 7 do not look at the partner's country or at whether it is a company.
    case 6:
        return filled(p.taxWarehousePlace) ? kFits : kNoTaxWarehouse;
    case 7:
        // The test for a filled number comes first, because two empty numbers would otherwise
        // count as the same group. Blanks around either number do not matter.
        return filled(p.groupTaxNumber) && p.groupTaxNumber.trimmed() == ownGroupTaxNumber.trimmed()
                   ? kFits
                   : kOtherGroup;
    // Any other direction, 1 included, is accepted without a test.
    default:
        return kFits;
    }
}

// The pointer leads into the static table: it stays valid for the whole run and is not to be
// deleted. An unknown code, such as 18, gives null, which the caller must test before passing the
// row on to CusRequiredFieldApplies.
const TCusRequiredField *FindCusRequiredField(int code)
{
    for (const TCusRequiredField &f : kCusFields)
        if (f.code == code)
            return &f;
    return nullptr;
}

// Tells whether the field is required of this partner, not whether it is filled in.
bool CusRequiredFieldApplies(const TCusRequiredField &field, const QString &type, const QString &phone,
                             const QString &mobile, const QString &fax)
{
    switch (field.condition) {
    case C::Always:
        return true;
    // Mobile, phone and fax share this condition: one filled number of the three releases all of
    // them, and with none filled all three are required.
    case C::NoPhoneAtAll:
        return !filled(phone) && !filled(mobile) && !filled(fax);
    // Type "T" is the company and "M" the private person. The comparison is exact, and a type that
    // is neither, an empty one included, meets this condition and the next, so both groups of
    // fields are required.
    case C::NotCompany:
        return type != u"T";
    case C::NotPrivate:
        return type != u"M";
    }
    // Reached only by a condition value that has no case above; the field then counts as required.
    return true;
}

// Index 0 is "P" and also the answer to any other text, including an empty or a lower-case code.
int PnbRadioIndex(const QString &code)
{
    if (code == u"N")
        return 1;
    if (code == u"B")
        return 2;
    return 0;
}

// Reverses PnbRadioIndex for its three codes. An index outside 1 and 2, such as -1 for no choice,
// gives "P", so an unknown code that went through both functions comes back as "P".
QString PnbRadioCode(int index)
{
    return index == 1 ? QStringLiteral("N") : index == 2 ? QStringLiteral("B") : QStringLiteral("P");
}

// Blanks around the name and its case do not matter to the answer, but the caller's text is not
// changed: " memo " gets a yes and still has its blanks.
bool IsVehicleOrderUpdateColumn(const QString &column)
{
    return vehicleOrderUpdateColumns().contains(column.trimmed().toUpper());
}

// Accepts what can be updated plus the listed read-only columns and display expressions. An
// expression built in any other way, even with the same meaning, gets a no.
bool IsVehicleOrderReadExpression(const QString &expression)
{
    return vehicleOrderReadExpressions().contains(expression.trimmed().toUpper());
}

bool IsVhcNegotiationUpdateColumn(const QString &column)
{
    return negotiationUpdateColumns().contains(column.trimmed().toUpper());
}

// The wider of the two negotiation checks: "guid" passes here but not in
// IsVhcNegotiationUpdateColumn.
bool IsVhcNegotiationReadExpression(const QString &expression)
{
    return negotiationReadExpressions().contains(expression.trimmed().toUpper());
}

// One letter or underscore, then up to 29 letters, digits or underscores, 30 in all. An empty
// alias fails, and so does "1st" for its leading digit.
bool IsSqlAlias(const QString &alias)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,29}$"));
    return re.match(alias).hasMatch();
}

// The three columns it can return are all in the update list of vehicle orders, so
// IsVehicleOrderUpdateColumn accepts them; a column added here needs an entry there to be accepted
// too. An unknown setting gives an empty text.
QString VhcCommissionColumn(const QString &settingCode)
{
    const QString c = settingCode.trimmed().toLower();
    if (c == u"vhc_claim_type_fin_comm")
        return QStringLiteral("FIN_COMMISSION_AMOUNT");
    if (c == u"vhc_claim_type_tpi_comm")
        return QStringLiteral("INS_TPI_COMMISSION_AMOUNT");
    if (c == u"vhc_claim_type_casco_comm")
        return QStringLiteral("INS_CASCO_COMMISSION_AMOUNT");
    return {};
}

QString FormatBmiPriceValueCall(const QString &orderNumberColumn, const QString &itemName,
                                const QString &kind)
{
    // The column goes into the call unquoted, so it must be a plain name with at most one
    // qualifier: "o.own_order_number" passes, while a three-part name or a leading blank gives an
    // empty result.
    static const QRegularExpression column(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!column.match(orderNumberColumn).hasMatch())
        return {};
    // The three texts are filled in by one arg call, so an item name that itself contains %3 stays
    // as it is; chained calls would replace it. The item L'x of kind B on o.own_order_number ends
    // in "o.own_order_number, 'L''x', 'B')".
    return QStringLiteral("VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, %1, %2, %3)")
        .arg(orderNumberColumn, quoted(itemName), quoted(kind));
}

// Reads the temporary price rows of one head. Without a head there is nothing to read and the
// result is empty. The kind does not shape the text: it appears only as the name poptions_type,
// whose value has to be bound.
TVhcSqlText BuildNcarOptionsPrice2TmpSql(const QString & /*optionsType*/, int headId)
{
    if (headId == 0)
        return {};
    return {
        {QStringLiteral("select p.item_id options_price2_, ") + optionColumns(true),
         QStringLiteral("from ncar_options_price2_tmp p join ncar_options o on o.options_id = p.options_id"),
         QStringLiteral(
             "where p.deleted is null and p.options_type = :poptions_type and p.head_id = :phead_id")},
        {QStringLiteral("poptions_type"), QStringLiteral("phead_id")}};
}

// Lists options for an order head. The parameter names are added in the order in which the text
// uses them, here and in the other builders of this kind, and a name is added only along with its
// condition.
TVhcSqlText BuildNcarOptionsChoiceSql(int basicTypeId, int headId)
{
    TVhcSqlText out;
    if (basicTypeId != 0) {
        out.lines << QStringLiteral("select 0 head_id, 0 item_id, p.options_price2_id options_price_id, ") +
                         optionColumns(true)
                  << QStringLiteral(
                         "from ncar_options_price2 p join ncar_options o on o.options_id = p.options_id")
                  << QStringLiteral("where o.deleted is null and p.basic_type_id = :pbasic_type_id")
                  << QStringLiteral("and o.options_type not in ('C', 'K', 'S')");
        // The unpriced statement has no such parameter, so with both ids 0 the list of names stays
        // empty.
        out.params << QStringLiteral("pbasic_type_id");
    } else {
        out.lines << QStringLiteral("select 0 head_id, 0 item_id, 0 options_price_id, ") +
                         optionColumns(false)
                  << QStringLiteral("from ncar_options o")
                  << QStringLiteral("where o.deleted is null and o.options_type not in ('C', 'K')");
    }
    // The condition is a line of its own beginning with "and", so it must come after the where
    // line. The lines hold no line breaks; they need a separator when they are joined.
    if (headId != 0) {
        out.lines << QStringLiteral(
            "and o.options_id not in (select t.options_id from ncar_options_price_tmp t "
            "where t.head_id = :phead_id)");
        out.params << QStringLiteral("phead_id");
    }
    return out;
}

// Lists the options of one kind, priced when a basic type is given. No order by is added here or
// in the other three builders, so the rows come in no set order.
TVhcSqlText BuildNcarOptionsByTypeSql(const QString & /*optionsType*/, int basicTypeId, const QString &basicDataId)
{
    TVhcSqlText out;
    if (basicTypeId != 0) {
        out.lines << QStringLiteral("select p.options_price2_id options_price_id, ") + optionColumns(true)
                  << QStringLiteral(
                         "from ncar_options_price2 p join ncar_options o on o.options_id = p.options_id")
                  << QStringLiteral("where o.deleted is null and p.basic_type_id = :pbasic_type_id "
                                    "and o.options_type = :poptions_type");
        out.params << QStringLiteral("pbasic_type_id");
    } else {
        out.lines << QStringLiteral("select 0 options_price_id, ") + optionColumns(false)
                  << QStringLiteral("from ncar_options o")
                  << QStringLiteral("where o.deleted is null and o.options_type = :poptions_type");
    }
    // Stands after the branches because both texts use it; in the priced one it follows
    // pbasic_type_id, as in the text.
    out.params << QStringLiteral("poptions_type");
    if (!basicDataId.isEmpty()) {
        // Leaves out options whose name the basic data already has. Without the "is not null" test
        // a single null name would make "not in" fail for every row.
        out.lines << QStringLiteral(
            "and o.options_name not in (select f.options_name from ncar_options_price f "
            "where f.basic_data_id = :pbasic_data_id and f.options_name is not null)");
        out.params << QStringLiteral("pbasic_data_id");
    }
    return out;
}

// An empty kind gives an empty result, because the comparison with it could not select a kind. The
// head is not tested: the text is the same for every head, and phead_id has to be bound to choose
// one.
TVhcSqlText BuildNcarOptionsPriceTmpSql(const QString &optionsType, int)
{
    if (optionsType.isEmpty())
        return {};
    return {{QStringLiteral("select t.* from ncar_options_price_tmp t"),
             QStringLiteral("where t.options_type = :poptions_type and t.head_id = :phead_id")},
            {QStringLiteral("poptions_type"), QStringLiteral("phead_id")}};
}

} // namespace qiro::vhc
