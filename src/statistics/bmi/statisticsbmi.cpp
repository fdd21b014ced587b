/*
 * Hooks the statistics windows into the program by calling their registration functions and adding
 * the model category browser itself.
 */
#include "statistics/bmi/statisticsbmi.h"

#include "shell/moduleopeners.h"
#include "statistics/bmi/bmisalereport.h"
#include "statistics/bmi/bmiservicereport.h"
#include "statistics/bmi/vhcbmidetailsform.h"
#include "statistics/bmi/vhcbmireport.h"
#include "statistics/common/statisticsservices.h"
#include "vehiclesales/dealcard/ncarchoosers.h"

void RegisterStatisticsBmi()
{
    RegisterVhcBmiReport();
    RegisterVhcBmiDetails();
    RegisterBmiSaleReport();
    RegisterBmiServiceReport();
    // The browser is reachable in two ways, through the services slot and through the named
    // opener, and both lead to the same call.
    TStatisticsServices::ShowNcarBmiModelCategoriesSlot() = [](QWidget *) { BrowseNcarBmiModelCategories(); };
    TModuleOpeners::Register(QStringLiteral("Open_ncar_bmi_model_category"), [](QWidget *, const QVariantList &) {
        BrowseNcarBmiModelCategories();
        return true;
    });
}
