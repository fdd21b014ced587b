/*
 * Builds the session's global module and fills it from one server reply after login. getInitData
 * sends the stored login and the workstation's data, then either shows why the login was refused
 * or hands the reply to readInitReply, which spreads it over the record readers, the
 * system-parameter cache and the plain members. The accepted login, site, brand and language then
 * go to the shared qiro session data, which the next getInitData reads again. Parameter lookups
 * rely on the cache, so inside readInitReply they come after it is loaded. The module registers
 * itself on creation and withdraws on destruction.
 */
#include "shell/datamod.h"
#include "shell/sessionvaluesprovider.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zdateedit.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/changepassword.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QApplication>

using qiro::detail::ShowShellMessage;

namespace {

// The slot behind Instance(). Being a QPointer, it turns null by itself when the module is
// deleted, so Instance() gives no dangling pointer.
QPointer<Tdata_mod> &dataModInstance()
{
    static QPointer<Tdata_mod> module;
    return module;
}

// For call arguments where 0 means "not known yet": 0 goes out as null, 7 as 7.
QVariant nullWhenZero(int value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

// Packs several values into one array argument, so that user name and password, for example,
// travel as a single positional parameter of the call.
QVariant arrayOf(const QVariantList &items)
{
    QVariant out;
    JsonNewArrayOf(items, out);
    return out;
}

} // namespace

// The session is held through a QPointer and is not owned by the module. Each component is created
// here, before the body binds it.
Tdata_mod::Tdata_mod(TZRpcClientDBSession *session, QObject *owner)
    : QObject(owner), m_session(session), m_q(std::make_unique<TZRpcClientDBQuery>()),
      m_qryCommon(std::make_unique<TZRpcClientDBQuery>()),
      m_stpCommon(std::make_unique<TZRpcClientDBStoredProc>()),
      m_sysparamCache(std::make_unique<TZRpcClientDBDataset>()),
      m_qArtUnit(std::make_unique<TZRpcClientDBQuery>()), m_dsArtUnit(std::make_unique<TDataSource>()),
      m_listForm(std::make_unique<TZRpcClientDBQuery>()), m_qryCimkek(std::make_unique<TZRpcClientDBQuery>()),
      m_qVerifyWarrantyPrepare(std::make_unique<TZRpcClientDBQuery>()),
      m_spPipe(std::make_unique<TZRpcClientDBStoredProc>()), m_qd(std::make_unique<TZRpcClientDBDataset>())
{
    setObjectName(QStringLiteral("data_mod"));
    m_q->Name = QStringLiteral("Q");
    m_qryCommon->Name = QStringLiteral("qryCommon");
    m_stpCommon->Name = QStringLiteral("stpCommon");
    m_sysparamCache->Name = QStringLiteral("sysparam_cache");
    for (TZRpcClientDBQuery *query : {m_q.get(), m_qryCommon.get()}) {
        query->SetOwner(this);
        query->SetSession(session);
    }
    m_stpCommon->SetOwner(this);
    m_stpCommon->SetSession(session);
    // The cache gets an owner but no session here: readInitReply loads it from the start-up reply
    // instead of running a query.
    m_sysparamCache->SetOwner(this);
    createComponents();
    clearSessionValues();
    dataModInstance() = this;
    // The values replaced here are kept, because the destructor puts them back for the helpers
    // that read session values.
    m_previousSessionValues = qiro::SetSessionValues(std::make_shared<const ShellSessionValues>());
}

// Remote threads are stopped first, while the module's members still exist.
Tdata_mod::~Tdata_mod()
{
    StopRemoteExecutes();
    qiro::SetSessionValues(m_previousSessionValues);
    // If a second module was created meanwhile, the slot points to that one and must stay.
    // Otherwise it is emptied now, since the QPointer would clear itself only in the QObject
    // destructor, after the members are gone.
    if (dataModInstance() == this)
        dataModInstance() = nullptr;
}

Tdata_mod *Tdata_mod::Instance()
{
    return dataModInstance().data();
}

TZRpcClientDBSession *Tdata_mod::GetAppSession() const
{
    return m_session.data();
}

TZRpcClientDBSession *Tdata_mod::GetPollSession() const
{
    return m_pollSession.data();
}

void Tdata_mod::SetPollSession(TZRpcClientDBSession *session)
{
    m_pollSession = session;
}

// Does nothing without a poll session, so it may be called whether or not one was opened.
void Tdata_mod::TellPollSessionState()
{
    TZRpcClientDBSession *poll = m_pollSession.data();
    if (!poll)
        return;
    // A site of 0 means none is known and is not sent. The brand below is sent even when it is 0.
    if (m_currentSiteId > 0)
        poll->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {m_currentSiteId});
    poll->Call(QStringLiteral("ClientSupportInterface.set_session_brand"), {m_currentBrandId});
}

