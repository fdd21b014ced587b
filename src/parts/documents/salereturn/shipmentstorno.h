#pragma once
// The sale return (`Tshipment_storno_frm`, "Sale return"): parts a customer received on
// delivery notes come back. The customer's earlier issues are chosen in the stock movement
// list, the server copies them onto a temporary voucher, the quantities are adjusted (never
// above what is left to return), and "Ok" writes the return delivery note with the stock
// voucher that takes the parts back; the note is printed when its prefix asks.

#include "parts/common/tempvoucherform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TZComboEdit;
class TZCustomNumEdit;
struct TShipmentStornoRequest;

class Tshipment_storno_frm : public TTempVoucherForm
{
    Q_OBJECT
public:
    explicit Tshipment_storno_frm(QWidget *owner = nullptr);
    ~Tshipment_storno_frm() override;

    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QComboBox *dbc_export = nullptr, *dbc_currency = nullptr, *dbc_defstock = nullptr;
    QPushButton *btn_old_invitem = nullptr;
    TZCustomNumEdit *ne_netto = nullptr, *ne_tax = nullptr, *ne_brutto = nullptr;
    QLabel *l_seller = nullptr;

    // Sets the window up; false (nothing shown) when another user holds the voucher.
    bool Prepare(const TShipmentStornoRequest &request);

    int ShipmentId() const { return shipment_id; }
    int CustomerId() const { return customer_id; }

    bool write_head();
    void refresh();
    void v_sum();
    void b_mod_recClick();
    void b_del_recClick();
    void b_OkClick();
    void btn_old_invitemClick();
    bool insert_invoice_items(const QStringList &ids);
    bool closeproc() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void read_head();
    void reread();
    void Q_itemAfterScroll();
    void ComboEdit3ButtonClick();
    void customerChosen(int previous);
    void print_after_write();

    QLabel *l_date = nullptr;
    int customer_id = 0, shipment_id = 0;
    QString delivery_note_number;
    bool editable = true, m_loading = false;
};

// Opens the return modally; true when it was written, the note handed back in the request.
bool OpenShipmentStornoWindow(TShipmentStornoRequest &request);
