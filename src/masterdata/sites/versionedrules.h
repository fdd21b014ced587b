#pragma once
// The rules of a dated series: its entries never overlap. A new entry starts after the
// last entry's start and after its end (so an open-ended last entry must be closed
// first); only the last entry can be changed afterwards, and only its end.

#include <QDate>

namespace qiro::masterdata {

enum class TVersionedCheck
{
    Ok,
    StartMissing,      // a new entry without its first day
    EndBeforeStart,    // the last day lies before the first (text 1100150)
    StartNotAfterLast, // the first day is not after the last entry's start and end (text 1100151)
    LastOpenEnded,     // the last entry has no end: it must be closed before a new one starts
};

// lastFrom / lastTo: the series' last entry (invalid dates: none, or open-ended);
// from / to: the entry being written (for a change, the last entry's start and the new end).
TVersionedCheck CheckVersionedEntry(bool isNew, const QDate &lastFrom, const QDate &lastTo, const QDate &from,
                                    const QDate &to);
// The first day offered for a new entry: the day after the last entry's end, else none.
QDate DefaultVersionedStart(const QDate &lastTo);

} // namespace qiro::masterdata
