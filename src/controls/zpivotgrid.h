#pragma once
// The pivot grid: the records of a data set summarised in a cross table. The fields
// in the row area make the rows (outer field first), those in the column area the
// columns, those in the data area the summarised values of each cell; a field in the
// filter area leaves out the records of the values unticked in its value choice. Groups of an outer row or column field get a total line,
// and the table ends with grand totals. The user moves fields between the areas and
// sorts them from the field buttons above the table. The grid takes the pivot
// grids' style sheet and links the captions of its fields and field groups to text
// ids (every "&" removed).

#include "controls/zitemcaption.h"

#include <QVariant>

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TZViewDataLink;
class QHBoxLayout;
class QScrollArea;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSet;
class TDataSource;
class TZcxDBPivotGrid;
class TZcxPivotGridFieldGroup;
class TZcxViewStyles;

// The numbers stored in saved layouts.
enum TcxPivotGridFieldArea { faColumn = 0, faRow = 1, faFilter = 2, faData = 3 };
enum TcxPivotGridSummaryType {
    stCount = 0, stSum, stMin, stMax, stAverage, stStdDev, stStdDevP, stVariance, stVarianceP, stCustom
};
enum TcxPivotGridSummaryVariation { svNone = 0, svAbsolute, svPercent, svPercentOfColumn, svPercentOfRow };
enum TcxPivotGridGroupInterval {
    giDefault = 0, giDate, giDateDay, giDateDayOfWeek, giDateDayOfYear, giDateWeekOfMonth, giDateWeekOfYear,
    giDateMonth, giDateQuarter, giDateYear, giYearAge, giMonthAge, giWeekAge, giDayAge, giAlphabetical,
    giNumeric, giCustom
};
// Which cells of the data area show a data field's values.
enum TcxPivotGridDataVisibility { dvAllCells = 0, dvCrossAndTotalCells, dvGrandTotalCells };
// Whether the groups of a row or column field get total lines.
enum TcxPivotGridTotalsVisibility { tvAutomatic = 0, tvCustom, tvNone };
// 0 none, 1 ascending, 2 descending, as in saved layouts.
enum TcxPivotGridSortOrder { soNone = 0, soAscending = 1, soDescending = 2 };

// The caption link of a pivot field or field group: every "&" removed; the
// translation editor follows the link's usual rule.
using TZcxPivotGridFieldCaption = TZItemCaption;
using TZcxPivotGridFieldGroupCaption = TZcxPivotGridFieldCaption;

class TZcxDBPivotGridField : public QObject
{
    Q_OBJECT
public:
    explicit TZcxDBPivotGridField(TZcxDBPivotGrid *grid);
    ~TZcxDBPivotGridField() override;

    TZcxDBPivotGrid *PivotGrid() const { return m_grid; }
    TZcxPivotGridFieldCaption *Language() const { return m_language.get(); }
    // Copies the settings of another field (the link's id and read-only flag first).
    void Assign(const TZcxDBPivotGridField &source);

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    // Hidden fields are offered nowhere and never stored in layouts.
    bool Hidden() const { return m_hidden; }
    void SetHidden(bool value) { m_hidden = value; }
    int Width() const { return m_width; }
    void SetWidth(int width);
    int Index() const;
    TcxPivotGridFieldArea Area() const { return m_area; }
    void SetArea(TcxPivotGridFieldArea area);
    // Position within its area; setting it moves the field there.
    int AreaIndex() const;
    void SetAreaIndex(int index);
    TcxPivotGridSortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(TcxPivotGridSortOrder order);
    bool SortingAllowed() const { return m_sorting; }
    void SetSortingAllowed(bool value) { m_sorting = value; }
    TcxPivotGridSummaryType SummaryType() const { return m_summaryType; }
    void SetSummaryType(TcxPivotGridSummaryType type);
    TcxPivotGridSummaryVariation SummaryVariation() const { return m_variation; }
    void SetSummaryVariation(TcxPivotGridSummaryVariation variation);
    TcxPivotGridGroupInterval GroupInterval() const { return m_groupInterval; }
    void SetGroupInterval(TcxPivotGridGroupInterval interval);
    // The width of a numeric interval.
    int GroupIntervalRange() const { return m_groupIntervalRange; }
    void SetGroupIntervalRange(int range);
    TcxPivotGridDataVisibility DataVisibility() const { return m_dataVisibility; }
    void SetDataVisibility(TcxPivotGridDataVisibility value);
    TcxPivotGridTotalsVisibility TotalsVisibility() const { return m_totalsVisibility; }
    void SetTotalsVisibility(TcxPivotGridTotalsVisibility value);
    // Only the first values (by the first data field's total); 0 shows all. With
    // ShowOthers the rest are summed up in one "Others" value.
    int TopValueCount() const { return m_topValueCount; }
    void SetTopValueCount(int count);
    bool TopValueShowOthers() const { return m_topValueShowOthers; }
    void SetTopValueShowOthers(bool value);
    QString PropertiesClassName() const { return m_propertiesClassName; }
    void SetPropertiesClassName(const QString &name);
    QString DisplayFormat;
    TZcxPivotGridFieldGroup *Group() const { return m_group; }
    // The values (group values, as GroupValue gives them) whose records the table leaves
    // out while the field stands in the filter area; empty: none.
    const QVariantList &FilterExcluded() const { return m_filterExcluded; }
    void SetFilterExcluded(const QVariantList &values);

