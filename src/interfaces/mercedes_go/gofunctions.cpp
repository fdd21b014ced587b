/*
 * Ties the vehicle screens and the main menu to the GO panel and the GO XML import and export.
 * Registration fills two slots, one building a menu and one running the chosen item, adds three
 * named openers, and then registers the bridge. The object name given to a menu action carries the
 * choice from building to running: it is resolved to a function code, which opens the panel, or
 * else to an XML action. The caller's document supplies the offer and order numbers for the menu
 * and travels on to whichever function runs.
 */
#include "interfaces/mercedes_go/gofunctions.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "interfaces/core/gomenu.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "interfaces/mercedes_go/gopanel.h"
#include "interfaces/mercedes_go/goxml.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcgomenu.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAction>
#include <QMenu>

#include <memory>

bool MercedesGoSrsdsConfigured(bool quiet)
{
    if (!MercedesGoInterfaceAvailable())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString suffix = dm->GetSysParamFlag(QStringLiteral("istestsys")) ? QStringLiteral("_test")
                                                                             : QStringLiteral("_prod");
    // The suffix is appended to each name, so a test system looks up
    // "mercedes_go_srsds_user_name_test" first. The loop ends at the first empty value, so at most
    // one parameter is reported per call.
    for (const char *name : {"mercedes_go_srsds_user_name", "mercedes_go_srsds_user_pass",
                             "mercedes_go_srsds_service_endpoint_url", "mercedes_vcs_srsds_user_name",
                             "mercedes_vcs_srsds_user_pass", "mercedes_vcs_srsds_service_endpoint_url"}) {
        const QString code = QLatin1String(name) + suffix;
        // Only whether it is set: the server alone uses the values.
        if (dm->GetSysParamStr(code).isEmpty()) {
            if (!quiet)
                dm->ShowSysParamNotSet(code);
            return false;
        }
    }
    return true;
}

bool ShowMercedesGoPanel(int code, const QVariant &document)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Either right is enough to enter. The two CheckRight calls are reached only when both are
    // missing, and then no panel is created.
    if (!HasRight(QStringLiteral("ncar_func_bid_create"), false) &&
        !HasRight(QStringLiteral("ncar_func_order_create"), false)) {
        dm->CheckRight(QStringLiteral("ncar_func_bid_create"));
        dm->CheckRight(QStringLiteral("ncar_func_order_create"));
        return false;
    }
    if (!EnsureDmVHC())
        return false;
    // Prepare must come before exec, because it loads the settings and selects the page.
    // CloseDialogSession afterwards ends a GO window still open; without a dialog session id it
    // makes no library call. The portal session is left open for the next panel.
    auto panel = std::make_unique<Tfrm_mercedes_go_dialog>(nullptr, code);
    panel->Prepare(document);
    panel->exec();
    const bool success = panel->Success();
    panel->CloseDialogSession();
    return success;
}

void OpenMercedesGoPanel()
{
    QVariant empty;
    JsonNewObject(empty);
    ShowMercedesGoPanel(0, empty);
}

void MercedesGoBuildMenu(QMenu *menu, const QVariant &document, bool showAll, bool fromNegotiation)
{
    if (!menu || !MercedesGoInterfaceAvailable())
        return;
    menu->clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    TGoMenuContext context;
    context.offerRight = HasRight(QStringLiteral("ncar_func_bid_create"), false);
    context.orderRight = HasRight(QStringLiteral("ncar_func_order_create"), false);
    context.hasOfferNumber = !JsonReadStr(document, QStringLiteral("offer_number")).isEmpty();
    context.hasOrderNumber = !JsonReadStr(document, QStringLiteral("order_number")).isEmpty();
    context.showAll = showAll;
    context.fromNegotiation = fromNegotiation;
    context.offerImportFromNegotiationOnly =
        dm && dm->GetSysParamFlag(QStringLiteral("vhc_neg_new_offer_creation_from_neg_only"));
    for (const TGoMenuItem &item : GoMenuItems(context)) {
        QAction *action = item.textId == 0 ? menu->addSeparator()
                                           : menu->addAction(GetLangText(item.textId, QString::fromUtf8(item.caption)));
        action->setObjectName(QLatin1String(item.name));
        // The position counts separators too: after two items and a separator the next action gets
        // 3.
        action->setData(menu->actions().size() - 1);
    }
}

bool MercedesGoRunMenuFunction(QAction *item, const QVariant &document)
{
    if (!item)
        return false;
    const QString name = item->objectName();
    // A code of 0 means the name is no panel function, so the XML actions are tried next.
    if (const int code = GoFunctionCodeOfItem(name))
        return ShowMercedesGoPanel(code, document);
    switch (GoXmlActionOfItem(name)) {
    case TGoXmlAction::ImportOffer:
        return ImportGoQuotationFromFile(document);
    case TGoXmlAction::ImportOrder:
        return ImportGoOrderFromFile(document);
    case TGoXmlAction::ExportOffer:
        return ExportGoOfferXml(document);
    case TGoXmlAction::ExportOrder:
        return ExportGoOrderXml(document);
    case TGoXmlAction::None:
        break;
    }
    return false;
}

void RegisterMercedesGoFunctions()
{
    // Only the negotiation's offer list sends the negotiation's guid.
    TVehicleSalesServices::MercedesGoBuildMenuSlot() = [](QMenu *menu, const QVariant &document) {
        const bool fromNegotiation =
            qiro::holdsDocument(document) && qiro::documentOf(document).exists(QStringLiteral("negotiation_guid"));
        MercedesGoBuildMenu(menu, document, false, fromNegotiation);
    };
    TVehicleSalesServices::MercedesGoRunMenuFunctionSlot() = &MercedesGoRunMenuFunction;
    const struct
    {
        const char *name;
        void (*open)();
    } openers[] = {
        {"Open_mercedes_go_dialog", &OpenMercedesGoPanel},
        {"Open_ncar_exec_multiple_invoice_1", [] { NewQuotationFromGoFile(); }},
        {"Open_ncar_exec_multiple_invoice_2", [] { NewOrderFromGoFile(); }},
    };
    // The function pointer is copied into the lambda, because the openers array is local and gone
    // once registration returns.
    for (const auto &o : openers)
        TModuleOpeners::Register(QString::fromLatin1(o.name), [open = o.open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    RegisterGoBridge();
}
