#pragma once
// The line editors of the sales invoice: the non-article line (`Tsell_item_1_frm`: a
// service, fee or charge classified by booking title, VAT code, statistical number, cost
// cover and project, optionally stored as a saved line for every clerk to pick again), the
// memo line (`Tsell_memo_frm`) and the deposit-to-offset dialog (`Tnew_deposit_frm`). Each
// edits one line of the caller's temporary voucher and writes it there on OK; amounts are
// exact decimals rounded to the invoice currency's decimals (invoicing/core/selltotals.h).

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TDataSet;
class TDataSource;
class TZComboEdit;

// What the non-article editor is opened with and what it gives back.
struct TSellNonArticleItemArgs
{
    bool addNext = false;       // out: confirmed with the numeric-pad plus key
    bool itemNoChanged = false; // out: the confirmed item number differs from the one given
    int tempHeadId = 0;
    int itemNo = 0;
    int customerId = 0;
    int discountId = 0;
    int taxId = 0;
    int exportType = 1;
    int unitId = 0;
    int bookId = 0;
    int costCoverId = 0;
    int kshId = 0; // 0 or less: none
    int sign = 1; // -1 on credit notes: the discount is written negative
    int currencyDecimals = 2;
    int agentId = 0;
    qiro::Decimal price, quantity, net, vat, discountPercent, taxRate;
    qiro::Decimal rate = qiro::Decimal(1);
    QString description, memo, orderNo, projectGuid, currencyCode;
    bool printOnlyValue = false;
    // The caller's in-memory item table: its current row takes the confirmed line.
    TDataSet *itemTable = nullptr;
    int tempItemId = 0; // in/out; negative: the line lives only in the caller's memory
    bool editable = true;
    bool amountsEditable = true;
    bool vatExemption = false; // the buyer or the invoice is exempt: the exemption code applies
    bool depositKind = false;  // the invoice is a deposit invoice (kind 5 or 13)
    bool itemNoEditable = false;
    QDate vatDate;          // the VAT code must be valid on it; invalid: no check
    bool valueOnly = false; // with amounts locked: gross-driven, the cost cover optional
    int tempTypeId = 7;
    bool correctionMode = false;
    qiro::Decimal originalValue;
    int originalItemId = 0;
    bool memoryOnly = false; // nothing is written to the server, only the item table
    bool vatLocked = false;
    bool descriptionEditable = false; // with amounts locked the description stays editable
    bool orderNoLocked = false;
    int itemType = 0; // the line's item type, told to the online VAT check (2 counts as 0)
    QString variableSymbol;
    // The invoice a line refers to (a negative line: the invoice it corrects), and that
    // there is none.
    int refInvoiceId = 0;
    QString refInvoiceNumber;
    bool notPrevInvoice = false;
};

