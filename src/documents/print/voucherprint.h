#pragma once
// The print units of stock vouchers (PrintVoucher, PrintVoucherFull), orders
// (PrintOrder) and tenders (PrintTender): the layout from the voucher's prefix, the row
// names by the kind of voucher, one rendering per copy text, the print dialog, and the
// print counted on the server when the dialog printed. Each unit answers its layouts'
// field names from the head record and the current item.

#include <QDateTime>
#include <QHash>
#include <QString>

class TBiz_group;
class TDataSet;
class Tbiz_form;
struct TOwnSiteData;

// The head of a stock voucher (the fields the layouts print; the rest stay empty).
struct tvheadrec
{
    int printLanguage = 0;
    int layoutId = 0;
    int defaultFormatId = 0, voucherFormatId = 0;
    int prefixGroup = 0; // 3, 4, 5 or 7
    QString prefix;
    int year = 0, serial = 0;
    QString voucherNumber;
    int direction = 2; // 1 receipt, 2 issue
    int singleCopy = 0;
    QDateTime voucherDate;
    QString customerTaxNumber, customerZip, customerStreet, customerName, customerPhone;
    QString issuedBy, contactPersonNumber, customerCity, customerCounty;
    QString ownTaxNumber, bankAccount;
    QString supplierZip, supplierName, supplierCity, supplierStreet;
    QString memo;
    QString workOrderPrefix;
    int workOrderYear = 0, workOrderSerial = 0;
    int workshop = 0;
    QString documentNumber, invoiceNumber, workerName;
    bool proforma = false;
    QString costCentre, prefixText, customerCode, referenceNumber;
    int documentKind = 0;
    int internalVoucherType = 0;
    bool invoiceLike = false;
    bool withoutPrices = false, alternativeItemRow = false, noVehicleData = false;
    QString currencyName;
    bool maskPartNumbers = false, exciseGoods = false;
    double payableAddition = 0, serviceItemNet = 0;
    // The postal address printed when the partner has one (any of zip, street, city).
    QString postalName, postalMemo, postalZip, postalCity, postalCounty, postalStreet;
    // The vehicle of a workshop voucher and the parties of its repair order.
    QString vin, engineNumber, plate, vehicleType;
    QDateTime firstRegistration;
    int mileage = 0;
    QString payerName, ownerName, ordererName;
    // The vehicles of an internal vehicle voucher and their order.
    QString newPlate, newVin, newMake, newModel, newType;
    QString usedVin, usedEngineNumber, usedColour, usedMake, usedModel, usedType;
    QString orderNumber;
    QString ownExciseNumber, ownStatNumber, customerStatNumber, supplierEuTaxNumber, customerEuTaxNumber;
    QString customerExciseNumber, customerExciseLabel;
    // A workshop voucher's sums by kind of line.
    double partsNet = 0, partsVat = 0, partsGross = 0, labourNet = 0, labourVat = 0, labourGross = 0, labourHours = 0;
    double othersNet = 0, othersVat = 0, othersGross = 0;
    // A receipt in a foreign currency: the rate, the totals in the home and in the
    // document's currency, and that currency (empty or the home one: no foreign receipt).
    double rate = 0, homeTotal = 0, documentTotal = 0;
    QString documentCurrency;
    // A guarantee request: the approval, the request, the accepted amounts and margins.
    QString repairApprovalNumber, guaranteeRequest;
    double partAccepted = 0, labourAccepted = 0, otherAccepted = 0, accepted = 0;
    double partGuarMargin = 0, labourGuarMargin = 0, otherGuarMargin = 0, guarMargin = 0;
    QString siteOfOrigin, receptionist;
    // A tyre storage voucher: the stored set and the tread depths (front left, front
    // right, rear left, rear right).
    QString tyreType, tyreUnit, tyreBrand1, tyreSize1, tyreBrand2, tyreSize2, tyreLoad, tyreSpeed, tyreWorker;
    double wheelCovers = 0, centerCaps = 0, wheelNuts = 0;
    double tyreStates[4] = {0, 0, 0, 0};
    QString ownCostCentre, customerMemo;
    // Further fields a kind of voucher prints (an internal voucher's vehicle, totals and
    // cost centres), by the layout's field name.
    QHash<QString, QString> extraFields;
};

