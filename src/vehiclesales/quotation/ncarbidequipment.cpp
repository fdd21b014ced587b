// The quotation's vehicle and equipment: the type choosers of its make, model, model year,
// equipment level, design and engine; the colour and upholstery (a mandatory extra of
// theirs added with them); the extras and the accessories of its vehicle order, each
// change priced again.

#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include "base/format.h"
#include "base/params.h"
#include "controls/zcomboedit.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

// Gives six choosers the same three handlers: the button looks a value up, typing goes to the
// shared change event, and leaving the field goes to the shared exit event. The lookup runs under
// FLoading, which keeps the other two quiet meanwhile.
void TfrmNcarBidDetail::bindTypeChoosers()
{
    // Each chooser is filtered by the texts of the choosers before it.
    const struct
    {
        TZComboEdit *edit;
        // The number tells NegLookupVehicleText what to look up. It does not follow the order of
        // the fields: the model year is 5 although it comes third, so new entries must not be
        // numbered by position.
        int what;
    } choosers[] = {{cmbeBrand, 0}, {cmbeModel, 1}, {cmbeModelYear, 5}, {cmbeType, 2}, {cmbeDesign, 3}, {cmbeMotorType, 4}};
    for (const auto &c : choosers) {
        // Both values are copied because the handlers outlive this function's local array.
        TZComboEdit *edit = c.edit;
        const int what = c.what;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit, what] {
            if (!FEditMode)
                return;
            // The edit losing the focus to the chooser must not open it again.
            const bool wasLoading = FLoading;
            FLoading = true;
            const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
            QString name = edit->text();
            // The name is passed in as typed and returned as chosen. The same three texts, make,
            // model and model year, are handed over whichever chooser was opened.
            const int id = NegLookupVehicleText(what, edit->CustomValue().toInt(), name, cmbeBrand->text(),
                                                cmbeModel->text(), cmbeModelYear->text(), false);
            // Text and id are replaced together or not at all, so a cancelled lookup keeps the
            // earlier pair.
            if (id > 0) {
                edit->setText(name);
                edit->SetCustomValue(id);
            }
        });
        connect(edit, &TZCustomMaskEdit::OnChange, this, [this, edit] {
            if (!FLoading)
                Tdata_mod::_cmbeChangeEvent(edit);
        });
        // Leaving the field is acted on in edit mode only, while the change event above depends on
        // FLoading alone.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!FLoading && FEditMode)
                Tdata_mod::_cmbeExitEvent(edit);
        });
    }
}

void TfrmNcarBidDetail::bindOptionHints()
{
    // The equipment's note (else its name) as the hint of its list.
    const auto hint = [](TZDBGrid *grid, TZRpcClientDBQuery *rows) {
        const QString note = nbdValue(rows, "OPTIONS_NOTE").toString();
        grid->setToolTip(note.isEmpty() ? nbdValue(rows, "OPTIONS_NAME").toString() : note);
    };
    // The hint is set again whenever the data source reports a change, so it describes the current
    // row of the list and not the row under the mouse.
    dsExtras->OnDataChange = [this, hint](TDataSource *, TField *) { hint(tvExtras, qryExtras.get()); };
    dsSeries->OnDataChange = [this, hint](TDataSource *, TField *) { hint(tvSeries, qrySeries.get()); };
}

// Joins code, name and gross price into one line: code A1, name Blue and price 120000 give "A1  |
// Blue  |  120000". With nameWithoutCode set, a blank code gives the bare name without a price. A
// missing, closed or empty query gives an empty text.
QString nbdOptionText(TZRpcClientDBQuery *q, bool nameWithoutCode)
{
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    const QString code = q->FieldByName(QStringLiteral("OPTIONS_CODE"))->AsString();
    const QString name = q->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
    if (nameWithoutCode && code.trimmed().isEmpty())
        return name;
    return code + QStringLiteral("  |  ") + name + QStringLiteral("  |  ") +
           q->FieldByName(QStringLiteral("SELL_PRICE_BR"))->AsString();
}

