#pragma once
// Invoices other systems reported to the tax authority: the query window lists the
// server's external-invoice queue (incoming invoices of suppliers, and outgoing ones
// reported about this company's own sales by other systems), imports one as a
// pre-recorded document of this system and saves an invoice's XML; the import window
// asks the server to fetch more invoice headers from the authority as a background job.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBDataset;

class Tnav_online_invoice_query_invoice_data_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_query_invoice_data_frm(QWidget *owner = nullptr);
    ~Tnav_online_invoice_query_invoice_data_frm() override;

    QCheckBox *chk_inbound = nullptr, *chk_outbound = nullptr, *chk_inv_manual = nullptr, *chk_temp_exists = nullptr,
              *chk_invoice_exists = nullptr, *chk_source = nullptr, *chk_interactive = nullptr;
    QLineEdit *e_customer_tax_number = nullptr, *e_supplier_tax_number = nullptr, *e_invoice_number = nullptr,
              *e_transaction_id = nullptr;
    TZDateEdit *de_delivery_from = nullptr, *de_delivery_to = nullptr, *de_issue_from = nullptr, *de_issue_to = nullptr;
    QPushButton *b_delivery_dates = nullptr, *b_issue_dates = nullptr, *b_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> md_queue;
    QPushButton *b_view = nullptr, *b_import = nullptr, *b_xml = nullptr, *b_print = nullptr,
                *b_import_headers = nullptr, *b_import_file = nullptr, *b_ok = nullptr, *b_close = nullptr;

    QVariant FilterDocument();
    void Search();
    void UpdateButtons();
    QString RowText(const QString &field) const;
    void b_importClick();
    void b_xmlClick();
    // The criteria of the import window from this window's criteria.
    QVariant ImportCriteria();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void criteriaChanged();
    void invoiceNumberEdited(const QString &text);
    std::unique_ptr<TDataSource> ds_queue;
    int m_presets[2] = {-1, -1};
    bool m_loading = false;
};

class Tnav_online_invoice_import_invoice_data_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_import_invoice_data_frm(QWidget *owner = nullptr);

    QWidget *p_input = nullptr, *p_buttons = nullptr;
    QLineEdit *e_site = nullptr;
    QRadioButton *rb_inbound = nullptr, *rb_outbound = nullptr;
    QLabel *l_tax_number = nullptr, *l_invoice_number = nullptr, *l_issue_date = nullptr;
    QLineEdit *e_tax_number = nullptr, *e_invoice_number = nullptr, *e_transaction_id = nullptr;
    TZDateEdit *de_issue_from = nullptr, *de_issue_to = nullptr, *de_delivery_from = nullptr, *de_delivery_to = nullptr;
    QPushButton *b_issue_dates = nullptr, *b_delivery_dates = nullptr;
    QCheckBox *chk_source = nullptr;
    QProgressBar *pb_progress = nullptr;
    QPushButton *b_import = nullptr, *b_exit = nullptr;

    // Fills the fields from the criteria of the query window.
    void SetCriteria(const QVariant &criteria);
    // The document sent to the server.
    QVariant QueryDocument();
    // False when a check stopped it or the job did not start.
    bool b_importClick();

private:
    // The controls the panels' enabling must not open.
    void keepFixedDisabled();
    int m_preset = -1;
};

// The query window; registered and prerecorded are check states (0 unticked, 1
// ticked, 2 grey); a caption replaces the window's own.
void ShowNavOnlineInvoiceQuery(bool incoming, bool outgoing, int registered, int prerecorded,
                               const QString &caption = QString(), bool searchNow = false, QWidget *owner = nullptr);
void ShowNavOnlineInvoiceQueryDefault(QWidget *owner = nullptr);
void ShowNavOnlineInvoiceImport(const QVariant &criteria = QVariant(), QWidget *owner = nullptr);
void ShowNavOnlineInvoiceImportDefault(QWidget *owner = nullptr);
// Opens a pre-recorded or written document in its own window: a supplier invoice for
// "INBOUND", a sales invoice otherwise.
void ShowInvoiceByDirection(QWidget *owner, int tempHeadId, int invoiceId, const QString &direction);

// The menu's openers of both windows (called at start-up).
void RegisterNavExternalInvoices();
