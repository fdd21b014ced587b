/*
 * Gives other areas one static call per finance window or job without linking them to the code
 * that does the work. Each service is a pair: a slot function that owns one std::function, and a
 * caller that hands this slot, the area name, a fallback answer and its own arguments to
 * qiro::RunSlot. Start-up code assigns the slot through the returned reference, so it has to run
 * before the first call for the service to do anything. The callers check none of their arguments;
 * what a value means is up to the function in the slot.
 */
#include "finance/common/financeservices.h"

#include "shell/runslot.h"

// The slot comes back by reference because the same function serves both sides: the owner assigns
// through it and the caller below reads it. Returned by value, an assignment would fill a
// temporary and be lost.
TFinanceServices::ShowBankItemEditorFn &TFinanceServices::ShowBankItemEditorSlot()
{
    // A function-local static is built on the first call, so the slot exists however early
    // registration reaches it. It starts as an empty std::function and lives until the program
    // ends.
    static ShowBankItemEditorFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The slot's function takes the request by reference, so what it writes to `saved` lands in the
// caller's own object.
bool TFinanceServices::ShowBankItemEditor(TBankItemRequest &request)
{
    return qiro::RunSlot(ShowBankItemEditorSlot(), "finance", false, request);
}

TFinanceServices::OpenBookedStatementForChangeFn &TFinanceServices::OpenBookedStatementForChangeSlot()
{
    static OpenBookedStatementForChangeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// False covers both a statement that was not saved and a slot that nobody filled; the caller can't
// tell the two apart from the result.
bool TFinanceServices::OpenBookedStatementForChange(QWidget *owner, int serialNumber)
{
    return qiro::RunSlot(OpenBookedStatementForChangeSlot(), "finance", false, owner, serialNumber);
}

TFinanceServices::ShowMiscDocumentFn &TFinanceServices::ShowMiscDocumentSlot()
{
    static ShowMiscDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Mode and guid are both QString, so swapping them still compiles. Keep the order the same here,
// in the Fn type and in the function that fills the slot.
bool TFinanceServices::ShowMiscDocument(QWidget *owner, const QString &mode, const QString &documentGuid)
{
    return qiro::RunSlot(ShowMiscDocumentSlot(), "finance", false, owner, mode, documentGuid);
}

TFinanceServices::CreateBalancingMiscDocumentFn &TFinanceServices::CreateBalancingMiscDocumentSlot()
{
    static CreateBalancingMiscDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The guid of the new document comes back in the request, not in the result. When the slot is
// empty no function writes it, so a reused request would still show the guid of an earlier call;
// start from a fresh one.
bool TFinanceServices::CreateBalancingMiscDocument(TBalancingMiscDocument &request)
{
    return qiro::RunSlot(CreateBalancingMiscDocumentSlot(), "finance", false, request);
}

TFinanceServices::ShowCompensationDocumentFn &TFinanceServices::ShowCompensationDocumentSlot()
{
    static ShowCompensationDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// With qiro::NoAnswer there is no result to return, so the caller never learns whether a window
// was shown.
void TFinanceServices::ShowCompensationDocument(QWidget *owner, const QString &itemGuid)
{
    qiro::RunSlot(ShowCompensationDocumentSlot(), "finance", qiro::NoAnswer, owner, itemGuid);
}

TFinanceServices::ShowDocumentSettlementFn &TFinanceServices::ShowDocumentSettlementSlot()
{
    static ShowDocumentSettlementFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Two plain ints stand side by side: the kind comes first, then the flag. A kind outside 1 to 6 is
// passed on as it is.
void TFinanceServices::ShowDocumentSettlement(QWidget *owner, const QString &documentGuid, int documentKind,
                                              int flag)
{
    qiro::RunSlot(ShowDocumentSettlementSlot(), "finance", qiro::NoAnswer, owner, documentGuid, documentKind,
                  flag);
}

TFinanceServices::ShowCustomerAccountsForFn &TFinanceServices::ShowCustomerAccountsForSlot()
{
    static ShowCustomerAccountsForFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// This has its own slot, apart from ShowCustomerAccounts below; filling one leaves the other
// empty.
void TFinanceServices::ShowCustomerAccountsFor(QWidget *owner, const QString &partnerText, int customerId,
                                               int accountKindIndex)
{
    qiro::RunSlot(ShowCustomerAccountsForSlot(), "finance", qiro::NoAnswer, owner, partnerText, customerId,
                  accountKindIndex);
}

TFinanceServices::ShowBankTransferBatchesFn &TFinanceServices::ShowBankTransferBatchesSlot()
{
    static ShowBankTransferBatchesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowBankTransferBatches(QWidget *owner, const QVariantList &invoiceRows)
{
    qiro::RunSlot(ShowBankTransferBatchesSlot(), "finance", qiro::NoAnswer, owner, invoiceRows);
}

TFinanceServices::ImportByznysStatementsFn &TFinanceServices::ImportByznysStatementsSlot()
{
    static ImportByznysStatementsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// False means that no run took place, which includes an unfilled slot; it doesn't mean that a run
// found nothing to import.
bool TFinanceServices::ImportByznysStatements(QWidget *owner, const QString &bankFolder)
{
    return qiro::RunSlot(ImportByznysStatementsSlot(), "finance", false, owner, bankFolder);
}

TFinanceServices::EditMiscAccountItemFn &TFinanceServices::EditMiscAccountItemSlot()
{
    static EditMiscAccountItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFinanceServices::EditMiscAccountItem(QWidget *owner, const QString &mode, const QString &itemGuid)
{
    return qiro::RunSlot(EditMiscAccountItemSlot(), "finance", false, owner, mode, itemGuid);
}

TFinanceServices::ShowCustomerAccountsFn &TFinanceServices::ShowCustomerAccountsSlot()
{
    static ShowCustomerAccountsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// An id left at 0 by mistake isn't refused: it opens the window for all customers.
void TFinanceServices::ShowCustomerAccounts(QWidget *owner, int customerId)
{
    qiro::RunSlot(ShowCustomerAccountsSlot(), "finance", qiro::NoAnswer, owner, customerId);
}

TFinanceServices::ShowAgeingListFn &TFinanceServices::ShowAgeingListSlot()
{
    static ShowAgeingListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The query is taken by non-const reference and is changed by the call. A caller that still needs
// its ageing keys afterwards has to keep a copy of the document.
void TFinanceServices::ShowAgeingList(QWidget *owner, QVariant &query, const QString &condition)
{
    qiro::RunSlot(ShowAgeingListSlot(), "finance", qiro::NoAnswer, owner, query, condition);
}

TFinanceServices::ShowDueItemsAgeingFn &TFinanceServices::ShowDueItemsAgeingSlot()
{
    static ShowDueItemsAgeingFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Three QDate arguments follow each other, so a wrong order compiles unnoticed: reference date,
// then lower bound, then upper bound. Invalid dates are passed on untouched, as they carry the
// meaning "today" or "no bound".
void TFinanceServices::ShowDueItemsAgeing(QWidget *owner, int side, const QDate &referenceDate,
                                          const QDate &deadlineFrom, const QDate &deadlineTo)
{
    qiro::RunSlot(ShowDueItemsAgeingSlot(), "finance", qiro::NoAnswer, owner, side, referenceDate, deadlineFrom,
                  deadlineTo);
}

TFinanceServices::EditMemoTemplatesFn &TFinanceServices::EditMemoTemplatesSlot()
{
    static EditMemoTemplatesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Both ids are in and out. Called with 0 and 12, a head saved as new replaces the 0 with its own
// id, so the caller should store both values after the call.
void TFinanceServices::EditMemoTemplates(QWidget *owner, int &headId, int &footerId)
{
    qiro::RunSlot(EditMemoTemplatesSlot(), "finance", qiro::NoAnswer, owner, headId, footerId);
}

TFinanceServices::ShowCashQueryFn &TFinanceServices::ShowCashQuerySlot()
{
    static ShowCashQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowCashQuery(QWidget *owner, const QString &projectCode)
{
    qiro::RunSlot(ShowCashQuerySlot(), "finance", qiro::NoAnswer, owner, projectCode);
}

TFinanceServices::ShowBankQueryFn &TFinanceServices::ShowBankQuerySlot()
{
    static ShowBankQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowBankQuery(QWidget *owner, const QString &documentGuid, const QDate &date)
{
    qiro::RunSlot(ShowBankQuerySlot(), "finance", qiro::NoAnswer, owner, documentGuid, date);
}

TFinanceServices::ShowBankStatementListFn &TFinanceServices::ShowBankStatementListSlot()
{
    static ShowBankStatementListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowBankStatementList(QWidget *owner, const QString &projectId)
{
    qiro::RunSlot(ShowBankStatementListSlot(), "finance", qiro::NoAnswer, owner, projectId);
}

TFinanceServices::ShowCashDocumentListFn &TFinanceServices::ShowCashDocumentListSlot()
{
    static ShowCashDocumentListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowCashDocumentList(QWidget *owner, int mode, const QString &projectId)
{
    qiro::RunSlot(ShowCashDocumentListSlot(), "finance", qiro::NoAnswer, owner, mode, projectId);
}

TFinanceServices::ShowInternalVoucherItemListFn &TFinanceServices::ShowInternalVoucherItemListSlot()
{
    static ShowInternalVoucherItemListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The voucher type is not checked against 2, 3 and 5 here.
void TFinanceServices::ShowInternalVoucherItemList(QWidget *owner, int voucherType, const QString &projectId)
{
    qiro::RunSlot(ShowInternalVoucherItemListSlot(), "finance", qiro::NoAnswer, owner, voucherType,
                  projectId);
}

TFinanceServices::ChooseArtBookingGroupFn &TFinanceServices::ChooseArtBookingGroupSlot()
{
    static ChooseArtBookingGroupFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The fallback is the request's own currentId, not 0. With currentId 7 an unfilled slot answers 7,
// just as a cancelled choice does, so callers may store the result without a test and keep their
// old value.
int TFinanceServices::ChooseArtBookingGroup(TFinanceRegisterChoice &request)
{
    return qiro::RunSlot(ChooseArtBookingGroupSlot(), "finance", request.currentId, request);
}

TFinanceServices::ChooseCostcoverFn &TFinanceServices::ChooseCostcoverSlot()
{
    static ChooseCostcoverFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TFinanceServices::ChooseCostcover(TFinanceRegisterChoice &request)
{
    return qiro::RunSlot(ChooseCostcoverSlot(), "finance", request.currentId, request);
}

TFinanceServices::ChoosePaytypeFn &TFinanceServices::ChoosePaytypeSlot()
{
    static ChoosePaytypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request's text is the filter on the way in and the chosen description on the way out.
// Reusing a request therefore filters the next list by the last choice unless the text is reset
// first.
int TFinanceServices::ChoosePaytype(TFinanceRegisterChoice &request)
{
    return qiro::RunSlot(ChoosePaytypeSlot(), "finance", request.currentId, request);
}

TFinanceServices::ShowSentItemsDeletionFn &TFinanceServices::ShowSentItemsDeletionSlot()
{
    static ShowSentItemsDeletionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFinanceServices::ShowSentItemsDeletion(QWidget *owner)
{
    qiro::RunSlot(ShowSentItemsDeletionSlot(), "finance", qiro::NoAnswer, owner);
}
