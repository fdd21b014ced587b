#pragma once
// The part record as the part window edits it: the checks that run before a save, in
// their order, and the parameters of insert_article and update_article built from the
// record. Widget-free, so that both can be checked without a window.

#include "parts/core/stockquery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TArticleUnitConversion
{
    int unitId = 0;
    double multiplier = 0, divider = 0;
};

struct TArticleRecord
{
    int partId = 0;
    QString number, name;
    int partGroupId = 0, bookingGroupId = 0, marginId = 0, kshId = 0, taxId = 0, defSupplierId = 0;
    double maxSupplierPrice = 0, sellPrice = 0;
    QString euroCode;
    double returnPrice = 0;
    bool priceImportBlocked = false;
    int storeUnitId = 0;
    TArticleUnitConversion purchase, package;
    double minOrderQuantity = 0, netWeight = 0;
    bool permanent = false, sprintOrder = false;
    QString memo, hospiceMemo, barcode;
    bool grouppedBarcode = false, needPrintBarcode = false;
    // The linked pseudo part: its number as typed and its id (0: none chosen).
    QString pseudoCode;
    int pseudoPartId = 0;
};

// What the checks need beyond the record, looked up by the window.
struct TArticleVerifyContext
{
    bool modifyMode = false;
    // The group is stock-kept (the stock unit is then required).
    bool groupStored = false;
    // Another part with exactly this number (in unique-site-supplier mode only among the
    // parts that count there), 0 when none.
    int otherPartWithNumber = 0;
    // The type name of the first required statistical code row without a code; empty
    // when every required row has one.
    QString missingRequiredStatcodeType;
};

// The control a failed check moves the focus to.
enum class TArticleField {
    None,
    Number,
    Name,
    PartGroup,
    Tax,
    StoreUnit,
    PurchaseConversion,
    PackageConversion,
    PseudoCode,
    Statcodes
};

struct TArticleCheck
{
    int textId = 0;
    QString defaultText;
    TArticleField field = TArticleField::None;
    bool ok() const { return textId == 0; }
};

// A conversion fails when its unit is chosen and either both factors are 0, or it is
// the stock unit with a multiplier other than exactly 1.
bool ArticleConversionInvalid(const TArticleUnitConversion &conversion, int storeUnitId);

// The first failing check, in the order the save runs them.
TArticleCheck VerifyArticle(const TArticleRecord &record, const TArticleVerifyContext &context);

// The parameters of insert_article (insert) or update_article, in the order they are
// set. plang is null for a part created in this editing session.
QList<QPair<QString, QVariant>> ArticleWriteParams(const TArticleRecord &record, bool insert,
                                                   bool createdThisSession, int languageId);

// The part list's criteria and query: parts/core/partlistquery.h.
