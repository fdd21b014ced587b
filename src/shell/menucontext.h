#pragma once
// The answers the main menu's rules get about the logged-in session: rights, system
// parameters of the session's brand and site, installed interfaces, the brand shown in
// the main window, the start-up data and the accounting module's state.

#include "shell/menurules.h"

#include <QHash>
#include <QPointer>
#include <functional>

class Tdata_mod;
class TMainForm;

class TShellMenuContext : public TMenuRuleContext
{
public:
    TShellMenuContext(Tdata_mod *dataModule, TMainForm *form);

    bool HasRight(const QString &name) override;
    bool SysParamFlag(const QString &name) override;
    int SysParamInt(const QString &name) override;
    QString SysParamStr(const QString &name) override;
    bool HasInterface(const QString &name) override;
    QString BrandText() override;
    QString SystemBrandsStr() override;
    QString AccountingParam(const QString &name) override;
    QString OwnSiteCode() override;
    bool SupportLevel1() override;
    bool AccountingLoginAllowed() override;
    bool EbankingOn() override;
    bool ErrorReportingActive() override;
    bool TranslationModeOn() override;
    bool OnlineInvoiceActive() override;
    bool ZizOrEmailEnabled() override;
    bool OwnSiteIsCentral() override;
    bool SessionBrandChosen() override;
    bool UniqueIdentifierQrSuppliers() override;
    bool Check(const QString &name) override;

    // Set by the accounting login check of the menu creation.
    void SetAccountingLoginAllowed(bool allowed) { m_accountingLogin = allowed; }
    // The accounting module's text parameters (empty until the accounting menu loads them).
    void SetAccountingParams(const QHash<QString, QString> &params) { m_accountingParams = params; }
    // Named special conditions; an unknown name is false.
    void SetCheck(const QString &name, std::function<bool()> check)
    {
        m_checks.insert(name, std::move(check));
    }

private:
    QPointer<Tdata_mod> m_dm;
    TMainForm *m_form;
    bool m_accountingLogin = false;
    QHash<QString, QString> m_accountingParams;
    QHash<QString, std::function<bool()>> m_checks;
};
