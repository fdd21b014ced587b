#pragma once
// "Gépkocsi értékesítés lista": the vehicle deals whose pre-contract or final contract
// was signed in a period, with the salesman, the vehicle, the buyer and the days between
// the first contract and the vehicle leaving the factory.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// The period condition of the chosen contract kinds; empty when none is chosen.
QString NcarSalesListPeriodCondition(bool preContract, bool finalContract);

} // namespace qiro::vehiclesales

class Tncar_list_sale_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_list_sale_frm(QWidget *owner = nullptr);
    ~Tncar_list_sale_frm() override;

    QLabel *lb_date = nullptr, *lb_brand = nullptr;
    TZDateEdit *e_fromdate = nullptr, *e_todate = nullptr;
    TZButton *btn_set_date = nullptr, *okbtn = nullptr, *Buttonnyomtat = nullptr, *cancelbtn = nullptr;
    QCheckBox *cb_elosz = nullptr, *cb_vegsz = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvList = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_gkert;
    std::unique_ptr<TDataSource> ds_gkert;

    // The boxes by the installation's contract setting and both dates today.
    void ZFormShowModal();
    void okbtnClick();
    void PrepareQuery();
    void ButtonnyomtatClick();
};

// Opened from the other-reports menu, which checks the report right first.
void ShowVehicleSalesList();
