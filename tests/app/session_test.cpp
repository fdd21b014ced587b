// The qiro program connecting to the reference server: version rules, token login,
// start-up data, and the end of the server session when the program leaves.

#include "programrun.h"
#include "referenceserver.h"
#include "silentserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using qiro::test::ReferenceServer;

using Received = ReferenceServer::Request;
using qiro::test::indexOf;

QList<Received> received(ReferenceServer &server)
{
    return server.requests();
}

bool isLoginCall(const QString &method)
{
    return method.contains(QLatin1String("check_zsm_auth_token")) ||
           method.contains(QLatin1String("check_zsm_kerb_user_name")) ||
           method.contains(QLatin1String("get_init_data")) || method.contains(QLatin1String("check_session"));
}

// Waits until the program has read the user's settings from the server (the login went
// through) and catches signals.
bool waitUntilLoggedIn(ProgramRun &run, ReferenceServer &server)
{
    return run.WaitUntil([&] {
        return indexOf(received(server), QStringLiteral("ClientSupportInterface.get_ini_file_data")) >= 0;
    }) && run.WaitUntilRunning();
}

} // namespace

TEST(ProgramSession, TokenLoginLoadsTheStartUpDataAndEndsTheServerSessionAtExit)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001")});
    ASSERT_TRUE(run.WaitUntil([&] {
        return indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")) >= 0;
    })) << run.StdErr().toStdString();

    const QList<Received> calls = received(server);
    const int token = indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_auth_token"));
    const int initData = indexOf(calls, QStringLiteral("ClientSupportInterface.get_init_data"));
    ASSERT_GE(token, 0);
    EXPECT_LT(token, initData);
    ASSERT_FALSE(calls[token].params.isEmpty());
    EXPECT_EQ(calls[token].params.at(0).toString(), QStringLiteral("DEMO-TOKEN-0001"));
    // A token run has no poll session.
    for (const Received &call : calls)
        EXPECT_NE(call.appName, QStringLiteral("qiro-client-POLL")) << call.method.toStdString();
    // The start-up data of the token's user: the login was accepted.
    EXPECT_EQ(indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_kerb_user_name")), -1);

    ASSERT_TRUE(run.WaitUntilRunning());
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    const QList<Received> after = received(server);
    EXPECT_GT(indexOf(after, QStringLiteral("servermanager.set_session_expires"), initData), initData);
}

TEST(ProgramSession, IncompatibleServerEndsTheRunWithoutLoggingIn)
{
    const struct
    {
        const char *name;
        QString serverVersion;
        QString offeredClient;
    } cases[] = {
        {"other minor version", QStringLiteral("3.973.02.01"), QStringLiteral("3.973.02.01")},
        {"other patch version", QStringLiteral("3.972.03.01"), QStringLiteral("3.972.03.01")},
        {"newer offered client", QStringLiteral("3.972.02.07"), QStringLiteral("3.972.02.02")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString infoFile = dir.filePath(QStringLiteral("ServerInfo.json"));
        {
            const QJsonObject meta{{QStringLiteral("name"), QStringLiteral("qiro")},
                                   {QStringLiteral("version"), c.serverVersion}};
            const QJsonObject client{{QStringLiteral("name"), QStringLiteral("qiro")},
                                     {QStringLiteral("version"), c.offeredClient}};
            QFile file(infoFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(
                QJsonDocument(QJsonObject{{QStringLiteral("meta"), meta},
                                          {QStringLiteral("clients"),
                                           QJsonObject{{QStringLiteral("qiro"),
                                                        QJsonObject{{QStringLiteral("meta"), client}}}}}})
                    .toJson());
        }
        ReferenceServer server;
        ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--server-info"), infoFile};
        server.start(options);
        ProgramRun run;
        run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
                   QStringLiteral("DEMO-TOKEN-0001")});
        const int exitCode = run.Finish();
        EXPECT_GT(exitCode, 0) << run.StdErr().toStdString();
        for (const Received &call : received(server))
            EXPECT_FALSE(isLoginCall(call.method)) << call.method.toStdString();
    }
}

