#include "accounting/reports/accountingreports.h"

#include "accounting/reports/bm98list.h"

#include "shell/moduleopeners.h"

void RegisterAccountingReports()
{
    TModuleOpeners::Register(QStringLiteral("Open_bm98_new"), [](QWidget *owner, const QVariantList &) {
        ShowReportList(owner);
        return true;
    });
}
