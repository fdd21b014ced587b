// Test drives against the reference server: the statement joins the test driver's
// customer record only for columns that need it and keeps filter texts bound; a new drive
// of a deal keeps the deal's link, needs a demo plate for a vehicle without a plate and
// asks for the certificate; the vehicle data check refuses (3) or asks (2) by its
// parameter; the search window hides drives of deleted vehicles, finds a memo with an
// apostrophe and a negotiation by its serial number; a negotiation log without a
// negotiation lists nothing and sorts by its first column, and the drives a log hands
// over before its tab shows load when it shows; the postal address is outer-joined.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcrecordsql.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "vehiclesales/records/vhctestdrive.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace qiro::vhcrecords;
using qiro::test::OnModal;

// Columns are chosen by caption and not by field name, so the tests look the caption up and do not
// depend on its wording. An unknown field gives an empty text.
QString captionOf(const char *field)
{
    for (const TZColumnDef &d : VhcTestDriveColumns())
        if (d.FieldName == QLatin1String(field))
            return VhcRecordColumnCaption(d);
    return {};
}

// Checks the built statement only, without a server. The join is expected for the driver's name
// and postal city, but not for drive, vehicle or deal columns, whose queries would carry it for
// nothing.
TEST(VhcTestDriveSql, TheCustomerIsJoinedOnlyForItsColumnsAndFilterTextsStayBound)
{
    // Pins the size of the column list, so adding or removing a column has to be matched here.
    ASSERT_EQ(VhcTestDriveColumns().size(), 59u);
    const struct
    {
        QStringList chosen;
        bool joined;
    } cases[] = {
        {{captionOf("TEST_DRIVE_DATE"), captionOf("TEST_VEHICLE_BRAND")}, false},
        {{captionOf("TEST_DRIVER_NAME")}, true},
        {{captionOf("POSTAL_ADDRESS_CITY")}, true},
        {{captionOf("NCAR_OWN_ORDER_NUMBER")}, false},
    };
    for (const auto &c : cases) {
        TVhcTestDriveCriteria criteria;
        criteria.memo = QStringLiteral("O'Brien");
        const TVhcRecordQuery q = BuildVhcTestDriveSearch(criteria, c.chosen);
        EXPECT_EQ(q.sql.contains(QLatin1String("JOIN customer cus")), c.joined) << c.chosen.join(u',').toStdString();
        // The apostrophe would end a literal inside the statement. The text therefore may appear
        // only among the parameters, wrapped in percent signs for a search within the memo.
        EXPECT_FALSE(q.sql.contains(QLatin1String("O'Brien")));
        ASSERT_FALSE(q.params.isEmpty());
        // The memo is the only criterion set, so its value is the last one bound.
        EXPECT_EQ(q.params.last().second.toString(), QStringLiteral("%O'Brien%"));
    }
    TVhcTestDriveCriteria none;
    // The id -1 means "no negotiation". It must still become a condition, because leaving it out
    // would list every drive.
    none.negotiationId = -1;
    EXPECT_TRUE(BuildVhcTestDriveSearch(none, {}).sql.contains(QLatin1String("VHC_NEGOTIATION_ID = -1")));
}

