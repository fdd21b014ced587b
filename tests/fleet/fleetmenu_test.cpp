// The rental, project and trip-log items of the main menu while their windows are not
// built: each says that the function is not available, naming the fleet area.

#include "widgets/menuareas.h"

#include <gtest/gtest.h>

namespace {

TEST(FleetMenu, UnbuiltItemsNameTheFleetArea)
{
    EXPECT_GT(qiro::test::CheckUnbuiltMenuItemsNameTheirArea({QStringLiteral("fleet")})
                  .value(QStringLiteral("fleet")),
              0);
}

} // namespace
