// The used-vehicle card offscreen against the reference server: opened on one vehicle
// it shows the record (with the master record's odometer where the card holds none, a
// year-only product date, the emission standard), the header and the finance page;
// with the read right alone nothing takes a change. A save writes the marked
// positions only (one UPDATE, one vehicle master call with its marked parameters) and
// refuses an empty VIN on the vehicle page; "No" to the question discards the marks;
// a card another user holds does not open; the purchase type "Idegen" cannot be set.

#include "../vehicles/vhcsalesfixture.h"
#include "programmodules.h"

#include "admin/worker.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "controls/zpivotgrid.h"
#include "documents/dot/dottemplates.h"
#include "framework/columndefs.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/registers/taxcode.h"
#include "office/ovproviders.h"
#include "qtwait.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ucarsearchfields.h"
#include "vehiclesales/usedcard/ucarclosinghistory.h"
#include "vehiclesales/usedcard/ucarconsigndetail.h"
#include "vehiclesales/usedcard/ucarform.h"
#include "vehiclesales/usedcard/ucaroptions.h"
#include "vehiclesales/usedcard/ucaroptionsselect.h"
#include "vehiclesales/usedcard/vhcinoutvoucher.h"
#include "vehiclesales/usedcard/vhcopenworkforms.h"
#include "vehiclesales/usedcard/vhcprofit.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QItemSelectionModel>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

class UsedVehicleCardTest : public VhcSalesSuite
{
protected:
    // A used vehicle of this test: the master record and the card, both under the id.
    static void seedUsedVehicle(int id, int cardKm, int carKm, const QString &productDate, const QString &emission,
                                int purchaseType = 2, int status = 1)
    {
        serverSql(QStringLiteral(
                      "insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, colour, fajta, "
                      "stock_type, product_date, odometer_reading, number_of_owners, exhaust_emission_standard, "
                      "vehicle_registration_card_num, car_valid) values (%1, 'T-GUID-%1', 'TST-%1', "
                      "'WF0XXXGCDXKT%1', 1, 'Mondeo', 'Kék', 1, 22, '%2', %3, 3, '%4', 'RC%1', "
                      "'2027-01-31 00:00:00')")
                      .arg(id)
                      .arg(productDate)
                      .arg(carKm)
                      .arg(emission));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                                 "own_order_number, new_used_flag, brand_id, site_id, customer_status, model_year, "
                                 "purchase_type, planned_price_br, tachometer_state, number_of_owner) values "
                                 "(%1, 'T-GUID-%1', %1, 'HV-T-%1', 'used', 1, 1, %4, '2016', %2, 4990000, %3, 0)")
                      .arg(id)
                      .arg(purchaseType)
                      .arg(cardKm)
                      .arg(status));
    }

    // Opens the card on the vehicle as another window would and runs the user's steps.
    bool openCard(int id, const std::function<void(TfrmUcar *)> &steps)
    {
        OnModal<TfrmUcar> user([&](TfrmUcar *w) {
            steps(w);
            if (w->isVisible())
                w->reject();
        });
        OpenUsedVehicleCard(nullptr, QStringLiteral("HV-T-%1").arg(id));
        return user.answered();
    }

    // The card in search mode, as the projects register opens it without a project.
    bool openSearch(const std::function<void(TfrmUcar *)> &steps)
    {
        OnModal<TfrmUcar> user([&](TfrmUcar *w) {
            steps(w);
            if (w->isVisible())
                w->reject();
        });
        OpenUsedVehicleCardForProject(nullptr, QString());
        return user.answered();
    }
    static bool focusOrder(TfrmUcar *w, const QString &number)
    {
        for (int r = 0; r < w->SearchRowCount(); ++r) {
            w->tvSearch->SetFocusedRowIndex(r);
            if (w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString() == number)
                return true;
        }
        return false;
    }
    static void searchOrders(TfrmUcar *w, const QString &part)
    {
        replace(w->eOwnOrderNumber_Search, part);
        w->chkOwnOrderNumber_SearchBySubString->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }

    static void replace(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        qiro::test::typeText(e, text);
    }
};

TEST_F(UsedVehicleCardTest, OpensOnTheVehicleWithItsRecordHeaderAndFinancePage)
{
    seedUsedVehicle(17501, 0, 152300, QStringLiteral("2016"), QStringLiteral("Euro 5"));
    // The card's side alone: whether or not the finance area is linked in, its page says so.
    TSlotOverride create(TVehicleSalesServices::CreateVhcFinanceFrameSlot(), nullptr);
    login();
    QString page, headerPlate, headerKm, km, model, emission, finance, lockedWhileOpen;
    bool yearOnly = false, okVisible = false, okEnabled = true, greenReadOnly = false;
    int productYear = 0, vinLength = 0;
    ASSERT_TRUE(openCard(17501, [&](TfrmUcar *w) {
        page = w->PageControlMain->currentWidget()->objectName();
        lockedWhileOpen = serverValue(QStringLiteral("select count(*) from lock_table where table_name = "
                                                     "'UCAR_BASIC_DATAS' and record_id = '17501'"));
        headerPlate = w->eRendszam->text();
        headerKm = w->eKm->text();
        finance = w->lFinanceNotAvailable->text();
        w->PageControlMain->setCurrentWidget(w->PageShow);
        km = w->aTachometerState->text();
        model = w->aModel->text();
        emission = w->cmbEXHAUST_EMISSION_STANDARD->currentText();
        yearOnly = w->cb_product_date_only_year->isChecked();
        productYear = qiro::ToQDate(w->dePRODUCT_DATE->Date()).year();
        okVisible = w->aButtonOK->isVisible();
        okEnabled = w->aButtonOK->isEnabled();
        // The demo keeps no green cards: their fields stay read-only.
        greenReadOnly = w->aGreenCardNumber->isReadOnly() && w->aGreenCardValidityDate->isReadOnly();
        vinLength = w->aVinNumber->maxLength();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(page, QStringLiteral("PageMoney"));
    EXPECT_EQ(headerPlate, QStringLiteral("TST-17501"));
    // The card holds no odometer reading: the master record's shows.
    EXPECT_EQ(headerKm, QStringLiteral("152300"));
    EXPECT_TRUE(km.remove(u' ').remove(QChar(0xA0)).startsWith(QStringLiteral("152300"))) << km.toStdString();
    EXPECT_EQ(model, QStringLiteral("Mondeo"));
    EXPECT_EQ(emission, QStringLiteral("Euro 5"));
    EXPECT_TRUE(yearOnly);
    EXPECT_EQ(productYear, 2016);
    EXPECT_FALSE(finance.isEmpty());
    EXPECT_TRUE(greenReadOnly);
    EXPECT_EQ(vinLength, 17);
    // Showing the record marked nothing.
    EXPECT_TRUE(okVisible);
    EXPECT_FALSE(okEnabled);
    // The card was locked while open and released on closing.
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'UCAR_BASIC_DATAS' "
                                         "and record_id = '17501'")),
              QStringLiteral("0"));
}

TEST_F(UsedVehicleCardTest, TheBuyersAndFinanciersEventButtonsShowTheirPartnersRankOnOpening)
{
    seedUsedVehicle(17508, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17509, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, vip) values (17508, 'Kiemelt Vevő Kft.', '2'), "
                             "(17509, 'Fontos Lízing Zrt.', '1')"));
    serverSql(QStringLiteral("update vehicle_order set customer_id = 17508, financier_id = 17509 where "
                             "vehicle_order_id = 17508"));
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from customer where cus_id in (17508, 17509)")); });
    login();
    QColor buyer, financier, buyerAfter, financierAfter;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1750"));
        for (const int id : {17508, 17509}) {
            ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-%1").arg(id)));
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            const QColor b = w->ZSpb_cusevents->palette().color(QPalette::ButtonText);
            const QColor f = w->ZSpeedButton1->palette().color(QPalette::ButtonText);
            (id == 17508 ? buyer : buyerAfter) = b;
            (id == 17508 ? financier : financierAfter) = f;
            w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        }
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(buyer, QColor(Qt::red));
    EXPECT_EQ(financier, QColor(Qt::magenta));
    // The next card's partners are ranked by their own rank, not the previous card's.
    EXPECT_EQ(buyerAfter, QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(financierAfter, QApplication::palette().color(QPalette::WindowText));
}

// The purchase page's voucher number, the sale page's financed amount and its deposits by
// the captions a user reads beside them.
TEST_F(UsedVehicleCardTest, ThePurchaseVoucherFinancedAmountAndDepositsCarryTheirCaptions)
{
    seedUsedVehicle(17595, 0, 98000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    login();
    const struct
    {
        const char *control;
        const char *caption;
    } labels[] = {{"aBeszerBizSzama", "Besz.biz.száma"},
                  {"e_brutto_finansz", "Finansz. összeg"},
                  {"ceDEPOSIT_PRICE_PERCENT", "%"},
                  {"ceDEPOSIT_PRICE_BR", "Most fizetendő előleg"},
                  {"ceDEPOSIT_FULL_PRICE_BR", "Eddig kiállított előlegek"},
                  {"ceMaradvany_BR", "Maradvány"},
                  {"ceFINANCED_PRICE_BR_FOR_DEPOSIT", "Finanszírozott összeg"}};
    QStringList shown, expected;
    ASSERT_TRUE(openCard(17595, [&](TfrmUcar *w) {
        const QList<QLabel *> all = w->findChildren<QLabel *>();
        for (const auto &l : labels) {
            QString text;
            for (QLabel *label : all)
                if (label->buddy() && label->buddy()->objectName() == QLatin1String(l.control))
                    text = label->text();
            shown << QLatin1String(l.control) + u'=' + text;
        }
    })) << dialogs.messages().join(u'|').toStdString();
    for (const auto &l : labels)
        expected << QLatin1String(l.control) + u'=' + QString::fromUtf8(l.caption);
    EXPECT_EQ(shown, expected);
}

TEST_F(UsedVehicleCardTest, WithTheReadRightAloneNothingTakesAChange)
{
    seedUsedVehicle(17502, 64000, 64000, QStringLiteral("2019.5"), QStringLiteral("EU-6d"));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, 'ucar_func_read')"));
    // The salesperson changes used vehicles in the demo: the case takes her change rights.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code in ('ucar_func_edit', "
                             "'ucar_func_create')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool modelReadOnly = false, classEnabled = true, okVisible = true, yearOnly = true;
    int emissionIndex = 0, productMonth = 0;
    ASSERT_TRUE(openCard(17502, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        modelReadOnly = w->aModel->isReadOnly();
        classEnabled = w->dblcmbVehicleClass->isEnabled();
        okVisible = w->aButtonOK->isVisible();
        // Neither "Euro 1" to "Euro 6": no item is chosen.
        emissionIndex = w->cmbEXHAUST_EMISSION_STANDARD->currentIndex();
        yearOnly = w->cb_product_date_only_year->isChecked();
        productMonth = qiro::ToQDate(w->dePRODUCT_DATE->Date()).month();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(modelReadOnly);
    EXPECT_FALSE(classEnabled);
    EXPECT_FALSE(okVisible);
    EXPECT_EQ(emissionIndex, -1);
    EXPECT_FALSE(yearOnly);
    EXPECT_EQ(productMonth, 5);
}

TEST_F(UsedVehicleCardTest, ASaveWritesTheMarkedPositionsOnly)
{
    seedUsedVehicle(17503, 88000, 87000, QStringLiteral("2017.3"), QStringLiteral("Euro 6"));
    login();
    bool markedEnabled = false, clearedAfter = false;
    QList<QJsonObject> carCalls;
    ASSERT_TRUE(openCard(17503, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        procedureCalls(QStringLiteral("PKG_CAR.UPDATE_CAR"));
        replace(w->aTachometerState, QStringLiteral("91500"));
        replace(w->aModel, QStringLiteral("Mondeo Kombi"));
        markedEnabled = w->aButtonOK->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        carCalls = procedureCalls(QStringLiteral("PKG_CAR.UPDATE_CAR"));
        clearedAfter = !w->aButtonOK->isEnabled() && w->gl_modestr.Count() == 0;
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(markedEnabled);
    EXPECT_TRUE(clearedAfter) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select tachometer_state || '/' || nvl(changed_by_sync, 'null') || '/' || "
                                         "model_year from vehicle_order where vehicle_order_id = 17503")),
              QStringLiteral("91500/null/2016"));
    ASSERT_EQ(carCalls.size(), 1);
    QStringList sent = carCalls.first().keys();
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("PCAR_ID"), QStringLiteral("PCOMMIT"), QStringLiteral("PMODELL"),
                                 QStringLiteral("PODOMETER_READING")}));
    // The vehicle master record is a new version under the same guid.
    EXPECT_EQ(serverValue(QStringLiteral("select modell || '/' || cast(odometer_reading as integer) from car where "
                                         "car_guid = 'T-GUID-17503' and deleted is null")),
              QStringLiteral("Mondeo Kombi/91500"));
}

