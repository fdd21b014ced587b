#pragma once
// The program's help: HtmlHelp shows a topic of the help file. On this platform the
// help is a folder of HTML pages (the help file "x.chm" stands for the folder "x"
// beside it, or the help file names the folder itself) that the desktop's browser
// opens. The viewer sits behind a small interface so that tests need no browser.

#include <QString>
#include <QUrl>

class QWidget;

namespace qiro {

inline constexpr int HH_DISPLAY_TOPIC = 0;
inline constexpr int HH_CLOSE_ALL = 18;

class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Shows topic ("page.html#anchor", may be empty) of helpFile; false when it cannot.
    virtual bool ShowTopic(QWidget *window, const QString &helpFile, const QString &topic) = 0;
    // Closes the help windows the program opened.
    virtual void CloseAll() {}
};

// Opens the topic's page in the desktop's browser; a missing help file or page is
// told to the user ("Help file not found: ...").
class DesktopHelpViewer : public HelpViewer
{
public:
    bool ShowTopic(QWidget *window, const QString &helpFile, const QString &topic) override;
};

// The page of topic in helpFile as a local URL (with the topic's "#anchor"); an
// empty URL when the folder or the page does not exist.
QUrl ResolveHelpTopic(const QString &helpFile, const QString &topic);

// Opens a help page (a local page or the online documentation) in the desktop's
// browser (qiro::OpenUrl). When no browser takes it, the user is told that the help
// was not found and the result is false: asking for help never passes unanswered.
bool OpenHelpUrl(const QUrl &url);

// Installs the viewer HtmlHelp uses (not owned; nullptr: the desktop viewer) and
// returns the previous one.
HelpViewer *SetHelpViewer(HelpViewer *viewer);

// Whether help was shown since the start (or the last CloseHtmlHelp).
bool HtmlHelpUsed();
// At the end of the program: when help was shown, asks the viewer to close its
// windows (HtmlHelp with HH_CLOSE_ALL); otherwise nothing.
void CloseHtmlHelp();

} // namespace qiro

// command HH_DISPLAY_TOPIC: file is "<help file>::\<topic>" (or "<help file>"); the
// result is 1 when the topic was shown, 0 otherwise. HH_CLOSE_ALL closes the help
// windows. data is unused here.
int HtmlHelp(QWidget *window, const QString &file, int command, quintptr data);
