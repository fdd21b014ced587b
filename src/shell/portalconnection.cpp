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

TYRC_Data_Mod::TYRC_Data_Mod(Tdata_mod *dm)
    : ds_bordertype(std::make_unique<TZRpcClientDBDataset>()), ds_artgroups(std::make_unique<TZRpcClientDBDataset>()),
      m_dm(dm)
{
}

TYRC_Data_Mod::~TYRC_Data_Mod() = default;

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

QVariant PortalCall(const QString &method, const QVariantList &params, bool wait)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return {};
    std::unique_ptr<Tfrm_Connecting> window;
    if (wait) {
        window = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->ZProgressBar1->setVisible(false);
        window->Label2->setText(GetLangText(1001434, QStringLiteral("Please wait!")));
        window->show();
        QCoreApplication::processEvents();
    }
    return dm->GetAppSession()->Call(method, params);
}

bool EnsurePortalConnection()
{
    if (TYRC_Data_Mod::Instance())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    auto module = std::make_unique<TYRC_Data_Mod>(dm);
    const QVariant login =
        PortalCall(QStringLiteral("connectclient.login_by_usr_id"), {dm->LoggedUserData().id});
    const int res = pcInt(login, "res");
    if (res != 1) {
        if (res == 3)
            qiro::detail::ShowShellMessage(GetLangText(2050031, QStringLiteral("Nesprávne heslo !")));
        else
            qiro::detail::ShowShellMessage(GetLangText(2050030, QStringLiteral("Zadané užívateľské meno neexistuje !")));
        return false;
    }
    module->username = pcText(login, "username");
    module->userid = pcInt(login, "userid");
    module->site_id = pcInt(login, "site_id");
    module->brand_id = pcInt(login, "brand_id");
    module->cus_id = pcInt(login, "cus_id");
    module->cus_name = pcText(login, "cus_name");
    const QVariant cache = PortalCall(QStringLiteral("connectclient.GetClientCache"), {});
    module->ds_artgroups->LoadJsonResult(JsonReadVar(cache, QStringLiteral("artgroups")));
    module->ds_bordertype->LoadJsonResult(JsonReadVar(cache, QStringLiteral("buyerordertypes")));
    module->borderprefix = pcText(cache, "borderprefix");
    pcInstance() = std::move(module);
    return true;
}
