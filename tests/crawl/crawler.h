#pragma once
// The menu crawl: what a tester does by hand, by machine. It logs in to a reference
// server as a demo user, and for every main-menu item the user's rules show it opens
// the window as the menu does (a click on the item), waits until the window's first
// data arrived and were painted, closes it (Escape, then its close button) and
// records what happened: a window opened (with the time from the command to its first
// painted data and the reference server's own time for the calls meanwhile), "not
// available in this version", refused by a right, an error message, an English text
// where the language file has a Hungarian one, a window that did not settle or close
// in time.
//
// Messages are answered from inside the process (No, else Cancel, else OK); other
// modal windows are closed like the item's own window. A window that was open already
// and that the command raises (a modeless window shown once per program) is the item's
// window as a new one is. An address for the desktop's browser is listed, not opened. A crash ends the process after
// naming the item on the standard error; so does a program that stops processing
// events for twice the window limit.
//
//     CrawlServer server;                       // a fresh demo database, module flags on
//     CrawlSession session(server.url(), "admin", "admin");
//     MenuCrawler crawler(session.form(), {.serverTimeMs = [&] { return server.serverTimeMs(); }});
//     for (const QString &item : crawler.Items())
//         std::puts(qPrintable(FormatResult(crawler.Crawl(item))));

#include "windowcheck.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QWidget;
class TMainForm;
class TMenuDefinition;

namespace qiro::test {
class ReferenceServer;
}

