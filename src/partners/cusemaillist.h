#pragma once
// A partner's or contact person's e-mail addresses ("Partner e-mail címei"): the list
// with its roles, default and invoice marks and validation states, addresses added,
// changed, deleted and restored through the address editor, validation requested or
// confirmed by hand; opened for maintenance from the partner card or as a chooser of
// an address for other windows. The joined text of the addresses and its recording.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QLabel;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tcus_email_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_email_frm(QWidget *owner = nullptr);
    ~Tcus_email_frm() override;

    QLabel *lbCustomer = nullptr;
    TZComboEdit *ceCustomer = nullptr;
    QPlainTextEdit *mCustomer = nullptr;
    TZButton *b_refresh = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_list = nullptr,
             *b_log = nullptr, *b_validate = nullptr, *b_manual_validate = nullptr, *b_ok = nullptr,
             *b_exit = nullptr;
    TZCheckBox *cb_deleted_too = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *q_cus_email() const { return m_query.get(); }

    int OwnerId = 0;
    bool IsPartner = true, IsCompany = false, AllowNew = true, AllowEdit = true;
    int CurrentEmailId = 0;
    QString CurrentEmail;
    // Chooser mode: "&Rendben" and the partner field.
    void SetChooseMode(bool on);

    void RefreshCusEmailList();
    void SetButtons();
    // mode 0 new, 1 modify, 2 view.
    void EditEmail(int mode);
    void b_deleteClick();
    void b_logClick();
    void b_validateClick();
    void b_manual_validateClick();
    void ceCustomerButtonClick();
    // From the rows last loaded: an active invoice-notification address, and a validated one.
    bool HasNotificationAddress() const;
    bool HasValidatedNotificationAddress() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasLiveNotificationAddress(bool validatedOnly) const;
    QVariant rowValue(const char *field) const;
    bool lockRow(int id);
    void gridEnter();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    bool m_exchange = false, m_chooseMode = false, m_choosing = false;
};

struct TCusEmailListResult
{
    int emailId = 0;
    bool hasNotification = false, hasValidatedNotification = false;
};

// The list for maintenance.
TCusEmailListResult ShowCusEmailAddresses(const QString &ownerName, int emailId, int ownerId, bool allowEdit,
                                          bool allowNew, bool isCompany, bool isPartner, QWidget *owner = nullptr);
// The chooser: true on OK with the chosen address (the user may switch the partner; the
// partner as the window shows it goes to partnerText when given).
bool ChooseCusEmailAddress(int &emailId, int &cusId, QString &email, bool allowNew, bool allowEdit,
                           QWidget *owner = nullptr, QString *partnerText = nullptr);
// Fills the print and export windows' recipient chooser with the one above.
void RegisterCusEmailAddressChooser();
// The invoice delivery type after the partner's addresses were edited: an active
// "invoice_notification" address turns "print" into "invoice_notification" once the
// address is validated (and says so, or says it will); without one, any other type
// goes back to "print" silently. `message` is empty when nothing is to be said.
struct TTransmissionAfterEmails
{
    QString type;
    QString message;
};
TTransmissionAfterEmails InvoiceTransmissionAfterEmails(const QString &type, bool hasNotification,
                                                        bool hasValidatedNotification);
// The owner's addresses joined by the server.
QString GetCusEmailText(int ownerId, bool isPartner);
// Records the addresses of the text for the owner; a server error is raised.
bool InsertCusEmailText(const QString &text, int ownerId, bool isPartner);
