#pragma once
// The online-invoice reporting switch, its warning before a write and its error messages
// (`Tnav_online_invoice_message_frm`, `Tnav_online_invoice_warning_frm`). The reporting
// itself is the application server's module "nav_online_invoice_interface"; the client
// decides whether reporting applies, warns, and explains the server's refusals.

#include "controls/zform.h"

#include <QVariantMap>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

class Tnav_online_invoice_message_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_message_frm(QWidget *owner = nullptr);

    QWidget *p_text = nullptr, *p_links = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *b_partner_tax = nullptr, *b_reporting = nullptr, *b_wiki = nullptr, *b_ok = nullptr;
    QTimer *flash = nullptr;
    bool flashRed = false;
};

class Tnav_online_invoice_warning_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_warning_frm(QWidget *owner = nullptr);

    QPlainTextEdit *m_text = nullptr;
    QCheckBox *chk_accept = nullptr;
    QPushButton *b_ok = nullptr, *b_settings = nullptr;
    QTimer *flash = nullptr;
    bool flashRed = false;
};

bool IsNavOnlineInvoiceActive();
bool IsNavOnlineInvoiceConfigured();
// Before a document is written: shows the warning window when the server has warnings;
// never blocks the write. True when it warned.
bool CheckNavOnlineInvoiceWarnings(int tempHeadId);
void ShowNavOnlineInvoiceWarning();
// At the menu's set-up: offers the queue of open blocking reporting problems.
bool CheckNavOnlineInvoiceProblems();
// False when a message was shown for the text; true when the text was empty.
bool HandleNavOnlineInvoiceError(const QString &errorText);
void ShowNavOnlineInvoiceMessage(const QString &caption, const QString &text, bool flash, int width, int height,
                                 bool showLinks);
// The VAT classification of one line (the document keys of the server's check); false
// after its message.
bool QueryNavVat(const QVariantMap &line);

// The hooks of the global data module and the menu's openers of the reporting.
void RegisterNavOnlineInvoice();
