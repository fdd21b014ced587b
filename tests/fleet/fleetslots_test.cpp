// The fleet services other areas call: each slot's default and its filler (the projects picker and the lists
// of other areas a project shows).

#include "parts/common/partsservices.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/slotdefaults.h"

#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

// Each entry holds two captureless checks on one service. The first clears the slot through
// TSlotOverride and calls the service; the second puts in a lambda that sets a local flag and
// returns that flag. The override is a named local, so it is still alive while the service is
// called.
const SlotDefaultCase kFleetSlots[] = {
    {"TNeighbourServices::SelectProjectList", true,
     [] {
         // Named variables rather than literals, so the call also compiles where a parameter is a
         // non-const reference.
         QWidget *a0{};
         int a1{};
         QString a2{};
         QString a3{};
         TSlotOverride empty(TNeighbourServices::SelectProjectListSlot(), nullptr);
         // With no filler the picker must answer false, which a caller can read as nothing chosen.
         return TNeighbourServices::SelectProjectList(a0, a1, a2, a3) == false;
     },
     [] {
         // Declared before the override that captures it by reference, so it is destroyed after
         // it.
         bool called = false;
         QWidget *a0{};
         int a1{};
         QString a2{};
         QString a3{};
         // The explicit return type is needed because a lambda cannot deduce one from empty
         // braces.
         TSlotOverride filled(TNeighbourServices::SelectProjectListSlot(), [&](auto &&...) -> bool {
             called = true;
             // This is false, the same answer as from the empty slot, so only the flag proves that
             // the filler ran.
             return {};
         });
         TNeighbourServices::SelectProjectList(a0, a1, a2, a3);
         return called;
     }},
    {"TVehicleSalesServices::ShowVehicleDealList", true,
     [] {
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride empty(TVehicleSalesServices::ShowVehicleDealListSlot(), nullptr);
         TVehicleSalesServices::ShowVehicleDealList(a0, a1, a2);
         // No result is looked at here: the check passes when the call on an empty slot comes
         // back.
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride filled(TVehicleSalesServices::ShowVehicleDealListSlot(),
                              [&](auto &&...) { called = true; });
         TVehicleSalesServices::ShowVehicleDealList(a0, a1, a2);
         return called;
     }},
    {"TVehicleSalesServices::ShowUsedVehicleListForProject", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TVehicleSalesServices::ShowUsedVehicleListForProjectSlot(), nullptr);
         TVehicleSalesServices::ShowUsedVehicleListForProject(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         TSlotOverride filled(TVehicleSalesServices::ShowUsedVehicleListForProjectSlot(),
                              [&](auto &&...) { called = true; });
         TVehicleSalesServices::ShowUsedVehicleListForProject(a0, a1);
         return called;
     }},
    {"TPartsServices::ShowStockMoveList", true,
     [] {
         QWidget *a0{};
         QList<int> a1{};
         QString a2{};
         TSlotOverride empty(TPartsServices::ShowStockMoveListSlot(), nullptr);
         TPartsServices::ShowStockMoveList(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QList<int> a1{};
         QString a2{};
         TSlotOverride filled(TPartsServices::ShowStockMoveListSlot(), [&](auto &&...) { called = true; });
         TPartsServices::ShowStockMoveList(a0, a1, a2);
         return called;
     }},
};

// Makes one instance of the suite's tests per row, so a new slot needs only a new entry in the
// table.
INSTANTIATE_TEST_SUITE_P(Fleet, SlotDefaults, ::testing::ValuesIn(kFleetSlots));

} // namespace
