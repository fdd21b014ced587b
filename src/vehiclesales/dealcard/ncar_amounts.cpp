// The deal card's currencies and computed amounts: the currency code beside each amount,
// the amounts' decimals by their currency, the full sell price and what remains of the
// deal and what the customer still pays in the chosen currency ("???" in red where a
// rate is missing).

#include "vehiclesales/dealcard/ncarform.h"
#include "base/clock.h"

#include "controls/znumedit.h"
#include "base/decimal.h"
#include "framework/amounts.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncaramounts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScopedValueRollback>

namespace {

// Fills in what the deal card works out about its money, and the currency code and decimals beside
// it. The labels must be built first, as the other steps write into them. A computation gathers
// the edits and the read deal row into a plain input, hands it with a conversion callback to the
// vhc core functions, and writes the result back while FLoading is raised, so that handlers
// testing it do not take it for typing. The full price goes on to the remaining amounts. A
// successful computation copies its code from the list price label, so the codes have to be set
// before it.
QVariant naValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// The edits that show an amount of the deal with the code of their currency beside them.
struct TNcarCurrencyLabel
{
    // Both are Qt object names: the first has to belong to an edit that already stands in a
    // layout, the second is given to the label built for it.
    const char *edit, *label;
};
// SetCurrencyLabels writes the sell currency's code to every row here, then overwrites those of
// the REG_VAT price, the full deposit and the inclusion price. A new row in another currency needs
// such an overwrite too.
const TNcarCurrencyLabel kCurrencyLabels[] = {
    {"ceLIST_PRICE_BASE_BR", "lbLIST_PRICE_BASE_CURRENCY"},
    {"ceOPTIONS_LIST_PRICE_BR", "lbOPTIONS_LIST_PRICE_CURRENCY"},
    {"ceLIST_PRICE_FULL_BR", "lbLIST_PRICE_FULL_CURRENCY"},
    {"ceDISCOUNT_PRICE_FULL_BR", "lbDISCOUNT_PRICE_FULL_CURRENCY"},
    {"ceSELL_PRICE_BASE_BR", "lbSELL_PRICE_BASE_CURRENCY"},
    {"ceREG_VAT_PRICE_BR", "lbREG_VAT_PRICE_CURRENCY"},
    {"ceACCESSORIES_PRICE_FULL_BR", "lbACCESSORIES_PRICE_FULL_CURRENCY"},
    {"ceSELL_PRICE_FULL_BR", "lbSELL_PRICE_FULL_CURRENCY"},
    {"ceSELL_PRICE_FULL_BR_IN_INVOICE", "lbSELL_PRICE_FULL_BR_CURRENCY_IN_INVOICE"},
    {"ceDEPOSIT_PRICE_BR", "lbDEPOSIT_PRICE_BR_CURRENCY"},
    {"cueFIN_CREDIT_AMOUNT", "lbFIN_CREDIT_AMOUNT_CURRENCY"},
    {"ceFINANCED_PRICE_BR_FOR_DEPOSIT", "lbFINANCED_PRICE_BR_FOR_DEPOSIT_CURRENCY"},
    {"ceDEPOSIT_FULL_PRICE_BR", "lbDEPOSIT_FULL_PRICE_BR_CURRENCY"},
    {"ceINCLUSION_PRICE_BR", "lbINCLUSION_PRICE_BR_CURRENCY"},
    {"ceMaradvany_BR", "lbMaradvany_BR_CURRENCY"},
    {"ceCUSTOMER_TO_PAY_BR", "lbCUSTOMER_TO_PAY_BR_CURRENCY"},
};

// The edits whose decimals follow the sell currency.
const char *const kSellCurrencyAmounts[] = {
    "ceLIST_PRICE_BASE_NE", "ceLIST_PRICE_BASE_BR", "ceOPTIONS_LIST_PRICE_NE", "ceOPTIONS_LIST_PRICE_BR",
    "ceLIST_PRICE_FULL_NE", "ceLIST_PRICE_FULL_BR", "ceDISCOUNT_PRICE_FULL_NE", "ceDISCOUNT_PRICE_FULL_BR",
    "ceSELL_PRICE_BASE_NE", "ceSELL_PRICE_BASE_BR", "ceACCESSORIES_PRICE_FULL_NE", "ceACCESSORIES_PRICE_FULL_BR",
    "ceSELL_PRICE_FULL_NE", "ceSELL_PRICE_FULL_BR", "ceFINANCED_PRICE_BR_FOR_DEPOSIT", "ceINCLUSION_PRICE_BR",
    "ceDEPOSIT_PRICE_BR", "ceMaradvany_BR", "ceCUSTOMER_TO_PAY_BR", "ceDISCOUNT_PRICE_DEALER_NE",
    "ceDISCOUNT_PRICE_DEALER_BR", "ceDISCOUNT_PRICE_ACTION_NE", "ceDISCOUNT_PRICE_ACTION_BR",
    "ceDISCOUNT_PRICE_FLEET_NE", "ceDISCOUNT_PRICE_FLEET_BR", "ceSELL_PRICE_FULL_DISC_NE", "ceSELL_PRICE_FULL_DISC_BR",
    "ceSELL_PRICE_FULL_BR_IN_INVOICE", "aTervBrAr", "aTervMinAr", "aSzerzBrAr"};

// A null edit is passed over, so the result of a lookup by name can be handed in as it is.
void naSetDecimals(TZCurrencyEdit *edit, int decimals)
{
    if (!edit)
        return;
    edit->SetDecimalPlaces(decimals);
    edit->SetDisplayFormat(AmountDisplayFormat(decimals));
}

// The normal colour is taken afresh from the application's palette rather than from the label,
// which may still be red from the last failure; one good computation thus restores it.
void naShowFailed(QLabel *label, bool failed, const QString &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     failed ? QColor(Qt::red) : QApplication::palette(label).color(QPalette::WindowText));
    label->setPalette(palette);
    label->setText(failed ? QStringLiteral("???") : text);
}

} // namespace

