#include "shell/runslot.h"

#include "controls/controlhooks.h"
#include "shell/shellmessages_p.h"

void qiro::ShowServiceNotAvailable(const char *)
{
    qiro::detail::ShowShellMessage(NotAvailableMessage());
}

namespace {

struct TSlotNotes
{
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
    SlotNotes().entries.append({QString::fromLatin1(name), filled});
    return true;
}

bool qiro::NoteServiceFallback(const char *name, const char *reason)
{
    SlotNotes().fallbacks.insert(QString::fromLatin1(name), QString::fromUtf8(reason));
    return true;
}

QList<qiro::TNotedSlot> qiro::NotedServiceSlots()
{
    QList<TNotedSlot> out;
    for (const auto &[name, filled] : std::as_const(SlotNotes().entries))
        out.append({name, filled()});
    return out;
}

QMap<QString, QString> qiro::ServiceFallbacks()
{
    return SlotNotes().fallbacks;
}