TEST(ProgramSession, PostLoginChainRunsItsServerStepsInOrder)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001"), QStringLiteral("--log"), QStringLiteral("on")});
    ASSERT_TRUE(run.WaitUntil([&] {
        return indexOf(received(server), QStringLiteral("ClientSupportInterface.get_ini_file_data")) >= 0;
    })) << run.StdErr().toStdString();
    ASSERT_TRUE(run.WaitUntilRunning());
    // The chain's last steps call no server: wait for them in the log before the signal
    // (under load a signal may otherwise end the run in the middle of the chain).
    ASSERT_TRUE(run.WaitUntil([&] {
        const QStringList logs = run.LogFiles();
        return !logs.isEmpty() && run.ReadFile(run.LogsFolder() + QLatin1Char('/') + logs.last())
                                      .contains(QLatin1String("initNotification"));
    }));

    const QList<Received> calls = received(server);
    const int initData = indexOf(calls, QStringLiteral("ClientSupportInterface.get_init_data"));
    const int brand = indexOf(calls, QStringLiteral("ClientSupportInterface.set_session_brand"), initData);
    const int terminal = indexOf(calls, QStringLiteral("ClientSupportInterface.get_terminal_data"), brand);
    const int ini = indexOf(calls, QStringLiteral("ClientSupportInterface.get_ini_file_data"), terminal);
    ASSERT_GE(initData, 0);
    EXPECT_GT(brand, initData);
    EXPECT_GT(terminal, brand);
    EXPECT_GT(ini, terminal);

    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    // Every step of the chain is in the run's log, in the chain's order.
    const QStringList logs = run.LogFiles();
    ASSERT_FALSE(logs.isEmpty());
    const QString log = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + logs.last());
    int at = 0;
    // The session's modules are made one by one, each announced first, before the login.
    for (const char *step :
         {"Creating Component TShared_Data_Mod...", "Created Component: TShared_Data_Mod",
          "Creating Component Tdata_mod...", "Created Component: Tdata_mod", "Creating Component TMainForm...",
          "Created Component: TMainForm", "Creating Component Tbase_datas_modul...",
          "Created Component: Tbase_datas_modul", "Creating Component Tcrm_Data_Mod...",
          "Created Component: Tcrm_Data_Mod", "Loading profile"}) {
        const int found = log.indexOf(QString::fromLatin1(step), at);
        EXPECT_GE(found, 0) << step;
        if (found >= 0)
            at = found;
    }
    for (const char *step :
         {"getInitData", "initSessionBrand_site", "initTvxDataModule", "checkSiteCode", "createMainMenu",
          "getIniFileData", "setMainFormScreenInfo", "checkLocalCurrentYear", "checkOsVersion",
          "checkDefaultBank", "initIdleTimerProc"}) {
        const int found = log.indexOf(QString::fromLatin1(step), at);
        EXPECT_GE(found, 0) << step;
        if (found >= 0)
            at = found;
    }
    // The user's part of the session ended at exit.
    const QList<Received> after = received(server);
    EXPECT_GE(indexOf(after, QStringLiteral("ClientSupportInterface.drop_session_user"), ini), 0);
}

TEST(ProgramSession, RunModesEndUnattendedRunsWithTheirExitCode)
{
    const struct
    {
        const char *mode;
        int exitCode;
    } cases[] = {
        // The mode names are compared with case: an unknown mode fails, it does not hang.
        {"KIOSK", 4},
        // The voucher export refuses to start without its folder (the demo profile names
        // none): the unattended run ends with the failure instead of waiting.
        {"voucher_pdf_export", 6},
        // The REACT export runs and fails (the demo profile names no export folder): the
        // unattended run ends with the failure instead of waiting.
        {"react", 6},
        // The import starts, finds nothing it may import, and the run ends all the same.
        {"ford_edifact_import_labour_fcj", 0},
    };
    ReferenceServer server;
    server.start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ProgramRun run;
        run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
                   QStringLiteral("DEMO-TOKEN-0001"), QStringLiteral("--mode"), QString::fromLatin1(c.mode)});
        EXPECT_EQ(run.Finish(), c.exitCode) << run.StdErr().toStdString();
    }
    // No timer ran during the runs: nobody asked for job states.
    EXPECT_EQ(indexOf(received(server), QStringLiteral("jobs.state")), -1);
}

