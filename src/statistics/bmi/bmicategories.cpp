/*
 * Copies the lookup's rows, in their order, into a plain list, which stays empty when the base
 * module, its source or its data set is not there.
 */
#include "statistics/bmi/bmicategories.h"

#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

namespace {

// The second name counts only when the first field is absent; a first field that is present but
// empty is returned empty.
QString fieldText(TDataSet *set, const char *name, const char *otherName)
{
    TField *f = set->FindField(QLatin1String(name));
    if (!f)
        f = set->FindField(QLatin1String(otherName));
    return f ? f->AsString() : QString();
}

} // namespace

QList<QPair<int, QString>> BmiCategoryNames()
{
    QList<QPair<int, QString>> out;
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source = base ? base->GetBmiCategoryDS() : nullptr;
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set)
        return out;
    for (set->First(); !set->Eof(); set->Next())
        out.append({fieldText(set, "bmi_category_id", "id").toInt(),
                    fieldText(set, "categoryname", "description").trimmed()});
    return out;
}
