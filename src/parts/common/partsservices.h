#pragma once
// The services the parts windows take from each other and from later areas, and the ones
// the later areas offer them. The owning window fills its slot at start-up; until it
// does, a call says "This function is not available in this version." with the owning
// area named and answers the neutral value: nothing chosen, nothing written, a chooser's
// current id.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QLineEdit;
class QWidget;
class TDataSet;
// The invoice part numbers dialog's request (parts/store/master/invoicepartnumbers.h).
struct TInvoicePartNumberChoice;

// The stock list as a chooser.
struct TStoreListChoice
{
    QWidget *owner = nullptr;
    int siteId = 0;
    // Another part may be chosen than the one preset.
    bool changePart = false;
    // In and out: the box "Teljes készlet" as it was left.
    bool fullStock = false;
    // Only one row may be chosen.
    bool onlyOne = false;
    // The column preset and the holder kinds shown (a comma list of store kinds).
    QString columnPreset, storeKinds;
    int stockId = 0, sourceStoreId = 0, sourceCustomerId = 0;
    // Out: the chosen stock rows.
    QList<int> chosen;
};

// The stock browser as a chooser preset to a part, a group, a site or a store.
struct TStoreItemsRequest
{
    QWidget *owner = nullptr;
    int partId = 0, partGroupId = 0, siteId = 0, storeId = 0;
    int sourceCustomerId = 0;
    // The chooser's settings and flags, and the store types listed (a comma list).
    int settings = 0;
    // The place, owner and availability kinds preset (the chooser's bit sets); 0 keeps
    // the chooser's own.
    int placeTypes = 0, ownerTypes = 0, availabilityTypes = 0;
    QString typeList;
    QString partNumber, partName, locator;
    // The column items shown, as the item list text of the column chooser.
    QString columnItems;
    // Out: the chosen stock rows.
    QList<int> chosen;
};

// The user statistical code register in choose mode.
struct TUserStatcodeChoice
{
    QWidget *owner = nullptr;
    int codeId = 0, partId = 0, partGroupId = 0, brandId = 0;
    int codeTypeId = 0;
    int flags = 0;
    bool newAllowed = true;
    bool modifyAllowed = true;
    // Only types the part has no code of yet.
    bool freeTypes = false;
};

// The user statistical code dialog adding or changing a code of a type.
struct TUserStatCodeEdit
{
    QWidget *owner = nullptr;
    int statcodeId = 0, languageId = 0;
    int mode = 0; // 0 new, 1 modify
    // Only the description is asked.
    bool shortForm = false;
    int statcodeTypeId = 0;
    // In and out: the code written.
    int id = 0;
};

// The sale prices window of a part.
struct TArticleSellPricesRequest
{
    QWidget *owner = nullptr;
    int partId = 0, supplierId = 0;
    // The part number and name joined by a blank.
    QString partText;
    // Shown as the purchase price line when above 0.
    double purchasePrice = 0;
    bool modifyPrices = false, modifyMargins = false;
};

// One stock place of a part to correct: its quantity (when allowed) and its locator.
struct TStockCorrectionRow
{
    int stockId = 0;
    double quantity = 0;
    QString location;
};

struct TStockCorrectionRequest
{
    QWidget *owner = nullptr;
    int partId = 0, stockId = 0;
    QString partNumber, partName, location, unitName;
    double quantity = 0;
    bool quantityAllowed = false;
    // The caller's stock rows of the part, one per store, for a change of the store.
    QList<TStockCorrectionRow> rows;
};

// The supplier part data window of a part number.
struct TSupplierPartDataRequest
{
    QWidget *owner = nullptr;
    // In and out: the supplier and the part number chosen.
    int supplierId = 0;
    QString partNumber;
    bool select = false, modify = false, allSuppliers = false;
    // What a new supplier part starts with.
    int partGroupId = 0, unitId = 0, kshId = 0;
    QString kshText;
};

// The customer part data window; a given customer or article is a fixed filter.
struct TCustomerPartDataRequest
{
    QWidget *owner = nullptr;
    int customerId = 0, articleId = 0;
    QString articleText, customerText;
    bool editable = false, searchOnShow = false;
};

// The part supplier list as a chooser.
struct TPartSupplierChoice
{
    QWidget *owner = nullptr;
    int brandId = 0, currentSupplierId = 0;
    // The supplier a caller knows by its customer guid only (the data-exchange formats).
    QString currentSupplierGuid;
    bool newAllowed = false, modifyAllowed = false, browseOnly = false;
    QString searchText;
    // Out: the chosen supplier's name.
    QString supplierName;
};

// The discount data dialog of a discount rule or a price-list rule.
struct TCustomerDiscountInfo
{
    QWidget *owner = nullptr;
    int discountId = 0, priceModelDiscountId = 0;
    QDate itemDate;
    double referenceSupplierPrice = 0;
};

// The project dialog of a document.
struct TDocumentProjectRequest
{
    QWidget *owner = nullptr;
    // In and out: the project.
    QString projectGuid;
    QString headCaption, itemCaption;
};

// The customer tender voucher: an existing tender, an unfinished temporary voucher or a
// new tender for the customer and prefix.
struct TTenderVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, customerId = 0;
    // In and out: the tender.
    int tenderId = 0;
    QString prefix;
    bool editable = true, modal = true;
};

// The buyer-order memo dialog.
struct TBuyerOrderMemo
{
    QWidget *owner = nullptr;
    // In and out.
    QString memo;
    int supplierOrderTypeId = 0, supplierId = 0;
    bool raisedPrice = false;
    // Out.
    double addCharge = 0;
};

// The tender list in choose mode.
struct TTenderItemsChoice
{
    QWidget *owner = nullptr;
    // 0 "voucher", 1 "buyer + part", 2 "part + buyer"; below 0 the user chooses.
    int listMode = 0;
    int siteId = 0, customerId = 0, partGroupId = 0, articleId = 0;
    QString customerText, articleText, tenderNumber;
    bool searchByPart = false;
    // The lines a voucher has taken over already are not offered again.
    bool excludeTaken = true;
    // Out: the chosen tender items.
    QList<int> chosen;
};

// The tender item editor.
struct TTenderItemEdit
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, itemNo = 0, customerId = 0;
    bool zeroPriceBanned = false, zeroPriceWarning = false, discountToPrice = false, exportItem = false;
    // In and out: the line (0 for a new one).
    int lineId = 0;
    // Out: open the editor again for a next line.
    bool again = false;
    // The line's values for a change (a new line leaves them empty).
    bool readOnly = false;
    int sourceItemId = 0, partId = 0, partGroupId = 0, discountId = 0, priceModelDiscountId = 0, taxId = 0;
    int exportType = 0, unitId = 0;
    double price = 0, quantity = 0, discount = 0, taxRate = 0, listPrice = 0, referenceSupplierPrice = 0;
    QDateTime itemDate;
    QString partText, memo;
};

