// The fixed-asset lending contract's templates: the snapshot is made by the
// fixed-asset data module's fa_create_dot, and the contract, its lendings and the one
// lending's states, items and accessories are read from the snapshot tables.

#include "documents/dot/dotproviders.h"

#include "base/languagesource.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace {

// (variable, field, kind); an empty field is the variable itself.
struct LendField
{
    const char *variable;
    const char *field;
    quint8 kind;
};

const LendField kLendFields[] = {
    {"LendStartDate", "", 9},
    {"LendStartTime", "LendStartDate", 10},
    {"LendEndDate", "", 9},
    {"LendEndTime", "LendEndDate", 10},
    {"LendExpectedDate", "", 9},
    {"LendExpectedTime", "LendExpectedDate", 10},
    {"LendReservationDate", "LENDRESERVATIONDATE", 9},
    {"LendReservationTime", "LENDRESERVATIONDATE", 10},
    {"LendReservationUser", "LENDRESERVATIONUSER", 1},
    {"LendPriceList", "", 1},
    {"LendPriceInterval", "", 1},
    {"IntervalPrice", "", 6},
    {"IntervalFreeKM", "", 1},
    {"IntervalUpKmPrice", "", 6},
    {"IntervalPenale", "", 6},
    {"AssetGroup", "", 1},
    {"AssetRealGroup", "", 1},
    {"AssetName", "", 1},
    {"AssetMemo", "", 1},
    {"AssetDeposit", "", 6},
    {"AssetMaxParticipation", "", 6},
    {"AssetMaxParticipationPercent", "AssetMaxParticipationPrc", 6},
    {"ReleaseFuel", "", 1},
    {"ReleaseKmState", "", 1},
    {"ReleasePlace", "", 1},
    {"ReleaseDate", "", 9},
    {"ReleaseTime", "ReleaseDate", 10},
    {"ReleaseSite", "", 1},
    {"ReleaseUser", "", 1},
    {"ReleaseMemo", "", 1},
    {"ReceiveFuel", "", 1},
    {"ReceiveKmState", "", 1},
    {"ReceivePlace", "", 1},
    {"ReceiveDate", "", 9},
    {"ReceiveTime", "ReceiveDate", 10},
    {"ReceiveSite", "", 1},
    {"ReceiveUser", "", 1},
    {"ReceiveMemo", "", 1},
    {"ReceiveFuelPayQuantity", "", 1},
    {"ReceiveFuelPayPrice", "", 6},
    {"ReceiveKMDifference", "", 1},
    {"AllFreeKM", "ALLFREEKM", 1},
    {"FreeKMDifference", "FREEKMDIFFERENCE", 1},
    {"ReceiveUPKMPayQuantity", "", 1},
    {"ReceiveUPTimePayQuantity", "", 6},
    {"ContractedQuantify", "ContractQuantify", 1},
    {"ContractTaxRate", "", 6},
    {"ContractDiscountPercent", "ContractDiscPrc", 6},
    {"ContractPriceNe", "", 6},
    {"ContractPriceVat", "", 6},
    {"ContractPriceBr", "", 6},
    {"ContractDiscountPriceNe", "ContractDiscPriceNe", 6},
    {"ContractDiscountPriceVat", "ContractDiscPriceVat", 6},
    {"ContractDiscountPriceBr", "ContractDiscPriceBr", 6},
    {"ContractedItemsPriceNe", "", 6},
    {"ContractedItemsPriceVat", "", 6},
    {"ContractedItemsPriceBr", "", 6},
    {"AfterContractItemsPriceNe", "", 6},
    {"AfterContractItemsPriceVat", "", 6},
    {"AfterContractItemsPriceBr", "", 6},
    {"AllItemsPriceBr", "", 6},
    {"AllItemsPriceNe", "", 6},
    {"AllItemsPriceVat", "", 6},
    {"AllContractedPriceNe", "", 6},
    {"AllContractedPriceVat", "", 6},
    {"AllContractedPriceBr", "", 6},
    {"AllAfterContrPriceNe", "", 6},
    {"AllAfterContrPriceVat", "", 6},
    {"AllAfterContrPriceBr", "", 6},
    {"WorkformNumber", "WKF_NUMBER", 1},
    {"CurrencyCode", "CURRENCY_CODE", 1},
    {"CurrencyName", "CURRENCY_NAME", 1},
    {"LendNumber", "Lend_Number", 1},
};

