/*
 * Loads and stores a report window's size through the CRM data module, doing nothing where that
 * module is missing, and fills the two date edits of a period.
 */
#include "parts/master/reports/reportwindow.h"

#include "base/exception.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zform.h"
#include "shell/crmdatamod.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

void ReportLoadSize(TZForm *window)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(window);
        } catch (const Exception &) {
            // The design size stands.
        }
    }
}

void ReportSaveSize(TZForm *window)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(window);
        } catch (const Exception &) {
            // The size is not kept this time.
        }
    }
}

void ReportSetPeriod(TZDateEdit *from, TZDateEdit *to, const QDate &fromDay, const QDate &toDay)
{
    // Each edit is handled on its own, so one end can be a day at midnight while the other is
    // emptied.
    for (const auto &[edit, day] : {std::pair{from, fromDay}, std::pair{to, toDay}}) {
        if (day.isValid())
            edit->SetDate(qiro::ToDateTime(QDateTime(day, QTime(0, 0))));
        else
            edit->setText(QString());
    }
}
