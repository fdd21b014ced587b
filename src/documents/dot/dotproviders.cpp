/*
 * Ties the field sets of print templates to the records they print. Each provider joins standard
 * groups (site, vehicle, customer, user) with sections of its own, read by a named method or by
 * SQL. Print passes callbacks to GenerateFromTemplate, which records the print through
 * WriteHistory, has CreateFields lay the fields out when the target is a spreadsheet, and then
 * runs Fill with the id of the new history entry. Reprint takes an existing history id and needs
 * Fill alone. The providers are built on first use and shared from then on, so a change made to
 * one reaches everybody who uses it.
 */
#include "documents/dot/dotproviders.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "documents/dot/dottemplates.h"
#include "office/ovcomponents.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

namespace {

using Provider = TDotTemplateProvider;

// The role has no effect while the group is built. It is kept for Fill, which passes it on with
// the print history id, so a wrong number shows up only when a document is filled.
Provider::TStandardGroup providerGroup(Provider::TGroupKind kind, const QString &prefix, int role, int captionId,
                               const char *caption)
{
    return Provider::MakeGroup(kind, prefix, role, captionId, caption);
}

// Leaves sql empty, which is how Fill knows to fetch the rows through the named method. With list
// set, the rows go to the list filler instead of the single-record one.
Provider::TSection providerSection(const char *method, TDotFields fields, bool list = false, QVariantList extra = {})
{
    Provider::TSection s;
    // Latin-1 is enough as long as the method names stay plain ASCII. Captions with Hungarian
    // letters take the UTF-8 route in MakeGroup.
    s.method = QString::fromLatin1(method);
    s.fields = std::move(fields);
    s.list = list;
    // Fill appends these after the history id: for history id 57 and an extra argument "1" the
    // method is called with {57, "1"}.
    s.extraArgs = std::move(extra);
    return s;
}

// A filled sql member makes Fill ignore method and extraArgs for this section. The statement has
// to name its parameter :pid, since that is the one name Fill binds, and it gets the print history
// id.
Provider::TSection providerSqlSection(const char *sql, TDotFields fields, bool list)
{
    Provider::TSection s;
    s.sql = QString::fromLatin1(sql);
    s.fields = std::move(fields);
    s.list = list;
    return s;
}

// The callers below pass their own templateGroup as the role: 4, 5, 10, 11 and 12. A new provider
// that copies this line must change the number together with its group.
Provider::TStandardGroup providerOwnCompany(int role)
{
    return providerGroup(Provider::gkSite, QStringLiteral("OwnCompany"), role, 4300015, "Telephely");
}

// Asked for at each SQL section rather than kept in a provider: the providers live as long as the
// program, and a stored session pointer would have to be kept in step with the data module.
TZRpcClientDBSession *providerSession()
{
    return Tdata_mod::Instance()->GetAppSession();
}

} // namespace

// Gives out the stored function by reference, so that another module can replace it by assignment.
// Callers therefore write two pairs of parentheses: the first gets the function, the second runs
// it.
TEnsureDmVHC &EnsureDmVHCHook()
{
    // Until somebody assigns another function the answer is true, so CreateFields and InsertFields
    // then depend on EnsureDotDM alone. Being local, the function object exists before its first
    // use, whatever the start-up order of the modules.
    static TEnsureDmVHC hook = [] { return true; };
    return hook;
}

// ---------------------------------------------------------------------------------
// The pattern

TDotTemplateProvider::TStandardGroup TDotTemplateProvider::MakeGroup(TGroupKind kind, const QString &prefix, int role,
                                                                     int captionId, const char *caption)
{
    // The values are matched to the members by position, so reordering TStandardGroup means
    // reordering this list. The caption is decoded as UTF-8 because the tables below hold accented
    // Hungarian text. The field list starts empty and is filled by the switch.
    TStandardGroup g{kind, prefix, role, captionId, QString::fromUtf8(caption), {}};
    // The kind chosen here also selects the filling routine in Fill. A new kind needs a case in
    // both switches: without one here its group would have no fields, and without one there the
    // fields would never get values.
    switch (kind) {
    case gkSite:
        MakeSiteFields(g.fields, prefix, QString());
        break;
    case gkVehicle:
        MakeVehicleFields(g.fields, prefix, QString());
        break;
    case gkCustomer:
        MakeCustomerFields(g.fields, prefix, QString());
        break;
    case gkUser:
        MakeUserFields(g.fields, prefix, QString());
        break;
    }
    return g;
}

// Runs at the start of both CreateFields and InsertFields instead of once when the provider is
// built. The providers are never rebuilt, so a text looked up at that time would stay fixed for
// the whole run.
void TDotTemplateProvider::ApplyGroupCaptions()
{
    // A caption id of 0 means there is no text to look up, and the caption from the table is used
    // as it stands. Otherwise that caption is the fallback handed to GetLangText.
    for (TStandardGroup &g : groups)
        ApplyFieldGroup(g.fields, g.captionId != 0 ? GetLangText(g.captionId, g.caption) : g.caption);
}

// Returns pointers into groups and sections, not copies, so the callers work on the provider's own
// fields. The pointers hold only while neither container is resized or replaced, and should be
// used at once, as the loops below do.
QVector<TDotFields *> TDotTemplateProvider::Arrays()
{
    QVector<TDotFields *> standard, own;
    for (TStandardGroup &g : groups)
        standard << &g.fields;
    for (TSection &s : sections)
        own << &s.fields;
    // This order is the order in which fields are laid out or listed. The test drive provider sets
    // sectionsFirst and gives its one section followed by its four groups; the coupon provider
    // does not, and gives its four groups followed by its section.
    return sectionsFirst ? own + standard : standard + own;
}