// With a server that does not answer, and with no dialog answering itself, an unattended
// run ends by itself: an unknown mode is refused before anything connects, a job's run
// ends with the failed start instead of showing the connection error to nobody.
TEST(ProgramSession, UnattendedRunsEndByThemselvesWhenTheServerDoesNotAnswer)
{
    const struct
    {
        const char *mode;
        int exitCode;
    } cases[] = {{"no_such_mode", 4}, {"react", 1}, {"ford_edifact_import_labour_fcj", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ProgramRun run;
        run.AutoAnswer = false;
        run.Start({QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1"), QStringLiteral("--mode"),
                   QString::fromLatin1(c.mode)});
        EXPECT_EQ(run.Finish(20000), c.exitCode) << run.StdErr().toStdString();
    }
}

TEST(ProgramSession, KerberosNameLogsInWithoutADialog)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--kerberosusername"),
               QStringLiteral("kissa@DEMO.EXAMPLE")});
    ASSERT_TRUE(waitUntilLoggedIn(run, server)) << run.StdErr().toStdString();
    const QList<Received> calls = received(server);
    const int kerberos = indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"));
    const int initData = indexOf(calls, QStringLiteral("ClientSupportInterface.get_init_data"));
    ASSERT_GE(kerberos, 0);
    EXPECT_LT(kerberos, initData);
    EXPECT_EQ(calls[kerberos].params.at(0).toString(), QStringLiteral("kissa@DEMO.EXAMPLE"));
    // No token was given, so no token check ran.
    EXPECT_EQ(indexOf(calls, QStringLiteral("SecurityInterface.check_zsm_auth_token")), -1);
    // The poll session proves the same principal before its session check, and the
    // program goes on running (it used to be told "Invalid user name or password" and end).
    ASSERT_TRUE(run.WaitUntil([&] {
        const QList<Received> now = received(server);
        const int second =
            indexOf(now, QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"), kerberos + 1);
        return second >= 0 &&
               indexOf(now, QStringLiteral("ClientSupportInterface.check_session"), second) >= 0;
    }));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    EXPECT_FALSE(run.StdErr().contains(QStringLiteral("Invalid user name or password")))
        << run.StdErr().toStdString();
}

// The areas above the shell are a module the program opens once the login dialog is
// drawn, or before the steps after a login without the dialog; without the module the
// start fails with the reason, before any step after the login.
TEST(ProgramSession, TheAreasJoinAtTheLoginDialogOrBeforeTheStepsAfterALogin)
{
    const QString areas = QFileInfo(qiro::test::AreasModule()).fileName();
    ReferenceServer server;
    server.start();
    {
        ProgramRun run;
        run.Start({QStringLiteral("--server"), server.url()});
        // Nobody answers the login dialog: the areas came once it was drawn.
        ASSERT_TRUE(run.WaitUntil([&] { return run.HasLoaded(areas); })) << run.StdErr().toStdString();
        EXPECT_EQ(indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")), -1);
        run.Signal(SIGTERM);
        run.Finish();
    }
    const struct
    {
        const char *name;
        QStringList arguments;
    } starts[] = {
        {"the login dialog", {}},
        {"a token login", {QStringLiteral("--authtoken"), QStringLiteral("DEMO-TOKEN-0001")}},
    };
    for (const auto &start : starts) {
        SCOPED_TRACE(start.name);
        server.requests(true);
        ProgramRun run;
        ASSERT_TRUE(QFile::remove(run.BinFolder() + QLatin1Char('/') + areas));
        run.Start(QStringList{QStringLiteral("--server"), server.url(), QStringLiteral("--log"), QStringLiteral("on")} +
                  start.arguments);
        EXPECT_EQ(run.Finish(), 1) << run.StdErr().toStdString();
        const QStringList logs = run.LogFiles();
        ASSERT_EQ(logs.size(), 1);
        const QString text = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + logs.first());
        EXPECT_TRUE(text.contains(QStringLiteral("CRITICAL: JoinProgramAreas: The module ") + areas +
                                  QStringLiteral(" cannot be loaded")))
            << text.toStdString();
        EXPECT_EQ(indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")), -1)
            << "no step after the login ran without the areas";
    }
}

// The browser engine is a module of its own, opened with the first web page: neither the
// start nor the login and the steps after it map its libraries.
TEST(ProgramSession, TheBrowserEngineIsNotLoadedByTheStartOrTheLogin)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001")});
    ASSERT_TRUE(waitUntilLoggedIn(run, server)) << run.StdErr().toStdString();
    EXPECT_TRUE(run.HasLoaded(QFileInfo(qiro::test::AreasModule()).fileName())) << "the areas joined";
    EXPECT_FALSE(run.HasLoadedLibraryNamed(QStringLiteral("libQt6WebEngine")));
    EXPECT_FALSE(run.HasLoadedLibraryNamed(QStringLiteral("libQt6Pdf")));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
}

