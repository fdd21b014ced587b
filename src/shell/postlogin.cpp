// The steps of the post-login chain that belong to the global data module, and the
// session's brand and site changes while the program runs.

#include "base/format.h"
#include "shell/runslot.h"
#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zform.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/idletimer.h"
#include "framework/ui/qirocore.h"
#include "framework/ui/zsession.h"
#include "framework/updatingclientmanager.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/gridlayouts.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/jobwatch.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "base/serialport.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

using qiro::detail::AskShellQuestion;
using qiro::detail::ShowShellMessage;

namespace {

// May be null, so the callers test it before use.
TZApplicationCore *core()
{
    return qiro::ApplicationCore();
}

TZRpcClientDBSession *pollSession()
{
    TZApplicationCore *c = core();
    return c ? c->PollSession() : nullptr;
}

// A missing dataset or field reads as 0, which cannot be told from a stored 0.
int dataSetInt(TDataSet *set, const QString &field)
{
    TField *f = set ? set->FieldByName(field) : nullptr;
    return f ? f->AsInteger() : 0;
}

QString dataSetText(TDataSet *set, const QString &field)
{
    TField *f = set ? set->FieldByName(field) : nullptr;
    return f ? f->AsString() : QString();
}

// Besides answering, a hit leaves the dataset's cursor on the found row. Callers rely on that:
// they read the row's name with dataSetText straight afterwards.
bool locateInt(TDataSet *set, const QString &field, int value)
{
    return set && set->Active() && !set->IsEmpty() && set->Locate(field, value, 0);
}

} // namespace

// The brands of the session's own site, or of -1 while no own site is set. Null when the base data
// module or its source does not exist, so callers have to test the result.
TDataSet *Tdata_mod::BrandList()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (!base)
        return nullptr;
    TDataSource *source = base->GetSystemBrandsDS(m_ownSiteId > 0 ? m_ownSiteId : -1);
    return source ? source->DataSet() : nullptr;
}

// Returns false only when the user has no right to the current site. That happens before
// SetSessionBrand, so neither the server nor the window gets a brand for a refused login.
bool Tdata_mod::initSessionBrand_site()
{
    int brandId = JsonReadInt(m_initData, QStringLiteral("session_brand_id"), 0);
    SetCurrentBrand(0, QString());

    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSet *brands = nullptr;
    if (base) {
        TDataSource *source = base->GetSystemBrandsDS(m_ownSiteId > 0 ? m_ownSiteId : -1, true);
        brands = source ? source->DataSet() : nullptr;
    }
    // A single brand overrules the one the server named: with session_brand_id 7 and only brand 3
    // in the list, the session starts with 3. With several brands the server's value stands.
    if (brands && brands->RecordCount() == 1) {
        brands->First();
        brandId = dataSetInt(brands, QStringLiteral("brand_id"));
    }

    const QVariant userSites = JsonReadVar(m_initData, QStringLiteral("user_sites"));
    const QVariant systemSites = JsonReadVar(m_initData, QStringLiteral("system_sites"));
    // The site check needs both lists. When either is blank, or there is no base data module, the
    // check and the site name are skipped and the brand is still set.
    if (base && !JsonIsBlank(userSites) && !JsonIsBlank(systemSites)) {
        TDataSource *user = base->LoadUserSitesDS(userSites, true);
        base->LoadSystemSitesDS(systemSites, true);
        TDataSet *sites = user ? user->DataSet() : nullptr;
        if (!locateInt(sites, QStringLiteral("site_id"), m_currentSiteId)) {
            // The progress display is ended first, so it does not stay up behind a message that
            // waits for the user.
            TAdvProgressHandler::Instance().EndTask();
            ShowShellMessage(
                FormatB(GetLangText(-30121, QStringLiteral("Loggedin user (%s) is not authorized to "
                                                           "this site (%s), please contact your system "
                                                           "administrator!")),
                        {m_loggedUserData.displayname, m_ownSiteData.name}));
            return false;
        }
        if (TMainForm *form = TMainForm::Instance())
            form->ShowSiteName(dataSetText(sites, QStringLiteral("site_name")));
    }

    SetSessionBrand(brandId, true, 1);
    return true;
}

