/*
 * Runs parts commands and checks their preconditions; both checks ask the shared Tdata_mod
 * instance and return false without a message when there is none.
 */
#include "parts/common/partsguard.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

void RunPartsAction(QObject *sender, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        // Only Exception and types derived from it stop here; anything else that work throws
        // reaches the caller.
        TZAppEventsList::HandleException(sender, e);
    }
}

bool PartsBrandChosen()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // An id of 0 or below counts as no brand, which passes while the flag is off.
    if (dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        AppMessageDlg(GetLangText(1012012, QStringLiteral("A főmenüben válasszon márkát!")), mtWarning, mbOK);
        return false;
    }
    return dm != nullptr;
}

bool AnyVoucherRight(std::initializer_list<const char *> rights)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The first right held decides; an empty list is refused like a list with none held.
    for (const char *right : rights)
        if (HasRight(QString::fromLatin1(right), false))
            return true;
    dm->ShowNoRightMsg(QStringLiteral("voucher_view"));
    dm->ShowNoRightMsg(QStringLiteral("voucher_edit"));
    return false;
}
