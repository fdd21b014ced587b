#pragma once
// "Shipment note": the register of the store's documents of one site (delivery notes,
// service delivery notes and stock vouchers), searched by type, customer, numbers, dates,
// sites, brands, memo and service product line. From a row a document is viewed or
// cancelled, a receipt repriced, a sale return or a return to the supplier started, a
// delivery note invoiced, a stock voucher sent to accounting; New starts a document of the
// chosen prefix. In choose mode it hands back the ids of the chosen rows.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class TDataSource;
class TZButton;
class TZCheckListBox;
class TZComboEdit;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TShipmentNotesChoice;

class Tshipment_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tshipment_frm(QWidget *owner = nullptr, bool chooseMode = false);
    ~Tshipment_frm() override;

    QComboBox *cdb_movetype = nullptr, *dbc_site = nullptr, *dbc_other_site = nullptr;
    TZComboEdit *ce_customer = nullptr, *ce_wkf_product_line = nullptr;
    TZEdit *e_vou_from = nullptr, *e_vou_to = nullptr, *e_shipment_from = nullptr, *e_memo = nullptr;
    TZDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    TZCheckListBox *dbc_multiste = nullptr, *dbc_brands = nullptr;
    QCheckBox *chk_not_invoiced = nullptr, *chk_all_site = nullptr;
    TZcxGridDBTableView *DBGrid1 = nullptr;
    TZButton *b_search = nullptr, *ZenthoBitBtn1 = nullptr, *b_storno = nullptr, *B_new_rec = nullptr,
             *btn_jovair = nullptr, *b_pricemod = nullptr, *b_shipment_invoice = nullptr,
             *b_gatherer_invoice = nullptr, *b_print = nullptr, *ZButton3 = nullptr, *b_to_change = nullptr,
             *bt_allitem = nullptr, *b_delete_crit = nullptr, *b_dates = nullptr, *b_def_supl_rece = nullptr,
             *b_send2PLV = nullptr, *b_ok = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *Result() const { return q_itemitem.get(); }
    // Presets of the chooser (before showing).
    void PrepareChoice(const TShipmentNotesChoice &choice);
    // The `id` of every selected row.
    QList<int> ChosenIds() const;

    // False when the search did not run (a bad number, no site checked).
    bool refresh();
    void ZenthoBitBtn1Click();
    void b_stornoClick();
    void btn_jovairClick();
    void B_new_recClick();
    void b_pricemodClick();
    void b_shipment_invoiceClick();
    void b_gatherer_invoiceClick();
    void b_to_changeClick();
    void b_def_supl_receClick();
    void b_send2PLVClick();
    void b_printClick(bool exportOnly);
    void b_delete_critClick();
    // True without security or with the right to cancel this row's kind of document.
    bool has_role_storno_supply();
    // Whether the user may open the window (the missing rights told).
    static bool MayOpen();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void DBLookupComboBox1CloseUp();
    void dbc_siteKeyValueChanged();
    void q_itemitemAfterScroll();
    void ce_customerButtonClick();
    void ce_wkf_product_lineButtonClick();
    QVariant Row(const char *name) const;
    // The printed number of a written document into the from-number and the list searched.
    void ShowWritten(int voucherId, int shipmentId);
    bool CancelNote(int shipmentId);
    bool CancelVoucher(int voucherId, int moveType);
    QString FilterDescription() const;
    // The data set positions of the selected rows (the focused one when none is).
    QList<int> SelectedPositions() const;
    std::unique_ptr<TZRpcClientDBQuery> q_itemitem;
    std::unique_ptr<TDataSource> m_source;
    QLabel *l_wkf_product_line = nullptr, *l_other_site = nullptr;
    // The dealer's partner that receives delivery notes (0: none, or no dealer menu).
    int m_dealerCustomer = 0;
    int m_customerId = 0, m_voucherId = 0, m_shipmentId = 0, m_datePreset = 5;
    bool m_chooseMode = false, m_searchAtShow = false, m_initialising = true, m_searching = false;
};

// The list as a chooser: true with the chosen rows' ids in the request.
bool ChooseShipmentNotes(TShipmentNotesChoice &request);
// The list in normal mode ("Shipment note"), after the right check.
void ShowShipmentList(QWidget *owner);