// The site order voucher: a new order of a type with a prefix, or an existing one.
struct TSiteOrderVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, supplierId = 0, orderType = 0;
    // In and out: the order head.
    int headId = 0;
    QString prefix;
    bool editable = true;
};

// The supplier order item dialog on an item of a temporary voucher.
struct TSupplierOrderItemEdit
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, itemNo = 0;
    // In and out: the item (0 for a new one).
    int itemId = 0;
    bool newItem = false, quantityEditable = true;
    QDate supplyDate, orderDate;
    QString locator, projectGuid, memo, partText;
    double freeStock = 0, openQuantity = 0, minimumOrderQuantity = 0, quantity = 0, price = 0;
    int supplierPriceKind = 0, orderState = 0, unitId = 0, articleId = 0, orderRowId = 0;
    // Out.
    bool changed = false;
    // An item of a supplier tender (kind 6 with a part, 8 without) instead of an order item.
    bool tender = false;
    // Out: the user saved with the quick-add key and wants the next new item.
    bool addNext = false;
};

// The supplier order item window of the order proposal.
struct TOrderProposalItemEdit
{
    // The proposal window.
    QWidget *owner = nullptr;
    int articleId = 0;
    bool foreignSiteShown = false, newItem = false;
    TDataSet *rows = nullptr;
    // In and out.
    int itemId = 0, headId = 0;
    // The line's date and time as stored (kept while the user leaves its day).
    QDateTime supplyDate;
    QString locator, projectGuid, memo, articleText;
    double foreignSiteStock = 0, otherSiteStock = 0, maximum = 0, minimum = 0;
    double openBuyerOrders = 0, openSupplierOrders = 0, freeStock = 0, quantity = 0, price = 0;
    int orderType = 0, priceType = 0, supplyingSiteId = 0, supplierId = 0, unitId = 0;
    // Out: the user wants another new item.
    bool addAnother = false;
};

// The reservation dialog of a buyer order item.
struct TBuyerReserveRequest
{
    QWidget *owner = nullptr;
    int buyerOrderItemId = 0, partId = 0;
    QString orderNumber;
    double unitMultiplier = 1;
    // Below 0: the dialog reads the part's free stock itself.
    double freeStock = -1;
    double proposedQuantity = 0, reservedQuantity = 0, orderedQuantity = 0;
    QString unitName, partText, buyerAddress, buyerName;
};

// What the item editors of the store vouchers take and give alike: the voucher and its
// move type, the item, its part and unit, price, quantity, memo and serial number.
struct TStoreItemArgs
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, moveType = 0, itemNo = 0, partId = 0, unitId = 0;
    // In and out: the item (0 for a new one).
    int tempId = 0;
    double price = 0, quantity = 0;
    QString partText, memo, serialNumber;
    // Out: confirmed with the keypad "+": the next new item opens at once.
    bool next = false;
};
// The item row's shared fields into the editor's arguments (value reads the row's field):
// its number, part and unit, price, quantity, memo, serial number and the part's number
// with its name.
void ReadStoreItem(TStoreItemArgs &item, const std::function<QVariant(const char *)> &value);

// One item of an outgoing mixed move.
struct TMixedMoveIssueItem : TStoreItemArgs
{
    int customerId = 0;
    // Where the part comes from: the source kind and the store or customer.
    int sourceType = 0, sourceId = 0;
    int bookingCode = 0, partnerType = 0, partnerId = 0;
    double freeStock = 0;
    QString locator, unitName;
};

// One item of an incoming mixed move; in price-only mode the price of a posted movement
// (its tempId then names the posted movement).
struct TMixedMoveReceiptItem : TStoreItemArgs
{
    int destinationStoreType = 0;
    int bookingCode = 0, destinationId = 0;
    QString text;
    double freeStock = 0;
    QString locator, unitName;
    bool writtenVoucher = false, changePart = false;
    bool readOnly = false, priceOnly = false;
    // A part coming back from a worker into the chosen stock.
    int workerId = 0, stockId = 0, itemType = 0;
};

// The storno of a mixed move.
struct TMixedMoveStorno
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, workerId = 0;
    QString prefix;
    // Out: the posted voucher.
    int voucherId = 0;
};

// An article looked up or chosen into an edit: its number, a blank and its name.
struct TArticleIntoEdit
{
    QWidget *owner = nullptr;
    QLineEdit *edit = nullptr;
    // In and out: the article (0 or less when none).
    int articleId = 0;
    int articleGroupId = 0;
    // Keep the edit's text when an article is already set.
    bool keepText = false;
    bool byName = false;
    // Further options of the article chooser.
    int options = 0;
    // Out: the supplier when the part exists only as a supplier's part.
    int supplierId = 0;
};

// The stock movement list of an article, optionally in choose mode.
struct TArticleStoreMovesRequest
{
    QWidget *owner = nullptr;
    int articleId = 0;
    QString partNumber, partName;
    int siteId = 0, stockId = 0, workerId = 0, customerId = 0;
    // The place types (store, worker, customer) and the fields shown, by index.
    QString placeTypes;
    QList<int> fieldList;
    QStringList moveTypes;
    bool certified = false, stornoed = false, originalItems = false;
    QString voucherNumber;
    bool chooseMode = false;
    // Out: the chosen stock movements.
    QList<int> chosen;
};

// The stock movement list in choose mode for a cost allocation.
struct TStoreMovesChoice
{
    QWidget *owner = nullptr;
    bool multiSelect = false;
    QList<int> moveTypes;
    bool showValue = false, showQuantity = false;
    int invoiceItemId = 0, tempItemId = 0;
    // A supplier invoice's receipts: the partner's movements at the site, of these field
    // filters, with the supplier's invoice number when it narrows them.
    int customerId = 0, siteId = 0;
    QList<int> fieldItems;
    QString supplyVoucher;
    // Asked for: the chosen movements' stores come back beside them.
    bool wantStocks = false;
    // Out: the chosen stock movements (and their stores, when asked for).
    QList<int> chosen, chosenStocks;
};

// The article master opened for a part.
struct TArticleMasterEdit
{
    QWidget *owner = nullptr;
    QString partNumber;
    int supplierId = 0, articleId = 0;
    double price = 0;
    // Out: the new part text.
    QString partText;
};

// The buyer orders list, in choose mode the chosen items.
struct TBuyerOrdersRequest
{
    QWidget *owner = nullptr;
    int mode = 0, listMode = 0;
    bool differentCustomer = false, notReserved = false;
    QString orderTypes, customerText;
    int customerId = 0, articleId = 0;
    QString orderNumber, customerOrderNumber, plate, vin;
    // The orders with items of the project or of its sub-projects.
    QString projectCode;
    // Build the list again without plate and VIN when it is empty.
    bool retry = false;
    int stateMask = 0;
    bool stateLocked = false;
    // Out: the chosen order items.
    QList<int> chosen;
};

