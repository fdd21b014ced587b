// The quotation's discount page: the twelve discount fields worked out from one another,
// the calculation method, the marketing action and the fleet sale.

#include "vehiclesales/quotation/ncarbiddetail.h"

#include "base/decimal.h"
#include "base/format.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarbiddiscounts.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/marketing/chooseaction.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::Decimal;

namespace {

// The discount fields by side, kind and kind of value.
struct TDiscountFields
{
    // Indexed by side, then kind: side 0 is net (_NE) and 1 is gross (_BR); kind 0 is action, 1
    // fleet, 2 dealer. discountChanged casts the kind index straight to TBidDiscountKind, so this
    // order has to agree with that enumeration.
    TZCurrencyEdit *percent[2][3];
    TZCurrencyEdit *amount[2][3];
};

// Collects the form's twelve edit pointers anew on each call, so no second copy has to be kept in
// step. The edits must already exist when it is called.
TDiscountFields ndFields(TfrmNcarBidDetail *w)
{
    return {{{w->ceDISCOUNT_PERCENTAGE_ACTION_NE, w->ceDISCOUNT_PERCENTAGE_FLEET_NE, w->ceDISCOUNT_PERCENTAGE_DEALER_NE},
             {w->ceDISCOUNT_PERCENTAGE_ACTION_BR, w->ceDISCOUNT_PERCENTAGE_FLEET_BR, w->ceDISCOUNT_PERCENTAGE_DEALER_BR}},
            {{w->ceDISCOUNT_PRICE_ACTION_NE, w->ceDISCOUNT_PRICE_FLEET_NE, w->ceDISCOUNT_PRICE_DEALER_NE},
             {w->ceDISCOUNT_PRICE_ACTION_BR, w->ceDISCOUNT_PRICE_FLEET_BR, w->ceDISCOUNT_PRICE_DEALER_BR}}};
}

// Qt makes sibling radio buttons exclusive by their parent, so passing the group box as parent is
// what keeps the method pair and the fix pair independent of each other.
QRadioButton *ndRadio(int id, const char *text, const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(nbdText(id, text), parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

// Builds the column of option groups beside the discount fields and then connects the handlers.
// The discount page and its twelve edits must exist before this runs, because ndFields reads their
// pointers and the handlers are attached to them.
void TfrmNcarBidDetail::buildDiscountGroups()
{
    auto *side = new QVBoxLayout;
    auto *method = new QGroupBox(nbdText(2204447, "Engedmény számítási módszer"), ts_discount);
    method->setObjectName(QStringLiteral("grpbDiscountCalculationMethod"));
    rbDiscountCalculationOriginal = ndRadio(2204448, "Minden eng. a listaárból számolódik",
                                            "rbDiscountCalculationOriginal", method);
    rbDiscountCalculationModified = ndRadio(2204449, "Komb. eng. szám. (akció/flotta/saját)",
                                            "rbDiscountCalculationModified", method);
    rbDiscountCalculationOriginal->setChecked(true);
    auto *methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(rbDiscountCalculationOriginal);
    methodLayout->addWidget(rbDiscountCalculationModified);
    auto *fixed = new QGroupBox(nbdText(2204450, "Újraszámolás esetén fix mező"), ts_discount);
    fixed->setObjectName(QStringLiteral("grpbDiscountCalculationFix"));
    rbDiscountCalculationFixValue = ndRadio(2204452, "Engedmény érték", "rbDiscountCalculationFixValue", fixed);
    rbDiscountCalculationFixPercent = ndRadio(2204451, "Engedmény %", "rbDiscountCalculationFixPercent", fixed);
    // With the percentages fixed, afterExtrasChanged applies them again when the extras change the
    // base; with the values fixed it leaves the discounts as they stand.
    rbDiscountCalculationFixPercent->setChecked(true);
    auto *fixedLayout = new QVBoxLayout(fixed);
    fixedLayout->addWidget(rbDiscountCalculationFixValue);
    fixedLayout->addWidget(rbDiscountCalculationFixPercent);
    auto *action = new QGroupBox(nbdText(2204204, "Akció"), ts_discount);
    cbAction = new QCheckBox(nbdText(2204205, "Akciós értékesítés"), action);
    cbAction->setObjectName(QStringLiteral("cbAction"));
    ceACTION = new TZComboEdit(action);
    ceACTION->setObjectName(QStringLiteral("ceACTION"));
    auto *actionLayout = new QGridLayout(action);
    actionLayout->addWidget(cbAction, 0, 0, 1, 2);
    actionLayout->addWidget(new QLabel(nbdText(1001088, "Akció"), action), 1, 0);
    actionLayout->addWidget(ceACTION, 1, 1);
    auto *fleet = new QGroupBox(nbdText(2204206, "Flotta"), ts_discount);
    cbFleet = new QCheckBox(nbdText(1008294, "Flottás értékesítés"), fleet);
    cbFleet->setObjectName(QStringLiteral("cbFleet"));
    eFleetCode = new QLineEdit(fleet);
    eFleetCode->setObjectName(QStringLiteral("eFleetCode"));
    eFleetCode->setReadOnly(true);
    auto *fleetLayout = new QGridLayout(fleet);
    fleetLayout->addWidget(cbFleet, 0, 0, 1, 2);
    fleetLayout->addWidget(new QLabel(nbdText(2204207, "Flottakód"), fleet), 1, 0);
    fleetLayout->addWidget(eFleetCode, 1, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{method, fixed, action, fleet})
        side->addWidget(w);
    side->addStretch(1);
    // The column goes to the right of the fields and spans the rows the grid has at this moment,
    // so rows added to the page later would not be covered.
    if (auto *page = qobject_cast<QGridLayout *>(ts_discount->layout()))
        page->addLayout(side, 0, 3, page->rowCount(), 1);

    const TDiscountFields f = ndFields(this);
    for (int gross = 0; gross < 2; ++gross)
        for (int kind = 0; kind < 3; ++kind)
            for (TZCurrencyEdit *e : {f.percent[gross][kind], f.amount[gross][kind]}) {
                e->setReadOnly(false);
                // The edit and its side are captured by value, since the loop variables are gone
                // by the time the user types. The side picks the event, and discountChanged
                // searches just that side for the sender.
                connect(e, &TZCustomMaskEdit::OnChange, this, [this, e, gross] {
                    if (gross)
                        BR_DiscountChangeEvent(e);
                    else
                        NE_DiscountChangeEvent(e);
                });
            }
    // The kind enumeration serves as an index here, which again relies on the order of ndFields.
    // Both fleet percentages, net and gross, get the limit.
    for (int gross = 0; gross < 2; ++gross)
        f.percent[gross][qiro::vhc::bdFleet]->SetMaxValue(100);
    // The fleet flag and the fleet code share change number 9: eFleetCodeChange marks the same
    // one. cbFleetClick therefore does not mark the flag itself.
    BindChangeValue(9, [this] { return QVariant(cbFleet->isChecked()); });
    // The clicked signal comes from the user and not from setChecked, so LoadDiscountControls can
    // set both boxes without running their click handlers.
    connect(cbAction, &QAbstractButton::clicked, this, [this] { cbActionClick(); });
    connect(ceACTION, &TZCustomComboEdit::OnButtonClick, this, [this] { ceACTIONButtonClick(); });
    // textEdited is raised by typing but not by setText. Were it textChanged, writing the
    // description of a chosen action could be taken for typing and wipe the action's id and
    // discounts.
    connect(ceACTION, &QLineEdit::textEdited, this, [this] { ceACTIONChange(); });
    connect(ceACTION, &QLineEdit::editingFinished, this, [this] { ceACTIONExit(); });
    connect(cbFleet, &QAbstractButton::clicked, this, [this] { cbFleetClick(); });
    // textChanged is needed here: the field is read-only, so its text changes through setText and
    // clear alone, which textEdited does not report.
    connect(eFleetCode, &QLineEdit::textChanged, this, [this] { eFleetCodeChange(); });
}

void TfrmNcarBidDetail::BR_DiscountChangeEvent(TZCurrencyEdit *sender)
{
    discountChanged(true, sender);
}

void TfrmNcarBidDetail::NE_DiscountChangeEvent(TZCurrencyEdit *sender)
{
    discountChanged(false, sender);
}

// Works out all discounts from the one field just edited. It finds which field the sender is,
// reads both sides into a TBidDiscounts, lets ApplyBidDiscountEdit adjust them, writes all twelve
// values back and prices the quotation again. Other methods call it through the two events after
// setting a value, as if the user had typed it.
void TfrmNcarBidDetail::discountChanged(bool gross, TZCurrencyEdit *sender)
{
    // FLoading is set while code fills the fields, so changes made then are ignored. With the
    // discount page hidden nothing is recalculated either, and the call has no effect.
    if (FLoading || !pcMain->isTabVisible(pcMain->indexOf(ts_discount)))
        return;
    const TDiscountFields f = ndFields(this);
    qiro::vhc::TBidDiscountEdit edit;
    edit.gross = gross;
    bool found = false;
    // The break leaves the inner loop alone; the found flag in the condition ends the outer one.
    // For example, ceDISCOUNT_PRICE_FLEET_BR with gross set gives kind 1 and percent false.
    for (int kind = 0; kind < 3 && !found; ++kind)
        for (const bool percent : {true, false})
            if ((percent ? f.percent : f.amount)[gross ? 1 : 0][kind] == sender) {
                edit.kind = qiro::vhc::TBidDiscountKind(kind);
                edit.percent = percent;
                found = true;
                break;
            }
    // A sender from the other side is not found and the call ends without a change, so callers
    // must pick the event that matches the field.
    if (!found)
        return;
    qiro::vhc::TBidDiscounts d;
    for (int side = 0; side < 2; ++side) {
        qiro::vhc::TBidDiscountSide &s = side ? d.gross : d.net;
        // Net and gross each have their own base, read from the fields as last priced. After a
        // change of the base CalcPrices has to run first, as afterExtrasChanged does.
        s.base = Decimal::FromDouble((side ? ceDISCOUNT_PRICE_BASE_BR : ceDISCOUNT_PRICE_BASE_NE)->Value());
        for (int kind = 0; kind < 3; ++kind) {
            s.d[kind].percent = Decimal::FromDouble(f.percent[side][kind]->Value());
            s.d[kind].amount = Decimal::FromDouble(f.amount[side][kind]->Value());
        }
    }
    qiro::vhc::TBidDiscountRules rules;
    rules.combined = rbDiscountCalculationModified->isChecked();
    rules.fixValue = rbDiscountCalculationFixValue->isChecked();
    // A quotation without its own VAT code takes its class's, as its list price does.
    rules.vatPercent = SellVatPercent();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Amounts are worked out to the decimals of the default currency, or to whole units when there
    // is no data module.
    rules.amountDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    qiro::vhc::ApplyBidDiscountEdit(d, edit, rules);
    {
        const bool wasLoading = FLoading;
        // Writing back may raise OnChange on the same edits, which would start this calculation
        // again for each of them. The guard puts back the earlier state rather than false, so an
        // outer loading phase stays in force.
        FLoading = true;
        const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < 3; ++kind) {
                const qiro::vhc::TBidDiscountPair &p = (side ? d.gross : d.net).d[kind];
                f.percent[side][kind]->SetValue(p.percent.ToDouble());
                f.amount[side][kind]->SetValue(p.amount.ToDouble());
            }
    }
    // Marked before pricing, so the change is recorded even when CalcPrices refuses the result.
    MarkChanged(1);
    // On a refusal the values stay in the fields and the focus returns to the sender, so the user
    // can correct the entry.
    if (!CalcPrices()) {
        AppMessageDlg(nbdText(2200098, "Túl nagy engedményt adott meg!"), mtWarning, mbOK);
        sender->setFocus();
    }
}

// Shows the action and fleet data of the loaded quotation. It runs under FLoading because setting
// the fleet code raises textChanged, which would otherwise mark the quotation as changed just by
// opening it.
void TfrmNcarBidDetail::LoadDiscountControls()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    const int actionId = nbdValue(qryData.get(), "ACTION_ID").toInt();
    // The tick is derived from the action's id: 0 or an empty value leaves the box clear, and the
    // action fields are then disabled below.
    cbAction->setChecked(actionId > 0);
    ceACTION->SetCustomValue(actionId);
    ceACTION->setText(nbdValue(qryData.get(), "ACTION_DESC").toString());
    cbFleet->setChecked(nbdFlag(qryData.get(), QStringLiteral("FLEET")));
    eFleetCode->setText(nbdValue(qryData.get(), "FLEET_CODE").toString());
    EnableActionDiscountFields(cbAction->isChecked());
    EnableFleetDiscountFields(cbFleet->isChecked());
}

// Gathers the prices straight from the fields, not from qryData, so what is saved is what the
// pages show. Of the percentages just the gross side is passed on, while the amounts go as net and
// gross.
void TfrmNcarBidDetail::SaveDiscountPrices()
{
    TNcarBasicDataPrices p;
    p.basicDataId = nbdValue(qryData.get(), "BASIC_DATA_ID").toString();
    p.discountPercentDealer = ceDISCOUNT_PERCENTAGE_DEALER_BR->Value();
    p.discountPercentAction = ceDISCOUNT_PERCENTAGE_ACTION_BR->Value();
    p.discountPercentFleet = ceDISCOUNT_PERCENTAGE_FLEET_BR->Value();
    p.discountDealerNet = ceDISCOUNT_PRICE_DEALER_NE->Value();
    p.discountDealerGross = ceDISCOUNT_PRICE_DEALER_BR->Value();
    p.discountActionNet = ceDISCOUNT_PRICE_ACTION_NE->Value();
    p.discountActionGross = ceDISCOUNT_PRICE_ACTION_BR->Value();
    p.discountFleetNet = ceDISCOUNT_PRICE_FLEET_NE->Value();
    p.discountFleetGross = ceDISCOUNT_PRICE_FLEET_BR->Value();
    p.listPriceBaseNet = ceLIST_PRICE_BASE_NE->Value();
    p.listPriceBaseGross = ceLIST_PRICE_BASE_BR->Value();
    p.listPriceFullNet = ceLIST_PRICE_FULL_NE->Value();
    p.listPriceFullGross = ceLIST_PRICE_FULL_BR->Value();
    // The credit the financing page shows (the account's line follows only a typed credit).
    p.financingCreditAmount = cueFIN_CREDIT_AMOUNT->Value();
    // The id is 0 when no action was chosen from the list, even if some text stands in the field.
    p.actionId = ceACTION->CustomValue().toInt();
    p.fleet = cbFleet->isChecked();
    // A refusal of the server is told there; the other changes are still written.
    UpdateNcarBasicDataPrices(p);
}

// The chooser is switched together with the four discount fields. The fleet counterpart leaves its
// code field out, as that one is read-only from the start.
void TfrmNcarBidDetail::EnableActionDiscountFields(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR,
                                                        ceDISCOUNT_PRICE_ACTION_NE, ceDISCOUNT_PRICE_ACTION_BR, ceACTION})
        SoftEnableControl(on, w);
}

