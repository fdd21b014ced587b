#pragma once
// The program's own language file (or a test's copy of it) as the active language
// source while a scope lives, for tests that check the captions a user reads.

#include "testpaths.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace choosertest {

// Points the language file at the program's own one (or at a copy of a test).
class ProgramLanguageFile : public TZLocationProvider
{
public:
    explicit ProgramLanguageFile(QString path = qiro::test::LanguageFile()) : m_path(std::move(path)) {}
    QString GetRepositoryPath() const override { return QString(); }
    QString GetGlobalIni() const override { return QString(); }
    QString GetAppPath() const override { return QString(); }
    QString GetLangPath() const override { return m_path; }
    QString GetDataPath() const override { return QString(); }
    QString GetUserIni() const override { return QString(); }
    QString GetServersIni() const override { return QString(); }
    QString GetLogsPath() const override { return QString(); }
    QString GetDownloadsPath() const override { return QString(); }

private:
    QString m_path;
};

// The program's language file (or a test's copy of it) as the active language source,
// and every base message box ("Language id not found: ...") recorded while it lives.
class LanguageFileScope
{
public:
    explicit LanguageFileScope(int languageIndex, const QString &path = qiro::test::LanguageFile())
        : m_provider(path)
    {
        m_previousHook =
            qiro::SetMessageBoxHook([this](qiro::MessageBoxKind, const QString &text) { messages << text; });
        m_previousProvider = qiro::CurrentLocationProvider();
        qiro::SetCurrentLocationProvider(&m_provider);
        source = std::make_unique<TZLangData>();
        source->SetIdFieldName(QStringLiteral("ID"));
        source->TakeDataSource(std::make_unique<TZDataSource>());
        LoadLanguageData(languageIndex, source.get());
    }
    ~LanguageFileScope()
    {
        source.reset();
        qiro::SetCurrentLocationProvider(m_previousProvider);
        qiro::SetMessageBoxHook(m_previousHook);
    }

    std::unique_ptr<TZLangData> source;
    QStringList messages;

private:
    ProgramLanguageFile m_provider;
    TZLocationProvider *m_previousProvider = nullptr;
    qiro::MessageBoxHook m_previousHook;
};

} // namespace choosertest