    // The value a record's field value stands for after the group interval.
    QVariant GroupValue(const QVariant &value) const;
    // The text of such a value, or of a summarised number.
    QString ValueText(const QVariant &groupValue) const;
    QString SummaryText(const QVariant &summary) const;

private:
    friend class TZcxDBPivotGrid;
    friend class TZcxPivotGridFieldGroup;
    void Changed();
    TZcxDBPivotGrid *m_grid;
    std::unique_ptr<TZcxPivotGridFieldCaption> m_language;
    QString m_fieldName;
    QString m_caption;
    bool m_visible = true;
    bool m_hidden = false;
    bool m_sorting = true;
    int m_width = 100;
    TcxPivotGridFieldArea m_area = faFilter;
    TcxPivotGridSortOrder m_sortOrder = soAscending;
    TcxPivotGridSummaryType m_summaryType = stSum;
    TcxPivotGridSummaryVariation m_variation = svNone;
    TcxPivotGridGroupInterval m_groupInterval = giDefault;
    int m_groupIntervalRange = 10;
    TcxPivotGridDataVisibility m_dataVisibility = dvAllCells;
    TcxPivotGridTotalsVisibility m_totalsVisibility = tvAutomatic;
    int m_topValueCount = 0;
    bool m_topValueShowOthers = false;
    QString m_propertiesClassName;
    TZcxPivotGridFieldGroup *m_group = nullptr;
    QVariantList m_filterExcluded;
};
using TZcxPivotGridField = TZcxDBPivotGridField;

// The value choice of a field in the filter area: every value the field takes in the
// records, ticked while its records count; OK applies the choice.
class TZcxPivotGridFilterDialog : public QDialog
{
    Q_OBJECT
public:
    TZcxPivotGridFilterDialog(TZcxDBPivotGridField *field, QWidget *parent);
    QListWidget *Values = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    // The values left unticked.
    QVariantList Excluded() const;

private:
    QVariantList m_values;
};

// Fields that belong together; the group has a caption of its own.
class TZcxPivotGridFieldGroup : public QObject
{
    Q_OBJECT
public:
    explicit TZcxPivotGridFieldGroup(TZcxDBPivotGrid *grid);
    ~TZcxPivotGridFieldGroup() override;
    TZcxPivotGridFieldGroupCaption *Language() const { return m_language.get(); }
    void Assign(const TZcxPivotGridFieldGroup &source);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    void Add(TZcxDBPivotGridField *field);
    void Remove(TZcxDBPivotGridField *field);
    const QList<TZcxDBPivotGridField *> &Fields() const { return m_fields; }

private:
    TZcxDBPivotGrid *m_grid;
    std::unique_ptr<TZcxPivotGridFieldGroupCaption> m_language;
    QString m_caption;
    QList<TZcxDBPivotGridField *> m_fields;
};

class TZcxPivotGridFieldGroupCollection
{
public:
    explicit TZcxPivotGridFieldGroupCollection(TZcxDBPivotGrid *grid) : m_grid(grid) {}
    TZcxDBPivotGrid *PivotGrid() const { return m_grid; }
    TZcxPivotGridFieldGroup *Add();
    int Count() const { return int(m_groups.size()); }
    TZcxPivotGridFieldGroup *Items(int index) const { return m_groups.value(index); }

private:
    TZcxDBPivotGrid *m_grid;
    QList<TZcxPivotGridFieldGroup *> m_groups;
};

// The cross table the grid shows: the row fields' value columns, then one column
// per column key and data field.
class TZcxPivotGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TZcxPivotGridModel(TZcxDBPivotGrid *grid);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reset();

