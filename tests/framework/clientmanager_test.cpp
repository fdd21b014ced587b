/*
 * Checks how package folders become a list of clients, how that list answers look-ups, and how a
 * listed client is started. The tests fill a repository folder first and then build a manager on
 * it, because the folder is read in the constructor when the flag is true and otherwise not before
 * Refresh. A log capture sees only what is logged during its life, so its place before or after
 * the manager matters. The start tests follow a token from the parameter text into the environment
 * of the started program, which records its arguments and token for them. That environment
 * variable belongs to the whole test process, so tests that set it must leave it unset.
 */
#include "framework/clientmanager.h"

#include "../base/logcapture.h"
#include "../support/clientrepositoryfixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using qiro::test::ClientRepositoryFixture;

TEST(VersionToNumber, CountsTheSegmentsBeforeTheLastDot)
{
    const struct
    {
        const char *version;
        // Seven counted segments still fit into 64 bits, as the row with 1002003004005006007
        // shows; an eighth would need about 10^21, above the limit of about 9.2 * 10^18.
        qint64 number;
    } cases[] = {
        {"1.2.3.4", 1002003},
        {"1.2.3.9", 1002003},
        {"5.10.0.123", 5010000},
        {"3.972.02.01", 3972002},
        {"7", 0}, // no "." at all: invalid
        {"", 0},
        {"1.2.3.", 1002}, // a "." in the last position ends no segment
        {"12.", 0},       // nor here: no segment at all
        {" 1.2.x", 1002}, // leading blanks read as the integer reading allows; the tail does not count
        {"-1.0", -1},
        {"+4.5.6", 4005},
        {"1..2", 0}, // an empty segment is no integer
        {"a.2.3", 0},
        {"1.b.3", 0},
        {"1.2.3.4.5.6.7.8.9", std::numeric_limits<qint64>::max()}, // eight segments overflow: saturated
        {"1.2.3.4.5.6.7.8", 1002003004005006007},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionToNumber(QString::fromLatin1(c.version)), c.number) << c.version;
}

// Nine package folders and an empty one. Four packages are valid and five each break one rule, so
// every skip has a single reason. The digit in front of each folder name fixes the order in which
// the tests expect the packages.
class ClientRepository : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest leave out the test body, so no test runs on a
        // folder that could not be created.
        ASSERT_TRUE(repo.isValid());
        repo.addClient(QStringLiteral("1-qiro-a"), QStringLiteral("qiro"), QStringLiteral("1.2.3.4"));
        repo.addClient(QStringLiteral("2-other"), QStringLiteral("zsysmgr"), QStringLiteral("3.1.0.1"),
                       QStringLiteral("System Manager"), QStringLiteral("AAAA"));
        repo.addClient(QStringLiteral("3-qiro-b"), QStringLiteral("qiro"), QStringLiteral("1.2.3.9"));
        // Without a dot the version number is 0, and the package is refused as having an invalid
        // version.
        repo.addClient(QStringLiteral("4-nodot"), QStringLiteral("qiro"), QStringLiteral("5"));
        // The null text as last argument leaves the package without a usable code; the skip reason
        // for that speaks of the ProductId.
        repo.addClient(QStringLiteral("5-nocode"), QStringLiteral("qiro"), QStringLiteral("2.0.0.0"),
                       QStringLiteral("ZenthoDMS QIRO"), QString());
        // This package and the next two each leave out one of name, description and version while
        // the other properties are present, so the logged reason can be tied to the missing one.
        repo.addPackage(
            QStringLiteral("6-noname"),
            {QStringLiteral("version=1.0.0.0"), QStringLiteral("description=x"), QStringLiteral("code=c")});
        repo.addPackage(
            QStringLiteral("7-nodesc"),
            {QStringLiteral("name=qiro"), QStringLiteral("version=1.0.0.0"), QStringLiteral("code=c")});
        repo.addPackage(
            QStringLiteral("8-noversion"),
            {QStringLiteral("name=qiro"), QStringLiteral("description=x"), QStringLiteral("code=c")});
        // Keys in any case, values trimmed of blanks and control characters, other lines ignored.
        repo.addPackage(QStringLiteral("9-Qiro"),
                        {QStringLiteral("# comment"), QStringLiteral("NAME=  Qiro\t"),
                         QStringLiteral("Version= 0.9.1.0 "), QStringLiteral("Description=Upper"),
                         QStringLiteral("CODE=BBBB"), QStringLiteral("extra=1")});
        // A folder without any package data must not raise the count of four.
        QDir(repo.path()).mkpath(QStringLiteral("a-empty-folder"));
    }

    ClientRepositoryFixture repo;
};

