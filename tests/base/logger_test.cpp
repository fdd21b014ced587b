/*
 * Tests the logger from the wording of a single line up to its backends, signals, threads and Qt's
 * own messages. Messages given to the shared Logger pass through its channel to the connected
 * backends, which filter by level, format, count and store them. Most tests read the result
 * through a LogCapture, while others drive a backend or its signal handler directly. Logger, its
 * channel name, MemoryBackend and the hooks are shared by the whole process, so a test that
 * changes them puts them back before it ends.
 */
#include "base/logger.h"

#include "base/format.h"
#include "base/logfiles.h"
#include "logcapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>
#include <vector>

namespace {

class TTestSender : public TObject
{
public:
    const char *ClassName() const override { return "TTestSender"; }
};

// Everything but level, message and objects is constant, so whole lines can be compared exactly,
// time stamp included.
TAdvLogRecord fixedRecord(int level, const QString &message, const QString &objects = QString())
{
    TAdvLogRecord r;
    // The last QTime argument is milliseconds: 45 is printed padded, as .045.
    r.TimeStamp = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    r.Level = level;
    r.Channel = QStringLiteral("default");
    r.Source = QStringLiteral("AdvUtils");
    r.Message = message;
    r.Objects = objects;
    return r;
}

} // namespace

TEST(Logger, LevelNames)
{
    struct Case
    {
        int level;
        // With exact false, a number between two levels takes the name of the next higher one: 15
        // gives INFO, 41 gives CRITICAL, and 0 or -5 gives DEBUG. Above 50 there is no higher
        // name, so 60 reads unknown(60). With exact true, a number without a name of its own is
        // unknown.
        bool exact;
        const char *name;
    };
    const Case cases[] = {
        {10, true, "DEBUG"},        {20, true, "INFO"},        {30, true, "WARNING"},
        {40, true, "ERROR"},        {50, true, "CRITICAL"},    {15, false, "INFO"},
        {0, false, "DEBUG"},        {-5, false, "DEBUG"},      {41, false, "CRITICAL"},
        {60, false, "unknown(60)"}, {15, true, "unknown(15)"}, {0, true, "unknown(0)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LevelName(c.level, c.exact), QString::fromLatin1(c.name))
            << c.level << " exact " << c.exact;
}

TEST(Logger, LineLayout)
{
    struct Case
    {
        TAdvLogRecord record;
        const char *line;
    };
    // Lines use the inexact level name, so 15 prints as INFO. Attached object text follows the
    // message after a lone carriage return and keeps its own line end, which is why the last case
    // ends in two; without objects that extra carriage return is not written.
    const Case cases[] = {
        {fixedRecord(20, QStringLiteral("Opened")),
         "2024-03-05 07:08:09.045 default INFO: AdvUtils: Opened\r\n"},
        {fixedRecord(15, QStringLiteral("x")), "2024-03-05 07:08:09.045 default INFO: AdvUtils: x\r\n"},
        {fixedRecord(60, QStringLiteral("x")),
         "2024-03-05 07:08:09.045 default unknown(60): AdvUtils: x\r\n"},
        {fixedRecord(0, QString()), "2024-03-05 07:08:09.045 default DEBUG: AdvUtils: \r\n"},
        {fixedRecord(40, QStringLiteral("m"), QStringLiteral("   <1 object(s) attached>\r\nTag: 3\r\n")),
         "2024-03-05 07:08:09.045 default ERROR: AdvUtils: m\r   <1 object(s) attached>\r\nTag: 3\r\n\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatLogLine(c.record), QString::fromLatin1(c.line));
}

TEST(Logger, SourcesAreNamedAsTextOrObject)
{
    LogCapture capture;
    QTimer edit;
    // A QObject with a name is shown as its class followed by the quoted name.
    edit.setObjectName(QStringLiteral("Edit1"));
    TTestSender plain;

    Logger->Info(QString(), QStringLiteral("m1"));
    Logger->InfoObj(nullptr, QStringLiteral("m2"));
    Logger->InfoObj(&edit, QStringLiteral("m3"));
    Logger->WarningObj(&plain, QStringLiteral("m4"));
    Logger->ErrorSourceFmt(QStringLiteral("AdvUtils"), QStringLiteral("m%d"), {5});
    // As a sender, the logger appears under the name logger and not under its class name.
    Logger->CriticalObjFmt(Logger, QStringLiteral("m%s"), {QStringLiteral("6")});
    Logger->DebugFmt(QStringLiteral("m%d"), {7});

    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 7);
    const char *expected[] = {
        "default INFO: unknown: m1",
        "default INFO: unknown: m2",
        "default INFO: QTimer (\"Edit1\"): m3",
        "default WARNING: TTestSender: m4",
        "default ERROR: AdvUtils: m5",
        "default CRITICAL: logger: m6",
        "default DEBUG: unknown: m7",
    };
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(stamp.match(lines[i]).hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(LogCapture::withoutTime(lines[i]), QString::fromLatin1(expected[i]));
    }
}

TEST(Logger, PlainMessagesReadOnlyTheLineBreak)
{
    LogCapture capture;
    // Messages without an argument list are not run through the formatter, so %d, %s and a
    // trailing percent sign come out unchanged. The one sequence read is %b, which starts a new
    // line.
    Logger->Info(QStringLiteral("src"), QStringLiteral("first%bsecond %d %s 100%"));
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("INFO: src: first")));
    EXPECT_EQ(lines[1], QStringLiteral("second %d %s 100%"));
}

TEST(Logger, AttachedObjectsAreDescribedAfterTheMessage)
{
    LogCapture capture;
    QTimer a, b;
    // The descriptor reads Tag as a dynamic property, which is how a plain QTimer can carry one.
    a.setProperty("Tag", 5);
    b.setProperty("Tag", -1);
    Logger->LogRecord(QStringLiteral("src"), 20, {&a, &b}, QStringLiteral("msg"), {});
    const QString text = capture.text();
    // The descriptions follow in the order of the list, after a header giving their number. The
    // raw text is compared because the exact carriage returns matter here.
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("src: msg\r   <2 object(s) attached>\r\nTag: 5\r\nTag: -1\r\n\r\n")))
        << text.toStdString();
}

