// The advance booking window's vehicle block against the reference server: catalogue
// texts, engine, car type, colour, dates and kilometres shown from the vehicle, saved
// with the booking and read back; a retyped VIN forgets them; Insert on the colour list.
#include "schedulefixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/advbooking.h"
#include "vehicles/register/vhcform.h"
#include "repairorder/neighbours.h"
#include "shell/neighbourservices.h"
#include "crm/tasklinkhooks.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"
#include "languagefilescope.h"

using qiro::test::OnModal;

#include <QButtonGroup>
#include <QComboBox>
#include <QJsonArray>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>

using scheduletest::ScheduleSuite;

namespace {

// Ids must have five digits and differ in their last three: the first keeps the VIN at 17
// characters, the second keeps the plates apart.
class AdvBookingVehicle : public ScheduleSuite
{
protected:
    // A vehicle with its catalogue texts, engine, colour, dates and kilometres (no service
    // interval) and an open booking of it.
    void seed(int id)
    {
        // For 15461 the plate is VHC-461 (15461 % 1000) and the VIN WF0AXXGCDA15461X1, 10 + 5 + 2
        // characters. Payer and owner are both customer 1. No car_valid and a service_time of 0
        // are given on purpose; the first case checks how such gaps are shown.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer, owner, modell, felszereltseg, "
                                 "kivitel, motor_type, motor_serial, colour_id, colour, product_date, first_install_date, "
                                 "avarage_usage, service_time) values (%1, 'VHC-%2', 'WF0AXXGCDA%1X1', 1, 1, 'Focus', "
                                 "'Trend', 'Kombi', 'M1DA', 'ENG%1', 2, 'Fekete', '2019', '2019-05-02', 15000, 0)")
                      .arg(id)
                      .arg(id % 1000));
        // The booking has the id of its car and gets no job rows, which matters on saving: without
        // jobs the work type has to be chosen again.
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, car_id, cus_id, advisor, book_date, "
                                 "status, cre_usr, cus_memo, worktype_id) values (%1, %2, %1, 1, 3, '2031-05-05 08:00:00', "
                                 "1, 3, 'Szerviz', 1)")
                      .arg(id)
                      .arg(dm->CurrentSiteId()));
    }

    // Logs in before seeding, since the booking's site is read from dm. The booking is loaded by
    // the explicit read_head, so a case may change rows on the server afterwards and call it
    // again.
    std::unique_ptr<TADV_BOOKING_FRM> open(TAdvBookingEdit &request, int id)
    {
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
        seed(id);
        request.bookingId = id;
        auto form = std::make_unique<TADV_BOOKING_FRM>(request);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->read_head();
        form->button_enabled();
        return form;
    }
};

} // namespace

