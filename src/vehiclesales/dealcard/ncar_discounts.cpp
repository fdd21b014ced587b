// The discount page of the deal card: the action, fleet and own discounts, each a percent
// and a value on the gross and the net side, worked out from the one the user edits by the
// list-price or the combined method (the quotation's arithmetic), then the sale price
// totals; the marketing action box and combo.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehiclesales/core/ncarbiddiscounts.h"
#include "vehiclesales/marketing/chooseaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

using namespace ncarload;

namespace {

// The twelve discount edits by side (0 net, 1 gross), kind (action, fleet, own) and field.
struct TNcarDiscountEdits
{
    // The two tables share their indices, so one pair of them names both halves of a discount:
    // percent[1][2] is the gross percent of the own discount and amount[1][2] its gross value.
    TZCurrencyEdit *percent[2][3];
    TZCurrencyEdit *amount[2][3];
};

// The table copies the form's edit pointers as they are at the call, so the edits must already
// exist. Net must stay the first row and gross the second: the loops below use the side number
// both as this index and to choose between d.net and d.gross.
TNcarDiscountEdits dcEdits(const TfrmNcar *w)
{
    return {{{w->ceDISCOUNT_PERCENTAGE_ACTION_NE, w->ceDISCOUNT_PERCENTAGE_FLEET_NE, w->ceDISCOUNT_PERCENTAGE_DEALER_NE},
             {w->ceDISCOUNT_PERCENTAGE_ACTION_BR, w->ceDISCOUNT_PERCENTAGE_FLEET_BR, w->ceDISCOUNT_PERCENTAGE_DEALER_BR}},
            {{w->ceDISCOUNT_PRICE_ACTION_NE, w->ceDISCOUNT_PRICE_FLEET_NE, w->ceDISCOUNT_PRICE_DEALER_NE},
             {w->ceDISCOUNT_PRICE_ACTION_BR, w->ceDISCOUNT_PRICE_FLEET_BR, w->ceDISCOUNT_PRICE_DEALER_BR}}};
}

// The new button is stored in the form's member through the reference and also returned, so the
// caller can tick the default at once. Qt makes radio buttons of one parent exclude each other,
// hence each group passes its own box as parent.
QRadioButton *dcRadio(QWidget *parent, QVBoxLayout *box, QRadioButton *&radio, const char *name, const char *caption)
{
    radio = new QRadioButton(GetLangText(0, QString::fromUtf8(caption)), parent);
    radio->setObjectName(QLatin1String(name));
    box->addWidget(radio);
    return radio;
}

} // namespace

