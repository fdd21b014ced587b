#pragma once
// What the job and work item editors share: the cached lookup lists as rows, a combo
// filled from such rows, the value of a row field by any letter case, and the session's
// remembered choices of the last confirmed work item.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

class QComboBox;
class TDataSet;

namespace qiro::repairorder {

// The rows of a cached lookup (ClientSupportInterface.get_…); keys upper case. A reload
// reads the list from the server again.
QList<QVariantMap> JobLookupRows(const QString &name, const QVariant &p1 = QVariant(),
                                 const QVariant &p2 = QVariant(), const QVariant &p3 = QVariant(),
                                 const QVariant &p4 = QVariant(), bool reload = false);
// The first of the names a row holds, any case.
QVariant JobRowValue(const QVariantMap &row, std::initializer_list<const char *> names);
// Sets the row's field of that name in any case (a new field when it has none).
void JobSetRowValue(QVariantMap &row, const char *name, const QVariant &value);
// Fills the combo from lookup rows: the id from the first id column found, the name
// from the first name column found; an empty first entry with id 0 when asked.
void JobFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, std::initializer_list<const char *> idNames,
                  std::initializer_list<const char *> textNames, bool withEmpty = true);
// Selects the entry of the id (the empty one when none has it) without signals.
void JobSelect(QComboBox *combo, int id);
int JobComboId(const QComboBox *combo);
// Selects the id; an id the list does not offer is added under its name in the named
// translation table (a job never loses a status or pay type the list lacks).
void JobSelectOrAdd(QComboBox *combo, int id, const QString &nameTable);
// The field of the data set's current row, null when the set or the field is absent.
QVariant JobFieldValue(const TDataSet *set, const char *name);

// What the session remembers of the last confirmed work item as defaults of the next.
struct TLastWorkItemChoices
{
    int kind = 0, labourCategory = 0, bookId = 0, costCover = 0, skill = 0;
};
TLastWorkItemChoices &LastWorkItemChoices();

} // namespace qiro::repairorder