void TfrmNcarBidDetail::ShowColorCarpetTexts()
{
    // A used vehicle's colour and upholstery are not option rows.
    if (!FNewVehicle)
        return;
    // Filling the fields must not look like typing to handlers that check FLoading. A query
    // without a row clears its field, so a removed colour or upholstery disappears here too.
    const bool wasLoading = FLoading;
    FLoading = true;
    cmbeColor->setText(nbdOptionText(qryColor.get(), true));
    cmbeCarpet->setText(nbdOptionText(qryCarpet.get(), true));
    FLoading = wasLoading;
}

// Shared path of the colour and upholstery buttons: confirm, choose, read the rows again, show
// them, price, then add the extra that the choice requires.
void TfrmNcarBidDetail::chooseColourOrCarpet(bool colour)
{
    if (!FEditMode)
        return;
    const int basicType = GetNcarBasicTypeId(FBasicDataId);
    // A quotation that already has its own order number is changed only after the user confirms,
    // and this is asked before the chooser opens.
    if (!FOwnOrderNumber.isEmpty() && !ConfirmExistingOrderChange())
        return;
    // The pointer is taken before the choice and read again after OpenColor or OpenCarpet for the
    // mandatory extra. Those have to reopen the same query object, otherwise it would no longer
    // point at the new row.
    TZRpcClientDBQuery *current = colour ? qryColor.get() : qryCarpet.get();
    TNcarOrderOptionChoice choice;
    choice.owner = this;
    choice.basicDataId = FBasicDataId;
    choice.basicTypeId = basicType;
    choice.sellTaxId = nbdValue(qryData.get(), "SELL_TAX_ID").toInt();
    choice.currentName = nbdValue(current, "OPTIONS_NAME").toString();
    // Without a basic type the general choosers are used, with list prices unless the bid type is
    // 3. With a basic type the choosers by type are used, and list prices apply for any bid type.
    if (basicType < 1) {
        // A plain quotation's colour is priced by the user.
        choice.listPrice = FBidType != 3;
        colour ? TVehicleSalesServices::ChooseOrderColor(choice) : TVehicleSalesServices::ChooseOrderCarpet(choice);
    } else {
        choice.listPrice = true;
        colour ? TVehicleSalesServices::ChooseOrderColorByType(choice)
               : TVehicleSalesServices::ChooseOrderCarpetByType(choice);
    }
    // The rows are read again whether or not something was chosen; after a cancelled choice this
    // simply shows the same values.
    colour ? OpenColor() : OpenCarpet();
    ShowColorCarpetTexts();
    CalcPrices();
    // Read from the reopened row, so it belongs to the new choice. An empty value counts as 0 and
    // nothing is added.
    const int mandatory = nbdValue(current, "KOTELEZO_EXTRA_ID").toInt();
    if (mandatory != 0)
        AddMandatoryExtra(mandatory);
}

void TfrmNcarBidDetail::cmbeColorButtonClick()
{
    chooseColourOrCarpet(true);
}

void TfrmNcarBidDetail::cmbeCarpetButtonClick()
{
    chooseColourOrCarpet(false);
}

