#include "vehicles/vehiclesmodule.h"

#include "crm/tasklinkhooks.h"
#include "documents/dot/dotproviders.h"
#include "partners/partnersearchhooks.h"
#include "shell/moduleopeners.h"
#include "shell/recordchoosers.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/intake/ucarcreate.h"
#include "vehicles/intake/ucarpurchase.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/regcard/evrccheck.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"

namespace {

template <class TForm> void vmRegisterWindow(const char *className)
{
    TModuleOpeners::Register(QString::fromLatin1(className), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new TForm(owner); });
        return true;
    });
}

// The data-protection limitation's vehicle order of the kind ('U' new, 'H' used): the
// vehicle found by its own order number, its guid the key.
TRecordChooser vmDealChooser(QChar kind)
{
    return [kind](QWidget *, const QString &search, TChosenRecord &chosen) {
        QString order = search, vin, plate, motor, carId, factory;
        QChar chosenKind = kind;
        if (!VhcOrderNoSearch(order, vin, plate, motor, carId, chosenKind, factory, false, false, false, false, -1, 0,
                              0, false, false, false, false, false, false, true, false, true, false, false, 0) ||
            carId.isEmpty())
            return false;
        chosen.text = order;
        chosen.key = carId;
        return true;
    };
}

void vmOpener(const char *name, void (*open)())
{
    TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
        open();
        return true;
    });
}

} // namespace

void RegisterVehiclesModule()
{
    // Template field catalogues read vehicle data through the vehicle data module.
    EnsureDmVHCHook() = [] { return EnsureDmVHC(); };
    // A vehicle chosen by its registration or, for a text of a VIN's 17 characters, its VIN.
    RecordChooserHook(rkVehicle) = [](QWidget *, const QString &search, TChosenRecord &chosen) {
        QString vin, plate, spare, guid;
        (search.trimmed().size() == 17 ? vin : plate) = search.trimmed();
        const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, false, false);
        if (carId <= 0)
            return false;
        chosen.text = plate;
        chosen.key = carId;
        return true;
    };
    RecordChooserHook(rkNewVehicleDeal) = vmDealChooser(u'U');
    RecordChooserHook(rkUsedVehicleDeal) = vmDealChooser(u'H');
    vmRegisterWindow<Tncar_gear_frm>("Tncar_gear_frm");
    vmRegisterWindow<Tncar_drive_frm>("Tncar_drive_frm");
    vmRegisterWindow<Tfuel_frm>("Tfuel_frm");
    vmOpener("Open_vhc", &ShowVehicleRegister);
    vmOpener("Open_ncar_model", &ShowNcarModelRegister);
    vmOpener("Open_ncar_model_year", &ShowNcarModelYearRegister);
    vmOpener("Open_ncar_type", &ShowNcarTypeRegister);
    vmOpener("Open_ncar_design", &ShowNcarDesignRegister);
    vmOpener("Open_ncar_motortype", &ShowNcarMotorTypeRegister);
    // The vehicle chooser for earlier areas: arguments VIN and plate; true when one was chosen.
    TModuleOpeners::Register(QStringLiteral("ChooseVehicle"), [](QWidget *, const QVariantList &args) {
        QString vin = args.value(0).toString(), plate = args.value(1).toString(), spare, guid;
        return ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, false, false, true, false) != 0;
    });
    // The purchase of a used vehicle for the cards of later areas: basic data id, car guid.
    TModuleOpeners::Register(QStringLiteral("PurchaseUsedVehicle"), [](QWidget *owner, const QVariantList &args) {
        return PurchaseUsedVehicle(owner, args.value(0).toString(), args.value(1).toString());
    });
    // The taking in of a used vehicle as the used-vehicle and deal cards of later areas
    // start it: the relaxed flag first; the new order's basic data id and own order
    // number go where the second and third arguments point, when they point anywhere.
    TModuleOpeners::Register(QStringLiteral("CreateUsedVehicle"), [](QWidget *, const QVariantList &args) {
        QString basicDataId, ownOrderNumber;
        if (!CreateUsedVehicle(basicDataId, ownOrderNumber, args.value(0).toBool()))
            return false;
        if (auto *out = static_cast<QString *>(args.value(1).value<void *>()))
            *out = basicDataId;
        if (auto *out = static_cast<QString *>(args.value(2).value<void *>()))
            *out = ownOrderNumber;
        return true;
    });
    // A new vehicle's order number as an earlier area's chooser (the sent-message
    // browser's events): the typed number in, the chosen number and its key (the basic
    // data id) written through the second and third arguments.
    TModuleOpeners::Register(QStringLiteral("ChooseVehicleOrderNumber"), [](QWidget *, const QVariantList &args) {
        QString number = args.value(0).toString(), key;
        if (!ChooseNewVehicleOrder(number, key))
            return false;
        if (auto *out = static_cast<QString *>(args.value(1).value<void *>()))
            *out = number;
        if (auto *out = static_cast<QString *>(args.value(2).value<void *>()))
            *out = key;
        return true;
    });
    // The registration-card check as the repair order runs it; the chosen vehicle's id
    // goes where the first argument points, when it points anywhere.
    TModuleOpeners::Register(QStringLiteral("CheckRegistrationCard"), [](QWidget *, const QVariantList &args) {
        const int carId = CheckRegistrationCard();
        if (auto *out = static_cast<int *>(args.value(0).value<void *>()))
            *out = carId;
        return carId > 0;
    });
    // The task search's vehicle choosers: new or used vehicles by their own order
    // number, any vehicle by its registration number.
    qiro::crm::TTaskLinkHooks::VehicleOrder() = [](QString &ownOrderNo, bool used) {
        QString vin, plate, motor, carId, factory;
        QChar kind = used ? u'H' : u'U';
        return VhcOrderNoSearchShort(ownOrderNo, vin, plate, motor, carId, kind, factory, false, false, false, false, 0,
                                     0, 0, false);
    };
    qiro::crm::TTaskLinkHooks::Vehicle() = [](QString &plate, const qiro::crm::TTaskVehicleLookup &lookup) {
        QString vin, spare, guid;
        return ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, lookup.takeSingle, lookup.showNotFound, false,
                             false, lookup.checkBrand, false);
    };
    // The vehicle code choosers of the partner search.
    qiro::partners::TPartnerSearchHooks::VehicleCode() = [](qiro::partners::TVehicleCodeKind kind, int id,
                                                            QString &name) {
        using K = qiro::partners::TVehicleCodeKind;
        switch (kind) {
        case K::Model:
            return ChooseNcarModel(id, name, false, false, false, false);
        case K::MotorType:
            return ChooseNcarMotorType(id, name, false, false, false);
        case K::Design:
            return ChooseNcarDesign(id, name, false, false, false);
        case K::Equipment:
            return ChooseNcarType(id, name, false, false, false);
        }
        return id;
    };
}
