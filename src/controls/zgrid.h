#pragma once
// The grid of every list window: a TZcxGrid holding a table view over a data set.
// The view is read-only by default, selects whole rows, sorts by clicking headers and
// with Left and Right, searches incrementally in the sorted column as the user
// types (showing what was typed in a bar at its foot), numbers the rows in the
// indicator column with the total in its header, groups rows, filters them, sums
// columns in a footer and takes the global table-view style sheet.
//
// Rows are arranged by the widget-free engine (framework/gridengine.h); the view
// reads only the cells it paints.

#include "controls/zitemcaption.h"
#include "controls/zgridstyles.h"
#include "framework/gridengine.h"
#include "framework/sheetwriter.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QAbstractItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>

class TZViewDataLink;
class QFont;
class QLabel;
class QLineEdit;
class QMenu;
class TDataSet;
class TDataSource;
class TField;
class TZcxGridDBTableView;
class TZcxGridTableController;

namespace qiro {
class DataSetModel;
}

// The language link of one column caption (the first "&" removed); Ctrl+click on
// the header translates it.
using TcxColumnCaption = TZItemCaption;

class TZcxGridDBColumn : public QObject
{
    Q_OBJECT
public:
    explicit TZcxGridDBColumn(TZcxGridDBTableView *view);
    ~TZcxGridDBColumn() override;

    TZcxGridDBTableView *GridView() const { return m_view; }
    TcxColumnCaption *Language() const { return m_language.get(); }

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // Sets the caption without passing it back to the language link.
    void SetCaptionFromLink(const QString &caption);
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    // False: hidden from the column chooser, never stored in layouts.
    bool VisibleForCustomization() const { return m_visibleForCustomization; }
    void SetVisibleForCustomization(bool value) { m_visibleForCustomization = value; }
    // Position among the view's columns.
    int Index() const;
    void SetIndex(int index);
    int SortIndex() const { return m_sortIndex; }
    void SetSortIndex(int index);
    qiro::grid::SortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(qiro::grid::SortOrder order);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    Qt::Alignment HeaderAlignment() const { return m_headerAlignment; }
    void SetHeaderAlignment(Qt::Alignment alignment);

    // Options of the column.
    bool Sorting = true;
    bool IncSearch = true;
    // Whether its cells can be edited while the view allows editing.
    bool Editing = true;
    // Its cells are drawn in bold (a key column the eye looks for first).
    bool ContentBold = false;
    // Where its cells' text stands (none set: numbers to the right, the rest to the left).
    Qt::Alignment ContentAlignment = {};
    int Tag = 0;

    // Summaries: footer, group footer and group row.
    qiro::grid::SummaryKind FooterKind = qiro::grid::skNone;
    QString FooterFormat;
    qiro::grid::SummaryKind GroupFooterKind = qiro::grid::skNone;
    QString GroupFooterFormat;
    qiro::grid::SummaryKind GroupKind = qiro::grid::skNone;
    QString GroupFormat;
    // The groups are ordered by this column's group summary (its group footer kind,
    // else its group row kind) rather than by their values; the first such column counts.
    bool GroupSummarySorted = false;

    // The cell editor's class name ("TcxCheckBoxProperties", "TcxCalcEditProperties"
    // ...) and its settings that change what a cell shows.
    QString PropertiesClassName() const { return m_propertiesClassName; }
    void SetPropertiesClassName(const QString &name);
    QString DisplayFormat;
    // A text cell's editor takes at most this many characters (0: no limit) and, with
    // UpperCase, turns what is typed into capitals.
    int MaxLength = 0;
    bool UpperCase = false;
    // A number cell's editor takes only numbers from MinValue up to MaxValue (none while
    // MaxValue is not above MinValue); a decimal point or comma is taken alike.
    double MinValue = 0;
    double MaxValue = 0;
    QString CheckedValue = QStringLiteral("Y");
    QString UncheckedValue = QStringLiteral("N");
    // A colour column ("TcxColorComboBoxProperties") holds a colour as 0x00BBGGRR and
    // shows it as a swatch; 0 or empty is no colour, shown by this text.
    QString NoColorText;