TEST_F(UsedVehicleCardTest, TheSaveRefusesAnEmptyVinAndNoDiscardsTheChanges)
{
    seedUsedVehicle(17504, 50000, 50000, QStringLiteral("2020.1"), QStringLiteral("Euro 6"));
    login();
    QString afterNo;
    bool keptAfterRefusal = false;
    ASSERT_TRUE(openCard(17504, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        replace(w->aVinNumber, QString());
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        keptAfterRefusal = w->gl_modestr.CarMarked(74) && w->aVinNumber->text().isEmpty();
        replace(w->aColor, QStringLiteral("Piros"));
        replace(w->aVinNumber, QStringLiteral("WF0XXXGCDXKT17504"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        afterNo = w->aColor->text();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(keptAfterRefusal);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Kérem adja meg az alvázszámot!")))
        << dialogs.messages().join(u'|').toStdString();
    // "No" reloaded the record as stored.
    EXPECT_EQ(afterNo, QStringLiteral("Kék"));
    EXPECT_EQ(serverValue(QStringLiteral("select colour || '/' || vin_number from car where car_guid = "
                                         "'T-GUID-17504' and deleted is null")),
              QStringLiteral("Kék/WF0XXXGCDXKT17504"));
}

TEST_F(UsedVehicleCardTest, APurchaseTypeToOrFromIdegenIsPutBack)
{
    seedUsedVehicle(17505, 10000, 10000, QStringLiteral("2021.2"), QStringLiteral("Euro 6"), 2);
    login();
    bool back = false, unmarked = false;
    ASSERT_TRUE(openCard(17505, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        QTest::mouseClick(w->rbIdegen, Qt::LeftButton, {}, QPoint(6, w->rbIdegen->height() / 2));
        back = w->aBeszerzesModja->checkedId() == 2;
        unmarked = !w->gl_modestr.BasicMarked(9);
        // Bought to consignment is a change like any other.
        QTest::mouseClick(w->rbBizomanyos, Qt::LeftButton, {}, QPoint(6, w->rbBizomanyos->height() / 2));
        unmarked = unmarked && w->gl_modestr.BasicMarked(9);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(back);
    EXPECT_TRUE(unmarked);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("beszerzési típus állítása nem engedélyezett")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(UsedVehicleCardTest, ACardAnotherUserHoldsDoesNotOpen)
{
    seedUsedVehicle(17506, 10000, 10000, QStringLiteral("2021.2"), QStringLiteral("Euro 6"));
    qiro::test::RpcTestClient other(s_server->port());
    ASSERT_TRUE(other.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject reply = other.call(
        QStringLiteral("ClientSupportInterface.lock_record"),
        QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("UCAR_BASIC_DATAS")},
                               {QStringLiteral("record_id"), QStringLiteral("17506")},
                               {QStringLiteral("info"), QStringLiteral("HV-T-17506")}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    login();
    dialogs.setDefaultAnswer(mrNo);
    EXPECT_FALSE(openCard(17506, [](TfrmUcar *) {}));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A kiválasztott jármű kartont más szerkeszti.")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(UsedVehicleCardTest, AnEquipmentLineIsDeletedAndTheSearchKeepsToTheOwnSite)
{
    seedUsedVehicle(17521, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17522, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set site_id = 2 where vehicle_order_id = 17522"));
    serverSql(QStringLiteral("insert into ucar_equipment (basic_data_id, line_no, extra_string) values "
                             "(17521, 1, 'Klímaberendezés'), (17521, 2, 'Vonóhorog'), (17521, 3, 'Ülésfűtés'), "
                             "(17522, 1, 'Navigáció')"));
    login();
    int focusedAfter = -1;
    QString deleted, afterKey;
    QStringList items;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        w->ChkListBoxVevoiStatusz->setFocus();
        searchOrders(w, QStringLiteral("HV-T-1752"));
        // The other site's card is listed only when its site is searched: the own site's
        // search finds the one card.
        ASSERT_EQ(w->SearchRowCount(), 1);
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17521")));
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageOptions);
        w->tvOptions->setFocus();
        // The list in Hungarian order on every machine ("Ü" after "U", before "V"): the
        // last line is the towbar, and the line shown is the one deleted.
        w->tvOptions->SetFocusedRowIndex(2);
        deleted = w->tvOptions->CellText(2, w->tvOptions->ColumnByFieldName(QStringLiteral("OPTIONS_NAME"))->Index());
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tvOptions, Qt::Key_Delete);
        focusedAfter = w->tvOptions->FocusedRowIndex();
        afterKey = serverValue(QStringLiteral("select group_concat(extra_string, ',') from (select extra_string "
                                              "from ucar_equipment where basic_data_id = 17521 order by line_no)"));
        // The grid's pop-up menu offers the same two commands; its Delete takes the focused line.
        w->tvOptions->SetFocusedRowIndex(0);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    w->tvOptions->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w->tvOptions->viewport(), &menuAsked);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction *remove = nullptr;
        for (QAction *a : menu->actions()) {
            items << a->text();
            if (a->text() == QStringLiteral("Törlés"))
                remove = a;
        }
        ASSERT_NE(remove, nullptr);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(afterKey, QStringLiteral("Klímaberendezés,Ülésfűtés"));
    EXPECT_EQ(deleted, QStringLiteral("Vonóhorog"));
    // The last line went: the new last line is focused.
    EXPECT_EQ(focusedAfter, 1);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Beszúrás"), QStringLiteral("Törlés")}));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(extra_string, ',') from (select extra_string from "
                                         "ucar_equipment where basic_data_id = 17521 order by line_no)")),
              QStringLiteral("Ülésfűtés"));
}

TEST_F(UsedVehicleCardTest, ClosingChecksTheGroupAndTheRequiredFieldsAndReopeningDoesNot)
{
    seedUsedVehicle(17531, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 2, 5);
    seedUsedVehicle(17532, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 2, 5);
    serverSql(QStringLiteral("update car set motor_serial = 'M17532' where car_id = 17532"));
    serverSql(QStringLiteral(
        "insert into system_params (param_id, ref_id, code, params_type, num_value) values "
        "(17531, 100, 'ucar_required_fields_closing_vhc_motor_serial_number', 'N', 3), "
        "(17532, 100, 'ucar_required_fields_closing_vhc_green_card_number', 'N', 2)"));
    const auto settings = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id in (17531, 17532)"));
        serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = 'y' where user_id = 1"));
    });
    const auto closeOnSale = [&](TfrmUcar *w, int id) {
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-%1").arg(id)));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        QTest::mouseClick(w->btnClosing, Qt::LeftButton);
    };
    // Outside the closing group nothing is asked (the demo's administrator passes as support).
    serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = null where user_id = 1"));
    login();
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1753"));
        closeOnSale(w, 17531);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("dolgozói csoportba tartozó felhasználó")))
        << dialogs.messages().join(u'|').toStdString();
    serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = 'y' where user_id = 1"));
    login();
    QString missingFocus, closedCaption;
    QStringList shown, labels;
    bool closedVouchers = true, reopenedVouchers = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        // The messages name the fields by the captions beside them on the vehicle page.
        for (const char *name : {"lbMotorSerialNumber", "lbGreenCardNumber", "lbVehicleLicenceNumber",
                                 "lbFirstInstallDate", "lbProductDate"}) {
            auto *label = w->findChild<QLabel *>(QLatin1String(name));
            labels << (label ? label->text() : QString());
        }
        searchOrders(w, QStringLiteral("HV-T-1753"));
        // The motor number is required: refused, the field has the focus.
        dialogs.answerNext(mrYes);
        closeOnSale(w, 17531);
        missingFocus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        shown << dialogs.messages().join(u'|');
        // Only the recommended green card number is missing: asked, and closed on Yes.
        w->fillmodestr();
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrYes);
        closeOnSale(w, 17532);
        shown << dialogs.messages().join(u'|');
        // The sale page shows the closed card at once: no stock voucher, the reopening caption.
        closedVouchers = w->Btn_Into_Inventory->isEnabled() || w->Btn_Into_exp->isEnabled();
        closedCaption = w->btnClosing->text();
        // Reopening asks only its question.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnClosing, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        reopenedVouchers = w->Btn_Into_Inventory->isEnabled() && w->Btn_Into_exp->isEnabled();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Motorszám"), QStringLiteral("Zöldkártya szám"),
                                   QStringLiteral("Forg.eng.szám"), QStringLiteral("Első üz.hely"),
                                   QStringLiteral("Gyártás év/hó")}));
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("kötelelző mező(k) nincsnek megadva:\n\nMotorszám")))
        << shown.at(0).toStdString();
    EXPECT_FALSE(shown.at(0).contains(QStringLiteral("ajánlott")));
    EXPECT_EQ(missingFocus, QStringLiteral("aMotorSerialNumber"));
    EXPECT_TRUE(shown.at(1).contains(QStringLiteral("ajánlott mező(k) nincsnek megadva:\n\nZöldkártya szám")))
        << shown.at(1).toStdString();
    EXPECT_TRUE(shown.at(2).endsWith(QStringLiteral("Valóban visszanyitja a kiválasztott gépkocsit?")))
        << shown.at(2).toStdString();
    EXPECT_FALSE(closedVouchers);
    EXPECT_EQ(closedCaption, QStringLiteral("Visszanyitás"));
    EXPECT_TRUE(reopenedVouchers);
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17531")),
              QStringLiteral("5"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17532")),
              QStringLiteral("5"));
}

TEST_F(UsedVehicleCardTest, ACardIsHandedToAnotherSiteAndAskedBackWithTheConfirmationWord)
{
    seedUsedVehicle(17541, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17542, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set site_id = 2 where vehicle_order_id = 17542"));
    login();
    bool wrongCaseEnabled = true, rightWordEnabled = false;
    QString afterOwnSite, hint;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        for (int i = 0; i < w->chk_list_box_sites->count(); ++i)
            w->chk_list_box_sites->item(i)->setCheckState(Qt::Checked);
        searchOrders(w, QStringLiteral("HV-T-1754"));
        ASSERT_EQ(w->SearchRowCount(), 2);
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17541")));
        w->PageControlMain->setCurrentWidget(w->PageCarSendToSite);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSendToSite);
        replace(w->ebSendToSiteConfirmation, QStringLiteral("Igen"));
        wrongCaseEnabled = w->btnSendToSite->isEnabled();
        replace(w->ebSendToSiteConfirmation, QStringLiteral("igen"));
        rightWordEnabled = w->btnSendToSite->isEnabled();
        // The own site as receiver is refused before anything is sent.
        w->ceOtherSite->setCurrentIndex(w->ceOtherSite->findData(1));
        procedureCalls(QStringLiteral("SEND_UCAR_TO_SITE"));
        QTest::mouseClick(w->btnSendToSite, Qt::LeftButton);
        afterOwnSite = QString::number(procedureCalls(QStringLiteral("SEND_UCAR_TO_SITE")).size());
        w->ceOtherSite->setCurrentIndex(w->ceOtherSite->findData(2));
        QTest::mouseClick(w->btnSendToSite, Qt::LeftButton);
        // The other site's card is asked over.
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17542")));
        w->PageControlMain->setCurrentWidget(w->PageCarRequest);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarRequest);
        hint = w->lbl_atker_hint->text();
        replace(w->ebRequestConfirmation, QStringLiteral("igen"));
        QTest::mouseClick(w->btnRequest, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(wrongCaseEnabled);
    EXPECT_TRUE(rightWordEnabled);
    EXPECT_EQ(afterOwnSite, QStringLiteral("0"));
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Az átvevő telephely nem lehet a saját telephely!"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("A gépkocsi karton átadás sikeresen megtörtént!"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("A gépkocsi karton átkérés sikeresen megtörtént!"))) << shown.toStdString();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Az értékesítés lezárja a "))) << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(QStringLiteral("Kft.-en lévő folyószámlát."))) << hint.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select site_id || '/' || transfered_to_other_dealer from vehicle_order "
                                         "where vehicle_order_id = 17541")),
              QStringLiteral("2/5"));
    EXPECT_EQ(serverValue(QStringLiteral("select site_id || '/' || transfered_to_other_dealer from vehicle_order "
                                         "where vehicle_order_id = 17542")),
              QStringLiteral("1/0"));
}

TEST_F(UsedVehicleCardTest, TheListComesSortedByItsFirstShownColumn)
{
    for (int id : {193913, 193911, 193912})
        seedUsedVehicle(id, 90000, 0, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    login();
    int first = -1, sorted = -2;
    bool ascending = false;
    QStringList shown, inOrder;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-19391"));
        first = FirstVisibleColumnIndex(w->tvSearch);
        sorted = FirstSortedVisibleColumnIndex(w->tvSearch);
        ASSERT_GE(first, 0);
        ascending = w->tvSearch->GetColumn(first)->SortOrder() == qiro::grid::SortOrder::Ascending;
        const QString field = w->tvSearch->GetColumn(first)->FieldName();
        for (int r = 0; r < w->SearchRowCount(); ++r) {
            w->tvSearch->SetFocusedRowIndex(r);
            shown << w->SearchValue(field).toString();
        }
        inOrder = shown;
        std::sort(inOrder.begin(), inOrder.end());
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sorted, first);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(shown, inOrder);
}

TEST_F(UsedVehicleCardTest, ASearchWhileACardIsLoadedKeepsThatCardsRowAndFindingNothingIsNotTold)
{
    for (int id : {17631, 17632, 17633})
        seedUsedVehicle(id, 90000, 0, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    login();
    QString loaded, focusedAfter, cardAfter;
    int rows = 0;
    qsizetype messagesBefore = 0, messagesAfter = 0;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1763"));
        rows = w->SearchRowCount();
        ASSERT_EQ(rows, 3);
        // A vehicle other than the first row is opened and the list shown again.
        w->tvSearch->SetFocusedRowIndex(1);
        loaded = w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
        w->PageControlMain->setCurrentWidget(w->PageShow);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageShow);
        ASSERT_EQ(w->RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(), loaded);
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        focusedAfter = w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
        cardAfter = w->RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
        // With the card still loaded an empty result asks nothing of the user.
        messagesBefore = dialogs.messages().size();
        searchOrders(w, QStringLiteral("HV-T-NINCS"));
        messagesAfter = dialogs.messages().size();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(loaded.isEmpty());
    EXPECT_EQ(focusedAfter, loaded);
    EXPECT_EQ(cardAfter, loaded);
    EXPECT_EQ(messagesAfter, messagesBefore) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(UsedVehicleCardTest, TheFiltersRunOnTheServerAndFindTheirCards)
{
    for (int id : {17551, 17552, 17553})
        seedUsedVehicle(id, id == 17553 ? 200000 : 90000, 0, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set planned_price_br = 2500000, purchase_date = "
                             "'2025-02-14 00:00:00', sales_type = 1 where vehicle_order_id = 17552"));
    serverSql(QStringLiteral("insert into ucar_equipment (basic_data_id, line_no, extra_string) values "
                             "(17551, 1, 'Klímaberendezés'), (17551, 2, 'Vonóhorog'), (17552, 1, 'Automata klíma'), "
                             "(17553, 1, 'Vonóhorog')"));
    login();
    QMap<QString, QStringList> found;
    QString title;
    bool printThenExport = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        const auto run = [&](const QString &name) {
            searchOrders(w, QStringLiteral("HV-T-1755"));
            QStringList orders;
            for (int r = 0; r < w->SearchRowCount(); ++r) {
                w->tvSearch->SetFocusedRowIndex(r);
                orders << w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
            }
            orders.sort();
            found.insert(name, orders);
        };
        replace(w->eOptions_Search, QStringLiteral("klíma & vonóhorog"));
        run(QStringLiteral("both"));
        QList<TGridExportPrintArgs> printed;
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &a) { printed << a; });
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        SetGridExportPrintHandler(previous);
        ASSERT_EQ(printed.size(), 2);
        title = printed.at(0).reportTitle;
        printThenExport = printed.at(0).printAllowed && !printed.at(0).exportAllowed && printed.at(1).exportAllowed;
        replace(w->eOptions_Search, QStringLiteral("klíma^vonóhorog"));
        run(QStringLiteral("either"));
        // A part left empty by its blanks matches no equipment.
        replace(w->eOptions_Search, QStringLiteral("klíma^ "));
        run(QStringLiteral("with an empty alternative"));
        replace(w->eOptions_Search, QString());
        replace(w->sKM_ig, QStringLiteral("100000"));
        run(QStringLiteral("km"));
        replace(w->sKM_ig, QStringLiteral("0"));
        w->CHBErt[1]->setChecked(true);
        w->CHBDatum[8]->setChecked(true);
        w->CHBDatum[9]->setChecked(true);
        w->sDatumTol->SetDate(qiro::ToDateTime(QDate(2025, 2, 1)));
        w->sDatumIg->SetDate(qiro::ToDateTime(QDate(2025, 2, 14)));
        run(QStringLiteral("leasing bought in February"));
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(found.value(QStringLiteral("both")), QStringList{QStringLiteral("HV-T-17551")});
    EXPECT_EQ(title, QStringLiteral("Felszereltség = klíma & vonóhorog, Saját rend. sz. = HV-T-1755"));
    EXPECT_TRUE(printThenExport);
    EXPECT_EQ(found.value(QStringLiteral("either")),
              (QStringList{QStringLiteral("HV-T-17551"), QStringLiteral("HV-T-17552"), QStringLiteral("HV-T-17553")}));
    EXPECT_EQ(found.value(QStringLiteral("with an empty alternative")),
              (QStringList{QStringLiteral("HV-T-17551"), QStringLiteral("HV-T-17552")}));
    EXPECT_EQ(found.value(QStringLiteral("km")), (QStringList{QStringLiteral("HV-T-17551"), QStringLiteral("HV-T-17552")}));
    EXPECT_EQ(found.value(QStringLiteral("leasing bought in February")), QStringList{QStringLiteral("HV-T-17552")});
}

