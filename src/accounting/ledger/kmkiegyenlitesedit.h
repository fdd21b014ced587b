#pragma once
// "Bizonylat kiegyenlítés": how one general-ledger item of a customer or supplier account
// is settled, its open remainder and its links to counter items of the other side; a link
// is added from the list of counter items with an open remainder and removed unless it has
// a VAT date, both by the server's settlement procedures.

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmdimensionsql.h"
#include "accounting/ledger/kmdimval.h"

#include "base/decimal.h"
#include "controls/zform.h"

#include <memory>

class QLabel;
class QMenu;
class QAction;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZEdit;
class TZRpcClientDBQuery;

// The chosen item of the settlements window.
struct TSettlementItem
{
    qint64 id = 0;
    // "T" debit, "K" credit.
    QString side;
    QString dateText, kind, number;
    qiro::Decimal debit, credit, remainder;
};

// The account, its statement dimension and the customer the settlement windows work on.
struct TSettlementScope
{
    TFokonyviSzamRec account;
    TDimenzioLeiroRec dim;
    TDimensionValueChoice customer;
};

// The amount of the home currency in the accounting amount format.
QString KMSettlementAmountText(qiro::Decimal value);

class TKMKiegyenlitesEditForm : public TZForm
{
    Q_OBJECT
public:
    TKMKiegyenlitesEditForm(QWidget *owner, const TSettlementScope &scope, const TSettlementItem &item);
    ~TKMKiegyenlitesEditForm() override;

    // The header from the item and its remainder read again; the caption.
    void ShowHeader();
    // The links read again, placed on the link to that counter item when given.
    void OpenLinks(qint64 counterItem = 0);
    void UpdateButtons();
    void AddSettlement();
    void RemoveSettlement();
    void ShowLinkDocument();
    bool Changed() const { return m_changed; }
    qiro::Decimal Remainder() const { return m_remainder; }
    int LinkCount() const;

    QLabel *lblDatum = nullptr, *lblTipus = nullptr, *lblBizszam = nullptr, *lblTartozik = nullptr,
           *lblKovetel = nullptr, *lblKiegyenlitendo = nullptr, *lblHint = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnHozzaadas = nullptr, *btnElvetel = nullptr, *btnBizonylat = nullptr, *btnKilepes = nullptr;
    QMenu *popup = nullptr;
    QAction *actAdd = nullptr, *actRemove = nullptr, *actView = nullptr;
    TZRpcClientDBQuery *qryKiegyenlites() const { return m_links.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Insert, Delete and Ctrl+B wherever the focus stands in the dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString linkField(const char *name) const;
    // Runs the dialog's action of a key; false when the key has none.
    bool runKey(const QKeyEvent *key);

    TSettlementScope m_scope;
    TSettlementItem m_item;
    bool m_credit = false, m_changed = false;
    qiro::Decimal m_remainder;
    std::unique_ptr<TZRpcClientDBQuery> m_links, m_remainderQuery;
    std::unique_ptr<TDataSource> m_source;
};

// "Választható kiegyenlítő bizonylatok": the counter items of one side with an open
// remainder, the amount to settle and the search by document number.
class TKMKiegyenlitesListForm : public TZForm
{
    Q_OBJECT
public:
    TKMKiegyenlitesListForm(QWidget *owner, const TSettlementScope &scope, const QString &candidateSide,
                            qiro::Decimal itemRemainder);
    ~TKMKiegyenlitesListForm() override;

    // Opens the candidates; false when there is none.
    bool OpenCandidates();
    // The amount edit from the focused candidate.
    void Prefill();
    void AcceptAmount();
    void SearchByDocumentNumber();
    qint64 FocusedItem() const;
    qiro::Decimal FocusedRemainder() const;
    qiro::Decimal Amount() const { return m_amount; }

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZEdit *edtOsszeg = nullptr;
    TZButton *btnKereses = nullptr, *btnBizonylat = nullptr, *btnRendben = nullptr, *btnMegsem = nullptr;
    QLabel *lblHint = nullptr;
    TZRpcClientDBQuery *qryBizonylatok() const { return m_query.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString candidateSql(bool search) const;
    void bindScope(TZRpcClientDBQuery &query) const;
    void focusItem(qint64 item);

    TSettlementScope m_scope;
    QString m_side;
    qiro::Decimal m_itemRemainder, m_amount;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// The settlement dialog of the item; true when a link was added or removed.
bool EditItemSettlement(QWidget *owner, const TSettlementScope &scope, const TSettlementItem &item);
// The candidate list; true with the chosen counter item and amount.
bool ChooseSettlingItem(QWidget *owner, const TSettlementScope &scope, const QString &candidateSide,
                        qiro::Decimal itemRemainder, qint64 &counterItem, qiro::Decimal &amount);
