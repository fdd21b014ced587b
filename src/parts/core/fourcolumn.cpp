/*
 * Packs the rows into printed lines by collecting up to four in a pending line, which is written
 * out when it is full, when the group changes and at the end. Five rows of one group give a
 * header, a full line and a line with one slot used.
 */
#include "parts/core/fourcolumn.h"

namespace qiro::parts {

QList<TFourColumnLine> PackFourColumns(const QList<TFourColumnRow> &rows)
{
    QList<TFourColumnLine> out;
    TFourColumnLine pending;
    int filled = 0;
    const auto flush = [&] {
        if (filled == 0)
            return;
        TFourColumnLine line;
        // A slot without an article number is left blank, its price and quantity included.
        for (int i = 0; i < 4; ++i)
            if (!pending.art[i].isEmpty()) {
                line.art[i] = pending.art[i];
                line.price[i] = pending.price[i];
                line.q[i] = pending.q[i];
            }
        out << line;
        pending = TFourColumnLine();
        filled = 0;
    };
    QString group;
    int position = 0;
    for (const TFourColumnRow &row : rows) {
        if (row.artgroup != group) {
            // The old group's part-filled line must go out before the new header.
            flush();
            position = 0;
            TFourColumnLine header;
            header.art[0] = row.artgroup;
            out << header;
            group = row.artgroup;
        }
        const int slot = position % 4;
        pending.art[slot] = row.artnumber;
        pending.price[slot] = row.price;
        pending.q[slot] = row.freeStock;
        filled = slot + 1;
        if (slot == 3)
            flush();
        ++position;
    }
    flush();
    return out;
}

} // namespace qiro::parts