class Tsell_item_1_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsell_item_1_frm(TSellNonArticleItemArgs &args, QWidget *owner = nullptr);

    QSpinBox *CurrencyEdit6 = nullptr; // item number
    QComboBox *e_booking_code = nullptr, *lc_vat_code = nullptr, *dbc_unit = nullptr, *dbc_costcover = nullptr;
    QLineEdit *e_description = nullptr, *ne_q = nullptr, *ne_price = nullptr, *ne_disc = nullptr,
              *ne_netto = nullptr, *ne_vat = nullptr, *ne_brutto = nullptr, *e_variable_symbol = nullptr,
              *ce_disc = nullptr;
    TZComboEdit *e_orderno = nullptr, *e_ref_inv = nullptr, *ce_ksh = nullptr, *e_project = nullptr;
    QPlainTextEdit *e_memo = nullptr;
    QCheckBox *cb_printonlyvalue = nullptr, *chk_not_prev_invoice = nullptr, *chk_save = nullptr;
    QLabel *l_curr[4] = {};
    QLabel *l_price = nullptr, *l_ksh = nullptr, *l_project = nullptr, *l_variable_symbol = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr, *b_ldsaved = nullptr, *b_prjsel = nullptr;
    QToolButton *e_booking_codeButton = nullptr;

    bool grossDriven = false;
    // The print-only box was ticked by the amount rule, not by the user: it follows the
    // amounts until the user sets it.
    bool m_printOnlyByRule = false;
    QHash<QLineEdit *, QString> m_fieldNames;

    void brutto();
    void ne_qExit();
    // Unit, unit price and (once a quantity is typed) the gross stand open by whether the
    // line has a quantity.
    void ne_qChange();
    void unitAndPriceByQuantity();
    void ne_bruttoExit();
    // A discount above the clerk's maximum is refused where it was typed.
    void ne_discExit();
    // A typed discount names the hand discount; none clears it.
    void ne_discChange();
    // Another discount name drops the discount.
    void ce_discChange();
    // Delete clears the unit; Insert picks one in the units' chooser, a new one included.
    void dbc_unitKeyDown(int key);
    void Book_ID_Changed();
    // The VAT code chosen may stand on the line: with online invoice reporting, a line
    // without VAT needs a qualification the reporting accepts.
    bool vat_validate();
    bool verify();
    // The booking title is an official (authority) fee.
    bool officialFee() const;
    void bOkClick();
    void b_ldsavedClick();
    // The booking-title chooser over the titles of the line's item type.
    void e_booking_codeButtonClick();
    void e_ref_invButtonClick();
    void e_ordernoButtonClick();
    void ce_kshButtonClick();
    void b_prjselClick();
    // The reference invoice is asked for on a negative line in the Hungarian installation
    // unless the clerk says there is none.
    void markReferenceInvoice();

    // The exact value of an amount edit; with `ok` false when the text is no number.
    static qiro::Decimal EditValue(const QLineEdit *edit, bool *ok = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAmount(QLineEdit *edit, qiro::Decimal value);
    qiro::Decimal taxRate() const;
    QVariantMap taxRow() const;
    void showKsh(int kshId);
    // The unit list from the cached one (read again when asked), the unit kept.
    void fillUnits(bool reload);
    // The cached list of the titles this line may take.
    TDataSource *bookingTitles() const;
    // Adds a title of that list to the combo; its index.
    int addBookingTitle(const QVariantMap &row);
    bool write();
    void saveItem();
    void updateItemTable();

    TSellNonArticleItemArgs &m_args;
    bool m_loading = false;
    qiro::Decimal m_nettoOnEnter, m_bruttoOnEnter;
    bool m_costCoverRequired = false;
    QString m_bookDescription;
    int m_kshId = 0;
    bool m_kshByHand = false, m_costByHand = false;
    QString m_projectGuid;
    int m_exemptionTaxId = 0;
    int m_discountId = 0;
    bool m_discChanging = false;
    qiro::Decimal m_maxDiscount;
    bool m_officialFeeAtOpening = false;
    QString m_locality;
    QString m_bookCodeColumn; // the column that shows a title's code
    QString m_bookFilter;     // the item type the titles are listed for
};

// True when a line was written; the ids come back in the arguments.
bool EditSellNonArticleItem(QWidget *owner, TSellNonArticleItemArgs &args);
// A written line's own values into the editor's arguments, read by the column names of the
// voucher's line rows (a column the rows lack reads as none): number, classification,
// texts, flags and amounts, these in the invoice currency, or in the home currency where the
// caller's rows keep only those.
void TakeSellNonArticleLine(TSellNonArticleItemArgs &args,
                            const std::function<QVariant(const QString &)> &value, bool homeAmounts = false);

// The memo line editor.
struct TSellMemoArgs
{
    int tempHeadId = 0;
    int itemNo = 0;
    int originalItemId = 0;
    QString memo;
    bool toList = true;
    int tempItemId = 0; // in/out
    bool editable = true;
    bool itemNoEditable = false;
    QString orderNo;
    int tenderId = 0;
};

class Tsell_memo_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsell_memo_frm(TSellMemoArgs &args, QWidget *owner = nullptr);

    QSpinBox *CurrencyEdit6 = nullptr;
    QPlainTextEdit *Edit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    bool verify();
    void bOkClick();

    static constexpr int MaxMemoLength = 1024;

private:
    TSellMemoArgs &m_args;
};

bool EditSellMemo(QWidget *owner, TSellMemoArgs &args);
// A memo line without an original item, order number or tender, the number fixed.
bool EditSellMemoLine(QWidget *owner, int tempHeadId, int itemNo, const QString &memo, bool toList, int &tempItemId,
                      bool editable);

class Tnew_deposit_frm : public TZForm
{
    Q_OBJECT
public:
    Tnew_deposit_frm(const QString &caption, qiro::Decimal startAmount, QWidget *owner = nullptr);

    QLabel *ZLabel1 = nullptr;
    QLineEdit *ZCurrencyEdit1 = nullptr, *ZCurrencyEdit2 = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    void ZCurrencyEdit2Change();

private:
    qiro::Decimal m_start;
};

// The amount of a deposit to offset: on OK the typed amount (never above the start
// amount by absolute value) as a positive number; on Cancel the start amount as given.
qiro::Decimal AskDepositAmount(QWidget *owner, const QString &caption, qiro::Decimal startAmount);
