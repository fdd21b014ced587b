/*
 * Lets callers reach parts, workshop, exchange and other module windows without linking to the
 * code that implements them. Each service is a pair: a slot accessor that returns a reference to
 * one process-wide callable, and a method that passes that callable to its handler's arguments.
 * Most methods do so through qiro::RunSlot, giving it the module name and the answer for an empty
 * slot; a few test the slot themselves because they have more to do when it is empty. A module
 * must therefore fill its slot before the first call that is to reach it. ReadStoreItem stands
 * apart and just converts one row.
 */
#include "parts/common/partsservices.h"

#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QLineEdit>

// The reference is both how a module installs its handler and how the method below finds it. There
// is one place per service, so a second assignment replaces the first handler rather than adding
// to it. The other accessors work the same way.
TPartsServices::OpenStoreListChooserFn &TPartsServices::OpenStoreListChooserSlot()
{
    // A function-local static is built on first use, so a module may register during static
    // initialization of another source file without meeting an unconstructed slot.
    static OpenStoreListChooserFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The row is read through a callback by column name, so the same conversion serves a data set, a
// grid row or any other source that can answer for these names. Fields of the item that are not
// assigned here keep their values.
void ReadStoreItem(TStoreItemArgs &item, const std::function<QVariant(const char *)> &value)
{
    // A null or non-numeric value converts to 0 here and in the other number columns, so a missing
    // id cannot be told from a stored 0.
    item.itemNo = value("ITEM_NO").toInt();
    item.partId = value("ART_ID").toInt();
    item.unitId = value("UNIT_ID").toInt();
    item.price = value("PRICE").toDouble();
    item.quantity = value("QUANTITY").toDouble();
    item.memo = value("MEMO").toString();
    item.serialNumber = value("SERIAL_NUMBER").toString();
    // Trimming removes the joining blank when one side is empty: number "A12" and description
    // "Filter" give "A12 Filter", while an empty number gives "Filter" without a leading blank.
    item.partText = (value("ART_NUMBER").toString() + u' ' + value("DESCRIPTION").toString()).trimmed();
}

// The request is passed by non-const reference, so a handler can write the user's choice into it;
// the returned bool only says how the call went. The other methods taking a request this way
// follow the same pattern.
bool TPartsServices::OpenStoreListChooser(TStoreListChoice &request)
{
    // The false is the answer for an empty slot. A handler may return false as well, so a caller
    // cannot tell a missing module from a refusal by the result alone.
    return qiro::RunSlot(OpenStoreListChooserSlot(), "parts", false, request);
}

TPartsServices::ChooseStoreItemsFn &TPartsServices::ChooseStoreItemsSlot()
{
    static ChooseStoreItemsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseStoreItems(TStoreItemsRequest &request)
{
    return qiro::RunSlot(ChooseStoreItemsSlot(), "parts", false, request);
}

TPartsServices::ViewMoveVoucherFn &TPartsServices::ViewMoveVoucherSlot()
{
    static ViewMoveVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::ViewMoveVoucher(QWidget *owner, int voucherId)
{
    // NoAnswer takes the place of a fallback value because the service returns nothing; the caller
    // does not learn whether a window was opened.
    qiro::RunSlot(ViewMoveVoucherSlot(), "parts", qiro::NoAnswer, owner, voucherId);
}

TPartsServices::PrintMoveVoucherFn &TPartsServices::PrintMoveVoucherSlot()
{
    static PrintMoveVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The arguments go to the handler unchanged and in this order, so a change to this signature needs
// the same change in the slot type and in the handler that fills it.
bool TPartsServices::PrintMoveVoucher(QWidget *owner, int voucherId, bool directPrint, const QString &order)
{
    return qiro::RunSlot(PrintMoveVoucherSlot(), "parts", false, owner, voucherId, directPrint, order);
}

TPartsServices::ChooseArtUnitFn &TPartsServices::ChooseArtUnitSlot()
{
    static ChooseArtUnitFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TPartsServices::ChooseArtUnit(QWidget *owner, int currentId, bool newAllowed, bool modifyAllowed)
{
    // currentId is passed twice: first as the answer for an empty slot, then as an argument for
    // the handler. A caller holding unit 7 gets 7 back when no handler is installed, so assigning
    // the result does not wipe its field.
    return qiro::RunSlot(ChooseArtUnitSlot(), "parts", currentId, owner, currentId, newAllowed, modifyAllowed);
}

TPartsServices::ChooseMarginFn &TPartsServices::ChooseMarginSlot()
{
    static ChooseMarginFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TPartsServices::ChooseMargin(QWidget *owner, int currentId, bool newAllowed, bool modifyAllowed)
{
    // As with the units, the empty-slot answer is the margin already chosen; 0 here would make
    // callers drop a valid margin.
    return qiro::RunSlot(ChooseMarginSlot(), "parts", currentId, owner, currentId, newAllowed, modifyAllowed);
}

TPartsServices::ChooseUserStatcodeFn &TPartsServices::ChooseUserStatcodeSlot()
{
    static ChooseUserStatcodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TPartsServices::ChooseUserStatcode(TUserStatcodeChoice &request)
{
    // The key to fall back on travels inside the request here, so a caller must set codeId before
    // the call, even if it only wants to keep what it has.
    return qiro::RunSlot(ChooseUserStatcodeSlot(), "parts", request.codeId, request);
}

TPartsServices::EditUserStatCodeFn &TPartsServices::EditUserStatCodeSlot()
{
    static EditUserStatCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditUserStatCode(TUserStatCodeEdit &request)
{
    // With false as the empty-slot answer, a caller that reloads its list only on true leaves it
    // alone when no editor is installed.
    return qiro::RunSlot(EditUserStatCodeSlot(), "parts", false, request);
}

TPartsServices::EditArticleSellPricesFn &TPartsServices::EditArticleSellPricesSlot()
{
    static EditArticleSellPricesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditArticleSellPrices(TArticleSellPricesRequest &request)
{
    return qiro::RunSlot(EditArticleSellPricesSlot(), "parts", false, request);
}

TPartsServices::ShowSupplierPartDataFn &TPartsServices::ShowSupplierPartDataSlot()
{
    static ShowSupplierPartDataFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowSupplierPartData(TSupplierPartDataRequest &request)
{
    return qiro::RunSlot(ShowSupplierPartDataSlot(), "parts", false, request);
}

TPartsServices::OpenCustomerPartDataFn &TPartsServices::OpenCustomerPartDataSlot()
{
    static OpenCustomerPartDataFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenCustomerPartData(TCustomerPartDataRequest &request)
{
    return qiro::RunSlot(OpenCustomerPartDataSlot(), "parts", false, request);
}

TPartsServices::ChoosePartSupplierFn &TPartsServices::ChoosePartSupplierSlot()
{
    static ChoosePartSupplierFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Returns a supplier id, not a success flag: a caller detects a change by comparing the result
// with the id it put in the request.
int TPartsServices::ChoosePartSupplier(TPartSupplierChoice &request)
{
    // An empty slot answers with the supplier already set, so the request must carry it in
    // currentSupplierId beforehand.
    return qiro::RunSlot(ChoosePartSupplierSlot(), "parts", request.currentSupplierId, request);
}

TPartsServices::ChooseInvoicePartNumberFn &TPartsServices::ChooseInvoicePartNumberSlot()
{
    static ChooseInvoicePartNumberFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseInvoicePartNumber(TInvoicePartNumberChoice &request)
{
    return qiro::RunSlot(ChooseInvoicePartNumberSlot(), "parts", false, request);
}

TPartsServices::ShowStyleHelpFn &TPartsServices::ShowStyleHelpSlot()
{
    static ShowStyleHelpFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Ids and names arrive as two separate lists and are handed on as they are; their lengths are not
// compared here.
void TPartsServices::ShowStyleHelp(QWidget *owner, const QList<int> &styleIds, const QStringList &names)
{
    qiro::RunSlot(ShowStyleHelpSlot(), "parts", qiro::NoAnswer, owner, styleIds, names);
}

TPartsServices::ShowCustomerDiscountInfoFn &TPartsServices::ShowCustomerDiscountInfoSlot()
{
    static ShowCustomerDiscountInfoFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request is const and nothing is returned, so this is display only: no choice can come back
// to the caller.
void TPartsServices::ShowCustomerDiscountInfo(const TCustomerDiscountInfo &request)
{
    qiro::RunSlot(ShowCustomerDiscountInfoSlot(), "parts", qiro::NoAnswer, request);
}

TPartsServices::AskDocumentProjectFn &TPartsServices::AskDocumentProjectSlot()
{
    static AskDocumentProjectFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::AskDocumentProject(TDocumentProjectRequest &request)
{
    // False leaves the caller without a project answer, whether the handler gave it or the slot
    // was empty.
    return qiro::RunSlot(AskDocumentProjectSlot(), "parts", false, request);
}

TPartsServices::OpenTenderVoucherFn &TPartsServices::OpenTenderVoucherSlot()
{
    static OpenTenderVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenTenderVoucher(TTenderVoucherRequest &request)
{
    return qiro::RunSlot(OpenTenderVoucherSlot(), "parts", false, request);
}

TPartsServices::EditBuyerOrderMemoFn &TPartsServices::EditBuyerOrderMemoSlot()
{
    static EditBuyerOrderMemoFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditBuyerOrderMemo(TBuyerOrderMemo &request)
{
    return qiro::RunSlot(EditBuyerOrderMemoSlot(), "parts", false, request);
}

TPartsServices::ChooseTenderItemsFn &TPartsServices::ChooseTenderItemsSlot()
{
    static ChooseTenderItemsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseTenderItems(TTenderItemsChoice &request)
{
    // The chosen items can come back only through the request, since the result has room for no
    // more than yes or no.
    return qiro::RunSlot(ChooseTenderItemsSlot(), "parts", false, request);
}

TPartsServices::EditTenderItemFn &TPartsServices::EditTenderItemSlot()
{
    static EditTenderItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditTenderItem(TTenderItemEdit &request)
{
    return qiro::RunSlot(EditTenderItemSlot(), "parts", false, request);
}

TPartsServices::OpenSiteOrderVoucherFn &TPartsServices::OpenSiteOrderVoucherSlot()
{
    static OpenSiteOrderVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenSiteOrderVoucher(TSiteOrderVoucherRequest &request)
{
    return qiro::RunSlot(OpenSiteOrderVoucherSlot(), "parts", false, request);
}

TPartsServices::EditSupplierOrderItemFn &TPartsServices::EditSupplierOrderItemSlot()
{
    static EditSupplierOrderItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditSupplierOrderItem(TSupplierOrderItemEdit &request)
{
    return qiro::RunSlot(EditSupplierOrderItemSlot(), "parts", false, request);
}

TPartsServices::EditOrderProposalItemFn &TPartsServices::EditOrderProposalItemSlot()
{
    static EditOrderProposalItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditOrderProposalItem(TOrderProposalItemEdit &request)
{
    return qiro::RunSlot(EditOrderProposalItemSlot(), "parts", false, request);
}

TPartsServices::OpenBuyerReserveFn &TPartsServices::OpenBuyerReserveSlot()
{
    static OpenBuyerReserveFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Unlike most bool services here, the request is const, so the result is all a handler can hand
// back through this call.
bool TPartsServices::OpenBuyerReserve(const TBuyerReserveRequest &request)
{
    return qiro::RunSlot(OpenBuyerReserveSlot(), "parts", false, request);
}

TPartsServices::EditMixedMoveIssueItemFn &TPartsServices::EditMixedMoveIssueItemSlot()
{
    static EditMixedMoveIssueItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditMixedMoveIssueItem(TMixedMoveIssueItem &request)
{
    // Issue and receipt items of a mixed move have separate request types and separate slots, so
    // installing one editor does not make the other available.
    return qiro::RunSlot(EditMixedMoveIssueItemSlot(), "parts", false, request);
}

TPartsServices::EditMixedMoveReceiptItemFn &TPartsServices::EditMixedMoveReceiptItemSlot()
{
    static EditMixedMoveReceiptItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditMixedMoveReceiptItem(TMixedMoveReceiptItem &request)
{
    return qiro::RunSlot(EditMixedMoveReceiptItemSlot(), "parts", false, request);
}

TPartsServices::OpenMixedMoveStornoFn &TPartsServices::OpenMixedMoveStornoSlot()
{
    static OpenMixedMoveStornoFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenMixedMoveStorno(TMixedMoveStorno &request)
{
    return qiro::RunSlot(OpenMixedMoveStornoSlot(), "parts", false, request);
}

TPartsServices::PickArticleIntoEditFn &TPartsServices::PickArticleIntoEditSlot()
{
    static PickArticleIntoEditFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Written out instead of using RunSlot because an empty slot must do more than answer: the edit
// and its article id have to be emptied together, or the window would keep an article nobody
// picked. With articleId 42 and no handler, the caller gets false, articleId 0 and a blank edit.
bool TPartsServices::PickArticleIntoEdit(TArticleIntoEdit &request)
{
    // The handler's answer is returned directly, so everything below runs only when the slot is
    // empty. With a handler installed, the state of the edit is up to that handler.
    if (PickArticleIntoEditSlot())
        return PickArticleIntoEditSlot()(request);
    // RunSlot is bypassed on this path, so the user has to be told here that the module is
    // missing.
    qiro::ShowServiceNotAvailable("parts");
    // The id goes first: clearing the edit emits textChanged if it held text, and anything
    // listening then already finds no article in the request.
    request.articleId = 0;
    // The request may come without an edit; then only the id is reset.
    if (request.edit)
        request.edit->clear();
    return false;
}

TPartsServices::SearchArticleIntoEditFn &TPartsServices::SearchArticleIntoEditSlot()
{
    static SearchArticleIntoEditFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Takes the same request type as PickArticleIntoEdit but does no clearing of its own when the slot
// is empty, so the typed text and the article id are not reset here.
bool TPartsServices::SearchArticleIntoEdit(TArticleIntoEdit &request)
{
    return qiro::RunSlot(SearchArticleIntoEditSlot(), "parts", false, request);
}

TPartsServices::BarcodeToPartNumberFn &TPartsServices::BarcodeToPartNumberSlot()
{
    static BarcodeToPartNumberFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Turns a scanned text into a part number. The result is meant to be used in place of the input,
// so callers need no branch for an installation without barcode handling.
QString TPartsServices::BarcodeToPartNumber(const QString &scanned, bool reportMiss)
{
    // The first scanned is the empty-slot answer, the second the handler's argument: without a
    // handler "4006381" comes back as "4006381" and is searched as if it had been typed.
    return qiro::RunSlot(BarcodeToPartNumberSlot(), "parts", scanned, scanned, reportMiss);
}

TPartsServices::ShowArticleStoreMovesFn &TPartsServices::ShowArticleStoreMovesSlot()
{
    static ShowArticleStoreMovesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowArticleStoreMoves(TArticleStoreMovesRequest &request)
{
    return qiro::RunSlot(ShowArticleStoreMovesSlot(), "parts", false, request);
}

TPartsServices::ChooseStoreMovesFn &TPartsServices::ChooseStoreMovesSlot()
{
    static ChooseStoreMovesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseStoreMoves(TStoreMovesChoice &request)
{
    // The moves picked come back in the request; read them only after a true result.
    return qiro::RunSlot(ChooseStoreMovesSlot(), "parts", false, request);
}

TPartsServices::EditArticleMasterFn &TPartsServices::EditArticleMasterSlot()
{
    static EditArticleMasterFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditArticleMaster(TArticleMasterEdit &request)
{
    return qiro::RunSlot(EditArticleMasterSlot(), "parts", false, request);
}

TPartsServices::ShowPartExchangeSearchFn &TPartsServices::ShowPartExchangeSearchSlot()
{
    static ShowPartExchangeSearchFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::ShowPartExchangeSearch(QWidget *owner, const QString &partNumber)
{
    // The part number is handed on without trimming or a check for emptiness, so an empty one
    // reaches the handler too.
    qiro::RunSlot(ShowPartExchangeSearchSlot(), "parts", qiro::NoAnswer, owner, partNumber);
}

TPartsServices::ShowBuyerOrdersFn &TPartsServices::ShowBuyerOrdersSlot()
{
    static ShowBuyerOrdersFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowBuyerOrders(TBuyerOrdersRequest &request)
{
    return qiro::RunSlot(ShowBuyerOrdersSlot(), "parts", false, request);
}

TPartsServices::ChooseBuyerOrderItemsFn &TPartsServices::ChooseBuyerOrderItemsSlot()
{
    static ChooseBuyerOrderItemsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseBuyerOrderItems(TBuyerOrderItemsChoice &request)
{
    // Separate from ShowBuyerOrders above: each has its own slot and request type, so a module has
    // to install both to offer the list and the choice of items.
    return qiro::RunSlot(ChooseBuyerOrderItemsSlot(), "parts", false, request);
}

TPartsServices::OpenShipmentVoucherFn &TPartsServices::OpenShipmentVoucherSlot()
{
    static OpenShipmentVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenShipmentVoucher(TShipmentVoucherRequest &request)
{
    // Opening a voucher goes through one service per voucher kind, each with its own request type;
    // the compiler thus rejects a request sent to the wrong kind.
    return qiro::RunSlot(OpenShipmentVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenReceiptVoucherFn &TPartsServices::OpenReceiptVoucherSlot()
{
    static OpenReceiptVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenReceiptVoucher(TReceiptVoucherRequest &request)
{
    return qiro::RunSlot(OpenReceiptVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenMixedMoveVoucherFn &TPartsServices::OpenMixedMoveVoucherSlot()
{
    static OpenMixedMoveVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenMixedMoveVoucher(TMixedMoveVoucherRequest &request)
{
    return qiro::RunSlot(OpenMixedMoveVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenBuyerOrderVoucherFn &TPartsServices::OpenBuyerOrderVoucherSlot()
{
    static OpenBuyerOrderVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenBuyerOrderVoucher(TBuyerOrderVoucherRequest &request)
{
    return qiro::RunSlot(OpenBuyerOrderVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenPendingCounterVoucherFn &TPartsServices::OpenPendingCounterVoucherSlot()
{
    static OpenPendingCounterVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Takes the id of the temporary head directly instead of a request, so nothing but the bool can
// come back.
bool TPartsServices::OpenPendingCounterVoucher(QWidget *owner, int tempHeadId)
{
    return qiro::RunSlot(OpenPendingCounterVoucherSlot(), "parts", false, owner, tempHeadId);
}

TPartsServices::PrintBuyerOrderFn &TPartsServices::PrintBuyerOrderSlot()
{
    static PrintBuyerOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::PrintBuyerOrder(QWidget *owner, int headId)
{
    // headId is not checked here; 0 or a negative id reaches the handler as it is.
    return qiro::RunSlot(PrintBuyerOrderSlot(), "parts", false, owner, headId);
}

TPartsServices::PrintWrittenTenderFn &TPartsServices::PrintWrittenTenderSlot()
{
    static PrintWrittenTenderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::PrintWrittenTender(QWidget *owner, int tenderId)
{
    // Same shape as PrintBuyerOrder, but the number is a tender id. Both are plain ints, so mixing
    // the two services up compiles without complaint.
    return qiro::RunSlot(PrintWrittenTenderSlot(), "parts", false, owner, tenderId);
}

TPartsServices::OpenSiteMoveVoucherFn &TPartsServices::OpenSiteMoveVoucherSlot()
{
    static OpenSiteMoveVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenSiteMoveVoucher(TSiteMoveVoucherRequest &request)
{
    return qiro::RunSlot(OpenSiteMoveVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenShipmentStornoVoucherFn &TPartsServices::OpenShipmentStornoVoucherSlot()
{
    static OpenShipmentStornoVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenShipmentStornoVoucher(TShipmentStornoRequest &request)
{
    // The reversal of a shipment has a slot of its own and does not fall back on
    // OpenShipmentVoucher when that slot is empty.
    return qiro::RunSlot(OpenShipmentStornoVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenReturnSupplyVoucherFn &TPartsServices::OpenReturnSupplyVoucherSlot()
{
    static OpenReturnSupplyVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenReturnSupplyVoucher(TReturnSupplyRequest &request)
{
    return qiro::RunSlot(OpenReturnSupplyVoucherSlot(), "parts", false, request);
}

TPartsServices::OpenSupplierOrderVoucherFn &TPartsServices::OpenSupplierOrderVoucherSlot()
{
    static OpenSupplierOrderVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenSupplierOrderVoucher(QWidget *owner, int supplierOrderHeadId)
{
    // Here the head id is a separate argument, unlike the buyer order voucher above, which takes a
    // request the handler can write to.
    return qiro::RunSlot(OpenSupplierOrderVoucherSlot(), "parts", false, owner, supplierOrderHeadId);
}

TPartsServices::ChooseSupplierOrdersFn &TPartsServices::ChooseSupplierOrdersSlot()
{
    static ChooseSupplierOrdersFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseSupplierOrders(TSupplierOrdersChoice &request)
{
    return qiro::RunSlot(ChooseSupplierOrdersSlot(), "parts", false, request);
}

TPartsServices::GetProposalHeadFn &TPartsServices::GetProposalHeadSlot()
{
    static GetProposalHeadFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Returns the id of a proposal head for the given supplier and supplying site. The widget is the
// proposal window itself and is passed to the handler as its first argument.
int TPartsServices::GetProposalHead(QWidget *proposal, int supplierId, int supplyingSiteId)
{
    // There is no earlier key to keep, so the empty-slot answer is 0; callers must treat 0 as no
    // head and not store it as a reference. supplierId and supplyingSiteId are both ints, and
    // their order has to match the slot type.
    return qiro::RunSlot(GetProposalHeadSlot(), "parts", 0, proposal, supplierId, supplyingSiteId);
}

TPartsServices::ChooseShipmentNotesFn &TPartsServices::ChooseShipmentNotesSlot()
{
    static ChooseShipmentNotesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseShipmentNotes(TShipmentNotesChoice &request)
{
    return qiro::RunSlot(ChooseShipmentNotesSlot(), "parts", false, request);
}

TPartsServices::OpenSupplierInvoiceFn &TPartsServices::OpenSupplierInvoiceSlot()
{
    static OpenSupplierInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenSupplierInvoice(TSupplierInvoiceRequest &request)
{
    return qiro::RunSlot(OpenSupplierInvoiceSlot(), "parts", false, request);
}

TPartsServices::ShowSupplierInvoiceFn &TPartsServices::ShowSupplierInvoiceSlot()
{
    static ShowSupplierInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The two ids are plain ints, so swapping them compiles: the temporary head comes first, the
// invoice second. Neither is checked here, and which of them counts is for the handler to decide.
void TPartsServices::ShowSupplierInvoice(QWidget *owner, int tempHeadId, int invoiceId)
{
    qiro::RunSlot(ShowSupplierInvoiceSlot(), "parts", qiro::NoAnswer, owner, tempHeadId, invoiceId);
}

TPartsServices::RunInvoiceReadImportFn &TPartsServices::RunInvoiceReadImportSlot()
{
    static RunInvoiceReadImportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The document travels as a QVariant, which keeps its real type out of this interface; format and
// content are passed on unread, so the handler must check that the variant holds what it expects.
bool TPartsServices::RunInvoiceReadImport(QWidget *owner, const QString &format, const QVariant &document)
{
    return qiro::RunSlot(RunInvoiceReadImportSlot(), "parts", false, owner, format, document);
}

TPartsServices::EditReceiptItemFn &TPartsServices::EditReceiptItemSlot()
{
    static EditReceiptItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::EditReceiptItem(TReceiptItemEdit &request)
{
    return qiro::RunSlot(EditReceiptItemSlot(), "parts", false, request);
}

TPartsServices::ShowBillingDataFn &TPartsServices::ShowBillingDataSlot()
{
    static ShowBillingDataFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowBillingData(TBillingDataRequest &request)
{
    return qiro::RunSlot(ShowBillingDataSlot(), "parts", false, request);
}

TPartsServices::ShowBuyerOrdersToReserveFn &TPartsServices::ShowBuyerOrdersToReserveSlot()
{
    static ShowBuyerOrdersToReserveFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// As with the invoice import, the document is an untyped QVariant, and an invalid one is not
// stopped here.
void TPartsServices::ShowBuyerOrdersToReserve(QWidget *owner, const QVariant &document)
{
    qiro::RunSlot(ShowBuyerOrdersToReserveSlot(), "parts", qiro::NoAnswer, owner, document);
}

TPartsServices::EditJobWorkItemFn &TPartsServices::EditJobWorkItemSlot()
{
    static EditJobWorkItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// From here on several services belong to other modules, though callers still reach them through
// this class.
bool TPartsServices::EditJobWorkItem(TWorkItemEditRequest &request)
{
    // The module name is "repairorder", not "parts": it has to name the module that fills the
    // slot, as it is the only hint RunSlot gets about which one is missing.
    return qiro::RunSlot(EditJobWorkItemSlot(), "repairorder", false, request);
}

TPartsServices::ChooseWorkshopJobFn &TPartsServices::ChooseWorkshopJobSlot()
{
    static ChooseWorkshopJobFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TPartsServices::ChooseWorkshopJob(TWorkshopJobChoice &request)
{
    // The empty-slot answer is 0 and not a current key, unlike ChooseArtUnit: a caller that
    // assigns the result unchecked would lose the job it had.
    return qiro::RunSlot(ChooseWorkshopJobSlot(), "repairorder", 0, request);
}

TPartsServices::OpenWorkformPartsMoveFn &TPartsServices::OpenWorkformPartsMoveSlot()
{
    static OpenWorkformPartsMoveFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::OpenWorkformPartsMove(TWorkformPartsMoveArgs &request)
{
    return qiro::RunSlot(OpenWorkformPartsMoveSlot(), "repairorder", false, request);
}

TPartsServices::ShowWorkformSearchForMoveFn &TPartsServices::ShowWorkformSearchForMoveSlot()
{
    static ShowWorkformSearchForMoveFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::ShowWorkformSearchForMove(QWidget *owner, bool buyerOrder)
{
    // The flag reaches the handler as a bare bool; since nothing is returned, the handler must
    // carry out the follow-up itself.
    qiro::RunSlot(ShowWorkformSearchForMoveSlot(), "repairorder", qiro::NoAnswer, owner, buyerOrder);
}

TPartsServices::ChooseWorkOrderProductLineFn &TPartsServices::ChooseWorkOrderProductLineSlot()
{
    static ChooseWorkOrderProductLineFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseWorkOrderProductLine(TProductLineChoice &request)
{
    // The product line chosen is returned in the request, so a false result means that its
    // contents should not be taken over.
    return qiro::RunSlot(ChooseWorkOrderProductLineSlot(), "repairorder", false, request);
}

TPartsServices::ReopenTyreStorageTempVoucherFn &TPartsServices::ReopenTyreStorageTempVoucherSlot()
{
    static ReopenTyreStorageTempVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ReopenTyreStorageTempVoucher(QWidget *owner, int tempHeadId)
{
    // The slot belongs to the "serviceadmin" module. The temporary head id is passed on without a
    // check that such a voucher exists.
    return qiro::RunSlot(ReopenTyreStorageTempVoucherSlot(), "serviceadmin", false, owner, tempHeadId);
}

TPartsServices::ChooseVhcClaimsFn &TPartsServices::ChooseVhcClaimsSlot()
{
    static ChooseVhcClaimsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ChooseVhcClaims(TVhcClaimsChoice &request)
{
    // Here the module is "vehiclesales"; the claims picked travel back in the request.
    return qiro::RunSlot(ChooseVhcClaimsSlot(), "vehiclesales", false, request);
}

TPartsServices::ShowFileFormatStartFn &TPartsServices::ShowFileFormatStartSlot()
{
    static ShowFileFormatStartFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::ShowFileFormatStart(const TFileFormatStart &request)
{
    // A const request and no result: the caller only starts the window of the "exchange" module
    // and goes on without an outcome.
    qiro::RunSlot(ShowFileFormatStartSlot(), "exchange", qiro::NoAnswer, request);
}

TPartsServices::RunKompaktZollExportFn &TPartsServices::RunKompaktZollExportSlot()
{
    static RunKompaktZollExportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::RunKompaktZollExport(QWidget *owner, bool exportOnly)
{
    qiro::RunSlot(RunKompaktZollExportSlot(), "exchange", qiro::NoAnswer, owner, exportOnly);
}

TPartsServices::ShowServerJobsViewFn &TPartsServices::ShowServerJobsViewSlot()
{
    static ShowServerJobsViewFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Has two routes: a handler in the slot is preferred, and without one the view is opened by name
// through TModuleOpeners. That is why RunSlot is not used, as an empty slot is no failure here.
void TPartsServices::ShowServerJobsView(QWidget *owner, const QString &jobId, bool longWait)
{
    if (ShowServerJobsViewSlot()) {
        ShowServerJobsViewSlot()(owner, jobId, longWait);
        // Without this return the view would be opened a second time by name.
        return;
    }
    // The opener is found by its name as text, so renaming it in the "shell" module breaks this
    // call at run time and not at compile time. It receives just the job id; longWait is known
    // only to a handler in the slot.
    TModuleOpeners::Call(owner, QStringLiteral("ShowServerJobsView"), {jobId}, QStringLiteral("shell"));
}

TPartsServices::ShowServerJobsOfFormatFn &TPartsServices::ShowServerJobsOfFormatSlot()
{
    static ShowServerJobsOfFormatFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Tries three routes from the most to the least specific: the handler for a format, then the
// general job view, then the opener by name. The order matters, because the first one found ends
// the search.
void TPartsServices::ShowServerJobsOfFormat(QWidget *owner, const QString &jobId, const QString &formatKeys)
{
    if (ShowServerJobsOfFormatSlot()) {
        ShowServerJobsOfFormatSlot()(owner, jobId, formatKeys);
        return;
    }
    // The general handler has no parameter for format keys, so on this route the view is opened
    // for the job alone, with longWait off. With only this slot filled, job "J1" and keys "A,B"
    // become a call with "J1" and false.
    if (ShowServerJobsViewSlot()) {
        ShowServerJobsViewSlot()(owner, jobId, false);
        return;
    }
    // Calls the same opener name as ShowServerJobsView but with two values in the list, so the
    // opener has to cope with one argument as well as two.
    TModuleOpeners::Call(owner, QStringLiteral("ShowServerJobsView"), {jobId, formatKeys}, QStringLiteral("shell"));
}

TPartsServices::ImportSprintPartsOrderFileFn &TPartsServices::ImportSprintPartsOrderFileSlot()
{
    static ImportSprintPartsOrderFileFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ImportSprintPartsOrderFile(TSprintOrderImport &request)
{
    // The import is done by the "exchange" module; what it read comes back in the request.
    return qiro::RunSlot(ImportSprintPartsOrderFileSlot(), "exchange", false, request);
}

TPartsServices::SendBuyerOrderFn &TPartsServices::SendBuyerOrderSlot()
{
    static SendBuyerOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::SendBuyerOrder(TBuyerOrderSend &request)
{
    // Sending goes through the "interfaces" module. False covers both an empty slot and a
    // handler's own no, so a caller must not mark the order as sent unless the answer is true.
    return qiro::RunSlot(SendBuyerOrderSlot(), "interfaces", false, request);
}

TPartsServices::SearchOldArticlesFn &TPartsServices::SearchOldArticlesSlot()
{
    static SearchOldArticlesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The rows are delivered into a data set the caller supplies. The pointer is handed on without a
// null check and nothing here takes ownership, so it must stay valid for the whole call.
bool TPartsServices::SearchOldArticles(int customerId, const QString &partNumber, TDataSet *result)
{
    return qiro::RunSlot(SearchOldArticlesSlot(), "exchange", false, customerId, partNumber, result);
}

TPartsServices::ShowStockCorrectionFn &TPartsServices::ShowStockCorrectionSlot()
{
    static ShowStockCorrectionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowStockCorrection(const TStockCorrectionRequest &request)
{
    // The request is const: a handler reports back through the bool alone.
    return qiro::RunSlot(ShowStockCorrectionSlot(), "parts", false, request);
}

// This accessor and the one for receipts and sales share the function type ShowPartReportFn, as
// both reports take the same arguments. The statics are still separate, so each report needs its
// own handler.
TPartsServices::ShowPartReportFn &TPartsServices::ShowPartOrderReportSlot()
{
    static ShowPartReportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowPartOrderReport(QWidget *owner, int partId, const QString &partNumber)
{
    return qiro::RunSlot(ShowPartOrderReportSlot(), "parts", false, owner, partId, partNumber);
}

// Because the type matches the order report's slot, a handler assigned to the wrong one of the two
// compiles and opens the wrong report.
TPartsServices::ShowPartReportFn &TPartsServices::ShowPartReceiptsSalesReportSlot()
{
    static ShowPartReportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TPartsServices::ShowPartReceiptsSalesReport(QWidget *owner, int partId, const QString &partNumber)
{
    // The part is given both by id and by number; that the two belong together is for the caller
    // to ensure.
    return qiro::RunSlot(ShowPartReceiptsSalesReportSlot(), "parts", false, owner, partId, partNumber);
}

TPartsServices::ChooseEcatShoppingListFn &TPartsServices::ChooseEcatShoppingListSlot()
{
    static ChooseEcatShoppingListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The list id and name are non-const references and serve as the output, with the bool telling
// whether to use them. As no request object holds them, a caller has to give them start values
// before the call.
bool TPartsServices::ChooseEcatShoppingList(QWidget *owner, int customerId, int &listHeadId,
                                            QString &listName)
{
    return qiro::RunSlot(ChooseEcatShoppingListSlot(), "parts", false, owner, customerId, listHeadId,
                         listName);
}

TPartsServices::ShowStockMoveListFn &TPartsServices::ShowStockMoveListSlot()
{
    static ShowStockMoveListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TPartsServices::ShowStockMoveList(QWidget *owner, const QList<int> &moveTypes, const QString &projectId)
{
    // Goes to the "fleet" module. An empty list of move types or an empty project id is passed on
    // as such, and its meaning is left to the handler.
    qiro::RunSlot(ShowStockMoveListSlot(), "fleet", qiro::NoAnswer, owner, moveTypes, projectId);
}

TPartsServices::ShowServerJobResultFn &TPartsServices::ShowServerJobResultSlot()
{
    static ShowServerJobResultFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Returns nothing although the request can be written to: whatever a handler learns about the job
// can reach the caller only through the request's fields, so these should be set to a known state
// before the call.
void TPartsServices::ShowServerJobResult(TServerJobWait &request)
{
    qiro::RunSlot(ShowServerJobResultSlot(), "exchange", qiro::NoAnswer, request);
}