// Called by GenerateFromTemplate before the document is made, since Fill needs the returned id to
// find its data. The template id received here is the template's file name, not its code, which
// comes as a separate argument. The extra text and the office kind are accepted but not handed to
// the procedure.
int TDotTemplateProvider::WriteHistory(int recordId, const QString &, const QString &templateId, const QString &code,
                                       const QString &description, int)
{
    // The procedure object is shared with the rest of the program, so nothing in it may be taken
    // as left over from an earlier call: the name and all parameters are set anew, and the result
    // is read straight after the execution.
    TZRpcClientDBStoredProc *sp = Tdata_mod::Instance()->stpCommon();
    sp->SetStoredProcName(writerProc);
    // Without this, parameters from the previous user of the shared object could be sent along
    // with this procedure's own.
    sp->Params().clear();
    // Replaces the whole parameter, with its name, type, direction and value, because the list has
    // just been emptied and no entry can be relied on to have a type. The direction is input
    // unless the caller says otherwise, as the last call does for the id coming back.
    const auto set = [sp](const QString &p, TFieldType type, const QVariant &value,
                          qiro::ParamType kind = qiro::ParamType::Input) {
        sp->ParamByName(p) = {p, type, kind, value};
    };
    set(keyParam, ftInteger, recordId);
    // Parameters with the same value at each print of this provider. A null one still needs a type
    // and goes as an integer; any other goes as a string, whatever the variant holds. The customer
    // provider uses the null case for pCUS_CONTACT_ID.
    for (const auto &[param, value] : fixedParams)
        set(param, value.isNull() ? ftInteger : ftString, value);
    set(QStringLiteral("pDOT_GUID"), ftString, templateId);
    set(QStringLiteral("pDOT_NAME"), ftString, description);
    set(QStringLiteral("pDOT_CODE"), ftString, code);
    set(outParam, ftInteger, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    const QVariant id = sp->ParamByName(outParam).value;
    // GenerateFromTemplate takes -1 as the sign to stop: it returns false without a message of its
    // own, and no document is started. Any other number, 0 included, goes on to Fill as the
    // history id.
    return id.isNull() ? -1 : id.toInt();
}

// Puts the data of one recorded print into the open document. It depends only on the history id,
// not on the record printed, which is why the first print and a later one can share it.
// GenerateFromTemplate calls it after CreateFields for a spreadsheet, so the fields are in place
// by then.
void TDotTemplateProvider::Fill(int printHistId)
{
    // Groups are filled before sections here even when sectionsFirst is set; that flag affects
    // only the order given by Arrays.
    for (const TStandardGroup &g : groups) {
        // Each kind has its own filler, so a role number has to be distinct only within its kind.
        // In the negotiation provider a user group and a customer group both have role 11 and do
        // not disturb each other.
        switch (g.kind) {
        case gkSite:
            FillSiteFieldsFromHistory(g.fields, printHistId, g.role);
            break;
        case gkVehicle:
            FillVehicleFieldsFromHistory(g.fields, printHistId, g.role);
            break;
        case gkCustomer:
            FillCustomerFieldsFromHistory(g.fields, printHistId, g.role);
            break;
        case gkUser:
            FillUserFieldsFromHistory(g.fields, printHistId, g.role);
            break;
        }
    }
    // Each section makes its own request, so two sections with the same method fetch twice. The
    // negotiation provider does this for its two media lists, which differ in the extra argument.
    for (const TSection &s : sections) {
        if (!s.sql.isEmpty()) {
            // A fresh query for each section, gone at the end of the pass, so no statement or
            // parameter is carried over to the next section. The session has to be set before
            // either filler runs the statement.
            TZRpcClientDBQuery query;
            query.SetSession(providerSession());
            if (s.list)
                FillTemplateListFieldsFromSql(s.fields, &query, s.sql, {{QStringLiteral("pid"), printHistId}});
            else
                FillTemplateFieldsFromSql(s.fields, &query, s.sql, {{QStringLiteral("pid"), printHistId}});
            // A section with SQL ends here; going on would call the history method with the empty
            // method name that providerSqlSection leaves.
            continue;
        }
        // The history id always comes first and the section's extra arguments follow in table
        // order. The data set belongs to this pass and is released at its end; the fillers only
        // borrow the pointer.
        const std::unique_ptr<TDataSet> rows = GetTemplatePrintHistory(s.method, QVariantList{printHistId} + s.extraArgs);
        // The list filler is for sections that may bring several rows, such as the media names of
        // a negotiation. The other one is for sections that describe a single record.
        if (s.list)
            FillTemplateListFields(s.fields, rows.get(), false, false);
        else
            FillTemplateFields(s.fields, rows.get(), false);
    }
}

// Lays out all fields of the provider in the spreadsheet. Print uses it as the field sheet
// routine, which GenerateFromTemplate runs after opening the new sheet and before Fill; for the
// word processor it is not called. DotFieldRoutineOfGroup also hands it out when no listing is
// asked for.
bool TDotTemplateProvider::CreateFields()
{
    // The order matters: the hook runs only once the office data module is there. If either fails,
    // nothing has been touched yet, neither captions nor sheet.
    if (!EnsureDotDM() || !EnsureDmVHCHook()())
        return false;
    ApplyGroupCaptions();
    // Done once, ahead of the loop, so that the arrays are added one after another to the same
    // prepared sheet. Moving it into the loop would prepare the sheet again between two arrays.
    PrepareFieldSheet(DotDM()->SpreadSheet());
    for (TDotFields *fields : Arrays())
        AddTemplateFields(*fields, false);
    return true;
}

// The listing counterpart of CreateFields, with the same checks, captions and order of arrays. It
// passes each array to InsertTemplateFields and leaves out the preparation of the spreadsheet.
bool TDotTemplateProvider::InsertFields()
{
    if (!EnsureDotDM() || !EnsureDmVHCHook()())
        return false;
    ApplyGroupCaptions();
    for (TDotFields *fields : Arrays())
        InsertTemplateFields(*fields);
    return true;
}

// False covers several endings: templates switched off, no template found for the code and office
// kind, the office application not installed, no history id, or an office error. The last of these
// comes after the history entry has been written.
bool TDotTemplateProvider::Print(int recordId, const QString &extraText, const QString &code, const QString &title,
                                 int officeKind)
{
    EnsureDotDM();
    // The callbacks hold a bare this pointer. That is enough because GenerateFromTemplate runs
    // them before it returns and keeps none of them.
    return GenerateFromTemplate(
        [this] { CreateFields(); },
        [this](int id, const QString &extra, const QString &templateId, const QString &c, const QString &description,
               int kind) { return WriteHistory(id, extra, templateId, c, description, kind); },
        [this](int histId) { Fill(histId); }, recordId, extraText, code, title, officeKind,
        recordId > 0 ? QString::number(recordId) : QString());
}

// Makes a recorded print again without writing a new history entry. The template id is used as a
// file name in the server's dot folder, the same value WriteHistory stores as pDOT_GUID, so the
// template code would not do here.
bool TDotTemplateProvider::Reprint(int printHistId, const QString &templateId, int officeKind, const QString &printFileName)
{
    EnsureDotDM();
    // There is no field sheet routine: the stored template is opened and only filled. The print
    // file name lends just its suffix to the local copy: "offer.dotx" gives the template id
    // followed by ".dotx", and a name without a suffix gives ".dot".
    return GenerateFromServerFile([this](int histId) { Fill(histId); }, printHistId, templateId, officeKind, printFileName);
}

// ---------------------------------------------------------------------------------
// The providers

TDotTemplateProvider &VhcNegotiationDotProvider()
{
    // Built by the lambda on the first call and returned by reference ever after. The result can
    // be changed by its users, and ApplyGroupCaptions does change the field lists, so it should
    // not be treated as a constant.
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("vhc_negotiation");
        // Has to agree with the case in DotProviderOfGroup that returns this provider; nothing in
        // the code checks that the two match.
        v.templateGroup = 4;
        v.writerProc = QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_PRINT_HIST");
        v.keyParam = QStringLiteral("pVHC_NEGOTIATION_ID");
        // WriteHistory uses this name twice, to declare the output parameter and to read it back,
        // so it must be the procedure's own name for it. The coupon and tyre storage procedures
        // call theirs pPRINT_ID.
        v.outParam = QStringLiteral("pPRINT_HIST_ID");
        // The three user groups share one field builder, as do the two customer groups. The prefix
        // is what tells them apart when the fields are built, and the role when they are filled.
        v.groups = {providerOwnCompany(4),
                    providerGroup(Provider::gkUser, QStringLiteral("CurrentUser"), 9, 4300017, "Aktuális ügyintéző"),
                    providerGroup(Provider::gkUser, QStringLiteral("SalesmanUser"), 10, 4300018, "Értékesítő ügyintéző"),
                    providerGroup(Provider::gkUser, QStringLiteral("AdministratorUser"), 11, 0, ""),
                    providerGroup(Provider::gkCustomer, QStringLiteral("Customer_"), 11, 4300020, "Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CustomerContact_"), 12, 4300021, "Partner kapcsolat")};
        // The two media sections call the same method and read the same NAME column; only the
        // extra argument, "1" or "2", separates advertisements from customer recommendations. Both
        // are lists, while the other sections here are filled as single records. The compensation
        // fields get a common prefix through MakeFields, as their short names, Brand or Memo for
        // instance, would be easy to confuse with those of other sections.
        v.sections = {
            providerSection("get_template_print_history_vhc_negotiation",
                    MakeFields({{"CURRENT_USER_", "CurrentUser", "Tárgyalási napló - Aktuális felhasználó"},
                                {"CURRENT_DATE_", "CurrentDate", "Tárgyalási napló - Aktuális dátum", 0, 9},
                                {"SERIAL_NUMBER", "VhcNegotiation_SerialNumber", "Tárgyalási napló - Sorszám"},
                                {"SALESMAN_USR", "VhcNegotiation_SalesmanUsr", "Tárgyalási napló - Értékesítő"},
                                {"ADMINISTRATOR_USR", "VhcNegotiation_AdministratorUsr", "Tárgyalási napló - Ügyintéző"},
                                {"MEMO", "VhcNegotiation_Memo", "Tárgyalási napló - Megjegyzés"},
                                {"PLAN_PURCHASE_DATE", "VhcNegotiation_PlanPurchaseDate",
                                 "Tárgyalási napló - Tervezett vásárlás", 0, 9},
                                {"NEXT_CALLBACK_DATE", "VhcNegotiation_NextCallbackDate",
                                 "Tárgyalási napló - Következő visszahívás", 0, 9},
                                {"NEXT_NEGOTIATION_DATE", "VhcNegotiation_NextNegotiationDate",
                                 "Tárgyalási napló - Következő tárgyalás", 0, 9},
                                {"FIN_FINANCED_VEHICLE", "Financing_FinancedVehicle", "Finanszírozás - Finanszírozott jármű", 0, 5},
                                {"FIN_MAX_PURCHASE_PRICE", "Financing_MaxPurchasePrice", "Finanszírozás - Maximális vételár", 0, 6},
                                {"FIN_MAX_SELF_SOURCE_AMOUNT", "Financing_MaxSelfSourceAmount",
                                 "Finanszírozás - Maximális önerő", 0, 6},
                                {"FIN_MAX_AMOUNT_PER_MONTH", "Financing_MaxAmountPerMonth",
                                 "Finanszírozás - Maximális havi törlesztő", 0, 6},
                                {"MEDIA_ADVERTISING", "Media_Advertising", "Média - Hirdetés", 0, 5},
                                {"MEDIA_CUSTOMER_RECOMMENDATION", "Media_CustomerRecommendation", "Média - Ügyfél ajánlás", 0, 5},
                                {"MEDIA_OTHERS", "Media_Others", "Média - Egyéb"},
                                {"MEDIA_TEST_VEHICLE_PROGRAM", "Media_TestVehicleProgram", "Média - Tesztautó program", 0, 5},
                                {"MEDIA_EXTERNAL_RECOMMENDATION", "Media_ExternalRecommendation", "Média - Külső ajánlás", 0, 5},
                                {"MEDIA_INCOMING_CUSTOMER", "Media_IncomingCustomer", "Média - Betérő ügyfél", 0, 5},
                                {"MEDIA_RETURNING_CUSTOMER", "Media_ReturningCustomer", "Média - Visszatérő ügyfél", 0, 5},
                                {"MEDIA_WEB_INTEREST_CUSTOMER", "Media_WebInterestCustomer", "Média - Webes érdeklődő", 0, 5},
                                {"MEDIA_SERVICE_REPAIR_CUSTOMER", "Media_ServiceRepairCustomer", "Média - Szerviz ügyfél", 0, 5},
                                {"MEDIA_IMPORTER_LEAD", "Media_ImporterLead", "Média - Importőri lead", 0, 5}})),
            providerSection("get_template_print_history_vhc_negotiation_media",
                    MakeFields({{"NAME", "Media_AdvertisingList", "Média - Hirdetések listája"}}), true, {QStringLiteral("1")}),
            providerSection("get_template_print_history_vhc_negotiation_media",
                    MakeFields({{"NAME", "Media_CustomerRecommendationList", "Média - Ügyfél ajánlások listája"}}), true,
                    {QStringLiteral("2")}),
            providerSection("get_template_print_history_vhc_negotiation_vehicle",
                    MakeFields({{"VHC_NEG_VEHICLE_TYPE", "Vehicle_VehicleType", "Jármű - Jármű típus"},
                                {"VHC_NEG_VEHICLE_KIND", "Vehicle_VehicleKind", "Jármű - Jármű fajta"},
                                {"BRAND", "Vehicle_Brand", "Jármű - Márka"},
                                {"MODEL", "Vehicle_Model", "Jármű - Modell"},
                                {"TYPE", "Vehicle_Type", "Jármű - Típus"},
                                {"DESIGN", "Vehicle_Design", "Jármű - Kivitel"},
                                {"MOTORTYPE", "Vehicle_MotorType", "Jármű - Motor típus"},
                                {"COLOR", "Vehicle_Color", "Jármű - Szín"},
                                {"MODEL_YEAR", "Vehicle_ModelYear", "Jármű - Modellév"},
                                {"MODEL_CODE", "Vehicle_ModelCode", "Jármű - Modellkód"},
                                {"COLOR_CODE", "Vehicle_ColorCode", "Jármű - Színkód"},
                                {"MEMO", "Vehicle_Memo", "Jármű - Megjegyzés"}})),
            providerSection("get_template_print_history_vhc_negotiation_financing",
                    MakeFields({{"FIN_FINANCING_TYPE", "Financing_FinancingType", "Finanszírozás - Finanszírozás típusa"},
                                {"FIN_CUSTOMER", "Financing_FinancingCustomer", "Finanszírozás - Finanszírozó"},
                                {"FIN_CREDIT_AMOUNT", "Financing_CreditAmount", "Finanszírozás - Hitelösszeg", 0, 6},
                                {"FIN_SELF_SOURCE_AMOUNT", "Financing_SelfSourceAmount", "Finanszírozás - Önerő", 0, 6},
                                {"FIN_SELF_SOURCE_PERCENT", "Financing_SelfSourcePercent", "Finanszírozás - Önerő %", 0, 7},
                                {"FIN_DURATION", "Financing_Duration", "Finanszírozás - Futamidő", 0, 6},
                                {"FIN_AMOUNT_PER_MONTH", "Financing_AmountPerMonth", "Finanszírozás - Havi törlesztő", 0, 6},
                                {"FIN_CURRENCY", "Financing_Currency", "Finanszírozás - Deviza"},
                                {"FIN_OFFER_MADE", "Financing_OfferMade", "Finanszírozás - Ajánlat készült", 0, 5},
                                {"MEMO", "Financing_Memo", "Finanszírozás - Megjegyzés"},
                                {"FIN_CASCO_NO_CASCO", "Financing_CascoNoCasco", "Finanszírozás - Casco nélkül", 0, 5},
                                {"FIN_CASCO_CASCO", "Financing_CascoCasco", "Finanszírozás - Cascoval", 0, 5},
                                {"FIN_CASCO_BUILT_IN_CASCO", "Financing_CascoBuiltInCasco",
                                 "Finanszírozás - Beépített casco", 0, 5}})),
            providerSection("get_template_print_history_vhc_negotiation_compensation",
                    MakeFields({{"LICENSE_PLATE_NUMBER", "LicensePlateNumber", "Beszámítás - Rendszám"},
                                {"BRAND", "Brand", "Beszámítás - Márka"},
                                {"MODEL", "Model", "Beszámítás - Modell"},
                                {"TYPE", "Type", "Beszámítás - Típus"},
                                {"DESIGN", "Design", "Beszámítás - Kivitel"},
                                {"MOTOR_TYPE", "MotorType", "Beszámítás - Motor típus"},
                                {"COLOR", "Color", "Beszámítás - Szín"},
                                {"FUEL", "Fuel", "Beszámítás - Üzemanyag"},
                                {"VEHICLE_CLASS", "VehicleClass", "Beszámítás - Jármű kategória"},
                                {"PRODUCT_DATE", "ProductDate", "Beszámítás - Gyártás dátuma", 0, 9},
                                {"FIRST_INSTALL_DATE", "FirstInstallDate", "Beszámítás - Első forgalomba helyezés", 0, 9},
                                {"VEHICLE_LICENCE_VALIDITY_DATE", "VehicleLicenceValidityDate",
                                 "Beszámítás - Műszaki érvényesség", 0, 9},
                                {"GUARANTEE_VALIDITY_DATE", "GuaranteeValidityDate", "Beszámítás - Garancia érvényessége", 0, 9},
                                {"TACHOMETER_STATE", "TachometerState", "Beszámítás - Km óra állás", 0, 6},
                                {"NUMBER_OF_OWNER", "NumberOfOwner", "Beszámítás - Tulajdonosok száma", 0, 6},
                                {"NUMBER_OF_PASSENGERS", "NumberOfPassengers", "Beszámítás - Szállítható személyek"},
                                {"CUSTOMER_PRICE", "CustomerPrice", "Beszámítás - Ügyfél ár", 0, 6},
                                {"EUROTAX_PURCHASE_PRICE", "EurotaxPurchasePrice", "Beszámítás - Eurotax vételár", 0, 6},
                                {"AGREED_PRICE", "AgreedPrice", "Beszámítás - Megállapodott ár", 0, 6},
                                {"CONDITION_STATUS_EXISTS", "ConditionStatusExists", "Beszámítás - Állapotlap van", 0, 5},
                                {"CREDIT_EXISTS", "CreditExists", "Beszámítás - Hitel van", 0, 5},
                                {"CREDIT_DATE", "CreditDate", "Beszámítás - Hitel dátuma", 0, 9},
                                {"CREDIT_AMOUNT", "CreditAmount", "Beszámítás - Hitelösszeg", 0, 6},
                                {"CREDIT_DURATION", "CreditDuration", "Beszámítás - Hitel futamideje", 0, 6},
                                {"CREDIT_AMOUNT_PERMONTH", "CreditAmountPermonth", "Beszámítás - Havi törlesztő", 0, 6},
                                {"TOTAL_CREDIT_AMOUNT", "TotalCreditAmount", "Beszámítás - Teljes hitelösszeg", 0, 6},
                                {"MEMO", "Memo", "Beszámítás - Megjegyzés"}},
                               QStringLiteral("Compensation_")))};
        return v;
    }();
    return p;
}

