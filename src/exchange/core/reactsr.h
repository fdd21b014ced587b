#pragma once
// The records of a REACT sales report: an invoice's header, its vehicle and its seven
// kinds of lines, as the import reads them from an interchange and the exports fill
// them from the server. The field names are the column names of the server's
// procedures and queries and of the memory tables; both sides look fields up by them,
// so every record also lists its fields (name, kind, member) in declared order.
//
// Texts are 8-bit, as the interchange holds them; a date is a day count since
// 30 December 1899 with the time of day as fraction (0: no date); numbers are doubles.
// Qt Core only.

#include <QByteArray>

#include <array>
#include <cstddef>

namespace qiro::exchange {

enum class TReactSrFieldKind { Text, Date, Number };

template <class Record>
struct TReactSrField
{
    const char *name;
    TReactSrFieldKind kind;
    QByteArray Record::*text;
    double Record::*value;
};

// The words of a customer's address block, behind "CusDriver" and "CusInvoiceTo".
#define QIRO_REACTSR_CUSTOMER(T, prefix)                                                                      \
    T(prefix##ProfessionalTitle) T(prefix##AddressCityRegion) T(prefix##AddressCounty)                         \
    T(prefix##HouseBuildingName) T(prefix##HouseLocationName) T(prefix##Surname) T(prefix##Forenames)          \
    T(prefix##Title) T(prefix##CompanyName1) T(prefix##CompanyName2) T(prefix##AddressStreetNo)                \
    T(prefix##AddressCity) T(prefix##AddressPostcode) T(prefix##AddressCountry) T(prefix##MarketAreaCode)      \
    T(prefix##PDPEnableDataTrans) T(prefix##TelephoneNumbers) T(prefix##EmailAddresses)                        \
    T(prefix##ContactByPhoneInd) T(prefix##ContactByMailInd) T(prefix##ContactByEmailInd)                      \
    T(prefix##ContactByFaxInd) T(prefix##HomePhone) T(prefix##WorkPhone) T(prefix##Fax) T(prefix##Mobile1)     \
    T(prefix##Mobile2) T(prefix##Email1) T(prefix##Email2)

// T text, D date, N number; in declared order.
#define QIRO_REACTSR_HEADER(T, D, N)                                                                          \
    T(InvoiceCreditNoteIndicator) T(InvoiceType) T(InvoiceNumber) D(InvoiceDate) T(LanguageCode)               \
    T(CustomerClassCode) T(CustomerAccountNumber) T(InvoiceToCustomerAccountNumber) T(DataSource)              \
    T(InvoiceNumberCredited) T(JobNumber) T(FranchiseCode) T(CompanyVATNumber) T(PaymentChargeType)            \
    T(SendingDealerCode) T(SellingDealerCode) T(SalesPerson) QIRO_REACTSR_CUSTOMER(T, CusDriver)               \
    QIRO_REACTSR_CUSTOMER(T, CusInvoiceTo) T(Currency) T(DepotCode) N(InvoiceTotal) N(SubTotalLabour)           \
    N(SubTotalParts) N(SubTotalOther) N(SubTotalVehicleSales) N(SubTotalVehicleTradeAdjAmount)                  \
    N(SubTotalVehicleTradeTotAmount)

#define QIRO_REACTSR_VEHICLEDATA(T, D, N)                                                                     \
    D(InvoiceDate) T(InvoiceNumber) T(VehicleSupplierModelCode) T(VehicleSupplierMakeCode)                      \
    T(VehicleBuyerModelCode) T(VehicleBuyerMakeCode) T(VehicleEngineNumber) T(VehicleEngineSize)               \
    T(FuelIndicator) T(CatalystIndicator) T(TransmissionType) T(VehicleColour) T(VehicleModelDescription)      \
    T(VehicleOdometerReadingQualifi) T(VehicleOdometerReading) D(VehicleLastSaleDate) D(VehicleBuildDate)      \
    T(VehicleIdentificationNumber) T(VehicleRegistrationInformation) D(VehicleRegistrationDate)                \
    D(VehicleDateLastRegistered) D(VehicleMOTDate1) D(VehicleMOTDate2)

#define QIRO_REACTSR_LABOURLINE(T, D, N)                                                                      \
    D(InvoiceDate) T(InvoiceNumber) T(LabourCode) T(MenuCode) T(Description) N(Quantity) N(LineItemNetValue)   \
    T(PaymentChargeType)
#define QIRO_REACTSR_PARTSLINE(T, D, N)                                                                       \
    D(InvoiceDate) T(InvoiceNumber) T(PartNumber) T(MenuCode) T(Description) N(Quantity) N(LineItemNetValue)   \
    T(PaymentChargeType)
#define QIRO_REACTSR_OTHERLINE(T, D, N)                                                                       \
    D(InvoiceDate) T(InvoiceNumber) T(TypeCode) T(ItemCode) T(Description) N(LineItemNetValue)                 \
    T(PaymentChargeType)
#define QIRO_REACTSR_WORKSHOPCOMMENTSLINE(T, D, N)                                                            \
    D(InvoiceDate) T(InvoiceNumber) T(CommentLine1) T(CommentLine2) T(CommentLine3) T(CommentLine4)            \
    T(CommentLine5) T(InsuranceIndicator) N(InsurancePaid) N(CustomerPaid)
#define QIRO_REACTSR_VEHICLESALESLINE(T, D, N)                                                                \
    D(InvoiceDate) T(InvoiceNumber) T(ItemCode) T(Description) N(LineItemNetValue) N(CostOfSale)
#define QIRO_REACTSR_VEHICLETRADEINLINE(T, D, N)                                                              \
    D(InvoiceDate) T(InvoiceNumber) T(ItemCode) T(Description) N(LineItemNetValue)
#define QIRO_REACTSR_VEHICLEFINANCELINE(T, D, N)                                                              \
    D(InvoiceDate) T(InvoiceNumber) T(ItemCode) T(Description) N(LineItemNetValue) N(TermOfAgreement)          \
    N(MonthlyValueOfFinanceAgreement)

#define QIRO_REACTSR_MEMBER_TEXT(name) QByteArray name;
#define QIRO_REACTSR_MEMBER_VALUE(name) double name = 0;
#define QIRO_REACTSR_COUNT(name) +1
#define QIRO_REACTSR_FIELD_TEXT(name) {#name, TReactSrFieldKind::Text, &Self::name, nullptr},
#define QIRO_REACTSR_FIELD_DATE(name) {#name, TReactSrFieldKind::Date, nullptr, &Self::name},
#define QIRO_REACTSR_FIELD_NUMBER(name) {#name, TReactSrFieldKind::Number, nullptr, &Self::name},

#define QIRO_REACTSR_RECORD(Name, FIELDS)                                                                     \
    struct Name                                                                                                 \
    {                                                                                                           \
        using Self = Name;                                                                                      \
        FIELDS(QIRO_REACTSR_MEMBER_TEXT, QIRO_REACTSR_MEMBER_VALUE, QIRO_REACTSR_MEMBER_VALUE)                  \
        static constexpr std::size_t FieldCount =                                                               \
            0 FIELDS(QIRO_REACTSR_COUNT, QIRO_REACTSR_COUNT, QIRO_REACTSR_COUNT);                               \
        static const std::array<TReactSrField<Name>, FieldCount> &Fields()                                     \
        {                                                                                                       \
            static const std::array<TReactSrField<Name>, FieldCount> fields{                                   \
                {FIELDS(QIRO_REACTSR_FIELD_TEXT, QIRO_REACTSR_FIELD_DATE, QIRO_REACTSR_FIELD_NUMBER)}};         \
            return fields;                                                                                      \
        }                                                                                                       \
    };

QIRO_REACTSR_RECORD(TREACTSR_Record, QIRO_REACTSR_HEADER)
QIRO_REACTSR_RECORD(TREACTSR_VehicleData_Record, QIRO_REACTSR_VEHICLEDATA)
QIRO_REACTSR_RECORD(TREACTSR_LabourLine_Record, QIRO_REACTSR_LABOURLINE)
QIRO_REACTSR_RECORD(TREACTSR_PartsLine_Record, QIRO_REACTSR_PARTSLINE)
QIRO_REACTSR_RECORD(TREACTSR_OtherLine_Record, QIRO_REACTSR_OTHERLINE)
QIRO_REACTSR_RECORD(TREACTSR_WorkshopCommentsLine_Record, QIRO_REACTSR_WORKSHOPCOMMENTSLINE)
QIRO_REACTSR_RECORD(TREACTSR_VehicleSalesLine_Record, QIRO_REACTSR_VEHICLESALESLINE)
QIRO_REACTSR_RECORD(TREACTSR_VehicleTradeInLine_Record, QIRO_REACTSR_VEHICLETRADEINLINE)
QIRO_REACTSR_RECORD(TREACTSR_VehicleFinanceLine_Record, QIRO_REACTSR_VEHICLEFINANCELINE)

// The layouts the server's procedures and the interchange agree on.
static_assert(TREACTSR_Record::FieldCount == 84);
static_assert(TREACTSR_VehicleData_Record::FieldCount == 23);
static_assert(TREACTSR_LabourLine_Record::FieldCount == 8);
static_assert(TREACTSR_PartsLine_Record::FieldCount == 8);
static_assert(TREACTSR_OtherLine_Record::FieldCount == 7);
static_assert(TREACTSR_WorkshopCommentsLine_Record::FieldCount == 10);
static_assert(TREACTSR_VehicleSalesLine_Record::FieldCount == 6);
static_assert(TREACTSR_VehicleTradeInLine_Record::FieldCount == 5);
static_assert(TREACTSR_VehicleFinanceLine_Record::FieldCount == 7);
static_assert(sizeof("VehicleOdometerReadingQualifi") - 1 == 29);

} // namespace qiro::exchange
