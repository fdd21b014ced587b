#include "framework/ui/programinfo.h"

#include "controls/formhelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <cstring>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kPrgMaxRegistrations = 100;

bool prgProcessAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

qint64 prgPidOf(const QString &entry)
{
    return entry.section(QLatin1Char('|'), 0, 0).toLongLong();
}

QString prgServerOf(const QString &entry)
{
    return entry.section(QLatin1Char('|'), 1);
}

// The registry's lock: an advisory lock on the lock file, held until this object goes
// and dropped by the system when a copy dies holding it. The list of running copies is
// rebuilt from the live processes at every registration, so nothing of it needs to reach
// the disk before the program goes on: a lock file that is written and flushed (the
// journal commit that costs) held the start of every copy up by up to tens of
// milliseconds on a busy disk.
class PrgRegistryLock
{
public:
    explicit PrgRegistryLock(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        // A copy that removes the file after unlocking leaves the lock on a gone file:
        // the lock counts only while the path still names the file locked.
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                return;
            int locked;
            do
                locked = ::flock(fd, LOCK_EX);
            while (locked != 0 && errno == EINTR);
            struct stat held {}, named {};
            if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                m_fd = fd;
            else
                ::close(fd);
        }
    }
    ~PrgRegistryLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PrgRegistryLock(const PrgRegistryLock &) = delete;
    PrgRegistryLock &operator=(const PrgRegistryLock &) = delete;
    bool Locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The local socket of a copy: a socket file of its name in the temporary files' folder,
// where Qt's local sockets keep theirs, so that copies of every version reach each other.
// The program's own few lines of socket code keep the network library off its start.
bool prgSocketAddress(const QString &serverName, sockaddr_un &address)
{
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).absoluteFilePath(serverName));
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// One copy's call on the socket: the first bytes that come are read, and the call
// ends. Closes its socket when it goes.
class PrgConnection : public QSocketNotifier
{
public:
    PrgConnection(int fd, QObject *owner) : QSocketNotifier(fd, QSocketNotifier::Read, owner) {}
    ~PrgConnection() override
    {
        const int fd = int(socket());
        setEnabled(false);
        ::close(fd);
    }
};

} // namespace

std::function<void(int)> &TZProgramInfo::ExitProcess()
{
    static std::function<void(int)> exitProcess = [](int code) { ::_exit(code); };
    return exitProcess;
}

