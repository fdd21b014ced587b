/*
 * Gathers what is known about an error and passes it on as a report, through the report window or
 * without it. An active trap listens to the whole application, remembering recent keys and the
 * last click, and gets exceptions through its event object. HandleError collects the text section
 * by section in m_reportInfo and runs the window, which calls back into DoSend and so OnSend;
 * SendSilently collects other sections and calls DoSend directly. m_busy is shared by both and
 * admits one report at a time. A terminate handler leads uncaught exceptions into the same path
 * and then ends the process.
 */
#include "framework/ui/exceptiontrap.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"
#include "framework/appevents.h"
#include "framework/errorreport.h"
#include "framework/filehelpers.h"
#include "framework/systeminfo.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/errorriportform.h"
#include "framework/ui/logviewerform.h"
#include "framework/ui/rpcappmainform.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QStorageInfo>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sys/sysinfo.h>

namespace {

// Set by the constructor and cleared by the destructor; the terminate handler finds the trap
// through it.
TZCustomExceptionTrap *g_trap = nullptr;
// Atomic, so that it can be read and set from different threads without a lock.
std::atomic<bool> g_interactive{false};

QString objectClassName(const QObject *o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

QString text(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

} // namespace

namespace qiro {

bool InteractiveErrorReports()
{
    return g_interactive;
}

void SetInteractiveErrorReports(bool on)
{
    g_interactive = on;
}

// Interactive overrules automatic: only automatic on with interactive off gives a report that does
// not ask. The report window reads this once, in its constructor.
bool ErrorReportIsInteractive()
{
    return !qiro::AutomaticErrorReports() || InteractiveErrorReports();
}

} // namespace qiro

namespace qiro::detail {

// Names the held keys in a fixed order: Ctrl and Alt together give "[ALT+CTRL]", and no key gives
// an empty text without brackets.
QString ShiftStateText(quint8 shiftState)
{
    QStringList held;
    if (shiftState & ssAlt)
        held << QStringLiteral("ALT");
    if (shiftState & ssCtrl)
        held << QStringLiteral("CTRL");
    if (shiftState & ssShift)
        held << QStringLiteral("SHIFT");
    return held.isEmpty() ? QString() : u'[' + held.join(u'+') + u']';
}

// The code is a plain key without modifiers, so 0x41 gives "A". A code without a name is written
// in hexadecimal and is not lost from the list.
QString KeyNameText(quint32 keyData)
{
    const QString name = QKeySequence(QKeyCombination::fromCombined(int(keyData))).toString(QKeySequence::PortableText);
    return name.isEmpty() ? QStringLiteral("Key 0x%1").arg(keyData, 0, 16) : name;
}

// Returns the end of the log from the 100th last counted line on. Lines without a time stamp, such
// as the continuation of a message, and debug lines are not counted but stay in the result, which
// can therefore be longer than 100 lines. With fewer counted lines the whole log is returned.
QStringList LogTail(const QStringList &lines)
{
    auto counts = [](const QString &line) {
        // Tests the shape of the stamp by its separators only. The length test comes first and
        // protects the index accesses on short or empty lines.
        return line.size() >= 23 && line[4] == u'-' && line[7] == u'-' && line[10] == u' ' && line[13] == u':' &&
               line[16] == u':' && line[19] == u'.' && !line.contains(QLatin1String("DEBUG:"));
    };
    qsizetype start = 0;
    int counted = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (counts(lines[i]) && ++counted == 100) {
            start = i;
            break;
        }
    }
    return lines.mid(start);
}

// Any echo mode but Normal counts, including the one that shows nothing at all. A null widget or
// one that is not a line edit gives false.
bool IsSecretInput(const QWidget *widget)
{
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

} // namespace qiro::detail

// The test comes before anything is registered: when a second trap throws here, its destructor
// does not run and the first one stays in place.
TZCustomExceptionTrap::TZCustomExceptionTrap(QObject *owner) : QObject(owner)
{
    if (g_trap)
        throw Exception(QStringLiteral("Only one ExceptionTrap component can be created"));
    g_trap = this;
    qiro::InstallLastChanceHandler();
}

// The terminate handler stays installed. Without a trap it still writes the error to stderr.
TZCustomExceptionTrap::~TZCustomExceptionTrap()
{
    if (g_trap == this)
        g_trap = nullptr;
}

TZCustomExceptionTrap *TZCustomExceptionTrap::Instance()
{
    return g_trap;
}

TZExceptionTrap::TZExceptionTrap(QObject *owner) : TZCustomExceptionTrap(owner)
{
    setObjectName(QStringLiteral("ExceptionTrap"));
    // Error dialogs keep the place of the trap's report while it can report.
    SetErrorDialogExtraPlace([this] { return !m_busy; });
}

// The function given to the error dialogs captures this object, so it must be taken away before
// the object is gone. SetActive then unhooks the event filter, and does nothing if the trap is not
// active.
TZExceptionTrap::~TZExceptionTrap()
{
    SetErrorDialogExtraPlace({});
    SetActive(false);
}

// Both directions start from an empty report and an empty key list, so nothing recorded before a
// switch appears in a later report. Setting the current state again changes nothing.
void TZExceptionTrap::SetActive(bool on)
{
    if (on == m_active)
        return;
    if (on) {
        clearReport();
        m_keys.clear();
        m_events = new TZAppEvents(this);
        m_events->OnException = [this](QObject *sender, const Exception &e) { TrapException(sender, e); };
        // Without an application object the trap still becomes active, but keys and clicks are not
        // recorded. The flag remembers whether there is a filter to remove.
        if (!m_filterInstalled && qApp) {
            qiro::EnsureFormKeyPreview();
            qApp->installEventFilter(this);
            m_filterInstalled = true;
        }
    } else {
        if (m_filterInstalled && qApp)
            qApp->removeEventFilter(this);
        m_filterInstalled = false;
        delete m_events;
        m_events = nullptr;
        m_keys.clear();
        clearReport();
    }
    // Set last: until then HandleError still takes the path of the previous state.
    m_active = on;
}

// Installed on the application, so it sees the events of all its objects before they do. It
// returns false to let them pass, except for the hot key that opened a report.
bool TZExceptionTrap::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt delivers a click to the native window object as well as to the widget; only the
        // widget's event counts. The last press or release wins and becomes the point the arrow
        // shows.
        if (watched->isWidgetType() &&
            (mouse->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))
            m_errorPoint = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::KeyPress: {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            break;
        // A key travels from the window to the focus widget and back up its parents:
        // it counts once, where it was typed.
        QWidget *focus = w->window()->focusWidget();
        // With a focus widget only the event sent to that widget is taken; without one, only the
        // event sent to the window itself.
        if (focus ? w != focus : !w->isWindow())
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        quint8 shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= ssShift;
        if (key->modifiers() & Qt::AltModifier)
            shift |= ssAlt;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= ssCtrl;
        // A key held down takes one place in the list, not one for each repeat. Keys typed into a
        // masked line edit are left out.
        if (!key->isAutoRepeat() && !qiro::detail::IsSecretInput(focus ? focus : w))
            RecordKey(quint32(key->key()), shift);
        // Only the press opens a report: a release after the window closed would open a second one.
        if (key->key() == Qt::Key_F12 && (shift & ssAlt) && (shift & ssCtrl) && !m_inHotKey) {
            // The report window runs its own event loop inside HandleError, so key events come
            // back into this filter before the call returns. The flag keeps them from opening
            // another report and is cleared on both ways out. With neither sender nor exception
            // the result is a user report.
            m_inHotKey = true;
            try {
                HandleError(nullptr, nullptr, false, false, 0, QString());
            } catch (...) {
                m_inHotKey = false;
                throw;
            }
            m_inHotKey = false;
            // The key is spent on the report. Left to travel on, it would go up to the window
            // once the report closed; the report took the focus away, so the window, with no
            // focus widget now, would take the key for its own and open a second report.
            key->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

TZRPCErrorRiportForm *TZExceptionTrap::RiportForm() const
{
    return m_form.data();
}

// Keeps the last MaxKeys entries: when the list is full, the oldest one goes before the new one is
// added.
void TZExceptionTrap::RecordKey(quint32 keyData, quint8 shiftState)
{
    if (m_keys.size() >= MaxKeys)
        m_keys.removeFirst();
    m_keys.append({keyData, shiftState});
}

void TZExceptionTrap::TrapException(QObject *sender, const Exception &e)
{
    HandleError(sender, &e, false, false, 0, QString());
}

// The last step of both the window and the silent path. A missing OnSend is an error, so a report
// cannot vanish while the caller believes it was sent. The picture may be null and belongs to the
// caller, so a handler that needs it later has to copy it.
void TZExceptionTrap::DoSend(const QString &user, const QString &email, const QString &phone,
                             const QString &comment, const QImage *picture, QPoint errorPos, QPoint panelPos)
{
    if (!OnSend)
        throw Exception(QStringLiteral("Fatal: Exception riport event not set!"));
    OnSend(this, user, email, phone, comment, picture, errorPos, panelPos);
}

// Clears the support and sender texts too. In HandleError this happens before OnBeforeShowForm,
// whose handler can fill them for the window.
void TZExceptionTrap::clearReport()
{
    m_reportInfo.clear();
    SupportText.clear();
    SenderName.clear();
    SenderEmail.clear();
    SenderPhone.clear();
}

// Separates a section from the one before: an empty line, the separator and, on request, another
// empty line.
void TZExceptionTrap::beginSection(bool blankAfter)
{
    m_reportInfo << QString() << qiro::ReportSeparator();
    if (blankAfter)
        m_reportInfo << QString();
}

// Describes who reported what. A null exception makes it a user report, and a null sender is
// stated as such.
void TZExceptionTrap::collectSenderSection(QObject *sender, const Exception *e, const QString &comment,
                                           bool withComment)
{
    beginSection(true);
    m_reportInfo << (e ? QStringLiteral("This is an error riport") : QStringLiteral("This is a user riport"));
    if (m_activeForm) {
        // All values go into one arg call, so a percent sign inside a name is not taken for a
        // placeholder.
        m_reportInfo << QStringLiteral("Active form: %1:%2").arg(objectClassName(m_activeForm), m_activeForm->objectName());
        if (QWidget *control = m_activeForm->focusWidget())
            m_reportInfo << QStringLiteral("Active control: %1:%2").arg(objectClassName(control), control->objectName());
    } else {
        m_reportInfo << QStringLiteral("There is no active form");
    }
    // Three cases: no sender, a sender with a parent, and one without. A button b_ok on the form
    // MainForm gives "Sender: MainForm.b_ok (class: QPushButton)".
    if (!sender)
        m_reportInfo << QStringLiteral("Sender is nil");
    else if (QObject *owner = sender->parent())
        m_reportInfo << QStringLiteral("Sender: %1.%2 (class: %3)")
                            .arg(owner->objectName(), sender->objectName(), objectClassName(sender));
    else
        m_reportInfo << QStringLiteral("Sender: %1 (class: %2)").arg(sender->objectName(), objectClassName(sender));
    // The message is appended instead of being passed to arg, so text such as %1 inside it stays
    // as it is.
    if (e)
        m_reportInfo << QStringLiteral("Error %1 with message ").arg(QString::fromLatin1(e->ClassName())) + u'"' +
                            e->Message() + u'"';
    else
        m_reportInfo << QStringLiteral("Exception is nil");
    // SendSilently switches this off because it hands the comment to DoSend separately.
    if (withComment && !comment.isEmpty())
        m_reportInfo << QStringLiteral("Comment:") << comment;
}

void TZExceptionTrap::collectApplicationSection()
{
    beginSection(false);
    m_reportInfo << QStringLiteral("Client version: ") + GetVersionString(QString());
    const QVariant meta = JsonReadVar(qiro::ProcessServerInfo(), QStringLiteral("meta"));
    m_reportInfo << QStringLiteral("Server version: ") + JsonReadStr(meta, QStringLiteral("version"));
    m_reportInfo << QString();
}

// Leaves out the whole section when nothing was recorded. The filter records a key before it tests
// for the hot key, so a report opened that way normally ends with F12 [ALT+CTRL].
void TZExceptionTrap::collectKeySection()
{
    if (m_keys.isEmpty())
        return;
    beginSection(true);
    m_reportInfo << QStringLiteral("Last keys pressed:");
    for (const TKeyData &k : m_keys) {
        const QString shift = qiro::detail::ShiftStateText(k.ShiftState);
        m_reportInfo << qiro::detail::KeyNameText(k.KeyData) + u' ' + shift;
    }
    m_reportInfo << QString();
}

// The heading is written even when there is no main window or log viewer; the section then simply
// has no lines. The log is taken from the text shown in the viewer.
void TZExceptionTrap::collectLogSection()
{
    beginSection(true);
    m_reportInfo << QStringLiteral("Last log lines:");
    TZApplicationCore *core = qiro::ApplicationCore();
    TZRPCApplicationMainForm *window = core ? core->RpcMainForm() : nullptr;
    if (!window)
        return;
    TZLogViewerForm *viewer = window->GetLogViewer();
    if (viewer && viewer->CurrentLogMemo)
        m_reportInfo << qiro::detail::LogTail(viewer->CurrentLogMemo->toPlainText().split(u'\n'));
}

// Used by SendSilently only; a report shown in the window does not contain it.
void TZExceptionTrap::collectSystemSection()
{
    beginSection(true);
    TZSysInfo info;
    m_reportInfo << info.Windows() << info.OSVersion();
    m_reportInfo << QStringLiteral("CPU: %1 %2 (%3)").arg(info.CPUVendor(), info.CPUModel(), info.CPUSpeed());
    struct sysinfo si = {};
    // When the call fails, the three memory lines are left out and the report goes on.
    if (::sysinfo(&si) == 0) {
        // The kernel gives its sizes in units of mem_unit bytes; zero is treated as one byte, so
        // the sizes do not all turn into zero.
        const quint64 unit = si.mem_unit ? si.mem_unit : 1;
        const quint64 mb = 1048576;
        const quint64 total = si.totalram * unit, avail = si.freeram * unit + si.bufferram * unit;
        // Buffers count as free. With 8000 MB in total and 2000 MB available the usage is 100 - 25
        // = 75%. A total of zero gives 0 and avoids the division.
        m_reportInfo << QStringLiteral("RAM: %1MB (free: %2MB) Usage: %3%")
                            .arg(total / mb)
                            .arg(avail / mb)
                            .arg(total ? int(100 - avail * 100 / total) : 0);
        m_reportInfo << QStringLiteral("Page file size: %1MB (free: %2MB)")
                            .arg(si.totalswap * unit / mb)
                            .arg(si.freeswap * unit / mb);
        m_reportInfo << QStringLiteral("Virtual memory: %1MB (free: %2MB)")
                            .arg((si.totalram + si.totalswap) * unit / mb)
                            .arg((si.freeram + si.freeswap) * unit / mb);
    }
    m_reportInfo << QStringLiteral("Computer name: ") + GetHostNameText();
    m_reportInfo << QStringLiteral("Domain name: ") + GetDnsDomain();
}

// Adds one NAME=value line for each variable of the process. Used by SendSilently only.
void TZExceptionTrap::collectEnvironmentSection()
{
    beginSection(true);
    m_reportInfo << QStringLiteral("Enviroment:");
    m_reportInfo << QProcessEnvironment::systemEnvironment().toStringList();
}

// Used by SendSilently only. Each mounted volume that is ready is called fixed, whatever kind of
// device it is.
void TZExceptionTrap::collectDriveSection()
{
    beginSection(true);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        m_reportInfo << QStringLiteral("Drive: %1").arg(volume.rootPath());
        m_reportInfo << QStringLiteral("Type: ") + (volume.isReady() ? QStringLiteral("fixed")
                                                                      : QStringLiteral("Unknown drive type"));
        // Such a volume has no usable name or size, so only its path and the unknown type are
        // reported.
        if (!volume.isReady())
            continue;
        if (!volume.displayName().isEmpty())
            m_reportInfo << QStringLiteral("Volume: ") + volume.displayName();
        if (!volume.fileSystemType().isEmpty())
            m_reportInfo << QStringLiteral("File system: ") + QString::fromLatin1(volume.fileSystemType());
        m_reportInfo << QStringLiteral("Total size: %1MB; free: %2MB")
                            .arg(volume.bytesTotal() / 1048576)
                            .arg(volume.bytesAvailable() / 1048576);
    }
    m_reportInfo << QString();
}

// The common entry for exceptions, the hot key and direct calls. It returns only after the report
// window has closed, since the window is run modally inside it. An inactive trap shows the facts
// in a plain message instead.
void TZExceptionTrap::HandleError(QObject *sender, const Exception *e, bool automatic, bool interactive,
                                  quintptr address, const QString &comment)
{
    Q_UNUSED(address);
    if (!m_active) {
        QStringList lines;
        if (e)
            lines << AdvFormat(text(-10065, "Error %s with message:%b%s"),
                                   {QString::fromLatin1(e->ClassName()), e->Message()});
        if (sender)
            lines << AdvFormat(text(-10066, "Sender object is %s:%s"), {objectClassName(sender), sender->objectName()});
        if (!comment.isEmpty())
            lines << AdvFormat(text(-10068, "User comment: %s"), {comment});
        if (lines.isEmpty())
            lines << text(-10069, "Trevix error riport was called, but there is nothing to report");
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain, lines.join(QStringLiteral("\r\n")));
        return;
    }
    // The open report window keeps processing events, so another error can arrive while this
    // method is still running. It gets a message and not a second window.
    if (m_busy) {
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                              text(-10070, "Trevix is already trying to send a previous error riport"));
        return;
    }
    m_busy = true;
    // Taken before the report window opens, which would otherwise be the active one itself.
    m_activeForm = QApplication::activeWindow();
    TScreenCursorGuard cursor(qiro::CursorHourGlass);
    const bool savedAutomatic = qiro::AutomaticErrorReports();
    // The flags must be set before the form is created, because its constructor reads the mode.
    // Automatic true with interactive false sends without asking; with both true the user is
    // asked.
    qiro::SetInteractiveErrorReports(interactive);
    if (automatic)
        qiro::SetAutomaticErrorReports(true);
    // Has to run on both ways out. If m_busy stayed set, each later report would be refused, and a
    // changed automatic flag would apply to all reports after this one.
    auto restore = [&] {
        qiro::SetAutomaticErrorReports(savedAutomatic);
        m_activeForm = nullptr;
        m_busy = false;
    };
    try {
        clearReport();
        collectSenderSection(sender, e, comment, true);
        collectApplicationSection();
        collectKeySection();
        collectLogSection();
        ShowRiportForm(e, true);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Owns the form for its whole life: it is created without a parent and deleted here, also when an
// exception passes through. If a window is already open, that one is brought to the front and its
// texts stay unchanged.
void TZExceptionTrap::ShowRiportForm(const Exception *e, bool withPicture)
{
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    // Called before the texts are copied into the form, so SupportText and the sender data set by
    // the handler reach this window.
    if (OnBeforeShowForm)
        OnBeforeShowForm(this);
    auto *form = new TZRPCErrorRiportForm(this);
    m_form = form;
    form->ErrorPoint = m_errorPoint;
    form->ReportInfoText = m_reportInfo.join(QStringLiteral("\r\n"));
    form->SupportText = SupportText;
    form->SenderName = SenderName;
    form->SenderEmail = SenderEmail;
    form->SenderPhone = SenderPhone;
    form->CaptureMode = gmDesktop;
    form->EnhancedMode = EnhancedMode;
    form->JpegQuality = CompressionQuality;
    form->memo_error->setPlainText(e ? e->Message() : text(-10064, "User riport - no system error message"));
    // In automatic mode this does not bring a picture back: CaptureBackground takes none, so there
    // is nothing to show or send.
    form->cb_picture->setChecked(withPicture);
    try {
        // Must follow the assignments above, since it copies the fields into the controls. exec
        // then blocks until the user or the timer ends the window, and DoSend is called from
        // inside it.
        form->PrepareReportWindow();
        form->exec();
    } catch (...) {
        delete form;
        throw;
    }
    delete form;
}

// Sends without a window and without asking. Where HandleError shows a message, this method throws
// when the trap is inactive or busy, so the caller learns that nothing was sent. The report has
// the system, environment and drive sections in place of the keys and the log.
void TZExceptionTrap::SendSilently(QObject *sender, const Exception *e, const QString &comment)
{
    if (!m_active || m_busy)
        throw Exception(text(-10038, "Trevix error riporting is not active"));
    m_silent = true;
    if (OnBeforeShowForm)
        OnBeforeShowForm(this);
    m_busy = true;
    auto restore = [this] {
        m_busy = false;
        m_silent = false;
    };
    try {
        TScreenCursorGuard cursor(qiro::CursorHourGlass);
        clearReport();
        collectSenderSection(sender, e, comment, false);
        collectApplicationSection();
        collectSystemSection();
        collectEnvironmentSection();
        collectDriveSection();
        // There is no picture, and (-1, -1) stands for both missing positions. The sender data is
        // empty and the comment travels as its own argument.
        DoSend(QString(), QString(), QString(), comment, nullptr, QPoint(-1, -1), QPoint(-1, -1));
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// ---------------------------------------------------------------------------------------
// The last-chance handler.

namespace {

// The handler found at installation; it is put back on removal and while the trap works on an
// uncaught exception.
std::terminate_handler g_previousTerminate = nullptr;
bool g_lastChanceInstalled = false;

// Flushes at once because the process ends through _Exit, which need not write out buffered text.
void writeOut(const QString &message)
{
    const QByteArray bytes = message.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Called by std::terminate and must not return, so both branches lead to _Exit. The report window
// is used only with a trap, on the GUI thread and with an exception at hand; in other cases the
// error goes to stderr, since Qt widgets may not be used from another thread.
void lastChanceHandler()
{
    const std::exception_ptr current = std::current_exception();
    auto *trap = qobject_cast<TZExceptionTrap *>(TZCustomExceptionTrap::Instance());
    const bool guiThread = qApp && QThread::currentThread() == qApp->thread();
    if (trap && guiThread && current) {
        // If the reporting itself ends in std::terminate, the previous handler takes over and this
        // one is not entered again.
        std::set_terminate(g_previousTerminate);
        QString failure;
        try {
            // The inner try rethrows the exception to find its type and passes it to the trap as
            // an Exception. What the reporting throws leaves the inner handlers and is caught by
            // the outer ones, which put it into failure.
            try {
                std::rethrow_exception(current);
            } catch (const Exception &e) {
                trap->TrapException(trap, e);
            } catch (const std::exception &e) {
                trap->TrapException(trap, Exception(QString::fromLocal8Bit(e.what())));
            } catch (...) {
                trap->TrapException(trap, Exception(QStringLiteral("Unknown exception")));
            }
        } catch (const Exception &e) {
            failure = QStringLiteral("Exception %1 with message %2").arg(QString::fromLatin1(e.ClassName()), e.Message());
        } catch (const std::exception &e) {
            failure = QStringLiteral("Exception std::exception with message %1").arg(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            failure = QStringLiteral("Exception unknown with message ");
        }
        std::set_terminate(lastChanceHandler);
        // An empty text means the reporting went through. Otherwise the message goes to stderr
        // first, so it is kept even if the dialog cannot be shown.
        if (!failure.isEmpty()) {
            const QString message = QStringLiteral("Trevix exception riporting caused the following error:\r\n") + failure;
            writeOut(message);
            AppMessageDlg(message, mtError, mbOK, mbOK, QStringLiteral("Application error"));
        }
    } else {
        QString what = QStringLiteral("Unknown exception");
        // Null when std::terminate was called with no exception being handled; rethrowing a null
        // pointer is not allowed.
        if (current) {
            try {
                std::rethrow_exception(current);
            } catch (const Exception &e) {
                what = QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message());
            } catch (const std::exception &e) {
                what = QString::fromLocal8Bit(e.what());
            } catch (...) {
            }
        } else {
            what = QStringLiteral("terminate called without an active exception");
        }
        writeOut(QStringLiteral("Unhandled exception: ") + what);
    }
    std::fflush(stdout);
    // Ends the process with code 1 without running static destructors or exit handlers, which
    // could fail in the state the program is in. It need not flush either, hence the flush of
    // stdout before it.
    std::_Exit(1);
}

} // namespace

namespace qiro {

void InstallLastChanceHandler()
{
    // A second installation would store lastChanceHandler as its own predecessor and lose the real
    // one.
    if (g_lastChanceInstalled)
        return;
    g_previousTerminate = std::set_terminate(lastChanceHandler);
    g_lastChanceInstalled = true;
}

// Puts the earlier handler back and clears the flag, so the handler can be installed again later.
void RemoveLastChanceHandler()
{
    if (!g_lastChanceInstalled)
        return;
    std::set_terminate(g_previousTerminate);
    g_lastChanceInstalled = false;
}

} // namespace qiro
