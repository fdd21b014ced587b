#include "framework/classregistry.h"

#include <QList>
#include <QMutex>

namespace {

struct Entry
{
    QString name;
    QString displayName;
    qiro::ClassFactory factory;
};

QMutex g_lock;
QList<Entry> g_entries;

Entry *find(const QString &name)
{
    for (Entry &entry : g_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

void qiro::RegisterClass(const QString &name, ClassFactory factory, const QString &displayName)
{
    QMutexLocker locker(&g_lock);
    if (Entry *entry = find(name)) {
        entry->factory = std::move(factory);
        entry->displayName = displayName;
        return;
    }
    g_entries.append({name, displayName, std::move(factory)});
}

bool qiro::IsClassRegistered(const QString &name)
{
    QMutexLocker locker(&g_lock);
    return find(name) != nullptr;
}

QObject *qiro::CreateRegisteredObject(const QString &name, QObject *owner)
{
    ClassFactory factory;
    {
        QMutexLocker locker(&g_lock);
        if (Entry *entry = find(name))
            factory = entry->factory;
    }
    return factory ? factory(owner) : nullptr;
}

QStringList qiro::RegisteredClasses()
{
    QMutexLocker locker(&g_lock);
    QStringList names;
    for (const Entry &entry : std::as_const(g_entries))
        names.append(entry.name);
    return names;
}

QString qiro::RegisteredDisplayName(const QString &name)
{
    QMutexLocker locker(&g_lock);
    const Entry *entry = find(name);
    return entry ? entry->displayName : QString();
}

void qiro::ClearRegisteredClasses()
{
    QMutexLocker locker(&g_lock);
    g_entries.clear();
}
