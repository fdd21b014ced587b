#pragma once
// The EDI translator: the manufacturer's EDIFACT interchanges handed to an importer one
// fixed-layout record at a time. A message is recognised by the routing address of its
// interchange (UNB E3.C2: the message name followed by "1"); 35 names fall into message
// kinds, each kind with one state. A record code is the message code plus the record's
// number within its message. Results are plain integers: a record code, 0 for nothing
// complete, -1 for an error whose text is kept as the last error.
//
// The module keeps its state for the program's run and is used from the main thread only:
// one message of a kind is open at a time. It reads files through the EDIFACT reader
// (EdiSourceOpener, edisegments.h).

#include "exchange/core/edifactreader.h"
#include "exchange/core/reactsr.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <typeinfo>
#include <utility>
#include <cstring>

namespace qiro::exchange {

class TEdiSegmentSource;

// A text of at most N characters with its length, as the record layouts hold it; a longer
// text is cut to its first N characters. Characters outside Latin-1 become "?".
template <int N> struct TShortString
{
    unsigned char length = 0;
    char data[N] = {};

    void Set(const QString &text)
    {
        const QByteArray bytes = text.left(N).toLatin1();
        length = static_cast<unsigned char>(bytes.size());
        std::memset(data, 0, N);
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    }
    QString Text() const { return QString::fromLatin1(data, length); }
    int Length() const { return length; }
};

// The first character of a text (nothing for an empty one).
inline void SetEdiChar(char &target, const QString &text)
{
    if (!text.isEmpty())
        target = text.at(0).toLatin1();
}

struct FCJFluidRecord
{
    TShortString<8> fFCJNumber;
    TShortString<2> fFluidTypeCode;
    double fQuantity = 0;
};

struct FCJMasterF1Record
{
    char fGroupCode = 0;
    TShortString<5> fGroupLexiconCode;
};

struct FCJMasterF2Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<5> fSectionLexiconCode;
};

struct FCJMasterF3Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fJobCode;
    TShortString<5> fJobLexiconCode;
};

struct FCJMasterF4Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fJobCode, fFCJCode;
    TShortString<2> fFCJQualifierCode;
    TShortString<5> fFCJQualifierLexiconCode;
    TShortString<8> fBeginDate, fEndDate;
    double fPriceAAB = 0, fPriceGRP = 0;
};

struct FCJMasterRecord
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fJobCode, fFCJCode;
    char fLabourPart = 0;
    TShortString<14> fItemCode;
    TShortString<3> fQuantity;
};

struct LabourL1Record
{
    char fGroupCode = 0;
    TShortString<5> fGroupLexiconCode;
};

struct LabourL2Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<5> fSectionLexiconCode;
};

struct LabourL3Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fOperationGroupCode;
    TShortString<5> fOperationGroupLexiconCode;
};

struct LabourL4Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fOperationGroupCode, fOperationCode;
    TShortString<5> fOperationLexiconCode;
};

struct LabourL5Record
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fOperationGroupCode, fOperationCode, fConditionCode;
    TShortString<6> fOldLON6;
    TShortString<5> fConditionShortDescriptionLexiconCode, fQualifierTextLexiconCode;
};

struct LabourMasterRecord
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fOperationGroupCode, fOperationCode, fConditionCode, fTimeCode;
    TShortString<6> fOldLON6;
    TShortString<2> fModelCode;
    TShortString<3> fDerivativeCode3;
    TShortString<2> fDerivativeCode2;
    double fQuantity = 0;
    char fAdditionalInfo = 0;
};

struct LabourTimeRecord
{
    char fGroupCode = 0, fSectionCode = 0;
    TShortString<3> fOperationGroupCode, fOperationCode, fConditionCode, fTimeCode;
    double fQuantity = 0;
    TShortString<2> fFluid_type_code;
};

