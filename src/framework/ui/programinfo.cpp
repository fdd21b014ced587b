#include "framework/ui/programinfo.h"

#include "controls/formhelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cerrno>
#include <csignal>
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

    QLockFile lock(RegistryPath() + QStringLiteral(".lock"));
    if (!lock.lock())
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
    lock.unlock();

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_serverName);
    if (m_server->listen(m_serverName)) {
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains("raise")) {
                        BringApplicationToFront();
                        emit RaiseRequested();
                    }
                    socket->disconnectFromServer();
                });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
}

TZProgramInfo::~TZProgramInfo()
{
    HideSplash();
    Unregister();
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
    QSaveFile file(RegistryPath());
    if (!file.open(QIODevice::WriteOnly))
        throw EProgramInstances(file.errorString());
    file.write(entries.join(QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        throw EProgramInstances(file.errorString());
}

QStringList TZProgramInfo::RegisteredInstances() const
{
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
    QLockFile lock(RegistryPath() + QStringLiteral(".lock"));
    if (!lock.lock())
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
    QLocalSocket socket;
    socket.connectToServer(first);
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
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