void TfrmNcarBidDetail::EnableFleetDiscountFields(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR,
                                                        ceDISCOUNT_PRICE_FLEET_NE, ceDISCOUNT_PRICE_FLEET_BR})
        SoftEnableControl(on, w);
}

// Ticking only opens the action fields; a discount arises once an action is chosen or an amount is
// typed. Clearing the tick removes the action and its discount.
void TfrmNcarBidDetail::cbActionClick()
{
    if (FLoading)
        return;
    MarkChanged(1);
    if (cbAction->isChecked()) {
        EnableActionDiscountFields(true);
        // The focus moves just when the user is looking at this page and the field can be typed
        // in.
        if (isVisible() && pcMain->currentWidget() == ts_discount && !ceACTION->isReadOnly())
            ceACTION->setFocus();
        return;
    }
    {
        const bool wasLoading = FLoading;
        FLoading = true;
        ceACTION->clear();
        // Text and id are cleared together: text left beside an id of 0 would make ceACTIONExit
        // open the chooser.
        ceACTION->SetCustomValue(0);
        FLoading = wasLoading;
    }
    // No action, no action discount: the others are worked out again.
    if (ceDISCOUNT_PRICE_ACTION_BR->Value() > 0) {
        ceDISCOUNT_PRICE_ACTION_BR->SetValue(0);
        BR_DiscountChangeEvent(ceDISCOUNT_PRICE_ACTION_BR);
    }
    // Disabled after the recalculation, because a refused price puts the focus on the action
    // amount.
    EnableActionDiscountFields(false);
}

