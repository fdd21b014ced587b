#pragma once
// The session's cache of lookup lists: each list is fetched from the server the first
// time it is asked for ("get_" and the list's name on ClientSupportInterface) and
// handed out again, as the same data source, for every later request with the same
// name and parameters, until a reload is asked for or the entry is dropped. A reload
// refills the same data set, so every control bound to it follows.
//
// Main thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QImage;
class TDataSource;
class Tpicture_buffer;
class TReachText_buffer;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;
class Tdata_mod;

class Tbase_datas_modul : public QObject
{
    Q_OBJECT
public:
    // `dataModule` gives the session's current site (null: site 0 stays 0).
    Tbase_datas_modul(TZRpcClientDBSession *session, Tdata_mod *dataModule, QObject *owner = nullptr);
    ~Tbase_datas_modul() override;

    // The module created last and still alive, or null.
    static Tbase_datas_modul *Instance();

    // The key of an entry: "ds_", the name, "_" and the four parameters as text
    // (blank ones empty) joined by "_", passed through SanitizeLookupKey.
    static QString LookupKey(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                             const QVariant &p4);
    // Letters, digits and "_" stay, "," becomes "_", every other byte (code page 1250,
    // UTF-8 for texts it cannot hold) "_" and two upper-case hex digits.
    static QString SanitizeLookupKey(const QString &text);

    // The data source of the name and parameters. A given reply that is not blank is
    // loaded instead of calling the server; null parameters at the end are not sent.
    TDataSource *FetchLookupDS(const QString &name, const QVariant &givenReply, const QVariant &p1 = QVariant(),
                               const QVariant &p2 = QVariant(), const QVariant &p3 = QVariant(),
                               const QVariant &p4 = QVariant(), bool reload = false,
                               const QString &interfaceName = QStringLiteral("ClientSupportInterface"));

    TDataSource *GetUserSitesDS(bool reload = false);
    TDataSource *GetSystemSitesDS(bool reload = false);
    // Site below 0 is sent as 0; 0 means the session's current site.
    TDataSource *GetSystemBrandsDS(int site, bool reload = false);
    TDataSource *GetStyleSheetDS(int styleSetId, bool reload = false);
    TDataSource *GetBrandDS();
    TDataSource *GetCurrencyDS(bool reload = false);
    // The user-interface languages (lang_id, description): row i is language index i.
    TDataSource *GetLanguageDS();
    // The sites (SITE_ID, SITE_CODE, SITE_NAME, CYTY, ADDRESS); callers pass "y" or
    // empty flags.
    TDataSource *GetSiteDS(const QString &flag1, const QString &flag2, int number);

