#pragma once
// The negotiation data module: once per session it holds the one negotiation record the
// editor works on (head, vehicles, financing offers, trade-ins, media links), the code
// tables its controls offer and the lists shown beside it (tasks, quotations, deals of the
// partner). Loaders replace a memory table with the rows of one query; writers send every
// row of a memory table to its procedure by the tables of vehiclesales/core/vhcnegtables.h
// (a refusal of the server, -20900, is shown and the next row is written; any other error
// ends the writer and passes on). There is no transaction across the writers of one save:
// rows already written keep their ids, so a second save updates them.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class TDataSource;
class TZMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

namespace qiro::vhcneg {
struct TNegWriter;
}

class TdmVhcNegotiation : public QObject
{
    Q_OBJECT
public:
    TdmVhcNegotiation();
    ~TdmVhcNegotiation() override;
    // The module of the session, null before EnsureDmVhcNegotiation made it.
    static TdmVhcNegotiation *Instance();

    // The shared scratch query and procedure (reset by each use).
    TZRpcClientDBQuery &qry();
    TZRpcClientDBStoredProc &stp();

    // The lead of the negotiation and the master lists of the lead system.
    TZMemTable *mdVHC_NEG_LMS, *mdFORDCZ_LMS_REJECTION, *mdFORDCZ_LMS_FORM, *mdFORDCZ_LMS_CAMPAIGNE,
        *mdFORDCZ_LMS_ORIGIN, *mdFORDCZ_LMS_SOURCE, *mdFORDCZ_LMS_STATE, *mdFORDCZ_LMS_SALE_MAN;
    TDataSource *dsFORDCZ_LMS_REJECTION, *dsFORDCZ_LMS_FORM, *dsFORDCZ_LMS_CAMPAIGNE, *dsFORDCZ_LMS_ORIGIN,
        *dsFORDCZ_LMS_SOURCE, *dsFORDCZ_LMS_STATE, *dsFORDCZ_LMS_SALE_MAN;
    TZMemTable *mdVHC_NEGOTIATION, *mdVHC_NEG_VEHICLE, *mdVHC_NEG_FINANCING, *mdVHC_NEG_COMPENSATION;
    TZMemTable *mdMEDIA_ADVERTISING_LINK, *mdMEDIA_CUST_RECOMM_LINK, *mdVHC_NEG_MEDIA;
    TZMemTable *mdVHC_NEG_TASK, *mdVHC_NEG_BID, *mdVHC_NEG_SALES, *mdVHC_NEG_HISTORY;
    TZMemTable *mdVHC_NEG_STATUS, *mdVHC_NEG_SUBSTATUS, *mdVHC_NEG_SUBSTATUS_SEARCH, *mdVHC_NEG_STATE,
        *mdVHC_NEG_SALES_CATEGORY, *mdVHC_NEG_VEHICLE_TYPE, *mdVHC_NEG_VEHICLE_KIND, *mdVHC_NEG_COMPENSATION_KIND,
        *mdVHC_FINANCING_TYPE, *mdCUS_CONTACT_TYPE, *mdSearch;
    TDataSource *dsVHC_NEGOTIATION, *dsVHC_NEG_VEHICLE, *dsVHC_NEG_FINANCING, *dsVHC_NEG_COMPENSATION;
    TDataSource *dsMEDIA_ADVERTISING_LINK, *dsMEDIA_CUST_RECOMM_LINK, *dsVHC_NEG_MEDIA;
    TDataSource *dsVHC_NEG_TASK, *dsVHC_NEG_BID, *dsVHC_NEG_SALES, *dsVHC_NEG_HISTORY;
    TDataSource *dsVHC_NEG_STATUS, *dsVHC_NEG_SUBSTATUS, *dsVHC_NEG_SUBSTATUS_SEARCH, *dsVHC_NEG_STATE,
        *dsVHC_NEG_SALES_CATEGORY, *dsVHC_NEG_VEHICLE_TYPE, *dsVHC_NEG_VEHICLE_KIND, *dsVHC_NEG_COMPENSATION_KIND,
        *dsVHC_FINANCING_TYPE, *dsCUS_CONTACT_TYPE, *dsSearch;

    // The saved column layouts of the search's list and of the pivot grids of the search and
    // the sales-pipeline report, as a saved criteria set holds them (sorted by column_index).
    TZMemTable *mdGidWidths, *mdPivotGidWidths;
    // The key of the user's default criteria set of the form (search 136, sales pipeline
    // 150), else of everybody's; empty when there is none or more than one.
    QString UserDefaultCriteriaSet(int formId) const;

    // --- Code tables -----------------------------------------------------------------
    void LoadNegStatuses();
    // Status 0 for all statuses; the rows go into target when given (the search's list
    // takes every code when the negotiation has no lead type).
    void LoadNegSubstatuses(int statusId, TZMemTable *target = nullptr);
    void LoadNegStates();
    void LoadSalesCategories();
    void LoadCompensationKinds();
    void LoadVehicleTypes();
    void LoadVehicleKinds();
    void LoadFinancingTypes();
    void LoadContactTypes();

