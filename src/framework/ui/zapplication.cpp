#include "framework/ui/zapplication.h"

#include "base/exception.h"
#include "base/formatsettings.h"
#include "framework/appevents.h"
#include "rpc/httpclient.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStringList>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the signal handler may only write a byte; the main thread reads it.
int g_signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    const int saved = errno;
    // A request that waits for a silent server would keep the main thread from ever
    // reading the pipe.
    qiro::HttpClient::InterruptTransfers();
    const char byte = 1;
    if (g_signalPipe[1] >= 0) [[maybe_unused]]
        const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

namespace {

// The application's style, as the platform chose it, with one difference. A menu bar asks
// the style for its extension button's icon while it is made, and the common style reads
// that icon from image files without naming their format: the image reader then loads every
// image plugin (and their libraries) to ask whether it reads them, at start, before the first
// window shows. The files are PNG: read as such, nothing is loaded.
class TZApplicationStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const override
    {
        QStringList files;
        const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
        if (pixmap == SP_ToolBarHorizontalExtensionButton) {
            const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
            const QString stem = direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl-")
                                                              : QStringLiteral("toolbar-ext-h-");
            for (const char *size : {"8", "16", "32"})
                files.append(folder + stem + QLatin1String(size) + QStringLiteral(".png"));
        } else if (pixmap == SP_ToolBarVerticalExtensionButton) {
            for (const char *size : {"5", "10", "20"})
                files.append(folder + QStringLiteral("toolbar-ext-v-") + QLatin1String(size) + QStringLiteral(".png"));
        }
        QIcon icon;
        for (const QString &file : files) {
            QImageReader reader(file, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon.isNull() ? QProxyStyle::standardIcon(pixmap, option, widget) : icon;
    }

    using QProxyStyle::polish;
    // A number box writes its figure with the program's decimal separator, as every
    // other field and grid does, not with the system locale's ("0,00", not "0.00").
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (auto *box = qobject_cast<QDoubleSpinBox *>(widget)) {
            const bool comma = TFormatSettings::Current().DecimalSeparator == QLatin1Char(',');
            QLocale locale = comma ? QLocale(QLocale::Hungarian, QLocale::Hungary) : QLocale::c();
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            if (box->locale().decimalPoint() != locale.decimalPoint())
                box->setLocale(locale);
        }
    }
};

} // namespace

TZApplication::TZApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Keyed by name: the style the platform or the command line chose stays the base.
    setStyle(new TZApplicationStyle(style()->name()));
    if (!TZAppEventsList::Instance())
        TZAppEventsList::CreateInstance();
    QObject::connect(this, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) {
        if (TZAppEventsList *list = TZAppEventsList::Instance())
            list->DoActiveControlChange(this);
    });
    QObject::connect(this, &QGuiApplication::focusWindowChanged, this, [this](QWindow *) {
        if (TZAppEventsList *list = TZAppEventsList::Instance())
            list->DoActiveFormChange(this);
    });
    QObject::connect(this, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                         TZAppEventsList *list = TZAppEventsList::Instance();
                         if (!list)
                             return;
                         if (state == Qt::ApplicationActive)
                             list->DoActivate(this);
                         else if (state == Qt::ApplicationInactive)
                             list->DoDeactivate(this);
                     });
    InstallTerminationSignals();
}

TZApplication::~TZApplication()
{
    RemoveTerminationSignals();
}

bool TZApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        if (event->type() == QEvent::LocaleChange && receiver == this) {
            if (TZAppEventsList *list = TZAppEventsList::Instance())
                list->DoSettingsChanged();
        }
        return QApplication::notify(receiver, event);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(receiver, e);
    } catch (const std::exception &e) {
        TZAppEventsList::HandleException(receiver, Exception(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void TZApplication::SetTerminationHandler(TerminationHandler handler)
{
    m_terminationHandler = std::move(handler);
    if (m_terminationPending && m_terminationHandler) {
        m_terminationPending = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_terminationHandler)
                    m_terminationHandler();
            },
            Qt::QueuedConnection);
    }
}

void TZApplication::InstallTerminationSignals()
{
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    m_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    QObject::connect(m_signalNotifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        TerminationRequested();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void TZApplication::RemoveTerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    delete m_signalNotifier;
    m_signalNotifier = nullptr;
    for (int &fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TZApplication::TerminationRequested()
{
    if (m_terminationHandler)
        m_terminationHandler();
    else
        m_terminationPending = true;
}