// Adds the computed amounts and the method choices below the rows the page already has, then
// connects the handlers. It must run after the discount edits, the sell price edits and the action
// controls are made, because the connections use them directly.
void TfrmNcar::buildDiscountControls()
{
    // The page may be a scroll area; new controls then belong to its inner widget, or they would
    // not scroll with the rest.
    auto *scroll = qobject_cast<QScrollArea *>(ts_discount);
    QWidget *content = scroll ? scroll->widget() : ts_discount;
    // Without a grid the controls are still created, since the calculations write to them
    // unconditionally; they are just not placed in a layout.
    auto *grid = qobject_cast<QGridLayout *>(content->layout());
    const int row = grid ? grid->rowCount() : 0;
    // Makes one read-only result edit with its label. The label takes column c and the edit c + 1,
    // so the net pair stands in columns 0 and 1 and the gross pair in 2 and 3.
    const auto amount = [&](TZCurrencyEdit *&edit, const char *name, const char *caption, int r, int c) {
        edit = new TZCurrencyEdit(content);
        edit->setObjectName(QLatin1String(name));
        edit->SetDisplayFormat(QStringLiteral("#,##0.00"));
        edit->SetReadOnly(true);
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(caption)), content);
        label->setBuddy(edit);
        if (grid) {
            grid->addWidget(label, r, c);
            grid->addWidget(edit, r, c + 1);
        }
    };
    amount(ceDISCOUNT_PRICE_BASE_NE, "ceDISCOUNT_PRICE_BASE_NE", "Engedmény alap nettó", row, 0);
    amount(ceDISCOUNT_PRICE_BASE_BR, "ceDISCOUNT_PRICE_BASE_BR", "Engedmény alap bruttó", row, 2);
    amount(ceLIST_PRICE_FULL_WITH_DISCOUNT_NE, "ceLIST_PRICE_FULL_WITH_DISCOUNT_NE", "Engedményes ár nettó", row + 1, 0);
    amount(ceLIST_PRICE_FULL_WITH_DISCOUNT_BR, "ceLIST_PRICE_FULL_WITH_DISCOUNT_BR", "Engedményes ár bruttó", row + 1, 2);
    amount(ceSELL_PRICE_FULL_DISC_NE, "ceSELL_PRICE_FULL_DISC_NE", "Mindösszesen nettó", row + 2, 0);
    amount(ceSELL_PRICE_FULL_DISC_BR, "ceSELL_PRICE_FULL_DISC_BR", "Mindösszesen bruttó", row + 2, 2);
    // Two separate boxes give two independent choices: how the discounts build on each other, and
    // which half of a discount is kept when the base changes. DiscountChanged and
    // RecalcDiscountChains read them at the time of the calculation.
    auto *method = new QGroupBox(GetLangText(0, QStringLiteral("Számítási mód")), content);
    method->setObjectName(QStringLiteral("gbDiscountCalculationMode"));
    auto *methodBox = new QVBoxLayout(method);
    dcRadio(method, methodBox, rbDiscountCalculationOriginal, "rbDiscountCalculationOriginal",
            "Minden eng. a listaárból számolódik")
        ->setChecked(true);
    dcRadio(method, methodBox, rbDiscountCalculationModified, "rbDiscountCalculationModified",
            "Komb. eng. szám. (akció/flotta/saját)");
    auto *fixed = new QGroupBox(GetLangText(0, QStringLiteral("Rögzített")), content);
    fixed->setObjectName(QStringLiteral("gbDiscountCalculationFixField"));
    auto *fixedBox = new QVBoxLayout(fixed);
    dcRadio(fixed, fixedBox, rbDiscountCalculationFixValue, "rbDiscountCalculationFixValue", "Engedmény érték")
        ->setChecked(true);
    dcRadio(fixed, fixedBox, rbDiscountCalculationFixPercent, "rbDiscountCalculationFixPercent", "Engedmény %");
    if (grid) {
        grid->addWidget(method, row + 3, 0, 1, 2);
        grid->addWidget(fixed, row + 3, 2, 1, 2);
        // The empty row under the last one takes the spare height, so the rows above keep together
        // at the top.
        grid->setRowStretch(row + 4, 1);
    }
    // The full sell price follows every change of it, the card's filling included.
    connect(ceSELL_PRICE_FULL_NE, &QLineEdit::textChanged, this,
            [this] { ceSELL_PRICE_FULL_DISC_NE->SetValue(ceSELL_PRICE_FULL_NE->Value()); });
    connect(ceSELL_PRICE_FULL_BR, &QLineEdit::textChanged, this, [this] {
        ceSELL_PRICE_FULL_DISC_BR->SetValue(ceSELL_PRICE_FULL_BR->Value());
        ceSELL_PRICE_FULL_BR_IN_INVOICE->SetValue(ceSELL_PRICE_FULL_BR->Value());
    });

    // The table itself is local, but each lambda copies the edit pointer and the side, so the
    // connections do not depend on it afterwards.
    const TNcarDiscountEdits f = dcEdits(this);
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 3; ++kind)
            for (TZCurrencyEdit *e : {f.percent[side][kind], f.amount[side][kind]})
                connect(e, &TZCustomMaskEdit::OnChange, this, [this, e, side] {
                    if (side == 1)
                        BR_DiscountChangeEvent(e);
                    else
                        NE_DiscountChangeEvent(e);
                });
    connect(cbAction, &QAbstractButton::clicked, this, [this] { cbActionClick(); });
    // Qt sends textEdited for typing only, not for setText or clear. Filling in a chosen action
    // therefore does not run ceACTIONChange, which would wipe the action's id and discounts.
    connect(ceACTION, &QLineEdit::textEdited, this, [this] { ceACTIONChange(); });
    connect(ceACTION, &TZCustomComboEdit::OnButtonClick, this, [this] { ceACTIONButtonClick(); });
    // Qt sends editingFinished on Return as well as on leaving the edit, so either one can open
    // the chooser for a typed text.
    connect(ceACTION, &QLineEdit::editingFinished, this, [this] { ceACTIONExit(); });
}

