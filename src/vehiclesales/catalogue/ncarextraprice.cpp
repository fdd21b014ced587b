/*
 * Shows the prices of one option and writes them back. The constructor copies the record into
 * m_prices, which is the working state from then on; the amount edits are a view of it. A finished
 * user edit runs changed(), which reads the amounts back, has RecalculateNcarPrices() work on them
 * and refills the edits through show(), while m_loading shuts that path during filling.
 * SetFieldStates() decides which of list price, margin and purchase price is the computed one and
 * locks its fields. btnOkClick() sends m_prices and the code texts to a stored procedure, and
 * EditNcarOptionPrice() checks the preconditions before it runs the dialog.
 */
#include "vehiclesales/catalogue/ncarextraprice.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::vhc;
using qiro::Decimal;

namespace {

QString epText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Without a data module the flag reads as off, so the callers need no null check of their own.
bool epFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// A daily rate is today's; the home currency's (or none) is 1.
double epRate(int currency, double rate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Zero stands for "no rate given", and any other rate is taken as it is, even for the home
    // currency. With home currency 1, (1, 0) gives 1, (2, 0) asks the data module and (2, 395.5)
    // gives 395.5.
    if (rate != 0)
        return rate;
    // The null test must stay first, because the last condition already calls through dm.
    if (!dm || currency <= 0 || currency == dm->DefaultCurrencyData().currency_id)
        return 1.0;
    return dm->GetCurrencyRate(currency, QStringLiteral("N"), false, QDate(), QString());
}

} // namespace

// The letter is what btnOkClick() sends as pOPTIONS_TYPE. A kind without a letter, kNcarPriceEdit
// among them, yields one blank and not an empty string, which Oracle would treat as null.
QString TfrmNcarExtraPrice::KindLetter(int kind)
{
    switch (kind) {
    case kNcarPriceColour:
        return QStringLiteral("C");
    case kNcarPriceExtra:
        return QStringLiteral("E");
    case kNcarPricePackage:
        return QStringLiteral("P");
    case kNcarPriceUpholstery:
        return QStringLiteral("K");
    default:
        return QStringLiteral(" ");
    }
}

