#pragma once
// The change logs of a cash document (`Tcashier_history_frm`, "Pénztár adatok napló") and
// of a bank statement (`Tbank_history_frm`): the saved changes of one document number
// above, the field changes of the focused one below.

#include "controls/zform.h"

#include <memory>

class QFrame;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TDocumentLogForm : public TZForm
{
    Q_OBJECT
public:
    // bank: the bank statement tables, else the cash document ones.
    TDocumentLogForm(QWidget *owner, bool bank);
    ~TDocumentLogForm() override;

    QLineEdit *e_invnum = nullptr;
    TZcxGridDBTableView *gridHead = nullptr, *gridItem = nullptr;
    QPushButton *b_close = nullptr, *b_print = nullptr, *b_export = nullptr;

    TZRpcClientDBQuery *q_head() const { return m_heads.get(); }
    // The field changes of the focused head.
    QStringList ShownItems() const;
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void applyItemFilter();

    void markPanel(bool items);

    bool m_bank = false, m_itemsMarked = false, m_shown = false;
    QFrame *m_headPanel = nullptr, *m_itemPanel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
};

class Tcashier_history_frm : public TDocumentLogForm
{
    Q_OBJECT
public:
    explicit Tcashier_history_frm(QWidget *owner = nullptr) : TDocumentLogForm(owner, false) {}
};

class Tbank_history_frm : public TDocumentLogForm
{
    Q_OBJECT
public:
    explicit Tbank_history_frm(QWidget *owner = nullptr) : TDocumentLogForm(owner, true) {}
};

void ShowCashDocumentLog(const QString &documentNumber);
void ShowBankDocumentLog(const QString &documentNumber);
