#pragma once
// The plain data grid: a table over a data set with translated column titles, a
// sort mark that the title click and Left/Right move (the window sorts in
// OnSortChange), three highlight colours, a focus text band at the foot, record
// numbers and the record total in the indicator column, columns stretched to the
// width on demand and page-wise wheel scrolling. Hidden ones hand columns to the
// sheet export and to the table view's column builders.

#include "controls/zitemcaption.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QTableView>

#include <functional>
#include <memory>

class TZViewDataLink;
class QLabel;
class TDataSet;
class TDataSource;
class TField;
class TZDBGrid;
class TZColumn;

enum TSortType { stAscendent, stDescendent };

// The text a grid shows for a field's value: numbers in the locale's form, dates in the
// program's short date format (GridDateText).
QString GridValueText(const TField *field, const QVariant &value);
// A date of a grid cell in the program's short date format; unless dateOnly, a time
// of day other than midnight follows in its long time format.
QString GridDateText(const QDateTime &value, bool dateOnly);

// The language link of one column title; every "&" of the text is removed.
using TZColumnCaption = TZItemCaption;

class TZColumn : public QObject
{
    Q_OBJECT
public:
    explicit TZColumn(TZDBGrid *grid);
    ~TZColumn() override;

    TZDBGrid *Grid() const { return m_grid; }
    TZColumnCaption *Language() const { return m_language.get(); }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The title's caption (what the header shows).
    QString TitleCaption() const { return m_title; }
    void SetTitleCaption(const QString &caption);
    Qt::Alignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(Qt::Alignment alignment) { m_titleAlignment = alignment; }
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Index() const;
    bool CanSort() const { return m_canSort; }
    // Switched off on the sort column, the sort moves on to the next sortable column.
    void SetCanSort(bool value);
    // Copies the caption link and CanSort, then the column's settings.
    void Assign(const TZColumn &source);
    // The number format of the column's cells (FormatNumberText); empty: the field's own text.
    QString DisplayFormat;
    // Non-empty: the cells show a check box, checked where the value is this text.
    QString CheckedValue;

private:
    friend class TZDBGrid;
    TZDBGrid *m_grid;
    std::unique_ptr<TZColumnCaption> m_language;
    QString m_fieldName;
    QString m_title;
    Qt::Alignment m_titleAlignment = Qt::AlignLeft;
    int m_width = 64;
    // The widest of its values as the grid last measured them (0 for none).
    int m_contentWidth = 0;
    bool m_visible = true;
    bool m_canSort = true;
};

class TZDBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TZDBGridModel(TZDBGrid *grid);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reset();

private:
    TZDBGrid *m_grid;
};

class TZDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TZDBGrid(QWidget *parent = nullptr);
    ~TZDBGrid() override;

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;

    // Columns.
    TZColumn *AddColumn();
    int ColumnCount() const { return int(m_columns.size()); }
    TZColumn *Columns(int index) const { return m_columns.value(index); }
    void DeleteColumn(TZColumn *column);

    // Sorting: the mark only; the window sorts in OnSortChange.
    bool AutoSizeCoulmns() const { return m_autoSize; }
    void SetAutoSizeCoulmns(bool value);
    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType value) { ChangeSort(m_sortColumn, value); }
    int SortColumn() const { return m_sortColumn; }
    void SetSortColumn(int value) { ChangeSort(value, m_sortType); }
    void ChangeSort(int column, TSortType order);
    // The first visible sortable column from start (wrapping), -1 when none.
    int FindSortableColumn(int start, bool forward) const;
    // Sender, new column, new order, accept (true on entry).
    std::function<void(TZDBGrid *, int, TSortType, bool &)> OnSortChange;
    std::function<void(TZDBGrid *, QKeyEvent *)> OnKeyDown;
    std::function<void(TZColumn *)> OnTitleClick;
    // The background of a row (by its position); an invalid colour keeps the normal one.
    std::function<QColor(int row)> RowColor;

    QString FocusText() const { return m_focusText; }
    void SetFocusText(const QString &text);
    QColor HighlightColor1;
    QColor HighlightColor2;
    QColor HighlightColor3;
    QString Topic;
    bool UseFormTopic = false;
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);

    // Record numbers in the indicator and the total in its corner: the own switch, or
    // the user's global setting while the matching UseGlobal flag is on.
    bool LineNumbers() const;
    void SetLineNumbers(bool value);
    bool UseGlobalLineNumbers() const { return m_useGlobalLineNumbers; }
    void SetUseGlobalLineNumbers(bool value);
    bool LineNumbersTotal() const;
    void SetLineNumbersTotal(bool value);
    bool UseGlobalLineNumbersTotal() const { return m_useGlobalLineNumbersTotal; }
    void SetUseGlobalLineNumbersTotal(bool value);
    // The width added to the indicator for the numbers.
    int LineNumberWidth() const { return m_numberWidth; }
    int IndicatorWidth() const;

    // Spreads the client width over the visible columns when they leave room.
    virtual void AutoFitColumns();
    // The text a cell shows.
    QString CellText(int row, int column) const;
    // Re-reads the rows and the layout (after the global settings changed).
    void LayoutChanged();
    // The band at the foot while the grid has focus; empty when none is shown.
    QRect FocusTextRect() const;

    // Non-empty: typed letters find a row by the start of this field's text, whatever
    // column the cursor stands in.
    QString IncSearchField;
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;

private:
    friend class TZColumn;
    friend class TZDBGridModel;
    class Delegate;
    class Band;
    void TitleClicked(int section);
    void ColumnsChanged();
    void SyncToCursor();
    void UpdateIndicator();

    QList<TZColumn *> m_columns;
    TZDBGridModel *m_model;
    std::unique_ptr<TZViewDataLink> m_link;
    Band *m_band;
    QLabel *m_total;
    bool m_autoSize = false;
    TSortType m_sortType = stAscendent;
    int m_sortColumn = -1;
    QString m_focusText;
    bool m_multiSelect = false;
    bool m_lineNumbers = false;
    bool m_useGlobalLineNumbers = true;
    bool m_lineNumbersTotal = false;
    bool m_useGlobalLineNumbersTotal = true;
    int m_numberWidth = 0;
    bool m_syncing = false;
    bool m_measurePending = false;
};
