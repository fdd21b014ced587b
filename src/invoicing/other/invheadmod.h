#pragma once
// The header change of a written invoice (`Tinv_head_mod_frm`): the whole head shown, the
// few fields that may still change (memo lines, order number, intermediary, the bank of a
// type 15 invoice, the booking title of a VAT deposit) stored by UPDATE_INVOICE_HEAD.
// The VAT date is sent back as it was read: the window never changes it.

#include "controls/zform.h"

#include <QDate>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class Tinv_head_mod_frm : public TZForm
{
    Q_OBJECT
public:
    Tinv_head_mod_frm(int invoiceId, int invoiceType, bool readOnlyHead, QWidget *owner = nullptr);

    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    QComboBox *dbc_bank = nullptr;
    QLineEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QComboBox *cdb_paytype = nullptr, *cdb_currency = nullptr, *cdb_elo_jogcim = nullptr;
    QDateEdit *de_create_date = nullptr, *de_perform_date = nullptr, *de_deadline_date = nullptr;
    QLineEdit *Edit2 = nullptr, *edit5 = nullptr, *ZEdit1 = nullptr, *edit1 = nullptr, *ne_rate = nullptr,
              *Number_edit8 = nullptr, *ZCurrencyEdit1 = nullptr;
    QToolButton *edit1Button = nullptr;
    QLabel *l_home_currency = nullptr, *l_elo_jogcim = nullptr, *ZLabel1 = nullptr, *ZLabel2 = nullptr;
    QGroupBox *grp_delegat = nullptr;
    QLineEdit *e_deleg_name = nullptr, *e_deleg_plate = nullptr, *e_deleg_id = nullptr, *e_deleg_date = nullptr;
    QPushButton *b_Ok = nullptr, *b_Cancel = nullptr;

    int inv_id = 0, inv_type_id = 0, cus_id = 0;
    QString prefix;
    int deadline_days = 0, def_paytype_id = 0, def_deadline = 0;
    bool deadline_default = false;
    // The deposit booking title of the invoice's first item (0 when none).
    int item_deposit_book = 0;
    QVariant vat_date;
    bool loading = false;

    void read_head();
    void cdb_paytypeKeyValueChanged();
    void cdb_currencyKeyValueChanged();
    void de_create_dateExit();
    void edit1ButtonClick();
    void b_OkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool deadlineEditable() const;
    void setDeadlineFromCreateDate();
    bool bankTechRefused(int paytypeId, int currencyId);
    bool m_readOnlyHead = false;
};

// The window for one invoice; true when the change was saved.
bool ShowInvoiceHeaderChange(int invoiceId, int invoiceType, bool readOnlyHead, QWidget *owner = nullptr);
