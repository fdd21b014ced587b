#pragma once
// Stand-ins for the choosers of other areas behind the task and dossier links (vehicle
// orders, vehicles, equipment and design, customers, and the openers of the marketing,
// service and stock areas). Each records what it was asked and answers with a fixed
// record; everything is removed again when the stand-ins go.

#include "crm/tasklinkhooks.h"
#include "partners/partnersearchhooks.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

struct TaskLinkStandIns
{
    // "new:<text>", "used:<text>", "car:<text>", or "<opener>:<text>" for each choice asked.
    QStringList asked;
    // The arguments each opener was called with last.
    QHash<QString, QVariantList> openerArgs;

    struct Answers
    {
        QString newCar, usedCar, plate, equipment, design;
        int vehicleId = 7;
    };
    explicit TaskLinkStandIns(const Answers &a)
    {
        using qiro::crm::TTaskLinkHooks;
        using qiro::partners::TVehicleCodeKind;
        TTaskLinkHooks::VehicleOrder() = [this, a](QString &no, bool used) {
            asked << (used ? QStringLiteral("used:") : QStringLiteral("new:")) + no;
            no = used ? a.usedCar : a.newCar;
            return true;
        };
        TTaskLinkHooks::Vehicle() = [this, a](QString &plate, const qiro::crm::TTaskVehicleLookup &) {
            asked << QStringLiteral("car:") + plate;
            plate = a.plate;
            return a.vehicleId;
        };
        qiro::partners::TPartnerSearchHooks::VehicleCode() = [a](TVehicleCodeKind kind, int, QString &name) {
            name = kind == TVehicleCodeKind::Equipment ? a.equipment : a.design;
            return 3;
        };
    }
    ~TaskLinkStandIns()
    {
        qiro::crm::TTaskLinkHooks::VehicleOrder() = nullptr;
        qiro::crm::TTaskLinkHooks::Vehicle() = nullptr;
        qiro::partners::TPartnerSearchHooks::VehicleCode() = nullptr;
        TNeighbourServices::CustomerChooserHook() = nullptr;
        for (const QString &name : std::as_const(m_openers))
            TModuleOpeners::Unregister(name);
    }
    TaskLinkStandIns(const TaskLinkStandIns &) = delete;
    TaskLinkStandIns &operator=(const TaskLinkStandIns &) = delete;

    // An opener that writes the id and the text through its last two arguments.
    void opener(const QString &name, int id, const QString &text)
    {
        m_openers << name;
        TModuleOpeners::Register(name, [this, name, id, text](QWidget *, const QVariantList &a) {
            const int n = int(a.size());
            openerArgs[name] = a;
            asked << name + u':' + static_cast<QString *>(a.at(n - 1).value<void *>())->trimmed();
            *static_cast<int *>(a.at(n - 2).value<void *>()) = id;
            *static_cast<QString *>(a.at(n - 1).value<void *>()) = text;
            return true;
        });
    }
    void customer(int id, const QString &name)
    {
        TNeighbourServices::CustomerChooserHook() = [id, name](QWidget *, int, QString &text, int) {
            text = name;
            return id;
        };
    }

private:
    QStringList m_openers;
};