    // The other lists, one getter per server list; the arguments are sent as given.
    TDataSource *GetArtgroupTypeDS();
    TDataSource *GetCustypeTypeDS();
    TDataSource *GetPrefixGroupDS();
    TDataSource *GetArtUnitDS(bool reload = false);
    TDataSource *GetLostSaleTypeDS();
    TDataSource *GetMarginDS(bool reload = false);
    TDataSource *GetHospiceStatcodeDS();
    TDataSource *GetDerivativeDS();
    TDataSource *GetBmiCategoryDS();
    TDataSource *GetVehicleClassDS();
    TDataSource *GetInstrumentDS();
    TDataSource *GetInternalVoucherTypeDS();
    TDataSource *GetLabourSkillDS(bool reload = false);
    TDataSource *GetInvTransmissionTypesDS();
    TDataSource *GetInvTransmissionStateDS();
    TDataSource *GetWorkTypeDS();
    TDataSource *GetMarginRangesDS();
    TDataSource *GetKshTypeDS();
    TDataSource *GetTaxcodeDS();
    TDataSource *GetCostcoverDS();
    TDataSource *GetVoucherTypeDS();
    TDataSource *GetStatcodeTypeDS(bool reload = false);
    TDataSource *GetDiscountGroupDS();
    TDataSource *GetMovetypeBookDS();
    TDataSource *GetColourDS();
    TDataSource *GetSearchtypeDS();
    TDataSource *GetShipmentTypeDS();
    TDataSource *GetSupplierPriceTypeDS();
    TDataSource *GetFluidsDS();
    TDataSource *GetSrvMarketingCampaignDS();
    TDataSource *GetArtBookingGroupDS();
    TDataSource *GetWorkformPaytypeDS();
    TDataSource *GetConditionDS();
    TDataSource *GetGuarClaimTypeDS();
    TDataSource *GetChangeVin1DS();
    TDataSource *GetOwsStatusDS();
    TDataSource *GetVinWmiBrandDS(bool reload = false);
    TDataSource *GetSalesCategoryDS(bool reload = false);
    TDataSource *GetGkElabeJogcimekDS();
    TDataSource *GetServerJobStateDS();
    TDataSource *GetZizTypeDS();
    TDataSource *GetFileFormatTypeDS();
    TDataSource *GetInvPrefixDS();
    TDataSource *GetPriceMultiplierTypeDS();
    TDataSource *GetFileLineTabTypesDS();
    TDataSource *GetFileFieldTypesDS();
    TDataSource *GetSprintSaleTypeDS();
    TDataSource *GetCustomerAccountTypeDS();
    TDataSource *GetFelszolitasTipusDS();
    TDataSource *GetCountryCodeDS();
    TDataSource *GetLast12MonthDS();
    TDataSource *GetQrcodeTypesDS();
    TDataSource *GetCusAddressKindDS();
    TDataSource *GetWkfChecklistNamesDS(bool reload = false);
    TDataSource *GetAttachmentTypeDS();
    TDataSource *GetStockTypeDS();
    TDataSource *GetSupOrderTypeDS();
    TDataSource *GetBordtypeDS();
    TDataSource *GetVolmServiceCategoryDS();
    TDataSource *GetVolmMobilitiesCategoryDS();
    TDataSource *GetEmailRoleDS();
    TDataSource *GetUsersHasRoleDS(const QString &roleName);
    TDataSource *GetInvbookDS(int p1, const QString &p2, int p3, int p4);
    TDataSource *GetBankDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4);
    TDataSource *GetReplacementDS(const QString &p1);
    TDataSource *GetArtgroupDS(int p1, const QString &p2, const QString &p3, bool reload = false);
    TDataSource *GetCustypeDS(const QString &p1, const QString &p2);
    TDataSource *GetInvTypeDS(int p1);
    TDataSource *GetUserDS(int p1);
    TDataSource *GetWkfFootersDS(const QString &p1);
    TDataSource *GetFootersDS(int p1);
    TDataSource *GetWorkersDS(const QString &p1, int p2, int p3, const QString &p4, bool reload = false);
    TDataSource *GetWorkersByCodeDS(int p1, const QString &p2, int p3);
    TDataSource *GetUserStatcodeDS(int statcodeType);
    TDataSource *GetMovetypesDS(const QString &p1, int p2);
    TDataSource *GetWorkStatusDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4);
    TDataSource *GetWorkitemTypeDS(const QString &p1, int p2);
    TDataSource *GetStockDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4);
    TDataSource *GetSiteStockDS(const QString &p1, const QString &p2, int p3, const QString &p4);
    TDataSource *GetMoveTempTypeDS(const QString &p1);
    TDataSource *GetBuyerOrderTypeDS(int p1, const QString &p2, const QString &p3, bool reload = false);
    TDataSource *GetOrderTypeDS(const QString &p1, const QString &p2);
    TDataSource *GetCustypeWorkersDS(int p1, int p2, int p3);
    TDataSource *GetJobTypeDS(int p1, bool reload = false);
    TDataSource *GetWscheduleTypeDS(const QString &p1);
    TDataSource *GetPrintersDS(const QString &p1, const QString &p2);
    TDataSource *GetOrignDS(const QString &p1);
    TDataSource *GetExportTypeDS(int p1);
    TDataSource *GetGuarProgramcodeDS(const QString &p1, const QString &p2, bool reload = false);
    TDataSource *GetAccessoriesDS(const QString &p1);
    TDataSource *GetOrderStateDS(const QString &p1, const QString &p2);
    TDataSource *GetRezsiDataDS(const QString &fieldName);
    TDataSource *GetOwsPseudoCodesDS(int p1, bool reload = false);
    TDataSource *GetCopyTextDS(const QString &p1);
    TDataSource *GetParamsNameDS(const QString &tableName);
    TDataSource *GetServiceMaxdiscountsDS(int userId);
    TDataSource *GetDefaultSscDS(int userId);
    TDataSource *GetFileFormatDS(const QString &p1, const QString &p2, bool reload = false);
    TDataSource *GetChecklistDenialReasonsDS(int p1, int p2);
    TDataSource *GetDeferredReasonsDS(const QString &p1, bool reload = false);
    TDataSource *GetPartSuppliersDS(int p1, const QString &p2, const QString &p3, const QString &p4, bool reload = false);
    TDataSource *GetFileLinetypesDS(const QString &p1);
    TDataSource *GetInterfaceTypeDS(int p1, bool reload = false);
    TDataSource *GetUserByCodeDS(int p1, bool reload = false);
    TDataSource *GetPrefixDS(int p1, int p2, int p3, int p4, bool reload = false);
    TDataSource *GetCreditNoteLinkDS(const QString &p1, bool reload = false);
    TDataSource *GetInterfaceDealerCodeDS(const QString &p1, const QString &p2);
    TDataSource *GetSmFunctioncodesDS(const QString &p1);
    TDataSource *GetWorkOrderProductLineDS(const QString &p1, const QString &p2, bool reload = false);
    // Lists whose getters change or drop arguments.
    // Null (and no call) for an id of 0 or less.
    TDataSource *GetCopytextByIdDS(int id);
    // Flag set: "", p2, p3; flag clear: "y", p2, p3, p4.
    TDataSource *GetCashDS(bool flag, const QString &p2, const QString &p3, const QString &p4);
    // An id above 0 as given, below 0 as null, 0 as the session's current site.
    TDataSource *GetLabourCategoryDS(int id, const QString &p2, int p3, bool reload = false);
    // The session's current brand goes first.
    TDataSource *GetForemenDS(const QString &p2, int p3);
    // The same for the given brand (0: every brand) instead of the session's.
    TDataSource *GetForemenDS(int brand, const QString &p2, int p3);
    TDataSource *GetCarTypeDS();
    TDataSource *GetChecklistMasterdataDS();
    // The Value of the session brand's checklist master-data row with the key; empty when
    // there is none or the list cannot be read.
    QString ChecklistMasterdataValue(const QString &key);
    // "y" when the flag is set, else the empty text.
    TDataSource *GetPtypeTypeDS(bool flag);
    // Sent as (text, b, a).
    TDataSource *GetVersionedDataValueDS(int a, const QString &text, int b);
    // The argument is not sent.
    TDataSource *GetInvMemoDS(int ignored = 0);

    // Store a reply the caller already holds under the key the getter would use.
    TDataSource *LoadUserSitesDS(const QVariant &reply, bool reload);
    TDataSource *LoadSystemSitesDS(const QVariant &reply, bool reload);
    // The loaded rows are also appended to q_system_brands.
    TDataSource *LoadSystemBrandsDS(const QVariant &reply, int site, bool reload);
    TDataSource *LoadStyleSheetDS(int number, const QVariant &reply, bool reload);

    // Drops the entry of exactly that key (parameters as texts, empty where unused).
    void InvalidateLookupDS(const QString &name, const QString &t1 = QString(), const QString &t2 = QString(),
                            const QString &t3 = QString(), const QString &t4 = QString());
    // Drops every entry whose key contains "ds_" followed by the name.
    void InvalidateLookupDSAll(const QString &name);

    // The picture of a named image of the file store ("bmp/" and the name), or null
    // (also for an empty name). Only found pictures are kept: a missing one is asked
    // for again on the next request.
    const QImage *GetPictureBuffer(const QString &name);
    // Registers a picture from Base64 data the caller holds; a name already kept, an
    // empty one or one the store lacks registers nothing.
    void PutPictureBuffer(const QString &name, const QString &data);
    // The stream of a named rich text ("rtf/" and the name) with its size in width and
    // height, or null. On a first request the given size and text stand when a text is
    // given, else the stored file and its size are read.
    const QByteArray *GetRichTextBuffer(const QString &name, int &width, int &height,
                                        const QString &text = QString());
    void PutRichTextBuffer(const QString &name, const QString &text, int width, int height);

    // Number of cached entries.
    int EntryCount() const { return int(m_entries.size()); }

    TZRpcClientDBDataset *q_system_brands() const { return m_systemBrands.get(); }

private:
    struct Entry;
    int currentBrand() const;

    QPointer<TZRpcClientDBSession> m_session;
    QPointer<Tdata_mod> m_dataModule;
    std::unique_ptr<TZRpcClientDBDataset> m_systemBrands;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<Tpicture_buffer>> m_pictures;
    std::vector<std::unique_ptr<TReachText_buffer>> m_richTexts;
};
