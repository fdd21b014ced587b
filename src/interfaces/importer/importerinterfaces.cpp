#include "interfaces/importer/importerinterfaces.h"

#include "interfaces/importer/yrcbuyerorders.h"
#include "interfaces/importer/yrcmainform.h"
#include "shell/moduleopeners.h"

void RegisterImporterInterfaces()
{
    // "Alkatrész raktár" and the run mode "connect_parts": the importer connection's start
    // window, only once the importer login holds.
    TModuleOpeners::Register(QStringLiteral("Tyrc_main_form"),
                             [](QWidget *owner, const QVariantList &) { return ShowYrcMainForm(owner); });
    // The buyer orders: the unsent ones (then the entry), the search by heads or items
    // (its argument), one sent order.
    TModuleOpeners::Register(QStringLiteral("ShowOpenBuyerOrders"),
                             [](QWidget *owner, const QVariantList &) { return ShowOpenBuyerOrders(owner); });
    TModuleOpeners::Register(QStringLiteral("ShowBuyerOrderSearch"), [](QWidget *, const QVariantList &args) {
        ShowBuyerOrderSearch(args.value(0).toBool());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowBuyerOrderView"), [](QWidget *, const QVariantList &args) {
        ShowBuyerOrderView(args.value(0).toInt());
        return true;
    });
}
