/*
 * Keeps a table of failed log-ins under two kinds of key, user with address and address alone, and
 * answers how long the next try must wait. Nothing here blocks or reads a clock: the caller asks
 * waitMs before a try, reports the outcome to record, and passes the time to both. A success
 * clears one count; a failure raises both and may prune the table.
 */
#include "loginthrottle.h"

#include <algorithm>

namespace qiro::server {

namespace {

// Case and outer blanks are dropped, so " Admin" and "admin" share one count.
QString userKey(const QString &user, const QString &address)
{
    return QStringLiteral("u\n") + user.trimmed().toLower() + u'\n' + address;
}

QString addressKey(const QString &address)
{
    return QStringLiteral("a\n") + address;
}

} // namespace

qint64 LoginThrottle::waitOf(const QString &key, qint64 nowMs) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd() || nowMs - it->lastFailureMs > m_policy.forgetAfterMs)
        return 0;
    return std::max<qint64>(0, it->notBeforeMs - nowMs);
}

qint64 LoginThrottle::waitMs(const QString &user, const QString &address, qint64 nowMs) const
{
    return std::max(waitOf(userKey(user, address), nowMs), waitOf(addressKey(address), nowMs));
}

void LoginThrottle::fail(const QString &key, int freeFailures, qint64 nowMs)
{
    Entry &e = m_entries[key];
    if (nowMs - e.lastFailureMs > m_policy.forgetAfterMs)
        e = Entry();
    ++e.failures;
    e.lastFailureMs = nowMs;
    const int over = e.failures - freeFailures;
    qint64 delay = 0;
    if (over > 0) {
        delay = m_policy.firstDelayMs;
        // With the default policy the sixth failure of a user waits 1000 ms, the seventh 2000, and
        // the twelfth stops at 60000 instead of 64000.
        for (int i = 1; i < over && delay < m_policy.maxDelayMs; ++i)
            delay *= 2;
        delay = std::min(delay, m_policy.maxDelayMs);
    }
    e.notBeforeMs = nowMs + delay;
}

void LoginThrottle::record(const QString &user, const QString &address, bool succeeded, qint64 nowMs)
{
    if (succeeded) {
        // The address count stays: a valid account must not wipe its guesses at others.
        m_entries.remove(userKey(user, address));
        return;
    }
    fail(userKey(user, address), m_policy.freeUserFailures, nowMs);
    fail(addressKey(address), m_policy.freeAddressFailures, nowMs);
    if (m_entries.size() > m_policy.maxEntries)
        prune(nowMs);
}

void LoginThrottle::prune(qint64 nowMs)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = nowMs - it->lastFailureMs > m_policy.forgetAfterMs ? m_entries.erase(it) : std::next(it);
    // Entries still remembered can be too many as well; those quiet the longest go first.
    while (m_entries.size() > m_policy.maxEntries) {
        auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
                return a.lastFailureMs < b.lastFailureMs;
            });
        m_entries.erase(oldest);
    }
}

} // namespace qiro::server
