/*
 * Calls the path getters of the simple location provider, and of a class derived from it, and
 * expects an error that is also logged once under the provider's class name. The log capture must
 * exist before the getters run, because its text is counted before and after each call. The
 * remaining tests check which sources Assign accepts or refuses and, through a provider with fixed
 * paths, the base path that the framework's class works out.
 */
#include "rpc/locationprovider.h"

#include "base/logfiles.h"
#include "base/logger.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The lines the global logger writes while it lives.
class LogLines
{
public:
    // m_buffer is declared before m_backend and so is set first, which matters because the
    // backend's constructor takes that pointer. The buffer is opened before the handler is
    // connected, so no line arrives at a closed device.
    LogLines() : m_buffer(new QBuffer), m_backend(m_buffer, true)
    {
        m_buffer->open(QIODevice::ReadWrite);
        LoggerManager->RemoveBackend(&m_backend);
        Logger->Channel()->Connect(m_backend.GetHandler());
    }
    QString text() { return m_backend.GetText(); }

private:
    QBuffer *m_buffer;
    TAdvLoggerStreamBackend m_backend;
};

// A provider of the framework's kind that keeps the base's GetBasePath.
class FixedLocationProvider : public TZBasicLocationProvider
{
public:
    const char *ClassName() const override { return "FixedLocationProvider"; }
    QString GetRepositoryPath() const override { return QStringLiteral("/r/"); }
    QString GetGlobalIni() const override { return QStringLiteral("/r/global.ini"); }
    QString GetAppPath() const override { return QStringLiteral("/r/app/"); }
    QString GetLangPath() const override { return QStringLiteral("/r/app/wordsr.csv"); }
    QString GetDataPath() const override { return QStringLiteral("/d/"); }
    QString GetUserIni() const override { return QStringLiteral("/d/user.ini"); }
    QString GetServersIni() const override { return QStringLiteral("/d/servers.ini"); }
    QString GetLogsPath() const override { return QStringLiteral("/d/logs/"); }
    QString GetDownloadsPath() const override { return QStringLiteral("/tmp/"); }
};

// Overrides only the class name, so its getters are the inherited ones and the logged source is
// what is expected to differ.
class DerivedSimpleProvider : public TZSimpleLocationProvider
{
public:
    const char *ClassName() const override { return "DerivedSimpleProvider"; }
};

struct Getter
{
    const char *name;
    std::function<QString(const TZLocationProvider &)> call;
};

// The calls go through a reference to the base interface, so they reach the provider's own
// overrides. A getter is covered by expectNotAvailable only when it has a row here.
const Getter allGetters[] = {
    {"GetBasePath", [](const TZLocationProvider &p) { return p.GetBasePath(); }},
    {"GetRepositoryPath", [](const TZLocationProvider &p) { return p.GetRepositoryPath(); }},
    {"GetGlobalIni", [](const TZLocationProvider &p) { return p.GetGlobalIni(); }},
    {"GetAppPath", [](const TZLocationProvider &p) { return p.GetAppPath(); }},
    {"GetLangPath", [](const TZLocationProvider &p) { return p.GetLangPath(); }},
    {"GetDataPath", [](const TZLocationProvider &p) { return p.GetDataPath(); }},
    {"GetUserIni", [](const TZLocationProvider &p) { return p.GetUserIni(); }},
    {"GetServersIni", [](const TZLocationProvider &p) { return p.GetServersIni(); }},
    {"GetLogsPath", [](const TZLocationProvider &p) { return p.GetLogsPath(); }},
    {"GetDownloadsPath", [](const TZLocationProvider &p) { return p.GetDownloadsPath(); }},
};

// Compares the count before and after a call instead of expecting a fixed number, so one log can
// serve several providers: after the ten getters of the first provider the count is 10, and the
// next provider's first getter must make it 11.
void expectNotAvailable(const TZLocationProvider &provider, LogLines &log)
{
    for (const Getter &getter : allGetters) {
        SCOPED_TRACE(getter.name);
        const int before = log.text().count(QStringLiteral("Not available at design time."));
        try {
            getter.call(provider);
            // Records the failure without leaving the function, so the remaining getters are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const ELocationError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Not available at design time."));
            EXPECT_STREQ(e.ClassName(), "ELocationError");
        }
        // Logged once, at ERROR, with the provider as the source.
        const QString text = log.text();
        EXPECT_EQ(text.count(QStringLiteral("Not available at design time.")), before + 1);
        EXPECT_TRUE(text.contains(QStringLiteral("ERROR: %1: ELocationError: Not available at design time.")
                                      .arg(QString::fromLatin1(provider.ClassName()))))
            << text.toStdString();
    }
}

TEST(SimpleLocationProviderTest, EveryPathFailsWithTheProviderAsSource)
{
    LogLines log;
    expectNotAvailable(TZSimpleLocationProvider(), log);
    expectNotAvailable(DerivedSimpleProvider(), log);
}

TEST(SimpleLocationProviderTest, AssignTakesSimpleProvidersAndCopiesNothing)
{
    LogLines log;
    TZSimpleLocationProvider target;
    TZSimpleLocationProvider source;
    DerivedSimpleProvider derived;
    EXPECT_NO_THROW(target.Assign(&source));
    EXPECT_NO_THROW(target.Assign(&derived));
    EXPECT_NO_THROW(target.Assign(nullptr));
    // Still the placeholder afterwards.
    expectNotAvailable(target, log);
}

TEST(SimpleLocationProviderTest, AssignRefusesOtherObjects)
{
    TZSimpleLocationProvider target;
    // Also a location provider, yet refused: sharing the provider interface is not enough for
    // Assign.
    FixedLocationProvider other;
    TObject plain;
    EXPECT_THROW(target.Assign(&other), qiro::EInvalidCast);
    EXPECT_THROW(target.Assign(&plain), qiro::EInvalidCast);
}

TEST(LocationProviderTest, BaseAssignRefusesAnySource)
{
    FixedLocationProvider target;
    // Same class as the target, so the refusal cannot come from a difference in type.
    FixedLocationProvider source;
    try {
        target.Assign(&source);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Cannot assign a FixedLocationProvider to a FixedLocationProvider"));
    }
    EXPECT_NO_THROW(target.Assign(nullptr));
}

// Run from /build, the base path must be /build/ and hold /build/rpc_tests, so the test depends on
// the executable keeping that file name.
TEST(LocationProviderTest, BasePathIsTheProgramFolderWithDelimiter)
{
    const QString base = FixedLocationProvider().GetBasePath();
    ASSERT_TRUE(base.endsWith(QLatin1Char('/'))) << base.toStdString();
    EXPECT_FALSE(base.endsWith(QStringLiteral("//"))) << base.toStdString();
    EXPECT_TRUE(QFileInfo(base).isAbsolute());
    // This test program lives there.
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("rpc_tests"))) << base.toStdString();
}

} // namespace