// The poll session opens after the login chain, which told only the application session
// the site and the brand: the poll session is told them as it opens, so that the
// refreshes on it work at the session's site.
TEST(ProgramSession, ThePollSessionIsToldTheSessionsSiteAndBrand)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--kerberosusername"),
               QStringLiteral("kissa@DEMO.EXAMPLE")});
    ASSERT_TRUE(waitUntilLoggedIn(run, server)) << run.StdErr().toStdString();
    const int kerberos =
        indexOf(received(server), QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"));
    ASSERT_GE(kerberos, 0);
    int pollCheck = -1;
    ASSERT_TRUE(run.WaitUntil([&] {
        const QList<Received> now = received(server);
        const int second =
            indexOf(now, QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"), kerberos + 1);
        pollCheck =
            second >= 0 ? indexOf(now, QStringLiteral("ClientSupportInterface.check_session"), second) : -1;
        return pollCheck >= 0 &&
               indexOf(now, QStringLiteral("ClientSupportInterface.set_session_brand"), pollCheck) >= 0;
    })) << run.StdErr().toStdString();
    const QList<Received> calls = received(server);
    const int site = indexOf(calls, QStringLiteral("ClientSupportInterface.set_session_site"), pollCheck);
    const int brand = indexOf(calls, QStringLiteral("ClientSupportInterface.set_session_brand"), pollCheck);
    ASSERT_GE(site, 0);
    EXPECT_LT(site, brand);
    // The site the login chose: the one the application session was given at login.
    const int initData = indexOf(calls, QStringLiteral("ClientSupportInterface.get_init_data"));
    const int firstBrand =
        indexOf(calls, QStringLiteral("ClientSupportInterface.set_session_brand"), initData);
    ASSERT_GE(firstBrand, 0);
    ASSERT_LT(firstBrand, pollCheck);
    EXPECT_EQ(calls[brand].params, calls[firstBrand].params);
    EXPECT_GT(calls[site].params.at(0).toInt(), 0);
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
}

// An unattended run answers the chain's questions by their default button instead of
// waiting for nobody, and says so in its output.
TEST(ProgramSession, UnattendedRunAnswersItsQuestionsByDefault)
{
    ReferenceServer server;
    server.start();
    {
        // A local current year that differs from the server's: the chain asks about it.
        // kissa's own entry, as her windows keep it.
        qiro::test::RpcTestClient kissa(server.port());
        ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
        const QJsonObject written =
            kissa.call(QStringLiteral("ClientSupportInterface.write_user_profile"),
                       QJsonArray{QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"), 2, 0, 0,
                                  QJsonValue(), 1999, QJsonValue(), QStringLiteral("N")});
        ASSERT_TRUE(written.value(QStringLiteral("error")).isNull());
    }
    ProgramRun run;
    run.AutoAnswer = false;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001"), QStringLiteral("--mode"),
               QStringLiteral("voucher_pdf_export")});
    // The export then refuses to start without its folder, and the run ends with that.
    EXPECT_EQ(run.Finish(30000), 6) << run.StdErr().toStdString();
    EXPECT_TRUE(run.StdErr().contains(QStringLiteral("Dialog answered:"))) << run.StdErr().toStdString();
    EXPECT_TRUE(run.StdErr().contains(QStringLiteral("1999"))) << run.StdErr().toStdString();
}

// SIGTERM ends the program also while a modal window waits for the user.
TEST(ProgramSession, TerminationClosesOpenModalWindows)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    run.AutoAnswer = false;
    // A refused token is reported in a message box that waits for OK.
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("NO-SUCH-TOKEN"), QStringLiteral("--log"), QStringLiteral("on")});
    ASSERT_TRUE(run.WaitUntilRunning());
    ASSERT_TRUE(run.WaitUntil([&] {
        QDir logs(run.LogsFolder());
        for (const QString &name : logs.entryList({QStringLiteral("*.log")}))
            if (run.ReadFile(logs.filePath(name)).contains(QLatin1String("TMessageForm")))
                return true;
        return false;
    }));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(20000), 0) << run.StdErr().toStdString();
    EXPECT_EQ(indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")), -1);
}

