// The LibreOffice back end: the office module (libqiro_office_uno.so), opened by the
// program when LibreOffice is first used (office/libreofficeloader.cpp), so the UNO
// libraries are not loaded at every start. Its UNO headers are generated at build time
// and reach this one file only, so the rest of the build never parses them. The office
// classes it derives from are the program's own, exported to it by the executable.

#include "office/uno/libreofficemodule.h"

#include "office/ovapi.h"
#include "office/ovpackages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <initializer_list>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellDeleteMode.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/CellInsertMode.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XDependentTextField.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/util/DateTime.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProvider.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

// Carries the failures of this back end. loCall turns a css::uno::Exception into this type, while
// an ELibreOfficeError thrown inside a loCall body passes through it unchanged, so its message
// reaches the caller even out of nested calls.
QIRO_DECLARE_EXCEPTION(ELibreOfficeError, Exception)

namespace {

// ---------------------------------------------------------------- text and values

OUString loStr(const QString &s)
{
    // QString and OUString both hold UTF-16 code units, so the text is copied without any
    // decoding. The length is passed along, so a zero character inside the text does not cut it
    // short.
    return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), sal_Int32(s.size()));
}

QString loQStr(const OUString &s)
{
    // The constructor copies the characters, so the result outlives the OUString and the UNO reply
    // it came from.
    return QString(reinterpret_cast<const QChar *>(s.getStr()), s.getLength());
}

QString loUrl(const QString &fileName)
{
    return FileNameToURL(fileName);
}

// Hands UNO just two kinds of value, a double or a text, which are the kinds a cell range's data
// array takes. Macro arguments go the same way, so a Basic macro receives a true value as 1.0 and
// a date as a day number.
Any loAny(const QVariant &v)
{
    if (VarIsNumber(v))
        return Any(v.toDouble());
    switch (v.typeId()) {
    // An unset value goes over as empty text, which is how a data array expresses an empty cell.
    case QMetaType::UnknownType:
        return Any(OUString());
    case QMetaType::Bool:
        return Any(v.toBool() ? 1.0 : 0.0);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // The spreadsheet's day number: days since 1899-12-30.
        const QDateTime dt = v.toDateTime();
        // The whole part counts days and the fraction is the time of day. Noon on 1900-01-01
        // becomes 2.5: two days after the base date, plus 43200000 / 86400000.
        const double days = double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        return Any(days);
    }
    default:
        return Any(loStr(v.toString()));
    }
}

// Tries one type after another, and the order matters. Extraction into a double also accepts the
// smaller integer types, so whole numbers from soffice arrive as double. Texts, booleans and
// sequences fail that first test and go on to their own. An Any that matches nothing, a void one
// included, gives an invalid QVariant.
QVariant loVariant(const Any &a)
{
    double d;
    OUString s;
    bool b;
    sal_Int32 i;
    if (a >>= d)
        return d;
    if (a >>= s)
        return loQStr(s);
    if (a >>= b)
        return b;
    if (a >>= i)
        return i;
    // A macro's array answers, nested as deep as it is; Basic hands arrays of one type as
    // sequences of that type.
    Sequence<Any> items;
    // Extraction of a sequence wants the exact element type: a Sequence<double> does not come out
    // as Sequence<Any>. The general array is therefore tried here and the typed ones separately
    // below. Items go through loVariant again, so an array of arrays becomes a nested list.
    if (a >>= items) {
        QVariantList list;
        for (const Any &item : items)
            list << loVariant(item);
        return list;
    }
    // Wraps every element in an Any once more so that the scalar rules above apply to it: the
    // shorts 1, 2, 3 come out as a list of the doubles 1, 2, 3.
    auto listOf = [](const auto &sequence) {
        QVariantList list;
        for (const auto &item : sequence)
            list << loVariant(Any(item));
        return list;
    };
    if (Sequence<double> numbers; a >>= numbers)
        return listOf(numbers);
    if (Sequence<OUString> texts; a >>= texts)
        return listOf(texts);
    if (Sequence<sal_Int32> integers; a >>= integers)
        return listOf(integers);
    if (Sequence<sal_Int16> shorts; a >>= shorts)
        return listOf(shorts);
    return QVariant();
}

// Turns a zero-based column into its letters. This is counting in base 26 without a zero digit,
// hence the minus one in both steps. Column 27 starts with c = 28: 27 % 26 = 1 gives B, c becomes
// 27 / 26 = 1 and gives A, so the name is AB. Column 25 gives Z and column 26 gives AA. A negative
// column gives an empty text.
QString loColumnName(int col)
{
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters;
}

// ---------------------------------------------------------------- the soffice process

class LoInstance
{
public:
    // One instance serves the whole process, made at the first call. It is created with new and
    // not deleted, because the detached watchdog thread keeps using it; a static object would be
    // destroyed under that thread at exit. The exit handler is registered during the same one-time
    // initialisation, so it is added once.
    static LoInstance &Get()
    {
        static LoInstance *instance = [] {
            auto *created = new LoInstance();
            // At exit UNO may already be torn down: the process is only killed.
            std::atexit([] { LoInstance::Get().Kill(); });
            return created;
        }();
        return *instance;
    }

    // The limit in seconds for one outermost loCall. It is atomic because it can be set from
    // outside while another thread reads it; a limit already running keeps the value it started
    // with.
    std::atomic<int> CallTimeout{60};

    // Asks the kernel instead of trusting a flag, so a crash of soffice shows at the next call.
    // The call that first sees the end also collects the exit status and clears m_pid.
    bool Alive()
    {
        std::lock_guard<std::mutex> lock(m_processMutex);
        return aliveLocked();
    }
    // Stays true from the watchdog's kill until Stop resets it. loCall relies on that to tell a
    // hung call from a crash.
    bool TimedOut() const { return m_timedOut; }
    qint64 Pid() { return Alive() ? qint64(m_pid) : 0; }
    Reference<css::frame::XDesktop2> Desktop() const { return m_desktop; }

    // Running means both a live process and a desktop reference. If either is missing, Stop first
    // clears what the previous run left (proxies, bridges, profile folder) so that start begins
    // from nothing.
    void EnsureRunning()
    {
        if (Alive() && m_desktop.is())
            return;
        Stop();
        start();
    }

    // Ends soffice in rising steps: a polite terminate, a wait, then SIGKILL. It also works when
    // nothing is running, and start uses it to tidy up after a failed launch.
    void Stop()
    {
        if (m_desktop.is() && Alive()) {
            // terminate() is itself a call into soffice and can hang, so it gets its own limit of
            // 10 seconds. Whatever it throws is ignored, because the steps below end the process
            // anyway.
            Arm(10);
            try {
                m_desktop->terminate();
            } catch (...) {
            }
            Disarm();
        }
        m_desktop.clear();
        m_context.clear();
        // Waits at most 100 times 50 ms, so five seconds, for soffice to finish on its own before
        // it is killed.
        for (int i = 0; i < 100 && Alive(); ++i)
            QThread::msleep(50);
        {
            std::lock_guard<std::mutex> lock(m_processMutex);
            if (aliveLocked()) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
            m_pid = 0;
        }
        // The order counts here. The proxies are already cleared and the process is gone when the
        // bridges are disposed. The profile folder is deleted after the process, which would
        // otherwise still write into it. The timeout flag goes last, because aliveLocked uses it
        // to choose a blocking wait.
        disposeBridges();
        m_profile.reset();
        m_timedOut = false;
    }

    // The end without any UNO call, for the exit handler. It kills and reaps the process and
    // deletes the profile folder, but leaves the desktop, the context and the bridges alone.
    void Kill()
    {
        std::lock_guard<std::mutex> lock(m_processMutex);
        if (aliveLocked()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = 0;
        m_profile.reset();
    }

    // A time limit for the UNO calls of this thread until Disarm; nested calls share
    // the outermost limit.
    void Arm(int seconds)
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        // Only the outermost Arm sets the deadline. When DoInsertCopy calls GetName inside its own
        // loCall, the depth runs 1, 2, 1, 0 and the first deadline stands throughout. The notify
        // is needed because the idle watchdog sleeps without a time limit.
        if (m_depth++ == 0) {
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            m_armed = true;
            m_watchWake.notify_all();
        }
    }
    void Disarm()
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        // Lowers the depth and disarms at zero; the test for a positive depth keeps a surplus call
        // from driving it below zero. The watchdog is not woken: it sleeps on to the old deadline,
        // finds m_armed false and goes back to waiting.
        if (m_depth > 0 && --m_depth == 0)
            m_armed = false;
    }

