/*
 * Checks that creating a logged exception with a source or sender writes its line to the log at
 * once, thrown or not, and that the constructors taking just a message stay silent. A LogCapture
 * collects what the shared Logger writes while it lives, so each test opens one before it creates
 * exceptions and compares the captured lines with the exception's Message. The last tests cover
 * failures: a format error replaces the exception, while a failing log backend does not stop its
 * creation.
 */
#include "base/loggedexception.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <QBuffer>

// The chain is two levels deep so the tests can tell what is inherited from what is not: the log
// level 40 comes down from ELoggedError, while the class name is that of the most derived class.
QIRO_DECLARE_LOGGED_ERROR(ETestFrameworkError, ELoggedError)
QIRO_DECLARE_LOGGED_ERROR(ETestDeeperError, ETestFrameworkError)
QIRO_DECLARE_LOGGED_EXCEPTION(ETestSessionError, ELoggedException)

namespace {

class TTestProgressHandler : public TObject
{
public:
    const char *ClassName() const override { return "TTestProgressHandler"; }
};

} // namespace

TEST(LoggedException, CreationWritesTheLineEvenWhenNeverRaised)
{
    struct Case
    {
        std::function<QString()> create; // returns the exception's message
        const char *line;                // what follows the time stamp
    };
    TTestProgressHandler handler;
    // A null sender and an empty source both read as unknown. ELoggedException takes its level as
    // a number, which picks the word in the line: 50 gives CRITICAL and 10 gives DEBUG.
    const Case cases[] = {
        {[] {
             ELoggedError e(
                 QStringLiteral("AdvUtils"),
                 QStringLiteral("Unable to get current user's desktop directory: 'CSIDL_DESKTOPDIRECTORY'."));
             return e.Message();
         },
         "default ERROR: AdvUtils: ELoggedError: Unable to get current user's desktop directory: "
         "'CSIDL_DESKTOPDIRECTORY'."},
        {[&] { return EHalt(&handler).Message(); }, "default WARNING: TTestProgressHandler: EHalt: EHalt"},
        {[] { return ELoggedError(nullptr, QStringLiteral("no sender")).Message(); },
         "default ERROR: unknown: ELoggedError: no sender"},
        {[] { return ELoggedError(QString(), QStringLiteral("empty source")).Message(); },
         "default ERROR: unknown: ELoggedError: empty source"},
        {[] { return ETestDeeperError(QStringLiteral("src"), QStringLiteral("deep")).Message(); },
         "default ERROR: src: ETestDeeperError: deep"},
        {[] { return ELoggedException(QStringLiteral("src"), 50, QStringLiteral("given")).Message(); },
         "default CRITICAL: src: ELoggedException: given"},
        {[] { return ETestSessionError(QStringLiteral("src"), 10, QStringLiteral("session")).Message(); },
         "default DEBUG: src: ETestSessionError: session"},
        {[] {
             return ELoggedError(Logger, QStringLiteral("%s=%d"), {QStringLiteral("a"), 1}).Message();
         },
         "default ERROR: logger: ELoggedError: a=1"},
    };
    for (const Case &c : cases) {
        // A new capture for each case, so the count of one line below belongs to this creation
        // alone.
        LogCapture capture;
        const QString message = c.create();
        const QStringList lines = capture.lines();
        ASSERT_EQ(lines.size(), 1) << c.line;
        EXPECT_EQ(LogCapture::withoutTime(lines[0]), QString::fromLatin1(c.line));
        // The line ends with the bare message; the source and class name are added for the log and
        // do not become part of Message.
        EXPECT_TRUE(QString::fromLatin1(c.line).endsWith(message));
    }
}

TEST(LoggedException, ClassesLevelsAndLogText)
{
    LogCapture capture;
    ETestDeeperError deep(QStringLiteral("src"), QStringLiteral("x"));
    EXPECT_STREQ(deep.ClassName(), "ETestDeeperError");
    EXPECT_EQ(deep.GetLogLevel(), 40);
    EXPECT_EQ(deep.LogText(), QStringLiteral("ETestDeeperError: x"));
    EHalt halt(nullptr);
    // EHalt is logged as a warning, 30, and uses its own class name as the message.
    EXPECT_EQ(halt.GetLogLevel(), 30);
    EXPECT_EQ(halt.LogText(), QStringLiteral("EHalt: EHalt"));

    try {
        throw ETestFrameworkError(QStringLiteral("src"), QStringLiteral("caught"));
    } catch (const ELoggedError &e) {
        EXPECT_STREQ(e.ClassName(), "ETestFrameworkError");
        EXPECT_EQ(e.Message(), QStringLiteral("caught"));
    }
}

TEST(LoggedException, PlainConstructorsDoNotLog)
{
    LogCapture capture;
    ETestSessionError plain(QStringLiteral("session lost"));
    ELoggedException formatted(QStringLiteral("%s lost"), {QStringLiteral("session")});
    EXPECT_EQ(plain.Message(), QStringLiteral("session lost"));
    EXPECT_EQ(formatted.Message(), QStringLiteral("session lost"));
    EXPECT_TRUE(plain.LogText().isEmpty());
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST(LoggedException, LineBreakIsLoggedButKeptInTheMessage)
{
    LogCapture capture;
    // The log turns %b into a line break, so one record fills two lines and just the first has a
    // time stamp.
    ELoggedError e(QStringLiteral("src"), QStringLiteral("one%btwo"));
    EXPECT_EQ(e.Message(), QStringLiteral("one%btwo"));
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("ERROR: src: ELoggedError: one")));
    EXPECT_EQ(lines[1], QStringLiteral("two"));
}

TEST(LoggedException, CreateFmtFormatErrorIsRaisedInstead)
{
    LogCapture capture;
    try {
        // The second %d has no argument. Formatting fails before anything is logged, so
        // EConvertError leaves the constructor and the capture stays empty.
        ELoggedError e(nullptr, QStringLiteral("%d and %d"), {1});
        FAIL() << "a format without its argument made an exception";
    } catch (const ELoggedError &) {
        FAIL() << "the logged exception was raised";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No argument for format '%d'"));
    }
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST(LoggedException, LoggingFailureDoesNotStopCreation)
{
    LogCapture capture;
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    TAdvLoggerStreamBackend failing(buffer, true);
    LoggerManager->RemoveBackend(&failing);
    failing.SetFormatter(
        [](const TAdvLogRecord &) -> QString { throw Exception(QStringLiteral("disk gone")); });
    Logger->Channel()->Connect(failing.GetHandler());

    QStringList shown;
    // The hook holds a reference to the local list, so it must be cleared before the list goes out
    // of scope.
    qiro::SetLoggingErrorHook([&](const QString &text) { shown.append(text); });
    ELoggedError e(QStringLiteral("src"), QStringLiteral("still made"));
    qiro::SetLoggingErrorHook({});

    EXPECT_EQ(e.Message(), QStringLiteral("still made"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Logging error: Exception Exception raised: disk gone")});
    // The working backend still receives the line although another one on the same channel threw.
    EXPECT_EQ(capture.linesWith(QStringLiteral("ERROR: src: ELoggedError: still made")).size(), 1);
}
