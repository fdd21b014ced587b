#pragma once
// The choosers of the vehicles area behind the task search's vehicle criteria: the
// order-number search of new and used vehicles and the vehicle chooser by registration
// number. The vehicles area fills the hooks at start-up; until it does, choosing tells
// that the function is not available and nothing is chosen.

#include <QString>

class QWidget;

#include <functional>

namespace qiro::crm {

struct TTaskLinkHooks
{
    // On entry `ownOrderNo` holds the text searched for; true with the chosen vehicle's
    // own order number in it. `used` searches used vehicles, else new ones.
    using VehicleOrderChooser = std::function<bool(QString &ownOrderNo, bool used)>;
    // On entry `plate` holds the registration number searched for; the chosen vehicle's
    // id (0: none) with its registration number in `plate`.
    using VehicleChooser = std::function<int(QString &plate)>;

    static VehicleOrderChooser &VehicleOrder();
    static VehicleChooser &Vehicle();
};

bool ChooseTaskVehicleOrder(QString &ownOrderNo, bool used);
int ChooseTaskVehicle(QString &plate);

// The equipment (or, with design, the design) of new vehicles through the vehicle code
// chooser of the partner search: its id with its text in `text`, or 0.
int ChooseTaskNcarCode(bool design, QString &text);

// The links a task keeps to records of later areas.
enum class TTaskOrderLink { Action, RepairOrder, BuyerOrder };
// Chooses a marketing action, a repair order or (of the customer, in the statuses 1-4)
// a buyer order through the opener of its area ("ChooseMarketingAction",
// "ChooseRepairOrder", "ChooseBuyerOrderItems"): the chosen record's id with its name or
// number in `text`, or 0 (after saying so when the area is not available).
int ChooseTaskOrderLink(QWidget *owner, TTaskOrderLink kind, int currentId, int customerId, QString &text);

} // namespace qiro::crm
