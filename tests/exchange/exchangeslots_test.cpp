// The data-exchange services other areas call: each slot's default and its filler.

#include "exchange/common/exchangeservices.h"
#include "widgets/slotdefaults.h"

#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

const SlotDefaultCase kExchangeSlots[] = {
    {"TExchangeServices::EditFormatHeadField", true,
     [] {
         TFormatHeadFieldEdit a0{};
         TSlotOverride empty(TExchangeServices::EditFormatHeadFieldSlot(), nullptr);
         return TExchangeServices::EditFormatHeadField(a0) == false;
     },
     [] {
         bool called = false;
         TFormatHeadFieldEdit a0{};
         TSlotOverride filled(TExchangeServices::EditFormatHeadFieldSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TExchangeServices::EditFormatHeadField(a0);
         return called;
     }},
    {"TExchangeServices::ShowEdifactServerImport", true,
     [] {
         TEdifactServerImport a0{};
         TSlotOverride empty(TExchangeServices::ShowEdifactServerImportSlot(), nullptr);
         TExchangeServices::ShowEdifactServerImport(a0);
         return true;
     },
     [] {
         bool called = false;
         TEdifactServerImport a0{};
         TSlotOverride filled(TExchangeServices::ShowEdifactServerImportSlot(),
                              [&](auto &&...) { called = true; });
         TExchangeServices::ShowEdifactServerImport(a0);
         return called;
     }},
    {"TExchangeServices::ShowEdifactServerJob", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TExchangeServices::ShowEdifactServerJobSlot(), nullptr);
         TExchangeServices::ShowEdifactServerJob(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         TSlotOverride filled(TExchangeServices::ShowEdifactServerJobSlot(),
                              [&](auto &&...) { called = true; });
         TExchangeServices::ShowEdifactServerJob(a0, a1);
         return called;
     }},
};

INSTANTIATE_TEST_SUITE_P(Exchange, SlotDefaults, ::testing::ValuesIn(kExchangeSlots));

} // namespace