TEST(Logger, ObjectDescriptors)
{
    TTestSender plain;
    QTimer named;
    named.setObjectName(QStringLiteral("Edit1"));
    named.setProperty("Tag", 12);
    EXPECT_EQ(ObjectDescriptors->Describe(dmSenderInfo, nullptr), QStringLiteral("unknown"));
    // An object with nothing to describe still yields a single carriage return, not an empty text.
    EXPECT_EQ(ObjectDescriptors->Describe(dmFullDesc, &plain), QStringLiteral("\r"));
    EXPECT_EQ(ObjectDescriptors->Describe(dmFullDesc, &named), QStringLiteral("Tag: 12\r\n"));
    EXPECT_EQ(ObjectDescriptors->Describe(dmFullDesc, Logger),
              QStringLiteral("Version: 1.5 \r\nChannel: ") + Logger->ChannelName());

    // A list without a fitting descriptor says so; the plain descriptor gives the
    // class name and the address.
    TAdvObjectDescriptorList list;
    try {
        list.Describe(dmSenderInfo, &plain);
        FAIL() << "no error without a descriptor";
    } catch (const EDescriptorError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to find FormatObject for class: TTestSender"));
    }
    // The matcher accepts TTestSender, so the same call that threw above now succeeds, while the
    // QTimer below still finds no descriptor in this list.
    list.Add(std::make_unique<TAdvObjectDescriptor>(TAdvObjectDescriptor::MatcherFor<TTestSender>()));
    EXPECT_EQ(list.Describe(dmSenderInfo, &plain), QStringLiteral("TTestSender"));
    // The address differs from run to run, so just its form is checked: uppercase hexadecimal
    // digits.
    EXPECT_TRUE(list.Describe(dmFullDesc, &plain)
                    .contains(QRegularExpression(QStringLiteral("^TTestSender instance at [0-9A-F]+\r\n$"))));
    EXPECT_THROW(list.Describe(dmSenderInfo, &named), EDescriptorError);
}

