#include "repairorder/jobs/jobprograms.h"

#include "repairorder/core/jobrules.h"
#include "workshop/ewanapi.h"

bool StartAssyst(QWidget *owner, const QString &vin, const QString &payer, const QString &workOrderNumber,
                 const QString &km, const QString &adviser)
{
    return StartEwanApiWithArguments(owner, vin, QString(), QStringLiteral("WIS-Net"),
                                     qiro::repairorder::JobAssystArguments(payer, workOrderNumber, km, adviser));
}
