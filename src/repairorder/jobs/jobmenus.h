#pragma once
// What the repair order's jobs page adds in batches: labour lines of the productive times
// recorded on a job.

#include <QString>

class QWidget;

// Labour lines of the productive times recorded on a job, chosen by the user.
struct TProdTimeLabour
{
    QWidget *owner = nullptr;
    int workOrderId = 0, jobId = 0, payerId = 0, vehicleAgeCategory = 0;
    // In and out: the labour category (the last one used; none: the repair order's
    // default, which becomes the last one used).
    int labourCategoryId = 0, defaultLabourCategoryId = 0;
    QString jobDescription, vin, workOrderText;
};
// True when lines were written.
bool WriteLabourFromProductiveTimes(TProdTimeLabour &request);
