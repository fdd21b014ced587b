// The trip log against the reference server: a car's data sheet refusing what cannot be
// settled, the fuel types, trips entered in a chain with the route's distance proposed,
// trips on a settlement voucher locked until taken off it, and the two printed lists
// (the fuel settlement with its total in words, the payable costs by project).

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/znumedit.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/projects/prjwinmt.h"
#include "fleet/projects/projects.h"
#include "fleet/triplog/cardetails.h"
#include "fleet/triplog/carlist.h"
#include "fleet/triplog/petrollist.h"
#include "fleet/triplog/tripmanager.h"
#include "fleet/triplog/tripreports.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUuid>

#include <cmath>

namespace {

using choosertest::OnModal;
using namespace qiro::fleet;

// Joins a report's texts, cells by '|' and bands by line breaks. A phrase is found only if it
// stands whole in one element, since a '|' would split it otherwise. The header is not in the
// bands and has to be searched apart.
QString BandTexts(const TTripLogReport &report)
{
    QStringList lines;
    for (const auto &band : report.bands) {
        QStringList cells;
        for (const auto &e : band.elements)
            cells.append(e.text);
        lines.append(cells.join(u'|'));
    }
    return lines.join(u'\n');
}

class TripLogTest : public choosertest::ChooserSessionTest
{
protected:
    // This case's own car of partner 101 (Kovács Péter), fuel 35001, and an active project.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A new id for each case, in the braced upper-case form that is stored and later looked up
        // in the project tree.
        projectId = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        serverSql(
            QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, proj_status) values "
                           "('%1', 'Teszt útprojekt', '%2', 2)")
                .arg(projectId, NullProjectId()));
        // The values go in by column position: consumption 6.0 l, amortisation 4, owner 101, fuel
        // 35001, not deleted. These are the car's current figures, which the informative
        // settlement uses in place of those stored on the trips.
        serverSql(
            QStringLiteral("insert into pcars values (%1, 'Opel Astra', 'TST-001', 6.0, 4, 101, 35001, 'N')")
                .arg(carId));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
    }
    void TearDown() override
    {
        // The printer is shared by all lists, and a test may replace it with a lambda that holds
        // references to its own locals. It is put back here, even after a failed case, so that no
        // later print calls into variables that are gone.
        TFCarList::ReportPrinter() = [](QWidget *owner, const TTripLogReport &r) {
            PrintTripLogReport(owner, r);
        };
        ChooserSessionTest::TearDown();
    }
    // Counts from the first of the current month, not from today: offset 0 is the 1st, offset 5
    // the 6th. The trips and the periods asked for thus fall on the same days whenever the tests
    // run. A large offset runs over into the next month.
    QString day(int offset) const
    {
        const QDate today = qiro::ClockToday();
        return QDate(today.year(), today.month(), 1).addDays(offset).toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral(" 00:00:00");
    }
    // Stores a route and a trip under the same id, the route first because the trip refers to it.
    // A trip off any voucher has biz "N" and bizId 0; one on a voucher has "Y" and the voucher's
    // id. Consumption, amortisation and fuel price are the trip's own copies and may differ from
    // the car's.
    void seedTrip(int id, int dayOffset, int dest, int targ, double km, const QString &biz, int bizId,
                  double mileage, int amort, double price)
    {
        serverSql(QStringLiteral("insert into ptripdb values (%1, %2, %3, %4)")
                      .arg(id)
                      .arg(dest)
                      .arg(targ)
                      .arg(km));
        serverSql(
            QStringLiteral("insert into ptrafic values (%1, '%2', %3, %1, %4, '%5', %6, '%7', %8, %9, %10)")
                .arg(id)
                .arg(day(dayOffset))
                .arg(carId)
                .arg(km)
                .arg(biz)
                .arg(bizId)
                .arg(projectId)
                .arg(mileage)
                .arg(amort)
                .arg(price));
    }
    choosertest::LanguageFileScope language{0};
    const int carId = 35901;
    QString projectId;
};

