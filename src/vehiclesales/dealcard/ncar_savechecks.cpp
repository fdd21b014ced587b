// The deal card's checks before writing that look at the sale pages: the end user of a
// fleet manager's sale, the media boxes against their link lists, the financier and the
// financed amount of a financed sale, and the marketing action of an action discount.
// Each shows its refusal on the page that holds the field and keeps every edit.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "vehicles/sales/dmvhc.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Counts the rows of an in-memory link list. A null pointer and a closed table both give 0, so the
// media checks treat a list that was never opened as a list without links.
int ncMemRows(TZMemTable *table)
{
    return table && table->Active() ? table->RecordCount() : 0;
}

} // namespace

// Brings the card to the sale sheet and then to one of the tabs inside pcSales. The checks below
// call it before moving the focus, so that the field they complain about is on screen. With a null
// page the inner tab stays as it is.
void TfrmNcar::ShowSalePage(QWidget *page)
{
    pctrlCarDataSheets->setCurrentWidget(ts_sales);
    if (page)
        pcSales->setCurrentWidget(page);
}

// Returns true when saving may go on. The end user is demanded only when the fleet box is ticked
// and a customer is chosen; a key of 0 or less means that nothing is chosen, so typed text without
// a key does not satisfy the check.
bool TfrmNcar::CheckFleetEndUser()
{
    if (!chk_fleet_company_sales->isChecked() || ceCustomer->CustomValue().toInt() <= 0 ||
        cmbe_end_user_customer->CustomValue().toInt() > 0)
        return true;
    ShowSalePage(ts_financing);
    cmbe_end_user_customer->setFocus();
    AppMessageDlg(GetLangText(4300572, QStringLiteral("Ha a jármű flottakezelőnek értékesített, akkor a "
                                                      "végfelhasználó megadása kötelező!")),
                  mtWarning, mbOK);
    return false;
}

// The shared rule of both media boxes: box and link list have to agree. Ticked with 0 links takes
// the missingId text, clear with 2 links takes the boxId text; ticked with 2 or clear with 0
// leaves the refusal empty and passes.
bool TfrmNcar::CheckMediaLinks(QCheckBox *box, int links, int missingId, const char *missing, int boxId,
                               const char *boxText)
{
    // In any other card mode the boxes are not compared with their lists at all and the check
    // passes.
    if (FCardMode != u'0' && FCardMode != u'1')
        return true;
    QString refusal;
    if (box->isChecked() && links == 0)
        refusal = GetLangText(missingId, QString::fromUtf8(missing));
    else if (!box->isChecked() && links > 0)
        refusal = GetLangText(boxId, QString::fromUtf8(boxText));
    if (refusal.isEmpty())
        return true;
    ShowSalePage(ts_media);
    AppMessageDlg(refusal, mtWarning, mbOK);
    return false;
}

// If the data module does not exist the list counts as empty, so a ticked box is then refused and
// a clear one passes.
bool TfrmNcar::CheckMediaAdvertising()
{
    TdmVHC *vhc = TdmVHC::Instance();
    return CheckMediaLinks(cbMEDIA_ADVERTISING, ncMemRows(vhc ? vhc->mdMediaAdvertising : nullptr), 2205622,
                           "Ha a \"Hirdetés\" be van jelölve, kérem válasszon legalább egy hirdetést!", 2205624,
                           "A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább egy "
                           "hirdetés!");
}

bool TfrmNcar::CheckMediaRecommendation()
{
    TdmVHC *vhc = TdmVHC::Instance();
    return CheckMediaLinks(cbMEDIA_CUSTOMER_RECOMMENDATION,
                           ncMemRows(vhc ? vhc->mdMediaCustomerRecommendation : nullptr), 2205623,
                           "Ha az \"Ügyfél ajánlás\" be van jelölve, kérem, válasszon legalább egy ügyfelet!",
                           2205625,
                           "Az \"Ügyfél ajánlás\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve "
                           "legalább egy ügyfél!");
}

