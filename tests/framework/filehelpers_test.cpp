#include "framework/filehelpers.h"

#include "base/langtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records the base library's message boxes.
class MessageCapture
{
public:
    MessageCapture()
    {
        m_previous = qiro::SetMessageBoxHook([this](qiro::MessageBoxKind, const QString &text) { texts << text; });
    }
    ~MessageCapture() { qiro::SetMessageBoxHook(m_previous); }
    QStringList texts;

private:
    qiro::MessageBoxHook m_previous;
};

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ValidImportFileName, NameIsCheckedFolderIsNot)
{
    struct Case
    {
        QString path;
        QString result;
        int messageId; // 0: no message
    };
    const Case cases[] = {
        {QStringLiteral("\"/home/árvíztűrő/data/import.csv\""), QStringLiteral("import.csv"), 0},
        {QStringLiteral("C:\\Munka\\Ügyfél\\lista.txt"), QStringLiteral("lista.txt"), 0},
        {QStringLiteral("plain.txt"), QStringLiteral("plain.txt"), 0},
        {QStringLiteral("/tmp/számla.csv"), QString(), 1012814},
        {QStringLiteral("/tmp/o'brien.csv"), QString(), 1101311},
    };
    for (const Case &c : cases) {
        MessageCapture capture;
        EXPECT_EQ(ValidImportFileName(c.path), c.result) << c.path.toStdString();
        if (c.messageId == 0) {
            EXPECT_TRUE(capture.texts.isEmpty());
        } else {
            ASSERT_EQ(capture.texts.size(), 1);
            EXPECT_TRUE(capture.texts[0].contains(c.messageId == 1012814 ? QStringLiteral("ékezetes")
                                                                           : QStringLiteral("aposztróf")));
        }
    }
}

TEST(FileHelpers, FindFilesRecursiveAndMasks)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("sub/deeper")));
    touch(root + QStringLiteral("a.txt"));
    touch(root + QStringLiteral("b.log"));
    touch(root + QStringLiteral("sub/c.txt"));
    touch(root + QStringLiteral("sub/deeper/d.txt"));

    QStringList flat;
    FindFilesRecursive(root, QStringLiteral("*.txt"), false, flat);
    EXPECT_EQ(flat, QStringList{root + QStringLiteral("a.txt")});

    QStringList deep;
    FindFilesRecursive(root, QStringLiteral("*.txt"), true, deep);
    EXPECT_EQ(deep, (QStringList{root + QStringLiteral("a.txt"), root + QStringLiteral("sub/c.txt"),
                                 root + QStringLiteral("sub/deeper/d.txt")}));

    EXPECT_TRUE(FileExistsMask(root + QStringLiteral("*.log")));
    EXPECT_TRUE(FileExistsMask(root + QStringLiteral("sub")));
    EXPECT_FALSE(FileExistsMask(root + QStringLiteral("*.pdf")));
    EXPECT_TRUE(CanWriteToFolder(root));
    EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 2); // the probe file is gone again
    EXPECT_FALSE(CanWriteToFolder(root + QStringLiteral("missing")));
}

TEST(FileHelpers, PathsAndEnvironment)
{
    QTemporaryDir dir;
    EXPECT_EQ(ShortPathOf(QStringLiteral("\"") + dir.path() + QStringLiteral("\"")), dir.path());
    EXPECT_EQ(ShortPathOf(dir.path() + QStringLiteral("/none")), QString());
    qputenv("QIRO_FILEHELPERS_TEST", "value");
    EXPECT_EQ(GetEnvironmentText(QStringLiteral("QIRO_FILEHELPERS_TEST")), QStringLiteral("value"));
    qunsetenv("QIRO_FILEHELPERS_TEST");
    EXPECT_EQ(GetEnvironmentText(QStringLiteral("QIRO_FILEHELPERS_TEST")), QString());
    EXPECT_EQ(GetVersionString(dir.path() + QStringLiteral("/none.so")), QString());
}

// A user without a documents folder (a fresh account, one removed by hand) still gets the
// place the program keeps its files in: the folder is made when it is asked for, so a
// print saved there is not lost.
TEST(FileHelpers, TheDocumentsFolderIsThereWhenItIsAskedFor)
{
    const QString before = GetDocumentsPath();
    ASSERT_FALSE(before.isEmpty());
    QDir(before).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(before));
    const QString again = GetDocumentsPath();
    EXPECT_EQ(again, before);
    EXPECT_TRUE(QFileInfo(again).isDir());
    QFile file(again + QStringLiteral("proba.pdf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}
