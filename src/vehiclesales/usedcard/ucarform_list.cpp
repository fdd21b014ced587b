// The used-vehicle card: the commands of the search list on the current row.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/ucarpurchase.h"

#include <QScopeGuard>
#include <QTabWidget>

using namespace qiro::masterdata;

namespace {

// Carries out the sale, purchase, delete and synchronise commands on the search list's rows. The
// handlers share a pattern: they leave when there is no row or the button is disabled, check
// rights and the row's customer status, and only then act. Status changes go through
// SetUcarCustomerStatus and RunUcarProc, which turns one particular database error into a message
// and lets others through. In these checks status 99 is a deleted card and 0 one that has been
// taken in without a price.
QString ulText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Returns true when the procedure ran and false when the database refused with -20900, which the
// user has then already been told. Other errors are thrown on, so a caller must expect both ways
// of failing. The result is written on success alone and may be null.
bool TfrmUcar::RunUcarProc(const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                           const QStringList &outputs, QVariantMap *result)
{
    try {
        const QVariantMap answer = RunRegisterProc(procedure, params, outputs);
        if (result)
            *result = answer;
        return true;
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // The exception's own code comes first; when it is 0, the number is taken from the message
        // text.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return false;
    }
}

// Writes the status with the name of the logged-in user, or an empty name without a data module.
// False means a refusal already shown, so callers need no message of their own.
bool TfrmUcar::SetUcarCustomerStatus(int status, const QString &basicDataId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return RunUcarProc(QStringLiteral("UPDATE_UCAR_CUSTOMER_STATUS"),
                {{QStringLiteral("PBASIC_DATA_ID"), basicDataId},
                 {QStringLiteral("PCUSTOMER_STATUS"), status},
                 {QStringLiteral("ptransaction_user_name"), dm ? dm->LoggedUserData().username : QString()}});
}

// Returns true when the caller may go on: there is no deal number, or the card is not deleted.
// Otherwise it warns with the deal number and returns false.
bool TfrmUcar::CheckDealCardNotDeleted(const QString &dealNumber, bool deleted)
{
    if (dealNumber.isEmpty() || !deleted)
        return true;
    AppMessageDlg(AdvFormat(ulText(2205413, "A(z) \"%s\" ügylethez tartozó jármű karton \"Törölt\" állapotú, "
                                            "kérem értesítse az üzemeltető céget!"),
                            {dealNumber}),
                  mtWarning, mbOK);
    return false;
}

void TfrmUcar::dsCarsDataChange()
{
    gl_loading = true;
    // The guard drops the flag on every way out, an exception included; a flag left on would keep
    // the form in its loading state.
    const auto done = qScopeGuard([this] { gl_loading = false; });
    UpdateSearchTabState();
    // The row count is tested first, so an empty list reads no value. On a deleted row the button
    // turns into the undo of the deletion, matching btnDeleteClick.
    const bool deleted = SearchRowCount() > 0 && SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt() == 99;
    btnDelete->setText(deleted ? ulText(2204718, "&Törlés <--") : ulText(1008352, "&Törlés"));
}

void TfrmUcar::btnSaleClick()
{
    if (SearchRowCount() == 0 || !btnSale->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QLatin1String(ucar_func_contract_create)))
        return;
    const int status = SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    if (status == 0) {
        AppMessageDlg(ulText(1008273, "Nem eladható. Nem történt ármegadás."), mtWarning, mbOK);
        return;
    }
    if (status == 99) {
        AppMessageDlg(ulText(1008275, "Nem eladható. Törölt jármű."), mtWarning, mbOK);
        return;
    }
    // A lock already held is used again; without one the sale page does not open.
    if (!gl_locked && !LockUcarCard())
        return;
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageSale), true);
    setPage(PageSale);
    // The record as stored, then the sale page from it.
    ShowUsedVehicleRecord();
    Show_Page_Sale();
}

void TfrmUcar::btnPurchaseClick()
{
    if (SearchRowCount() == 0 || !btnPurchase->isEnabled())
        return;
    if (SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt() != 0) {
        AppMessageDlg(ulText(2204701, "Csak FELVETT állapotú gépkocsi esetén lehetséges!"), mtWarning, mbOK);
        return;
    }
    // The list is searched again only if the purchase succeeded and the user is still on the list
    // page.
    if (PurchaseUsedVehicle(this, SearchValue(QStringLiteral("BASIC_DATA_ID")).toString(),
                            SearchValue(QStringLiteral("CAR_GUID")).toString()) &&
        PageControlMain->currentWidget() == PageUsedCars)
        RunUsedVehicleSearch();
}

void TfrmUcar::btnDeleteClick()
{
    if (SearchRowCount() == 0 || !btnDelete->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Outside multi-site operation the list must be in site mode 0 or 1 for a deletion.
    if (!dm->IsMultiSite() && gl_site_mode != u'0' && gl_site_mode != u'1') {
        AppMessageDlg(ulText(2204719, "Csak saját telephelyű gépkocsi adatai módosítható!"), mtWarning, mbOK);
        return;
    }
    if (!dm->CheckRight(QLatin1String(ucar_func_delete)))
        return;
    const int status = SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    int target = 0;
    QString question;
    if (status == 0 || status == 1) {
        question = ulText(1008065, "Valóban törli a kiválasztott gépkocsit?");
        target = 99;
    } else if (status == 99) {
        question = ulText(2204716, "Valóban visszavonja a kiválasztott gépkocsi törlését?");
        // Undoing a deletion derives the status anew: a card with a purchase type returns to 1,
        // one without to 0. A card deleted at 1 with purchase type 2 thus goes 1, 99, 1.
        target = SearchValue(QStringLiteral("PURCHASE_TYPE")).toInt() != 0 ? 1 : 0;
    } else {
        AppMessageDlg(ulText(1008066, "Csak szabad állapotú gépkocsi törölhető!"), mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SetUcarCustomerStatus(target, SearchValue(QStringLiteral("BASIC_DATA_ID")).toString());
    btn_searchClick();
}

void TfrmUcar::btnSyncClick()
{
    // Set up before the first check, so the grid gets the focus back on early returns too,
    // provided it can take it.
    const auto focusBack = qScopeGuard([this] {
        if (tvSearch->isVisible() && tvSearch->isEnabled())
            tvSearch->setFocus();
    });
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->HasSupportLevel1Role(true))
        return;
    if (tvSearch->SelectedRows().isEmpty())
        return;
    QStringList ids;
    GridSelectedFieldValues(tvSearch, QStringLiteral("BASIC_DATA_ID"), ids);
    if (ids.isEmpty())
        return;
    // A failing card ends the run: the cards before it stay submitted, no success is told.
    for (const QString &id : ids) {
        if (id.trimmed().isEmpty())
            continue;
        // Called directly and not through RunUcarProc, so any database error, -20900 included,
        // leaves the handler as an exception.
        RunRegisterProc(QStringLiteral("SYNC_UCAR"), {{QStringLiteral("pID"), id},
                                                      {QStringLiteral("pWEB"), QVariant(QMetaType(QMetaType::QString))},
                                                      {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    }
    // The focused row is noted before the selection is cleared and set again afterwards, so the
    // user keeps the place in the list.
    const int focused = tvSearch->FocusedRowIndex();
    tvSearch->ClearSelection();
    if (SearchRowCount() > 0 && focused >= 0)
        tvSearch->SetFocusedRowIndex(focused);
    AppMessageDlg(ulText(2204661, "A kijelölt karton(ok) szinkronizációs feladása sikeresen befejeződött!"),
                  mtInformation, mbOK);
}
