// Reading a discount model into a deal: nothing without a chosen model or the user's
// yes; the new-vehicle deal's key goes when there is one, else the used one's; a refusal
// of the server is shown and still reported as done, so the caller reloads.

#include "../vehicles/vhcsalesfixture.h"

#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/discounts/vhcdiscountmodel.h"

namespace {

class VhcDiscountModel : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcDiscountModel, AChosenAndConfirmedModelIsReadIntoTheDeal)
{
    seedDeal(98201, QStringLiteral("98201"), 1, 5);
    seedDeal(98202, QStringLiteral("98202"), 4, 5);
    serverSql(QStringLiteral("delete from vhc_discount_model where id = 98201"));
    serverSql(QStringLiteral("insert into vhc_discount_model (id) values (98201)"));
    login();
    {
        // Without the model register (its slot empty), reading a model says so and does nothing.
        TSlotOverride<TVehicleSalesServices::ChooseVhcDiscountModelFn> none(
            TVehicleSalesServices::ChooseVhcDiscountModelSlot(), nullptr);
        EXPECT_FALSE(ChangeVhcDiscountModel(QStringLiteral("98201"), QString()));
        EXPECT_EQ(dialogs.messages(),
                  QStringList{TModuleOpeners::NotAvailableText({QStringLiteral("vehiclesales")})});
    }
    int chosen = 0;
    TSlotOverride<TVehicleSalesServices::ChooseVhcDiscountModelFn> models(
        TVehicleSalesServices::ChooseVhcDiscountModelSlot(), [&](QWidget *, int) { return chosen; });
    methodsSinceLastLook();
    EXPECT_FALSE(ChangeVhcDiscountModel(QStringLiteral("98201"), QString()));
    EXPECT_EQ(dialogs.messages().size(), 1);
    chosen = 98201;
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(ChangeVhcDiscountModel(QStringLiteral("98201"), QString()));
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Tényleg beolvassa a új engedmény modelt?"));
    EXPECT_EQ(methodsSinceLastLook(), QStringList());

    dialogs.answerNext(mrYes);
    EXPECT_TRUE(ChangeVhcDiscountModel(QStringLiteral("98201"), QStringLiteral("98202")));
    const QList<QJsonObject> calls =
        procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.CHANGE_VHC_DISCOUNT_MODEL"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PNCAR_BASIC_DATA_ID")).toString(), QStringLiteral("98201"));
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PUCAR_BASIC_DATA_ID")).isNull());
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select vhc_discount_model_id from vehicle_order where vehicle_order_id = 98201")),
              QStringLiteral("98201"));

    // The server refuses an invoiced deal: shown, and still true for the caller's reload.
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(ChangeVhcDiscountModel(QString(), QStringLiteral("98202")));
    ASSERT_EQ(dialogs.messages().size(), 5);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("T-98202")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select nvl(to_char(vhc_discount_model_id), '-') from vehicle_order where "
                                   "vehicle_order_id = 98202")),
        QStringLiteral("-"));
}

} // namespace