TEST_F(UsedVehicleCardTest, ConsignmentCostsChangeTheFixedCostOnlyWhenAnAmountChanged)
{
    seedUsedVehicle(17561, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 1);
    serverSql(QStringLiteral("update vehicle_order set consign_fix_price_br = 50000, consign_insurance_price_br = 20000, "
                             "consign_transport_price_br = 30000, memo = 'Fényezett bal első sárvédő' "
                             "where vehicle_order_id = 17561"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(17561, 100, 'use_ucar_consign_detail', 'F', 'y')"));
    const auto setting =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 17561")); });
    login();
    QList<double> offered;
    bool change = false;
    TSlotOverride costs(TVehicleSalesServices::EditConsignmentCostsSlot(), [&](TConsignmentCosts &c) {
        offered = {c.insurance, c.transport, c.parking};
        if (change)
            c.parking = 15000;
        return true;
    });
    bool markedUnchanged = true, marked = false, memoButton = false;
    double fixed = 0, receives = 0;
    ASSERT_TRUE(openCard(17561, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        QTest::mouseClick(w->btnJutalekDetail, Qt::LeftButton);
        markedUnchanged = w->gl_modestr.BasicMarked(22);
        change = true;
        QTest::mouseClick(w->btnJutalekDetail, Qt::LeftButton);
        marked = w->gl_modestr.BasicMarked(22);
        fixed = w->aJutalekFix->Value();
        receives = w->aJutalekTKap->Value();
        memoButton = !w->btnMemoNotEmpty->isHidden();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    // The dialog gets the stored items (the second time as well: nothing was saved).
    EXPECT_EQ(offered, (QList<double>{20000, 30000, 0}));
    EXPECT_FALSE(markedUnchanged);
    EXPECT_TRUE(marked);
    EXPECT_DOUBLE_EQ(fixed, 65000);
    // The seller's share follows the new fixed cost at once (no commission percent set).
    EXPECT_DOUBLE_EQ(receives, 4990000 - 65000);
    EXPECT_TRUE(memoButton);
}

TEST_F(UsedVehicleCardTest, TheConsignmentContractsReviewDateIsShownAndSaved)
{
    seedUsedVehicle(17562, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 1);
    serverSql(QStringLiteral("update vehicle_order set consign_contract_review_date = '2026-03-31 00:00:00' "
                             "where vehicle_order_id = 17562"));
    login();
    QDate shown;
    bool marked = false;
    ASSERT_TRUE(openCard(17562, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        auto *review = w->findChild<TZDateEdit *>(QStringLiteral("aSzerzFelul"));
        ASSERT_NE(review, nullptr);
        shown = qiro::ToQDate(review->Date());
        review->SetDate(qiro::ToDateTime(QDate(2026, 6, 30)));
        marked = w->gl_modestr.BasicMarked(24) && w->aButtonOK->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, QDate(2026, 3, 31));
    EXPECT_TRUE(marked);
    EXPECT_EQ(
        serverValue(QStringLiteral("select substr(consign_contract_review_date, 1, 10) from vehicle_order "
                                   "where vehicle_order_id = 17562")),
        QStringLiteral("2026-06-30"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(UsedVehicleCardTest, TheCardsLastChangeShowsItsDayAndUserReadOnly)
{
    seedUsedVehicle(17563, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 1);
    serverSql(QStringLiteral("update vehicle_order set last_modification_date = '2026-02-17 00:00:00', "
                             "last_modification_usr_id = 1 where vehicle_order_id = 17563"));
    const QString userName = serverValue(QStringLiteral("select displayname from users where user_id = 1"));
    login();
    QDate day;
    QString user;
    bool readOnly = false;
    ASSERT_TRUE(openCard(17563, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        auto *date = w->findChild<TZDateEdit *>(QStringLiteral("aUtolsoMode"));
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("aUtolsoModosito"));
        ASSERT_NE(date, nullptr);
        ASSERT_NE(name, nullptr);
        day = qiro::ToQDate(date->Date());
        user = name->text();
        readOnly = date->ReadOnly() && name->isReadOnly();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(day, QDate(2026, 2, 17));
    EXPECT_FALSE(userName.isEmpty());
    EXPECT_EQ(user, userName);
    EXPECT_TRUE(readOnly);
}

TEST_F(UsedVehicleCardTest, FiltersAreSavedAsTheUsersDefaultSetAndComeBackOnOpening)
{
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 117"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 117"));
    });
    login();
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        replace(w->eOptions_Search, QStringLiteral("klíma"));
        replace(w->sKM_ig, QStringLiteral("150000"));
        w->CHBLok[2]->setChecked(true);
        w->ChkListBoxVevoiStatusz->item(1)->setCheckState(Qt::Checked);
        w->cbGridColorsEnabled->setChecked(false);
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Klímás megvásárolt"));
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 117 "
                                         "and ssc_field_id = 212")),
              QStringLiteral("klíma"));
    QString options, resetOptions;
    double km = 0;
    bool bought = false, status = false, colours = true, foreign = true;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        options = w->eOptions_Search->text();
        km = w->sKM_ig->Value();
        bought = w->CHBLok[2]->isChecked();
        foreign = w->CHBLok[0]->isChecked();
        status = w->ChkListBoxVevoiStatusz->item(1)->checkState() == Qt::Checked;
        colours = w->cbGridColorsEnabled->isChecked();
        // The reset empties the filters, then the default set comes back.
        replace(w->eOptions_Search, QStringLiteral("navigáció"));
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        resetOptions = w->eOptions_Search->text();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(options, QStringLiteral("klíma"));
    EXPECT_DOUBLE_EQ(km, 150000);
    EXPECT_TRUE(bought);
    EXPECT_FALSE(foreign);
    EXPECT_TRUE(status);
    EXPECT_FALSE(colours);
    EXPECT_EQ(resetOptions, QStringLiteral("klíma"));
}

TEST_F(UsedVehicleCardTest, TheSellerIsChosenByNameAndTypingDropsTheChoice)
{
    seedUsedVehicle(17571, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set seller_id = 104 where vehicle_order_id = 17571"));
    login();
    QString shown;
    int afterTyping = -1;
    bool markedByTyping = false;
    ASSERT_TRUE(openCard(17571, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        shown = w->aElado->text();
        w->aElado->setFocus();
        w->aElado->end(false);
        QTest::keyClick(w->aElado, Qt::Key_Backspace);
        afterTyping = w->aElado->CustomValue().toInt();
        markedByTyping = w->gl_modestr.BasicMarked(14);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Autóház Kelet Kft."))) << shown.toStdString();
    EXPECT_EQ(afterTyping, 0);
    EXPECT_TRUE(markedByTyping);
}

TEST_F(UsedVehicleCardTest, ClosingWithMarkedChangesAsksYesNoCancel)
{
    seedUsedVehicle(17581, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    login();
    bool openAfterCancel = false, openAfterNo = true;
    TMsgDlgButtons asked = {};
    ASSERT_TRUE(openCard(17581, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        replace(w->aColor, QStringLiteral("Ezüst"));
        dialogs.answerNext(mrCancel);
        w->reject();
        openAfterCancel = w->isVisible();
        asked = dialogs.records().isEmpty() ? TMsgDlgButtons{} : dialogs.records().last().Buttons;
        dialogs.answerNext(mrNo);
        w->reject();
        openAfterNo = w->isVisible();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(asked, mbYes | mbNo | mbCancel);
    EXPECT_FALSE(openAfterNo);
    // "No" closed without saving.
    EXPECT_EQ(serverValue(QStringLiteral("select colour from car where car_guid = 'T-GUID-17581' and deleted is null")),
              QStringLiteral("Kék"));
}

TEST_F(UsedVehicleCardTest, TheClassDecidesAUsedStockTypeAndTypingAUserMarksTheCard)
{
    struct Case
    {
        int id, stockType, expected;
        bool marked;
    } cases[] = {{17591, 21, 22, true}, {17592, 23, 23, false}};
    for (const Case &c : cases) {
        seedUsedVehicle(c.id, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
        serverSql(QStringLiteral("update car set stock_type = %1 where car_id = %2").arg(c.stockType).arg(c.id));
    }
    login();
    for (const Case &c : cases) {
        int stockType = 0;
        bool classMarked = false, stockMarked = true, userMarked = false, userCleared = false;
        ASSERT_TRUE(openCard(c.id, [&](TfrmUcar *w) {
            w->PageControlMain->setCurrentWidget(w->PageShow);
            w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
            w->dblcmbVehicleClass->setFocus();
            QTest::keyClick(w->dblcmbVehicleClass, Qt::Key_Down);
            stockType = w->gl_stock_type;
            classMarked = w->gl_modestr.CarMarked(86);
            stockMarked = w->gl_modestr.CarMarked(66);
            w->PageControll_Car_Datas->setCurrentWidget(w->gPageVetel);
            w->cmbePURCHASE_USR->setFocus();
            qiro::test::typeText(w->cmbePURCHASE_USR, QStringLiteral("x"));
            userMarked = w->gl_modestr.BasicMarked(48);
            userCleared = w->cmbePURCHASE_USR->CustomValue().toInt() == 0;
            // Leaving the field opens the worker chooser with the typed "x", which names no
            // worker: the user cancels it and the typed text stays as it is.
            {
                OnModal<Tworker_frm> noWorker([](Tworker_frm *p) { p->reject(); });
                w->dblcmbVehicleClass->setFocus(Qt::TabFocusReason);
            }
            EXPECT_EQ(w->cmbePURCHASE_USR->CustomValue().toInt(), 0) << c.id;
            w->fillmodestr();
        })) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stockType, c.expected) << c.id;
        EXPECT_TRUE(classMarked) << c.id;
        EXPECT_EQ(stockMarked, c.marked) << c.id;
        EXPECT_TRUE(userMarked) << c.id;
        EXPECT_TRUE(userCleared) << c.id;
    }
}

TEST_F(UsedVehicleCardTest, WithoutTheEditRightTheSupportSavesTheStatusAloneAndNothingElse)
{
    seedUsedVehicle(17601, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    // The vehicle master update keeps its own right.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, 'ucar_func_read'), "
                             "(2, 'car_edit')"));
    serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = 'y' where user_id = 2"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code in "
                                 "('ucar_func_read', 'car_edit')"));
        serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = null where user_id = 2"));
    });
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool statusOpen = false, saved = false, refused = true;
    ASSERT_TRUE(openCard(17601, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        statusOpen = w->aVevoiStatus->isEnabled();
        w->aVevoiStatus->setFocus();
        QTest::keyClick(w->aVevoiStatus, Qt::Key_Down);
        dialogs.answerNext(mrYes);
        saved = w->SaveUsedVehicleCard(false);
        // The same user with another change gets the no-right message.
        w->set_gl_modestr(1007);
        w->set_gl_modestr(2);
        refused = !w->SaveUsedVehicleCard(false);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(statusOpen);
    EXPECT_TRUE(saved) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(refused);
    EXPECT_NE(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17601")),
              QStringLiteral("1"));
}

TEST_F(UsedVehicleCardTest, TheNextVehicleIsShownAndNoToTheQuestionMovesWithoutSaving)
{
    seedUsedVehicle(17611, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17612, 2000, 2000, QStringLiteral("2016"), QStringLiteral("Euro 6"));
    login();
    QString first, second;
    bool previousAtFirst = true, nextAtFirst = false, nextAtLast = true, lockedSecond = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1761"));
        ASSERT_EQ(w->SearchRowCount(), 2);
        w->tvSearch->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageShow);
        first = w->aSajatrendelesszam->text();
        previousAtFirst = w->btnPreviousRecord->isEnabled();
        nextAtFirst = w->btnNextRecord->isEnabled();
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        replace(w->aColor, QStringLiteral("Zöld"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnNextRecord, Qt::LeftButton);
        second = w->aSajatrendelesszam->text();
        nextAtLast = w->btnNextRecord->isEnabled();
        lockedSecond = serverValue(QStringLiteral("select count(*) from lock_table where table_name = "
                                                  "'UCAR_BASIC_DATAS' and record_id = '17612'")) == u"1";
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(first, QStringLiteral("HV-T-17611"));
    EXPECT_EQ(second, QStringLiteral("HV-T-17612"));
    EXPECT_FALSE(previousAtFirst);
    EXPECT_TRUE(nextAtFirst);
    EXPECT_FALSE(nextAtLast);
    EXPECT_TRUE(lockedSecond);
    EXPECT_EQ(serverValue(QStringLiteral("select colour from car where car_guid = 'T-GUID-17611' and deleted is null")),
              QStringLiteral("Kék"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'UCAR_BASIC_DATAS' "
                                         "and record_id in ('17611', '17612')")),
              QStringLiteral("0"));
}

TEST_F(UsedVehicleCardTest, TheBuyerOfAContractedCardCannotChange)
{
    seedUsedVehicle(17621, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 2, 3);
    seedUsedVehicle(17622, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), 2, 1);
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101 where vehicle_order_id in (17621, 17622)"));
    login();
    QString restored, restoredAfterRefusal;
    bool contractedMarked = true, freeMarked = false, contractedEditable = true;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1762"));
        for (const int id : {17621, 17622}) {
            ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-%1").arg(id)));
            QTest::mouseClick(w->btnSale, Qt::LeftButton);
            ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
            w->ceCustomer->setFocus();
            w->ceCustomer->end(false);
            QTest::keyClick(w->ceCustomer, Qt::Key_Backspace);
            if (id == 17621) {
                restored = w->ceCustomer->text();
                contractedMarked = w->gl_modestr.BasicMarked(10);
                // From the contract on the buyer edit takes nothing; a change that
                // reaches it anyway is refused and the stored buyer comes back.
                contractedEditable = w->ceCustomer->isEnabled() && !w->ceCustomer->isReadOnly();
                w->ceCustomer->setEnabled(true);
                w->ceCustomer->setReadOnly(false);
                QTest::keyClick(w->ceCustomer, Qt::Key_Backspace);
                restoredAfterRefusal = w->ceCustomer->text();
            } else {
                freeMarked = w->gl_modestr.BasicMarked(10) && w->gl_modestr.CarMarked(107);
            }
            w->fillmodestr();
            w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        }
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("vevője nem módodsítható")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(restored.contains(QStringLiteral("Kovács Péter"))) << restored.toStdString();
    EXPECT_FALSE(contractedEditable);
    EXPECT_TRUE(restoredAfterRefusal.contains(QStringLiteral("Kovács Péter"))) << restoredAfterRefusal.toStdString();
    EXPECT_FALSE(contractedMarked);
    EXPECT_TRUE(freeMarked);
}

TEST_F(UsedVehicleCardTest, ALeasedSaleIsNotSavedWithoutFinancierAndAmount)
{
    seedUsedVehicle(17641, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set sales_type = 1, financier_id = 6 where vehicle_order_id = 17641"));
    login();
    QString page;
    ASSERT_TRUE(openCard(17641, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        replace(w->aTachometerState, QStringLiteral("1500"));
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        page = w->PageControlMain->currentWidget()->objectName();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    // The financier is there, the amount is not: the amount's message alone, after a line break.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("\nNem adta meg a finanszírozott összeget!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem adta meg a finanszírozót!")));
    EXPECT_EQ(page, QStringLiteral("PageSale"));
    EXPECT_EQ(serverValue(QStringLiteral("select tachometer_state from vehicle_order where vehicle_order_id = 17641")),
              QStringLiteral("1000"));
}

TEST_F(UsedVehicleCardTest, TheSaveRefusesAMissingStatusAndAnotherVehiclesPlate)
{
    seedUsedVehicle(17651, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17652, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    login();
    QStringList shown;
    ASSERT_TRUE(openCard(17651, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        replace(w->aLicensePlateNumber, QStringLiteral("TST-17652"));
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        // No customer status chosen.
        w->aVevoiStatus->setCurrentIndex(w->aVevoiStatus->findData(-1));
        w->set_gl_modestr(1007);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("TST-17652"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("Kérem adja meg a Vevői státuszt!"))) << shown.at(1).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate_num || '/' || (select customer_status from vehicle_order "
                                         "where vehicle_order_id = 17651) from car where car_guid = 'T-GUID-17651' "
                                         "and deleted is null")),
              QStringLiteral("TST-17651/1"));
}

TEST_F(UsedVehicleCardTest, AVehicleRecordTheServerRefusesKeepsTheMarks)
{
    seedUsedVehicle(17661, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    login();
    bool saved = true, kept = false;
    ASSERT_TRUE(openCard(17661, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageCar);
        // Seventeen characters are asked for: the server refuses the shorter VIN.
        replace(w->aVinNumber, QStringLiteral("WF0XXX"));
        dialogs.answerNext(mrYes);
        saved = w->SaveUsedVehicleCard(false);
        kept = w->gl_modestr.CarMarked(74) && w->aVinNumber->text() == u"WF0XXX";
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Hibás alvázszám")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select vin_number from car where car_guid = 'T-GUID-17661' and deleted is null")),
              QStringLiteral("WF0XXXGCDXKT17661"));
}

TEST_F(UsedVehicleCardTest, AMemoLongerThanTheEditIsShownCutAndNeverWrittenBack)
{
    seedUsedVehicle(17671, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set memo = substr(replace(hex(zeroblob(1500)), '00', 'ab'), 1, 3000) "
                             "where vehicle_order_id = 17671"));
    login();
    int shownLength = 0;
    bool readOnly = false, hinted = false, marked = true;
    ASSERT_TRUE(openCard(17671, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        shownLength = int(w->aMegjegyzes->toPlainText().size());
        readOnly = w->aMegjegyzes->isReadOnly();
        hinted = !w->lMemoLength->isHidden() && w->lMemoLength->text().contains(QStringLiteral("3000"));
        w->aMegjegyzes->appendPlainText(QStringLiteral("x"));
        marked = w->gl_modestr.BasicMarked(4);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shownLength, 2000);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(hinted);
    EXPECT_FALSE(marked);
    EXPECT_EQ(serverValue(QStringLiteral("select length(memo) from vehicle_order where vehicle_order_id = 17671")),
              QStringLiteral("3000"));
}

TEST_F(UsedVehicleCardTest, GoingBackToTheFiltersDropsTheResult)
{
    seedUsedVehicle(17681, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    login();
    int rowsBefore = 0, rowsAfter = -1;
    bool modifyAfter = true, vehiclePageAfter = true;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        searchOrders(w, QStringLiteral("HV-T-17681"));
        w->tvSearch->setFocus();
        rowsBefore = w->SearchRowCount();
        w->eLicensePlateNumber_Search->setFocus();
        rowsAfter = w->SearchRowCount();
        modifyAfter = w->btnDatas->isEnabled();
        vehiclePageAfter = w->PageControlMain->isTabVisible(w->PageControlMain->indexOf(w->PageShow));
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsBefore, 1);
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_FALSE(modifyAfter);
    EXPECT_FALSE(vehiclePageAfter);
}

// Back from a vehicle's page the search tab puts the keyboard on the result view the user
// chose, the cards as much as the table.
TEST_F(UsedVehicleCardTest, BackOnTheSearchTabTheActiveResultViewHasTheFocus)
{
    seedUsedVehicle(17596, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    login();
    bool onVehicle = false, cardsFocused = false;
    QString focused;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        searchOrders(w, QStringLiteral("HV-T-17596"));
        ASSERT_EQ(w->SearchRowCount(), 1);
        w->SetActiveResultView(1);
        QTabBar *tabs = w->PageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(w->PageControlMain->indexOf(w->PageShow)).center());
        onVehicle = w->PageControlMain->currentWidget() == w->PageShow;
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(w->PageControlMain->indexOf(w->PageUsedCars)).center());
        QIRO_WAIT_TRUE(w->CardView->isVisible(), 5000);
        cardsFocused = w->CardView->hasFocus();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(onVehicle);
    EXPECT_TRUE(cardsFocused) << focused.toStdString();
}

// Opened for searching, the card puts the keyboard on the brand filter, the first of the
// vehicle filters; a search that finds nothing brings it back there, while going into
// another filter to change it keeps the keyboard where the user put it.
TEST_F(UsedVehicleCardTest, OpenedForSearchingTheBrandFilterHasTheFocus)
{
    login();
    QString focused, afterNothing, whileTyping;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QIRO_WAIT_TRUE(QApplication::focusWidget() != nullptr, 5000);
        focused = QApplication::focusWidget()->objectName();
        searchOrders(w, QStringLiteral("HV-T-NINCS"));
        afterNothing = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        replace(w->eOwnOrderNumber_Search, QStringLiteral("HV-T"));
        whileTyping = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(focused, QStringLiteral("cmbeBrand_Search"));
    EXPECT_EQ(afterNothing, QStringLiteral("cmbeBrand_Search"));
    EXPECT_EQ(whileTyping, QStringLiteral("eOwnOrderNumber_Search"));
}

TEST_F(UsedVehicleCardTest, OpenedForAProjectTheSearchKeepsToItsVehicles)
{
    seedUsedVehicle(17691, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    seedUsedVehicle(17692, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set projectguid = 'PRJ-17691' where vehicle_order_id = 17691"));
    login();
    TSlotOverride name(TNeighbourServices::GetProjectNameSlot(),
                       [](const QString &guid) { return guid == u"PRJ-17691" ? QStringLiteral("Flotta 2025") : QString(); });
    QStringList orders;
    QString shownName;
    OnModal<TfrmUcar> user([&](TfrmUcar *w) {
        shownName = w->e_project_search->text();
        searchOrders(w, QStringLiteral("HV-T-1769"));
        for (int r = 0; r < w->SearchRowCount(); ++r) {
            w->tvSearch->SetFocusedRowIndex(r);
            orders << w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
        }
        w->reject();
    });
    OpenUsedVehicleCardForProject(nullptr, QStringLiteral("PRJ-17691"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownName, QStringLiteral("Flotta 2025"));
    EXPECT_EQ(orders, QStringList{QStringLiteral("HV-T-17691")});
}

TEST_F(UsedVehicleCardTest, TheStockVouchersOfTheVehicleWhereTheyAreKept)
{
    seedUsedVehicle(17701, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"));
    serverSql(QStringLiteral("update vehicle_order set purchase_price_br = 3100000 where vehicle_order_id = 17701"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(17701, 100, 'use_car_inventory_internal_voucher', 'F', 'y')"));
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'INTV_TYPE_usedcar_inout')"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 17701"));
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'INTV_TYPE_usedcar_inout'"));
    });
    login();
    QStringList calls;
    TSlotOverride receipt(TVehicleSalesServices::ShowVehicleReceiptVoucherSlot(),
                          [&](QWidget *, const QString &order, double value) {
                              calls << QStringLiteral("in %1 %2").arg(order).arg(value, 0, 'f', 0);
                              return true;
                          });
    TSlotOverride issue(TVehicleSalesServices::ShowVehicleIssueVoucherSlot(),
                        [&](QWidget *, const QString &order, bool fixedAsset) {
                            calls << QStringLiteral("out %1 %2").arg(order).arg(fixedAsset);
                            return false;
                        });
    bool shown = false;
    ASSERT_TRUE(openCard(17701, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        shown = !w->Btn_Into_Inventory->isHidden() && !w->Btn_Into_exp->isHidden();
        QTest::mouseClick(w->Btn_Into_Inventory, Qt::LeftButton);
        QTest::mouseClick(w->Btn_Into_exp, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("in HV-T-17701 3100000"), QStringLiteral("out HV-T-17701 0")}));
}

TEST_F(UsedVehicleCardTest, DeleteAndRestoreAreStatusStepsOfTheListAndSyncSubmitsTheSelectedCards)
{
    struct Case
    {
        int id, purchaseType, status, after;
    } cases[] = {{17511, 2, 1, 99}, {17512, 0, 99, 0}, {17513, 1, 99, 1}, {17514, 2, 3, 3}, {17515, 2, 0, 99}};
    for (const Case &c : cases)
        seedUsedVehicle(c.id, 1000, 1000, QStringLiteral("2015"), QStringLiteral("Euro 5"), c.purchaseType, c.status);
    login();
    QStringList captions;
    int rows = 0;
    QString pageAfterSale;
    QStringList messages;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1751"));
        rows = w->SearchRowCount();
        // Selling a recorded card opens nothing.
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17515")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        pageAfterSale = w->PageControlMain->currentWidget()->objectName();
        for (const Case &c : cases) {
            ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-%1").arg(c.id)));
            captions << w->btnDelete->text();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        }
        messages = dialogs.messages();
        w->tvSearch->SelectAll();
        QTest::mouseClick(w->btnSync, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(pageAfterSale, QStringLiteral("PageUsedCars"));
    EXPECT_TRUE(messages.join(u'|').contains(QStringLiteral("Nem eladható. Nem történt ármegadás.")));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Törlés"), QStringLiteral("&Törlés <--"),
                                     QStringLiteral("&Törlés <--"), QStringLiteral("&Törlés"),
                                     QStringLiteral("&Törlés")}));
    for (const Case &c : cases)
        EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = %1")
                                  .arg(c.id)),
                  QString::number(c.after))
            << c.id;
    // Status 3 is refused with its reason, and asked nothing.
    EXPECT_TRUE(messages.join(u'|').contains(QStringLiteral("Csak szabad állapotú gépkocsi törölhető!")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct basic_data_id) || '/' || count(*) from "
                                         "ucar_sync_queue where basic_data_id like '1751_'")),
              QStringLiteral("5/5"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("szinkronizációs feladása sikeresen")));
}


