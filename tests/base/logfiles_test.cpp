/*
 * Checks where log text goes and how its size is held down: files are opened, appended to and
 * continued under numbered names, old files are deleted from the log folder, and memory backends
 * lose their oldest lines. The file tests change the global manager's folder and limits, create a
 * backend through it and compare what is on disk, with a capture reading the manager's own
 * messages where these matter. The memory tests use a manager of their own, so that their limits
 * and record counts touch nothing else. Backends from the create calls belong to the caller.
 */
#include "base/logfiles.h"
#include "base/clock.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr qint64 MiB = 1024 * 1024;

// Works on the global manager (backends register there) and puts its settings back.
class LogFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Saved before a test changes anything, because the manager is shared by the whole test
        // program.
        savedDir = LoggerManager->GetLogDir();
        savedAuto = LoggerManager->AutoCreateDir();
        savedMaxFile = LoggerManager->MaxFileSize;
        savedMinFree = LoggerManager->MinFreeSize;
        savedMaxMemory = LoggerManager->MaxMemorySize;
    }
    void TearDown() override
    {
        LoggerManager->SetLogDir(savedDir);
        LoggerManager->SetAutoCreateDir(savedAuto);
        LoggerManager->MaxFileSize = savedMaxFile;
        LoggerManager->MinFreeSize = savedMinFree;
        LoggerManager->MaxMemorySize = savedMaxMemory;
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static void makeFile(const QString &path, qint64 size, const QDateTime &modified = QDateTime())
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
        f.close();
        // The time is set last, after a reopening, since setFileTime needs an open file and
        // writing the content would stamp it with the current time. Without a valid time the file
        // keeps the one it got on creation.
        if (modified.isValid()) {
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        }
    }

    static QString readAll(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty text.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QString savedDir;
    bool savedAuto = false;
    qint64 savedMaxFile = 0, savedMinFree = 0, savedMaxMemory = 0;
};

// A memory backend for a manager of the test's own.
std::unique_ptr<TAdvLoggerStreamBackend> memoryBackendWith(const QByteArray &text)
{
    auto backend = std::unique_ptr<TAdvLoggerStreamBackend>(LoggerManager->CreateMemoryBackend());
    // Creating a backend registers it with the global manager. It is taken out again so that only
    // the manager under test trims it.
    LoggerManager->RemoveBackend(backend.get());
    // Written straight to the stream, so the content is exactly the given bytes.
    backend->Stream()->write(text);
    return backend;
}

QByteArray numberedLines(qint64 bytes)
{
    QByteArray text;
    // Each line has 30 bytes with its line end, and lines are added until the size is reached:
    // 61440 bytes give exactly 2048 lines, while 1000 bytes give 34 lines or 1020 bytes. The
    // padded number keeps the lines equally long up to 99999.
    for (int i = 0; text.size() < bytes; ++i)
        text += QStringLiteral("line %1 of the memory log\r\n").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
    return text;
}

} // namespace