// Brand 0 means no brand. With `tellServer` the server calls come first: when one fails, the
// exception leaves before any local brand state has changed. Both sessions must be told, because
// the poll session has its own brand on the server.
void Tdata_mod::SetSessionBrand(int brandId, bool tellServer, int menuRefresh)
{
    if (tellServer) {
        m_session->Call(QStringLiteral("ClientSupportInterface.set_session_brand"), {brandId});
        if (TZRpcClientDBSession *poll = pollSession())
            poll->Call(QStringLiteral("ClientSupportInterface.set_session_brand"), {brandId});
    }
    // The name stays empty for brand 0 and for an id missing from the list. Such an id is still
    // stored as the current brand.
    QString name;
    TDataSet *brands = BrandList();
    if (brandId > 0 && locateInt(brands, QStringLiteral("brand_id"), brandId))
        name = dataSetText(brands, QStringLiteral("brand"));
    SetCurrentBrand(brandId, name);
    // What asks the session's brand without the data module (whether the brand's vehicles
    // carry a FIN identifier) reads it and the brand list here.
    qiro::UserDataRecord user = qiro::CurrentUserData();
    user.BrandId = brandId;
    qiro::SetUserData(user);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        qiro::SetBrandListSource(base->GetSystemBrandsDS(m_ownSiteId > 0 ? m_ownSiteId : -1));
    TMainForm *form = TMainForm::Instance();
    if (form)
        form->ShowBrandName(name);
    setApplicationIconColor();
    ApplyGlobalOfficeKind();
    m_autoChangePart = GetSysParamFlag(QStringLiteral("auto_changepart"));
    // The style set may differ by brand: the grids take the brand's look.
    LoadStyleSheets(QVariant(), 0);
    if (form)
        form->RefreshMainMenu(menuRefresh != 0);
}

// A slot filled from elsewhere through the returned reference. It is called with the parent window
// and the current site id and returns the chosen site id; SwitchSessionSite takes 0 or less as no
// choice.
std::function<int(QWidget *, int)> &Tdata_mod::SiteChooser()
{
    static std::function<int(QWidget *, int)> chooser;
    QIRO_NOTE_SLOT(chooser);
    return chooser;
}