// To be run once, with the edits already laid out: a second run would wrap the edits again, make
// labels of the same names and connect the handlers twice.
void TfrmNcar::buildCurrencyLabels()
{
    // Each amount keeps its row: the edit and its currency code share its cell.
    for (const TNcarCurrencyLabel &c : kCurrencyLabels) {
        auto *edit = findChild<QWidget *>(QLatin1String(c.edit));
        QWidget *parent = edit->parentWidget();
        auto *cell = new QWidget(parent);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(cell);
        label->setObjectName(QLatin1String(c.label));
        label->setMinimumWidth(30);
        // replaceWidget gives back the layout item that held the edit, and the caller owns it.
        // Deleting it frees the item and not the edit, which moves into the new cell when the row
        // takes it.
        delete parent->layout()->replaceWidget(edit, cell);
        cell->setLayout(row);
        row->addWidget(edit, 1);
        row->addWidget(label);
        // An amount the installation does not keep takes its currency code out of sight too.
        label->setVisible(!edit->isHidden());
    }
    const auto labelOf = [this](const char *name) { return findChild<QLabel *>(QLatin1String(name)); };
    lbLIST_PRICE_BASE_CURRENCY = labelOf("lbLIST_PRICE_BASE_CURRENCY");
    lbREG_VAT_PRICE_CURRENCY = labelOf("lbREG_VAT_PRICE_CURRENCY");
    lbSELL_PRICE_FULL_CURRENCY = labelOf("lbSELL_PRICE_FULL_CURRENCY");
    lbDEPOSIT_FULL_PRICE_BR_CURRENCY = labelOf("lbDEPOSIT_FULL_PRICE_BR_CURRENCY");
    lbINCLUSION_PRICE_BR_CURRENCY = labelOf("lbINCLUSION_PRICE_BR_CURRENCY");
    lbMaradvany_BR_CURRENCY = labelOf("lbMaradvany_BR_CURRENCY");
    lbCUSTOMER_TO_PAY_BR_CURRENCY = labelOf("lbCUSTOMER_TO_PAY_BR_CURRENCY");
    connect(btnCALC_DEPOSIT_PRICE, &QPushButton::clicked, this, [this] { btnCALC_DEPOSIT_PRICEClick(); });
    connect(btnShowVehicleDepositInvoices, &QPushButton::clicked, this, [this] { btnShowVehicleDepositInvoicesClick(); });
    // What the user types into the deposit to pay is the deal's; what the card shows is not.
    connect(ceDEPOSIT_PRICE_BR, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        // The modified flag carries the change on to ceDEPOSIT_PRICE_BRExit, while marking
        // position 32 here records it before the field is left.
        ceDEPOSIT_PRICE_BR->setModified(true);
        MarkFieldChanged(32);
    });
    connect(ceDEPOSIT_PRICE_BR, &TZCustomNumEdit::OnExit, this, [this] { ceDEPOSIT_PRICE_BRExit(); });
    // A click on a price's currency repeats the computation, telling what rate is missing.
    for (const char *name : {"lbLIST_PRICE_BASE_CURRENCY", "lbOPTIONS_LIST_PRICE_CURRENCY",
                             "lbLIST_PRICE_FULL_CURRENCY", "lbDISCOUNT_PRICE_FULL_CURRENCY",
                             "lbSELL_PRICE_BASE_CURRENCY", "lbACCESSORIES_PRICE_FULL_CURRENCY",
                             "lbREG_VAT_PRICE_CURRENCY", "lbSELL_PRICE_FULL_CURRENCY", "lbMaradvany_BR_CURRENCY",
                             "lbCUSTOMER_TO_PAY_BR_CURRENCY"})
        labelOf(name)->installEventFilter(this);
}

