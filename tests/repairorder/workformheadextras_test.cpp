// The repair order's further head fields against the reference server: the vehicle's
// class-free extras, the hand-over readings, the reception extras and the internal
// vouchers' price basis go out in the save document with their encodings, the server
// keeps them and a second opening shows them again; the labour surcharge of a payer
// without one is refused.

#include "workformfixture.h"

#include "crm/custypewarnings.h"

#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>

#include <tuple>

using namespace workformtest;

namespace {

// The suites in this file are aliases of this class, so they share its set-up and seeding. The
// test framework runs the suite set-up once per suite name, so each alias gets a server of its own
// for its cases. Rows seeded by one case stay on that server for the next case of the suite, so an
// order id must be used once within a suite. The same id in two suites, such as 12715 or 12719,
// does not collide.
class WorkformHeadExtrasTest : public WorkformSuite
{
protected:
    // The override replaces the base set-up, so it has to call it by name. Without that call the
    // host lookups, the client version and the server info would not be in place, and the base
    // tear-down would put back previous values that were never recorded.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }


    // A repair order of this case on a vehicle of its own.
    void seedOwnVehicle(int id)
    {
        // The vehicle takes the order's id as its own key, and the one argument fills every %1, so
        // 12710 gives car 12710 with the plate HX-12710. Partner 2 is payer and owner. The row
        // goes in before the order is pointed at it.
        serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (%1, "
                                 "'HEADX%1ABCDEFGH', 'HX-%1', 2, 2)")
                      .arg(id));
        // login() must have run before, because site() asks the data module. The order is first
        // inserted on the demo's car 12002, and the extra statement then moves it to its own
        // vehicle. For id 12710 the serial is 12710 % 1000 = 710, and the single job and its
        // labour item both get id 127101. Cases that look for an order number or an item id rely
        // on this arithmetic.
        seedWorkform(id, site(), 4, {4}, id % 1000,
                     QStringLiteral("update workform set car_id = %1, advisor = 3, export_type = 1 where wkf_id = %1")
                         .arg(id));
    }
};

// A box is ticked from the keyboard: where the mouse lands on a wide box is the layout's.
void heClick(QWidget *box)
{
    // The focus is given first, as for a user who has moved to the box, so focus handling of the
    // window runs before the box changes. The key itself is sent straight to the widget.
    box->setFocus();
    // One press moves the box one state on, so a caller has to know the state it starts from: a
    // clear box becomes ticked and a ticked one clear. A box that starts undecided goes to ticked
    // with one press, which the reception boxes further down rely on.
    QTest::keyClick(box, Qt::Key_Space);
}

// Sends real key events, so the edit emits textEdited and the window's handlers run as they do for
// a user; setText would not emit it. The first key replaces the whole selection. An empty text
// sends no key at all, so this helper cannot be used to clear a field.
void heTypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Follows the same values through three places: the document that write_workform sends, the
// columns the server stores, and the fields of a second opening. A field added to the head should
// be checked in all three, since a value can be encoded differently at each.
TEST_F(WorkformHeadExtrasTest, TheFurtherHeadFieldsAreSavedAndShownAgain)
{
    login();
    seedOwnVehicle(12710);
    // open() returns only when the window has closed, so the action may take the test's locals by
    // reference. An ASSERT inside the action leaves just the action; the test body goes on after
    // open() and its own checks have to notice that nothing was collected.
    open(12710, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        EXPECT_FALSE(w->chk_plusjob->isVisibleTo(w)) << "the extra-repair mark is the Peugeot and Citroën sites'";
        EXPECT_FALSE(w->e_part_origin->isVisibleTo(w));
        EXPECT_FALSE(w->e_serv_int_vou_multiplayer->isEnabled()) << "the book price takes no surcharge";
        w->dePRODUCT_DATE->SetDate(qiro::ToDateTime(QDate(2014, 3, 1)));
        // The seeded vehicle has no production date, so the box starts clear and the single press
        // below ticks it. Were it already ticked, the press would clear it and the document would
        // not carry the year alone.
        EXPECT_FALSE(w->cb_product_date_only_year->isChecked()) << "no production date";
        heClick(w->cb_product_date_only_year);
        ASSERT_TRUE(w->cb_product_date_only_year->isChecked());
        heClick(w->chk_high_voltage);
        heTypeInto(w->e_org_no, QStringLiteral("ORG-1"));
        w->d_extra_guar->SetDate(qiro::ToDateTime(QDate(2027, 6, 30)));
        w->ce_fuel_q_after_repair->setCurrentText(QStringLiteral("1/2"));
        heTypeInto(w->ce_engine_end, QStringLiteral("1234"));
        w->d_guarconfirm->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
        heTypeInto(w->e_prev_partchange_km, QStringLiteral("900"));
        heTypeInto(w->e_csere_rendszam, QStringLiteral("ABC-123"));
        // The third button has index 2. Choosing it enables the surcharge field, so it has to come
        // before the typing there: a disabled widget takes no key events and the 5 would be lost.
        // The same choice is sent and stored as 'L' and comes back as index 2 in the second
        // opening.
        QTest::mouseClick(w->grp_intv_price->Buttons().at(2), Qt::LeftButton);
        EXPECT_TRUE(w->e_serv_int_vou_multiplayer->isEnabled());
        heTypeInto(w->e_serv_int_vou_multiplayer, QStringLiteral("5"));
        // The decimal sign typed is the comma, and the document carries the number 12.5. The case
        // therefore also covers the reading of the field's text into a number.
        heTypeInto(w->e_overhead, QStringLiteral("12,5"));
        EXPECT_TRUE(w->State().baseDataChanged);
        w->mServiceMemo->setFocus();
        // The 2100 characters arrive as one insertion, not key by key, so the limit has to hold
        // for a block of text as well. The last 100 are cut and 2000 remain.
        w->mServiceMemo->insertPlainText(QString(2100, u'x'));
        EXPECT_EQ(w->mServiceMemo->toPlainText().size(), 2000) << "a memo holds 2000 characters";
        // Called for its side effect: reading the requests also empties the server's journal, so
        // the documents counted afterwards come from the save below and not from anything the
        // window sent earlier.
        savedDocuments();
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    // Read after the window has closed, so a count of one also shows that closing sent no second
    // save after write_workform had succeeded.
    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1);
    const QJsonObject &doc = docs.first();
    EXPECT_EQ(doc.value(QStringLiteral("product_date")).toString(), QStringLiteral("2014")) << "the year alone";
    EXPECT_EQ(doc.value(QStringLiteral("high_voltage")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("org_number")).toString(), QStringLiteral("ORG-1"));
    // In the head document an empty text and a box that is not ticked are sent as a single blank,
    // while a ticked box is 'y'. The blank is a value: the key is present, unlike in the other
    // data's document, where an unticked switch is left out altogether.
    EXPECT_EQ(doc.value(QStringLiteral("ereca_verify")).toString(), QStringLiteral(" ")) << "empty text: a blank";
    EXPECT_EQ(doc.value(QStringLiteral("fuel_after_repair")).toString(), QStringLiteral("1/2"));
    EXPECT_EQ(doc.value(QStringLiteral("engine_hours_end")).toInt(), 1234);
    EXPECT_EQ(doc.value(QStringLiteral("parts_replacement_km")).toInt(), 900);
    // The key contains a space. A key that differs in any character would read as an empty string
    // here and fail the comparison, so the spelling is part of what is checked.
    EXPECT_EQ(doc.value(QStringLiteral("exchange car_license_number")).toString(), QStringLiteral("ABC-123"));
    EXPECT_EQ(doc.value(QStringLiteral("plus_job")).toString(), QStringLiteral(" "));
    EXPECT_EQ(doc.value(QStringLiteral("pdi")).toString(), QStringLiteral(" ")) << "an undecided box is no tick";
    EXPECT_EQ(doc.value(QStringLiteral("intvoucher_listprice")).toString(), QStringLiteral(" "));
    EXPECT_EQ(doc.value(QStringLiteral("serv_int_vou_akt_suppl_price")).toString(), QStringLiteral("L"));
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("serv_int_vou_multiplayer")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("overhead_percent")).toDouble(), 12.5);
    EXPECT_EQ(doc.value(QStringLiteral("ejk_date")).toString(), QStringLiteral("2026-12-01 00:00:00"));
    EXPECT_FALSE(doc.contains(QStringLiteral("VehicleClass"))) << "no class chosen";
    // The columns are joined with '|' so that one query checks them all. In SQL a null operand
    // makes the whole joined text null, and serverValue then gives "<null>", so this comparison
    // also proves that none of the three columns is empty.
    EXPECT_EQ(serverValue(QStringLiteral("select product_date || '|' || org_number || '|' || high_voltage from car "
                                         "where car_id = 12710")),
              QStringLiteral("2014|ORG-1|y"));
    // plus_job is wrapped in coalesce because a null would swallow the whole joined text. The
    // document sent a blank for it and the expected '-' shows that the server stored null: the
    // blank is how an empty value travels, not what is kept.
    EXPECT_EQ(serverValue(QStringLiteral("select engine_hours_end || '|' || benzin_after_repair || '|' || "
                                         "csere_rendszam || '|' || coalesce(plus_job, '-') || '|' || serv_int_vou_akt_suppl_price "
                                         "from workform where wkf_id = 12710")),
              QStringLiteral("1234|1/2|ABC-123|-|L"));

    // The window is gone once open() returns, so its values are copied out into these locals. Each
    // starts with something other than the expected result, such as -1 for the price basis, so the
    // checks fail if the action never ran.
    bool onlyYear = false;
    int priceBasis = -1;
    double surcharge = 0, engineEnd = 0;
    QString org, exchange, fuel;
    // Opened to view this time, in a new window that has to fill its fields from the server;
    // nothing typed in the first window can be left over.
    open(12710, false, [&](Tworkform_frm *w) {
        onlyYear = w->cb_product_date_only_year->isChecked();
        priceBasis = w->grp_intv_price->ItemIndex();
        surcharge = w->e_serv_int_vou_multiplayer->Value();
        engineEnd = w->ce_engine_end->Value();
        org = w->e_org_no->text();
        exchange = w->e_csere_rendszam->text();
        fuel = w->ce_fuel_q_after_repair->currentText();
    });
    EXPECT_TRUE(onlyYear);
    EXPECT_EQ(priceBasis, 2);
    EXPECT_DOUBLE_EQ(surcharge, 5);
    EXPECT_DOUBLE_EQ(engineEnd, 1234);
    EXPECT_EQ(org, QStringLiteral("ORG-1"));
    EXPECT_EQ(exchange, QStringLiteral("ABC-123"));
    EXPECT_EQ(fuel, QStringLiteral("1/2"));
}