TEST(Logger, BackendLevelFiltersAndCounts)
{
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    TAdvLoggerStreamBackend backend(buffer, true);
    LoggerManager->RemoveBackend(&backend);
    for (int level : {10, 20, 30, 40, 50})
        backend.HandleRecord(fixedRecord(level, QStringLiteral("all")));
    // Counter 0 holds the total over the levels; the other counters are read by their level
    // number.
    EXPECT_EQ(backend.GetCounter(0), 5);

    // Records below 30 are now dropped before they are counted: 30, 40 and 50 pass, so the total
    // goes from 5 to 8, counter 10 stays at 1 and counter 30 reaches 2.
    backend.SetLogLevel(30);
    for (int level : {10, 20, 30, 40, 50})
        backend.HandleRecord(fixedRecord(level, QStringLiteral("some")));
    EXPECT_EQ(backend.GetCounter(0), 8);
    EXPECT_EQ(backend.GetCounter(10), 1);
    EXPECT_EQ(backend.GetCounter(30), 2);
    EXPECT_EQ(backend.GetText().count(QStringLiteral("some")), 3);
    EXPECT_FALSE(backend.GetText().contains(QStringLiteral("DEBUG: AdvUtils: some")));
}

TEST(Logger, BackendAnswersTheProtocolSignals)
{
    LogCapture capture;
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    TAdvLoggerStreamBackend backend(buffer, true);
    LoggerManager->RemoveBackend(&backend);
    // The signals are handed straight to the handler, without a channel in between, so the effects
    // checked below come from this backend.
    const TAdvSignalHandler h = backend.GetHandler();

    // Setting the level is itself logged at INFO through the shared logger, with the backend as
    // the source, so the line shows up in the capture.
    h(MakeSignal(qiro::SignalLogSetLevel, 40));
    int level = 0;
    // A read signal carries the address of the caller's variable as a void pointer and the answer
    // is written through it. The variable's type must fit the signal: int for a level or a
    // counter, QString for a text or a channel name.
    h(MakeSignal(qiro::SignalLogReadLevel, QVariant::fromValue<void *>(&level)));
    EXPECT_EQ(level, 40);
    EXPECT_EQ(capture.linesWith(QStringLiteral("LogLevel Changed to ERROR.")).size(), 1);
    EXPECT_TRUE(capture.linesWith(QStringLiteral("LogLevel Changed"))[0].contains(
        QStringLiteral("INFO: TAdvLoggerStreamBackend: ")));

    // Nothing was counted at level 40 before, so adding 3 makes the counter read exactly 3.
    h(MakeSignal(qiro::SignalLogAddCounter, 40, 3));
    int counter = 0;
    h(MakeSignal(qiro::SignalLogReadCounter, 40, QVariant::fromValue<void *>(&counter)));
    EXPECT_EQ(counter, 3);

    h(MakeSignal(qiro::SignalLogAppendText, QStringLiteral("abc")));
    QString text;
    h(MakeSignal(qiro::SignalLogReadText, QVariant::fromValue<void *>(&text)));
    // Equality, not containment: the announcement of the level change has not landed in this
    // backend's own text.
    EXPECT_EQ(text, QStringLiteral("abc"));

    const TAdvLogRecord record = fixedRecord(50, QStringLiteral("via signal"));
    // A void pointer in a QVariant cannot carry const, hence the cast. The record is passed by
    // address and must stay alive during the call.
    h(MakeSignal(qiro::SignalLogRecord, QVariant::fromValue<void *>(const_cast<TAdvLogRecord *>(&record))));
    EXPECT_TRUE(backend.GetText().contains(QStringLiteral("CRITICAL: AdvUtils: via signal")));
}