// Gives each test its own rows through direct SQL, with ids and memo prefixes of its own so that
// other data does not disturb the counts. SetUp does not log in: the tests seed their rows first
// and log in afterwards.
class VhcTestDriveTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterVhcRecordLists();
    }
    // A vehicle of the register (plate and VIN may be empty).
    static void seedCar(int id, const QString &plate, const QString &vin)
    {
        // An empty text becomes NULL, so "no plate" is a missing value and not an empty string.
        // Apostrophes are not doubled here, so plates and VINs must not contain any.
        const auto quoted = [](const QString &t) {
            return t.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(t);
        };
        // The guid is built from the id as TDCAR-id. seedDrive builds the same text to link a
        // drive to its car, so the two must change together.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, motor_serial, brand_id, "
                                 "modell, felszereltseg, kivitel, motor_type, cartype_desc) values (%1, 'TDCAR-%1', %2, "
                                 "%3, 'MS%1', 1, 'Focus', 'Trend', '5 ajtós', '1.0 EcoBoost', 'Focus Trend')")
                      .arg(id)
                      .arg(quoted(plate), quoted(vin)));
    }
    // A driver with the data the demo's parameters ask for; a postal address when given.
    static void seedDriver(int id, const QString &postalCity)
    {
        // Licence number and mobile number are filled in so that a save is not held up by gaps in
        // the driver's data when a test is about something else.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg, driving_licence_number, "
                                 "cus_mobil) values (%1, 'Tesztvezető %1', 'M', 'DL%1', '+36 30 555 %1')")
                      .arg(id));
        // Such a driver has neither a version nor an address row, which is the case the outer join
        // of the postal address has to survive.
        if (postalCity.isEmpty())
            return;
        // The address belongs to the partner's current version.
        serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name) values (%1, %1, "
                                 "'Tesztvezető %1')")
                      .arg(id));
        // The type id is looked up by its code, so the select inserts nothing if the server has no
        // 'post' type. Version id and customer id are the same number here, which links the
        // address to the version created above.
        serverSql(QStringLiteral("insert into cus_address (cus_address_id, cus_id, cus_postcode, cus_city, "
                                     "cus_address, cus_address_type_id) select %1, %1, '6720', '%2', 'Tisza utca 3.', "
                                     "cus_address_type_id from cus_address_type where cus_address_type_code = 'post'")
                          .arg(id)
                          .arg(postalCity));
    }
    // Both id columns get the same number. The drive belongs to user 2 whoever logs in, which is
    // why the list tests empty the user filter before they search. The negotiation is an id
    // written as text, and an empty one becomes NULL.
    static void seedDrive(int id, int car, int driver, const QString &memo, const QString &negotiation = QString())
    {
        // The memo's apostrophes are doubled, as it is placed inside a literal. A memo like
        // O'Brien is thus stored with a single one.
        serverSql(QStringLiteral("insert into vhc_test_drive (test_drive_id, id, guid, bid_id, usr_id, test_driver_id, "
                                 "test_drive_date, memo, car_guid, vhc_negotiation_id, site_id) values (%1, %1, 'TD%1', "
                                 "0, 2, %3, sysdate, '%4', 'TDCAR-%2', %5, 1)")
                      .arg(id)
                      .arg(car)
                      .arg(driver)
                      .arg(QString(memo).replace(QLatin1Char('\''), QStringLiteral("''")))
                      .arg(negotiation.isEmpty() ? QStringLiteral("NULL") : negotiation));
    }
    // The insert creates the parameter if it is missing and is ignored if it exists; the update
    // then sets the level in both cases.
    static void setLevel(const QString &code, int level)
    {
        serverSql(QStringLiteral("insert or ignore into system_params (ref_id, code, params_type, num_value) values "
                                 "(100, '%1', 'N', %2)")
                      .arg(code)
                      .arg(level));
        serverSql(QStringLiteral("update system_params set num_value = %2 where code = '%1'").arg(code).arg(level));
    }
    // A control can be locked in two ways: really disabled, or still enabled but marked by the
    // SoftDisabled property. Checking only isEnabled() would miss the second.
    static bool fixed(QWidget *w) { return !w->isEnabled() || w->property("SoftDisabled").toBool(); }
    // The memos shown in the grid, sorted so that comparisons do not depend on the list's own
    // order. A missing MEMO column gives an empty list, just as an empty grid does.
    static QStringList memos(TVhcRecordListFrame *f)
    {
        QStringList out;
        const auto *column = f->tvSearch->ColumnByFieldName(QStringLiteral("MEMO"));
        for (int row = 0; column && row < f->tvSearch->RowCount(); ++row)
            out << f->tvSearch->CellText(row, column->Index());
        out.sort();
        return out;
    }
};

