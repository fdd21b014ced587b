// Vehicle transport requests against the reference server: a new request starts where the
// vehicle stands, with the default transporter and price, and the payer follows the days
// at the origin; a foreign vehicle with a hand-typed origin is written without keys and
// read back as such; the checks refuse a missing origin, an end before the start and a
// second open request of a vehicle (the open request itself may change); show mode sends
// nothing; the shipment order numbers its lines without a gap and strikes the suspended.
// The date imports check each pasted row on the server, write on "Felír" what the server
// takes, and keep each window's date format for the user. The location history lists a
// deal's stays with the server's end days, adds one for the deal's vehicle, reopens a
// typed place as typed, refuses an entry without place or day and searches by any part of
// the VIN. The financing-company frame sends the order and the invoice only after their
// questions and while the status allows, and a status set by hand reaches the server.
// A transport damage needs its name and a currency for a claimed or paid amount, takes
// the rate of the claim's day, pays the claim less the retention and keeps what was
// stored when reopened. The damage list of a deal leaves out the order number and adds a
// damage for the deal's vehicle; the search window rounds an amount bound to a whole
// number and hides deleted damages.

#include "../controls/controlstestsupport.h"
#include "../vehicles/vhcsalesfixture.h"
#include "base/numbertext.h"
#include "qtwait.h"
#include "textprinters.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "partners/customerform.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhctransportsql.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcfincorpframe.h"
#include "vehiclesales/records/vhclocationhistory.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "vehiclesales/records/vhctransportdamage.h"
#include "vehiclesales/records/vhctransportimport.h"
#include "vehiclesales/records/vhctransportrequest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <algorithm>

