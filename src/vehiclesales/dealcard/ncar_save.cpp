// Saving the deal card: "Változtatás OK" with its rights, checks and confirmation, the
// one order update of the marked positions, and "Mégsem".

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "base/rpcmessage.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopedValueRollback>

bool TfrmNcar::CheckFactoryStatus()
{
    if (dblcmbFactoryStatus->currentData().toInt() > 0)
        return true;
    dblcmbFactoryStatus->setFocus();
    AppMessageDlg(GetLangText(2204464, QStringLiteral("Gyári státusz kötelező!")), mtWarning, mbOK);
    return false;
}

bool TfrmNcar::SaveCardChanges()
{
    if (!HasFieldChanges())
        return true;
    if (!CheckFactoryStatus())
        return false;
    const qiro::vhc::TNcarOrderUpdate update = qiro::vhc::BuildNcarOrderUpdate(
        FieldChangeFlags, SelectedBasicDataId(), [this](int position) { return positionValue(position); });
    if (!update.sql.isEmpty()) {
        if (!EnsureDmVHC())
            return false;
        TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
        q.Close();
        q.SetSql({update.sql});
        for (const auto &p : update.params)
            qiro::masterdata::SetRegisterParam(q, p.first, p.second);
        try {
            q.ExecSQL();
        } catch (const EZClientDBError &e) {
            // The marks stay, so the user may correct and try again.
            q.Close();
            const QString message = QString::fromUtf8(e.what());
            const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
            if (code == -20900)
                Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            else
                TZAppEventsList::HandleException(this, e);
            return false;
        }
        q.Close();
    }
    ResetFieldChanges();
    return true;
}

void TfrmNcar::aButtonOKClick()
{
    if (!qryData->Active())
        return;
    btn_ok2->setFocus();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString right = rgSearchUCAR->isChecked() ? QStringLiteral("ucar_func_edit") : QStringLiteral("ncar_func_edit");
    if (!HasRight(right, false)) {
        // Only the deal state may be changed by first-level support.
        const QList<int> marked = FieldChangeFlags.MarkedPositions();
        if (!(marked == QList<int>{23} && dm && dm->HasSupportLevel1Role(false))) {
            if (dm)
                dm->ShowNoRightMsg(right);
            return;
        }
    }
    if (FCardMode != u'0' && FCardMode != u'1' && FCardMode != u'2') {
        if (FReloadDeal)
            LoadDealDataSets();
        return;
    }
    if (btn_ok2->isEnabled() && HasFieldChanges()) {
        if (!ebVIN->text().isEmpty() && dm && !dm->IsVinAcceptable(ebVIN->text().trimmed())) {
            AppMessageDlg(GetLangText(1004562, QString()), mtWarning, mbOK);
            FVinRejected = true;
            ebVIN->setFocus();
            return;
        }
        FVinRejected = false;
        if (AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")), mtConfirmation,
                          mbYes | mbNo) != mrYes) {
            MarkForReload();
            ResetFieldChanges();
            ShowCardPage();
            return;
        }
        if (!SaveCardChanges())
            return;
        btn_ok2->setEnabled(false);
    }
    MarkForReload();
    ShowCardPage();
}

void TfrmNcar::aButtonMegsemClick()
{
    if (FOpenedForOrder) {
        FChangesDiscarded = true;
        close();
        return;
    }
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        UnlockSelectedDeal();
        GoToPage(PageCarSearch);
    }
    ShowSearchPage();
    FVinRejected = false;
}
