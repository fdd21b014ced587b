#include "framework/ui/zsysfile.h"

#include "widgets/widgettestsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ZsysFile, TextHasTheOptionalLinesLastWithoutFinalLineEnd)
{
    struct Case
    {
        const char *mode;
        const char *token;
        const char *expected;
    };
    const Case cases[] = {
        {"", "", "[server]\r\nurl=http://srv:1\r\nname=qiro\r\nversion=3.972.02.07\r\ndescription=Main %"},
        {"7", "",
         "[server]\r\nurl=http://srv:1\r\nname=qiro\r\nversion=3.972.02.07\r\ndescription=Main %\r\nmode=7"},
        {"", "T0K",
         "[server]\r\nurl=http://srv:1\r\nname=qiro\r\nversion=3.972.02.07\r\ndescription=Main %\r\n"
         "authtoken=T0K"},
        {"7", "T0K",
         "[server]\r\nurl=http://srv:1\r\nname=qiro\r\nversion=3.972.02.07\r\ndescription=Main %\r\n"
         "mode=7\r\nauthtoken=T0K"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ComposeZsysText(QStringLiteral("http://srv:1"), QStringLiteral("qiro"),
                                  QStringLiteral("3.972.02.07"), QStringLiteral("Main %"),
                                  QLatin1String(c.mode), QLatin1String(c.token)),
                  QLatin1String(c.expected));
    }
    // Empty values still write their keys.
    EXPECT_EQ(ComposeZsysText({}, {}, {}, {}, {}, {}),
              QStringLiteral("[server]\r\nurl=\r\nname=\r\nversion=\r\ndescription="));
}

TEST(ZsysFile, SaveWritesAsksBeforeOverwritingAndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Main.zsys"));
    qiro::test::MessageDialogRecorder dialogs(mrNo);

    SaveZsysFile(path, QStringLiteral("http://srv:1"), QStringLiteral("qiro"), QStringLiteral("1"),
                 QStringLiteral("Main"), QString(), QString());
    EXPECT_TRUE(dialogs.records().isEmpty());
    EXPECT_EQ(readAll(path),
              QByteArray("[server]\r\nurl=http://srv:1\r\nname=qiro\r\nversion=1\r\ndescription=Main"));

    // No keeps the file as it is.
    SaveZsysFile(path, QStringLiteral("http://other:2"), QString(), QString(), QString(), QString(),
                 QString());
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records().at(0).Message,
              QStringLiteral("File: %1 already exists. Overwrite?").arg(path));
    EXPECT_EQ(dialogs.records().at(0).Buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_TRUE(readAll(path).contains("http://srv:1"));

    // Yes replaces it.
    dialogs.answerNext(mrYes);
    SaveZsysFile(path, QStringLiteral("http://other:2"), QString(), QString(), QString(), QString(),
                 QString());
    EXPECT_EQ(readAll(path),
              QByteArray("[server]\r\nurl=http://other:2\r\nname=\r\nversion=\r\ndescription="));

    // A file that cannot be written: one error dialog naming the file and the cause.
    const QString blocked = dir.filePath(QStringLiteral("no-such-folder/Main.zsys"));
    SaveZsysFile(blocked, QStringLiteral("http://srv:1"), QString(), QString(), QString(), QString(),
                 QString());
    ASSERT_EQ(dialogs.records().size(), 3);
    const auto &error = dialogs.records().at(2);
    EXPECT_EQ(error.DlgType, mtError);
    EXPECT_TRUE(error.Message.startsWith(QStringLiteral("Cannot create zsysfile: %1!").arg(blocked)))
        << error.Message.toStdString();
    EXPECT_TRUE(error.Message.contains(QStringLiteral("Could be permission denied / read-only file")));
    EXPECT_TRUE(error.Message.contains(QStringLiteral("Error EInOutError with message ")));
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST(ZsysFile, AFileWithATokenIsOwnerOnly)
{
    QTemporaryDir dir;
    qiro::test::MessageDialogRecorder dialogs(mrYes);
    const QString plain = dir.filePath(QStringLiteral("plain.zsys"));
    const QString token = dir.filePath(QStringLiteral("token.zsys"));
    writeAll(token, "old");
    QFile::setPermissions(token, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther);

    SaveZsysFile(plain, QStringLiteral("http://srv:1"), QString(), QString(), QString(), QString(),
                 QString());
    SaveZsysFile(token, QStringLiteral("http://srv:1"), QString(), QString(), QString(), QStringLiteral("3"),
                 QStringLiteral("SECRET"));
    const auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(token) & others, QFileDevice::Permissions());
    EXPECT_TRUE(readAll(token).endsWith("authtoken=SECRET"));
}