    // The text a value shows in this column.
    QString DisplayText(const QVariant &value) const;

private:
    friend class TZcxGridDBTableView;
    friend class TZcxGridTableController;
    TZcxGridDBTableView *m_view;
    std::unique_ptr<TcxColumnCaption> m_language;
    QString m_fieldName;
    QString m_caption;
    int m_width = 65;
    // Sized by the user or by a stored layout: shown at its width even when that cuts
    // its caption.
    bool m_userSized = false;
    // The widest of its values as the view last measured them (0 for none).
    int m_contentWidth = 0;
    bool m_visible = true;
    bool m_visibleForCustomization = true;
    int m_sortIndex = -1;
    qiro::grid::SortOrder m_sortOrder = qiro::grid::SortOrder::None;
    int m_groupIndex = -1;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft;
    QString m_propertiesClassName;
};
using TZcxGridColumn = TZcxGridDBColumn;

// The incremental search panel shown in the bar at the foot of the view.
class TZcxIncSearchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TZcxIncSearchPanel(QWidget *parent = nullptr);
    QLabel *IncLabel;
    QLineEdit *IncEdit;
    QLabel *IncLabel2;
};

// Option groups of the view, with the defaults of a list window.
struct TZcxGridTableOptionsBehavior
{
    // Enter moves to the next cell (after the row's last, to the next row's first),
    // closing an open editor with its value; the row being added is posted on leaving it.
    bool GoToNextCellOnEnter = false;
    bool IncSearch = true;
    bool UseSortingForIncSearch = true;
    bool CopyCaptionsToClipboard = false;
};

struct TZcxGridTableOptionsCustomize
{
    bool ColumnsQuickCustomization = true;
    bool ItemFiltering = false;
    bool ColumnSorting = true;
    bool ColumnGrouping = true;
    bool ColumnFiltering = false;
};

class TZcxGridTableOptionsData
{
public:
    bool Copying = true;
    bool Deleting = false;
    bool Editing = false;
    bool Inserting = false;
    bool Pasting = false;
    bool Appending = false;
    std::function<void(TZcxGridDBTableView *)> OnBeforePaste;
    std::function<void(TZcxGridDBTableView *)> OnAfterPaste;
    std::function<void(TZcxGridDBTableView *, const std::exception &error, bool &abort)> OnPasteError;
};

struct TZcxGridTableOptionsSelection
{
    bool CellSelect = false;
    bool MultiSelect = false;
};

class TZcxGridTableOptionsView
{
public:
    explicit TZcxGridTableOptionsView(TZcxGridDBTableView *view) : m_view(view) {}
    // The effective values: the stored flag, or the user's global setting while
    // the matching UseGlobal flag is on; never while rows are grouped.
    bool LineNumbers() const;
    void SetLineNumbers(bool value);
    bool UseGlobalLineNumbers() const { return m_useGlobalLineNumbers; }
    void SetUseGlobalLineNumbers(bool value);
    bool LineNumbersTotal() const;
    void SetLineNumbersTotal(bool value);
    bool UseGlobalLineNumbersTotal() const { return m_useGlobalLineNumbersTotal; }
    void SetUseGlobalLineNumbersTotal(bool value);
    int IndicatorDefaultWidth() const { return m_indicatorDefaultWidth; }
    void SetIndicatorDefaultWidth(int value);
    int IndicatorWidth() const { return m_lineNumberWidth + m_indicatorDefaultWidth; }
    int LineNumberWidth() const { return m_lineNumberWidth; }
    void SetLineNumberWidth(int value) { m_lineNumberWidth = std::max(0, value); }
    bool IncSearchBar = true;
    // The box above the headers into which headers are dragged to group by them.
    bool GroupByBox() const { return m_groupByBox; }
    void SetGroupByBox(bool value);
    bool Footer = false;
    // When groups end with a footer line of their group-footer summaries: never, only
    // unfolded ones, or every group, folded or not (SetGroupFootersMode).
    qiro::grid::GroupFooterMode GroupFooters = qiro::grid::gfInvisible;
    bool ColumnAutoWidth = false;
    bool CellAutoHeight = false;
    // Rows wrap their text and grow to show it whole (or keep one line).
    void SetCellAutoHeight(bool value);
    // The rows of the designed layout ("Recover design layout"): key_value, data_value.
    TDataSet *LayoutdataSet = nullptr;

private:
    TZcxGridDBTableView *m_view;
    bool m_lineNumbers = true;
    bool m_useGlobalLineNumbers = false;
    bool m_lineNumbersTotal = true;
    bool m_useGlobalLineNumbersTotal = false;
    int m_indicatorDefaultWidth = 12;
    int m_lineNumberWidth = 0;
    bool m_groupByBox = false;
};

