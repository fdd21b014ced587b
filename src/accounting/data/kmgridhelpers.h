#pragma once
// The accounting windows' grid, cursor and depreciation helpers: amount formats and
// footer sums of grid columns, the values of selected rows, the columns a list box names,
// the checked rows of a check combo, focusing a row, one column's set-up, the two-list
// dialog's available items, the wait cursor and the depreciation amount of an asset.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QCursor;
class QListWidget;
class TZcxGridDBColumn;
class TZcxGridDBTableView;
class TZDBCheckComboBox;
class TZDualListDialog;

// Every column bound to a float or integer field: the field shows the accounting amount
// format without currency, the column a calculator editor.
void KMSetNumericColumnFormats(TZcxGridDBTableView *view);
// With an open data set: every float column shows the grid amount format, in its cells
// and its footer, group-footer and group summaries.
void KMSetGridAmountFormat(TZcxGridDBTableView *view);
// Every visible float column sums in the footer and the group footer.
void KMSetFloatFooterSums(TZcxGridDBTableView *view);
// Footer and group-footer sums of the named columns only, in the format; the others get
// none.
void KMSetFooterSums(TZcxGridDBTableView *view, const QStringList &fields, const QString &format);
// The field's values in the selected rows (the focused row without a selection); true
// when there is any.
bool KMCollectColumnValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values);
// With an open data set: a column is visible exactly when its caption is an item of the list.
void KMShowColumnsByList(TZcxGridDBTableView *view, QListWidget *list);
// The keys of the checked rows, each between two quote texts, joined by ", ".
QString KMCheckedKeysText(TZDBCheckComboBox *combo, const QString &quote);
// The first list field's texts of the checked rows, joined by ", ".
QString KMCheckedNamesText(TZDBCheckComboBox *combo);
// Focuses and selects the row (-1 counts as 0, past the end the last one); nothing on
// an empty view.
void KMFocusGridRow(TZcxGridDBTableView *view, int row);
// One column of a banded view: field, value kind by the letter (C text, D date, N
// number), caption without '&' with its text id, width, tag, the footer sum when asked,
// visibility, then the editor by class name or a calculator editor with the display
// format. The column's index.
int KMSetupGridColumn(TZcxGridDBColumn *column, const QString &fieldName, const QString &caption, int textId,
                      int width, int tag, QChar kind, bool summaryOn, const QString &summaryFormat,
                      bool visible, bool hidden, const QString &propertiesClass,
                      const QString &displayFormat);
// The dialog's left list: its items that are neither the list separator nor on the right.
void FillDualListAvailable(TZDualListDialog *dialog);

// The hourglass cursor shown; the cursor before it comes back with KMRestoreCursor.
int KMSetWaitCursor();
void KMRestoreCursor(int handle);
// Kept for the accounting windows that call them; they do nothing.
inline void KMTraceQueryPrepare(const void *) {}
inline void KMFormResizeHook(const void *, int, int) {}

// The depreciation amount of a period: methods 1 and 2 here, the others by the server
// ("accounting.ecs_szamolas", whose errors reach the caller); rounded to the decimals of
// the dealer currency. The rate is not used.
qiro::Decimal KMCalcDepreciation(const QDate &periodStart, int method, const QString &extra,
                                 const QString &kind, int assetId, const QDate &putIntoUse, double rate,
                                 qiro::Decimal value, const QDate &periodEnd, const QDate &lastDepreciation);

// The names other accounting windows know these by.
inline void KMApplyColumnChoice(TZcxGridDBTableView *view, QListWidget *list)
{
    KMShowColumnsByList(view, list);
}
inline bool KMCollectSelectedValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values)
{
    return KMCollectColumnValues(view, fieldName, values);
}
inline void KMFillDualListAvailable(TZDualListDialog *dialog)
{
    FillDualListAvailable(dialog);
}
