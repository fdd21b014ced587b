// The vehicle window offscreen against the reference server: the register opened as
// the menu opens it, a search by plate, a vehicle opened, changed and saved as a new
// version, refused input with nothing written, deleting and its refusal, and the
// vehicle chooser's automatic choice, cancel and save in single-vehicle mode.

#include "vhcwindowfixture.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "qtwait.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zdbchecklist.h"
#include "controls/requiredfield.h"
#include "controls/zduallist.h"
#include "controls/zstdctrls.h"
#include "framework/columndefs.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/vehiclesmodule.h"
#include "crm/tasklinkhooks.h"
#include "service/workshopservices.h"

#include <QScopeGuard>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMap>

using namespace registertest;
using qiro::test::pressKey;
using qiro::test::typeText;

namespace {

// Cells are picked by field name, not by column position, so an expectation still holds when a
// test has chosen other columns or another column order.
QStringList vhcColumn(TfrmVHC *w, const QString &field)
{
    return vhctest::viewColumn(w->tvSearch, field);
}

void vhcReplace(QLineEdit *edit, const QString &text)
{
    vhctest::replaceText(edit, text);
}

class VehicleWindowTest : public vhctest::VehicleWindowFixture
{
protected:
    // The base set-up has to run before the login. Each test thus starts in an admin session, and
    // tests that change what a session starts with (the country, an installed interface) log in a
    // second time.
    void SetUp() override
    {
        VehicleWindowFixture::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Counts the rows of car with no condition, so superseded and hidden ones count too. Since a
    // save adds a row instead of overwriting one, an unchanged count means that nothing was saved,
    // and a count raised by one means exactly one save.
    QString carCount() { return serverValue(QStringLiteral("select count(*) from car")); }
};

// The callback drives the window and copies what it sees into local variables. The expectations
// run after openRegister has returned and look only at those copies and at the server, never at
// the window itself. The other tests here are built the same way.
TEST_F(VehicleWindowTest, FindOpenChangeAndSaveMakesANewVersion)
{
    // The starting values are the opposite of what is expected (false for true, -1 for 0 rows), so
    // a callback that does not get as far as setting them makes the test fail instead of passing
    // unnoticed.
    bool searchEnabled = false, recordPage = false, saveEnabledOnView = true;
    int rowsAtStart = -1;
    QStringList found, afterSave;
    QString vin, payer, odometerShown, currentAfter;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        searchEnabled = w->btn_search->isEnabled();
        rowsAtStart = w->SearchRowCount();
        search(w, QStringLiteral("NFR"));
        found = vhcColumn(w, QStringLiteral("LIC_PLATE_NUM"));
        // Viewing opens the record page without starting a change, so the save button has to be
        // disabled here. It takes the modify button on the record page, clicked further down, to
        // make the fields editable.
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        recordPage = w->PageControl1->currentWidget() == w->tsCarData;
        vin = w->Edit(QStringLiteral("ebVIN"))->text();
        payer = w->ce_payer->text();
        odometerShown = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("aKmNo")))->text();
        saveEnabledOnView = w->b_save->isEnabled();
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        vhcReplace(w->Edit(QStringLiteral("eb_colour")), QStringLiteral("Piros"));
        auto *km = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("aKmNo")));
        km->setValue(125000);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Read after the save from the search grid: the plate must still be listed once. A second
        // NFR-311 here would mean that the superseded version is listed beside the new one.
        afterSave = vhcColumn(w, QStringLiteral("LIC_PLATE_NUM"));
        currentAfter = QString::number(w->CurrentCarId);
    }));
    EXPECT_TRUE(searchEnabled);
    EXPECT_EQ(rowsAtStart, 0);
    EXPECT_EQ(found, QStringList{"NFR-311"});
    EXPECT_TRUE(recordPage);
    EXPECT_EQ(vin, QStringLiteral("WF0DXXGCBD1234567"));
    EXPECT_EQ(payer, QStringLiteral("Nagy Bt."));
    EXPECT_FALSE(saveEnabledOnView);
    EXPECT_EQ(afterSave, QStringList{"NFR-311"});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The change is a new version; the row it was made from is an old version.
    const QString newest = serverValue(QStringLiteral("select max(car_id) from car where ref_id = 20"));
    // The versions of a vehicle share one ref_id, and each gets a higher car_id than the one
    // before. The highest car_id under ref_id 20 is therefore the newest version, and the window
    // must have moved on to it from car 21.
    EXPECT_EQ(currentAfter, newest);
    // One string checks changed and untouched fields together: colour and odometer are the new
    // values, payer 6 and the plate must have been carried over from the old version, and '-'
    // stands for a null in deleted, which marks the current version.
    EXPECT_EQ(serverValue(QStringLiteral("select colour || '/' || odometer_reading || '/' || payer || '/' || "
                                         "lic_plate_num || '/' || nvl(deleted, '-') from car where car_id = ") +
                          newest),
              QStringLiteral("Piros/125000/6/NFR-311/-"));
    // A 'Y' in deleted marks a superseded version. It does not mean that the user deleted the
    // vehicle: that is recorded in not_visible, as the deleting test shows.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from car where car_id = 21")), QStringLiteral("Y"));
    // The insurance row is found by the vehicle's GUID, not by a car_id, so it does not depend on
    // which version is current. The save must have left its number as it was.
    EXPECT_EQ(serverValue(QStringLiteral("select casco_number from car_insurance where car_guid = "
                                         "'7E1C0A52-0000-4000-8000-000000000020'")),
              QStringLiteral("CAS-2024-0815"));
}

// Each case opens the register anew, spoils one field and tries to save. Three things must then
// hold: the window is still in editing on the record page, the expected text has appeared, and the
// number of rows in car is the same as before.
TEST_F(VehicleWindowTest, RefusedInputWritesNothing)
{
    // The message is looked for as a part of what was shown, so a case may give a fragment, as the
    // last one does, when the full text is longer.
    struct Case
    {
        const char *name;
        std::function<void(TfrmVHC *)> change;
        const char *message;
    };
    // The first VIN has 15 characters. The second has the full 17, so it can be refused only for
    // its '+', not for its length. The plate AAKK-452 belongs to car 22, while the vehicle being
    // edited is car 21.
    const Case cases[] = {
        {"short vin", [](TfrmVHC *w) { vhcReplace(w->Edit(QStringLiteral("ebVIN")), QStringLiteral("WF0DXXGCBD12345")); },
         "Hibás alvázszám!"},
        {"vin with a character that is no letter or digit",
         [](TfrmVHC *w) { vhcReplace(w->Edit(QStringLiteral("ebVIN")), QStringLiteral("WF0DXXGCBD12345+7")); },
         "Hibás alvázszám!"},
        {"plate of another vehicle",
         [](TfrmVHC *w) { vhcReplace(w->Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER")), QStringLiteral("AAKK-452")); },
         "Van már ilyen rendszámú jármű a nyilvántartásban!"},
        {"first registration in the future",
         [](TfrmVHC *w) {
             // The date is counted from today, one year ahead, so the case remains in the future
             // whenever the test is run.
             static_cast<TZDateEdit *>(w->Field(QStringLiteral("deFIRST_REGISTRATION_DATE")))
                 ->SetDate(qiro::ToDateTime(qiro::ClockToday().addYears(1)));
         },
         "jövőben"},
    };
    const QString before = carCount();
    for (const Case &c : cases) {
        const int shownBefore = int(dialogs.messages().size()) + int(errors.size());
        bool stillEditing = false;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            search(w, QStringLiteral("NFR-311"));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            c.change(w);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            // Has to be read before the cancel button is clicked in the next step, because
            // cancelling ends the editing whose survival is being checked.
            stillEditing = w->Modifying && w->PageControl1->currentWidget() == w->tsCarData;
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        }));
        EXPECT_TRUE(stillEditing) << c.name;
        // A refusal may arrive as a dialog message or in the errors list, so the text is looked
        // for in both.
        const QStringList shown = (dialogs.messages() + errors).mid(shownBefore);
        EXPECT_TRUE(!shown.isEmpty() && shown.join(u'|').contains(QString::fromUtf8(c.message)))
            << c.name << ": " << shown.join(u'|').toStdString();
        EXPECT_EQ(carCount(), before) << c.name;
    }
}

