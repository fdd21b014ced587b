#pragma once
// The mixed moves voucher (`Tmix_move_frm`): stock movements that are neither sales nor
// purchases — parts issued to a customer, a worker or a cost cover, parts taken into a
// store, inventory vouchers. Its prefix's move type decides the direction and the fields
// it asks. The voucher is a temporary one on the server (written head, items added at
// once by the item editors, by pasted rows or from chosen stock rows) until "Ok" posts
// it; a written voucher is shown read-only, where "Ok" saves its memo.

#include "parts/store/vouchers/storemovevoucher.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TMixedMoveVoucherRequest;

class Tmix_move_frm : public TStoreMoveVoucherForm
{
    Q_OBJECT
public:
    explicit Tmix_move_frm(QWidget *owner = nullptr);
    ~Tmix_move_frm() override;

    QComboBox *dbc_movetype = nullptr, *dbc_stock = nullptr, *dbc_jogcim = nullptr, *dbc_costcover = nullptr,
              *dbc_worker = nullptr;
    QLineEdit *dbc_site = nullptr, *e_memo = nullptr, *e_voucherno = nullptr;
    TZComboEdit *e_customer = nullptr, *ce_from_customer = nullptr;
    QDateEdit *DateEdit1 = nullptr;
    TZCustomNumEdit *ne_value = nullptr;
    QCheckBox *chk_print = nullptr;
    QPushButton *b_Ok = nullptr, *b_close = nullptr, *btn_store = nullptr;
    TZcxGrid *DbGrid1 = nullptr;

    // Sets the window up for the request; false (nothing shown) for a new voucher of the
    // inventory-surplus move type or a temporary voucher another user holds.
    bool Prepare(const TMixedMoveVoucherRequest &request);

    int TempHeadId() const { return temp_head_id; }
    int VoucherId() const { return voucher_id; }
    int IntVoucherId() const { return int_voucher_id; }
    bool Written() const { return written; }
    int MoveType() const;
    int InOut() const { return in_out; }
    int CurrentTempId() const { return current_temp_id; }
    bool CanEdit() const { return can_edit; }

    bool write_head(int &headId);
    void qmem_reread(int headId);
    void refresh();
    double v_sum();
    double v_sum_elad();
    bool closeproc();
    void B_new_recClick() override;
    void b_mod_recClick() override;
    void b_del_recClick() override;
    void b_OkClick();
    void btn_storeClick();
    void DbGrid1OptionsDataAfterPaste();
    bool write_article_temp_items(const QStringList &numbers, const QStringList &quantities,
                                  const QStringList &prices);
    bool insert_store_items(const QStringList &ids);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool ensureHead();
    void read_head(bool written);
    void Q_itemAfterScroll();
    void applyMoveTypeRules();
    void dbc_jogcimKeyValueChanged();
    void dbc_stockKeyValueChanged();
    void chooseCustomer(bool source);
    void print_voucher(bool internalVoucher);
    void refreshFreeStock();
    double sumTimesQuantity(const char *priceField) const;
    int comboId(const QComboBox *box) const;
    void selectId(QComboBox *box, const QVariant &id);
    int storeTypeOfMoveType() const;
    QStringList itemsSql() const;

    QLabel *l_customer = nullptr, *l_from_customer = nullptr, *l_jogcim = nullptr, *l_costcover = nullptr,
           *l_worker = nullptr, *l_value = nullptr, *l_site = nullptr;
    int temp_head_id = 0, voucher_id = 0, int_voucher_id = 0, in_out = 0, current_temp_id = 0;
    int customer_id = 0, from_customer_id = 0, partner_type = 0, partner_id = 0, def_book_id = 0;
    int print_barcode_list = 0;
    QString prefix;
    bool can_edit = true, written = false, drop_temp_on_close = false, loading = false, m_locked = false;
    bool m_viewMode = false, m_closing = false;
};

// Opens the voucher for the request, modally; true when a voucher was written (or its
// memo saved), the ids handed back in the request.
bool OpenMixedMoveVoucherWindow(TMixedMoveVoucherRequest &request);
