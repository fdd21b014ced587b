/*
 * Fills the fields of printed deal documents with the values of one deal and leaves the document
 * itself to the template generator. Compact text rows are parsed once into field tables, which
 * catalogue and filling then share. A new print hands the generator three steps: register the
 * tables, write a print history record, and fill the tables from that record's id. A reprint
 * writes no record and fills from the id it is given. The filling relies on positions, so the
 * order of tables, member names and captions must stay in step. Other code reaches all this
 * through the hooks set at registration.
 */
#include "interfaces/ford/dealdocs/ncardealdocs.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "documents/dot/ucardot.h"
#include "interfaces/ford/wltp/fordwltpwindows.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/register/fordwltp.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QVariantMap>

namespace {

// The constant tables as "Variable[=DataColumn][:kind]" rows separated by ";": no data
// column means the variable's own name; kinds n number, c two decimals, d date, w amount
// in words, none text.
const char *const ndkDeal =
    "OwnOrderNumber;FactoryOrderNumber;ContractNumber;PreContractDate:d;ContractDate:d;ContractExpiryDate"
    ":d;PerformDate:d;ExpectedReleaseDate:d;ExpectedArrivalDate=NCAREXPECTEDARRIVALDATE:d;GateReleaseDate"
    ":d;VehicleArrivalDate:d;BidExpiryDate:d;BidNumber;SalesType;Memo;InvoicingMemo=INVOICING_MEMO;Action"
    ";ActionSource;ContractUser;AdministratorUser=ADMINISTRATOR_USR_NAME;CurrentUser;CurrentDate:d;ColorC"
    "ode;ModelCode;OrderCode;SellTaxName=SELL_TAX_NAME;SellTaxValue=SELL_TAX_VALUE;SellCurrencyName=SELL_"
    "CURRENCY_NAME;SellCurrencyCode=SELL_CURRENCY_CODE;SellCurrencyRate=SELL_CURRENCY_RATE:c;SellCurrency"
    "RateType=SELL_CURRENCY_RATE_TYPE;PurcTaxName=PURC_TAX_NAME;PurcTaxValue=PURC_TAX_VALUE;PurcCurrencyN"
    "ame=PURC_CURRENCY_NAME;PurcCurrencyCode=PURC_CURRENCY_CODE;PurcCurrencyRate=PURC_CURRENCY_RATE;PurcC"
    "urrencyRateType=PURC_CURRENCY_RATE_TYPE;RegVatTaxName=REG_VAT_TAX_NAME;RegVatTaxValue=REG_VAT_TAX_VA"
    "LUE;RegVatCurrencyName=REG_VAT_CURRENCY_NAME;RegVatCurrencyCode=REG_VAT_CURRENCY_CODE;RegVatCurrency"
    "Rate=REG_VAT_CURRENCY_RATE;RegVatCurrencyRateType=REG_VAT_CURRENCY_RATE_TYPE;FinancingCreditAmount=F"
    "IN_CREDIT_AMOUNT:n;FinancingSelfSourcePercent=FIN_SELF_SOURCE_PERCENT:c;FinancingSelfSourceAmount=FI"
    "N_SELF_SOURCE_AMOUNT:n;FinancingAmountPerMonth=FIN_AMOUNT_PER_MONTH:n;FinancingDuration=FIN_DURATION"
    ";FinancingCurrency=FIN_CURRENCY_NAME;FinancingCommissionPercent=FIN_COMMISSION_PERCENT:c;FinancingCo"
    "mmissionAmount=FIN_COMMISSION_AMOUNT:n;FinancingMemo=FIN_MEMO;FinancingContractDate=FIN_CONTRACT_DAT"
    "E:d;FinancingSendToFinancierDate=FIN_SEND_TO_FINANCIER_DATE:d;FinancingCreditPaymentDate=FIN_CREDIT_"
    "PAYMENT_DATE:d;FinancingMissingDocWaitDate=FIN_MISSING_DOC_WAIT_DATE:d;FinancingMissingDocNotifyDate"
    "=FIN_MISSING_DOC_NOTIFY_DATE:d;FinancingMissingDocDoneDate=FIN_MISSING_DOC_DONE_DATE:d;FinancingAcce"
    "ptanceWaitDate=FIN_ACCEPTANCE_WAIT_DATE:d;FinancingAcceptanceDoneDate=FIN_ACCEPTANCE_DONE_DATE:d;Fin"
    "ancingAcceptanceNotifyDate=FIN_ACCEPTANCE_NOTIFY_DATE:d;FinancingContractNumber=FIN_CONTRACT_NUMBER;"
    "InsuranceTpiSelfContract=INS_TPI_SELF_CONTRACT;InsuranceTpiNewEntrant=INS_TPI_NEW_ENTRANT;InsuranceT"
    "piOldEntrant=INS_TPI_OLD_ENTRANT;InsuranceTpiParallel=INS_TPI_PARALLEL;InsuranceTpiInsurerName=INS_T"
    "PI_INSURER_NAME;InsuranceTpiPrevInsurerName=INS_TPI_PREV_INSURER_NAME;InsuranceTpiPrevLicPlateNumber"
    "=INS_TPI_PREV_LIC_PLATE_NUMBER;InsuranceTpiPrevPolicyNumber=INS_TPI_PREV_POLICY_NUMBER;InsuranceTpiP"
    "revBonusClass=INS_TPI_PREV_BONUS_CLASS;InsuranceTpiCurrBonusClass=INS_TPI_CURR_BONUS_CLASS;Insurance"
    "TpiAmountPerYear=INS_TPI_AMOUNT_PER_YEAR:n;InsuranceTpiAmountInitial=INS_TPI_AMOUNT_INITIAL:n;Insura"
    "nceTpiPaymentType=INS_TPI_PAYMENT_TYPE_NAME;InsuranceTpiPaymentFreq=INS_TPI_PAYMENT_FREQ_NAME;Insura"
    "nceTpiCommissionPercent=INS_TPI_COMMISSION_PERCENT:c;InsuranceTpiCommissionAmount=INS_TPI_COMMISSION"
    "_AMOUNT:n;InsuranceTpiContractDate=INS_TPI_CONTRACT_DATE:d;InsuranceTpiContractNumber=INS_TPI_CONTRA"
    "CT_NUMBER;InsuranceCascoSelfContract=INS_CASCO_SELF_CONTRACT;InsuranceCascoNoCasco=INS_CASCO_NO_CASC"
    "O;InsuranceCascoInsurerName=INS_CASCO_INSURER_NAME;InsuranceCascoSelfSourcePercent=INS_CASCO_SELF_SO"
    "URCE_PERCENT:c;InsuranceCascoSelfSourceAmount=INS_CASCO_SELF_SOURCE_AMOUNT:n;InsuranceCascoPrevBonus"
    "Class=INS_CASCO_PREV_BONUS_CLASS;InsuranceCascoCurrBonusClass=INS_CASCO_CURR_BONUS_CLASS;InsuranceCa"
    "scoAmountPerYear=INS_CASCO_AMOUNT_PER_YEAR:n;InsuranceCascoAmountInitial=INS_CASCO_AMOUNT_INITIAL:n;"
    "InsuranceCascoPaymentType=INS_CASCO_PAYMENT_TYPE_NAME;InsuranceCascoPaymentFreq=INS_CASCO_PAYMENT_FR"
    "EQ_NAME;InsuranceCascoCommissionPercent=INS_CASCO_COMMISSION_PERCENT:c;InsuranceCascoCommissionAmoun"
    "t=INS_CASCO_COMMISSION_AMOUNT:n;InsuranceCascoContractDate=INS_CASCO_CONTRACT_DATE:d;InsuranceCascoC"
    "ontractNumber=INS_CASCO_CONTRACT_NUMBER;InsuranceMemo=INS_MEMO;VehicleDocumentsDoneDate=VHC_DOCUMENT"
    "S_DONE_DATE:d;VehicleDocumentsNotifyDate=VHC_DOCUMENTS_NOTIFY_DATE:d;VehicleLicenceDoneDate=VHC_LICE"
    "NCE_DONE_DATE:d;VehicleLicenceNotifyDate=VHC_LICENCE_NOTIFY_DATE:d;VehicleGreenCardDoneDate=VHC_GREE"
    "N_CARD_DONE_DATE:d;VehicleGreenCardNotifyDate=VHC_GREEN_CARD_NOTIFY_DATE:d;VehicleGenuinenessDoneDat"
    "e=VHC_GENUINENESS_DONE_DATE:d;VehicleGenuinenessNotifyDate=VHC_GENUINENESS_NOTIFY_DATE:d;VehicleOffi"
    "ceRegistDoneDate=VHC_OFFICE_REGIST_DONE_DATE:d;VehicleOfficeRegistNotifyDate=VHC_OFFICE_REGIST_NOTIF"
    "Y_DATE:d;VehicleInstallationMemo=VHC_INSTALLATION_MEMO;ReleaseFinalReviewUser=RELEASE_FINAL_REVIEW_U"
    "SR_NAME;ReleaseFinalReviewDate=RELEASE_FINAL_REVIEW_DATE:d;ReleaseScheduleUser=RELEASE_SCHEDULE_USR_"
    "NAME;ReleaseScheduleDate=RELEASE_SCHEDULE_DATE:d;ReleasePlannedDate=RELEASE_PLANNED_DATE:d;ReleaseMe"
    "mo=RELEASE_MEMO;VehiclePropertyTaxAmount=VEHICLE_PROPERTY_TAX_AMOUNT:n;Brand=BRAND;Model=MODEL;Model"
    "Year=MODELYEAR;Type=TYPE;Design=DESIGN;MotorType=MOTORTYPE;Color=COLOR;Carpet=CARPET;GearBox=GEAR;Wh"
    "eelDrive=DRIVE;ConditionSurveyingUsr;PurchaseUsr;PurchaseContractNumber;ConditionSurveyingDate:d;Pur"
    "chaseDate:d;ConsignContractReviewDate:d;PurchasePriceBR:n;ConsignFixPriceBR:n;ConsignCommissionPerce"
    "ntage:c;PlannedPriceMinimalBR:n;PlannedPriceBR:n;PurchasePriceBR_LONGFORMAT=PurchasePriceBR:w;Consig"
    "nFixPriceBR_LONGFORMAT=ConsignFixPriceBR:w;ConsignCommissionPercentage_LONGFORMAT=ConsignCommissionP"
    "ercentage:w;PlannedPriceMinimalBR_LONGFORMAT=PlannedPriceMinimalBR:w;PlannedPriceBR_LONGFORMAT=Plann"
    "edPriceBR:w;CarKeyIdentificator=CAR_KEY_IDENTIFICATOR;KMWhenPurchasing=KM_WHEN_PURCHASING;KMWhenSell"
    "ing=KM_WHEN_SELLING;StorageCode=TAROLASI_KODSZAM;StoregeLocator=TAROLASI_LOKATOR";
// Filled from the same data set as the deal rows. A _LONGFORMAT row reads the column of its plain
// counterpart with kind w, so SellPriceFullBR is available both as a number and in words.
const char *const ndkPrice =
    "ListPriceBaseNE:n;ListPriceBaseBR:n;ListPriceBaseTAX:n;ListPriceBaseWithoutRegVatNE:n;ListPriceBaseW"
    "ithoutRegVatBR:n;ListPriceBaseWithoutRegVatTAX:n;ListPriceFullNE:n;ListPriceFullBR:n;ListPriceFullTA"
    "X:n;ListPriceFullWithoutRegVatNE:n;ListPriceFullWithoutRegVatBR:n;ListPriceFullWithoutRegVatTAX:n;De"
    "positPriceBR:n;DepositPricePrecontractBR:n;SellPriceBaseNE:n;SellPriceBaseBR:n;SellPriceBaseTAX:n;Se"
    "llPriceBaseWithoutRegVatNE:n;SellPriceBaseWithoutRegVatBR:n;SellPriceBaseWithoutRegVatTAX:n;SellPric"
    "eFullNE:n;SellPriceFullBR:n;SellPriceFullTAX:n;DiscountPercentageDealer:c;DiscountPercentageAction:c"
    ";DiscountPercentageFleet:c;DiscountPriceFullNE:n;DiscountPriceFullBR:n;DiscountPriceDealerNE:n;Disco"
    "untPriceDealerBR:n;DiscountPriceActionNE:n;DiscountPriceActionBR:n;DiscountPriceFleetNE:n;DiscountPr"
    "iceFleetBR:n;OptionsListPriceNE:n;OptionsListPriceBR:n;OptionsListPriceTAX:n;AccessoriesPriceInclude"
    "dNE:n;AccessoriesPriceIncludedBR:n;AccessoriesPriceIncludedTAX:n;AccessoriesPriceDetailedNE:n;Access"
    "oriesPriceDetailedBR:n;AccessoriesPriceDetailedTAX:n;AccessoriesPriceExcludedNE:n;AccessoriesPriceEx"
    "cludedBR:n;AccessoriesPriceExcludedTAX:n;AccessoriesPriceFullNE:n;AccessoriesPriceFullBR:n;Accessori"
    "esPriceFullTAX:n;SellPriceFullBR_LONGFORMAT=SellPriceFullBR:w;DepositPriceBR_LONGFORMAT=DepositPrice"
    "BR:w;DepositPricePrecontractBR_LONGFORMAT=DepositPricePrecontractBR:w;RegVatPriceNE:n;RegVatPriceBR:"
    "n;SellInvoiceNumber=Sell_Invoice_Number;PurchaseInvoiceNumber=Purc_Invoice_Number";
// The last row repeats OPTIONS_NAME under an older style of name. ndMakeTables marks it as an
// alias by its place at the end, so a new row belongs before it.
const char *const ndkSeries =
    "SeriesListName=OPTIONS_NAME;SeriesListCode=OPTIONS_CODE;NcarSzeriakLista=OPTIONS_NAME";
// ndMakeTables marks rows 6 and 7, counted from zero, as aliases. Inserting a row before them
// shifts the marks to the wrong names unless those indexes change too.
const char *const ndkExtras =
    "ExtrasListName=OPTIONS_NAME;ExtrasListPriceNE=PRICE_NE:n;ExtrasListPriceBR=PRICE_BR:n;ExtrasListName"
    "WithPriceNE=OPTIONS_NAME_WITH_PRICE_NE;ExtrasListNameWithPriceBR=OPTIONS_NAME_WITH_PRICE_BR;ExtrasLi"
    "stCode=OPTIONS_CODE;NcarExtrakLista=OPTIONS_NAME;NcarExtrakListaAr=OPTIONS_NAME_WITH_PRICE_BR";
// The first five rows also serve as the pattern for the included, detailed and excluded lists, and
// rows 5 and 6 are marked as aliases. Both uses go by position, so the order here must be kept.
const char *const ndkAccessories =
    "AccessoriesListName=ACCESSORIES_NAME;AccessoriesListPriceNE=PRICE_NE:n;AccessoriesListPriceBR=PRICE_"
    "BR:n;AccessoriesListNameWithPriceNE=ACCESSORIES_NAME_WITH_PRICE_NE;AccessoriesListNameWithPriceBR=AC"
    "CESSORIES_NAME_WITH_PRICE_BR;NcarTartozekLista=ACCESSORIES_NAME;NcarTartozekLista_Ar=ACCESSORIES_NAM"
    "E_WITH_PRICE_BR";
const char *const ndkDiscounts =
    "DiscountListDescription=DESCRIPTION;DiscountListDiscountPercent=DISCOUNT:n;DiscountListDiscountValue"
    "NE=DISCOUNT_VALUE_NE:n;DiscountListDiscountValueBR=DISCOUNT_VALUE_BR:n";
// No row names a kind, so each keeps the one a fresh DOT_REC starts with. The column names are in
// mixed case here because they follow the members of the technical data.
const char *const ndkMercedesTechnical =
    "MB_GO_TD_Displacement=displacement;MB_GO_TD_RatedOutputKW=ratedoutputkW;MB_GO_TD_RatedOutputHP=rated"
    "outputhp;MB_GO_TD_Co2EmissionEuronorm=co2emissioneuronorm;MB_GO_TD_FuelConsumptionEuronorm=fuelconsu"
    "mptioneuronorm;MB_GO_TD_FuelConsumptionUrbanMin=fuelconsumptionurbanmin;MB_GO_TD_FuelConsumptionUrba"
    "nMax=fuelconsumptionurbanmax;MB_GO_TD_FuelConsumptionExtraurbanMin=fuelconsumptionextraurbanmin;MB_G"
    "O_TD_FuelConsumptionExtraurbanMax=fuelconsumptionextraurbanmax;MB_GO_TD_EngineSpeedRatedOutput=engin"
    "espeedratedoutput;MB_GO_TD_MaximumSpeed=maximumspeed;MB_GO_TD_Acceleration=acceleration;MB_GO_TD_Max"
    "imumTorque=maximumtorque;MB_GO_TD_TransmissionTypeOfGearShift=transmissiontypeofgearshift;MB_GO_TD_F"
    "uelType=fueltype;MB_GO_TD_ExhaustEmissionStandard=exhaustemissionstandard;MB_GO_TD_Wheelbase=wheelba"
    "se;MB_GO_TD_PermittedGrossVehicleWeight=permittedgrossvehicleweight;MB_GO_TD_Payload=payload;MB_GO_T"
    "D_Co2WLTC=co2WLTC;MB_GO_TD_FcWLTC=fcWLTC;MB_GO_TD_Co2WeightedOVCHEV=co2WeightedOVCHEV;MB_GO_TD_FcWei"
    "ghted=fcWeighted;MB_GO_TD_PerWLTC=perWLTC;MB_GO_TD_Co2WLTCGas=co2WLTCGas;MB_GO_TD_FcWLTCFCHEV=fcWLTC"
    "FCHEV;MB_GO_TD_FcWeightedOVCFCHV=fcWeightedOVCFCHV;MB_GO_TD_FcWLTCGas=fcWLTCGas;MB_GO_TD_Co2Extraurb"
    "an=co2Extraurban;MB_GO_TD_Co2Nefz=co2Nefz;MB_GO_TD_Co2Urban=co2Urban;MB_GO_TD_Co2Weighted=co2Weighte"
    "d;MB_GO_TD_Co2NefzGas=co2NefzGas";
// Has no data set of its own: it is filled from the one already read for the site table, and only
// outside range mode.
const char *const ndkLegacySite =
    "NcarSCegnev=name;NcarSCegIrszam=postcode;NcarSCegVaros=city;NcarSCegUtca=address;NcarSCegTelefon=pho"
    "ne;NcarSCegFax=fax;NcarSCegAdoszam=tax_number;NcarSCegNyitva=opening_hours";
const char *const ndkLegacyVehicle =
    "NcarGyartmany=brand;NcarModell=model;NcarModellEv=model_year;NcarFelszereltseg=type;NcarKivitel=desi"
    "gn;NcarMotortipus=motor_type;NcarSzin=color;NcarKarpit=carpet;NcarRendszam=license_plate_number;Ncar"
    "Alvazszam=vin;NcarMotorszam=motor_serial_number;NcarMotorCCM=engine_cylinder_capacity;NcarMotorTeljL"
    "E=engine_power_ps;NcarMotorTeljKw=engine_power_kw;NcarMotorNyomatek=engine_torque;NcarKeyNumber=key_"
    "code;NcarRadioNumber=radio_code;NcarCardNumber=card_code;NcarWheelMatrixNumber=wheel_matrix_number;N"
    "carGuidNumber=guid;NcarCarType=vehicle_class";
const char *const ndkLegacyCustomer =
    "NcarVevoNev=name;NcarVevoIrszam=postcode;NcarVevoVaros=city;NcarVevoUtca=address;NcarVevoTel=phone;N"
    "carVevoAdoszam=tax_number;NcarVevoAnyjaneve=mother_name;NcarVevoFoglalkozas=job;NcarFlottaId=fleet_c"
    "ode;NcarCustomerEMail=email;NcarCustomerMobil=mobile;NcarCustomerFax=fax;NcarCustomerICONumber=compa"
    "ny_identification_number;NcarCustomerBankAccountNumber=bank_account_number;NcarCustomerBirthDay=birt"
    "h_date;NcarCustomerPersonNumber=person_number";
// Uses the same kind of columns as the legacy customer rows but is filled from the finance party's
// data set, so NcarVevoNev and NcarFinanszNev both read "name" and still give different people or
// firms.
const char *const ndkLegacyFinancier =
    "NcarFinanszNev=name;NcarFinanszIrszam=postcode;NcarFinanszVaros=city;NcarFinanszUtca=address;NcarFin"
    "anszTel=phone;NcarFinanceICO=company_identification_number;NcarFinancebanknum=bank_account_number;Nc"
    "arFinancevatnum=tax_number;NcarFinanceperscode=person_number";
// One column may feed several names. SellPriceFullBR, for example, stands behind five rows, three
// as a number and two in words, so a renamed column has to be changed in each of them.
const char *const ndkLegacyDeal =
    "NcarSalesType=SalesType;NcarActionSource=ActionSource;NcarActionString=Action;NcarBizSzam=OwnOrderNu"
    "mber;NcarGyariRendelszam=FactoryOrderNumber;NcarSajatRendelSzam=OwnOrderNumber;NcarFinancevnum=FIN_C"
    "ONTRACT_NUMBER;NcarFinancememo=FIN_MEMO;Ncarmemo=Memo;NcarAktUgyInt=CurrentUser;NcarSzerzodoUgyintez"
    "o=ContractUser;FinancedPriceBR=FIN_CREDIT_AMOUNT:n;FinancedContractNumber=FIN_CONTRACT_NUMBER;Financ"
    "eVoucherNumber=FIN_CONTRACT_NUMBER;FinancedMemo=FIN_MEMO;FinanceMemo=FIN_MEMO;NcarBidExpiry=BidExpir"
    "yDate:d;BidNumber;NcarGyarelhagyas=GateReleaseDate:d;NcarTervezettAtadas=ExpectedReleaseDate:d;NcarV"
    "arhatoBeerk=NCAREXPECTEDARRIVALDATE:d;NcarAktDatKiirHo=CurrentDate:d;NcarVallTeljH=PerformDate:d;Nca"
    "rBeerkezes=VehicleArrivalDate:d;NcarFleetDiscount=DiscountPriceFleetBR:n;NcarFleetDiscountPercent=Di"
    "scountPercentageFleet:c;NcarActionCusDiscountPrice=DiscountPriceActionBR:n;NcarActionCusDiscountRate"
    "=DiscountPercentageAction:c;NcarDiscountTotal=DiscountPriceDealerBR:n;NcarDiscountPercentage=Discoun"
    "tPercentageDealer:c;NcarBaseNettoPrice=ListPriceBaseNE:n;NcarBaseBruttoPrice=ListPriceBaseBR:n;NcarS"
    "zerzodeskoteskoriar=SellPriceFullBR:n;NcarAzazSzerzodeskoteskoriar=SellPriceFullBR:w;NcarSzerzAr=Sel"
    "lPriceFullBR:n;NcarAzazSzerzar=SellPriceFullBR:w;NcarTartozekAr=AccessoriesPriceFullBR:n;NcarAzazTar"
    "tozekAr=AccessoriesPriceFullBR:w;NcarVetelarEloleg=DepositPriceBR:n;NcarAzazVetelarEloleg=DepositPri"
    "ceBR:w;NcarEloleg=DepositPricePrecontractBR:n;NcarAzazEloleg=DepositPricePrecontractBR:w;NcarBruttoA"
    "r=ListPriceFullBR:n;NcarNettoAr=ListPriceFullNE:n;NcarListaAr=ListPriceFullBR:n;NcarListaArne=ListPr"
    "iceFullNE:n;NcarBidPrice=SellPriceFullBR:n";

// Translates the kind letter of a row into the number DOT_REC carries. An unknown letter gives 1,
// but a row without a colon never comes here and keeps the default kind of DOT_REC.
quint8 ndKindOf(QChar kind)
{
    switch (kind.unicode()) {
    case 'n':
        return 6;
    case 'c':
        return 7;
    case 'd':
        return 9;
    case 'w':
        return 16;
    default:
        return 1;
    }
}

// Legacy rows receive their values but are not offered in catalogues.
TDotFields ndTable(const char *rows, bool legacy = false)
{
    // Traced for "SellCurrencyRate=SELL_CURRENCY_RATE:c": the colon gives kind 7 and is cut off
    // with its letter, then the equals sign leaves SellCurrencyRate as the variable and
    // SELL_CURRENCY_RATE as the column. "ContractDate:d" has no equals sign, so ContractDate is
    // both, with kind 9.
    TDotFields fields;
    // The fields come out in the order of the rows, which the index-based steps in ndMakeTables
    // depend on. Empty parts are skipped, so a doubled or trailing semicolon adds no field.
    for (const QString &row : QString::fromLatin1(rows).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString name = row;
        DOT_REC r;
        // The kind has to be cut off before the equals sign is handled, or ":c" would end up as
        // part of the column name.
        const int colon = name.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            // Only the first character after the colon counts, and there must be one: a row may
            // not end in a colon.
            r.kind = ndKindOf(name.at(colon + 1));
            name.truncate(colon);
        }
        const int equals = name.indexOf(QLatin1Char('='));
        r.variableName = equals > 0 ? name.left(equals) : name;
        r.fieldName = equals > 0 ? name.mid(equals + 1) : name;
        // The variable name serves as the caption until a translated one replaces it.
        r.caption = r.variableName;
        r.alias = legacy;
        fields << r;
    }
    return fields;
}

