#pragma once
// The part window's list: its criteria, the catalogue of columns the user chooses from,
// and the one query built from them. Typed text reaches the server only as named
// parameters; ids chosen from lists are the program's own integers.

#include "parts/core/stockquery.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// One item of the column chooser: the output column it adds to the list.
struct TPartListColumnDef
{
    // The chooser's default item text (empty: the caption's text is the item's text).
    const char *itemText = "";
    const char *field = "";
    int captionId = 0;
    const char *caption = "";
    int width = 90;
    bool money = false, bold = false, calculator = false;
};

// Items of the chooser that the list treats on their own.
enum TPartListItem : int {
    pliNumber = 0,
    pliReplacement = 2,
    pliStorePrice = 3,
    pliReturnPrice = 6,
    pliFactoryCode = 17,
    pliStatcodeColumn = 27,
    pliEuroCode = 28,
    pliCount = 37
};

// The 37 items in chooser order.
const QList<TPartListColumnDef> &PartListColumns();
// The columns a new window lists: with Euro-code warnings the Euro code and the return
// price come before the stock limits.
QList<int> DefaultPartListColumns(bool warningOnEurocode);
// The chooser's item texts: the given text, else the language file's caption; item 17
// reads the one chosen brand's factory code title when there is one.
QStringList PartListItemTexts(const QString &factoryTitle = QString());

// The column of a statistical code type's codes, named after the type.
struct TPartListStatColumn
{
    int typeId = 0;
    QString code, displayText;
};

// The criteria of the part list that the list page offers.
struct TPartListCriteria
{
    // A part handed to the window: the list is that part alone (with the date, user and
    // site criteria).
    int partId = 0;
    QString number, name;
    QList<int> partGroupIds, bookingGroupIds, marginIds;
    // Brands stand in for the part groups when no group is checked.
    QList<int> brandIds;
    int defSupplierId = 0;
    int kshTypeId = 0;
    QString kshNumber;
    QString euroCode;
    bool hasEuroCode = false;
    // -1: no replacement code criterion (0 is a code).
    int replacementCode = -1;
    QString pseudoNumber;
    int pseudoBrandId = 0;
    // 0: no special search value; > 0 that type; < 0 any type.
    int searchTypeId = 0;
    QString searchValue;
    bool deletedToo = false, byItem = false, permanent = false, errorList = false;
    bool priceBlocked = false;
    // The "price import blocked" radio group: 0 yes, 1 no, 2 all.
    int priceBlockedChoice = 2;
    bool replacementToo = false, changeGroupsEnabled = true;
    bool freeYes = false, freeNo = false, minmaxYes = false, minmaxNo = false;
    bool barcodeYes = false, barcodeNo = false, labelRequired = false;
    QDate createdFrom, createdTo, modifiedFrom, modifiedTo;
    QString createUser, modifyUser;
    int createSiteId = 0, modifySiteId = 0;
    // Unique-site-supplier mode: only parts of no site or of the session's site.
    bool uniqueSiteSupplier = false;
    int sessionSiteId = 0;
    bool canViewStorePrice = false;
    int languageId = 1;
    // User statistical codes of a type: the chosen codes, or a typed code prefix when
    // manual; a type without either lists the parts that have no code of it. The
    // competitor box also takes parts with a competitor code.
    qiro::parts::TStatcodeCriterion statcode;
    bool competitor = false;
    // The chosen columns as chooser items, in list order (empty: the default choice).
    QList<int> columns;
    TPartListStatColumn statColumn;
    // The one chosen brand's factory code title (item 17's column title).
    QString factoryTitle;
};

struct TPartListOutputColumn
{
    QString field, caption;
    int width = 90;
    bool money = false, bold = false, calculator = false;
};

struct TPartListQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    // A selective criterion restricts the list; without one the user is asked first.
    bool restricted = false;
    // A number criterion was given and no other criterion cleared the number search:
    // only then may the replacement group be searched too.
    bool numberSearch = false;
    // 0, or the text id of a refusal (1011708: the code column without a type).
    int refusal = 0;
    QList<TPartListOutputColumn> columns;
};

// The list query.
TPartListQuery BuildPartListSql(const TPartListCriteria &criteria);