// The parts master's item (record 1025). The translator writes the fields below; the
// importer keeps its working fields (margins and prices it computes) in `importer`, which
// EdiClearRecord empties and the translator never writes.
struct TPartsRecord
{
    TShortString<13> fEANNumber;
    TShortString<7> fFinishCode;
    TShortString<9> fMotorCode;
    TShortString<3> fModelNumber;
    TShortString<2> fOriginCode;
    TShortString<3> fMLICode;
    TShortString<22> fEngPartNumber;
    char fReplacementType = 0;
    TShortString<7> fReplacementFinish;
    TShortString<5> fPartDescCode;
    TShortString<2> fMeasurement;
    TShortString<2> fHazardCode;
    bool fLifetimeGuarantee = false;
    TShortString<3> fMinimumOrderQuantity;
    char fReplacementTypeCode1 = 0;
    bool fBonus = false;
    char fReferenceChar = 0;
    char fPlaceCode = 0, fPrimarySource = 0, fSecondarySource = 0;
    TShortString<2> fVAT1;
    TShortString<7> fCustomsTariffCode;
    TShortString<2> fVAT2;
    TShortString<3> fExchangePart;
    char fReplacementTypeCode = 0;
    TShortString<10> fQuantity100;
    TShortString<3> fExtraCode;
    bool fCurrentPriceNet = false, fFuturePriceNet = false;
    TShortString<8> fFuturePriceDate;
    double fCurrentPrice = 0, fFuturePrice = 0;
    QString fDiscountCode, fFutureDiscountCode;
    struct
    {
        QStringList texts;
        QList<double> numbers;
    } importer;
};

struct LexiconRecord
{
    TShortString<30> fTableName;
    TShortString<14> fCode;
    TShortString<255> fDescription;
    TShortString<4> fRefACD;
    TShortString<2> fTaxCodeS, fTaxCodeO;
    double fPercent12 = 0, fPercent18 = 0, fAmount23 = 0;
};

struct PartsBillingRecord
{
    TShortString<7> fFinishCode;
    TShortString<9> fMotorCode;
    char fReplacementType = 0;
    TShortString<7> fReplacementFinish;
    TShortString<7> fQuantity, fQuantityVariance;
    char fDeliveryNote = 0;
    bool fHasPriceAAA = false;
    TShortString<12> fPriceAAA;
    bool fHasPriceAAB = false;
    TShortString<12> fPriceAAB;
    TShortString<6> fOrderNumber;
    TShortString<10> fRefSS, fInvoiceNumber;
    TShortString<8> fInvoiceDate;
    TShortString<10> fRefSRN, fRefSSC, fInterchangeReference, fLocation;
};

// A vehicle invoice (record 3073): its header, its vehicle line and its totals.
struct TVehicleBillingRecord
{
    QString InvoiceType, InvoiceNumber, InvoiceTypePreBilling, InvoiceDate, NSCDeliveryDate, MethodOfPayment,
        SalesCategory, InvoiceNumberSource, DealerOrderNumber, FordCompanyWhichIssuesInvoice,
        ReceivingDealerILNNumber, InvoicedDealerFordDealerCode, Currency;
    double VehicleKilowatt = 0;
    QString VehicleTypeDescription;
    double VehicleInvoiceQuantity = 0;
    QString VehicleGateReleaseDate;
    double SubtotalVehicleOptions = 0, VehicleRetailPrice = 0, VehiclePurchaseAccountingVal = 0;
    QString VehicleIdentificationNum, VehicleEntityCode;
    double TotalLineItemsAmount = 0, TotalInvoiceAmountInclVAT = 0, VATRate = 0, TotalVATAmountPerRate = 0;
};

struct TVehicleBilling_FreeTextLine_Record
{
    QString InvoiceDate, InvoiceNumber, FreeText;
};

struct TVehicleBilling_ExtraItemLine_Record
{
    QString InvoiceDate, InvoiceNumber, Code, Description;
    double Amount = 0;
    QString VATCode;
    double VATAmount = 0;
    // "A" allowance or "C" charge.
    QString AllowanceIndicator;
};

struct TVehicleBilling_InvoiceLine_Record
{
    QString InvoiceDate, InvoiceNumber;
    double PositionNumber = 0;
    // "V1" or "O2".
    QString LineType, OptionCode, Description;
    double LineAmount = 0, RetailPrice = 0;
    QString VATCode;
    double VATAmount = 0;
};

