#include "serviceadmin/common/serviceadminmodule.h"

void RegisterServiceAdminModule()
{
}
