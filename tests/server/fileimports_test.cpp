// The server's file imports as another user meets them: an opening-balance file books all
// of its lines or none, shares the server with the other users' calls while it runs, and
// one too large is refused at once; a bank statement whose sums do not agree is not read;
// a request that runs many short statements stops at the request's own limit.

#include "servertest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <future>

using namespace qiro::test;

namespace {

// A value of the database file, read beside the server (or after it is gone).
QString fiFileValue(const QString &file, const QString &sql)
{
    // Returns the first column of the first row as text. A file that does not open, a bad
    // statement, no row and a null all give an empty string, so the tests compare counts with "0":
    // a failed read cannot pass for an empty table.
    sqlite3 *db = nullptr;
    QString out;
    // Opened read-only, so the look cannot change what the server wrote. SQLite may hand out a
    // handle even when opening fails, which is why the close stands outside this block.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // The text belongs to the statement, so it has been copied into out before this. The
        // statement must be finalized before the close, or SQLite refuses to close the connection.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Takes a copy because it sorts. For an even count it gives the upper of the two middle values: 1,
// 2, 3, 4 gives 3. An empty list gives 0. Unlike a mean, the result is hardly moved by a single
// slow call.
double fiMedian(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Gives each test a server with two sessions, the administrator's and another user's, and the
// account that the generated files book to. Files go straight into the server's folder and results
// are read straight from its database file, so the checks do not depend on the calls under test.
class FileImportsTest : public ServerTest
{
protected:
    // The base has to start the server first, since the clients need its port. The account number
    // 8771 and the year 2026 must agree with the lines of writeInput and the year in openWrite.
    void SetUp() override
    {
        ServerTest::SetUp();
        admin = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(admin->login());
        other = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(other->login(QStringLiteral("kissa"), QStringLiteral("secret")));
        // An account of an open year without a customer account takes the openings.
        const QJsonObject reply =
            admin->sql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                      "fkv_ervenyessegiev, fkv_gyujtoszam, "
                                      "fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values "
                                      "(93501, '8771', 'Nyitó teszt', 2026, 'N', "
                                      "'N', 'KKNNNNNN', 'N')"));
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    }
    // A file of `lines` opening lines (about 12 bytes each) put into the import folder.
    void writeInput(const QString &name, qint64 lines, const QByteArray &tail = QByteArray())
    {
        // The import is given a bare file name and looks for it in this folder.
        const QString folder = server.filesDir() + QStringLiteral("/expimp/input");
        QDir().mkpath(folder);
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += "8771;12,50;0\n";
        for (qint64 i = 0; i < lines / 1000; ++i)
            f.write(block);
        f.write(tail);
    }
    // Takes the client as a parameter because some tests run the import on a second thread with a
    // connection of its own.
    QJsonObject openWrite(RpcTestClient &client, const QString &name)
    {
        return client.call(
            QStringLiteral("accounting.open_write"),
            {QJsonObject{{QStringLiteral("file_name"), name}, {QStringLiteral("akt_ev"), 2026}}});
    }
    // Counts the file's lines through a separate database connection, which sees just what has
    // been committed. Lines of an import still under way do not show.
    QString booked(const QString &name)
    {
        return fiFileValue(
            server.databaseFile(),
            QStringLiteral("select count(*) from fkv_nyito_beolvasas where file_name = '%1'").arg(name));
    }
    // The other user's call, timed in milliseconds.
    double timedCall()
    {
        // Also serves as a sign of life: an error reply fails the test even where the time is not
        // used. Nanoseconds are divided by 1e6 to keep the fractions of a millisecond.
        QElapsedTimer t;
        t.start();
        const QJsonObject reply = other->call(QStringLiteral("serverinfo.get"));
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return double(t.nsecsElapsed()) / 1e6;
    }
    std::unique_ptr<RpcTestClient> admin, other;
};

TEST_F(FileImportsTest, AMegabyteOpeningFileIsBookedWholeWhileOtherUsersAreAnswered)
{
    // About a megabyte: 87,000 lines.
    const QString name = QStringLiteral("nyito_mb.csv");
    writeInput(name, 87000);
    // The baseline has to be measured before the import starts, on the same connection that is
    // timed during it.
    QList<double> idle;
    for (int i = 0; i < 30; ++i)
        idle << timedCall();
    // Set by the importing thread and read by this one, hence atomic.
    std::atomic<bool> done{false};
    // The importer logs in on its own connection, so that the other user's calls do not wait
    // behind it on the client's side. done is set after a failed login too, otherwise the loop
    // below would not end.
    auto import = std::async(std::launch::async, [&] {
        RpcTestClient importer(server.port());
        QJsonObject reply;
        if (importer.login())
            reply = openWrite(importer, name);
        done = true;
        return reply;
    });
    QList<double> during;
    while (!done)
        during << timedCall();
    const QJsonObject reply = import.get();
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // The call returns the number of lines it booked; the count in the database must agree with
    // it.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toInteger(), 87000);
    EXPECT_EQ(booked(name), QStringLiteral("87000"));
    // The import took turns with the other user's calls: many of them were answered while
    // it ran, as fast as when the server was idle (twice its idle time, and a millisecond
    // for a busy machine's scheduling).
    ASSERT_GE(during.size(), 5) << "the import ran in one piece";
    // Medians are compared so that one delayed call does not decide. An idle median of 0.4 ms, for
    // example, allows 1.8 ms during the import.
    EXPECT_LE(fiMedian(during), 2 * fiMedian(idle) + 1) << "idle " << fiMedian(idle) << " ms";
}

TEST_F(FileImportsTest, AnInterruptedImportLeavesNoLineWritten)
{
    const QString name = QStringLiteral("nyito_kill.csv");
    // At 13 bytes a line this is 1,950,000 bytes, just under the limit of 2,097,152: as long an
    // import as possible without being refused for its size.
    writeInput(name, 150000);
    auto import = std::async(std::launch::async, [&] {
        RpcTestClient importer(server.port());
        return importer.login() ? openWrite(importer, name) : QJsonObject();
    });
    // Killed while the import is under way (the server has its request, and answers the
    // other user's calls in between).
    QDeadlineTimer deadline(60000);
    bool received = false;
    // The import counts as received once a journaled body holds the file name. The journal is read
    // without emptying it, and the deadline turns a request that does not arrive into a failure
    // instead of an endless loop.
    while (!received && !deadline.hasExpired()) {
        for (const QJsonValue &r : server.journal())
            received = received || r.toObject().value(QStringLiteral("body")).toString().contains(name);
        timedCall();
    }
    ASSERT_TRUE(received);
    // The path is taken while the server is still up, because the file is read after the crash.
    const QString file = server.databaseFile();
    server.crash();
    import.get();
    // Read once the server is gone and the importing thread has ended. A count above 0 would mean
    // that the lines were committed in portions.
    EXPECT_EQ(
        fiFileValue(
            file,
            QStringLiteral("select count(*) from fkv_nyito_beolvasas where file_name = '%1'").arg(name)),
        QStringLiteral("0"));
}

TEST_F(FileImportsTest, AnOpeningFileIsRefusedWholeForItsSizeABadAmountOrAClosedYear)
{
    writeInput(QStringLiteral("nyito_nagy.csv"), 2700000); // about 32 MB
    // The one bad line stands after 5000 good ones, so these files show that a late error takes
    // back what came before it. 1e300 is a number but no acceptable amount; 10,005 has three
    // digits after the decimal comma.
    writeInput(QStringLiteral("nyito_rossz.csv"), 5000, "8771;1e300;0\n");
    writeInput(QStringLiteral("nyito_tized.csv"), 5000, "8771;10,005;0\n");
    // Nothing is wrong with this file itself; it is refused for the year it is called with.
    writeInput(QStringLiteral("nyito_zart.csv"), 1000);
    const struct
    {
        const char *file;
        int year;
        const char *refusal;
    } cases[] = {
        {"nyito_nagy.csv", 2026, "larger than the 2097152 bytes"},
        {"nyito_rossz.csv", 2026, "line 5001"},
        {"nyito_tized.csv", 2026, "line 5001"},
        {"nyito_zart.csv", 2024, "the year 2024 is closed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QElapsedTimer t;
        t.start();
        const QJsonObject reply =
            admin->call(QStringLiteral("accounting.open_write"),
                        {QJsonObject{{QStringLiteral("file_name"), QString::fromLatin1(c.file)},
                                     {QStringLiteral("akt_ev"), c.year}}});
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(c.refusal)))
            << errorMessage(reply).toStdString();
        // Checked for each refusal, so neither the good lines ahead of a bad one nor the start of
        // an oversized file may stay behind.
        EXPECT_EQ(booked(QString::fromLatin1(c.file)), QStringLiteral("0"));
    }
}

