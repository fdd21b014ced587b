#pragma once
// A register whose rows come with the system: they are changed, never made or deleted.

#include "masterdata/register/masterregister.h"

namespace qiro::vhcparams {

void SetRegisterModifyOnly(qiro::masterdata::TRegisterDef &def);

} // namespace qiro::vhcparams
