// Taking in a used vehicle offscreen against the reference server: the least a relaxed
// intake needs, the order number the server gives back; a VIN with a live deal and a
// missing plate refused with nothing written; the window filled from the register by
// the VIN; the order-number search taking the new order number.

#include "../masterdata/registertestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "shell/moduleopeners.h"
#include "vehicles/vehiclesmodule.h"
#include "vehicles/intake/ucarcreate.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QComboBox>
#include <QLineEdit>

using namespace registertest;
using qiro::test::typeText;

namespace {

class UsedVehicleTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    QString orders() { return serverValue(QStringLiteral("select count(*) from vehicle_order")); }
    static void type(QWidget *w, const QString &text)
    {
        w->setFocus();
        typeText(w, text);
    }
    // The least a relaxed intake needs: make, model, production date, vehicle class.
    static void fillLeast(Tucar_create_frm *w, const QString &model)
    {
        type(w->fMarka, QStringLiteral("for"));
        w->fMarka->ClickButton();
        type(w->fModell->lineEdit(), model);
        type(w->dePRODUCT_DATE, QStringLiteral("2020.05"));
        w->dblcmbVehicleClass->setCurrentIndex(1);
    }
};

TEST_F(UsedVehicleTest, ARelaxedIntakeMakesTheVehicleAndItsOrder)
{
    const QString before = orders();
    QString basicDataId, orderNumber;
    OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        fillLeast(w, QStringLiteral("Puma"));
        type(w->fAlvazszam, QStringLiteral("wf0pxxgchplb12345"));
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        // A refused insert leaves the window open: the test must not wait on it.
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(CreateUsedVehicle(basicDataId, orderNumber, true))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(orders().toInt(), before.toInt() + 1);
    EXPECT_TRUE(orderNumber.startsWith(QLatin1String("HV-"))) << orderNumber.toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(orderNumber));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select c.modell || '/' || c.vin_number || '/' || c.product_date || '/' || "
                                 "o.new_used_flag || '/' || o.basic_data_id from vehicle_order o join car c "
                                 "on c.car_guid = o.car_guid where o.own_order_number = '%1'")
                      .arg(orderNumber)),
              QStringLiteral("Puma/WF0PXXGCHPLB12345/2020.5/used/") + basicDataId);
}

// The intake starts on the passenger car, class 0 of the list, and "Adatok törlése" goes back
// to it; the class the user leaves or picks is the one the new vehicle gets.
TEST_F(UsedVehicleTest, TheIntakeStartsAsAPassengerCarAndKeepsTheClassChosen)
{
    const struct
    {
        const char *model;
        const char *pick; // the class picked after clearing, none to leave it
        const char *fajta;
    } cases[] = {{"Focus", nullptr, "0"}, {"Transit", "Kishaszonjármű", "1"}};
    for (const auto &c : cases) {
        QString shownFirst, shownCleared, basicDataId, orderNumber;
        OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            shownFirst = w->dblcmbVehicleClass->currentText();
            w->dblcmbVehicleClass->setCurrentIndex(w->dblcmbVehicleClass->findText(QStringLiteral("Tehergépkocsi")));
            QTest::mouseClick(w->btnClearData, Qt::LeftButton);
            shownCleared = w->dblcmbVehicleClass->currentText();
            type(w->fMarka, QStringLiteral("for"));
            w->fMarka->ClickButton();
            type(w->fModell->lineEdit(), QString::fromUtf8(c.model));
            type(w->dePRODUCT_DATE, QStringLiteral("2021.03"));
            if (c.pick)
                w->dblcmbVehicleClass->setCurrentIndex(w->dblcmbVehicleClass->findText(QString::fromUtf8(c.pick)));
            QTest::mouseClick(w->btnInsert, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        ASSERT_TRUE(CreateUsedVehicle(basicDataId, orderNumber, true))
            << c.model << ": " << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shownFirst.toStdString(), "Személygépkocsi") << c.model;
        EXPECT_EQ(shownCleared.toStdString(), "Személygépkocsi") << c.model;
        EXPECT_EQ(serverValue(QStringLiteral("select c.fajta from vehicle_order o join car c on c.car_guid = "
                                             "o.car_guid where o.own_order_number = '%1'")
                                  .arg(orderNumber))
                      .toStdString(),
                  c.fajta)
            << c.model;
    }
}

