#pragma once
// A supplier order handed to the ordering channel of the session's make: a manufacturer's
// order file, a server-side file export (watched in the server's job log) or the importer's
// parts portal. A channel this installation has no writer for says that it is not
// available and exports nothing.

#include "parts/core/suporderrules.h"
#include "parts/orderfiles/makefiles.h"

#include <QString>
#include <QVariant>

class QWidget;
class TDataSet;

struct TSupplierOrderExport
{
    QWidget *owner = nullptr;
    TSupplierOrderChannel channel = TSupplierOrderChannel::None;
    int supplierOrderHeadId = 0, orderType = 0;
    // In: the proposed manufacturer order number (the own order number); out: the one used.
    QString orderNumber;
    // The order's number ("SZR/2026/00012") and date text ("2026.12.20").
    QString voucherNumber, dateText;
    // The order's rows as the voucher shows them.
    TDataSet *items = nullptr;
};

// True when the channel took the order (its file written, its server job finished).
bool ExportSupplierOrder(TSupplierOrderExport &request);

// The name of the server-side export file: Kawasaki the order number without its first
// "/" and ".txt"; CZ Hyundai the dealer code, "HOD." and characters 6 to 10 of the number.
QString ServerExportFileName(TSupplierOrderChannel channel, const QString &voucherNumber,
                             const QString &dealerCode);

// The voucher's rows as every order file reads them, the article's default locator standing
// in for a row without one.
QList<qiro::parts::TMakeFileItem> OrderFileRows(TDataSet *rows);

// After an export under a new number: the site's numbering data on the server
// (UPDATE_SITE_ORDER_DATAS), and the own site data read again so the next proposal
// follows. Server errors pass on.
void UpdateSiteOrderData(const QString &iln, const QString &dealerCode, const QString &number,
                         const QVariant &reference, int supplierOrderHeadId);
