/*
 * Creates log backends and keeps their size in bounds. Log records arrive through the channel at
 * OnSignal, CountRecord counts them, and from time to time Maintain rotates large files, deletes
 * old ones and trims memory buffers. Methods that touch shared state hold LoggingLock and call
 * each other while holding it, so the lock must let the same thread take it again. Files pass
 * through OpenLogFile both on creation and on rotation, which gives them the same permissions and
 * start position.
 */
#include "base/logfiles.h"

#include "base/advutils.h"
#include "base/logging_p.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>

using qiro::detail::LoggingLock;

namespace {

const QString logMask = QStringLiteral("*.log");

// Bytes of the entries of folder that match mask; sub-folders that match it are
// entered when recursive (names starting with "." and links are not).
qint64 directorySize(const QString &folder, bool recursive, const QString &mask)
{
    qint64 total = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (recursive && !entry.isSymLink() && !entry.fileName().startsWith(QLatin1Char('.')))
                total += directorySize(entry.filePath(), recursive, mask);
        } else {
            total += entry.size();
        }
    }
    return total;
}

// Gives one spelling per file, so that paths reached through links or relative folders compare
// equal. canonicalFilePath is empty for a path that does not exist; the absolute path stands in
// then.
QString canonical(const QString &path)
{
    const QString result = QFileInfo(path).canonicalFilePath();
    return result.isEmpty() ? QFileInfo(path).absoluteFilePath() : result;
}

// Logger can be null, in which case the failure is reported through the caller's return value
// alone.
void logCritical(const QString &format, const QVariantList &args)
{
    if (Logger)
        Logger->CriticalFmt(format, args);
}

} // namespace

// "logs/app.log" gives "logs/app--2.log", and that gives "logs/app--3.log". "app--x.log" gives
// "app--2.log", because "x" is no number. Without a slash lastIndexOf returns -1, so folder is
// empty and name is the whole path.
QString qiro::NextLogFileName(const QString &path)
{
    // Only the file name is read: a "--" or a "." in a folder name must not count.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dashes = name.indexOf(QLatin1String("--"));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    int number = 2;
    QString kept;
    if (dashes >= 0) {
        kept = name.left(dashes);
        // At least one character must stand between the dashes and the last dot; "app--.log" keeps
        // the number 2.
        if (dot > dashes + 2) {
            bool ok = false;
            const int previous = name.mid(dashes + 2, dot - dashes - 2).toInt(&ok);
            if (ok)
                number = previous + 1;
        }
    } else {
        kept = dot >= 0 ? name.left(dot) : name;
    }
    return folder + kept + QLatin1String("--") + QString::number(number) + QLatin1String(".log");
}

TAdvLoggerManager::TAdvLoggerManager() : m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    m_channel->RegisterHandler(qiro::SignalLogRecord,
                               TAdvSignalHandler::Of<&TAdvLoggerManager::OnSignal>(this));
}

TAdvLoggerManager::~TAdvLoggerManager()
{
    // The explicit reset drops the channel, whose handler points at this object, while the backend
    // list and folder still exist. By declaration order it would be destroyed after them.
    QMutexLocker lock(&LoggingLock());
    m_channel.reset();
}

void TAdvLoggerManager::OnSignal(const TAdvSignalRec &signal)
{
    if (signal.Signal == qiro::SignalLogRecord)
        CountRecord();
}

void TAdvLoggerManager::SetLogDir(const QString &folder)
{
    QMutexLocker lock(&LoggingLock());
    m_logDir = folder;
}

QString TAdvLoggerManager::GetLogDir() const
{
    QMutexLocker lock(&LoggingLock());
    return m_logDir;
}

void TAdvLoggerManager::SetAutoCreateDir(bool flag)
{
    QMutexLocker lock(&LoggingLock());
    m_autoCreateDir = flag;
}

bool TAdvLoggerManager::AutoCreateDir() const
{
    QMutexLocker lock(&LoggingLock());
    return m_autoCreateDir;
}

