#pragma once
// "Elküldött felszólítások" (`Tertesit_frm`): the payment reminders that were made, their
// items, and from a reminder: a reprint on its layout, an envelope for its partner and the
// document behind an item. The same window, hidden, prints one reminder right after the
// reminder window made it.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct THeadRec;

// The reminder types as a choice: "Mind" (0) first, then each type by its name.
void FillReminderTypeChoice(QComboBox *box);

class Tertesit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tertesit_frm(QWidget *owner);
    ~Tertesit_frm() override;

    TZComboEdit *CE_partner = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QComboBox *dbc_tipus = nullptr;
    TZDateEdit *e_date = nullptr;
    QLineEdit *Bizszam = nullptr;
    QPushButton *btn_search = nullptr, *btn_print = nullptr, *btn_view = nullptr, *btn_envelope = nullptr,
                *btn_email = nullptr, *btn_ziz = nullptr, *btn_messages = nullptr, *btn_exit = nullptr;
    // The sending buttons, shown while e-mail or ZIZ sending is enabled.
    QWidget *sendPanel = nullptr;
    TZcxGridDBTableView *tvHeads = nullptr, *tvItems = nullptr;

    // The filters the callers hand over.
    int customerId = 0;
    QString documentGuid, documentKind;
    int reminderId = 0;

    void SetCustomer(int id);
    // Lists with the filters; false when the list could not be read.
    bool List();
    // "&Nyomtatás": the current reminder on its layout, to the printer choice.
    bool PrintCurrent();
    void ViewCurrentItem();
    // "e-mail ": the reminder as a PDF (and, when asked from the button or by attach, the
    // PDFs of its invoices) handed to the sending dialog; the temporary files removed
    // afterwards. True when the dialog sent it.
    bool SendEmail(bool fromButton, bool attachInvoices);
    // "ZIZ": the reminder's text to the partner's mobile.
    bool SendZiz();
    // The e-mail or ZIZ message of the type: its subject and body with the reminder's
    // values put in.
    void PrepareMessage(int zizType, QString &subject, QString &body) const;
    void EnvelopeForCurrent();
    // The letter head of the current reminder.
    THeadRec CurrentHead() const;
    TZRpcClientDBQuery *Heads() const { return m_heads.get(); }
    TZRpcClientDBQuery *Items() const { return m_items.get(); }

private:
    void loadItems();
    // The PDFs of the reminder's invoices into the folder, their names added to files.
    void attachInvoicePdfs(const QString &folder, QStringList &files);
    void enableCommands();

    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_items;
};

// The window for a partner, a document or a reminder (each 0 or empty for none); for a user
// with "account_mod_customer" or "account_mod_supplier".
void ShowSentDemandNotes(QWidget *owner, int customerId, const QString &documentGuid, const QString &documentKind,
                         const QString &siteCode, const QString &documentNumber, int reminderId);
// Prints one made reminder as the window's "&Nyomtatás" does; true when it went out.
bool PrintDemandNote(QWidget *owner, int reminderId);
// Sends one made reminder by e-mail (with the invoices when attach) or by ZIZ to the
// partner's address; false, with the message, when the partner has none or it was not sent.
bool SendDemandNoteByEmail(QWidget *owner, int reminderId, bool attachInvoices);
bool SendDemandNoteByZiz(QWidget *owner, int reminderId);
void RegisterSentReminders();
