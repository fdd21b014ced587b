#include "crawler.h"

#include "caseprocess.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printerbackend.h"
#include "framework/appevents.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/tvxdatamodule.h"
#include "framework/ui/zsession.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "programmodules.h"
#include "referenceserver.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/errorreportservices.h"
#include "shell/mainform.h"
#include "shell/menudefinition.h"
#include "shell/menurules.h"
#include "shell/moduleopeners.h"
#include "testpaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <list>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qiro::crawl {

namespace {

// ---------------------------------------------------------------------------
// What a dying process names: the item the crawl is at. Written from a signal handler
// and a watchdog thread, so a plain buffer.

char g_currentItem[512] = "";
std::atomic<qint64> g_heartbeatMs{0};
std::atomic<qint64> g_stallLimitMs{0}; // 0: no item running
QElapsedTimer &processClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

void writeStderr(const char *a, const char *b)
{
    ssize_t ignored = ::write(STDERR_FILENO, a, std::strlen(a));
    ignored = ::write(STDERR_FILENO, b, std::strlen(b));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void onFatalSignal(int signal)
{
    writeStderr("CRASH (signal) in menu item ", g_currentItem);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void setCurrentItem(const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(int(sizeof g_currentItem) - 1);
    std::memcpy(g_currentItem, bytes.constData(), size_t(bytes.size()));
    g_currentItem[bytes.size()] = '\0';
}

// ---------------------------------------------------------------------------
// The program's calls: how many are under way and when the last one was answered.
// The session's cursor hooks wrap every request (the poll session's excepted).

std::atomic<int> g_inFlight{0};
std::atomic<quint64> g_requests{0};
std::atomic<qint64> g_lastReplyNs{0};

void installRequestWatch()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const qiro::RpcSessionHooks previous = qiro::CurrentRpcSessionHooks();
    qiro::RpcSessionHooks hooks = previous;
    hooks.pushScreenCursor = [previous](int cursor) {
        ++g_inFlight;
        ++g_requests;
        if (previous.pushScreenCursor)
            previous.pushScreenCursor(cursor);
    };
    hooks.popScreenCursor = [previous] {
        --g_inFlight;
        g_lastReplyNs = processClock().nsecsElapsed();
        if (previous.popScreenCursor)
            previous.popScreenCursor();
    };
    qiro::SetRpcSessionHooks(hooks);
}

double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}

QString plainCaption(QString caption)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    caption.remove(mnemonic);
    return caption;
}

bool isOwnWindow(QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
        return false;
    return !qobject_cast<QMenu *>(w);
}

QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->windowTitle().isEmpty())
        text += QStringLiteral(" \"") + w->windowTitle() + QLatin1Char('"');
    return text;
}

// A message that says a right is missing: the shell's no-right messages, a server
// error of a missing right.
bool isRightRefusal(const QString &caption, const QString &text)
{
    static const QString noRightCaption = QStringLiteral("You have no right for this function");
    return caption == noRightCaption || caption == GetLangText(1001152, noRightCaption) ||
           text.contains(QLatin1String("jogosults"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("no right"), Qt::CaseInsensitive);
}

bool isNotAvailable(const QString &text)
{
    return text.startsWith(TModuleOpeners::NotAvailableText({}));
}

} // namespace

// ---------------------------------------------------------------------------

QString OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Opened:
        return QStringLiteral("opened");
    case Outcome::NoWindow:
        return QStringLiteral("no window");
    case Outcome::Message:
        return QStringLiteral("message");
    case Outcome::NotAvailable:
        return QStringLiteral("not available");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::Error:
        return QStringLiteral("ERROR");
    case Outcome::English:
        return QStringLiteral("ENGLISH");
    case Outcome::Hang:
        return QStringLiteral("HANG");
    case Outcome::NotClosed:
        return QStringLiteral("NOT CLOSED");
    case Outcome::NotShown:
        return QStringLiteral("not shown");
    }
    return QString();
}

bool IsFailure(Outcome outcome)
{
    return outcome == Outcome::Error || outcome == Outcome::English || outcome == Outcome::Hang ||
           outcome == Outcome::NotClosed;
}

QString FormatResult(const ItemResult &r)
{
    QString line =
        OutcomeName(r.outcome).leftJustified(14) + r.path + QStringLiteral(" [") + r.name + QLatin1Char(']');
    if (!r.variant.isEmpty())
        line += QStringLiteral(" (") + r.variant + QLatin1Char(')');
    if (r.dataMs >= 0)
        line += QStringLiteral(" %1 ms (server %2 ms)").arg(r.dataMs, 0, 'f', 1).arg(r.serverMs, 0, 'f', 1);
    if (!r.searched.isEmpty())
        line += QStringLiteral(" searched");
    QString detail = r.detail;
    if (detail.isEmpty() && !r.messages.isEmpty())
        detail = r.messages.first();
    if (detail.isEmpty() && !r.urls.isEmpty())
        detail = QStringLiteral("browser: ") + r.urls.join(QStringLiteral(" "));
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    if (IsFailure(r.outcome) && !r.messages.isEmpty())
        line += QStringLiteral(" (messages: ") + r.messages.join(QStringLiteral(" | ")) + QLatin1Char(')');
    line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    for (const Finding &f : r.findings)
        line += QStringLiteral("\n    ") + FormatFinding(f);
    return line;
}

QList<Finding> AllFindings(const QList<ItemResult> &results)
{
    QList<Finding> all;
    for (const ItemResult &r : results)
        AddFindings(all, r.findings);
    return all;
}

QString Summary(const QList<ItemResult> &results, const FindingList *noFault)
{
    QStringList parts;
    for (Outcome o :
         {Outcome::Opened, Outcome::NoWindow, Outcome::Message, Outcome::NotAvailable, Outcome::Refused,
          Outcome::Error, Outcome::English, Outcome::Hang, Outcome::NotClosed, Outcome::NotShown}) {
        const auto n = std::count_if(results.begin(), results.end(),
                                     [o](const ItemResult &r) { return r.outcome == o; });
        if (n)
            parts << QStringLiteral("%1 %2").arg(OutcomeName(o)).arg(n);
    }
    const auto searched =
        std::count_if(results.begin(), results.end(), [](const ItemResult &r) { return !r.searched.isEmpty(); });
    const QString head = QStringLiteral("%1 items: ").arg(results.size()) + parts.join(QStringLiteral(", ")) +
                         QStringLiteral("; searched %1").arg(searched) + QStringLiteral("; findings: ");
    if (!noFault)
        return head + FindingsSummary(AllFindings(results));
    QList<Finding> faults, listed;
    for (const Finding &f : AllFindings(results))
        (noFault->Why(f).isNull() ? faults : listed) << f;
    QStringList counts;
    for (FindingKind kind : {FindingKind::English, FindingKind::Format, FindingKind::TooBig, FindingKind::Cut,
                             FindingKind::Ampersand})
        counts << QStringLiteral("%1 %2").arg(FindingKindName(kind)).arg(
                      std::count_if(faults.begin(), faults.end(), [kind](const Finding &f) { return f.kind == kind; }));
    return head + counts.join(QStringLiteral(", ")) + QStringLiteral("; no fault (findings-allowed.txt): ") +
           FindingsSummary(listed);
}