// Covers one test drive: the site, the vehicle, the user and the driver as standard groups, and
// the dates, order numbers and memo in a single section.
TDotTemplateProvider &TestDriveDotProvider()
{
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("test_drive");
        v.templateGroup = 5;
        v.writerProc = QStringLiteral("WRITE_PRINT_HIST_TEST_DRIVE");
        v.keyParam = QStringLiteral("pVHC_TEST_DRIVE_ID");
        v.outParam = QStringLiteral("pPRINT_HIST_ID");
        // Puts the test drive's own fields ahead of the site, vehicle, user and driver groups when
        // fields are created or listed.
        v.sectionsFirst = true;
        v.groups = {providerOwnCompany(5), providerGroup(Provider::gkVehicle, QString(), 3, 4300016, "Jármű"),
                    providerGroup(Provider::gkUser, QStringLiteral("User"), 2, 4300026, "Ügyintéző"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("TestDriver"), 13, 4300027, "Tesztvezető partner")};
        v.sections = {providerSection("get_template_print_history_vhc_test_drive",
                              MakeFields({{"CURRENT_USER_", "CurrentUser", "Aktuális felhasználó"},
                                          {"CURRENT_DATE_", "CurrentDate", "Aktuális dátum", 0, 9},
                                          {"TEST_DRIVE_USER", "TestDriveUser", "Tesztvezetés ügyintézője"},
                                          {"TEST_DRIVE_DATE", "TestDriveDate", "Tesztvezetés dátuma", 0, 9},
                                          {"NCAR_OWN_ORDER_NUMBER", "NcarOrderNumber", "Új autó rendelésszám"},
                                          {"UCAR_OWN_ORDER_NUMBER", "UcarOrderNumber", "Használt autó rendelésszám"},
                                          {"VHC_NEGOTIATION_NUMBER", "VhcNegotiationNumber", "Tárgyalási napló száma"},
                                          {"MEMO", "Memo", "Megjegyzés"},
                                          {"DEMO_LICENSE_PLATE_NUMBER", "DemoLicensePlateNumber", "Tesztautó rendszáma"}}))};
        return v;
    }();
    return p;
}

