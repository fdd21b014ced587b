// The BMI statistics' procedures that answer seeded figures.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"

namespace qiro::server {

namespace {

void setupStatisticsBmi(AppServer &server)
{
    registerSeededOutputs(server.database(), {QStringLiteral("PRE_BMI_DATA"), QStringLiteral("BMI_PART_SALE")});
}

const AreaRegistration statisticsBmiArea("statistics_bmi", &setupStatisticsBmi);

} // namespace

} // namespace qiro::server
