#include "plugins/pricelist/core/nuxoutils.h"

#include <QCollator>

namespace nuxo {

int IndexOfText(const QString &s, const QStringList &items, int options)
{
    const QString text = (options & itUpperCase) ? s.toUpper() : s;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    for (int i = 0; i < items.size(); ++i) {
        const QString item = (options & itUpperCase) ? items[i].toUpper() : items[i];
        if (options & itContains) {
            if (!text.isEmpty() && item.contains(text))
                return i;
        } else if (collator.compare(text, item) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace nuxo
