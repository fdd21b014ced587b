// The qiro program from the outside: command line, log file, user.ini, failed start.

#include "programrun.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <elf.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program's option list is expected in its output as one unbroken piece, so the order of the
// options, the tabs and the CR LF endings all count. An option added to the program needs its line
// here at the same place.
const QString kUsage =
    QStringLiteral("--sockethost=\tSocket Server Host Address\r\n"
                   "--socketport=\tSocket Server Port\r\n"
                   "--tabid=\tTab Id\r\n"
                   "--kerberosusername=\tKerberos User Name\r\n"
                   "--notification_interval=\tNotification Interval (msec)\r\n"
                   "--nochecksocketportenv=\tSocket Port checking will not execute in debugger mode\r\n"
                   "--server=\tServer URL\r\n"
                   "--mode=\tCustom run mode\r\n"
                   "--log=\tEnable logging into file (valid values are: \"1|on|true\")\r\n"
                   "--authtoken=\tAuthentication token\r\n");

// Starts the program, waits until it runs, ends it with the signal; its exit code.
int runUntilSignal(ProgramRun &run, const QStringList &arguments, int signal = SIGTERM)
{
    // A fatal assertion inside Start leaves Start alone, not this function. A program that could
    // not be started still reaches the wait below, which finds no process and gives -2.
    run.Start(arguments);
    // -2 tells a program that ended early or did not catch the signals in time from Finish's -1
    // for a crash or a run without end.
    if (!run.WaitUntilRunning())
        return -2;
    run.Signal(signal);
    return run.Finish();
}

// The libraries an ELF file (the program, a module) names as needed: its DT_NEEDED
// entries, which the loader opens with it.
QStringList neededLibraries(const QString &path)
{
    // Gives an empty list for a file that cannot be read or is not a 64-bit ELF image. A caller
    // that checks for the absence of a library must first check that some expected one is present.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray image = file.readAll();
    const auto *header = reinterpret_cast<const Elf64_Ehdr *>(image.constData());
    // The size comes first because the later operands read the header through the pointer. The
    // last operand keeps the whole section table inside the image: 30 sections of 64 bytes at
    // offset 10000 need a file of at least 11920 bytes.
    if (image.size() < qsizetype(sizeof(Elf64_Ehdr)) || image.left(SELFMAG) != QByteArray(ELFMAG) ||
        header->e_ident[EI_CLASS] != ELFCLASS64 ||
        qsizetype(header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr)) > image.size())
        return {};
    const auto *sections = reinterpret_cast<const Elf64_Shdr *>(image.constData() + header->e_shoff);
    QStringList needed;
    for (int i = 0; i < header->e_shnum; ++i) {
        // The sh_link of a dynamic section is the index of the string table that holds its names.
        // With 30 sections the valid indexes are 0 to 29, and a section that links beyond them is
        // skipped.
        if (sections[i].sh_type != SHT_DYNAMIC || sections[i].sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr &strings = sections[sections[i].sh_link];
        const auto *entry = reinterpret_cast<const Elf64_Dyn *>(image.constData() + sections[i].sh_offset);
        // The end of an entry is compared with the end of the image before its tag is read, so a
        // table without a closing DT_NULL stops at the end of the file.
        for (; qsizetype(reinterpret_cast<const char *>(entry + 1) - image.constData()) <= image.size() &&
               entry->d_tag != DT_NULL;
             ++entry)
            if (entry->d_tag == DT_NEEDED && entry->d_un.d_val < strings.sh_size)
                needed << QString::fromLatin1(image.constData() + strings.sh_offset + entry->d_un.d_val);
    }
    return needed;
}

QStringList iniLines(const ProgramRun &run, const QString &path)
{
    // Splits at CR LF alone, so a bare LF stays inside a line. A file that cannot be read gives
    // one empty line, in which iniValue finds nothing.
    return run.ReadFile(path).split(QStringLiteral("\r\n"));
}

