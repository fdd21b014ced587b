// The partner card's car park against the reference server: the list, a new row with
// its checks and choosers (a negative quantity taken, no year stored as 0), a row
// changed keeping its year, deleting and taking a deletion back under the lock, a
// viewed card only looking, and the partner's own vehicles searched by keeper or owner
// with the typed values sent as parameters.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/sites/brands.h"
#include "partners/customercarpark.h"
#include "partners/partnercodelists.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QFocusEvent>
#include <QJsonDocument>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

// Opens the car park pages of one partner's card and finds rows by their category text, so the
// tests don't depend on row numbers. The modify flag chooses between a card that can be changed
// and one that is only viewed. Results are checked twice where it matters: in the grid the user
// sees and in the table on the server.
class CustomerCarParkTest : public PartnerRegisterTest
{
protected:
    TCusCarParkPage *openCarPark(bool modify) { return openKovacsPage(&TfrmCustomer::ts_car_park, modify); }
    QStringList categories(TCusCarParkPage *page) { return GridFieldColumn(page->tv_car_park, "car_segmentation"); }
    void focusCategory(TCusCarParkPage *page, const QString &name)
    {
        // A category that occurs twice resolves to its first row.
        const int row = int(categories(page).indexOf(name));
        // A missing name gives -1, which must not reach the grid as a row number. The assertion
        // leaves only this helper, not the calling test, so the message lists the categories that
        // were there.
        ASSERT_GE(row, 0) << categories(page).join(u'|').toStdString();
        page->tv_car_park->setFocus();
        page->tv_car_park->SetFocusedRowIndex(row);
    }
};

TEST_F(CustomerCarParkTest, ANewRowIsCheckedAndWrittenWithItsChoices)
{
    TCusCarParkPage *page = openCarPark(true);
    // The deleted Mazda is not listed.
    EXPECT_EQ(categories(page), (QStringList{QStringLiteral("Kisautó"), QStringLiteral("Kishaszonjármű")}));
    // Both columns come from the same grid, so the lists pair up by position: Kisautó with KIA,
    // Kishaszonjármű with FORD.
    EXPECT_EQ(GridFieldColumn(page->tv_car_park, "brand"), (QStringList{QStringLiteral("KIA"), QStringLiteral("FORD")}));
    QStringList refusals;
    QString caption;
    // The handler is set up before the key press that opens the editor, because a modal window
    // keeps control until it is closed. The choosers inside follow the same order.
    choosertest::OnModal<Tcus_car_park_insupd_frm> editor([&](Tcus_car_park_insupd_frm *d) {
        caption = d->windowTitle();
        // The checks stop at the first missing value, so each click on OK adds one message, and
        // filling the fields in turn brings up the next.
        click(d->btn_Ok); // no category
        choosertest::OnModal<Tvhc_segmentation_frm> category([](Tvhc_segmentation_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Alsó középkategória")));
            pressKey(w->tv, Qt::Key_Return);
        });
        click(d->ce_category->Button());
        EXPECT_TRUE(category.answered());
        click(d->btn_Ok); // no make
        // Leaving the make with typed text opens its chooser on that text.
        choosertest::OnModal<Tncar_brand_frm> brand([](Tncar_brand_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("MAZDA")));
            pressKey(w->tv, Qt::Key_Return);
        });
        typeText(d->ce_brand, QStringLiteral("ma"));
        // The focus-out event is sent to the field directly, so the chooser opens while the
        // handler for it is still alive. The typed text is only part of a name; the make itself
        // comes from the chosen row.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d->ce_brand, &leave);
        EXPECT_TRUE(brand.answered());
        click(d->btn_Ok); // no quantity
        // Copied before the last OK, so the list holds just the messages from the three incomplete
        // attempts.
        refusals = dialogs.messages();
        d->cue_quantity->setFocus();
        // The quantity has to be given but need not be positive.
        typeText(d->cue_quantity, QStringLiteral("-3"));
        d->m_memo->setPlainText(QStringLiteral("Bérelt flotta"));
        click(d->btn_Ok);
        // If OK was refused the editor is still open; closing it here lets the test go on to fail
        // at its expectations instead of hanging in the modal window.
        if (d->isVisible())
            d->reject();
    });
    pressKey(page->tv_car_park, Qt::Key_Insert);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(caption, QStringLiteral("Autó park - Új"));
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Car segmentation required !"), QStringLiteral("Brand required !"),
                                     QStringLiteral("Quantity required !")}));
    // Joining with || gives null as soon as one part is null, so the match also proves that the
    // year left empty was stored as 0. The rest reads partner 101, category 2, make 3 and quantity
    // -3.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '/' || car_segmentation_id || '/' || brand_id || '/' || "
                                         "model_year || '/' || quantity from cus_car_park where memo = 'Bérelt flotta'")),
              QStringLiteral("101/2/3/0/-3"));
    // Two rows were listed at the start, so three means the page was loaded again after saving.
    EXPECT_EQ(categories(page).size(), 3) << categories(page).join(u'|').toStdString() << dialogs.messages().join(u'|').toStdString();
    // The dataset stands on the new row after the reload, not on the first one.
    EXPECT_EQ(page->q_car_park()->FieldByName(QStringLiteral("memo"))->AsString(), QStringLiteral("Bérelt flotta"));
}

