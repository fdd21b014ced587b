#pragma once
// The change log of a buyer order item: quantities, states and partners before and after
// each change, and who changed them; read-only.

#include "controls/zform.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tbuyer_order_log_frm : public TZForm
{
    Q_OBJECT
public:
    Tbuyer_order_log_frm(int buyerOrderId, const QString &itemNumber, const QString &partNumber,
                         QWidget *owner);
    ~Tbuyer_order_log_frm() override;

    QLabel *l_item_no = nullptr;
    QLabel *l_part_number = nullptr;
    TZcxGridDBTableView *cxGrid1DBTableView1 = nullptr;
    QPushButton *b_close = nullptr;
    TZRpcClientDBQuery *Q_item() const { return m_query.get(); }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowBuyerOrderItemLog(int buyerOrderId, const QString &itemNumber, const QString &partNumber,
                           QWidget *owner = nullptr);