TEST_F(FileImportsTest, ABankStatementWhoseSumsDoNotAgreeIsNotRead)
{
    const QString day = QStringLiteral("2026-11-30");
    // The statement must name a bank account that the system has, so one is taken from the demo's
    // data.
    const QString account =
        fiFileValue(server.databaseFile(), QStringLiteral("select bank_teljes_szam from bank_rogz "
                                                          "where bank_teljes_szam is not null limit 1"));
    ASSERT_FALSE(account.isEmpty());
    // The demo's bank clerk reads the statements.
    RpcTestClient cashier(server.port());
    ASSERT_TRUE(cashier.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    // The head line gives the statement number, day, opening, closing, credits and debits; J lines
    // are credits and T lines debits. The first case agrees: 1400 + 300 - 50 = 1650, with one line
    // of 300 and one of 50. Each later case changes one figure. Sums that differ give ORA-20111,
    // amounts that are no finite number ORA-20110. Each case has its own statement number, so that
    // its head can be counted alone.
    const struct
    {
        const char *what;
        QString content;
        const char *refusal; // none: read
    } cases[] = {
        {"sums that agree",
         QStringLiteral("H;%1;71;%2;1400;1650;300;50;Teszt\nT;1;J;300;HUF;;;;a\nT;2;T;50;HUF;;;;b\n"),
         nullptr},
        {"a closing that is not opening + credits - debits",
         QStringLiteral("H;%1;72;%2;1400;1700;300;50;Teszt\nT;1;J;300;HUF;;;;a\nT;2;T;50;HUF;;;;b\n"),
         "ORA-20111"},
        {"lines that do not give the head's credits",
         QStringLiteral("H;%1;73;%2;1400;1650;300;50;Teszt\nT;1;J;290;HUF;;;;a\nT;2;T;50;HUF;;;;b\n"),
         "ORA-20111"},
        {"a line amount that is no number",
         QStringLiteral("H;%1;74;%2;1400;1650;300;50;Teszt\nT;1;J;abc;HUF;;;;a\nT;2;T;50;HUF;;;;b\n"),
         "ORA-20110"},
        {"an infinite head amount", QStringLiteral("H;%1;75;%2;1400;inf;300;50;Teszt\nT;1;J;300;HUF;;;;a\n"),
         "ORA-20110"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both placeholders are filled by one arg call, so a percent sign in the account could not
        // be taken for the second one.
        const QJsonObject reply =
            cashier.call(QStringLiteral("financial.EBankImportProcess"), {0, c.content.arg(account, day)});
        // Fields are counted from 0, so section 2 is the statement number, 71 in the first case.
        // The placeholders may still be in the text, as each fills one field.
        const QString heads =
            QStringLiteral("select count(*) from ebank_statement_head where statement_number = %1")
                .arg(c.content.section(u';', 2, 2));
        if (!c.refusal) {
            EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
            EXPECT_EQ(fiFileValue(server.databaseFile(), heads), QStringLiteral("1"));
            continue;
        }
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(c.refusal)))
            << errorMessage(reply).toStdString();
        // A refused statement must not leave its head behind either.
        EXPECT_EQ(fiFileValue(server.databaseFile(), heads), QStringLiteral("0"));
    }
}

