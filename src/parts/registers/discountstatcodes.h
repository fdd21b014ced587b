#pragma once
// The stat codes that receive the vehicle-age parts discount ("Eng.statkódok"): codes
// of the stat-code type the system parameter names, entered one by one or pasted and
// saved together, removed for good.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tdiscount_statcode_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdiscount_statcode_frm(QWidget *owner = nullptr);
    ~Tdiscount_statcode_frm() override;

    QLineEdit *e_statcode_type = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QWidget *pnl_editor = nullptr;
    QLineEdit *e_code = nullptr;
    QPushButton *b_editor_ok = nullptr, *b_editor_cancel = nullptr;
    QPushButton *b_new = nullptr, *b_save = nullptr, *b_delete = nullptr, *b_close = nullptr;

    void loadList();
    void b_newClick();
    void b_editor_okClick();
    void b_editor_cancelClick();
    void b_saveClick();
    void b_deleteClick();

private:
    void showEditor(bool shown);
    QList<QString> savedCodes() const;
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    QWidget *m_functions = nullptr;
};

void ShowDiscountStatcodes(QWidget *owner);
