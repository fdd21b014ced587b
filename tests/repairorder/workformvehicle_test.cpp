// The vehicle of a repair order against the reference server: a VIN searched from its
// field's button takes the one vehicle that carries it, with its plate, make, model,
// odometer and customers.

#include "workformfixture.h"

#include "crm/custypewarnings.h"
#include "rpc/rpcdataset.h"

#include "controls/requiredfield.h"
#include "partners/customerselect.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"

#include <QPushButton>
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/hyundaiactions.h"
#include "documents/output/bigquestion.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "repairorder/neighbours.h"
#include <QApplication>
#include <QScopeGuard>
#include <QSet>
#include "vehicles/register/vhcform.h"

using namespace workformtest;
using choosertest::OnModal;

namespace {

// Checks how the repair order form finds a vehicle and what it takes over from it, by VIN, plate,
// own order number and brand, and how it guards the readings and the vehicle's stored data. Cases
// on a new order set up an OnModal driver and then call the module opener, which returns once the
// driver has closed the form; cases on a stored order use seedWorkform() and open(). Values are
// copied out of the form in the callback and checked afterwards. Nested dialogs need their handler
// or queued answer before the step that raises them. Shared settings are put back by scope guards.
class WorkformVehicleTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A vehicle of this case with its owner, who also pays.
    static void seedCar(int id, const QString &vin, const QString &plate, int owner)
    {
        // The id fills car_id, ref_id and the tail of the GUID, so it must have five digits to
        // make the last group twelve long: 12446 gives 000000012446. VIN and plate go in with one
        // two-argument arg() call, after which the owner takes %4 and lands in both payer and
        // owner.
        serverSql(QStringLiteral("insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, modell, payer, "
                                 "owner, stock_type, car_guid) values (%1, %1, '%2', '%3', 1, 'Focus', %4, %4, 0, "
                                 "'7E1C0A52-0000-4000-8000-0000000%1')")
                      .arg(id)
                      .arg(vin, plate)
                      .arg(owner));
    }
};

// Selecting first makes insert() replace the old text in one step. The Tab moves the focus and so
// starts the field's leaving checks, which run before this function returns; a dialog they raise
// must have its handler or answer ready before the call.
void pasteAndLeave(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

TEST_F(WorkformVehicleTest, AVinSearchedFromItsButtonReadsTheVehicleWithItsCustomers)
{
    login();
    // The name is stored with a leading space on purpose: the payer text expected below is without
    // it.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code, memo) values (12681, ' Járműteszt "
                             "Tulaj', 'J12681', 'Csak hétköznap hívható')"));
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, modell, payer, owner, "
                             "odometer_reading, stock_type, car_guid, ref_id) values (12680, 'WF0AXXGCDA7612680', 'VEH-680', 1, "
                             "'Kuga', 12681, 12681, 77000, 0, '7E1C0A52-0000-4000-8000-000000012680', 12680)"));
    QString plate, model, payer, owner;
    int carId = 0, payerId = 0, ownerId = 0;
    double km = 0;
    bool memoAlert = false, registerShown = true;
    // The driver has to exist before the opener is called, because that call blocks while the form
    // is open. The locals it fills are read only after answered() has confirmed that it ran.
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The VIN is put in without leaving the field, so the vehicle can come only from the
        // button's search and not from the check on leaving.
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
        // A customer's memo is marked by a bold button; the seeded payer has one.
        memoAlert = w->btn_payer_memo->font().bold();
        // The register's handler stands ready although the register should not come up. If it did,
        // it would be rejected instead of holding up the run, and answered() would give it away.
        registerShown = reg.answered();
        // Closing the form ends its modal loop and lets the opener's call below return.
        w->close();
    });
    // Opens a new order under the prefix MU, the other three arguments being empty.
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(carId, 12680) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(plate, QStringLiteral("VEH-680"));
    EXPECT_EQ(model, QStringLiteral("Kuga"));
    // Code and name as a chosen partner shows them: the trimmed name right after the code.
    EXPECT_EQ(payer, JoinCusCodeName(QString(), QStringLiteral("J12681")) + QStringLiteral("Járműteszt Tulaj"));
    // Payer and owner are the same customer, so both fields must show the same text.
    EXPECT_EQ(owner, payer);
    EXPECT_EQ(payerId, 12681);
    EXPECT_EQ(ownerId, 12681);
    EXPECT_EQ(km, 77000);
    EXPECT_TRUE(memoAlert);
    EXPECT_FALSE(registerShown);
}

// The vehicle's payer, owner and contact show as a chosen partner does: the title before
// the code, the phone in the address text and the VIP mark on the partner's button; the
// payer's and the contact's consents to non-marketing messages come with them.
TEST_F(WorkformVehicleTest, TheVehiclesCustomersShowWithTheirTitlesPhonesVipMarksAndConsents)
{
    login();
    // The three customers differ in title, phone and VIP mark, so that a mix-up between payer,
    // owner and contact shows. Titles 1 and 2 are expected as "Dr." and "Ifj."; the contact has no
    // VIP value at all.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code, cus_title_id, cus_tel, vip, "
                             "cus_postcode, cus_city, cus_address) values "
                             "(12861, 'Fizető Ferenc', 'J12861', 1, '+3611112861', '2', '1111', 'Budapest', 'Fő u. 1.'), "
                             "(12862, 'Tulajdonos Teréz', 'J12862', 2, '+3611112862', '1', '9021', 'Győr', 'Kút u. 2.'), "
                             "(12863, 'Kapcsolat Kata', 'J12863', 1, '+3611112863', null, '6000', 'Kecskemét', "
                             "'Rét u. 3.')"));
    // One consent each, and of different kinds, so that neither the person nor the channel can be
    // swapped unnoticed.
    serverSql(QStringLiteral("update customer set pdp_non_marketing_ziz = 'Y' where cus_id = 12861"));
    serverSql(QStringLiteral("update customer set pdp_non_marketing_email = 'Y' where cus_id = 12863"));
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, modell, payer, owner, "
                             "contact_cus_id, stock_type, car_guid, ref_id) values (12860, 'WF0AXXGCDA7612860', "
                             "'VEH-860', 1, 'Kuga', 12861, 12862, 12863, 0, '7E1C0A52-0000-4000-8000-000000012860', "
                             "12860)"));
    // What the form shows of one customer: the code and name, the address text and the colour of
    // the VIP mark.
    struct Shown
    {
        QString edit, memo;
        QColor mark;
    };
    Shown payer, owner, contact;
    QString consents;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->eb_vin->setFocus();
        w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612860"));
        OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
        QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
        // The mark's button is looked up by object name. If it is not found, the colour stays an
        // invalid QColor, which fails the comparison below instead of crashing the callback.
        const auto shown = [w](QLineEdit *edit, QPlainTextEdit *memo, const char *mark) {
            auto *button = w->findChild<QAbstractButton *>(QLatin1String(mark));
            return Shown{edit->text(), memo->toPlainText(),
                         button ? button->palette().color(QPalette::ButtonText) : QColor()};
        };
        payer = shown(w->ce_payer, w->m_payer, "ZSpeedButton1");
        owner = shown(w->ce_owner, w->m_owner, "ZSpeedButton2");
        contact = shown(w->ce_order, w->m_order, "ZSpeedButton3");
        // Writes two characters and a bar for each person, payer first and contact second. The
        // payer with the ZIZ consent alone gives "Z-|", the contact with the e-mail consent alone
        // gives "-E|", together "Z-|-E|".
        for (const auto &m : {w->State().payerMarketing, w->State().orderMarketing})
            consents += QString(QChar(m.noMarketingZiz ? u'Z' : u'-')) + QChar(m.noMarketingEmail ? u'E' : u'-') + u'|';
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(payer.edit, JoinCusCodeName(QStringLiteral("Dr."), QStringLiteral("J12861")) +
                              QStringLiteral("Fizető Ferenc"));
    EXPECT_EQ(owner.edit, JoinCusCodeName(QStringLiteral("Ifj."), QStringLiteral("J12862")) +
                              QStringLiteral("Tulajdonos Teréz"));
    EXPECT_EQ(contact.edit, JoinCusCodeName(QStringLiteral("Dr."), QStringLiteral("J12863")) +
                                QStringLiteral("Kapcsolat Kata"));
    EXPECT_TRUE(payer.memo.contains(QStringLiteral("T: +3611112861"))) << payer.memo.toStdString();
    EXPECT_TRUE(owner.memo.contains(QStringLiteral("T: +3611112862"))) << owner.memo.toStdString();
    EXPECT_TRUE(contact.memo.contains(QStringLiteral("Rét u. 3.")) &&
                contact.memo.contains(QStringLiteral("T: +3611112863")))
        << contact.memo.toStdString();
    EXPECT_EQ(payer.mark, VipColor(QStringLiteral("2")));
    EXPECT_EQ(owner.mark, VipColor(QStringLiteral("1")));
    // A missing VIP value must look the same as an empty one.
    EXPECT_EQ(contact.mark, VipColor(QString()));
    EXPECT_EQ(consents, QStringLiteral("Z-|-E|")) << "the payer's ZIZ consent, the contact's e-mail consent";
}