// The head of an order.
struct TOrderHeadRec
{
    int printLanguage = 0;
    QString memo, customerOwnNumber;
    QDateTime orderDate;
    QString prefix;
    int year = 0, serial = 0;
    QString customerCode, customerName, customerCity, customerZip, customerStreet;
    QString ordererPhone, customerEmail;
    int singleCopy = 0;
    int layoutId = 0;
    QString supplierName, supplierCity, supplierZip, supplierStreet, customerPhone, supplierTaxNumber;
    QString issuedBy, contactPersonNumber;
    int prefixFormatId = 0;
    int orderType = 0;
    QString advanceInvoiceNumber;
    double advanceGross = 0;
    QString footerMemo, adviserName, currency;
    bool maskPartNumbers = false;
    QString userField, ownStatNumber, customerStatNumber;
    QString customerCountry, paymentType, shipmentType, contact;
};

// The head of a tender.
struct TTenderHeadRec
{
    int printLanguage = 0;
    QString memo;
    QDateTime tenderDate;
    QString prefix;
    int year = 0, serial = 0;
    QString customerName, customerCity, customerZip, customerStreet;
    int layoutId = 0;
    QString ownName, ownCity, ownZip, ownStreet, ownTaxNumber, ownStatNumber;
    QString bankName, bankAccount, iban, swift;
    QString issuedBy, contactPersonNumber, issuerPhone;
    int prefixFormatId = 0;
    QDateTime validTo;
    int tenderKind = 2; // 2 customer tender, else supplier tender
    QString customerStatNumber, customerTaxNumber;
    bool maskPartNumbers = false, showFreeStock = false;
    QString freeStockText;
};

// The own site as the voucher's issuer: its tax number, bank account and address.
void SetVoucherOwnSite(tvheadrec &head, const TOwnSiteData &own);
// The same for the session's own site.
void FillOwnCompany(tvheadrec &head);
// The own site as the ordering party of an order: name, address and tax number.
void SetOrderOwnSite(TOrderHeadRec &head, const TOwnSiteData &own);

bool PrintVoucher(const tvheadrec &head, TDataSet *items, TDataSet *prefixData, int recordId, int formatKind,
                  double valueTotal, double sellValueTotal, bool stornoBanner, bool printerIsDefault,
                  bool directPrint, const QString &currencyName, int counterpartKind, double ownValueTotal,
                  bool hidePrices, TDataSet *rentalData = nullptr, TDataSet *usedExtras = nullptr,
                  TDataSet *newExtras = nullptr);
bool PrintVoucherFull(const tvheadrec &head, TDataSet *items, TDataSet *prefixData, TDataSet *vatSummary,
                      int recordId, int formatKind, double valueTotal, double vatTotal, double grossTotal,
                      double sellValueTotal, bool stornoBanner, bool printerIsDefault, bool directPrint,
                      const QString &currencyName, int counterpartKind, double ownValueTotal, bool hidePrices,
                      TDataSet *rentalData = nullptr, TDataSet *usedExtras = nullptr,
                      TDataSet *newExtras = nullptr);
bool PrintOrder(const TOrderHeadRec &head, TDataSet *items, TDataSet *prefixData, int recordId, double netTotal,
                double grossTotal, double vatTotal, bool printerIsDefault, bool directPrint);
bool PrintTender(const TTenderHeadRec &head, TDataSet *items, int recordId, double netTotal, double grossTotal,
                 double vatTotal, bool printerIsDefault, bool directPrint);

// Counts a print on the server with the procedure of the unit. A print of no document of
// this system (record 0: the importer's order) counts nothing: the server counts prints of
// documents that exist only.
bool StepPrintCount(int recordId, int layoutId, const QString &procedureName);

// The layout a print unit prints on: the layout given (bringing its own language when
// none is asked), else the format's version in the print language; 0 for none.
int PrintUnitLayout(int layoutId, int formatId, int &language);
// A footer text of that prefix, or one without a prefix of the brand or of every brand
// (brand 0). The prefix is compared first: a document without a prefix takes every
// footer without one.
bool FooterRowBelongs(const QString &footerPrefix, int footerBrand, const QString &prefix, int brand);
// The footer texts of the footer list of a kind that belong to the prefix, or, without a
// prefix, to the session's brand or every brand: one footer row each joins the group,
// with current on that footer text while the row is filled.
void AddPrefixFooters(Tbiz_form &doc, TBiz_group &group, int kind, const QString &rowName, const QString &prefix,
                      TDataSet *&current);
