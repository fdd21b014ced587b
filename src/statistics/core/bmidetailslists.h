#pragma once
// The check lists of the parts and service details: which rows of the report stand for
// which block of the server's document lists, and how a list's print subtitle reads.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::statistics {

enum class EBmiDetailsKind
{
    Revenue,
    Cost,
    Margin
};

struct TBmiDetailsList
{
    // The server's name of the document list.
    QString family;
    EBmiDetailsKind kind = EBmiDetailsKind::Revenue;
    // The report rows the check list shows, in order; item n is block n of the family.
    QStringList rowCodes;
    // Cost lists: the "zentho_code" of the department's cost centre.
    QString costCentreCode;
};

// The parts details' revenue, cost and margin lists.
const QList<TBmiDetailsList> &BmiPartsDetailsLists();
// The service details' revenue, cost and margin lists of the mechanic workshop or the body shop.
const QList<TBmiDetailsList> &BmiServiceDetailsLists(bool body);

// Every ticked caption followed by ", ", then the trimmed period line.
QString BmiDetailsSubtitle(const QStringList &tickedCaptions, const QString &periodLine);

// The request of a list: the family, the ticked blocks (empty for a margin list), the
// interval (the to-date taken whole), the brand and site (null when not above 0) and,
// for cost lists, the cost centre.
QVariantList BmiDetailsParams(const TBmiDetailsList &list, const QList<int> &blocks, const QString &from,
                              const QString &to, int brand, int site, int costCentre);

} // namespace qiro::statistics