TEST_F(ClientRepository, ListsTheValidPackagesInFolderOrderAndLogsWhyOthersAreSkipped)
{
    // The capture has to exist before the manager, since the constructor reads the folder and logs
    // the skipped packages while doing so.
    LogCapture capture;
    TAdvClientManager manager(repo.path(), true);

    // A fatal check, because the loop below runs to Count() and indexes a table of four rows; a
    // fifth client would read past its end.
    ASSERT_EQ(manager.Count(), 4);
    const struct
    {
        const char *name, *version, *folder, *code;
        qint64 number;
    } expected[] = {
        {"qiro", "1.2.3.4", "1-qiro-a", "0D5C6F1E-1111-2222-3333-444455556666", 1002003},
        {"zsysmgr", "3.1.0.1", "2-other", "AAAA", 3001000},
        {"qiro", "1.2.3.9", "3-qiro-b", "0D5C6F1E-1111-2222-3333-444455556666", 1002003},
        {"Qiro", "0.9.1.0", "9-Qiro", "BBBB", 9001},
    };
    for (int i = 0; i < manager.Count(); ++i) {
        // A new record for each index, so a field that GetClient did not fill cannot pass with the
        // value of the client before.
        TAdvClientInfoRec client;
        manager.GetClient(i, client);
        EXPECT_EQ(client.Name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(client.Version, QString::fromLatin1(expected[i].version));
        EXPECT_EQ(client.Code, QString::fromLatin1(expected[i].code));
        // The path keeps the folder's own spelling and ends in a slash, so a file name can be
        // appended directly.
        EXPECT_EQ(client.Path, repo.path() + QString::fromLatin1(expected[i].folder) + QLatin1Char('/'));
        // The key is the name, a hyphen and the full version text, as in qiro-1.2.3.4. It tells
        // apart the two qiro packages whose version numbers are equal.
        EXPECT_EQ(client.Key, client.Name + QLatin1Char('-') + client.Version);
        EXPECT_EQ(client.VersionNumber, expected[i].number);
        EXPECT_EQ(client.State, ClientStateInstalled);
        EXPECT_FALSE(client.Extra.isValid());
    }

    const struct
    {
        const char *folder, *reason;
    } skipped[] = {
        {"4-nodot", "Invalid version"},        {"5-nocode", "ProductId is not set"},
        {"6-noname", "Name is not set"},       {"7-nodesc", "Description is not set"},
        {"8-noversion", "Version is not set"},
    };
    for (const auto &s : skipped) {
        const QString line =
            QStringLiteral("DEBUG: TAdvClientManager: Skipping directory \"%1\": Invalid data in "
                           "package.properties: %2.")
                .arg(QString::fromLatin1(s.folder), QString::fromLatin1(s.reason));
        // Exactly one line: a package is given up with one reason, and that reason is logged once.
        EXPECT_EQ(capture.linesWith(line).size(), 1) << s.folder;
    }
    // The summary keeps a comma and a blank after the last entry. The name qiro comes twice in it
    // because zsysmgr stands between the two qiro packages.
    EXPECT_EQ(capture
                  .linesWith(QStringLiteral("Found 4 local client(s) at path \"%1\": qiro: 1.2.3.4, zsysmgr: "
                                            "3.1.0.1, qiro: 1.2.3.9, Qiro: 0.9.1.0, ")
                                 .arg(repo.path()))
                  .size(),
              1);
    EXPECT_EQ(
        capture
            .linesWith(QStringLiteral("Found client \"qiro\" version 1.2.3.9 in directory \"%1\". Hashed "
                                      "with code: \"1002003\".")
                           .arg(repo.path() + QStringLiteral("3-qiro-b/")))
            .size(),
        1);
}

// Names are compared with case, so qiro and Qiro are two clients with two versions and one
// version.
TEST_F(ClientRepository, AnswersByNameAndVersionCaseSensitively)
{
    TAdvClientManager manager(repo.path(), true);

    EXPECT_TRUE(manager.ClientExist(QStringLiteral("qiro")));
    EXPECT_TRUE(manager.ClientExist(QStringLiteral("Qiro")));
    EXPECT_FALSE(manager.ClientExist(QStringLiteral("QIRO")));
    EXPECT_TRUE(manager.VersionExist(QStringLiteral("qiro"), QStringLiteral("1.2.3.9")));
    EXPECT_FALSE(manager.VersionExist(QStringLiteral("Qiro"), QStringLiteral("1.2.3.9")));
    // Version 5 lies in the repository folder but was skipped while reading, so it does not exist
    // for the manager.
    EXPECT_FALSE(manager.VersionExist(QStringLiteral("qiro"), QStringLiteral("5")));
    EXPECT_EQ(manager.VersionCount(QStringLiteral("qiro")), 2);
    EXPECT_EQ(manager.VersionCount(QStringLiteral("Qiro")), 1);
    EXPECT_EQ(manager.VersionCount(QStringLiteral("none")), 0);

    // Equal version numbers: the package found later wins.
    QString latest;
    manager.GetLatestVersion(QStringLiteral("qiro"), latest);
    EXPECT_EQ(latest, QStringLiteral("1.2.3.9"));

    TAdvClientInfoRec client;
    // The index counts from zero within the versions of the one name. Index 1 is the second qiro
    // package, although it stands at position 2 in the whole list.
    manager.GetVersionInfo(QStringLiteral("qiro"), 1, client);
    EXPECT_EQ(client.Version, QStringLiteral("1.2.3.9"));
    // An index past the last version raises nothing and leaves the record as it came in. The
    // marker proves that it is not even cleared, so a caller has to compare with VersionCount
    // first.
    TAdvClientInfoRec untouched;
    untouched.Name = QStringLiteral("marker");
    manager.GetVersionInfo(QStringLiteral("qiro"), 2, untouched);
    EXPECT_EQ(untouched.Name, QStringLiteral("marker"));
    EXPECT_TRUE(untouched.Version.isEmpty());

    manager.FindClient(QStringLiteral("zsysmgr"), QStringLiteral("3.1.0.1"), client);
    EXPECT_EQ(client.Description, QStringLiteral("System Manager"));
}

TEST_F(ClientRepository, UnknownKeysAndNamesRaiseLoggedErrors)
{
    TAdvClientManager manager(repo.path(), true);
    // Created after the manager, so the lines of the first reading stay out of the count at the
    // end.
    LogCapture capture;
    TAdvClientInfoRec client;
    try {
        // The key differs from an existing one only in case, which shows that keys are compared
        // with case too.
        manager.FindClientByKey(QStringLiteral("QIRO-1.2.3.4"), client);
        // FAIL records a failure and returns from the test; by default it throws nothing, so the
        // handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const EAdvClientManagerError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("ClientManager: No client with code \"QIRO-1.2.3.4\" is available."));
    }
    // Filled beforehand to show that the out parameter keeps its value when the call raises.
    QString version = QStringLiteral("kept");
    try {
        manager.GetLatestVersion(QStringLiteral("none"), version);
        FAIL() << "no error";
    } catch (const EAdvClientManagerError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ClientManager: No version of client \"none\" is available."));
    }
    EXPECT_EQ(version, QStringLiteral("kept"));
    // One line for each of the two errors: raising also logs, so a caller that catches the
    // exception need not log it again.
    EXPECT_EQ(
        capture.linesWith(QStringLiteral("ERROR: TAdvClientManager: EAdvClientManagerError: ClientManager:"))
            .size(),
        2);
}

