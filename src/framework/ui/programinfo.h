#pragma once
// How many copies of the program run for this user and data folder, and the splash
// picture of the start. Each copy registers in a small registry file beside the data
// (guarded by a lock file) and listens on a local socket, so that a copy started
// beyond the allowed number can bring the oldest one to the front instead.

#include "base/exception.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>

class QSocketNotifier;
class QWidget;

QIRO_DECLARE_EXCEPTION(EProgramInstances, Exception)

class TZProgramInfo : public QObject
{
    Q_OBJECT
public:
    // Registers this copy under the folder (empty: the user's application data
    // folder); raises EProgramInstances "No more instances can be start" when 99
    // registrations are already there, or when the registry cannot be written.
    explicit TZProgramInfo(QObject *owner = nullptr, const QString &folder = QString());
    ~TZProgramInfo() override;

    int MaxInstances() const { return m_maxInstances; }
    void SetMaxInstances(int value) { m_maxInstances = value; }
    QPixmap SplashScreen() const { return m_splash; }
    void SetSplashScreen(const QPixmap &picture) { m_splash = picture; }
    // Seconds the splash stays; -1 until HideSplash.
    int SplashTime() const { return m_splashTime; }
    void SetSplashTime(int seconds) { m_splashTime = seconds; }
    // Called with the address of the oldest copy instead of raising it and ending.
    std::function<void(TZProgramInfo *sender, const QString &firstInstance)> OnInstanceFail;
    // Ends the process; tests install their own.
    static std::function<void(int code)> &ExitProcess();

    // The registration number of this copy (the count right after it registered).
    int InstanceNumber() const { return m_instanceNumber; }
    // The registered copies' addresses, oldest first.
    QStringList RegisteredInstances() const;
    int InstanceCount() const { return int(RegisteredInstances().size()); }
    QString ServerName() const { return m_serverName; }
    // Whether another copy can reach this one yet: the socket is made once the message
    // loop runs.
    bool Listening() const;

    // After loading: a copy beyond MaxInstances asks the oldest one to come to the
    // front and ends (or calls OnInstanceFail), its registration removed; then the
    // splash when there is a picture.
    void Loaded();
    void CheckInstances();
    void ShowSplash(int seconds);
    void HideSplash();
    QWidget *SplashWindow() const { return m_splashWindow; }

signals:
    // Another copy asked this one to come to the front.
    void RaiseRequested();

private:
    void Listen();
    void AcceptConnections();
    void Unregister();
    QStringList ReadRegistry() const;
    void WriteRegistry(const QStringList &entries) const;
    QString RegistryPath() const;

    QString m_folder;
    QString m_serverName;
    QString m_entry;
    QSocketNotifier *m_listener = nullptr; // on the listening socket, which it owns
    int m_maxInstances = 100;
    int m_splashTime = 0;
    int m_instanceNumber = 0;
    bool m_registered = false;
    QPixmap m_splash;
    QPointer<QWidget> m_splashWindow;
};
