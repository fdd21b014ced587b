#pragma once
// The names other windows of the importer connection know its services by.

#include "shell/portalconnection.h"

inline bool EnsureYrcDataMod()
{
    return EnsureYrcDataModule();
}
