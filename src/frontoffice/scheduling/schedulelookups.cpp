/*
 * Fills a combo box from a data set, each item showing the text field and carrying the integer key
 * as its data.
 */
#include "frontoffice/scheduling/schedulelookups.h"

#include "rpc/rpcdataset.h"

#include <QComboBox>

void FillScheduleLookupCombo(QComboBox *combo, TDataSource *source, const char *key, const char *name)
{
    combo->clear();
    combo->addItem(QString(), 0);
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set || !set->Active())
        return;
    TField *k = set->FindField(QLatin1String(key));
    TField *n = set->FindField(QLatin1String(name));
    if (!k)
        k = set->FindField(QStringLiteral("id"));
    if (!n)
        n = set->FindField(QStringLiteral("description"));
    // Without both columns the combo box keeps just its empty item.
    if (!k || !n)
        return;
    for (int i = 0; i < set->RecordCount(); ++i)
        combo->addItem(set->ValueAt(i, n).toString(), set->ValueAt(i, k).toInt());
}