namespace {

using namespace qiro::vhctransport;
using qiro::test::OnModal;

// Calls the rule directly, without server or dialog. The first three rows fix the limit: 12 days
// against 10 make the origin pay, while 10 of 10 and 3 of 10 make the destination pay, so a stay
// of exactly the limit still counts as short. In the other six the payer is left as it was: the
// default transporter at either end, a payer already chosen (13), no days, no limit, or no origin
// key.
TEST(VhcTransportRules, ThePayerFollowsTheDaysAtTheOrigin)
{
    // Stands for the default transporter in the first three rows too, where neither end equals it.
    // It is the id under which the seeded transporter of the server tests is stored as well.
    const int transporter = 9701;
    const struct
    {
        // The fields follow the reading order of a case, not the parameters: the function takes
        // the transporter between the days and the limit, so a new row must not be copied from a
        // call as it stands.
        int from, to, payer, days, limit;
        TTransportPayer expected;
    } cases[] = {
        {11, 12, 0, 12, 10, TTransportPayer::Origin},
        {11, 12, 0, 10, 10, TTransportPayer::Destination},
        {11, 12, 0, 3, 10, TTransportPayer::Destination},
        {transporter, 12, 0, 12, 10, TTransportPayer::Unchanged},
        {11, transporter, 0, 12, 10, TTransportPayer::Unchanged},
        {11, 12, 13, 12, 10, TTransportPayer::Unchanged},
        {11, 12, 0, 0, 10, TTransportPayer::Unchanged},
        {11, 12, 0, 12, 0, TTransportPayer::Unchanged},
        {0, 12, 0, 12, 10, TTransportPayer::Unchanged},
    };
    // The loop uses EXPECT and prints the inputs, so one wrong row is named, as in "11>12 payer 0
    // 10/10", and the later rows still run.
    for (const auto &c : cases)
        EXPECT_EQ(TransportPayerByDays(c.from, c.to, c.payer, c.days, transporter, c.limit), c.expected)
            << c.from << '>' << c.to << " payer " << c.payer << ' ' << c.days << '/' << c.limit;
}

// Works on the statuses alone. Status 4 is the suspended one: 1, 4, 3, 4, 2 give "1", blanks, "2",
// blanks, "3", so the counter moves just on the printed numbers. The result keeps one entry per
// line, which lets a caller pair positions and lines by index.
TEST(VhcTransportRules, SuspendedLinesHaveNoNumberAndLeaveNoGap)
{
    // A suspended line gets three blanks, not an empty string; the report test further down trims
    // them away before it compares.
    EXPECT_EQ(ShipmentOrderPositions({1, 4, 3, 4, 2}),
              (QStringList{QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("2"), QStringLiteral("   "),
                           QStringLiteral("3")}));
    // No lines give no positions, not a list with one blank entry.
    EXPECT_TRUE(ShipmentOrderPositions({}).isEmpty());
}

// Seeds rows on the server past the program, drives the real dialogs through keys and clicks, and
// then reads the tables back. The vehicle's texts are all derived from its id, so a test can
// foretell the order number and the VIN from one number. Each test takes ids of its own, because
// the seeded rows use them as keys.
class VhcTransportRequestTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // A new vehicle of this test with its car and, days ago (none: -1), its arrival at the
    // Siófok dealer's transport place.
    static void seedVehicle(int id, int daysAtDealer)
    {
        // The one arg(id) fills every %1 of the statement. The car and the order below are tied by
        // the guid 'TRC-<id>', and the id also serves as basic_data_id, the key by which requests,
        // stays and damages point to the vehicle.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (%1, 'TRC-%1', "
                                 "'WTR0000000000%1', 'M%1')")
                      .arg(id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                                 "own_order_number, new_used_flag, brand_id, site_id) values (%1, %1, 'TRC-%1', "
                                 "'TR-%1', 'new', 1, 1)")
                      .arg(id));
        // Zero is a real value here: it writes an arrival of this moment. A negative number leaves
        // the vehicle without any stay, for the tests in which its place does not matter or is
        // seeded separately.
        if (daysAtDealer >= 0)
            serverSql(QStringLiteral("insert into ncar_location_history (id, basic_data_id, location_date, "
                                     "location_cus_id, location_addr) values (%1, '%1', sysdate - %2, 19501, 19501)")
                          .arg(id)
                          .arg(daysAtDealer));
    }
    // The route is fixed, from 19501 to 19502, while transporter, payer, price and dates stay
    // null. The request's id is separate from the vehicle's, so one vehicle can be given several
    // requests, as 19613 is in the transport end import.
    static void seedRequest(int id, int vehicle, int status)
    {
        serverSql(QStringLiteral("insert into transportation_request (id, ncar_basic_data_id, status_id, usr_id, "
                                 "request_date, transport_from, transport_to) values (%1, '%2', %3, 2, sysdate, "
                                 "19501, 19502)")
                      .arg(id)
                      .arg(vehicle)
                      .arg(status));
    }
    // Builds what the editor is handed for a known vehicle. The texts must follow the same
    // patterns as seedVehicle, or the dialog would show an order number and a VIN that the server
    // does not have. With freeVehicleFields off, the order number box opens disabled.
    static TTransportationRequestEdit forVehicle(int vehicle)
    {
        TTransportationRequestEdit r;
        r.basicDataId = QString::number(vehicle);
        r.ownOrderNumber = QStringLiteral("TR-%1").arg(vehicle);
        r.vin = QStringLiteral("WTR0000000000%1").arg(vehicle);
        r.motorSerial = QStringLiteral("M%1").arg(vehicle);
        r.freeVehicleFields = false;
        return r;
    }
    // Runs the editor, the dialog driven by action; true when it saved.
    bool edit(TTransportationRequestEdit &request, const std::function<void(TfrmTransportationRequestInsUpd *)> &action)
    {
        // The handler has to be in place before the editor is called, since that call does not
        // return until the modal dialog is closed. The closing Cancel is the way out when action
        // leaves the dialog open, for example after a refused OK; without it the test would hang.
        OnModal<TfrmTransportationRequestInsUpd> onDialog([&](TfrmTransportationRequestInsUpd *d) {
            EXPECT_TRUE(qiro::test::showAndActivate(d));
            action(d);
            if (d->isVisible())
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
        // The caller's request is passed on by reference, so after a save its writtenId tells the
        // test which row to read back. answered() catches the case in which no dialog came up,
        // where saved would be false for the wrong reason.
        const bool saved = EditTransportationRequest(request);
        EXPECT_TRUE(onDialog.answered());
        return saved;
    }
    // The partner chooser of the box's button, the partner found by name.
    static void choosePartner(TZComboEdit *edit, const QString &name)
    {
        // Runs inside the handler of the editor, so two modal dialogs are nested. The chooser's
        // handler is therefore set before the button is clicked. No row is picked after the
        // search: OK takes the row the search leaves current, so the name must be specific enough.
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            c->e_search_full_name->setFocus();
            qiro::test::typeText(c->e_search_full_name, name);
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        // The box gets the focus before its button is clicked, as it would when a user works in
        // it.
        edit->setFocus();
        edit->ClickButton();
        EXPECT_TRUE(chooser.answered()) << name.toStdString();
    }
    // Puts a request into one text that a test compares at a glance. The order is vehicle, typed
    // VIN, origin, typed origin, origin place, destination, its place, transporter, payer, net
    // price, status and priority. A null shows as "-", except that a null price shows as 0, so a
    // missing price and a zero price look alike here.
    static QString stored(int id)
    {
        return serverValue(
            QStringLiteral("select nvl(ncar_basic_data_id, '-') || '/' || nvl(tmp_vin_number, '-') || '/' || "
                           "nvl(transport_from, '-') || '/' || nvl(tmp_transport_from, '-') || '/' || "
                           "nvl(transport_from_addr, '-') || '/' || nvl(transport_to, '-') || '/' || "
                           "nvl(transport_to_addr, '-') || '/' || nvl(transporter, '-') || '/' || nvl(payer, '-') || "
                           "'/' || nvl(price_netto, 0) || '/' || status_id || '/' || nvl(priority, '-') from "
                           "transportation_request where id = %1")
                .arg(id));
    }
    // A single message comes out unchanged, so it can be compared exactly; several are joined by a
    // bar, and the tests then look for a part of the text.
    QString messages() const { return dialogs.messages().join(u'|'); }
};

// Seeds one vehicle per case and saves a request for it. Twelve days make the origin 19501 pay and
// ten days the destination 19502, so the limit in force on the server is 10 or 11.
TEST_F(VhcTransportRequestTest, ANewRequestStartsWhereTheVehicleStandsAndTheDaysChooseThePayer)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        // destinationAndPlace fills two neighbouring fields of the stored text, the partner and
        // its transport place, and the payer "-" stands for null.
        int vehicle, days;
        const char *destination, *destinationAndPlace, *payer;
    } cases[] = {
        {19561, 12, "Tisza Autócentrum Zrt.", "19502/19502", "19501"},
        {19562, 10, "Tisza Autócentrum Zrt.", "19502/19502", "19502"},
        // The default transporter at an end: nobody is made the payer.
        {19563, 12, "Őrségi Fuvarozó Kft.", "9701/9860", "-"},
    };
    for (const auto &c : cases) {
        seedVehicle(c.vehicle, c.days);
        TTransportationRequestEdit request = forVehicle(c.vehicle);
        bool started = false;
        const bool saved = edit(request, [&](TfrmTransportationRequestInsUpd *d) {
            // Read before anything is typed, so these are the values the editor proposes by
            // itself. They are gathered into one flag and judged outside, where the vehicle's id
            // can be added to the failure.
            started = d->cmbeTransportFrom->text() == u"Balaton Autóház Kft." &&
                      d->cmbeTransportFromAddr->text() == u"Balaton Autóház - Siófoki telep" &&
                      d->LocationDays == c.days && d->cmbeTransporter->text() == u"Őrségi Fuvarozó Kft." &&
                      d->cePrice->Value() == 45000 && !d->ceOrderNo->isEnabled();
            // What a request needs is marked; the empty destination stands out until chosen.
            for (TZCustomMaskEdit *e : std::initializer_list<TZCustomMaskEdit *>{
                     d->ceOrderNo, d->deRequestDate, d->cmbeUser, d->cmbeTransportFrom, d->cmbeTransportTo})
                EXPECT_TRUE(e->Required()->Required()) << e->objectName().toStdString();
            // The status is a combo box and not one of the mask edits of the loop above, so its
            // marker is looked up from the widget. The lookup may give null, hence the test of the
            // pointer first.
            const TZCustomRequiredField *status = GetRequiredField(d->dbcStatus);
            EXPECT_TRUE(status && status->Required()) << "the status";
            // Empty() is asked before and after the choice, which shows that the marker follows
            // the content of the box and is not just set once on opening.
            EXPECT_TRUE(d->cmbeTransportTo->Required()->Empty());
            choosePartner(d->cmbeTransportTo, QString::fromUtf8(c.destination));
            EXPECT_FALSE(d->cmbeTransportTo->Required()->Empty());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        EXPECT_TRUE(started) << c.vehicle;
        // An assertion that ends the test, because the read-back needs the id of a written row;
        // the collected messages say why the dialog refused.
        ASSERT_TRUE(saved) << c.vehicle << ' ' << messages().toStdString();
        ASSERT_GT(request.writtenId, 0);
        // The destination's single transport place is taken without a list.
        EXPECT_EQ(stored(request.writtenId),
                  QStringLiteral("%1/-/19501/-/19501/%2/9701/%3/45000/1/-")
                      .arg(c.vehicle)
                      .arg(QLatin1String(c.destinationAndPlace))
                      .arg(QLatin1String(c.payer)));
    }
}

// Takes one dialog through two refusals and a save, then opens the stored request again. The
// refusals are collected as "ok" or as the messages really shown, so a failure prints the wrong
// text.
TEST_F(VhcTransportRequestTest, AForeignVehicleFromAHandTypedPlaceIsWrittenWithoutKeysAndReadBack)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TTransportationRequestEdit request;
    QStringList refusals;
    const bool saved = edit(request, [&](TfrmTransportationRequestInsUpd *d) {
        // The space key switches the box as a user would, and the dialog reacts at once: the order
        // number is locked and the VIN box loses its chooser button, which leaves it for typing.
        d->chk_no_ncar->setFocus();
        QTest::keyClick(d->chk_no_ncar, Qt::Key_Space);
        EXPECT_FALSE(d->ceOrderNo->isEnabled());
        EXPECT_FALSE(d->ceVIN->ButtonVisible());
        d->ceVIN->setFocus();
        // Typed in small letters on purpose: the stored and the reread VIN are both in capitals.
        qiro::test::typeText(d->ceVIN, QStringLiteral("vf1rfb00599123456"));
        choosePartner(d->cmbeTransportTo, QStringLiteral("Balaton Autóház Kft."));
        // Clears the earlier messages first, so a text left from the previous refusal cannot
        // satisfy the next one. The dialog must also still be open, for a message with a closed
        // dialog would mean that the request was let through.
        const auto refusedWith = [&](const QString &text) {
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals << (d->isVisible() && messages().contains(text) ? QStringLiteral("ok") : messages());
        };
        // Neither an origin key nor "Kézzel".
        refusedWith(QStringLiteral("Szállítás honnan kötelező!"));
        // Ticking this box turns the origin into a free text. The box for the origin's place is
        // locked then, as a typed origin has no partner whose places could be listed.
        d->chk_no_partner_from->setFocus();
        QTest::keyClick(d->chk_no_partner_from, Qt::Key_Space);
        EXPECT_FALSE(d->cmbeTransportFromAddr->isEnabled());
        d->cmbeTransportFrom->setFocus();
        qiro::test::typeText(d->cmbeTransportFrom, QStringLiteral("Zahony atrako"));
        // The end before the start.
        d->deTransportDateBegin->SetDate(qiro::ToDateTime(QDateTime(qiro::ClockNow().date().addDays(3), QTime())));
        // Start in three days and end in one is refused; the end moved to the fourth day below
        // passes. Both are counted from ClockNow, so the test does not depend on the day it runs.
        d->deTransportDateEnd->SetDate(qiro::ToDateTime(QDateTime(qiro::ClockNow().date().addDays(1), QTime())));
        refusedWith(QStringLiteral("A szállítás vége nem lehet korábbi a kezdeténél!"));
        d->deTransportDateEnd->SetDate(qiro::ToDateTime(QDateTime(qiro::ClockNow().date().addDays(4), QTime())));
        d->chk_priority->setFocus();
        QTest::keyClick(d->chk_priority, Qt::Key_Space);
        // The third OK, now with an origin and an end after the start, is the one that saves and
        // closes the dialog.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    ASSERT_TRUE(saved) << messages().toStdString();
    const int id = request.writtenId;
    // The vehicle and origin keys are null and the typed texts stand in their place. The payer is
    // null too, in line with the rule that no origin key leaves the payer as it was, while the
    // transporter and its price were still proposed.
    EXPECT_EQ(stored(id), QStringLiteral("-/VF1RFB00599123456/-/Zahony atrako/-/19501/19501/9701/-/45000/1/y"));
    // Three clicks on OK but one insert: the two refused ones were stopped before anything was
    // sent.
    EXPECT_EQ(procedureCalls(QStringLiteral("INSERT_transportation_request")).size(), 1);
    // Read back for a change: the boxes follow what was stored.
    TTransportationRequestEdit again;
    // An id alone makes the editor load the stored request, and Mode 1 below marks the change. The
    // dialog is just looked at, so edit closes it with Cancel and its result is not used.
    again.requestId = id;
    bool loaded = false;
    edit(again, [&](TfrmTransportationRequestInsUpd *d) {
        loaded = d->Mode == 1 && d->chk_no_ncar->isChecked() && d->ceVIN->text() == u"VF1RFB00599123456" &&
                 d->chk_no_partner_from->isChecked() && d->cmbeTransportFrom->text() == u"Zahony atrako" &&
                 !d->cmbeTransportFromAddr->isEnabled() && d->cmbeTransportTo->text() == u"Balaton Autóház Kft." &&
                 d->cmbeTransportToAddr->text() == u"Balaton Autóház - Siófoki telep" && d->chk_priority->isChecked();
    });
    EXPECT_TRUE(loaded);
}

// Runs one seeded request through four statuses and tries a new request against each. Statuses 1
// and 3 count as open and block it; 4 and 2 let it through.
TEST_F(VhcTransportRequestTest, OnlyOneOpenRequestOfAVehicleAndTheOpenOneItselfMayChange)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19571, 3);
    seedRequest(19571, 19571, 1);
    const char *const open = "Erre a gépocsira létezik nyitott szálítási kérés !";
    // The stored request's status, whether a new one is refused.
    const struct
    {
        int status;
        bool refused;
    } cases[] = {{1, true}, {3, true}, {4, false}, {2, false}};
    for (const auto &c : cases) {
        // The seeded row gets the status of this round, and the requests written by earlier rounds
        // are removed. Without the delete, the row saved under status 4 would still be there under
        // status 2 and spoil the count.
        serverSql(QStringLiteral("update transportation_request set status_id = %1 where id = 19571").arg(c.status));
        serverSql(QStringLiteral("delete from transportation_request where ncar_basic_data_id = '19571' and id <> 19571"));
        dialogs.clear();
        TTransportationRequestEdit request = forVehicle(19571);
        bool warnedAtOpen = false, keptOpen = false;
        const bool saved = edit(request, [&](TfrmTransportationRequestInsUpd *d) {
            // The warning is expected twice: when the dialog opens and again on OK. The messages
            // are cleared in between, so that the second check cannot be met by the first warning.
            warnedAtOpen = messages().contains(QString::fromUtf8(open));
            dialogs.clear();
            d->cmbeTransportTo->setFocus();
            choosePartner(d->cmbeTransportTo, QStringLiteral("Tisza Autócentrum Zrt."));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A refused OK leaves the dialog open; edit then cancels it and returns false, which
            // the check on saved relies on.
            keptOpen = d->isVisible() && messages().contains(QString::fromUtf8(open));
        });
        EXPECT_EQ(warnedAtOpen, c.refused) << c.status;
        EXPECT_EQ(keptOpen, c.refused) << c.status;
        EXPECT_EQ(saved, !c.refused) << c.status << ' ' << messages().toStdString();
        // One row means the seeded request alone, two mean that the new one was written beside it.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from transportation_request where "
                                             "ncar_basic_data_id = '19571'")),
                  c.refused ? QStringLiteral("1") : QStringLiteral("2"))
            << c.status;
    }
    // The open request itself changes.
    serverSql(QStringLiteral("delete from transportation_request where ncar_basic_data_id = '19571' and id <> 19571"));
    // The seeded request is open again and the only one of its vehicle. Changing it must pass, so
    // the check has to leave out the request being edited; counting every open one would lock it
    // against any change.
    serverSql(QStringLiteral("update transportation_request set status_id = 1 where id = 19571"));
    TTransportationRequestEdit change;
    change.requestId = 19571;
    const bool saved = edit(change, [&](TfrmTransportationRequestInsUpd *d) {
        d->mMemo->setFocus();
        qiro::test::typeText(d->mMemo, QStringLiteral("Sorban"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(saved) << messages().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select memo from transportation_request where id = 19571")),
              QStringLiteral("Sorban"));
}

// Opens a stored request with readOnly set and looks at it from three sides: which boxes are
// enabled, whether typing changes the memo, and whether OK sends an update.
TEST_F(VhcTransportRequestTest, ShowModeDisablesEveryBoxAndSendsNothing)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // No stay is needed, because the route comes from the stored request.
    seedVehicle(19581, -1);
    seedRequest(19581, 19581, 3);
    TTransportationRequestEdit request;
    request.requestId = 19581;
    request.readOnly = true;
    QStringList enabled;
    const bool saved = edit(request, [&](TfrmTransportationRequestInsUpd *d) {
        EXPECT_EQ(d->ceOrderNo->text(), QStringLiteral("TR-19581"));
        EXPECT_EQ(d->ceVIN->text(), QStringLiteral("WTR000000000019581"));
        EXPECT_EQ(d->dbcStatus->currentData().toInt(), 3);
        // Collects the visible, named input widgets that are still enabled, so a failure lists
        // their names. Widgets with the SoftDisabled property are passed over here, and unnamed
        // ones as well, such as inner parts of compound controls.
        for (QWidget *w : d->panelEditbox->findChildren<QWidget *>())
            if (w->isEnabled() && !w->property("SoftDisabled").toBool() && !w->objectName().isEmpty() &&
                w->isVisible() &&
                (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
                 qobject_cast<QPushButton *>(w) || qobject_cast<QPlainTextEdit *>(w)))
                enabled << w->objectName();
        // Being disabled is not the whole proof, so a key is really sent to the memo and the text
        // compared with what was there before.
        const QString memo = d->mMemo->toPlainText();
        d->mMemo->setFocus();
        qiro::test::typeText(d->mMemo, QStringLiteral("X"));
        EXPECT_EQ(d->mMemo->toPlainText(), memo);
        // In show mode OK closes the dialog like Cancel, and the editor reports that nothing was
        // saved.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(u',').toStdString();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(procedureCalls(QStringLiteral("UPDATE_transportation_request")).isEmpty());
}

// F1 in the request and in the damage dialog opens the page of that dialog.
TEST_F(VhcTransportRequestTest, TheRequestAndTheDamageDialogsOpenTheirHelp)
{
    // Each dialog is opened, sent F1 from one of its boxes and cancelled. The key goes to the
    // focused widget, so the focus is set first.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Collects the pages asked for in their order. It lives across both dialogs, so entry 0
    // belongs to the request and entry 1 to the damage.
    FakeHelpViewer help;
    TTransportationRequestEdit request;
    edit(request, [&](TfrmTransportationRequestInsUpd *d) {
        d->mMemo->setFocus();
        QTest::keyClick(d->mMemo, Qt::Key_F1);
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
    TTransportationDamageEdit damage;
    OnModal<TfrmTransportationDamageInsUpd> onDamage([&](TfrmTransportationDamageInsUpd *d) {
        d->eDescription->setFocus();
        QTest::keyClick(d->eDescription, Qt::Key_F1);
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditTransportationDamage(damage));
    EXPECT_TRUE(onDamage.answered());
    // Ends the test when a page is missing or doubled, since the two lines below read entries 0
    // and 1. They compare just the end, the page and its anchor, as the front part is of no
    // interest here.
    ASSERT_EQ(help.shown.size(), 2) << help.shown.join(u';').toStdString();
    EXPECT_TRUE(help.shown.at(0).endsWith(
        QStringLiteral("|html/transportation_request.html#transportation_request_insupd")))
        << help.shown.at(0).toStdString();
    EXPECT_TRUE(help.shown.at(1).endsWith(
        QStringLiteral("|html/transportation_damage.html#transportation_damage_insupd")))
        << help.shown.at(1).toStdString();
}

// Checks the shipment order twice: first the bands one by one, with their fonts, and then the
// printed text. The three lines cover the three kinds of origin and one suspended status.
TEST_F(VhcTransportRequestTest, TheShipmentOrderNumbersItsLinesWithoutGapsAndStrikesTheSuspended)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19591, -1);
    // The order's own row comes first; the requests below point to it through shipment_order_id
    // 19591, and that key is what gathers them on the paper.
    serverSql(QStringLiteral("insert into transportation_req_shipm_order (shipment_order_id, shipment_order_no, "
                             "transporter, record_create_date) values (19591, 'SZL-T19591', 9701, sysdate)"));
    // From the default transporter; suspended from a typed place; from a dealer's place.
    serverSql(QStringLiteral(
        "insert into transportation_request (id, ncar_basic_data_id, tmp_vin_number, tmp_model, status_id, "
        "transport_from, tmp_transport_from, transport_from_addr, transport_to, transporter, shipment_order_id) "
        "values (19591, '19591', null, 'Kuga', 1, 9701, null, null, 19502, 9701, 19591), "
        "(19592, null, 'VF1T0000000019592', 'Clio', 4, null, 'Zahonyi atrako', null, 19502, 9701, 19591), "
        "(19593, null, 'TMBT0000000019593', 'Octavia', 3, 19501, null, 19501, 19502, 9701, 19591)"));
    // The form is loaded but not shown; loading the order is what the report is then read from.
    Ttransportation_request_shipment_order_print_frm form(nullptr);
    form.LoadShipmentOrder(19591);
    ASSERT_TRUE(form.qr_voucher);
    // The lines as the report lays them out: position, model and how the texts are set.
    QStringList lines;
    // The report is driven by hand the way a printer would do it: BeforePrint once, and then
    // NeedData for each band until it returns false. The bound of ten keeps a report that does not
    // come to an end from looping for good.
    form.qr_voucher->BeforePrint();
    for (int guard = 0; guard < 10; ++guard) {
        qiro::report::TBand band;
        // The foot (its signature line) ends the vehicles.
        if (!form.qr_voucher->NeedData(band) ||
            std::any_of(band.elements.begin(), band.elements.end(),
                        [](const auto &e) { return e.kind == qiro::report::TBandElement::Line; }))
            break;
        // Each text is closed by a bar, with "~" for struck out and "*" for bold, so the setting
        // of the text can be compared together with its words.
        QString line;
        for (const auto &e : band.elements)
            line += e.text.trimmed() + (e.font.strikeOut() ? QStringLiteral("~") : QString()) +
                    (e.font.bold() ? QStringLiteral("*") : QString()) + u'|';
        lines << line;
    }
    // The lines come out in the reverse of the order in which they were inserted. The Clio has
    // status 4: its number is trimmed to nothing, its texts are struck, and the Kuga after it
    // takes number 2. The two lines that start elsewhere have their places in bold; the one that
    // starts at the default transporter has not.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("1|Octavia|TMBT0000000019593|Balaton Autóház - Siófoki telep*|Tisza "
                                        "Autócentrum Zrt.*|"),
                         QStringLiteral("|Clio~|VF1T0000000019592~|Zahonyi atrako~*|Tisza Autócentrum Zrt.~*|"),
                         QStringLiteral("2|Kuga|WTR000000000019591|Őrségi Fuvarozó Kft.|Tisza Autócentrum Zrt.|"),
                     }));
    // Printed: the head counts the lines that are not suspended.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    // Set hands back the backend that was in use, and the guard puts it back even when an
    // assertion leaves the test early. The guard is declared after printers and so destroyed
    // before it, which keeps the program from holding a pointer to a dead backend.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Printing asks for a printer in a modal dialog, so the handler that answers it is set before
    // the call.
    choosertest::OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *c) { QTest::mouseClick(c->b_printer, Qt::LeftButton); });
    PrintTransportationShipmentOrder(nullptr, 19591);
    ASSERT_TRUE(chooser.answered());
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts[0];
    // "Units: 2" comes from three lines less the suspended one.
    for (const char *part : {"SHIPMENT ORDER", "SZL-T19591", "Shipper: Őrségi Fuvarozó Kft.", "Units: 2", "Route",
                             "Logistics", "Approval", "Formulár č. UPM/003 - A"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << '\n' << text.toStdString();
}

// The rows of an import window: VIN, memo and, in the transport end window, the transport.
QStringList importRows(TTransportDateImportForm *w, bool transportEnd)
{
    // Walks the table behind the grid, so it also moves the current record. A column without a
    // value still adds its bar: a row that names no transport ends in "|||".
    QStringList out;
    TZMemTable *m = w->mem_data.get();
    for (m->First(); !m->Eof(); m->Next()) {
        QString row = m->FieldByName(QStringLiteral("VIN"))->AsString() + u'|' +
                      m->FieldByName(QStringLiteral("memo"))->AsString();
        if (transportEnd)
            for (const char *f : {"transport_from", "transport_to", "location"})
                row += u'|' + m->FieldByName(QLatin1String(f))->AsString();
        out << row;
    }
    return out;
}

// Pastes the lines into the window's grid with the keyboard.
void pasteRows(TTransportDateImportForm *w, const QStringList &lines)
{
    // Lines end with a newline and columns are parted by tabs, the form in which spreadsheets put
    // cells on the clipboard.
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    // The paste keys are shortcuts of the window: they act only once it is the active one.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    w->cx_gridTV1->setFocus();
    QTest::keyClick(w->cx_gridTV1, Qt::Key_V, Qt::ControlModifier);
}

// Five rows are pasted, one for each outcome, and the table is read before and after the write.
// Just the first may change; the others must keep their reason.
TEST_F(VhcTransportRequestTest, TheCompoundImportChecksEachPastedRowAndWritesWhatTheServerTakes)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    for (const int id : {19601, 19602, 19603})
        seedVehicle(id, -1);
    const QDate today = qiro::ClockNow().date();
    // Two notations for one format: Qt wants capital MM for the month, as its mm means minutes,
    // while the window is given "yyyy.mm.dd.". Both lead to the same text, and mixing them up
    // would make the pasted days wrong.
    const QString format = QStringLiteral("yyyy.MM.dd.");
    // This vehicle already has a day, nine days back. Its row must be refused with that stored day
    // in the message, in the format typed into the window.
    serverSql(QStringLiteral("update vehicle_order set compound_in_date = '%1 00:00:00' where basic_data_id = 19602")
                  .arg(today.addDays(-9).toString(Qt::ISODate)));
    const QString day = today.addDays(-2).toString(format);
    QStringList checked, written;
    OnModal<Ttransportation_compound_import_frm> onWindow([&](Ttransportation_compound_import_frm *w) {
        w->e_dateformat->setFocus();
        // The remembered or proposed format is selected first, so that typing replaces it and is
        // not added to it. It is typed before the paste, because the pasted rows are checked with
        // the format in force.
        w->e_dateformat->selectAll();
        qiro::test::typeText(w->e_dateformat, QStringLiteral("yyyy.mm.dd."));
        // In order: a row that fits, a VIN that no vehicle has, a vehicle that already has its
        // day, a day in another format, and a row with no day. The last two name the same vehicle
        // and both end as a day that cannot be read.
        pasteRows(w, {QStringLiteral("WTR000000000019601\t") + day, QStringLiteral("WNOSUCH0000019699\t") + day,
                      QStringLiteral("WTR000000000019602\t") + day, QStringLiteral("WTR000000000019603\t31.12.2026"),
                      QStringLiteral("WTR000000000019603")});
        checked = importRows(w, false);
        QTest::mouseClick(w->btn_update, Qt::LeftButton);
        written = importRows(w, false);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowTransportCompoundImport(nullptr);
    ASSERT_TRUE(onWindow.answered());
    const QString can = QStringLiteral("Felírható"), noCard = QStringLiteral("Karton nem lett megtalálva !"),
                  bad = QStringLiteral("A dátumot nem lehet értelmezni !"),
                  recorded = QStringLiteral("A dátum márt megvolt adva !  (%1)").arg(today.addDays(-9).toString(format));
    EXPECT_EQ(checked, (QStringList{QStringLiteral("WTR000000000019601|") + can, QStringLiteral("WNOSUCH0000019699|") + noCard,
                                    QStringLiteral("WTR000000000019602|") + recorded, QStringLiteral("WTR000000000019603|") + bad,
                                    QStringLiteral("WTR000000000019603|") + bad}));
    EXPECT_EQ(written, (QStringList{QStringLiteral("WTR000000000019601|Felírás végrehajtva"),
                                    QStringLiteral("WNOSUCH0000019699|") + noCard, QStringLiteral("WTR000000000019602|") + recorded,
                                    QStringLiteral("WTR000000000019603|") + bad, QStringLiteral("WTR000000000019603|") + bad}));
    // Vehicle 19602 has a day too, so the order by matters: the value compared is the one of the
    // first row, 19601, which must now carry the pasted day.
    EXPECT_EQ(serverValue(QStringLiteral("select basic_data_id || '=' || substr(compound_in_date, 1, 10) from "
                                         "vehicle_order where basic_data_id in (19601, 19602, 19603) and "
                                         "compound_in_date is not null order by basic_data_id")),
              QStringLiteral("19601=%1").arg(today.addDays(-2).toString(Qt::ISODate)));
    // Neither of the two unreadable rows may leave a day behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id = 19603 and "
                                         "compound_in_date is not null")),
              QStringLiteral("0"));
    // The format comes back in this window only.
    QString again, other;
    // The first window is opened again and then the other import window. The typed format must
    // come back in the one and be absent from the other, so the two cannot share one stored
    // setting.
    OnModal<Ttransportation_compound_import_frm> second([&](Ttransportation_compound_import_frm *w) {
        again = w->e_dateformat->text();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowTransportCompoundImport(nullptr);
    OnModal<Ttransportation_trasportend_import_frm> end([&](Ttransportation_trasportend_import_frm *w) {
        other = w->e_dateformat->text();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowTransportEndImport(nullptr);
    EXPECT_EQ(again, QStringLiteral("yyyy.mm.dd."));
    EXPECT_NE(other, QStringLiteral("yyyy.mm.dd."));
}

// The vehicles differ in their open transports: 19611 has one with status 3, 19612 just one with
// status 2, and 19613 two, with statuses 1 and 3. One open transport can be closed; none or
// several are refused with their own message.
TEST_F(VhcTransportRequestTest, TheTransportEndImportNamesTheOpenTransportAndClosesItWhenWritten)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19611, 4);
    seedVehicle(19612, -1);
    seedVehicle(19613, -1);
    seedRequest(19611, 19611, 3);
    seedRequest(19612, 19612, 2);
    seedRequest(19613, 19613, 1);
    seedRequest(19614, 19613, 3);
    const QDate today = qiro::ClockNow().date();
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    QStringList checked, written;
    OnModal<Ttransportation_trasportend_import_frm> onWindow([&](Ttransportation_trasportend_import_frm *w) {
        w->e_dateformat->setFocus();
        w->e_dateformat->selectAll();
        qiro::test::typeText(w->e_dateformat, QStringLiteral("dd/mm/yyyy"));
        // The third column is optional. "Balaton" is just a part of a partner's name, and the
        // check turns it into the full one; the other two rows leave the place out.
        pasteRows(w, {QStringLiteral("WTR000000000019611\t%1\tBalaton").arg(day),
                      QStringLiteral("WTR000000000019612\t%1").arg(day), QStringLiteral("WTR000000000019613\t%1").arg(day)});
        checked = importRows(w, true);
        QTest::mouseClick(w->btn_update, Qt::LeftButton);
        written = importRows(w, true);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowTransportEndImport(nullptr);
    ASSERT_TRUE(onWindow.answered());
    // The three bars are the empty origin, destination and place: a row that cannot be tied to one
    // transport names none.
    const QString none = QStringLiteral("Nincsen nyitott szálítása !|||"),
                  several = QStringLiteral("Több nyitott szálítsa van !|||");
    EXPECT_EQ(checked, (QStringList{QStringLiteral("WTR000000000019611|Felírható|Balaton Autóház Kft.|Tisza "
                                                   "Autócentrum Zrt.|Balaton Autóház Kft."),
                                    QStringLiteral("WTR000000000019612|") + none, QStringLiteral("WTR000000000019613|") + several}))
        << checked.join(u'\n').toStdString();
    // After the write the first row has its new message and its transport columns are empty, while
    // the two refused rows stay as they were.
    EXPECT_EQ(written, (QStringList{QStringLiteral("WTR000000000019611|Felírás végrehajtva|||"),
                                    QStringLiteral("WTR000000000019612|") + none, QStringLiteral("WTR000000000019613|") + several}))
        << written.join(u'\n').toStdString();
    // Writing the day also moves the request from status 3 to 2, which the tests of this class
    // count as no longer open.
    EXPECT_EQ(serverValue(QStringLiteral("select status_id || '/' || substr(transport_date_end, 1, 10) from "
                                         "transportation_request where id = 19611")),
              QStringLiteral("2/%1").arg(today.toString(Qt::ISODate)));
    // The refused vehicles' three requests must stay without an end day, both open ones of 19613
    // included.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from transportation_request where id in (19612, 19613, "
                                         "19614) and transport_date_end is not null")),
              QStringLiteral("0"));
}

