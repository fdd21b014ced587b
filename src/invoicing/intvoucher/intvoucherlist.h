#pragma once
// The internal voucher register ("Belső bizonylat"): the own (and optionally the received)
// internal vouchers by head, one row per voucher, searched by type, site, cost centre,
// dates, numbers, order number, vehicle and memo; new vouchers, viewing, reversal, price
// modification, cost acceptance and handing over for posting from the current row.

#include "controls/zform.h"
#include "invoicing/core/intvouchers.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TDataSource;
class TZCustomComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tint_voucherst_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tint_voucherst_frm(QWidget *owner = nullptr);
    ~Tint_voucherst_frm() override;

    QListWidget *clb_types = nullptr;
    QListWidget *clb_brands = nullptr;
    QLabel *l_brands = nullptr;
    QCheckBox *chk_all_types = nullptr, *chk_foreign = nullptr;
    QComboBox *lc_site = nullptr, *lc_costcover = nullptr, *cb_accepted = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_interval = nullptr;
    QLineEdit *e_number_from = nullptr, *e_number_to = nullptr, *e_supplier = nullptr, *e_plate = nullptr,
              *e_vin = nullptr, *e_memo = nullptr;
    TZCustomComboEdit *e_order_no = nullptr;
    QPushButton *b_search = nullptr, *b_clear = nullptr;
    QPushButton *b_new = nullptr, *b_view = nullptr, *b_storno = nullptr, *b_price_mod = nullptr,
                *b_accept = nullptr, *b_post = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_cancel = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_list;

    void search();
    void clearCriteria();
    void newClick();
    void viewClick();
    void stornoClick();
    void priceModClick();
    void acceptClick();
    void postClick();
    // "Project módosítás": the project of every line of the current voucher.
    void projectChangeClick();
    // The row buttons by the current row.
    void rowChanged();
    // The current row as the button rules read it.
    qiro::invoicing::TIntVoucherRow CurrentRow() const;
    int CurrentVoucherId() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing stores the window's size and position for the next opening.
    void done(int result) override;

private:
    void criteriaChanged();
    QVariant current(const char *field) const;
    // The ticked brands as a condition on the voucher's prefix (empty when the brand
    // list is not shown or nothing is ticked).
    QString brandCondition() const;
    void focusVoucher(int voucherId);

    std::unique_ptr<TDataSource> m_source;
    int m_focusVoucher = 0;
    int m_datePreset = 5;
    bool m_loading = true;
    bool m_shownOnce = false;
};

// The voucher window the register opens (draft, var voucher id, number or prefix text,
// editable, print allowed, voucher type; 0 takes the voucher's own type): true when a
// voucher was written.
bool OpenInternalVoucher(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                         bool printAllowed, int voucherType);

// The register from the main menu; false when the user holds neither right.
bool ShowInternalVoucherRegister(QWidget *owner);