// OK is pressed twice. The first press has to be refused for the missing demo plate, the second
// saves and leads to the certificate question. The stored row then proves that the deal, car,
// plate, driver and user all arrived.
TEST_F(VhcTestDriveTest, ANewDriveOfADealKeepsItsLinkNeedsADemoPlateAndAsksForTheCertificate)
{
    seedDeal(19811, QStringLiteral("19811"), 1, 19811);
    // No plate is what makes the demo plate necessary. The VIN is given, so the vehicle data check
    // finds no gap there.
    seedCar(19812, QString(), QStringLiteral("WF0TD000000019812"));
    seedDriver(19811, QString());
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QWidget host;
    auto *panel = new QWidget(&host);
    // The panel that takes the frame has a layout before the frame is created.
    new QVBoxLayout(panel);
    TVhcTestDriveFrameRequest request;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmVhcTestDriveFrame *>(TVehicleSalesServices::CreateVhcTestDriveFrame(request));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVhcTestDriveLoad load;
    load.newVehicleOrder = QStringLiteral("19811");
    // The number a user sees, while newVehicleOrder is the key. The dialog must show this one and
    // store the other.
    load.ownOrderNumber = QStringLiteral("T-19811");
    load.partyId = 19811;
    load.partyName = QStringLiteral("Tesztvezető 19811");
    load.editable = load.editableDetails = true;
    TVehicleSalesServices::LoadVhcTestDrives(frame, load);
    // The deal has no drives yet, so the single record at the end must be the new one.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 0);

    // The handler only collects what it saw; the checks follow after the dialog has closed.
    bool linkFixed = false, warnedOnChoice = false, demoRequired = false, refusedWhileOpen = false;
    OnModal<TfrmVhcTestDriveInsUpd> onDialog([&](TfrmVhcTestDriveInsUpd *d) {
        linkFixed = d->cmbeNcarOrderNo->text() == u"T-19811" && fixed(d->cmbeNcarOrderNo);
        // Whole on a 1366x768 screen with its title bar and the taskbar.
        EXPECT_LE(d->width(), 1366);
        EXPECT_LE(d->height(), 720);
        // The driver is preset from the party of the deal, so the test never chooses one.
        EXPECT_EQ(d->cmbeTestDriver->CustomValue().toInt(), 19811);
        // Choosing the car is enough to bring the warning and to mark the demo plate as required,
        // before any attempt to save.
        d->SetTestVehicle(19812);
        warnedOnChoice = dialogs.messages().join(u'|').contains(QStringLiteral("nincs rendszáma"));
        demoRequired = d->ebDemoLicensePlateNumber->Required()->Required();
        // Drops the warning, so the message checked next can only come from pressing OK.
        dialogs.clear();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // A refusal means both: the dialog is still open, and the message names the missing field.
        refusedWhileOpen = d->isVisible() && dialogs.messages().join(u'|').contains(QStringLiteral("Próba rendszám"));
        d->ebDemoLicensePlateNumber->setFocus();
        QTest::keyClicks(d->ebDemoLicensePlateNumber, QStringLiteral("P-19812"));
        // From here on only the messages of the second OK are kept; the certificate question is
        // looked for among them.
        dialogs.clear();
        // The certificate: not now.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(linkFixed);
    EXPECT_TRUE(warnedOnChoice);
    EXPECT_TRUE(demoRequired);
    EXPECT_TRUE(refusedWhileOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("tesztvezetés jegyzőkönyvet")))
        << dialogs.messages().join(u'|').toStdString();
    // Joined into one text, so a single comparison covers all links. The first part is the key
    // 19811 and not the displayed T-19811.
    EXPECT_EQ(serverValue(QStringLiteral("select ncar_basic_data_id || '/' || car_guid || '/' || "
                                         "demo_license_plate_number || '/' || test_driver_id || '/' || usr_id from "
                                         "vhc_test_drive where test_driver_id = 19811")),
              QStringLiteral("19811/TDCAR-19812/P-19812/19811/%1").arg(dm->LoggedUserData().id));
    // The certificate was declined, so no print may have been recorded.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_test_drive_print_hist h, vhc_test_drive t where "
                                         "h.vhc_test_drive_id = t.id and t.test_driver_id = 19811")),
              QStringLiteral("0"));
    // The list reloaded itself after the dialog was saved; the test did not load it again.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 1);
}

