#pragma once
// What the part search sends to the server: the filter document and the column list of
// stock.get_article_list, built from the search criteria alone (no widget), so that the
// rules of which key wins and which columns are asked for can be checked without a
// window.

#include <QString>
#include <QStringList>
#include <QVariant>

// The criteria of one search, as the window's controls and settings hold them.
struct TArticleSearchCriteria
{
    // The number, name and factory number edits as typed.
    QString number, name, factoryNumber;
    // A given part: the search asks for this part alone.
    int partId = 0;
    // "Készlet adatok is", "Cikk fotó mellékletek megmutatása".
    bool stockData = false, photos = false;
    int lastSupplyWarningDays = 0;
    // The system type (5 adds the linked free stock) and foreign slow-moving stock mode.
    int systemType = 0;
    bool hospice = false;
    // The part-group condition of the chosen brand, empty when no brand restricts.
    QString brandCondition;
    // The stored choice: 0 "Igen", 1 "Nem", 2 "Mind".
    int storedChoice = 0;
    // not_need_changepart: 0 not sent, 1 "y", 2 "N".
    int needChangePart = 0;
    // "Vonalkód szerint" and the settings that decide how a barcode is searched.
    bool barcode = false, barcodePartNumber = false, mainWindowShowsBrand = false, mainBrandRequired = false,
         uniqueBarcodeSuppliers = false;
    // "Vevő cikkszáma szerint keres" with the buyer; "Résznév szerint".
    bool customerPartNumber = false, byPart = false;
    int buyerId = 0;
    int partGroupId = 0, bookingGroupId = 0;
    // "Állandó", change-group mode, "Szinonímokat is keres", "Cserekódokat is keres",
    // "Cikk menü szerint is keres".
    bool permanent = false, changeGroupMode = false, synonyms = false, replacements = false, partMenus = false;
    int defaultSupplierId = 0;
    QString vehicleTypeCode;
    bool uniqueSiteSupplier = false;
    // "Kedv.ár", "Akciós ár", "Eladás emelt áron".
    bool discountPrice = false, actionPrice = false, raisedPrice = false;
    int siteId = 0;
    // Columns asked for only when the user's grid layout shows them, and the memo.
    bool marginColumns = false, minOrderColumn = false, memoEnabled = false;
};

struct TArticleListRequest
{
    // The filter document (a named-value document) and the column list.
    QVariant document;
    QStringList columns;
    // A part, a number, a name, a part group, a booking group or a factory number
    // restricts the search; any other search asks first.
    bool restricted = false;
    // The number as the number edit shows it after the search (a scanned "ö" read as 0).
    QString shownNumber;
};

// The part number as a LIKE value: trimmed, wildcards as LIKE wildcards, upper case,
// apostrophes doubled (the server pastes it), one trailing "%" of a longer value dropped.
QString ArticleNumberLikeValue(const QString &typed);

TArticleListRequest BuildArticleListRequest(const TArticleSearchCriteria &criteria);
