#include "crm/tasklinkhooks.h"

#include "controls/zmessagedlg.h"
#include "shell/moduleopeners.h"

namespace qiro::crm {

TTaskLinkHooks::VehicleOrderChooser &TTaskLinkHooks::VehicleOrder()
{
    static VehicleOrderChooser hook;
    return hook;
}

TTaskLinkHooks::VehicleChooser &TTaskLinkHooks::Vehicle()
{
    static VehicleChooser hook;
    return hook;
}

bool ChooseTaskVehicleOrder(QString &ownOrderNo, bool used)
{
    if (!TTaskLinkHooks::VehicleOrder()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return false;
    }
    return TTaskLinkHooks::VehicleOrder()(ownOrderNo, used);
}

int ChooseTaskVehicle(QString &plate)
{
    if (!TTaskLinkHooks::Vehicle()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return 0;
    }
    return TTaskLinkHooks::Vehicle()(plate);
}

} // namespace qiro::crm
