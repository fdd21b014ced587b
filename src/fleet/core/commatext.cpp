/*
 * Cuts a comma text into its entries in one pass, moving a single index forward over blanks,
 * quoted or bare entries and the separators between them.
 */
#include "fleet/core/commatext.h"

namespace qiro::fleet {

QStringList SplitCommaText(const QString &text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && text.at(i) <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            // A quote that is never closed takes in the rest of the text.
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) > u' ' && text.at(i) != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        // An empty item is kept too: in "a,,b" the second comma starts a bare entry of no length,
        // so the list is a, empty, b.
        out.append(item);
        skipBlanks();
        if (i < n && text.at(i) == u',') {
            ++i;
            // A comma at the very end still closes an empty last entry.
            if (i == n)
                out.append(QString());
            skipBlanks();
        }
    }
    return out;
}

} // namespace qiro::fleet
