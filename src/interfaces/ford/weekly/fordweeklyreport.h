#pragma once
// The workshop's weekly key figures for one brand (and optionally one site): eight rows
// of description and value computed by the server, moved by weeks, printed.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QLabel;
class QSpinBox;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tford_weekly_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_weekly_report_frm(QWidget *owner);
    ~Tford_weekly_report_frm() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QSpinBox *ZUpDown1 = nullptr;
    QLabel *lb_brand = nullptr, *lb_site = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr, *dbc_site = nullptr;
    TZButton *b_search = nullptr, *b_print = nullptr, *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZMemTable> mdReport;
    std::unique_ptr<TDataSource> dsReport;

    void Search();
    QString Subtitle() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetWeek(const QDate &from);
    QDate m_baseFrom, m_baseTo;
    bool m_setting = false;
};

namespace qiro::ford {
// The Monday of the date's week, the week beginning on Sunday (a Sunday gives the next Monday).
QDate WeeklyReportMonday(const QDate &date);
// The share of advance bookings: "0" when either figure is 0.
QString WeeklyReportShare(double visits, double booked);
void ShowWeeklyServiceReport();
void RegisterWeeklyServiceReport();
} // namespace qiro::ford