TEST_F(UsedVehicleCardTest, EveryOfferedColumnRunsOnTheServerAndTheStockFilterCountsTheVouchers)
{
    seedUsedVehicle(17801, 45000, 45000, QStringLiteral("2019"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17802, 52000, 52000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set seller_id = 104, purchase_date = '2025-01-10 00:00:00' "
                             "where vehicle_order_id = 17801"));
    serverSql(QStringLiteral("insert into ucar_equipment (basic_data_id, line_no, extra_string) values "
                             "(17801, 1, 'Klíma'), (17801, 2, 'Vonóhorog')"));
    // 17801 was taken into stock once, 17802 taken in and issued again.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag, order_no) values "
                             "(17801, 'HBE', 2025, 17801, '2025-01-12 00:00:00', 7, 1, 'HV-T-17801'), "
                             "(17802, 'HBE', 2025, 17802, '2025-01-12 00:00:00', 7, 1, 'HV-T-17802'), "
                             "(17803, 'HKI', 2025, 17803, '2025-02-01 00:00:00', 7, 2, 'HV-T-17802')"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, quantity, value, order_no) values "
                             "(17801, 17801, 1, 3500000, 'HV-T-17801'), (17802, 17802, 1, 2900000, 'HV-T-17802'), "
                             "(17803, 17803, 1, 2900000, 'HV-T-17802')"));
    login();
    // The user's card is the active window when the search runs (the loading window of the
    // search gives the activation and the field's focus back); a card opened from another
    // window may not be active yet. The result is the same either way.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "the card active" : "another window active");
        QString failure, extra, seller, inStock, stockValue, incomingDate, title;
        int visibleColumns = 0, hiddenColumns = 0;
        QMap<QString, QStringList> found;
        QWidget other;
        ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
            if (active) {
                ASSERT_TRUE(qiro::test::showAndActivate(w));
            } else {
                ASSERT_TRUE(qiro::test::showAndActivate(&other));
            }
            w->SetChosenSearchFields(qiro::vehiclesales::UcarSearchOfferedFields());
            w->RebuildUcarSearchColumns();
            for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
                (w->tvSearch->GetColumn(c)->Visible() ? visibleColumns : hiddenColumns)++;
            replace(w->eOwnOrderNumber_Search, QStringLiteral("HV-T-1780"));
            w->chkOwnOrderNumber_SearchBySubString->setChecked(true);
            try {
                w->RunUsedVehicleSearch();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                return;
            }
            ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17801")));
            extra = w->SearchValue(QStringLiteral("EXTRA")).toString();
            seller = w->SearchValue(QStringLiteral("SELLER_NAME")).toString();
            inStock = w->SearchValue(QStringLiteral("STOCK_VEH_IN_STOCK")).toString();
            stockValue = w->SearchValue(QStringLiteral("STOCK_TOTAL_AMOUNT")).toString();
            incomingDate = w->SearchValue(QStringLiteral("STOCK_INCOMINGS_DATE")).toString();
            for (QRadioButton *stock : {w->rgVehicleStockInStock, w->rgVehicleStockNotInStock}) {
                QTest::mouseClick(stock, Qt::LeftButton);
                QTest::mouseClick(w->btn_search, Qt::LeftButton);
                QStringList orders;
                for (int r = 0; r < w->SearchRowCount(); ++r) {
                    w->tvSearch->SetFocusedRowIndex(r);
                    orders << w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
                }
                found.insert(stock->objectName(), orders);
            }
            title = w->SearchCriteriaText;
        })) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_EQ(visibleColumns, qiro::vehiclesales::UcarSearchOfferedCount);
        EXPECT_EQ(hiddenColumns, 2);
        EXPECT_EQ(extra, QStringLiteral("Klíma, Vonóhorog"));
        EXPECT_TRUE(seller.startsWith(QStringLiteral("Autóház Kelet Kft."))) << seller.toStdString();
        EXPECT_EQ(inStock, QStringLiteral("Y"));
        EXPECT_DOUBLE_EQ(stockValue.toDouble(), 3500000);
        EXPECT_TRUE(incomingDate.startsWith(QStringLiteral("2025-01-12"))) << incomingDate.toStdString();
        EXPECT_EQ(found.value(QStringLiteral("rgVehicleStockInStock")), QStringList{QStringLiteral("HV-T-17801")});
        EXPECT_EQ(found.value(QStringLiteral("rgVehicleStockNotInStock")), QStringList{QStringLiteral("HV-T-17802")});
        EXPECT_EQ(title, QStringLiteral("Nincs készleten, Saját rend. sz. = HV-T-1780"));
    }
}

