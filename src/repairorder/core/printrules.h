#pragma once
// The decisions of the repair order's prints that need no window: which footer texts a
// repair-order print and a tender carry, where the PDF copy of a print is kept, which
// copies a print makes and how each is titled and filled, and which jobs a tender takes.

#include <QList>
#include <QString>

namespace qiro::repairorder {

// One row of the cached footer lists (get_wkf_footers).
struct TFooterRow
{
    QString prefix;
    int brandId = 0;
    QString description;
};

// The footers of a repair-order print: in list order every row of the order's prefix, of
// no prefix and the prefix brand, or of no prefix and no brand, joined by CR LF; a lone LF
// inside a text becomes CR LF.
QString WorkformFooterText(const QList<TFooterRow> &rows, const QString &orderPrefix, int prefixBrand);
// The footer of a tender, first found wins: the order's prefix, the tender's prefix, no
// prefix and the prefix brand, no prefix and no brand.
QString TenderFooterText(const QList<TFooterRow> &rows, const QString &orderPrefix, const QString &tenderPrefix,
                         int prefixBrand);

// The PDF copy of a repair-order print in the attachment folder: the order's number made a
// plain file name (anything but letters, digits, "-" and "_" becomes "_") with ".pdf";
// empty without a folder or a number.
QString WorkformPdfPath(const QString &folder, const QString &workOrderNumber);

// One copy a repair-order print makes.
struct TWorkformCopy
{
    enum Title { ServiceTitle, CustomerTitle, ClaimServiceTitle, ComplaintTitle } title = ServiceTitle;
    bool jobs = true, items = false, serviceFlag = false, itemDetail = false;
    // 0: the prefix's default format.
    int formatId = 0;
};
struct TWorkformCopyFacts
{
    int vehicleOrigin = 0;
    bool firstCopyTextEmpty = false;
    int status = 0;
    // ml_print_cust_serv_copy; the order is a complaint on another one (ref_flag "R").
    bool customerAndServiceCopy = false, complaintReference = false;
};
// Whether the copy is asked in the copy dialog.
bool WorkformCopyAsked(const TWorkformCopyFacts &facts);
// The copies, in print order; dialogResult is the copy dialog's answer where it is asked
// (1 customer, 2 service, 3 complaint copy, else a format id or 0 when cancelled).
QList<TWorkformCopy> WorkformCopies(const TWorkformCopyFacts &facts, int dialogResult);

// A job of the jobs grid as a tender sees it.
struct TTenderJob
{
    int jobId = 0, status = 0, maxItemNo = 0;
    bool selected = false;
};
// A job is open below status 9 or at 15 to 17.
bool TenderJobOpen(int status);
// The comma list of the selected jobs a tender takes (a full tender takes every row): a
// job above status 8 is skipped, except at 15 to 17 in a partial tender, and so is a job
// without items.
QString TenderJobList(const QList<TTenderJob> &jobs, bool full, int &collected);

} // namespace qiro::repairorder
