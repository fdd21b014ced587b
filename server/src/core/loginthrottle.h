#pragma once
// Slows down password guessing: failed log-ins are counted per user name and address
// and per address; past a few free tries each further try waits a growing delay. The
// delay has a ceiling and the counts are forgotten after a quiet spell, so nobody can
// lock a user out for good; and a user's count is kept per address, so someone
// guessing elsewhere does not hold up the user's own log-in.

#include <QHash>
#include <QString>

namespace qiro::server {

class LoginThrottle
{
public:
    struct Policy
    {
        int freeUserFailures = 5;     // per user name and address
        int freeAddressFailures = 20; // per address, any user names
        qint64 firstDelayMs = 1000;   // doubled with every further failure
        qint64 maxDelayMs = 60000;
        qint64 forgetAfterMs = 15 * 60 * 1000;
        int maxEntries = 10000;
    };

    LoginThrottle() = default;
    explicit LoginThrottle(const Policy &policy) : m_policy(policy) {}

    // How long the next try of the user from the address must wait; 0: it may go now.
    qint64 waitMs(const QString &user, const QString &address, qint64 nowMs) const;
    void record(const QString &user, const QString &address, bool succeeded, qint64 nowMs);

private:
    struct Entry
    {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 notBeforeMs = 0;
    };
    qint64 waitOf(const QString &key, qint64 nowMs) const;
    void fail(const QString &key, int freeFailures, qint64 nowMs);
    void prune(qint64 nowMs);

    Policy m_policy;
    QHash<QString, Entry> m_entries;
};

} // namespace qiro::server
