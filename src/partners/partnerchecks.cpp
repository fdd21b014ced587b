#include "partners/partnerchecks.h"

namespace qiro::partners {

int NameChangeDistance(const QString &normalisedOld, const QString &normalisedNew)
{
    int distance = int(qAbs(normalisedOld.size() - normalisedNew.size()));
    if (distance < 5) {
        const qsizetype shorter = qMin(normalisedOld.size(), normalisedNew.size());
        for (qsizetype i = 0; i < shorter; ++i)
            if (normalisedOld.at(i).toUpper() != normalisedNew.at(i).toUpper())
                ++distance;
    }
    return distance;
}

bool NameChangeNeedsQuestion(const QString &loadedName, const QString &newName, const QString &normalisedOld,
                             const QString &normalisedNew)
{
    if (loadedName.trimmed().isEmpty() || loadedName.trimmed() == newName.trimmed())
        return false;
    return NameChangeDistance(normalisedOld, normalisedNew) >= 5;
}

const std::vector<TDuplicateCheck> &DuplicateChecks()
{
    static const std::vector<TDuplicateCheck> checks{
        {"e_full_name", "cus_id = get_synonym_customer(:pid,:pname,:pcity,:paddress)", "pname", "synonym_name",
         "synonym_name", 1011868},
        {"e_tax_number", "cus_id = GET_SYNONYM_CUS_CESSNUM(:pid,:pCUS_CESSNUM)", "pCUS_CESSNUM", "cus_cessnum",
         "synonym_CUS_CESSNUM", 4000014},
        {"e_eu_tax_number", "cus_id = GET_SYNONYM_CUS_EU_CESSNUM(:pid,:pCUS_EU_CESSNUM)", "pCUS_EU_CESSNUM",
         "cus_eu_cessnum", "synonym_CUS_EU_CESSNUM", 4000015},
        {"e_ksh_ico", "cus_id = GET_SYNONYM_KSH_ICO(:pid,:pKSH_ICO)", "pKSH_ICO", "ksh_ico", "synonym_KSH_ICO",
         4000016},
        {"e_person_number", "cus_id = GET_SYNONYM_PERSON_NUMBER(:pid,:pPERSON_NUMBER)", "pPERSON_NUMBER",
         "person_number", "synonym_PERSON_NUMBER", 4000017},
        {"e_IDENTITY_CARD_NUMBER", "cus_id = GET_SYNONYM_IDENTITY_CARD_NUM(:pid,:pIDENTITY_CARD_NUMBER)",
         "pIDENTITY_CARD_NUMBER", "identity_card_number", "synonym_IDENTITY_CARD_NUMBER", 4000018},
        {"e_excise_number", "EXCISE_NUMBER = :pEXCISE_NUMBER", "pEXCISE_NUMBER", "EXCISE_NUMBER", "EXCISE_NUMBER",
         4000077},
        {"ebCONTRACTOR_LICENSE_NUMBER", "CONTRACTOR_LICENSE_NUMBER = :pCONTRACTOR_LICENSE_NUMBER",
         "pCONTRACTOR_LICENSE_NUMBER", "CONTRACTOR_LICENSE_NUMBER", "CONTRACTOR_LICENSE_NUMBER", 4000078},
        {"e_business_license_number", "BUSINESS_LICENSE_NUMBER = :pBUSINESS_LICENSE_NUMBER",
         "pBUSINESS_LICENSE_NUMBER", "BUSINESS_LICENSE_NUMBER", "BUSINESS_LICENSE_NUMBER", 4000134},
        {"e_tax_identification_number", "TAX_IDENTIFICATION_NUMBER = :pTAX_IDENTIFICATION_NUMBER",
         "pTAX_IDENTIFICATION_NUMBER", "TAX_IDENTIFICATION_NUMBER", "TAX_IDENTIFICATION_NUMBER", 4300300},
        {"e_identifier", "cus_code = :pCUS_CODE", "pCUS_CODE", "cus_code", "cus_code", 4000160}};
    return checks;
}

QStringList DuplicateQuery(const TDuplicateCheck &check)
{
    const QString condition = QString::fromLatin1(check.condition);
    const bool synonym = condition.startsWith(QLatin1String("cus_id ="));
    QString columns = QStringLiteral("cus_id, cus_name, cus_city, cus_address");
    if (QLatin1String(check.comparedColumn) == QLatin1String("synonym_name"))
        columns += QStringLiteral(", synonym_name");
    else if (synonym)
        columns += QStringLiteral(", %1, %2").arg(QLatin1String(check.comparedColumn), QLatin1String(check.keptColumn));
    else
        columns += QStringLiteral(", %1").arg(QLatin1String(check.comparedColumn));
    QStringList lines{QStringLiteral("SELECT ") + columns, QStringLiteral("  FROM customer"),
                      QStringLiteral(" WHERE ") + condition};
    if (!synonym)
        lines << QStringLiteral("   AND cus_id  <> :pCUS_ID");
    lines << QStringLiteral("   AND ROWNUM <= 1");
    return lines;
}

void CollectRequiredFields(const std::vector<TRequiredField> &fields,
                           const std::function<int(const QString &)> &paramValue, QStringList &required,
                           QStringList &recommended)
{
    for (const TRequiredField &f : fields) {
        if (!f.applies || !f.visible)
            continue;
        const QString value = f.value.trimmed();
        if (!value.isEmpty() && value != QLatin1String("0"))
            continue;
        const int level = f.parameter.isEmpty() ? 3 : paramValue(f.parameter);
        QString label = f.label;
        label.remove(QLatin1Char('&'));
        if (level == 3)
            required << label;
        else if (level == 2)
            recommended << label;
    }
}

std::vector<TRequiredField> RequiredPartnerFields(const TPartnerCheckValues &v, bool quickEntry)
{
    auto visible = [&v](const QString &label) { return !v.visible || v.visible(label); };
    const bool noPhones = v.phone.trimmed().isEmpty() && v.fax.trimmed().isEmpty() && v.mobile.trimmed().isEmpty();
    std::vector<TRequiredField> out;
    auto add = [&](const char *label, const QString &value, const char *param, bool applies) {
        const QString l = QString::fromUtf8(label);
        out.push_back({l, value, QString::fromLatin1(param), applies, visible(l)});
    };
    if (quickEntry) {
        add("Telefon", v.phone, "", noPhones);
        add("Teljes név", v.fullName, "", true);
        return out;
    }
    if (v.type == 3)
        return out;
    const int t = v.type;
    add("Irányítószám", v.postcode, "cus_required_field_cus_postcode", true);
    add("Város", v.city, "cus_required_field_cus_city", true);
    add("Cím", v.address, "cus_required_field_cus_address", true);
    add("Telefon", v.phone, "cus_required_field_cus_phone", noPhones);
    add("Telefax", v.fax, "cus_required_field_cus_fax", noPhones);
    add("Mobil", v.mobile, "cus_required_field_cus_mobile", true);
    add("E-mail", v.email, "cus_required_field_cus_email", true);
    add("Ország", v.countryText, "cus_required_field_cus_country_code", true);
    add("Megye", v.countyText, "cus_required_field_cus_county", true);
    add("Születési név", v.birthName, "cus_required_field_cus_birth_name", t != 2);
    add("Anyja neve", v.motherName, "cus_required_field_cus_mother_name", t != 2);
    add("Személyi szám", v.personNumber, "cus_required_field_cus_person_number", t != 2);
    add("Szem. ig. szám", v.identityCardNumber, "cus_required_field_cus_identity_card_number", t != 2);
    add("Jövedéki eng.sz.", v.exciseNumber, "cus_required_field_cus_excise_number", t != 0);
    add("Vállalkozói ig.sz.", v.contractorLicence, "cus_required_field_cus_contractor_license_number", t == 1);
    add("Működési engedély szám", v.businessLicence, "cus_required_field_cus_business_license_number", t != 0);
    add("Adóazonosító jel", v.taxIdentificationNumber, "cus_required_field_tax_identification_number", t != 2);
    add("Belföldi adószám", v.taxNumber, "cus_required_field_cus_tax_number", t != 0 && v.homeCountry);
    add("EU adószám", v.euTaxNumber, "cus_required_field_cus_eu_tax_number", t != 0 && v.euCountry);
    add("3. országbeli adószám", v.thirdCountryTaxNumber, "cus_required_field_cus_third_country_tax_number",
        t != 0 && !v.euCountry);
    add("Csop.azonosító szám", v.groupTaxNumber, "cus_required_field_group_tax_number", t != 0);
    add("Cégjegyzékszám", v.registryNumber, "cus_required_field_cus_corporate_ico_number", t != 0 && v.homeCountry);
    add("Bankszámlaszámok", v.bankAccounts, "cus_required_field_cus_bank_account_number", true);
    add("Születési hely", v.birthPlace, "cus_required_field_cus_birth_place", t != 2);
    add("Születésnap", v.birthday, "cus_required_field_cus_birth_date", t != 2);
    add("Partner eredete", v.originType, "cus_required_field_cus_origin_type_id", true);
    add("Partner eredete oka", v.originReason, "cus_required_field_cus_origin_reason_id", true);
    return out;
}

int ConsentContactsMessage(bool emailConsent, bool phoneConsent, const QString &email, const QString &phone,
                           const QString &fax, const QString &mobile)
{
    if (emailConsent && email.trimmed().isEmpty())
        return 4300624;
    if (phoneConsent && phone.trimmed().isEmpty() && fax.trimmed().isEmpty() && mobile.trimmed().isEmpty())
        return 4300625;
    return 0;
}

bool IsNotProvided(const QString &text, const QString &notProvidedText)
{
    return !notProvidedText.isEmpty() && text.trimmed().toUpper() == notProvidedText.trimmed().toUpper();
}

bool TooManyMobiles(const QString &mobile, const QString &notProvidedText)
{
    return !IsNotProvided(mobile, notProvidedText) && mobile.count(QLatin1Char(';')) >= 2;
}

int FirstUnsettledCreditLimit(const TCreditLimitState (&limits)[4])
{
    for (int i = 0; i < 4; ++i)
        if (limits[i].amountEditable && !limits[i].disabled && limits[i].amount == 0)
            return i;
    return -1;
}

bool TransferCreditLimitMissing(const TCreditLimitState (&limits)[4], bool hasCreditRight, bool paytypeChosen,
                                int ptypeType)
{
    if (FirstUnsettledCreditLimit(limits) < 0)
        return false;
    return hasCreditRight && paytypeChosen && ptypeType == 2;
}

TServerValidationLines ServerValidationLines(const QString &result,
                                             const std::function<QString(int, const QString &)> &text)
{
    struct Code
    {
        int code;
        int captionId; // 0: the phone caption
        const char *caption;
        int messageId;
        const char *message;
    };
    static const Code codes[] = {
        {20002, 2102017, "Teljes név", 4300195, "Érvénytelen karakter(eket) tartalmaz"},
        {20003, 2102017, "Teljes név", 4300196, "Társasági forma jelölés érvénytelen"},
        {20004, 1005104, "Irányítószám", 4300197, "Minimum hossz hiba"},
        {20005, 1005104, "Irányítószám", 4300198, "Maximum hossz hiba"},
        {20006, 1005104, "Irányítószám", 4300199, "Nem csak számokat tartalmaz"},
        {20007, 1000164, "Város", 4300200, "Érvénytelen karakter(eket) / rövidítést tartalmaz"},
        {20008, 1000160, "Cím", 4300201, "Érvénytelen karakter(eket) / közterület jelleg rövidítést tartalmaz"},
        {20009, 1000685, "Adószám", 4300197, "Minimum hossz hiba"},
        {20010, 1000685, "Adószám", 4300198, "Maximum hossz hiba"},
        {20011, 1000685, "Adószám", 4300202, "Szeparátor pozíció hiba"},
        {20012, 1000685, "Adószám", 4300202, "Szeparátor pozíció hiba"},
        {20013, 1000685, "Adószám", 4300199, "Nem csak számokat tartalmaz"},
        {20014, 1001444, "EU adószám", 4300197, "Minimum hossz hiba"},
        {20015, 1001444, "EU adószám", 4300198, "Maximum hossz hiba"},
        {20016, 1001444, "EU adószám", 4300203, "Ország ISO kód nem található"},
        {20017, 1001444, "EU adószám", 4300199, "Nem csak számokat tartalmaz"},
        {20018, 1001444, "EU adószám", 4300195, "Érvénytelen karakter(eket) tartalmaz"},
        {20019, 2102230, "Cégjegyzékszám", 4300197, "Minimum hossz hiba"},
        {20020, 2102230, "Cégjegyzékszám", 4300198, "Maximum hossz hiba"},
        {20021, 2102230, "Cégjegyzékszám", 4300202, "Szeparátor pozíció hiba"},
        {20022, 2102230, "Cégjegyzékszám", 4300202, "Szeparátor pozíció hiba"},
        {20023, 2102230, "Cégjegyzékszám", 4300199, "Nem csak számokat tartalmaz"},
        {20024, 0, "", 4300204, "A szám \"+\" jellel kezdődhet"},
        {20025, 0, "", 4300205, "Második karakter nem lehet \"0\""},
        {20026, 0, "", 4300202, "Szeparátor pozíció hiba"},
        {20027, 0, "", 4300202, "Szeparátor pozíció hiba"},
        {20028, 0, "", 4300199, "Nem csak számokat tartalmaz"},
        {20029, 0, "", 4300206, "Nem valós országhívó kódot tartalmaz"},
        {20037, 0, "", 4300197, "Minimum hossz hiba"},
        {20038, 0, "", 4300198, "Maximum hossz hiba"},
        {20030, 1000857, "E-mail", 4300207, "Nem valós e-mail cím"},
        {20031, 1000857, "E-mail", 4300195, "Érvénytelen karakter(eket) tartalmaz"},
        {20032, 1000857, "E-mail", 4300208, "Ismeretlen validálási hiba"},
        {20033, 4300283, "Adóazonosító jel", 4300197, "Minimum hossz hiba"},
        {20034, 4300283, "Adóazonosító jel", 4300198, "Maximum hossz hiba"},
        {20035, 4300283, "Adóazonosító jel", 4300305,
         "Az 1. számjegy konstans 8-as szám, mely az adóalany magánszemély voltára utal"},
        {20036, 4300283, "Adóazonosító jel", 4300199, "Nem csak számokat tartalmaz"},
        {20046, 4300283, "Adóazonosító jel", 4300322, "Nem valós adóazonosító(CDV hiba)"},
        {20039, 4300281, "Csop.azonosító szám", 4300306,
         "Csop.azonosító szám kötelező csoportos adóalanyiságot választó adóalanyok esetében (adószám 10. /áfakód/ "
         "karakterének \"4-es, 5-ös értéke esetén)"},
        {20040, 4300281, "Csop.azonosító szám", 4300197, "Minimum hossz hiba"},
        {20041, 4300281, "Csop.azonosító szám", 4300198, "Maximum hossz hiba"},
        {20042, 4300281, "Csop.azonosító szám", 4300202, "Szeparátor pozíció hiba"},
        {20043, 4300281, "Csop.azonosító szám", 4300202, "Szeparátor pozíció hiba"},
        {20044, 4300281, "Csop.azonosító szám", 4300199, "Nem csak számokat tartalmaz"},
        {20045, 4300281, "Csop.azonosító szám", 4300307,
         "Csop.azonosító szám esetén, az 1-3. számjegy konstans, 117-es értékű"}};
    auto plain = [](QString s) { return s.remove(QLatin1Char('&')); };
    const QString phoneCaption = plain(text(1000858, QStringLiteral("Mobil"))) + QLatin1Char('/') +
                                 plain(text(1000683, QStringLiteral("Telefon"))) + QLatin1Char('/') +
                                 plain(text(1000684, QStringLiteral("Telefax")));
    TServerValidationLines out;
    for (const QString &rawEntry : result.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString entry = rawEntry.trimmed();
        for (const Code &c : codes) {
            if (!entry.contains(QString::number(c.code)))
                continue;
            const QString caption =
                c.captionId == 0 ? phoneCaption : plain(text(c.captionId, QString::fromUtf8(c.caption)));
            const QString line = QStringLiteral(" - ") + caption + QStringLiteral(" - ") +
                                 text(c.messageId, QString::fromUtf8(c.message));
            QStringList *list = entry.contains(QLatin1Char('E'))   ? &out.critical
                                : entry.contains(QLatin1Char('W')) ? &out.warnings
                                                                   : nullptr;
            if (list && !list->contains(line))
                list->append(line);
        }
    }
    return out;
}

bool PdpStatementRuleApplies(int type, bool selfEmployedAsCompany, bool companyAsPerson)
{
    switch (type) {
    case 0:
        return true;
    case 1:
        return !selfEmployedAsCompany || companyAsPerson;
    default:
        return companyAsPerson;
    }
}

} // namespace qiro::partners
