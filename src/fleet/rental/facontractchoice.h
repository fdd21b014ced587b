#pragma once
// The contracts of one customer to move a lend to: those not cancelled, newest first.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tfa_choose_contract : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_choose_contract(int customerId, int currentContractId, QWidget *owner = nullptr);
    ~Tfa_choose_contract() override;
    int CurrentContractId() const;
    int Rows() const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_contracts;

private:
    std::unique_ptr<TDataSource> m_source;
};

// The chosen contract's id; 0 on Cancel or without a contract.
int ChooseCustomerContract(int customerId, int currentContractId, QWidget *owner = nullptr);

} // namespace qiro::fleet
