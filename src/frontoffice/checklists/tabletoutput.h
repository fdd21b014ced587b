#pragma once
// The three ways a finished tablet health check leaves the tablet: printed (or previewed)
// through its definition workbook and marked final on the server; its agreed repair jobs
// transferred onto the repair order; reported to the manufacturer's central reporting,
// which the repair-order search also does for several orders at once.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <functional>

class QPushButton;
class QWidget;

// The open tablet check as its print, transfer and report see it.
struct TTabletOutput
{
    int wkfChecklistId = 0;
    QVariantMap basic;
    // The check's header: the print reloads it from the server.
    QVariantMap *header = nullptr;
    QList<QVariantMap> checklists, steps;
    // The tablet's mileage check (with its message) and the save of its header data.
    std::function<bool()> checkMileage;
    std::function<void()> saveTabletData;
    // The step of the tablet's header list the print returns to.
    std::function<QVariant()> currentHeaderItem;
    std::function<void(const QVariant &)> returnToHeaderItem;
};

// The agreed jobs onto the repair order, with the success message; false after a refusal
// (shown) or at mileage 0.
bool TransferJobsToRepairOrder(const TTabletOutput &tablet);

// The print and preview buttons' handler: nothing while the button is disabled or at
// mileage 0; the button stays disabled until the print ends, failed or not. The preview
// saves the header, the print transfers the jobs first; both finalise the check.
void PrintTabletCheck(const TTabletOutput &tablet, QPushButton *printButton, bool preview);

// Reports the checks of the repair orders (empty entries and "0" are left out) and shows
// the job's log; true when the server took the report. From the tablet the jobs are
// transferred first, and nothing happens at mileage 0.
bool SendEcheckToCentralReporting(const QStringList &repairOrderIds, const TTabletOutput *fromTablet = nullptr);
// The message of a refused report: the manufacturer interface's own error classes by
// their texts, a missing interface by its setting's text, anything else generically.
QString CentralReportingFailureText(const std::exception &e);