// Does not build on ServerTest, because the server has to be started with a time limit of its own.
// The test starts it.
class RequestLimitTest : public ::testing::Test
{
protected:
    ReferenceServer server;
};

TEST_F(RequestLimitTest, ARequestOfManyShortStatementsStopsAtTheRequestsLimit)
{
    ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock),
                              QStringLiteral("--server-request-timeout-ms"), QStringLiteral("300")};
    server.start(options);
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Each statement is short; together they run far longer than the request may.
    QString block = QStringLiteral("begin ");
    // Setting a name to itself changes no data but still costs a statement. All 40000 go out in
    // one block and so count as one request, which has to outlast 300 ms for the test to mean
    // anything.
    for (int i = 0; i < 40000; ++i)
        block += QStringLiteral("update demo_country set name = name where country_id = %1; ").arg(i);
    // The insert stands last as the marker: its row would exist only if the block had run to its
    // end.
    block += QStringLiteral(
        "insert into demo_country (country_id, code, name) values (93601, 'RQ', 'Limit'); end;");
    const QJsonObject reply = admin.sql(block);
    EXPECT_TRUE(errorMessage(reply).contains(
        QLatin1String("The request ran longer than the server's limit of 300 ms")))
        << errorMessage(reply).toStdString();
    // Read from the file, so the check does not depend on the server that has just broken off the
    // request.
    EXPECT_EQ(fiFileValue(server.databaseFile(),
                          QStringLiteral("select count(*) from demo_country where country_id = 93601")),
              QStringLiteral("0"));
    // A short request still goes through.
    EXPECT_TRUE(
        errorMessage(admin.sql(QStringLiteral("update demo_country set name = name where country_id = 1")))
            .isEmpty());
}

} // namespace

