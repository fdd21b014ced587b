#include "office/officemodule.h"

#include "office/ovapi.h"

void RegisterOfficeModule()
{
    RegisterOfficePackages();
}