TEST_F(AdvBookingVehicle, TheVehiclesCatalogueColourDatesAndKilometresAreShownSavedWithTheBookingAndReadBack)
{
    TAdvBookingEdit request;
    auto form = open(request, 15461);
    EXPECT_EQ(form->TModel->text(), QStringLiteral("Focus"));
    EXPECT_EQ(form->TType->text(), QStringLiteral("Trend"));
    EXPECT_EQ(form->TDesign->text(), QStringLiteral("Kombi"));
    EXPECT_EQ(form->e_motorcode->text(), QStringLiteral("M1DA"));
    EXPECT_EQ(form->e_motorserial->text(), QStringLiteral("ENG15461"));
    EXPECT_EQ(form->cdb_colour->currentData().toInt(), 2);
    EXPECT_EQ(form->e_colour->text(), QStringLiteral("Fekete"));
    EXPECT_EQ(form->e_prodyear->text(), QStringLiteral("2019"));
    EXPECT_EQ(qiro::ToOptionalQDate(form->de_firstinstall->Date()), QDate(2019, 5, 2));
    // The seeded car has no car_valid, and the empty edit has to read as an invalid date and not
    // as some default day.
    EXPECT_FALSE(qiro::ToOptionalQDate(form->de_carvalid->Date()).isValid());
    EXPECT_EQ(form->ce_avarageusage->value(), 15000);
    // The car was stored with 0. The form shows 20000 in its place, and the save below writes that
    // shown value to the car.
    EXPECT_EQ(form->ce_servicetime->value(), 20000) << "the site's default service interval";
    // Entry 1 is picked further down, so the list needs at least one car type besides the entry at
    // index 0.
    ASSERT_GT(form->cdb_model->count(), 1) << "the session brand's car types";

    // A booking without jobs asks for its work type again.
    form->cdb_worktype->setCurrentIndex(form->cdb_worktype->findData(1));
    form->e_colour->setText(QStringLiteral("Éjfekete"));
    form->cdb_colour->setCurrentIndex(form->cdb_colour->findData(3));
    form->cdb_model->setCurrentIndex(1);
    // The id is taken from the list, so the case does not depend on which car type comes first.
    const int carType = form->cdb_model->currentData().toInt();
    form->de_carvalid->SetDate(qiro::ToDateTime(QDate(2032, 1, 31)));
    form->ce_avarageusage->setValue(18000);
    form->e_motorserial->setText(QStringLiteral("ENG-NEW"));
    form->b_okClick();
    // A refused save says why in a dialog, so the collected messages are printed with the failure.
    ASSERT_TRUE(form->Changed()) << dialogs.messages().join(u'|').toStdString();
    // One string compares the edited fields and the untouched ones together: a save that dropped
    // the model or the engine code would fail here just as one that missed the new colour. substr
    // cuts the dates to their first 10 characters, without the time.
    EXPECT_EQ(serverValue(QStringLiteral("select colour || '|' || colour_id || '|' || cartype_id || '|' || "
                                         "substr(car_valid, 1, 10) || '|' || avarage_usage || '|' || service_time || '|' || "
                                         "motor_serial || '|' || modell || '|' || felszereltseg || '|' || kivitel || '|' || "
                                         "motor_type || '|' || substr(first_install_date, 1, 10) from car where car_id = 15461")),
              QStringLiteral("Éjfekete|3|%1|2032-01-31|18000|20000|ENG-NEW|Focus|Trend|Kombi|M1DA|2019-05-02").arg(carType));
    // Read back with the booking.
    EXPECT_EQ(form->cdb_model->currentData().toInt(), carType);
    // The form is still open after the save, so these values show what it holds once the booking
    // has been written.
    EXPECT_EQ(qiro::ToOptionalQDate(form->de_carvalid->Date()), QDate(2032, 1, 31));
}

TEST_F(AdvBookingVehicle, ARetypedVinForgetsTheWholeVehicleAndItsCustomers)
{
    TAdvBookingEdit request;
    auto form = open(request, 15463);
    ASSERT_EQ(form->CarId(), 15463);
    form->e_vin->setFocus();
    // end(false) puts the cursor behind the last character with nothing selected, so Backspace
    // takes away exactly one character. That small edit is already enough for the vehicle to be
    // dropped.
    form->e_vin->end(false);
    QTest::keyClick(form->e_vin, Qt::Key_Backspace);
    // Id 0 stands for no vehicle. The checks below go through the fields the vehicle had filled,
    // because a leftover text could be saved with the next vehicle.
    EXPECT_EQ(form->CarId(), 0);
    EXPECT_TRUE(form->e_licplate->text().isEmpty());
    // The fields are checked in a loop, so a failure prints the object name of the edit that kept
    // its text.
    for (QLineEdit *e : {form->TModel, form->TType, form->TDesign, form->e_motorcode, form->e_motorserial,
                         form->e_colour, form->e_prodyear, form->e_payer, form->e_owner})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // Index 0 is the entry without a colour; the seeded car had colour 2.
    EXPECT_EQ(form->cdb_colour->currentIndex(), 0);
    EXPECT_FALSE(qiro::ToOptionalQDate(form->de_firstinstall->Date()).isValid());
    EXPECT_EQ(form->ce_avarageusage->value(), 0);
    EXPECT_EQ(form->PayerId(), 0);
}