TEST(Logger, ChannelNameChangesAfterItsAnnouncement)
{
    LogCapture capture;
    // The announcement goes out before the name changes, so it still stands under the old channel;
    // the next message is the first one under the new name.
    Logger->Channel()->HandleSignal(MakeSignal(qiro::SignalLogSetChannel, QStringLiteral("other")));
    Logger->Info(QStringLiteral("src"), QStringLiteral("next"));
    QString name;
    Logger->Channel()->HandleSignal(
        MakeSignal(qiro::SignalLogReadChannel, QVariant::fromValue<void *>(&name)));
    // Puts the shared logger back on its usual channel for later tests and adds the third captured
    // line, written under the name being left.
    Logger->ChangeChannel(QStringLiteral("default"));

    EXPECT_EQ(name, QStringLiteral("other"));
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(LogCapture::withoutTime(lines[0]),
              QStringLiteral("default INFO: logger: Channel has been changed to other."));
    EXPECT_EQ(LogCapture::withoutTime(lines[1]), QStringLiteral("other INFO: src: next"));
    EXPECT_EQ(LogCapture::withoutTime(lines[2]),
              QStringLiteral("other INFO: logger: Channel has been changed to default."));
}

TEST(Logger, MemoryLinesMoveIntoTheFileBackend)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Logger->Info(QStringLiteral("src"), QStringLiteral("before the file"));
    // MemoryBackend is shared and may already hold lines from earlier tests, so its text and count
    // are noted here and later checks are made against them.
    const QString memoryText = MemoryBackend->GetText();
    const int memoryCount = MemoryBackend->GetCounter(0);
    ASSERT_TRUE(memoryText.contains(QStringLiteral("before the file")));

    const QString path = dir.filePath(QStringLiteral("run.log"));
    {
        auto *file = new QFile(path);
        ASSERT_TRUE(file->open(QIODevice::ReadWrite));
        TAdvLoggerStreamBackend backend(file, true);
        // Switching carries the text and the counters held in memory over to the new backend, so
        // after one more message its total is memoryCount + 1.
        Logger->SetBackend(backend.GetHandler());
        Logger->Info(QStringLiteral("src"), QStringLiteral("in the file"));
        EXPECT_EQ(backend.GetCounter(0), memoryCount + 1);
        // The right side is the memory text plus whatever follows that length, so the two are
        // equal just when the file's text begins with the memory text.
        EXPECT_EQ(backend.GetText(), memoryText + backend.GetText().mid(memoryText.size()));
        EXPECT_FALSE(MemoryBackend->GetText().contains(QStringLiteral("in the file")));
        // Freeing the active backend hands the output back to memory.
    }
    EXPECT_TRUE(Logger->Backend() == MemoryBackend->GetHandler());
    Logger->Info(QStringLiteral("src"), QStringLiteral("after the file"));
    EXPECT_TRUE(MemoryBackend->GetText().contains(QStringLiteral("after the file")));

    // Read after the backend is gone, so the contents checked are those left on disk once it has
    // finished with the file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.startsWith(memoryText));
    EXPECT_TRUE(written.mid(memoryText.size()).contains(QStringLiteral("INFO: src: in the file\r\n")));
    EXPECT_FALSE(written.contains(QStringLiteral("after the file")));
}

TEST(Logger, ALoggerAnnouncesItsStartAndEnd)
{
    QString afterStart;
    {
        TAdvLogger second;
        // Taken while the second logger still lives, because its destructor adds the closing line.
        // Both lines are the last in the memory text at the moment each copy is made.
        afterStart = MemoryBackend->GetText();
    }
    const QString afterEnd = MemoryBackend->GetText();
    EXPECT_TRUE(afterStart.endsWith(QStringLiteral(" default INFO: logger: Version 1.5 initialized.\r\n")));
    EXPECT_TRUE(afterEnd.endsWith(QStringLiteral(" default INFO: logger: Logger destroyed.\r\n")));
}

