#pragma once
// The services the invoicing windows take from later areas, and the ones they offer.
// A later area (the parts counter's article line editor, the cash side) fills its slot
// at start-up; until it does, the slot says "This function is not available in this
// version." with the owning area and returns the "nothing done" value.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TDataSet;

// The sale line editor of a sale, a delivery note or a counter voucher: a new line, a
// change of an existing line, or a read-only view.
struct TSaleArticleItemRequest
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, itemNo = 0, customerId = 0;
    // 0 for a new line.
    int partId = 0;
    int partGroupId = 0;
    // In and out.
    int discountId = 0, priceMultiplierId = 0;
    int vatId = 0, exportTypeId = 0, unitId = 0;
    // The store type of the line's stock, or for item type 4 the lost-sale type.
    int storeType = 0;
    int stockId = 0, buyerOrderId = 0, tenderId = 0, statcodeId = 0, currencyId = 0, currencyDecimals = 0;
    int agentId = 0, storeMoveId = 0;
    double unitPrice = 0, quantity = 0, freeQuantity = 0, referenceSupplierPrice = 0;
    QDate itemDate;
    // In and out.
    double discountPercent = 0;
    double keptDiscountPercent = 0, vatRate = 0, listPrice = 0, costPrice = 0, currencyUnitPrice = 0;
    double exchangeRate = 1, netValue = 0, currencyNetValue = 0, vatValue = 0, currencyVatValue = 0;
    // Part number, a blank and the name.
    QString partText;
    QString memo, voucherCurrency, projectGuid;
    bool restrictItemTypes = false, pricesEditable = true;
    // In and out: the temporary item (0 for a new line; -1 when a part menu was expanded
    // into several lines) and the item type.
    int itemId = 0, itemType = 1;
    // Out: an existing item of the same kind found on the voucher (0 when none), whether
    // or not the user confirmed.
    int existingItemId = 0;
    // False opens the view.
    bool editable = true;
    bool vatExempt = false, consignmentAllowed = false;
    QString makeCode;
    // The make-specific sale classification.
    bool sprintType2 = false, sprintType3 = false, sprintTypeEditable = false;
    int sprintSaleTypeId = 0;
    // The allowed item types (may be none), and the caller's line rows whose current
    // record is updated on OK (may be none).
    TDataSet *allowedItemTypes = nullptr, *lines = nullptr;
    // The fulfilment date; null for none.
    QDate voucherDate;
    bool type2Voucher = false, negativeQuantitiesAllowed = false;
    double quantityLimit = 0;
    int originalItemId = 0, supplierOrderTypeId = 0, supplierId = 0;
    bool sellAtRaisedPrice = false, stockBound = false, itemNoEditable = false, discountIntoUnitPrice = false;
    bool warnOnZeroPrice = false, unitPriceMandatory = false;
    int priceType = 1;
    // Handed on to the part lookup.
    QString lookupText;
    double surchargePercent = 0;
    bool onSupplierPriceList = false;
    int costCoverId = 0, originalInvoiceId = 0;
    QString originalInvoiceText;
    bool noPreviousInvoice = false;
    // Out: the user confirmed with the keypad's plus on a new line, and the rounded item
    // number differs from the one given.
    bool nextLine = false, itemNoChanged = false;
};

// A Sprint part's sale type starts at 2 for a buyer of the exceptional customer type and at
// 3 under a prefix whose sales need not go to Sprint, changeable where `editable`; a changed
// line (`line` given: a field of the caller's line rows by its upper-case name) opens with
// its part's make code and the type it was sold under.
void PresetSprintSaleType(TSaleArticleItemRequest &request, bool exceptionalBuyer, bool notToSprint, bool editable,
                          const std::function<QVariant(const QString &field)> &line = {});

// A written invoice printed and settled in cash on a cash desk.
struct TInvoiceCashPayRequest
{
    QWidget *owner = nullptr;
    int cashDeskId = 0, invoiceId = 0;
    int flags = 0;
    int currencyDecimals = 0;
};

// The payability of a received invoice.
struct TInvoicePayableInfo
{
    QWidget *owner = nullptr;
    // In and out.
    bool payable = false;
    QString memo;
    bool readOnly = false;
    int invoiceId = 0;
    QString invoiceNumber, invoiceGuid;
};

class TInvoicingServices
{
public:
    // The quantity units' chooser of the parts master data (a unit may be added there):
    // the unit chosen, else the one given.
    using ArtUnitChooser = std::function<int(QWidget *owner, int currentId)>;
    static ArtUnitChooser &ArtUnitChooserSlot();
    static int ChooseArtUnit(QWidget *owner, int currentId);
    // Parts counter: the sale line editor; true when a line was written (its id in
    // request.itemId).
    using ArticleItemEditor = std::function<bool(TSaleArticleItemRequest &request)>;
    static ArticleItemEditor &ArticleItemEditorSlot();
    static bool EditSaleArticleItem(TSaleArticleItemRequest &request);
    // The article line editor (type 1) and the credit line from an earlier invoice (type
    // -1) of a temporary voucher, with the editor's defaults otherwise; negative quantities
    // only where the caller allows them.
    static bool EditArticleItem(QWidget *owner, int itemType, int tempHeadId, int &itemId,
                                bool negativeQuantitiesAllowed = false,
                                const std::function<void(TSaleArticleItemRequest &request)> &prepare = {});

