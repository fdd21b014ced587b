/*
 * Turns a help request of the form "file::\topic" into a page on disk and has a viewer show it.
 * HtmlHelp splits the request and passes it to the installed viewer, or to the desktop one while
 * none is installed; the desktop viewer resolves the page to a local URL and opens it in the
 * browser. The installed viewer and the flag that help was used are plain globals of this unit,
 * and CloseHtmlHelp relies on that flag.
 */
#include "controls/zhtmlhelp.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"

#include <QDir>
#include <QFileInfo>

namespace {

qiro::DesktopHelpViewer &desktopViewer()
{
    // Built on first use and kept until the program ends, so the reference handed out stays valid.
    static qiro::DesktopHelpViewer viewer;
    return viewer;
}

qiro::HelpViewer *g_viewer = nullptr;
bool g_helpUsed = false;

qiro::HelpViewer &viewer()
{
    return g_viewer ? *g_viewer : desktopViewer();
}

// Example: "/opt/app/guide.chm" gives "/opt/app/guide" when that folder exists. completeBaseName()
// drops only the last suffix, so "guide.v2.chm" stands for "guide.v2". An empty string means there
// is no such folder.
QString helpFolder(const QString &helpFile)
{
    const QFileInfo info(helpFile);
    if (info.isDir())
        return info.absoluteFilePath();
    const QFileInfo folder(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

} // namespace

namespace qiro {

QUrl ResolveHelpTopic(const QString &helpFile, const QString &topic)
{
    if (helpFile.isEmpty())
        return QUrl();
    QString page = topic;
    page.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString anchor;
    // The anchor is cut off before the file lookup: "intro#setup" looks for the page "intro" and
    // puts "setup" back as the URL's fragment.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        anchor = page.mid(hash + 1);
        page.truncate(hash);
    }
    // A topic of slashes alone becomes empty here and so counts as a request for the start page.
    while (page.startsWith(QLatin1Char('/')))
        page.remove(0, 1);

    QString path;
    const QFileInfo fileInfo(helpFile);
    // With no page asked for, an HTML help file is itself the page; a topic of just "#setup"
    // therefore opens that file at the anchor.
    if (page.isEmpty() && fileInfo.isFile() &&
        fileInfo.suffix().startsWith(QLatin1String("htm"), Qt::CaseInsensitive)) {
        path = fileInfo.absoluteFilePath();
    } else {
        const QString folder = helpFolder(helpFile);
        if (folder.isEmpty())
            return QUrl();
        if (page.isEmpty())
            page = QStringLiteral("index.html");
        // Pages stay inside the help folder.
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + page);
        // cleanPath() has already resolved any "..", so "../x.html" fails this test. The slash in
        // the prefix matters too: without it a sibling folder "guide2" would pass for "guide".
        if (!candidate.startsWith(folder + QLatin1Char('/')))
            return QUrl();
        // The exact name wins over the completed ones: "intro" is tried as "intro", "intro.html"
        // and then "intro.htm".
        for (const QString &name :
             {candidate, candidate + QStringLiteral(".html"), candidate + QStringLiteral(".htm")}) {
            if (QFileInfo(name).isFile()) {
                path = name;
                break;
            }
        }
    }
    if (path.isEmpty())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

bool DesktopHelpViewer::ShowTopic(QWidget *, const QString &helpFile, const QString &topic)
{
    const QUrl url = ResolveHelpTopic(helpFile, topic);
    if (url.isEmpty()) {
        ShowBaseMessage(MessageBoxKind::Error,
                        FormatB(GetLangText(0, QStringLiteral("A súgófájl nem található: %s")),
                                {helpFile + (topic.isEmpty() ? QString() : QStringLiteral("::") + topic)}));
        return false;
    }
    return OpenHelpUrl(url);
}

bool OpenHelpUrl(const QUrl &url)
{
    const bool opened = OpenUrl(url);
    if (!opened)
        ShowBaseMessage(MessageBoxKind::Error,
                        FormatB(GetLangText(0, QStringLiteral("A súgó nem található: %s%bNem indítható webböngésző "
                                                              "a megjelenítéséhez.")),
                                {url.toDisplayString()}));
    return opened;
}

// A caller can hand the result back later to restore the earlier state; nullptr then means the
// desktop viewer again.
HelpViewer *SetHelpViewer(HelpViewer *newViewer)
{
    HelpViewer *previous = g_viewer;
    g_viewer = newViewer;
    return previous;
}

bool HtmlHelpUsed()
{
    return g_helpUsed;
}

void CloseHtmlHelp()
{
    if (!g_helpUsed)
        return;
    // The close command returns before HtmlHelp sets the flag, so the reset below holds and a
    // second call does nothing.
    HtmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0);
    g_helpUsed = false;
}

} // namespace qiro

int HtmlHelp(QWidget *window, const QString &file, int command, quintptr)
{
    if (command == qiro::HH_CLOSE_ALL) {
        viewer().CloseAll();
        return 1;
    }
    if (command != qiro::HH_DISPLAY_TOPIC)
        return 0;
    QString helpFile = file;
    QString topic;
    // "guide.chm::\intro.html" splits into "guide.chm" and "intro.html". Without a separator the
    // whole text is the help file and the topic stays empty.
    for (const QString &separator : {QStringLiteral("::\\"), QStringLiteral("::/")}) {
        const qsizetype at = file.indexOf(separator);
        if (at >= 0) {
            helpFile = file.left(at);
            topic = file.mid(at + separator.size());
            break;
        }
    }
    const bool shown = viewer().ShowTopic(window, helpFile, topic);
    g_helpUsed = true;
    return shown ? 1 : 0;
}
