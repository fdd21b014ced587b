#pragma once
// The print head records of the repair order's prints: the repair-order window fills
// them, the prints read them. Date-times of 0 in the stored layouts are null here.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The head of a repair-order print, one copy: the repair-order window fills it, the print
// reads it by the layout keys of the print formats (in the comments).
struct THeadRec_Workform
{
    int documentLanguageId = 0; // (language of lingual texts and of the print format)
    QString documentTitle; // MUNKALAP
    QString ownCompanyName; // SAJATCEG_NEV
    QString ownPostcode; // SAJATCEG_IRSZAM
    QString ownCity; // SAJATCEG_VAROS
    QString ownStreetAddress; // SAJATCEG_UTCA
    QString ownTaxNumber; // SAJATCEG_ADOSZAM
    QString ownPhone; // SAJATCEG_TELEFON
    QString ownOpeningHours; // SAJATCEG_NYITVATARTAS
    QString ownDealerCode; // DEALERCODE
    QString ownEMail; // SAJATCEG_EMAIL
    QString unsubscribeEMailAddress; // LEMONDO_EMAIL
    QString ownerName; // TULAJDONOS_NEVE
    QString ownerPostcode; // TUALJDONOS_IRSZAM
    QString ownerCity; // TULAJDONOS_VAROS
    QString ownerStreetAddress; // TULAJDONOS_UTCA
    QString ownerPhone; // TULAJDONOS_TELEFON
    QString ordererName; // MEGRENDELO_NEVE
    QString ordererPostcode; // MEGRENDELO_IRSZAM
    QString ordererCity; // MEGRENDELO_VAROS
    QString ordererStreetAddress; // MEGRENDELO_UTCA
    QString ordererPhone; // MEGRENDELO_TELEFON
    QString ordererEMail; // MEGRENDELO_EMAIL
    QString payerName; // KTGVISELO_NEVE
    QString payerPostcode; // KTGVISELO_IRSZAM
    QString payerCity; // KTGVISELO_VAROS
    QString payerStreetAddress; // KTGVISELO_UTCA
    QString payerPhone; // KTGVISELO_TELEFON
    QString payerEMail; // KTGVISELO_EMAIL
    QString customerTaxNumber; // CUS_ADOSZAM
    QString customerRegistrationNumber; // CUS_KSH_ICO
    QString licencePlate; // AUTORENDSZAM
    QString vin; // AUTOALVAZSZAM
    QString vehicleTypeDescription; // AUTOKIVITEL
    QString brandAndModel; // MODELL
    QString typeAndDesign; // DESIGN_TYPE
    QString colour; // COLOUR
    QString manufacturerModelName; // FORDTYPE
    QString engineType; // AUTOMOTORTIPUS
    QString engineNumber; // AUTOMOTORSZAM
    QString mileage; // AUTOKMALLAS (empty when the text is 0)
    QString voucherPrefix; // MUNKALAPSZAM, ML_BARCODE_ID (with fields 43 and 44)
    int voucherYear = 0; // (with field 42)
    int voucherSerial = 0; // (with field 42)
    QString fuelQuantity; // UZEMANYAG_MENNY
    QString phoneNotificationFlag; // TELEFON_KIERT, TELEFON_KIERT_IGEN, TELEFON_KIERT_NEM
    QString homeDeliveryFlag; // HAZHOZSZALL, HAZHOZSZALL_IGEN, HAZHOZSZALL_NEM
    QString hireCarFlag; // RENT_CAR_FLAG, RENT_CAR_IGEN, RENT_CAR_NEM
    QString extraGuarantee; // EXTRAGAR_IGEN, EXTRAGAR_NEM
    QString workTypeAndPayTypeNames; // MLAPPREFIXNEV
    QString payTypeOrWorkTypeName; // FORD_PREFIX_NAME
    int workTypeId = 0; // (footer choice)
    int payTypeClass = 0; // (footer choice)
    QString returnedPartsFlag; // L_ALKIG
    QString productionDate; // AUTOEVJARAT (--- when empty)
    QDateTime firstRegistration; // AUTOELSOUZEMBEHELY
    QDateTime carArrived; // GK_BEERK_DAT, GK_BEERK_TIME (--- when zero)
    QDateTime firstPrint; // FIRST_PRINT_DATE, FIRST_PRINT_TIME (empty when zero)
    QDateTime repairDeadline; // JAV_HATARIDO_D, JAV_HATARIDO_T (--- when zero)
    QDateTime created; // CRE_DATE (--- when zero)
    double expectedCost = 0; // JAV_VARHATO_KTG
    double maximumCost = 0; // MAX_KTG
    QString serviceAdviserName; // MUNKAFELVEVO
    QString serviceAdviserPhone; // MUNKAFELVEVO_TELEFON
    QString repairOrderIdAsText; // (service copy version call)
    int voucherFormatId = 0; // (not printed)
    int defaultFormatId = 0; // (format choice)
    int formatId = 0; // (format choice)
    int printCount = 0; // (copy choice)
    QString damage; // DAMAGE
    QString vehicleMemo; // CAR_MEMO
    QString customerMemo; // CUS_MEMO
    QString serviceMemo; // SER_MEMO
    QString paymentMethod; // FIZ_MOD
    QString labourPriceName; // (labour categories)
    double labourHourPrice = 0; // (labour categories)
    int labourTaxId = 0; // (labour categories)
    QString ownRegistrationNumber; // KSH_ICO
    QString customerRegistrationNumber2; // VEVO_KSH_ICO
    double netTotal = 0; // NETTO_OSSZESEN
    double vatTotal = 0; // AFA_OSSZESEN
    double grossTotal = 0; // BRUTTO_OSSZESEN, EUR_VALUE
    QString warrantyConfirmation; // ENG_SZAM
    QString serviceAdviserDisplayName; // (not printed)
    QString footerText; // ML_FOOTER
    QString serviceAdviserPersonNumber; // ADVISOR_PERSON_NUMBER
    int repairOrderStatus = 0; // (footer choice)
    double labourHours = 0; // LABOUR_HOURS
    QString parkingPlace; // PARKING_PLACE
    QString closingUser; // CLOSE_USER
    QString customerCode; // CUS_CODE
    bool preDeliveryInspection = false; // PDI
    bool warrantyRepair = false; // JOTALLAS
    bool goodwill = false; // MELTANYOSSAG
    bool paintWarranty = false; // FENYEZES
    bool partsWarranty = false; // ALKATRESZ_GAR
    bool brandLogoFlag = false; // (section suzuki_pro_logo)
    QString registrationCertificate; // VHC_LICENCE_IGEN, VHC_LICENCE_NEM
    QString serviceBook; // SZERVIZFUZET_IGEN, SZERVIZFUZET_NEM
    QString partsReplacement; // ALKCSERE_IGEN, ALKCSERE_NEM
    QString replacementCar; // CSEREKOCSI_IGEN, CSEREKOCSI_NEM
    QString delivery; // BESZALLITAS_IGEN, BESZALLITAS_NEM
    QString preliminaryInspection; // ELOZETES_VIZSGALAT_IGEN, ELOZETES_VIZSGALAT_NEM
    QString extraGuaranteeValid; // EXTRAGAR
    QString consentToNonMarketingPost; // AUTO_MARKETING_POSTAL
    QString consentToNonMarketingEMail; // AUTO_MARKETING_EMAIL
    QString consentToNonMarketingZIZ; // AUTO_MARKETING_ZIZ
    QString consentToNonMarketingPhoneCalls; // AUTO_MARKETING_PHONE
    QString consentToNonMarketingFax; // AUTO_MARKETING_FAX
    QString consentToNonMarketingSocialMediaContact; // AUTO_MARKETING_SOCIAL
    QString consentToMarketingPost; // MARKETING_POSTAL
    QString consentToMarketingEMail; // MARKETING_EMAIL
    QString consentToMarketingZIZ; // MARKETING_ZIZ
    QString consentToMarketingPhoneCalls; // MARKETING_PHONE
    QString consentToMarketingFax; // MARKETING_FAX
    QString consentToMarketingSocialMediaContact; // MARKETING_SOCIAL
    QString anyNonMarketingConsent; // AUTO_MARKETING_IGEN, AUTO_MARKETING_NEM
    QString anyMarketingConsent; // MARKETING_IGEN, MARKETING_NEM
    QString captionOfTheRegistrationCertificateCheckBox; // VHC_LICENCE_NAME
    QString captionOfTheServiceBookCheckBox; // SZERVIZFUZET_NAME
    QString captionOfTheReturnPartCheckBox; // RETURN_PART_NAME
    QString captionOfTheHireCarCheckBox; // RENT_CAR_NAME
    QString captionOfTheHomeDeliveryCheckBox; // SUPPLY_TO_HOME_NAME
    QString captionOfTheExtraGuaranteeCheckBox; // EXTRA_GUAR_NAME
    QString captionOfTheDeliveryCheckBox; // BESZALLITAS_NAME
    QString captionOfThePreliminaryInspectionCheckBox; // ELOZETES_VIZSGALAT_NAME
    QString pdfFilePath; // (output choice)
    QString warrantyRequestNumber; // GWE_SZAM
    QString warrantyConfirmationNumber; // EJK_SZAMA
    QString warrantyConfirmationDate; // EJK_DATUMA
    QString previousPartChangeMileage; // ALK_CSERE_KM
    QString previousPartChangeDate; // ALK_CSERE_DAT
    QString replacementCarPlate; // CSERE_RENDSZAM
    QDateTime vehicleValidUntil; // CAR_VALID (--- when zero)
    QString headerName; // HEADERNAME (set by the print itself)
    bool maskArticleNumbers = false; // (CIKKSZAM)
    QDateTime lastFieldServiceActionCheck; // LAST_FSA_DATE, LAST_FSA_TIME (empty when zero); section mlap_fsa
    int signaturePictureHandle = 0; // picture field SIGNATURE; 0 = none
    QByteArray signaturePicture; // picture field SIGNATURE: the image file's bytes (PNG, JPEG …); empty = none
    double engineCapacity = 0; // ENGINE_CYLINDER_CAPACITY
    double enginePowerKw = 0; // ENGINE_POWER_KW
    QString fuel; // FUEL
    QDateTime guaranteeValidUntil; // GUARANTEE_VALIDITY_DATE (--- when zero)
    QDateTime corrosionGuaranteeUntil; // CORROSION_GUARANTEE_DATE (--- when zero)
    QDateTime extraGuaranteeUntil; // EXTRA_GUARANTEE_DATE (--- when zero)
    QDateTime assistanceUntil; // ASSISTANCE_DATE (--- when zero)
    QString responsibleWorker; // RESPONSIBLE_WORKER_NAME
    QDateTime vehicleSaleDate; // CAR_SALE_DATE (--- when zero)
    bool highVoltageVehicle = false; // (section high_voltage)
    QString damageNumber; // DAMAGE_NO
    QString insurer; // INSURANCE
    QString insuranceKind; // INSURANCE_TYPE
    int serviceCopyVersion = 0; // SERVICE_COPY_VERSION (empty when 0; set by the print itself)
    QString newCarSalesman; // NCAR_SALESMAN
    QString radioNumber; // RADIO_NUMBER
    QDateTime eVignetteValidUntil; // TOLLS_VALID (--- when zero)
};

