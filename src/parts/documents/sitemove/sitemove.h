#pragma once
// The inter-site move voucher (`Tsite_move_frm`, "Site-site move"): parts moved between two
// stores of the own site (move type 9, a customer holding parts may stand as the source),
// sent to another site on an inter-site carrier (26), or taken in from another site's
// delivery note (25). The voucher is a temporary one on the server, locked while it is
// edited, its items written at once by the item editors or loaded in bulk, until "Ok"
// posts it; "Cancel" drops it or keeps it for later.

#include "parts/common/tempvoucherform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
struct TSiteMoveVoucherRequest;

class Tsite_move_frm : public TTempVoucherForm
{
    Q_OBJECT
public:
    explicit Tsite_move_frm(QWidget *owner = nullptr);
    ~Tsite_move_frm() override;

    QGroupBox *gb_from = nullptr, *gb_to = nullptr;
    QComboBox *db_fromsite = nullptr, *db_fromstore = nullptr, *dbc_from_worker = nullptr, *db_tosite = nullptr,
              *db_tostore = nullptr;
    TZComboEdit *ce_fromcus = nullptr, *ce_tocus = nullptr, *ce_to_worker = nullptr;
    QPlainTextEdit *m_fromcus_address = nullptr;
    QLineEdit *e_supplier_vnum = nullptr;
    TZCustomNumEdit *ne_vsum = nullptr;
    QPushButton *b_received = nullptr, *B_new_rec = nullptr, *b_order = nullptr, *b_store = nullptr,
                *b_print = nullptr, *b_help = nullptr;

    // Sets the window up; false (nothing shown) when the temporary voucher's lock was not
    // obtained.
    bool Prepare(const TSiteMoveVoucherRequest &request);

    int MoveType() const { return movetype; }
    bool Reversal() const { return reversal; }
    int CurrentItem() const { return current_item; }

    bool head_ok(bool skipSource);
    bool write_head(int &headId);
    void qmem_reread(int headId);
    void refresh();
    void button_enable();
    double v_sum() const;
    void B_new_recClick(bool fromScan = false);
    void b_mod_recClick();
    void b_del_recClick();
    void b_OkClick();
    void b_receivedClick();
    // Prints the temporary voucher as it stands on the server.
    void b_printClick();
    void b_orderClick();
    void b_storeClick();
    void DbGrid1AfterPaste();
    bool closeproc() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool ensureHead();
    void read_head();
    void set_from_to();
    void set_head_itemdata();
    void db_tositeChanged();
    void Q_itemAfterScroll();
    void chooseFromCustomer();
    void chooseCarrier();
    void scanned(const QString &code);
    void fillStores(QComboBox *box, int siteId);
    void fillCarriers(QComboBox *box);
    int comboId(const QComboBox *box) const;
    static int storeTypeOf(const QComboBox *box);
    void selectId(QComboBox *box, const QVariant &id);

    QLabel *l_fromcus = nullptr, *l_tocus = nullptr, *l_from_worker = nullptr, *l_to_worker = nullptr,
           *l_tostore = nullptr, *l_supplier_vnum = nullptr, *l_vsum = nullptr, *l_date = nullptr;
    int movetype = 0, print_barcode_list = 0;
    int head_from_type = 0, head_from_id = 0, head_to_type = 0, head_to_id = 0;
    int from_site = 0, to_site = 0, from_cus_id = 0, to_cus_id = 0, carrier_id = 0;
    QString last_scanned;
    bool editable = false, reversal = false, drop_on_cancel = false;
    bool m_loading = false;
};

// Opens the voucher modally; true when it was written, its id handed back in the request.
bool OpenSiteMoveVoucherWindow(TSiteMoveVoucherRequest &request);
