#pragma once
// A supplier tender ("Szállítói árajánlat"): the supplier, date and memo of the tender with
// its article and free-text lines, edited as a temporary voucher and written into the tender
// tables by the server. A written tender is copied into a temporary voucher to be changed or
// viewed; the copy is always dropped when the window closes without Ok, so only a new tender
// can be left suspended.

#include "parts/common/tendervoucherparts.h"

#include <QString>

class QLabel;
class TDataSet;
class TZcxGridDBTableView;

struct TSupplierTenderArgs
{
    int tempHeadId = 0, supplierId = 0;
    bool editable = true;
    QString prefix;
    // In: the tender to load (0: none); out: the tender written.
    int tenderId = 0;
};

class Tsup_ten_vou_frm : public TTenderVoucherForm
{
    Q_OBJECT
public:
    explicit Tsup_ten_vou_frm(QWidget *owner = nullptr);
    ~Tsup_ten_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TSupplierTenderArgs &args);
    int SupplierId() const { return m_supplierId; }

    QLabel *l_address1 = nullptr, *l_address2 = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    void b_newClick() override;
    void b_modifyClick() override;
    void b_deleteClick() override;
    void b_delete_allClick() override;
    void b_OkClick() override;
    void b_printClick() override;
    bool closeproc() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool write_temp();
    void read_head();
    bool write_head();
    void qmem_reread();
    void ItemScrolled() override;
    bool delete_item();
    QVariant ItemValue(const char *field) const;
    void ChooseSupplier();
    void ShowSupplier();
    // The print of the tender from its head row (the temporary one or the written one).
    bool printtender(const QVariantMap &head, TDataSet *items, bool printFlags);

    int m_loadedTender = 0, m_supplierId = 0;
    bool m_printed = false;
};

// Opens the tender modally; true when a tender was written (its id then in args.tenderId).
bool OpenSupplierTenderVoucher(TSupplierTenderArgs &args, QWidget *owner = nullptr);
