/*
 * Declares a form that keeps its filter inputs, buttons, result grid and dataset as public
 * members, with two free functions beside it. The dataset and its source are owned here, while the
 * widgets are plain pointers that start as null.
 */
#pragma once
// The manufacturer's vehicle initiative payments (VMI): new payment invoices fetched onto
// the server, and the stored payments listed by invoice date, document, order and VIN.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QLabel;
class QRadioButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class Tford_vmi_frm : public TZForm
{
    Q_OBJECT
public:
    static constexpr int FormId = 151;

    explicit Tford_vmi_frm(QWidget *owner);
    // Needs its body where TDataSource and TZRpcClientDBDataset are complete types, because the
    // unique_ptr members delete objects that are only forward-declared here.
    ~Tford_vmi_frm() override;

    QLabel *lb_date = nullptr;
    TZDateEdit *deSInvoiceDateFrom = nullptr, *deSInvoiceDateTo = nullptr;
    TZButton *b_dates = nullptr;
    TZEdit *e_document_id = nullptr, *e_vehicle_order_number = nullptr;
    TZComboEdit *ce_vin = nullptr;
    QRadioButton *rg_default = nullptr, *rg_vin = nullptr, *rg_document = nullptr, *rg_date = nullptr;
    TZButton *b_search = nullptr, *b_default = nullptr, *b_save = nullptr, *b_load = nullptr, *b_get = nullptr,
             *b_print = nullptr, *b_export = nullptr, *b_ok = nullptr, *b_cancel = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> qVmi;
    // Declared after qVmi and therefore destroyed before it; both are gone before the QWidget base
    // deletes the child widgets.
    std::unique_ptr<TDataSource> dsVmi;
    int VehicleId = 0, DatePreset = -1;

    QVariant SearchDocument() const;
    void Search();
    void GetVmiDatas();
    void ApplyGrouping();
    void SaveCriteria();
    void LoadCriteria(Tsscload_frm *form);
    void LoadDefaultCriteria();
};

namespace qiro::ford {
void ShowVmiData();
void RegisterVmiData();
} // namespace qiro::ford
