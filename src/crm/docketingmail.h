#pragma once
// The "Emails" page of the document register: the server reads the installation's
// mailbox (or decodes an e-mail file the user picks) and the page lists the mails,
// previews one with its attachments, sets the read, unread, trash or delete state of
// marked mails on the server, and files the marked mails one after the other as new
// incoming filings with the e-mail itself and chosen attachments attached. An ISDOC
// invoice attachment goes to the e-invoice import.
//
// The attachments of the shown mail are written into a private folder of this window
// (removed with it) under cleaned plain names; they are opened by the desktop only
// when they are documents of a known kind, anything else is offered for saving. The
// HTML preview loads nothing from outside. A mailbox password typed by the user lives
// in memory until the window closes or "Zadat uživatele" is unchecked.

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTemporaryDir;
class QTextBrowser;
class QVBoxLayout;
class IZWebView;
class TZButton;
class Tdocketing_frm;

// An attachment's name as it is saved: without ! # $ % & * / ; @ \ ^ |, control
// characters and leading dots; never empty.
QString CleanMailAttachmentName(const QString &name);

class TDocketingMailPage : public QWidget
{
    Q_OBJECT
public:
    explicit TDocketingMailPage(Tdocketing_frm *owner);
    ~TDocketingMailPage() override;

    QSpinBox *se_mail_limit = nullptr;
    TZButton *b_fetch = nullptr;
    QCheckBox *cbx_read_too = nullptr, *cbx_user = nullptr;
    TZButton *b_load_file = nullptr;
    QGroupBox *rg_operation = nullptr;
    QRadioButton *rb_operation[4] = {};
    TZButton *b_set = nullptr, *b_file = nullptr, *b_import_invoice = nullptr;
    QTableWidget *tv_mails = nullptr;
    // An HTML body is drawn by the browser engine in a sealed view (it fetches nothing and
    // runs no script), made with the first HTML body; where the engine cannot start, the
    // text browser shows it without fetching what it names.
    QWidget *wb_preview = nullptr;
    QTextBrowser *tb_preview = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QListWidget *lb_attachments = nullptr;
    // Shown while mails are filed.
    QGroupBox *gb_filing = nullptr;
    QComboBox *cb_attachment_type = nullptr;
    QCheckBox *cbx_attach_original = nullptr, *cbx_set_status = nullptr;
    TZButton *b_filing_ok = nullptr, *b_filing_cancel = nullptr;

    void Fetch();
    void LoadFile();
    void ApplyOperation();
    void StartFiling();
    void FilingOk();
    void EndFiling(bool afterLast);
    void ImportInvoice();
    // Closes the list and clears the preview (its local files go).
    void CloseList();
    bool Filing() const { return m_filing; }
    int MailCount() const { return int(m_mails.size()); }
    QVariantMap Mail(int row) const { return m_mails.value(row); }
    int CurrentRow() const;
    bool Marked(int row) const;
    void SetMarked(int row, bool marked);
    int ChosenOperation() const;
    QString LocalFolder() const;
    // On closing the register: the proposed folder of filed mails and the local files.
    void SaveSettings(int folderId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadReply(const QJsonObject &reply);
    void startList();
    void clearPreview();
    void showPreview();
    void updateButtons();
    void chooseOperation(int op);
    bool setMessages(const QStringList &uids, int op);
    void prepareFromMail(int row);
    int nextMarked(int after) const;
    void setAttachmentChecks(bool on);
    bool attachFile(const QString &file, int filingId, const QString &filingNumber);
    void openAttachment(const QString &path);
    QString userName() const;
    // The sealed web view of HTML bodies; null where the engine cannot start.
    IZWebView *webPreview();

public:
    // The web view of the shown HTML body (null before the first and without the engine).
    IZWebView *WebPreview() const { return m_web.get(); }

private:
    Tdocketing_frm *m_owner;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IZWebView> m_web;
    bool m_webTried = false;
    QVBoxLayout *m_mailLayout = nullptr;
    QList<QVariantMap> m_mails;
    QSet<int> m_marked;
    QJsonObject m_attachments, m_rawData;
    QString m_password;
    bool m_havePassword = false;
    bool m_filing = false, m_loading = false, m_fromFile = false;
    int m_filingRow = -1;
    bool m_typesLoaded = false;
    QVBoxLayout *m_dataHolder = nullptr;
    QWidget *m_listBox = nullptr;
};
