// The deal's media sources over the reference server: a box stays ticked while its list has
// a link and unticks itself after the last link is deleted; links are written and deleted at
// once, a source or customer linked already is refused, and Insert and Delete in a list work
// only while its box is ticked.

#include "ncardealsuite.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QtTest/QTest>

namespace {

// The fixture seeds a deal that already has one advertisement, linked to source 17781, next to a
// second source and a customer without any link. One test can so begin with a ticked box and a
// filled list, the other with an unticked box and an empty one.
class NcarMedia : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // A free deal ticked for advertising with one advertisement; two sources, a customer.
        seedDeal(17781, QStringLiteral("17781"), 0, 0);
        // The advertising tick and the factory status are set in a separate step, after seedDeal
        // has made the row.
        serverSql(QStringLiteral("update vehicle_order set media_advertising = 'y', factory_status_id = 2 where "
                                 "vehicle_order_id = 17781"));
        serverSql(QStringLiteral("insert into action_source (action_source_id, deleted) values (17781, NULL), "
                                 "(17782, NULL)"));
        // The names shown for the sources are kept apart from them, in params_name, found by
        // table, language and record id.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ACTION_SOURCE', 1, 17781, 'T17 Rádió'), ('ACTION_SOURCE', 1, 17782, "
                                 "'T17 Óriásplakát')"));
        serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, action_source_id, "
                                 "ncar_basic_data_id) values (17781, 17781, 17781, '17781')"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17783, 'Ajánló Aladár 17783')"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    static void cleanUp()
    {
        // The links are matched by deal and also by the fixed id 17781, so the insert in SetUp
        // finds that id free whichever deal the old row belonged to.
        serverSql(QStringLiteral("delete from media_advertising_link where ncar_basic_data_id = '17781' or id = "
                                 "17781"));
        serverSql(QStringLiteral("delete from media_cust_recomm_link where ncar_basic_data_id = '17781'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 17781"));
        serverSql(QStringLiteral("delete from action_source where action_source_id in (17781, 17782)"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACTION_SOURCE' and record_id in (17781, "
                                 "17782)"));
        serverSql(QStringLiteral("delete from customer where cus_id = 17783"));
    }
    static void showMedia(TfrmNcar *w)
    {
        w->ShowSalePage(w->ts_media);
    }
    // The cast gives null if the active view of the grid is of another type; the callers here use
    // the result directly.
    static TZcxGridDBTableView *view(TZcxGrid *grid)
    {
        return qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
    }
    // The result is the sorted ids joined by commas, such as 17781,17782, or a dash when there are
    // none. Rows marked as deleted are left out, so a link counts as gone once it carries that
    // mark, even if the row itself stays.
    static QString links(const char *table, const char *key)
    {
        return serverValue(QStringLiteral("select nvl(group_concat(%2, ','), '-') from (select %2 from %1 where "
                                          "ncar_basic_data_id = '17781' and deleted is null order by %2)")
                               .arg(QLatin1String(table), QLatin1String(key)));
    }
};