TEST_F(CustomerCarParkTest, AChangedRowKeepsItsModelYear)
{
    TCusCarParkPage *page = openCarPark(true);
    focusCategory(page, QStringLiteral("Kisautó"));
    int shownYear = 0;
    QString category;
    choosertest::OnModal<Tcus_car_park_insupd_frm> editor([&](Tcus_car_park_insupd_frm *d) {
        // Read before anything is changed, so these are the values the editor loaded from the row.
        shownYear = d->de_model_year->Year();
        category = d->ce_category->text();
        // Only the memo is touched. The year and the quantity must come back as 2019 and 2 from
        // the untouched fields.
        d->m_memo->setPlainText(QStringLiteral("Családi autók, 2 db"));
        click(d->btn_Ok);
        if (d->isVisible())
            d->reject();
    });
    // Ctrl with Return opens the row for changing; Return alone, used further down, opens it for
    // viewing.
    pressKey(page->tv_car_park, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(shownYear, 2019);
    EXPECT_EQ(category, QStringLiteral("Kisautó"));
    EXPECT_EQ(serverValue(QStringLiteral("select model_year || '/' || quantity || '/' || memo from cus_car_park "
                                         "where cus_car_park_id = 9401")),
              QStringLiteral("2019/2/Családi autók, 2 db"));
}

TEST_F(CustomerCarParkTest, ADeletedRowComesBackWithTheDeletedOnes)
{
    TCusCarParkPage *page = openCarPark(true);
    focusCategory(page, QStringLiteral("Kishaszonjármű"));
    // The answer is queued first, since the question appears while the key press is still being
    // handled.
    dialogs.answerNext(mrYes);
    pressKey(page->tv_car_park, Qt::Key_Delete);
    // Deleting only marks the row, which is why it can be listed and brought back later.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_car_park where cus_car_park_id = 9402")),
              QStringLiteral("y"));
    EXPECT_EQ(categories(page), QStringList{QStringLiteral("Kisautó")});
    // The lock is released again.
    EXPECT_TRUE(lockAs(QStringLiteral("admin"), QStringLiteral("admin"), 101));
    // The list grows to three: the two rows from the start and the Mazda that was already deleted.
    click(page->cb_car_park_include_deleted);
    ASSERT_EQ(categories(page).size(), 3);
    // The longer list may have put the row elsewhere, so it is looked up again by name.
    focusCategory(page, QStringLiteral("Kishaszonjármű"));
    dialogs.answerNext(mrYes);
    // The same button works both ways: on a deleted row it asks about taking the deletion back, on
    // a live one about deleting.
    click(page->b_car_park_delete);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"));
    // A live row has no mark, and coalesce turns that null into a dash that can be compared.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from cus_car_park where cus_car_park_id = 9402")),
              QStringLiteral("-"));
    // Answering No changes nothing.
    dialogs.answerNext(mrNo);
    // The row is live again by now, so this click asks about deleting it, and the dash below shows
    // that No kept it.
    click(page->b_car_park_delete);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from cus_car_park where cus_car_park_id = 9402")),
              QStringLiteral("-"));
}

TEST_F(CustomerCarParkTest, AViewedCardOnlyLooks)
{
    TCusCarParkPage *page = openCarPark(false);
    // A row is focused first, so the disabled buttons can only come from the viewed card and not
    // from an empty selection.
    focusCategory(page, QStringLiteral("Kishaszonjármű"));
    EXPECT_FALSE(page->b_car_park_insert->isEnabled());
    EXPECT_FALSE(page->b_car_park_update->isEnabled());
    EXPECT_FALSE(page->b_car_park_delete->isEnabled());
    EXPECT_TRUE(page->b_car_park_show->isEnabled());
    EXPECT_TRUE(page->b_car_park_log->isEnabled());
    choosertest::OnModal<Tcus_car_park_insupd_frm> viewed([](Tcus_car_park_insupd_frm *d) {
        // The whole editing panel is disabled, yet its fields are still filled from the row.
        EXPECT_FALSE(d->p_edit->isEnabled());
        EXPECT_EQ(d->ce_brand->text(), QStringLiteral("FORD"));
        EXPECT_EQ(d->de_model_year->Year(), 2021);
        EXPECT_EQ(d->cue_quantity->Value(), 1);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Autó park - Megtekintés"));
        click(d->btn_Ok);
    });
    pressKey(page->tv_car_park, Qt::Key_Return);
    EXPECT_TRUE(viewed.answered());
    // Delete and Insert do nothing on a viewed card.
    pressKey(page->tv_car_park, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from cus_car_park where cus_car_park_id = 9402")),
              QStringLiteral("-"));
}