// Besides the edit's own change signal, RecalcDiscountChains, cbActionClick and
// ceACTIONButtonClick call this directly. The sender then names the edit whose present value is to
// be kept and from which the others are worked out.
void TfrmNcar::BR_DiscountChangeEvent(TZCurrencyEdit *sender)
{
    DiscountChanged(true, sender);
}

void TfrmNcar::NE_DiscountChangeEvent(TZCurrencyEdit *sender)
{
    DiscountChanged(false, sender);
}

// Returns the gross base first and the net base second, the reverse of the side order in the edit
// table. With a gross list price of 10,000,000 and a registration tax of 500,000 the first value
// is 10,500,000 when the tax counts in, otherwise 10,000,000.
QPair<double, double> TfrmNcar::DiscountBase() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The tax may join the base only when the setting asks for it and both amounts are in the same
    // currency; a sum across currencies would mean nothing.
    const bool withRegTax = dm && dm->GetSysParamFlag(QStringLiteral("ncar_discount_base_incl_regvat")) &&
                            nsValue(qryData.get(), "SELL_CURRENCY_ID").toInt() ==
                                nsValue(qryData.get(), "REG_VAT_CURRENCY_ID").toInt();
    const qiro::Decimal gross = qiro::Decimal::FromDouble(ceLIST_PRICE_FULL_BR->Value()) +
                                (withRegTax ? qiro::Decimal::FromDouble(ceREG_VAT_PRICE_BR->Value()) : qiro::Decimal());
    const qiro::Decimal net = qiro::Decimal::FromDouble(ceLIST_PRICE_FULL_NE->Value()) +
                              (withRegTax ? qiro::Decimal::FromDouble(ceREG_VAT_PRICE_NE->Value()) : qiro::Decimal());
    return {gross.ToDouble(), net.ToDouble()};
}

// Takes one edited field, works out the remaining discount fields from it and refreshes the sale
// prices. The FLoading check stops the change signals of the handler's own writes from starting
// another round, so a caller that wants a recalculation must not hold FLoading.
void TfrmNcar::DiscountChanged(bool gross, TZCurrencyEdit *sender)
{
    // The page counts as hidden where the deal keeps discount items instead; a page merely
    // behind another tab still recalculates (a fleet box unticked by the buyer's fleet
    // question, an order change).
    if (FLoading || !pcSales->isTabVisible(pcSales->indexOf(ts_discount)))
        return;
    const TNcarDiscountEdits f = dcEdits(this);
    // The lookup turns the sender into a kind and a field. An edit that is not found for the given
    // side ends the call before anything is written.
    qiro::vhc::TBidDiscountEdit edit;
    if (!qiro::vhc::FindBidDiscountEdit(f.percent, f.amount, sender, gross, edit))
        return;
    // The base is read afresh from the list prices on every change; the two base edits on the page
    // only show it and are never the source.
    const QPair<double, double> base = DiscountBase();
    qiro::vhc::TBidDiscounts d;
    d.gross.base = qiro::Decimal::FromDouble(base.first);
    d.net.base = qiro::Decimal::FromDouble(base.second);
    for (int kind = 0; kind < 3; ++kind)
        for (int side = 0; side < 2; ++side) {
            // All six pairs are handed over, not just the edited one, because in the combined
            // method one discount can alter what another is worked out from.
            qiro::vhc::TBidDiscountPair &p = (side ? d.gross : d.net).d[kind];
            p.percent = qiro::Decimal::FromDouble(f.percent[side][kind]->Value());
            p.amount = qiro::Decimal::FromDouble(f.amount[side][kind]->Value());
        }
    qiro::vhc::TBidDiscountRules rules;
    rules.combined = rbDiscountCalculationModified->isChecked();
    rules.fixValue = rbDiscountCalculationFixValue->isChecked();
    // Margin VAT: no VAT between the two sides.
    rules.vatPercent = cbKulTax->isChecked() ? qiro::Decimal()
                                             : qiro::Decimal::FromVariant(nsValue(qryData.get(), "SELL_TAX_VALUE"));
    rules.amountDecimals = nsValue(qryData.get(), "SELL_CURRENCY_DEC").toInt();
    qiro::vhc::ApplyBidDiscountEdit(d, edit, rules);
    {
        // FLoading is held only for this block. It is back to its former value before the checks
        // and RecalcSalePrices run.
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceDISCOUNT_PRICE_BASE_BR->SetValue(base.first);
        ceDISCOUNT_PRICE_BASE_NE->SetValue(base.second);
        for (int kind = 0; kind < 3; ++kind)
            for (int side = 0; side < 2; ++side) {
                const qiro::vhc::TBidDiscountPair &p = (side ? d.gross : d.net).d[kind];
                // The sender is left out so that the text the user is still typing is not replaced
                // under the cursor. The other eleven edits take the results.
                if (f.percent[side][kind] != sender)
                    f.percent[side][kind]->SetValue(p.percent.ToDouble());
                if (f.amount[side][kind] != sender)
                    f.amount[side][kind]->SetValue(p.amount.ToDouble());
            }
    }
    MarkFieldChanged(49);
    const bool own = edit.kind == qiro::vhc::bdOwn;
    // Only an edit of the own discount is measured against the user's limit; the && keeps the
    // check from running for action and fleet. A refusal returns the focus to the edit and ends
    // the call before the totals.
    if (own && !CheckUserMaxDiscount()) {
        sender->setFocus();
        return;
    }
    // A false result is a warning only: the discount and the totals stay as entered and the focus
    // goes back for correction. A gross base of 1,000,000 with discounts of 1,000,000 leaves 0 and
    // already warns.
    if (!RecalcSalePrices()) {
        AppMessageDlg(GetLangText(2200098, QStringLiteral("Túl nagy engedményt adott meg!")), mtWarning, mbOK);
        sender->setFocus();
    }
}