// The keyboard side of the view: incremental search and moving the sort.
class TZcxGridTableController : public QObject
{
    Q_OBJECT
public:
    explicit TZcxGridTableController(TZcxGridDBTableView *view);

    enum TMoveDirection { mdLeft, mdRight };
    void SetIncSearchText(const QString &text);
    QString IncSearchText() const { return m_searchText; }
    virtual void ShowIncSearchFound();
    void MoveSortColumn(TMoveDirection direction);
    virtual int NextSortableColumn(int index, TMoveDirection direction);
    bool IsIncSearching() const { return !m_searchText.isEmpty(); }
    // The column searched: the primary sort column, else the view's search item.
    TZcxGridDBColumn *IncSearchColumn() const;
    TZcxIncSearchPanel *SearchPanel() const { return m_panel; }
    void UpdateIncSearchBar();
    void PlaceIncSearchControls();

private:
    friend class TZcxGridDBTableView;
    bool IsSortable(int visibleIndex) const;
    // Looks for a row whose text in the column begins with text; the found row is
    // focused and the located text becomes the pack's text.
    bool Locate(const QString &text);

    TZcxGridDBTableView *m_view;
    qiro::grid::SortOrder m_sortDirection = qiro::grid::SortOrder::Ascending;
    int m_sortIndex = 0;
    bool m_searchBarVisible = false;
    TZcxIncSearchPanel *m_panel;
    QString m_searchText;
    QString m_foundText;
};

// The model the view shows: its columns over the rows the engine arranged.
class TZcxGridDataModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TZcxGridDataModel(TZcxGridDBTableView *view);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void reset();
    // Cell values read for painting (DisplayRole), for the benchmark and tests.
    qint64 cellReads() const { return m_cellReads; }
    void resetCellReads() { m_cellReads = 0; }

private:
    TZcxGridDBTableView *m_view;
    mutable qint64 m_cellReads = 0;
};

class TZcxGridDBTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TZcxGridDBTableView(QWidget *parent = nullptr);
    ~TZcxGridDBTableView() override;

    // --- data -------------------------------------------------------------------
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;
    qiro::grid::RowEngine &Engine() { return m_engine; }
    TZcxGridDataModel *GridModel() const { return m_model; }

    // --- columns ----------------------------------------------------------------
    TZcxGridDBColumn *CreateColumn();
    int ColumnCount() const { return int(m_columns.size()); }
    TZcxGridDBColumn *GetColumn(int index) const { return m_columns.value(index); }
    TZcxGridDBColumn *ColumnByFieldName(const QString &name) const;
    int VisibleColumnCount() const;
    TZcxGridDBColumn *VisibleColumns(int index) const;
    void DeleteColumn(TZcxGridDBColumn *column);
    // A column for every visible field of the data set (captions: display labels).
    void CreateAllColumns();

    // --- options ----------------------------------------------------------------
    TZcxGridTableOptionsBehavior OptionsBehavior;
    TZcxGridTableOptionsCustomize OptionsCustomize;
    TZcxGridTableOptionsData OptionsData;
    TZcxGridTableOptionsSelection OptionsSelection;
    TZcxGridTableOptionsView OptionsView{this};
    QString Topic;
    // Whether the data set's cursor follows the focused row and the other way round;
    // off for views of shared data sets whose cursor others rely on.
    bool FollowsDataSetCursor = true;
    // Whether the rows take their height from the content style's font.
    bool RowHeightFromStyle = true;
    // The column the search takes when no column is sorted.
    TZcxGridDBColumn *IncSearchItem = nullptr;
    void SetUseSortingForIncSearch(bool value);
    void SetMultiSelect(bool value);
    void SetFooterVisible(bool value);
    // True: every group's footer, folded or not; false: none.
    void SetGroupFootersVisible(bool value);
    // The mode as saved sets keep it (0 never, 1 when expanded, 2 always); a number
    // outside these hides the footers.
    void SetGroupFootersMode(int mode);
    int GroupFootersMode() const { return int(OptionsView.GroupFooters); }
    void SetColumnFiltering(bool value);

    bool UseGlobalStyleSheet() const { return m_useGlobalStyleSheet; }
    void SetUseGlobalStyleSheet(bool value);
    TZcxViewStyles *Styles() const { return m_styles; }

    TZcxGridTableController *GetController() const { return m_controller; }

    // --- rows -------------------------------------------------------------------
    // Sorting, grouping and filtering as the columns say; called after changes.
    void ApplyArrangement();
    void SetFilterConditions(const std::vector<qiro::grid::FilterCondition> &conditions);
    const std::vector<qiro::grid::FilterCondition> &FilterConditions() const { return m_filter; }
    int RowCount() const;
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int row);
    // The data set position of a row; -1 for a group row.
    int RowPosition(int row) const { return m_engine.positionOf(row); }
    bool IsGroupRow(int row) const { return m_engine.displayRow(row).group >= 0; }
    // A group's footer line (a group row too, without data of its own).
    bool IsGroupFooterRow(int row) const { return m_engine.displayRow(row).footer; }
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;
    QList<int> SelectedRows() const;
    void SelectAll();
    void ClearSelection();
    // A "select all" box's answer: every row selected, or none.
    void SetAllSelected(bool all) { all ? SelectAll() : ClearSelection(); }
    void FullExpand() { m_engine.setAllExpanded(true), m_model->reset(); }
    void FullCollapse() { m_engine.setAllExpanded(false), m_model->reset(); }
    bool IsGrouped() const;
    int TotalRowCount() const { return m_engine.dataRowCount(); }
    // The text of the footer cell of a column (empty without a summary).
    QString FooterText(int column) const;
    // A footer of the window's own making for a column: a non-null text replaces the
    // column's summary.
    std::function<QString(const TZcxGridDBColumn *column)> OnFooterText;
    // The group summary of a column for one group (empty without a group summary); group
    // rows show it under its column.
    QString GroupFooterText(int group, int column) const;

    // --- editing --------------------------------------------------------------------
    // Whether the cell can be edited: the view allows editing, the column and its
    // field do, and the row is a data row.
    bool CanEditCell(int row, int column) const;
    // Writes a value into the cell's record and posts it; false (and the error
    // handled) when the data set refuses it.
    bool SetCellValue(int row, int column, const QVariant &value);
    // Deletes the focused record after asking (Ctrl+Delete while deleting is allowed).
    bool DeleteFocusedRecord();
    // A new record (Insert while inserting is allowed): the view shows it as a row of
    // its own at the end, whose cells can be filled in; leaving the row or Enter
    // posts it (it then takes its place in the order), Escape drops it.
    bool InsertRecord();
    bool PostNewRecord();
    void CancelNewRecord();
    bool IsInserting() const { return m_inserting; }
    bool IsNewRow(int row) const { return m_inserting && row == m_engine.displayCount(); }

    // --- grouping ---------------------------------------------------------------------
    // Groups by the column as the innermost level (-1 for a column ungroups it).
    void GroupByColumn(TZcxGridDBColumn *column);
    void UngroupColumn(TZcxGridDBColumn *column);
    // The grouped columns, outermost first.
    QList<TZcxGridDBColumn *> GroupedColumns() const;
    QWidget *GroupByBoxWidget() const;
    // The grouped column whose button in the group-by box is at pos (the box's
    // coordinates); null for none.
    TZcxGridDBColumn *GroupByBoxColumnAt(const QPoint &pos) const;

    // Columns made, deleted or changed between these lay the view out once, at the end:
    // each column's own step would otherwise measure and place every column again.
    void BeginColumnChanges();
    void EndColumnChanges();

    // --- the update block with the hourglass --------------------------------------
    void BeginUpdateWithCursor();
    void EndUpdateWithCursor();
    int UpdateDepth() const { return m_updateDepth; }

    // --- clipboard and files ----------------------------------------------------------
    // The visible columns of all rows or of the selected ones.
    QString CopyText(bool selectedOnly, bool withCaptions) const;
    void CopyToClipboard(bool selectedOnly);
    // Appends the clipboard text's lines as rows (the paste operation).
    void PasteText(const QString &text);
    void ExportToFile(qiro::grid::SheetFormat format, const QString &fileName, bool selectedOnly = false) const;
    qiro::grid::SheetData SheetOf(bool selectedOnly) const;

    // Recreates the indicator width and the bars; public for the menu operations.
    void RecalcLayout();

    // The menu a right-click on a header opens (built for that column).
    QMenu *CreateHeaderMenu(int column, QWidget *parent);
    // Off: a right-click on a header opens none of the view's own (the window has its own).
    void SetFrameworkHeaderMenu(bool on) { m_frameworkHeaderMenu = on; }
    // Applies the rows of OptionsView.LayoutdataSet (the designed layout).
    void RecoverDesignLayout();
    // The layout of the columns offered for customisation: field name and
    // "width|index|sort index|y or n|sort order", in column order.
    QList<QPair<QString, QString>> LayoutRows() const;
    // Applies stored layout rows: width, sort, visibility, then position, row by row.
    // Rows of unknown or hidden columns and damaged values are left out (logged).
    void ApplyLayoutRows(const QList<QPair<QString, QString>> &rows);
    // Writes the rows into a new temporary workbook and opens it.
    QString CopyToSpreadsheet(bool selectedOnly);
    // Asks for a file name and exports all rows to it, then opens it.
    void ExportWithDialog(qiro::grid::SheetFormat format);

    // The colours of a row's cells after the styles: a window marks its own rows
    // (row: the view's row index; selected: the row is selected).
    std::function<void(int row, bool selected, QColor &textColor, QColor &brushColor)> OnCustomDrawRow;
    // Whether a row's cells are drawn in bold (row: the view's row index).
    std::function<bool(int row)> OnRowBold;
    // A single cell's font after the row's and the column's bold (column: the view's column).
    std::function<void(int row, int column, QFont &font)> OnCellFont;
    // The same for single cells, after the row's colours (column: the view's column).
    std::function<void(int row, int column, bool selected, QColor &textColor, QColor &brushColor)> OnCustomDrawCell;
    // A cell drawn as a picture instead of its text: centred, one pixel below its top, on the
    // cell's background. A null icon leaves the cell as it is.
    std::function<QIcon(int row, int column)> OnCellImage;
    // Asked before a cell's editor opens; clearing allow keeps the cell closed (the
    // handler may say why).
    std::function<void(int row, int column, bool &allow)> OnEditing;
    // The text of an open cell editor was changed by the user (before it is written).
    std::function<void(int row, int column)> OnEditChanged;
    // The user grouped or ungrouped a column (the group-by box or the header's menu).
    std::function<void()> OnUserGrouping;