// The vehicle's payer in a customer group with a warning: the warning is shown when the
// vehicle is read.
TEST_F(WorkformVehicleTest, TheVehiclesPayerShowsItsCustomerTypeWarnings)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12898, 'Flottás Ügyfél')"));
    // Only the link to customer type 3 is written here. The warning text expected at the end comes
    // from what the server already holds for that type.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (12898, 12898, 3)"));
    seedCar(12898, QStringLiteral("WF0AXXGCDA7612898"), QStringLiteral("VEH-898"), 12898);
    QString warning;
    bool warned = false;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->eb_vin->setFocus();
        w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612898"));
        // The warning comes up inside the click on the VIN's button, as a second modal form over
        // the order. The flag is set apart from the text, so a form without rows can be told from
        // no form at all.
        OnModal<TfrmWarningMessages> shown([&](TfrmWarningMessages *m) {
            warned = true;
            if (m->RClientDBDataset_warningmessages->RecordCount() > 0)
                warning = m->RClientDBDataset_warningmessages->FieldByName(QStringLiteral("warning_message"))
                              ->Value()
                              .toString();
            m->close();
        });
        QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
        // Read after the warning was closed: it informs, and the payer is taken all the same.
        EXPECT_EQ(w->State().payerId, 12898);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_TRUE(warned) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(warning, QStringLiteral("Flottaszerződés szerinti árak!"));
}

// Leaving the plate: a plate typed on a new repair order reads its vehicle; a changed
// plate of a known vehicle asks whether another vehicle came, which is then read, or
// Cancel puts the plate back.
TEST_F(WorkformVehicleTest, LeavingThePlateFindsOrQuestionsTheVehicle)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12691, 'Rendszámteszt Egy'), "
                             "(12692, 'Rendszámteszt Kettő')"));
    // Two vehicles with different payers, so the payer's name also tells which of them was read.
    seedCar(12690, QStringLiteral("WF0AXXGCDA7612690"), QStringLiteral("VEH-690"), 12691);
    seedCar(12693, QStringLiteral("WF0AXXGCDA7612693"), QStringLiteral("VEH-693"), 12692);
    int carId = 0;
    QString payer;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // On a new order no vehicle is known yet, so leaving the plate reads the vehicle without a
        // question.
        pasteAndLeave(w->eb_lic_plate_num, QStringLiteral("VEH-690"));
        carId = w->State().carId;
        payer = w->ce_payer->text();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(carId, 12690) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(payer.contains(QStringLiteral("Rendszámteszt Egy"))) << payer.toStdString();

    // Each row names the button to press as a pointer to a member of the question dialog, then the
    // vehicle and plate the order must hold afterwards. Both rows type VEH-693; only the first
    // answer takes vehicle 12693, the second leaves 12690 with VEH-690.
    const struct
    {
        const char *name;
        QPushButton *Tbigqfrm::*button;
        int car;
        const char *plate;
    } cases[] = {{"another vehicle", &Tbigqfrm::ZButton2, 12693, "VEH-693"},
                 {"cancel", &Tbigqfrm::ZButton3, 12690, "VEH-690"}};
    // The added statement ties the order to vehicle 12690, which makes it the known vehicle that
    // the typed plate disagrees with.
    seedWorkform(12694, site(), 2, {2}, 94, QStringLiteral("update workform set car_id = 12690 where wkf_id = 12694"));
    // Both rows open the same order. The second expects vehicle 12690 again, so the change made on
    // screen by the first must not have been saved.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        int after = 0;
        QString shownPlate;
        open(12694, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // Set up before the plate is typed, because the question is raised while the field is
            // being left.
            OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
                asked = true;
                QTest::mouseClick(q->*c.button, Qt::LeftButton);
            });
            pasteAndLeave(w->eb_lic_plate_num, QStringLiteral("VEH-693"));
            after = w->State().carId;
            shownPlate = w->eb_lic_plate_num->text();
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(after, c.car);
        EXPECT_EQ(shownPlate, QString::fromLatin1(c.plate));
    }
}

