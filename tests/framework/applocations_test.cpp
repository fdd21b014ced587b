/*
 * Checks the folders and files the program works with, and how it detects a debugger. The location
 * tests build a production or debug provider from a config and a program folder and compare the
 * paths as text, so nothing has to exist under that folder. Environment variables are swapped by a
 * scoped guard, which makes the results depend on a temporary home instead of the user's own. The
 * debugger test parses samples of a Linux process status and then compares the live answer with
 * the real file.
 */
#include "framework/applocations.h"

#include "framework/appconfig.h"
#include "framework/debugger.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points HOME (and so the documents folder) at a temporary folder for one test.
class EnvironmentOverride
{
public:
    // A null value removes the variable, which is not the same as setting it to an empty text. The
    // name is kept as a bare pointer, so it must outlive the object; string literals do.
    EnvironmentOverride(const char *name, const QByteArray &value) : m_name(name)
    {
        // Kept apart from the old value because qgetenv returns an empty array both for a variable
        // that is unset and for one that is empty.
        m_wasSet = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the state found by the constructor. Two overrides of the same variable must end in
    // reverse order, which nested scopes ensure.
    ~EnvironmentOverride()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

class LocationsTest : public testing::Test
{
protected:
    // Must stay the first member: the overrides below read its path while they are being built.
    // Destruction runs the other way, so the environment is restored before the folder is removed.
    QTemporaryDir home;
    EnvironmentOverride homeVar{"HOME", home.path().toLocal8Bit()};
    // Qt looks in this folder for the user's own names of the standard folders. As the new one
    // holds no such settings, the documents folder is plain HOME/Documents, as docs() expects.
    EnvironmentOverride configVar{"XDG_CONFIG_HOME",
                                  (home.path() + QStringLiteral("/.config")).toLocal8Bit()};
    TZAppConfig config = [] {
        TZAppConfig c;
        c.AppName = QStringLiteral("qiro-clnt");
        return c;
    }();
    const QString appFolder = QStringLiteral("/opt/qiro/bin");
    QString docs() const { return home.path() + QStringLiteral("/Documents/"); }
};

} // namespace

TEST_F(LocationsTest, ProductionPaths)
{
    // The folder is passed without a final slash, yet the folder paths must end in one. The base
    // is the parent of the program folder, while the language file stays beside the program.
    TZProductionLocationProvider provider(&config, appFolder);
    const struct
    {
        const char *name;
        QString actual;
        QString expected;
    } cases[] = {
        {"AppPath", provider.GetAppPath(), QStringLiteral("/opt/qiro/bin/")},
        {"BasePath", provider.GetBasePath(), QStringLiteral("/opt/qiro/")},
        {"RepositoryPath", provider.GetRepositoryPath(), QStringLiteral("/opt/qiro/")},
        {"GlobalIni", provider.GetGlobalIni(), QStringLiteral("/opt/qiro/global.ini")},
        {"LangPath", provider.GetLangPath(), QStringLiteral("/opt/qiro/bin/wordsr.csv")},
        {"DataPath", provider.GetDataPath(), docs() + QStringLiteral("ZenthoDMS/")},
        {"UserIni", provider.GetUserIni(), docs() + QStringLiteral("ZenthoDMS/qiro-clnt/user.ini")},
        {"ServersIni", provider.GetServersIni(), docs() + QStringLiteral("ZenthoDMS/servers.ini")},
        {"LogsPath", provider.GetLogsPath(), docs() + QStringLiteral("ZenthoDMS/logs/")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(LocationsTest, DebugPathsStayBesideTheProgram)
{
    // Here the folder already ends in a slash, which must not be doubled. The language path keeps
    // its "../../" as written, since the comparison is on text.
    TZDebugLocationProvider provider(&config, appFolder + QLatin1Char('/'));
    const struct
    {
        const char *name;
        QString actual;
        QString expected;
    } cases[] = {
        {"AppPath", provider.GetAppPath(), QStringLiteral("/opt/qiro/bin/")},
        {"BasePath", provider.GetBasePath(), QStringLiteral("/opt/qiro/bin/")},
        {"RepositoryPath", provider.GetRepositoryPath(), QStringLiteral("/opt/qiro/bin/")},
        {"GlobalIni", provider.GetGlobalIni(), QStringLiteral("/opt/qiro/bin/global.ini")},
        {"LangPath", provider.GetLangPath(), QStringLiteral("/opt/qiro/bin/../../win32/lang/wordsr.csv")},
        {"DataPath", provider.GetDataPath(), QStringLiteral("/opt/qiro/bin/")},
        {"UserIni", provider.GetUserIni(), QStringLiteral("/opt/qiro/bin/user.ini")},
        {"ServersIni", provider.GetServersIni(), QStringLiteral("/opt/qiro/bin/servers.ini")},
        {"LogsPath", provider.GetLogsPath(), QStringLiteral("/opt/qiro/bin/logs/")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(LocationsTest, UserIniFollowsTheApplicationName)
{
    TZProductionLocationProvider provider(&config, appFolder);
    // The name changes after the provider was built from a pointer to the config, so GetUserIni
    // has to read it at each call and not keep an early copy.
    config.AppName = QStringLiteral("qiro-clnt-background");
    EXPECT_EQ(provider.GetUserIni(), docs() + QStringLiteral("ZenthoDMS/qiro-clnt-background/user.ini"));
}

TEST_F(LocationsTest, DownloadsFolderNeverBecomesTheRoot)
{
    QTemporaryDir tmp;
    // TMP is tried with and without a final slash, and TMPDIR serves when TMP is unset; a null
    // array stands for unset. The result has exactly one slash at the end.
    const struct
    {
        QByteArray tmpVar;
        QByteArray tmpdirVar;
        QString expected;
    } cases[] = {
        {tmp.path().toLocal8Bit(), QByteArray(), tmp.path() + QLatin1Char('/')},
        {(tmp.path() + QLatin1Char('/')).toLocal8Bit(), QByteArray(), tmp.path() + QLatin1Char('/')},
        {QByteArray(), (tmp.path() + QStringLiteral("/x")).toLocal8Bit(), tmp.path() + QStringLiteral("/x/")},
    };
    TZProductionLocationProvider provider(&config, appFolder);
    for (const auto &c : cases) {
        EnvironmentOverride tmpVar("TMP", c.tmpVar);
        EnvironmentOverride tmpdirVar("TMPDIR", c.tmpdirVar);
        EXPECT_EQ(provider.GetDownloadsPath(), c.expected);
    }
    EnvironmentOverride tmpVar("TMP", QByteArray());
    EnvironmentOverride tmpdirVar("TMPDIR", QByteArray());
    // With neither variable set the folder depends on the machine, so only two rules are checked.
    // Adding a slash to an empty path would give "/", the root.
    EXPECT_NE(provider.GetDownloadsPath(), QStringLiteral("/"));
    EXPECT_TRUE(provider.GetDownloadsPath().endsWith(QLatin1Char('/')));
}

TEST(Debugger, TracerPidFromStatus)
{
    // The number after the TracerPid label is the process that traces this one. A missing line or
    // a value that is no number counts as 0, meaning none.
    const struct
    {
        QByteArray status;
        long pid;
    } cases[] = {
        {"Name:\tqiro\nState:\tS\nTracerPid:\t0\nUid:\t1000\n", 0},
        {"Name:\tqiro\nTracerPid:\t4711\nUid:\t1000\n", 4711},
        {"Name:\tqiro\n", 0},
        {"TracerPid:\tx\n", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::TracerPidFromStatus(c.status), c.pid) << c.status.constData();
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // Compared with the real status and not with a fixed false, so the test also passes when it is
    // itself run under a debugger.
    EXPECT_EQ(qiro::IsDebuggerAttached(), qiro::TracerPidFromStatus(status.readAll()) != 0);
}
