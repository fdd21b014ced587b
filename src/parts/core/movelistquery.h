#pragma once
// The stock movement list's query: the criteria of the window become one statement over
// the movements (`storemove`, alias m) of both directions and, on request, the archived
// ones (`old_storemove`). Branch 1 holds the movements as the criteria name their places,
// branch 2 the same criteria with the from and to places swapped and the quantities and
// values negated, so that a place's ins and outs add up in one sum. The chosen field items
// and sum columns give the lists of every level and the grid's columns. Every typed text
// and date is a named parameter; only keys chosen from lists are written into the text.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qiro::parts {

// One side of a movement's place criteria (the "From place" or "To place" group).
struct TMovePlaceCriteria
{
    int siteId = 0; // 0: all sites
    QList<int> stocks;
    int workerId = 0;
    int customerId = 0;
    // The side's customer edit is empty (the to side's "customer" box counts only then).
    bool customerTextEmpty = true;
    bool stock = false, worker = false, customer = false;
    bool own = true, foreign = true;
};

// A user statistical code group of the article criteria.
struct TMoveStatCodeCriteria
{
    int typeId = 0;
    QList<int> codes;
    QString manualCode;
};

// A chosen statistical code column (field items 34 and 37): the type and its code.
struct TMoveStatColumn
{
    int typeId = 0;
    QString code, name;
};

// The voucher number bounds as the server split them.
struct TMoveVoucherBound
{
    QString text, siteCode, prefix;
    int year = 0, serial = 0;
};

struct TMoveListCriteria
{
    // The language number of the name functions (the current language's index + 1) and the
    // session's linguistic sort.
    int language = 1;
    QString nlsSort = QStringLiteral("HUNGARIAN");

    // Article.
    int articleId = 0;
    QString partNumber, partName;
    bool byPart = false; // "Search by part "
    bool synonyms = false, replacement = false;
    int artGroupId = 0, bookingGroupId = 0;
    int kshTypeId = 0;
    QString kshText;
    TMoveStatCodeCriteria statCodes[2];
    bool competitor = false; // "Van konkurens cikke"
    QString searchType, searchValue;
    QString eurocode;
    bool hasEurocode = false;
    int marginId = 0;

    // Voucher and movement.
    bool reversibleOnly = false, notOnTempVoucher = false, excludeOpenTempLines = false;
    int customerId = 0;
    QList<int> customerTypes;
    int costCoverId = 0;
    QList<int> moveTypes;
    QList<int> bookIds;
    bool noInvoice = false;
    TMoveVoucherBound voucherFrom, voucherTo;
    bool brandsShown = false;
    QList<int> brands;
    QString supplyVoucher;
    bool supplyByPart = false;
    QString shipmentNote, billingInvoice, uniqueIdentifier;
    bool notFromBillingData = false;
    QDate invoiceFrom, invoiceTo, recordFrom, recordTo, moveFrom, moveTo;
    bool certified = true, notCertified = true;
    QString invoiceNumber;
    bool stornoed = true, notStornoed = true;
    bool originalItem = true, stornoItem = true;
    bool ordered = true, notOrdered = true;
    bool booked = true, notBooked = true;
    QString plate;
    // The repair-order number as split by the server (empty prefix, 0: not given).
    QString wkfPrefix;
    int wkfYear = 0, wkfSerial = 0;
    QString projectCode;
    QString memo;
    int userId = 0;
    int termsInvoiceItemId = 0, termsTempId = 0;
    TMovePlaceCriteria from, to;
    bool archived = false; // "Régi tételek is"
    bool voucherItems = false; // "Bizonylat tételek"

    // Output.
    QList<int> fieldItems; // positions 0..40 of the field item list, in the list's order
    TMoveStatColumn statColumns[2];
    bool canViewPurchasePrice = false;
    bool byItems = false;
    bool roundPerItem = false;
    int modifyingItems = 0; // 0 "Külön", 1 "Tételbe göngyölve", 2 "Nem kell"
    bool quantity = true;
    bool value = false, valueShown = false;
    bool bookedValue = false, bookedValueShown = false;
    bool saleValue = false, listPriceValue = false;
};

enum class TMoveColumnKind
{
    Text,
    Date,
    Amount,
    Quantity
};

struct TMoveListColumn
{
    QString field, caption;
    int captionId = 0;
    int width = 100;
    TMoveColumnKind kind = TMoveColumnKind::Text;
    bool visible = true;
    bool summed = false;
};

struct TMoveListQuery
{
    // 0 when the statement was built; otherwise the text id of the reason it was not
    // (1011702: no movement kind; 1011708: a statistical code column without its type).
    int refusal = 0;
    // With 1011708: which type combo is missing (0 the first, 1 the second).
    int missingStatType = -1;
    QString sql;
    QVariantMap params;
    QList<TMoveListColumn> columns;
    bool hasStoremoveId = false, hasToStockId = false, toPlaceListed = false;
    // The voucher id and movement kind are in the result (field items 16, 11, 27).
    bool hasVoucher = false, hasMoveType = false;
    // Field item 5 was chosen by a user without the purchase-price right: left out.
    bool purchasePriceLeftOut = false;
};

// The number of field items (positions 0..40).
constexpr int MoveListFieldItemCount = 41;

TMoveListQuery BuildMoveListQuery(const TMoveListCriteria &criteria);

// The numbers in a movement kinds text (runs of digits; any other character separates).
QList<int> MoveKindsFromText(const QString &text);

// The movement kinds the query asks for: 17 joins a chosen 25 and 18 a chosen 26.
QList<int> ExpandedMoveKinds(const QList<int> &kinds);

} // namespace qiro::parts
