#pragma once
// The accounting query window's value level lists one page of values at a time, as many as
// its list shows; a test that reads the level reads every page.

#include "accounting/reports/kmlekerdezes.h"

#include <QList>

namespace accountingtest {

// Every row of the open value level, page by page from the first.
inline QList<TDTreeNode> QueryLevelRows(TKMLekerdezesForm *w)
{
    w->PageBy(-w->PageStart());
    QList<TDTreeNode> out = w->Rows().mid(w->PathCount());
    for (;;) {
        const int before = w->PageStart();
        w->PageBy(w->PageSize());
        if (w->PageStart() == before)
            return out;
        out += w->Rows().mid(w->PathCount() + before + w->PageSize() - w->PageStart());
    }
}

} // namespace accountingtest
