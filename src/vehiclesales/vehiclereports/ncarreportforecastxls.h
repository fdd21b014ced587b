#pragma once
// "Heti készletgazdálkodási jelentés": per new-vehicle model the vehicles at customs, in
// transport and in production, the first contracts of the previous month and of the
// report week, and the deals contracted and free, written into a workbook from its
// template; deals in progress without a first contract date are told first.

#include "controls/zform.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZOVLocalProvider;
class TZOVSpreadSheet;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// The report week opened on a day: Monday to Saturday of the last full week before it.
struct TWeeklyPeriod
{
    QDate from, to;
};
TWeeklyPeriod WeeklyStockWeek(QDate serverDate);
// The previous month of the from date's month: its first day and the first day of the
// from date's month (exclusive).
TWeeklyPeriod WeeklyPreviousMonth(QDate from);

// The counts of one model's column.
struct TWeeklyCounts
{
    int customs = 0, transport = 0, production = 0, previousMonth = 0, week = 0, contracted = 0, free = 0;
};
// One vehicle of the model counted: its factory status, first contract, customer status.
void CountWeeklyVehicle(TWeeklyCounts &counts, const QString &factoryStatus, const QDateTime &firstContract,
                        int customerStatus, const TWeeklyPeriod &week, const TWeeklyPeriod &previousMonth);

} // namespace qiro::vehiclesales

class Tncar_report_forecast_xls_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_report_forecast_xls_frm(QWidget *owner = nullptr);
    ~Tncar_report_forecast_xls_frm() override;

    QLabel *lb_site = nullptr, *lb_brand = nullptr;
    TZDBCheckComboBox *CB_Site_Search = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QGroupBox *grp_period = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr, *b_save = nullptr, *b_cancel = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TVhcWorkbookControls controls;
    std::unique_ptr<TZRpcClientDBQuery> QrySite2, QryModells, qryCars, QryBlank;
    std::unique_ptr<TDataSource> dsSite2;
    // The workbook last written (opened by the desktop).
    QString documentPath;

    bool loading = true;
    qiro::vehiclesales::TWeeklyPeriod week, previousMonth;

    void ZFormShowModal();
    void eDateFromChange();
    void deDateFromAcceptDate(QDate date);
    void deDateToAcceptDate(QDate date);
    void SetPreviousMonth();
    void btn_set_dateClick();
    void B_SaveClick();

private:
    bool ownSiteTicked() const;
    void WriteModelColumns(TZOVSpreadSheet &sheet);
    void WriteModelCounts(TZOVSpreadSheet &sheet, int column, int modelId);
};

void ShowWeeklyStockReport();
