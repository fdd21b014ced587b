#pragma once
// A supplier tender ("Szállítói árajánlat"): the supplier, date and memo of the tender with
// its article and free-text lines, edited as a temporary voucher and written into the tender
// tables by the server. A written tender is copied into a temporary voucher to be changed or
// viewed; the copy is always dropped when the window closes without Ok, so only a new tender
// can be left suspended.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TDataSet;
class TDataSource;
class TRecordLock;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

struct TSupplierTenderArgs
{
    int tempHeadId = 0, supplierId = 0;
    bool editable = true;
    QString prefix;
    // In: the tender to load (0: none); out: the tender written.
    int tenderId = 0;
};

class Tsup_ten_vou_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsup_ten_vou_frm(QWidget *owner = nullptr);
    ~Tsup_ten_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TSupplierTenderArgs &args);
    bool Written() const { return m_written; }
    int TenderId() const { return m_tenderId; }
    int TempHeadId() const { return m_tempHeadId; }
    int SupplierId() const { return m_supplierId; }
    TZRpcClientDBQuery *Items() const { return Q_item.get(); }

    TZComboEdit *ce_cus_name = nullptr;
    QLabel *l_address1 = nullptr, *l_address2 = nullptr, *l_own = nullptr;
    TZButton *ZSpb_cusevents = nullptr;
    QLineEdit *Edit2 = nullptr, *e_memo = nullptr;
    QDateEdit *de_date = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_delete_all = nullptr,
             *b_print = nullptr, *b_Ok = nullptr, *b_cancel = nullptr;
    QCheckBox *chk_print_after = nullptr;
    // "Netto", "Áfa", "Brutto" of the lines not cancelled.
    TZCustomNumEdit *ne_netto = nullptr, *ne_afa = nullptr, *ne_brutto = nullptr;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_delete_allClick();
    void b_OkClick();
    void b_printClick();
    // Whether the window may close: the voucher dropped or kept as the user says.
    bool closeproc();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool write_temp();
    void read_head();
    bool write_head();
    void qmem_reread();
    void refresh();
    void ItemScrolled();
    bool delete_item();
    QVariant ItemValue(const char *field) const;
    void ChooseSupplier();
    void ShowSupplier();
    // The print of the tender from its head row (the temporary one or the written one).
    bool printtender(const QVariantMap &head, TDataSet *items, bool printFlags);

    std::unique_ptr<TZRpcClientDBQuery> Q_item;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TRecordLock> m_tempLock, m_tenderLock;
    int m_tempHeadId = 0, m_currentItem = 0, m_tenderId = 0, m_loadedTender = 0, m_supplierId = 0;
    QString m_prefix;
    bool m_editable = true, m_written = false, m_printed = false, m_closing = false;
};

// Opens the tender modally; true when a tender was written (its id then in args.tenderId).
bool OpenSupplierTenderVoucher(TSupplierTenderArgs &args, QWidget *owner = nullptr);
