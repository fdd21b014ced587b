/*
 * Ties the placeholders of vehicle sale documents to data fields and produces the documents from
 * them. The tables are built once by ucarMakeTables and shared through UcarDotTables.
 * GenerateDotDocument passes callbacks that prepare the field sheet, write a print history row and
 * fill the values by its id; RegenerateUcarDocument fills from an id that already exists. Both
 * make sure first that the required modules are there.
 */
#include "documents/dot/ucardot.h"

#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "office/ovcomponents.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace {

// Rows whose placeholder is also the caption (the deal's second names, the site, the
// vehicle and the parties): every one receives its value but only the deal's first
// names and the first equipment rows are offered in catalogues.
struct TUcarField
{
    // The name as it stands in the template. It has to be unique among the tables in practice,
    // while several names may share one fieldName.
    const char *variableName;
    const char *fieldName;
    // Controls how the value is treated when it is filled in; 16 is the one for amounts written in
    // words. Rows that leave it out get 1.
    quint8 kind = 1;
};

// Turns the short definitions into full records and marks each one as an alias. A caller that
// wants a row offered in catalogues has to clear the mark afterwards, as is done for the two
// equipment tables.
TDotFields ucarFields(std::initializer_list<TUcarField> defs)
{
    TDotFields fields;
    for (const TUcarField &def : defs) {
        // A new record for each row, so members that are not set here keep their defaults and
        // nothing carries over from the row before.
        DOT_REC r;
        r.kind = def.kind;
        r.variableName = QString::fromLatin1(def.variableName);
        r.fieldName = QString::fromLatin1(def.fieldName);
        r.caption = r.variableName;
        r.alias = true;
        fields << r;
    }
    return fields;
}

// The deal's first names: placeholder = data field, with a plain description.
struct TUcarDealField
{
    // Serves as placeholder and data field at once, so renaming it changes both what templates
    // must contain and what is read from the deal's data.
    const char *name;
    const char *caption;
    quint8 kind = 1;
};

// Unlike ucarFields this leaves alias at its default and takes a separate description.
// {"ContractDate", "Szerzodes datuma", 9} becomes placeholder ContractDate, field ContractDate,
// that text as caption, and kind 9.
TDotFields ucarDealFields(std::initializer_list<TUcarDealField> defs)
{
    TDotFields fields;
    for (const TUcarDealField &def : defs) {
        DOT_REC r;
        r.kind = def.kind;
        r.variableName = QString::fromLatin1(def.name);
        r.fieldName = r.variableName;
        r.caption = QString::fromUtf8(def.caption);
        fields << r;
    }
    return fields;
}

// The amounts written out in words: the field's placeholder with "_LONGFORMAT".
void ucarAddInWords(TDotFields &fields, std::initializer_list<const char *> names)
{
    // Adds to the list it is given. DepositPriceBR yields the placeholder
    // DepositPriceBR_LONGFORMAT, which still reads the field DepositPriceBR but with kind 16, so
    // the number and its wording come from the same value.
    for (const char *name : names) {
        DOT_REC r;
        r.kind = 16;
        r.fieldName = QString::fromLatin1(name);
        r.variableName = r.fieldName + QStringLiteral("_LONGFORMAT");
        r.caption = r.variableName;
        fields << r;
    }
}

