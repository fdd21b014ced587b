// The web module: pages shown and printed with Qt WebEngine. Built as its own shared
// library and opened with the first web page shown, because the engine brings the
// browser's libraries and starts its own processes, which no other window needs.

#include "documents/output/webviewmodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

#include <atomic>
#include <memory>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// What a sealed page may load: what it carries itself and the empty page.
bool IsSealedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("about") || scheme == QLatin1String("blob");
}

// Refuses every request of a sealed page that would leave it, and counts them.
class TZSealedInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (IsSealedScheme(info.requestUrl()))
            return;
        info.block(true);
        ++blocked;
    }
    std::atomic<int> blocked{0};
};

// The engine reads its settings from the environment once, when the first page is made.
void PrepareEngine()
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    // The engine's sandbox cannot run for the superuser (test machines and CI run so);
    // a user's program keeps it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without a screen there is no GPU to draw with: the engine renders in software.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
    }
    // The engine draws through a context shared with the program's windows. It makes that
    // context itself only when it is loaded before the application object; opened later,
    // as this module is, it would find none and fail, so the module makes it.
    if (!qt_gl_global_share_context()) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static QOpenGLContext *shared = nullptr;
        shared = new QOpenGLContext;
        shared->create();
        qt_gl_set_global_share_context(shared);
        qAddPostRoutine([] {
            qt_gl_set_global_share_context(nullptr);
            delete std::exchange(shared, nullptr);
        });
    }
}

