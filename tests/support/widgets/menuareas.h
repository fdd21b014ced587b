#pragma once
// The main menu's items whose windows are not built yet, once every area has registered
// its openers as at start: each says that the function is not available, naming the area
// of its menu row. For the test executables that link the program's areas.

#include "programmodules.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>

namespace qiro::test {

// Runs every unbuilt item whose first area is one of the areas and checks its message;
// the number checked, by area.
inline QHash<QString, int> CheckUnbuiltMenuItemsNameTheirArea(const QStringList &areas)
{
    RegisterProgramModules();

    const TMenuDefinition menu = TMenuDefinition::FromResources();
    QHash<QString, int> checked;
    for (const TMenuItemDef &item : menu.Items()) {
        const auto unbuilt = [](const TMenuCall &call) {
            return !TModuleOpeners::IsRegistered(TModuleOpeners::OpenerName(call));
        };
        if (item.command.IsEmpty() ||
            !std::all_of(item.command.calls.begin(), item.command.calls.end(), unbuilt))
            continue;
        QStringList callAreas;
        for (const TMenuCall &call : item.command.calls)
            if (!call.area.isEmpty() && !callAreas.contains(call.area))
                callAreas << call.area;
        if (callAreas.isEmpty() || !areas.contains(callAreas.first()))
            continue;
        MessageDialogRecorder dialogs;
        EXPECT_FALSE(TModuleOpeners::Run(nullptr, item.command)) << item.name.toStdString();
        EXPECT_EQ(dialogs.messages(), QStringList{TModuleOpeners::NotAvailableText(callAreas)})
            << item.name.toStdString();
        ++checked[callAreas.first()];
    }
    return checked;
}

} // namespace qiro::test
