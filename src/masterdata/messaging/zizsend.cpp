/*
 * Lets the user complete a message, records it on the server and passes it on for delivery.
 * ShowZizSendDialog gives the request to Setup, which copies it into message and derives channel
 * and html; ZFormActivate then fills the fields from message, again on each activation, while the
 * text and recipient editors write their changes back. btn_sendClick checks the input and records
 * the message through the "ziz" interface or, without it, through INSERT_ZIZ. After that channel 1
 * may wait for a server job, and other messages go out through the server's mail service or the
 * user's own mail program. The outcome is left in result, which is returned only if the dialog was
 * accepted.
 */
#include "masterdata/messaging/zizsend.h"

#include "base/conversions.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "masterdata/contacts/memostrings.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Counted in QString characters, not bytes. The limit is applied while typing and again in
// ZFormActivate; an HTML body is not cut.
constexpr int ZsMaxTextLength = 2000;
constexpr int ZsAttachmentRowHeight = 20;
// Must differ from Qt::UserRole, which holds the file's path in the same list item.
constexpr int ZsTempRole = Qt::UserRole + 1;

// Puts the label in the given column and the field in the next, so one grid row takes two pairs,
// at columns 0 and 2. Fields start read-only, and the caller unlocks those the user may edit.
// labelOut is for labels that are later changed or quoted in a message.
QLineEdit *zsField(QGridLayout *grid, int row, int column, QWidget *parent, const char *name, int textId,
                   const char *text, QLabel **labelOut = nullptr)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    if (labelOut)
        *labelOut = label;
    return edit;
}

// A label's caption as a message names it: without its mnemonic sign and colon.
QString zsCaptionOf(const QLabel *label)
{
    QString text = label->text();
    text.remove(u'&');
    // The loop takes off colons and blanks in any mixture: "&Send to : " ends as "Send to".
    while (text.endsWith(u':') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Builds the message from the field's visible label, so it follows the current language: a label
// "Send to" gives "Send to required!" with the default text.
QString zsRequiredText(const QLabel *label)
{
    return GetLangText(-30089, QStringLiteral("%s required!")).replace(QStringLiteral("%s"), zsCaptionOf(label));
}

// The first event key: the part before the first comma, or the whole list when it
// holds no comma or starts with one.
QString zsFirstEvent(const QString &events)
{
    const qsizetype comma = events.indexOf(u',');
    // "a,b" gives "a"; ",b" comes back whole, because cutting at position 0 would leave nothing.
    return comma <= 0 ? events : events.left(comma);
}

} // namespace

// Lets QTextDocument turn the markup into text, then brings all line breaks to the form "\n\r" and
// thins out blank space. The order of the replacements matters, as each relies on the form the one
// before it leaves.
QString HtmlToPlainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QString text = document.toPlainText();
    text.replace(QChar::Nbsp, u' ');
    // Without this step a "\r\n" would become "\r\n\r" in the next one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\n\r"));
    // One pass removes a single blank before each break, so "a   \n\r" needs three passes. Lines
    // holding only blanks become empty here, which lets the next replacement see their breaks as
    // neighbours.
    while (text.contains(QStringLiteral(" \n\r")))
        text.replace(QStringLiteral(" \n\r"), QStringLiteral("\n\r"));
    // Replaces pairs in a single pass: two breaks in a row become one, four become two. One empty
    // line between paragraphs therefore disappears, while larger gaps only shrink.
    text.replace(QStringLiteral("\n\r\n\r"), QStringLiteral("\n\r"));
    return text;
}

// Gives a reference to one program-wide function, so assigning to it replaces the way a mailto
// address is opened for every later dialog.
std::function<bool(const QUrl &)> &Tfrm_ziz_send::MailProgramHook()
{
    static std::function<bool(const QUrl &)> hook = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return hook;
}

