#pragma once
// The statements of a vehicle's repair history: the repair orders of the system and
// those imported from the earlier one, as one row per repair order or one row per
// line, with every typed value a named parameter; and the lines of one repair order.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TRepairHistoryFilter
{
    int carId = 0;
    QString plate, vin;
    int payerId = 0, ownerId = 0;
    int workTypeId = 0, payTypeId = 0;
    QDate from, to;
    // Just this repair order of this origin ("S" or "I").
    int onlyWkfId = 0;
    QString onlyOrigin;
    int languageId = 1;
    int decimals = 2;
};

struct TRepairHistorySql
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The list: per repair order, or per line (byItems).
TRepairHistorySql BuildRepairHistorySql(const TRepairHistoryFilter &filter, bool byItems);
// The lines of a repair order of the system (origin "S") or an imported one ("I").
TRepairHistorySql BuildRepairOrderLinesSql(int wkfId, const QString &origin, int decimals);