// The value of key in section of an ini text; a null string when it is missing.
QString iniValue(const QStringList &lines, const QString &section, const QString &key)
{
    // Section names match in either case, key names must match exactly, and the first hit wins.
    // The "=" belongs to the comparison, so a search for "Log" passes over "LogFile=x". For
    // "LastLanguage=1" the key has 12 characters and the value starts at 13. A key with nothing
    // behind the "=" gives an empty string that is not null, which callers use to tell it from a
    // missing key.
    bool inSection = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

} // namespace

TEST(ProgramCommandLine, ParseErrorShowsTheValidOptionsAndFailsTheStart)
{
    const struct
    {
        QStringList arguments;
        // The text both messages must quote: an unknown option is quoted with its value, a bad
        // value without its option, and a stray argument without the valid option in front of it.
        QString errorAt;
    } cases[] = {
        {{QStringLiteral("--bogus"), QStringLiteral("x")}, QStringLiteral("--bogus x")},
        {{QStringLiteral("--socketport"), QStringLiteral("abc")}, QStringLiteral("abc")},
        {{QStringLiteral("--log=on"), QStringLiteral("-")}, QStringLiteral("-")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ProgramRun run;
        // No dialog is answered: without a screen the program must end on its own.
        run.AutoAnswer = false;
        // No server is given in these runs: the error must end the program before one matters.
        run.Start(c.arguments);
        // 2: a command-line error (-1: it crashed or never ended).
        EXPECT_EQ(run.Finish(), 2);
        // Heading, error position and option list are searched as one string, so other output
        // between them fails the test.
        const QString expected =
            QStringLiteral("Parse error at this position: ") + c.errorAt + QStringLiteral("\r\n") +
            QStringLiteral("The following command line options are valid: \r\n") + kUsage;
        EXPECT_TRUE(run.StdErr().contains(expected)) << run.StdErr().toStdString();
        EXPECT_TRUE(run.StdErr().contains(QStringLiteral("Error before ") + c.errorAt))
            << run.StdErr().toStdString();
        // The core was never created: no user folder, no log.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(run.UserIni()).absolutePath()));
    }
}

// A free TCP port of this machine for a virtual screen, or 0.
static int freePort()
{
    // Gives 0 when any of the socket calls fails, which the caller must check before using the
    // port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    // The zeroed structure leaves sin_port at 0, which asks the kernel to choose an unused port.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The chosen port is known after bind and read back through getsockname, in network byte
    // order. Port 5901 is stored as the bytes 23 and 13, which a little-endian machine would read
    // as 3351 without ntohs.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // The socket is closed by now, so the program can listen on this port itself.
    return port;
}

// On a screen the command-line error is shown in a box; SIGTERM while it shows closes it
// and the program ends as after the box's own button, instead of waiting for a click.
TEST(ProgramCommandLine, ASignalClosesTheErrorBoxAndEndsTheProgram)
{
    const int port = freePort();
    ASSERT_GT(port, 0);
    ProgramRun run;
    run.AutoAnswer = false;
    // Start inserts the extra environment after its own values, so this entry replaces the
    // offscreen platform. The VNC platform gives the program a screen without a display, and with
    // AutoAnswer off the box stays open.
    run.Start({QStringLiteral("--bogus"), QStringLiteral("x")},
              {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=800x600:port=%1").arg(port)}});
    ASSERT_TRUE(run.WaitUntilRunning());
    // The handlers may be in place before the error is reported, so the signal also waits for the
    // message. StdErrSoFar collects into the same string that Finish extends, so the checks after
    // the end still see what was read here.
    ASSERT_TRUE(run.WaitUntil([&run] { return run.StdErrSoFar().contains(QStringLiteral("Parse error")); }))
        << run.StdErrSoFar().toStdString();
    run.Signal(SIGTERM);
    // 2 is the exit code of a command-line error without a screen too; a signal during a normal
    // run gives 0.
    EXPECT_EQ(run.Finish(30000), 2) << run.StdErr().toStdString();
    EXPECT_TRUE(run.StdErr().contains(QStringLiteral("Error before --bogus x"))) << run.StdErr().toStdString();
}

TEST(ProgramLogFile, NameAndLineLayout)
{
    const struct
    {
        QStringList arguments;
        // The value as it must appear in the log: it keeps its case, while the name is logged as
        // "log" even for "--LOG".
        QString logValue;
    } cases[] = {
        {{QStringLiteral("--log"), QStringLiteral("on")}, QStringLiteral("on")},
        {{QStringLiteral("--LOG=TRUE")}, QStringLiteral("TRUE")},
        {{QStringLiteral("/log"), QStringLiteral("1")}, QStringLiteral("1")},
    };
    // A record starts with a time to the millisecond, the word default, a level, and a source that
    // holds no colon. In "INFO: logger: Version 1.5 initialized." the source is "logger" and the
    // message follows the second colon.
    const QRegularExpression recordStart(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} default "
                       "(DEBUG|INFO|WARNING|ERROR|CRITICAL): [^:]*: "));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ProgramRun run;
        ASSERT_EQ(runUntilSignal(run, c.arguments), 0) << run.StdErr().toStdString();
        const QStringList files = run.LogFiles();
        ASSERT_EQ(files.size(), 1);
        // Eight digits must follow "qiro-clnt-" directly, so a file named for the background
        // application does not match.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^qiro-clnt-\\d{8}-\\d{6}\\.log$"))
                        .match(files.first())
                        .hasMatch())
            << files.first().toStdString();
        const QString text = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + files.first());
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // The last CR LF is cut off first; otherwise the split would end in an empty line, which
        // the record pattern below refuses.
        const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().endsWith(QStringLiteral("INFO: logger: Version 1.5 initialized.")))
            << lines.first().toStdString();
        // Every line must be a record of its own, so a message that spans several lines fails
        // here.
        for (const QString &line : lines)
            EXPECT_TRUE(recordStart.match(line).hasMatch()) << line.toStdString();
        // Lines logged before the file opened are copied into it, in front of the opening line.
        const qsizetype processing = text.indexOf(QStringLiteral("Processing command line params ..."));
        const qsizetype opened = text.indexOf(QStringLiteral("AdvUtils: Opened logfile: "));
        // indexOf gives -1 for a missing text, and any found position is greater than that.
        // Without this check the order test below would pass with the first line absent.
        EXPECT_GE(processing, 0);
        EXPECT_GT(opened, processing);
        EXPECT_TRUE(text.contains(QStringLiteral("INFO: unknown:    cmd line param: \"log\" with value: \"") +
                                  c.logValue + QStringLiteral("\"")))
            << text.toStdString();
    }
}

