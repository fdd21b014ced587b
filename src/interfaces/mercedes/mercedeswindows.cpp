#include "interfaces/mercedes/mercedeswindows.h"

#include "interfaces/mercedes/mercedesbatch.h"

void RegisterMercedesWindows()
{
    qiro::mercedes::RegisterMercedesBatchWindows();
}
