// The partner card's fields of activity, approach and origin against the reference
// server: links made at once and a deleted one revived, the single choices picked by
// their buttons or from typed text and written with the partner.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "partners/customerpages.h"
#include "partners/partnercodelists.h"
#include "rpc/rpcdataset.h"

#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

// Drives the partner card of partner 101 through its widgets, then checks the outcome twice: in
// the grid or field on screen and in the server's tables. Activity links reach the server without
// the card's save, so their tests compare link rows directly, while approach and origin are read
// back only after the save button is clicked. Modal lists are answered by handlers that must be in
// place before the action that opens them.
class CustomerActivityTest : public PartnerRegisterTest
{
protected:
    // Links an activity through "Új" and the activity list.
    void link(TCusActivityPage *page, int activityId)
    {
        choosertest::OnModal<Tactivity_frm> list([activityId](Tactivity_frm *w) {
            EXPECT_TRUE(w->LocateBy(QStringLiteral("ACTIVITY_ID"), activityId));
            pressKey(w->tv, Qt::Key_Return);
        });
        // The handler above has to exist by now, since the click opens the list modally and it is
        // answered from inside this call.
        click(page->b_activity_insert);
        EXPECT_TRUE(list.answered());
    }
    QString links()
    {
        // Each link reads as id:activity:deleted. The coalesce matters: a null joined with ||
        // would make the whole entry null, and group_concat would drop that row.
        return serverValue(QStringLiteral("select group_concat(id || ':' || activity_id || ':' || coalesce(deleted, "
                                          "'-'), ' ') from link_activity where cus_id = 101"));
    }
};

TEST_F(CustomerActivityTest, ActivitiesAreLinkedAtOnceAndADeletedLinkComesBack)
{
    TCusActivityPage *page = openKovacsPage(&TfrmCustomer::ts_activity, true);
    EXPECT_EQ(page->tv_activity->RowCount(), 0);
    ASSERT_TRUE(page->b_activity_insert->isEnabled());
    link(page, 1);
    link(page, 3);
    EXPECT_EQ(GridFieldColumn(page->tv_activity, "description"),
              (QStringList{QStringLiteral("Mezőgazdaság"), QStringLiteral("Személyszállítás")}));
    // Taken while both links are live, as the state to which the delete and relink below must
    // return.
    const QString first = links();
    // The same activity again is refused.
    link(page, 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Relationship already exists !"));
    // Deleted after the question, then linked again as the same row.
    page->tv_activity->setFocus();
    // The row is found by its text because grid order is not link order: activity 1 was linked
    // first but stands second, so the index is 1.
    page->tv_activity->SetFocusedRowIndex(
        int(GridFieldColumn(page->tv_activity, "description").indexOf(QStringLiteral("Személyszállítás"))));
    // Queued before the click, because the question is asked while the click is still running.
    dialogs.answerNext(mrYes);
    click(page->b_activity_delete);
    EXPECT_EQ(GridFieldColumn(page->tv_activity, "description"), QStringList{QStringLiteral("Mezőgazdaság")});
    link(page, 1);
    // Equal strings prove the old row was revived: a fresh row would bring another id, and a
    // remaining deleted mark would replace the '-'.
    EXPECT_EQ(links(), first);
    EXPECT_EQ(page->q_link_activity()->FieldByName(QStringLiteral("description"))->AsString(),
              QStringLiteral("Személyszállítás"));
}

TEST_F(CustomerActivityTest, ApproachAndOriginAreChosenAndWrittenWithThePartner)
{
    openKovacsPage(&TfrmCustomer::ts_others, true);
    TfrmCustomer *w = window.get();
    // Typed text chooses from the list when the field is left.
    choosertest::OnModal<Tapproach_frm> approaches([](Tapproach_frm *f) { pressKey(f->tv, Qt::Key_Return); });
    w->cmbe_approach->setFocus();
    typeText(w->cmbe_approach, QStringLiteral("Törz"));
    EXPECT_EQ(w->cmbe_approach->CustomValue().toInt(), 0);
    // Moving the focus away triggers the look-up; until then the typed text leaves the value at 0.
    w->m_memo->setFocus();
    ASSERT_TRUE(approaches.answered());
    EXPECT_EQ(w->cmbe_approach->text(), QStringLiteral("Törzsvásárló"));
    EXPECT_EQ(w->cmbe_approach->CustomValue().toInt(), 1);

    w->pc_others->setCurrentWidget(w->ts_customer_origin);
    choosertest::OnModal<Tcustomer_origin_type_frm> types([](Tcustomer_origin_type_frm *f) {
        EXPECT_TRUE(f->LocateBy(QStringLiteral("ID"), 2));
        pressKey(f->tv, Qt::Key_Return);
    });
    w->cmbe_customer_origin_type->ClickButton();
    ASSERT_TRUE(types.answered());
    EXPECT_EQ(w->cmbe_customer_origin_type->text(), QStringLiteral("Internet"));

    click(w->b_save);
    // No origin reason was picked, so its null reads as 0: approach 1, type 2, reason 0 give
    // 1/2/0.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(approach_id, 0) || '/' || coalesce(cus_origin_type_id, 0) || "
                                         "'/' || coalesce(cus_origin_reason_id, 0) from customer where cus_id = 101")),
              QStringLiteral("1/2/0"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(CustomerActivityTest, AViewedCardLinksNothing)
{
    // With a link present, the disabled delete button below can't be put down to an empty list.
    serverSql(QStringLiteral("insert into link_activity (cus_id, activity_id) values (101, 2)"));
    TCusActivityPage *page = openKovacsPage(&TfrmCustomer::ts_activity, false);
    EXPECT_EQ(GridFieldColumn(page->tv_activity, "description"), QStringList{QStringLiteral("Építőipar")});
    EXPECT_FALSE(page->b_activity_insert->isEnabled());
    EXPECT_FALSE(page->b_activity_delete->isEnabled());
    EXPECT_TRUE(page->b_activity_show->isEnabled());
    EXPECT_TRUE(page->b_activity_log->isEnabled());
}
