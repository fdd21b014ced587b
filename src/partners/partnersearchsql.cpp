/*
 * Turns the criteria of the partner search into the lines of one Oracle SELECT over customer, with
 * the chosen result columns. Build resets m_parts and runs the Add methods, which append
 * conditions, comma joins and display columns; BuildResultColumns then turns the chosen captions
 * into expressions, AddRequiredJoins adds the tables whose aliases occur in the text so far, and
 * AssembleSearchStatement joins the parts. A pending criterion (a given id or a duplicate value)
 * replaces the other criteria. The test tables match the criteria's arrays by position, and
 * WithholdSearchCriteria empties criteria the user has no right to.
 */
#include "partners/partnersearchsql.h"

#include "framework/columndefs.h"
#include "framework/sqlbuilders.h"
#include "partners/customersearchcolumns.h"
#include "shell/datamod.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace qiro::partners {

namespace {

// Separates the lines inside the parts of the statement. AssembleSearchStatement splits at exactly
// this pair of characters.
const QString pssCrLf = QStringLiteral("\r\n");

// Values go into the statement as text and not as bound parameters, so a value joined in without
// this step would end its literal at the first apostrophe.
QString pssLiteral(const QString &value)
{
    return QLatin1Char('\'') + EscapeSqlQuotes(value) + QLatin1Char('\'');
}

// A list of keys for an IN clause: digits bare, any other key quoted.
QString pssInList(const QStringList &keys)
{
    QStringList out;
    for (const QString &k : keys) {
        // An empty key counts as text and becomes '' instead of leaving a gap between two commas.
        bool digits = !k.isEmpty();
        for (const QChar c : k)
            digits = digits && c.isDigit();
        out << (digits ? k : pssLiteral(k));
    }
    // The caller writes the column before the result: one key gives "= 5", three give " IN
    // (5,7,'A1')". An empty list would give " IN ()", which is not valid SQL, so the callers test
    // for isEmpty first.
    if (out.size() == 1)
        return QStringLiteral("= ") + out.first();
    return QStringLiteral(" IN (") + out.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Text keys always quoted (site codes): " in ('a','b')".
QString pssQuotedInList(const QStringList &keys)
{
    // Site codes are text even when they look like numbers: "01" and "02" give " in ('01','02')",
    // where pssInList would write them bare and Oracle would compare them as numbers.
    QStringList out;
    for (const QString &k : keys)
        out << pssLiteral(k);
    return QStringLiteral(" in (") + out.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Accepts a sign and blanks around the number, so " 12 " and "-3" pass. "1.5", an empty text and a
// number beyond 64 bits do not.
bool pssIsInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok && !text.trimmed().isEmpty();
}

// Maps cus_firm_flg to one letter for each partner kind. DECODE, unlike =, treats NULL as equal to
// NULL, so an empty flag gives 'M' (private person); 'E' and 'K' stay as they are and any other
// value gives 'T' (company). The kind filter and the TYPE column both use it, so they agree on the
// kind of a partner.
const QString pssKindDecode = QStringLiteral("DECODE(cus.cus_firm_flg,NULL,'M','E','E','K','K','T')");

} // namespace

// The position in this array is the index into the criteria's pdp array, so a name moved or
// inserted here must be moved there as well, or a box would filter by another column.
const std::array<const char *, 14> &DataProtectionColumns()
{
    static const std::array<const char *, 14> columns{
        "PDP_STATEMENT_EXISTS",    "PDP_ENABLE_DATA_TRANSMISSION", "PDP_NON_MARKETING_POSTAL",
        "PDP_NON_MARKETING_EMAIL", "PDP_NON_MARKETING_PHONE",      "PDP_NON_MARKETING_FAX",
        "PDP_NON_MARKETING_ZIZ",   "PDP_NON_MARKETING_SOCIAL",     "PDP_MARKETING_POSTAL",
        "PDP_MARKETING_EMAIL",     "PDP_MARKETING_PHONE",          "PDP_MARKETING_FAX",
        "PDP_MARKETING_ZIZ",       "PDP_MARKETING_SOCIAL"};
    return columns;
}

// Entry i belongs to valid[i] of the criteria. The first condition is for a ticked box and finds
// partners whose data the check reports on (result not 0), the second is for an unticked box and
// finds those with result 0. A grey box adds nothing.
const std::array<TValidationTest, 14> &ValidityTests()
{
// The macro ends with two brackets: the first closes get_country_iso_code, the second closes the
// check function around it. The e-mail test takes no country, so it writes its own closing
// bracket.
#define PSS_ISO "get_country_iso_code(cus.country_code_id))"
    static const std::array<TValidationTest, 14> tests{{
        {"chk_valid_non_valid_chars", "0 <> pkg_cus_validation.check_name_non_valid_chars(cus.cus_name, " PSS_ISO,
         "0 = pkg_cus_validation.check_name_non_valid_chars(cus.cus_name, " PSS_ISO, "Érvénytelen karaktert tartalmaz"},
        {"chk_valid_non_valid_company_type_syntax",
         "0 <> pkg_cus_validation.check_name_for_company_type(cus.cus_name, " PSS_ISO,
         "0 = pkg_cus_validation.check_name_for_company_type(cus.cus_name, " PSS_ISO, "Érvénytelen társasági forma jelölés"},
        {"chk_valid_postcode", "0 <> pkg_cus_validation.check_postcode(cus.cus_postcode, " PSS_ISO,
         "0 = pkg_cus_validation.check_postcode(cus.cus_postcode, " PSS_ISO, "Érvénytelen irányítószám"},
        {"chk_valid_city", "0 <> pkg_cus_validation.check_city(cus.cus_city, " PSS_ISO,
         "0 = pkg_cus_validation.check_city(cus.cus_city, " PSS_ISO, "Érvénytelen város"},
        {"chk_valid_address", "0 <> pkg_cus_validation.check_address(cus.cus_address, " PSS_ISO,
         "0 = pkg_cus_validation.check_address(cus.cus_address, " PSS_ISO, "Érvénytelen cím"},
        {"chk_valid_email", "0 <> pkg_cus_validation.check_email(cus.main_email)",
         "0 = pkg_cus_validation.check_email(cus.main_email)", "Érvénytelen e-mail cím"},
        {"chk_valid_mobile", "0 <> pkg_cus_validation.check_phone_number(cus.cus_mobil, " PSS_ISO,
         "0 = pkg_cus_validation.check_phone_number(cus.cus_mobil, " PSS_ISO, "Érvénytelen mobil szám"},
        {"chk_valid_phone", "0 <> pkg_cus_validation.check_phone_number(cus.cus_tel, " PSS_ISO,
         "0 = pkg_cus_validation.check_phone_number(cus.cus_tel, " PSS_ISO, "Érvénytelen telefonszám"},
        {"chk_valid_fax", "0 <> pkg_cus_validation.check_phone_number(cus.cus_fax, " PSS_ISO,
         "0 = pkg_cus_validation.check_phone_number(cus.cus_fax, " PSS_ISO, "Érvénytelen telefax szám"},
        {"chk_valid_tax_number", "0 <> pkg_cus_validation.check_tax_number(cus.cus_cessnum, " PSS_ISO,
         "0 = pkg_cus_validation.check_tax_number(cus.cus_cessnum, " PSS_ISO, "Érvénytelen adószám"},
        {"chk_valid_eu_tax_number", "0 <> pkg_cus_validation.check_eu_tax_number(cus.cus_eu_cessnum, " PSS_ISO,
         "0 = pkg_cus_validation.check_eu_tax_number(cus.cus_eu_cessnum, " PSS_ISO, "Érvénytelen EU adószám"},
        {"chk_valid_company_registry_num",
         "0 <> pkg_cus_validation.check_company_registry_num(cus.ksh_ico, " PSS_ISO,
         "0 = pkg_cus_validation.check_company_registry_num(cus.ksh_ico, " PSS_ISO, "Érvénytelen cégjegyzékszám"},
        {"chk_valid_tax_identification_number",
         "0 <> pkg_cus_validation.check_tax_ident_number(cus.tax_identification_number, " PSS_ISO,
         "0 = pkg_cus_validation.check_tax_ident_number(cus.tax_identification_number, " PSS_ISO, "Érvénytelen adóazonosító jel"},
        {"chk_valid_group_tax_number",
         "0 <> pkg_cus_validation.check_group_tax_number(cus.group_tax_number, cus.cus_cessnum," PSS_ISO,
         "0 = pkg_cus_validation.check_group_tax_number(cus.group_tax_number, cus.cus_cessnum, " PSS_ISO, "Érvénytelen csoportazonosító szám"},
    }};
#undef PSS_ISO
    return tests;
}

// Entry i belongs to filled[i] of the criteria. SearchCriteriaRightGroups refers to the last two
// entries by the positions 13 and 14, so an entry put before them shifts those numbers too.
const std::array<TValidationTest, 15> &FilledTests()
{
    static const std::array<TValidationTest, 15> tests{{
        {"chk_filled_postcode", "cus.cus_postcode IS NOT NULL", "cus.cus_postcode IS NULL", "Irányítószám kitöltve"},
        {"chk_filled_city", "cus.cus_city IS NOT NULL", "cus.cus_city IS NULL", "Város kitöltve"},
        {"chk_filled_address", "cus.cus_address IS NOT NULL", "cus.cus_address IS NULL", "Cím kitöltve"},
        {"chk_filled_country", "cus.country_code_id IS NOT NULL", "cus.country_code_id IS NULL", "Ország kitöltve"},
        {"chk_filled_email", "cus.main_email IS NOT NULL", "cus.main_email IS NULL", "E-mail cím kitöltve"},
        {"chk_filled_mobile", "cus.cus_mobil IS NOT NULL", "cus.cus_mobil IS NULL", "Mobil szám kitöltve"},
        {"chk_filled_phone", "cus.cus_tel IS NOT NULL", "cus.cus_tel IS NULL", "Telefonszám kitöltve"},
        {"chk_filled_fax", "cus.cus_fax IS NOT NULL", "cus.cus_fax IS NULL", "Telefax szám kitöltve"},
        {"chk_filled_tax_number", "cus.cus_cessnum IS NOT NULL", "cus.cus_cessnum IS NULL", "Adószám kitöltve"},
        {"chk_filled_eu_tax_number", "cus.cus_eu_cessnum IS NOT NULL", "cus.cus_eu_cessnum IS NULL", "EU adószám kitöltve"},
        {"chk_filled_company_registry_num", "cus.ksh_ico IS NOT NULL", "cus.ksh_ico IS NULL", "Cégjegyzékszám kitöltve"},
        {"chk_filled_tax_identification_number", "cus.tax_identification_number IS NOT NULL",
         "cus.tax_identification_number IS NULL", "Adóazonosító jel kitöltve"},
        {"chk_filled_group_tax_number", "cus.group_tax_number IS NOT NULL", "cus.group_tax_number IS NULL", "Csoportazonosító szám kitöltve"},
        {"cb_search_license_is_not_empty", "cus.business_license_number IS NOT NULL",
         "cus.business_license_number IS NULL", "Működési engedély szám kitöltve"},
        {"cb_search_excise_is_not_empty", "cus.excise_number IS NOT NULL", "cus.excise_number IS NULL", "Jövedéki engedélyszám kitöltve"},
    }};
    return tests;
}

// Each group ties a list of rights to the names of the search controls they open and to a function
// that empties the matching criteria. One right of the list is enough. A new criterion needs both
// its control's name and its line in the clear function, otherwise it could be hidden but still
// filter.
const std::vector<TCriteriaRightGroup> &SearchCriteriaRightGroups()
{
    // The short names only keep the table readable. They are read when the static table is built
    // on the first call.
    const QString B = QStringLiteral("cus_gdpr_basic_doc_data_read"), S = QStringLiteral("cus_gdpr_sales_contact_read"),
                  C = QStringLiteral("cus_gdpr_contract_data_read"), P = QStringLiteral("cus_gdpr_prop_sale_data_read"),
                  ident = QStringLiteral("customer_ident_edit");
    // The positions of the not-empty tests of the licence and excise numbers.
    static const size_t licenceFilled = 13, exciseFilled = 14;
    // The clear functions are lambdas without captures. They can still use licenceFilled and
    // exciseFilled because those are static.
    static const std::vector<TCriteriaRightGroup> groups{
        {{B, S, C, QStringLiteral("customer_code_edit"), ident},
         {QStringLiteral("e_search_id"), QStringLiteral("e_search_guid"), QStringLiteral("e_search_identifier")},
         [](TPartnerSearchCriteria &c) {
             c.id.clear();
             c.guid.clear();
             c.code.clear();
         }},
        {{B, S, C, ident},
         {QStringLiteral("e_search_tax_number"), QStringLiteral("e_search_eu_tax_number")},
         [](TPartnerSearchCriteria &c) {
             c.taxNumber.clear();
             c.euTaxNumber.clear();
         }},
        {{B, S, C},
         {QStringLiteral("e_search_full_name"), QStringLiteral("sme_search_postcode"),
          QStringLiteral("sme_search_domiciliation"), QStringLiteral("e_search_address"),
          QStringLiteral("sme_search_country"), QStringLiteral("sme_search_county"),
          QStringLiteral("cb_search_private_person"), QStringLiteral("cb_search_personal_contractor"),
          QStringLiteral("cb_search_joint_contractor"), QStringLiteral("cb_search_joint_contact"),
          QStringLiteral("rgrp_vip_search"), QStringLiteral("dbcmb_search_cus_title"),
          QStringLiteral("dbcmb_search_cus_suffix"), QStringLiteral("e_search_memo"),
          QStringLiteral("cb_search_memo_is_not_empty"), QStringLiteral("ts_search_pdp_filters")},
         [](TPartnerSearchCriteria &c) {
             // A fresh criteria object supplies the defaults of the fields whose neutral value is
             // not plainly empty or 0, such as vip and the pdp array.
             const TPartnerSearchCriteria none;
             c.fullName.clear();
             c.postcode.clear();
             c.city.clear();
             c.address.clear();
             c.countryId = c.countyId = 0;
             c.countryText.clear();
             c.countyText.clear();
             // The neutral state of the kinds is ticked, not cleared: with all of them true
             // AddProfileCriteria adds no kind filter.
             c.kindPrivate = c.kindSoleTrader = c.kindCompany = c.kindContact = true;
             c.vip = none.vip;
             c.titleKeys.clear();
             c.suffixKeys.clear();
             c.memo.clear();
             c.memoFilled = false;
             c.pdp = none.pdp;
             c.pdpBegin = c.pdpEnd = c.pdpRevocation = TDateRange();
             // Without a controller the data protection conditions go back from the gdpr table to
             // the columns of customer.
             c.controllerId = 0;
             c.controllerText.clear();
         }},
        {{S, C},
         {QStringLiteral("e_search_email"), QStringLiteral("cb_cus_have_email"), QStringLiteral("e_search_phone"),
          QStringLiteral("cb_search_phone_no_normalize"), QStringLiteral("cb_cus_have_mobile"),
          QStringLiteral("e_search_cupid_id")},
         [](TPartnerSearchCriteria &c) {
             c.email.clear();
             c.hasEmail = false;
             c.phone.clear();
             c.phoneNoNormalize = false;
             c.hasMobile = false;
             c.cupid.clear();
         }},
        {{S},
         {QStringLiteral("cb_search_male"), QStringLiteral("cb_search_female"),
          QStringLiteral("cb_PROBLEMATIC_FLAG_Search"), QStringLiteral("cb_MOVED_FLAG_Search"),
          QStringLiteral("cb_DEAD_FLAG_Search")},
         [](TPartnerSearchCriteria &c) {
             c.male = c.female = false;
             c.problematic = c.moved = c.dead = false;
         }},
        {{C, ident},
         {QStringLiteral("e_search_third_country_tax_number"), QStringLiteral("e_search_ksh_ico"),
          QStringLiteral("e_search_group_tax_number"), QStringLiteral("eb_search_excise_number"),
          QStringLiteral("cb_search_excise_is_not_empty"), QStringLiteral("e_search_business_license_number"),
          QStringLiteral("cb_search_license_is_not_empty")},
         [](TPartnerSearchCriteria &c) {
             c.thirdCountryTaxNumber.clear();
             c.registryNumber.clear();
             c.groupTaxNumber.clear();
             c.exciseNumber.clear();
             c.businessLicence.clear();
             // Grey is the state that adds no condition. Unticked would search for partners
             // without the number.
             c.filled[exciseFilled] = c.filled[licenceFilled] = TriState::Grey;
         }},
        {{C, QStringLiteral("customer_paytype_change")},
         {QStringLiteral("dbcmb_search_paytype")},
         [](TPartnerSearchCriteria &c) { c.paytypeKeys.clear(); }},
        {{C},
         {QStringLiteral("e_search_bank_accounts"), QStringLiteral("e_search_fleet_code"),
          QStringLiteral("cb_search_fleet_customer"), QStringLiteral("cb_STOCK_ADV_PAYMENT_NOT_REQ_search"),
          QStringLiteral("cb_SERVICE_ADV_PAYMENT_NOT_REQ_search"),
          QStringLiteral("cb_GATHERER_INVOICE_AVAILABLE_search"),
          QStringLiteral("cb_SHIPMENT_NOTE_WITHOUT_PRICE_search")},
         [](TPartnerSearchCriteria &c) {
             c.bankAccount.clear();
             c.fleetCode.clear();
             c.fleetCustomer = false;
             c.stockAdvanceNotRequired = c.serviceAdvanceNotRequired = c.gatherer = c.shipmentWithoutPrice = false;
         }},
        {{P, ident},
         {QStringLiteral("e_search_tax_identification_number"), QStringLiteral("e_search_person_number")},
         [](TPartnerSearchCriteria &c) {
             c.taxIdentificationNumber.clear();
             c.personNumber.clear();
         }},
        {{P}, {QStringLiteral("e_search_IDENTITY_CARD_NUMBER")}, [](TPartnerSearchCriteria &c) {
             c.identityCardNumber.clear();
         }},
        {{C, QStringLiteral("cust_credit"), QStringLiteral("cust_credit_view")},
         {QStringLiteral("cb_CREDIT_MONITORING_DISABLED_search"), QStringLiteral("cb_STOCK_SERVICE_CREDIT_AMOUNT_search"),
          QStringLiteral("cb_STOCK_CREDIT_AMOUNT_search"), QStringLiteral("cb_SERVICE_CREDIT_AMOUNT_search"),
          QStringLiteral("cb_VEHICLE_CREDIT_AMOUNT_search")},
         [](TPartnerSearchCriteria &c) {
             c.creditMonitoringDisabled = false;
             c.stockServiceCredit = c.stockCredit = c.serviceCredit = c.vehicleCredit = false;
         }},
    };
    return groups;
}

// Empties the criteria of each group for which the user has none of the rights. It must run before
// Build, because the Add methods look only at the values and know nothing of rights.
void WithholdSearchCriteria(TPartnerSearchCriteria &c, const std::function<bool(const QStringList &)> &hasAnyRight)
{
    for (const TCriteriaRightGroup &g : SearchCriteriaRightGroups())
        if (!hasAnyRight(g.rights))
            g.clear(c);
}

PartnerSearchSql::PartnerSearchSql(TPartnerSearchCriteria &criteria, QStringList &chosen,
                                   const TPartnerSearchContext &context)
    : m_c(criteria), m_chosen(chosen), m_ctx(context)
{
    // tx and the column expressions call text without testing it, so a context without a
    // translator gets one that returns the default text.
    if (!m_ctx.text)
        m_ctx.text = [](int, const QString &d) { return d; };
}

// The default texts in the source are UTF-8, hence fromUtf8; Latin-1 would spoil the accented
// ones.
QString PartnerSearchSql::tx(int id, const char *text) const
{
    return m_ctx.text(id, QString::fromUtf8(text));
}

void PartnerSearchSql::andLine(const QString &condition)
{
    AppendAndLine(m_parts.conditions, condition);
}

// Whether a condition was added is not passed back, so a criterion that goes through here does not
// set m_parts.enough by itself.
void PartnerSearchSql::textLike(const QString &value, const QString &column, bool leading)
{
    AddStrCondition(m_parts.conditions, value, column, leading, false, true, true, true);
}

void PartnerSearchSql::textEqual(const QString &value, const QString &column)
{
    AddStrCondition(m_parts.conditions, value, column, false, false, true, false, true);
}

// Callers test isSet first. A range may have just one end, and each end is handed to its own
// builder.
void PartnerSearchSql::dateRange(const TDateRange &range, const QString &column)
{
    AddDateFromCondition(m_parts.conditions, column, true, range.from);
    AddDateToCondition(m_parts.conditions, column, true, range.to);
}

// Each column put into m_parts.select must go through this method or selectExpr, because
// m_selectCount gives the positions of the result columns. A column added past the counter would
// shift those after it.
void PartnerSearchSql::selectColumn(const QString &expression, const QString &alias)
{
    AddSelectColumn(m_parts.select, expression, alias, false);
    ++m_selectCount;
}

void PartnerSearchSql::selectExpr(const QString &expressionWithAlias)
{
    AddSelectExpr(m_parts.select, expressionWithAlias, false);
    ++m_selectCount;
}

// Makes sure that the column a criterion filters by is also shown. The first column definition
// with this field name that is not always hidden is used; an unknown name changes nothing.
void PartnerSearchSql::AddDisplayField(const QString &fieldName, int position)
{
    for (const TZColumnDef &d : CustomerSearchColumnDefs()) {
        if (d.AlwaysHidden || d.FieldName.compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        // The chosen columns are kept as captions, so the field name has to be turned into its
        // caption before the two can be compared.
        const QString caption = BuildColumnDefCaption(d);
        // A column that is already chosen stays where it is, even when a position was asked for.
        if (m_chosen.contains(caption))
            return;
        // A negative position means the end. So does one beyond the list: position 2 in a list of
        // one caption appends.
        if (position < 0 || position > m_chosen.size())
            m_chosen.append(caption);
        else
            m_chosen.insert(position, caption);
        // Remembers the fields added by criteria, apart from those chosen before. Build empties
        // the list at its start.
        m_added << d.FieldName;
        return;
    }
}

// Handles the searches that stand alone: for one given partner, or for the first filled value of a
// duplicate check. When it finds either it sets pending, and the other criteria methods then
// return at once. When it finds neither, the ordinary criteria apply.
void PartnerSearchSql::AddPendingCriterion(int initialCusId, std::array<QString, DuplicateSlotCount> &duplicates)
{
    // A given id wins over the duplicate values and leaves them untouched. No test of deleted or
    // inactive is added here, so such a partner is found too.
    if (initialCusId != 0) {
        AddNumCondition(m_parts.conditions, QStringLiteral("cus.cus_id"), false, initialCusId, true, true);
    } else {
        // The order is the order of the duplicate slots: slot 0 is the name, slot 1 the tax
        // number, and so on to slot 10, the partner's code.
        static const char *const columns[DuplicateSlotCount] = {
            "cus.synonym_NAME",         "cus.synonym_CUS_CESSNUM",          "cus.synonym_CUS_EU_CESSNUM",
            "cus.synonym_KSH_ICO",      "cus.synonym_PERSON_NUMBER",        "cus.synonym_IDENTITY_CARD_NUMBER",
            "cus.EXCISE_NUMBER",        "cus.CONTRACTOR_LICENSE_NUMBER",    "cus.BUSINESS_LICENSE_NUMBER",
            "cus.TAX_IDENTIFICATION_NUMBER", "cus.cus_code"};
        int slot = -1;
        // The test slot < 0 in the loop's condition stops it at the first filled slot.
        for (int i = 0; i < DuplicateSlotCount && slot < 0; ++i)
            if (!duplicates[size_t(i)].isEmpty())
                slot = i;
        if (slot < 0)
            return;
        textLike(duplicates[size_t(slot)], QString::fromLatin1(columns[slot]), false);
        andLine(QStringLiteral("cus.deleted IS NULL"));
        // The slot used is emptied, so the next Build goes on to the next one. With slots 1 and 3
        // filled, the first run searches by synonym_CUS_CESSNUM, the second by synonym_KSH_ICO,
        // and the third finds nothing pending.
        duplicates[size_t(slot)].clear();
    }
    // pending shuts out the other criteria, and enough is set because this one condition is narrow
    // enough by itself.
    m_parts.pending = true;
    m_parts.enough = true;
}

// Adds the conditions of the three-state boxes: data valid, data filled, and the result of the
// online tax number check. None of them sets m_parts.enough.
void PartnerSearchSql::AddValidationCriteria()
{
    if (m_parts.pending)
        return;
    // Grey is skipped before the choice, so the second condition stands for a box that is really
    // unticked.
    for (size_t i = 0; i < ValidityTests().size(); ++i)
        if (m_c.valid[i] != TriState::Grey)
            andLine(QString::fromLatin1(m_c.valid[i] == TriState::Checked ? ValidityTests()[i].checked
                                                                          : ValidityTests()[i].unchecked));
    for (size_t i = 0; i < FilledTests().size(); ++i)
        if (m_c.filled[i] != TriState::Grey)
            andLine(QString::fromLatin1(m_c.filled[i] == TriState::Checked ? FilledTests()[i].checked
                                                                           : FilledTests()[i].unchecked));
    // These read the outer-joined custaxval table, which AddRequiredJoins adds when it sees the
    // alias. For a partner with no row there the status is NULL, and neither IN nor NOT IN is true
    // for NULL, so the first two tests drop such a partner in both states. The third test finds
    // them by id IS NULL.
    static const TValidationTest online[3] = {
        {"chk_online_tax_number_validation_not_approved", "custaxval.validation_status_id NOT IN (4)",
         "custaxval.validation_status_id IN (4)"},
        {"chk_online_tax_number_validation_invalid", "custaxval.validation_status_id NOT IN (3, 4)",
         "custaxval.validation_status_id IN (3, 4)"},
        {"chk_online_tax_number_validation_done", "custaxval.id IS NOT NULL", "custaxval.id IS NULL"}};
    for (size_t i = 0; i < 3; ++i) {
        if (m_c.online[i] == TriState::Grey)
            continue;
        andLine(QString::fromLatin1(m_c.online[i] == TriState::Checked ? online[i].checked : online[i].unchecked));
        // The status, date and result are shown with each of the three tests. AddDisplayField
        // skips captions already there, so several tests together don't repeat a column.
        AddDisplayField(QStringLiteral("VAL_TAX_NUM_VALIDATION_STATUS"));
        AddDisplayField(QStringLiteral("VAL_TAX_NUM_VALIDATION_DATE"));
        AddDisplayField(QStringLiteral("VAL_TAX_NUM_VALIDATION_RESULT"));
        // Only the test about approval adds the date and user of the approval.
        if (i == 0) {
            AddDisplayField(QStringLiteral("VAL_TAX_NUM_APPROVAL_DATE"));
            AddDisplayField(QStringLiteral("VAL_TAX_NUM_APPROVAL_USER_NAME"));
        }
    }
}

// Filters by the data protection flags and licence dates, either those on the partner itself or
// those recorded for one data controller.
void PartnerSearchSql::AddDataProtectionCriteria()
{
    if (m_parts.pending)
        return;
    // Both the id and the text must be there, so an id left over after the text was emptied does
    // not count. BuildResultColumns uses the same rule, so the values shown come from the table
    // that was filtered.
    const bool controller = m_c.controllerId > 0 && !m_c.controllerText.isEmpty();
    const QString prefix = controller ? QStringLiteral("gdpr.") : QStringLiteral("cus.");
    // The flags are tested for NULL or not NULL: a ticked box finds partners with the column
    // filled, whatever its value.
    for (size_t i = 0; i < DataProtectionColumns().size(); ++i)
        if (m_c.pdp[i] != TriState::Grey)
            andLine(prefix + QString::fromLatin1(DataProtectionColumns()[i]) +
                    (m_c.pdp[i] == TriState::Checked ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
    // The entries hold references to the ranges in m_c, so nothing is copied. The array lives only
    // as long as this call.
    const struct
    {
        const TDateRange &range;
        const char *column;
    } dates[] = {{m_c.pdpBegin, "PDP_LICENCE_BEGIN_DATE"},
                 {m_c.pdpEnd, "PDP_LICENCE_END_DATE"},
                 {m_c.pdpRevocation, "PDP_LICENCE_REVOCATION_DATE"}};
    for (const auto &d : dates) {
        if (!d.range.isSet())
            continue;
        // The column name is also the name of the display field, so the same string serves for
        // both.
        dateRange(d.range, prefix + QString::fromLatin1(d.column));
        AddDisplayField(QString::fromLatin1(d.column));
    }
    // Limits the joined gdpr rows to the chosen controller; without it a partner would match by
    // the data of another one.
    if (controller)
        AddNumCondition(m_parts.conditions, QStringLiteral("gdpr.controller_id"), false, m_c.controllerId, true,
                        true);
}

// Builds the argument list of PKG_CUS.GET_CUS_INV_NE. The conditions and the INVOICE_AMOUNT_NETTO
// column both use it, so the amount shown is computed with the same period and sale kinds as the
// one filtered by.
QString PartnerSearchSql::PurchaseFunctionArguments() const
{
    // An unset flag gives an empty pair of quotes, which Oracle treats as NULL.
    auto flag = [](bool on) { return on ? QStringLiteral("y") : QString(); };
    // The order is fixed by the function. The first arg call fills %1 to %9 in one pass, the
    // second %10 and %11. With only new vehicles ticked the list reads: cus.cus_id, '', from, to,
    // NULL, 'y', '', '', '', '', ''.
    return QStringLiteral("%1, '%2', %3, %4, %5, '%6', '%7', '%8', '%9', '%10', '%11'")
        .arg(QStringLiteral("cus.cus_id"), flag(m_c.otherSiteItems), SqlDateLiteral(m_c.purchasePeriod.from),
             SqlDateLiteral(m_c.purchasePeriod.to), QStringLiteral("NULL"), flag(m_c.saleNewVehicle),
             flag(m_c.saleUsedVehicle), flag(m_c.saleRentVehicle), flag(m_c.saleParts))
        .arg(flag(m_c.saleService), flag(m_c.saleOthers));
}

// Filters by what the partner bought: a period, an amount or a range of invoice numbers. Ticking a
// kind of sale alone adds no condition, since the kinds only change what the function counts.
void PartnerSearchSql::AddPurchaseCriteria()
{
    if (m_parts.pending)
        return;
    const QString function = QStringLiteral("PKG_CUS.GET_CUS_INV_NE(") + PurchaseFunctionArguments() +
                             QLatin1Char(')');
    bool added = false;
    // With a period alone, a result other than 0 is enough to be found.
    if (m_c.purchasePeriod.isSet()) {
        andLine(QStringLiteral("(0 <> ") + function + QLatin1Char(')'));
        added = true;
    }
    // 0 in either field means that end is open, and with both at 0 there is no amount condition.
    if (m_c.amountFrom != 0 || m_c.amountTo != 0) {
        // An open lower end becomes 1, so partners without purchases stay out; an open upper end
        // becomes 2147483647. From 0 to 5000 gives BETWEEN 1 AND 5000. Fractions are rounded to
        // whole numbers, half away from zero: 1000.5 becomes 1001.
        const long long lower = m_c.amountFrom == 0 ? 1 : std::llround(m_c.amountFrom);
        const long long upper = m_c.amountTo == 0 ? 2147483647LL : std::llround(m_c.amountTo);
        andLine(QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(function).arg(lower).arg(upper));
        added = true;
    }
    const QString from = m_c.invoiceNumberFrom.trimmed(), to = m_c.invoiceNumberTo.trimmed();
    // Splitting a number needs the function from the context; without it the invoice numbers are
    // left out of the search.
    if ((!from.isEmpty() || !to.isEmpty()) && m_ctx.splitVoucherNumber) {
        // An empty edit gives an empty prefix and zeros; a refused prefix gives no condition.
        auto split = [this](const QString &number, QString &prefix, int &year, int &serial) {
            prefix.clear();
            year = serial = 0;
            return number.isEmpty() || m_ctx.splitVoucherNumber(number, prefix, year, serial);
        };
        QString prefixFrom, prefixTo;
        int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
        // Both numbers must split, or neither is used. The && also means that the second is not
        // looked at when the first is refused.
        if (split(from, prefixFrom, yearFrom, serialFrom) && split(to, prefixTo, yearTo, serialTo)) {
            QString range;
            Tdata_mod::BuildRangeConditions(range, QString(), QStringLiteral("inv.inv_prefix"),
                                            QStringLiteral("inv.inv_year"), QStringLiteral("inv.inv_serial"),
                                            prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
            if (!range.isEmpty()) {
                // The invoices are counted in a subquery instead of joined, so a partner with
                // several matching invoices still gives one row.
                andLine(QStringLiteral("(0 <> ( SELECT COUNT(*) FROM invoice inv WHERE %1 AND inv.cus_id = "
                                       "cus.cus_id ))")
                            .arg(range));
                added = true;
            }
        }
    }
    // One of the three conditions is enough to bring the amount column into the result.
    if (added)
        AddDisplayField(QStringLiteral("INVOICE_AMOUNT_NETTO"));
}

// Adds the criteria about the partner itself: notes, licences, phone, kind, groups, links, record
// data, discounts and payment flags. Those passed to enough() mark the search as narrow; broad
// ones such as kind, gender, payment type, sites and the flags do not.
void PartnerSearchSql::AddProfileCriteria()
{
    if (m_parts.pending)
        return;
    // The old value is kept with ||, so a later criterion that is empty can't take back the mark
    // an earlier one set.
    auto enough = [this](bool added) { m_parts.enough = m_parts.enough || added; };
    // As with the controller, an id without its text is taken as cleared.
    if (m_c.managerId > 0 && !m_c.managerText.isEmpty())
        andLine(QStringLiteral("cus.cus_id in (select cus_id from customer_manager where deleted IS NULL and "
                               "cus_link_id = %1)")
                    .arg(m_c.managerId));
    if (m_c.memoFilled)
        andLine(QStringLiteral("TRIM(cus.MEMO) IS NOT NULL"));
    enough(AddStrCondition(m_parts.conditions, m_c.memo, QStringLiteral("cus.MEMO"), true, false, true, true, true));
    enough(AddStrCondition(m_parts.conditions, m_c.businessLicence, QStringLiteral("cus.business_license_number"),
                           true, false, true, true, true));
    enough(AddStrCondition(m_parts.conditions, m_c.exciseNumber, QStringLiteral("cus.excise_number"), true, false,
                           true, true, true));
    if (!m_c.phone.isEmpty()) {
        // The three alternatives stand in one pair of brackets, so that the other
        // criteria (deleted, reserved partners) still hold for each of them.
        const QString lit = pssLiteral(m_c.phone);
        // One alternative for each of the three number columns. Normally both sides go through
        // GET_NORMALIZED_PHONE_NUMBER, so the way a number is written doesn't matter; with
        // phoneNoNormalize the text is looked for as typed, apart from upper and lower case. In
        // both forms the text may stand anywhere in the number.
        QStringList alternatives;
        for (const char *column : {"CUS_TEL", "CUS_MOBIL", "CUS_FAX"}) {
            if (m_c.phoneNoNormalize)
                alternatives << QStringLiteral("UPPER(cus.%1) LIKE UPPER('%' || %2 || '%')")
                                    .arg(QString::fromLatin1(column), lit);
            else
                alternatives << QStringLiteral("GET_NORMALIZED_PHONE_NUMBER(cus.%1) LIKE '%' || "
                                               "GET_NORMALIZED_PHONE_NUMBER(%2) || '%'")
                                    .arg(QString::fromLatin1(column), lit);
        }
        andLine(QStringLiteral("(") + alternatives.join(pssCrLf + QStringLiteral("        OR ")) +
                QStringLiteral(")"));
        enough(true);
    }
    enough(AddStrCondition(m_parts.conditions, m_c.guid, QStringLiteral("cus.CUS_GUID"), false, false, true, true,
                           true));
    enough(AddStrCondition(m_parts.conditions, m_c.id, QStringLiteral("cus.CUS_ID"), false, false, true, false,
                           true));
    enough(AddStrCondition(m_parts.conditions, m_c.cupid, QStringLiteral("cus.CUPID_ID"), true, false, true, true,
                           true));
    // The partner kinds: no filter while every visible box is ticked.
    const bool allKinds =
        m_c.kindPrivate && m_c.kindSoleTrader && m_c.kindCompany && (m_c.kindContact || !m_c.contactKindVisible);
    if (!allKinds) {
        QStringList kinds;
        if (m_c.kindPrivate)
            kinds << QStringLiteral("'M'");
        if (m_c.kindSoleTrader)
            kinds << QStringLiteral("'E'");
        if (m_c.kindCompany)
            kinds << QStringLiteral("'T'");
        // Once there is a filter, a hidden contact box no longer counts: with private persons and
        // sole traders ticked the list is 'M', 'E' and contacts drop out.
        if (m_c.kindContact && m_c.contactKindVisible)
            kinds << QStringLiteral("'K'");
        // With no kind ticked the list is empty and no condition is added, because IN with empty
        // brackets is not valid SQL.
        if (!kinds.isEmpty())
            andLine(pssKindDecode + QStringLiteral(" IN ( ") + kinds.join(QStringLiteral(", ")) + QStringLiteral(" ) "));
    }
    // Both boxes ticked or both empty means no filter by gender.
    if (m_c.male != m_c.female)
        andLine(m_c.male ? QStringLiteral("cus.cus_gender = 'M'") : QStringLiteral("cus.cus_gender = 'F'"));
    // A comma join holds only the table, so the link to cus must stand among the conditions;
    // without it each partner would be paired with each row of custype_link.
    if (!m_c.custypeKeys.isEmpty()) {
        AppendCommaLine(m_parts.joins, QStringLiteral("custype_link cusgrp"));
        andLine(QStringLiteral("cus.cus_id = cusgrp.cus_id and cusgrp.deleted IS NULL"));
        andLine(QStringLiteral("cusgrp.custype_id ") + pssInList(m_c.custypeKeys));
        enough(true);
    }
    // A link in cus_tree can hold the partner on either side, so both directions are tested. The
    // outer brackets keep the OR from loosening the other conditions, which are joined by AND.
    if (!m_c.contactTypeKeys.isEmpty()) {
        AppendCommaLine(m_parts.joins, QStringLiteral("cus_tree cuslnktype"));
        andLine(QStringLiteral("(") + pssCrLf +
                QStringLiteral("        (cus.cus_id = cuslnktype.cus_2 and cuslnktype.deleted IS NULL) OR ") + pssCrLf +
                QStringLiteral("        (cus.cus_id = cuslnktype.cus_1 and cuslnktype.deleted IS NULL)    ") + pssCrLf +
                QStringLiteral(")"));
        andLine(QStringLiteral("cuslnktype.cus_contact_type_id ") + pssInList(m_c.contactTypeKeys));
        enough(true);
    }
    // The same table gets a second alias, cuslnk, so a linked partner and a contact type can be
    // searched together without the two joins clashing.
    if (m_c.linkedCusId != 0) {
        AppendCommaLine(m_parts.joins, QStringLiteral("cus_tree cuslnk"));
        andLine(QStringLiteral("(") + pssCrLf +
                QStringLiteral("        (cus.cus_id = cuslnk.cus_2 and cuslnk.deleted IS NULL and (cuslnk.cus_1 = %1)) OR ")
                    .arg(m_c.linkedCusId) +
                pssCrLf +
                QStringLiteral("        (cus.cus_id = cuslnk.cus_1 and cuslnk.deleted IS NULL and (cuslnk.cus_2 = %1))    ")
                    .arg(m_c.linkedCusId) +
                pssCrLf + QStringLiteral(")"));
        enough(true);
    }
    // The chosen activities narrow the result but do not mark the search as narrow enough.
    if (!m_c.activityKeys.isEmpty()) {
        AppendCommaLine(m_parts.joins, QStringLiteral("link_activity lnk_act"));
        andLine(QStringLiteral("lnk_act.deleted IS NULL and cus.cus_id = lnk_act.cus_id"));
        andLine(QStringLiteral("lnk_act.activity_id ") + pssInList(m_c.activityKeys));
    }
    if (!m_c.paytypeKeys.isEmpty())
        andLine(QStringLiteral("cus.def_paytype_id ") + pssInList(m_c.paytypeKeys));
    // In an archive search the title and the suffix are looked up in the history row, as they were
    // at that time. The hst. alias in the condition also makes AddRequiredJoins add the history
    // table.
    const QString alias = m_c.archive ? QStringLiteral("hst.") : QStringLiteral("cus.");
    if (!m_c.titleKeys.isEmpty()) {
        andLine(alias + QStringLiteral("cus_title_id ") + pssInList(m_c.titleKeys));
        enough(true);
    }
    if (!m_c.suffixKeys.isEmpty()) {
        andLine(alias + QStringLiteral("cus_suffix_id ") + pssInList(m_c.suffixKeys));
        enough(true);
    }
    if (m_c.modifyDate.isSet()) {
        dateRange(m_c.modifyDate, QStringLiteral("cus.RECORD_MODIFY_DATE"));
        AddDisplayField(QStringLiteral("RECORD_MODIFY_DATE"));
        enough(true);
    }
    if (m_c.createDate.isSet()) {
        dateRange(m_c.createDate, QStringLiteral("cus.RECORD_CREATE_DATE"));
        AddDisplayField(QStringLiteral("RECORD_CREATE_DATE"));
        enough(true);
    }
    // The field is filtered with a leading wildcard flag, and its column is shown only if a
    // condition really came about.
    if (AddStrCondition(m_parts.conditions, m_c.createUser, QStringLiteral("cus.RECORD_CREATE_USER_NAME"), true,
                        false, true, true, true)) {
        AddDisplayField(QStringLiteral("RECORD_CREATE_USER_NAME"));
        enough(true);
    }
    // The filter uses the site's code, while the column shown is the site's name.
    if (!m_c.createSiteCodes.isEmpty()) {
        andLine(QStringLiteral("cus.RECORD_CREATE_SITE_CODE ") + pssQuotedInList(m_c.createSiteCodes));
        AddDisplayField(QStringLiteral("RECORD_CREATE_SITE_NAME"));
    }
    if (!m_c.cusSiteCodes.isEmpty()) {
        andLine(QStringLiteral("cus.cus_site_code ") + pssQuotedInList(m_c.cusSiteCodes));
        AddDisplayField(QStringLiteral("CUS_SITE_NAME"));
    }
    // Only 0, 1 and 2 filter; another value means that no level was chosen. NVL counts partners
    // with an empty vip as level 0.
    if (m_c.vip >= 0 && m_c.vip <= 2) {
        andLine(QStringLiteral("nvl(cus.vip,0) = '%1'").arg(m_c.vip));
        AddDisplayField(QStringLiteral("VIP"));
    }
    // Takes the value with the latest valid_from among the partner's rows of data type 2. Choice 1
    // wants 'y'. Choice 2 wants NULL, which also holds for a partner with no such row, since the
    // subquery then returns NULL.
    if (m_c.kata == 1 || m_c.kata == 2) {
        andLine(QStringLiteral("(SELECT vd.data_value FROM VERSIONED_DATA vd WHERE vd.table_id = GET_TABLE_ID('CUSTOMER') "
                               "AND vd.data_type_id = 2 AND vd.record_id = cus.cus_id AND vd.valid_from = (SELECT "
                               "max(vd2.valid_from) FROM VERSIONED_DATA vd2 WHERE vd2.table_id = vd.table_id AND "
                               "vd2.data_type_id = 2 AND vd2.record_id = cus.cus_id))") +
                (m_c.kata == 1 ? QStringLiteral(" = 'y'") : QStringLiteral(" is null")) + pssCrLf);
        enough(true);
    }
    // NVL turns an empty code into a blank, because NULL <> 'CONTRACT' would not be true and
    // discount heads without a code would be lost.
    if (m_c.actionDiscount) {
        andLine(QStringLiteral("0 < (SELECT COUNT(*) FROM discount d, discount_head dh WHERE d.cus_id = cus.cus_id "
                               "AND d.deleted IS NULL AND dh.discount_head_id = d.discount_head_id AND dh.deleted IS "
                               "NULL AND NVL(dh.code, ' ') <> 'CONTRACT')"));
        enough(true);
    }
    if (m_c.contractDiscount) {
        andLine(QStringLiteral("GET_COUNT_OF_CONTRACT_DISC_ALL(NULL,cus.cus_id, 1) <> 0"));
        enough(true);
    }
    // Finds partners in at least two groups with standard_flag 'R': the count must be greater than
    // 1.
    if (m_c.moreDiscountGroups) {
        andLine(QStringLiteral("1 < (SELECT COUNT(*) FROM custype_link cl, custype ct WHERE cl.cus_id = cus.cus_id "
                               "AND cl.deleted IS NULL AND ct.custype_id = cl.custype_id AND ct.standard_flag = 'R')"));
        enough(true);
    }
    const struct
    {
        bool on;
        const char *condition;
    } flags[] = {{m_c.problematic, "cus.PROBLEMATIC_FLAG IS NOT NULL"},
                 {m_c.moved, "cus.MOVED_FLAG IS NOT NULL"},
                 {m_c.dead, "cus.DEAD_FLAG IS NOT NULL"}};
    for (const auto &f : flags)
        if (f.on)
            andLine(QString::fromLatin1(f.condition));
    // The text that stands in a field when the partner gave no address or number. NVL turns an
    // empty field into the same text, so one comparison drops both the empty and the not provided
    // ones. arg replaces both places of %1.
    const QString placeholder = pssLiteral(m_ctx.notProvidedText);
    if (m_c.hasEmail)
        andLine(QStringLiteral("NVL(cus.main_email, %1) <> %1").arg(placeholder));
    if (m_c.hasMobile)
        andLine(QStringLiteral("NVL(cus.cus_mobil, %1) <> %1").arg(placeholder));
    // Amounts are tested with NVL(...) <> 0, so NULL and 0 both count as no credit. The flags are
    // tested for NOT NULL, so any value counts as set.
    const struct
    {
        bool on;
        const char *condition;
    } moreFlags[] = {{m_c.creditMonitoringDisabled, "cus.CREDIT_MONITORING_DISABLED IS NOT NULL"},
                     {m_c.stockServiceCredit, "NVL(cus.STOCK_SERVICE_CREDIT_AMOUNT,0) <> 0"},
                     {m_c.stockCredit, "NVL(cus.STORE_CREDIT,0) <> 0"},
                     {m_c.serviceCredit, "NVL(cus.SERVICE_CREDIT,0) <> 0"},
                     {m_c.vehicleCredit, "NVL(cus.AUTO_CREDIT,0) <> 0"},
                     {m_c.stockAdvanceNotRequired, "cus.ORDER_DEP_UNPERM IS NOT NULL"},
                     {m_c.serviceAdvanceNotRequired, "cus.service_adv_payment_not_req IS NOT NULL"},
                     {m_c.gatherer, "cus.GATHERER IS NOT NULL"},
                     {m_c.shipmentWithoutPrice, "cus.shipment_without_price IS NOT NULL"}};
    for (const auto &f : moreFlags)
        if (f.on)
            andLine(QString::fromLatin1(f.condition));
    // Ticked wants at least one attachment of the type that is not deleted, unticked wants none.
    if (m_c.attachmentType != TriState::Grey)
        andLine(QStringLiteral("%1 (SELECT COUNT(*) FROM ATTACHMENT att WHERE att.cus_id = cus.cus_id AND att.deleted "
                               "IS NULL AND att.attachment_type_id = %2)")
                    .arg(m_c.attachmentType == TriState::Checked ? QStringLiteral("0 <") : QStringLiteral("0 ="))
                    .arg(m_c.attachmentTypeId));
    if (m_c.invoiceMailFormat)
        andLine(QStringLiteral("cus.invoice_file_format_id IS NOT NULL"));
}

// Adds the criteria about the partner's vehicles. It is the one criteria method that can fail: on
// a bad count it fills error and returns false before adding anything of its own.
bool PartnerSearchSql::AddVehicleCriteria(QString &error)
{
    // A pending search ignores the vehicle fields, so a bad count in them doesn't stop it either.
    if (m_parts.pending)
        return true;
    // The counts are parsed before anything is built: a text that is not a whole
    // number stops the run (Enter on the Search button never leaves the edit).
    const QString from = m_c.vehicleCountFrom.trimmed(), to = m_c.vehicleCountTo.trimmed();
    if ((!from.isEmpty() && !pssIsInteger(from)) || (!to.isEmpty() && !pssIsInteger(to))) {
        error = tx(1101297, "Bad Number !");
        return false;
    }
    const bool sub = m_c.substring;
    auto enough = [this](bool added) { m_parts.enough = m_parts.enough || added; };
    if (m_c.fleetCustomer) {
        andLine(QStringLiteral("cus.fleet_customer IS NOT NULL"));
        AddDisplayField(QStringLiteral("FLEET_CUSTOMER"));
    }
    // The fleet code may match anywhere, whatever the substring setting. There is no UPPER on
    // either side, so upper and lower case matter here.
    if (!m_c.fleetCode.isEmpty()) {
        andLine(QStringLiteral("cus.fleet_code LIKE ") + pssLiteral(QLatin1Char('%') + m_c.fleetCode + QLatin1Char('%')));
        AddDisplayField(QStringLiteral("FLEET_CODE"));
        enough(true);
    }
    if (!from.isEmpty() || !to.isEmpty()) {
        // 1 links vehicles by their owner, any other value by their payer. The join of the car
        // table and the service visit test below use the same rule.
        const QString link = m_c.carLink == 1 ? QStringLiteral("owner") : QStringLiteral("payer");
        // The count has its own alias c, so it does not bring in the join of the car table and
        // gives no row per vehicle.
        const QString count =
            QStringLiteral("(SELECT COUNT(*) FROM car c WHERE c.deleted IS NULL AND c.%1 = cus.cus_id)").arg(link);
        // The text passed pssIsInteger above. Turning it into a number and back removes blanks and
        // leading zeros: " 05" becomes 5.
        if (!from.isEmpty())
            andLine(count + QStringLiteral(" >= ") + QString::number(from.toLongLong()));
        if (!to.isEmpty())
            andLine(count + QStringLiteral(" <= ") + QString::number(to.toLongLong()));
        enough(true);
    }
    // Only the VIN and the plate mark the search as narrow. The type, engine, design and equipment
    // texts can fit many vehicles.
    const struct
    {
        const QString &value;
        const char *column;
        const char *field;
        bool enough;
    } texts[] = {{m_c.vin, "veh.vin_number", "VIN_NUMBER", true},
                 {m_c.plate, "veh.lic_plate_num", "LIC_PLATE_NUM", true},
                 {m_c.carModel, "veh.cartype_desc", "CARTYPE_DESC", false},
                 {m_c.motorType, "veh.motor_type", "MOTORTYPE", false},
                 {m_c.design, "veh.kivitel", "DESIGN", false},
                 {m_c.complement, "veh.felszereltseg", "TYPE", false}};
    for (const auto &t : texts) {
        // An empty value adds no condition, so its column is not added to the result either.
        if (!AddStrCondition(m_parts.conditions, t.value, QString::fromLatin1(t.column), sub, false, true, true, true))
            continue;
        AddDisplayField(QString::fromLatin1(t.field));
        enough(t.enough);
    }
    if (!m_c.brand.isEmpty()) {
        // CHR(37) is the percent sign, so the brand is matched from its beginning without regard
        // to case: "ab" finds "ABC" but not "CAB".
        andLine(QStringLiteral("veh.brand_id IN (SELECT brand_id FROM ncar_brand WHERE UPPER(brand) LIKE UPPER(%1) || "
                               "CHR(37))")
                    .arg(pssLiteral(m_c.brand)));
        AddDisplayField(QStringLiteral("BRAND"));
    }
    if (AddStrCondition(m_parts.conditions, m_c.colour, QStringLiteral("veh.colour"), sub, false, true, true, true))
        AddDisplayField(QStringLiteral("COLOR"));
    // product_date is compared as text by its first four characters, the year. Day and month of
    // the range are ignored, so a range from 15 March 2019 takes in the whole of 2019. Years of
    // four digits sort alike as text and as numbers.
    if (m_c.production.isSet()) {
        if (m_c.production.from.isValid())
            andLine(QStringLiteral("substr(veh.product_date, 1, 4) >= '%1'").arg(m_c.production.from.year()));
        if (m_c.production.to.isValid())
            andLine(QStringLiteral("substr(veh.product_date, 1, 4) <= '%1'").arg(m_c.production.to.year()));
        AddDisplayField(QStringLiteral("PRODUCT_DATE"));
    }
    // The alias in the column decides which table is joined later: wkf brings the work orders,
    // nveh the vehicle orders, and each of these needs veh as well. An empty field name means that
    // there is no column to show.
    const struct
    {
        const TDateRange &range;
        const char *column;
        const char *field;
    } ranges[] = {{m_c.lastSale, "veh.sale_date", "SALE_DATE"},
                  {m_c.firstRegistration, "veh.FIRST_INSTALL_DATE", "FIRST_INSTALL_DATE"},
                  {m_c.motValidity, "veh.car_valid", "CAR_VALID"},
                  {m_c.greenCardValidity, "veh.green_valid", "GREEN_VALID"},
                  {m_c.nextRevision, "veh.next_revision_date", "NEXT_REVISION_DATE"},
                  {m_c.guaranteeValidity, "veh.guarantee_validity_date", "GUARANTEE_VALIDITY_DATE"},
                  {m_c.extraGuaranteeValidity, "veh.extra_gar_date", "EXTRA_GAR_DATE"},
                  {m_c.assistanceValidity, "veh.assistance_date", "ASSISTANCE_DATE"},
                  {m_c.serviceVisit, "wkf.cre_date", "VHC_LAST_SERVICE_VISITDATE"},
                  {m_c.contract, "nveh.VEGSZERZODES_DATE", ""},
                  {m_c.release, "nveh.RELEASE_DATE", ""}};
    for (const auto &r : ranges) {
        if (!r.range.isSet())
            continue;
        dateRange(r.range, QString::fromLatin1(r.column));
        // Tests the first character, so the two entries with an empty name add no display column.
        if (*r.field)
            AddDisplayField(QString::fromLatin1(r.field));
    }
    // Wants a count of 0 work orders since the given day. The partner's id goes in the second
    // argument for the owner and in the first for the payer, with null in the other.
    if (m_c.noServiceVisitSince.isValid())
        andLine(QStringLiteral("( GET_COUNT_WKF_BY_CAR_ARRIVED( ") +
                (m_c.carLink == 1 ? QStringLiteral("null, cus.cus_id ") : QStringLiteral("cus.cus_id, null ")) +
                QStringLiteral("         ,") + SqlDateLiteral(m_c.noServiceVisitSince) +
                QStringLiteral("         ,null          ) = 0 )"));
    return true;
}

// Adds the state, code, name, address and number criteria, and last the row limit of the fast
// search. In an archive search the fields that have a history column are compared there.
void PartnerSearchSql::AddIdentityCriteria()
{
    if (m_parts.pending)
        return;
    auto enough = [this](bool added) { m_parts.enough = m_parts.enough || added; };
    // When inactive partners are let in, a column shows which ones they are. Otherwise they are
    // filtered out and the column would say nothing. Deleted partners are treated the same way
    // below.
    if (m_c.includeInactive)
        AddDisplayField(QStringLiteral("INACTIVE_IND"));
    else
        andLine(QStringLiteral("cus.INACTIVE IS NULL"));
    if (m_c.includeDeleted)
        AddDisplayField(QStringLiteral("DELETED_IND"));
    else
        andLine(QStringLiteral("cus.DELETED IS NULL"));
    const bool sub = m_c.substring;
    // With automatic codes, a code given without a name and without substring search is compared
    // with cus_code itself. In all other cases the search goes to nls_cuscode, and an empty code
    // then adds nothing.
    if (m_ctx.autoCusCode && !sub && !m_c.code.isEmpty() && m_c.fullName.isEmpty())
        enough(AddStrCondition(m_parts.conditions, m_c.code, QStringLiteral("cus.cus_code"), false, false, true, false,
                               true));
    else
        enough(AddHungStrCondition(m_parts.conditions, m_c.code, QStringLiteral("cus.nls_cuscode"), sub, false, true));
    // With automatic codes a whole number typed as the name is taken as a partner's code: "10452"
    // searches cus_code and leaves the name columns alone.
    if (m_ctx.autoCusCode && pssIsInteger(m_c.fullName)) {
        enough(AddStrCondition(m_parts.conditions, m_c.fullName, QStringLiteral("cus.cus_code"), false, false, true,
                               false, true));
    } else if (!m_c.fullName.isEmpty()) {
        if (m_c.archive) {
            // The history is searched by its one name column, so the synonyms setting has no
            // effect in an archive search.
            AddHungStrCondition(m_parts.conditions, m_c.fullName, QStringLiteral("hst.nls_name"), sub, false, true);
        } else {
            QStringList matches;
            // The typed name may be the full name, the surname or the forename, either in the
            // synonym columns or in the plain ones.
            const QStringList columns = m_c.synonyms ? QStringList{QStringLiteral("cus.synonym_name"),
                                                                   QStringLiteral("cus.synonym_surname"),
                                                                   QStringLiteral("cus.synonym_forename")}
                                                     : QStringList{QStringLiteral("cus.nls_name"),
                                                                   QStringLiteral("cus.nls_surname"),
                                                                   QStringLiteral("cus.nls_forename")};
            for (const QString &column : columns) {
                // Each column gets its condition in a string of its own, as the three are to be
                // joined by OR and not appended to the AND conditions.
                QString m;
                if (m_c.synonyms)
                    AddSynonymCondition(m, m_c.fullName, column, sub, false, false);
                else
                    AddHungStrCondition(m, m_c.fullName, column, sub, false, false);
                matches << m.trimmed();
            }
            // Gives ((a)OR (b)OR (c)). The outer brackets keep the OR together, so that the
            // filters for deleted and inactive partners hold for all three columns.
            andLine(QStringLiteral("((") + matches.join(QStringLiteral(")OR (")) + QStringLiteral("))"));
        }
        enough(true);
    }
    const bool arch = m_c.archive;
    // A field without a history column, marked by nullptr, falls back to the partner's present
    // value even in an archive search.
    auto col = [arch](const char *current, const char *archived) {
        return QString::fromLatin1(arch && archived ? archived : current);
    };
    // Postcode, city and address alone do not mark the search as narrow, since a whole town could
    // match.
    textLike(m_c.postcode, col("cus.cus_postcode", "hst.cus_h_postcode"), sub);
    textLike(m_c.city, col("cus.cus_city", "hst.cus_h_city"), sub);
    textLike(m_c.address, col("cus.cus_address", "hst.cus_h_address"), sub);
    // The country and the county count only when both the id and its text are there.
    if (!m_c.countryText.isEmpty() && m_c.countryId > 0)
        AddNumCondition(m_parts.conditions, col("cus.country_code_id", "hst.country_code_id"), false, m_c.countryId,
                        true, true);
    if (!m_c.countyText.isEmpty() && m_c.countyId > 0)
        AddNumCondition(m_parts.conditions, col("cus.county_id", "hst.county_id"), false, m_c.countyId, true, true);
    // The last member makes the search look inside the number even without the substring setting;
    // it is set for the group tax number and the tax identification number.
    const struct
    {
        const QString &value;
        const char *column;
        const char *archived;
        bool always;
    } numbers[] = {{m_c.bankAccount, "cus.bank_accountno", "hst.cush_bank_accountno", false},
                   {m_c.groupTaxNumber, "cus.group_tax_number", nullptr, true},
                   {m_c.taxIdentificationNumber, "cus.tax_identification_number", nullptr, true},
                   {m_c.thirdCountryTaxNumber, "cus.third_country_tax_number", "hst.third_country_tax_number", false},
                   {m_c.euTaxNumber, "cus.cus_eu_cessnum", "hst.cus_h_eu_cessnum", false},
                   {m_c.taxNumber, "cus.cus_cessnum", "hst.cus_h_cessnum", false},
                   {m_c.registryNumber, "cus.ksh_ico", "hst.ksh_ico", false},
                   {m_c.personNumber, "cus.person_number", "hst.person_number", false},
                   // The identity card filters like the person number.
                   {m_c.identityCardNumber, "cus.identity_card_number", nullptr, false},
                   {m_c.email, "cus.main_email", nullptr, false}};
    // Each filled number or e-mail address marks the search as narrow.
    for (const auto &n : numbers)
        enough(AddStrCondition(m_parts.conditions, n.value, col(n.column, n.archived), n.always || sub, false, true,
                               true, true));
    // Oracle counts ROWNUM over the rows that pass the other conditions, so this cuts the result
    // to the first rows met and not to the first in some order. A pending search returned earlier
    // and is not limited.
    if (m_ctx.fastRowLimit > 0) {
        m_parts.fast = true;
        andLine(QStringLiteral("ROWNUM <= %1").arg(m_ctx.fastRowLimit));
    }
}

namespace {

// The expression of a chosen field, with its alias; empty for a field that has none.
QString pssFieldExpression(const TZColumnDef &def, bool archive, const QString &pdpPrefix, int language,
                           const std::function<QString(int, const QString &)> &text)
{
    // Names are compared in upper case, but the alias keeps the spelling of the definition.
    const QString f = def.FieldName;
    const QString F = f.toUpper();
    auto as = [&f](const QString &expression) { return expression + QStringLiteral(" AS ") + f; };
    // Fields named exactly like their column in customer. They come from the partner's present
    // data in an archive search too, because this test stands before those that know history
    // columns.
    static const QSet<QString> own{
        QStringLiteral("RECORD_MODIFY_DATE"),     QStringLiteral("RECORD_MODIFY_USER_NAME"),
        QStringLiteral("RECORD_MODIFY_SITE_CODE"), QStringLiteral("RECORD_CREATE_DATE"),
        QStringLiteral("RECORD_CREATE_USER_NAME"), QStringLiteral("RECORD_CREATE_SITE_CODE"),
        QStringLiteral("MEMO"),                    QStringLiteral("PERSON_NUMBER"),
        QStringLiteral("IDENTITY_CARD_NUMBER"),    QStringLiteral("SALUTATION"),
        QStringLiteral("FORENAME"),                QStringLiteral("SURNAME"),
        QStringLiteral("MOTHER_NAME"),             QStringLiteral("BIRTH_NAME"),
        QStringLiteral("BIRTH_PLACE"),             QStringLiteral("BIRTH_DATE"),
        QStringLiteral("FLEET_CODE"),              QStringLiteral("DRIVING_LICENCE_NUMBER"),
        QStringLiteral("DRIVING_LICENCE_ISSUED_BY"), QStringLiteral("DRIVING_LICENCE_ISSUE_DATE"),
        QStringLiteral("DRIVING_LICENCE_VALIDITY_DATE"), QStringLiteral("CUPID_ID"),
        QStringLiteral("CUS_SITE_CODE"),           QStringLiteral("STOCK_SERVICE_CREDIT_AMOUNT"),
        QStringLiteral("EXCISE_NUMBER"),           QStringLiteral("CONTRACTOR_LICENSE_NUMBER"),
        QStringLiteral("BUSINESS_LICENSE_NUMBER"), QStringLiteral("GROUP_TAX_NUMBER"),
        QStringLiteral("TAX_IDENTIFICATION_NUMBER"), QStringLiteral("TAX_STOCK_PLACE")};
    if (own.contains(F))
        return as(QStringLiteral("cus.") + f);
    // Fields named like their column in car. The veh. in the expression is enough for
    // AddRequiredJoins to add that table.
    static const QSet<QString> vehicle{
        QStringLiteral("LIC_PLATE_NUM"), QStringLiteral("VIN_NUMBER"), QStringLiteral("MOTOR_SERIAL"),
        QStringLiteral("RADIO_NUMBER"), QStringLiteral("KEY_NUMBER"), QStringLiteral("CARD_NUMBER"),
        QStringLiteral("WHEEL_MATRIX_NUMBER"), QStringLiteral("VEHICLE_LICENCE_NUMBER"),
        QStringLiteral("VEHICLE_REGISTRATION_CARD_NUM"), QStringLiteral("GREEN_CARD_NUMBER"),
        QStringLiteral("FIRST_INSTALL_DATE"), QStringLiteral("CAR_VALID"), QStringLiteral("GREEN_VALID"),
        QStringLiteral("NEXT_REVISION_DATE"), QStringLiteral("NEXT_REVISION_NAME"),
        QStringLiteral("NEXT_REVISION_MEMO"), QStringLiteral("ODOMETER_READING"),
        QStringLiteral("GUARANTEE_VALIDITY_DATE"), QStringLiteral("CORROSION_GUARANTEE_DATE"),
        QStringLiteral("EXTRA_GAR_DATE"), QStringLiteral("ASSISTANCE_DATE"), QStringLiteral("MASS"),
        QStringLiteral("MASS_TOTAL"), QStringLiteral("GROSS_TRAIN_MASS"), QStringLiteral("NUMBER_OF_PASSENGERS"),
        QStringLiteral("NUMBER_OF_SEATS"), QStringLiteral("NUMBER_OF_STANDING_PLACE"),
        QStringLiteral("NUMBER_OF_OWNERS"), QStringLiteral("EXHAUST_EMISSION_STANDARD"),
        QStringLiteral("ENVIRONMENT_RATE"), QStringLiteral("EUROTAX_CODE"),
        QStringLiteral("ENGINE_CYLINDER_CAPACITY"), QStringLiteral("ENGINE_POWER_KW"),
        QStringLiteral("ENGINE_POWER_PS"), QStringLiteral("ENGINE_TORQUE"), QStringLiteral("FUEL_TANK_CAPACITY"),
        QStringLiteral("FUEL_CONSUMPTION_COMBINED"), QStringLiteral("PRODUCT_DATE"), QStringLiteral("SALE_DATE"),
        QStringLiteral("AVARAGE_USAGE"), QStringLiteral("SERVICE_TIME"), QStringLiteral("SERVICE_TIME_YEAR")};
    if (vehicle.contains(F))
        return as(QStringLiteral("veh.") + f);
    if (F == QLatin1String("CARTYPE_DESC"))
        return as(QStringLiteral("veh.cartype_desc"));
    // Flag columns, shown as N when the column is NULL and as Y for any other value. The field's
    // name often differs from the column's, hence the map.
    static const QHash<QString, QString> yesNo{
        {QStringLiteral("FLEET_CUSTOMER"), QStringLiteral("cus.FLEET_CUSTOMER")},
        {QStringLiteral("DEF_PAYMENT_INDICATOR"), QStringLiteral("cus.DEADLINE_DEFAULT")},
        {QStringLiteral("STOCK_ADV_PAYMENT_NOT_REQ"), QStringLiteral("cus.ORDER_DEP_UNPERM")},
        {QStringLiteral("SERVICE_ADV_PAYMENT_NOT_REQ"), QStringLiteral("cus.SERVICE_ADV_PAYMENT_NOT_REQ")},
        {QStringLiteral("GATHERER_INVOICE_AVAILABLE"), QStringLiteral("cus.GATHERER")},
        {QStringLiteral("SHIPMENT_NOTE_WITHOUT_PRICE"), QStringLiteral("cus.SHIPMENT_WITHOUT_PRICE")},
        {QStringLiteral("DELETED_IND"), QStringLiteral("cus.DELETED")},
        {QStringLiteral("INACTIVE_IND"), QStringLiteral("cus.INACTIVE")},
        {QStringLiteral("CREDIT_MONITORING_DISABLED"), QStringLiteral("cus.CREDIT_MONITORING_DISABLED")},
        {QStringLiteral("STOCK_SERVICE_CREDIT_DISABLED"), QStringLiteral("cus.STOCK_SERVICE_CREDIT_DISABLED")},
        {QStringLiteral("STOCK_CREDIT_DISABLED"), QStringLiteral("cus.STOCK_CREDIT_DISABLED")},
        {QStringLiteral("SERVICE_CREDIT_DISABLED"), QStringLiteral("cus.SERVICE_CREDIT_DISABLED")},
        {QStringLiteral("VEHICLE_CREDIT_DISABLED"), QStringLiteral("cus.VEHICLE_CREDIT_DISABLED")},
        {QStringLiteral("PROBLEMATIC_FLAG"), QStringLiteral("cus.PROBLEMATIC_FLAG")},
        {QStringLiteral("MOVED_FLAG"), QStringLiteral("cus.MOVED_FLAG")},
        {QStringLiteral("DEAD_FLAG"), QStringLiteral("cus.DEAD_FLAG")},
        {QStringLiteral("AUTO_SHIPMENT"), QStringLiteral("cus.AUTO_SHIPMENT")}};
    if (yesNo.contains(F))
        return as(SqlDecode4(yesNo.value(F), QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("Y")));
    // Data protection fields are flags shown as N or Y, except those beginning with PDP_LICENCE,
    // which are returned as they are. The prefix decides between the partner's own data and the
    // controller's.
    if (F.startsWith(QLatin1String("PDP_")) && !F.startsWith(QLatin1String("PDP_LICENCE")))
        return as(SqlDecode4(pdpPrefix + f, QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("Y")));
    if (F.startsWith(QLatin1String("PDP_LICENCE")))
        return as(pdpPrefix + f);
    // Fields that hold an id and are shown as the name behind it. Each entry gives the table for
    // the lookup and the id's expression; archivedId is the history column, or nullptr where the
    // present value serves in an archive search too.
    const struct
    {
        const char *field, *table, *id, *archivedId;
    } names[] = {{"TITLE", "CUS_TITLE", "cus.CUS_TITLE_ID", "hst.CUS_TITLE_ID"},
                 {"SUFFIX", "CUS_TITLE", "cus.CUS_SUFFIX_ID", "hst.CUS_SUFFIX_ID"},
                 {"COUNTRY_CODE", "COUNTRY_CODE", "cus.COUNTRY_CODE_ID", "hst.COUNTRY_CODE_ID"},
                 {"COUNTY", "COUNTY", "cus.COUNTY_ID", "hst.COUNTY_ID"},
                 {"APPROACH", "APPROACH", "cus.APPROACH_ID", nullptr},
                 {"DEF_CURRENCY", "CURRENCY", "cus.DEF_CURRENCY", nullptr},
                 {"DEF_PAYMENT_TYPE", "PAYTYPE", "cus.DEF_PAYTYPE_ID", nullptr},
                 {"DEF_VOUCHER_LANGUAGE", "LANGUAGE", "cus.INV_LANG_ID", nullptr},
                 {"FUEL_DESC", "FUEL", "veh.FUEL_ID", nullptr},
                 {"FCJ_CARTYPE_DESC", "CAR_TYPE", "veh.CARTYPE_ID", nullptr},
                 {"STOCK_TYPE_DESC", "STOCK_TYPES",
                  "(SELECT stock_type_id FROM stock_types WHERE stock_type_code = veh.STOCK_TYPE)", nullptr},
                 {"VAL_TAX_NUM_VALIDATION_STATUS", "customer_validation_tax_status", "custaxval.VALIDATION_STATUS_ID",
                  nullptr},
                 {"CUS_ORIGIN_TYPE", "CUSTOMER_ORIGIN_TYPE", "cus.cus_origin_type_id", "hst.cus_origin_type_id"},
                 {"CUS_ORIGIN_REASON", "CUSTOMER_ORIGIN_REASON", "cus.cus_origin_reason_id", "hst.cus_origin_reason_id"}};
    for (const auto &n : names)
        if (F == QLatin1String(n.field))
            return SqlParamsNameAs(QString::fromLatin1(n.table),
                                   QString::fromLatin1(archive && n.archivedId ? n.archivedId : n.id), f, language);
    if (F == QLatin1String("VEHICLE_CLASS"))
        return SqlParamsName(QStringLiteral("vehicle_class"), QStringLiteral("veh.fajta"), language) +
               QStringLiteral(" AS VEHICLE_CLASS");
    // The first arg fills %1 with the language, the second fills the other three at once. The two
    // fields differ in the id and the last argument, and only the invoice format has a history
    // column.
    if (F == QLatin1String("INVOICE_FILE_FORMAT_ID") || F == QLatin1String("SHIPMENT_FILE_FORMAT"))
        return QStringLiteral("paramsname('FILE_FORMAT_HEAD', %1, Null, %2, Null, '%3' ) as %4")
            .arg(language)
            .arg(F == QLatin1String("SHIPMENT_FILE_FORMAT")
                     ? QStringLiteral("cus.SHIPMENT_FILE_FORMAT_ID")
                     : (archive ? QStringLiteral("hst.INVOICE_FILE_FORMAT_ID") : QStringLiteral("cus.INVOICE_FILE_FORMAT_ID")),
                 F == QLatin1String("SHIPMENT_FILE_FORMAT") ? QString() : QStringLiteral(","), f);
    // The remaining fields, each with its own expression. TO_DATE(NULL) and TO_CHAR(NULL) give an
    // empty column of a definite type, where a bare NULL would have none. In an archive search ID
    // shows the version's id and not the partner's.
    const struct
    {
        const char *field, *expression, *archived;
    } others[] = {{"GUID", "cus.CUS_GUID", nullptr},
                  {"CODE", "cus.CUS_CODE", nullptr},
                  {"RECORD_VALIDITY_DATE_TO", "TO_DATE(NULL)", "hst.valid_to"},
                  {"ID", "TO_CHAR(cus.CUS_ID)", "TO_CHAR(hst.CUS_VERSION_ID)"},
                  {"NAME", "cus.CUS_NAME", "hst.CUS_H_NAME"},
                  {"POSTCODE", "cus.CUS_POSTCODE", "hst.CUS_H_POSTCODE"},
                  {"CITY", "cus.CUS_CITY", "hst.CUS_H_CITY"},
                  {"ADDRESS", "cus.CUS_ADDRESS", "hst.CUS_H_ADDRESS"},
                  {"TAX_NUMBER", "cus.CUS_CESSNUM", "hst.CUS_H_CESSNUM"},
                  {"THIRD_COUNTRY_TAX_NUMBER", "cus.third_country_tax_number", "hst.third_country_tax_number"},
                  {"EU_TAX_NUMBER", "cus.CUS_EU_CESSNUM", "hst.CUS_H_EU_CESSNUM"},
                  {"CORPORATE_ICO_NUMBER", "cus.KSH_ICO", "hst.KSH_ICO"},
                  {"BANK_ACCOUNT_NUMBER", "cus.BANK_ACCOUNTNO", "hst.CUSH_BANK_ACCOUNTNO"},
                  {"RECORD_CREATE_SITE_NAME", "GET_SITE_NAME_BY_CODE(cus.RECORD_CREATE_SITE_CODE)", nullptr},
                  {"RECORD_MODIFY_SITE_NAME", "GET_SITE_NAME_BY_CODE(cus.RECORD_MODIFY_SITE_CODE)", nullptr},
                  {"CUS_SITE_NAME", "GET_SITE_NAME_BY_CODE(cus.CUS_SITE_CODE)", nullptr},
                  {"PHONE", "cus.CUS_TEL", nullptr},
                  {"MOBILE", "cus.CUS_MOBIL", nullptr},
                  {"FAX", "cus.CUS_FAX", nullptr},
                  {"EMAIL", "cus.MAIN_EMAIL", nullptr},
                  {"WEB_ADDRESS", "cus.CUS_WEB_ADDRESS", nullptr},
                  {"INV_TRANSMISSION_DESC",
                   "paramsname('invoice_transmission_types',Null, Null, cus.inv_transmission_type)", nullptr},
                  {"POSITION", "cus.CUS_PLACE", nullptr},
                  {"JOB", "cus.CUS_EMPLOYMENT", nullptr},
                  {"BIRTHDAY", "GET_DATE_STR_WITHOUT_YEAR(cus.BIRTHDAY_MONTH, cus.BIRTHDAY_DAY)", nullptr},
                  {"NAMEDAY", "GET_DATE_STR_WITHOUT_YEAR(cus.NAMEDAY_MONTH, cus.NAMEDAY_DAY)", nullptr},
                  {"DEF_PAYMENT_DEADLINE",
                   "NVL(DECODE(cus.DEADLINE_DEFAULT, NULL, cus.DEF_DEADLINE,\r\n"
                   "          (SELECT pt.DEF_DEADLINE FROM paytype pt WHERE pt.paytype_id = cus.DEF_PAYTYPE_ID)),\r\n"
                   "          0)",
                   nullptr},
                  {"DEF_DELIVERY_DEADLINE", "cus.DEF_TRANSIT_TIME", nullptr},
                  {"STOCK_CREDIT_AMOUNT", "cus.STORE_CREDIT", nullptr},
                  {"SERVICE_CREDIT_AMOUNT", "cus.SERVICE_CREDIT", nullptr},
                  {"VEHICLE_CREDIT_AMOUNT", "cus.AUTO_CREDIT", nullptr},
                  {"VHC_DESCRIPTION",
                   "nvl(cartype_description(veh.brand_id, veh.modell, veh.felszereltseg, veh.kivitel), veh.cartype_desc)",
                   nullptr},
                  {"BRAND", "GET_CAR_BRAND_DESC( veh.BRAND_ID )", nullptr},
                  {"MODEL", "veh.MODELL", nullptr},
                  {"DESIGN", "veh.KIVITEL", nullptr},
                  {"MOTORTYPE", "veh.MOTOR_TYPE", nullptr},
                  {"COLOR", "veh.COLOUR", nullptr},
                  {"MODEL_YEAR", "TO_CHAR(NULL)", nullptr},
                  {"CARPET", "TO_CHAR(NULL)", nullptr},
                  {"EXTRA", "TO_CHAR(NULL)", nullptr},
                  {"CAR_MEMO", "substr(veh.CAR_MEMO,1,2000)", nullptr},
                  {"VHC_LAST_SERVICE_VISITDATE", "GET_VHC_LAST_SERVICE_VISITDATE(veh.CAR_GUID)", nullptr},
                  {"VAL_TAX_NUM_VALIDATION_DATE", "custaxval.VALIDATION_DATE", nullptr},
                  {"VAL_TAX_NUM_VALIDATION_RESULT", "custaxval.VALIDATION_RESULT", nullptr},
                  {"VAL_TAX_NUM_APPROVAL_DATE", "custaxval.APPROVAL_DATE", nullptr},
                  {"VAL_TAX_NUM_APPROVAL_USER_NAME", "custaxval.APPROVAL_USER_NAME", nullptr},
                  {"PHONE_ALL", "TRIM(cus.CUS_MOBIL || ' ' || cus.CUS_TEL || ' ' || cus.CUS_FAX)", nullptr}};
    // The history expression is used only when the search is in the archive and the entry has one.
    for (const auto &o : others)
        if (F == QLatin1String(o.field))
            return as(QString::fromLatin1(archive && o.archived ? o.archived : o.expression));
    // Two columns share the field name TYPE, so only the definition's ID tells the vehicle's from
    // the partner's.
    if (F == QLatin1String("TYPE")) {
        if (def.ID == 107) // the vehicle's equipment level
            return as(QStringLiteral("veh.FELSZERELTSEG"));
        // The three letters that are named get their texts; the last text is the default and so
        // serves 'M', the private person.
        return SqlDecode8As(pssKindDecode, QStringLiteral("E"), text(4000173, QStringLiteral("Egyéni vállalkozó")),
                            QStringLiteral("T"), text(4000174, QStringLiteral("Társas vállalkozás")),
                            QStringLiteral("K"), text(1011688, QStringLiteral("Kapcsolattartó")),
                            text(4000175, QStringLiteral("Magánszemély")), f);
    }
    if (F == QLatin1String("GENDER"))
        return SqlDecode6(QStringLiteral("cus.CUS_GENDER"), QStringLiteral("M"), text(4000176, QStringLiteral("Férfi")),
                          QStringLiteral("F"), text(4000177, QStringLiteral("Nő")),
                          text(4000176, QStringLiteral("Férfi"))) +
               QStringLiteral(" AS ") + f;
    // The last text is the default, so both 0 and an empty vip show as the basic level.
    if (F == QLatin1String("VIP"))
        return SqlDecode6(QStringLiteral("cus.VIP"), QStringLiteral("1"), text(4000179, QStringLiteral("Fontos")),
                          QStringLiteral("2"), text(4000180, QStringLiteral("Nagyon fontos")),
                          text(4000178, QStringLiteral("Alap"))) +
               QStringLiteral(" AS ") + f;
    // An empty result tells BuildResultColumns to leave the field out.
    return {};
}

} // namespace

// Adds the columns the program itself reads, then those the user sees, and notes where each of the
// latter stands. It must run after the criteria methods, since they may still add captions to
// m_chosen.
void PartnerSearchSql::BuildResultColumns()
{
    // These columns are selected whether they are chosen or not. Together with the three in
    // AssembleSearchStatement they make 13 (3 + 5 + 3 + 2), in each combination of archive and
    // alerts, so the first chosen column has index 13.
    selectColumn(QStringLiteral("cus.cus_code"), QStringLiteral("cus_code"));
    selectColumn(QStringLiteral("cus.deleted"), QStringLiteral("deleted"));
    selectColumn(QStringLiteral("cus.inactive"), QStringLiteral("inactive"));
    selectColumn(QStringLiteral("cus.memo"), QStringLiteral("memo"));
    selectColumn(QStringLiteral("cus.vip"), QStringLiteral("vip"));
    if (m_c.archive) {
        selectColumn(QStringLiteral("hst.cus_h_name"), QStringLiteral("cus_name"));
        selectColumn(QStringLiteral("hst.cus_version_id"), QStringLiteral("cus_version_id"));
        selectColumn(QStringLiteral("hst.valid_to"), QStringLiteral("valid_to"));
        // The GUID, the version's id and the end of validity go to the front, in this order, so
        // that the versions of one partner can be told apart.
        AddDisplayField(QStringLiteral("GUID"), 0);
        AddDisplayField(QStringLiteral("ID"), 1);
        AddDisplayField(QStringLiteral("RECORD_VALIDITY_DATE_TO"), 2);
    } else {
        // The same three aliases as in the archive branch, so code reading the result finds them
        // in both cases. A present partner has no end of validity, hence the typed NULL.
        selectColumn(QStringLiteral("cus.cus_name"), QStringLiteral("cus_name"));
        selectColumn(QStringLiteral("cusver(cus.cus_id)"), QStringLiteral("cus_version_id"));
        selectColumn(QStringLiteral("TO_DATE(NULL)"), QStringLiteral("valid_to"));
    }
    if (m_c.alerts) {
        selectColumn(QStringLiteral("get_customer_alert(cus.cus_id)"), QStringLiteral("cus_alert"));
        selectExpr(SqlDecode10As(QStringLiteral("get_customer_alert(cus.cus_id)"), QStringLiteral("1"),
                                 tx(2102189, "Service !"), QStringLiteral("2"), tx(2102190, "Account !"),
                                 QStringLiteral("3"), tx(2102191, "Nameday !"), QStringLiteral("4"),
                                 tx(2102192, "Birthday !"), QString(), QStringLiteral("CUS_ALERT_DESC")));
        AddDisplayField(QStringLiteral("CUS_ALERT_DESC"));
    } else {
        // Without alerts the columns stay in the result as typed NULLs, and get_customer_alert is
        // not called for the rows.
        selectColumn(QStringLiteral("TO_NUMBER(NULL)"), QStringLiteral("cus_alert"));
        selectColumn(QStringLiteral("TO_CHAR(NULL)"), QStringLiteral("CUS_ALERT_DESC"));
    }
    // The same rule as in AddDataProtectionCriteria; the two must change together.
    const QString pdpPrefix =
        m_c.controllerId > 0 && !m_c.controllerText.isEmpty() ? QStringLiteral("gdpr.") : QStringLiteral("cus.");
    const std::vector<TZColumnDef> &defs = CustomerSearchColumnDefs();
    // Build can run more than once on one object, so the positions of the last run are removed.
    m_positions.clear();
    for (const QString &caption : std::as_const(m_chosen)) {
        const int index = FindColumnDefByCaption(defs, caption);
        // A caption with no matching definition is passed over and gets no position.
        if (index < 0)
            continue;
        QString expression =
            pssFieldExpression(defs[size_t(index)], m_c.archive, pdpPrefix, m_ctx.languageNumber, m_ctx.text);
        // pssFieldExpression knows nothing of the purchase criteria and returns nothing for this
        // field, so its expression is put in here, before the test for an empty one.
        if (defs[size_t(index)].FieldName.compare(QLatin1String("INVOICE_AMOUNT_NETTO"), Qt::CaseInsensitive) == 0)
            expression = QStringLiteral("PKG_CUS.GET_CUS_INV_NE(") + PurchaseFunctionArguments() +
                         QStringLiteral(") AS INVOICE_AMOUNT_NETTO");
        if (expression.isEmpty())
            continue;
        // The index is noted before selectExpr raises the counter, so it is the zero-based
        // position of this very column. It is needed because aliases can repeat: a chosen MEMO has
        // the same alias as the fixed memo column.
        m_positions.append({caption, m_selectCount});
        selectExpr(expression);
    }
}

// Adds the tables that the select list and the conditions mention. It has to run after both are
// complete, and the order of the blocks matters, because some of them add text that a later block
// looks for.
void PartnerSearchSql::AddRequiredJoins()
{
    // Looks for the alias with its dot, without regard to case. The joins themselves are not
    // searched, only the select list and the conditions.
    auto has = [this](const char *prefix) {
        return m_parts.select.contains(QLatin1String(prefix), Qt::CaseInsensitive) ||
               m_parts.conditions.contains(QLatin1String(prefix), Qt::CaseInsensitive);
    };
    // The (+) keeps partners that have no validation row; their custaxval columns are NULL.
    if (has("custaxval.")) {
        AppendCommaLine(m_parts.joins, QStringLiteral("customer_validation_tax_number custaxval"));
        andLine(QStringLiteral("custaxval.cus_id(+) = cus.cus_id"));
    }
    if (has("gdpr.")) {
        AppendCommaLine(m_parts.joins, QStringLiteral("customer_gdpr_data gdpr"));
        // For a partner with no gdpr row the outer join gives NULLs, so this test holds for him
        // too.
        andLine(QStringLiteral("gdpr.archive_flag IS NULL"));
        andLine(QStringLiteral("gdpr.partner_id(+) = cus.cus_id"));
    }
    // No (+) here: an archive search returns one row for each version in the history, and a
    // partner without history does not appear.
    if (has("hst.")) {
        AppendCommaLine(m_parts.joins, QStringLiteral("cus_history hst"));
        andLine(QStringLiteral("hst.cus_id = cus.cus_id"));
    }
    // The condition added here mentions veh., so the last block then joins the car table even if
    // nothing else asked for it.
    if (has("wkf.")) {
        AppendCommaLine(m_parts.joins, QStringLiteral("workform wkf"));
        andLine(QStringLiteral("wkf.car_id = veh.car_id"));
        m_parts.repairOrder = true;
    }
    // The text "nveh." contains "veh.", so a search by the vehicle order brings in the car table
    // as well.
    if (has("nveh.")) {
        AppendCommaLine(m_parts.joins, QStringLiteral("vehicle_order nveh"));
        andLine(QStringLiteral("nveh.car_guid = veh.car_guid"));
        m_parts.vehicleOrder = true;
    }
    // Must stay the last block, as the two before it rely on this join.
    if (has("veh.")) {
        // These columns come after the chosen ones, so the positions noted by BuildResultColumns
        // stay right.
        selectColumn(QStringLiteral("veh.car_id"), QStringLiteral("car_id"));
        selectColumn(QStringLiteral("veh.car_guid"), QStringLiteral("car_guid"));
        selectColumn(QStringLiteral("veh.lic_plate_num"), QStringLiteral("lic_plate_num"));
        selectColumn(QStringLiteral("veh.vin_number"), QStringLiteral("vin_number"));
        AppendCommaLine(m_parts.joins, QStringLiteral("car veh"));
        // The (+) keeps partners without a vehicle when vehicle data is only shown. A criterion
        // that compares a veh. column drops them, since the comparison is not true for NULL.
        andLine(m_c.carLink == 1 ? QStringLiteral("veh.deleted IS NULL AND veh.owner(+) = cus.cus_id")
                                 : QStringLiteral("veh.deleted IS NULL AND veh.payer(+) = cus.cus_id"));
        m_parts.vehicle = true;
    }
}

// Puts the parts into the final lines. It only reads them, so it can't be used before the other
// steps have filled them.
QStringList PartnerSearchSql::AssembleSearchStatement() const
{
    // These three columns are the reason why Build starts m_selectCount at 3. The last one repeats
    // the tax number when more than one row of customer has it, and is NULL otherwise.
    QStringList lines{
        QStringLiteral("SELECT  cus.cus_id   AS cus_id       "),
        QStringLiteral("       ,cus.cus_guid AS cus_guid     "),
        QStringLiteral("       ,case when (select count(*) from customer where cus_cessnum = cus.cus_cessnum) > 1 "
                       "then cus.cus_cessnum else Null end  AS dupl_cessnum    ")};
    // Breaks a part into lines and drops the empty ones that leading or doubled line breaks would
    // give.
    auto add = [&lines](const QString &text) {
        for (const QString &l : text.split(pssCrLf, Qt::SkipEmptyParts))
            lines << l;
    };
    add(m_parts.select);
    lines << QStringLiteral("FROM    customer cus");
    add(m_parts.joins);
    // Partners 1 and 2 and those without a name are left out of each search, also when one of
    // these ids is asked for directly. As WHERE already has a condition here, the added ones can
    // all begin with AND.
    lines << QStringLiteral("WHERE   cus.cus_id NOT IN (1, 2)") << QStringLiteral("  AND   TRIM(cus.cus_name) IS NOT NULL");
    add(m_parts.conditions);
    return lines;
}

// Builds the whole statement. On false, error holds the message and lines is left as it was; the
// duplicate slots are then unchanged too, because a pending search passes the vehicle step without
// a test.
bool PartnerSearchSql::Build(int initialCusId, std::array<QString, DuplicateSlotCount> &duplicates,
                             QStringList &lines, QString &error)
{
    // Starts from empty parts, so the conditions and the pending mark of an earlier run don't
    // carry over.
    m_parts = SearchStatementParts();
    // Counts the three fixed columns that AssembleSearchStatement writes before the select list.
    m_selectCount = 3;
    m_added.clear();
    // Must come first, because the criteria methods after it look at the pending mark.
    AddPendingCriterion(initialCusId, duplicates);
    AddValidationCriteria();
    AddDataProtectionCriteria();
    AddPurchaseCriteria();
    AddProfileCriteria();
    if (!AddVehicleCriteria(error))
        return false;
    AddIdentityCriteria();
    // From here on the steps also run for a pending search, which needs its columns and joins like
    // any other.
    BuildResultColumns();
    AddRequiredJoins();
    lines = AssembleSearchStatement();
    return true;
}

} // namespace qiro::partners
