#include "framework/ui/zapplication.h"

#include "base/exception.h"
#include "base/formatsettings.h"
#include "framework/appevents.h"
#include "framework/ui/appeventslink.h"
#include "rpc/httpclient.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStringList>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>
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

// The images of an icon read when it is first drawn or measured, not when it is made:
// even with its format named, the first image read lists the image plugins' folder and
// reads every plugin's description there.
class TZDeferredIconEngine final : public QIconEngine
{
public:
    // files: the icon's sizes; fallback: the icon when none of them can be read.
    TZDeferredIconEngine(QStringList files, std::function<QIcon()> fallback)
        : m_files(std::move(files)), m_fallback(std::move(fallback))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("TZDeferredIconEngine"); }
    QIconEngine *clone() const override { return new TZDeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_read) {
            m_read = true;
            for (const QString &file : std::as_const(m_files)) {
                QImageReader reader(file, "png");
                reader.setAutoDetectImageFormat(false);
                const QImage image = reader.read();
                if (!image.isNull())
                    m_icon.addPixmap(QPixmap::fromImage(image));
            }
            if (m_icon.isNull() && m_fallback)
                m_icon = m_fallback();
        }
        return m_icon;
    }

    QStringList m_files;
    std::function<QIcon()> m_fallback;
    bool m_read = false;
    QIcon m_icon;
};

// The application's style, as the platform chose it, with one difference. A menu bar asks
// the style for its extension button's icon while it is made, and the common style reads
// that icon from image files without naming their format: the image reader then loads every
// image plugin (and their libraries) to ask whether it reads them, at start, before the first
// window shows. The files are PNG: read as such, nothing is loaded; and read once the button
// is drawn (it shows only when the menu bar runs out of room), not while the windows are made.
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
        if (files.isEmpty())
            return QProxyStyle::standardIcon(pixmap, option, widget);
        // The option and the widget may be gone by the time the icon is drawn.
        QPointer<QStyle> base(baseStyle());
        return QIcon(new TZDeferredIconEngine(files, [base, pixmap] {
            return base ? base->standardIcon(pixmap, nullptr, nullptr) : QIcon();
        }));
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
    // The list's components hear what Qt tells the application.
    new TZAppEventsLink(this);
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
