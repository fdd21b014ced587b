// What the envelope print asks of the server: which of a partner's addresses an envelope
// goes to, and a country's ISO code.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"

namespace qiro::server {

namespace {

void setupEnvelopes(AppServer &server)
{
    Database &db = server.database();
    // GET_CUS_ADDRESS_TAG(own city, postal city, other city, own value, postal value,
    // other value): the value of the chosen other address when it has a city, else of
    // the postal address when that has one, else of the partner's own address.
    RegisterStatementFunction(db, "GET_CUS_ADDRESS_TAG", {6},
                              QStringLiteral("select case when nullif(trim(?3), '') is not null then ?6 "
                                             "when nullif(trim(?2), '') is not null then ?5 else ?4 end"));
    RegisterStatementFunction(db, "GET_COUNTRY_ISO_CODE", {1},
                              QStringLiteral("select iso_code from country_code where country_code_id = ?1"));
}

} // namespace

const AreaRegistration envelopesArea("financeenvelopes", &setupEnvelopes);

} // namespace qiro::server
