#pragma once
// The rules of the work item editor that need no window: the pricing customer, the
// controls each item kind shows, the quantity lock, the net value, the price floor of
// the maximum discount, the decimals of a XENTRY quantity and the parameters of the
// item's write in the server's order. Money is computed as qiro::Decimal.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::repairorder {

using TWitemParams = QList<QPair<QString, QVariant>>;

// Kinds of a work item.
enum TWitemKind
{
    WitemPart = 1,
    WitemLabour = 2,
    WitemAuthorityFee = 3,
    WitemSubcontract = 4,
    WitemFluid = 6,
    WitemHireCar = 7,
    WitemText = 8,
    WitemPartNoStock = 10
};

// The insurer; a gatherer of a pay-type-2 job in the Slovak and Czech installations; the
// fallback; the customer.
int WitemPricingCustomer(int insurerId, int payTypeId, int gathererId, const QString &countryCode, int fallbackId,
                         int customerId);

// What a kind shows and requires.
struct TWitemKindLayout
{
    bool memo = false, values = true, description = true, partPanel = false, stockQuantities = false;
    bool bookingCode = false, summaryType = false, labourCategory = false;
    bool bookingRequired = false, memoRequired = false, vatRequired = true;
    // The quantity becomes 1 when it is 0.
    bool quantityAtLeastOne = false;
    // 0: no upper limit.
    double maxQuantity = 0;
};
TWitemKindLayout WitemKindLayoutOf(int kind);

// Which warranty fields an item shows: the Mercedes group (with its order panel for a
// part), the OWS condition code, and the Czech-Slovak group with its causal-part box and
// its warranty category (for HYUNDAI the subcontractor code, without a chooser).
struct TWitemWarrantyView
{
    bool mercedesGroup = false, mercedesOrderPanel = false, conditionCode = false;
    bool czskGroup = false, czskCausalPart = false, czskCategory = false, subcontractorCode = false;
};
TWitemWarrantyView WitemWarrantyViewOf(int kind, int payType, int gathererId, bool mercedes, bool owsEnabled,
                                       const QString &countryCode, const QString &brandName);
// The warranty category kept from what is typed: 6 characters for labour, 4 otherwise.
QString WitemWarrantyCategoryValue(int kind, const QString &typed);

struct TWitemLockState
{
    bool readOnly = false, contentFixed = false, labourTimeModifiable = true, isNew = false;
    QString summaryType, labourCode;
    int kind = 0, jobStatus = 0;
    double quantity = 0, reserved = 0, issued = 0;
};
bool WitemQuantityLocked(const TWitemLockState &s);
// Why a locked quantity cannot change, in the user's words; empty when it can, or when the
// whole item is only viewed.
QString WitemQuantityLockReason(const TWitemLockState &s);

// quantity × price × (1 − discount / 100), rounded to `decimals`.
double WitemNetValue(double quantity, double price, double discount, int decimals);

// The price floor the maximum discount sets (checked before saving).
struct TWitemFloorState
{
    int kind = 0, payTypeId = 0;
    double quantity = 0, price = 0, priceAtOpen = 0, listPrice = 0;
    double discount = 0, discountAtOpen = 0, maxDiscount = 0;
    bool manualDiscountRule = false;
};
// 0 when the values pass, else the text id of the refusal (2000005 or 2000006).
int WitemPriceFloorRefusal(const TWitemFloorState &s);

// A XENTRY order takes labour quantities with at most one decimal, others with two.
int WitemXentryDecimals(int kind);
bool WitemDecimalsWithin(double quantity, int decimals);

// "P", "L" or "H" of the summary type combo's position.
QString WitemSummaryCode(int index);
int WitemSummaryIndex(const QString &code);

// The description of a labour code: the code, a blank and the name, the name cut so that
// the whole fits 80 characters.
QString WitemLabourDescription(const QString &code, const QString &name);
// A hand-typed description loses the codes the labour code put in front of it (the first
// "code " and "code1 ").
QString WitemStripLabourCodes(const QString &description, const QString &code, const QString &code1);
// A hand-changed labour time is marked: the marker goes between each code and the blank
// after it (first occurrence of each).
QString WitemMarkLabourCodes(const QString &description, const QString &code, const QString &code1,
                             const QString &marker);
