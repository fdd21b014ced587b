/*
 * Reads the processor's signature with the cpuid instruction into one global record and formats it
 * for display, along with the kernel's release. InitSysInfo has to run before the processor
 * getters can tell anything; until then, and after FinalizeSysInfo, they answer with defaults such
 * as "Unknown CPU". The clock is the exception, since CPUSpeed fetches it on the first request.
 * The qiro::detail functions work on their arguments alone and need no initialisation.
 */
#include "framework/systeminfo.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <cmath>
#include <sys/utsname.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

// The initial values are also the answers for a processor that could not be examined, so assigning
// a fresh CpuState is a full reset.
struct CpuState
{
    // Set even when the examination fails, so it is not repeated; valid tells how it ended.
    bool examined = false;
    bool valid = false;
    int type = -1;
    int family = -1;
    int model = -1;
    int stepping = -1;
    QString vendor = QStringLiteral("Unknown CPU");
    long speed = -1;
    // The clock is read when first asked (the error report): reading the kernel's
    // processor list can take milliseconds on a machine with many cores, at every start.
    bool speedPending = false;
    QString modelText = QStringLiteral("Unknown CPU");
    unsigned features[4] = {0, 0, 0, 0};
};

// Shared by all TZSysInfo objects. Only the clock reading in CPUSpeed is locked, so InitSysInfo
// and FinalizeSysInfo belong where no other thread is using the getters.
CpuState g_cpu;

// The processor's clock as the kernel reports it; 0 when it gives none.
long kernelCpuMegahertz()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(file.readAll());
    // The multiline option lets ^ match at each line start, and the first hit is taken, so the
    // clock is that of the first processor listed. A value of 2399.998 is rounded to 2400.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^cpu MHz\\s*:\\s*([0-9.]+)"), QRegularExpression::MultilineOption)
            .match(text);
    if (!match.hasMatch())
        return 0;
    return std::lround(match.captured(1).toDouble());
}

bool examineProcessor(CpuState &state)
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    // A signature of 0x306A9 gives type 0, family 6, model 10 and stepping 9. The bits from 16
    // upwards are not used for these fields.
    state.type = int((eax >> 12) & 3);
    state.family = int((eax >> 8) & 15);
    state.model = int((eax >> 4) & 15);
    state.stepping = int(eax & 15);
    state.features[0] = eax;
    state.features[1] = ebx;
    state.features[2] = ecx;
    state.features[3] = edx;
    // Must be taken before the next cpuid call, which overwrites edx.
    const bool hasTimeStampCounter = (edx & (1u << 4)) != 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return false;
    char vendor[13];
    // The vendor text is spread over EBX, EDX and ECX in that order, lowest byte first: "Genu",
    // "ineI" and "ntel" make GenuineIntel.
    for (int i = 0; i < 4; ++i) {
        vendor[i] = char((ebx >> (8 * i)) & 0xFF);
        vendor[4 + i] = char((edx >> (8 * i)) & 0xFF);
        vendor[8 + i] = char((ecx >> (8 * i)) & 0xFF);
    }
    vendor[12] = 0;
    state.vendor = QString::fromLatin1(vendor);
    // The kernel has measured the clock already; no busy wait at start-up.
    state.speed = 0;
    state.speedPending = hasTimeStampCounter;
    state.modelText = qiro::detail::CpuModelText(state.type, state.family, state.model);
    return true;
#else
    Q_UNUSED(state);
    return false;
#endif
}

} // namespace

