#pragma once
// One field of a store register's edit dialog, described by its kind, control name, list
// column, procedure parameter and label.

#include "masterdata/register/masterregister.h"

namespace qiro::parts {

masterdata::TRegisterField StoreRegisterField(masterdata::TFieldKind kind, const char *name, const char *listField,
                                              const char *param, int labelId, const char *label);

} // namespace qiro::parts