// The payer, partner 2, has no labour surcharge set up, so the window answers the tick with a
// message and takes the tick back. The recorder answers that message by itself, which is why the
// box can be read straight after the press.
TEST_F(WorkformHeadExtrasTest, ALabourSurchargeThePayerHasNotIsRefused)
{
    login();
    seedOwnVehicle(12711);
    // Starts as true, the opposite of what is expected, so the case cannot pass when the window
    // did not open or the action left early.
    bool ticked = true;
    open(12711, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        heClick(w->chk_labour_add_charge);
        ticked = w->chk_labour_add_charge->isChecked();
    });
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("munkadíj felár százalékban")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

using WorkformFordPageTest = WorkformHeadExtrasTest;

// Shows how the page's fields, whose names end in _1, relate to the base fields they stand for:
// they are filled from the order on opening, the approval number follows while typing, and the
// odometer reading is found in the base field after the save. A refused save comes first, then a
// complete one.
TEST_F(WorkformFordPageTest, TheFordPageStandsForTheReceptionGroupAndIsSavedFromIt)
{
    login();
    // The prefix is a copy of the demo's 'MU' row with the format 'F', and the order is moved to
    // it below. seedOwnVehicle creates orders under 'MU', so the update has to come after it, and
    // both have to be done before the window opens.
    seedFordPrefix(12712, QStringLiteral("FDT"));
    seedOwnVehicle(12712);
    serverSql(QStringLiteral("update workform set wkf_prefix = 'FDT', guar_confirm = 'OLD-1' where wkf_id = 12712"));
    open(12712, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        EXPECT_TRUE(w->pg_ford_data->isVisible());
        EXPECT_FALSE(w->gb_wkf_cardata->isVisible());
        EXPECT_FALSE(w->chk_print_by_items->isVisible());
        // 1000 is the km_no that seedWorkform gives to every order it inserts.
        EXPECT_DOUBLE_EQ(w->ce_kmno_1->Value(), 1000) << "the arrival odometer read into the page";
        EXPECT_EQ(w->e_guarconfirm_1->text(), QStringLiteral("OLD-1"));
        // Partly checked stands for undecided here. One press turns it into ticked, which leaves
        // nine of the ten reception boxes undecided for the first save.
        EXPECT_EQ(w->chk_vhc_licence_1->checkState(), Qt::PartiallyChecked);
        heTypeInto(w->ce_kmno_1, QStringLiteral("1500"));
        heClick(w->chk_vhc_licence_1);
        // Empties the journal so that the check after the refused save speaks of that attempt
        // alone.
        savedDocuments();
        EXPECT_FALSE(w->write_workform()) << "a Hungarian Ford order has every reception box decided";
        EXPECT_TRUE(savedDocuments().isEmpty());
        // These nine boxes and the licence box pressed before make up the ten that must be
        // decided. Each starts undecided and gets one press. A further box that the save requires
        // has to be added to this list, or the second save is refused as well.
        for (TZCheckBox *box : {w->chk_servicebook_1, w->chk_return_part_1, w->chk_hire_car_1,
                                w->chk_supplyTo_home_1, w->chk_assistance_supply, w->chk_elozetes_vizsgalat_1,
                                w->chk_ism_javitas_1, w->chk_note_telno_1, w->chk_waiter_indicator_1})
            heClick(box);
        heTypeInto(w->e_guarconfirm_1, QStringLiteral("GC-1"));
        EXPECT_EQ(w->e_guarconfirm->text(), QStringLiteral("GC-1")) << "the approval numbers stay equal";
        heTypeInto(w->e_demageno_1, QStringLiteral("KAR-7"));
        savedDocuments();
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
        // The odometer was typed as 1500 on the page while the base field had been loaded with
        // 1000. The document, the server column and this field all have to show 1500, so the
        // page's value wins over the one first loaded.
        EXPECT_DOUBLE_EQ(w->ce_kmno->Value(), 1500) << "the base field took the page's reading";
    });
    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.first().value(QStringLiteral("km_no")).toInt(), 1500);
    // The reception boxes are sent and stored as a capital 'Y', while the head's high_voltage goes
    // out as a small 'y'. The two encodings are not interchangeable in these comparisons.
    EXPECT_EQ(docs.first().value(QStringLiteral("check_vehicle_licence")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(docs.first().value(QStringLiteral("guaranty_confirm")).toString(), QStringLiteral("GC-1"));
    EXPECT_EQ(docs.first().value(QStringLiteral("damage_no")).toString(), QStringLiteral("KAR-7"));
    EXPECT_EQ(serverValue(QStringLiteral("select km_no || '|' || vhc_licence || '|' || guar_confirm from workform "
                                         "where wkf_id = 12712")),
              QStringLiteral("1500|Y|GC-1"));
}

// The user who comes back to the window (from another one) finds the Ford page's
// repair-order tab, whichever tab was left open.
TEST_F(WorkformFordPageTest, ComingBackToTheWindowShowsTheRepairOrderTab)
{
    login();
    seedFordPrefix(12715, QStringLiteral("FDV"));
    seedOwnVehicle(12715);
    serverSql(QStringLiteral("update workform set wkf_prefix = 'FDV' where wkf_id = 12715"));
    // Both pointers refer to tabs of a window that no longer exists after open(). Outside the
    // action they may only be compared with null, never followed.
    QWidget *left = nullptr, *after = nullptr;
    open(12715, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->pg_ford_data->setCurrentWidget(w->ts_guarantee);
        // A second top-level widget takes the activation away, so the window goes through a real
        // loss and return of it. It lives on the stack of the action and is closed before the
        // window is activated again.
        QWidget other;
        ASSERT_TRUE(qiro::test::showAndActivate(&other));
        // Read while the other widget is active, which separates the two halves of the rule:
        // losing the activation leaves the chosen tab alone, and getting it back switches to the
        // repair-order tab.
        left = w->pg_ford_data->currentWidget();
        other.close();
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        after = w->pg_ford_data->currentWidget();
        EXPECT_EQ(after, w->ts_workformdata_ford);
        EXPECT_EQ(left, w->ts_guarantee) << "leaving the window changes nothing";
    });
    // m_shown is set by openRequest when the action has been entered. Without this check the
    // expectations inside the action could be skipped unnoticed, because they run only if the
    // window came up.
    ASSERT_TRUE(m_shown);
    EXPECT_NE(left, nullptr);
}

