/*
 * Turns one key of a print format into the text printed for a repair order. WorkformFieldText
 * tries the key against lookup tables that map keys to header members, then against a chain of
 * comparisons, and the first match returns. Values come from the header, from the state of the
 * copy being composed, or from the current row of the jobs, work items and print items sets, so
 * the caller has to place those rows before asking. The small helpers decide what a missing row,
 * column, date or flag looks like on paper, and BreakWorkItemMemo wraps long memos.
 */
#include "serviceadmin/print/wkfprintfields.h"

#include "base/odometertext.h"

#include "base/conversions.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "documents/print/printvalues.h"
#include "repairorder/printservices.h"
#include "rpc/dataset.h"

#include <QHash>

#include <functional>

namespace {

// Printed in place of a value for an unknown key, a missing header, and a few texts that may not
// be blank, such as the payment method.
const QString wpErr = QStringLiteral("*ERR*");

// Reads the current row as text. A null, closed or empty set and an absent column all give an
// empty string, so callers can chain trimmed() or toInt() without checks of their own. The null
// test must stay first because the later ones dereference the set.
QString wpCol(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsString() : QString();
}

// Numeric twin of wpCol: whatever cannot be read counts as 0. A caller that must tell a real zero
// from no row has to ask wpHasRows first.
double wpNum(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsFloat() : 0;
}

// Decides between a formatted zero and a blank, and which of two sets supplies a figure.
bool wpHasRows(TDataSet *set)
{
    return set && set->Active() && !set->IsEmpty();
}

// Negative decimals are raised to 0 before formatting, so -1 prints like 0. Separators follow the
// current format settings.
QString wpNumber(double value, int decimals)
{
    return PrintMoney(value, qMax(0, decimals), TFormatSettings::Current());
}

// An unset mark is two spaces, not an empty string. The _IGEN/_NEM and consent keys do not use
// this helper and print an empty string instead.
QString wpMark(bool value)
{
    return value ? QStringLiteral("X") : QStringLiteral("  ");
}

// The caller chooses the text for an invalid date: "---" for most header dates, empty for the
// first print and the last field service action check.
QString wpDate(const QDateTime &value, const QString &whenNone)
{
    return value.isValid() ? qiro::ShortDateText(value.date()) : whenNone;
}

// Same rule as wpDate for the time half, which lets one QDateTime member serve a date key and a
// time key.
QString wpTime(const QDateTime &value, const QString &whenNone)
{
    return value.isValid() ? qiro::LongTimeText(value.time()) : whenNone;
}

using WpText = std::function<QString(const THeadRec_Workform &)>;

// The keys printing a text field of the header as it stands.
const QHash<QString, WpText> &wpTextKeys()
{
    // Built once, on the first call, and shared by all later ones. Each entry wraps a pointer to a
    // header member, so a lookup reads the header handed in at that moment and stores nothing from
    // an earlier order.
    static const QHash<QString, WpText> keys = [] {
        QHash<QString, WpText> k;
        const auto add = [&k](const char *key, QString THeadRec_Workform::*field) {
            k.insert(QString::fromLatin1(key), [field](const THeadRec_Workform &h) { return h.*field; });
        };
        using H = THeadRec_Workform;
        add("MUNKALAP", &H::documentTitle);
        add("SAJATCEG_NEV", &H::ownCompanyName);
        add("SAJATCEG_IRSZAM", &H::ownPostcode);
        add("SAJATCEG_VAROS", &H::ownCity);
        add("SAJATCEG_UTCA", &H::ownStreetAddress);
        add("SAJATCEG_ADOSZAM", &H::ownTaxNumber);
        add("SAJATCEG_TELEFON", &H::ownPhone);
        add("SAJATCEG_NYITVATARTAS", &H::ownOpeningHours);
        add("DEALERCODE", &H::ownDealerCode);
        add("SAJATCEG_EMAIL", &H::ownEMail);
        add("LEMONDO_EMAIL", &H::unsubscribeEMailAddress);
        add("TULAJDONOS_NEVE", &H::ownerName);
        add("TUALJDONOS_IRSZAM", &H::ownerPostcode);
        add("TULAJDONOS_VAROS", &H::ownerCity);
        add("TULAJDONOS_UTCA", &H::ownerStreetAddress);
        add("TULAJDONOS_TELEFON", &H::ownerPhone);
        add("MEGRENDELO_NEVE", &H::ordererName);
        add("MEGRENDELO_IRSZAM", &H::ordererPostcode);
        add("MEGRENDELO_VAROS", &H::ordererCity);
        add("MEGRENDELO_UTCA", &H::ordererStreetAddress);
        add("MEGRENDELO_TELEFON", &H::ordererPhone);
        add("MEGRENDELO_EMAIL", &H::ordererEMail);
        add("KTGVISELO_NEVE", &H::payerName);
        add("KTGVISELO_IRSZAM", &H::payerPostcode);
        add("KTGVISELO_VAROS", &H::payerCity);
        add("KTGVISELO_UTCA", &H::payerStreetAddress);
        add("KTGVISELO_TELEFON", &H::payerPhone);
        add("KTGVISELO_EMAIL", &H::payerEMail);
        add("CUS_ADOSZAM", &H::customerTaxNumber);
        add("CUS_KSH_ICO", &H::customerRegistrationNumber);
        add("AUTORENDSZAM", &H::licencePlate);
        add("AUTOALVAZSZAM", &H::vin);
        add("AUTOKIVITEL", &H::vehicleTypeDescription);
        add("MODELL", &H::brandAndModel);
        add("DESIGN_TYPE", &H::typeAndDesign);
        add("COLOUR", &H::colour);
        add("FORDTYPE", &H::manufacturerModelName);
        add("AUTOMOTORTIPUS", &H::engineType);
        add("AUTOMOTORSZAM", &H::engineNumber);
        add("UZEMANYAG_MENNY", &H::fuelQuantity);
        add("MUNKAFELVEVO", &H::serviceAdviserName);
        add("MUNKAFELVEVO_TELEFON", &H::serviceAdviserPhone);
        add("DAMAGE", &H::damage);
        add("CAR_MEMO", &H::vehicleMemo);
        add("CUS_MEMO", &H::customerMemo);
        add("SER_MEMO", &H::serviceMemo);
        add("KSH_ICO", &H::ownRegistrationNumber);
        add("VEVO_KSH_ICO", &H::customerRegistrationNumber2);
        add("ADVISOR_PERSON_NUMBER", &H::serviceAdviserPersonNumber);
        add("CLOSE_USER", &H::closingUser);
        add("CUS_CODE", &H::customerCode);
        add("VHC_LICENCE_NAME", &H::captionOfTheRegistrationCertificateCheckBox);
        add("SZERVIZFUZET_NAME", &H::captionOfTheServiceBookCheckBox);
        add("RETURN_PART_NAME", &H::captionOfTheReturnPartCheckBox);
        add("RENT_CAR_NAME", &H::captionOfTheHireCarCheckBox);
        add("SUPPLY_TO_HOME_NAME", &H::captionOfTheHomeDeliveryCheckBox);
        add("EXTRA_GUAR_NAME", &H::captionOfTheExtraGuaranteeCheckBox);
        add("BESZALLITAS_NAME", &H::captionOfTheDeliveryCheckBox);
        add("ELOZETES_VIZSGALAT_NAME", &H::captionOfThePreliminaryInspectionCheckBox);
        add("GWE_SZAM", &H::warrantyRequestNumber);
        add("EJK_SZAMA", &H::warrantyConfirmationNumber);
        add("EJK_DATUMA", &H::warrantyConfirmationDate);
        add("ALK_CSERE_KM", &H::previousPartChangeMileage);
        add("ALK_CSERE_DAT", &H::previousPartChangeDate);
        add("CSERE_RENDSZAM", &H::replacementCarPlate);
        add("FUEL", &H::fuel);
        add("RESPONSIBLE_WORKER_NAME", &H::responsibleWorker);
        add("DAMAGE_NO", &H::damageNumber);
        add("INSURANCE", &H::insurer);
        add("INSURANCE_TYPE", &H::insuranceKind);
        add("NCAR_SALESMAN", &H::newCarSalesman);
        add("RADIO_NUMBER", &H::radioNumber);
        return k;
    }();
    return keys;
}

// The Y-marks: "X" when the field is "Y" (keys ending in _IGEN) or "N" (in _NEM).
const QHash<QString, QString THeadRec_Workform::*> &wpYesNoKeys()
{
    using H = THeadRec_Workform;
    // Keys are stored without their suffix; WorkformFieldText cuts _IGEN or _NEM off before
    // looking here. A bare key from this table is not answered through it: TELEFON_KIERT,
    // HAZHOZSZALL and EXTRAGAR have their own branches, and the last of these reads a different
    // member, extraGuaranteeValid.
    static const QHash<QString, QString H::*> keys{
        {QStringLiteral("TELEFON_KIERT"), &H::phoneNotificationFlag},
        {QStringLiteral("HAZHOZSZALL"), &H::homeDeliveryFlag},
        {QStringLiteral("RENT_CAR"), &H::hireCarFlag},
        {QStringLiteral("EXTRAGAR"), &H::extraGuarantee},
        {QStringLiteral("VHC_LICENCE"), &H::registrationCertificate},
        {QStringLiteral("SZERVIZFUZET"), &H::serviceBook},
        {QStringLiteral("ALKCSERE"), &H::partsReplacement},
        {QStringLiteral("CSEREKOCSI"), &H::replacementCar},
        {QStringLiteral("BESZALLITAS"), &H::delivery},
        {QStringLiteral("ELOZETES_VIZSGALAT"), &H::preliminaryInspection},
        {QStringLiteral("AUTO_MARKETING"), &H::anyNonMarketingConsent},
        {QStringLiteral("MARKETING"), &H::anyMarketingConsent}};
    return keys;
}

// Consent keys that print "X" for exactly "Y" and nothing otherwise. They have no _IGEN/_NEM pair,
// so a refusal and an unanswered consent look the same.
const QHash<QString, QString THeadRec_Workform::*> &wpConsentKeys()
{
    using H = THeadRec_Workform;
    static const QHash<QString, QString H::*> keys{
        {QStringLiteral("AUTO_MARKETING_POSTAL"), &H::consentToNonMarketingPost},
        {QStringLiteral("AUTO_MARKETING_EMAIL"), &H::consentToNonMarketingEMail},
        {QStringLiteral("AUTO_MARKETING_ZIZ"), &H::consentToNonMarketingZIZ},
        {QStringLiteral("AUTO_MARKETING_PHONE"), &H::consentToNonMarketingPhoneCalls},
        {QStringLiteral("AUTO_MARKETING_FAX"), &H::consentToNonMarketingFax},
        {QStringLiteral("AUTO_MARKETING_SOCIAL"), &H::consentToNonMarketingSocialMediaContact},
        {QStringLiteral("MARKETING_POSTAL"), &H::consentToMarketingPost},
        {QStringLiteral("MARKETING_EMAIL"), &H::consentToMarketingEMail},
        {QStringLiteral("MARKETING_ZIZ"), &H::consentToMarketingZIZ},
        {QStringLiteral("MARKETING_PHONE"), &H::consentToMarketingPhoneCalls},
        {QStringLiteral("MARKETING_FAX"), &H::consentToMarketingFax},
        {QStringLiteral("MARKETING_SOCIAL"), &H::consentToMarketingSocialMediaContact}};
    return keys;
}

// Header dates that print "---" when they are not set. A date that should stay blank instead needs
// its own branch in WorkformFieldText, as FIRST_PRINT_DATE has.
const QHash<QString, QDateTime THeadRec_Workform::*> &wpDashDateKeys()
{
    using H = THeadRec_Workform;
    static const QHash<QString, QDateTime H::*> keys{
        {QStringLiteral("AUTOELSOUZEMBEHELY"), &H::firstRegistration},
        {QStringLiteral("GK_BEERK_DAT"), &H::carArrived},
        {QStringLiteral("JAV_HATARIDO_D"), &H::repairDeadline},
        {QStringLiteral("CRE_DATE"), &H::created},
        {QStringLiteral("CAR_VALID"), &H::vehicleValidUntil},
        {QStringLiteral("TOLLS_VALID"), &H::eVignetteValidUntil},
        {QStringLiteral("GUARANTEE_VALIDITY_DATE"), &H::guaranteeValidUntil},
        {QStringLiteral("CORROSION_GUARANTEE_DATE"), &H::corrosionGuaranteeUntil},
        {QStringLiteral("EXTRA_GUARANTEE_DATE"), &H::extraGuaranteeUntil},
        {QStringLiteral("ASSISTANCE_DATE"), &H::assistanceUntil},
        {QStringLiteral("CAR_SALE_DATE"), &H::vehicleSaleDate}};
    return keys;
}

} // namespace

