#pragma once
// The registration data of the technical user at the tax authority, per environment
// (production and test): recorded on the server together with a communication test,
// whose outcome (status, date, tester and the server's answer) is kept with the data.

#include "controls/zform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tnav_online_invoice_settings_frm : public TZForm
{
    Q_OBJECT
public:
    // The controls of one environment.
    struct TEnvironment
    {
        QString prefix; // "prod_" or "test_"
        QGroupBox *box = nullptr;
        QLabel *l_tax_number = nullptr, *l_base_url = nullptr, *l_user_login = nullptr, *l_user_password = nullptr,
               *l_user_password2 = nullptr, *l_xml_sign_key = nullptr, *l_xml_exchange_key = nullptr;
        QLineEdit *e_tax_number = nullptr, *e_base_url = nullptr, *e_user_login = nullptr, *e_user_password = nullptr,
                  *e_user_password2 = nullptr, *e_xml_sign_key = nullptr, *e_xml_exchange_key = nullptr;
        QLineEdit *e_communication_date = nullptr, *e_communication_user = nullptr, *e_communication_status = nullptr;
        QPlainTextEdit *m_communication_result = nullptr;
        QLabel *i_ok = nullptr, *i_error = nullptr;
        QPushButton *b_test_save = nullptr;
    };

    explicit Tnav_online_invoice_settings_frm(QWidget *owner = nullptr);

    TEnvironment prod, test;
    QGroupBox *gb_users = nullptr;
    QPlainTextEdit *m_users = nullptr, *m_help = nullptr;
    QPushButton *b_close = nullptr;

    void LoadData();
    // Checks the fields, runs the communication test and saves the environment whatever
    // the test gave; false when a field stopped it.
    bool TestAndSave(TEnvironment &env);

private:
    void buildEnvironment(TEnvironment &env, const QString &prefix, const QString &caption);
    void showStatus(TEnvironment &env);
    bool m_loading = false;
};

// Opens the window under the right "nav_online_inv_setting".
void ShowNavOnlineInvoiceSettings(QWidget *owner = nullptr);
