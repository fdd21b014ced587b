#pragma once
// A supplier order split by the buyer orders it serves ("Szálítói rendelés vevői
// rendelésekre bontása"): for each ordered part which customer each quantity is for, and
// what no buyer order claims (stock replenishment).

#include "controls/zform.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tsup_buyer_order_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsup_buyer_order_report_frm(QWidget *owner = nullptr);
    ~Tsup_buyer_order_report_frm() override;

    void Load(int supplierOrderHeadId);
    TZRpcClientDBQuery *Items() const { return qry_items.get(); }

    QLabel *l_sordernum = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *btn_print = nullptr, *btn_exit = nullptr;

    void btn_printClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBQuery> qry_items;
    std::unique_ptr<TDataSource> m_source;
};

// Shows (or at once prints) the split of the order; nothing for a head id of 0 or below.
void ShowSupplierOrderBuyerSplit(QWidget *owner, int supplierOrderHeadId, const QString &numberText,
                                 bool printAtOnce);
