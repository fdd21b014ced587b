#pragma once
// The statements of the vehicles' cost-of-goods window that are built from its criteria:
// the sold vehicles of a period beside the cost posted for them, and the used vehicles sold
// under the margin scheme. Every value goes as a named parameter (pdate1/pdate2,
// dfrom/dto); only the direction condition, made by the caller from its check list of
// digit keys, is text.

#include <QString>

struct TSoldVehicleCriteria
{
    bool usedVehicles = false;
    // Every item except templates 20-23 counts as sales value; else only templates 9 and 10.
    bool fullNet = true;
    // " and nvl(f.export_type,1) = 2" or " ... in(1,2)", empty for every direction.
    QString directionCondition;
};

QString SoldVehicleCostSql(const TSoldVehicleCriteria &criteria);
// withReversed: reversed sales too (a storno flag other than empty or "h").
QString MarginSchemeSalesSql(bool withReversed);