TEST_F(AdvBookingVehicle, InsertOnTheColourListOpensTheColourRegisterAndTakesTheNewColour)
{
    TAdvBookingEdit request;
    auto form = open(request, 15465);
    // Set up before the colour is inserted, so the row is removed from the shared code list
    // however the case ends.
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from code_list where list_name = 'colour' and item_id = 15465")); });
    int askedFor = -1;
    // Stands in for the colour register: it notes the colour it was opened with, adds a new one on
    // the server and returns its id as the choice.
    TSlotOverride colours(TRepairOrderNeighbours::ChooseColourCodeSlot(),
                          [&askedFor](QWidget *, int current, bool, bool) {
                              askedFor = current;
                              serverSql(QStringLiteral("insert into code_list (list_name, item_id, code, description) "
                                                       "values ('colour', 15465, 'TKK', 'Tesztkék')"));
                              return 15465;
                          });
    form->cdb_colour->setFocus();
    QTest::keyClick(form->cdb_colour, Qt::Key_Insert);
    EXPECT_EQ(askedFor, 2) << "the vehicle's colour";
    // 15465 was not in the list when the form filled it, so it can be selected only if the list
    // was loaded again after the register closed.
    EXPECT_EQ(form->cdb_colour->currentData().toInt(), 15465) << "the list read again";
    EXPECT_EQ(form->cdb_colour->currentText(), QStringLiteral("Tesztkék"));
}

TEST_F(AdvBookingVehicle, ATypedModelIsLookedUpOnLeavingAndTheModelTextIsComposedFromTheCatalogue)
{
    TAdvBookingEdit request;
    // open() logs in with its own set of rights, so the wider set has to be given after it.
    auto form = open(request, 15467);
    // The catalogue's lists need their viewing right.
    SetUserRights(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,CAR_PARAMS_VIEW,"));
    // The seeded car has no brand text, and the model is looked up within a brand, so one is
    // filled in first.
    form->TBrand->setText(QStringLiteral("FORD"));
    // Focus events reach the edits only in an active window. An exposed window is not enough here,
    // as the lookup hangs on leaving the field.
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    form->TModel->setFocus();
    form->TModel->clear();
    // Typed key by key, because setText does not count as an edit by the user in a QLineEdit.
    QTest::keyClicks(form->TModel, QStringLiteral("Kuga"));
    // Leaving the edit finds the one model of that name without a list.
    QString listShown;
    // Catches a dialog of whatever class, notes its name and closes it. An unwanted list then
    // shows up as a readable failure and not as a case that waits for input.
    qiro::test::OnModal<QDialog> list([&listShown](QDialog *d) {
        listShown = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    }, 3000);
    form->TType->setFocus();
    EXPECT_TRUE(listShown.isEmpty()) << listShown.toStdString();
    EXPECT_EQ(form->TModel->text(), QStringLiteral("Kuga"));
    // The parts come from four edits: FORD and Kuga as entered here, Kombi and Trend as seeded.
    // The order differs from that of the fields, with the design before the type.
    EXPECT_EQ(form->ce_model->text(), QStringLiteral("FORD Kombi Trend Kuga")) << "brand, design, type and model";
    // Leaving a text as it was loaded looks nothing up.
    form->TDesign->setFocus();
    // Two more fields are left without having been edited. The handler is still active, so a
    // lookup that opened a list here would be recorded in listShown.
    form->e_motorcode->setFocus();
    form->e_motorserial->setFocus();
    EXPECT_TRUE(listShown.isEmpty()) << listShown.toStdString();
}

TEST_F(AdvBookingVehicle, TheCustomersAddressesAreShownAndFollowAChosenOwnerAndTheOrdererWaitsForAPayer)
{
    // Three customers with different streets, so an address found in a memo says whose it is.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_tel) values "
                             "(15481, 'Fizető Ferenc', '1111', 'Budapest', 'Fő utca 1.', '+3611111111'), "
                             "(15482, 'Tulaj Tamás', '6720', 'Szeged', 'Kárász utca 2.', NULL), "
                             "(15483, 'Új Ubul', '9021', 'Győr', 'Baross út 3.', NULL)"));
    TAdvBookingEdit request;
    auto form = open(request, 15469);
    // open() has already seeded and loaded the booking with customer 1, so the rows are changed on
    // the server and loaded again with read_head.
    serverSql(QStringLiteral("update car set payer = 15481, owner = 15482 where car_id = 15469"));
    serverSql(QStringLiteral("update advanced_booking set cus_id = 15481 where adv_book_id = 15469"));
    form->read_head();
    EXPECT_TRUE(form->m_payer->toPlainText().contains(QStringLiteral("Fő utca 1.")))
        << form->m_payer->toPlainText().toStdString();
    EXPECT_TRUE(form->m_payer->toPlainText().contains(QStringLiteral("Budapest")));
    EXPECT_TRUE(form->m_owner->toPlainText().contains(QStringLiteral("Kárász utca 2.")));
    EXPECT_TRUE(form->b_order->isEnabled()) << "a payer is chosen";

    // The hook gives its answer in two ways, the name through the text reference and the id as the
    // return value; both must belong to the same customer.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Új Ubul");
        return 15483;
    });
    QTest::mouseClick(form->b_owner, Qt::LeftButton);
    EXPECT_EQ(form->e_owner->text(), QStringLiteral("Új Ubul"));
    EXPECT_TRUE(form->m_owner->toPlainText().contains(QStringLiteral("Baross út 3."))) << "the new owner's address";
    // In the seeded rows payer and owner were one customer, but here they differ, so a new owner
    // must not carry over to the payer.
    EXPECT_TRUE(form->m_payer->toPlainText().contains(QStringLiteral("Fő utca 1."))) << "the payer stays";

    // Without a payer there is no ordering customer to choose.
    form->e_payer->setFocus();
    form->e_payer->selectAll();
    // The payer's text is emptied first, then the VIN is shortened, which by itself forgets the
    // vehicle and its customers. The checks come after both steps and describe their joint result.
    QTest::keyClick(form->e_payer, Qt::Key_Backspace);
    form->e_vin->setFocus();
    QTest::keyClick(form->e_vin, Qt::Key_Backspace);
    EXPECT_EQ(form->PayerId(), 0);
    EXPECT_FALSE(form->b_order->isEnabled());
    EXPECT_TRUE(form->m_payer->toPlainText().isEmpty());
}