// The first five accessory rows under another list's name.
TDotFields ndAccessoryPart(const TDotFields &accessories, const QString &list)
{
    // Takes a copy of rows 0 to 4, which leaves out the two alias rows. Only the variable name
    // changes: AccessoriesListPriceNE becomes AccessoriesListIncludedPriceNE and still reads
    // PRICE_NE, since each list gets its own data set with the same columns.
    TDotFields fields = accessories.mid(0, 5);
    for (DOT_REC &r : fields)
        r.variableName.replace(QStringLiteral("AccessoriesList"), list);
    // Runs after the renaming so that the caption shows the new name and not that of the source
    // list.
    for (DOT_REC &r : fields)
        r.caption = r.variableName;
    return fields;
}

// Pairs a language text id with the text handed along as its default. The captions hold accented
// letters in UTF-8 and need fromUtf8, unlike the table rows, which are read as Latin-1.
struct TNdGroup
{
    int textId;
    const char *caption;
};
// The captions of the eleven built tables, in their order.
const TNdGroup ndkGroups[] = {{4300015, "Telephely"},
                            {4300016, "Jármű"},
                            {4300017, "Aktuális ügyintéző"},
                            {4300018, "Értékesítő ügyintéző"},
                            {4300019, "Adminisztrátor ügyintéző"},
                            {4300020, "Partner"},
                            {4300021, "Partner kapcsolat"},
                            {4300022, "Finanszírozó"},
                            {4300023, "Finanszírozó kapcsolat"},
                            {4300024, "Eladó"},
                            {4300025, "Eladó kapcsolat"}};

