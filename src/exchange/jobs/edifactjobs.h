#pragma once
// The log of the server's EDIFACT import jobs ("edifact importok log"): the jobs by start
// interval, import kind and status, each described by what it imported, the log of the
// current job, a new import, the job's importer and the import status. The import kinds
// are bits of a mask: 1 parts (2 with it: a full parts import, else an amendment),
// 4 labour, 8 service menus, 16 parts billing, 32 VISTA, 64 vehicle billing.

#include "controls/zform.h"

#include <memory>

class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDBCheckComboBox;
class TZDateIntervalEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Tserver_jobs_frm : public TZForm
{
    Q_OBJECT
public:
    // The mask of the boxes that may be ticked; the mask ticked (0: the remembered choice,
    // which is stored again at closing).
    Tserver_jobs_frm(QWidget *owner, int enabledKinds, int checkedKinds);
    ~Tserver_jobs_frm() override;

    TZDateIntervalEdit *de_interval = nullptr;
    TZCheckBox *cb_parts = nullptr;
    TZRadioGroup *rg_parts = nullptr;
    TZCheckBox *cb_labour = nullptr;
    TZCheckBox *cb_fcj = nullptr;
    TZCheckBox *cb_parts_billing = nullptr;
    TZCheckBox *cb_vista = nullptr;
    TZCheckBox *cb_vehicle_billing = nullptr;
    TZCheckBox *cb_ecommerce = nullptr;
    TZDBCheckComboBox *dbc_state = nullptr;
    TZCheckBox *cb_all_state = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_new_import = nullptr;
    TZButton *b_import_status = nullptr;
    TZButton *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPlainTextEdit *m_log = nullptr;

    TZRpcClientDBDataset *qryEdifactImportHistory() const { return m_list.get(); }

    void Search();
    void SearchClear();
    // The mask of the ticked boxes as "Új import" hands it on (parts: 2 full, 1 amendment).
    int CheckedKinds() const;
    int EnabledKinds() const;
    // The choice as it is remembered: 3 parts full, 1 parts amendment, then the others.
    int RememberedKinds() const;

protected:
    void done(int result) override;

private:
    void showLog();
    void ecommerceClicked();

    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_checkedArgument = 0;
    bool m_saved = false;
};

// The log with the boxes of the enabled mask and the ticked mask (0: the remembered choice).
void ShowEdifactImportJobs(QWidget *owner, int enabledKinds, int checkedKinds);
// From the main menu: every kind; VISTA and vehicle billing ticked in Romania.
void ShowEdifactImportLog(QWidget *owner);
// VISTA only; false without the right "VISTA_importing" (the check says so).
bool ShowVistaImportJobs(QWidget *owner);
// Vehicle billing only.
bool ShowVehicleBillingImportJobs(QWidget *owner);

void RegisterEdifactImportJobs();