namespace {

TEST_F(FileImportsTest, TheVatLogWriterWritesOnlyItsOwnFile)
{
    // Another user's upload lies in the store beside the VAT log.
    const QString upload = server.filesDir() + QStringLiteral("/expimp/input/nyito_masik.csv");
    // This is the file that the refused paths aim at, and its bytes are kept for the comparison.
    writeInput(QStringLiteral("nyito_masik.csv"), 1000);
    QFile before(upload);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    // The call answers with the text "OK" or "FALSE", so a refused path is no error reply. pname
    // is the line to write.
    const auto write = [&](const QString &path) {
        return admin
            ->call(QStringLiteral("acc_document.write_to_file"),
                   {QJsonObject{{QStringLiteral("pname"), QStringLiteral("IGEN: Teszt Elek")}}, path})
            .value(QStringLiteral("result"))
            .toString();
    };
    // The paths name the upload from the store's root and relative to it, climb out of /tmp with
    // "..", start with the permitted name and then climb, or name another file in /tmp. The fourth
    // would pass a check that looked just at the beginning of the path.
    for (const char *path :
         {"/expimp/input/nyito_masik.csv", "expimp/input/nyito_masik.csv", "/tmp/../expimp/input/x",
          "/tmp/vat_log2026.txt/../../expimp/input/nyito_masik.csv", "/tmp/other.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(write(QString::fromLatin1(path)), QStringLiteral("FALSE"));
    }
    QFile after(upload);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Besides the answer, the content counts: the upload must be the same byte for byte after all
    // five attempts.
    EXPECT_EQ(after.readAll(), kept);
    EXPECT_EQ(write(QStringLiteral("/tmp/vat_log2026.txt")), QStringLiteral("OK"));
    // The path is taken below the store's folder, not from the root of the machine's file system.
    QFile log(server.filesDir() + QStringLiteral("/tmp/vat_log2026.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line with its line end, although six calls were made: the five refused ones left nothing
    // in the log.
    EXPECT_EQ(log.readAll(), QByteArray("IGEN: Teszt Elek\n"));
}

} // namespace

namespace {

TEST_F(FileImportsTest, AnEdifactFileThatIsNoWholeInterchangeEndsTheImportWithTheReadersError)
{
    const QString folder = server.filesDir() + QStringLiteral("/edifact/data");
    const auto run = [&](const QByteArray &content) {
        // The folder is emptied for each run, so the import finds just the file of its own case.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/VISTAOTD.ihs"));
        // EXPECT and not ASSERT, because this lambda returns a value and ASSERT works only in
        // functions that return none.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closed here so that the content is on the disk before the server is asked to read it.
        f.close();
        const QJsonObject started =
            admin->call(QStringLiteral("XLATE.xlate_import"),
                        {QStringLiteral("yyyy.mm.dd."), QString(), QString(), QString(), QString(), QString(),
                         QStringLiteral("Y"), QString(), QString(), QStringLiteral("HUF"), 1, 1, 1});
        // Going through a variant gives the id as text whether the reply holds it as a number or
        // as a string.
        const QString job = started.value(QStringLiteral("result")).toArray().at(0).toVariant().toString();
        EXPECT_FALSE(job.isEmpty()) << errorMessage(started).toStdString();
        QString state = QStringLiteral("running");
        // Asks up to 100 times without a pause. A job that has not ended by then is returned as
        // "running", which fails both the finished and the failed expectation.
        for (int i = 0; i < 100 && state == QLatin1String("running"); ++i)
            state =
                admin->call(QStringLiteral("jobs.state"), {job}).value(QStringLiteral("result")).toString();
        return std::pair{state, job};
    };
    // An import that succeeds adds one row here and a failed one adds none, so the count before
    // and after tells them apart.
    const auto versions = [&] {
        return fiFileValue(server.databaseFile(), QStringLiteral("select count(*) from edi_version"));
    };
    // The UNT count takes in UNH and UNT themselves: UNH, BGM and UNT make 3, so 7 is wrong. UNZ
    // counts the messages, here 1, so 4 is wrong. The truncated file stops inside a segment, while
    // the one without a trailer ends on a complete one, and each gets its own message. The junk is
    // given with its length because a zero byte would otherwise end the text.
    const struct
    {
        const char *what;
        QByteArray content;
        const char *error; // none: the file is imported
    } cases[] = {
        {"a whole interchange", "UNB+UNOC:3+X+Y'UNH+1+OTD:D:96A'BGM+1'UNT+3+1'UNZ+1'\n", nullptr},
        {"binary junk", QByteArray("UNB+UNOC:3'\x00\x01\x02\xff\xfe'UNZ+0'", 20), "nem szöveg"},
        {"a truncated interchange", "UNB+UNOC:3+X+Y'UNH+1+OTD:D:96A'BGM+1'UNT+3", "csonka"},
        {"no trailer", "UNB+UNOC:3+X+Y'UNH+1+OTD:D:96A'BGM+1'UNT+3+1'", "UNZ"},
        {"a wrong segment count", "UNB+UNOC:3+X+Y'UNH+1+OTD:D:96A'BGM+1'UNT+7+1'UNZ+1'", "szegmensszám"},
        {"a wrong message count", "UNB+UNOC:3+X+Y'UNH+1+OTD:D:96A'BGM+1'UNT+3+1'UNZ+4'", "üzenetszám"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, since the successful import raises the count for those after
        // it.
        const QString before = versions();
        const auto [state, job] = run(c.content);
        if (!c.error) {
            EXPECT_EQ(state, QStringLiteral("finished"));
            EXPECT_EQ(versions().toInt(), before.toInt() + 1);
            continue;
        }
        EXPECT_EQ(state, QStringLiteral("failed"));
        EXPECT_EQ(versions(), before);
        // The lines of the job's log are joined into one text, so the reader's message may stand
        // on any of them.
        const QString log = fiFileValue(
            server.databaseFile(),
            QStringLiteral("select group_concat(text, '|') from server_job_log where job_id = '%1'")
                .arg(job));
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.error))) << log.toStdString();
    }
}

} // namespace