// Replaceable like the mail program hook. A replacement must return an empty string for a
// cancelled choice, as QFileDialog does, because btn_attachmentClick takes that to mean no file.
std::function<QString(QWidget *)> &Tfrm_ziz_send::AttachmentDialogHook()
{
    static std::function<QString(QWidget *)> hook = [](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, QString(),
                                            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                            QStringLiteral("All files (*)"));
    };
    return hook;
}

// Milliseconds between two questions about a job. With 20 questions at 500 each, waitForZizJob
// gives up after about ten seconds.
int &Tfrm_ziz_send::JobPollDelay()
{
    static int delay = 500;
    return delay;
}

Tfrm_ziz_send::Tfrm_ziz_send(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_ziz_send"));
    setWindowTitle(GetLangText(1104517, QStringLiteral("Sending ZIZ")));
    auto *grid = new QGridLayout;
    e_sender = zsField(grid, 0, 0, this, "e_sender", 1104519, "Sender");
    e_recipientperson = zsField(grid, 0, 2, this, "e_recipientperson", 1104520, "Recipient person");
    e_smstype = zsField(grid, 1, 0, this, "e_smstype", 1104521, "Message type", &lbl_smstype);
    e_sendermail = zsField(grid, 1, 2, this, "e_sendermail", 1104522, "Sender E-mail", &lbl_sendermail);
    e_event = zsField(grid, 2, 0, this, "e_event", 1104572, "Event");
    e_notes1 = zsField(grid, 2, 2, this, "e_notes1", 1104526, "Note text 1");
    e_notes1->setReadOnly(false);
    e_recipient = new QPlainTextEdit(this);
    e_recipient->setObjectName(QStringLiteral("e_recipient"));
    e_recipient->setTabChangesFocus(true);
    e_recipient->setFixedHeight(28);
    lbl_recipient = new QLabel(GetLangText(1104523, QStringLiteral("Send to")), this);
    lbl_recipient->setBuddy(e_recipient);
    grid->addWidget(lbl_recipient, 3, 0);
    grid->addWidget(e_recipient, 3, 1, 1, 2);
    btn_email = NamedButton<TZButton>(this, "btn_email", QStringLiteral("@"));
    grid->addWidget(btn_email, 3, 3);
    lbl_attachments = new QLabel(GetLangText(2001952, QStringLiteral("Attachments")), this);
    e_attachments = new QListWidget(this);
    e_attachments->setObjectName(QStringLiteral("e_attachments"));
    // Room for one row, 20 + 10 = 30. The height is remembered because fitAttachmentList enlarges
    // the window by the difference from it.
    m_listHeight = ZsAttachmentRowHeight + 10;
    e_attachments->setFixedHeight(m_listHeight);
    btn_attachment = NamedButton<TZButton>(this, "btn_attachment", QStringLiteral("+"));
    grid->addWidget(lbl_attachments, 4, 0);
    grid->addWidget(e_attachments, 4, 1, 1, 2);
    grid->addWidget(btn_attachment, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    // The body of an HTML message: shown as given; nothing it refers to is fetched.
    mCommentHtml = new QTextEdit(this);
    mCommentHtml->setObjectName(QStringLiteral("mCommentHtml"));
    mCommentHtml->setReadOnly(true);
    mCommentHtml->hide();
    lbl_counter = new QLabel(this);
    lbl_counter->setObjectName(QStringLiteral("lbl_counter"));
    chk_sender_copy = new QCheckBox(GetLangText(1104524, QStringLiteral("Send copy to sender")), this);
    chk_sender_copy->setObjectName(QStringLiteral("chk_sender_copy"));
    ch_silent = new QCheckBox(GetLangText(1104697, QStringLiteral("Show sending process")), this);
    ch_silent->setObjectName(QStringLiteral("ch_silent"));
    btnMemoAdd = NamedButton<TZButton>(this, "btnMemoAdd", 2060302, "Sablon");
    btn_send = NamedButton<TZButton>(this, "btn_send", 1104514, "Send");
    btn_exit = NamedButton<TZButton>(this, "btn_exit", 1104512, "Exit");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbl_counter);
    bottom->addWidget(chk_sender_copy);
    bottom->addWidget(ch_silent);
    bottom->addWidget(btnMemoAdd);
    bottom->addStretch(1);
    bottom->addWidget(btn_send);
    bottom->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_text, 1);
    layout->addWidget(mCommentHtml, 1);
    layout->addLayout(bottom);
    resize(680, 460);
    connect(btn_send, &QPushButton::clicked, this, [this] { btn_sendClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnMemoAdd, &QPushButton::clicked, this, [this] { btnMemoAddClick(); });
    connect(btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    connect(btn_attachment, &QPushButton::clicked, this, [this] { btn_attachmentClick(); });
    // Keeps message.text equal to the editor, so the refill on the next activation does not bring
    // back an older text. For HTML the handler stops at once, since the hidden empty editor must
    // not overwrite the body.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (html)
            return;
        QString text = m_text->toPlainText();
        if (text.size() > ZsMaxTextLength) {
            // Typed or pasted beyond the limit: the rest is cut, the cursor stays at the end.
            text.truncate(ZsMaxTextLength);
            // setPlainText would otherwise emit textChanged and enter this handler again. A paste
            // that makes 2050 characters is cut to 2000 here, then stored and counted once below.
            const QSignalBlocker quiet(m_text);
            m_text->setPlainText(text);
            m_text->moveCursor(QTextCursor::End);
        }
        message.text = text;
        updateCounter();
    });
    // The stored list follows each keystroke, so ZFormActivate finds the user's own recipients in
    // message and not those of the original request.
    connect(e_recipient, &QPlainTextEdit::textChanged, this, [this] { message.recipient = Recipients(); });
    connect(e_attachments, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    });
    EnsureZizDM();
    FinishCreate();
}

