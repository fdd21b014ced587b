// The vehicle price-list maintenance opens the plug-in by name: the program's modules register
// the opener, which shows the plug-in's main window.

#include "chooserfixture.h"
#include "programmodules.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "shell/moduleopeners.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceListPlugin, ItsEntryOpensTheMainWindowOfThePlugin)
{
    RegisterProgramModules();
    qiro::test::MessageDialogRecorder dialogs;
    int mode = 0;
    choosertest::OnModal<nuxo::TZAMainFrm> answer([&](nuxo::TZAMainFrm *w) {
        mode = w->CurrentMode()->ModeKind();
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowVehiclePriceListPlugin"),
                                     {QStringLiteral("HU"), true}, QStringLiteral("vehicles")));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    nuxo::ResetPluginShared();
}

} // namespace
