// The partner change history on the server: the triggers of the schema write a version
// at every change of a partner; partners that have none yet (the demo partners of an
// earlier start, rows a schema file wrote) get their present state as the first one.

#include "appserver.h"
#include "areas.h"
#include "database.h"

namespace qiro::server {

namespace {

void setupPartnerHistory(AppServer &server)
{
    // Touching a tracked column runs the history trigger, so the column list lives in
    // the schema only.
    server.database().exec(QStringLiteral(
        "UPDATE customer SET record_create_date = record_create_date WHERE empty_record IS NULL AND "
        "NOT EXISTS (SELECT 1 FROM customer_history h WHERE h.cus_id = customer.cus_id)"));
}

// Named to come after the partners' area, whose start-up fills the demo partners.
const AreaRegistration partnerHistoryArea("workers.partners.history", &setupPartnerHistory);

} // namespace

} // namespace qiro::server