private:
    // The thread loops without end, so it cannot be joined and is detached at once.
    LoInstance() : m_watchdog([this] { watch(); }) { m_watchdog.detach(); }

    // A bridge left alone notices its peer's end on its own reader thread and tears itself
    // down there; at the program's exit that ran beside the library destructors and
    // corrupted the heap. Disposing it here joins its threads while everything still lives.
    void disposeBridges()
    {
        // Without a start there are no bridges to close, and asking for the factory would
        // bootstrap UNO merely to stop it.
        if (!m_bridgesUsed)
            return;
        try {
            // The factory comes from the same local context that start gives to the resolver, so
            // the bridge opened there is among those listed. A UNO failure is swallowed, since
            // this is cleaning up and the process has already ended.
            Reference<css::bridge::XBridgeFactory2> factory = css::bridge::BridgeFactory::create(localContext());
            const css::uno::Sequence<Reference<css::bridge::XBridge>> bridges = factory->getExistingBridges();
            for (const Reference<css::bridge::XBridge> &bridge : bridges) {
                Reference<css::lang::XComponent> component(bridge, UNO_QUERY);
                if (component.is())
                    component->dispose();
            }
        } catch (const css::uno::Exception &) {
        }
    }

    // The orderly end while the application object is destroyed: soffice is asked to quit
    // and the bridge is closed, rather than killed from the exit handler.
    static void stopAtApplicationEnd() { LoInstance::Get().Stop(); }

    bool m_bridgesUsed = false;
    // qAddPostRoutine adds an entry at each call, so this flag keeps a restarted soffice from
    // registering the same routine again.
    bool m_postRoutineAdded = false;

    // The caller must hold m_processMutex; Alive is the variant that takes it. The lock is not
    // recursive, so calling Alive from a place that already holds it would deadlock.
    bool aliveLocked()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        // Once the watchdog has sent SIGKILL the process is as good as gone: wait for it,
        // since under load the kernel may take a moment to turn it into a zombie.
        const pid_t done = ::waitpid(m_pid, &status, m_timedOut ? 0 : WNOHANG);
        if (done == m_pid) {
            // A normal exit keeps its code, for example 81. An end by signal is stored as 128 plus
            // the signal number, as shells do, so SIGKILL (9) gives 137.
            m_lastExit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Once reaped, the number may be given to an unrelated process, so it is forgotten at
            // once and no later kill can hit a stranger.
            m_pid = 0;
            return false;
        }
        return true;
    }

    void watch()
    {
        std::unique_lock<std::mutex> lock(m_watchMutex);
        for (;;) {
            // With no limit running the thread sleeps until Arm wakes it. The continue looks at
            // m_armed again, which also covers a wake-up without cause.
            if (!m_armed) {
                m_watchWake.wait(lock);
                continue;
            }
            // A timeout alone is not enough to act on. While the thread slept, the call may have
            // finished, or a new Arm may have moved m_deadline further on, so both are checked
            // again under the lock. A wake-up before the deadline just goes round the loop and
            // waits for the current deadline.
            if (m_watchWake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                std::chrono::steady_clock::now() >= m_deadline) {
                // The call has hung: stopping soffice makes it fail instead.
                const pid_t pid = m_pid;
                if (pid > 0) {
                    ::kill(pid, SIGKILL);
                    m_timedOut = true;
                }
                // One kill per limit: without this the loop would find the passed deadline again
                // immediately.
                m_armed = false;
            }
        }
    }

    // The UNO context inside this process, as opposed to m_context, which is the one inside
    // soffice. It is set up once and serves both the resolver and the bridge factory.
    static Reference<css::uno::XComponentContext> localContext()
    {
        static Reference<css::uno::XComponentContext> context = [] {
            // The bootstrap reads this setting while it creates the context, so it has to be set
            // before the next statement.
            rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                                OUString("vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc"));
            return cppu::defaultBootstrap_InitialComponentContext();
        }();
        return context;
    }

    // Finds the binary to run, or returns an empty text when no LibreOffice is found, which start
    // reports as not installed.
    static QString programPath()
    {
        const QString found = TOOPackage::ProgramPath();
        if (found.isEmpty())
            return {};
        // The soffice script starts soffice.bin through a launcher; the program itself
        // is started here so that it dies with us and its exit code is seen.
        const QFileInfo info(QFileInfo(found).canonicalFilePath());
        // The canonical path follows symbolic links first. If /usr/bin/soffice links to
        // /opt/office/program/soffice, the path built here is /opt/office/program/soffice.bin. A
        // differently named program, or a folder without that executable, falls back to the path
        // found.
        const QString bin = info.absolutePath() + QStringLiteral("/soffice.bin");
        if (info.fileName() == QStringLiteral("soffice") && QFileInfo(bin).isExecutable())
            return bin;
        return info.absoluteFilePath();
    }

    void spawn(const QString &program, const QStringList &args)
    {
        QList<QByteArray> bytes;
        bytes << QFile::encodeName(program);
        for (const QString &a : args)
            bytes << a.toLocal8Bit();
        // The pointers refer to the buffers inside bytes, so that list must not change from here
        // on. Everything is prepared before the fork because the program has several threads, and
        // the child may then use only async-signal-safe calls until execv; allocating memory there
        // could deadlock.
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0)
            throw ELibreOfficeError(QStringLiteral("LibreOffice cannot be started."));
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died between fork and prctl, its death signal has already been missed
            // and soffice would live on alone. A changed parent id shows that case.
            if (::getppid() != parent)
                ::_exit(127);
            // Standard input, output and error go to /dev/null so that soffice neither reads the
            // program's input nor mixes its messages into the output.
            const int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, 0);
                ::dup2(devNull, 1);
                ::dup2(devNull, 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::lock_guard<std::mutex> lock(m_processMutex);
        m_pid = pid;
        // -1 stands for no exit seen yet; aliveLocked replaces it. If execv fails the child leaves
        // with 127, and start then reports exit code 127.
        m_lastExit = -1;
    }

    // Brings up soffice in three stages: spawn the process, poll its pipe until a remote context
    // answers, then fetch the desktop. The failures after the launch call Stop before they throw,
    // so no process or folder stays behind.
    void start()
    {
        const QString program = programPath();
        if (program.isEmpty())
            throw ELibreOfficeError(QStringLiteral("LibreOffice (soffice) is not installed."));
        // A new temporary profile for each start keeps this soffice apart from one the user has
        // open, which would otherwise share the profile. The folder lives as long as m_profile.
        m_profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qiro-lo-XXXXXX"));
        if (!m_profile->isValid())
            throw ELibreOfficeError(QStringLiteral("No folder can be made for the LibreOffice profile."));
        // The process id separates running programs and the serial separates repeated starts in
        // one program, so a new soffice does not meet the pipe name of an earlier one.
        static int serial = 0;
        const QString pipe = QStringLiteral("qiro_lo_%1_%2").arg(::getpid()).arg(++serial);
        // The pipe name in the accept argument and in the resolver URL below must be the same, or
        // the connection is never made.
        const QStringList args{QStringLiteral("--headless"),
                               QStringLiteral("--invisible"),
                               QStringLiteral("--nologo"),
                               QStringLiteral("--norestore"),
                               QStringLiteral("--nodefault"),
                               QStringLiteral("--nolockcheck"),
                               QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile->path()).toString(),
                               QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe)};
        // Registered only while an application object exists, since its destruction runs the
        // routine. Without one, the exit handler set in Get remains.
        if (!m_postRoutineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(&LoInstance::stopAtApplicationEnd);
            m_postRoutineAdded = true;
        }
        spawn(program, args);
        m_bridgesUsed = true;
        // Starting gets at least 120 seconds whatever the call limit: with a limit of 60 it is
        // 120, with 300 it is 300.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(qMax(120, int(CallTimeout)));
        Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(localContext());
        const OUString url = loStr(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe));
        int restarts = 0;
        while (!m_context.is()) {
            if (std::chrono::steady_clock::now() > deadline) {
                Stop();
                throw ELibreOfficeError(QStringLiteral("LibreOffice did not start within its time."));
            }
            if (!Alive()) {
                // A fresh profile makes the first run end with 81 to be started again.
                if (m_lastExit == 81 && restarts++ < 2) {
                    spawn(program, args);
                    continue;
                }
                const int code = m_lastExit;
                Stop();
                throw ELibreOfficeError(QStringLiteral("LibreOffice stopped while starting (exit code %1).").arg(code));
            }
            // Until soffice has opened its pipe, resolve throws NoConnectException. Other UNO
            // errors are retried too; the loop ends through the deadline or the end of the
            // process.
            try {
                m_context.set(resolver->resolve(url), UNO_QUERY);
            } catch (const css::connection::NoConnectException &) {
                QThread::msleep(100);
            } catch (const css::uno::Exception &e) {
                QThread::msleep(100);
            }
        }
        // The first real call into soffice also runs under a time limit, armed by hand here. Each
        // path out of it has to reach Disarm, or the watchdog would later kill a healthy process.
        Arm(CallTimeout);
        try {
            m_desktop = css::frame::Desktop::create(m_context);
        } catch (const css::uno::Exception &e) {
            Disarm();
            Stop();
            throw ELibreOfficeError(QStringLiteral("LibreOffice gave no desktop: ") + loQStr(e.Message));
        }
        Disarm();
    }

    std::mutex m_processMutex;
    pid_t m_pid = 0;
    int m_lastExit = -1;
    std::unique_ptr<QTemporaryDir> m_profile;
    Reference<css::uno::XComponentContext> m_context;
    Reference<css::frame::XDesktop2> m_desktop;

    // Guards m_deadline, m_armed and m_depth. It is separate from m_processMutex, so arming a
    // limit does not wait for a process check that may block in waitpid.
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    int m_depth = 0;
    std::atomic<bool> m_timedOut{false};
    // Must stay the last member. Members are initialised in the order of their declaration, and
    // the thread starts at once in watch(), which uses the mutex, the condition variable and the
    // flags above.
    std::thread m_watchdog;
};