// One transport damage record involves many partners, so most of its groups are customer groups
// that differ only in prefix, role and caption.
TDotTemplateProvider &TransportDamageDotProvider()
{
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("transportation_damage");
        v.templateGroup = 7;
        v.writerProc = QStringLiteral("WRITE_PRINT_HIST_TDAM");
        v.keyParam = QStringLiteral("pTRANSPORTATION_DAMAGE_ID");
        v.outParam = QStringLiteral("pPRINT_HIST_ID");
        v.sectionsFirst = true;
        // Same kind and caption as providerOwnCompany would give, but with the prefix "Site".
        // Swapping in that helper would change the prefix its fields are built with, and templates
        // already using the present names would no longer match.
        v.groups = {providerGroup(Provider::gkSite, QStringLiteral("Site"), 7, 4300015, "Telephely"),
                    providerGroup(Provider::gkVehicle, QString(), 4, 4300016, "Jármű"),
                    providerGroup(Provider::gkUser, QStringLiteral("User"), 1, 4300026, "Ügyintéző"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusTransportFrom_"), 14, 4300029, "Szállítás honnan - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusTransportTo_"), 15, 4300030, "Szállítás hova - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusTransporter_"), 16, 4300031, "Szállító - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusRegister_"), 17, 4300032, "Regisztráló - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusRepairer_"), 18, 4300033, "Javító - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusPayer_"), 19, 4300034, "Költségviselő - Partner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("CusInsurer_"), 20, 4300035, "Biztosító - Partner")};
        // The section carries only the names of the two transport ends; the partners' detailed
        // data come from the customer groups above, whose roles run from 14 to 20.
        v.sections = {providerSection(
            "get_template_print_history_transportation_damage",
            MakeFields({{"CURRENT_USR_NAME", "CurrentUser", "Aktuális felhasználó"},
                        {"CURRENT_DATE_", "CurrentDate", "Aktuális dátum", 0, 9},
                        {"NCAR_OWN_ORDER_NUMBER", "NcarOrderNumber", "Új autó rendelésszám"},
                        {"UCAR_OWN_ORDER_NUMBER", "UcarOrderNumber", "Használt autó rendelésszám"},
                        {"USR_NAME", "UserName", "Rögzítő"},
                        {"REPAIR_END_INDICATOR", "RepairEndIndicator", "Javítás befejezve", 0, 5},
                        {"TRANSACTION_END_INDICATOR", "TransactionEndIndicator", "Ügylet lezárva", 0, 5},
                        {"DESCRIPTION", "Description", "Kár leírása"},
                        {"MEMO", "Memo", "Megjegyzés"},
                        {"DAMAGE_PRICE_VALUE", "DamagePriceValue", "Kár értéke", 0, 6},
                        {"DAMAGE_PRICE_CURR_NAME", "DamagePriceCurr", "Kár értékének devizája"},
                        {"DAMAGE_PRICE_RATE", "DamagePriceRate", "Kár értékének árfolyama", 0, 7},
                        {"TRANSPORT_DATE_BEGIN", "TransportDateBegin", "Szállítás kezdete", 0, 9},
                        {"TRANSPORT_DATE_END", "TransportDateEnd", "Szállítás vége", 0, 9},
                        {"REGISTRATION_DATE", "RegistrationDate", "Rögzítés dátuma", 0, 9},
                        {"REPAIR_PRICE_VALUE", "RepairPriceValue", "Javítás költsége", 0, 6},
                        {"REPAIR_PRICE_CURR_NAME", "RepairPriceCurr", "Javítási költség devizája"},
                        {"REPAIR_PRICE_RATE", "RepairPriceRate", "Javítási költség árfolyama", 0, 7},
                        {"REPAIR_INVOICE_NUMBER", "RepairInvoiceNumber", "Javítási számla száma"},
                        {"REPAIR_REINVOICE_NUMBER", "RepairReinvoiceNumber", "Továbbszámlázás száma"},
                        {"CLAIM_NOTE_NUMBER", "ClaimNoteNumber", "Kárbejelentő száma"},
                        {"CLAIM_NOTE_DATE", "ClaimNoteDate", "Kárbejelentés dátuma", 0, 9},
                        {"CLAIM_NOTE_PRICE_VALUE", "ClaimNotePriceValue", "Kárigény összege", 0, 6},
                        {"CLAIM_NOTE_PRICE_CURR_NAME", "ClaimNotePriceCurr", "Kárigény devizája"},
                        {"CLAIM_NOTE_PRICE_RATE", "ClaimNotePriceRate", "Kárigény árfolyama", 0, 7},
                        {"CLAIM_NOTE_PAYMENT_VALUE", "ClaimNotePaymentValue", "Kártérítés összege", 0, 6},
                        {"CLAIM_NOTE_PAYMENT_CURR_NAME", "ClaimNotePaymentCurr", "Kártérítés devizája"},
                        {"CLAIM_NOTE_PAYMENT_RATE", "ClaimNotePaymentRate", "Kártérítés árfolyama", 0, 7},
                        {"CLAIM_NOTE_PAYMENT_DATE", "ClaimNotePaymentDate", "Kártérítés dátuma", 0, 9},
                        {"INSURER_OVERPAYMENT", "InsurerOverpayment", "Biztosítói túlfizetés", 0, 5},
                        {"INSURER_MEMO", "InsurerMemo", "Biztosító megjegyzése"},
                        {"TRANSPORT_FROM_NAME", "TransportFrom", "Szállítás honnan"},
                        {"TRANSPORT_TO_NAME", "TransportTo", "Szállítás hova"}}))};
        return v;
    }();
    return p;
}

