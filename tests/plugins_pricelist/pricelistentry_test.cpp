// The vehicle price-list maintenance opens the plug-in by name: while the plug-in offers
// no window the call says that the function is not available, naming the vehicles area.

#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceListPlugin, ItsEntryAnswersNotAvailableWhileThePluginOffersNoWindow)
{
    RegisterProgramModules();
    qiro::test::MessageDialogRecorder dialogs;
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowVehiclePriceListPlugin"),
                                      {QStringLiteral("HU"), true}, QStringLiteral("vehicles")));
    EXPECT_EQ(dialogs.messages(),
              QStringList{TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")})});
}

} // namespace
