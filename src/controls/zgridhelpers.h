#pragma once
// Grid helpers: columns from column definitions, formats of number columns, the
// sort and selection helpers that list windows share.

#include "framework/columndefs.h"

#include <QString>
#include <QVariant>
#include <QStringList>

class TDataSet;
class QListWidget;
class TZDBGrid;
class TZcxDBPivotGrid;
class TZcxDBPivotGridField;
class TZcxDBTreeList;
class TZcxGridDBCardView;
class TZcxGridDBCardViewRow;
class TZDualListDialog;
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

// A column from a column of a data grid: its field, title, title alignment and
// width, no prefixes, not hidden, unsorted. The second takes the caption id from the
// grid column's title link.
int AddColumnFromDBGridColumn(TZcxGridDBTableView *view, TZDBGrid *grid, int columnIndex, int captionId,
                              int summaryKind, const QString &summaryFormat, bool visible,
                              const QString &displayFormat, const QString &editorClassName);
int AddColumnFromDBGrid(TZcxGridDBTableView *view, TZDBGrid *grid, int columnIndex, int summaryKind,
                        const QString &summaryFormat, bool visible, const QString &displayFormat,
                        const QString &editorClassName);

// Adds the built caption to the dialog's first list and to its language lists; a
// caption already in the list is added marked and reported.
void AddColumnDefToDualList(const TZColumnDef &def, TZDualListDialog *dialog);
// Adds the built caption to a list box (at position, -1 appends); a caption that is
// already there is added marked "- ### DUPLICATED TEXT ###" and reported.
void AddColumnDefToListBox(const TZColumnDef &def, QListWidget *listBox, int position = -1);
// The built caption as a list of offered captions takes it: a caption the list already
// holds comes back marked "- ### DUPLICATED TEXT ###" and is reported.
QString CheckedColumnDefCaption(const TZColumnDef &def, const QStringList &list);
int ColumnDefIndexInListBox(const TZColumnDef &def, QListWidget *listBox);

// Sets a card row up as a definition describes it; returns the row's index.
int SetupCardRow(TZcxGridDBCardViewRow *row, const QString &fieldName, const QString &caption, int captionId,
                 int captionAlignment, bool visible, bool hiddenFromCustomization, const QString &editorClassName,
                 const QString &groupText, int groupTextId, int index, const QString &subGroupText = QString(),
                 int subGroupTextId = 0, const QString &suffixText = QString(), int suffixTextId = 0);
int AddCardRowFromDef(TZcxGridDBCardView *view, const TZColumnDef &def, bool visible, bool hiddenFromCustomization,
                      int index);

// Sets a pivot field up as a definition describes it (area, group interval, data and
// totals visibility, summary type and variation, in this order); returns its index.
int SetupPivotField(TZcxDBPivotGridField *field, bool sortingAllowed, const QString &fieldName, const QString &caption,
                    int captionId, bool visible, const QString &editorClassName, const QString &groupText,
                    int groupTextId, int area, int groupInterval, int summaryType, int summaryVariation,
                    int dataVisibility, int totalsVisibility, const QString &subGroupText = QString(),
                    int subGroupTextId = 0, const QString &suffixText = QString(), int suffixTextId = 0);
// A new, invisible field of the grid from a definition, sortable.
int AddPivotFieldFromDef(TZcxDBPivotGrid *grid, const TZColumnDef &def);

void FormatGridColumns(TZcxGridDBTableView *view, int decimals);
// The same for a plain data grid: its amount columns show the decimals.
void FormatGridColumns(TZDBGrid *grid, int decimals);
// The same for a data-aware tree list (its calculator columns are left alone).
void FormatTreeListColumns(TZcxDBTreeList *tree, int decimals);
void ShowGridColumn(TZcxGridDBColumn *column, bool visible);
// The field texts of the selected rows (of the focused row without a selection).
bool GridSelectedFieldValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values);
// The field of the data set's record the view's focused row shows; null without an
// open data set, a focused data row or the field.
QVariant GridFocusedFieldValue(const TZcxGridDBTableView *view, const TDataSet *data, const QString &fieldName);
int GridColumnIndexByField(TZcxGridDBTableView *view, const QString &fieldName);
int FirstVisibleColumnIndex(TZcxGridDBTableView *view);
int FirstSortedVisibleColumnIndex(TZcxGridDBTableView *view);
void SortByFirstVisibleColumn(TZcxGridDBTableView *view);
void ClearGridSorting(TZcxGridDBTableView *view);
// Merges equal neighbouring cells of every column (or of the columns given) into one, or
// undoes it, so that a change between rows stands out.
void MergeEqualGridCells(TZcxGridDBTableView *view, bool on, const QList<TZcxGridDBColumn *> &columns = {});
void SelectGridRow(TZcxGridDBTableView *view, int row);
void SelectFocusedGridRow(TZcxGridDBTableView *view);
bool GridColumnDecimalsValid(TZcxGridDBTableView *view, int columnIndex, int allowedDecimals);
