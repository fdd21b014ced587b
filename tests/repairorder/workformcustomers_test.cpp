// The payer, owner and ordering customer fields of the repair-order window against the
// reference server: typing into a field forgets the partner chosen there but keeps what
// is typed, and typing a payer forgets the ordering customer.

#include "workformfixture.h"

#include "controls/zcomboedit.h"
#include "repairorder/common/repairordermodule.h"

using namespace workformtest;

namespace {

class WorkformCustomersTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }
};

TEST_F(WorkformCustomersTest, TypingForgetsTheChosenPartnerButKeepsTheText)
{
    login();
    seedWorkform(12621, site(), 4, {4}, 21, QStringLiteral("update workform set contact_cus_id = 2 where wkf_id = 12621"));
    struct
    {
        const char *field;
        const char *typed;
    } cases[] = {{"ce_payer", "Hetes"}, {"ce_owner", "Nyolc"}, {"ce_order", "Kilenc"}};
    for (const auto &c : cases) {
        QString text, orderText;
        int payer = -1, owner = -1, order = -1, payerBefore = 0, ownerBefore = 0, orderBefore = 0;
        bool orderEnabled = true;
        open(12621, true, [&](Tworkform_frm *w) {
            payerBefore = w->State().payerId;
            ownerBefore = w->State().ownerId;
            orderBefore = w->State().orderCustomerId;
            auto *edit = w->findChild<TZComboEdit *>(QString::fromLatin1(c.field));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(c.typed));
            text = edit->text();
            payer = w->State().payerId;
            owner = w->State().ownerId;
            order = w->State().orderCustomerId;
            orderText = w->ce_order->text();
            orderEnabled = w->ce_order->isEnabled();
        });
        SCOPED_TRACE(c.field);
        EXPECT_EQ(payerBefore, 2);
        EXPECT_EQ(ownerBefore, 2);
        EXPECT_EQ(orderBefore, 2);
        EXPECT_EQ(text, QString::fromUtf8(c.typed));
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(payer, field == u"ce_payer" ? 0 : 2);
        EXPECT_EQ(owner, field == u"ce_owner" ? 0 : 2);
        // A typed payer takes the ordering customer with it.
        EXPECT_EQ(order, field == u"ce_owner" ? 2 : 0);
        if (field == u"ce_payer") {
            EXPECT_TRUE(orderText.isEmpty());
            EXPECT_FALSE(orderEnabled);
        }
    }
}

} // namespace