// Moves the running session to another site without a new login. The server is changed first, then
// the local state, then the window, and the catch block undoes these steps from the values saved
// beforehand. A step added here that changes lasting state needs its counterpart there.
void Tdata_mod::SwitchSessionSite()
{
    TMainForm *form = TMainForm::Instance();
    if (!SiteChooser()) {
        qiro::ShowServiceNotAvailable("masterdata");
        return;
    }
    const int site = SiteChooser()(form, m_currentSiteId);
    if (site <= 0 || site == m_currentSiteId)
        return;

    // What the change replaces: a change that fails half-way (the server goes away
    // during it) puts all of it back, so that the window, the chooser, the server's
    // session and the next refresh agree on one site again.
    const int oldSite = m_currentSiteId;
    const int oldOwnSite = m_ownSiteId;
    const qiro::LoginRecord oldLogin = qiro::CurrentLoginData();
    const TOwnSiteData oldOwnSiteData = m_ownSiteData;
    const int oldBrand = m_currentBrandId;
    const QString oldBrandName = m_currentBrandName;
    const QString oldSiteName = form ? form->e_site->text() : QString();
    TZRpcClientDBSession *poll = pollSession();
    // These flags record how far the server side got, so that the catch block sends back only what
    // was changed.
    bool serverMoved = false;
    bool pollMoved = false;
    bool brandTold = false;
    try {
        // The main session goes first. If it refuses, nothing local has changed and the flags are
        // all false, so no call is made to restore the server.
        m_session->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {site});
        serverMoved = true;
        if (poll) {
            poll->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {site});
            pollMoved = true;
        }
        // The site is held in three places: the current site, the own site and the global login
        // record. They must change together, and SetOwnSiteData comes after them so that it runs
        // with the new ids in place.
        m_currentSiteId = site;
        m_ownSiteId = site;
        qiro::LoginRecord login = oldLogin;
        login.SiteId = site;
        qiro::SetLoginData(login);
        SetOwnSiteData(QVariant());

        // The site's own lists come from this module; without it `brands` stays null and counts as
        // an empty list below.
        Tbase_datas_modul *base = Tbase_datas_modul::Instance();
        // The new site's brands are read before the window changes.
        TDataSet *brands = nullptr;
        if (base) {
            TDataSource *source = base->GetSystemBrandsDS(site, true);
            brands = source ? source->DataSet() : nullptr;
        }
        if (base && form) {
            TDataSource *user = base->GetUserSitesDS();
            TDataSet *sites = user ? user->DataSet() : nullptr;
            if (locateInt(sites, QStringLiteral("site_id"), site))
                form->ShowSiteName(dataSetText(sites, QStringLiteral("site_name")));
        }
        // Child windows were opened under the old site, so they are closed before the menu is
        // rebuilt. A failure further down does not reopen them.
        if (form)
            CloseChildModuleForms(form);
        if (base) {
            // The cached rows of these lookups were read under the old site; invalidating them
            // keeps them from being offered under the new one.
            for (const char *name : {"get_cash", "get_stock", "get_labour_category", "get_site_y"})
                base->InvalidateLookupDSAll(QString::fromLatin1(name));
        }
        setApplicationIconColor();
        setMainFormScreenInfo(true, true);
        if (form)
            form->RefreshMainMenu(false);

        // A brand the new site does not have is dropped on both sides: the server must
        // not go on filtering by a brand the window no longer shows, and the menu follows.
        if (m_currentBrandId != 0 && !locateInt(brands, QStringLiteral("brand_id"), m_currentBrandId)) {
            // Set before the call, not after: SetSessionBrand can fail when the main session has
            // already taken the new brand and the poll session has not. The old brand must be sent
            // back in that case too.
            brandTold = true;
            SetSessionBrand(0, true, 0);
        }
        const int count = brands ? brands->RecordCount() : 0;
        if (form) {
            // The brand field is shown only when there is something to choose. With two or more
            // brands it appears, and the right to modify the brand decides whether its button and
            // menu item work.
            const bool several = count >= 2;
            form->e_brand->setVisible(several);
            form->l_brand->setVisible(several);
            if (several) {
                const bool button = HasRight(QStringLiteral("modify_system_brand"), false);
                form->e_brand->SetButtonVisible(button);
                if (QAction *item = form->MenuItem(QStringLiteral("mi_brand_select"))) {
                    item->setVisible(true);
                    item->setEnabled(button);
                }
            }
        }
        // A lone brand is taken without asking. Coming from brand 5 to a site that has only brand
        // 8, the code above sends 0 first and this sends 8; coming from brand 8, only this call is
        // made.
        if (count == 1) {
            brands->First();
            brandTold = true;
            SetSessionBrand(dataSetInt(brands, QStringLiteral("brand_id")), true, 1);
        }
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelWarning, this,
                       QStringLiteral("Changing to site %1 failed: %2").arg(site).arg(e.Message()));
        // The local state goes back before the server is called, so the program is on the old site
        // again even when the server cannot be reached.
        m_currentSiteId = oldSite;
        m_ownSiteId = oldOwnSite;
        qiro::SetLoginData(oldLogin);
        m_ownSiteData = oldOwnSiteData;
        SetCurrentBrand(oldBrand, oldBrandName);
        // The server's sessions go back where the window is; when the server is still
        // away this fails too, and the log says so.
        const auto restore = [this](TZRpcClientDBSession *session, const char *method, int value) {
            try {
                session->Call(QString::fromLatin1(method), {value});
            } catch (const Exception &again) {
                Logger->LogObj(qiro::LevelWarning, this,
                               QStringLiteral("Restoring %1 on the server failed: %2")
                                   .arg(QString::fromLatin1(method), again.Message()));
            }
        };
        if (serverMoved)
            restore(m_session, "ClientSupportInterface.set_session_site", oldSite);
        if (pollMoved && poll)
            restore(poll, "ClientSupportInterface.set_session_site", oldSite);
        // The old brand is sent to both sessions, since the flag does not tell which of them had
        // taken the new one.
        if (brandTold) {
            restore(m_session, "ClientSupportInterface.set_session_brand", oldBrand);
            if (poll)
                restore(poll, "ClientSupportInterface.set_session_brand", oldBrand);
        }
        if (form) {
            form->ShowSiteName(oldSiteName);
            form->ShowBrandName(oldBrandName);
        }
        setMainFormScreenInfo(true, true);
        if (form)
            form->RefreshMainMenu(false);
        // The site name comes from the window's field as it was before the change; when that was
        // empty, the saved own site data supplies it.
        ShowShellMessage(FormatB(GetLangText(0, QStringLiteral("A telephely nem váltható, a program a(z) %s "
                                                               "telephelyen marad.%b%s")),
                                 {oldSiteName.isEmpty() ? oldOwnSiteData.name : oldSiteName, e.Message()}));
    }
}