// On a Czech Hyundai site the importer's service actions of a vehicle read into the repair
// order are shown; elsewhere they are not.
TEST_F(WorkformVehicleTest, ACzechHyundaiSiteSeesTheVehiclesServiceActions)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12696, 'Akcióteszt Tulaj')"));
    seedCar(12695, QStringLiteral("TMAJ3812ABJ012695"), QStringLiteral("HYU-695"), 12696);
    // The action is tied to the vehicle by its VIN alone, so the two VINs must be the same.
    serverSql(QStringLiteral("insert into hyundai_cz_action (vin, action_number, description, recall_order, "
                             "active_flg) values ('TMAJ3812ABJ012695', 'HCZ-695', 'Teszt akció 695', 1, 'Y')"));
    const QVariant country = czechCountry();
    // Without a country to switch to, the second pass would be no different from the first, so the
    // test stops here.
    ASSERT_FALSE(country.isNull());
    // The order of the passes matters: the country and brand set in the Czech pass are not set
    // back in the loop, so the other one has to come first.
    for (const bool czech : {false, true}) {
        SCOPED_TRACE(czech);
        if (czech) {
            dm->SetDefaultCountryData(country);
            // Only the brand's name is changed to HYUNDAI; the id in use is kept, or 1 is taken
            // when none is set.
            dm->SetCurrentBrand(dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1, QStringLiteral("HYUNDAI"));
        }
        bool shown = false;
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // In the first pass this handler must stay unused. It is there in both, so that an
            // unexpected list is recorded and closed rather than left open.
            OnModal<Thyundai_cz_actions_frm> actions(
                [&](Thyundai_cz_actions_frm *d) {
                    shown = true;
                    d->reject();
                },
                3000);
            pasteAndLeave(w->eb_lic_plate_num, QStringLiteral("HYU-695"));
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        EXPECT_EQ(shown, czech);
    }
}

// Leaving the VIN: a VIN typed on a new repair order reads the one vehicle carrying it; a
// VIN another vehicle carries, typed over a read vehicle's, is refused by the check.
TEST_F(WorkformVehicleTest, LeavingTheVinFindsTheVehicleOrRefusesAnotherOnesVin)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12698, 'Alvázteszt Tulaj')"));
    // Two vehicles of one owner: the first is read, the second only lends its VIN.
    seedCar(12697, QStringLiteral("WF0AXXGCDA7612697"), QStringLiteral("VEH-697"), 12698);
    seedCar(12699, QStringLiteral("WF0AXXGCDA7612699"), QStringLiteral("VEH-699"), 12698);
    int carId = 0;
    QString plate;
    int before = 0;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        pasteAndLeave(w->eb_vin, QStringLiteral("WF0AXXGCDA7612697"));
        // The vehicle's data is taken before the second VIN is typed, as that step is expected to
        // end in a refusal.
        carId = w->State().carId;
        plate = w->eb_lic_plate_num->text();
        before = int(dialogs.messages().size());
        // The form now holds vehicle 12697, so this VIN is not searched for but checked, and it
        // belongs to vehicle 12699.
        pasteAndLeave(w->eb_vin, QStringLiteral("WF0AXXGCDA7612699"));
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(carId, 12697) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(plate, QStringLiteral("VEH-697"));
    // Only messages after the mark count, and the list filtered by the word for the VIN must not
    // be empty.
    EXPECT_FALSE(dialogs.messages().mid(before).filter(QStringLiteral("alvázszám")).isEmpty())
        << dialogs.messages().mid(before).join(u'|').toStdString();
}

// A VIN searched while a plate is typed that the found vehicle does not carry: the user is
// asked whether it is the vehicle; No leaves the typed plate and the vehicle's customers
// unread, Yes reads them.
TEST_F(WorkformVehicleTest, AVinFoundForAnotherTypedPlateIsConfirmedFirst)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12449, 'Rendszámteszt Tulaj')"));
    seedCar(12448, QStringLiteral("WF0AXXGCDA7612448"), QStringLiteral("VEH-448"), 12449);
    // Each answer gets a new order of its own, so the first leaves nothing on the form for the
    // second.
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        QString plate, owner, asked;
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // A new order starts on the plate: the VIN is reached before the plate is filled.
            w->eb_vin->setFocus();
            w->eb_lic_plate_num->setText(QStringLiteral("XYZ-999"));
            w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612448"));
            // The mark is set after the form has opened, so that the question is looked for among
            // the messages of the search alone.
            const qsizetype before = dialogs.messages().size();
            dialogs.answerNext(answer);
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            asked = dialogs.messages().mid(before).join(u'|');
            plate = w->eb_lic_plate_num->text();
            owner = w->ce_owner->text();
            // Questions raised from here on, such as one on closing, are answered with No.
            dialogs.setDefaultAnswer(mrNo);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        EXPECT_TRUE(asked.contains(QStringLiteral("rendszáma eltér"))) << asked.toStdString();
        // The found vehicle carries VEH-448 and the typed plate is XYZ-999, so the plate on the
        // form shows which of the two won.
        EXPECT_EQ(plate, answer == mrYes ? QStringLiteral("VEH-448") : QStringLiteral("XYZ-999"));
        EXPECT_EQ(owner.contains(QStringLiteral("Rendszámteszt Tulaj")), answer == mrYes) << owner.toStdString();
    }
}

// A vehicle read by its VIN: the tyre store is asked about the vehicle's key, its tyres mark
// the tyres button, and the focus goes on to the reception's first question.
TEST_F(WorkformVehicleTest, AVehicleReadMarksItsStoredTyresAndMovesOnToTheReception)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12447, 'Gumitároló Tulaj')"));
    seedCar(12446, QStringLiteral("WF0AXXGCDA7612446"), QStringLiteral("VEH-446"), 12447);
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        QStringList asked;
        // Stands in for the tyre store during one pass: it notes the key it was asked about and
        // returns the answer of the pass, so no tyre rows need to be seeded.
        TSlotOverride tyres(TRepairOrderNeighbours::HasStoredTyresSlot(), [&](const QString &key) {
            asked << key;
            return stored;
        });
        // Starts as the opposite of what is expected, so a callback that never got this far cannot
        // pass the check.
        bool marked = !stored;
        QString focused;
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->eb_vin->setFocus();
            w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612446"));
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            marked = w->btn_tires->font().bold();
            // The focus is read straight after the click, before closing moves it; no focused
            // widget gives an empty name.
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            dialogs.setDefaultAnswer(mrNo);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        // The key is the vehicle's GUID, not its id. It is the one seedCar() builds from 12446.
        EXPECT_TRUE(asked.contains(QStringLiteral("7E1C0A52-0000-4000-8000-000000012446"))) << asked.join(u',').toStdString();
        EXPECT_EQ(marked, stored);
        EXPECT_EQ(focused, QStringLiteral("chk_return_part"));
    }
}

// "Jármű adatok" searches by every key the order holds: a plate typed without leaving its
// field finds the vehicle that carries it.
TEST_F(WorkformVehicleTest, TheVehicleDataButtonSearchesByTheKeysTyped)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12444, 'Adatgomb Tulaj')"));
    seedCar(12443, QStringLiteral("WF0AXXGCDA7612443"), QStringLiteral("VEH-443"), 12444);
    int carId = 0;
    QString vin;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // setText() does not move the focus, so the check on leaving the plate does not run and
        // the button has to find the vehicle by itself.
        w->eb_lic_plate_num->setText(QStringLiteral("VEH-443"));
        // Whether the register comes up is not checked here. The handler only makes sure that it
        // would be closed again.
        OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 3000);
        QTest::mouseClick(w->b_cardatas, Qt::LeftButton);
        carId = w->State().carId;
        vin = w->eb_vin->text();
        dialogs.setDefaultAnswer(mrNo);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(carId, 12443) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(vin, QStringLiteral("WF0AXXGCDA7612443"));
}

