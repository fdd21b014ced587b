// The accounting services other areas call: each slot's default and its filler, the
// start-up hooks of the shell, and the partner picker for callers that keep id, name and
// guid apart.

#include "accounting/common/accountingservices.h"
#include "base/clock.h"
#include "shell/neighbourservices.h"
#include "widgets/slotdefaults.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

// Runs each listed service twice, once with its slot emptied and once with a filler in it, and
// each of the two functions of a row answers true when the service behaved as expected. The first
// function puts nullptr into the slot and compares the answer with the service's default; the
// second puts in a lambda that only notes that it was called. The TSlotOverride is a local made
// before the call, so it is in force while the service runs. The rows go to the shared
// SlotDefaults suite. The separate test at the end fills the partner slot with a picker and checks
// what SelectAccountingPartnerGuid hands back to its caller.
const SlotDefaultCase kAccountingSlots[] = {
    {"TAccountingServices::GetAccountingCloseDate", false,
     [] {
         // The argument is value-initialised, so close date type 0 is asked for; neither function
         // of the row depends on the type.
         int a0{};
         TSlotOverride empty(TAccountingServices::GetAccountingCloseDateSlot(), nullptr);
         // With nobody filling the slot the answer is a null QDateTime, so a caller has to test
         // the date before comparing with it.
         return TAccountingServices::GetAccountingCloseDate(a0) == QDateTime();
     },
     [] {
         // Declared ahead of the override that captures it by reference, so it is destroyed after
         // the override and the lambda never refers to a dead variable.
         bool called = false;
         int a0{};
         // The lambda takes any arguments, so the row stays valid whatever parameters the slot
         // has. The return type is spelled out because the type of a bare {} cannot be deduced.
         TSlotOverride filled(TAccountingServices::GetAccountingCloseDateSlot(),
                              [&](auto &&...) -> QDateTime {
                                  called = true;
                                  return {};
                              });
         // The returned date is ignored: the filler hands out a null date, the same as the
         // default, so only the flag can tell that the filler was reached.
         TAccountingServices::GetAccountingCloseDate(a0);
         return called;
     }},
    {"TAccountingServices::CreatePostingWindow", true,
     [] {
         QWidget *a0{};
         TSlotOverride empty(TAccountingServices::CreatePostingWindowSlot(), nullptr);
         // The default is a null pointer and not some empty window object, so a caller must check
         // the result before using it.
         return TAccountingServices::CreatePostingWindow(a0) == nullptr;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         // This filler returns a null pointer too, which keeps the row free of a real posting
         // window and leaves the flag as the only evidence.
         TSlotOverride filled(TAccountingServices::CreatePostingWindowSlot(),
                              [&](auto &&...) -> IPostingWindow * {
                                  called = true;
                                  return {};
                              });
         TAccountingServices::CreatePostingWindow(a0);
         return called;
     }},
    {"TAccountingServices::ShowPosting", true,
     [] {
         TPostingWindowRequest a0{};
         TSlotOverride empty(TAccountingServices::ShowPostingSlot(), nullptr);
         // False is the default answer, the same value a filler gives when it has shown nothing.
         return TAccountingServices::ShowPosting(a0) == false;
     },
     [] {
         bool called = false;
         TPostingWindowRequest a0{};
         TSlotOverride filled(TAccountingServices::ShowPostingSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::ShowPosting(a0);
         return called;
     }},
    {"TAccountingServices::ShowDocumentDifferences", true,
     [] {
         QString a0{};
         QString a1{};
         bool a2{};
         TSlotOverride empty(TAccountingServices::ShowDocumentDifferencesSlot(), nullptr);
         // Two empty strings and false go in; the default count is 0, so a caller cannot tell an
         // empty slot from a filler that answers 0.
         return TAccountingServices::ShowDocumentDifferences(a0, a1, a2) == 0;
     },
     [] {
         bool called = false;
         QString a0{};
         QString a1{};
         bool a2{};
         TSlotOverride filled(TAccountingServices::ShowDocumentDifferencesSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TAccountingServices::ShowDocumentDifferences(a0, a1, a2);
         return called;
     }},
    {"TAccountingServices::FindPostingDocument", true,
     [] {
         TPostingDocumentSearch a0{};
         TSlotOverride empty(TAccountingServices::FindPostingDocumentSlot(), nullptr);
         // An empty slot reports the search as not successful, so callers take the same branch as
         // after a search without a result.
         return TAccountingServices::FindPostingDocument(a0) == false;
     },
     [] {
         bool called = false;
         TPostingDocumentSearch a0{};
         TSlotOverride filled(TAccountingServices::FindPostingDocumentSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::FindPostingDocument(a0);
         return called;
     }},
    {"TAccountingServices::ShowVatLogView", true,
     [] {
         QString a0{};
         QString a1{};
         TSlotOverride empty(TAccountingServices::ShowVatLogViewSlot(), nullptr);
         // The service returns nothing to compare. The check is that the call comes back at all
         // with an empty slot; a crash or an exception would keep the true below from being
         // reached.
         TAccountingServices::ShowVatLogView(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QString a0{};
         QString a1{};
         // No return type is needed here, because a lambda without a return statement yields void,
         // which is what this slot expects.
         TSlotOverride filled(TAccountingServices::ShowVatLogViewSlot(), [&](auto &&...) { called = true; });
         TAccountingServices::ShowVatLogView(a0, a1);
         return called;
     }},
    {"TAccountingServices::CheckMissingDocuments", true,
     [] {
         QString a0{};
         QDate a1{};
         QDate a2{};
         TSlotOverride empty(TAccountingServices::CheckMissingDocumentsSlot(), nullptr);
         // Both dates are null and the text is empty, and the default is still a plain 0 instead
         // of an error value.
         return TAccountingServices::CheckMissingDocuments(a0, a1, a2) == 0;
     },
     [] {
         bool called = false;
         QString a0{};
         QDate a1{};
         QDate a2{};
         TSlotOverride filled(TAccountingServices::CheckMissingDocumentsSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TAccountingServices::CheckMissingDocuments(a0, a1, a2);
         return called;
     }},
    {"TAccountingServices::PrintPostingList", true,
     [] {
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride empty(TAccountingServices::PrintPostingListSlot(), nullptr);
         // A null parent widget and empty texts must be harmless when the slot is empty, since the
         // service then has only its default to run.
         TAccountingServices::PrintPostingList(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride filled(TAccountingServices::PrintPostingListSlot(),
                              [&](auto &&...) { called = true; });
         TAccountingServices::PrintPostingList(a0, a1, a2);
         return called;
     }},
    {"TAccountingServices::PrintMiscDocument", true,
     [] {
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride empty(TAccountingServices::PrintMiscDocumentSlot(), nullptr);
         // As with the posting list, returning from the call is the whole expectation for the
         // empty slot.
         TAccountingServices::PrintMiscDocument(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride filled(TAccountingServices::PrintMiscDocumentSlot(),
                              [&](auto &&...) { called = true; });
         TAccountingServices::PrintMiscDocument(a0, a1, a2);
         return called;
     }},
    {"TAccountingServices::ShowCloseDates", true,
     [] {
         QWidget *a0{};
         TSlotOverride empty(TAccountingServices::ShowCloseDatesSlot(), nullptr);
         // The default has no answer to give, so the function can only show that a null widget and
         // an empty slot do not stop the caller.
         TAccountingServices::ShowCloseDates(a0);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         TSlotOverride filled(TAccountingServices::ShowCloseDatesSlot(), [&](auto &&...) { called = true; });
         TAccountingServices::ShowCloseDates(a0);
         return called;
     }},
    {"TAccountingServices::ChoosePostingTemplate", true,
     [] {
         QWidget *a0{};
         int a1{};
         // The default gives the caller's own number back. With 5 going in, 5 must come out; had
         // the argument stayed 0, a default that always answered 0 would pass as well.
         a1 = 5;
         TSlotOverride empty(TAccountingServices::ChoosePostingTemplateSlot(), nullptr);
         return TAccountingServices::ChoosePostingTemplate(a0, a1) == 5;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         TSlotOverride filled(TAccountingServices::ChoosePostingTemplateSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         // The number stays 0 here and the filler answers 0 too, so the result says nothing and
         // only the flag is checked.
         TAccountingServices::ChoosePostingTemplate(a0, a1);
         return called;
     }},
    {"TAccountingServices::SelectLedgerAccount", true,
     [] {
         TLedgerAccountChoice a0{};
         TSlotOverride empty(TAccountingServices::SelectLedgerAccountSlot(), nullptr);
         // False stands for no account chosen, so a caller that acts only on true leaves its own
         // values alone when the slot is empty.
         return TAccountingServices::SelectLedgerAccount(a0) == false;
     },
     [] {
         bool called = false;
         TLedgerAccountChoice a0{};
         TSlotOverride filled(TAccountingServices::SelectLedgerAccountSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::SelectLedgerAccount(a0);
         return called;
     }},
    {"TAccountingServices::SelectAccountingTitle", true,
     [] {
         TAccountingTitleChoice a0{};
         TSlotOverride empty(TAccountingServices::SelectAccountingTitleSlot(), nullptr);
         // The choice goes in value-initialised, without an id, a kind or a date; the default must
         // answer before any of them matters.
         return TAccountingServices::SelectAccountingTitle(a0) == false;
     },
     [] {
         bool called = false;
         TAccountingTitleChoice a0{};
         TSlotOverride filled(TAccountingServices::SelectAccountingTitleSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::SelectAccountingTitle(a0);
         return called;
     }},
    {"TAccountingServices::SelectAccountingPartner", true,
     [] {
         QWidget *a0{};
         AccountingPartnerRecord a1{};
         TSlotOverride empty(TAccountingServices::SelectAccountingPartnerSlot(), nullptr);
         // The same slot is filled with a working picker in the test at the end, which relies on
         // false meaning that no partner was chosen.
         return TAccountingServices::SelectAccountingPartner(a0, a1) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         AccountingPartnerRecord a1{};
         TSlotOverride filled(TAccountingServices::SelectAccountingPartnerSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::SelectAccountingPartner(a0, a1);
         return called;
     }},
    {"TAccountingServices::SelectCostCentre", true,
     [] {
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride empty(TAccountingServices::SelectCostCentreSlot(), nullptr);
         // Both texts are named variables and not temporaries, which also suits a service that
         // takes them by reference to write the choice back.
         return TAccountingServices::SelectCostCentre(a0, a1, a2) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride filled(TAccountingServices::SelectCostCentreSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TAccountingServices::SelectCostCentre(a0, a1, a2);
         return called;
     }},
    {"TAccountingServices::QueriesWindowDate", false,
     [] {
         TSlotOverride empty(TAccountingServices::QueriesWindowDateSlot(), nullptr);
         // The default is a usable date, unlike the null close date of the first row. It is
         // compared with the day of the program's own clock, the one the default has to follow,
         // and not with QDate::currentDate.
         return TAccountingServices::QueriesWindowDate() == qiro::ClockToday();
     },
     [] {
         bool called = false;
         // The filler answers a null date, which differs from the default, but the row still
         // judges by the flag alone.
         TSlotOverride filled(TAccountingServices::QueriesWindowDateSlot(), [&](auto &&...) -> QDate {
             called = true;
             return {};
         });
         TAccountingServices::QueriesWindowDate();
         return called;
     }},
    {"TAccountingServices::QueriesWindowMainDimGroup", false,
     [] {
         TSlotOverride empty(TAccountingServices::QueriesWindowMainDimGroupSlot(), nullptr);
         // The default is -1 and not 0, so an empty slot stays distinguishable from a filler that
         // answers group 0, as the one below does.
         return TAccountingServices::QueriesWindowMainDimGroup() == -1;
     },
     [] {
         bool called = false;
         TSlotOverride filled(TAccountingServices::QueriesWindowMainDimGroupSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TAccountingServices::QueriesWindowMainDimGroup();
         return called;
     }},
    {"TAccountingServices::ShowAccountingQuery", true,
     [] {
         int a0{};
         TSlotOverride empty(TAccountingServices::ShowAccountingQuerySlot(), nullptr);
         // Query number 0 is passed only to have an argument; with an empty slot the call must
         // return without effect on the caller.
         TAccountingServices::ShowAccountingQuery(a0);
         return true;
     },
     [] {
         bool called = false;
         int a0{};
         TSlotOverride filled(TAccountingServices::ShowAccountingQuerySlot(),
                              [&](auto &&...) { called = true; });
         TAccountingServices::ShowAccountingQuery(a0);
         return called;
     }},
    {"TNeighbourServices::AccountingModulesFactory", false,
     [] {
         QObject *a0{};
         // From here on the slots belong to TNeighbourServices, through which the shell calls into
         // accounting. They are held to the same two checks, so the shell can start with these
         // slots empty.
         TSlotOverride empty(TNeighbourServices::AccountingModulesFactorySlot(), nullptr);
         TNeighbourServices::AccountingModulesFactory(a0);
         return true;
     },
     [] {
         bool called = false;
         QObject *a0{};
         TSlotOverride filled(TNeighbourServices::AccountingModulesFactorySlot(),
                              [&](auto &&...) { called = true; });
         // A null object is enough because the filler ignores its arguments; a real filler is
         // given the session here.
         TNeighbourServices::AccountingModulesFactory(a0);
         return called;
     }},
    {"TNeighbourServices::AccountingStartup", false,
     [] {
         int a0{};
         TSlotOverride empty(TNeighbourServices::AccountingStartupSlot(), nullptr);
         // An empty start-up slot must let the caller carry on, otherwise the main window could
         // not start without it.
         TNeighbourServices::AccountingStartup(a0);
         return true;
     },
     [] {
         bool called = false;
         int a0{};
         TSlotOverride filled(TNeighbourServices::AccountingStartupSlot(),
                              [&](auto &&...) { called = true; });
         TNeighbourServices::AccountingStartup(a0);
         return called;
     }},
};

// ValuesIn makes one test of each element, so a new service is covered by adding a row and nothing
// else. The table stands above in the same file and is therefore initialised before this line uses
// it.
INSTANTIATE_TEST_SUITE_P(Accounting, SlotDefaults, ::testing::ValuesIn(kAccountingSlots));

TEST(AccountingPartnerGuid, ChangesTheCallersValuesOnlyWhenAPartnerWasChosen)
{
    // Both outcomes run through the same code. The picker is made inside the loop, so each pass
    // has its own override and a fresh set of caller's values.
    for (const bool choose : {false, true}) {
        QString searched;
        // The slot is filled in place of the real picker window, so SelectAccountingPartnerGuid is
        // tested without a window or a server.
        TSlotOverride picker(TAccountingServices::SelectAccountingPartnerSlot(),
                             [&](QWidget *, AccountingPartnerRecord &partner) {
                                 // Noted before the choice is made, because the name the caller
                                 // typed must reach the picker as the search text in both cases.
                                 searched = partner.name;
                                 if (!choose)
                                     return false;
                                 // The record is emptied first, so nothing the caller's values put
                                 // into it can survive into the chosen partner and hide a missing
                                 // assignment.
                                 partner = AccountingPartnerRecord();
                                 partner.knyvcim_id = 32007;
                                 partner.name = QStringLiteral("Kovács Kft.");
                                 partner.cus_guid = QStringLiteral("{6F1C2B0A-0000-4000-8000-000000032007}");
                                 return true;
                             });
        // The starting values differ from the chosen partner's in all three fields, so each
        // expectation below can tell a changed value from a kept one: 32001 becomes 32007 only
        // after a choice.
        int id = 32001;
        QString name = QStringLiteral("Kov"), guid = QStringLiteral("old");
        EXPECT_EQ(SelectAccountingPartnerGuid(nullptr, id, name, guid), choose);
        EXPECT_EQ(searched, QStringLiteral("Kov"));
        EXPECT_EQ(id, choose ? 32007 : 32001);
        EXPECT_EQ(name, choose ? QStringLiteral("Kovács Kft.") : QStringLiteral("Kov"));
        // A cancelled choice must keep the old guid together with the old id and name; a guid
        // changed alone would point to another partner than the id.
        EXPECT_EQ(guid,
                  choose ? QStringLiteral("{6F1C2B0A-0000-4000-8000-000000032007}") : QStringLiteral("old"));
    }
}

} // namespace