// Adds the extra that a colour or upholstery requires, with its sales and purchase prices copied
// from the option's price row. It does nothing if the option is unknown or the series equipment
// already lists it.
void TfrmNcarBidDetail::AddMandatoryExtra(int optionId)
{
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    // The (+) is an outer join: an option without a price row still comes back, with empty prices,
    // and can be added. If several rows come back, the first one is used.
    q.SetSql({QStringLiteral("select o.options_id, o.options_name, o.options_note, o.options_type, o.options_code, "
                             "o.kotelezo_extra_id, p.sell_tax_id, p.sell_currency_id, p.sell_currency_rate, "
                             "p.sell_price_ne, p.sell_price_br, p.purc_tax_id, p.purc_currency_id, "
                             "p.purc_currency_rate, p.purc_price_ne, p.purc_price_br, p.arres_fent, p.arres_lent"),
              QStringLiteral("from ncar_options o, ncar_options_price2 p"),
              QStringLiteral("where p.options_id(+) = o.options_id and o.options_id = :poptions_id")});
    SetRegisterParam(q, QStringLiteral("poptions_id"), optionId);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString name = q.FieldByName(QStringLiteral("options_name"))->AsString();
    // An extra the series already holds is not added again.
    if (qrySeries->Active()) {
        // The check walks through the query behind the series list, so the bookmark returns the
        // user to the row that was current. Options are compared by their exact name, not by id,
        // and the walk ends at the first match.
        const TBookmark at = qrySeries->GetBookmark();
        bool held = false;
        for (qrySeries->First(); !qrySeries->Eof() && !held; qrySeries->Next())
            held = qrySeries->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString() == name;
        qrySeries->GotoBookmark(at);
        if (held)
            return;
    }
    const auto number = [&q](const QString &field) { return q.FieldByName(field)->AsFloat(); };
    // Builds one price side from the column prefix: "sell" reads sell_tax_id, sell_price_ne and so
    // on, "purc" the same columns of the purchase. The prefixes must match the names in the select
    // above.
    const auto side = [&q, &number](const QString &prefix) {
        TNcarOptionPriceSide s;
        s.taxId = q.FieldByName(prefix + QStringLiteral("_tax_id"))->AsInteger();
        s.currencyId = q.FieldByName(prefix + QStringLiteral("_currency_id"))->AsInteger();
        s.rate = number(prefix + QStringLiteral("_currency_rate"));
        // A rate of 0 is no rate.
        s.rateEmpty = s.rate == 0;
        s.net = number(prefix + QStringLiteral("_price_ne"));
        s.gross = number(prefix + QStringLiteral("_price_br"));
        return s;
    };
    TNcarOptionsPriceInsert row;
    row.basicDataId = FBasicDataId;
    row.optionsId = optionId;
    // The row is stored with type E, regardless of the options_type that the query returned.
    row.optionsType = QStringLiteral("E");
    row.sell = side(QStringLiteral("sell"));
    row.purchase = side(QStringLiteral("purc"));
    row.upperMargin = number(QStringLiteral("arres_fent"));
    row.lowerMargin = number(QStringLiteral("arres_lent"));
    // The extra may itself require another extra. That id is stored with the row, but this method
    // does not follow it further.
    row.mandatoryExtraId = q.FieldByName(QStringLiteral("kotelezo_extra_id"))->AsInteger();
    int optionsPriceId = 0;
    InsertNcarOptionsPrice(row, optionsPriceId);
}

// Common end of adding and deleting an extra. The order matters: the first CalcPrices brings in
// the new base, the percentages are then applied to it, and the second one prices the quotation
// with the resulting discounts before the accounting is refreshed.
void TfrmNcarBidDetail::afterExtrasChanged()
{
    CalcPrices();
    // Percentage discounts follow the new base.
    if (rbDiscountCalculationFixPercent->isChecked())
        for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_DEALER_BR, ceDISCOUNT_PERCENTAGE_ACTION_BR,
                                  ceDISCOUNT_PERCENTAGE_FLEET_BR})
            if (e->Value() > 0)
                BR_DiscountChangeEvent(e);
    CalcPrices();
    RefreshAccountingFromServer();
    // Deleting the last extra must disable the button, and adding the first one must enable it.
    btnExtrasDelete->setEnabled(FEditMode && qryExtras->Active() && !qryExtras->IsEmpty());
    if (tvExtras->isVisible() && tvExtras->isEnabled())
        tvExtras->setFocus();
}

// The chooser receives the quotation's id and its tax code; the rows are then read again from the
// database, so the list shows what is stored there and not what the dialog reports.
void TfrmNcarBidDetail::btnExtrasInsertClick()
{
    if (!FOwnOrderNumber.isEmpty() && !ConfirmExistingOrderChange())
        return;
    TNcarOrderOptionChoice choice;
    choice.owner = this;
    choice.basicDataId = FBasicDataId;
    choice.basicTypeId = GetNcarBasicTypeId(FBasicDataId);
    choice.listPrice = FBidType != 3;
    choice.sellTaxId = nbdValue(qryData.get(), "SELL_TAX_ID").toInt();
    TVehicleSalesServices::ChooseOrderExtras(choice);
    OpenExtras();
    afterExtrasChanged();
}

