/*
 * Keeps one settings object behind one mutex; both are function-local statics built on first use,
 * so code running during static initialisation can already read or replace them.
 */
#include "base/formatsettings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &settingsMutex()
{
    static QMutex mutex;
    return mutex;
}

TFormatSettings &settingsStore()
{
    static TFormatSettings settings;
    return settings;
}

} // namespace

TFormatSettings TFormatSettings::Current()
{
    QMutexLocker lock(&settingsMutex());
    return settingsStore();
}

void TFormatSettings::SetCurrent(const TFormatSettings &settings)
{
    QMutexLocker lock(&settingsMutex());
    settingsStore() = settings;
}
