/*
 * Builds grid columns, card rows and pivot fields from column definitions, and offers common
 * operations on finished grids. The Add functions create an item in its view and unpack a
 * definition into the matching Setup function, which sets the properties and returns the item's
 * final index; the three Setup functions share one way of building captions. A second group puts
 * definitions into lists and marks duplicate captions. The rest formats amounts, finds and sorts
 * columns, selects rows, checks decimals, merges equal cells and reads field values through the
 * view's row positions.
 */
#include "controls/zgridhelpers.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/programerror.h"
#include "controls/zdbgrid.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridtree.h"
#include "controls/zpivotgrid.h"
#include "framework/amounts.h"
#include "rpc/dataset.h"

#include <QItemSelectionModel>
#include <QListWidget>

using qiro::grid::SortOrder;

namespace {

// The caption of a definition's parts on a caption link: the built caption as its
// default text; with a prefix or suffix no single text id stands for it.
void zgridhelpersSetCaption(TZCaption *link, const QString &caption, int captionId, const QString &groupText,
                            int groupTextId, const QString &subGroupText, int subGroupTextId,
                            const QString &suffixText, int suffixTextId)
{
    // A temporary definition that carries the caption parts only, so the shared caption builder
    // can be used without the caller having one.
    TZColumnDef def;
    def.Caption = caption;
    def.CaptionId = captionId;
    def.GroupText = groupText;
    def.GroupTextId = groupTextId;
    def.SubGroupText = subGroupText;
    def.SubGroupTextId = subGroupTextId;
    def.SuffixText = suffixText;
    def.SuffixTextId = suffixTextId;
    link->SetLanguageID(ColumnDefHasAffixes(def) ? -1 : captionId);
    link->SetDefCaption(BuildColumnDefCaption(def));
    // Called last, when the link already has both its text id and its default caption.
    link->Changed();
}

} // namespace

