/*
 * Gives a button a menu that depends on a document and passes the chosen item to the caller's
 * handler. Attach keeps both callbacks in a state object hung on the menu as a property, and
 * goFill and Rebuild find it again through the button.
 */
#include "vehiclesales/common/vhcgomenu.h"

#include "base/jsondoc.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

bool MercedesGoInterfaceAvailable()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("MercedesGoInterface"));
}

// What a button's menu answers with, owned by the menu.
struct TVhcGoMenuState
{
    TVhcGoMenu::DocumentFn document;
    TVhcGoMenu::ItemFn onItem;
};

Q_DECLARE_METATYPE(TVhcGoMenuState *)

namespace {

void goFill(QPushButton *button, const QVariant &document)
{
    QMenu *menu = button->menu();
    auto *state = menu->property("qiroGoState").value<TVhcGoMenuState *>();
    // Clearing deletes the actions the menu owns, and their connections with them, so a refill
    // does not answer an item twice.
    menu->clear();
    TVehicleSalesServices::MercedesGoBuildMenu(menu, document);
    // Every item is answered by the list's own handler.
    for (QAction *item : menu->actions())
        QObject::connect(item, &QAction::triggered, menu, [state, item] {
            if (state->onItem)
                state->onItem(item);
        });
}

} // namespace

void TVhcGoMenu::Attach(QPushButton *button, DocumentFn document, ItemFn onItem)
{
    button->setVisible(MercedesGoInterfaceAvailable());
    // After setVisible(true) isHidden is false even while the parent window is not shown yet,
    // where isVisible would still say no.
    if (button->isHidden())
        return;
    auto *menu = new QMenu(button);
    menu->setObjectName(button->objectName() + QStringLiteral("_menu"));
    auto *state = new TVhcGoMenuState{std::move(document), std::move(onItem)};
    QObject::connect(menu, &QObject::destroyed, [state] { delete state; });
    // The property and the menu must both be set before goFill, which reads them through the
    // button.
    menu->setProperty("qiroGoState", QVariant::fromValue(state));
    button->setMenu(menu);
    QVariant empty;
    JsonNewObject(empty);
    goFill(button, empty);
    QObject::connect(menu, &QMenu::aboutToShow, button, [button] { Rebuild(button); });
}

void TVhcGoMenu::Rebuild(QPushButton *button)
{
    if (button->isHidden() || !button->menu())
        return;
    auto *state = button->menu()->property("qiroGoState").value<TVhcGoMenuState *>();
    goFill(button, state && state->document ? state->document() : QVariant());
}
