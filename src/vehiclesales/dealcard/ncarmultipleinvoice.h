#pragma once
// Bulk invoicing of deals from the deal card's result list: the dialog that collects the
// invoice parameters once, and the run that sends them with each selected deal's key to
// the server and lists what became of every deal.

#include "controls/zform.h"
#include "vehiclesales/common/vhclistsources.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;

class Tncar_exec_multiple_invoice : public TZForm
{
    Q_OBJECT
public:
    Tncar_exec_multiple_invoice(QWidget *owner, bool deposit);
    ~Tncar_exec_multiple_invoice() override;

    TZDBLookupComboBox *cdb_paytype = nullptr, *cdb_invoice_currency = nullptr;
    TZDateEdit *d_dedal_d = nullptr, *de_create_d = nullptr, *de_perform_d = nullptr, *de_vat_date = nullptr;
    TZCurrencyEdit *cue_invoice_currency_rate = nullptr, *cue_deposit_inv_amount = nullptr;
    QLineEdit *e_memo = nullptr;
    QCheckBox *chk_deposit_inv_with_full_amount = nullptr;
    QWidget *pnlPreInvoiceParams = nullptr;
    QLabel *lb_paytype = nullptr, *lb_dedal_d = nullptr, *lb_create_d = nullptr, *lb_perform_d = nullptr,
           *lb_vat_date = nullptr, *lb_invoice_currency = nullptr, *lb_invoice_currency_rate = nullptr,
           *lb_deposit_inv_amount = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    bool FDeposit = false;
    bool FSettingUp = false;
    QDate FStartDate;
    int FDeadlineDays = 0;
    int FPrevCurrencyId = 0;

    void SetUp();
    void cdb_paytypeChange();
    void de_create_dChange();
    void de_create_dExit();
    void de_perform_dChange();
    void de_perform_dExit();
    void d_dedal_dExit();
    void chk_deposit_inv_with_full_amountClick();
    // A new rate for the currency on the delivery date; undone without one.
    void LookUpRate(bool fromDate);
    // The ten checks of the confirmation; false after the failing one's message.
    bool CheckEntries();
    // The document the server's invoicing takes (the deal key left empty).
    QVariant BuildDocument() const;
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TVhcListSources m_lists;
};

// Collects the parameters; true with the document when the user confirmed.
bool ExecMultipleInvoiceDialog(QVariant &document, bool deposit);

// One deal of the selection: its key, order number, state and site code.
struct TNcarBulkInvoiceRow
{
    QString basicDataId, ownOrderNumber;
    int state = 0;
    QString siteCode;
};
// Each deal gets its deposit or final invoice, or its refusal, in the result list shown at
// the end; the results are returned too.
QVariantList InvoiceNcarDeals(QWidget *owner, const QList<TNcarBulkInvoiceRow> &rows, const QVariant &document,
                              bool deposit);