TEST(LogFileNames, ContinuationNames)
{
    struct Case
    {
        const char *path;
        const char *next;
    };
    // A number after "--" at the end of the base name is raised by one: "--7" becomes "--8".
    // Otherwise everything from the first "--" on is replaced by "--2", so "--abc" and "--7--3"
    // both end as "--2". Single dashes, as in the time stamp, do not count. Dashes and dots in the
    // folder part are ignored, and a name without an extension gets ".log".
    const Case cases[] = {
        {"/logs/qiro-20240305-070809.log", "/logs/qiro-20240305-070809--2.log"},
        {"/logs/qiro--2.log", "/logs/qiro--3.log"},
        {"/logs/qiro--7.log", "/logs/qiro--8.log"},
        {"/logs/qiro--abc.log", "/logs/qiro--2.log"},
        {"/logs/qiro--7--3.log", "/logs/qiro--2.log"},
        {"/logs/qiro", "/logs/qiro--2.log"},
        {"/my--logs/v1.2/qiro.log", "/my--logs/v1.2/qiro--2.log"},
        {"/my.logs/qiro", "/my.logs/qiro--2.log"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::NextLogFileName(QString::fromLatin1(c.path)), QString::fromLatin1(c.next)) << c.path;
}

TEST_F(LogFiles, MissingFolderIsCreatedOnlyWhenAllowed)
{
    // Created first, so that it also catches what the manager logs during the calls below.
    LogCapture capture;
    const QString folder = path(QStringLiteral("a/b/logs"));
    LoggerManager->SetLogDir(folder);
    LoggerManager->SetAutoCreateDir(false);
    EXPECT_EQ(LoggerManager->CreateFileBackend(QStringLiteral("run.log")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QStringList refused = capture.linesWith(QStringLiteral("auto-creation is disabled"));
    // Asserted, not just expected, because the next check reads element 0.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(LogCapture::withoutTime(refused[0]),
              QStringLiteral("default CRITICAL: unknown: Log directory does not exist, and auto-creation is "
                             "disabled: ") +
                  folder);

    LoggerManager->SetAutoCreateDir(true);
    // The trailing slash must not show up in the file name: the path logged below has a single
    // separator.
    LoggerManager->SetLogDir(folder + QLatin1Char('/'));
    std::unique_ptr<TAdvLoggerStreamBackend> backend(
        LoggerManager->CreateFileBackend(QStringLiteral("run.log")));
    ASSERT_NE(backend, nullptr);
    const QString file = folder + QStringLiteral("/run.log");
    EXPECT_TRUE(QFileInfo::exists(file));
    const QStringList opened = capture.linesWith(QStringLiteral("Opened logfile: "));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(LogCapture::withoutTime(opened[0]),
              QStringLiteral("default INFO: AdvUtils: Opened logfile: ") + file);
}

TEST_F(LogFiles, UncreatableFolderAndUnopenableFileGiveNoBackend)
{
    LogCapture capture;
    // A regular file stands where a folder would be needed, so creating the folder fails whatever
    // rights the test runs with.
    makeFile(path(QStringLiteral("plain")), 1);
    LoggerManager->SetAutoCreateDir(true);
    LoggerManager->SetLogDir(path(QStringLiteral("plain/logs")));
    EXPECT_EQ(LoggerManager->CreateFileBackend(QStringLiteral("run.log")), nullptr);
    EXPECT_EQ(capture
                  .linesWith(QStringLiteral("CRITICAL: unknown: Failed to create logs directory: ") +
                             path(QStringLiteral("plain/logs")))
                  .size(),
              1);

    // Opening goes wrong for the same reason, but it is reported by a different message that
    // carries the error class. Both failures give a null backend instead of an exception.
    const QString target = path(QStringLiteral("plain/x.log"));
    EXPECT_EQ(LoggerManager->OpenLogFile(target), nullptr);
    EXPECT_EQ(capture
                  .linesWith(QStringLiteral("CRITICAL: unknown: AdvUtils: Failed to open logfile: ") +
                             target + QStringLiteral("  Error EFCreateError: "))
                  .size(),
              1);
}

TEST_F(LogFiles, ExistingFileIsAppendedTo)
{
    const QString file = path(QStringLiteral("run.log"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run\r\n");
    }
    LoggerManager->SetLogDir(dir.path());
    std::unique_ptr<TAdvLoggerStreamBackend> backend(
        LoggerManager->CreateFileBackend(QStringLiteral("run.log")));
    ASSERT_NE(backend, nullptr);
    backend->WriteText(QStringLiteral("this run\r\n"));
    // The file is read through a handle of its own while the backend is still open, so a written
    // line has to reach the disk at once.
    EXPECT_EQ(readAll(file), QStringLiteral("earlier run\r\nthis run\r\n"));
    // Reading the text back goes through the backend's own stream and moves its position, and the
    // next write must still land at the end.
    EXPECT_EQ(backend->GetText(), QStringLiteral("earlier run\r\nthis run\r\n"));
    backend->WriteText(QStringLiteral("more\r\n")); // still at the end after reading back
    EXPECT_TRUE(readAll(file).endsWith(QStringLiteral("this run\r\nmore\r\n")));
}

TEST_F(LogFiles, LargeFileContinuesInTheNextNumberedFile)
{
    struct Case
    {
        const char *name;
        qint64 size;
        const char *continuesIn; // nullptr: stays
    };
    // A file counts as full once it reaches 8388608 bytes, which is 8 MiB; one byte less and it
    // stays in use. The second case shows that an existing number is carried on instead of
    // starting at 2 again.
    const Case cases[] = {
        {"big.log", 8388608, "big--2.log"},
        {"big--7.log", 9000000, "big--8.log"},
        {"small.log", 8388607, nullptr},
    };
    LoggerManager->SetLogDir(dir.path());
    for (const Case &c : cases) {
        makeFile(path(QString::fromLatin1(c.name)), c.size);
        std::unique_ptr<TAdvLoggerStreamBackend> backend(
            LoggerManager->CreateFileBackend(QString::fromLatin1(c.name)));
        ASSERT_NE(backend, nullptr);
        // Rotation does not replace the backend. It gets a new stream, which is why the file is
        // looked up through Stream() after this call.
        LoggerManager->RotateFiles();
        backend->WriteText(QStringLiteral("next line\r\n"));
        const auto *file = qobject_cast<QFile *>(backend->Stream());
        ASSERT_NE(file, nullptr);
        if (c.continuesIn) {
            EXPECT_EQ(file->fileName(), path(QString::fromLatin1(c.continuesIn)));
            EXPECT_EQ(readAll(file->fileName()), QStringLiteral("next line\r\n"));
            EXPECT_EQ(QFileInfo(path(QString::fromLatin1(c.name))).size(), c.size + 0)
                << "the old file must not get the new line";
        } else {
            EXPECT_EQ(file->fileName(), path(QString::fromLatin1(c.name)));
            // "next line" and its CR LF are 11 bytes, added to the same file.
            EXPECT_EQ(QFileInfo(file->fileName()).size(), c.size + 11);
        }
    }
}

TEST_F(LogFiles, UnopenableContinuationLeavesABackendThatStillWorks)
{
    LogCapture capture;
    LoggerManager->SetLogDir(dir.path());
    LoggerManager->MaxFileSize = 100;
    // A folder of that name makes opening the continuation fail on any account, even one with full
    // rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("run--2.log"))); // a folder in the way
    std::unique_ptr<TAdvLoggerStreamBackend> backend(
        LoggerManager->CreateFileBackend(QStringLiteral("run.log")));
    ASSERT_NE(backend, nullptr);
    // 100 characters bring the file to the limit set above, so the next RotateFiles has to
    // continue it elsewhere.
    backend->WriteText(QString(100, QLatin1Char('x')));
    LoggerManager->RotateFiles();
    // The backend does not go back to the full file; it is left without a stream.
    EXPECT_EQ(backend->Stream(), nullptr);
    EXPECT_EQ(
        capture.linesWith(QStringLiteral("Failed to open logfile: ") + path(QStringLiteral("run--2.log")))
            .size(),
        1);
    // Logging must go on without a stream: a record is dropped quietly, and later upkeep has to
    // cope with the null stream as well.
    EXPECT_NO_THROW(backend->HandleRecord(TAdvLogRecord{qiro::ClockNow(), 20, {}, {}, {}, {}}));
    EXPECT_NO_THROW(LoggerManager->Maintain());
}

TEST_F(LogFiles, CleanupDeletesOldestFilesButNotOpenOnes)
{
    // 12 files of 1 MiB, file 0 the oldest and still open: with the default limits
    // the oldest closed files go until 8 MiB remain.
    const QDateTime base = qiro::ClockNow().addDays(-1);
    // The files are a minute apart, and the zero-padded numbers make the order by name the same as
    // the order by age.
    for (int i = 0; i < 12; ++i)
        makeFile(path(QStringLiteral("f%1.log").arg(i, 2, 10, QLatin1Char('0'))), MiB, base.addSecs(60 * i));
    makeFile(path(QStringLiteral("notes.txt")), 5 * MiB, base); // not a log file
    LoggerManager->SetLogDir(dir.path());
    std::unique_ptr<TAdvLoggerStreamBackend> open(
        LoggerManager->CreateFileBackend(QStringLiteral("f00.log")));
    ASSERT_NE(open, nullptr);
    QFile(path(QStringLiteral("f00.log"))).setFileTime(base, QFileDevice::FileModificationTime);

    LoggerManager->CleanupLogFolder();

    QStringList left = QDir(dir.path()).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    // f00 is passed over because it is open, yet its size counts. f01 to f04 go, which brings 12
    // MiB down to 8 MiB. The 5 MiB of notes.txt neither count nor get deleted.
    EXPECT_EQ(left, (QStringList{"f00.log", "f05.log", "f06.log", "f07.log", "f08.log", "f09.log", "f10.log",
                                 "f11.log"}));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("notes.txt"))));

    // Under the limit nothing more goes.
    LoggerManager->CleanupLogFolder();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.log")}, QDir::Files).size(), 8);
}

