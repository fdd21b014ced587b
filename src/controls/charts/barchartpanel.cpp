// The chart module: bar charts drawn with Qt Charts. Built as its own shared library
// and opened on the first chart, because Qt Charts brings Qt OpenGL and the GL
// libraries with it, which no other window needs.

#include "controls/barchartmodule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>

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
        if (!data.sets.isEmpty()) {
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
            auto *values = new QValueAxis(chart);
            values->setTitleText(data.valueTitle);
            chart->addAxis(values, Qt::AlignLeft);
            series->attachAxis(values);
        }
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        delete old;
    }

private:
    QChartView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT IZBarChartPanel *QiroCreateBarChartPanel(QWidget *parent)
{
    return new TZQtBarChartPanel(parent);
}