// The buyer orders in choose mode.
struct TBuyerOrderItemsChoice
{
    QWidget *owner = nullptr;
    int mode = 0, orderTypeId = 0, statusBits = 0;
    // The order types or statuses listed, as a comma list ("1,2,3,4").
    QString orderTypes;
    QString partText, searchText, repairOrderNumber;
    int partId = 0, customerId = 0, siteId = 0;
    // Out: the chosen buyer order items.
    QList<int> chosen;
};

// The delivery note window: new with a prefix, or the note of the id.
struct TShipmentVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0;
    // In and out: the written note.
    int shipmentId = 0;
    QString prefix;
    // The print flag handed to the print in print-only mode.
    bool printMode = false;
    // A new or temporary note may be edited (with the user's right); the window closes
    // after the note is written instead of preparing the next one.
    bool editable = true, closeAfterWrite = false;
    // The note is printed without showing the window; out: whether it printed.
    bool printOnly = false, printed = false;
    // After loading a temporary voucher made of buyer orders, their prices are offered.
    bool repriceOrders = false;
};

// The receipt voucher: new with a prefix, or a temporary or written one.
struct TReceiptVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, supplierId = 0;
    // In and out: the written voucher.
    int voucherId = 0;
    int flag = 1;
    QString prefix;
};

// The mixed moves voucher: new with a prefix, a temporary one or a written one.
struct TMixedMoveVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0;
    // In and out: the written voucher and its internal voucher.
    int voucherId = 0, intVoucherId = 0;
    QString prefix;
    bool freeOnRefusal = false, dropTempOnClose = false;
};

// The buyer order voucher: an existing order, or a new one for the customer and prefix.
struct TBuyerOrderVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, customerId = 0;
    // In and out: the order head.
    int orderId = 0;
    QString prefix;
    bool editable = true;
    bool reservation = false, notify = false, notified = false;
    // Out: the window was shown (false when the order could not be opened).
    bool opened = false;
    // Replays the action a user change interrupted: OK when the order has items, else a
    // new item.
    bool autoAction = false;
    // The supplier order type of the interrupted new item (0: none).
    int presetSupOrderType = 0;
    // Not modal: the window is prepared hidden for the owner (the counter voucher), kept
    // by the session under its name, and handed back in `form`.
    bool modal = true;
    QWidget *form = nullptr;
};

// The buyer order window as the counter voucher's companion (request.form of a request
// that is not modal): the counter's deposit, currency, rate and sales direction go over
// before it is shown, and the deposit comes back when the counter is shown again.
class TCounterOrderCompanion
{
public:
    virtual ~TCounterOrderCompanion() = default;
    // The deposit the order lines propose, as the window shows it.
    virtual QString ProposedDepositText() const = 0;
    // The deposit the window holds, and whether the user typed it.
    virtual QString DepositText(bool &typed) const = 0;
    virtual void TakeCounterHead(const QString &deposit, bool typed, const QVariant &currencyId, const QString &rate,
                                 const QVariant &exportType) = 0;
    // The counter changed the voucher's lines: the window reads its order lines again.
    virtual void ReadCounterLines() = 0;
};

// The site move voucher on a temporary voucher.
struct TSiteMoveVoucherRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0;
    // In and out: the written voucher.
    int voucherId = 0;
    bool dropOnCancel = false;
    // The voucher reverses an earlier one: source and destination swap, quantities negate.
    bool reversal = false;
    // A new voucher's prefix.
    QString prefix;
};

// The sale return: a new one of a customer (and the delivery note it narrows the choice to),
// or a temporary one.
struct TShipmentStornoRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, customerId = 0;
    QString deliveryNoteNumber, prefix;
    bool editable = true;
    // Out: the written return delivery note.
    int shipmentId = 0;
};

// The return to the supplier: a new one of a supplier (and the receipt it narrows the
// choice to), or a temporary one.
struct TReturnSupplyRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, supplierId = 0;
    QString receiptNumber, prefix;
    // Out: the written stock voucher.
    int voucherId = 0;
};

// The supplier orders list in choose mode.
struct TSupplierOrdersChoice
{
    QWidget *owner = nullptr;
    int supplierId = 0;
    QString supplierName;
    // Order statuses as a comma list, and a supplier order number.
    QString statuses, orderNumber;
    int flags = 0;
    // Out: the chosen order lines.
    QList<int> chosen;
};

// The delivery-note list as a chooser.
struct TShipmentNotesChoice
{
    QWidget *owner = nullptr;
    int moveType = 0, customerId = 0;
    bool onlyNotInvoiced = false, searchAtShow = false;
    QDate dateFrom, dateTo;
    // Out: the chosen notes.
    QList<int> chosen;
};

// The received-invoice window: a new receipt of a partner, or an existing invoice.
struct TSupplierInvoiceRequest
{
    QWidget *owner = nullptr;
    int partnerId = 0, cashDeskId = 0;
    QString prefix;
    // invoiceId in and out: after a finalised modal opening, the stored invoice.
    int invoiceId = 0, tempHeadId = 0;
    bool viewOnly = false;
    // A modal window (else the reusable child window), the editing allowed by the
    // caller (joined with !viewOnly), the booking-copy mode.
    bool modal = true, allowEdit = true, bookingCopy = false;
};

