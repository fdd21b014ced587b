#include "crm/tasklinkhooks.h"

#include "controls/zmessagedlg.h"
#include "partners/partnersearchhooks.h"
#include "shell/moduleopeners.h"

namespace qiro::crm {

TTaskLinkHooks::VehicleOrderChooser &TTaskLinkHooks::VehicleOrder()
{
    static VehicleOrderChooser hook;
    return hook;
}

TTaskLinkHooks::VehicleChooser &TTaskLinkHooks::Vehicle()
{
    static VehicleChooser hook;
    return hook;
}

bool ChooseTaskVehicleOrder(QString &ownOrderNo, bool used)
{
    if (!TTaskLinkHooks::VehicleOrder()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return false;
    }
    return TTaskLinkHooks::VehicleOrder()(ownOrderNo, used);
}

int ChooseTaskNcarCode(bool design, QString &text)
{
    using qiro::partners::TPartnerSearchHooks;
    using qiro::partners::TVehicleCodeKind;
    auto &hook = TPartnerSearchHooks::VehicleCode();
    if (!hook) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return 0;
    }
    return hook(design ? TVehicleCodeKind::Design : TVehicleCodeKind::Equipment, 0, text);
}

int ChooseTaskOrderLink(QWidget *owner, TTaskOrderLink kind, int currentId, int customerId, QString &text)
{
    // The opener writes the chosen id and its text through the last two arguments.
    int id = 0;
    QString chosen = text;
    const QVariant idOut = QVariant::fromValue<void *>(&id), textOut = QVariant::fromValue<void *>(&chosen);
    bool called = false;
    switch (kind) {
    case TTaskOrderLink::Action:
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseMarketingAction"), {currentId, text, idOut, textOut},
                                      QStringLiteral("marketing"));
        break;
    case TTaskOrderLink::RepairOrder:
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseRepairOrder"),
                                      {QString(), QString(), 0, QVariantList{}, idOut, textOut}, QStringLiteral("service"));
        break;
    case TTaskOrderLink::BuyerOrder:
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseBuyerOrderItems"),
                                      {customerId, text, QStringLiteral("1,2,3,4"), idOut, textOut},
                                      QStringLiteral("stock"));
        break;
    }
    if (!called || id <= 0)
        return 0;
    text = chosen;
    return id;
}

int ChooseTaskVehicle(QString &plate)
{
    if (!TTaskLinkHooks::Vehicle()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return 0;
    }
    return TTaskLinkHooks::Vehicle()(plate);
}

} // namespace qiro::crm