// Takes over the seeds and the dialog helpers and adds what the deal sections need: stays, a host
// window with a section in it, and a way to read its list.
class NcarLocationHistoryTest : public VhcTransportRequestTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The record lists are registered after it and before
        // the test body, as the tests here open deal sections and list windows, which those of the
        // base class do not.
        VhcTransportRequestTest::SetUp();
        RegisterVhcRecordLists();
    }
    // A stay has either a partner or a typed name: customer 0 becomes null, and so does an empty
    // name. The place is filled for 19501 alone. The date is cut to midnight, so the days between
    // two stays come out as whole numbers.
    static void seedEntry(int id, int vehicle, int daysAgo, int customer, const QString &typed)
    {
        serverSql(QStringLiteral("insert into ncar_location_history (id, basic_data_id, location_date, "
                                 "location_cus_id, location_tmp_name, location_addr) values (%1, '%2', trunc(sysdate) - "
                                 "%3, %4, %5, %6)")
                      .arg(id)
                      .arg(vehicle)
                      .arg(daysAgo)
                      .arg(customer > 0 ? QString::number(customer) : QStringLiteral("NULL"))
                      .arg(typed.isEmpty() ? QStringLiteral("NULL") : u'\'' + typed + u'\'')
                      .arg(customer == 19501 ? QStringLiteral("19501") : QStringLiteral("NULL")));
    }
    // Builds a section the way a deal window does: a panel with a layout, the section created
    // through the service, the host shown, and then the load with the vehicle's data. The host
    // must outlive the frame, so the caller owns it.
    TfrmNcarLocationHistoryFrame *dealFrame(QWidget &host, int vehicle)
    {
        auto *panel = new QWidget(&host);
        new QVBoxLayout(panel);
        TVhcDealSectionRequest request;
        request.kind = TVhcDealSectionKind::LocationHistory;
        request.owner = &host;
        request.panel = panel;
        auto *frame =
            qobject_cast<TfrmNcarLocationHistoryFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
        EXPECT_TRUE(qiro::test::showAndActivate(&host));
        TVhcDealSectionLoad load;
        load.basicDataId = QString::number(vehicle);
        load.ownOrderNumber = QStringLiteral("TR-%1").arg(vehicle);
        load.vin = QStringLiteral("WTR0000000000%1").arg(vehicle);
        load.motorSerial = QStringLiteral("M%1").arg(vehicle);
        load.modifyAllowed = load.insertAllowed = true;
        // A section of another type leaves frame null; the load is skipped then and the caller's
        // assertion reports it.
        if (frame)
            TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::LocationHistory, load);
        return frame;
    }
    // One text for each stay: name, start, end and days, with the dates cut to their first ten
    // characters. A table that is not open gives an empty list.
    static QStringList rows(TfrmNcarLocationHistoryFrame *f)
    {
        QStringList out;
        TZMemTable *m = f->mdSearch;
        for (m->First(); m->Active() && !m->Eof(); m->Next())
            out << m->FieldByName(QStringLiteral("LOCATION_NAME"))->AsString() + u'|' +
                       m->FieldByName(QStringLiteral("LOCATION_DATE"))->AsString().left(10) + u'|' +
                       m->FieldByName(QStringLiteral("LOCATION_DATE_END"))->AsString().left(10) + u'|' +
                       m->FieldByName(QStringLiteral("DAYS"))->AsString();
        return out;
    }
    // Taken from the program's clock, while the seeds use the server's sysdate; the comparisons
    // hold as long as both show the same day.
    static QString day(int daysAgo)
    {
        return qiro::ClockNow().date().addDays(-daysAgo).toString(Qt::ISODate);
    }
};