// Builds the complete set of tables. It runs once, from NcarDotTables, and holds no values of a
// deal yet. Steps that address a row by index must follow the parsing of that table.
qiro::ford::TNcarDotTables ndMakeTables()
{
    qiro::ford::TNcarDotTables t;
    // One maker serves several tables: three users and six parties share their field sets and
    // differ only in the name passed in.
    MakeSiteFields(t.site, QStringLiteral("OwnCompany"), QString());
    MakeVehicleFields(t.vehicle, QString(), QString());
    MakeUserFields(t.currentUser, QStringLiteral("CurrentUser"), QString());
    MakeUserFields(t.salesmanUser, QStringLiteral("SalesmanUser"), QString());
    MakeUserFields(t.administratorUser, QStringLiteral("AdministratorUser"), QString());
    MakeCustomerFields(t.customer, QStringLiteral("Customer"), QString());
    MakeCustomerFields(t.customerContact, QStringLiteral("CustomerContact"), QString());
    MakeCustomerFields(t.finance, QStringLiteral("Finance"), QString());
    MakeCustomerFields(t.financeContact, QStringLiteral("FinanceContact"), QString());
    MakeCustomerFields(t.seller, QStringLiteral("Seller"), QString());
    MakeCustomerFields(t.sellerContact, QStringLiteral("SellerContact"), QString());
    t.deal = ndTable(ndkDeal);
    // The vehicle's ten descriptive rows carry their translated captions.
    static const TNdGroup vehicleCaptions[] = {{9622001, "Márka"},      {9622002, "Modell"},  {9622003, "Modellév"},
                                               {9622004, "Típus"},      {9622005, "Kivitel"}, {9622006, "Motortípus"},
                                               {9622007, "Szín"},       {9622008, "Kárpit"},  {9622009, "Sebességváltó"},
                                               {9622010, "Hajtás"}};
    // Looks up where the descriptive rows begin, so rows can be added before Brand without
    // changing a number here. The result is -1 when the table has no such row.
    const int brand = [&t] {
        for (int i = 0; i < t.deal.size(); ++i)
            if (t.deal.at(i).variableName == QLatin1String("Brand"))
                return i;
        return -1;
    }();
    // The ten captions are laid over the ten rows from Brand to WheelDrive by position. Those rows
    // must therefore stay together and in the order of vehicleCaptions; with -1 the loop does not
    // run at all.
    for (int i = 0; i < 10 && brand >= 0; ++i) {
        DOT_REC &r = t.deal[brand + i];
        r.textId = vehicleCaptions[i].textId;
        r.caption = QString::fromUtf8(vehicleCaptions[i].caption);
        // Sets the same flag that ndTable gives to legacy rows, although these belong to the
        // current deal table.
        r.alias = true;
    }
    t.price = ndTable(ndkPrice);
    t.series = ndTable(ndkSeries);
    t.series.last().alias = true;
    t.extras = ndTable(ndkExtras);
    // These are NcarExtrakLista and NcarExtrakListaAr, which repeat columns that ExtrasListName
    // and ExtrasListNameWithPriceBR already offer.
    t.extras[6].alias = t.extras[7].alias = true;
    t.accessories = ndTable(ndkAccessories);
    t.accessories[5].alias = t.accessories[6].alias = true;
    // The three partial lists are cut from the finished accessory table, so it has to be parsed
    // before this point.
    t.accessoriesIncluded = ndAccessoryPart(t.accessories, QStringLiteral("AccessoriesListIncluded"));
    t.accessoriesDetailed = ndAccessoryPart(t.accessories, QStringLiteral("AccessoriesListDetailed"));
    t.accessoriesExcluded = ndAccessoryPart(t.accessories, QStringLiteral("AccessoriesListExcluded"));
    t.discounts = ndTable(ndkDiscounts);
    t.mercedesTechnical = ndTable(ndkMercedesTechnical);
    // Passing true marks each row of these tables as an alias in one go, so no index has to be
    // kept for them.
    t.legacySite = ndTable(ndkLegacySite, true);
    t.legacyVehicle = ndTable(ndkLegacyVehicle, true);
    t.legacyCustomer = ndTable(ndkLegacyCustomer, true);
    t.legacyFinancier = ndTable(ndkLegacyFinancier, true);
    t.legacyDeal = ndTable(ndkLegacyDeal, true);
    return t;
}