// The code 999 counts as not declared, just like an empty or blank one.
bool Tdata_mod::checkSiteCode()
{
    const QString code = m_ownSiteData.code;
    if (code == QLatin1String("999") || code.trimmed().isEmpty()) {
        ShowShellMessage(
            GetLangText(1010861, QStringLiteral("Site code must be declared, please contact your "
                                                "system administrator!")));
        return false;
    }
    return true;
}

// Loads the settings the server keeps for this terminal, then applies those that concern the main
// window. The terminal is found by the Windows user and computer name, and its id, 0 when the
// answer has none, selects the rows.
bool Tdata_mod::getIniFileData()
{
    const QVariant terminal = m_session->Call(QStringLiteral("ClientSupportInterface.get_terminal_data"),
                                              {QVariant(), GetWindowsUserName(), GetWindowsComputerName()});
    m_terminalId = JsonReadInt(terminal, QStringLiteral("terminal_id"), 0);

    const QVariant reply =
        m_session->Call(QStringLiteral("ClientSupportInterface.get_ini_file_data"), {m_terminalId});
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);

    // Lookups by section and code, in any letter case.
    struct Row
    {
        QString str;
        bool flag = false;
        int num = 0;
    };
    QHash<QString, Row> values;
    QList<TShortcutRow> shortcuts;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString section = dataSetText(&rows, QStringLiteral("section"));
        const QString code = dataSetText(&rows, QStringLiteral("code"));
        Row row;
        row.str = dataSetText(&rows, QStringLiteral("str_value"));
        // A row's flag counts as set when its field holds any text at all.
        row.flag = !dataSetText(&rows, QStringLiteral("flag")).isEmpty();
        TField *num = rows.FieldByName(QStringLiteral("num_value"));
        // The number is read as a float and cut to an integer, so 12.9 becomes 12; a null or
        // missing field gives 0.
        row.num = num && !num->IsNull() ? int(num->AsFloat()) : 0;
        // Section "Vnkini_Store" with code "xls_dir" becomes "VNKINI_STORE/XLS_DIR". Direct
        // lookups into `values` must therefore use upper-case keys.
        const QString key = section.toUpper() + u'/' + code.toUpper();
        // The first row of a key wins and later duplicates are ignored. The shortcut list below
        // does take every row of its two sections, in server order and with the original letter
        // case.
        if (!values.contains(key))
            values.insert(key, row);
        if (section.compare(QLatin1String("SHORTCUTS"), Qt::CaseInsensitive) == 0 ||
            section.compare(QLatin1String("GLOBAL_SHORTCUTS"), Qt::CaseInsensitive) == 0)
            shortcuts.append({section, code, row.str});
    }
    // Upper-cases the code itself, so callers may write it in any case. A key that is not there
    // yields a default Row: empty text, a false flag and 0.
    auto text = [&](const char *code) {
        return values.value(QStringLiteral("VNKINI_STORE/") + QString::fromLatin1(code).toUpper()).str;
    };
    auto flag = [&](const char *code) {
        return values.value(QStringLiteral("VNKINI_STORE/") + QString::fromLatin1(code).toUpper()).flag;
    };
    TIniFileValues v;
    v.edifact_imp_dir = text("edifact_imp_dir");
    v.billing_data_imp_dir = text("billing_data_imp_dir");
    v.reactsr_export_dir = text("reactsr_export_dir");
    v.rapidip_dir = text("rapidip_dir");
    v.rapidip_dir_v = text("rapidip_dir_v");
    v.rapidip_dir_s = text("rapidip_dir_s");
    v.sap_export_dir = text("sap_export_dir");
    v.export_dir = text("export_dir");
    v.xls_dir = text("xls_dir");
    v.last_importfile = text("last_importfile");
    v.default_year = values.value(QStringLiteral("VNKINI_STORE/DEFAULT_YEAR")).num;
    v.eEwanpiPath = text("eEwanpiPath");
    v.quick_login_enabled = flag("quick_login_enabled");
    v.quick_login_on_transactions = flag("quick_login_on_transactions");
    v.debug = values.value(QStringLiteral("ZENTHOAPI/DEBUG")).num;
    m_iniValues = v;
    // May be 0 when no default year is stored; checkLocalCurrentYear then takes the central year.
    m_currentYear = v.default_year;

    if (TMainForm *form = TMainForm::Instance()) {
        // The menu has to exist before the shortcuts are loaded for its items.
        form->EnsureMenu();
        LoadShortcuts(form, shortcuts);
    }
    // Comes after the loaded shortcuts, so that a key already in use by then is not taken over by
    // the built-in one.
    RegisterMainHotKeys();
    return true;
}

