#include "crm/crmmodule.h"

#include "crm/nameday.h"
#include "crm/ziztemplates.h"
#include "shell/moduleopeners.h"

void RegisterCrmModule()
{
    TModuleOpeners::Register(QStringLiteral("Open_ziz_template"), [](QWidget *, const QVariantList &) {
        ShowZizTemplates();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_nameday"), [](QWidget *, const QVariantList &) {
        ShowNamedayWindow();
        return true;
    });
}
