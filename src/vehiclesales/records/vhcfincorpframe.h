#pragma once
// The deal's exchange with the financing company (IDP): the order and later the invoice
// sent to the company, who sent them and when, the company's answers, the interest paid,
// the due date and the exchange's status, which the user may also set by hand. The data
// live on the server behind the connectclient interface.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;

class TfrmFinCorpCommunicationFrame : public TZForm
{
    Q_OBJECT
public:
    // Docked into the panel when one is given (else hidden: loads fetch nothing).
    static TfrmFinCorpCommunicationFrame *CreateFrame(QWidget *owner, QWidget *panel,
                                                      TZRpcClientDBSession *session = nullptr);
    ~TfrmFinCorpCommunicationFrame() override;

    void LoadForOrder(const QString &basicDataId);
    // The send actions with their questions, only while their buttons are enabled.
    void SendOrderIfEnabled();
    void SendInvoiceIfEnabled();

    void btn_fincorp_refreshClick();
    void btn_fincorp_send_orderClick();
    void btn_fincorp_send_invClick();
    void dbcStateCloseUp();

    QPushButton *btn_fincorp_refresh, *btn_fincorp_send_order, *btn_fincorp_send_inv;
    QComboBox *dbcState;
    QLineEdit *de_fincorp_send_order_date, *e_fincorp_send_order_usr, *de_fincorp_recive_order_date,
        *de_fincorp_send_inv_date, *e_fincorp_send_inv_usr, *de_fincorp_inv_recived_date, *de_fincorp_inv_recived_val,
        *de_fincorp_inv_recived_paydate;
    QPlainTextEdit *m_fincorp_recived_order_msg, *m_fincorp_inv_recived_msg;
    std::unique_ptr<TZRpcClientDBDataset> mem_status, qrydata;
    QString OrderKey, InvoiceNumber;

private:
    explicit TfrmFinCorpCommunicationFrame(QWidget *owner);
    QVariant call(const QString &method, const QVariantList &args);
    void setButtons();
    void ask(int textId, const char *text, const QString &method, const QVariantList &args);
};
