/*
 * Hooks up the area's windows by calling each source's own registration function in turn; a
 * further group of windows needs its call added here.
 */
#include "interfaces/manufacturer_runs/manufacturerruns.h"

#include "interfaces/manufacturer_runs/ceipqueue.h"
#include "interfaces/manufacturer_runs/folderruns.h"
#include "interfaces/manufacturer_runs/irisexchange.h"
#include "interfaces/manufacturer_runs/partnerimports.h"
#include "interfaces/manufacturer_runs/settingsexports.h"

void RegisterManufacturerRuns()
{
    RegisterIrisExchange();
    RegisterSettingsExports();
    RegisterFolderRuns();
    RegisterPartnerImports();
    RegisterCeipQueue();
}
