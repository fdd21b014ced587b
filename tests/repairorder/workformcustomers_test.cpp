// The payer, owner and ordering customer fields of the repair-order window against the
// reference server: typing into a field forgets the partner chosen there but keeps what
// is typed, and typing a payer forgets the ordering customer.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "crm/partnercarddialogs.h"
#include "partners/customerform.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/contacttopartner.h"

#include <QLabel>
#include <QPushButton>

using namespace workformtest;
using choosertest::OnModal;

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
            // The name goes in at once, as pasted: typed letter by letter, its first ones
            // would open the chooser on their own (the quick search length).
            edit->insert(QString::fromUtf8(c.typed));
            text = edit->text();
            payer = w->State().payerId;
            owner = w->State().ownerId;
            order = w->State().orderCustomerId;
            orderText = w->ce_order->text();
            orderEnabled = w->ce_order->isEnabled();
            // Closing leaves the field with a name no partner was chosen for: the chooser
            // opens on it, and the user closes it without choosing.
            OnModal<TfrmCustomer> chooser([](TfrmCustomer *d) { d->reject(); }, 5000);
            w->close();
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

// Pastes a name into a customer field and leaves it with Tab, as a user does: the
// field searches the name and takes the one partner found. Which partner of the seeded
// ones it is, the caller checks.
void pasteAndLeave(TZComboEdit *edit, const QString &name)
{
    edit->setFocus();
    edit->selectAll();
    edit->insert(name);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The three partners of a repair order chosen by name in their fields: the owner follows
// the first payer, a different owner leaves the payer alone, and an ordering customer
// related to neither opens the relation dialog, whose owner button opens the contact
// editor on the owner and the ordering customer.
TEST_F(WorkformCustomersTest, ChoosingPayerOwnerAndOrderingCustomerByName)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, memo) values "
                             "(12631, 'Fizetteszt Ödön', 'Csak előre utalással'), "
                             "(12632, 'Tulajteszt Béla', NULL), (12633, 'Rendelteszt Anna', NULL)"));
    seedWorkform(12630, site(), 2, {2}, 30,
                 QStringLiteral("update workform set payer = null, owner = null, contact_cus_id = null "
                                "where wkf_id = 12630"));
    int payerAfterFirst = -1, ownerAfterFirst = -1, payerAfterSecond = -1, ownerAfterSecond = -1, order = -1;
    QString ownerTextAfterFirst, payerText;
    bool orderEnabledBefore = true, orderEnabledAfter = false, memoAlert = false;
    QString question;
    int contactSuperior = -1, contactInferior = -1;
    OnModal<Twkf_contact_to_partner_frm> relation([&](Twkf_contact_to_partner_frm *d) {
        question = d->findChild<QLabel *>(QStringLiteral("l_question"))->text();
        // The contact editor that follows: shown with the two partners, then cancelled.
        auto *editor = new OnModal<TfrmCusContactInsUpd>([&](TfrmCusContactInsUpd *f) {
            contactSuperior = f->cmbe_cus_1->CustomValue().toInt();
            contactInferior = f->cmbe_cus_2->CustomValue().toInt();
            f->reject();
        });
        editor->setParent(d->parentWidget());
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btn_owner")), Qt::LeftButton);
    });
    open(12630, true, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        orderEnabledBefore = w->ce_order->isEnabled();
        pasteAndLeave(w->ce_payer, QStringLiteral("Fizetteszt"));
        payerAfterFirst = w->State().payerId;
        ownerAfterFirst = w->State().ownerId;
        ownerTextAfterFirst = w->ce_owner->text();
        payerText = w->ce_payer->text();
        memoAlert = w->btn_payer_memo->font().bold();
        orderEnabledAfter = w->ce_order->isEnabled();
        pasteAndLeave(w->ce_owner, QStringLiteral("Tulajteszt"));
        payerAfterSecond = w->State().payerId;
        ownerAfterSecond = w->State().ownerId;
        pasteAndLeave(w->ce_order, QStringLiteral("Rendelteszt"));
        order = w->State().orderCustomerId;
    });
    EXPECT_FALSE(orderEnabledBefore) << "no ordering customer without a payer";
    EXPECT_EQ(payerAfterFirst, 12631);
    EXPECT_EQ(ownerAfterFirst, 12631) << "the owner follows the first payer";
    EXPECT_EQ(ownerTextAfterFirst, payerText);
    EXPECT_TRUE(payerText.contains(QStringLiteral("Fizetteszt Ödön"))) << payerText.toStdString();
    EXPECT_TRUE(memoAlert) << "the payer's memo marks its button";
    EXPECT_TRUE(orderEnabledAfter);
    EXPECT_EQ(payerAfterSecond, 12631) << "a different owner leaves the payer alone";
    EXPECT_EQ(ownerAfterSecond, 12632);
    EXPECT_EQ(order, 12633);
    ASSERT_TRUE(relation.answered());
    EXPECT_TRUE(question.contains(QStringLiteral("Rendelteszt Anna")) && question.contains(QStringLiteral("Tulajteszt Béla")))
        << question.toStdString();
    EXPECT_EQ(contactSuperior, 12632);
    EXPECT_EQ(contactInferior, 12633);
}