TEST_F(UsedVehicleCardTest, DefinedFieldsRebuildTheViewsAndTheViewButtonPrintsTheActiveOne)
{
    seedUsedVehicle(17811, 30000, 30000, QStringLiteral("2020"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set seller_id = 104 where vehicle_order_id = 17811"));
    login();
    int rowsAfterDefine = -1, columnsBefore = 0, columnsAfter = 0, pivotFields = 0, cardRows = 0;
    QStringList chosen, viewCaptions;
    QString seller;
    QList<TGridExportPrintArgs> printed;
    QList<QWidget *> expectedControls;
    bool cardsFocused = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1781"));
        columnsBefore = w->tvSearch->ColumnCount();
        OnModal<TZDualListForm> define([&](TZDualListForm *d) {
            const QList<QListWidgetItem *> items = d->SrcList->findItems(QStringLiteral("Eladó név"), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            d->SrcList->setCurrentItem(items.first());
            items.first()->setSelected(true);
            QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
        EXPECT_TRUE(define.answered());
        rowsAfterDefine = w->SearchRowCount();
        chosen = w->ChosenSearchFields();
        columnsAfter = w->tvSearch->ColumnCount();
        pivotFields = w->PivotGrid->FieldCount();
        cardRows = w->CardView->RowCount();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        seller = w->SearchValue(QStringLiteral("SELLER_NAME")).toString();
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &a) { printed << a; });
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(w->btnPrint, Qt::LeftButton);
            QTest::mouseClick(w->btnSetViewType, Qt::LeftButton);
            viewCaptions << w->btnSetViewType->text();
        }
        SetGridExportPrintHandler(previous);
        expectedControls = {w->grid, w->CardView, w->PivotGrid};
        // A search on the card view leaves the cards focused.
        QApplication::setActiveWindow(w);
        w->SetActiveResultView(1);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        cardsFocused = w->CardView->hasFocus();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(columnsBefore, 18 + 2);
    // The new choice drops the result until the next search.
    EXPECT_EQ(rowsAfterDefine, 0);
    EXPECT_EQ(chosen.size(), 19);
    EXPECT_EQ(chosen.value(18), QStringLiteral("Eladó név"));
    EXPECT_EQ(columnsAfter, 19 + 2);
    EXPECT_EQ(pivotFields, 19);
    EXPECT_EQ(cardRows, 19 + 2);
    EXPECT_TRUE(seller.startsWith(QStringLiteral("Autóház Kelet Kft."))) << seller.toStdString();
    EXPECT_EQ(viewCaptions, (QStringList{QStringLiteral("Kártya nézet"), QStringLiteral("Pivot nézet"),
                                         QStringLiteral("Grafikon nézet"), QStringLiteral("Normál nézet")}));
    EXPECT_TRUE(cardsFocused);
    // Table, cards and pivot are printed with the criteria as title; the chart is not.
    ASSERT_EQ(printed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(printed.at(i).control, expectedControls.value(i)) << i;
        EXPECT_EQ(printed.at(i).reportTitle, QStringLiteral("Saját rend. sz. = HV-T-1781")) << i;
    }
}


TEST_F(UsedVehicleCardTest, TheFilterPagesShowWhetherAFilterIsSetAndTheEmptyDateRulesTheDateEdits)
{
    // The project filter stands only where projects are kept.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    const auto projects = qScopeGuard(
        [] { serverSql(QStringLiteral("update system_params set flag = null where code = 'project_exists'")); });
    login();
    bool projectHiddenWithoutFlag = false, filtersHidden = false, filtersShownAgain = false;
    serverSql(QStringLiteral("update system_params set flag = null where code = 'project_exists'"));
    Tdata_mod::Instance()->ReloadSysParamCache();
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) { projectHiddenWithoutFlag = w->b_prjsel_search->isHidden() ||
                                                  !w->b_prjsel_search->isVisibleTo(w); }))
        << dialogs.messages().join(u'|').toStdString();
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    Tdata_mod::Instance()->ReloadSysParamCache();
    EXPECT_TRUE(projectHiddenWithoutFlag);
    QMap<QString, QList<int>> markers;
    bool nullEnabledBefore = true, nullEnabledAfter = false, datesEnabledWithNull = true, datesEmptyWithNull = false;
    QString projectBefore, projectAfter, guidAfter = QStringLiteral("x");
    const TSlotOverride picker(TNeighbourServices::SelectProjectForSearchSlot(),
                               [](QWidget *, QString &code, QString &name) {
                                   code = QStringLiteral("P-178");
                                   name = QStringLiteral("Flotta 2025");
                                   return true;
                               });
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        const QList<QWidget *> pages{w->PageControllSearch->widget(0), w->PageControllSearch->widget(1),
                                     w->PageControllSearch->widget(2), w->tsSearchByOthers};
        const auto note = [&](const QString &step) {
            for (QWidget *p : pages)
                markers[step] << w->SearchTabMarker(p);
        };
        note(QStringLiteral("opened"));
        nullEnabledBefore = w->CHBDatum_Null->isEnabled();
        w->CHBErt[1]->setChecked(true);
        note(QStringLiteral("leasing"));
        qiro::test::typeText(w->EditSellerContact, QStringLiteral("Kiss"));
        w->CHBDatum[8]->setChecked(true);
        nullEnabledAfter = w->CHBDatum_Null->isEnabled();
        w->sDatumTol->SetDate(qiro::ToDateTime(QDate(2025, 2, 1)));
        w->CHBDatum_Null->setChecked(true);
        datesEnabledWithNull = w->sDatumTol->isEnabled() || w->sDatumIg->isEnabled();
        datesEmptyWithNull = w->sDatumTol->Date() == NoDate;
        w->chk_usage_obligation_search->setChecked(true);
        note(QStringLiteral("all pages"));
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        note(QStringLiteral("reset"));
        // Hiding the filters hides their pages with them, and showing brings both back.
        QTest::mouseClick(w->btn_hide_search, Qt::LeftButton);
        filtersHidden = w->PanelSearch->isHidden() && w->PageControllSearch->isHidden();
        QTest::mouseClick(w->btn_hide_search, Qt::LeftButton);
        filtersShownAgain = !w->PanelSearch->isHidden() && !w->PageControllSearch->isHidden();
        QTest::mouseClick(w->b_prjsel_search, Qt::LeftButton);
        projectBefore = w->e_project_search->text() + u'/' + w->SearchProjectGuid;
        w->e_project_search->setFocus();
        QTest::keyClick(w->e_project_search, Qt::Key_Delete);
        projectAfter = w->e_project_search->text();
        guidAfter = w->SearchProjectGuid;
    })) << dialogs.messages().join(u'|').toStdString();
    // The own site stands ticked on opening: the supplier page has a filter set.
    EXPECT_EQ(markers.value(QStringLiteral("opened")), (QList<int>{1, 2, 1, 1}));
    EXPECT_EQ(markers.value(QStringLiteral("leasing")), (QList<int>{2, 2, 1, 1}));
    EXPECT_EQ(markers.value(QStringLiteral("all pages")), (QList<int>{2, 2, 2, 2}));
    EXPECT_EQ(markers.value(QStringLiteral("reset")), (QList<int>{1, 1, 1, 1}));
    EXPECT_TRUE(filtersHidden);
    EXPECT_TRUE(filtersShownAgain);
    EXPECT_FALSE(nullEnabledBefore);
    EXPECT_TRUE(nullEnabledAfter);
    EXPECT_FALSE(datesEnabledWithNull);
    EXPECT_TRUE(datesEmptyWithNull);
    EXPECT_EQ(projectBefore, QStringLiteral("Flotta 2025/P-178"));
    EXPECT_TRUE(projectAfter.isEmpty());
    EXPECT_TRUE(guidAfter.isEmpty());
}


TEST_F(UsedVehicleCardTest, TheTextFiltersOfferTheValuesInUseAndTheActiveNewVehicleCodes)
{
    seedUsedVehicle(17821, 1000, 1000, QStringLiteral("2017"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update car set modell = 'Mondeo Kombi 17821', colour = 'Ezüst 17821' where car_id = 17821"));
    serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, deleted) values "
                             "(17821, 1, 'Puma 17821', NULL), (17822, 1, 'Ka 17822', 'y')"));
    const auto cleanup = qScopeGuard([] { serverSql(QStringLiteral("delete from ncar_model where model_id in (17821, 17822)")); });
    login();
    QStringList searchModels, cardModels, colours;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        const auto items = [](QLineEdit *e) {
            QStringList out;
            auto *combo = qobject_cast<QComboBox *>(e->parentWidget());
            for (int i = 0; combo && i < combo->count(); ++i)
                out << combo->itemText(i);
            return out;
        };
        searchModels = items(w->cmbboxModel_Search);
        cardModels = items(w->aModel);
        colours = items(w->cmbboxColour_Search);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(searchModels.contains(QStringLiteral("Mondeo Kombi 17821")));
    EXPECT_TRUE(searchModels.contains(QStringLiteral("Puma 17821")));
    EXPECT_FALSE(searchModels.contains(QStringLiteral("Ka 17822")));
    EXPECT_EQ(cardModels, searchModels);
    EXPECT_TRUE(colours.contains(QStringLiteral("Ezüst 17821")));
    EXPECT_FALSE(colours.contains(QStringLiteral("Puma 17821")));
}


TEST_F(UsedVehicleCardTest, TheOtherDataPageShowsTheEmployeeUseAndSavesTheDecommissioning)
{
    seedUsedVehicle(17831, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set employee_use_usr_id = 3, employee_use_from = "
                             "'2025-02-01 00:00:00', employee_use_purpose = 'Bemutató', usage_obligation = 'y', "
                             "usage_obligation_date = '2026-01-31 00:00:00', related_order_number = 'HV-T-17830' "
                             "where vehicle_order_id = 17831"));
    login();
    QString employee, purpose, related;
    bool pageShown = false, obligation = false, obligationDateEnabled = false, obligationDateAfter = true;
    ASSERT_TRUE(openCard(17831, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        pageShown = w->PageControll_Car_Datas->isTabVisible(w->PageControll_Car_Datas->indexOf(w->gPageEmloyeeUse));
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageEmloyeeUse);
        employee = w->cmbe_EMPLOYEE_USE_USR_ID->text();
        purpose = w->e_EMPLOYEE_USE_PURPOSE->text();
        related = w->cmbe_ugk_own_order_no->text();
        obligation = w->chk_usage_obligation->isChecked();
        obligationDateEnabled = w->de_usage_obligation->isEnabled();
        // Unticking the obligation drops its date; the decommissioning is recorded.
        QTest::mouseClick(w->chk_usage_obligation, Qt::LeftButton);
        obligationDateAfter = w->de_usage_obligation->isEnabled();
        QTest::mouseClick(w->chk_decommissioning_flg, Qt::LeftButton);
        w->de_decommissioning_from->SetDate(qiro::ToDateTime(QDate(2025, 3, 1)));
        replace(w->e_EMPLOYEE_USE_PURPOSE, QStringLiteral("  Ügyfél próbaút  "));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(employee, QStringLiteral("Nagy Béla"));
    EXPECT_EQ(purpose, QStringLiteral("Bemutató"));
    EXPECT_EQ(related, QStringLiteral("HV-T-17830"));
    EXPECT_TRUE(obligation);
    EXPECT_TRUE(obligationDateEnabled);
    EXPECT_FALSE(obligationDateAfter);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(usage_obligation, '-') || '/' || nvl(usage_obligation_date, '-') "
                                         "|| '/' || decommissioning_flg || '/' || substr(decommissioning_from, 1, 10) "
                                         "|| '/' || employee_use_purpose || '/' || employee_use_usr_id from "
                                         "vehicle_order where vehicle_order_id = 17831")),
              QStringLiteral("-/-/y/2025-03-01/Ügyfél próbaút/3"));
}


TEST_F(UsedVehicleCardTest, TheFinancePageHoldsTheFinanceAreasFrameFilledWithTheCard)
{
    seedUsedVehicle(17841, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set purchase_price_br = 3150000, customer_id = 101 "
                             "where vehicle_order_id = 17841"));
    login();
    QString kind;
    bool storno = false;
    int created = 0;
    QList<TVhcFinanceFrameData> shown;
    QWidget *frame = nullptr, *framePage = nullptr, *expectedPage = nullptr;
    const TSlotOverride factory(TVehicleSalesServices::CreateVhcFinanceFrameSlot(),
                                [&](QWidget *parent, const QString &k, bool s) -> QWidget * {
                                    ++created;
                                    kind = k;
                                    storno = s;
                                    frame = new QWidget(parent);
                                    return frame;
                                });
    const TSlotOverride refresh(TVehicleSalesServices::RefreshVhcFinanceFrameSlot(),
                                [&](QWidget *f, const TVhcFinanceFrameData &d) {
                                    if (f == frame)
                                        shown << d;
                                });
    ASSERT_TRUE(openCard(17841, [&](TfrmUcar *w) {
        framePage = frame ? frame->parentWidget() : nullptr;
        expectedPage = w->PageMoney;
        // Going to another page and back fills the same frame again.
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControlMain->setCurrentWidget(w->PageMoney);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(kind, QStringLiteral("U"));
    EXPECT_TRUE(storno);
    EXPECT_EQ(framePage, expectedPage);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).basicDataId, QStringLiteral("17841"));
    EXPECT_EQ(shown.at(0).ownOrderNumber, QStringLiteral("HV-T-17841"));
    EXPECT_DOUBLE_EQ(shown.at(0).purchasePrice, 3150000);
    EXPECT_EQ(shown.at(0).customerId, 101);
    EXPECT_EQ(shown.at(0).ownSite, QStringLiteral("y"));
}


TEST_F(UsedVehicleCardTest, TheVatCodeIsChosenByTypedTextAndSavedWithTheStatisticalNumberKept)
{
    seedUsedVehicle(17851, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set tax_id = 1 where vehicle_order_id = 17851"));
    login();
    QString loaded, chosen;
    int chosenKey = 0;
    bool kshShown = false;
    ASSERT_TRUE(openCard(17851, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageVetel);
        loaded = w->cmbeTax->text();
        kshShown = w->cmbeKSH->isVisible();
        OnModal<Ttaxcode_frm> pick([](Ttaxcode_frm *c) { qiro::test::pressKey(c->tv, Qt::Key_Return); });
        QApplication::setActiveWindow(w);
        replace(w->cmbeTax, QStringLiteral("5%"));
        // Leaving the typed text without a choice opens the chooser on it.
        QTest::keyClick(w->cmbeTax, Qt::Key_Tab);
        EXPECT_TRUE(pick.answered());
        chosen = w->cmbeTax->text();
        chosenKey = w->cmbeTax->CustomValue().toInt();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(loaded.isEmpty());
    EXPECT_TRUE(kshShown);
    EXPECT_EQ(chosen, QStringLiteral("5% ÁFA"));
    EXPECT_EQ(chosenKey, 3);
    EXPECT_EQ(serverValue(QStringLiteral("select tax_id || '/' || nvl(ksh_id, 'null') from vehicle_order "
                                         "where vehicle_order_id = 17851")),
              QStringLiteral("3/null"));
}


TEST_F(UsedVehicleCardTest, TheValuationAmountsAndTheActionSourceAreShownAndSavedWhenChanged)
{
    seedUsedVehicle(17861, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set market_price = 5200000, compensation_price = 1500000, "
                             "salesman_usr_id = 2 where vehicle_order_id = 17861"));
    login();
    double market = 0, compensation = 0;
    QString salesman, source;
    bool othersShown = true;
    int asked = -1;
    const TSlotOverride chooser(TVehicleSalesServices::ChooseActionSourceSlot(),
                                [&](QWidget *, int current, QString &name, bool) {
                                    asked = current;
                                    name = QStringLiteral("Hasznaltauto.hu hirdetés");
                                    return 7;
                                });
    ASSERT_TRUE(openCard(17861, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageVetel);
        market = w->cueMARKET_PRICE->Value();
        compensation = w->cueCOMPENSATION_PRICE->Value();
        othersShown = w->gbOtherPurchasePrices->isVisible();
        salesman = w->ceSALESMAN_USR->text();
        replace(w->cueMARKET_PRICE, QStringLiteral("5350000"));
        emit w->ceACTION_SOURCE->OnButtonClick();
        source = w->ceACTION_SOURCE->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->aButtonOK, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(market, 5200000);
    EXPECT_DOUBLE_EQ(compensation, 1500000);
    // The demo installation keeps the other purchase prices.
    EXPECT_TRUE(othersShown);
    EXPECT_EQ(salesman, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(source, QStringLiteral("Hasznaltauto.hu hirdetés"));
    EXPECT_EQ(serverValue(QStringLiteral("select cast(market_price as integer) || '/' || cast(compensation_price as "
                                         "integer) || '/' || action_source_id || '/' || salesman_usr_id from "
                                         "vehicle_order where vehicle_order_id = 17861")),
              QStringLiteral("5350000/1500000/7/2"));
}


TEST_F(UsedVehicleCardTest, WithoutAChosenColumnTheSearchIsRefusedAndRunsNothing)
{
    seedUsedVehicle(17871, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    login();
    int rows = -1, rowsAfterFields = -1;
    QStringList messages;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        w->SetChosenSearchFields({});
        w->RebuildUcarSearchColumns();
        const int before = int(dialogs.messages().size());
        searchOrders(w, QStringLiteral("HV-T-1787"));
        rows = w->SearchRowCount();
        messages = dialogs.messages().mid(before);
        // A caption of no definition (a set saved in another language) counts as a choice
        // that shows nothing beyond the fixed columns.
        w->SetChosenSearchFields({QStringLiteral("Order number")});
        w->RebuildUcarSearchColumns();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rowsAfterFields = w->SearchRowCount();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(messages.join(u'|').contains(QStringLiteral("Nincs megjelenítendő mező kiválasztva")))
        << messages.join(u'|').toStdString();
    EXPECT_EQ(rowsAfterFields, 1);
}


TEST_F(UsedVehicleCardTest, TheLogButtonOpensTheCardsChangeLogAndFordCardsOfferTheirRegistration)
{
    seedUsedVehicle(17881, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'active_esbol_interface'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) select 17881, 100, "
                             "'active_esbol_interface', 'F', 'y' where not exists (select 1 from system_params "
                             "where code = 'active_esbol_interface')"));
    const auto flag = qScopeGuard(
        [] { serverSql(QStringLiteral("update system_params set flag = null where code = 'active_esbol_interface'")); });
    login();
    QStringList logs, registrations;
    bool esbolShown = false;
    const TSlotOverride log(TVehicleSalesServices::ShowUcarHistorySlot(),
                            [&](QWidget *, const QString &id, const QString &order) { logs << id + u'/' + order; });
    const TSlotOverride esbol(TVehicleSalesServices::ShowFordEsbolRegistrationSlot(),
                              [&](QWidget *, const QString &kind, const QString &first, const QString &second, int f) {
                                  registrations << QStringLiteral("%1/%2/%3/%4").arg(kind, first, second).arg(f);
                              });
    ASSERT_TRUE(openCard(17881, [&](TfrmUcar *w) {
        esbolShown = w->btnFordESBOLReg->isVisible();
        QTest::mouseClick(w->btnHistory, Qt::LeftButton);
        QTest::mouseClick(w->btnFordESBOLReg, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(esbolShown);
    EXPECT_EQ(logs, QStringList{QStringLiteral("17881/HV-T-17881")});
    EXPECT_EQ(registrations, QStringList{QStringLiteral("FPU//17881/0")});
}


TEST_F(UsedVehicleCardTest, TheAttachmentsTabListsTheCardsAttachmentsChangeableUntilTheCardIsClosed)
{
    seedUsedVehicle(17891, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17892, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"), 2, 6);
    serverSql(QStringLiteral("insert into attachment (attachment_id, attachment_guid, attachment_type_id, "
                             "attachment_name, hgk_id) values (17891, 'ATT-17891', 1, 'Forgalmi engedély másolat', "
                             "'17891'), (17892, 'ATT-17892', 1, 'Adásvételi szerződés', '17892')"));
    login();
    QMap<int, QPair<int, bool>> shown; // card -> rows, new allowed
    for (int id : {17891, 17892})
        ASSERT_TRUE(openCard(id, [&](TfrmUcar *w) {
            w->PageControlMain->setCurrentWidget(w->PageShow);
            w->PageControll_Car_Datas->setCurrentWidget(w->ts_sale_attachment);
            ASSERT_NE(w->gl_attachment_frame, nullptr);
            shown.insert(id, {w->gl_attachment_frame->List()->RecordCount(), w->gl_attachment_frame->btnNew->isEnabled()});
        })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown.value(17891), qMakePair(1, true));
    EXPECT_EQ(shown.value(17892), qMakePair(1, false));
}


TEST_F(UsedVehicleCardTest, ASavedSetKeepsTheChosenColumnsTheirLayoutAndTheActiveView)
{
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 117"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 117"));
    });
    login();
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        QStringList fields = w->ChosenSearchFields();
        fields.removeAll(QStringLiteral("Motorszám"));
        fields.prepend(QStringLiteral("Eladó név"));
        w->SetChosenSearchFields(fields);
        w->RebuildUcarSearchColumns();
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            if (w->tvSearch->GetColumn(c)->FieldName() == QLatin1String("SELLER_NAME"))
                w->tvSearch->GetColumn(c)->SetWidth(321);
        w->tvSearch->OptionsView.Footer = true;
        w->SetActiveResultView(2);
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Eladók szerint"));
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    })) << dialogs.messages().join(u'|').toStdString();
    QStringList fields;
    int width = 0, view = -1;
    bool footer = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        fields = w->ChosenSearchFields();
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            if (w->tvSearch->GetColumn(c)->FieldName() == QLatin1String("SELLER_NAME"))
                width = w->tvSearch->GetColumn(c)->Width();
        footer = w->tvSearch->OptionsView.Footer;
        view = w->pctrl_search_grid->currentIndex();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(fields.value(0), QStringLiteral("Eladó név"));
    EXPECT_FALSE(fields.contains(QStringLiteral("Motorszám")));
    EXPECT_EQ(fields.size(), 18);
    EXPECT_EQ(width, 321);
    EXPECT_TRUE(footer);
    EXPECT_EQ(view, 2);
}



