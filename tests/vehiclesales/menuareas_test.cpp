// The main menu's items whose windows are not built yet, once every area has
// registered its openers as at start: each says that the function is not available,
// naming the area of its menu row.

#include "programmodules.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MenuAreas, UnbuiltItemsOfThePartsServiceAndVehicleMenusNameTheirArea)
{
    RegisterProgramModules();

    const TMenuDefinition menu = TMenuDefinition::FromResources();
    const QStringList areas = {QStringLiteral("parts"), QStringLiteral("service"), QStringLiteral("vehicles")};
    QHash<QString, int> checked;
    for (const TMenuItemDef &item : menu.Items()) {
        const auto unbuilt = [](const TMenuCall &call) {
            return !TModuleOpeners::IsRegistered(TModuleOpeners::OpenerName(call));
        };
        if (item.command.IsEmpty() || !std::all_of(item.command.calls.begin(), item.command.calls.end(), unbuilt))
            continue;
        QStringList callAreas;
        for (const TMenuCall &call : item.command.calls)
            if (!call.area.isEmpty() && !callAreas.contains(call.area))
                callAreas << call.area;
        if (callAreas.isEmpty() || !areas.contains(callAreas.first()))
            continue;
        qiro::test::MessageDialogRecorder dialogs;
        EXPECT_FALSE(TModuleOpeners::Run(nullptr, item.command)) << item.name.toStdString();
        EXPECT_EQ(dialogs.messages(), QStringList{TModuleOpeners::NotAvailableText(callAreas)})
            << item.name.toStdString();
        ++checked[callAreas.first()];
    }
    // An area whose every item is built has none left to check (the parts menu now); the
    // case still needs some unbuilt item, or it checks nothing.
    int total = 0;
    for (const QString &area : areas)
        total += checked.value(area);
    EXPECT_GT(total, 0);
}

} // namespace
