#include "vehiclesales/ordering/orderingapi.h"

#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/vhctaxcalc.h"

namespace {
const char *const OrderFormArea = "vehicle sales: new-vehicle orders";
}

bool ShowVhcRegTaxCalc(TVhcRegTaxCalc &request)
{
    TVhcTaxCalc calc;
    calc.owner = request.owner;
    calc.amount = request.amount;
    calc.vehicleKind = request.categoryCode.toInt();
    calc.fuelName = request.fuelName;
    calc.fuelId = request.fuelId;
    calc.cylinderCapacity = request.cylinderCapacity;
    calc.environmentRate = request.environmentClass;
    calc.exhaustStandard = request.emissionStandard;
    if (!ShowVhcRegTaxAmountCalc(calc))
        return false;
    request.amount = calc.amount;
    request.categoryCode = QString::number(calc.vehicleKind);
    request.fuelName = calc.fuelName;
    request.fuelId = calc.fuelId;
    request.cylinderCapacity = calc.cylinderCapacity;
    request.environmentClass = calc.environmentRate;
    request.emissionStandard = calc.exhaustStandard;
    return true;
}

bool OpenNcarOrderFromBasicData(TNcarOrderFromBasicData &)
{
    qiro::ShowServiceNotAvailable(OrderFormArea);
    return false;
}