TEST(ClientRepositoryDescription, NamesEachClientOnceBeforeItsVersions)
{
    ClientRepositoryFixture repo;
    // Built while the folder is still empty. The packages added below need a second manager, since
    // this one has already done its reading.
    TAdvClientManager empty(repo.path(), true);
    QString text;
    empty.DescribeVersions(text);
    EXPECT_EQ(text, QStringLiteral("None"));

    repo.addClient(QStringLiteral("a"), QStringLiteral("qiro"), QStringLiteral("1.0.0.1"));
    repo.addClient(QStringLiteral("b"), QStringLiteral("qiro"), QStringLiteral("1.0.0.2"));
    repo.addClient(QStringLiteral("c"), QStringLiteral("tool"), QStringLiteral("2.0.0.0"));
    TAdvClientManager manager(repo.path(), true);
    manager.DescribeVersions(text);
    // A name is written before its first version and not repeated for the next one of the same
    // client. The separator also follows the last entry.
    EXPECT_EQ(text, QStringLiteral("qiro: 1.0.0.1, 1.0.0.2, tool: 2.0.0.0, "));

    // The mode chooses the text: a short sender name here, and below a block of indented lines,
    // each ended by a carriage return and a line feed.
    manager.Describe(dmSenderInfo, nullptr, text);
    EXPECT_EQ(text, QStringLiteral("ClientManager"));
    manager.Describe(dmFullDesc, nullptr, text);
    EXPECT_EQ(text, QStringLiteral(
                        "  Path: %1\r\n  Count: 3\r\n  Versions: qiro: 1.0.0.1, 1.0.0.2, tool: 2.0.0.0, \r\n")
                        .arg(repo.path()));
}