// Where the vehicles go on to the customer organisation's register, a vehicle without a
// vehicle class is not saved; with one it is.
TEST_F(VehicleWindowTest, WhereTheClubRegisterIsInstalledAVehicleIsSavedOnlyWithItsClass)
{
    serverSql(QStringLiteral("insert into installed_interface (name) values ('MotorligaInterface')"));
    // The interface row is inserted first and the login repeated after it, so that the new session
    // starts with the interface already installed.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString before = carCount();
    bool refusedEditing = false, savedEditing = true;
    QStringList shown;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // The value -1 stands for no class. If the list had no such entry, findData would return
        // -1 and setCurrentIndex(-1) would clear the selection, which also leaves the vehicle
        // without a class.
        w->dblcmbVehicleClass->setCurrentIndex(w->dblcmbVehicleClass->findData(-1));
        const qsizetype said = dialogs.messages().size();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        shown = dialogs.messages().mid(said);
        refusedEditing = w->Modifying && w->PageControl1->currentWidget() == w->tsCarData;
        // The second attempt goes on in the same window after the refusal. This shows that a
        // refused save leaves the record open with its changes, and that choosing a class is all
        // that was needed for the save to go through.
        w->dblcmbVehicleClass->setCurrentIndex(1);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        savedEditing = w->Modifying;
    }));
    EXPECT_TRUE(refusedEditing);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Jármű jelleg kötelező!")});
    EXPECT_FALSE(savedEditing) << dialogs.messages().join(u'|').toStdString();
    // Two clicks on save, one new row: the refused attempt must not have written a version.
    EXPECT_EQ(carCount().toInt(), before.toInt() + 1);
}

TEST_F(VehicleWindowTest, DeletingIsRefusedWhileDocumentsReferToAnyVersion)
{
    // Questions are answered with yes, so a vehicle that is still there afterwards was kept by the
    // program's refusal and not by a no to the confirmation.
    dialogs.setDefaultAnswer(mrYes);
    // The invoice points at car 20, while the list shows car 21 of the same vehicle. A check that
    // looked only at the listed row would miss this invoice and let the deletion through.
    serverSql(QStringLiteral("update invoice set car_id = 20 where inv_id = 3"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id) values (9001, 3, 1)"));
    QStringList messages;
    QString deleteCaption;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        pressKey(w->tvSearch, Qt::Key_Delete);
        // Copied before the second vehicle is deleted, so the list holds only what the refusal of
        // the first one said.
        messages = dialogs.messages();
        search(w, QStringLiteral("MZD"));
        pressKey(w->tvSearch, Qt::Key_Delete);
        // The delete button changes its role with the result: after a search for deleted vehicles
        // it offers to restore them. The caption is therefore read only after this second search
        // has run.
        w->cb_deleted->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        deleteCaption = w->b_del_rec->text();
    }));
    ASSERT_GE(messages.size(), 2);
    // The refusal names each kind of document on a line of its own. Both must be there, so the
    // check does not stop at the first kind it finds.
    EXPECT_TRUE(messages.join(u'|').contains(QString::fromUtf8(" - Számla\n - Munkalap"))) << messages.join(u'|').toStdString();
    // Deleting a vehicle does not remove its row but sets not_visible to 'y'. The refused vehicle
    // must still have null there, shown as '-', and the deleted car 25 must have the mark.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(not_visible, '-') from car where car_id = 21")), QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select not_visible from car where car_id = 25")), QStringLiteral("y"));
    // The ampersand in a Qt caption marks the shortcut letter and is not part of the visible text,
    // so it is taken out before comparing.
    EXPECT_EQ(deleteCaption.remove(u'&'), QStringLiteral("Visszaállít"));
}

// ChooseVehicle takes the texts by reference: they are the search terms on the way in and the data
// of the chosen vehicle on the way out. The return value is the chosen car_id, or 0 when there is
// none.
TEST_F(VehicleWindowTest, TheChooserTakesOneOwnVehicleAndOpensForAForeignOne)
{
    QString vin, plate = QStringLiteral("aakk-452"), spare, guid;
    {
        // This handler is not meant to run. If the window did open, it would be rejected at once
        // so that the test can go on, and answered() would then report it as a failure.
        OnModal<TfrmVHC> never([](TfrmVHC *w) { w->reject(); });
        EXPECT_EQ(ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, true, false), 22);
        EXPECT_FALSE(never.answered());
    }
    EXPECT_EQ(vin, QStringLiteral("WF0AXXWPMAKA12345"));
    // The plate went in as aakk-452 and comes back as it is stored, so the search ignores case and
    // the caller gets the register's spelling instead of its own.
    EXPECT_EQ(plate, QStringLiteral("AAKK-452"));
    EXPECT_EQ(guid, QStringLiteral("7E1C0A52-0000-4000-8000-000000000022"));

    // A foreign make: the message, then the window; cancel gives nothing.
    bool windowShown = false;
    {
        OnModal<TfrmVHC> user([&](TfrmVHC *w) {
            windowShown = true;
            w->reject();
        });
        plate = QStringLiteral("MZD-625");
        vin.clear();
        guid.clear();
        EXPECT_EQ(ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, true, false), 0);
    }
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("MAZDA")));
    // After a cancel the caller's plate is still there. The search that finds nothing, just below,
    // behaves differently and empties the texts.
    EXPECT_EQ(plate, QStringLiteral("MZD-625"));

    // Nothing found, no message asked for: 0 at once and the texts emptied.
    {
        OnModal<TfrmVHC> never([](TfrmVHC *w) { w->reject(); });
        plate = QStringLiteral("QQQ-999");
        // Plate and VIN are filled beforehand so that the emptying can be seen. With empty texts
        // going in, the check at the end would prove nothing about them.
        vin = QStringLiteral("X");
        guid.clear();
        EXPECT_EQ(ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, false, false, false, false, false), 0);
        EXPECT_FALSE(never.answered());
    }
    EXPECT_TRUE(plate.isEmpty() && vin.isEmpty() && guid.isEmpty());
}

// The vehicle chooser other areas reach through their hook searches as its caller asks:
// a single match taken at once, the empty search's notice, the make check.
TEST_F(VehicleWindowTest, TheChooserOfOtherAreasSearchesAsItsCallerAsks)
{
    // Must come before the calls below: ChooseTaskVehicle reaches the vehicle chooser through a
    // hook, and the hook belongs to the vehicles module.
    RegisterVehiclesModule();
    struct Case
    {
        const char *plate;
        qiro::crm::TTaskVehicleLookup lookup;
        bool found, windowShown;
        const char *message;
    };
    // The rows differ by one flag at a time. For QQQ-999 the second flag decides whether an empty
    // search gives its notice and then the window, or just returns. For MZD-625 the third flag
    // decides whether the make is checked: without the check the single match is taken at once,
    // with it the message comes and the window opens.
    const Case cases[] = {
        {"QQQ-999", {true, false, true}, false, false, ""},
        {"QQQ-999", {true, true, true}, false, true, "Nem talált adatot"},
        {"MZD-625", {true, true, false}, true, false, ""},
        {"MZD-625", {true, true, true}, false, true, "MAZDA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.plate) + " " + c.message);
        // Messages of the previous case are dropped, since the checks below look at the whole
        // list.
        dialogs.clear();
        bool windowShown = false;
        QString plate = QString::fromLatin1(c.plate);
        int chosen = 0;
        {
            OnModal<TfrmVHC> window([&windowShown](TfrmVHC *w) {
                windowShown = true;
                w->reject();
            });
            chosen = qiro::crm::ChooseTaskVehicle(plate, c.lookup);
        }
        EXPECT_EQ(chosen > 0, c.found);
        EXPECT_EQ(windowShown, c.windowShown);
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QString::fromUtf8(c.message)), true)
            << dialogs.messages().join(u'|').toStdString();
        // A text always contains the empty text, so the check above cannot fail for a case without
        // a message. This one covers it: *c.message is then the terminating zero, and the list of
        // messages has to be empty.
        EXPECT_EQ(dialogs.messages().isEmpty(), !*c.message) << dialogs.messages().join(u'|').toStdString();
        if (c.found) {
            EXPECT_EQ(plate, QString::fromLatin1(c.plate));
        }
    }
}