// The 24 rows every party table begins with, "Ucar_" + party + suffix.
TDotFields ucarPartyFields(const QString &party)
{
    // Left is the end of the placeholder, right the data field. The two do not always correspond
    // word for word: Nationality reads country_code and ICONumber reads
    // company_identification_number.
    static const QPair<const char *, const char *> rows[] = {
        {"Name", "name"},
        {"PostCode", "postcode"},
        {"City", "city"},
        {"Address", "address"},
        {"Phone", "phone"},
        {"Mobile", "mobile"},
        {"Fax", "fax"},
        {"Email", "email"},
        {"WebAddress", "web_address"},
        {"MotherName", "mother_name"},
        {"PersonNumber", "person_number"},
        {"IdentityCardNumber", "identity_card_number"},
        {"Position", "position"},
        {"Job", "job"},
        {"ICONumber", "company_identification_number"},
        {"BankAccountNumber", "bank_account_number"},
        {"TaxNumber", "tax_number"},
        {"EUTaxNumber", "eu_tax_number"},
        {"FleetCode", "fleet_code"},
        {"Salutation", "salutation"},
        {"Title", "title"},
        {"Nationality", "country_code"},
        {"BirthPlace", "birth_place"},
        {"BirthDate", "birth_date"}};
    TDotFields fields;
    for (const auto &[suffix, field] : rows) {
        DOT_REC r;
        // Party "Customer" with suffix "PostCode" gives Ucar_CustomerPostCode. The party appears
        // in the placeholder but not in the field name, so the three party tables read equally
        // named fields and have to be filled from separate data.
        r.variableName = QStringLiteral("Ucar_") + party + QString::fromLatin1(suffix);
        r.fieldName = QString::fromLatin1(field);
        r.caption = r.variableName;
        r.alias = true;
        fields << r;
    }
    return fields;
}

