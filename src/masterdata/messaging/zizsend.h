#pragma once
// The sending dialog of every text message and e-mail the system writes to a customer
// ("Sending ZIZ"): the caller prepares the message, the user checks and may edit it and
// sends it. The message is recorded on the server; e-mails go out through the server's
// mail service or, without it, through the user's own mail program. Other areas open
// it through SendZizDialog (shell/zizdm.h), whose hook the masterdata module fills.

#include "controls/zform.h"
#include "shell/zizdm.h"

#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class TZButton;
class QListWidget;
class QPlainTextEdit;
class QTextEdit;

class Tfrm_ziz_send : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ziz_send(QWidget *owner = nullptr);

    QLineEdit *e_sender = nullptr, *e_recipientperson = nullptr, *e_smstype = nullptr, *e_sendermail = nullptr,
              *e_event = nullptr, *e_notes1 = nullptr;
    QLabel *lbl_smstype = nullptr, *lbl_recipient = nullptr, *lbl_sendermail = nullptr, *lbl_attachments = nullptr,
           *lbl_counter = nullptr;
    QPlainTextEdit *e_recipient = nullptr;
    QListWidget *e_attachments = nullptr;
    TZButton *btn_attachment = nullptr, *btn_email = nullptr, *btnMemoAdd = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QTextEdit *mCommentHtml = nullptr;
    QCheckBox *chk_sender_copy = nullptr, *ch_silent = nullptr;
    TZButton *btn_send = nullptr, *btn_exit = nullptr;

    // The message as the caller gave it and as edited: recipient, text and subject
    // follow the fields.
    TZizSendRequest message;
    int channel = 0; // 1 ZIZ, 2 e-mail
    bool html = false;
    // Above 0 once the message was recorded (and, for a server e-mail, sent).
    int result = 0;

    void Setup(const TZizSendRequest &values);
    void ZFormActivate();
    void btn_sendClick();
    void btnMemoAddClick();
    void btn_emailClick();
    void btn_attachmentClick();
    // The recipient lines joined by ";".
    QString Recipients() const;

    // Opens a "mailto:" link with the user's mail program (tests record it instead).
    static std::function<bool(const QUrl &)> &MailProgramHook();
    // Picks a file to attach (tests answer it).
    static std::function<QString(QWidget *owner)> &AttachmentDialogHook();
    // The wait between two asks of the state of the ZIZ sending job (ms).
    static int &JobPollDelay();

protected:
    void changeEvent(QEvent *event) override;
    void done(int r) override;

private:
    bool sendEmailViaServer();
    void openMailProgram();
    void updateCounter();
    void addAttachment(const QString &path, bool temporary);
    void fitAttachmentList();
    int waitForZizJob(const QString &jobId);
    int m_listHeight = 0;
};

// The plain text of an HTML body with the line rules of the gateways (LF CR line ends,
// no blank before a line end, no empty line twice).
QString HtmlToPlainText(const QString &html);
// Shows the dialog modally; above 0 when the message was recorded (and, for a server
// e-mail, sent); 0 after Exit.
int ShowZizSendDialog(QWidget *owner, const TZizSendRequest &message);
