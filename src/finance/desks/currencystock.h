#pragma once
// The currency stock of a document item: the parcels it made or consumed
// (`Tfmr_curr_stock`) and the log of its stock movements (`Tfmr_curr_stock_history`,
// "Deviza forgalom naplója"). Kind "C" is the cash desk side, "B" the bank side.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TCurrencyStockForm : public TZForm
{
    Q_OBJECT
public:
    // log: the movement log, else the parcels (a payment item's consumed ones).
    TCurrencyStockForm(QWidget *owner, bool log, const QString &itemGuid, const QString &kind, int inOut);
    ~TCurrencyStockForm() override;

    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_close = nullptr, *b_log = nullptr, *b_list = nullptr;
    TZRpcClientDBQuery *q_stock() const { return m_rows.get(); }
    void Open();

private:
    bool m_log = false;
    QString m_guid, m_kind;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

class Tfmr_curr_stock : public TCurrencyStockForm
{
    Q_OBJECT
public:
    Tfmr_curr_stock(QWidget *owner, const QString &itemGuid, const QString &kind, int inOut)
        : TCurrencyStockForm(owner, false, itemGuid, kind, inOut)
    {}
};

class Tfmr_curr_stock_history : public TCurrencyStockForm
{
    Q_OBJECT
public:
    Tfmr_curr_stock_history(QWidget *owner, const QString &itemGuid, const QString &kind)
        : TCurrencyStockForm(owner, true, itemGuid, kind, 0)
    {}
};

void ShowCurrencyStockAnalysis(QWidget *owner, const QString &itemGuid, const QString &kind, int inOut);
void ShowCurrencyStockLog(QWidget *owner, const QString &itemGuid, const QString &kind);