TEST(ProgramLogFile, TokenRunsUnderItsOwnNameAndNeverLogsTheToken)
{
    ProgramRun run;
    // A value distinctive enough that finding it anywhere in the log means the token was written
    // there.
    const QString token = QStringLiteral("S3cr3t-T0ken-Value");
    ASSERT_EQ(runUntilSignal(
                  run, {QStringLiteral("--log"), QStringLiteral("on"), QStringLiteral("--authtoken"), token},
                  SIGTERM),
              0);
    const QStringList files = run.LogFiles();
    ASSERT_EQ(files.size(), 1);
    // A token changes the application name, which shows both in the log's file name and in the
    // folder of the user.ini checked below.
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("qiro-clnt-background-")))
        << files.first().toStdString();
    const QString text = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + files.first());
    // The parameter is still logged by name. The text stops at the opening quote, so it holds
    // whatever the program writes in place of the token.
    EXPECT_TRUE(text.contains(QStringLiteral("   cmd line param: \"authtoken\" with value: \"")));
    EXPECT_FALSE(text.contains(token));
    EXPECT_TRUE(QFileInfo::exists(run.UserIni(QStringLiteral("qiro-clnt-background"))));
    // A token run must leave the settings of the ordinary application name untouched.
    EXPECT_FALSE(QFileInfo::exists(run.UserIni()));
}

