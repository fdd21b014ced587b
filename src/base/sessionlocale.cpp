/*
 * Holds one process-wide locale and gives each thread its own pair of collators built from it.
 * SetSessionLanguage stores a new locale under the mutex and then raises a generation counter;
 * SessionCollator compares that counter with the one its thread's pair was built at and rebuilds
 * the pair when they differ.
 */
#include "base/sessionlocale.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

// Never destroyed: a language source destroyed while the program ends still resets the
// session's language, perhaps after the other statics have gone.
const QLocale &homeLocale()
{
    static const QLocale *hungarian = new QLocale(QLocale::Hungarian, QLocale::Hungary);
    return *hungarian;
}

QMutex &sessionMutex()
{
    static QMutex *mutex = new QMutex;
    return *mutex;
}

QLocale &sessionStore()
{
    static QLocale *locale = new QLocale(homeLocale());
    return *locale;
}

// Raised on every change, so that the threads' collators see it without a lock.
std::atomic<int> g_sessionGeneration{0};

} // namespace

namespace qiro {

QLocale SessionLocale()
{
    QMutexLocker lock(&sessionMutex());
    return sessionStore();
}

QCollator &SessionCollator(bool caseInsensitive)
{
    struct Collators
    {
        // Differs from the counter's first value 0, so a thread's first call builds the pair.
        int generation = -1;
        QCollator sensitive;
        QCollator insensitive;
    };
    thread_local Collators collators;
    // The counter is read before the locale. If a change falls between the two reads, the pair is
    // stamped with the older number and the next call builds it again; the other order could keep
    // an old locale under the new number.
    const int generation = g_sessionGeneration.load(std::memory_order_acquire);
    if (collators.generation != generation) {
        const QLocale locale = SessionLocale();
        collators.sensitive = QCollator(locale);
        collators.sensitive.setCaseSensitivity(Qt::CaseSensitive);
        collators.insensitive = QCollator(locale);
        collators.insensitive.setCaseSensitivity(Qt::CaseInsensitive);
        collators.generation = generation;
    }
    return caseInsensitive ? collators.insensitive : collators.sensitive;
}

std::optional<QLocale> LanguageLocale(const QString &name)
{
    static const QLocale::Language candidates[] = {
        QLocale::Hungarian, QLocale::English,  QLocale::German,    QLocale::Czech,
        QLocale::Slovak,    QLocale::Romanian, QLocale::Polish,    QLocale::Croatian,
        QLocale::Slovenian, QLocale::Serbian,  QLocale::Bulgarian,
    };
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QLocale::Language language : candidates) {
        const QLocale locale(language);
        if (locale.nativeLanguageName().compare(wanted, Qt::CaseInsensitive) == 0 ||
            QLocale::languageToString(language).compare(wanted, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return std::nullopt;
}

void SetSessionLanguage(const QString &name)
{
    const QLocale locale = LanguageLocale(name).value_or(homeLocale());
    QMutexLocker lock(&sessionMutex());
    // An unchanged locale leaves the counter alone, so the threads keep their collators.
    if (sessionStore() == locale)
        return;
    sessionStore() = locale;
    g_sessionGeneration.fetch_add(1, std::memory_order_release);
}

} // namespace qiro
