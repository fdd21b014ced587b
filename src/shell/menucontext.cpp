#include "shell/menucontext.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zcomboedit.h"
#include "framework/ui/exceptiontrap.h"
#include "framework/ui/tvxdatamodule.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QVariant>

TShellMenuContext::TShellMenuContext(Tdata_mod *dataModule, TMainForm *form) : m_dm(dataModule), m_form(form)
{
    // The parts replenishment exchange serves a normal or a main site; a sub-site orders
    // through its main site and gets no menu of its own. An unanswered call hides it.
    SetCheck(QStringLiteral("sprint_site_status_ok"), [this] {
        TZRpcClientDBSession *session = m_dm ? m_dm->GetAppSession() : nullptr;
        if (!session)
            return false;
        const QVariant reply =
            session->Call(QStringLiteral("Sprint.sprint_site_status"), {m_dm->OwnSiteData().code});
        const QVariant status = reply.canConvert<qiro::NamedValueDocument>()
                                    ? reply.value<qiro::NamedValueDocument>().value(QStringLiteral("status"))
                                    : QVariant();
        bool number = false;
        const int value = status.toInt(&number);
        return number && (value == 0 || value == 2);
    });
}

bool TShellMenuContext::HasRight(const QString &name)
{
    return ::HasRight(name, false);
}

bool TShellMenuContext::SysParamFlag(const QString &name)
{
    return m_dm && m_dm->GetSysParamFlag(name);
}

int TShellMenuContext::SysParamInt(const QString &name)
{
    return m_dm ? m_dm->GetSysParamInt(name) : 0;
}

QString TShellMenuContext::SysParamStr(const QString &name)
{
    return m_dm ? m_dm->GetSysParamStr(name) : QString();
}

bool TShellMenuContext::HasInterface(const QString &name)
{
    return m_dm && m_dm->CheckInterface(name);
}

QString TShellMenuContext::BrandText()
{
    return m_form && m_form->e_brand ? m_form->e_brand->text() : QString();
}

QString TShellMenuContext::SystemBrandsStr()
{
    return m_dm ? m_dm->SystemBrandsStr() : QString();
}

QString TShellMenuContext::AccountingParam(const QString &name)
{
    return m_accountingParams.value(name);
}

QString TShellMenuContext::OwnSiteCode()
{
    return m_dm ? m_dm->OwnSiteData().code : QString();
}

bool TShellMenuContext::SupportLevel1()
{
    return m_dm && m_dm->HasSupportLevel1Role(false);
}

bool TShellMenuContext::AccountingLoginAllowed()
{
    return m_accountingLogin;
}

bool TShellMenuContext::EbankingOn()
{
    return m_dm && m_dm->EbankVisible();
}

bool TShellMenuContext::ErrorReportingActive()
{
    TTvxDataModule *module = TTvxDataModule::Instance();
    return module && module->Trap() && module->Trap()->Active();
}

bool TShellMenuContext::TranslationModeOn()
{
    TZLanguageSource *source = GetLanguageSource();
    return source && source->Editable();
}

bool TShellMenuContext::OnlineInvoiceActive()
{
    // The online-invoice reporting belongs to the invoicing area, which answers through
    // its neighbour service once it is built; without it the items stay hidden.
    return Check(QStringLiteral("online_invoice_active")) || TNeighbourServices::IsNavOnlineInvoiceActive();
}

bool TShellMenuContext::ZizOrEmailEnabled()
{
    // The data module answers it from the system parameters; no module needs to register it.
    return m_dm && m_dm->IsZizOrEmailEnabled();
}

bool TShellMenuContext::OwnSiteIsCentral()
{
    return m_dm && m_dm->OwnSiteData().id != 0 &&
           m_dm->OwnSiteData().id == m_dm->OwnSiteData().central_site_id;
}

bool TShellMenuContext::SessionBrandChosen()
{
    return m_dm && m_dm->CurrentBrandId() > 0;
}

bool TShellMenuContext::UniqueIdentifierQrSuppliers()
{
    return m_dm && m_dm->UniqueIdentifier() > 0;
}

bool TShellMenuContext::Check(const QString &name)
{
    const auto it = m_checks.constFind(name);
    if (it == m_checks.constEnd() || !*it)
        return false;
    try {
        return (*it)();
    } catch (...) {
        // A rule never raises: a check that cannot be answered hides its item.
        return false;
    }
}