// Resets the values that have a "not known" state: -1 for the language index and the unique
// identifier count, 0 and an empty name for the brand. readInitReply does not set the brand, so
// that comes later through SetCurrentBrand.
void Tdata_mod::clearSessionValues()
{
    m_authenticated = false;
    m_defLangIndex = -1;
    m_currentBrandId = 0;
    m_currentBrandName.clear();
    m_uniqueIdentifier = -1;
}

void Tdata_mod::SetSessionCloseDate(int kind, const QDateTime &date)
{
    // The order must follow the kind numbers, since the kind less one is the index: kind 3 takes
    // the third entry, the stock date.
    QDateTime *const copies[] = {&m_closeDateOutInv, &m_closeDateInInv, &m_closeDateStore, &m_closeDateFull,
                                 &m_closeDateVat};
    if (kind >= 1 && kind <= 5)
        *copies[kind - 1] = date;
}

// Brand 0 stands for no brand and drops the name passed with it. The id must be stored before the
// flag is read, because a parameter lookup without a brand uses the session's brand.
void Tdata_mod::SetCurrentBrand(int brandId, const QString &brandName)
{
    m_currentBrandId = brandId;
    m_currentBrandName = brandId == 0 ? QString() : brandName;
    m_autoChangePart = GetSysParamFlag(QStringLiteral("auto_changepart"));
}

// Several codes carry a number above a base: 108 gives a minimum length of 8, 203 asks for 3
// character types, 1090 means a limit of 90 days. The exact code 1000 must be tested before the
// 1000 to 10000 range, which would otherwise report 0 days. Codes in the gaps, such as 5 or 50,
// give the unknown-code text.
QString Tdata_mod::AuthErrorText(int code)
{
    const QString number = QString::number(code);
    if (code == 0)
        return QString();
    if (code >= 1 && code <= 4)
        return GetLangText(-10095, QStringLiteral("Hibás felhasználónév vagy jelszó"));
    if (code == 10)
        return GetLangText(2060534, QStringLiteral("Megismételt jelszó, a jelszót nem lehet megismételni !"));
    if (code >= 100 && code <= 110)
        return FormatB(GetLangText(2060531, QStringLiteral("A jelszó minimális hossza %s karakter!")),
                       {QString::number(code - 100)});
    if (code >= 200 && code <= 205)
        return FormatB(
            GetLangText(2060532, QStringLiteral("A jelszónak legalább %s karater típust kell tartlamaznia!")),
            {QString::number(code - 200)});
    // A password no older than 0 days: the administrator set it, and its owner changes it first.
    if (code == 1000)
        return GetLangText(2060539, QStringLiteral("A jelszót a rendszergazda adta meg: bejelentkezés előtt "
                                                   "változtassa meg a saját jelszavára!"));
    if (code >= 1000 && code <= 10000)
        return FormatB(GetLangText(2060533, QStringLiteral("A jelszó nem lehet régebbi mint %s nap!")),
                       {QString::number(code - 1000)});
    return FormatB(QStringLiteral("Ismeretlen hibakód: %s"), {number});
}

void Tdata_mod::ShowAuthError(int code)
{
    const QString text = AuthErrorText(code);
    if (!text.isEmpty())
        ShowShellMessage(text);
}