// Tells whether the watched object was a currency label and so was dealt with. Other objects,
// labels of other names included, give false and are left to the caller.
bool TfrmNcar::CurrencyLabelClicked(QObject *watched)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label || !label->objectName().endsWith(QLatin1String("_CURRENCY")))
        return false;
    // These two depend on the remaining amounts alone. The other prices go through the full sell
    // price, which recomputes the remaining amounts as well.
    if (label == lbMaradvany_BR_CURRENCY || label == lbCUSTOMER_TO_PAY_BR_CURRENCY)
        RecalcRemainingAmounts(false);
    else
        RecalcSellPriceFull(false);
    return true;
}

bool TfrmNcar::DepositsInContractCurrency() const
{
    // isHidden tells whether the box itself was hidden, not whether it can be seen now, so a
    // ticked box on a page not yet shown still counts. A tick in a hidden box does not.
    return !chbDepositInContractCurrency->isHidden() && chbDepositInContractCurrency->isChecked();
}

void TfrmNcar::SetCurrencyLabels()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int home = dm ? dm->DefaultCurrencyData().currency_id : 0;
    const auto iso = [dm](const QVariant &id) {
        QString code;
        if (dm && id.toInt() > 0)
            dm->GetCurrencyIsoCode(id.toInt(), code);
        return code;
    };
    // A sale in another currency offers its deposits in that currency and their invoices.
    chbDepositInContractCurrency->setVisible(dblcmbSellCurrency->currentData().toInt() != home);
    btnShowVehicleDepositInvoices->setVisible(dblcmbSellCurrency->currentData().toInt() != home);
    // The combo holds the card's sell currency: a currency changed on the card shows at once,
    // before the deal is saved and read back.
    const int sellId = dblcmbSellCurrency->currentData().toInt();
    // Without a choice in the combo the stored sell currency is taken; with no deal row either,
    // the id is 0 and the code stays empty.
    const QString sell = iso(sellId > 0 ? QVariant(sellId) : naValue(qryData.get(), "SELL_CURRENCY_ID"));
    for (const TNcarCurrencyLabel &c : kCurrencyLabels)
        Named<QLabel>(c.label)->setText(sell);
    lbREG_VAT_PRICE_CURRENCY->setText(iso(naValue(qryData.get(), "REG_VAT_CURRENCY_ID")));
    const QString homeIso = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    // Asked after the box's visibility was set above: once the sale is back in the home currency
    // the box is hidden, and a tick left in it no longer brings the sell code here.
    lbDEPOSIT_FULL_PRICE_BR_CURRENCY->setText(DepositsInContractCurrency() ? sell : homeIso);
    lbINCLUSION_PRICE_BR_CURRENCY->setText(homeIso);
}

void TfrmNcar::SetPriceFormats()
{
    for (TZCurrencyEdit *rate : {cueSellCurrencyRate, cueSellCurrencyRateUcar}) {
        rate->SetDecimalPlaces(4);
        rate->SetDisplayFormat(QStringLiteral("0.0000"));
    }
    // These decimals come from the deal row as read, not from the combo. With no row the value is
    // empty and counts as 0 decimals.
    const int sellDecimals = naValue(qryData.get(), "SELL_CURRENCY_DEC").toInt();
    naSetDecimals(ceREG_VAT_PRICE_NE, naValue(qryData.get(), "REG_VAT_CURRENCY_DEC").toInt());
    naSetDecimals(ceREG_VAT_PRICE_BR, naValue(qryData.get(), "REG_VAT_CURRENCY_DEC").toInt());
    for (const char *name : kSellCurrencyAmounts)
        naSetDecimals(Named<TZCurrencyEdit>(name), sellDecimals);
    Tdata_mod *dm = Tdata_mod::Instance();
    // With a sell currency of 2 decimals and a home currency of 0, the full deposit shows 2
    // decimals while the deposits are in the contract's currency, else 0.
    naSetDecimals(ceDEPOSIT_FULL_PRICE_BR, DepositsInContractCurrency() || !dm
                                               ? sellDecimals
                                               : dm->DefaultCurrencyData().currency_decimal);
}

