#pragma once
// The query of the subcontractor item search: repair orders' subcontracted work items
// and their subcontractor records, narrowed by the criteria the window holds. Every
// typed text and date goes as a named parameter.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::parts {

struct TAlvSearchCriteria
{
    bool onlyUncertified = true, onlyCertified = false, booked = false, notBooked = false;
    bool certifiedWithoutInvoice = false, noWorkItem = false, notFinalInvoiced = false, summed = false;
    QString plate, ownOrderNo, invoiceNumber;
    int foremanId = 0, workTypeId = 0, payTypeId = 0;
    int subcontractorId = 0, payerId = 0, ownerId = 0;
    // The site applies only while its field is shown; a key below 0 means the own site.
    bool siteShown = false;
    int siteId = 0, ownSiteId = 0;
    QDate arrivedFrom, arrivedTo, closedFrom, closedTo, billFrom, billTo, alvFrom, alvTo;
    // Records already on this invoice are left out (0: none).
    int excludeInvoiceId = 0;
    // Conditions the caller built with the system's own builders (repair order numbers,
    // brands), each without a leading joiner.
    QString rangeCondition, brandCondition;
    QString nlsSort;
};

struct TAlvSearchQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

TAlvSearchQuery BuildAlvSearchQuery(const TAlvSearchCriteria &c);

// "Nincs munkalap tétele" may be checked only while no criterion that needs a work item
// or a certification state is set.
bool AlvNoWorkItemAllowed(const TAlvSearchCriteria &c);

} // namespace qiro::parts