// Runs one piece of UNO work under the time limit and turns UNO failures into errors
// of this program.
template <class F> auto loCall(F f) -> decltype(f())
{
    LoInstance &lo = LoInstance::Get();
    // Checked first, so that a dead process gives a plain message instead of whatever UNO reports
    // for a lost connection.
    if (!lo.Alive())
        throw ELibreOfficeError(QStringLiteral("LibreOffice is not running (it stopped or crashed)."));
    // The destructor disarms on return and on a throw alike, so the depth in LoInstance stays
    // balanced whichever way f ends.
    struct Armed
    {
        LoInstance &lo;
        explicit Armed(LoInstance &l) : lo(l) { lo.Arm(lo.CallTimeout); }
        ~Armed() { lo.Disarm(); }
    } armed(lo);
    try {
        return f();
    } catch (const css::uno::Exception &e) {
        // The timeout is tested before the general check for life: after the watchdog's kill both
        // are true, and only this message names the real reason. If soffice is still alive, the
        // error came from the call itself and its text is passed on.
        if (lo.TimedOut())
            throw ELibreOfficeError(QStringLiteral("LibreOffice did not answer within %1 seconds and was stopped.")
                                        .arg(int(lo.CallTimeout)));
        if (!lo.Alive())
            throw ELibreOfficeError(QStringLiteral("LibreOffice stopped: ") + loQStr(e.Message));
        throw ELibreOfficeError(loQStr(e.Message));
    }
}

Sequence<css::beans::PropertyValue> loProps(std::initializer_list<std::pair<const char *, Any>> items)
{
    // The sequence is sized once and filled through a plain array pointer. Names have to be ASCII,
    // as createFromAscii expects.
    Sequence<css::beans::PropertyValue> props(sal_Int32(items.size()));
    auto *p = props.getArray();
    int i = 0;
    for (const auto &[name, value] : items) {
        p[i].Name = OUString::createFromAscii(name);
        p[i].Value = value;
        ++i;
    }
    return props;
}

// ---------------------------------------------------------------- the shared core

// What the spreadsheet and the word processor share: the connection flag, the one
// open document, loading, storing (beside the target, renamed when complete).
class LoCore
{
public:
    // Says that this object has opened the application, not that soffice still runs. After a crash
    // it stays true, and Check compares it with the process.
    bool appOpen = false;
    Reference<css::lang::XComponent> doc;
    // The absolute path of the last successful Save. It is needed because storeToURL writes a copy
    // and leaves the document's own location as it was.
    QString savedAs;

    void OpenApp()
    {
        LoInstance::Get().EnsureRunning();
        appOpen = true;
    }
    // Ends soffice itself, and since LoInstance is shared, that holds for the other office objects
    // too. The document reference goes first so that no proxy held here outlasts the process.
    void CloseApp()
    {
        doc.clear();
        appOpen = false;
        LoInstance::Get().Stop();
    }
    // Lets go of the document and the flag but leaves soffice running, unlike CloseApp. The
    // document is not closed by this.
    void Release()
    {
        doc.clear();
        appOpen = false;
    }
    // Opens a hidden document in soffice. With asTemplate the office makes a new untitled document
    // from the file instead of opening the file itself.
    void Load(const QString &url, bool asTemplate)
    {
        Reference<css::lang::XComponent> loaded = loCall([&] {
            Reference<css::frame::XComponentLoader> loader(LoInstance::Get().Desktop(), UNO_QUERY_THROW);
            return loader->loadComponentFromURL(loStr(url), OUString("_blank"), 0,
                                                loProps({{"Hidden", Any(true)}, {"AsTemplate", Any(asTemplate)}}));
        });
        // Loading can fail without an exception and just return nothing. The members change only
        // after this test, so a failed load leaves the earlier document reference in place.
        if (!loaded.is())
            throw EOVOfficeError(2002, QStringLiteral("NewDoc: Unable to get document"));
        doc = loaded;
        savedAs.clear();
    }
    void Close()
    {
        // The members are cleared before the remote call, so even if closing fails this object no
        // longer holds the document. Without a document the call does nothing.
        Reference<css::lang::XComponent> closing = doc;
        doc.clear();
        savedAs.clear();
        if (!closing.is())
            return;
        loCall([&] {
            Reference<css::util::XCloseable> closeable(closing, UNO_QUERY);
            // Passing true hands over ownership: whoever objects to the close becomes responsible
            // for closing later. Components that cannot be closed are disposed directly.
            if (closeable.is())
                closeable->close(true);
            else
                closing->dispose();
        });
    }
    bool Saved()
    {
        return loCall([&] {
            // A document that cannot report changes counts as saved.
            Reference<css::util::XModifiable> modifiable(doc, UNO_QUERY);
            return !modifiable.is() || !modifiable->isModified();
        });
    }
    // Prefers the path of the last Save and otherwise asks the document for its URL. A new
    // document has an empty URL, which gives an empty name.
    QString Name()
    {
        if (!savedAs.isEmpty())
            return savedAs;
        return loCall([&] {
            Reference<css::frame::XModel> model(doc, UNO_QUERY_THROW);
            return QUrl(loQStr(model->getURL())).toLocalFile();
        });
    }
    // Three cases follow from the names. A given fileName wins; without one the last saved path is
    // reused; with neither, the document is stored where it was loaded from, in its own format and
    // without the filter. A new or template-based document has no such place and gives an error.
    void Save(const QString &fileName, const QString &filter)
    {
        const QString target = !fileName.isEmpty() ? fileName : savedAs;
        if (target.isEmpty()) {
            loCall([&] {
                Reference<css::frame::XStorable> storable(doc, UNO_QUERY_THROW);
                if (!storable->hasLocation())
                    throw ELibreOfficeError(QStringLiteral("The document has no file name yet."));
                storable->store();
            });
            return;
        }
        StoreTo(target, filter);
        // Set after StoreTo has returned, so a failed store does not change the name the document
        // goes by.
        savedAs = QFileInfo(target).absoluteFilePath();
    }
    // Stored into a folder of its own beside the target and renamed over the target only
    // when complete: a failure (or a crash of soffice) leaves the target as it was. The
    // office writes more than the file while it stores (a lock file and its own temporary
    // file beside it); in that folder they go with it when the store fails, also when
    // soffice was stopped or killed halfway.
    void StoreTo(const QString &fileName, const QString &filter)
    {
        // Works on the absolute path, so a bare file name resolves to the current folder. A
        // missing folder is refused here, before soffice is asked to do anything.
        const QFileInfo info(fileName);
        if (!QFileInfo(info.absolutePath()).isDir())
            throw ELibreOfficeError(QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath()));
        // The staging folder lies beside the target so that both are on one file system, which
        // rename requires. Its destructor removes it with everything left inside, also when an
        // exception is thrown.
        QTemporaryDir staging(info.absolutePath() + QStringLiteral("/.qiro-lo-XXXXXX"));
        if (!staging.isValid())
            throw ELibreOfficeError(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
        // The staged file keeps the target's suffix: out/report.xlsx is first written as
        // store.xlsx in the staging folder.
        const QString staged = staging.filePath(QStringLiteral("store.") + info.suffix());
        loCall([&] {
            Reference<css::frame::XStorable> storable(doc, UNO_QUERY_THROW);
            storable->storeToURL(loStr(loUrl(staged)),
                                 loProps({{"FilterName", Any(loStr(filter))}, {"Overwrite", Any(true)}}));
        });
        // rename replaces an existing target in one step, so a reader sees the old file or the
        // complete new one.
        if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            throw ELibreOfficeError(QStringLiteral("The file %1 cannot be replaced.").arg(fileName));
    }
    // Throws when the application was opened here but soffice no longer runs, and does nothing if
    // it was not opened.
    void Check()
    {
        if (!appOpen)
            return;
        if (!LoInstance::Get().Alive())
            throw ELibreOfficeError(QStringLiteral("LibreOffice is not running (it stopped or crashed)."));
        // A live process may still have lost the document. Asking for the controller makes one
        // round trip to it; the answer is not used, only a failure counts.
        if (doc.is())
            loCall([&] {
                Reference<css::frame::XModel> model(doc, UNO_QUERY_THROW);
                model->getCurrentController();
            });
    }
};

struct LoFilter
{
    const char *suffix;
    const char *filter;
};

// The export filter by the file's suffix; the first entry without a suffix is the
// application's own format.
QString loFilterFor(const QString &fileName, std::initializer_list<LoFilter> filters)
{
    // The suffix is compared in lower case, so Report.XLSX finds the xlsx entry. The entry with a
    // null suffix matches anything, such as .ods or no suffix, and therefore has to be the last in
    // the list.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const LoFilter &f : filters)
        if (!f.suffix || suffix == QLatin1String(f.suffix))
            return QString::fromLatin1(f.filter);
    return {};
}

QString loSheetFilter(const QString &fileName)
{
    return loFilterFor(fileName, {{"xlsx", "Calc MS Excel 2007 XML"},
                                  {"xls", "MS Excel 97"},
                                  {"csv", "Text - txt - csv (StarCalc)"},
                                  {"pdf", "calc_pdf_Export"},
                                  {nullptr, "calc8"}});
}

QString loTextFilter(const QString &fileName)
{
    return loFilterFor(fileName, {{"docx", "MS Word 2007 XML"},
                                  {"doc", "MS Word 97"},
                                  {"rtf", "Rich Text Format"},
                                  {"pdf", "writer_pdf_Export"},
                                  {nullptr, "writer8"}});
}

// ---------------------------------------------------------------- document properties

