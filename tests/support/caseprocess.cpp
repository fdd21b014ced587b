/*
 * Runs the test executable again with a filter that names only the case now running, and turns the
 * child's exit code and printed output into expectations in this process. It therefore works only
 * from inside a running test, where the current test info is not null.
 */
#include "caseprocess.h"

#include "testpaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace qiro::test {

bool PassesInAProcessOfItsOwn(const QProcessEnvironment &environment)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = environment;
    for (const char *name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(name));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))});
    // Four minutes stays below the case watchdog's default of 300 s, so a hung child is reported
    // here with its output.
    const bool finished = child.waitForFinished(240000);
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(finished) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A filter that matches no test can also end with exit code 0, so the summary line is checked
    // too.
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    return finished && child.exitCode() == 0;
}

QByteArray LaptopScreenPlatform()
{
    // The offscreen platform reads its screens from a JSON file named in its options.
    const QString config = SourceFolder() + QStringLiteral("/tests/support/offscreen-1366x768.json");
    if (!QFile::exists(config))
        return QByteArray();
    return "offscreen:configfile=" + QFile::encodeName(config);
}

} // namespace qiro::test
