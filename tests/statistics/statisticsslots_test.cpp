// The statistics services other areas call: each slot's default and its filler.

#include "statistics/common/statisticsservices.h"
#include "widgets/slotdefaults.h"

#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

// Each case gives two functions. The first empties the slot and calls the service, and passes by
// coming back at all; the second fills the slot and reports whether the filler ran.
const SlotDefaultCase kStatisticsSlots[] = {
    {"TStatisticsServices::ShowVhcBmiDetails", true,
     [] {
         TVhcBmiDetailsRequest a0{};
         // With nothing in the slot the service must still be callable, so reaching the return is
         // the whole check.
         TSlotOverride empty(TStatisticsServices::ShowVhcBmiDetailsSlot(), nullptr);
         TStatisticsServices::ShowVhcBmiDetails(a0);
         return true;
     },
     [] {
         bool called = false;
         TVhcBmiDetailsRequest a0{};
         // The generic lambda takes whatever arguments the slot passes, so the case checks the
         // call and not its parameters.
         TSlotOverride filled(TStatisticsServices::ShowVhcBmiDetailsSlot(),
                              [&](auto &&...) { called = true; });
         TStatisticsServices::ShowVhcBmiDetails(a0);
         return called;
     }},
    {"TStatisticsServices::ShowNcarBmiModelCategories", true,
     [] {
         QWidget *a0{};
         TSlotOverride empty(TStatisticsServices::ShowNcarBmiModelCategoriesSlot(), nullptr);
         TStatisticsServices::ShowNcarBmiModelCategories(a0);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         TSlotOverride filled(TStatisticsServices::ShowNcarBmiModelCategoriesSlot(),
                              [&](auto &&...) { called = true; });
         TStatisticsServices::ShowNcarBmiModelCategories(a0);
         return called;
     }},
};

// Runs the shared SlotDefaults tests once for each entry above.
INSTANTIATE_TEST_SUITE_P(Statistics, SlotDefaults, ::testing::ValuesIn(kStatisticsSlots));

} // namespace
