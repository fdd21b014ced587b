#include "controls/zpivotchart.h"

#include "base/langtext.h"
#include "controls/zbarchart.h"
#include "controls/zpivotgrid.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

TZPivotChartView::TZPivotChartView(QWidget *parent) : QWidget(parent), m_chart(new TZBarChart(this))
{
    m_chart->setObjectName(QStringLiteral("PivotChartView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
}

TZPivotChartView::~TZPivotChartView() = default;

void TZPivotChartView::SetPivotGrid(TZcxDBPivotGrid *grid)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_grid = grid;
    if (grid) {
        m_connections << connect(grid, &TZcxDBPivotGrid::LayoutChanged, this, [this] { refreshWhenShown(); });
        if (QItemSelectionModel *selection = grid->View()->selectionModel())
            m_connections << connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
                if (m_source == sdSelectedCells)
                    refreshWhenShown();
            });
    }
    refreshWhenShown();
}

void TZPivotChartView::SetSourceData(TSourceData source)
{
    m_source = source;
    refreshWhenShown();
}

void TZPivotChartView::SetCategoriesFromRows(bool fromRows)
{
    m_fromRows = fromRows;
    refreshWhenShown();
}

void TZPivotChartView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Refresh();
}

void TZPivotChartView::refreshWhenShown()
{
    // A hidden chart is drawn when it is shown.
    if (isVisible())
        Refresh();
}

void TZPivotChartView::Refresh()
{
    QStringList categories;
    QList<TZBarSet> sets;
    if (m_grid) {
        const TZcxDBPivotGrid::ChartData data = m_grid->ChartCells(m_fromRows, m_source == sdSelectedCells);
        categories = data.categories;
        for (int s = 0; s < data.series.size(); ++s) {
            TZBarSet set{.label = data.series.at(s), .values = {}, .color = {}};
            // An empty cell is drawn as no bar.
            for (double v : data.values.at(s))
                set.values << (std::isnan(v) ? 0.0 : v);
            sets << set;
        }
    }
    m_chart->SetBars(categories, sets);
}

QStringList TZPivotChartView::Categories() const
{
    return m_chart->Categories();
}

QStringList TZPivotChartView::SeriesNames() const
{
    QStringList names;
    for (const TZBarSet &set : m_chart->Sets())
        names << set.label;
    return names;
}

QList<double> TZPivotChartView::SeriesValues(int series) const
{
    const QList<TZBarSet> &sets = m_chart->Sets();
    return series >= 0 && series < sets.size() ? sets.at(series).values : QList<double>{};
}

void CreatePivotChartChoosers(TZPivotChartView *chart, QWidget *parent, QComboBox *&sourceData, QComboBox *&categories)
{
    sourceData = new QComboBox(parent);
    sourceData->setObjectName(QStringLiteral("cbSourceData"));
    sourceData->addItems({GetLangText(-30309, QStringLiteral("All Cells")),
                          GetLangText(-30166, QStringLiteral("Only Selected Cells"))});
    categories = new QComboBox(parent);
    categories->setObjectName(QStringLiteral("cbSourceForCategorites"));
    categories->addItems({GetLangText(-30165, QStringLiteral("Row")), GetLangText(-30164, QStringLiteral("Column"))});
    QObject::connect(sourceData, &QComboBox::currentIndexChanged, chart, [chart](int index) {
        chart->SetSourceData(index == 1 ? TZPivotChartView::sdSelectedCells : TZPivotChartView::sdAllCells);
    });
    QObject::connect(categories, &QComboBox::currentIndexChanged, chart, [chart](int index) {
        if (index == 0 || index == 1)
            chart->SetCategoriesFromRows(index == 0);
    });
}