namespace qiro::crawl {

enum class Outcome
{
    Opened,       // a window opened, showed its first data and closed
    NoWindow,     // the command ran without a window or a message
    Message,      // an information or a question instead of a window
    NotAvailable, // "This function is not available in this version."
    Refused,      // a right refused it with its message
    Error,        // an error message or an exception reached the user
    English,      // a text in English where the language file has Hungarian
    Hang,         // a window did not settle within the window limit
    NotClosed,    // a window stayed open after Escape, its close button and close
    NotShown      // no session of the crawl showed the item (CrawlAll)
};

QString OutcomeName(Outcome outcome);
// Crash, hang, error, English text and a window that would not close fail the crawl;
// the rest is listed.
bool IsFailure(Outcome outcome);

struct ItemResult
{
    QString name;    // the menu item's name
    QString path;    // captions from the menu bar down, " > " between them
    QString variant; // what the session chose beyond its start (CrawlVariant::Name), or empty
    QString command; // as the menu data writes it
    Outcome outcome = Outcome::NoWindow;
    QStringList messages;  // every message shown, in order
    QStringList windows;   // class and title of every window that opened
    QStringList english;   // the English texts found
    QStringList urls;      // the addresses given to the desktop's browser (none is started)
    QStringList searched;  // the windows whose search ran (MenuCrawler::SearchButton)
    double dataMs = -1;    // command to the first painted data of its first window
    double serverMs = 0;   // the reference server's own time for the calls meanwhile
    QString detail;        // why a failure is one
    QList<Finding> findings; // what the windows and messages showed wrongly (windowcheck.h)
};

// One line per item: "<outcome> <path> [<ms> ms, server <ms> ms] <detail or message>",
// then a line per finding, indented.
QString FormatResult(const ItemResult &result);
// "opened 120, not available 80 ..." over results, then the findings per kind (each
// finding once however many items showed it). With the list of findings that are no
// fault, the faults are counted per kind (every kind, 0 too) and the listed ones apart.
QString Summary(const QList<ItemResult> &results, const FindingList *noFault = nullptr);
// The findings of results, each once.
QList<Finding> AllFindings(const QList<ItemResult> &results);

// The module flags the crawl switches on: the flags that open whole menus of the
// built areas and of those being built (their windows say "not available" until
// they land).
QStringList ModuleFlags();

// The server interfaces of the built areas that the seed does not install (the
// vehicle menu's).
QStringList ModuleInterfaces();

// The makes the crawl adds to the demo's main site: those whose interfaces the program
// has and the demo dealership does not sell.
QStringList ModuleMakes();

// Every right the menu's rules name.
QStringList MenuRights();

// A reference server on its own copy of the seeded demo database, with ModuleFlags()
// on, ModuleInterfaces() installed, ModuleMakes() sold at the main site and MenuRights()
// granted to the administrator.
class CrawlServer
{
public:
    CrawlServer();
    ~CrawlServer();
    // Throws std::runtime_error when the server does not come up or a flag is not set.
    void start();
    QString url() const;
    qiro::test::ReferenceServer &server() { return *m_server; }
    // The installation's locality (the system parameter locality_version: "HU", "CZ",
    // "SK" ...) for the sessions that log in after it. Throws std::runtime_error.
    void SetLocality(const QString &locality);
    // The main site's code for the sessions that log in after it; empty: the demo's own.
    // Throws std::runtime_error.
    void SetOwnSiteCode(const QString &code);
    // A flag of the installation (a system parameter) switched on or off, made where the
    // data has none, for the sessions that log in after it. Throws std::runtime_error.
    void SetFlag(const QString &code, bool on);
    // A number setting of the installation (SYSTEM_TYPE ...). Throws std::runtime_error.
    void SetNumber(const QString &code, int value);
    // A text setting of the installation (a system parameter's text). Throws
    // std::runtime_error.
    void SetText(const QString &code, const QString &value);
    // A server interface installed (an installed_interface row), for the sessions that log
    // in after it. Throws std::runtime_error.
    void InstallInterface(const QString &name);
    // The milliseconds the server spent answering the program's calls so far.
    double serverTimeMs();

private:
    // Runs the statement with :pvalue bound to value as the administrator; what names it
    // in the error thrown.
    void sqlAsAdmin(const QString &sql, const QString &value, const QString &what);
    // Sets column (num_value or str_value) of the system parameter name to value.
    void setParamValue(const QString &column, const QString &name, const QString &type,
                       const QJsonValue &value);
    std::unique_ptr<qiro::test::ReferenceServer> m_server;
};

// A logged-in program session: the application core (the process's, with its core
// window), the session, the global data and security modules, the lookup lists and the
// main window, after the post-login steps that build the menu. One at a time per process.
class CrawlSession
{
public:
    CrawlSession(const QString &url, const QString &user, const QString &password);
    ~CrawlSession();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    TMainForm *form() const;
    // The makes the main window's brand box offers, and one chosen as a user chooses it
    // there (the menu is refreshed). A session starts on the demo's first make (FORD).
    struct Brand
    {
        int id = 0;
        QString name;
    };
    QList<Brand> Brands() const;
    void ChooseBrand(int id);
    // The make chosen now: a window may choose another one for the session.
    int CurrentBrand() const;
    static constexpr int StartBrand = 1;
    // The messages the login and the steps after it showed.
    QStringList loginMessages() const { return m_loginMessages; }

private:
    QStringList m_loginMessages;
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_ok = false;
    QString m_error;
};

// The English texts of the language file whose Hungarian text differs.
class EnglishTexts
{
public:
    explicit EnglishTexts(const QString &languageFile);
    // The texts (whole, or a line of them) that are such an English text.
    QStringList Find(const QString &text) const;
    int Count() const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

class MenuCrawler
{
public:
    struct Options
    {
        // The longest a window may take to show its first data (and to close).
        int windowLimitMs = 30000;
        // The server's busy time (CrawlServer::serverTimeMs); none: 0 for every item.
        std::function<double()> serverTimeMs;
        // The language file for the English check; empty: the program's.
        QString languageFile;
    };

    MenuCrawler(TMainForm *form, Options options);
    ~MenuCrawler();