DOT_REC faLendRec(const LendField &f, const QString &prefix)
{
    DOT_REC r;
    r.kind = f.kind;
    r.variableName = prefix + QString::fromLatin1(f.variable);
    r.fieldName = *f.field ? QString::fromLatin1(f.field) : QString::fromLatin1(f.variable);
    r.caption = r.variableName;
    return r;
}

TDotFields faContractFields()
{
    TDotFields fields;
    const std::pair<const char *, quint8> plain[] = {
        {"ContractNumber", 1}, {"ContractUser", 1}, {"CurrentUser", 1}, {"ContractDate", 9}, {"ContractBorrowType", 1},
        {"CurrentDate", 9}, {"BidExpiryDate", 9}, {"TotalContractedPriceNe", 6}, {"TotalContractedPriceVat", 6},
        {"TotalContractedPriceBr", 6}, {"TotalAfterContractedPriceNe", 6}, {"TotalAfterContractedPriceVat", 6},
        {"TotalAfterContractedPriceBr", 6}, {"OtherCostcover", 1}, {"CustomerApproval", 1}, {"DriverMemo", 1}};
    const auto add = [&fields](const char *field, const char *variable, quint8 kind) {
        DOT_REC r;
        r.kind = kind;
        r.fieldName = QString::fromLatin1(field);
        r.variableName = QString::fromLatin1(variable);
        r.caption = r.variableName;
        fields << r;
    };
    add("CONTRACT_NUMBER", "ContractId", 1);
    add(plain[0].first, plain[0].first, plain[0].second);
    add("COntractMemo", "ContractMemo", 1);
    for (size_t i = 1; i < std::size(plain); ++i)
        add(plain[i].first, plain[i].first, plain[i].second);
    return fields;
}