TEST(Logger, FailingFormatterIsReportedAndRaised)
{
    LogCapture capture;
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    TAdvLoggerStreamBackend failing(buffer, true);
    LoggerManager->RemoveBackend(&failing);
    failing.SetFormatter(
        [](const TAdvLogRecord &) -> QString { throw EConvertError(QStringLiteral("boom")); });
    // From here on, each message on the shared channel also reaches the failing formatter.
    Logger->Channel()->Connect(failing.GetHandler());

    // A direct log call lets the formatter's exception out to the caller, unlike SafeLogSource
    // below.
    EXPECT_THROW(Logger->Info(QStringLiteral("src"), QStringLiteral("lost")), EConvertError);
    // A record that could not be formatted is neither counted nor stored.
    EXPECT_EQ(failing.GetCounter(0), 0);
    EXPECT_TRUE(failing.GetText().isEmpty());
    const QStringList reports = capture.linesWith(QStringLiteral("while tried to format log"));
    // One report, although the failing backend is still connected when the report is logged:
    // reporting a failure does not set off further reports.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(
        LogCapture::withoutTime(reports[0]),
        QStringLiteral("default ERROR: TAdvLoggerStreamBackend: Error EConvertError raised with message: "
                       "\"boom\" while tried to format log: lost"));

    QString shown;
    qiro::SetLoggingErrorHook([&](const QString &text) { shown = text; });
    // The safe call keeps the same exception from the caller and passes its class and message to
    // the hook instead.
    Logger->SafeLogSource(20, QStringLiteral("src"), QStringLiteral("safe"));
    qiro::SetLoggingErrorHook({});
    EXPECT_EQ(shown, QStringLiteral("Logging error: Exception EConvertError raised: boom"));
}

TEST(Logger, LogsFromSeveralThreads)
{
    LogCapture capture;
    constexpr int threads = 6;
    constexpr int perThread = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value, since the loop variable changes while the
        // workers run.
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                Logger->InfoSourceFmt(QStringLiteral("worker"), QStringLiteral("thread %d line %d"), {t, i});
        });
    }
    // The threads must be joined before the capture is read; then 6 threads with 300 lines each
    // have to give 1800.
    for (auto &w : workers)
        w.join();
    const QStringList lines = capture.linesWith(QStringLiteral("INFO: worker: thread "));
    EXPECT_EQ(lines.size(), threads * perThread);
    EXPECT_EQ(capture.backend().GetCounter(20), threads * perThread);
    // The pattern is anchored at both ends, so two lines mixed into each other would fail even if
    // the count were right.
    const QRegularExpression whole(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} default INFO: worker: thread \\d+ line \\d+$"));
    for (const QString &line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

// What Qt or the program writes through qWarning and its kin reaches the log at the level
// of its kind, under its category (Qt's default one as "qt"), its percent signs as they
// stand, and still reaches the handler that was there before.
TEST(Logger, QtMessagesReachTheLogAndTheHandlerBefore)
{
    // Static because the handler must be a plain function pointer, and a lambda converts to one
    // only without captures. It is cleared first as it outlives a single run of the test.
    static QStringList before;
    before.clear();
    // Installed before the log's own handler, so this one is the earlier handler that must go on
    // receiving the messages.
    const QtMessageHandler original =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) { before << message; });
    qiro::InstallQtMessageLog();
    {
        LogCapture capture;
        // Qt's printf formatting turns the doubled percent sign into one, and the log must then
        // leave that one alone.
        qWarning("'25:00' is not a valid time, 100%% sure %s", "yes");
        qCritical("a critical one");
        qDebug("a debug line");
        const QLoggingCategory category("qiro.grid");
        qCWarning(category) << "a categorised one";
        EXPECT_EQ(capture.linesWith(QStringLiteral("WARNING: qt: '25:00' is not a valid time, 100% sure yes")).size(), 1)
            << capture.text().toStdString();
        // A qCritical message is logged as ERROR, not as CRITICAL.
        EXPECT_EQ(capture.linesWith(QStringLiteral("ERROR: qt: a critical one")).size(), 1);
        EXPECT_EQ(capture.linesWith(QStringLiteral("DEBUG: qt: a debug line")).size(), 1);
        EXPECT_EQ(capture.linesWith(QStringLiteral("WARNING: qiro.grid: a categorised one")).size(), 1);
    }
    qInstallMessageHandler(original);
    // The earlier handler gets the bare text in the order of the calls, without level or category.
    EXPECT_EQ(before, (QStringList{QStringLiteral("'25:00' is not a valid time, 100% sure yes"),
                                   QStringLiteral("a critical one"), QStringLiteral("a debug line"),
                                   QStringLiteral("a categorised one")}));
}