// The order of the steps matters: the widgets are created first, then filled under m_loading, and
// SetFieldStates() comes last because it touches the amount edits. The record is copied into
// m_record, so the caller's may change or go away afterwards.
TfrmNcarExtraPrice::TfrmNcarExtraPrice(QWidget *owner, int headId, int kind, const TNcarOptionPriceRecord &record)
    : TZForm(owner), m_headId(headId), m_kind(kind), m_record(record)
{
    setObjectName(QStringLiteral("frmNcarExtraPrice"));
    setWindowTitle(epText(1010261, "Ár megadás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    auto *layout = new QVBoxLayout(this);
    auto *head = new QFormLayout;
    // Takes the member pointer by reference, so one call creates the edit, stores it in the member
    // and returns it for use inside addRow().
    const auto line = [this](QLineEdit *&e, const char *name, bool readOnly) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    head->addRow(epText(1000155, "M&egnevezés"), line(eName, "eName", true));
    layout->addLayout(head);
    auto *calc = new QGroupBox(epText(4000050, "Kalkulált mező"), this);
    auto *calcRow = new QHBoxLayout(calc);
    rbCalcList = new QRadioButton(epText(9640010, "Lista ár"), calc);
    rbCalcMargin = new QRadioButton(epText(9640011, "Árrés"), calc);
    rbCalcPurchase = new QRadioButton(epText(9640012, "Beszerzési ár"), calc);
    rbCalcList->setObjectName(QStringLiteral("rbCalcList"));
    rbCalcMargin->setObjectName(QStringLiteral("rbCalcMargin"));
    rbCalcPurchase->setObjectName(QStringLiteral("rbCalcPurchase"));
    // Checked before the signals are connected. A toggle at this point would otherwise run
    // SetFieldStates() while the amount edits are still uninitialised pointers.
    rbCalcPurchase->setChecked(true);
    for (QRadioButton *b : {rbCalcList, rbCalcMargin, rbCalcPurchase}) {
        calcRow->addWidget(b);
        // The three buttons share one parent and so exclude each other. Each switch therefore
        // fires twice, for the button going off and for the one going on, and the last call sees
        // the final state.
        connect(b, &QRadioButton::toggled, this, [this] { SetFieldStates(); });
    }
    layout->addWidget(calc);
    const auto amount = [this](TZCurrencyEdit *&edit, const char *name, TNcarPriceField field) {
        edit = new TZCurrencyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetFormatOnEditing(true);
        // textEdited comes from typing and not from setting the text in code, while
        // editingFinished also comes from merely leaving the field. The property joins the two:
        // tabbing through an untouched amount leaves pricePending unset and recalculates nothing.
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setProperty("pricePending", true); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (!edit->property("pricePending").toBool())
                return;
            // Cleared before the recalculation, so Return followed by leaving the field
            // recalculates once and not twice.
            edit->setProperty("pricePending", false);
            changed(field);
        });
        return edit;
    };
    auto *sell = new QGroupBox(epText(4200202, "Eladás"), this);
    auto *sellForm = new QFormLayout(sell);
    sellForm->addRow(epText(1010204, "&Nettó eladási ár"), amount(ceListNet, "ceListNet", TNcarPriceField::ListBaseNet));
    sellForm->addRow(epText(1010262, "&Bruttó eladási ár"),
                     amount(ceListGross, "ceListGross", TNcarPriceField::ListBaseGross));
    sellForm->addRow(epText(1010209, "Á&FA kód"), line(eSellTax, "eSellTax", true));
    sellForm->addRow(epText(1005017, "Devizanem"), line(eSellCurrency, "eSellCurrency", true));
    sellForm->addRow(epText(2002117, "Árfolyam"), line(eSellRate, "eSellRate", true));
    auto *margins = new QGroupBox(epText(9640011, "Árrés"), this);
    auto *marginForm = new QFormLayout(margins);
    marginForm->addRow(epText(4000169, "Árrés alulról"),
                       amount(ceMarginBelow, "ceMarginBelow", TNcarPriceField::MarginBelow));
    marginForm->addRow(epText(4000170, "Árrés felülről"),
                       amount(ceMarginAbove, "ceMarginAbove", TNcarPriceField::MarginAbove));
    auto *purchase = new QGroupBox(epText(4200203, "Beszerzés"), this);
    auto *purcForm = new QFormLayout(purchase);
    purcForm->addRow(epText(1010209, "Á&FA kód"), line(ePurcTax, "ePurcTax", true));
    purcForm->addRow(epText(4000167, "Nettó beszerzési ár"),
                     amount(cePurcNet, "cePurcNet", TNcarPriceField::PurchaseBaseNet));
    purcForm->addRow(epText(4000168, "Bruttó beszerzési ár"),
                     amount(cePurcGross, "cePurcGross", TNcarPriceField::PurchaseBaseGross));
    purcForm->addRow(epText(1005017, "Devizanem"), line(ePurcCurrency, "ePurcCurrency", true));
    purcForm->addRow(epText(2002117, "Árfolyam"), line(ePurcRate, "ePurcRate", true));
    auto *groups = new QHBoxLayout;
    groups->addWidget(sell);
    groups->addWidget(margins);
    groups->addWidget(purchase);
    layout->addLayout(groups);
    auto *codes = new QFormLayout;
    const bool eoc = epFlag("ncar_use_eoc_code"), doe = epFlag("ncar_use_doe_code"),
               vista = epFlag("ncar_use_vista_name");
    const auto code = [&](QLineEdit *&e, const char *name, int id, const char *caption, bool shown) {
        line(e, name, false)->setMaxLength(50);
        codes->addRow(epText(id, caption), e);
        // Hides the label and the edit together. A hidden edit still holds the record's value, and
        // btnOkClick() sends it back, so a code whose flag is off survives the write.
        codes->setRowVisible(e, shown);
    };
    // The option's own code appears as soon as one of the three flags is on. With only
    // ncar_use_doe_code set, the rows shown are eCode and eDoe.
    code(eCode, "eCode", 2204998, "&Kód szám", eoc || doe || vista);
    code(eEoc, "eEoc", 2205000, "EOC kód", eoc);
    code(eDoe, "eDoe", 2205001, "DOE kód", doe);
    code(eVista, "eVista", 2205002, "VISTA név", vista);
    layout->addLayout(codes);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(epText(-102, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(epText(9640013, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });

    // The values, without recalculation.
    m_loading = true;
    eName->setText(record.name);
    eSellTax->setText(record.sellTaxName);
    ePurcTax->setText(record.purchaseTaxName);
    eCode->setText(record.code);
    eEoc->setText(record.eocCode);
    eDoe->setText(record.doeCode);
    eVista->setText(record.vistaName);
    m_prices.homeCurrencyId = dm ? dm->DefaultCurrencyData().currency_id : 0;
    m_prices.inverseRate = epFlag("inverse_rate");
    // Makes the currency usable even when the record has none: id 0 with rate 0 becomes rate 1
    // with 2 decimals, without asking the data module.
    const auto currency = [dm](int id, double rate) {
        TNcarOrderCurrency c;
        c.id = id;
        c.rate = Decimal::FromDouble(epRate(id, rate));
        c.decimals = dm && id > 0 ? dm->GetCurrencyDecimals(id) : 2;
        return c;
    };
    m_prices.sell = currency(record.sellCurrencyId, record.sellRate);
    m_prices.purchase = currency(record.purchaseCurrencyId, record.purchaseRate);
    m_prices.sellTaxRate = Decimal::FromDouble(record.sellTaxRate);
    m_prices.purcTaxRate = Decimal::FromDouble(record.purchaseTaxRate);
    m_prices.listBaseNet = Decimal::FromDouble(record.listNet);
    m_prices.listBaseGross = Decimal::FromDouble(record.listGross);
    m_prices.purchaseBaseNet = Decimal::FromDouble(record.purchaseNet);
    m_prices.purchaseBaseGross = Decimal::FromDouble(record.purchaseGross);
    m_prices.marginBelow = Decimal::FromDouble(record.marginBelow);
    m_prices.marginAbove = Decimal::FromDouble(record.marginAbove);
    // Stays empty for an id of 0, so a missing currency shows as a blank field.
    const auto iso = [dm](int id) {
        QString text;
        if (dm && id > 0)
            dm->GetCurrencyIsoCode(id, text);
        return text;
    };
    eSellCurrency->setText(iso(m_prices.sell.id));
    ePurcCurrency->setText(iso(m_prices.purchase.id));
    // This is the rate the calculation uses, not the record's: a record with rate 0 in a foreign
    // currency shows the rate epRate() fetched.
    eSellRate->setText(QString::number(m_prices.sell.rate.ToDouble(), 'f', 6));
    ePurcRate->setText(QString::number(m_prices.purchase.rate.ToDouble(), 'f', 6));
    // This is the class's own show(), which hides QWidget::show(). It fills the amount edits and
    // does not open the window; exec() does that later.
    show();
    m_loading = false;
    // Needed explicitly, since rbCalcPurchase was checked before its signal was connected and no
    // toggle has set the locks yet.
    SetFieldStates();
    // isVisible() would be false for every child until the dialog itself is on screen;
    // isVisibleTo() tells whether the row will be seen once it is.
    resize(760, eCode->isVisibleTo(this) ? 610 : 480);
}

// Refills the six amount edits from m_prices, each side with the decimals of its own currency and
// the margins with six. The guard puts back the earlier m_loading instead of clearing it, so a
// call from the constructor leaves the flag set until the constructor resets it.
void TfrmNcarExtraPrice::show()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    const auto done = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    const auto set = [](TZCurrencyEdit *e, const Decimal &value, const QString &format) {
        e->SetDisplayFormat(format);
        e->SetValue(value.ToDouble());
    };
    set(ceListNet, m_prices.listBaseNet, AmountDisplayFormat(m_prices.sell.decimals));
    set(ceListGross, m_prices.listBaseGross, AmountDisplayFormat(m_prices.sell.decimals));
    set(cePurcNet, m_prices.purchaseBaseNet, AmountDisplayFormat(m_prices.purchase.decimals));
    set(cePurcGross, m_prices.purchaseBaseGross, AmountDisplayFormat(m_prices.purchase.decimals));
    set(ceMarginBelow, m_prices.marginBelow, QStringLiteral("0.000000"));
    set(ceMarginAbove, m_prices.marginAbove, QStringLiteral("0.000000"));
}

// Sets the computed field and the locks without recalculating; the amounts change at the next
// edit. The margins open up only if they are not the computed value and the record's
// marginHandling is "E". With rbCalcPurchase checked and marginHandling "N", just the two list
// prices can be typed.
void TfrmNcarExtraPrice::SetFieldStates()
{
    m_prices.calculated = rbCalcList->isChecked()     ? TNcarCalcField::ListPrice
                          : rbCalcMargin->isChecked() ? TNcarCalcField::Margin
                                                      : TNcarCalcField::PurchasePrice;
    ceListNet->SetReadOnly(rbCalcList->isChecked());
    ceListGross->SetReadOnly(rbCalcList->isChecked());
    const bool margins = !rbCalcMargin->isChecked() && m_record.marginHandling == u"E";
    ceMarginBelow->SetReadOnly(!margins);
    ceMarginAbove->SetReadOnly(!margins);
    cePurcNet->SetReadOnly(rbCalcPurchase->isChecked());
    cePurcGross->SetReadOnly(rbCalcPurchase->isChecked());
}

// All six amounts are read back, not just the edited one, and field tells the calculation which of
// them the user changed. show() then replaces the contents of all six edits.
void TfrmNcarExtraPrice::changed(TNcarPriceField field)
{
    if (m_loading)
        return;
    m_prices.listBaseNet = Decimal::FromDouble(ceListNet->Value());
    m_prices.listBaseGross = Decimal::FromDouble(ceListGross->Value());
    m_prices.purchaseBaseNet = Decimal::FromDouble(cePurcNet->Value());
    m_prices.purchaseBaseGross = Decimal::FromDouble(cePurcGross->Value());
    m_prices.marginBelow = Decimal::FromDouble(ceMarginBelow->Value());
    m_prices.marginAbove = Decimal::FromDouble(ceMarginAbove->Value());
    RecalculateNcarPrices(m_prices, field, {});
    show();
}

void TfrmNcarExtraPrice::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. The focus then stays where the user left it.
    if (event->spontaneous())
        return;
    if (!ceListNet->isReadOnly())
        ceListNet->setFocus();
    else if (!cePurcNet->isReadOnly())
        cePurcNet->setFocus();
    else
        ceMarginBelow->setFocus();
}

