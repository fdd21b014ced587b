#pragma once
// "Egyéb újgépkocsi riportok": the button menu of the new-vehicle reports with the office
// package the spreadsheet reports use, and the two fleet sheets filled from their
// templates (the fleet registration form and the deal card's fleet sheet).

#include "controls/zform.h"

#include <QList>

class TDataSet;
class TZButton;
class TZOVChooser;
class TZOVLocalProvider;

class TfrmNcarAnotherReports : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarAnotherReports(QWidget *owner = nullptr);
    ~TfrmNcarAnotherReports() override;

    TZButton *btn_Fleet_Park_Print = nullptr, *BtnGk_Keszlet = nullptr, *b_ncar_keszlet = nullptr,
             *btn_Weekly_Report = nullptr, *btnNcarSalesStockStatistic = nullptr, *btn_Ordered_Car_List = nullptr,
             *btn_gkertlst = nullptr, *btn_ncar_list_sale_account = nullptr, *btn_gpk_kimut = nullptr,
             *btnNcarSalesReportBySalesman = nullptr, *btnNcarSalesReportMonthly = nullptr,
             *btnNcarWageAccountReportBySalesman = nullptr, *btnKilepes = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;
    TZOVLocalProvider *ZOVLocalProvider1 = nullptr;
    // The deal handed over by the caller (null from the main menu).
    TDataSet *deal = nullptr;
    bool withDeal = false;
    bool loading = true;

    void ZOVLocalProvider1KindChange();

private:
    QList<TZButton *> m_buttons;
};

// Whether the active office package has its spreadsheet application; tells 1008151 if not.
bool CheckVhcSpreadSheetInstalled();
void ShowOtherVehicleReports();
void ShowOtherVehicleReportsFor(TDataSet *rows, bool withDeal);
void PrintFleetParkRegistration(TDataSet *rows, bool withDeal);
void PrintFleetSheet(TDataSet *rows);
