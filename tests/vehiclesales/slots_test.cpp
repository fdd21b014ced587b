// The service slots of the areas: an empty slot says that the function is not available,
// naming the owning area, and answers the neutral value; a filled one is called with the
// caller's request; a test's filling ends with its scope.

#include "frontoffice/common/frontofficeservices.h"
#include "invoicing/invoicingservices.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>

namespace {

using qiro::test::MessageDialogRecorder;

struct EmptySlotCase
{
    const char *service;
    const char *area; // empty: answers without a message
    std::function<QString()> call; // the answer, as text
};

// The slot empty for the scope, whatever the modules registered before (another test of
// the process may have registered them all).
template <typename Slot> std::unique_ptr<TSlotOverride<Slot>> emptied(Slot &slot)
{
    return std::make_unique<TSlotOverride<Slot>>(slot, Slot());
}

TEST(ServiceSlots, AnEmptySlotNamesItsAreaAndAnswersTheNeutralValue)
{
    const EmptySlotCase cases[] = {
        {"ChooseRepairOrder", "serviceadmin",
         [] {
             const auto none = emptied(TNeighbourServices::ChooseRepairOrderSlot());
             TRepairOrderChoice choice;
             choice.chosenNumber = QStringLiteral("unchanged");
             return QString::number(TNeighbourServices::ChooseRepairOrder(choice)) + u' ' + choice.chosenNumber;
         }},
        {"OpenWorkform", "repairorder",
         [] {
             const auto none = emptied(TNeighbourServices::OpenWorkformSlot());
             TWorkformOpenRequest request;
             request.workOrderId = 9501;
             return QString::number(TNeighbourServices::OpenWorkform(request)) + u' ' +
                    QString::number(request.workOrderId);
         }},
        {"ChooseArtUnit", "parts", [] {
             const auto none = emptied(TPartsServices::ChooseArtUnitSlot()); return QString::number(TPartsServices::ChooseArtUnit(nullptr, 7, true, true)); }},
        {"ChoosePartSupplier", "parts",
         [] {
             const auto none = emptied(TPartsServices::ChoosePartSupplierSlot());
             TPartSupplierChoice choice;
             choice.currentSupplierId = 42;
             return QString::number(TPartsServices::ChoosePartSupplier(choice));
         }},
        {"BarcodeToPartNumber", "parts", [] {
             const auto none = emptied(TPartsServices::BarcodeToPartNumberSlot()); return TPartsServices::BarcodeToPartNumber(QStringLiteral("5Q0698151"), false); }},
        {"ChoosePartGroup", "parts",
         [] {
             const auto none = emptied(TNeighbourServices::PartGroupChooserHook()); return QString::number(TNeighbourServices::ChoosePartGroup({nullptr, 12})); }},
        {"PrintInvoiceAndPayCash", "invoicing",
         [] {
             const auto none = emptied(TInvoicingServices::PrintInvoiceAndPayCashSlot()); return QString::number(TInvoicingServices::PrintInvoiceAndPayCash({nullptr, 1, 93101})); }},
        {"ChooseColourCode", "repairorder",
         [] {
             const auto none = emptied(TRepairOrderNeighbours::ChooseColourCodeSlot()); return QString::number(TRepairOrderNeighbours::ChooseColourCode(nullptr, 5, false, false)); }},
        {"SelectScheduleItem", "frontoffice",
         [] {
             const auto none = emptied(TFrontOfficeServices::SelectScheduleItemSlot()); return QString::number(TFrontOfficeServices::SelectScheduleItem(nullptr, {QStringLiteral("a")})); }},
        {"ChooseWscheduleType", "serviceadmin",
         [] {
             const auto none = emptied(TFrontOfficeServices::ChooseWscheduleTypeSlot()); return QString::number(TFrontOfficeServices::ChooseWscheduleType(nullptr, 3, QString(), true)); }},
        {"ChooseMarketingAction", "vehiclesales",
         [] {
             const auto none = emptied(TVehicleSalesServices::ChooseMarketingActionSlot());
             TMarketingActionChoice choice;
             choice.actionId = 17;
             return QString::number(TVehicleSalesServices::ChooseMarketingAction(choice));
         }},
        {"ShowNcarBidById", "vehiclesales",
         [] {
             const auto none = emptied(TVehicleSalesServices::ShowNcarBidByIdSlot());
             TVehicleSalesServices::ShowNcarBidById(nullptr, QStringLiteral("3"));
             return QStringLiteral("-");
         }},
        {"ComposeNcarTypeSelection", "vehiclesales",
         [] {
             const auto none = emptied(TVehicleSalesServices::ComposeNcarTypeSelectionSlot());
             TNcarTypeSelection request;
             request.brand = QStringLiteral("FORD");
             const bool composed = TVehicleSalesServices::ComposeNcarTypeSelection(request);
             return QString::number(composed) + request.basicDataId;
         }},
        // Queries asked on every path answer without a message.
        {"HasStoredTyres", "", [] {
             const auto none = emptied(TRepairOrderNeighbours::HasStoredTyresSlot()); return QString::number(TRepairOrderNeighbours::HasStoredTyres(QStringLiteral("g"))); }},
        {"IsInvoicePayableInfoUsed", "", [] {
             const auto none = emptied(TInvoicingServices::IsInvoicePayableInfoUsedSlot()); return QString::number(TInvoicingServices::IsInvoicePayableInfoUsed()); }},
    };
    const QStringList answers = {QStringLiteral("0 unchanged"), QStringLiteral("0 9501"), QStringLiteral("7"),
                                 QStringLiteral("42"), QStringLiteral("5Q0698151"), QStringLiteral("12"),
                                 QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("-1"), QStringLiteral("3"),
                                 QStringLiteral("17"), QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0")};
    ASSERT_EQ(std::size(cases), std::size_t(answers.size()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const EmptySlotCase &c = cases[i];
        MessageDialogRecorder dialogs;
        EXPECT_EQ(c.call(), answers.at(int(i))) << c.service;
        const QString area = QString::fromLatin1(c.area);
        if (area.isEmpty())
            EXPECT_TRUE(dialogs.messages().isEmpty()) << c.service;
        else
            EXPECT_EQ(dialogs.messages(), QStringList{TModuleOpeners::NotAvailableText({area})}) << c.service;
    }
}

TEST(ServiceSlots, TheOutsOfAnEmptyChooserAreCleared)
{
    // The open repair orders of a vehicle: nothing chosen, yet the caller may go on.
    const auto none = emptied(TRepairOrderNeighbours::ChooseOpenRepairOrderSlot());
    MessageDialogRecorder dialogs;
    TOpenRepairOrderChoice choice;
    choice.workOrderId = 9501;
    choice.bookingId = 4;
    choice.voucherNumber = QStringLiteral("MUN/2024/1");
    choice.carArrived = QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    EXPECT_TRUE(TRepairOrderNeighbours::ChooseOpenRepairOrder(choice));
    EXPECT_EQ(choice.workOrderId, 0);
    EXPECT_EQ(choice.bookingId, 0);
    EXPECT_TRUE(choice.voucherNumber.isEmpty());
    EXPECT_FALSE(choice.carArrived.isValid());
    EXPECT_EQ(dialogs.messages(), QStringList{TModuleOpeners::NotAvailableText({QStringLiteral("frontoffice")})});
}

TEST(ServiceSlots, AFilledSlotGetsTheRequestAndAnOverrideEndsWithItsScope)
{
    const auto none = emptied(TPartsServices::ChooseStoreItemsSlot());
    MessageDialogRecorder dialogs;
    TStoreItemsRequest seen;
    {
        TSlotOverride chooser(TPartsServices::ChooseStoreItemsSlot(), [&](TStoreItemsRequest &request) {
            seen = request;
            request.chosen = {11, 12};
            return true;
        });
        TStoreItemsRequest request;
        request.partId = 3;
        request.siteId = 2;
        request.partNumber = QStringLiteral("1K0615301AA");
        ASSERT_TRUE(TPartsServices::ChooseStoreItems(request));
        EXPECT_EQ(request.chosen, (QList<int>{11, 12}));
        EXPECT_EQ(seen.partId, 3);
        EXPECT_EQ(seen.siteId, 2);
        EXPECT_EQ(seen.partNumber, QStringLiteral("1K0615301AA"));

        // An inner override hides the outer one and gives it back when it ends.
        {
            TSlotOverride none(TPartsServices::ChooseStoreItemsSlot(), nullptr);
            TStoreItemsRequest other;
            EXPECT_FALSE(TPartsServices::ChooseStoreItems(other));
            EXPECT_EQ(dialogs.messages().size(), 1);
        }
        seen = {};
        TStoreItemsRequest again;
        again.partId = 4;
        EXPECT_TRUE(TPartsServices::ChooseStoreItems(again));
        EXPECT_EQ(seen.partId, 4);
    }
    EXPECT_FALSE(TPartsServices::ChooseStoreItemsSlot());
    TStoreItemsRequest after;
    EXPECT_FALSE(TPartsServices::ChooseStoreItems(after));
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST(ServiceSlots, TheNarrowArticleLineCallFillsTheWideRequest)
{
    // The sales invoice asks for an article line by type, head and item only; the line
    // editor gets the rest of the request at its defaults and gives the line back.
    TSlotOverride editor(TInvoicingServices::ArticleItemEditorSlot(), [](TSaleArticleItemRequest &request) {
        EXPECT_EQ(request.itemType, -1);
        EXPECT_EQ(request.tempHeadId, 812);
        EXPECT_EQ(request.itemId, 0);
        EXPECT_TRUE(request.editable);
        request.itemId = 4711;
        return true;
    });
    int itemId = 0;
    EXPECT_TRUE(TInvoicingServices::EditArticleItem(nullptr, -1, 812, itemId));
    EXPECT_EQ(itemId, 4711);
}

} // namespace