TEST(ProgramLogFile, OnlyTheLogSwitchOpensAFile)
{
    // The cases fix the precedence: the switch decides when it is given, so "off" beats "ON" in
    // the ini, and the ini decides when it is absent. "yes" is not one of the valid values and
    // opens no file, yet it does not fail the start.
    const struct
    {
        QStringList arguments;
        QString iniLog; // [General] Log of an existing user.ini; null: no file
        bool expectFile;
    } cases[] = {
        {{}, QString(), false},
        {{QStringLiteral("--log"), QStringLiteral("yes")}, QString(), false},
        {{}, QStringLiteral("ON"), true},
        {{QStringLiteral("--log"), QStringLiteral("off")}, QStringLiteral("ON"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.arguments.join(QLatin1Char(' ')) + QStringLiteral(" ini:") + c.iniLog).toStdString());
        ProgramRun run;
        // Null, not empty, marks the case without a file. The folder is made first because QFile
        // does not create missing folders, and the file must exist before Start for the program to
        // find it.
        if (!c.iniLog.isNull()) {
            QDir().mkpath(QFileInfo(run.UserIni()).absolutePath());
            QFile ini(run.UserIni());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[General]\r\nLog=%1\r\n").arg(c.iniLog).toUtf8());
        }
        run.Start(c.arguments);
        ASSERT_TRUE(run.WaitUntilRunning());
        run.Signal(SIGTERM);
        ASSERT_EQ(run.Finish(), 0);
        // The written language shows that the run got as far as saving its settings, so a missing
        // log is not the result of a start that went wrong.
        EXPECT_TRUE(
            iniValue(iniLines(run, run.UserIni()), QStringLiteral("General"), QStringLiteral("LastLanguage"))
                .size() > 0);
        // A logs folder that does not exist lists as empty, so it counts as 0 files.
        EXPECT_EQ(run.LogFiles().size(), c.expectFile ? 1 : 0);
    }
}

TEST(ProgramUserIni, WrittenWhenASignalEndsTheProgram)
{
    // Both signals must lead to the same orderly end with exit code 0 and saved settings.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ProgramRun run;
        ASSERT_EQ(runUntilSignal(run, {}, signal), 0) << run.StdErr().toStdString();
        // The raw text is kept beside the split lines because the line-ending check at the end
        // needs the characters that the split removes.
        const QString text = run.ReadFile(run.UserIni());
        ASSERT_FALSE(text.isEmpty());
        const QStringList lines = iniLines(run, run.UserIni());
        EXPECT_EQ(iniValue(lines, QStringLiteral("General"), QStringLiteral("LastLanguage")),
                  QStringLiteral("0"));
        // The key must be there, but its value may be empty, since nobody has logged in.
        EXPECT_FALSE(iniValue(lines, QStringLiteral("General"), QStringLiteral("LastUserName")).isNull());
        EXPECT_EQ(iniValue(lines, QStringLiteral("General"), QStringLiteral("LastSiteID")),
                  QStringLiteral("0"));
        for (const char *key : {"Left", "Top", "Width", "Height"}) {
            bool ok = false;
            // The numbers depend on the window and are not compared. toInt clears ok for a missing
            // key as well as for a value that is no number.
            iniValue(lines, QStringLiteral("MainForm"), QString::fromLatin1(key)).toInt(&ok);
            EXPECT_TRUE(ok) << key;
        }
        // Every line ends with CR LF.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    }
}