// The car has no VIN, and the parameter decides what that means. Level 3 refuses whatever is
// answered, level 2 leaves the choice to the user and level 0 does not mention it. A refused or
// declined save must keep the dialog open and store nothing.
TEST_F(VhcTestDriveTest, TheVehicleDataCheckRefusesARequiredGapAndAsksForARecommendedOne)
{
    seedCar(19831, QStringLiteral("TDV-831"), QString());
    seedDriver(19831, QString());
    const struct
    {
        int level;
        // The answer to the first question that appears. At level 2 that is the question about the
        // gap, at level 0 already the one about the certificate.
        int answer;
        bool saved;
        const char *message;
    } cases[] = {
        {3, mrOk, false, "Felírás nem lehetséges!"},
        {2, mrNo, false, "Ennek ellenére folytatja"},
        {2, mrYes, true, "Ennek ellenére folytatja"},
        // Nothing to ask of the vehicle's data: the answer goes to the certificate's question.
        {0, mrNo, true, nullptr},
    };
    // Saved drives stay on the server between rounds, so the count is cumulative: 0, 0, 1 and 2
    // after the four cases.
    int expectedRows = 0;
    // The certificate after an insert: not now.
    dialogs.setDefaultAnswer(mrNo);
    for (const auto &c : cases) {
        // The level is set before the login, and every round logs in anew, so the session starts
        // with the value it is tested with.
        setLevel(QStringLiteral("vhc_tdrv_required_field_vhc_vin_number"), c.level);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        dialogs.clear();
        bool openAfterRefusal = false;
        OnModal<TfrmVhcTestDriveInsUpd> onDialog([&](TfrmVhcTestDriveInsUpd *d) {
            d->SetTestVehicle(19831);
            d->cmbeTestDriver->setText(QStringLiteral("Tesztvezető 19831"));
            // The combo holds the name and the key separately; the text alone would not say which
            // driver is meant.
            d->cmbeTestDriver->SetCustomValue(19831);
            // Covers just one question. In the "yes" case the certificate question comes second
            // and gets the default "no".
            dialogs.answerNext(c.answer);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            openAfterRefusal = d->isVisible();
            // A dialog that refused to save must be cancelled here, or EditVhcTestDrive would not
            // return.
            if (openAfterRefusal)
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
        TVhcTestDriveEdit edit;
        edit.searchMode = true;
        const bool saved = EditVhcTestDrive(edit);
        ASSERT_TRUE(onDialog.answered()) << c.level;
        EXPECT_EQ(saved, c.saved) << c.level << ' ' << c.answer;
        EXPECT_EQ(openAfterRefusal, !c.saved) << c.level;
        const QString shown = dialogs.messages().join(u'|');
        if (c.message) {
            // The message has to name the missing field as well, here the VIN.
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message)) && shown.contains(QStringLiteral("Alvázszám")))
                << c.level << ' ' << shown.toStdString();
        } else {
            EXPECT_FALSE(shown.contains(QStringLiteral("tesztjármű adatok hiányoznak"))) << shown.toStdString();
        }
        expectedRows += c.saved ? 1 : 0;
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_test_drive where test_driver_id = 19831")),
                  QString::number(expectedRows))
            << c.level << ' ' << c.answer;
        logout();
    }
    // The level is stored on the server and not in the session, so it is set back from the 0 of
    // the last round.
    setLevel(QStringLiteral("vhc_tdrv_required_field_vhc_vin_number"), 2);
}

