#pragma once
// Which documents a REACT sales-report run takes and how one document's records and
// lines come from the server into the session's REACT data module.

#include "interfaces/ford/react/edifactdm.h"
#include "interfaces/ford/react/reactsrfiles.h"

#include <QDate>
#include <QStringList>

namespace qiro::ford {

struct TReactSelectionFilter
{
    QDate dateFrom, dateTo; // invalid: no limit
    QString numberFrom, numberTo;
    int brandId = 0; // the session's make: its dealer codes decide the reported sites
};

// The selection (invoice part union voucher part) as SQL with its bound values; the
// number range only when both texts split into prefix, year and serial.
void BuildReactSelectionQuery(TedifactDM &dm, const TReactSelectionFilter &filter);

// The line queries; the EDIFACT file also asks the invoice part of every line query
// for a non-proforma invoice.
QStringList ReactLabourLineSql(bool withCampaigns, bool edifact);
QStringList ReactPartsLineSql(bool edifact);
QStringList ReactOtherLineSql(bool edifact);
QStringList ReactWorkshopCommentsSql(bool edifact);
QStringList ReactVehicleSalesLineSql(bool edifact);

// Runs the two procedures and the five line queries of a document (one of the ids 0)
// and copies the lines into the memory tables.
void LoadReactDocument(TedifactDM &dm, int invoiceId, int voucherId, TReactFileKind kind);

// The document as the memory tables and procedure outputs hold it after loading; the
// trade-in and finance lines as their tables stand.
TReactDocument ReadReactDocument(TedifactDM &dm);

} // namespace qiro::ford