// An own order number typed without a plate names a vehicle of the own stock: it needs no
// payer and no registration or validity dates; emptied again, the payer is required again.
TEST_F(WorkformVehicleTest, AnOwnOrderNumberWithoutAPlateNeedsNoPayer)
{
    login();
    // A control without a marker counts as not required, so the lambda can be asked about controls
    // that have none.
    const auto required = [](QWidget *control) {
        TZCustomRequiredField *marker = GetRequiredField(control);
        return marker && marker->Required();
    };
    // The starting values are the reverse of the expected ones, so each check depends on the
    // callback having read the form.
    bool payerAtFirst = false, payerTyped = true, payerEmptied = false, datesTyped = true;
    bool ownOrderShown = false;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ownOrderShown = w->own_ord_n->isVisible();
        payerAtFirst = required(w->ce_payer);
        // The site requires the roadworthiness date of every other vehicle.
        GetRequiredField(w->de_carvalid)->SetRequired(true);
        w->own_ord_n->setFocus();
        // The number is typed key by key, and the rule is read at once, without leaving the field:
        // it must follow the typing.
        QTest::keyClicks(w->own_ord_n, QStringLiteral("UH-12445"));
        payerTyped = required(w->ce_payer);
        // One date still required is enough to make this true. The roadworthiness date was made
        // required just above, so the check proves that the number lifts it and not merely that it
        // was never set.
        datesTyped = required(w->de_firstinstall) || required(w->de_carvalid) || required(w->de_greenvalid);
        // Selecting the whole number makes a single Backspace empty the field, which must bring
        // the payer's rule back.
        w->own_ord_n->selectAll();
        QTest::keyClick(w->own_ord_n, Qt::Key_Backspace);
        payerEmptied = required(w->ce_payer);
        dialogs.setDefaultAnswer(mrNo);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    // Asserted before the other values, as typing into a hidden field would say nothing about the
    // rule.
    ASSERT_TRUE(ownOrderShown) << "the demo's used-vehicle module shows the own order number";
    EXPECT_TRUE(payerAtFirst);
    EXPECT_FALSE(payerTyped);
    EXPECT_FALSE(datesTyped);
    EXPECT_TRUE(payerEmptied);
}

// The readings: an odometer below the repair order's last reading is asked about (No goes
// back to the field, Yes keeps it), and a hand-over odometer or engine hours below the
// arrival's are refused.
TEST_F(WorkformVehicleTest, ReadingsBelowTheLastAreQuestioned)
{
    login();
    // The order's arrival odometer is 1000, so the 900 typed in both rows below is a lower
    // reading.
    seedWorkform(12700, site(), 4, {4}, 100);
    // No sends the user back to the field, Yes lets the focus go on. The number itself stays in
    // both cases.
    const struct
    {
        int answer;
        bool focusBack;
    } cases[] = {{mrNo, true}, {mrYes, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        bool focusBack = false;
        double kept = 0;
        // Taken before the order is opened: the opening itself must add no message, or the count
        // of one below would not hold.
        const int before = int(dialogs.messages().size());
        open(12700, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // Queued before the Tab, as the question is asked and answered while the key is being
            // handled.
            dialogs.answerNext(c.answer);
            w->ce_kmno->setFocus();
            w->ce_kmno->selectAll();
            QTest::keyClicks(w->ce_kmno, QStringLiteral("900"));
            QTest::keyClick(w->ce_kmno, Qt::Key_Tab);
            focusBack = w->ce_kmno->hasFocus();
            kept = w->ce_kmno->Value();
        });
        EXPECT_EQ(dialogs.messages().mid(before).size(), 1) << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(focusBack, c.focusBack);
        // Even after No the field still holds 900; the user is returned to it, but the entry is
        // not taken away.
        EXPECT_EQ(kept, 900);
    }
    // The hand-over readings against the arrival's (odometer 1000, engine hours 500).
    serverSql(QStringLiteral("update workform set engine_hours_start = 500 where wkf_id = 12700"));
    // A row without a message is a reading that must be accepted. Against an arrival of 1000 km,
    // 800 is refused and 1200 taken; against 500 hours, 400 is refused and the equal 500 taken. 0
    // is taken too, although it is below 500.
    const struct
    {
        const char *field, *typed, *message;
    } handOvers[] = {
        {"ce_km_after_repair", "800", "javítás utáni km"},
        {"ce_km_after_repair", "1200", nullptr},
        {"ce_engine_end", "400", "átadáskori üzemóra"},
        {"ce_engine_end", "500", nullptr},
        {"ce_engine_end", "0", nullptr},
    };
    for (const auto &c : handOvers) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        QStringList shown;
        bool focusKept = false;
        const int before = int(dialogs.messages().size());
        open(12700, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // The table holds object names, so the field is looked up by name. The ASSERT after it
            // returns from the callback before a null pointer could be used.
            auto *field = w->findChild<TZCustomNumEdit *>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            QTest::keyClick(field, Qt::Key_Tab);
            shown = dialogs.messages().mid(before);
            focusKept = field->hasFocus();
        });
        // A refusal is exactly one matching message with the focus held in the field; an accepted
        // reading shows nothing and lets the focus go. The search ignores case and reads the
        // literal as UTF-8 because of its accents.
        if (c.message) {
            EXPECT_EQ(shown.filter(QString::fromUtf8(c.message), Qt::CaseInsensitive).size(), 1)
                << shown.join(u'|').toStdString();
            EXPECT_TRUE(focusKept);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_FALSE(focusKept);
        }
    }
}

// The vehicle's class and colour code show by name as the vehicle has them, and another
// colour of the list shows its name and is the one saved.
TEST_F(WorkformVehicleTest, TheVehiclesClassAndColourCodeShowByNameAndAreChosenFromTheirLists)
{
    login();
    // Colour 2 and class 1 are stored as keys; the form must turn them into the names checked
    // below.
    serverSql(
        QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner, colour_id, fajta) "
                       "values (12788, 'VF1CLASS000012788', 'CLS-788', 2, 2, 2, 1)"));
    // The added statement ties the order to the vehicle and gives it an advisor and an export
    // type, as the order is written again at the end.
    seedWorkform(
        12788, site(), 4, {4}, 788,
        QStringLiteral("update workform set car_id = 12788, advisor = 3, export_type = 1 where wkf_id = "
                       "12788"));
    QString colour, vehicleClass, otherColour;
    open(12788, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        colour = w->dbc_colourcode->Text();
        vehicleClass = w->dblcmbVehicleClass->Text();
        // Another colour of the list shows its name too and is the one saved.
        w->dbc_colourcode->SetKeyValue(3);
        otherColour = w->dbc_colourcode->Text();
        // Writing the order also writes the vehicle's row, which is where the new colour, key 3,
        // is read back from.
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(colour, QStringLiteral("Fekete"));
    EXPECT_EQ(otherColour, QStringLiteral("Ezüst metál"));
    EXPECT_EQ(vehicleClass, QStringLiteral("Kishaszonjármű"));
    EXPECT_EQ(serverValue(QStringLiteral("select colour_id from car where car_id = 12788")),
              QStringLiteral("3"));
}