bool TfrmNcar::ConvertDealAmount(double amount, const qiro::vhc::TNcarCurrency &from,
                                 const qiro::vhc::TNcarCurrency &to, bool quiet, double &converted)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Read once, so both currencies get their rate for the same server day.
    const QDateTime now = dm ? dm->GetServerDateTime() : qiro::ClockNow();
    const int home = dm ? dm->DefaultCurrencyData().currency_id : 0;
    // No fixed rate: the home currency counts 1, another the day's rate.
    const auto rateOf = [&](const qiro::vhc::TNcarCurrency &c) {
        // A rate fixed on the deal goes before everything else, even for the home currency. Only a
        // rate of 0 asks further, and then a missing currency (id 0) counts 1 just as the home one
        // does.
        if (c.rate != 0)
            return c.rate;
        if (c.id <= 0 || c.id == home || !dm)
            return 1.0;
        return dm->GetCurrencyRate(c.id, QStringLiteral("N"), false, now.date(), QString());
    };
    // The conversion also gives the amount in local currency; it is not needed here and is
    // dropped.
    double local = 0;
    return ConvertVhcCurrencyAmount(local, converted, from.id, amount, rateOf(from), from.decimals, to.id, rateOf(to),
                                    to.decimals, now, quiet, 2);
}

// Lets the core computations convert without knowing the card. The function holds this card's
// pointer, so it must not outlive the card, and it keeps the quiet setting it was made with.
qiro::vhc::TNcarConvert TfrmNcar::DealConverter(bool quiet)
{
    return [this, quiet](double amount, const qiro::vhc::TNcarCurrency &from, const qiro::vhc::TNcarCurrency &to,
                         double &converted) { return ConvertDealAmount(amount, from, to, quiet, converted); };
}

// Without a deal row all three members become 0, which ConvertDealAmount treats as a currency of
// rate 1.
qiro::vhc::TNcarCurrency TfrmNcar::DealCurrency(const char *id, const char *rate, const char *decimals) const
{
    return {naValue(qryData.get(), id).toInt(), naValue(qryData.get(), rate).toDouble(),
            naValue(qryData.get(), decimals).toInt()};
}

void TfrmNcar::RecalcSellPriceFull(bool quiet)
{
    qiro::vhc::TNcarSellPriceInput in;
    in.sellBaseNet = ceSELL_PRICE_BASE_NE->Value();
    in.sellBaseGross = ceSELL_PRICE_BASE_BR->Value();
    in.accessoriesNet = ceACCESSORIES_PRICE_FULL_NE->Value();
    in.accessoriesGross = ceACCESSORIES_PRICE_FULL_BR->Value();
    in.regTaxNet = ceREG_VAT_PRICE_NE->Value();
    in.regTaxGross = ceREG_VAT_PRICE_BR->Value();
    in.regTaxCurrency = DealCurrency("REG_VAT_CURRENCY_ID", "REG_VAT_CURRENCY_RATE", "REG_VAT_CURRENCY_DEC");
    in.sellCurrency = DealCurrency("SELL_CURRENCY_ID", "SELL_CURRENCY_RATE", "SELL_CURRENCY_DEC");
    const qiro::vhc::TNcarSellPrice price = qiro::vhc::NcarSellPriceFull(in, DealConverter(quiet));
    {
        // The rollback puts back the earlier value rather than false, so a computation started
        // during a load leaves the load's own flag raised.
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceSELL_PRICE_FULL_NE->SetValue(price.net);
        ceSELL_PRICE_FULL_BR->SetValue(price.gross);
    }
    naShowFailed(lbSELL_PRICE_FULL_CURRENCY, !price.ok, lbLIST_PRICE_BASE_CURRENCY->text());
    // The remaining amounts are worked out from the same base, accessory and REG_VAT prices, so
    // they would be stale if the full price alone were refreshed.
    RecalcRemainingAmounts(quiet);
}

