#pragma once
// One imported electronic statement ("Elektronikus bank kivonatok"): its head corrected
// and its items added or changed while the statement is only imported; read-only once
// it was prepared for the statement entry or written.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tebank_statement_frm : public TZForm
{
    Q_OBJECT
public:
    Tebank_statement_frm(QWidget *owner, int headId);
    ~Tebank_statement_frm() override;

    // Fills the head and the items; false when the statement is gone.
    bool Load();
    void SaveHead();
    void ReloadItems();
    bool Editable() const { return m_editable; }
    int HeadId() const { return m_headId; }
    TZRpcClientDBDataset *q_items() const { return m_items.get(); }

    QComboBox *bankComboBox = nullptr, *formatComboBox = nullptr;
    QLineEdit *e_account = nullptr, *e_short_name = nullptr;
    TZDateEdit *e_open_date = nullptr, *e_close_date = nullptr, *e_statement_date = nullptr;
    TZCurrencyEdit *e_open_value = nullptr, *e_close_value = nullptr, *e_credit = nullptr, *e_debit = nullptr,
                   *e_statement_number = nullptr;
    QLabel *l_user = nullptr, *l_import_date = nullptr, *l_file = nullptr;
    QPushButton *btn_save = nullptr, *btn_new = nullptr, *btn_modify = nullptr, *btn_view = nullptr,
                *btn_exit = nullptr;
    TZcxGridDBTableView *itemsView = nullptr;

private:
    void editItem(bool isNew, bool edit);

    int m_headId = 0;
    bool m_editable = false;
    std::unique_ptr<TZRpcClientDBDataset> m_head, m_items;
    std::unique_ptr<TDataSource> m_itemSource;
    TZcxGrid *m_grid = nullptr;
};

class Tebank_statement_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tebank_statement_item_frm(QWidget *owner, int headId, int itemId);

    // The item's row into the fields; false when it is gone.
    bool Load();
    void SetEditable(bool edit);
    // "Mentés": the item written; the window closes only when the server took it.
    bool Save();

    TZCurrencyEdit *e_position = nullptr, *e_accounting_value = nullptr, *e_original_value = nullptr,
                   *e_rate = nullptr;
    QLineEdit *e_account = nullptr, *e_voucher = nullptr, *e_partner = nullptr, *e_accounting_code = nullptr,
              *e_accounting_curr = nullptr, *e_original_curr = nullptr, *e_variable = nullptr, *e_constant = nullptr,
              *e_specific = nullptr, *e_memo1 = nullptr, *e_memo2 = nullptr, *e_av_text = nullptr;
    TZDateEdit *e_valuta_date = nullptr, *e_process_date = nullptr, *e_other_date = nullptr, *e_create_date = nullptr;
    QPushButton *btn_save = nullptr, *btn_exit = nullptr;

private:
    int m_headId = 0, m_itemId = 0;
};

// The head window of the statement, modally over the active window.
void ShowEbankStatement(int headId);
// The item window (item id 0: a new item); true when it was closed by a save.
bool EditEbankStatementItem(int headId, int &itemId, bool edit);