// Applies only while the sale page is the current main page and the sales type index is 1, 2 or 3.
// Index 0, or no choice at all, needs neither financier nor amount.
bool TfrmNcar::CheckFinancierData()
{
    const int salesType = rgrpSALES_TYPE->ItemIndex();
    if (PageControlMain->currentWidget() != PageCarSale || salesType < 1 || salesType > 3)
        return true;
    const bool noFinancier = cmbeFINANCIER->CustomValue().toInt() <= 0;
    // A used vehicle's missing amount counts only until the deal is invoiced.
    bool noAmount = cueFIN_CREDIT_AMOUNT->Value() == 0;
    // Example: a used vehicle whose stored state is 4 passes with an amount of 0, while with state
    // 3 it is refused. The financier is still demanded in both cases.
    if (noAmount && rgSearchUCAR->isChecked() && StoredDealState() > 3)
        noAmount = false;
    if (!noFinancier && !noAmount)
        return true;
    // Both omissions are gathered into one message, one per line, and the focus goes to the
    // financier first when both are missing.
    QStringList lines;
    if (noFinancier)
        lines << GetLangText(1008605, QStringLiteral("Nem adta meg a finanszírozót!"));
    if (noAmount)
        lines << GetLangText(1008606, QStringLiteral("Nem adta meg a finanszírozott összeget!"));
    ShowSalePage(ts_financing);
    if (noFinancier)
        cmbeFINANCIER->setFocus();
    else
        cueFIN_CREDIT_AMOUNT->setFocus();
    AppMessageDlg(lines.join(u'\n'), mtWarning, mbOK);
    return false;
}

// A net or a gross action discount other than 0 is enough to require a marketing action with a key
// above 0. When the discount tab is hidden the user could not fill it in, so the check passes.
bool TfrmNcar::CheckActionDiscount()
{
    if (!pcSales->isTabVisible(pcSales->indexOf(ts_discount)) ||
        (ceDISCOUNT_PRICE_ACTION_NE->Value() == 0 && ceDISCOUNT_PRICE_ACTION_BR->Value() == 0) ||
        ceACTION->CustomValue().toInt() > 0)
        return true;
    ShowSalePage(ts_discount);
    // The action box is ticked on the user's behalf and stays ticked after the message, even if no
    // action is chosen then.
    cbAction->setChecked(true);
    ceACTION->setFocus();
    AppMessageDlg(GetLangText(2204329, QStringLiteral("Ha akciós engedményt szeretne megadni, kérem válasszon "
                                                      "marketing akciót!")),
                  mtWarning, mbOK);
    return false;
}

// Looks at the dealer discount only if the user can edit it and change flag 49 is marked, so a
// higher discount already on the card does not block a save that leaves it alone.
bool TfrmNcar::CheckUserMaxDiscount()
{
    if (ceDISCOUNT_PERCENTAGE_DEALER_BR->isReadOnly() || !FieldChangeFlags.IsMarked(49))
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    // The limit of the user's own partner link.
    const QList<QVariantMap> links = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select cus_link_id from cus_link where usr_id = :usr and deleted is null order by cus_link_id"),
        {{QStringLiteral("usr"), dm->LoggedUserData().id}});
    // The link with the lowest id decides. A user without a link has a limit of 0, so any positive
    // discount is refused.
    const double limit =
        links.isEmpty() ? 0 : GetCusLinkMaxDiscountPercent(links.first().value(QStringLiteral("CUS_LINK_ID")).toInt());
    if (ceDISCOUNT_PERCENTAGE_DEALER_BR->Value() <= limit)
        return true;
    // The text holds a lone "%" after the limit: its two values are put in by hand.
    QString text = GetLangText(2204526, QStringLiteral("%s felhasználó maximum %f % engedményt adhat!"));
    text.replace(QStringLiteral("%s"), dm->LoggedUserData().displayname);
    // The limit is shown with two decimals: 5 becomes "5.00".
    text.replace(QStringLiteral("%f"), QString::number(limit, 'f', 2));
    AppMessageDlg(text, mtWarning, mbOK);
    ShowSalePage(ts_discount);
    ceDISCOUNT_PERCENTAGE_DEALER_BR->setFocus();
    return false;
}

// Asks before a stored state of 1 is left for another target while a reserving date is filled in.
// Returning false stops the caller and shows the reservation tab.
bool TfrmNcar::ConfirmLeaveReserved(int target)
{
    if (StoredDealState() != 1 || target == 1 || e_RESERVING_DATE->text().trimmed().isEmpty() ||
        FieldChangeFlags.IsMarked(33))
        return true;
    if (AppMessageDlg(GetLangText(2204508, QStringLiteral("Az autó foglalt státuszban van, ha folytatja, a foglalás "
                                                          "törlődik! Biztosan folytatja?")),
                      mtConfirmation, mbYes | mbCancel) == mrYes) {
        // Marking flag 33 also records the answer: the condition above sees it, so a second call
        // does not ask again while the flag stands.
        MarkFieldChanged(33);
        return true;
    }
    ShowSalePage(ts_reserve);
    return false;
}
