#pragma once
// Template providers: one per kind of business record (vehicle negotiation, test
// drive, transport damage, fixed-asset lending contract, partner documents, coupon,
// tyre storage). A provider knows the template fields of its documents, writes the
// print-history entry when a document is printed, fills the fields from that entry's
// snapshot, and gives the template maintenance the field catalogue of its group.

#include "documents/dot/dotdm.h"

#include <QList>
#include <QPair>

class TDotTemplateProvider
{
public:
    enum TGroupKind { gkSite, gkVehicle, gkCustomer, gkUser };
    struct TStandardGroup
    {
        TGroupKind kind;
        QString prefix;
        int role = 0;
        int captionId = 0; // 0: no group caption
        QString caption;
        TDotFields fields;
    };
    // A section read by a print-history call (method with the id and extra arguments)
    // or, with sql, by a query on the id as :pid; list sections take every row.
    struct TSection
    {
        QString method;
        QVariantList extraArgs;
        QString sql;
        bool list = false;
        TDotFields fields;
    };

    virtual ~TDotTemplateProvider() = default;
    // A standard group with the fields of its kind under the prefix.
    static TStandardGroup MakeGroup(TGroupKind kind, const QString &prefix, int role, int captionId, const char *caption);

    QString name;
    int templateGroup = 0;
    // The history writer: stored procedure, key parameter, output parameter and
    // further fixed parameters.
    QString writerProc, keyParam, outParam;
    QList<QPair<QString, QVariant>> fixedParams;
    QVector<TStandardGroup> groups;
    QVector<TSection> sections;
    bool sectionsFirst = false;
    bool canReprint = true;

    void ApplyGroupCaptions();
    virtual int WriteHistory(int recordId, const QString &extraText, const QString &templateId, const QString &code,
                             const QString &description, int officeKind);
    virtual void Fill(int printHistId);
    // Field catalogues: every array, standard groups first and sections after them
    // (or the other way round).
    bool CreateFields();
    bool InsertFields();
    QVector<TDotFields *> Arrays();

    virtual bool Print(int recordId, const QString &extraText, const QString &code, const QString &title, int officeKind);
    bool Reprint(int printHistId, const QString &templateId, int officeKind, const QString &printFileName);
};

// The provider of a template group (1 and 2 are the vehicle deal documents, which
// have none here), or null.
TDotTemplateProvider *DotProviderOfGroup(int group);
TDotTemplateProvider &VhcNegotiationDotProvider();
TDotTemplateProvider &TestDriveDotProvider();
TDotTemplateProvider &TransportDamageDotProvider();
TDotTemplateProvider &FaLendContractDotProvider();
TDotTemplateProvider &CustomerDotProvider();
TDotTemplateProvider &CouponDotProvider();
TDotTemplateProvider &TyreStorageDotProvider();

// The print and reprint entries the windows of the record kinds call.
bool PrintVhcNegotiationTemplate(int id, const QString &code, const QString &title, int officeKind);
bool ReprintVhcNegotiationTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName);
bool PrintTestDriveTemplate(int id, const QString &code, const QString &title, int officeKind);
bool ReprintTestDriveTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName);
bool PrintTransportDamageTemplate(int id, const QString &code, const QString &title, int officeKind);
bool ReprintTransportDamageTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName);
bool PrintFaLendContractTemplate(int contractId, int templateGroup, int lendId, const QString &code, const QString &title,
                                 int officeKind);
bool ReprintFaLendContractTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName);
bool PrintCustomerTemplate(int partnerId, const QString &extraText, const QString &code, const QString &title, int officeKind);
bool ReprintCustomerTemplate(int printHistId, const QString &templateId, int officeKind, const QString &fileName);
bool PrintCouponTemplate(int couponId, const QString &extraText, const QString &code, const QString &title, int officeKind);
bool PrintTyreStorageTemplate(int voucherId, const QString &extraText, const QString &code, const QString &title,
                              int officeKind);

// The field catalogue of the vehicle deal documents (groups 1 and 2), given by the area
// that makes them: every field registered for the open document, then listed.
struct TDealDotCatalog
{
    TDotFillProc create, insert;
};
TDealDotCatalog &DealDotCatalogHook();

// The field routine of a template group: its provider's, or for the deal groups the
// catalogue's; `listing` the one that lists the fields, else the one that registers them
// for the open document. Empty where the group has none.
TDotFillProc DotFieldRoutineOfGroup(int group, bool listing);

// Vehicle data is read through the vehicle area's data module where one exists;
// without it, true.
using TEnsureDmVHC = std::function<bool()>;
TEnsureDmVHC &EnsureDmVHCHook();
