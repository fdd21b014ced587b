// The newest car of a car guid, or of the deal whose basic data id is given.

#include "../masterdata/registertestsupport.h"
#include "vehicles/sales/dmvhc.h"

namespace {

// Seeds three cars under one guid and an order pointing at that guid, then asks for the car by
// guid, by the order's basic data id, by an unknown guid and by an empty text.
class CarByGuidTest : public registertest::RegisterTest
{
};

TEST_F(CarByGuidTest, AGuidOrADealsBasicDataIdFindsTheNewestCarThatIsNotDeleted)
{
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, car_guid) values (98101, 'GUI-001', 'guid-98')"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, car_guid) values (98102, 'GUI-002', 'guid-98')"));
    // The deleted car has the highest id, so an answer of 98102 shows that it is skipped.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, car_guid, deleted) values (98103, 'GUI-003', 'guid-98', 'Y')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id) "
                             "values (98101, 'guid-98', 98555)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(GetMaxCarIdByGuid(QStringLiteral("guid-98")), 98102);
    EXPECT_EQ(GetMaxCarIdByGuid(QStringLiteral("98555")), 98102);
    // No match and no input both give 0.
    EXPECT_EQ(GetMaxCarIdByGuid(QStringLiteral("guid-unknown")), 0);
    EXPECT_EQ(GetMaxCarIdByGuid(QString()), 0);
}

} // namespace
