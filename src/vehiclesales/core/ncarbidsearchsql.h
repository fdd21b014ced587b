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
    qiro::TSearchTextFilter ownOrderNumber, factoryOrderNumber, bidNumber;
    qiro::TSearchKeyFilter customer;
    qiro::TSearchSelectionFilter users;
    qiro::TSearchDateFilter createDate, expiryDate;
    qiro::TSearchKeyFilter cancellationReason, motorType;
    qiro::TSearchTextFilter brand, model, type, design, color;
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
