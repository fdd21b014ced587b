/*
 * Builds a text entry for each traced call and keeps the entries in one list for the whole
 * process. TraceCall reads class and size from the object and passes them to TraceCallOf, which
 * formats and appends. The switch is atomic and the list has a mutex, so calls may come from
 * several threads.
 */
#include "plugins/pricelist/ade/adetrace.h"

#include "plugins/pricelist/ade/adeclass.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <atomic>
#include <sys/sysinfo.h>

namespace ade {

namespace {
std::atomic<bool> g_traceOn{false};
// A static inside a function is created on first use, so tracing also works while other static
// objects are being constructed.
QMutex &TraceMutex()
{
    static QMutex m;
    return m;
}
QStringList &Entries()
{
    static QStringList list;
    return list;
}
} // namespace

bool CallTraceOn()
{
    return g_traceOn.load();
}

void SetCallTrace(bool on)
{
    g_traceOn = on;
}

void TraceCall(TraceKind kind, const TADRoot *obj, const char *method, const char *params, const char *unit)
{
    // Tested before the class name is fetched, so a switched-off trace costs one flag read.
    if (!g_traceOn.load())
        return;
    TraceCallOf(kind, obj ? obj->ClassName() : QString(), obj, obj ? obj->ClassType().size : 0, method, params,
                unit);
}

void TraceCallOf(TraceKind kind, const QString &className, const void *address, std::size_t instanceSize,
                 const char *method, const char *params, const char *unit)
{
    if (!g_traceOn.load())
        return;
    // Indexed by TraceKind, so the order must follow the values of that enum.
    static const char *const kinds[] = {"call procedure ", "call method ", "call constructor ",
                                        "call destructor ", "call property method "};
    QString e = QString::fromLatin1(kinds[kind]) + QString::fromLatin1(unit).left(40);
    if (kind != tkProcedure)
        e += QLatin1Char('.') + className.left(40);
    e += QLatin1Char('.') + QString::fromLatin1(method).left(40) + QLatin1Char(' ') +
         QString::fromLatin1(params).left(255) + QStringLiteral("%b");
    if (kind != tkProcedure) {
        // Shows only the low 32 bits as eight digits: 0x7F1200ABCDEF appears as $00ABCDEF.
        e += QStringLiteral("  instance address: $") +
             QString::number(quintptr(address) & 0xFFFFFFFFu, 16).rightJustified(8, QLatin1Char('0')).toUpper() +
             QStringLiteral("%b");
        e += QStringLiteral("  instance size: %1 bytes%b").arg(instanceSize);
    }
    struct sysinfo si = {};
    sysinfo(&si);
    // sysinfo counts in units of mem_unit bytes; a zero unit is taken as 1.
    const quint64 unitBytes = si.mem_unit ? si.mem_unit : 1;
    const quint64 total = quint64(si.totalram) * unitBytes, free = quint64(si.freeram) * unitBytes;
    const quint64 swapTotal = quint64(si.totalswap) * unitBytes, swapFree = quint64(si.freeswap) * unitBytes;
    // With 8000 bytes in total and 2000 free the load is 75. A total of zero gives 0 instead of a
    // division by zero.
    const int load = total ? int((total - free) * 100 / total) : 0;
    e += QStringLiteral("  memory load: %1%% %b").arg(load);
    e += QStringLiteral("  physical memory total: %1 bytes free: %2 bytes%b").arg(total).arg(free);
    e += QStringLiteral("  pagefile memory total: %1 bytes free: %2 bytes%b").arg(swapTotal).arg(swapFree);
    e += QStringLiteral("  virtual memory total:  %1 bytes free: %2 bytes").arg(total + swapTotal).arg(free + swapFree);
    e.replace(QStringLiteral("%b"), QStringLiteral("\n"));
    // The lock covers only the append. The empty string separates entries, so one call adds two
    // items to the list.
    QMutexLocker lock(&TraceMutex());
    Entries() << e << QString();
}

QStringList TraceEntries()
{
    QMutexLocker lock(&TraceMutex());
    return Entries();
}

void ClearTrace()
{
    QMutexLocker lock(&TraceMutex());
    Entries().clear();
}

bool SaveTrace(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    // TraceEntries returns a copy, so the mutex is not held while the file is written.
    for (const QString &line : TraceEntries())
        out << line << '\n';
    return true;
}

} // namespace ade
