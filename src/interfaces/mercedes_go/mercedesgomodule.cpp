#include "interfaces/mercedes_go/mercedesgomodule.h"

#include "interfaces/mercedes_go/godlltest.h"
#include "interfaces/mercedes_go/gofunctions.h"

void RegisterMercedesGo()
{
    RegisterMercedesGoFunctions();
    qiro::mercedes::RegisterMercedesGoDllTest();
}
