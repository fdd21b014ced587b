#pragma once
// Windows of later areas that the global data module's services open (the stock
// movements of an article, the part group chooser, the part search, the online-invoice
// message window). The owning area fills the hook at start-up; until it does, a call
// shows "This function is not available in this version." with the area named.

#include <QString>

#include <functional>

class QWidget;

struct TArticleStockMovesRequest
{
    int articleId = 0;
    QString partNumber, partName;
    int storeMove = 0;
    double quantity = 0;
    QString date, moveType, title, prefix;
};

// What the part search window in information mode is opened with.
struct TPartInfoSearchRequest
{
    QString partNumber;
    // New, Modify, merge and locator change shown (right "part_edit").
    bool canEdit = false;
    bool newAllowed = true;
};

class TNeighbourServices
{
public:
    // Parts master: the part search window in information mode; its result flag.
    static std::function<bool(const TPartInfoSearchRequest &request)> &PartInfoSearchHook();
    static bool ShowPartInfoSearch(const TPartInfoSearchRequest &request);
    // Parts store: the stock movements that would make the article's stock negative.
    static std::function<void(const TArticleStockMovesRequest &request)> &ArticleStockMovesHook();
    static void ShowArticleStockMoves(const TArticleStockMovesRequest &request);
    // Parts store: the part group register in choose mode; the chosen group, 0 when none.
    static std::function<int()> &PartGroupChooserHook();
    static int ChoosePartGroup();
    // Sales invoicing: the online-invoice message window (modal).
    static std::function<void(const QString &caption, const QString &text, bool timerOn, bool showLinks,
                              int height, int width)> &OnlineInvoiceMessageHook();
    static void ShowOnlineInvoiceMessage(const QString &caption, const QString &text, bool timerOn,
                                         bool showLinks, int height, int width);
    // Sales invoicing: whether online invoice reporting is active (false until the
    // invoicing area tells).
    static std::function<bool()> &NavOnlineInvoiceActiveHook();
    static bool IsNavOnlineInvoiceActive();
    // Sales invoicing: the tax authority's answer about a tax number ("False": invalid).
    static std::function<QString(const QString &taxNumber)> &QueryTaxNumberHook();
    static QString QueryTaxNumber(const QString &taxNumber);
};
