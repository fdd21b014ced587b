// Compiled into every test executable with windows: what the program hands the desktop to
// open (QDesktopServices::openUrl: web pages, mail, files for their viewers) reaches the
// process's recorder instead of the user's browser, mail program or viewer, and the
// catchers of the tests that check it (widgets/urlcatcher.h). Answered as opened.
#include "widgets/urlcatcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace {

// Every scheme the program opens, and those a stored address can bring.
constexpr const char *RecordedSchemes[] = {"file", "http", "https", "mailto", "ftp", "smb", "tel", "callto", "sip", "skype", "sms"};

class DesktopUrlRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Gone with the application: the handlers go first, as Qt asks of a handler object.
    ~DesktopUrlRecorder() override
    {
        for (const char *scheme : RecordedSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

public slots:
    void open(const QUrl &url) { qiro::test::UrlCatcher::Opened(url); }
};

void recordDesktopUrls()
{
    auto *recorder = new DesktopUrlRecorder(QCoreApplication::instance());
    for (const char *scheme : RecordedSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), recorder, "open");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(recordDesktopUrls)

#include "desktopurls.moc"
