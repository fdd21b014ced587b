// The reservation of a buyer order line against the reference server: a new reserved
// quantity is sent as its difference (lowering asks whether the released part stays free),
// "Storno" drops it whole, a move takes the reservation over to another line of the part;
// the refusals keep the dialog open. Also the stockless-order memo as the parts move of a
// repair order asks it.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "parts/buyorder/bordermemo.h"
#include "parts/buyorder/borderreserve.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"
#include "workshop/partsmove.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using choosertest::OnModal;

constexpr int kLine = 9931, kTarget = 9933, kPart = 9931;

class BuyerReserveTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(9931, 'Foglaló Ferenc', '6720', 'Szeged', 'Kárász u. 4.'), (9932, 'Cél Cecília', "
                                 "'4025', 'Debrecen', 'Piac u. 9.')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values "
                                 "(9931, 'FOG-9931', 'Teszt lengéscsillapító', 1, 1)"));
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                                 "order_year, order_serial, order_state_id, order_type_id, order_deposit_sum) values "
                                 "(9931, 9931, 1, 'VR', 2026, 9931, 20, 1, 0), (9933, 9932, 1, 'VR', 2026, 9933, 20, "
                                 "1, 0)"));
        // The edited line holds 3 of 5; the target holds 1 of 4 and has a supplier order.
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                                 "ordered_quantity, complete_quantity, reserved_quantity, order_state_id, "
                                 "supplier_order_id) values (9931, 9931, 1, 9931, 5, 0, 3, 20, null), (9933, 9933, 1, "
                                 "9931, 4, 0, 1, 20, 101)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    TBuyerReserveRequest request() const
    {
        TBuyerReserveRequest r;
        r.buyerOrderItemId = kLine;
        r.partId = kPart;
        r.orderNumber = QStringLiteral("VR/2026/9931");
        r.reservedQuantity = 3;
        r.orderedQuantity = 5;
        r.proposedQuantity = 5;
        r.freeStock = 7;
        r.partText = QStringLiteral("FOG-9931 Teszt lengéscsillapító");
        r.buyerName = QStringLiteral("Foglaló Ferenc");
        return r;
    }
    QString reserved(int line)
    {
        return serverValue(
            QStringLiteral("select reserved_quantity from buyer_order where buyer_order_id = %1").arg(line));
    }
    // The named parameters of the server procedure's calls, as "name=value" texts.
    QList<QStringList> calls(const QString &procedure)
    {
        QList<QStringList> out;
        for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("db.execute_procedure"))) {
            if (!p.at(0).toString().endsWith(procedure, Qt::CaseInsensitive))
                continue;
            QStringList named;
            for (const QJsonValue &param : p.at(1).toArray()) {
                const QJsonObject o = param.toObject();
                const QJsonValue v = o.value(QStringLiteral("value"));
                named << o.value(QStringLiteral("name")).toString().toLower() + u'=' +
                             (v.isNull() ? QStringLiteral("null")
                                         : v.isString() ? v.toString() : QString::number(v.toDouble()));
            }
            out << named;
        }
        return out;
    }
    static void setNew(Tboredr_reserve_frm *d, const QString &value)
    {
        // The field's rules run as the focus leaves it, which only an active window sees.
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->ne_new->setFocus();
        d->ne_new->selectAll();
        qiro::test::typeText(d->ne_new, value);
        d->b_ok->setFocus();
    }
};