// Has to run once before exec(). channel and html are set ahead of the closing ZFormActivate call,
// which chooses what to show by them.
void Tfrm_ziz_send::Setup(const TZizSendRequest &values)
{
    message = values;
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_sender_copy->setChecked(dm && dm->ProfileReadBool(QStringLiteral("ZIZ"), QStringLiteral("SEND_COPY_TO_SENDER"),
                                                          false));
    channel = GetZizMessageType(message.zizTypeId);
    // The opening tag anywhere in the text, in upper or lower case, makes the whole message HTML;
    // it is then displayed but cannot be edited.
    html = message.text.contains(QLatin1String("<html"), Qt::CaseInsensitive);
    const bool email = channel == 2;
    // These controls belong to e-mail (channel 2) only; for any other channel they disappear.
    for (QWidget *w : std::initializer_list<QWidget *>{btn_attachment, btn_email, e_attachments, lbl_attachments,
                                                        chk_sender_copy})
        w->setVisible(email);
    if (email)
        e_recipient->setFixedHeight(45);
    if (html) {
        m_text->hide();
        btnMemoAdd->hide();
        setWindowTitle(GetLangText(1104521, QStringLiteral("Message type")));
        mCommentHtml->show();
        mCommentHtml->setHtml(message.text);
    }
    for (const QString &path : message.attachments)
        addAttachment(path, message.deleteAttachments);
    // With no files the empty list is hidden even for e-mail, but the "+" button stays and brings
    // the list back once a file is added.
    if (message.attachments.isEmpty()) {
        e_attachments->hide();
        lbl_attachments->hide();
    }
    ch_silent->setChecked(message.showSendingProcess);
    // Fills the fields now, so that they do not depend on an activation event arriving first.
    ZFormActivate();
}

void Tfrm_ziz_send::addAttachment(const QString &path, bool temporary)
{
    // Cuts at backslashes first and then at slashes, so both path styles give the bare file name.
    // That name is shown in the list and is also the name used on the server.
    auto *item = new QListWidgetItem(path.section(u'\\', -1).section(u'/', -1), e_attachments);
    item->setData(Qt::UserRole, path);
    // "y" lets sendEmailViaServer delete the local file. Setup takes the mark from the request,
    // while btn_attachmentClick always sets "n", so a file picked by the user stays on disk.
    item->setData(ZsTempRole, temporary ? QStringLiteral("y") : QStringLiteral("n"));
    fitAttachmentList();
}