// Lets the user pick an action and applies its customer rate and price. It is reached from the
// button and also from ceACTIONExit, when text was typed without a choice.
void TfrmNcarBidDetail::ceACTIONButtonClick()
{
    // Only the actions that apply to the quoted vehicle today are offered.
    TActionVehicle vehicle;
    vehicle.brandId = nbdValue(qryData.get(), "BRAND_ID").toInt();
    vehicle.modelId = nbdValue(qryData.get(), "MODEL_ID").toInt();
    vehicle.typeId = nbdValue(qryData.get(), "CAR_TYPE_ID").toInt();
    vehicle.designId = nbdValue(qryData.get(), "DESIGN_ID").toInt();
    vehicle.motorTypeId = nbdValue(qryData.get(), "NCAR_MOTORTYPE_ID").toInt();
    vehicle.modelYearId = nbdValue(qryData.get(), "MODEL_YEAR_ID").toInt();
    vehicle.vin = nbdValue(qryData.get(), "VIN_NUMBER").toString();
    QString description = ceACTION->text();
    double cusPrice = 0, cusRate = 0, supPrice = 0, supRate = 0;
    // The description goes in with the current text and comes back as the chosen action's,
    // together with its rates and prices. A result of 0 or less leaves the quotation as it was.
    const int chosen = ChooseApplicableAction(ceACTION->CustomValue().toInt(), vehicle, description, cusPrice,
                                              cusRate, supPrice, supRate);
    if (chosen <= 0)
        return;
    {
        const bool wasLoading = FLoading;
        FLoading = true;
        ceACTION->setText(description);
        ceACTION->SetCustomValue(chosen);
        FLoading = wasLoading;
    }
    // The rate is applied before the price. If an action has both, say 5 and 100000, the
    // percentage is worked through first and the amount is then entered over it, so the amount is
    // the last edit. A value of 0 means that step is skipped.
    if (cusRate != 0) {
        ceDISCOUNT_PERCENTAGE_ACTION_BR->SetValue(cusRate);
        BR_DiscountChangeEvent(ceDISCOUNT_PERCENTAGE_ACTION_BR);
    }
    if (cusPrice != 0) {
        ceDISCOUNT_PRICE_ACTION_BR->SetValue(cusPrice);
        BR_DiscountChangeEvent(ceDISCOUNT_PRICE_ACTION_BR);
    }
    // Marked here as well, because an action with neither rate nor price does not pass through
    // discountChanged.
    MarkChanged(1);
}

