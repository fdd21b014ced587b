#include "vehiclesales/common/partnerfacts.h"

#include "masterdata/register/masterregister.h"

#include <QVariantMap>

int CustomerDealerTypeLinks(int customerId)
{
    if (customerId <= 0)
        return 0;
    return qiro::masterdata::RegisterQueryRows(QStringLiteral("select count(*) n from custype_link l, custype t where "
                                                              "l.cus_id = :pcus_id and t.custype_id = l.custype_id and "
                                                              "t.dealer_flag is not null and l.deleted is null"),
                                               {{QStringLiteral("pcus_id"), customerId}})
        .value(0)
        .value(QStringLiteral("N"))
        .toInt();
}
