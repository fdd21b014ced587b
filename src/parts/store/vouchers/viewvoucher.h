#pragma once
// The one window through which the program shows and prints a stock movement voucher,
// posted or still temporary: its head, partner and direction, its items with their
// certified rests, storno quantities and locators, and the print by the voucher's
// prefix. ViewMoveVoucher shows it; PrintMoveVoucher prints without showing it.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// Which voucher an id names: a posted voucher or a temporary voucher head. The two are
// numbered apart, so one id can name both; the window reads only the kind it is told.
enum class TMoveVoucherKind
{
    Posted,
    Temporary
};

// The statements of the window; the item statements carry the order marker line. Each
// reads the posted branches when its "ptemp" parameter is 0, the temporary ones when 1.
QStringList MoveVoucherHeadSql();
QStringList MoveVoucherItemHeadSql();
QStringList MoveVoucherItemsSql(bool czOrSk);
QStringList MoveVoucherPriceChangesSql();

class Tview_voucher_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tview_voucher_frm(QWidget *owner = nullptr);
    ~Tview_voucher_frm() override;

    QLineEdit *e_site = nullptr, *e_prefix = nullptr, *e_date = nullptr, *e_number = nullptr,
              *e_supplier_number = nullptr, *e_partner = nullptr, *e_value = nullptr, *e_recorder = nullptr,
              *e_from_store = nullptr, *e_to_store = nullptr;
    QLabel *l_storno = nullptr, *l_currency = nullptr, *l_value = nullptr, *l_from_store = nullptr,
           *l_to_store = nullptr;
    QPlainTextEdit *m_memo = nullptr, *m_address = nullptr;
    QCheckBox *cb_own_currency = nullptr, *cb_price_changes = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_cancel = nullptr, *b_print_voucher = nullptr, *b_reservations = nullptr, *b_barcode = nullptr,
             *b_eurocode = nullptr, *b_modifying = nullptr;

    int voucherId = 0;
    TMoveVoucherKind kind = TMoveVoucherKind::Posted;
    bool printMode = false;
    bool directPrint = false;
    bool printed = false;
    QString itemOrder = QStringLiteral("item_no");

    TZRpcClientDBQuery *q_head() const { return m_head.get(); }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }
    int Direction() const { return m_direction; }
    int PartnerKind() const { return m_partnerKind; }
    double SellValueTotal() const { return m_sellValueTotal; }

    void read_head();
    void refresh(const QString &order, int moveType);
    bool b_print_voucherClick();
    // The return tag of the current item's exchange part.
    void b_eurocodeClick();

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVariant head(const char *field) const;
    bool temporary() const { return kind == TMoveVoucherKind::Temporary; }
    bool showsHomeCurrency() const;
    double shownNetValue() const;
    void showNetValue();
    void computeItemFields();
    void reloadItems();

    std::unique_ptr<TZRpcClientDBQuery> m_head, m_itemHead, m_items;
    std::unique_ptr<TDataSource> m_source;
    bool m_reloading = false;
    bool m_czOrSk = false;
    bool m_seesPurchase = false;
    int m_direction = 0;
    int m_partnerKind = 1;
    double m_sellValueTotal = 0;
    bool m_saved = false;
};

// Shows the voucher of that kind modally.
void ViewMoveVoucher(int voucherId, QWidget *owner = nullptr,
                     TMoveVoucherKind kind = TMoveVoucherKind::Posted);
// Prints the voucher of that kind without showing it, items in the given order ("item_no"
// or "locator_to, item_no"); true when it was printed.
bool PrintMoveVoucher(QWidget *sender, int voucherId, bool directPrint, const QString &order,
                      TMoveVoucherKind kind = TMoveVoucherKind::Posted);
