// The interfaces services other areas call: each slot's default and its filler, and the stubs of the vehicle
// order form and records that the interfaces call.

#include "interfaces/common/interfacesservices.h"
#include "repairorder/neighbours.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/slotdefaults.h"

#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

// Each entry names one slot and carries two captureless checks. The first empties the slot with a
// null override and tests what the service then returns or leaves alone. The second installs a
// lambda and tests that a call to the service reaches it. Both use their own locals and share no
// state, so entries can be added, removed or reordered freely. A new slot needs both checks, with
// the filler's return type matching the service.
const SlotDefaultCase kInterfacesSlots[] = {
    {"TInterfacesServices::ShowSellReportEntry", true,
     [] {
         TSellReportEntry a0{};
         // The override is a named local so that it lives until the lambda returns and covers the
         // call below. As an unnamed temporary it would be destroyed at the end of its own
         // statement, before the service is called.
         TSlotOverride empty(TInterfacesServices::ShowSellReportEntrySlot(), nullptr);
         return TInterfacesServices::ShowSellReportEntry(a0) == false;
     },
     [] {
         bool called = false;
         TSellReportEntry a0{};
         // The generic parameter pack accepts whatever arguments the service passes, so this check
         // does not pin their types or values. The explicit bool return type is needed because a
         // bare pair of braces gives the compiler nothing to deduce from.
         TSlotOverride filled(TInterfacesServices::ShowSellReportEntrySlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         // The result is dropped on purpose: the filler's empty braces yield false, the same value
         // the empty slot gives, so only the flag tells the two cases apart.
         TInterfacesServices::ShowSellReportEntry(a0);
         return called;
     }},
    {"TInterfacesServices::ShowExpectedSellReportEntry", true,
     [] {
         TExpectedSellReportEntry a0{};
         TSlotOverride empty(TInterfacesServices::ShowExpectedSellReportEntrySlot(), nullptr);
         return TInterfacesServices::ShowExpectedSellReportEntry(a0) == false;
     },
     [] {
         bool called = false;
         TExpectedSellReportEntry a0{};
         TSlotOverride filled(TInterfacesServices::ShowExpectedSellReportEntrySlot(),
                              [&](auto &&...) -> bool {
                                  // The flag is captured by reference and set during the call, so
                                  // the check counts on the service running its filler before it
                                  // returns.
                                  called = true;
                                  return {};
                              });
         TInterfacesServices::ShowExpectedSellReportEntry(a0);
         return called;
     }},
    {"TInterfacesServices::OpenImporterWarrantyClaim", true,
     [] {
         // Empty braces make these arguments a null pointer, two zeros and false. They only have
         // to match the signature, since neither check looks at them.
         QWidget *a0{};
         int a1{};
         int a2{};
         bool a3{};
         TSlotOverride empty(TInterfacesServices::OpenImporterWarrantyClaimSlot(), nullptr);
         // This service returns an int, so the empty slot is expected to give 0 where the bool
         // services give false.
         return TInterfacesServices::OpenImporterWarrantyClaim(a0, a1, a2, a3) == 0;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         int a2{};
         bool a3{};
         TSlotOverride filled(TInterfacesServices::OpenImporterWarrantyClaimSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TInterfacesServices::OpenImporterWarrantyClaim(a0, a1, a2, a3);
         return called;
     }},
    {"TInterfacesServices::OpenOwsClaimRequest", true,
     [] {
         // The claim number goes in by reference, so it starts at a value other than zero to show
         // whether the service touches it.
         int claim = 7;
         TSlotOverride empty(TInterfacesServices::OpenOwsClaimRequestSlot(), nullptr);
         // The left side of && is evaluated first, so the claim is compared after the call. An
         // empty slot must return false and also leave the 7 as it was.
         return TInterfacesServices::OpenOwsClaimRequest(nullptr, claim, false) == false && claim == 7;
     },
     [] {
         int claim = 7;
         TSlotOverride filled(TInterfacesServices::OpenOwsClaimRequestSlot(),
                              [&](QWidget *, int &id, bool readOnly) {
                                  // The new number depends on both arguments. With 7 and false it
                                  // becomes 8; a flag arriving as true would give 0, and a number
                                  // passed on as a copy would leave the caller's 7 unchanged.
                                  id = readOnly ? 0 : id + 1;
                                  return true;
                              });
         return TInterfacesServices::OpenOwsClaimRequest(nullptr, claim, false) && claim == 8;
     }},
    {"TInterfacesServices::OpenMercedesDimsWindow", true,
     [] {
         QWidget *a0{};
         int a1{};
         TSlotOverride empty(TInterfacesServices::OpenMercedesDimsWindowSlot(), nullptr);
         // The service returns nothing, so there is no value to compare. The check passes once the
         // call comes back from an empty slot; a crash or an exception would fail it.
         TInterfacesServices::OpenMercedesDimsWindow(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         TSlotOverride filled(TInterfacesServices::OpenMercedesDimsWindowSlot(),
                              [&](auto &&...) { called = true; });
         TInterfacesServices::OpenMercedesDimsWindow(a0, a1);
         return called;
     }},
    {"TInterfacesServices::OpenMercedesCallbackWindow", true,
     [] {
         QWidget *a0{};
         int a1{};
         TSlotOverride empty(TInterfacesServices::OpenMercedesCallbackWindowSlot(), nullptr);
         TInterfacesServices::OpenMercedesCallbackWindow(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         TSlotOverride filled(TInterfacesServices::OpenMercedesCallbackWindowSlot(),
                              [&](auto &&...) { called = true; });
         // With no result to look at, the flag set by the filler is the sole evidence that the
         // call was passed on.
         TInterfacesServices::OpenMercedesCallbackWindow(a0, a1);
         return called;
     }},
    {"TInterfacesServices::ShowNcarClaims", true,
     [] {
         TNcarClaimsRequest a0{};
         TSlotOverride empty(TInterfacesServices::ShowNcarClaimsSlot(), nullptr);
         return TInterfacesServices::ShowNcarClaims(a0) == false;
     },
     [] {
         bool called = false;
         TNcarClaimsRequest a0{};
         TSlotOverride filled(TInterfacesServices::ShowNcarClaimsSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TInterfacesServices::ShowNcarClaims(a0);
         return called;
     }},
    {"TVehicleSalesServices::ChooseTransportShipmentOrders", true,
     [] {
         TTransportShipmentOrderChoice a0{};
         TSlotOverride empty(TVehicleSalesServices::ChooseTransportShipmentOrdersSlot(), nullptr);
         // The request is value-initialised and not read again afterwards, so this pins the false
         // result and says nothing about fields the service might fill.
         return TVehicleSalesServices::ChooseTransportShipmentOrders(a0) == false;
     },
     [] {
         bool called = false;
         TTransportShipmentOrderChoice a0{};
         TSlotOverride filled(TVehicleSalesServices::ChooseTransportShipmentOrdersSlot(),
                              [&](auto &&...) -> bool {
                                  called = true;
                                  return {};
                              });
         TVehicleSalesServices::ChooseTransportShipmentOrders(a0);
         return called;
     }},
    {"TVehicleSalesServices::ShowEdifactImportLog", true,
     [] {
         QWidget *a0{};
         int a1{};
         int a2{};
         TSlotOverride empty(TVehicleSalesServices::ShowEdifactImportLogSlot(), nullptr);
         TVehicleSalesServices::ShowEdifactImportLog(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         int a2{};
         TSlotOverride filled(TVehicleSalesServices::ShowEdifactImportLogSlot(),
                              [&](auto &&...) { called = true; });
         TVehicleSalesServices::ShowEdifactImportLog(a0, a1, a2);
         return called;
     }},
    {"TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder", true,
     [] {
         // Default-built arguments: two invalid variants and a null string. The empty slot has to
         // answer false for them.
         QVariant a0{};
         QVariant a1{};
         QString a2{};
         TSlotOverride empty(TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderSlot(), nullptr);
         return TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder(a0, a1, a2) == false;
     },
     [] {
         bool called = false;
         QVariant a0{};
         QVariant a1{};
         QString a2{};
         TSlotOverride filled(TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderSlot(),
                              [&](auto &&...) -> bool {
                                  called = true;
                                  return {};
                              });
         TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder(a0, a1, a2);
         return called;
     }},
};

// ValuesIn copies the table and makes one test instance per entry, so a new entry is picked up
// without any change here. The prefix keeps these instances apart from those of other tables that
// use the same suite.
INSTANTIATE_TEST_SUITE_P(Interfaces, SlotDefaults, ::testing::ValuesIn(kInterfacesSlots));

} // namespace
