#pragma once
// The query of the invoice item search without a screen: the criteria, the chosen result
// fields and the ticked value columns become one two-level SQL text. The inner level
// reads the invoice items (never of pro-forma invoices) under the criteria, grouped by
// the fields; the outer level groups its rows again by the fields and sums the values.
// Every value from the criteria travels as a named parameter.
//
// Credit mode lists what is left to credit: the quantity and net value less what credit
// lines already took back (the items' storno_quantity and storno_value, which the
// server keeps), and only groups with something left.

#include "base/decimal.h"
#include "invoicing/core/invoicesearchsql.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::invoicing {

// The value columns (the bit set of the callers).
enum TItemValueBits
{
    ivQuantity = 1,
    ivBaseNetto = 2,
    ivDiscount = 4,
    ivNetto = 8,
    ivVat = 16,
    ivGross = 32,
    ivPurchase = 64,  // "N.supl.val", the purchase value (only with the right to see it)
    ivMargin = 128,   // "Akt. rabbat", the margin percentage of net over purchase value
};

struct TInvoiceItemCriteria
{
    bool outgoing = true, incoming = true;
    // Empty: every invoice type of the directions.
    QList<int> invoiceTypes;
    int customerId = 0;
    QList<int> payTypes;
    int articleId = 0;
    QString articleNumber, articleName;
    bool articleNumberByPart = false, articleNameByPart = false;
    // A typed number or name finds the articles sold in place of those too (synonyms),
    // and those they replaced or were replaced by.
    bool withSynonyms = false, withReplacements = false;
    // The article set: the articles of a group, or with a special search value.
    int articleGroupId = 0;
    QString searchType, searchValue;
    bool searchValueByPart = false;
    // Statistical codes: ticked codes, or the start of a code typed by hand (of the
    // chosen type), and the articles that have a competitor's code.
    int statCodeType = 0;
    QString statCodeTypeName; // the caption of the stat code column
    QList<int> statCodes;
    QString statCodeText;
    bool competitorCode = false;
    // The article booking group of the version sold, the margin group of the article's
    // price on the performance day, the statistical number (KSH) of a type.
    int artBookingGroupId = 0, marginGroupId = 0;
    int kshTypeId = 0;
    QString kshNumber;
    bool kshNumberByPart = false;
    // The part number printed on service invoices (when those are in use).
    QString invPartNumber;
    bool usesInvoicePartNumbers = false;
    bool withoutOffList = false; // "Árjegyzéken kívüli nem kell": article lines only
    bool partsNone = false;      // lines without an article only
    bool noDeposit = false;      // no offset deposit lines
    TYesNoAll negative = TYesNoAll::All;        // "Helyesbítő (negatív) tétel"
    TYesNoAll nonPrintable = TYesNoAll::All;    // only a loaded set sets it
    TYesNoAll quickOrderPrice = TYesNoAll::All; // "Gyors rendelés eladási ár"
    // Without a chosen customer: a part of the partner's name, partner types.
    QString customerText;
    bool customerByPart = false;
    QList<int> customerTypes;
    int agentId = 0;
    // The insurer that pays; "Saját biztosítós": only where the vehicle's own insurance
    // of that kind (casco or third party) pays.
    int insuranceId = 0;
    bool ownInsurance = false;
    // A project code: the items of the project and of its sub-projects at any depth.
    QString projectCode;
    QList<int> exportTypes;
    int countryId = 0;
    QList<int> costCovers, bookCodes, taxCodes, brands;
    int siteId = 0;
    QString invNumberFrom, invNumberTo, orderNo, itemMemo, headMemo, licPlate;
    TVoucherNumberParts filingFrom, filingTo;
    // Delivery-note numbers: the items delivered on the notes of the range.
    TVoucherNumberParts shipmentFrom, shipmentTo;
    QDate performFrom, performTo, createFrom, createTo, vatFrom, vatTo, deadlineFrom, deadlineTo, recordFrom,
        recordTo;
    // Settlement of the invoice; all four ticked is no condition.
    bool settled = true, unsettled = true, partlySettled = true, overSettled = true;
    int currencyId = 0; // the caller's currency filter
    bool byItems = false;
    bool creditMode = false;
    int values = ivQuantity | ivNetto;
    // Split of the values: shop (1) and service (2) invoices, or incoming and outgoing ones.
    bool shopService = false, inOut = false;
    // The outgoing invoice types (the second part of the incoming/outgoing split).
    QList<int> outgoingTypes;
    // "Tétel értékhatár": limits of the net (or gross) sum of a row; 0 is no limit.
    double valueFrom = 0, valueTo = 0;
    bool withDiscount = false; // "Van engedménye"
    // Margin comparison: one of <, <=, =, >=, >, <> and the percentage.
    QString marginOperator;
    double marginValue = 0;
    // The result fields by their index.
    QList<int> fields;
};

struct TInvoiceItemColumn
{
    QString field;   // upper case
    QString caption;
    bool summed = false;
    bool hidden = false; // key columns
    bool formatted = false; // money: ",##0.00;-,##0.00"
};

struct TInvoiceItemQuery
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    QList<TInvoiceItemColumn> columns;
    bool viewAllowed = false; // the invoice id is among the columns
    bool customerFields = false; // a partner field is shown (partner type link possible)
    QString errorText;        // not empty when the search cannot run
    int errorTextId = 0;      // its text id when it has one
};

// The result fields the search offers, by index, with their captions.
QList<QPair<int, QString>> InvoiceItemFieldCaptions();
// The default result fields: invoice number, booking title, article name.
QList<int> DefaultInvoiceItemFields();
// The LIKE pattern of a typed part number: wildcards of the user become SQL ones; a
// leading "%" when searched by part, a trailing one unless the pattern already ends with
// its first wildcard after the first character.
QString ItemPartNumberPattern(const QString &typed, bool byPart);
// The invoice type ids of a list text: runs of digits separated by any other character;
// blanks and parentheses are skipped, any other character ends a number.
QList<int> ParseInvoiceTypeList(const QString &text);

TInvoiceItemQuery BuildInvoiceItemSql(const TInvoiceItemCriteria &criteria, int languageId);

} // namespace qiro::invoicing
