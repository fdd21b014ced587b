#pragma once
// Grid helpers: columns from column definitions, formats of number columns, the
// sort and selection helpers that list windows share.

#include "framework/columndefs.h"

#include <QString>
#include <QStringList>

class QListWidget;
class TZcxGridDBColumn;
class TZcxGridDBTableView;

// Sets a column up as a definition describes it; returns the column's index.
int SetupBandedColumn(TZcxGridDBColumn *column, const QString &fieldName, const QString &caption, int captionId,
                      int headerAlignment, int width, int summaryKind, const QString &summaryFormat, bool visible,
                      bool hiddenFromCustomization, const QString &editorClassName, const QString &displayFormat,
                      const QString &groupText, int groupTextId, int sortIndex, const QString &subGroupText = QString(),
                      int subGroupTextId = 0, const QString &suffixText = QString(), int suffixTextId = 0);
int AddColumnFromDef(TZcxGridDBTableView *view, const TZColumnDef &def, bool visible, bool hiddenFromCustomization,
                     const QString &displayFormat, int sortIndex);

// Adds the built caption to a list box (at position, -1 appends); a caption that is
// already there is added marked "- ### DUPLICATED TEXT ###" and reported.
void AddColumnDefToListBox(const TZColumnDef &def, QListWidget *listBox, int position = -1);
int ColumnDefIndexInListBox(const TZColumnDef &def, QListWidget *listBox);

void FormatGridColumns(TZcxGridDBTableView *view, int decimals);
void ShowGridColumn(TZcxGridDBColumn *column, bool visible);
// The field texts of the selected rows (of the focused row without a selection).
bool GridSelectedFieldValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values);
int GridColumnIndexByField(TZcxGridDBTableView *view, const QString &fieldName);
int FirstVisibleColumnIndex(TZcxGridDBTableView *view);
int FirstSortedVisibleColumnIndex(TZcxGridDBTableView *view);
void SortByFirstVisibleColumn(TZcxGridDBTableView *view);
void ClearGridSorting(TZcxGridDBTableView *view);
void SelectGridRow(TZcxGridDBTableView *view, int row);
void SelectFocusedGridRow(TZcxGridDBTableView *view);
bool GridColumnDecimalsValid(TZcxGridDBTableView *view, int columnIndex, int allowedDecimals);
