#pragma once
// The ledger account a title posts a tray document's line to when the account of the
// title's side depends on properties of the document (its site, make, partner...): the
// document's values of the side's chosen dimensions, each followed by "#", looked up among
// the title's property-dependent accounts.

#include <QString>

namespace qiro::server {

class Database;

// Where the values of a tray document are read: its head and item tables (temporary twins
// included) with their keys, and the two keys of the line.
struct TrayDocumentRef
{
    QString headTable, headKey, itemTable, itemKey;
    QString headId, itemId;
};

// The value text of the document for the dimension text: for each dimension marked "K" or
// "L" in the order of its id, its value (a character value right-trimmed, a numeric one as
// its number, 0 as nothing) and "#". Empty with ok false when a dimension reads a table or
// column that is not the document's own.
QString TrayDimensionValues(Database &db, const QString &dimensionText, const TrayDocumentRef &document, bool *ok);

// The property-dependent account of the title's side ("T" debit, "K" credit) for the
// document; empty when the side has none enabled or no row matches the document's values.
// A title of the title window keeps its rows without side and serves both.
QString PropertyDependentAccount(Database &db, const QString &titleId, const QString &side,
                                 const TrayDocumentRef &document);

} // namespace qiro::server
