/*
 * Checks the path from raw command line text to typed program options. A reader gets its options
 * declared first, then parses once, and afterwards answers by option name; text that belongs to no
 * option is kept as plain arguments. A parse error goes both to the OnError callback, with the
 * usage text, and to the caller as an exception. The last tests read the program's options from a
 * parsed reader and check what is logged about them, including that the token is masked.
 */
#include "framework/commandline.h"

#include "../base/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The lines stand in the order of declaration, with a tab between option and description. The same
// text closes each parse error, so a new program option has to be added here at its place.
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

// The program's options plus a flag with a short letter; errors stay quiet.
class ProgramOptionsReader : public TCommandLineReader
{
public:
    // The verbose flag is declared after the program's options, so its line comes last in the
    // usage text.
    ProgramOptionsReader()
    {
        ShowErrors = false;
        qiro::DeclareProgramOptions(*this);
        TProperty *verbose =
            Declare(QStringLiteral("verbose"), QStringLiteral("More output"), pkFlag, QString());
        verbose->ShortLetter = QLatin1Char('v');
    }
};

} // namespace

// A value may follow an equals sign or blanks, and either kind of quotes is removed. Option names
// ignore case and may start with two hyphens or a slash. An equals sign in a word that is no
// option, as in a=b, splits nothing.
TEST(CommandLineReader, OptionSpellingsAndValues)
{
    const struct
    {
        QString text;
        QString option;
        QString value;
        QStringList plain;
    } cases[] = {
        {QStringLiteral("--server=http://a:1"), QStringLiteral("server"), QStringLiteral("http://a:1"), {}},
        {QStringLiteral("--server http://a:1"), QStringLiteral("server"), QStringLiteral("http://a:1"), {}},
        {QStringLiteral("/server http://a:1"), QStringLiteral("server"), QStringLiteral("http://a:1"), {}},
        {QStringLiteral("--SERVER http://a:1"), QStringLiteral("server"), QStringLiteral("http://a:1"), {}},
        {QStringLiteral("--server   'http://a b' rest"),
         QStringLiteral("server"),
         QStringLiteral("http://a b"),
         {QStringLiteral("rest")}},
        {QStringLiteral("x --mode=\"run mode\" y"),
         QStringLiteral("mode"),
         QStringLiteral("run mode"),
         {QStringLiteral("x"), QStringLiteral("y")}},
        {QStringLiteral("--socketport \"8080\""), QStringLiteral("socketport"), QStringLiteral("8080"), {}},
        {QStringLiteral("--log=on a=b"),
         QStringLiteral("log"),
         QStringLiteral("on"),
         {QStringLiteral("a=b")}},
        {QStringLiteral("--sockethost 10.0.0.1 --notification_interval 5000"),
         QStringLiteral("notification_interval"),
         QStringLiteral("5000"),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new reader for each row, so an option set by the row before cannot count as specified
        // here.
        ProgramOptionsReader reader;
        reader.Parse(c.text);
        EXPECT_TRUE(reader.Parsed());
        EXPECT_TRUE(reader.Specified(c.option));
        EXPECT_EQ(reader.GetString(c.option), c.value);
        EXPECT_EQ(reader.PlainArguments(), c.plain);
        // An option that was declared but not given must not be reported as specified.
        EXPECT_FALSE(reader.Specified(QStringLiteral("tabid")));
    }
    ProgramOptionsReader reader;
    // The quotes go before the number is read, and the 0x prefix makes it hexadecimal: 0x10 is 16.
    reader.Parse(QStringLiteral("--socketport '0x10' --nochecksocketportenv -3"));
    EXPECT_EQ(reader.GetInteger(QStringLiteral("socketport")), 16);
    // "-3" starts short flags, it is no value: the integer keeps its default.
    EXPECT_EQ(reader.GetInteger(QStringLiteral("nochecksocketportenv")), 0);
    // An option without a value still counts as given; Specified and the value are separate
    // answers.
    EXPECT_TRUE(reader.Specified(QStringLiteral("nochecksocketportenv")));
}

// The exception names the rest of the text from the piece that could not be read. For --server a
// /bogus that is /bogus, while a bad quoted number includes its opening quote and everything
// behind it.
TEST(CommandLineReader, ParseErrors)
{
    const struct
    {
        QString text;
        QString errorAt;
    } cases[] = {
        {QStringLiteral("--bogus x"), QStringLiteral("--bogus x")},
        {QStringLiteral("--server a /bogus"), QStringLiteral("/bogus")},
        {QStringLiteral("--socketport abc"), QStringLiteral("abc")},
        {QStringLiteral("--socketport \"abc\" --log on"), QStringLiteral("\"abc\" --log on")},
        {QStringLiteral("--notification_interval 5x"), QStringLiteral("5x")},
        {QStringLiteral("--log on -"), QStringLiteral("-")},
        {QStringLiteral("- x"), QStringLiteral("- x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ProgramOptionsReader reader;
        QString shown;
        // The callback gets the long text with the usage, the exception only the short one; both
        // are checked.
        reader.OnError = [&shown](const QString &text) { shown = text; };
        try {
            reader.Parse(c.text);
            // ADD_FAILURE does not return, so the callback's text is still checked when no
            // exception came.
            ADD_FAILURE() << "no error";
        } catch (const ECommandLineParseException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Error before ") + c.errorAt);
        }
        // At most 100 characters of the rest are shown, then the valid options follow, with the
        // short letter of a flag beside its long name.
        EXPECT_EQ(shown, QStringLiteral("Parse error at this position: ") + c.errorAt.left(100) +
                             QStringLiteral("\r\n") +
                             QStringLiteral("The following command line options are valid: \r\n") + kUsage +
                             QStringLiteral("--verbose or -v\tMore output\r\n"));
    }
}

TEST(CommandLineReader, ErrorWithoutOptionsAndLongErrorText)
{
    // A reader without declared options has no usage to show, so its message says instead that no
    // options are allowed. The base class is used directly because the derived one declares
    // options in its constructor.
    TCommandLineReader reader;
    reader.ShowErrors = false;
    QString shown;
    reader.OnError = [&shown](const QString &text) { shown = text; };
    EXPECT_THROW(reader.Parse(QStringLiteral("--x")), ECommandLineParseException);
    EXPECT_EQ(shown,
              QStringLiteral("Parse error at this position: --x\r\nyou are not allowed to use command line "
                             "options starting with -"));

    ProgramOptionsReader longReader;
    longReader.OnError = [&shown](const QString &text) { shown = text; };
    // The text has 7 + 200 = 207 characters. The message stops after 100 of them, which are the
    // option, its blank and 93 letters.
    const QString tail = QStringLiteral("--nope ") + QString(200, QLatin1Char('z'));
    EXPECT_THROW(longReader.Parse(tail), ECommandLineParseException);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Parse error at this position: ") + tail.left(100) +
                                 QStringLiteral("\r\n")));
}

// A flag is set by its name, by its short letter or by the enable prefix, and cleared by the
// disable prefix, which still counts as specified. Several letters may share one hyphen: in -xvq
// the v is found, and the unknown x and q are passed over.
TEST(CommandLineReader, Flags)
{
    const struct
    {
        QString text;
        bool specified;
        bool value;
    } cases[] = {
        {QString(), false, false},
        {QStringLiteral("--verbose"), true, true},
        {QStringLiteral("--ENABLE-verbose"), true, true},
        {QStringLiteral("--enable-VERBOSE"), true, true},
        {QStringLiteral("--DiSaBlE-verbose"), true, false},
        {QStringLiteral("-v"), true, true},
        {QStringLiteral("-xvq"), true, true},
        // Not a flag, or no such option: ignored, no error.
        {QStringLiteral("--enable-server --disable-nothing"), false, false},
        {QStringLiteral("--enable-verbos"), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ProgramOptionsReader reader;
        reader.Parse(c.text);
        EXPECT_EQ(reader.Specified(QStringLiteral("verbose")), c.specified);
        EXPECT_EQ(reader.GetFlag(QStringLiteral("verbose")), c.value);
        // The row with --enable-server must not touch the server option: the prefix works on flags
        // only.
        EXPECT_FALSE(reader.Specified(QStringLiteral("server")));
    }
}

TEST(CommandLineReader, LookupErrors)
{
    ProgramOptionsReader reader;
    reader.Parse(QString());
    // The name is put into lower case before the search, so the message shows nosuch.
    try {
        reader.FindOption(QStringLiteral("NoSuch"));
        ADD_FAILURE();
    } catch (const ECommandLineParseException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Property not found: nosuch"));
    }
    try {
        // The option is found in spite of the capital letter, but it is a text, so asking for a
        // number raises. This message keeps the name as the caller wrote it.
        reader.GetInteger(QStringLiteral("Server"));
        ADD_FAILURE();
    } catch (const ECommandLineParseException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No integer property: Server"));
    }
    EXPECT_EQ(reader.Usage(), kUsage + QStringLiteral("--verbose or -v\tMore output\r\n"));
}

// The first word is the program and is dropped, with its quotes if it has them. An unquoted word
// standing alone is the exception: it comes back as a plain argument. Empty text is not parsed at
// all, which Parsed reports.
TEST(CommandLineReader, RawCommandLine)
{
    const struct
    {
        QString raw;
        QString log;
        QStringList plain;
        bool parsed;
    } cases[] = {
        {QString(), QString(), {}, false},
        {QStringLiteral("\"/opt/q q/qiro\""), QString(), {}, true},
        {QStringLiteral("qiro"), QString(), {QStringLiteral("qiro")}, true},
        {QStringLiteral("qiro --log on"), QStringLiteral("on"), {}, true},
        {QStringLiteral("\"/opt/q q/qiro\" --log=1 x"), QStringLiteral("1"), {QStringLiteral("x")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        ProgramOptionsReader reader;
        reader.ParseCommandLineText(c.raw);
        EXPECT_EQ(reader.Parsed(), c.parsed);
        EXPECT_EQ(reader.PlainArguments(), c.plain);
        // The stored value is read directly, so a row without the option simply yields an empty
        // text.
        EXPECT_EQ(reader.FindOption(QStringLiteral("log"))->Value, c.log);
    }
}

// Joining must quote so that parsing gives back the same values. After an equals sign only the
// value is quoted, text that holds double quotes gets single ones, and an empty argument becomes a
// pair of quotes, or it would vanish.
TEST(CommandLineReader, JoinedArgumentsParseBackToTheSameValues)
{
    const QStringList arguments{QStringLiteral("/opt/my apps/qiro"),
                                QStringLiteral("--server=http://h/a b"),
                                QStringLiteral("--mode"),
                                QStringLiteral("say \"hi\""),
                                QStringLiteral("plain word"),
                                QStringLiteral("--log"),
                                QString()};
    const QString raw = qiro::JoinCommandLine(arguments);
    EXPECT_EQ(raw, QStringLiteral(
                       "\"/opt/my apps/qiro\" --server=\"http://h/a b\" --mode 'say \"hi\"' \"plain word\" "
                       "--log \"\""));
    ProgramOptionsReader reader;
    reader.ParseCommandLineText(raw);
    EXPECT_EQ(reader.GetString(QStringLiteral("server")), QStringLiteral("http://h/a b"));
    EXPECT_EQ(reader.GetString(QStringLiteral("mode")), QStringLiteral("say \"hi\""));
    // An empty value that was given looks the same as a missing one in GetString; only Specified
    // tells them apart.
    EXPECT_TRUE(reader.Specified(QStringLiteral("log")));
    EXPECT_EQ(reader.GetString(QStringLiteral("log")), QString());
    EXPECT_EQ(reader.PlainArguments(), QStringList{QStringLiteral("plain word")});
}

// An unquoted path may hold blanks. The option starts with the text up to "my", which names no
// file, and adds the next word; "my file.txt" exists, so the value ends there and "rest" stays a
// plain argument.
TEST(CommandLineReader, FileNameOptionTakesWordsUntilTheFileExists)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/my file.txt");
    QFile file(path);
    // The file has to exist on disk before parsing, since its existence decides where the value
    // ends.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TCommandLineReader reader;
    reader.ShowErrors = false;
    reader.Declare(QStringLiteral("file"), QStringLiteral("A file"), pkFileName, QString());
    reader.Parse(QStringLiteral("--file ") + path + QStringLiteral(" rest"));
    EXPECT_EQ(reader.GetString(QStringLiteral("file")), path);
    EXPECT_EQ(reader.PlainArguments(), QStringList{QStringLiteral("rest")});
}

// A slash can start an option or a Unix path. After --mode a value is awaited, so /opt/run is
// taken as that value; once it is there, /log starts an option again.
TEST(CommandLineReader, SlashStartsAnOptionOnlyWhenNoValueIsPending)
{
    ProgramOptionsReader reader;
    reader.Parse(QStringLiteral("--mode /opt/run /log on"));
    EXPECT_EQ(reader.GetString(QStringLiteral("mode")), QStringLiteral("/opt/run"));
    EXPECT_EQ(reader.GetString(QStringLiteral("log")), QStringLiteral("on"));
    EXPECT_TRUE(reader.PlainArguments().isEmpty());
}

TEST(ProgramOptions, ReadBackAndLogged)
{
    // Reading the options is what writes the log lines, so the capture has to be there before
    // ReadProgramOptions.
    LogCapture capture;
    ProgramOptionsReader reader;
    reader.Parse(
        QStringLiteral("--tabid T1 --socketport 1000000 --server http://s:1 --authtoken S3CR3T "
                       "--sockethost 10.0.0.1 --notification_interval 5000 --kerberosusername bob --mode m "
                       "--log on --nochecksocketportenv 1"));
    const qiro::TProgramOptions options = qiro::ReadProgramOptions(reader);
    EXPECT_EQ(options.TabId, QStringLiteral("T1"));
    EXPECT_EQ(options.SocketPort, 1000000);
    EXPECT_EQ(options.Server, QStringLiteral("http://s:1"));
    EXPECT_EQ(options.AuthToken, QStringLiteral("S3CR3T"));
    EXPECT_EQ(options.KerberosUserName, QStringLiteral("bob"));
    EXPECT_EQ(options.Mode, QStringLiteral("m"));
    EXPECT_EQ(options.Log, QStringLiteral("on"));
    EXPECT_EQ(options.NoCheckSocketPortEnv, 1);

    QStringList messages;
    for (const QString &line : capture.linesWith(QStringLiteral("cmd line param")))
        messages.append(LogCapture::withoutTime(line));
    // The lines come in the order in which the options are read, not in that of the command line:
    // the kerberosusername line stands before the server line though it was typed later. The
    // socket host and the notification interval are given too but have no line here.
    const QStringList expected{
        QStringLiteral("default INFO: unknown:    cmd line param: \"tabid\" with value: \"T1\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"socketport\" with value: \"1000000\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"kerberosusername\" with value: \"bob\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"server\" with value: \"http://s:1\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"mode\" with value: \"m\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"log\" with value: \"on\""),
        QStringLiteral("default INFO: unknown:    cmd line param: \"authtoken\" with value: \"********\""),
        QStringLiteral(
            "default INFO: unknown:    cmd line param: \"nochecksocketportenv\" with value: \"1\""),
    };
    EXPECT_EQ(messages, expected);
    EXPECT_FALSE(capture.text().contains(QStringLiteral("S3CR3T")));
}

// An omitted option leaves an empty text or zero and writes no line, so the log shows just what
// was passed.
TEST(ProgramOptions, OmittedOptionsKeepTheirEmptyValuesAndLogNothing)
{
    LogCapture capture;
    ProgramOptionsReader reader;
    reader.Parse(QString());
    const qiro::TProgramOptions options = qiro::ReadProgramOptions(reader);
    EXPECT_TRUE(options.Server.isEmpty());
    EXPECT_EQ(options.SocketPort, 0);
    EXPECT_TRUE(capture.linesWith(QStringLiteral("cmd line param")).isEmpty());
}