// The line handlers of the vehicle invoices; an unset one is skipped.
void EdiSetVehicleBillingFreeTextHandler(std::function<void(TVehicleBilling_FreeTextLine_Record &)> handler);
void EdiSetVehicleBillingExtraItemHandler(std::function<void(TVehicleBilling_ExtraItemLine_Record &)> handler);
void EdiSetVehicleBillingInvoiceLineHandler(std::function<void(TVehicleBilling_InvoiceLine_Record &)> handler);

// The line handlers of the REACT SR sales reports (the records of reactsr.h), called only in
// an import pass (mode 0); an unset one is skipped. The invoice itself is record 3585.
void EdiSetReactSrVehicleDataHandler(std::function<void(TREACTSR_VehicleData_Record &)> handler);
void EdiSetReactSrLabourLineHandler(std::function<void(TREACTSR_LabourLine_Record &)> handler);
void EdiSetReactSrPartsLineHandler(std::function<void(TREACTSR_PartsLine_Record &)> handler);
void EdiSetReactSrOtherLineHandler(std::function<void(TREACTSR_OtherLine_Record &)> handler);
void EdiSetReactSrWorkshopCommentsHandler(std::function<void(TREACTSR_WorkshopCommentsLine_Record &)> handler);
void EdiSetReactSrVehicleSalesHandler(std::function<void(TREACTSR_VehicleSalesLine_Record &)> handler);
void EdiSetReactSrTradeInHandler(std::function<void(TREACTSR_VehicleTradeInLine_Record &)> handler);
void EdiSetReactSrFinanceHandler(std::function<void(TREACTSR_VehicleFinanceLine_Record &)> handler);

// The state of one VISTA vehicle order (record 3329). Dates are kept as received.
struct TVISTAOTDRecord
{
    TShortString<8> DOCUMENTDATE;
    TShortString<20> VIN;
    TShortString<2> PAYMENT_TERM;
    TShortString<3> STATUSCODE;
    bool AVAILFORLOCATOR = false;
    TShortString<2> VEHICLEBUILDPLANT, MARKETCODE;
    TShortString<10> RECEIVINGDEALERCODE, ALLOCATEDDEALERCODE, DELIVERYDEALERCODE;
    TShortString<5> FLEETOPNUMBER;
    TShortString<2> NSCSALESTYPE;
    TShortString<3> NSCSALESCATEGORY;
    TShortString<2> NSCORDERSALESTYPE, NSCRETAILSALESTYPE, NSCVEHICLECATEGORY, DEALERORDERTYPE;
    TShortString<5> DEALERORDERNUMBER;
    TShortString<8> DEALERORDERDATE;
    TShortString<2> DEALERALLOCMONTH, ORC_OSR_ALLOCMONTH, SOURCE_ALLOCMONTH;
    TShortString<8> DEALERCANCELDATE;
    TShortString<2> DEALERPRIORITY;
    bool EOCFEASIBILITY = false;
    QString EQUIPMENT_CODES;
    TShortString<20> ORBITNUMBER;
    TShortString<8> ORBITDATE;
    TShortString<3> ORBITLASTHOLDREASON;
    TShortString<8> ORBITLASTHOLDENDDATE, BUILDSEGMENTEDDATE;
    TShortString<1> ORDERTYPE;
    TShortString<5> NSCORDERNUMBER;
    TShortString<8> ORDERVERSIONDATE;
    TShortString<3> ORDERVERSION;
    TShortString<8> SCHEDULEDDATE, BUILDSCHEDULEDATE, SEGMENTEDDATE, ASSEMBLYOFFLINEDATE;
    TShortString<3> DELAYCODE;
    TShortString<8> DELAYENDDATE, GATERELEASEDATE, ETAWEEKENDDATE, ETADATE, DEALERDELIVERYDATE;
    bool DIRECTDELIVERY = false;
    TShortString<8> COMPOUNDENTRYDATE, COMPOUNDEXITDATE;
    TShortString<3> MARKETCOMPOUNDCODE, DESTINATIONCODE, CVDBSTATUSCODE;
    TShortString<8> CVDBSTATUSDATE;
    TShortString<10> CVDBLOCATION;
    TShortString<12> CONTRACTNUMBER;
    TShortString<8> RETAILORDERADVICEPROCDATE, RETAILDEALERDATE, RETAILCANCELDATE, RETAILSALESPROCESSDATE,
        RETAILADVICERECEIPTDATE;
    bool RETAILADVICERECEIPT = false;
    bool SVOINDICATOR = false;
    TShortString<5> SVOCODE;
    TShortString<15> ENTITY;
};

