// The parts, service and vehicle items of the main menu, once every area has registered
// its openers as at start: every one of them opens its window, so none is left saying
// that the function is not available (the last was the Mazda price-list import).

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
