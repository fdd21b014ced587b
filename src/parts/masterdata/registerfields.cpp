/*
 * Gives the store registers their shared right check for part references and a builder that packs
 * one edit field's control name, list column, procedure parameter and label into a TRegisterField.
 */
#include "parts/masterdata/registerfields.h"

#include "shell/datamod.h"
#include "shell/shareddatamod.h"

namespace qiro::parts {

bool MaySeePartReferences()
{
    if (HasRight(QStringLiteral("part_inf"), false) || HasRight(QStringLiteral("supplier_part_ref"), false))
        return true;
    // Both rights have failed by now; this check is made for its message, and its result does not
    // change the answer.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->CheckRight(QStringLiteral("supplier_part_ref"));
    return false;
}

masterdata::TRegisterField StoreRegisterField(masterdata::TFieldKind kind, const char *name, const char *listField,
                                              const char *param, int labelId, const char *label)
{
    masterdata::TRegisterField f;
    f.name = QLatin1String(name);
    f.listField = QLatin1String(listField);
    f.param = QLatin1String(param);
    f.labelId = labelId;
    f.label = QString::fromUtf8(label);
    f.kind = kind;
    return f;
}

} // namespace qiro::parts
