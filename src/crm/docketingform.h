#pragma once
// The document register ("Iktatás"): every incoming and outgoing document of the site
// filed under a server-made filing number with its date, direction, type, folder,
// partner, subject, the sender's document identifier and the invoice it belongs to.
// The search page lists the filings by their criteria; the data page shows one filing
// and records a new one or changes one under the record lock; deleting marks a filing,
// which can be restored. Where the server reads mail, the "Emails" page files incoming
// e-mails. Opened from the menu as a register, and as a dialog on one filing (to show,
// to change or to record a new one, which an invoice's filing list pre-fills from the
// invoice).

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

class QAction;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TZButton;
class TZDateEdit;
class Tsscload_frm;
class Tattachment_frame_frm;
class TDocketingMailPage;

class Tdocketing_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdocketing_frm(QWidget *owner = nullptr);
    ~Tdocketing_frm() override;

    enum Page { SearchPage = 0, MailPage = 1, DataPage = 2 };

    QTabWidget *pc_docketing = nullptr;
    // The "Emails" page, shown where the server offers its mail interface.
    TDocketingMailPage *ts_mails = nullptr;

    // --- Search page ------------------------------------------------------------------
    QLineEdit *ce_type_crit = nullptr, *ce_folder_crit = nullptr, *ce_partner_crit = nullptr;
    TZButton *b_type_crit = nullptr, *b_folder_crit = nullptr, *b_partner_crit = nullptr;
    TZButton *b_partner_events = nullptr; // "!": the chosen partner's history
    QLineEdit *e_subject_crit = nullptr;
    QCheckBox *cbx_by_part = nullptr; // "Search by part ": the subject anywhere
    QCheckBox *cbx_incoming = nullptr, *cbx_outgoing = nullptr;
    TZDateEdit *de_date_from = nullptr, *de_date_to = nullptr, *de_mod_from = nullptr, *de_mod_to = nullptr;
    TZButton *rb_date = nullptr, *rb_mod = nullptr;
    QLineEdit *e_number_from = nullptr, *e_number_to = nullptr;
    QCheckBox *cbx_deleted_too = nullptr;
    QCheckBox *cbx_invoiced = nullptr; // three states: with, without, either
    QLineEdit *e_external_crit = nullptr;
    // Where filings are approved: the approver and "Nincsen jóvahagyva" (three states).
    QLabel *l_approver_crit = nullptr;
    QLineEdit *ce_approver_crit = nullptr;
    TZButton *b_approver_crit = nullptr;
    QCheckBox *cbx_not_accepted = nullptr;
    TZButton *b_other = nullptr; // "&Egyéb funkciók": approving and withdrawing it
    QAction *mi_accept = nullptr, *mi_accept_del = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_crit_save = nullptr, *b_crit_load = nullptr, *b_crit_clear = nullptr;
    QTableWidget *tv = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_list = nullptr, *b_log = nullptr;
    TZButton *b_invoice = nullptr, *b_ok = nullptr, *b_close = nullptr;
    // "Mellékletek (n)": the current filing's attachments in the attachment window.
    TZButton *b_attachments = nullptr;

    // --- Data page ----------------------------------------------------------------------
    QWidget *pnl_data = nullptr;
    QLineEdit *ce_folder = nullptr, *ce_type = nullptr, *ce_partner = nullptr;
    TZButton *b_folder = nullptr, *b_type = nullptr, *b_partner = nullptr;
    QPlainTextEdit *m_partner = nullptr; // the partner's data
    QPlainTextEdit *m_subject = nullptr;
    QDateTimeEdit *de_date = nullptr;
    QLineEdit *e_number = nullptr;
    QRadioButton *rb_incoming = nullptr, *rb_outgoing = nullptr;
    QLineEdit *e_external = nullptr;
    QLineEdit *ce_invoice = nullptr;
    QWidget *approverBox = nullptr;
    QLineEdit *ce_approver = nullptr;
    TZButton *b_approver = nullptr;
    QLabel *l_accepted = nullptr; // the approval's time and approving person
    TZButton *b_invoice_data = nullptr;
    QWidget *gb_readonly = nullptr;
    QLabel *l_lastmod = nullptr, *l_worker = nullptr, *l_deleted = nullptr;
    TZButton *b_save = nullptr, *b_cancel = nullptr, *b_next = nullptr, *b_prev = nullptr, *b_modify_data = nullptr;
    // The filing's attachments, where the installation keeps attachments (null otherwise).
    QWidget *gb_attachment = nullptr;
    Tattachment_frame_frm *attachment_frame = nullptr;

    // Register mode (the menu) or dialog mode; the allowed actions; mode 0 new, 1
    // modify, 2 show for a dialog on one filing. A new filing of a dialog is pre-filled
    // from the invoice given.
    void Prepare(int id, const QString &number, bool allowNew, bool allowEdit, bool registerMode, int mode,
                 int invoiceId = 0);
    int CurrentId() const { return m_currentId; }
    QString CurrentNumber() const { return m_currentNumber; }
    const QList<QVariantMap> &Rows() const { return m_rows; }
    bool NewMode() const { return m_newMode; }
    bool ModifyMode() const { return m_modifyMode; }
    bool SearchPending() const { return m_searchPending; }

    void RefreshData();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_saveClick();
    void b_cancelClick();
    void Step(int direction); // next (1) and previous (-1) record
    void b_crit_clearClick();
    void b_crit_saveClick();
    void b_crit_loadClick();
    // Approves (or withdraws the approval of) the selected filings and reports how it went.
    void Accept(bool accept);
    bool ApprovalUsed() const { return m_accepting; }
    // Puts the data fields back on the data page (after the mail page borrowed them).
    void RestoreDataPanel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    friend class TDocketingMailPage;
    void buildSearchPage(QWidget *page);
    void buildDataPage(QWidget *page);
    void criteriaChanged();
    void numberFromEdited();
    void chooseCode(QLineEdit *edit, int &key, bool folder);
    void choosePartner(QLineEdit *edit, int &key, QPlainTextEdit *memo);
    void chooseInvoice();
    void showPartnerMemo(int id);
    void prefillFromInvoice();
    // The checks and the write of the filing being edited; true when it was written.
    bool writeFiling();
    void updateAttachmentsButton();
    void selectRow(int id);
    void rowChanged();
    void openData(bool newFiling, bool modify);
    void showRecord(const QVariantMap &row);
    void clearData();
    void setDataEnabled(bool on);
    void endEdit();
    void showPage(int page);
    void applyCriteriaSet(Tsscload_frm *form);
    void updateButtons();
    void applyApprovalSetting();
    bool acceptedByOther();
    bool notAcceptedForInvoice(const QVariantMap &row);
    QString approverName(int id);
    void chooseApprover(QLineEdit *edit, int &key);
    QVariantMap currentRow() const;
    int rowOf(int id) const;

    QList<QVariantMap> m_rows;
    int m_currentId = 0;
    QString m_currentNumber;
    QString m_presetNumber;
    int m_keptId = 0;
    int m_typeCritId = 0, m_folderCritId = 0, m_partnerCritId = 0;
    int m_folderId = 0, m_typeId = 0, m_partnerId = 0, m_invoiceId = 0;
    int m_approverCritId = 0, m_approverId = 0, m_userLinkId = 0;
    bool m_accepting = false;
    int m_datePreset = 0, m_modPreset = -1;
    bool m_newMode = false, m_modifyMode = false, m_locked = false, m_loading = false;
    bool m_dialogMode = false, m_allowNew = true, m_allowEdit = true;
    bool m_searchPending = true;
    int m_givenId = 0;
    int m_givenInvoiceId = 0;
    int m_shownPage = SearchPage;
    QString m_description; // the applied criteria, for the printed list
};

// The docketing window's saved criteria sets are kept under this window id.
inline constexpr int kDocketingCriteriaFormId = 108;

// Needs the right docketing_view or docketing_edit. Register mode opens the search;
// dialog mode opens on the given filing (mode 1 modify, 2 show) or on a new one (mode
// 0, pre-filled from the invoice when one is given). OK gives the current filing's id
// with its number in `number`; otherwise 0.
int ShowDocketing(int id, QString &number, bool allowNew, bool allowEdit, bool registerMode, int mode,
                  int invoiceId = 0);
void RegisterDocketingOpeners();