// The receipt item dialog of a temporary receipt.
struct TReceiptItemEdit
{
    QWidget *owner = nullptr;
    int headId = 0, itemNo = 0;
    int partId = 0, unitId = 0, storeId = 0;
    double quantity = 0, price = 0;
    QString partText;
    // In and out: the item (0 for a new one).
    int tempId = 0;
    // In and out: open the editor again for a next item.
    bool next = false;
    // Out: all items must be read again.
    bool rereadAll = false;
    // Where the goods go: 1 or 2 a store of the site (15: listed, not written), 10 the
    // partner; the voucher's partner and its name.
    int destinationKind = 1, supplierId = 0;
    QString partnerName;
    int taxId = 0, exportType = 1, supplierOrderId = 0, statCodeId = 0, storeMoveId = 0, billingDataId = 0;
    int currencyId = 0, currencyDecimals = 2, originalId = 0, sourceType = 0, sourceId = 0, siteId = 0;
    double taxRate = 0, vatValue = 0, rate = 1, net = 0;
    QString memo, locator, voucherNumber, invoiceNumber, currencyName, projectGuid;
    QString supplierInvoiceNumber, shipmentNoteNumber, referenceInvoiceNumber;
    // Below 0 the reference invoice is not asked for.
    int referenceInvoiceId = -1;
    bool invoiceMode = true, priceChangeMode = false, viewOnly = false, editable = true, import = false;
    bool mayReturnVat = false, notPrevInvoice = false, writeChangePart = false, changePart = false;
    QDate vatDate, itemDate;
    // Out: another live line of the voucher with the same part and links (0: none).
    int existingItemId = 0;
    // Narrows the supplier-order choice; the buyer orders the receipt serves are listed
    // on closing when asked.
    QString rapidOrderNumber;
    bool buyerOrderCheck = false;
    // A Czech or Slovak receipt proposes no new sell price.
    bool czskReceipt = false;
    // An existing line outside invoice mode may be linked to billing data by hand.
    bool billingDataAllowed = false;
    QString orderReferenceNumber;
    // The invoicing part number must be given.
    bool invPartNumberRequired = false;
    // In and out: the proposed purchase price kind (0 stock replenishment, 1 rush; below
    // 0 not given).
    int supplierPriceType = -1;
    // Out: part of the quantity went to a reclamation store (the voucher's lines changed).
    bool toReclamation = false;
    // The caller's item rows, positioned on the line, that OK updates (none: the caller
    // reads its lines again).
    TDataSet *items = nullptr;
    // Quick mode puts the line only into the caller's rows, nothing is written; with it,
    // append adds a row there (else the current row changes). Without quick mode, append
    // takes a given part text as a scanned part number at opening.
    bool quickMode = false, append = false;
    // Not 0 on an existing line: this quantity is set and the line confirmed at once.
    double autoQuantity = 0;
    // The part search offers only this supplier's parts (0: every supplier's).
    int partSearchSupplierId = 0;
};

// The billing data list in choose mode.
struct TBillingDataRequest
{
    QWidget *owner = nullptr;
    QString invoiceNumber, shipmentNoteNumber, articleNumber;
    bool importAllowed = false, singleChoice = false, notReceived = false, searchAtOnce = false;
    // Rows are chosen with OK; without it the window only browses (no OK, no "Select all
    // items").
    bool choose = true;
    // Out.
    QStringList invoiceNumbers, shipmentNoteNumbers;
    QList<int> chosen;
};

// The work item editor of a job.
struct TWorkItemEditRequest
{
    QWidget *owner = nullptr;
    // The caller's work item rows positioned on the item; none: OK only returns the values.
    TDataSet *items = nullptr;
    int workOrderId = 0, itemNo = 0, jobId = 0;
    // The item kind; 0 or less lets the editor choose labour.
    int kind = 0;
    int partId = 0, partGroupId = 0, labourCategoryId = 0, bookId = 0, unitId = 0, skillId = -1;
    int taxId = 0, kshId = 0, discountId = 0, priceListDiscountId = 0;
    int customerId = 0, gathererId = 0, itemStatus = 0, jobStatus = 0, labourModel = 0, payType = 0;
    // Negative: the worker is fixed.
    int defaultWorker = 0;
    int lendId = 0;
    double quantity = 0, reserved = 0, issued = 0, price = 0, discount = 0, vatPercent = 0;
    double referenceSupplierPrice = 0;
    QDate itemDate;
    QString partNumber, description, kshNumber, discountName, summaryType, labourCode, labourCode1;
    // The memo of the line's buyer order ("Megjegyzes :").
    QString orderMemo;
    QString carGuid, memo, jobDescription;
    QString conditionCode, orderType, orderTypeFixed, warrantyCategoryCode, warrantyReferenceInvoice;
    bool contentFixed = false, onlyWorkJob = false, editable = true, okAllowed = true, viewOnly = false;
    bool noDiscount = false, hidePrice = false;
    // In and out: the item (0 for a new one) and the repair order's buyer-order head.
    int itemId = 0, orderHead = 0;
    // In: the obsolescence percent; out: the percent when non-zero, else the value.
    double obsolescence = 0;
    int costCoverId = 0, vehicleKind = 0;
    QString vin;
    bool stockPart = false;
    int vehicleAgeCategory = 0;
    bool labourTimeMultiplier = false, mercedes = false, causalPart = false;
    int supplierOrderType = 0;
    bool sellAtRaisedPrice = false;
    int buyerOrderState = 0, draftInvoiceHead = 0, maximumItemNo = 0, insurerId = 0;
    bool sprintArticle = false;
    int sprintSaleType = 0;
    bool sprintModifiable = false, internalListPrice = false;
    double internalVoucherMultiplier = 0;
    bool owsClaim = false, warrantyCode31 = false;
    QString internalPriceBasis;
    bool xentry = false;
    double obsolescenceValue = 0;
    int workTypeId = 0;
    double addCharge = 0;
    bool onPriceList = false;
    QString invoicePartNumber, invoicePartName;
    bool labourPriceFromCode = false, hoursModifiable = false;
    double labourSelfCost = 0, labourFixedPrice = 0;
    int supplierId = 0;
    int top = 0, left = 0;
    QString shipmentNote;
    double supplierQuantity = 0, supplierPrice = 0;
    int receivingWorker = 0;
    double labourAddCharge = 0;
    QString jobTypeName, defaultLabourDescription;
    int labourAddChargeRule = 0, pricingCustomerFallback = 0;
    bool kindLocked = false, byd = false;
    // The labour search's part-number filter (a comma text of the job's part numbers) and
    // the vehicle type the part search window filters by.
    QString labourSearchFilter, partSearchFilter;
    // Out: the user confirmed with "+" (the caller may open the next new item at once).
    bool nextItem = false;
    // The vehicle's first installation and the repair order's km reading (BYD part warranty).
    QDate firstInstallDate;
    double odometer = 0;
};

// The workshop job search in choose mode.
struct TWorkshopJobChoice
{
    QWidget *owner = nullptr;
    QString plate, vin, payerText;
    int customerId = 0;
    QString noticeText, quickSearchText;
    bool searchAtOnce = false, onlyRejected = false, onlyDeferred = false, onlyOpen = false;
    // Out: the chosen job's description and repair-order number, and the chosen jobs.
    QString description, repairOrderNumber;
    QList<int> chosen;
    // Browse mode (no OK; a row opens its repair order), deferred jobs already copied into
    // another repair order left out, several jobs may be chosen.
    bool browse = false, hideCopied = false, multiple = false;
    int ownerId = 0, payTypeId = 0, workTypeId = 0;
    // The foreman (advisor) looked for, 0 for any.
    int foremanId = 0;
    // The owner's name as shown; the search runs as the window shows, whatever is preset.
    QString ownerText;
    bool searchAtShow = false;
};