// Both halves open car 21 directly. In the first the user wanders off to another vehicle and
// cancels, in the second the vehicle is changed and saved. The returned id tells the caller which
// version to refer to from then on.
TEST_F(VehicleWindowTest, ASingleVehicleOpeningGivesBackItsOwnVehicleOnCancelAndTheNewVersionOnSave)
{
    QString vin, plate, spare, guid;
    bool recordPage = false;
    {
        OnModal<TfrmVHC> user([&](TfrmVHC *w) {
            recordPage = w->PageControl1->currentWidget() == w->tsCarData;
            // The user goes to the search page, finds another vehicle and cancels.
            w->PageControl1->setCurrentWidget(w->tsCarSearch);
            QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
            vhcReplace(w->eLicensePlateNumber_Search, QStringLiteral("AAKK"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            w->reject();
        });
        // The search inside the window found another vehicle, but after the cancel the result is
        // still 21, the vehicle the caller passed in, not the one last focused in the list and not
        // 0.
        EXPECT_EQ(ChooseVehicle(21, QString(), vin, plate, spare, guid, 0, false, true, false, true, true, false), 21);
        EXPECT_TRUE(user.answered());
    }
    EXPECT_TRUE(recordPage);
    EXPECT_EQ(plate, QStringLiteral("NFR-311"));
    int saved = 0;
    {
        OnModal<TfrmVHC> user([&](TfrmVHC *w) {
            QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
            vhcReplace(w->Edit(QStringLiteral("eRadioKod")), QStringLiteral("R-7788"));
            QTest::mouseClick(w->b_save, Qt::LeftButton);
        });
        saved = ChooseVehicle(21, QString(), vin, plate, spare, guid, 0, false, true, false, true, true, false);
    }
    // A save makes a new row with a higher car_id, so getting 21 back would leave the caller
    // pointing at the superseded version. The radio code is then read from the returned row to
    // show that it is the one just saved.
    EXPECT_GT(saved, 21);
    EXPECT_EQ(serverValue(QStringLiteral("select radio_number from car where car_id = ") + QString::number(saved)),
              QStringLiteral("R-7788"));
}

// The reading of 1000 lies below the 121500 stored for car 21, and that is what makes the server
// object. The odometer must still be 121500 afterwards, and the vehicle must still have its two
// versions, not three.
TEST_F(VehicleWindowTest, AWarningOfTheServerKeepsTheVehicleAsItWas)
{
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("aKmNo")))->setValue(1000);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    // The warning was shown; no version was made, the vehicle shown is its newest one.
    EXPECT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from car where ref_id = 20")), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select odometer_reading from car where car_id = 21")),
              QStringLiteral("121500"));
}

} // namespace

namespace {

// Goes through the visible columns only, in the order in which they are shown, so the result can
// be compared directly with the list of chosen fields.
QStringList vhcVisibleCaptions(TfrmVHC *w)
{
    QStringList out;
    for (int i = 0; i < w->tvSearch->VisibleColumnCount(); ++i)
        out << w->tvSearch->VisibleColumns(i)->Caption();
    return out;
}

// Reads the list of chosen fields on the search page. Its order matters, because it is also the
// order in which the columns are built.
QStringList vhcChosen(TfrmVHC *w)
{
    QStringList out;
    for (int i = 0; i < w->lboxFields->count(); ++i)
        out << w->lboxFields->item(i)->text();
    return out;
}

// Moves the named items of the chooser's available list to the chosen list, one by one.
void vhcChooseFields(TZDualListForm *f, const QStringList &captions)
{
    // The chosen list is emptied first, so that it ends up with exactly the given captions in the
    // given order and no defaults left among them. With no captions the loop does nothing, and OK
    // confirms an empty choice.
    QTest::mouseClick(f->ExclAllBtn, Qt::LeftButton);
    for (const QString &caption : captions) {
        const QList<QListWidgetItem *> items = f->SrcList->findItems(caption, Qt::MatchExactly);
        // ASSERT_EQ leaves only this function, which has to return void for that. Asking for
        // exactly one match stops a caption that is missing or occurs twice from moving the wrong
        // field.
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        // The button moves what is selected, so an earlier selection is cleared first. Otherwise
        // other fields could go over together with the wanted one.
        f->SrcList->clearSelection();
        f->SrcList->setCurrentItem(items.first());
        items.first()->setSelected(true);
        QTest::mouseClick(f->IncBtn, Qt::LeftButton);
    }
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
}

} // namespace

// Runs in two openings of the register. The first goes from the default fields through an empty
// choice to two chosen fields and saves them as a set. The second checks what comes back by itself
// and what only comes back when the set is loaded.
TEST_F(VehicleWindowTest, ChosenFieldsBuildTheColumnsAndASavedSetComesBack)
{
    QStringList defaults, chosen, columns, owners;
    QString emptyChoiceMessage;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        defaults = vhcChosen(w);
        // No field chosen: nothing is searched.
        {
            OnModal<TZDualListForm> chooser([&](TZDualListForm *f) { vhcChooseFields(f, {}); });
            QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
        }
        // Only messages from here on belong to the search with no field chosen, so the number
        // shown so far is kept and skipped afterwards.
        const qsizetype shownBefore = dialogs.messages().size();
        search(w, QStringLiteral("NFR"));
        emptyChoiceMessage = dialogs.messages().mid(shownBefore).join(u'|');
        {
            OnModal<TZDualListForm> chooser(
                [&](TZDualListForm *f) { vhcChooseFields(f, {QStringLiteral("Tulajdonos név"), QStringLiteral("Alvázszám")}); });
            QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
        }
        chosen = vhcChosen(w);
        columns = vhcVisibleCaptions(w);
        search(w, QStringLiteral("NFR"));
        owners = vhcColumn(w, QStringLiteral("OWNER_NAME"));
        // The filters and the fields saved as the user's default set.
        OnModal<Tssc_saveform> save([&](Tssc_saveform *s) {
            typeText(s->e_sscname, QStringLiteral("Tulajdonosok"));
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
    }));
    // The fields shown by default, in catalogue order.
    QStringList byDefault;
    // The expected defaults are taken from the column catalogue itself, so a field added there as
    // a default does not break this test. The check for Rendszám that follows makes sure that the
    // list is not simply empty on both sides.
    for (const TZColumnDef &d : VehicleSearchColumns())
        if (d.DefaultChosen)
            byDefault << BuildColumnDefCaption(d);
    EXPECT_EQ(defaults, byDefault);
    EXPECT_TRUE(defaults.contains(QStringLiteral("Rendszám")));
    EXPECT_TRUE(emptyChoiceMessage.contains(QStringLiteral("Nincs megjelenítendő mező kiválasztva")))
        << emptyChoiceMessage.toStdString();
    EXPECT_EQ(chosen, (QStringList{"Tulajdonos név", "Alvázszám"}));
    EXPECT_EQ(columns, chosen);
    EXPECT_EQ(owners, serverValues(QStringLiteral("select get_cusname_with_code(c.cus_name, c.cus_code) from car "
                                                  "join customer c on c.cus_id = car.owner where car.lic_plate_num = "
                                                  "'NFR-311' and car.deleted is null")));
    // Catalogue numbers in the chosen order, and the typed plate.
    EXPECT_EQ(serverValues(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 131 "
                                          "and ssc_field_id = 1100 order by ssc_sorszam")),
              (QStringList{"39", "1"}));
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 131 "
                                         "and ssc_field_id = 1")),
              QStringLiteral("NFR"));

    // Opened again: the default set gives the fields and the layout, not the filters;
    // the set loaded through "Feltételek..." gives the filters too.
    QString plateAtOpen, plateLoaded;
    QStringList reopened, reopenedColumns;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        reopened = vhcChosen(w);
        reopenedColumns = vhcVisibleCaptions(w);
        plateAtOpen = w->eLicensePlateNumber_Search->text();
        // The handler is set up before the button is clicked, because the click does not return
        // until the load dialog has been closed.
        OnModal<Tsscload_frm> load([&](Tsscload_frm *l) {
            l->tv->SetFocusedRowIndex(0);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_feltetelek, Qt::LeftButton);
        plateLoaded = w->eLicensePlateNumber_Search->text();
    }));
    // The chosen fields have to be back without any action, while the plate filter is empty at
    // first and gets its NFR only when the set is loaded explicitly.
    EXPECT_EQ(reopened, (QStringList{"Tulajdonos név", "Alvázszám"}));
    EXPECT_EQ(reopenedColumns, reopened);
    EXPECT_TRUE(plateAtOpen.isEmpty());
    EXPECT_EQ(plateLoaded, QStringLiteral("NFR"));
}

