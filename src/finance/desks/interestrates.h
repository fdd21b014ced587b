#pragma once
// The bank interest periods ("Kamat", `Tfrm_kamat`) and the period dialog
// (`Tfrmkamatiu`): a chain of periods of which only the open one changes or goes.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QPushButton;
class TDataSource;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrmkamatiu : public TZForm
{
    Q_OBJECT
public:
    Tfrmkamatiu(QWidget *owner, int periodId, const QDate &latestStart);

    TZDateEdit *e_date_from = nullptr;
    TZCurrencyEdit *e_interest = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    bool saved = false;

    void b_okClick();

private:
    int m_id = 0;
    QDate m_latestStart;
};

class Tfrm_kamat : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_kamat(QWidget *owner = nullptr);
    ~Tfrm_kamat() override;

    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_kamat() const { return m_rows.get(); }
    void Reload();
    QDate LatestStart() const { return m_latestStart; }

private:
    void updateButtons();

    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QDate m_latestStart;
};

// A new period (id 0: from today) or the open one, with its percentage.
void EditInterestPeriod(QWidget *owner, int periodId, const QDate &latestStart, double percent,
                        const QDate &start);
// Opens the window with the right "account_mod_customer" or "account_mod_supplier".
void ShowInterestRates(QWidget *owner = nullptr);
void RegisterInterestRates();