// Holds the lock from the folder check to the opening, so SetLogDir cannot change the folder in
// between.
TAdvLoggerStreamBackend *TAdvLoggerManager::CreateFileBackend(const QString &fileName)
{
    QMutexLocker lock(&LoggingLock());
    if (!QFileInfo(m_logDir).isDir()) {
        if (!m_autoCreateDir) {
            logCritical(QStringLiteral("Log directory does not exist, and auto-creation is disabled: %s"),
                        {m_logDir});
            return nullptr;
        }
        if (!qiro::ForcePrivateDirectories(m_logDir)) {
            logCritical(QStringLiteral("Failed to create logs directory: %s"), {m_logDir});
            return nullptr;
        }
    }
    QString folder = m_logDir;
    // Trailing slashes go before one is added: "/var/log//" becomes "/var/log". The size check
    // leaves a lone "/" in place.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QFile *file = OpenLogFile(folder + QLatin1Char('/') + fileName);
    return file ? new TAdvLoggerStreamBackend(file, true) : nullptr;
}

TAdvLoggerStreamBackend *TAdvLoggerManager::CreateMemoryBackend()
{
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    return new TAdvLoggerStreamBackend(buffer, true);
}

QFile *TAdvLoggerManager::OpenLogFile(const QString &path)
{
    QMutexLocker lock(&LoggingLock());
    // Must be read before open, which creates a missing file in ReadWrite mode. The answer selects
    // the error name and decides whether the permissions are set.
    const bool existed = QFileInfo::exists(path);
    auto file = std::make_unique<QFile>(path);
    // Read and write: the backend reads its whole text back when asked.
    if (!file->open(QIODevice::ReadWrite)) {
        logCritical(QStringLiteral("AdvUtils: Failed to open logfile: %s  Error %s: %s"),
                    {path, existed ? QStringLiteral("EFOpenError") : QStringLiteral("EFCreateError"),
                     file->errorString()});
        return nullptr;
    }
    // A log holds what the user did and saw: it is theirs alone.
    if (!existed)
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // ReadWrite opens at position 0; without this seek new entries would overwrite the oldest
    // ones.
    file->seek(file->size());
    if (Logger)
        Logger->InfoSourceFmt(QStringLiteral("AdvUtils"), QStringLiteral("Opened logfile: %s"), {path});
    // Until here the unique_ptr frees the file on an early return; from now on the caller must.
    return file.release();
}

void TAdvLoggerManager::AddBackend(TAdvLoggerStreamBackend *backend)
{
    QMutexLocker lock(&LoggingLock());
    // Null and duplicates are ignored, so one RemoveBackend undoes any number of AddBackend calls.
    if (backend && !m_backends.contains(backend))
        m_backends.append(backend);
}

void TAdvLoggerManager::RemoveBackend(TAdvLoggerStreamBackend *backend)
{
    QMutexLocker lock(&LoggingLock());
    m_backends.removeAll(backend);
}

QList<TAdvLoggerStreamBackend *> TAdvLoggerManager::Backends() const
{
    // Returns a copy, which the caller can walk without the lock. The pointers in it are not kept
    // alive by that.
    QMutexLocker lock(&LoggingLock());
    return m_backends;
}

void TAdvLoggerManager::CountRecord()
{
    QMutexLocker lock(&LoggingLock());
    // The counter goes from 0 to 50 over fifty records, and the next one triggers upkeep. It is
    // reset before Maintain, because upkeep itself logs: a record counted meanwhile starts from 0
    // instead of starting a nested upkeep.
    if (m_recordCounter >= 50) {
        m_recordCounter = 0;
        Maintain();
    } else {
        ++m_recordCounter;
    }
}

void TAdvLoggerManager::Maintain()
{
    QMutexLocker lock(&LoggingLock());
    if (MaxFileSize != 0) {
        // Rotation comes first: a file that its backend has just left is no longer open and can be
        // deleted by the cleanup that follows.
        RotateFiles();
        CleanupLogFolder();
    }
    if (MaxMemorySize != 0)
        TrimMemoryBackends();
}

