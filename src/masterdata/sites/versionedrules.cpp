/*
 * Date checks that judge one entry against the last entry of its series; the first rule that fails
 * decides the answer.
 */
#include "masterdata/sites/versionedrules.h"

namespace qiro::masterdata {

TVersionedCheck CheckVersionedEntry(bool isNew, const QDate &lastFrom, const QDate &lastTo, const QDate &from,
                                    const QDate &to)
{
    if (isNew && !from.isValid())
        return TVersionedCheck::StartMissing;
    if (to.isValid() && from.isValid() && to < from)
        return TVersionedCheck::EndBeforeStart;
    if (!isNew || !lastFrom.isValid())
        return TVersionedCheck::Ok;
    // With a last entry of 1 to 10 May, a start on 10 May is refused and 11 May passes.
    if (from <= lastFrom || (lastTo.isValid() && from <= lastTo))
        return TVersionedCheck::StartNotAfterLast;
    if (!lastTo.isValid())
        return TVersionedCheck::LastOpenEnded;
    return TVersionedCheck::Ok;
}

QDate DefaultVersionedStart(const QDate &lastTo)
{
    return lastTo.isValid() ? lastTo.addDays(1) : QDate();
}

} // namespace qiro::masterdata