// `step` is set before the work it names, so when a call raises, the caller still finds the
// failing sub-step in it.
bool Tdata_mod::getInitData(QString &step)
{
    step = QStringLiteral("get_init_data");
    // A copy of the login as it was before the call. Both outcomes below change this copy and
    // store it back, so the credentials stay as they were sent.
    const qiro::LoginRecord login = qiro::CurrentLoginData();
    const QVariantList args{
        nullWhenZero(m_currentLanguageData.language_id),
        arrayOf({login.UserName, login.Password}),
        GetLocalComputerData(),
        GetLocalPrinterData(),
        // The login site: the site of the running login (kept by a refresh), 0 for a new
        // user, who then starts on his own default site.
        nullWhenZero(login.SiteId),
        arrayOf({QStringLiteral("qiro-clnt"), qiro::CurrentClientVersionValues().version,
                 ProgramInstanceNumber()}),
    };
    m_initData = m_session->Call(QStringLiteral("ClientSupportInterface.get_init_data"), args);

    step = QStringLiteral("authenticationerror");
    if (JsonReadStr(m_initData, QStringLiteral("authenticated")) == QLatin1String("False")) {
        m_authenticated = false;
        qiro::LoginRecord refused = login;
        refused.Authenticated = false;
        qiro::SetLoginData(refused);
        const int code = JsonReadInt(m_initData, QStringLiteral("auth_error"), 0, true);
        // The reason is shown before the password window opens. Code 3 ends with the message
        // alone, while 108 goes on to the password change.
        ShowAuthError(code);
        // A password that breaks the policy (codes from 10 up) is changed right away.
        if (code >= 10 && !login.UserName.isEmpty())
            ShowChangePasswordDialog(QApplication::activeWindow(), 0, login.UserName, QString(), true,
                                     m_session.data());
        // The refusal was handled, so this is no failure of the step. readInitReply has not run,
        // and the session values of an earlier login, if there was one, are still in place.
        return true;
    }
    m_authenticated = true;
    readInitReply(step);

    // The site the server settled on replaces the one sent, so a later refresh asks for the same
    // site again.
    qiro::LoginRecord accepted = login;
    accepted.Authenticated = true;
    accepted.SiteId = m_currentSiteId;
    qiro::SetLoginData(accepted);
    qiro::SetUserData({m_currentSiteId, m_currentBrandId});
    qiro::SetLanguageData({m_currentLanguageData.language_id});
    return true;
}

