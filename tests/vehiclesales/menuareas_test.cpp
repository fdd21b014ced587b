// The main menu's items whose windows are not built yet, once every area has
// registered its openers as at start: each says that the function is not available,
// naming the area of its menu row.

#include "widgets/menuareas.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuAreas, UnbuiltItemsOfThePartsServiceAndVehicleMenusNameTheirArea)
{
    const QStringList areas = {QStringLiteral("parts"), QStringLiteral("service"),
                               QStringLiteral("vehicles")};
    const QHash<QString, int> checked = qiro::test::CheckUnbuiltMenuItemsNameTheirArea(areas);
    // An area whose every item is built has none left to check (the parts menu now); the
    // case still needs some unbuilt item, or it checks nothing.
    int total = 0;
    for (const QString &area : areas)
        total += checked.value(area);
    EXPECT_GT(total, 0);
}

} // namespace