TEST_F(VehicleWindowTest, NotGivenVehicleClassDisablesItsListAndKeepsVehiclesWithoutOne)
{
    bool listEnabled = true;
    QStringList plates;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        // The click is placed 5 pixels from the left edge at half height, on the box itself. A
        // click without a position goes to the middle of the widget, which may lie beside the box
        // and its text and would then do nothing.
        QTest::mouseClick(w->cbVehicleClass_Search, Qt::LeftButton, {},
                          QPoint(5, w->cbVehicleClass_Search->height() / 2));
        listEnabled = w->dbccmbVehicleClass_Search->isEnabled();
        // The too-few-filters question is answered with OK: the search runs.
        search(w, QString());
        plates = vhcColumn(w, QStringLiteral("LIC_PLATE_NUM"));
    }));
    EXPECT_FALSE(listEnabled);
    // The expected plates come straight from the tables: no class, current version, not deleted by
    // the user, and a stock type that is null or not negative.
    QStringList expected = serverValues(QStringLiteral(
        "select nvl(lic_plate_num, '-') from car where fajta is null and deleted is null and not_visible is null "
        "and nvl(stock_type, 0) >= 0"));
    // Without this check, two empty lists would match and the test would pass without having
    // compared anything.
    ASSERT_FALSE(expected.isEmpty());
    // The query gives '-' for a vehicle without a plate while the grid shows nothing, so the
    // grid's side is brought to the same form. Both lists are then sorted, as the order of the
    // result is not under test.
    for (QString &p : plates)
        if (p.isEmpty())
            p = QStringLiteral("-");
    plates.sort();
    expected.sort();
    EXPECT_EQ(plates, expected);
}

// The card's "Jármű jelleg" box names the demo car's class from the one list of classes,
// and a saved change keeps the class.
TEST_F(VehicleWindowTest, TheCardNamesTheClassOfTheVehicle)
{
    QString shown;
    QStringList listed;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("PLM-908"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        shown = w->dblcmbVehicleClass->currentText();
        // Each entry is noted as its stored value and its text, so both are checked. The value is
        // not the position in the list: the third entry carries 3, not 2.
        for (int i = 0; i < w->dblcmbVehicleClass->count(); ++i)
            if (!w->dblcmbVehicleClass->itemText(i).isEmpty())
                listed << QStringLiteral("%1 %2").arg(w->dblcmbVehicleClass->itemData(i).toInt()).arg(
                              w->dblcmbVehicleClass->itemText(i));
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        vhcReplace(w->Edit(QStringLiteral("eb_colour")), QStringLiteral("Fehér"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    // Class 0 is a real class and must not be confused with none, which is null in fajta. After
    // the save the newest version must read Fehér/0. If the 0 had been lost on the way, the
    // concatenated value would no longer end in 0.
    EXPECT_EQ(serverValue(QStringLiteral("select colour || '/' || fajta from car where car_id = (select max(car_id) "
                                         "from car where ref_id = 23)"))
                  .toStdString(),
              "Fehér/0");
    // The demo's Ceed is a passenger car.
    EXPECT_EQ(shown.toStdString(), "Személygépkocsi");
    EXPECT_EQ(listed.join(QStringLiteral("; ")).toStdString(),
              "0 Személygépkocsi; 1 Kishaszonjármű; 3 Tehergépkocsi");
}

// The stock type and the last sale date, with their captions, are shown only where a vehicle
// sales module is active.
TEST_F(VehicleWindowTest, TheStockTypeAndLastSaleShowWithAVehicleSalesModule)
{
    struct Case
    {
        bool newCars, usedCars;
    };
    // The value is put into the statement with its quotes already on it, because null has to stand
    // there unquoted. Switching off means null here, not another letter.
    const auto setFlag = [this](const char *code, bool on) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null"), QLatin1String(code)));
    };
    // Neither module, then each one alone: either of them is enough to show the fields, and only
    // when both are off are they hidden.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        setFlag("active_ncar_module", c.newCars);
        setFlag("active_ucar_module", c.usedCars);
        // The flags were written past the program, directly into the table. The cached parameters
        // have to be read again before the window is opened, or it would still be built from the
        // old ones.
        Tdata_mod::Instance()->ReloadSysParamCache();
        QMap<QString, bool> hidden;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            for (const char *name :
                 {"dblcmbStockType", "label_stock_type", "deLAST_SALE_DATE", "lbLastSaleDate"}) {
                auto *widget = w->findChild<QWidget *>(QLatin1String(name));
                // isHidden tells whether the widget itself was hidden. isVisible would also be
                // false for a widget that merely lies on a page not in front. A widget that does
                // not exist counts as hidden too.
                hidden[QLatin1String(name)] = !widget || widget->isHidden();
            }
        }));
        const bool shown = c.newCars || c.usedCars;
        const QMap<QString, bool> expected{{QStringLiteral("dblcmbStockType"), !shown},
                                           {QStringLiteral("label_stock_type"), !shown},
                                           {QStringLiteral("deLAST_SALE_DATE"), !shown},
                                           {QStringLiteral("lbLastSaleDate"), !shown}};
        EXPECT_EQ(hidden, expected) << c.newCars << c.usedCars;
    }
}