class TFaLendProvider : public TDotTemplateProvider
{
public:
    TFaLendProvider()
    {
        name = QStringLiteral("fa_lend_contract");
        templateGroup = 3;
        groups = {MakeGroup(gkSite, QStringLiteral("OwnCompany"), 3, 4300015, "Telephely"),
                  MakeGroup(gkVehicle, QStringLiteral("Car"), 5, 4300016, "Jármű"),
                  MakeGroup(gkCustomer, QStringLiteral("Customer"), 21, 4300020, "Partner"),
                  MakeGroup(gkCustomer, QStringLiteral("CustomerContact"), 22, 4300021, "Partner kapcsolat"),
                  MakeGroup(gkCustomer, QStringLiteral("Driver"), 23, 4300028, "Vezető")};
        TSection contract, lend, lendList, states, items, acc;
        contract.fields = faContractFields();
        for (const LendField &f : kLendFields)
            lend.fields << faLendRec(f, QString());
        // The list twins: the lending's times and reservation, the asset's group and
        // name, and the contracted amounts; then the list of lending numbers.
        const int listed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17};
        for (int i : listed)
            lendList.fields << faLendRec(kLendFields[i], QStringLiteral("List"));
        for (int i = 45; i <= 68; ++i)
            lendList.fields << faLendRec(kLendFields[i], QStringLiteral("List"));
        lendList.fields << faLendRec(kLendFields[72], QStringLiteral("List"));
        states.fields = MakeFields({{"STATENAME", "LendStateListName", "LendStateListName"},
                                    {"BEFORELEND", "LendStateListBefore", "LendStateListBefore"},
                                    {"AFTERLEND", "LendStateListAfter", "LendStateListAfter"}});
        items.fields = MakeFields({{"MAINTANCENAME", "LendItemListMaintanceName", "LendItemListMaintanceName"},
                                   {"DESCRIPTION", "LendItemListDescription", "LendItemListDescription"},
                                   {"QUANTITY", "LendItemListQuantity", "LendItemListQuantity", 0, 6},
                                   {"UNIT", "LendItemListUnit", "LendItemListUnit"},
                                   {"DISCOUNT", "LendItemListDiscount", "LendItemListDiscount", 0, 6},
                                   {"PRICE", "LendItemListPrice", "LendItemListPrice", 0, 6},
                                   {"VALUENE", "LendItemListValueNe", "LendItemListValueNe", 0, 6},
                                   {"VALUEVAT", "LendItemListValueVat", "LendItemListValueVat", 0, 6},
                                   {"VALUEBR", "LendItemListValueBr", "LendItemListValueBr", 0, 6},
                                   {"TAXRATE", "LendItemListTaxRate", "LendItemListTaxRate", 0, 6}});
        acc.fields = MakeFields({{"ACC", "LendAccessoriesList", "LendAccessoriesList"}});
        sections = {contract, lend, lendList, states, items, acc};
    }

    int lendId = 0;
    int dotType = 3;

    int WriteHistory(int recordId, const QString &, const QString &templateId, const QString &code,
                     const QString &description, int) override
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        TZRpcClientDBStoredProc *sp = dm->stpCommon();
        sp->SetStoredProcName(QStringLiteral("fa_create_dot"));
        sp->Params().clear();
        const auto set = [sp](const QString &p, TFieldType type, const QVariant &value,
                              qiro::ParamType kind = qiro::ParamType::Input) {
            sp->ParamByName(p) = {p, type, kind, value};
        };
        TZLanguageSource *source = GetLanguageSource();
        set(QStringLiteral("pContract_Id"), ftInteger, recordId);
        set(QStringLiteral("pLendId"), ftInteger, lendId);
        set(QStringLiteral("pDotType"), ftInteger, dotType);
        set(QStringLiteral("pLANGID"), ftInteger, source ? source->ActiveLanguage() + 1 : 1);
        set(QStringLiteral("pDOT_GUID"), ftString, templateId);
        set(QStringLiteral("pDOT_NAME"), ftString, description);
        set(QStringLiteral("pDOT_CODE"), ftString, code);
        set(QStringLiteral("pPRINT_USR_NAME"), ftString, dm->LoggedUserData().displayname);
        set(QStringLiteral("pCOMMIT"), ftString, QStringLiteral("y"));
        set(QStringLiteral("pDOT_CONTRACT_ID"), ftInteger, QVariant(), qiro::ParamType::Output);
        sp->ExecProc();
        const QVariant id = sp->ParamByName(QStringLiteral("pDOT_CONTRACT_ID")).value;
        return id.isNull() ? -1 : id.toInt();
    }

    void Fill(int snapshotId) override
    {
        for (const TStandardGroup &g : groups) {
            if (g.kind == gkSite)
                FillSiteFieldsFromHistory(g.fields, snapshotId, g.role);
            else if (g.kind == gkVehicle)
                FillVehicleFieldsFromHistory(g.fields, snapshotId, g.role);
            else
                FillCustomerFieldsFromHistory(g.fields, snapshotId, g.role);
        }
        const QVariantMap id{{QStringLiteral("pid"), snapshotId}};
        TZRpcClientDBQuery query;
        query.SetSession(Tdata_mod::Instance()->GetAppSession());
        FillTemplateListFieldsFromSql(sections[0].fields, &query,
                                      QStringLiteral("select * from fa_dot_contract where dot_contract_id = :pid"), id);
        TZRpcClientDBQuery lends;
        lends.SetSession(Tdata_mod::Instance()->GetAppSession());
        FillTemplateListFieldsFromSql(sections[1].fields, &lends,
                                      QStringLiteral("select * from fa_dot_lend where dot_contract_id = :pid order by lend_id"), id);
        FillTemplateListFields(sections[2].fields, &lends, false, false);
        if (lends.RecordCount() == 1) {
            lends.First();
            FillTemplateFields(sections[1].fields, &lends, false);
            const QVariantMap lend{{QStringLiteral("pid"), snapshotId},
                                   {QStringLiteral("plend"), lends.FieldByName(QStringLiteral("lend_id"))->Value()}};
            const char *const tables[] = {"fa_dot_states", "fa_dot_items", "fa_dot_acc"};
            for (int i = 0; i < 3; ++i)
                FillTemplateListFieldsFromSql(sections[3 + i].fields, &query,
                                              QStringLiteral("select * from %1 where dot_contract_id = :pid and lend_id = "
                                                             ":plend")
                                                  .arg(QLatin1String(tables[i])),
                                              lend);
        } else {
            for (int i : {1, 3, 4, 5})
                ClearTemplateFields(sections[i].fields);
        }
    }

};

TFaLendProvider &faLend()
{
    static TFaLendProvider provider;
    return provider;
}

} // namespace

TDotTemplateProvider &FaLendContractDotProvider()
{
    return faLend();
}

bool PrintFaLendContractTemplate(int contractId, int templateGroup, int lendId, const QString &code, const QString &title,
                                 int officeKind)
{
    faLend().lendId = lendId;
    faLend().dotType = templateGroup;
    return faLend().Print(contractId, QString(), code, title, officeKind);
}

bool ReprintFaLendContractTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName)
{
    return faLend().Reprint(printHistId, templateId, officeKind, fileName);
}
