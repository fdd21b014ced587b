// The checks a contract or an invoice of the deal card runs first: the deal's VAT codes
// and its list price against net and VAT; and the invoice total rounding of the deal,
// stored as soon as it is chosen.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zcomboedit.h"
#include "framework/amounts.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QCheckBox>

using namespace ncarload;

// Returns true when the operation may go on. A deleted code is a hard stop with an error, while a
// code that is merely not valid today leaves the decision to the user. shownName goes into the
// messages as it is, so the caller composes it.
bool TfrmNcar::CheckTaxCode(int taxId, const QString &ownOrderNumber, const QString &shownName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    // Deletion is tested before validity: in the other order a deleted code still valid by date
    // would return true, or could be waved through with a Yes.
    if (dm->IsTaxCodeDeleted(taxId, false, 0)) {
        AppMessageDlg(FormatB(GetLangText(4200227, QStringLiteral("A kartonhoz rendelt \"%s\" megnevezésű ÁFA törölt "
                                                                  "állapotú.%bA műveletet folytatása nem lehetséges!")),
                              {shownName}),
                      mtError, mbOK);
        return false;
    }
    // The day comes from the server, so a wrong clock on the workstation does not change the
    // result.
    if (dm->CheckTaxCodeValidOnDate(taxId, false, false, dm->GetServerDateTime().date(), 0))
        return true;
    return AppMessageDlg(FormatB(GetLangText(4000057, QStringLiteral("A \"%s\" rendelési számú jármű kartonhoz rendelt "
                                                                     "\"%s\" megnevezésű ÁFA nem érvényes.%bEnnek "
                                                                     "ellenére folytatja a műveletet?")),
                                 {ownOrderNumber, shownName}),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// Asks once for the whole list, not once per row. With three accessories of which the second and
// third are not valid, the question comes at the second, and the answer decides for both.
bool TfrmNcar::CheckAccessoryTaxCodes()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TdmVHC *vhc = TdmVHC::Instance();
    TZRpcClientDBQuery *accessories = vhc ? vhc->qryAccessories : nullptr;
    // Without loaded accessories there is nothing to object to, so the check passes without a
    // question.
    if (!dm || !accessories || !accessories->Active() || accessories->RecordCount() == 0)
        return true;
    const QDate today = dm->GetServerDateTime().date();
    // The walk moves the cursor of the dataset it shares with TdmVHC and leaves it on the
    // offending row or past the last one. Code that runs after this check must position it again
    // before reading an accessory.
    for (accessories->First(); !accessories->Eof(); accessories->Next()) {
        const TField *tax = accessories->FindField(QStringLiteral("SELL_TAX_ID"));
        if (!tax || dm->CheckTaxCodeValidOnDate(tax->AsInteger(), false, false, today, 0))
            continue;
        return AppMessageDlg(FormatB(GetLangText(4000058, QStringLiteral("A \"%s\" rendelési számú jármű kartonhoz "
                                                                         "rendelt tartozékok között van érvénytelen "
                                                                         "ÁFA-t tartalmazó rekord.%bEnnek ellenére "
                                                                         "folytatja a műveletet?")),
                                     {nsValue(qryData.get(), "OWN_ORDER_NUMBER").toString()}),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    }
    return true;
}

// Goes from the sale code to the purchase code and then to the accessories, and stops at the first
// refusal, so the user gets no further questions once the operation is off.
bool TfrmNcar::CheckSaleTaxCodes()
{
    if (cbKulTax->isChecked())
        return true;
    const TDataSet *d = qryData.get();
    const QString order = nsValue(d, "OWN_ORDER_NUMBER").toString();
    // The kind stands in brackets after the code's name, as in "X (Eladás)", so that the user can
    // tell which of the deal's two codes a message means.
    const auto shown = [](const QVariant &name, int kindId, const char *kind) {
        return FormatB(QStringLiteral("%s (%s)"), {name.toString(), GetLangText(kindId, QString::fromUtf8(kind))});
    };
    const int saleTax = nsValue(d, "SELL_TAX_ID").toInt();
    // A deal without a sale VAT code has no VAT to name: it cannot be sold so.
    if (saleTax == 0) {
        AppMessageDlg(FormatB(GetLangText(0, QStringLiteral("A \"%s\" rendelési számú jármű kartonjához nincs eladási "
                                                            "ÁFA rendelve.%bA művelet folytatása nem lehetséges!")),
                              {order}),
                      mtError, mbOK);
        return false;
    }
    if (!CheckTaxCode(saleTax, order, shown(nsValue(d, "SELL_TAX_NAME"), 4200202, "Eladás")))
        return false;
    // Unlike the sale code, the purchase code is optional: 0 skips its check instead of refusing
    // the sale.
    const int purchaseTax = nsValue(d, "PURC_TAX_ID").toInt();
    if (purchaseTax != 0 &&
        !CheckTaxCode(purchaseTax, order, shown(nsValue(d, "PURC_TAX_NAME"), 4200203, "Beszerzés")))
        return false;
    return CheckAccessoryTaxCodes();
}

// Asks at most two questions, gross before VAT, and a No to either returns false. The notice about
// the advance invoice only informs and does not change the result.
bool TfrmNcar::CheckSalePrices()
{
    if (cbKulTax->isChecked())
        return true;
    const TDataSet *d = qryData.get();
    const int decimals = nsValue(d, "SELL_CURRENCY_DEC").toInt();
    const double taxPercent = nsValue(d, "SELL_TAX_VALUE").toDouble();
    // The prices come from the edits, so what the user sees is checked even before it is saved.
    // The VAT percentage and the decimals come from the deal's row, and the same decimals serve
    // both the comparison and the amounts shown in the questions.
    const qiro::vhc::TNcarListPriceCheck c = qiro::vhc::NcarCheckListPrice(
        ceLIST_PRICE_FULL_BR->Value(), ceLIST_PRICE_FULL_NE->Value(), taxPercent,
        [decimals](double v) { return Tdata_mod::RoundDecimals(decimals, v); });
    const auto money = [decimals](double v) { return FormatMoneyValue(decimals, v); };
    const auto ask = [](const QString &text) { return AppMessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes; };
    if (c.askGross &&
        !ask(FormatB(GetLangText(2205690, QStringLiteral("A rögzített (%s) és a számított (%s) bruttó jármű lista ár "
                                                         "különböző. (Diff.: %s > %s) %bEnnek ellenére folytatja a "
                                                         "műveletet?")),
                     {money(c.recordedGross), money(c.computedGross), money(c.grossDiff),
                      money(qiro::vhc::NcarListPriceTolerance)})))
        return false;
    if (c.askVat &&
        !ask(FormatB(GetLangText(2205691, QStringLiteral("A rögzített (%s) és a számított (%s) áfa érték különböző. "
                                                         "(Diff.: %s > %s) %bEnnek ellenére folytatja a műveletet?")),
                     {money(c.recordedVat), money(c.computedVat), money(c.vatDiff), money(c.vatShownLimit)})))
        return false;
    // CanModify is tested first, so HasPreinvoiceTaxDiff is called only above that level.
    if (CanModify > 3 && HasPreinvoiceTaxDiff(nsValue(d, "OWN_ORDER_NUMBER").toString(),
                                              nsValue(d, "SELL_TAX_ID").toInt(), ceCustomer->CustomValue().toInt(),
                                              cmbeFINANCIER->CustomValue().toInt())) {
        // The agreed side of the price stays and the other side moves. With a gross of 1270 the
        // net is 1000 at 27% but 1058.33 at 20%; with a net of 1000 the gross is 1270 or 1200.
        const QString which =
            cbBRUTTO_CONTRACT_INDICATOR->isChecked()
                ? GetLangText(4000150, QStringLiteral("Ezért a kartonon látható nettó értékek eltérhetnek a végszámlán "
                                                      "majd szereplő értéktől."))
                : GetLangText(4000149, QStringLiteral("Ezért a kartonon látható bruttó értékek eltérhetnek a "
                                                      "végszámlán majd szereplő értéktől."));
        AppMessageDlg(GetLangText(4000148, QStringLiteral("Figyelem a beszámítható előlegszámla ÁFA kulcsa eltér a "
                                                          "karton ÁFA kulcsától.")) +
                          u'\n' + which + u'\n' + u'\n' +
                          GetLangText(4000151, QStringLiteral("További információkhoz juthat a Zentho változás "
                                                              "leírásokból, illetve kérjük konzultáljon az Önök "
                                                              "cégének pénzügyi szakembereivel.")),
                      mtInformation, mbOK);
    }
    return true;
}

void TfrmNcar::cbKerekitClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // isHidden looks at the box's own flag, so a box on a page that is not in front still counts
    // as usable.
    if (FLoading || !dm || cbKerekit->isHidden() || !cbKerekit->isEnabled())
        return;
    const bool rounded = cbKerekit->isChecked();
    // What is stored is the number held in one of two system parameters, not the tick itself.
    SetNcarRoundType(SelectedBasicDataId(),
                     dm->GetSysParamInt(rounded ? QStringLiteral("invoice_round_gk_cus")
                                                : QStringLiteral("invoice_round_gk_dealer")));
    // Whole amounts are shown when the total is rounded or the currency has no decimals. 1234.56
    // keeps its two decimals only with the box cleared and a currency that has them.
    const bool decimals = nsValue(qryData.get(), "SELL_CURRENCY_DEC").toInt() != 0;
    ceSELL_PRICE_FULL_BR->SetDisplayFormat(rounded || !decimals ? QStringLiteral(",##0;-,##0")
                                                                : QStringLiteral(",##0.00;-,##0.00"));
}