// The end of a stay is not stored by the seeds. The first one, 40 days ago, ends where the next
// begins, 10 days ago, which makes 30 days; the last one is still open and shows neither end nor
// days.
TEST_F(NcarLocationHistoryTest, ADealListsItsStaysWithTheirEndsAndAddsOneForItsVehicle)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19651, -1);
    seedEntry(19651, 19651, 40, 19501, QString());
    seedEntry(19652, 19651, 10, 0, QStringLiteral("Zahonyi atrako"));
    QWidget host;
    TfrmNcarLocationHistoryFrame *frame = dealFrame(host, 19651);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(rows(frame), (QStringList{QStringLiteral("Balaton Autóház Kft.|%1|%2|30").arg(day(40), day(10)),
                                        QStringLiteral("Zahonyi atrako|%1||").arg(day(10))}));
    // The deal fixes the vehicle: its columns are not shown.
    EXPECT_EQ(frame->tvSearch->VisibleColumnCount(), 4);
    bool vehicleFixed = false, refused = false;
    QStringList required;
    OnModal<TfrmNcarLocationHistoryInsUpd> onDialog([&](TfrmNcarLocationHistoryInsUpd *d) {
        vehicleFixed = !d->ceOrderNo->isEnabled() && !d->ceVIN->isEnabled() && d->ceOrderNo->text() == u"TR-19651" &&
                       d->ceVIN->text() == u"WTR000000000019651";
        // The names are gathered in this order, with the date last. The VIN, the motor number and
        // the place within the partner are therefore asserted as not required, by their absence
        // from the list.
        for (TZComboEdit *e : {d->ceVIN, d->ceOrderNo, d->ceMotorSerialNumber, d->cmbeLocation, d->cmbeLocationAddr})
            if (e->Required()->Required())
                required << e->objectName();
        if (d->deLocationDate->Required()->Required())
            required << d->deLocationDate->objectName();
        // OK is tried first without a location, which must be refused and leave the dialog open
        // for the second try. The date is not touched at all, so the saved entry shows the day the
        // dialog proposes.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        refused = d->isVisible() && messages().contains(QStringLiteral("Elhelyezés kötelező!"));
        choosePartner(d->cmbeLocation, QStringLiteral("Tisza Autócentrum Zrt."));
        // The partner's single transport place comes with it.
        EXPECT_EQ(d->cmbeLocationAddr->text(), QStringLiteral("Tisza Autócentrum - Szegedi átadó"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    // The click opens the modal dialog and comes back after it has closed, so the handler above
    // has to exist already.
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(vehicleFixed);
    EXPECT_TRUE(refused) << messages().toStdString();
    EXPECT_EQ(required, (QStringList{QStringLiteral("ceOrderNo"), QStringLiteral("cmbeLocation"),
                                     QStringLiteral("deLocationDate")}));
    // The two seeded entries are left out, so the value read is that of the new one: partner and
    // place by key, no typed name, and today.
    EXPECT_EQ(serverValue(QStringLiteral("select location_cus_id || '/' || location_addr || '/' || "
                                         "nvl(location_tmp_name, '-') || '/' || substr(location_date, 1, 10) from "
                                         "ncar_location_history where basic_data_id = '19651' and id not in (19651, "
                                         "19652)")),
                  QStringLiteral("19502/19502/-/%1").arg(day(0)));
    // The typed place's stay ends today now.
    EXPECT_EQ(rows(frame).size(), 3);
    EXPECT_EQ(rows(frame).value(1), QStringLiteral("Zahonyi atrako|%1|%2|10").arg(day(10), day(0)));
}

// Mode 1 changes an entry and mode 2 just shows it. Both must open it the same way, and neither
// may write here: the first is refused and cancelled, the second closes with OK.
TEST_F(NcarLocationHistoryTest, ATypedPlaceReopensAsTypedAndDetailsWriteNothing)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19661, -1);
    seedEntry(19661, 19661, 5, 0, QStringLiteral("Kikoto parkolo"));
    for (const int mode : {1, 2}) {
        TNcarLocationHistoryEdit request;
        request.id = 19661;
        request.mode = mode;
        bool typed = false;
        OnModal<TfrmNcarLocationHistoryInsUpd> onDialog([&](TfrmNcarLocationHistoryInsUpd *d) {
            // A typed place comes back with its box ticked, no chooser button and an empty, locked
            // box for the partner's place.
            typed = d->chk_no_partner->isChecked() && d->cmbeLocation->text() == u"Kikoto parkolo" &&
                    !d->cmbeLocation->ButtonVisible() && !d->cmbeLocationAddr->isEnabled() &&
                    d->cmbeLocationAddr->text().isEmpty() && d->ceOrderNo->text() == u"TR-19661";
            if (mode == 1) {
                // Clearing the day is the only change, so the refusal can come from nothing else.
                d->deLocationDate->SetDate(NoDate);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(messages().contains(QStringLiteral("Elhelyezés dátum kötelező!"))) << messages().toStdString();
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
            } else {
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            }
        });
        EXPECT_FALSE(EditNcarLocationHistory(request)) << mode;
        EXPECT_TRUE(onDialog.answered());
        EXPECT_TRUE(typed) << mode;
    }
    // Checked once for both rounds: neither the refused OK nor the OK of show mode may reach the
    // server.
    EXPECT_TRUE(procedureCalls(QStringLiteral("WRITE_NCAR_LOCATION_HIST")).isEmpty());
}

// Two vehicles and three entries: one to be found, one of another vehicle, and a deleted one of
// the first vehicle, which the search shows on request.
TEST_F(NcarLocationHistoryTest, TheSearchWindowFindsAnyPartOfTheVinAndHidesDeletedEntries)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19671, -1);
    seedVehicle(19672, -1);
    seedEntry(19671, 19671, 3, 19501, QString());
    seedEntry(19672, 19672, 3, 19502, QString());
    seedEntry(19673, 19671, 1, 19502, QString());
    serverSql(QStringLiteral("update ncar_location_history set deleted = 'y' where id = 19673"));
    QStringList found, withDeleted;
    OnModal<TfrmNcarLocationHistoryFrame> onList([&](TfrmNcarLocationHistoryFrame *f) {
        f->eVinNumber->setFocus();
        // These digits stand inside and at the end of "WTR000000000019671", not at its start, so a
        // search by the beginning of the VIN would find nothing.
        qiro::test::typeText(f->eVinNumber, QStringLiteral("00019671"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        found = rows(f);
        // Seven columns here against four in a deal, where the vehicle is known. The criteria text
        // must repeat what was searched for.
        EXPECT_EQ(f->tvSearch->VisibleColumnCount(), 7);
        EXPECT_TRUE(f->CriteriaText.contains(QStringLiteral("00019671"))) << f->CriteriaText.toStdString();
        QTest::mouseClick(f->cbDeletedToo, Qt::LeftButton);
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        withDeleted = rows(f);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowNcarLocationHistory();
    ASSERT_TRUE(onList.answered());
    // The deleted entry began a day ago, after this one. The stay is still shown without an end,
    // so a deleted entry does not close the one before it.
    EXPECT_EQ(found, (QStringList{QStringLiteral("Balaton Autóház Kft.|%1||").arg(day(3))}));
    EXPECT_EQ(withDeleted.size(), 2) << withDeleted.join(u'\n').toStdString();
}

// Follows one deal through the exchange: order, invoice, and a status set by hand. The state box
// shows where it stands, 3 after the order and 4 after the invoice, and the two send buttons are
// enabled to match.
TEST_F(NcarLocationHistoryTest, TheFinancingCompanyGetsTheOrderAndTheInvoiceOnlyAfterTheirQuestions)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19681, -1);
    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::FinCorpCommunication;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmFinCorpCommunicationFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVhcDealSectionLoad load;
    load.basicDataId = QStringLiteral("19681");
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
    // The exchange's own captions stand as written, "Refresh" among them.
    EXPECT_EQ(frame->btn_fincorp_refresh->text(), QStringLiteral("Refresh"));
    // No exchange yet: the order may go.
    EXPECT_EQ(frame->dbcState->currentText(), QStringLiteral("Rendelés küldhető"));
    EXPECT_TRUE(frame->btn_fincorp_send_order->isEnabled());
    EXPECT_FALSE(frame->btn_fincorp_send_inv->isEnabled());
    // Each look hands out the calls made since the previous one, so this one throws away those of
    // the loading. The answer is queued before the click, because the question is asked while the
    // click is being handled.
    methodsSinceLastLook();
    dialogs.answerNext(mrNo);
    QTest::mouseClick(frame->btn_fincorp_send_order, Qt::LeftButton);
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("connectclient.IDPCreateOrder")));
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(frame->btn_fincorp_send_order, Qt::LeftButton);
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("connectclient.IDPCreateOrder")));
    EXPECT_TRUE(messages().contains(QStringLiteral("A rendelést a finanszírozó cég megkapta."))) << messages().toStdString();
    // The whole effect of a sent order is checked: the new state, the user who sent it, the
    // answer's text, and the buttons, of which the order's is now locked and the invoice's open.
    EXPECT_EQ(frame->dbcState->currentData().toInt(), 3);
    EXPECT_EQ(frame->e_fincorp_send_order_usr->text(), dm->LoggedUserData().displayname);
    EXPECT_FALSE(frame->m_fincorp_recived_order_msg->toPlainText().isEmpty());
    EXPECT_FALSE(frame->btn_fincorp_send_order->isEnabled());
    ASSERT_TRUE(frame->btn_fincorp_send_inv->isEnabled());
    // The invoice of the deal is named by its number.
    serverSql(QStringLiteral("update fin_corp_idp_data set inv_number = 'SZ-19681' where basic_data_id = '19681'"));
    QTest::mouseClick(frame->btn_fincorp_refresh, Qt::LeftButton);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(frame->btn_fincorp_send_inv, Qt::LeftButton);
    // Keeps just the invoice calls with their parameters. The parameters must be the deal's id and
    // the file name, which is the invoice number with ".pdf" added.
    const QList<QJsonObject> sent = [&] {
        QList<QJsonObject> out;
        for (const auto &r : s_server->requests(true))
            if (r.method == u"connectclient.IDPCreateInvoice")
                out << QJsonObject{{QStringLiteral("p"), r.params}};
        return out;
    }();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("p")).toArray(),
              (QJsonArray{QStringLiteral("19681"), QStringLiteral("SZ-19681.pdf")}));
    EXPECT_EQ(frame->dbcState->currentData().toInt(), 4);
    EXPECT_FALSE(frame->btn_fincorp_send_inv->isEnabled());
    EXPECT_FALSE(frame->de_fincorp_inv_recived_paydate->text().isEmpty());
    // Set back by hand: the server keeps it and the order may go again.
    frame->dbcState->setFocus();
    // The row of status 0 is looked up, not assumed. Keys are used because QComboBox emits
    // activated just for the user's own choice and not for setCurrentIndex. Going up from state 4
    // passes other states on the way; what counts is the one stored at the end.
    const int zero = frame->dbcState->findData(0);
    while (frame->dbcState->currentIndex() > zero)
        QTest::keyClick(frame->dbcState, Qt::Key_Up);
    EXPECT_EQ(serverValue(QStringLiteral("select status_id from fin_corp_idp_data where basic_data_id = '19681'")),
              QStringLiteral("0"));
    EXPECT_TRUE(frame->btn_fincorp_send_order->isEnabled());
    // Closing the status list without another choice still sends the status it shows, and
    // a choice from the list is sent once.
    QStringList statusSent;
    // A look empties the record, so the names are added to a list of the test and counted there.
    // Otherwise the waiting below, which asks again and again, would lose calls it has already
    // seen.
    const auto statusCalls = [&statusSent] {
        statusSent << methodsSinceLastLook();
        return statusSent.count(QStringLiteral("connectclient.IDPSetStatus"));
    };
    methodsSinceLastLook();
    // Escape closes the list on the status it had; Return comes after one step down and so chooses
    // another. Each must lead to exactly one call.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        statusSent.clear();
        frame->dbcState->showPopup();
        // The list opens with a delay on some platforms, and a key sent before it is visible would
        // go astray.
        QIRO_WAIT_TRUE(frame->dbcState->view()->isVisible(), 5000);
        if (key == Qt::Key_Return)
            QTest::keyClick(frame->dbcState->view(), Qt::Key_Down);
        QTest::keyClick(frame->dbcState->view(), key);
        // First waits for the call to come, then lets pending events run, so that a second call
        // put off to the event loop would still be counted.
        QIRO_WAIT_TRUE(statusCalls() > 0, 5000);
        QCoreApplication::processEvents();
        EXPECT_EQ(statusCalls(), 1) << int(key);
    }
    // The table must hold what the box shows, and after the step down that is no longer status 0.
    EXPECT_EQ(
        serverValue(QStringLiteral("select status_id from fin_corp_idp_data where basic_data_id = '19681'")),
        frame->dbcState->currentData().toString());
    EXPECT_NE(frame->dbcState->currentData().toInt(), 0) << "the status chosen below the first";
}

