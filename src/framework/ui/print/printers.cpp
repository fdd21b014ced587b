// The printers module: the printer queries on Qt's print support (see printersmodule.h).

#include "framework/ui/printersmodule.h"

#include <QPrinterInfo>

// The extern "C" linkage keeps the symbol unmangled, so it matches the string in
// QIRO_LIST_PRINTERS. Both pointers are written unconditionally and must be valid.
extern "C" Q_DECL_EXPORT void QiroListPrinters(QStringList *names, QString *defaultName)
{
    *names = QPrinterInfo::availablePrinterNames();
    *defaultName = QPrinterInfo::defaultPrinterName();
}

extern "C" Q_DECL_EXPORT bool QiroDescribePrinter(const QString &name, TZPrinterDescription *description)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // An unknown name leaves the description untouched, so callers must check the result before
    // they read it.
    if (info.isNull())
        return false;
    description->name = info.printerName();
    description->makeAndModel = info.makeAndModel();
    description->description = info.description();
    description->location = info.location();
    switch (info.state()) {
    case QPrinter::Active:
        description->state = TZPrinterState::Active;
        break;
    case QPrinter::Aborted:
        description->state = TZPrinterState::Aborted;
        break;
    case QPrinter::Error:
        description->state = TZPrinterState::Error;
        break;
    // Takes every state not named above, and overwrites whatever a reused description still held.
    default:
        description->state = TZPrinterState::Idle;
        break;
    }
    return true;
}