// The parts issue to a repair order.
struct TWorkformPartsMoveArgs
{
    QWidget *owner = nullptr;
    int workOrderId = 0, jobId = 0;
    // The buyer order items to issue, a comma-ended list.
    QString buyerOrderItemIds;
    // The caller holds the repair order's lock; the parts issue neither locks nor unlocks it.
    bool alreadyLocked = false;
    // Opened from the buyer orders: required parts may be added at any job status.
    bool fromBuyerOrders = false;
};

// The service product-line register in choose mode.
struct TProductLineChoice
{
    QWidget *owner = nullptr;
    // A comma list of brand ids, empty for every brand.
    QString brandFilter;
    bool newAllowed = false, deletedEnabled = false, chooseMode = true, modifyAllowed = false;
    // In and out.
    QString description;
    int id = 0;
};

// The vehicle claims and costs register as a chooser.
struct TVhcClaimsChoice
{
    QWidget *owner = nullptr;
    // 1 new, 2 used vehicles; claim kind 1 claims, 2 costs, other both; direction 1
    // incoming, 2 outgoing, other both.
    int vehicleKind = 0, claimCostKind = 0, direction = 0, category = 0;
    bool beforeChange = false, afterChange = false;
    QString ownOrderNumber;
    bool mayInsert = false, mayModify = false, closedTooEnabled = false, hideOk = false, chooser = true;
    // Out: the chosen claims.
    QStringList claimIds;
};

// The start window of a server import or export job by a stored file format.
struct TFileFormatStart
{
    QWidget *owner = nullptr;
    QString formatCode;
    int formatVersion = 0;
    // Preset values of the caller (a named-value document).
    QVariant document;
    QString defaultFileName;
};

// The import of a parts order file of the importer's system.
struct TSprintOrderImport
{
    QWidget *owner = nullptr;
    QString fileName;
    bool flag = false;
    // Out: what the import reported.
    QString result;
};

// Waiting for a server job that a window has just started: in the job id, out the job's
// result file on the server and its last status ("finished" on success; any other or
// an empty status: the job did not finish).
struct TServerJobWait
{
    QWidget *owner = nullptr;
    QString jobId;
    QString fileName, status;
};

// A temporary buyer order on its way to the importer, and what the importer answers.
struct TBuyerOrderSend
{
    int tempHeadId = 0, userId = 0, siteId = 0, orderTypeId = 0;
    QString ownOrderNumber, memo;
    // Out: the importer's order number and the sent order's head id.
    QString orderNumber;
    int headId = 0;
};

class TPartsServices
{
public:
    // The stock list as a chooser; true with the chosen rows in request.chosen.
    using OpenStoreListChooserFn = std::function<bool(TStoreListChoice &)>;
    static OpenStoreListChooserFn &OpenStoreListChooserSlot();
    static bool OpenStoreListChooser(TStoreListChoice &request);

    // The stock chooser; the rows chosen in request.chosen, false when cancelled.
    using ChooseStoreItemsFn = std::function<bool(TStoreItemsRequest &)>;
    static ChooseStoreItemsFn &ChooseStoreItemsSlot();
    static bool ChooseStoreItems(TStoreItemsRequest &request);

    // A stock movement voucher with its items in item order, read-only, modal.
    using ViewMoveVoucherFn = std::function<void(QWidget *, int)>;
    static ViewMoveVoucherFn &ViewMoveVoucherSlot();
    static void ViewMoveVoucher(QWidget *owner, int voucherId);

    // Prints a stock movement voucher without showing it, its items in the given order ("item_no");
    // whether it printed. A print never stops a write: callers go on either way.
    using PrintMoveVoucherFn = std::function<bool(QWidget *, int, bool, const QString &)>;
    static PrintMoveVoucherFn &PrintMoveVoucherSlot();
    static bool PrintMoveVoucher(QWidget *owner, int voucherId, bool directPrint, const QString &order);

    // The quantity-unit register as a chooser; the chosen unit, else the current one.
    using ChooseArtUnitFn = std::function<int(QWidget *, int, bool, bool)>;
    static ChooseArtUnitFn &ChooseArtUnitSlot();
    static int ChooseArtUnit(QWidget *owner, int currentId, bool newAllowed, bool modifyAllowed);

    // The margin register as a chooser; the chosen margin, else the current one.
    using ChooseMarginFn = std::function<int(QWidget *, int, bool, bool)>;
    static ChooseMarginFn &ChooseMarginSlot();
    static int ChooseMargin(QWidget *owner, int currentId, bool newAllowed, bool modifyAllowed);

    // The user statistical code register as a chooser; the chosen code, else the given one.
    using ChooseUserStatcodeFn = std::function<int(TUserStatcodeChoice &)>;
    static ChooseUserStatcodeFn &ChooseUserStatcodeSlot();
    static int ChooseUserStatcode(TUserStatcodeChoice &request);

    // The user statistical code dialog; true when written, the code in request.id.
    using EditUserStatCodeFn = std::function<bool(TUserStatCodeEdit &)>;
    static EditUserStatCodeFn &EditUserStatCodeSlot();
    static bool EditUserStatCode(TUserStatCodeEdit &request);

    // The sale prices window of a part; true on OK.
    using EditArticleSellPricesFn = std::function<bool(TArticleSellPricesRequest &)>;
    static EditArticleSellPricesFn &EditArticleSellPricesSlot();
    static bool EditArticleSellPrices(TArticleSellPricesRequest &request);

    // The supplier part data window; true when a supplier part was chosen or written.
    using ShowSupplierPartDataFn = std::function<bool(TSupplierPartDataRequest &)>;
    static ShowSupplierPartDataFn &ShowSupplierPartDataSlot();
    static bool ShowSupplierPartData(TSupplierPartDataRequest &request);

    // The customer part data window; false without the right.
    using OpenCustomerPartDataFn = std::function<bool(TCustomerPartDataRequest &)>;
    static OpenCustomerPartDataFn &OpenCustomerPartDataSlot();
    static bool OpenCustomerPartData(TCustomerPartDataRequest &request);

    // The part supplier list as a chooser; the chosen supplier, else the current one.
    using ChoosePartSupplierFn = std::function<int(TPartSupplierChoice &)>;
    static ChoosePartSupplierFn &ChoosePartSupplierSlot();
    static int ChoosePartSupplier(TPartSupplierChoice &request);

    // The invoice part numbers dialog; true on OK with the chosen number and description.
    using ChooseInvoicePartNumberFn = std::function<bool(TInvoicePartNumberChoice &)>;
    static ChooseInvoicePartNumberFn &ChooseInvoicePartNumberSlot();
    static bool ChooseInvoicePartNumber(TInvoicePartNumberChoice &request);

    // The colour legend of the styles, modal.
    using ShowStyleHelpFn = std::function<void(QWidget *, const QList<int> &, const QStringList &)>;
    static ShowStyleHelpFn &ShowStyleHelpSlot();
    static void ShowStyleHelp(QWidget *owner, const QList<int> &styleIds, const QStringList &names);

