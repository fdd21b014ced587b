#include "serviceadmin/registers/serviceparamsright.h"

#include "shell/datamod.h"
#include "shell/shareddatamod.h"

bool HasServiceParamsRight()
{
    if (HasRight(QStringLiteral("service_params_view"), false) || HasRight(QStringLiteral("service_params"), false))
        return true;
    // Either right opens the register: the user is told of both.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->CheckRight(QStringLiteral("service_params_view"));
        dm->CheckRight(QStringLiteral("service_params"));
    }
    return false;
}