// Goes through the damage dialog in one sitting and notes what it shows after each step in a list,
// which is compared as a whole afterwards. The saved record is then opened twice to see that
// nothing is calculated anew.
TEST_F(NcarLocationHistoryTest, ADamageTakesTheRateOfItsDayAndPaysTheClaimLessTheRetention)
{
    // A retention of 150 is set for this test, before the login and the dialog. The guard sets it
    // to 0 at the end, on a failed assertion too, as the other tests share the server.
    serverSql(QStringLiteral("update system_params set num_value = 150 where code = 'transportation_damage_retention'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'transportation_damage_retention'"));
    });
    const QDate today = qiro::ClockNow().date();
    // A currency of this test's own, so that only its rates count.
    serverSql(QStringLiteral("insert into currency (currency_id, iso_code, name, dec) select 19691, 'XTR', 'Próba "
                             "deviza', 2 where not exists (select 1 from currency where currency_id = 19691)"));
    // The currency is inserted if it is not there yet and its rates are written afresh, so the
    // test can run again on the same server.
    serverSql(QStringLiteral("delete from rate where currency_id = 19691"));
    // Two rates, 350.5 from ten days ago and 360.25 from three days ago. A day between them must
    // take the older and a day after both the newer.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (19691, 19691, '%1 "
                             "00:00:00', 350.5), (19692, 19691, '%2 00:00:00', 360.25)")
                  .arg(today.addDays(-10).toString(Qt::ISODate), today.addDays(-3).toString(Qt::ISODate)));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19691, -1);
    TTransportationDamageEdit request;
    request.basicDataId = QStringLiteral("19691");
    request.ownOrderNumber = QStringLiteral("TR-19691");
    request.vin = QStringLiteral("WTR000000000019691");
    request.freeVehicleFields = false;
    QStringList steps;
    OnModal<TfrmTransportationDamageInsUpd> onDialog([&](TfrmTransportationDamageInsUpd *d) {
        steps << QString::number(!d->ceOrderNo->isEnabled() && !d->ceVIN->isEnabled());
        // What a damage record needs is marked: the vehicle, the clerk and the damage's name.
        auto *description = qobject_cast<TZEdit *>(d->eDescription);
        EXPECT_TRUE(d->ceOrderNo->Required()->Required() && d->cmbeUser->Required()->Required() &&
                    description && description->Required()->Required());
        // Unlike the request's check, this compares the whole text, so any further message would
        // break it. It notes "refused", or the messages really shown.
        const auto ok = [&](const QString &expected) {
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            steps << (d->isVisible() && messages() == expected ? QStringLiteral("refused") : messages());
        };
        ok(QStringLiteral("Kár megnevezés kötelező!"));
        d->eDescription->setFocus();
        qiro::test::typeText(d->eDescription, QStringLiteral("Karcos motorhazteto"));
        // The boxes of the claim lie on another page, which has to be in front before they can
        // take the focus and keys.
        d->pctrlOtherDatas->setCurrentIndex(3);
        // The retention of 150 comes off the claim; a smaller claim pays nothing.
        d->cueClaimNotePrice->setFocus();
        // 100 less 150 would be negative and gives 0; 1000 less 150 gives 850. The paid amount is
        // read after typing, without leaving the page or pressing OK.
        qiro::test::typeText(d->cueClaimNotePrice, QStringLiteral("100"));
        steps << QString::number(d->cueClaimNotePaymentPrice->Value());
        d->cueClaimNotePrice->selectAll();
        qiro::test::typeText(d->cueClaimNotePrice, QStringLiteral("1000"));
        steps << QString::number(d->cueClaimNotePaymentPrice->Value());
        d->dblcboxClaimNotePriceCurr->setCurrentIndex(0);
        // Another page is brought to the front before OK, so that the refusal for the missing
        // currency can show that it turns back to the page concerned, tsClaimNote.
        d->pctrlOtherDatas->setCurrentIndex(0);
        ok(QStringLiteral("Claim Note összeg - Devizanem kötelező!"));
        steps << d->pctrlOtherDatas->currentWidget()->objectName();
        // The test's currency at the rate of the claim's day, then of another day.
        d->deClaimNoteDate->SetDate(qiro::ToDateTime(QDateTime(today.addDays(-5), QTime())));
        d->dblcboxClaimNotePriceCurr->setFocus();
        d->dblcboxClaimNotePriceCurr->setCurrentIndex(d->dblcboxClaimNotePriceCurr->findData(19691));
        steps << d->cueClaimNotePriceRate->text();
        d->deClaimNoteDate->SetDate(qiro::ToDateTime(QDateTime(today.addDays(-1), QTime())));
        steps << d->cueClaimNotePriceRate->text();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditTransportationDamage(request)) << messages().toStdString();
    ASSERT_TRUE(onDialog.answered());
    const QString rate10 = qiro::FixedNumberText(350.5, 5), rate3 = qiro::FixedNumberText(360.25, 5);
    // The steps in order: the vehicle locked, the missing name refused, 0 and 850 paid, the
    // missing currency refused, the page turned to, and the two rates with five decimals.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1"), QStringLiteral("refused"), QStringLiteral("0"),
                                  QStringLiteral("850"), QStringLiteral("refused"), QStringLiteral("tsClaimNote"),
                                  rate10, rate3}));
    ASSERT_GT(request.writtenId, 0);
    const QString stored = QStringLiteral(
        "select description || '/' || claim_note_price_value || '/' || claim_note_price_curr || '/' || "
        "claim_note_price_rate || '/' || claim_note_payment_value || '/' || claim_note_payment_curr || '/' || "
        "claim_note_payment_rate || '/' || usr_id from transportation_damage where id = %1")
                               .arg(request.writtenId);
    // The claim keeps the test's currency with the last rate, 360.25. The amount paid is 850 in
    // the default currency at rate 1, and the clerk is the user logged in.
    EXPECT_EQ(serverValue(stored), QStringLiteral("Karcos motorhazteto/1000/19691/360.25/850/%1/1/%2")
                                       .arg(dm->DefaultCurrencyData().currency_id)
                                       .arg(dm->LoggedUserData().id));
    // Reopened: the stored rate and paid amount stay although today's rate differs and the
    // retention is set; show mode writes nothing.
    serverSql(QStringLiteral("update transportation_damage set claim_note_payment_value = 900 where id = %1")
                  .arg(request.writtenId));
    for (const int mode : {1, 2}) {
        TTransportationDamageEdit again;
        again.requestId = request.writtenId;
        again.mode = mode;
        QString shown;
        OnModal<TfrmTransportationDamageInsUpd> reopened([&](TfrmTransportationDamageInsUpd *d) {
            shown = d->cueClaimNotePriceRate->text() + u'/' + QString::number(d->cueClaimNotePaymentPrice->Value()) +
                    u'/' + d->ceOrderNo->text();
            // The change is cancelled while show mode is closed with OK; both must report that
            // nothing was saved, and no update may be sent.
            QTest::mouseClick(mode == 1 ? d->btn_Cancel : d->btn_Ok, Qt::LeftButton);
        });
        EXPECT_FALSE(EditTransportationDamage(again));
        EXPECT_EQ(shown, rate3 + QStringLiteral("/900/TR-19691")) << mode;
    }
    EXPECT_TRUE(procedureCalls(QStringLiteral("UPDATE_transportation_damage")).isEmpty());
}

