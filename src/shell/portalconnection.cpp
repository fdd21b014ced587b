/*
 * Holds the session's one portal connection, logs it in, and carries the portal calls with a
 * shared wait window. EnsurePortalConnection builds a module, fills it from the login answer and
 * the client cache, and stores it only when all of that has succeeded. The calls themselves go
 * over the global data module's sessions and do not need the stored module, which is why the login
 * can use them too. Showing and hiding the window is counted, so nested calls keep it up until the
 * outermost one ends.
 */
#include "shell/portalconnection.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>

#include <utility>

namespace {

std::unique_ptr<TYRC_Data_Mod> &pcInstance()
{
    static std::unique_ptr<TYRC_Data_Mod> instance;
    return instance;
}

int pcInt(const QVariant &reply, const char *name)
{
    return JsonReadVar(reply, QString::fromLatin1(name)).toInt();
}

QString pcText(const QVariant &reply, const char *name)
{
    return JsonReadVar(reply, QString::fromLatin1(name)).toString();
}

} // namespace

// The data module pointer is kept so that Instance can tell whether the session has changed since.
TYRC_Data_Mod::TYRC_Data_Mod(Tdata_mod *dm)
    : ds_bordertype(std::make_unique<TZRpcClientDBDataset>()), ds_artgroups(std::make_unique<TZRpcClientDBDataset>()),
      m_dm(dm)
{
}

// Defined here, where the dataset type is complete: the header only declares it, and the unique
// pointers need the full type to delete it.
TYRC_Data_Mod::~TYRC_Data_Mod() = default;

// Drops a stale connection as a side effect, so a pointer obtained here must not be kept across a
// change of session.
TYRC_Data_Mod *TYRC_Data_Mod::Instance()
{
    std::unique_ptr<TYRC_Data_Mod> &instance = pcInstance();
    // A connection of an earlier session is not this one's.
    if (instance && instance->m_dm != Tdata_mod::Instance())
        instance.reset();
    return instance.get();
}

void DropPortalConnection()
{
    pcInstance().reset();
}

namespace {

// Lives to the end of the process: a widget is never destroyed after the application.
QPointer<Tfrm_Connecting> &pcWindow()
{
    static QPointer<Tfrm_Connecting> window;
    return window;
}

int &pcWindowDepth()
{
    static int depth = 0;
    return depth;
}

} // namespace

Tfrm_Connecting *ConnectingWindow()
{
    QPointer<Tfrm_Connecting> &window = pcWindow();
    // The QPointer turns null when the window is deleted elsewhere, and the next use makes a new
    // one.
    if (!window) {
        window = new Tfrm_Connecting(nullptr);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->ZProgressBar1->setVisible(false);
        window->Label2->setText(GetLangText(1001434, QStringLiteral("Please wait!")));
    }
    return window.data();
}

void ShowConnectingWindow()
{
    ++pcWindowDepth();
    ConnectingWindow()->show();
    // Lets the window paint before a blocking call starts. Other pending events run here too, so
    // handlers may be entered before this returns.
    QCoreApplication::processEvents();
}

// With two shows, the first hide takes the depth from 2 to 1 and returns, the second takes it to 0
// and hides. A hide without a show leaves the depth at 0.
void HideConnectingWindow()
{
    // Shown around a call that shows it again: the outer one hides it.
    if (pcWindowDepth() > 0 && --pcWindowDepth() > 0)
        return;
    ConnectingWindow()->hide();
    QCoreApplication::processEvents();
}

TConnectingWindowScope::TConnectingWindowScope(const QString &caption)
{
    ShowConnectingWindow();
    if (!caption.isEmpty())
        ConnectingWindow()->setWindowTitle(caption);
    QCoreApplication::processEvents();
}

TConnectingWindowScope::~TConnectingWindowScope()
{
    HideConnectingWindow();
}

// The type is tested as well, so a JSON true or a number is not a yes.
bool PortalFlag(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("y");
}

namespace {

// Without a data module or session the result is an invalid QVariant and no window appears. Errors
// of the call itself pass on to the caller.
QVariant pcCall(bool poll, const QString &method, const QVariantList &params, bool wait)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return {};
    TZRpcClientDBSession *session = poll && dm->GetPollSession() ? dm->GetPollSession() : dm->GetAppSession();
    if (!session)
        return {};
    // The window goes with the call on every way out, an error included.
    if (wait)
        ShowConnectingWindow();
    // Set up after the show, so that each hide answers a show already counted.
    const auto hide = qScopeGuard([wait] {
        if (wait)
            HideConnectingWindow();
    });
    return session->Call(method, params);
}

} // namespace

QVariant PortalCall(const QString &method, const QVariantList &params, bool wait)
{
    return pcCall(false, method, params, wait);
}

QVariant PortalPollCall(const QString &method, const QVariantList &params, bool wait)
{
    return pcCall(true, method, params, wait);
}

void RefreshPortalClientCache(TYRC_Data_Mod &module)
{
    const QVariant cache = PortalCall(QStringLiteral("connectclient.GetClientCache"), {});
    for (const auto &[set, member] : {std::pair{module.ds_artgroups.get(), "artgroups"},
                                      std::pair{module.ds_bordertype.get(), "buyerordertypes"}}) {
        set->Close();
        set->LoadJsonResult(JsonReadVar(cache, QString::fromLatin1(member)));
        set->First();
    }
    module.borderprefix = pcText(cache, "borderprefix");
}

bool EnsurePortalConnection()
{
    if (TYRC_Data_Mod::Instance())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The module stays local until the end: a refused login or an exception destroys it, and the
    // next call tries the login again.
    auto module = std::make_unique<TYRC_Data_Mod>(dm);
    const QVariant login =
        PortalCall(QStringLiteral("connectclient.login_by_usr_id"), {dm->LoggedUserData().id});
    // 1 is success. An answer without a usable number reads as 0 and is refused silently.
    const int res = pcInt(login, "res");
    if (res != 1) {
        // Any other answer says nothing: the importer has told the user already or has
        // nothing to tell.
        if (res == 2)
            qiro::detail::ShowShellMessage(GetLangText(2050156, QStringLiteral("Zadané užívateľské meno neexistuje !")));
        else if (res == 3)
            qiro::detail::ShowShellMessage(GetLangText(2050157, QStringLiteral("Nesprávne heslo !")));
        return false;
    }
    module->username = pcText(login, "username");
    module->userid = pcInt(login, "userid");
    module->site_id = pcInt(login, "site_id");
    module->brand_id = pcInt(login, "brand_id");
    module->cus_id = pcInt(login, "cus_id");
    module->cus_name = pcText(login, "cus_name");
    module->self_site_name = pcText(login, "self_site_name");
    module->self_site = pcInt(login, "self_site");
    module->RightBuyerOrder = PortalFlag(JsonReadVar(login, QStringLiteral("yrc_buyer_order")));
    module->RightGwe = PortalFlag(JsonReadVar(login, QStringLiteral("yrc_gwe")));
    module->RightGweAdmin = PortalFlag(JsonReadVar(login, QStringLiteral("yrc_gwe_admin")));
    module->RightNcar = PortalFlag(JsonReadVar(login, QStringLiteral("yrc_ncar")));
    module->RightNewsAdmin = PortalFlag(JsonReadVar(login, QStringLiteral("yrc_news_admin")));
    RefreshPortalClientCache(*module);
    module->LoggedIn = true;
    pcInstance() = std::move(module);
    return true;
}