// Adds up the three discounts, takes them off the base and passes the result on to the sale price
// and the settlement. Returns whether anything is left on the gross side. FLoading is held to the
// end, so its writes start no discount calculation.
bool TfrmNcar::RecalcSalePrices()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QPair<double, double> base = DiscountBase();
    // This condition has to stay the same as the one in DiscountBase: the tax is taken out below
    // exactly when it was added there. If they differed, the sale price would be off by the whole
    // tax.
    const bool withRegTax = dm && dm->GetSysParamFlag(QStringLiteral("ncar_discount_base_incl_regvat")) &&
                            nsValue(qryData.get(), "SELL_CURRENCY_ID").toInt() ==
                                nsValue(qryData.get(), "REG_VAT_CURRENCY_ID").toInt();
    // Adds in decimal, so that cents do not drift as they can in a chain of binary floating point
    // sums.
    const auto sum = [](std::initializer_list<TZCurrencyEdit *> edits) {
        qiro::Decimal total;
        for (TZCurrencyEdit *e : edits)
            total += qiro::Decimal::FromDouble(e->Value());
        return total;
    };
    const qiro::Decimal totalGross = sum({ceDISCOUNT_PRICE_DEALER_BR, ceDISCOUNT_PRICE_ACTION_BR, ceDISCOUNT_PRICE_FLEET_BR});
    const qiro::Decimal totalNet = sum({ceDISCOUNT_PRICE_DEALER_NE, ceDISCOUNT_PRICE_ACTION_NE, ceDISCOUNT_PRICE_FLEET_NE});
    ceDISCOUNT_PRICE_FULL_BR->SetValue(totalGross.ToDouble());
    ceDISCOUNT_PRICE_FULL_NE->SetValue(totalNet.ToDouble());
    cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL->SetValue(totalGross.ToDouble());
    const qiro::Decimal afterGross = qiro::Decimal::FromDouble(base.first) - totalGross;
    const qiro::Decimal afterNet = qiro::Decimal::FromDouble(base.second) - totalNet;
    ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->SetValue(afterGross.ToDouble());
    ceLIST_PRICE_FULL_WITH_DISCOUNT_NE->SetValue(afterNet.ToDouble());
    // The tax widens the base of the discounts but is no part of the vehicle's own price. With a
    // base of 10,500,000 including 500,000 tax and discounts of 1,000,000, the discounted price is
    // 9,500,000 and the sell price base 9,000,000.
    ceSELL_PRICE_BASE_BR->SetValue(
        (withRegTax ? afterGross - qiro::Decimal::FromDouble(ceREG_VAT_PRICE_BR->Value()) : afterGross).ToDouble());
    ceSELL_PRICE_BASE_NE->SetValue(
        (withRegTax ? afterNet - qiro::Decimal::FromDouble(ceREG_VAT_PRICE_NE->Value()) : afterNet).ToDouble());
    RecalcSellPriceFull(false);
    // Read after RecalcSellPriceFull, so the settlement gets the full price that belongs to the
    // new base prices.
    cueACCOUNTING_SELL_PRICE_FULL->SetValue(ceSELL_PRICE_FULL_BR->Value());
    // The settlement's terms were set here without their change handlers: its total follows
    // the price and discount they now show.
    SumAccounting();
    return afterGross > qiro::Decimal();
}