// The end of the program does not wait for a server that is down or hangs: SIGTERM
// ends it within seconds, and the user's settings are written.
TEST(ProgramSession, ExitDoesNotWaitForAServerThatIsDownOrHangs)
{
    const struct
    {
        const char *name;
        bool down; // else frozen: it takes connections and never answers
    } cases[] = {{"server down", true}, {"server hangs", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReferenceServer server;
        server.start();
        ProgramRun run;
        run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
                   QStringLiteral("DEMO-TOKEN-0001")});
        ASSERT_TRUE(waitUntilLoggedIn(run, server)) << run.StdErr().toStdString();
        if (c.down)
            server.stop();
        else
            server.pause();
        run.Signal(SIGTERM);
        EXPECT_EQ(run.Finish(30000), 0) << run.StdErr().toStdString();
        EXPECT_TRUE(run.ReadFile(run.UserIni(QStringLiteral("qiro-clnt-background")))
                        .contains(QStringLiteral("LastLanguage=")));
    }
}

// A server that takes the first request and never answers holds the program no longer
// than the signal that ends it.
TEST(ProgramSession, SignalEndsTheProgramWhileTheServerIsSilent)
{
    qiro::test::SilentServer silent;
    ProgramRun run;
    run.Start({QStringLiteral("--server"), silent.url()});
    ASSERT_TRUE(run.WaitUntilRunning());
    ASSERT_TRUE(silent.waitForConnection(30000));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(30000), 0) << run.StdErr().toStdString();
    EXPECT_TRUE(run.ReadFile(run.UserIni()).contains(QStringLiteral("LastLanguage=")));
}

// The server's refusal for a version change is shown, and the program ends.
TEST(ProgramSession, VersionChangeOnTheServerEndsTheProgram)
{
    ReferenceServer server;
    server.start();
    server.injectFault(QStringLiteral("status_error"));
    ProgramRun run;
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001")});
    EXPECT_NE(run.Finish(30000), -1) << run.StdErr().toStdString();
    EXPECT_TRUE(run.StdErr().contains(QStringLiteral("a szerveren verzióváltás szükséges")))
        << run.StdErr().toStdString();
    EXPECT_EQ(indexOf(received(server), QStringLiteral("ClientSupportInterface.get_init_data")), -1);
}

// Installed without its printers module, the program still logs in (the login tells the
// server an empty printer list) and works on, saying in Hungarian that it cannot print;
// SIGTERM then ends it as its Exit does.
TEST(ProgramSession, WithoutThePrintersModuleTheLoginGoesThroughAndSaysItCannotPrint)
{
    ReferenceServer server;
    server.start();
    ProgramRun run;
    const QString module = run.BinFolder() + QStringLiteral("/libqiro_printers.so");
    ASSERT_TRUE(QFileInfo(module).isSymLink() || QFileInfo::exists(module));
    ASSERT_TRUE(QFile::remove(module));
    run.Start({QStringLiteral("--server"), server.url(), QStringLiteral("--authtoken"),
               QStringLiteral("DEMO-TOKEN-0001"), QStringLiteral("--log"), QStringLiteral("on")});
    ASSERT_TRUE(waitUntilLoggedIn(run, server)) << run.Finish(5000) << " " << run.StdErr().toStdString();
    const QString told = QStringLiteral("A nyomtatási modul (libqiro_printers.so) nem tölthető be: a program "
                                        "nyomtatás nélkül működik.");
    const auto logText = [&] {
        QString text;
        const QDir logs(run.LogsFolder());
        for (const QString &name : logs.entryList({QStringLiteral("*.log")}))
            text += run.ReadFile(logs.filePath(name));
        return text;
    };
    EXPECT_TRUE(run.WaitUntil([&] { return logText().contains(told); })) << logText().toStdString();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    EXPECT_TRUE(run.StdErr().contains(told)) << run.StdErr().toStdString();
    EXPECT_FALSE(run.StdErr().contains(QStringLiteral("EPrinterError"))) << run.StdErr().toStdString();
}
