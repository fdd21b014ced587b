#pragma once
// The importer's parts invoices to the dealer: the search ("Faktúry"), one invoice with its
// items, and the export of an invoice's lines, which the importer prepares, into
// <folder>/<invoice number>.csv.

#include "controls/zform.h"

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class TDataSource;
class TZButton;
class TZCustomNumEdit;
class TZDateEdit;
class TZDirectoryEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tinvoice_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinvoice_search_frm(QWidget *owner = nullptr);
    ~Tinvoice_search_frm() override;

    QLineEdit *e_inv_number = nullptr, *e_art_number = nullptr;
    TZDateEdit *de_date_from = nullptr, *de_date_to = nullptr, *de_perform_from = nullptr, *de_perform_to = nullptr,
               *de_dline_from = nullptr, *de_dline_to = nullptr;
    // "Saldo": 0 all, 1 only open, 2 only settled.
    QButtonGroup *cbg_payed = nullptr;
    QLabel *lExportFileDir = nullptr;
    TZDirectoryEdit *deExportFileDir = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_search = nullptr, *btn_clear = nullptr, *btn_view = nullptr, *btn_export = nullptr,
             *btn_exit = nullptr;
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }

    void btn_searchClick();
    void btn_clearClick();
    void btn_viewClick();
    // The current invoice's lines into the export folder; false when nothing was written.
    bool btn_exportClick();

private:
    std::unique_ptr<TZRpcClientDBDataset> m_items, m_data;
    std::unique_ptr<TDataSource> m_source;
};

class Tinvoice_view_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinvoice_view_frm(int invoiceId, QWidget *owner = nullptr);
    ~Tinvoice_view_frm() override;

    QLineEdit *e_invnumber = nullptr, *de_cre_date = nullptr, *de_perform_date = nullptr, *de_deadline_date = nullptr,
              *e_currency = nullptr;
    TZCustomNumEdit *ce_netto = nullptr, *ce_brutto = nullptr, *ce_payed = nullptr, *ce_topay = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_exit = nullptr;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
};

// The export file of an invoice in the folder: the importer's invoice number as the file's
// name (never a path of its own) with ".csv"; empty when the number makes no file name.
QString InvoiceExportFileName(const QString &folder, const QString &filingPrefix);

// The search with the invoices issued in the last seven days.
void ShowYrcInvoiceSearch();
void ShowYrcInvoiceView(int invoiceId);
