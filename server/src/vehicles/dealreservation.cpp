/*
 * Writes or clears a deal's reservation in a single update of its vehicle_order row, so the status
 * and the reservation columns change together. Neither function looks at the state the deal is in
 * beforehand.
 */
#include "dealreservation.h"

#include "arearows.h"
#include "database.h"

namespace qiro::server {

void ReserveDeal(Database &db, qint64 dealId, const TDealReservation &reservation)
{
    execute(db,
            QStringLiteral(
                "update vehicle_order set customer_status = 1, reserving_date_from = :f, reserving_date_to = :t, "
                "reserving_cus_id = :c, reserving_usr_id = :u, reserving_memo = :m where vehicle_order_id = :id"),
            {{"f", reservation.from},
             {"t", reservation.to},
             {"c", reservation.customer},
             {"u", reservation.user},
             {"m", reservation.memo},
             {"id", dealId}});
}

void ReleaseDeal(Database &db, qint64 dealId, bool deletePartner)
{
    // With :p at 1, decode gives null and the buyer is cleared; otherwise it gives customer_id
    // back, so the buyer stays as it was.
    execute(db,
            QStringLiteral("update vehicle_order set customer_status = 0, reserving_date_from = NULL, "
                           "reserving_date_to = NULL, reserving_cus_id = NULL, reserving_usr_id = NULL, "
                           "reserving_memo = NULL, customer_id = decode(:p, 1, NULL, customer_id) "
                           "where vehicle_order_id = :id"),
            {{"p", deletePartner ? 1 : 0}, {"id", dealId}});
}

} // namespace qiro::server
