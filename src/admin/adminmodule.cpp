#include "admin/adminmodule.h"

#include "admin/aboutbox.h"
#include "admin/languagechooser.h"
#include "admin/worker.h"
#include "framework/ui/qirocore.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

void RegisterAdminModule()
{
    TMainForm::LanguageChooser() = [](QWidget *, int activeIndex) { return ChooseLanguage(activeIndex); };
    // The menu data pass the window class and the server-buttons flag.
    TModuleOpeners::Register(QStringLiteral("Open_rappversion"),
                             [](QWidget *owner, const QVariantList &args) {
                                 ShowAboutBox(owner, args.size() < 2 || args.at(1).toInt() != 0);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Tworker_frm"), [](QWidget *owner, const QVariantList &) {
        ShowWorkerRegister(owner);
        return true;
    });
    TQiroCore::AboutBox() = [](QWidget *owner) { ShowAboutBox(owner, false); };
}