// The order matters: site ids first, then the records, then the parameter cache, and last the
// values computed from both. Moving a parameter lookup above the cache load would read the
// previous login's parameters on a refresh.
void Tdata_mod::readInitReply(QString &step)
{
    const QVariant &d = m_initData;
    step = QStringLiteral("init_data_str");
    m_resultStr = JsonReadStr(d, QStringLiteral("resultstr"), QString(), true);
    const QStringList parts =
        JsonReadStr(d, QStringLiteral("oldest_version_in_production"), QString(), true).split(u'.');
    m_oldestVersion = QStringList(parts.mid(0, 3)).join(u'.') + QStringLiteral(".0");
    m_deletedSessionsOther = JsonReadStr(d, QStringLiteral("deleted_sessions_other"), QString(), true);
    m_deletedSessionsMany = JsonReadStr(d, QStringLiteral("deleted_sessions_many"), QString(), true);
    m_currentSiteId = JsonReadInt(d, QStringLiteral("akt_site"), 0, true);
    // Must be set before the records are read, since SetOwnSiteData sends it when it has to fetch
    // the record itself.
    m_ownSiteId = m_currentSiteId;

    // Pairs each reply key with its step name and reader. A new record needs one more row here,
    // placed after those its reader depends on.
    const struct
    {
        const char *step;
        const char *key;
        void (Tdata_mod::*reader)(const QVariant &);
    } records[] = {
        {"refresh_system_data", "system_data", &Tdata_mod::SetSystemData},
        {"refresh_logged_user_data", "logged_user_data", &Tdata_mod::SetLoggedUserData},
        {"refresh_own_site_data", "own_site_data", &Tdata_mod::SetOwnSiteData},
        {"refresh_terminal_data", "terminal_data", &Tdata_mod::SetTerminalData},
        {"refresh_current_language_data", "current_language_data", &Tdata_mod::SetCurrentLanguageData},
        {"refresh_default_language_data", "default_language_data", &Tdata_mod::SetDefaultLanguageData},
        {"refresh_default_country_data", "default_country_data", &Tdata_mod::SetDefaultCountryData},
        {"refresh_default_currency_data", "default_currency_data", &Tdata_mod::SetDefaultCurrencyData},
    };
    for (const auto &r : records) {
        step = QString::fromLatin1(r.step);
        (this->*r.reader)(JsonReadVar(d, QString::fromLatin1(r.key)));
    }

    step = QStringLiteral("system_params");
    const QVariant params = JsonReadVar(d, QStringLiteral("system_params"), true);
    // The index holds row positions of the cache, so the two are emptied and rebuilt together.
    // When the reply has no parameters, the cache stays closed and the index empty.
    m_sysparamCache->Close();
    m_sysparamIndex.clear();
    if (!JsonIsBlank(params)) {
        m_sysparamCache->LoadJsonResult(params);
        rebuildSysParamIndex();
    }

    step = QStringLiteral("exception_send_auto");
    m_exceptionSendAuto = JsonReadStr(d, QStringLiteral("exception_send_auto"), QStringLiteral("False"),
                                      true) == QLatin1String("True");
    step = QStringLiteral("msi_client_list");
    m_msiClientList = JsonReadVar(d, QStringLiteral("msi_client_list"), true);
    step = QStringLiteral("user_rights");
    // The closing comma lets a search for "NAME," match the last right too: "a,b" is stored as
    // "A,B,".
    m_userRights = JsonReadStr(d, QStringLiteral("user_rights"), QString(), true).toUpper() + u',';
    step = QStringLiteral("interfaces");
    // Cleared first because the list is appended to, and a refresh would otherwise double it.
    m_interfaces.clear();
    const QVariant interfaces = JsonReadVar(d, QStringLiteral("interfaces"), true);
    for (int i = 0; i < JsonCount(interfaces); ++i) {
        QVariant item;
        JsonGetItem(interfaces, i, item);
        m_interfaces << JsonToStrDef(item);
    }
    step = QStringLiteral("ebankvisible");
    m_ebankVisible = JsonReadInt(d, QStringLiteral("ebankvisible"), 0, true) != 0;
    step = QStringLiteral("checklist_functionname");
    m_checklistFunctionName = JsonReadStr(d, QStringLiteral("checklist_functionname"), QString(), true);
    step = QStringLiteral("UNIQUE_IDENTIFIER");
    // 0 is a count of its own here; only a missing value means "unknown".
    const QVariant unique = JsonReadVar(d, QStringLiteral("unique_identifier"), true);
    m_uniqueIdentifier = JsonIsNone(unique) ? -1 : JsonToIntDef(unique, 0);
    step = QStringLiteral("get close dates");
    // A close date missing from the reply becomes an invalid QDateTime, which also wipes the one
    // from an earlier login.
    m_closeDateOutInv = JsonReadDateTime(d, QStringLiteral("close_date_outinv"), QDateTime(), true);
    m_closeDateInInv = JsonReadDateTime(d, QStringLiteral("close_date_ininv"), QDateTime(), true);
    m_closeDateStore = JsonReadDateTime(d, QStringLiteral("close_date_store"), QDateTime(), true);
    m_closeDateFull = JsonReadDateTime(d, QStringLiteral("close_date_full"), QDateTime(), true);
    m_closeDateVat = JsonReadDateTime(d, QStringLiteral("close_date_vat"), QDateTime(), true);
    step = QStringLiteral("get other data");
    m_localityVersion = GetSysParamStr(QStringLiteral("locality_version"));
    m_handDiscountId = JsonReadInt(d, QStringLiteral("hand_discount_id"), 0, true);
    m_dolgCus = JsonReadInt(d, QStringLiteral("dolg_cus"), 0, true);
    m_userBrandsStr = JsonReadStr(d, QStringLiteral("user_brands_str"), QString(), true);
    m_systemBrandsStr = JsonReadStr(d, QStringLiteral("system_brands_str"), QString(), true);
    step = QStringLiteral("get brand data");
    // Everything is granted when security is switched off, or to a first-level support user on a
    // system flagged by "istestsys". With security on and that flag off, the support role alone is
    // not enough.
    m_allRightsGranted =
        !GetSysParamFlag(QStringLiteral("use_security")) ||
        (m_loggedUserData.is_user_support_level_1 && GetSysParamFlag(QStringLiteral("istestsys")));
    m_autoChangePart = GetSysParamFlag(QStringLiteral("auto_changepart"));
    m_alertTimerInterval = GetSysParamInt(QStringLiteral("alert_timer_interval"));

    // Hands the rights to the free functions that keep their own copy, so it has to follow both
    // assignments above.
    SetUserRights(m_userRights);
    SetIsSuperUser(m_allRightsGranted);
}

