#pragma once

#include <QAbstractAxis>
#include <QChart>

// Empties a chart before it is filled again. Its series are deleted; a removed axis is only
// handed back to the caller, so it is deleted here too: a window refreshed all day would
// otherwise keep every axis it ever showed.
inline void ClearChart(QChart *chart)
{
    chart->removeAllSeries();
    const QList<QAbstractAxis *> axes = chart->axes();
    for (QAbstractAxis *axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }
}