TEST_F(AdvBookingVehicle, ATypedCustomerIsChosenOnLeavingOrAtTheSitesLengthButNotOnTheWayToClose)
{
    // The parameter belongs to the whole site, so its old value is kept and put back when the case
    // ends.
    const QString before =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'"));
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'auto_cussearch_char'"));
    // serverValue reports a null column as the text <null>, which is no SQL; the guard turns it
    // into null before writing it back. It holds a copy of the old value, not a reference.
    const auto unset = qScopeGuard([before] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'auto_cussearch_char'")
                      .arg(before == QLatin1String("<null>") ? QStringLiteral("null") : before));
    });
    TAdvBookingEdit request;
    auto form = open(request, 15471);
    // The window must be active, since half of this case is about what happens when an edit loses
    // the focus.
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    QStringList asked;
    // Returns 0, that is no choice, and leaves the text alone, so the typed name stays in the edit
    // and stays unresolved.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        return 0;
    });
    // The fourth typed character opens the search.
    form->e_owner->setFocus();
    // The seeded owner's name has to go first, as the length of the whole text decides when the
    // search opens.
    form->e_owner->clear();
    QTest::keyClicks(form->e_owner, QStringLiteral("Kovacs"));
    // Six characters are typed and the search opens once, at the fourth with "Kova"; the fifth and
    // sixth do not open it again.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kova")});
    // Leaving the typed owner without a choice asks again; leaving for Close does not.
    form->e_vin->setFocus();
    // The second question comes from leaving the edit and carries the full "Kovacs". The third
    // departure below goes to the Close button, and the count stays at 2.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.value(1), QStringLiteral("Kovacs"));
    form->e_owner->setFocus();
    form->b_close->setFocus();
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(AdvBookingVehicle, InAnIvecoSessionLeavingTheVinTakesTheCarTypeOfTheIvecoTable)
{
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (15490, 'IVECO')"));
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description, brand, def_cat) values "
                             "(15491, 'IV', 'Daily 15491', 15490, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CAR_TYPE', 1, 15491, 'Daily 15491')"));
    // The table is keyed by the end of the VIN: 5491234 is the last seven characters of the
    // ZCFC35A00X5491234 typed below.
    serverSql(QStringLiteral("insert into iveco_vin (telaio, cartype_id) values ('5491234', 15491)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // Set before the form is built, so that its list of car types is filled for this brand.
    dm->SetCurrentBrand(15490, QStringLiteral("Iveco"));
    TAdvBookingEdit request;
    // With no bookingId the form starts a new booking, so no stored vehicle fills in the car type
    // before the VIN is typed.
    request.licencePlate = QStringLiteral("IVE-491");
    TADV_BOOKING_FRM form(request);
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    // A car type that is missing from the list could not be selected, and the later check would
    // then fail for another reason than the lookup.
    ASSERT_GE(form.cdb_model->findData(15491), 0) << "the IVECO brand's car types";
    form.e_vin->setFocus();
    QTest::keyClicks(form.e_vin, QStringLiteral("ZCFC35A00X5491234"));
    // Typing does not settle the car type; moving the focus out of the VIN is what starts the
    // lookup.
    form.ce_model->setFocus();
    EXPECT_EQ(form.cdb_model->currentData().toInt(), 15491);
    // Another session brand leaves the car type alone.
    form.cdb_model->setCurrentIndex(0);
    // The VIN is still in the edit and would match again, so the car type staying at 0 shows that
    // the brand decides whether the table is used.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    form.e_vin->setFocus();
    form.ce_model->setFocus();
    EXPECT_EQ(form.cdb_model->currentData().toInt(), 0);
}

TEST_F(AdvBookingVehicle, ANewBookingStartsWithTheCallersPlateVinAndAppointmentOnBothPages)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    TAdvBookingEdit request;
    // Plate and VIN are given in small letters on purpose; the window is expected to show them in
    // capitals.
    request.licencePlate = QStringLiteral("new-474");
    request.vin = QStringLiteral("wf0axxgcda15474x1");
    request.adviserId = 3;
    request.appointment = QDateTime(QDate(2031, 6, 2), QTime(10, 30));
    bool checked = false;
    // EditAdvBooking runs the window modally and returns after it is gone, so the fields have to
    // be checked inside this callback. The flag checked proves afterwards that the callback ran.
    OnModal<TADV_BOOKING_FRM> window([&](TADV_BOOKING_FRM *w) {
        checked = true;
        EXPECT_EQ(w->e_licplate->text(), QStringLiteral("NEW-474"));
        EXPECT_EQ(w->e_vin->text(), QStringLiteral("WF0AXXGCDA15474X1"));
        EXPECT_EQ(w->de_note_1->text(), QStringLiteral("2031.06.02"));
        EXPECT_EQ(w->dp_note_1->text(), QStringLiteral("10:30"));
        EXPECT_FALSE(w->cdb_foreman->isEnabled()) << "the caller's adviser";
        EXPECT_FALSE(w->b_service_history->isEnabled());
        w->reject();
    });
    EXPECT_FALSE(EditAdvBooking(request));
    EXPECT_TRUE(checked);
    // A rejected new booking gets no id, so the caller can see that there is nothing to open.
    EXPECT_EQ(request.bookingId, 0);
}