// A labour code's hours, times the multiplier when the job applies it, rounded.
double WitemLabourHours(double hours, bool useMultiplier, double multiplier, int decimals);

// The division of a labour item's quantity between workers.
// "New worker" while more than 0.001 of the quantity is left (or nothing at all is there).
bool WitemNewWorkerAllowed(double quantity, double divided);
// The share offered to a new worker, and a row's upper limit, in percent of the quantity
// (0 for a quantity of 0).
double WitemWorkerPercentLeft(double quantity, double divided, double rowTime);
// 0 when the row may be written, else the refusal: no worker (1000744), no share (1004536),
// a share above the limit by more than 0.01 (1004542).
int WitemWorkerRowRefusal(int workerId, double percent, double limit);
// The worker's time of a share.
double WitemWorkerTime(double quantity, double percent);
// The divided quantity that follows a changed item quantity.
double WitemDividedAfterChange(double newQuantity, double divided, double quantityBefore);

// The price a labour category gives an item.
struct TWitemCategoryPrice
{
    int payTypeId = 0;
    bool useGuarCost = false, internalListPrice = false;
    // The hour price in the home currency.
    double hourPrice = 0, guarCost = 0, selfCost = 0;
    double internalMultiplier = 0, addCharge = 0;
};
struct TWitemPriceResult
{
    double price = 0, listPrice = 0;
    // The list price applies and a customer discount may be looked up.
    bool fromList = false;
};
TWitemPriceResult WitemCategoryPrice(const TWitemCategoryPrice &c);
// A labour price raised by the order's labour add charge in percent, to 2 decimals.
double WitemWithLabourAddCharge(double price, double addCharge);
// A negative discount of a list price turned into a fixed price (when the system says so).
double WitemNegativeDiscountPrice(double listPrice, double discount);

// The division of a subcontracted item's net value between subcontractor invoices.
// "New invoice" while the divided value is below the item's value (or both are 0).
bool WitemNewInvoiceAllowed(double itemValue, double divided);
// The most a row may take: the item's value less what the other rows took.
double WitemInvoiceRowLimit(double itemValue, double divided, double rowValue);
// A value above a limit by more than 0.01.
bool WitemAboveLimit(double value, double limit);

// The line limit of a text line's memo: 0 when nothing is to be said, 1 at the first
// time the lines pass half the limit, 2 whenever they pass the limit (the memo is then
// cut back to the limit).
int WitemMemoLineWarning(int lines, int limit, bool halfWarned);

// What the item's write sends.
struct TWitemWriteValues
{
    // "insert_jobitem", "update_jobitem" or "write_rece_and_to_worker".
    QString procedure;
    int jobId = 0, itemId = 0, kind = 0;
    int orderHead = 0, buyerOrderId = 0, lendId = 0;
    bool supplierSideShown = false;
    QString orderMemo;
    int discountId = 0, priceListDiscountId = 0;
    double referenceSupplierPrice = 0;
    QVariant itemDate;
    int partId = 0;
    QString invoicePartNumber;
    int categoryId = 0, costCoverId = 0, skillId = -1, unitId = 0, taxId = 0, bookId = 0, kshId = 0;
    bool bookingShown = false;
    QString summaryType; // the chosen one for kind 4, else the item's own
    int itemStatus = 0;
    double quantity = 0, price = 0, discount = 0;
    QString description, memo, labourCode, labourCode1;
    bool ewanetShown = false, hidePriceShown = false, hidePrice = false, causalPart = false;
    QString conditionCode;
    bool orderTypeFixed = false, quickOrder = false;
    int supplierOrderType = 0;
    int itemNo = 0;
    double obsolescencePercent = 0, obsolescenceValue = 0;
    int sprintSaleType = 0;
    QString warrantyCategoryCode, warrantyReferenceInvoice;
    double addCharge = 0;
    bool sellAtRaisedPrice = false;
    double labourSelfCost = 0;
    bool labourPriceFromCode = false, labourPriceFixed = false;
    double netValue = 0;
    // The supplier side of write_rece_and_to_worker.
    QString shipmentNote, locator;
    double supplierPrice = 0, supplierQuantity = 0, issuedQuantity = 0;
    int receivingWorker = 0, siteId = 0, userId = 0, supplierId = 0;
};
TWitemParams WitemWriteParams(const TWitemWriteValues &v);

} // namespace qiro::repairorder