TEST_F(WorkformFordPageTest, TheBrandsCheckListNamesTheBoxesAndALongListDropsTheFurtherOnes)
{
    login();
    const int brand = dm->CurrentBrandId();
    // One box gets a name and the other a null name, so both ways are covered: the licence box
    // takes the list's text, the service booklet box keeps its own. The row belongs to the brand
    // of the current session, hence the login before it.
    serverSql(QStringLiteral("insert into wkf_checklist_names_brand (brand_id, vhc_licence_name, vhc_licence_id, "
                             "szervizfuzet_name, szervizfuzet_id) values (%1, 'Forgalmi leadva', 9, NULL, 2)")
                  .arg(brand));
    // The names belong to this case alone.
    struct TCleanUp
    {
        // A local struct cannot use the test's local variables, so the brand id is handed in as a
        // member. serverSql can be called from here because it is static.
        int brand;
        ~TCleanUp()
        {
            // Runs on every way out of the test, including an ASSERT that returns early. serverSql
            // logs in by itself as administrator, so it does not depend on the case's session; it
            // needs only the suite's server, which outlives the case.
            serverSql(QStringLiteral("delete from wkf_checklist_names_brand where brand_id = %1").arg(brand));
        }
    } cleanUp{brand};
    seedOwnVehicle(12713);
    QString licence, licenceCopy, booklet;
    // Both start as true because the expected state is hidden; false can then come only from the
    // window itself.
    bool reRepair = true, waiter = true;
    open(12713, false, [&](Tworkform_frm *w) {
        licence = w->chk_vhc_licence->text();
        licenceCopy = w->chk_vhc_licence_1->text();
        booklet = w->chk_servicebook->text();
        reRepair = w->chk_ism_javitas->isVisibleTo(w);
        waiter = w->chk_waiter_indicator->isVisibleTo(w);
    });
    EXPECT_EQ(licence, QStringLiteral("Forgalmi leadva"));
    EXPECT_EQ(licenceCopy, licence);
    EXPECT_EQ(booklet, QStringLiteral("Szervizkönyv")) << "an empty name keeps the box's own";
    EXPECT_FALSE(reRepair);
    EXPECT_FALSE(waiter);
}

} // namespace

namespace {

using WorkformOtherDataTest = WorkformHeadExtrasTest;

// The other data have their own OK button and their own smaller document. The first click is
// refused because a call-back without an answer is incomplete, the second one saves, and the
// head's columns must stay untouched by it.
TEST_F(WorkformOtherDataTest, TheOtherDataAreSavedOnTheirOwnAndACallBackNeedsTheAnswer)
{
    login();
    seedOwnVehicle(12714);
    open(12714, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_marketing);
        EXPECT_TRUE(w->b_ok_OtherData->isEnabled());
        EXPECT_FALSE(w->rgrp_cus_satisfied->isEnabled()) << "no call-back yet";
        EXPECT_TRUE(w->m_user_notes->SoftDisabled());
        // The tick opens both the answer and the note, which were closed until now. Everything
        // typed or clicked in those two further down depends on this step being done first.
        heClick(w->cb_cus_callbacked);
        EXPECT_TRUE(w->rgrp_cus_satisfied->isEnabled());
        EXPECT_FALSE(w->m_user_notes->SoftDisabled()) << "a call-back with its date takes a note";
        // Empties the journal before the refused click. The check after that click reads the
        // journal and so empties it again, which leaves the successful click as the only source of
        // the document examined below.
        savedDocuments();
        QTest::mouseClick(w->b_ok_OtherData, Qt::LeftButton);
        EXPECT_TRUE(savedDocuments().isEmpty()) << "the answer is missing";
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("elégedett")));
        QWidget *yes = w->rgrp_cus_satisfied->Buttons().at(0);
        // A radio button takes clicks on its indicator and text only, and a wide one may have its
        // middle beyond the text. A point six pixels from the left edge and halfway down lands on
        // the indicator whatever the width.
        QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
        w->m_user_notes->setFocus();
        QTest::keyClicks(w->m_user_notes, QStringLiteral("Elegedett"));
        heClick(w->cb_inv_explained);
        heTypeInto(w->ce_km_after_repair, QStringLiteral("1200"));
        EXPECT_EQ(w->rgrp_cus_satisfied->ItemIndex(), 0);
        QTest::mouseClick(w->b_ok_OtherData, Qt::LeftButton);
    });

    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1);
    const QJsonObject &doc = docs.first();
    // end_voucher_type_id serves as the marker of a head document: its absence shows that the
    // button sent the other data by themselves.
    EXPECT_FALSE(doc.contains(QStringLiteral("end_voucher_type_id"))) << "no head in the other data";
    EXPECT_EQ(doc.value(QStringLiteral("customer_satisfied")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("inv_memo")).toString(), QStringLiteral("Elegedett"));
    EXPECT_EQ(doc.value(QStringLiteral("inv_explained")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(doc.contains(QStringLiteral("test_drive"))) << "an unticked switch is left out";
    EXPECT_EQ(doc.value(QStringLiteral("km_no_after_repair")).toInt(), 1200);
    EXPECT_TRUE(doc.contains(QStringLiteral("callback_date")));
    // The advisor is the 3 that seedOwnVehicle wrote, so it shows that saving without a head does
    // not blank the head's columns. test_drive was never ticked and was left out of the document;
    // coalesce turns its null into '-' to keep the joined text readable.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_satisfied || '|' || inv_memo || '|' || inv_explained || '|' "
                                         "|| km_no_after_repair || '|' || coalesce(test_drive, '-') || '|' || "
                                         "advisor from workform where wkf_id = 12714")),
              QStringLiteral("y|Elegedett|y|1200|-|3"))
        << "the head stays as it was";

    // okEnabled starts as true and the answer as -1, so the values expected below have to come
    // from the second window.
    bool called = false, explained = false, okEnabled = true;
    int answer = -1;
    QString note;
    open(12714, false, [&](Tworkform_frm *w) {
        called = w->cb_cus_callbacked->isChecked();
        explained = w->cb_inv_explained->isChecked();
        answer = w->rgrp_cus_satisfied->ItemIndex();
        note = w->m_user_notes->toPlainText();
        okEnabled = w->b_ok_OtherData->isEnabled();
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(explained);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(note, QStringLiteral("Elegedett"));
    EXPECT_FALSE(okEnabled) << "to view, the other data are not saved";
}

} // namespace

