#pragma once
// The card terminal's traffic log file, appended on a thread of its own: a terminal that
// floods the line never waits on the disk in the window's thread. Lines are written in
// the order given; whatever was given is on disk once the object is gone.

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace qiro::invoicing {

class TCardLogFile
{
public:
    explicit TCardLogFile(const QString &path);
    ~TCardLogFile();
    TCardLogFile(const TCardLogFile &) = delete;
    TCardLogFile &operator=(const TCardLogFile &) = delete;

    QString Path() const { return m_path; }
    void Append(const QString &line);
    // Waits until every line given so far is written.
    void Flush();

private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_written;
    QStringList m_pending;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace qiro::invoicing
