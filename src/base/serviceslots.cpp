/*
 * Keeps a process-wide register of service slots. The Note functions add an entry per slot or a
 * reason per name, and NotedServiceSlots later runs each entry's stored predicate, so its answer
 * holds for the moment of asking and not for the moment of noting. One mutex guards both the list
 * and the fallback map.
 */
#include "base/serviceslots.h"

#include <QMutex>

namespace {

// A slot's accessor may first run on a worker thread (a server call's reply), so the notes
// are taken under a lock.
struct TSlotNotes
{
    QMutex lock;
    struct TEntry
    {
        QString name, part;
        // An entry carries one of the two predicates: filled for a single slot, partFilled with
        // index for an element of an array.
        bool (*filled)() = nullptr;
        bool (*partFilled)(int) = nullptr;
        int index = 0;
    };
    QList<TEntry> entries;
    QMap<QString, QString> fallbacks;
};

TSlotNotes &SlotNotes()
{
    static TSlotNotes notes;
    return notes;
}

} // namespace

bool qiro::NoteServiceSlot(const char *name, bool (*filled)())
{
    TSlotNotes &notes = SlotNotes();
    const QMutexLocker locked(&notes.lock);
    notes.entries.append({QString::fromLatin1(name), QString(), filled, nullptr, 0});
    return true;
}

bool qiro::NoteServiceSlots(const char *name, int count, bool (*filled)(int), const char *const *parts)
{
    TSlotNotes &notes = SlotNotes();
    const QMutexLocker locked(&notes.lock);
    for (int i = 0; i < count; ++i)
        notes.entries.append({QString::fromLatin1(name), QString::fromLatin1(parts[i]), nullptr, filled, i});
    return true;
}

bool qiro::NoteServiceFallback(const char *name, const char *reason)
{
    TSlotNotes &notes = SlotNotes();
    const QMutexLocker locked(&notes.lock);
    notes.fallbacks.insert(QString::fromLatin1(name), QString::fromUtf8(reason));
    return true;
}

QList<qiro::TNotedSlot> qiro::NotedServiceSlots()
{
    TSlotNotes &notes = SlotNotes();
    QList<TSlotNotes::TEntry> entries;
    {
        const QMutexLocker locked(&notes.lock);
        // The list is copied so that the predicates run outside the lock: one that noted a slot
        // itself would otherwise deadlock on this non-recursive mutex.
        entries = notes.entries;
    }
    QList<TNotedSlot> out;
    for (const TSlotNotes::TEntry &entry : std::as_const(entries))
        out.append({entry.name, entry.part, entry.filled ? entry.filled() : entry.partFilled(entry.index)});
    return out;
}

QMap<QString, QString> qiro::ServiceFallbacks()
{
    TSlotNotes &notes = SlotNotes();
    const QMutexLocker locked(&notes.lock);
    return notes.fallbacks;
}
