// The deposit and final invoice steps of the deal card: the checks, the save, the vehicle
// invoice window in the deal's kind, the reload, and the salesperson's sell currency kept.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/invoice/vhcinvoiceform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>

using namespace ncarload;

// Takes a deal from the card to a deposit or a final invoice. Both click handlers run the same
// course: the shared permission check and the tax code and price checks come first, then the card
// is saved, the invoice window opens for the deal's order number, and the card is reloaded. The
// sell currency, its rate and the rate kind are read from the controls before the save and
// compared again at the end, so a reload that changed them is undone. NEW_USED_FLAG in qryData
// decides between the used and the new vehicle's controls and windows.
bool TfrmNcar::CheckInvoiceStepAllowed(TZButton *button)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !HasRight(SaleRight("func_contract_create"), true))
        return false;
    const auto *stockOut = findChild<QCheckBox *>(QStringLiteral("cbSTOCK_ELIMINATION_INDICATOR"));
    // A card without this checkbox passes the check. With the box ticked, the step goes on only
    // while the voucher parameter is on.
    if (stockOut && stockOut->isChecked() && !dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher"))) {
        AppMessageDlg(GetLangText(2205971, QStringLiteral("Készletről kivezett jármű! Nem értékesíthető!")), mtWarning,
                      mbOK);
        return false;
    }
    // Only the card's own site invoices its deal, even while the button is enabled.
    const QString site = nsValue(qryData.get(), "SITECODE").toString().trimmed();
    if (site != dm->OwnSiteData().code.trimmed()) {
        AppMessageDlg(FormatB(GetLangText(4200005, QStringLiteral("\"%s\" művelet kizárólag a karton telephelyén "
                                                                  "(%s) hajtható végre!")),
                              {button->text().remove(u'&'), dblcmbSiteName->currentText()}),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

// Reads the set of controls that belongs to the deal's kind. A control that does not exist counts
// as 0, or as not daily, rather than being read through a null pointer.
TfrmNcar::TNcarSellCurrency TfrmNcar::RememberSellCurrency() const
{
    const bool used = nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    QComboBox *combo = used ? dblcmbSellCurrencyUcar : dblcmbSellCurrency;
    TZCurrencyEdit *rate = used ? cueSellCurrencyRateUcar : cueSellCurrencyRate;
    QRadioButton *daily = used ? rbtnSellCurrencyRateDailyUcar : rbtnSellCurrencyRateDaily;
    return {combo ? combo->currentData().toInt() : 0, rate ? rate->Value() : 0, daily && daily->isChecked()};
}

// Does nothing while currency, rate and rate kind still equal the remembered ones. Otherwise it
// writes them back and recalculates the remaining amounts from them.
void TfrmNcar::KeepSellCurrency(const TNcarSellCurrency &remembered)
{
    const TNcarSellCurrency now = RememberSellCurrency();
    if (now.currencyId == remembered.currencyId && now.rate == remembered.rate && now.daily == remembered.daily)
        return;
    const bool used = nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    QComboBox *combo = used ? dblcmbSellCurrencyUcar : dblcmbSellCurrency;
    TZCurrencyEdit *rate = used ? cueSellCurrencyRateUcar : cueSellCurrencyRate;
    QRadioButton *daily = used ? rbtnSellCurrencyRateDailyUcar : rbtnSellCurrencyRateDaily;
    QRadioButton *fixed = used ? rbtnSellCurrencyRateFixUcar : rbtnSellCurrencyRateFix;
    {
        // The block ends before the labels, formats and remaining amounts are worked out, so those
        // run with FLoading back at its former value.
        const QScopedValueRollback<bool> loading(FLoading, true);
        // findData gives -1 for an id the list does not hold, and the combo is then left with
        // nothing selected.
        if (combo)
            combo->setCurrentIndex(combo->findData(remembered.currencyId));
        if (rate)
            rate->SetValue(remembered.rate);
        if (daily)
            daily->setChecked(remembered.daily);
        if (fixed)
            fixed->setChecked(!remembered.daily);
    }
    SetCurrencyLabels();
    SetPriceFormats();
    RecalcRemainingAmounts(true);
}

void TfrmNcar::btnPreInvoiceClick()
{
    if (!CheckInvoiceStepAllowed(btnPreInvoice) || !CheckSaleTaxCodes() || !CheckSalePrices())
        return;
    // Taken before anything below can alter the controls; after the reload it would be too late to
    // know what the salesperson had set.
    const TNcarSellCurrency currency = RememberSellCurrency();
    TNcarFleetFacts facts;
    // The defaults are applied only when the customer's fleet facts could be read, and ahead of
    // the save so that it can take them in.
    if (ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts))
        ApplyEndUserAndDriverDefaults(facts);
    SetStockTypeForSale();
    MarkFieldChanged(42);
    if (!SaveCardChanges())
        return;
    const QString order = nsValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    const bool used = nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    if (used)
        OpenUcarDepositInvoice(this, order, cbKerekit->isChecked(), ceDEPOSIT_PRICE_BR->Value());
    else
        OpenVhcDepositInvoice(this, order, cbKerekit->isChecked(), ceDEPOSIT_PRICE_BR->Value());
    ReloadDealCard();
    AfterDepositInvoice();
    KeepSellCurrency(currency);
}

// Must follow the reload, as it works from freshly loaded deposit amounts. With 100,000 already
// invoiced, the amount still to invoice becomes 0; with nothing invoiced, the entered amount
// stays.
void TfrmNcar::AfterDepositInvoice()
{
    LoadDepositAmounts();
    cueACCOUNTING_DEPOSIT_PRICE_FULL->SetValue(ceDEPOSIT_FULL_PRICE_BR->Value());
    RecalcSalePrices();
    // What is invoiced already is no longer to invoice, also after an earlier deposit.
    if (ceDEPOSIT_FULL_PRICE_BR->Value() > 0)
        ceDEPOSIT_PRICE_BR->SetValue(0);
}

// When the deposit invoice may be made; the focus goes to the help button first, so a
// half-typed deposit amount is taken before the text is shown.
void TfrmNcar::btnPreInvoiceHelpClick()
{
    btnPreInvoiceHelp->setFocus();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString states =
        dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"))
            ? GetLangText(1008362, QStringLiteral("Szerződött állapot mellett."))
            : GetLangText(1008646, QStringLiteral("előszeződött vagy szerződött állapot mellett."));
    AppMessageDlg(GetLangText(1008645, QStringLiteral("Előlegszámla csak az előleg összegének megadása után "
                                                      "lehetséges")) +
                      QLatin1Char(' ') + states,
                  mtInformation, mbOK);
}

void TfrmNcar::btnInvoiceHelpClick()
{
    AppMessageDlg(GetLangText(1008644, QStringLiteral("Végszámla, csak a szerződött, nem végszámlázott, és nem "
                                                      "devizás gépkocsihoz készíthető")),
                  mtInformation, mbOK);
}

void TfrmNcar::btnInvoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !CheckInvoiceStepAllowed(btnInvoice))
        return;
    if (dm->GetSysParamFlag(QStringLiteral("ncar_no_vin_no_invoice")) && ebVIN->text().trimmed().isEmpty()) {
        // The message names the field as the card does: the label whose buddy is the VIN edit
        // gives the caption, and this text stands in when no label has that buddy.
        QString caption = GetLangText(0, QStringLiteral("Alvázszám"));
        for (QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == ebVIN)
                caption = label->text().remove(u'&');
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption}), mtWarning, mbOK);
        return;
    }
    if (!CheckSaleTaxCodes() || !CheckSalePrices())
        return;
    const TNcarSellCurrency currency = RememberSellCurrency();
    MarkFieldChanged(42);
    SetStockTypeForSale();
    if (!SaveCardChanges())
        return;
    const QString order = nsValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    // This check comes after the save, so when it stops the step the card's changes are already
    // stored and just the invoice window is not opened.
    if (!TVehicleSalesServices::CheckOpenWorkOrders(this, 1, 1, order, SelectedBasicDataId()))
        return;
    if (nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used")
        OpenUcarFinalInvoice(this, order, cbKerekit->isChecked());
    else
        OpenVhcFinalInvoice(this, order, cbKerekit->isChecked(), DepositsInContractCurrency());
    // The sell currency goes back last, so its recalculation of the remaining amounts starts from
    // the sale prices worked out on the line before.
    ReloadDealCard();
    OfferFinCorpSend(2);
    RecalcSalePrices();
    KeepSellCurrency(currency);
}
