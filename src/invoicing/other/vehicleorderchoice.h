#pragma once
// The vehicle of a voucher line or of a voucher chosen by its own order number through
// the vehicle area's order-number search, with the presets the voucher windows give.
// Tests replace the chooser.

#include <QChar>
#include <QString>

#include <functional>

class TZCustomComboEdit;

namespace qiro::invoicing {

struct TVehicleOrderChoice
{
    // In: the typed order number and the kind asked for ('U' new, 'H' used, '*' both).
    QString orderNo;
    QChar kind = u'*';
    bool excludeClosed = false;
    bool otherSites = true;
    bool brandRestriction = true;
    bool receivedEnabled = true, handedOverEnabled = true;
    // How "Átvett" and "Átadott" start: the voucher's direction (1 received, 2 handed
    // over), 0 as the search leaves them.
    int transferMode = 0;
    // Out: the chosen vehicle's order number, guid and kind letter.
    QString carGuid;
};

using TVehicleOrderChooser = std::function<bool(TVehicleOrderChoice &choice)>;
// The order-number search of the vehicle area by default.
TVehicleOrderChooser &VehicleOrderChooser();
// True when a vehicle was chosen (the choice then holds it).
bool ChooseVehicleOrder(TVehicleOrderChoice &choice);
// The search on the edit's upper-cased order number; the chosen number becomes the
// edit's text and its chosen value. True when one was chosen.
bool ChooseOrderNumberInto(TZCustomComboEdit *edit);

} // namespace qiro::invoicing
