/*
 * Keeps one process-wide shared pointer behind a mutex; each reader gets its own reference, so a
 * replaced instance lives until its last holder drops it.
 */
#include "framework/sessionvalues.h"

#include <QMutex>
#include <QMutexLocker>

namespace qiro {

namespace {

QMutex g_mutex;

std::shared_ptr<const SessionValues> DefaultValues()
{
    static const auto defaults = std::make_shared<const SessionValues>();
    return defaults;
}

std::shared_ptr<const SessionValues> &Installed()
{
    static std::shared_ptr<const SessionValues> installed;
    return installed;
}

} // namespace

std::shared_ptr<const SessionValues> CurrentSessionValues()
{
    QMutexLocker lock(&g_mutex);
    return Installed() ? Installed() : DefaultValues();
}

std::shared_ptr<const SessionValues> SetSessionValues(std::shared_ptr<const SessionValues> values)
{
    QMutexLocker lock(&g_mutex);
    // The default stands in for null here, so the caller can pass the result back later to restore
    // it.
    auto previous = Installed() ? Installed() : DefaultValues();
    Installed() = std::move(values);
    return previous;
}

} // namespace qiro
