#pragma once
// Opening invoices of customer accounts ("Folyószámla nyitó számlák felvitele."): the
// open customer and supplier items taken over from before or from another system are
// recorded one after the other as invoices of kinds 21, 22, 85 and 87 carrying their own
// numbers; the same window records the opening cost-of-goods-sold items of vehicles
// (kind 86) and changes a written opening invoice from the invoice header search.

#include "controls/zform.h"
#include "invoicing/core/openinvoiceamounts.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZCurrencyEdit;
class TZCustomComboEdit;

class TFrmOpenInv : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmOpenInv(QWidget *owner = nullptr);

    QComboBox *dbc_selfsite = nullptr, *dbc_paytype = nullptr, *cdb_currency = nullptr, *export_type = nullptr,
              *cdb_inv_type = nullptr, *dbc_jogcim = nullptr, *lc_vat_code = nullptr;
    QPlainTextEdit *Memo3 = nullptr, *gMemoCustomer = nullptr;
    QLineEdit *Edit2 = nullptr, *ZEdit1 = nullptr, *edit5 = nullptr;
    QDateEdit *DateEdit2 = nullptr, *DateEdit3 = nullptr, *de_perform_d = nullptr;
    TZCustomComboEdit *eOrderNumber = nullptr, *GVevonev = nullptr;
    TZCurrencyEdit *ne_rate = nullptr;
    TZCurrencyEdit *eNetto = nullptr, *eVat = nullptr, *eBrutto = nullptr;
    TZCurrencyEdit *enetto_defcurr = nullptr, *evat_defcurr = nullptr, *ebrutto_defcurr = nullptr;
    QLabel *l_akt_dev = nullptr, *l_def_dev = nullptr, *l_perform = nullptr;
    QPushButton *ZButton3 = nullptr, *ZButton2 = nullptr;

    // The kinds offered: the vehicle cost-of-goods-sold kind alone, or the customer
    // account kinds.
    void open_invtype(bool elabe);
    // Binds the lists, the home currency, the site and the partner's defaults.
    void Init_form_to_char();
    // Reads the invoice to change.
    void LoadInvoice(int invoiceId);
    void SetPartner(int customerId);
    void SetCurrencyAmounts(double net, double vat, double gross);

    void ZButton3Click();
    void GVevonevButtonClick();
    void eOrderNumberButtonClick();
    void cdb_inv_typeKeyValueChanged();
    void dbc_jogcimKeyValueChanged();
    void cdb_currencyKeyValueChanged(bool dateChanged);

    bool ChangeMode() const { return change_mode; }
    int PartnerId() const { return cus_id; }
    bool Elabe() const { return elabe; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Triad
    {
        Currency,
        Home
    };
    void fillLists();
    void Set_ugyfel_fizmod_dates();
    void changed_invoice_value();
    void changed_invoice_defcurr_value();
    void rate_changed();
    void fieldEntered(QObject *field);
    void fieldLeft(QObject *field);
    void orderNumberLeft();
    qiro::invoicing::TOpenInvoiceAmounts amounts() const;
    void putAmounts(const qiro::invoicing::TOpenInvoiceAmounts &a);
    qiro::invoicing::TOpenInvoiceTax tax() const;
    int currencyDecimals() const;
    int homeDecimals() const;
    bool inverseRate() const;
    bool checkFailed(int textId, const char *text, QWidget *focus);

    int cus_id = 0;
    int inv_id = 0;
    bool change_mode = false;
    bool elabe = false;
    int last_currency_id = 0;
    QDate entered_perform_date;
    qiro::invoicing::TAmountField currency_field = qiro::invoicing::TAmountField::None;
    int currency_mode = 0;
    qiro::invoicing::TAmountField home_field = qiro::invoicing::TAmountField::None;
    int home_mode = 0;
    int deadline_days = 0;
    bool loading = false;
    bool in_amount = false;
    bool kinds_open = false;
};

// The window for customer accounts: order number, partner, kind (21, 22, 85 or 87 fixes
// it; anything else offers them with 21 chosen), net and gross amount.
void ShowOpeningInvoices(QWidget *owner, const QString &orderNo, int partnerId, int kind, double net, double gross);
// The vehicles' opening cost-of-goods-sold items (kind 86).
void ShowVehicleOpeningElabe(QWidget *owner, const QString &orderNo, int partnerId, double gross, double net);
// Changes a written opening invoice; true when the window was shown.
bool EditOpeningInvoice(QWidget *owner, int invoiceId);
