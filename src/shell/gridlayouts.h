#pragma once
// The column layouts of grids stored per user on the server (the layout store of
// "saved_form_datas"), and the loader of the global style sheets. A window loads a
// grid's layout under a name of its own when it opens and saves it when it closes.

#include <QString>
#include <QVariant>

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

// Loads a style set (0: the system parameter "def_style") and rebuilds the global
// style sheets from it.
void LoadStyleSheets(const QVariant &params, int styleSetId);