QStringList ModuleFlags()
{
    return {QStringLiteral("active_service"),       QStringLiteral("active_stock"),
            QStringLiteral("active_car_module"),    QStringLiteral("active_ucar_module"),
            QStringLiteral("active_ncar_module"),   QStringLiteral("active_crm_module"),
            QStringLiteral("active_fsa_service"),   QStringLiteral("attachment_enabled"),
            QStringLiteral("coupon_enabled"),       QStringLiteral("bank_enabled"),
            QStringLiteral("use_gear"),             QStringLiteral("use_drive"),
            QStringLiteral("show_VISTA"),           QStringLiteral("active_esbol_interface"),
            QStringLiteral("vhc_importer_functions_enabled"), QStringLiteral("qiroconnect_salesforce_enabled")};
}

QStringList ModuleMakes()
{
    return {QStringLiteral("HYUNDAI"), QStringLiteral("SUZUKI"),   QStringLiteral("PEUGEOT"),
            QStringLiteral("CITROEN"), QStringLiteral("NISSAN"),   QStringLiteral("MITSUBISHI"),
            QStringLiteral("IVECO"),   QStringLiteral("FIAT"),     QStringLiteral("CHRYSLER"),
            QStringLiteral("KAWASAKI"), QStringLiteral("JAGUAR"), QStringLiteral("LAND ROVER")};
}

QStringList ModuleInterfaces()
{
    return {QStringLiteral("VehicleInterface")};
}

void InstallCrashReport()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(s, onFatalSignal);
    // A program that stops processing events (a loop, a call that never returns) is
    // named and ended, so that the run fails instead of waiting for the CI's limit.
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const qint64 limit = g_stallLimitMs.load();
            if (limit > 0 && processClock().elapsed() - g_heartbeatMs.load() > limit) {
                writeStderr("HANG (no events processed) in menu item ", g_currentItem);
                std::_Exit(3);
            }
        }
    }).detach();
}

// ---------------------------------------------------------------------------
// The crawl's screen

void UseCrawlScreen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // Without its file the platform would not start at all: the crawl then runs on the
    // platform's own screen, and its screen test says so.
    const QByteArray platform = qiro::test::LaptopScreenPlatform();
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

// ---------------------------------------------------------------------------
// CrawlServer

CrawlServer::CrawlServer() : m_server(std::make_unique<qiro::test::ReferenceServer>()) {}
CrawlServer::~CrawlServer() = default;

QString CrawlServer::url() const
{
    return m_server->url();
}

void CrawlServer::start()
{
    // The program's texts for the translation mode, as scripts/run starts the server.
    qiro::test::ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--language-file"), qiro::test::LanguageFile()};
    m_server->start(options);
    qiro::test::RpcTestClient admin(m_server->port());
    if (!admin.login())
        throw std::runtime_error("the crawl's server refused the administrator");
    using P = qiro::test::RpcTestClient;
    for (const QString &flag : ModuleFlags())
        SetFlag(flag, true);
    // An error reaches the crawl as the message it is, not as the error reporter's window:
    // the reporter is off but in the session of its own (CrawlSettings).
    SetFlag(QStringLiteral("trevix_enable"), false);
    // The server interfaces of the built areas that the seed leaves out.
    for (const QString &name : ModuleInterfaces())
        InstallInterface(name);
    // The makes whose interfaces the program has and the demo's site does not sell, at
    // the main site.
    for (const QString &make : ModuleMakes()) {
        const QJsonArray name{P::param(QStringLiteral("pbrand"), QStringLiteral("STRING"), make)};
        for (const char *sql :
             {"insert into ncar_brand (brand_id, brand) select (select max(brand_id) + 1 from ncar_brand), :pbrand "
              "from dual where not exists (select 1 from ncar_brand where upper(brand) = :pbrand)",
              "insert or ignore into site_brand (site_id, brand_id) select 1, brand_id from ncar_brand where "
              "upper(brand) = :pbrand"}) {
            const QString error = qiro::test::errorMessage(admin.seedSql(QString::fromLatin1(sql), name));
            if (!error.isEmpty())
                throw std::runtime_error(QStringLiteral("adding the make %1: %2").arg(make, error).toStdString());
        }
    }
    // The administrator holds every right the menu asks for, as an installation's
    // administrator does (the demo's holds a few).
    const QStringList rights = MenuRights();
    for (qsizetype from = 0; from < rights.size(); from += 100) { // SQLite's limit of a compound select
        QStringList rows;
        QJsonArray names;
        for (qsizetype i = from; i < rights.size() && i < from + 100; ++i) {
            const QString name = QStringLiteral("f%1").arg(names.size());
            rows << QStringLiteral("select user_id, :%1 from users where username = 'admin'").arg(name);
            names.append(P::param(name, QStringLiteral("STRING"), rights.at(i)));
        }
        const QString error = qiro::test::errorMessage(
            admin.seedSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) ") +
                          rows.join(QStringLiteral(" union all ")),
                      names));
        if (!error.isEmpty())
            throw std::runtime_error(QStringLiteral("granting the menu's rights: %1").arg(error).toStdString());
    }
}