// A brand chosen on the order becomes the session's where the site sells it and the brand
// is not fixed for the session: the advisors, work types and end voucher types are read
// again for it and the advisor stays chosen. The head repeats the brand and the plate.
TEST_F(WorkformVehicleTest, AChosenBrandBecomesTheSessionsWhereTheSiteSellsIt)
{
    // serverValue() gives a null as the text "<null>". The guard turns that back into a real null
    // and puts any other value in quotes.
    const QString flagBefore =
        serverValue(QStringLiteral("select flag from system_params where code = 'main_brand_required'"));
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id) values (2, 3)"));
    // The guard refers to flagBefore by reference, which holds because flagBefore is declared
    // first and so outlives it.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from site_brand where site_id = 2 and brand_id = 3"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(flagBefore == u"<null>" ? QStringLiteral("null") : u'\'' + flagBefore + u'\''));
    });
    // MAZDA is sold by the site and becomes the session's brand, id 3. FORD is not sold there, and
    // in the last row the setting fixes the session's brand, so in both the session must keep its
    // own.
    const struct
    {
        const char *brand;
        bool brandRequired;
        int sessionBrand; // 0: the session keeps its brand
    } cases[] = {{"MAZDA", false, 3}, {"FORD", false, 0}, {"MAZDA", true, 0}};
    int id = 13570;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.brand) + (c.brandRequired ? " required" : ""));
        // Written before the new login, so that the session of this pass starts with the setting
        // of its row.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(c.brandRequired ? QStringLiteral("'y'") : QStringLiteral("null")));
        // Torn down in this order before a fresh login(), so that the brand chosen in one pass
        // does not carry over to the next.
        base.reset();
        dm.reset();
        session.reset();
        login();
        // The user's site sells KIA and, for this case, MAZDA; the session works with KIA.
        dm->SetSessionBrand(2, true, 0);
        const int brandBefore = dm->CurrentBrandId();
        // The rows mean something only if the session starts from brand 2, which none of them
        // chooses.
        ASSERT_EQ(brandBefore, 2);
        // The user may look up the makes (TearDown clears the rights).
        SetUserRights(UserRights() + QStringLiteral(",car_params_view"));
        // A new order for each pass, from 13571 on, so no pass meets an order another one has
        // worked on.
        seedWorkform(++id, site(), 2, {2});
        // Taking the requests with true empties the log, so the later look at it covers this pass
        // only.
        s_server->requests(true);
        QString headBrand, headPlate;
        int advisorBefore = 0, advisorAfter = 0;
        TDataSource *listBefore = nullptr, *listAfter = nullptr, *fordList = nullptr;
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            advisorBefore = w->dbc_advice->KeyValue().toInt();
            // The list is compared by its data source. Another source after the choice means that
            // the advisors were switched to the brand's own list.
            listBefore = w->dbc_advice->ListSource();
            w->TBrand->setFocus();
            w->TBrand->selectAll();
            QTest::keyClicks(w->TBrand, QLatin1String(c.brand));
            // The head's brand chooses as the vehicle's does.
            QTest::mouseClick(w->e_show_brand->Button(), Qt::LeftButton);
            headBrand = w->e_show_brand->text();
            advisorAfter = w->dbc_advice->KeyValue().toInt();
            listAfter = w->dbc_advice->ListSource();
            fordList = w->dbc_advice_1->ListSource();
            // Typed elsewhere (the plate's own checks on leaving it are not this case's).
            w->eb_lic_plate_num->selectAll();
            w->eb_lic_plate_num->insert(QStringLiteral("MZD-357"));
            headPlate = w->e_show_lic_plate->text();
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(headBrand, QLatin1String(c.brand));
        // The head shows the plate together with the own order number; trimming keeps a separating
        // blank from mattering when there is no number.
        EXPECT_EQ(headPlate.trimmed(), QStringLiteral("MZD-357"));
        // Picks out the calls that switch the session's brand on the server; their first parameter
        // is the brand's id.
        const QList<QJsonArray> switched =
            qiro::test::paramsOf(s_server->requests(true), QStringLiteral("ClientSupportInterface.set_session_brand"));
        // Here the order shows the typed brand all the same, but the session does not follow: same
        // brand, no call to the server and the same list of advisors.
        if (c.sessionBrand == 0) {
            EXPECT_EQ(dm->CurrentBrandId(), brandBefore);
            EXPECT_TRUE(switched.isEmpty());
            EXPECT_EQ(listAfter, listBefore);
            continue;
        }
        EXPECT_EQ(dm->CurrentBrandId(), c.sessionBrand);
        EXPECT_EQ(dm->CurrentBrandName(), QLatin1String(c.brand));
        ASSERT_EQ(switched.size(), 1);
        EXPECT_EQ(switched.first().at(0).toInt(), c.sessionBrand);
        // The brand's own advisors, on both pages, with the one chosen kept.
        EXPECT_NE(listAfter, listBefore);
        // Both pages must hang on one and the same data source, or they could offer different
        // advisors.
        EXPECT_EQ(fordList, listAfter);
        EXPECT_EQ(advisorAfter, advisorBefore);
    }
}

// On an order only viewed the head's brand chooses nothing.
TEST_F(WorkformVehicleTest, TheHeadsBrandChoosesNothingOnAnOrderViewed)
{
    login();
    // The user has the right to look up makes, so it is the viewing that stops the choice and not
    // a missing right.
    SetUserRights(UserRights() + QStringLiteral(",car_params_view"));
    seedWorkform(13574, site(), 2, {2});
    bool softDisabled = false;
    QString brandBefore, brandAfter;
    s_server->requests(true);
    QList<qiro::test::ReferenceServer::Request> sent;
    open(13574, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        softDisabled = w->TBrand->SoftDisabled() || !w->TBrand->isEnabled();
        brandBefore = w->TBrand->text();
        // Emptied once more right before the click, as opening the order has sent requests of its
        // own.
        s_server->requests(true);
        QTest::mouseClick(w->e_show_brand->Button(), Qt::LeftButton);
        sent = s_server->requests(true);
        brandAfter = w->TBrand->text();
    });
    ASSERT_TRUE(m_shown);
    ASSERT_TRUE(softDisabled) << "a viewed order's vehicle is not changed";
    EXPECT_EQ(brandAfter, brandBefore);
    // value(0) gives an empty request when there is none, so the message can be built even when
    // the list is empty.
    EXPECT_TRUE(sent.isEmpty()) << sent.size() << " requests, the first " << sent.value(0).method.toStdString();
}