TEST(UcarConsignDetail, OnlyAConfirmedChangeWritesTheNineAmountsBack)
{
    struct Case
    {
        const char *name;
        bool confirm;
        const char *typed; // into the transport cost, empty: nothing typed
        bool result;
        double transport, insurance;
    } cases[] = {
        {"cancelled after typing", false, "55000", false, 30000, 20000},
        {"confirmed unchanged", true, "", false, 30000, 20000},
        {"confirmed the same amount retyped", true, "30000", false, 30000, 20000},
        {"confirmed with a change", true, "45500,50", true, 45500.5, 20000},
    };
    for (const Case &c : cases) {
        TConsignmentCosts costs;
        costs.insurance = 20000;
        costs.transport = 30000;
        costs.parking = 7500;
        OnModal<Tucar_consign_detail_Form> user([&](Tucar_consign_detail_Form *d) {
            if (*c.typed) {
                d->ne_CONSIGN_TRANSPORT_PRICE_BR->setFocus();
                d->ne_CONSIGN_TRANSPORT_PRICE_BR->selectAll();
                QTest::keyClick(d->ne_CONSIGN_TRANSPORT_PRICE_BR, Qt::Key_Delete);
                qiro::test::typeText(d->ne_CONSIGN_TRANSPORT_PRICE_BR, QString::fromUtf8(c.typed));
                QTest::keyClick(d->ne_CONSIGN_TRANSPORT_PRICE_BR, Qt::Key_Tab);
            }
            QTest::mouseClick(c.confirm ? d->b_ok : d->b_cancel, Qt::LeftButton);
        });
        EXPECT_EQ(EditConsignmentCosts(costs), c.result) << c.name;
        EXPECT_TRUE(user.answered()) << c.name;
        EXPECT_DOUBLE_EQ(costs.transport, c.transport) << c.name;
        EXPECT_DOUBLE_EQ(costs.insurance, c.insurance) << c.name;
        EXPECT_DOUBLE_EQ(costs.parking, 7500) << c.name;
    }
}


TEST_F(UsedVehicleCardTest, TheTradeInFilterTakesItsNumberOnlyWithItsBoxAndFindsTheCardsOfThatTradeIn)
{
    seedUsedVehicle(17911, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17912, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set related_order_number = 'UJ-T-17911' where vehicle_order_id = 17911"));
    login();
    bool enabledBefore = true, enabledTicked = false;
    QString afterUntick = QStringLiteral("x"), title;
    QStringList found, anyTradeIn;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        enabledBefore = w->cmbe_ugk_own_order_no_Search->isEnabled();
        w->cb_Beszamitas->setChecked(true);
        enabledTicked = w->cmbe_ugk_own_order_no_Search->isEnabled();
        replace(w->cmbe_ugk_own_order_no_Search, QStringLiteral("T-179"));
        const auto run = [&](QStringList &into) {
            searchOrders(w, QStringLiteral("HV-T-1791"));
            for (int r = 0; r < w->SearchRowCount(); ++r) {
                w->tvSearch->SetFocusedRowIndex(r);
                into << w->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
            }
        };
        run(found);
        title = w->SearchCriteriaText;
        w->cb_Beszamitas->setChecked(false);
        afterUntick = w->cmbe_ugk_own_order_no_Search->text();
        w->cb_Beszamitas->setChecked(true);
        run(anyTradeIn);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledTicked);
    EXPECT_EQ(found, QStringList{QStringLiteral("HV-T-17911")});
    EXPECT_EQ(title, QStringLiteral("Beszerzés típus = Jármű beszámítás = T-179, Saját rend. sz. = HV-T-1791"));
    EXPECT_TRUE(afterUntick.isEmpty());
    // With the box alone any card with a trade-in is found.
    EXPECT_EQ(anyTradeIn, QStringList{QStringLiteral("HV-T-17911")});
}


TEST_F(UsedVehicleCardTest, ThePickerOffersTheCatalogueItemsTheVehicleLacksAndAddsTheChosenOnes)
{
    seedUsedVehicle(17921, 20000, 20000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("insert into ucar_equipment (basic_data_id, line_no, extra_string) values "
                             "(17921, 1, ' Navigáció ')"));
    login();
    const TSlotOverride picker(TVehicleSalesServices::PickUcarOptionsSlot(), &PickUcarOptions);
    QStringList offered, offeredAfter, cardList;
    QString cardFocused;
    ASSERT_TRUE(openCard(17921, [&](TfrmUcar *w) {
        w->PageControlMain->setCurrentWidget(w->PageShow);
        w->PageControll_Car_Datas->setCurrentWidget(w->gPageOptions);
        OnModal<TfrmUcarOptionsSelect> pick([&](TfrmUcarOptionsSelect *p) {
            const auto names = [p] {
                QStringList out;
                for (int r = 0; r < p->tvOptions->RowCount(); ++r)
                    out << p->tvOptions->CellText(r, 0);
                return out;
            };
            offered = names();
            // Vonóhorog and Bőrkárpit chosen together, Vonóhorog the current one.
            for (int r = 0; r < p->tvOptions->RowCount(); ++r)
                if (p->tvOptions->CellText(r, 0) == QStringLiteral("Vonóhorog"))
                    p->tvOptions->SetFocusedRowIndex(r);
            p->tvOptions->ClearSelection();
            for (int r = 0; r < p->tvOptions->RowCount(); ++r) {
                const QString n = p->tvOptions->CellText(r, 0);
                if (n == QStringLiteral("Vonóhorog") || n == QStringLiteral("Bőrkárpit"))
                    p->tvOptions->selectionModel()->select(p->tvOptions->model()->index(r, 0),
                                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            QTest::mouseClick(p->btnAdd, Qt::LeftButton);
            offeredAfter = names();
            // The card's list shows the current item where it went.
            cardFocused = w->tvOptions->CellText(w->tvOptions->FocusedRowIndex(), 0).trimmed();
            QTest::mouseClick(p->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnOptionsInsert, Qt::LeftButton);
        EXPECT_TRUE(pick.answered());
        for (int r = 0; r < w->tvOptions->RowCount(); ++r)
            cardList << w->tvOptions->CellText(r, 0).trimmed();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Navigáció")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Vonóhorog")) && offered.contains(QStringLiteral("Bőrkárpit")));
    EXPECT_EQ(offeredAfter.size(), offered.size() - 2);
    EXPECT_FALSE(offeredAfter.contains(QStringLiteral("Vonóhorog")));
    EXPECT_EQ(cardFocused, QStringLiteral("Vonóhorog"));
    cardList.sort();
    EXPECT_EQ(cardList, (QStringList{QStringLiteral("Bőrkárpit"), QStringLiteral("Navigáció"), QStringLiteral("Vonóhorog")}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ucar_equipment where basic_data_id = '17921'")),
              QStringLiteral("3"));
}


TEST_F(UsedVehicleCardTest, TheEquipmentCatalogueRefusesANameTwiceInAnyCaseAndRemovesAnItem)
{
    serverSql(QStringLiteral("insert into ucar_options_def (id, options_name, options_code, name_key) values "
                             "(17931, 'Kormányfűtés 17931', 'KF', 'KORMÁNYFŰTÉS 17931'), "
                             "(17932, 'Hifi 17932', NULL, 'HIFI 17932')"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from ucar_options_def where id in (17931, 17932) or options_name like "
                                 "'%1793_%'"));
    });
    login();
    QStringList refusals;
    OnModal<Tucar_options_frm> user([&](Tucar_options_frm *w) {
        OnModal<Tucar_options_insupd_frm> dialog([&](Tucar_options_insupd_frm *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("ebx_Description"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("  kormányfűtés 17931 "));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            name->setText(QStringLiteral("Napfénytető 17933"));
            refusals = dialogs.messages();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 17932));
        dialogs.answerNext(mrYes);
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    ShowUcarOptions();
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(refusals.contains(QStringLiteral("Duplicated description!"))) << refusals.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ucar_options_def where options_name = 'Napfénytető 17933'")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ucar_options_def where id = 17932")), QStringLiteral("0"));
}

TEST_F(UsedVehicleCardTest, TheFilterTabsFoldAndUnfoldAndADatePresetIsSavedWithTheSet)
{
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 117"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 117"));
    });
    seedUsedVehicle(17941, 12000, 12000, QStringLiteral("2021"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set planned_price_br = 4990000.5 where vehicle_order_id = 17941"));
    login();
    QList<bool> folded;
    bool defaultWhileOpen = true, defaultAfterLeaving = false;
    QString cardPrice;
    int savedPreset = 0;
    QList<int> rowsByEnter;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTabBar *tabs = w->PageControllSearch->tabBar();
        const auto press = [&](int tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            QCoreApplication::processEvents();
            folded << w->FilterPagesFolded();
        };
        folded << w->FilterPagesFolded();
        press(2); // another page unfolds
        press(2); // its own tab folds
        press(2); // and unfolds again
        press(1); // another page stays unfolded
        // Enter picks a colour while the list is open, not the search.
        auto *colours = qobject_cast<QComboBox *>(w->cmbboxColour_Search->parentWidget());
        w->cmbboxColour_Search->setFocus();
        colours->showPopup();
        QCoreApplication::processEvents();
        defaultWhileOpen = w->btn_search->isDefault();
        colours->hidePopup();
        QApplication::setActiveWindow(w);
        w->cmbboxColour_Search->setFocus();
        w->eVinNumber_Search->setFocus();
        QCoreApplication::processEvents();
        defaultAfterLeaving = w->btn_search->isDefault();
        // The last month of the date dialog goes with the set.
        w->CHBDatum[8]->setChecked(true);
        OnModal<TfrmDateInterval> dates([](TfrmDateInterval *d) {
            QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_set_date_supp, Qt::LeftButton);
        EXPECT_TRUE(dates.answered());
        savedPreset = w->gl_date_presets[0];
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Múlt havi beszerzés"));
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        // The cards show amounts in the table's picture.
        w->CHBDatum[8]->setChecked(false);
        // Enter in a filter searches, also in a pick list.
        replace(w->eOwnOrderNumber_Search, QStringLiteral("HV-T-17941"));
        QTest::keyClick(w->eOwnOrderNumber_Search, Qt::Key_Return);
        rowsByEnter << w->SearchRowCount();
        replace(w->cmbboxModel_Search, QStringLiteral("Mondeo"));
        QTest::keyClick(w->cmbboxModel_Search, Qt::Key_Return);
        rowsByEnter << w->SearchRowCount();
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17941")));
        for (const auto &[caption, value] : w->CardView->CardLines(w->tvSearch->FocusedRowIndex()))
            if (value.contains(QStringLiteral("4")) && value.contains(QStringLiteral("990")))
                cardPrice = value;
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(folded, (QList<bool>{true, false, true, false, false}));
    EXPECT_FALSE(defaultWhileOpen);
    EXPECT_TRUE(defaultAfterLeaving);
    EXPECT_EQ(rowsByEnter, (QList<int>{1, 1}));
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 117 "
                                         "and ssc_field_id = 70")),
              QString::number(savedPreset));
    EXPECT_EQ(cardPrice, FormatNumberText(QString::fromLatin1(DefaultCalcDisplayFormat), 4990000.5));
    // The default set brings the preset back with the dates of that month today.
    TDateTime from = NoDate, to = NoDate;
    ASSERT_TRUE(DateIntervalPresetDates(savedPreset, TodayDate(), from, to));
    TDateTime shownFrom = NoDate, shownTo = NoDate;
    int loadedPreset = -1;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        loadedPreset = w->gl_date_presets[0];
        shownFrom = w->sDatumTol->Date();
        shownTo = w->sDatumIg->Date();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(loadedPreset, savedPreset);
    EXPECT_EQ(shownFrom, from);
    EXPECT_EQ(shownTo, to);
}