// One equipment item of a VISTA order, handed to the equipment handler.
struct TVistaSpecItem
{
    TShortString<10> code;
    TShortString<20> text;
};

// The handler of the equipment items (none by default).
void EdiSetVistaSpecHandler(std::function<void(TVistaSpecItem &)> handler);

// The state of one message kind.
struct TEDIRecord
{
    // Paths waiting to be opened, each followed by "?"; the next one first.
    QString pendingFiles;
    QString messageName;
    // yyyymmdd of the registered interchange's message date.
    QString messageDate;
    TEdiSegmentSource *reader = nullptr;
    bool first = false;
    bool ended = false;
    double progress = 0;
    // True while the message is open for a checking pass.
    bool mode = false;
    // 7 characters of the sixth segment of the registered interchange.
    QString reference;
};

// The cancel flag of the import run is the reader's AbortRequested (edifactreader.h): the
// scans set it when a folder or file is missing, the import run's abort sets it too.

// Registration.
bool EdiScanDirectory(const QString &folder, QStringList *list, int messageCode);
void EdiScanDirectoryAll(const QString &folder);
bool EdiScanFile(const QString &path);
int EdiRegisterFile(const QString &path, bool single);
QString EdiRegisteredNames();
// The files of the last folder scan that hold no interchange the translator could
// catalogue, each with what is wrong with it in the user's words (an empty file, one that
// is no EDIFACT text, a broken interchange); a file that is sound but of no message it
// knows is not among them. Pairs of the file's path and the fault.
QList<std::pair<QString, QString>> EdiScanFaults();
QDate EdiFileDate(const QString &path);
void EdiCollectNewerDates(const QString &path, const QString &since, QStringList &list);
void EdiMessageNewerDates(int messageCode, const QString &since, QStringList &list);

// Reading.
bool EdiOpenMessage(const QString &name, int &messageCode, int mode);
int EdiReadRecord(int messageCode);
int EdiReadCheckedRecord(int messageCode);
int EdiCheckRecord(int recordCode);
namespace detail {
// The record's buffer when it is of the type; null (and "Unknown record type") otherwise.
const void *EdiRecordBuffer(int recordCode, const std::type_info &type);
} // namespace detail
// Copies the record of the code into the caller's record of its type.
template <class T> int EdiGetRecord(int recordCode, T &record)
{
    const T *buffer = static_cast<const T *>(detail::EdiRecordBuffer(recordCode, typeid(T)));
    if (!buffer)
        return -1;
    record = *buffer;
    return 0;
}
int EdiClearRecord(int recordCode);
bool EdiMessageEnded(int messageCode);
qint64 EdiPosition(int messageCode);
void EdiCloseMessage(int messageCode);
TEDIRecord *EdiFindState(int messageCode);
QString EdiLastError();
QString EdiLastSegment();

// Helpers of the importers.
QString EdiReplaceQuotes(const QString &text);
// The line: the time ("yyyy.dd.mm  hh:nn:ss"), then each part after a tab; the control's
// text (when a setter is given) the parts joined by tabs.
void EdiLogLine(const QString &path, const QString &files, const QString &name, const QString &errorText,
                const QString &segmentText, qint64 position, const std::function<void(const QString &)> &control);
void EdiLogRecordError(const QString &path, const TEDIRecord &state, int messageCode,
                       const std::function<void(const QString &)> &control);
QDate EdiTextToDate(const QString &text);
bool EdiFileReadable(const QString &path);

// Forgets every state, buffer and text (a new run of the program, for tests).
void EdiResetTranslator();

} // namespace qiro::exchange
