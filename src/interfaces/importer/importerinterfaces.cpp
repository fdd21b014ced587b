#include "interfaces/importer/importerinterfaces.h"

#include "interfaces/importer/yrcmainform.h"
#include "shell/moduleopeners.h"

void RegisterImporterInterfaces()
{
    // "Alkatrész raktár" and the run mode "connect_parts": the importer connection's start
    // window, only once the importer login holds.
    TModuleOpeners::Register(QStringLiteral("Tyrc_main_form"),
                             [](QWidget *owner, const QVariantList &) { return ShowYrcMainForm(owner); });
}