TEST_F(LogFiles, CleanupCountsLogSubfolders)
{
    LoggerManager->SetLogDir(dir.path());
    LoggerManager->MaxFileSize = 1000;
    LoggerManager->MinFreeSize = 200;
    // The folder's own name ends in .log, so it is found along with the log files. Its 700 bytes
    // count towards the total, but it is not deleted.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("old.log")));
    makeFile(path(QStringLiteral("old.log/inner.log")), 700);
    makeFile(path(QStringLiteral("a.log")), 200, qiro::ClockNow().addSecs(-100));
    makeFile(path(QStringLiteral("b.log")), 200, qiro::ClockNow());
    // 1100 bytes in all: deleting a.log leaves 900, which leaves only 100 free, so b.log goes too.
    LoggerManager->CleanupLogFolder();
    // Without the subfolder the total would be 400 of 1000 bytes and both files would stay. With
    // it, deleting both leaves 700 bytes and 300 free, which meets the 200 required.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.log"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("b.log"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("old.log/inner.log"))));
}

TEST(LogMemory, TrimKeepsTheNewestWholeLines)
{
    TAdvLoggerManager manager;
    const QByteArray text = numberedLines(60 * 1024);
    auto a = memoryBackendWith(text);
    auto b = memoryBackendWith(text);
    manager.AddBackend(a.get());
    manager.AddBackend(b.get());

    manager.TrimMemoryBackends();
    for (auto *backend : {a.get(), b.get()}) {
        const QString kept = backend->GetText();
        // A fifth of 61440 bytes is 12288, which falls inside a line. The cut moves on to the next
        // line start, after 410 lines or 12300 bytes, and keeps 49140. The limits allow for this:
        // at most 49152, and less than 40 bytes below that, a little more than one line.
        EXPECT_LT(kept.size(), text.size() - text.size() / 5 + 1);
        EXPECT_GT(kept.size(), text.size() - text.size() / 5 - 40);
        EXPECT_TRUE(kept.startsWith(QStringLiteral("line ")));
        EXPECT_TRUE(QString::fromUtf8(text).endsWith(kept));
        // The next text has to follow the kept lines directly, so the write position must be at
        // the new end after the cut.
        backend->WriteText(QStringLiteral("appended\r\n"));
        EXPECT_TRUE(backend->GetText().endsWith(QStringLiteral("\r\nappended\r\n")));
    }
    // The manager is declared first and so outlives the backends; they are taken out before they
    // are deleted, so it is not left with dangling pointers.
    manager.RemoveBackend(a.get());
    manager.RemoveBackend(b.get());
}

