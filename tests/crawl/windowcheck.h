#pragma once
// What a tester looks at in every window the crawl opens, besides whether it opens:
// every visible text (labels, buttons, check boxes, group boxes, tabs, column headers,
// menus, the title) in the session's language, every figure in the session's number
// format, and a window that fits a 1366×768 screen with its title bar and taskbar,
// with no caption cut (buttons, labels, tabs, column headers) and no single-line field
// squeezed below its content.
//
//     const WindowChecker checker(languageFile);
//     for (const Finding &f : checker.Check(window))
//         std::puts(qPrintable(FormatFinding(f)));

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace qiro::crawl {

enum class FindingKind
{
    English,   // an English text in a Hungarian session
    Format,    // a figure not in the session's number format
    TooBig,    // a window taller or wider than the screen leaves it
    Cut,       // a caption (button, check box, label, tab, column header) or a single-line
               // field's content that does not fit its widget
    Ampersand  // a literal "&" of a mnemonic shown in a caption
};

QString FindingKindName(FindingKind kind);

struct Finding
{
    FindingKind kind = FindingKind::English;
    QString window; // the window's class
    QString widget; // the widget's class (and object name), or "title", "menu", "message"
    QString text;   // the text found, or the sizes
    QString reason; // why it is a finding

    // What names the finding in the lists of known findings: the kind, the window's
    // class and the text with "#" for every figure in it (a window opened by several
    // items is one finding).
    QString Key() const;
};

// "ENGLISH TPartnerForm QLabel: Seller (the language file's English text of 1000123)".
QString FormatFinding(const Finding &finding);

// Adds the findings of from that to does not hold yet (by Key).
void AddFindings(QList<Finding> &to, const QList<Finding> &from);
// "ENGLISH 12, FORMAT 3 ..." (the kinds found), or "none".
QString FindingsSummary(const QList<Finding> &findings);

// Findings listed in a file, one a line: "KIND<tab>window class<tab>text<tab>why" (the
// first three as Finding::Key gives them); blank lines and lines starting with '#'
// are skipped. A line without its why is refused: every listed finding says why.
class FindingList
{
public:
    // Throws std::runtime_error naming the file and line of a line without a why.
    explicit FindingList(const QString &path);
    // The why of finding, or a null string when it is not listed.
    QString Why(const Finding &finding) const;
    // The why of a line of another kind ("NOT SHOWN", "REFUSED" ...) by its first three
    // fields, or a null string.
    QString Why(const QString &kind, const QString &subject, const QString &text) const;
    int Count() const { return int(m_why.size()); }

private:
    QHash<QString, QString> m_why;
};

// The largest window a 1366×768 screen shows whole with a title bar and a taskbar.
constexpr int MaxWindowWidth = 1366;
constexpr int MaxWindowHeight = 720;

class WindowChecker
{
public:
    // The language file (ID;Magyar;English) whose English column gives the English texts.
    explicit WindowChecker(const QString &languageFile);
    ~WindowChecker();

    // The findings of window and the visible widgets in it (windows of its own, such as a
    // dialog it opened, excepted: they are checked by themselves).
    QList<Finding> Check(QWidget *window) const;
    // The findings of a message's text or caption shown in window class `window`.
    QList<Finding> CheckMessage(const QString &window, const QString &text) const;

    // Why text is English in a Hungarian session, or empty: it is an English text of the
    // language file that no Hungarian text equals, or it is made of words only the English
    // column uses. Texts the same in both languages, codes and numbers are not English.
    QString EnglishReason(const QString &text) const;
    // Why a figure in text is not in the session's number format, or empty. inEdit: the
    // text of an edit field, which holds a number without grouping.
    static QString FormatReason(const QString &text, bool inEdit = false);

    // Whether text, its mnemonic marks dropped, is a text of the language file (either
    // column) rather than data.
    bool IsLanguageText(const QString &text) const;

    // Texts a service outside the program supplies and a window shows as they are: the
    // print system's printer names, drivers (make and model), locations, descriptions
    // and state reasons. They are data, whatever their language: the English check
    // judges a text without them.
    void SetOutsideTexts(const QStringList &texts);

    int EnglishTextCount() const;

    struct Data; // the texts and words of the language file's columns

private:
    std::shared_ptr<const Data> m_data;
    QStringList m_outside; // normalised, the longest first
};

} // namespace qiro::crawl