void TAdvLoggerManager::RotateFiles()
{
    QMutexLocker lock(&LoggingLock());
    // Rotates at 80 percent of the limit: with 10485760 a file moves on once it reaches 8388608
    // bytes.
    const qint64 threshold = qint64(double(MaxFileSize) * 0.8);
    // The walk uses a copy, since OpenLogFile logs and the list could change during that.
    const QList<TAdvLoggerStreamBackend *> backends = m_backends;
    for (TAdvLoggerStreamBackend *backend : backends) {
        auto *file = qobject_cast<QFile *>(backend->Stream());
        // Memory streams fail the cast, and a file the backend does not own is left to its owner.
        if (!file || !backend->OwnsStream() || file->size() < threshold)
            continue;
        // The new file is opened before the old one is let go, so the backend never
        // writes to a freed stream; "Opened logfile" thus ends the old file.
        QFile *next = OpenLogFile(qiro::NextLogFileName(file->fileName()));
        backend->SetStream(next, true);
    }
}

void TAdvLoggerManager::CleanupLogFolder()
{
    QMutexLocker lock(&LoggingLock());
    if (m_logDir.isEmpty() || !QFileInfo(m_logDir).isDir())
        return;
    // MaxFileSize also bounds the folder as a whole, and this sum includes the files still being
    // written.
    qint64 total = directorySize(m_logDir, true, logMask);
    if (total < MaxFileSize)
        return;

    // Linux lets an open file be deleted, so the files our backends write are
    // skipped here by name.
    QSet<QString> open;
    for (TAdvLoggerStreamBackend *backend : std::as_const(m_backends)) {
        if (auto *file = qobject_cast<QFile *>(backend->Stream()))
            open.insert(canonical(file->fileName()));
    }

    QFileInfoList files =
        QDir(m_logDir).entryInfoList({logMask}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Newest first, with equal times ordered by descending name. The loop below runs from the end,
    // so the oldest file goes first.
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() > b.fileName();
    });
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        const QFileInfo &info = files[i];
        if (open.contains(canonical(info.filePath())))
            continue;
        const qint64 size = info.size();
        if (!QFile::remove(info.filePath()))
            continue;
        // Counted only after a successful removal. With the default limits deletion starts at a
        // total of 10485760 and stops once it is 8388608 or less, which leaves MinFreeSize free.
        total -= size;
        if (MaxFileSize - total >= MinFreeSize)
            break;
    }
}

void TAdvLoggerManager::TrimMemoryBackends()
{
    QMutexLocker lock(&LoggingLock());
    QList<QBuffer *> buffers;
    qint64 total = 0;
    for (TAdvLoggerStreamBackend *backend : std::as_const(m_backends)) {
        if (auto *buffer = qobject_cast<QBuffer *>(backend->Stream())) {
            buffers.append(buffer);
            total += buffer->size();
        }
    }
    // The limit applies to all memory backends together; once it is reached, each buffer is cut,
    // small ones too.
    if (total < MaxMemorySize)
        return;
    for (QBuffer *buffer : std::as_const(buffers)) {
        const QByteArray data = buffer->data();
        // Drops the oldest fifth, then the rest of the line the cut fell into. Of 100000 bytes the
        // first 20000 go, plus everything up to and including the next line end.
        QByteArray kept = data.mid(qsizetype(double(data.size()) * 0.2));
        const qsizetype lineEnd = kept.indexOf("\r\n");
        if (lineEnd >= 0) {
            kept.remove(0, lineEnd + 2);
        } else {
            // No whole line left: at least do not start inside a UTF-8 sequence.
            qsizetype start = 0;
            while (start < kept.size() && (uchar(kept[start]) & 0xC0) == 0x80)
                ++start;
            kept.remove(0, start);
        }
        // The mode is saved because close clears it, and the buffer must be closed because QBuffer
        // ignores setData while open. The final seek makes later writes append.
        const QIODevice::OpenMode mode = buffer->openMode();
        buffer->close();
        buffer->setData(kept);
        buffer->open(mode == QIODevice::NotOpen ? QIODevice::ReadWrite : mode);
        buffer->seek(buffer->size());
    }
}