TEST_F(AdvBookingVehicle, AChangedPayerLeavesAnotherOwnerAloneAndTheSamePayerAgainReadsTheSavedBookingBack)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_address) values (15491, 'Régi Fizető', "
                             "'Első utca 1.'), (15492, 'Más Tulaj', 'Második utca 2.'), (15493, 'Új Fizető', "
                             "'Harmadik utca 3.')"));
    TAdvBookingEdit request;
    auto form = open(request, 15491);
    // Payer and owner are made different customers. The 'r' is the stored form of the partial VAT
    // reclaim and selects button 1; a 'y' in the next case selects button 2.
    serverSql(QStringLiteral("update car set payer = 15491, owner = 15492, return_tax = 'r' where car_id = 15491"));
    serverSql(QStringLiteral("update advanced_booking set cus_id = 15491 where adv_book_id = 15491"));
    form->read_head();
    ASSERT_EQ(form->PayerId(), 15491);
    EXPECT_EQ(form->rgp_return_tax_items->checkedId(), 1) << "partly reclaimable";

    int offered = 15493;
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&offered](QWidget *, int, QString &text, int) {
        text = offered == 15493 ? QStringLiteral("Új Fizető") : QStringLiteral("Régi Fizető");
        return offered;
    });
    // The first choice replaces 15491 with 15493 in the form alone. Nothing is saved, so the
    // server still has 15491, and the second click relies on that.
    QTest::mouseClick(form->b_payer, Qt::LeftButton);
    EXPECT_EQ(form->PayerId(), 15493);
    EXPECT_EQ(form->e_owner->text(), QStringLiteral("Más Tulaj")) << "the owner is another customer";
    EXPECT_TRUE(form->m_payer->toPlainText().contains(QStringLiteral("Harmadik utca 3.")));
    // The same payer once more: the booking as saved, its own payer again.
    QTest::mouseClick(form->b_payer, Qt::LeftButton);
    EXPECT_EQ(form->PayerId(), 15491);
    EXPECT_EQ(form->e_payer->text(), QStringLiteral("Régi Fizető"));
    EXPECT_TRUE(form->m_payer->toPlainText().contains(QStringLiteral("Első utca 1.")));
}