QStringList MenuRights()
{
    QSet<QString> names;
    std::function<void(const TMenuRule &)> walk = [&](const TMenuRule &rule) {
        if (rule.kind() == TMenuRule::Kind::Right)
            names.insert(rule.Name());
        for (const TMenuRule &operand : rule.Operands())
            walk(operand);
    };
    const TMenuDefinition definition = TMenuDefinition::FromResources();
    for (const TMenuItemDef &item : definition.Items()) {
        walk(item.shown);
        walk(item.enabled);
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

void CrawlServer::SetLocality(const QString &locality)
{
    sqlAsAdmin(QStringLiteral("update system_params set str_value = :pvalue where code = 'locality_version'"),
               locality, QStringLiteral("setting the locality ") + locality);
}

void CrawlServer::SetOwnSiteCode(const QString &code)
{
    const QString value = code.isEmpty() ? QStringLiteral("001") : code;
    sqlAsAdmin(QStringLiteral("update site set code = :pvalue where site_id = 1"), value,
               QStringLiteral("setting the site code ") + value);
}

void CrawlServer::sqlAsAdmin(const QString &sql, const QString &value, const QString &what)
{
    qiro::test::RpcTestClient admin(m_server->port());
    if (!admin.login())
        throw std::runtime_error("the crawl's server refused the administrator");
    const QString error = qiro::test::errorMessage(
        admin.seedSql(sql, QJsonArray{qiro::test::RpcTestClient::param(QStringLiteral("pvalue"),
                                                                   QStringLiteral("STRING"), value)}));
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(what, error).toStdString());
}

void CrawlServer::InstallInterface(const QString &name)
{
    sqlAsAdmin(QStringLiteral("insert or ignore into installed_interface (name) values (:pvalue)"), name,
               QStringLiteral("installing ") + name);
}

void CrawlServer::SetFlag(const QString &flag, bool on)
{
    qiro::test::RpcTestClient admin(m_server->port());
    if (!admin.login())
        throw std::runtime_error("the crawl's server refused the administrator");
    using P = qiro::test::RpcTestClient;
    const QJsonArray code{P::param(QStringLiteral("pcode"), QStringLiteral("STRING"), flag),
                          P::param(QStringLiteral("pflag"), QStringLiteral("STRING"),
                                   on ? QJsonValue(QStringLiteral("y")) : QJsonValue())};
    for (const char *sql :
         {"insert into system_params (param_id, ref_id, code, params_type, flag, description) "
          "select (select max(param_id) + 1 from system_params), 100, :pcode, 'F', :pflag, :pcode from dual "
          "where not exists (select 1 from system_params where code = :pcode)",
          "update system_params set flag = :pflag where code = :pcode",
          "update system_params_brand set flag = :pflag where param_id = "
          "(select param_id from system_params where code = :pcode)"}) {
        const QString error = qiro::test::errorMessage(admin.seedSql(QString::fromLatin1(sql), code));
        if (!error.isEmpty())
            throw std::runtime_error(QStringLiteral("setting %1: %2").arg(flag, error).toStdString());
    }
}

void CrawlServer::SetNumber(const QString &name, int value)
{
    setParamValue(QStringLiteral("num_value"), name, QStringLiteral("NUMBER"), value);
}

void CrawlServer::SetText(const QString &name, const QString &value)
{
    setParamValue(QStringLiteral("str_value"), name, QStringLiteral("STRING"), value);
}

void CrawlServer::setParamValue(const QString &column, const QString &name, const QString &type,
                                const QJsonValue &value)
{
    qiro::test::RpcTestClient admin(m_server->port());
    if (!admin.login())
        throw std::runtime_error("the crawl's server refused the administrator");
    using P = qiro::test::RpcTestClient;
    // The column is one of this file's own two names, never a caller's text.
    const QString error = qiro::test::errorMessage(
        admin.seedSql(QStringLiteral("update system_params set %1 = :pvalue where code = :pcode").arg(column),
                  QJsonArray{P::param(QStringLiteral("pcode"), QStringLiteral("STRING"), name),
                             P::param(QStringLiteral("pvalue"), type, value)}));
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("setting %1: %2").arg(name, error).toStdString());
}

void CrawlSetting::Apply(CrawlServer &server) const
{
    for (const QString &installed : interfaces)
        server.InstallInterface(installed);
    if (name.isEmpty())
        return;
    if (flag)
        server.SetFlag(name, on);
    else if (!text.isEmpty())
        server.SetText(name, text);
    else
        server.SetNumber(name, value);
}

QList<CrawlSetting> CrawlSettings()
{
    const auto flagOn = [](const char *code) {
        const QString name = QString::fromLatin1(code);
        return CrawlSetting{name, QStringLiteral("flag \"%1\"").arg(name)};
    };
    const auto interfaceOnly = [](const char *name) {
        const QString installed = QString::fromLatin1(name);
        return CrawlSetting{
            QString(),  QStringLiteral("interface \"%1\"").arg(installed), true, true, 0, QString(),
            {installed}};
    };
    // Switches that change how the installation keeps its documents, each a session of its
    // own; an importer's installations (system types 4 and 5, and a Kawasaki importer's,
    // named by the text of SYSTEM_TYPE); one where no make need be chosen.
    return {flagOn("fifo_rate"),
            flagOn("workform_print_barcode"),
            flagOn("use_car_inventory_internal_voucher"),
            flagOn("partnumber_unique_site_supplier"),
            flagOn("use_vhc_discount_items"),
            {QStringLiteral("main_brand_required"), QStringLiteral("not flag \"main_brand_required\""), true,
             false},
            {QStringLiteral("SYSTEM_TYPE"), QStringLiteral("\"SYSTEM_TYPE\" = 4"), false, true, 4},
            {QStringLiteral("SYSTEM_TYPE"), QStringLiteral("\"SYSTEM_TYPE\" = 5"), false, true, 5},
            {QStringLiteral("SYSTEM_TYPE"), QStringLiteral("text parameter \"SYSTEM_TYPE\" = \"KAWASAKI\""),
             false, true, 0, QStringLiteral("KAWASAKI")},
            // The online invoice reporting's registration data and queue are the
            // installation's own, kept whether or not the tax authority answers.
            {QStringLiteral("nav_online_invoice_active"),
             QStringLiteral("online invoice reporting active"),
             true,
             true,
             0,
             QString(),
             {QStringLiteral("nav_online_invoice_interface")}},
            // The Czech online cash register's log and the dealer group's SAP sending list
            // read the installation's own data.
            interfaceOnly("cz_eet_interface"),
            interfaceOnly("MotorligaInterface"),
            // The bank card terminal's console on its network road: the window is the
            // program's own, the terminal is reached only when the user connects.
            {QStringLiteral("payment_card_bplus_port"), QStringLiteral("\"payment_card_bplus_port\" above 0"),
             false, true, 9100},
            // The error reporter's own window, which the user opens to report by hand.
            {QStringLiteral("trevix_enable"), QStringLiteral("error reporting active")}};
}

QStringList CrawlLocalities()
{
    return {QStringLiteral("CZ"), QStringLiteral("SK"), QStringLiteral("RO")};
}

std::vector<const char *> CrawlSiteCodes()
{
    return {"p95", "p70"};
}

QString CrawlVariant::Name() const
{
    QStringList parts;
    if (!locality.isEmpty())
        parts << QStringLiteral("locality ") + locality;
    if (!siteCode.isEmpty())
        parts << QStringLiteral("site code ") + siteCode;
    if (!setting.isEmpty())
        parts << QStringLiteral("setting ") + setting;
    if (!brand.isEmpty())
        parts << QStringLiteral("brand ") + brand;
    if (!mode.isEmpty())
        parts << QStringLiteral("mode of ") + mode;
    return parts.join(QStringLiteral(", "));
}

double CrawlServer::serverTimeMs()
{
    qiro::test::RpcTestClient client(m_server->port());
    return client.call(QStringLiteral("test.server_time")).value(QStringLiteral("result")).toDouble();
}

// ---------------------------------------------------------------------------
// CrawlSession

namespace {

// The application core as the program has one: the core window with the log viewer and
// the client manager, which the main menu's maintenance items run, and the managers of
// servers and client versions. Only the message loop is the crawl's own.
class CrawlCore : public TZApplicationCore
{
public:
    CrawlCore() : TZApplicationCore(TZAppFrameworkConfig()) {}

    void GetAppConfig(TZAppConfig &config) override
    {
        // Its own name, so that its user ini is not the program's.
        config.AppName = QStringLiteral("qiro-crawl");
        config.Title = QGuiApplication::applicationDisplayName();
        config.Version = QStringLiteral("3.972.02.01");
        config.Branch = QStringLiteral("master");
    }
};

} // namespace

struct CrawlSession::Parts
{
    std::unique_ptr<CrawlCore> core;
    TZLangData language;
    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<Tbase_datas_modul> base;
};