private:
    friend class TZcxDBPivotGrid;
    TZcxDBPivotGrid *m_grid;
};

class TZcxDBPivotGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TZcxDBPivotGrid(QWidget *parent = nullptr);
    ~TZcxDBPivotGrid() override;

    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;

    TZcxDBPivotGridField *CreateField();
    int FieldCount() const { return int(m_fields.size()); }
    TZcxDBPivotGridField *Fields(int index) const { return m_fields.value(index); }
    TZcxDBPivotGridField *FieldByName(const QString &fieldName) const;
    void DeleteField(TZcxDBPivotGridField *field);
    // The visible fields of an area, in their area order.
    QList<TZcxDBPivotGridField *> AreaFields(TcxPivotGridFieldArea area) const;
    TZcxPivotGridFieldGroupCollection &Groups() { return m_groups; }

    bool SoftDisabledAutoControl = false;
    bool UseGlobalStyleSheet() const { return m_useGlobalStyleSheet; }
    void SetUseGlobalStyleSheet(bool value);
    TZcxViewStyles *Styles() const { return m_styles; }

    // Field changes made in a row are summarised once, at the end.
    void BeginUpdate();
    void EndUpdate();
    // Summarises the records again (also done on every field or data change).
    void Recalculate();

    // What the table shows, for windows and tests: the count of lines and columns
    // (row-field columns included) and the text of a cell or column header.
    QTableView *View() const { return m_view; }
    int RowCount() const;
    int ColumnCount() const;
    QString CellText(int row, int column) const;
    QString ColumnHeaderText(int column) const;
    // The value behind a cell: a data cell's summary as a number (null where it shows
    // nothing), a row field's cell its text. Whether a line is a total (a group's or the
    // grand total).
    QVariant CellValue(int row, int column) const;
    bool IsTotalRow(int row) const;
    // The summary of a data field for the given row and column keys (group values
    // of the row fields and column fields, outer first; shorter keys are totals).
    QVariant Summary(TZcxDBPivotGridField *dataField, const QVariantList &rowKey,
                     const QVariantList &columnKey) const;
    // The positions (in the data set) of the records behind the selected cells, or behind
    // the current cell when none is selected; a row header cell stands for its row's total.
    QList<int> DrillDownRecords() const;
    // The button of a field in the field bar.
    QToolButton *FieldButton(TZcxDBPivotGridField *field) const;
    // The values a field takes in the records (after its group interval), in order.
    QVariantList FieldValues(const TZcxDBPivotGridField *field) const;
    // The value choice of a field in the filter area (its button's menu opens it).
    void ShowFilterValues(TZcxDBPivotGridField *field);

    // What a chart of the table shows: the innermost rows and columns (no totals)
    // with each data field's values. With categoriesFromRows the rows are the
    // categories and each column (per data field) a series, otherwise the other way
    // round; onlySelected keeps the cells selected in the table (a category or
    // series without any is dropped).
    struct ChartData
    {
        QStringList categories;
        QStringList series;
        QList<QList<double>> values; // [series][category]; NaN where the cell is empty
    };
    ChartData ChartCells(bool categoriesFromRows, bool onlySelected) const;

    // The customization list beside the table: every field that is not hidden,
    // checked while visible; checking a field shows it in its area.
    void SetCustomizationVisible(bool visible);
    bool CustomizationVisible() const;
    QListWidget *CustomizationList() const { return m_customization; }

signals:
    void LayoutChanged();

private:
    friend class TZcxDBPivotGridField;
    friend class TZcxPivotGridModel;
    struct Cube;

public:
    // One row or column of the table (see the source).
    struct Line
    {
        QVariantList key;
        int level = 0;
    };

private:
    void FieldsChanged();
    void RebuildFieldBar();
    void RefillCustomization();
    QString AreaCaption(TcxPivotGridFieldArea area) const;
    QList<TZcxDBPivotGridField *> m_fields;
    TZcxPivotGridFieldGroupCollection m_groups{this};
    std::unique_ptr<TZViewDataLink> m_link;
    std::unique_ptr<Cube> m_cube;
    TZcxPivotGridModel *m_model;
    QTableView *m_view;
    QWidget *m_fieldBar;
    QScrollArea *m_fieldBarScroll;
    QHBoxLayout *m_fieldBarLayout;
    QListWidget *m_customization;
    bool m_fillingCustomization = false;
    TZcxViewStyles *m_styles;
    bool m_useGlobalStyleSheet = false;
    int m_updateDepth = 0;
    bool m_pending = false;
};