// The FIN rule of the vehicle's make: 3 marks the FIN required and a save without one is
// refused, 2 only marks it recommended, 0 neither.
TEST_F(VehicleWindowTest, TheMakesFinRuleMarksTheFinAndRefusesASaveWithoutOne)
{
    struct Case
    {
        int level;
        bool required, recommended, saved;
    };
    // A stock vehicle: the exemption of customers' vehicles from the basic fields does not apply.
    serverSql(QStringLiteral("update car set stock_type = 1 where ref_id = 20"));
    // The level alone decides the outcome, as the FIN is emptied in each round. With 0 and 2 the
    // save goes through, with 3 it is refused, and only 2 gives the recommended mark.
    for (const Case c : {Case{0, false, false, true}, Case{2, false, true, true}, Case{3, true, false, false}}) {
        SCOPED_TRACE(c.level);
        // The installation's default stays 0; the Ford make of the demo car carries the rule.
        serverSql(QStringLiteral("delete from system_params_brand where brand_id = 1 and param_id = (select "
                                 "param_id from system_params where code = 'whc_fin_required')"));
        serverSql(QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, num_value) "
                                 "select param_id, 1, 0, %1 from system_params where code = 'whc_fin_required'")
                      .arg(c.level));
        Tdata_mod::Instance()->ReloadSysParamCache();
        // Taken anew in each round, because a round that saves leaves one more version behind for
        // the next.
        const QString versions = serverValue(QStringLiteral("select count(*) from car where ref_id = 20"));
        bool finShown = false, required = false, recommended = false;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            search(w, QStringLiteral("NFR"));
            QTest::mouseClick(w->b_view, Qt::LeftButton);
            QLineEdit *fin = w->Edit(QStringLiteral("ebFIN"));
            finShown = !fin->isHidden();
            // A field without any mark may have no marker object at all, so a null is taken as
            // neither required nor recommended.
            const TZCustomRequiredField *marker = GetRequiredField(fin);
            required = marker && marker->Required();
            recommended = marker && marker->Recommended();
            QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
            // The FIN is emptied the way a user would do it, by selecting the text and pressing
            // Delete, so that the field sees real key events.
            fin->setFocus();
            fin->selectAll();
            QTest::keyClick(fin, Qt::Key_Delete);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
        }));
        EXPECT_TRUE(finShown);
        EXPECT_EQ(required, c.required);
        EXPECT_EQ(recommended, c.recommended);
        const QString after = serverValue(QStringLiteral("select count(*) from car where ref_id = 20"));
        EXPECT_EQ(after != versions, c.saved) << versions.toStdString() << " " << after.toStdString();
        EXPECT_EQ(dialogs.messages().contains(QStringLiteral("FIN azonosító kötelező!")), !c.saved)
            << dialogs.messages().join(u'|').toStdString();
        // Keeps the rounds apart: a FIN message left over from one would otherwise be found again
        // when the next one is checked.
        dialogs.clear();
    }
}

// The gearbox and the drive of the record are there only where the installation uses them.
TEST_F(VehicleWindowTest, GearboxAndDriveShowWhereTheInstallationUsesThem)
{
    struct Case
    {
        bool gear, drive;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'use_gear'")
                      .arg(c.gear ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'use_drive'")
                      .arg(c.drive ? QStringLiteral("'y'") : QStringLiteral("null")));
        Tdata_mod::Instance()->ReloadSysParamCache();
        QMap<QString, bool> shown;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            // These fields belong to the record page, so a vehicle has to be found and opened
            // before their state can be read.
            search(w, QStringLiteral("NFR"));
            QTest::mouseClick(w->b_view, Qt::LeftButton);
            for (const char *name : {"cmbeGEAR", "lbGear", "grgp_transmission_type", "cmbeDRIVE", "lbDrive"}) {
                auto *widget = w->findChild<QWidget *>(QLatin1String(name));
                shown[QLatin1String(name)] = widget && !widget->isHidden();
            }
        }));
        // Each flag rules its own group. The gearbox flag covers the box, its label and the
        // transmission type together, the drive flag only the drive box and its label, and neither
        // may affect the other's group.
        const QMap<QString, bool> expected{{QStringLiteral("cmbeGEAR"), c.gear},
                                           {QStringLiteral("lbGear"), c.gear},
                                           {QStringLiteral("grgp_transmission_type"), c.gear},
                                           {QStringLiteral("cmbeDRIVE"), c.drive},
                                           {QStringLiteral("lbDrive"), c.drive}};
        EXPECT_EQ(shown, expected) << c.gear << c.drive;
    }
}

// A saved vehicle is searched for by its plate and VIN only while no filter (a date filter's
// start among them) would find it otherwise.
TEST_F(VehicleWindowTest, ASavedVehicleIsSoughtByItsPlateOnlyWithoutOtherFilters)
{
    struct Case
    {
        const char *name;
        int dateFilter; // -1: none
        const char *plateFilter;
    };
    const Case cases[] = {{"no filter", -1, "TST-901"},
                          {"guarantee from", int(TVehicleDateFilter::Guarantee), ""},
                          {"last sale from", int(TVehicleDateFilter::LastSale), ""},
                          {"last service visit from", int(TVehicleDateFilter::LastServiceVisit), ""},
                          {"next revision from", int(TVehicleDateFilter::NextRevision), ""}};
    // Counted up before use, so the first plate is TST-901. Each case needs a plate of its own,
    // because the vehicles saved by earlier cases stay in the register and a plate that is already
    // there is refused.
    int plate = 900;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QStringLiteral("TST-%1").arg(++plate);
        // Stays as it is if the window does not return to the search page after the save, so a
        // refused save cannot pass for an empty filter.
        QString plateFilter = QStringLiteral("<not saved>");
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            // The case's filter number is the index into the window's array of start dates. -1
            // stands for no date filter and must not be used as an index.
            if (c.dateFilter >= 0)
                w->DateFrom[c.dateFilter]->SetDate(qiro::ToDateTime(QDate(2001, 1, 1)));
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            vhcReplace(w->Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER")), text);
            vhcReplace(w->Edit(QStringLiteral("ebCARTYPE_DESC")), QStringLiteral("Teszt kocsi"));
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            if (w->PageControl1->currentWidget() == w->tsCarSearch)
                plateFilter = w->eLicensePlateNumber_Search->text();
        }));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from car where lic_plate_num = '%1'").arg(text)),
                  QStringLiteral("1"))
            << dialogs.messages().join(u'|').toStdString();
        // Without another filter the plate of the new vehicle is put into the search box. With a
        // start date set the box must stay empty. QString() compares equal to an empty text in Qt,
        // so it does not matter which of the two the box returns.
        EXPECT_EQ(plateFilter, c.dateFilter < 0 ? text : QString());
    }
}

// The "FCJ gk.tipus" box offers the workshop car types of the vehicle's make (a new vehicle:
// of the session's make), none while the make is being typed, and a chosen type is saved.
TEST_F(VehicleWindowTest, TheCarTypeBoxOffersTheTypesOfTheVehiclesMake)
{
    // Leaves out blank entries, so a box holding nothing but its blank line counts as offering no
    // types.
    const auto items = [](QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).isEmpty())
                out << box->itemText(i);
        return out;
    };
    const auto typesOf = [this](const QString &brand) {
        return serverValues(QStringLiteral("select description from car_type where brand = %1 and deleted is null "
                                           "order by description")
                                .arg(brand));
    };
    QStringList ford, kia, whileTyped, newVehicle;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        // The window has to be active before a widget in it can have the keyboard focus, which
        // this test needs. The assertion leaves only the callback; the rest of the test still
        // runs.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        ford = items(w->dblcmbFCJCarType);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        search(w, QStringLiteral("PLM-908"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        kia = items(w->dblcmbFCJCarType);
        w->dblcmbFCJCarType->setFocus();
        // The type is chosen by its text, and the box has been given the focus first, as it would
        // have under a user's hand. The query at the end then checks that the choice reached the
        // newest version.
        w->dblcmbFCJCarType->setCurrentIndex(w->dblcmbFCJCarType->findText(QStringLiteral("Kia Ceed")));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        newVehicle = items(w->dblcmbFCJCarType);
        // Ki is only the start of a make's name. While the text names no make, the box must offer
        // nothing rather than keep the types of the make that was there before.
        vhcReplace(w->cmbeBRAND, QStringLiteral("Ki"));
        whileTyped = items(w->dblcmbFCJCarType);
        // The new vehicle is not saved. Clearing both flags takes the window out of editing, so
        // that it can be closed without the open change standing in the way. Other tests here end
        // in the same way.
        w->Inserting = w->Modifying = false;
    }));
    EXPECT_EQ(ford, typesOf(QStringLiteral("1")));
    EXPECT_EQ(kia, typesOf(QStringLiteral("2")));
    EXPECT_EQ(newVehicle, typesOf(QString::number(Tdata_mod::Instance()->CurrentBrandId())));
    EXPECT_TRUE(whileTyped.isEmpty()) << whileTyped.join(u'|').toStdString();
    // An empty list on both sides would satisfy the comparison above, so the make must really have
    // types before the choice of one is checked.
    ASSERT_FALSE(kia.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select t.description from car c, car_type t where t.cartype_id = "
                                         "c.cartype_id and c.car_id = (select max(car_id) from car where ref_id = 23)")),
              QStringLiteral("Kia Ceed"));
}

