#include "masterdata/register/registerservices.h"

#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"

namespace qiro::masterdata {

void ShowRegisterLog(const QString &tableName, int recordId, const QString &title)
{
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowMixedLog"), {tableName, recordId, title}, QStringLiteral("admin"));
}

void ShowRegisterList(QWidget *owner, TZcxGridDBTableView *view, const QString &subtitle)
{
    ShowGridExportPrint(owner, view, QString(), subtitle, true, true);
}

bool MasterDataKeptByAccounting()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckMasterDataFromAccounting(true);
}

void InvalidateRegisterLookups(const QStringList &names)
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    if (!lookups)
        return;
    for (const QString &name : names)
        lookups->InvalidateLookupDSAll(name);
}

} // namespace qiro::masterdata