class TOODocProps : public TOVDocumentProperties
{
public:
    TOODocProps(TOVAbstractOffice *office, LoCore *core) : TOVDocumentProperties(office), m_core(core) {}

protected:
    // This helper and custom(), names() and name() make bare UNO calls without a time limit or
    // error conversion, so they have to be called from inside a loCall. Without an open document
    // the query throws.
    Reference<css::document::XDocumentProperties> props()
    {
        Reference<css::document::XDocumentPropertiesSupplier> supplier(m_core->doc, UNO_QUERY_THROW);
        return supplier->getDocumentProperties();
    }
    Reference<css::beans::XPropertySet> custom() { return Reference<css::beans::XPropertySet>(props()->getUserDefinedProperties(), UNO_QUERY_THROW); }
    QStringList names()
    {
        QStringList list;
        const auto all = custom()->getPropertySetInfo()->getProperties();
        for (const auto &p : all)
            list << loQStr(p.Name);
        return list;
    }
    // Custom properties are counted from zero in the order names() lists them. The list is read
    // afresh each time, so an index should not be kept across adding a property.
    QString name(int index)
    {
        const QStringList list = names();
        if (index < 0 || index >= list.size())
            throw ELibreOfficeError(QStringLiteral("The document has no custom property number %1.").arg(index));
        return list.at(index);
    }
    // An unset date comes as all zeros, which QDate rejects, so the caller receives an invalid
    // QDateTime.
    static QVariant dateOf(const css::util::DateTime &d)
    {
        return QDateTime(QDate(d.Year, d.Month, d.Day), QTime(d.Hours, d.Minutes, d.Seconds));
    }
    // The reverse of dateOf, to the second; milliseconds are dropped. An invalid or unconvertible
    // value gives the all-zero date, which stands for not set.
    static css::util::DateTime unoDate(const QVariant &value)
    {
        const QDateTime t = value.toDateTime();
        css::util::DateTime d;
        if (!t.isValid())
            return d;
        d.Year = sal_Int16(t.date().year());
        d.Month = sal_uInt16(t.date().month());
        d.Day = sal_uInt16(t.date().day());
        d.Hours = sal_uInt16(t.time().hour());
        d.Minutes = sal_uInt16(t.time().minute());
        d.Seconds = sal_uInt16(t.time().second());
        return d;
    }

    QVariant DoGetByIndex(int index) override
    {
        return loCall([&]() -> QVariant {
            auto p = props();
            switch (index) {
            case 1:
                return loQStr(p->getAuthor());
            case 2:
                return loQStr(p->getTitle());
            case 3:
                return loQStr(p->getSubject());
            case 4: {
                // The document's standard properties have no field for the company, so it is kept
                // as a custom property of that name. If it is absent the answer is an empty text
                // rather than an error.
                auto set = custom();
                if (!set->getPropertySetInfo()->hasPropertyByName(OUString("Company")))
                    return QString();
                return loVariant(set->getPropertyValue(OUString("Company")));
            }
            case 5:
                return dateOf(p->getModificationDate());
            case 6:
                return loQStr(p->getModifiedBy());
            case 7:
                return dateOf(p->getPrintDate());
            default:
                return 0;
            }
        });
    }
    void DoSetByIndex(int index, const QVariant &value) override
    {
        loCall([&] {
            auto p = props();
            const OUString text = loStr(value.toString());
            switch (index) {
            case 1:
                p->setAuthor(text);
                break;
            case 2:
                p->setTitle(text);
                break;
            case 3:
                p->setSubject(text);
                break;
            case 4:
                // DoAddCustom creates the property or overwrites it, so it does not matter whether
                // the company was set before. Its own loCall is nested here and shares the limit
                // already running.
                DoAddCustom(QStringLiteral("Company"), value.toString());
                break;
            case 5:
                p->setModificationDate(unoDate(value));
                break;
            case 6:
                p->setModifiedBy(text);
                break;
            case 7:
                p->setPrintDate(unoDate(value));
                break;
            default:
                break;
            }
        });
    }
    // Works in two separate calls: the index is first turned into a name, then the value is read
    // by that name.
    QString DoGetCustomByIndex(int index) override { return DoGetCustomByName(loCall([&] { return name(index); })); }
    QString DoGetCustomName(int index) override { return loCall([&] { return name(index); }); }
    QString DoGetCustomByName(const QString &n) override
    {
        return loCall([&] { return loVariant(custom()->getPropertyValue(loStr(n))).toString(); });
    }
    int DoGetCustomCount() override { return loCall([&] { return int(names().size()); }); }
    bool DoGetCustomExists(const QString &n) override
    {
        return loCall([&] { return bool(custom()->getPropertySetInfo()->hasPropertyByName(loStr(n))); });
    }
    void DoSetCustomByIndex(int index, const QString &value) override
    {
        loCall([&] { custom()->setPropertyValue(loStr(name(index)), Any(loStr(value))); });
    }
    // A property of the document cannot be renamed in place; the name stays.
    void DoSetCustomName(int, const QString &) override {}
    // The property must already exist; an unknown name is a UNO error and reaches the caller as
    // ELibreOfficeError. DoAddCustom is the method that also creates one.
    void DoSetCustomByName(const QString &n, const QString &value) override
    {
        loCall([&] { custom()->setPropertyValue(loStr(n), Any(loStr(value))); });
    }
    void DoAddCustom(const QString &n, const QString &value) override
    {
        loCall([&] {
            auto set = custom();
            // Adding a name that exists is an error in UNO, so an existing property is given the
            // new value instead.
            if (set->getPropertySetInfo()->hasPropertyByName(loStr(n))) {
                set->setPropertyValue(loStr(n), Any(loStr(value)));
                return;
            }
            Reference<css::beans::XPropertyContainer> container(set, UNO_QUERY_THROW);
            // The value is stored as text, and REMOVABLE marks the property as one that may be
            // deleted again.
            container->addProperty(loStr(n), css::beans::PropertyAttribute::REMOVABLE, Any(loStr(value)));
        });
    }

private:
    LoCore *m_core;
};

// ---------------------------------------------------------------- spreadsheet

class TOOSpreadSheet;

class TOOSpreadSheetSheet : public TOVAbstractSheet
{
public:
    using TOVAbstractSheet::TOVAbstractSheet;
    // A proxy for the sheet inside soffice, empty until a connect method fills it and after
    // DoRelease.
    Reference<css::sheet::XSpreadsheet> sheet;
    bool GetVisible() override;

protected:
    int DoGetIndex() override;
    QString DoGetName() override;
    void DoSetName(const QString &name) override;
    void DoSetVisible(bool visible) override;
    void DoActivate() override;
    void DoRelease() override { sheet.clear(); }
    void DoConnectByName(const QString &name) override;
    void DoConnectByIndex(int index) override;
};

class TOOSpreadSheetList : public TOVAbstractSheetList
{
public:
    using TOVAbstractSheetList::TOVAbstractSheetList;

protected:
    void DoInsert(int index) override;
    void DoInsertCopy(TOVAbstractSheet *sheet) override;
    void DoDelete(TOVAbstractSheet *sheet) override;
    void DoRelease() override {}
    int DoGetCount() override;
};

// A range is a proxy for cells in soffice, so its position is not kept here: address() asks for it
// each time. Moving or resizing replaces the proxy by a new one from the same sheet, through
// moveTo.
class TOOSpreadSheetRange : public TOVAbstractSheetRange
{
public:
    using TOVAbstractSheetRange::TOVAbstractSheetRange;
    Reference<css::table::XCellRange> range;

    QString GetFormula() override;
    bool GetAutoWrap() override;
    int GetRowHeight() override;
    void SetRowHeight(int height) override;
    int GetColWidth() override;
    void Delete(int mode) override;
    void Copy() override;
    void Cut() override;
    void Paste(int what) override;
    void Merge() override;
    void UnMerge() override;

protected:
    // The cast relies on TOOSpreadSheet::CreateSheet making nothing but TOOSpreadSheetSheet
    // objects. The result is an empty reference while that sheet is not connected.
    Reference<css::sheet::XSpreadsheet> sheetRef() const { return static_cast<TOOSpreadSheetSheet *>(Sheet())->sheet; }
    css::table::CellRangeAddress address();
    Reference<css::table::XCellRange> need();
    void moveTo(int left, int top, int right, int bottom);
    void DoSetRange(const QString &first, const QString &last) override;
    void DoConnectByName(const QString &name) override;
    QVariant DoGetValue() override;
    void DoSetValue(const QVariant &value) override;
    void DoSetFormula(const QString &formula) override;
    void DoSetAutoWrap(bool wrap) override;
    void DoSetColWidth(int width) override;
    void DoSetName(const QString &name) override;
    void DoInsert(int mode, int count) override;
    void DoAutoSizeColumns() override;
    void DoAutoSizeRows() override;
    int DoGetCol() override { return address().StartColumn; }
    void DoSetCol(int col) override;
    int DoGetWidth() override;
    void DoSetWidth(int width) override;
    int DoGetRow() override { return address().StartRow; }
    void DoSetRow(int row) override;
    int DoGetHeight() override;
    void DoSetHeight(int height) override;
    void DoSelect() override;
    void DoRelease() override { range.clear(); }
    void DoFixFloats() override;
};

