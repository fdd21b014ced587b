#pragma once
// The chart of a pivot grid: a column diagram of the grid's innermost cells, fed
// from all cells or only the selected ones, with the categories taken from the
// grid's rows or its columns. It follows the grid while it is shown.

#include <QPointer>
#include <QWidget>

class QComboBox;
class TZBarChart;
class TZcxDBPivotGrid;

class TZPivotChartView : public QWidget
{
    Q_OBJECT
public:
    enum TSourceData { sdAllCells = 0, sdSelectedCells = 1 };

    explicit TZPivotChartView(QWidget *parent = nullptr);
    ~TZPivotChartView() override;

    void SetPivotGrid(TZcxDBPivotGrid *grid);
    TZcxDBPivotGrid *PivotGrid() const { return m_grid; }
    void SetSourceData(TSourceData source);
    TSourceData SourceData() const { return m_source; }
    void SetCategoriesFromRows(bool fromRows);
    bool CategoriesFromRows() const { return m_fromRows; }

    // Draws the chart again from the grid.
    void Refresh();
    TZBarChart *Chart() const { return m_chart; }
    // What the chart shows now: its categories and, per series, the name and values.
    QStringList Categories() const;
    QStringList SeriesNames() const;
    QList<double> SeriesValues(int series) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshWhenShown();
    QPointer<TZcxDBPivotGrid> m_grid;
    TZBarChart *m_chart;
    TSourceData m_source = sdAllCells;
    bool m_fromRows = true;
    QList<QMetaObject::Connection> m_connections;
};

// The chart's two choosers on the parent: its data source ("All Cells", "Only Selected
// Cells") and where its categories come from ("Row", "Column"), each on its first item
// and wired to the chart.
void CreatePivotChartChoosers(TZPivotChartView *chart, QWidget *parent, QComboBox *&sourceData, QComboBox *&categories);