signals:
    void FocusedRowChanged(int row);

protected:
    // For views of another kind (banded): their styles' registry.
    TZcxGridDBTableView(TZStyleKind kind, QWidget *parent);
    // Room above the column headers (band headers) and where it lies.
    virtual int ExtraHeaderHeight() const { return 0; }
    virtual void PlaceExtraHeader(const QRect &) {}
    // What the banded views leave to the defaults: the copy keys copy whatever
    // Copying says, the header has no menu of ours, numbers take no extra pixels.
    bool m_copyFollowsOption = true;
    bool m_frameworkHeaderMenu = true;
    int m_lineNumberPadding = 2;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // GoToNextCellOnEnter: the next visible cell of the row, else the next row's first.
    void moveToNextCell();
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // With ColumnAutoWidth the visible columns share the view's width in proportion to
    // their widths; the widths themselves (designed or from a saved layout) stay, so
    // that a saved layout is applied and saved again as it was. A view narrower than
    // the columns' widths scrolls them at their widths instead of squeezing them.
    void FitColumnsToWidth();
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TZcxGridTableController;
    friend class TZcxGridDataModel;
    friend class TZcxGridDBColumn;
    class Footer;
    class Delegate;
    class GroupBox;
    void ColumnsChanged();
    void HeaderClicked(int section);
    void HeaderContextMenu(const QPoint &pos);
    void DataChanged();
    void SyncEditTriggers();
    void RowsRearranged(int focusedPosition);
    void SyncToDataSetCursor();
    void UpdateIndicator();
    void UpdateScrollRanges();
    void FocusNewRow();

    QList<TZcxGridDBColumn *> m_columns;
    qiro::grid::RowEngine m_engine;
    std::vector<qiro::grid::FilterCondition> m_filter;
    TZcxGridDataModel *m_model;
    std::unique_ptr<TZViewDataLink> m_link;
    TZcxGridTableController *m_controller;
    TZcxViewStyles *m_styles;
    bool m_useGlobalStyleSheet = false;
    Footer *m_footer;
    GroupBox *m_groupBox;
    QLabel *m_total;
    // A header being dragged towards the group-by box.
    int m_dragSection = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
    bool m_suppressHeaderClick = false;
    // A cell editor's value is being written; row changes wait until it is closed.
    bool m_committing = false;
    bool m_changePending = false;
    int m_focusColumn = -1;
    int m_updateDepth = 0;
    bool m_cursorSaved = false;
    bool m_syncing = false;
    int m_columnChangeDepth = 0;
    bool m_columnsChangedMeanwhile = false;
    bool m_placingBars = false;
    bool m_placingPending = false;
    // While the columns are fitted to the width their own widths stay as they are.
    bool m_fittingColumns = false;
    // The view sizes its columns itself (their widths, at least their captions'):
    // a section resized meanwhile is not sized by the user.
    bool m_placingColumns = false;
    bool m_inserting = false;

    // The width column's section shows: its width, widened to its caption's and to its
    // widest value's unless the user (or a stored layout) sized it.
    int SectionWidth(const TZcxGridDBColumn *column) const;
    // Measures the values of the columns the view sizes itself; true when a width changed.
    bool MeasureContent();
    // The columns measured again once the rows have settled, and widened where they must.
    void MeasureContentLater();
    bool m_measurePending = false;
};
using TZcxGridTableView = TZcxGridDBTableView;