TEST(ProgramUserIni, ExistingFileKeepsCommentsUnknownKeysAndBounds)
{
    ProgramRun run;
    QDir().mkpath(QFileInfo(run.UserIni()).absolutePath());
    {
        // The enclosing block ends the life of this QFile, which flushes and closes the file
        // before the program reads it.
        QFile ini(run.UserIni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Bounds that fit the screen (a larger window is made to fit it when shown).
        ini.write("; keep me\r\n[General]\r\nFoo=bar\r\nLastLanguage=1\r\n[MainForm]\r\nLeft=10\r\nTop=20\r\n"
                  "Width=700\r\nHeight=500\r\n[Other]\r\nKey=value\r\n");
    }
    run.Start({});
    ASSERT_TRUE(run.WaitUntilRunning());
    run.Signal(SIGTERM);
    ASSERT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    const QStringList lines = iniLines(run, run.UserIni());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("; keep me"));
    // Neither Foo nor the section Other is among the settings the program is known to write here,
    // and both must survive the rewrite.
    EXPECT_EQ(iniValue(lines, QStringLiteral("General"), QStringLiteral("Foo")), QStringLiteral("bar"));
    EXPECT_EQ(iniValue(lines, QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("value"));
    // The language chosen last time is the one restored and written back.
    EXPECT_EQ(iniValue(lines, QStringLiteral("General"), QStringLiteral("LastLanguage")),
              QStringLiteral("1"));
    // The window is restored to these bounds and saved again at exit, so a difference can come
    // from the reading, the placing or the writing.
    EXPECT_EQ(iniValue(lines, QStringLiteral("MainForm"), QStringLiteral("Left")), QStringLiteral("10"));
    EXPECT_EQ(iniValue(lines, QStringLiteral("MainForm"), QStringLiteral("Top")), QStringLiteral("20"));
    EXPECT_EQ(iniValue(lines, QStringLiteral("MainForm"), QStringLiteral("Width")), QStringLiteral("700"));
    EXPECT_EQ(iniValue(lines, QStringLiteral("MainForm"), QStringLiteral("Height")), QStringLiteral("500"));
    // Foo keeps its place in front of the keys the program adds.
    EXPECT_LT(lines.indexOf(QStringLiteral("Foo=bar")),
              lines.indexOf(QRegularExpression(QStringLiteral("^LastUserName="))));
}

TEST(ProgramStart, MissingLanguageFileFailsTheStart)
{
    // false leaves wordsr.csv out of the program's folder; everything else is installed as usual.
    ProgramRun run(false);
    run.Start({QStringLiteral("--log"), QStringLiteral("on")});
    const int exitCode = run.Finish();
    // 1 is a failed start, apart from the 2 of a command-line error. No signal is sent: the
    // program must end by itself.
    EXPECT_EQ(exitCode, 1) << run.StdErr().toStdString();
    // The log is opened before the language file is needed, so the reason for the failure can be
    // read from it.
    const QStringList files = run.LogFiles();
    ASSERT_EQ(files.size(), 1);
    const QString text = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + files.first());
    // The multiline option lets the pattern match one line in the middle of the log. The letters
    // before the last colon are the error's type, and the group captures the message behind it.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^.* default CRITICAL: TZApplicationCore\\.Execute: "
                                          "Failed to initialize TQiroCore: [A-Za-z]+: (.*)$"),
                           QRegularExpression::MultilineOption)
            .match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    // The wording is the program's own and is matched letter for letter.
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("does not exists")))
        << match.captured(1).toStdString();
    // Not finalised: the user ini was not written.
    EXPECT_TRUE(
        iniValue(iniLines(run, run.UserIni()), QStringLiteral("General"), QStringLiteral("LastLanguage"))
            .isNull());
}

TEST(ProgramStart, ListeningPortVariableCountsOnlyUnderADebugger)
{
    // Outside a debugger the variable is not read: even a value that is no number
    // leaves the start alone (under a debugger it would fail "initialize").
    ProgramRun run;
    // Start removes this variable from the inherited environment and then adds the extra values,
    // so the program does receive the bad port.
    run.Start({QStringLiteral("--log"), QStringLiteral("on")},
              {{QStringLiteral("DEVEL_LISTENING_PORT"), QStringLiteral("not-a-port")}});
    ASSERT_TRUE(run.WaitUntilRunning());
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Finish(), 0) << run.StdErr().toStdString();
    const QStringList files = run.LogFiles();
    ASSERT_EQ(files.size(), 1);
    const QString text = run.ReadFile(run.LogsFolder() + QLatin1Char('/') + files.first());
    // A failed start is logged as CRITICAL, so the absence of that level shows that the value
    // caused no such failure.
    EXPECT_FALSE(text.contains(QStringLiteral("CRITICAL"))) << text.toStdString();
}

