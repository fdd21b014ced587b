// The vehicle groups: the menu list leaving deleted groups (status 3) out unless asked,
// a group's name unique in its language whatever the case, the group's checks, and its
// vehicles linked once, a removed link revived rather than doubled.

#include "../vehicles/vhcsalesfixture.h"
#include "languagefilescope.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncarchoosers.h"
#include "vehiclesales/dealcard/ncarvehiclegroups.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

// Drives the group list, its edit dialog and the linked vehicles window by clicks and keys, then
// compares what they showed with what the server stored. The fixture plants one active group, one
// of status 3 and a vehicle whose link to the first is marked removed. Windows open modally inside
// the call or click that shows them, so a test arms its handler first, nested ones included, and
// the handler runs while that call waits. Values gathered in handlers are mostly judged after the
// window has closed. Cleaning runs before planting as well as after the test, since the ids are
// fixed.
class NcarVehicleGroups : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Rows left by an interrupted run would collide with the fixed ids inserted below.
        cleanUp();
        serverSql(QStringLiteral("insert into ncar_vehicle_group (id, name, ncar_vehicle_group_status_id, brand_id, "
                                 "record_modify_user_id) values (19351, 'T19 Flotta', 1, 1, 1), (19352, 'T19 Régi', 3, "
                                 "1, 1)"));
        // A group's name is also held in params_name, one row per language. The duplicate check
        // and the queries of these tests depend on these rows, so both groups get one in language
        // 1.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('NCAR_VEHICLE_GROUP', 1, 19351, 'T19 Flotta'), ('NCAR_VEHICLE_GROUP', 1, 19352, "
                                 "'T19 Régi')"));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, modell) values (19361, "
                                 "'T19-CAR-19361', 'WF0GROUPTEST019361', 1, 'Transit')"));
        // The order is tied to its car by car_guid, and its own_order_number UJ-19361 is what the
        // vehicle search is given later.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "car_guid, new_used_flag, brand_id, site_id, customer_status) values (19361, 19361, "
                                 "'UJ-19361', 'T19-CAR-19361', 'new', 1, 1, 0)"));
        // A removed link of the vehicle to the group.
        serverSql(QStringLiteral("insert into ncar_vehicle_group_link (id, ncar_vehicle_group_id, basic_data_id, "
                                 "own_order_number, deleted) values (19371, 19351, '19361', 'UJ-19361', 'y')"));
        login();
        SetIsSuperUser(true);
        RegisterVehicleSalesModule();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // Links made through the window get ids unknown here, so they are found by the vehicle or
        // by the group range.
        serverSql(QStringLiteral("delete from ncar_vehicle_group_link where basic_data_id = '19361' or "
                                 "ncar_vehicle_group_id between 19351 and 19399"));
        // Must run before the names are deleted: a group added through the dialog has an id of the
        // server's choosing and is found only through its T19 name in params_name. With the names
        // gone first, such a group would stay behind.
        serverSql(QStringLiteral("delete from ncar_vehicle_group where id between 19351 and 19399 or id in (select "
                                 "record_id from params_name where table_id = 'NCAR_VEHICLE_GROUP' and description "
                                 "like 'T19%')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'NCAR_VEHICLE_GROUP' and description like "
                                 "'T19%'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 19361"));
        serverSql(QStringLiteral("delete from car where car_id = 19361"));
    }
    static QLineEdit *description(TMasterEditDialog *d)
    {
        // Callers use the result without a check, so e_description has to exist in the dialog and
        // be a QLineEdit.
        return qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
    }
    // The vehicle search answered with the test's vehicle.
    static std::unique_ptr<choosertest::OnModal<TfrmCarSearch>> answerVehicle()
    {
        // The caller must hold the returned handler until the search has been shown and closed;
        // dropping it earlier would leave nobody to answer the search.
        return std::make_unique<choosertest::OnModal<TfrmCarSearch>>([](TfrmCarSearch *c) {
            c->eOwnOrderNo->setText(QStringLiteral("UJ-19361"));
            c->b_searchClick(true);
            // Exactly one hit is required, so that focusing row 0 can't pick some other vehicle.
            if (c->RowCount() == 1) {
                c->tvSearch->SetFocusedRowIndex(0);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "vehicles found: " << c->RowCount();
            }
            // If OK did not close the search, or was never pressed, it is rejected here; otherwise
            // its modal loop would keep the test waiting.
            if (c->isVisible())
                c->reject();
        });
    }
};