TEST_F(NcarMedia, TheAdvertisingBoxStaysTickedWhileLinkedAndUnticksAfterTheLastLinkGoes)
{
    int chooserCalls = 0;
    // The replaced chooser always picks source 17781, the one already linked, and counts its
    // calls. Adding through it must therefore end in the refusal for a duplicate.
    TSlotOverride sources(TVehicleSalesServices::ChooseActionSourceSlot(), [&](QWidget *, int, QString &name, bool) {
        ++chooserCalls;
        name = QStringLiteral("T17 Rádió");
        return 17781;
    });
    onDeal("T-17781", [&](TfrmNcar *w) {
        showMedia(w);
        ASSERT_TRUE(w->cbMEDIA_ADVERTISING->isChecked());
        TZcxGridDBTableView *ads = view(w->gridMediaAdvertising);
        ASSERT_EQ(ads->RowCount(), 1);
        // Unticking with an advertisement is refused and counts as no change.
        const qsizetype before = dialogs.messages().size();
        qiro::test::ClickInView(w->cbMEDIA_ADVERTISING);
        EXPECT_TRUE(w->cbMEDIA_ADVERTISING->isChecked());
        // Comparing everything shown since the click means that exactly this one message may
        // appear.
        EXPECT_EQ(dialogs.messages().mid(before).join(u'|'),
                  QStringLiteral("A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább "
                                 "egy hirdetés!"));
        EXPECT_FALSE(w->HasFieldChanges());
        // The same source again is refused before anything is written.
        qiro::test::ClickInView(w->btnMediaAdvertisingAdd);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Ez a kapcsolat már létezik!"));
        EXPECT_EQ(links("media_advertising_link", "action_source_id"), QStringLiteral("17781"));
        // Delete in the list, confirmed: the link goes and the box unticks itself, marked.
        ads->SetFocusedRowIndex(0);
        // The row is focused and selected, and the list has the keyboard focus, before the key is
        // sent, so that Delete has a row to act on.
        ads->SelectAll();
        ads->setFocus();
        // The confirmation opens inside the key press, so its answer has to be waiting beforehand.
        dialogs.answerNext(mrYes);
        QTest::keyClick(ads, Qt::Key_Delete);
        EXPECT_EQ(links("media_advertising_link", "action_source_id"), QStringLiteral("-"));
        EXPECT_EQ(ads->RowCount(), 0);
        EXPECT_FALSE(w->cbMEDIA_ADVERTISING->isChecked());
        EXPECT_FALSE(w->btnMediaAdvertisingAdd->isEnabled());
        // Unlike the refused untick above, the box clearing itself does change the deal, so the
        // card counts as modified although the link was already deleted on the server.
        EXPECT_TRUE(w->HasFieldChanges());
        // With the box unticked Insert adds nothing.
        QTest::keyClick(ads, Qt::Key_Insert);
        // The single call is the refused addition made earlier; Insert did not even open the
        // chooser.
        EXPECT_EQ(chooserCalls, 1);
        // The change is dropped on purpose, so the card is not left with unsaved changes when the
        // test is done with it.
        w->ResetFieldChanges();
    });
}

TEST_F(NcarMedia, ARecommendingCustomerIsLinkedAtOnceAndOnlyOnce)
{
    int chosen = 0;
    TSlotOverride customers(TNeighbourServices::CustomerChooserHook(), [&](QWidget *, int, QString &name, int) {
        ++chosen;
        name = QStringLiteral("Ajánló Aladár 17783");
        return 17783;
    });
    QString shown;
    onDeal("T-17781", [&](TfrmNcar *w) {
        showMedia(w);
        // The box starts unticked, so nothing can be added until it is clicked.
        EXPECT_FALSE(w->btnMediaCustomerRecommendationAdd->isEnabled());
        qiro::test::ClickInView(w->cbMEDIA_CUSTOMER_RECOMMENDATION);
        ASSERT_TRUE(w->btnMediaCustomerRecommendationAdd->isEnabled());
        TZcxGridDBTableView *customersView = view(w->gridMediaCustomerRecommendation);
        customersView->setFocus();
        // The first addition goes through the Insert key and the second through the button, so
        // both ways are covered.
        QTest::keyClick(customersView, Qt::Key_Insert);
        // The link is on the server before the card has been saved.
        EXPECT_EQ(links("media_cust_recomm_link", "cus_id"), QStringLiteral("17783"));
        ASSERT_EQ(customersView->RowCount(), 1);
        // The name in the focused row is copied out here, since the view cannot be read once the
        // card is closed.
        shown = customersView->model()->index(customersView->FocusedRowIndex(), 0).data().toString();
        qiro::test::ClickInView(w->btnMediaCustomerRecommendationAdd);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Ez a kapcsolat már létezik!"));
        EXPECT_EQ(customersView->RowCount(), 1);
        // The box and the link are saved with the card.
        dialogs.answerNext(mrYes);
        qiro::test::ClickInView(w->btn_ok2);
        EXPECT_FALSE(w->HasFieldChanges()) << dialogs.messages().join(u'|').toStdString();
    });
    // The chooser opened both times: the duplicate is noticed after the customer has been chosen,
    // not before.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(shown, QStringLiteral("Ajánló Aladár 17783"));
    EXPECT_EQ(links("media_cust_recomm_link", "cus_id"), QStringLiteral("17783"));
    // In contrast to the link, the tick belongs to the deal's own row and gets there when the card
    // is saved.
    EXPECT_EQ(serverValue(QStringLiteral("select media_customer_recommendation from vehicle_order where "
                                         "vehicle_order_id = 17781")),
              QStringLiteral("y"));
}

} // namespace
