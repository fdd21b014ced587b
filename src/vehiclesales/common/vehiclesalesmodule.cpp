#include "vehiclesales/common/vehiclesalesmodule.h"

#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/usedcard/ucarform.h"

// --- negotiation log ---
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"
// --- end negotiation log ---

void RegisterVehicleSalesModule()
{
    // The used-vehicle card: for the windows of other areas by name (argument: the own
    // order number, or the project guid) and through the vehicle-sales slot.
    TVehicleSalesServices::OpenUsedVehicleCardSlot() = [](QWidget *owner, const QString &ownOrderNumber) {
        OpenUsedVehicleCard(owner, ownOrderNumber);
    };
    TModuleOpeners::Register(QStringLiteral("OpenUsedVehicleCard"), [](QWidget *owner, const QVariantList &args) {
        OpenUsedVehicleCard(owner, args.value(0).toString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("OpenUsedVehicleCardForProject"),
                             [](QWidget *owner, const QVariantList &args) {
                                 OpenUsedVehicleCardForProject(owner, args.value(0).toString());
                                 return true;
                             });
    // --- negotiation log ---
    RegisterVehicleNegotiationModule();
    // --- end negotiation log ---
}