// Made of standard groups alone. With no sections, Fill ends after the group loop and no history
// method or query of its own is run.
TDotTemplateProvider &CustomerDotProvider()
{
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("customer");
        v.templateGroup = 10;
        v.writerProc = QStringLiteral("PKG_CUS.WRITE_CUS_PRINT_HIST");
        v.keyParam = QStringLiteral("pCUS_ID");
        v.outParam = QStringLiteral("pPRINT_HIST_ID");
        // The contact is always sent as null from here. It is listed nevertheless, so that the
        // procedure receives the parameter; WriteHistory gives it the integer type.
        v.fixedParams = {{QStringLiteral("pCUS_CONTACT_ID"), QVariant()}};
        v.groups = {providerOwnCompany(10),
                    providerGroup(Provider::gkUser, QStringLiteral("CurrentUser"), 14, 4300017, "Aktuális ügyintéző"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("Customer_"), 28, 4300020, "Partner")};
        return v;
    }();
    return p;
}

// Prints coupons from the rows stored at printing time, read by SQL instead of a history method.
// The parameter prefixes keep the releasing and the applying user apart.
TDotTemplateProvider &CouponDotProvider()
{
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("coupon");
        v.templateGroup = 11;
        v.writerProc = QStringLiteral("PKG_COUPON.print_coupon");
        v.keyParam = QStringLiteral("pCOUPON_ID");
        v.outParam = QStringLiteral("pPRINT_ID");
        // Matches the end of the file, where coupons and tyre storage have a print entry but no
        // reprint entry.
        v.canReprint = false;
        v.groups = {providerOwnCompany(11), providerGroup(Provider::gkUser, QStringLiteral("ReleaseUser_"), 15, 2060367, "Kiálította"),
                    providerGroup(Provider::gkUser, QStringLiteral("ApplyUser_"), 16, 2060368, "Felhasználta"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("Customer_"), 30, 4300020, "Partner")};
        // Filled as a list, since one print id can bring several coupon rows; the ordering gives
        // them a fixed sequence by serial number. With select * the statement names no columns, so
        // a column renamed in coupon_print has to be renamed in the field table too.
        v.sections = {providerSqlSection("select * from coupon_print where print_id = :pid order by serial_number",
                                 MakeFields({{"serial_number", "SerialNumber", "Sorszám", 1010473},
                                             {"validity_date", "ValidityDate", "Érvényesség", 2060370, 9},
                                             {"description", "Description", "Megnevezés", 1000154},
                                             {"amount_netto", "AmountNetto", "Nettó érték", 2002528, 6},
                                             {"amount_brutto", "AmountBrutto", "Bruttó érték", 2002529, 6},
                                             {"release_date", "ReleaseDate", "Kiállítás dátuma", 2060369, 9},
                                             {"release_memo", "ReleaseMemo", "Megjegyzés", 1000044},
                                             {"apply_date", "ApplyDate", "Felhasználás dátuma", 2060371, 9},
                                             {"apply_memo", "ApplyMemo", "Megjegyzés", 1000044}}),
                                 true)};
        return v;
    }();
    return p;
}

