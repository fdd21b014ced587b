#pragma once
// The links of a task and of a dossier to records of other areas (vehicles, marketing
// actions, repair orders, buyer orders, attachments) and the one chooser per kind of
// link that the task search, the task editor and the dossier panels share. The vehicles
// area fills its hooks at start-up, the other areas register openers; until they do,
// choosing tells that the function is not available and nothing is chosen.

#include <QPair>
#include <QString>
#include <QVariant>

class QLineEdit;
class QListWidget;
class QWidget;
class TZButton;

#include <functional>

namespace qiro::crm {

// How the vehicle chooser treats its search: a single match taken at once, the notice
// of an empty search, the refusal of a single match of a make the dealership does not
// serve.
struct TTaskVehicleLookup
{
    bool takeSingle = false;
    bool showNotFound = true;
    bool checkBrand = true;
};

struct TTaskLinkHooks
{
    // On entry `ownOrderNo` holds the text searched for; true with the chosen vehicle's
    // own order number in it. `used` searches used vehicles, else new ones.
    using VehicleOrderChooser = std::function<bool(QString &ownOrderNo, bool used)>;
    // On entry `plate` holds the registration number searched for; the chosen vehicle's
    // id (0: none) with its registration number in `plate`.
    using VehicleChooser = std::function<int(QString &plate, const TTaskVehicleLookup &lookup)>;

    static VehicleOrderChooser &VehicleOrder();
    static VehicleChooser &Vehicle();
};

bool ChooseTaskVehicleOrder(QString &ownOrderNo, bool used);
int ChooseTaskVehicle(QString &plate, const TTaskVehicleLookup &lookup = {});

// The equipment (or, with design, the design) of new vehicles through the vehicle code
// chooser of the partner search, starting on `currentId`: its id with its text in
// `text`, or 0.
int ChooseTaskNcarCode(bool design, int currentId, QString &text);

// The links a task keeps to records of later areas.
enum class TTaskOrderLink { Action, RepairOrder, BuyerOrder };
// Chooses a marketing action, a repair order or (of the customer, in the statuses 1-4)
// a buyer order through the opener of its area ("ChooseMarketingAction",
// "ChooseRepairOrder", "ChooseBuyerOrderItems"): the chosen record's id with its name or
// number in `text`, or 0 (after saying so when the area is not available).
int ChooseTaskOrderLink(QWidget *owner, TTaskOrderLink kind, int currentId, int customerId, QString &text);

// The link edits of the task search, the task editor and the dossier panels share one
// chooser per kind.
// Brand is a make (choosing one reopens the panel's model list); Worker any worker, a
// single match of the typed text taken without the list; Subordinate a person under the
// panel's principal, always from the list; TaskType a type of the task type register.
enum class TTaskLinkKind {
    NewCar,
    UsedCar,
    Car,
    NcarType,
    NcarDesign,
    Action,
    RepairOrder,
    BuyerOrder,
    File,
    Brand,
    Worker,
    Subordinate,
    TaskType
};

// What a link edit keeps besides its text: the chosen record's id, or a vehicle's own
// order number; invalid while nothing is chosen (typed text is no choice).
QVariant TaskLinkValue(const QLineEdit *edit);
void SetTaskLinkValue(QLineEdit *edit, const QVariant &value);
// The edit's text when a record is kept, else empty.
QString TaskLinkText(const QLineEdit *edit);
// The kept record's id, 0 when none.
int TaskLinkId(const QLineEdit *edit);
// Shows a record in the edit and keeps its id (none for an id of 0 or less).
void SetTaskLinkId(QLineEdit *edit, int id, const QString &text);
// Runs the chooser of the kind on the edit's text (and kept value); on a choice the edit
// shows the chosen record and keeps its value. `customerId` narrows the buyer orders,
// `principalId` (with the name shown for it) the people of a Subordinate edit.
bool ChooseTaskLink(QWidget *owner, QLineEdit *edit, TTaskLinkKind kind, int customerId, int principalId = 0,
                    const QString &principalName = QString());

// How a panel takes part in its link edits: the customer of the panel, whether leaving
// an edit must not choose (the panel fills itself, or the focus went to its close or
// cancel button), and what a change of a link does to the panel.
struct TTaskLinkPanel
{
    std::function<int()> customer;
    std::function<bool()> quiet;
    std::function<void()> changed;
    // The person whose subordinates a Subordinate edit offers: the id and the name.
    std::function<QPair<int, QString>()> principal;
};
// A link edit with its chooser's button ("...") in a row widget. Typing drops the kept
// value; the button, or leaving the edit with typed text and nothing kept, chooses.
QWidget *TaskLinkRow(QWidget *parent, QLineEdit *&edit, TZButton *&button, const char *name, const char *buttonName,
                     int maxLength, TTaskLinkKind kind, const TTaskLinkPanel &panel);

// A model check list reopened for a make, the names in `ticked` ticked.
void ReopenTaskModels(QListWidget *models, int brandId, const QStringList &ticked);
QStringList TaskModelsTicked(const QListWidget *models);

} // namespace qiro::crm