Tdata_mod *ndDm()
{
    return Tdata_mod::Instance();
}

// Without a data module the flag reads as off, so the callers need no null test of their own.
bool ndFlag(const char *name)
{
    return ndDm() && ndDm()->GetSysParamFlag(QString::fromLatin1(name));
}

// The second module is tried only when the first is ready. The hook returns a callable, which the
// second pair of parentheses runs. Catalogue, new print and reprint all stop here before they
// touch a table.
bool ndModulesReady()
{
    return EnsureDotDM() && EnsureDmVHCHook()();
}

// Both interfaces have to be present. The answer decides in the catalogue whether the technical
// table is registered and in the filling whether its member is read, so the two stay in agreement.
bool ndMercedesInstalled()
{
    return ndDm() && ndDm()->CheckInterface(QStringLiteral("MercedesGoInterface")) &&
           ndDm()->CheckInterface(QStringLiteral("CustomDataInterface"));
}

// Range rows only where the office writes them into a named range: the Microsoft
// package with its spreadsheet connected and the installation asking for it.
bool ndRangeMode()
{
    // The pointer test comes before SheetActive, which needs the module. When the result is true,
    // the legacy tables are left out of both the catalogue and the filling.
    return ActiveDotApplication() == 1 && DotDM() && DotDM()->SheetActive() && ndFlag("ncar_dot_sheet_use_range");
}

