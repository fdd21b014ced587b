#include "shell/runslot.h"

#include "controls/controlhooks.h"
#include "shell/shellmessages_p.h"

#include <QMutex>

void qiro::ShowServiceNotAvailable(const char *)
{
    qiro::detail::ShowShellMessage(NotAvailableMessage());
}

namespace {

// A slot's accessor may first run on a worker thread (a server call's reply), so the notes
// are taken under a lock.
struct TSlotNotes
{
    QMutex lock;
    QList<QPair<QString, bool (*)()>> entries;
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
    notes.entries.append({QString::fromLatin1(name), filled});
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
    QList<QPair<QString, bool (*)()>> entries;
    {
        const QMutexLocker locked(&notes.lock);
        entries = notes.entries;
    }
    QList<TNotedSlot> out;
    for (const auto &[name, filled] : std::as_const(entries))
        out.append({name, filled()});
    return out;
}

QMap<QString, QString> qiro::ServiceFallbacks()
{
    TSlotNotes &notes = SlotNotes();
    const QMutexLocker locked(&notes.lock);
    return notes.fallbacks;
}