// The overrides the spreadsheet and the word processor share: all go to the core.
template <class Base> class LoOffice : public Base
{
public:
    LoCore core;

    QString GetAppVersion() override { return core.appOpen ? QStringLiteral("1.1.4") : QString(); }
    bool GetAppOpen() override { return core.appOpen; }
    bool GetDocSaved() override { return core.Saved(); }
    // Headless: there is no window to show.
    TOVWindowState GetWindowState() override { return ovwsHidden; }
    // Without permission the request is dropped silently, whereas CallMacro raises an error. The
    // macro's answer is discarded here.
    void RunMacro(const QString &name, const QVariantList &args) override
    {
        if (this->AllowDocumentMacros)
            CallMacro(name, args);
    }
    // Through the document's script provider: a Basic macro of the document's libraries.
    // Loading never runs a document's event macros; a macro runs only when a caller that
    // allowed document macros asks for it by name.
    QVariant CallMacro(const QString &name, const QVariantList &args) override
    {
        if (!this->AllowDocumentMacros)
            throw EOVOfficeError(2011, QStringLiteral("RunMacro: document macros are not allowed"));
        if (!core.doc.is())
            throw EOVOfficeError(2010, QStringLiteral("RunMacro: no document is open"));
        return loCall([&] {
            Reference<css::script::provider::XScriptProviderSupplier> supplier(core.doc, UNO_QUERY_THROW);
            // The name is library, module and macro, so Standard.Module1.Main gives
            // vnd.sun.star.script:Standard.Module1.Main?language=Basic&location=document. The
            // location limits the search to macros stored in the document.
            Reference<css::script::provider::XScript> script = supplier->getScriptProvider()->getScript(
                loStr(QStringLiteral("vnd.sun.star.script:%1?language=Basic&location=document").arg(name)));
            Sequence<Any> params(args.size());
            for (int i = 0; i < args.size(); ++i)
                params.getArray()[i] = loAny(args[i]);
            // invoke requires these two for values the macro changes in its parameters; they are
            // not read, and only the return value goes back.
            Sequence<sal_Int16> outIndexes;
            Sequence<Any> outParams;
            return loVariant(script->invoke(params, outIndexes, outParams));
        });
    }
    TOVDocumentProperties *CreateDocProps() override { return new TOODocProps(this, &core); }

protected:
    // The export filter a file name asks for.
    virtual QString filterFor(const QString &fileName) = 0;
    virtual QString pdfFilter() = 0;
    virtual void load(const QString &fileName, bool asTemplate) = 0;

    bool DoGetDocOpen() override { return core.doc.is(); }
    QString DoGetDocName() override { return core.Name(); }
    void DoSetWindowState(TOVWindowState) override {}
    void DoOpenApp() override { core.OpenApp(); }
    void DoCloseApp(bool) override { core.CloseApp(); }
    void DoReleaseApp() override { core.Release(); }
    void DoNewDoc(const QString &templateFile) override { load(templateFile, true); }
    void DoOpenDoc(const QString &fileName) override { load(fileName, false); }
    void DoCloseDoc(bool) override { core.Close(); }
    // The filter follows the name the file will really get: the given one, or else the last saved
    // one. If both are empty Save stores in place and leaves the filter unused.
    void DoSaveDoc(const QString &fileName) override { core.Save(fileName, filterFor(fileName.isEmpty() ? core.savedAs : fileName)); }
    void DoSavePDF(const QString &fileName) override { core.StoreTo(fileName, pdfFilter()); }
    // Forgets the document without closing it in soffice; DoCloseDoc is the one that closes.
    void DoReleaseDoc() override
    {
        core.doc.clear();
        core.savedAs.clear();
    }
    bool DoCheckConnection() override
    {
        core.Check();
        return true;
    }
    // Loads a document and checks that it is of the wanted kind (XDocument).
    template <class XDocument> void loadChecked(const QString &fileName, bool asTemplate, const QString &factory, const QString &kind)
    {
        // An empty name means a blank document, made from the factory URL. The template flag is
        // then dropped, since there is no file to take as a template.
        const QString url = fileName.isEmpty() ? factory : loUrl(fileName);
        core.Load(url, asTemplate && !fileName.isEmpty());
        Reference<XDocument> document(core.doc, UNO_QUERY);
        // soffice opens whatever kind the file is, so a text file opened as a spreadsheet would
        // load without complaint. The query for the wanted interface shows the mismatch, and the
        // stray document is closed before the error is raised.
        if (!document.is()) {
            core.Close();
            throw ELibreOfficeError(QStringLiteral("The file %1 is not a %2 document.").arg(fileName, kind));
        }
    }
};

class TOOSpreadSheet : public LoOffice<TOVSpreadSheet>
{
public:
    // Called from this destructor and not left to the base class: while it runs the object is
    // still a TOOSpreadSheet, so virtual calls made during the release reach the overrides and
    // core still exists.
    ~TOOSpreadSheet() override { ReleaseOnDestroy(); }
    // The copied area is remembered as an address, not as cell contents. What Paste transfers is
    // whatever the source holds at that moment.
    css::table::CellRangeAddress clip{};
    bool clipValid = false;
    bool clipCut = false;

    Reference<css::sheet::XSpreadsheets> sheets()
    {
        Reference<css::sheet::XSpreadsheetDocument> document(core.doc, UNO_QUERY_THROW);
        return document->getSheets();
    }

    QString GetAppName() override { return QStringLiteral("OpenOffice.Org Calc"); }
    TOVAbstractSheet *CreateSheet() override { return new TOOSpreadSheetSheet(this); }
    TOVAbstractSheetList *CreateSheetList() override { return new TOOSpreadSheetList(this); }
    TOVAbstractSheetRange *CreateRange(TOVAbstractSheet *sheet) override { return new TOOSpreadSheetRange(this, sheet); }

protected:
    QString filterFor(const QString &fileName) override { return loSheetFilter(fileName); }
    QString pdfFilter() override { return QStringLiteral("calc_pdf_Export"); }
    void load(const QString &fileName, bool asTemplate) override
    {
        loadChecked<css::sheet::XSpreadsheetDocument>(fileName, asTemplate, QStringLiteral("private:factory/scalc"),
                                                      QStringLiteral("spreadsheet"));
    }
    bool DoGetNamedRangeExists(const QString &name) override
    {
        auto *active = static_cast<TOOSpreadSheetSheet *>(ActiveSheet());
        if (!active || !active->sheet.is())
            return false;
        // An unknown name makes getCellRangeByName throw, which loCall turns into
        // ELibreOfficeError; here that means no. A lost connection is answered the same way.
        try {
            return loCall([&] { return active->sheet->getCellRangeByName(loStr(name)).is(); });
        } catch (const ELibreOfficeError &) {
            return false;
        }
    }
};

TOOSpreadSheet *loBook(TOVSpreadSheet *office)
{
    // A static cast without a check: the office of these sheets and ranges is the TOOSpreadSheet
    // whose Create methods made them.
    return static_cast<TOOSpreadSheet *>(office);
}

// Returns the reason why a sheet may not have this name, or an empty text when it may. It reads
// the sheet names over UNO, so it belongs inside a loCall.
QString loSheetNameProblem(TOOSpreadSheet *book, const QString &name, const QString &current)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("A sheet name cannot be empty.");
    // Longer names do not survive in a workbook file.
    if (name.size() > 31)
        return QStringLiteral("The sheet name \"%1\" is longer than 31 characters.").arg(name);
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar ch : name)
        if (forbidden.contains(ch))
            return QStringLiteral("The sheet name \"%1\" contains the character \"%2\".").arg(name, ch);
    // Names are compared without regard to case, but the sheet's present name is skipped. Renaming
    // data to Data is therefore allowed, while a second sheet named DATA is refused.
    const auto names = book->sheets()->getElementNames();
    for (const OUString &n : names)
        if (loQStr(n).compare(name, Qt::CaseInsensitive) == 0 && loQStr(n) != current)
            return QStringLiteral("The workbook already has a sheet named \"%1\".").arg(name);
    return {};
}

bool TOOSpreadSheetSheet::GetVisible()
{
    return loCall([&] {
        bool visible = true;
        Reference<css::beans::XPropertySet>(sheet, UNO_QUERY_THROW)->getPropertyValue(OUString("IsVisible")) >>= visible;
        return visible;
    });
}

int TOOSpreadSheetSheet::DoGetIndex()
{
    // The position is not stored in the sheet; the sheet list is searched for this object.
    return Office()->Sheets()->IndexOfSheet(this);
}

QString TOOSpreadSheetSheet::DoGetName()
{
    return loCall([&] { return loQStr(Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->getName()); });
}

void TOOSpreadSheetSheet::DoSetName(const QString &name)
{
    loCall([&] {
        Reference<css::container::XNamed> named(sheet, UNO_QUERY_THROW);
        const QString problem = loSheetNameProblem(loBook(Office()), name, loQStr(named->getName()));
        if (!problem.isEmpty())
            throw ELibreOfficeError(problem);
        named->setName(loStr(name));
        // The name is read back because the office may keep or alter a name without raising an
        // error, and the caller would then look for a sheet that does not exist.
        if (loQStr(named->getName()) != name)
            throw ELibreOfficeError(QStringLiteral("The sheet cannot be named \"%1\".").arg(name));
    });
}

void TOOSpreadSheetSheet::DoSetVisible(bool visible)
{
    loCall([&] {
        Reference<css::beans::XPropertySet>(sheet, UNO_QUERY_THROW)->setPropertyValue(OUString("IsVisible"), Any(visible));
    });
}

void TOOSpreadSheetSheet::DoActivate()
{
    loCall([&] {
        Reference<css::frame::XModel> model(loBook(Office())->core.doc, UNO_QUERY_THROW);
        // Queried without the throwing form: a document that has no spreadsheet view simply keeps
        // its active sheet.
        Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY);
        if (view.is())
            view->setActiveSheet(sheet);
    });
}

void TOOSpreadSheetSheet::DoConnectByName(const QString &name)
{
    // A name that does not exist makes getByName throw, so sheet keeps its earlier value and the
    // caller gets an error.
    loCall([&] { loBook(Office())->sheets()->getByName(loStr(name)) >>= sheet; });
}

