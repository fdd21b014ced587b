#pragma once
// The receipt item dialog ("Receipt item"): one article line of a temporary receipt (a
// supplier invoice's line, or a receipt without a bill). The part found through the part
// search, its store and locator with the free stock there, the quantity and unit, the
// net price with net, VAT and gross in the invoice's currency following each other
// (parts/core/certifyamounts.h), the VAT code (a code not yet valid on the VAT date gives
// way to its predecessor), the reference invoice of a credit line; checked and written as
// a line of the voucher, its amounts converted to the home currency.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/core/certifyamounts.h"

#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
struct TReceiptItemEdit;

class Trece_item_frm : public TZForm
{
    Q_OBJECT
public:
    Trece_item_frm(TReceiptItemEdit &request, QWidget *owner);
    ~Trece_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *CurrencyEdit6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *dbc_stock = nullptr;
    QLineEdit *e_cus = nullptr;
    QLineEdit *e_loc = nullptr;
    TZCustomNumEdit *ne_q = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZCustomNumEdit *ne_price = nullptr, *ne_value = nullptr, *ne_taxvalue = nullptr, *ne_brutto = nullptr;
    TZCustomNumEdit *ne_taxrate = nullptr, *ne_freesum = nullptr, *CurrencyEdit7 = nullptr;
    QComboBox *lc_vat_code = nullptr;
    QLabel *l_akt_dev = nullptr;
    QLineEdit *Edit3 = nullptr;
    TZComboEdit *e_ref_invoice = nullptr;
    QLabel *l_ref_invoice = nullptr;
    QCheckBox *chk_not_prev_invoice = nullptr;
    QCheckBox *chk_may_return_vat = nullptr;
    QLineEdit *e_sup_inv_number = nullptr, *e_bdata_szallev = nullptr;
    // The project of the line: its guid in the edit, its name beside it.
    TZComboEdit *e_project = nullptr;
    QLineEdit *e_project_name = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;
    // The proposed new sell price of the part and its margin.
    QGroupBox *gb_sellprice = nullptr;
    QCheckBox *chk_sellprice = nullptr;
    QComboBox *cdb_margin = nullptr;
    TZCustomNumEdit *e_marginvalue = nullptr, *ce_sellprice = nullptr, *ce_sellprice_br = nullptr;
    // The proposed purchase price: of a stock replenishment or of a rush order.
    QGroupBox *rgrp_suplpricetype = nullptr;
    QRadioButton *rb_stockfill = nullptr, *rb_rush = nullptr;
    // Part of the received quantity into a reclamation store.
    QGroupBox *grp_alt_stock = nullptr;
    QComboBox *dbc_stock_x = nullptr;
    TZCustomNumEdit *ne_q_x = nullptr;
    QLineEdit *ne_loc_x = nullptr;
    // The number the part is invoiced under, with its name.
    QWidget *p_inv_partnumber = nullptr;
    TZComboEdit *ce_inv_partnumber = nullptr, *e_inv_partname = nullptr;
    QPushButton *btn_partmod = nullptr, *btn_billing_data = nullptr;

