#pragma once
// "Store moves": the list and totals of the parts' stock movements between stores,
// workers and customers, by movement kind, voucher, date, price and many more criteria,
// item by item or grouped. The main menu opens it empty; other windows open it with
// presets for one part, one place or one voucher, and some pick movements with it.

#include "controls/zform.h"
#include "parts/core/movelistquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

// What the openers hand the window: every preset of the entry routine, in its order.
struct TStoreMovesPresets
{
    int articleId = 0, articleGroupId = 0, customerId = 0;
    int fromSite = 0, fromStock = 0, fromWorker = 0, fromCustomer = 0;
    int toSite = 0, toStock = 0, toWorker = 0, toCustomer = 0;
    int moveType = 0, costCover = 0, customerType = 0;
    // Bit 0 checks the pair's first box, bit 1 its second; 3 leaves the pair open.
    int certified = 3, stornoed = 3, originalStorno = 3, ordered = 3;
    int modifyingItems = 0;
    int termsInvoiceItemId = 0, termsTempId = 0;
    bool articleCriteriaEnabled = true, byItems = false, multiSelect = false;
    bool replacement = false, synonyms = false;
    bool fromStockBox = false, fromWorkerBox = false, fromCustomerBox = false, fromOwn = true, fromForeign = true;
    bool toStockBox = false, toWorkerBox = false, toCustomerBox = false, toOwn = true, toForeign = true;
    bool quantity = true, value = false;
    bool searchAtOnce = false, focusLast = false;
    QString partNumber, partName;
    QList<int> fieldItems;
    QString moveTypes;
    QString supplyVoucher, plate, repairOrder, projectCode;
    QString voucherNumber;
    bool brandLocked = false, notOnTempVoucher = false, keepBrandEmpty = false, reversibleOnly = false;
    bool excludeOpenTempLines = false;
    // Out: the picked movements and, with the to-place listed, their to stores.
    QList<int> chosenMoves, chosenToStocks;
    // The callers that need the to stores ask for them.
    bool wantToStocks = false;
};

