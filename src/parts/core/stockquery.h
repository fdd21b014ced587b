#pragma once
// The stock query of the stock browser without its window: the browser's criteria in,
// one SQL text (the stock template with its slot lines replaced), its named parameters
// and the result columns out. Values typed by the user travel only as named parameters;
// ids chosen from lists are written as decimal numbers; a statistical code type's name
// becomes an identifier only after it is reduced to [A-Z0-9_].

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qiro::parts {

// The field list's entries, by position in the translated list.
enum TStoreListFieldIndex
{
    slfSite = 0,
    slfStoreType = 1,
    slfStorePrice = 2,
    slfArtGroup = 3,
    slfArticle = 4,
    slfUnit = 5,
    slfPlace = 6,
    slfLocator = 7,
    slfOldNumbers = 8,
    slfSellPrice = 9,
    slfMinStore = 10,
    slfMaxStore = 11,
    slfGrossSellPrice = 12,
    slfFactoryCode = 13,
    slfLastSupply = 14,
    slfLastSale = 15,
    slfHospiceDate = 16,
    slfHospiceDeprecate = 17,
    slfHospiceMemo = 18,
    slfHospiceState = 19,
    slfFactoryPartNumber = 20,
    slfStatcode1 = 21,
    slfBookingGroup = 22,
    slfStatcode2 = 23,
    slfBrand = 24,
    slfInvoicePartNumber = 25,
    slfInvoicePartName = 26,
    slfSupplierNumber = 27,
    slfSupplierName = 28,
    slfCount = 29
};

// The default texts of the field list's entries (the translated lists 1003234/1003235
// replace them where loaded).
QStringList StoreListFieldTexts();

// A column template of the result grid.
struct TStockGridTemplate
{
    QString field;
    QString caption;
    int captionId = 0;
    int width = 80;
    bool right = false;
};
// The 34 templates, by position.
const QList<TStockGridTemplate> &StockGridTemplates();

// A chosen statistical code type and what is chosen of it.
struct TStatcodeCriterion
{
    int typeId = 0;
    // The type's `code` and the box's display text.
    QString code, displayText;
    QList<int> codeIds;
    bool manual = false;
    QString manualCode;
};

struct TStockQueryCriteria
{
    // The field list as entry indexes, in list order; entries of the translated list.
    QList<int> fields;
    int translatedEntryCount = slfCount;
    int languageId = 1;
    QString sortName = QStringLiteral("BINARY");
    // Captions of "Worker" and "Custoner" for the place names.
    QString workerCaption, customerCaption;

    bool multiSite = false;
    int siteId = 0;
    // A chosen stock-closing id; 0 for the current stock.
    int closeId = 0;
    QList<int> stockIds;
    // The site of the single selected stock place (for the last-move dates).
    int singleStockSiteId = 0;
    int workerId = 0, customerId = 0;
    QString locator;
    bool placeStore = true, placeWorker = false, placeCustomer = false, placeSiteMoveWorker = false;
    bool own = true, foreign = true, available = true, notAvailable = false;
    bool inventoryLocatorFilter = false;
    bool excludeExchangeParts = false;

    int presetArtId = 0;
    QString artNumber, artName;
    bool searchByPart = false;
    bool replacementToo = false, synonymsToo = false, permanent = false, notPermanent = false;
    QString invPartNumber;
    QList<int> artgroupIds, bookingGroupIds;
    int kshTypeId = 0;
    QString kshNumber;
    TStatcodeCriterion statcode1, statcode2;
    QList<int> hospiceCodeIds;
    int marginId = 0;
    int searchTypeId = 0;
    QString searchValue;

    bool lastSupply = false, lastSale = false;
    QDate lastSupplyDate, lastSaleDate;
    QList<int> supplyMoveTypes, saleMoveTypes;

    bool emptyNot = true, onlyEmpty = false, onlyFree = false;
    bool underMin = false, underServiceMin = false, upperMax = false, hasMinMax = false;
    bool minValue = false, maxValue = false;

    bool sumQuantity = true, sumValue = true, sumReserved = false, sumSellValue = false, sumFree = false,
         sumSupplierValue = false;

    // "Idegen elfekvő": 0 "Nem kell", 1 "Ezeket is", 2 "Csak ezeket".
    int hospiceMode = 0;
    bool deprecatedHospice = false;
    QString hospicePartner;

    // The checked brands of a visible brand box.
    QList<int> brandIds;
    bool canViewPurchasePrice = false;
    // A chooser returning store row ids.
    bool returnStoreIds = false;
};

// A result column: a template (by position) or a column of its own, hidden or shown.
struct TStockQueryColumn
{
    QString field;
    int templateIndex = -1;
    QString caption;
    int captionId = 0;
    int width = 80;
    bool right = false;
    bool visible = true;
    QString displayFormat;
    bool sumSummary = false;
    bool calculator = false;
};

struct TStockQuery
{
    // 0 when the query was built; else the text id of the refusal (2204784 a ticked
    // dead-stock date box without its date, 1011708 a classification without its type).
    int refusal = 0;
    // Which control the refusal points at: "supply", "sale", "statcode1", "statcode2".
    QString refusalFocus;
    // The registered-price entry was left out for want of the right.
    bool purchasePriceRefused = false;

    QStringList sql;
    QVariantMap params;
    QList<TStockQueryColumn> columns;
    bool closing = false;
    bool closingTotals = false;
    bool articleColumns = false, placeColumn = false, locatorColumn = false, siteColumn = false;
    bool orderBeginsWithArtgroup = false;
    QString outputOrder;
    // The column names of the selected outer fields and sums, for the page checks.
    QString outerSelect, sumColumns;
    int valueColumnTemplate = -1;

    QString text() const { return sql.join(QLatin1Char('\n')); }
    bool hasColumn(const QString &field) const;
};

QStringList StockSumTemplate();
QStringList StockClosedSumTemplate();

TStockQuery BuildStockQuery(const TStockQueryCriteria &criteria);

// "4,5,7,16" padded with "0" entries to seven values.
QString StockMoveTypeList(const QList<int> &types);
// A statistical code type's name as an identifier: blanks removed, "-" to "_", upper
// case without accents, then only [A-Z0-9_]; "T" + the type id when nothing is left.
QString StatcodeCodeName(const QString &code, const QString &displayText, int typeId);
// The ids as comma lists of at most maxLength characters each, in order.
QStringList ChunkIdLists(const QStringList &ids, int maxLength = 2000);
// The article number as a like pattern (the "Search by part " box puts "%" in front).
QString ArtNumberPattern(const QString &text, bool byPart);
// "%" when byPart, the upper-cased text, "%".
QString PartPattern(const QString &text, bool byPart);

} // namespace qiro::parts
