#pragma once
// The quotation search's statement, built from its filters without any widget: the fixed
// head (keys, order numbers, status and customer of each quotation), the chosen fields, the
// customer joins the fields and conditions need, the site rule of the installation and the
// twelve filters in their fixed order, with the readable description of the filters applied.
// Every typed text reaches the server only as a named parameter matching itself literally;
// integer keys are written as numbers and the users come as their IN clause.

#include "vehiclesales/core/vhcnegsearchsql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qiro::vhc {

struct TNcarBidSearchCriteria
{
    qiro::vhcneg::TNegTextFilter ownOrderNumber, factoryOrderNumber, bidNumber;
    qiro::vhcneg::TNegKeyFilter customer;
    qiro::vhcneg::TNegSelectionFilter users;
    qiro::vhcneg::TNegDateFilter createDate, expiryDate;
    qiro::vhcneg::TNegKeyFilter cancellationReason, motorType;
    qiro::vhcneg::TNegTextFilter brand, model, type, design, color;
    // The status group's caption and the ticked boxes: (status, caption).
    QString statusCaption;
    QList<QPair<int, QString>> statuses;
    // The system parameter "only_custype_code_for_site".
    int onlyCustypeCodeForSite = 0;
    // The current language's number (index + 1).
    int language = 1;
};

struct TNcarBidSearchQuery
{
    QStringList sql;
    QList<QPair<QString, QString>> params;
    QString description;
};

TNcarBidSearchQuery BuildNcarBidSearch(const TNcarBidSearchCriteria &criteria, const QString &selectList);

} // namespace qiro::vhc