int SetupBandedColumn(TZcxGridDBColumn *column, const QString &fieldName, const QString &caption, int captionId,
                      int headerAlignment, int width, int summaryKind, const QString &summaryFormat, bool visible,
                      bool hiddenFromCustomization, const QString &editorClassName, const QString &displayFormat,
                      const QString &groupText, int groupTextId, int sortIndex, const QString &subGroupText,
                      int subGroupTextId, const QString &suffixText, int suffixTextId)
{
    column->SetFieldName(fieldName);
    zgridhelpersSetCaption(column->Language(), caption, captionId, groupText, groupTextId, subGroupText,
                           subGroupTextId, suffixText, suffixTextId);
    // 1 is right, 2 is centred and any other value is left; AddColumnFromDBGridColumn produces the
    // same codes.
    column->SetHeaderAlignment(headerAlignment == 1 ? Qt::AlignRight : headerAlignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    column->SetWidth(width);
    // Kind 0 leaves the column's summaries as they are. Any other kind goes, with the one format,
    // to the footer, the group rows and the group footers alike.
    if (summaryKind != 0) {
        const auto kind = qiro::grid::SummaryKind(summaryKind);
        column->FooterFormat = summaryFormat;
        column->FooterKind = kind;
        column->GroupFormat = summaryFormat;
        column->GroupKind = kind;
        column->GroupFooterFormat = summaryFormat;
        column->GroupFooterKind = kind;
    }
    column->SetVisibleForCustomization(!hiddenFromCustomization);
    column->SetVisible(visible);
    // A display format forces the calculator editor whatever editor class was passed. A calculator
    // class without a format gets the default one, and with neither the column falls back to the
    // text editor unless a class was named.
    if (!displayFormat.isEmpty() || IsCalcEditorClassName(editorClassName)) {
        column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
        column->DisplayFormat = displayFormat.isEmpty() ? QString::fromLatin1(DefaultCalcDisplayFormat) : displayFormat.trimmed();
    } else {
        column->SetPropertiesClassName(editorClassName.isEmpty() ? QStringLiteral("TcxTextEditProperties") : editorClassName);
    }
    // One number serves as both the column's place and its rank in the sorting: 2 moves the column
    // to index 2 and gives it sort index 2, ascending. With -1 it stays where it was created and
    // its sorting is not touched.
    if (sortIndex != -1) {
        column->SetIndex(sortIndex);
        column->SetSortIndex(sortIndex);
        column->SetSortOrder(SortOrder::Ascending);
    }
    // Read after the move above, so the caller gets the final place.
    return column->Index();
}


int SetupCardRow(TZcxGridDBCardViewRow *row, const QString &fieldName, const QString &caption, int captionId,
                 int captionAlignment, bool visible, bool hiddenFromCustomization, const QString &editorClassName,
                 const QString &groupText, int groupTextId, int index, const QString &subGroupText,
                 int subGroupTextId, const QString &suffixText, int suffixTextId)
{
    row->SetFieldName(fieldName);
    zgridhelpersSetCaption(row->Language(), caption, captionId, groupText, groupTextId, subGroupText, subGroupTextId,
                           suffixText, suffixTextId);
    row->SetCaptionAlignment(captionAlignment == 1 ? Qt::AlignRight : captionAlignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    row->SetVisibleForCustomization(!hiddenFromCustomization);
    row->SetVisible(visible);
    // An empty class name keeps what the row already has.
    if (!editorClassName.isEmpty())
        row->PropertiesClassName = editorClassName;
    // SetIndex ignores a place outside the list, so the result may differ from the request: a
    // fourth row asked to stand at 1 returns 1, but asked to stand at 9 it stays at 3 and returns
    // 3.
    if (index != -1)
        row->SetIndex(index);
    return row->Index();
}

int AddCardRowFromDef(TZcxGridDBCardView *view, const TZColumnDef &def, bool visible, bool hiddenFromCustomization,
                      int index)
{
    // The definition's header alignment becomes the row's caption alignment; its width and summary
    // settings have no use on a card and are not passed.
    return SetupCardRow(view->CreateRow(), def.FieldName, def.Caption, def.CaptionId, def.HeaderAlignment, visible,
                        hiddenFromCustomization, def.EditorClassName, def.GroupText, def.GroupTextId, index,
                        def.SubGroupText, def.SubGroupTextId, def.SuffixText, def.SuffixTextId);
}

int SetupPivotField(TZcxDBPivotGridField *field, bool sortingAllowed, const QString &fieldName, const QString &caption,
                    int captionId, bool visible, const QString &editorClassName, const QString &groupText,
                    int groupTextId, int area, int groupInterval, int summaryType, int summaryVariation,
                    int dataVisibility, int totalsVisibility, const QString &subGroupText, int subGroupTextId,
                    const QString &suffixText, int suffixTextId)
{
    // The field must already belong to a grid, whose update bracket groups all the changes below.
    TZcxDBPivotGrid *grid = field->PivotGrid();
    grid->BeginUpdate();
    field->SetSortingAllowed(sortingAllowed);
    field->SetFieldName(fieldName);
    zgridhelpersSetCaption(field->Language(), caption, captionId, groupText, groupTextId, subGroupText,
                           subGroupTextId, suffixText, suffixTextId);
    field->SetVisible(visible);
    if (!editorClassName.isEmpty())
        field->SetPropertiesClassName(editorClassName);
    // The plain ints from here on are cast as they are, so callers must pass values of the
    // matching enums.
    field->SetArea(TcxPivotGridFieldArea(area));
    field->SetGroupInterval(TcxPivotGridGroupInterval(groupInterval));
    field->SetDataVisibility(TcxPivotGridDataVisibility(dataVisibility));
    field->SetTotalsVisibility(TcxPivotGridTotalsVisibility(totalsVisibility));
    field->SetSummaryType(TcxPivotGridSummaryType(summaryType));
    field->SetSummaryVariation(TcxPivotGridSummaryVariation(summaryVariation));
    grid->EndUpdate();
    return field->Index();
}

int AddPivotFieldFromDef(TZcxDBPivotGrid *grid, const TZColumnDef &def)
{
    // The field starts hidden with sorting allowed; showing it is left to the caller.
    return SetupPivotField(grid->CreateField(), true, def.FieldName, def.Caption, def.CaptionId, false,
                           def.EditorClassName, def.GroupText, def.GroupTextId, def.PivotArea, def.PivotGroupInterval,
                           def.PivotSummaryType, def.PivotSummaryVariation, def.PivotDataVisibility,
                           def.PivotTotalsVisibility, def.SubGroupText, def.SubGroupTextId, def.SuffixText,
                           def.SuffixTextId);
}

int AddColumnFromDef(TZcxGridDBTableView *view, const TZColumnDef &def, bool visible, bool hiddenFromCustomization,
                     const QString &displayFormat, int sortIndex)
{
    // The display format and sort index come from the caller; the other settings, apart from the
    // two visibility flags, come from the definition.
    return SetupBandedColumn(view->CreateColumn(), def.FieldName, def.Caption, def.CaptionId, def.HeaderAlignment,
                             def.Width, def.SummaryKind, def.SummaryFormat, visible, hiddenFromCustomization,
                             def.EditorClassName, displayFormat, def.GroupText, def.GroupTextId, sortIndex,
                             def.SubGroupText, def.SubGroupTextId, def.SuffixText, def.SuffixTextId);
}

int AddColumnFromDBGridColumn(TZcxGridDBTableView *view, TZDBGrid *grid, int columnIndex, int captionId,
                              int summaryKind, const QString &summaryFormat, bool visible,
                              const QString &displayFormat, const QString &editorClassName)
{
    // The source column is used at once, so columnIndex must name an existing column of the grid.
    const TZColumn *source = grid->Columns(columnIndex);
    const Qt::Alignment alignment = source->TitleAlignment();
    // Turns Qt flags back into the codes of SetupBandedColumn: right with vertical centring gives
    // 1, horizontal centring gives 2, the rest 0.
    const int headerAlignment = alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 2 : 0;
    // The column gets no group text and no sorting, and users may find it in the customization.
    return SetupBandedColumn(view->CreateColumn(), source->FieldName(), source->TitleCaption(), captionId,
                             headerAlignment, source->Width(), summaryKind, summaryFormat, visible, false,
                             editorClassName, displayFormat, QString(), 0, -1);
}

int AddColumnFromDBGrid(TZcxGridDBTableView *view, TZDBGrid *grid, int columnIndex, int summaryKind,
                        const QString &summaryFormat, bool visible, const QString &displayFormat,
                        const QString &editorClassName)
{
    // Uses the text id of the source column's own caption link, so the copy follows the same
    // translation.
    return AddColumnFromDBGridColumn(view, grid, columnIndex, grid->Columns(columnIndex)->Language()->LanguageID(),
                                     summaryKind, summaryFormat, visible, displayFormat, editorClassName);
}

namespace {

// The built caption, marked and reported when the list already holds it at existing.
QString zgridhelpersCheckedCaption(const TZColumnDef &def, int existing)
{
    QString text = BuildColumnDefCaption(def);
    if (existing >= 0) {
        // The duplicate is reported but still returned for use, so the caller's list keeps one
        // entry per definition. A second "Amount" becomes "Amount- ### DUPLICATED TEXT ###", and a
        // later search for "Amount" still finds the first.
        text += QStringLiteral("- ### DUPLICATED TEXT ###");
        ShowProgramError(FormatB(QStringLiteral("Duplicated label found. ID: %d, LanguageId: %d, Defcaption: %s, "
                                                "existing LanguageText: %s, list idx: %d"),
                                 {def.ID, def.CaptionId, def.Caption, text, existing}));
    }
    return text;
}

} // namespace

QString CheckedColumnDefCaption(const TZColumnDef &def, const QStringList &list)
{
    // The list is only searched, with case respected; adding the result is up to the caller.
    return zgridhelpersCheckedCaption(def, int(list.indexOf(BuildColumnDefCaption(def))));
}

void AddColumnDefToDualList(const TZColumnDef &def, TZDualListDialog *dialog)
{
    // Looked up before the append below, otherwise the new entry would be found as its own
    // duplicate.
    const int existing = int(dialog->SrcItems.indexOf(BuildColumnDefCaption(def)));
    const QString text = zgridhelpersCheckedCaption(def, existing);
    dialog->SrcItems.append(text);
    // The same text goes to the end of the source items and both language lists, so that equal
    // indexes keep meaning the same entry.
    dialog->Language()->DefaultItems().Add(text);
    dialog->Language()->LangItems().Add(text);
}

void AddColumnDefToListBox(const TZColumnDef &def, QListWidget *listBox, int position)
{
    const QString text = zgridhelpersCheckedCaption(def, ColumnDefIndexInListBox(def, listBox));
    // A negative position means the end of the list.
    if (position < 0)
        listBox->addItem(text);
    else
        listBox->insertItem(position, text);
}

int ColumnDefIndexInListBox(const TZColumnDef &def, QListWidget *listBox)
{
    // Entries are matched by their exact text, so one that carries the duplicate mark is not found
    // under its plain caption.
    const QString text = BuildColumnDefCaption(def);
    for (int i = 0; i < listBox->count(); ++i) {
        if (listBox->item(i)->text() == text)
            return i;
    }
    return -1;
}

namespace {

// One column of FormatGridColumns or FormatTreeListColumns: float fields take the
// amount format for their values, summaries and currency editors; other fields clear
// the currency editors' format and give check boxes "Y"/"N".
template <typename Column>
void zgridhelpersFormatColumn(Column *column, const QString &editor, TField *field, const QString &format)
{
    if (field->DataType() == ftFloat) {
        // This changes the field itself, so whatever shows the field by its own format is
        // affected, not just this column.
        field->DisplayFormat = format;
        column->FooterFormat = format;
        if (editor == QLatin1String("TcxCurrencyEditProperties"))
            column->DisplayFormat = format;
    } else if (editor == QLatin1String("TcxCurrencyEditProperties")) {
        column->DisplayFormat.clear();
    } else if (editor == QLatin1String("TcxCheckBoxProperties")) {
        column->CheckedValue = QStringLiteral("Y");
        column->UncheckedValue = QStringLiteral("N");
    }
}

// The field of a column that the formatting walks; none for a column left out.
TField *zgridhelpersFormattedField(TDataSet *dataSet, int tag, const QString &fieldName)
{
    // A Tag of -1 takes a column out of the formatting, and one without a field name has nothing
    // to format. The result is also null when the data set lacks the field.
    if (tag == -1 || fieldName.isEmpty())
        return nullptr;
    return dataSet->FindField(fieldName);
}

} // namespace

namespace {

// Every column of an open grid formatted with the amount format of the decimals, then the
// grid repainted; nothing while its data set is closed.
template <typename Grid, typename Each>
void zgridhelpersFormatColumns(Grid *grid, int decimals, Each each)
{
    TDataSet *dataSet = grid->DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    // Built once and handed to every call, as the decimals are the same for all columns.
    const QString format = AmountDisplayFormat(decimals);
    for (int i = 0; i < grid->ColumnCount(); ++i)
        each(i, dataSet, format);
    // The formats are plain members whose assignment tells the view nothing, hence the explicit
    // repaint.
    grid->viewport()->update();
}

} // namespace

void FormatGridColumns(TZcxGridDBTableView *view, int decimals)
{
    zgridhelpersFormatColumns(view, decimals, [view](int i, TDataSet *dataSet, const QString &format) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        TField *field = zgridhelpersFormattedField(dataSet, column->Tag, column->FieldName());
        if (!field)
            return;
        const QString editor = column->PropertiesClassName();
        // Calculator editors take the format whatever the field's type. This stands outside the
        // shared helper, which knows only currency and check box editors: an integer field under a
        // calculator editor gets the column's display format but no footer or group format.
        if (editor.compare(QLatin1String("TcxCalcEditProperties"), Qt::CaseInsensitive) == 0)
            column->DisplayFormat = format;
        zgridhelpersFormatColumn(column, editor, field, format);
        if (field->DataType() == ftFloat) {
            column->GroupFooterFormat = format;
            column->GroupFormat = format;
        }
    });
}

void FormatGridColumns(TZDBGrid *grid, int decimals)
{
    zgridhelpersFormatColumns(grid, decimals, [grid](int i, TDataSet *dataSet, const QString &format) {
        TZColumn *column = grid->Columns(i);
        const TField *field = dataSet->FindField(column->FieldName());
        // Here only the column's own format changes; the field keeps its format and the column's
        // Tag is not consulted.
        if (field && field->DataType() == ftFloat)
            column->DisplayFormat = format;
    });
}

void FormatTreeListColumns(TZcxDBTreeList *tree, int decimals)
{
    zgridhelpersFormatColumns(tree, decimals, [tree](int i, TDataSet *dataSet, const QString &format) {
        TZcxDBTreeListColumn *column = tree->Columns(i);
        if (TField *field = zgridhelpersFormattedField(dataSet, column->Tag, column->FieldName()))
            zgridhelpersFormatColumn(column, column->PropertiesClassName, field, format);
    });
}

void ShowGridColumn(TZcxGridDBColumn *column, bool visible)
{
    column->SetVisible(visible);
    // Hiding also removes the column from the customization, so a user cannot bring it back there.
    column->SetVisibleForCustomization(visible);
}

bool GridSelectedFieldValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values)
{
    // Cleared before the checks, so a result of false comes with an empty list.
    values.clear();
    TDataSet *dataSet = view->DataSet();
    const QList<int> rows = view->SelectedRows();
    if (!dataSet || !dataSet->Active())
        return false;
    TField *field = dataSet->FindField(fieldName);
    if (!field)
        return false;
    // Without a selection the current record stands in for it, unless the data set is empty.
    if (rows.isEmpty()) {
        if (!dataSet->IsEmpty())
            values << field->AsString();
        return !values.isEmpty();
    }
    for (int row : rows) {
        const int position = view->RowPosition(row);
        // Rows without a record position are skipped, so a selection made up of such rows alone
        // returns false. Equal values are kept, one per row.
        if (position >= 0)
            values << dataSet->ValueAt(position, field).toString();
    }
    return !values.isEmpty();
}

