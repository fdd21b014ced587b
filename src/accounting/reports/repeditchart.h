#pragma once
// The report chart ("Diagramm"): the computed labels a report puts into its charts, as
// a pie or as bar charts (up to 15, ten points to a page), with the pie switch.

#include "controls/zform.h"

class QLabel;
class TZBarChart;
class TZButton;

class Tfrm_repedit_chart : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_repedit_chart(QWidget *parent = nullptr);

    TZBarChart *Chart_rep = nullptr;
    TZButton *btnPie = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnBezaras = nullptr;
    QLabel *lblPage = nullptr;

    void Chart_rep_init(const QString &title);
    void add_data_to_Chart(const QString &seriesTitle, const QString &pointLabel, bool line, bool intoPie,
                           int chartNumber, double value);
    // Shows what was added: the pie while the switch is down, the bars otherwise.
    void Refresh();
    bool HasPie() const { return !m_pie.isEmpty(); }
    bool HasBars() const;
    int PageCount() const;

private:
    struct TPoint
    {
        QString label;
        double value = 0;
    };
    QList<TPoint> m_pie;
    QString m_pieTitle;
    QList<TPoint> m_bars[15];
    QString m_barTitles[15];
    int m_page = 0;
};

// The chart of the report's labels as the editor gives them.
Tfrm_repedit_chart *ShowReportChart(const QString &title);
