#pragma once
// The online-invoice reporting queue ("NAV Online Számla adatszolgáltatás"): the server's
// row per reported document with the operations run for it and the authority's
// messages. Accountants find blocked or failed reports, start the reporting operations
// again for one row or for a selection, close rows by hand, add invoices to the queue,
// save an invoice's XML and send a row's technical data to support.

#include "controls/zform.h"

#include <QSet>
#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;

class Tnav_online_invoice_queue_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_queue_frm(QWidget *owner = nullptr);
    ~Tnav_online_invoice_queue_frm() override;

    // Filters.
    QCheckBox *chk_not_closed = nullptr;
    QCheckBox *chk_archive = nullptr, *chk_blocked = nullptr, *chk_manual = nullptr, *chk_closed = nullptr;
    TZDBCheckComboBox *dbc_queue_status = nullptr, *dbc_invoice_status = nullptr, *dbc_operation_type = nullptr,
                      *dbc_site = nullptr;
    QLineEdit *e_invoice_number = nullptr, *e_transaction_id = nullptr, *e_customer = nullptr;
    QToolButton *b_customer = nullptr;
    TZDateEdit *de_queue_from = nullptr, *de_queue_to = nullptr, *de_issue_from = nullptr, *de_issue_to = nullptr;
    QPushButton *b_queue_dates = nullptr, *b_issue_dates = nullptr, *b_search = nullptr;
    // Lists.
    TZcxGrid *grid_queue = nullptr, *grid_task = nullptr, *grid_message = nullptr;
    TZcxGridDBTableView *tv_queue = nullptr, *tv_task = nullptr, *tv_message = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> md_queue, md_task, md_message;
    QWidget *p_queue = nullptr, *p_details = nullptr, *p_buttons = nullptr;
    QCheckBox *chk_details = nullptr, *chk_auto_refresh = nullptr, *chk_run_as_job = nullptr, *chk_show_log = nullptr;
    QProgressBar *pb_refresh = nullptr;
    QTimer *t_refresh = nullptr;
    // Operations.
    QPushButton *b_token = nullptr, *b_status = nullptr, *b_query = nullptr, *b_send = nullptr,
                *b_close_row = nullptr, *b_process = nullptr, *b_validate = nullptr, *b_refresh_queue = nullptr,
                *b_xml = nullptr, *b_annul = nullptr, *b_add = nullptr, *b_view = nullptr, *b_settings = nullptr,
                *b_group_annul = nullptr, *b_group_resend = nullptr, *b_report_trevix = nullptr,
                *b_report_email = nullptr, *b_exit = nullptr;

    QString ModuleVersion;
    int CustomerId = 0;

    // The filter document the search sends.
    QVariant FilterDocument();
    void Search();
    void UpdateButtons();
    // The focused queue row's value as text (empty without a row).
    QString RowText(const QString &field) const;
    // The technical report of the focused row with its lines separated by the separator.
    QString TechnicalReport(const QString &separator, QString *subject = nullptr) const;

    void b_sendClick();
    void b_close_rowClick();
    void b_xmlClick();
    void b_addClick();
    // The group actions on the selected rows (annulment or resend).
    void GroupUpdate(bool resend);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void filterChanged();
    void loadTasks();
    void loadMessages();
    void showDetails();
    void chooseCustomer();
    void autoRefreshTick();
    // The operation's checks: a row, the configuration where asked, the right.
    bool mayRun(bool needsRow, bool needsConfiguration, const char *right);
    // The rows failed with "OPERATION_FAILED" are sent again, each once per search.
    void resendFailedRows();
    void refresh();
    std::unique_ptr<TDataSource> ds_queue, ds_task, ds_message;
    std::unique_ptr<TZRpcClientDBDataset> md_queue_status, md_invoice_status, md_operation_type;
    std::unique_ptr<TDataSource> ds_queue_status, ds_invoice_status, ds_operation_type;
    QSet<QString> m_resent;
    int m_detailsHeight = 0;
    int m_presets[2] = {-1, -1};
    bool m_loading = false;
};

// Opens the queue (reporting active and the right "nav_online_inv_show"): for the
// blocking problems, else for an invoice number (searched when one is given).
void ShowNavOnlineInvoiceQueue(const QString &invoiceNumber, bool blockedProblems, QWidget *owner = nullptr);

// Where the invoice XML is saved (tests answer here); an empty folder is no choice.
std::function<QString(const QString &caption, const QString &startFolder)> &NavQueueFolderChooser();
// How a saved file or a mail address is opened.
std::function<void(const QUrl &url)> &NavQueueUrlOpener();

// "Online lekérdezés sikertelen, adat nem található! ..." for the invoice number.
void ShowNavQueryFailed(const QString &invoiceNumber);
// Saves an invoice's XML (UTF-8) in a folder the user chooses under a time-stamped name
// and opens it; false when no folder was chosen or the file could not be written.
bool SaveNavInvoiceXml(const QString &invoiceNumber, const QString &xml);

// The openers of the queue and the settings (called at start-up).
void RegisterNavQueue();
