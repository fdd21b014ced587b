#pragma once
// One item of a site order ("Seat order item"), written to the temporary voucher of the
// site order voucher as an item of kind 3. The part is required and looked up as on
// every item form; the "Parts data" group shows the price, the open quantity and the free
// stock the voucher passed in.

#include "parts/supply/orderitemform.h"

#include <QString>

class QGroupBox;
class QLineEdit;

// The item dialog's arguments and, on OK, the written item.
struct TSiteOrderItemEdit
{
    QWidget *owner = nullptr;
    int tempHeadId = 0, itemNo = 0;
    // The order line the item came from (0 for a new item).
    int orderRowId = 0;
    int articleId = 0, unitId = 0;
    double price = 0, quantity = 0, openQuantity = 0, freeStock = 0;
    QString partText, memo;
    // In and out: the item (0 for a new one).
    int itemId = 0;
};

class Tsite_order_item_frm : public TOrderItemForm
{
    Q_OBJECT
public:
    Tsite_order_item_frm(TSiteOrderItemEdit &args, QWidget *owner = nullptr);
    ~Tsite_order_item_frm() override;

    QLineEdit *e_item_no = nullptr;
    QGroupBox *gb_partdata = nullptr;
    TZCustomNumEdit *ne_open = nullptr, *ne_free = nullptr;

    void ce_partButtonClick() override;

protected:
    bool write() override;
    bool mayAddNext() const override { return false; }
    void setAddNext(bool) override {}

private:
    bool verify();

    TSiteOrderItemEdit &m_args;
    // The form has no project; the shared part keeps an empty one here.
    QString m_noProject;
};

// The dialog, modal; true when the item was written (its id in request.itemId).
bool OpenSiteOrderItem(TSiteOrderItemEdit &request);
