// The rental, project and trip-log items of the main menu: every one of them opens its
// window, so none is left saying that the function is not available.

#include "widgets/menuareas.h"

#include <gtest/gtest.h>

namespace {

TEST(FleetMenu, EveryFleetItemOpensItsWindow)
{
    EXPECT_EQ(qiro::test::CheckUnbuiltMenuItemsNameTheirArea({QStringLiteral("fleet")})
                  .value(QStringLiteral("fleet")),
              0);
}

} // namespace
