/*
 * Lets one area call services that another area provides, through replaceable function slots. An
 * accessor returns a reference to a function-local static std::function; the providing area
 * assigns its routine there and the matching method calls what is stored. The static is created at
 * the first access, so installing a routine does not depend on the order in which modules
 * initialise. Many methods go through qiro::RunSlot with an area name and a neutral answer, the
 * accounting ones use qiro::AskSlot, and a few fall back on a chooser, a query or the module
 * opener registry.
 */
#include "shell/neighbourservices.h"

#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/invoicechooser.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

// Returned by reference so that the same call installs, replaces or clears the handler: assigning
// nullptr to DocketingHook() removes it.
std::function<bool(const TDocketingRequest &)> &TNeighbourServices::DocketingHook()
{
    static std::function<bool(const TDocketingRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::ShowDocketing(const TDocketingRequest &request)
{
    return qiro::RunSlot(DocketingHook(), "crm", false, request);
}

std::function<void(const TArticleStockMovesRequest &)> &TNeighbourServices::ArticleStockMovesHook()
{
    static std::function<void(const TArticleStockMovesRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

void TNeighbourServices::ShowArticleStockMoves(const TArticleStockMovesRequest &request)
{
    qiro::RunSlot(ArticleStockMovesHook(), "parts", qiro::NoAnswer, request);
}

std::function<int(const TPartGroupChoice &)> &TNeighbourServices::PartGroupChooserHook()
{
    static std::function<int(const TPartGroupChoice &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// The neutral answer is the current id and not 0, so a caller that stores the result keeps its
// present group when there is no handler.
int TNeighbourServices::ChoosePartGroup(const TPartGroupChoice &request)
{
    return qiro::RunSlot(PartGroupChooserHook(), "parts", request.currentId, request);
}

std::function<void(const QString &, const QString &, bool, bool, int, int)> &
TNeighbourServices::OnlineInvoiceMessageHook()
{
    static std::function<void(const QString &, const QString &, bool, bool, int, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

void TNeighbourServices::ShowOnlineInvoiceMessage(const QString &caption, const QString &text, bool timerOn,
                                                  bool showLinks, int height, int width)
{
    // The order must match the hook's signature: timerOn before showLinks and height before width.
    // Each pair has one type, so a swap would still compile.
    qiro::RunSlot(OnlineInvoiceMessageHook(), "invoicing", qiro::NoAnswer, caption, text, timerOn, showLinks, height,
                  width);
}

std::function<bool()> &TNeighbourServices::NavOnlineInvoiceActiveHook()
{
    static std::function<bool()> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::IsNavOnlineInvoiceActive()
{
    // Tests the hook directly instead of using RunSlot, so a missing handler is simply false. The
    // left side of && must come first, since calling an empty std::function throws
    // std::bad_function_call.
    return NavOnlineInvoiceActiveHook() && NavOnlineInvoiceActiveHook()();
}

std::function<QString(const QString &)> &TNeighbourServices::QueryTaxNumberHook()
{
    static std::function<QString(const QString &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

QString TNeighbourServices::QueryTaxNumber(const QString &taxNumber)
{
    return qiro::RunSlot(QueryTaxNumberHook(), "invoicing", QString(), taxNumber);
}

std::function<bool(const TPartInfoSearchRequest &)> &TNeighbourServices::PartInfoSearchHook()
{
    static std::function<bool(const TPartInfoSearchRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::ShowPartInfoSearch(const TPartInfoSearchRequest &request)
{
    return qiro::RunSlot(PartInfoSearchHook(), "parts", false, request);
}

std::function<bool(TPartSearchRequest &)> &TNeighbourServices::PartSearchHook()
{
    static std::function<bool(TPartSearchRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::ShowPartSearch(TPartSearchRequest &request)
{
    return qiro::RunSlot(PartSearchHook(), "parts", false, request);
}

// The last parameter is a mode here but a linked id in LinkedCustomerChooserHook. Both function
// types are identical, so the compiler does not notice a handler assigned to the wrong one.
std::function<int(QWidget *, int, QString &, int)> &TNeighbourServices::CustomerChooserHook()
{
    static std::function<int(QWidget *, int, QString &, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

int TNeighbourServices::ChooseCustomer(QWidget *owner, int currentId, QString &text, int mode)
{
    // The neutral answer is 0 and not currentId, so a caller that wants to keep its customer has
    // to test for 0 before storing the result.
    return qiro::RunSlot(CustomerChooserHook(), "partners", 0, owner, currentId, text, mode);
}

std::function<int(QWidget *, int, QString &, int)> &TNeighbourServices::LinkedCustomerChooserHook()
{
    static std::function<int(QWidget *, int, QString &, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

int TNeighbourServices::ChooseLinkedCustomer(QWidget *owner, int currentId, QString &text, int linkedId)
{
    // A linkedId of 0 or below goes to the ordinary chooser with mode 0, while 12 goes to the
    // linked hook with 12 as the last argument. Installing the linked hook alone therefore leaves
    // the first case to CustomerChooserHook.
    if (linkedId <= 0)
        return ChooseCustomer(owner, currentId, text, 0);
    return qiro::RunSlot(LinkedCustomerChooserHook(), "partners", 0, owner, currentId, text, linkedId);
}

std::function<int(QWidget *, const QString &, QString &)> &TNeighbourServices::WorkerChooserHook()
{
    static std::function<int(QWidget *, const QString &, QString &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

int TNeighbourServices::ChooseWorker(QWidget *owner, const QString &searchText, QString &name)
{
    return qiro::RunSlot(WorkerChooserHook(), "admin", 0, owner, searchText, name);
}

std::function<void(QWidget *, TDataSet *)> &TNeighbourServices::WorkerBarcodeListHook()
{
    static std::function<void(QWidget *, TDataSet *)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

void TNeighbourServices::PrintWorkerBarcodeList(QWidget *owner, TDataSet *rows)
{
    qiro::RunSlot(WorkerBarcodeListHook(), "documents", qiro::NoAnswer, owner, rows);
}

std::function<QString(int, bool)> &TNeighbourServices::RepairOrderPrefixChooserHook()
{
    static std::function<QString(int, bool)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

QString TNeighbourServices::ChooseRepairOrderPrefix(int workType, bool showSite)
{
    return qiro::RunSlot(RepairOrderPrefixChooserHook(), "documents", QString(), workType, showSite);
}

std::function<bool(QWidget *, int)> &TNeighbourServices::OpenWorkOrderHook()
{
    static std::function<bool(QWidget *, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::OpenWorkOrder(QWidget *owner, int workOrderId)
{
    return qiro::RunSlot(OpenWorkOrderHook(), "service", false, owner, workOrderId);
}

std::function<bool(QWidget *, int)> &TNeighbourServices::PackageListPrintHook()
{
    static std::function<bool(QWidget *, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::PrintPackageList(QWidget *owner, int stockVoucherId)
{
    return qiro::RunSlot(PackageListPrintHook(), "parts", false, owner, stockVoucherId);
}

std::function<bool(TInvoiceSearchRequest &)> &TNeighbourServices::InvoiceHeaderSearchHook()
{
    static std::function<bool(TInvoiceSearchRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool TNeighbourServices::ShowInvoiceHeaderSearch(TInvoiceSearchRequest &request)
{
    // An installed hook takes precedence; otherwise ShowInvoiceChooser handles the same request,
    // so no neutral answer is needed.
    if (InvoiceHeaderSearchHook())
        return InvoiceHeaderSearchHook()(request);
    return ShowInvoiceChooser(request);
}

TNeighbourServices::OpenWorkformFn &TNeighbourServices::OpenWorkformSlot()
{
    static OpenWorkformFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TNeighbourServices::OpenWorkform(TWorkformOpenRequest &request)
{
    return qiro::RunSlot(OpenWorkformSlot(), "repairorder", false, request);
}

TNeighbourServices::ChooseCostCoverFn &TNeighbourServices::ChooseCostCoverSlot()
{
    static ChooseCostCoverFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TNeighbourServices::ChooseCostCover(int currentId)
{
    // currentId has two roles: first the neutral answer, then the handler's argument. Without a
    // handler, ChooseCostCover(7) gives 7 and the choice stays as it was.
    return qiro::RunSlot(ChooseCostCoverSlot(), "finance", currentId, currentId);
}

TNeighbourServices::ChooseRepairOrderFn &TNeighbourServices::ChooseRepairOrderSlot()
{
    static ChooseRepairOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TNeighbourServices::ChooseRepairOrder(TRepairOrderChoice &request)
{
    return qiro::RunSlot(ChooseRepairOrderSlot(), "serviceadmin", 0, request);
}

TNeighbourServices::ChooseZcfmServiceTypeFn &TNeighbourServices::ChooseZcfmServiceTypeSlot()
{
    static ChooseZcfmServiceTypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TNeighbourServices::ChooseZcfmServiceType(int id, QString &description)
{
    // The first id is again the neutral answer; the second goes to the handler together with
    // description.
    return qiro::RunSlot(ChooseZcfmServiceTypeSlot(), "frontoffice", id, id, description);
}

TNeighbourServices::SearchOldArticlesFn &TNeighbourServices::SearchOldArticlesSlot()
{
    static SearchOldArticlesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TNeighbourServices::SearchOldArticles(const QString &partNumber, TZMemTable *rows)
{
    return qiro::RunSlot(SearchOldArticlesSlot(), "exchange", false, partNumber, rows);
}

TNeighbourServices::GetProjectNameFn &TNeighbourServices::GetProjectNameSlot()
{
    static GetProjectNameFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

QString TNeighbourServices::GetProjectName(const QString &projectGuid)
{
    // An installed handler gets the guid as it is, even a blank one, because this test comes
    // before the checks below.
    if (GetProjectNameSlot())
        return GetProjectNameSlot()(projectGuid);
    Tdata_mod *dm = Tdata_mod::Instance();
    // A blank guid, a missing data module or a missing session gives an empty name without a
    // query. dm must be tested before GetAppSession is called on it.
    if (projectGuid.trimmed().isEmpty() || !dm || !dm->GetAppSession())
        return QString();
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("select proj_name from projects where proj_id = :pproj_id")});
    // The guid is passed as a string parameter and not pasted into the SQL text, and it must be
    // set before Open. trimmed() above serves the blank test only: a guid with a leading space is
    // looked up with that space.
    q.ParamByName(QStringLiteral("pproj_id"))->value = projectGuid;
    q.ParamByName(QStringLiteral("pproj_id"))->dataType = ftString;
    q.Open();
    // No matching row gives the same empty text as a blank guid.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("proj_name"))->AsString();
}

TNeighbourServices::SelectProjectFn &TNeighbourServices::SelectProjectSlot()
{
    static SelectProjectFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// An installed slot wins; otherwise the opener registered as "SelectProject" gets mode at index 0
// and the addresses of projectGuid and name at 1 and 2. They travel as void pointers, so the
// opener must cast them back to QString pointers in that order. Call runs the opener before it
// returns, so the caller's strings outlive the call, but the opener must not keep the addresses.
// If nobody registered the name, Call shows the not-available message and returns false with both
// strings unchanged.
bool TNeighbourServices::SelectProject(QWidget *owner, int mode, QString &projectGuid, QString &name)
{
    if (SelectProjectSlot())
        return SelectProjectSlot()(owner, mode, projectGuid, name);
    // The projects area's opener writes the chosen guid and name through the pointers.
    return TModuleOpeners::Call(owner, QStringLiteral("SelectProject"),
                                {mode, QVariant::fromValue<void *>(&projectGuid), QVariant::fromValue<void *>(&name)},
                                QStringLiteral("projects"));
}

TNeighbourServices::SelectProjectForSearchFn &TNeighbourServices::SelectProjectForSearchSlot()
{
    static SelectProjectForSearchFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TNeighbourServices::SelectProjectForSearch(QWidget *owner, QString &projectCode, QString &name)
{
    if (SelectProjectForSearchSlot())
        return SelectProjectForSearchSlot()(owner, projectCode, name);
    // There is no mode here, so the addresses sit at index 0 and 1, one place earlier than for
    // SelectProject. The first points to the project code, not to the guid.
    return TModuleOpeners::Call(owner, QStringLiteral("SelectProjectForSearch"),
                                {QVariant::fromValue<void *>(&projectCode), QVariant::fromValue<void *>(&name)},
                                QStringLiteral("projects"));
}

TNeighbourServices::SelectProjectListFn &TNeighbourServices::SelectProjectListSlot()
{
    static SelectProjectListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TNeighbourServices::SelectProjectList(QWidget *owner, int mode, QString &projectList,
                                           const QString &allowedStatuses)
{
    // Unlike the two selections above, this one has no fallback on the opener registry. The
    // handler's neutral answer is false.
    return qiro::RunSlot(SelectProjectListSlot(), "fleet", false, owner, mode, projectList, allowedStatuses);
}

TNeighbourServices::AccountingModulesFactoryFn &TNeighbourServices::AccountingModulesFactorySlot()
{
    static AccountingModulesFactoryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TNeighbourServices::AccountingModulesFactory(QObject *session)
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    qiro::AskSlot(AccountingModulesFactorySlot(), qiro::NoAnswer, session);
}

TNeighbourServices::AccountingStartupFn &TNeighbourServices::AccountingStartupSlot()
{
    static AccountingStartupFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TNeighbourServices::AccountingStartup(int accountingUserId)
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    qiro::AskSlot(AccountingStartupSlot(), qiro::NoAnswer, accountingUserId);
}

TNeighbourServices::AccountingTextParamFn &TNeighbourServices::AccountingTextParamSlot()
{
    static AccountingTextParamFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The neutral answer is an empty text, so comparing it with a non-empty expected value gives false
// while no handler is installed.
QString TNeighbourServices::AccountingTextParam(const QString &name)
{
    // Asked on every path: quietly the neutral value while the owner is absent.
    return qiro::AskSlot(AccountingTextParamSlot(), QString(), name);
}
