/*
 * Picks one SQL statement out of a flat list of text lines and turns its decorated columns into
 * plain ones. DccaDetailStatement finds the line naming the code, then collects lines up to the
 * closing semicolon; DccaDecorationKey reads a decoration before it is cut. Neither keeps state
 * between calls.
 */
#include "serviceadmin/core/dccadetails.h"

namespace qiro::serviceadmin {

QString DccaDecorationKey(const QString &line)
{
    // Longer names first where one contains another.
    static const char *const keys[] = {"cus_link_name", "workformnumber", "vouchernumber_artnumber", "vouchernumber",
                                       "lic_plate_num", "vin_number",     "art_number",              "artname",
                                       "ordernumber"};
    for (const char *key : keys)
        if (line.contains(QLatin1String(key)))
            return QString::fromLatin1(key);
    return QString();
}

TDccaDetailStatement DccaDetailStatement(const QStringList &library, const QString &code)
{
    TDccaDetailStatement st;
    if (code.isEmpty() || code == QLatin1String("c"))
        return st;
    qsizetype start = -1;
    for (qsizetype i = 0; i < library.size() && start < 0; ++i)
        if (library.at(i).contains(code))
            start = i;
    if (start < 0)
        return st;
    for (qsizetype i = start + 1; i < library.size(); ++i) {
        QString line = library.at(i);
        if (line.trimmed().isEmpty())
            continue;
        const bool last = line.endsWith(u';');
        if (last)
            line.chop(1);
        const qsizetype mark = line.indexOf(QLatin1String("__"));
        if (mark >= 0) {
            const QString key = DccaDecorationKey(line);
            if (line.contains(QLatin1String("s1__")))
                st.s1 = key;
            else if (line.contains(QLatin1String("s2__")))
                st.s2 = key;
            // Searching from the mark skips commas inside earlier function calls: "f(a, b)
            // s1__vin_number," becomes "f(a, b) s1,". Without a comma the cut runs to the line's
            // end. One decoration per line is handled, so the two columns need lines of their own.
            const qsizetype comma = line.indexOf(u',', mark);
            line.remove(mark, (comma < 0 ? line.size() : comma) - mark);
        }
        st.lines << line;
        if (last)
            break;
    }
    return st;
}

} // namespace qiro::serviceadmin
