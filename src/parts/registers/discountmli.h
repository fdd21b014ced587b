#pragma once
// The margins by MLI code ("Eng.statkódok"): the margin value, margin code and retail
// price multiplier of each statistical code of the manufacturer's code type; new rows come
// by pasting them into the list and are saved together.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tdiscount_MLI_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdiscount_MLI_frm(QWidget *owner = nullptr);
    ~Tdiscount_MLI_frm() override;

    QComboBox *dbc_statcode_type = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_save = nullptr, *b_delete = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_item() const { return m_items.get(); }
    void loadList();
    void b_saveClick();
    void b_deleteClick();

private:
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
};