    // The discount data dialog of a discount rule or a price-list rule.
    using ShowCustomerDiscountInfoFn = std::function<void(const TCustomerDiscountInfo &)>;
    static ShowCustomerDiscountInfoFn &ShowCustomerDiscountInfoSlot();
    static void ShowCustomerDiscountInfo(const TCustomerDiscountInfo &request);

    // Asks for the project of a document; true on OK with the chosen project.
    using AskDocumentProjectFn = std::function<bool(TDocumentProjectRequest &)>;
    static AskDocumentProjectFn &AskDocumentProjectSlot();
    static bool AskDocumentProject(TDocumentProjectRequest &request);

    // The customer tender voucher; in modal use true when a tender was written.
    using OpenTenderVoucherFn = std::function<bool(TTenderVoucherRequest &)>;
    static OpenTenderVoucherFn &OpenTenderVoucherSlot();
    static bool OpenTenderVoucher(TTenderVoucherRequest &request);

    // The buyer-order memo dialog; true on OK.
    using EditBuyerOrderMemoFn = std::function<bool(TBuyerOrderMemo &)>;
    static EditBuyerOrderMemoFn &EditBuyerOrderMemoSlot();
    static bool EditBuyerOrderMemo(TBuyerOrderMemo &request);

    // The tender list in choose mode; true with the chosen tender items.
    using ChooseTenderItemsFn = std::function<bool(TTenderItemsChoice &)>;
    static ChooseTenderItemsFn &ChooseTenderItemsSlot();
    static bool ChooseTenderItems(TTenderItemsChoice &request);

    // The tender item editor; true when the line was written.
    using EditTenderItemFn = std::function<bool(TTenderItemEdit &)>;
    static EditTenderItemFn &EditTenderItemSlot();
    static bool EditTenderItem(TTenderItemEdit &request);

    // The site order voucher; true when an order was written or changed.
    using OpenSiteOrderVoucherFn = std::function<bool(TSiteOrderVoucherRequest &)>;
    static OpenSiteOrderVoucherFn &OpenSiteOrderVoucherSlot();
    static bool OpenSiteOrderVoucher(TSiteOrderVoucherRequest &request);

    // The supplier order item dialog; true when the item was written.
    using EditSupplierOrderItemFn = std::function<bool(TSupplierOrderItemEdit &)>;
    static EditSupplierOrderItemFn &EditSupplierOrderItemSlot();
    static bool EditSupplierOrderItem(TSupplierOrderItemEdit &request);

    // The supplier order item window of the order proposal; true when the item was written.
    using EditOrderProposalItemFn = std::function<bool(TOrderProposalItemEdit &)>;
    static EditOrderProposalItemFn &EditOrderProposalItemSlot();
    static bool EditOrderProposalItem(TOrderProposalItemEdit &request);

    // The reservation dialog of a buyer order item; true when the reservation changed.
    using OpenBuyerReserveFn = std::function<bool(const TBuyerReserveRequest &)>;
    static OpenBuyerReserveFn &OpenBuyerReserveSlot();
    static bool OpenBuyerReserve(const TBuyerReserveRequest &request);

    // One item of an outgoing mixed move; true on OK with the item in request.tempId.
    using EditMixedMoveIssueItemFn = std::function<bool(TMixedMoveIssueItem &)>;
    static EditMixedMoveIssueItemFn &EditMixedMoveIssueItemSlot();
    static bool EditMixedMoveIssueItem(TMixedMoveIssueItem &request);

    // One item of an incoming mixed move; true on OK with the item in request.tempId.
    using EditMixedMoveReceiptItemFn = std::function<bool(TMixedMoveReceiptItem &)>;
    static EditMixedMoveReceiptItemFn &EditMixedMoveReceiptItemSlot();
    static bool EditMixedMoveReceiptItem(TMixedMoveReceiptItem &request);

    // The storno of a mixed move; true when a voucher was posted.
    using OpenMixedMoveStornoFn = std::function<bool(TMixedMoveStorno &)>;
    static OpenMixedMoveStornoFn &OpenMixedMoveStornoSlot();
    static bool OpenMixedMoveStorno(TMixedMoveStorno &request);

    // Looks the article number typed in the edit up, or chooses one; writes the number, a blank and
    // the name into the edit; true with the article in request.articleId. Until the slot is filled
    // the edit is cleared and the article is 0.
    using PickArticleIntoEditFn = std::function<bool(TArticleIntoEdit &)>;
    static PickArticleIntoEditFn &PickArticleIntoEditSlot();
    static bool PickArticleIntoEdit(TArticleIntoEdit &request);

    // The article search for the edit's text; writes the found article's number and name into the
    // edit; true with the article in request.articleId.
    using SearchArticleIntoEditFn = std::function<bool(TArticleIntoEdit &)>;
    static SearchArticleIntoEditFn &SearchArticleIntoEditSlot();
    static bool SearchArticleIntoEdit(TArticleIntoEdit &request);

    // The part number of a scanned code; on a miss the code itself, or empty when the miss is
    // reported.
    using BarcodeToPartNumberFn = std::function<QString(const QString &, bool)>;
    static BarcodeToPartNumberFn &BarcodeToPartNumberSlot();
    static QString BarcodeToPartNumber(const QString &scanned, bool reportMiss);

    // The stock movement list of an article; in choose mode true with the chosen movements.
    using ShowArticleStoreMovesFn = std::function<bool(TArticleStoreMovesRequest &)>;
    static ShowArticleStoreMovesFn &ShowArticleStoreMovesSlot();
    static bool ShowArticleStoreMoves(TArticleStoreMovesRequest &request);

    // The stock movement list in choose mode; true with the chosen movements.
    using ChooseStoreMovesFn = std::function<bool(TStoreMovesChoice &)>;
    static ChooseStoreMovesFn &ChooseStoreMovesSlot();
    static bool ChooseStoreMoves(TStoreMovesChoice &request);

    // The article master for a part; true with the new part text.
    using EditArticleMasterFn = std::function<bool(TArticleMasterEdit &)>;
    static EditArticleMasterFn &EditArticleMasterSlot();
    static bool EditArticleMaster(TArticleMasterEdit &request);

    // The parts-exchange search with the number preset, modal.
    using ShowPartExchangeSearchFn = std::function<void(QWidget *, const QString &)>;
    static ShowPartExchangeSearchFn &ShowPartExchangeSearchSlot();
    static void ShowPartExchangeSearch(QWidget *owner, const QString &partNumber);

    // The buyer orders list; in choose mode true with the chosen order items.
    using ShowBuyerOrdersFn = std::function<bool(TBuyerOrdersRequest &)>;
    static ShowBuyerOrdersFn &ShowBuyerOrdersSlot();
    static bool ShowBuyerOrders(TBuyerOrdersRequest &request);

