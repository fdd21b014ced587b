#pragma once
// The used-vehicle search of the card as one statement with named parameters: the
// head columns every view needs, the used rows of the site, and a condition for each
// filled filter. Typed text reaches the server only as a bound value.

#include "vehiclesales/core/ucarmasks.h"

#include <QList>
#include <QString>

namespace qiro::vehiclesales {

struct TUcarSearchCriteria
{
    QString ownOrderNumber, licensePlate, vin;
    bool ownOrderNumberPart = false, licensePlatePart = false, vinPart = false;
    // Ticked customer statuses; none ticked: any.
    QList<int> statuses;
    QString projectGuid;
    // Sites of the search; empty: the session's own site.
    QList<int> siteIds;
    int ownSiteId = 0;
    int languageId = 1;
};

struct TUcarSearchStatement
{
    QString sql;
    TUcarParams params;
    // The criteria in words, for print and export titles.
    QString description;
};

TUcarSearchStatement BuildUcarSearch(const TUcarSearchCriteria &criteria);

} // namespace qiro::vehiclesales