void Tdata_mod::RegisterMainHotKeys()
{
    TMainForm *form = TMainForm::Instance();
    if (!form)
        return;
    const std::pair<const char *, const char *> keys[] = {{"F1", "mi_help"},
                                                          {"F10", "relogin"},
                                                          {"F11", "miRiportError"},
                                                          {"F12", "mi_partsearch"},
                                                          {"CTRL+R", "mi_refresh"}};
    for (const auto &[key, item] : keys) {
        const QKeySequence shortcut = TextToShortCut(QString::fromLatin1(key));
        // A key that is already in use is left alone, which also keeps a repeated call from
        // registering a key that is still held.
        if (IsGlobalHotKeyUsed(shortcut))
            continue;
        if (QAction *action = form->MenuItem(QString::fromLatin1(item)))
            RegisterGlobalHotKey(shortcut, action);
    }
}

// Rebuilds the status panels, the brand and site fields and the caption from the current state, so
// it can be called again after any change. Everything optional is hidden first and shown again
// only where its condition holds.
void Tdata_mod::setMainFormScreenInfo(bool loggedIn, bool connected)
{
    TMainForm *form = TMainForm::Instance();
    if (!form)
        return;
    form->pnlBrand->setVisible(false);
    form->e_brand->setVisible(false);
    form->l_brand->setVisible(false);
    form->e_site->setVisible(false);
    form->lb_site->setVisible(false);
    // Before the login the menu need not be made only to hide two of its items.
    for (const char *item : {"mi_brand_select", "mi_site_select"})
        if (QAction *a = loggedIn ? form->MenuItem(QString::fromLatin1(item))
                                  : form->BuiltMenuItem(QString::fromLatin1(item)))
            a->setVisible(false);

    const QVariant info = CurrentServerInfo();
    QString dataSystem;
    QString connection;
    if (connected) {
        const QString instance = qiro::DocumentPathValue(info, QStringLiteral("instance.name")).toString();
        const QString host = qiro::DocumentPathValue(info, QStringLiteral("host.name")).toString();
        // The short site name goes in front of the code when there is one; otherwise the code
        // stands alone.
        if (!m_ownSiteData.short_name.isEmpty())
            dataSystem = AdvFormat(QStringLiteral("%s (%s) \r\n %s(%s)"),
                                   {instance, host, m_ownSiteData.short_name, m_ownSiteData.code});
        else
            dataSystem = AdvFormat(QStringLiteral("%s (%s) \r\n %s"), {instance, host, m_ownSiteData.code});
        connection = QStringLiteral("ON line");
    } else {
        dataSystem = GetLangText(-30253, QStringLiteral("Nincs bejelentkezve"));
        connection = QStringLiteral("OFF line");
    }

    QString userText;
    QString yearText;
    if (loggedIn && connected) {
        TDataSet *brands = BrandList();
        // A single brand needs no field. With more, the field shows the brand even to a user
        // without the right to change it, whose button and menu item are switched off.
        if (brands && brands->RecordCount() > 1) {
            form->e_brand->setVisible(true);
            form->l_brand->setVisible(true);
            const bool button = HasRight(QStringLiteral("modify_system_brand"), false);
            form->e_brand->SetButtonVisible(button);
            if (QAction *a = form->MenuItem(QStringLiteral("mi_brand_select"))) {
                a->setVisible(true);
                a->setEnabled(button);
            }
        }
        Tbase_datas_modul *base = Tbase_datas_modul::Instance();
        TDataSource *all = base ? base->GetSystemSitesDS() : nullptr;
        // Two different lists decide here: the system's sites whether the field is shown, the
        // user's own sites whether it can be changed. With three sites in the system and one for
        // the user, the site is shown without a working button.
        if (all && all->DataSet() && all->DataSet()->RecordCount() > 1) {
            form->e_site->setVisible(true);
            form->lb_site->setVisible(true);
            TDataSource *own = base->GetUserSitesDS();
            const bool button = own && own->DataSet() && own->DataSet()->RecordCount() > 1;
            form->e_site->SetButtonVisible(button);
            if (QAction *a = form->MenuItem(QStringLiteral("mi_site_select"))) {
                a->setVisible(true);
                a->setEnabled(button);
            }
        }
        // isHidden is used because isVisible would be false for both fields here: their panel was
        // hidden above, and a child of a hidden parent is not visible. isHidden reports the
        // field's own setting.
        form->pnlBrand->setVisible(!form->e_brand->isHidden() || !form->e_site->isHidden());
        userText = m_loggedUserData.displayname;
        // The login name is added only when it differs from the display name, as in "Display Name
        // (login)".
        if (m_loggedUserData.displayname != m_loggedUserData.username)
            userText += QStringLiteral(" (") + m_loggedUserData.username + u')';
        yearText = QString::number(m_currentYear);
        form->SetMenuAttached(true);
    } else {
        userText = GetLangText(-30254, QStringLiteral("Nem hitelesített"));
        // Without a login there is no working year to show, so the calendar year of the clock
        // stands in.
        yearText = QString::number(qiro::ClockToday().year());
        form->SetMenuAttached(false);
    }

    form->SetPanelText(1, AdvFormat(QStringLiteral("%s %s"),
                                    {GetLangText(1000311, QStringLiteral("Ügyintéző:")), userText}));
    form->SetPanelText(2, AdvFormat(QStringLiteral("%s %s"),
                                    {GetLangText(1000312, QStringLiteral("Adatrendszer:")), dataSystem}));
    QString clientVersion;
    if (TZApplicationCore *c = core()) {
        clientVersion = c->Config().Version;
        const QString branch = c->Config().Branch;
        // Builds from the two usual branches show the bare version; any other branch name is
        // appended after a hyphen, so branch "test" adds "-test".
        if (!branch.isEmpty() && branch != QLatin1String("master") && branch != QLatin1String("development"))
            clientVersion += u'-' + branch;
    }
    form->SetPanelText(3, AdvFormat(QStringLiteral(" Server verzió: %s; %s: %s,"),
                                    {qiro::DocumentPathValue(info, QStringLiteral("meta.version")).toString(),
                                     QStringLiteral("Cliens verzió"), clientVersion}));
    form->SetPanelText(4, AdvFormat(QStringLiteral("%s: %s"), {connection, QString()}));
    form->SetPanelText(5, AdvFormat(QStringLiteral("%s %s"),
                                    {GetLangText(1000929, QStringLiteral("Aktuális év :")), yearText}));

    // The second test also covers a panel that is switched on while its window is not on screen
    // yet, so its dates are right when it appears.
    if (form->warnings_panel->isVisible() || !form->warnings_panel->isHidden()) {
        const QString closing = GetLangText(9002249, QStringLiteral("Zárás dátuma: %s"));
        form->DateZLabel2->SetText(AdvFormat(closing, {form->CloseDateYearText()}));
        form->DateZLabel3->SetText(AdvFormat(closing, {form->CloseDateVatText()}));
    }
    // The caption carries the same system text as the panel, plus the number of this program
    // instance, which tells several running windows apart.
    SetFormCaptionSuffix(
        AdvFormat(QStringLiteral(" - %s | %s %d"),
                  {dataSystem, GetLangText(1006081, QStringLiteral("Instance:")), ProgramInstanceNumber()}));
}