namespace {

using WorkformMessageChoiceTest = WorkformHeadExtrasTest;

TEST_F(WorkformMessageChoiceTest, TheWorkFinishedNoticeNeedsTheCustomersConsentAndIsKeptAsItsLink)
{
    // ZIZ sending on, and the demo payer's consent and mobile as they were afterwards.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ZIZ_system_enabled'"));
    // Declared before the login and the first opening, so the parameter, the partner's consent and
    // mobile number and the link rows are put back however the case ends. Partner 2 is the payer
    // of the other seeded orders too, so changes left on it would reach the suite's later cases.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("update system_params set flag = null where code = 'ZIZ_system_enabled'"));
            serverSql(QStringLiteral("update customer set pdp_non_marketing_ziz = null, cus_mobil = null where "
                                     "cus_id = 2"));
            serverSql(QStringLiteral("delete from ziz_type_lnk where cus_id = 2"));
        }
    } cleanUp;
    // The counts below expect exactly 0 and then 1, so any link the partner already has is removed
    // first.
    serverSql(QStringLiteral("delete from ziz_type_lnk where cus_id = 2"));
    login();
    seedOwnVehicle(12715);
    bool enabled = false, tickedWithoutConsent = true;
    open(12715, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        enabled = w->chk_ziz_payer->isEnabled();
        // The seeded order has a payer and an owner but no ordering customer, so there is nobody
        // these two choices could address.
        EXPECT_FALSE(w->chk_ziz_order->isEnabled()) << "no ordering customer";
        EXPECT_FALSE(w->chk_mail_order->isEnabled()) << "no ordering customer";
        // The box is enabled, so the press does arrive; the refusal comes from the partner's
        // consent, not from a disabled control. The box is clear again afterwards and no link row
        // is written.
        heClick(w->chk_ziz_payer);
        tickedWithoutConsent = w->chk_ziz_payer->isChecked();
    });
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(tickedWithoutConsent);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem nyilatkozott")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = 2")), QStringLiteral("0"));

    // Consent and mobile number are set together, since the choice needs both: the refusal above
    // covers the first, and the end of the case takes away the second. The next opening sees the
    // change without a new login.
    serverSql(QStringLiteral("update customer set pdp_non_marketing_ziz = 'Y', cus_mobil = '+36301234567' where "
                             "cus_id = 2"));
    bool ticked = false;
    open(12715, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        heClick(w->chk_ziz_payer);
        ticked = w->chk_ziz_payer->isChecked();
    });
    EXPECT_TRUE(ticked);
    // The case never calls write_workform, yet the link row is there once the window has closed.
    // The choice is kept in this link table, apart from the order's own save.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = 2 and ziz_type_id = 1")),
              QStringLiteral("1"));
    bool shown = false;
    open(12715, false, [&](Tworkform_frm *w) { shown = w->chk_ziz_payer->isChecked(); });
    EXPECT_TRUE(shown) << "the link is read back as the choice";

    // A mobile number gone makes the choice invalid: reading drops it.
    serverSql(QStringLiteral("update customer set cus_mobil = null where cus_id = 2"));
    // This opening is for viewing only and still removes the row from the server, as the count of
    // 0 below shows. shown was true from the opening before, so false is a fresh reading.
    open(12715, false, [&](Tworkform_frm *w) { shown = w->chk_ziz_payer->isChecked(); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = 2")), QStringLiteral("0"));
}

} // namespace

namespace {

using WorkformClosingTest = WorkformHeadExtrasTest;

TEST_F(WorkformClosingTest, ClosingOffersToPrintTheOrdersBuyerOrderAndPrintsItOnYes)
{
    login();
    seedOwnVehicle(12716);
    // State 10 is one in which the order is offered for printing; the next case uses 80, which is
    // not. The prefix, year and serial form the number looked for in the question: 'VR', 2026 and
    // 716 give VR-2026/000716, with the serial padded to six digits.
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, wkf_id, print_count) values (12716, 'VR', 2026, 716, 10, "
                             "12716, 0)"));
    int printed = 0;
    // While this object lives, a print request ends up in the lambda, which notes the order head's
    // id and reports success, so nothing is really printed. It has to be declared before open(),
    // because the request comes while the window closes.
    TSlotOverride print(TPartsServices::PrintBuyerOrderSlot(), [&](QWidget *, int headId) {
        printed = headId;
        return true;
    });
    open(12716, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The parts order the jobs of this session made.
        w->State().orderHeadId = 12716;
        // open() closes the window as soon as the action returns, so the next dialog is the offer
        // to print, and the answer is queued as the last step. Any dialog raised between this line
        // and the closing would use up the Yes.
        dialogs.answerNext(mrYes);
    });
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("VR-2026/000716")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printed, 12716);
}

TEST_F(WorkformClosingTest, AnOrderedBuyerOrderBeyondItsOpenStatesIsNotOffered)
{
    login();
    seedOwnVehicle(12717);
    // Only the state differs in substance from the case before: 80 instead of 10. The head id is
    // set on the window in the same way, so it is the state that keeps the question from being
    // asked.
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, wkf_id, print_count) values (12717, 'VR', 2026, 717, 80, "
                             "12717, 0)"));
    int printed = 0;
    TSlotOverride print(TPartsServices::PrintBuyerOrderSlot(), [&](QWidget *, int headId) {
        printed = headId;
        return true;
    });
    open(12717, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->State().orderHeadId = 12717;
    });
    // Both sides are checked: no message names the order's number, and the replaced print slot was
    // never called.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("VR-2026/000717")));
    EXPECT_EQ(printed, 0);
}