TEST(LogMemory, UpkeepRunsOnEvery51stRecord)
{
    TAdvLoggerManager manager;
    manager.MaxFileSize = 0; // no folder upkeep
    manager.MaxMemorySize = 100;
    auto backend = memoryBackendWith(numberedLines(1000));
    manager.AddBackend(backend.get());
    const qint64 full = backend->StreamSize();

    // Fifty records change nothing and the 51st triggers the upkeep. The count then starts again,
    // so the second round needs 51 more.
    for (int i = 0; i < 50; ++i)
        manager.CountRecord();
    EXPECT_EQ(backend->StreamSize(), full);
    manager.CountRecord();
    const qint64 trimmed = backend->StreamSize();
    EXPECT_LT(trimmed, full);
    for (int i = 0; i < 50; ++i)
        manager.CountRecord();
    EXPECT_EQ(backend->StreamSize(), trimmed);
    manager.CountRecord();
    // One cut does not go down to the limit: after the first, the 1020 bytes are still above 100,
    // so there is something left for the second.
    EXPECT_LT(backend->StreamSize(), trimmed);

    // Under the limit nothing is cut.
    manager.MaxMemorySize = 1000000;
    const qint64 now = backend->StreamSize();
    manager.Maintain();
    EXPECT_EQ(backend->StreamSize(), now);
    manager.RemoveBackend(backend.get());
}
