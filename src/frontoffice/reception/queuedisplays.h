#pragma once
// The reception's LED displays driven over the network: one connection per frame, a
// dead display skipped silently; the update of a call moves the previous call to the
// master's slave display, shows the new one with the gong and blinks it three times, and
// keeps on the server what every display shows now.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The master displays of a workplace's display (global ones too), each with its slave's
// fields prefixed "s".
QList<QVariantMap> ReadQueueDisplays(int displayId);

// One connection to the display, the frame's bytes, closed again; false when the display
// could not be reached or the frame not sent whole.
bool SendDisplayText(const QString &host, int port, const QString &frame);

// What the display shows now, on the server; a server error is raised.
void SaveDisplayLast(int displayId, const QString &ticket, const QString &place);

// The update of a call (nothing unless the queue row and the place number are given).
void RefreshQueueDisplays(const QList<QVariantMap> &displays, int queueId, const QString &ticket,
                          const QString &place);

// The pauses of the blink rounds (milliseconds); tests put their own in place.
std::function<void(int)> &QueueDisplayPause();