void TOOSpreadSheetSheet::DoConnectByIndex(int index)
{
    loCall([&] {
        Reference<css::container::XIndexAccess> all(loBook(Office())->sheets(), UNO_QUERY_THROW);
        all->getByIndex(index) >>= sheet;
    });
}

int TOOSpreadSheetList::DoGetCount()
{
    // With no document the count is zero instead of an error, so callers may ask before a workbook
    // is open.
    if (!loBook(Office())->core.doc.is())
        return 0;
    return loCall([&] {
        return int(Reference<css::container::XIndexAccess>(loBook(Office())->sheets(), UNO_QUERY_THROW)->getCount());
    });
}

void TOOSpreadSheetList::DoInsert(int index)
{
    loCall([&] {
        auto all = loBook(Office())->sheets();
        const int count = DoGetCount();
        // Numbering starts after the present count and goes up until a name is free. With three
        // sheets it tries Sheet 4 first, and if that exists, Sheet 5.
        int number = count + 1;
        while (all->hasByName(loStr(QStringLiteral("Sheet %1").arg(number))))
            ++number;
        // -1 means the end.
        all->insertNewByName(loStr(QStringLiteral("Sheet %1").arg(number)), sal_Int16(index < 0 ? count : index));
    });
}

void TOOSpreadSheetList::DoInsertCopy(TOVAbstractSheet *sheet)
{
    loCall([&] {
        auto all = loBook(Office())->sheets();
        const QString name = sheet->GetName();
        // The copy's name is kept within 31 characters, the limit loSheetNameProblem sets. If it
        // is taken, the base is cut to 26 to make room for the number: 26 plus the four characters
        // of " (2)" gives 30.
        QString copy = QStringLiteral("Copy of %1").arg(name).left(31);
        for (int n = 2; all->hasByName(loStr(copy)); ++n)
            copy = QStringLiteral("Copy of %1").arg(name).left(26) + QStringLiteral(" (%1)").arg(n);
        // The position equals the sheet count, so the copy becomes the last sheet.
        all->copyByName(loStr(name), loStr(copy), sal_Int16(DoGetCount()));
    });
}

void TOOSpreadSheetList::DoDelete(TOVAbstractSheet *sheet)
{
    loCall([&] { loBook(Office())->sheets()->removeByName(loStr(sheet->GetName())); });
}

// Gives the proxy or a clear error, so that the methods below do not call through an empty
// reference.
Reference<css::table::XCellRange> TOOSpreadSheetRange::need()
{
    if (!range.is())
        throw ELibreOfficeError(QStringLiteral("The range is not connected."));
    return range;
}

css::table::CellRangeAddress TOOSpreadSheetRange::address()
{
    // Each call is a round trip to soffice, which is why methods that need several corners fetch
    // the address once. Columns and rows are zero-based and the end ones belong to the range:
    // B2:C5 is columns 1 to 2 and rows 1 to 4.
    return loCall([&] { return Reference<css::sheet::XCellRangeAddressable>(need(), UNO_QUERY_THROW)->getRangeAddress(); });
}

void TOOSpreadSheetRange::DoSetRange(const QString &first, const QString &last)
{
    auto sheet = sheetRef();
    // An unconnected sheet is passed over in silence, and the range keeps what it had.
    if (!sheet.is())
        return;
    loCall([&] { range = sheet->getCellRangeByName(loStr(first + QLatin1Char(':') + last)); });
}

void TOOSpreadSheetRange::DoConnectByName(const QString &name)
{
    auto sheet = sheetRef();
    if (!sheet.is())
        return;
    loCall([&] { range = sheet->getCellRangeByName(loStr(name)); });
}

// A single cell comes back as a plain value, a larger range as a two-dimensional array. Callers
// therefore have to be ready for both forms.
QVariant TOOSpreadSheetRange::DoGetValue()
{
    return loCall([&]() -> QVariant {
        const auto rows = Reference<css::sheet::XCellRangeData>(need(), UNO_QUERY_THROW)->getDataArray();
        if (rows.getLength() == 1 && rows[0].getLength() == 1)
            return loVariant(rows[0][0]);
        const int width = rows.getLength() ? rows[0].getLength() : 0;
        // Both dimensions count from 1, rows first, while the UNO sequences count from 0; hence
        // the + 1 when the cells are copied.
        VariantArray2D result(1, rows.getLength(), 1, width);
        for (int r = 0; r < rows.getLength(); ++r)
            for (int c = 0; c < width && c < rows[r].getLength(); ++c)
                result.At(r + 1, c + 1) = loVariant(rows[r][c]);
        return QVariant::fromValue(result);
    });
}

// Writes one value into every cell of the range, or an array cell by cell from its top left
// corner. All cells go over in a single setDataArray call, because a call per cell would cost a
// round trip each.
void TOOSpreadSheetRange::DoSetValue(const QVariant &value)
{
    loCall([&] {
        const auto a = address();
        int height = a.EndRow - a.StartRow + 1;
        int width = a.EndColumn - a.StartColumn + 1;
        Reference<css::table::XCellRange> target = need();
        VariantArray2D array;
        const bool isArray = value.metaType() == QMetaType::fromType<VariantArray2D>();
        if (isArray) {
            array = value.value<VariantArray2D>();
            // An array laid the other way round goes in turned.
            if (array.Length(1) != height && array.Length(1) == width && array.Length(2) == height) {
                VariantArray2D turned;
                TransposeVarArray(array, turned);
                array = turned;
            }
            // The block written is the part the range and the array share: one call.
            height = qMin(height, array.Length(1));
            width = qMin(width, array.Length(2));
            if (height <= 0 || width <= 0)
                return;
            // setDataArray demands data of exactly the size of its range, so the target is cut
            // down to the same block.
            target = sheetRef()->getCellRangeByPosition(a.StartColumn, a.StartRow, a.StartColumn + width - 1,
                                                         a.StartRow + height - 1);
        }
        Sequence<Sequence<Any>> rows(height);
        auto *rowData = rows.getArray();
        for (int r = 0; r < height; ++r) {
            Sequence<Any> line(width);
            auto *cells = line.getArray();
            // The array may start at any index, so its lower bounds are added; a plain value is
            // repeated for each cell.
            for (int c = 0; c < width; ++c)
                cells[c] = loAny(isArray ? array.At(array.LowBound(1) + r, array.LowBound(2) + c) : value);
            rowData[r] = line;
        }
        Reference<css::sheet::XCellRangeData>(target, UNO_QUERY_THROW)->setDataArray(rows);
    });
}

QString TOOSpreadSheetRange::GetFormula()
{
    return loCall([&] {
        const auto rows = Reference<css::sheet::XCellRangeFormula>(need(), UNO_QUERY_THROW)->getFormulaArray();
        // For a larger range this is the formula of the top left cell.
        return rows.getLength() && rows[0].getLength() ? loQStr(rows[0][0]) : QString();
    });
}

void TOOSpreadSheetRange::DoSetFormula(const QString &formula)
{
    QString text = formula;
    // Translates spreadsheet references into the form setFormula reads. =SUM(Data!A1..B2) first
    // becomes =SUM(Data.A1..B2) and then =SUM(Data.A1:B2). The exclamation mark has to be replaced
    // first, for the two dots are searched for in the result.
    text.replace(QLatin1Char('!'), QLatin1Char('.'));
    text.replace(QStringLiteral(".."), QStringLiteral(":"));
    // The position is relative to the range, so the formula goes into its top left cell and the
    // other cells stay as they are.
    loCall([&] { need()->getCellByPosition(0, 0)->setFormula(loStr(text)); });
}

bool TOOSpreadSheetRange::GetAutoWrap()
{
    return loCall([&] {
        bool wrap = false;
        Reference<css::beans::XPropertySet>(need(), UNO_QUERY_THROW)->getPropertyValue(OUString("IsTextWrapped")) >>= wrap;
        return wrap;
    });
}

void TOOSpreadSheetRange::DoSetAutoWrap(bool wrap)
{
    loCall([&] {
        Reference<css::beans::XPropertySet>(need(), UNO_QUERY_THROW)->setPropertyValue(OUString("IsTextWrapped"), Any(wrap));
    });
}

namespace {

Reference<css::container::XIndexAccess> loRows(const Reference<css::table::XCellRange> &range)
{
    return Reference<css::container::XIndexAccess>(
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getRows(), UNO_QUERY_THROW);
}

Reference<css::container::XIndexAccess> loColumns(const Reference<css::table::XCellRange> &range)
{
    return Reference<css::container::XIndexAccess>(
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getColumns(), UNO_QUERY_THROW);
}

// Reads the size of the first row or column only, or returns -1 if there is none. The factor 36 is
// the one the setters multiply by: a height of 20 is sent as 720 and read back as 20, while 500
// gives 13.9 and is rounded to 14.
int loFirstSize(const Reference<css::container::XIndexAccess> &all, const char *property)
{
    if (all->getCount() == 0)
        return -1;
    sal_Int32 size = 0;
    Reference<css::beans::XPropertySet>(all->getByIndex(0), UNO_QUERY_THROW)->getPropertyValue(OUString::createFromAscii(property)) >>= size;
    return qRound(size / 36.0);
}

} // namespace

int TOOSpreadSheetRange::GetRowHeight()
{
    return loCall([&] { return loFirstSize(loRows(need()), "Height"); });
}

void TOOSpreadSheetRange::SetRowHeight(int height)
{
    loCall([&] {
        // The property is set on the whole collection of rows, so every row the range touches gets
        // this height in one call.
        Reference<css::beans::XPropertySet>(loRows(need()), UNO_QUERY_THROW)->setPropertyValue(OUString("Height"), Any(sal_Int32(height * 36)));
    });
}

