#pragma once
// The items of the stock moves between sites ("Telepközi átadások"): what the sending site
// issued, reversed, and what the receiving site took in; and the split of the offset
// deposits on the customer accounts ("Beszámított előlegek folyószámlára tétele").

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBDataset;

class Tfrm_site_move_list : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_site_move_list(QWidget *owner = nullptr);
    ~Tfrm_site_move_list() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QLineEdit *e_voucher_number = nullptr;
    TZDBLookupComboBox *dbc_from_site = nullptr, *dbc_to_site = nullptr, *dbc_to_worker = nullptr;
    QCheckBox *chk_other_site = nullptr;
    QPushButton *btn_search = nullptr, *btn_print = nullptr, *btn_view = nullptr, *btn_close = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }
    // The filter as the print shows it.
    QString FilterText() const { return m_filterText; }
    void Search();

protected:
    void done(int result) override;

private:
    void filterChanged();
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QString m_filterText;
};

class Tsplit_deposit_invoice_items_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tsplit_deposit_invoice_items_Form(QWidget *owner = nullptr);
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;

private:
    void run();
};

// The explanation of the split for the open year of the customer accounts.
QString SplitDepositExplanation(int openYear);

void ShowSiteMoveList(QWidget *owner);
void ShowSplitDepositInvoiceItems(QWidget *owner);
void RegisterSiteMoves();
