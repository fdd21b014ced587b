#pragma once
// The attachment tests' fixture: the registers' fixture with a temporary work folder,
// files written into it, and the files the program asked the desktop to open.

#include "registertestsupport.h"

#include "controls/zcaptionctrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace attachmenttest {

using registertest::RegisterTest;

class AttachmentsTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        ASSERT_TRUE(work.isValid());
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        qiro::SetUrlOpener(m_previousOpener);
        RegisterTest::TearDown();
    }

    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = work.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir work;
    QStringList opened;

private:
    qiro::UrlOpener m_previousOpener;
};

} // namespace attachmenttest
