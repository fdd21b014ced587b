#include "parts/masterdata/registerfields.h"

namespace qiro::parts {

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