TEST(ClientRepositoryRefresh, AMissingFolderGivesNoPackagesAndOnlyTheFirstLine)
{
    ClientRepositoryFixture repo;
    const QString missing = repo.path() + QStringLiteral("missing/");
    LogCapture capture;
    TAdvClientManager manager(missing, true);
    EXPECT_EQ(manager.Count(), 0);
    // One line in total, and the next check shows which: the start of the refresh is logged, but
    // no summary follows when the folder is missing.
    EXPECT_EQ(capture.linesWith(QStringLiteral("TAdvClientManager")).size(), 1);
    EXPECT_EQ(capture.linesWith(QStringLiteral("Refreshing Repository at path: ") + missing).size(), 1);

    // Without the refresh flag nothing is read, and a later Refresh forgets what is gone.
    repo.addClient(QStringLiteral("a"), QStringLiteral("qiro"), QStringLiteral("1.0.0.1"));
    TAdvClientManager lazy(repo.path(), false);
    EXPECT_EQ(lazy.Count(), 0);
    lazy.Refresh();
    EXPECT_EQ(lazy.Count(), 1);
    // Refresh has to build the list anew. If it only added what it finds, the deleted package
    // would still be counted.
    QDir(repo.path() + QStringLiteral("a")).removeRecursively();
    lazy.Refresh();
    EXPECT_EQ(lazy.Count(), 0);
}

// Three packages of one client: v1 has a program that runs, quits has one that ends with exit code
// 3, and noprogram has none. Their version numbers are all 3972002, so a start has to pick its
// package by the full version text.
class ClientStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(repo.isValid());
        repo.addClient(QStringLiteral("v1"), QStringLiteral("qiro"), QStringLiteral("3.972.02.01"));
        repo.addProgram(QStringLiteral("v1"), QStringLiteral("qiro"));
        repo.addClient(QStringLiteral("quits"), QStringLiteral("qiro"), QStringLiteral("3.972.02.02"));
        repo.addProgram(QStringLiteral("quits"), QStringLiteral("qiro"), 3);
        repo.addClient(QStringLiteral("noprogram"), QStringLiteral("qiro"), QStringLiteral("3.972.02.03"));
    }
    // The variable is set in the test process itself; left there, it would reach the tests that
    // run later.
    void TearDown() override { qunsetenv(qiro::AuthTokenVariable); }

    ClientRepositoryFixture repo;
};

// The token arrives inside the parameter text, is taken out of it and is handed to the program in
// its environment. Command lines are commonly visible to other processes, and this one is logged
// as well.
TEST_F(ClientStart, PassesTheTokenInTheEnvironmentAndNeverOnTheCommandLine)
{
    TAdvClientManager manager(repo.path(), true);
    LogCapture capture;
    manager.ExecuteClient(
        QStringLiteral("qiro"), QStringLiteral("3.972.02.01"),
        QStringLiteral(" --server http://srv:8080/app/ --mode kiosk --authtoken S3CR3T --log on"));

    // The client is a separate process, so the test has to wait for its record: the arguments in
    // order, then one line with the token it found.
    const QStringList run = repo.waitForRun(QStringLiteral("v1"));
    const QStringList expected{QStringLiteral("--server"),    QStringLiteral("http://srv:8080/app/"),
                               QStringLiteral("--mode"),      QStringLiteral("kiosk"),
                               QStringLiteral("--log"),       QStringLiteral("on"),
                               QStringLiteral("TOKEN=S3CR3T")};
    EXPECT_EQ(run, expected);
    EXPECT_FALSE(capture.text().contains(QStringLiteral("S3CR3T")));
    EXPECT_EQ(capture.linesWith(QStringLiteral("INFO: TAdvClientManager: Starting client: qiro-3.972.02.01"))
                  .size(),
              1);
    EXPECT_EQ(
        capture
            .linesWith(QStringLiteral("DEBUG: TAdvClientManager: Executing process: \"%1v1/qiro\" --server "
                                      "http://srv:8080/app/ --mode kiosk --log on")
                           .arg(repo.path()))
            .size(),
        1);
    EXPECT_EQ(capture.linesWith(QStringLiteral("Execution successfull.")).size(), 1);
}