// Makes the list and the window taller as files are added: two files need 50, so the window grows
// by 20 from the initial 30, and a third adds another 20. With an unchanged count the difference
// is zero, so ZFormActivate may call it repeatedly.
void Tfrm_ziz_send::fitAttachmentList()
{
    const int count = e_attachments->count();
    if (count <= 1)
        return;
    const int listHeight = ZsAttachmentRowHeight * count + 10;
    resize(width(), height() + listHeight - m_listHeight);
    e_attachments->setFixedHeight(listHeight);
    m_listHeight = listHeight;
}

void Tfrm_ziz_send::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // The event is also sent when the window loses activation; only gaining it should refill the
    // fields.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ZFormActivate();
}

// Writes message into the fields. It runs on each activation, including the return from a message
// box, so the editors are touched only where their content really differs.
void Tfrm_ziz_send::ZFormActivate()
{
    m_text->setEnabled(HasRight(QStringLiteral("ziz_edit_msg_text"), false));
    e_event->setText(GetZizEventText(zsFirstEvent(message.events), message.zizTypeId, QString(), -1));
    QString senderName;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetUserNameById(message.senderId, QString(), senderName);
    e_sender->setText(senderName);
    e_recipientperson->setText(message.recipientCustomerId != 0 ? GetCusNameById(message.recipientCustomerId)
                                                                : QString());
    // A request with its own subject turns the message type field into an editable subject line
    // and relabels it; btn_sendClick uses the same condition to decide what the field holds.
    if (!message.subject.isEmpty()) {
        e_smstype->setText(message.subject);
        e_smstype->setReadOnly(false);
        lbl_smstype->setText(GetLangText(1011041, QStringLiteral("&Tárgy")));
    } else {
        e_smstype->setText(GetZizTypeName(message.zizTypeId));
    }
    e_sendermail->setText(message.senderEmail);
    e_notes1->setText(message.note);
    // E-mail recipients are shown one to a line: "a;;b" becomes two lines, as empty parts are
    // skipped. Recipients() joins them with semicolons again.
    const QString recipientLines =
        channel == 2 ? message.recipient.split(u';', Qt::SkipEmptyParts).join(u'\n') : message.recipient;
    // Setting an equal text would still move the cursor to the start. The blocker keeps the
    // textChanged handler from writing message.recipient back while it is being displayed.
    if (e_recipient->toPlainText() != recipientLines) {
        const QSignalBlocker quiet(e_recipient);
        e_recipient->setPlainText(recipientLines);
    }
    e_recipient->setVerticalScrollBarPolicy(channel == 2 && e_recipient->blockCount() > 2 ? Qt::ScrollBarAlwaysOn
                                                                                         : Qt::ScrollBarAsNeeded);
    if (!html) {
        // Cutting comes first and removing characters second, so the result can be shorter than
        // the limit but never longer. message.text is assigned by hand because the editor's signal
        // is blocked below.
        QString text = message.text.left(ZsMaxTextLength);
        text.remove(QChar(194));
        message.text = text;
        if (m_text->toPlainText() != text) {
            const QSignalBlocker quiet(m_text);
            m_text->setPlainText(text);
        }
        e_smstype->setText(e_smstype->text().remove(QChar(194)));
        // The blocked signal did not update the counter, so it is done here.
        updateCounter();
    }
    fitAttachmentList();
}

void Tfrm_ziz_send::updateCounter()
{
    if (html)
        return;
    const QString text = m_text->toPlainText();
    // Channel 1 shows what GetZizLengthInfo makes of the text; other channels show the plain
    // number of characters.
    lbl_counter->setText(channel == 1 ? GetZizLengthInfo(text) : QString::number(text.size()));
}

