/*
 * Adds the client's own state to the application core and carries the user's last choices from one
 * run to the next. Create makes the global data and the language store and links them; Initialize
 * then reads the ini files and loads the language into that store, so it has to run after Create.
 * Finalize writes back the values for the next start while the window still exists, and the
 * destructor takes the objects apart. Two process-wide slots, for the session class and the About
 * box, let other code plug in without this core knowing it.
 */
#include "framework/ui/qirocore.h"
#include "base/serviceslots.h"

#include "base/formatsettings.h"
#include "base/inifile.h"
#include "base/logger.h"
#include "framework/applocations.h"
#include "framework/shortdate.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/ui/tvxdatamodule.h"
#include "framework/ui/zsession.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/httpclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kMainForm = QStringLiteral("MainForm");

// A function-local static is constructed on first use, so registering works even from another
// unit's static initialisation.
TZSessionClass &registeredSessionClass()
{
    static TZSessionClass sessionClass;
    return sessionClass;
}

// Gives both sides of a path comparison the same ending: "/opt/app" becomes "/opt/app/", while
// "/opt/app/" and "/" stay as they are.
QString withDelimiter(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

TQiroCore::TQiroCore(const TZAppFrameworkConfig &fwConfig) : TZApplicationCore(fwConfig) {}

TQiroCore::~TQiroCore()
{
    // The window and its links go before the language store they read from.
    FreeMainWindow();
    // The pointers are null when Create never ran. The callback, which captures this core, and the
    // link to the language store are cleared first, so that deleting either object cannot reach
    // back into something half gone.
    if (m_globalData) {
        m_globalData->OnSettingsChanged = nullptr;
        m_globalData->SetLanguageData(nullptr);
    }
    delete m_langData;
    m_langData = nullptr;
    delete m_globalData;
    m_globalData = nullptr;
}

void TQiroCore::GetAppConfig(TZAppConfig &config)
{
    config.AppName = QStringLiteral("qiro-clnt");
    config.Title = QStringLiteral("qiro client");
    config.Version = QStringLiteral("3.972.02.01");
    config.Branch = QStringLiteral("master");
}

void TQiroCore::Create()
{
    // The login needs the HTTP libraries: they load while the windows are made. Not
    // sooner: their loading holds the loader's lock, which the platform's plugins need
    // while the application object starts.
    qiro::PrepareHttpTransfers();
    TZApplicationCore::Create();
    m_globalData = new TZGlobalData;
    m_langData = new TZLangData;
    m_langData->TakeDataSource(std::make_unique<TZDataSource>());
    // No real language is chosen yet; Initialize loads one once the ini files can tell which.
    m_langData->SetActiveLanguage(-1);
    m_langData->SetIdFieldName(QStringLiteral("ID"));
    m_langData->SetReadOnly(false);
    m_langData->SetReadOnlyDataSet(false);
    m_globalData->SetLanguageData(m_langData);
    m_globalData->OnSettingsChanged = [this](QObject *sender) { GlobalDataSettingsChanged(sender); };
}

QWidget *TQiroCore::CreateMainWindow()
{
    QWidget *window = TZApplicationCore::CreateMainWindow();
    // A main window of another class simply goes without this hook.
    if (auto *form = qobject_cast<TZRPCApplicationMainForm *>(window))
        form->GetHooks().ShowCriticalError = [](const QString &message) { ShowCriticalError(message); };
    if (window)
        ApplyMainFormBounds(window);
    return window;
}

TZSessionClass TQiroCore::GetSessionClass()
{
    // An empty Create function means nothing was registered, and the plain application session is
    // used.
    const TZSessionClass &registered = registeredSessionClass();
    return registered.Create ? registered : TZSessionClass::Of<TZApplicationSession>();
}

void TQiroCore::SetSessionClass(const TZSessionClass &sessionClass)
{
    registeredSessionClass() = sessionClass;
}

void TQiroCore::ApplyMainFormBounds(QWidget *window)
{
    TZIniFile *ini = UserIni();
    // Each missing key keeps the window's present value: with only Width=1200 stored, an 800x600
    // window at (10, 20) stays there and becomes 1200x600.
    const int left = ini->ReadInteger(kMainForm, QStringLiteral("Left"), window->x());
    const int top = ini->ReadInteger(kMainForm, QStringLiteral("Top"), window->y());
    const int width = ini->ReadInteger(kMainForm, QStringLiteral("Width"), window->width());
    const int height = ini->ReadInteger(kMainForm, QStringLiteral("Height"), window->height());
    window->move(left, top);
    window->resize(width, height);
}

void TQiroCore::UserIniReopened()
{
    // The ini may be reopened before the main window exists; CreateMainWindow applies the bounds
    // itself later.
    if (QWidget *window = MainWindow())
        ApplyMainFormBounds(window);
}

std::function<void(QWidget *)> &TQiroCore::AboutBox()
{
    static std::function<void(QWidget *)> box;
    QIRO_NOTE_SLOT(box);
    return box;
}

void TQiroCore::ShowAbout()
{
    if (AboutBox())
        AboutBox()(MainWindow());
}

void TQiroCore::Initialize()
{
    TZApplicationCore::Initialize();
    // The user's last language wins over the global default, and 0 is used when neither is stored:
    // DefaultLanguage=3 without a LastLanguage gives 3.
    const int defaultLanguage = GlobalIni()->ReadInteger(kGeneral, QStringLiteral("DefaultLanguage"), 0);
    const int language = UserIni()->ReadInteger(kGeneral, QStringLiteral("LastLanguage"), defaultLanguage);

    // The whole record is read, changed and set again so that its other fields survive. The user
    // name keeps its current value when the ini has none, but the site always starts at 0.
    qiro::LoginRecord login = qiro::CurrentLoginData();
    login.UserName = UserIni()->ReadString(kGeneral, QStringLiteral("LastUserName"), login.UserName);
    login.SiteId = 0;
    qiro::SetLoginData(login);

    LoadLanguageData(language, m_langData);
    normalize_shortdate_format();
    EnsureTvxDataModule();

    // Moves the working folder to the downloads only when the program was started in its own
    // folder; any other starting folder is kept. Both paths get a closing slash first, so that a
    // difference there cannot hide a match.
    const QString current = withDelimiter(QDir::currentPath());
    const QString program = withDelimiter(QCoreApplication::applicationDirPath());
    if (current.compare(program, Qt::CaseInsensitive) == 0)
        QDir::setCurrent(Locations()->GetDownloadsPath());
}

void TQiroCore::Finalize()
{
    TZIniFile *ini = UserIni();
    const qiro::LoginRecord login = qiro::CurrentLoginData();
    ini->WriteInteger(kGeneral, QStringLiteral("LastLanguage"),
                      m_langData ? m_langData->ActiveLanguage() : -1);
    ini->WriteString(kGeneral, QStringLiteral("LastUserName"), login.UserName);
    ini->WriteInteger(kGeneral, QStringLiteral("LastSiteID"), login.SiteId);
    // For a top-level window, x() and y() include the frame while width() and height() do not.
    // move() and resize() in ApplyMainFormBounds follow the same convention, so saved bounds do
    // not drift from run to run. Without a window the stored bounds stay unchanged.
    if (QWidget *window = MainWindow()) {
        ini->WriteInteger(kMainForm, QStringLiteral("Left"), window->x());
        ini->WriteInteger(kMainForm, QStringLiteral("Top"), window->y());
        ini->WriteInteger(kMainForm, QStringLiteral("Width"), window->width());
        ini->WriteInteger(kMainForm, QStringLiteral("Height"), window->height());
    }
    ini->UpdateFile();
}

void TQiroCore::normalize_shortdate_format()
{
    // Works on a copy of the current settings: only the separator and the short date format are
    // handed over for change, and the rest goes back as it was.
    TFormatSettings settings = TFormatSettings::Current();
    qiro::NormalizeShortDateFormat(settings.DateSeparator, settings.ShortDateFormat);
    TFormatSettings::SetCurrent(settings);
}

void TQiroCore::GlobalDataSettingsChanged(QObject *)
{
    normalize_shortdate_format();
}
