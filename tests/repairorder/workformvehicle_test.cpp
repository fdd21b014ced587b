// The vehicle of a repair order against the reference server: a VIN searched from its
// field's button takes the one vehicle that carries it, with its plate, make, model,
// odometer and customers.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "shell/moduleopeners.h"
#include "vehicles/register/vhcform.h"

using namespace workformtest;
using choosertest::OnModal;

namespace {

class WorkformVehicleTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }
};

TEST_F(WorkformVehicleTest, AVinSearchedFromItsButtonReadsTheVehicleWithItsCustomers)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, memo) values (12681, 'Járműteszt Tulaj', "
                             "'Csak hétköznap hívható')"));
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, modell, payer, owner, "
                             "odometer_reading, stock_type, car_guid, ref_id) values (12680, 'WF0AXXGCDA7612680', 'VEH-680', 1, "
                             "'Kuga', 12681, 12681, 77000, 0, '7E1C0A52-0000-4000-8000-000000012680', 12680)"));
    QString plate, model, payer, owner;
    int carId = 0, payerId = 0, ownerId = 0;
    double km = 0;
    bool memoAlert = false, registerShown = true;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->eb_vin->setFocus();
        w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612680"));
        // One vehicle carries the VIN: it is taken without the register.
        OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
        QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
        plate = w->eb_lic_plate_num->text();
        model = w->TModel->text();
        payer = w->ce_payer->text();
        owner = w->ce_owner->text();
        carId = w->State().carId;
        payerId = w->State().payerId;
        ownerId = w->State().ownerId;
        km = w->ce_kmno->Value();
        memoAlert = w->btn_payer_memo->font().bold();
        registerShown = reg.answered();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(carId, 12680) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(plate, QStringLiteral("VEH-680"));
    EXPECT_EQ(model, QStringLiteral("Kuga"));
    EXPECT_TRUE(payer.contains(QStringLiteral("Járműteszt Tulaj"))) << payer.toStdString();
    EXPECT_EQ(owner, payer);
    EXPECT_EQ(payerId, 12681);
    EXPECT_EQ(ownerId, 12681);
    EXPECT_EQ(km, 77000);
    EXPECT_TRUE(memoAlert);
    EXPECT_FALSE(registerShown);
}

} // namespace