QString BreakWorkItemMemo(const QString &memo)
{
    // Each break 90 positions after the previous one in the growing text: 90 characters
    // on the first line, 88 on the later ones.
    QString out = memo;
    // Position of the latest break. Breaks are placed by count alone, so they can fall inside a
    // word, and line ends already in the memo do not restart the count.
    int last = 0;
    // Each pass moves the position by 90 and lengthens the text by 2, so the remainder shrinks by
    // 88 and the loop ends. A memo of 200 characters is broken at 90 and 180, giving lines of 90,
    // 88 and 22; one of exactly 90 is left alone.
    while (out.size() - last > 90) {
        last += 90;
        out.insert(last, QStringLiteral("\n\r"));
    }
    return out;
}

// Returns the text for one format key. Branches are tried from top to bottom, so a key added to
// one of the tables hides any later branch with the same name. The decimals argument applies to
// totals and item figures, while some amounts use the state's currencyDecimals instead.
QString WorkformFieldText(const TWorkformPrintState &s, const QString &key, int precision, int decimals)
{
    Q_UNUSED(precision);
    // Without a header each key gives the error mark, including those that need only the copy
    // state or the item sets. Everything below relies on this check when it uses h.
    if (!s.header)
        return wpErr;
    const THeadRec_Workform &h = *s.header;

    if (const auto it = wpTextKeys().constFind(key); it != wpTextKeys().constEnd())
        return (*it)(h);
    // A reading grouped as every other figure of the prints ("48 200"); a text that is no
    // number prints as it stands.
    if (key == QLatin1String("AUTOKMALLAS")) {
        // The conversion reports success through this flag, because a result of 0 alone could be
        // either a real reading or a failed parse. An empty reading fails the parse and prints
        // empty.
        bool number = false;
        const double km = h.mileage.trimmed().toDouble(&number);
        return number ? qiro::OdometerText(km) : h.mileage;
    }
    if (key == QLatin1String("MUNKALAPSZAM"))
        return s.voucherNumber;
    // The flag is trimmed here, so a padded "Y " still counts, whereas TELEFON_KIERT_IGEN compares
    // the same member untrimmed.
    if (key == QLatin1String("TELEFON_KIERT"))
        return wpMark(h.phoneNotificationFlag.trimmed() == QLatin1String("Y"));
    if (key == QLatin1String("HAZHOZSZALL"))
        return wpMark(h.homeDeliveryFlag.trimmed() == QLatin1String("Y"));
    if (key == QLatin1String("RENT_CAR_FLAG"))
        return wpMark(h.hireCarFlag.trimmed() == QLatin1String("Y"));
    if (key == QLatin1String("L_ALKIG"))
        return wpMark(h.returnedPartsFlag.trimmed() == QLatin1String("Y"));
    if (key == QLatin1String("EXTRAGAR"))
        return wpMark(h.extraGuaranteeValid == QLatin1String("Y"));
    if (key == QLatin1String("MLAPPREFIXNEV"))
        return h.workTypeAndPayTypeNames.trimmed();
    if (key == QLatin1String("FORD_PREFIX_NAME"))
        return h.payTypeOrWorkTypeName.trimmed();
    if (key == QLatin1String("ENG_SZAM"))
        return h.warrantyConfirmation.trimmed();
    // The production date is text, so the blank test is done by hand. A filled one prints
    // untrimmed and in whatever form it was stored.
    if (key == QLatin1String("AUTOEVJARAT"))
        return h.productionDate.trimmed().isEmpty() ? QStringLiteral("---") : h.productionDate;
    if (const auto it = wpDashDateKeys().constFind(key); it != wpDashDateKeys().constEnd())
        return wpDate(h.*(*it), QStringLiteral("---"));
    // Time half of the member whose date prints under GK_BEERK_DAT. JAV_HATARIDO_D and
    // JAV_HATARIDO_T split the repair deadline in the same way.
    if (key == QLatin1String("GK_BEERK_TIME"))
        return wpTime(h.carArrived, QStringLiteral("---"));
    if (key == QLatin1String("JAV_HATARIDO_T"))
        return wpTime(h.repairDeadline, QStringLiteral("---"));
    if (key == QLatin1String("FIRST_PRINT_DATE"))
        return wpDate(h.firstPrint, QString());
    if (key == QLatin1String("LAST_FSA_DATE"))
        return wpDate(h.lastFieldServiceActionCheck, QString());
    if (key == QLatin1String("FIRST_PRINT_TIME"))
        return wpTime(h.firstPrint, QString());
    if (key == QLatin1String("LAST_FSA_TIME"))
        return wpTime(h.lastFieldServiceActionCheck, QString());
    // Expected and maximum cost follow the decimals of the currency in the state, not the decimals
    // passed in for this field.
    if (key == QLatin1String("JAV_VARHATO_KTG"))
        return wpNumber(h.expectedCost, s.currencyDecimals);
    if (key == QLatin1String("MAX_KTG"))
        return wpNumber(h.maximumCost, s.currencyDecimals);
    if (key == QLatin1String("NETTO_OSSZESEN"))
        return wpNumber(h.netTotal, decimals);
    if (key == QLatin1String("AFA_OSSZESEN"))
        return wpNumber(h.vatTotal, decimals);
    if (key == QLatin1String("BRUTTO_OSSZESEN"))
        return wpNumber(h.grossTotal, decimals);
    // Hours keep two decimals whatever the field or the currency asks for, so 1.5 hours does not
    // get rounded to a whole number.
    if (key == QLatin1String("LABOUR_HOURS"))
        return wpNumber(h.labourHours, 2);
    // An empty payment method shows the error mark instead of a gap, unlike the parking place just
    // below, which may be blank.
    if (key == QLatin1String("FIZ_MOD"))
        return h.paymentMethod.isEmpty() ? wpErr : h.paymentMethod;
    if (key == QLatin1String("PARKING_PLACE"))
        return h.parkingPlace.trimmed();
    if (key == QLatin1String("PDI"))
        return wpMark(h.preDeliveryInspection);
    if (key == QLatin1String("JOTALLAS"))
        return wpMark(h.warrantyRepair);
    if (key == QLatin1String("MELTANYOSSAG"))
        return wpMark(h.goodwill);
    if (key == QLatin1String("FENYEZES"))
        return wpMark(h.paintWarranty);
    if (key == QLatin1String("ALKATRESZ_GAR"))
        return wpMark(h.partsWarranty);
    // Splits a key into base and answer: RENT_CAR_IGEN becomes RENT_CAR and is marked for "Y",
    // RENT_CAR_NEM is marked for "N". A member holding neither letter leaves both boxes empty. A
    // suffixed key whose base is not in the table falls through to the branches below.
    for (const char *suffix : {"_IGEN", "_NEM"}) {
        const QLatin1String end(suffix);
        if (key.endsWith(end)) {
            const QString base = key.left(key.size() - end.size());
            // This check has to come before value(): for an absent key value() returns a null
            // member pointer, and applying that to the header would be undefined behaviour.
            if (wpYesNoKeys().contains(base)) {
                const QString value = h.*wpYesNoKeys().value(base);
                return value == (end == QLatin1String("_IGEN") ? QLatin1String("Y") : QLatin1String("N"))
                           ? QStringLiteral("X")
                           : QString();
            }
        }
    }
    if (const auto it = wpConsentKeys().constFind(key); it != wpConsentKeys().constEnd())
        return h.*(*it) == QLatin1String("Y") ? QStringLiteral("X") : QString();
    if (key == QLatin1String("ENGINE_CYLINDER_CAPACITY"))
        return PrintNumber(h.engineCapacity);
    if (key == QLatin1String("ENGINE_POWER_KW"))
        return PrintNumber(h.enginePowerKw);
    // Version 0 stands for no number to show and prints blank.
    if (key == QLatin1String("SERVICE_COPY_VERSION"))
        return h.serviceCopyVersion == 0 ? QString() : QString::number(h.serviceCopyVersion);
    if (key == QLatin1String("HEADERNAME"))
        return h.headerName;
    if (key == QLatin1String("ML_FOOTER"))
        return h.footerText;

    // The copy being composed.
    if (key == QLatin1String("PELDANYSZOVEG"))
        return s.copyCaption.isEmpty() ? wpErr : s.copyCaption;
    if (key == QLatin1String("AKT_COPYTEXT"))
        return s.copyCounterText;
    if (key == QLatin1String("SUM_COPYTEXT"))
        return wpCol(s.prefixRow, "SUM_COPYTEXT");
    // The page number is printed behind a fixed marker, so page 2 gives "#lap#2". The marker is
    // part of the returned text.
    if (key == QLatin1String("LAPSZAM"))
        return QStringLiteral("#lap#") + QString::number(s.pageNumber);
    // Asterisks enclose the trimmed voucher number; padding left inside them would become part of
    // the code. With barcodes switched off the field is empty.
    if (key == QLatin1String("ML_BARCODE_ID"))
        return s.barcodes ? u'*' + s.voucherNumber.trimmed() + u'*' : QString();
    // The index in these arrays is also the index of the labour category in the state: ORADIJ_NEV2
    // reads labourNames[1] and ORADIJ_BR2 reads labourGross[1]. Both arrays must keep the same
    // order.
    const QString labourKeys[] = {QStringLiteral("ORADIJ_NEV"), QStringLiteral("ORADIJ_NEV2"),
                                  QStringLiteral("ORADIJ_NEV3")};
    const QString grossKeys[] = {QStringLiteral("ORADIJ_BR"), QStringLiteral("ORADIJ_BR2"),
                                 QStringLiteral("ORADIJ_BR3")};
    // An unnamed category prints the error mark, but its amount still prints as a formatted
    // figure, zero included.
    for (int i = 0; i < 3; ++i) {
        if (key == labourKeys[i])
            return s.labourNames[i].isEmpty() ? wpErr : s.labourNames[i];
        if (key == grossKeys[i])
            return wpNumber(s.labourGross[i], s.currencyDecimals);
    }
    if (key == QLatin1String("ORADIJ_DEVNEM") || key == QLatin1String("TETEL_DEVNEM") || key == QLatin1String("DEVNEM"))
        return s.homeCurrencyName;

    // Accessories: GKFELSZ*<code> and GKFELSZ_NEV*<code>.
    if (key.startsWith(QLatin1String("GKFELSZ*")) || key.startsWith(QLatin1String("GKFELSZ_NEV*"))) {
        bool ok = false;
        // The code is whatever follows the first asterisk: GKFELSZ*12 asks for accessory 12.
        const int code = key.mid(key.indexOf(u'*') + 1).trimmed().toInt(&ok);
        // A code that is no number prints the error mark rather than stopping the copy.
        if (!ok)
            return wpErr;
        const bool name = key.startsWith(QLatin1String("GKFELSZ_NEV*"));
        // Names are looked up in the whole catalogue, marks in the accessories of this order. A
        // name therefore prints even when the order lacks the accessory, and the mark beside it
        // stays blank.
        TDataSet *set = name ? s.accessoryCatalogue : s.orderAccessories;
        if (!set || !set->Active())
            return name ? QString() : wpMark(false);
        const TField *codeField = set->FindField(QStringLiteral("acc_code"));
        const TField *nameField = set->FindField(QStringLiteral("accname"));
        // Rows are read by index, with no step that changes the current row. The first row with
        // the code wins, and a set without an acc_code column skips the loop and counts as not
        // found.
        for (int i = 0; codeField && i < set->RecordCount(); ++i)
            if (set->ValueAt(i, codeField).toInt() == code)
                return name ? (nameField ? set->ValueAt(i, nameField).toString().trimmed() : QString())
                            : wpMark(true);
        // Not found: a name is empty and a mark is the two blanks, the same answers as for a
        // closed set.
        return name ? QString() : wpMark(false);
    }

    // Jobs and work items.
    TDataSet *job = s.jobs, *item = s.workItems, *line = s.printItems;
    // From here on a print item row takes precedence over the work item for the keys that can use
    // both. The work item serves as fallback when the print items set has no rows.
    const bool lines = wpHasRows(line);
    if (key == QLatin1String("JOB_NEVE")) {
        // In job row mode the name is built from the job's menu code and description; otherwise
        // the memo of the current work item takes its place.
        if (s.jobRowMode)
            return wpHasRows(job) ? wpCol(job, "menucode").trimmed() + u' ' + wpCol(job, "DESCRIPTION") : QString();
        return wpCol(item, "memo").trimmed();
    }
    if (key == QLatin1String("WORKER_NAME"))
        return wpCol(job, "def_workername");
    // The row check keeps a bare "*JOB*" off the paper when there is no job. JOB_BARCODE below
    // gives the same text without the asterisks.
    if (key == QLatin1String("JOB_BARCODE_ID"))
        return wpHasRows(job) ? QStringLiteral("*JOB") + wpCol(job, "job_id").trimmed() + u'*' : QString();
    if (key == QLatin1String("JOB_BARCODE"))
        return wpHasRows(job) ? QStringLiteral("JOB") + wpCol(job, "job_id").trimmed() : QString();
    if (key == QLatin1String("WITEM_CODE"))
        return wpCol(item, "grid_art_number");
    if (key == QLatin1String("WITEM_DESCRIPTION"))
        return wpCol(item, "description");
    if (key == QLatin1String("WITEM_QUANTITY"))
        return wpCol(item, "quantity");
    if (key == QLatin1String("WINVITEM_UNIT"))
        return wpCol(item, "UNITNAME");
    if (key == QLatin1String("WINVITEM_MEMO")) {
        // The memo is wrapped before the derivative is put in front on a line of its own, so the
        // derivative's length does not shift the breaks.
        const QString memo = BreakWorkItemMemo(wpCol(item, "lab_memo"));
        const QString derivative = wpCol(item, "derivative");
        if (derivative.isEmpty())
            return memo;
        return memo.isEmpty() ? derivative : derivative + QStringLiteral("\n\r") + memo;
    }
    if (key == QLatin1String("TETEL_BRUTTO") || key == QLatin1String("TETEL_NETTO")) {
        const bool gross = key == QLatin1String("TETEL_BRUTTO");
        // Print items and work items hold the same amounts under different column names, hence the
        // pair of names in each call. With neither set filled the field is blank, not zero.
        if (lines)
            return wpNumber(wpNum(line, gross ? "tet_brutto" : "tet_netto"), decimals);
        if (wpHasRows(item))
            return wpNumber(wpNum(item, gross ? "brutto_value" : "netto_value"), decimals);
        return QString();
    }
    if (key == QLatin1String("TETEL_AFA")) {
        if (lines)
            return wpNumber(wpNum(line, "tet_afa"), decimals);
        // For a work item the tax is worked out as gross minus net: 1270 and 1000 give 270. A
        // print item carries the tax in a column of its own.
        if (wpHasRows(item))
            return wpNumber(wpNum(item, "brutto_value") - wpNum(item, "netto_value"), decimals);
        return QString();
    }
    if (key == QLatin1String("MENNYISEG"))
        return lines ? wpNumber(wpNum(line, "quantity"), decimals) : QString();
    if (key == QLatin1String("MENNYISEGI_EGYSEG"))
        return wpCol(line, "unitname").trimmed();
    if (key == QLatin1String("NE_EGYSEGAR")) {
        if (lines)
            return wpNumber(wpNum(line, "price"), decimals);
        return wpHasRows(item) ? wpNumber(wpNum(item, "discount_ne_price"), decimals) : QString();
    }
    // There is no row check here, so with both sets empty the discount prints as a formatted zero,
    // where the price above would print blank.
    if (key == QLatin1String("ENGEDMENY"))
        return wpNumber(lines ? wpNum(line, "DISCOUNT") : wpNum(item, "DISCOUNT"), decimals);
    // A print item gives its article number whatever its kind; a work item does so only when
    // WITYPE_ID is 1. An empty set reads as 0 there, so the number stays empty.
    if (key == QLatin1String("CIKKSZAM")) {
        QString number;
        if (lines)
            number = wpCol(line, "ART_NUMBER").trimmed();
        else if (wpCol(item, "WITYPE_ID").toInt() == 1)
            number = wpCol(item, "ART_NUMBER");
        // The header flag is passed on with the number, so both sources go through the same
        // masking call.
        return MaskAlternateChars(number, h.maskArticleNumbers);
    }
    // The outer trim removes the joining space when the menu code or the description is blank.
    // These three keys read print items and do not fall back to the work item.
    if (key == QLatin1String("MEGNEVEZES") || key == QLatin1String("CIKKNEV") ||
        key == QLatin1String("MEGJEGYZES_TETEL"))
        return (wpCol(line, "menucode").trimmed() + u' ' + wpCol(line, "description").trimmed()).trimmed();
    // Recognised keys with nothing to print. Without this branch they would reach the end and show
    // the error mark.
    if (key == QLatin1String("MENUSZAM") || key == QLatin1String("BIZONYLAT_KOD"))
        return QString();
    // With useKsh off the field is five spaces, not an empty string, so it still takes up width on
    // the line.
    if (key == QLatin1String("KSHTIPUS") || key == QLatin1String("KSHSZAM")) {
        if (!s.useKsh)
            return QStringLiteral("     ");
        return wpCol(line, key == QLatin1String("KSHTIPUS") ? "ksh_type" : "ksh_number").trimmed();
    }
    if (key == QLatin1String("AFA%"))
        return lines ? wpCol(line, "tax_rate").trimmed() : wpCol(item, "tax_value").trimmed();
    // The rate is the home currency amount for one euro, as the division shows: a gross total of
    // 40000 at a rate of 400 gives 100. The zero test avoids dividing by a rate that is not set.
    if (key == QLatin1String("EUR_VALUE"))
        return s.eurRate != 0 ? wpNumber(h.grossTotal / s.eurRate, decimals) : QString();
    // Unlike EUR_VALUE, the rate itself is printed even when it is 0.
    if (key == QLatin1String("EUR_RATE"))
        return wpNumber(s.eurRate, decimals);
    if (key == QLatin1String("VERSION"))
        return s.versionText;
    if (key == QLatin1String("WORKFORM_ORDER_STR"))
        return s.orderText;
    if (key == QLatin1String("CAPITAL_SOCIAL"))
        return s.capitalSocial;
    // The warning does not depend on the vehicle: nothing here checks the engine type or fuel, so
    // it prints wherever the format holds this key.
    if (key == QLatin1String("HIGH_VOLTAGE"))
        return GetLangText(-30061, QStringLiteral("Figyelem!")) + u' ' +
               GetLangText(2000011, QStringLiteral("Nagy feszültségű jármű"));
    // The date is the serverDate text from the state, printed as given, not the clock of this
    // computer.
    if (key == QLatin1String("SYS_DATE"))
        return GetLangText(1008342, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") + s.serverDate;
    // A key that no branch knows becomes visible on paper, which sets a misspelt format key apart
    // from a value that is merely empty.
    return wpErr;
}
