#pragma once
// The site order voucher ("Site order"): an order between two sites of the dealer. Buyer
// order kinds 2 and 4 are orders another site places at this one, supplier order kinds 9
// and 10 orders this site places at another. The order is edited as a temporary voucher
// (items of kind 3) and handed to the server on OK, which writes the order and drops the
// temporary rows; closing without OK drops the voucher or keeps it for later.

#include "controls/zform.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QLabel;
class QLineEdit;
class TDataSource;
class TRecordLock;
class TZButton;
class TZDBLookupComboBox;
class TZMemo;
class TZMemTable;
class TZcxGridDBTableView;
struct TOrderVoucherKeys;
struct TSiteOrderVoucherRequest;

class TSite_order_vou_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TSite_order_vou_frm(QWidget *owner = nullptr);
    ~TSite_order_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TSiteOrderVoucherRequest &request);
    bool Written() const { return m_written; }
    int OrderHeadId() const { return m_headId; }
    int TempHeadId() const { return m_tempHeadId; }
    int OrderState() const { return m_state; }
    bool Editable() const { return m_editable; }
    TZMemTable *Rows() const { return q_mem.get(); }
    // The numbers of the orders written while the window was open, each ended by a CR.
    QString WrittenNumbers() const { return m_writtenNumbers; }

    QLineEdit *e_order_number = nullptr, *e_supply_voucher = nullptr, *e_date = nullptr, *e_status = nullptr;
    TZMemo *m_memo = nullptr, *memo_site = nullptr, *memo_other_site = nullptr;
    QLabel *l_site = nullptr, *l_other_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr, *dbc_other_site = nullptr;
    TZcxGridDBTableView *DbGrid1 = nullptr;
    TZButton *b_new = nullptr, *b_mod_rec = nullptr, *b_deleteall = nullptr, *b_print = nullptr, *b_xls = nullptr,
             *b_Ok = nullptr, *b_close = nullptr;

    void b_newClick();
    void b_mod_recClick();
    void b_deleteallClick();
    void b_printClick();
    void b_OkClick();
    void b_closeClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool buyerKind() const { return m_kind == 2 || m_kind == 4; }
    bool write_temp();
    void read_head();
    void refresh();
    void rowChanged();
    bool write_head();
    bool write_order(bool dropTemp);
    bool closeproc();
    bool print(bool fromOrder);
    void otherSiteChanged();
    void showAddress(TZMemo *memo, int siteId);
    void showStateName(int state);
    QVariant RowValue(const char *field) const;
    int RowStyle(int position) const;
    TOrderVoucherKeys Keys();

    std::unique_ptr<TZMemTable> q_mem;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TRecordLock> m_tempLock, m_orderLock;
    QVariantMap m_head;
    QString m_writtenNumbers;
    int m_tempHeadId = 0, m_currentItem = 0, m_headId = 0, m_state = 0, m_kind = 0, m_otherSite = 0;
    bool m_loading = false, m_editable = true, m_written = false, m_changed = false, m_closing = false,
         m_printed = false, m_printAfterWrite = false, m_openedWithOrder = false;
};

// Opens the voucher modally; true when an order was written (its id then in request.headId).
bool OpenSiteOrderVoucher(TSiteOrderVoucherRequest &request);
