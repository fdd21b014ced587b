#pragma once
// The part search's data page ("Article data"): the current row's part read-only with its
// prices and stock figures and its stock places; below them one group at a time: the
// stock places, the moves of a place, the buyer orders (with reservations), the supplier
// orders or the search data. The locator of an empty stock place can be changed there.
// Next and Previous move through the search's rows.

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TArticleDataPage : public QWidget
{
    Q_OBJECT
public:
    explicit TArticleDataPage(QWidget *parent = nullptr);
    ~TArticleDataPage() override;

    QLineEdit *e_number = nullptr, *e_name = nullptr, *e_artgroup = nullptr, *e_unit = nullptr,
              *ce_storeprice = nullptr, *ce_sellprice = nullptr;
    QLabel *l_storeprice = nullptr;
    QLineEdit *ce_full_store = nullptr, *ce_own_store = nullptr, *ce_free_store = nullptr,
              *ce_reserved = nullptr, *ce_othersite = nullptr, *ce_suporder = nullptr;
    // More of the part and its stock: in the unit chosen by one of the two unit boxes.
    QLineEdit *e_booking_group = nullptr, *ce_sellprice_1 = nullptr, *ce_sup_slow = nullptr, *ce_sup_fast = nullptr,
              *e_last_modified = nullptr;
    QLabel *l_artgroup = nullptr, *l_booking_group = nullptr, *l_sup_slow = nullptr, *l_sup_fast = nullptr;
    QLineEdit *e_margin = nullptr, *e_tax = nullptr, *e_ksh = nullptr, *ce_buyer_order = nullptr,
              *ce_service_store = nullptr, *ce_consignation = nullptr, *ce_get_sale = nullptr, *ce_tempq = nullptr, *ce_hospice_q = nullptr, *ce_min = nullptr,
              *ce_max = nullptr, *ce_service_min = nullptr, *ce_min_value = nullptr, *ce_max_value = nullptr,
              *ce_min_order = nullptr, *e_lastsupply = nullptr, *e_lastsale = nullptr, *e_purchase_unit = nullptr,
              *e_package_unit = nullptr, *e_purchase_mult = nullptr, *e_purchase_div = nullptr,
              *e_package_mult = nullptr, *e_package_div = nullptr, *e_eurocode = nullptr, *e_return_price = nullptr,
              *e_replacement = nullptr;
    QLabel *l_ksh = nullptr, *l_min_value = nullptr, *l_max_value = nullptr, *l_hospice_q = nullptr;
    class QCheckBox *chk_purchase_unit = nullptr, *chk_package_unit = nullptr, *chk_permanent = nullptr,
                    *chk_stored = nullptr;
    QGroupBox *ford_group = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZcxGridDBTableView *wDBGrid = nullptr, *dbg_history = nullptr;
    TZButton *btn_mod_loc = nullptr, *btn_next = nullptr, *btn_prev = nullptr, *b_cancel = nullptr,
             *btn_storemove = nullptr, *rb_date_choi = nullptr, *btn_store = nullptr, *btn_buyorder = nullptr,
             *btn_suporder = nullptr, *btn_searchdata = nullptr, *b_reserve = nullptr, *btn_border_search = nullptr,
             *btn_sorder_search = nullptr, *b_store_mod = nullptr, *btn_suplref = nullptr, *rb_sellprice = nullptr,
             *b_order_report = nullptr, *b_sale_report = nullptr, *btnCustomerMemo = nullptr;
    QGroupBox *store_group = nullptr, *storemove_group = nullptr, *border_group = nullptr, *sorder_group = nullptr,
              *search_group = nullptr;
    // The buyer orders' order type and sites, the supplier orders' order type.
    QComboBox *dbc_border_type = nullptr, *dbc_sorder_type = nullptr;
    TZDBCheckComboBox *dbc_site = nullptr;
    QLabel *l_site = nullptr;
    TZcxGridDBTableView *dbg_border = nullptr, *dbg_suporder = nullptr, *dbg_statcode = nullptr,
                        *dbg_search = nullptr, *dbg_subs = nullptr, *dbg_subs_d = nullptr, *dbg_replace = nullptr;
    QGroupBox *g_replace = nullptr;
    QDateEdit *DateEdit1 = nullptr;
    TZcxGridDBTableView *dbg_move = nullptr;
    QPlainTextEdit *m_move_memo = nullptr;
    // The moves' filters and their own Search; the memo panel under the moves with its
    // Cancel.
    QComboBox *dbc_movetype = nullptr;
    class QCheckBox *chk_old = nullptr;
    TZButton *btn_move_search = nullptr, *b_memo_cancel = nullptr;
    QWidget *p_move_memo = nullptr;
    class QSplitter *move_splitter = nullptr;
    QLabel *l_move_place = nullptr;

    TZRpcClientDBDataset *q_rec() const { return m_rec.get(); }
    TZRpcClientDBDataset *q_store() const { return m_store.get(); }
    TZRpcClientDBDataset *q_move() const { return m_move.get(); }
    TZRpcClientDBDataset *q_history() const { return m_history.get(); }

    // The moves of the current stock place since the period start (all of them when
    // there is none since then).
    void btn_storemoveClick();
    // The group's own Search: the moves again with the filters as they stand.
    void btn_move_searchClick();
    // The memo of the current move.
    void showMoveDetails();

    // Loads the part: by id, or a price-list row by its number (id 0).
    void read_rec(int partId, const QString &priceListNumber, int supplierId);
    // The locator of the current stock place, asked for and written.
    void btn_mod_locClick();
    // The lower area: the stock places again, or one of the detail groups.
    void btn_storeClick();
    void btn_buyorderClick();
    void btn_suporderClick();
    void btn_searchdataClick();
    // The reservation of the current buyer order.
    void b_reserveClick();
    // The stock and locator correction of the current stock place, as far as the user's
    // rights reach.
    void b_store_modClick();
    // The sites whose buyer orders are listed: restored from and kept in the user's
    // profile (the session site when nothing was kept).
    void RestoreSiteChoice();
    void SaveSiteChoice();
    TZRpcClientDBDataset *q_border() const { return m_border.get(); }
    TZRpcClientDBDataset *q_suporder() const { return m_suporder.get(); }
    int ShownPartId() const { return m_partId; }

    std::function<void()> OnBack, OnNext, OnPrev;
    // Tells whether the search's current row is the last or the first.
    std::function<bool()> AtEnd, AtStart;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void q_storeAfterScroll();
    void showGroup(QGroupBox *group);
    void groupButtons();
    QVariant detailDocument() const;
    // The unit the page shows stock in (0: the store unit).
    int chosenUnitId() const;
    QString recText(const char *field) const;
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBDataset> m_rec, m_store, m_move, m_history, m_border, m_suporder, m_statcodes,
        m_search, m_subs, m_subsD, m_replace;
    std::unique_ptr<TDataSource> m_storeSource, m_moveSource, m_historySource, m_borderSource, m_suporderSource,
        m_statcodesSource, m_searchSource, m_subsSource, m_subsDSource, m_replaceSource, m_sitesSource;
    std::unique_ptr<TZRpcClientDBQuery> m_sites;
    void loadMoves();
    int m_partId = 0;
    int m_memoHeight = 100;
};