// The storage voucher with its owner, payer and contact. The record id passed to Print is the
// voucher's, as keyParam shows, while the section is read by the print id that the procedure
// returns.
TDotTemplateProvider &TyreStorageDotProvider()
{
    static Provider p = [] {
        Provider v;
        v.name = QStringLiteral("tyre_storage");
        v.templateGroup = 12;
        v.writerProc = QStringLiteral("DOT_PCK.WRITE_DOT_PRINT_HIST_TIRES");
        v.keyParam = QStringLiteral("pVOUCHER_ID");
        v.outParam = QStringLiteral("pPRINT_ID");
        v.canReprint = false;
        v.groups = {providerOwnCompany(12), providerGroup(Provider::gkCustomer, QStringLiteral("Owner_"), 31, 1004058, "Owner"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("Payer_"), 32, 1004057, "Payer"),
                    providerGroup(Provider::gkCustomer, QStringLiteral("Contact_"), 33, 1004056, "Contact")};
        // Read as a single record, unlike the coupon rows, so the four wheel positions and the
        // front and rear tyres are separate columns of one row rather than rows of a list.
        v.sections = {providerSqlSection("select * from dot_print_hist_tires where print_id = :pid",
                                 MakeFields({{"VOUCHER_NO", "VoucherNumber", "Voucher number"},
                                             {"VOUCHER_DATE", "VoucherDate", "Voucher date", 0, 9},
                                             {"QUANTITY", "Quantity", "Quantity"},
                                             {"VOUCHER_MEMO", "VoucherMemo", "Voucher memo"},
                                             {"LOCATION", "Location", "Location"},
                                             {"WHEEL_COVERS", "WheelCovers", "Wheel covers"},
                                             {"CENTER_CAPS", "CenterCaps", "Center caps"},
                                             {"WHEEL_NUTS", "WheelNuts", "Wheel nuts"},
                                             {"TIRE_STATE_FL", "TireStateFrontLeft", "Tire state front left", 0, 3},
                                             {"TIRE_STATE_FR", "TireStateFrontRight", "Tire state front right", 0, 3},
                                             {"TIRE_STATE_RL", "TireStateRearLeft", "Tire state rear left", 0, 3},
                                             {"TIRE_STATE_RR", "TireStateRearRight", "Tire state rear right", 0, 3},
                                             {"TIRE_TYPE", "TireType", "Tire type"},
                                             {"TIRE_UNIT", "TireUnit", "Tire unit"},
                                             {"TIRE_LOAD", "TireLoad", "Tire load"},
                                             {"TIRE_SPEED", "TireSpeed", "Tire speed"},
                                             {"TIRE_SIZE_1", "TireSizeFront", "Tire size front"},
                                             {"TIRE_SIZE_2", "TireSizeRear", "Tire size rear"},
                                             {"TIRE_BRAND_1", "TireBrandFront", "Tire brand front"},
                                             {"TIRE_BRAND_2", "TireBrandRear", "Tire brand rear"},
                                             {"TIRE_WORKER", "TireWorker", "Tire worker"},
                                             {"LIC_PLATE_NUM", "LicencePlate", "Licence plate"},
                                             {"CREATE_USER", "CreateUser", "Create user"},
                                             {"TIRE_TYPE_CARD", "TireTypeCard", "Tire type card"}}),
                                 false)};
        return v;
    }();
    return p;
}

