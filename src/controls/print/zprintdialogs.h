#pragma once
// The print and printer-setup dialogs of the program's standard dialogs (zdialogs.h):
// the toolkit's, with their object names through the house naming rule. Apart from the
// control library, since they need Qt's print support library, which the program's core
// does not load before the login dialog.

#include "controls/zdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

class TZPrintDialog : public QPrintDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    using QPrintDialog::QPrintDialog;
};

class TZPrinterSetupDialog : public QPageSetupDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    using QPageSetupDialog::QPageSetupDialog;
};
