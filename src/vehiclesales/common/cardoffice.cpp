/*
 * Builds two parts of a vehicle card: the office provider wired to its chooser, and the grid view
 * of document templates. The provider has its listener and handlers in place before the chooser
 * receives it. The caller gets the provider as the return value and the chooser through the
 * reference parameter.
 */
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
    // The callback is copied into the listener, because the caller's reference may be gone when
    // the package changes.
    provider->AddKindListener(owner, [kindChanged](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) { kindChanged(); });
    // These three handlers do nothing, so a missing package, spreadsheet or word processor raises
    // no message from here.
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
        {{QStringLiteral("DESCRIPTION"), 2204101, QStringLiteral("Sablon megnevezés"), true},
         {QStringLiteral("SABLON_CODE"), 2204109, QStringLiteral("Sablon kód")},
         {QStringLiteral("SABLON_ID"), 2204145, QStringLiteral("Sablon azonosító")},
         {QStringLiteral("DATUM"), 2100013, QStringLiteral("Módosítás")},
         {QStringLiteral("USER_NAME"), 2204105, QStringLiteral("Felhasználó")},
         {QStringLiteral("STAND_R"), 2204107, QStringLiteral("Stand_R")}},
        templates);
}