TEST_F(UsedVehicleCardTest, TheSalePageSellsTheVehicleByContractAndOpensTheFinalInvoice)
{
    seedUsedVehicle(17951, 30000, 30000, QStringLiteral("2019"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101, sales_type = 0, contract_price_br = 4990000.5, "
                             "expected_release = '2027-03-01 00:00:00', vehicle_leasing_own_managed = 'y' "
                             "where vehicle_order_id = 17951"));
    login();
    QList<std::pair<QString, bool>> finalInvoices;
    TSlotOverride openWorkforms(TVehicleSalesServices::CheckOpenWorkformsSlot(),
                                [](const TOpenWorkformsCheck &c) { return c.origin == 2 && c.operation == 1; });
    TSlotOverride finalInvoice(TVehicleSalesServices::OpenUcarFinalInvoiceSlot(),
                               [&](QWidget *, const QString &order, bool rounded) { finalInvoices.append({order, rounded}); });
    double shownPrice = 0, discountAmount = 0, salePrice = 0;
    bool roundingTicked = true, contractBefore = false, contractAfter = true, finalAfter = false;
    QList<bool> ownManaged;
    QString financierAfterNormal = QStringLiteral("?"), dateCaption;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17951"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17951")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        // The contract price shows whole, a half to the even one; no rounding is stored.
        shownPrice = w->eBrEladasiAr->Value();
        roundingTicked = w->Chbkerekit->isChecked();
        contractBefore = w->eBtnSzerzodes->isEnabled();
        // Leasing keeps "Ügyfél intézi", an instalment sale drops it, "Normál" drops the financier.
        const auto mode = [&](int index) {
            QAbstractButton *b = w->eFinanszirozasmod->button(index);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            ownManaged << w->chk_vehicle_leasing_own_managed->isChecked();
        };
        mode(1);
        mode(2);
        w->ceCustomerFinance->setText(QStringLiteral("Valaki"));
        mode(0);
        financierAfterNormal = w->ceCustomerFinance->text();
        // Ten percent of the planned price: the amount follows, and so does the sale price.
        replace(w->eBrEngSzazalek, QStringLiteral("10"));
        w->eBrEngSzazalek->clearFocus();
        QTest::keyClick(w->eBrEngSzazalek, Qt::Key_Tab);
        Q_EMIT w->eBrEngSzazalek->editingFinished();
        discountAmount = w->eBrEngedmeny->Value();
        salePrice = w->eBrEladasiAr->Value();
        // The contract: saved first, dated by the user, made by the server.
        OnModal<QDialog> date([&](QDialog *d) {
            dateCaption = d->windowTitle();
            d->accept();
        });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->eBtnSzerzodes, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        contractAfter = w->eBtnSzerzodes->isEnabled();
        finalAfter = w->eBtnVegszamla->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->eBtnVegszamla, Qt::LeftButton);
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(shownPrice, 4990000);
    EXPECT_FALSE(roundingTicked);
    EXPECT_TRUE(contractBefore);
    EXPECT_EQ(ownManaged, (QList<bool>{true, false, false}));
    EXPECT_TRUE(financierAfterNormal.isEmpty()) << financierAfterNormal.toStdString();
    EXPECT_DOUBLE_EQ(discountAmount, 499000);
    EXPECT_DOUBLE_EQ(salePrice, 4491000);
    EXPECT_EQ(dateCaption, QStringLiteral("Szerződés dátuma"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17951")),
              QStringLiteral("3"));
    EXPECT_TRUE(serverValue(QStringLiteral("select contract_number from vehicle_order where vehicle_order_id = 17951"))
                    .startsWith(QStringLiteral("HSZ")));
    EXPECT_EQ(serverValue(QStringLiteral("select contract_price_br from vehicle_order where vehicle_order_id = 17951")),
              QStringLiteral("4491000"));
    // The salesman left empty becomes the user who made the contract.
    EXPECT_EQ(serverValue(QStringLiteral("select salesman_usr_id from vehicle_order where vehicle_order_id = 17951")),
              serverValue(QStringLiteral("select user_id from users where lower(username) = 'admin'")));
    EXPECT_FALSE(contractAfter);
    EXPECT_TRUE(finalAfter);
    ASSERT_EQ(finalInvoices.size(), 1);
    EXPECT_EQ(finalInvoices.at(0).first, QStringLiteral("HV-T-17951"));
}

TEST_F(UsedVehicleCardTest, TheInvoiceRoundingIsWrittenAtOnceAndADealerBuyerIsNotRounded)
{
    seedUsedVehicle(17961, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17962, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101, seller_id = 104 where vehicle_order_id = 17961"));
    serverSql(QStringLiteral("update vehicle_order set customer_id = 17962, gk_round_type = 0 where vehicle_order_id = 17962"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17962, 'Kereskedő 17962 Kft.')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (17962, 17962, 5)"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(17961, 100, 'invoice_round_gk_cus', 'N', 0), "
                             "(17962, 100, 'invoice_round_gk_dealer', 'N', 10)"));
    const auto settings = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where param_id in (17961, 17962)")); });
    login();
    bool tickedOnLoad = true, dealerTicked = true, sellerContactEnabled = false, buyerContactEnabled = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1796"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17961")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        tickedOnLoad = w->Chbkerekit->isChecked();
        buyerContactEnabled = w->ceCustomer_contact->isEnabled();
        sellerContactEnabled = w->aElado_contact->isEnabled();
        // A click writes the rounding at once, outside the save.
        QTest::mouseClick(w->Chbkerekit, Qt::LeftButton, {}, QPoint(6, w->Chbkerekit->height() / 2));
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17962")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        // Leaving the buyer of a dealer type unrounds the invoices.
        QApplication::setActiveWindow(w);
        w->ceCustomer->setFocus();
        w->eBrEladasiAr->setFocus();
        dealerTicked = w->Chbkerekit->isChecked();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(tickedOnLoad);
    EXPECT_TRUE(buyerContactEnabled);
    EXPECT_TRUE(sellerContactEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select gk_round_type from vehicle_order where vehicle_order_id = 17961")),
              QStringLiteral("0"));
    EXPECT_FALSE(dealerTicked);
    EXPECT_EQ(serverValue(QStringLiteral("select gk_round_type from vehicle_order where vehicle_order_id = 17962")),
              QStringLiteral("10"));
}

TEST_F(UsedVehicleCardTest, ASaleDirectionThePartnerDoesNotFitSnapsBackAndIsNotStored)
{
    seedUsedVehicle(17971, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101, export_type = 1 where vehicle_order_id = 17971"));
    login();
    int directions = 0, shownAfter = -1;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17971"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17971")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        directions = w->dblcmbExportType->count();
        // A private domestic buyer and an EU direction with tax number: refused.
        w->dblcmbExportType->setFocus();
        QTest::keyClick(w->dblcmbExportType, Qt::Key_Down);
        shownAfter = w->dblcmbExportType->currentData().toInt();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GE(directions, 2);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Hibás értékesítési irány")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shownAfter, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select export_type from vehicle_order where vehicle_order_id = 17971")),
              QStringLiteral("1"));
}

TEST_F(UsedVehicleCardTest, ThePurchaseAmountsFollowEachOtherAndTheDepositIsItsPercentOfThePrice)
{
    seedUsedVehicle(17981, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set purchase_price_br = 1000000, other_purchase_price = 900000, "
                             "customer_id = 101, planned_price_br = 2345678 where vehicle_order_id = 17981"));
    login();
    double over = 0, otherOver = 0, payment = 0, compensation = 0, deposit = 0;
    bool marked = false;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17981"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17981")));
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageShow);
        replace(w->cueMARKET_PRICE, QStringLiteral("800000"));
        over = w->cueOVERVALUATION_PRICE->Value();
        otherOver = w->cueOTHER_OVERVALUATION_PRICE->Value();
        marked = w->gl_modestr.BasicMarked(37) && w->gl_modestr.BasicMarked(38) && w->gl_modestr.BasicMarked(44);
        replace(w->cueCREDIT_PRICE, QStringLiteral("300000"));
        replace(w->cueCOMPENSATION_PRICE, QStringLiteral("200000"));
        payment = w->cuePAYMENT_PRICE->Value();
        replace(w->cuePAYMENT_PRICE, QStringLiteral("400000"));
        compensation = w->cueCOMPENSATION_PRICE->Value();
        w->fillmodestr();
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        w->ceDEPOSIT_PRICE_PERCENT->SetValue(10);
        QTest::mouseClick(w->btnCALC_DEPOSIT_PRICE, Qt::LeftButton);
        deposit = w->ceDEPOSIT_PRICE_BR->Value();
        w->fillmodestr();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(over, 200000);
    EXPECT_DOUBLE_EQ(otherOver, 100000);
    EXPECT_TRUE(marked);
    EXPECT_DOUBLE_EQ(payment, 500000);
    EXPECT_DOUBLE_EQ(compensation, 300000);
    EXPECT_DOUBLE_EQ(deposit, 234568);
}

TEST_F(UsedVehicleCardTest, OpenRepairOrdersOfTheVehicleAreListedAndBlockWhereTheInstallationSaysSo)
{
    seedUsedVehicle(17991, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17992, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, car_orign_id) "
                             "values (17991, 'HMT', 1, 1, 'Használtautó munkalap', 3), "
                             "(17992, 'UMT', 1, 1, 'Újautó munkalap', 2)"));
    // An open one of the used-vehicle origin, one of the new-vehicle origin, one invoiced.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id) values "
                             "(17991, 17991, 'HMT', 2026, 1, 1), (17992, 17991, 'UMT', 2026, 2, 1), "
                             "(17993, 17992, 'HMT', 2026, 3, 12)"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from workform where wkf_id in (17991, 17992, 17993)"));
        serverSql(QStringLiteral("delete from prefix where prefix_id in (17991, 17992)"));
        serverSql(QStringLiteral("delete from system_params where param_id = 17991"));
    });
    login();
    const auto check = [](int id) {
        TOpenWorkformsCheck c;
        c.origin = 2;
        c.operation = 1;
        c.ownOrderNumber = QStringLiteral("HV-T-%1").arg(id);
        c.vehicleGuid = QStringLiteral("T-GUID-%1").arg(id);
        return c;
    };
    // The module fills the check's slot as the program does.
    RegisterVehicleSalesModule();
    // Only invoiced repair orders: no window, the operation goes on.
    EXPECT_TRUE(TVehicleSalesServices::CheckOpenWorkforms(check(17992)));
    int rows = 0;
    bool noteShown = true, nextEnabled = false;
    OnModal<Tvhc_open_workforms_frm> goOn([&](Tvhc_open_workforms_frm *w) {
        rows = w->qryReport->RecordCount();
        noteShown = w->lNote->isVisible();
        nextEnabled = w->b_next->isEnabled();
        QTest::mouseClick(w->b_next, Qt::LeftButton);
    });
    EXPECT_TRUE(TVehicleSalesServices::CheckOpenWorkforms(check(17991)));
    EXPECT_TRUE(goOn.answered());
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(noteShown);
    EXPECT_TRUE(nextEnabled);
    // Where open repair orders block invoicing, only "Kilépés" is left.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(17991, 100, 'ucar_inv_only_closed_wkf', 'F', 'y')"));
    login();
    OnModal<Tvhc_open_workforms_frm> blocked([&](Tvhc_open_workforms_frm *w) {
        noteShown = w->lNote->isVisible();
        nextEnabled = w->b_next->isEnabled();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    EXPECT_FALSE(TVehicleSalesServices::CheckOpenWorkforms(check(17991)));
    EXPECT_TRUE(blocked.answered());
    EXPECT_TRUE(noteShown);
    EXPECT_FALSE(nextEnabled);
}

TEST_F(UsedVehicleCardTest, TheNewVehicleDealsOpenRepairOrderCheckBlocksWhereTheInstallationSaysSo)
{
    seedUsedVehicle(17994, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, car_orign_id) "
                             "values (17994, 'UMU', 1, 1, 'Újautó munkalap', 2)"));
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id) values "
                             "(17994, 17994, 'UMU', 2026, 4, 1)"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from workform where wkf_id = 17994"));
        serverSql(QStringLiteral("delete from prefix where prefix_id = 17994"));
        serverSql(QStringLiteral("delete from system_params where param_id in (17994, 17995)"));
    });
    // The deal card asks through the service the program's start fills.
    RegisterProgramModules();
    const QString order = QStringLiteral("HV-T-17994"), vehicle = QStringLiteral("T-GUID-17994");
    const struct
    {
        int step;
        const char *flag;
    } steps[] = {{1, "ncar_inv_only_closed_wkf"}, {2, "ncar_release_only_closed_wkf"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.flag);
        serverSql(QStringLiteral("delete from system_params where param_id in (17994, 17995)"));
        login();
        // Without the setting the list only informs: the user goes on past it.
        bool nextEnabled = false;
        QString info;
        OnModal<Tvhc_open_workforms_frm> goOn([&](Tvhc_open_workforms_frm *w) {
            nextEnabled = w->b_next->isEnabled();
            info = w->lInfo->text();
            QTest::mouseClick(w->b_next, Qt::LeftButton);
        });
        EXPECT_TRUE(TVehicleSalesServices::CheckOpenWorkOrders(nullptr, 1, s.step, order, vehicle));
        EXPECT_TRUE(goOn.answered());
        EXPECT_TRUE(nextEnabled);
        EXPECT_TRUE(info.contains(order)) << info.toStdString();
        // With it the open repair order stops the step.
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                 "(%1, 100, '%2', 'F', 'y')")
                      .arg(17993 + s.step)
                      .arg(QLatin1String(s.flag)));
        login();
        OnModal<Tvhc_open_workforms_frm> blocked([&](Tvhc_open_workforms_frm *w) {
            nextEnabled = w->b_next->isEnabled();
            QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        EXPECT_FALSE(TVehicleSalesServices::CheckOpenWorkOrders(nullptr, 1, s.step, order, vehicle));
        EXPECT_TRUE(blocked.answered());
        EXPECT_FALSE(nextEnabled);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(UsedVehicleCardTest, TheHandOverProtocolMovesAnInvoicedCardToHandedOverAndBack)
{
    seedUsedVehicle(17985, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 2, 4);
    seedUsedVehicle(17986, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 2, 3);
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101 where vehicle_order_id in (17985, 17986)"));
    login();
    QList<int> releaseChecks;
    TSlotOverride openWorkforms(TVehicleSalesServices::CheckOpenWorkformsSlot(), [&](const TOpenWorkformsCheck &c) {
        releaseChecks << c.operation;
        return true;
    });
    QString captionBefore, captionAfter, dateCaption;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-1798"));
        // A purchased card only contracted is not handed over yet.
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17986")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17985")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        captionBefore = w->btn_release_certificate->text();
        OnModal<QDialog> date([&](QDialog *d) {
            dateCaption = d->windowTitle();
            d->accept();
        });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        captionAfter = w->btn_release_certificate->text();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Számlázott")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dateCaption, QStringLiteral("Átadás dátuma"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17985")),
              QStringLiteral("5"));
    EXPECT_NE(serverValue(QStringLiteral("select release_date from vehicle_order where vehicle_order_id = 17985")),
              QStringLiteral("<null>"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17986")),
              QStringLiteral("3"));
    EXPECT_EQ(captionBefore, QStringLiteral("Átadás-átvételi jkv. készítése"));
    EXPECT_EQ(captionAfter, QStringLiteral("Átadás-átvételi jkv. törlés"));
    // Taken back, the card is invoiced again and keeps its hand-over date.
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17985"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17985")));
        QTest::mouseClick(w->btnSale, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageSale);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 17985")),
              QStringLiteral("4"));
    EXPECT_EQ(releaseChecks, (QList<int>{2, 2, 2}));
}

TEST(UcarReports, ATemplateIsPrintableByTheCardsStatusAndPurchaseTypeWhateverItsLetterCase)
{
    struct Case
    {
        const char *code;
        int status, purchaseType;
        bool printable;
    } cases[] = {
        {"ucar_contract", 1, 2, false},          {"ucar_contract", 3, 2, true},
        {"UCAR_CONTRACT_CONSIGNATION", 1, 1, true}, {"ucar_contract_consignation", 1, 2, false},
        {"ucar_buying_voucher", 1, 2, true},     {"ucar_buying_voucher", 2, 2, false},
        {"ucar_acceptance_certificate", 4, 1, true}, {"ucar_acceptance_certificate", 5, 1, false},
        {"Ucar_Consignation", 0, 1, true},       {"ucar_consignation_storno", 0, 2, false},
        {"ucar_contract_sub_sale", 3, 2, true},  {"ucar_contract_sub_sale", 3, 1, false},
        {"ucar_release_certificate", 4, 2, true}, {"ucar_release_certificate", 3, 2, false},
        {"ucar_precontract", 2, 2, true},        {"ucar_precontract", 2, 1, false},
        {"own_template", 0, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TfrmUcar::TemplatePrintable(QString::fromLatin1(c.code), c.status, c.purchaseType), c.printable)
            << c.code << " " << c.status << " " << c.purchaseType;
}

TEST_F(UsedVehicleCardTest, WithoutAVehicleTheReportsPageStillOpensWhileTheOtherPagesSendBack)
{
    login();
    QStringList shown;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        // Nothing searched yet: no vehicle is selected.
        for (QWidget *page : {w->PageSale, w->PageShow, w->PageListak}) {
            w->PageControlMain->setCurrentWidget(page);
            shown << w->PageControlMain->currentWidget()->objectName() +
                         (w->qrydots->Active() ? QStringLiteral(" templates") : QString());
            w->PageControlMain->setCurrentWidget(w->PageUsedCars);
        }
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, QStringList({QStringLiteral("PageUsedCars"), QStringLiteral("PageUsedCars"),
                                  QStringLiteral("PageListak templates")}));
}

