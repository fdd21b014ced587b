/*
 * Runs the registration functions of the interface areas one after another, so that a caller needs
 * a single entry point. Nothing is caught here: an exception from one of them skips those after
 * it. A further area needs its include and its call here.
 */
#include "interfaces/common/interfacesmodule.h"

#include "interfaces/ford/fordinterfaces.h"
#include "interfaces/hyundai/hyundaiwindows.h"
#include "interfaces/importer/importerinterfaces.h"
#include "interfaces/logistics/lagermaxwindow.h"
#include "interfaces/logistics/shipmentorderframe.h"
#include "interfaces/logistics/transportrequestframe.h"
#include "interfaces/manufacturer_runs/manufacturerruns.h"
#include "interfaces/mercedes/mercedeswindows.h"
#include "interfaces/mercedes_go/mercedesgomodule.h"

void RegisterInterfacesModule()
{
    RegisterFordInterfaces();
    RegisterImporterInterfaces();
    RegisterHyundaiWindows();
    RegisterMercedesWindows();
    RegisterMercedesGo();
    RegisterLagermaxInterface();
    RegisterTransportRequestRegister();
    RegisterTransportShipmentOrders();
    RegisterManufacturerRuns();
}