// A parts order head that has no number yet offers nothing to print.
TEST_F(WorkformClosingTest, AnUnnumberedBuyerOrderIsNotOffered)
{
    login();
    seedOwnVehicle(12719);
    // Prefix, year and serial are left out and stay null, while the state is 10 as in the case
    // where printing is offered. It is therefore the number alone that decides here.
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, order_state_id, wkf_id, print_count) "
                             "values (12719, 10, 12719, 0)"));
    int printed = 0;
    TSlotOverride print(TPartsServices::PrintBuyerOrderSlot(), [&](QWidget *, int headId) {
        printed = headId;
        return true;
    });
    // The recorder holds all messages of the case, so the length is noted and only those added
    // from here on are searched. The search is for a piece of the question's wording, because
    // there is no order number to look for.
    const qsizetype before = dialogs.messages().size();
    open(12719, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->State().orderHeadId = 12719;
    });
    for (const QString &m : dialogs.messages().mid(before))
        EXPECT_FALSE(m.contains(QStringLiteral("vevői rendelést"))) << m.toStdString();
    EXPECT_EQ(printed, 0);
}

} // namespace

namespace {

using WorkformSaveCompanionsTest = WorkformHeadExtrasTest;

// Calls the check directly instead of saving. A quantity of 1.125 has three decimals and is
// refused against a limit of two, and the window then shows the item concerned.
TEST_F(WorkformSaveCompanionsTest, AQuantityWithTooManyDecimalsIsShownAndRefused)
{
    login();
    seedOwnVehicle(12718);
    // The item's id follows from the seeding: order 12718 has the first job 12718 * 10 + 1 =
    // 127181, and the labour item carries the job's id.
    serverSql(QStringLiteral("update work_item set quantity = 1.125 where witem_id = 127181"));
    bool refused = true, fine = false;
    int shownItem = 0;
    open(12718, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        refused = !w->verify_frac_length_wkf();
        // The field may be read only from an open dataset, so 0 stands for a dataset that is not
        // active. The expected id shows that the dataset was left standing on the offending item.
        shownItem = w->q_jobitem->Active() ? w->q_jobitem->FieldByName(QStringLiteral("WITEM_ID"))->AsInteger() : 0;
        // The quantity is changed on the server behind the open window. The second call passes
        // only because the check reads the quantities again from the server and does not rely on
        // what the window had loaded.
        serverSql(QStringLiteral("update work_item set quantity = 1.5 where witem_id = 127181"));
        fine = w->verify_frac_length_wkf();
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(shownItem, 127181);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("2 tizedesjegynél")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(fine) << "two decimals are allowed";
}

TEST_F(WorkformSaveCompanionsTest, AChangedCompletionDateMarksAnXentryOrderForSynchronisation)
{
    // The interface is registered before the login, and "or ignore" accepts a row that is there
    // already. The struct below removes it again, because it would otherwise stay registered for
    // the suite's later cases.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', "
                             "'set_need_sync')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'"));
        }
    } cleanUp;
    login();
    seedOwnVehicle(12719);
    // The id makes this order one known to the external system; with it the panel is visible in
    // the window.
    serverSql(QStringLiteral("update workform set xentry_id = 'X-719' where wkf_id = 12719"));
    bool panel = false;
    open(12719, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        panel = w->p_xentry->isVisible();
        // Only the date in the window is changed. The case does not call write_workform and
        // closing questions are answered with No, yet need_sync is expected to be 'y' on the
        // server afterwards.
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 24)));
        dialogs.setDefaultAnswer(mrNo);
    });
    EXPECT_TRUE(panel);
    EXPECT_EQ(serverValue(QStringLiteral("select need_sync from workform where wkf_id = 12719")), QStringLiteral("y"));
}

} // namespace

namespace {

using WorkformBookingVehicleTest = WorkformHeadExtrasTest;

TEST_F(WorkformBookingVehicleTest, AnotherVehicleForTheBookingAsksWhoseCustomersStay)
{
    login();
    // The booking's vehicle has no plate yet; the vehicle that came is another customer's.
    for (const auto &[id, vin, plate, customer] :
         {std::tuple{12720, "WF0AXXGCDA7612720", "", 2}, std::tuple{12721, "WF0AXXGCDA7612721", "BK-721", 3}})
        serverSql(QStringLiteral("insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, modell, payer, "
                                 "owner, stock_type, car_guid) values (%1, %1, '%2', nullif('%3', ''), 1, 'Focus', %4, "
                                 "%4, 0, '7E1C0A52-0000-4000-8000-0000000%1')")
                      .arg(id)
                      .arg(QLatin1String(vin), QLatin1String(plate))
                      .arg(customer));
    // The booking's vehicle and the order belong to partner 2, the vehicle that came to partner 3,
    // so the payer found later tells whose customers were taken. In the vehicles' rows an empty
    // plate becomes null through nullif, and seven zeros plus the five-digit id fill the last
    // twelve digits of the GUID.
    seedWorkform(12720, site(), 4, {4}, 720,
                 QStringLiteral("update workform set car_id = 12720, advisor = 3, export_type = 1 where wkf_id = 12720"));
    for (const int answer : {int(mrYes), int(mrNo)}) {
        int payer = 0, owner = 0, order = 0, car = 0;
        open(12720, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->eb_vin->setFocus();
            w->eb_vin->selectAll();
            w->eb_vin->insert(QStringLiteral("WF0AXXGCDA7612721"));
            // The click below raises the question and returns only when it has been answered, so
            // the answer has to be queued beforehand. The same goes for the driver of the warnings
            // window, which must exist before that window can appear.
            dialogs.answerNext(answer);
            // The customers' group warnings (the booking's customer is a fleet customer).
            choosertest::OnModal<TfrmWarningMessages> warnings([](TfrmWarningMessages *m) { m->close(); }, 5000);
            // The state is read directly after the click, when the question and any group warning
            // are already dealt with and the new vehicle is in place.
            QTest::mouseClick(w->eb_vin->Button(), Qt::LeftButton);
            payer = w->State().payerId;
            owner = w->State().ownerId;
            order = w->State().orderCustomerId;
            car = w->State().carId;
        });
        EXPECT_EQ(car, 12721);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Az előjegyzés")))
            << dialogs.messages().join(u'|').toStdString();
        // Yes keeps the booking's partner 2 as payer and owner and also makes it the ordering
        // customer. With No the payer becomes partner 3, the customer of the vehicle that came.
        if (answer == mrYes) {
            EXPECT_EQ(payer, 2) << "the booking's customer pays";
            EXPECT_EQ(owner, 2);
            EXPECT_EQ(order, 2);
        } else {
            EXPECT_EQ(payer, 3) << "the vehicle's customers";
        }
    }
}

} // namespace

