// The finance services other areas call: each slot's default and its filler, and the
// date texts of the entry fields.

#include "finance/common/financeservices.h"
#include "finance/core/datetexts.h"
#include "widgets/slotdefaults.h"

#include <gtest/gtest.h>

namespace {

using qiro::test::SlotDefaultCase;
using qiro::test::SlotDefaults;

// Each row names a service and holds two checks. The first empties the slot and looks at what the
// service does by default, the second puts in a filler and sees whether the service reaches it. A
// service with a result is compared with its default value, while for one without a result it is
// enough that the call comes back, so that check simply returns true.
const SlotDefaultCase kFinanceSlots[] = {
    {"TFinanceServices::ShowBankItemEditor", true,
     [] {
         TBankItemRequest a0{};
         // The slot is emptied explicitly, so the check does not depend on whether some filler was
         // registered earlier in the same program.
         TSlotOverride empty(TFinanceServices::ShowBankItemEditorSlot(), nullptr);
         // A caller may use the result without asking first whether the slot is filled, since an
         // empty slot answers false.
         return TFinanceServices::ShowBankItemEditor(a0) == false;
     },
     [] {
         // The flag is read right after the service returns, so the filler has to run within the
         // call and not later from the event loop.
         bool called = false;
         TBankItemRequest a0{};
         // The parameter pack takes whatever arguments the slot passes, so the signature is not
         // repeated here. The return type must be written out, because it cannot be deduced from
         // an empty pair of braces.
         TSlotOverride filled(TFinanceServices::ShowBankItemEditorSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         // The result is left unused on purpose: the filler returns false, which is also the
         // default, so only the flag tells the two apart.
         TFinanceServices::ShowBankItemEditor(a0);
         return called;
     }},
    {"TFinanceServices::OpenBookedStatementForChange", true,
     [] {
         // The empty braces make this a null pointer. No parent window is needed, as the filler
         // below ignores its arguments.
         QWidget *a0{};
         int a1{};
         TSlotOverride empty(TFinanceServices::OpenBookedStatementForChangeSlot(), nullptr);
         return TFinanceServices::OpenBookedStatementForChange(a0, a1) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         TSlotOverride filled(TFinanceServices::OpenBookedStatementForChangeSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TFinanceServices::OpenBookedStatementForChange(a0, a1);
         return called;
     }},
    {"TFinanceServices::ShowMiscDocument", true,
     [] {
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride empty(TFinanceServices::ShowMiscDocumentSlot(), nullptr);
         // The same default as for the bank item editor: false, whatever the number of arguments.
         return TFinanceServices::ShowMiscDocument(a0, a1, a2) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QString a2{};
         TSlotOverride filled(TFinanceServices::ShowMiscDocumentSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TFinanceServices::ShowMiscDocument(a0, a1, a2);
         return called;
     }},
    {"TFinanceServices::CreateBalancingMiscDocument", true,
     [] {
         TBalancingMiscDocument a0{};
         TSlotOverride empty(TFinanceServices::CreateBalancingMiscDocumentSlot(), nullptr);
         // A blank document is enough, since only the answer of the empty slot is compared.
         return TFinanceServices::CreateBalancingMiscDocument(a0) == false;
     },
     [] {
         bool called = false;
         TBalancingMiscDocument a0{};
         TSlotOverride filled(TFinanceServices::CreateBalancingMiscDocumentSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TFinanceServices::CreateBalancingMiscDocument(a0);
         return called;
     }},
    {"TFinanceServices::ShowCompensationDocument", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TFinanceServices::ShowCompensationDocumentSlot(), nullptr);
         // There is no result to compare. The check passes by getting past this call with nothing
         // in the slot.
         TFinanceServices::ShowCompensationDocument(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         // Without a return statement the lambda's type is deduced as void, which fits a service
         // that gives nothing back.
         TSlotOverride filled(TFinanceServices::ShowCompensationDocumentSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowCompensationDocument(a0, a1);
         return called;
     }},
    {"TFinanceServices::ShowDocumentSettlement", true,
     [] {
         QWidget *a0{};
         QString a1{};
         int a2{};
         int a3{};
         // The services with more arguments follow the same pattern; the numbers are 0 and the
         // text is null.
         TSlotOverride empty(TFinanceServices::ShowDocumentSettlementSlot(), nullptr);
         TFinanceServices::ShowDocumentSettlement(a0, a1, a2, a3);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         int a2{};
         int a3{};
         TSlotOverride filled(TFinanceServices::ShowDocumentSettlementSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowDocumentSettlement(a0, a1, a2, a3);
         return called;
     }},
    {"TFinanceServices::ShowCustomerAccountsFor", true,
     [] {
         QWidget *a0{};
         QString a1{};
         int a2{};
         int a3{};
         // This slot is separate from the ShowCustomerAccounts one further down, which takes a
         // single number. Filling one says nothing about the other, so each has its own row.
         TSlotOverride empty(TFinanceServices::ShowCustomerAccountsForSlot(), nullptr);
         TFinanceServices::ShowCustomerAccountsFor(a0, a1, a2, a3);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         int a2{};
         int a3{};
         TSlotOverride filled(TFinanceServices::ShowCustomerAccountsForSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowCustomerAccountsFor(a0, a1, a2, a3);
         return called;
     }},
    {"TFinanceServices::ShowBankTransferBatches", true,
     [] {
         QWidget *a0{};
         // An empty list is passed, so the default has to cope with having no elements.
         QVariantList a1{};
         TSlotOverride empty(TFinanceServices::ShowBankTransferBatchesSlot(), nullptr);
         TFinanceServices::ShowBankTransferBatches(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QVariantList a1{};
         TSlotOverride filled(TFinanceServices::ShowBankTransferBatchesSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowBankTransferBatches(a0, a1);
         return called;
     }},
    {"TFinanceServices::ImportByznysStatements", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TFinanceServices::ImportByznysStatementsSlot(), nullptr);
         // This service has a result, so the default is compared again: false when nothing can do
         // the import.
         return TFinanceServices::ImportByznysStatements(a0, a1) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         TSlotOverride filled(TFinanceServices::ImportByznysStatementsSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         // The text may be declared after the filler, because the lambda captures only what it
         // uses, the flag.
         QString a1{};
         TFinanceServices::ImportByznysStatements(a0, a1);
         return called;
     }},
    {"TFinanceServices::EditMiscAccountItem", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TFinanceServices::EditMiscAccountItemSlot(), nullptr);
         // One empty text serves for both text parameters, so the order of the two is not part of
         // this check.
         return TFinanceServices::EditMiscAccountItem(a0, a1, a1) == false;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         TSlotOverride filled(TFinanceServices::EditMiscAccountItemSlot(), [&](auto &&...) -> bool {
             called = true;
             return {};
         });
         TFinanceServices::EditMiscAccountItem(a0, a1, a1);
         return called;
     }},
    {"TFinanceServices::ShowCustomerAccounts", true,
     [] {
         QWidget *a0{};
         int a1{};
         TSlotOverride empty(TFinanceServices::ShowCustomerAccountsSlot(), nullptr);
         TFinanceServices::ShowCustomerAccounts(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         TSlotOverride filled(TFinanceServices::ShowCustomerAccountsSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowCustomerAccounts(a0, a1);
         return called;
     }},
    {"TFinanceServices::ShowAgeingList", true,
     [] {
         QWidget *a0{};
         // The variant holds no value at all, which differs from one holding 0 or an empty text.
         QVariant a1;
         TSlotOverride empty(TFinanceServices::ShowAgeingListSlot(), nullptr);
         TFinanceServices::ShowAgeingList(a0, a1, QString());
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QVariant a1;
         TSlotOverride filled(TFinanceServices::ShowAgeingListSlot(), [&](auto &&...) { called = true; });
         TFinanceServices::ShowAgeingList(a0, a1, QString());
         return called;
     }},
    {"TFinanceServices::ShowDueItemsAgeing", true,
     [] {
         TSlotOverride empty(TFinanceServices::ShowDueItemsAgeingSlot(), nullptr);
         // A default QDate is null and invalid, so the call goes through without a single real
         // date.
         TFinanceServices::ShowDueItemsAgeing(nullptr, 1, QDate(), QDate(), QDate());
         return true;
     },
     [] {
         bool called = false;
         TSlotOverride filled(TFinanceServices::ShowDueItemsAgeingSlot(), [&](auto &&...) { called = true; });
         TFinanceServices::ShowDueItemsAgeing(nullptr, 1, QDate(), QDate(), QDate());
         return called;
     }},
    {"TFinanceServices::EditMemoTemplates", true,
     [] {
         QWidget *a0{};
         // The two numbers are not looked at after the call; the check covers only its return.
         int head = 3, foot = 4;
         TSlotOverride empty(TFinanceServices::EditMemoTemplatesSlot(), nullptr);
         TFinanceServices::EditMemoTemplates(a0, head, foot);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int head = 3, foot = 4;
         // The forwarding references bind to variables such as head and foot as well as to
         // temporaries, so the same filler form works for every row.
         TSlotOverride filled(TFinanceServices::EditMemoTemplatesSlot(), [&](auto &&...) { called = true; });
         TFinanceServices::EditMemoTemplates(a0, head, foot);
         return called;
     }},
    {"TFinanceServices::ShowCashQuery", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TFinanceServices::ShowCashQuerySlot(), nullptr);
         TFinanceServices::ShowCashQuery(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         TSlotOverride filled(TFinanceServices::ShowCashQuerySlot(), [&](auto &&...) { called = true; });
         TFinanceServices::ShowCashQuery(a0, a1);
         return called;
     }},
    {"TFinanceServices::ShowBankQuery", true,
     [] {
         QWidget *a0{};
         QString a1{};
         // Again a null date, here next to a null text.
         QDate a2{};
         TSlotOverride empty(TFinanceServices::ShowBankQuerySlot(), nullptr);
         TFinanceServices::ShowBankQuery(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         QDate a2{};
         TSlotOverride filled(TFinanceServices::ShowBankQuerySlot(), [&](auto &&...) { called = true; });
         TFinanceServices::ShowBankQuery(a0, a1, a2);
         return called;
     }},
    {"TFinanceServices::ShowBankStatementList", true,
     [] {
         QWidget *a0{};
         QString a1{};
         TSlotOverride empty(TFinanceServices::ShowBankStatementListSlot(), nullptr);
         TFinanceServices::ShowBankStatementList(a0, a1);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         QString a1{};
         // The override is a local object and must stay alive until the service has been called;
         // as an unnamed temporary it would be gone by the next statement.
         TSlotOverride filled(TFinanceServices::ShowBankStatementListSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowBankStatementList(a0, a1);
         return called;
     }},
    {"TFinanceServices::ShowCashDocumentList", true,
     [] {
         QWidget *a0{};
         int a1{};
         QString a2{};
         TSlotOverride empty(TFinanceServices::ShowCashDocumentListSlot(), nullptr);
         TFinanceServices::ShowCashDocumentList(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         QString a2{};
         TSlotOverride filled(TFinanceServices::ShowCashDocumentListSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowCashDocumentList(a0, a1, a2);
         return called;
     }},
    {"TFinanceServices::ShowInternalVoucherItemList", true,
     [] {
         QWidget *a0{};
         int a1{};
         QString a2{};
         // Checked like the cash document list, which takes the same kinds of argument but has a
         // slot of its own.
         TSlotOverride empty(TFinanceServices::ShowInternalVoucherItemListSlot(), nullptr);
         TFinanceServices::ShowInternalVoucherItemList(a0, a1, a2);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         int a1{};
         QString a2{};
         TSlotOverride filled(TFinanceServices::ShowInternalVoucherItemListSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowInternalVoucherItemList(a0, a1, a2);
         return called;
     }},
    {"TFinanceServices::ChooseArtBookingGroup", true,
     [] {
         TFinanceRegisterChoice a0{};
         // The id is set to 5 because a plain int default would be 0. Only a service that hands
         // back the current id can pass.
         a0.currentId = 5;
         TSlotOverride empty(TFinanceServices::ChooseArtBookingGroupSlot(), nullptr);
         // With no chooser the current choice is returned unchanged, 5 in and 5 out, so a caller
         // that stores the result loses nothing.
         return TFinanceServices::ChooseArtBookingGroup(a0) == 5;
     },
     [] {
         bool called = false;
         TFinanceRegisterChoice a0{};
         // The type is int here, so the empty braces return 0. That value is not checked, and
         // currentId is therefore left as initialised.
         TSlotOverride filled(TFinanceServices::ChooseArtBookingGroupSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TFinanceServices::ChooseArtBookingGroup(a0);
         return called;
     }},
    {"TFinanceServices::ChooseCostcover", true,
     [] {
         TFinanceRegisterChoice a0{};
         a0.currentId = 5;
         TSlotOverride empty(TFinanceServices::ChooseCostcoverSlot(), nullptr);
         // The default follows the same rule as for the booking group: the id passed in comes
         // back, not 0.
         return TFinanceServices::ChooseCostcover(a0) == 5;
     },
     [] {
         bool called = false;
         TFinanceRegisterChoice a0{};
         TSlotOverride filled(TFinanceServices::ChooseCostcoverSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TFinanceServices::ChooseCostcover(a0);
         return called;
     }},
    {"TFinanceServices::ChoosePaytype", true,
     [] {
         TFinanceRegisterChoice a0{};
         // Set for the same reason as in the two choosers above, to keep the returned id apart
         // from a zero.
         a0.currentId = 5;
         TSlotOverride empty(TFinanceServices::ChoosePaytypeSlot(), nullptr);
         return TFinanceServices::ChoosePaytype(a0) == 5;
     },
     [] {
         bool called = false;
         TFinanceRegisterChoice a0{};
         TSlotOverride filled(TFinanceServices::ChoosePaytypeSlot(), [&](auto &&...) -> int {
             called = true;
             return {};
         });
         TFinanceServices::ChoosePaytype(a0);
         return called;
     }},
    {"TFinanceServices::ShowSentItemsDeletion", true,
     [] {
         QWidget *a0{};
         TSlotOverride empty(TFinanceServices::ShowSentItemsDeletionSlot(), nullptr);
         TFinanceServices::ShowSentItemsDeletion(a0);
         return true;
     },
     [] {
         bool called = false;
         QWidget *a0{};
         // A null widget is the only argument, and the filler does not touch it.
         TSlotOverride filled(TFinanceServices::ShowSentItemsDeletionSlot(),
                              [&](auto &&...) { called = true; });
         TFinanceServices::ShowSentItemsDeletion(a0);
         return called;
     }},
};

// Every row becomes a test of its own in the SlotDefaults suite, under the prefix Finance. A new
// service is covered only once it has a row in the table.
INSTANTIATE_TEST_SUITE_P(Finance, SlotDefaults, ::testing::ValuesIn(kFinanceSlots));

// False means only that something was entered, not that it is a valid date: "0" counts as not
// empty.
TEST(DateTexts, BlankTextsAndTheEmptyMasksHoldNoDate)
{
    struct Case
    {
        const char *text;
        bool empty;
    };
    // The empty mask has four blanks for the year and two each for month and day, with or without
    // the closing dot. Blanks and dots in other places do not count as empty: with three leading
    // blanks the answer is false. One typed character, like the x, is also enough to make it
    // false.
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"    .  .  ", true},
        {"    .  .  .", true},
        {"2025.03.01.", false},
        {"    .  .  x", false},
        {"0", false},
        {"   .  .  ", false},
    };
    // The quotes in the message make the blanks visible, as several of the texts differ only in
    // their number.
    for (const Case &c : cases)
        EXPECT_EQ(IsEmptyDateText(QString::fromLatin1(c.text)), c.empty) << '"' << c.text << '"';
}

} // namespace
