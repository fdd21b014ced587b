#pragma once
// The column layouts of grids stored per user on the server (the layout store of
// "saved_form_datas"), and the loader of the global style sheets. A window loads a
// grid's layout under a name of its own when it opens and saves it when it closes.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTableView;
class TDataSet;
class TZMemTable;
class TZcxGridDBTableView;

// Stores the layout of the view's columns under the name for the logged-in user.
void SaveGridLayout(const QString &name, TZcxGridDBTableView *view);
// Reads the layout stored under the name and applies it to the view; without a view,
// appends the rows to target in the saved-search-criteria layout shape. Stored rows
// that no longer fit (unknown columns, damaged values) are left out with a log line.
// rowsRead (when given) receives the stored rows as read.
void LoadGridLayout(const QString &name, TZcxGridDBTableView *view, TDataSet *target = nullptr,
                    TZMemTable *rowsRead = nullptr);
// The view's current layout into a table of key_value and data_value rows.
void CaptureGridLayout(TZcxGridDBTableView *view, TZMemTable *table);
// Position of the first column bound to the field (exact comparison), -1 when none.
int FindGridColumnIndex(TZcxGridDBTableView *view, const QString &fieldName);

// Plain tables (a QTableView whose columns show the given fields, in this order) keep
// their layout in the same store and shape: one row per field, the field name as key.
using TTableLayoutRows = QList<QPair<QString, QString>>;
TTableLayoutRows TableLayoutRows(const QTableView *view, const QStringList &fields);
// Widths, hidden columns and the order of the rows' fields; rows of fields the table
// does not show, or that do not read, are left out.
void ApplyTableLayoutRows(QTableView *view, const QStringList &fields, const TTableLayoutRows &rows);
void SaveTableLayout(const QString &name, const QTableView *view, const QStringList &fields);
// The rows stored under the name, to be applied whenever the table is filled.
TTableLayoutRows LoadTableLayout(const QString &name);

// Loads a style set (0: the system parameter "def_style") and rebuilds the global
// style sheets from it.
void LoadStyleSheets(const QVariant &params, int styleSetId);
