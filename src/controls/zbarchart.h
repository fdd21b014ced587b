#pragma once
// A bar chart: categories along the bottom, a series of bars per set with its legend.
// It keeps what it shows (for the window and its tests) and has it drawn by the chart
// module, opened with the first chart; where the module is missing it says so in its
// place and the window works on without the drawing.

#include "controls/barchartmodule.h"

#include <QWidget>

#include <memory>

class QLabel;

class TZBarChart : public QWidget
{
    Q_OBJECT
public:
    explicit TZBarChart(QWidget *parent = nullptr);
    ~TZBarChart() override;

    void SetTitle(const QString &title);
    QString Title() const { return m_data.title; }
    void SetLegend(bool visible, Qt::Alignment alignment = Qt::AlignTop);
    bool LegendVisible() const { return m_data.legendVisible; }
    // Shows these bars, replacing the earlier ones (the title and legend stay).
    void SetBars(const QStringList &categories, const QList<TZBarSet> &sets, const QString &valueTitle = {});
    // Shows no bars.
    void Clear();
    // Draws the first set as a pie instead of bars.
    void SetPie(bool pie);
    bool Pie() const { return m_data.pie; }

    QStringList Categories() const { return m_data.categories; }
    const QList<TZBarSet> &Sets() const { return m_data.sets; }
    QString ValueTitle() const { return m_data.valueTitle; }

    // Whether the chart is drawn (the module was found); otherwise the reason is shown.
    bool Drawn() const { return m_panel != nullptr; }
    // The widget that draws the chart, or the label with the reason it cannot.
    QWidget *Canvas() const;

private:
    void redraw();
    TZBarChartData m_data;
    std::unique_ptr<IZBarChartPanel> m_panel;
    QLabel *m_missing = nullptr;
};
