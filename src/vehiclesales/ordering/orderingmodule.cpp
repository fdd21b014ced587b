#include "vehiclesales/ordering/orderingmodule.h"

#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarfactorystatus.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "vehiclesales/ordering/orderingapi.h"
#include "vehiclesales/ordering/vhctaxcalc.h"

void RegisterNcarOrderForm();

void RegisterVehicleOrderingModule()
{
    RegisterNcarOrderForm();
    // The factory statuses, their categories and the link window of the menu.
    RegisterNcarFactoryStatuses();
    TVehicleSalesServices::CalcRegTaxDialogSlot() = [](TVhcTaxCalc &request) {
        return ShowVhcRegTaxAmountCalc(request);
    };
    // The quotation's colour, upholstery and extras, written as option rows of its deal: without
    // a basic type every option of the kind, with one the type's (looked up from the deal).
    TVehicleSalesServices::ChooseOrderColorSlot() = [](TNcarOrderOptionChoice &c) {
        return ChooseNcarColorWithoutType(c.owner, c.basicDataId, c.sellTaxId, c.listPrice, c.currentName);
    };
    TVehicleSalesServices::ChooseOrderCarpetSlot() = [](TNcarOrderOptionChoice &c) {
        return ChooseNcarCarpetWithoutType(c.owner, c.basicDataId, c.sellTaxId, c.listPrice, c.currentName);
    };
    TVehicleSalesServices::ChooseOrderColorByTypeSlot() = [](TNcarOrderOptionChoice &c) {
        return ChooseNcarTypeColor(c.owner, c.basicDataId, 0, 0, c.sellTaxId, c.currentName, c.listPrice);
    };
    TVehicleSalesServices::ChooseOrderCarpetByTypeSlot() = [](TNcarOrderOptionChoice &c) {
        return ChooseNcarTypeCarpet(c.owner, c.basicDataId, 0, 0, c.sellTaxId, c.currentName, c.listPrice);
    };
    TVehicleSalesServices::ChooseOrderExtrasSlot() = [](TNcarOrderOptionChoice &c) {
        TNcarTypeExtraChoice extra;
        extra.owner = c.owner;
        extra.basicDataId = c.basicDataId;
        extra.basicTypeId = c.basicTypeId;
        extra.sellTaxId = c.sellTaxId;
        extra.optionName = c.currentName;
        extra.directPick = c.listPrice;
        extra.insertAllowed = true;
        return ChooseNcarTypeExtra(extra);
    };
    TVehicleSalesServices::CalcPropertyTaxDialogSlot() = [](TVhcTaxCalc &request) {
        return ShowVhcPropertyTaxCalc(request);
    };
}
