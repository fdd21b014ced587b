#pragma once
// What the repair order's jobs page adds in batches: a job of a service menu with its
// lines (WRITE_FCJ_JOB, the fixed price asked when the menu has one), labour lines of the
// productive times recorded on a job, and the fluid lines of a job resolved into parts.

#include <QString>

class QWidget;
class TDataSet;

// A service menu written as a job of the repair order.
struct TFcjMenuJobWrite
{
    QWidget *owner = nullptr;
    int workOrderId = 0, menuId = 0, payerId = 0;
    // The menu's fixed price (0: none), and the repair order's use_fix_price: "a" asks
    // whether the fixed or the calculated price applies.
    double menuFixedPrice = 0;
    QString useFixPrice, prefix;
    // In and out: the repair order's order head (0: none).
    int orderHead = 0;
    // Out: the new job (0 after a refusal, which was shown).
    int jobId = 0;
};
bool WriteFcjMenuJob(TFcjMenuJobWrite &request);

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

// The fluid lines of a job turned into part lines, one chooser each.
struct TJobFluidLines
{
    QWidget *owner = nullptr;
    // The item rows the caller shows (read again when they show another job or none).
    TDataSet *items = nullptr;
    int jobId = 0, payerId = 0, vehicleAgeCategory = 0;
    QString carGuid;
    // The job was made by the operation that resolves it (a menu just added): a cancelled
    // choice removes it. An older job keeps its work and its open fluid line.
    bool newJob = false;
    // Out: the job was removed.
    bool jobDeleted = false;
};
// False when a choice was cancelled.
bool ResolveJobFluidLines(TJobFluidLines &request);