// Looks at the same frame in its two roles: as a section of a deal, with six columns and the
// vehicle fixed, and as a search window, with seven columns and filters.
TEST_F(NcarLocationHistoryTest, ADealsDamageListLeavesOutTheOrderAndTheSearchRoundsItsAmounts)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int user = dm->LoggedUserData().id;
    // QString::arg writes a double with six significant digits, so 120000 arrives as it is, while
    // 1234567 would turn into 1.23457e+06. Amounts for this helper must stay within six digits.
    const auto seedDamage = [](int id, int vehicle, int clerk, double amount, const QString &description, bool deleted) {
        serverSql(QStringLiteral("insert into transportation_damage (id, ncar_basic_data_id, usr_id, description, "
                                 "damage_price_value, registration_date, deleted) values (%1, '%2', %3, '%4', %5, "
                                 "sysdate, %6)")
                      .arg(id)
                      .arg(vehicle)
                      .arg(clerk)
                      .arg(description)
                      .arg(amount)
                      .arg(deleted ? QStringLiteral("'y'") : QStringLiteral("NULL")));
    };
    seedVehicle(19701, -1);
    seedDamage(19701, 19701, user, 120000, QStringLiteral("Karc TDX19701"), false);
    seedDamage(19702, 19701, user, 50000, QStringLiteral("Torott TDX19702"), true);
    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::TransportDamage;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmTransportationDamageFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVhcDealSectionLoad load;
    load.basicDataId = QStringLiteral("19701");
    load.ownOrderNumber = QStringLiteral("TR-19701");
    load.motorSerial = QStringLiteral("M19701");
    load.modifyAllowed = load.insertAllowed = true;
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::TransportDamage, load);
    // Two damages are stored for the vehicle, but the second is marked deleted and is not counted.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 1);
    EXPECT_FALSE(frame->ChosenFields().contains(QStringLiteral("Rendelés szám")));
    EXPECT_EQ(frame->ChosenFields().size(), 6);
    bool fixed = false;
    OnModal<TfrmTransportationDamageInsUpd> onDialog([&](TfrmTransportationDamageInsUpd *d) {
        fixed = !d->ceOrderNo->isEnabled() && d->ceOrderNo->text() == u"TR-19701";
        d->eDescription->setFocus();
        qiro::test::typeText(d->eDescription, QStringLiteral("Horpadas TDX19703"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(fixed);
    // The list has taken up the new damage by itself after the dialog closed; the query below
    // makes sure that it was written for the deal's vehicle and just once.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from transportation_damage where ncar_basic_data_id = "
                                         "'19701' and description = 'Horpadas TDX19703'")),
              QStringLiteral("1"));
    // The search window: a bound of 99.5 compares with 100.
    seedDamage(19711, 19701, user, 100, QStringLiteral("Kicsi TDX19711"), false);
    seedDamage(19712, 19701, user, 99, QStringLiteral("Kisebb TDX19712"), false);
    QStringList found;
    int columns = 0, keptAfterTyping = -1;
    bool keptModify = false;
    OnModal<TfrmTransportationDamageFrame> onList([&](TfrmTransportationDamageFrame *f) {
        columns = int(f->ChosenFields().size());
        f->eDescription->setFocus();
        // In small letters and from the middle of the description, so neither case nor position
        // may matter. Both new damages fit it, but not those of the deal above, so just the amount
        // can separate the two.
        qiro::test::typeText(f->eDescription, QStringLiteral("tdx1971"));
        // Rounded up to 100, the bound lets in the damage of 100 and keeps out the one of 99.
        // Rounded down it would be 99, and both would be found.
        f->cueDamagePriceFrom->SetValue(99.5);
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        for (f->mdSearch->First(); f->mdSearch->Active() && !f->mdSearch->Eof(); f->mdSearch->Next())
            found << f->mdSearch->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        // Changing a filter leaves the list found until the next search.
        f->eMemo->setFocus();
        // The typed text does not occur in the search done before. One row must still be shown and
        // Modify stay enabled, as no new search was started.
        qiro::test::typeText(f->eMemo, QStringLiteral("karc"));
        keptAfterTyping = f->tvSearch->RowCount();
        keptModify = f->btnModify->isEnabled();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowTransportationDamageRegister();
    ASSERT_TRUE(onList.answered());
    EXPECT_EQ(columns, 7);
    EXPECT_EQ(found, QStringList{QStringLiteral("Kicsi TDX19711")});
    EXPECT_EQ(keptAfterTyping, 1);
    EXPECT_TRUE(keptModify);
}

} // namespace

// Loads one section three times with an offer to send: 2 stands for the invoice and 1 for the
// order. The offer has to obey the same status as the buttons, and it asks its question during the
// load, so the answer is queued before each load that may ask.
TEST_F(NcarLocationHistoryTest, AfterAContractTheDealCardOffersTheOrderAndAfterAnInvoiceNothingUntilItMay)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedVehicle(19682, -1);
    QWidget host;
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::FinCorpCommunication;
    request.owner = &host;
    request.panel = panel;
    auto *frame = qobject_cast<TfrmFinCorpCommunicationFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVhcDealSectionLoad load;
    load.basicDataId = QStringLiteral("19682");
    // The invoice may not go before the order: offering it asks nothing and sends nothing.
    load.offerSend = 2;
    // The calls and dialogs so far are thrown away, so the checks after the load see just what the
    // load did.
    methodsSinceLastLook();
    dialogs.clear();
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
    EXPECT_TRUE(dialogs.records().isEmpty());
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("connectclient.IDPCreateInvoice")));
    // After a contract the order is offered with its question; No sends nothing, Yes sends it.
    load.offerSend = 1;
    // The No must leave the deal as it was. That is why the same load can offer the order once
    // more, this time with Yes.
    dialogs.answerNext(mrNo);
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
    // The dialogs were last cleared before the invoice offer, so one record covers both loads:
    // none for the invoice and one question for the order.
    EXPECT_EQ(dialogs.records().size(), 1);
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("connectclient.IDPCreateOrder")));
    dialogs.answerNext(mrYes);
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("connectclient.IDPCreateOrder")));
    // Once the order has gone, its button is locked, which shows that the offer went the same way
    // as a click and left the frame in its new state.
    EXPECT_FALSE(frame->btn_fincorp_send_order->isEnabled());
}