int GridColumnIndexByField(TZcxGridDBTableView *view, const QString &fieldName)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        // Case is ignored and the first match wins.
        if (view->GetColumn(i)->FieldName().toUpper() == fieldName.toUpper())
            return i;
    }
    return -1;
}

int FirstVisibleColumnIndex(TZcxGridDBTableView *view)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        if (view->GetColumn(i)->Visible())
            return i;
    }
    return -1;
}

int FirstSortedVisibleColumnIndex(TZcxGridDBTableView *view)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        // Finds the lowest column index, not the leading sort column: if column 1 has sort index 2
        // and column 3 has sort index 0, the answer is 1.
        if (view->GetColumn(i)->Visible() && view->GetColumn(i)->SortIndex() >= 0)
            return i;
    }
    return -1;
}

void SortByFirstVisibleColumn(TZcxGridDBTableView *view)
{
    if (view->IncSearchItem)
        return;
    // -1 here means that every column is hidden or that there are none. Sorting on other columns
    // is not cleared first; ClearGridSorting does that.
    const int first = FirstVisibleColumnIndex(view);
    if (first < 0)
        return;
    view->GetColumn(first)->SetSortIndex(first);
    view->GetColumn(first)->SetSortOrder(SortOrder::Ascending);
}

void ClearGridSorting(TZcxGridDBTableView *view)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        if (view->GetColumn(i)->SortIndex() >= 0)
            view->GetColumn(i)->SetSortOrder(SortOrder::None);
    }
}

