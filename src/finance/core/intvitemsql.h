#pragma once
// The query of the internal voucher item search without a screen: the criteria, the
// chosen fields and the ticked values become one two-level SQL text. The inner level reads
// the voucher items with their heads under the criteria, grouped by the fields; the outer
// level (alias x) groups those rows again, sums the values once more and adds the names
// that are read by key. Only voucher types the user may see are ever read. Every value
// from the criteria travels as a named parameter.

#include "invoicing/core/invoicesearchsql.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::finance {

struct TIntvItemCriteria
{
    int userId = 0;
    // An article fixed with the chooser stands alone among the article criteria.
    int articleId = 0;
    QString articleNumber, articleName;
    bool byPart = false; // "Search by part ": anywhere in the number and the texts
    bool withReplacements = false, withSynonyms = false;
    int articleGroupId = 0;
    // The user statistical code: its type (also the type of field 17) and the typed start.
    int statCodeType = 0;
    QString statCodeTypeName, statCode;
    QString searchType, searchValue;
    QString kshType, kshNumber; // the KSH type's text and the typed number
    int marginId = 0;
    bool withoutOffList = false; // "Árjegyzéken kívüli nem kell": article items only
    QList<int> bookCodes, costCovers, voucherTypes, brands;
    int siteId = 0;
    bool incoming = true, outgoing = true;
    QString licPlate, orderNo;
    qiro::invoicing::TVoucherNumberParts numberFrom, numberTo;
    QDate dateFrom, dateTo;
    QString projectCode; // with its sub-projects
    QList<int> fields;   // positions in the offered field list, in their order
    bool quantity = false, netto = true, invNetto = false;
    bool byItems = false;
};

struct TIntvItemColumn
{
    QString field;   // upper case
    int captionId = 0;
    QString caption;
    bool hidden = false;    // keys
    bool summed = false;    // footer and group sums
    bool formatted = false; // amounts: ",##0.00;-,##0.00"
};

struct TIntvItemQuery
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    QList<TIntvItemColumn> columns;
    bool voucherRows = false; // each row is one voucher (voucher_id among the columns)
    int errorTextId = 0;      // not 0 when the search cannot run
    QString errorText;
};

// The offered fields (positions 0-18) as the captions of their result columns; the
// offered list itself is the language text 1003638.
int IntvItemFieldCount();
// The start list: voucher number, booking code, description.
QList<int> DefaultIntvItemFields();

TIntvItemQuery BuildIntvItemSql(const TIntvItemCriteria &criteria, int languageId);

} // namespace qiro::finance
