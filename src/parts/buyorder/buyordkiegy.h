#pragma once
// The settlements of a buyer order item: the stock moves that delivered it, with their
// store ticket, repair order or invoice, read-only.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tborder_kiegyfrm : public TZForm
{
    Q_OBJECT
public:
    Tborder_kiegyfrm(int buyerOrderId, QWidget *owner);
    ~Tborder_kiegyfrm() override;

    TZcxGridDBTableView *cxGrid1DBTableView1 = nullptr;
    QPushButton *b_close = nullptr;
    TZRpcClientDBQuery *q_kiegy() const { return m_query.get(); }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowBuyerOrderSettlements(int buyerOrderId, QWidget *owner = nullptr);
