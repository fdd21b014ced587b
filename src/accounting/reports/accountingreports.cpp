#include "accounting/reports/accountingreports.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmquerymodes.h"
#include "accounting/ledger/konyveletlen.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/kmlekerdezes.h"

#include "shell/moduleopeners.h"

void RegisterAccountingReports()
{
    TModuleOpeners::Register(QStringLiteral("Open_bm98_new"), [](QWidget *owner, const QVariantList &) {
        ShowReportList(owner);
        return true;
    });
    // The query window's menu entries, each in its mode.
    for (int entry = 1; entry <= 14; ++entry)
        TModuleOpeners::Register(QStringLiteral("Open_KMLekerdezes_%1").arg(entry),
                                 [entry](QWidget *owner, const QVariantList &) {
                                     ShowAccountingQuery(kmquery::ModeOfMenuEntry(entry), owner);
                                     return true;
                                 });
    // The main window offers it once per run, before the first document list.
    TModuleOpeners::Register(QStringLiteral("ShowUnpostedVouchers"), [](QWidget *owner, const QVariantList &) {
        ShowUnpostedDocuments(owner);
        return true;
    });
    TAccountingServices::ShowAccountingQuerySlot() = [](int mode) { ShowAccountingQuery(mode); };
}