// The pages' profiles keep nothing on disk (no cookies, no cache, no history): the window
// shows documents, and what a site sets lives only as long as the program. Mail bodies get
// a profile of their own, apart from the pages the user opens; each sealed page refuses
// its outside requests itself.
QWebEngineProfile *Profile(TZWebViewKind kind)
{
    static QWebEngineProfile *profiles[2] = {};
    QWebEngineProfile *&profile = profiles[kind == TZWebViewKind::Sealed ? 1 : 0];
    if (!profile) {
        // A child of the application: it goes after the pages, which go with their windows.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

class TZWebPage final : public QWebEnginePage
{
public:
    TZWebPage(QWebEngineProfile *profile, bool sealed, QObject *parent)
        : QWebEnginePage(profile, parent), m_sealed(sealed)
    {
        if (sealed) {
            m_interceptor = new TZSealedInterceptor(this);
            setUrlRequestInterceptor(m_interceptor);
            QWebEngineSettings *s = settings();
            s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
            s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
            s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
            s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        }
    }

    int Blocked() const { return m_interceptor ? m_interceptor->blocked.load() + m_refused : 0; }

protected:
    // A link in a mail goes nowhere: the mail stays shown.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_sealed && !IsSealedScheme(url)) {
            ++m_refused;
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    bool m_sealed;
    TZSealedInterceptor *m_interceptor = nullptr;
    int m_refused = 0;
};

class TZQtWebView final : public IZWebView
{
public:
    TZQtWebView(QWidget *parent, TZWebViewKind kind) : m_view(new QWebEngineView(parent))
    {
        m_page = new TZWebPage(Profile(kind), kind == TZWebViewKind::Sealed, m_view);
        m_view->setPage(m_page);
        m_connections << QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_view,
                                          [this](const QWebEngineLoadingInfo &info) {
                                              switch (info.status()) {
                                              case QWebEngineLoadingInfo::LoadStartedStatus:
                                                  if (m_starting)
                                                      m_starting(info.url());
                                                  break;
                                              case QWebEngineLoadingInfo::LoadSucceededStatus:
                                              case QWebEngineLoadingInfo::LoadFailedStatus:
                                              case QWebEngineLoadingInfo::LoadStoppedStatus:
                                                  if (m_completed)
                                                      m_completed(info.status() ==
                                                                  QWebEngineLoadingInfo::LoadSucceededStatus);
                                                  break;
                                              }
                                          });
        m_connections << QObject::connect(m_page, &QWebEnginePage::titleChanged, m_view, [this](const QString &title) {
            if (m_title)
                m_title(title);
        });
        m_connections << QObject::connect(m_page, &QWebEnginePage::linkHovered, m_view, [this](const QString &url) {
            if (m_hovered)
                m_hovered(url);
        });
        m_connections << QObject::connect(m_page, &QWebEnginePage::pdfPrintingFinished, m_view,
                                          [this](const QString &file, bool ok) {
                                              finishPrint(ok, ok ? QString()
                                                                 : QStringLiteral("The PDF file %1 cannot be written")
                                                                       .arg(file));
                                          });
        m_connections << QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [this](bool ok) {
            finishPrint(ok, ok ? QString() : QStringLiteral("The printer %1 cannot be opened").arg(m_printerName));
        });
    }

    // The widget outlives this object (its parent deletes it): it must not call back here.
    ~TZQtWebView() override
    {
        for (const QMetaObject::Connection &c : m_connections)
            QObject::disconnect(c);
    }

    QWidget *Widget() override { return m_view; }
    void Load(const QUrl &url) override { m_page->load(url); }
    bool SetHtml(const QString &html) override
    {
        // The engine gets the document as one data: address and refuses an address longer
        // than 2 MB, leaving the page empty; the address is counted the longer way it may
        // be written (percent-encoded or in Base64).
        const QByteArray bytes = html.toUtf8();
        constexpr qsizetype kMaxAddress = 2 * 1024 * 1024, kPrefix = 64;
        if (qMax(bytes.toPercentEncoding().size(), (bytes.size() + 2) / 3 * 4) + kPrefix > kMaxAddress)
            return false;
        m_page->setHtml(html, QUrl(QStringLiteral("about:blank")));
        return true;
    }
    QString Title() const override { return m_page->title(); }
    void PlainText(std::function<void(const QString &)> text) override
    {
        m_page->toPlainText([text = std::move(text)](const QString &t) { text(t); });
    }

    void Print(const QString &printer, const QString &pdfFile,
               std::function<void(bool, const QString &)> done) override
    {
        m_printDone = std::move(done);
        m_printerName = printer;
        if (!pdfFile.isEmpty()) {
            m_page->printToPdf(pdfFile);
            return;
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) {
            finishPrint(false, QStringLiteral("There is no printer %1").arg(printer));
            return;
        }
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_view->print(m_printer.get());
    }

    void OnNavigationStarting(std::function<void(const QUrl &)> starting) override { m_starting = std::move(starting); }
    void OnNavigationCompleted(std::function<void(bool)> completed) override { m_completed = std::move(completed); }
    void OnTitleChanged(std::function<void(const QString &)> changed) override { m_title = std::move(changed); }
    void OnLinkHovered(std::function<void(const QString &)> hovered) override { m_hovered = std::move(hovered); }
    int BlockedRequests() const override { return m_page->Blocked(); }

private:
    void finishPrint(bool ok, const QString &error)
    {
        if (auto done = std::exchange(m_printDone, nullptr))
            done(ok, error);
    }

    QWebEngineView *m_view;
    TZWebPage *m_page;
    std::unique_ptr<QPrinter> m_printer;
    QString m_printerName;
    QList<QMetaObject::Connection> m_connections;
    std::function<void(const QUrl &)> m_starting;
    std::function<void(bool)> m_completed;
    std::function<void(const QString &)> m_title, m_hovered;
    std::function<void(bool, const QString &)> m_printDone;
};

} // namespace

extern "C" Q_DECL_EXPORT bool QiroWebEngineAvailable(QString *why)
{
    // The engine runs its pages in a helper program of its own; without it no page opens.
    QString process = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (process.isEmpty())
        process = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo file(process);
    if (file.isFile() && file.isExecutable())
        return true;
    if (why)
        *why = QStringLiteral("%1 is missing").arg(process);
    return false;
}

extern "C" Q_DECL_EXPORT IZWebView *QiroCreateWebView(QWidget *parent, int kind)
{
    PrepareEngine();
    return new TZQtWebView(parent, kind == int(TZWebViewKind::Sealed) ? TZWebViewKind::Sealed : TZWebViewKind::Browser);
}
