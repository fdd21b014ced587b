#pragma once
// The statements of the hand-over approval vouchers, without any widget: the voucher
// search built from the register's filters (every typed value a bound parameter, the
// readable filter summary beside it), the vehicles of one voucher and the two queries of
// the voucher print. A customer vehicle invoice is an invoice of type 8 not cancelled,
// matched to the card by its order number.

#include "vehiclesales/core/vhcnegsearchsql.h"

#include <QList>
#include <QPair>
#include <QString>

namespace qiro::vhcrelease {

struct TReleaseApprovalCriteria
{
    bool notApproved = false;
    qiro::TSearchTextFilter number, factoryOrderNo, vin, motorSerial, invoiceNumber;
    qiro::TSearchTextKeyFilter ownOrderNo;
    qiro::TSearchKeyFilter createUser, approvalUser;
    qiro::TSearchDateFilter created, approved, invoiceCreated, invoicePerformed, invoicePaid;
};

struct TReleaseApprovalQuery
{
    QString sql;
    QList<QPair<QString, QString>> params;
    QString description;
};

TReleaseApprovalQuery BuildReleaseApprovalSearch(const TReleaseApprovalCriteria &c);
// The vehicles of the voucher :pID with their customer invoice number and payment date.
QString ReleaseApprovalItemsSql();
// The print's head (number, day, units) and its lines by basic data id, for :pRELEASE_APPROVAL_ID.
QString ReleaseApprovalPrintHeadSql();
QString ReleaseApprovalPrintItemsSql();

} // namespace qiro::vhcrelease