TEST_F(NcarVehicleGroups, TheMenuListHidesDeletedGroupsAndANameIsUniqueWhateverTheCase)
{
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_ncar_vehicle_group")));
    QStringList refusals;
    // The handler is only armed here; it runs during the opener call further down, which returns
    // once the list is closed.
    choosertest::OnModal<Tncar_vehicle_group_frm> window([&](Tncar_vehicle_group_frm *w) {
        EXPECT_FALSE(w->b_ok->isVisible());
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19351));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19352));
        // The click aims at the tick box at the left edge: the middle of a wide check box can lie
        // beyond its label, where a click toggles nothing.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(6, w->cbx_deleted_too->height() / 2));
        // Locating also makes the row current, so the modify button below works on 19352, the
        // group of status 3.
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19352));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *g = qobject_cast<Tncar_vehicle_group_insupd_frm *>(d);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Gépkocsi csoport módosítása"));
            // Renamed to the other group's name in capitals: refused; its own name is kept.
            description(d)->setText(QStringLiteral("T19 FLOTTA"));
            // Brand and name are both wrong at the first OK, yet only the brand is reported. With
            // brand 1 set, the second OK gets as far as the name, which gives the two refusals in
            // this order.
            g->cmbeBRAND->clear();
            g->cmbeBRAND->SetCustomValue(0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            g->cmbeBRAND->setText(QStringLiteral("Ford"));
            g->cmbeBRAND->SetCustomValue(1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the third OK, so that a message from the accepted save can't mix with
            // the two refusals.
            refusals = dialogs.messages();
            // Differs from the stored "T19 Régi" only by case, so it passes only if the duplicate
            // check leaves out the group being edited.
            description(d)->setText(QStringLiteral("T19 RÉGI"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_vehicle_group"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Márka kötelező!"), QStringLiteral("Duplicated description!")}));
    // OK was pressed three times but one update is expected: the two refusals must come before the
    // procedure is called.
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("UPDATE_NCAR_VEHICLE_GROUP"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("PID")).toVariant().toInt(), 19352);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("PBRAND_ID")).toVariant().toInt(), 1);
    // The status is read along with the name to show that renaming a group of status 3 does not
    // make it active again.
    EXPECT_EQ(serverValue(QStringLiteral("select p.description || '|' || g.ncar_vehicle_group_status_id from "
                                         "ncar_vehicle_group g join params_name p on p.record_id = g.id and p.table_id "
                                         "= 'NCAR_VEHICLE_GROUP' and p.lang_id = 1 where g.id = 19352")),
              QStringLiteral("T19 RÉGI|3"));
}

