#pragma once
// The sale prices of a part ("Sale prices"): the dated price rows, a new price from today
// or later proposed from the purchase price and a margin group, and the change or the
// removal of a price that has not started yet. One window with the list above and the
// edit panel below; nothing is locked on the server.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

namespace qiro::parts {

// The proposed sale price: the purchase price at the margin (from the top), rounded to
// the home currency's decimals; none at a margin of 100 or more.
std::optional<double> ProposedSalePrice(double purchasePrice, double marginPercent, int decimals);
// Whether a price row may be changed or deleted: it starts after now and has no end.
bool SalePriceChangeable(const QDateTime &validFrom, const QDateTime &validTo, const QDateTime &now);
// The start sent with a save: empty when the day is today, else the date and time.
QVariant SalePriceStartParam(const QDateTime &start, const QDate &today);

} // namespace qiro::parts

struct TSellPricesArgs
{
    int artId = 0, defSupplierId = 0;
    // The part's number, a blank and its name.
    QString artText;
    bool newAllowed = false, modifyAllowed = false;
    double purchasePrice = 0;
};

class Tsellprice_frm : public TZForm
{
    Q_OBJECT
public:
    Tsellprice_frm(const TSellPricesArgs &args, QWidget *owner = nullptr);
    ~Tsellprice_frm() override;

    QLineEdit *ce_article = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QWidget *pnl_edit = nullptr;
    QDateTimeEdit *de_valid_from = nullptr;
    QDoubleSpinBox *ne_sell_price = nullptr, *ne_sell_price_1 = nullptr, *ne_purchase = nullptr;
    QComboBox *dbc_margin = nullptr;
    QLabel *l_sell_price_1 = nullptr, *l_purchase = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_list = nullptr, *b_close = nullptr,
             *b_ok = nullptr, *b_cancel = nullptr;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    // 0: browsing, 1: a new price, 2: a price changed.
    int EditMode() const { return m_mode; }

    void Refresh();
    void b_newClick();
    void b_modClick();
    void b_delClick();
    void b_okClick();
    void b_cancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void showRow();
    void setEditing(bool editing);
    void loadMargins();
    double marginValue(int marginId) const;
    void propose(double lastPrice);
    bool canChangePrices() const;
    QVariant rowValue(const char *field) const;

    TSellPricesArgs m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_currentId = 0, m_rememberedId = 0;
    int m_mode = 0;
    bool m_loading = false;
    double m_rushMultiplier = 0;
    int m_decimals = 2;
};

// The sale prices window of a part, modally.
void ShowSellPrices(const TSellPricesArgs &args, QWidget *owner = nullptr);
