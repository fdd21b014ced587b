#pragma once
// The service slots the running program has touched: each slot's accessor notes its slot
// once, so that the program's start can tell which of the slots its windows call it left
// empty. Kept in base so that the hooks of every area, the earliest too, note themselves
// the same way.

#include <QList>
#include <QMap>
#include <QString>

#include <iterator>

namespace qiro {

// The service slots the running program has touched, by their accessor's name: the
// program's start can then tell which of the slots its windows call it left empty.
// Accessors note their slot once (QIRO_NOTE_SLOT); a slot left empty on purpose, whose
// neutral answer is right where no area fills it, is noted with the reason.
bool NoteServiceSlot(const char *name, bool (*filled)());
// An accessor of several slots (one per kind): each noted with its part's name.
bool NoteServiceSlots(const char *name, int count, bool (*filled)(int index), const char *const *parts);
bool NoteServiceFallback(const char *name, const char *reason);
struct TNotedSlot
{
    QString name;
    QString part; // the kind, for an accessor of several slots
    bool filled = false;
};
// Every noted slot with whether it is filled now; a name may stand for several slots.
QList<TNotedSlot> NotedServiceSlots();
// The slots left empty on purpose and their reasons.
QMap<QString, QString> ServiceFallbacks();

} // namespace qiro

// In a slot's accessor, after the slot's static: notes the slot under the accessor's name.
#define QIRO_NOTE_SLOT(slot)                                                                                 \
    static const bool qiroSlotNoted = ::qiro::NoteServiceSlot(__func__, [] { return bool(slot); });          \
    (void)qiroSlotNoted
// The same for an accessor of an array of slots, with the names of its parts in order.
#define QIRO_NOTE_SLOTS(slots, parts)                                                                        \
    static_assert(std::size(slots) == std::size(parts));                                                     \
    static const bool qiroSlotNoted = ::qiro::NoteServiceSlots(                                              \
        __func__, int(std::size(slots)), [](int i) { return bool(slots[i]); }, parts);                       \
    (void)qiroSlotNoted
// The same for a slot whose caller does without it: the reason names what happens while
// it is empty (the program's own dialog, the default clock), so that the slot needs no
// area to fill it.
#define QIRO_NOTE_SLOT_OR(slot, fallback)                                                                    \
    QIRO_NOTE_SLOT(slot);                                                                                    \
    static const bool qiroSlotFallback = ::qiro::NoteServiceFallback(__func__, fallback);                    \
    (void)qiroSlotFallback
