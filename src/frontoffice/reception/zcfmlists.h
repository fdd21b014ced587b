#pragma once
// The pick lists the customer-flow dialogs share: the workplaces of a service type and
// the workers of a worker group.

#include <QVariant>

class QComboBox;

// One entry per workplace name that serves the service type, keyed by its smallest
// terminal id, by name.
void FillServiceWorkplaces(QComboBox *combo, int serviceTypeId);
// The workers of the worker group by name; a null group lists every worker.
void FillGroupWorkers(QComboBox *combo, const QVariant &workerGroupId);
