#pragma once
// The outstanding advances ("Kintlévő előlegek listája", `TFrmeleleglist`): the advances
// paid out at the cash desks in a period and not taken back in full, by partner.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class TFrmeleleglist : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmeleleglist(QWidget *owner = nullptr);
    ~TFrmeleleglist() override;

    QComboBox *penztComboBox = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_search = nullptr, *b_list = nullptr, *b_expand = nullptr, *b_collapse = nullptr,
                *b_close = nullptr, *b_interval = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *q_tetelek() const { return m_rows.get(); }

    void b_searchClick();

private:
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

void ShowOutstandingAdvances(QWidget *owner = nullptr);
// The advances list and the account transfer report's message.
void RegisterCashAdvanceList();
