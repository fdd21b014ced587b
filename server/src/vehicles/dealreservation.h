#pragma once
// A new-vehicle deal's reservation as the deal keeps it, written by the deal card's
// reservation step and by the reservation queue alike: reserving makes the deal reserved
// (customer_status 1) for a partner, a handling user and a period; releasing makes it free
// (0) and clears them.

#include <QJsonValue>

namespace qiro::server {

class Database;

struct TDealReservation
{
    QJsonValue from, to, customer, user, memo;
};

void ReserveDeal(Database &db, qint64 dealId, const TDealReservation &reservation);
// The deal's buyer goes too when asked.
void ReleaseDeal(Database &db, qint64 dealId, bool deletePartner);

} // namespace qiro::server
