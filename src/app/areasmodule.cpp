// The entry of the areas' module, which the qiro executable opens when the areas are
// first needed (shell/programareas.h): the module's own code is the areas above the
// shell; the core below them is the executable's.

#include "programmodules.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void qiro_register_program_areas()
{
    RegisterProgramAreas();
}
