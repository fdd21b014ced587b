#pragma once
// What the checklist print writes into the definition workbook: the job totals, one
// "Checklist_output" row per item and the key/value pairs of the other output sheets,
// and the name of the PDF it saves. Amounts come as texts with "." as the decimal
// point and are summed exactly (qiro::Decimal).

#include "base/decimal.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qiro::frontoffice {

struct TChecklistJobTotals
{
    qiro::Decimal allNetto, allBrutto;
    qiro::Decimal realizeNetto, realizeBrutto; // "y": agreed
    qiro::Decimal denyNetto, denyBrutto;       // "n": refused
    qiro::Decimal delayNetto, delayBrutto;     // "d": deferred
};

// An amount as the server writes it ("1234.5"); zero when it is none.
qiro::Decimal ParseChecklistAmount(const QString &text);
// Over the job lines of every item: the lines of REALIZE, NETTO and BRUTTO match by
// position; a job in any other state counts in the totals of all jobs only.
TChecklistJobTotals SumChecklistJobAmounts(const QList<QVariantMap> &items);

// The cells of "Checklist_output" for an item, by column (1 = A); C to F are left out.
// The job texts (I to N) and the denial reasons (R) keep their lines with ";" in place
// of each carriage return. formatDate gives a date's text (empty for no date).
using TChecklistDateText = QString (*)(const QVariant &value);
QMap<int, QString> ChecklistOutputRow(const QVariantMap &item, TChecklistDateText formatDate);

// What the print looks up by id: the tyre type and brand names, the last modifier's
// name and the status name.
struct TChecklistPrintNames
{
    QString tyreType, tyreBrand, lastModifier, status;
};

using TChecklistPairs = QList<QPair<QString, QVariant>>;
TChecklistPairs ChecklistVehiclePairs(const QVariantMap &basic, TChecklistDateText formatDate);
// The payer's, owner's or contact's six pairs ("PAYER", "OWNER", "CONTACT").
TChecklistPairs ChecklistPartyPairs(const QVariantMap &basic, const QString &party);
TChecklistPairs ChecklistOtherPairs(const QVariantMap &basic, const QVariantMap &header,
                                    const TChecklistPrintNames &names, const TChecklistJobTotals &totals,
                                    TChecklistDateText formatDate);

// "echeck-<plate>-<yyyyMMddHHmmss>.pdf"; the plate keeps letters, digits, "-" and "_"
// only, so the name stays a plain name inside its folder.
QString ChecklistPdfName(const QString &plate, const QDateTime &when);

} // namespace qiro::frontoffice
