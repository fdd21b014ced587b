/*
 * Passes requests from other windows to the ordering dialogs and copies the results back. Each
 * function fills the dialog's input from the request and writes the request's results only after
 * the dialog reports success, so a cancelled dialog leaves the caller's values as they were.
 */
#include "vehiclesales/ordering/orderingapi.h"

#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/ordering/vhctaxcalc.h"

bool ShowVhcRegTaxCalc(TVhcRegTaxCalc &request)
{
    TVhcTaxCalc calc;
    calc.owner = request.owner;
    calc.amount = request.amount;
    // toInt makes an empty or non-numeric code 0; on success the number is written back as text,
    // so "03" left unchanged returns as "3".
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

bool OpenNcarOrderFromBasicData(TNcarOrderFromBasicData &request)
{
    // The importer's connection made the temporary record: the order page opens on it as a
    // copy, and the first own order number made comes back.
    QString result, orders;
    if (!EditNcarOrder(request.owner, QString(), result, request.quotation, true, true,
                       request.tempBasicDataHeadId, &orders))
        return false;
    // Several numbers come comma-separated: "A1, A2" gives "A1", and an empty list gives an empty
    // text.
    request.ownOrderNumber = orders.section(u',', 0, 0).trimmed();
    return true;
}
