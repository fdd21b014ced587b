// The change log of the used-vehicle cards on the reference server: after every change of
// a used vehicle's card a row with its saved state, the user who made it and the time
// goes into ucar_basic_data_history. The server's own upkeep at start-up is no change.

#include "appserver.h"
#include "areas.h"
#include "database.h"

#include <QStringList>

namespace qiro::server {

namespace {

// The card columns the history keeps under the same names.
const char *const uhColumns[] = {
    "basic_data_id", "own_order_number", "customer_id", "customer_contact_id", "financier_id",
    "financier_contact_id", "seller_id", "seller_contact_id", "purchase_type", "customer_status", "site_id",
    "planned_price_br", "contract_price_br", "purchase_price_br", "purchase_date", "condition_surveying_date",
    "contract_date", "consign_contract_review_date", "expected_release", "release_date", "tachometer_state",
    "number_of_owner", "ksh_id", "tax_id", "vat_type", "market_price", "overvaluation_price", "credit_price",
    "payment_price", "compensation_price", "other_purchase_price", "other_purchase_price_diff",
    "other_overvaluation_price", "action_source_id", "purchase_usr_id", "condition_surveying_usr_id",
    "salesman_usr_id", "contract_memo", "financed_memo", "memo", "stock_elimination_indicator", "export_type",
    "sales_type", "financed_price_br", "financed_contract_number", "vehicle_leasing_own_managed", "asset_flg",
    "decommissioning_flg", "decommissioning_from", "decommissioning_to", "decommissioning_usr_id"};

void setupUcarHistory(AppServer &server)
{
    Database &db = server.database();
    QStringList columns, values;
    for (const char *c : uhColumns) {
        columns << QLatin1String(c);
        values << QStringLiteral("NEW.") + QLatin1String(c);
    }
    // The user is the session's (a user is the worker of the same id); a change the
    // server makes on its own keeps the card's last modifier.
    const QString user = QStringLiteral("coalesce(mixlog_actor('contact'), NEW.last_modification_usr_id)");
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ucar_basic_data_history_upd"));
    db.exec(QStringLiteral("CREATE TRIGGER ucar_basic_data_history_upd AFTER UPDATE ON vehicle_order "
                           "WHEN NEW.new_used_flag = 'used' AND mixlog_actor('logged') = 1 BEGIN "
                           "INSERT INTO ucar_basic_data_history (%1, last_modification_date, last_modification_usr_id, "
                           "last_modification_usr_name) SELECT %2, SYSDATE(), %3, "
                           "(SELECT coalesce(displayname, username) FROM users WHERE user_id = %3); END")
                .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), user));
}

} // namespace

const qiro::server::AreaRegistration ucarHistoryArea("ucarhistory", &setupUcarHistory);

} // namespace qiro::server