// Trims each line and drops the blank ones, so " a ", an empty line and "b" give "a;b". An empty
// result is what btn_sendClick recognises as a missing recipient.
QString Tfrm_ziz_send::Recipients() const
{
    QStringList lines;
    for (const QString &line : e_recipient->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(u';');
}

void Tfrm_ziz_send::btnMemoAddClick()
{
    QString text;
    // The template goes directly after the existing text, with no separator added. setPlainText
    // emits textChanged, so the length limit, message.text and the counter are all dealt with by
    // that handler.
    if (ChooseMemoTemplate(15, 0, true, true, false, text) > 0)
        m_text->setPlainText((m_text->toPlainText() + text).trimmed());
}

void Tfrm_ziz_send::btn_emailClick()
{
    int partner = message.recipientCustomerId;
    QString partnerText;
    QString address = Recipients();
    if (qiro::RunSlot(Tfrm_choose_printer::ChooseCusEmailAddress(), "partners", false, this, partner,
                      partnerText, address)) {
        // The choice is written to message and not to the fields, because ZFormActivate copies in
        // that direction; it also looks up the name of the newly chosen partner.
        message.recipient = address;
        message.recipientCustomerId = partner;
        ZFormActivate();
    }
}

void Tfrm_ziz_send::btn_attachmentClick()
{
    const QString path = AttachmentDialogHook()(this);
    if (path.isEmpty())
        return;
    addAttachment(path, false);
    // An attachment added to a message that came without one makes its list visible.
    e_attachments->show();
    lbl_attachments->show();
}

// Returns 1 if the job reports "finished" within the allowed number of questions, otherwise 0; a 0
// can thus also mean that the job is still running. The data module must exist, which
// btn_sendClick has checked before calling.
int Tfrm_ziz_send::waitForZizJob(const QString &jobId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (TModuleOpeners::IsRegistered(QStringLiteral("ShowServerJobsView")))
        TModuleOpeners::Call(this, QStringLiteral("ShowServerJobsView"), {jobId}, QStringLiteral("shell"));
    // The job reports "running" while it works; any other answer ends the wait.
    for (int ask = 0; ask < 20; ++ask) {
        QString state;
        try {
            state = dm->GetAppSession()->Call(QStringLiteral("jobs.state"), {jobId}).toString();
        } catch (const std::exception &) {
            // A failed question ends the wait like any unexpected state and shows no message.
            return 0;
        }
        if (state == QLatin1String("finished"))
            return 1;
        if (state != QLatin1String("running"))
            return 0;
        QEventLoop wait;
        QTimer::singleShot(JobPollDelay(), &wait, &QEventLoop::quit);
        // A local event loop keeps painting and timers alive during the pause, while user input is
        // held back so that Send or Exit cannot act in the middle of the wait.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return 0;
}

// Checks the input, records the message, starts delivery and closes the window. Each failed check
// returns with the window still open, most of them with the focus on the field concerned, and
// nothing has been recorded up to that point.
void Tfrm_ziz_send::btn_sendClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    message.recipient = Recipients();
    if (channel == 1 && !CheckZizGatewaySettings())
        return;
    if (message.text.trimmed().isEmpty()) {
        AppMessageDlgByID(1104534, mtWarning, mbOK, QStringLiteral("Please write the text of the message!"));
        (html ? static_cast<QWidget *>(mCommentHtml) : m_text)->setFocus();
        return;
    }
    if (message.recipient.isEmpty()) {
        AppMessageDlg(zsRequiredText(lbl_recipient), mtWarning, mbOK);
        e_recipient->setFocus();
        return;
    }
    if (channel == 2 && message.senderEmail.trimmed().isEmpty()) {
        AppMessageDlg(zsRequiredText(lbl_sendermail), mtWarning, mbOK);
        e_sendermail->setFocus();
        return;
    }
    // An HTML body is flattened for the record, while typed text goes through FoldZizText.
    // sendEmailViaServer does not use this version: it mails the body itself.
    const QString plain = html ? HtmlToPlainText(message.text) : FoldZizText(message.text);
    // Without a subject in the request e_smstype shows the name of the message type, which must
    // not be recorded as a subject.
    const QString subject = message.subject.isEmpty() ? QString() : e_smstype->text();
    try {
        if (dm->CheckInterface(QStringLiteral("ziz"))) {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("brand_id"), dm->CurrentBrandId());
            JsonPut(doc, QStringLiteral("site_id"), dm->OwnSiteId());
            JsonPut(doc, QStringLiteral("terminal_id"), dm->TerminalId());
            JsonPut(doc, QStringLiteral("user_id"), dm->LoggedUserData().id);
            JsonPut(doc, QStringLiteral("message_type"), channel);
            JsonPut(doc, QStringLiteral("events"), message.events);
            JsonPut(doc, QStringLiteral("sender_id"), message.senderId);
            JsonPut(doc, QStringLiteral("recipient_id"), message.recipientCustomerId);
            JsonPut(doc, QStringLiteral("ziz_type_id"), message.zizTypeId);
            JsonPut(doc, QStringLiteral("sender_email"), message.senderEmail);
            JsonPut(doc, QStringLiteral("ziz_recipient"), message.recipient);
            JsonPut(doc, QStringLiteral("ziz_text"), plain);
            JsonPut(doc, QStringLiteral("note_int1"), message.noteInt1);
            JsonPut(doc, QStringLiteral("note_int2"), message.noteInt2);
            JsonPut(doc, QStringLiteral("note_str1"), e_notes1->text());
            JsonPut(doc, QStringLiteral("note_str2"), subject);
            JsonPut(doc, QStringLiteral("commit"), QStringLiteral("y"));
            const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("ziz.write_ziz"), {doc});
            // The reply is read in two ways: for channel 1 it is a list whose first item is the
            // job's id, otherwise it is itself the id of the record.
            if (channel == 1) {
                QVariant job;
                if (JsonCount(reply) > 0)
                    JsonGetItem(reply, 0, job);
                const QString jobId = JsonToStrDef(job);
                // For channel 1 result is only a flag, not an id. With the box unticked it is 1 at
                // once; ticked, it is whatever the wait for the job yields.
                result = ch_silent->isChecked() ? waitForZizJob(jobId) : 1;
            } else {
                // Prevents a second click from recording the message again; the catch block
                // enables the button once more so the user can retry.
                btn_send->setEnabled(false);
                if (dm->CheckInterface(QStringLiteral("smtp"))) {
                    bool isNumber = false;
                    const int id = reply.toString().toInt(&isNumber);
                    // The record's id is reported only if the mail went out and the reply was a
                    // number. Otherwise result is 0, which callers cannot tell from Exit, although
                    // the write call has already been made.
                    result = sendEmailViaServer() && isNumber ? id : 0;
                } else {
                    bool isNumber = false;
                    const int id = reply.toString().toInt(&isNumber);
                    // Here result says only that the message was recorded; whether the user really
                    // sends it from the mail program is not known.
                    result = isNumber ? id : 0;
                    openMailProgram();
                }
            }
            accept();
            return;
        }
        // Used when the "ziz" interface is not available. A customer id of 0 and an empty event
        // list are passed as NULL; the procedure returns the new id in pID.
        const QVariantMap out = RunRegisterProc(
            QStringLiteral("INSERT_ZIZ"),
            {{QStringLiteral("pSENDER_ID"), message.senderId},
             {QStringLiteral("pRECIPIENT_ID"),
              message.recipientCustomerId != 0 ? QVariant(message.recipientCustomerId) : QVariant()},
             {QStringLiteral("pEVENTS"), message.events.isEmpty() ? QVariant() : QVariant(message.events)},
             {QStringLiteral("pZIZ_TYPE_ID"), message.zizTypeId},
             {QStringLiteral("pSENDER_EMAIL"), message.senderEmail},
             {QStringLiteral("pZIZ_RECIPIENT"), message.recipient},
             {QStringLiteral("pZIZ_TEXT"), FoldZizText(message.text)},
             {QStringLiteral("pNOTE_INT1"), message.noteInt1},
             {QStringLiteral("pNOTE_INT2"), message.noteInt2},
             {QStringLiteral("pNOTE_STR1"), e_notes1->text()},
             {QStringLiteral("pNOTE_STR2"), subject},
             {QStringLiteral("pCOMMIT"), QStringLiteral("y")}},
            {QStringLiteral("pID")});
        result = out.value(QStringLiteral("pID")).toInt();
    } catch (const std::exception &e) {
        // The window stays open with its content, so the user can try again after the error
        // message.
        btn_send->setEnabled(true);
        ShowRegisterError(this, e);
        return;
    }
    if (channel == 1) {
        AppMessageDlgByID(1104529, mtInformation, mbOK, QStringLiteral("The ZIZ has been recorded."));
    } else {
        AppMessageDlgByID(1104584, mtInformation, mbOK,
                          QStringLiteral("The e-mail has been recorded, your mail program opens."));
        btn_send->setEnabled(false);
        openMailProgram();
    }
    accept();
}