    // --- Head and versions -----------------------------------------------------------
    // Id 0 leaves one new row with every column null.
    void LoadVhcNegotiation(int id);
    void WriteVhcNegotiation();
    // A new version on the server; id becomes the new version's id (unchanged on a refusal).
    void CopyVhcNegotiation(int &id);
    void LoadNegHistory(const QString &negotiationGuid);

    // --- Sections --------------------------------------------------------------------
    void LoadNegVehicles(int negotiationId);
    void LoadNegFinancing(int negotiationId);
    void LoadNegCompensation(int negotiationId);
    void WriteNegVehicles();
    void WriteNegFinancing();
    void WriteNegCompensation();
    // 7 new and used rows, 4 new only, 5 used only, 0 none (deleted rows count).
    int GetNegVehicleTypeFlags();
    bool HasMercedesVehicle();

    // --- Related lists ---------------------------------------------------------------
    // Nothing at all happens for id 0.
    void LoadCustomer(int customerId, TZMemTable *target);
    void LoadVehicle(int carId, TZMemTable *target);
    // A new-vehicle order with its car when it has one; a used-vehicle order only with its
    // car. Nothing happens for an empty key.
    void LoadNewVehicle(const QString &basicDataId, TZMemTable *target);
    void LoadUsedVehicle(const QString &basicDataId, TZMemTable *target);
    void LoadNegTasks(int customerId, int contactId);
    void LoadNegBids(int customerId, int contactId);
    void LoadNegSales(int customerId, int contactId);
    bool HasNegTask(int taskTypeId, const QString &taskTypeCode, bool openOnly, bool fromToday);
    // Whether the session's site sells the brand of that exact name (the row becomes the
    // list's current one).
    static bool SiteHasBrand(const QString &brandName);
    // The session's current brand becomes the named one of the site's list; the main
    // window and the server keep theirs.
    static void SwitchSessionBrand(const QString &brandName);

    // --- Media -----------------------------------------------------------------------
    void LoadAdvertisingLinks(const QString &negotiationGuid);
    void LoadCustRecommLinks(const QString &negotiationGuid);
    static void AppendAdvertisingLink(TZMemTable *links, int negotiationId, int sourceId,
                                      const QString &description);
    static void AppendCustRecommLink(TZMemTable *links, int negotiationId, int customerId,
                                     const QString &description);
    void WriteMediaLinks();
    static void CreateMediaFields(TZMemTable *media);
    static void AppendMediaRow(TZMemTable *media, const QString &displayGuid, const QString &displayName, int typeId,
                               const QString &typeName, int mediaId, const QString &mediaName);
    void BuildMediaList();

    // --- Lead management and CRM lookups ------------------------------------------------
    // The lead system's lists and the negotiation's lead (one empty row when it has none).
    void LoadLmsData(int negotiationId);
    // Sends the lead with the negotiation's guid.
    void WriteLmsData();
    // The partner and contact the server makes (or finds) for the lead; 0 when missing.
    void ProcessCustomerFromLead(int &customerId, int &contactId);
    // A CRM code list of the server as a new source and dataset owned by owner.
    TDataSource *CreateOpportunityRatingLookup(QObject *owner);
    TDataSource *CreateModelRangeLookup(QObject *owner);
    TDataSource *CreateTypeOfBuyerLookup(QObject *owner);
    TDataSource *CreateWarrantyTypeLookup(QObject *owner);
    TDataSource *CreateActivityTypeLookup(QObject *owner);
    TDataSource *CreateUsedCarSourceLookup(QObject *owner);
    TDataSource *CreateMarketingTriggerLookup(QObject *owner);

    // Writes every row of the table with the writer (filtered-out rows too); the filter
    // and the current row are set back afterwards, also after an error.
    void WriteRows(TZMemTable *rows, const qiro::vhcneg::TNegWriter &writer);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    void loadInto(TZRpcClientDBQuery &query, TZMemTable *target, const QString &name);
    void loadCodeTable(TZMemTable *target, const QString &table, const QString &name, const QString &where);
    void loadLinks(TZMemTable *target, const QString &name, const QString &guid, bool advertising);
    TDataSource *createCrmLookup(QObject *owner, const QString &method);
};

// Makes the module on first use; true when it exists afterwards (a session is open).
bool EnsureDmVhcNegotiation();

// The loaded head row's values; 0 or "" when no head row is loaded.
int GetNegotiationId();
QString GetNegotiationGuid();
QString GetNegotiationSerialNumber();
int GetNegotiationCusId();
int GetNegotiationContactId();
QString GetMercedesLeadType();
// The contact person when the column is not null, else the partner.
int GetNegotiationPartnerId();
int GetCurrentUserId();

// The media type captions (types 1 to 10) and the separator line of the media frame.
QString MediaTypeCaption(int type);
QString MediaCaptionSeparator();
