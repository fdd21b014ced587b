#pragma once
// What the chart module (libqiro_charts.so, see charts/) and the program share: plain
// Qt types only, so the module needs nothing of the program and the program does not
// load the chart library until the first chart is made.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QWidget;

// One series of a bar chart: its name in the legend and a value per category.
struct TZBarSet
{
    QString label;
    QList<double> values;
    QColor color; // invalid: the chart's own colour
};

// Everything a bar chart shows.
struct TZBarChartData
{
    QString title;
    QStringList categories;
    QList<TZBarSet> sets;
    QString valueTitle; // the title of the value axis
    // A pie of the first set's values, one slice per category, instead of bars.
    bool pie = false;
    bool legendVisible = true;
    Qt::Alignment legendAlignment = Qt::AlignTop;
    // A value axis label in the user's number format, with that many decimals; the
    // module knows nothing of the program's formats.
    std::function<QString(double value, int decimals)> valueText;
};

// The drawing half, made by the module.
class IZBarChartPanel
{
public:
    virtual ~IZBarChartPanel() = default;
    // The widget that draws the chart; owned by its parent widget.
    virtual QWidget *Widget() = 0;
    // Draws `data`, replacing what was shown.
    virtual void Show(const TZBarChartData &data) = 0;
};

// The module's one entry point: a new panel whose widget is a child of `parent`.
using TZCreateBarChartPanel = IZBarChartPanel *(*)(QWidget *parent);
#define QIRO_CHARTS_MODULE "qiro_charts"
#define QIRO_CREATE_BAR_CHART_PANEL "QiroCreateBarChartPanel"
