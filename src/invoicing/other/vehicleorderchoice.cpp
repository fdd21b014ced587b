/*
 * Carries an order number from a voucher's field to the vehicle search and back:
 * ChooseOrderNumberInto fills a choice from the edit, ChooseVehicleOrder hands it to the one
 * shared chooser, and the edit takes the result only when that returns true.
 */
#include "invoicing/other/vehicleorderchoice.h"

#include "controls/zcomboedit.h"
#include "vehicles/intake/vhcordernosearch.h"

namespace qiro::invoicing {

TVehicleOrderChooser &VehicleOrderChooser()
{
    static TVehicleOrderChooser chooser = [](TVehicleOrderChoice &c) {
        // The search works on local copies, so one that returns false leaves the caller's choice
        // as it was. A null or blank kind is searched as '*'.
        QString orderNo = c.orderNo.toUpper(), vin, plate, motor, carId, factory;
        QChar kind = c.kind.isNull() || c.kind == u' ' ? QChar(u'*') : c.kind;
        if (!VhcOrderNoSearch(orderNo, vin, plate, motor, carId, kind, factory, false, false, false, false, c.transferMode, 0, 0,
                              c.excludeClosed, c.otherSites, false, c.brandRestriction, false, false,
                              c.receivedEnabled, false, c.handedOverEnabled, false, false, 0))
            return false;
        c.orderNo = orderNo;
        c.carGuid = carId;
        c.kind = kind;
        return true;
    };
    return chooser;
}

bool ChooseVehicleOrder(TVehicleOrderChoice &choice)
{
    return VehicleOrderChooser() && VehicleOrderChooser()(choice);
}

bool ChooseOrderNumberInto(TZCustomComboEdit *edit)
{
    TVehicleOrderChoice choice;
    choice.orderNo = edit->text().trimmed().toUpper();
    if (!ChooseVehicleOrder(choice))
        return false;
    edit->setText(choice.orderNo);
    edit->SetCustomValue(choice.orderNo);
    return true;
}

} // namespace qiro::invoicing
