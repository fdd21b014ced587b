#pragma once
// The customer tender ("Tender"): the buyer, validity, memo, vehicle and sale direction of
// a parts quotation with its priced lines, worked on as a temporary voucher and written by
// the server as a numbered tender. A written tender is copied into a temporary voucher to
// be viewed, or to be saved as a new tender; an unfinished new one may be kept as an
// incomplete voucher and resumed. For the parts counter the window shows the counter's
// tender lines without a voucher of its own.

#include "parts/common/tendervoucherparts.h"
#include "workshop/partscatalogue.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZcxGridDBTableView;
struct TTenderVoucherRequest;

class Tten_vou_frm : public TTenderVoucherForm
{
    Q_OBJECT
public:
    explicit Tten_vou_frm(QWidget *owner = nullptr);
    ~Tten_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TTenderVoucherRequest &request);
    int CustomerId() const { return m_customerId; }
    int CarId() const { return m_carId; }

    TZComboEdit *ce_plate = nullptr, *ce_vin = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLineEdit *e_cre_time = nullptr;
    QDateEdit *de_valid_to = nullptr;
    QComboBox *export_type = nullptr;
    TZcxGridDBTableView *DbGrid1 = nullptr;
    TZButton *b_xls = nullptr, *b_style_help = nullptr;
    // The parts catalogue for the vehicle ("EPC hívás") and the shopping-list import.
    TZButton *b_start_EPC = nullptr, *btnECAT = nullptr;
    QCheckBox *chk_print_freestore = nullptr;

    void b_newClick() override;
    void b_modifyClick() override;
    void b_deleteClick() override;
    void b_delete_allClick() override;
    void b_OkClick() override;
    void b_printClick() override;
    bool closeproc() override;
    // Prints the written tender as its writing does, the window's voucher left aside.
    bool print_after_write(int tenderId);
    // The lines read again from the server.
    void qmem_reread();
    void b_start_EPCClick();
    // The catalogue's shopping list (Mercedes sessions), else a chosen ECAT list, as lines.
    void btnECATClick();

protected:
    void closing() override;
    void showEvent(QShowEvent *event) override;

private:
    bool write_temp();
    void read_head();
    bool write_head();
    bool new_head();
    bool delete_item(int itemId, bool original);
    QVariant ItemValue(const char *field) const;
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

    void ItemScrolled() override;
    int m_customerId = 0, m_carId = 0;
    int m_homeDecimals = 2;
    bool m_loading = false, m_companion = false;
    bool m_warnNullPrice = false, m_prohibitNullPrice = false, m_catalogueMode = false;
    TPartsCatalogueLink m_catalogue;
};

// Opens the tender as the request asks; modal: true when a tender was written (its id then
// in request.tenderId). As the counter's companion the window shows the counter's voucher.
bool OpenTenderVoucher(TTenderVoucherRequest &request);

// Prints a written tender as after writing, without showing the window; whether it printed.
bool PrintWrittenTender(QWidget *owner, int tenderId);
