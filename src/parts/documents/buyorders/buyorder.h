#pragma once
// "Buyer orders": the parts orders of customers at the own site, filtered, grouped by
// voucher, customer and part or listed item by item, with the actions on orders and items
// and the delivery notes and invoices made from them. Other windows open it with presets
// and, in choose mode, take the chosen items or heads back.

#include "controls/zform.h"
#include "parts/core/buyorderlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QListWidget;
class QTimer;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// Every argument of the entry routine, by name, in its order.
struct TShowBuyerOrdersArgs
{
    QWidget *owner = nullptr;
    int orderTypeId = 0, stateMask = 0, artGroupId = 0, siteId = 0, articleId = 0, customerId = 0;
    int shipmentAddressId = 0;
    // Below 0: "voucher", the list box enabled; otherwise that grouping, the box disabled.
    int grouping = -1;
    QString orderNumber, customerOrderNumber, buyerText, articleText, repairOrderNumber, orderTypeList;
    QString projectCode;
    bool itemsForced = false, multiSelect = false, readOnly = false, excludeTemporary = false;
    bool clearOrderDates = false;
    // Choose mode when given: Ok is shown and the chosen ids come back here.
    QList<int> *result = nullptr;
    bool stateGroupEnabled = true, returnHeads = false;
    QString plate, vin;
    bool retryWithoutVehicle = false, buyerEditable = true;
};

class Tbuyorder_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbuyorder_frm(QWidget *owner = nullptr);
    ~Tbuyorder_frm() override;

    // Filters.
    QListWidget *cdb_ordertype = nullptr;
    QComboBox *cdb_site = nullptr, *cdb_artgroup = nullptr, *dbc_advice = nullptr;
    QComboBox *dbc_shipment_type = nullptr;
    // Multi-select lists: customer types, recording users, supplier order types, brands.
    QListWidget *dbc_custype = nullptr, *dbc_usr = nullptr, *cdb_sup_order_type = nullptr,
                *dbc_brands = nullptr;
    TZComboEdit *ce_buyer = nullptr, *ce_article = nullptr, *ce_supplier = nullptr, *ce_agent = nullptr;
    QLabel *l_agent = nullptr;
    QLineEdit *e_project = nullptr;
    TZButton *b_prjsel = nullptr, *btn_style_help = nullptr;
    QComboBox *cdb_shipmentaddress = nullptr;
    TZButton *rb_date = nullptr, *rb_estdate = nullptr, *btn_reserved_date = nullptr;
    QCheckBox *chk_by_part = nullptr, *chk_by_items = nullptr, *chk_sh2inv = nullptr,
              *chk_select_all = nullptr;
    QLineEdit *e_from_ordnum = nullptr, *e_to_ordnum = nullptr, *e_cus_ordnum = nullptr, *e_memo = nullptr;
    QLineEdit *e_licplate = nullptr, *e_vin = nullptr, *e_fin = nullptr, *e_wkfnumber = nullptr;
    QLineEdit *e_supply_number = nullptr, *e_invno = nullptr;
    TZDateEdit *de_date_from = nullptr, *de_date_to = nullptr, *de_estdate_from = nullptr,
               *de_estdate_to = nullptr;
    TZDateEdit *de_reserved_from = nullptr, *de_reserved_to = nullptr;
    QGroupBox *gb_states = nullptr;
    QCheckBox *chk_state_rogzitett = nullptr, *chk_state_engedelyezett = nullptr,
              *chk_state_feladott = nullptr, *chk_state_reszben_megerk = nullptr, *chk_state_megerk = nullptr,
              *chk_state_kiertesitve = nullptr, *chk_state_reszben_telj = nullptr,
              *chk_state_teljesitett = nullptr, *chk_state_stornozott = nullptr;
    QListWidget *ListBox1 = nullptr;
    TZButton *ZButton2 = nullptr, *ZButton3 = nullptr, *ZButton5 = nullptr, *ZButton6 = nullptr;
    QLineEdit *ce_no_of_orders = nullptr;
    QLabel *l_no_of_orders = nullptr;
    QTimer *Timer_b = nullptr;
    // List and commands.
    TZcxGridDBTableView *dbgrid1 = nullptr;
    TZButton *b_search = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *B_new_rec = nullptr,
             *b_mod_rec = nullptr, *b_view = nullptr, *b_del_rec = nullptr, *b_reserve = nullptr,
             *b_sup_order_type = nullptr, *b_shipment_view = nullptr, *b_invoice_view = nullptr,
             *b_create_shipment = nullptr, *b_create_invoice = nullptr, *b_shipment_invoice = nullptr,
             *b_print = nullptr, *b_xls = nullptr, *b_delete_crit = nullptr, *b_sscsave = nullptr,
             *ZButton1 = nullptr, *Button1 = nullptr, *b_notify = nullptr, *b_pel_plv = nullptr,
             *b_workmove = nullptr, *b_workmove2 = nullptr;
    QMenu *itemmenu = nullptr;
    QAction *m_mod_project = nullptr, *m_mod_agent = nullptr;

    // Applies a caller's arguments (the entry routine's steps before the window shows).
    void ApplyArgs(const TShowBuyerOrdersArgs &args);
    // The ids choose mode gives back after Ok; cancelled items are left out.
    QList<int> ChosenIds();

    // The list: built from the filters, or closed by a filter change.
    void refresh();
    void cdb_ordertypeCloseUp();
    void get_no_of_orders();
    void q_itemitemAfterScroll();
    void set_fields();
    qiro::parts::TBuyOrderStates CheckedStates() const;
    void SetStates(const qiro::parts::TBuyOrderStates &states);
    void b_delete_critClick();
    // Saved criteria of the window (form 109), the field chooser and the print's filter text.
    void b_sscsaveClick();
    void ZButton1Click();
    void load_default_crit();
    void Load_Search_Crit(class Tsscload_frm *load);
    void Button1Click();
    QString FilterDescription() const;

    // Actions.
    void B_new_recClick();
    void b_mod_recClick(TZButton *button);
    void b_del_recClick();
    void b_reserveClick();
    void b_sup_order_typeClick();
    void b_shipment_viewClick();
    void b_invoice_viewClick();
    // "Szállev. készít" and "Számlát készít".
    void create_voucher(bool invoice);
    void b_shipment_invoiceClick();
    void b_pel_plvClick();
    void b_workmoveClick(bool withRepairOrder);
    void itemmenuPopup();
    void m_mod_projectClick();
    void m_mod_agentClick();

    TZRpcClientDBQuery *q_mem() const { return m_list.get(); }
    bool readOnly() const { return m_readOnly; }
    int currentHeadId() const { return m_currentHeadId; }
    int currentItemId() const { return m_currentItemId; }