TZProgramInfo::TZProgramInfo(QObject *owner, const QString &folder) : QObject(owner), m_folder(folder)
{
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(m_folder);
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QByteArray key = QCryptographicHash::hash(QDir(m_folder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(12);
    // The process id and a number of this object: a process may hold more than one.
    static std::atomic<int> serial{0};
    m_serverName = QStringLiteral("%1-%2-%3-%4-%5")
                       .arg(exe, QString::number(::getuid()), QString::fromLatin1(key),
                            QString::number(QCoreApplication::applicationPid()), QString::number(++serial));

    PrgRegistryLock lock(RegistryPath() + QStringLiteral(".lock"));
    if (!lock.Locked())
        throw EProgramInstances(QStringLiteral("Cannot lock the instance registry %1").arg(RegistryPath()));
    // Copies that ended without unregistering (a crash) no longer count.
    QStringList entries;
    for (const QString &entry : ReadRegistry())
        if (prgProcessAlive(prgPidOf(entry)))
            entries.append(entry);
    if (entries.size() >= kPrgMaxRegistrations - 1)
        throw EProgramInstances(QStringLiteral("No more instances can be start"));
    m_entry = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('|') + m_serverName;
    entries.append(m_entry);
    WriteRegistry(entries);
    m_registered = true;
    m_instanceNumber = int(entries.size());

    // The socket is made once the message loop runs (the login is shown by then): it is a
    // temporary folder, a socket and a rename in the temporary files' folder, which on a
    // busy disk hold the start up for milliseconds.
    QMetaObject::invokeMethod(this, &TZProgramInfo::Listen, Qt::QueuedConnection);
}

void TZProgramInfo::Listen()
{
    if (m_listener)
        return;
    sockaddr_un address;
    if (!prgSocketAddress(m_serverName, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // A copy that ended without removing its socket may have had this name.
    ::unlink(address.sun_path);
    // The socket is the user's alone from its making: others cannot connect to it.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return;
    }
    m_listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &TZProgramInfo::AcceptConnections);
}

void TZProgramInfo::AcceptConnections()
{
    for (;;) {
        const int fd = ::accept4(int(m_listener->socket()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Only a copy of the same user may ask.
        ucred peer{};
        socklen_t size = sizeof(peer);
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        auto *call = new PrgConnection(fd, this);
        connect(call, &QSocketNotifier::activated, this, [this, call] {
            char text[256];
            const ssize_t got = ::recv(int(call->socket()), text, sizeof(text), 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            call->setEnabled(false);
            call->deleteLater();
            if (got > 0 && QByteArray::fromRawData(text, int(got)).contains("raise")) {
                BringApplicationToFront();
                emit RaiseRequested();
            }
        });
    }
}

bool TZProgramInfo::Listening() const
{
    return m_listener != nullptr;
}

TZProgramInfo::~TZProgramInfo()
{
    HideSplash();
    Unregister();
    if (m_listener) {
        const int fd = int(m_listener->socket());
        delete m_listener;
        m_listener = nullptr;
        ::close(fd);
        sockaddr_un address;
        if (prgSocketAddress(m_serverName, address))
            ::unlink(address.sun_path);
    }
}

QString TZProgramInfo::RegistryPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("MapFile_") +
                                   QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QStringList TZProgramInfo::ReadRegistry() const
{
    QFile file(RegistryPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            entries.append(QString::fromUtf8(line.trimmed()));
    return entries;
}

void TZProgramInfo::WriteRegistry(const QStringList &entries) const
{
    // Written in place: every reader holds the registry's lock, so none sees a part. A
    // file written beside and renamed over the list meant a new file at every start,
    // which on a busy disk held the start up by milliseconds.
    QFile file(RegistryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EProgramInstances(file.errorString());
    const QByteArray text = entries.join(QLatin1Char('\n')).toUtf8();
    if (file.write(text) != text.size() || !file.flush())
        throw EProgramInstances(file.errorString());
}

QStringList TZProgramInfo::RegisteredInstances() const
{
    // Read under the lock: a copy writing the list meanwhile is waited for.
    PrgRegistryLock lock(RegistryPath() + QStringLiteral(".lock"));
    QStringList servers;
    for (const QString &entry : ReadRegistry())
        if (prgProcessAlive(prgPidOf(entry)))
            servers.append(prgServerOf(entry));
    return servers;
}

void TZProgramInfo::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    PrgRegistryLock lock(RegistryPath() + QStringLiteral(".lock"));
    if (!lock.Locked())
        return;
    QStringList entries = ReadRegistry();
    entries.removeAll(m_entry);
    try {
        WriteRegistry(entries);
    } catch (const Exception &) {
        // The stale entry is dropped by the next copy that registers.
    }
}

void TZProgramInfo::Loaded()
{
    CheckInstances();
    if (!m_splash.isNull())
        ShowSplash(m_splashTime);
}

void TZProgramInfo::CheckInstances()
{
    const QStringList instances = RegisteredInstances();
    if (instances.size() <= m_maxInstances)
        return;
    const QString first = instances.first();
    Unregister();
    if (OnInstanceFail) {
        OnInstanceFail(this, first);
        return;
    }
    sockaddr_un address;
    if (prgSocketAddress(first, address)) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            const timeval second{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof(second));
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
                ::send(fd, "raise\n", 6, MSG_NOSIGNAL);
            ::close(fd);
        }
    }
    ExitProcess()(0);
}

void TZProgramInfo::ShowSplash(int seconds)
{
    if (m_splashWindow)
        return;
    auto *window = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("SplashForm"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setCursor(Qt::WaitCursor);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(window);
    image->setPixmap(m_splash);
    image->setScaledContents(true);
    layout->addWidget(image);
    window->setFixedSize(m_splash.size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
    m_splashWindow = window;
    window->show();
    window->repaint();
    if (seconds >= 0)
        QTimer::singleShot(seconds * 1000, window, [this] { HideSplash(); });
}

void TZProgramInfo::HideSplash()
{
    if (m_splashWindow) {
        m_splashWindow->close();
        m_splashWindow = nullptr;
    }
}
