#include "parts/common/partsmodule.h"

void RegisterPartsModule()
{
}
