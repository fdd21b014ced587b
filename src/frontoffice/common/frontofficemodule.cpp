#include "frontoffice/common/frontofficemodule.h"

void RegisterFrontOfficeModule()
{
}