    // Cash desk: the print and cash settlement of a written invoice; the invoice stays
    // written whatever it answers.
    using PrintInvoiceAndPayCashFn = std::function<bool(const TInvoiceCashPayRequest &request)>;
    static PrintInvoiceAndPayCashFn &PrintInvoiceAndPayCashSlot();
    static bool PrintInvoiceAndPayCash(const TInvoiceCashPayRequest &request);
    // A written cash or card invoice (pay kind 1 or 3) goes at once to the automatic cash
    // desk when one is set and a card terminal is installed; false when it was not offered.
    static bool OfferInvoiceAtAutomaticCashDesk(QWidget *owner, int invoiceId, int payKind, int currencyId);

    // Cash desk: the Czech electronic sales record sending of a cash document.
    using RunCzEetCommunicationFn = std::function<void(QWidget *owner, const QString &documentGuid)>;
    static RunCzEetCommunicationFn &RunCzEetCommunicationSlot();
    static void RunCzEetCommunication(QWidget *owner, const QString &documentGuid);

    // The payability window of a received invoice; true when closed with "Rendben", the
    // new values in the request.
    using EditInvoicePayableInfoFn = std::function<bool(TInvoicePayableInfo &request)>;
    static EditInvoicePayableInfoFn &EditInvoicePayableInfoSlot();
    static bool EditInvoicePayableInfo(TInvoicePayableInfo &request);

    // Whether the payability of received invoices is in use; false, silently, until the
    // slot is filled.
    using IsInvoicePayableInfoUsedFn = std::function<bool()>;
    static IsInvoicePayableInfoUsedFn &IsInvoicePayableInfoUsedSlot();
    static bool IsInvoicePayableInfoUsed();

    // The file-format runner's list of invoice readers, as the invoice search opens it
    // (no format, customer or invoice preset; the report line number given).
    using ShowInvoiceReadImportFn = std::function<void(QWidget *owner, int reportLineNo)>;
    static ShowInvoiceReadImportFn &ShowInvoiceReadImportSlot();
    static void ShowInvoiceReadImport(QWidget *owner, int reportLineNo);

    // The invoice print (the print dialog); tests and the e-mail delivery replace it.
    using InvoicePrinter = std::function<bool(QWidget *owner, int invoiceId, bool printParam)>;
    static InvoicePrinter &InvoicePrinterSlot();
    static bool PrintInvoice(QWidget *owner, int invoiceId, bool printParam);
    // The print of an authority correction: the document names the pay type and dates the
    // printout carries instead of the stored ones.
    using CorrectedInvoicePrinter =
        std::function<bool(QWidget *owner, int invoiceId, bool printParam, const QVariant &correction)>;
    static CorrectedInvoicePrinter &CorrectedInvoicePrinterSlot();
    static bool PrintCorrectedInvoice(QWidget *owner, int invoiceId, bool printParam, const QVariant &correction);

    // The supplier invoice form, modal and editable, for a prepared voucher of the prefix
    // (a received invoice's correction); the id of the invoice written, 0 when none.
    using EditSupplierInvoiceFn = std::function<int(QWidget *owner, int tempHeadId, const QString &prefix)>;
    static EditSupplierInvoiceFn &EditSupplierInvoiceSlot();
    static int EditSupplierInvoice(QWidget *owner, int tempHeadId, const QString &prefix);

    // The delivery of an issued invoice by e-mail.
    static void SendInvoice(QWidget *owner, int invoiceId);

    // An error of the online-invoice reporting raised by a write: the message window.
    static void HandleNavOnlineInvoiceError(const QString &text);
};

// The change log of an invoice ("Naplo"): the log viewer of the invoice's record.
void ShowInvoiceHistory(QWidget *owner, int invoiceId, const QString &invoiceNumber);
// How envelopes are printed: the printer (-1 the default), the envelope format (empty
// for the default one) and whether the sender is printed.
struct TEnvelopePrint
{
    int printerIndex = -1;
    QString format;
    bool sender = true;
};
// The envelope print ("Boríték nyomtatás") for one partner or the partners of invoices;
// the bank statements' area prints them.
void PrintEnvelopes(QWidget *owner, int customerId, const QList<int> &invoiceIds,
                    const TEnvelopePrint &print = TEnvelopePrint());

// The main menu's openers and the hooks the invoicing area fills.
void RegisterInvoicingModule();
// The opener "ShowOpeningInvoices" (order number, partner, kind, net, gross), as the module
// registers it.
void RegisterOpeningInvoicesOpener();