void TfrmNcar::RecalcRemainingAmounts(bool quiet)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::TNcarRemainingInput in;
    in.dealState = StoredDealState();
    in.depositsInContractCurrency = DepositsInContractCurrency();
    in.sellBaseGross = ceSELL_PRICE_BASE_BR->Value();
    in.accessoriesGross = ceACCESSORIES_PRICE_FULL_BR->Value();
    in.depositFull = ceDEPOSIT_FULL_PRICE_BR->Value();
    in.customerDepositFull = ceCUS_DEPOSIT_FULL_PRICE_BR->Value();
    in.regTaxGross = ceREG_VAT_PRICE_BR->Value();
    in.financedForDeposit = ceFINANCED_PRICE_BR_FOR_DEPOSIT->Value();
    in.inclusion = ceINCLUSION_PRICE_BR->Value();
    in.sellCurrency = DealCurrency("SELL_CURRENCY_ID", "SELL_CURRENCY_RATE", "SELL_CURRENCY_DEC");
    in.regTaxCurrency = DealCurrency("REG_VAT_CURRENCY_ID", "REG_VAT_CURRENCY_RATE", "REG_VAT_CURRENCY_DEC");
    if (dm)
        in.homeCurrency = {dm->DefaultCurrencyData().currency_id, 1, dm->DefaultCurrencyData().currency_decimal};
    // The sell currency above is the stored one with its stored rate; this is the one now chosen
    // on the card with the rate in its edit. The two differ while a changed currency is not yet
    // saved.
    in.chosenCurrency = {dblcmbSellCurrency->currentData().toInt(), cueSellCurrencyRate->Value(),
                         dblcmbSellCurrency->currentData(CurrencyDecimalsRole).toInt()};
    const qiro::vhc::TNcarRemaining r = qiro::vhc::NcarRemainingAmounts(in, DealConverter(quiet));
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceMaradvany_BR->SetValue(r.remaining);
        ceCUSTOMER_TO_PAY_BR->SetValue(r.toPay);
    }
    naShowFailed(lbMaradvany_BR_CURRENCY, !r.ok, lbLIST_PRICE_BASE_CURRENCY->text());
    // Runs after the line above, whose label now holds the code to copy. On failure the text
    // passed is not used.
    naShowFailed(lbCUSTOMER_TO_PAY_BR_CURRENCY, !r.ok, lbMaradvany_BR_CURRENCY->text());
}

void TfrmNcar::btnCALC_DEPOSIT_PRICEClick()
{
    // Moving the focus first lets an edit that is still being typed in finish its exit handling
    // before its value is read.
    btnCALC_DEPOSIT_PRICE->setFocus();
    const int currency = dblcmbSellCurrency->currentData().toInt();
    if (currency <= 0)
        return;
    const double deposit =
        qiro::vhc::NcarDepositFromPercent(ceSELL_PRICE_FULL_BR->Value(), ceDEPOSIT_PRICE_PERCENT->Value(),
                                          dblcmbSellCurrency->currentData(CurrencyDecimalsRole).toInt());
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && currency == dm->DefaultCurrencyData().currency_id) {
        // An equal amount is not written again, so pressing the button twice does not by itself
        // count as a second change.
        if (qiro::Decimal::FromDouble(deposit) != qiro::Decimal::FromDouble(ceDEPOSIT_PRICE_BR->Value())) {
            ceDEPOSIT_PRICE_BR->SetValue(deposit);
            // Raised after the value is set, since setting a line edit's text from code clears its
            // modified flag, and the exit step below goes by that flag.
            ceDEPOSIT_PRICE_BR->setModified(true);
        }
    } else {
        // A deposit in another currency is worked out in its own window, at the sale's rate.
        TVhcDeposit request;
        request.owner = this;
        request.amount = deposit;
        request.currencyId = currency;
        request.rate = cueSellCurrencyRate->Value();
        request.amountIsContracted = true;
        // The request works both ways: on acceptance its amount holds the result, which may differ
        // from the one sent in. Otherwise the deposit keeps its value.
        if (TVehicleSalesServices::ShowVhcDeposit(request)) {
            ceDEPOSIT_PRICE_BR->SetValue(request.amount);
            ceDEPOSIT_PRICE_BR->setModified(true);
        }
    }
    ceDEPOSIT_PRICE_BRExit();
}

void TfrmNcar::btnShowVehicleDepositInvoicesClick()
{
    TVhcDepositInvoices request;
    request.owner = this;
    request.ownOrderNumber = ebOwnOrderNumber->text();
    request.customerId = ceCustomer->CustomValue().toInt();
    request.financierId = cmbeFINANCIER->CustomValue().toInt();
    request.calculationCurrencyId = dblcmbSellCurrency->currentData().toInt();
    TVehicleSalesServices::ShowVhcDepositInvoices(request);
}

void TfrmNcar::ceDEPOSIT_PRICE_BRExit()
{
    // Only what the user typed (or had worked out) counts, not what the card showed.
    if (FLoading)
        return;
    if (ceDEPOSIT_PRICE_BR->isModified()) {
        // Cleared so that leaving the field again without a new edit marks nothing.
        ceDEPOSIT_PRICE_BR->setModified(false);
        MarkFieldChanged(32);
    }
    // The deposit invoice is offered only for a deposit to pay: the card's state follows it.
    setFieldsEnabledState();
}