// On a Citroen site an order of the session's brand offers, and takes, the newer sheet;
// an order of another brand does not offer it.
TEST_F(WorkformVehicleTest, TheNewerCitroenSheetIsOfferedForTheSessionsBrand)
{
    // The brand and its link to the site are written before login(), so the session can be set to
    // it. The guard removes the link before the brand it refers to.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (13579, 'CITROEN')"));
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id) values (2, 13579)"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from site_brand where brand_id = 13579"));
        serverSql(QStringLiteral("delete from ncar_brand where brand_id = 13579"));
    });
    login();
    dm->SetSessionBrand(13579, true, 0);
    ASSERT_EQ(dm->CurrentBrandName(), QStringLiteral("CITROEN"));
    seedWorkform(13579, site(), 2, {2});
    bool shownAtFirst = true, shownCitroen = false, checkedCitroen = false, shownKia = true;
    QString caption;
    open(13579, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Visibility is asked relative to the form, so it tells the state of the box and its
        // parents, whatever the form's own state.
        shownAtFirst = w->chk_new_citroen_workform->isVisibleTo(w);
        // CITROEN comes first, so that KIA has a shown box to hide. The brand is only typed here
        // and not chosen with the button; the text alone must decide.
        for (const char *brand : {"CITROEN", "KIA"}) {
            w->TBrand->selectAll();
            w->TBrand->insert(QLatin1String(brand));
            if (QLatin1String(brand) == u"CITROEN") {
                shownCitroen = w->chk_new_citroen_workform->isVisibleTo(w);
                // The box must come up already ticked: the newer sheet is taken unless the user
                // unticks it.
                checkedCitroen = w->chk_new_citroen_workform->isChecked();
                caption = w->chk_new_citroen_workform->text();
            } else {
                shownKia = w->chk_new_citroen_workform->isVisibleTo(w);
            }
        }
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(shownAtFirst) << "the order's vehicle is not a Citroen";
    EXPECT_TRUE(shownCitroen);
    EXPECT_TRUE(checkedCitroen);
    EXPECT_EQ(caption, QStringLiteral("Új CITROEN munkalap forma"));
    EXPECT_FALSE(shownKia);
}

// A brand typed over is no longer the chosen one: the vehicle types of every brand are
// offered and the vehicle counts as changed; a brand chosen again offers its own types.
TEST_F(WorkformVehicleTest, ABrandTypedOverOffersEveryBrandsTypesUntilOneIsChosen)
{
    const QString flagBefore =
        serverValue(QStringLiteral("select flag from system_params where code = 'main_brand_required'"));
    // One type of MAZDA, brand 3, and one of FORD, brand 1, which is the brand seedCar() gives the
    // vehicle. Which of the two ids a list holds tells what it is filtered by.
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description, brand) values "
                             "(43201, 'M1', 'Mazda típus 43201', 3), (43202, 'F1', 'Ford típus 43202', 1)"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from car_type where cartype_id in (43201, 43202)"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(flagBefore == u"<null>" ? QStringLiteral("null") : u'\'' + flagBefore + u'\''));
    });
    // The session keeps its brand: only the lists follow the choice.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'"));
    login();
    SetUserRights(UserRights() + QStringLiteral(",car_params_view"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (43203, 'Márkateszt Tulaj')"));
    seedCar(43200, QStringLiteral("WF0AXXGCDA7643200"), QStringLiteral("MRK-432"), 43203);
    seedWorkform(43200, site(), 2, {2}, 432, QStringLiteral("update workform set car_id = 43200 where wkf_id = 43200"));
    // Collects the ids offered in the vehicle type list. It reads by row number through a const
    // dataset, so the form's current record does not move. No source, a closed dataset or a
    // missing field gives an empty set.
    const auto typeIds = [](Tworkform_frm *w) {
        QSet<int> ids;
        const TDataSet *rows = w->dbc_fcj_model->ListSource() ? w->dbc_fcj_model->ListSource()->DataSet() : nullptr;
        const TField *id = rows && rows->Active() ? rows->FindField(QStringLiteral("CARTYPE_ID")) : nullptr;
        for (int r = 0; id && r < rows->RecordCount(); ++r)
            ids << rows->ValueAt(r, id).toInt();
        return ids;
    };
    bool changedBefore = true, changedTyped = false;
    int brandRead = 0, brandTyped = -1, brandChosen = 0;
    QSet<int> typed, chosen;
    QString headTyped;
    open(43200, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        changedBefore = w->State().vehicleChanged;
        brandRead = w->State().brandId;
        // The head's brand only repeats the vehicle's.
        w->e_show_brand->setFocus();
        // Typing into the head's brand must have no effect: the field still reads FORD afterwards.
        QTest::keyClicks(w->e_show_brand, QStringLiteral("xy"));
        headTyped = w->e_show_brand->text();
        w->TBrand->setFocus();
        w->TBrand->selectAll();
        QTest::keyClicks(w->TBrand, QStringLiteral("MAZDA"));
        // Although the typed text is the name of a known brand, the id drops to 0 with the typing.
        // Only the button's choice gives it an id again, here 3.
        brandTyped = w->State().brandId;
        changedTyped = w->State().vehicleChanged;
        // With no brand chosen the list must hold both seeded types; after the choice 43201
        // remains and 43202 is gone.
        typed = typeIds(w);
        QTest::mouseClick(w->TBrand->Button(), Qt::LeftButton);
        brandChosen = w->State().brandId;
        chosen = typeIds(w);
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(changedBefore);
    EXPECT_EQ(headTyped, QStringLiteral("FORD"));
    EXPECT_EQ(brandRead, 1);
    EXPECT_EQ(brandTyped, 0);
    EXPECT_TRUE(changedTyped);
    EXPECT_TRUE(typed.contains(43201) && typed.contains(43202)) << typed.size();
    EXPECT_EQ(brandChosen, 3) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(chosen.contains(43201));
    EXPECT_FALSE(chosen.contains(43202));
}

// The head's plate takes ten typed characters, upper-cased, while it shows a longer plate
// and own order number whole; leaving it looks up the plate typed for a new order.
TEST_F(WorkformVehicleTest, TheHeadsPlateTakesTenTypedCharactersAndLooksUpThePlateOnLeaving)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (43211, 'Fejrendszám Tulaj')"));
    seedCar(43210, QStringLiteral("WF0AXXGCDA7643210"), QStringLiteral("HAB-4321"), 43211);
    QString typed, shown;
    int carId = 0;
    QString payer;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->e_show_lic_plate->setFocus();
        w->e_show_lic_plate->selectAll();
        // Twelve characters are typed and the field keeps the first ten in capitals:
        // "abc-123456xy" becomes "ABC-123456".
        QTest::keyClicks(w->e_show_lic_plate, QStringLiteral("abc-123456xy"));
        typed = w->e_show_lic_plate->text();
        // Set from the vehicle's own fields, the head may exceed its typing limit: "HAB-4321
        // SAJ-43210" is 18 characters long and must be shown uncut.
        w->own_ord_n->setText(QStringLiteral("SAJ-43210"));
        w->eb_lic_plate_num->setText(QStringLiteral("HAB-4321"));
        shown = w->e_show_lic_plate->text();
        // With the own order number gone, the head is left with the plate alone for the lookup.
        w->own_ord_n->clear();
        w->e_show_lic_plate->setFocus();
        // End and Backspace count as an edit by the user, and the Tab then leaves the field. The
        // vehicle expected is that of HAB-4321, so the Backspace must take no character of the
        // plate itself.
        QTest::keyClick(w->e_show_lic_plate, Qt::Key_End);
        QTest::keyClick(w->e_show_lic_plate, Qt::Key_Backspace);
        QTest::keyClick(w->e_show_lic_plate, Qt::Key_Tab);
        carId = w->State().carId;
        payer = w->ce_payer->text();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(typed, QStringLiteral("ABC-123456"));
    EXPECT_EQ(shown, QStringLiteral("HAB-4321 SAJ-43210"));
    EXPECT_EQ(carId, 43210) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(payer.contains(QStringLiteral("Fejrendszám Tulaj"))) << payer.toStdString();
}

// The shopping-list import is the Ford workshops' and takes a list onto an order that is
// saved and may be changed.
TEST_F(WorkformVehicleTest, TheShoppingListImportIsTheFordWorkshopsOnAnOrderBeingChanged)
{
    // For FORD the button is shown, but it can be used only on an order opened for changing. For
    // KIA it is hidden even then.
    const struct
    {
        const char *name;
        int brandId;
        const char *brand;
        bool modify, shown, enabled;
    } cases[] = {{"Ford, changed", 1, "FORD", true, true, true},
                 {"Ford, viewed", 1, "FORD", false, true, false},
                 {"Kia", 2, "KIA", true, false, false}};
    int id = 43220;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh login for each row keeps the brand set in one from reaching the next.
        base.reset();
        dm.reset();
        session.reset();
        login();
        dm->SetCurrentBrand(c.brandId, QLatin1String(c.brand));
        ++id;
        // The last argument grows with the id (43221 gives 221), so the three orders do not share
        // it.
        seedWorkform(id, site(), 2, {2}, id - 43000);
        // Both start as the opposite of the row's expectation, so they have to be read from the
        // form to pass.
        bool shown = !c.shown, enabled = !c.enabled;
        open(id, c.modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            QCoreApplication::processEvents();
            shown = w->btnECAT->isVisible();
            enabled = w->btnECAT->isEnabled();
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(shown, c.shown);
        // Whether a hidden button is enabled does not matter, so it is not checked.
        if (c.shown) {
            EXPECT_EQ(enabled, c.enabled);
        }
    }
}

} // namespace