// A member the reply leaves empty, null or "None" is read by its own call.
bool ndMemberMissing(const QVariant &member)
{
    // A count of zero or less is missing too, so a list that is truly empty costs one further
    // server call before it is accepted as empty.
    return JsonIsNone(member) || JsonCount(member) <= 0;
}

// The template data of the last fill, kept until the next one.
QVariantMap &ndLastData()
{
    // One map for the whole program, keyed by member name. FillNcarTemplateData empties it before
    // it writes, and its data set helper reads from it.
    static QVariantMap data;
    return data;
}

std::unique_ptr<TDataSet> ndDataSet(const QVariant &member)
{
    // The caller owns the returned data set. It must outlive each call that is given its raw
    // pointer.
    auto rows = std::make_unique<TZRpcClientDBDataset>();
    rows->LoadJsonResult(member);
    return rows;
}

} // namespace

namespace qiro::ford {

QVector<TDotFields *> TNcarDotTables::Built()
{
    // The order is a contract: ndkGroups and the first eleven member names in FillNcarTemplateData
    // are matched to it by index. The pointers lead into this object, so they are good only as
    // long as it lives.
    return {&site,     &vehicle,         &currentUser, &salesmanUser,   &administratorUser, &customer,
            &customerContact, &finance, &financeContact, &seller, &sellerContact};
}

QVector<TDotFields *> TNcarDotTables::Lists()
{
    // Must keep the order of listMembers in FillNcarTemplateData. The discounts are not among them
    // because a system setting decides whether they are read.
    return {&series, &extras, &accessories, &accessoriesIncluded, &accessoriesDetailed, &accessoriesExcluded};
}

// These tables have no data of their own; the filling reuses what was read for site, vehicle,
// customer, finance and deal.
QVector<TDotFields *> TNcarDotTables::Legacy()
{
    return {&legacySite, &legacyVehicle, &legacyCustomer, &legacyFinancier, &legacyDeal};
}

TNcarDotTables &NcarDotTables()
{
    // Built at the first call and kept until the program ends. All callers share this one object,
    // so a change made to a table by one print is visible to the next.
    static TNcarDotTables tables = ndMakeTables();
    return tables;
}

void ApplyNcarGroupCaptions()
{
    // The texts are looked up at each call instead of once when the tables are built. The index
    // runs over both lists, so a table added to Built needs its entry in ndkGroups.
    const QVector<TDotFields *> built = NcarDotTables().Built();
    for (int i = 0; i < built.size(); ++i)
        ApplyFieldGroup(*built.at(i), GetLangText(ndkGroups[i].textId, QString::fromUtf8(ndkGroups[i].caption)));
}

bool MainBrandContains(const QString &text)
{
    // The text may stand anywhere in the brand name and in any case. Without a data module the
    // answer is false.
    return ndDm() && ndDm()->CurrentBrandName().contains(text, Qt::CaseInsensitive);
}

int WritePrintHistNcar(const QString &basicDataId, const QString &contractNumber, const QString &templateGuid,
                       const QString &code, const QString &templateName)
{
    // The id returned here is the key for everything read later; -1 stands for no record.
    const int printHistId = WriteVehiclePrintHistory(QStringLiteral("WRITE_PRINT_HIST_NCAR"), basicDataId,
                                                     contractNumber, templateGuid, code, templateName);
    // The additional data are written under the new id, so they need a record first. The setting,
    // the brand and the interface must all agree, and the id is returned whichever way this goes.
    if (printHistId != -1 && ndFlag("ford_wltp_get_data_for_ncar_bid") && MainBrandContains(QStringLiteral("FORD")) &&
        HasFordWltpInterface())
        WriteFordWltpForPrint(basicDataId, printHistId);
    return printHistId;
}

// Asks the server for all members in one call and falls back to single calls for those that are
// missing, then fills the tables one after another. The data module and its session are used
// without a null test and must exist before this runs.
void FillNcarTemplateData(int printHistId)
{
    TNcarDotTables &t = NcarDotTables();
    const QString sorting = ndDm()->GetSysParamStr(QStringLiteral("ncar_dot_accessories_sorting"));
    const bool discounts = ndFlag("use_vhc_discount_items");
    const bool mercedes = ndMercedesInstalled();
    const QVariant reply = ndDm()->GetAppSession()->Call(
        QStringLiteral("PrintTemplateInterface.get_print_template_data_new_vehicle"), {printHistId});
    // The first eleven names match TNcarDotTables::Built one for one and are cut off below by
    // count. Further names may be added only behind them.
    QStringList members{"site",     "vehicle",         "current_user", "salesman_user",   "administrator_user",
                        "customer", "customer_contact", "finance",      "finance_contact", "seller",
                        "seller_contact", "base", "series_list", "extras_list", "accessories_list",
                        "accessories_list_included", "accessories_list_detailed", "accessories_list_excluded"};
    // The optional members are looked for only where the installation uses them.
    if (discounts)
        members << QStringLiteral("discounts_list");
    if (mercedes)
        members << QStringLiteral("mb_go_vehicle_technical_data");
    QVariantMap &kept = ndLastData();
    // Emptied first, so that an optional member of an earlier print cannot remain when this one
    // does not have it.
    kept.clear();
    for (const QString &m : members)
        kept.insert(m, JsonReadVar(reply, m));

    // A member the reply leaves out is read by its own call.
    const auto history = [printHistId](const char *method, QVariantList extra = {}) {
        // The history id always goes in front of the method's own arguments: the included
        // accessories are asked for with the id, then "1", then the sorting.
        extra.prepend(printHistId);
        return GetTemplatePrintHistory(QString::fromLatin1(method), extra);
    };
    // Gives the data set of a member, from the common reply when it holds rows and otherwise by
    // the call that belongs to its name. The result is newly made each time and owned by the
    // caller, so a second request for the same member may cost another server call.
    const auto dataSet = [&](const QString &member) -> std::unique_ptr<TDataSet> {
        const QVariant value = kept.value(member);
        if (!ndMemberMissing(value))
            return ndDataSet(value);
        static const QStringList users{"current_user", "salesman_user", "administrator_user"};
        static const QStringList parties{"customer", "customer_contact", "finance", "finance_contact", "seller",
                                         "seller_contact"};
        // Parallel to parties: "finance" is at index 2 and gets role 3, "seller" is at index 4 and
        // gets role 9. The jump from 4 to 9 is why the role cannot be computed from the index.
        static const int partyRoles[] = {1, 2, 3, 4, 9, 10};
        if (member == QLatin1String("site"))
            return GetTemplatePrintHistorySite(printHistId, 1);
        if (member == QLatin1String("vehicle"))
            return GetTemplatePrintHistoryVehicle(printHistId, 1);
        // The users do follow on from each other: current_user gives 3, salesman_user 4 and
        // administrator_user 5.
        if (users.contains(member))
            return GetTemplatePrintHistoryUser(printHistId, 3 + int(users.indexOf(member)));
        if (parties.contains(member))
            return GetTemplatePrintHistoryCustomer(printHistId, partyRoles[parties.indexOf(member)]);
        if (member == QLatin1String("base"))
            return history("get_template_print_history_ncar");
        if (member == QLatin1String("series_list"))
            return history("get_template_print_history_ncar_options", {QStringLiteral("S")});
        if (member == QLatin1String("extras_list"))
            return history("get_template_print_history_ncar_options", {QStringLiteral("E")});
        if (member == QLatin1String("accessories_list"))
            return history("get_template_print_history_ncar_accessories", {QString(), sorting});
        // The three partial lists use one method and differ in the code 1, 2 or 3. The sorting
        // setting goes along each time, so all accessory lists are asked for in the same order.
        if (member == QLatin1String("accessories_list_included"))
            return history("get_template_print_history_ncar_accessories", {QStringLiteral("1"), sorting});
        if (member == QLatin1String("accessories_list_detailed"))
            return history("get_template_print_history_ncar_accessories", {QStringLiteral("2"), sorting});
        if (member == QLatin1String("accessories_list_excluded"))
            return history("get_template_print_history_ncar_accessories", {QStringLiteral("3"), sorting});
        if (member == QLatin1String("discounts_list"))
            return history("get_template_print_history_ncar_discounts");
        // Only the technical data are left at this point, because each other name in members has
        // its branch above. A new member without a branch of its own would wrongly be read from
        // this call.
        auto rows = std::make_unique<TZRpcClientDBDataset>();
        rows->LoadJsonResult(ndDm()->GetAppSession()->Call(
            QStringLiteral("MercedesGoInterface.get_template_print_history_mb_go_order_data"), {printHistId}));
        return rows;
    };

    // Determined once, so that all tables of this print are filled the same way.
    const bool range = ndRangeMode();
    ApplyNcarGroupCaptions();
    const QVector<TDotFields *> built = t.Built();
    const QStringList builtMembers = members.mid(0, 11);
    // The eleven data sets are kept beyond the loop because the legacy tables read four of them
    // again; otherwise those members might have to be fetched twice.
    std::vector<std::unique_ptr<TDataSet>> sets;
    for (int i = 0; i < built.size(); ++i) {
        sets.push_back(dataSet(builtMembers.at(i)));
        FillTemplateFields(*built.at(i), sets.back().get(), range);
    }
    // Read once for three tables: the deal, the prices and, outside range mode, the legacy deal
    // rows.
    const std::unique_ptr<TDataSet> base = dataSet(QStringLiteral("base"));
    FillTemplateFields(t.deal, base.get(), range);
    FillTemplateFields(t.price, base.get(), range);
    const QStringList listMembers{"series_list", "extras_list", "accessories_list", "accessories_list_included",
                                  "accessories_list_detailed", "accessories_list_excluded"};
    const QVector<TDotFields *> lists = t.Lists();
    // The temporary data set lives until the end of this statement, which covers the call it is
    // passed to. Each list is used once, so nothing is kept.
    for (int i = 0; i < lists.size(); ++i)
        FillTemplateListFields(*lists.at(i), dataSet(listMembers.at(i)).get(), false, range);
    // Without discount items a template's discount fields read empty, never their own names.
    if (discounts)
        FillTemplateListFields(t.discounts, dataSet(QStringLiteral("discounts_list")).get(), false, range);
    else
        ClearTemplateFields(t.discounts);
    // Uses the answer taken at the start, which also decided whether the member was asked for.
    if (mercedes)
        FillTemplateFields(t.mercedesTechnical, dataSet(QStringLiteral("mb_go_vehicle_technical_data")).get(), range);
    // The indexes are those of Built: 0 site, 1 vehicle, 5 customer and 7 finance. A change of
    // order there would put, say, a contact's data under the customer's legacy names.
    if (!range) {
        FillTemplateFields(t.legacySite, sets.at(0).get(), false);
        FillTemplateFields(t.legacyVehicle, sets.at(1).get(), false);
        FillTemplateFields(t.legacyCustomer, sets.at(5).get(), false);
        FillTemplateFields(t.legacyFinancier, sets.at(7).get(), false);
        FillTemplateFields(t.legacyDeal, base.get(), false);
    }
    // No later step reads these data sets, so they are released before the next values are loaded.
    sets.clear();
    // The id is handed over negated, 4711 as -4711, unlike in the calls above. This applies only
    // where the setting asks for the older fields and no spreadsheet is active.
    if (ndFlag("use_old_ucar_dot_fields") && !DotDM()->SheetActive())
        FillUcarDocumentValues(-printHistId);
}

namespace {

// The catalogue: tables registered (listing=false: for the open document, with range
// handling) or listed.
bool ndCatalog(bool listing)
{
    // Leaves before any table or caption is touched, so a failed start changes nothing.
    if (!ndModulesReady())
        return false;
    TNcarDotTables &t = NcarDotTables();
    // A listing never works with ranges, so it always takes in the legacy tables; their rows carry
    // the alias flag.
    const bool range = listing ? false : ndRangeMode();
    ApplyNcarGroupCaptions();
    // The tables are passed on in this order: the eleven built ones, deal, prices, lists, the
    // optional ones and last the legacy ones.
    QVector<TDotFields *> tables = t.Built();
    tables << &t.deal << &t.price << t.Lists();
    // The same setting steers the filling, which clears the discount fields when it is off.
    if (ndFlag("use_vhc_discount_items"))
        tables << &t.discounts;
    if (ndMercedesInstalled())
        tables << &t.mercedesTechnical;
    if (!range)
        tables << t.Legacy();
    // Both uses walk the same list of tables and differ only in the call made for each; the range
    // flag matters only when registering.
    for (const TDotFields *fields : tables) {
        if (listing)
            InsertTemplateFields(*fields);
        else
            AddTemplateFields(*fields, range);
    }
    return true;
}

} // namespace

// Registers the fields for the open document. False means that a needed module was not ready, and
// then nothing was registered.
bool PrepareNcarTemplateFieldCatalog()
{
    return ndCatalog(false);
}

// Lists the fields for display and leaves the registration for an open document alone.
bool ListNcarTemplateFields()
{
    return ndCatalog(true);
}

// Makes a new document together with its print history record. False comes back when the modules
// are not ready or the generator reports failure; a mode other than 0 or 1 returns true without
// doing anything.
bool GenerateNcarTemplateDocument(const QString &basicDataId, const QString &contractNumber, const QString &code,
                                  const QString &name, int mode, const QString &documentNumber)
{
    if (!ndModulesReady())
        return false;
    // Only the word processor and the spreadsheet make documents; nothing is recorded
    // for a print that cannot be made.
    if (mode != 0 && mode != 1)
        return true;
    // The generator gets three steps: register the catalogue, write the history record, fill the
    // fields. The second yields the id that the third needs. It captures the arguments by
    // reference, so it may be run only while this call lasts.
    return GenerateFromTemplate(
        [] { PrepareNcarTemplateFieldCatalog(); },
        [&](int, const QString &, const QString &guid, const QString &templateCode, const QString &templateName, int) {
            // The guid, code and name come from the template the generator settled on, not from
            // the code and name passed in, so the record names what was really printed.
            return WritePrintHistNcar(basicDataId, contractNumber, guid, templateCode, templateName);
        },
        [](int printHistId) { FillNcarTemplateData(printHistId); }, 0, QString(), code, name, mode,
        KeptDocumentNumber(documentNumber, contractNumber, basicDataId));
}

// Makes a document again from an existing history record. It writes no new record, and the values
// are read under the old id.
bool RegenerateNcarTemplateDocument(int printHistId, const QString &templateGuid, int mode, const QString &fileName)
{
    if (!ndModulesReady())
        return false;
    // Without a file name the template's guid takes its place, followed by the extension of the
    // active application. The extension is asked for with the mode raised by one, so mode 0 asks
    // for 1.
    return GenerateFromServerFile([](int histId) { FillNcarTemplateData(histId); }, printHistId, templateGuid, mode,
                                  fileName.isEmpty()
                                      ? templateGuid + DotTemplateExtension(ActiveDotApplication(), mode + 1)
                                      : fileName);
}

// Connects the shared slots and the catalogue hook to the functions above. A slot holds one
// handler, so a later assignment replaces this one; running it twice changes nothing.
void RegisterNcarDealDocuments()
{
    // The used-vehicle papers keep their own generator: their templates name the used
    // deal's fields, which only its print record holds.
    TVehicleSalesServices::GenerateNcarTemplateDocumentSlot() = [](const TNcarTemplateDocument &r) {
        // The prefix is compared without regard to case, so "UCAR_CONTRACT" takes the used-vehicle
        // path as well. That path receives no contract number. The slot reports a number, hence 1
        // for made and 0 for not made.
        const bool made = r.templateCode.startsWith(QLatin1String("ucar_"), Qt::CaseInsensitive)
                              ? GenerateDotDocument(r.basicDataId, QString(), r.templateCode, r.title, r.output,
                                                    r.documentNumber)
                              : GenerateNcarTemplateDocument(r.basicDataId, r.contractNumber, r.templateCode, r.title,
                                                             r.output, r.documentNumber);
        return made ? 1 : 0;
    };
    // A reprint is not split by template code: whatever arrives here is filled by
    // FillNcarTemplateData under the given id.
    TVehicleSalesServices::ReprintNcarDocumentSlot() = [](int printHistId, const QString &guid, int output,
                                                         const QString &fileName) {
        return RegenerateNcarTemplateDocument(printHistId, guid, output, fileName);
    };
    // The first entry registers and the second lists. Their true or false result is dropped, so a
    // caller of the hook does not learn whether the modules were ready.
    DealDotCatalogHook() = {[] { PrepareNcarTemplateFieldCatalog(); }, [] { ListNcarTemplateFields(); }};
}

} // namespace qiro::ford
