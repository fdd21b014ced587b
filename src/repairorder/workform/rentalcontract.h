#pragma once
// The rental of a replacement vehicle for a repair order: the rentals of the payer not yet
// on a work item and the lends of this repair order; the only running one of this repair
// order is taken without asking, otherwise the user chooses one, starts a new rental or
// moves a finished one onto the repair order for invoicing.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

struct TRentalChoice
{
    int workOrderId = 0, payerId = 0, status = 0;
    // Out: the lend is 0 for a new rental, -1 when a finished one was moved onto the repair order.
    int contractId = 0, lendId = 0, borrowTypeId = 0;
    QString borrowTypeKind, description, contractNumber;
    double value = 0;
};

class Tfa_contract_search_wkf : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_contract_search_wkf(TRentalChoice &choice, QWidget *owner = nullptr);
    ~Tfa_contract_search_wkf() override;

    TZcxGridDBTableView *tv_lends = nullptr;
    TZButton *b_ok = nullptr, *btn_new_lend = nullptr, *btn_to_wkf = nullptr, *b_exit = nullptr;
    TZRpcClientDBQuery *qry_lends = nullptr;

    void OpenLends();
    void TakeRow();
    void UpdateButtons();

private:
    TRentalChoice &m_choice;
    std::unique_ptr<TZRpcClientDBQuery> m_lends;
    std::unique_ptr<TDataSource> m_source;
};

// True when a choice was made (the lend id says which).
bool ChooseRentalContract(TRentalChoice &choice);
