#pragma once
// The change log of a vehicle deal: the saves of its fields (when, by whom, from which
// computer), and for the chosen save the fields it changed or cleared.

#include "controls/zform.h"

#include <memory>

class QFrame;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tvehicle_order_history_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvehicle_order_history_frm(QWidget *owner);
    ~Tvehicle_order_history_frm() override;

    TZEdit *e_invnum = nullptr;
    QFrame *pHead = nullptr, *pItem = nullptr;
    TZcxGrid *gridHead = nullptr, *gridItem = nullptr;
    TZcxGridDBTableView *tvHead = nullptr, *tvItem = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_head, q_item_w;
    std::unique_ptr<TDataSource> ds_head, ds_item;
    TZButton *btnPrint = nullptr, *btnExport = nullptr, *btnClose = nullptr;
    QString BasicDataId;

    // The saves of the deal, the newest one current with its fields.
    void LoadHead();
    void LoadItems();
    // The grid print and export act on: the panel entered last.
    TZcxGrid *ActiveGrid() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_suppress = false;
    QFrame *m_entered = nullptr;
};

void ShowVehicleOrderHistory(const QString &basicDataId, const QString &ownOrderNumber);