    // The buyer orders in choose mode; true with the chosen items.
    using ChooseBuyerOrderItemsFn = std::function<bool(TBuyerOrderItemsChoice &)>;
    static ChooseBuyerOrderItemsFn &ChooseBuyerOrderItemsSlot();
    static bool ChooseBuyerOrderItems(TBuyerOrderItemsChoice &request);

    // The delivery note window; true when a note was written.
    using OpenShipmentVoucherFn = std::function<bool(TShipmentVoucherRequest &)>;
    static OpenShipmentVoucherFn &OpenShipmentVoucherSlot();
    static bool OpenShipmentVoucher(TShipmentVoucherRequest &request);

    // The receipt voucher; true when anything was changed or written.
    using OpenReceiptVoucherFn = std::function<bool(TReceiptVoucherRequest &)>;
    static OpenReceiptVoucherFn &OpenReceiptVoucherSlot();
    static bool OpenReceiptVoucher(TReceiptVoucherRequest &request);

    // The mixed moves voucher; true when a voucher was written.
    using OpenMixedMoveVoucherFn = std::function<bool(TMixedMoveVoucherRequest &)>;
    static OpenMixedMoveVoucherFn &OpenMixedMoveVoucherSlot();
    static bool OpenMixedMoveVoucher(TMixedMoveVoucherRequest &request);

    // The buyer order voucher; true when an order was written.
    using OpenBuyerOrderVoucherFn = std::function<bool(TBuyerOrderVoucherRequest &)>;
    static OpenBuyerOrderVoucherFn &OpenBuyerOrderVoucherSlot();
    static bool OpenBuyerOrderVoucher(TBuyerOrderVoucherRequest &request);

    // An unfinished counter voucher opened again; true when it was written.
    using OpenPendingCounterVoucherFn = std::function<bool(QWidget *, int)>;
    static OpenPendingCounterVoucherFn &OpenPendingCounterVoucherSlot();
    static bool OpenPendingCounterVoucher(QWidget *owner, int tempHeadId);

    // Prints a buyer order; whether it printed.
    using PrintBuyerOrderFn = std::function<bool(QWidget *, int)>;
    static PrintBuyerOrderFn &PrintBuyerOrderSlot();
    static bool PrintBuyerOrder(QWidget *owner, int headId);

    // Prints a written customer tender as after its writing; whether it printed.
    using PrintWrittenTenderFn = std::function<bool(QWidget *, int)>;
    static PrintWrittenTenderFn &PrintWrittenTenderSlot();
    static bool PrintWrittenTender(QWidget *owner, int tenderId);

    // The site move voucher on a temporary voucher; true when the voucher was written.
    using OpenSiteMoveVoucherFn = std::function<bool(TSiteMoveVoucherRequest &)>;
    static OpenSiteMoveVoucherFn &OpenSiteMoveVoucherSlot();
    static bool OpenSiteMoveVoucher(TSiteMoveVoucherRequest &request);

    // The sale return; true when it was written.
    using OpenShipmentStornoVoucherFn = std::function<bool(TShipmentStornoRequest &)>;
    static OpenShipmentStornoVoucherFn &OpenShipmentStornoVoucherSlot();
    static bool OpenShipmentStornoVoucher(TShipmentStornoRequest &request);

    // The return to the supplier; true when it was written.
    using OpenReturnSupplyVoucherFn = std::function<bool(TReturnSupplyRequest &)>;
    static OpenReturnSupplyVoucherFn &OpenReturnSupplyVoucherSlot();
    static bool OpenReturnSupplyVoucher(TReturnSupplyRequest &request);

    // The supplier order voucher of an order; true when it was written.
    using OpenSupplierOrderVoucherFn = std::function<bool(QWidget *, int)>;
    static OpenSupplierOrderVoucherFn &OpenSupplierOrderVoucherSlot();
    static bool OpenSupplierOrderVoucher(QWidget *owner, int supplierOrderHeadId);

    // The supplier orders in choose mode; true with the chosen order lines (none until the slot is
    // filled).
    using ChooseSupplierOrdersFn = std::function<bool(TSupplierOrdersChoice &)>;
    static ChooseSupplierOrdersFn &ChooseSupplierOrdersSlot();
    static bool ChooseSupplierOrders(TSupplierOrdersChoice &request);

    // The open supplier order head of the order proposal for the supplier or supplying site, made
    // when none exists; 0 on failure.
    using GetProposalHeadFn = std::function<int(QWidget *, int, int)>;
    static GetProposalHeadFn &GetProposalHeadSlot();
    static int GetProposalHead(QWidget *proposal, int supplierId, int supplyingSiteId);

    // The delivery-note list as a chooser; true with the chosen notes.
    using ChooseShipmentNotesFn = std::function<bool(TShipmentNotesChoice &)>;
    static ChooseShipmentNotesFn &ChooseShipmentNotesSlot();
    static bool ChooseShipmentNotes(TShipmentNotesChoice &request);

    // The received-invoice window; true when an invoice was written.
    using OpenSupplierInvoiceFn = std::function<bool(TSupplierInvoiceRequest &)>;
    static OpenSupplierInvoiceFn &OpenSupplierInvoiceSlot();
    static bool OpenSupplierInvoice(TSupplierInvoiceRequest &request);

    // A received invoice shown read-only.
    using ShowSupplierInvoiceFn = std::function<void(QWidget *, int, int)>;
    static ShowSupplierInvoiceFn &ShowSupplierInvoiceSlot();
    static void ShowSupplierInvoice(QWidget *owner, int tempHeadId, int invoiceId);

    // The configurable import of a file format ("invoice_read": lines of an invoice read
    // from the partner's file into a temporary voucher); true when it ran.
    using RunInvoiceReadImportFn = std::function<bool(QWidget *, const QString &, const QVariant &)>;
    static RunInvoiceReadImportFn &RunInvoiceReadImportSlot();
    static bool RunInvoiceReadImport(QWidget *owner, const QString &format, const QVariant &document);

    // The receipt item dialog; true on OK with the item in request.tempId.
    using EditReceiptItemFn = std::function<bool(TReceiptItemEdit &)>;
    static EditReceiptItemFn &EditReceiptItemSlot();
    static bool EditReceiptItem(TReceiptItemEdit &request);

    // The billing data list; true when closed with OK, the chosen data in the request.
    using ShowBillingDataFn = std::function<bool(TBillingDataRequest &)>;
    static ShowBillingDataFn &ShowBillingDataSlot();
    static bool ShowBillingData(TBillingDataRequest &request);