int TOOSpreadSheetRange::GetColWidth()
{
    return loCall([&] { return loFirstSize(loColumns(need()), "Width"); });
}

void TOOSpreadSheetRange::DoSetColWidth(int width)
{
    loCall([&] {
        Reference<css::beans::XPropertySet>(loColumns(need()), UNO_QUERY_THROW)->setPropertyValue(OUString("Width"), Any(sal_Int32(width * 36)));
    });
}

void TOOSpreadSheetRange::DoSetName(const QString &name)
{
    loCall([&] {
        const auto a = address();
        Reference<css::beans::XPropertySet> document(loBook(Office())->core.doc, UNO_QUERY_THROW);
        Reference<css::sheet::XNamedRanges> names;
        document->getPropertyValue(OUString("NamedRanges")) >>= names;
        if (!names.is())
            throw ELibreOfficeError(QStringLiteral("The document keeps no range names."));
        // Checked beforehand so that the message can give the name that is taken.
        if (names->hasByName(loStr(name)))
            throw ELibreOfficeError(QStringLiteral("The workbook already has a range named \"%1\".").arg(name));
        // The name refers to the range itself.
        QString sheetName = Sheet()->GetName();
        // Inside a quoted sheet name an apostrophe is written twice. The range B2:D5 on a sheet
        // named O'Neil becomes $'O''Neil'.$B$2:$D$5. The dollar signs make it absolute, so the
        // name means the same cells wherever it is used.
        sheetName.replace(QStringLiteral("'"), QStringLiteral("''"));
        const QString content = QStringLiteral("$'%1'.$%2$%3:$%4$%5")
                                    .arg(sheetName, loColumnName(a.StartColumn))
                                    .arg(a.StartRow + 1)
                                    .arg(loColumnName(a.EndColumn))
                                    .arg(a.EndRow + 1);
        // UNO wants a base position for relative references. The content is absolute, so the top
        // left cell merely fills the parameter.
        css::table::CellAddress position;
        position.Sheet = a.Sheet;
        position.Column = a.StartColumn;
        position.Row = a.StartRow;
        names->addNewByName(loStr(name), loStr(content), position, 0);
    });
}

void TOOSpreadSheetRange::DoInsert(int mode, int count)
{
    // The mode is an index into this table: 0 shifts cells right, 1 shifts them down, 2 inserts
    // whole rows, 3 whole columns. The order is part of the interface, and the range check below
    // keeps the index inside it.
    static const css::sheet::CellInsertMode modes[] = {css::sheet::CellInsertMode_RIGHT, css::sheet::CellInsertMode_DOWN,
                                                       css::sheet::CellInsertMode_ROWS, css::sheet::CellInsertMode_COLUMNS};
    if (mode < 0 || mode > 3)
        throw ELibreOfficeError(QStringLiteral("Unknown insert mode %1.").arg(mode));
    loCall([&] {
        Reference<css::sheet::XCellRangeMovement> movement(sheetRef(), UNO_QUERY_THROW);
        // Each round inserts an area as large as the range, so two rows with a count of 3 in mode
        // 2 make six new rows. The address is asked for again every time, which takes in any shift
        // the previous insert caused. A count of zero or less inserts nothing.
        for (int i = 0; i < count; ++i)
            movement->insertCells(address(), modes[mode]);
    });
}

void TOOSpreadSheetRange::Delete(int mode)
{
    // The counterpart of the insert table with the same numbering: 0 closes the gap from the
    // right, 1 from below, 2 removes whole rows, 3 whole columns.
    static const css::sheet::CellDeleteMode modes[] = {css::sheet::CellDeleteMode_LEFT, css::sheet::CellDeleteMode_UP,
                                                       css::sheet::CellDeleteMode_ROWS, css::sheet::CellDeleteMode_COLUMNS};
    if (mode < 0 || mode > 3)
        throw ELibreOfficeError(QStringLiteral("Unknown delete mode %1.").arg(mode));
    loCall([&] { Reference<css::sheet::XCellRangeMovement>(sheetRef(), UNO_QUERY_THROW)->removeRange(address(), modes[mode]); });
}

// Copy and Cut remember the range; Paste copies or moves it within the document (the
// system clipboard is no business of a headless office).
void TOOSpreadSheetRange::Copy()
{
    // The address is fetched first; if that fails, the flags are untouched and an earlier copied
    // area stays usable.
    loBook(Office())->clip = address();
    loBook(Office())->clipValid = true;
    loBook(Office())->clipCut = false;
}

void TOOSpreadSheetRange::Cut()
{
    // Copy resets clipCut, so the flag has to be set after it.
    Copy();
    loBook(Office())->clipCut = true;
}

// The argument, which could ask for a part of the contents, is ignored: cells are transferred
// whole. Only the top left cell of this range matters as the destination; the size comes from the
// copied area.
void TOOSpreadSheetRange::Paste(int)
{
    TOOSpreadSheet *book = loBook(Office());
    if (!book->clipValid)
        return;
    loCall([&] {
        const auto a = address();
        css::table::CellAddress to;
        to.Sheet = a.Sheet;
        to.Column = a.StartColumn;
        to.Row = a.StartRow;
        Reference<css::sheet::XCellRangeMovement> movement(sheetRef(), UNO_QUERY_THROW);
        if (book->clipCut)
            movement->moveRange(to, book->clip);
        else
            movement->copyRange(to, book->clip);
    });
    // A cut area can be pasted once, as its cells have moved away. This comes after the call, so a
    // move that throws leaves the area ready for another try.
    if (book->clipCut)
        book->clipValid = false;
}

void TOOSpreadSheetRange::Merge()
{
    loCall([&] { Reference<css::util::XMergeable>(need(), UNO_QUERY_THROW)->merge(true); });
}

void TOOSpreadSheetRange::UnMerge()
{
    loCall([&] { Reference<css::util::XMergeable>(need(), UNO_QUERY_THROW)->merge(false); });
}

void TOOSpreadSheetRange::DoAutoSizeColumns()
{
    loCall([&] {
        // A one-time fit to the present contents, applied to all columns of the range together.
        Reference<css::beans::XPropertySet>(loColumns(need()), UNO_QUERY_THROW)->setPropertyValue(OUString("OptimalWidth"), Any(true));
    });
}

void TOOSpreadSheetRange::DoAutoSizeRows()
{
    loCall([&] {
        Reference<css::beans::XPropertySet>(loRows(need()), UNO_QUERY_THROW)->setPropertyValue(OUString("OptimalHeight"), Any(true));
    });
}

// Replaces the proxy by one for the given corners, zero-based and inclusive. The sheet must be
// connected, otherwise the range stays where it is.
void TOOSpreadSheetRange::moveTo(int left, int top, int right, int bottom)
{
    auto sheet = sheetRef();
    if (!sheet.is())
        return;
    loCall([&] { range = sheet->getCellRangeByPosition(left, top, right, bottom); });
}

int TOOSpreadSheetRange::DoGetWidth()
{
    const auto a = address();
    return a.EndColumn - a.StartColumn + 1;
}

int TOOSpreadSheetRange::DoGetHeight()
{
    const auto a = address();
    return a.EndRow - a.StartRow + 1;
}

void TOOSpreadSheetRange::DoSetCol(int col)
{
    const auto a = address();
    // The width is kept by moving both edges: B2:C5 set to column 4 runs from column 4 to 4 + (2 -
    // 1) = 5 and becomes E2:F5.
    moveTo(col, a.StartRow, col + (a.EndColumn - a.StartColumn), a.EndRow);
}

void TOOSpreadSheetRange::DoSetRow(int row)
{
    const auto a = address();
    moveTo(a.StartColumn, row, a.EndColumn, row + (a.EndRow - a.StartRow));
}

void TOOSpreadSheetRange::DoSetWidth(int width)
{
    const auto a = address();
    // The right edge belongs to the range, hence the minus one: a width of 3 from column 1 ends at
    // column 3. The width has to be at least 1, or the right edge would lie left of the left one.
    moveTo(a.StartColumn, a.StartRow, a.StartColumn + width - 1, a.EndRow);
}

void TOOSpreadSheetRange::DoSetHeight(int height)
{
    const auto a = address();
    moveTo(a.StartColumn, a.StartRow, a.EndColumn, a.StartRow + height - 1);
}

void TOOSpreadSheetRange::DoSelect()
{
    loCall([&] {
        Reference<css::frame::XModel> model(loBook(Office())->core.doc, UNO_QUERY_THROW);
        Reference<css::view::XSelectionSupplier> selection(model->getCurrentController(), UNO_QUERY);
        // Without a controller that supports selection the call has no effect and raises no error.
        if (selection.is())
            selection->select(Any(need()));
    });
}

