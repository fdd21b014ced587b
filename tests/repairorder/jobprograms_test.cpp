// The ASSYST call of the labour-times program: through the configured launcher, with the
// payer's and the adviser's names as single arguments (no shell splits or reads them).

#include "../masterdata/registertestsupport.h"

#include "repairorder/jobs/jobprograms.h"
#include "workshop/ewanapi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace registertest;

namespace {

class LabourTimesProgram : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        m_previous = SetEwanApiStarter([this](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return true;
        });
    }
    void TearDown() override
    {
        SetEwanApiStarter(m_previous);
        RegisterTest::TearDown();
    }
    QStringList started;

private:
    TEwanApiStarter m_previous;
};

TEST_F(LabourTimesProgram, AssystStartsThroughTheLauncherWithNamesAsSingleArguments)
{
    QTemporaryDir folder;
    QFile program(QDir(folder.path()).filePath(QStringLiteral("ewanapi.exe")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("MZ");
    program.close();
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanpiPath"), folder.path());
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanapiLauncher"), QStringLiteral("wine"));
    ASSERT_TRUE(StartAssyst(nullptr, QStringLiteral("WDD2050421F123456"), QStringLiteral("Kovács \"Autó\" Kft; rm -rf"),
                            QStringLiteral("MUN/2024/12"), QStringLiteral("84500"), QStringLiteral("Nagy Béla")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_GE(started.size(), 3);
    EXPECT_EQ(started.at(0), QStringLiteral("wine"));
    EXPECT_EQ(started.at(1), QDir(folder.path()).filePath(QStringLiteral("ewanapi.exe")));
    const QStringList args = started.mid(2);
    const int payer = int(args.indexOf(QStringLiteral("-K")));
    ASSERT_GE(payer, 0);
    EXPECT_EQ(args.at(payer + 1), QStringLiteral("Kovács Autó Kft; rm -rf"));
    const int adviser = int(args.indexOf(QStringLiteral("-r")));
    ASSERT_GE(adviser, 0);
    EXPECT_EQ(args.at(adviser + 1), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(args.first(), QStringLiteral("-ASSYST"));
    EXPECT_TRUE(args.contains(QStringLiteral("WIS-Net")));
}

} // namespace