CrawlSession::CrawlSession(const QString &url, const QString &user, const QString &password)
    : m_parts(std::make_unique<Parts>())
{
    static const bool registered = [] {
        RegisterProgramModules();
        return true;
    }();
    Q_UNUSED(registered);
    installRequestWatch();
    Parts &p = *m_parts;
    p.core = std::make_unique<CrawlCore>();
    try {
        p.core->Create();
        p.core->Initialize();
    } catch (const Exception &e) {
        m_error = QStringLiteral("the application core: ") + e.Message();
        return;
    }
    qiro::SetApplicationCore(p.core.get());
    p.language.SetIdFieldName(QStringLiteral("ID"));
    if (TZGlobalData *global = TZGlobalData::Instance())
        global->SetLanguageData(&p.language);
    LoadLanguageData(0, &p.language);
    qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
    QVariant info;
    if (!JsonParseVar(TZRpcClientDBSession::GetServerInfo(url, true), info)) {
        m_error = QStringLiteral("no reference server answers at ") + url;
        return;
    }
    qiro::SetLastServerInfo(info);
    p.session = std::make_unique<TZApplicationSession>(url, p.core.get());
    p.session->SetReconnectDelay(1);
    p.session->Connect();
    p.core->SetCurrentSession(p.session.get());
    p.dm = std::make_unique<Tdata_mod>(p.session.get());
    CreateSecurityModule(nullptr, p.session.get());
    p.form = std::make_unique<TMainForm>(p.session.get(), p.dm.get());
    p.base = std::make_unique<Tbase_datas_modul>(p.session.get(), p.dm.get());
    // What the error reporter reads of the session, as the program's session installs it.
    qiro::InstallShellErrorReportServices(p.dm.get());
    p.form->show();
    qiro::LoginRecord record;
    record.UserName = user;
    record.Password = password;
    qiro::SetLoginData(record);
    p.dm->setMainFormScreenInfo(false, true);
    // What the login says is answered as the crawl answers (No, Cancel, OK) and kept.
    struct LoginMessages
    {
        qiro::MessageDialogHook previous;
        ~LoginMessages() { qiro::SetMessageDialogHook(previous); }
    } loginMessages{qiro::SetMessageDialogHook([this](const qiro::MessageDialogRecord &r) -> std::optional<int> {
        m_loginMessages << r.Message;
        return r.Buttons.testFlag(mbNo) ? mrNo : r.Buttons.testFlag(mbCancel) ? mrCancel : mrOk;
    })};
    QString step;
    if (!p.dm->getInitData(step) || !p.dm->Authenticated()) {
        m_error = QStringLiteral("the login of %1 failed %2 %3").arg(user, step, m_loginMessages.join(u'|'));
        return;
    }
    // The post-login steps that build and evaluate the menu.
    if (!p.dm->initSessionBrand_site()) {
        m_error = QStringLiteral("the session's brand and site were refused");
        return;
    }
    // The error reporter, as the login sets it up from the installation's flag (its menu
    // item shows while it is active).
    SetUpErrorReports(p.form->MenuItem(QStringLiteral("miRiportError")));
    if (!p.dm->checkSiteCode()) {
        m_error = QStringLiteral("the session's brand and site were refused");
        return;
    }
    p.form->CreateMainMenu();
    if (!p.dm->getIniFileData()) {
        m_error = QStringLiteral("the settings step ended the session");
        return;
    }
    p.dm->setMainFormScreenInfo(true, true);
    // A session brand, as a user chooses one in the main window's brand box: the
    // workshop's windows ask for it first. The demo's first brand (FORD).
    ChooseBrand(StartBrand);
    m_ok = true;
}

QList<CrawlSession::Brand> CrawlSession::Brands() const
{
    QList<Brand> brands;
    TDataSet *set = m_parts->dm ? m_parts->dm->BrandList() : nullptr;
    if (!set || !set->Active())
        return brands;
    for (set->First(); !set->Eof(); set->Next()) {
        const TField *id = set->FieldByName(QStringLiteral("brand_id"));
        const TField *name = set->FieldByName(QStringLiteral("brand"));
        if (id && name && id->AsInteger() > 0)
            brands.append(Brand{id->AsInteger(), name->AsString()});
    }
    return brands;
}

int CrawlSession::CurrentBrand() const
{
    return m_parts->dm ? m_parts->dm->CurrentBrandId() : 0;
}

void CrawlSession::ChooseBrand(int id)
{
    Parts &p = *m_parts;
    p.dm->SetSessionBrand(id, true, 0);
    p.dm->SetOwnSiteData(QVariant());
    p.form->RefreshMainMenu(false);
}

CrawlSession::~CrawlSession()
{
    Parts &p = *m_parts;
    SetErrorReportServices(nullptr);
    p.form.reset();
    p.base.reset();
    p.dm.reset();
    p.session.reset();
    p.core.reset();
    if (TZGlobalData *global = TZGlobalData::Instance())
        global->SetLanguageData(nullptr);
    qiro::ClearIdentityRecords();
}

TMainForm *CrawlSession::form() const
{
    return m_parts->form.get();
}

// ---------------------------------------------------------------------------
// EnglishTexts

struct EnglishTexts::Data
{
    QSet<QString> exact;
    std::vector<QRegularExpression> patterns; // texts with %s, %d ...
};

EnglishTexts::EnglishTexts(const QString &languageFile)
{
    auto data = std::make_shared<Data>();
    QFile file(languageFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        static const QRegularExpression placeholder(QStringLiteral("%[sdfbn]|%\\d*[sdf]"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines.at(i).trimmed().split(QLatin1Char(';'));
            if (fields.size() != 3)
                continue; // a text with a ';' of its own: not told apart reliably
            const QString hungarian = plainCaption(fields.at(1)).trimmed();
            const QString english = plainCaption(fields.at(2)).trimmed();
            // Only sentences and names of more than one word: a single word such as
            // "Email" or "OK" is the same in both languages often enough.
            if (english.isEmpty() || hungarian.isEmpty() || english == hungarian || !english.contains(u' '))
                continue;
            if (english.contains(placeholder)) {
                QStringList pieces = english.split(placeholder);
                for (QString &piece : pieces)
                    piece = QRegularExpression::escape(piece);
                data->patterns.emplace_back(QStringLiteral("^") + pieces.join(QStringLiteral(".*")) + QStringLiteral("$"),
                                            QRegularExpression::DotMatchesEverythingOption);
            } else {
                data->exact.insert(english);
            }
        }
    }
    m_data = data;
}

int EnglishTexts::Count() const
{
    return int(m_data->exact.size() + m_data->patterns.size());
}

QStringList EnglishTexts::Find(const QString &text) const
{
    QStringList found;
    QStringList candidates{plainCaption(text).trimmed()};
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!candidates.contains(plainCaption(line).trimmed()))
            candidates << plainCaption(line).trimmed();
    for (const QString &c : std::as_const(candidates)) {
        if (c.isEmpty())
            continue;
        if (m_data->exact.contains(c)) {
            found << c;
            continue;
        }
        for (const QRegularExpression &rx : m_data->patterns)
            if (rx.match(c).hasMatch()) {
                found << c;
                break;
            }
    }
    return found;
}

// ---------------------------------------------------------------------------
// One item's run: a poll timer that finds the windows the command opens (inside the
// command's own modal loops too), watches them settle and closes them.

