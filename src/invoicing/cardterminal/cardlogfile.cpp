/*
 * Hands lines from any caller to one worker loop through m_pending, with m_mutex guarding the
 * queue and both flags. Append and the destructor wake the loop through m_wake. The loop reports
 * each finished batch through m_written, where Flush waits.
 */
#include "invoicing/cardterminal/cardlogfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace qiro::invoicing {

// The thread starts here, so m_thread must stay the last member: run() uses all the others.
TCardLogFile::TCardLogFile(const QString &path) : m_path(path), m_thread([this] { run(); }) {}

TCardLogFile::~TCardLogFile()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TCardLogFile::Append(const QString &line)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending.append(line);
    }
    m_wake.notify_one();
}

void TCardLogFile::Flush()
{
    std::unique_lock lock(m_mutex);
    // The queue is emptied before the disk is touched, so m_writing must be checked too.
    m_written.wait(lock, [this] { return m_pending.isEmpty() && !m_writing; });
}

void TCardLogFile::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_pending.isEmpty(); });
        if (m_pending.isEmpty() && m_stop)
            return;
        const QStringList lines = std::exchange(m_pending, {});
        m_writing = true;
        lock.unlock();
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile file(m_path);
        // The traffic of the terminal is the user's own: the file is made, and kept,
        // readable by its owner only.
        constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (file.open(QIODevice::Append | QIODevice::Text, ownerOnly)) {
            // The permissions given to open() apply only to a file it creates; an existing one is
            // narrowed here.
            if (file.permissions() != ownerOnly)
                file.setPermissions(ownerOnly);
            QByteArray bytes;
            for (const QString &line : lines)
                bytes += line.toUtf8() + '\n';
            file.write(bytes);
        }
        lock.lock();
        m_writing = false;
        m_written.notify_all();
    }
}

} // namespace qiro::invoicing