// Type 1 adds " Overdrive": before the model for families 4 and 5, at the end for 6 and 7. Type 1,
// family 4, model 8 gives "Intel 486 Overdrive DX4". An unlisted model leaves the bare family name
// in families 4 and 5, but "Unknown Type" in 6 and 7.
QString qiro::detail::CpuModelText(int type, int family, int model)
{
    const bool overdrive = type == 1;
    const QString overdriveText = QStringLiteral(" Overdrive");
    if (family == 4 || family == 5) {
        QString text = family == 4 ? QStringLiteral("Intel 486") : QStringLiteral("Intel Pentium");
        if (overdrive)
            text += overdriveText;
        if (family == 4) {
            switch (model) {
            case 0:
            case 1:
                return text + QStringLiteral(" DX");
            case 2:
                return text + QStringLiteral(" SX");
            case 3:
                return text + QStringLiteral(" DX2");
            case 4:
                return text + QStringLiteral(" SL");
            case 5:
                return text + QStringLiteral(" SX2");
            case 7:
                return text + QStringLiteral(" DX2 WriteBack");
            case 8:
                return text + QStringLiteral(" DX4");
            default:
                return text;
            }
        }
        switch (model) {
        case 1:
            return text + QStringLiteral(" 60/66 Mhz");
        case 2:
            return text + QStringLiteral(" 75-200 Mhz");
        case 3:
            return text + QStringLiteral(" (486 - Pentuim)");
        case 4:
            return text + QStringLiteral(" MMX 166/200 Mhz");
        case 6:
            return text + QStringLiteral(" (75,90,100,120,133)");
        default:
            return text;
        }
    }
    if (family == 6 || family == 7) {
        QString text;
        switch (model) {
        case 1:
            text = QStringLiteral("Intel Pentium Pro");
            break;
        case 3:
            text = QStringLiteral("Intel Pentium II");
            break;
        case 5:
            text = QStringLiteral("Intel Pentium P6");
            break;
        case 6:
            text = QStringLiteral("Intel Celeron");
            break;
        default:
            text = QStringLiteral("Unknown Type");
            break;
        }
        return overdrive ? text + overdriveText : text;
    }
    return QStringLiteral("Unknown Type");
}

QString qiro::detail::OsVersionText(const QString &release, const QString &servicePack)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?")).match(release);
    // A part the release lacks is captured as empty text and becomes 0, so "6.8" gives build 0,
    // and an empty release gives "Version: 0.0; Build: 0".
    const int major = match.captured(1).toInt();
    const int minor = match.captured(2).toInt();
    // Keeps the low 16 bits: 65541 would show as 5.
    const int build = match.captured(3).toInt() & 0xFFFF;
    QString text = QStringLiteral("Version: %1.%2; Build: %3").arg(major).arg(minor).arg(build);
    const QString pack = servicePack.trimmed();
    if (!pack.isEmpty())
        text += QStringLiteral("; ") + pack;
    return text;
}

// The clock is a whole number, so the decimal is always 0: 2400 gives "~2400.0 MHz", and a clock
// the kernel does not report gives "~0.0 MHz".
QString qiro::detail::CpuSpeedText(bool valid, long megahertz)
{
    if (!valid)
        return QStringLiteral("Not avaible");
    return QStringLiteral("~%1 MHz").arg(double(megahertz), 0, 'f', 1);
}

void InitSysInfo()
{
    if (g_cpu.examined)
        return;
    g_cpu = CpuState();
    g_cpu.examined = true;
    try {
        g_cpu.valid = examineProcessor(g_cpu);
    } catch (...) {
        g_cpu.valid = false;
    }
}

void FinalizeSysInfo()
{
    // Clears examined too, which is what lets InitSysInfo work again.
    g_cpu = CpuState();
}

int TZSysInfo::OsPlatform() const
{
    return opUnknown;
}

int TZSysInfo::WindowsType() const
{
    return wtUnknown;
}

QString TZSysInfo::Windows() const
{
    return QStringLiteral("Unknown");
}

QString TZSysInfo::OSVersion() const
{
    struct utsname name;
    if (uname(&name) != 0)
        return qiro::detail::OsVersionText(QString(), QString());
    return qiro::detail::OsVersionText(QString::fromLocal8Bit(name.release), QString());
}

QString TZSysInfo::CPUSpeed() const
{
    {
        // One lock serves all objects: the first caller reads the clock while others wait, then
        // find speedPending cleared. It is cleared even when the kernel gave 0, so the file is
        // read once.
        static QMutex lock;
        QMutexLocker locker(&lock);
        if (g_cpu.speedPending) {
            g_cpu.speed = kernelCpuMegahertz();
            g_cpu.speedPending = false;
        }
    }
    return qiro::detail::CpuSpeedText(g_cpu.valid, g_cpu.speed);
}

QString TZSysInfo::CPUModel() const
{
    return g_cpu.modelText;
}

QString TZSysInfo::CPUVendor() const
{
    return g_cpu.vendor;
}

bool TZSysInfo::Valid() const
{
    return g_cpu.valid;
}