// All three drives share a memo prefix, so the first search would find them all if the deleted car
// did not hide one. The lower-case search texts also show that the memo is matched without regard
// to case and anywhere in the text.
TEST_F(VhcTestDriveTest, TheSearchWindowHidesDeletedVehiclesAndFindsAnApostropheAndANegotiation)
{
    seedCar(19841, QStringLiteral("TDV-841"), QStringLiteral("WF0TD000000019841"));
    seedCar(19842, QStringLiteral("TDV-842"), QStringLiteral("WF0TD000000019842"));
    seedDriver(19841, QString());
    seedDrive(19841, 19841, 19841, QStringLiteral("TDS19840 tárgyalásból"), QStringLiteral("18001"));
    seedDrive(19842, 19842, 19841, QStringLiteral("TDS19840 törölt autó"));
    seedDrive(19843, 19841, 19841, QStringLiteral("TDS19840 O'Brien kör"));
    // The car is marked as deleted, not the drive: the list must judge a drive by its vehicle.
    serverSql(QStringLiteral("update car set deleted = 'Y' where car_id = 19842"));
    // The filter takes the serial number, while the drive stores the id 18001. The number is read
    // from the server, so the test does not depend on its value.
    const QString serial = serverValue(QStringLiteral("select serial_number from vhc_negotiation where id = 18001"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QList<QStringList> found;
    OnModal<TfrmVhcTestDriveFrame> onList([&](TfrmVhcTestDriveFrame *f) {
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 720);
        // Everybody's drives.
        f->cmbeUser->clear();
        // Clearing the text is not enough, as the key behind it would still filter; 0 stands for
        // no user.
        f->cmbeUser->SetCustomValue(0);
        // Only this test's drives: each search also names their memo.
        const auto search = [&](const QString &memo, const QString &negotiation) {
            // Filters stay from one search to the next, so both are emptied first. The cast gives
            // the two different control types one common type for the list.
            for (QLineEdit *e : {f->eMemo, static_cast<QLineEdit *>(f->cmbeVhcNegotiationNumber)})
                e->clear();
            f->eMemo->setFocus();
            QTest::keyClicks(f->eMemo, memo);
            f->cmbeVhcNegotiationNumber->setFocus();
            QTest::keyClicks(f->cmbeVhcNegotiationNumber, negotiation);
            QTest::mouseClick(f->btnSearch, Qt::LeftButton);
            found << memos(f);
        };
        search(QStringLiteral("tds1984"), QString());
        search(QStringLiteral("o'brien"), QString());
        search(QStringLiteral("tds1984"), serial);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    // Returns only after the handler has closed the window, so the results are complete below.
    ShowVhcTestDrives();
    ASSERT_TRUE(onList.answered());
    ASSERT_EQ(found.size(), 3);
    // memos() sorts its result, which puts the capital O before the small t.
    EXPECT_EQ(found[0], (QStringList{QStringLiteral("TDS19840 O'Brien kör"), QStringLiteral("TDS19840 tárgyalásból")}));
    EXPECT_EQ(found[1], QStringList{QStringLiteral("TDS19840 O'Brien kör")});
    // Same memo text as the first search; only the negotiation narrows the two hits to one.
    EXPECT_EQ(found[2], QStringList{QStringLiteral("TDS19840 tárgyalásból")});
}

// After a row action the list stands on the row it acted on, also when the user sorted it
// by another column than the server's order.
TEST_F(VhcTestDriveTest, TheRowActedOnStaysCurrentInASortedList)
{
    seedCar(19861, QStringLiteral("TDV-861"), QStringLiteral("WF0TD000000019861"));
    seedDriver(19861, QString());
    // Three memos in a known order, so sorting by memo can be told apart from the order in which
    // the server delivers the rows.
    for (const auto &[id, memo] :
         {std::pair{19861, "TDM19860 A"}, std::pair{19862, "TDM19860 B"}, std::pair{19863, "TDM19860 C"}})
        seedDrive(id, 19861, 19861, QString::fromUtf8(memo));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The start values differ, so they cannot pass as equal if the handler stops early.
    int chosen = 0, current = -1;
    QString shownBefore, shownAfter;
    OnModal<TfrmVhcTestDriveFrame> onList([&](TfrmVhcTestDriveFrame *f) {
        // A failed ASSERT leaves only this handler. Without the guard the window would stay open
        // and the modal call would never return.
        const auto closeLeftOpen = qScopeGuard([f] {
            if (f->isVisible())
                f->reject();
        });
        f->cmbeUser->clear();
        f->cmbeUser->SetCustomValue(0);
        f->eMemo->setFocus();
        QTest::keyClicks(f->eMemo, QStringLiteral("TDM19860"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        // Marked rows stay in the list.
        QTest::mouseClick(f->cbDeletedToo, Qt::LeftButton);
        ASSERT_EQ(f->tvSearch->RowCount(), 3);
        const TZcxGridDBColumn *memo = f->tvSearch->ColumnByFieldName(QStringLiteral("MEMO"));
        ASSERT_TRUE(memo);
        QHeaderView *header = f->tvSearch->horizontalHeader();
        // The test needs a row whose place in the grid differs from its place in the data, as only
        // there would mixing up the two positions select a wrong row. If the first click sorts
        // exactly as the server did, the second reverses it: data positions 2, 1, 0, so row 0 has
        // moved.
        int moved = -1;
        for (int click = 0; click < 2 && moved < 0; ++click) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, Qt::NoModifier,
                QPoint(header->sectionViewportPosition(memo->Index()) + 4, header->height() / 2));
            for (int row = 0; row < f->tvSearch->RowCount() && moved < 0; ++row)
                if (f->tvSearch->RowPosition(row) != row)
                    moved = row;
        }
        ASSERT_GE(moved, 0);
        f->tvSearch->SetFocusedRowIndex(moved);
        // CurrentId follows the focused row, so this is the drive the delete button will act on.
        chosen = f->CurrentId;
        shownBefore = f->tvSearch->CellText(moved, memo->Index());
        // Confirms the deletion.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f->btnDelete, Qt::LeftButton);
        // Read after the action, when the list has been brought up to date. The id and the visible
        // memo are both compared, so the data and the grid must agree on the row.
        current = f->CurrentId;
        const int row = f->tvSearch->FocusedRowIndex();
        shownAfter = row >= 0 ? f->tvSearch->CellText(row, memo->Index()) : QString();
    });
    ShowVhcTestDrives();
    ASSERT_TRUE(onList.answered()) << dialogs.messages().join(u'|').toStdString();
    // Rules out a match between two empty selections.
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(current, chosen);
    EXPECT_EQ(shownAfter, shownBefore);
    // Deleting only marks the drive. The row stays in the table, which is why it can remain in a
    // list that shows marked rows too.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_test_drive where id = %1").arg(chosen)),
              QStringLiteral("y"));
}

// A chooser opened for a deal shows the deal in its link filter and lists only its drives;
// none of the three links can be changed, also not by clearing the criteria.
TEST_F(VhcTestDriveTest, AChooserOfADealKeepsItsLinkFixedAndListsItsDrives)
{
    seedDeal(19871, QStringLiteral("19871"), 1, 0);
    seedCar(19871, QStringLiteral("TDV-871"), QStringLiteral("WF0TD000000019871"));
    seedDriver(19871, QString());
    seedDrive(19871, 19871, 19871, QStringLiteral("TDL19870 a dealé"));
    seedDrive(19872, 19871, 19871, QStringLiteral("TDL19870 másé"));
    // seedDrive does not set a deal, so the link is added afterwards, to the first drive only.
    serverSql(QStringLiteral("update vhc_test_drive set ncar_basic_data_id = '19871' where id = 19871"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList shown, found;
    bool linksFixed = false;
    OnModal<TfrmVhcTestDriveFrame> onList([&](TfrmVhcTestDriveFrame *f) {
        const auto closeLeftOpen = qScopeGuard([f] {
            if (f->isVisible())
                f->reject();
        });
        // Text and key together, since a link that kept its number but lost its key would look
        // right and no longer filter.
        const auto state = [f] {
            return QStringList{f->cmbeNcarOrderNo->text(), f->cmbeNcarOrderNo->CustomValue().toString()};
        };
        linksFixed = f->cmbeNcarOrderNo->ReadOnly() && f->cmbeUcarOrderNo->ReadOnly() &&
                     f->cmbeVhcNegotiationNumber->ReadOnly();
        // Pressed before reading the state and before searching, so both show what is left after
        // the criteria were cleared.
        QTest::mouseClick(f->b_criteria_delete, Qt::LeftButton);
        shown = state();
        f->cmbeUser->clear();
        f->cmbeUser->SetCustomValue(0);
        f->eMemo->setFocus();
        QTest::keyClicks(f->eMemo, QStringLiteral("TDL19870"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        found = memos(f);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    TVhcTestDriveChooser request = VhcRecordSearchWindow(1);
    // The visible number and the key are passed separately; the drive is linked by the key.
    request.ncarOrderNo = QStringLiteral("T-19871");
    request.ncarKey = QStringLiteral("19871");
    // Filled beforehand to show that closing without a choice empties the list, so a caller cannot
    // take old ids for chosen ones.
    QStringList ids{QStringLiteral("stale")};
    EXPECT_FALSE(ChooseVhcTestDrives(request, ids));
    ASSERT_TRUE(onList.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(linksFixed);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("T-19871"), QStringLiteral("19871")}));
    EXPECT_EQ(found, QStringList{QStringLiteral("TDL19870 a dealé")});
}

// Two drives of the same negotiation differ only in whether the driver has a postal address. Both
// must appear, first from the bare statement and then in the frame.
TEST_F(VhcTestDriveTest, TheLogsDrivesLoadWhenShownOneWithoutNegotiationListsNothingAndThePostalAddressIsOuterJoined)
{
    seedCar(19851, QStringLiteral("TDV-851"), QStringLiteral("WF0TD000000019851"));
    seedDriver(19851, QStringLiteral("Szeged"));
    seedDriver(19852, QString());
    seedDrive(19851, 19851, 19851, QStringLiteral("TDP19850 postai címmel"), QStringLiteral("18001"));
    seedDrive(19852, 19851, 19852, QStringLiteral("TDP19850 cím nélkül"), QStringLiteral("18001"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));

    TVhcTestDriveCriteria criteria;
    criteria.memo = QStringLiteral("TDP19850");
    // Choosing these two columns brings both joins into the statement, so the second driver's
    // missing address could cost its row.
    const TVhcRecordQuery q =
        BuildVhcTestDriveSearch(criteria, {captionOf("TEST_DRIVER_NAME"), captionOf("POSTAL_ADDRESS_CITY")});
    QStringList rows;
    // The built statement is run with its parameters on the server, without a window in between.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(q.sql, q.params))
        rows << row.value(QStringLiteral("TEST_DRIVER_NAME")).toString() + QLatin1Char('/') +
                    row.value(QStringLiteral("POSTAL_ADDRESS_CITY")).toString();
    rows.sort();
    // The second driver is still listed, with nothing after the slash. An inner join would have
    // dropped that row.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Tesztvezető 19851/Szeged"), QStringLiteral("Tesztvezető 19852/")}));

    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    TVhcTestDriveFrameRequest request;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmVhcTestDriveFrame *>(TVehicleSalesServices::CreateVhcTestDriveFrame(request));
    ASSERT_NE(frame, nullptr);
    // The negotiation log hands its drives over before its tab is shown.
    TVhcTestDriveLoad load;
    load.negotiationId = 18001;
    load.negotiationSerial = serverValue(QStringLiteral("select serial_number from vhc_negotiation where id = 18001"));
    TVehicleSalesServices::LoadVhcTestDrives(frame, load);
    // The frame has only taken note of the request so far. The dataset may be closed or open but
    // empty; either counts as not loaded.
    EXPECT_FALSE(frame->mdSearch->Active() && !frame->mdSearch->IsEmpty());
    // Showing the window triggers the load kept back above; no second load call is made.
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    // Checked with contains below, so other drives of this negotiation do not matter.
    const QStringList shown = memos(frame);
    EXPECT_TRUE(shown.contains(QStringLiteral("TDP19850 postai címmel")) &&
                shown.contains(QStringLiteral("TDP19850 cím nélkül")))
        << shown.join(u'|').toStdString();
    // The first load already sorts by the first visible column.
    ASSERT_GT(frame->tvSearch->VisibleColumnCount(), 0);
    EXPECT_EQ(frame->tvSearch->VisibleColumns(0)->SortOrder(), qiro::grid::SortOrder::Ascending);
    // Starts from a fresh request, so the serial number of the earlier negotiation is not carried
    // along.
    load = {};
    // With -1 for both ids the list must be empty and not unfiltered. The frame is visible by now,
    // so this load runs at once.
    load.negotiationId = -1;
    load.partyId = -1;
    TVehicleSalesServices::LoadVhcTestDrives(frame, load);
    // An open dataset with no rows shows that the query ran and found nothing; a closed one would
    // mean that it was not loaded.
    ASSERT_TRUE(frame->mdSearch->Active());
    EXPECT_EQ(frame->mdSearch->RecordCount(), 0);
    // Without a sorted column of its own the list sorts by its first visible one.
    ASSERT_GT(frame->tvSearch->VisibleColumnCount(), 0);
    EXPECT_EQ(frame->tvSearch->VisibleColumns(0)->SortOrder(), qiro::grid::SortOrder::Ascending);
}

} // namespace
