/*
 * Finds parameters by a linear scan in insertion order, so of two equal names the first added
 * wins.
 */
#include "base/params.h"

namespace qiro {

Param *Params::findParam(const QString &name)
{
    for (Param &p : m_items) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param *Params::findParam(const QString &name) const
{
    return const_cast<Params *>(this)->findParam(name);
}

Param &Params::createParam(const QString &name, TFieldType dataType, ParamType paramType)
{
    m_items.append(Param{name, dataType, paramType, QVariant()});
    // The reference points into m_items; a later append or clear() can invalidate it.
    return m_items.last();
}

} // namespace qiro
