#pragma once
// The services of the dealer statistics area that other areas call. The owning window
// fills its slot at start-up; until it does, a call says "This function is not available
// in this version." and answers the neutral value.

#include <QDate>

#include <functional>

class QWidget;

// The vehicle statistics details of a brand over a date interval.
struct TVhcBmiDetailsRequest
{
    QWidget *owner = nullptr;
    int brandId = 0;
    QDate dateFrom, dateTo;
};

class TStatisticsServices
{
public:
    // The vehicles and documents behind the lines of the vehicle statistics.
    using ShowVhcBmiDetailsFn = std::function<void(const TVhcBmiDetailsRequest &)>;
    static ShowVhcBmiDetailsFn &ShowVhcBmiDetailsSlot();
    static void ShowVhcBmiDetails(const TVhcBmiDetailsRequest &request);
    // The BMI model categories of the new vehicles.
    using ShowNcarBmiModelCategoriesFn = std::function<void(QWidget *)>;
    static ShowNcarBmiModelCategoriesFn &ShowNcarBmiModelCategoriesSlot();
    static void ShowNcarBmiModelCategories(QWidget *owner);
};
