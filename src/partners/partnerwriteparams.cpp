/*
 * Converts a partner record to card values and card values to the named parameters of the record
 * write. PartnerCardValuesOfRecord turns stored blanks, the zero day and missing keys into empty
 * values, and PartnerWriteParams turns those back into what is sent, so the two must stay mirror
 * images. Rules that depend on the partner type are applied on the way out; reading keeps what the
 * record holds. Groups of fields the card does not show are partly left out of the write and
 * partly sent blank, which matters when a field is added.
 */
#include "partners/partnerwriteparams.h"

#include "base/conversions.h"
#include "base/fieldtype.h"
#include "partners/partnersearchsql.h"

namespace qiro::partners {

namespace {

// Entry i belongs to addressDetails[i], and the write loops over exactly nine entries, so a new or
// moved name needs the list and the loop changed together.
const char *const pwpAddressParams[9] = {"paddr_district",        "paddr_street_name",    "paddr_cus_address_kind",
                                         "paddr_building_number", "paddr_building_name",  "paddr_stairway",
                                         "paddr_floor",           "paddr_door",           "paddr_topographical_number"};

// Gathers the parameters in call order. Each helper fixes the data type and the form an empty
// value takes; take() hands the list over and therefore comes last.
class PwpParams
{
public:
    // The type is passed explicitly because a null value carries none of its own.
    void set(const char *name, TFieldType type, const QVariant &value)
    {
        qiro::Param &p = m_params.createParam(QString::fromLatin1(name), type, qiro::ParamType::Input);
        p.value = value;
    }
    // Differs from raw() just in the second argument given to NonEmptyStr, so moving a field from
    // one to the other changes how its text is prepared.
    void text(const char *name, const QString &value) { set(name, ftString, NonEmptyStr(value, true)); }
    void raw(const char *name, const QString &value) { set(name, ftString, NonEmptyStr(value, false)); }
    // Off is a blank rather than null; the reading side trims that blank to nothing and so gets
    // "off" back.
    void flag(const char *name, bool on) { set(name, ftString, on ? QStringLiteral("y") : QStringLiteral(" ")); }
    void integer(const char *name, int value) { set(name, ftInteger, value); }
    void number(const char *name, double value) { set(name, ftFloat, value); }
    // A date of the card; no date is sent as the zero day, as the server expects.
    void date(const char *name, const QDate &value)
    {
        set(name, ftDateTime, value.isValid() ? QVariant(value.startOfDay()) : QVariant(QDate(1899, 12, 30).startOfDay()));
    }
    // Sends the parameter without a value, which is neither the same as leaving it out nor the
    // same as sending 0 or -1.
    void null(const char *name, TFieldType type) { set(name, type, QVariant()); }
    qiro::Params take() { return std::move(m_params); }

private:
    qiro::Params m_params;
};

// Keys count from 1: 7 stays 7, while 0 and negative values become -1, the sign for an empty
// lookup.
int pwpKey(int key)
{
    return key > 0 ? key : -1;
}

} // namespace

qiro::Params PartnerWriteParams(const TPartnerCardValues &c, const TPartnerWriteContext &ctx)
{
    PwpParams p;
    // Type 2 blanks the personal fields and type 0 the business ones. Types 1 and 3 set neither
    // flag and send both groups, so the two flags are not opposites.
    const bool company = c.type == 2;
    const bool privatePerson = c.type == 0;
    const QString blank = QStringLiteral(" ");
    // For a new partner the key goes as null and ctx.cusId is ignored.
    if (ctx.insert)
        p.null("pCUS_ID", ftInteger);
    else
        p.integer("pCUS_ID", ctx.cusId);
    // These two belong to the update alone. Unset they go as null, not as the blank that flag()
    // would send.
    if (!ctx.insert) {
        p.set("pdelete_diff_account_relation", ftString,
              ctx.deleteDiffAccountRelation ? QVariant(QStringLiteral("y")) : QVariant());
        p.set("pupdate_all_other_cessnum", ftString,
              ctx.updateAllOtherCessnum ? QVariant(QStringLiteral("y")) : QVariant());
    }
    p.text("pRECORD_CREATE_SITE_CODE", ctx.siteCode);
    p.text("pRECORD_MODIFY_SITE_CODE", ctx.siteCode);
    p.set("pFORCE_CREATE_NEW_HISTORY_REC", ftString, ctx.forceNewVersion ? QVariant(QStringLiteral("y")) : QVariant());
    p.text("pCUS_CODE", c.code);
    // Indexed by card type. The bound keeps a stray type inside the array: 5 is sent as "K" and -1
    // as a blank.
    static const char *const letters[] = {" ", "E", "T", "K"};
    p.set("pCUS_FIRM_FLG", ftString, QString::fromLatin1(letters[qBound(0, c.type, 3)]));
    p.text("pcus_name", c.fullName);
    p.text("psalutation", company ? blank : c.salutation);
    p.text("pforename", company ? blank : c.forename);
    p.text("psurname", company ? blank : c.surname);
    p.text("pBIRTH_NAME", company ? blank : c.birthName);
    p.text("pMOTHER_NAME", company ? blank : c.motherName);
    p.text("pperson_number", company ? blank : c.personNumber);
    p.text("pIDENTITY_CARD_NUMBER", company ? blank : c.identityCardNumber);
    p.text("pEXCISE_NUMBER", privatePerson ? blank : c.exciseNumber);
    p.text("pCONTRACTOR_LICENSE_NUMBER", privatePerson ? blank : c.contractorLicence);
    p.text("pBUSINESS_LICENSE_NUMBER", privatePerson ? blank : c.businessLicence);
    p.text("pGROUP_TAX_NUMBER", privatePerson ? blank : c.groupTaxNumber);
    p.text("pTAX_IDENTIFICATION_NUMBER", company ? blank : c.taxIdentificationNumber);
    p.set("pcus_gender", ftString, company ? blank : (c.male ? QStringLiteral("M") : QStringLiteral("F")));
    p.text("pcus_place", company ? blank : c.place);
    p.text("pcus_employment", company ? blank : c.employment);
    p.text("pBIRTH_PLACE", c.birthPlace);
    // A full birth date goes out just when its year is known. 14 May without a year is held as
    // 2000-05-14 with birthdayWithYear false: the date goes as the zero day, the month as 5 and
    // the day as 14.
    p.date("pBIRTH_DATE", !company && c.birthday.isValid() && c.birthdayWithYear ? c.birthday : QDate());
    const bool birthday = !company && c.birthday.isValid();
    p.integer("pbirthday_month", birthday ? c.birthday.month() : -1);
    p.integer("pbirthday_day", birthday ? c.birthday.day() : -1);
    // The year inside c.nameday is a filler and is not sent.
    const bool nameday = !company && c.nameday.isValid();
    p.integer("pnameday_month", nameday ? c.nameday.month() : -1);
    p.integer("pnameday_day", nameday ? c.nameday.day() : -1);
    p.integer("pcus_title_id", company ? -1 : pwpKey(c.titleId));
    p.integer("pcus_suffix_id", company ? -1 : pwpKey(c.suffixId));
    p.text("pcus_postcode", c.postcode);
    p.text("pcus_city", c.city);
    p.text("pcus_address", c.address);
    // Hidden address details are left out of the call altogether instead of being sent blank. A
    // list shorter than nine is fine, as value(i) gives an empty text past its end.
    if (c.addressDetailsVisible)
        for (int i = 0; i < 9; ++i)
            p.text(pwpAddressParams[i], c.addressDetails.value(i));
    p.text("pcus_cessnum", c.taxNumber);
    p.text("ptax_stock_place", c.taxStockPlace);
    // Unlike the address details, a hidden tax number is still sent, as a blank.
    p.text("pcus_eu_cessnum", c.euTaxNumberVisible ? c.euTaxNumber : blank);
    p.text("pthird_country_tax_number", c.thirdCountryTaxNumberVisible ? c.thirdCountryTaxNumber : blank);
    p.text("pksh_ico", c.registryNumber);
    p.integer("pdef_currency", pwpKey(c.currencyId));
    p.integer("pdef_paytype_id", pwpKey(c.paytypeId));
    p.integer("pinv_lang_id", pwpKey(c.invoiceLanguageId));
    if (c.transmissionVisible)
        p.text("pinv_transmission_type", c.transmissionType);
    p.number("pdef_deadline", c.payDeadline);
    // A transit time of 0 and none at all are different values, so the second goes as null.
    if (c.transitTime)
        p.number("pdef_transit_time", *c.transitTime);
    else
        p.null("pdef_transit_time", ftFloat);
    p.flag("pdeadline_default", c.defaultDeadline);
    p.flag("porder_dep_unperm", c.stockAdvanceNotRequired);
    p.flag("pservice_adv_payment_not_req", c.serviceAdvanceNotRequired);
    p.flag("pgatherer", c.gatherer);
    p.flag("pshipment_without_price", c.shipmentWithoutPrice);
    p.flag("pCREDIT_MONITORING_DISABLED", c.creditMonitoringDisabled);
    // The rows refer to the credits inside c and pair each with its two parameter names.
    const struct
    {
        const TCardCredit &credit;
        const char *disabled, *amount;
    } credits[] = {{c.stockServiceCredit, "pSTOCK_SERVICE_CREDIT_DISABLED", "pSTOCK_SERVICE_CREDIT_AMOUNT"},
                   {c.stockCredit, "pSTOCK_CREDIT_DISABLED", "pSTOCK_CREDIT_AMOUNT"},
                   {c.serviceCredit, "pSERVICE_CREDIT_DISABLED", "pSERVICE_CREDIT_AMOUNT"},
                   {c.vehicleCredit, "pVEHICLE_CREDIT_DISABLED", "pVEHICLE_CREDIT_AMOUNT"}};
    // The order of the tests decides the amount. A disabled credit sends -1 whatever amount is
    // shown; a non-zero amount goes as it is. For 0 the user's right matters: a record loaded
    // without a limit sends 0 with the right and null without it.
    for (const auto &k : credits) {
        p.flag(k.disabled, k.credit.disabled);
        if (k.credit.disabled)
            p.number(k.amount, -1);
        else if (k.credit.amount != 0)
            p.number(k.amount, k.credit.amount);
        else if (ctx.hasCreditRight)
            p.number(k.amount, 0);
        // A user who may not set limits cannot turn a limit of 0 into "no limit" by
        // saving the card: the loaded value goes back as it was.
        else if (k.credit.loaded)
            p.number(k.amount, *k.credit.loaded);
        else
            p.null(k.amount, ftFloat);
    }
    // One text with an account per line; the reading side splits at the same character.
    p.text("pbank_accountno", c.bankAccounts.join(QLatin1Char('\n')));
    p.text("pmemo", c.memo);
    p.text("pcus_tel", c.phone);
    p.text("pcus_mobil", c.mobile);
    p.text("pcus_fax", c.fax);
    p.text("pmain_email", c.email);
    p.text("pcus_web_address", c.webAddress);
    p.raw("pDRIVING_LICENCE_NUMBER", c.drivingLicenceNumber);
    p.raw("pDRIVING_LICENCE_ISSUED_BY", c.drivingLicenceIssuedBy);
    p.date("pDRIVING_LICENCE_ISSUE_DATE", c.drivingLicenceIssueDate);
    p.date("pDRIVING_LICENCE_VALIDITY_DATE", c.drivingLicenceValidityDate);
    // The key counts only together with its text: clearing the text of a lookup sends -1 even if
    // the old key is still held.
    auto chosen = [](const QString &text, int key) { return !text.isEmpty() && key != 0 ? key : -1; };
    p.integer("pcountry_code_id", chosen(c.countryText, c.countryId));
    p.integer("pcounty_id", chosen(c.countyText, c.countyId));
    p.integer("papproach_id", chosen(c.approachText, c.approachId));
    p.integer("pcus_origin_type_id", chosen(c.originTypeText, c.originTypeId));
    p.integer("pcus_origin_reason_id", chosen(c.originReasonText, c.originReasonId));
    p.flag("pfleet_customer", c.fleetCustomer);
    p.text("pCUPID_ID", c.cupid);
    p.text("pfleet_code", c.fleetCode);
    p.raw("pCUS_SITE_CODE", c.siteCode);
    p.flag("pdeleted", c.deleted);
    p.flag("pinactive", c.inactive);
    p.text("pSHIPMENT_FILE_FORMAT_ID", c.shipmentFileFormat);
    p.flag("pAUTO_SHIPMENT", c.autoShipment);
    p.text("pinvoice_file_format_id", c.invoiceFileFormats);
    // Sent as text, with negative values raised to "0".
    p.set("pvip", ftString, QString::number(qMax(0, c.vip)));
    p.flag("pPROBLEMATIC_FLAG", c.problematic);
    p.flag("pMOVED_FLAG", c.moved);
    p.flag("pDEAD_FLAG", c.dead);
    // Without the data-protection page the flags and its three dates are left out of the call.
    if (c.pdpVisible) {
        // The flag at i belongs to column i, so c.pdp must have room for as many entries as the
        // column list. The joined name is a temporary that lives until the call ends, long enough
        // for constData().
        for (size_t i = 0; i < DataProtectionColumns().size(); ++i)
            p.flag((QByteArray("p") + DataProtectionColumns()[i]).constData(), c.pdp[i]);
        p.date("pPDP_LICENCE_BEGIN_DATE", c.pdpBegin);
        p.date("pPDP_LICENCE_END_DATE", c.pdpEnd);
        p.date("pPDP_LICENCE_REVOCATION_DATE", c.pdpRevocation);
    }
    p.set("pcommit", ftString, QStringLiteral("y"));
    return p.take();
}

// Fields not read here keep their defaults. The visibility switches of the address details, the
// transmission type and the data protection stay false, so a write made straight from the result
// leaves those groups out.
TPartnerCardValues PartnerCardValuesOfRecord(const std::function<QVariant(const char *column)> &column)
{
    TPartnerCardValues c;
    // Trimming makes a stored blank read as empty, on which the flag, key and number helpers rely.
    const auto text = [&](const char *name) {
        const QVariant v = column(name);
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    // Any non-blank text counts as set, not just "y".
    const auto flag = [&](const char *name) { return !text(name).isEmpty(); };
    // Empty text, text that is no whole number and values below 1 give -1.
    const auto key = [&](const char *name) {
        bool ok = false;
        const int v = text(name).toInt(&ok);
        return ok && v > 0 ? v : -1;
    };
    // Empty text reads as 0, so a caller that must tell "none" from 0 tests the text first.
    const auto number = [&](const char *name) { return text(name).toDouble(); };
    // Takes a date or a date with time. The zero day written for "no date", and anything before
    // it, comes back as an invalid date.
    const auto date = [&](const char *name) {
        const QVariant v = column(name);
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
    };
    // A day of a year without one (2000 has every day) for the month and day alone.
    const auto monthDay = [&](const char *month, const char *day) {
        // A missing month or day arrives as -1, fails the validity test and gives no date.
        const int m = key(month), d = key(day);
        return QDate::isValid(2000, m, d) ? QDate(2000, m, d) : QDate();
    };
    // Only tells the write that a choice is stored: the card shows no text for these.
    const auto chosen = [](int id) { return id > 0 ? QString::number(id) : QString(); };

    const QString firm = text("cus_firm_flg");
    // A letter other than "E" and "K" reads as a company.
    c.type = firm.isEmpty() ? 0 : firm == QLatin1String("E") ? 1 : firm == QLatin1String("K") ? 3 : 2;
    c.code = text("cus_code");
    c.fullName = text("cus_name");
    c.salutation = text("salutation");
    c.forename = text("forename");
    c.surname = text("surname");
    c.birthName = text("birth_name");
    c.motherName = text("mother_name");
    c.personNumber = text("person_number");
    c.identityCardNumber = text("identity_card_number");
    c.exciseNumber = text("excise_number");
    c.contractorLicence = text("contractor_license_number");
    c.businessLicence = text("business_license_number");
    c.groupTaxNumber = text("group_tax_number");
    c.taxIdentificationNumber = text("tax_identification_number");
    c.place = text("cus_place");
    c.employment = text("cus_employment");
    c.birthPlace = text("birth_place");
    // An empty column reads as male too.
    c.male = text("cus_gender") != QLatin1String("F");
    c.birthday = date("birth_date");
    // Must be taken before the fallback below, which puts a date with the filler year 2000 into
    // the same field.
    c.birthdayWithYear = c.birthday.isValid();
    if (!c.birthday.isValid())
        c.birthday = monthDay("birthday_month", "birthday_day");
    c.nameday = monthDay("nameday_month", "nameday_day");
    c.titleId = key("cus_title_id");
    c.suffixId = key("cus_suffix_id");
    c.postcode = text("cus_postcode");
    c.city = text("cus_city");
    c.address = text("cus_address");
    c.taxNumber = text("cus_cessnum");
    c.taxStockPlace = text("tax_stock_place");
    c.euTaxNumber = text("cus_eu_cessnum");
    c.thirdCountryTaxNumber = text("third_country_tax_number");
    // Visibility follows the stored value, so a number on record is sent back instead of being
    // blanked.
    c.euTaxNumberVisible = !c.euTaxNumber.isEmpty();
    c.thirdCountryTaxNumberVisible = !c.thirdCountryTaxNumber.isEmpty();
    c.registryNumber = text("ksh_ico");
    c.currencyId = key("def_currency");
    c.paytypeId = key("def_paytype_id");
    c.invoiceLanguageId = key("inv_lang_id");
    c.transmissionType = text("inv_transmission_type");
    c.payDeadline = number("def_deadline");
    if (!text("def_transit_time").isEmpty())
        c.transitTime = number("def_transit_time");
    c.defaultDeadline = flag("deadline_default");
    c.stockAdvanceNotRequired = flag("order_dep_unperm");
    c.serviceAdvanceNotRequired = flag("service_adv_payment_not_req");
    c.gatherer = flag("gatherer");
    c.shipmentWithoutPrice = flag("shipment_without_price");
    c.creditMonitoringDisabled = flag("credit_monitoring_disabled");
    // The amount columns are not named after the write's parameters (auto_credit against
    // pVEHICLE_CREDIT_AMOUNT), so the pairs cannot be derived from each other.
    const struct
    {
        TCardCredit &credit;
        const char *disabled, *amount;
    } credits[] = {{c.vehicleCredit, "vehicle_credit_disabled", "auto_credit"},
                   {c.stockServiceCredit, "stock_service_credit_disabled", "stock_service_credit_amount"},
                   {c.stockCredit, "stock_credit_disabled", "store_credit"},
                   {c.serviceCredit, "service_credit_disabled", "service_credit"}};
    for (const auto &k : credits) {
        k.credit.disabled = flag(k.disabled);
        // A stored -1 gives loaded -1 and amount 0; an empty column gives no loaded value and
        // amount 0. The write needs that difference.
        if (!text(k.amount).isEmpty())
            k.credit.loaded = number(k.amount);
        k.credit.amount = qMax(0.0, k.credit.loaded.value_or(0));
    }
    // Splitting an empty text would give a list with one empty account.
    const QString accounts = text("bank_accountno");
    if (!accounts.isEmpty())
        c.bankAccounts = accounts.split(QLatin1Char('\n'));
    c.memo = text("memo");
    c.phone = text("cus_tel");
    c.mobile = text("cus_mobil");
    c.fax = text("cus_fax");
    c.email = text("main_email");
    c.webAddress = text("cus_web_address");
    c.drivingLicenceNumber = text("driving_licence_number");
    c.drivingLicenceIssuedBy = text("driving_licence_issued_by");
    c.drivingLicenceIssueDate = date("driving_licence_issue_date");
    c.drivingLicenceValidityDate = date("driving_licence_validity_date");
    // These lookups use 0 for "none", where the title and currency keys use -1.
    c.countryId = qMax(0, key("country_code_id"));
    c.countyId = qMax(0, key("county_id"));
    c.approachId = qMax(0, key("approach_id"));
    c.originTypeId = qMax(0, key("cus_origin_type_id"));
    c.originReasonId = qMax(0, key("cus_origin_reason_id"));
    c.countryText = chosen(c.countryId);
    c.countyText = chosen(c.countyId);
    c.approachText = chosen(c.approachId);
    c.originTypeText = chosen(c.originTypeId);
    c.originReasonText = chosen(c.originReasonId);
    c.fleetCustomer = flag("fleet_customer");
    c.cupid = text("cupid_id");
    c.fleetCode = text("fleet_code");
    c.siteCode = text("cus_site_code");
    c.deleted = flag("deleted");
    c.inactive = flag("inactive");
    c.shipmentFileFormat = text("shipment_file_format_id");
    c.autoShipment = flag("auto_shipment");
    c.invoiceFileFormats = text("invoice_file_format_id");
    // The first character decides, and anything but 1 or 2 is 0.
    const QString vip = text("vip");
    c.vip = vip.startsWith(QLatin1Char('2')) ? 2 : vip.startsWith(QLatin1Char('1')) ? 1 : 0;
    c.problematic = flag("problematic_flag");
    c.moved = flag("moved_flag");
    c.dead = flag("dead_flag");
    return c;
}

} // namespace qiro::partners