TEST_F(ClientStart, TheTokenFormsAreAllTakenOut)
{
    const struct
    {
        const char *parameters;
        const char *token;
    } cases[] = {
        {" --server http://s/ --authtoken=T1", "T1"},
        {" --server http://s/ /AUTHTOKEN T2", "T2"},
        {" --server http://s/ --authtoken \"T 3\"", "T 3"},
    };
    TAdvClientManager manager(repo.path(), true);
    for (const auto &c : cases) {
        // Every row starts the same package, so the record of the run before must go, or it could
        // be read as the result of this one.
        QFile::remove(repo.path() + QStringLiteral("v1/run.txt"));
        manager.ExecuteClient(QStringLiteral("qiro"), QStringLiteral("3.972.02.01"),
                              QString::fromLatin1(c.parameters));
        const QStringList expected{QStringLiteral("--server"), QStringLiteral("http://s/"),
                                   QStringLiteral("TOKEN=") + QString::fromLatin1(c.token)};
        EXPECT_EQ(repo.waitForRun(QStringLiteral("v1")), expected) << c.parameters;
    }
}

TEST_F(ClientStart, TheStartersOwnTokenIsNotInheritedUnasked)
{
    // A child process inherits the environment by default. The value set here must be removed for
    // the child when the parameters carry no token.
    qputenv(qiro::AuthTokenVariable, "MINE");
    TAdvClientManager manager(repo.path(), true);
    manager.ExecuteClient(QStringLiteral("qiro"), QStringLiteral("3.972.02.01"),
                          QStringLiteral(" --server http://s/"));
    EXPECT_EQ(repo.waitForRun(QStringLiteral("v1")).last(), QStringLiteral("TOKEN=<unset>"));
}

// One program starts and ends at once, the other is not there at all. Both end in the same
// exception class, whose message shows the command without the token.
TEST_F(ClientStart, FailuresRaiseWithTheMaskedCommandLine)
{
    TAdvClientManager manager(repo.path(), true);
    const struct
    {
        const char *version;
        const char *folder;
        const char *exceptionText;
    } cases[] = {
        {"3.972.02.02", "quits", "EOSError: The program ended at once with exit code 3"},
        {"3.972.02.03", "noprogram", "EOSError: "},
    };
    for (const auto &c : cases) {
        try {
            manager.ExecuteClient(QStringLiteral("qiro"), QString::fromLatin1(c.version),
                                  QStringLiteral(" --server http://s/ --authtoken S3CR3T"));
            FAIL() << c.version;
        } catch (const EAdvClientManagerError &e) {
            const QString prefix =
                QStringLiteral("Failed to start client with command: \"%1%2/qiro\" --server "
                               "http://s/   Exception raised: %3")
                    .arg(repo.path(), QString::fromLatin1(c.folder), QString::fromLatin1(c.exceptionText));
            // Only the beginning is compared, because the system's own error text follows for the
            // missing program.
            EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("S3CR3T")));
        }
    }
    // A version that is not in the repository raises the same class, so a caller needs one
    // handler.
    EXPECT_THROW(manager.ExecuteClient(QStringLiteral("qiro"), QStringLiteral("9.9.9.9"), QString()),
                 EAdvClientManagerError);
}

// Taking the token also deletes the variable, so a second call gets an empty text and programs
// started later cannot inherit it.
TEST(InheritedAuthToken, IsTakenOnceAndRemovedFromTheEnvironment)
{
    qputenv(qiro::AuthTokenVariable, "TKN");
    EXPECT_EQ(qiro::TakeInheritedAuthToken(), QStringLiteral("TKN"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(qiro::AuthTokenVariable));
    EXPECT_TRUE(qiro::TakeInheritedAuthToken().isEmpty());
}

// Only the value is replaced; the spelling of the option and the text after it stay. Eight
// asterisks stand for a value of any length, and the quotes around a value with a blank go with
// it.
TEST(MaskAuthToken, HidesTheValueInEveryForm)
{
    const struct
    {
        const char *text, *masked;
    } cases[] = {
        {"\"/a/qiro\" --server u --authtoken ABC --log 1",
         "\"/a/qiro\" --server u --authtoken ******** --log 1"},
        {"x --authtoken=ABC", "x --authtoken=********"},
        {"x /AuthToken \"A B\" y", "x /AuthToken ******** y"},
        {"x --server u", "x --server u"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::MaskAuthToken(QString::fromLatin1(c.text)), QString::fromLatin1(c.masked)) << c.text;
}

} // namespace
