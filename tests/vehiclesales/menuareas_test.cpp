// The parts, service and vehicle menus, once every area has registered its openers as at
// start: every item opens its window, none says that the function is not available.

#include "widgets/menuareas.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuAreas, EveryItemOfThePartsServiceAndVehicleMenusOpensItsWindow)
{
    const QStringList areas = {QStringLiteral("parts"), QStringLiteral("service"),
                               QStringLiteral("vehicles")};
    const QHash<QString, int> unbuilt = qiro::test::CheckUnbuiltMenuItemsNameTheirArea(areas);
    for (const QString &area : areas)
        EXPECT_EQ(unbuilt.value(area), 0) << area.toStdString();
}

} // namespace
