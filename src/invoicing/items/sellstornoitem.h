#pragma once
// The credit line editor of the sales invoice and the credit note (`Tsell_storno_item_frm`,
// "Sell storno item"): one part line (item type 1) of a temporary voucher with a negative
// quantity, a part the buyer returns. It checks the part, the stock, the locator and the
// returnable quantity, computes the line in the home and the invoice currency (exact
// decimals, home amounts in the home currency's decimals, invoice amounts in the
// currency's) and writes the temporary item.
//
// The credit receipt confirmation (`Trep_storno_mail`): a one-page letter in which the
// buyer confirms that a credit note arrived, printed after an invoice whose gross is
// negative.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
namespace qiro::report {
class TZBandReport;
}

// What the credit line editor is opened with and what it gives back.
struct TSellStornoItemArgs
{
    int tempHeadId = 0;
    int itemNo = 0;
    int customerId = 0;
    int articleId = 0;
    int discountId = 0;
    int pmDiscountId = 0;
    int taxId = 0;
    int unitId = 0;
    int fromType = 1; // source kind: 1 and 4 are stocks, 3 a consignment at a customer
    int stockId = 0;
    int kshId = 0;
    int originalId = 0; // the invoice line credited: price, discount and part are then fixed
    int currencyId = 0;
    int currencyDecimals = 2;
    int agentId = 0;
    qiro::Decimal price, quantity, freeStock, discountPercent, taxRate;
    qiro::Decimal returnable; // what the credited line still holds
    qiro::Decimal currPrice;
    qiro::Decimal rate = qiro::Decimal(1);
    QString articleText, memo, locator, originalInvNumber, currencyName;
    bool isExport = false;
    bool stocked = false;
    int exportType = 1;
    int refInvoiceId = 0;
    QString refInvoiceNumber;
    bool notPrevInvoice = false;
    bool editable = true;
    int tempItemId = 0; // in/out
};

class Tsell_storno_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsell_storno_item_frm(TSellStornoItemArgs &args, QWidget *owner = nullptr);
    ~Tsell_storno_item_frm() override;

    TZComboEdit *ce_part = nullptr, *e_ref_inv = nullptr;
    QSpinBox *CurrencyEdit6 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr, *e_loc = nullptr;
    TZCustomNumEdit *ne_disc = nullptr, *ne_price = nullptr, *ne_curr_price = nullptr, *ne_q = nullptr,
                    *ne_freesum = nullptr, *CurrencyEdit7 = nullptr, *ne_listprice = nullptr, *ne_taxrate = nullptr;
    QLabel *l_def_dev = nullptr, *l_akt_dev = nullptr, *l_partname = nullptr;
    QComboBox *dbc_stock = nullptr, *lc_vat_code = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QCheckBox *chk_by_name = nullptr, *chk_not_prev_invoice = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    void ce_partButtonClick();
    void ne_priceChange();
    void ne_qExit();
    void ne_discExit();
    void lc_vat_codeKeyValueChanged();
    void dbc_unitCloseUp();
    void dbc_stockCloseUp();
    void e_ref_invButtonClick();
    bool verify(int fromType, int stockId);
    void bOkClick();

    // The line's values from a quantity (its sign is ignored: a credit is negative), the
    // price in both currencies, the discount and the VAT rate.
    struct Values
    {
        qiro::Decimal value, taxValue, currNetto, currVat;
    };
    static Values LineValues(qiro::Decimal quantity, qiro::Decimal price, qiro::Decimal currPrice,
                             qiro::Decimal discountPercent, qiro::Decimal taxRate, bool discountToPrice,
                             int homeDecimals, int currencyDecimals);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;

private:
    qiro::Decimal num(TZCustomNumEdit *edit) const;
    void setNum(TZCustomNumEdit *edit, qiro::Decimal value);
    qiro::Decimal toCurrency(qiro::Decimal price) const;
    int stockType() const;
    bool write();

    TSellStornoItemArgs &m_args;
    bool filling = false;
    int m_customerArticleId = 0;
    int m_unitId = 0;
    bool m_discountToPrice = false;
    int m_homeDecimals = 2;
};

// True when the editor closed with OK; the item id comes back in the arguments.
// Fills the line's part of the arguments (from the item number on) from a row of the
// temporary voucher's items, read by field name.
void LoadStornoItemArgs(TSellStornoItemArgs &a, const std::function<QVariant(const QString &)> &row);
bool EditSellStornoItem(QWidget *owner, TSellStornoItemArgs &args);

// The letter text with its "%s" (date) and "%n" (amount) placeholders filled in the order
// they stand; a text with only one of them gets that one.
QString CreditConfirmationText(const QString &letter, const QDate &date, const QString &amount);

struct TCreditConfirmation
{
    QString letter, invoiceNumber, buyerName, buyerPostcode, buyerAddress, buyerCity;
    qiro::Decimal amount;
    QDate date;
};
// The one-page letter as the report engine lays it out.
std::unique_ptr<qiro::report::TZBandReport> BuildCreditConfirmation(const TCreditConfirmation &data);
// Prints the letter (nothing without a letter text): straight to the default printer, or
// after the question through the print dialog.
void PrintCreditNoteConfirmation(const QString &letter, const QString &invoiceNumber, const QString &buyerName,
                                 bool printDirectly, qiro::Decimal amount, const QDate &date,
                                 const QString &buyerPostcode, const QString &buyerAddress, const QString &buyerCity);
