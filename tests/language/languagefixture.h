/*
 * Installs and withdraws the process-wide state the language tests depend on: the current location
 * provider and the message box hook, both tied to members of the running test. The source is built
 * after them and destroyed before they are withdrawn, so it lives only while they are in place. A
 * test writes its file with the helpers, loads it into the source, then compares the bytes on
 * disk, the texts or the captured messages.
 */
#pragma once
// A language file in a temporary folder that the location provider points at, a
// fresh TZLangData with its own data source, and the message boxes captured.

#include "base/langtext.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestLocationProvider : public TZLocationProvider
{
public:
    explicit TestLocationProvider(const QString &langPath) : m_langPath(langPath) {}
    QString GetRepositoryPath() const override { return QString(); }
    QString GetGlobalIni() const override { return QString(); }
    QString GetAppPath() const override { return QString(); }
    QString GetLangPath() const override { return m_langPath; }
    QString GetDataPath() const override { return QString(); }
    QString GetUserIni() const override { return QString(); }
    QString GetServersIni() const override { return QString(); }
    QString GetLogsPath() const override { return QString(); }
    QString GetDownloadsPath() const override { return QString(); }

private:
    QString m_langPath;
};

struct CapturedMessage
{
    qiro::MessageBoxKind kind;
    QString text;
};

class LanguageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("wordsr.csv"));
        provider = std::make_unique<TestLocationProvider>(path);
        qiro::SetCurrentLocationProvider(provider.get());
        // The former hook is kept for TearDown to put back. The lambda captures this, so it must
        // not stay installed once the test object is gone.
        previousHook = qiro::SetMessageBoxHook([this](qiro::MessageBoxKind kind, const QString &text) {
            messages.append({kind, text});
        });
        source = std::make_unique<TZLangData>();
        source->SetIdFieldName(QStringLiteral("ID"));
        // Ownership of the data source moves to the language source.
        source->TakeDataSource(std::make_unique<TZDataSource>());
    }
    void TearDown() override
    {
        source.reset();
        qiro::SetMessageBoxHook(previousHook);
        qiro::SetCurrentLocationProvider(nullptr);
    }

    // Lines joined with CR LF, as the program writes them.
    void WriteFile(const QString &file, const QStringList &lines)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The last line gets a break too: a list holding "1" is written as 1 CR LF, which the byte
        // comparisons count on.
        out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    void WriteLanguageFileLines(const QStringList &lines) { WriteFile(path, lines); }
    static QByteArray ReadAll(const QString &file)
    {
        QFile in(file);
        // A file that cannot be opened reads as empty, so callers cannot tell a missing file from
        // an empty one.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    int CountMessages(qiro::MessageBoxKind kind) const
    {
        int n = 0;
        for (const CapturedMessage &m : messages)
            n += m.kind == kind ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TestLocationProvider> provider;
    qiro::MessageBoxHook previousHook;
    QList<CapturedMessage> messages;
    std::unique_ptr<TZLangData> source;
};
