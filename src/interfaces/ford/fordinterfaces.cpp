#include "interfaces/ford/fordinterfaces.h"

#include "shell/moduleopeners.h"
#include "interfaces/ford/edifact/edifactimportlog.h"

void RegisterFordInterfaces()
{
    // "Edifact napló" of the menu and the import-status buttons of the EDIFACT imports.
    TModuleOpeners::Register(QStringLiteral("Open_ford_edifact_import_log"), [](QWidget *, const QVariantList &) {
        ShowEdifactImportLog();
        return true;
    });
}