TEST_F(UsedVehicleCardTest, TheReportsPageListsTheCardsTemplatesAndWhatWasPrintedForIt)
{
    seedUsedVehicle(17987, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 1, 1);
    serverSql(QStringLiteral("insert into ucar_print_hist (print_hist_id, basic_data_id, dot_guid, dot_name, dot_code, "
                             "print_date) values (17987, 17987, '95C0A1B2C3D4E5F60718293A4B5C6D01', "
                             "'Bizományosi szerződés', 'ucar_consignation', '2026-11-02 10:00:00')"));
    login();
    // Two templates of the card's group for the office application in use, one code in capitals.
    serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                             "sablon_type, sablon_id, file_name, aktiv, one_rec, user_id) values "
                             "(17987, 'UCAR_CONSIGNATION', 1, 1, %1, 2, 'T-DOT-17987', 'a.ott', 'y', 'y', 1), "
                             "(17988, 'ucar_release_certificate', 1, 1, %1, 2, 'T-DOT-17988', 'b.ott', 'y', 'y', 1)")
                  .arg(ActiveDotApplication()));
    const auto dots = qScopeGuard([] { serverSql(QStringLiteral("delete from dot where print_dot_id in (17987, 17988)")); });
    QStringList codes;
    bool consignationPrintable = false, releasePrintable = true, historyButton = false;
    int printed = 0;
    QString printedOrder;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17987"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17987")));
        w->PageControlMain->setCurrentWidget(w->PageListak);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageListak);
        for (int r = 0; r < w->qrydots->RecordCount(); ++r) {
            w->tvPrintableReport->SetFocusedRowIndex(r);
            codes << w->TemplateValue(QStringLiteral("SABLON_CODE")).toString();
            if (codes.last() == QStringLiteral("UCAR_CONSIGNATION"))
                consignationPrintable = w->btRipGener->isEnabled();
            if (codes.last() == QStringLiteral("ucar_release_certificate"))
                releasePrintable = w->btRipGener->isEnabled();
        }
        w->pctrlReportMain->setCurrentWidget(w->tsPrintHist);
        printed = w->qprinthist->RecordCount();
        historyButton = w->btNyomtat->isEnabled();
        if (printed > 0)
            printedOrder = w->qprinthist->ValueAt(0, w->qprinthist->FindField(QStringLiteral("OWNORDERNUMBER"))).toString();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("UCAR_CONSIGNATION"))) << codes.join(u',').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("ucar_release_certificate")));
    // A consigned card in status 1: its consignment contract, not yet its hand-over.
    EXPECT_TRUE(consignationPrintable);
    EXPECT_FALSE(releasePrintable);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(printedOrder, QStringLiteral("HV-T-17987"));
    EXPECT_TRUE(historyButton);
}

// The commission invoice of a consigned vehicle, with the booking code and the prefix the
// installation is delivered with: 10 % of 1,000,000 and 20,000 fixed at 27 % VAT is
// 120,000 gross, 94,488 net, 25,512 VAT, on one line under the commission's booking code.
TEST_F(UsedVehicleCardTest, TheConsignmentCommissionInvoiceIsPreparedWithTheDeliveredBookingCodeAndPrefix)
{
    seedUsedVehicle(17996, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 1, 3);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17996, 'Megbízó 17996 Kft.')"));
    serverSql(QStringLiteral("update vehicle_order set seller_id = 17996, contract_price_br = 1000000, "
                             "consign_commission_percentage = 10, consign_fix_price_br = 20000 where "
                             "vehicle_order_id = 17996"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_id from "
                                 "move_temp_head where order_no = 'HV-T-17996')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no = 'HV-T-17996'"));
    });
    login();
    bool invoiceShown = false;
    QStringList line;
    ASSERT_TRUE(openCard(17996, [&](TfrmUcar *w) {
        OnModal<Tsell_frm> invoice([&](Tsell_frm *f) {
            invoiceShown = true;
            line = serverValue(QStringLiteral("select h.prefix || '|' || h.customer || '|' || i.arv_id || '|' || "
                                              "i.description || '|' || i.value || '|' || i.tax_value || '|' || "
                                              "i.tax_id from move_temp_head h join move_temp_item i on "
                                              "i.temp_head_id = h.temp_id where h.order_no = 'HV-T-17996'"))
                       .split(u'|');
            f->reject();
        });
        w->CreateConsignCommissionInvoice();
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(invoiceShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(line, (QStringList{QStringLiteral("SZ"), QStringLiteral("17996"), QStringLiteral("22401"),
                                 QStringLiteral("Bizományosi jutalék"), QStringLiteral("94488"),
                                 QStringLiteral("25512"), QStringLiteral("1")}));
}

TEST_F(UsedVehicleCardTest, TheVehicleVouchersTakeTheVehicleInAtItsValueAndOutUnderABookingCode)
{
    seedUsedVehicle(17988, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    seedUsedVehicle(17989, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("update vehicle_order set purchase_price_br = 1000000 where vehicle_order_id = 17989"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from internal_voucher_item where order_no in ('HV-T-17988', 'HV-T-17989')"));
        serverSql(QStringLiteral("delete from internal_voucher_head where order_no in ('HV-T-17988', 'HV-T-17989')"));
    });
    login();
    RegisterVehicleSalesModule();
    // Without a recorded purchase value the opener's value is offered and may change.
    double offered = 0;
    bool offeredEditable = false, recordedEditable = true;
    OnModal<Tvehicle_in_frm> receipt([&](Tvehicle_in_frm *f) {
        offered = f->ne_value->Value();
        offeredEditable = !f->ne_value->isReadOnly();
        replace(f->ne_value, QStringLiteral("850000"));
        qiro::test::typeText(f->ebx_Description, QStringLiteral("BV-17988"));
        QTest::mouseClick(f->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TVehicleSalesServices::ShowVehicleReceiptVoucher(nullptr, QStringLiteral("HV-T-17988"), 900000));
    EXPECT_TRUE(receipt.answered());
    double recorded = 0;
    OnModal<Tvehicle_in_frm> recordedReceipt([&](Tvehicle_in_frm *f) {
        recorded = f->ne_value->Value();
        recordedEditable = !f->ne_value->isReadOnly();
        f->reject();
    });
    EXPECT_FALSE(TVehicleSalesServices::ShowVehicleReceiptVoucher(nullptr, QStringLiteral("HV-T-17989"), 900000));
    // The issue needs its booking code.
    bool stayedOpen = false;
    int book = 0;
    OnModal<Tvehicle_out_frm> issue([&](Tvehicle_out_frm *f) {
        QTest::mouseClick(f->bOk, Qt::LeftButton);
        stayedOpen = f->isVisible();
        TDataSet *codes = f->dbc_booking_code->ListSource() ? f->dbc_booking_code->ListSource()->DataSet() : nullptr;
        ASSERT_TRUE(codes && codes->Active() && codes->RecordCount() > 0);
        book = codes->ValueAt(0, codes->FindField(QStringLiteral("BOOK_ID"))).toInt();
        f->dbc_booking_code->SetKeyValue(book);
        QTest::mouseClick(f->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TVehicleSalesServices::ShowVehicleIssueVoucher(nullptr, QStringLiteral("HV-T-17988"), false));
    EXPECT_TRUE(issue.answered());
    EXPECT_DOUBLE_EQ(offered, 900000);
    EXPECT_TRUE(offeredEditable);
    EXPECT_DOUBLE_EQ(recorded, 1000000);
    EXPECT_FALSE(recordedEditable);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(serverValue(QStringLiteral("select h.in_out_flag || '/' || i.value || '/' || h.supply_voucher_number from "
                                         "internal_voucher_head h, internal_voucher_item i where i.voucher_id = "
                                         "h.voucher_id and h.order_no = 'HV-T-17988' and h.in_out_flag = 1")),
              QStringLiteral("1/850000/BV-17988"));
    EXPECT_EQ(serverValue(QStringLiteral("select i.arv_id || '/' || coalesce(i.value, 'null') from "
                                         "internal_voucher_head h, internal_voucher_item i where i.voucher_id = "
                                         "h.voucher_id and h.order_no = 'HV-T-17988' and h.in_out_flag = 2")),
              QStringLiteral("%1/null").arg(book));
}

TEST_F(UsedVehicleCardTest, TheClosingLogListsTheCardsClosingsAndReopenings)
{
    seedUsedVehicle(17984, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 2, 5);
    login();
    TfrmUcar::SetUcarCustomerStatus(6, QStringLiteral("17984"));
    TfrmUcar::SetUcarCustomerStatus(5, QStringLiteral("17984"));
    QStringList statuses;
    int rows = 0;
    OnModal<Tucar_closing_history_frm> log([&](Tucar_closing_history_frm *w) {
        rows = w->qHistory->RecordCount();
        for (int r = 0; r < rows; ++r)
            statuses << w->qHistory->ValueAt(r, w->qHistory->FindField(QStringLiteral("CUSTOMER_STATUS"))).toString();
        w->reject();
    });
    ShowUcarClosingHistory(QStringLiteral("17984"));
    EXPECT_TRUE(log.answered());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("6"), QStringLiteral("5")}));
}

} // namespace

TEST_F(UsedVehicleCardTest, TheProfitPageHoldsTheAnalysisOfTheCardsDealMadeOnce)
{
    seedUsedVehicle(17241, 1000, 1000, QStringLiteral("2019"), QStringLiteral("Euro 6"));
    serverSql(QStringLiteral("insert into car_profit_calc (own_order_number, ncar_likvid_id, plane_value, "
                             "actual_value, plane_brutto, actual_brutto) values ('HV-T-17241', 5, -800, -800, "
                             "-1016, -1016)"));
    login();
    Tvhc_profit_frame *first = nullptr, *second = nullptr;
    QString order, kind;
    double purchase = 0;
    int rows = 0;
    ASSERT_TRUE(openCard(17241, [&](TfrmUcar *w) {
        w->PageMerlegShow();
        first = w->gl_profit_frame;
        w->PageMerlegShow();
        second = w->gl_profit_frame;
        if (!second)
            return;
        order = second->e_own_order_number->text();
        kind = second->hcar_flag;
        rows = second->q_mem->RecordCount();
        if (second->q_mem->Locate(QStringLiteral("NCAR_LIKVID_ID"), 5, 0))
            purchase = second->q_mem->FieldByName(QStringLiteral("PLANE_VALUE"))->AsFloat();
        EXPECT_EQ(second->parentWidget(), w->PageMerleg);
    })) << dialogs.messages().join(u'|').toStdString();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(order, QStringLiteral("HV-T-17241"));
    EXPECT_EQ(kind, QStringLiteral("U"));
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(purchase, -800.0);
}

TEST_F(UsedVehicleCardTest, AFixedAssetIssueNeedsItsTwoSettingsAndRecordsTheAssetWithItsUsedVehicleCard)
{
    seedDeal(17251, QStringLiteral("17251"), 5, 0);
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id in (17251, 17252)"));
        serverSql(QStringLiteral("delete from internal_voucher_item where order_no = 'T-17251'"));
        serverSql(QStringLiteral("delete from internal_voucher_head where order_no = 'T-17251'"));
        serverSql(QStringLiteral("delete from vehicle_order where new_used_flag = 'used' and asset_flg = 'y' and "
                                 "car_guid = 'T-ASSET-17251'"));
    });
    serverSql(QStringLiteral("update vehicle_order set car_guid = 'T-ASSET-17251' where vehicle_order_id = 17251"));
    login();
    RegisterVehicleSalesModule();
    // Without its settings the issue does not open.
    bool opened = false;
    {
        OnModal<Tvehicle_out_frm> none([&](Tvehicle_out_frm *f) {
            opened = true;
            f->reject();
        }, 1500);
        EXPECT_FALSE(TVehicleSalesServices::ShowVehicleIssueVoucher(nullptr, QStringLiteral("T-17251"), true));
    }
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("rendszerparam")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from internal_voucher_head where order_no = 'T-17251'")),
              QStringLiteral("0"));

    serverSql(QStringLiteral(
        "insert into system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) "
        "values (17251, 100, 'ncar_from_stock_to_asset_main_prefix', 'S', NULL, NULL, 'TE', 'Tárgyi eszköz előtag'), "
        "(17252, 100, 'ncar_from_stock_to_asset_main_book_id', 'N', NULL, 5, NULL, 'Tárgyi eszköz jogcím')"));
    login();
    bool bookingShown = true;
    int book = 0;
    QString title;
    dialogs.answerNext(mrYes);
    OnModal<Tvehicle_out_frm> asset([&](Tvehicle_out_frm *f) {
        bookingShown = f->dbc_booking_code->isVisible();
        book = f->dbc_booking_code->KeyValue().toInt();
        title = f->windowTitle();
        QTest::mouseClick(f->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(TVehicleSalesServices::ShowVehicleIssueVoucher(nullptr, QStringLiteral("T-17251"), true));
    EXPECT_TRUE(asset.answered());
    EXPECT_FALSE(bookingShown);
    EXPECT_EQ(book, 5);
    EXPECT_EQ(title, QStringLiteral("Értékesítés tárgyi eszközként"));
    const QString created = serverValue(QStringLiteral("select own_order_number from vehicle_order where "
                                                       "new_used_flag = 'used' and car_guid = 'T-ASSET-17251'"));
    EXPECT_TRUE(created.startsWith(QStringLiteral("HV-"))) << created.toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(created)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select asset_flg from vehicle_order where vehicle_order_id = 17251")),
              QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select h.in_out_flag || '/' || i.arv_id from internal_voucher_head h, "
                                         "internal_voucher_item i where i.voucher_id = h.voucher_id and "
                                         "h.order_no = 'T-17251'")),
              QStringLiteral("2/5"));
}

TEST_F(UsedVehicleCardTest, SwitchingTheCardsOfficePackageListsTheTemplatesOfTheOtherApplication)
{
    seedUsedVehicle(17261, 1000, 1000, QStringLiteral("2018"), QStringLiteral("Euro 6"), 1, 1);
    login();
    serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                             "sablon_type, sablon_id, file_name, aktiv, one_rec, user_id) values "
                             "(17261, 'ucar_t17261_ms', 1, 1, 1, 2, 'T-DOT-17261', 'a.dot', 'y', 'y', 1), "
                             "(17262, 'ucar_t17261_oo', 1, 1, 2, 2, 'T-DOT-17262', 'b.ott', 'y', 'y', 1)"));
    const auto dots = qScopeGuard([] { serverSql(QStringLiteral("delete from dot where print_dot_id in (17261, 17262)")); });
    const auto ours = [](TfrmUcar *w) {
        QStringList codes;
        const TField *code = w->qrydots->Active() ? w->qrydots->FindField(QStringLiteral("SABLON_CODE")) : nullptr;
        for (int r = 0; code && r < w->qrydots->RecordCount(); ++r)
            if (w->qrydots->ValueAt(r, code).toString().startsWith(QStringLiteral("ucar_t17261")))
                codes << w->qrydots->ValueAt(r, code).toString();
        return codes;
    };
    QStringList openOffice, microsoft, back;
    ASSERT_TRUE(openSearch([&](TfrmUcar *w) {
        searchOrders(w, QStringLiteral("HV-T-17261"));
        ASSERT_TRUE(focusOrder(w, QStringLiteral("HV-T-17261")));
        ASSERT_NE(w->Provider, nullptr);
        w->Provider->SetOfficeKind(ovOpenOffice);
        w->PageControlMain->setCurrentWidget(w->PageListak);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageListak);
        openOffice = ours(w);
        w->Provider->SetOfficeKind(ovMicrosoftOffice);
        microsoft = ours(w);
        w->Provider->SetOfficeKind(ovOpenOffice);
        back = ours(w);
    })) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(openOffice, QStringList{QStringLiteral("ucar_t17261_oo")});
    EXPECT_EQ(microsoft, QStringList{QStringLiteral("ucar_t17261_ms")});
    EXPECT_EQ(back, QStringList{QStringLiteral("ucar_t17261_oo")});
}
