#include "accounting/masterdata/accountingmasterdata.h"

#include "accounting/masterdata/owncompany.h"

#include "shell/moduleopeners.h"

void RegisterAccountingMasterData()
{
    TModuleOpeners::Register(QStringLiteral("Open_Sajat_Cegadatok"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowOwnCompanyData(owner);
                                 return true;
                             });
}
