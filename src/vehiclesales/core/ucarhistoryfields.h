#pragma once
// The change log of the used-vehicle cards, widget-free: the 54 columns a user may show
// (each with the select expression over the history table), the defaults, and the
// statement of a search with every typed value bound by name.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct TZColumnDef;

namespace qiro::vehiclesales {

const std::vector<TZColumnDef> &UcarHistoryColumns();
// The select expression of the definition; empty for the columns every search selects.
QString UcarHistoryColumnExpression(int index);
// The built captions of all definitions, and of the default-chosen ones, in table order.
QStringList UcarHistoryOfferedFields();
QStringList UcarHistoryDefaultFields();

struct TUcarHistoryCriteria
{
    // The opened card's key and the typed order number: both match from their start.
    QString cardKey, ownOrderNumber;
    // The user filter holds only for a chosen user (id above 0).
    QString userText;
    int userId = 0;
    QDate from, to;
    // The labels and shown texts the criteria text names.
    QString orderLabel, userLabel, dateLabel, fromText, toText;
};

struct TUcarHistoryStatement
{
    QStringList sql;
    QList<QPair<QString, QVariant>> params;
    // The filters in words, for print and export.
    QString description;
};

TUcarHistoryStatement BuildUcarHistorySearch(const QStringList &chosenCaptions, const TUcarHistoryCriteria &criteria,
                                             int languageId);

} // namespace qiro::vehiclesales
