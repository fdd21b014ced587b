#pragma once
// The order proposal ("Order proposal"): the parts to order for the own site, kept on the
// server as supplier order items of heads without prefix, one head per order type, make,
// supplier and supplying site. The server proposes the items (from stock limits, from open
// demand or from chosen stock), the user reviews, pastes and deletes them, and "Create
// orders" moves the chosen ones onto new numbered orders that open in their vouchers. One
// user at a time works on the proposal of one order type, make and site.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDataSource;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;

class Tsscload_frm;

class Tims_order_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tims_order_frm(QWidget *owner = nullptr);
    ~Tims_order_frm() override;

    QComboBox *dblcb_ordtype = nullptr, *cb_site = nullptr, *cb_artgroup = nullptr;
    TZComboEdit *ce_supplier = nullptr, *ce_article = nullptr;
    QCheckBox *chk_defsup = nullptr, *chk_selectall = nullptr;
    QGroupBox *gb_mode = nullptr;
    QRadioButton *rb_normal = nullptr, *rb_min = nullptr, *rb_max = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr, *tv_history = nullptr;
    QPushButton *b_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr,
                *b_store = nullptr, *b_orders = nullptr, *b_print = nullptr, *b_log = nullptr,
                *b_create = nullptr, *b_events = nullptr, *b_help = nullptr, *b_clear = nullptr,
                *b_close = nullptr, *b_critsave = nullptr, *b_critload = nullptr;
    QWidget *p_netsum = nullptr;
    QLabel *lbl_netsum = nullptr;

    // The proposal head of the chosen order type (8 when none) for the supplier or
    // supplying site, made when none exists; 0 on failure.
    int GetProposalHead(int supplierId, int supplyingSiteId);
    int OrderType() const;
    // The colour style of a row: 145 stock at other sites, 151 a quantity off its package.
    int RowStyle(int row) const;
    QString LockKey() const { return m_lockKey; }

    void b_searchClick();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_createClick();
    void b_storeClick();
    void OrderTypeChanged();
    // The criteria kept as a set of form 159, and a kept set applied.
    void SaveCriteria();
    bool LoadCriteria(const QString &setId);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadOrderTypes();
    void releaseLock();
    void closeProposal();
    void loadProposal(bool empty);
    void rowChanged();
    void selectionChanged();
    void modeChanged();
    void afterPaste();
    void applyTypeColumns(int type);
    void applyCriteria(const Tsscload_frm &set);
    QVariant value(int row, const char *field) const;
    QVariant current(const char *field) const;
    QList<int> chosenRows() const;
    bool editItem(bool newItem);
    void focusItem(int itemId);

    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    // The movement history of the current row's part (part_movedatas_at_suporder).
    std::unique_ptr<TZRpcClientDBDataset> m_history;
    std::unique_ptr<TDataSource> m_historySource;
    int m_historyArticle = 0;
    void showHistory(int articleId);
    int m_supplierId = 0, m_articleId = 0, m_brandId = -1, m_itemId = 0;
    QString m_brandName, m_lockKey, m_defaultSetId;
    QStringList m_otherSiteColumns;
    QList<QPair<int, QString>> m_otherSites;
    bool m_loading = false, m_modeChanged = false, m_shown = false;
};

// "Order Proposal" of the main menu.
void ShowOrderProposal(QWidget *owner);
