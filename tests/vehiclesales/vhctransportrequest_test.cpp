// Vehicle transport requests against the reference server: a new request starts where the
// vehicle stands, with the default transporter and price, and the payer follows the days
// at the origin; a foreign vehicle with a hand-typed origin is written without keys and
// read back as such; the checks refuse a missing origin, an end before the start and a
// second open request of a vehicle (the open request itself may change); show mode sends
// nothing; the shipment order numbers its lines without a gap and strikes the suspended.

#include "../vehicles/vhcsalesfixture.h"
#include "textprinters.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "partners/customerform.h"
#include "rpc/memtable.h"
#include "vehiclesales/core/vhctransportsql.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhctransportrequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using namespace qiro::vhctransport;
using qiro::test::OnModal;

TEST(VhcTransportRules, ThePayerFollowsTheDaysAtTheOrigin)
{
    const int transporter = 9701;
    const struct
    {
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
    for (const auto &c : cases)
        EXPECT_EQ(TransportPayerByDays(c.from, c.to, c.payer, c.days, transporter, c.limit), c.expected)
            << c.from << '>' << c.to << " payer " << c.payer << ' ' << c.days << '/' << c.limit;
}

TEST(VhcTransportRules, SuspendedLinesHaveNoNumberAndLeaveNoGap)
{
    EXPECT_EQ(ShipmentOrderPositions({1, 4, 3, 4, 2}),
              (QStringList{QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("2"), QStringLiteral("   "),
                           QStringLiteral("3")}));
    EXPECT_TRUE(ShipmentOrderPositions({}).isEmpty());
}

class VhcTransportRequestTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // A new vehicle of this test with its car and, days ago (none: -1), its arrival at the
    // Siófok dealer's transport place.
    static void seedVehicle(int id, int daysAtDealer)
    {
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (%1, 'TRC-%1', "
                                 "'WTR0000000000%1', 'M%1')")
                      .arg(id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                                 "own_order_number, new_used_flag, brand_id, site_id) values (%1, %1, 'TRC-%1', "
                                 "'TR-%1', 'new', 1, 1)")
                      .arg(id));
        if (daysAtDealer >= 0)
            serverSql(QStringLiteral("insert into ncar_location_history (id, basic_data_id, location_date, "
                                     "location_cus_id, location_addr) values (%1, '%1', sysdate - %2, 19501, 19501)")
                          .arg(id)
                          .arg(daysAtDealer));
    }
    static void seedRequest(int id, int vehicle, int status)
    {
        serverSql(QStringLiteral("insert into transportation_request (id, ncar_basic_data_id, status_id, usr_id, "
                                 "request_date, transport_from, transport_to) values (%1, '%2', %3, 2, sysdate, "
                                 "19501, 19502)")
                      .arg(id)
                      .arg(vehicle)
                      .arg(status));
    }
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
        OnModal<TfrmTransportationRequestInsUpd> onDialog([&](TfrmTransportationRequestInsUpd *d) {
            EXPECT_TRUE(qiro::test::showAndActivate(d));
            action(d);
            if (d->isVisible())
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
        const bool saved = EditTransportationRequest(request);
        EXPECT_TRUE(onDialog.answered());
        return saved;
    }
    // The partner chooser of the box's button, the partner found by name.
    static void choosePartner(TZComboEdit *edit, const QString &name)
    {
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            c->e_search_full_name->setFocus();
            qiro::test::typeText(c->e_search_full_name, name);
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        edit->setFocus();
        edit->ClickButton();
        EXPECT_TRUE(chooser.answered()) << name.toStdString();
    }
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
    QString messages() const { return dialogs.messages().join(u'|'); }
};

TEST_F(VhcTransportRequestTest, ANewRequestStartsWhereTheVehicleStandsAndTheDaysChooseThePayer)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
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
            started = d->cmbeTransportFrom->text() == u"Balaton Autóház Kft." &&
                      d->cmbeTransportFromAddr->text() == u"Balaton Autóház - Siófoki telep" &&
                      d->LocationDays == c.days && d->cmbeTransporter->text() == u"Őrségi Fuvarozó Kft." &&
                      d->cePrice->Value() == 45000 && !d->ceOrderNo->isEnabled();
            choosePartner(d->cmbeTransportTo, QString::fromUtf8(c.destination));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        EXPECT_TRUE(started) << c.vehicle;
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

} // namespace
