/*
 * Fills combo boxes from database queries, with the shown name as the item text and the record id
 * as the item data.
 */
#include "frontoffice/reception/zcfmlists.h"

#include "masterdata/register/masterregister.h"

#include <QComboBox>

// Grouping by name merges terminals: ids 7 and 9 under one name become a single entry holding 7.
// Entries are appended, so a caller that refills the box must clear it first.
void FillServiceWorkplaces(QComboBox *combo, int serviceTypeId)
{
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select min(t.terminal_id) terminal_id, t.zcfm_display_name from terminal t join "
                            "terminal_zcfm_service z on z.terminal_id = t.terminal_id where z.service_type_id = "
                            ":pSERVICE_TYPE_ID group by t.zcfm_display_name order by 2"),
             {{QStringLiteral("pSERVICE_TYPE_ID"), serviceTypeId}}))
        combo->addItem(row.value(QStringLiteral("ZCFM_DISPLAY_NAME")).toString(),
                       row.value(QStringLiteral("TERMINAL_ID")).toInt());
}

// The parameter stands twice in the statement but is bound once by name. Links marked as deleted
// are left out even when the group is null.
void FillGroupWorkers(QComboBox *combo, const QVariant &workerGroupId)
{
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select l.cus_link_id, l.cus_link_name from cus_link l where l.deleted is null and "
                            "(:pCUSTYPE_ID is null or is_cus_link_in_custype(l.cus_link_id, :pCUSTYPE_ID) > 0) "
                            "order by 2"),
             {{QStringLiteral("pCUSTYPE_ID"), workerGroupId}}))
        combo->addItem(row.value(QStringLiteral("CUS_LINK_NAME")).toString(),
                       row.value(QStringLiteral("CUS_LINK_ID")).toInt());
}
