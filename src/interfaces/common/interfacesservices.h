#pragma once
// The services of the manufacturer and importer interfaces that other areas call. The
// owning window fills its slot at start-up; until it does, a call says "This function is
// not available in this version." and answers the neutral value.

#include <QDate>
#include <QString>

#include <functional>

class QWidget;
class TZRpcClientDBSession;

// A row of the importer's sale report.
struct TSellReportEntry
{
    QWidget *owner = nullptr;
    int reportRowId = 0;
    int mode = 0;
    QString basicDataId;
    // The session the rows are read and written on (null: the application session).
    TZRpcClientDBSession *session = nullptr;
    QString customerStatus, ownOrderNumber, vin;
    int reportHeadId = 0;
    QString specialProgramme;
    int salesTypeIndex = 0, customerTypeIndex = 0;
    double accessoriesValue = 0, carValue = 0;
    QDate retailDate;
    QString invoiceNumber;
    QDate invoiceDate;
    // Out: the row written.
    int writtenRowId = 0;
};

// A row of the importer's expected sales.
struct TExpectedSellReportEntry
{
    QWidget *owner = nullptr;
    int mode = 0;
    QString basicDataId, dealerCustomerStatus;
    bool preContract = false;
    TZRpcClientDBSession *session = nullptr;
    int salesmanUserId = 0, siteId = 0;
    bool manual = false;
    QString customerStatus, ownOrderNumber, locationName, vin, memo;
    QDate contractDate, expectedReleaseDate;
};

// The importer's vehicle claims of a deal.
struct TNcarClaimsRequest
{
    QWidget *owner = nullptr;
    int mode = 0;
    QString basicDataId, vin, ownOrderNumber, customerStatus;
    TZRpcClientDBSession *session = nullptr;
};

class TInterfacesServices
{
public:
    // An importer sale-report row; true when it was saved.
    using ShowSellReportEntryFn = std::function<bool(TSellReportEntry &)>;
    static ShowSellReportEntryFn &ShowSellReportEntrySlot();
    static bool ShowSellReportEntry(TSellReportEntry &request);
    // An importer expected-sale row; true when it was saved.
    using ShowExpectedSellReportEntryFn = std::function<bool(TExpectedSellReportEntry &)>;
    static ShowExpectedSellReportEntryFn &ShowExpectedSellReportEntrySlot();
    static bool ShowExpectedSellReportEntry(TExpectedSellReportEntry &request);
    // The importer's warranty claim editor (visit 0: a new claim); the detail id saved, 0 when none.
    using OpenImporterWarrantyClaimFn = std::function<int(QWidget *, int, int, bool)>;
    static OpenImporterWarrantyClaimFn &OpenImporterWarrantyClaimSlot();
    static int OpenImporterWarrantyClaim(QWidget *owner, int repairVisitId, int repairDetailId,
                                         bool readOnly);
    // The manufacturer's warranty (OWS) request window on a request; true when it was saved.
    using OpenOwsClaimRequestFn = std::function<bool(QWidget *, int &, bool)>;
    static OpenOwsClaimRequestFn &OpenOwsClaimRequestSlot();
    static bool OpenOwsClaimRequest(QWidget *owner, int &claimId, bool readOnly);
    // The maker's DIMS window of a repair order.
    using OpenMercedesDimsWindowFn = std::function<void(QWidget *, int)>;
    static OpenMercedesDimsWindowFn &OpenMercedesDimsWindowSlot();
    static void OpenMercedesDimsWindow(QWidget *owner, int workOrderId);
    // The maker's callback window of a repair order.
    using OpenMercedesCallbackWindowFn = std::function<void(QWidget *, int)>;
    static OpenMercedesCallbackWindowFn &OpenMercedesCallbackWindowSlot();
    static void OpenMercedesCallbackWindow(QWidget *owner, int workOrderId);
    // The vehicle claims of the importer for a deal; true when they changed.
    using ShowNcarClaimsFn = std::function<bool(TNcarClaimsRequest &)>;
    static ShowNcarClaimsFn &ShowNcarClaimsSlot();
    static bool ShowNcarClaims(TNcarClaimsRequest &request);
};