// Uploads the attachments to the server's temporary folder, has the server send the mail with them
// and removes them again. It returns true only if smtp.sendmail came back without an error; a file
// that failed to upload is reported but does not change the result.
bool Tfrm_ziz_send::sendEmailViaServer()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm->GetAppSession();
    TZCopy *copy = session->GetCopy();
    const QString tmpFolder = QStringLiteral("tmp/");
    QStringList files, uploadedNames;
    for (int i = 0; i < e_attachments->count(); ++i) {
        const QListWidgetItem *item = e_attachments->item(i);
        const QString path = item->data(Qt::UserRole).toString();
        if (path.isEmpty())
            continue;
        const QString name = item->text();
        try {
            copy->WriteToServer(path, tmpFolder, name);
            // Both lists grow only after a successful upload. files holds the encoded path for the
            // mail, uploadedNames the plain name needed for removal.
            files << QStringLiteral("/zcore/dav/files/tmp/") + EncodeHighBytes(name);
            uploadedNames << name;
        } catch (const std::exception &e) {
            // The mail goes on without this file.
            AppMessageDlg(GetLangText(4000443, QStringLiteral("A(z) %s fájl mentés szerverre sikertelen!"))
                                  .replace(QStringLiteral("%s"), name) +
                              QStringLiteral("\n\r\n\r") + ExportErrorText(e) +
                              QStringLiteral("\n\nLocal file: %1\nRemote file: %2\nRemote dir: %3\n")
                                  .arg(path, name, tmpFolder),
                          mtError, mbOK);
        }
        if (item->data(ZsTempRole).toString() == QLatin1String("y"))
            QFile::remove(path);
    }
    const TLoggedUserData &user = dm->LoggedUserData();
    // Declared outside the try block because the error report reads the server settings and the
    // sender from here.
    QVariant env;
    bool sent = false;
    QString sender;
    try {
        env = session->Call(QStringLiteral("smtp.get_env"));
        // Without a subject of its own the mail gets the type name, a blank and the event text.
        const QString subject =
            message.subject.isEmpty() ? e_smstype->text() + u' ' + e_event->text() : e_smstype->text();
        const QString reminderBox = dm->GetSysParamStr(QStringLiteral("financial_debt_remainder_email"));
        // Both conditions are needed: a configured mailbox and message type 19. Such a mail uses
        // that mailbox as sender and reply address and carries only the site's name; any other
        // mail shows "site, user" and is answered to the user.
        const bool reminder = !reminderBox.isEmpty() && message.zizTypeId == 19;
        const QString siteName = dm->OwnSiteData().name;
        sender = reminder ? reminderBox : JsonReadStr(env, QStringLiteral("user_address"));
        QVariant mail;
        JsonNewObject(mail);
        JsonPut(mail, QStringLiteral("send_name"),
                reminder ? siteName : siteName + QStringLiteral(", ") + user.displayname);
        JsonPut(mail, QStringLiteral("send_from"), sender);
        JsonPut(mail, QStringLiteral("send_to"), Recipients());
        if (chk_sender_copy->isChecked())
            JsonPut(mail, QStringLiteral("copy_to"), user.email);
        JsonPut(mail, QStringLiteral("subject"), subject);
        JsonPut(mail, QStringLiteral("text"), html ? message.text : m_text->toPlainText());
        QVariant headers;
        JsonNewObject(headers);
        JsonPut(headers, QStringLiteral("reply-to"), reminder ? reminderBox : user.email);
        JsonPut(mail, QStringLiteral("custom_headers"), headers);
        QVariant fileList;
        JsonNewArrayOf(QVariantList(files.cbegin(), files.cend()), fileList);
        JsonPut(mail, QStringLiteral("files"), fileList);
        QVariantList args{mail};
        // The arguments are positional, so two empty ones fill the places before the mailbox and
        // its password. An ordinary mail passes the mail object alone.
        if (reminder)
            args << QString() << QString() << reminderBox
                 << dm->GetSysParamStr(QStringLiteral("financial_debt_remainder_email_pwd"));
        session->Call(QStringLiteral("smtp.sendmail"), args);
        // Reached only when the call did not throw, so an error anywhere in this block leaves the
        // function returning false.
        sent = true;
    } catch (const std::exception &e) {
        // The mailbox password is never part of the report.
        AppMessageDlg(GetLangText(4000444, QStringLiteral("A(z) %s fájl küldése e-mailben sikertelen!"))
                              .replace(QStringLiteral("%s"), files.join(u',')) +
                          QStringLiteral("\n\r\n\r") + ExportErrorText(e) + QStringLiteral("\n\n") +
                          QStringLiteral("SMTPHost: %1\nSMTPPort: %2\nSMTPUserId: %3\nEmailUserName: %4\n"
                                         "EmailSendTo: %5\nEmailReplyTo: %6\n")
                              .arg(JsonReadStr(env, QStringLiteral("host")), JsonReadStr(env, QStringLiteral("port")),
                                   sender, JsonReadStr(env, QStringLiteral("user")), Recipients(), user.email),
                      mtError, mbOK);
    }
    // Runs after success and after failure alike. A file that cannot be removed is ignored, so it
    // cannot turn a mail already sent into a failure.
    for (const QString &name : std::as_const(uploadedNames)) {
        try {
            copy->RemoveFromServer(tmpFolder + name);
        } catch (const std::exception &) {
            // The server's temporary folder is emptied by the server as well.
        }
    }
    return sent;
}