// Deletes the current extra after the same order confirmation as for adding one. If the deletion
// fails, neither the list nor the prices are touched.
void TfrmNcarBidDetail::btnExtrasDeleteClick()
{
    if (!qryExtras->Active() || qryExtras->IsEmpty())
        return;
    if (!FOwnOrderNumber.isEmpty() && !ConfirmExistingOrderChange())
        return;
    // The position is noted before OpenExtras, which reads the list anew and loses it.
    const int row = qryExtras->RecNo();
    if (!DeleteNcarOptionsPrice(qryExtras->FieldByName(QStringLiteral("OPTIONS_PRICE_ID"))->AsInteger()))
        return;
    OpenExtras();
    // Back on the same place; the last row when it is gone.
    if (!qryExtras->IsEmpty())
        qryExtras->SetRecNo(std::min(row, qryExtras->RecordCount()));
    afterExtrasChanged();
}

// Prepares the accessory dialog for a new accessory or for the current one. The vehicle's own data
// is passed in both cases; after an accepted edit the list and prices are refreshed.
void TfrmNcarBidDetail::editAccessory(bool current)
{
    TNcarAccessoryEdit edit;
    edit.owner = this;
    edit.basicDataId = FBasicDataId;
    edit.vehicleKshId = nbdValue(qryData.get(), "KSH_ID").toInt();
    edit.vehicleKshName = nbdValue(qryData.get(), "KSH_NAME").toString();
    edit.vehicleSellTaxId = nbdValue(qryData.get(), "SELL_TAX_ID").toInt();
    edit.vehicleSellTaxName = nbdValue(qryData.get(), "SELL_TAX_NAME").toString();
    edit.vehicleSellTaxValue = nbdValue(qryData.get(), "SELL_TAX_VALUE").toDouble();
    edit.sellCurrencyId = nbdValue(qryData.get(), "SELL_CURRENCY_ID").toInt();
    const double rate = nbdValue(qryData.get(), "SELL_CURRENCY_RATE").toDouble();
    // A rate of 0 is handed over as an empty value, so the dialog can tell that there is no rate.
    edit.sellCurrencyRate = rate == 0 ? QVariant() : QVariant(rate);
    edit.ownOrderNumber = ebOwnOrderNumber->text();
    if (current) {
        if (!qryAccessories->Active() || qryAccessories->IsEmpty())
            return;
        TZRpcClientDBQuery *a = qryAccessories.get();
        edit.accessoryId = nbdValue(a, "NCAR_TARTOZEK_ID").toInt();
        edit.fcjId = nbdValue(a, "FCJ_ID").toInt();
        edit.fcjName = nbdValue(a, "FCJ_NAME").toString();
        edit.kshId = nbdValue(a, "KSH_ID").toInt();
        edit.kshName = nbdValue(a, "KSH_NAME").toString();
        edit.sellTaxId = nbdValue(a, "SELL_TAX_ID").toInt();
        edit.sellTaxName = nbdValue(a, "SELL_TAX_NAME").toString();
        edit.sellTaxValue = nbdValue(a, "SELL_TAX_VALUE").toDouble();
        edit.sellPriceBr = nbdValue(a, "SELL_PRICE_BR").toDouble();
        edit.sellPriceNe = nbdValue(a, "SELL_PRICE_NE").toDouble();
        edit.sellPriceTax = nbdValue(a, "SELL_PRICE_TAX").toDouble();
        edit.accTypeId = nbdValue(a, "ACC_TYPE_ID").toString();
        const QString noJob = nbdValue(a, "NO_WKF_JOB").toString();
        // The flag is taken as set for "y", "1" or "true", in upper or lower case; other texts,
        // including an empty one, count as not set.
        edit.noWkfJob = noJob.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 || noJob == QLatin1String("1") ||
                        noJob.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    } else {
        // A new accessory starts with the vehicle's KSH and VAT data. The accessory id is not set,
        // which is what separates it from an edit of an existing one.
        edit.kshId = edit.vehicleKshId;
        edit.kshName = edit.vehicleKshName;
        edit.sellTaxId = edit.vehicleSellTaxId;
        edit.sellTaxName = edit.vehicleSellTaxName;
        edit.sellTaxValue = edit.vehicleSellTaxValue;
    }
    if (TVehicleSalesServices::EditNcarAccessory(edit))
        afterAccessoriesChanged();
}