// Enter in the car-type box picks from its list; it does not save the vehicle being changed.
// Once the box is left, the save button is the default again.
TEST_F(VehicleWindowTest, EnterInTheCarTypeBoxDoesNotSaveTheVehicle)
{
    bool stillEditing = false, saveDefaultAfterLeaving = false;
    const QString versions = serverValue(QStringLiteral("select count(*) from car where ref_id = 20"));
    QString versionsAfterEnter;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        w->dblcmbFCJCarType->setFocus();
        // The focus may arrive only through the event loop. The Enter must not be sent before the
        // box has it, because the test is about what the key does there.
        QIRO_WAIT_TRUE(w->dblcmbFCJCarType->hasFocus(), 5000);
        pressKey(w->dblcmbFCJCarType, Qt::Key_Return);
        stillEditing = w->Modifying && w->b_save->isEnabled();
        // Counted while the window is still open and straight after the key, so that nothing later
        // in the callback can influence the number.
        versionsAfterEnter = serverValue(QStringLiteral("select count(*) from car where ref_id = 20"));
        w->Edit(QStringLiteral("eb_colour"))->setFocus();
        QIRO_WAIT_TRUE(w->Edit(QStringLiteral("eb_colour"))->hasFocus(), 5000);
        // In a dialog, Enter goes to the default button. The save button must therefore lose that
        // role while the car-type box has the focus and get it back once another field has taken
        // over.
        saveDefaultAfterLeaving = w->b_save->isDefault();
        w->Inserting = w->Modifying = false;
    }));
    EXPECT_TRUE(stillEditing);
    EXPECT_EQ(versionsAfterEnter, versions);
    EXPECT_TRUE(saveDefaultAfterLeaving);
}

// The search page's make, model, equipment, design and engine type filters choose from their
// registers (the make filtered by the typed text; the others with their list shown), keeping
// the chosen entry beside its text; the typed-model filter chooses a workshop car type.
TEST_F(VehicleWindowTest, TheSearchTypeFiltersChooseFromTheirRegisters)
{
    struct Case
    {
        const char *field, *typed;
        bool listShown;
    };
    const Case cases[] = {{"cmbeBrand_Search", "FO", false},
                          {"cmbeModel_Search", "Ku", true},
                          {"cmbeType_Search", "", true},
                          {"cmbeDesign_Search", "", true},
                          {"cmbeMotorType_Search", "", true}};
    QStringList asked;
    const auto previousCarTypes = TWorkshopServices::CarTypeHook();
    TWorkshopServices::CarTypeHook() = [&asked](int current, bool) {
        asked << QString::number(current);
        return asked.size() == 1 ? 2 : 0;
    };
    // The hook holds a reference to the local list, so it must be put back before that list goes
    // out of scope. The guard is declared after the list and so runs before the list is destroyed,
    // also when an assertion ends the test early.
    const auto restore = qScopeGuard([&] { TWorkshopServices::CarTypeHook() = previousCarTypes; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // This text remains if no list window appears. The checks below use it to tell a filter
        // that resolved its text directly from one that showed its list.
        QString listed = QStringLiteral("<no list>"), shown;
        int value = 0;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            auto *edit = w->findChild<TZComboEdit *>(QLatin1String(c.field));
            ASSERT_NE(edit, nullptr);
            vhcReplace(edit, QLatin1String(c.typed));
            // Notes the entry on which the list opens and takes exactly that one with Enter, so
            // the text in the filter can be compared with it afterwards.
            OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *f) {
                listed = current(f, QStringLiteral("DESCRIPTION"));
                pressKey(f->tv, Qt::Key_Return);
            });
            edit->setFocus();
            // Alt+Down is the key that opens the chooser of such a box. Whether a list window
            // follows depends on the filter and on the text typed into it.
            QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
            shown = edit->text();
            value = edit->CustomValue().toInt();
        }));
        // With a list, the filter must show the entry that was taken from it. Without one, the
        // typed FO must have been completed to the make that contains it, which is read from the
        // make register for comparison.
        if (c.listShown) {
            EXPECT_FALSE(listed.isEmpty());
            EXPECT_EQ(shown, listed);
        } else {
            EXPECT_EQ(listed, QStringLiteral("<no list>"));
            EXPECT_EQ(shown, serverValue(QStringLiteral("select brand from ncar_brand where upper(brand) like '%1%' "
                                                        "and deleted is null")
                                             .arg(QLatin1String(c.typed))));
        }
        EXPECT_GT(value, 0);
    }
    QString carType, carTypeAfterNone;
    int carTypeValue = 0, valueAfterNone = -1;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        auto *edit = static_cast<TZComboEdit *>(w->cmbeCarTypeDesc_Search);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        carType = edit->text();
        carTypeValue = edit->CustomValue().toInt();
        // Asks a second time with type 2 already chosen. The hook now returns 0, which must clear
        // both the text and the value instead of keeping the former choice.
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        carTypeAfterNone = edit->text();
        valueAfterNone = edit->CustomValue().toInt();
    }));
    // The chooser is told the current choice: 0 on the first call, when nothing was chosen yet,
    // and 2 on the second.
    EXPECT_EQ(asked, (QStringList{"0", "2"}));
    // The text shown is the type's name in the register language, not the description kept in
    // car_type, so it is looked up among the translated names.
    EXPECT_EQ(carType, serverValue(QStringLiteral("select description from params_name where table_id = 'CAR_TYPE' "
                                                  "and record_id = 2 and lang_id = %1")
                                       .arg(qiro::masterdata::RegisterLanguageId())));
    EXPECT_EQ(carTypeValue, 2);
    EXPECT_TRUE(carTypeAfterNone.isEmpty());
    EXPECT_EQ(valueAfterNone, 0);
}

// The record's make chooser always shows its list; the chosen make decides whether the FIN is
// there and which car types are offered.
TEST_F(VehicleWindowTest, TheRecordsMakeChooserShowsItsListAndTheMakeDecidesTheFin)
{
    QString listed, shown;
    // Set to the opposite of what is expected: the FIN must be there for the vehicle's own make
    // and gone after the change to make 2.
    bool finBefore = false, finAfter = true;
    QStringList carTypes;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        finBefore = !w->Edit(QStringLiteral("ebFIN"))->isHidden();
        vhcReplace(w->cmbeBRAND, QStringLiteral("KI"));
        OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *f) {
            listed = current(f, QStringLiteral("DESCRIPTION"));
            pressKey(f->tv, Qt::Key_Return);
        });
        w->cmbeBRAND->setFocus();
        QTest::keyClick(w->cmbeBRAND, Qt::Key_Down, Qt::AltModifier);
        // Text, FIN and car types are read straight after the choice, with no save in between, so
        // the window must have followed the new make at once.
        shown = w->cmbeBRAND->text();
        finAfter = !w->Edit(QStringLiteral("ebFIN"))->isHidden();
        for (int i = 0; i < w->dblcmbFCJCarType->count(); ++i)
            if (!w->dblcmbFCJCarType->itemText(i).isEmpty())
                carTypes << w->dblcmbFCJCarType->itemText(i);
        w->Inserting = w->Modifying = false;
    }));
    EXPECT_TRUE(finBefore);
    EXPECT_EQ(listed, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 2")));
    EXPECT_EQ(shown, listed);
    EXPECT_FALSE(finAfter);
    EXPECT_EQ(carTypes, serverValues(QStringLiteral("select description from car_type where brand = 2")));
}