// Typed text no longer stands for the action chosen before, so its id and discounts are dropped at
// the first keystroke. On leaving the field, ceACTIONExit finds text with an id of 0 and opens the
// chooser.
void TfrmNcarBidDetail::ceACTIONChange()
{
    if (FLoading)
        return;
    MarkChanged(1);
    ceACTION->SetCustomValue(0);
    // Each as if typed: the other discounts follow.
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR,
                              ceDISCOUNT_PRICE_ACTION_NE, ceDISCOUNT_PRICE_ACTION_BR}) {
        e->SetValue(0);
        // The event has to fit the side of the field, since discountChanged looks for the sender
        // on that side alone.
        if (e == ceDISCOUNT_PERCENTAGE_ACTION_NE || e == ceDISCOUNT_PRICE_ACTION_NE)
            NE_DiscountChangeEvent(e);
        else
            BR_DiscountChangeEvent(e);
    }
}

// If the user leaves the chooser without picking, the text remains with an id of 0, and finishing
// the edit again brings the chooser back. Blank text is accepted as no action.
void TfrmNcarBidDetail::ceACTIONExit()
{
    if (ceACTION->CustomValue().toInt() == 0 && !ceACTION->text().trimmed().isEmpty())
        ceACTIONButtonClick();
}

// Ticking takes the fleet code from the customer and opens the fleet fields; clearing the tick
// empties the code and removes the fleet discount.
void TfrmNcarBidDetail::cbFleetClick()
{
    if (FLoading)
        return;
    if (cbFleet->isChecked()) {
        LoadFleetCode();
        EnableFleetDiscountFields(true);
        if (isVisible() && pcMain->currentWidget() == ts_discount && !ceDISCOUNT_PERCENTAGE_FLEET_NE->isReadOnly())
            ceDISCOUNT_PERCENTAGE_FLEET_NE->setFocus();
        return;
    }
    eFleetCode->clear();
    // As with the action, zeroing the gross amount and reporting it as an edit makes
    // discountChanged bring the other fields into line.
    if (ceDISCOUNT_PRICE_FLEET_BR->Value() > 0) {
        ceDISCOUNT_PRICE_FLEET_BR->SetValue(0);
        BR_DiscountChangeEvent(ceDISCOUNT_PRICE_FLEET_BR);
    }
    EnableFleetDiscountFields(false);
}

void TfrmNcarBidDetail::eFleetCodeChange()
{
    if (!FLoading)
        MarkChanged(9);
}

// The code belongs to the customer and cannot be typed here. Setting it raises textChanged, so a
// code that differs from the one shown marks change 9 through eFleetCodeChange.
void TfrmNcarBidDetail::LoadFleetCode()
{
    TfrmNcar::TNcarFleetFacts facts;
    TfrmNcar::ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts);
    eFleetCode->setText(facts.fleetCode);
}
