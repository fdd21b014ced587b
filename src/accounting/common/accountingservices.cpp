/*
 * Lets other code call accounting functions without linking to the windows that carry them out.
 * Each service is a pair: an accessor that returns a reference to a stored function, and a caller
 * that runs this function through RunSlot or AskSlot together with a neutral answer. The owner
 * assigns the slot before the service can do real work. A free function at the end wraps the
 * partner choice for callers that keep separate variables.
 */
#include "accounting/common/accountingservices.h"

#include "base/clock.h"
#include "shell/runslot.h"

// The slot is a static inside the function, so it exists from the first access on, even when
// another source file assigns it during start-up. It is returned by reference because the owner
// writes to it; the other accessors work the same way.
TAccountingServices::GetAccountingCloseDateFn &TAccountingServices::GetAccountingCloseDateSlot()
{
    static GetAccountingCloseDateFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral value is a null QDateTime, so callers have to test isValid() before they compare it
// with a document's day.
QDateTime TAccountingServices::GetAccountingCloseDate(int kind)
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    return qiro::AskSlot(GetAccountingCloseDateSlot(), QDateTime(), kind);
}

TAccountingServices::CreatePostingWindowFn &TAccountingServices::CreatePostingWindowSlot()
{
    static CreatePostingWindowFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral answer is a null pointer, so the result must be tested before use.
IPostingWindow *TAccountingServices::CreatePostingWindow(QWidget *owner)
{
    return qiro::RunSlot(CreatePostingWindowSlot(), "accounting", nullptr, owner);
}

TAccountingServices::ShowPostingFn &TAccountingServices::ShowPostingSlot()
{
    static ShowPostingFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request is passed as a modifiable reference, so it can carry results back beside the yes or
// no answer.
bool TAccountingServices::ShowPosting(TPostingWindowRequest &request)
{
    return qiro::RunSlot(ShowPostingSlot(), "accounting", false, request);
}

TAccountingServices::ShowDocumentDifferencesFn &TAccountingServices::ShowDocumentDifferencesSlot()
{
    static ShowDocumentDifferencesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral answer is 0, which a caller can't tell apart from a 0 returned by the real function.
int TAccountingServices::ShowDocumentDifferences(const QString &kind, const QString &documentId, bool modal)
{
    return qiro::RunSlot(ShowDocumentDifferencesSlot(), "accounting", 0, kind, documentId, modal);
}

TAccountingServices::FindPostingDocumentFn &TAccountingServices::FindPostingDocumentSlot()
{
    static FindPostingDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TAccountingServices::FindPostingDocument(TPostingDocumentSearch &request)
{
    return qiro::RunSlot(FindPostingDocumentSlot(), "accounting", false, request);
}

TAccountingServices::ShowVatLogViewFn &TAccountingServices::ShowVatLogViewSlot()
{
    static ShowVatLogViewFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// NoAnswer takes the place of a neutral value, as the service returns nothing; the caller isn't
// told whether a view was opened.
void TAccountingServices::ShowVatLogView(const QString &fileName, const QString &mode)
{
    qiro::RunSlot(ShowVatLogViewSlot(), "accounting", qiro::NoAnswer, fileName, mode);
}

TAccountingServices::CheckMissingDocumentsFn &TAccountingServices::CheckMissingDocumentsSlot()
{
    static CheckMissingDocumentsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// As the neutral answer is 0 here too, a 0 alone doesn't prove that a check has taken place.
int TAccountingServices::CheckMissingDocuments(const QString &kind, const QDate &from, const QDate &to)
{
    return qiro::RunSlot(CheckMissingDocumentsSlot(), "accounting", 0, kind, from, to);
}

TAccountingServices::PrintPostingListFn &TAccountingServices::PrintPostingListSlot()
{
    static PrintPostingListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TAccountingServices::PrintPostingList(QWidget *owner, const QString &kind, const QString &trayDocumentId)
{
    qiro::RunSlot(PrintPostingListSlot(), "accounting", qiro::NoAnswer, owner, kind, trayDocumentId);
}

TAccountingServices::PrintMiscDocumentFn &TAccountingServices::PrintMiscDocumentSlot()
{
    static PrintMiscDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Number and document id are both strings, so the compiler won't notice if a caller swaps them.
void TAccountingServices::PrintMiscDocument(QWidget *owner, const QString &number, const QString &documentId)
{
    qiro::RunSlot(PrintMiscDocumentSlot(), "accounting", qiro::NoAnswer, owner, number, documentId);
}

TAccountingServices::ShowCloseDatesFn &TAccountingServices::ShowCloseDatesSlot()
{
    static ShowCloseDatesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TAccountingServices::ShowCloseDates(QWidget *owner)
{
    qiro::RunSlot(ShowCloseDatesSlot(), "accounting", qiro::NoAnswer, owner);
}

TAccountingServices::ChoosePostingTemplateFn &TAccountingServices::ChoosePostingTemplateSlot()
{
    static ChoosePostingTemplateFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral answer is the template already chosen, not 0: called with 7 and no function to run,
// it gives 7 back and the caller's choice is left as it was.
int TAccountingServices::ChoosePostingTemplate(QWidget *owner, int currentId)
{
    return qiro::RunSlot(ChoosePostingTemplateSlot(), "accounting", currentId, owner, currentId);
}

TAccountingServices::SelectLedgerAccountFn &TAccountingServices::SelectLedgerAccountSlot()
{
    static SelectLedgerAccountFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// False is the neutral answer, so callers should read the choice in the request only after true.
bool TAccountingServices::SelectLedgerAccount(TLedgerAccountChoice &request)
{
    return qiro::RunSlot(SelectLedgerAccountSlot(), "accounting", false, request);
}

TAccountingServices::SelectAccountingTitleFn &TAccountingServices::SelectAccountingTitleSlot()
{
    static SelectAccountingTitleFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TAccountingServices::SelectAccountingTitle(TAccountingTitleChoice &request)
{
    return qiro::RunSlot(SelectAccountingTitleSlot(), "accounting", false, request);
}

TAccountingServices::ChooseListedTitleFn &TAccountingServices::ChooseListedTitleSlot()
{
    static ChooseListedTitleFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The id and name are modifiable references through which the choice can come back. The query and
// the data source are passed on as plain pointers, without a null check here.
bool TAccountingServices::ChooseListedTitle(QWidget *owner, QString &id, QString &name,
                                            TZRpcClientDBQuery *titles, TDataSource *source)
{
    return qiro::RunSlot(ChooseListedTitleSlot(), "accounting", false, owner, id, name, titles, source);
}

TAccountingServices::SelectAccountingPartnerFn &TAccountingServices::SelectAccountingPartnerSlot()
{
    static SelectAccountingPartnerFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TAccountingServices::SelectAccountingPartner(QWidget *owner, AccountingPartnerRecord &partner)
{
    return qiro::RunSlot(SelectAccountingPartnerSlot(), "accounting", false, owner, partner);
}

TAccountingServices::SelectCostCentreFn &TAccountingServices::SelectCostCentreSlot()
{
    static SelectCostCentreFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Both strings can be changed by the call, so they should be taken as a choice only when the
// answer is true.
bool TAccountingServices::SelectCostCentre(QWidget *owner, QString &costCentreId, QString &name)
{
    return qiro::RunSlot(SelectCostCentreSlot(), "accounting", false, owner, costCentreId, name);
}

TAccountingServices::QueriesWindowDateFn &TAccountingServices::QueriesWindowDateSlot()
{
    static QueriesWindowDateFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral value is today, so callers get a usable day even when no queries window answers.
QDate TAccountingServices::QueriesWindowDate()
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    return qiro::AskSlot(QueriesWindowDateSlot(), qiro::ClockToday());
}

TAccountingServices::QueriesWindowMainDimGroupFn &TAccountingServices::QueriesWindowMainDimGroupSlot()
{
    static QueriesWindowMainDimGroupFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral value is -1 rather than 0, which keeps "no answer" apart from a group numbered 0.
int TAccountingServices::QueriesWindowMainDimGroup()
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    return qiro::AskSlot(QueriesWindowMainDimGroupSlot(), -1);
}

TAccountingServices::ShowAccountingQueryFn &TAccountingServices::ShowAccountingQuerySlot()
{
    static ShowAccountingQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The mode is handed on unchecked; its meaning is left to the function in the slot.
void TAccountingServices::ShowAccountingQuery(int mode)
{
    qiro::RunSlot(ShowAccountingQuerySlot(), "accounting", qiro::NoAnswer, mode);
}
// Wraps SelectAccountingPartner for callers without a partner record. The id and name go in as the
// current choice and come back as the new one, while guid is output only and its incoming value is
// not used.
bool SelectAccountingPartnerGuid(QWidget *owner, int &partnerId, QString &name, QString &guid)
{
    AccountingPartnerRecord partner;
    partner.knyvcim_id = partnerId;
    partner.name = name;
    // On false the function leaves before copying anything: a caller that came in with partner 12
    // still has 12, with its old name and guid.
    if (!TAccountingServices::SelectAccountingPartner(owner, partner))
        return false;
    // The three values are taken over together, so the id, the name and the guid belong to the
    // same partner.
    partnerId = partner.knyvcim_id;
    name = partner.name;
    guid = partner.cus_guid;
    return true;
}
