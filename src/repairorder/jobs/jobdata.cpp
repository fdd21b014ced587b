/*
 * Reads cached lookup lists into plain rows, fills combo boxes from them and fetches field values
 * by name. The filled entries carry their id as item data, with id 0 standing for no choice, so
 * JobSelect, JobSelectOrAdd and JobComboId work with ids instead of positions. Filling and
 * selecting block the combo's signals, so loading a form does not run the combo's change handlers.
 */
#include "repairorder/jobs/jobdata.h"

#include "controls/requiredfield.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace qiro::repairorder {

QList<QVariantMap> JobLookupRows(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                 const QVariant &p4, bool reload)
{
    QList<QVariantMap> rows;
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (!base)
        return rows;
    TDataSource *source = base->FetchLookupDS(name, QVariant(), p1, p2, p3, p4, reload);
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set || !set->Active())
        return rows;
    // The loop below moves the data set's own cursor to the end, so the record number is kept here
    // and restored afterwards for other users of the set.
    const int keep = set->RecNo();
    for (set->First(); !set->Eof(); set->Next()) {
        QVariantMap row;
        for (int i = 0; i < set->FieldCount(); ++i)
            row.insert(set->Fields(i)->FieldName().toUpper(), set->Fields(i)->Value());
        rows.append(row);
    }
    if (keep > 0 && keep <= set->RecordCount())
        set->SetRecNo(keep);
    return rows;
}

QVariant JobRowValue(const QVariantMap &row, std::initializer_list<const char *> names)
{
    // Only the asked names are upper-cased, so the row's keys must be upper case already, as
    // JobLookupRows makes them. A name that is present ends the search even when its value is
    // null.
    for (const char *n : names) {
        const auto it = row.constFind(QString::fromLatin1(n).toUpper());
        if (it != row.constEnd())
            return it.value();
    }
    return QVariant();
}

void JobSetRowValue(QVariantMap &row, const char *name, const QVariant &value)
{
    // Map keys are case-sensitive, so a plain insert of Status beside STATUS would leave two
    // entries; the walk looks for the existing one first.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    row.insert(QLatin1String(name), value);
}

void JobFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, std::initializer_list<const char *> idNames,
                  std::initializer_list<const char *> textNames, bool withEmpty)
{
    const QSignalBlocker block(combo);
    combo->clear();
    if (withEmpty)
        combo->addItem(QString(), 0);
    for (const QVariantMap &row : rows)
        combo->addItem(JobRowValue(row, textNames).toString().trimmed(), JobRowValue(row, idNames).toInt());
}

void JobSelect(QComboBox *combo, int id)
{
    {
        const QSignalBlocker block(combo);
        // findData gives -1 for an unknown id, which max turns into index 0, so the empty entry
        // has to come first in the list.
        combo->setCurrentIndex(std::max(0, combo->findData(id)));
    }
    // The required mark follows the value even though no change handler ran.
    if (TZCustomRequiredField *mark = GetRequiredField(combo))
        mark->UpdateMark();
}

void JobSelectOrAdd(QComboBox *combo, int id, const QString &nameTable)
{
    if (id > 0 && combo->findData(id) < 0) {
        const QString name =
            qiro::workshop::WsRow(QStringLiteral("select paramsname(:tab, :langid, :id) name from dual"),
                                  {{QStringLiteral("tab"), nameTable},
                                   {QStringLiteral("langid"), qiro::workshop::WsLangId()},
                                   {QStringLiteral("id"), id}})
                .value(QStringLiteral("NAME"))
                .toString();
        const QSignalBlocker block(combo);
        // An id without a name, say 57, is shown as the text 57 and stays selectable.
        combo->addItem(name.isEmpty() ? QString::number(id) : name, id);
    }
    JobSelect(combo, id);
}

int JobComboId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QVariant JobFieldValue(const TDataSet *set, const char *name)
{
    if (!set || !set->Active() || set->IsEmpty())
        return QVariant();
    const TField *field = set->FindField(QString::fromLatin1(name));
    return field ? field->Value() : QVariant();
}

TLastWorkItemChoices &LastWorkItemChoices()
{
    static TLastWorkItemChoices choices;
    return choices;
}

} // namespace qiro::repairorder