// A new repair order of a known vehicle keeps the vehicle's data it does not touch: the
// fuel (or the one its engine type prescribes, with the message), a production year
// without a month, the registration number, the high-voltage mark, the colour code and
// the guarantee dates are read in whole, and the saved vehicle row holds them as before; the order
// opened again shows its fuel.
TEST_F(WorkformVehicleTest, ANewOrderKeepsTheVehiclesFuelAndYearOnlyProductionDate)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18695, 'Üzemanyagteszt Ede')"));
    // Both vehicles are stored with fuel 2. The first has no engine type and keeps it; the engine
    // type of the second prescribes fuel 1, so the form must show "Benzin", tell the user and save
    // 1.
    const struct
    {
        const char *name;
        int car;
        const char *motorType;
        int storedFuel;
        const char *fuelShown;
        bool message;
    } cases[] = {{"the vehicle's own fuel", 18696, "", 2, "Dízel", false},
                 {"the engine type's fuel", 18697, "1.6 Duratec", 1, "Benzin", true}};
    // Puts the columns that must survive into one text to compare before and after. The coalesce
    // calls keep one null from turning the whole concatenation into null, and the dates are cut to
    // their first ten characters, so the time does not matter.
    const QString row = QStringLiteral(
        "select coalesce(fuel_id, 'null') || '|' || coalesce(product_date, 'null') || '|' || "
        "coalesce(org_number, 'null') || '|' || coalesce(high_voltage, 'null') || '|' || "
        "coalesce(substr(extra_gar_date, 1, 10), 'null') || '|' || coalesce(substr(assistance_date, 1, 10), 'null') "
        "|| '|' || coalesce(colour_id, 'null') from car where car_id = %1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve fixed characters and the five-digit id make a VIN of the full 17.
        const QString vin = QStringLiteral("WF0AXXGCDA76%1").arg(c.car);
        seedCar(c.car, vin, QStringLiteral("FUE-%1").arg(c.car % 1000), 18695);
        // nullif() stores a null for the empty engine type of the first row, so that this vehicle
        // truly has none.
        serverSql(QStringLiteral("update car set fuel_id = 2, product_date = '2014', motor_type = nullif('%2', ''), "
                                 "org_number = 'ORG-%1', high_voltage = 'y', extra_gar_date = '2027-03-31 00:00:00', "
                                 "assistance_date = '2027-04-30 00:00:00', colour_id = 3 where car_id = %1")
                      .arg(c.car)
                      .arg(QLatin1String(c.motorType)));
        const QString before = serverValue(row.arg(c.car));
        // Proves the starting point, since the check after saving would mean little if the data
        // had not been stored like this.
        ASSERT_EQ(before, QStringLiteral("2|2014|ORG-%1|y|2027-03-31|2027-04-30|3").arg(c.car));
        QString fuel;
        bool yearOnly = false, fuelLocked = false, saved = false;
        int id = 0;
        // The log is emptied for each row, as the engine type's message of one must not be found
        // in the other.
        dialogs.clear();
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->eb_vin->setFocus();
            w->eb_vin->insert(vin);
            OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            fuel = w->aFuel->text();
            fuelLocked = w->aFuel->SoftDisabled();
            yearOnly = w->cb_product_date_only_year->isChecked();
            // Only the order's own data is filled in. Nothing of the vehicle is touched apart from
            // the odometer, which is not among the compared columns.
            w->dbc_wptype->SetKeyValue(1);
            w->dbc_worktype->SetKeyValue(1);
            w->dbc_export_type->SetKeyValue(1);
            w->ce_kmno->SetValue(61000);
            saved = w->write_workform();
            // Read after the write, so that the order can be opened again by the id it was saved
            // under.
            id = w->State().workOrderId;
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        ASSERT_TRUE(saved) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(fuel, QString::fromUtf8(c.fuelShown));
        EXPECT_EQ(fuelLocked, c.message) << "an engine type's fuel is not typed over";
        EXPECT_TRUE(yearOnly);
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("A motortípusban megadott üzemanyag")),
                  c.message)
            << dialogs.messages().join(u'|').toStdString();
        // The same text as before the save except for the fuel, which is 2 for the first vehicle
        // and 1 for the second.
        EXPECT_EQ(serverValue(row.arg(c.car)),
                  QStringLiteral("%1|2014|ORG-%2|y|2027-03-31|2027-04-30|3").arg(c.storedFuel).arg(c.car));

        // The order opened again shows the fuel the vehicle now has.
        QString reopened;
        open(id, false, [&](Tworkform_frm *w) { reopened = w->aFuel->text(); });
        EXPECT_EQ(reopened, QString::fromUtf8(c.fuelShown));
    }
}

