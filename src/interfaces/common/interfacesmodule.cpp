#include "interfaces/common/interfacesmodule.h"

#include "interfaces/ford/fordinterfaces.h"
#include "interfaces/importer/importerinterfaces.h"
#include "interfaces/mercedes/mercedeswindows.h"

void RegisterInterfacesModule()
{
    RegisterFordInterfaces();
    RegisterImporterInterfaces();
    RegisterMercedesWindows();
}
