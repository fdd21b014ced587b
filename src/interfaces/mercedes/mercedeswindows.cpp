#include "interfaces/mercedes/mercedeswindows.h"

void RegisterMercedesWindows() {}
