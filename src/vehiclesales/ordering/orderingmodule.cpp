#include "vehiclesales/ordering/orderingmodule.h"

#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/vhctaxcalc.h"

void RegisterVehicleOrderingModule()
{
    TVehicleSalesServices::CalcRegTaxDialogSlot() = [](TVhcTaxCalc &request) {
        return ShowVhcRegTaxAmountCalc(request);
    };
    TVehicleSalesServices::CalcPropertyTaxDialogSlot() = [](TVhcTaxCalc &request) {
        return ShowVhcPropertyTaxCalc(request);
    };
}