// In a Czech session the VAT-reclaim choice is not offered; a Czech or
// Slovak session opens a single vehicle on its tasks, others on its registration data.
TEST_F(VehicleWindowTest, TheCountryDecidesTheReturnTaxChoiceAndTheFirstInnerPage)
{
    struct Case
    {
        const char *country;
        bool returnTaxShown;
        const char *firstPage;
    };
    // The Slovak row keeps the two rules apart: it starts on the tasks like the Czech one but
    // still offers the VAT choice, so neither rule can be derived from the other.
    for (const Case c : {Case{"HU", true, "ts_others"}, Case{"CZ", false, "ts_task"}, Case{"SK", true, "ts_task"}}) {
        SCOPED_TRACE(c.country);
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(c.country)));
        // The country is written first and the login comes after it, so that the session starts
        // with the new value.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        bool shown = false;
        QString page;
        // Declared before ChooseVehicle is called, because that call returns only when the window
        // has been closed, and it is this handler that closes it.
        OnModal<TfrmVHC> user([&](TfrmVHC *w) {
            shown = !w->rgp_return_tax->isHidden();
            page = w->pctrlCarOthersData->currentWidget()->objectName();
            w->reject();
        });
        QString vin, plate, spare, guid;
        ChooseVehicle(21, QString(), vin, plate, spare, guid, 0, false, true, false, true, true, false);
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(shown, c.returnTaxShown);
        EXPECT_EQ(page, QLatin1String(c.firstPage));
    }
}

// Each page of the record has its tab exactly while its flag is set; the attachments need the
// attachments switch as well.
// The window keeps the size the user left it in: closing stores it, the next opening
// takes it.
TEST_F(VehicleWindowTest, TheWindowOpensInTheSizeItWasClosedIn)
{
    QSize designed, reopened;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        designed = w->size();
        // Taller: the test screen is no wider than the window already is.
        w->resize(designed + QSize(0, 40));
    }));
    // Sorting in descending order puts width before height, which is the order of the expected
    // list. The width must be stored unchanged and the height with the 40 pixels added.
    EXPECT_EQ(serverValues(QStringLiteral("select key_value || '=' || data_value from saved_form_datas where "
                                          "form_name = 'frmVHC' and key_value in ('width', 'height') order by 1 "
                                          "desc")),
              (QStringList{QStringLiteral("width=%1").arg(designed.width()),
                           QStringLiteral("height=%1").arg(designed.height() + 40)}));
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) { reopened = w->size(); }));
    EXPECT_EQ(reopened, designed + QSize(0, 40));
    // Takes the stored size away again, so that later openings of the window start from its
    // designed size.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'frmVHC'"));
}

TEST_F(VehicleWindowTest, EachRecordPageHasItsTabWhileItsFlagIsSet)
{
    // Each row pairs the object name of a page with the code of its flag. The codes do not all
    // follow one pattern, so they are written out and not built from the page names.
    const char *const pages[][2] = {{"ts_others", "_vhc_visible_frames_others"},
                                    {"ts_technical", "_vhc_visible_frames_technical"},
                                    {"ts_codes", "_vhc_visible_frames_codes"},
                                    {"ts_task", "_vhc_visible_framests_task"},
                                    {"ts_attachment", "_vhc_visible_frames_attachment"},
                                    {"ts_insurance", "_vhc_visible_frames_insurance"},
                                    {"ts_memo", "_vhc_visible_frames_memo"},
                                    {"ts_guarantee", "_vhc_visible_frames_guarantee"},
                                    {"ts_revision", "_vhc_visible_frames_revision"},
                                    {"ts_service_invoice_memo", "_vhc_visible_frames_service_invoice_memo"}};
    struct Case
    {
        const char *off; // the one flag cleared (every other set)
        bool attachments;
    };
    // The first three cases each clear one page flag with attachments switched on. The last one
    // switches attachments off, which must hide the attachment page although its own flag is set.
    for (const Case c : {Case{"_vhc_visible_frames_memo", true}, Case{"_vhc_visible_frames_technical", true},
                         Case{"_vhc_visible_framests_task", true}, Case{"", false}}) {
        SCOPED_TRACE(c.off);
        for (const auto &p : pages)
            serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                          .arg(QLatin1String(p[1]) == QLatin1String(c.off) ? QStringLiteral("null")
                                                                          : QStringLiteral("'y'"),
                               QLatin1String(p[1])));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'attachment_enabled'")
                      .arg(c.attachments ? QStringLiteral("'y'") : QStringLiteral("null")));
        Tdata_mod::Instance()->ReloadSysParamCache();
        QMap<QString, bool> shown, expected;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            for (const auto &p : pages) {
                QWidget *page = w->pctrlCarOthersData->findChild<QWidget *>(QLatin1String(p[0]));
                // A page that cannot be found gets index -1 and counts as not shown, so a missing
                // page fails the comparison instead of being passed over.
                const int index = page ? w->pctrlCarOthersData->indexOf(page) : -1;
                shown[QLatin1String(p[0])] = index >= 0 && w->pctrlCarOthersData->isTabVisible(index);
            }
        }));
        // With the technical flag cleared, for example, ts_technical must be hidden and the other
        // nine pages shown. Comparing whole maps also catches a flag that takes a wrong page with
        // it.
        for (const auto &p : pages)
            expected[QLatin1String(p[0])] = QLatin1String(p[1]) != QLatin1String(c.off) &&
                                            (c.attachments || QLatin1String(p[0]) != QLatin1String("ts_attachment"));
        EXPECT_EQ(shown, expected);
    }
}

// The production date edits year and month, or the year alone while "csak év" is ticked.
TEST_F(VehicleWindowTest, TheProductionDateEditsYearAndMonthOrTheYearAlone)
{
    // Keeps only the digits, so the check does not depend on the separators of the date format: a
    // year and month such as 2013.03 becomes 201303.
    const auto digits = [](const QString &text) {
        QString out;
        for (const QChar ch : text)
            if (ch.isDigit())
                out += ch;
        return out;
    };
    QString loaded, yearOnly;
    bool tickedAtLoad = true;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        tickedAtLoad = w->cb_product_date_only_year->isChecked();
        loaded = digits(w->dePRODUCT_DATE->text());
        // Clicked near the left edge to hit the box itself. Ticking it must shorten the date
        // already in the field to its year, without the user typing anything.
        QTest::mouseClick(w->cb_product_date_only_year, Qt::LeftButton, {},
                          QPoint(5, w->cb_product_date_only_year->height() / 2));
        yearOnly = digits(w->dePRODUCT_DATE->text());
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    EXPECT_FALSE(tickedAtLoad);
    EXPECT_EQ(loaded, QStringLiteral("201303"));
    EXPECT_EQ(yearOnly, QStringLiteral("2013"));
    // The production date is stored as text of varying length. With the year alone the new version
    // holds 2013, with no month made up for it.
    EXPECT_EQ(serverValue(QStringLiteral("select product_date from car where car_id = (select max(car_id) from car "
                                         "where ref_id = 20)")),
              QStringLiteral("2013"));
}

