#pragma once
// The drop-down button of the importer's configurator (Daimler GO) sessions that the
// quotation lists offer: shown only where the server has the interface, its menu built
// for the list's current row by the importer connection, each item run with the row's
// named-value document.

#include <QVariant>

#include <functional>

class QAction;
class QPushButton;

// Whether the server offers the RPC interface "MercedesGoInterface" (from the start-up
// data, no call).
bool MercedesGoInterfaceAvailable();

class TVhcGoMenu
{
public:
    // The document of the current row, built at each use.
    using DocumentFn = std::function<QVariant()>;
    // A chosen item: the caller runs it (MercedesGoRunMenuFunction) and reacts.
    using ItemFn = std::function<void(QAction *)>;

    // Shows the button only with the interface and gives it a menu, built once from an
    // empty document and again from the current document before it opens.
    static void Attach(QPushButton *button, DocumentFn document, ItemFn onItem);
    // The menu built again from the current document (the list's row changed); nothing
    // while the button is hidden.
    static void Rebuild(QPushButton *button);
};
