#include "serviceadmin/common/salookups.h"

#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "rpc/dataset.h"
#include "serviceadmin/core/wkfsearchcore.h"

#include <QStringList>

#include <exception>

void SaBindLookup(TZDBLookupControl *control, const std::function<TDataSource *()> &source)
{
    try {
        control->SetListSource(source());
        OpenLookupListQuiet(control);
    } catch (const std::exception &) {
        // A list the server does not answer leaves its filter empty.
    }
}

QList<int> SaCheckedIds(TZDBCheckComboBox *list)
{
    QList<int> ids;
    if (!list->ListSource() || !list->ListSource()->DataSet() || !list->ListSource()->DataSet()->Active())
        return ids;
    for (const QString &key : CheckComboSelectedKeys(list))
        ids << key.toInt();
    return ids;
}

void SaCheckLinkedStatuses(TZDBCheckComboBox *list)
{
    const QList<int> checked = SaCheckedIds(list);
    QStringList missing;
    for (int id : checked)
        for (int linked : qiro::serviceadmin::LinkedWkfStatuses(id))
            if (!checked.contains(linked))
                missing << QString::number(linked);
    if (!missing.isEmpty())
        CheckComboSelectKeys(list, missing.join(u','), QStringLiteral(","), true);
}