// An ordering customer already among the payer's contacts is taken without a question;
// on an invoiced repair order the payer's chooser does not open.
TEST_F(WorkformCustomersTest, ARelatedOrderingCustomerAsksNothingAndAnInvoicedPayerStays)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12641, 'Cégteszt Kapcsolat'), "
                             "(12642, 'Ugyinteszt Anna')"));
    serverSql(QStringLiteral("insert into cus_tree (id, cus_1, cus_2) values (12640, 12641, 12642)"));
    seedWorkform(12643, site(), 2, {2}, 43,
                 QStringLiteral("update workform set payer = 12641, owner = 12641, contact_cus_id = null "
                                "where wkf_id = 12643"));
    seedWorkform(12644, site(), 12, {12}, 44);
    int order = -1;
    OnModal<Twkf_contact_to_partner_frm> relation([](Twkf_contact_to_partner_frm *d) { d->reject(); }, 3000);
    const int before = dialogs.messages().size();
    open(12643, true, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        pasteAndLeave(w->ce_order, QStringLiteral("Ugyinteszt"));
        order = w->State().orderCustomerId;
    });
    EXPECT_EQ(order, 12642);
    EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();

    int payer = -1;
    OnModal<TfrmCustomer> chooser([](TfrmCustomer *d) { d->reject(); }, 3000);
    open(12644, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->ce_payer->Button(), Qt::LeftButton);
        // Also when the handler is reached another way (leaving a typed field).
        w->ce_payerButtonClick();
        payer = w->State().payerId;
    });
    EXPECT_EQ(payer, 2);
    EXPECT_FALSE(relation.answered()) << "a related ordering customer asks nothing";
    EXPECT_FALSE(chooser.answered()) << "the payer's chooser stays shut on an invoiced repair order";
}

// An order whose vehicle has no owner yet keeps the ordering customer chosen; no relation
// is asked for without an owner.
TEST_F(WorkformCustomersTest, AnOrderingCustomerChosenWithoutOwnerIsKept)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (13571, 'Rendelőteszt Jenő')"));
    seedWorkform(13572, site(), 2, {2}, 572,
                 QStringLiteral("update workform set payer = 2, owner = null, contact_cus_id = null "
                                "where wkf_id = 13572"));
    int order = -1, owner = -1;
    OnModal<Twkf_contact_to_partner_frm> relation([](Twkf_contact_to_partner_frm *d) { d->reject(); }, 3000);
    open(13572, true, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        owner = w->State().ownerId;
        pasteAndLeave(w->ce_order, QStringLiteral("Rendelőteszt"));
        order = w->State().orderCustomerId;
    });
    ASSERT_EQ(owner, 0) << "the case needs an order without owner";
    EXPECT_EQ(order, 13571);
    EXPECT_FALSE(relation.answered());
}

// A name typed into the payer field is searched when the field is left, but not when it
// is left by pressing Close: the window closes without opening the chooser.
TEST_F(WorkformCustomersTest, LeavingThePayerByCloseSearchesNothing)
{
    login();
    seedWorkform(12650, site(), 2, {2}, 50,
                 QStringLiteral("update workform set payer = null, owner = null where wkf_id = 12650"));
    OnModal<TfrmCustomer> chooser([](TfrmCustomer *d) { d->reject(); }, 3000);
    bool closed = false;
    open(12650, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->ce_payer->setFocus();
        w->ce_payer->insert(QStringLiteral("Bármi"));
        QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
        closed = !w->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(chooser.answered());
}

} // namespace
