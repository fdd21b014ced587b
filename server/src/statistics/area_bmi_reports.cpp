// The preliminary BMI statistics of the vehicle business: every figure of the pages
// comes from the dealer's accounting, which the reference server does not keep, so the
// two procedures answer the figures seeded for them.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"

namespace qiro::server {

namespace {

void setupBmiReports(AppServer &server)
{
    registerSeededOutputs(server.database(), {QStringLiteral("BMI_NCAR_SALE"), QStringLiteral("BMI_UCAR_SALE")});
}

const AreaRegistration bmiReportsArea("statistics_bmi_reports", &setupBmiReports);

} // namespace

} // namespace qiro::server
