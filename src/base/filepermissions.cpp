/*
 * Derives the mode of a newly written file from the process's umask and applies it by file name.
 * The mask is read afresh on each call, and what it leaves of 0666 is translated bit by bit into
 * Qt permission flags.
 */
#include "base/filepermissions.h"

#include <QFile>
#include <QString>

#include <mutex>

#include <sys/stat.h>

namespace qiro {

namespace {

// The process's umask. Linux tells it in /proc/self/status; elsewhere it is read by
// setting and restoring it, under a lock so that no two readers race.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    static std::mutex lock;
    std::lock_guard guard(lock);
    // Until the next line restores the mask, files that other threads create also fall under it;
    // 0077 makes those too private rather than too open.
    const mode_t mask = ::umask(0077);
    ::umask(mask);
    return mask;
}

} // namespace

QFileDevice::Permissions UserFilePermissions()
{
    // With a umask of 022 this gives 0644, so the group and others may read but not write.
    const mode_t allowed = 0666 & ~currentUmask();
    QFileDevice::Permissions permissions;
    const struct
    {
        mode_t bit;
        QFileDevice::Permissions given;
    } bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto &b : bits)
        if (allowed & b.bit)
            permissions |= b.given;
    return permissions;
}

bool GiveUserFilePermissions(const QString &fileName)
{
    return QFile::setPermissions(fileName, UserFilePermissions());
}

} // namespace qiro
