#pragma once
// The internal voucher window ("Belső bizonylat"): a new voucher of a prefix prepared as a
// draft line by line (mixed lines, memo lines, new and used vehicles) and written by the
// server in the prefix's next number; a written voucher shown, printed, or corrected
// (head and, for the vehicle and cost-centre kinds, its lines) through a modification
// draft.

#include "controls/zform.h"
#include "invoicing/core/intvouchers.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// What the window is opened with.
struct TIntVoucherFormArgs
{
    int draftId = 0;
    int voucherId = 0;
    QString text; // the voucher number, or the prefix of a new voucher
    bool editable = false;
    bool printAllowed = true;
    int voucherType = 0;
    QString partsFilter; // "*": values at list price; another text: only items of that booking-group type
    bool listPrice = false;
    // A voucher received from another site (its id is the received voucher's): shown only.
    bool received = false;
};

class Tint_voucher_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tint_voucher_frm(QWidget *owner = nullptr);
    ~Tint_voucher_frm() override;

    QLineEdit *Edit_invoicenumber = nullptr, *edit_memo = nullptr, *e_supl_voucher = nullptr, *e_user = nullptr,
              *ZEdit2 = nullptr, *ce_own_data = nullptr;
    QDateEdit *DateEdit1 = nullptr;
    QComboBox *ce_other_data = nullptr, *LCombo_Own_costcover = nullptr, *LCombo_Other_costcover = nullptr,
              *LCombo_itemtype = nullptr;
    QPlainTextEdit *memo_other_data = nullptr, *memo_own_data = nullptr;
    QGroupBox *GBox_owndata = nullptr, *GBox_otherdata = nullptr;
    QCheckBox *ZCheckBox1 = nullptr, *chk_vt_2 = nullptr;
    QLabel *l_user = nullptr, *ZLabel5 = nullptr, *ZLabel2 = nullptr, *ZLabel3 = nullptr, *lb_storno_caption = nullptr,
           *l_itemtype = nullptr, *l_supl_voucher = nullptr, *l_own_costcover = nullptr, *l_other_costcover = nullptr;
    QWidget *Panel4 = nullptr;
    TZcxGrid *dbgrid1 = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr, *b_print = nullptr,
                *b_close = nullptr;
    std::unique_ptr<TZMemTable> q_mem;

    // Steps 1 to 8 of the opening; false when the window is not to be shown (its message
    // given).
    bool Prepare(const TIntVoucherFormArgs &args);
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_OkClick();
    void b_printClick();
    void chk_vt_2Click();
    // Whether the window may close (the draft's fate asked).
    bool closeproc();

    int DraftId() const { return m_draftId; }
    int VoucherId() const { return m_voucherId; }
    int VoucherType() const { return m_voucherType; }
    int Direction() const { return m_direction; }
    bool Written() const { return m_written; }
    bool Printed() const { return m_printed; }
    double ItemTotal() const { return m_itemTotal; }
    bool PriceColumnShown() const { return m_priceShown; }
    // The print of a written voucher: init_print_items gathers the vehicle and rental data
    // its type prints, printinvoice prints it (flag: printed right after writing), and
    // print_after_write does both for a voucher just written ("Print after write").
    void init_print_items(int voucherId, int voucherType);
    bool printinvoice(int voucherId, bool flag);
    bool print_after_write(int voucherId);

protected:
    // Closing other than by OK or Close asks for the draft first.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The main window's part-search key: true when it was that key (the search opened).
    bool partSearchKey(const QKeyEvent *key);
    void setHeadFieldsVisible();
    void readHead(const QVariantMap &head);
    QVariantMap writtenHead() const;
    void qmemReread(int id);
    void refresh();
    void afterScroll();
    bool writeHead();
    QVariant rowValue(const char *field) const;
    // The draft line just written by an editor, shown in the list (added, or in place of
    // the written line it changes) and made the current row.
    void takeDraftItem(int tempItemId);
    // The line editor of the item type, for a new line or for the current row; the draft
    // line written comes back (0 when none was).
    int runItemEditor(int type, bool fromRow, bool editable);
    QString itemSetSql() const;
    void layOutByDirection();

    std::unique_ptr<TDataSource> m_source;
    int m_draftId = 0, m_voucherId = 0, m_voucherType = 0, m_direction = 0;
    QString m_prefix, m_partsFilter;
    bool m_editable = false, m_printAllowed = false, m_listPriceSign = false;
    bool m_loading = true;
    int m_currentItem = 0, m_currentOriginal = 0;
    bool m_modifyAllowed = false;
    double m_itemTotal = 0;
    int m_vehicleItems = 0;
    bool m_written = false, m_printed = false, m_priceShown = false;
    // What init_print_items read for the next print (print field by name); emptied by the print.
    QHash<QString, QString> m_printItems;
    bool m_closingByButton = false;
    int m_defaultBookId = 0;
    enum class ItemSet
    {
        Draft,
        Written,
        ListPrices,
        Parts,
        Received
    } m_itemSet = ItemSet::Draft;
    bool m_received = false;
};

// The voucher window; shown modally it gives back whether the voucher was written (and
// its id), otherwise the voucher is only printed and the result is whether it printed.
bool ShowInternalVoucherForm(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                             bool printAllowed, bool modal, int voucherType, const QString &partsFilter,
                             bool listPrice);
bool ShowInternalVoucherOfType(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                               bool printAllowed, int voucherType, const QString &partsFilter);
bool ShowInternalVoucher(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                         bool printAllowed, const QString &partsFilter);
// A voucher another site sent (by its received id), shown read-only.
void ShowReceivedInternalVoucher(QWidget *owner, int receivedId);
