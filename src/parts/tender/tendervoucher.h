#pragma once
// The customer tender ("Tender"): the buyer, validity, memo, vehicle and sale direction of
// a parts quotation with its priced lines, worked on as a temporary voucher and written by
// the server as a numbered tender. A written tender is copied into a temporary voucher to
// be viewed, or to be saved as a new tender; an unfinished new one may be kept as an
// incomplete voucher and resumed. For the parts counter the window shows the counter's
// tender lines without a voucher of its own.

#include "controls/zform.h"
#include "workshop/partscatalogue.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TRecordLock;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TTenderVoucherRequest;

class Tten_vou_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tten_vou_frm(QWidget *owner = nullptr);
    ~Tten_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TTenderVoucherRequest &request);
    bool Written() const { return m_written; }
    int TenderId() const { return m_tenderId; }
    int TempHeadId() const { return m_tempHeadId; }
    int CustomerId() const { return m_customerId; }
    int CarId() const { return m_carId; }
    TZRpcClientDBQuery *Items() const { return Q_item.get(); }

    TZComboEdit *ce_cus_name = nullptr, *ce_plate = nullptr, *ce_vin = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLabel *l_own = nullptr;
    TZButton *ZSpb_cusevents = nullptr;
    QLineEdit *Edit2 = nullptr, *e_memo = nullptr, *e_cre_time = nullptr;
    QDateEdit *de_date = nullptr, *de_valid_to = nullptr;
    QComboBox *export_type = nullptr;
    TZcxGridDBTableView *DbGrid1 = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_delete_all = nullptr,
             *b_print = nullptr, *b_xls = nullptr, *b_style_help = nullptr, *b_Ok = nullptr, *b_cancel = nullptr;
    // The parts catalogue for the vehicle ("EPC hívás") and the shopping-list import.
    TZButton *b_start_EPC = nullptr, *btnECAT = nullptr;
    QCheckBox *chk_print_after = nullptr, *chk_print_freestore = nullptr;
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
    // Prints the written tender as its writing does, the window's voucher left aside.
    bool print_after_write(int tenderId);
    // The lines read again from the server.
    void qmem_reread();
    void b_start_EPCClick();
    // The catalogue's shopping list (Mercedes sessions), else a chosen ECAT list, as lines.
    void btnECATClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool write_temp();
    void read_head();
    bool write_head();
    bool new_head();
    void refresh();
    void ItemScrolled();
    bool delete_item(int itemId, bool original);
    QVariant ItemValue(const char *field) const;
    QVariant RowValue(int row, const char *field) const;
    void ChooseBuyer();
    // A buyer chosen in the window: its sale direction and its prices on the lines.
    void customer_datas();
    void ChooseCar();
    void export_typeChanged();
    bool exportFlag() const;
    bool printtender(const QVariantMap &head, bool afterWrite);
    // The parts become lines of the voucher (its head made first); false when nothing
    // was written.
    bool WriteShoppingListItems(const QStringList &parts, const QStringList &quantities,
                                const QVariant &brandId);
    void reject() override;

    std::unique_ptr<TZRpcClientDBQuery> Q_item;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TRecordLock> m_tempLock, m_tenderLock;
    int m_tempHeadId = 0, m_currentItem = 0, m_tenderId = 0, m_customerId = 0, m_carId = 0;
    int m_homeDecimals = 2;
    QString m_prefix;
    bool m_editable = true, m_written = false, m_closing = false, m_loading = false, m_companion = false;
    bool m_warnNullPrice = false, m_prohibitNullPrice = false, m_catalogueMode = false;
    TPartsCatalogueLink m_catalogue;
};

// Opens the tender as the request asks; modal: true when a tender was written (its id then
// in request.tenderId). As the counter's companion the window shows the counter's voucher.
bool OpenTenderVoucher(TTenderVoucherRequest &request);

// Prints a written tender as after writing, without showing the window; whether it printed.
bool PrintWrittenTender(QWidget *owner, int tenderId);
