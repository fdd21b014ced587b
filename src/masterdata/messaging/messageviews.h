#pragma once
// The recipient chooser ("Cím kiválasztás": one valid address out of several) and the
// read-only view of one recorded message ("Sended ZIZ").

#include "controls/zform.h"

class QLineEdit;
class TZButton;
class QTableWidget;
class QTextEdit;

class Tsms_select_recipient : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_select_recipient(QWidget *owner = nullptr);

    // The rows: the address as given, cleaned, "Y"/"N", the check's code.
    QTableWidget *gridData = nullptr;
    TZButton *bOK = nullptr;
    TZButton *bCancel = nullptr;
    QString chosen;

    void AddRow(const QString &given, const QString &cleaned, int code);
    void bOKClick();
};

class Tsms_show_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_show_frm(QWidget *owner = nullptr);

    QTextEdit *m_text = nullptr;
    QLineEdit *e_recipientperson = nullptr, *e_recipient = nullptr, *e_sender = nullptr, *e_sendermail = nullptr,
              *e_smstype = nullptr, *e_status = nullptr, *e_createdate = nullptr, *e_processdate = nullptr,
              *e_sentdate = nullptr, *e_faileddate = nullptr, *e_notes1 = nullptr;
    TZButton *btn_ok = nullptr;
    int messageId = 0;

    // Reads the message again (on every activation) and fills the fields.
    void FormFill();

protected:
    void changeEvent(QEvent *event) override;
};

// Several addresses (kind 1 phone numbers, 2 e-mail addresses) separated by ";": the
// user picks a valid one; a single valid address is taken without a window. True with
// the cleaned address in recipients; false after Cancel (recipients unchanged).
bool SelectMessageRecipients(QString &recipients, int kind);
// The recorded message, modally.
void ShowSentMessage(int messageId);
