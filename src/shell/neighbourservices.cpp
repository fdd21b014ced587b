#include "shell/neighbourservices.h"

#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

namespace {

void neighbourservicesNotAvailable(const char *area)
{
    qiro::detail::ShowShellMessage(TModuleOpeners::NotAvailableText({QString::fromLatin1(area)}));
}

} // namespace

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
