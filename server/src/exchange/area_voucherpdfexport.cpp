// The SQL function of the generic record values that the invoices' PDF export reads
// (get_table_field_id); the stamp itself is written by write_table_value.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "tablevalues.h"

namespace qiro::server {

namespace {

void setupVoucherPdfExport(AppServer &server)
{
    registerTableValueFunctions(server.database());
}

const AreaRegistration voucherPdfExportArea("voucherpdfexport", &setupVoucherPdfExport);

} // namespace

} // namespace qiro::server
