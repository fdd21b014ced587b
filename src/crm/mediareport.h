#pragma once
// The media efficiency report ("Média hatékonyság"): what each advertising medium cost
// month by month over a period, set against the vehicle negotiations it brought
// (visitors), their test drives and the contracts signed, with a bar chart of the
// costs and one of the results of all negotiations.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class TZBarChart;
class TDataSource;
class TZButton;
class TZDateIntervalEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tmedia_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmedia_report_frm(QWidget *owner = nullptr);
    ~Tmedia_report_frm() override;

    TZDateIntervalEdit *cost_date = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZBarChart *cost_chart = nullptr;
    TZBarChart *event_chart = nullptr;
    TZButton *b_media = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_close = nullptr;
    TZMemTable *m_cost() const { return m_costRows.get(); }
    TZMemTable *m_chart_event() const { return m_eventRows.get(); }
    TZMemTable *m_chart_cost() const { return m_costChartRows.get(); }

    void re_fresh();
    void b_mediaClick();

private:
    void buildCostChart();
    void buildEventChart();
    std::unique_ptr<TZMemTable> m_costRows;
    std::unique_ptr<TZMemTable> m_eventRows;
    std::unique_ptr<TZMemTable> m_costChartRows;
    std::unique_ptr<TDataSource> m_source;
};

// The costs per medium and month and the results the medium brought; the period's
// bounds may be invalid (open).
void LoadMediaEfficiency(TZMemTable *target, const QDate &from, const QDate &to);
// The results of all negotiations per month.
void LoadMonthlyResults(TZMemTable *target, const QDate &from, const QDate &to);
void ShowMediaReport();
