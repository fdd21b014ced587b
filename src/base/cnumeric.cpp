#include "base/cnumeric.h"

namespace qiro {

CNumericScope::CNumericScope()
{
    // The thread's current locale with only its number notation replaced.
    m_previous = uselocale(nullptr);
    if (locale_t copy = duplocale(m_previous)) {
        m_numeric = newlocale(LC_NUMERIC_MASK, "C", copy);
        if (!m_numeric)
            freelocale(copy);
    }
    if (m_numeric)
        uselocale(m_numeric);
}

CNumericScope::~CNumericScope()
{
    if (!m_numeric)
        return;
    uselocale(m_previous);
    freelocale(m_numeric);
}

} // namespace qiro