// Takes over a new gross list price, derives the net one and carries both through options,
// discounts and sale prices. At 27 percent VAT a gross 1,270,000 gives a net 1,000,000. The gross
// base edit itself is not written here.
void TfrmNcar::TakeListPriceBase(double gross)
{
    const qiro::Decimal base = qiro::Decimal::FromDouble(gross);
    // A margin-taxed sale has no VAT between the two sides.
    const qiro::Decimal net =
        cbKulTax->isChecked()
            ? base
            : qiro::vhc::VhcNetFromGross(base, qiro::Decimal::FromVariant(nsValue(qryData.get(), "SELL_TAX_VALUE")))
                  .Rounded(nsValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
    {
        // The block has to end before RecalcDiscountChains: DiscountChanged returns at once while
        // FLoading is set, and the discounts would stay on the old base.
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceLIST_PRICE_BASE_NE->SetValue(net.ToDouble());
        ceLIST_PRICE_FULL_BR->SetValue((base + qiro::Decimal::FromDouble(ceOPTIONS_LIST_PRICE_BR->Value())).ToDouble());
        ceLIST_PRICE_FULL_NE->SetValue((net + qiro::Decimal::FromDouble(ceOPTIONS_LIST_PRICE_NE->Value())).ToDouble());
    }
    MarkFieldChanged(49);
    RecalcDiscountChains();
    // Needed even after the chains, which do nothing when the discount page is hidden and can stop
    // at the user's limit before the totals. The result is ignored, so this call adds no warning.
    RecalcSalePrices();
}

void TfrmNcar::RecalcDiscountChains()
{
    // Each discount in force is worked out again from the new base, by the field the
    // method keeps (the value or the percent), on the gross side and then on the net side.
    // A deal kept by discount items has its discounts worked out by the server.
    if (!pcSales->isTabVisible(pcSales->indexOf(ts_discount)))
        return;
    const TNcarDiscountEdits f = dcEdits(this);
    // Shown on a base going from 10,000,000 to 12,000,000 by the list-price method: a kept value
    // of 1,000,000 changes its percent from 10 to about 8.33, while a kept 10 percent changes the
    // value to 1,200,000.
    const bool byValue = rbDiscountCalculationFixValue->isChecked();
    // Kinds in the edit table: 0 action, 1 fleet, 2 own.
    QList<int> kinds{2};
    // The own discount has no box and is always worked out; action and fleet join only when
    // ticked.
    if (cbAction->isChecked())
        kinds << 0;
    if (cbFleet->isChecked())
        kinds << 1;
    for (int kind : kinds) {
        // Each call reads all the edits again, so the net pass starts from what the gross pass has
        // just written.
        BR_DiscountChangeEvent(byValue ? f.amount[1][kind] : f.percent[1][kind]);
        NE_DiscountChangeEvent(byValue ? f.amount[0][kind] : f.percent[0][kind]);
    }
    MarkFieldChanged(49);
}

void TfrmNcar::EnableActionDiscountFields(bool enabled)
{
    // The casts give the list one element type: the action combo is of another class than the four
    // amount edits, and the compiler cannot deduce a common base by itself.
    for (QWidget *w : {static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_ACTION_NE),
                       static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_ACTION_BR),
                       static_cast<QWidget *>(ceDISCOUNT_PRICE_ACTION_NE),
                       static_cast<QWidget *>(ceDISCOUNT_PRICE_ACTION_BR), static_cast<QWidget *>(ceACTION)})
        w->setEnabled(enabled);
}

void TfrmNcar::EnableFleetDiscountFields(bool enabled)
{
    for (QWidget *w : {ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR, ceDISCOUNT_PRICE_FLEET_NE,
                       ceDISCOUNT_PRICE_FLEET_BR})
        w->setEnabled(enabled);
}