// Builds a mailto address and passes it to the hook, whose answer is not used. QUrlQuery takes
// care of encoding the subject and body.
void Tfrm_ziz_send::openMailProgram()
{
    QUrl url(QStringLiteral("mailto:") + Recipients());
    QUrlQuery query;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (chk_sender_copy->isChecked() && dm)
        query.addQueryItem(QStringLiteral("cc"), dm->LoggedUserData().email);
    query.addQueryItem(QStringLiteral("subject"), GetZizTypeName(message.zizTypeId));
    query.addQueryItem(QStringLiteral("body"), message.text);
    url.setQuery(query);
    MailProgramHook()(url);
}

// Both accept() and reject() end here, so the state of the copy box is saved whether the message
// was sent or the window was just closed; Setup reads it for the next dialog.
void Tfrm_ziz_send::done(int r)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(QStringLiteral("ZIZ"), QStringLiteral("SEND_COPY_TO_SENDER"), chk_sender_copy->isChecked());
    TZForm::done(r);
}

int ShowZizSendDialog(QWidget *, const TZizSendRequest &message)
{
    // Made without an owner, as the dialog always was: it is modal to the whole program.
    Tfrm_ziz_send dialog(nullptr);
    dialog.Setup(message);
    // Exit always gives 0, even if result was set. After acceptance the number is the flag of
    // channel 1 or a record id, or 0 where delivery or the id failed.
    return dialog.exec() == QDialog::Accepted ? dialog.result : 0;
}