TEST_F(TripLogTest, TheCarSheetRefusesWhatCannotBeSettled)
{
    struct Case
    {
        const char *what;
        double mileage, amort;
        int owner;
        // Null when the sheet is expected to save.
        const char *message;
    };
    // Each refused row breaks one rule and keeps the others, so its message can come from that
    // rule alone. The last row has a two-digit amortisation, the longest the field takes.
    const Case cases[] = {
        {"no consumption", 0, 3, 101, "Az átlagfogyasztás nagyobb legyen nullánál!"},
        {"no amortisation", 6.5, 0, 101, "Az amortizáció nagyobb legyen nullánál!"},
        {"no owner", 6.5, 3, 0, "Válassza ki a tulajdonost!"},
        {"a car to settle", 6.5, 12, 102, nullptr},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        // Goes in as -1 for a new car. The sheet writes the new car's id back on a save, which the
        // query below relies on; after a refusal it must still be -1.
        int id = -1;
        bool amortTwoDigits = false;
        OnModal<TFCarDetails> sheet([&](TFCarDetails *w) {
            amortTwoDigits = w->e_amort->maxLength() == 2;
            QTest::keyClicks(w->e_type, QStringLiteral("Suzuki Vitara"));
            QTest::keyClicks(w->e_plate, QStringLiteral("SUZ-777"));
            w->e_mileage->SetValue(c.mileage);
            w->e_amort->SetValue(c.amort);
            w->SetOwner(c.owner);
            w->SetPetrolId(35002);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            // A refused save leaves the sheet open, and exec() would not return until it is
            // closed. After a good save it is hidden already and there is nothing to cancel.
            if (w->isVisible())
                QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TFCarDetails details(nullptr, id, 0);
        const bool saved = details.exec() == QDialog::Accepted;
        ASSERT_TRUE(sheet.answered()) << c.what;
        EXPECT_TRUE(amortTwoDigits);
        if (c.message) {
            EXPECT_FALSE(saved) << c.what;
            // Two messages in this order: the rule that was broken, then the general one.
            EXPECT_EQ(dialogs.messages(),
                      QStringList({QString::fromUtf8(c.message), QStringLiteral("Hiányzó vagy hibás adat!")}))
                << c.what;
            EXPECT_EQ(id, -1) << c.what;
        } else {
            EXPECT_TRUE(saved) << c.what;
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(serverValue(QStringLiteral(
                                      "select car_type || '/' || car_mileage || '/' || car_amort || '/' || "
                                      "car_owner || '/' || car_petrol from pcars where car_id = %1")
                                      .arg(id)),
                      QStringLiteral("Suzuki Vitara/6.5/12/102/35002"));
        }
    }
}

TEST_F(TripLogTest, ADeletedCarIsTakenBackOnItsSheet)
{
    TFCarList list;
    list.show();
    // The register keeps its width; only its height may be changed.
    EXPECT_EQ(list.minimumWidth(), list.maximumWidth());
    EXPECT_LT(list.minimumHeight(), list.maximumHeight());
    list.GoToCar(carId);
    ASSERT_EQ(list.CurrentCarId(), carId);
    // Delete asks nothing.
    QTest::mouseClick(list.b_delete, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The row stays in the table with its mark set, which is what makes taking it back possible.
    EXPECT_EQ(serverValue(QStringLiteral("select car_flgdel from pcars where car_id = %1").arg(carId)),
              QStringLiteral("Y"));
    list.chk_deleted->setChecked(true);
    // With the box ticked a car can be edited but not added or deleted, so the sheet is the way to
    // take one back.
    EXPECT_FALSE(list.b_new->isEnabled());
    EXPECT_FALSE(list.b_delete->isEnabled());
    list.GoToCar(carId);
    ASSERT_EQ(list.CurrentCarId(), carId);
    bool markEnabled = false;
    OnModal<TFCarDetails> sheet([&](TFCarDetails *w) {
        // Kept in a flag and checked after the sheet closes. The mark must be ticked and
        // changeable before it is cleared, or the "N" below would prove little.
        markEnabled = w->chk_deleted->isEnabled() && w->chk_deleted->isChecked();
        w->chk_deleted->setChecked(false);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    QTest::mouseClick(list.b_edit, Qt::LeftButton);
    ASSERT_TRUE(sheet.answered());
    EXPECT_TRUE(markEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select car_flgdel from pcars where car_id = %1").arg(carId)),
              QStringLiteral("N"));
}

// A car sheet edits its car under the car's record lock: while another user holds it the
// sheet does not open, and the server saves a car only for the holder of its lock.
TEST_F(TripLogTest, ACarIsSavedUnderItsRecordLock)
{
    // A second user with a session of its own, who takes the lock by direct calls and not through
    // a window.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Locking and unlocking use the same arguments, so the unlock later names the very record that
    // was locked.
    const auto lockCall = [&](const char *call) {
        return other.call(QString::fromLatin1(call),
                          {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PCARS")},
                                       {QStringLiteral("record_id"), QString::number(carId)},
                                       {QStringLiteral("info"), QStringLiteral("TESZT")}}});
    };
    ASSERT_EQ(lockCall("ClientSupportInterface.lock_record")
                  .value(QStringLiteral("result"))
                  .toObject()
                  .value(QStringLiteral("oRET_CODE"))
                  .toInt(-1),
              0);
    TFCarList list;
    list.show();
    list.GoToCar(carId);
    ASSERT_EQ(list.CurrentCarId(), carId);
    // Whatever is asked when the lock cannot be had is answered No, so the click comes back
    // without the sheet.
    dialogs.setDefaultAnswer(mrNo);
    bool opened = false;
    {
        // Here the handler is expected not to run. It lives in its own block so that it is gone
        // before the later sheet opens, which it would otherwise reject.
        OnModal<TFCarDetails> refused([&](TFCarDetails *w) {
            opened = true;
            w->reject();
        });
        QTest::mouseClick(list.b_edit, Qt::LeftButton);
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(dialogs.messages().isEmpty());
    dialogs.setDefaultAnswer(mrOk);
    // Nor does the server save it for another session.
    const QString before =
        serverValue(QStringLiteral("select car_type from pcars where car_id = %1").arg(carId));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
    // Calls the procedure straight, without the sheet, to show that the server itself checks the
    // lock. Apart from the type the values are those the car already has, so they give no other
    // ground for refusal.
    const QJsonObject refusedSave = admin.procedure(
        QStringLiteral("PUPDATE_CAR"),
        {P::param(QStringLiteral("PId"), QStringLiteral("INTEGER"), carId),
         P::param(QStringLiteral("PType"), QStringLiteral("STRING"), QStringLiteral("Más ülésből")),
         P::param(QStringLiteral("PLicPlate"), QStringLiteral("STRING"), QStringLiteral("TST-001")),
         P::param(QStringLiteral("PMileage"), QStringLiteral("FLOAT"), 6.0),
         P::param(QStringLiteral("PAmort"), QStringLiteral("INTEGER"), 4),
         P::param(QStringLiteral("POwner"), QStringLiteral("INTEGER"), 101),
         P::param(QStringLiteral("PPetrol"), QStringLiteral("INTEGER"), 35001),
         P::param(QStringLiteral("PFlgDel"), QStringLiteral("STRING"), QStringLiteral("N"))});
    EXPECT_FALSE(qiro::test::errorMessage(refusedSave).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select car_type from pcars where car_id = %1").arg(carId)), before);
    // Frees the record for the window's own session; the sheet opening below shows that it worked.
    lockCall("ClientSupportInterface.unlock_record");
    OnModal<TFCarDetails> sheet([&](TFCarDetails *w) {
        w->e_type->setText(QStringLiteral("Zárolt mentés"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    QTest::mouseClick(list.b_edit, Qt::LeftButton);
    ASSERT_TRUE(sheet.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select car_type from pcars where car_id = %1").arg(carId)),
              QStringLiteral("Zárolt mentés"));
    // The name differs from the one before, so the check above can only pass through a real save.
    EXPECT_NE(before, QStringLiteral("Zárolt mentés"));
}

TEST_F(TripLogTest, AFuelTypeNeedsANameAndAPrice)
{
    // Three saves on one new row: the first stops at the name, the second at the price, the third
    // goes through. A refused save keeps what was typed, so only the missing part is added each
    // time.
    OnModal<TFPetrolList> list([&](TFPetrolList *w) {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        QTest::mouseClick(w->b_save, Qt::LeftButton); // no name
        QTest::keyClicks(w->e_name, QStringLiteral("LPG"));
        QTest::mouseClick(w->b_save, Qt::LeftButton); // no price
        w->e_price->SetValue(318.9);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Mode 1 is browsing, mode 0 editing; the last save must have ended the edit before OK is
        // pressed.
        EXPECT_EQ(w->Mode(), 1);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TFPetrolList window;
    ASSERT_EQ(window.exec(), QDialog::Accepted);
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("A megnevezés kötelező!"),
                                               QStringLiteral("Az ár nagyobb legyen nullánál!")}));
    // The name and the price are in two tables: the name under the fuel's id in params_name, the
    // price in ppetrol. PetrolId holds the fuel chosen with OK, here the new one.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select n.description || '/' || p.pet_price from ppetrol p, params_name n "
                                 "where p.pet_id = %1 and n.table_id = 'PPETROL' and n.record_id = p.pet_id")
                      .arg(window.PetrolId)),
              QStringLiteral("LPG/318.9"));
}

TEST_F(TripLogTest, EscapeLeavesTheFuelTypesOnlyWhileBrowsing)
{
    bool editKept = false, newByInsert = false;
    OnModal<TFPetrolList> list([&](TFPetrolList *w) {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        ASSERT_EQ(w->Mode(), 0);
        // While a fuel type is edited the closing button is off, and so is Escape.
        QTest::keyClick(w->e_name, Qt::Key_Escape);
        // QDialog closes on Escape by default, so the window has to hold the key back while a row
        // is edited, or the entry would be lost.
        editKept = w->isVisible() && w->Mode() == 0;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // Insert starts a new one wherever the focus is while browsing.
        w->b_new->setFocus();
        // The key goes to a button and not to the list, to show that it works from there too.
        QTest::keyClick(w->b_new, Qt::Key_Insert);
        newByInsert = w->Mode() == 0;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        QTest::keyClick(w->tv, Qt::Key_Escape);
    });
    TFPetrolList window;
    // Escape while browsing closes the window as a cancel, so exec() returns Rejected.
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(editKept);
    EXPECT_TRUE(newByInsert);
}

TEST_F(TripLogTest, TripsChainAndTheRouteProposesTheDistance)
{
    // A known route from the car owner's home to the dealership.
    serverSql(QStringLiteral("insert into ptripdb values (35950, 101, 104, 12.5)"));
    TFTripManager trips(nullptr, carId);
    trips.show();
    EXPECT_EQ(trips.l_plate->text(), QStringLiteral("TST-001"));
    // Fills in a place as a user would end it. setText alone does not finish the edit in a
    // QLineEdit; the Return key does, and the place is settled from there.
    const auto place = [&](QLineEdit *edit, const QString &name) {
        edit->setFocus();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // The project of the trips, chosen in the picker.
    OnModal<TprojWinMT> picker([&](TprojWinMT *w) {
        w->SelectProjectNode(w->Projects().FindByID(projectId));
        QTest::mouseClick(w->OKBtn, Qt::LeftButton);
    });
    // The new trip is begun before the project is picked. The project is chosen once and the later
    // trips go on with it.
    QTest::mouseClick(trips.b_new, Qt::LeftButton);
    QTest::mouseClick(trips.b_project, Qt::LeftButton);
    ASSERT_TRUE(picker.answered());
    EXPECT_EQ(trips.e_project->text(), QStringLiteral("Teszt útprojekt"));

    place(trips.e_from, QStringLiteral("Kovács Péter"));
    place(trips.e_to, QStringLiteral("Kovács Péter"));
    // Refused with the first of the two messages checked below; the trip stays open, so only the
    // arrival is put right.
    QTest::mouseClick(trips.b_save, Qt::LeftButton); // the same partner twice
    place(trips.e_to, QStringLiteral("Autóház Kelet Kft."));
    // Comes from the route 101 to 104 stored at the start of the case.
    EXPECT_EQ(trips.e_dist->Value(), 12.5);
    QTest::mouseClick(trips.b_save, Qt::LeftButton);
    // The next trip starts where the last one ended; an unknown route proposes nothing.
    EXPECT_EQ(trips.e_from->text(), QStringLiteral("Autóház Kelet Kft."));
    place(trips.e_to, QStringLiteral("Tóth és Társa Bt."));
    EXPECT_EQ(trips.e_dist->Value(), 0);
    QTest::mouseClick(trips.b_save, Qt::LeftButton); // no distance
    trips.e_dist->setFocus();
    // Typed key by key, since a distance entered by hand must outlive a later change of place,
    // while a proposed one may be replaced.
    QTest::keyClicks(trips.e_dist, QStringLiteral("121"));
    place(trips.e_to, QStringLiteral("Tóth és Társa Bt."));
    EXPECT_EQ(trips.e_dist->Value(), 121); // typed by hand: kept after a place change
    QTest::mouseClick(trips.b_save, Qt::LeftButton);
    EXPECT_EQ(trips.e_from->text(), QStringLiteral("Tóth és Társa Bt."));
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("Válassza ki az érkezés helyét, amely különbözik az indulásétól!"),
                           QStringLiteral("A távolság nagyobb legyen nullánál!")}));
    // Two trips in all, so the refused saves stored nothing. The join finds a route for 104 to 105
    // as well, which means that saving the trip also stored the new route. Each trip keeps its own
    // fuel price, 612.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(r.tdb_destid || '>' || r.tdb_targid || ':' || "
                                 "t.trf_tdb_dist || ':' || t.trf_pet_price, ' ') from (select * from ptrafic "
                                 "where trf_car_id = %1 order by trf_id) t join ptripdb r on r.tdb_id = "
                                 "t.trf_tdb_id")
                      .arg(carId)),
              QStringLiteral("101>104:12.5:612 104>105:121:612"));
}

TEST_F(TripLogTest, APlaceIsPickedFromThePartnersUnderTheWindow)
{
    TFTripManager trips(nullptr, carId);
    trips.show();
    QApplication::setActiveWindow(&trips);
    // Focus moves only inside an active window, and the partner grid comes and goes with the
    // focus, so the test waits for activation first.
    QIRO_WAIT_TRUE(trips.isActiveWindow(), 5000);
    QTest::mouseClick(trips.b_new, Qt::LeftButton);
    trips.e_from->setFocus();
    QIRO_WAIT_TRUE(trips.grid_partners->isVisible(), 5000);
    QTest::keyClicks(trips.e_from, QStringLiteral("Kelet"));
    int row = -1, shown = 0;
    for (int r = 0; r < trips.grid_partners->rowCount(); ++r)
        if (!trips.grid_partners->isRowHidden(r)) {
            ++shown;
            if (trips.grid_partners->item(r, 0)->data(Qt::UserRole).toInt() == 104)
                row = r;
        }
    ASSERT_GE(row, 0);
    EXPECT_EQ(shown, 1);
    // The name typed also offers the completer's list; the grid is another way.
    trips.e_from->completer()->popup()->hide();
    // Scrolling comes before the rectangle is asked for, because the rectangle is in viewport
    // coordinates and moves with the scroll position. The clicks go to the viewport, where an item
    // view takes its mouse events.
    trips.grid_partners->scrollToItem(trips.grid_partners->item(row, 0));
    const QRect cell = trips.grid_partners->visualItemRect(trips.grid_partners->item(row, 0));
    QTest::mouseClick(trips.grid_partners->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(trips.grid_partners->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(trips.FromId, 104);
    EXPECT_TRUE(trips.l_fromaddr->text().startsWith(QStringLiteral("Budapest 1106")))
        << trips.l_fromaddr->text().toStdString();
    // The grid goes away when the focus moves to a field that is not a place.
    trips.e_dist->setFocus();
    QIRO_WAIT_TRUE(!trips.grid_partners->isVisible(), 5000);
}

TEST_F(TripLogTest, ATripOnAVoucherIsLockedUntilTakenOff)
{
    // Trip 35961 is open; 35962, a day later, is on voucher 35960. The later date makes it the
    // last one, where the list stands at first.
    seedTrip(35961, 0, 101, 104, 12.5, QStringLiteral("N"), 0, 6, 4, 600);
    seedTrip(35962, 1, 104, 101, 12.5, QStringLiteral("Y"), 35960, 6, 4, 600);
    TFTripManager trips(nullptr, carId);
    trips.show();
    // The list stands on its last trip: the one on the voucher.
    EXPECT_EQ(trips.TripId, 35962);
    EXPECT_FALSE(trips.b_modify->isEnabled());
    EXPECT_FALSE(trips.b_delete->isEnabled());
    ASSERT_TRUE(trips.b_unbiz->isEnabled());
    QTest::mouseClick(trips.b_unbiz, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Taking off the voucher clears both the mark and the voucher's id, read here as "N" and 0
    // joined. The buttons below follow at once, without the window being opened again.
    EXPECT_EQ(serverValue(QStringLiteral("select trf_biz || trf_biz_id from ptrafic where trf_id = 35962")),
              QStringLiteral("N0"));
    EXPECT_TRUE(trips.b_delete->isEnabled());
    dialogs.answerNext(mrYes);
    QTest::mouseClick(trips.b_delete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan törölni kívánja?")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ptrafic where trf_id = 35962")),
              QStringLiteral("0"));
    // After the delete the list steps back to the trip that is left.
    EXPECT_EQ(trips.TripId, 35961);
}

TEST_F(TripLogTest, TheSettlementAndTheProjectCostList)
{
    // The car now uses 6 l / 100 km and 4 Ft / km; the trips kept what they were driven with.
    seedTrip(35971, 0, 101, 104, 100, QStringLiteral("N"), 0, 5, 2, 600);
    // The first two trips are open, 100 + 50.5 = 150.5 km. The third is on voucher 35970 and must
    // stay out of the settlement of open trips.
    seedTrip(35972, 1, 104, 103, 50.5, QStringLiteral("N"), 0, 7, 3, 650);
    seedTrip(35973, 2, 103, 101, 80, QStringLiteral("Y"), 35970, 6, 4, 640);
    QList<TTripLogReport> printed;
    // Collects the reports in place of printing them. TearDown puts the real printer back, as this
    // lambda refers to a local list.
    TFCarList::ReportPrinter() = [&](QWidget *, const TTripLogReport &r) { printed.append(r); };
    TFCarList list;
    list.show();
    list.GoToCar(carId);
    ASSERT_EQ(list.CurrentCarId(), carId);
    const QDate today = qiro::ClockToday();
    list.ToggleListsPanel();
    list.de_from->setDate(QDate(today.year(), today.month(), 1));
    list.de_to->setDate(QDate(today.year(), today.month(), 1).addDays(5));
    QTest::mouseClick(list.b_view, Qt::LeftButton); // informative
    ASSERT_EQ(printed.size(), 1);
    // A reference into the list, to be used only until the next report is appended.
    const TTripLogReport &info = printed.at(0);
    // Average fuel price 625 of the two open trips, with the car's current 6 l and 4 Ft.
    EXPECT_DOUBLE_EQ(info.fuelCostPerKm, 6 * 625.0 / 100);
    EXPECT_DOUBLE_EQ(info.costPerKm, 37.5 + 4);
    EXPECT_DOUBLE_EQ(info.totalPayable, 41.5 * 150.5);
    // The figure without decimals, the words of the total rounded to a whole number.
    EXPECT_TRUE(BandTexts(info).contains(QStringLiteral("150.50 Km x 41.5 Ft / Km = 6246 Ft")))
        << BandTexts(info).toStdString();
    EXPECT_TRUE(BandTexts(info).contains(QStringLiteral("Azaz: hatezer-kétszáznegyvenhat Ft")));
    // The line for the recipient belongs to the voucher and not to the informative list; the
    // voucher below has it.
    EXPECT_FALSE(BandTexts(info).contains(QStringLiteral("Átvevő")));

    // A voucher for a period without open trips is made all the same and says so.
    list.cb_listtype->setCurrentIndex(1);
    list.de_from->setDate(QDate(today.year(), today.month(), 1).addDays(20));
    list.de_to->setDate(QDate(today.year(), today.month(), 1).addDays(21));
    // With No nothing is printed and no voucher is stored; the count of one further down would be
    // two if it were.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(list.b_view, Qt::LeftButton);
    EXPECT_EQ(printed.size(), 1);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(list.b_view, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(
        BandTexts(printed.at(1)).contains(QStringLiteral("A megadott időszakban forgalom nem volt.")));
    EXPECT_TRUE(BandTexts(printed.at(1)).contains(QStringLiteral("Átvevő")));
    EXPECT_EQ(printed.at(1).totalPayable, 0);
    // One voucher, from the Yes alone. The informative list must not have stored one.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ptraficbiz where biz_car_id = %1").arg(carId)),
              QStringLiteral("1"));

    // The reprint needs a voucher; the seeded one covers the trip on it, as a copy.
    serverSql(QStringLiteral("insert into ptraficbiz values (35970, %1, '%2', '%2', '%3')")
                  .arg(carId)
                  .arg(day(0), day(5)));
    list.cb_listtype->setCurrentIndex(2);
    // The earlier questions are dropped, so the message checked next comes from this click.
    dialogs.clear();
    QTest::mouseClick(list.b_view, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Válasszon elszámoló bizonylatot!")});
    EXPECT_EQ(printed.size(), 2);
    // The box keeps the voucher's id and period as its data, and all three must be equal to be
    // found. The voucher was stored while the window was open, so the box must have been filled
    // afresh.
    const int seeded = list.cb_voucher->findData(QVariantList{
        35970, QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), 1).addDays(5)});
    ASSERT_GE(seeded, 0);
    list.cb_voucher->setCurrentIndex(seeded);
    QTest::mouseClick(list.b_view, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 3);
    // Only the 80 km trip is on this voucher. Its cost a km is 6 * 640 / 100 + 4 = 42.4.
    EXPECT_DOUBLE_EQ(printed.at(2).totalKm, 80);
    EXPECT_DOUBLE_EQ(printed.at(2).costPerKm, 6 * 640.0 / 100 + 4);
    QStringList header;
    for (const auto &e : printed.at(2).header.elements)
        header.append(e.text);
    EXPECT_TRUE(header.contains(QStringLiteral("!!MÁSOLAT!!"))) << header.join(u'|').toStdString();
    // Takes the reprint out again, so that the next report is once more the third, at(2).
    printed.removeLast();

    // The project list costs each trip by its own stored values.
    list.Projects->LoadByIDs({projectId});
    list.ProjectIdsQuoted = list.Projects->GetLeafIDsQuoted();
    list.cb_listtype->setCurrentIndex(3);
    list.de_from->setDate(QDate(today.year(), today.month(), 1));
    list.de_to->setDate(QDate(today.year(), today.month(), 1).addDays(5));
    QTest::mouseClick(list.b_view, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 3);
    // All three trips count here, the one on the voucher too, each with its own consumption, fuel
    // price and amortisation. The car's current figures play no part, unlike in the settlement.
    const double expected = TripCost(5, 100, 600, 2) + TripCost(7, 50.5, 650, 3) + TripCost(6, 80, 640, 4);
    EXPECT_DOUBLE_EQ(printed.at(2).grandTotal, expected);
    // The three trips share one project, so there is a single sum.
    ASSERT_EQ(printed.at(2).projectSums.size(), 1);
    EXPECT_EQ(printed.at(2).projectSums.at(0).first, QStringLiteral("Teszt útprojekt"));
    EXPECT_TRUE(BandTexts(printed.at(2))
                    .contains(QStringLiteral("A mindösszesen kifizethetô költség : ") +
                              QString::number(expected, 'f', 0)));
}

} // namespace