// The head of a repair-order tender print.
struct THeadRec_workform_tender
{
    int documentLanguageId = 0; // (format choice)
    int formatId = 0; // (format choice)
    int defaultFormatId = 0; // (format choice)
    QString voucherPrefix;
    QDateTime issueDate; // KELTDAT
    QString buyerTaxNumber; // VEVO_ADOSZAM
    QString buyerPostcode; // VEVO_IRSZ
    QString buyerStreetAddress; // VEVO_UTCA
    QString buyerName; // VEVO_NEVE
    QString buyerCity; // VEVO_VAROS
    QString ownTaxNumber; // SZALLITO_ADOSZAM
    QString ownBankName; // BANKNEV
    QString ownBankAccountNumber; // SZALLITO_BANKSZAM
    QString ownIBAN; // SZALLITO_IBAN_NUMBER
    QString ownSWIFTCode; // SZALLITO_SWIFT_CODE
    QString ownPostcode; // SZALLITO_IRSZ
    QString ownName; // SZALLITO_NEVE
    QString ownCity; // SZALLITO_VAROS
    QString ownStreetAddress; // SZALLITO_UTCA
    double netTotal = 0; // NETTO_OSSZESEN
    double vatTotal = 0; // AFA_OSSZESEN
    double grossTotal = 0; // BRUTTO_OSSZESEN
    double amountTheCustomerPays = 0; // BIZT_UGYF_FIZET
    QString insurer; // BIZT_NEVE
    double depreciationChargedToTheCustomer = 0; // BIZT_UGYF_AVULAS
    double excessChargedToTheCustomer = 0; // BIZT_UGYF_ONRESZ
    double excessDiscount = 0; // BIZT_UGYF_ONRESZ_ENG
    double vatChargedToTheCustomer = 0; // BIZT_UGYF_AFA
    double amountTheInsurerPays = 0; // BIZT_BIZT_FIZET
    QString vin; // GK_ALVAZSZAM
    QDateTime firstRegistration; // GK_ELSOUZEMBEHELY
    int mileage = 0; // GK_FUTOTTKM
    QString engineNumber; // GK_MOTORSZAM
    QString licencePlate; // GK_RENDSZAM
    QString vehicleType; // GK_TIPUS
    QString repairOrderNumber; // MUNKALAPSZAM
    QString tenderNumber; // AJANLAT_SZAMA
    int repairOrderId = 0; // (section mlaj_szerviz_gk)
    QString otherData; // EGYEB_ADATOK1
    QString issuedBy; // KIALLITOTTA
    QString issuerPersonNumber; // CUS_LINK_PERSON_NUMBER
    QString ownRegistrationNumber; // KSH_ICO, SZALLITO_KSH_ICO
    QString buyerRegistrationNumber; // VEVO_KSH_ICO
    QString footerText; // MLAJ_FOOTER
    bool maskArticleNumbers = false; // (CIKKSZAM)
};