namespace {

using WorkformReferenceTest = WorkformHeadExtrasTest;

TEST_F(WorkformReferenceTest, TheOriginalAndTheFollowUpOrderAreNamedAndOpenInTheirOwnWindow)
{
    login();
    seedOwnVehicle(12722);
    // The second order points to the first through ref_id, and the flag 'R' is what the window
    // shows as "Reklamáció". Both orders stand on the same vehicle, and their serials 722 and 723
    // make the numbers expected below.
    seedWorkform(12723, site(), 4, {4}, 723,
                 QStringLiteral("update workform set car_id = 12722, ref_id = 12722, ref_flag = 'R', advisor = 3, "
                                "export_type = 1 where wkf_id = 12723"));
    QString original, flag, nested;
    bool viewShown = false, nextHidden = false;
    int outerAfter = 0;
    open(12723, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        original = w->l_original_wkf->text();
        flag = w->l_original_flag->text();
        viewShown = w->b_view_original->isVisible();
        nextHidden = !w->b_view_next->isVisible();
        // The original order opens in a window of its own, over this one.
        QTimer watch;
        // The click on the button does not return while the inner window is open, so nothing after
        // it could close that window. The timer keeps firing in the inner window's event loop and
        // does it from there.
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *inner = qobject_cast<Tworkform_frm *>(QApplication::activeModalWidget());
            // Until the second window is up, the active modal window is the outer one or none, and
            // the timer simply tries again at its next tick.
            if (!inner || inner == w)
                return;
            // Stopped before the inner window is closed, so that no further tick handles a window
            // on its way out.
            watch.stop();
            nested = inner->e_wkf_number->text();
            inner->close();
        });
        watch.start();
        QTest::mouseClick(w->b_view_original, Qt::LeftButton);
        // Read after the inner window has closed, to show that opening the other order did not
        // replace the order of this window.
        outerAfter = w->State().workOrderId;
    });
    EXPECT_EQ(original, QStringLiteral("MU-2026/000722"));
    EXPECT_EQ(flag, QStringLiteral("Reklamáció"));
    EXPECT_TRUE(viewShown);
    EXPECT_TRUE(nextHidden) << "nothing was made from this order";
    EXPECT_EQ(nested, QStringLiteral("MU-2026/000722"));
    EXPECT_EQ(outerAfter, 12723) << "the window keeps its own order";
    EXPECT_EQ(lockCount(12722), 0) << "the inner window let its order go";

    QString next;
    // The same link seen from the other end: order 12722 stores nothing about its follow-up, which
    // has to be found through the ref_id of 12723. The text is taken only when the button shows,
    // so a label filled behind a hidden button would not pass.
    open(12722, false, [&](Tworkform_frm *w) { next = w->b_view_next->isVisibleTo(w) ? w->l_next_wkf->text() : QString(); });
    EXPECT_EQ(next, QStringLiteral("MU-2026/000723"));
}

} // namespace

namespace {

using WorkformVinDecodingTest = WorkformHeadExtrasTest;

TEST_F(WorkformVinDecodingTest, AFordVinOfANewVehicleFillsTheEmptyVehicleFields)
{
    login();
    QString brand, model, engine;
    QDate produced;
    // A new order is opened by the module opener below and not by open(), so the case brings its
    // own driver. The driver has to exist before the call, which blocks while the window is shown,
    // and the action has to close the window itself.
    choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->TModel->setText(QStringLiteral("Typed model"));
        w->eb_vin->setFocus();
        w->eb_vin->insert(QStringLiteral("WF05XXGCDA5M12345"));
        // Inserting the VIN is not enough: it is evaluated when the focus leaves the field, which
        // the Tab brings about. The model was filled before this, so it shows that decoding fills
        // empty fields and leaves others alone.
        QTest::keyClick(w->eb_vin, Qt::Key_Tab);
        brand = w->TBrand->text();
        model = w->TModel->text();
        engine = w->eb_motorserial->text();
        produced = qiro::ToQDate(w->dePRODUCT_DATE->Date());
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"), {QStringLiteral("MU"), QString(), QString(), QString()},
                         QStringLiteral("service"));
    // Stops here if the window never came up, since the strings below would then be empty for a
    // different reason.
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(brand.toUpper(), QStringLiteral("FORD")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(model, QStringLiteral("Typed model")) << "a typed field is kept";
    // The VIN has 17 characters and its last seven, 5M12345, are expected as the engine number.
    EXPECT_EQ(engine, QStringLiteral("5M12345")) << "a Ford's engine number ends its VIN";
    EXPECT_EQ(produced, QDate(2005, 3, 1));
}

// An Iveco workshop takes the car type its chassis number register gives the VIN; other
// workshops do not ask it.
TEST_F(WorkformVinDecodingTest, AnIvecoWorkshopTakesTheCarTypeOfTheChassisNumber)
{
    login();
    // The register is keyed by the last seven characters of the chassis number: ZCFC35A0001296101
    // ends in 1296101, which leads to car type 12961.
    serverSql(QStringLiteral("insert into iveco_vin (telaio, cartype_id) values ('1296101', 12961)"));
    const QString brandName = dm->CurrentBrandName();
    const int brandId = dm->CurrentBrandId();
    // The same VIN and the same register row are used in both rounds; only the brand's name
    // changes, while the brand id stays. A type of 0 in the second round is the key of a lookup
    // without a choice, and -1 would mean that it was never read.
    for (const auto &[brand, expected] : {std::pair{"IVECO", 12961}, std::pair{"FORD", 0}}) {
        SCOPED_TRACE(brand);
        dm->SetCurrentBrand(brandId, QLatin1String(brand));
        int type = -1;
        choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->eb_vin->setFocus();
            w->eb_vin->insert(QStringLiteral("ZCFC35A0001296101"));
            QTest::keyClick(w->eb_vin, Qt::Key_Tab);
            type = w->dbc_fcj_model->KeyValue().toInt();
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QString(), QString(), QString()}, QStringLiteral("service"));
        // Put back before the ASSERT that follows, which may leave the test at once and would
        // otherwise skip this step.
        dm->SetCurrentBrand(brandId, brandName);
        ASSERT_TRUE(driver.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(type, expected);
    }
}

} // namespace

namespace {

using WorkformHeadDetailsTest = WorkformHeadExtrasTest;

TEST_F(WorkformHeadDetailsTest, ArrivalPricesProjectAndMemoTabs)
{
    login();
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (12724, "
                             "'HEADX12724ABCDEFG', 'HX-12724', 2, 2)"));
    // Seeded by hand because seedOwnVehicle always creates an order of status 4 with a job of
    // status 4, while the arrival is tested on an order and a job of status 3.
    seedWorkform(12724, site(), 3, {3}, 724,
                 QStringLiteral("update workform set car_id = 12724, advisor = 3, export_type = 1 where wkf_id = 12724"));
    open(12724, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The vehicle arrives now, and with no completion planned one follows the arrival.
        ASSERT_TRUE(w->chk_car_arrived->isEnabled());
        heClick(w->chk_car_arrived);
        EXPECT_TRUE(w->de_car_arrived->Date() > 0) << "the arrival is the server's now";
        // The order had no completion date, so the window derives one from the arrival; it may be
        // equal to it but not earlier.
        EXPECT_TRUE(w->de_closedate->Date() >= w->de_car_arrived->Date());

        // A maximum price below the expected cost keeps the focus on the maximum.
        heTypeInto(w->ne_estameted_price, QStringLiteral("50000"));
        // 40000 lies below the expected cost of 50000. The comparison is made on leaving the
        // field, so the Tab raises the message and the focus has to be back on the maximum
        // afterwards.
        heTypeInto(w->ne_maxprice, QStringLiteral("40000"));
        QTest::keyClick(w->ne_maxprice, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("maximális ár")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->ne_maxprice);

        // Delete lets the project go.
        w->e_project->setText(QStringLiteral("Flotta projekt"));
        EXPECT_EQ(w->e_project_1->text(), QStringLiteral("Flotta projekt")) << "the Ford page follows";
        w->e_project->setFocus();
        // One Delete clears the whole project, not a single character. The text and the project's
        // GUID have to go together, or a later save would still refer to a project the user no
        // longer sees.
        QTest::keyClick(w->e_project, Qt::Key_Delete);
        EXPECT_TRUE(w->e_project->text().isEmpty());
        EXPECT_TRUE(w->State().projectGuid.isEmpty());

        // The service memo's tab turns red while it holds text.
        const QColor before = w->Pagectrl_memo->tabBar()->tabTextColor(1);
        w->mServiceMemo->setFocus();
        QTest::keyClicks(w->mServiceMemo, QStringLiteral("Zorog"));
        // The colour was read before the typing, so the two checks together show that the text
        // made the tab red and that it was not red from the start.
        EXPECT_EQ(w->Pagectrl_memo->tabBar()->tabTextColor(1), QColor(255, 0, 0));
        EXPECT_NE(before, QColor(255, 0, 0));
        dialogs.setDefaultAnswer(mrNo);
    });
}

} // namespace

