/*
 * Answers what an error report asks about the running session by forwarding each question to the
 * data module given at installation. The install function wraps that module in one adapter object
 * and registers it as the error report services. Once the module is gone the answers turn into
 * false, an empty string or an empty QVariant, with two exceptions: the rights check does not
 * consult the module, and the session is then taken from the base class.
 */
#include "shell/errorreportservices.h"

#include "base/jsondoc.h"
#include "framework/ui/tvxdatamodule.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QPointer>

namespace {

class ShellErrorReportServices : public qiro::ErrorReportServices
{
public:
    explicit ShellErrorReportServices(Tdata_mod *dataModule) : m_dm(dataModule) {}

    bool SysParamFlag(const QString &code) const override { return m_dm && m_dm->GetSysParamFlag(code); }
    QString SysParamStr(const QString &code) const override
    {
        return m_dm ? m_dm->GetSysParamStr(code) : QString();
    }
    bool CheckInterface(const QString &name, const QString &kind) const override
    {
        return m_dm && m_dm->CheckInterface(name, QString(), kind);
    }
    // The leading :: selects the global function; without it the name would find this one-argument
    // member and the call would not compile.
    bool HasRight(const QString &right) const override { return ::HasRight(right, false); }
    TZRpcClientDBSession *AppSession() const override
    {
        return m_dm ? m_dm->GetAppSession() : ErrorReportServices::AppSession();
    }
    QVariant LoggedInUser() const override { return initPart("logged_user_data"); }
    QVariant OwnSite() const override { return initPart("own_site_data"); }
    QVariant SystemData() const override { return initPart("system_data"); }
    QString SystemLangIsoCode() const override
    {
        return m_dm ? m_dm->CurrentLanguageData().language_iso_code : QString();
    }
    QString SessionBrand() const override { return m_dm ? m_dm->CurrentBrandName() : QString(); }
    QString ProfileReadString(const QString &section, const QString &key) const override
    {
        return m_dm ? m_dm->ProfileReadString(section, key, QString()) : QString();
    }
    void ProfileWriteString(const QString &section, const QString &key, const QString &value) override
    {
        if (m_dm)
            m_dm->ProfileWriteString(section, key, value);
    }

private:
    // Shared reader of the three start-up data getters; name is the entry looked up in InitData.
    QVariant initPart(const char *name) const
    {
        return m_dm ? JsonReadVar(m_dm->InitData(), QString::fromLatin1(name)) : QVariant();
    }

    // QPointer turns null when the module is destroyed, so a report raised during shutdown meets
    // the null checks above and not a dangling pointer.
    QPointer<Tdata_mod> m_dm;
};

} // namespace

void qiro::InstallShellErrorReportServices(Tdata_mod *dataModule)
{
    SetErrorReportServices(std::make_shared<ShellErrorReportServices>(dataModule));
}