// In an Iveco session a VIN left on the card gives the FCJ car type its chassis number names.
TEST_F(VehicleWindowTest, AnIvecoSessionTakesTheCarTypeOfTheVin)
{
    // The make gets two types, so finding the right one needs the chassis number. Taking just any
    // type of the make would not be enough.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (77, 'IVECO')"));
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description, brand, def_cat) values "
                             "(771, 'DY', 'Daily 35S', 77, 1), (772, 'EU', 'Eurocargo', 77, 1)"));
    serverSql(QStringLiteral("insert into iveco_vin (telaio, cartype_id) values ('5123456', 772)"));
    struct Case
    {
        const char *brand;
        int brandId;
        const char *chosen;
    };
    // The VIN ends in 5123456, the chassis number entered above for type 772, so the first session
    // must arrive at Eurocargo. The second session types the same VIN under another make, where no
    // type may be taken from it.
    for (const Case c : {Case{"IVECO", 77, "Eurocargo"}, Case{"FORD", 1, ""}}) {
        SCOPED_TRACE(c.brand);
        Tdata_mod::Instance()->SetCurrentBrand(c.brandId, QLatin1String(c.brand));
        QString chosen = QStringLiteral("<not reached>");
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            vhcReplace(w->Edit(QStringLiteral("ebVIN")), QStringLiteral("ZCFC35A0005123456"));
            // Tab leaves the VIN field. The car type is looked up at that moment, not while the
            // number is being typed.
            QTest::keyClick(w->Edit(QStringLiteral("ebVIN")), Qt::Key_Tab);
            chosen = w->dblcmbFCJCarType->currentText();
            w->Inserting = w->Modifying = false;
        }));
        EXPECT_EQ(chosen, QLatin1String(c.chosen));
    }
}

// The "!" button beside a customer of the card takes the colour of the customer's VIP mark.
TEST_F(VehicleWindowTest, TheCustomerButtonsTakeTheColourOfTheirVipMark)
{
    struct Case
    {
        const char *vip;
        QColor colour;
    };
    // Mark 2 gives red, mark 1 magenta, and a customer without a mark the ordinary text colour of
    // the application's palette. The marks carry their own quotes so that null can go into the
    // same statement unquoted.
    for (const Case &c : {Case{"'2'", QColor(Qt::red)}, Case{"'1'", QColor(Qt::magenta)},
                          Case{"null", QApplication::palette().color(QPalette::WindowText)}}) {
        SCOPED_TRACE(c.vip);
        serverSql(QStringLiteral("update customer set vip = %1 where cus_id = (select payer from car where car_id = 21)")
                      .arg(QLatin1String(c.vip)));
        QColor payer;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            search(w, QStringLiteral("NFR-311"));
            QTest::mouseClick(w->b_view, Qt::LeftButton);
            payer = w->btnPayerVIP->palette().color(QPalette::ButtonText);
        }));
        EXPECT_EQ(payer, c.colour);
    }
}

// A search stands under the shared wait window, which is gone once the result (or the
// not-found message) is there.
TEST_F(VehicleWindowTest, ASearchStandsUnderTheWaitWindow)
{
    std::unique_ptr<vhcsalestest::TWaitWindowWatch> watch;
    QStringList found;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        // Created only once the register is open, so that wait windows from the opening are not
        // counted with those of the two searches.
        watch = std::make_unique<vhcsalestest::TWaitWindowWatch>();
        search(w, QStringLiteral("NFR"));
        found = vhcColumn(w, QStringLiteral("LIC_PLATE_NUM"));
        search(w, QStringLiteral("QQQ-000"));
    }));
    EXPECT_EQ(found, QStringList{"NFR-311"});
    // One entry for each search: the one that finds nothing must show the wait window as well, and
    // must have closed it again by the time its message has been dealt with.
    EXPECT_EQ(watch->shown, (QStringList{QStringLiteral("Adatok betöltése..."), QStringLiteral("Adatok betöltése...")}));
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nem talált adatot")));
}

// The chosen fields become columns under the shared wait window, its bar ending on the last
// chosen field.
TEST_F(VehicleWindowTest, TheColumnsAreBuiltUnderTheWaitWindow)
{
    std::unique_ptr<vhcsalestest::TWaitWindowWatch> watch;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        watch = std::make_unique<vhcsalestest::TWaitWindowWatch>();
        OnModal<TZDualListForm> chooser([&](TZDualListForm *f) {
            vhcChooseFields(f, {QStringLiteral("Tulajdonos név"), QStringLiteral("Alvázszám"), QStringLiteral("Rendszám")});
        });
        QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
    }));
    EXPECT_EQ(watch->shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // Three fields are chosen and the bar counts from 0, so both its end and its last position are
    // 2.
    EXPECT_EQ(watch->maximum, 2);
    EXPECT_EQ(watch->position, 2);
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
}

// The ORG number belongs to a Peugeot: typing the make shows or hides it at once.
TEST_F(VehicleWindowTest, TheOrgNumberFollowsTheTypedMake)
{
    struct Case
    {
        const char *make;
        bool shown;
    };
    for (const Case c : {Case{"Peugeot", true}, Case{"Kia", false}}) {
        SCOPED_TRACE(c.make);
        // Starts as the opposite of the expected state, so a callback that stops early cannot
        // pass.
        bool shown = !c.shown;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            search(w, QStringLiteral("NFR-311"));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            // The make is only typed, neither chosen from the list nor saved, and the field has to
            // react to the text alone.
            vhcReplace(w->cmbeBRAND, QLatin1String(c.make));
            shown = !w->Field(QStringLiteral("e_org_no"))->isHidden();
            w->Inserting = w->Modifying = false;
        }));
        EXPECT_EQ(shown, c.shown);
    }
}

// The "Színkód" box offers the colour register's colours: a vehicle of a registered colour
// shows it and keeps it when saved.
TEST_F(VehicleWindowTest, TheColourBoxOffersTheColourRegister)
{
    // The colour is set directly on the current version, car 21, before the window opens. The save
    // then makes a new version, and the colour must be found on that one.
    serverSql(QStringLiteral("update car set colour_id = 13002 where car_id = 21"));
    QString shown;
    QStringList offered;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        shown = w->dblcmbColourCode->currentText();
        for (int i = 0; i < w->dblcmbColourCode->count(); ++i)
            if (!w->dblcmbColourCode->itemText(i).isEmpty())
                offered << w->dblcmbColourCode->itemText(i);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    EXPECT_EQ(shown, QStringLiteral("Óceánkék metál"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Tűzpiros"))) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Fehér"))) << offered.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select colour_id from car where car_id = (select max(car_id) from car "
                                         "where ref_id = 20)")),
              QStringLiteral("13002"));
}

// A result without a search column is sorted by its first shown column, which typing then
// searches.
TEST_F(VehicleWindowTest, TheFirstShownColumnSortsAResultWithoutASearchColumn)
{
    QString sortedBy, searchedBy, firstShown;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR"));
        QHeaderView *header = w->tvSearch->horizontalHeader();
        // Goes through the columns in the order in which they stand on the screen, which may
        // differ from their internal order, and stops at the first one that is not hidden.
        for (int v = 0; v < header->count() && firstShown.isEmpty(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                firstShown = w->tvSearch->GetColumn(header->logicalIndex(v))->FieldName();
        for (int i = 0; i < w->tvSearch->ColumnCount(); ++i)
            if (w->tvSearch->GetColumn(i)->SortOrder() == qiro::grid::SortOrder::Ascending)
                sortedBy = w->tvSearch->GetColumn(i)->FieldName();
        // There may be no column for typing to search in. The name then stays empty and the
        // comparison below fails, as it should.
        if (TZcxGridDBColumn *c = w->tvSearch->GetController()->IncSearchColumn())
            searchedBy = c->FieldName();
    }));
    // If no column were shown, three empty names would match each other, so the test first makes
    // sure that there is one.
    ASSERT_FALSE(firstShown.isEmpty());
    EXPECT_EQ(sortedBy, firstShown);
    EXPECT_EQ(searchedBy, firstShown);
}