// The cards of later areas (and the developer launcher) reach the intake through its
// opener: the new order's id and number come back where the caller points; a cancelled
// intake writes nothing and reports false.
TEST_F(UsedVehicleTest, LaterCardsReachTheIntakeThroughItsOpener)
{
    RegisterVehiclesModule();
    const QString before = orders();
    QString basicDataId, orderNumber;
    OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        fillLeast(w, QStringLiteral("Focus"));
        type(w->fAlvazszam, QStringLiteral("wf0axxwpmaka54321"));
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("CreateUsedVehicle"),
                                     {true, QVariant::fromValue<void *>(&basicDataId),
                                      QVariant::fromValue<void *>(&orderNumber)},
                                     QStringLiteral("vehicles")))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(orders().toInt(), before.toInt() + 1);
    EXPECT_EQ(serverValue(QStringLiteral("select o.basic_data_id from vehicle_order o join car c on c.car_guid = "
                                         "o.car_guid where c.vin_number = 'WF0AXXWPMAKA54321' and "
                                         "o.own_order_number = '%1'")
                              .arg(orderNumber)),
              basicDataId);
    OnModal<Tucar_create_frm> cancel([](Tucar_create_frm *w) { w->reject(); });
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("CreateUsedVehicle"), {true}, QStringLiteral("vehicles")));
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(orders().toInt(), before.toInt() + 1);
}

// A person types the make and moves on: the make is looked up on leaving its edit and
// written with the vehicle, not refused as missing while its name is shown.
TEST_F(UsedVehicleTest, ATypedMakeIsTakenOnLeavingItsEdit)
{
    QString basicDataId, orderNumber, brandShown;
    int brandKept = 0;
    OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        type(w->fMarka, QStringLiteral("kia"));
        type(w->fModell->lineEdit(), QStringLiteral("Stonic")); // leaves the make's edit
        brandShown = w->fMarka->text();
        brandKept = w->fMarka->CustomValue().toInt();
        type(w->dePRODUCT_DATE, QStringLiteral("2019.03"));
        w->dblcmbVehicleClass->setCurrentIndex(1);
        type(w->fAlvazszam, QStringLiteral("knadc512ak6123456"));
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(CreateUsedVehicle(basicDataId, orderNumber, true))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(brandShown, QStringLiteral("KIA"));
    EXPECT_EQ(brandKept, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select c.brand_id from vehicle_order o join car c on c.car_guid = "
                                         "o.car_guid where o.own_order_number = '%1'")
                              .arg(orderNumber)),
              QStringLiteral("2"));
}

TEST_F(UsedVehicleTest, ALiveDealAndAMissingPlateAreRefusedWithNothingWritten)
{
    const QString before = orders();
    QStringList shown;
    OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        fillLeast(w, QStringLiteral("Ceed"));
        // The Ceed's VIN belongs to a used order that is still free.
        type(w->fAlvazszam, QStringLiteral("U5YHN516AHL012345"));
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        // Another VIN, but no plate in the strict intake.
        w->fAlvazszam->clear();
        w->LiveDealsKnown = false;
        w->fRendszam->clear();
        type(w->fAlvazszam, QStringLiteral("U5YHN516AHL099999"));
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        w->reject();
    });
    QString basicDataId = QStringLiteral("x"), orderNumber;
    EXPECT_FALSE(CreateUsedVehicle(basicDataId, orderNumber, false));
    EXPECT_TRUE(basicDataId.isEmpty());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("ÉLŐ jármű ügylet"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("HV-2023-0042"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).contains(QStringLiteral("Rendszám kötelező"))) << shown.at(1).toStdString();
    EXPECT_EQ(orders(), before);
}

TEST_F(UsedVehicleTest, TheRegistersVehicleFillsTheWindowAndBecomesANewVersion)
{
    QString plate, brand, model, basicDataId, orderNumber;
    OnModal<Tucar_create_frm> intake([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        type(w->fAlvazszam, QStringLiteral("WF0DXXGCBD7654321"));
        w->fRendszam->setFocus(); // leaving the VIN fills the window
        plate = w->fRendszam->text();
        brand = w->fMarka->text();
        model = w->fModell->currentText();
        w->dblcmbVehicleClass->setCurrentIndex(1);
        QTest::mouseClick(w->btnInsert, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(CreateUsedVehicle(basicDataId, orderNumber, true))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(plate, QStringLiteral("BRL-104"));
    EXPECT_EQ(brand, QStringLiteral("FORD"));
    EXPECT_EQ(model, QStringLiteral("Focus"));
    // The rental Focus got a new version; the order points at its global id.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) || '/' || max(product_date) from car where car_guid = "
                                   "'7E1C0A52-0000-4000-8000-000000000028' and deleted is null")),
        QStringLiteral("1/2022"));
    EXPECT_EQ(serverValue(QStringLiteral("select car_guid from vehicle_order where own_order_number = '%1'")
                              .arg(orderNumber)),
              QStringLiteral("7E1C0A52-0000-4000-8000-000000000028"));
}