// Unticking drops the action with its discount; ticking opens the fields for entry, but only when
// the deal has an own site and the card is not in mode '2'.
void TfrmNcar::cbActionClick()
{
    if (FLoading)
        return;
    MarkFieldChanged(49);
    if (!cbAction->isChecked()) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceACTION->clear();
            ceACTION->SetCustomValue(0);
        }
        // Through the gross handler, so the chain and the totals follow.
        if (ceDISCOUNT_PRICE_ACTION_BR->Value() > 0) {
            {
                // The zero is written silently and the handler is then called once, outside this
                // block, because it would return at its FLoading check inside it.
                const QScopedValueRollback<bool> loading(FLoading, true);
                ceDISCOUNT_PRICE_ACTION_BR->SetValue(0);
            }
            BR_DiscountChangeEvent(ceDISCOUNT_PRICE_ACTION_BR);
        }
        EnableActionDiscountFields(false);
        return;
    }
    const TField *own = qryData->FindField(QStringLiteral("OWNSITE"));
    if (own && !own->IsNull() && FCardMode != u'2') {
        EnableActionDiscountFields(true);
        ceACTION->setFocus();
    }
}

// Typing over the action's text means it no longer names the chosen action, so the id and the four
// action discount fields are reset together. The id 0 is also what later makes ceACTIONExit open
// the chooser.
void TfrmNcar::ceACTIONChange()
{
    if (FLoading)
        return;
    MarkFieldChanged(49);
    const QScopedValueRollback<bool> loading(FLoading, true);
    ceACTION->SetCustomValue(0);
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_ACTION_BR, ceDISCOUNT_PRICE_ACTION_BR,
                              ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PRICE_ACTION_NE})
        e->SetValue(0);
}

// Lets the user choose an action that suits the deal's vehicle, then applies its customer
// discount. The amounts start at 0, so one the chooser does not fill counts as not given; supPrice
// and supRate are not used further here.
void TfrmNcar::ceACTIONButtonClick()
{
    const TDataSet *d = qryData.get();
    TActionVehicle vehicle;
    vehicle.brandId = nsValue(d, "BRAND_ID").toInt();
    vehicle.modelId = nsValue(d, "MODEL_ID").toInt();
    vehicle.typeId = nsValue(d, "CAR_TYPE_ID").toInt();
    vehicle.designId = nsValue(d, "DESIGN_ID").toInt();
    vehicle.motorTypeId = nsValue(d, "NCAR_MOTORTYPE_ID").toInt();
    vehicle.modelYearId = nsValue(d, "MODEL_YEAR_ID").toInt();
    vehicle.vin = nsValue(d, "VIN_NUMBER").toString();
    QString description = ceACTION->text();
    double cusPrice = 0, cusRate = 0, supPrice = 0, supRate = 0;
    const int before = ceACTION->CustomValue().toInt();
    const int chosen = ChooseApplicableAction(before, vehicle, description, cusPrice, cusRate, supPrice, supRate);
    // A result of 0 means no action. The same action with the same text and no customer discount
    // changes nothing either, so the card is not marked as changed; with a discount, choosing the
    // same action applies it again.
    if (chosen == 0 || (chosen == before && description == ceACTION->text() && cusRate == 0 && cusPrice == 0))
        return;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceACTION->setText(description);
        ceACTION->SetCustomValue(chosen);
    }
    // The action's customer discount, each through the gross handler.
    if (cusRate != 0) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            // The rate goes first, so if the action also gives a price, the price has the last
            // word. On a base of 10,000,000 by the list-price method a rate of 5 gives 500,000; a
            // following price of 300,000 replaces it and the percent becomes 3.
            ceDISCOUNT_PERCENTAGE_ACTION_BR->SetValue(cusRate);
        }
        BR_DiscountChangeEvent(ceDISCOUNT_PERCENTAGE_ACTION_BR);
    }
    if (cusPrice != 0) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceDISCOUNT_PRICE_ACTION_BR->SetValue(cusPrice);
        }
        BR_DiscountChangeEvent(ceDISCOUNT_PRICE_ACTION_BR);
    }
    MarkFieldChanged(49);
}

// A text without an id has been typed but not matched to an action, so the chooser is opened with
// it as the starting description. Blank text counts as no action and is left alone.
void TfrmNcar::ceACTIONExit()
{
    if (ceACTION->CustomValue().toInt() == 0 && !ceACTION->text().trimmed().isEmpty())
        ceACTION->ClickButton();
}