TEST_F(NcarVehicleGroups, ANewGroupStartsActiveWithTheUserAsResponsible)
{
    choosertest::OnModal<Tncar_vehicle_group_frm> window([&](Tncar_vehicle_group_frm *w) {
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *g = qobject_cast<Tncar_vehicle_group_insupd_frm *>(d);
            ASSERT_NE(g, nullptr);
            // Status 1 is preset before anything is typed.
            EXPECT_EQ(d->Value(QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS")).toInt(), 1);
            EXPECT_GT(g->cmbeRECORD_MODIFY_USER->CustomValue().toInt(), 0);
            EXPECT_EQ(g->cmbeRECORD_CREATE_USER->CustomValue(), g->cmbeRECORD_MODIFY_USER->CustomValue());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // value(0) gives an empty string when no message came, so a missing refusal fails the
            // comparison instead of reading past the list.
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Description required!"));
            description(d)->setText(QStringLiteral("T19 Tavaszi flotta"));
            // The dialog may open with a brand already chosen; one is filled in only when there is
            // none, since saving needs it.
            if (g->cmbeBRAND->CustomValue().toInt() <= 0) {
                g->cmbeBRAND->setText(QStringLiteral("Ford"));
                g->cmbeBRAND->SetCustomValue(1);
            }
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        // After the save the list has to stand on the new group, whose id the test doesn't know.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T19 Tavaszi flotta"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("STATUS_ID")).toInt(), 1);
        w->close();
    });
    ShowNcarVehicleGroups();
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // Looked up by name for want of an id. The join does not narrow the language, so a count of 1
    // also means that the name was stored in a single language row.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_vehicle_group g join params_name p on p.record_id "
                                         "= g.id and p.table_id = 'NCAR_VEHICLE_GROUP' where p.description = 'T19 "
                                         "Tavaszi flotta' and g.record_modify_user_id is not null and "
                                         "g.ncar_vehicle_group_guid is not null")),
              QStringLiteral("1"));
}

TEST_F(NcarVehicleGroups, ALinkedVehicleIsRevivedNotDoubledAndLinkedOnce)
{
    // Starts at -1 so that a handler that never got this far can't be taken for an empty list.
    int rowsAfterLink = -1;
    QString linkedOrder;
    // Armed before the group list, because the links window opens from inside that list's handler.
    choosertest::OnModal<Tlink_ncar_group_ncar_frm> links([&](Tlink_ncar_group_ncar_frm *l) {
        // The planted link 19371 is marked deleted, so it must not be listed.
        EXPECT_EQ(l->tv->RowCount(), 0);
        EXPECT_TRUE(l->btnNew->isEnabled());
        {
            // The block ends this handler before the next one is armed for the second search.
            auto vehicle = answerVehicle();
            QTest::mouseClick(l->btnNew, Qt::LeftButton);
            EXPECT_TRUE(vehicle->answered());
        }
        rowsAfterLink = l->tv->RowCount();
        linkedOrder = l->tv->RowCount() > 0 ? l->tv->CellText(0, 1) : QString();
        // The same vehicle again: refused.
        {
            auto vehicle = answerVehicle();
            QTest::keyClick(l->tv, Qt::Key_Insert);
            EXPECT_TRUE(vehicle->answered());
        }
        // Being the first message of the test, it also shows that the first linking raised none.
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Van már ilyen rendelési számú autó hozzárendelve!"));
        // Removed after the question.
        dialogs.answerNext(mrYes);
        // The answer is queued before the click because the question is asked while the click is
        // still being handled.
        QTest::mouseClick(l->btnDelete, Qt::LeftButton);
        EXPECT_EQ(l->tv->RowCount(), 0);
        QTest::mouseClick(l->btnClose, Qt::LeftButton);
    });
    choosertest::OnModal<Tncar_vehicle_group_frm> window([&](Tncar_vehicle_group_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19351));
        auto *button = w->findChild<TZButton *>(QStringLiteral("b_links"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        w->close();
    });
    ShowNcarVehicleGroups();
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(links.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsAfterLink, 1);
    EXPECT_EQ(linkedOrder, QStringLiteral("UJ-19361"));
    // Reads 1|19371|y: one row in all, still with the planted id, marked deleted again. A second
    // row instead of a revived one would give a count of 2, and a removal that really deleted the
    // row would give 0.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(id) || '|' || max(deleted) from "
                                         "ncar_vehicle_group_link where basic_data_id = '19361'")),
              QStringLiteral("1|19371|y"));
}

