#pragma once
// The repair order's calls of the manufacturer's labour-times program: the ASSYST
// service plan for the vehicle. The program is a Windows program run through the
// configured launcher; its arguments never pass through a shell.

#include <QString>

class QWidget;

bool StartAssyst(QWidget *owner, const QString &vin, const QString &payer, const QString &workOrderNumber,
                 const QString &km, const QString &adviser);

// The labour times of the vehicle asked from the program (EWA net with ASRA); its job
// order is read back by ImportEwanJobOrder.
bool StartEwanLabourTimes(QWidget *owner, const QString &vin);

// Where the labour positions of a job order go.
struct TEwanImportTarget
{
    QWidget *owner = nullptr;
    int workOrderId = 0, status = 0, payerId = 0, payTypeId = 0, vehicleAgeCategory = 0, labourCategoryId = 0;
    // The job the positions go into; 0: the first position makes a new job.
    int jobId = 0;
    QString vin, newJobDescription;
    // "y" for the labour-time multiplier, empty when it does not apply.
    QString useMultiplier;
};
// Reads the program's job order and writes its labour positions; the job that holds them
// (0 when nothing was written). A refusal -20900 stops the import.
int ImportEwanJobOrder(TEwanImportTarget &target);
