#pragma once
// The incoming item of a move taken in from another site (`Tsitemove_in_item_frm`,
// "Inter-Site Movement Item"): the own store and locator the part goes to, its serial
// number, quantity and price, written at once as an item of the temporary voucher. Items
// that come from a received note keep their part, quantity, price and serial number.

#include "parts/documents/sitemove/siteitemform.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TZCustomNumEdit;
struct TSiteMoveItem;

class Tsitemove_in_item_frm : public TSiteItemForm
{
    Q_OBJECT
public:
    explicit Tsitemove_in_item_frm(TSiteMoveItem &args, QWidget *owner = nullptr);
    ~Tsitemove_in_item_frm() override;

    QComboBox *dbc_stock = nullptr;
    QLineEdit *e_ser = nullptr;
    TZCustomNumEdit *ne_price = nullptr;

    void ce_partButtonClick() override;
    bool verify();

protected:
    bool write() override;
    QWidget *fieldAfterPart() const override;
    void showEvent(QShowEvent *event) override;

private:
    void dbc_stockChanged();
    void chooseSupplierOrder();
};

// True when the item was saved; its id (and the continue flag) come back in the request.
bool EditSiteMoveInItem(TSiteMoveItem &request);