namespace {

// A warranty order shows its claim number field: a job paid under warranty makes one, and
// so does a customer-paid job with a Mercedes session brand when it names its paying
// partner, or on a Czech site when the order has a warranty customer.
TEST_F(WorkformHeadDetailsTest, AWarrantyOrderByItsJobsShowsTheClaimNumber)
{
    login();
    // Payment type 3 is warranty under any brand, so the first row shows the number and type 1
    // does not. Type 2 needs both the right brand and a paying partner: the third row has both,
    // the fourth lacks the partner, the last one the brand. A paying partner of 0 is written as
    // null.
    const struct
    {
        int id;
        const char *brand;
        int payType, payingPartner;
        bool warranty;
    } cases[] = {
        {12780, "FORD", 3, 0, true},          {12781, "FORD", 1, 0, false},
        {12782, "MERCEDES-BENZ", 2, 2, true}, {12783, "MERCEDES-BENZ", 2, 0, false},
        {12784, "FORD", 2, 2, false},
    };
    const QString brandName = dm->CurrentBrandName();
    const int brandId = dm->CurrentBrandId();
    // The guard reaches the data module through the test object when it runs, so it works on
    // whichever module is current then. This matters because the second login further down
    // replaces the module.
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandId, brandName); });
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.brand) + " " + std::to_string(c.payType) + " " +
                     std::to_string(c.payingPartner));
        seedWorkform(c.id, site(), 4, {4}, c.id - 12000,
                     QStringLiteral("update job set wptype_id = %1, pay_cus_id = %2 where wkf_id = %3")
                         .arg(c.payType)
                         .arg(c.payingPartner > 0 ? QString::number(c.payingPartner) : QStringLiteral("null"))
                         .arg(c.id));
        dm->SetCurrentBrand(brandId, QLatin1String(c.brand));
        // Starts as the opposite of the expected result in each round, so a window that did not
        // open fails the row instead of repeating an earlier value.
        bool shown = !c.warranty;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            shown = w->e_guarrequest->isVisibleTo(w);
        });
        EXPECT_EQ(shown, c.warranty);
    }

    // On a Czech site a customer-paid job is warranty work where the order has a warranty
    // customer (the order's prefix names one).
    const QString localityBefore =
        serverValue(QStringLiteral("select str_value from system_params where code = 'locality_version'"));
    // serverValue reports a null as the text "<null>", so that text is turned back into an SQL
    // null; any other value is put in quotes. Guards run in reverse order, so this one restores
    // the server before the brand is put back.
    const auto restoreCzech = qScopeGuard([&] {
        serverSql(QStringLiteral("update prefix set guar_customer = null where prefix_value = 'MU'"));
        serverSql(
            QStringLiteral("update system_params set str_value = %1 where code = 'locality_version'")
                .arg(localityBefore == u"<null>" ? QStringLiteral("null") : u'\'' + localityBefore + u'\''));
    });
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    // A second login builds a new session and data module, which fetch their initial data after
    // the locality has been changed. It also resets the session's brand, hence the brand is set
    // again right after it.
    login();
    // With this brand the paying-partner rule of the table above cannot apply, so the result
    // depends on the prefix's warranty customer alone.
    dm->SetCurrentBrand(brandId, QStringLiteral("FORD"));
    for (const bool warrantyCustomer : {false, true}) {
        SCOPED_TRACE(warrantyCustomer);
        serverSql(QStringLiteral("update prefix set guar_customer = %1 where prefix_value = 'MU'")
                      .arg(warrantyCustomer ? QStringLiteral("2") : QStringLiteral("null")));
        const int id = warrantyCustomer ? 12786 : 12785;
        seedWorkform(id, site(), 4, {4}, id - 12000,
                     QStringLiteral("update job set wptype_id = 2 where wkf_id = %1").arg(id));
        bool shown = !warrantyCustomer;
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            shown = w->e_guarrequest->isVisibleTo(w);
        });
        EXPECT_EQ(shown, warrantyCustomer);
    }
}

TEST_F(WorkformHeadDetailsTest, ThePayersMemoEditedFromItsButtonIsWrittenToThePartner)
{
    // The advisor may edit partners for this case.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'customer_editing')"));
    // The right is given to user 3 before the login and withdrawn at the end, so that later cases
    // of the suite start without it.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = "
                                     "'customer_editing'"));
        }
    } cleanUp;
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12725, 'Memoteszt Partner')"));
    seedOwnVehicle(12725);
    serverSql(QStringLiteral("update workform set payer = 12725, owner = 12725 where wkf_id = 12725"));
    // The demo's system partner pays the second order: the server keeps its data.
    seedOwnVehicle(12726);
    // The driver is created before the click because the click returns only after the editor has
    // closed. answered() then confirms that the editor really came up, so a button that does
    // nothing is noticed here and not in the memo checks.
    const auto editMemo = [](Tworkform_frm *w, const QString &text) {
        choosertest::OnModal<TfrmTextEditor> editor([text](TfrmTextEditor *e) {
            e->mData->setPlainText(text);
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_payer_memo, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    };
    bool payerAlert = false, ownerAlert = false;
    open(12725, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        editMemo(w, QStringLiteral("Csak delutan hivhato"));
        // A bold button marks a partner with a memo. Partner 12725 is payer and owner of this
        // order, so a memo written through the payer's button has to show on the owner's button as
        // well.
        payerAlert = w->btn_payer_memo->font().bold();
        ownerAlert = w->btn_owner_memo->font().bold();
    });
    EXPECT_EQ(serverValue(QStringLiteral("select memo from customer where cus_id = 12725")),
              QStringLiteral("Csak delutan hivhato"));
    EXPECT_TRUE(payerAlert);
    EXPECT_TRUE(ownerAlert) << "the payer owns the vehicle too";

    // Read before the attempt, to be compared with the value after it. coalesce makes '-' of an
    // empty memo, so both readings have the same form whether the partner has a memo or not.
    const QString systemMemo = serverValue(QStringLiteral("select coalesce(memo, '-') from customer where cus_id = 2"));
    QString kept;
    open(12726, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        editMemo(w, QStringLiteral("Nem irhato"));
        kept = w->State().payerMemo;
    });
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem módosítható")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(kept, QStringLiteral("Nem irhato")) << "a refused memo is not taken";
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(memo, '-') from customer where cus_id = 2")), systemMemo);
}

} // namespace