TEST_F(UsedVehicleTest, TheOrderSearchTakesTheNumberOfAVehicleTakenInFromIt)
{
    QString searchedOrder;
    bool offered = false;
    OnModal<TfrmCarSearch> search([&](TfrmCarSearch *s) {
        offered = s->btnInsertHGK->isVisibleTo(s);
        OnModal<Tucar_create_frm> intake([&](Tucar_create_frm *w) {
            fillLeast(w, QStringLiteral("Mondeo"));
            QTest::mouseClick(w->btnInsert, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        QTest::mouseClick(s->btnInsertHGK, Qt::LeftButton);
        searchedOrder = s->eOwnOrderNo->text();
        s->reject();
    });
    QString order, vin, plateOut, motor, carId, factory;
    QChar kind = u'H';
    VhcOrderNoSearchShort(order, vin, plateOut, motor, carId, kind, factory, false, false, false, false, -1,
                          0, 0, true);
    ASSERT_TRUE(search.answered());
    EXPECT_TRUE(offered);
    EXPECT_TRUE(searchedOrder.startsWith(QLatin1String("HV-")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(
                  QStringLiteral("select c.modell from vehicle_order o join car c on c.car_guid = o.car_guid "
                                 "where o.own_order_number = '%1'")
                      .arg(searchedOrder)),
              QStringLiteral("Mondeo"));
}

// What the insert refuses while empty is marked: four fields always, five more for a full
// intake; the "!" beside the seller opens the chosen seller's partner history.
TEST_F(UsedVehicleTest, TheFieldsTheInsertNeedsAreMarkedAndTheSellersHistoryOpens)
{
    QList<QVariantList> historyCalls;
    TModuleOpeners::Register(QStringLiteral("ShowCustomerEvents"), [&](QWidget *, const QVariantList &args) {
        historyCalls << args;
        return true;
    });
    const auto marked = [](Tucar_create_frm *w) {
        QStringList out;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (TZCustomRequiredField *m = GetRequiredField(c); m && m->Required() && !c->objectName().isEmpty())
                out << c->objectName();
        out.sort();
        return out;
    };
    for (bool relaxed : {true, false}) {
        QStringList shown;
        QString km;
        int beforeSeller = -1, seller = 0;
        OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            shown = marked(w);
            if (!relaxed) {
                w->fkm->setValue(123456);
                km = w->fkm->text();
                QTest::mouseClick(w->ZSpb_cusevents, Qt::LeftButton);
                beforeSeller = int(historyCalls.size());
                type(w->fAlvazszam, QStringLiteral("U5YHN516AHL012345"));
                w->fRendszam->setFocus(); // leaving the VIN fills the window, the seller too
                seller = w->fElado->CustomValue().toInt();
                QTest::mouseClick(w->ZSpb_cusevents, Qt::LeftButton);
            }
            w->reject();
        });
        QString basicDataId, orderNumber;
        EXPECT_FALSE(CreateUsedVehicle(basicDataId, orderNumber, relaxed));
        ASSERT_TRUE(user.answered());
        if (relaxed) {
            EXPECT_EQ(shown, (QStringList{"dblcmbVehicleClass", "dePRODUCT_DATE", "fMarka", "fModell"}));
            continue;
        }
        EXPECT_EQ(shown, (QStringList{"dblcmbVehicleClass", "dePRODUCT_DATE", "fAlvazszam", "fElado", "fMarka",
                                      "fModell", "fMuszaki", "fRendszam", "fSzin"}));
        EXPECT_NE(km, QStringLiteral("123456"));
        EXPECT_EQ(beforeSeller, 0);
        ASSERT_GT(seller, 0);
        ASSERT_EQ(historyCalls.size(), 1);
        EXPECT_EQ(historyCalls.at(0).value(0).toInt(), seller);
    }
    TModuleOpeners::Unregister(QStringLiteral("ShowCustomerEvents"));
}

// A Ford VIN left fills the empty make and model in the register's own spelling, and the
// engine number from the VIN.
TEST_F(UsedVehicleTest, AFordVinFillsTheMakeAndModelAsTheRegisterSpellsThem)
{
    serverSql(QStringLiteral("update ncar_model set model = 'FOCUS' where model_id = 1"));
    QString brand, model, engine;
    OnModal<Tucar_create_frm> user([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        type(w->fAlvazszam, QStringLiteral("WF05XXGCDA5M12345"));
        w->fRendszam->setFocus(); // leaving the VIN decodes it
        brand = w->fMarka->text();
        model = w->fModell->currentText();
        engine = w->fMotorszam->text();
        w->reject();
    });
    QString basicDataId, orderNumber;
    EXPECT_FALSE(CreateUsedVehicle(basicDataId, orderNumber, true));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(brand, QStringLiteral("FORD"));
    EXPECT_EQ(model, QStringLiteral("FOCUS"));
    EXPECT_EQ(engine, QStringLiteral("5M12345"));
}

} // namespace