// Groups 1 and 2 have no provider here; their routines are registered through this object. Whoever
// assigns it must do so before DotFieldRoutineOfGroup is asked for them, because the routine is
// copied out at that moment.
TDealDotCatalog &DealDotCatalogHook()
{
    static TDealDotCatalog hook;
    return hook;
}

// The one place where a template group number is turned into a provider. The returned pointer
// stays owned by the provider's static object and must not be deleted. Asking for a group also
// builds its provider if this is the first use.
TDotTemplateProvider *DotProviderOfGroup(int group)
{
    switch (group) {
    case 3:
        return &FaLendContractDotProvider();
    case 4:
        return &VhcNegotiationDotProvider();
    case 5:
        return &TestDriveDotProvider();
    case 7:
        return &TransportDamageDotProvider();
    case 10:
        return &CustomerDotProvider();
    case 11:
        return &CouponDotProvider();
    case 12:
        return &TyreStorageDotProvider();
    default:
        // Groups 1 and 2 end here as well as unknown numbers, so a null result does not by itself
        // mean that a group has no field routine.
        return nullptr;
    }
}

// Gives a routine to run later: with listing set it inserts the fields, otherwise it creates them
// in the sheet. The result may be empty, so it has to be tested before it is called, as
// genListDocument does with the routines it receives.
TDotFillProc DotFieldRoutineOfGroup(int group, bool listing)
{
    // The pointer can be captured because the provider outlives any routine made from it. Both
    // branches are wrapped in TDotFillProc since two lambdas are of different types and the
    // conditional needs a common one. The success value of the provider's method is dropped here.
    if (TDotTemplateProvider *provider = DotProviderOfGroup(group))
        return listing ? TDotFillProc([provider] { provider->InsertFields(); })
                       : TDotFillProc([provider] { provider->CreateFields(); });
    // Group 6, for example, has neither a provider nor a deal routine and gets an empty routine.
    if (group != 1 && group != 2)
        return {};
    const TDealDotCatalog &deal = DealDotCatalogHook();
    // Returns a copy of what is registered now; a routine assigned to the hook later does not
    // change one already handed out.
    return listing ? deal.insert : deal.create;
}

