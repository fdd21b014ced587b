#pragma once
// The diagnostic-system calls live in the shell, where the data module's synchronisation
// uses them too; the workshop's windows reach them through this name as well.

#include "shell/xentrycalls.h"
