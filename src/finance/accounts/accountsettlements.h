#pragma once
// The settlements of one account item ("Bizonylat kiegyenlítés", `TujKiegyEditForm`):
// the item with its open amount and the items linked with it; links are added through
// the settlement list (`TFrmuKiegylist`) and removed here.

#include "controls/zform.h"
#include "finance/core/settlementrules.h"

#include <QDate>

#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TujKiegyEditForm : public TZForm
{
    Q_OBJECT
public:
    TujKiegyEditForm(QWidget *owner, const QString &itemGuid, bool editMode, const QDate &referenceDate);
    ~TujKiegyEditForm() override;

    QPushButton *btnAdd = nullptr, *btnRemove = nullptr, *btnNewMisc = nullptr, *btnTransfer = nullptr,
                *btnExit = nullptr;
    QLabel *lbDate = nullptr, *lbType = nullptr, *lbNumber = nullptr, *lbAmount = nullptr, *lbOpen = nullptr,
           *lbCurrency = nullptr;
    TZcxGridDBTableView *dbgdKiegyenlites = nullptr;
    // The list's popup: adding and removing a settlement, as the buttons do.
    QMenu *popup = nullptr;
    QAction *popupAdd = nullptr, *popupRemove = nullptr;
    TZRpcClientDBDataset *qryBizonylatfej() const { return m_head.get(); }
    TZRpcClientDBDataset *qryKiegyenlites() const { return m_list.get(); }
    bool Changed() const { return m_changed; }
    // The document shown when it has no item on a customer account (view mode): an invoice
    // (kind 1) then shows its own head and what was paid on it.
    void SetDocument(const QString &documentGuid, int documentKind);
    void Load();
    void AddSettlement();
    void RemoveSettlement();
    void NewMiscDocument();
    void TransferItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing keeps the window's size and place.
    void done(int result) override;

private:
    QString headText(const char *field) const;
    QString rowText(const char *field) const;
    void updateRemove();
    // The head labels and the commands' states from the head row.
    void showHead();

    QString m_itemGuid, m_documentGuid;
    int m_documentKind = 0;
    bool m_edit = true, m_changed = false;
    QDate m_reference;
    std::unique_ptr<TZRpcClientDBDataset> m_head, m_list;
    std::unique_ptr<TDataSource> m_listSource;
};

// The item to settle as the settlement list receives it.
struct TSettlingItem
{
    int customerId = 0;
    QString accountGuid, siteCode;
    int accountKind = 1;
    QString documentNumber;
    QDate documentDate;
    QString currency;
    qiro::Decimal amountCurr, amount;
};

class TFrmuKiegylist : public TZForm
{
    Q_OBJECT
public:
    TFrmuKiegylist(QWidget *owner, const TSettlingItem &item);
    ~TFrmuKiegylist() override;

    QLineEdit *e_amount = nullptr, *e_amount_curr = nullptr, *e_selected = nullptr, *e_number = nullptr,
              *e_from_amount = nullptr, *e_to_amount = nullptr;
    TZComboEdit *e_partner = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QCheckBox *cb_dev = nullptr;
    QPushButton *btnSearch = nullptr, *btnLink = nullptr, *btnExit = nullptr, *btnClear = nullptr,
                *btnOwnPartner = nullptr, *btnSelectAll = nullptr, *btnInterval = nullptr;
    // "Számolt deviza" and the currency of the calculated currency amount.
    QLabel *lbAmountCurr = nullptr, *lbCurrency = nullptr, *lbSelectedCurrency = nullptr;
    QLineEdit *e_selected_curr = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *qryBizonylatok() const { return m_rows.get(); }
    QVariant LastQuery() const { return m_query; }
    void Refresh();
    void Link();
    // Another partner's items to settle with (a compensation unless the flag and the tax
    // numbers make it an ordinary settlement).
    void SetSearchPartner(int customerId);
    // Asks the date of a compensation (the proposal given); false when cancelled.
    static std::function<bool(QWidget *, QDate &)> &CompensationDateAsker();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing keeps the window's size and place.
    void done(int result) override;

private:
    void recompute(bool rowChanged);
    void amountLeft();
    QString rowText(int position, const char *field) const;
    bool write(const TSettlementWrite &w);

    TSettlingItem m_item;
    int m_searchCustomerId = 0;
    QString m_itemTax, m_searchTax, m_searchGuid;
    QString m_home, m_shownCurrency, m_rowCurrency;
    qiro::Decimal m_amountCurr;
    bool m_amountTyped = false, m_writing = false;
    QVariant m_query;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// The settlement editor of an account item; true when its settlements changed.
bool EditAccountSettlements(QWidget *owner, const QString &itemGuid, const QDate &referenceDate);
// The settlements of a document (kind 1 invoice ... 6 compensation item), read-only.
void ShowDocumentSettlement(QWidget *owner, const QString &documentGuid, int documentKind);
// The settlement list; true when it closed with OK.
bool ChooseSettlingDocument(QWidget *owner, const TSettlingItem &item);
// A refusal of a link's removal or writing, by its server code; other errors as usual.
void ShowAccountLinkError(QWidget *owner, const std::exception &e, bool removal);
// The checks that stop a link's removal with their message. A letter or compensation
// holding the item (the method answers "c_ount" and "docnum" for "pid" = id); the
// settlement of a cash receipt merged with its invoice. Server errors propagate.
bool AccountLinkHeldByLetter(const QString &method, const QString &id);
bool AccountLinkOfMergedReceipt(const QString &invoiceGuid, const QString &cashItemGuid);
void ShowOpeningItemWithoutOrigin();
// Runs a removal ({"pguid", "pcomm" "y"}); a refusal is shown by its code and gives false.
bool RunAccountLinkRemoval(QWidget *owner, const QString &method, const QString &guid);

// Balances an open item with a new miscellaneous document and links the two; true when
// the document was saved (a refused link is shown and still counts as a change).
struct TBalancingMiscDocument;
bool SettleWithNewMiscDocument(const QString &itemGuid, TBalancingMiscDocument &request);

// The source document of an account row, for viewing.
struct TAccountDocumentRef
{
    int documentType = 0, accountType = 0, invoiceId = 0;
    QString bankItemGuid, cashGuid, miscGuid, compItemGuid;
};
void ShowAccountDocument(QWidget *owner, const TAccountDocumentRef &ref);
void RegisterAccountSettlements();