// The grid control: a frame that holds one view.
class TZcxGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TZcxGrid(QWidget *parent = nullptr);
    ~TZcxGrid() override;
    // Creates the view the grid shows (replacing one it showed).
    TZcxGridDBTableView *CreateView();
    QWidget *ActiveView() const { return m_view; }
    void SetView(QWidget *view);
    bool UseBuiltInPopupMenu() const { return m_useBuiltInPopupMenu; }
    void SetUseBuiltInPopupMenu(bool value);
    bool SoftDisabledAutoControl = false;

private:
    QPointer<QWidget> m_view;
    bool m_useBuiltInPopupMenu = true;
};

// What the indicator and the view read of the user's global grid settings; the
// global data object installs it.
struct GridGlobalSettings
{
    std::function<bool()> lineNumbers;
    std::function<bool()> lineNumbersTotal;
};
GridGlobalSettings &GridGlobals();
// Lays out again every grid and table view that follows the global settings.
void RefreshGridsOfGlobalSettings();

// The text a grid shows for a value: numbers in the display format (the general
// format without one), dates and times as the locale writes them short.
QString FormatGridValue(const QVariant &value, const QString &displayFormat);

// Opens an exported file with the program the desktop has for it (tests replace it).
std::function<void(const QString &fileName)> &GridOpenFileHook();