// ---------------------------------------------------------------------------------
// Print and reprint entries

bool PrintVhcNegotiationTemplate(int id, const QString &code, const QString &title, int officeKind)
{
    // The id does double duty: it is the key for the history procedure and, when above 0, part of
    // the document's name. Id 1234 with the title "Ajánlat" is saved as "Ajánlat 1234" plus the
    // template's suffix, or with "_2" after the number if that file exists.
    return VhcNegotiationDotProvider().Print(id, QString(), code, title, officeKind);
}

bool ReprintVhcNegotiationTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName)
{
    // Takes the id of the print history entry, not that of the negotiation: Fill looks up
    // everything by it.
    return VhcNegotiationDotProvider().Reprint(printHistId, templateId, officeKind, fileName);
}

bool PrintTestDriveTemplate(int id, const QString &code, const QString &title, int officeKind)
{
    // With id 0 the history procedure still gets 0 as its key, but the document's name is left
    // without a number.
    return TestDriveDotProvider().Print(id, QString(), code, title, officeKind);
}

bool ReprintTestDriveTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName)
{
    return TestDriveDotProvider().Reprint(printHistId, templateId, officeKind, fileName);
}

bool PrintTransportDamageTemplate(int id, const QString &code, const QString &title, int officeKind)
{
    // An empty title lets GenerateFromTemplate name the document after the template's display name
    // instead.
    return TransportDamageDotProvider().Print(id, QString(), code, title, officeKind);
}

bool ReprintTransportDamageTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName)
{
    return TransportDamageDotProvider().Reprint(printHistId, templateId, officeKind, fileName);
}

bool PrintCustomerTemplate(int partnerId, const QString &extraText, const QString &code, const QString &title, int officeKind)
{
    // The partner's id is the only key given; no contact can be chosen through this entry, since
    // the provider sends pCUS_CONTACT_ID as null.
    return CustomerDotProvider().Print(partnerId, extraText, code, title, officeKind);
}

bool ReprintCustomerTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName)
{
    return CustomerDotProvider().Reprint(printHistId, templateId, officeKind, fileName);
}

bool PrintCouponTemplate(int couponId, const QString &extraText, const QString &code, const QString &title, int officeKind)
{
    return CouponDotProvider().Print(couponId, extraText, code, title, officeKind);
}

bool PrintTyreStorageTemplate(int voucherId, const QString &extraText, const QString &code, const QString &title,
                              int officeKind)
{
    // The name of the finished document carries the voucher's id, not the voucher number that the
    // template can show from the VOUCHER_NO column.
    return TyreStorageDotProvider().Print(voucherId, extraText, code, title, officeKind);
}