void TfrmNcarBidDetail::btnFCJNewClick()
{
    editAccessory(false);
}

void TfrmNcarBidDetail::BtnFCJModeClick()
{
    editAccessory(true);
}

// Deletes the current accessory once the user has answered yes; closing the question in another
// way leaves it in place.
void TfrmNcarBidDetail::BtnFCJDelClick()
{
    if (!qryAccessories->Active() || qryAccessories->IsEmpty())
        return;
    if (AppMessageDlg(nbdText(1008633, "Valóban törli a kiválasztott tartozékot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    // Without the procedure object the deletion cannot be sent, so the method ends before anything
    // is refreshed.
    TZRpcClientDBStoredProc *sp = nbdCommonProc(QStringLiteral("ncar_accessories_pck.delete_ncar_accessories"));
    if (!sp)
        return;
    SetVhcProcInputs(*sp, {{QStringLiteral("pid"), nbdValue(qryAccessories.get(), "NCAR_TARTOZEK_ID")},
                          {QStringLiteral("pcommit"), QStringLiteral("y")}});
    // A refusal is shown and the list is read again all the same.
    ExecVhcProc(*sp);
    afterAccessoriesChanged();
}

// Common end of accessory changes. The accessory totals are fetched before CalcPrices, so that
// pricing runs with the new totals on the form, and the accounting is refreshed last.
void TfrmNcarBidDetail::afterAccessoriesChanged()
{
    OpenAccessories();
    RefreshAccessoriesPrice();
    CalcPrices();
    RefreshAccountingFromServer();
    // The edit and delete buttons need a row to work on, so their state is set again from the
    // reopened list.
    const bool rows = qryAccessories->Active() && !qryAccessories->IsEmpty();
    BtnFCJMode->setEnabled(FEditMode && rows);
    BtnFCJDel->setEnabled(FEditMode && rows);
}

// The totals are not summed from the list: the server's price procedure works them out from the
// quotation's id. Without an open quotation the two fields keep their values.
void TfrmNcarBidDetail::RefreshAccessoriesPrice()
{
    if (!qryData->Active() || qryData->IsEmpty())
        return;
    TZRpcClientDBStoredProc p;
    p.SetSession(RegisterSession());
    p.SetStoredProcName(QStringLiteral("VHC_PRICE_PCK.NVHC_ACCESSORIES_PRICES"));
    SetVhcProcInputs(p, {{QStringLiteral("pBASIC_DATA_ID"), nbdValue(qryData.get(), "BASIC_DATA_ID")},
                         {QStringLiteral("pVHC_ANALYTICS_HEAD_ID"), QVariant()}});
    // The output parameters are declared by hand with type and direction before the call, as their
    // values are looked up by these names afterwards.
    for (const char *out : {"wACC_PRICE_FULL_CUR_NE", "wACC_PRICE_FULL_CUR_BR"})
        p.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftFloat, qiro::ParamType::Output, QVariant()};
    p.ExecProc();
    const auto value = [&p](const char *name) {
        const qiro::Param *out = p.Params().findParam(QLatin1String(name));
        // A result that is missing or empty is shown as 0.
        return out ? out->value.toDouble() : 0.0;
    };
    const bool wasLoading = FLoading;
    // Filling in the totals is not a user's change, so handlers that check FLoading must stay
    // quiet.
    FLoading = true;
    ceACCESSORIES_PRICE_FULL_NE->SetValue(value("wACC_PRICE_FULL_CUR_NE"));
    ceACCESSORIES_PRICE_FULL_BR->SetValue(value("wACC_PRICE_FULL_CUR_BR"));
    FLoading = wasLoading;
}