class MenuCrawler::Run : public QObject
{
public:
    Run(TMainForm *form, const MenuCrawler::Options &options, const EnglishTexts &english,
        const WindowChecker &checker, ItemResult &result)
        : m_form(form), m_options(options), m_english(english), m_checker(checker), m_result(result)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_baseline.insert(w);
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        qApp->installEventFilter(this);
        m_previousDialogHook = qiro::SetMessageDialogHook(
            [this](const qiro::MessageDialogRecord &r) -> std::optional<int> { return onMessage(r); });
        m_previousBoxHook = qiro::SetMessageBoxHook([this](qiro::MessageBoxKind kind, const QString &text) {
            onMessageText(kind == qiro::MessageBoxKind::Error     ? mtError
                          : kind == qiro::MessageBoxKind::Warning ? mtWarning
                                                                  : mtInformation,
                          QString(), text);
        });
        TZAppEventsList::SetStandardExceptionDisplay([this](QObject *, const Exception &e) {
            noteError(QStringLiteral("exception: ") + e.Message());
        });
        m_previousUrlOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            heartbeat();
            m_result.urls << url.toString();
            return true;
        });
    }

    ~Run() override
    {
        qApp->removeEventFilter(this);
        qiro::SetMessageDialogHook(m_previousDialogHook);
        qiro::SetMessageBoxHook(m_previousBoxHook);
        TZAppEventsList::SetStandardExceptionDisplay({});
        qiro::SetUrlOpener(m_previousUrlOpener);
    }

    void execute(const QString &name)
    {
        m_start = processClock().nsecsElapsed();
        m_requestsAtStart = g_requests.load();
        m_poll.start();
        heartbeat();
        g_stallLimitMs = 2LL * m_options.windowLimitMs;
        try {
            if (!m_form->ClickMenuItem(name))
                noteError(QStringLiteral("the item could not be clicked"));
        } catch (const Exception &e) {
            noteError(QStringLiteral("exception: ") + e.Message());
        } catch (const std::exception &e) {
            noteError(QStringLiteral("exception: ") + QString::fromLocal8Bit(e.what()));
        }
        m_commandReturned = true;
        // The windows the command left open (it opened them without waiting).
        poll();
        if (!finished()) {
            QEventLoop loop;
            m_loop = &loop;
            loop.exec();
            m_loop = nullptr;
        }
        m_poll.stop();
        g_stallLimitMs = 0;
        conclude();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A file dialog (a window asking where to keep something as it closes) is left
        // with Cancel, as a closing question is answered No: its modal loop would
        // otherwise hold the crawl, whose polling timer does not fire inside itself.
        if (event->type() == QEvent::Show) {
            if (auto *files = qobject_cast<QFileDialog *>(watched)) {
                heartbeat();
                m_result.messages << QStringLiteral("file dialog cancelled");
                QTimer::singleShot(0, files, &QDialog::reject);
            }
        }
        // A window that was open before the command and that the command brings to the
        // front is the item's window (the main window excepted): it was painted before.
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w != m_form && m_baseline.contains(w) && isOwnWindow(w)) {
                m_baseline.remove(w);
                watch(w);
                const qint64 now = processClock().nsecsElapsed();
                for (Watched &x : m_windows)
                    if (x.widget == w && x.firstPaint < 0)
                        x.firstPaint = x.paintAfterReply = now;
            }
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *top = static_cast<QWidget *>(watched)->window();
            // A window painted before the next poll found it: its first paint counts.
            watch(top);
            for (Watched &w : m_windows)
                if (w.widget == top) {
                    const qint64 now = processClock().nsecsElapsed();
                    ++w.paints;
                    if (w.firstPaint < 0)
                        w.firstPaint = now;
                    if (w.paintAfterReply < 0 && now >= g_lastReplyNs.load())
                        w.paintAfterReply = now;
                }
        }
        return false;
    }