void TfrmNcarExtraPrice::btnOkClick()
{
    TZRpcClientDBStoredProc *sp =
        detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_WRITE"));
    if (!sp)
        return;
    sp->Params().clear();
    // A null of type double. A daily rate is sent as this null and not as the rate on display, so
    // today's rate does not get written as a fixed one. A rate that is not daily goes out as it
    // came in the record.
    const QVariant noRate(QMetaType::fromType<double>());
    SetVhcProcInputs(
        *sp, {{QStringLiteral("phead_id"), m_headId},
              {QStringLiteral("pOPTIONS_ID"), m_record.optionId},
              {QStringLiteral("pOPTIONS_TYPE"), KindLetter(m_kind)},
              {QStringLiteral("pARRES_LENT"), m_prices.marginBelow.ToDouble()},
              {QStringLiteral("pARRES_FENT"), m_prices.marginAbove.ToDouble()},
              {QStringLiteral("pOPTIONS_CODE"), eCode->text()},
              {QStringLiteral("pEOC_CODE"), eEoc->text()},
              {QStringLiteral("pDOE_CODE"), eDoe->text()},
              {QStringLiteral("pVISTA_NAME"), eVista->text()},
              {QStringLiteral("pSELL_TAX_ID"), VhcIdOrNull(m_record.sellTaxId)},
              {QStringLiteral("pSELL_CURRENCY_ID"), VhcIdOrNull(m_record.sellCurrencyId)},
              {QStringLiteral("pSELL_CURRENCY_RATE"), m_record.sellDaily ? noRate : QVariant(m_record.sellRate)},
              {QStringLiteral("pSELL_PRICE_NE"), m_prices.listBaseNet.ToDouble()},
              {QStringLiteral("pSELL_PRICE_BR"), m_prices.listBaseGross.ToDouble()},
              {QStringLiteral("pPURC_TAX_ID"), VhcIdOrNull(m_record.purchaseTaxId)},
              {QStringLiteral("pPURC_CURRENCY_ID"), VhcIdOrNull(m_record.purchaseCurrencyId)},
              {QStringLiteral("pPURC_CURRENCY_RATE"),
               m_record.purchaseDaily ? noRate : QVariant(m_record.purchaseRate)},
              {QStringLiteral("pPURC_PRICE_NE"), m_prices.purchaseBaseNet.ToDouble()},
              {QStringLiteral("pPURC_PRICE_BR"), m_prices.purchaseBaseGross.ToDouble()}});
    // A refused write keeps the dialog with its values.
    if (!RunVhcProc(*sp))
        return;
    accept();
}

bool EditNcarOptionPrice(QWidget *owner, int headId, int kind, TNcarOptionPriceRecord &record)
{
    // Comes first, so a failure here returns false before any check or dialog.
    if (!EnsureDmVHC())
        return false;
    // Ids below 1 mean "no VAT code", and both sides need one: sellTaxId 5 with purchaseTaxId 0 is
    // refused as well.
    if (record.sellTaxId < 1 || record.purchaseTaxId < 1) {
        AppMessageDlg(epText(1008041, "Nincs ÁFA kód megadva!"), mtInformation,
                      mbOK);
        return false;
    }
    TfrmNcarExtraPrice dialog(owner, headId, kind, record);
    // btnOkClick() accepts only after the procedure has run successfully, so Accepted means the
    // assignment was written, not merely that OK was pressed.
    return dialog.exec() == QDialog::Accepted;
}
