// The tablet check's pages against the reference server: tyre depths coloured by the
// thresholds of their type, the tyre type chosen, a depth on the numeric pad, the store
// flag cycling, a body zone's marks, the fuel line, all reaching the header save; the
// settings window refusing to switch "after tender" off while a job is in that state,
// hiding the left side, and the reload refused while jobs exist and run once they are gone.
#include "tabletfixture.h"
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zkioskbtn.h"
#include "controls/zcfmadvertisement.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/checklists/tabletsettings.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/touch/signaturepad.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using registertest::OnModal;

namespace {

// Shares fixed rows and two helpers among the three tests: one work order with its car, and one
// checklist template of six items. The row ids lie in a block around 159930, so cleaning up by id
// leaves other rows of the server alone. A new row for a test should take an id that drop()
// covers, or it stays behind on the server.
class TabletCheckPages : public TabletSuite
{
protected:
    void seed() override
    {
        // Rows left by a run that broke off would collide with the inserts below, so the same
        // cleanup runs before seeding too.
        drop();
        serverSql(
            QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_id) values (159930, "
                           "'TCP-993', 'WF0XXXGCDX8E19930', 0)"));
        // The fuel text '3/4' and the mileage 8800 are the order's starting values. The first test
        // expects the '3/4' button pressed on opening and then replaces both values.
        serverSql(
            QStringLiteral("insert into workform (wkf_id, car_id, visit_date, km_no, benzin) values (159930, "
                           "159930, '2026-12-18 00:00:00', 8800, '3/4')"));
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15993, 1)"));
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('CHECKLIST', 1, 15993, 'Oldalak 15993'), ('CHECKLIST_ITEM', 1, 159931, 'Körbejárás "
            "15993'), ('CHECKLIST_ITEM', 1, 159932, 'Gumik 15993'), ('CHECKLIST_ITEM', 1, 159933, "
            "'Karosszéria 15993'), ('CHECKLIST_ITEM', 1, 159934, 'Pótkerék 15993'), "
            "('CHECKLIST_ITEM', 1, 159935, 'Korrózió 15993'), ('CHECKLIST_ITEM', 1, 159936, 'Műszaki "
            "15993')"));
        // Item 159931 is the header of a step, and the items whose ref_id names it become that
        // step's rows by position: row 0 is the tyres item 159932, row 1 the body item 159933, row
        // 2 the date item 159936. Items 159934 and 159935 have ref_id 0 and get no row there; they
        // show up as b_spare_item on the tyres page and b_corrosion_item on the body page.
        // Changing the positions shifts the rowButtons and rowDates indexes used in the tests.
        serverSql(QStringLiteral(
            "insert into checklist_item (checklist_item_id, checklist_id, position, header, "
            "ref_id, item_type_id) values (159931, 15993, 1, 'y', 0, 0), (159932, 15993, 2, null, "
            "159931, 6), (159933, 15993, 3, null, 159931, 5), (159934, 15993, 4, null, 0, 7), "
            "(159935, 15993, 5, null, 0, 9), (159936, 15993, 6, null, 159931, 2)"));
    }
    void drop() override
    {
        // Dependent rows go before the rows they refer to. The order also matters for the next two
        // deletes, which find their rows through wkf_checklist: once that table is emptied for the
        // order, their subselects match nothing and the jobs and items would stay.
        serverSql(
            QStringLiteral("delete from checklist_promo where checklist_item_id between 159930 and 159939"));
        serverSql(
            QStringLiteral("delete from wkf_checklist_job where wkf_checklist_id in (select wkf_checklist_id "
                           "from wkf_checklist where wkf_id = 159930)"));
        serverSql(QStringLiteral(
            "delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id "
            "from wkf_checklist where wkf_id = 159930)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 159930"));
        serverSql(
            QStringLiteral("delete from params_name where (table_id = 'CHECKLIST' and record_id = 15993) or "
                           "(table_id = 'CHECKLIST_ITEM' and record_id between 159930 and 159939)"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15993"));
        serverSql(QStringLiteral("delete from checklist where checklist_id = 15993"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 159930"));
        serverSql(QStringLiteral("delete from car where car_id = 159930"));
    }
    // Makes the order's own copy of the template and returns the form on it, not yet shown. The
    // opening is shared with the form: the mileage entered later is read back from opening.basic.
    // The callers therefore declare it before the form, so that it is destroyed after it.
    std::unique_ptr<TChecklist_tablet_ford_frm> open(TTabletOpening &opening)
    {
        opening.workOrderId = 159930;
        opening.lockHeldByCaller = true;
        // The answer has to be registered before OpenTabletCheck(), because the choosing window is
        // modal and the call does not come back until it is closed. The row is found by its name,
        // as the server may hold other checklists in the grid.
        OnModal<TWKF_Checklist_choose_frm> choose([](TWKF_Checklist_choose_frm *d) {
            for (int r = 0; r < d->grid->rowCount(); ++r)
                if (d->grid->item(r, 0)->text() == QStringLiteral("Oldalak 15993"))
                    d->grid->selectRow(r);
            QTest::mouseClick(d->b_choose, Qt::LeftButton);
        });
        EXPECT_TRUE(OpenTabletCheck(nullptr, opening));
        return std::make_unique<TChecklist_tablet_ford_frm>(opening);
    }
    // Reads one value of the saved copy as text, with '-' for null. The column goes into the
    // statement unquoted, so a caller can also pass an SQL expression or a subselect. If the copy
    // has no row, value(0) gives an empty string, which differs from the '-' of a null.
    QString copyValue(const TTabletOpening &opening, const QString &column)
    {
        return serverValues(
                   QStringLiteral("select coalesce(%1, '-') from wkf_checklist where wkf_checklist_id = %2")
                       .arg(column)
                       .arg(opening.wkfChecklistId))
            .value(0);
    }
    // The colour is read from the box's dynamic property and not from its painted pixels. A box
    // that never got the property gives an empty string, which matches none of the expected names.
    static QString colour(const QLineEdit *box) { return box->property("depthColour").toString(); }
};

} // namespace

TEST_F(TabletCheckPages, DepthsTakeTheirTypesThresholdsAndThePagesInputsReachTheHeaderSave)
{
    ASSERT_NO_FATAL_FAILURE(start());
    Tdata_mod *dm = Tdata_mod::Instance();
    // The limits come from the server's parameters, so the depths for the first three boxes are
    // computed from them. The depths typed later are fixed: 2.0 has to lie between the two summer
    // limits and 1.2 below the lower one, so other parameter values can make those checks fail.
    const double winterMin = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_min"));
    const double winterRecommend = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_recommend"));
    const double springRecommend = dm->GetSysParamFloat(QStringLiteral("spring_tyre_depht_recommend"));
    // The same depth has to be red on winter tyres and lime on summer ones, which needs a gap
    // between the summer recommended depth and the winter minimum.
    ASSERT_LT(springRecommend, winterMin) << "the depths below need the summer limits under the winter ones";
    const QStringList fuel = TChecklist_tablet_ford_frm::FuelLines();
    ASSERT_GE(fuel.size(), 4);
    ASSERT_TRUE(fuel.contains(QStringLiteral("3/4")));

    TTabletOpening opening;
    auto form = open(opening);
    // With a summer recommended depth of 3 and winter limits of 4 and 6, for example, between is 5
    // and low is 3.5. The 3.5 is under the winter minimum of 4 but over the summer recommendation
    // of 3, so changing the tyre type alone must turn it from red to lime.
    const double between = (winterMin + winterRecommend) / 2, low = (springRecommend + winterMin) / 2;
    // body_conditions holds one line for each body zone. Six line breaks before the 'c' put it on
    // the seventh line, which is zone 7 and bodyZones.at(6).
    serverSql(
        QStringLiteral("update wkf_checklist set tyre_type_id = 1, tyre_state_fl = %1, tyre_state_fr = %2, "
                       "tyre_state_rl = %3, tyre_state_rr = null, body_conditions = '\n\n\n\n\n\nc' where "
                       "wkf_checklist_id = %4")
            .arg(between)
            .arg(winterRecommend)
            .arg(low)
            .arg(opening.wkfChecklistId));
    // The update above went straight to the server, so the form has to read the copy again before
    // its boxes can show these values.
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The fuel buttons stand in the order of FuelLines(), so a text's index in the list is also
    // its button's index.
    EXPECT_TRUE(form->fuelButtons.at(int(fuel.indexOf(QStringLiteral("3/4"))))->isChecked());
    EXPECT_EQ(form->FuelText(), QStringLiteral("3/4"));
    QTest::mouseClick(form->fuelButtons.at(1), Qt::LeftButton);
    EXPECT_EQ(form->FuelText(), fuel.at(1));
    // The mileage on the numeric pad, rounded into the order's data.
    OnModal<Tvirtual_keyboard_numpad_frm> mileage([](Tvirtual_keyboard_numpad_frm *w) {
        EXPECT_EQ(w->l_r_header->text(), QStringLiteral("Km óra állás"));
        EXPECT_FALSE(w->btn_decimal->isVisible());
        // Clearing first keeps a value the pad may start with, such as the order's 8800, from
        // mixing with the new digits.
        QTest::mouseClick(w->btn_clear, Qt::LeftButton);
        for (int digit : {9, 1, 0, 5})
            QTest::mouseClick(w->digitButtons.at(digit), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // The click returns after the pad is closed, so the callback above has to be in place by then.
    // answered() tells a pad that never opened apart from one that gave a wrong value.
    QTest::mouseClick(form->e_km, Qt::LeftButton);
    ASSERT_TRUE(mileage.answered());
    EXPECT_EQ(form->e_km->text(), QStringLiteral("9105"));
    EXPECT_EQ(opening.basic.value(QStringLiteral("KM_NO")).toInt(), 9105);

    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    // Two steps forward lead to the page with the step's rows. A row's button opens the item's own
    // page, and b_next there comes back to the rows, which is how the test moves on to the body
    // page and the date below.
    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    ASSERT_EQ(form->Page(), 5) << "the tyres item opens its page";
    EXPECT_TRUE(form->b_spare_item->isVisible()) << "the spare-tyre item stands on the tyres page";
    EXPECT_FALSE(form->b_tyres_damage_item->isVisible()) << "the checklist has no damaged-tyres item";
    // Winter tyres: between the limits yellow, at the recommended depth lime, below red.
    EXPECT_EQ(colour(form->depthBoxes.at(0)), QStringLiteral("yellow"));
    EXPECT_EQ(colour(form->depthBoxes.at(1)), QStringLiteral("lime"));
    EXPECT_EQ(colour(form->depthBoxes.at(2)), QStringLiteral("red"));
    EXPECT_EQ(colour(form->depthBoxes.at(3)), QStringLiteral("white"));

    // Summer tyres take their own limits.
    OnModal<Tchecklist_tablet_choose_value_frm> type([](Tchecklist_tablet_choose_value_frm *w) {
        // The cells are painted on the grid's viewport and visualItemRect() is given in its
        // coordinates, so the click goes there and not to the grid itself. An empty cell has no
        // item, which the condition checks before reading its text.
        for (int r = 0; r < w->grid->rowCount(); ++r)
            for (int c = 0; c < w->grid->columnCount(); ++c)
                if (w->grid->item(r, c) && w->grid->item(r, c)->text() == QStringLiteral("Nyári"))
                    QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {},
                                      w->grid->visualItemRect(w->grid->item(r, c)).center());
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->e_tyre_type, Qt::LeftButton);
    ASSERT_TRUE(type.answered());
    EXPECT_EQ(form->e_tyre_type->text(), QStringLiteral("Nyári"));
    // The depth in this box has not changed since it was red; choosing the type alone has to
    // colour it anew.
    EXPECT_EQ(colour(form->depthBoxes.at(2)), QStringLiteral("lime"));
    OnModal<Tchecklist_tablet_choose_value_frm> size([](Tchecklist_tablet_choose_value_frm *w) {
        for (int r = 0; r < w->grid->rowCount(); ++r)
            for (int c = 0; c < w->grid->columnCount(); ++c)
                if (w->grid->item(r, c) && w->grid->item(r, c)->text() == QStringLiteral("195/65 R15"))
                    QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {},
                                      w->grid->visualItemRect(w->grid->item(r, c)).center());
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->e_tyre_size, Qt::LeftButton);
    ASSERT_TRUE(size.answered());
    // The stock window searches the chosen size.
    QString stockSize;
    OnModal<Tchecklist_tablet_ford_tyres_search_frm> stock([&](Tchecklist_tablet_ford_tyres_search_frm *w) {
        // The text is copied while the stock window is open and compared after it has closed.
        stockSize = w->e_size->text();
        QTest::mouseClick(w->img_close, Qt::LeftButton);
    });
    QTest::mouseClick(form->b_tyre_stock, Qt::LeftButton);
    ASSERT_TRUE(stock.answered());
    EXPECT_EQ(stockSize, QStringLiteral("195/65 R15"));
    // Without the on-screen keyboard a depth is typed into its box.
    Tchecklist_data_mod::Instance()->UseVirtualKeyboard = false;
    QTest::mouseClick(form->depthBoxes.at(4), Qt::LeftButton);
    // The depth is typed with a decimal comma and has to be read as a number: the colour depends
    // on it, and the header save stores it as "2".
    QTest::keyClicks(form->depthBoxes.at(4), QStringLiteral("2,0"));
    // The setting lives in the shared data module, so it is put back before anything else runs.
    // The next depth needs it on, since its pad would not open otherwise.
    Tchecklist_data_mod::Instance()->UseVirtualKeyboard = true;
    EXPECT_EQ(colour(form->depthBoxes.at(4)), QStringLiteral("yellow")) << "between the summer limits";

    // A depth on the numeric pad, below the summer minimum.
    OnModal<Tvirtual_keyboard_numpad_frm> pad([](Tvirtual_keyboard_numpad_frm *w) {
        EXPECT_TRUE(w->btn_decimal->isVisible()) << "depths take a decimal point";
        QTest::mouseClick(w->btn_clear, Qt::LeftButton);
        // The digit buttons are indexed by their digit, so 1, the decimal button and 2 give "1.2".
        QTest::mouseClick(w->digitButtons.at(1), Qt::LeftButton);
        QTest::mouseClick(w->btn_decimal, Qt::LeftButton);
        QTest::mouseClick(w->digitButtons.at(2), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->depthBoxes.at(3), Qt::LeftButton);
    ASSERT_TRUE(pad.answered());
    EXPECT_EQ(form->depthBoxes.at(3)->text(), QStringLiteral("1.2"));
    EXPECT_EQ(colour(form->depthBoxes.at(3)), QStringLiteral("red"));
    QTest::mouseClick(form->b_store_tyres, Qt::LeftButton);
    // The second tap brings the flag to its crossed state, which the header save stores as 'n'.
    QTest::mouseClick(form->b_store_tyres, Qt::LeftButton);
    EXPECT_TRUE(form->b_store_tyres->text().endsWith(QStringLiteral("[✖]")));

    // Zone 7 holds corrosion; the dents are added.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->rowButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(form->Page(), 6);
    EXPECT_TRUE(form->b_corrosion_item->isVisible());
    EXPECT_TRUE(form->l_mark_legend->isVisible());
    EXPECT_FALSE(form->tv_parts->isVisible());
    bool corrosionPressed = false;
    OnModal<TChecklist_tablet_ford_bodychk_frm> body([&](TChecklist_tablet_ford_bodychk_frm *w) {
        // Mark button 6 stands for 'c' and button 0 for 'o'. The state is taken before the click
        // on button 0, so it shows what the window loaded from the copy and not what the test
        // pressed.
        corrosionPressed = w->markButtons.at(6)->isChecked() && !w->markButtons.at(0)->isChecked();
        QTest::mouseClick(w->markButtons.at(0), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->bodyZones.at(6), Qt::LeftButton);
    ASSERT_TRUE(body.answered());
    EXPECT_TRUE(corrosionPressed);
    // The 'o' comes before the 'c' although it was added later, so the marks are not listed in the
    // order of tapping.
    EXPECT_EQ(form->bodyZones.at(6)->text(), QStringLiteral("7: oc"));

    // A row's date goes to the server with the item's next save.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 4);
    ASSERT_TRUE(form->rowDates.at(2)->isVisible()) << "the date item's row has its date box";
    EXPECT_FALSE(form->rowDates.at(0)->isVisible());
    OnModal<Tvirtual_keyboard_date_frm> date([](Tvirtual_keyboard_date_frm *w) {
        w->calendar->setSelectedDate(QDate(2027, 5, 10));
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->rowDates.at(2), Qt::LeftButton);
    ASSERT_TRUE(date.answered());
    EXPECT_EQ(form->rowDates.at(2)->text(), QStringLiteral("2027.05.10."));
    // Choosing the date changes the box alone; tapping the row's button is what saves the item,
    // with its answer and its date together.
    QTest::mouseClick(form->rowButtons.at(2), Qt::LeftButton);
    // Joining both columns checks them in one comparison, as a null in either makes the joined
    // value null. The substr() cuts off the time, leaving "2027-05-10" after the "y".
    EXPECT_EQ(
        serverValues(QStringLiteral("select checked || substr(date_value, 1, 10) from wkf_checklist_item "
                                    "where wkf_checklist_id = %1 and checklist_item_id = 159936")
                         .arg(opening.wkfChecklistId)),
        QStringList{QStringLiteral("y2027-05-10")});

    // The signatures are drawn with the button down.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 7);
    EXPECT_TRUE(form->sign_customer->IsEmpty());
    QTest::mousePress(form->sign_customer, Qt::LeftButton, {}, QPoint(20, 20));
    // The move event is built by hand because it has to carry the left button as held down. As in
    // any move event, the button that caused it is NoButton, and the held one is in the buttons
    // argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), form->sign_customer->mapToGlobal(QPointF(80, 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->sign_customer, &move);
    QTest::mouseRelease(form->sign_customer, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_FALSE(form->sign_customer->IsEmpty());
    // The point (50, 40) is the middle of the stroke from (20, 20) to (80, 60), so it is black
    // only if the two ends were joined by a line.
    EXPECT_EQ(form->sign_customer->Drawing().pixelColor(50, 40), QColor(Qt::black));
    EXPECT_TRUE(form->sign_adviser->IsEmpty());

    QTest::mouseClick(form->b_close, Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    // The test writes the header itself, from the values the closed form still holds. The checks
    // below then read the server, not the form.
    SaveTabletData(form->HeaderSave());
    // The copy stores the type's id, so the subselect turns it into the name that was chosen in
    // the window.
    EXPECT_EQ(copyValue(opening, QStringLiteral("(select s.name from user_statcode s where s.statcode_id = "
                                                "tyre_type_id)")),
              QStringLiteral("Nyári"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("tyre_state_rr")), QStringLiteral("1.2"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("tyre_state_spare")), QStringLiteral("2"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("tyre_size_text")), QStringLiteral("195/65 R15"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("km_no")), QStringLiteral("9105"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("store_tyres_flg")), QStringLiteral("n"));
    EXPECT_EQ(copyValue(opening, QStringLiteral("fuel_level_str")), fuel.at(1));
    // Line breaks are shown as bars to make the zones countable: six before "oc" and six after it
    // mean thirteen zones, with the marks still on the seventh.
    EXPECT_EQ(copyValue(opening, QStringLiteral("replace(body_conditions, char(10), '|')")),
              QStringLiteral("||||||oc||||||"));
}

TEST_F(TabletCheckPages, TheSettingsKeepAfterTenderWhileAJobIsInItAndTheReloadWaitsForNoJobs)
{
    ASSERT_NO_FATAL_FAILURE(start());
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString section = QStringLiteral("VNKINI_STORE");
    const QStringList keys{QStringLiteral("echeck_tablet_leftside_notvisible"),
                           QStringLiteral("echeck_tablet_after_tender"),
                           QStringLiteral("echeck_tablet_winframe_notvisible")};
    // These settings are stored in the profile and outlast the test. The old values are read
    // before the first write, and the guard puts them back even when an ASSERT leaves the test
    // early.
    QList<bool> previous;
    for (const QString &key : keys)
        previous << dm->ProfileReadBool(section, key, false);
    const auto restore = qScopeGuard([&] {
        for (int k = 0; k < keys.size(); ++k)
            dm->ProfileWriteBool(section, keys.at(k), previous.at(k));
    });
    // With the three settings off, the left side is visible at the start and "after tender" can be
    // switched on by nothing but the job added below.
    for (const QString &key : keys)
        dm->ProfileWriteBool(section, key, false);

    TTabletOpening opening;
    auto form = open(opening);
    const QString copy = QString::number(opening.wkfChecklistId);
    // The job is tied to the tyres item of this copy, whose id is looked up by the select because
    // the server gave it when the copy was made. The 't' in realize puts the job in the "after
    // tender" state.
    serverSql(QStringLiteral(
                  "insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                  "wkf_checklist_item_id, item_no, job_name, brutto, realize) select 159939, %1, id, 1, "
                  "'Ajánlatos munka 15993', 1000, 't' from wkf_checklist_item where wkf_checklist_id = %1 "
                  "and checklist_item_id = 159932")
                  .arg(copy));
    // An item answered before the reload comes back unchecked.
    serverSql(QStringLiteral("update wkf_checklist_item set checked = 'e' where wkf_checklist_id = %1 and "
                             "checklist_item_id = 159933")
                  .arg(copy));
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(Tchecklist_data_mod::Instance()->AfterTenderAllowed) << "a job after tender switches it on";
    EXPECT_TRUE(form->p_left->isVisible());

    // A message may land in either list, so the two are counted together. The exact count later
    // proves that the refusal was told once and that the other two boxes raised no message.
    const qsizetype told = errors.size() + dialogs.messages().size();
    bool stillTicked = false;
    OnModal<Tchecklist_tablet_other_menu_frm> settings([&](Tchecklist_tablet_other_menu_frm *w) {
        ASSERT_TRUE(w->cb_after->isChecked());
        QTest::mouseClick(w->cb_after, Qt::LeftButton);
        // Read directly after the click, while the window is open: the refusal has to set the tick
        // back at once and not when the window is finished.
        stillTicked = w->cb_after->isChecked();
        QTest::mouseClick(w->cb_left, Qt::LeftButton);
        QTest::mouseClick(w->cb_frame, Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->b_menu, Qt::LeftButton);
    ASSERT_TRUE(settings.answered());
    EXPECT_TRUE(form->isVisible()) << "a changed frame setting leaves the check open";
    EXPECT_FALSE(Tchecklist_data_mod::Instance()->ShowWindowFrame);
    EXPECT_TRUE(stillTicked);
    const QStringList messages = errors + dialogs.messages();
    ASSERT_EQ(messages.size(), told + 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Ajánlatos munka 15993")))
        << messages.last().toStdString();
    EXPECT_FALSE(form->p_left->isVisible()) << "the left side is hidden";
    EXPECT_TRUE(Tchecklist_data_mod::Instance()->AfterTenderAllowed);

    // A reload with a job is refused.
    form->Settings()->b_reload->setVisible(true);
    OnModal<Tchecklist_tablet_other_menu_frm> reload(
        [](Tchecklist_tablet_other_menu_frm *w) { QTest::mouseClick(w->b_reload, Qt::LeftButton); });
    form->ShowSettings();
    ASSERT_TRUE(reload.answered());
    const QStringList refused = errors + dialogs.messages();
    EXPECT_TRUE(refused.last().startsWith(QStringLiteral("Előbb törölje"))) << refused.last().toStdString();
    EXPECT_EQ(
        serverValues(QStringLiteral("select checked from wkf_checklist_item where wkf_checklist_id = %1 and "
                                    "checklist_item_id = 159933")
                         .arg(copy)),
        QStringList{QStringLiteral("e")});

    // Without jobs it asks and makes the items again.
    serverSql(QStringLiteral("delete from wkf_checklist_job where wkf_checklist_job_id = 159939"));
    form->LoadChecklistDatas();
    // The question comes up while ShowSettings() is still running, so its answer has to be queued
    // beforehand.
    dialogs.answerNext(mrYes);
    OnModal<Tchecklist_tablet_other_menu_frm> again(
        [](Tchecklist_tablet_other_menu_frm *w) { QTest::mouseClick(w->b_reload, Qt::LeftButton); });
    form->ShowSettings();
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(checked, '-') from wkf_checklist_item where "
                                          "wkf_checklist_id = %1 and checklist_item_id = 159933")
                               .arg(copy)),
              QStringList{QStringLiteral("-")});
    EXPECT_EQ(form->Page(), 1) << "the checklist is loaded again";

    // Run as the adviser runs it: the frame switched back on while the check is open
    // leaves it open until it is closed.
    form->hide();
    bool closedByAdviser = false;
    OnModal<Tchecklist_tablet_other_menu_frm> frame([](Tchecklist_tablet_other_menu_frm *w) {
        QTest::mouseClick(w->cb_frame, Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // The timer fires once the loop of exec() is running. The click on the menu waits until the
    // settings window is closed, and the 300 ms begin after that. If exec() ended before they were
    // over, closedByAdviser would still be false when it is checked.
    QTimer::singleShot(0, form.get(), [&] {
        QTest::mouseClick(form->b_menu, Qt::LeftButton);
        QTimer::singleShot(300, form.get(), [&] {
            closedByAdviser = true;
            QTest::mouseClick(form->b_close, Qt::LeftButton);
        });
    });
    form->exec();
    EXPECT_TRUE(frame.answered());
    EXPECT_TRUE(closedByAdviser) << "the check ended before it was closed";
    EXPECT_TRUE(Tchecklist_data_mod::Instance()->ShowWindowFrame);
}

TEST_F(TabletCheckPages, AStepsPromotionsFillThreePicturesAndShowTheirWindows)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The four promotions are four cases: 159941 has a picture name and a file on the server,
    // 159942 has a file but no name, 159943 has a name but no file, and 159944 has both but comes
    // after the three picture places.
    serverSql(
        QStringLiteral("insert into checklist_promo (checklist_item_id, discount_head_id, promo_head, "
                       "checklist_promo_pic) values (159931, 159941, 'Téli csomag', 'PROMOPIC_159941.jpg'), "
                       "(159931, 159942, 'Csak kép nélkül', null), (159931, 159943, 'Hiányzó kép', "
                       "'PROMOPIC_159943.jpg'), (159931, 159944, 'Negyedik', 'PROMOPIC_159944.jpg')"));
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    const auto removeCached = [&cache] {
        for (int head = 159941; head <= 159944; ++head)
            QFile::remove(cache.filePath(PromoPictureFileName(head)));
    };
    // A picture cached by an earlier run would hide a missing download, so the cache is emptied
    // before the test as well as after it.
    removeCached();
    const auto cleanup = qScopeGuard(removeCached);
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (int head : {159941, 159942, 159944}) {
        const QString local = dir.filePath(PromoPictureFileName(head));
        // The format is passed explicitly, so the content is PNG whatever ending the file name
        // has.
        ASSERT_TRUE(picture.save(local, "PNG"));
        qiro::masterdata::RegisterSession()->GetCopy()->WriteToServer(local, QStringLiteral("evhc/"),
                                                                      PromoPictureFileName(head));
    }
    TTabletOpening opening;
    auto form = open(opening);
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Every promotion window shown is closed by a tap and counted.
    int adverts = 0;
    // The windows are modal and open inside the click on b_next, so they are closed from a timer
    // that keeps running in their loops. Unlike an answer for one expected window, it takes any
    // number of them, so one too many shows in the count instead of stopping the test.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&adverts] {
        if (auto *w = qobject_cast<TZCFM_advertisement_frm *>(QApplication::activeModalWidget())) {
            ++adverts;
            w->image1Click();
        }
    });
    closer.start(20);
    const qsizetype told = errors.size() + dialogs.messages().size();
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 4);
    // The second promotion has no picture name and the third no file, so neither opens a window.
    // The fourth opens one although it has no place among the three pictures.
    EXPECT_EQ(adverts, 2) << "the first and the fourth promotion have their windows";
    const QStringList messages = errors + dialogs.messages();
    // The one new message is about the third promotion's missing file; the second promotion,
    // without a picture name, is passed over silently.
    ASSERT_EQ(messages.size(), told + 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("evhc/PROMOPIC_159943.jpg")))
        << messages.last().toStdString();
    ASSERT_EQ(form->promoPictures.size(), 3);
    for (QPushButton *p : form->promoPictures)
        EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(form->promoPictures.at(0)->icon().isNull());
    EXPECT_TRUE(form->promoPictures.at(1)->icon().isNull()) << "no promotion picture, no window";
    EXPECT_TRUE(QFileInfo::exists(cache.filePath(PromoPictureFileName(159942)))) << "downloaded all the same";
    // A tap on a picture shows its promotion again; the step's rows do not repeat them.
    QTest::mouseClick(form->promoPictures.at(0), Qt::LeftButton);
    EXPECT_EQ(adverts, 3);
    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    // Opening the tyres item and coming back reaches the same step again, and the count has to
    // stay at 3.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(adverts, 3);
    form->hide();
}
