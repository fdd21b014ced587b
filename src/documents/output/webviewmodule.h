#pragma once
// What the web module (libqiro_webview.so, see web/) and the program share: plain Qt types
// only, so that the program does not load Qt WebEngine (and the browser engine it starts
// as a process of its own) until the first web page is shown.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// A web page and the view that draws it, made by the module.
class IZWebView
{
public:
    virtual ~IZWebView() = default;
    // The widget that draws the page; owned by its parent widget.
    virtual QWidget *Widget() = 0;
    // Starts loading the address; the callbacks below tell how it goes.
    virtual void Load(const QUrl &url) = 0;
    // Shows the HTML as a document of its own; false, showing nothing new, when the
    // document is larger than the engine takes this way (2 MB written as an address).
    virtual bool SetHtml(const QString &html) = 0;
    virtual QString Title() const = 0;
    // The page's text as the user reads it, handed over when the engine has it.
    virtual void PlainText(std::function<void(const QString &text)> text) = 0;
    // Prints the loaded page once, without a dialog: on the named printer, or, with
    // `pdfFile` given, into that PDF file (text kept as text). `done` is called with the
    // outcome and, on failure, the reason.
    virtual void Print(const QString &printer, const QString &pdfFile,
                       std::function<void(bool ok, const QString &error)> done) = 0;
    // A navigation to the address starts (a typed one, a link, a redirect).
    virtual void OnNavigationStarting(std::function<void(const QUrl &url)> starting) = 0;
    virtual void OnNavigationCompleted(std::function<void(bool ok)> completed) = 0;
    virtual void OnTitleChanged(std::function<void(const QString &title)> changed) = 0;
    // The address under the mouse (empty when it leaves a link).
    virtual void OnLinkHovered(std::function<void(const QString &url)> hovered) = 0;
    // The requests a sealed view refused so far.
    virtual int BlockedRequests() const = 0;
};

// A browser view goes where the user sends it. A sealed view shows content that came from
// outside (an e-mail's HTML body): it runs no script, and fetches nothing the content
// names except what the content itself carries (data: addresses) and the empty page.
enum class TZWebViewKind { Browser = 0, Sealed = 1 };

// Whether the engine can start on this workstation; false with the reason.
using TZWebEngineAvailable = bool (*)(QString *why);
// The module's view maker: a new view whose widget is a child of `parent`.
using TZCreateWebView = IZWebView *(*)(QWidget *parent, int kind);
#define QIRO_WEBVIEW_MODULE "qiro_webview"
#define QIRO_WEB_ENGINE_AVAILABLE "QiroWebEngineAvailable"
#define QIRO_CREATE_WEB_VIEW "QiroCreateWebView"