// Builds every table in one go; UcarDotTables keeps the result. The order of rows inside a table
// is the order in which they are handed on to the sheet and the filling.
TUcarDotTables ucarMakeTables()
{
    TUcarDotTables t;
    // The text rows come first, then the dates with kind 9, the amounts with kind 6 and the
    // percentages with kind 7. The voucher row and the rows in words are added below, which makes
    // 44 in all.
    t.deal = ucarDealFields({
        {"OwnOrderNumber", "Sajat rendelesi szam"},
        {"ConditionSurveyingUsr", "Allapotfelmero ugyintezo"},
        {"PurchaseUsr", "Beszerzo ugyintezo"},
        {"SalesmanUsr", "Ertekesito ugyintezo"},
        {"StornoUsr", "Sztornozo ugyintezo"},
        {"LastModificationUsr", "Utolso modosito ugyintezo"},
        {"CurrentUser", "Aktualis ugyintezo"},
        {"Memo", "Megjegyzes"},
        {"ContractMemo", "Szerzodes megjegyzes"},
        {"FinancedMemo", "Finanszirozas megjegyzes"},
        {"PurchaseContractNumber", "Bizomanyosi szerzodes szama"},
        {"FinancedContractNumber", "Finanszirozasi szerzodes szama"},
        {"ContractNumber", "Szerzodes szama"},
        {"SalesType", "Finanszirozas tipus: 0 - normal, 1 - lizing, 2 - reszlet, 3 - tartos berlet"},
        {"ConditionSurveyingDate", "Allapotfelmeres datuma", 9},
        {"PurchaseDate", "Beszerzes datuma", 9},
        {"ContractDate", "Szerzodes datuma", 9},
        {"ConsignContractReviewDate", "Bizomanyosi szerzodes felulvizsgalata", 9},
        {"ExpectedRelease", "Varhato atadas", 9},
        {"ReleaseDate", "Atadas datuma", 9},
        {"StornoDate", "Sztorno datuma", 9},
        {"LastModificationDate", "Utolso modositas datuma", 9},
        {"CurrentDate", "Aktualis datum", 9},
        {"FinancedPriceBR", "Finanszirozott osszeg brutto", 6},
        {"FinancedCommissionPriceBR", "Finanszirozasi jutalek brutto", 6},
        {"DepositPriceBR", "Eloleg brutto", 6},
        {"PurchasePriceBR", "Beszerzesi ar brutto", 6},
        {"ConsignFixPriceBR", "Bizomanyosi fix koltseg brutto", 6},
        {"PlannedPriceMinimalBR", "Tervezett minimal eladasi ar brutto", 6},
        {"PlannedPriceBR", "Tervezett eladasi ar brutto", 6},
        {"ContractPriceBR", "Szerzodeses ar brutto", 6},
        {"DiscountPriceDealerBR", "Kereskedoi engedmeny brutto", 6},
        {"ConsignCommissionPercentage", "Bizomanyosi jutalek szazalek", 7},
        {"DiscountPercentageDealer", "Kereskedoi engedmeny szazalek", 7},
    });
    // The voucher number comes under its own placeholder.
    DOT_REC voucher;
    // Placeholder and data field differ here, which ucarDealFields cannot express because it uses
    // one name for both. The record is therefore filled by hand.
    voucher.variableName = QStringLiteral("VoucherNumber");
    voucher.fieldName = QStringLiteral("PRINT_BIZSZAM");
    voucher.caption = QStringLiteral("Bizonylat szam");
    // The 14 text rows take positions 0 to 13, so position 14 lies between SalesType and
    // ConditionSurveyingDate. Adding or removing a text row above means changing this number to
    // keep the voucher there.
    t.deal.insert(14, voucher);
    // Each name given here must also be a field of the deal's data. The two dealer discount rows
    // are not in the list and so have no form in words.
    ucarAddInWords(t.deal, {"FinancedPriceBR", "FinancedCommissionPriceBR", "DepositPriceBR", "PurchasePriceBR",
                            "ConsignFixPriceBR", "ConsignCommissionPercentage", "PlannedPriceMinimalBR", "PlannedPriceBR",
                            "ContractPriceBR"});

    // A second set of placeholders over the same deal data, filled from the same data set as
    // t.deal. Two names may share a field: UcarSzerzAr and UcarSzerzBrAr both read
    // ContractPriceBR. The rows with 16 give the wording, so UcarAzazSzerzAr is the contract price
    // in words.
    t.dealShort = ucarFields({{"UcarKeszletszam", "OwnOrderNumber"},
                              {"UcarBizSzam", "PRINT_BIZSZAM"},
                              {"UcarSalesType", "SalesType"},
                              {"UcarAktUgyInt", "CurrentUser"},
                              {"UcarSzerzodoUgyintezo", "SalesmanUsr"},
                              {"UcarSzerzSzam", "ContractNumber"},
                              {"ALLAPOTFELMERO", "ConditionSurveyingUsr"},
                              {"NcarFinancevnum", "FinancedContractNumber"},
                              {"NcarFinancememo", "FinancedMemo"},
                              {"Ncarmemo", "Memo"},
                              {"UcarAktDatKiirHo", "CurrentDate"},
                              {"UcarAtadas", "ReleaseDate"},
                              {"UcarBeszerDatum", "PurchaseDate"},
                              {"UcarConsigContractExpireDate", "ConsignContractReviewDate"},
                              {"UcarSzerzDate", "ContractDate"},
                              {"ALLAPOTFELMERES", "ConditionSurveyingDate"},
                              {"UcarBizoJutSzaz", "ConsignCommissionPercentage"},
                              {"UcarConsig_Fix_Cost", "ConsignFixPriceBR"},
                              {"UcarConsig_comm", "FinancedCommissionPriceBR"},
                              {"UcarSzerzAr", "ContractPriceBR"},
                              {"UcarSzerzBrAr", "ContractPriceBR"},
                              {"UcarBeszerBrAr", "PurchasePriceBR"},
                              {"UcarTervBrAr", "PlannedPriceBR"},
                              {"UcarTervMinBrAr", "PlannedPriceMinimalBR"},
                              {"UcarVetelarEloleg", "DepositPriceBR"},
                              {"UcarAzazBizoJutSzaz", "ConsignCommissionPercentage", 16},
                              {"UcarAzazSzerzAr", "ContractPriceBR", 16},
                              {"UcarAzazSzerzBrAr", "ContractPriceBR", 16},
                              {"UcarAzazBeszerBrAr", "PurchasePriceBR", 16},
                              {"UcarAzazTervBrAr", "PlannedPriceBR", 16},
                              {"UcarAzazTervMinBrAr", "PlannedPriceMinimalBR", 16},
                              {"UcarAzazVetelarEloleg", "DepositPriceBR", 16}});

    // This table and the merged one read the same field, EXTRA_STRING, of the same data set. They
    // differ in the flag FillUcarDocumentValues passes when it fills them.
    t.equipments = ucarFields({{"EquipmentsList", "EXTRA_STRING"}, {"UcarExtrakLista", "EXTRA_STRING"}});
    t.equipmentsMerged = ucarFields({{"EquipmentsMergedList", "EXTRA_STRING"}, {"Ucar1sorExtrakLista", "EXTRA_STRING"}});
    // ucarFields has marked every row as an alias, and this takes the mark off the first row so
    // that EquipmentsList is offered in catalogues. The row meant for the catalogue therefore has
    // to stay first.
    t.equipments.first().alias = false;
    t.equipmentsMerged.first().alias = false;

    // The field names are those of the site's history data, not of the deal;
    // FillUcarDocumentValues fills this table through its own call.
    t.site = ucarFields({{"UcarSCegnev", "name"},
                         {"UcarSCegVaros", "city"},
                         {"UcarSCegUtca", "address"},
                         {"UcarSCegTelefon", "phone"},
                         {"UcarSCegFax", "fax"},
                         {"UcarSCegAdoszam", "tax_number"},
                         {"UcarSCegNyitva", "opening_hours"},
                         {"UcarSCegIrszam", "postcode"}});
    // Several placeholders repeat a field under another name, such as UcarAlvazszam and ALVAZSZAM
    // for vin. The odometer reading appears four times: twice with kind 6 as a number and twice
    // with 16 in words. The _LONGFORMAT row is spelled out here because ucarAddInWords is not used
    // for this table.
    t.vehicle = ucarFields({{"UcarGyartaseve", "product_date"},
                            {"UcarGyartmany", "brand"},
                            {"GYARTMANY", "brand"},
                            {"UcarModell", "model"},
                            {"UcarCarType", "type"},
                            {"UcarFelszereltseg", "type"},
                            {"UcarKivitel", "design"},
                            {"UcarMotortipusC", "motor_type"},
                            {"UcarMotortipus", "motor_type"},
                            {"UcarSzin", "color"},
                            {"UcarAlvazszam", "vin"},
                            {"ALVAZSZAM", "vin"},
                            {"UcarRendszam", "license_plate_number"},
                            {"RENDSZAM", "license_plate_number"},
                            {"UcarMotorszam", "motor_serial_number"},
                            {"UcarForgEngSzam", "vehicle_licence_number"},
                            {"UcarForgErv", "vehicle_licence_validity_date"},
                            {"UcarMotorccm", "engine_cylinder_capacity"},
                            {"UcarMotorKW", "engine_power_kw"},
                            {"UcarMotorLE", "engine_power_ps"},
                            {"NumberOfOwner", "number_of_owners"},
                            {"UcarFutottKm", "odometer_reading", 6},
                            {"TachometerState", "odometer_reading", 6},
                            {"TachometerState_LONGFORMAT", "odometer_reading", 16},
                            {"UcarAzazFutottKm", "odometer_reading", 16}});

    // The 24 common rows come first and 14 further names follow, which gives 38. Ucar_CustomerFax
    // and UcarCustomerFax are separate placeholders that differ by the underscore, and both read
    // fax.
    t.buyer = ucarPartyFields(QStringLiteral("Customer"));
    t.buyer += ucarFields({{"UcarVevoNev", "name"},
                           {"UcarVevoUtca", "address"},
                           {"UcarVevoVaros", "city"},
                           {"UcarVevoIrszam", "postcode"},
                           {"UcarVevoAdoszam", "tax_number"},
                           {"UcarVevoAnyjaneve", "mother_name"},
                           {"UcarVevoFoglalkozas", "job"},
                           {"UcarVevoTel", "phone"},
                           {"UcarCustomerEMail", "email"},
                           {"UcarCustomerMobil", "mobile"},
                           {"UcarCustomerFax", "fax"},
                           {"UcarCustomerICONumber", "company_identification_number"},
                           {"UcarCustomerBankAccountNumber", "bank_account_number"},
                           {"UcarCustomerPersonNumber", "person_number"}});
    // The same 24 rows under "Finance" and 9 more names, 33 together. The added names use two
    // prefixes, UcarFinansz and NcarFinance, for the same party.
    t.finance = ucarPartyFields(QStringLiteral("Finance"));
    t.finance += ucarFields({{"UcarFinanszNev", "name"},
                             {"UcarFinanszUtca", "address"},
                             {"UcarFinanszVaros", "city"},
                             {"UcarFinanszIrszam", "postcode"},
                             {"UcarFinanszTel", "phone"},
                             {"NcarFinanceICO", "company_identification_number"},
                             {"NcarFinancebanknum", "bank_account_number"},
                             {"NcarFinancevatnum", "tax_number"},
                             {"NcarFinanceperscode", "person_number"}});
    // The seller gets 6 names beyond the common 24. Fields without a second name, such as email,
    // can be reached through the Ucar_Seller form alone.
    t.seller = ucarPartyFields(QStringLiteral("Seller"));
    t.seller += ucarFields({{"UcarEladoNev", "name"},
                            {"UcarEladoUtca", "address"},
                            {"UcarEladoVaros", "city"},
                            {"UcarEladoIrszam", "postcode"},
                            {"UcarEladoAdoszam", "tax_number"},
                            {"UcarEladoTel", "phone"}});
    return t;
}

