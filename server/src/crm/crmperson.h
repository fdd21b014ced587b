#pragma once
// The person a user records CRM work as: the user's own worker record (a user's id names its
// worker, a person of the own company), or, for a user without one, the person standing for
// the user. A contact of some customer that happens to stand for the user never takes the
// place of the user's own record.

#include <QString>

namespace qiro::server {

// A scalar subselect of the person for the user bound as `userBind` (":u").
inline QString crmUserPersonSql(const QString &userBind = QStringLiteral(":u"))
{
    return QStringLiteral("coalesce((select w.cus_link_id from cus_link w where w.cus_link_id = %1 and w.cus_id = 1 "
                          "and w.deleted is null), (select min(s.cus_link_id) from cus_link s where s.usr_id = %1 "
                          "and s.deleted is null))")
        .arg(userBind);
}

} // namespace qiro::server