    // The buyer orders that a received part can serve, shown only when there are any.
    using ShowBuyerOrdersToReserveFn = std::function<void(QWidget *, const QVariant &)>;
    static ShowBuyerOrdersToReserveFn &ShowBuyerOrdersToReserveSlot();
    static void ShowBuyerOrdersToReserve(QWidget *owner, const QVariant &document);

    // The work item editor of a job; true on OK with the item in request.itemId.
    using EditJobWorkItemFn = std::function<bool(TWorkItemEditRequest &)>;
    static EditJobWorkItemFn &EditJobWorkItemSlot();
    static bool EditJobWorkItem(TWorkItemEditRequest &request);

    // The workshop job search in choose mode; the chosen job, 0 when none.
    using ChooseWorkshopJobFn = std::function<int(TWorkshopJobChoice &)>;
    static ChooseWorkshopJobFn &ChooseWorkshopJobSlot();
    static int ChooseWorkshopJob(TWorkshopJobChoice &request);

    // The parts issue of a repair order; true when something was issued.
    using OpenWorkformPartsMoveFn = std::function<bool(TWorkformPartsMoveArgs &)>;
    static OpenWorkformPartsMoveFn &OpenWorkformPartsMoveSlot();
    static bool OpenWorkformPartsMove(TWorkformPartsMoveArgs &request);

    // The repair-order search of the parts issue, modal.
    using ShowWorkformSearchForMoveFn = std::function<void(QWidget *, bool)>;
    static ShowWorkformSearchForMoveFn &ShowWorkformSearchForMoveSlot();
    static void ShowWorkformSearchForMove(QWidget *owner, bool buyerOrder);

    // The service product-line register in choose mode; true with the chosen line.
    using ChooseWorkOrderProductLineFn = std::function<bool(TProductLineChoice &)>;
    static ChooseWorkOrderProductLineFn &ChooseWorkOrderProductLineSlot();
    static bool ChooseWorkOrderProductLine(TProductLineChoice &request);

    // An unfinished tyre storage voucher opened again.
    using ReopenTyreStorageTempVoucherFn = std::function<bool(QWidget *, int)>;
    static ReopenTyreStorageTempVoucherFn &ReopenTyreStorageTempVoucherSlot();
    static bool ReopenTyreStorageTempVoucher(QWidget *owner, int tempHeadId);

    // The vehicle claims and costs register as a chooser; true with the chosen claims (none until
    // the slot is filled).
    using ChooseVhcClaimsFn = std::function<bool(TVhcClaimsChoice &)>;
    static ChooseVhcClaimsFn &ChooseVhcClaimsSlot();
    static bool ChooseVhcClaims(TVhcClaimsChoice &request);

    // The start window of a server import or export job by a stored file format.
    using ShowFileFormatStartFn = std::function<void(const TFileFormatStart &)>;
    static ShowFileFormatStartFn &ShowFileFormatStartSlot();
    static void ShowFileFormatStart(const TFileFormatStart &request);

    // The customs document export; with exportOnly it exports without showing the window.
    using RunKompaktZollExportFn = std::function<void(QWidget *, bool)>;
    static RunKompaktZollExportFn &RunKompaktZollExportSlot();
    static void RunKompaktZollExport(QWidget *owner, bool exportOnly);

    // The server background-job log filtered to a job. Until the slot is filled the program's job
    // log opener answers.
    using ShowServerJobsViewFn = std::function<void(QWidget *, const QString &, bool)>;
    static ShowServerJobsViewFn &ShowServerJobsViewSlot();
    static void ShowServerJobsView(QWidget *owner, const QString &jobId, bool longWait);
    // The same log preset to file formats (keys joined by commas); without its own slot it
    // falls back to the log of the job alone.
    using ShowServerJobsOfFormatFn = std::function<void(QWidget *, const QString &, const QString &)>;
    static ShowServerJobsOfFormatFn &ShowServerJobsOfFormatSlot();
    static void ShowServerJobsOfFormat(QWidget *owner, const QString &jobId, const QString &formatKeys);

    // Imports a parts order file of the importer's system; true when it was loaded.
    using ImportSprintPartsOrderFileFn = std::function<bool(TSprintOrderImport &)>;
    static ImportSprintPartsOrderFileFn &ImportSprintPartsOrderFileSlot();
    static bool ImportSprintPartsOrderFile(TSprintOrderImport &request);

    // Sends a temporary buyer order to the importer: the request's temporary head, importer
    // user and site, own order number, order type and memo; true with the importer's order
    // number and the sent order's head id.
    using SendBuyerOrderFn = std::function<bool(TBuyerOrderSend &)>;
    static SendBuyerOrderFn &SendBuyerOrderSlot();
    static bool SendBuyerOrder(TBuyerOrderSend &request);

    // Loads the importer's old articles of a part number into the data set.
    using SearchOldArticlesFn = std::function<bool(int, const QString &, TDataSet *)>;
    static SearchOldArticlesFn &SearchOldArticlesSlot();
    static bool SearchOldArticles(int customerId, const QString &partNumber, TDataSet *result);

    // The stock and locator correction of one stock place of a part; true when it
    // changed something.
    using ShowStockCorrectionFn = std::function<bool(const TStockCorrectionRequest &)>;
    static ShowStockCorrectionFn &ShowStockCorrectionSlot();
    static bool ShowStockCorrection(const TStockCorrectionRequest &request);
    // The part's order report and its receipts and sales report.
    using ShowPartReportFn = std::function<bool(QWidget *, int, const QString &)>;
    static ShowPartReportFn &ShowPartOrderReportSlot();
    static bool ShowPartOrderReport(QWidget *owner, int partId, const QString &partNumber);
    static ShowPartReportFn &ShowPartReceiptsSalesReportSlot();
    static bool ShowPartReceiptsSalesReport(QWidget *owner, int partId, const QString &partNumber);

    // The ECAT shopping list chooser of a buyer; true with the chosen list's head id and name.
    using ChooseEcatShoppingListFn = std::function<bool(QWidget *, int, int &, QString &)>;
    static ChooseEcatShoppingListFn &ChooseEcatShoppingListSlot();
    static bool ChooseEcatShoppingList(QWidget *owner, int customerId, int &listHeadId, QString &listName);

    // The stock movements of the move types and a project.
    using ShowStockMoveListFn = std::function<void(QWidget *, const QList<int> &, const QString &)>;
    static ShowStockMoveListFn &ShowStockMoveListSlot();
    static void ShowStockMoveList(QWidget *owner, const QList<int> &moveTypes, const QString &projectId);
    // Waits for a server job to end and gives its status and result file. The data-exchange
    // area fills it with a wait that shows no window; the job log replaces that with its
    // waiting mode.
    using ShowServerJobResultFn = std::function<void(TServerJobWait &)>;
    static ShowServerJobResultFn &ShowServerJobResultSlot();
    static void ShowServerJobResult(TServerJobWait &request);
};