// A new quantity: the difference reaches the server; lowering asks, and the answer decides
// whether the released part may be ordered again.
TEST_F(BuyerReserveTest, ANewQuantityIsSentAsItsDifference)
{
    struct Case
    {
        const char *what, *typed;
        int answer;
        bool asked;
        const char *pq, *flag, *after;
    } cases[] = {
        {"lowered, released part stays free", "1", mrYes, true, "pq=-2", "psuporder_flag=0", "1"},
        {"lowered, released part ordered again", "2", mrNo, true, "pq=-1", "psuporder_flag=1", "2"},
        {"raised", "5", mrOk, false, "pq=2", "psuporder_flag=1", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        serverSql(QStringLiteral("update buyer_order set reserved_quantity = 3 where buyer_order_id = 9931"));
        takeSent();
        const qsizetype before = dialogs.messages().size();
        OnModal<Tboredr_reserve_frm> dialog([&](Tboredr_reserve_frm *d) {
            EXPECT_DOUBLE_EQ(d->ne_new->Value(), 3);
            EXPECT_DOUBLE_EQ(d->ne_max->Value(), 5);
            EXPECT_DOUBLE_EQ(d->ne_free->Value(), 7);
            EXPECT_FALSE(d->ce_target->isEnabled());
            setNew(d, QString::fromLatin1(c.typed));
            if (c.asked)
                dialogs.answerNext(c.answer);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(TPartsServices::OpenBuyerReserve(request()));
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(dialogs.messages().size() - before, c.asked ? 1 : 0) << dialogs.messages().join(u'|').toStdString();
        const QList<QStringList> sent = calls(QStringLiteral("WRITE_BUYER_RESERVE"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent.first().contains(QString::fromLatin1(c.pq))) << sent.first().join(u' ').toStdString();
        EXPECT_TRUE(sent.first().contains(QString::fromLatin1(c.flag))) << sent.first().join(u' ').toStdString();
        EXPECT_TRUE(sent.first().contains(QStringLiteral("pstorno=null"))) << sent.first().join(u' ').toStdString();
        EXPECT_EQ(reserved(kLine), QString::fromLatin1(c.after));
    }
}

// "Storno" drops the reservation with pq 0; an unchanged quantity closes without a call; a
// quantity above "Max qty" is refused, and a negative one turns positive on leaving the field.
TEST_F(BuyerReserveTest, StornoDropsTheReservationAndTheRefusalsKeepTheDialogOpen)
{
    takeSent();
    OnModal<Tboredr_reserve_frm> storno([&](Tboredr_reserve_frm *d) {
        QTest::mouseClick(d->actions.at(Tboredr_reserve_frm::Storno), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(d->ne_new->Value(), 0);
        EXPECT_TRUE(d->ne_new->ReadOnly());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenBuyerReserve(request()));
    ASSERT_TRUE(storno.answered());
    QList<QStringList> sent = calls(QStringLiteral("WRITE_BUYER_RESERVE"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().contains(QStringLiteral("pstorno=y"))) << sent.first().join(u' ').toStdString();
    EXPECT_TRUE(sent.first().contains(QStringLiteral("pq=0"))) << sent.first().join(u' ').toStdString();
    EXPECT_EQ(reserved(kLine), QStringLiteral("0"));

    serverSql(QStringLiteral("update buyer_order set reserved_quantity = 3 where buyer_order_id = 9931"));
    bool openAfterTooMany = false;
    double afterNegative = 0;
    OnModal<Tboredr_reserve_frm> refused([&](Tboredr_reserve_frm *d) {
        setNew(d, QStringLiteral("6"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        openAfterTooMany = d->isVisible();
        setNew(d, QStringLiteral("-3"));
        afterNegative = d->ne_new->Value();
        // 3 again: nothing to write.
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenBuyerReserve(request()));
    ASSERT_TRUE(refused.answered());
    EXPECT_TRUE(openAfterTooMany);
    EXPECT_DOUBLE_EQ(afterNegative, 3);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Mennyiség kötelező!")));
    EXPECT_TRUE(calls(QStringLiteral("WRITE_BUYER_RESERVE")).isEmpty());
    EXPECT_EQ(reserved(kLine), QStringLiteral("3"));

    // The caller's maximum allows 7, but only 5 were ordered: the server refuses, the
    // dialog stays and says why.
    TBuyerReserveRequest generous = request();
    generous.proposedQuantity = 9;
    bool openAfterRefusal = false;
    OnModal<Tboredr_reserve_frm> overOrdered([&](Tboredr_reserve_frm *d) {
        setNew(d, QStringLiteral("7"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        openAfterRefusal = d->isVisible();
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenBuyerReserve(generous));
    ASSERT_TRUE(overOrdered.answered());
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A foglalt mennyiség több a rendeltnél")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(reserved(kLine), QStringLiteral("3"));
}

// A move to another line of the part: the line itself is refused as target, the target's
// data and the supplier-order notice shown, "Max qty" capped by this line's reservation; the
// moved quantity leaves this line and joins the target; the target's own reservation is the
// floor, and keeping it closes without a call.
TEST_F(BuyerReserveTest, AReservationMovesToAnotherLineOfThePart)
{
    QList<int> offered{kLine, kTarget};
    QString chosenTypes;
    auto &slot = TPartsServices::ChooseBuyerOrderItemsSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&slot, previous] { slot = previous; });
    slot = [&](TBuyerOrderItemsChoice &choice) {
        chosenTypes = choice.orderTypes + u'/' + QString::number(choice.partId);
        choice.chosen = {offered.takeFirst()};
        return true;
    };
    takeSent();
    QString buyer, address;
    bool notice = false, openBelowFloor = false;
    double max = 0, proposed = 0;
    OnModal<Tboredr_reserve_frm> dialog([&](Tboredr_reserve_frm *d) {
        QTest::mouseClick(d->actions.at(Tboredr_reserve_frm::MoveToOrder), Qt::LeftButton);
        QTest::mouseClick(d->ce_target->Button(), Qt::LeftButton);
        EXPECT_EQ(d->TargetItemId(), 0) << "the edited line is no target";
        QTest::mouseClick(d->ce_target->Button(), Qt::LeftButton);
        buyer = d->e_target_buyer->text();
        address = d->m_target_address->toPlainText();
        notice = d->l_supplier_order->isVisibleTo(d);
        max = d->ne_max->Value();
        proposed = d->ne_new->Value();
        setNew(d, QStringLiteral("0.5"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        openBelowFloor = d->isVisible();
        setNew(d, QStringLiteral("3"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenBuyerReserve(request()));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(chosenTypes, QStringLiteral("1,2,3,4/9931"));
    const QString said = dialogs.messages().join(u'|');
    EXPECT_TRUE(said.contains(QStringLiteral("A szerkesztett tétel nem lehet a cél!"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("nem lehet kevesebb a cél rendelés foglalásánál"))) << said.toStdString();
    EXPECT_EQ(buyer, QStringLiteral("Cél Cecília"));
    EXPECT_EQ(address, QStringLiteral("4025 Debrecen\nPiac u. 9."));
    EXPECT_TRUE(notice);
    // The target waits for 3 more; this line holds 3: 3 + the target's 1.
    EXPECT_DOUBLE_EQ(max, 4);
    EXPECT_DOUBLE_EQ(proposed, 4);
    EXPECT_TRUE(openBelowFloor);
    const QList<QStringList> sent = calls(QStringLiteral("RESERVE_UNRESERVE_BORDER"));
    ASSERT_EQ(sent.size(), 1);
    for (const char *p : {"pid_unreserve=9931", "orderid_reserve=9933", "pquantity=2", "pstoretype=1", "part_id=9931"})
        EXPECT_TRUE(sent.first().contains(QString::fromLatin1(p))) << p << ": " << sent.first().join(u' ').toStdString();
    EXPECT_EQ(reserved(kLine), QStringLiteral("1"));
    EXPECT_EQ(reserved(kTarget), QStringLiteral("3"));

    // Keeping the target's own reservation moves nothing.
    offered = {kTarget};
    OnModal<Tboredr_reserve_frm> keep([&](Tboredr_reserve_frm *d) {
        QTest::mouseClick(d->actions.at(Tboredr_reserve_frm::MoveToOrder), Qt::LeftButton);
        QTest::mouseClick(d->ce_target->Button(), Qt::LeftButton);
        setNew(d, QStringLiteral("3"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    TBuyerReserveRequest again = request();
    again.reservedQuantity = 1;
    EXPECT_TRUE(TPartsServices::OpenBuyerReserve(again));
    ASSERT_TRUE(keep.answered());
    EXPECT_TRUE(calls(QStringLiteral("RESERVE_UNRESERVE_BORDER")).isEmpty());
    EXPECT_EQ(reserved(kTarget), QStringLiteral("3"));
}

// The parts move of a repair order asks the memo with its item window: the answers go into
// the window's memo, supplier and raised-price fields.
TEST_F(BuyerReserveTest, TheStocklessOrderMemoAnswersTheRepairOrdersPartsMove)
{
    TPartsMoveItemArgs args;
    Tworkmove_item_frm item(args);
    OnModal<Tborder_memo_frm> memo([](Tborder_memo_frm *w) {
        w->e_memo->setFocus();
        qiro::test::typeText(w->e_memo, QStringLiteral("Jövő hétre kell"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("EditBuyerOrderMemo")));
    EXPECT_TRUE(TModuleOpeners::Call(&item, QStringLiteral("EditBuyerOrderMemo"),
                                     {QVariant::fromValue(static_cast<void *>(&item))}, QStringLiteral("parts")));
    ASSERT_TRUE(memo.answered());
    EXPECT_EQ(item.e_memo->text(), QStringLiteral("Jövő hétre kell"));
    EXPECT_FALSE(item.chk_sellprice_1->isChecked());

    OnModal<Tborder_memo_frm> cancelled([](Tborder_memo_frm *w) { QTest::mouseClick(w->b_cancel, Qt::LeftButton); });
    EXPECT_FALSE(TModuleOpeners::Call(&item, QStringLiteral("EditBuyerOrderMemo"),
                                      {QVariant::fromValue(static_cast<void *>(&item))}, QStringLiteral("parts")));
    ASSERT_TRUE(cancelled.answered());
    EXPECT_EQ(item.e_memo->text(), QStringLiteral("Jövő hétre kell"));
}

} // namespace
