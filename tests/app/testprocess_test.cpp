// What every test process stands on (tests/support/process): a temporary folder, a home, a
// print system and message buses of its own, never the machine's; a process that cannot
// have them stops before its first case; each case finds the documents folder empty.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// This executable again, with the environment changed and the cases the filter names.
struct TpChildRun
{
    bool finished = false;
    int exitCode = -1;
    QString out;
};

TpChildRun tpRunThisExecutable(const QStringList &arguments, const QString &tmpdir = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The one run asked for, not a shard's share of it.
    for (const char *name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(name));
    if (!tmpdir.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), tmpdir);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    TpChildRun run;
    run.finished = child.waitForFinished(60000);
    if (!run.finished)
        child.kill();
    run.exitCode = child.exitCode();
    run.out = QString::fromUtf8(child.readAll());
    return run;
}

TEST(TestProcess, RunsOnFoldersPrintSystemAndMessageBusesOfItsOwn)
{
    const QString own = qEnvironmentVariable("TMPDIR");
    ASSERT_TRUE(own.contains(QStringLiteral("/qiro-tests-"))) << own.toStdString();
    ASSERT_TRUE(QDir(own).exists());
    const struct
    {
        const char *variable;
        const char *prefix; // what comes before the private folder
    } cases[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_DATA_HOME", ""},
        {"XDG_CACHE_HOME", ""},
        {"XDG_STATE_HOME", ""},
        {"XDG_RUNTIME_DIR", ""},
        {"CUPS_SERVER", ""},
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path="},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path="},
    };
    for (const auto &c : cases) {
        const QString value = qEnvironmentVariable(c.variable);
        EXPECT_TRUE(value.startsWith(QString::fromLatin1(c.prefix) + own + u'/'))
            << c.variable << "=" << value.toStdString();
        // Nothing listens on the buses' sockets: the process reaches no bus at all.
        if (*c.prefix) {
            EXPECT_FALSE(QFile::exists(value.mid(int(qstrlen(c.prefix))))) << c.variable;
        }
    }
    for (const char *variable : {"PRINTER", "LPDEST", "DBUS_STARTER_ADDRESS"})
        EXPECT_FALSE(qEnvironmentVariableIsSet(variable)) << variable;
}

TEST(TestProcess, StopsSayingWhyWhenItCannotMakeItsPrivateFolder)
{
    // A file where the temporary folder should be: no folder can be made inside it.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const TpChildRun run = tpRunThisExecutable(
        {QStringLiteral("--gtest_filter=TestProcess.RunsOnFoldersPrintSystemAndMessageBusesOfItsOwn")},
        notAFolder.fileName());
    ASSERT_TRUE(run.finished) << run.out.toStdString();
    EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("cannot make its private temporary folder %1/qiro-tests-")
                                     .arg(notAFolder.fileName())))
        << run.out.toStdString();
    // It stopped before its cases: none ran on the machine's folders.
    EXPECT_FALSE(run.out.contains(QStringLiteral("[ RUN"))) << run.out.toStdString();
}

// Two cases of one process run in their written order: what the first saves in the
// documents folder, the second does not find there.
TEST(TestProcess, EachCaseFindsTheDocumentsFolderEmpty)
{
    const TpChildRun run = tpRunThisExecutable({QStringLiteral("--gtest_also_run_disabled_tests"),
                                            QStringLiteral("--gtest_filter=DISABLED_CasesOfOneProcess.*")});
    ASSERT_TRUE(run.finished) << run.out.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << run.out.toStdString();
}

// Run only by the case above, in a process of their own.
QString tpDocumentsFolder()
{
    return qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
}

TEST(DISABLED_CasesOfOneProcess, TheFirstSavesADocument)
{
    QFile file(tpDocumentsFolder() + QStringLiteral("/Árajánlat AJ-2026-0001.odt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write("kept");
}

TEST(DISABLED_CasesOfOneProcess, TheSecondFindsTheFolderEmpty)
{
    const QDir documents(tpDocumentsFolder());
    ASSERT_TRUE(documents.exists());
    EXPECT_EQ(documents.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

} // namespace