TEST_F(CustomerCarParkTest, OwnVehiclesAreSearchedByKeeperOrOwner)
{
    // The card is opened for viewing only: searching the partner's vehicles does not need the
    // right to change it.
    TCusCarParkOwnPage *page = openKovacsPage(&TfrmCustomer::ts_car_park_own, false);
    // Reads the grid anew at each call, so one helper serves before and after every search.
    const auto plates = [page] { return GridFieldColumn(page->tv_car_park_own, "lic_plate_num"); };
    // Nothing is listed until a search is started, and there is no row to show.
    EXPECT_TRUE(plates().isEmpty());
    EXPECT_FALSE(page->b_car_park_own_show->isEnabled());
    click(page->b_car_park_own_search);
    // Kept by him; the deleted row of the old Picanto is not found.
    EXPECT_EQ(plates(), (QStringList{QStringLiteral("PIC-942"), QStringLiteral("SPT-941")}));
    EXPECT_TRUE(page->b_car_park_own_show->isEnabled());
    // Typing forgets the result.
    page->e_car_park_own_registration_number->setFocus();
    // The quotes belong to the value. Sent as a parameter the whole text is compared with one
    // plate, so no vehicle matches.
    typeText(page->e_car_park_own_registration_number, QStringLiteral("spt-941' or '1'='1"));
    EXPECT_TRUE(plates().isEmpty());
    EXPECT_FALSE(page->b_car_park_own_show->isEnabled());
    // Drops the requests recorded so far, so the loop below looks only at what this search sent.
    takeSent();
    pressKey(page->e_car_park_own_registration_number, Qt::Key_Return);
    EXPECT_TRUE(plates().isEmpty());
    bool sentAsParameter = false;
    for (const auto &sent : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(sent.params).toJson());
        // The condition must carry the placeholder while the typed text travels beside it, in
        // capitals although it was typed in small letters. If no request has the condition, the
        // flag stays false and the test fails.
        if (body.contains(QStringLiteral("lic_plate_num = :plate")))
            sentAsParameter = body.contains(QStringLiteral("SPT-941' OR '1'='1"));
    }
    EXPECT_TRUE(sentAsParameter);
    page->e_car_park_own_registration_number->clear();
    typeText(page->e_car_park_own_registration_number, QStringLiteral("spt-941"));
    click(page->b_car_park_own_search);
    EXPECT_EQ(plates(), QStringList{QStringLiteral("SPT-941")});

    // As owner: the Sportage he owns and the one his company keeps for him.
    page->e_car_park_own_registration_number->clear();
    // Item 1 switches the search from keeper to owner. The plate is cleared first, as it would
    // narrow this result too.
    page->rg_car_park_own->SetItemIndex(1);
    click(page->b_car_park_own_search);
    EXPECT_EQ(plates(), (QStringList{QStringLiteral("LSG-943"), QStringLiteral("SPT-941")}));

    // The vehicle card opens the register on the row's VIN and plate; a chosen vehicle
    // searches again.
    QVariantList asked;
    // The opener stands in for the vehicle register: it notes its arguments and returns true, as
    // if a vehicle had been chosen.
    TModuleOpeners::Register(QStringLiteral("ChooseVehicle"), [&asked](QWidget *, const QVariantList &args) {
        asked = args;
        return true;
    });
    page->tv_car_park_own->setFocus();
    page->tv_car_park_own->SetFocusedRowIndex(0);
    // Emptied again so that the requests checked below can only come from the search repeated
    // after the choice.
    takeSent();
    pressKey(page->tv_car_park_own, Qt::Key_Return);
    // The opener holds a reference to a local variable of this test, so it must be removed before
    // the test ends.
    TModuleOpeners::Unregister(QStringLiteral("ChooseVehicle"));
    // The order is part of the agreement with the opener: VIN first, then plate, both from the
    // focused first row.
    EXPECT_EQ(asked, (QVariantList{QStringLiteral("U5YH5819GPL940303"), QStringLiteral("LSG-943")}));
    EXPECT_FALSE(takeSent().isEmpty());
    EXPECT_EQ(plates().size(), 2);
}