    // The command items the session's rules show (with every menu level above them),
    // in menu order, except the session's own commands that end or change the session
    // (SkippedCommands).
    QStringList Items() const;
    // Every command item of the program's menu definition, in menu order, the
    // SkippedCommands excepted: what the sessions' rules may show.
    QStringList DefinitionItems() const;
    // The item's shown rules and those of every level above it, as the menu data writes
    // them, " / " between them.
    QString ShownRules(const QString &name) const;
    // The captions of the item and every level above it as the menu data writes them.
    QString DefinitionPath(const QString &name) const;
    // Commands the crawl never runs: they end the session, lock the screen or log in
    // anew.
    static QStringList SkippedCommands();
    // Commands that switch a mode of the whole session (the translation mode): the
    // crawl runs them twice, on and off again.
    static QStringList SwitchCommands();
    // Runs the item as the menu does; a switch (SwitchCommands) twice, on and off again.
    ItemResult Crawl(const QString &name);
    // Runs the item's command once, a switch's too: after a switch the session stays in
    // its mode, and Items() are what the mode shows, until the switch runs again.
    ItemResult RunOnce(const QString &name);
    // Whether the item's command is one of SwitchCommands().
    bool IsSwitch(const QString &name) const;
    // The button that runs window's search ("Keresés"), or none: the crawl runs it once
    // and judges the window again with its rows.
    static QAbstractButton *SearchButton(QWidget *window);
    // The main window's own texts (its menus with every level) as an item's findings.
    ItemResult CheckMainWindow() const;

private:
    class Run;
    TMainForm *m_form;
    Options m_options;
    std::shared_ptr<const TMenuDefinition> m_definition;
    EnglishTexts m_english;
    WindowChecker m_checker;
};

// The items only a switch's mode shows (the translation mode's menu): the switch item
// runs once, inMode gets every item the session shows then and did not before, and the
// switch runs again. While the mode is on the language file is a copy of its own, so that
// the mode's saving never writes the file the program (and other crawls) read. Returns
// the switch's two runs and the items; none when the switch showed nothing new.
struct SwitchedMode
{
    ItemResult on, off;
    QStringList items;
};
SwitchedMode CrawlSwitchedMode(MenuCrawler &crawler, const QString &switchItem,
                               const std::function<void(const QStringList &)> &inMode);

// What a session chooses beyond its start to show the menu's other items: a make in the
// main window's brand box, the installation's locality.
struct CrawlVariant
{
    QString locality; // empty: the demo's own (HU)
    QString brand;    // empty: the session's start make
    QString siteCode; // a named dealer's own site code, or empty
    QString setting;  // the rule of a CrawlSetting the session was made under, or empty
    QString mode;     // the switch item whose mode is on, or empty
    QString Name() const;
};

// The localities whose menu rows only their sessions show: the Czech, the Slovak and the
// Romanian (whose accounting rows follow the accounting settings' locality).
QStringList CrawlLocalities();

// The own site codes of the named dealers whose menu rows only their sites show.
std::vector<const char *> CrawlSiteCodes();
// An installation setting under which the menu shows rows the demo's own settings do not:
// a flag switched on (or off), a number setting given a value, or a text setting given
// a text; rule is the text of the menu's condition that names it.
struct CrawlSetting
{
    QString name, rule;
    bool flag = true, on = true;
    int value = 0;
    QString text; // not empty: the setting's text (in place of value)
    // Server interfaces installed with it (the setting's name may then be empty: the
    // interfaces alone make the session).
    QStringList interfaces;
    // Makes the setting on the server, for the sessions that log in after it.
    void Apply(CrawlServer &server) const;
};
// The settings the crawl makes a session of its own for, each for the rows only it shows.
QList<CrawlSetting> CrawlSettings();

// A whole crawl as a user on server (started), each result handed to `each` as it
// comes: the menu as the session starts, then with every other make of the brand box
// chosen and with the translation mode on, then under each other locality
// (CrawlLocalities), each named dealer's site code (CrawlSiteCodes) and, on a server of
// its own, each setting (CrawlSettings), each item once; at last a NotShown result for
// every item of the definition none of them showed. The server's locality and site code
// are the demo's own again after it. Returns the results; an empty list with *error set
// when a login failed.
QList<ItemResult> CrawlAll(CrawlServer &server, const QString &user, const QString &password,
                           const std::function<void(const ItemResult &)> &each, QString *error);

// The screen the crawl shows its windows on: the smallest the program is made for.
constexpr int CrawlScreenWidth = 1366;
constexpr int CrawlScreenHeight = 768;

// Gives the offscreen platform one screen of CrawlScreenWidth × CrawlScreenHeight (its
// own is 800×800, narrower than any user's, so windows showed cut that are not) when
// QT_QPA_PLATFORM is plain "offscreen"; any other platform is left as chosen. Call it
// before the application object is made.
void UseCrawlScreen();

// The item the crawl is at, written to the standard error when the process dies of a
// signal or stops processing events (installed once per process by MenuCrawler).
void InstallCrashReport();

} // namespace qiro::crawl
