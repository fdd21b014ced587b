/*
 * Lets the user pick and confirm a discount model, then has a stored procedure apply it to one
 * deal. The procedure object is the shared one of TdmVHC, so EnsureDmVHC() must succeed before it
 * is touched, and its name and inputs are set anew here.
 */
#include "vehiclesales/discounts/vhcdiscountmodel.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>

bool ChangeVhcDiscountModel(const QString &ncarBasicDataId, const QString &ucarBasicDataId)
{
    const int modelId = TVehicleSalesServices::ChooseVhcDiscountModel(QApplication::activeWindow(), 0);
    if (modelId <= 0)
        return false;
    if (AppMessageDlg(GetLangText(2002541, QStringLiteral("Tényleg beolvassa a új engedmény modelt?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (!EnsureDmVHC())
        return false;
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QStringLiteral("VHC_DISCOUNT_PCK.CHANGE_VHC_DISCOUNT_MODEL"));
    const QVariant none(QMetaType::fromType<QString>());
    // The new-vehicle key wins when both are given; the key not used goes as a null typed as
    // string.
    const bool newVehicle = !ncarBasicDataId.isEmpty();
    SetVhcProcInputs(
        sp, {{QStringLiteral("pMODEL_ID"), modelId},
             {QStringLiteral("pNCAR_BASIC_DATA_ID"), newVehicle ? QVariant(ncarBasicDataId) : none},
             {QStringLiteral("pUCAR_BASIC_DATA_ID"), newVehicle ? none : QVariant(ucarBasicDataId)}});
    // A refusal is shown; the caller reloads the deal's discounts either way.
    ExecVhcProc(sp);
    return true;
}
