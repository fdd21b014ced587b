/*
 * Keeps the chart's data in one structure and hands the whole of it to a drawing panel after each
 * change. The panel comes from a separately loaded module; without it a label takes its place, and
 * the setters and getters still work on the stored data.
 */
#include "controls/zbarchart.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/programmodule.h"

#include <QLabel>
#include <QVBoxLayout>

TZBarChart::TZBarChart(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Set before the first redraw, so the panel has a formatter for its values from the start.
    m_data.valueText = [](double value, int decimals) { return qiro::AmountText(value, decimals); };
    QString error;
    // The lookup yields an untyped function, so the cast must match the signature the module
    // exports. On failure the reason is expected in error.
    auto create = reinterpret_cast<TZCreateBarChartPanel>(
        ProgramModuleFunction(QStringLiteral(QIRO_CHARTS_MODULE), QIRO_CREATE_BAR_CHART_PANEL, &error));
    if (create)
        m_panel.reset(create(this));
    if (m_panel) {
        m_panel->Widget()->setObjectName(QStringLiteral("BarChartCanvas"));
        layout->addWidget(m_panel->Widget());
        redraw();
    } else {
        // Also reached when the module was found but its function returned no panel.
        m_missing = new QLabel(
            GetLangText(9509001, QStringLiteral("A diagram nem jeleníthető meg: %1")).arg(error), this);
        m_missing->setObjectName(QStringLiteral("BarChartMissing"));
        m_missing->setWordWrap(true);
        m_missing->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_missing);
    }
}

// The panel's widget is a child and goes with this widget; the panel only points to it.
TZBarChart::~TZBarChart() = default;

void TZBarChart::SetTitle(const QString &title)
{
    m_data.title = title;
    redraw();
}

void TZBarChart::SetLegend(bool visible, Qt::Alignment alignment)
{
    m_data.legendVisible = visible;
    m_data.legendAlignment = alignment;
    redraw();
}

void TZBarChart::SetBars(const QStringList &categories, const QList<TZBarSet> &sets,
                         const QString &valueTitle)
{
    m_data.categories = categories;
    m_data.sets = sets;
    m_data.valueTitle = valueTitle;
    redraw();
}

void TZBarChart::SetPie(bool pie)
{
    m_data.pie = pie;
    redraw();
}

// The default argument empties the value title too; title, legend and pie setting stay.
void TZBarChart::Clear()
{
    SetBars({}, {});
}

// The constructor creates either the panel or the label, so the result is not null afterwards.
QWidget *TZBarChart::Canvas() const
{
    return m_panel ? m_panel->Widget() : static_cast<QWidget *>(m_missing);
}

void TZBarChart::redraw()
{
    if (m_panel)
        m_panel->Show(m_data);
}
