#pragma once
// The GO functions of the vehicle screens: the "GO munkamenetek" menu of the quotation
// search, the negotiation's offer list and the new-vehicle card (the items the row and
// the user's rights allow), what a chosen item runs, and the control panel opened for one
// GO function code.

#include <QVariant>

class QAction;
class QMenu;

// True when the interface is offered and the six SRSDS access parameters of the system
// kind ("_test" on a test system, else "_prod") are set; unless quiet, the first missing
// one is named.
bool MercedesGoSrsdsConfigured(bool quiet);
// The control panel, modal, for a function code and the caller's document; true when the
// last import done in it succeeded.
bool ShowMercedesGoPanel(int code, const QVariant &document);
void OpenMercedesGoPanel();
// Fills the menu; nothing without the interface.
void MercedesGoBuildMenu(QMenu *menu, const QVariant &document, bool showAll, bool fromNegotiation);
// Runs the item's function; false for a name it does not know.
bool MercedesGoRunMenuFunction(QAction *item, const QVariant &document);

// The slots of the vehicle screens and the main menu's openers.
void RegisterMercedesGoFunctions();
