/*
 * Keeps one function slot per service and passes each call's argument to it through RunSlot. A
 * slot is a static inside its accessor, created on first use and returned by reference, so
 * assigning to the accessor's result fills it.
 */
#include "statistics/common/statisticsservices.h"

#include "shell/runslot.h"

TStatisticsServices::ShowVhcBmiDetailsFn &TStatisticsServices::ShowVhcBmiDetailsSlot()
{
    static ShowVhcBmiDetailsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TStatisticsServices::ShowVhcBmiDetails(const TVhcBmiDetailsRequest &request)
{
    qiro::RunSlot(ShowVhcBmiDetailsSlot(), "statistics", qiro::NoAnswer, request);
}

TStatisticsServices::ShowNcarBmiModelCategoriesFn &TStatisticsServices::ShowNcarBmiModelCategoriesSlot()
{
    static ShowNcarBmiModelCategoriesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TStatisticsServices::ShowNcarBmiModelCategories(QWidget *owner)
{
    qiro::RunSlot(ShowNcarBmiModelCategoriesSlot(), "statistics", qiro::NoAnswer, owner);
}
