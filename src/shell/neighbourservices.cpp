#include "shell/neighbourservices.h"

#include "shell/invoicechooser.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

namespace {

void neighbourservicesNotAvailable(const char *area)
{
    qiro::detail::ShowShellMessage(TModuleOpeners::NotAvailableText({QString::fromLatin1(area)}));
}

// Runs the hook of a later area, or says that the area is not there and answers `none`.
template <typename Hook, typename Result, typename... Args>
Result neighbourservicesRun(const Hook &hook, const char *area, Result none, Args &&...args)
{
    if (hook)
        return hook(std::forward<Args>(args)...);
    neighbourservicesNotAvailable(area);
    return none;
}

} // namespace

std::function<bool(const TDocketingRequest &)> &TNeighbourServices::DocketingHook()
{
    static std::function<bool(const TDocketingRequest &)> hook;
    return hook;
}

bool TNeighbourServices::ShowDocketing(const TDocketingRequest &request)
{
    return neighbourservicesRun(DocketingHook(), "crm", false, request);
}

std::function<void(const TArticleStockMovesRequest &)> &TNeighbourServices::ArticleStockMovesHook()
{
    static std::function<void(const TArticleStockMovesRequest &)> hook;
    return hook;
}

void TNeighbourServices::ShowArticleStockMoves(const TArticleStockMovesRequest &request)
{
    if (ArticleStockMovesHook())
        ArticleStockMovesHook()(request);
    else
        neighbourservicesNotAvailable("parts");
}

std::function<int()> &TNeighbourServices::PartGroupChooserHook()
{
    static std::function<int()> hook;
    return hook;
}

int TNeighbourServices::ChoosePartGroup()
{
    if (PartGroupChooserHook())
        return PartGroupChooserHook()();
    neighbourservicesNotAvailable("parts");
    return 0;
}

std::function<void(const QString &, const QString &, bool, bool, int, int)> &
TNeighbourServices::OnlineInvoiceMessageHook()
{
    static std::function<void(const QString &, const QString &, bool, bool, int, int)> hook;
    return hook;
}

void TNeighbourServices::ShowOnlineInvoiceMessage(const QString &caption, const QString &text, bool timerOn,
                                                  bool showLinks, int height, int width)
{
    if (OnlineInvoiceMessageHook())
        OnlineInvoiceMessageHook()(caption, text, timerOn, showLinks, height, width);
    else
        neighbourservicesNotAvailable("invoicing");
}

std::function<bool()> &TNeighbourServices::NavOnlineInvoiceActiveHook()
{
    static std::function<bool()> hook;
    return hook;
}

bool TNeighbourServices::IsNavOnlineInvoiceActive()
{
    return NavOnlineInvoiceActiveHook() && NavOnlineInvoiceActiveHook()();
}

std::function<QString(const QString &)> &TNeighbourServices::QueryTaxNumberHook()
{
    static std::function<QString(const QString &)> hook;
    return hook;
}

QString TNeighbourServices::QueryTaxNumber(const QString &taxNumber)
{
    if (QueryTaxNumberHook())
        return QueryTaxNumberHook()(taxNumber);
    neighbourservicesNotAvailable("invoicing");
    return QString();
}

std::function<bool(const TPartInfoSearchRequest &)> &TNeighbourServices::PartInfoSearchHook()
{
    static std::function<bool(const TPartInfoSearchRequest &)> hook;
    return hook;
}

bool TNeighbourServices::ShowPartInfoSearch(const TPartInfoSearchRequest &request)
{
    if (PartInfoSearchHook())
        return PartInfoSearchHook()(request);
    neighbourservicesNotAvailable("parts");
    return false;
}

std::function<bool(TPartSearchRequest &)> &TNeighbourServices::PartSearchHook()
{
    static std::function<bool(TPartSearchRequest &)> hook;
    return hook;
}

bool TNeighbourServices::ShowPartSearch(TPartSearchRequest &request)
{
    return neighbourservicesRun(PartSearchHook(), "parts", false, request);
}

std::function<int(QWidget *, int, QString &, int)> &TNeighbourServices::CustomerChooserHook()
{
    static std::function<int(QWidget *, int, QString &, int)> hook;
    return hook;
}

int TNeighbourServices::ChooseCustomer(QWidget *owner, int currentId, QString &text, int mode)
{
    return neighbourservicesRun(CustomerChooserHook(), "partners", 0, owner, currentId, text, mode);
}

std::function<int(QWidget *, const QString &, QString &)> &TNeighbourServices::WorkerChooserHook()
{
    static std::function<int(QWidget *, const QString &, QString &)> hook;
    return hook;
}

int TNeighbourServices::ChooseWorker(QWidget *owner, const QString &searchText, QString &name)
{
    return neighbourservicesRun(WorkerChooserHook(), "admin", 0, owner, searchText, name);
}

std::function<void(QWidget *, TDataSet *)> &TNeighbourServices::WorkerBarcodeListHook()
{
    static std::function<void(QWidget *, TDataSet *)> hook;
    return hook;
}

void TNeighbourServices::PrintWorkerBarcodeList(QWidget *owner, TDataSet *rows)
{
    if (WorkerBarcodeListHook())
        WorkerBarcodeListHook()(owner, rows);
    else
        neighbourservicesNotAvailable("documents");
}

std::function<QString(int, bool)> &TNeighbourServices::RepairOrderPrefixChooserHook()
{
    static std::function<QString(int, bool)> hook;
    return hook;
}

QString TNeighbourServices::ChooseRepairOrderPrefix(int workType, bool showSite)
{
    return neighbourservicesRun(RepairOrderPrefixChooserHook(), "documents", QString(), workType, showSite);
}

std::function<bool(QWidget *, int)> &TNeighbourServices::OpenWorkOrderHook()
{
    static std::function<bool(QWidget *, int)> hook;
    return hook;
}

bool TNeighbourServices::OpenWorkOrder(QWidget *owner, int workOrderId)
{
    return neighbourservicesRun(OpenWorkOrderHook(), "service", false, owner, workOrderId);
}

std::function<bool(TInvoiceSearchRequest &)> &TNeighbourServices::InvoiceHeaderSearchHook()
{
    static std::function<bool(TInvoiceSearchRequest &)> hook;
    return hook;
}

bool TNeighbourServices::ShowInvoiceHeaderSearch(TInvoiceSearchRequest &request)
{
    if (InvoiceHeaderSearchHook())
        return InvoiceHeaderSearchHook()(request);
    return ShowInvoiceChooser(request);
}
