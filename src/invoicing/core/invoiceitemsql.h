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
    ivNetto = 8,
    ivVat = 16,
    ivGross = 32,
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
    bool articleNameByPart = false;
    QString invNumberFrom, invNumberTo, orderNo, itemMemo, headMemo;
    QDate performFrom, performTo, createFrom, createTo;
    int currencyId = 0; // the caller's currency filter
    bool byItems = false;
    bool creditMode = false;
    int values = ivQuantity | ivNetto;
    // The result fields by their index.
    QList<int> fields;
};

struct TInvoiceItemColumn
{
    QString field;   // upper case
    QString caption;
    bool summed = false;
    bool hidden = false; // key columns
};

struct TInvoiceItemQuery
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    QList<TInvoiceItemColumn> columns;
    bool viewAllowed = false; // the invoice id is among the columns
    QString errorText;        // not empty when the search cannot run
};

// The result fields the search offers, by index, with their captions.
QList<QPair<int, QString>> InvoiceItemFieldCaptions();
// The default result fields: invoice number, booking title, article name.
QList<int> DefaultInvoiceItemFields();
// The invoice type ids of a list text: runs of digits separated by any other character;
// blanks and parentheses are skipped, any other character ends a number.
QList<int> ParseInvoiceTypeList(const QString &text);

TInvoiceItemQuery BuildInvoiceItemSql(const TInvoiceItemCriteria &criteria, int languageId);

} // namespace qiro::invoicing
