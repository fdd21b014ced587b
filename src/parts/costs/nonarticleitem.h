#pragma once
// The non-article line of a supplier invoice ("Receip non article item"): a service,
// freight, cost or manufacturer's credit booked by a booking title, with its cost cover,
// site, brand, project, confirmed vehicle order number, reference invoice and factory
// invoice flag. Quantity, price, net, VAT and gross follow each other on exact decimals
// (parts/core/nonarticleamounts.h). The line is checked (plausibility questions, the
// required fields, a pending cost allocation or claim division) and written as a line
// of type 7 of the invoice's temporary voucher, amounts in home currency beside those
// typed; its item number is read back after the first write.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/core/nonarticleamounts.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;

// The line and its setting, as the supplier invoice hands it over and takes it back.
struct TNonArticleItemRequest
{
    QWidget *owner = nullptr;
    // Out: the line was saved with the keypad's plus key; the caller opens the next one.
    bool again = false;
    int headId = 0;
    // The stored invoice line it was read from (0 for a new line).
    int storedItemId = 0;
    int itemNo = 0;
    int taxId = 0, exportType = 0, unitId = 0, supplierOrderId = 0, partnerId = 0, bookId = 0,
        costCoverId = 0;
    // Negative: a correction line (the label asks for the right sign).
    int sign = 1;
    int agentId = 0, referenceInvoiceId = 0;
    // In and out.
    int siteId = 0, brandId = 0;
    double price = 0, quantity = 0, net = 0, taxRate = 0, vat = 0;
    // Invoice currency to home currency.
    double rate = 1;
    QString description, memo, ownOrderNumber, projectGuid, referenceInvoiceText;
    int currencyId = 0;
    QString currencyText, currencyIso;
    int decimals = 2;
    // In and out: 0 for a new line; negative for a line the caller holds only itself.
    int tempId = 0;
    bool editable = true, grossDriven = false, noVat = false, amountsEditable = true;
    QDate vatDate;
    bool hasSubcontractorItems = false, mayReturnVat = false, factoryInvoiceItem = false,
         vatCodeEditable = true;
    QString variableSymbol;
    bool notPrevInvoice = false;
    // The main window shows its site and brand fields.
    bool siteShown = false, brandShown = false;
};

class Treceitem_1_frm : public TZForm
{
    Q_OBJECT
public:
    Treceitem_1_frm(TNonArticleItemRequest &request, QWidget *owner);
    ~Treceitem_1_frm() override;

    QSpinBox *ce_itemno = nullptr;
    TZComboEdit *e_booking_code = nullptr;
    QLineEdit *e_booking_description = nullptr, *e_description = nullptr, *e_memo = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_price = nullptr, *ne_value = nullptr, *ne_taxrate = nullptr,
                    *ne_taxvalue = nullptr, *ne_brutto = nullptr, *ne_divided = nullptr;
    QComboBox *dbc_unit = nullptr, *lc_vat_code = nullptr, *dbc_costcover = nullptr, *dbc_site = nullptr,
              *dbc_brand = nullptr;
    QLabel *l_akt_dev = nullptr, *l_sign = nullptr, *l_ordernumber = nullptr, *l_divided = nullptr,
           *l_ref_inv = nullptr, *l_variable_symbol = nullptr, *l_netvalue = nullptr, *l_project = nullptr;
    TZComboEdit *ce_ordernumber = nullptr, *e_ref_inv = nullptr, *e_project = nullptr;
    QCheckBox *cbVHC_FACTORY_INV_INDICATOR = nullptr, *chk_not_prev_invoice = nullptr,
              *chk_may_return_vat = nullptr;
    QLineEdit *e_variable_symbol = nullptr, *e_project_name = nullptr;
    QGroupBox *gb_order = nullptr;
    QLineEdit *e_order_number = nullptr;
    TZCustomNumEdit *ne_order_quantity = nullptr;
    // Links the line to another open supplier order item of the partner.
    QPushButton *b_sup_order = nullptr;
    QWidget *p_fields = nullptr;
    QPushButton *btn_terms = nullptr, *btn_divide = nullptr, *btnVhcClaimsDivide = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;

    void b_sup_orderClick();
    int SupplierOrderId() const { return m_r.supplierOrderId; }

    // The title chosen, the totals of its allocation and claim division.
    int BookId() const { return m_bookId; }
    QString ConfirmedOrderNumber() const { return m_confirmedOrder; }
    qiro::Decimal AllocatedTotal() const { return m_terms; }
    qiro::Decimal ClaimTotal() const { return m_claims; }
    // True while the button shows nothing pending.
    static bool ButtonSettled(const QPushButton *button);

    void bOkClick();
    // Checks and writes the line; the sender is the button that needs the line on the server.
    bool write_item(QObject *sender);
    bool verify(QObject *sender);
    void e_booking_codeButtonClick();
    void ce_ordernumberButtonClick();
    void e_ref_invButtonClick();
    void btn_termsClick();
    void btn_divideClick();
    void btnVhcClaimsDivideClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void run(const std::function<void()> &work);
    qiro::Decimal num(TZCustomNumEdit *edit) const;
    void setNum(TZCustomNumEdit *edit, const qiro::Decimal &value, int decimals);
    qiro::parts::TNonArticleAmounts amounts() const;
    void showAmounts(const qiro::parts::TNonArticleAmounts &a);
    void amountStep(void (*step)(qiro::parts::TNonArticleAmounts &));
    void grossLock();
    void netChanged();
    void vatCodeChanged();
    void costCoverLeft();
    void bookingCodeEdited();
    // Leaving the title's code, the order number and the reference invoice.
    void bookingCodeLeft();
    void orderNumberLeft();
    void referenceInvoiceLeft();
    // The keypad's plus: true when it was taken (outside the description).
    bool keypadPlus(QKeyEvent *event);
    void orderNumberEdited();
    // The title's settings: the buttons, the VAT code, the required order number and
    // the totals already allocated and divided. Initial mode applies even an empty code.
    void set_booking_datas(bool initial);
    void set_vhc_claim();
    void enable_receitem_divide();
    void refreshReferenceRequirement();
    bool referenceRequired() const;
    qiro::Decimal homeAmount(const qiro::Decimal &amount) const;
    void setButtonSettled(QPushButton *button, bool settled);
    int lookupTempId() const { return m_r.tempId > 0 ? m_r.tempId : 0; }
    void readItemNumber();

    TNonArticleItemRequest &m_r;
    QVariantMap m_title;
    int m_bookId = 0, m_presetTaxId = 0, m_homeDecimals = 2;
    QString m_confirmedOrder, m_previousTitleName;
    qiro::Decimal m_terms, m_claims;
    bool m_loading = true, m_orderRequired = false, m_newLine = true, m_fieldLeaving = false;
};

// Opens the dialog for the line; true when it was saved with OK, and also when a new line
// had to be written for a division and the dialog was then cancelled. The request then
// holds the temporary id, site, brand and the again flag.
bool EditNonArticleReceiptItem(TNonArticleItemRequest &request);