namespace {

// The repair order locks itself, not its partners: the payer is held for the memo's
// save and given back after, and a payer another user holds is not written.
TEST_F(WorkformHeadDetailsTest, ThePayersMemoIsWrittenUnderThePayersLockAndNotWhileAnotherUserHoldsIt)
{
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'customer_editing')"));
    // Gives the right back however the case ends, as the memo cases both add the same row for the
    // same user.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = "
                                     "'customer_editing'"));
        }
    } cleanUp;
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12731, 'Zarolt Partner')"));
    seedOwnVehicle(12731);
    serverSql(QStringLiteral("update workform set payer = 12731, owner = 12731 where wkf_id = 12731"));
    // The same array serves for taking and for giving back the lock, so both calls name the same
    // table and record.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                      {QStringLiteral("record_id"), QStringLiteral("12731")},
                                      {QStringLiteral("info"), QStringLiteral("Partnerek - Zarolt Partner")}}};
    // The second user works through a connection of its own, independent of the session under
    // test, and can therefore take and release the lock while the window is open.
    qiro::test::RpcTestClient kissa(s_server->port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const auto editMemo = [](Tworkform_frm *w, const QString &text) {
        choosertest::OnModal<TfrmTextEditor> editor([text](TfrmTextEditor *e) {
            e->mData->setPlainText(text);
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_payer_memo, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    };
    QString shown, refusedMemo, heldDuringRefusal, writtenMemo;
    open(12731, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The lock is taken with the window already open. It could not be had if the order held
        // its payer from the opening on, so this step also proves that it does not.
        ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock))
                        .isEmpty());
        // Only the messages from here on count as the refusal; among them the holder's name is
        // looked for.
        const qsizetype seen = dialogs.messages().size();
        editMemo(w, QStringLiteral("Nem irhato most"));
        shown = dialogs.messages().mid(seen).join(u'|');
        refusedMemo = w->State().payerMemo;
        // Asked while the second user still holds the lock, right after the refused memo, to see
        // that the attempt neither took the lock over nor removed it.
        heldDuringRefusal = serverValue(QStringLiteral("select username from lock_table where upper(table_name) = 'CUSTOMER' and "
                                                    "record_id = '12731'"));
        ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock))
                        .isEmpty());
        // The same window tries again after the release and succeeds, so the refusal left nothing
        // behind that blocks a later attempt.
        editMemo(w, QStringLiteral("Csak delelott"));
        writtenMemo = w->State().payerMemo;
    });
    EXPECT_TRUE(shown.contains(QLatin1String("kissa"))) << shown.toStdString();
    EXPECT_TRUE(refusedMemo.isEmpty()) << refusedMemo.toStdString();
    EXPECT_EQ(heldDuringRefusal, QStringLiteral("kissa")) << "the holder's lock is left as it was";
    EXPECT_EQ(writtenMemo, QStringLiteral("Csak delelott"));
    EXPECT_EQ(serverValue(QStringLiteral("select memo from customer where cus_id = 12731")),
              QStringLiteral("Csak delelott"));
    // The second user had already released the record, so a row here could only be the lock the
    // window took for its own save.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'CUSTOMER' and "
                                         "record_id = '12731'")),
              QStringLiteral("0"));
}

TEST_F(WorkformHeadDetailsTest, ClosingWithoutVoucherIsAStatusStepTheServerCanRefuse)
{
    login();
    // An open job keeps the order from being closed without a voucher.
    seedOwnVehicle(12727);
    // The button is enabled although the step will be refused: the window offers it, and the open
    // job is found only when the step is tried. Status 4 in the window and on the server shows
    // that neither side moved on.
    bool enabled = false;
    int status = 0;
    open(12727, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        enabled = w->btn_close_without_v->isEnabled();
        QTest::mouseClick(w->btn_close_without_v, Qt::LeftButton);
        status = w->State().status;
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 12727")), QStringLiteral("4"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("bizonylat nélkül")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

TEST_F(WorkformSaveCompanionsTest, AnOrderWithoutItsNumberGoesToTheProjectInterfaceWhereItIsSetUp)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('wexlo_interface', 'execute')"));
    // The parameters get ids of their own, so the clean-up can remove exactly these three rows.
    // They are in place before the login, as is the interface.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(12741, 100, 'wexlo_ftp_url', 'S', 'ftp://projekt.example'), (12742, 100, "
                             "'wexlo_ftp_user', 'S', 'szerviz'), (12743, 100, 'wexlo_ftp_pass', 'S', 'titok')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'wexlo_interface'"));
            serverSql(QStringLiteral("delete from system_params where param_id in (12741, 12742, 12743)"));
        }
    } cleanUp;
    login();
    // Made on the server (from a booking) and never numbered: each save tells the interface.
    seedWorkform(12728, site(), 4, {4}, 0,
                 QStringLiteral("update workform set advisor = 3, export_type = 1 where wkf_id = 12728"));
    // Empties the journal after login and seeding, so that the single call expected below belongs
    // to this opening of the order.
    s_server->requests(true);
    open(12728, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The order has serial 0, which is what makes the save notify the interface.
        // seedOwnVehicle would have given it the serial 728, so the order is seeded directly.
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<QJsonArray> sent =
        qiro::test::paramsOf(s_server->requests(true), QStringLiteral("wexlo_interface.execute"));
    ASSERT_EQ(sent.size(), 1);
    // The call carries one object with the order's id and the name of the user logged in, here the
    // default user of login().
    EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("wkf_id")).toInt(), 12728);
    EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("user_name")).toString(), QStringLiteral("nagyb"));
}

TEST_F(WorkformSaveCompanionsTest, WithoutItsTransferSetUpTheProjectInterfaceIsNotAsked)
{
    // Only the interface is registered this time, without the three transfer parameters. The order
    // is as in the case before, so the parameters alone decide whether the call is made.
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('wexlo_interface', 'execute')"));
    struct TCleanUp
    {
        ~TCleanUp() { serverSql(QStringLiteral("delete from installed_interface where name = 'wexlo_interface'")); }
    } cleanUp;
    login();
    seedWorkform(12729, site(), 4, {4}, 0,
                 QStringLiteral("update workform set advisor = 3, export_type = 1 where wkf_id = 12729"));
    s_server->requests(true);
    open(12729, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    // The save itself has succeeded above: an interface without its settings is passed over
    // quietly and does not hold up the order.
    EXPECT_TRUE(qiro::test::paramsOf(s_server->requests(true), QStringLiteral("wexlo_interface.execute")).isEmpty());
}

} // namespace

namespace {

TEST_F(WorkformHeadDetailsTest, AnotherPaymentTypeChangesWhatTheOrderOffers)
{
    login();
    seedOwnVehicle(12730);
    bool before = true, after = false;
    open(12730, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // seedWorkform inserts orders with payment type 1, under which the damage number is
        // hidden. The page is made current before this, and isVisibleTo then tells whether the
        // field is hidden by the window's rules.
        before = w->e_demageno->isVisibleTo(w);
        // The insurer pays: the damage number is asked.
        w->dbc_wptype->SetKeyValue(4);
        // Read directly after the type has been set to 4, without saving or reopening: the window
        // adapts its fields as soon as the lookup's value changes.
        after = w->e_demageno->isVisibleTo(w);
        dialogs.setDefaultAnswer(mrNo);
    });
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

} // namespace
