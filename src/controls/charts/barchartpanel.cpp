// The chart module: bar charts drawn with Qt Charts. Built as its own shared library
// and opened on the first chart, because Qt Charts brings Qt OpenGL and the GL
// libraries with it, which no other window needs.

#include "controls/barchartmodule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QLegend>
#include <QCategoryAxis>

#include <algorithm>
#include <cmath>

namespace {

class TZQtBarChartPanel final : public IZBarChartPanel
{
public:
    explicit TZQtBarChartPanel(QWidget *parent) : m_view(new QChartView(new QChart, parent))
    {
        m_view->setRenderHint(QPainter::Antialiasing);
    }

    QWidget *Widget() override { return m_view; }

    void Show(const TZBarChartData &data) override
    {
        // A new chart each time: the old one's series and axes go with it, so a window
        // refreshed all day keeps none of them.
        auto *chart = new QChart;
        chart->setTitle(data.title);
        chart->legend()->setVisible(data.legendVisible);
        chart->legend()->setAlignment(data.legendAlignment);
        if (data.pie && !data.sets.isEmpty()) {
            auto *pie = new QPieSeries(chart);
            const TZBarSet &slices = data.sets.constFirst();
            for (int i = 0; i < slices.values.size(); ++i)
                pie->append(data.categories.value(i), slices.values.at(i))->setLabelVisible(true);
            chart->addSeries(pie);
        } else if (!data.sets.isEmpty()) {
            auto *series = new QBarSeries(chart);
            for (const TZBarSet &bars : data.sets) {
                auto *set = new QBarSet(bars.label);
                if (bars.color.isValid())
                    set->setColor(bars.color);
                for (double v : bars.values)
                    *set << v;
                series->append(set);
            }
            chart->addSeries(series);
            auto *categories = new QBarCategoryAxis(chart);
            categories->append(data.categories);
            chart->addAxis(categories, Qt::AlignBottom);
            series->attachAxis(categories);
            chart->addAxis(valueAxis(data, chart), Qt::AlignLeft);
            series->attachAxis(chart->axes(Qt::Vertical).constFirst());
        }
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        delete old;
    }

private:
    // The value axis with its figures labelled as the program formats them (grouped, in
    // the user's separators), at the round steps the axis would choose itself.
    static QCategoryAxis *valueAxis(const TZBarChartData &data, QChart *chart)
    {
        auto *axis = new QCategoryAxis(chart);
        axis->setTitleText(data.valueTitle);
        double low = 0, high = 0;
        for (const TZBarSet &bars : data.sets)
            for (double v : bars.values) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        if (high <= low)
            high = low + 1;
        axis->setRange(low, high);
        axis->applyNiceNumbers();
        const double from = axis->min(), to = axis->max();
        const int ticks = std::max(axis->tickCount(), 2);
        const double step = (to - from) / (ticks - 1);
        int decimals = 0;
        for (double scaled = step; decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-9; scaled *= 10)
            ++decimals;
        axis->setStartValue(from);
        for (int i = 0; i < ticks; ++i) {
            const double value = from + i * step;
            axis->append(data.valueText ? data.valueText(value, decimals) : QString::number(value, 'f', decimals),
                         value);
        }
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setRange(from, to);
        return axis;
    }

    QChartView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT IZBarChartPanel *QiroCreateBarChartPanel(QWidget *parent)
{
    return new TZQtBarChartPanel(parent);
}
