/*
 * Turns a failure into a report that outlives a failed delivery: the exception trap collects the
 * user's input, the module writes it to a file, then mail, RPC or both try to deliver it. A
 * process-wide services object supplies what is known about the session, and SetUpErrorReports
 * copies that into Values, which the report window and both channels read. SetUpErrorReports
 * therefore has to run before CheckPendingErrorReports, which finds no usable channel without
 * those settings. Resending old files overwrites Values for a while, so the module's state belongs
 * to one report at a time. The free functions at the end create the module on demand and forward
 * to it, and the critical-error window leads into the same path.
 */
#include "framework/ui/tvxdatamodule.h"
#include "base/clock.h"

#include "base/advsignals.h"
#include "base/advutils.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"
#include "framework/filehelpers.h"
#include "framework/mailmessage.h"
#include "framework/sessionvalues.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/errorriportform.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/exceptiontrap.h"
#include "rpc/clientidentity.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QUuid>
#include <QVBoxLayout>

#include <mutex>

namespace qiro {

namespace {
// Guards the pointer in servicesSlot, not the services object behind it; calls on that object run
// without this lock.
std::mutex g_servicesLock;
// Callers must hold g_servicesLock while they use the returned reference. The function-local
// static is built on first use, so the slot also works for code that runs during static
// initialization.
std::shared_ptr<ErrorReportServices> &servicesSlot()
{
    static std::shared_ptr<ErrorReportServices> services = std::make_shared<ErrorReportServices>();
    return services;
}
// Has no lock, unlike the services slot. The module copies it in its constructor, so a later
// change does not reach a module that already exists.
QString g_builtInReportEmail;
} // namespace

// The one session lookup besides AppSession that has a real default; most other defaults answer
// empty or false, so the module can run before a session layer installs its own services.
bool ErrorReportServices::SysParamFlag(const QString &code) const
{
    return CurrentSessionValues()->SysParamFlag(code);
}
QString ErrorReportServices::SysParamStr(const QString &) const
{
    return QString();
}
// With this default the sender check lets a report through without asking the server.
bool ErrorReportServices::CheckInterface(const QString &, const QString &) const
{
    return false;
}
bool ErrorReportServices::HasRight(const QString &) const
{
    return false;
}
TZRpcClientDBSession *ErrorReportServices::AppSession() const
{
    return TZRpcClientDBSessionList::Instance().GlobalSession();
}
QVariant ErrorReportServices::LoggedInUser() const
{
    return QVariant();
}
QVariant ErrorReportServices::OwnSite() const
{
    return QVariant();
}
QVariant ErrorReportServices::SystemData() const
{
    return QVariant();
}
QString ErrorReportServices::SystemLangIsoCode() const
{
    return QString();
}
QString ErrorReportServices::SessionBrand() const
{
    return QString();
}
QString ErrorReportServices::ProfileReadString(const QString &, const QString &) const
{
    return QString();
}
void ErrorReportServices::ProfileWriteString(const QString &, const QString &, const QString &) {}

// Asks the location provider first and falls back to Qt's per-user application data folder, either
// when there is no provider or when it throws. Reports need a folder even when the program's own
// configuration is what failed.
QString ErrorReportServices::DataFolder() const
{
    if (TZLocationProvider *provider = CurrentLocationProvider()) {
        // The exception is swallowed on purpose of the fallback below; only exceptions derived
        // from Exception are caught here.
        try {
            return provider->GetDataPath();
        } catch (const Exception &) {
        }
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// The title is also passed to EnsurePrivateReportFolder, so a change of title can affect where
// pending reports are looked for.
QString ErrorReportServices::AppTitle() const
{
    if (TZApplicationCore *core = ApplicationCore(); core && !core->Config().Title.isEmpty())
        return core->Config().Title;
    return QCoreApplication::applicationName();
}

// Returns a shared copy, so a caller can go on using its services even if another thread installs
// different ones in the meantime.
std::shared_ptr<ErrorReportServices> CurrentErrorReportServices()
{
    std::lock_guard<std::mutex> guard(g_servicesLock);
    return servicesSlot();
}

// Swaps under a single lock, so no reader sees the slot between the old and the new value. The
// slot is never null: passing null installs a fresh default object. Keep the returned pointer to
// restore the earlier services later.
std::shared_ptr<ErrorReportServices> SetErrorReportServices(std::shared_ptr<ErrorReportServices> services)
{
    std::lock_guard<std::mutex> guard(g_servicesLock);
    auto previous = servicesSlot();
    servicesSlot() = services ? std::move(services) : std::make_shared<ErrorReportServices>();
    return previous;
}

QString BuiltInReportEmail()
{
    return g_builtInReportEmail;
}

void SetBuiltInReportEmail(const QString &address)
{
    g_builtInReportEmail = address;
}

} // namespace qiro

namespace {

// The current module, set by the constructor and cleared by the destructor; it does not own the
// object.
TTvxDataModule *g_module = nullptr;

// The default texts hold accented UTF-8 characters, so they are decoded with fromUtf8 before they
// serve as the fallback for the language table.
QString tvxText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

int dialog(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption = QString())
{
    TMessageDlgParams params;
    params.Message = message;
    params.DlgType = type;
    params.Buttons = buttons;
    params.Caption = caption;
    return ShowMessageDialog(params);
}

// In the formats used here %b takes no argument of its own, so the argument list must match only
// the other placeholders, in order.
QString fmt(const QString &format, const QVariantList &args)
{
    return AdvFormat(format, args);
}

QString savedOnDisk(const QString &file)
{
    return fmt(tvxText(-10076, "A hibajelentést nem sikerült elküldeni. \"%s\" néven a lemezre lett mentve."), {file});
}

QString notifyOperator()
{
    return tvxText(-10075, "Kérem értesítse az üzemeltető céget vagy a rendszergazdát!");
}

} // namespace

// Wires the trap, the time-out dialog and the report window to this module. Channels, session and
// Values are not filled in here; that waits for SetUpErrorReports. Constructing a second module
// makes that one the current instance.
TTvxDataModule::TTvxDataModule(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TvxDataModule"));
    g_module = this;
    m_trap = new TZExceptionTrap(this);
    m_trap->ApplicationInfo = QStringLiteral("QIRO");
    // Used as the JPEG quality when pictureFile saves the screen picture.
    m_trap->CompressionQuality = 30;
    m_trap->GrabDisplay = gmDesktop;
    m_trap->OnSend = [this](TZCustomExceptionTrap *sender, const QString &user, const QString &email,
                            const QString &phone, const QString &comment, const QImage *picture, QPoint errorPos,
                            QPoint panelPos) {
        ExceptionTrapSend(sender, user, email, phone, comment, picture, errorPos, panelPos);
    };
    m_trap->OnBeforeShowForm = [this](QObject *sender) { ExceptionTrapBeforeShowForm(sender); };
    // Only a starting value: SetUpErrorReports replaces it when the system parameter holds an
    // address.
    ReportEmail = qiro::BuiltInReportEmail();
    // The program's message dialog that closes by its time-out with the report flag.
    if (TZGlobalData *globalData = TZGlobalData::Instance())
        globalData->OnTimeoutReport = [] { OpenErrorReport(false, true); };
    // Step 1 of sending from the report window: a validated e-mail address where the server asks for one.
    TZRPCErrorRiportForm::SenderCheck() = [this] {
        // The services are fetched at each check, so the answer follows whatever is installed at
        // that moment. Returning true lets the sending go on; false stops it after the user has
        // been told why.
        const auto services = qiro::CurrentErrorReportServices();
        if (services->SysParamFlag(QStringLiteral("worker_email_not_need_verify")) ||
            !services->CheckInterface(QStringLiteral("Qexchange"), QStringLiteral("rpc")))
            return true;
        // The session stored by SetUpErrorReports wins; before that call the services are asked
        // directly. With no session at all the address can't be verified, and the report is let
        // through rather than blocked.
        TZRpcClientDBSession *session = RpcSession ? RpcSession : services->AppSession();
        if (!session)
            return true;
        // Both fields of the reply must be non-empty to pass: an address with an empty validated
        // field still leads to the message below.
        const QVariant reply = session->Call(QStringLiteral("ClientSupportInterface.get_user_email"),
                                             {JsonReadInt(services->LoggedInUser(), QStringLiteral("id"))});
        if (!JsonReadStr(reply, QStringLiteral("email")).isEmpty() &&
            !JsonReadStr(reply, QStringLiteral("validated")).isEmpty())
            return true;
        // The advice depends on the user's rights: those with the employers right can start the
        // validation themselves, others are sent to their key user.
        const QString second =
            services->HasRight(QStringLiteral("employers"))
                ? tvxText(1013383, "Kérem állítsa be ezt a \"Karbantartás  / Dolgozók/Felhasználók\" menüpontban a saját "
                                "felhasználói adatainál,az e-mail cím mező lenyitásánál a validációs gombbal.")
                : tvxText(1013384, "Kérem keresse a kulcsfelhasználót, hogy az ügyintézői email validációt indítsa el, "
                                "mivel Önnek nincs karbantartási jog a saját adatai módosításához.");
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                              tvxText(1013382, "Ön akkor tud a QIRO-ból hibaüzenetet küldeni, ha validált (QIRO által "
                                            "ellenőrzött) ügyintézői címmel rendelkezik") +
                                  QStringLiteral("\n\r") + second);
        return false;
    };
}

// The sender check captures this module, so it must be dropped here or the report window would
// call into a destroyed object.
TTvxDataModule::~TTvxDataModule()
{
    TZRPCErrorRiportForm::SenderCheck() = nullptr;
    if (TZGlobalData *globalData = TZGlobalData::Instance())
        globalData->OnTimeoutReport = nullptr;
    // An older module that is destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (g_module == this)
        g_module = nullptr;
}

TTvxDataModule *TTvxDataModule::Instance()
{
    return g_module;
}

// Worked out at each call, so it follows the services currently installed. New reports, their
// pictures and the search for pending files all go through it and so share one folder.
QString TTvxDataModule::OfflineFolder() const
{
    const auto services = qiro::CurrentErrorReportServices();
    return qiro::EnsurePrivateReportFolder(services->DataFolder(), services->AppTitle());
}

bool TTvxDataModule::silent() const
{
    return m_trap && m_trap->Silent();
}

void TTvxDataModule::errorBox(const QString &message)
{
    dialog(message, mtError, mbOK, QStringLiteral("Error riporting error"));
}

// Takes over the session's settings and identity; call it again after a login or a change of
// parameters, since Values is a snapshot. The trap is switched first because the menu item and the
// hot key below follow its Active state.
void TTvxDataModule::SetUpErrorReports(QAction *menuItem)
{
    const auto services = qiro::CurrentErrorReportServices();
    m_trap->SetActive(services->SysParamFlag(QStringLiteral("trevix_enable")));
    Values.Project = GetVersionString(QString());
    RpcSession = services->AppSession();
    MailEnabled = services->SysParamFlag(QStringLiteral("trevix_email_enabled"));
    // An empty parameter keeps the address set earlier, such as the built-in one.
    if (const QString address = services->SysParamStr(QStringLiteral("trevix_email_address")); !address.isEmpty())
        ReportEmail = address;
    RpcEnabled = services->SysParamFlag(QStringLiteral("trevix_rpc_enabled"));
    // The delivery address comes from the server's own information, under remote_systems and then
    // trevix. Without a session or an entry there, ReportUrl keeps its value.
    if (RpcSession) {
        const QString url = JsonReadStr(JsonReadVar(RpcSession->ServerInfo(), QStringLiteral("remote_systems")),
                                        QStringLiteral("trevix"));
        if (!url.isEmpty())
            ReportUrl = url;
    }
    // The menu item is optional; with null, the trap and the values are still set up, but the hot
    // key is left untouched.
    if (menuItem) {
        menuItem->setVisible(m_trap->Active());
        menuItem->setEnabled(m_trap->Active());
        // F11 opens a report through the program's hot-key table, unless something else
        // holds the key there; it leaves the table when reports are off.
        const QKeySequence f11(Qt::Key_F11);
        if (m_trap->Active()) {
            if (!IsGlobalHotKeyUsed(f11))
                RegisterGlobalHotKey(f11, menuItem);
        } else {
            if (IsGlobalHotKey(f11))
                RemoveGlobalHotKey(f11);
            // The key may also sit on the action itself, outside the hot-key table, so it is
            // cleared there as well.
            if (menuItem->shortcut() == f11)
                menuItem->setShortcut(QKeySequence());
        }
    }

    const QVariant user = services->LoggedInUser();
    const QVariant site = services->OwnSite();
    const QVariant system = services->SystemData();
    auto str = [](const QVariant &doc, const char *name) { return JsonReadStr(doc, QLatin1String(name)); };
    const QString email = str(user, "email");
    // The SMTP login is the part of the user's address before the first @ sign; text without that
    // sign is used whole.
    Values.SmtpUser = email.contains(u'@') ? email.section(u'@', 0, 0) : email;
    Values.SmtpHost = str(site, "smtp_server");
    // Zero counts as not configured in CheckMailSettings and SendPendingReports.
    Values.SmtpPort = JsonReadInt(site, QStringLiteral("smtp_port"));
    Values.SupportText = services->SysParamStr(QStringLiteral("support"));
    // The sender and the user start out as the same person; both sets are filled because reports
    // carry them as separate fields.
    Values.SenderUserID = Values.UserID = str(user, "guid");
    Values.SenderUserLoginName = Values.UserLoginName = str(user, "username");
    Values.SenderUserDisplayName = Values.UserDisplayName = str(user, "displayname");
    Values.SenderUserEmail = Values.UserEmail = email;
    // Trimming matters when all three numbers are missing: the join then gives two spaces, which
    // become an empty string, and the site's phone can step in when the window opens.
    Values.UserPhone = QStringList{str(user, "phone"), str(user, "mobile"), str(user, "fax")}.join(u' ').trimmed();
    Values.UserSqlText.clear();
    Values.SystemLangIsoCode = services->SystemLangIsoCode();
    Values.SessionBrand = services->SessionBrand();
    Values.AppName = str(system, "app_name");
    Values.ServerName = str(system, "server_name");
    Values.ServerLocation = str(system, "server_kind");
    Values.ServerBaseUrl = str(system, "server_base_url");
    Values.BackendName = str(system, "backend_name");
    Values.BackendUser = str(system, "backend_user");
    Values.QiroSystemDesc = str(system, "qiro_system_desc");
    Values.QiroSystemVers = str(system, "qiro_system_vers");
    Values.QiroSystemType = str(system, "qiro_system_type");
    Values.SiteId = Values.SiteCode = str(site, "code");
    Values.SiteName = str(site, "name");
    Values.SiteCity = str(site, "city");
    Values.SitePostcode = str(site, "postcode");
    Values.SiteAddress = str(site, "address");
    Values.SiteEmail = str(site, "email");
    Values.SitePhone = str(site, "phone");
    Values.SiteFax = str(site, "fax");
    Values.SiteVatNumber = str(site, "tax_number");
    Values.SiteVatNumberEu = str(site, "eu_tax_number");
    Values.SiteCorporateNumber = str(site, "corporate_registration_number");
    Values.SiteOpeningHours = str(site, "opening_hours");
    Values.ComputerDomain = GetDnsDomain();
    Values.ComputerName = GetHostNameText();
    Values.ComputerIP = IpValueToText(GetLocalIpValue());
    // Stamped later, when the report window is about to open.
    Values.TicketCreateDate.clear();
    const QDateTime serverNow = JsonReadDateTime(system, QStringLiteral("qiro_system_current_date"));
    // An invalid server time is stored as empty text, which leaves its line out of the report.
    Values.UserLoginServerDate = serverNow.isValid() ? qiro::ReportDateText(serverNow) : QString();
    Values.UserLoginClientDate = qiro::ReportDateText(qiro::ClockNow());
}

// Runs before the report window appears: it fills in the sender's details and appends the
// environment lines to the trap's own list. ExceptionTrapSend later copies that same list into the
// report.
void TTvxDataModule::ExceptionTrapBeforeShowForm(QObject *)
{
    Values.TicketCreateDate = qiro::ReportDateText(qiro::ClockNow());
    m_trap->SupportText = Values.SupportText;
    m_trap->SenderName = Values.UserDisplayName;
    m_trap->SenderEmail = Values.UserEmail;
    // Users without any number of their own are reachable through the site's phone.
    m_trap->SenderPhone = Values.UserPhone.trimmed().isEmpty() ? Values.SitePhone : Values.UserPhone;

    // Must stay a reference: the lambdas below append to the trap's list, and a copy would lose
    // every line.
    QStringList &info = m_trap->ReportInfo();
    const QString separator = qiro::ReportSeparator();
    // Blank values, including those made only of spaces, produce no line.
    auto line = [&info](const char *name, const QString &value) {
        if (!value.trimmed().isEmpty())
            info << QLatin1String(name) + QStringLiteral(": ") + value;
    };
    // A heading takes three entries: separator, title, separator. It is written even if every
    // value under it turns out blank.
    auto heading = [&info, &separator](const char *title) { info << separator << QLatin1String(title) << separator; };
    info << QStringLiteral("-") << QStringLiteral("-");
    const TFormatSettings fs = TFormatSettings::Current();
    heading("NLS enviroment infos:");
    line("CurrencyString", fs.CurrencyString);
    line("CurrencyFormat", QString::number(fs.CurrencyFormat));
    line("NegCurrFormat", QString::number(fs.NegCurrFormat));
    line("ThousandSeparator", QString(fs.ThousandSeparator));
    line("DecimalSeparator", QString(fs.DecimalSeparator));
    line("CurrencyDecimals", QString::number(fs.CurrencyDecimals));
    line("DateSeparator", QString(fs.DateSeparator));
    line("ShortDateFormat", fs.ShortDateFormat);
    line("LongDateFormat", fs.LongDateFormat);
    line("TimeSeparator", QString(fs.TimeSeparator));
    line("TimeAMString", fs.TimeAMString);
    line("TimePMString", fs.TimePMString);
    line("ShortTimeFormat", fs.ShortTimeFormat);
    line("LongTimeFormat", fs.LongTimeFormat);
    heading("Session infos:");
    line("SystemLangIsoCode", Values.SystemLangIsoCode);
    line("SessionBrand", Values.SessionBrand);
    heading("Application enviroment infos:");
    line("AppName", Values.AppName);
    line("ServerName", Values.ServerName);
    line("ServerLocation", Values.ServerLocation);
    line("ServerBaseUrl", Values.ServerBaseUrl);
    line("BackendName", Values.BackendName);
    line("BackendUser", Values.BackendUser);
    line("QiroSystemDesc", Values.QiroSystemDesc);
    line("QiroSystemVers", Values.QiroSystemVers);
    line("QiroSystemType", Values.QiroSystemType);
    info << QStringLiteral("-");
    heading("Site infos:");
    line("SiteCode", Values.SiteCode);
    line("SiteName", Values.SiteName);
    heading("Computer infos:");
    line("ComputerDomain", Values.ComputerDomain);
    line("ComputerName", Values.ComputerName);
    line("ComputerIP", Values.ComputerIP);
    info << QStringLiteral("-");
    heading("User infos:");
    line("UserID", Values.UserID);
    line("UserLoginName", Values.UserLoginName);
    line("UserDisplayName", Values.UserDisplayName);
    line("UserEmail", Values.UserEmail);
    line("UserPhone", Values.UserPhone);
    line("UserSqlText", Values.UserSqlText);
    info << QStringLiteral("-");
    heading("Date/Time infos:");
    line("TicketCreateDate", Values.TicketCreateDate);
    line("UserLoginServerDate", Values.UserLoginServerDate);
    line("UserLoginClientDate", Values.UserLoginClientDate);
    info << QStringLiteral("-");
}

// The trap's send event. The report is on disk before any delivery starts, so a failed delivery or
// a crash during it leaves a file that the next start can offer again.
void TTvxDataModule::ExceptionTrapSend(TZCustomExceptionTrap *, const QString &user, const QString &email,
                                       const QString &phone, const QString &comment, const QImage *picture,
                                       QPoint errorPos, QPoint panelPos)
{
    TScreenCursorGuard cursor(qiro::CursorHourGlass);
    const QString fileName = qiro::NewReportFileName(OfflineFolder());
    qiro::TvxReport report;
    report.User = user;
    report.Email = email;
    report.Phone = phone;
    report.Comment = comment;
    report.ErrorPos = errorPos;
    report.PanelPos = panelPos;
    // The values are stored with the report because it may be resent in another session, under
    // another user.
    report.Values = Values;
    report.Info = m_trap->ReportInfo();
    // A missing picture leaves the field empty, which SendPendingReports reads back as no picture.
    if (picture && !picture->isNull())
        report.Picture = qiro::detail::BitmapFile16(*picture);
    // Without a file nothing is sent; the user has already seen the reason.
    if (!WriteReportFile(fileName, report, comment))
        return;
    // The file is removed only after SendReport returns true. One that has already gone is not an
    // error, but one that exists and can't be deleted raises an exception, since it would be
    // offered again as unsent.
    if (SendReport(fileName, user, email, phone, comment, picture ? *picture : QImage(), errorPos, panelPos,
                   report.Info) &&
        QFile::exists(fileName) && !QFile::remove(fileName))
        throw EOSError(errno, QStringLiteral("Cannot delete \"%1\"").arg(fileName));
}

// In silent mode a failure is thrown to the caller instead of shown, because no dialog may appear.
// The message includes the original comment, so the first error is not lost along with the file.
bool TTvxDataModule::WriteReportFile(const QString &fileName, const qiro::TvxReport &report, const QString &comment)
{
    try {
        // The qiro qualifier selects the free function that does the writing; the bare name would
        // find this method.
        qiro::WriteReportFile(fileName, report);
        return true;
    } catch (const Exception &e) {
        const QString message =
            fmt(tvxText(-10077, "A hibajelentés mentése az alábbi útvonalra sikertelen: \"%s\"."), {fileName}) +
            fmt(QStringLiteral("%bError %s with message %s"), {QString::fromLatin1(e.ClassName()), e.Message()}) +
            fmt(QStringLiteral("%bOriginal error: %s"), {comment});
        if (silent())
            throw Exception(message);
        errorBox(message);
        return false;
    }
}

// Returns an empty name when there is no picture or it can't be saved, and the report then goes
// out without one. The caller owns the file and must delete it.
QString TTvxDataModule::pictureFile(const QImage &picture, const QString &guid) const
{
    if (picture.isNull())
        return QString();
    // Beside the report file, in the private folder: a screen picture is nobody else's business.
    const QString file = QDir(OfflineFolder()).filePath(QStringLiteral("Error picture %1.jpg").arg(guid));
    if (!picture.save(file, "JPG", m_trap ? m_trap->CompressionQuality : 30))
        return QString();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

// Finds the first missing setting and leaves its text in m_lastProblem, which is meaningful only
// right after a false result. The order is the support address, then the SMTP server, then the
// sender's own data. Silent mode skips the checks.
bool TTvxDataModule::CheckMailSettings()
{
    if (silent())
        return true;
    QString problem;
    if (ReportEmail.isEmpty())
        problem = tvxText(-10078, "A hibabejelentő EMAIL címe nincs beállítva!") + QStringLiteral("\r\n") + notifyOperator();
    else if (Values.SmtpPort == 0 || Values.SmtpHost.isEmpty())
        problem = tvxText(-10074, "Az SMTP szerver/port nincs megadva a \"Törzsadatok - Telephely - SMTP szerver adatok\" "
                               "szekcióban!") +
                  QStringLiteral("\r\n") + notifyOperator();
    else if (Values.SmtpUser.isEmpty() || Values.SenderUserEmail.isEmpty())
        problem = fmt(tvxText(-10072, "\"%s\" e-mail címe nincs megadva, mely adat szükséges a hibabejelentés "
                                   "elküldéséhez!"),
                      {Values.SenderUserDisplayName}) +
                  QStringLiteral("\r\n") +
                  tvxText(-10073, "Kérem értesítse a rendszergazdát, hogy állítsa be az Ön emailcímét a SECURITY "
                               "Rendszerben!");
    if (problem.isEmpty())
        return true;
    m_lastProblem = problem;
    return false;
}

// Reports its problem the same way as CheckMailSettings, through m_lastProblem.
bool TTvxDataModule::CheckReportUrl()
{
    if (silent() || !ReportUrl.isEmpty())
        return true;
    m_lastProblem = tvxText(-10079, "A hibabejelentő URL címe nincs beállítva!") + QStringLiteral("\r\n") + notifyOperator();
    return false;
}

// Tries each enabled channel independently, so a mail failure does not keep RPC from being tried.
// It never deletes the report file; the callers do that on a true result. The identity and SMTP
// data come from Values, not from the parameters, so Values must already describe the report being
// sent.
bool TTvxDataModule::SendReport(const QString &fileName, const QString &user, const QString &email,
                                const QString &phone, const QString &comment, const QImage &picture,
                                QPoint errorPos, QPoint panelPos, const QStringList &info)
{
    if (!MailEnabled && !RpcEnabled) {
        errorBox(tvxText(-10084, "A hibajelentés elküldéséhez nincs engedélyezett kommunikációs csatorna.") +
                 QStringLiteral("\r\n") + notifyOperator() + QStringLiteral("\r\n\r\n") + savedOnDisk(fileName));
        return false;
    }
    // One identifier ties together the picture's file name and the mail's subject.
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    const QString body =
        qiro::BuildReportBody(Values, comment, info, errorPos, panelPos, qiro::ClockNow());
    const QString jpeg = pictureFile(picture, guid);
    // Deletes the temporary JPEG on every way out, exceptions included. It has to outlive both
    // channels, as mail attaches the file and RPC reads it. It is declared after jpeg because it
    // refers to it and must run before that string is destroyed.
    auto removePicture = qScopeGuard([&jpeg] {
        if (!jpeg.isEmpty())
            QFile::remove(jpeg);
    });
    // Any failing channel turns this false and nothing sets it back: mail delivered but RPC failed
    // gives false, so the file stays.
    bool sent = true;
    auto senderLines = [this] {
        return fmt(QStringLiteral("SenderUserID: %s%bSenderUserLoginName: %s%bSenderUserDisplayName: %s%b"
                                  "SenderUserEmail: %s%b"),
                   {Values.SenderUserID, Values.SenderUserLoginName, Values.SenderUserDisplayName,
                    Values.SenderUserEmail});
    };
    // Shared by both channels: it shows the error with the channel's settings and the sender's
    // identity, and records the failure without leaving SendReport.
    auto failed = [&](const Exception &e, const QString &details) {
        errorBox(fmt(tvxText(-10041, "A hibajelentést nem sikerült elküldeni. \"%s\" néven a lemezre lett mentve."),
                     {fileName}) +
                 QStringLiteral("\r\n\r\n\n\r\n\r") +
                 fmt(QStringLiteral("Error %s with message %s%b%b"), {QString::fromLatin1(e.ClassName()), e.Message()}) +
                 details + senderLines());
        sent = false;
    };
    if (MailEnabled) {
        if (CheckMailSettings()) {
            try {
                // The body is split at CR LF because the mail function takes it as a list of
                // lines.
                SendMailMessage(Values.SmtpUser, Values.SmtpHost, Values.SmtpPort,
                                QStringLiteral("TREVIX RIPORT %1").arg(guid), body.split(QStringLiteral("\r\n")),
                                ReportEmail, Values.SenderUserEmail, Values.SenderUserDisplayName,
                                Values.SenderUserEmail, QString(), QString(),
                                jpeg.isEmpty() ? QStringList() : QStringList{jpeg}, false);
            } catch (const Exception &e) {
                failed(e, fmt(QStringLiteral("TrevixEmail: %s%bSenderSMTPHost: %s%bSenderSMTPPort: %d%b"
                                             "SenderSMTPUser: %s%b"),
                              {ReportEmail, Values.SmtpHost, Values.SmtpPort, Values.SmtpUser}));
            }
        } else {
            errorBox(m_lastProblem + QStringLiteral("\r\n\r\n") + savedOnDisk(fileName));
            sent = false;
        }
    }
    if (RpcEnabled) {
        if (CheckReportUrl()) {
            try {
                // If the picture is absent or can't be opened, the bytes stay empty and the report
                // is still sent.
                QByteArray jpegBytes;
                if (!jpeg.isEmpty()) {
                    QFile f(jpeg);
                    if (f.open(QIODevice::ReadOnly))
                        jpegBytes = f.readAll();
                }
                qiro::SendReportRpc(RpcSession, ReportUrl,
                                    qiro::BuildInsertTvxParams(Values, user, email, phone, comment, info, jpegBytes,
                                                               errorPos, panelPos));
            } catch (const Exception &e) {
                failed(e, fmt(QStringLiteral("TrevixUrl: %s%b"), {ReportUrl}));
            }
        } else {
            errorBox(m_lastProblem + QStringLiteral("\r\n\r\n") + savedOnDisk(fileName));
            sent = false;
        }
    }
    return sent;
}

// Offers the files left from earlier runs. It overwrites Values with those of each report and does
// not restore them, so it should be reached through CheckPendingErrorReports, which does.
void TTvxDataModule::SendPendingReports()
{
    // Tests the same settings as CheckMailSettings but without a message, so a start with no
    // usable channel asks the user nothing. One ready channel is enough to continue.
    const bool mailReady = MailEnabled && !ReportEmail.isEmpty() && Values.SmtpPort != 0 &&
                           !Values.SmtpUser.isEmpty() && !Values.SmtpHost.isEmpty() &&
                           !Values.SenderUserEmail.isEmpty();
    const bool rpcReady = RpcEnabled && !ReportUrl.isEmpty();
    if (!mailReady && !rpcReady)
        return;
    const QStringList files = qiro::PendingReportFiles(OfflineFolder());
    PendingCount = int(files.size());
    if (files.isEmpty())
        return;
    const QString question =
        fmt(tvxText(-10080, "\"%d\" darab el nem küldött hibabejelentés van a helyi merevlemezen."), {PendingCount}) +
        QStringLiteral("\r\n\r\n") +
        tvxText(-10081, "Ha el akarja küldeni őket most, kattintson a \"Rendben\" gombra.") + QStringLiteral("\r\n") +
        tvxText(-10082, "Ha később akarja elküldeni őket kattintson az \"Átlép\" gombra.") + QStringLiteral("\r\n") +
        tvxText(-10083, "Ha le akarja törölni ezeket a jelentéseket anélkül, hogy elküldené őket, kattintson a \"Nem "
                     "mindre\" gombra.");
    // Ignore keeps the files for the next start, No to all deletes them unsent, and every other
    // answer goes on to sending.
    const int answer = dialog(question, mtConfirmation, TMsgDlgButtons(mbOK) | mbIgnore | mbNoToAll);
    if (answer == mrIgnore)
        return;
    if (answer == mrNoToAll) {
        for (const QString &file : files) {
            // Only files really deleted are counted off: with three files of which one can't be
            // removed, PendingCount ends at 1.
            if (QFile::remove(file))
                --PendingCount;
        }
        return;
    }
    for (const QString &file : files) {
        TScreenCursorGuard cursor(qiro::CursorHourGlass);
        qiro::TvxReport report;
        try {
            // A file that can't be parsed would fail at each start, so it is deleted and the loop
            // goes on. Other exceptions end the loop and are logged by CheckPendingErrorReports.
            report = qiro::ReadReportFile(file);
        } catch (const EReportFileError &) {
            QFile::remove(file);
            --PendingCount;
            continue;
        }
        // SendReport reads the sender and SMTP data from Values, so the stored report's values
        // must be in place before the call.
        qiro::AssignReportFileValues(Values, report.Values);
        const QImage picture = report.Picture.isEmpty() ? QImage() : QImage::fromData(report.Picture, "BMP");
        if (SendReport(file, report.User, report.Email, report.Phone, report.Comment, picture, report.ErrorPos,
                       report.PanelPos, report.Info))
            QFile::remove(file);
        --PendingCount;
    }
}

// Wraps the resending so that an error there is logged and doesn't disturb the program's start,
// then keeps a count of starts with reports left over in the terminal's profile.
void TTvxDataModule::CheckPendingErrorReports()
{
    // Has to be copied before the resending, which replaces Values with those of old reports.
    const qiro::TvxReportValues own = Values;
    try {
        SendPendingReports();
    } catch (const Exception &e) {
        Logger->ErrorSourceFmt(QStringLiteral("TTvxDataModule"), QStringLiteral("Pending error reports: %s: %s"),
                               {QString::fromLatin1(e.ClassName()), e.Message()});
    }
    // A pending report's values describe its own session, not this one.
    Values = own;
    auto services = qiro::CurrentErrorReportServices();
    const QString section = QStringLiteral("TREVIX"), key = QStringLiteral("PendingReports");
    if (PendingCount <= 0) {
        services->ProfileWriteString(section, key, QStringLiteral("0"));
        return;
    }
    // An empty or non-numeric entry reads as 0. The first start with leftovers reads 0 and stores
    // 1; the tenth in a row reads 9, which is above 8, and shows the notice. It then appears at
    // each such start until a start without leftovers writes 0.
    const int starts = services->ProfileReadString(section, key).toInt();
    if (starts > 8)
        dialog(tvxText(-10043, "Trevix is unable to send error riports from your disk. Please contact your network "
                            "administrator."),
               mtInformation, mbOK, tvxText(-10044, "Trevix Error Riports"));
    services->ProfileWriteString(section, key, QString::number(starts + 1));
}

// Can be called repeatedly; an existing module is kept. A failure is logged and returned as false,
// so error reporting can't bring down its caller.
bool EnsureTvxDataModule()
{
    if (TTvxDataModule::Instance())
        return true;
    try {
        TZApplicationCore *core = qiro::ApplicationCore();
        // The pointer needn't be kept, as the constructor registers the module. The main window
        // owns it when there is one, so the module goes away with that window and a later call
        // creates a new one.
        new TTvxDataModule(core ? static_cast<QObject *>(core->MainWindow()) : nullptr);
        return true;
    } catch (const Exception &e) {
        Logger->ErrorSourceFmt(QStringLiteral("TTvxDataModule"), QStringLiteral("%s"), {e.Message()});
        return false;
    }
}

// Doesn't create the module, unlike ReportUserError: without one, or with the trap inactive, the
// call does nothing.
void OpenErrorReport(bool interactive, bool automatic)
{
    TTvxDataModule *module = TTvxDataModule::Instance();
    if (module && module->Trap()->Active())
        module->Trap()->HandleError(nullptr, nullptr, automatic, interactive, 0, QString());
}

// Creates the module if needed, but the trap must also be active, and it is SetUpErrorReports that
// switches it from the system parameter.
void ReportUserError(QObject *sender, const QString &comment)
{
    if (!EnsureTvxDataModule())
        return;
    TTvxDataModule *module = TTvxDataModule::Instance();
    if (module->Trap()->Active())
        module->Trap()->HandleError(sender, nullptr, false, true, 0, comment);
}

void SetUpErrorReports(QAction *menuItem)
{
    if (EnsureTvxDataModule())
        TTvxDataModule::Instance()->SetUpErrorReports(menuItem);
}

void CheckPendingErrorReports()
{
    if (EnsureTvxDataModule())
        TTvxDataModule::Instance()->CheckPendingErrorReports();
}

// Each button closes the window with its own result code, and the form itself starts nothing;
// ShowCriticalError acts on the code afterwards.
TZErrorForm::TZErrorForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZErrorForm"));
    setWindowTitle(QStringLiteral("Critical Error"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    lbl_message = new QLabel(this);
    lbl_message->setObjectName(QStringLiteral("lbl_message"));
    lbl_message->setWordWrap(true);
    row->addWidget(icon);
    row->addWidget(lbl_message, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    b_ok = new QPushButton(GetLangText(-30033, QStringLiteral("&Ok")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_report = new QPushButton(GetLangText(-10021, QStringLiteral("&Report...")), this);
    b_report->setObjectName(QStringLiteral("b_report"));
    b_showlog = new QPushButton(GetLangText(3000033, QStringLiteral("Show &Log...")), this);
    b_showlog->setObjectName(QStringLiteral("b_showlog"));
    buttons->addStretch();
    for (QPushButton *b : {b_ok, b_report, b_showlog})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(b_report, &QPushButton::clicked, this, [this] { done(mrReport); });
    connect(b_showlog, &QPushButton::clicked, this, [this] { done(mrShowLog); });
    // Called last, when all the widgets and connections exist.
    FinishCreate();
}

void ShowCriticalError(const QString &message)
{
    // The inner block destroys the form before the result is acted on, so the error window is gone
    // by the time a report or the log viewer opens.
    int result = mrOk;
    {
        TZErrorForm form;
        form.lbl_message->setText(message);
        result = form.exec();
    }
    if (result == TZErrorForm::mrReport) {
        OpenErrorReport(true, false);
    } else if (result == TZErrorForm::mrShowLog) {
        // Without a core or its channel nobody can receive the signal, so the request is dropped
        // silently.
        if (TZApplicationCore *core = qiro::ApplicationCore(); core && core->Channel())
            core->Channel()->Send(MakeSignal(1000));
    }
}