TEST(ProgramUserIni, GlobalDefaultLanguageIsTheFirstChoice)
{
    const struct
    {
        QByteArray userIni; // empty: no user.ini yet
        // global.ini says 1 in both cases. Without a user.ini that 1 is taken and saved; a saved 0
        // wins over it, so 0 counts as a choice and not as a missing value.
        QString expected;
    } cases[] = {
        {QByteArray(), QStringLiteral("1")},
        {QByteArrayLiteral("[General]\r\nLastLanguage=0\r\n"), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each case gets its own folders; otherwise the user.ini saved by the first run would
        // decide the second.
        ProgramRun run;
        {
            // global.ini lives in the folder above the program's.
            QFile global(run.BinFolder() + QStringLiteral("/../global.ini"));
            ASSERT_TRUE(global.open(QIODevice::WriteOnly));
            global.write("[General]\r\nDefaultLanguage=1\r\n");
        }
        if (!c.userIni.isEmpty()) {
            QDir().mkpath(QFileInfo(run.UserIni()).absolutePath());
            QFile ini(run.UserIni());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.userIni);
        }
        ASSERT_EQ(runUntilSignal(run, {}), 0) << run.StdErr().toStdString();
        EXPECT_EQ(
            iniValue(iniLines(run, run.UserIni()), QStringLiteral("General"), QStringLiteral("LastLanguage")),
            c.expected);
    }
}

// The settings and logs are the user's alone: folders 0700, files 0600.
TEST(ProgramLogFile, DataFolderAndItsFilesAreTheUsersAlone)
{
    ProgramRun run;
    ASSERT_EQ(runUntilSignal(run, {QStringLiteral("--log"), QStringLiteral("on")}), 0)
        << run.StdErr().toStdString();
    // Qt reports the rights of the owner and of the current user as separate flags, and here they
    // are the same person, so 0700 shows as both sets. The comparison is for equality: a single
    // right for group or others fails it.
    const QFileDevice::Permissions folder = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QFileDevice::Permissions file =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const QString &path : {run.DataFolder(), QFileInfo(run.UserIni()).absolutePath(), run.LogsFolder()})
        EXPECT_EQ(QFileInfo(path).permissions(), folder) << path.toStdString();
    const QStringList logs = run.LogFiles();
    ASSERT_EQ(logs.size(), 1);
    for (const QString &path : {run.UserIni(), run.LogsFolder() + QLatin1Char('/') + logs.first()})
        EXPECT_EQ(QFileInfo(path).permissions(), file) << path.toStdString();
}

// Qt's print support is not loaded with the program before its login dialog: it comes
// with the modules of the windows that print (the printer queries' module, the areas'
// module the program opens once the login dialog is drawn).
TEST(ProgramStart, QtPrintSupportComesWithTheWindowsThatPrintNotWithTheProgram)
{
    const QString printSupport = QStringLiteral("libQt6PrintSupport.so.6");
    const QStringList program = neededLibraries(qiro::test::ProgramExecutable());
    // neededLibraries gives an empty list for a file it cannot read, and the check below would
    // then pass for nothing. Finding the widgets library first proves that the list was read.
    ASSERT_TRUE(program.contains(QStringLiteral("libQt6Widgets.so.6"))) << program.join(u' ').toStdString();
    EXPECT_FALSE(program.contains(printSupport)) << program.join(u' ').toStdString();
    const QFileInfo areas(qiro::test::AreasModule());
    // The printers' module is looked up in the folder of the areas' module, so both must be built
    // into the same place.
    for (const QString &module :
         {areas.absoluteFilePath(), areas.absoluteDir().filePath(QStringLiteral("libqiro_printers.so"))}) {
        const QStringList needed = neededLibraries(module);
        EXPECT_TRUE(needed.contains(printSupport))
            << module.toStdString() << ": " << needed.join(u' ').toStdString();
    }
}