TEST_F(AdvBookingVehicle, AChosenVehicleBringsItsVatReclaimAndItsCustomersVersionsToTheSave)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,CAR_INFO,"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (15495, 'Verzió Vilma')"));
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name) values (15495, 15495, "
                             "'Verzió Vilma')"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer, owner, return_tax, stock_type, "
                             "car_guid, ref_id, brand_id) values (15495, 'VER-495', 'WF0AXXGCDA15495X1', 15495, 15495, 'y', 0, "
                             "'7E1C0A52-0000-4000-8000-000000015495', 15495, 1)"));
    // The expected version is taken from the server's own function and compared with 15495 further
    // down, so the parameters are not checked against an empty or missing result.
    const QString version = serverValue(QStringLiteral("select cusver(15495) from dual"));
    TAdvBookingEdit request;
    // Only the plate is given, so the vehicle with its customers and VAT reclaim has to come from
    // the search and not from a stored booking.
    request.licencePlate = QStringLiteral("VER-495");
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    {
        // A new booking takes the one vehicle of the plate without showing the register.
        OnModal<TfrmVHC> never([](TfrmVHC *w) { w->reject(); }, 5000);
        // The handler above would close the register if it opened. That it was not needed shows
        // that the single match was taken directly.
        QTest::mouseClick(form.b_car, Qt::LeftButton);
        EXPECT_FALSE(never.answered());
    }
    ASSERT_EQ(form.CarId(), 15495) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(form.rgp_return_tax_items->checkedId(), 2) << "fully reclaimable";
    form.m_usernotes->setPlainText(QStringLiteral("Olajcsere"));
    // Reading with true also empties the log, so what is collected after the click on OK belongs
    // to the save and not to loading the form.
    s_server->requests(true);
    QTest::mouseClick(form.b_ok, Qt::LeftButton);
    QMap<QString, QString> write;
    // The first parameter of the call is the procedure's name, the second an array of name and
    // value pairs. These go into a map, so the checks do not depend on the order of the
    // parameters.
    for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure")))
        if (p.at(0).toString() == QLatin1String("WRITE_ADVBOOK_AND_CAR"))
            for (const QJsonValue &param : p.at(1).toArray())
                write.insert(param.toObject().value(QStringLiteral("name")).toString(),
                             param.toObject().value(QStringLiteral("value")).toVariant().toString());
    // An empty map means that the procedure was not called, for instance because the form refused
    // to save; the dialogs then tell the reason.
    ASSERT_FALSE(write.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(version, QStringLiteral("15495"));
    EXPECT_EQ(write.value(QStringLiteral("pPAYER_VER")), version);
    EXPECT_EQ(write.value(QStringLiteral("pOWNER_VER")), version);
    // The 'y' was read from the chosen car and was not touched in the form, so it must travel
    // unchanged into the write.
    EXPECT_EQ(write.value(QStringLiteral("preturn_tax")), QStringLiteral("y"));
    // The booking lies at the session's site, under the vehicle's payer.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(site_id, 0) || '|' || coalesce(cus_id, 0) from "
                                         "advanced_booking where car_id = 15495")),
              QStringLiteral("%1|15495").arg(dm->CurrentSiteId()));
}

