#pragma once
// The mobility module's state of an advance booking's appointment (its worker schedule
// entry): whether the server offers the module, the state's code, name and colour, and
// the module's data shown read-only. The booking window, the advisers' calendar and the
// appointment dialog all read it here.

#include <QColor>
#include <QString>

class QWidget;

struct TAdvBookingVolmState
{
    bool found = false;
    QString status;     // the module's code, e.g. "BOOKED", "RESCHEDULED", "CANCELED"
    QString statusName; // shown to the user
    quint32 color = 0;  // 0x00BBGGRR as the module stores it
};

// Whether the server offers the mobility module.
bool AdvBookingVolmActive();
// The state of the entry; not found without module data (or without an entry id).
TAdvBookingVolmState ReadAdvBookingVolmState(const QString &entryId);
// Only a booked or rescheduled appointment can be classified.
bool AdvBookingVolmClassifiable(const QString &status);
// The module's data of the entry in the text editor, read-only.
void ShowAdvBookingVolmData(QWidget *owner, const QString &entryId);