// Needs both socket mode and a configured address; otherwise the normal main panels stay as they
// are.
void Tdata_mod::initMainWindowBrowser()
{
    TZApplicationCore *c = core();
    if (!c || !c->Config().SocketMode)
        return;
    const QString url = GetSysParamStr(QStringLiteral("main_window_url"));
    TMainForm *form = TMainForm::Instance();
    if (url.isEmpty() || !form)
        return;
    form->pnlMainTop->setVisible(false);
    form->pnlMainClient->setVisible(false);
    form->AddressBar->setVisible(true);
    form->UrlEdit->setText(url);
}

void Tdata_mod::setApplicationHelpFile()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // The order is the preference: the first file that exists in the program folder wins. When
    // none does, m_helpFile keeps its value.
    for (const char *name : {"QIRO2M.CHM", "QIRO2.CHM", "QIRO.CHM"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(path)) {
            m_helpFile = path;
            return;
        }
    }
}

// Paints the white parts of an icon in `color`. Which pixels count as white is read from
// `original`, not from `icon`, so an icon that has already been coloured can be coloured again.
QImage Tdata_mod::RecolorIcon(const QImage &icon, const QImage &original, const QColor &color)
{
    // Converted to 32 bits because setPixel takes a colour value only in such formats; in an
    // indexed image it would expect a table index.
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage base = original.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    // Bounded by both images, so differing sizes are allowed; pixels outside the smaller one stay
    // unchanged.
    for (int y = 0; y < out.height() && y < base.height(); ++y)
        for (int x = 0; x < out.width() && x < base.width(); ++x) {
            const QRgb pixel = base.pixel(x, y);
            // Only exact white that is not fully transparent matches, so a near white such as
            // FEFEFE stays. The replaced pixel keeps the alpha of `icon`, which preserves soft
            // edges.
            if (qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) == (white & 0xFFFFFF))
                out.setPixel(x, y, qRgba(color.red(), color.green(), color.blue(), qAlpha(out.pixel(x, y))));
        }
    return out;
}

