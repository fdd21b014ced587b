#pragma once
// Several items of the open bank statement that together make up one amount
// ("Bank adatok rögzítése", `Tbank_tobbForm`): one bank line paying several invoices. The
// items share a collective number; they are typed in the item window, prefilled with the
// amount still open, or pasted into the grid as rows.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QComboBox;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCurrencyEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class TbankForm;

struct TBankSplitArgs
{
    TbankForm *statement = nullptr;
    int typeIndex = 0;
    int accountCurrencyId = 0, itemCurrencyId = 0;
    QDate itemDate;
    QString remark, titleCode;
    int titleId = 0;
    double currencyAmount = 0, homeAmount = 0;
    QString templateItemId;
};

class Tbank_tobbForm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbank_tobbForm(const TBankSplitArgs &args);
    ~Tbank_tobbForm() override;

    TZComboEdit *CE_partner = nullptr;
    QPlainTextEdit *partnerAddress = nullptr;
    QComboBox *tipusComboBox = nullptr, *choi_deviza = nullptr;
    TZCurrencyEdit *bevetel = nullptr, *bevetel_curr = nullptr, *ce_szamolt = nullptr;
    QPushButton *ujBtn = nullptr, *modositBtn = nullptr, *torlesBtn = nullptr, *kilepBtn = nullptr;
    TZcxGridDBTableView *tetelGrid = nullptr;

    TZRpcClientDBDataset *q_tetelek() const { return m_items.get(); }
    int CollectiveNumber() const { return m_collective; }
    int PartnerId() const { return m_partnerId; }
    void Prepare();
    void LoadItems();
    void NewItem();
    void ModifyItem();
    void DeleteItem();
    void ExitClick();
    // The rows pasted into the grid without an id are written, in order.
    void WritePastedRows();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Insert anywhere in the window makes a new item.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Leaving a typed partner not yet chosen looks him up.
    void partnerLeft();
    TBankSplitArgs m_args;
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
    int m_collective = 1, m_partnerId = 0;
};

// True when the window was left with the whole amount split; needs "bank_karbant".
bool ShowBankItemSplit(const TBankSplitArgs &args);
