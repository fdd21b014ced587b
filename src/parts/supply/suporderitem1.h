#pragma once
// One line of an order proposal ("Supplier order item"), written straight onto the
// proposal's order on the server. The part is looked up as on the other order item forms
// (only for a new line); the line may go to another supplier or site, in which case it
// moves to that supplier's or site's proposal head. A free-text order (type 14) has no part
// and needs its memo.

#include "parts/supply/orderitemform.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class TZDateEdit;
struct TOrderProposalItemEdit;

class Tsup_order_item1_frm : public TOrderItemForm
{
    Q_OBJECT
public:
    Tsup_order_item1_frm(TOrderProposalItemEdit &args, QWidget *owner = nullptr);
    ~Tsup_order_item1_frm() override;

    QPushButton *b_defsup = nullptr, *b_savedefsup = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QPlainTextEdit *m_address = nullptr;
    TZDateEdit *de_date = nullptr;
    QComboBox *cb_site = nullptr;
    QGroupBox *gb_partdata = nullptr;
    TZCustomNumEdit *ne_onway = nullptr, *ne_free = nullptr, *ne_buyer = nullptr, *ne_min = nullptr,
                    *ne_max = nullptr, *ne_othersite = nullptr, *ne_foreign = nullptr;

    void ce_partButtonClick() override;
    void ce_supplierButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool write() override;
    bool mayAddNext() const override;
    void setAddNext(bool on) override;

private:
    void readPartData();
    void unitChanged();
    void showSaveDefault();
    int siteId() const;
    bool verify();

    TOrderProposalItemEdit &m_args;
    int m_supplierId = 0, m_unitId = 0;
};

// The dialog, modal; true when the line was written (its id and head in the request).
// An existing line without its id is refused with a message.
bool EditProposalOrderItem(TOrderProposalItemEdit &request);