void Tdata_mod::setApplicationIconColor()
{
    // The parameter holds a Windows colour value: red in the low byte.
    const int value = GetSysParamInt(QStringLiteral("icon_color"));
    // The value 255 gives pure red, and 0xFF8000 gives red 0, green 128 and blue 255.
    const QColor color(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    TMainForm *form = TMainForm::Instance();
    // The icon is remade only when the colour differs from the last one, and starts from the
    // original, so colours do not build up over several brand changes.
    if (color != m_lastIconColor && form) {
        const QImage original = form->OriginalIcon();
        if (!original.isNull()) {
            const QIcon icon(QPixmap::fromImage(RecolorIcon(original, original, color)));
            form->setWindowIcon(icon);
            QApplication::setWindowIcon(icon);
            if (TZApplicationCore *c = core(); c && c->MainWindow())
                c->MainWindow()->setWindowIcon(icon);
        }
    }
    if (form) {
        const bool coloured =
            GetSysParamFlag(QStringLiteral("istestsys")) || GetSysParamFlag(QStringLiteral("mainmenu_color"));
        // The background takes the colour only when one of the two flags is set; otherwise it
        // returns to the fixed grey, which also undoes an earlier colouring.
        form->SetBackgroundColor(coloured ? color : QColor(0x91, 0x90, 0x90));
    }
    m_lastIconColor = color;
}

int Tdata_mod::ApplyGlobalOfficeKind()
{
    // 0 and 1 both mean Microsoft Office; the office documents follow this kind.
    return GetSysParamInt(QStringLiteral("global_office_kind")) == 2 ? 1 : 0;
}

// Settles the working year between this terminal and the central system. A local 0 takes the
// central year silently. Local 2023 against central 2024 asks the user, and only a yes changes the
// year and writes it to the profile. A central 0 is treated as unknown and leaves the local year
// alone.
void Tdata_mod::checkLocalCurrentYear()
{
    const int central = m_systemData.qiro_system_current_year;
    int local = m_currentYear;
    if (local == 0) {
        local = central;
    } else if (central != 0 && local != central) {
        if (AskShellQuestion(
                FormatB(GetLangText(1000879, QStringLiteral("The system date is %s. The local "
                                                            "\"current year\" is %s. Do you want to set "
                                                            "the local current year to the central?")),
                        {QString::number(central), QString::number(local)}))) {
            local = central;
            ProfileWriteInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"), local);
        }
    }
    m_currentYear = local;
    if (TMainForm *form = TMainForm::Instance())
        form->SetPanelText(
            5, AdvFormat(QStringLiteral("%s %s"),
                         {GetLangText(1000929, QStringLiteral("Aktuális év :")), QString::number(local)}));
}

// Shows at most one notice. When the registered opener returns true the matter is settled there;
// when it is not registered or returns false, the plain message is shown.
void Tdata_mod::checkSuspendedVouchers()
{
    const int count = JsonReadInt(m_initData, QStringLiteral("suspended_vouchers_count"), 0);
    if (count == 0)
        return;
    const QString text = FormatB(
        GetLangText(1010833, QStringLiteral("You have %s suspended vouchers older than %s "
                                            "days. Please check menu Vouchers -> "
                                            "Suspended.")),
        {QString::number(count), QString::number(GetSysParamInt(QStringLiteral("voucher_warning_day")))});
    // The parts area asks whether to open the suspended vouchers now; without it the
    // user is told and the chain goes on.
    if (TModuleOpeners::IsRegistered(QStringLiteral("AskResumeSuspendedVouchers")) &&
        TModuleOpeners::Call(TMainForm::Instance(), QStringLiteral("AskResumeSuspendedVouchers"), {text},
                             QStringLiteral("parts")))
        return;
    ShowShellMessage(text);
}

// Only warns: nothing is returned, so a missing bank does not stop the login chain.
void Tdata_mod::checkDefaultBank()
{
    if (m_ownSiteData.default_bank_id == 0)
        ShowShellMessage(GetLangText(1000877, QStringLiteral("Alapértelmezett bankszámla kötelező!")));
}

// Zero or a negative parameter means no idle timer. Minutes become milliseconds, 15 giving 900000;
// the product fits an int up to 35791 minutes.
void Tdata_mod::initIdleTimerProc()
{
    const int minutes = GetSysParamInt(QStringLiteral("idle_timer"));
    if (minutes <= 0)
        return;
    SetIdleTimerCallback([this] { OnIdleTimeout(); });
    ConfigureIdleTimer(minutes * 60000, true);
}

// With quick login enabled, true means the user logged in again or the program is terminating, and
// false that the session user was logged out. Without it the login dialog is shown and the result
// is false.
bool Tdata_mod::OnIdleTimeout()
{
    if (m_iniValues.quick_login_enabled) {
        if (RequireReLogin(true) || m_terminating)
            return true;
        // The pending document is dropped before the logout, so it does not wait for whoever logs
        // in next.
        m_pending = TPendingDocument();
        LogoutSessionUser();
        return false;
    }
    qiro::LoginRecord login = qiro::CurrentLoginData();
    // The password is removed from the global login record before the dialog opens; the dialog
    // gets the user name and an empty password.
    login.Password.clear();
    qiro::SetLoginData(login);
    QString name = login.UserName;
    QString password;
    ShowLoginDialog(name, password, true, true);
    return false;
}

// Passes a listed rate through and turns everything else into 2400: 9600 stays 9600, while 0 or
// 31250 becomes 2400. The rate 2400 is not in the table but comes out right through the same
// fallback.
int Tdata_mod::BaudRateOf(int rate)
{
    static const int rates[] = {110,   300,   600,   1200,  4800,   9600,   14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int r : rates)
        if (r == rate)
            return r;
    return 2400;
}

// A terminal without a configured port leaves the port name and rate as they were, unlike
// ApplyTerminalComPort, which overwrites both.
void Tdata_mod::InitTerminalComPort()
{
    if (m_terminalData.rfid_pcomm_port.isEmpty())
        return;
    m_comPortName = m_terminalData.rfid_pcomm_port;
    m_comPortBaudRate = BaudRateOf(m_terminalData.rfid_baud_rate);
}

// Takes over changed terminal data while the program runs, updating the member copy and the global
// one together so that they do not drift apart.
void Tdata_mod::ApplyTerminalComPort(const TTerminalData &data)
{
    m_terminalData = data;
    ::SetTerminalData(m_terminalData);
    m_comPortName = m_terminalData.rfid_pcomm_port.trimmed();
    m_comPortBaudRate = BaudRateOf(m_terminalData.rfid_baud_rate);
    // An open port keeps the line it has; the next reader opens it with the new settings.
    if (m_com && !m_com->Device()->isOpen()) {
        // An empty name becomes com1 for the port object only; m_comPortName stays empty.
        m_com->SetPortName(m_comPortName.isEmpty() ? QStringLiteral("com1") : m_comPortName);
        m_com->SetBaudRate(m_comPortBaudRate);
    }
}

// `session` decides whether anything is sent, since it must exist and be connected. The call
// itself goes to the application core's current session when there is one, and to `session`
// otherwise.
void Tdata_mod::SetSessionLanguage(TZRpcClientDBSession *session, int languageNumber)
{
    if (!session || !session->Connected())
        return;
    TZApplicationCore *c = core();
    TZRpcClientDBSession *target = c && c->CurrentSession() ? c->CurrentSession() : session;
    target->Call(QStringLiteral("ClientSupportInterface.set_session_language"), {languageNumber});
}

// The timers belong to the main window's job watch, so without a main window there is nothing to
// stop. RestartMainFormTimers is the counterpart under the same condition.
void Tdata_mod::StopMainFormTimers()
{
    if (TMainForm *form = TMainForm::Instance())
        form->JobWatch()->StopMainFormTimers();
}

void Tdata_mod::RestartMainFormTimers()
{
    if (TMainForm *form = TMainForm::Instance())
        form->JobWatch()->RestartMainFormTimers();
}

// The job is watched by the main window; when there is none, the id is not kept anywhere and the
// job goes unwatched.
void Tdata_mod::AddServerJob(const QString &jobId)
{
    if (TMainForm *form = TMainForm::Instance())
        form->JobWatch()->AddJob(jobId);
}