private:
    struct Watched
    {
        QPointer<QWidget> widget;
        QString description;
        qint64 shown = 0;
        qint64 firstPaint = -1;
        qint64 paintAfterReply = -1; // the first paint after the latest reply
        qint64 lastReplySeen = 0;
        quint64 requestsSeen = 0;
        int paints = 0;
        int paintsSeen = 0;
        int quietTicks = 0;
        bool settled = false;
        int closeStep = 0;
        int ticksSinceClose = 0;
        bool closing = false; // a close step of it is running
        bool searchable = true; // opened by the command, not by a search
        bool searched = false;  // its search was run, or it has none
        bool searching = false; // its search's click has not returned yet
        qint64 closeStarted = 0;
    };

    void heartbeat() { g_heartbeatMs = processClock().elapsed(); }

    std::optional<int> onMessage(const qiro::MessageDialogRecord &r)
    {
        onMessageText(r.DlgType, r.Caption, r.Message);
        // No, else Cancel, else OK: nothing is written, nothing retried for ever. A
        // question asked while a window closes ("save the changes?") is answered No.
        if (r.Buttons.testFlag(mbNo))
            return mrNo;
        if (r.Buttons.testFlag(mbCancel))
            return mrCancel;
        if (r.Buttons.testFlag(mbAbort))
            return mrAbort;
        return mrOk;
    }

    void onMessageText(TMsgDlgType type, const QString &caption, const QString &text)
    {
        heartbeat();
        m_result.messages << text;
        if (isNotAvailable(text))
            m_notAvailable = true;
        else if (isRightRefusal(caption, text))
            m_refused = true;
        else if (type == mtError)
            noteError(caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
        checkEnglish(text);
        checkEnglish(caption);
        const QString window = QApplication::activeModalWidget()
                                   ? QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className())
                                   : QStringLiteral("message");
        AddFindings(m_result.findings, m_checker.CheckMessage(window, text));
        AddFindings(m_result.findings, m_checker.CheckMessage(window, caption));
        // A question repeated without end (a lock that is never released) is a hang.
        if (m_result.messages.size() > 50 && !m_tooMany) {
            m_tooMany = true;
            m_hang = true;
            m_hangDetail = QStringLiteral("more than 50 messages: ") + text;
        }
    }

    void noteError(const QString &text)
    {
        if (m_error.isEmpty())
            m_error = text;
    }

    void checkEnglish(const QString &text)
    {
        for (const QString &e : m_english.Find(text))
            if (!m_result.english.contains(e))
                m_result.english << e;
    }

    bool finished() const
    {
        if (!m_commandReturned || QApplication::activeModalWidget())
            return false;
        for (const Watched &w : m_windows)
            if (w.widget && w.widget->isVisible())
                return false;
        return true;
    }

    void discover()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            watch(w);
    }

    void watch(QWidget *w)
    {
        if (m_baseline.contains(w) || !isOwnWindow(w))
            return;
        if (std::any_of(m_windows.begin(), m_windows.end(), [w](const Watched &x) { return x.widget == w; }))
            return;
        Watched x;
        x.widget = w;
        x.description = describe(w);
        x.shown = processClock().nsecsElapsed();
        x.requestsSeen = g_requests.load();
        x.searchable = m_searches == 0;
        m_windows.push_back(x);
        m_result.windows << x.description;
        checkEnglish(w->windowTitle());
        // A Qt message box (not the program's own dialog) tells its text like one.
        if (auto *box = qobject_cast<QMessageBox *>(w))
            onMessageText(box->icon() == QMessageBox::Critical ? mtError : mtInformation, box->windowTitle(),
                          box->text());
    }

    // The window on top: the modal one, else the newest visible one.
    QWidget *topmost() const
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            if (it->widget && it->widget->isVisible())
                return it->widget;
        return nullptr;
    }

    // Re-entered from the modal loops a close starts (a question, a chooser).
    void poll()
    {
        heartbeat();
        discover();
        const qint64 now = processClock().nsecsElapsed();
        QWidget *top = topmost();
        for (Watched &w : m_windows) {
            if (!w.widget || !w.widget->isVisible() || w.searching)
                continue;
            if (!w.settled) {
                watchSettling(w, now);
                if (!w.settled)
                    continue;
            }
            if (w.widget == top && !w.closing)
                closeStep(w, now);
        }
        if (m_loop && finished())
            m_loop->quit();
    }

    void watchSettling(Watched &w, qint64 now)
    {
        const quint64 requests = g_requests.load();
        const bool quiet = g_inFlight.load() == 0 && requests == w.requestsSeen && w.paints == w.paintsSeen;
        w.requestsSeen = requests;
        w.paintsSeen = w.paints;
        const qint64 lastReply = g_lastReplyNs.load();
        if (lastReply != w.lastReplySeen) {
            // Data arrived after what was painted so far: wait for their paint.
            w.lastReplySeen = lastReply;
            if (w.paintAfterReply >= 0 && w.paintAfterReply < lastReply)
                w.paintAfterReply = -1;
        }
        w.quietTicks = quiet ? w.quietTicks + 1 : 0;
        if (w.firstPaint >= 0 && w.quietTicks >= 3) {
            w.settled = true;
            // What the window shows once its data are in.
            AddFindings(m_result.findings, m_checker.Check(w.widget));
            if (!w.searched)
                search(w, now);
            if (m_result.dataMs < 0) { // the first window that settles: a progress window goes first
                qint64 at = w.paintAfterReply;
                if (at < 0)
                    at = std::max(w.firstPaint, lastReply > m_start ? lastReply : w.firstPaint);
                m_result.dataMs = msBetween(m_start, at);
            }
            return;
        }
        if (msBetween(w.shown, now) > m_options.windowLimitMs) {
            w.settled = true;
            m_hang = true;
            if (m_hangDetail.isEmpty())
                m_hangDetail = w.description + (w.firstPaint < 0 ? QStringLiteral(" was never painted")
                                                                 : QStringLiteral(" kept calling the server"));
        }
    }

    // A search window shows its rows only after its search: the search is run once (its
    // button clicked) and the window is judged again when the reply is painted. Only a
    // window the menu command opened is searched, not one a search opened.
    void search(Watched &w, qint64 now)
    {
        w.searched = true;
        if (!w.searchable)
            return;
        QAbstractButton *button = SearchButton(w.widget);
        if (!button)
            return;
        ++m_searches;
        m_result.searched << w.description;
        w.settled = false;
        w.searching = true;
        w.quietTicks = 0;
        w.shown = now; // the window limit holds for the search's reply too
        w.requestsSeen = g_requests.load();
        w.paintsSeen = w.paints;
        // Clicked from the event loop, not from inside the poll: a question or a chooser
        // the search shows runs a modal loop, in which the poll timer fires again only
        // when it is not inside its own call.
        QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(w.widget), b = QPointer<QAbstractButton>(button)] {
            if (b && b->isVisible() && b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
            for (Watched &x : m_windows)
                if (x.widget == target)
                    x.searching = false;
        });
    }

    // Escape, then the window's close or cancel button, then close(); a window that
    // survives all three is hidden and reported.
    void closeStep(Watched &w, qint64 now)
    {
        if (w.closeStep > 0 && ++w.ticksSinceClose < 3)
            return;
        w.ticksSinceClose = 0;
        QPointer<QWidget> target = w.widget;
        w.closing = true;
        struct Done
        {
            bool &flag;
            ~Done() { flag = false; }
        } done{w.closing};
        switch (w.closeStep++) {
        case 0: {
            w.closeStarted = now;
            QWidget *focus = target->focusWidget() ? target->focusWidget() : target.data();
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        }
        case 1:
            if (QAbstractButton *button = closeButton(target)) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 2:
            w.closeStep = 3;
            target->close();
            break;
        default:
            m_notClosed = true;
            if (m_notClosedDetail.isEmpty())
                m_notClosedDetail = w.description + QStringLiteral(" stayed open after Escape and its close button");
            if (auto *dialog = qobject_cast<QDialog *>(target.data()))
                dialog->done(QDialog::Rejected);
            if (target)
                target->hide();
            break;
        }
    }

    static QAbstractButton *closeButton(QWidget *window)
    {
        static const QRegularExpression names(QStringLiteral("close|cancel|exit|quit|megsem|kilep|bezar"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression captions(QStringLiteral("^(bezár|mégsem|kilépés|close|cancel|exit)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            if (names.match(b->objectName()).hasMatch() || captions.match(plainCaption(b->text())).hasMatch())
                return b;
        }
        return nullptr;
    }

    void conclude()
    {
        if (g_requests.load() != m_requestsAtStart && m_options.serverTimeMs)
            m_result.serverMs = m_options.serverTimeMs() - m_serverAtStart;
        if (m_hang) {
            m_result.outcome = Outcome::Hang;
            m_result.detail = m_hangDetail;
        } else if (!m_error.isEmpty()) {
            m_result.outcome = Outcome::Error;
            m_result.detail = m_error;
        } else if (m_notClosed) {
            m_result.outcome = Outcome::NotClosed;
            m_result.detail = m_notClosedDetail;
        } else if (!m_result.english.isEmpty()) {
            m_result.outcome = Outcome::English;
            m_result.detail = QStringLiteral("English: ") + m_result.english.join(QStringLiteral(" | "));
        } else if (m_refused) {
            m_result.outcome = Outcome::Refused;
        } else if (m_notAvailable) {
            m_result.outcome = Outcome::NotAvailable;
        } else if (!m_windows.empty()) {
            m_result.outcome = Outcome::Opened;
        } else if (!m_result.messages.isEmpty()) {
            m_result.outcome = Outcome::Message;
        } else {
            m_result.outcome = Outcome::NoWindow;
        }
        if (m_result.outcome != Outcome::Opened && m_result.outcome != Outcome::English)
            m_result.dataMs = -1;
    }

public:
    double m_serverAtStart = 0;

private:
    TMainForm *m_form;
    const MenuCrawler::Options &m_options;
    const EnglishTexts &m_english;
    const WindowChecker &m_checker;
    ItemResult &m_result;
    QSet<QWidget *> m_baseline;
    std::list<Watched> m_windows; // list: a nested poll adds windows while an outer one walks them
    QTimer m_poll;
    QEventLoop *m_loop = nullptr;
    qint64 m_start = 0;
    quint64 m_requestsAtStart = 0;
    bool m_commandReturned = false;
    bool m_notAvailable = false;
    bool m_refused = false;
    bool m_hang = false;
    bool m_tooMany = false;
    bool m_notClosed = false;
    int m_searches = 0; // the searches this item ran
    QString m_error, m_hangDetail, m_notClosedDetail;
    qiro::MessageDialogHook m_previousDialogHook;
    qiro::MessageBoxHook m_previousBoxHook;
    qiro::UrlOpener m_previousUrlOpener;
};

// ---------------------------------------------------------------------------
// MenuCrawler

MenuCrawler::MenuCrawler(TMainForm *form, Options options)
    : m_form(form), m_options(std::move(options)),
      m_definition(std::make_shared<const TMenuDefinition>(TMenuDefinition::FromResources())),
      m_english(m_options.languageFile.isEmpty() ? GetLanguageFilePath() : m_options.languageFile),
      m_checker(m_options.languageFile.isEmpty() ? GetLanguageFilePath() : m_options.languageFile)
{
    InstallCrashReport();
    installRequestWatch();
}

MenuCrawler::~MenuCrawler() = default;

QAbstractButton *MenuCrawler::SearchButton(QWidget *window)
{
    if (!window)
        return nullptr;
    // The search windows' button runs their query under the caption "Keresés" (or its
    // English text, where the language file lacks it). A button whose name says it
    // saves or accepts is never pressed, whatever it reads: the crawl writes nothing.
    static const QRegularExpression writes(QStringLiteral("save|write|ok|accept|mentes|rogzit|post|send"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList captions = {QStringLiteral("keresés"), QStringLiteral("search"),
                                  plainCaption(GetLangText(1005305, QStringLiteral("Search"))).trimmed().toLower()};
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled() || b->isCheckable())
            continue;
        if (!captions.contains(plainCaption(b->text()).trimmed().toLower()) ||
            writes.match(b->objectName()).hasMatch())
            continue;
        if (auto *box = qobject_cast<QDialogButtonBox *>(b->parentWidget());
            box && box->buttonRole(b) != QDialogButtonBox::ActionRole)
            continue;
        return b;
    }
    return nullptr;
}

QStringList MenuCrawler::SkippedCommands()
{
    return {QStringLiteral("mi_connectClick"), QStringLiteral("mi_disconnectClick"),
            QStringLiteral("ReLoginFromMenu"), QStringLiteral("LockWindow"), QStringLiteral("Exit1Click")};
}

QStringList MenuCrawler::SwitchCommands()
{
    return {QStringLiteral("ToggleProofreadingService")};
}

QStringList MenuCrawler::DefinitionItems() const
{
    QStringList items;
    const QStringList skipped = SkippedCommands();
    for (const TMenuItemDef &item : m_definition->Items()) {
        if (item.HasSubItems() || item.IsSeparator() || item.command.IsEmpty())
            continue;
        const bool skip =
            std::any_of(item.command.calls.begin(), item.command.calls.end(),
                        [&](const TMenuCall &c) { return skipped.contains(TModuleOpeners::OpenerName(c)); });
        if (!skip)
            items << item.name;
    }
    return items;
}

QString MenuCrawler::ShownRules(const QString &name) const
{
    QStringList rules;
    for (const TMenuItemDef *i = m_definition->Find(name); i;
         i = i->parentIndex >= 0 ? &m_definition->Item(i->parentIndex) : nullptr)
        rules.prepend(i->shown.ToText());
    return rules.join(QStringLiteral(" / "));
}

QString MenuCrawler::DefinitionPath(const QString &name) const
{
    QStringList path;
    for (const TMenuItemDef *i = m_definition->Find(name); i;
         i = i->parentIndex >= 0 ? &m_definition->Item(i->parentIndex) : nullptr)
        path.prepend(plainCaption(i->caption));
    return path.join(QStringLiteral(" > "));
}

QStringList MenuCrawler::Items() const
{
    QStringList items;
    const QStringList skipped = SkippedCommands();
    for (const TMenuItemDef &item : m_definition->Items()) {
        if (item.HasSubItems() || item.IsSeparator() || item.command.IsEmpty())
            continue;
        // As the user sees the menu: the item and every level above it shown.
        const QAction *action = m_form->MenuItem(item.name);
        bool shown = action && action->isVisible() && action->isEnabled();
        for (int p = item.parentIndex; shown && p >= 0; p = m_definition->Item(p).parentIndex) {
            const QAction *level = m_form->MenuItem(m_definition->Item(p).name);
            shown = level && level->isVisible() && level->isEnabled();
        }
        if (!shown)
            continue;
        const bool skip = std::any_of(item.command.calls.begin(), item.command.calls.end(), [&](const TMenuCall &c) {
            return skipped.contains(TModuleOpeners::OpenerName(c));
        });
        if (!skip)
            items << item.name;
    }
    return items;
}

ItemResult MenuCrawler::Crawl(const QString &name)
{
    ItemResult result = RunOnce(name);
    // A switch of the whole session is switched back, so that the items after it see
    // the session as the others do; a failure of the second run counts too.
    if (IsSwitch(name)) {
        const ItemResult back = RunOnce(name);
        AddFindings(result.findings, back.findings);
        if (IsFailure(back.outcome) && !IsFailure(result.outcome)) {
            result.outcome = back.outcome;
            result.detail = QStringLiteral("switching back: ") + back.detail;
        }
    }
    return result;
}

bool MenuCrawler::IsSwitch(const QString &name) const
{
    const TMenuItemDef *item = m_definition->Find(name);
    const QStringList switches = SwitchCommands();
    return item &&
           std::any_of(item->command.calls.begin(), item->command.calls.end(),
                       [&](const TMenuCall &c) { return switches.contains(TModuleOpeners::OpenerName(c)); });
}

namespace {

// What the print system tells of its printers: the printer chooser and the print windows
// show it as it is.
QStringList printSystemTexts()
{
    QStringList texts;
    TPrinterBackend &backend = TPrinterBackend::Current();
    for (const QString &printer : backend.Printers()) {
        if (IsPdfFilePrinter(printer))
            continue;
        texts << printer;
        try {
            const TPrinterDetails d = backend.Details(printer);
            texts << d.driver << d.port << d.comment << d.reason;
        } catch (const std::exception &) {
            // A printer that cannot be asked shows no details of its own.
        }
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

ItemResult MenuCrawler::RunOnce(const QString &name)
{
    // Asked anew for every item: the print system may change under a crawl.
    m_checker.SetOutsideTexts(printSystemTexts());
    ItemResult result;
    result.name = name;
    const TMenuItemDef *item = m_definition->Find(name);
    if (!item) {
        result.outcome = Outcome::Error;
        result.detail = QStringLiteral("no such menu item");
        return result;
    }
    QStringList path;
    for (const TMenuItemDef *i = item; i; i = i->parentIndex >= 0 ? &m_definition->Item(i->parentIndex) : nullptr) {
        QAction *action = m_form->MenuItem(i->name);
        path.prepend(plainCaption(action ? action->text() : i->caption));
    }
    result.path = path.join(QStringLiteral(" > "));
    result.command = item->command.ToText();
    setCurrentItem(result.path + QStringLiteral(" [") + name + QLatin1Char(']'));
    {
        Run run(m_form, m_options, m_english, m_checker, result);
        if (m_options.serverTimeMs)
            run.m_serverAtStart = m_options.serverTimeMs();
        run.execute(name);
    }
    setCurrentItem(QString());
    return result;
}

ItemResult MenuCrawler::CheckMainWindow() const
{
    ItemResult result;
    result.name = QStringLiteral("main window");
    result.path = QStringLiteral("(main window)");
    result.outcome = Outcome::Opened;
    result.windows << describe(m_form);
    result.findings = m_checker.Check(m_form);
    return result;
}

namespace {

// The locations of the program with the language file at a copy of its own.
class LanguageFileCopy : public TZLocationProvider
{
public:
    LanguageFileCopy() : m_previous(qiro::CurrentLocationProvider())
    {
        const QString original = GetLanguageFilePath();
        m_path = m_folder.filePath(QFileInfo(original).fileName());
        if (!m_folder.isValid() || !QFile::copy(original, m_path))
            throw std::runtime_error(("no copy of the language file " + original).toStdString());
        qiro::SetCurrentLocationProvider(this);
    }
    ~LanguageFileCopy() override { qiro::SetCurrentLocationProvider(m_previous); }
    QString GetBasePath() const override { return m_previous->GetBasePath(); }
    QString GetRepositoryPath() const override { return m_previous->GetRepositoryPath(); }
    QString GetGlobalIni() const override { return m_previous->GetGlobalIni(); }
    QString GetAppPath() const override { return m_previous->GetAppPath(); }
    QString GetLangPath() const override { return m_path; }
    QString GetDataPath() const override { return m_previous->GetDataPath(); }
    QString GetUserIni() const override { return m_previous->GetUserIni(); }
    QString GetServersIni() const override { return m_previous->GetServersIni(); }
    QString GetLogsPath() const override { return m_previous->GetLogsPath(); }
    QString GetDownloadsPath() const override { return m_previous->GetDownloadsPath(); }

private:
    TZLocationProvider *m_previous;
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace

SwitchedMode CrawlSwitchedMode(MenuCrawler &crawler, const QString &switchItem,
                               const std::function<void(const QStringList &)> &inMode)
{
    SwitchedMode mode;
    const LanguageFileCopy language;
    const QStringList outside = crawler.Items();
    mode.on = crawler.RunOnce(switchItem);
    for (const QString &item : crawler.Items())
        if (!outside.contains(item))
            mode.items << item;
    if (!mode.items.isEmpty() && inMode)
        inMode(mode.items);
    mode.off = crawler.RunOnce(switchItem);
    return mode;
}

QList<ItemResult> CrawlAll(CrawlServer &server, const QString &user, const QString &password,
                           const std::function<void(const ItemResult &)> &each, QString *error)
{
    QList<ItemResult> results;
    QSet<QString> crawled;
    QStringList definition;
    std::function<QString(const QString &)> definitionPath;
    const auto report = [&](const ItemResult &r) {
        results << r;
        if (each)
            each(r);
    };
    // One session on a server: the items it shows that no session before showed, with
    // the start make, then every other make of the brand box, then the items of a
    // switch's mode. False when the login failed.
    const auto crawlSession = [&](CrawlServer &on, CrawlVariant variant) {
        CrawlSession session(on.url(), user, password);
        if (!session.ok()) {
            if (error)
                *error = session.error();
            return false;
        }
        MenuCrawler::Options options;
        options.serverTimeMs = [&on] { return on.serverTimeMs(); };
        MenuCrawler crawler(session.form(), options);
        if (definition.isEmpty()) {
            report(crawler.CheckMainWindow());
            definition = crawler.DefinitionItems();
            QHash<QString, QString> paths;
            for (const QString &name : definition)
                paths.insert(name, crawler.DefinitionPath(name));
            definitionPath = [paths](const QString &name) { return paths.value(name); };
        }
        const auto crawlItems = [&](const QStringList &items, int brand) {
            for (const QString &item : items) {
                if (crawled.contains(item))
                    continue;
                crawled.insert(item);
                // A window may have chosen another make for the session.
                if (session.CurrentBrand() != brand)
                    session.ChooseBrand(brand);
                ItemResult r = crawler.Crawl(item);
                r.variant = variant.Name();
                report(r);
            }
        };
        QList<CrawlSession::Brand> brands{CrawlSession::Brand{CrawlSession::StartBrand, QString()}};
        for (const CrawlSession::Brand &b : session.Brands())
            if (b.id != CrawlSession::StartBrand)
                brands << b;
        for (const CrawlSession::Brand &brand : brands) {
            if (brand.id != CrawlSession::StartBrand)
                session.ChooseBrand(brand.id);
            variant.brand = brand.name;
            crawlItems(crawler.Items(), brand.id);
        }
        variant.brand.clear();
        if (session.CurrentBrand() != CrawlSession::StartBrand)
            session.ChooseBrand(CrawlSession::StartBrand);
        for (const QString &item : crawler.Items()) {
            if (!crawler.IsSwitch(item))
                continue;
            variant.mode = item;
            const SwitchedMode mode = CrawlSwitchedMode(crawler, item, [&](const QStringList &items) {
                crawlItems(items, CrawlSession::StartBrand);
            });
            // Switching the mode off again failed: the items after it would not see the
            // session as a user does.
            if (IsFailure(mode.off.outcome))
                report(mode.off);
        }
        return true;
    };
    // The demo's own locality first, then each other, then the named dealers' site
    // codes; the demo's own locality and code again at last.
    struct Restore
    {
        CrawlServer &server;
        ~Restore()
        {
            try {
                server.SetLocality(QStringLiteral("HU"));
                server.SetOwnSiteCode(QString());
            } catch (const std::exception &) {
                // The server is gone already; nothing is left to restore.
            }
        }
    } restore{server};
    for (const QString &locality : QStringList{QString()} + CrawlLocalities()) {
        server.SetLocality(locality.isEmpty() ? QStringLiteral("HU") : locality);
        if (!crawlSession(server, CrawlVariant{locality}))
            return {};
    }
    server.SetLocality(QStringLiteral("HU"));
    for (const char *code : CrawlSiteCodes()) {
        const QString siteCode = QString::fromLatin1(code);
        server.SetOwnSiteCode(siteCode);
        CrawlVariant variant;
        variant.siteCode = siteCode;
        if (!crawlSession(server, variant))
            return {};
    }
    server.SetOwnSiteCode(QString());
    // Each setting on a server of its own.
    for (const CrawlSetting &setting : CrawlSettings()) {
        CrawlServer under;
        try {
            under.start();
            setting.Apply(under);
        } catch (const std::exception &e) {
            if (error)
                *error = QString::fromLocal8Bit(e.what());
            return {};
        }
        CrawlVariant variant;
        variant.setting = setting.rule;
        if (!crawlSession(under, variant))
            return {};
    }
    for (const QString &name : definition) {
        if (crawled.contains(name))
            continue;
        ItemResult r;
        r.name = name;
        r.path = definitionPath(name);
        r.outcome = Outcome::NotShown;
        report(r);
    }
    return results;
}

} // namespace qiro::crawl