class Tmovelist_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmovelist_frm(QWidget *owner = nullptr);
    ~Tmovelist_frm() override;

    QTabWidget *pg_main = nullptr, *pg_crit = nullptr;
    QWidget *ts_crit = nullptr, *ts_list = nullptr, *ts_art = nullptr, *ts_place = nullptr, *ts_voucher = nullptr;

    // "Art data".
    QGroupBox *gb_base = nullptr, *gb_special = nullptr;
    TZComboEdit *e_artnumber = nullptr;
    QLineEdit *e_artname = nullptr, *e_ksh = nullptr, *e_statcode = nullptr, *e_statcode_2 = nullptr,
              *e_searchvalue = nullptr, *e_eurocode = nullptr;
    QComboBox *dbc_artgroup = nullptr, *dbc_ksh = nullptr, *dbc_statcodetype = nullptr, *dbc_statcodetype_2 = nullptr,
              *dbc_margin = nullptr, *dcb_booking_group = nullptr, *dbc_searchtype = nullptr;
    QLabel *l_ksh = nullptr;
    TZDBCheckComboBox *dbc_statcode = nullptr, *dbc_statcode_2 = nullptr;
    QCheckBox *chk_hand_statcode = nullptr, *chk_hand_statcode_2 = nullptr, *chk_replacement = nullptr,
              *chk_synonym = nullptr, *chk_pdp = nullptr, *chk_eurocode = nullptr;

    // "Place and Customer".
    QGroupBox *gb_from = nullptr, *gb_to = nullptr;
    QComboBox *dbc_from_site = nullptr, *dbc_to_site = nullptr, *dbc_from_worker = nullptr, *dbc_to_worker = nullptr;
    QLabel *l_from_site = nullptr, *l_to_site = nullptr;
    TZDBCheckComboBox *dbc_from_stock = nullptr, *dbc_to_stock = nullptr;
    TZComboEdit *ce_from_customer = nullptr, *ce_to_customer = nullptr, *ce_customer = nullptr;
    QCheckBox *chk_from_stock = nullptr, *chk_from_worker = nullptr, *chk_from_customer = nullptr,
              *chk_from_own = nullptr, *chk_from_foreign = nullptr;
    QCheckBox *chk_to_stock = nullptr, *chk_to_worker = nullptr, *chk_to_customer = nullptr, *chk_to_own = nullptr,
              *chk_to_foreign = nullptr;
    TZButton *b_events = nullptr;
    QComboBox *dbc_costcover = nullptr;
    TZDBCheckComboBox *dbc_custype = nullptr;

    // "Voucher data".
    TZDBCheckComboBox *dbc_movetypes = nullptr, *chkbox_jogcim = nullptr;
    QCheckBox *chk_allmovetype = nullptr;
    QLineEdit *e_bizszamtol = nullptr, *e_bizszamig = nullptr, *e_szallszamtol = nullptr, *e_lic_plate = nullptr,
              *e_wkf = nullptr, *e_memo_search = nullptr, *e_bszallev = nullptr, *e_bdata_invoice = nullptr,
              *e_uniqie_identifier = nullptr, *e_invoicenumber = nullptr, *e_project = nullptr;
    TZDateEdit *de_from_date = nullptr, *de_to_date = nullptr, *de_from_invdate = nullptr, *de_to_invdate = nullptr,
               *de_from_credate = nullptr, *de_to_credate = nullptr;
    TZButton *b_date = nullptr, *b_invdate = nullptr, *b_credate = nullptr, *b_project = nullptr;
    QCheckBox *cb_by_part = nullptr, *chk_nincs_szamla = nullptr, *chk_not_billingdata = nullptr;
    QComboBox *dbc_usr = nullptr;
    QCheckBox *chk_certified = nullptr, *chk_not_certified = nullptr, *chk_is_stornod = nullptr,
              *chk_not_stornod = nullptr, *chk_original_item = nullptr, *chk_storno_item = nullptr,
              *chk_booked = nullptr, *chk_not_booked = nullptr, *chk_ordered = nullptr, *chk_not_ordered = nullptr,
              *chk_old = nullptr;
    QGroupBox *gb_certified = nullptr, *gb_storno = nullptr, *gb_ordered = nullptr;
    QLabel *l_project = nullptr;

    // Fields and sums.
    QListWidget *ListBox1 = nullptr;
    TZButton *b_define = nullptr;
    TZDualListDialog *DualListDialog1 = nullptr;
    QCheckBox *chk_byitem = nullptr, *chk_round = nullptr, *chk_quantity = nullptr, *chk_value = nullptr,
              *chk_listprice = nullptr, *chk_konyvelt_ertek = nullptr, *chk_sell_value = nullptr,
              *chk_vou_items = nullptr;
    TZRadioGroup *rgrp_mod_items = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    QLineEdit *e_file_name = nullptr;
    QCheckBox *chk_by_part = nullptr;
    TZButton *b_close = nullptr, *b_search = nullptr, *b_sscload = nullptr, *b_sscsave = nullptr, *b_reset = nullptr;

    // Result page.
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_close2 = nullptr, *b_ok = nullptr, *b_back = nullptr, *b_view = nullptr, *b_print = nullptr,
             *b_pricemod = nullptr, *b_xls = nullptr, *b_sscsave2 = nullptr;
    QCheckBox *chk_select_all = nullptr;
    QMenu *pm_grid = nullptr;
    QAction *m_project_change = nullptr;

    TZRpcClientDBQuery *q_sum() const { return m_query.get(); }

    // The presets of the entry routine (with the loading flag set).
    void ApplyPresets(const TStoreMovesPresets &presets);
    bool OpenedByCaller() const { return m_openedByCaller; }

    // The criteria as the query reads them; false (with the message shown) when a
    // voucher or repair-order number cannot be split.
    bool GatherCriteria(qiro::parts::TMoveListCriteria &criteria);
    // Builds and runs (or exports) the query; true when it ran.
    bool refresh();
    void b_searchClick();
    void b_okClick();
    void b_viewClick();
    void b_pricemodClick();
    void b_printClick();
    void b_xlsClick();
    void b_defineClick();
    void b_resetClick();
    void b_sscsaveClick();
    void b_sscloadClick();
    void LoadCriteriaSet(Tsscload_frm *load);
    void projectChangeClick();
    // The print subtitle of the criteria.
    QString FilterDescription() const;

    QList<int> ChosenFieldItems() const;
    void SetChosenFieldItems(const QList<int> &items);
    QList<int> SelectedMoves() const { return m_selectedMoves; }
    QList<int> SelectedToStocks() const { return m_selectedToStocks; }
    QString LoadedSetName() const { return m_setName; }
    int DatePreset(int range) const { return m_presets[range]; }
    void UpdateResultButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createArtPage();
    void createPlacePage();
    void createVoucherPage();
    void createFields(QWidget *parent);
    void createResult();
    void loadLists();
    void connectCoupling();
    void reloadStocks(bool fromSide);
    void reloadStatCodes(int group);
    void brandsChanged();
    void pickPart();
    void chooseCustomer(TZComboEdit *edit, int &id);
    void dateButton(int range);
    void voucherFromTyped();
    void pageChanged();
    void clearCriteria(bool reloadDefault);
    void loadDefaultSet();
    int rowIndex() const;
    QVariant rowValue(const char *field) const;
    QStringList fieldItemTexts() const;

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZMemTable> m_layout;
    std::unique_ptr<TZRpcClientDBQuery> m_statcodes[2], m_fromStocks, m_toStocks, m_moveTypes, m_custypes,
        m_books, m_brands;
    std::unique_ptr<TDataSource> m_statcodesSource[2], m_fromStocksSource, m_toStocksSource, m_moveTypesSource,
        m_custypesSource, m_booksSource, m_brandsSource;

    int m_articleId = 0, m_customerId = 0, m_fromCustomerId = 0, m_toCustomerId = 0;
    QString m_projectCode;
    int m_termsInvoiceItemId = 0, m_termsTempId = 0;
    int m_presets[3] = {5, -1, -1}; // movement, invoice and record dates
    bool m_searchAtOnce = false, m_focusLast = false, m_brandLocked = false, m_keepBrandEmpty = false,
         m_reversibleOnly = false, m_notOnTemp = false, m_excludeOpenTemp = false, m_multiSelect = false;
    bool m_openedByCaller = false;
    bool m_loading = false;
    bool m_shownOnce = false;
    bool m_toPlaceListed = false;
    bool m_hasStoremoveId = false;
    QList<int> m_selectedMoves, m_selectedToStocks;
    QString m_setId, m_setName, m_defaultSetId;
    QString m_factoryTitle;
    friend class TMoveListSets;
};

// The entry routine: true when the window was closed with "Ok" (the picked movements in
// presets.chosenMoves).
bool ShowArticleStoreMovesFull(QWidget *owner, TStoreMovesPresets &presets);
// The menu's window without presets.
void ShowStoreMoves(QWidget *owner);