// An order opened to be changed whose vehicle's fuel differs from the one its engine type
// prescribes: the message tells it, the field shows the engine type's fuel and stays locked
// after the status's fields are enabled, so it is not typed over. A production date of a
// year alone shows as the year, the box ticked; unticked the field takes a year and month.
TEST_F(WorkformVehicleTest, AnOrderOpenedToChangeKeepsTheEngineTypesFuelLockedAndAYearAsAYear)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18791, 'Motortípus Márta')"));
    seedCar(18792, QStringLiteral("WF0AXXGCDA7618792"), QStringLiteral("MTF-792"), 18791);
    // The stored fuel 2 disagrees with the one the engine type prescribes, which is what raises
    // the message when the order is opened.
    serverSql(QStringLiteral("update car set fuel_id = 2, product_date = '2014', motor_type = '1.6 Duratec' "
                             "where car_id = 18792"));
    seedWorkform(18793, site(), 4, {4}, 1879);
    serverSql(QStringLiteral("update workform set car_id = 18792, payer = 18791, owner = 18791 where wkf_id = 18793"));
    QString fuel, productDate, monthDate;
    bool fuelLocked = false, yearOnly = false, otherLocked = true;
    dialogs.clear();
    open(18793, true, [&](Tworkform_frm *w) {
        fuel = w->aFuel->text();
        fuelLocked = w->aFuel->SoftDisabled();
        // The engine's serial number serves as the counterpart: it must be open for changes, so
        // the lock on the fuel is its own and not that of the whole page.
        otherLocked = w->eb_motorserial->SoftDisabled();
        yearOnly = w->cb_product_date_only_year->isChecked();
        productDate = w->dePRODUCT_DATE->text();
        // The click takes the tick off, and the field changes from "2014." to "2014.01": a year
        // alone becomes January of that year.
        QTest::mouseClick(w->cb_product_date_only_year, Qt::LeftButton);
        monthDate = w->dePRODUCT_DATE->text();
    });
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A motortípusban megadott üzemanyag")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(fuel, QStringLiteral("Benzin"));
    EXPECT_FALSE(otherLocked) << "the order's status lets its vehicle data be changed";
    EXPECT_TRUE(fuelLocked) << "the engine type's fuel is not typed over";
    EXPECT_TRUE(yearOnly);
    EXPECT_EQ(productDate, QStringLiteral("2014."));
    EXPECT_EQ(monthDate, QStringLiteral("2014.01"));
}

// A vehicle read on a new order brings its own invoice footer: the footer buttons of the
// payer sheets turn red over it, and a vehicle without one leaves them black.
TEST_F(WorkformVehicleTest, AVehiclesInvoiceFooterComesWithItOnANewOrder)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18720, 'Láblécteszt Lili')"));
    const struct
    {
        const char *name;
        int car;
        const char *footer;
        bool red;
    } cases[] = {{"a vehicle with a footer", 18721, "Flottaszerződés 2027/14", true},
                 {"a vehicle without one", 18722, "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString vin = QStringLiteral("WF0AXXGCDA76%1").arg(c.car);
        seedCar(c.car, vin, QStringLiteral("FOO-%1").arg(c.car % 1000), 18720);
        // An empty footer is stored as null, so the second vehicle has none rather than an empty
        // one.
        serverSql(QStringLiteral("update car set service_invoice_memo = nullif('%2', '') where car_id = %1")
                      .arg(c.car)
                      .arg(QString::fromUtf8(c.footer)));
        QColor sheet, insurer;
        int carId = 0;
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->eb_vin->setFocus();
            w->eb_vin->insert(vin);
            OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            carId = w->State().carId;
            const auto *sheetButton = w->findChild<TZButton *>(QStringLiteral("btnInvFooterText"));
            const auto *insurerButton = w->findChild<TZButton *>(QStringLiteral("btnInvFooterTextInsur"));
            // Both buttons are found by name and must exist before their colours are read.
            ASSERT_TRUE(sheetButton && insurerButton);
            sheet = sheetButton->palette().color(QPalette::ButtonText);
            insurer = insurerButton->palette().color(QPalette::ButtonText);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        // Asserted before the colours: black buttons would also be seen if no vehicle had been
        // read, and the second row would pass for the wrong reason.
        ASSERT_EQ(carId, c.car) << dialogs.messages().join(u'|').toStdString();
        const QColor expected = c.red ? QColor(255, 0, 0) : QColor(Qt::black);
        EXPECT_EQ(sheet, expected);
        EXPECT_EQ(insurer, expected);
    }
}

// The vehicle's own order number fills the empty field of an order for the own stock
// (origin 2 or 3) only; a customer's order takes none.
TEST_F(WorkformVehicleTest, TheVehiclesOwnOrderNumberFillsAnOwnStockOrder)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18730, 'Rendelésszámteszt Rita')"));
    // A null origin is read as the word null, so the value fits unquoted into the restoring
    // statement whether it was a number or not.
    const QString origin = serverValue(QStringLiteral("select coalesce(car_orign_id, 'null') from prefix where "
                                                      "prefix_value = 'MU'"));
    const auto restore = qScopeGuard([&origin] {
        serverSql(QStringLiteral("update prefix set car_orign_id = %1 where prefix_value = 'MU'").arg(origin));
    });
    // The origin belongs to the order's prefix and not to the vehicle. All three vehicles carry a
    // number, but it may appear only under origins 2 and 3.
    const struct
    {
        const char *name;
        int car, origin;
        const char *shown;
    } cases[] = {{"a used vehicle of the own stock", 18731, 2, "RSZ-18731"},
                 {"a new vehicle of the own stock", 18732, 3, "RSZ-18732"},
                 {"a customer's vehicle", 18734, 1, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString vin = QStringLiteral("WF0AXXGCDA76%1").arg(c.car);
        seedCar(c.car, vin, QStringLiteral("ORD-%1").arg(c.car % 1000), 18730);
        serverSql(QStringLiteral("update car set order_number = 'RSZ-%1' where car_id = %1").arg(c.car));
        // Changed before the order is opened, because the new order is opened under this very
        // prefix.
        serverSql(QStringLiteral("update prefix set car_orign_id = %1 where prefix_value = 'MU'").arg(c.origin));
        QString shown;
        int carId = 0;
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->eb_vin->setFocus();
            w->eb_vin->insert(vin);
            OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            carId = w->State().carId;
            shown = w->own_ord_n->text();
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        // The customer's row expects an empty field, which an order without a vehicle would show
        // as well, so the vehicle is confirmed first.
        ASSERT_EQ(carId, c.car) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}