    // The part search for the typed text.
    void ce_partButtonClick();
    void bOkClick();
    bool verify(int destinationType, int destinationId);
    // Links the line to an open line of the supplier's orders for the part.
    void chooseSupplierOrder();
    // The buyer orders the received part will serve, when the caller asked for them.
    void listBuyerOrdersToReserve();
    // The part's sell price and margin as the master keeps them.
    void readSellPrice();
    void sellPriceEditable();
    void marginChosen();
    void marginValueChanged();
    void sellNetLeft();
    void sellGrossLeft();
    // Notices (the line is still saved) of a part without a sell price and of a sell price
    // below the expected margin.
    void sellPriceAlarms(const qiro::parts::TReceiptAmounts &a);
    // A changed sell price and its margin, stored together or not at all.
    void writeSellPrice();
    // The invoice a credit line corrects, chosen from the supplier's invoices.
    void e_ref_invoiceButtonClick();
    // The importer's billing line of the invoice for the part: found, it gives quantity
    // and price and locks the amounts; not found, the amounts are free again.
    void billingDataSearch();
    // Links the line to a billing line chosen in the billing-data window.
    void btn_billing_dataClick();
    // The invoicing part number the server keeps for the part, while none is chosen.
    void readInvoicePartNumber();
    void invPartNumberButtonClick(TZComboEdit *edit);
    // The part's master card, or the part information search where it cannot be edited.
    void btn_partmodClick();
    // The purchase price of the kind chosen.
    void priceTypeClicked();
    // The supplier price kind sent to the part search and the price lookup.
    int supplierPriceType() const;
    // The quantity, price and free stock follow a changed unit.
    void unitChanged();
    // The scanner's suffix: the part typed is looked up, then the line goes on to what it
    // still lacks or is confirmed.
    void barcodeSuffix();
    // What the caller asked to happen at once: a scanned part number taken, or an
    // automatic quantity confirmed. True when that closed the dialog.
    bool confirmAtOpening();
    // The caller's rows get the line as confirmed.
    void updateCallerRows(bool newLine, const QString &partNumber, const QString &partName, int destinationType,
                          int destinationId, const QString &storeName);
    // Whether the dialog was on screen (a line confirmed at opening never is).
    bool wasShown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void run(const std::function<void()> &work);
    qiro::Decimal num(TZCustomNumEdit *edit) const;
    void setNum(TZCustomNumEdit *edit, const qiro::Decimal &value, int decimals);
    qiro::parts::TReceiptAmounts amounts() const;
    void showAmounts(const qiro::parts::TReceiptAmounts &a);
    void totals();
    void priceLeft();
    void quantityLeft();
    void netLeft();
    void vatLeft();
    void grossLeft();
    void vatCodeChanged();
    // The exemption code of an import line's direction (the part's code where the direction
    // has none); 0 on a domestic or a group line.
    int importExemptionTaxId(int partTaxId) const;
    // The code chosen with its rate, without the recalculation a user's choice runs.
    void showVatCode(int taxId);
    void storeChanged();
    void partTextEdited();
    void partLeft();
    bool czechOrSlovak() const;
    // The reference invoice is asked for while the quantity is negative.
    void referenceInvoiceRequired();
    // The margin list, read again, on the group given.
    void fillMargins(int selected);
    // Insert in the margin list: the margin groups to choose or change one.
    void marginMaster();
    // A key that is the scanner's suffix where it arrived.
    bool isSuffixKey(const QKeyEvent *event, const QObject *watched) const;
    void focusOnShowing();
    // The supplier's list price proposals for a part that has no article card yet.
    void readSupplierRefProposal();
    void scanned(const QString &code);
    void lockAmounts(bool locked);
    void showReclamationBox();
    void reclamationStoreChanged();
    bool reclamationQuantityFits();
    bool reclamationWanted() const;

    TReceiptItemEdit &m_r;
    bool m_busy = false;
    qiro::Decimal m_openQuantity;
    int m_supplierRefId = 0, m_orderPartId = 0;
    qiro::Decimal m_originalSellPrice;
    int m_homeDecimals = 2;
    int m_systemPriceType = 0, m_orderTypeId = 0;
    // Billing data fixes price and amounts.
    bool m_amountsLocked = false;
    // The invoicing part number chosen (empty while none is).
    QString m_invPartNumber;
    // The unit the quantity and price are in.
    int m_unitId = 0;
    bool m_shown = false;
    // The scanner's suffix character (none without scanning).
    QString m_suffix;
    // Where the supplier decides the part number, the line's parts are the supplier's.
    bool m_uniqueSupplierParts = false;
};

// The dialog for the request; true when the line was written (request.tempId).
bool EditReceiptItem(TReceiptItemEdit &request);

// A voucher line's values for the dialog, read by column name (ITEM_NO, ART_ID,
// ART_NUMBER, DESCRIPTION, UNIT_ID, TO_ID, TAX_ID, TAX_RATE, CURR_VAT, CURR_NETTO,
// QUANTITY, CURR_PRICE, MEMO, LOCATOR_TO, SUP_ORDER, BILLING_DATA_ID, ORIGINAL_ID,
// KSH_ID, PROJECTGUID, SHIPMENT_NOTE_NUM, SUPPLIER_INVOICE_NUMBER, ITEM_DATE).
void TakeReceiptItemLine(TReceiptItemEdit &request, const std::function<QVariant(const char *)> &value);
