#include "vehiclesales/common/cardoffice.h"

#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"

#include <QString>
#include <QWidget>

TZOVLocalProvider *CreateCardOfficeProvider(QWidget *owner, QWidget *chooserParent, TZOVChooser *&chooser,
                                            const std::function<void()> &kindChanged)
{
    RegisterOfficePackages();
    auto *provider = new TZOVLocalProvider(owner);
    provider->AddKindListener(owner, [kindChanged](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) { kindChanged(); });
    provider->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    provider->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    provider->OnWordProcessorNotInstalled = [](TZOVOfficeProvider *) {};
    chooser = new TZOVChooser(chooserParent);
    chooser->setObjectName(QStringLiteral("ZOVChooser1"));
    chooser->SetProvider(provider);
    return provider;
}

TZcxGridDBTableView *CreateCardTemplateView(TZcxGrid *grid, TDataSource *templates)
{
    return qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Sablon megnevezés"), true},
         {QStringLiteral("SABLON_CODE"), 0, QStringLiteral("Sablon kód")},
         {QStringLiteral("SABLON_ID"), 0, QStringLiteral("Sablon azonosító")},
         {QStringLiteral("DATUM"), 0, QStringLiteral("Módosítás")},
         {QStringLiteral("USER_NAME"), 0, QStringLiteral("Felhasználó")},
         {QStringLiteral("STAND_R"), 0, QStringLiteral("Stand_R")}},
        templates);
}
