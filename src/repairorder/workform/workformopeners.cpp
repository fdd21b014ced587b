/*
 * Connects the repair-order window and the Hyundai action lists to the rest of the program, by
 * filling the neighbour services' hooks and registering named openers. Opener arguments arrive as
 * an untyped list, which WorkformRequestFromArgs checks and turns into a request for
 * Tworkform_frm::OpenWorkform. RegisterWorkformServices has to run before anything opens these
 * windows by hook or name.
 */
#include "repairorder/workform/workformopeners.h"

#include "repairorder/workform/hyundaiactions.h"
#include "repairorder/workform/workform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

namespace qiro::repairorder {

namespace {

// Takes numbers and numeric text alike, so " 1234 " gives 1234. On failure out is 0.
bool woNumber(const QVariant &v, int &out)
{
    bool ok = false;
    out = v.toString().trimmed().toInt(&ok);
    return ok;
}

} // namespace

bool WorkformRequestFromArgs(const QVariantList &args, TWorkformOpenRequest &request, bool canEdit)
{
    if (args.isEmpty())
        return false;
    int id = 0;
    // The first argument alone selects the form: one that reads as a number is an existing order's
    // id, so {"12", "VIN", "plate"} is refused, not read as prefix "12". A refused list leaves the
    // request untouched.
    if (woNumber(args.at(0), id)) {
        if (id <= 0 || args.size() > 2)
            return false;
        request.workOrderId = id;
        request.modify = args.size() == 2 ? args.at(1).toBool() : canEdit;
        return true;
    }
    const QString prefix = args.at(0).toString().trimmed();
    if (prefix.isEmpty())
        return false;
    request.workOrderId = 0;
    request.prefix = prefix;
    // value() past the end of the list gives an invalid variant, so missing details become empty
    // strings and {"AB"} alone is enough.
    request.vin = args.value(1).toString();
    request.plateNumber = args.value(2).toString();
    request.ownOrderNumber = args.value(3).toString();
    request.modify = true;
    return true;
}

void RegisterWorkformServices()
{
    TNeighbourServices::OpenWorkformSlot() = [](TWorkformOpenRequest &request) {
        return Tworkform_frm::OpenWorkform(request);
    };
    TNeighbourServices::OpenWorkOrderHook() = [](QWidget *owner, int workOrderId) {
        TWorkformOpenRequest request;
        request.owner = owner;
        request.workOrderId = workOrderId;
        request.modify = HasRight(QStringLiteral("workform_edit"), false);
        Tworkform_frm::OpenWorkform(request);
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("OpenWorkform"), [](QWidget *owner, const QVariantList &args) {
        TWorkformOpenRequest request;
        request.owner = owner;
        if (!WorkformRequestFromArgs(args, request, HasRight(QStringLiteral("workform_edit"), false)))
            return false;
        // The window's own result is not passed on: false from this opener means only that the
        // arguments did not fit.
        Tworkform_frm::OpenWorkform(request);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_hyundai_cz_actions"),
                             [](QWidget *, const QVariantList &args) {
                                 ShowHyundaiCzActions(args.value(0).toString());
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_hyundai_cz_vin_actions"),
                             [](QWidget *, const QVariantList &args) {
                                 ShowHyundaiCzVinActions(args.value(0).toString());
                                 return true;
                             });
}

} // namespace qiro::repairorder