protected:
    // The window's size and, with a list, the grid layout of its mode are kept for the user.
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVariant rowValue(const char *field) const;
    bool hasColumn(const char *field) const;
    QList<int> selectedPositions() const;
    QList<qiro::parts::TBuyOrderRow> selectedRows() const;
    void presetStates(const qiro::parts::TBuyOrderStates &states, bool notInvoiced);
    void enable_kiertesit();
    void ListBox1Click();
    void chk_by_itemsClick();
    void chooseBuyer();
    void chooseArticle();
    void fillLists();
    // The buyer's shipment addresses (the field shows with the installation's flag).
    void loadShipmentAddresses();
    // Reads the focused order's items into the temporary voucher of a document window.
    bool read_buyer_order_for_sh(int tempHeadId, int stock, int currencyDecimals, double rate);
    bool listOpen() const;

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    std::array<QCheckBox *, qiro::parts::bosCount> m_stateBoxes{};
    int m_agentId = 0;
    // The date-interval preset last applied to the order, deadline and reservation dates.
    std::array<int, 3> m_presets{{5, -1, -1}};
    QString m_setId, m_setName;
    int m_portalCustomer = 0;
    int m_articleId = 0, m_customerId = 0, m_currentItemId = 0, m_currentHeadId = 0;
    bool m_updating = false, m_plainOpen = true, m_readOnly = false, m_excludeTemporary = false;
    bool m_partsLessOnly = false, m_headMode = false, m_itemMode = false, m_returnHeads = false;
    bool m_chooseMode = false;
    int m_systemType = 0;
    QString m_projectCode, m_layoutName;
    QStringList m_fields;
};

// The entry routine; true only in choose mode after Ok, with the ids in args.result.
bool ShowBuyerOrders(const TShowBuyerOrdersArgs &args);
bool ShowCompanyBuyerOrders(QWidget *owner);
// The menu's plain browser.
void ShowBuyerOrderBrowser(QWidget *owner);
// Fills the slots of the parts services and the openers other areas call by name.
void RegisterBuyerOrderOpeners();
