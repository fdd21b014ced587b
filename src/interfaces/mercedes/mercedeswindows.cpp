/*
 * Calls the registration function of each Mercedes window unit in turn; the calls share no state
 * and pass nothing on, so a further window is hooked in by including its header and adding one
 * call here.
 */
#include "interfaces/mercedes/mercedeswindows.h"

#include "interfaces/mercedes/mercedesbatch.h"
#include "interfaces/mercedes/mercedescallback.h"
#include "interfaces/mercedes/mercedesguarimport.h"
#include "interfaces/mercedes/mercedesreport.h"
#include "interfaces/mercedes/mercedessettings.h"
#include "interfaces/mercedes/mercedesstorelist.h"
#include "interfaces/mercedes/mercedestypeimport.h"

void RegisterMercedesWindows()
{
    qiro::mercedes::RegisterMercedesBatchWindows();
    qiro::mercedes::RegisterMercedesSettings();
    qiro::mercedes::RegisterMercedesStoreList();
    qiro::mercedes::RegisterMercedesGuarImport();
    qiro::mercedes::RegisterMercedesCallbackImport();
    qiro::mercedes::RegisterMercedesReport();
    qiro::mercedes::RegisterMercedesTypeImport();
}
