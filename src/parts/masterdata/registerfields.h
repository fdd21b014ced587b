#pragma once
// What the store registers share: one field of an edit dialog, described by its kind,
// control name, list column, procedure parameter and label; the right to see the part
// references.

#include "masterdata/register/masterregister.h"

namespace qiro::parts {

// Whether the user may see the supplier and customer part references (right "part_inf"
// or "supplier_part_ref"); without either the no-right message of "supplier_part_ref".
bool MaySeePartReferences();

masterdata::TRegisterField StoreRegisterField(masterdata::TFieldKind kind, const char *name, const char *listField,
                                              const char *param, int labelId, const char *label);

} // namespace qiro::parts
