#pragma once
// The xFI interface of the application server: whether it is active, its settings check,
// resending a queue entry, queueing a repair order, and how a failed call is told (the
// DSR warning question, the fault text of the manufacturer's tags, or the plain error).

#include <QString>
#include <QVariant>

#include <exception>

namespace qiro::ford {

bool IsFordXfiActive();
bool CheckFordXfiSettings();
// Asks the server to send the queue entry again; true when it answered with a text.
bool ManageFordXfiDocuments(QVariant &reply, const QString &queueType, int queueId);
// Queues the repair order ({"wkf_id", "dsr_flag"}); true when the server answered. Its
// message is shown, its attachment opened, or "Ok" when it gave neither.
bool WriteFordXfiQueueRepairOrder(const QVariant &request, QVariant &reply, const QString &location);
// False after the DSR warning question; true when the failure is no DSR warning.
bool AskFordXfiSoftError(const std::exception &failure);
// False after showing the fault text of a tag the failure names; true when it names none.
bool ShowFordXfiFault(const QString &location, const std::exception &failure);

// The repair order's slot and the queue window's menu row.
void RegisterFordXfi();

} // namespace qiro::ford
