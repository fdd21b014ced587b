#pragma once
// The return to the supplier (`Treturn_supply_frm`, "Return Supply"): parts go back to a
// supplier as a negative receipt of a receipt prefix (move type 2 or 10), in the voucher's
// currency. Lines come from the supplier's earlier receipts or are entered one by one; the
// voucher is a temporary one on the server until "Ok" writes the stock voucher.

#include "parts/common/tempvoucherform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
struct TReturnSupplyRequest;

class Treturn_supply_frm : public TTempVoucherForm
{
    Q_OBJECT
public:
    explicit Treturn_supply_frm(QWidget *owner = nullptr);
    ~Treturn_supply_frm() override;

    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLineEdit *e_supply_voucher = nullptr;
    QComboBox *cdb_currency = nullptr;
    TZCustomNumEdit *ne_rate = nullptr, *ne_netto = nullptr;
    QLabel *l_buyer = nullptr;
    QPushButton *BitBtn1 = nullptr, *B_new_rec = nullptr;

    // Sets the window up; false (nothing shown) without the right to the return or when
    // another user holds the voucher.
    bool Prepare(const TReturnSupplyRequest &request);

    int SupplierId() const { return supplier_id; }

    bool write_head();
    void refresh();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_OkClick();
    void BitBtn1Click();
    bool closeproc() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void read_head();
    bool ensureHead();
    // A supplier is chosen; else the refusal, the focus on the supplier field.
    bool supplierChosen();
    void Q_itemAfterScroll();
    void ComboEdit3ButtonClick();
    void cdb_currencyKeyValueChanged();
    void print_voucher();
    int currencyDecimals() const;

    int supplier_id = 0, movetype = 0, original_id = 0;
    QString receipt_number;
    bool editable = true, m_busy = false;
};

// Opens the return modally; true when it was written, its stock voucher handed back.
bool OpenReturnSupplyWindow(TReturnSupplyRequest &request);