// The document module and the vehicle-sales data module, created on first use.
bool ucarModulesReady()
{
    // The second pair of parentheses calls what EnsureDmVHCHook returns. If the document module is
    // not available the expression ends there and the hook is not run.
    return EnsureDotDM() && EnsureDmVHCHook()();
}

} // namespace

// Records one print and returns the id under which its values can be read back. The procedure name
// is a parameter, so another procedure with the same parameter list can be used.
int WriteVehiclePrintHistory(const QString &procedure, const QString &basicDataId, const QString &contractNumber,
                             const QString &templateId, const QString &code, const QString &description)
{
    TZRpcClientDBStoredProc *sp = Tdata_mod::Instance()->stpCommon();
    sp->SetStoredProcName(procedure);
    // The procedure object belongs to the data module and is used by other calls as well, for
    // example when a template is written, so its old parameters are cleared before new ones are
    // added.
    sp->Params().clear();
    // Note the pairing in the calls that follow: templateId goes to pDOT_GUID, description to
    // pDOT_NAME and code to pDOT_CODE, which is not the order of the function's arguments.
    const auto set = [sp](const QString &p, TFieldType type, const QVariant &value,
                          qiro::ParamType kind = qiro::ParamType::Input) {
        sp->ParamByName(p) = {p, type, kind, value};
    };
    set(QStringLiteral("pBASIC_DATA_ID"), ftString, basicDataId);
    set(QStringLiteral("pCONTRACT_NUMBER"), ftString, contractNumber);
    set(QStringLiteral("pDOT_GUID"), ftString, templateId);
    set(QStringLiteral("pDOT_NAME"), ftString, description);
    set(QStringLiteral("pDOT_CODE"), ftString, code);
    set(QStringLiteral("pPRINT_HIST_ID"), ftInteger, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    const QVariant id = sp->ParamByName(QStringLiteral("pPRINT_HIST_ID")).value;
    // A null id becomes -1, so callers can tell it from a number the procedure gave; 0 would be
    // passed on as 0.
    return id.isNull() ? -1 : id.toInt();
}

const TUcarDotTables &UcarDotTables()
{
    // Built on the first call and reused by later ones, so everyone works with the same constant
    // tables and references to them stay valid until the program ends.
    static const TUcarDotTables tables = ucarMakeTables();
    return tables;
}

// Fills all placeholders of one print from the data stored under its history id, without using the
// deal's present state from a caller. A new table in ucarMakeTables needs a fill call here as
// well, or its placeholders get no values.
void FillUcarDocumentValues(int printHistId)
{
    const TUcarDotTables &t = UcarDotTables();
    FillSiteFieldsFromHistory(t.site, printHistId, 2);
    FillVehicleFieldsFromHistory(t.vehicle, printHistId, 2);
    // Buyer, finance company and seller go through one function and are told apart by the last
    // number, 5, 7 and 9. Swapping two of them would print one party's data under another's
    // placeholders.
    FillCustomerFieldsFromHistory(t.buyer, printHistId, 5);
    FillCustomerFieldsFromHistory(t.finance, printHistId, 7);
    FillCustomerFieldsFromHistory(t.seller, printHistId, 9);
    // Owns the data set until the function ends. The fill calls receive a bare pointer, so the set
    // has to outlive both of them.
    const std::unique_ptr<TDataSet> deal =
        GetTemplatePrintHistory(QStringLiteral("get_template_print_history_ucar"), {printHistId});
    FillTemplateFields(t.deal, deal.get(), false);
    // Reads the same data set again for the second set of names, so the query for the deal runs
    // once.
    FillTemplateFields(t.dealShort, deal.get(), false);
    const std::unique_ptr<TDataSet> equipments =
        GetTemplatePrintHistory(QStringLiteral("get_template_print_history_ucar_equipments"), {printHistId});
    // One equipment data set serves both tables. The third argument is false for the list and true
    // for the merged form; it is the sole difference between the two calls apart from the table.
    FillTemplateListFields(t.equipments, equipments.get(), false, false);
    FillTemplateListFields(t.equipmentsMerged, equipments.get(), true, false);
}

// Puts the names of all tables on the field sheet. It can be called on its own, so it makes sure
// of the modules itself although GenerateDotDocument has already done so.
bool PrepareUcarSpreadsheetFields()
{
    if (!ucarModulesReady())
        return false;
    // The sheet is prepared once, ahead of the loop, and the fields of every table are then added
    // to it. Doing this inside the loop would repeat the preparation for each table.
    PrepareFieldSheet(DotDM()->SpreadSheet());
    for (const TDotFields *fields : UcarDotTables().All())
        AddTemplateFields(*fields, false);
    return true;
}

// Supplies what is particular to vehicle sales and leaves the rest of the run to
// GenerateFromTemplate. Returns false before anything is recorded if the modules are not
// available.
bool GenerateDotDocument(const QString &basicDataId, const QString &contractNumber, const QString &templateCode,
                         const QString &title, int officeKind, const QString &documentNumber)
{
    if (!ucarModulesReady())
        return false;
    // The callback that writes the history captures basicDataId and contractNumber by reference,
    // so it may be used just while this call is running. It returns the new history id, the same
    // kind of id the filling callback takes. The other two capture nothing.
    return GenerateFromTemplate(
        [] { PrepareUcarSpreadsheetFields(); },
        [&](int, const QString &, const QString &templateId, const QString &code, const QString &description, int) {
            return WriteVehiclePrintHistory(QStringLiteral("WRITE_PRINT_HIST_UCAR"), basicDataId, contractNumber,
                                            templateId, code, description);
        },
        [](int printHistId) { FillUcarDocumentValues(printHistId); }, 0, QString(), templateCode, title, officeKind,
        KeptDocumentNumber(documentNumber, contractNumber, basicDataId));
}

// Produces a document again from a print made earlier. No new history row is written here; the
// values come from printHistId and the template is named by its server file instead of its code.
bool RegenerateUcarDocument(int printHistId, const QString &templateGuid, int officeKind, const QString &title)
{
    if (!ucarModulesReady())
        return false;
    // The file name is the guid with the extension for the application in use. officeKind is an
    // index while DotTemplateExtension expects a number from 1, hence the + 1: index 1 becomes
    // kind 2, which is .xlt for application 1 and .ots for application 2.
    return GenerateFromServerFile([](int histId) { FillUcarDocumentValues(histId); }, printHistId, templateGuid,
                                  officeKind, templateGuid + DotTemplateExtension(ActiveDotApplication(), officeKind + 1),
                                  title);
}
