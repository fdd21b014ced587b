#pragma once
// Invoice delivery (`Tinv_transmission_frm`, "Számla kézbesítés"): an issued invoice is
// delivered as its delivery kind says, printed or sent by the server's document
// exchange as an e-mail (with the invoice's PDF, produced and put into the server's file
// store first when it is not there yet). The window shows the delivery data the server
// holds and lets the user change the kind and add a blind-copy address; the upload runs
// in the background on the remote-execute thread.

#include "controls/zform.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tinv_transmission_frm : public TZForm
{
    Q_OBJECT
public:
    Tinv_transmission_frm(int invoiceId, QWidget *owner = nullptr);

    QLineEdit *e_inv_number = nullptr, *e_addressee_vat_number = nullptr, *e_email = nullptr, *e_user_name = nullptr,
              *e_user_mail = nullptr, *e_user_tel = nullptr, *e_email_1 = nullptr;
    QCheckBox *chk_validated = nullptr, *chk_user_validated = nullptr;
    QComboBox *dbc_inv_transmission_type = nullptr;
    QPushButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int invoiceId = 0;
    QVariant data;
    QString loadedKind, mailSubject, mailTemplate;
    bool loading = false;

    // Reads the delivery data; false (after the server's message) when it may not be sent.
    bool read_data();
    // At most one message, the tax-number group winning; true when none.
    bool verify_transmission_type(QString *message = nullptr);
    bool btn_OkClick();
    QString Kind() const;
};

// True when the delivery was started (or the invoice printed). automatic: without a window.
bool ShowInvoiceTransmission(QWidget *owner, int invoiceId, bool automatic = false);
