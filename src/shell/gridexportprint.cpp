/*
 * Passes a request to print or export a grid on to the installed handler, so that list windows
 * need not know the window doing the work. The setter and the show call share one handler slot;
 * while it is empty, the show call displays a message and returns.
 */
#include "shell/gridexportprint.h"
#include "base/serviceslots.h"

#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

namespace {

GridExportPrintHandler &gepHandler()
{
    // A function-local static is constructed at first use, so an installer that runs during static
    // initialisation already finds it ready.
    static GridExportPrintHandler handler;
    QIRO_NOTE_SLOT(handler);
    return handler;
}

} // namespace

GridExportPrintHandler SetGridExportPrintHandler(GridExportPrintHandler handler)
{
    // The old handler is moved out before the slot is overwritten, so a caller can put it back
    // later.
    GridExportPrintHandler previous = std::move(gepHandler());
    gepHandler() = std::move(handler);
    return previous;
}

void ShowGridExportPrint(QWidget *owner, QWidget *control, const QString &title, const QString &reportTitle,
                         bool printAllowed, bool exportAllowed, const QString &directory, const QString &fileName,
                         int orientation, int scaleMode)
{
    const GridExportPrintHandler &handler = gepHandler();
    if (!handler) {
        qiro::detail::ShowShellMessage(TModuleOpeners::NotAvailableText({QStringLiteral("documents")}));
        return;
    }
    TGridExportPrintArgs args;
    args.owner = owner;
    args.control = control;
    args.title = title;
    args.reportTitle = reportTitle;
    args.printAllowed = printAllowed;
    args.exportAllowed = exportAllowed;
    args.directory = directory;
    args.fileName = fileName;
    args.orientation = orientation;
    args.scaleMode = scaleMode;
    handler(args);
}