TEST_F(AdvBookingVehicle, TheVehicleIsFoundByThePlateTheVinOrTheOwnOrderNumberOfTheButtonPressedOrByAllThree)
{
    // Turned on before the forms are built, because the order number's edit and button must be
    // visible for this search; the loop asserts that. The guard holds the flag until the case
    // ends.
    const auto restore = overrideFlag(QStringLiteral("active_ncar_module"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer, owner, modell, stock_type, "
                             "car_guid, ref_id, brand_id) values (15496, 'SRC-496', 'WF0AXXGCDA15496X1', 1, 1, 'Puma', 0, "
                             "'7E1C0A52-0000-4000-8000-000000015496', 15496, 1)"));
    // The own order number is not on the car but on this order. The shared car_guid is the link by
    // which RN-15496 leads to vehicle 15496.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, own_order_number, new_used_flag) "
                             "values (15496, '7E1C0A52-0000-4000-8000-000000015496', 'RN-15496', 'new')"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,CAR_INFO,"));
    enum Source { Plate, Vin, OrderNo, Elsewhere };
    struct Case
    {
        Source source;
        // The three edits; only the pressed control's text is the vehicle's, the others
        // name no vehicle (from elsewhere, all three count).
        const char *plate, *vin, *orderNo;
        int expected;
    } const cases[] = {
        {Plate, "SRC-496", "NOPE0000000000000", "NOPE-1", 15496},
        {Vin, "NOPE-000", "WF0AXXGCDA15496X1", "NOPE-1", 15496},
        {OrderNo, "NOPE-000", "NOPE0000000000000", "RN-15496", 15496},
        {Elsewhere, "SRC-496", "WF0AXXGCDA15496X1", "RN-15496", 15496},
        {Elsewhere, "NOPE-000", "WF0AXXGCDA15496X1", "RN-15496", 0},
    };
    // Every row gets a new form, so a vehicle found by one row cannot make the next one pass.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        // The dialog log runs on through the loop, so its length is noted here and just the
        // messages added after it are judged.
        const qsizetype shown = dialogs.messages().size();
        TAdvBookingEdit request;
        TADV_BOOKING_FRM form(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.e_orderno->isVisible() && form.b_orderno->isVisible());
        // The focus is put on a control that is none of the three edits, so an edit that happens
        // to have it cannot be taken for the source of the search.
        form.cdb_worktype->setFocus();
        form.e_licplate->setText(QLatin1String(c.plate));
        form.e_vin->setText(QLatin1String(c.vin));
        form.e_orderno->setText(QLatin1String(c.orderNo));
        // Closes the register if it opens. Its answered() is compared below, so it serves as the
        // measure of whether there was a single match.
        OnModal<TfrmVHC> register_([](TfrmVHC *w) { w->reject(); }, 5000);
        switch (c.source) {
        case Plate:
            QTest::mouseClick(form.b_car, Qt::LeftButton);
            break;
        case Vin:
            QTest::mouseClick(form.b_vin, Qt::LeftButton);
            break;
        case OrderNo:
            QTest::mouseClick(form.b_orderno, Qt::LeftButton);
            break;
        case Elsewhere:
            // No sender stands for a call from elsewhere, and the three texts then count together.
            // In the last row the VIN and the order number fit but the plate NOPE-000 does not, so
            // nothing is found.
            form.e_vinButtonClick(nullptr);
            break;
        }
        // A single match is taken at once; without one the register opens for a search.
        EXPECT_EQ(register_.answered(), c.expected == 0);
        EXPECT_EQ(form.CarId(), c.expected) << dialogs.messages().join(u'|').toStdString();
        if (c.expected > 0) {
            EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.messages().join(u'|').toStdString();
            // The edits held NOPE texts next to the one that matched; finding the vehicle must
            // replace them with its own plate and VIN.
            EXPECT_EQ(form.e_licplate->text(), QStringLiteral("SRC-496"));
            EXPECT_EQ(form.e_vin->text(), QStringLiteral("WF0AXXGCDA15496X1"));
            EXPECT_EQ(form.TModel->text(), QStringLiteral("Puma"));
        } else {
            // mid(shown) leaves out the messages of earlier rows, which would otherwise let a
            // later row pass without its own notice.
            EXPECT_TRUE(dialogs.messages().mid(shown).join(u'|').contains(QStringLiteral("Nem talált adatot")))
                << dialogs.messages().join(u'|').toStdString();
        }
    }
}

