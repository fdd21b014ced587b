#pragma once
// "Kiegyenlítések": for one customer or supplier ledger account and one accounting
// customer, the posted items in force with their open remainders, and for the focused
// item the items that settle it with the linked amounts; the account's balances for the
// customer; the settlement dialog of an item, its document, the printed list.

#include "accounting/ledger/kmkiegyenlitesedit.h"

#include "controls/zform.h"

#include <memory>

class QGroupBox;
class QLabel;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TKMKiegyenlitesekForm : public TZForm
{
    Q_OBJECT
public:
    explicit TKMKiegyenlitesekForm(QWidget *owner = nullptr);
    ~TKMKiegyenlitesekForm() override;

    // The account picker, then the customer; false when either is cancelled or the
    // account has no statement dimension (message 9001188).
    bool ChooseAccount();
    bool ChooseDimensionValue();
    // The item list and the settling items read again; the balances.
    void OpenLists();
    void ShowBalances();
    void SettleItem();
    void ShowItemDocument();
    void PrintList();
    // "Kilépés" steps back: another customer, else another account, else the window closes.
    void StepBack();
    void NewAccount();

    const TSettlementScope &Scope() const { return m_scope; }
    int ItemCount() const;
    int DetailCount() const;

    TZcxGrid *grid = nullptr, *gridDetail = nullptr;
    TZcxGridDBTableView *tv = nullptr, *tvDetail = nullptr;
    TZButton *btnExit = nullptr, *btnKiegyenlit = nullptr, *btnBizonylat = nullptr, *ujfoksz = nullptr,
             *btnLista = nullptr, *btnGroupOpen = nullptr, *btnGroupClose = nullptr;
    TZCheckBox *no_nokiegy = nullptr;
    QLabel *lblFokszam = nullptr, *lblDimenzio = nullptr, *lblUgyfel = nullptr, *lblTartozik = nullptr,
           *lblKovetel = nullptr, *lblTDiff = nullptr, *lblKDiff = nullptr, *lblKiegyenlitendo = nullptr,
           *lblNyitott = nullptr, *lblHint = nullptr;
    QGroupBox *balances = nullptr;
    TZRpcClientDBQuery *qryFrg() const { return m_items.get(); }
    TZRpcClientDBQuery *QryKiegy() const { return m_detail.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildQueries();
    void openDetail();
    // The settling items' columns in the order and visibility of the item list's.
    void followItemColumns();
    void focusDocument(TZRpcClientDBQuery *query);

    TSettlementScope m_scope;
    QString m_focusedKind, m_focusedHeader;
    bool m_movingColumns = false;
    std::unique_ptr<TZRpcClientDBQuery> m_items, m_detail, m_balance;
    std::unique_ptr<TDataSource> m_itemSource, m_detailSource;
};

// Opens the window modeless; it frees itself when closed (or at once when the start is
// cancelled).
TKMKiegyenlitesekForm *ShowSettlements(QWidget *owner = nullptr);
