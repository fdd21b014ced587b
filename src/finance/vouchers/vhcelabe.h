#pragma once
// The vehicles' cost of goods ("Jármű ELÁBÉ számítás és lekérdezés", `Tfrm_gk_elabe`): the
// closings by date and their items, the items waiting for a closing, every cost item of
// one vehicle order with its revoke and recalculation, a new closing and the booking codes
// whose items count as a vehicle's purchase cost, and the two reports on sold vehicles
// (the sales value beside the posted cost; the used vehicles sold under the margin
// scheme). The server calculates, closes and hands over; the window starts it.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tfrm_gk_elabe : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_gk_elabe(QWidget *owner = nullptr);
    ~Tfrm_gk_elabe() override;

    QTabWidget *pc_main = nullptr;
    // Page 1: closings.
    TZDateEdit *de_head_from = nullptr, *de_head_to = nullptr;
    QPushButton *b_head_search = nullptr, *b_details = nullptr, *b_waiting = nullptr,
                *b_new_closing = nullptr, *b_send = nullptr;
    TZcxGridDBTableView *tv_heads = nullptr;
    // Page 2: items of a closing.
    QLabel *l_booking_number = nullptr;
    QPushButton *b_items_print = nullptr, *b_items_supplier = nullptr, *b_items_end = nullptr,
                *b_items_analytics = nullptr;
    TZcxGridDBTableView *tv_items = nullptr;
    // Page 3: analytics of one order.
    QLineEdit *e_order_number = nullptr;
    QPushButton *b_analytics = nullptr, *b_recalc = nullptr, *b_revoke = nullptr, *b_anal_supplier = nullptr,
                *b_anal_end = nullptr;
    QCheckBox *cb_prepared = nullptr;
    QLineEdit *e_brand = nullptr, *e_model = nullptr, *e_model_year = nullptr, *e_equipment = nullptr,
              *e_design = nullptr, *e_motor_type = nullptr, *e_vin = nullptr, *e_motor_serial = nullptr,
              *e_net_price = nullptr, *e_posted = nullptr;
    TZcxGridDBTableView *tv_anal = nullptr;
    // Page 4: new closing and booking codes.
    TZDateEdit *de_last_close = nullptr, *de_new_close = nullptr;
    QLineEdit *e_memo = nullptr;
    QPushButton *b_start = nullptr;
    QLabel *l_wait = nullptr;
    QCheckBox *cb_log_new = nullptr, *cb_log_used = nullptr;
    QPushButton *b_new_add = nullptr, *b_new_delete = nullptr, *b_used_add = nullptr,
                *b_used_delete = nullptr, *b_used_modify = nullptr;
    TZcxGridDBTableView *tv_codes_new = nullptr, *tv_codes_used = nullptr;
    // Page 5: sold vehicles.
    TZDateEdit *de_sales_from = nullptr, *de_sales_to = nullptr;
    QRadioButton *rb_new = nullptr, *rb_used = nullptr;
    QCheckBox *cb_full_net = nullptr;
    TZDBCheckComboBox *dbc_direction = nullptr;
    QPushButton *b_sales_search = nullptr, *b_sales_analytics = nullptr, *b_sales_print = nullptr;
    TZcxGridDBTableView *tv_sales = nullptr;
    // Page 6: margin-scheme used vehicles.
    TZDateEdit *de_margin_from = nullptr, *de_margin_to = nullptr;
    QCheckBox *cb_storno = nullptr;
    QPushButton *b_margin_search = nullptr, *b_margin_print = nullptr;
    TZcxGridDBTableView *tv_margin = nullptr;
    QPushButton *b_exit = nullptr;

    TZRpcClientDBQuery *q_heads() const { return m_heads.get(); }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }
    TZRpcClientDBQuery *q_anal() const { return m_anal.get(); }
    TZRpcClientDBQuery *q_vehicle() const { return m_vehicle.get(); }
    TZRpcClientDBQuery *q_codes_new() const { return m_codesNew.get(); }
    TZRpcClientDBQuery *q_codes_used() const { return m_codesUsed.get(); }
    TZRpcClientDBQuery *q_sales() const { return m_sales.get(); }
    TZRpcClientDBQuery *q_margin() const { return m_margin.get(); }

    void SearchHeads();
    void ShowHeadItems();
    void ShowWaitingItems();
    void RunAnalytics();
    void Revoke();
    void Recalculate();
    void StartClosing();
    void HandOver();
    void LoadCodes(bool used, bool force);
    void AddCode(bool used);
    void DeleteCode(bool used);
    void ModifyUsedCode();
    void SearchSales();
    void SearchMargin();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeadsPage();
    void buildItemsPage();
    void buildAnalyticsPage();
    void buildClosingPage();
    void buildSalesPage();
    void buildMarginPage();
    void pageChanged(int index);
    void loadItems(int head, const QString &caption);
    void openAnalyticsQuery(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    void applyPreparedFilter();
    void showVehicleData();
    void updateRevoke();
    void readLastClosing(const QString &sql);
    void openSupplierInvoice(TZRpcClientDBQuery *query);
    void openEndInvoice(TZRpcClientDBQuery *query);
    void analyseOrder(const QString &orderNumber);
    QString periodText(TZDateEdit *from, TZDateEdit *to) const;

    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_items, m_anal, m_vehicle, m_codesNew, m_codesUsed, m_sales,
        m_margin;
    std::unique_ptr<TDataSource> m_headsSource, m_itemsSource, m_analSource, m_codesNewSource,
        m_codesUsedSource, m_salesSource, m_marginSource;
    int m_loadedHead = -1;
    bool m_itemsLoaded = false;
    QString m_codesHistory[2];
};

// Opens the window modally for a user who may see or close the costs; without either
// right each refusal is shown and nothing opens.
void ShowVhcElabeWindow(QWidget *owner = nullptr);
// The memo of revoking the selected items; false on cancel.
bool AskItemsStornoMemo(QWidget *owner, QString &memo);
// The VAT-difference flag of a used-vehicle booking-code link.
void EditElabeVatDifference(QWidget *owner, int linkId, const QString &code, const QString &name,
                            const QString &vatFlag);
// Fills the menu opener.
void RegisterVhcElabeWindow();
