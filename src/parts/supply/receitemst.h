#pragma once
// The item of a return to the supplier (`Treceipt_storno_item_frm`, "Return Supply Item"):
// the part, the stock row it leaves (an own store, or the supplier's consignment stock), the
// quantity, unit and price in the voucher's currency with its values, written at once as a
// negative item of the temporary voucher. An item taken from a receipt keeps its part and
// price and goes back no more than was received.

#include "controls/zform.h"
#include "parts/common/partsservices.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

struct TReturnSupplyItem : TStoreItemArgs
{
    bool autoChangePart = false, manualTax = false;
    QString currencyName;
    int currencyDecimals = 2;
    double rate = 1;
    int supplierId = 0;
    QString locator;
    double net = 0, tax = 0, taxRate = 0, originalQuantity = 0, freeStock = 0;
    // The receipt move the item returns (0: none), which limits it to what came.
    int originalId = 0;
    bool fromReceipt = false, stockCheckOff = false;
    // Kind 6 with the supplier: the supplier's consignment stock; else the stock row to focus.
    int targetKind = 0, targetId = 0;
};

class Treceipt_storno_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Treceipt_storno_item_frm(TReturnSupplyItem &args, QWidget *owner = nullptr);
    ~Treceipt_storno_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *ne_item_no = nullptr;
    QLineEdit *Edit1 = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_original_q = nullptr, *ne_freesum = nullptr, *ne_price = nullptr,
                    *ne_value = nullptr, *ne_taxvalue = nullptr, *ne_brutto = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QLabel *l_currency = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    void ce_partButtonClick();
    void store_q();
    bool verify();
    void bOkClick();
    // The values completed from what was typed.
    void brutto();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool quantityFits();
    void ne_priceExit();
    void ne_valueExit();
    void ne_bruttoExit();
    void unitChanged();
    bool write();
    QVariant row(const char *field) const;

    TReturnSupplyItem &m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false;
};

// False (with the message) for a return of move type 2 by a user who may not receive goods
// without a negative invoice.
bool ReturnSupplyAllowed(int moveType);

// True when the item was written; its id and the continue flag come back in the request.
bool EditReturnSupplyItem(TReturnSupplyItem &request);
