#pragma once
// What the parts store's small translated code tables share: a row keyed by its id,
// its name and memo per language in params_name under the table's upper-case name, a
// deleted mark that can be set and taken back, and a list of the live rows (all with
// "Deleted too") in the window's language.

#include "masterdata/register/masterregister.h"

namespace qiro::parts {

struct TNamedRegisterShape
{
    const char *table;     // "product_group"
    const char *lockTable; // "PRODUCT_GROUP"
    const char *extraColumns = ""; // further list columns (", t.fixed_price, t.percent")
    bool duplicateCheck = true;    // a name once per language, in any letter case
};

// The list query, the name and deleted columns, the name and memo fields (the name
// required, at most 40 characters) and, when asked, the duplicate check.
void DescribeNamedRegister(masterdata::TRegisterDef &d, const TNamedRegisterShape &shape);

} // namespace qiro::parts
