#include "controls/zpivotchart.h"

#include "controls/zpivotgrid.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

TZPivotChartView::TZPivotChartView(QWidget *parent) : QWidget(parent), m_view(new QChartView(this))
{
    m_view->setObjectName(QStringLiteral("PivotChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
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
    auto *chart = new QChart;
    m_series = new QBarSeries(chart);
    m_categories.clear();
    if (m_grid) {
        const TZcxDBPivotGrid::ChartData data = m_grid->ChartCells(m_fromRows, m_source == sdSelectedCells);
        m_categories = data.categories;
        for (int s = 0; s < data.series.size(); ++s) {
            auto *set = new QBarSet(data.series.at(s));
            for (double v : data.values.at(s))
                *set << (std::isnan(v) ? 0.0 : v);
            m_series->append(set);
        }
    }
    chart->addSeries(m_series);
    auto *categories = new QBarCategoryAxis(chart);
    categories->append(m_categories);
    chart->addAxis(categories, Qt::AlignBottom);
    m_series->attachAxis(categories);
    auto *values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    m_series->attachAxis(values);
    chart->legend()->setVisible(true);
    QChart *old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

QStringList TZPivotChartView::Categories() const
{
    return m_categories;
}

QStringList TZPivotChartView::SeriesNames() const
{
    QStringList names;
    if (m_series)
        for (QBarSet *set : m_series->barSets())
            names << set->label();
    return names;
}

QList<double> TZPivotChartView::SeriesValues(int series) const
{
    QList<double> values;
    if (!m_series || series < 0 || series >= m_series->count())
        return values;
    QBarSet *set = m_series->barSets().at(series);
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}