void Tdata_mod::SetSystemData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_system_data"));
    // Starts from an empty record, so that a field absent from the new document does not keep its
    // old value. The other readers do the same.
    m_systemData = TSystemData();
    ReadSystemData(doc, m_systemData);
}

void Tdata_mod::SetLoggedUserData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_user_data"));
    m_loggedUserData = TLoggedUserData();
    ReadLoggedUserData(doc, m_loggedUserData);
    // The server session lives this long after each call.
    SetSessionTimeout(m_loggedUserData.session_timeout);
    // Counted from this computer's clock in seconds: a timeout of 1800 puts the expiry half an
    // hour from now.
    SetGlobalSessionExpires(QDateTime::currentDateTime().addSecs(m_loggedUserData.session_timeout));
}

// The fetch uses the own site, not the current one: readInitReply sets both alike, but
// SetCurrentSiteId later changes only the current one.
void Tdata_mod::SetOwnSiteData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_own_site_data"),
                              {m_currentBrandId, m_ownSiteId});
    m_ownSiteData = TOwnSiteData();
    ReadOwnSiteData(doc, m_ownSiteData);
    if (m_sysparamCache->Active())
        m_autoChangePart = GetSysParamFlag(QStringLiteral("auto_changepart"));
}

// Without a document the server is asked by Windows user and computer name, with null as the first
// argument. The record then also goes to the global function of the same name, where the leading
// :: is needed because the member would hide it.
void Tdata_mod::SetTerminalData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_terminal_data"),
                              {QVariant(), GetWindowsUserName(), GetWindowsComputerName()});
    m_terminalData = TTerminalData();
    ReadTerminalData(doc, m_terminalData);
    ::SetTerminalData(m_terminalData);
}

// The language id read here is also what the next getInitData sends as its first argument.
void Tdata_mod::SetCurrentLanguageData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_default_language_data"));
    m_currentLanguageData = TLanguageData();
    ReadLanguageData(doc, m_currentLanguageData);
}

void Tdata_mod::SetDefaultLanguageData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_default_language_data"));
    m_defaultLanguageData = TLanguageData();
    ReadLanguageData(doc, m_defaultLanguageData);
}

void Tdata_mod::SetDefaultCountryData(const QVariant &document)
{
    QVariant doc = document;
    if (JsonIsNone(doc))
        doc = m_session->Call(QStringLiteral("ClientSupportInterface.get_default_country_data"));
    m_defaultCountryData = TCountryCodeData();
    ReadCountryCodeData(doc, m_defaultCountryData);
}

// Unlike the other readers, it makes no call of its own and reads just the document given. The
// amount decimals are taken from the same record, so the two change together.
void Tdata_mod::SetDefaultCurrencyData(const QVariant &document)
{
    m_defaultCurrencyData = TCurrencyData();
    ReadCurrencyData(document, m_defaultCurrencyData);
    m_amountDecimals = m_defaultCurrencyData.currency_decimal;
}

// Answers from the stored user record without a call, so it reflects the last time that record was
// read.
bool Tdata_mod::HasSupportLevel1Role(bool showMessage)
{
    const bool has = m_loggedUserData.is_user_support_level_1;
    if (!has && showMessage)
        ShowProgramError(FormatB(
            GetLangText(4300180,
                        QStringLiteral("Önnek nincs jogosultsága a művelet végrehajtásához.%bA művelet "
                                       "kizárólag a(z) \"%s\" szerepkörrel rendelkező ügyintéző által "
                                       "hatjható végre.%bKérem értesítse az üzemeltető céget!")),
            {QStringLiteral("Zentho DMS Support level 1")}));
    return has;
}

// The short way looks only at the list from the start-up reply, so before getInitData has filled
// it the answer is false. Giving a method, or a kind other than exactly "rpc", leads to a server
// call each time.
bool Tdata_mod::CheckInterface(const QString &name, const QString &method, const QString &kind)
{
    if (method.isEmpty() && kind == QLatin1String("rpc"))
        return m_interfaces.contains(name, Qt::CaseInsensitive);
    try {
        return JsonToBoolDef(
            m_session->Call(QStringLiteral("ClientSupportInterface.check_interface"), {name, method, kind}),
            false);
    } catch (const Exception &) {
        // A failing check never reports an interface as available.
        return false;
    }
}
