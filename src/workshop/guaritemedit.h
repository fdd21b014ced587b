#pragma once
// The item editor of a manufacturer warranty request: a part, a labour line or another
// cost claimed under a job of the request, written to the server and copied back into
// the request's item row.

#include "controls/zform.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;

class Tguar_item_edit_frm : public TZForm
{
    Q_OBJECT
public:
    // The row's columns as the request's item list gives them (item_id, voucher_id,
    // guar_temp_job_id, ITEM_NO, witemtype, item_code, ...).
    Tguar_item_edit_frm(QVariantMap &row, bool viewOnly, QWidget *owner = nullptr);

    QLineEdit *ne_itemno = nullptr, *e_modify_date = nullptr, *e_modify_user = nullptr, *e_curr = nullptr;
    QComboBox *cb_type = nullptr, *cb_unit = nullptr, *cb_condition = nullptr;
    QWidget *p_margin = nullptr, *p_hourprice = nullptr, *g_claim = nullptr;
    TZCustomNumEdit *ne_margin = nullptr, *ne_hourprice = nullptr, *ne_quantity = nullptr, *ne_price = nullptr,
                    *ne_value = nullptr, *ne_share = nullptr, *ne_return_price = nullptr;
    TZComboEdit *ce_code = nullptr, *ce_technician = nullptr;
    QLineEdit *e_description = nullptr, *e_external_inv = nullptr, *e_memo = nullptr;
    QCheckBox *chk_main_item = nullptr;
    QLabel *l_condition = nullptr, *l_technician = nullptr;
    TZButton *b_memo = nullptr, *b_pseudo = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    bool ExpenseHours() const { return m_hours; }
    bool ExpenseDays() const { return m_days; }

    void TypeChanged();
    void UnitChanged();
    void PriceExit();
    void QuantityExit();
    void ValueExit();
    void ce_codeButtonClick();
    void ce_technicianButtonClick();
    void b_pseudoClick();
    void b_okClick();

protected:
    // The window's size and position are kept for the next opening.
    void done(int result) override;

private:
    int ItemType() const;

    QVariantMap &m_row;
    bool m_viewOnly = false, m_filling = false, m_hours = false, m_days = false;
};

// True when the item was written; the row then holds the written values.
bool EditGuarRequestItem(QVariantMap &row, bool viewOnly, QWidget *owner = nullptr);
// The item of a request read from the server (a new one under the job when itemId is 0)
// and edited, as the request window opens it.
bool EditGuarRequestItemOf(int requestId, int itemId, int jobId, bool viewOnly, QWidget *owner = nullptr);
