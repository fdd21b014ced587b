#pragma once
// What the error reports say about the system and the processor. The processor is
// examined once at program start (InitSysInfo); every TZSysInfo formats what was
// found then.

#include <QObject>
#include <QString>

class TZSysInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int OsPlatform READ OsPlatform)
    Q_PROPERTY(int WindowsType READ WindowsType)
    Q_PROPERTY(QString Windows READ Windows)
    Q_PROPERTY(QString OSVersion READ OSVersion)
    Q_PROPERTY(QString CPUSpeed READ CPUSpeed)
    Q_PROPERTY(QString CPUModel READ CPUModel)
    Q_PROPERTY(QString CPUVendor READ CPUVendor)
    Q_PROPERTY(bool Valid READ Valid)

public:
    enum TPlatform
    {
        opUnknown,
        opWin32s,
        opWin32,
        opWinNt
    };
    enum TWindowsType
    {
        wtUnknown,
        wtWin16,
        wtWin95,
        wtWin98,
        wtWinNT
    };

    explicit TZSysInfo(QObject *owner = nullptr) : QObject(owner) {}

    // Not a Windows system: opUnknown, wtUnknown and "Unknown".
    int OsPlatform() const;
    int WindowsType() const;
    QString Windows() const;
    // "Version: <major>.<minor>; Build: <n>" of the running kernel.
    QString OSVersion() const;
    QString CPUSpeed() const;
    QString CPUModel() const;
    QString CPUVendor() const;
    bool Valid() const;
};

// Sets the defaults and examines the processor; later calls do nothing.
void InitSysInfo();
// Releases the texts; InitSysInfo may run again afterwards.
void FinalizeSysInfo();

namespace qiro::detail {
// The model text for a processor signature.
QString CpuModelText(int type, int family, int model);
// "Version: %d.%d; Build: %d" from a kernel release such as "6.1.0-18-amd64",
// followed by "; " and the service-pack text when that is not blank.
QString OsVersionText(const QString &release, const QString &servicePack);
// "Not avaible" when not valid, else "~%.1f MHz".
QString CpuSpeedText(bool valid, long megahertz);
} // namespace qiro::detail
