// The settlement import: the host's message without the library and its silence for a
// file that is no library or a library without the entry, and the registration callback
// against the reference server with its result codes (a long memo cut to 60).

#include "chooserfixture.h"

#include "finance/letters/importplugin.h"

#include <QFile>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

class ImportPluginTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previous = ImportPluginFolder();
        ImportPluginFolder() = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        ImportPluginFolder() = m_previous;
        ChooserSessionTest::TearDown();
    }
    QString library() const { return dir.filePath(ImportPluginFileName()); }

    QTemporaryDir dir;

private:
    std::function<QString()> m_previous;
};

} // namespace

TEST_F(ImportPluginTest, AMissingLibraryIsToldAndOneThatDoesNotLoadOrLacksTheEntryIsSilent)
{
    InitImportPlugin();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(ImportPluginFileName())) << dialogs.messages().at(0).toStdString();

    // Not a library at all.
    dialogs.clear();
    QFile text(library());
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no library");
    text.close();
    InitImportPlugin();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A library that loads but has no entry of the importer.
    ASSERT_TRUE(QFile::remove(library()));
    // A plain C library of the system, so that nothing else starts in the process.
    QString core;
    for (const char *candidate : {"/usr/lib/x86_64-linux-gnu/libz.so.1", "/lib/x86_64-linux-gnu/libz.so.1",
                                  "/usr/lib64/libz.so.1", "/usr/lib/libz.so.1"})
        if (QFile::exists(QLatin1String(candidate)))
            core = QLatin1String(candidate);
    ASSERT_FALSE(core.isEmpty()) << "no zlib to stand in for a library without the entry";
    ASSERT_TRUE(QFile::copy(core, library()));
    InitImportPlugin();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ImportPluginTest, TheRegistrationCallbackReportsEachResult)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString longMemo = QString(70, u'm');
    const struct
    {
        const char *number, *side;
        int result;
        bool ok;
    } cases[] = {
        {"SZ-I/1", "V", 0, true},
        {"SZ-I/1", "X", 3, false},
        {"", "S", 4, false},
    };
    for (const auto &c : cases) {
        int result = -1;
        const int ok = QeltRegisterSettlement(c.number, longMemo.toUtf8().constData(), c.side, &result, "második",
                                              0, "2026-12-01", 0, 97451, "2026-11-20", 5000);
        EXPECT_EQ(ok != 0, c.ok) << c.number << ' ' << c.side;
        EXPECT_EQ(result, c.result) << c.number << ' ' << c.side;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || max(length(megjegyzes)) || '/' || max(user_id) "
                                         "from kompenzacio where customer = '97451'")),
              QStringLiteral("1/60/%1").arg(dm->LoggedUserData().id));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