// The three customers of the booking stand under their own names: the payer (the vehicle's
// keeper), the owner and the ordering contact.
TEST_F(AdvBookingVehicle, TheCustomerRowsAreNamedKeeperOwnerAndContact)
{
    // Must be created before the form, whose captions are set while it is built and loaded; the
    // expected words below are Hungarian.
    choosertest::LanguageFileScope hungarian(0);
    TAdvBookingEdit request;
    const auto form = open(request, 15497);
    // The label on the field's line, left of it.
    const auto caption = [&form](QWidget *field) {
        // Field and label are compared in the form's coordinates, since they need not have the
        // same parent.
        const QRect line(field->mapTo(form.get(), QPoint(0, 0)), field->size());
        QString text;
        int nearest = INT_MAX;
        for (QLabel *l : form->ts_basedata->findChildren<QLabel *>()) {
            const QRect r(l->mapTo(form.get(), QPoint(0, 0)), l->size());
            // A label counts when it ends left of the field and its middle lies within the field's
            // height, so small differences in height do no harm. Of several the nearest wins: with
            // the field at 200 and labels ending at 80 and 190 the gaps are 120 and 10. Without a
            // match the caption is empty and the check fails.
            if (!l->isVisibleTo(form.get()) || r.right() >= line.left() || r.center().y() < line.top() ||
                r.center().y() > line.bottom() || line.left() - r.right() >= nearest)
                continue;
            nearest = line.left() - r.right();
            text = l->text();
        }
        return text;
    };
    EXPECT_EQ(caption(form->e_payer), QStringLiteral("Üzembentartó"));
    EXPECT_EQ(caption(form->e_owner), QStringLiteral("Tulajdonos"));
    EXPECT_EQ(caption(form->e_order), QStringLiteral("Kapcsolattartó"));
}

// The plate takes as many characters as a plate has (10), the VIN 17, both in capitals.
TEST_F(AdvBookingVehicle, ThePlateAndTheVinTakeTheirLengthsInCapitals)
{
    TAdvBookingEdit request;
    const auto form = open(request, 15498);
    for (QLineEdit *field : {form->e_licplate, form->e_vin}) {
        // The seeded VIN already fills its 17 places, so without clearing the field the typed
        // letters would find no room.
        field->clear();
        field->setFocus();
        // 23 letters are typed, more than either field takes, so the cut is visible in both: the
        // plate ends at the 10th letter, K, and the VIN at the 17th, T.
        QTest::keyClicks(field, QStringLiteral("abcdefghjklmnprstuvwxyz"));
    }
    EXPECT_EQ(form->e_licplate->text(), QStringLiteral("ABCDEFGHJK"));
    EXPECT_EQ(form->e_vin->text(), QStringLiteral("ABCDEFGHJKLMNPRST"));
}