void TOOSpreadSheetRange::DoFixFloats()
{
    // Only the text cells of the range are read; those whose whole text is a number
    // (starting with a digit, or a minus and a digit) are written back as numbers,
    // one block per run of text cells.
    loCall([&] {
        Reference<css::sheet::XCellRangesQuery> query(need(), UNO_QUERY_THROW);
        // STRING picks constant texts and leaves out formulas, even those that yield text. That
        // matters below, because a whole block is written back and would replace a formula by its
        // value.
        Reference<css::sheet::XSheetCellRanges> texts = query->queryContentCells(css::sheet::CellFlags::STRING);
        if (!texts.is())
            return;
        const Sequence<css::table::CellRangeAddress> areas = texts->getRangeAddresses();
        auto sheet = sheetRef();
        for (const css::table::CellRangeAddress &a : areas) {
            Reference<css::sheet::XCellRangeData> data(
                sheet->getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow), UNO_QUERY_THROW);
            Sequence<Sequence<Any>> rows = data->getDataArray();
            bool changed = false;
            auto *rowData = rows.getArray();
            for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
                auto *cells = rowData[r].getArray();
                for (sal_Int32 c = 0; c < rowData[r].getLength(); ++c) {
                    OUString text;
                    if (!(cells[c] >>= text))
                        continue;
                    const QString t = loQStr(text);
                    const bool numberLike =
                        !t.isEmpty() && (t.at(0).isDigit() || (t.size() > 1 && t.at(0) == QLatin1Char('-') && t.at(1).isDigit()));
                    bool ok = false;
                    const double number = numberLike ? t.toDouble(&ok) : 0.0;
                    if (ok) {
                        cells[c] <<= number;
                        changed = true;
                    }
                }
            }
            // A block with nothing to convert is not sent back, which saves a round trip.
            if (changed)
                data->setDataArray(rows);
        }
    });
}

// ---------------------------------------------------------------- word processor

const QString loUserMaster = QStringLiteral("com.sun.star.text.FieldMaster.User.");

// Variables are the user field masters of a text document. A variable is found by its full name,
// loUserMaster followed by the name given, and its value is the Content property, written as text.
class TOOWordProcessor : public LoOffice<TOVWordProcessor>
{
public:
    ~TOOWordProcessor() override { ReleaseOnDestroy(); }

    QString GetAppName() override { return QStringLiteral("OpenOffice.Org Write"); }

    void SetVariable(const QString &name, const QVariant &value) override
    {
        // Changes an existing variable; an unknown name makes getByName throw. Fields already in
        // the text may show the old value until DoRefreshVariables runs.
        loCall([&] { master(loUserMaster + name)->setPropertyValue(OUString("Content"), Any(loStr(textOf(value)))); });
    }
    QVariant GetVariable(const QString &name) override
    {
        return loCall([&] { return loVariant(master(loUserMaster + name)->getPropertyValue(OUString("Content"))); });
    }
    void SetVariableByIndex(int index, const QVariant &value) override
    {
        loCall([&] { master(userName(index))->setPropertyValue(OUString("Content"), Any(loStr(textOf(value)))); });
    }
    QVariant GetVariableByIndex(int index) override
    {
        return loCall([&] { return loVariant(master(userName(index))->getPropertyValue(OUString("Content"))); });
    }
    int GetVariableCount() override { return loCall([&] { return int(userNames().size()); }); }
    void SetVariableName(int index, const QString &name) override
    {
        // The index is turned into the full name at each call, so after a rename the variable
        // answers to the new name.
        loCall([&] { master(userName(index))->setPropertyValue(OUString("Name"), Any(loStr(name))); });
    }
    QString GetVariableName(int index) override
    {
        return loCall([&] { return loVariant(master(userName(index))->getPropertyValue(OUString("Name"))).toString(); });
    }

protected:
    QString filterFor(const QString &fileName) override { return loTextFilter(fileName); }
    QString pdfFilter() override { return QStringLiteral("writer_pdf_Export"); }
    void load(const QString &fileName, bool asTemplate) override
    {
        loadChecked<css::text::XTextDocument>(fileName, asTemplate, QStringLiteral("private:factory/swriter"),
                                              QStringLiteral("text"));
    }
    void DoAddVariable(const QString &name, const QVariant &value) override
    {
        loCall([&] {
            Reference<css::lang::XMultiServiceFactory> factory(core.doc, UNO_QUERY_THROW);
            // Field masters are created by the document itself, not by the office. Setting Name is
            // what files the new master under its full name, so that master() can find it
            // afterwards.
            Reference<css::beans::XPropertySet> created(
                factory->createInstance(OUString("com.sun.star.text.FieldMaster.User")), UNO_QUERY_THROW);
            created->setPropertyValue(OUString("Name"), Any(loStr(name)));
            created->setPropertyValue(OUString("Content"), Any(loStr(textOf(value))));
        });
    }
    void DoInsertVariableToEnd(const QString &name, const QString &comment) override
    {
        loCall([&] {
            Reference<css::text::XText> text = Reference<css::text::XTextDocument>(core.doc, UNO_QUERY_THROW)->getText();
            // Writes one line at the end of the document: the field showing the value, then " => "
            // and the comment, then a paragraph break, so the next variable starts on a line of
            // its own.
            Reference<css::text::XTextCursor> cursor = text->createTextCursor();
            cursor->gotoEnd(false);
            Reference<css::lang::XMultiServiceFactory> factory(core.doc, UNO_QUERY_THROW);
            Reference<css::text::XDependentTextField> field(factory->createInstance(OUString("com.sun.star.text.TextField.User")),
                                                           UNO_QUERY_THROW);
            // A user field has no content of its own and must be tied to its master before it goes
            // into the text. The variable therefore has to exist already.
            field->attachTextFieldMaster(master(loUserMaster + name));
            text->insertTextContent(Reference<css::text::XTextRange>(cursor, UNO_QUERY_THROW),
                                    Reference<css::text::XTextContent>(field, UNO_QUERY_THROW), true);
            // The cursor is sent to the end again so that the comment lands behind the field just
            // inserted.
            cursor->gotoEnd(false);
            text->insertString(Reference<css::text::XTextRange>(cursor, UNO_QUERY_THROW), loStr(QStringLiteral(" => ") + comment), false);
            text->insertControlCharacter(Reference<css::text::XTextRange>(cursor, UNO_QUERY_THROW),
                                         css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        });
    }
    void DoRefreshVariables() override
    {
        loCall([&] {
            Reference<css::text::XTextFieldsSupplier> supplier(core.doc, UNO_QUERY_THROW);
            Reference<css::util::XRefreshable>(supplier->getTextFields(), UNO_QUERY_THROW)->refresh();
        });
    }
    bool DoGetVariableExists(const QString &name) override
    {
        // Any failure counts as not present, also a lost connection, so a false answer does not
        // prove that soffice is running.
        try {
            return loCall([&] { return bool(masters()->hasByName(loStr(loUserMaster + name))); });
        } catch (const ELibreOfficeError &) {
            return false;
        }
    }

private:
    static QString textOf(const QVariant &value)
    {
        // A long text arrives as an array whose element -1 is the whole text.
        if (value.metaType() == QMetaType::fromType<VariantArray1D>()) {
            const VariantArray1D array = value.value<VariantArray1D>();
            // The first item stored is the lowest index, which holds the whole text; the pieces
            // after it are not needed. An empty array gives an empty text.
            return array.items.isEmpty() ? QString() : array.items.first().toString();
        }
        return value.toString();
    }
    Reference<css::container::XNameAccess> masters()
    {
        return Reference<css::text::XTextFieldsSupplier>(core.doc, UNO_QUERY_THROW)->getTextFieldMasters();
    }
    // Looks up by full name, so callers add loUserMaster themselves or pass a name from userName.
    // It throws for an unknown name and, like masters(), relies on the caller's loCall.
    Reference<css::beans::XPropertySet> master(const QString &fullName)
    {
        return Reference<css::beans::XPropertySet>(masters()->getByName(loStr(fullName)), UNO_QUERY_THROW);
    }
    // The user variables only: the other masters of a document (numbering ranges and
    // the like) are no variables, however many of them the office keeps.
    QStringList userNames()
    {
        QStringList list;
        const auto names = masters()->getElementNames();
        // The names are kept in full, prefix included, so they can go straight into master().
        for (const OUString &n : names)
            if (loQStr(n).startsWith(loUserMaster, Qt::CaseInsensitive))
                list << loQStr(n);
        return list;
    }
    QString userName(int index)
    {
        const QStringList list = userNames();
        // Variables count from zero, in the order the office lists them at this moment.
        if (index < 0 || index >= list.size())
            throw ELibreOfficeError(QStringLiteral("The document has no variable number %1.").arg(index));
        return list.at(index);
    }
};

template <class T> T *loConstruct()
{
    // AfterConstruction runs once the constructor has finished, so virtual calls in it reach the
    // overrides of T. If it throws, the unique_ptr frees the object; otherwise ownership goes to
    // the caller.
    std::unique_ptr<T> object(new T());
    object->AfterConstruction();
    return object.release();
}

} // namespace

// C linkage gives the entry points unmangled names, by which the program can find them in the
// loaded module. The caller owns the returned object. Creating it does not start soffice; opening
// the application does.
extern "C" Q_DECL_EXPORT TOVSpreadSheet *QiroLibreOfficeNewSpreadSheet()
{
    return loConstruct<TOOSpreadSheet>();
}

extern "C" Q_DECL_EXPORT TOVWordProcessor *QiroLibreOfficeNewWordProcessor()
{
    return loConstruct<TOOWordProcessor>();
}

// Ends the shared soffice. It may be called when nothing runs, and a later opening of the
// application starts a new process.
extern "C" Q_DECL_EXPORT void QiroLibreOfficeStop()
{
    LoInstance::Get().Stop();
}

// Zero means that no soffice is running.
extern "C" Q_DECL_EXPORT qint64 QiroLibreOfficeProcessId()
{
    return LoInstance::Get().Pid();
}

extern "C" Q_DECL_EXPORT void QiroLibreOfficeSetCallTimeout(int seconds)
{
    // Counts from the next outermost call on. A longer value also lengthens the time allowed for
    // starting, once it exceeds the 120 seconds given there.
    LoInstance::Get().CallTimeout = seconds;
}