// A group is never deleted here, not even by the Delete key; the list offers its listing
// only with rows and its log ("&Napló") only on a row.
TEST_F(NcarVehicleGroups, AGroupIsNeverDeletedAndAnEmptyListOffersNoListingNorLog)
{
    choosertest::LanguageFileScope language(0);
    QStringList seen;
    // Opens the list, notes its state in one line and closes it, so the same look can be compared
    // with rows and without. The flags print as 1 or 0, as in "listed row 1 list 1 log 1 &Napló".
    const auto look = [&](const char *when) {
        choosertest::OnModal<Tncar_vehicle_group_frm> window([&](Tncar_vehicle_group_frm *w) {
            seen << QStringLiteral("%1 row %2 list %3 log %4 %5")
                        .arg(QLatin1String(when))
                        .arg(w->HasCurrentRow())
                        .arg(w->b_list->isEnabled())
                        .arg(w->b_log->isEnabled())
                        .arg(w->b_log->text());
            // False in the second look, where no group is listed, so Delete is pressed only in the
            // first.
            if (w->LocateBy(QStringLiteral("ID"), 19351)) {
                QTest::keyClick(w->tv, Qt::Key_Delete);
                // Neither a question nor a refusal may appear: the key is simply without effect.
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            }
            w->close();
        });
        ShowNcarVehicleGroups();
        EXPECT_TRUE(window.answered()) << when;
    };
    look("listed");
    {
        // Every group closed (status 3): the list is empty.
        qiro::test::KeptRows kept(s_server->port(), QStringLiteral("ncar_vehicle_group"), QStringLiteral("1 = 1"));
        // This touches all groups, the demo's own too, so the kept rows must be back when the
        // block ends.
        serverSql(QStringLiteral("update ncar_vehicle_group set ncar_vehicle_group_status_id = 3"));
        look("closed");
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("listed row 1 list 1 log 1 &Napló"),
                                 QStringLiteral("closed row 0 list 0 log 0 &Napló")}));
    // Status 1 shows two things: Delete left the group alone, and the closing of all groups was
    // undone.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_vehicle_group where id = 19351 and "
                                         "ncar_vehicle_group_status_id = 1")),
              QStringLiteral("1"));
}

// A double click on a linked vehicle opens its deal card, as Enter and "Megtekint" do.
TEST_F(NcarVehicleGroups, ADoubleClickOnALinkedVehicleOpensItsDealCard)
{
    // The link is made live directly in the table, so the window starts with one row and no search
    // is needed.
    serverSql(QStringLiteral("update ncar_vehicle_group_link set deleted = null where id = 19371"));
    QList<TNcarDealCardRequest> opened;
    // The card is replaced by a recorder: the requests are collected and no deal card window opens
    // that would need an answer.
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(), [&](const TNcarDealCardRequest &r) { opened << r; });
    choosertest::OnModal<Tlink_ncar_group_ncar_frm> links([&](Tlink_ncar_group_ncar_frm *l) {
        ASSERT_EQ(l->tv->RowCount(), 1);
        // visualRect is in the viewport's coordinates, so the clicks go to the viewport and not to
        // the grid itself.
        const QRect cell = l->tv->visualRect(l->tv->model()->index(0, 1));
        // A user's double click: a click, then the second press.
        QTest::mouseClick(l->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(l->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(l->tv, Qt::Key_Return);
        QTest::mouseClick(l->btnClose, Qt::LeftButton);
    });
    ShowNcarGroupLinks(19351, QStringLiteral("T19 Flotta"), true, true);
    ASSERT_TRUE(links.answered());
    // One request from the double click and one from Enter. A third would mean that the single
    // click before them had opened the card too.
    ASSERT_EQ(opened.size(), 2);
    for (const TNcarDealCardRequest &r : opened) {
        EXPECT_EQ(r.ownOrderNumber, QStringLiteral("UJ-19361"));
        // The kind comes from the order's new_used_flag, planted as "new".
        EXPECT_EQ(r.kind, QStringLiteral("new"));
    }
}

} // namespace