void SelectGridRow(TZcxGridDBTableView *view, int row)
{
    // Select adds to what is already selected, so the old selection has to go first. It is cleared
    // even when the view has no rows.
    view->ClearSelection();
    if (row == -1)
        row = 0;
    if (view->RowCount() == 0)
        return;
    // A row past the end becomes the last one: 10 in a view of 4 rows selects row 3. The empty
    // view has returned above, so the bound is at least 0.
    row = std::min(row, view->RowCount() - 1);
    view->SetFocusedRowIndex(row);
    view->selectionModel()->select(view->GridModel()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SelectFocusedGridRow(TZcxGridDBTableView *view)
{
    try {
        view->ClearSelection();
        const int row = view->FocusedRowIndex();
        // Without a focused row the view is left with nothing selected.
        if (row >= 0)
            view->selectionModel()->select(view->GridModel()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } catch (const std::exception &) {
        // Selecting is a courtesy; a failure leaves the selection as it is.
    }
}

bool GridColumnDecimalsValid(TZcxGridDBTableView *view, int columnIndex, int allowedDecimals)
{
    for (int row = 0; row < view->RowCount(); ++row) {
        // Group rows hold no record value to check.
        if (view->IsGroupRow(row))
            continue;
        const QVariant value = view->CellValue(row, columnIndex);
        // Null, blank and unconvertible values all count as 0.
        const double number = value.isNull() || value.toString().trimmed().isEmpty() ? 0.0 : VarToFloatDefault(value, 0.0);
        if (!CheckDecimalPlaces(allowedDecimals, number)) {
            // The search stops at the first offending row and selects it, so the user lands on the
            // value to correct; when all rows pass, focus and selection stay as they were.
            SelectGridRow(view, row);
            return false;
        }
    }
    return true;
}

void MergeEqualGridCells(TZcxGridDBTableView *view, bool on, const QList<TZcxGridDBColumn *> &columns)
{
    // Old spans always go first, so switching off just unmerges and a repeated call starts afresh.
    // Spans are tied to row numbers: after a sort or a change of texts this has to be called
    // again.
    view->clearSpans();
    if (!on)
        return;
    for (int column = 0; column < view->ColumnCount(); ++column) {
        // An empty list means all columns.
        if (!columns.isEmpty() && !columns.contains(view->GetColumn(column)))
            continue;
        int start = 0;
        // Runs one step past the last row so that the final run is closed too. For the texts A, A,
        // B, B, B, row 2 closes a span of 2 from row 0 and row 5 closes a span of 3 from row 2.
        for (int row = 1; row <= view->RowCount(); ++row) {
            if (row < view->RowCount() && view->CellText(row, column) == view->CellText(start, column))
                continue;
            // A run of one row needs no span.
            if (row - start > 1)
                view->setSpan(start, column, row - start, 1);
            start = row;
        }
    }
}

QVariant GridFocusedFieldValue(const TZcxGridDBTableView *view, const TDataSet *data, const QString &fieldName)
{
    if (!view || !data || !data->Active())
        return QVariant();
    const int row = view->FocusedRowIndex();
    // View rows and record positions can differ, so the row is translated first; data must
    // therefore be the data set the view shows.
    const int position = row < 0 ? -1 : view->RowPosition(row);
    const TField *f = data->FindField(fieldName);
    // No focused row, a row without a record and an unknown field all give an invalid value.
    return position < 0 || !f ? QVariant() : data->ValueAt(position, f);
}
