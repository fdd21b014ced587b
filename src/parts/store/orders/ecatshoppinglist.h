#pragma once
// The ECAT shopping lists ("ECAT bevásárlólista"): the lists the parts catalogue left in
// the dealer database, filtered by list code, date and customer, with their items; an
// item's part, labour or service menu job looked at, lists and items deleted, and in
// choose mode one list handed to the document that imports it.

#include "controls/zform.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZEdit;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

// The chooser's inputs and, on OK, the chosen list.
struct TEcatShoppingListChoice
{
    QWidget *owner = nullptr;
    // The list to start on and to return on Close (0: none).
    int initialListId = 0;
    // The customer filter preset (0: none).
    int customerId = 0;
    // In and out: the list's code.
    QString listCode;
    // Out: the ECAT prices are to be taken over.
    bool applyEcatPrices = false;
    // Only browsing: no OK.
    bool browseOnly = false;
    // Out: the list was chosen with OK.
    bool chosen = false;
};

class Tford_ecat_shoppinglist_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_ecat_shoppinglist_frm(const TEcatShoppingListChoice &choice, QWidget *owner);
    ~Tford_ecat_shoppinglist_frm() override;

    TZEdit *e_list_code = nullptr;
    TZDateEdit *de_from = nullptr;
    TZDateEdit *de_to = nullptr;
    TZButton *b_interval = nullptr;
    QLabel *l_date = nullptr;
    TZComboEdit *ce_customer = nullptr;
    TZButton *b_customer_events = nullptr;
    TZButton *b_search = nullptr;
    TZcxGridDBTableView *tv_head = nullptr;
    TZcxGridDBTableView *tv_item = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_delete_list = nullptr;
    TZButton *b_delete_item = nullptr;
    QCheckBox *chk_ecat_prices = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;

    TZRpcClientDBQuery *q_head() const { return m_heads.get(); }
    TZRpcClientDBQuery *q_item() const { return m_items.get(); }
    int CurrentListId() const { return m_listId; }
    QString CurrentListCode() const { return m_listCode; }

    void RefreshHEAD();
    void RefreshITEM();
    void ChangedSerachCriteria();
    void b_viewClick();
    void b_delete_listClick();
    void b_delete_itemClick();
    // The chosen list into the outputs: the current list on OK, the initial one on Close.
    void TakeResult(TEcatShoppingListChoice &choice) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant headValue(const char *field) const;
    QVariant itemValue(const char *field) const;
    void headRowChanged();
    void itemRowChanged();
    void chooseCustomer();
    void closeResults();
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
    int m_listId = 0, m_returnId = 0, m_customerId = 0;
    QString m_listCode;
    bool m_loading = false, m_shownOnce = false;
};

// The lists in choose mode (browse only when asked); the chosen list's id, else the
// initial one (also without the right "srv_func_ecat_edit").
int ChooseEcatShoppingList(TEcatShoppingListChoice &choice);
// The lists from the menu, only to look at.
void ShowEcatShoppingLists(QWidget *owner);

// The parts of a list (its "SPN" items) for a voucher's import: codes and quantities as text.
void ReadEcatShoppingListParts(int listId, QStringList &parts, QStringList &quantities);
// Asks whether the imported list (named by its code) goes, and deletes it on Yes.
void OfferEcatShoppingListDelete(int listId, const QString &code);
