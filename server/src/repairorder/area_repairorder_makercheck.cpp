// The Jaguar and Land Rover maker's customer check that a workshop invoice asks, on the
// reference server: the reasons the maker gives for the invoice's customer, its payer and
// the vehicle's owner, one a line; an empty answer lets the invoice go.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QStringList>

namespace qiro::server {

namespace {

void setupRepairOrderMakerCheck(AppServer &server)
{
    Database &db = server.database();
    // Arguments: the customer, the payer (0 when the same), the owner (empty when one of
    // those), the advisor, 0 and the brand text.
    server.registerMethod(QStringLiteral("RodiviDOVAVuraviziv.verify_customers_and_salesmans"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              QStringList reasons;
                              for (int at = 0; at < 3; ++at) {
                                  const qint64 customer = integer(p.at(at));
                                  if (customer <= 0)
                                      continue;
                                  const QJsonObject row =
                                      firstRow(db, QStringLiteral("select reason from jlr_refused_customer "
                                                                  "where cus_id = :c"),
                                               {{"c", customer}});
                                  if (!row.isEmpty())
                                      reasons << row.value(QStringLiteral("reason")).toString();
                              }
                              return QJsonValue(reasons.join(u'\n'));
                          });
}

} // namespace

const AreaRegistration repairOrderMakerCheckArea("repairorder.maker_check", &setupRepairOrderMakerCheck);

} // namespace qiro::server
